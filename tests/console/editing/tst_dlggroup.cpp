// The location and group manager: its trees, what a click on an entry ticks, what OK does with the ticks
// (renames, gives and takes names, wall rows, locations through the layout's own rule), Add through the
// group name dialog and Delete.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

#include "console/editing/dlggroup.h"
#include "console/widgets/handleregistry.h"
#include "core/layout/qxiscene.h"
#include "uisupport/editfixture.h"

// The checkbox of a wall row carries its tree item in the property "item". Registering the pointer
// type lets the tree test compare the property's type id and read the pointer back with value<>().
Q_DECLARE_METATYPE(QTreeWidgetItem*)

namespace {

// The dialog shown, with its widgets found by name.
struct Dialog
{
    // Owns the widgets the pointers below refer to, so none of them may be used after this struct
    // is gone.
    DlgGroup dlg;
    QTreeWidget* treeLocation;
    QTreeWidget* treeGroup;
    QTreeWidget* treeDev;
    QTreeWidget* treeScene;
    QTabWidget* twLocation_Group;
    QLineEdit* leName;
    QStackedWidget* swEditType;
    // Result of the wait in the constructor. It is kept in a field because QVERIFY has to stand in
    // the test function itself to end the test.
    bool exposed = false;

    // The project fixture has to be set up before this runs: the tests expect the trees to show
    // its units, layouts, groups and locations as soon as the constructor returns.
    Dialog()
    {
        treeLocation = dlg.findChild<QTreeWidget*>("treeLocation");
        treeGroup = dlg.findChild<QTreeWidget*>("treeGroup");
        treeDev = dlg.findChild<QTreeWidget*>("treeDev");
        treeScene = dlg.findChild<QTreeWidget*>("treeScene");
        twLocation_Group = dlg.findChild<QTabWidget*>("twLocation_Group");
        leName = dlg.findChild<QLineEdit*>("leName");
        swEditType = dlg.findChild<QStackedWidget*>("swEditType");
        dlg.show();
        // Click() works with screen geometry, so the window has to be up before item positions
        // mean anything.
        exposed = QTest::qWaitForWindowExposed(&dlg);
    }

    // Searches at every depth, so a layout below a wall is found as well as a top-level row. Of
    // several matches the first is returned, and null when there is none. The unit and layout
    // trees hold their names in column 1, as column 0 is taken by the checkbox.
    QTreeWidgetItem* Row(QTreeWidget* tree, const QString& text, int column = 0)
    {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, column);
        return found.isEmpty() ? nullptr : found.first();
    }

    // A real mouse click on an entry of the location or group tree.
    bool Click(bool bLocation, const QString& name)
    {
        QTreeWidget* tree = bLocation ? treeLocation : treeGroup;
        // An entry on a hidden tab page cannot take a click, so its page is brought to the front
        // first.
        twLocation_Group->setCurrentWidget(tree->parentWidget());
        QTreeWidgetItem* item = Row(tree, name);
        // A missing entry is reported to the caller, whose QVERIFY then fails the test, instead of
        // clicking at a null item.
        if (!item)
            return false;
        // visualItemRect() gives viewport coordinates, so the click must go to the viewport and
        // not to the tree itself.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        return true;
    }

    // The box is no part of the item's data but a widget set on column 0, so the row is found by
    // its alias first. Null comes back for an alias that is not listed; callers that use the
    // result directly rely on the fixture listing it.
    QCheckBox* DevBox(const QString& alias)
    {
        QTreeWidgetItem* item = Row(treeDev, alias, 1);
        return item ? qobject_cast<QCheckBox*>(treeDev->itemWidget(item, 0)) : nullptr;
    }

    // Takes the text of the row: "W1" for a wall with several layouts below it, "X" for a row
    // without children.
    QCheckBox* SceneBox(const QString& name)
    {
        QTreeWidgetItem* item = Row(treeScene, name, 1);
        return item ? qobject_cast<QCheckBox*>(treeScene->itemWidget(item, 0)) : nullptr;
    }

