// The grid's cell menu and its operations over a listed project with fake units: the menu's entries and
// states read without running it, the right release that opens it, and each operation's effect on the
// layout, its wall and sibling layouts, its boxes and the lines the units receive.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "console/control/devfiltergroupbox.h"
#include "console/control/dlgcecctrl.h"
#include "console/control/dlgirctrl.h"
#include "console/control/dlgserialmsg.h"
#include "console/editing/gpcellitem.h"
#include "console/editing/tablegraphicsscene.h"
#include "console/editing/tablegraphicsview.h"
#include "core/layout/qxiscene.h"
#include "uisupport/consolefixture.h"
#include "uisupport/controlfixture.h"
#include "uisupport/editfixture.h"
#include "uisupport/gridfixture.h"
#include "uisupport/menufixture.h"

namespace {
// clearQuestion compares the box's text with this string exactly, so a change of wording in the
// view needs the same change here.
const char* kClearQuestion = "Are you sure you want to remove the all devices in current scene?";
}

// Qt Test runs init() before and cleanup() after each test function and each of its data rows, so
// every row starts from a newly populated layout and cannot see what an earlier row changed. A
// function ending in _data fills the table from which the function of the same name fetches its
// row.
class TestTableGraphicsViewMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menus_data();
    void menus();
    void rightReleaseOpensTheMenuOnlyOverACell();
    void actionDataAndSenders();

    void changeTx();
    void changeTxRefusals_data();
    void changeTxRefusals();
    void changeRx();
    void removeRxFromEverySelectedCell();
    void removeTx_data();
    void removeTx();
    void clearQuestion_data();
    void clearQuestion();
    void removeAllRxOnTheWallPage();

    void combine();
    void combineNotOffered_data();
    void combineNotOffered();
    void combineRefusedOrCancelled();
    void splitKeepsUnitsAndSendsOneByOne();

    void osdLine();
    void wallPropertiesOnTheWallPage();
    void controlDialogs();
    void doubleClickPrefersRemoteControl();

private:
    // Looked up through the current fixture on each call, so it stays right after menus() has
    // replaced m_fix. A pointer taken from the old fixture must not be kept across that
    // replacement.
    CQXIDev* U(const QString& alias) { return m_fix->Dev(alias); }
    // (0,0) tx1 + rx1, (0,1) rx2, (1,0) rx3, (1,1) tx2 + rx4, (2,0) crx, (2,2) ptx; prx is placed nowhere.
    void Populate()
    {
        // The TX go into this one layout only, while PlaceRx also reaches the wall and its other
        // layout. That is why the tests look for TX in w1a alone but check RX in w1a, w1b and
        // wall1.
        QVERIFY(MenuFixture::Place(m_fix->w1a, 0, 0, {U("tx1")}));
        PlaceRx(0, 0, "rx1");
        PlaceRx(0, 1, "rx2");
        PlaceRx(1, 0, "rx3");
        QVERIFY(MenuFixture::Place(m_fix->w1a, 1, 1, {U("tx2")}));
        PlaceRx(1, 1, "rx4");
        PlaceRx(2, 0, "crx");
        QVERIFY(MenuFixture::Place(m_fix->w1a, 2, 2, {U("ptx")}));
        // Built last, so the units are already in their cells when the view shows the layout for
        // the first time.
        m_grid.reset(new GridView);
        m_grid->Show(m_fix->w1a);
    }
    // An RX into a cell of the layout, its wall and the wall's layouts, as a drop does.
    void PlaceRx(int row, int col, const QString& alias)
    {
        // A failed QVERIFY inside a helper leaves only the helper: the failure is recorded, but
        // the calling test runs on.
        QVERIFY(MenuFixture::Place(m_fix->w1a, row, col, {U(alias)}));
        m_fix->Mgr().AddDevToVideoWallCell(row, col, U(alias), "W1");
    }
    // Two walls of two cells each: "top" over (0,0)-(0,1) fed by tx1, "middle" over (1,0)-(1,1) fed by tx2.
    void TwoWalls()
    {
        // The first five values are mode, row, column, row count and column count, the order that
        // combine() reads back. So {0, 0, 0, 1, 2} is a mode 0 wall from (0,0), one row high and
        // two columns wide, and {0, 1, 0, 1, 2} is the same one row lower.
        QVERIFY(m_fix->w1a->CreateVWRegion(T_VWRegion{0, 0, 0, 1, 2, 0, 0, 0, 0, false, "top"}));
        QVERIFY(m_fix->w1a->CreateVWRegion(T_VWRegion{0, 1, 0, 1, 2, 0, 0, 0, 0, false, "middle"}));
        m_grid->Show(m_fix->w1a);
    }
    // Lines the unit received (from now on, or from an index), once the marker line (an OSD switch) has arrived after them: what
    // was queued before the marker arrives first.
    // With a count, the lines from that index on.
    QList<QByteArray> LinesUntilMarker(const QString& alias, int before = -1)
    {
        // Counted before the marker is sent; counted afterwards, the marker might already lie in
        // front of the index and would never be found.
        if (before < 0)
            before = m_fix->Commands(alias).size();
        U(alias)->SetOsd(false);
        // Fetches the lines anew on each call, because they arrive while qWaitFor runs the event
        // loop. Markers in front of the index are ignored, so several calls in one test do not
        // disturb each other.
        auto markerAt = [&]() {
            const QList<QByteArray> lines = m_fix->Commands(alias);
            for (int i = before; i < lines.size(); ++i) {
                if (lines.at(i).startsWith("osd_off.sh"))
                    return i;
            }
            return -1;
        };
        // A timeout gives a list with one entry instead of an empty one, so a test that expects no
        // lines fails when the marker never comes.
        if (!QTest::qWaitFor([&]() { return markerAt() >= 0; }, 15000))
            return {"no marker"};
        return m_fix->Commands(alias).mid(before, markerAt() - before);
    }
    // Whether the unit received lines from the index on, besides the marker.
    bool Receives(const QString& alias, int before) { return !LinesUntilMarker(alias, before).isEmpty(); }
    // Taken before an operation and handed to Receives() afterwards, so that lines from earlier
    // steps do not count as its effect.
    int Count(const QString& alias) const { return m_fix->Commands(alias).size(); }
    // The menu has no parent, so the caller owns it and has to delete it; the tests put it into a
    // unique_ptr.
    QMenu* Menu(int row, int col) { return m_grid->View().CreateCellMenu(m_grid->Item(row, col)); }
    // Sends one single event, so a real click needs a press and then a release. The delivery is
    // synchronous: the view's handler has finished when this returns.
    void Click(QEvent::Type type, Qt::MouseButton button, QPoint pos)
    {
        QWidget* vp = m_grid->View().viewport();
        // A mouse event's buttons are those still held after it, so a release carries none, while
        // a press or a double click carries its own button.
        QMouseEvent ev(type, pos, vp->mapToGlobal(pos), button,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(vp, &ev);
    }
    // Viewport coordinates with cells 200 wide and 116 high: Centre(1, 1) is (200 + 4 + 98, 116 +
    // 4 + 56) = (302, 176). This holds only while the view is neither scrolled nor scaled.
    static QPoint Centre(int row, int col) { return QPoint(col * 200 + 4 + 98, row * 116 + 4 + 56); }

    // Declared before m_grid because members are destroyed in reverse order: the view goes first,
    // while the layout it shows still exists.
    std::unique_ptr<MenuFixture> m_fix;
    std::unique_ptr<GridView> m_grid;
};

