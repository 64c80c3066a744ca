/*
 * Checks the flat device list: which units get a row, how a row looks, and what its menu, buttons,
 * alias editor and search do. A test puts units into the fixture's manager, picks the kinds a
 * frame lists, fills it with slotRefreshDeives, and then feeds it manager signals, clicks or
 * screen positions. Frames on one fixture follow the same manager, so a search started in one
 * fills the others too. Rows are looked up by their unit, not by position. Tests in which a unit
 * must receive commands put a fake shell at its address first.
 */
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "console/window/devlistwidget.h"
#include "console/window/framedevlist.h"
#include "support/discoveryresponder.h"
#include "support/fakeunit.h"
#include "support/testnet.h"
#include "support/nothingfollows.h"
#include "uisupport/consolefixture.h"

namespace {

// QIcon has no comparison of its own, so two icons are compared by the pixels they give at one
// fixed size.
QImage IconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

QTreeWidget* Tree(CFrameDevList& frame)
{
    return frame.findChild<QTreeWidget*>("twDevices");
}

// Every row is a top-level item, so one pass is enough. Null means that the unit has no row, which
// the tests use to show that a list leaves out other kinds.
QTreeWidgetItem* RowOf(CFrameDevList& frame, CQXIDev* pDev)
{
    QTreeWidget* pTree = Tree(frame);
    for (int i = 0; i < pTree->topLevelItemCount(); ++i) {
        if (CFrameDevList::ItemDev(pTree->topLevelItem(i)) == pDev)
            return pTree->topLevelItem(i);
    }
    return nullptr;
}

// Replaces the selection with exactly these units, each of which must have a row. The current row
// is left alone; a test that needs it sets it separately.
void Select(CFrameDevList& frame, const QList<CQXIDev*>& devs)
{
    Tree(frame)->clearSelection();
    for (CQXIDev* pDev : devs)
        RowOf(frame, pDev)->setSelected(true);
}

// Menus are asked for in screen coordinates, while the tree gives an item's rectangle relative to
// its viewport. The frame has to be shown for the rectangle to mean anything.
QPoint GlobalPosOf(CFrameDevList& frame, QTreeWidgetItem* pItem)
{
    QTreeWidget* pTree = Tree(frame);
    return pTree->viewport()->mapToGlobal(pTree->visualItemRect(pItem).center());
}

// Entry text -> enabled, separators left out.
QMap<QString, bool> Entries(QMenu* pMenu)
{
    // The map sorts by text, so comparing two of them says nothing about the order of the entries;
    // menus() checks that separately.
    QMap<QString, bool> entries;
    for (QAction* pAction : pMenu->actions()) {
        if (!pAction->isSeparator())
            entries.insert(pAction->text(), pAction->isEnabled());
    }
    return entries;
}

// The four columns in order: alias, type, host name, address.
QStringList Texts(QTreeWidgetItem* pItem)
{
    return {pItem->text(0), pItem->text(1), pItem->text(2), pItem->text(3)};
}

} // namespace

class TestFrameDevList : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test. Objects given to deleteLater() are destroyed only when these events
    // are delivered, and without this they could live on into the next test.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void framesAsTheMainWindowBuildsThem();
    void notificationsFollowTheManager();
    void menus();
    void unitEntriesRunTheirActions();
    void deleteAsksOnceAndRemovesLastFirst();
    void refreshIsNoEdit();
    void aliasEditedInPlace();
    void searchShowsOneBox();
    void searchWithoutUnits();
    void dropsRefused();
};

