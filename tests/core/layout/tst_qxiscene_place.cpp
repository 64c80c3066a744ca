// Placement rules: which unit may go into a cell, a whole wall or a wall row, and the exact refusal texts.
#include <QtTest>

#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/scenefixture.h"

namespace {
// Put into the reason argument before a call. A row that expects it back says the call must not
// write a reason, which goes for accepted placements and also for refusals that come without a
// text.
const QString kUntouched = QStringLiteral("earlier reason");
}

// Each table-driven test builds a fresh scene, fills cells directly through GetCell(), makes one
// call, then compares the result, the reason and the cells. Units come from one shared fixture, so
// a change made to a unit, such as its group, lasts into later tests. Scenes are not shared.
class TestScenePlace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void addDevToCell_data();
    void addDevToCell();
    void addDevToCellOutsideOrNull();
    void multiChannelCellHoldsSixteenSources();
    void placedRxJoinsTheLayoutGroup();
    void txInARegionCellChangesThatCellOnly();

    void setVWRegionTx_data();
    void setVWRegionTx();

    void swapCellRx_data();
    void swapCellRx();

    void regionCapabilities_data();
    void regionCapabilities();

private:
    QList<CQXIDev*> Units(const QStringList& aliases);
    // An empty alias in a data row stands for a cell without RX, so the fixture is not asked for
    // it.
    CQXIDev* UnitOrNull(const QString& alias) { return alias.isEmpty() ? nullptr : m_fx->Unit(alias); }

    // Set once in initTestCase(). Qt Test runs no test function when that fails, so the tests use
    // it without a null check.
    SceneFixture* m_fx = nullptr;
};

void TestScenePlace::initTestCase()
{
    // Static, so the units outlive this function and stay valid for the tests that reach them
    // through m_fx.
    static SceneFixture fx;
    QVERIFY(fx.IsLoaded());
    m_fx = &fx;
}

// Keeps the order of the aliases. The lists are compared by pointer and position, so the tests
// depend on Unit() returning the same object for the same alias, and on sources staying in the
// order they were added.
QList<CQXIDev*> TestScenePlace::Units(const QStringList& aliases)
{
    QList<CQXIDev*> list;
    for (const QString& a : aliases)
        list << m_fx->Unit(a);
    return list;
}