void TestTableGraphicsViewMenu::init()
{
    m_fix.reset(new MenuFixture);
    QVERIFY(m_fix->IsLoaded());
    Populate();
}

void TestTableGraphicsViewMenu::cleanup()
{
    // The grid shows a layout that belongs to the fixture, so it has to go before the fixture
    // does.
    m_grid.reset();
    m_fix.reset();
}

// ---- the menu ----

void TestTableGraphicsViewMenu::menus_data()
{
    // The setup names are matched as plain strings in menus(); an empty one keeps the layout as
    // Populate() left it.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QStringList>("lines");   // each must be in the menu; with "=" first, the whole menu

    // Round brackets mark a disabled entry, "---" a separator, and the words after a colon are the
    // submenu's entries. Only prx can be chosen as RX here, since the other five already sit in
    // the wall.
    const QStringList plain{"=", "Change TX: tx1 tx2 ptx", "Change RX: (rx1) (rx2) (rx3) (rx4) (crx) prx", "---",
                            "Remove TX: tx1", "Remove RX: rx1", "---", "Select All", "Remove All TX", "---",
                            "(Combine)", "(Split)", "---", "(Video Wall Properties)", "---", "Turn OSD On",
                            "Turn OSD Off", "---", "Remote Control", "Serial", "CEC Control"};
    QTest::newRow("plain cell") << "" << QStringList{"0,0"} << "0,0" << plain;
    // An RX can go into one cell only, so with two cells selected even the free prx is disabled.
    // The remove entries follow the clicked cell (0,1), which has rx2 and no TX.
    QTest::newRow("two cells: no RX to change")
        << "" << QStringList{"0,0", "0,1"} << "0,1"
        << QStringList{"Change RX: (rx1) (rx2) (rx3) (rx4) (crx) (prx)", "(Remove TX):", "Remove RX: rx2", "Combine",
                       "(Split)"};
    QTest::newRow("two walls: no TX to change")
        << "two walls" << QStringList{"0,0", "1,0"} << "1,0"
        << QStringList{"Change TX: (tx1) (tx2) (ptx)", "(Combine)", "Split", "Video Wall Properties"};
    // The wall "top" already has tx1, and tx2 feeds "middle", so ptx alone is left. Being offered
    // does not mean being accepted: changeTx() shows the core refusing it.
    QTest::newRow("one wall: its neighbour's TX refused")
        << "two walls" << QStringList{"0,1"} << "0,1" << QStringList{"Change TX: (tx1) (tx2) ptx", "Split"};
    // With no second wall tx2 is free to choose, and only the selected wall's own tx1 is disabled.
    // The clicked cell (2,2) holds ptx and no RX, hence the disabled removal of an RX.
    QTest::newRow("one wall and plain cells")
        << "one wall" << QStringList{"0,0", "2,2"} << "2,2"
        << QStringList{"Change TX: (tx1) tx2 ptx", "Remove TX: ptx", "(Remove RX):", "Split"};
    // Here the submenu itself is disabled while its entries are not, so the brackets enclose the
    // title alone. The entry that clears everything works on RX instead of TX.
    QTest::newRow("wall page")
        << "wall page" << QStringList{"0,0", "0,1"} << "0,0"
        << QStringList{"(Change TX): tx1 tx2 ptx", "Select All", "Remove All RX", "---", "(Combine)", "(Split)"};
    // Of the two cells (2,1) is empty and (2,0) holds crx, which offers no OSD, so no selected
    // unit could act on the entries.
    QTest::newRow("no OSD among the selected RX")
        << "" << QStringList{"2,0", "2,1"} << "2,0" << QStringList{"(Turn OSD On)", "(Turn OSD Off)"};
    QTest::newRow("no product with IR, RS-232 or CEC")
        << "no control features" << QStringList{"0,0"} << "0,0"
        << QStringList{"=", "Change TX: tx1 tx2 ptx", "Change RX: (rx1) (rx2) (rx3) (rx4) (crx) prx", "---",
                       "Remove TX: tx1", "Remove RX: rx1", "---", "Select All", "Remove All TX", "---",
                       "(Combine)", "(Split)", "---", "(Video Wall Properties)", "---", "Turn OSD On",
                       "Turn OSD Off"};
}

