// Discovery: the user search, the silent online check, the handling of every reply, the end of a run, and the
// update of the found units with its identity check.
#include "core/manager/qxidevmgr.h"

#include <climits>

#include <QDebug>

#include <cctype>
#include <cstdlib>

#include "core/comm/basecomm.h"
#include "core/model/prodidinfo.h"
#include "core/unit/qxidev.h"

namespace {

// Discovery replies carry zero-padded text.
QString ReplyText(const QByteArray& data)
{
    const int nul = data.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? data : data.left(nul));
}

// Numbers in a unit's answers are read the C way: leading blanks and a sign, then the leading digits count,
// anything else reads as 0. Out of range they clamp (atoi's overflow is undefined).
int AnswerNumber(const QByteArray& value)
{
    int i = 0;
    while (i < value.size() && (value.at(i) == ' ' || value.at(i) == '\t'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value.at(i) == '-' || value.at(i) == '+'))
        negative = value.at(i++) == '-';
    qint64 n = 0;
    for (; i < value.size() && value.at(i) >= '0' && value.at(i) <= '9'; ++i) {
        if (n <= qint64(INT_MAX) + 1)
            n = n * 10 + (value.at(i) - '0');
    }
    if (negative)
        n = -n;
    return int(qBound<qint64>(INT_MIN, n, INT_MAX));
}

// Row and column numbers are bytes on the unit: clamped, not cut.
quint8 AnswerByte(int number)
{
    return quint8(qBound(0, number, 255));
}

// Tolerant percent-decoding: a '%' not followed by two hexadecimal digits stays as it is.
QString PercentDecoded(const QByteArray& value)
{
    QByteArray out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) == '%' && i + 2 < value.size()
            && isxdigit(uchar(value.at(i + 1))) && isxdigit(uchar(value.at(i + 2)))) {
            out.append(char(value.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
        } else {
            out.append(value.at(i));
        }
    }
    return QString::fromUtf8(out);
}

const int kHdcpOption = 1;

} // namespace

void CQXIDevMgr::ConnectSearcherSignals()
{
    connect(&m_searcher, &QDeviceSearcher::OnFoundDevice, this, &CQXIDevMgr::slotOnFoundDevice);
    connect(&m_searcher, &QDeviceSearcher::OnStartBroadcast, this, &CQXIDevMgr::slotOnStartBroadcast);
    connect(&m_searcher, &QDeviceSearcher::OnStop, this, &CQXIDevMgr::slotOnSearchStop);
    connect(&m_searcher, &QDeviceSearcher::OnError, this, &CQXIDevMgr::slotOnSearchError);
}

void CQXIDevMgr::slotOnSearchError(QString strError, bool bSearchEnded)
{
    // The operator learns why, also from a silent run: a failed search is no "found nothing", so no unit is
    // taken offline by it.
    if (!bSearchEnded) {
        if (!m_bSilentSearch)
            EmitProgressLog(tr("Search warning: %1").arg(strError));
        return;
    }
    EmitProgressLog(tr("Search failed: %1").arg(strError));
    m_mapFoundDev.clear();
    if (m_bSilentSearch) {
        m_bSilentSearch = false;
        return;
    }
    if (m_nSearchState == 0)
        return;
    m_nSearchState = 0;
    emit OnProgressNotify(E_PN_FINISHED, 100);
    emit OnSearchStop(0, m_bRestoreScene);
}

// ---- starting a run ----

bool CQXIDevMgr::SearchDevices(bool bRestoreSceneAfterSearch)
{
    if (m_nSearchState != 0)
        return false;

    // A silent run in progress gives way; its stop is never reported.
    m_searcher.Stop();
    m_bSilentSearch = false;
    m_bRestoreScene = bRestoreSceneAfterSearch;
    m_nUpdatedCount = 0;
    m_mapFoundDev.clear();

    ClearDevSceneNames();

    EmitProgressLog(tr("Search start..."));
    m_nSearchState = 1;
    emit OnSearchStart();
    emit OnProgressNotify(E_PN_SEARCH, 0);

    m_searcher.Start();
    return true;
}

void CQXIDevMgr::ClearDevSceneNames()
{
    for (CQXIDev* pDev : qAsConst(m_listDev))
        pDev->m_strSceneName.clear();
}

void CQXIDevMgr::slotOnStartBroadcast(int nTotal, int iCurrent, QString addr)
{
    if (m_bSilentSearch)
        return;
    EmitProgressLog(tr("[%1]Start multicast on %2").arg(iCurrent).arg(addr));
    emit OnProgressNotify(E_PN_SEARCH, nTotal > 0 ? iCurrent * 50 / nTotal : 0);
}

// ---- replies ----