void TestScenePlace::addDevToCell_data()
{
    // cellTx and cellRx are what cell (0,0) holds before the call, wantTx and wantRx what it must
    // hold after. QFETCH finds columns by name and type, but the values of a row must follow the
    // order of these addColumn calls.
    QTest::addColumn<QStringList>("cellTx");
    QTest::addColumn<QString>("cellRx");
    QTest::addColumn<int>("region");   // -1 plain cell, else the mode of a region over the whole grid
    QTest::addColumn<QString>("dev");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QStringList>("wantTx");
    QTest::addColumn<QString>("wantRx");
    const QStringList none;

    // Region cells
    QTest::newRow("region: TX without wall support") << none << "" << 0 << "ptx1" << false
        << "Device('ptx1') does not support video wall function." << none << "";
    // prx1 is no partner for wtx1 either, yet the expected text is the one about wall support, so
    // that check has to come before the pair check.
    QTest::newRow("region: RX without wall support") << QStringList{"wtx1"} << "" << 0 << "prx1" << false
        << "Device('prx1') does not support video wall function." << QStringList{"wtx1"} << "";
    // In a region a unit of no product gets the wall support text. In a plain cell, the last row
    // of this table, the same unit is refused without any text.
    QTest::newRow("region: unit of no product") << none << "" << 0 << "xyz1" << false
        << "Device('xyz1') does not support video wall function." << none << "";
    // wrx1 is good enough for a single-host region, as the accepted row below shows. Only mode 1
    // makes its lack of multi host count.
    QTest::newRow("multi-host region: RX without multi host") << none << "" << 1 << "wrx1" << false
        << "Device ('wrx1') does not support video wall with multi host mode." << none << "";
    // The unit being placed is named first and the one already in the cell second. The row that
    // places stx1 against mrx1 has the names the other way round.
    QTest::newRow("region: RX and TX not wall partners") << QStringList{"stx1"} << "" << 0 << "mrx1" << false
        << "Device ('mrx1') can't make video wall with 'stx1'." << QStringList{"stx1"} << "";
    QTest::newRow("region: RX accepted") << QStringList{"wtx1"} << "wrx2" << 0 << "wrx1" << true
        << kUntouched << QStringList{"wtx1"} << "wrx1";
    QTest::newRow("multi-host region: RX accepted") << QStringList{"wtx1"} << "" << 1 << "mrx1" << true
        << kUntouched << QStringList{"wtx1"} << "mrx1";
    QTest::newRow("region: TX and RX not wall partners") << none << "mrx1" << 0 << "stx1" << false
        << "Device ('stx1') can't make video wall with 'mrx1'." << none << "mrx1";
    // The cell is empty, so this refusal depends on the TX and the mode alone, not on a partner.
    QTest::newRow("multi-host region: TX without multi host") << none << "" << 1 << "stx1" << false
        << "Device ('stx1') does not support video wall with multi host mode." << none << "";
    // In this region cell the new TX takes the place of the old one instead of joining it, so the
    // list still has one entry.
    QTest::newRow("region: TX replaces the source") << QStringList{"wtx1"} << "wrx1" << 0 << "stx1" << true
        << kUntouched << QStringList{"stx1"} << "wrx1";

    // Plain cells, RX placed
    QTest::newRow("plain: RX not linked to the TX") << QStringList{"wtx1"} << "" << -1 << "prx1" << false
        << "Device ('prx1') can't make link with 'wtx1'." << QStringList{"wtx1"} << "";
    QTest::newRow("plain: RX linked to the TX") << QStringList{"ptx1"} << "" << -1 << "prx1" << true
        << kUntouched << QStringList{"ptx1"} << "prx1";
    // wrx1 can link to a single ptx source, so it is the number of sources that rules it out here.
    QTest::newRow("plain: RX cannot show several sources") << QStringList{"ptx1", "ptx2"} << "" << -1 << "wrx1"
        << false << "Device('wrx1') does not support mulchannel video." << QStringList{"ptx1", "ptx2"} << "";
    // mrx1 can show several sources, but not xyz1. With more than one source in the cell the
    // expected text is the several-source one, not "can't make link".
    QTest::newRow("plain: RX with one unlinkable source among several") << QStringList{"ptx1", "xyz1"} << "" << -1
        << "mrx1" << false << "Device('mrx1') does not support mulchannel video." << QStringList{"ptx1", "xyz1"}
        << "";
    QTest::newRow("plain: RX shows several sources") << QStringList{"ptx1", "wtx1"} << "" << -1 << "mrx1" << true
        << kUntouched << QStringList{"ptx1", "wtx1"} << "mrx1";
    // With no source in the cell there is nothing to link to, so the RX goes in without a pair
    // check.
    QTest::newRow("plain: RX into a cell without TX") << none << "" << -1 << "prx1" << true << kUntouched << none
        << "prx1";
    QTest::newRow("plain: RX replaces the RX") << QStringList{"ptx1"} << "wrx1" << -1 << "prx1" << true
        << kUntouched << QStringList{"ptx1"} << "prx1";

    // Plain cells, TX placed
    QTest::newRow("plain: TX without RX replaces the sources") << QStringList{"ptx1", "ptx2"} << "" << -1 << "wtx1"
        << true << kUntouched << QStringList{"wtx1"} << "";
    // The RX decides between adding and replacing: mrx1 can show ptx1 and wtx1 together, so wtx1
    // is appended behind ptx1. With wrx1 in the cell, two rows below, the same TX replaces ptx1.
    QTest::newRow("plain: TX added for a several-source RX") << QStringList{"ptx1"} << "mrx1" << -1 << "wtx1"
        << true << kUntouched << QStringList{"ptx1", "wtx1"} << "mrx1";
    // Placing a source that is already shown succeeds, but neither adds a second entry nor moves
    // it to the end.
    QTest::newRow("plain: same TX twice") << QStringList{"ptx1", "wtx1"} << "mrx1" << -1 << "ptx1" << true
        << kUntouched << QStringList{"ptx1", "wtx1"} << "mrx1";
    QTest::newRow("plain: TX replaces the source of a one-source RX") << QStringList{"ptx1"} << "wrx1" << -1
        << "wtx1" << true << kUntouched << QStringList{"wtx1"} << "wrx1";
    // mrx1 cannot show xyz1 together with wtx1, so the old source is dropped and the new one
    // accepted, rather than the placement being refused.
    QTest::newRow("plain: TX replaces what the RX cannot show with it") << QStringList{"xyz1"} << "mrx1" << -1
        << "wtx1" << true << kUntouched << QStringList{"wtx1"} << "mrx1";
    QTest::newRow("plain: TX into an RX cell without TX") << none << "prx1" << -1 << "ptx1" << true << kUntouched
        << QStringList{"ptx1"} << "prx1";
    QTest::newRow("plain: TX not linked to the RX") << none << "prx1" << -1 << "wtx1" << false
        << "Device ('wtx1') can't make link with 'prx1'." << none << "prx1";
    // The link check has to come before the old source is removed, or a refused TX would leave the
    // cell empty.
    QTest::newRow("plain: TX not linked, sources kept") << QStringList{"ptx1"} << "prx1" << -1 << "stx1" << false
        << "Device ('stx1') can't make link with 'prx1'." << QStringList{"ptx1"} << "prx1";

    // Neither TX nor RX
    QTest::newRow("plain: unit of no product") << none << "" << -1 << "xyz1" << false << kUntouched << none << "";
}