    // Collects units first, then layouts, each in tree order, so expected lists must be written in
    // that order, as {"Left", "W1"}. Only top-level rows are read, and each of them must have a
    // checkbox in column 0, since the cast result is used unchecked.
    QStringList Ticked()
    {
        QStringList out;
        for (int i = 0; i < treeDev->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = treeDev->topLevelItem(i);
            if (qobject_cast<QCheckBox*>(treeDev->itemWidget(item, 0))->isChecked())
                out << item->text(1);
        }
        for (int i = 0; i < treeScene->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = treeScene->topLevelItem(i);
            if (qobject_cast<QCheckBox*>(treeScene->itemWidget(item, 0))->isChecked())
                out << item->text(1);
        }
        return out;
    }

    // click() runs the connected slots before it returns, so the model can be checked right
    // afterwards.
    void Ok() { dlg.findChild<QPushButton*>("pbOK")->click(); }
};

// Top-level texts in display order; layouts below a wall do not appear.
QStringList Texts(QTreeWidget* tree, int column = 0)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(column);
    return out;
}

// Reads the manager and not the tree, by index. Record order and duplicate names are therefore
// kept, which lets a test see two groups of one name.
QStringList Groups(CQXIDevMgr& mgr)
{
    QStringList out;
    for (int i = 0; i < mgr.GetGroupCount(); ++i)
        out << mgr.GetGroupNameAt(i);
    return out;
}

} // namespace

// Each test builds its own fixture and then its own dialog, so no test relies on what another one
// changed, and the dialog is destroyed before the project it shows.
class TestDlgGroup : public QObject
{
    Q_OBJECT

private slots:
    void treesListRxUnitsAndLayoutsByWall();
    void emptyProjectGivesEmptyTreesAndOkDoesNothing();
    void clickTicksTheEntrysMembers_data();
    void clickTicksTheEntrysMembers();
    void selectAllAndAClick();
    void okAppliesNameAndTicks_data();
    void okAppliesNameAndTicks();
    void okWithoutEntryOrNameDoesNothing();
    void addCreatesAGroupThroughTheNameDialog();
    void deleteRemovesWithoutAsking();
    void deletedGroupsNameCanStillBeGiven();
};

void TestDlgGroup::treesListRxUnitsAndLayoutsByWall()
{
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    Dialog d;
    QVERIFY(d.exposed);
    QCOMPARE(Texts(d.treeLocation), QStringList({"Hall", "Desk"}));
    QCOMPARE(Texts(d.treeGroup), QStringList({"ungrouped", "Lab", "Spare"}));
    // The dialog opens on the group tab, with no entry taken up for editing yet: first page, empty
    // name.
    QCOMPARE(d.twLocation_Group->currentWidget(), d.treeGroup->parentWidget());
    QCOMPARE(d.swEditType->currentIndex(), 0);
    QCOMPARE(d.leName->text(), QString());

    // No TX (nor a TX interface) and no controller.
    QCOMPARE(Texts(d.treeDev, 1), QStringList({"Left", "Right", "Loose"}));
    QCOMPARE(Texts(d.treeDev, 2), QStringList({"RXA-000011", "RXC-000012", "RXA-000013"}));
    QCheckBox* left = d.DevBox("Left");
    QVERIFY(left);
    // The box holds an integer handle in "dev", which the registry turns back into the unit.
    QCOMPARE(CHandleRegistry::Instance().Unit(left->property("dev").toInt()), fx.rxLeft);

    QCOMPARE(Texts(d.treeScene, 1), QStringList({"W1", "X", "W2"}));
    QTreeWidgetItem* w1 = d.treeScene->topLevelItem(0);
    QCOMPARE(w1->childCount(), 2);
    QCOMPARE(w1->child(0)->text(1), QString("W1-A"));
    QCOMPARE(w1->child(1)->text(1), QString("W1-B"));
    QCOMPARE(d.treeScene->topLevelItem(1)->childCount(), 0);
    QVERIFY(!w1->isExpanded());
    QCheckBox* wallBox = d.SceneBox("W1");
    // A wall row carries the handle of the wall's first layout, here W1-A. That is why its tick
    // follows this layout alone in the click test.
    QCOMPARE(CHandleRegistry::Instance().Layout(wallBox->property("scene").toInt()), fx.w1a);
    // The type id is checked before the value, because value<>() would give just a null pointer
    // for a property stored under another type.
    QCOMPARE(wallBox->property("item").userType(), qMetaTypeId<QTreeWidgetItem*>());
    QCOMPARE(wallBox->property("item").value<QTreeWidgetItem*>(), w1);
    QCOMPARE(CHandleRegistry::Instance().Layout(d.SceneBox("X")->property("scene").toInt()), fx.x);
    QVERIFY(d.Ticked().isEmpty());
}

