// Drops on the grid's cells over fixture layouts: RX and TX placement with the wall shared by its layouts,
// every refusal text, video walls of both host modes, the RX-only page, cell swaps, payloads that name
// nothing of this grid, and the lines auto-apply layouts send to fake units.
#include <QSignalSpy>
#include <QPointer>
#include <QtTest>

#include "console/editing/gpcellitem.h"
#include "console/editing/tablegraphicsview.h"
#include "console/widgets/devicecard.h"
#include "console/widgets/dragformats.h"
#include "core/layout/qxiscene.h"
#include "support/applyrig.h"
#include "support/scenefixture.h"
#include "support/nothingfollows.h"
#include "uisupport/gridfixture.h"

namespace {
using Lines = QList<QByteArray>;
}

// Every test starts from a new manager, new layouts and an empty m_signals, because init and
// cleanup run around each one. Drag events go straight to one cell's item, except in
// marksFollowADragAcrossCells, which sends them to the view's viewport. The tests that look at
// sent lines bring their own ApplyRig and point g_pDevMgr at its manager while they run.
class TestGpCellItem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rxDrops_data();
    void rxDrops();
    void refusals_data();
    void refusals();
    void txOnWalls_data();
    void txOnWalls();
    void txOnTheWallPage();
    void marksFollowADragAcrossCells_data();
    void marksFollowADragAcrossCells();
    void cellSwap();
    void foreignPayloadsAreIgnored_data();
    void foreignPayloadsAreIgnored();
    void autoApplySendsTheCellsLines();
    void noLinesWithoutAutoApply();
    void removedUnitsDroppedBeforeTheirDeletion();

private:
    // Picks the MIME format from the unit's own type, because a TX format that names an RX is
    // ignored. pDev must not be null, and the payload lives only until the drop returns.
    void Drop(int r, int c, CQXIDev* pDev)
    {
        auto data = Mime(pDev->GetDevType() == CQXIDev::E_DT_TX ? MIME_DEV_TX_ITEM : MIME_DEV_RX_ITEM,
                         UnitPayload(pDev));
        DropOn(m_grid->Item(r, c), data.get());
    }
    CQXIDev* U(const QString& alias) { return m_fix->Unit(alias); }

    // Declared before m_grid, so it is destroyed after it; the grid shows layouts that belong to
    // this fixture's manager.
    std::unique_ptr<SceneFixture> m_fix;
    std::unique_ptr<GridView> m_grid;
    CQXIScene* m_layout = nullptr;     // W1-L1, shown
    CQXIScene* m_sibling = nullptr;    // W1-L2
    CQXIScene* m_wall = nullptr;       // W1
    CQXIScene* m_foreign = nullptr;    // W2-L1
    // What the fixture's manager emitted, in order of emission, as "list:" or "current:" followed
    // by the unit's name. Signals from an ApplyRig's manager do not land here.
    QStringList m_signals;
};

// Sets up two layouts of wall W1 and one of W2, all with 2 rows and 3 columns. W2-L1 is the
// control: a drop on W1-L1 must leave it alone, and an RX placed in it counts as held by another
// wall.
void TestGpCellItem::init()
{
    m_fix.reset(new SceneFixture);
    QVERIFY(m_fix->IsLoaded());
    g_pDevMgr = &m_fix->Mgr();
    CQXIDevMgr& mgr = m_fix->Mgr();
    m_layout = mgr.AddScene("W1-L1");
    m_layout->SetRowCol(2, 3);
    m_layout->SetGroup("Hall");
    m_sibling = mgr.AddScene("W1-L2");
    m_sibling->SetRowCol(2, 3);
    // The wall is created from W1-L1 alone, but rxDrops relies on W1-L2 belonging to it too: a
    // drop on the first must show up in the second.
    m_wall = mgr.GetOrCreateVideoWall(m_layout, 1);
    m_foreign = mgr.AddScene("W2-L1");
    m_foreign->SetRowCol(2, 3);
    m_signals.clear();
    // The manager is both sender and context object, so both connections end with it and nothing
    // from one test records into the next.
    QObject::connect(&mgr, &CQXIDevMgr::signalDevChangeForList, &mgr,
                     [this](CQXIDev* p) { m_signals << "list:" + p->GetName(); });
    QObject::connect(&mgr, &CQXIDevMgr::SignalCurrentDev, &mgr,
                     [this](CQXIDev* p) { m_signals << "current:" + p->GetName(); });
    m_grid.reset(new GridView);
    m_grid->Show(m_layout);
}

