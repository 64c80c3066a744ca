// The group tree's context menus per item kind and the group, wall and unit actions behind them.

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "console/window/formgrouplist.h"
#include "core/layout/qxiscene.h"
#include "support/prodtablefixture.h"
#include "uisupport/consolefixture.h"
#include "uisupport/editfixture.h"
#include "uisupport/pagesfixture.h"

namespace {

// Collects the entry texts in menu order, so a whole menu compares as one list. The disabled texts
// are appended to pDisabled without clearing it, so a caller that reuses its list empties it
// between menus.
QStringList Entries(QMenu* pMenu, QStringList* pDisabled = nullptr)
{
    QStringList out;
    for (QAction* a : pMenu->actions()) {
        if (a->isSeparator())
            continue;
        out << a->text();
        if (pDisabled && !a->isEnabled())
            *pDisabled << a->text();
    }
    return out;
}

// A shown form filled once, in the constructor, from what the rig holds at that moment. A test
// therefore adds its groups, walls and units before it makes a Tree; later changes reach the items
// only through the form's own actions.
struct Tree
{
    CFormGroupList form;
    QTreeWidget* view = nullptr;
    Tree()
    {
        form.resize(400, 600);
        form.show();
        form.slotRefreshDeives();
        view = form.findChild<QTreeWidget*>();
        // Menus are asked for by screen position, and an item in a collapsed branch has no place
        // on screen.
        view->expandAll();
    }
    // Returns the menu the form builds for the item's centre, or null where it builds none. The
    // caller owns it, so the tests hold it in a scoped pointer.
    QMenu* MenuAt(QTreeWidgetItem* pItem)
    {
        // Clearing first leaves pItem as the only selected item, as well as the current one,
        // whatever an earlier call selected.
        view->clearSelection();
        view->setCurrentItem(pItem);
        pItem->setSelected(true);
        return form.CreateContextMenu(ItemCenterGlobal(pItem));
    }
    // Null when no such group item exists, which the delete and rename tests use to show that an
    // item is gone.
    QTreeWidgetItem* Group(const char* name) { return form.FindGroupItem(QString::fromLatin1(name)); }
};

} // namespace

// Each test builds its own PagesRig and then its own Tree, so no test depends on what another one
// left behind.
class TestFormGroupListActions : public QObject
{
    Q_OBJECT

private slots:
    void menusPerKind();
    void unitEntriesOpenTheirDialogs();
    void deleteGroupMovesToUngrouped();
    void changeGroupMovesTheRx();
    void groupDialogCreatesAndRenames();
    void deleteWall_data();
    void deleteWall();
    void wallEditAfterTheDialog();
    void deleteUnitsTakesRxItemsOnly();
    void upDownKeptInExport();
};

// Walks one item of each kind: root, the group "ungrouped", an ordinary group, a wall, a loose RX
// and an RX in a wall. The group "ungrouped" can take a wall but offers neither Edit Group nor
// Delete Group.
void TestFormGroupListActions::menusPerKind()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    CQXIDev* inWall = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"), wall);
    CQXIDev* loose = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    Tree t;
    QScopedPointer<QMenu> m;
    // Each reset deletes the previous menu, so one pointer serves the whole walk.
    m.reset(t.MenuAt(t.form.RootItem()));
    QCOMPARE(Entries(m.data()), QStringList{"Create Group"});
    m.reset(t.MenuAt(t.Group("ungrouped")));
    QCOMPARE(Entries(m.data()), QStringList{"Create Video Wall"});
    m.reset(t.MenuAt(t.Group("Hall")));
    QCOMPARE(Entries(m.data()), (QStringList{"Create Video Wall", "Edit Group", "Delete Group"}));
    m.reset(t.MenuAt(CFormGroupList::FindChildItem(t.Group("Hall"), QStringLiteral("W"))));
    QCOMPARE(Entries(m.data()), (QStringList{"Edit Video Wall", "Delete Video Wall"}));

    // Both RX units get this same list in this order. Being in a wall shows only in the enabled
    // state: Change Group is on for r2 and off for r1, whose group is that of its wall.
    const QStringList unitMenu{"Config", "Video Settings", "Audio Settings", "Update", "Delete", "turn on", "mute",
                               "Turn On OSD", "Turn Off OSD", "Background settings", "Reset", "Reset EDID", "Restart",
                               "Change Group"};
    QStringList disabled;
    m.reset(t.MenuAt(t.form.FindDevItem(loose)));
    QCOMPARE(Entries(m.data(), &disabled), unitMenu);
    QVERIFY(disabled.contains("Reset EDID") && !disabled.contains("Change Group"));
    // Without this the Reset EDID noted for r2 would still be in the list and would satisfy the
    // check for r1.
    disabled.clear();
    m.reset(t.MenuAt(t.form.FindDevItem(inWall)));
    QCOMPARE(Entries(m.data(), &disabled), unitMenu);
    QVERIFY(disabled.contains("Reset EDID") && disabled.contains("Change Group"));
    // Empty space below the last item opens nothing.
    const QPoint below = t.view->viewport()->mapToGlobal(QPoint(10, t.view->viewport()->height() - 2));
    QVERIFY(!t.form.CreateContextMenu(below));
}

