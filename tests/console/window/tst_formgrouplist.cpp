/*
 * Checks the group tree against the device manager behind it. A full refresh builds the rows from
 * the manager's groups, walls and units and writes corrected groups and sequence numbers back,
 * while device signals, the up and down buttons and direct calls change single rows afterwards.
 * Most tests therefore fill the fixture, refresh once, act, and then compare the whole branch as
 * one line of text made by Shape(). Rows find their unit or wall through a registered handle,
 * which the last test puts under strain.
 */
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "console/window/formgrouplist.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "support/addressreuse.h"
#include "uisupport/consolefixture.h"

// Lets a QVariant hold the pointer, which is how a signal spy keeps the argument of
// signalGroupItemforAliasModity.
Q_DECLARE_METATYPE(QTreeWidgetItem*)

namespace {

// Finds the tree by its object name, since the list is reached from outside; the name in the form
// has to stay the same.
QTreeWidget* Tree(CFormGroupList& list)
{
    return list.findChild<QTreeWidget*>("twGroupManageList");
}

// "text(NO.)" of each child, with the children of walls in brackets.
QString Shape(QTreeWidgetItem* pItem)
{
    // The item itself is not part of the result, only what lies below it. Any child that has
    // children gets brackets, groups included: a group G at number 2 holding one unit gives
    // "G(2)[Screen(1)]", and an empty one just "G(2)".
    QStringList parts;
    for (int i = 0; i < pItem->childCount(); ++i) {
        QTreeWidgetItem* pChild = pItem->child(i);
        QString part = pChild->text(0) + "(" + pChild->text(2) + ")";
        if (pChild->childCount() > 0)
            part += "[" + Shape(pChild) + "]";
        parts << part;
    }
    return parts.join(' ');
}

} // namespace

class TestFormGroupList : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test. Objects given to deleteLater() wait for an event loop that a plain
    // test may never enter, so they are deleted here and do not reach into the next test.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void rebuildOfAFixtureProject();
    void emptyManagerGetsUngrouped();
    void unstableOrder();
    void upAndDown();
    void upNextToAWallKeepsThePage();
    void followsDeviceNotify();
    void missingUngroupedIsMadeOnDemand();
    void placeWithoutWallItemKeepsTheUnit();
    void finders();
    void rowOfAnObjectThatWentFindsNothingAtItsAddress_data();
    void rowOfAnObjectThatWentFindsNothingAtItsAddress();
};