// The grid goes first, while its layouts and the global manager pointer are still valid. The
// pointer is then cleared before the manager it names is destroyed.
void TestGpCellItem::cleanup()
{
    m_grid.reset();
    g_pDevMgr = nullptr;
    m_fix.reset();
}

void TestGpCellItem::rxDrops_data()
{
    QTest::addColumn<QString>("held");       // RX already in cell (1,2) of the wall and its layouts
    // Exact signal order: the displaced RX is announced before the new one, and only the new one
    // becomes current.
    QTest::addColumn<QStringList>("emitted");
    QTest::newRow("into an empty cell") << "" << QStringList{"list:wrx1", "current:wrx1"};
    QTest::newRow("into a held cell") << "wrx2" << QStringList{"list:wrx2", "list:wrx1", "current:wrx1"};
}

void TestGpCellItem::rxDrops()
{
    QFETCH(QString, held);
    QFETCH(QStringList, emitted);
    CQXIDev* rx = U("wrx1");
    // A group other than the layout's "Hall", so the check after the drop can tell that the drop
    // rewrote it.
    rx->SetGroup("Elsewhere");
    CQXIDev* pHeld = held.isEmpty() ? nullptr : U(held);
    if (pHeld) {
        // The old RX is put in all three places and tied to the wall by hand, which is the state
        // an earlier drop would have left. The drop must replace it everywhere and clear its wall.
        for (CQXIScene* s : {m_layout, m_sibling, m_wall})
            s->GetCell(1, 2)->rx = pHeld;
        pHeld->SetVideoWall(m_wall);
    }
    m_layout->GetCell(1, 2)->tx = {U("ptx1")};
    // The cells were changed behind the grid's back, so the layout is shown again before the drop.
    m_grid->Show(m_layout);
    BoxCatcher boxes;
    Drop(1, 2, rx);
    QVERIFY(boxes.texts.isEmpty());
    for (CQXIScene* s : {m_layout, m_sibling, m_wall})
        QCOMPARE(s->GetCell(1, 2)->rx, rx);
    // The same position in W2 stays empty, so the RX spreads by wall and not merely by row and
    // column.
    QCOMPARE(m_foreign->GetCell(1, 2)->rx, static_cast<CQXIDev*>(nullptr));
    QCOMPARE(rx->GetVideoWall(), m_wall);
    QCOMPARE(rx->GetGroup(), QString("Hall"));
    if (pHeld)
        QCOMPARE(pHeld->GetVideoWall(), static_cast<CQXIScene*>(nullptr));
    QCOMPARE(m_signals, emitted);
    QVERIFY(m_grid->Marked().isEmpty());
}

// Each row pairs a prepared state with one drop and the exact text of the single message box it
// must raise. The setup strings are keys that refusals() compares literally, so a misspelt one
// would prepare nothing.
void TestGpCellItem::refusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::newRow("RX in the layout shown") << "wrx1 at 0,0" << "wrx1" << 1 << 1
                                            << "RX device ('wrx1') exists in the current videw wall.";
    QTest::newRow("RX in another wall's layout") << "wrx1 in W2" << "wrx1" << 1 << 1
                                                 << "RX ('wrx1') exists in the Video Wall ('W2'),Please remove it first.";
    QTest::newRow("TX the RX cannot link") << "prx1 at 1,1" << "wtx1" << 1 << 1
                                           << "Device ('wtx1') can't make link with 'prx1'.";
    QTest::newRow("RX that cannot link the TX") << "wtx1 at 1,1" << "prx1" << 1 << 1
                                                << "Device ('prx1') can't make link with 'wtx1'.";
    QTest::newRow("TX already feeding a wall of the layout") << "wall fed by wtx1" << "wtx1" << 0 << 1
                                                             << "TX device ('wtx1') exists in the current video wall.";
    QTest::newRow("TX on a wall it cannot make") << "wall" << "ptx1" << 0 << 0
                                                 << "Device('ptx1') does not support video wall function.";
    QTest::newRow("a 17th TX") << "16 TX at 1,1" << "ptx9" << 1 << 1 << CGpCellItem::TooManyTxText();
}

