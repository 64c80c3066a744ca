/*
 * Checks which rows the unit picker shows, in which order and with which ticks, as layouts, units
 * and a customiser change. Init takes the customiser, the layout to start from and the unit to
 * tick, each of which may be null. The tree is then refilled through the layout filter and the
 * check box for all units. Later tests take units and layouts out of the manager while the picker
 * is open: rows and filter entries go at once, and the objects themselves are deleted later
 * through the event loop, which QPointer makes visible.
 */
#include "console/control/devcmdwaiter.h"
#include "console/control/devfiltergroupbox.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "uisupport/controlfixture.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest>

// A customiser that offers RX units only, and counts what the picker tells it.
class RxOnly : public IDevFilterCustomItem
{
public:
    // Column 0 has an empty label and the name goes to column 1, so tests with this customiser
    // read the rows with RowNames(box, 1).
    bool GetHeaderLabels(QStringList& labels) override
    {
        labels << "" << "Alias";
        return true;
    }
    // Returning null declines the unit: the picker then gives it no row and does not pass it to
    // InitDevItem.
    QTreeWidgetItem* CreateDevItem(CQXIDev* pDev) override
    {
        if (pDev->GetDevType() != CQXIDev::E_DT_RX)
            return nullptr;
        auto* pItem = new QTreeWidgetItem;
        pItem->setText(1, pDev->GetName());
        pItem->setData(0, Qt::UserRole, QVariant::fromValue(pDev));
        return pItem;
    }
    // Keeps the units in call order, so a test can compare both which units got a row and their
    // sequence.
    void InitDevItem(QTreeWidget*, CQXIDev* pDev, QTreeWidgetItem*) override { inited << pDev; }
    void OnCurrentDevItemChanged(QTreeWidgetItem* pCurrent) override { current << pCurrent; }
    // The pointer may be null: the picker passes null when a ticked row has been removed and there
    // is no item left to name.
    void OnDevItemCheckChanged(QTreeWidgetItem* pItem) override { changed << pItem; }

    QList<CQXIDev*> inited;
    QList<QTreeWidgetItem*> current;
    QList<QTreeWidgetItem*> changed;
};

