// Discovery reply datagrams, as the searcher reads them, handed to the manager in a user search and in the
// silent online check, from the address of a listed unit or of none. Besides no crash: every listed unit and
// every unit a search found keeps a host name that the product table knows for its product.

#include <cstddef>
#include <cstdint>

#include "core/manager/qxidevmgr.h"
#include "core/model/prodidinfo.h"
#include "core/net/devicesearcher.h"
#include "core/unit/qxidev.h"
#include "fuzz/fuzzsupport.h"
#include "support/prodtablefixture.h"

// Gives the fuzz target access to the manager's lists and search mode. For one input the order is
// Reply, the checks through Found, DropExtra and then ForgetFound.
struct FuzzDiscovery
{
    // Parses the datagram as the searcher would and delivers it. The search mode is set on each
    // call, so nothing carries over from the previous input.
    static void Reply(CQXIDevMgr& mgr, bool bSilent, const QByteArray& ip, const QByteArray& datagram)
    {
        QByteArray status;
        QByteArray host;
        QDeviceSearcher::ParseReply(datagram, status, host);
        mgr.m_bSilentSearch = bSilent;
        mgr.slotOnFoundDevice(QString(), ip, host, status);
    }
    static QList<CQXIDev*> Found(CQXIDevMgr& mgr) { return mgr.m_mapFoundDev.keys(); }
    static void List(CQXIDevMgr& mgr, CQXIDev* pDev) { mgr.m_listDev.append(pDev); }
    // Controllers a reply listed go again; a TX or an RX a reply listed is a fault.
    static void DropExtra(CQXIDevMgr& mgr, const QList<CQXIDev*>& keep)
    {
        // Iterates over a copy because the loop removes entries from the list itself.
        for (CQXIDev* pDev : QList<CQXIDev*>(mgr.m_listDev)) {
            if (keep.contains(pDev))
                continue;
            if (pDev->GetDevType() != CQXIDev::E_DT_CB520)
                fuzz::Fail("a reply listed a TX or an RX");
            mgr.m_listDev.removeAll(pDev);
            // The device must leave the found map before it is deleted, or ForgetFound would meet
            // a dangling pointer and delete it again.
            mgr.m_mapFoundDev.remove(pDev);
            delete pDev;
        }
    }
    static void ForgetFound(CQXIDevMgr& mgr)
    {
        // Found devices that are also listed stay alive; after DropExtra those are the permanent
        // ones. The rest belong to nobody else and are deleted here.
        for (CQXIDev* pDev : mgr.m_mapFoundDev.keys()) {
            if (!mgr.m_listDev.contains(pDev))
                delete pDev;
        }
        mgr.m_mapFoundDev.clear();
    }
};

namespace {

// Two channels of one encoder share an address, and the four-channel product has only its first
// channel listed, so replies can meet several units or a partly listed one.
const char* const kListed[][2] = {
    {"ENC-0A1B2C:1", "198.18.0.1"}, {"ENC-0A1B2C:2", "198.18.0.1"}, {"QUAD-111111:1", "198.18.0.2"},
    {"DEC-5D6E7F", "198.18.0.3"},   {"CB520-1", "198.18.0.4"},
};

CQXIDevMgr* NewDiscoveryManager()
{
    fuzz::InitApplication();
    auto* pMgr = new CQXIDevMgr();
    const QString table = ProductTableXml(QStringLiteral(
        "<product id=\"ENC\" name=\"Encoder\" type=\"tx\" param_prefix=\"zq\" tx_if_count=\"2\"/>\n"
        "<product id=\"QUAD\" name=\"Quad\" type=\"tx\" param_prefix=\"zq\" tx_if_count=\"4\"/>\n"
        "<product id=\"DEC\" name=\"Decoder\" type=\"rx\" param_prefix=\"zq\"/>\n"
        "<product id=\"CB520\" name=\"CB520\" type=\"IP Controller\"/>"));
    if (!pMgr->LoadProductConfig(WriteProductTable(fuzz::TempDir(), table)))
        fuzz::Fail("the discovery product table did not load");
    return pMgr;
}

// Controllers are skipped; only transmitters and receivers must keep a host name that the table
// resolves to their own type.
void CheckKnown(CQXIDevMgr& mgr, CQXIDev* pDev)
{
    if (pDev->GetDevType() != CQXIDev::E_DT_TX && pDev->GetDevType() != CQXIDev::E_DT_RX)
        return;
    CQXIDev::DevType type = CQXIDev::E_DT_UNKNOWN;
    if (!mgr.GetProductByHostName(pDev->GetHostName(), &type) || type != pDev->GetDevType())
        fuzz::Fail("a unit got a host name that names no product of its type");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept for the whole process, so the table is not loaded again
    // each time.
    static CQXIDevMgr* s_pMgr = NewDiscoveryManager();
    static QList<CQXIDev*> s_listed;
    if (s_listed.isEmpty()) {
        for (const auto& unit : kListed) {
            const QString host = QString::fromLatin1(unit[0]);
            CQXIDev::DevType type = CQXIDev::E_DT_UNKNOWN;
            const T_ProdIdInfo* pProduct = s_pMgr->GetProductByHostName(host, &type);
            // A host name that resolves to no product is made a controller with an empty prefix.
            auto* pDev = pProduct ? new CQXIDev(s_pMgr, type, pProduct->param_prefix, false, CQXIDev::E_CT_TELNET)
                                  : new CQXIDev(s_pMgr, CQXIDev::E_DT_CB520, QString(), false, CQXIDev::E_CT_TELNET);
            s_listed << pDev;
            pDev->SetHostName(host, true);
            FuzzDiscovery::List(*s_pMgr, pDev);
        }
    }
    // Every input starts from the same list.
    for (int i = 0; i < s_listed.size(); ++i) {
        s_listed.at(i)->SetHostName(QString::fromLatin1(kListed[i][0]), true);
        s_listed.at(i)->SetIpAddr(QString::fromLatin1(kListed[i][1]));
    }
    if (size < 1)
        return 0;
    // Bit 0 selects the silent check and the remaining bits the sender: results 0 to 4 of the
    // modulo pick a listed unit, 5 an unlisted address. A first byte of 11 gives a silent check
    // and 11 >> 1 = 5, so the unlisted one.
    const bool bSilent = data[0] & 1;
    const QByteArray ip = (data[0] >> 1) % 6 == 5 ? QByteArray("198.18.0.9")
                                                   : QByteArray(kListed[(data[0] >> 1) % 6 % 5][1]);
    FuzzDiscovery::Reply(*s_pMgr, bSilent, ip, QByteArray(reinterpret_cast<const char*>(data) + 1, int(size) - 1));

    // Both collections are checked before the cleanup, which deletes the devices this input
    // created.
    for (int i = 0; i < s_pMgr->GetDevCount(); ++i)
        CheckKnown(*s_pMgr, s_pMgr->GetDevAt(i));
    for (CQXIDev* pDev : FuzzDiscovery::Found(*s_pMgr))
        CheckKnown(*s_pMgr, pDev);
    FuzzDiscovery::DropExtra(*s_pMgr, s_listed);
    FuzzDiscovery::ForgetFound(*s_pMgr);
    fuzz::Drain();
    return 0;
}