// Covers the ways a unit or wall can be placed in one project: a known group, a missing group, a
// wall in the same group and a wall in another one.
void TestFormGroupList::rebuildOfAFixtureProject()
{
    ConsoleFixture fx;
    CQXIDevMgr& mgr = fx.Mgr();
    mgr.AddGroup("Lab", 2);
    mgr.AddGroup("Spare", 1);
    CQXIScene* hall = fx.AddWall("Hall", "Lab", 1);
    // No record exists for the group "Nowhere", so this wall has to end up in "ungrouped".
    CQXIScene* orphan = fx.AddWall("Orphan", "Nowhere", 2);
    fx.AddOnlineUnit("TXA-000001", "Camera", "198.18.7.1");
    CQXIDev* inWall = fx.AddOnlineUnit("RXA-000003", "Left", "198.18.7.3");
    inWall->SetGroup("Lab");
    inWall->SetVideoWall(hall);
    inWall->SetSequence(4);
    // The last argument leaves the unit offline, which is why its row shows R.png further down
    // while the online one in the wall shows R+.png.
    CQXIDev* loose = fx.AddOnlineUnit("RXA-000004", "Desk", "198.18.7.4", false);
    loose->SetGroup("Lab");
    // Far from its real place on purpose: as the second child of Lab it must come back as 2.
    loose->SetSequence(9);
    CQXIDev* noGroup = fx.AddOnlineUnit("RXC-000005", "Spare screen", "198.18.7.5");
    CQXIDev* otherWall = fx.AddOnlineUnit("RXA-000006", "Away", "198.18.7.6");
    otherWall->SetGroup("Spare");
    otherWall->SetVideoWall(hall); // its wall lies in another group
    fx.AddController("CB520-01");

    CFormGroupList list;
    list.slotRefreshDeives();
    QTreeWidget* pTree = Tree(list);
    QCOMPARE(pTree->topLevelItemCount(), 1);
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
    QCOMPARE(pRoot->text(0), QString("All Groups"));
    QVERIFY(pRoot->isExpanded());
    QCOMPARE(CFormGroupList::ItemType(pRoot), CFormGroupList::E_IT_ALL);
    // Numbers are dealt out again from 1 at every level. "ungrouped" comes first, so Spare moves
    // from 1 to 2 and Lab from 2 to 3. Away stands directly under Spare because its wall belongs
    // to Lab. The TX and the controller have no row at all.
    QCOMPARE(Shape(pRoot), QString("ungrouped(1)[Orphan(1) Spare screen(2)] Spare(2)[Away(1)] "
                                   "Lab(3)[Hall(1)[Left(1)] Desk(2)]"));
    QCOMPARE(QStringList({pTree->headerItem()->text(0), pTree->headerItem()->text(1), pTree->headerItem()->text(2),
                          pTree->headerItem()->text(3)}),
             (QStringList{"Name(Alias)", "Type", "NO.", "HostName"}));
    // The model follows: fallback groups and sequences.
    QCOMPARE(orphan->GetGroup(), QString("ungrouped"));
    QCOMPARE(noGroup->GetGroup(), QString("ungrouped"));
    QCOMPARE(loose->GetSequence(), 2);
    QCOMPARE(mgr.GetGroupNameAt(0), QString("ungrouped"));

    QTreeWidgetItem* pLab = list.FindGroupItem("Lab");
    QCOMPARE(pLab->text(1), QString("Group"));
    QCOMPARE(CFormGroupList::ItemType(pLab), CFormGroupList::E_IT_GROUP);
    QTreeWidgetItem* pHall = pLab->child(0);
    QCOMPARE(CFormGroupList::ItemWall(pHall), hall);
    QCOMPARE(pHall->text(1), QString("Video Wall"));
    QTreeWidgetItem* pDesk = pLab->child(1);
    QCOMPARE(CFormGroupList::ItemDev(pDesk), loose);
    QCOMPARE(pDesk->text(1), QString("RX"));
    QCOMPARE(pDesk->text(3), loose->GetDisplayHostName());
    // QIcon has no comparison of its own, so both icons are drawn at the same size and their
    // pixels compared.
    QCOMPARE(pDesk->icon(0).pixmap(16).toImage(), QIcon(":/images/R.png").pixmap(16).toImage());
    QCOMPARE(pHall->child(0)->icon(0).pixmap(16).toImage(), QIcon(":/images/R+.png").pixmap(16).toImage());
    // A rebuild gives texts and icons; tool tip and colours come with the next refresh of the item.
    QVERIFY(pDesk->toolTip(0).isEmpty());
    CFormGroupList::UpdateDevItem(pDesk, loose);
    QCOMPARE(pDesk->toolTip(0), "Host Name: " + loose->GetDisplayHostName() + "\nIP Address: 198.18.7.4");
    QCOMPARE(pDesk->foreground(2).color(), QColor(100, 100, 100));
    // A rebuild selects nothing by itself.
    QVERIFY(!list.CurrentItem());
}

void TestFormGroupList::emptyManagerGetsUngrouped()
{
    ConsoleFixture fx;
    // Either the group is deleted or there was none to begin with; both ways the manager starts
    // with no group record.
    QVERIFY(fx.Mgr().DeleteGroup("ungrouped") || fx.Mgr().GetGroupCount() == 0);
    QCOMPARE(fx.Mgr().GetGroupCount(), 0);
    CFormGroupList list;
    list.slotRefreshDeives();
    QCOMPARE(Shape(Tree(list)->topLevelItem(0)), QString("ungrouped(1)"));
    // The refresh makes the record in the manager too, not only the row in the tree.
    QCOMPARE(fx.Mgr().GetGroupCount(), 1);
    QCOMPARE(fx.Mgr().IndexOfGroup("ungrouped"), 0);
}