void CQXIDevMgr::slotOnFoundDevice(const QString& strBroadcastAddr, const QByteArray& strIpAddr,
                                   const QByteArray& strHostName, const QByteArray& strStatus)
{
    const QString ip = ReplyText(strIpAddr);
    const QString host = ReplyText(strHostName);
    const QString status = ReplyText(strStatus);
    const QString display = GetDisplayHostName(host);

    if (!m_bSilentSearch) {
        EmitProgressLog(tr("[%1] found device: Hostname=%2, IP=%3, Status=%4")
                            .arg(strBroadcastAddr, display, ip, status));
    }

    if (CQXIDev::IsControllerHostName(host)) {
        FoundController(host, ip, status);
        return;
    }

    CQXIDev::DevType type = CQXIDev::E_DT_UNKNOWN;
    T_ProdIdInfo* pProduct = GetProductByHostName(host, &type);
    if (!pProduct) {
        if (!m_bSilentSearch)
            EmitProgressLog(QStringLiteral("Unkown Device type, device host name is '%1'.").arg(display));
        return;
    }

    const int interfaces = type == CQXIDev::E_DT_TX ? qMax(1, pProduct->tx_if_count) : 1;
    // All interfaces of a TX share one address, so the address only identifies a unit whose host name
    // changed when none of the TX's interfaces is listed under its current name: otherwise the reply for a
    // deleted interface would take over (and rename) a sibling.
    const QString interfacePrefix = host + QLatin1Char(':');
    auto anyInterfaceListed = [&]() {
        for (CQXIDev* pDev : qAsConst(m_listDev)) {
            if (pDev->GetHostName().startsWith(interfacePrefix))
                return true;
        }
        return false;
    };

    for (int i = 1; i <= interfaces; ++i) {
        const QString h = interfaces > 1 ? interfacePrefix + QString::number(i) : host;
        // A unit is known by a host name that names its product. An interface's name does not when the
        // reply's host name has no "-" (the interface number then joins the product id): no unit may be
        // renamed to it, nor made with it, so the reply is taken as one of no known product.
        if (i == 1 && interfaces > 1 && GetProductByHostName(h) != pProduct) {
            if (!m_bSilentSearch)
                EmitProgressLog(QStringLiteral("Unkown Device type, device host name is '%1'.").arg(display));
            return;
        }

        CQXIDev* pDev = GetDevByHostName(h);
        if (!pDev && (interfaces == 1 || !anyInterfaceListed())) {
            // A unit whose host name changed is still of its product. A listed unit of another product (or
            // a controller) at this address is another device that got the address: taking it over would
            // give the new one the old one's type and commands.
            pDev = GetDevByIp(ip);
            if (pDev && GetProductByHostName(pDev->GetHostName()) != pProduct)
                pDev = nullptr;
        }

        if (pDev) {
            if (!m_mapFoundDev.contains(pDev))
                m_mapFoundDev.insert(pDev, T_DevSceneInfo());
            pDev->m_strStatus = status;
            pDev->SetIpAddr(ip);
            pDev->SetHostName(h, true);
            continue;
        }

        if (m_bSilentSearch) {
            // Only a user search brings in new units. The TX's other interfaces may well be listed, so they
            // are still looked at: skipping them would report them offline while they answer.
            qCDebug(lcSearch) << Q_FUNC_INFO << QStringLiteral("ignore new device: ") + h;
            continue;
        }

        pDev = new CQXIDev(this, type, pProduct->param_prefix, pProduct->old_api, CQXIDev::E_CT_TELNET);
        pDev->SetHostName(h, true);
        pDev->m_strStatus = status;
        pDev->SetIpAddr(ip);
        if (type == CQXIDev::E_DT_TX)
            pDev->SetGroup(QStringLiteral(STR_UNGROUPED));
        ConnectDevSignals(pDev);
        m_mapFoundDev.insert(pDev, T_DevSceneInfo());
    }
}

