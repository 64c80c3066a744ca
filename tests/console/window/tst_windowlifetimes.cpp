// Units, walls and tree items that leave while a window waits in an event loop of its own (a context menu,
// a question, a dialog): the step that follows acts only on what is still there, on nothing else, and tells
// nothing. Fake units behind the units, the real tree and list.

#include <QtTest>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTreeWidget>

#include "console/window/formgrouplist.h"
#include "console/window/framedevlist.h"
#include "core/layout/qxiscene.h"
#include "uisupport/consolefixture.h"
#include "uisupport/openwindowsteps.h"
#include "uisupport/pagesfixture.h"

namespace {

// The group tree or the RX list, shown, over the rig's manager.
struct Views
{
    CFormGroupList tree;
    CFrameDevList list{nullptr};
    Views()
    {
        list.SetShowTypes(false, true, false);
        tree.resize(400, 600);
        list.resize(400, 600);
        tree.show();
        list.show();
        tree.slotRefreshDeives();
        list.slotRefreshDeives();
        TreeView()->expandAll();
    }
    QTreeWidget* TreeView() { return tree.findChild<QTreeWidget*>(QStringLiteral("twGroupManageList")); }
    QTreeWidget* ListView() { return list.findChild<QTreeWidget*>(QStringLiteral("twDevices")); }
    QTreeWidgetItem* ListRow(CQXIDev* pDev)
    {
        for (int i = 0; i < ListView()->topLevelItemCount(); ++i) {
            if (CFrameDevList::ItemDev(ListView()->topLevelItem(i)) == pDev)
                return ListView()->topLevelItem(i);
        }
        return nullptr;
    }
    QTreeWidgetItem* Item(bool bTree, CQXIDev* pDev) { return bTree ? tree.FindDevItem(pDev) : ListRow(pDev); }
    // Selects the units' items, the first one current.
    void Select(bool bTree, const QList<CQXIDev*>& devs)
    {
        QTreeWidget* pView = bTree ? TreeView() : ListView();
        pView->clearSelection();
        pView->setCurrentItem(Item(bTree, devs.first()));
        for (CQXIDev* pDev : devs)
            Item(bTree, pDev)->setSelected(true);
    }
    // A right click on the unit's item, as the view passes it on to its frame.
    void OpenMenu(bool bTree, CQXIDev* pDev)
    {
        QWidget* pTarget = bTree ? static_cast<QWidget*>(&tree) : &list;
        const QPoint global = ItemCenterGlobal(Item(bTree, pDev));
        QContextMenuEvent event(QContextMenuEvent::Mouse, pTarget->mapFromGlobal(global), global);
        QApplication::sendEvent(pTarget, &event);
    }
};

// Removes the unit as the online check does, and lets its deferred deletion happen at once.
void Remove(PagesRig& rig, CQXIDev* pDev)
{
    QVERIFY(rig.Mgr().RemoveDevice(pDev));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes any window a faulty step would open, so that the run ends and the window is counted.
void Refuse(QWidget* pOpen)
{
    OpenWindowSteps::Close(pOpen, QMessageBox::No);
}

} // namespace

class TestWindowLifetimes : public QObject
{
    Q_OBJECT

private slots:
    void menuClosesWhenItsUnitsLeave_data();
    void menuClosesWhenItsUnitsLeave();
    void questionOutlivedByAUnit_data();
    void questionOutlivedByAUnit();
    void changeGroupOutlivedByItsUnit();
    void wallChangedDuringDeleteQuestion_data();
    void wallChangedDuringDeleteQuestion();
};

void TestWindowLifetimes::menuClosesWhenItsUnitsLeave_data()
{
    QTest::addColumn<bool>("bTree");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("entry");
    QTest::newRow("tree, its unit removed") << true << "remove" << "Change Group";
    QTest::newRow("tree, built again") << true << "rebuild" << "Reset";
    QTest::newRow("list, its unit removed") << false << "remove" << "Delete";
}

// The menu was opened for r1. When r1 leaves (or the tree is built anew) the menu closes by itself, so no entry
// can run on the item that became current in r1's place.
void TestWindowLifetimes::menuClosesWhenItsUnitsLeave()
{
    QFETCH(bool, bTree);
    QFETCH(QString, meanwhile);
    QFETCH(QString, entry);
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    rig.Mgr().AddGroup(QStringLiteral("Side"), 2);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    Views v;
    v.Select(bTree, {r1});

    bool bStillOpen = false;
    OpenWindowSteps steps({[&](QWidget* pOpen) {
                               if (meanwhile == QLatin1String("remove"))
                                   Remove(rig, r1);
                               else
                                   v.tree.slotRefreshDeives();
                               bStillOpen = pOpen->isVisible();
                               // Where the menu stayed open, the operator's click still comes.
                               if (bStillOpen) {
                                   QTreeWidget* pView = bTree ? v.TreeView() : v.ListView();
                                   pView->setCurrentItem(v.Item(bTree, r2));
                                   v.Item(bTree, r2)->setSelected(true);
                                   OpenWindowSteps::Choose(pOpen, entry);
                               }
                           },
                           Refuse, Refuse});
    v.OpenMenu(bTree, r1);
    QCOMPARE(steps.Met(), QStringList{"QMenu"});
    QVERIFY(!bStillOpen);
    QCOMPARE(r2->GetGroup(), QStringLiteral("Hall"));
    QVERIFY(v.Item(bTree, r2));
    QVERIFY(rig.Commands(QStringLiteral("r2")).isEmpty());
}

void TestWindowLifetimes::questionOutlivedByAUnit_data()
{
    QTest::addColumn<bool>("bTree");
    QTest::addColumn<QString>("action");
    QTest::newRow("tree, Delete") << true << "delete";
    QTest::newRow("list, Delete") << false << "delete";
    QTest::newRow("tree, Reset") << true << "reset";
    QTest::newRow("list, Reset") << false << "reset";
}

// r1 and r2 are selected and the question asked; r1 is removed before Yes. Yes acts on r2 alone.
void TestWindowLifetimes::questionOutlivedByAUnit()
{
    QFETCH(bool, bTree);
    QFETCH(QString, action);
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    Views v;
    v.Select(bTree, {r1, r2});

    OpenWindowSteps steps({[&](QWidget* pOpen) {
                               Remove(rig, r1);
                               OpenWindowSteps::Close(pOpen, QMessageBox::Yes);
                           },
                           Refuse});
    QObject* pTarget = bTree ? static_cast<QObject*>(&v.tree) : &v.list;
    QMetaObject::invokeMethod(pTarget, action == QLatin1String("delete") ? "slotDeleteDevices" : "slotResetDevDefault");
    QCOMPARE(steps.Met(), QStringList{"QMessageBox"});
    if (action == QLatin1String("delete")) {
        QCOMPARE(rig.Mgr().GetDevCount(), 0);
        QVERIFY(!v.tree.FindDevItem(r2) && !v.ListRow(r2));
    } else {
        QCOMPARE(rig.Mgr().GetDevCount(), 1);
        QCOMPARE(rig.Mgr().GetDevAt(0), r2);
        QTRY_VERIFY(!rig.Commands(QStringLiteral("r2")).isEmpty());
    }
    // The other view let go of r1 through the manager's notice.
    QVERIFY(!v.Item(!bTree, r1));
}

// The unit leaves while "Change Group" is open: OK moves nothing and brings no item back.
void TestWindowLifetimes::changeGroupOutlivedByItsUnit()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    rig.Mgr().AddGroup(QStringLiteral("Side"), 2);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    Views v;
    v.Select(true, {r1});
    OpenWindowSteps steps({[&](QWidget* pOpen) {
                               Remove(rig, r1);
                               OpenWindowSteps::Close(pOpen, QMessageBox::Ok);
                           },
                           Refuse});
    v.tree.slotOnDevChangeGroup();
    QCOMPARE(steps.Met(), QStringList{"CDlgRxChangeGroup"});
    QTreeWidgetItem* hall = v.tree.FindGroupItem(QStringLiteral("Hall"));
    QTreeWidgetItem* side = v.tree.FindGroupItem(QStringLiteral("Side"));
    QCOMPARE(hall->childCount(), 1);
    QCOMPARE(CFormGroupList::ItemDev(hall->child(0)), r2);
    QCOMPARE(side->childCount(), 0);
    QCOMPARE(r2->GetGroup(), QStringLiteral("Hall"));
}