// Pins the order of units that share a sequence number. "first" and "second" both have 2 and
// "third" has 1: "third" leads, and the two equal ones come out in reverse of the order in which
// they were added. A stable sort would give "third(1) first(2) second(3)" and fail here.
void TestFormGroupList::unstableOrder()
{
    ConsoleFixture fx;
    fx.Mgr().AddGroup("G", 1);
    const char* hosts[] = {"RXA-000003", "RXA-000004", "RXA-000005"};
    const int seqs[] = {2, 2, 1};
    const char* names[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        CQXIDev* pDev = fx.AddOnlineUnit(hosts[i], names[i], "198.18.7.3");
        pDev->SetGroup("G");
        pDev->SetSequence(seqs[i]);
    }
    CFormGroupList list;
    list.slotRefreshDeives();
    QCOMPARE(Shape(list.FindGroupItem("G")), QString("third(1) second(2) first(3)"));
}

void TestFormGroupList::upAndDown()
{
    ConsoleFixture fx;
    fx.Mgr().AddGroup("G", 1);
    CQXIScene* wall = fx.AddWall("W", "G", 1);
    QList<CQXIDev*> rxs;
    for (int i = 0; i < 2; ++i) {
        CQXIDev* pDev = fx.AddOnlineUnit(QString("RXA-00000%1").arg(i + 3), QString("rx%1").arg(i), "198.18.7.3");
        pDev->SetGroup("G");
        // The wall has number 1, so the units take 2 and 3 and the refresh has nothing to
        // renumber.
        pDev->SetSequence(i + 2);
        rxs << pDev;
    }
    CFormGroupList list;
    list.slotRefreshDeives();
    QPushButton* pUp = list.findChild<QPushButton*>("pbUpItem");
    QPushButton* pDown = list.findChild<QPushButton*>("pbDownItem");
    // With no current row there is nothing to move, so both buttons are off.
    QVERIFY(!pUp->isEnabled() && !pDown->isEnabled());

    list.SelectFirstItem();
    QVERIFY(!pUp->isEnabled() && !pDown->isEnabled());
    QTreeWidgetItem* pGroup = list.FindGroupItem("G");
    QCOMPARE(Shape(pGroup), QString("W(1) rx0(2) rx1(3)"));
    Tree(list)->setCurrentItem(pGroup->child(0));
    // The wall is the first child of its group and can only go down.
    QVERIFY(!pUp->isEnabled() && pDown->isEnabled());

    pDown->click();
    // Walls and units share one numbering inside a group, so a wall can change places with a unit.
    // Here W goes from 1 to 2 and rx0 from 2 to 1, in the row texts and in the records at once.
    QCOMPARE(Shape(pGroup), QString("rx0(1) W(2) rx1(3)"));
    // The moved row stays current, so a further click moves the same row again.
    QCOMPARE(list.CurrentItem(), pGroup->child(1));
    QCOMPARE(wall->GetSequence(), 2);
    QCOMPARE(rxs[0]->GetSequence(), 1);
    QVERIFY(pUp->isEnabled() && pDown->isEnabled());
    pUp->click();
    QCOMPARE(Shape(pGroup), QString("W(1) rx0(2) rx1(3)"));
    QCOMPARE(wall->GetSequence(), 1);
    QCOMPARE(rxs[0]->GetSequence(), 2);

    // Groups: the NO. texts move at once, the records at the next sequence writing.
    Tree(list)->setCurrentItem(pGroup);
    QCOMPARE(list.FindGroupItem("ungrouped")->text(2), QString("1"));
    // Of the two groups G is the last, so only up is possible.
    QVERIFY(pUp->isEnabled() && !pDown->isEnabled());
    pUp->click();
    QCOMPARE(Tree(list)->topLevelItem(0)->child(0), pGroup);
    QCOMPARE(pGroup->text(2), QString("1"));
    QCOMPARE(fx.Mgr().GetGroupNameAt(0), QString("ungrouped"));
    // Two steps bring the records into line: the first writes the numbers shown in the tree to the
    // groups, the second puts the manager's list in that order. Before them the manager still has
    // "ungrouped" in front.
    list.slotUpdateSeq();
    fx.Mgr().SortGroups();
    QCOMPARE(fx.Mgr().GetGroupNameAt(0), QString("G"));
    QCOMPARE(list.CurrentItem(), pGroup);
}