void TestScenePlace::addDevToCell()
{
    QFETCH(QStringList, cellTx);
    QFETCH(QString, cellRx);
    QFETCH(int, region);
    QFETCH(QString, dev);
    QFETCH(bool, ok);
    QFETCH(QString, err);
    QFETCH(QStringList, wantTx);
    QFETCH(QString, wantRx);

    // The region is made before the cell is filled, because CreateVWRegion() spreads a source
    // already present over the region. Writing to the cell directly also skips the placement
    // checks, so a row can start from a state such as xyz1 beside mrx1.
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 2);
    if (region >= 0)
        QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 2, region)));
    s.GetCell(0, 0)->tx = Units(cellTx);
    s.GetCell(0, 0)->rx = UnitOrNull(cellRx);
    // A neighbour cell, inside the region when there is one. It must come out unchanged, since
    // placing a unit affects one cell and not the wall.
    const QList<CQXIDev*> otherTx = s.GetCell(0, 1)->tx;

    QString reason = kUntouched;
    QCOMPARE(s.AddDevToCell(0, 0, m_fx->Unit(dev), reason), ok);
    // The texts are compared character by character, including the space in "Device ('" that
    // "Device('" does not have. A change of wording in the scene needs the same change in these
    // tables.
    QCOMPARE(reason, err);
    QCOMPARE(s.GetCell(0, 0)->tx, Units(wantTx));
    QCOMPARE(s.GetCell(0, 0)->rx, UnitOrNull(wantRx));
    QCOMPARE(s.GetCell(0, 1)->tx, otherTx);
    QCOMPARE(s.GetCell(0, 0)->region != nullptr, region >= 0);
}

void TestScenePlace::addDevToCellOutsideOrNull()
{
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 3);
    QString reason = kUntouched;
    // Valid rows are 0 and 1 and valid columns 0 to 2, so 2 and 3 are the first values past the
    // edge. These refusals, like the one for a null unit, leave the reason alone.
    QVERIFY(!s.AddDevToCell(2, 0, m_fx->Unit("ptx1"), reason));
    QVERIFY(!s.AddDevToCell(0, 3, m_fx->Unit("ptx1"), reason));
    QVERIFY(!s.AddDevToCell(-1, 0, m_fx->Unit("ptx1"), reason));
    QVERIFY(!s.AddDevToCell(0, 0, nullptr, reason));
    QCOMPARE(reason, kUntouched);
    for (const T_Cell& cell : s.GetCellList())
        QVERIFY(cell.tx.isEmpty() && !cell.rx);
}

