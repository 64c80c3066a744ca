// The product look-up that units and layouts reach from their manager pointer: it is that manager's own table,
// it answers every question as the manager's query of the same name does, and it is gone with its manager.
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "core/layout/scenehost.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/prodidinfo.h"
#include "core/model/productlookup.h"
#include "core/unit/qxidev.h"
#include "support/prodtablefixture.h"

namespace {

using LookupQuery = bool (CProductLookup::*)(CQXIDev*) const;
using ManagerQuery = bool (CQXIDevMgr::*)(CQXIDev*);

struct CapabilityQuery
{
    const char* name;
    LookupQuery lookup;
    ManagerQuery manager;
};

const CapabilityQuery kCapabilities[] = {
    {"IsVideoWallEnable", &CProductLookup::IsVideoWallEnable, &CQXIDevMgr::IsVideoWallEnable},
    {"IsVideoConfigEnable", &CProductLookup::IsVideoConfigEnable, &CQXIDevMgr::IsVideoConfigEnable},
    {"IsOsdEnable", &CProductLookup::IsOsdEnable, &CQXIDevMgr::IsOsdEnable},
    {"IsHisiEnable", &CProductLookup::IsHisiEnable, &CQXIDevMgr::IsHisiEnable},
    {"IsVwMultiTxEnable", &CProductLookup::IsVwMultiTxEnable, &CQXIDevMgr::IsVwMultiTxEnable},
    {"IsVwAdvanceEnable", &CProductLookup::IsVwAdvanceEnable, &CQXIDevMgr::IsVwAdvanceEnable},
};

// Host names of every shape a product look-up tells apart: each product's id with a serial, alone and in
// the wrong case, and names no product of the table claims.
QStringList HostNames(CQXIDevMgr& mgr)
{
    QStringList hosts = {"CB520-0001", "ZQD90-00AABBCCDDEE", "NOSUCH-0001", "-0001", ""};
    for (int i = 0; i < mgr.GetProductCount(); ++i) {
        const QString id = mgr.GetProductAt(i)->id;
        hosts << id + "-0011AABBCCDD" << id << id.toLower() + "-0002";
    }
    return hosts;
}

QString Describe(CQXIDev* pDev)
{
    return pDev ? QString("%1 unit %2").arg(int(pDev->GetDevType())).arg(pDev->GetHostName())
                : QString("no unit");
}

} // namespace

class TestProductLookup : public QObject
{
    Q_OBJECT

private slots:
    void answersAsTheManager();
    void eachManagerItsOwnTable();
    void goneWithItsManager();
};

