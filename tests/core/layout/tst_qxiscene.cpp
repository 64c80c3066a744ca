// Layout model: naming, grid resizing, regions, adjustments, location and the wall operations of the manager.
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/scenefixture.h"

namespace {
// The regions in list order and, for every position, the index of the region its cell points at (-1 for none),
// with the cell's units: what a layout holds, without its addresses.
QStringList RegionPicture(CQXIScene& s)
{
    // A reference to the layout's own list, so the order seen here is the order in which the
    // layout keeps its regions.
    const QList<T_VWRegion*>& regions = s.GetVWRegionList();
    QStringList out;
    for (const T_VWRegion* p : regions) {
        out << QStringLiteral("%1 at %2,%3 size %4x%5 mode %6").arg(p->name).arg(p->row).arg(p->col).arg(p->rowCount)
                   .arg(p->colCount).arg(p->mode);
    }
    for (int r = 0; r < s.GetRowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < s.GetColCount(); ++c) {
            // CellAt reads a position without making a cell, so taking the picture leaves the
            // layout as it was.
            const T_Cell& cell = s.CellAt(r, c);
            // A cell in region 0 with an RX and one TX reads "0r1"; a free cell without units
            // reads "-10", which is index -1 followed by a count of 0. indexOf yields -1 for a
            // null pointer, and also for a region that is not in the list.
            row << QStringLiteral("%1%2%3").arg(regions.indexOf(cell.region)).arg(cell.rx ? "r" : "")
                       .arg(cell.tx.size());
        }
        out << row.join(QLatin1Char(' '));
    }
    return out;
}

// Checks the rules the model keeps: rows x columns cells; every cell of a region's rectangle points at
// it and no other cell does; regions lie inside the grid and are not 1 x 1.
QString ModelFault(CQXIScene& s)
{
    // Returns the first fault as text and an empty string for a sound layout. Callers compare with
    // QString(), so a failing test prints the fault. GetCell makes the cells it is asked for, so a
    // call here fills the whole grid; count made cells before calling it.
    const int rows = s.GetRowCount();
    const int cols = s.GetColCount();
    if (s.GetCellList().size() != rows * cols)
        return QStringLiteral("cell count %1 for %2 x %3").arg(s.GetCellList().size()).arg(rows).arg(cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            T_VWRegion* pRegion = s.GetCell(r, c)->region;
            // Looks the pointer up in the list before it is dereferenced, because a stale pointer
            // to a deleted region must be reported and not followed.
            if (pRegion && !s.GetVWRegionList().contains(pRegion))
                return QStringLiteral("cell (%1, %2) points at a region the layout does not hold").arg(r).arg(c);
            // The far edges are exclusive: a region at row 2 with 2 rows holds rows 2 and 3, and
            // row 4 is outside.
            if (pRegion && (r < pRegion->row || r >= pRegion->row + pRegion->rowCount || c < pRegion->col
                            || c >= pRegion->col + pRegion->colCount))
                return QStringLiteral("cell (%1, %2) lies outside its region").arg(r).arg(c);
        }
    }
    // The second pass goes from regions to cells. As a cell has a single region pointer, two
    // overlapping regions cannot both pass, so overlap needs no check of its own.
    for (T_VWRegion* pRegion : s.GetVWRegionList()) {
        // Has to come before the walk below: GetCell returns null outside the grid, and the walk
        // dereferences its result.
        if (pRegion->rowCount * pRegion->colCount < 2 || pRegion->row < 0 || pRegion->col < 0
            || pRegion->row + pRegion->rowCount > rows || pRegion->col + pRegion->colCount > cols)
            return QStringLiteral("region %1 has a bad rectangle").arg(pRegion->name);
        for (int r = pRegion->row; r < pRegion->row + pRegion->rowCount; ++r)
            for (int c = pRegion->col; c < pRegion->col + pRegion->colCount; ++c)
                if (s.GetCell(r, c)->region != pRegion)
                    return QStringLiteral("cell (%1, %2) of region %3 does not point at it").arg(r).arg(c).arg(pRegion->name);
    }
    return QString();
}
}

// Most tests build layouts on the stack around units and a manager from one shared fixture. Tests
// that add layouts to a manager make a fixture of their own, so the shared one gathers none. Unit
// names carry the kind: wtx and wrx can take part in a wall, ptx and prx cannot. A layout is named
// owner, dash, layout, so "W-L" belongs to the wall "W".
class TestQxiScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void naming_data();
    void naming();
    void newLayoutIsEmpty();

    void setRowColSize_data();
    void setRowColSize();
    void setRowColKeepsSurvivingCells();
    void setRowColClipsRegions_data();
    void setRowColClipsRegions();
    void cellsAreMadeOnDemand();

    void findDevCell_data();
    void findDevCell();
    void containsAndRegionOfDev();

    void removeDevCountsAndDropsState();
    void removeDevFromCellKeepsStateWhileInAnotherCell();
    void removedPendingUnitEndsTheApply();
    void clearOperations();
    void copyRxFrom();
    void copyRxFromGridsOfOtherSizes();
    void cellOperationsOutsideTheGrid();

    void vwRectValid_data();
    void vwRectValid();
    void createSingleHostTakesFirstRowSource();
    void createMultiHostGivesEachRowItsSource();
    void createRefusesATxThatAlreadyDrivesARegion();
    void addVWRegionDeletesOverlappedRegionsWhole();
    void addVWRegionsEndsAsOneByOne_data();
    void addVWRegionsEndsAsOneByOne();
    void addVWRegionsKeepsWhatNoLaterRegionMeets_data();
    void addVWRegionsKeepsWhatNoLaterRegionMeets();
    void deleteRegionsInRect();
    void setRegionMode();
    void findRegionByName();
    void findRegionBySerial();

    void devSetup();
    void locationGoesToRxAndSiblings();
    void wallOperationsReachWallAndLayouts();
    void getOrCreateVideoWall();

private:
    // Borrowed from a static object in initTestCase and never deleted here. Changes made to its
    // units last into later tests, so a test that links a unit to something local must undo that.
    SceneFixture* m_fx = nullptr;
};

// The two enum types are registered because QSignalSpy stores signal arguments as QVariant. The
// fixture is static within the function, so it is built after the application object and outlives
// the single test slots.
void TestQxiScene::initTestCase()
{
    qRegisterMetaType<E_SceneStatus>();
    qRegisterMetaType<E_ProgressNotify>();
    static SceneFixture fx;
    QVERIFY(fx.IsLoaded());
    m_fx = &fx;
}

// The name is split at its first dash: "Hall-Day-Late" gives the owner "Hall" and the layout
// "Day-Late". Without a dash the whole name serves as both, and a dash at either end leaves that
// part empty.
void TestQxiScene::naming_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("owner");
    QTest::newRow("wall and layout") << "Lobby-Evening" << "Evening" << "Lobby";
    QTest::newRow("no dash") << "Lobby" << "Lobby" << "Lobby";
    QTest::newRow("two dashes") << "Hall-Day-Late" << "Day-Late" << "Hall";
    QTest::newRow("leading dash") << "-Late" << "Late" << "";
    QTest::newRow("trailing dash") << "Hall-" << "" << "Hall";
}

void TestQxiScene::naming()
{
    QFETCH(QString, name);
    QFETCH(QString, layout);
    QFETCH(QString, owner);
    // Naming works from the text alone, so no manager is given.
    CQXIScene s(nullptr, name);
    QCOMPARE(s.GetName(), name);
    QCOMPARE(s.GetLayoutName(), layout);
    QCOMPARE(s.GetOwnerName(), owner);
}

void TestQxiScene::newLayoutIsEmpty()
{
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    QCOMPARE(s.GetStatus(), E_SS_EDIT);
    QCOMPARE(s.GetRowCount(), 0);
    QCOMPARE(s.GetColCount(), 0);
    QVERIFY(s.GetCellList().isEmpty());
    QVERIFY(s.GetVWRegionList().isEmpty());
    QVERIFY(!s.IsAutoApply());
    QCOMPARE(s.GetSequence(), 0);
    QVERIFY(!s.IsDefault());
    QVERIFY(s.GetLocation().isEmpty());
    QVERIFY(s.GetGroup().isEmpty());
    QCOMPARE(s.GetApplyOrigin(), 0);
    QVERIFY(s.GetPendingSet().isEmpty());
    // The manager passed in does not become the QObject parent, so a layout on the stack is not
    // deleted a second time.
    QVERIFY(s.parent() == nullptr);
}