void TestScenePlace::multiChannelCellHoldsSixteenSources()
{
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(1, 1);
    QString reason;
    // The RX has to go in first. In a cell without RX each further TX would replace the one
    // before, and the count would stay at 1.
    QVERIFY(s.AddDevToCell(0, 0, m_fx->Unit("mrx1"), reason));
    for (int i = 1; i <= 16; ++i)
        QVERIFY2(s.AddDevToCell(0, 0, m_fx->Unit(QStringLiteral("ptx%1").arg(i)), reason), qPrintable(reason));
    QCOMPARE(s.GetCell(0, 0)->tx.size(), 16);
    QCOMPARE(s.GetCell(0, 0)->tx.last(), m_fx->Unit("ptx16"));

    reason = kUntouched;
    // The seventeenth source is refused without a reason, so a caller cannot count on a text being
    // there whenever the result is false.
    QVERIFY(!s.AddDevToCell(0, 0, m_fx->Unit("ptx17"), reason));
    QCOMPARE(reason, kUntouched);
    QCOMPARE(s.GetCell(0, 0)->tx.size(), 16);
    // One already shown is still accepted without change.
    QVERIFY(s.AddDevToCell(0, 0, m_fx->Unit("ptx3"), reason));
    QCOMPARE(s.GetCell(0, 0)->tx.size(), 16);
}

// An RX placed in a layout that has a group takes that group over, while a TX keeps its own. The
// group is stored in the unit and stays changed in the shared fixture, which is why units with the
// number 9 are used and given a known group first.
void TestScenePlace::placedRxJoinsTheLayoutGroup()
{
    CQXIDev* rx = m_fx->Unit("prx9");
    rx->SetGroup(QStringLiteral("Own"));
    QString reason;
    CQXIScene plain(&m_fx->Mgr(), QStringLiteral("W-L"));
    plain.SetRowCol(1, 1);
    QVERIFY(plain.AddDevToCell(0, 0, rx, reason));
    // No group was set on this scene, so placing the RX must not overwrite the one it has.
    QCOMPARE(rx->GetGroup(), QStringLiteral("Own"));

    CQXIScene lab(&m_fx->Mgr(), QStringLiteral("W-M"));
    lab.SetRowCol(1, 2);
    lab.SetGroup(QStringLiteral("Lab"));
    QVERIFY(lab.AddDevToCell(0, 1, rx, reason));
    QCOMPARE(rx->GetGroup(), QStringLiteral("Lab"));
    // The RX is not taken out of other cells.
    QVERIFY(lab.AddDevToCell(0, 0, rx, reason));
    QCOMPARE(lab.GetCell(0, 1)->rx, rx);
    QVERIFY(plain.ContainsDev(rx));

    CQXIDev* tx = m_fx->Unit("ptx9");
    tx->SetGroup(QStringLiteral("Own"));
    QVERIFY(lab.AddDevToCell(0, 0, tx, reason));
    QCOMPARE(tx->GetGroup(), QStringLiteral("Own"));
}

void TestScenePlace::txInARegionCellChangesThatCellOnly()
{
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 2);
    // Set before the region is created, so that creation copies wtx1 to the region's other cells.
    // The check of cell (1,0) further down relies on this.
    s.GetCell(0, 0)->tx << m_fx->Unit("wtx1");
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 2, 0)));
    QString reason;
    QVERIFY(s.AddDevToCell(1, 1, m_fx->Unit("stx1"), reason));
    QCOMPARE(s.GetCell(1, 1)->tx, Units({"stx1"}));
    QCOMPARE(s.GetCell(0, 0)->tx, Units({"wtx1"}));
    QCOMPARE(s.GetCell(1, 0)->tx, Units({"wtx1"}));

    // Row 1 is passed, but in a single-host region the TX goes to the whole region, so row 0
    // changes too. This is the contrast to AddDevToCell() above, which changed (1,1) alone.
    QVERIFY(s.SetVWRegionTx(s.GetVWRegionList().first(), 1, m_fx->Unit("stx1"), reason));
    for (const T_Cell& cell : s.GetCellList())
        QCOMPARE(cell.tx, Units({"stx1"}));

    // A region of another layout, or none, is refused without a reason.
    CQXIScene other(&m_fx->Mgr(), QStringLiteral("W-M"));
    other.SetRowCol(4, 4);
    QVERIFY(other.CreateVWRegion(SceneFixture::Region(2, 2, 2, 2, 0)));
    reason = kUntouched;
    // Row 2 lies inside that region, which covers rows 2 and 3 of its own grid, so the refusal
    // comes from the region not belonging to this scene.
    QVERIFY(!s.SetVWRegionTx(other.GetVWRegionList().first(), 2, m_fx->Unit("wtx1"), reason));
    QVERIFY(!s.SetVWRegionTx(nullptr, 0, m_fx->Unit("wtx1"), reason));
    QVERIFY(!s.SetVWRegionTx(s.GetVWRegionList().first(), 0, nullptr, reason));
    QCOMPARE(reason, kUntouched);
    QCOMPARE(s.GetCell(1, 1)->tx, Units({"stx1"}));
}