// A refused drop must have no side effects: one message, no mark left, no signal, and each cell of
// the shown layout with the same RX and TX as before.
void TestGpCellItem::refusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, unit);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);
    if (setup == "wrx1 at 0,0")
        m_layout->GetCell(0, 0)->rx = U("wrx1");
    if (setup == "wrx1 in W2")
        m_foreign->GetCell(1, 0)->rx = U("wrx1");
    if (setup == "prx1 at 1,1")
        m_layout->GetCell(1, 1)->rx = U("prx1");
    if (setup == "wtx1 at 1,1")
        m_layout->GetCell(1, 1)->tx = {U("wtx1")};
    // The prefix covers both wall setups. Only the second also feeds the wall, through the region
    // of cell (0,0); its drop then goes to (0,1), so the refusal looks at the whole wall and not
    // just at the cell under the pointer.
    if (setup.startsWith("wall")) {
        QVERIFY(m_layout->CreateVWRegion(SceneFixture::Region(0, 0, 1, 2)));
        if (setup == "wall fed by wtx1") {
            QString err;
            QVERIFY(m_layout->SetVWRegionTx(m_layout->GetCell(0, 0)->region, 0, U("wtx1"), err));
        }
    }
    if (setup == "16 TX at 1,1") {
        m_layout->GetCell(1, 1)->rx = U("mrx1");
        // The names run from ptx11 to ptx26, so the dropped ptx9 is not among them and the refusal
        // is about the number of TX, not about a duplicate.
        for (int i = 1; i <= 16; ++i)
            m_layout->GetCell(1, 1)->tx << U(QString("ptx%1").arg(i + 10));
    }
    m_grid->Show(m_layout);
    // Copies the cells by value; a reference to the layout's list would change along with it and
    // the comparison below could never fail.
    QList<T_Cell> before(m_layout->GetCellList().begin(), m_layout->GetCellList().end());
    BoxCatcher boxes;
    Drop(row, col, U(unit));
    QCOMPARE(boxes.texts, QStringList{text});
    QVERIFY(m_grid->Marked().isEmpty());
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(m_layout->GetCellList().at(i).rx, before.at(i).rx);
        QCOMPARE(m_layout->GetCellList().at(i).tx, before.at(i).tx);
    }
    QVERIFY(m_signals.isEmpty());
}

// The wall covers columns 1 and 2 of both rows and the drop goes to (1,2). With mode 0 all four
// cells take the TX; with mode 1 only (1,1) and (1,2) do, the wall's cells in the row of the drop.
void TestGpCellItem::txOnWalls_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QStringList>("fed");   // cells whose TX list became the TX
    QTest::newRow("single host") << 0 << QStringList{"0,1", "0,2", "1,1", "1,2"}
                                 << QStringList{"0,1", "0,2", "1,1", "1,2"};
    QTest::newRow("multi host") << 1 << QStringList{"1,1", "1,2"} << QStringList{"1,1", "1,2"};
}