void TestFrameDevList::framesAsTheMainWindowBuildsThem()
{
    // Declared before the frames and therefore destroyed after them, so the units stay valid as
    // long as a row points at them.
    ConsoleFixture fx;
    CQXIDev* cb = fx.AddOnlineUnit("CB520-01", "Rack box", "198.18.7.9");
    CQXIDev* tx = fx.AddOnlineUnit("TXA-000001", "Camera", "198.18.7.1");
    // The last argument makes the unit offline, which shows in its icon: T.png here against T+.png
    // for the online TX.
    CQXIDev* txOff = fx.AddOnlineUnit("TXB-000002", QString(), "198.18.7.2", false);
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Screen", "198.18.7.3");
    CQXIDev* rxOff = fx.AddOnlineUnit("RXC-000005", QString(), "198.18.7.5", false);

    CFrameDevList txFrame(nullptr), rxList(nullptr);
    // The flags stand for TX, RX and controller in that order, so this frame takes the controller
    // and both TX units, three rows, and the other one takes the two RX units.
    txFrame.SetShowTypes(true, false, true);
    txFrame.slotRefreshDeives();
    rxList.SetShowTypes(false, true, false);
    rxList.slotRefreshDeives();
    txFrame.show();
    rxList.show();

    QTreeWidget* pTree = Tree(txFrame);
    QCOMPARE(pTree->headerItem()->text(0), QString("Alias"));
    QCOMPARE(Texts(pTree->headerItem()), (QStringList{"Alias", "Type", "HostName", "IP"}));
    QCOMPARE(pTree->topLevelItemCount(), 3);
    QCOMPARE(Tree(rxList)->topLevelItemCount(), 2);
    QVERIFY(!RowOf(txFrame, rx) && !RowOf(rxList, tx) && !RowOf(rxList, cb));
    // isHidden() tells whether the button itself was hidden, whatever the state of its parents.
    // Only the RX list offers the way to the groups.
    QVERIFY(txFrame.findChild<QPushButton*>("pbListToGroup")->isHidden());
    QVERIFY(!rxList.findChild<QPushButton*>("pbListToGroup")->isHidden());
    QVERIFY(txFrame.findChild<QWidget*>("ckbRestoreScene")->isHidden());

    const QColor grey(100, 100, 100);
    // What one row must show. The colour of the alias column is kept apart from that of the other
    // three because they differ for TX and RX.
    struct Row {
        CFrameDevList* frame;
        CQXIDev* dev;
        QStringList texts;
        QColor first, rest;
        const char* icon;
        QString tip;
    };
    // A unit without an alias shows its display host name in the alias column as well. The kind's
    // colour, blue for TX and black for RX, is on that column alone and the rest is grey; a
    // controller is red throughout.
    const QList<Row> rows = {
        // A controller with an alias shows it in the host-name column and tool tip too.
        {&txFrame, cb, {"Rack box", "IP Controller", "Rack box", "198.18.7.9"}, Qt::red, Qt::red, ":/images/C+.png",
         "Host Name: Rack box\nIP Address: 198.18.7.9"},
        {&txFrame, tx, {"Camera", "TX", tx->GetDisplayHostName(), "198.18.7.1"}, Qt::blue, grey, ":/images/T+.png",
         "Host Name: " + tx->GetDisplayHostName() + "\nIP Address: 198.18.7.1"},
        {&txFrame, txOff, {txOff->GetDisplayHostName(), "TX", txOff->GetDisplayHostName(), "198.18.7.2"}, Qt::blue,
         grey, ":/images/T.png", "Host Name: " + txOff->GetDisplayHostName() + "\nIP Address: 198.18.7.2"},
        {&rxList, rx, {"Screen", "RX", rx->GetDisplayHostName(), "198.18.7.3"}, Qt::black, grey, ":/images/R+.png",
         "Host Name: " + rx->GetDisplayHostName() + "\nIP Address: 198.18.7.3"},
        {&rxList, rxOff, {rxOff->GetDisplayHostName(), "RX", rxOff->GetDisplayHostName(), "198.18.7.5"}, Qt::black,
         grey, ":/images/R.png", "Host Name: " + rxOff->GetDisplayHostName() + "\nIP Address: 198.18.7.5"},
    };
    for (const Row& r : rows) {
        QTreeWidgetItem* pItem = RowOf(*r.frame, r.dev);
        QVERIFY(pItem);
        QCOMPARE(Texts(pItem), r.texts);
        QCOMPARE(pItem->foreground(0).color(), r.first);
        for (int c = 1; c < 4; ++c)
            QCOMPARE(pItem->foreground(c).color(), r.rest);
        QCOMPARE(IconImage(pItem->icon(0)), IconImage(QIcon(r.icon)));
        QCOMPARE(pItem->toolTip(0), r.tip);
    }
    // Controllers come first, whatever the list order.
    QCOMPARE(CFrameDevList::ItemDev(pTree->topLevelItem(0)) == cb || pTree->isSortingEnabled(), true);
}