// The tree's unit entries run its own slots: each opens its dialog or box over the selected RX unit.
void TestFormGroupListActions::unitEntriesOpenTheirDialogs()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* rx = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    Tree t;
    // Has to exist before the first trigger: a modal dialog that nobody closes would hold the test
    // there.
    ModalRefuser refuser;

    const QList<QPair<QString, QString>> cases = {
        {"Config", "CDlgDevEdit"},          {"Video Settings", "CDlgVideoConfig"},
        {"Audio Settings", "CDlgVolumeConfig"}, {"Background settings", "CDlgMapSettings"},
        {"Delete", "QMessageBox"},          {"Reset", "QMessageBox"},
        {"Change Group", "CDlgRxChangeGroup"},
    };
    for (const auto& c : cases) {
        // The menu is built afresh for each entry, on an item looked up again, so no case leans on
        // the state the previous action left.
        QScopedPointer<QMenu> m(t.MenuAt(t.form.FindDevItem(rx)));
        QVERIFY(m);
        QAction* pAction = nullptr;
        for (QAction* a : m->actions()) {
            if (a->text() == c.first)
                pAction = a;
        }
        QVERIFY2(pAction, qPrintable(c.first));
        // The wiring is under test here, not the products' tables.
        pAction->setEnabled(true);
        // Emptied before each trigger, so the comparison sees this entry's dialog alone. As whole
        // lists are compared, a second dialog would fail the case as well.
        refuser.Clear();
        pAction->trigger();
        QTRY_VERIFY2(refuser.Opened() == QStringList{c.second}, qPrintable(c.first));
    }
    // The question behind Delete was turned down, so the unit still has its item.
    QVERIFY(t.form.FindDevItem(rx));
}