// The layout starts at 3 x 4. A size above 255 or below 0 in one direction refuses the whole call,
// so the other direction does not change either. Zero in one direction empties both: 5 x 0 becomes
// 0 x 0.
void TestQxiScene::setRowColSize_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("wantRows");
    QTest::addColumn<int>("wantCols");
    QTest::newRow("same size") << 3 << 4 << 3 << 4;
    QTest::newRow("256 rows") << 256 << 2 << 3 << 4;
    QTest::newRow("256 columns") << 2 << 256 << 3 << 4;
    QTest::newRow("negative rows") << -1 << 2 << 3 << 4;
    QTest::newRow("negative columns") << 2 << -5 << 3 << 4;
    QTest::newRow("255 x 255") << 255 << 255 << 255 << 255;
    QTest::newRow("0 rows") << 0 << 5 << 0 << 0;
    QTest::newRow("0 columns") << 5 << 0 << 0 << 0;
}

void TestQxiScene::setRowColSize()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, wantRows);
    QFETCH(int, wantCols);
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(3, 4);
    // The source goes in before the region is made, because creating a region spreads the sources
    // found in its cells at that moment.
    s.GetCell(0, 0)->tx << m_fx->Unit("wtx1");
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 2)));
    s.GetCell(2, 3)->rx = m_fx->Unit("wrx1");

    s.SetRowCol(rows, cols);
    QCOMPARE(s.GetRowCount(), wantRows);
    QCOMPARE(s.GetColCount(), wantCols);
    QCOMPARE(s.GetCellList().size(), wantRows * wantCols);
    QCOMPARE(ModelFault(s), QString());
    if (wantRows == 0) {
        QVERIFY(s.GetVWRegionList().isEmpty());
    } else {
        QCOMPARE(s.GetVWRegionList().size(), 1);
        // Cell (1, 1) was never given a unit directly; its TX came from (0, 0) through the region
        // and has to survive the resize.
        QCOMPARE(s.GetCell(1, 1)->tx, QList<CQXIDev*>{m_fx->Unit("wtx1")});
        QCOMPARE(s.GetCell(2, 3)->rx, m_fx->Unit("wrx1"));
    }
}

// Cells must be kept by row and column, not by their place in a flat list. In two columns (1, 1)
// has index 1 * 2 + 1 = 3, which in three columns would be (1, 0).
void TestQxiScene::setRowColKeepsSurvivingCells()
{
    CQXIDev* tx = m_fx->Unit("ptx1");
    CQXIDev* rx = m_fx->Unit("prx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 2);
    s.GetCell(0, 1)->tx << tx;
    s.GetCell(1, 1)->rx = rx;

    s.SetRowCol(3, 3);
    QCOMPARE(s.GetCell(0, 1)->tx, QList<CQXIDev*>{tx});
    QCOMPARE(s.GetCell(1, 1)->rx, rx);
    // Row 2 and column 2 are new after growing from 2 x 2 and have to start empty.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(s.GetCell(2, i)->tx.isEmpty() && !s.GetCell(2, i)->rx);
        QVERIFY(s.GetCell(i, 2)->tx.isEmpty() && !s.GetCell(i, 2)->rx);
    }

    s.SetRowCol(1, 2);
    QCOMPARE(s.GetCell(0, 1)->tx, QList<CQXIDev*>{tx});
    // The RX stood in row 1, which is cut off, so the layout no longer contains it at all.
    QVERIFY(!s.ContainsDev(rx));
    QCOMPARE(ModelFault(s), QString());
}

// A full-size layout costs nothing until cells are placed or asked for; reading, searching, copying and
// removing make none; the list view still shows every position, and a made cell keeps its address.
void TestQxiScene::cellsAreMadeOnDemand()
{
    CQXIDev* tx = m_fx->Unit("wtx1");
    CQXIDev* rx = m_fx->Unit("wrx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(255, 255);
    // The list reports 65025 positions while holding no cell: size() counts positions, MadeCount()
    // counts cells that exist.
    QCOMPARE(s.GetCellList().size(), 255 * 255);
    QCOMPARE(s.GetCellList().MadeCount(), 0);

    int row = 0;
    int col = 0;
    QVERIFY(!s.FindDevCell(rx, row, col));
    QVERIFY(!s.ContainsDev(tx));
    QVERIFY(!s.GetVWRegionOfDev(rx));
    // Outside the grid CellAt answers with an empty cell, unlike GetCell, which returns null
    // there.
    QVERIFY(!s.CellAt(254, 254).rx && s.CellAt(300, 0).tx.isEmpty());
    QCOMPARE(s.RemoveDev(rx), 0);
    // True although the unit is not in that cell; false is kept for positions outside the grid.
    QVERIFY(s.RemoveDevFromCell(10, 10, rx));
    QVERIFY(!s.IsVWRectValid(0, 0, 1, 1));
    s.ClearAllTx();
    s.ClearAllRx();
    CQXIScene wall(&m_fx->Mgr(), QStringLiteral("W"));
    wall.SetRowCol(255, 255);
    // The source holds no RX, so there is nothing to copy and neither layout gains a cell.
    s.CopyRxFrom(&wall, 255, 255);
    QCOMPARE(s.GetCellList().MadeCount(), 0);

    // Asking for a cell to write to is what makes it, even if nothing is put in.
    T_Cell* pCell = s.GetCell(3, 7);
    QVERIFY(pCell);
    QCOMPARE(s.GetCellList().MadeCount(), 1);
    QString err;
    QVERIFY(s.AddDevToCell(3, 7, rx, err));
    QCOMPARE(pCell->rx, rx);
    // Many later placements do not move the cell.
    for (int r = 0; r < 255; ++r)
        QVERIFY(s.AddDevToCell(r, 200, tx, err));
    // Callers may hold on to a cell pointer while further cells are made. A container that moves
    // its elements when it grows would break this.
    QCOMPARE(s.GetCell(3, 7), pCell);
    // 255 cells in column 200 and the one at (3, 7).
    QCOMPARE(s.GetCellList().MadeCount(), 256);

    // The list view: every position in row-major order, unmade ones empty.
    int seen = 0;
    int index = 0;
    for (const T_Cell& cell : s.GetCellList()) {
        if (cell.rx) {
            // Row-major position of (3, 7) in 255 columns, which is 772.
            QCOMPARE(index, 3 * 255 + 7);
            ++seen;
        }
        ++index;
    }
    QCOMPARE(seen, 1);
    QCOMPARE(index, 255 * 255);
    QCOMPARE(s.GetCellList().at(3 * 255 + 7).rx, rx);
    QCOMPARE(s.GetCellList().at(4 * 255 + 200).tx, QList<CQXIDev*>{tx});
    // Copies through the iterators, so the view has to work as an ordinary range as well as in a
    // range-based loop.
    const QList<T_Cell> copy(s.GetCellList().begin(), s.GetCellList().end());
    QCOMPARE(copy.size(), 255 * 255);

    // A region makes its own cells only; a copy makes only the cells that get an RX.
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(100, 100, 2, 3)));
    // Rows 100 and 101 times columns 100 to 102 are six cells, none of them made before, since the
    // placements used column 200.
    QCOMPARE(s.GetCellList().MadeCount(), 256 + 6);
    CQXIScene other(&m_fx->Mgr(), QStringLiteral("W-M"));
    other.SetRowCol(255, 255);
    other.CopyRxFrom(&s, 255, 255);
    // The source has 262 made cells but an RX in just one of them, so the copy makes one.
    QCOMPARE(other.GetCellList().MadeCount(), 1);
    QCOMPARE(other.CellAt(3, 7).rx, rx);

    // Resizing keeps what is held and lets go of cells left empty.
    QVERIFY(s.RemoveDev(tx) > 0);
    // Column 200 stays inside the new width of 201. Its 255 cells go because RemoveDev left them
    // empty, not because they were cut off.
    s.SetRowCol(255, 201);
    // What remains is the cell with the RX and the six cells that point at the region.
    QCOMPARE(s.GetCellList().MadeCount(), 1 + 6);
    QCOMPARE(s.CellAt(3, 7).rx, rx);
    // Comes last because ModelFault makes the cells it visits and would spoil the counts above.
    QCOMPARE(ModelFault(s), QString());
}

void TestQxiScene::setRowColClipsRegions_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("regions");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("colCount");
    // A 4 x 4 layout with a 2 x 2 region at (2, 2).
    QTest::newRow("1 x 1 remainder is deleted") << 3 << 3 << 0 << 0 << 0;
    // Rows 2 and 3 are cut to row 2 while columns 2 and 3 both stay, which leaves two cells, the
    // smallest region allowed.
    QTest::newRow("clipped to 1 x 2") << 3 << 4 << 1 << 1 << 2;
    QTest::newRow("clipped to 2 x 1") << 4 << 3 << 1 << 2 << 1;
    QTest::newRow("top-left cell outside") << 2 << 2 << 0 << 0 << 0;
    QTest::newRow("growing keeps it") << 6 << 5 << 1 << 2 << 2;
}