class TestDevFilterGroupBox : public QObject
{
    Q_OBJECT
private:
    // Reads the top-level rows in tree order and keeps repeats, so one comparison covers order,
    // missing rows and duplicates.
    static QStringList RowNames(QDevFilterGroupBox& box, int column = 0)
    {
        QStringList names;
        for (int i = 0; i < box.GetTree()->topLevelItemCount(); ++i)
            names << box.GetTree()->topLevelItem(i)->text(column);
        return names;
    }
    static QStringList Headers(QDevFilterGroupBox& box)
    {
        QStringList labels;
        QTreeWidgetItem* h = box.GetTree()->headerItem();
        for (int i = 0; i < h->columnCount(); ++i)
            labels << h->text(i);
        return labels;
    }

private slots:
    void layoutListsSharedTxOnceFirstAndBlue()
    {
        ControlFixture f;
        QVERIFY(f.IsLoaded());
        CQXIDev* tx1 = f.Unit("tx1", "FTX", 11);
        CQXIDev* tx2 = f.Unit("tx2", "PTX", 12);
        CQXIDev* rx1 = f.Unit("rx1", "FRX", 13);
        CQXIDev* rx2 = f.Unit("rx2", "PRX", 14);
        f.Unit("other", "FRX", 15);
        // Created before the other layout, so it is entry 0 of the filter; the index changes
        // further down rely on that order.
        CQXIScene* pEmpty = f.Layout("wall-empty", 1, 1);
        CQXIScene* pScene = f.Layout("wall-shared", 2, 2);
        QVERIFY(pScene && pEmpty);
        // The shared TX sits in cells (0,0) and (0,1) with a different RX in each. Going through
        // the cells gives tx1, rx1, then rx2 without a second tx1, then tx2 from (1,0). The unit
        // "other" is in no cell and can only appear under "All".
        QVERIFY(ControlFixture::Place(pScene, 0, 0, tx1));
        QVERIFY(ControlFixture::Place(pScene, 0, 0, rx1));
        QVERIFY(ControlFixture::Place(pScene, 0, 1, tx1));
        QVERIFY(ControlFixture::Place(pScene, 0, 1, rx2));
        QVERIFY(ControlFixture::Place(pScene, 1, 0, tx2));

        QDevFilterGroupBox box;
        // The layout passed here decides the filter's current entry, and the unit passed last
        // starts out ticked.
        box.Init(nullptr, pScene, rx2);
        auto* pCombo = box.findChild<QComboBox*>("cmbScenes");
        auto* pAll = box.findChild<QCheckBox*>("chkAllDevices");
        QCOMPARE(pCombo->count(), 2);
        QCOMPARE(pCombo->currentText(), QString("wall-shared"));
        QVERIFY(!pAll->isChecked());
        QVERIFY(pCombo->isEnabled());
        QCOMPARE(Headers(box), QStringList({"Via TX/RX"}));
        QCOMPARE(RowNames(box), QStringList({"tx1", "rx1", "rx2", "tx2"}));
        QTreeWidget* pTree = box.GetTree();
        // TX rows are blue and RX rows black; rows 0 and 3 are the two TX units.
        QCOMPARE(pTree->topLevelItem(0)->foreground(0).color(), QColor(0, 0, 255));
        QCOMPARE(pTree->topLevelItem(1)->foreground(0).color(), QColor(0, 0, 0));
        QCOMPARE(pTree->topLevelItem(3)->foreground(0).color(), QColor(0, 0, 255));
        QCOMPARE(box.GetCheckedDevices(), QList<CQXIDev*>({rx2}));

        // Another entry: the empty layout gives an empty tree under the headers; every refill loses the
        // ticks but the preselected unit's.
        pTree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        // Entry 0 is the empty layout. Going there and back forces two refills, so the tick just
        // set on tx1 must be gone while rx2 is ticked again.
        pCombo->setCurrentIndex(0);
        QCOMPARE(pTree->topLevelItemCount(), 0);
        QCOMPARE(Headers(box), QStringList({"Via TX/RX"}));
        pCombo->setCurrentIndex(1);
        QCOMPARE(box.GetCheckedDevices(), QList<CQXIDev*>({rx2}));

        // "All": every unit of the device list, in list order; the filter is disabled meanwhile.
        pAll->click();
        QVERIFY(!pCombo->isEnabled());
        QCOMPARE(RowNames(box), QStringList({"tx1", "tx2", "rx1", "rx2", "other"}));
        pAll->click();
        QVERIFY(pCombo->isEnabled());
        QCOMPARE(RowNames(box), QStringList({"tx1", "rx1", "rx2", "tx2"}));
    }

    void noLayoutShowsEveryUnitEitherWay()
    {
        ControlFixture f;
        f.Unit("tx1", "FTX", 11);
        f.Unit("rx1", "FRX", 13);
        QDevFilterGroupBox box;
        // With no layout in the manager the filter stays empty and the check box starts ticked.
        // Unticking it has no layout to fall back on, so the same rows remain.
        box.Init(nullptr, nullptr, nullptr);
        auto* pAll = box.findChild<QCheckBox*>("chkAllDevices");
        QCOMPARE(box.findChild<QComboBox*>("cmbScenes")->count(), 0);
        QVERIFY(pAll->isChecked());
        QCOMPARE(RowNames(box), QStringList({"tx1", "rx1"}));
        pAll->click();
        QCOMPARE(RowNames(box), QStringList({"tx1", "rx1"}));
        QVERIFY(box.GetCheckedDevices().isEmpty());
    }