void TestTableGraphicsViewMenu::menus()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, selected);
    QFETCH(QString, clicked);
    QFETCH(QStringList, lines);

    if (setup == "no control features") {
        // The order matters: the view lets go of the old layout, then the old fixture goes, and
        // only then is the new one built and populated, which also makes a new grid.
        m_grid.reset();
        m_fix.reset();   // its fake units free their addresses first
        m_fix.reset(new MenuFixture(false));
        QVERIFY(m_fix->IsLoaded());
        Populate();
    } else if (setup == "two walls") {
        TwoWalls();
    } else if (setup == "one wall") {
        QVERIFY(m_fix->w1a->CreateVWRegion(T_VWRegion{0, 0, 0, 1, 2, 0, 0, 0, 0, false, "top"}));
        m_grid->Show(m_fix->w1a);
    } else if (setup == "wall page") {
        // The constructor's true makes this the grid of the wall page, which then shows the wall
        // itself instead of one of its layouts.
        m_grid.reset(new GridView(true));
        m_grid->Show(m_fix->wall1);
    }
    SelectCells(m_grid->View(), selected);
    const QStringList rc = clicked.split(',');
    std::unique_ptr<QMenu> pMenu(Menu(rc.at(0).toInt(), rc.at(1).toInt()));
    QVERIFY(pMenu);
    QVERIFY(!pMenu->parent());
    const QStringList got = DescribeMenu(pMenu.get());
    // The leading "=" is a flag and no menu line, so mid(1) drops it before the whole menu is
    // compared in order. Without it the lines may stand anywhere in the menu.
    if (lines.value(0) == "=") {
        QCOMPARE(got, lines.mid(1));
    } else {
        for (const QString& line : lines)
            QVERIFY2(got.contains(line), qPrintable(line + " not in\n" + got.join('\n')));
    }
    // Never an IP controller; never a trailing separator.
    QVERIFY(!got.join(' ').contains("cb"));
    QVERIFY(got.last() != "---");
    if (setup == "wall page")
        QVERIFY(!got.contains("Remove All TX"));
}

void TestTableGraphicsViewMenu::rightReleaseOpensTheMenuOnlyOverACell()
{
    // Has to exist before the first click, since it records the menus as they pop up.
    PopupCatcher popups;
    Click(QEvent::MouseButtonPress, Qt::RightButton, Centre(1, 1));
    Click(QEvent::MouseButtonRelease, Qt::RightButton, Centre(1, 1));
    QCOMPARE(popups.menus.size(), 1);
    // Index 3 is the fourth line, after "Change TX", "Change RX" and a separator. Naming tx2
    // proves that the menu was built for the cell under the mouse.
    QCOMPARE(popups.menus.first().value(3), QString("Remove TX: tx2"));
    // The clicked cell took the selection.
    QCOMPARE(m_grid->Selected(), QStringList{"1,1"});

    // Beyond the 3 x 3 grid, a left release, and a view without layout: no menu.
    Click(QEvent::MouseButtonPress, Qt::RightButton, QPoint(700, 500));
    Click(QEvent::MouseButtonRelease, Qt::RightButton, QPoint(700, 500));
    Click(QEvent::MouseButtonPress, Qt::LeftButton, Centre(0, 0));
    Click(QEvent::MouseButtonRelease, Qt::LeftButton, Centre(0, 0));
    // From here on the view has no layout, so asking for a cell menu must give null and a right
    // click must be harmless.
    m_grid->View().SetScene(nullptr);
    QVERIFY(!m_grid->View().CreateCellMenu(nullptr));
    Click(QEvent::MouseButtonPress, Qt::RightButton, Centre(0, 0));
    Click(QEvent::MouseButtonRelease, Qt::RightButton, Centre(0, 0));
    // Gives a popup that was only queued the chance to appear, so that the unchanged count of 1
    // means something.
    QApplication::processEvents();
    QCOMPARE(popups.menus.size(), 1);
}

// The slots take their unit from the action that sent the signal: a full-width pointer, never a narrowed
// one; any other sender, null data, or a unit that is no longer listed does nothing.
void TestTableGraphicsViewMenu::actionDataAndSenders()
{
    CQXIDev* pTx = U("tx2");
    // A pointer that fits into 32 bits is the same before and after narrowing, so the test could
    // pass with either kind of slot.
    if (quintptr(pTx) <= 0xffffffffu)
        QSKIP("the unit lies below 4 GiB here: a narrowed pointer would go unnoticed");
    SelectCells(m_grid->View(), {"2,1"});
    // tx2 already stands in (1,1); plain cells may share a TX, so the empty cell (2,1) takes it as
    // well.
    QVERIFY(TriggerEntry(m_grid->View(), 2, 1, "Change TX/tx2"));
    QCOMPARE(m_fix->w1a->GetCell(2, 1)->tx, QList<CQXIDev*>{pTx});

    // This cell holds rx2 and no TX, so a slot that wrongly acted on bad data would show up as an
    // added TX or a missing RX.
    SelectCells(m_grid->View(), {"0,1"});
    BoxCatcher boxes;
    QAction noData("x");
    QAction narrowed("x");
    // The cast keeps the low 32 bits only: an address such as 0x7f0012345678 would become
    // 0x12345678, which must not be taken for a unit.
    narrowed.setData(QVariant::fromValue(uint(quintptr(pTx))));
    CQXIDev* pGone = m_fix->Spare("gone", "VTX");
    QAction stale("x");
    stale.setData(QVariant::fromValue(static_cast<void*>(pGone)));
    // SLOT() puts a digit in front of the signature. The string connection needs it, but
    // invokeMethod wants the bare name, so slot + 1 skips the digit and chopped(2) cuts the "()":
    // "1slotChangeTX()" becomes "slotChangeTX". Called that way, the slot has no sender.
    for (const char* slot : {SLOT(slotChangeTX()), SLOT(slotRemoveTX()), SLOT(slotRemoveRX()), SLOT(slotChangeRX()),
                             SLOT(slotShowVwProperties())}) {
        for (QAction* pAction : {&noData, &narrowed, &stale}) {
            QVERIFY(QObject::connect(pAction, SIGNAL(triggered()), &m_grid->View(), slot));
            pAction->trigger();
            // Each action is reused for all five slots; left connected, it would run the earlier
            // slots again on the next pass.
            QObject::disconnect(pAction, nullptr, &m_grid->View(), nullptr);
        }
        // No action at all.
        QVERIFY(QMetaObject::invokeMethod(&m_grid->View(), QByteArray(slot + 1).chopped(2).constData()));
    }
    QVERIFY(m_fix->w1a->GetCell(0, 1)->tx.isEmpty());
    QCOMPARE(m_fix->w1a->GetCell(0, 1)->rx, U("rx2"));
    QCOMPARE(m_fix->w1a->GetCell(0, 0)->tx, QList<CQXIDev*>{U("tx1")});
    QVERIFY(boxes.texts.isEmpty());
}