void TestDlgGroup::emptyProjectGivesEmptyTreesAndOkDoesNothing()
{
    ProjectFixture project;
    CQXIDevMgr* prev = g_pDevMgr;
    // The dialog is to see the empty project, so the global manager is exchanged before the dialog
    // is built and put back only after the inner scope has destroyed it.
    g_pDevMgr = &project.Mgr();
    // A new project still has this one group; without deleting it the group tree would have a row.
    QVERIFY(project.Mgr().DeleteGroup(STR_UNGROUPED));
    {
        Dialog d;
        for (QTreeWidget* tree : {d.treeLocation, d.treeGroup, d.treeDev, d.treeScene})
            QCOMPARE(tree->topLevelItemCount(), 0);
        // A name typed without a clicked entry must not create a group, so the count stays 0.
        d.leName->setText("G");
        d.Ok();
        QCOMPARE(project.Mgr().GetGroupCount(), 0);
    }
    g_pDevMgr = prev;
}

// Each row names an entry, the boxes its click should tick and the page of swEditType that should
// show: 1 for a group, 0 for a location.
void TestDlgGroup::clickTicksTheEntrysMembers_data()
{
    QTest::addColumn<bool>("location");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<int>("page");
    // A wall's row shows its first layout's membership.
    QTest::newRow("group Lab") << false << "Lab" << QStringList({"Left", "W1", "W2"}) << 1;
    QTest::newRow("group Spare: W1-B alone does not tick W1") << false << "Spare" << QStringList({"Right"}) << 1;
    // Loose has an empty group, which does not count as membership of "ungrouped", so nothing is
    // ticked.
    QTest::newRow("group ungrouped") << false << "ungrouped" << QStringList() << 1;
    QTest::newRow("location Hall") << true << "Hall" << QStringList({"Left", "W1"}) << 0;
    QTest::newRow("location Desk") << true << "Desk" << QStringList() << 0;
}

// Starts from a fresh dialog with no box ticked, so each tick found afterwards comes from the
// click.
void TestDlgGroup::clickTicksTheEntrysMembers()
{
    QFETCH(bool, location);
    QFETCH(QString, entry);
    QFETCH(QStringList, ticked);
    QFETCH(int, page);
    EditFixture fx;
    Dialog d;
    QVERIFY(d.Click(location, entry));
    QCOMPARE(d.Ticked(), ticked);
    QCOMPARE(d.leName->text(), entry);
    QCOMPARE(d.swEditType->currentIndex(), page);
}