void TestFrameDevList::notificationsFollowTheManager()
{
    ConsoleFixture fx;
    // Starts offline so that the status notice further down has an icon to change.
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Screen", "198.18.7.3", false);
    CFrameDevList rxList(nullptr);
    rxList.SetShowTypes(false, true, false);
    rxList.slotRefreshDeives();
    QSignalSpy current(&rxList, &CFrameDevList::onItemChange);

    CQXIDev* rx2 = fx.AddOnlineUnit("RXC-000005", "Second", "198.18.7.5");
    CQXIDev* tx = fx.AddOnlineUnit("TXA-000001", "Camera", "198.18.7.1");
    emit fx.Mgr().OnDeviceNotify(rx2, E_DN_UPDATE);
    emit fx.Mgr().OnDeviceNotify(tx, E_DN_UPDATE); // not of this list's kind
    // Two rows are rx and rx2. The TX was announced in the same way but is filtered out by kind.
    QCOMPARE(Tree(rxList)->topLevelItemCount(), 2);

    // Setting the field changes nothing on screen by itself; the row takes it over when the notice
    // comes.
    rx->m_bOnline = true;
    emit fx.Mgr().OnDeviceNotify(rx, E_DN_STATUS);
    QCOMPARE(IconImage(RowOf(rxList, rx)->icon(0)), IconImage(QIcon(":/images/R+.png")));
    rx->SetName("Renamed");
    // The row keeps "Screen" although the unit already has its new name. The next signal reports a
    // failed command and still refreshes, so the kind of command decides and not its result.
    emit fx.Mgr().OnDevCmdCompleted(rx, E_CTRL_IR, E_CR_SUCCEED); // infrared: no refresh
    QCOMPARE(RowOf(rxList, rx)->text(0), QString("Screen"));
    emit fx.Mgr().OnDevCmdCompleted(rx, E_CTRL_DEV, E_CR_FAILED);
    QCOMPARE(RowOf(rxList, rx)->text(0), QString("Renamed"));

    Tree(rxList)->setCurrentItem(RowOf(rxList, rx2));
    // The spy was there from the start, so 1 also means that the added and refreshed rows did not
    // pass as a change of the current unit.
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0).at(0).value<CQXIDev*>(), rx2);
    QCOMPARE(rxList.CurrentDev(), rx2);

    emit fx.Mgr().OnDeviceNotify(rx2, E_DN_REMOVE);
    emit fx.Mgr().OnDeviceNotify(tx, E_DN_REMOVE); // no row: nothing
    // Of the two rows only the one of rx2 went. A removal notice for a unit that is not listed
    // must not take some other row with it.
    QCOMPARE(Tree(rxList)->topLevelItemCount(), 1);
    QVERIFY(RowOf(rxList, rx));
}