void TestQxiScene::setRowColClipsRegions()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, regions);
    QFETCH(int, rowCount);
    QFETCH(int, colCount);
    CQXIDev* tx = m_fx->Unit("wtx1");
    CQXIDev* rx = m_fx->Unit("wrx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(4, 4);
    s.GetCell(2, 2)->tx << tx;
    s.GetCell(2, 2)->rx = rx;
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(2, 2, 2, 2)));

    s.SetRowCol(rows, cols);
    QCOMPARE(ModelFault(s), QString());
    QCOMPARE(s.GetVWRegionList().size(), regions);
    // Cell (2, 2) is in the grid only if both sizes exceed 2; otherwise GetCell would return null
    // here.
    if (rows > 2 && cols > 2) {
        // The top-left cell survives with its sources and RX, in or out of the region.
        QCOMPARE(s.GetCell(2, 2)->tx, QList<CQXIDev*>{tx});
        QCOMPARE(s.GetCell(2, 2)->rx, rx);
        // At 3 x 3 the region is deleted but its cell lives on, so the cell's pointer must have
        // been cleared.
        QCOMPARE(s.GetCell(2, 2)->region != nullptr, regions == 1);
    }
    if (regions == 1) {
        const T_VWRegion* pRegion = s.GetVWRegionList().first();
        QCOMPARE(pRegion->rowCount, rowCount);
        QCOMPARE(pRegion->colCount, colCount);
    }
}

// The search runs row by row from the start position. The start column applies to the start row
// alone, so from (1, 3) the cell (2, 0) is still ahead while (1, 2) is already behind. A start
// outside the 3 x 4 grid finds nothing.
void TestQxiScene::findDevCell_data()
{
    QTest::addColumn<bool>("asTx");
    QTest::addColumn<int>("atRow");
    QTest::addColumn<int>("atCol");
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("fromCol");
    QTest::addColumn<bool>("found");
    // A 3 x 4 grid with the unit in one cell.
    for (bool asTx : {true, false}) {
        const char* kind = asTx ? "tx" : "rx";
        QTest::addRow("%s before the start", kind) << asTx << 0 << 0 << 1 << 3 << false;
        QTest::addRow("%s at the start", kind) << asTx << 1 << 3 << 1 << 3 << true;
        QTest::addRow("%s next row from column 0", kind) << asTx << 2 << 0 << 1 << 3 << true;
        QTest::addRow("%s start column holds for the start row only", kind) << asTx << 1 << 2 << 1 << 3 << false;
        QTest::addRow("%s from the origin", kind) << asTx << 2 << 2 << 0 << 0 << true;
        QTest::addRow("%s start below the grid", kind) << asTx << 0 << 0 << 3 << 0 << false;
        QTest::addRow("%s start right of the grid", kind) << asTx << 0 << 0 << 0 << 4 << false;
        QTest::addRow("%s negative start", kind) << asTx << 0 << 0 << -1 << 0 << false;
    }
}

void TestQxiScene::findDevCell()
{
    QFETCH(bool, asTx);
    QFETCH(int, atRow);
    QFETCH(int, atCol);
    QFETCH(int, fromRow);
    QFETCH(int, fromCol);
    QFETCH(bool, found);
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(3, 4);
    CQXIDev* pDev = m_fx->Unit(asTx ? "ptx1" : "prx1");
    // The TX is put second in its cell, so the search has to look past the first source.
    if (asTx)
        s.GetCell(atRow, atCol)->tx << m_fx->Unit("ptx2") << pDev;
    else
        s.GetCell(atRow, atCol)->rx = pDev;

    int row = fromRow;
    int col = fromCol;
    // Row and column are both input and output: they carry the start in and the position found
    // out, and a miss leaves them alone.
    QCOMPARE(s.FindDevCell(pDev, row, col), found);
    if (found) {
        QCOMPARE(row, atRow);
        QCOMPARE(col, atCol);
    } else {
        QCOMPARE(row, fromRow);
        QCOMPARE(col, fromCol);
    }
}

void TestQxiScene::containsAndRegionOfDev()
{
    CQXIDev* wtx1 = m_fx->Unit("wtx1");
    CQXIDev* wtx2 = m_fx->Unit("wtx2");
    CQXIDev* wrx1 = m_fx->Unit("wrx1");
    CQXIDev* odd = m_fx->Unit("xyz1");   // no product: neither TX nor RX
    QCOMPARE(odd->GetDevType(), CQXIDev::E_DT_UNKNOWN);
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(3, 3);
    s.GetCell(0, 0)->tx << wtx1;
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 2)));
    s.GetCell(1, 1)->rx = wrx1;
    // Set after the region was created, since creating it would have replaced this cell's sources
    // with the wall's own.
    s.GetCell(1, 0)->tx = {wtx2};       // not a source of a single-host wall
    s.GetCell(2, 2)->tx << odd;
    s.GetCell(2, 1)->rx = wtx2;         // a TX in an RX slot does not count as contained

    QVERIFY(s.ContainsDev(wtx1));
    QVERIFY(s.ContainsDev(wrx1));
    QVERIFY(!s.ContainsDev(odd));
    QVERIFY(!s.ContainsDev(nullptr));
    int row = 0;
    int col = 0;
    // The unit does sit in the TX list of (2, 2), but a unit of unknown type is not searched for
    // in either slot.
    QVERIFY(!s.FindDevCell(odd, row, col));

    T_VWRegion* pRegion = s.GetCell(0, 0)->region;
    QCOMPARE(s.GetVWRegionOfDev(wtx1), pRegion);
    QCOMPARE(s.GetVWRegionOfDev(wrx1), pRegion);
    QCOMPARE(s.GetVWRegionOfDev(wtx2), static_cast<T_VWRegion*>(nullptr));
    QVERIFY(s.SetVWRegionMode(pRegion, 1));
    // Assigned again because the switch to mode 1 empties the sources of the lower rows, as
    // setRegionMode shows.
    s.GetCell(1, 0)->tx = {wtx2};
    QCOMPARE(s.GetVWRegionOfDev(wtx2), pRegion);   // multi host: the first cell of any row
    QCOMPARE(s.GetVWRegionOfDev(nullptr), static_cast<T_VWRegion*>(nullptr));
}

void TestQxiScene::removeDevCountsAndDropsState()
{
    CQXIDev* tx = m_fx->Unit("ptx1");
    CQXIDev* rx = m_fx->Unit("prx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 3);
    s.GetCell(0, 0)->tx << tx;
    s.GetCell(0, 1)->tx << m_fx->Unit("ptx2") << tx;
    s.GetCell(1, 2)->tx << tx;
    s.GetCell(0, 0)->rx = rx;
    s.GetCell(1, 1)->rx = rx;
    s.SetDevSetup(tx, T_DevSetup{1, 2, 3, 4, 5});
    s.SetDevSetup(rx, T_DevSetup{1, 2, 3, 4, 5});
    s.AddPending(rx);

    // The result counts the cells that held the unit: (0, 0), (0, 1) and (1, 2). In (0, 1) the
    // other source must stay.
    QCOMPARE(s.RemoveDev(tx), 3);
    QCOMPARE(s.GetCell(0, 1)->tx, QList<CQXIDev*>{m_fx->Unit("ptx2")});
    QVERIFY(!s.GetDevSetupMap().contains(tx));
    QCOMPARE(s.RemoveDev(rx), 2);
    QVERIFY(!s.ContainsDev(rx));
    QVERIFY(!s.GetDevSetupMap().contains(rx));
    // A removed unit must also leave the pending set, or a running apply would wait for a unit
    // that the layout no longer has.
    QVERIFY(!s.IsPending(rx));
    // A unit that is already gone, like a null pointer, gives 0 and changes nothing.
    QCOMPARE(s.RemoveDev(rx), 0);
    QCOMPARE(s.RemoveDev(nullptr), 0);
}

void TestQxiScene::removeDevFromCellKeepsStateWhileInAnotherCell()
{
    // The single-host wall's TX sits in every cell of its region; taking it out of one cell must not
    // lose its adjustment or its place in a running apply.
    CQXIDev* tx = m_fx->Unit("wtx1");
    CQXIDev* rx = m_fx->Unit("wrx1");
    const T_DevSetup setup{-3, 8, 1, 2, 40};
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(1, 3);
    s.GetCell(0, 0)->tx << tx;
    // Spreads the TX over the three cells, while the RX is placed by hand in the first and the
    // last.
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 1, 3)));
    s.GetCell(0, 0)->rx = rx;
    s.GetCell(0, 2)->rx = rx;
    s.SetDevSetup(tx, setup);
    s.SetDevSetup(rx, setup);
    s.AddPending(tx);
    s.AddPending(rx);

    QVERIFY(s.RemoveDevFromCell(0, 0, tx));
    QVERIFY(s.RemoveDevFromCell(0, 0, rx));
    QVERIFY(s.GetCell(0, 0)->tx.isEmpty());
    QVERIFY(!s.GetCell(0, 0)->rx);
    // The TX remains in two cells and the RX in one, so adjustment and pending mark have to stay.
    QCOMPARE(s.GetDevSetup(tx), setup);
    QCOMPARE(s.GetDevSetup(rx), setup);
    QVERIFY(s.IsPending(tx));
    QVERIFY(s.IsPending(rx));

    // These calls take the units out of their last cells, and with the last cell the kept state
    // goes too.
    QVERIFY(s.RemoveDevFromCell(0, 1, tx));
    QVERIFY(s.RemoveDevFromCell(0, 2, tx));
    QVERIFY(s.RemoveDevFromCell(0, 2, rx));
    QVERIFY(!s.GetDevSetupMap().contains(tx));
    QVERIFY(!s.GetDevSetupMap().contains(rx));
    QVERIFY(!s.IsPending(tx));
    QVERIFY(!s.IsPending(rx));
}