// Sends enter, move and drop one by one, so the marks can be read while the drag is still over the
// wall. The cells marked beforehand must be the same ones that take the TX.
void TestGpCellItem::txOnWalls()
{
    QFETCH(int, mode);
    QFETCH(QStringList, marked);
    QFETCH(QStringList, fed);
    QVERIFY(m_layout->CreateVWRegion(SceneFixture::Region(0, 1, 2, 2, mode)));
    m_grid->Show(m_layout);
    CQXIDev* tx = U("wtx1");
    auto data = Mime(MIME_DEV_TX_ITEM, UnitPayload(tx));
    QVERIFY(SendDrag(m_grid->Item(1, 2), QEvent::GraphicsSceneDragEnter, data.get()));
    // The lists are compared in order, row by row from the left, so the expected rows have to be
    // written that way too.
    QCOMPARE(m_grid->Marked(), marked);
    QVERIFY(SendDrag(m_grid->Item(1, 2), QEvent::GraphicsSceneDragMove, data.get()));
    BoxCatcher boxes;
    SendDrag(m_grid->Item(1, 2), QEvent::GraphicsSceneDrop, data.get());
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(m_grid->Marked().isEmpty());
    QStringList got;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            if (m_layout->GetCell(r, c)->tx == QList<CQXIDev*>{tx})
                got << QString("%1,%2").arg(r).arg(c);
    QCOMPARE(got, fed);
    // One pair of signals however many cells were fed. The outer parentheses keep the comma inside
    // the braces from splitting the macro's arguments.
    QCOMPARE(m_signals, (QStringList{"list:wtx1", "current:wtx1"}));

    // A drag that leaves the grid takes every mark with it.
    QVERIFY(SendDrag(m_grid->Item(0, 1), QEvent::GraphicsSceneDragEnter, data.get()));
    // The TX already feeds this wall by now, yet the enter still marks it: a refusal is raised at
    // the drop, not while hovering.
    QVERIFY(!m_grid->Marked().isEmpty());
    SendDrag(m_grid->Item(0, 1), QEvent::GraphicsSceneDragLeave, data.get());
    QVERIFY(m_grid->Marked().isEmpty());
}

void TestGpCellItem::marksFollowADragAcrossCells_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("RX") << "rx";
    QTest::newRow("cell") << "cell";
    QTest::newRow("TX") << "tx";
}