// ---- changing and removing units ----

void TestTableGraphicsViewMenu::changeTx()
{
    m_fix->w1a->SetAutoApply(true);
    TwoWalls();
    BoxCatcher boxes;
    // The plain cell (2,0) and the wall "middle": ptx is the only TX offered (tx1 and tx2 feed walls), and
    // both refuse it with the core's reasons, one box each; nothing changes.
    SelectCells(m_grid->View(), {"1,1", "2,0"});
    // TriggerEntry reports false for an entry that cannot be chosen, here because tx1 feeds "top".
    QVERIFY(!TriggerEntry(m_grid->View(), 2, 0, "Change TX/tx1"));
    QVERIFY(TriggerEntry(m_grid->View(), 2, 0, "Change TX/ptx"));
    // The first box comes from the plain cell and names its RX, crx; the second comes from the
    // wall and names ptx. One refusal does not keep the other target from being tried.
    QCOMPARE(boxes.texts.size(), 2);
    QVERIFY(boxes.texts.at(0).contains("crx"));
    QVERIFY(boxes.texts.at(1).contains("ptx"));
    QVERIFY(m_fix->w1a->GetCell(2, 0)->tx.isEmpty());
    QCOMPARE(m_fix->w1a->GetCell(1, 0)->tx, QList<CQXIDev*>{U("tx2")});

    // Once "top" is gone tx1 feeds nothing: the plain cell and the whole wall "middle" take it, and both the
    // plain cell and the wall's first cell are applied.
    m_fix->w1a->DeleteVWRegion(m_fix->w1a->GetVWRegionList().first());
    SelectCells(m_grid->View(), {"1,0", "2,0"});
    // Both counts are taken after the refused change and before the accepted one, so only lines
    // sent by the second can satisfy Receives().
    const int crxBefore = Count("crx");
    const int rx3Before = Count("rx3");
    QVERIFY(TriggerEntry(m_grid->View(), 2, 0, "Change TX/tx1"));
    // The first and last characters serve as row and column, which works for one-digit indexes
    // only. (1,1) was not selected: it changes because it belongs to the wall.
    for (const QString& rc : {"1,0", "1,1", "2,0"})
        QCOMPARE(m_fix->w1a->GetCell(rc.left(1).toInt(), rc.right(1).toInt())->tx, QList<CQXIDev*>{U("tx1")});
    // Still the two boxes of the refused change, so the accepted one raised none.
    QCOMPARE(boxes.texts.size(), 2);
    QVERIFY(Receives("crx", crxBefore));
    QVERIFY(Receives("rx3", rx3Before));
}

void TestTableGraphicsViewMenu::changeTxRefusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("box");
    QTest::newRow("a 17th TX") << "full cell" << CGpCellItem::TooManyTxText();
    QTest::newRow("the TX feeds another wall") << "walls"
                                               << "TX device ('tx2') already used in video wall of current scene.";
}

// A refused TX: the box names the reason; a refusal by the wall leaves the plain cells changed but unapplied.
void TestTableGraphicsViewMenu::changeTxRefusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, box);
    m_fix->w1a->SetAutoApply(true);
    QString entry;
    if (setup == "full cell") {
        T_Cell* pCell = m_fix->w1a->GetCell(0, 0);
        // Written straight into the cell, past the checks of the normal operation. tx1 goes first
        // so that the cell holds exactly 16 TX and ptx would be the 17th.
        pCell->tx.clear();
        for (int i = 1; i <= 16; ++i)
            pCell->tx << m_fix->Spare(QString("s%1").arg(i), "VTX");
        SelectCells(m_grid->View(), {"0,0"});
        entry = "Change TX/ptx";
    } else {
        TwoWalls();
        // The plain cell (2,0) takes tx2 before the wall "top" refuses it.
        SelectCells(m_grid->View(), {"0,0", "2,0"});
        entry = "Change TX/tx2";
    }
    BoxCatcher boxes;
    // The menu disables tx2 while "top" is selected; the slot checks again: its entry is built for the plain
    // cell alone and triggered with both selected.
    if (setup == "walls") {
        SelectCells(m_grid->View(), {"2,0"});
        std::unique_ptr<QMenu> pMenu(Menu(2, 0));
        QAction* pAction = MenuEntry(pMenu.get(), entry);
        QVERIFY(pAction && pAction->isEnabled());
        // The selection changes between building the menu and triggering its entry. The slot works
        // on the cells selected at the moment of the trigger, so the wall "top" is now among them.
        SelectCells(m_grid->View(), {"0,0", "2,0"});
        pAction->trigger();
        // There is no rollback: the plain cell keeps tx2 although the wall refused it and still
        // has tx1.
        QCOMPARE(m_fix->w1a->GetCell(2, 0)->tx, QList<CQXIDev*>{U("tx2")});
        QCOMPARE(m_fix->w1a->GetCell(0, 0)->tx, QList<CQXIDev*>{U("tx1")});
        // Index 0 covers everything crx has received since the test began: despite auto-apply, the
        // changed cell was not sent.
        QCOMPARE(LinesUntilMarker("crx", 0), QList<QByteArray>());
    } else {
        QVERIFY(TriggerEntry(m_grid->View(), 0, 0, entry));
        QCOMPARE(m_fix->w1a->GetCell(0, 0)->tx.size(), 16);
        QVERIFY(!m_fix->w1a->GetCell(0, 0)->tx.contains(U("ptx")));
    }
    // Exactly one box in either case; in the walls case tx2 is refused because it feeds "middle".
    QCOMPARE(boxes.texts, QStringList{box});
}