void TestQxiScene::removedPendingUnitEndsTheApply()
{
    CQXIDev* tx = m_fx->Unit("ptx1");
    CQXIDev* rx = m_fx->Unit("prx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(1, 1);
    s.GetCell(0, 0)->tx << tx;
    s.GetCell(0, 0)->rx = rx;
    s.AddPending(tx);
    s.AddPending(rx);
    QSignalSpy status(&s, &CQXIScene::OnStatusChange);
    QSignalSpy progress(&s, &CQXIScene::OnProgressNotify);

    // One of two pending units goes; the RX is still awaited, so the status does not change yet.
    QCOMPARE(s.RemoveDev(tx), 1);
    QCOMPARE(status.count(), 0);
    // Removing the last pending unit ends the apply: the set is empty, progress is reported as
    // finished at 100 and the status changes once.
    s.OnDevRemoved(rx);   // the manager's hook, before the layouts drop the unit
    QVERIFY(s.GetPendingSet().isEmpty());
    QCOMPARE(status.count(), 1);
    QCOMPARE(progress.last().at(0).value<E_ProgressNotify>(), E_PN_FINISHED);
    QCOMPARE(progress.last().at(1).toInt(), 100);
    // Still counted in its cell, but no longer pending, so the end of the apply is not announced a
    // second time.
    QCOMPARE(s.RemoveDev(rx), 1);
    QCOMPARE(status.count(), 1);

    // A completion that arrives after the removal is not counted again.
    emit rx->OnCmdCompleted(rx, E_CTRL_DEV, E_CR_FAILED);
    QCOMPARE(status.count(), 1);
}

void TestQxiScene::clearOperations()
{
    CQXIDev* tx = m_fx->Unit("wtx1");
    CQXIDev* rx1 = m_fx->Unit("wrx1");
    CQXIDev* rx2 = m_fx->Unit("wrx2");
    CQXIScene wall(&m_fx->Mgr(), QStringLiteral("W"));
    // Gives the layouts the same content: TX in (0, 0) and, through the region, in (0, 1), and one
    // RX in each row. A QVERIFY that fails in here returns from the lambda only; the test itself
    // goes on.
    auto build = [&](CQXIScene& s) {
        s.SetRowCol(2, 2);
        s.GetCell(0, 0)->tx << tx;
        s.GetCell(0, 0)->rx = rx1;
        s.GetCell(1, 1)->rx = rx2;
        QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 1, 2)));
    };

    CQXIScene a(&m_fx->Mgr(), QStringLiteral("W-A"));
    build(a);
    a.ClearCells();
    // Clearing the cells keeps the size of the grid but removes the regions.
    QCOMPARE(a.GetRowCount(), 2);
    QVERIFY(a.GetVWRegionList().isEmpty());
    for (const T_Cell& cell : a.GetCellList())
        QVERIFY(cell.tx.isEmpty() && !cell.rx && !cell.region);

    CQXIScene b(&m_fx->Mgr(), QStringLiteral("W-B"));
    build(b);
    b.ClearAllTx();
    for (const T_Cell& cell : b.GetCellList())
        QVERIFY(cell.tx.isEmpty());
    // Taking the sources away does not dissolve the region, nor does it touch the RX units.
    QCOMPARE(b.GetVWRegionList().size(), 1);
    QCOMPARE(b.GetCell(0, 0)->rx, rx1);

    rx1->SetVideoWall(&wall);
    rx2->SetVideoWall(&wall);
    // Created after the walls are set, so the count covers just what ClearAllRx causes.
    QSignalSpy changed(&m_fx->Mgr(), &CQXIDevMgr::signalDevChangeForList);
    b.ClearAllRx();
    // One notice for each RX, in row-major order: (0, 0) before (1, 1).
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).value<CQXIDev*>(), rx1);
    QCOMPARE(changed.at(1).at(0).value<CQXIDev*>(), rx2);
    // The units belong to the shared fixture while the wall is a local object. The link has to be
    // gone before the test returns, or later tests would hold a dangling pointer.
    QVERIFY(!rx1->GetVideoWall());
    QVERIFY(!rx2->GetVideoWall());
    QVERIFY(!b.ContainsDev(rx1) && !b.ContainsDev(rx2));
    QCOMPARE(b.GetVWRegionList().size(), 1);
}

void TestQxiScene::copyRxFrom()
{
    CQXIScene src(&m_fx->Mgr(), QStringLiteral("W"));
    src.SetRowCol(2, 2);
    src.GetCell(0, 1)->rx = m_fx->Unit("wrx1");
    src.GetCell(1, 0)->rx = m_fx->Unit("wrx2");
    CQXIScene dst(&m_fx->Mgr(), QStringLiteral("W-L"));
    dst.SetRowCol(2, 2);
    dst.GetCell(0, 1)->tx << m_fx->Unit("wtx1");
    dst.GetCell(0, 0)->rx = m_fx->Unit("prx1");

    dst.CopyRxFrom(&src, 2, 2);
    // The source has no RX at this position, so the copy clears the one that was here; empty cells
    // are copied too.
    QVERIFY(!dst.GetCell(0, 0)->rx);
    QCOMPARE(dst.GetCell(0, 1)->rx, m_fx->Unit("wrx1"));
    QCOMPARE(dst.GetCell(1, 0)->rx, m_fx->Unit("wrx2"));
    // The copy concerns the RX slot alone, so sources in the target stay.
    QCOMPARE(dst.GetCell(0, 1)->tx, QList<CQXIDev*>{m_fx->Unit("wtx1")});
}

// Layouts of one wall read from a file may differ in size: only the rows and columns both have are copied, at
// the same row and column, whatever sizes the caller passes.
void TestQxiScene::copyRxFromGridsOfOtherSizes()
{
    // Source 2 x 3 and target 3 x 2 have a 2 x 2 area in common, and the 3 x 3 passed by the
    // caller exceeds both.
    CQXIScene src(&m_fx->Mgr(), QStringLiteral("W"));
    src.SetRowCol(2, 3);
    src.GetCell(0, 2)->rx = m_fx->Unit("wrx1");
    src.GetCell(1, 1)->rx = m_fx->Unit("wrx2");
    CQXIScene dst(&m_fx->Mgr(), QStringLiteral("W-L"));
    dst.SetRowCol(3, 2);
    dst.GetCell(2, 1)->rx = m_fx->Unit("prx1");

    dst.CopyRxFrom(&src, 3, 3);
    QCOMPARE(dst.GetCell(0, 0)->rx, nullptr);
    QCOMPARE(dst.GetCell(0, 1)->rx, nullptr);  // (0, 2) of the source has no place here
    QCOMPARE(dst.GetCell(1, 1)->rx, m_fx->Unit("wrx2"));
    QCOMPARE(dst.GetCell(2, 1)->rx, m_fx->Unit("prx1")); // beyond the source's rows: untouched
    // In the other direction the target's column 2 has no counterpart, so the RX at (0, 2) must
    // stay and not be cleared.
    src.CopyRxFrom(&dst, 9, 9);
    QCOMPARE(src.GetCell(0, 2)->rx, m_fx->Unit("wrx1"));
}