// Through the view, so the scene orders the items' enter and leave as the toolkit does: the next cell's enter
// comes before the last cell's leave, which clears every mark.
void TestGpCellItem::marksFollowADragAcrossCells()
{
    // Cell (0,0) holds an RX so that it can serve as the source of the cell drag. The path below
    // never enters it, so the source is never its own target.
    QFETCH(QString, kind);
    m_layout->GetCell(0, 0)->rx = U("wrx2");
    m_grid->Show(m_layout);
    std::unique_ptr<QMimeData> data;
    if (kind == "rx")
        data = Mime(MIME_DEV_RX_ITEM, UnitPayload(U("wrx1")));
    else if (kind == "tx")
        data = Mime(MIME_DEV_TX_ITEM, UnitPayload(U("wtx1")));
    else
        data.reset(m_grid->Item(0, 0)->CreateDragData());

    QWidget* viewport = m_grid->View().viewport();
    // Drag events sent to the viewport carry viewport positions, so the centre of the cell is
    // mapped from scene coordinates first.
    auto at = [&](int r, int c) {
        return m_grid->View().mapFromScene(m_grid->Item(r, c)->sceneBoundingRect().center());
    };
    QDragEnterEvent enter(at(0, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // The toolkit follows a widget's drag enter with a move at the same point; the scene's items see both there.
    for (const auto& rc : {qMakePair(0, 1), qMakePair(0, 2), qMakePair(1, 2), qMakePair(1, 1)}) {
        QDragMoveEvent move(at(rc.first, rc.second), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QVERIFY(move.isAccepted());
        // Exactly one mark, on the new cell. Since the old cell's late leave wipes the mark set by
        // the new cell's enter, this holds only if the move that follows sets it again.
        QCOMPARE(m_grid->Marked(), QStringList{QString("%1,%2").arg(rc.first).arg(rc.second)});
    }
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);
    QVERIFY(m_grid->Marked().isEmpty());
}

// On an RX-only page a TX drag is accepted but does nothing: no mark, no change, no message and no
// signal. It therefore differs from a refusal, which raises a box, and from a foreign payload,
// which is not accepted at all.
void TestGpCellItem::txOnTheWallPage()
{
    GridView page(true);
    m_wall->GetCell(0, 0)->rx = U("wrx1");
    page.Show(m_wall);
    auto tx = Mime(MIME_DEV_TX_ITEM, UnitPayload(U("ptx1")));
    QVERIFY(SendDrag(page.Item(0, 0), QEvent::GraphicsSceneDragEnter, tx.get()));
    QVERIFY(SendDrag(page.Item(0, 0), QEvent::GraphicsSceneDragMove, tx.get()));
    QVERIFY(page.Marked().isEmpty());
    BoxCatcher boxes;
    SendDrag(page.Item(0, 0), QEvent::GraphicsSceneDrop, tx.get());
    QVERIFY(m_wall->GetCell(0, 0)->tx.isEmpty());
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(m_signals.isEmpty());

    // An RX held by any layout is refused on the wall page too.
    m_foreign->GetCell(0, 0)->rx = U("wrx2");
    auto rx = Mime(MIME_DEV_RX_ITEM, UnitPayload(U("wrx2")));
    QVERIFY(SendDrag(page.Item(1, 1), QEvent::GraphicsSceneDragEnter, rx.get()));
    // The mark appears although the drop will be refused, because holding the RX elsewhere is
    // checked only when it is dropped.
    QCOMPARE(page.Marked(), QStringList{"1,1"});
    SendDrag(page.Item(1, 1), QEvent::GraphicsSceneDrop, rx.get());
    QCOMPARE(boxes.texts, QStringList{"RX ('wrx2') exists in the Video Wall ('W2'),Please remove it first."});
    QVERIFY(page.Marked().isEmpty());
}

// Goes through a drop on the source cell itself, a swap of two held cells, a move into an empty
// one and a refused swap. The steps build on each other: after the swap, unit a sits in (1,2), and
// the move starts from there.
void TestGpCellItem::cellSwap()
{
    CQXIDev* a = U("wrx1");
    CQXIDev* b = U("mrx1");
    m_layout->GetCell(0, 0)->rx = a;
    m_layout->GetCell(1, 2)->rx = b;
    m_grid->Show(m_layout);
    // The caller owns what CreateDragData returns; here it is deleted by hand, below by
    // unique_ptr.
    auto self = m_grid->Item(0, 0)->CreateDragData();
    DropOn(m_grid->Item(0, 0), self);
    QCOMPARE(m_layout->GetCell(0, 0)->rx, a);
    delete self;

    std::unique_ptr<QMimeData> drag(m_grid->Item(0, 0)->CreateDragData());
    QVERIFY(SendDrag(m_grid->Item(1, 2), QEvent::GraphicsSceneDragEnter, drag.get()));
    QCOMPARE(m_grid->Marked(), QStringList{"1,2"});
    SendDrag(m_grid->Item(1, 2), QEvent::GraphicsSceneDrop, drag.get());
    QCOMPARE(m_layout->GetCell(0, 0)->rx, b);
    QCOMPARE(m_layout->GetCell(1, 2)->rx, a);
    QVERIFY(m_grid->Marked().isEmpty());
    // Unlike a drop from the device list, a swap within the layout emits neither of the recorded
    // signals.
    QVERIFY(m_signals.isEmpty());

    // Into an empty cell the RX simply moves; a swap the core refuses leaves both cells.
    std::unique_ptr<QMimeData> move(m_grid->Item(1, 2)->CreateDragData());
    DropOn(m_grid->Item(1, 0), move.get());
    QCOMPARE(m_layout->GetCell(1, 0)->rx, a);
    QCOMPARE(m_layout->GetCell(1, 2)->rx, static_cast<CQXIDev*>(nullptr));
    // The target holds only a TX that prx1 cannot link, so moving the RX there is refused even
    // though no RX is in the way.
    m_layout->GetCell(0, 2)->tx = {U("wtx1")};
    m_layout->GetCell(0, 1)->rx = U("prx1");
    std::unique_ptr<QMimeData> refused(m_grid->Item(0, 1)->CreateDragData());
    BoxCatcher boxes;
    DropOn(m_grid->Item(0, 2), refused.get());
    QCOMPARE(boxes.texts, QStringList{"Device ('wtx1') can't make link with 'prx1'."});
    QCOMPARE(m_layout->GetCell(0, 1)->rx, U("prx1"));
    QVERIFY(m_grid->Marked().isEmpty());
}

// Each row breaks one property of a payload: the handle, the length, the kind of unit, the owning
// view, the position or the lifetime of what it names.
void TestGpCellItem::foreignPayloadsAreIgnored_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("unit handle never given") << "forged unit";
    QTest::newRow("unit payload of 11 bytes") << "short unit";
    QTest::newRow("TX format naming an RX") << "wrong kind";
    QTest::newRow("cell handle never given") << "forged cell";
    QTest::newRow("cell payload of 13 bytes") << "long cell";
    QTest::newRow("cell of another view") << "other view";
    QTest::newRow("cell of a deleted grid") << "stale cell";
    QTest::newRow("cell with another position") << "moved cell";
    QTest::newRow("unit deleted since") << "stale unit";
}

// A payload that does not resolve must be turned down silently at each stage, in contrast to
// refusals(), where a valid unit gets a message.
void TestGpCellItem::foreignPayloadsAreIgnored()
{
    QFETCH(QString, kind);
    m_layout->GetCell(0, 0)->rx = U("wrx1");
    m_grid->Show(m_layout);
    // Stays alive through the drop and shows the same layout, so in the "other view" case the cell
    // exists and matches in everything but its view.
    GridView other;
    other.Show(m_layout);
    std::unique_ptr<QMimeData> data;
    const qint32 unused = 0x7ffffff0;
    if (kind == "forged unit")
        data = Mime(MIME_DEV_RX_ITEM, RawPayload(unused, 98, 112));
    if (kind == "short unit")
        data = Mime(MIME_DEV_RX_ITEM, UnitPayload(U("wrx2")).left(11));
    if (kind == "wrong kind")
        data = Mime(MIME_DEV_TX_ITEM, UnitPayload(U("wrx2")));
    if (kind == "forged cell")
        data = Mime(MIME_CELL_ITEM, RawPayload(unused, 0, 0));
    // Three 32-bit values make 12 bytes, and the added character makes 13. The handle and position
    // are valid, so only the length can be the reason to ignore it.
    if (kind == "long cell")
        data = Mime(MIME_CELL_ITEM, RawPayload(m_grid->Item(0, 0)->GetHandle(), 0, 0) + "x");
    if (kind == "other view")
        data.reset(other.Item(0, 0)->CreateDragData());
    if (kind == "stale cell") {
        // The drag data outlives the grid it came from. Its handle then names no living cell and
        // must be looked up, not followed.
        auto* pGone = new GridView;
        pGone->Show(m_layout);
        data.reset(pGone->Item(0, 0)->CreateDragData());
        delete pGone;
    }
    // The handle is that of cell (0,0) but the position says (0,2); both have to agree.
    if (kind == "moved cell")
        data = Mime(MIME_CELL_ITEM, RawPayload(m_grid->Item(0, 0)->GetHandle(), 0, 2));
    if (kind == "stale unit") {
        auto* pGone = new CQXIDev(&m_fix->Mgr(), CQXIDev::E_DT_RX, "a", false, CQXIDev::E_CT_TELNET);
        data = Mime(MIME_DEV_RX_ITEM, UnitPayload(pGone));
        delete pGone;
    }
    BoxCatcher boxes;
    QVERIFY(!SendDrag(m_grid->Item(1, 1), QEvent::GraphicsSceneDragEnter, data.get()));
    QVERIFY(!SendDrag(m_grid->Item(1, 1), QEvent::GraphicsSceneDragMove, data.get()));
    QVERIFY(m_grid->Marked().isEmpty());
    // The drop is sent although enter and move were not accepted, so the drop handler has to check
    // the payload by itself.
    SendDrag(m_grid->Item(1, 1), QEvent::GraphicsSceneDrop, data.get());
    QVERIFY(m_grid->Marked().isEmpty());
    QCOMPARE(m_layout->GetCell(0, 0)->rx, U("wrx1"));
    QCOMPARE(m_layout->GetCell(1, 1)->rx, static_cast<CQXIDev*>(nullptr));
    QVERIFY(m_layout->GetCell(1, 1)->tx.isEmpty());
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(m_signals.isEmpty());
}

// The lines each unit receives when the given cell is applied as a whole, and the displaced RX stopped.
namespace {
// Holds copies of the recorded lines, so they stay usable after the rig that produced them is
// gone.
struct Sent
{
    Lines tx, rx, displaced;
};

// Makes a layout of one row and two columns. Cell (0,1) holds t1 and old, (0,0) is empty, and n1
// exists without a place, ready to be dropped. pLayout is an output that belongs to the rig's
// manager and must not be used after the rig.
void Build(ApplyRig& rig, CQXIScene*& pLayout, bool bAuto)
{
    pLayout = rig.Mgr().AddScene("Aw-Day");
    pLayout->SetRowCol(1, 2);
    pLayout->SetAutoApply(bAuto);
    pLayout->GetCell(0, 1)->tx = {rig.Unit("t1", "NTX", 111)};
    pLayout->GetCell(0, 1)->rx = rig.Unit("old", "NRX", 112);
    rig.Unit("n1", "NRX", 113);
    rig.Mgr().GetOrCreateVideoWall(pLayout, 1);
}

// Waits until each unit has received at least its count of lines, then allows time for more.
// Surplus lines do not fail here; they show in the caller's exact comparison. The two lists run in
// parallel, a count of 0 passes at once, and the first timeout returns false.
bool WaitIdle(ApplyRig& rig, const QStringList& aliases, const QList<int>& counts)
{
    for (int i = 0; i < aliases.size(); ++i) {
        if (!QTest::qWaitFor([&]() { return rig.Commands(aliases.at(i)).size() >= counts.at(i); }, 15000))
            return false;
    }
    ConfirmNothingFollows(kLoopbackTurnsMs);   // nothing more arrives
    return true;
}
} // namespace

// Obtains the expected lines by experiment: one rig makes the change by calls on the layout, a
// second one by a drop on the grid, and both must send the same to each unit.
void TestGpCellItem::autoApplySendsTheCellsLines()
{
    // What the layout itself sends for the cell after the drop, and for the stopped RX.
    Sent want;
    {
        ApplyRig ref;
        QVERIFY(ref.IsLoaded());
        CQXIScene* pLayout = nullptr;
        // Auto-apply is off here, so the lines recorded come only from the two calls below.
        Build(ref, pLayout, false);
        pLayout->GetCell(0, 1)->rx = ref.Dev("n1");
        QVERIFY(pLayout->StopLink(ref.Dev("old"), true));
        QVERIFY(pLayout->UpdateCellLink(0, 1));
        QVERIFY(QTest::qWaitFor([&]() { return !pLayout->IsApplying(); }, 15000));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        want = {ref.Commands("t1"), ref.Commands("n1"), ref.Commands("old")};
        // Without these checks two empty recordings would compare equal and the test would pass
        // with nothing sent. The last one looks for a whole line in the list, trailing space
        // included.
        QVERIFY(!want.rx.isEmpty());
        QVERIFY(!want.displaced.isEmpty());
        QVERIFY(want.displaced.contains("zqparam s 1 scene "));
    }

    ApplyRig rig;
    QVERIFY(rig.IsLoaded());
    g_pDevMgr = &rig.Mgr();
    CQXIScene* pLayout = nullptr;
    Build(rig, pLayout, true);
    GridView grid;
    grid.Show(pLayout);
    BoxCatcher boxes;
    auto data = Mime(MIME_DEV_RX_ITEM, UnitPayload(rig.Dev("n1")));
    DropOn(grid.Item(0, 1), data.get());
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(pLayout->GetCell(0, 1)->rx, rig.Dev("n1"));
    QVERIFY(WaitIdle(rig, {"t1", "n1", "old"}, {want.tx.size(), want.rx.size(), want.displaced.size()}));
    QCOMPARE(rig.Commands("t1"), want.tx);
    QCOMPARE(rig.Commands("n1"), want.rx);
    QCOMPARE(rig.Commands("old"), want.displaced);
    // The grid lets go of the layout and the global pointer returns to the fixture's manager
    // before the rig goes out of scope; cleanup still destroys m_grid while that pointer is set.
    grid.Show(nullptr);
    g_pDevMgr = &m_fix->Mgr();
}

// Makes all three kinds of drop on a layout without auto-apply: RX onto (0,1), TX onto (0,0), then
// cell (0,1) onto (0,0).
void TestGpCellItem::noLinesWithoutAutoApply()
{
    ApplyRig rig;
    QVERIFY(rig.IsLoaded());
    g_pDevMgr = &rig.Mgr();
    CQXIScene* pLayout = nullptr;
    Build(rig, pLayout, false);
    GridView grid;
    grid.Show(pLayout);
    auto rx = Mime(MIME_DEV_RX_ITEM, UnitPayload(rig.Dev("n1")));
    DropOn(grid.Item(0, 1), rx.get());
    auto tx = Mime(MIME_DEV_TX_ITEM, UnitPayload(rig.Dev("t1")));
    DropOn(grid.Item(0, 0), tx.get());
    std::unique_ptr<QMimeData> cell(grid.Item(0, 1)->CreateDragData());
    DropOn(grid.Item(0, 0), cell.get());
    // Shows that the drops did take effect: n1 went to (0,1) first and then moved on to (0,0).
    // Otherwise the silence checked below would mean nothing.
    QCOMPARE(pLayout->GetCell(0, 0)->rx, rig.Dev("n1"));
    ConfirmNothingFollows(kLoopbackTurnsMs);
    for (const QString& alias : {"t1", "n1", "old"})
        QVERIFY2(rig.Commands(alias).isEmpty(), qPrintable(alias));
    grid.Show(nullptr);
    g_pDevMgr = &m_fix->Mgr();
}

// Drags that began before the manager removed their units end on the cells while the units wait for their
// deferred deletion: no cell takes them, and the grid built again and the layout's apply find no trace of them
// (the sanitized build reports any).
void TestGpCellItem::removedUnitsDroppedBeforeTheirDeletion()
{
    ApplyRig rig;
    QVERIFY(rig.IsLoaded());
    g_pDevMgr = &rig.Mgr();
    CQXIScene* pLayout = nullptr;
    Build(rig, pLayout, true);
    GridView grid;
    grid.Show(pLayout);
    auto tx = Mime(MIME_DEV_TX_ITEM, UnitPayload(rig.Dev("t1")));
    auto rx = Mime(MIME_DEV_RX_ITEM, UnitPayload(rig.Dev("n1")));
    // A QPointer turns null when its object is deleted, which lets the test tell a removed unit
    // that still exists from one that is gone.
    QPointer<CQXIDev> pTx(rig.Dev("t1")), pRx(rig.Dev("n1"));
    rig.List(pTx);
    rig.List(pRx);
    QVERIFY(rig.Mgr().RemoveDevice(pTx));
    QVERIFY(rig.Mgr().RemoveDevice(pRx));
    m_signals.clear();
    BoxCatcher boxes;
    DropOn(grid.Item(0, 0), tx.get());
    DropOn(grid.Item(0, 0), rx.get());
    DropOn(grid.Item(0, 1), tx.get());
    // Both units are still there, so the drops above did meet objects that were removed but not
    // yet deleted.
    QVERIFY(pTx && pRx);
    QVERIFY(boxes.texts.isEmpty());
    for (int c = 0; c < 2; ++c) {
        QVERIFY(pLayout->GetCell(0, c)->tx.isEmpty());
        QVERIFY(pLayout->GetCell(0, c)->rx != pRx.data());
    }

    // Waiting here runs the event loop, which carries out the deferred deletion. Only then is the
    // layout shown and applied again, when a leftover pointer in a cell would be dangling.
    QTRY_VERIFY(!pTx && !pRx);
    grid.Show(pLayout);
    pLayout->Apply(1);
    // The RX left in the layout still gets its lines; the removed ones have no fake to reach.
    QVERIFY(QTest::qWaitFor([&]() { return !rig.Commands("old").isEmpty(); }, 15000));
    grid.Show(nullptr);
    g_pDevMgr = &m_fix->Mgr();
}

// Supplies a main() with the application object that the views need. The moc include that follows
// is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestGpCellItem)
#include "tst_gpcellitem.moc"