// Taking the current RX out for the move would make its neighbour current for a moment: with a wall there,
// that would switch the page to the wall's layouts.
void TestFormGroupList::upNextToAWallKeepsThePage()
{
    ConsoleFixture fx;
    fx.Mgr().AddGroup("Hall", 1);
    fx.AddWall("W", "Hall", 2);
    QList<CQXIDev*> rxs;
    for (int i = 0; i < 2; ++i) {
        CQXIDev* pDev = fx.AddOnlineUnit(QString("RXA-00000%1").arg(i + 3), QString("r%1").arg(i + 2), "198.18.7.3");
        pDev->SetGroup("Hall");
        // Gives r2 number 1 and r3 number 3, leaving 2 for the wall between them.
        pDev->SetSequence(i == 0 ? 1 : 3);
        rxs << pDev;
    }
    CFormGroupList list;
    list.slotRefreshDeives();
    QTreeWidgetItem* pGroup = list.FindGroupItem("Hall");
    QCOMPARE(Shape(pGroup), QString("r2(1) W(2) r3(3)"));
    Tree(list)->setCurrentItem(pGroup->child(2));
    // The spies are made after the row is selected, so the signals of that selection are not
    // counted.
    QSignalSpy wall(&list, &CFormGroupList::onItemClickVW);
    QSignalSpy layout(&list, &CFormGroupList::onItemClickLayout);
    QSignalSpy group(&list, &CFormGroupList::onItemClickGroup);
    QSignalSpy unit(&list, &CFormGroupList::onItemChange);
    // The tree's own signal is watched as well, since a current row that changes only for a moment
    // would show there even if the list sent nothing on.
    QSignalSpy current(Tree(list), &QTreeWidget::currentItemChanged);

    list.findChild<QPushButton*>("pbUpItem")->click();
    QCOMPARE(Shape(pGroup), QString("r2(1) r3(2) W(3)"));
    QCOMPARE(list.CurrentItem(), pGroup->child(1));
    QCOMPARE(CFormGroupList::ItemDev(list.CurrentItem()), rxs[1]);
    // Counts cannot be negative, so a sum of zero means that each of the five signals stayed
    // silent.
    QCOMPARE(wall.count() + layout.count() + group.count() + unit.count() + current.count(), 0);

    // The way back crosses the wall again from the other side and must be just as quiet.
    list.findChild<QPushButton*>("pbDownItem")->click();
    QCOMPARE(Shape(pGroup), QString("r2(1) W(2) r3(3)"));
    QCOMPARE(CFormGroupList::ItemDev(list.CurrentItem()), rxs[1]);
    QCOMPARE(wall.count() + layout.count() + group.count() + unit.count() + current.count(), 0);
}