void TestQxiScene::cellOperationsOutsideTheGrid()
{
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 2);
    CQXIDev* pRx = m_fx->Unit("wrx1");
    s.GetCell(1, 1)->rx = pRx;
    // The points carry the row in x and the column in y. They lie one step beyond each of the four
    // edges, plus one far away.
    for (const QPoint& p : {QPoint(-1, 0), QPoint(0, -1), QPoint(2, 0), QPoint(0, 2), QPoint(1000, 1000)}) {
        QCOMPARE(s.GetCell(p.x(), p.y()), nullptr);
        QVERIFY(!s.RemoveDevFromCell(p.x(), p.y(), pRx));
    }
    QCOMPARE(s.GetCell(1, 1)->rx, pRx);
    QVERIFY(s.RemoveDevFromCell(1, 1, pRx));
    QCOMPARE(s.GetCell(1, 1)->rx, nullptr);
}

// A valid rectangle lies fully inside the grid, holds at least two cells, meets no region, has at
// most one TX in a cell and contains only units that support walls. The invalid rows mostly break
// one of these rules at a time.
void TestQxiScene::vwRectValid_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("colCount");
    QTest::addColumn<bool>("valid");
    // 4 x 4: (0,0) wall TX, (0,1) wall RX, (1,0) two TX, (2,0) plain TX, (3,0) plain RX,
    // a region over (0,2)-(1,3).
    QTest::newRow("wall units") << 0 << 0 << 1 << 2 << true;
    QTest::newRow("empty cells") << 2 << 1 << 2 << 2 << true;
    QTest::newRow("column of two") << 2 << 1 << 2 << 1 << true;
    QTest::newRow("1 x 1") << 0 << 0 << 1 << 1 << false;
    QTest::newRow("cell with two TX") << 1 << 0 << 1 << 2 << false;
    QTest::newRow("TX without wall support") << 2 << 0 << 1 << 2 << false;
    QTest::newRow("RX without wall support") << 3 << 0 << 1 << 2 << false;
    QTest::newRow("inside a region") << 0 << 2 << 1 << 2 << false;
    QTest::newRow("overlaps a region") << 0 << 1 << 1 << 2 << false;
    QTest::newRow("past the right edge") << 3 << 3 << 1 << 2 << false;
    QTest::newRow("past the bottom edge") << 3 << 2 << 2 << 1 << false;
    QTest::newRow("more rows than the grid") << 0 << 1 << 5 << 1 << false;
    QTest::newRow("negative row") << -1 << 1 << 2 << 2 << false;
    QTest::newRow("column outside") << 0 << 4 << 2 << 1 << false;
    QTest::newRow("zero rows") << 2 << 1 << 0 << 2 << false;
}

void TestQxiScene::vwRectValid()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, rowCount);
    QFETCH(int, colCount);
    QFETCH(bool, valid);
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(4, 4);
    // Made first, while the grid is empty, so the units placed below have no influence on it.
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 2, 2, 2)));
    s.GetCell(0, 0)->tx << m_fx->Unit("wtx1");
    s.GetCell(0, 1)->rx = m_fx->Unit("wrx1");
    s.GetCell(1, 0)->tx << m_fx->Unit("wtx2") << m_fx->Unit("wtx3");
    s.GetCell(2, 0)->tx << m_fx->Unit("ptx1");
    s.GetCell(3, 0)->rx = m_fx->Unit("prx1");

    QCOMPARE(s.IsVWRectValid(row, col, rowCount, colCount), valid);
    // The check and the creation must agree: what IsVWRectValid refuses, CreateVWRegion refuses as
    // well, leaving the region from the setup as the only one.
    QCOMPARE(s.CreateVWRegion(SceneFixture::Region(row, col, rowCount, colCount)), valid);
    QCOMPARE(s.GetVWRegionList().size(), valid ? 2 : 1);
    QCOMPARE(ModelFault(s), QString());
}

void TestQxiScene::createSingleHostTakesFirstRowSource()
{
    CQXIDev* tx = m_fx->Unit("wtx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 2);
    // A single-host region looks for its source in its first row only. There is none, so the
    // region's cells are emptied and this TX leaves the layout altogether.
    s.GetCell(1, 1)->tx << tx;   // only the second row has a TX
    T_VWRegion r = SceneFixture::Region(0, 0, 2, 2, 0, QStringLiteral("lobby"));
    r.ow = 10;
    r.vh = 1080;
    r.showOsd = true;
    QVERIFY(s.CreateVWRegion(r));
    for (const T_Cell& cell : s.GetCellList())
        QVERIFY(cell.tx.isEmpty());
    QVERIFY(!s.ContainsDev(tx));
    const T_VWRegion* pRegion = s.GetVWRegionList().first();
    // The layout stores a copy. The caller's region is on the stack and may go, and the remaining
    // fields, such as ow, vh and showOsd, have to come along.
    QVERIFY(pRegion != &r);
    QCOMPARE(pRegion->name, QStringLiteral("lobby"));
    QCOMPARE(pRegion->ow, 10);
    QCOMPARE(pRegion->vh, 1080);
    QVERIFY(pRegion->showOsd);

    CQXIScene t(&m_fx->Mgr(), QStringLiteral("W-M"));
    t.SetRowCol(2, 3);
    t.GetCell(0, 2)->tx << tx;   // the first TX from the left in the first row feeds the wall
    QVERIFY(t.CreateVWRegion(SceneFixture::Region(0, 0, 2, 3)));
    for (const T_Cell& cell : t.GetCellList())
        QCOMPARE(cell.tx, QList<CQXIDev*>{tx});
    QCOMPARE(ModelFault(t), QString());
}

void TestQxiScene::createMultiHostGivesEachRowItsSource()
{
    CQXIDev* tx1 = m_fx->Unit("wtx1");
    CQXIDev* tx2 = m_fx->Unit("wtx2");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(3, 2);
    // In mode 1 each row takes its own first TX, wherever in the row it stands: column 1 in row 0,
    // column 0 in row 1. Row 2 has none and stays without a source.
    s.GetCell(0, 1)->tx << tx1;
    s.GetCell(1, 0)->tx << tx2;
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 3, 2, 1)));
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(s.GetCell(0, c)->tx, QList<CQXIDev*>{tx1});
        QCOMPARE(s.GetCell(1, c)->tx, QList<CQXIDev*>{tx2});
        QVERIFY(s.GetCell(2, c)->tx.isEmpty());
    }
    QCOMPARE(ModelFault(s), QString());
}

void TestQxiScene::createRefusesATxThatAlreadyDrivesARegion()
{
    CQXIDev* tx = m_fx->Unit("wtx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(3, 2);
    s.GetCell(0, 0)->tx << tx;
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 1, 2)));
    s.GetCell(2, 1)->tx << tx;
    // A source can feed one region at a time, and this TX already feeds row 0. The refusal must
    // come before a cell is altered: (2, 0) stays empty and (2, 1) keeps its TX.
    QVERIFY(!s.CreateVWRegion(SceneFixture::Region(2, 0, 1, 2)));
    QCOMPARE(s.GetVWRegionList().size(), 1);
    QVERIFY(s.GetCell(2, 0)->tx.isEmpty());
    QCOMPARE(s.GetCell(2, 1)->tx, QList<CQXIDev*>{tx});
    QVERIFY(!s.GetCell(2, 0)->region);
}

void TestQxiScene::addVWRegionDeletesOverlappedRegionsWhole()
{
    CQXIDev* tx = m_fx->Unit("wtx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(3, 3);
    s.GetCell(0, 0)->tx << tx;
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 3, 0, QStringLiteral("wide"))));
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(2, 0, 1, 2, 0, QStringLiteral("apart"))));
    // Remembered to show that a region the new one does not meet stays the same object.
    T_VWRegion* pApart = s.GetCell(2, 0)->region;

    // As a project file may hold it: a region over part of another one.
    auto* pNew = SceneFixture::NewRegion(0, 0, 2, 2, 1, QStringLiteral("new"));
    // Takes the pointer itself into the list, unlike CreateVWRegion, which copies. The new region
    // meets "wide" in columns 0 and 1, so "wide" goes as a whole and column 2 is left without a
    // region.
    s.AddVWRegion(pNew);
    QCOMPARE(s.GetVWRegionList(), (QList<T_VWRegion*>{pApart, pNew}));
    QCOMPARE(ModelFault(s), QString());
    QVERIFY(!s.GetCell(0, 2)->region);
    QVERIFY(!s.GetCell(1, 2)->region);
    QCOMPARE(s.GetCell(1, 1)->region, pNew);
    // Sources stay as they were.
    QCOMPARE(s.GetCell(1, 2)->tx, QList<CQXIDev*>{tx});
    // Although the new region has mode 1, row 1 keeps the TX it had: adding a region does not
    // redistribute sources, creating one does.
    QCOMPARE(s.GetCell(1, 0)->tx, QList<CQXIDev*>{tx});
}