void TestTableGraphicsViewMenu::changeRx()
{
    m_fix->w1a->SetAutoApply(true);
    // Created before the change so that it records the signals for both the displaced and the new
    // unit; their order is left open below.
    QSignalSpy changed(&m_fix->Mgr(), &CQXIDevMgr::signalDevChangeForList);
    // prx replaces crx in (2,0): in the layout, its wall and the wall's other layout.
    SelectCells(m_grid->View(), {"2,0"});
    BoxCatcher boxes;
    QVERIFY(TriggerEntry(m_grid->View(), 2, 0, "Change RX/prx"));
    QVERIFY(boxes.texts.isEmpty());
    for (CQXIScene* p : {m_fix->w1a, m_fix->w1b, m_fix->wall1})
        QCOMPARE(p->GetCell(2, 0)->rx, U("prx"));
    // The RX joins the wall and its group, and the one it displaced belongs to no wall any more,
    // which frees it for another cell.
    QCOMPARE(U("prx")->GetVideoWall(), m_fix->wall1);
    QCOMPARE(U("prx")->GetGroup(), QString("Lab"));
    QCOMPARE(U("crx")->GetVideoWall(), static_cast<CQXIScene*>(nullptr));
    QList<CQXIDev*> signalled;
    for (const QList<QVariant>& args : changed)
        signalled << args.at(0).value<CQXIDev*>();
    QVERIFY(signalled.contains(U("crx")));
    QVERIFY(signalled.contains(U("prx")));
    // The displaced RX has its link stopped.
    QVERIFY(m_fix->WaitForLine("crx", "scene"));

    // An RX already in this layout, or a refused one, changes nothing.
    SelectCells(m_grid->View(), {"2,1"});
    // Built anew, because the entries' states are fixed when a menu is created and prx was still
    // free in the earlier one.
    std::unique_ptr<QMenu> pMenu(Menu(2, 1));
    QAction* pAgain = MenuEntry(pMenu.get(), "Change RX/prx");
    QVERIFY(pAgain);
    QVERIFY(!pAgain->isEnabled());   // it is in the wall now
    pAgain->trigger();
    QVERIFY(m_fix->w1a->GetCell(2, 1)->rx == nullptr);
    QVERIFY(boxes.texts.isEmpty());
}

void TestTableGraphicsViewMenu::removeRxFromEverySelectedCell()
{
    m_fix->w1a->SetAutoApply(true);
    SelectCells(m_grid->View(), {"0,0", "0,1", "1,0"});
    // The entry names the RX of the clicked cell only, yet the removal covers the whole selection:
    // rx1 and rx3 go as well. rx4 in (1,1) is not selected and stays.
    QVERIFY(TriggerEntry(m_grid->View(), 0, 1, "Remove RX/rx2"));
    for (CQXIScene* p : {m_fix->w1a, m_fix->w1b, m_fix->wall1}) {
        QCOMPARE(p->GetCell(0, 0)->rx, static_cast<CQXIDev*>(nullptr));
        QCOMPARE(p->GetCell(0, 1)->rx, static_cast<CQXIDev*>(nullptr));
        QCOMPARE(p->GetCell(1, 0)->rx, static_cast<CQXIDev*>(nullptr));
        QCOMPARE(p->GetCell(1, 1)->rx, U("rx4"));
    }
    for (const char* a : {"rx1", "rx2", "rx3"})
        QCOMPARE(U(a)->GetVideoWall(), static_cast<CQXIScene*>(nullptr));
    QCOMPARE(m_fix->w1a->GetCell(0, 0)->tx, QList<CQXIDev*>{U("tx1")});
    // Their links are stopped.
    for (const char* a : {"rx1", "rx2", "rx3"})
        QVERIFY2(m_fix->WaitForLine(a, "scene"), a);
    // Nothing left to remove there.
    QVERIFY(!m_grid->View().DoRemoveRX(true));
    // Both forms of the call must report that there is nothing to do once the selected cells hold
    // no RX.
    QVERIFY(!m_grid->View().DoRemoveRX(false));
}

void TestTableGraphicsViewMenu::removeTx_data()
{
    // -1 stands for no wall; 0 and 1 go into the region as its mode.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QStringList>("left");   // the TX of (0,0) (0,1) (1,0) (1,1), "-" for none
    QTest::newRow("plain cell") << -1 << "tx2" << QStringList{"tx1", "-", "-", "-"};
    // A single-host wall has one TX for all its cells, so removing it at (1,1) empties all four.
    QTest::newRow("single-host wall") << 0 << "tx1" << QStringList{"-", "-", "-", "-"};
    // Row 1 has tx2 and row 0 has tx1. Removing at (1,1) clears (1,0) and (1,1) only.
    QTest::newRow("multi-host wall: its row") << 1 << "tx2" << QStringList{"tx1", "tx1", "-", "-"};
}

void TestTableGraphicsViewMenu::removeTx()
{
    QFETCH(int, mode);
    QFETCH(QString, remove);
    QFETCH(QStringList, left);
    CQXIScene* pLayout = m_fix->w1a;
    if (mode >= 0) {
        // Without tx2 here the new wall finds a single TX, tx1 in (0,0), and spreads it over its
        // cells.
        pLayout->GetCell(1, 1)->tx.clear();
        QVERIFY(pLayout->CreateVWRegion(T_VWRegion{mode, 0, 0, 2, 2, 0, 0, 0, 0, false, "vw"}));
        QString err;
        T_VWRegion* pWall = pLayout->GetVWRegionList().first();
        if (mode == 1)
            QVERIFY2(pLayout->SetVWRegionTx(pWall, 1, U("tx2"), err), qPrintable(err));
        m_grid->Show(pLayout);
    }
    SelectCells(m_grid->View(), {"1,1"});
    QVERIFY(TriggerEntry(m_grid->View(), 1, 1, "Remove TX/" + remove));
    QStringList got;
    for (const QString& rc : {"0,0", "0,1", "1,0", "1,1"}) {
        const T_Cell* pCell = pLayout->GetCell(rc.left(1).toInt(), rc.right(1).toInt());
        QStringList names;
        // A cell with several TX would read "tx1+tx2", so an extra unit cannot hide behind the
        // expected one.
        for (CQXIDev* p : pCell->tx)
            names << p->GetName();
        got << (names.isEmpty() ? QString("-") : names.join('+'));
    }
    QCOMPARE(got, left);
    QCOMPARE(pLayout->GetCell(1, 1)->rx, U("rx4"));
    // A cell without TX offers no removal.
    SelectCells(m_grid->View(), {"0,1"});
    // (0,1) still has a TX only in the multi-host case, where row 0 keeps tx1. The plain cell
    // never had one and the single-host wall has lost its own.
    QCOMPARE(m_grid->View().DoRemoveTX(nullptr, true), mode == 1);
}