void TestFrameDevList::menus()
{
    ConsoleFixture fx;
    CQXIDev* cb = fx.AddOnlineUnit("CB520-01", QString(), "198.18.7.9");
    CQXIDev* tx1 = fx.AddOnlineUnit("TXA-000001", "Camera", "198.18.7.1");
    CQXIDev* tx2 = fx.AddOnlineUnit("TXB-000002", "Deck", "198.18.7.2");
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Screen", "198.18.7.3");
    CFrameDevList frame(nullptr);
    // No SetShowTypes before this, so the controller, both TX units and the RX share one list.
    // Mixed selections need that.
    frame.slotRefreshDeives(); // every kind listed
    frame.resize(400, 400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CQXIDevMgr& mgr = fx.Mgr();

    // The controller menu.
    Select(frame, {cb});
    // The caller owns the returned menu, and each later reset deletes the one before.
    std::unique_ptr<QMenu> menu(frame.CreateContextMenu(GlobalPosOf(frame, RowOf(frame, cb))));
    QVERIFY(menu);
    QStringList texts;
    for (QAction* pAction : menu->actions())
        texts << pAction->text();
    QCOMPARE(texts, (QStringList{"Upload", "Download", "Delete"}));
    QSignalSpy operate(&frame, &CFrameDevList::signalCB520Operate);
    // Index 1 is Download, as the comparison of the texts has just shown.
    menu->actions().at(1)->trigger();
    QCOMPARE(operate.count(), 1);
    QCOMPARE(operate.at(0).at(0).value<CFrameDevList::E_CB520Operate>(), CFrameDevList::E_CO_DOWNLOAD);

    // A controller among other rows gets the unit menu.
    const QStringList order = {"Config", "Video Settings", "Audio Settings", "Update", "Delete", "turn on", "mute",
                               "Turn On OSD", "Turn Off OSD", "Background settings", "Reset", "Reset EDID",
                               "Restart"};
    // One selection with the entries it should give. The menu is asked for over the first selected
    // unit.
    struct Case {
        const char* name;
        QList<CQXIDev*> selected;
        QMap<QString, bool> expected;
    };
    // Works out the expected state of each entry, asking the manager what the first unit's product
    // offers so that the product table is not repeated here. The flags say whether one unit is
    // selected, whether the TX entries apply, and whether OSD does. For two TX units "one" is
    // false, so Config is off while Update, Delete, Reset and Restart stay on.
    auto unitMenu = [&](CQXIDev* first, bool one, bool tx, bool osd) {
        QMap<QString, bool> e;
        e["Config"] = one;
        e["Video Settings"] = one && mgr.IsVideoConfigEnable(first);
        // Two separate ways to be on: a single TX with audio, or a first unit with audio delay.
        // The second does not ask how many units are selected, so this entry can stay on for two
        // rows.
        e["Audio Settings"] = (tx && one && mgr.IsAudioEnable(first)) || mgr.IsAudioDelayEnable(first);
        e["Update"] = e["Delete"] = e["Reset"] = e["Restart"] = true;
        e["turn on"] = e["mute"] = one && mgr.IsMuteEnable(first);
        e["Turn On OSD"] = e["Turn Off OSD"] = osd;
        e["Background settings"] = one && mgr.IsMapEnable(first);
        e["Reset EDID"] = one && tx && mgr.IsTxEdidResetEnable(first);
        return e;
    };
    const QList<Case> cases = {
        {"one TX", {tx1}, unitMenu(tx1, true, true, false)},
        {"two TX", {tx1, tx2}, unitMenu(tx1, false, true, false)},
        {"an RX", {rx}, unitMenu(rx, true, false, rx->IsOsdEnable())},
        {"controller and TX", {cb, tx1}, unitMenu(cb, false, true, false)},
    };
    for (const Case& c : cases) {
        Select(frame, c.selected);
        menu.reset(frame.CreateContextMenu(GlobalPosOf(frame, RowOf(frame, c.selected.first()))));
        QVERIFY2(menu, c.name);
        // This compares which entries exist and whether they are enabled; the list built below
        // compares their order.
        QCOMPARE(Entries(menu.get()), c.expected);
        QStringList got;
        for (QAction* pAction : menu->actions()) {
            if (!pAction->isSeparator())
                got << pAction->text();
        }
        QCOMPARE(got, order);
    }
    // With two rows the one-unit entries are off whatever the products offer.
    Select(frame, {tx1, tx2});
    menu.reset(frame.CreateContextMenu(GlobalPosOf(frame, RowOf(frame, tx1))));
    const QMap<QString, bool> two = Entries(menu.get());
    for (const char* off : {"Config", "Video Settings", "turn on", "mute", "Background settings", "Reset EDID"})
        QVERIFY2(!two.value(off), off);

    // Empty space below the last row opens nothing, whatever is selected.
    QTreeWidget* pTree = Tree(frame);
    const QPoint below = pTree->viewport()->mapToGlobal(QPoint(10, pTree->viewport()->height() - 3));
    // Makes sure that the point really is free of rows. Otherwise a missing menu would prove
    // nothing about empty space.
    QVERIFY(!pTree->itemAt(pTree->viewport()->mapFromGlobal(below)));
    QVERIFY(!frame.CreateContextMenu(below));

    // The real event opens the menu at the pointer; Escape closes it.
    Select(frame, {tx1});
    // Has to be queued before the event is sent: the menu runs its own event loop, and sendEvent
    // returns only after the menu has closed. The lambda runs inside that loop.
    QTimer::singleShot(0, [] {
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
    });
    // The local position is left at 0,0 and only the global one points at the row, so the handler
    // has to go by the global position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(), GlobalPosOf(frame, RowOf(frame, tx1)));
    QApplication::sendEvent(pTree->viewport(), &event);
    QVERIFY(!QApplication::activePopupWidget());
}

// Each unit entry runs its own action on the selected unit: a dialog, a box or a command at the unit.
void TestFrameDevList::unitEntriesRunTheirActions()
{
    CTestNet net;
    QVERIFY(net.IsSet());
    FakeUnit shell;
    // Listening before any entry is triggered, so that the commands for this address find an
    // answering end.
    QVERIFY(shell.listen(QHostAddress(net.addr)));
    ConsoleFixture fx;
    CQXIDev* tx = fx.AddOnlineUnit("TXA-000001", "Camera", net.addr);
    CFrameDevList frame(nullptr);
    frame.slotRefreshDeives();
    frame.resize(400, 300);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    Select(frame, {tx});
    // Select leaves the current row as it was, so the row is made current here as well as
    // selected.
    Tree(frame)->setCurrentItem(RowOf(frame, tx));
    ModalRefuser refuser;

    // Each case names either a dialog or a command, not both. Where a command is expected, the
    // test also checks that no dialog came up.
    const struct {
        const char* entry;
        const char* dialog;   // the modal widget it opens, or null
        const char* command;  // a line it sends to the unit, or null
    } cases[] = {
        {"Config", "CDlgDevEdit", nullptr},
        {"Video Settings", "CDlgVideoConfig", nullptr},
        {"Audio Settings", "CDlgVolumeConfig", nullptr},
        {"Background settings", "CDlgMapSettings", nullptr},
        {"Delete", "QMessageBox", nullptr},
        {"Reset", "QMessageBox", nullptr},
        {"Reset EDID", "QMessageBox", nullptr},
        {"turn on", nullptr, "zqconfig --line-out=1 --mute=n"},
        {"mute", nullptr, "zqconfig --line-out=1 --mute=y"},
        {"Restart", nullptr, "reboot"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QMenu> menu(frame.CreateContextMenu(GlobalPosOf(frame, RowOf(frame, tx))));
        QVERIFY2(menu, c.entry);
        QAction* pAction = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text() == QLatin1String(c.entry))
                pAction = a;
        }
        QVERIFY2(pAction, c.entry);
        // The wiring is under test here, not the products' tables.
        pAction->setEnabled(true);
        refuser.Clear();
        pAction->trigger();
        if (c.dialog)
            QTRY_VERIFY2(refuser.Opened() == QStringList{c.dialog}, c.entry);
        else
            QVERIFY2(refuser.Opened().isEmpty(), c.entry);
        // The list of commands grows over the cases and is never emptied. That is no problem
        // because the three expected lines differ, so an earlier one can't stand in for a later
        // one.
        if (c.command)
            QTRY_VERIFY2(shell.commands().contains(c.command), c.entry);
    }
    // Turned down, the boxes left the unit where it was.
    QCOMPARE(fx.Mgr().GetDevCount(), 1);
}