    void customiserShapesRowsAndHearsChanges()
    {
        ControlFixture f;
        CQXIDev* tx1 = f.Unit("tx1", "FTX", 11);
        CQXIDev* rx1 = f.Unit("rx1", "FRX", 13);
        CQXIDev* rx2 = f.Unit("rx2", "PRX", 14);
        RxOnly custom;
        QDevFilterGroupBox box;
        // The unit to tick is a TX, which this customiser declines, so the preselection has no row
        // to land on and must leave nothing ticked.
        box.Init(&custom, nullptr, tx1); // declined: no row, not ticked
        QCOMPARE(Headers(box), QStringList({"", "Alias"}));
        QCOMPARE(RowNames(box, 1), QStringList({"rx1", "rx2"}));
        QCOMPARE(custom.inited, QList<CQXIDev*>({rx1, rx2}));
        QVERIFY(box.GetCheckedDevices().isEmpty());
        QVERIFY(!box.GetDevItem(tx1));

        QTreeWidgetItem* pRow = box.GetDevItem(rx2);
        // QTreeWidget reports an item change during the call itself, so the customiser's record
        // can be compared on the next line without an event loop.
        pRow->setCheckState(0, Qt::Checked);
        QCOMPARE(custom.changed, QList<QTreeWidgetItem*>({pRow}));
        QCOMPARE(box.GetCheckedDevices(), QList<CQXIDev*>({rx2}));

        // A colour change comes through as a change of column 0 too; a unit without a row changes nothing.
        custom.changed.clear();
        box.SetDevColor(rx2, Qt::red);
        // Column 1 is coloured as well, yet the list holds one entry: the customiser hears of the
        // row once, not once per column.
        QCOMPARE(custom.changed, QList<QTreeWidgetItem*>({pRow}));
        QCOMPARE(pRow->foreground(1).color(), QColor(Qt::red));
        // tx1 has no row, so the count must stay at 1 and no row may be created for it.
        box.SetDevColor(tx1, Qt::red);
        QCOMPARE(custom.changed.size(), 1);
        QCOMPARE(box.GetTree()->topLevelItemCount(), 2);

        box.GetTree()->setCurrentItem(pRow);
        QCOMPARE(custom.current, QList<QTreeWidgetItem*>({pRow}));
    }

    void videoWallFillsFromItsOwnCells()
    {
        ControlFixture f;
        CQXIDev* tx1 = f.Unit("tx1", "FTX", 11);
        CQXIDev* rx1 = f.Unit("rx1", "FRX", 13);
        f.Unit("rx2", "PRX", 14);
        QVERIFY(f.Layout("lobby-day", 1, 1));
        // Built on the stack with the manager as its owner of units only; the layout list keeps
        // "lobby-day", which the picker must not show in its place.
        CQXIScene wall(&f.Mgr(), "lobby"); // not in the layout list, as the grid's wall page passes it
        wall.SetRowCol(1, 2);
        // Cell (0,0) stays empty and adds no row. rx2 is known to the manager but is in no cell of
        // the wall, so it must not show up either.
        QVERIFY(ControlFixture::Place(&wall, 0, 1, tx1));
        QVERIFY(ControlFixture::Place(&wall, 0, 1, rx1));
        QDevFilterGroupBox box;
        box.Init(nullptr, &wall, rx1);
        QCOMPARE(RowNames(box), QStringList({"tx1", "rx1"}));
        QCOMPARE(box.GetCheckedDevices(), QList<CQXIDev*>({rx1}));
        QVERIFY(!box.findChild<QCheckBox*>("chkAllDevices")->isChecked());
    }

    void unitLeavingTheManagerLosesItsRow()
    {
        ControlFixture f;
        CQXIDev* tx1 = f.Unit("tx1", "FTX", 11);
        CQXIDev* rx1 = f.Unit("rx1", "FRX", 13);
        QDevFilterGroupBox box;
        box.Init(nullptr, nullptr, rx1);
        // RemoveDevice takes the unit out of the manager, but the object lives on until the event
        // loop deletes it. The pointer turns null at that moment, which the next wait looks for.
        QPointer<CQXIDev> gone(rx1);
        QVERIFY(f.Mgr().RemoveDevice(rx1));
        QTRY_VERIFY(!gone);
        QCOMPARE(RowNames(box), QStringList({"tx1"}));
        QVERIFY(box.GetCheckedDevices().isEmpty());
        box.SetDevColor(tx1, Qt::green); // the map holds no stale entry to trip over
        // A second Init on the same picker refills it from the manager, which no longer knows the
        // removed unit.
        box.Init(nullptr, nullptr, nullptr);
        QCOMPARE(RowNames(box), QStringList({"tx1"}));
    }

