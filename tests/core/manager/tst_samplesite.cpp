// The sample project for newcomers (examples/sample-site.qxi) read through the manager with the shipped
// product table: it must read whole, hold only units of products the table lists, at benchmark addresses, and
// carry the groups, the wall, its layouts and the schedule that the README promises.

#include <QHostAddress>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/prodidinfo.h"
#include "support/projectfixture.h"

namespace {

const QString kSample = QStringLiteral(QXI_SOURCE_DIR "/examples/sample-site.qxi");
const QString kConfig = QStringLiteral(QXI_SOURCE_DIR "/data/config.xml");

} // namespace

class TestSampleSite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsWholeWithTheShippedTable();
    void unitsAreOfKnownProductsAtTestAddresses();
    void groupsWallLayoutsAndSchedule();
    void savedAgainItIsTheSameFile();

private:
    // A manager with the shipped product table that has imported the sample.
    bool Import(CQXIDevMgr& mgr);
};

void TestSampleSite::initTestCase()
{
    CQXIDev::RegisterMetaTypes();
    QVERIFY2(QFile::exists(kSample), qPrintable(kSample));
}

bool TestSampleSite::Import(CQXIDevMgr& mgr)
{
    if (!mgr.LoadProductConfig(kConfig))
        return false;
    mgr.AddGroup(QStringLiteral(STR_UNGROUPED), 0);
    return mgr.ImportDevInfoFile(kSample);
}

void TestSampleSite::readsWholeWithTheShippedTable()
{
    CQXIDevMgr mgr;
    QVERIFY(mgr.LoadProductConfig(kConfig));
    QString why;
    QVERIFY2(mgr.CheckProjectFile(kSample, &why), qPrintable(why));
    QVERIFY(Import(mgr));
    QVERIFY(mgr.IsLastImportComplete());
    QCOMPARE(mgr.GetLastImportUnknownHosts(), QStringList());
    QVERIFY(!mgr.HasUnknownTypeDev());
}

void TestSampleSite::unitsAreOfKnownProductsAtTestAddresses()
{
    CQXIDevMgr mgr;
    QVERIFY(Import(mgr));
    QCOMPARE(mgr.GetDevCount(), 12);
    int tx = 0;
    int rx = 0;
    QSet<QString> hosts, names, addresses;
    const auto benchmark = QHostAddress::parseSubnet(QStringLiteral("198.18.0.0/15"));
    const auto documentation = QHostAddress::parseSubnet(QStringLiteral("192.0.2.0/24"));
    for (int i = 0; i < mgr.GetDevCount(); ++i) {
        CQXIDev* pDev = mgr.GetDevAt(i);
        const QString host = pDev->GetHostName();
        CQXIDev::DevType type = CQXIDev::E_DT_UNKNOWN;
        T_ProdIdInfo* pProduct = mgr.GetProductByHostName(host, &type);
        // A product the table hides (show="no") is not loaded, so it would be missing here too.
        QVERIFY2(pProduct, qPrintable(host));
        QCOMPARE(pDev->GetDevType(), type);
        QVERIFY(type == CQXIDev::E_DT_TX || type == CQXIDev::E_DT_RX);
        (type == CQXIDev::E_DT_TX ? tx : rx) += 1;
        const QHostAddress address(pDev->GetIpAddr());
        QVERIFY2(address.isInSubnet(benchmark), qPrintable(pDev->GetIpAddr()));
        QVERIFY(!address.isInSubnet(documentation));
        QVERIFY2(!pDev->GetName().isEmpty() && pDev->GetName() != host, qPrintable(host));
        hosts.insert(host);
        names.insert(pDev->GetName());
        addresses.insert(pDev->GetIpAddr());
    }
    QCOMPARE(tx, 4);
    QCOMPARE(rx, 8);
    QCOMPARE(hosts.size(), 12);
    QCOMPARE(names.size(), 12);
    QCOMPARE(addresses.size(), 12);
}

void TestSampleSite::groupsWallLayoutsAndSchedule()
{
    CQXIDevMgr mgr;
    QVERIFY(Import(mgr));
    QStringList groups;
    for (int i = 0; i < mgr.GetGroupCount(); ++i)
        groups << mgr.GetGroupNameAt(i);
    groups.sort();
    QCOMPARE(groups, QStringList({QStringLiteral("Auditorium"), QStringLiteral("Meeting rooms"),
                                  QStringLiteral(STR_UNGROUPED)}));

    // One 2 x 2 wall in the auditorium, an RX in every cell, and each RX of the wall's own group.
    QCOMPARE(mgr.GetVideoWallCount(), 1);
    CQXIScene* pWall = mgr.GetVideoWallAt(0);
    QCOMPARE(pWall->GetName(), QStringLiteral("Stage"));
    QCOMPARE(pWall->GetGroup(), QStringLiteral("Auditorium"));
    QCOMPARE(pWall->GetRowCount(), 2);
    QCOMPARE(pWall->GetColCount(), 2);
    QSet<CQXIDev*> wallRx;
    pWall->ForEachCell([&](int, int, const T_Cell& cell) {
        if (cell.rx)
            wallRx.insert(cell.rx);
    });
    QCOMPARE(wallRx.size(), 4);
    for (CQXIDev* pRx : qAsConst(wallRx)) {
        QCOMPARE(pRx->GetVideoWall(), pWall);
        QCOMPARE(pRx->GetGroup(), QStringLiteral("Auditorium"));
    }

    // Three layouts of that wall, one of them its default, each cell showing a source the console would let
    // an operator put on that wall; nothing else.
    QCOMPARE(mgr.GetSceneCount(), 3);
    const QList<CQXIScene*> layouts = mgr.GetLayoutsOfOwner(QStringLiteral("Stage"));
    QCOMPARE(layouts.size(), 3);
    int defaults = 0;
    for (CQXIScene* pLayout : layouts) {
        defaults += pLayout->IsDefault() ? 1 : 0;
        QCOMPARE(pLayout->GetGroup(), QStringLiteral("Auditorium"));
        int shown = 0;
        pLayout->ForEachCell([&](int, int, const T_Cell& cell) {
            if (cell.rx && wallRx.contains(cell.rx) && cell.tx.size() == 1
                && mgr.IsVideoWallCompatible(cell.tx.first(), cell.rx))
                ++shown;
        });
        QVERIFY2(shown == 4, qPrintable(pLayout->GetName()));
    }
    QCOMPARE(defaults, 1);

    QCOMPARE(mgr.m_listSchedule.size(), 1);
    QVERIFY(layouts.contains(mgr.m_listSchedule.first()->pScene));
}

// The sample is what the console itself writes: importing and saving it gives the same bytes, so nothing in
// it is lost or changed by the first save.
void TestSampleSite::savedAgainItIsTheSameFile()
{
    CQXIDevMgr mgr;
    QVERIFY(Import(mgr));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("again.qxi"));
    QString error;
    QVERIFY2(mgr.ExportDevInfoFile(path, &error), qPrintable(error));
    QCOMPARE(QString::fromUtf8(ProjectFixture::ReadFile(path)).split(QLatin1Char('\n')),
             QString::fromUtf8(ProjectFixture::ReadFile(kSample)).split(QLatin1Char('\n')));
}

QTEST_GUILESS_MAIN(TestSampleSite)
#include "tst_samplesite.moc"