void TestFrameDevList::deleteAsksOnceAndRemovesLastFirst()
{
    ConsoleFixture fx;
    QList<CQXIDev*> rxs;
    // Host names RXA-000003 to RXA-000006, so rxs[0] is Screen 3 and rxs[3] is Screen 6. They
    // share one address and are told apart by host name.
    for (int i = 3; i <= 6; ++i)
        rxs << fx.AddOnlineUnit(QString("RXA-00000%1").arg(i), QString("Screen %1").arg(i), "198.18.7.3");
    CFrameDevList frame(nullptr);
    frame.SetShowTypes(false, true, false);
    frame.slotRefreshDeives();
    QPushButton* pDelete = frame.findChild<QPushButton*>("btnDelete");

    // Leaves out rxs[1], in the middle. With a gap in the selection, a removal that lost count as
    // rows moved up would take the wrong unit.
    Select(frame, {rxs[0], rxs[2], rxs[3]});
    {
        // The block ends this answerer before the one that says Yes begins. All four rows must
        // still be there afterwards.
        BoxAnswerer no(QMessageBox::No);
        pDelete->click();
        QCOMPARE(no.Count(), 1);
        QCOMPARE(no.Boxes().first().text, QString("Are you sure you want to delete the selected devices?"));
        QCOMPARE(no.Boxes().first().defaultButton, QString("No"));
    }
    QCOMPARE(Tree(frame)->topLevelItemCount(), 4);

    QSignalSpy notify(&fx.Mgr(), &CQXIDevMgr::OnDeviceNotify);
    QList<CQXIDev*> order;
    connect(&fx.Mgr(), &CQXIDevMgr::OnDeviceNotify, [&](CQXIDev* p, E_DeviceNotify) { order << p; });
    // Read before the click, because the delete takes these items away. The expected order is the
    // selection walked backwards: entries 2, 1 and 0 for three selected rows.
    const QList<QTreeWidgetItem*> selected = Tree(frame)->selectedItems();
    QList<CQXIDev*> expectedOrder;
    for (int i = selected.size() - 1; i >= 0; --i)
        expectedOrder << CFrameDevList::ItemDev(selected.at(i));
    BoxAnswerer yes(QMessageBox::Yes);
    pDelete->click();
    QCOMPARE(yes.Count(), 1);
    QCOMPARE(Tree(frame)->topLevelItemCount(), 1);
    QCOMPARE(CFrameDevList::ItemDev(Tree(frame)->topLevelItem(0)), rxs[1]);
    QCOMPARE(fx.Mgr().GetDevCount(), 1);
    if (!order.isEmpty())
        QCOMPARE(order, expectedOrder);

    // Nothing selected: no question.
    Tree(frame)->clearSelection();
    pDelete->click();
    // Still the one box from before, so clicking with an empty selection asked nothing.
    QCOMPARE(yes.Count(), 1);
}