// The RX goes to the end of the chosen group and stays current; the wall beside it never becomes current.
void TestFormGroupListActions::changeGroupMovesTheRx()
{
    // Hall holds r2 at sequence 1 and the wall at 2, Lobby holds r0. Moving r2 must put it behind
    // r0, so it ends at index 1 with sequence 2.
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    rig.Mgr().AddGroup(QStringLiteral("Lobby"), 2);
    rig.Rx(QStringLiteral("r0"), 20, QStringLiteral("Lobby"));
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    // The wall sits right beside r2. Taking a current item out of a tree widget makes a neighbour
    // current, and here that neighbour would be the wall.
    wall->SetSequence(2);
    r2->SetSequence(1);
    Tree t;
    QCOMPARE(t.Group("Hall")->childCount(), 2);
    QScopedPointer<QMenu> m(t.MenuAt(t.form.FindDevItem(r2)));
    // Both spies start after MenuAt, which itself makes r2 current; started earlier, they would
    // count that change too.
    QSignalSpy wallClicks(&t.form, &CFormGroupList::onItemClickVW);
    QSignalSpy current(t.view, &QTreeWidget::currentItemChanged);
    QAction* pChange = nullptr;
    for (QAction* a : m->actions())
        if (a->text() == QLatin1String("Change Group"))
            pChange = a;
    QVERIFY(pChange && pChange->isEnabled());
    {
        // The driver has to be in place before the trigger, because the dialog runs its own event
        // loop and the steps on it are carried out from there. Ran() then tells that the dialog
        // really came up.
        ModalDriver driver([](QWidget* pDlg) {
            pDlg->findChild<QComboBox*>(QStringLiteral("cbGroup"))->setCurrentText(QStringLiteral("Lobby"));
            pDlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        pChange->trigger();
        QVERIFY(driver.Ran());
    }
    QCOMPARE(r2->GetGroup(), QStringLiteral("Lobby"));
    QTreeWidgetItem* pItem = t.form.FindDevItem(r2);
    QCOMPARE(pItem->parent(), t.Group("Lobby"));
    // Child indexes count from 0 and sequences from 1, so index 1 here goes with sequence 2 below.
    QCOMPARE(t.Group("Lobby")->indexOfChild(pItem), 1);
    QCOMPARE(r2->GetSequence(), 2);
    // Only the wall is left in Hall.
    QCOMPARE(t.Group("Hall")->childCount(), 1);
    QCOMPARE(t.form.CurrentItem(), pItem);
    // Counts can't be negative, so a sum of zero means that neither signal came.
    QCOMPARE(wallClicks.count() + current.count(), 0);
}

// The group dialog behind Create Group and Edit Group: a new group gets its item, a rename renames the group,
// its item and the page's name; a taken name is refused in the dialog and nothing changes.
void TestFormGroupListActions::groupDialogCreatesAndRenames()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    Tree t;
    QSignalSpy renamed(&t.form, &CFormGroupList::signalGroupNameChange);
    // Gives back the steps for one dialog with the name captured by value, since they run later,
    // after the call that made them has returned.
    auto typeAndOk = [](const QString& name) {
        return [name](QWidget* pDlg) {
            pDlg->findChild<QLineEdit*>(QStringLiteral("leName"))->setText(name);
            pDlg->findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
        };
    };
    {
        ModalDriver driver(typeAndOk(QStringLiteral("Lobby")));
        QVERIFY(t.form.CreateGroup());
        QVERIFY(driver.Ran());
    }
    QVERIFY(rig.Mgr().IndexOfGroup(QStringLiteral("Lobby")) >= 0);
    QVERIFY(t.Group("Lobby"));
    {
        ModalDriver driver(typeAndOk(QStringLiteral("Main Hall")));
        QVERIFY(t.form.EditGroup(QStringLiteral("Hall")));
        QVERIFY(driver.Ran());
    }
    // IndexOfGroup gives -1 for a name it does not find, so the old name is gone from the manager
    // and not merely joined by the new one.
    QCOMPARE(rig.Mgr().IndexOfGroup(QStringLiteral("Hall")), -1);
    QVERIFY(rig.Mgr().IndexOfGroup(QStringLiteral("Main Hall")) >= 0);
    QVERIFY(!t.Group("Hall"));
    QCOMPARE(t.form.FindDevItem(r1)->parent(), t.form.FindGroupItem(QStringLiteral("Main Hall")));
    QCOMPARE(r1->GetGroup(), QStringLiteral("Main Hall"));
    // The spy has been watching since before Lobby was created, so a count of 1 also shows that
    // creating a group sends no rename. The signal's first argument is the new name.
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().first().toString(), QStringLiteral("Main Hall"));
    {
        // Cancel: nothing is made.
        ModalDriver driver([](QWidget* pDlg) { pDlg->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click(); });
        QVERIFY(!t.form.CreateGroup());
        QVERIFY(driver.Ran());
    }
    // Lobby and the renamed Hall make two; the third is "ungrouped", which is there without being
    // added.
    QCOMPARE(rig.Mgr().GetGroupCount(), 3);
}

// Answers No first and Yes second on the same tree. The wall and the loose RX have to land in
// "ungrouped" behind r0, which is already there.
void TestFormGroupListActions::deleteGroupMovesToUngrouped()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* old = rig.Rx(QStringLiteral("r0"), 20, QStringLiteral("ungrouped"));
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    CQXIDev* inWall = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"), wall);
    CQXIDev* loose = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    Tree t;
    // The slot takes no argument and works on the tree's current item.
    t.view->setCurrentItem(t.Group("Hall"));
    {
        // The block ends this answerer before the one that says Yes is set up, so the two never
        // compete for a box.
        BoxAnswerer no(QMessageBox::No);
        t.form.slotOnGroupDelete();
        QCOMPARE(no.Count(), 1);
        QVERIFY(t.Group("Hall"));
    }
    BoxAnswerer yes(QMessageBox::Yes);
    t.form.slotOnGroupDelete();
    QCOMPARE(yes.Count(), 1);
    QCOMPARE(yes.Boxes().first().title, QStringLiteral("Delete Group"));
    QCOMPARE(yes.Boxes().first().text, QStringLiteral("Do you want to delete this group?"));
    QCOMPARE(yes.Boxes().first().buttons.size(), 2);
    QVERIFY(!t.Group("Hall"));
    QTreeWidgetItem* ungrouped = t.Group("ungrouped");
    QTreeWidgetItem* wallItem = CFormGroupList::FindChildItem(ungrouped, QStringLiteral("W"));
    QVERIFY(wallItem);
    // The RX in the wall travels with it: its parent is still the wall's item, not the group.
    QCOMPARE(t.form.FindDevItem(inWall)->parent(), wallItem);
    QCOMPARE(t.form.FindDevItem(loose)->parent(), ungrouped);
    QCOMPARE(old->GetSequence(), 1);
    QCOMPARE(wall->GetGroup(), QStringLiteral("ungrouped"));
    QCOMPARE(loose->GetGroup(), QStringLiteral("ungrouped"));
    // r0 keeps sequence 1, so the two newcomers share 2 and 3. Comparing sets leaves open which of
    // them comes first.
    QCOMPARE(QSet<int>({wall->GetSequence(), loose->GetSequence()}), QSet<int>({2, 3}));
    // No name: told so.
    t.form.DeleteGroup(QString(), &t.form);
    // The same answerer counts on from 1, so the message about the missing name is the second box.
    QCOMPARE(yes.Count(), 2);
    QCOMPARE(yes.Boxes().last().icon, QMessageBox::Critical);
    QCOMPARE(yes.Boxes().last().text, QStringLiteral("Select the node please."));
}