void TestDlgGroup::selectAllAndAClick()
{
    EditFixture fx;
    Dialog d;
    auto* allDev = d.dlg.findChild<QCheckBox*>("cbSeleteAllDev");
    auto* allScene = d.dlg.findChild<QCheckBox*>("cbSelectAllScene");
    // Each "Select All" box governs its own tree: clearing the layout one below leaves the three
    // units ticked.
    allDev->setChecked(true);
    allScene->setChecked(true);
    QCOMPARE(d.Ticked(), QStringList({"Left", "Right", "Loose", "W1", "X", "W2"}));
    allScene->setChecked(false);
    QCOMPARE(d.Ticked(), QStringList({"Left", "Right", "Loose"}));
    // A click unticks both "Select All" boxes and shows only the members.
    allScene->setChecked(true);
    // Everything is ticked at this point, so the click has to remove ticks as well as set them: of
    // six boxes only Right stays.
    QVERIFY(d.Click(false, "Spare"));
    QVERIFY(!allDev->isChecked());
    QVERIFY(!allScene->isChecked());
    QCOMPARE(d.Ticked(), QStringList({"Right"}));
}

using Step = std::function<void(EditFixture&, Dialog&)>;
using Check = std::function<void(EditFixture&)>;
// QTest stores column values as QVariants, so both function types must be registered before
// addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Check)