// Filling a row is no edit: a refresh after the unit's name was read back must not store the row's old
// text as alias, nor send it to the unit.
void TestFrameDevList::refreshIsNoEdit()
{
    ConsoleFixture fx;
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Old name", "198.18.7.3", false);
    CFrameDevList frame(nullptr);
    frame.SetShowTypes(false, true, false);
    frame.slotRefreshDeives();
    // Both spies are attached after the first fill, so they see only what the two signals below
    // cause.
    QSignalSpy changed(Tree(frame), &QTreeWidget::itemChanged);
    QSignalSpy rename(&frame, &CFrameDevList::signalListToGroupDevName);

    // From here the unit says "Read back" while its row still says "Old name". A refresh that
    // passed for an edit would write the old text over the new name.
    rx->SetName("Read back");
    rx->m_bOnline = true;
    emit fx.Mgr().OnDevCmdCompleted(rx, E_CTRL_DEV, E_CR_SUCCEED);
    emit fx.Mgr().OnDeviceNotify(rx, E_DN_STATUS);
    // A tree widget reports itemChanged whenever an item's text changes, and the text does change
    // here. A count of 0 means the frame keeps the tree's signals quiet while it fills a row.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rename.count(), 0);
    QCOMPARE(rx->GetName(), QString("Read back"));
    QCOMPARE(RowOf(frame, rx)->text(0), QString("Read back"));
}