// A list of regions added at once ends as the same regions added one after the other would: overlapped ones
// deleted whole, in the order the list gives, over regions the layout held before, a region listed twice in a
// row, and rectangles reaching past the grid.
void TestQxiScene::addVWRegionsEndsAsOneByOne_data()
{
    // The seed fixes the whole case, so a failing row can be repeated by its name.
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 100; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestQxiScene::addVWRegionsEndsAsOneByOne()
{
    QFETCH(quint32, seed);
    // The draws below depend on their order. Adding, removing or moving one changes the case that
    // a given seed stands for.
    QRandomGenerator rng(seed);
    const int rows = 1 + rng.bounded(7);
    // Half the cases have 1 to 8 columns, the others 60 to 70. Up to 64 columns fit one word; from
    // 65 on a second one is needed.
    const int cols = rng.bounded(2) ? 1 + rng.bounded(8) : 60 + rng.bounded(11); // rows of one or two 64-bit words
    CQXIScene together(&m_fx->Mgr(), QStringLiteral("W-A"));
    CQXIScene oneByOne(&m_fx->Mgr(), QStringLiteral("W-B"));
    for (CQXIScene* pScene : {&together, &oneByOne}) {
        pScene->SetRowCol(rows, cols);
        pScene->GetCell(0, 0)->tx << m_fx->Unit("wtx1");
        pScene->GetCell(rows - 1, cols - 1)->rx = m_fx->Unit("wrx1");
    }
    const auto randomRegion = [&](int i, bool bPastGrid) {
        const int row = rng.bounded(rows);
        // Narrow regions at the seam between the words of a wide row meet only there.
        const bool bSeam = cols > 64 && rng.bounded(2) == 0;
        // Starts at column 62, 63 or 64 with a width of 1 or 2; a region at 63 with width 2 takes
        // the last bit of one word and the first of the next.
        const int col = bSeam ? 62 + rng.bounded(3) : rng.bounded(cols);
        // One time in four the height is drawn from the full row count regardless of the start
        // row, so it may reach past the bottom. Columns work the same way away from the seam.
        const int rowCount = 1 + rng.bounded(rng.bounded(4) == 0 ? rows : rows - row);
        const int colCount = bSeam ? 1 + rng.bounded(2) : 1 + rng.bounded(rng.bounded(4) == 0 ? cols : cols - col);
        // About one region in twelve covers the whole grid and so removes whatever was added
        // before it.
        const bool bWhole = rng.bounded(12) == 0;
        T_VWRegion r = SceneFixture::Region(bWhole ? 0 : row, bWhole ? 0 : col, bWhole ? rows : rowCount,
                                            bWhole ? cols : colCount, rng.bounded(2), QStringLiteral("R%1").arg(i));
        // Clips to the grid in the cases that are meant to stay inside it.
        if (!bPastGrid) {
            r.rowCount = std::min(r.rowCount, rows - r.row);
            r.colCount = std::min(r.colCount, cols - r.col);
        }
        return r;
    };
    const bool bPastGrid = rng.bounded(6) == 0;
    // In a quarter of the cases one to three regions are in both layouts before the list is added.
    const int before = rng.bounded(4) == 0 ? 1 + rng.bounded(3) : 0;
    const int count = 1 + rng.bounded(40);
    QList<T_VWRegion*> listA;
    QList<T_VWRegion*> listB;
    for (int i = 0; i < before + count; ++i) {
        const T_VWRegion r = randomRegion(i, bPastGrid);
        // Two objects with equal content, because each layout takes the pointers it is given into
        // its own list.
        auto* pA = new T_VWRegion(r);
        auto* pB = new T_VWRegion(r);
        if (i < before) {
            together.AddVWRegion(pA);
            oneByOne.AddVWRegion(pB);
            continue;
        }
        listA << pA;
        listB << pB;
        // Puts the same pointer in twice in a row. The second time the region meets itself and
        // must not be deleted by that.
        if (rng.bounded(10) == 0) {
            listA << pA;
            listB << pB;
        }
    }
    if (rng.bounded(10) == 0) {
        // The null entry goes to a random place in one list and to the end of the other: it has to
        // be skipped, so its place must not matter.
        listA.insert(rng.bounded(listA.size() + 1), nullptr);
        listB << nullptr;
    }
    together.AddVWRegions(listA);
    for (T_VWRegion* pRegion : qAsConst(listB))
        oneByOne.AddVWRegion(pRegion);

    // Compares names, rectangles, modes and cell contents, not addresses, which necessarily differ
    // between the two layouts.
    QCOMPARE(RegionPicture(together), RegionPicture(oneByOne));
    // A file may hold a 1 x 1 region (only the editor refuses one); the other rules hold.
    const QList<T_VWRegion*>& kept = together.GetVWRegionList();
    const bool bAny1x1 =
        std::any_of(kept.begin(), kept.end(), [](T_VWRegion* p) { return p->rowCount * p->colCount == 1; });
    // ModelFault demands regions of two cells or more inside the grid, so it can judge only the
    // cases that keep to both.
    if (!bPastGrid && !bAny1x1)
        QCOMPARE(ModelFault(together), QString());
}

// Regions given as "name row col rowCount colCount", in list order; the names kept, in the layout's order.
void TestQxiScene::addVWRegionsKeepsWhatNoLaterRegionMeets_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QStringList>("regions");
    QTest::addColumn<QStringList>("kept");
    // C removes B and D removes C, so A and D are left. B is met by a later region that itself
    // does not survive, and it still has to go.
    QTest::newRow("later regions that meet only one another")
        << 2 << 4 << QStringList{"A 0 0 1 1", "B 1 0 1 4", "C 1 0 1 4", "D 1 1 1 3"} << QStringList{"A", "D"};
    QTest::newRow("the last region covers the grid")
        << 3 << 3 << QStringList{"A 0 0 1 2", "B 2 2 1 1", "C 0 0 3 3"} << QStringList{"C"};
    // X covers columns 63 and 64 and removes Y at 64. Z at 62 and W over columns 0 to 61 touch
    // nothing else and stay.
    QTest::newRow("rows of two words, met at the seam")
        << 1 << 70 << QStringList{"Z 0 62 1 1", "Y 0 64 1 1", "X 0 63 1 2", "W 0 0 1 62"} << QStringList{"Z", "X", "W"};
    // P loses a single cell to Q but is deleted whole, so its three other cells end up without a
    // region.
    QTest::newRow("a 1 x 1 region takes a cell of a larger one")
        << 2 << 2 << QStringList{"P 0 0 2 2", "Q 1 1 1 1"} << QStringList{"Q"};
}

void TestQxiScene::addVWRegionsKeepsWhatNoLaterRegionMeets()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QStringList, regions);
    QFETCH(QStringList, kept);
    CQXIScene together(&m_fx->Mgr(), QStringLiteral("W-A"));
    CQXIScene oneByOne(&m_fx->Mgr(), QStringLiteral("W-B"));
    together.SetRowCol(rows, cols);
    oneByOne.SetRowCol(rows, cols);
    QList<T_VWRegion*> list;
    for (const QString& text : regions) {
        const QStringList f = text.split(QLatin1Char(' '));
        const T_VWRegion r =
            SceneFixture::Region(f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt(), f.at(4).toInt(), 0, f.at(0));
        // Two separate objects again, one for each layout.
        list << new T_VWRegion(r);
        oneByOne.AddVWRegion(new T_VWRegion(r));
    }
    together.AddVWRegions(list);
    QStringList names;
    for (const T_VWRegion* p : together.GetVWRegionList())
        names << p->name;
    QCOMPARE(names, kept);
    QCOMPARE(RegionPicture(together), RegionPicture(oneByOne));
}