// Qt Test pairs this with deleteWall by its name and runs that test once for each row.
void TestFormGroupListActions::deleteWall_data()
{
    QTest::addColumn<bool>("withWall");
    QTest::newRow("wall item") << true;
    QTest::newRow("item without its wall") << false;
}

// The wall's RX items go back under their group, its layouts go, the group item ends current; an item that
// lost its wall still goes away.
void TestFormGroupListActions::deleteWall()
{
    QFETCH(bool, withWall);
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"), wall);
    rig.Layout(wall, QStringLiteral("Day"), 1, true);
    rig.Layout(wall, QStringLiteral("Eve"), 2);
    // This name begins with the wall's name "W" but is no layout of it. Day and Eve have to go
    // while this scene stays, so a bare match on the first letters would take too much.
    CQXIScene* keep = rig.Mgr().AddScene(QStringLiteral("W1-Day"));
    Tree t;
    QTreeWidgetItem* wallItem = CFormGroupList::FindChildItem(t.Group("Hall"), QStringLiteral("W"));
    // The item stays of the wall kind but carries no wall, so the delete can work only from the
    // tree.
    if (!withWall)
        CFormGroupList::SetItemData(wallItem, CFormGroupList::E_IT_VW, 0);
    QSignalSpy groupSpy(&t.form, &CFormGroupList::signalGroupItem);
    t.view->setCurrentItem(wallItem);
    BoxAnswerer yes(QMessageBox::Yes);
    t.form.slotOnVWDelete();
    QCOMPARE(yes.Count(), 1);
    QCOMPARE(yes.Boxes().first().title, QStringLiteral("Delete Video Wall"));
    QVERIFY(!CFormGroupList::FindChildItem(t.Group("Hall"), QStringLiteral("W")));
    QCOMPARE(t.form.FindDevItem(r1)->parent(), t.Group("Hall"));
    QCOMPARE(r1->GetVideoWall(), static_cast<CQXIScene*>(nullptr));
    // With the wall item gone r1 is Hall's only child, hence sequence 1.
    QCOMPARE(r1->GetSequence(), 1);
    if (withWall) {
        QCOMPARE(rig.Mgr().GetVideoWallCount(), 0);
        // Three scenes existed before: the wall's two layouts and the one added by hand, which is
        // the only one left.
        QCOMPARE(rig.Mgr().GetSceneCount(), 1);
        QCOMPARE(rig.Mgr().GetSceneAt(0), keep);
        QCOMPARE(t.form.CurrentItem(), t.Group("Hall"));
        QCOMPARE(groupSpy.count(), 1);
    }
}