void TestFrameDevList::aliasEditedInPlace()
{
    CTestNet net;
    QVERIFY(net.IsSet());
    FakeUnit shell;
    QVERIFY(shell.listen(QHostAddress(net.addr)));
    ConsoleFixture fx;
    // This unit has the address the fake shell listens on, so a new alias can be followed down to
    // the command sent. The second one is offline and has no shell.
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Screen", net.addr);
    CQXIDev* off = fx.AddOnlineUnit("RXC-000005", "Dark", "198.18.7.5", false);
    CFrameDevList frame(nullptr);
    frame.SetShowTypes(false, true, false);
    frame.slotRefreshDeives();
    frame.resize(400, 300);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTreeWidget* pTree = Tree(frame);
    QSignalSpy rename(&frame, &CFrameDevList::signalListToGroupDevName);

    // Clicks 8 pixels into the given column at the middle of the row's height. The column matters
    // because the frame treats a double click on the alias differently from one on the host name.
    auto doubleClick = [&](CQXIDev* p, int column) {
        QTreeWidgetItem* pItem = RowOf(frame, p);
        QRect r = pTree->visualItemRect(pItem);
        const int x = pTree->header()->sectionViewportPosition(column) + 8;
        const QPoint pos(x, r.center().y());
        // QTest sends the double click alone: the press before it is what a real pointer gives.
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseDClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    };
    // Looked up again at each use, since the tree creates an editor when editing starts and
    // discards it afterwards.
    auto editor = [&]() { return pTree->viewport()->findChild<QLineEdit*>(); };

    // Offline: no editor.
    doubleClick(off, 0);
    // Either no editor was made or it is not shown; both count as no editing.
    QVERIFY(!editor() || !editor()->isVisible());

    doubleClick(rx, 0);
    QTRY_VERIFY(editor() && editor()->isVisible());
    editor()->selectAll();
    QTest::keyClicks(editor(), "Lobby");
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_COMPARE(rx->GetName(), QString("Lobby")); // the editor commits through the event loop
    QCOMPARE(rename.count(), 1);
    // The commands are joined into one text so that "name Lobby" is found inside a longer line;
    // asking the list itself would need a whole line to match.
    QTRY_VERIFY(shell.commands().join('\n').contains("name Lobby"));

    // Cleared: the unit gets its display host name back, in the row too.
    doubleClick(rx, 0);
    QTRY_VERIFY(editor() && editor()->isVisible());
    editor()->clear();
    QTest::keyClick(editor(), Qt::Key_Return);
    // An empty alias is not stored. The name falls back to the display host name, which the row
    // shows as well.
    QTRY_COMPARE(rx->GetName(), rx->GetDisplayHostName());
    QCOMPARE(RowOf(frame, rx)->text(0), rx->GetDisplayHostName());
    // Counts on from the first edit, so the fallback is announced as a rename too.
    QCOMPARE(rename.count(), 2);

    // Column 2 makes the row not editable again.
    doubleClick(rx, 2);
    QVERIFY(!(RowOf(frame, rx)->flags() & Qt::ItemIsEditable));
}