void TestQxiScene::deleteRegionsInRect()
{
    CQXIDev* rx = m_fx->Unit("wrx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(3, 4);
    s.GetCell(0, 0)->tx << m_fx->Unit("wtx1");
    s.GetCell(0, 1)->rx = rx;
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 2, 0, QStringLiteral("a"))));
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 2, 2, 2, 0, QStringLiteral("b"))));
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(2, 0, 1, 4, 0, QStringLiteral("c"))));

    // Columns 3 and 4 reach past the 4 columns of the grid, so the call is refused although the
    // rectangle touches "c". Zero rows and a negative start are refused too.
    QVERIFY(!s.DeleteVWRegionsInRect(2, 3, 1, 2));
    QVERIFY(!s.DeleteVWRegionsInRect(0, 0, 0, 1));
    QVERIFY(!s.DeleteVWRegionsInRect(-1, 0, 1, 1));
    QCOMPARE(s.GetVWRegionList().size(), 3);

    // Cells (1, 1) and (1, 2) belong to "a" and "b", so touching one cell of each is enough to
    // delete both.
    QVERIFY(s.DeleteVWRegionsInRect(1, 1, 1, 2));
    QCOMPARE(s.GetVWRegionList().size(), 1);
    QCOMPARE(s.GetVWRegionList().first()->name, QStringLiteral("c"));
    // This cell got its TX through the deleted region and keeps it; deleting a region leaves the
    // units in place.
    QCOMPARE(s.GetCell(1, 1)->tx, QList<CQXIDev*>{m_fx->Unit("wtx1")});
    QCOMPARE(s.GetCell(0, 1)->rx, rx);
    QCOMPARE(ModelFault(s), QString());

    s.DeleteVWRegion(s.GetVWRegionList().first());
    QVERIFY(s.GetVWRegionList().isEmpty());
    QCOMPARE(ModelFault(s), QString());

    // Deleting every region leaves no cell pointing at one, so a later resize keeps a sound grid.
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 2, 0, QStringLiteral("a"))));
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 2, 3, 2, 0, QStringLiteral("b"))));
    s.DeleteAllVWRegions();
    QVERIFY(s.GetVWRegionList().isEmpty());
    QCOMPARE(ModelFault(s), QString());
    s.SetRowCol(4, 5);
    QCOMPARE(ModelFault(s), QString());
    QCOMPARE(s.GetCell(0, 1)->rx, rx);
}

void TestQxiScene::setRegionMode()
{
    CQXIDev* tx = m_fx->Unit("wtx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 2);
    s.GetCell(0, 0)->tx << tx;
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 2)));
    T_VWRegion* pRegion = s.GetVWRegionList().first();
    // Has the same rectangle as the listed region but is not in the list, so the layout must tell
    // them apart by address.
    T_VWRegion stranger = SceneFixture::Region(0, 0, 2, 2);

    QVERIFY(!s.SetVWRegionMode(&stranger, 1));
    // The region already has mode 0, and setting the same mode again reports false.
    QVERIFY(!s.SetVWRegionMode(pRegion, 0));
    QCOMPARE(s.GetCell(1, 1)->tx, QList<CQXIDev*>{tx});

    QVERIFY(s.SetVWRegionMode(pRegion, 1));
    QCOMPARE(pRegion->mode, 1);
    // On the way to multi host the first row keeps the common source, while the rows below are
    // emptied and wait for sources of their own.
    QCOMPARE(s.GetCell(0, 1)->tx, QList<CQXIDev*>{tx});
    QVERIFY(s.GetCell(1, 0)->tx.isEmpty());
    QVERIFY(s.GetCell(1, 1)->tx.isEmpty());

    s.GetCell(1, 0)->tx = {m_fx->Unit("wtx2")};
    // Back in single host, the first row's TX is spread again and replaces the second one that was
    // put into row 1.
    QVERIFY(s.SetVWRegionMode(pRegion, 0));
    for (const T_Cell& cell : s.GetCellList())
        QCOMPARE(cell.tx, QList<CQXIDev*>{tx});
    QCOMPARE(ModelFault(s), QString());
}

void TestQxiScene::findRegionByName()
{
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    s.SetRowCol(2, 4);
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 2, 0, QStringLiteral("left"))));
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 2, 2, 2, 0, QStringLiteral("right"))));
    T_VWRegion* pLeft = s.GetVWRegionList().at(0);
    QCOMPARE(s.FindVWRegionByName(QStringLiteral("left"), nullptr), pLeft);
    // The second argument is a region to leave out of the search, so a region's own name does not
    // count as taken by itself.
    QCOMPARE(s.FindVWRegionByName(QStringLiteral("left"), pLeft), static_cast<T_VWRegion*>(nullptr));
    QCOMPARE(s.FindVWRegionByName(QStringLiteral("Left"), nullptr), static_cast<T_VWRegion*>(nullptr));
    QVERIFY(s.ContainsVWRegion(pLeft));
    T_VWRegion other;
    QVERIFY(!s.ContainsVWRegion(&other));
}

// Each way into a layout's list gives a region a serial of its own (a copy of a listed region too, which
// carries the old one's); re-adding a listed region keeps it; a region deleted is found by its serial no more.
void TestQxiScene::findRegionBySerial()
{
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    CQXIScene t(&m_fx->Mgr(), QStringLiteral("W-M"));
    s.SetRowCol(2, 6);
    t.SetRowCol(2, 6);
    QVERIFY(s.CreateVWRegion(SceneFixture::Region(0, 0, 2, 2, 0, QStringLiteral("made"))));
    T_VWRegion* pMade = s.GetVWRegionList().last();
    // A plain copy takes the serial of the original along; adding it has to give a new one. It is
    // moved to column 2 so that it does not meet the original.
    auto* pAdded = new T_VWRegion(*pMade);
    pAdded->col = 2;
    s.AddVWRegion(pAdded);
    auto* pRead = new T_VWRegion(*pMade);
    t.AddVWRegions({pRead});   // as the project reader lists them
    T_VWRegion copy = *pMade;
    copy.col = 4;
    // The copy still carries the serial of a region in the other layout, so CreateVWRegion must
    // not take that field over.
    QVERIFY(t.CreateVWRegion(copy));
    T_VWRegion* pCopied = t.GetVWRegionList().last();

    const QList<QPair<CQXIScene*, T_VWRegion*>> listed{{&s, pMade}, {&s, pAdded}, {&t, pRead}, {&t, pCopied}};
    QSet<quint64> serials;
    for (const auto& entry : listed) {
        QVERIFY(entry.second->serial != 0);
        serials.insert(entry.second->serial);
        QCOMPARE(entry.first->FindVWRegionBySerial(entry.second->serial), entry.second);
        // A serial belongs to one layout; asking the other one for it finds nothing.
        CQXIScene* pOther = entry.first == &s ? &t : &s;
        QCOMPARE(pOther->FindVWRegionBySerial(entry.second->serial), static_cast<T_VWRegion*>(nullptr));
    }
    // Four regions, four different serials, so the numbers do not repeat across layouts.
    QCOMPARE(serials.size(), listed.size());
    QCOMPARE(s.FindVWRegionBySerial(0), static_cast<T_VWRegion*>(nullptr));

    // Read out now, because the pointer is no longer valid after the deletion below.
    const quint64 made = pMade->serial;
    s.AddVWRegion(pMade);
    QCOMPARE(pMade->serial, made);
    s.DeleteVWRegion(pMade);
    QCOMPARE(s.FindVWRegionBySerial(made), static_cast<T_VWRegion*>(nullptr));
    const quint64 read = pRead->serial;
    // The region read at (0, 0) would be cut to a single cell, which is too small to keep.
    t.SetRowCol(1, 1);   // drops the regions that no longer hold two cells
    QCOMPARE(t.FindVWRegionBySerial(read), static_cast<T_VWRegion*>(nullptr));
}

void TestQxiScene::devSetup()
{
    CQXIDev* rx = m_fx->Unit("wrx1");
    CQXIScene s(&m_fx->Mgr(), QStringLiteral("W-L"));
    // Without an entry the adjustment reads as zeros.
    QCOMPARE(s.GetDevSetup(rx), (T_DevSetup{0, 0, 0, 0, 0}));
    s.SetDevSetup(rx, T_DevSetup{-3, -8, 2, 3, 100});
    s.SetDevSetup(rx, T_DevSetup{4, -8, 2, 3, 100});
    QCOMPARE(s.GetDevSetup(rx), (T_DevSetup{4, -8, 2, 3, 100}));
    // The second call replaced the first entry for the same unit.
    QCOMPARE(s.GetDevSetupMap().size(), 1);
}