void TestScenePlace::setVWRegionTx_data()
{
    // A 3 x 2 grid with a 2 x 2 region over its rows 1 and 2; rx lists the RX of
    // (1,0), (1,1), (2,0), (2,1), "" for none.
    QTest::addColumn<int>("mode");
    // row is a grid row, not one counted from the top of the region.
    QTest::addColumn<QStringList>("rx");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QList<int>>("rowsFed");   // grid rows whose cells end up with tx alone
    const QStringList wallRx{"wrx1", "wrx2", "wrx3", "wrx4"};
    const QList<int> noRow;

    QTest::newRow("row above the region") << 0 << wallRx << "wtx1" << 0 << false << kUntouched << noRow;
    // The region starts at row 1 and has 2 rows, so 1 + 2 = 3 is the first row below it. Rows 1
    // and 2 are the accepted ones.
    QTest::newRow("row at first row + rowCount") << 0 << wallRx << "wtx1" << 3 << false << kUntouched << noRow;
    QTest::newRow("TX without wall support") << 0 << wallRx << "ptx1" << 1 << false
        << "Device('ptx1') does not support video wall function." << noRow;
    // Only row 2 is passed, yet rows 1 and 2 are both fed, because a single-host region has one
    // source for all its rows.
    QTest::newRow("single host: every RX fits") << 0 << wallRx << "stx1" << 2 << true << kUntouched
        << QList<int>{1, 2};
    // Both prx1 and mrx1 fail against stx1. The text names prx1, the first one in cell order, and
    // no cell is changed.
    QTest::newRow("single host: first RX that does not fit") << 0 << QStringList{"wrx1", "prx1", "mrx1", ""}
        << "stx1" << 1 << false << "Device ('stx1') can't make video wall with 'prx1'." << noRow;
    // Row 1 is passed and its RX fits, but mrx1 in row 2 still blocks the change, since a
    // single-host region feeds that row as well.
    QTest::newRow("single host: RX of a lower row") << 0 << QStringList{"wrx1", "", "mrx1", ""} << "stx1" << 1
        << false << "Device ('stx1') can't make video wall with 'mrx1'." << noRow;
    QTest::newRow("multi host: TX without multi host") << 1 << wallRx << "stx1" << 1 << false
        << "Device ('stx1') does not support video wall with multi host mode." << noRow;
    QTest::newRow("multi host: RX of the row does not fit") << 1 << QStringList{"mrx1", "", "mrx2", "prx1"}
        << "wtx1" << 2 << false << "Device ('wtx1') can't make video wall with 'prx1'." << noRow;
    // prx1 is no wall partner for wtx1, but it sits in row 1. With multi host each row has its own
    // source, so only the RX of row 2 are checked and only row 2 is fed.
    QTest::newRow("multi host: only the row's RX count") << 1 << QStringList{"prx1", "", "mrx1", "mrx2"} << "wtx1"
        << 2 << true << kUntouched << QList<int>{2};
}

void TestScenePlace::setVWRegionTx()
{
    QFETCH(int, mode);
    QFETCH(QStringList, rx);
    QFETCH(QString, tx);
    QFETCH(int, row);
    QFETCH(bool, ok);
    QFETCH(QString, err);
    QFETCH(QList<int>, rowsFed);

    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(3, 2);
    // wtx9 and wtx8 are in no data row, so a cell that was fed by mistake cannot look like an
    // unchanged one.
    s.GetCell(1, 0)->tx << m_fx->Unit("wtx9");
    if (mode == 1)
        s.GetCell(2, 0)->tx << m_fx->Unit("wtx8");
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(1, 0, 2, 2, mode)));
    for (int i = 0; i < 4; ++i)
        s.GetCell(1 + i / 2, i % 2)->rx = UnitOrNull(rx.at(i));
    // Taken after the region was created, so whatever creation did to the sources counts as the
    // starting state and only the effect of SetVWRegionTx() is measured.
    QVector<QList<CQXIDev*>> before;
    for (const T_Cell& cell : s.GetCellList())
        before << cell.tx;

    QString reason = kUntouched;
    QCOMPARE(s.SetVWRegionTx(s.GetVWRegionList().first(), row, m_fx->Unit(tx), reason), ok);
    QCOMPARE(reason, err);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            // GetCellList() is read as row by row with 2 columns, so cell (2,1) is entry 2 * 2 + 1
            // = 5. Rows that are not fed must equal the snapshot, which also covers every refused
            // call.
            const QList<CQXIDev*> want = rowsFed.contains(r) ? Units({tx}) : before.at(r * 2 + c);
            QCOMPARE(s.GetCell(r, c)->tx, want);
        }
    }
}