void TestDlgGroup::okAppliesNameAndTicks_data()
{
    QTest::addColumn<Step>("step");     // after the click on the entry, before OK
    QTest::addColumn<bool>("location");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Check>("check");

    // The blanks around the name survive, so nothing trims the input. The members follow the new
    // name in the model: tx1 is renamed too although units of its kind have no row, and so are the
    // video wall and its layout.
    QTest::newRow("rename a group, taken as typed") << Step([](EditFixture&, Dialog& d) {
        d.leName->setText(" Lab-2 ");
    }) << false << "Lab" << Check([](EditFixture& fx) {
        QCOMPARE(Groups(fx.Mgr()), QStringList({"ungrouped", " Lab-2 ", "Spare"}));
        QCOMPARE(fx.rxLeft->GetGroup(), QString(" Lab-2 "));
        QCOMPARE(fx.tx1->GetGroup(), QString(" Lab-2 "));
        QCOMPARE(fx.w1a->GetGroup(), QString(" Lab-2 "));
        QCOMPARE(fx.w2day->GetGroup(), QString(" Lab-2 "));
        QCOMPARE(fx.Mgr().GetVideoWall("W1")->GetGroup(), QString(" Lab-2 "));
    });
    // No check for duplicates takes place. The record of Lab is renamed where it stands, which
    // leaves "Spare" at positions 1 and 2, and the members of both can no longer be told apart by
    // group name.
    QTest::newRow("rename to a taken name makes two records") << Step([](EditFixture&, Dialog& d) {
        d.leName->setText("Spare");
    }) << false << "Lab" << Check([](EditFixture& fx) {
        QCOMPARE(Groups(fx.Mgr()), QStringList({"ungrouped", "Spare", "Spare"}));
        QCOMPARE(fx.rxLeft->GetGroup(), QString("Spare"));
    });
    // Name and ticks are applied by the same OK: Loose, ticked before the rename took effect, ends
    // up in "Default" and not in "ungrouped".
    QTest::newRow("ungrouped renamed like any group") << Step([](EditFixture&, Dialog& d) {
        d.leName->setText("Default");
        d.DevBox("Loose")->setChecked(true);
    }) << false << "ungrouped" << Check([](EditFixture& fx) {
        QCOMPARE(Groups(fx.Mgr()), QStringList({"Default", "Lab", "Spare"}));
        QCOMPARE(fx.rxLoose->GetGroup(), QString("Default"));
    });
    // Right belongs to Spare before. A unit holds one group name, so the tick moves it over
    // without a separate removal.
    QTest::newRow("tick a unit") << Step([](EditFixture&, Dialog& d) {
        d.DevBox("Right")->setChecked(true);
    }) << false << "Lab" << Check([](EditFixture& fx) {
        QCOMPARE(fx.rxRight->GetGroup(), QString("Lab"));
        QCOMPARE(fx.rxLeft->GetGroup(), QString("Lab"));
    });
    // Taking a unit out leaves it with an empty name, unlike Delete, which moves the members to
    // "ungrouped".
    QTest::newRow("untick a unit gives an empty group") << Step([](EditFixture&, Dialog& d) {
        d.DevBox("Left")->setChecked(false);
    }) << false << "Lab" << Check([](EditFixture& fx) {
        QCOMPARE(fx.rxLeft->GetGroup(), QString());
        QCOMPARE(fx.tx1->GetGroup(), QString("Lab"));   // not listed, not touched
    });
    // The one tick on W1 reaches W1-A, which was in Lab, and W1-B alike. W2 is unticked under
    // Spare but keeps Lab: a missing tick takes away only the group being edited.
    QTest::newRow("ticked wall row gives every layout of the wall") << Step([](EditFixture&, Dialog& d) {
        d.SceneBox("W1")->setChecked(true);
        d.SceneBox("X")->setChecked(true);
    }) << false << "Spare" << Check([](EditFixture& fx) {
        QCOMPARE(fx.w1a->GetGroup(), QString("Spare"));
        QCOMPARE(fx.w1b->GetGroup(), QString("Spare"));
        QCOMPARE(fx.x->GetGroup(), QString("Spare"));
        QCOMPARE(fx.w2day->GetGroup(), QString("Lab"));
    });
    // W1-B is put into Lab after the click so that both layouts of the wall are members. Unticking
    // the row then clears W1-A and leaves W1-B, so giving and taking do not mirror each other.
    QTest::newRow("unticked wall row takes the first layout only") << Step([](EditFixture& fx, Dialog& d) {
        fx.w1b->SetGroup("Lab");
        d.SceneBox("W1")->setChecked(false);
    }) << false << "Lab" << Check([](EditFixture& fx) {
        QCOMPARE(fx.w1a->GetGroup(), QString());
        QCOMPARE(fx.w1b->GetGroup(), QString("Lab"));
    });
    // Loose is not ticked itself, so its "Desk" can only come from the layout it was placed in.
    // Right gets the location from its own tick, and Left, unticked but at Hall, keeps Hall.
    QTest::newRow("location through the layout's rule") << Step([](EditFixture& fx, Dialog& d) {
        fx.w1a->GetCell(0, 1)->rx = fx.rxLoose;   // the wall's RX take a layout's location
        d.SceneBox("W1")->setChecked(true);
        d.DevBox("Right")->setChecked(true);
    }) << true << "Desk" << Check([](EditFixture& fx) {
        QCOMPARE(fx.w1a->GetLocation(), QString("Desk"));
        QCOMPARE(fx.w1b->GetLocation(), QString("Desk"));
        QCOMPARE(fx.rxLoose->GetLocation(), QString("Desk"));
        QCOMPARE(fx.rxRight->GetLocation(), QString("Desk"));
        QCOMPARE(fx.rxLeft->GetLocation(), QString("Hall"));
        QCOMPARE(fx.x->GetLocation(), QString());
    });
    // The unit and the layout each have a row of their own: clearing Left does not clear W1-A,
    // whose row stays ticked.
    QTest::newRow("untick a location member") << Step([](EditFixture&, Dialog& d) {
        d.DevBox("Left")->setChecked(false);
    }) << true << "Hall" << Check([](EditFixture& fx) {
        QCOMPARE(fx.rxLeft->GetLocation(), QString());
        QCOMPARE(fx.w1a->GetLocation(), QString("Hall"));
    });
    // The record keeps its position 0 and the members follow. The unchanged group count shows that
    // the name did not end up among the groups.
    QTest::newRow("rename a location") << Step([](EditFixture&, Dialog& d) {
        d.leName->setText("Lobby");
    }) << true << "Hall" << Check([](EditFixture& fx) {
        QCOMPARE(fx.Mgr().GetLocationAt(0), QString("Lobby"));
        QCOMPARE(fx.rxLeft->GetLocation(), QString("Lobby"));
        QCOMPARE(fx.w1a->GetLocation(), QString("Lobby"));
        QCOMPARE(fx.Mgr().GetGroupCount(), 3);
    });
    // The first OK turns Lab into Lab2, members included, and rebuilds the trees without ticks.
    // With only Right ticked, the second OK gives Lab2 to Right and takes it from Left and W1-A,
    // whose boxes are now empty.
    QTest::newRow("second OK after a rename works under the new name") << Step([](EditFixture&, Dialog& d) {
        d.leName->setText("Lab2");
        d.Ok();
        // The trees are rebuilt unticked; the remembered name is still "Lab".
        d.DevBox("Right")->setChecked(true);
    }) << false << "Lab" << Check([](EditFixture& fx) {
        QCOMPARE(Groups(fx.Mgr()), QStringList({"ungrouped", "Lab2", "Spare"}));
        QCOMPARE(fx.rxRight->GetGroup(), QString("Lab2"));
        QCOMPARE(fx.rxLeft->GetGroup(), QString());
        QCOMPARE(fx.w1a->GetGroup(), QString());
    });
}

