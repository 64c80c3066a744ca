/*
 * Keeps the model of one unit and derives its id, index and shown name from the host name. The
 * address setters drop text that does not parse, while SetName and SetHostName act on a real
 * change only, by a signal and by a process-wide counter. Construction prepares the retry timer
 * without starting it or opening a channel.
 */
#include "core/unit/qxidev.h"

#include <QHostAddress>

#include "core/comm/basecomm.h"
#include "core/model/productlookup.h"

CQXIDev::CQXIDev(CQXIDevMgr* pMgr, DevType type, const QString& prefix, bool bOldApi, CommType commType,
                 QObject* parent)
    : QObject(parent)
    , m_pDevMgr(pMgr)
    , m_strPrefix(prefix)
    , m_bOldApi(bOldApi)
    , m_emDevType(type)
    , m_emCommType(commType)
{
    RegisterMetaTypes();
    m_timerRetry.setSingleShot(false);
    // Attempts are spaced by the interval itself, not by a coarse timer's early slack.
    m_timerRetry.setTimerType(Qt::PreciseTimer);
    connect(&m_timerRetry, &QTimer::timeout, this, &CQXIDev::slotConnectToDev);
}

void CQXIDev::RegisterMetaTypes()
{
    // The lambda runs once, when the static is first initialised, so the call made by each
    // constructed unit costs almost nothing.
    static const bool done = [] {
        qRegisterMetaType<E_DVI_I_Mode>("E_DVI_I_Mode");
        qRegisterMetaType<E_CommResult>("E_CommResult");
        qRegisterMetaType<E_ControlObject>("E_ControlObject");
        qRegisterMetaType<CQXIDev*>("CQXIDev*");
        qRegisterMetaType<CQXIDev::IPMode>("CQXIDev::IPMode");
        return true;
    }();
    Q_UNUSED(done);
}

void CQXIDev::SetName(const QString& name)
{
    if (m_strName == name)
        return;
    m_strName = name;
    emit OnNameChanged(this);
}

void CQXIDev::SetIrDev(const QString& id)
{
    m_strIrDev = id;
}

void CQXIDev::SetSequence(const int& seq)
{
    m_nSequence = seq;
}

namespace {
quint64 g_nHostNameChanges = 0;
}

quint64 CQXIDev::HostNameChanges()
{
    return g_nHostNameChanges;
}

void CQXIDev::NoteHostNameChange()
{
    ++g_nHostNameChanges;
}

void CQXIDev::SetHostName(const QString& name, bool bUpdateId)
{
    if (m_strHostName != name) {
        m_strHostName = name;
        NoteHostNameChange();
    }
    // Runs even if the name is unchanged. A name without '-' leaves the earlier id in place.
    if (bUpdateId)
        HostNameIdOf(name, m_strHostNameId);
}

bool CQXIDev::HostNameIdOf(const QString& hostName, QString& id)
{
    const int dash = hostName.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return false;
    // For "TX-0011AABBCCDD:2" this takes "0011AABBCCDD"; the 12-character limit leaves out the
    // ":2" that GetHostIndex reads.
    id = hostName.mid(dash + 1, 12);
    return true;
}

const QString& CQXIDev::GetHostNameId()
{
    // Filled on first use from the MAC address, so "00:11:AA:BB:CC:DD" becomes "0011AABBCCDD".
    // Once set, it does not follow later changes of m_strEthAddr; with no address it stays empty
    // and is tried again on the next call.
    if (m_strHostNameId.isEmpty())
        m_strHostNameId = QString(m_strEthAddr).remove(':');
    return m_strHostNameId;
}

void CQXIDev::SetIpAddr(const QString& addr)
{
    // Empty or malformed text keeps the old address, and the caller is not told.
    if (!QHostAddress(addr).isNull())
        m_strIpAddr = addr;
}

void CQXIDev::SetNetmask(const QString& mask)
{
    if (!QHostAddress(mask).isNull())
        m_strNetmask = mask;
}

void CQXIDev::SetHdmiResolution(const QString& value) { m_strHdmiResolution = value; }
void CQXIDev::SetCvbsResolution(const QString& value) { m_strCvbsResolution = value; }
void CQXIDev::SetDviIMode(const QString& value) { m_strDviIMode = value; }
void CQXIDev::SetIpdResolution(const QString& value) { m_strIpdResolution = value; }
void CQXIDev::SetDviDResolution(const QString& value) { m_strDviDResolution = value; }
void CQXIDev::SetVgaResolution(const QString& value) { m_strVgaResolution = value; }
void CQXIDev::SetYPbPrResolution(const QString& value) { m_strYPbPrResolution = value; }
void CQXIDev::SetMsVgaResolution(const QString& value) { m_strMsVgaResolution = value; }
void CQXIDev::SetVoMode(const QString& value) { m_strVoMode = value; }
void CQXIDev::SetLocation(const QString& value) { m_strLocation = value; }

void CQXIDev::SetHwDip(int value)
{
    m_nHwDip = value;
}

CQXIDev* CQXIDev::GetSourceTx() const
{
    // m_pSourceTx is public and can be written past the setter, so the type is checked on reading
    // too: a TX has no source.
    return m_emDevType == E_DT_TX ? nullptr : m_pSourceTx;
}

void CQXIDev::SetSourceTx(CQXIDev* pTx)
{
    m_pSourceTx = (m_emDevType == E_DT_TX) ? nullptr : pTx;
}

// Reads the number after the first ':' of the host name, so "TX-0011AABBCCDD:3" gives 3. A missing
// or leading colon, text that is no number, an overflow and values below 1 all give 1.
int CQXIDev::GetHostIndex() const
{
    const int colon = m_strHostName.indexOf(':');
    if (colon <= 0)
        return 1;
    bool ok = false;
    int n = m_strHostName.mid(colon + 1).toInt(&ok, 10);
    if (!ok)
        n = 0;
    return n < 1 ? 1 : n;
}

QString CQXIDev::GetName() const
{
    // An alias equal to the host name counts as none, so the product table still gets to shape the
    // shown name.
    if (!m_strName.isEmpty() && m_strName != m_strHostName)
        return m_strName;
    return GetDisplayHostName();
}

CQXIDev::~CQXIDev()
{
    // Closing is silent: nothing may reach the manager from a unit that is going away.
    if (m_pComm && m_pComm->IsConnected()) {
        m_pComm->blockSignals(true);
        m_pComm->Reset();
        m_pComm->blockSignals(false);
    }
}

QString CQXIDev::GetDisplayHostName() const
{
    const CProductLookup* pProducts = Products();
    // Without a product table the raw host name is shown.
    return pProducts ? pProducts->GetDisplayHostName(m_strHostName) : m_strHostName;
}

const CProductLookup* CQXIDev::Products() const
{
    // Asked for on each call instead of being kept, so no stale table pointer stays in the unit.
    return CProductLookup::Of(m_pDevMgr);
}