void TestScenePlace::swapCellRx_data()
{
    // A 2 x 3 grid whose cells (1,0) and (1,1) form a single-host region; the swap is between
    // cell 1 at (r1, c1) and cell 2 at (r2, c2).
    QTest::addColumn<int>("r1");
    QTest::addColumn<int>("c1");
    QTest::addColumn<QStringList>("tx1");
    QTest::addColumn<QString>("rx1");
    QTest::addColumn<int>("r2");
    QTest::addColumn<int>("c2");
    QTest::addColumn<QStringList>("tx2");
    QTest::addColumn<QString>("rx2");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("err");
    const QStringList none;

    QTest::newRow("plain cells without TX") << 0 << 0 << none << "wrx1" << 0 << 1 << none << "" << true
        << kUntouched;
    QTest::newRow("plain cells without TX or RX") << 0 << 0 << none << "" << 0 << 2 << none << "" << true
        << kUntouched;
    // The sources stay where they are, so the pairs to check are the new ones: ptx1 with wrx1 and
    // ptx2 with prx1.
    QTest::newRow("linked both ways") << 0 << 0 << QStringList{"ptx1"} << "prx1" << 0 << 1
        << QStringList{"ptx2"} << "wrx1" << true << kUntouched;
    QTest::newRow("several sources, one-source RX") << 0 << 0 << QStringList{"ptx1", "ptx2"} << "mrx1" << 0 << 1
        << none << "wrx1" << false << "Device('wrx1') does not support mulchannel video.";
    // The TX is named first here although the RX is the unit that moves. AddDevToCell() names the
    // RX first when it refuses an RX.
    QTest::newRow("into cell 1, not linked") << 0 << 0 << QStringList{"wtx1"} << "wrx1" << 0 << 1 << none
        << "prx1" << false << "Device ('wtx1') can't make link with 'prx1'.";
    QTest::newRow("into cell 2, not linked") << 0 << 0 << none << "prx1" << 0 << 1 << QStringList{"wtx1"}
        << "wrx1" << false << "Device ('wtx1') can't make link with 'prx1'.";
    // mrx1 would be fine in cell 1, which has no TX. The swap fails on the other side, as wrx2
    // would have to show two sources, so both cells must be checked before either is changed.
    QTest::newRow("into cell 2, several sources") << 0 << 0 << none << "wrx2" << 0 << 1
        << QStringList{"ptx1", "wtx1"} << "mrx1" << false << "Device('wrx2') does not support mulchannel video.";
    QTest::newRow("into a region, not wall partners") << 1 << 0 << QStringList{"stx1"} << "wrx1" << 0 << 0 << none
        << "mrx1" << false << "Device ('stx1') can't make video wall with 'mrx1'.";
    QTest::newRow("into a region without TX, no wall support") << 1 << 1 << none << "wrx1" << 0 << 0 << none
        << "prx1" << false << "Device('prx1') does not support video wall function.";
    // prx1 has no wall support, but with a TX in the region cell the pair text is expected. The
    // row above, without a TX, gets the wall support text. AddDevToCell() reports missing wall
    // support even when there is a TX.
    QTest::newRow("region checks the incoming RX") << 1 << 0 << QStringList{"stx1"} << "wrx1" << 0 << 0
        << QStringList{"ptx1"} << "prx1" << false << "Device ('stx1') can't make video wall with 'prx1'.";
    QTest::newRow("within the region") << 1 << 0 << QStringList{"stx1"} << "wrx1" << 1 << 1
        << QStringList{"stx1"} << "wrx2" << true << kUntouched;
    QTest::newRow("cell 1 outside") << 2 << 0 << none << "" << 0 << 0 << none << "wrx1" << false << kUntouched;
    QTest::newRow("cell 2 outside") << 0 << 0 << none << "wrx1" << 0 << 3 << none << "" << false << kUntouched;
}