void TestTableGraphicsViewMenu::clearQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
    QTest::newRow("Escape") << -1 << false;
}

void TestTableGraphicsViewMenu::clearQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    m_fix->w1a->SetAutoApply(true);
    SelectCells(m_grid->View(), {"0,0"});
    QString text;
    QStringList buttons;
    QString defaultButton;
    // The question blocks inside TriggerEntry until it is answered, so the driver must be in place
    // beforehand. It notes text and buttons first, because the box is gone once the answer is
    // given.
    ModalDriver driver([&](QWidget* w) {
        auto* pBox = qobject_cast<QMessageBox*>(w);
        text = pBox->text();
        for (QAbstractButton* b : pBox->buttons())
            buttons << QString::number(pBox->standardButton(b));
        defaultButton = QString::number(pBox->standardButton(pBox->defaultButton()));
        if (answer < 0)
            QTest::keyClick(pBox, Qt::Key_Escape);
        else
            PressBoxButton(pBox, answer);
    });
    QVERIFY(TriggerEntry(m_grid->View(), 0, 0, "Remove All TX"));
    QVERIFY(driver.Ran());
    QCOMPARE(text, QString(kClearQuestion));
    // Compared as sets, so the order of the buttons does not matter, but a missing or additional
    // one fails.
    QCOMPARE(QSet<QString>(buttons.begin(), buttons.end()),
             (QSet<QString>{QString::number(QMessageBox::No), QString::number(QMessageBox::Yes)}));
    // No is the default, so a hasty Enter does not clear the layout.
    QCOMPARE(defaultButton, QString::number(QMessageBox::No));
    QCOMPARE(m_fix->w1a->GetCell(0, 0)->tx.isEmpty(), cleared);
    // (2,2) was not selected: its loss of ptx shows that the operation covers the whole layout,
    // whatever the selection.
    QCOMPARE(m_fix->w1a->GetCell(2, 2)->tx.isEmpty(), cleared);
    QCOMPARE(m_fix->w1a->GetCell(0, 0)->rx, U("rx1"));
    // Nothing is sent, even on an auto-apply layout.
    QCOMPARE(LinesUntilMarker("rx1", 0), QList<QByteArray>());
    QCOMPARE(LinesUntilMarker("tx1", 0), QList<QByteArray>());
}

void TestTableGraphicsViewMenu::removeAllRxOnTheWallPage()
{
    m_fix->w1a->SetAutoApply(true);
    m_grid.reset(new GridView(true));
    m_grid->Show(m_fix->wall1);
    SelectCells(m_grid->View(), {"1,1"});
    BoxAnswerer yes(QMessageBox::Yes);
    QVERIFY(TriggerEntry(m_grid->View(), 1, 1, "Remove All RX"));
    QCOMPARE(yes.Count(), 1);
    // Clearing on the wall page reaches both layouts of the wall, while the TX of a layout stay
    // where they are.
    for (CQXIScene* p : {m_fix->wall1, m_fix->w1a, m_fix->w1b}) {
        for (const T_Cell& cell : p->GetCellList())
            QVERIFY(!cell.rx);
    }
    QCOMPARE(m_fix->w1a->GetCell(0, 0)->tx, QList<CQXIDev*>{U("tx1")});
    QCOMPARE(U("rx4")->GetVideoWall(), static_cast<CQXIScene*>(nullptr));
    QCOMPARE(LinesUntilMarker("rx4", 0), QList<QByteArray>());
}

// ---- walls ----

void TestTableGraphicsViewMenu::combine()
{
    m_fix->w1a->SetAutoApply(true);
    // Two opposite corners are enough: the wall covers the rectangle they span, here all four
    // cells from (0,0) to (1,1).
    SelectCells(m_grid->View(), {"0,0", "1,1"});
    BoxCatcher boxes;
    // The dialog is modal and runs inside TriggerEntry, so it is filled in and confirmed from
    // here. The object names of its widgets are part of what this test relies on.
    ModalDriver driver([](QWidget* w) {
        w->findChild<QLineEdit*>("edtName")->setText("Wall1");
        w->findChild<QPushButton*>("btnOk")->click();
    });
    const int rx1Before = Count("rx1");
    QVERIFY(TriggerEntry(m_grid->View(), 1, 1, "Combine"));
    QVERIFY(driver.Ran());
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(m_fix->w1a->GetVWRegionList().size(), 1);
    const T_VWRegion* pWall = m_fix->w1a->GetVWRegionList().first();
    QCOMPARE(QList<int>({pWall->mode, pWall->row, pWall->col, pWall->rowCount, pWall->colCount}),
             QList<int>({0, 0, 0, 2, 2}));
    QCOMPARE(pWall->name, QString("Wall1"));
    for (const QString& rc : {"0,0", "0,1", "1,0", "1,1"}) {
        const T_Cell* pCell = m_fix->w1a->GetCell(rc.left(1).toInt(), rc.right(1).toInt());
        // Each of the four cells points to the same region. (1,1) had tx2 before and now takes the
        // wall's tx1, while the RX stay in their cells.
        QCOMPARE(pCell->region, pWall);
        QCOMPARE(pCell->tx, QList<CQXIDev*>{U("tx1")});
    }
    QCOMPARE(m_fix->w1a->GetCell(0, 1)->rx, U("rx2"));
    // The wall's first cell is applied.
    QVERIFY(Receives("rx1", rx1Before));
}

