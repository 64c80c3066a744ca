// The unit-to-row index of the unit lists and the group tree: a state change reaches the unit's row however
// the rows were made, moved or deleted before, reaches nothing for a unit without a row, and any number of
// changes before the next paint cost one repaint of the view.

#include <QtTest>

#include <QTreeWidget>

#include "console/window/formgrouplist.h"
#include "console/window/framedevlist.h"
#include "console/window/unititem.h"
#include "core/manager/qxidevmgr.h"
#include "uisupport/consolefixture.h"
#include "uisupport/pagesfixture.h"

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(pWatched, pEvent);
    }
};

QTreeWidget* View(QWidget* pFrame)
{
    return pFrame->findChild<QTreeWidget*>();
}

QTreeWidgetItem* ListRow(CFrameDevList& list, CQXIDev* pDev)
{
    for (int i = 0; i < View(&list)->topLevelItemCount(); ++i) {
        if (CFrameDevList::ItemDev(View(&list)->topLevelItem(i)) == pDev)
            return View(&list)->topLevelItem(i);
    }
    return nullptr;
}

// The picture an item shows in column 0, as an image.
QImage IconOf(QTreeWidgetItem* pItem)
{
    return pItem->icon(0).pixmap(16, 16).toImage();
}

QImage Picture(const char* path)
{
    return QIcon(QString::fromLatin1(path)).pixmap(16, 16).toImage();
}

void Flip(CQXIDevMgr& mgr, CQXIDev* pDev)
{
    pDev->m_bOnline = !pDev->m_bOnline;
    emit mgr.OnDeviceNotify(pDev, E_DN_STATUS);
}

} // namespace

class TestUnitRows : public QObject
{
    Q_OBJECT

private slots:
    void indexFollowsItsItems();
    void listRowsFollowRebuildsAndRemovals();
    void treeItemsFollowMovesAndRebuilds();
    void manyChangesOneRepaint();
    void renamedRowIsSortedAgain();
};

// However an item goes, it leaves the index; of two items under one key, the other is found once one goes.
void TestUnitRows::indexFollowsItsItems()
{
    CUnitItem::Index index;
    QTreeWidget tree;
    auto* pParent = new QTreeWidgetItem(&tree);
    auto* pA = new CUnitItem(&index, 1);
    auto* pB = new CUnitItem(&index, 2);
    auto* pC = new CUnitItem(&index, 3);
    auto* pD = new CUnitItem(&index, 3);
    pParent->addChild(pA);
    pParent->addChild(pB);
    tree.addTopLevelItem(pC);
    tree.addTopLevelItem(pD);
    QCOMPARE(CUnitItem::Find(index, 1), pA);
    QCOMPARE(CUnitItem::Find(index, 3), pD);
    delete pD;
    QCOMPARE(CUnitItem::Find(index, 3), pC);
    delete pParent;   // with its children
    QVERIFY(!CUnitItem::Find(index, 1) && !CUnitItem::Find(index, 2));
    tree.clear();
    QVERIFY(index.isEmpty());
    QVERIFY(!CUnitItem::Find(index, 7));
}

// A change reaches the row of a rebuilt list, and nothing for a unit whose row was deleted.
void TestUnitRows::listRowsFollowRebuildsAndRemovals()
{
    ConsoleFixture fx;
    CQXIDev* tx = fx.AddOnlineUnit("TXA-000001", "Camera", "198.18.7.1");
    CQXIDev* tx2 = fx.AddOnlineUnit("TXB-000002", "Desk", "198.18.7.2");
    CFrameDevList list(nullptr);
    list.SetShowTypes(true, false, false);
    list.slotRefreshDeives();
    list.show();
    Flip(fx.Mgr(), tx);
    QCOMPARE(IconOf(ListRow(list, tx)), Picture(":/images/T.png"));
    list.slotRefreshDeives();
    Flip(fx.Mgr(), tx);
    QCOMPARE(IconOf(ListRow(list, tx)), Picture(":/images/T+.png"));
    QCOMPARE(View(&list)->topLevelItemCount(), 2);
    // Its row gone (the manager's notice), the unit's later changes reach no row, and the other row stays.
    emit fx.Mgr().OnDeviceNotify(tx, E_DN_REMOVE);
    QVERIFY(!ListRow(list, tx));
    Flip(fx.Mgr(), tx);
    QCOMPARE(View(&list)->topLevelItemCount(), 1);
    Flip(fx.Mgr(), tx2);
    QCOMPARE(IconOf(ListRow(list, tx2)), Picture(":/images/T.png"));
}