void TestFormGroupList::followsDeviceNotify()
{
    ConsoleFixture fx;
    fx.Mgr().AddGroup("G", 1);
    CFormGroupList list;
    // The tree is built while there are no units, so a unit that shows up later was placed by a
    // notification and not by a rebuild.
    list.slotRefreshDeives();
    QSignalSpy current(&list, &CFormGroupList::onItemChange);

    CQXIDev* tx = fx.AddOnlineUnit("TXA-000001", "Camera", "198.18.7.1");
    CQXIDev* cb = fx.AddController("CB520-01");
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Screen", "198.18.7.3", false);
    rx->SetGroup("G");
    emit fx.Mgr().OnDeviceNotify(tx, E_DN_UPDATE);
    emit fx.Mgr().OnDeviceNotify(cb, E_DN_UPDATE);
    emit fx.Mgr().OnDeviceNotify(rx, E_DN_UPDATE);
    // Only the RX got a row; the updates for the TX and the controller changed nothing.
    QCOMPARE(Shape(Tree(list)->topLevelItem(0)), QString("ungrouped(1) G(2)[Screen(1)]"));
    QTreeWidgetItem* pItem = list.FindDevItem(rx);
    QVERIFY(pItem);
    // A row placed by a notification has its tool tip at once, unlike one made by a rebuild.
    QCOMPARE(pItem->toolTip(0), "Host Name: " + rx->GetDisplayHostName() + "\nIP Address: 198.18.7.3");

    rx->m_bOnline = true;
    rx->SetName("Renamed");
    // A status change refreshes the existing row, so the pointer fetched above is still used for
    // the checks.
    emit fx.Mgr().OnDeviceNotify(rx, E_DN_STATUS);
    QCOMPARE(pItem->text(0), QString("Renamed"));
    QCOMPARE(pItem->icon(0).pixmap(16).toImage(), QIcon(":/images/R+.png").pixmap(16).toImage());

    // Has to run before the spy is made, because the spy looks up the argument types by name at
    // that moment.
    qRegisterMetaType<QTreeWidgetItem*>();
    QSignalSpy alias(&list, &CFormGroupList::signalGroupItemforAliasModity);
    list.slotDevChangedName(rx);
    QCOMPARE(alias.count(), 1);
    // For a unit directly under a group, the signal carries the group's row and not the unit's.
    QCOMPARE(alias.at(0).at(0).value<QTreeWidgetItem*>(), list.FindGroupItem("G"));

    // The manager can choose the current unit: its row becomes current and the list reports the
    // change exactly once.
    emit fx.Mgr().SignalCurrentDev(rx);
    QCOMPARE(list.CurrentItem(), pItem);
    QCOMPARE(current.count(), 1);
    QCOMPARE(list.CurrentDev(), rx);

    emit fx.Mgr().OnDeviceNotify(tx, E_DN_REMOVE); // no item: nothing
    emit fx.Mgr().OnDeviceNotify(rx, E_DN_REMOVE);
    QVERIFY(!list.FindDevItem(rx));
    // The group stays in the tree after its last unit has gone.
    QCOMPARE(Shape(Tree(list)->topLevelItem(0)), QString("ungrouped(1) G(2)"));
}

// Group records without "ungrouped" (a file without it, or after it was deleted): every fallback makes it.
void TestFormGroupList::missingUngroupedIsMadeOnDemand()
{
    ConsoleFixture fx;
    CQXIDevMgr& mgr = fx.Mgr();
    mgr.AddGroup("Lab", 1);
    mgr.AddGroup("Spare", 2);
    QVERIFY(mgr.DeleteGroup("ungrouped"));
    QCOMPARE(mgr.IndexOfGroup("ungrouped"), -1);
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Lost", "198.18.7.3");
    rx->SetGroup("Gone");

    CFormGroupList list;
    list.slotRefreshDeives(); // the RX falls back to "ungrouped"
    // A newly made "ungrouped" goes to the end, here as number 3, and not to the front where the
    // fixture's own one stands.
    QCOMPARE(Shape(Tree(list)->topLevelItem(0)), QString("Lab(1) Spare(2) ungrouped(3)[Lost(1)]"));
    QVERIFY(mgr.IndexOfGroup("ungrouped") >= 0);

    // Removing a group moves its children to "ungrouped", made again when it is gone.
    QVERIFY(mgr.DeleteGroup("ungrouped"));
    // Deleting a row takes it out of the tree together with its children, so the row of the lost
    // RX goes too. The record was deleted just before, and now neither side has the group.
    delete list.FindGroupItem("ungrouped");
    CQXIScene* wall = fx.AddWall("W", "Lab", 1);
    list.AddWallItem(wall);
    // Lab goes and its wall moves to a newly made "ungrouped". The groups close up: Spare moves
    // from 2 to 1 and "ungrouped" becomes 2. The wall's own group name follows, as checked below.
    list.RemoveGroupItem("Lab");
    QCOMPARE(Shape(Tree(list)->topLevelItem(0)), QString("Spare(1) ungrouped(2)[W(1)]"));
    QCOMPARE(wall->GetGroup(), QString("ungrouped"));
    QVERIFY(mgr.IndexOfGroup("ungrouped") >= 0);

    // A unit with an empty group placed while the tree holds no group at all.
    delete list.FindGroupItem("Spare");
    // The root row now has no children, so the next unit finds no group to fall back on.
    delete list.FindGroupItem("ungrouped");
    CQXIDev* rx2 = fx.AddOnlineUnit("RXA-000004", "New", "198.18.7.4");
    emit mgr.OnDeviceNotify(rx2, E_DN_UPDATE);
    QCOMPARE(Shape(Tree(list)->topLevelItem(0)), QString("ungrouped(1)[New(1)]"));
    // The fallback is written into the unit as well, which keeps the tree and the model in
    // agreement.
    QCOMPARE(rx2->GetGroup(), QString("ungrouped"));
}