// The order matters: the click loads the entry's members into the boxes, the step changes them
// from there, and OK applies the boxes as a whole, so a member left unticked would lose its name.
void TestDlgGroup::okAppliesNameAndTicks()
{
    QFETCH(Step, step);
    QFETCH(bool, location);
    QFETCH(QString, entry);
    QFETCH(Check, check);
    EditFixture fx;
    Dialog d;
    QVERIFY(d.Click(location, entry));
    step(fx, d);
    d.Ok();
    // A QCOMPARE that fails inside the function leaves only that function. The test is marked as
    // failed, but the lines below still run.
    check(fx);
    // Rebuilt: every box unticked, the entry and the field kept.
    QVERIFY(d.Ticked().isEmpty());
    // OK applies the changes without closing the dialog, so further entries can be edited.
    QVERIFY(d.dlg.isVisible());
}

void TestDlgGroup::okWithoutEntryOrNameDoesNothing()
{
    EditFixture fx;
    Dialog d;
    // The text matches an existing group, yet it does not select that group: OK needs an entry
    // that was clicked.
    d.leName->setText("Spare");
    d.DevBox("Left")->setChecked(true);
    d.Ok();
    QCOMPARE(fx.rxLeft->GetGroup(), QString("Lab"));
    QVERIFY(d.DevBox("Left")->isChecked());   // not even rebuilt

    // Now an entry is clicked but the name is empty. OK must then drop the whole edit, the removed
    // tick included, and not rename Lab to an empty text.
    QVERIFY(d.Click(false, "Lab"));
    d.DevBox("Left")->setChecked(false);
    d.leName->clear();
    d.Ok();
    QCOMPARE(fx.rxLeft->GetGroup(), QString("Lab"));
    QCOMPARE(Groups(fx.Mgr()), QStringList({"ungrouped", "Lab", "Spare"}));
}

void TestDlgGroup::addCreatesAGroupThroughTheNameDialog()
{
    EditFixture fx;
    Dialog d;
    d.twLocation_Group->setCurrentIndex(0);   // the location tab: Add still makes a group
    QString title;
    {
        // The click on Add does not return before the name dialog closes, so the driver has to be
        // in place beforehand to fill in and confirm it.
        ModalDriver driver([&](QWidget* w) {
            title = w->windowTitle();
            w->findChild<QLineEdit*>("leName")->setText("Stage");
            w->findChild<QPushButton*>("pbOK")->click();
        }, &d.dlg);
        d.dlg.findChild<QPushButton*>("pbAdd")->click();
        // Without this check a name dialog that never opened would show only indirectly, in the
        // comparisons below.
        QVERIFY(driver.Ran());
    }
    QCOMPARE(title, QString("Create Group"));
    QCOMPARE(Groups(fx.Mgr()), QStringList({"ungrouped", "Lab", "Spare", "Stage"}));
    QCOMPARE(Texts(d.treeGroup), QStringList({"ungrouped", "Lab", "Spare", "Stage"}));
    // The location tab was in front, yet the number of locations stays at 2.
    QCOMPARE(fx.Mgr().GetLocationCount(), 2);

    // The second round cancels: the model and the tree must both stay at the 4 groups of the first
    // round.
    ModalDriver cancel([](QWidget* w) { w->findChild<QPushButton*>("pbCancel")->click(); }, &d.dlg);
    d.dlg.findChild<QPushButton*>("pbAdd")->click();
    QVERIFY(cancel.Ran());
    QCOMPARE(fx.Mgr().GetGroupCount(), 4);
    QCOMPARE(d.treeGroup->topLevelItemCount(), 4);
}