void TestQxiScene::locationGoesToRxAndSiblings()
{
    // A fixture of its own, since the layouts are added to its manager and the units' locations
    // change.
    SceneFixture fx;
    QVERIFY(fx.IsLoaded());
    CQXIScene* l1 = fx.Mgr().AddScene(QStringLiteral("W-L1"));
    CQXIScene* l2 = fx.Mgr().AddScene(QStringLiteral("W-L2"));
    CQXIScene* l3 = fx.Mgr().AddScene(QStringLiteral("W-L3"));
    CQXIScene* other = fx.Mgr().AddScene(QStringLiteral("V-L1"));
    QVERIFY(l1 && l2 && l3 && other);
    CQXIScene* wall = fx.Mgr().GetOrCreateVideoWall(l1, 1);
    for (CQXIScene* s : {l1, l2, l3, other})
        s->SetRowCol(1, 2);
    l1->GetCell(0, 1)->rx = fx.Unit("wrx1");
    l2->GetCell(0, 0)->rx = fx.Unit("wrx2");

    // The list leaves out the layout asked, the wall "W" itself and layouts of other owners, here
    // "V-L1".
    QCOMPARE(l1->GetSiblingLayouts(QStringLiteral("W")), (QList<CQXIScene*>{l2, l3}));

    l1->SetLocation(QStringLiteral("Hall"));
    QCOMPARE(l1->GetLocation(), QStringLiteral("Hall"));
    // The layout hands its location to the RX units in its own cells and, separately, to its
    // sibling layouts.
    QCOMPARE(fx.Unit("wrx1")->GetLocation(), QStringLiteral("Hall"));
    QCOMPARE(l2->GetLocation(), QStringLiteral("Hall"));
    QCOMPARE(l3->GetLocation(), QStringLiteral("Hall"));
    QVERIFY(fx.Unit("wrx2")->GetLocation().isEmpty());   // a sibling's RX units are not touched
    QVERIFY(wall->GetLocation().isEmpty());
    QVERIFY(other->GetLocation().isEmpty());

    l1->SetLocation(QString());
    QCOMPARE(l1->GetLocation(), QStringLiteral("Hall"));   // taken back from W-L2

    // Without a sibling, or without an owner part, the empty location stays.
    other->SetLocation(QStringLiteral("Roof"));
    other->SetLocation(QString());
    // "V-L1" has no other layout under the same owner, so there is nowhere to take a location
    // from.
    QVERIFY(other->GetLocation().isEmpty());
    CQXIScene* solo = fx.Mgr().AddScene(QStringLiteral("Solo"));
    solo->SetLocation(QStringLiteral("Roof"));
    QCOMPARE(l1->GetLocation(), QStringLiteral("Hall"));
    solo->SetLocation(QString());
    QVERIFY(solo->GetLocation().isEmpty());
}

void TestQxiScene::wallOperationsReachWallAndLayouts()
{
    SceneFixture fx;
    QVERIFY(fx.IsLoaded());
    CQXIScene* a = fx.Mgr().AddScene(QStringLiteral("W-A"));
    CQXIScene* b = fx.Mgr().AddScene(QStringLiteral("W-B"));
    CQXIScene* x = fx.Mgr().AddScene(QStringLiteral("X-A"));
    CQXIScene* small = fx.Mgr().AddScene(QStringLiteral("W-Small"));
    for (CQXIScene* s : {a, b, x})
        s->SetRowCol(2, 2);
    // Has rows 0 and 1 but only column 0, so a cell in column 1 of the wall does not exist here.
    small->SetRowCol(2, 1);   // a layout of the wall read from a file need not match the wall's size
    CQXIScene* w = fx.Mgr().GetOrCreateVideoWall(a, 1);
    CQXIScene* wx = fx.Mgr().GetOrCreateVideoWall(x, 2);
    CQXIDev* rx = fx.Unit("wrx1");

    // The last argument names the wall. The unit goes to the wall and to its layouts that have
    // this cell; the smaller layout is passed over, and wall "X" is not concerned.
    fx.Mgr().AddDevToVideoWallCell(1, 1, rx, QStringLiteral("W"));
    for (CQXIScene* s : {w, a, b})
        QCOMPARE(s->GetCell(1, 1)->rx, rx);
    QVERIFY(!x->ContainsDev(rx));
    QVERIFY(!wx->ContainsDev(rx));
    QVERIFY(!small->ContainsDev(rx));
    fx.Mgr().AddDevToVideoWallCell(0, 0, nullptr, QStringLiteral("W"));

    fx.Mgr().RemoveDevFromVideoWallCell(1, 1, rx, QStringLiteral("W"));
    for (CQXIScene* s : {w, a, b})
        QVERIFY(!s->ContainsDev(rx));

    // (0, 1) lies outside the 2 x 1 layout: that layout keeps its cells, (1, 0) included.
    fx.Mgr().AddDevToVideoWallCell(0, 1, rx, QStringLiteral("W"));
    // With a flat index, (0, 1) would be 0 * 1 + 1 = 1 in a one-column grid, which is this very
    // cell. The RX put here shows that the removal goes by row and column.
    small->GetCell(1, 0)->rx = rx;
    fx.Mgr().RemoveDevFromVideoWallCell(0, 1, rx, QStringLiteral("W"));
    QCOMPARE(small->GetCell(1, 0)->rx, rx);
    for (CQXIScene* s : {w, a, b})
        QVERIFY(!s->ContainsDev(rx));
    small->GetCell(1, 0)->rx = nullptr;

    fx.Mgr().AddDevToVideoWallCell(0, 1, rx, QStringLiteral("W"));
    fx.Mgr().AddDevToVideoWallCell(0, 0, fx.Unit("wrx2"), QStringLiteral("X"));
    // Set by hand so that the clearing below has a link to undo.
    rx->SetVideoWall(w);
    fx.Mgr().ClearVideoWallRx(QStringLiteral("W"));
    for (CQXIScene* s : {w, a, b})
        QVERIFY(!s->ContainsDev(rx));
    QVERIFY(!rx->GetVideoWall());
    // Clearing wall "W" must leave the units of wall "X" alone.
    QCOMPARE(x->GetCell(0, 0)->rx, fx.Unit("wrx2"));
}

void TestQxiScene::getOrCreateVideoWall()
{
    SceneFixture fx;
    QVERIFY(fx.IsLoaded());
    // Without a layout there is no name to derive a wall from, so the result is null.
    QVERIFY(!fx.Mgr().GetOrCreateVideoWall(nullptr, 1));
    CQXIScene* l1 = fx.Mgr().AddScene(QStringLiteral("W-L1"));
    l1->SetRowCol(2, 3);
    l1->SetGroup(QStringLiteral("Lab"));
    // The wall is named after the owner part, "W", and takes size and group from the layout; the
    // sequence comes from the second argument.
    CQXIScene* w = fx.Mgr().GetOrCreateVideoWall(l1, 5);
    QVERIFY(w && w != l1);
    QCOMPARE(w->GetName(), QStringLiteral("W"));
    QCOMPARE(w->GetRowCount(), 2);
    QCOMPARE(w->GetColCount(), 3);
    QCOMPARE(w->GetGroup(), QStringLiteral("Lab"));
    QCOMPARE(w->GetSequence(), 5);
    QCOMPARE(fx.Mgr().GetVideoWall(QStringLiteral("W")), w);

    CQXIScene* l2 = fx.Mgr().AddScene(QStringLiteral("W-L2"));
    l2->SetRowCol(4, 4);
    // The wall exists already, so it is returned as it is: neither the 4 x 4 size of this layout
    // nor the sequence 9 is taken over.
    QCOMPARE(fx.Mgr().GetOrCreateVideoWall(l2, 9), w);
    QCOMPARE(w->GetRowCount(), 2);
    QCOMPARE(w->GetSequence(), 5);

    // The wall's signals come out of the manager.
    QSignalSpy status(&fx.Mgr(), &CQXIDevMgr::OnSceneStatusChange);
    QSignalSpy progress(&fx.Mgr(), &CQXIDevMgr::OnProgressNotify);
    QSignalSpy log(&fx.Mgr(), &CQXIDevMgr::OnProgressLog);
    // Emitted by hand on the wall; the manager has to pass them on once, so a wall connected twice
    // would show up as a count of 2.
    emit w->OnStatusChange(w, E_SS_APPLY_OK);
    emit w->OnProgressNotify(E_PN_APPLY, 50);
    emit w->OnProgressLog(QStringLiteral("line"));
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).value<CQXIScene*>(), w);
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(1).toInt(), 50);
    QCOMPARE(log.count(), 1);
    // The manager puts text of its own before the line, so only the ending is compared.
    QVERIFY(log.at(0).at(0).toString().endsWith(QStringLiteral(" - line")));
}

QTEST_GUILESS_MAIN(TestQxiScene)
#include "tst_qxiscene.moc"