void TestTableGraphicsViewMenu::combineNotOffered_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("setup");
    QTest::newRow("one cell") << QStringList{"0,0"} << "";
    // The setup adds tx2 to (0,0) next to tx1, so there is no single TX to feed the wall.
    QTest::newRow("a cell with two TX") << QStringList{"0,0", "0,1"} << "two TX";
    // (2,2) holds ptx, the same TX that a wall refuses in changeTx().
    QTest::newRow("a TX without wall support") << QStringList{"2,1", "2,2"} << "";
    QTest::newRow("an RX without wall support") << QStringList{"0,2", "1,2"} << "prx";
    QTest::newRow("a cell of a wall") << QStringList{"0,1", "0,2"} << "wall";
}

void TestTableGraphicsViewMenu::combineNotOffered()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, setup);
    if (setup == "two TX")
        QVERIFY(MenuFixture::Place(m_fix->w1a, 0, 0, {U("tx2")}));
    else if (setup == "prx")
        PlaceRx(1, 2, "prx");
    else if (setup == "wall")
        QVERIFY(m_fix->w1a->CreateVWRegion(T_VWRegion{0, 0, 0, 1, 2, 0, 0, 0, 0, false, "top"}));
    m_grid->Show(m_fix->w1a);
    SelectCells(m_grid->View(), selected);
    // The first selected cell is also the clicked one. MenuEntry returns disabled entries too, so
    // its state can be asked.
    std::unique_ptr<QMenu> pMenu(Menu(selected.first().left(1).toInt(), selected.first().right(1).toInt()));
    QVERIFY(!MenuEntry(pMenu.get(), "Combine")->isEnabled());
    // Run all the same, it refuses with its box and changes nothing.
    const int before = m_fix->w1a->GetVWRegionList().size();
    BoxCatcher boxes;
    // Called directly, past the disabled entry, to show that the operation checks the selection
    // itself. No dialog driver is set, since the refusal must come before any dialog.
    QVERIFY(!m_grid->View().DoCombineCell(false));
    QCOMPARE(boxes.texts, QStringList{"The video wall fails to be created."});
    QCOMPARE(m_fix->w1a->GetVWRegionList().size(), before);
}

void TestTableGraphicsViewMenu::combineRefusedOrCancelled()
{
    // tx1 already feeds the wall "low" over (2,0)-(2,1): the dialog runs, then the creation fails.
    QVERIFY(m_fix->w1a->CreateVWRegion(T_VWRegion{0, 2, 0, 1, 2, 0, 0, 0, 0, false, "low"}));
    QString err;
    // With tx1 feeding "low", a wall over (0,0)-(1,1) would need that same TX for a second wall,
    // which is not allowed.
    QVERIFY(m_fix->w1a->SetVWRegionTx(m_fix->w1a->GetVWRegionList().first(), 2, U("tx1"), err));
    m_grid->Show(m_fix->w1a);
    SelectCells(m_grid->View(), {"0,0", "1,1"});
    {
        // The catcher and driver live in this block only, so the failure box of this attempt is
        // not counted in the cancelled one below.
        BoxCatcher boxes;
        ModalDriver driver([](QWidget* w) {
            w->findChild<QLineEdit*>("edtName")->setText("Wall1");
            w->findChild<QPushButton*>("btnOk")->click();
        });
        QVERIFY(TriggerEntry(m_grid->View(), 0, 0, "Combine"));
        QVERIFY(driver.Ran());
        QCOMPARE(boxes.texts, QStringList{"The video wall fails to be created."});
    }
    QCOMPARE(m_fix->w1a->GetVWRegionList().size(), 1);
    {
        BoxCatcher boxes;
        // Closing the dialog is a decision of the user and no failure, so it must end without a
        // box.
        ModalDriver driver([](QWidget* w) { w->findChild<QPushButton*>("btnClose")->click(); });
        QVERIFY(TriggerEntry(m_grid->View(), 0, 0, "Combine"));
        QVERIFY(driver.Ran());
        QVERIFY(boxes.texts.isEmpty());
    }
    QCOMPARE(m_fix->w1a->GetVWRegionList().size(), 1);
    // Neither attempt may leave traces: (1,1) keeps tx2 and (0,1) belongs to no wall.
    QCOMPARE(m_fix->w1a->GetCell(1, 1)->tx, QList<CQXIDev*>{U("tx2")});
    QCOMPARE(m_fix->w1a->GetCell(0, 1)->region, static_cast<T_VWRegion*>(nullptr));
}

void TestTableGraphicsViewMenu::splitKeepsUnitsAndSendsOneByOne()
{
    for (bool bAuto : {false, true}) {
        // The layout is used for both passes. After the first split all four cells still have tx1,
        // so the same wall can be built again for the second pass.
        m_fix->w1a->DeleteAllVWRegions();
        m_fix->w1a->SetAutoApply(bAuto);
        QVERIFY(m_fix->w1a->CreateVWRegion(T_VWRegion{0, 0, 0, 2, 2, 0, 0, 0, 0, false, "vw"}));
        m_grid->Show(m_fix->w1a);
        const QStringList rx{"rx1", "rx2", "rx3", "rx4"};
        // Counts are taken after the wall is made and before the split, so that the second pass
        // does not find lines of the first.
        QMap<QString, int> before;
        for (const QString& a : QStringList{"tx1"} + rx)
            before[a] = m_fix->Commands(a).size();
        SelectCells(m_grid->View(), {"1,0"});
        QVERIFY(TriggerEntry(m_grid->View(), 1, 0, "Split"));
        QVERIFY(m_fix->w1a->GetVWRegionList().isEmpty());
        for (int i = 0; i < 4; ++i) {
            // i runs over the block row by row: 2 gives (1,0) with rx3, 3 gives (1,1) with rx4.
            const T_Cell* pCell = m_fix->w1a->GetCell(i / 2, i % 2);
            QCOMPARE(pCell->tx, QList<CQXIDev*>{U("tx1")});
            QCOMPARE(pCell->rx, U(rx.at(i)));
            QVERIFY(!pCell->region);
        }
        for (const QString& a : QStringList{"tx1"} + rx) {
            const QList<QByteArray> lines = LinesUntilMarker(a, before.value(a));
            bool bOff = false;
            for (const QByteArray& line : lines)
                bOff |= line.contains("param s 1 en_video_wall n");
            // The command that switches the wall off must reach the TX and all four RX with
            // auto-apply, and none of them without it. Other lines are allowed in both cases.
            QVERIFY2(bOff == bAuto, qPrintable(a + ": " + QString::number(lines.size())));
        }
        // Nothing left to split.
        SelectCells(m_grid->View(), {"0,0", "1,1"});
        QVERIFY(!m_grid->View().DoUncombineCell(true));
    }
}