void CQXIDevMgr::FoundController(const QString& host, const QString& ip, const QString& status)
{
    const T_ProdIdInfo* pProduct = GetAnyProductByHostName(host);
    QString name = pProduct ? pProduct->name : QStringLiteral(STR_CB520);
    const QString typeName = pProduct ? pProduct->type : QStringLiteral(STR_IP_CONTROLLER);
    const int dash = host.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        name += host.mid(dash);
    else
        name = host;

    if (GetIgnoredDev(host))
        return;

    CQXIDev* pDev = GetDevByHostName(host);
    if (pDev) {
        pDev->SetIpAddr(ip);
    } else {
        pDev = new CQXIDev(this, CQXIDev::E_DT_CB520, QString(), false, CQXIDev::E_CT_TELNET);
        // A controller never retries a failed connection by itself. Its attempt still gets the retry
        // interval: one that never completes would otherwise hold the update until the system gives up on
        // the connection, minutes later. When it runs out the sequence ends as timed out, without a retry.
        QObject::disconnect(&pDev->m_timerRetry, &QTimer::timeout, pDev, nullptr);
        connect(&pDev->m_timerRetry, &QTimer::timeout, pDev, [pDev]() {
            pDev->m_timerRetry.stop();
            CBaseComm* pComm = pDev->GetComm();
            if (!pComm || !pComm->IsConnecting())
                return;   // connected, or its sequence already ended with the failure
            pDev->m_nRetryCount = pDev->m_nMaxRetry;
            pComm->ClearSendQueue();
            pComm->AbortConnect();
            emit pDev->OnCmdCompleted(pDev, E_CTRL_DEV, E_CR_CONNECT_TIMEOUT);
        });
        pDev->SetHostName(host, true);
        pDev->SetName(name);
        pDev->m_strTypeName = typeName;
        pDev->m_strStatus = status;
        pDev->SetIpAddr(ip);
        pDev->m_bVerified = true;
        // Dialogs that send to a controller wait for its completion through the manager.
        connect(pDev, &CQXIDev::OnCmdCompleted, this, &CQXIDevMgr::OnDevCmdCompleted);
        m_listDev.append(pDev);
        emit signalFoundCB520(pDev);
    }

    if (!m_mapFoundDev.contains(pDev))
        m_mapFoundDev.insert(pDev, T_DevSceneInfo());
}

// ---- end of a run ----

void CQXIDevMgr::slotOnSearchStop()
{
    const QList<CQXIDev*> listed = m_listDev;
    for (CQXIDev* pDev : listed) {
        const bool found = m_mapFoundDev.contains(pDev);
        if (found != pDev->IsOnline()) {
            pDev->SetOnline(found);
            ApplyResetName(pDev);
            emit OnDeviceNotify(pDev, E_DN_STATUS);
        }
    }

    qCDebug(lcSearch) << "multicast found device count = " << m_mapFoundDev.size();

    if (m_bSilentSearch) {
        const QList<CQXIDev*> found = m_mapFoundDev.keys();
        for (CQXIDev* pDev : found)
            PushHdcp(pDev, true);
        return;
    }

    if (m_mapFoundDev.isEmpty()) {
        EndSearch(0);
        return;
    }

    m_nSearchState = 2;
    const QList<CQXIDev*> found = m_mapFoundDev.keys();
    for (CQXIDev* pDev : found) {
        CBaseComm* pComm = pDev->GetComm();
        if (pComm && pComm->GetSendQueueCount() > 0) {
            EmitProgressLog(QStringLiteral("Warning: device cmmmand queue is not empty when update."));
            pComm->ClearSendQueue();
        }

        if (!pDev->UpdateFromDev(true)) {
            m_mapFoundDev.remove(pDev);
            // Nobody else holds a unit that was never listed.
            if (!m_listDev.contains(pDev))
                ReleaseDevLater(pDev);
            continue;
        }

        PushHdcp(pDev, false);

        // The read-back just queued covers the identity check: only the flag is set, without the second
        // read-back that going online would queue.
        pDev->m_bOnline = true;

        connect(pDev, &CQXIDev::OnCmdCompleted, this, &CQXIDevMgr::slotOnDevCmdCompleted, Qt::UniqueConnection);
        connect(pDev, &CQXIDev::OnReadParam, this, &CQXIDevMgr::slotOnDevReadParam, Qt::UniqueConnection);
    }

    if (m_mapFoundDev.isEmpty())
        EndSearch(0);
}

void CQXIDevMgr::PushHdcp(CQXIDev* pDev, bool bConnect)
{
    if (pDev->m_bHdcpSent || pDev->GetHostName().isEmpty())
        return;
    const auto it = m_mapHdcp.constFind(pDev->GetHostName().toUpper());
    if (it == m_mapHdcp.constEnd())
        return;
    if (pDev->SetConfigParam(kHdcpOption, QVariant(it.value()), bConnect))
        pDev->m_bHdcpSent = true;
}

void CQXIDevMgr::EndSearch(int nDevFound)
{
    m_nSearchState = 0;
    EmitProgressLog(tr("The search is complete."));
    emit OnProgressNotify(E_PN_FINISHED, 100);
    emit OnSearchStop(nDevFound, m_bRestoreScene);
}

void CQXIDevMgr::ApplyResetName(CQXIDev* pDev)
{
    if (!pDev || !pDev->IsOnline())
        return;
    const int i = m_listResetNameHost.indexOf(pDev->GetHostName());
    if (i < 0)
        return;
    pDev->SetName(pDev->GetHostName());
    if (CBaseComm* pComm = pDev->GetComm())
        pComm->ReadParam(QStringLiteral("name"), 1);
    m_listResetNameHost.removeAt(i);
}