    // An RX shown in two cells has two rows; its removal takes both at once, and the customiser hears that a
    // ticked row went (so the infrared keys follow the units still ticked) and which row is current now.
    void removedUnitLosesEveryRowAtOnce()
    {
        ControlFixture f;
        CQXIDev* rx1 = f.Unit("rx1", "FRX", 13);
        CQXIDev* rx2 = f.Unit("rx2", "FRX", 14);
        CQXIScene* pLayout = f.Layout("lobby-day", 1, 3);
        QVERIFY(ControlFixture::Place(pLayout, 0, 0, rx1));
        QVERIFY(ControlFixture::Place(pLayout, 0, 1, rx2));
        QVERIFY(ControlFixture::Place(pLayout, 0, 2, rx1));
        RxOnly custom;
        QDevFilterGroupBox box;
        // The preselected unit fills rows 0 and 2, with rx2 between them, so the removal has to
        // take two rows that are not next to each other.
        box.Init(&custom, pLayout, rx1);
        QCOMPARE(RowNames(box, 1), QStringList({"rx1", "rx2", "rx1"}));
        // The current row is one of those about to go, so the removal has to make another row
        // current and report it.
        box.GetTree()->setCurrentItem(box.GetTree()->topLevelItem(2));
        // Filling the tree and choosing the row have already been reported; the records are
        // emptied so that they hold the removal's calls alone.
        custom.current.clear();
        custom.changed.clear();

        QPointer<CQXIDev> gone(rx1);
        QVERIFY(f.Mgr().RemoveDevice(rx1));
        // The unit still exists here, which proves that the rows went at the removal and not at
        // the deletion.
        QVERIFY(gone);
        QCOMPARE(RowNames(box, 1), QStringList({"rx2"}));
        // Two rows went but a single null is reported, so the customiser reacts once, after both
        // are gone.
        QCOMPARE(custom.changed, QList<QTreeWidgetItem*>({nullptr}));
        // One entry means the current row moved straight to rx2 and did not stop at the second row
        // of the removed unit.
        QCOMPARE(custom.current, QList<QTreeWidgetItem*>({box.GetTree()->topLevelItem(0)}));
        QTRY_VERIFY(!gone);
        QCOMPARE(RowNames(box, 1), QStringList({"rx2"}));
        QVERIFY(box.GetCheckedDevices().isEmpty());
        // The deletion that followed must not report the same loss a second time.
        QCOMPARE(custom.changed.size(), 1);
    }

    // A layout deleted while the picker lists it loses its filter entry; the rows stay until the operator
    // chooses again.
    void removedLayoutLeavesTheFilter()
    {
        ControlFixture f;
        CQXIDev* rx1 = f.Unit("rx1", "FRX", 13);
        f.Unit("rx2", "FRX", 14);
        CQXIScene* pDay = f.Layout("lobby-day", 1, 1);
        CQXIScene* pNight = f.Layout("lobby-night", 1, 1);
        QVERIFY(ControlFixture::Place(pDay, 0, 0, rx1));
        QDevFilterGroupBox box;
        box.Init(nullptr, pDay, nullptr);
        auto* pFilter = box.findChild<QComboBox*>("cmbScenes");
        QCOMPARE(pFilter->count(), 2);
        // Deleting a layout that is not selected takes away its entry alone; the selected one
        // stays current.
        f.Mgr().DeleteScene(pNight);
        QCOMPARE(pFilter->count(), 1);
        QCOMPARE(pFilter->currentText(), QString("lobby-day"));
        QPointer<CQXIScene> day(pDay);
        f.Mgr().DeleteScene(pDay);
        QCOMPARE(pFilter->count(), 0);
        QCOMPARE(RowNames(box), QStringList({"rx1"}));
        QTRY_VERIFY(!day); // deleted through the event loop
        // Two clicks return the check box to where it was but refill the tree on the way, which is
        // what finally replaces the rows left from the deleted layout.
        box.findChild<QCheckBox*>("chkAllDevices")->click();
        box.findChild<QCheckBox*>("chkAllDevices")->click();
        QCOMPARE(RowNames(box), QStringList({"rx1", "rx2"})); // no layout left to show: every unit
    }
};

QTEST_MAIN(TestDevFilterGroupBox)
#include "tst_devfiltergroupbox.moc"