void TestWindowLifetimes::wallChangedDuringDeleteQuestion_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("tree built again") << "rebuild" << true;
    QTest::newRow("wall taken out, tree built again") << "wall" << false;
}

// "Delete Video Wall" is asked; meanwhile the tree is built anew (its items are new ones) or the wall is taken
// out of the model. Yes deletes the wall asked about through its new item, or, with the wall gone, nothing.
void TestWindowLifetimes::wallChangedDuringDeleteQuestion()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, deleted);
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    CQXIScene* other = rig.Wall(QStringLiteral("V"), QStringLiteral("Hall"));
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"), wall);
    QPointer<CQXIScene> day = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    QPointer<CQXIScene> eve = rig.Layout(other, QStringLiteral("Eve"), 1, true);
    Views v;
    auto wallItemOf = [&v](const char* name) {
        return CFormGroupList::FindChildItem(v.tree.FindGroupItem(QStringLiteral("Hall")), QString::fromLatin1(name));
    };
    QTreeWidgetItem* wallItem = wallItemOf("W");
    QVERIFY(wallItem);
    v.TreeView()->setCurrentItem(wallItem);

    OpenWindowSteps steps({[&](QWidget* pOpen) {
                               if (meanwhile == QLatin1String("wall")) {
                                   rig.Mgr().RemoveVideoWall(wall);
                                   wall->setParent(&rig.Mgr());
                               }
                               v.tree.slotRefreshDeives();
                               OpenWindowSteps::Close(pOpen, QMessageBox::Yes);
                           },
                           Refuse});
    QCOMPARE(v.tree.DeleteVideoWall(wallItem, &v.tree), deleted);
    QCOMPARE(steps.Met(), QStringList{"QMessageBox"});
    QVERIFY(eve);
    QVERIFY(wallItemOf("V"));
    QTreeWidgetItem* hall = v.tree.FindGroupItem(QStringLiteral("Hall"));
    if (deleted) {
        QVERIFY(!day);
        QVERIFY(!wallItemOf("W"));
        QCOMPARE(rig.Mgr().GetVideoWallCount(), 1);
        QCOMPARE(v.tree.FindDevItem(r1)->parent(), hall);
        QCOMPARE(r1->GetVideoWall(), static_cast<CQXIScene*>(nullptr));
    } else {
        QVERIFY(day);
        QCOMPARE(rig.Mgr().GetVideoWallCount(), 1);
        QVERIFY(v.tree.FindDevItem(r1));
    }
}

QTEST_MAIN(TestWindowLifetimes)
#include "tst_windowlifetimes.moc"