// ---- the update ----

void CQXIDevMgr::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    if (emCtrlObj != E_CTRL_DEV || !m_mapFoundDev.contains(pDev))
        return;

    if (!pDev->m_bVerified) {
        slotOnVertifyDevId(pDev, false, eResult);
        return;
    }

    ++m_nUpdatedCount;
    if (!m_listDev.contains(pDev)) {
        m_listDev.append(pDev);
        emit OnDeviceNotify(pDev, E_DN_UPDATE);
    }

    if (eResult == E_CR_SUCCEED)
        EmitProgressLog(tr("Device('%1') is updated.").arg(pDev->GetName()));
    else
        EmitProgressLog(tr("Device('%1') fails to be updated.").arg(pDev->GetName()));

    emit OnProgressNotify(E_PN_SEARCH, 50 + m_nUpdatedCount * 50 / m_mapFoundDev.size());
    disconnect(pDev, &CQXIDev::OnCmdCompleted, this, &CQXIDevMgr::slotOnDevCmdCompleted);

    FinishUpdateIfDone();
}

void CQXIDevMgr::slotOnVertifyDevId(CQXIDev* pDev, bool bSucceed, E_CommResult eResult)
{
    Q_UNUSED(eResult);
    if (!pDev)
        return;
    if (bSucceed) {
        EmitProgressLog(tr("Device('%1') is verified.").arg(pDev->GetName()));
        return;
    }

    EmitProgressLog(tr("Device('%1') fails to be verified.").arg(pDev->GetName()));
    m_mapFoundDev.remove(pDev);
    if (!RemoveDevice(pDev) && pDev->GetDevType() != CQXIDev::E_DT_CB520) {
        pDev->Disconnect();
        ReleaseDevLater(pDev);
    }

    if (m_nSearchState != 2)
        return;
    if (!m_mapFoundDev.isEmpty())
        emit OnProgressNotify(E_PN_SEARCH, 50 + m_nUpdatedCount * 50 / m_mapFoundDev.size());
    FinishUpdateIfDone();
}

void CQXIDevMgr::FinishUpdateIfDone()
{
    if (m_nSearchState != 2 || m_mapFoundDev.size() != m_nUpdatedCount)
        return;
    m_nSearchState = 0;
    EmitProgressLog(tr("All devices are updated."));
    m_mapFoundDev.clear();
    EndSearch(m_nUpdatedCount);
}

void CQXIDevMgr::slotOnDevReadParam(CQXIDev* pDev, QByteArray strParamName, QByteArray strParamValue,
                                    E_CommResult eResult)
{
    if (eResult != E_CR_SUCCEED)
        return;
    const auto it = m_mapFoundDev.find(pDev);
    if (it == m_mapFoundDev.end())
        return;

    T_DevSceneInfo& info = it.value();
    const QByteArray& name = strParamName;
    const QByteArray& value = strParamValue;
    const int number = AnswerNumber(value);

    if (name == "s_row")
        info.nRow = AnswerByte(number);
    else if (name == "s_col")
        info.nCol = AnswerByte(number);
    else if (name == "s_row_count")
        info.nRowCount = AnswerByte(number);
    else if (name == "s_col_count")
        info.nColCount = AnswerByte(number);
    else if (name == "s_vw_mode")
        info.nVWMode = number == 1 ? 1 : 0;
    else if (name == "s_vw_pos_row")
        info.nVWPosRow = number;
    else if (name == "s_vw_pos_col")
        info.nVWPosCol = number;
    else if (name == "s_vw_row_count")
        info.nVWRowCount = number;
    else if (name == "s_vw_col_count")
        info.nVWColCount = number;
    else if (name == "vw_moninfo_ht")
        info.nMonInfoHt = number;
    else if (name == "vw_moninfo_vt")
        info.nMonInfoVt = number;
    else if (name == "vw_moninfo_ha")
        info.nMonInfoHa = number;
    else if (name == "vw_moninfo_va")
        info.nMonInfoVa = number;
    else if (name == "en_video_wall")
        info.bVideoWallEnabled = value.toLower() == "y";
    else if (name == "s_vw_name")
        info.strVWName = PercentDecoded(value);
    else if (name == "s_pos")
        info.strPos = value;
    else if (name == "vw_h_shift")
        info.nHShift = number;
    else if (name == "vw_v_shift")
        info.nVShift = number;
    else if (name == "vw_h_scale")
        info.nHScale = number;
    else if (name == "vw_v_scale")
        info.nVScale = number;
    else if (name == "vw_delay_kick")
        info.nDelayKick = number;
}