void TestDlgGroup::deleteRemovesWithoutAsking()
{
    EditFixture fx;
    Dialog d;
    // Stands by to reject a modal box should Delete open one, so the test would not hang on it.
    // Ran() must still be false at the end.
    ModalDriver noBox([](QWidget* w) { static_cast<QDialog*>(w)->reject(); }, &d.dlg, 60000);
    auto* pbDelete = d.dlg.findChild<QPushButton*>("pbDelete");

    d.twLocation_Group->setCurrentWidget(d.treeLocation->parentWidget());
    // Both trees get a current row, so the result shows which one Delete goes by. Making a row
    // current is enough; no click is needed.
    d.treeLocation->setCurrentItem(d.Row(d.treeLocation, "Desk"));
    d.treeGroup->setCurrentItem(d.Row(d.treeGroup, "Lab"));
    pbDelete->click();
    QCOMPARE(Texts(d.treeLocation), QStringList({"Hall"}));
    QCOMPARE(Groups(fx.Mgr()), QStringList({"ungrouped", "Lab", "Spare"}));   // the tab shown decides

    d.twLocation_Group->setCurrentWidget(d.treeGroup->parentWidget());
    d.treeGroup->setCurrentItem(d.Row(d.treeGroup, "Lab"));
    pbDelete->click();
    QCOMPARE(Groups(fx.Mgr()), QStringList({"ungrouped", "Spare"}));
    QCOMPARE(Texts(d.treeGroup), QStringList({"ungrouped", "Spare"}));
    // Units and layouts of the deleted group are not left with its name but moved to "ungrouped".
    QCOMPARE(fx.rxLeft->GetGroup(), QString("ungrouped"));
    QCOMPARE(fx.w1a->GetGroup(), QString("ungrouped"));
    QCOMPARE(fx.Mgr().GetLocationCount(), 1);

    // No current row: nothing.
    d.treeGroup->setCurrentItem(nullptr);
    pbDelete->click();
    QCOMPARE(fx.Mgr().GetGroupCount(), 2);
    QVERIFY(!noBox.Ran());
}

// Delete does not reset what is being edited: the name and the page stay, so a following OK still
// works under "Spare".
void TestDlgGroup::deletedGroupsNameCanStillBeGiven()
{
    EditFixture fx;
    Dialog d;
    QVERIFY(d.Click(false, "Spare"));
    d.dlg.findChild<QPushButton*>("pbDelete")->click();
    QCOMPARE(fx.rxRight->GetGroup(), QString("ungrouped"));
    QCOMPARE(d.leName->text(), QString("Spare"));
    QCOMPARE(d.swEditType->currentIndex(), 1);
    d.DevBox("Loose")->setChecked(true);
    d.Ok();
    QCOMPARE(fx.rxLoose->GetGroup(), QString("Spare"));
    // OK writes the name into the unit only. The group record is not created again, so the unit
    // carries a name the manager does not list.
    QCOMPARE(fx.Mgr().IndexOfGroup("Spare"), -1);
}

QTEST_MAIN(TestDlgGroup)
#include "tst_dlggroup.moc"