void TestProductLookup::answersAsTheManager()
{
    CQXIDevMgr mgr;
    QVERIFY(mgr.LoadProductConfig());
    QVERIFY(mgr.GetProductCount() > 0);
    const CProductLookup* pLookup = CProductLookup::Of(&mgr);
    QVERIFY(pLookup);

    QObject owner;
    QList<CQXIDev*> units = {nullptr};
    QList<CQXIDev*> txUnits;
    QList<CQXIDev*> rxUnits;
    for (const QString& host : HostNames(mgr)) {
        CQXIDev::DevType lookupType = CQXIDev::E_DT_ALL;
        CQXIDev::DevType managerType = CQXIDev::E_DT_ALL;
        QVERIFY2(pLookup->GetProductByHostName(host, &lookupType) == mgr.GetProductByHostName(host, &managerType),
                 qPrintable(host));
        QCOMPARE(lookupType, managerType);
        QCOMPARE(pLookup->GetDisplayHostName(host), mgr.GetDisplayHostName(host));

        for (CQXIDev::DevType type : {CQXIDev::E_DT_TX, CQXIDev::E_DT_RX, CQXIDev::E_DT_CB520}) {
            auto* pDev = new CQXIDev(&mgr, type, "zq", false, CQXIDev::E_CT_TELNET, &owner);
            pDev->SetHostName(host, true);
            units << pDev;
            if (type == CQXIDev::E_DT_TX)
                txUnits << pDev;
            else if (type == CQXIDev::E_DT_RX)
                rxUnits << pDev;
        }
    }

    // The checks below must meet both answers, or agreement would prove nothing.
    QSet<QString> seenTrue;
    QSet<QString> seenFalse;
    const auto note = [&](const char* name, bool answer) { (answer ? seenTrue : seenFalse).insert(name); };

    for (CQXIDev* pDev : qAsConst(units)) {
        const QString what = Describe(pDev);
        QVERIFY2(pLookup->GetProduct(pDev) == mgr.GetProduct(pDev), qPrintable(what));
        QVERIFY2(pLookup->GetEdidPath(pDev) == mgr.GetEdidPath(pDev), qPrintable(what));
        for (const CapabilityQuery& q : kCapabilities) {
            const bool answer = (pLookup->*q.lookup)(pDev);
            QVERIFY2(answer == (mgr.*q.manager)(pDev), qPrintable(QString("%1 of %2").arg(q.name, what)));
            note(q.name, answer);
        }
        for (CQXIDev* pOther : qAsConst(units)) {
            const QString pair = what + " and " + Describe(pOther);
            const bool link = pLookup->IsCompatible(pDev, pOther);
            QVERIFY2(link == mgr.IsCompatible(pDev, pOther), qPrintable("IsCompatible of " + pair));
            note("IsCompatible", link);
            const bool wall = pLookup->IsVideoWallCompatible(pDev, pOther);
            QVERIFY2(wall == mgr.IsVideoWallCompatible(pDev, pOther), qPrintable("IsVideoWallCompatible of " + pair));
            note("IsVideoWallCompatible", wall);
        }
    }

    // Each RX against no source, each single source, and all sources at once.
    QList<QList<CQXIDev*>> sourceLists = {{}, txUnits};
    for (CQXIDev* pTx : qAsConst(txUnits))
        sourceLists << QList<CQXIDev*>{pTx};
    const QList<CQXIDev*> receivers = QList<CQXIDev*>(rxUnits) << nullptr;
    for (CQXIDev* pRx : receivers) {
        for (const QList<CQXIDev*>& sources : qAsConst(sourceLists)) {
            const bool answer = pLookup->IsMultiChannelCompatible(sources, pRx);
            QVERIFY2(answer == mgr.IsMultiChannelCompatible(sources, pRx),
                     qPrintable(QString("%1 sources for %2").arg(sources.size()).arg(Describe(pRx))));
            note("IsMultiChannelCompatible", answer);
        }
    }

    for (const char* name : {"IsVideoWallEnable", "IsVideoConfigEnable", "IsOsdEnable", "IsCompatible",
                             "IsVideoWallCompatible", "IsMultiChannelCompatible"}) {
        QVERIFY2(seenTrue.contains(name) && seenFalse.contains(name), name);
    }
}

void TestProductLookup::eachManagerItsOwnTable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CQXIDevMgr fixtureMgr;
    QVERIFY(LoadFixtureProductTable(fixtureMgr, dir.path()));
    CQXIDevMgr shippedMgr;
    QVERIFY(shippedMgr.LoadProductConfig());

    QVERIFY(CProductLookup::Of(&fixtureMgr) != CProductLookup::Of(&shippedMgr));
    QCOMPARE(CSceneHost::Of(&fixtureMgr), static_cast<CSceneHost*>(&fixtureMgr));
    QCOMPARE(CSceneHost::Of(&shippedMgr), static_cast<CSceneHost*>(&shippedMgr));

    // One host name, two tables: each unit is named by the products of its own manager.
    CQXIDev ofFixture(&fixtureMgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
    ofFixture.SetHostName("TXA-0001", true);
    CQXIDev ofShipped(&shippedMgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
    ofShipped.SetHostName("TXA-0001", true);
    QCOMPARE(ofFixture.GetDisplayHostName(), QString("Alpha-0001"));
    QCOMPARE(ofShipped.GetDisplayHostName(), QString("TXA-0001"));

    // Reading another table into a manager is seen by its units at once.
    QVERIFY(shippedMgr.LoadProductConfig(WriteProductTable(dir.path(), FixtureProductTableXml())));
    QCOMPARE(ofShipped.GetDisplayHostName(), QString("Alpha-0001"));
}

void TestProductLookup::goneWithItsManager()
{
    QCOMPARE(CProductLookup::Of(nullptr), nullptr);
    QCOMPARE(CSceneHost::Of(nullptr), nullptr);

    auto pMgr = std::make_unique<CQXIDevMgr>();
    const CQXIDevMgr* pKey = pMgr.get();
    QVERIFY(CProductLookup::Of(pKey));
    QVERIFY(CSceneHost::Of(pKey));
    pMgr.reset();
    // The address is only compared, never followed.
    QCOMPARE(CProductLookup::Of(pKey), nullptr);
    QCOMPARE(CSceneHost::Of(pKey), nullptr);

    // Without a manager a unit shows its host name as it is.
    CQXIDev alone(nullptr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
    alone.SetHostName("ZQE100-0001", true);
    QCOMPARE(alone.GetDisplayHostName(), QString("ZQE100-0001"));
}

QTEST_GUILESS_MAIN(TestProductLookup)
#include "tst_productlookup.moc"