// An RX whose wall has no item under its group stays in the tree, under its group, as a rebuild shows it.
void TestFormGroupList::placeWithoutWallItemKeepsTheUnit()
{
    ConsoleFixture fx;
    fx.Mgr().AddGroup("Lab", 1);
    fx.Mgr().AddGroup("Spare", 2);
    CQXIScene* spareWall = fx.AddWall("Far", "Spare", 1);
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Screen", "198.18.7.3");
    rx->SetGroup("Lab");
    CFormGroupList list;
    list.slotRefreshDeives();

    // The unit stays in Lab while its wall lies in Spare, so there is no row for that wall under
    // the unit's own group.
    rx->SetVideoWall(spareWall);
    fx.Mgr().EmitDevChangeForList(rx);
    QTreeWidgetItem* pItem = list.FindDevItem(rx);
    QVERIFY(pItem);
    QCOMPARE(pItem->parent(), list.FindGroupItem("Lab"));
    // The result of the single move is kept as text and compared with a full rebuild: both ways of
    // placing a unit must give the same tree.
    const QString moved = Shape(Tree(list)->topLevelItem(0));
    list.slotRefreshDeives();
    QCOMPARE(Shape(Tree(list)->topLevelItem(0)), moved);

    // Joining a wall of its own group puts it under the wall.
    CQXIScene* labWall = fx.AddWall("Near", "Lab", 2);
    // This wall was made after the last rebuild, so its row is added by hand before the unit joins
    // it.
    list.AddWallItem(labWall);
    rx->SetVideoWall(labWall);
    fx.Mgr().EmitDevChangeForList(rx);
    QCOMPARE(list.FindDevItem(rx)->parent(), CFormGroupList::FindChildItem(list.FindGroupItem("Lab"), "Near"));
    qRegisterMetaType<QTreeWidgetItem*>();
    QSignalSpy alias(&list, &CFormGroupList::signalGroupItemforAliasModity);
    list.slotDevChangedName(rx); // under a wall: no signal
    QCOMPARE(alias.count(), 0);
}

void TestFormGroupList::finders()
{
    ConsoleFixture fx;
    fx.Mgr().AddGroup("Lab", 1);
    CQXIScene* wall = fx.AddWall("Hall", "Lab", 1);
    CFormGroupList list;
    list.slotRefreshDeives();
    // The fixture's wall "Hall" comes with a layout named "Hall-1". From that layout the finder
    // leads to the row of the wall it belongs to.
    CQXIScene* layout = fx.Mgr().GetScene("Hall-1");
    QVERIFY(layout);
    QCOMPARE(CFormGroupList::ItemWall(list.FindLayoutWallItem(layout)), wall);
    QVERIFY(!list.FindLayoutItem(layout)); // the tree holds no layout items
    QCOMPARE(CFormGroupList::IndexOfChildText(list.FindGroupItem("Lab"), "Hall"), 0);
    // Names are compared with regard to case, here and for the group "lab" below.
    QCOMPARE(CFormGroupList::IndexOfChildText(list.FindGroupItem("Lab"), "hall"), -1);
    QVERIFY(!list.FindGroupItem("lab"));
    // A null unit is allowed and finds nothing.
    QVERIFY(!list.FindDevItem(nullptr));
}

void TestFormGroupList::rowOfAnObjectThatWentFindsNothingAtItsAddress_data()
{
    QTest::addColumn<bool>("bWall");
    QTest::newRow("an RX row") << false;
    QTest::newRow("a wall row") << true;
}