// An RX item moved to another group, and the items of a rebuilt tree, take the unit's changes.
void TestUnitRows::treeItemsFollowMovesAndRebuilds()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    rig.Mgr().AddGroup(QStringLiteral("Side"), 2);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    r1->m_bOnline = true;
    CFormGroupList tree;
    tree.slotRefreshDeives();
    tree.show();
    QTreeWidgetItem* pItem = tree.FindDevItem(r1);
    QCOMPARE(IconOf(pItem), Picture(":/images/R+.png"));
    r1->SetGroup(QStringLiteral("Side"));
    tree.slotDevChangeForList(r1);
    QCOMPARE(tree.FindDevItem(r1), pItem);
    QCOMPARE(pItem->parent(), tree.FindGroupItem(QStringLiteral("Side")));
    Flip(rig.Mgr(), r1);
    QCOMPARE(IconOf(pItem), Picture(":/images/R.png"));
    tree.slotRefreshDeives();
    QTreeWidgetItem* pNew = tree.FindDevItem(r1);
    QVERIFY(pNew);
    QCOMPARE(pNew->parent(), tree.FindGroupItem(QStringLiteral("Side")));
    Flip(rig.Mgr(), r1);
    QCOMPARE(IconOf(pNew), Picture(":/images/R+.png"));
    QCOMPARE(pNew->toolTip(0), QStringLiteral("Host Name: %1\nIP Address: %2").arg(r1->GetDisplayHostName(), r1->GetIpAddr()));
}

// Every unit changes state at one search end: each view repaints once, and shows every new state.
void TestUnitRows::manyChangesOneRepaint()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    QList<CQXIDev*> rxs;
    for (int i = 0; i < 40; ++i)
        rxs << rig.Rx(QStringLiteral("r%1").arg(i), 100 + i, QStringLiteral("Hall"));
    CFrameDevList list(nullptr);
    list.SetShowTypes(false, true, false);
    list.slotRefreshDeives();
    CFormGroupList tree;
    tree.slotRefreshDeives();
    View(&tree)->expandAll();
    list.resize(400, 900);
    tree.resize(400, 900);
    list.show();
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list) && QTest::qWaitForWindowExposed(&tree));
    QCoreApplication::processEvents();
    PaintCounter listPaints(View(&list)->viewport());
    PaintCounter treePaints(View(&tree)->viewport());
    for (CQXIDev* pDev : rxs)
        Flip(rig.Mgr(), pDev);
    QTRY_VERIFY(listPaints.count > 0 && treePaints.count > 0);
    QCoreApplication::processEvents();
    QCOMPARE(listPaints.count, 1);
    QCOMPARE(treePaints.count, 1);
    for (CQXIDev* pDev : rxs) {
        QCOMPARE(IconOf(ListRow(list, pDev)), Picture(":/images/R+.png"));
        QCOMPARE(IconOf(tree.FindDevItem(pDev)), Picture(":/images/R+.png"));
    }
}

// A name read back changes the row's text through the model: the sorted list puts the row in its new place.
void TestUnitRows::renamedRowIsSortedAgain()
{
    ConsoleFixture fx;
    CQXIDev* a = fx.AddOnlineUnit("TXA-000001", "Alpha", "198.18.7.1");
    CQXIDev* b = fx.AddOnlineUnit("TXB-000002", "Bravo", "198.18.7.2");
    CFrameDevList list(nullptr);
    list.SetShowTypes(true, false, false);
    list.slotRefreshDeives();
    list.show();
    QTreeWidget* pView = View(&list);
    pView->sortItems(0, Qt::AscendingOrder);
    QCOMPARE(CFrameDevList::ItemDev(pView->topLevelItem(0)), a);
    a->SetName(QStringLiteral("Zulu"));
    emit fx.Mgr().OnDeviceNotify(a, E_DN_STATUS);
    QCOMPARE(ListRow(list, a)->text(0), QStringLiteral("Zulu"));
    QTRY_COMPARE(CFrameDevList::ItemDev(pView->topLevelItem(0)), b);
}

QTEST_MAIN(TestUnitRows)
#include "tst_unitrows.moc"