// ---- OSD, properties and the control dialogs ----

void TestTableGraphicsViewMenu::osdLine()
{
    // Both cells are selected but only rx1 offers an OSD, which is enough to enable the entry; crx
    // is passed over when the command is sent.
    SelectCells(m_grid->View(), {"0,0", "2,0"});
    QVERIFY(TriggerEntry(m_grid->View(), 0, 0, "Turn OSD On"));
    QVERIFY(m_fix->WaitForLine("rx1", "osd_on.sh 1 531965"));
    // crx offers no OSD: it gets nothing.
    QCOMPARE(LinesUntilMarker("crx", 0), QList<QByteArray>());
}

void TestTableGraphicsViewMenu::wallPropertiesOnTheWallPage()
{
    QVERIFY(m_fix->wall1->CreateVWRegion(T_VWRegion{0, 0, 0, 1, 2, 0, 0, 0, 0, false, "wallvw"}));
    m_grid.reset(new GridView(true));
    m_grid->Show(m_fix->wall1);
    SelectCells(m_grid->View(), {"0,1"});
    // Starts as true, so the final check fails if the driver never gets to read the tab widget.
    bool bEnabled = true;
    QString cls;
    ModalDriver driver([&](QWidget* w) {
        cls = w->metaObject()->className();
        bEnabled = w->findChild<QTabWidget*>("tabWidget")->isEnabled();
        // The dialog's modal loop has to be ended here, or TriggerEntry would not return.
        qobject_cast<QDialog*>(w)->reject();
    });
    QVERIFY(TriggerEntry(m_grid->View(), 0, 1, "Video Wall Properties"));
    QVERIFY(driver.Ran());
    QCOMPARE(cls, QString("CDlgVideoVallProp"));
    QVERIFY(!bEnabled);
}

void TestTableGraphicsViewMenu::controlDialogs()
{
    struct Case { QString entry; QString cls; };
    const QList<Case> cases{{"Remote Control", "CDlgIrCtrl"}, {"Serial", "CDlgSerialMsg"}, {"CEC Control", "CDlgCECCtrl"}};
    for (const Case& c : cases) {
        // The first selected cell in row-major order is (0,1), whatever cell was clicked.
        SelectCells(m_grid->View(), {"1,0", "0,1"});
        QList<CQXIDev*> checked;
        // The checked units are read while the dialog is open, and rejecting it lets the
        // triggering call return.
        ModalCatcher catcher(5000, [&](QDialog* pDlg) {
            checked = pDlg->findChild<QDevFilterGroupBox*>()->GetCheckedDevices();
            pDlg->reject();
        });
        QVERIFY(TriggerEntry(m_grid->View(), 1, 0, c.entry));
        QVERIFY(catcher.Seen());
        QCOMPARE(catcher.ClassName(), c.cls);
        // The click was on (1,0) with rx3, so finding rx2 alone proves that neither the clicked
        // cell nor the order of selecting decides.
        QCOMPARE(checked, QList<CQXIDev*>{U("rx2")});
    }
    // These dialogs outlive their closing as shared instances. They are removed here, while the
    // fixture's units still exist, so that no later test meets one that holds old units.
    CDlgSerialMsg::DestroyDlg();
    CDlgIrCtrl::DestroyDlg();
    delete CDlgCECCtrl::Instance();
}

void TestTableGraphicsViewMenu::doubleClickPrefersRemoteControl()
{
    PlaceRx(2, 1, "prx");
    m_grid->Show(m_fix->w1a);
    struct Case { int row; int col; QString cls; };
    // rx1 offers infrared and CEC, crx only CEC, prx neither.
    const QList<Case> cases{{0, 0, "CDlgIrCtrl"}, {2, 0, "CDlgCECCtrl"}, {2, 1, ""}, {2, 2, ""}};
    for (const Case& c : cases) {
        // A dialog opens inside the double click, so it has been seen, or not, when the click returns.
        ModalCatcher catcher;
        // The sequence Qt delivers for a real double click: press, release, double click, release.
        // The double click takes the place of the second press.
        Click(QEvent::MouseButtonPress, Qt::LeftButton, Centre(c.row, c.col));
        Click(QEvent::MouseButtonRelease, Qt::LeftButton, Centre(c.row, c.col));
        Click(QEvent::MouseButtonDblClick, Qt::LeftButton, Centre(c.row, c.col));
        Click(QEvent::MouseButtonRelease, Qt::LeftButton, Centre(c.row, c.col));
        // An empty class name means that no dialog may open: (2,1) holds an RX without either
        // control, and (2,2) holds no RX at all.
        QCOMPARE(catcher.Seen(), !c.cls.isEmpty());
        if (catcher.Seen())
            QCOMPARE(catcher.ClassName(), c.cls);
    }
    CDlgIrCtrl::DestroyDlg();
    delete CDlgCECCtrl::Instance();
}

// Supplies main() with the application object that the widgets need. The class is declared in a
// source file, so the generated moc code has to be included below it.
QTEST_MAIN(TestTableGraphicsViewMenu)
#include "tst_tablegraphicsview_menu.moc"