// A row keeps its unit's or wall's handle, not its address. A row held outside the tree (as a caller holds the
// rows it moves) outlives its object; a new unit or wall that the allocator puts at the freed address is not
// the row's. Where the allocator keeps the address back (the sanitized build), the test skips, saying so.
void TestFormGroupList::rowOfAnObjectThatWentFindsNothingAtItsAddress()
{
    QFETCH(bool, bWall);
    ConsoleFixture fx;
    CQXIDevMgr& mgr = fx.Mgr();
    mgr.AddGroup("G", 1);
    CQXIScene* wall = fx.AddWall("W", "G", 1);
    CQXIScene* pNextLayout = mgr.AddScene("V-1");   // made now: a layout would take a freed wall's address
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Screen", "198.18.7.3");
    rx->SetGroup("G");
    CFormGroupList list;
    list.slotRefreshDeives();
    QTreeWidgetItem* pRow = bWall ? list.FindWallItem(wall) : list.FindDevItem(rx);
    QVERIFY(pRow);
    // The casts give both sides of each choice one common type, so a single comparison serves
    // units and walls. It also proves that the row worked while its object was alive.
    QCOMPARE(bWall ? static_cast<QObject*>(CFormGroupList::ItemWall(pRow)) : CFormGroupList::ItemDev(pRow),
             bWall ? static_cast<QObject*>(wall) : rx);
    // takeChild() takes the row out without deleting it. The caller owns it from then on, and the
    // unique_ptr deletes it even when a check below ends the test early.
    std::unique_ptr<QTreeWidgetItem> held(pRow->parent()->takeChild(pRow->parent()->indexOfChild(pRow)));

    // Kept as a plain address to compare with; the object behind it is gone by the time it is used
    // and must not be read through it.
    const void* goneAt = bWall ? static_cast<const void*>(wall) : rx;
    if (bWall) {
        // The manager only lets go of the wall, so the test deletes it. A unit is different:
        // RemoveDevice() also sees to its deletion, which comes later.
        mgr.RemoveVideoWall(wall);
        delete wall;
    } else {
        // Turns null when the unit is really deleted. The address is free only then, so the test
        // waits for it, with the event loop running, before it makes the new unit.
        QPointer<CQXIDev> pGone(rx);
        mgr.RemoveDevice(rx);
        // Released, not yet deleted: already nobody's.
        QCOMPARE(CFormGroupList::ItemDev(held.get()), static_cast<CQXIDev*>(nullptr));
        QTRY_VERIFY(!pGone);
    }

    QString why;
    // Makes objects until one lands on the old address. When that cannot be had, the reason is put
    // in why, and the test is skipped because it would prove nothing.
    QObject* pNew = MakeAtFreedAddress(
        goneAt, bWall ? sizeof(CQXIScene) : sizeof(CQXIDev),
        [&]() -> QObject* {
            if (bWall)
                return mgr.GetOrCreateVideoWall(pNextLayout, 2);
            return fx.AddOnlineUnit("RXA-000004", "Other", "198.18.7.4");
        },
        bWall ? "wall" : "unit", why);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    if (!bWall) {
        static_cast<CQXIDev*>(pNew)->SetGroup("G");
        emit mgr.OnDeviceNotify(static_cast<CQXIDev*>(pNew), E_DN_UPDATE);
        // The new unit gets a row of its own, although it may sit where the old one was; the held
        // row must not be taken for it.
        QTreeWidgetItem* pNewRow = list.FindDevItem(static_cast<CQXIDev*>(pNew));
        QVERIFY(pNewRow && pNewRow != held.get());
    }
    // Both questions are put to either kind of row. The old handle is dead and the new object has
    // another one, so neither a unit nor a wall may be found.
    QCOMPARE(CFormGroupList::ItemDev(held.get()), static_cast<CQXIDev*>(nullptr));
    QCOMPARE(CFormGroupList::ItemWall(held.get()), static_cast<CQXIScene*>(nullptr));
}

QTEST_MAIN(TestFormGroupList)
#include "tst_formgrouplist.moc"