void TestScenePlace::swapCellRx()
{
    QFETCH(int, r1);
    QFETCH(int, c1);
    QFETCH(QStringList, tx1);
    QFETCH(QString, rx1);
    QFETCH(int, r2);
    QFETCH(int, c2);
    QFETCH(QStringList, tx2);
    QFETCH(QString, rx2);
    QFETCH(bool, ok);
    QFETCH(QString, err);

    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 3);
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(1, 0, 1, 2, 0)));
    // Skips positions outside the 2 x 3 grid, which two rows use on purpose, so that only
    // SwapCellRx() gets to see them.
    auto fill = [&](int r, int c, const QStringList& tx, const QString& rx) {
        if (r < 2 && c < 3) {
            s.GetCell(r, c)->tx = Units(tx);
            s.GetCell(r, c)->rx = UnitOrNull(rx);
        }
    };
    fill(r1, c1, tx1, rx1);
    fill(r2, c2, tx2, rx2);
    // Read before the layout gets its group. A swap must not hand that group to the RX, unlike a
    // placement through AddDevToCell().
    const QString groupBefore = UnitOrNull(rx1) ? UnitOrNull(rx1)->GetGroup() : QString();
    s.SetGroup(QStringLiteral("Swapped"));

    QString reason = kUntouched;
    QCOMPARE(s.SwapCellRx(r1, c1, r2, c2, reason), ok);
    QCOMPARE(reason, err);
    if (r1 < 2 && c1 < 3 && r2 < 2 && c2 < 3) {
        QCOMPARE(s.GetCell(r1, c1)->rx, UnitOrNull(ok ? rx2 : rx1));
        QCOMPARE(s.GetCell(r2, c2)->rx, UnitOrNull(ok ? rx1 : rx2));
        // Only the RX change places; the sources of cell 1 stay, whether or not the swap is
        // accepted.
        QCOMPARE(s.GetCell(r1, c1)->tx, Units(tx1));
    }
    if (UnitOrNull(rx1))
        QCOMPARE(UnitOrNull(rx1)->GetGroup(), groupBefore);
}

void TestScenePlace::regionCapabilities_data()
{
    QTest::addColumn<bool>("multiHostProduct");   // whether the product table has multi-host support at all
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<bool>("multiTx");
    QTest::addColumn<bool>("advance");
    QTest::newRow("no units, multi host somewhere") << true << "" << "" << true << false;
    // With an empty region there is no unit to decide, so the answer depends on whether the
    // product table has multi-host support at all.
    QTest::newRow("no units, multi host nowhere") << false << "" << "" << false << false;
    QTest::newRow("all multi host, one advanced") << true << "wtx1" << "mrx1" << true << true;
    // One unit without multi host is enough to turn both answers off, although wtx1 supports it.
    QTest::newRow("RX without multi host") << true << "wtx1" << "wrx1" << false << false;
    QTest::newRow("TX without multi host") << true << "stx1" << "" << false << false;
    QTest::newRow("advanced RX alone") << true << "" << "mrx1" << true << true;
}

void TestScenePlace::regionCapabilities()
{
    QFETCH(bool, multiHostProduct);
    QFETCH(QString, tx);
    QFETCH(QString, rx);
    QFETCH(bool, multiTx);
    QFETCH(bool, advance);

    // A fixture of its own for each row, because the product table is chosen in its constructor.
    // The units here must come from fx and not from m_fx.
    SceneFixture fx(multiHostProduct);
    QVERIFY(fx.IsLoaded());
    CQXIScene s(&fx.Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 3);
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 2, 0)));
    if (!tx.isEmpty())
        s.GetCell(0, 0)->tx = {fx.Unit(tx)};
    if (!rx.isEmpty())
        s.GetCell(1, 1)->rx = fx.Unit(rx);
    s.GetCell(0, 2)->tx = {fx.Unit("stx9")};   // outside the region: never looked at
    s.GetCell(0, 2)->rx = fx.Unit("wrx9");
    const T_VWRegion* pRegion = s.GetVWRegionList().first();
    QCOMPARE(s.IsVWRegionMultiTxEnable(pRegion), multiTx);
    QCOMPARE(s.IsVWRegionAdvanceEnable(pRegion), advance);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc include below it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestScenePlace)
#include "tst_qxiscene_place.moc"