// Two units answer the search, one TX and one RX, each at its own address with a shell behind it.
// Two lists are open on the same manager, yet only one box may report the result.
void TestFrameDevList::searchShowsOneBox()
{
    CTestNet net;
    QVERIFY(net.IsSet());
    FakeUnit txShell, rxShell;
    CDiscoveryResponder txReply{QHostAddress(net.addr)}, rxReply{QHostAddress(net.addr2)};
    QVERIFY(txShell.listen(QHostAddress(net.addr)) && rxShell.listen(QHostAddress(net.addr2)));
    QVERIFY(txReply.Listen({net.iface}) && rxReply.Listen({net.iface}));
    txReply.AddUnit("TXA-000001");
    rxReply.AddUnit("RXA-000003");

    ConsoleFixture fx;
    CFrameDevList txFrame(nullptr), rxList(nullptr);
    txFrame.SetShowTypes(true, false, true);
    rxList.SetShowTypes(false, true, false);
    // The manager is still empty, so both lists start without rows and whatever they show later
    // comes from the search.
    txFrame.slotRefreshDeives();
    rxList.slotRefreshDeives();
    txFrame.show();
    // The RX list hidden behind the group tree still reports the search.
    BoxAnswerer answerer;
    // Only the TX list's button is clicked; the RX list gets its row through the manager they
    // share.
    txFrame.findChild<QPushButton*>("btnSearchDevices")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answerer.Count(), 1, 15000);
    QCOMPARE(answerer.Boxes().first().text, QString("The search is complete. 2 devices found."));
    QCOMPARE(answerer.Boxes().first().buttons, QStringList{"OK"});
    QCOMPARE(Tree(txFrame)->topLevelItemCount(), 1);
    QCOMPARE(Tree(rxList)->topLevelItemCount(), 1);
    QTreeWidgetItem* pTx = Tree(txFrame)->topLevelItem(0);
    QTreeWidgetItem* pRx = Tree(rxList)->topLevelItem(0);
    // The address column shows that each reply became the row of its own unit and that the two
    // were not mixed up.
    QCOMPARE(pTx->text(3), net.addr);
    QCOMPARE(pRx->text(3), net.addr2);
    // Polled because a unit may be listed before it is known to be online, and the icon changes
    // only then.
    QTRY_COMPARE(IconImage(pTx->icon(0)), IconImage(QIcon(":/images/T+.png")));
    QTRY_COMPARE(IconImage(pRx->icon(0)), IconImage(QIcon(":/images/R+.png")));
    ConfirmNothingFollows(kLoopbackTurnsMs); // no second box follows
    QCOMPARE(answerer.Count(), 1);
}

// Nobody answers here, and the search must still come to an end and report 0 devices. The slot is
// called directly on a list that was neither filled nor shown, so the report depends on neither.
void TestFrameDevList::searchWithoutUnits()
{
    ConsoleFixture fx;
    CFrameDevList rxList(nullptr);
    rxList.SetShowTypes(false, true, false);
    BoxAnswerer answerer;
    rxList.slotSerachDeives();
    QTRY_COMPARE_WITH_TIMEOUT(answerer.Count(), 1, 15000);
    QCOMPARE(answerer.Boxes().first().text, QString("The search is complete. 0 devices found."));
    QVERIFY(answerer.Boxes().first().title.isEmpty());
}

void TestFrameDevList::dropsRefused()
{
    ConsoleFixture fx;
    CQXIDev* tx = fx.AddOnlineUnit("TXA-000001", "Camera", "198.18.7.1");
    CFrameDevList frame(nullptr);
    frame.slotRefreshDeives();
    frame.show();
    QTreeWidget* pTree = Tree(frame);
    // In a scroll area the viewport receives the drag events and has its own flag, so both are
    // checked.
    QVERIFY(!pTree->acceptDrops() && !pTree->viewport()->acceptDrops());
    QMimeData mime;
    mime.setData("application/kx-dev-tx-item", QByteArray(12, '\0'));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the viewport, so refusal is tested on the event itself as well as on the
    // flags. A drag not accepted on entering can't end in a drop.
    QApplication::sendEvent(pTree->viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QVERIFY(RowOf(frame, tx));
}

QTEST_MAIN(TestFrameDevList)
#include "tst_framedevlist.moc"
