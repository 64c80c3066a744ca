// A unit's shell output, in chunks, through the command channel's receive path into the unit's model, while
// the channel has read-backs queued. Besides no crash: every answer is reported under a name that was asked.

#include <QSet>

#include <cstddef>
#include <cstdint>

#include "core/comm/basecomm.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "fuzz/fuzzsupport.h"

namespace {

// A channel whose connection always stands; what it writes goes nowhere.
class CFuzzComm : public CBaseComm
{
public:
    CFuzzComm() : CBaseComm(QStringLiteral("zq"), QStringLiteral("1"), nullptr) {}
    bool Connect() override { return true; }
    bool IsConnecting() override { return false; }
    void AbortConnect() override {}
    bool IsConnected() override { return true; }
    bool WriteRaw(const QByteArray& data, bool bCrLf) override
    {
        Q_UNUSED(data);
        Q_UNUSED(bCrLf);
        return true;
    }
};

const QSet<QByteArray>& Reported()
{
    // Names the channel reports on its own: the EDID dump and the display maker read from it.
    static const QSet<QByteArray> s_names = {"edid", "sinkinfo"};
    return s_names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CQXIDevMgr* s_pMgr = fuzz::NewManager();
    if (size < 2)
        return 0;
    const uint8_t which = data[0];
    const int chunk = data[1] % 64 + 1;

    auto* pDev = new CQXIDev(s_pMgr, CQXIDev::E_DT_RX, QStringLiteral("zq"), false, CQXIDev::E_CT_TELNET);
    auto* pComm = new CFuzzComm();
    QSet<QByteArray> asked;
    const auto check = [&asked](const QByteArray& name) {
        if (!asked.contains(name) && !Reported().contains(name))
            fuzz::Fail("an answer was reported under a name that was not asked");
    };
    QObject::connect(pComm, &CBaseComm::OnReadParam, [&](const QByteArray& n, const QByteArray&, E_CommResult) { check(n); });
    QObject::connect(pComm, &CBaseComm::OnReadOption, [&](const QByteArray& n, const QByteArray&, E_CommResult) { check(n); });
    QObject::connect(pComm, &CBaseComm::OnReadConfig, [&](const QByteArray& n, const QByteArray&, E_CommResult) { check(n); });
    QObject::connect(pComm, SIGNAL(OnReadParam(QByteArray, QByteArray, E_CommResult)), pDev,
                     SLOT(slotOnReadParam(QByteArray, QByteArray, E_CommResult)));
    QObject::connect(pComm, SIGNAL(OnReadOption(QByteArray, QByteArray, E_CommResult)), pDev,
                     SLOT(slotOnReadParam(QByteArray, QByteArray, E_CommResult)));
    QObject::connect(pComm, SIGNAL(OnReadConfig(QByteArray, QByteArray, E_CommResult)), pDev,
                     SLOT(slotOnReadParam(QByteArray, QByteArray, E_CommResult)));

    const auto param = [&](const char* name) {
        pComm->ReadParam(QString::fromLatin1(name), 1);
        asked.insert(name);
    };
    if (which & 1)
        param("name");
    if (which & 2) {
        pComm->ReadOption(QStringLiteral("vi"));
        asked.insert("vi");
    }
    if (which & 4) {
        pComm->ReadPortOption(QStringLiteral("fvo"), QStringLiteral("VGA"));
        asked.insert("fvo VGA");
    }
    if (which & 8) {
        pComm->ReadConfig(QStringLiteral("--line-in=1"));
        asked.insert("--line-in=1");
    }
    if (which & 16)
        pComm->VerifyDevId(false);
    if (which & 32) {
        param("--enc-gop");
        param("ipaddr");
    }
    if (which & 64) {
        pComm->ReadParam(QStringLiteral("ethaddr"), 0);
        asked.insert("ethaddr");
    }
    if (which & 128)
        pComm->CatInfoFile();

    // The shell is logged in: its prompt lets the first queued line go, and the output continues after it.
    pComm->OnReceiveData("/ # ");
    const QByteArray output(reinterpret_cast<const char*>(data) + 2, int(size) - 2);
    for (int at = 0; at < output.size(); at += chunk)
        pComm->OnReceiveData(output.mid(at, chunk));

    delete pComm;
    delete pDev;
    fuzz::Drain();
    return 0;
}