// What follows an accepted wall dialog: the item and the new group are looked up, and what is not found is
// skipped; layouts of the wall are renamed, a layout of another wall whose name starts alike is not.
void TestFormGroupListActions::wallEditAfterTheDialog()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    rig.Mgr().AddGroup(QStringLiteral("Side"), 2);
    CQXIScene* wall = rig.Wall(QStringLiteral("W1"), QStringLiteral("Hall"));
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"), wall);
    CQXIScene* day = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    CQXIScene* night = rig.Layout(wall, QStringLiteral("Night"), 2);
    // "W1-Day" starts with "W1-" and "W10-Day" does not, while both start with "W1". The dash has
    // to be part of what is matched.
    CQXIScene* other = rig.Mgr().AddScene(QStringLiteral("W10-Day"));
    Tree t;
    QTreeWidgetItem* wallItem = CFormGroupList::FindChildItem(t.Group("Hall"), QStringLiteral("W1"));
    QSignalSpy names(&t.form, &CFormGroupList::signalVWNameChange);

    // No item, a group without an item: the model follows, the tree is left as it is.
    wall->SetName(QStringLiteral("W2"));
    wall->SetGroup(QStringLiteral("Gone"));
    // The wall already has its new name and group here, as after an accepted dialog, so the call
    // is given the old ones. From old name W1 and new name W2, "W1-Day" becomes "W2-Day".
    t.form.ApplyVideoWallEdit(wall, nullptr, QStringLiteral("W1"), QStringLiteral("Hall"));
    QCOMPARE(day->GetName(), QStringLiteral("W2-Day"));
    QCOMPARE(night->GetName(), QStringLiteral("W2-Night"));
    QCOMPARE(other->GetName(), QStringLiteral("W10-Day"));
    QCOMPARE(day->GetGroup(), QStringLiteral("Gone"));
    QCOMPARE(names.count(), 1);
    QCOMPARE(wallItem->parent(), t.Group("Hall"));

    // With the item and the new group's item the item moves, with its RX, at the end of the group.
    wall->SetGroup(QStringLiteral("Side"));
    // The old group "Gone" never had an item and the wall's item still hangs under Hall, so the
    // move has to start from the item's actual parent and not from the old name.
    t.form.ApplyVideoWallEdit(wall, wallItem, QStringLiteral("W2"), QStringLiteral("Gone"));
    QCOMPARE(wallItem->parent(), t.Group("Side"));
    QCOMPARE(r1->GetGroup(), QStringLiteral("Side"));
    QCOMPARE(night->GetGroup(), QStringLiteral("Side"));
    // Side was empty, so the end of the group is place 1.
    QCOMPARE(wall->GetSequence(), 1);
    QCOMPARE(t.form.FindDevItem(r1)->parent(), wallItem);
    // The new group's item missing again: nothing moves.
    wall->SetGroup(QStringLiteral("Nowhere"));
    t.form.ApplyVideoWallEdit(wall, wallItem, QStringLiteral("W2"), QStringLiteral("Side"));
    QCOMPARE(wallItem->parent(), t.Group("Side"));
}

void TestFormGroupListActions::deleteUnitsTakesRxItemsOnly()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    Tree t;
    // A wall item carries a wall, not a unit: nothing to ask, nothing taken.
    QTreeWidgetItem* wallItem = CFormGroupList::FindChildItem(t.Group("Hall"), QStringLiteral("W"));
    t.view->setCurrentItem(wallItem);
    wallItem->setSelected(true);
    BoxAnswerer yes(QMessageBox::Yes);
    t.form.slotDeleteDevices();
    QCOMPARE(yes.Count(), 0);
    QVERIFY(CFormGroupList::FindChildItem(t.Group("Hall"), QStringLiteral("W")));
    // Dropping the selection leaves the wall item current. The next delete still takes r1, so the
    // slot goes by the selected items and not by the current one.
    t.view->clearSelection();
    t.form.FindDevItem(r1)->setSelected(true);
    t.form.slotDeleteDevices();
    QCOMPARE(yes.Count(), 1);
    QCOMPARE(yes.Boxes().first().text, QStringLiteral("Are you sure you want to delete the selected devices?"));
    // With No as the default, pressing Enter at once deletes nothing.
    QCOMPARE(yes.Boxes().first().defaultButton, QStringLiteral("No"));
    QCOMPARE(rig.Mgr().GetDevCount(), 0);
    QVERIFY(!t.form.FindDevItem(r1));
}

// Moves r1 below r2, exports, and reads the file into a second manager. The sequences 2 and 1
// found there can have come only from the file.
void TestFormGroupListActions::upDownKeptInExport()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    Tree t;
    QCOMPARE(t.Group("Hall")->child(0), t.form.FindDevItem(r1));
    t.view->setCurrentItem(t.form.FindDevItem(r1));
    t.form.findChild<QPushButton*>(QStringLiteral("pbDownItem"))->click();
    QCOMPARE(t.Group("Hall")->child(0), t.form.FindDevItem(r2));
    // Removed with its content when the test ends; it holds both the export and the product table.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.qxi"));
    QVERIFY(rig.Mgr().ExportDevInfoFile(file));

    CQXIDevMgr other;
    QVERIFY(other.LoadProductConfig(WriteProductTable(dir.path(), ApplyRig::ProductTable())));
    QVERIFY(other.ImportDevInfoFile(file));
    // The units are looked up by host name because the second manager made its own objects, so the
    // pointers r1 and r2 mean nothing to it.
    QCOMPARE(other.GetDevByHostName(r1->GetHostName())->GetSequence(), 2);
    QCOMPARE(other.GetDevByHostName(r2->GetHostName())->GetSequence(), 1);
}

// Supplies main() with the QApplication that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFormGroupListActions)
#include "tst_formgrouplist_actions.moc"
