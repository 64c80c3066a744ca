// What the grid editor and the editing dialogs do when the layout, its cells or a unit go while one of their
// boxes or dialogs runs its event loop: a schedule gives the view another layout, the layout is deleted, the
// manager drops the unit. The step then does nothing, shows no further box and sends nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "console/editing/dlggroup.h"
#include "console/editing/dlgsceneedit.h"
#include "console/editing/dlgschedule.h"
#include "console/editing/dlgvideovallprop.h"
#include "console/editing/gpcellitem.h"
#include "console/editing/tablegraphicsview.h"
#include "console/widgets/handleregistry.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/schedule.h"
#include "support/addressreuse.h"
#include "uisupport/editfixture.h"
#include "uisupport/gridfixture.h"
#include "uisupport/menufixture.h"

class TestEditLifetimes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void changeTxWhileARefusalIsOpen_data();
    void changeTxWhileARefusalIsOpen();
    void changeTxForAWallReplacedDuringARefusal();
    void removeAllWhileTheQuestionIsOpen_data();
    void removeAllWhileTheQuestionIsOpen();
    void newWallNamedWhileItsLayoutIsDeleted();
    void wallPropertiesWhileTheLayoutIsDeleted();
    void scheduleEditedWhileItsLayoutIsDeleted();
    void layoutEditedWhileItIsDeleted();
    void groupMembersWhileAUnitLeaves();
    void groupRowRefusesAUnitListedAfterItsOwnLeft();
    void wallPropertiesEntryOfARegionThatWent_data();
    void wallPropertiesEntryOfARegionThatWent();
    void wallDialogRowOfARegionThatWent_data();
    void wallDialogRowOfARegionThatWent();

private:
    CQXIDev* U(const QString& alias) { return m_fix->Dev(alias); }
    // The lines a unit received from an index on, once an OSD marker sent now has arrived after them.
    QList<QByteArray> LinesBeforeMarker(const QString& alias, int from)
    {
        U(alias)->SetOsd(false);
        auto markerAt = [&]() {
            const QList<QByteArray> lines = m_fix->Commands(alias);
            for (int i = from; i < lines.size(); ++i) {
                if (lines.at(i).startsWith("osd_off.sh"))
                    return i;
            }
            return -1;
        };
        if (!QTest::qWaitFor([&]() { return markerAt() >= 0; }, 15000))
            return {"no marker"};
        return m_fix->Commands(alias).mid(from, markerAt() - from);
    }
    // The TX lists of every cell of a layout, "r,c:a b" for each cell with one.
    static QStringList TxOf(CQXIScene* pScene)
    {
        QStringList out;
        for (int r = 0; r < pScene->GetRowCount(); ++r) {
            for (int c = 0; c < pScene->GetColCount(); ++c) {
                QStringList names;
                for (CQXIDev* p : pScene->GetCell(r, c)->tx)
                    names << p->GetName();
                if (!names.isEmpty())
                    out << QString("%1,%2:%3").arg(r).arg(c).arg(names.join(' '));
            }
        }
        return out;
    }
    static int RxCount(CQXIScene* pScene)
    {
        int n = 0;
        for (const T_Cell& cell : pScene->GetCellList())
            n += cell.rx ? 1 : 0;
        return n;
    }

    // Shows the group dialog with a group picked, as a click on it in the group tab does.
    static bool PickGroup(DlgGroup& dlg, const QString& name)
    {
        dlg.show();
        auto* pGroups = dlg.findChild<QTreeWidget*>("treeGroup");
        const auto found = pGroups->findItems(name, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        dlg.findChild<QTabWidget*>("twLocation_Group")->setCurrentWidget(dlg.findChild<QWidget*>("tabGroup"));
        emit pGroups->itemClicked(found.first(), 0);
        return true;
    }

    // What happens to the region "top" of W1-A while a menu or dialog holds it: "deleted"; "same address" (a
    // region "other" of W1-A made at its freed address); "other layout" (the same, in W1-B); "layout" (W1-A
    // deleted with it, the view on W1-B, and "other" of W1-B at the address). Empty, or why the freed address
    // did not come back, for the test to skip with.
    QString Meanwhile(const QString& what, T_VWRegion* pTop)
    {
        // Decided before the region goes: from its deletion to the new region nothing else may allocate.
        const void* at = pTop;
        CQXIScene* pOwner = what == "deleted" ? nullptr : what == "same address" ? m_fix->w1a : m_fix->w1b;
        if (what == "layout") {
            m_grid->Show(m_fix->w1b);
            m_fix->Mgr().DeleteScene(m_fix->w1a);
            m_fix->w1a = nullptr;
        } else {
            m_fix->w1a->DeleteVWRegion(pTop);
        }
        if (!pOwner)
            return QString();
        QString why;
        T_VWRegion* pOther = MakeAtFreedAddress(
            at, sizeof(T_VWRegion), [] { return new T_VWRegion{0, 0, 0, 2, 2, 0, 0, 0, 0, false, "other"}; },
            "region", why);
        if (pOther)
            pOwner->AddVWRegion(pOther);
        return why;
    }

    std::unique_ptr<MenuFixture> m_fix;
    std::unique_ptr<GridView> m_grid;
};

void TestEditLifetimes::init()
{
    m_fix.reset(new MenuFixture);
    QVERIFY(m_fix->IsLoaded());
    // W1-A: (0,0) tx1 + rx1, (1,1) rx4; W1-B: (0,0) tx2 + rx2; W2-A: (0,0) crx.
    QVERIFY(MenuFixture::Place(m_fix->w1a, 0, 0, {U("tx1"), U("rx1")}));
    m_fix->Mgr().AddDevToVideoWallCell(0, 0, U("rx1"), "W1");
    QVERIFY(MenuFixture::Place(m_fix->w1a, 1, 1, {U("rx4")}));
    m_fix->Mgr().AddDevToVideoWallCell(1, 1, U("rx4"), "W1");
    QVERIFY(MenuFixture::Place(m_fix->w1b, 0, 0, {U("tx2"), U("rx2")}));
    QVERIFY(MenuFixture::Place(m_fix->w2a, 0, 0, {U("crx")}));
    m_fix->Mgr().AddDevToVideoWallCell(0, 0, U("crx"), "W2");
    m_grid.reset(new GridView);
    m_grid->Show(m_fix->w1a);
}

void TestEditLifetimes::cleanup()
{
    m_grid.reset();
    m_fix.reset();
}

void TestEditLifetimes::changeTxWhileARefusalIsOpen_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("a schedule shows another layout") << "other layout";
    QTest::newRow("the view is emptied") << "no layout";
    QTest::newRow("the view leaves and comes back") << "back again";
    QTest::newRow("the TX leaves the manager") << "tx removed";
}

// "Change TX" on a full cell and a free one: the full cell's refusal box is open while the view's items are
// deleted or the TX goes. The loop must neither read the deleted items nor go on with the free cell, which
// is no longer selected even when the same layout is shown again.
void TestEditLifetimes::changeTxWhileARefusalIsOpen()
{
    QFETCH(QString, meanwhile);
    m_fix->w1a->SetAutoApply(true);
    T_Cell* pFull = m_fix->w1a->GetCell(0, 0);
    for (int i = pFull->tx.size(); i < 16; ++i)
        pFull->tx << m_fix->Spare(QString("s%1").arg(i), "VTX");
    SelectCells(m_grid->View(), {"0,0", "0,1"});
    const QStringList w1bBefore = TxOf(m_fix->w1b);
    const int rx1Lines = m_fix->Commands("rx1").size();

    QStringList boxes;
    std::unique_ptr<BoxCatcher> others;
    ModalDriver driver([&](QWidget* w) {
        boxes << BoxText(w);
        others.reset(new BoxCatcher);
        if (meanwhile == "other layout")
            m_grid->Show(m_fix->w1b);
        else if (meanwhile == "no layout")
            m_grid->Show(nullptr);
        else if (meanwhile == "back again") {
            m_grid->Show(m_fix->w1b);
            m_grid->Show(m_fix->w1a);
        } else {
            QPointer<CQXIDev> gone = U("ptx");
            m_fix->Mgr().RemoveDevice(gone);
            QTRY_VERIFY(!gone);   // the manager deletes the unit from the event loop
        }
        PressBoxButton(w, QMessageBox::Ok);
    });
    QVERIFY(TriggerEntry(m_grid->View(), 0, 0, "Change TX/ptx"));
    QVERIFY(driver.Ran());
    QCOMPARE(boxes, QStringList{CGpCellItem::TooManyTxText()});
    QCOMPARE(others->texts, QStringList());
    QCOMPARE(m_fix->w1a->GetCell(0, 1)->tx, QList<CQXIDev*>());
    QCOMPARE(m_fix->w1a->GetCell(0, 0)->tx.size(), 16);
    QCOMPARE(TxOf(m_fix->w1b), w1bBefore);
    // The auto-apply layout sends nothing for a change it did not make.
    QCOMPARE(LinesBeforeMarker("rx1", rx1Lines), QList<QByteArray>());
}

// "Change TX" on a wall and a full plain cell: while the plain cell's refusal box is open the wall's region is
// deleted and a new one made at its address, over the same cells. The TX goes to neither: the wall it was
// meant for is gone.
void TestEditLifetimes::changeTxForAWallReplacedDuringARefusal()
{
    QVERIFY(m_fix->w1a->CreateVWRegion(T_VWRegion{0, 0, 1, 1, 2, 0, 0, 0, 0, false, "top"}));
    QVERIFY(MenuFixture::Place(m_fix->w1a, 2, 0, {U("rx3")}));
    T_Cell* pFull = m_fix->w1a->GetCell(2, 0);
    for (int i = 0; i < 16; ++i)
        pFull->tx << m_fix->Spare(QString("s%1").arg(i), "VTX");
    m_grid->Show(m_fix->w1a);
    // Row-major: the wall is noted before the full cell refuses.
    SelectCells(m_grid->View(), {"0,1", "2,0"});

    QString skip;
    T_VWRegion* pOther = nullptr;
    std::unique_ptr<BoxCatcher> others;
    ModalDriver driver([&](QWidget* w) {
        others.reset(new BoxCatcher);
        T_VWRegion* pTop = m_fix->w1a->GetVWRegionList().first();
        const void* at = pTop;
        m_fix->w1a->DeleteVWRegion(pTop);
        pOther = MakeAtFreedAddress(
            at, sizeof(T_VWRegion), [] { return new T_VWRegion{0, 0, 1, 1, 2, 0, 0, 0, 0, false, "other"}; },
            "region", skip);
        if (pOther)
            m_fix->w1a->AddVWRegion(pOther);
        PressBoxButton(w, QMessageBox::Ok);
    });
    QVERIFY(TriggerEntry(m_grid->View(), 0, 1, "Change TX/tx2"));
    QVERIFY(driver.Ran());
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QCOMPARE(others->texts, QStringList());
    QCOMPARE(m_fix->w1a->GetVWRegionList(), QList<T_VWRegion*>{pOther});
    QCOMPARE(m_fix->w1a->GetCell(0, 1)->tx, QList<CQXIDev*>());
    QCOMPARE(m_fix->w1a->GetCell(0, 2)->tx, QList<CQXIDev*>());
}

void TestEditLifetimes::removeAllWhileTheQuestionIsOpen_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("wallPage");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("Remove All TX, another layout") << "Remove All TX" << false << "other" << false;
    QTest::newRow("Remove All TX, no layout") << "Remove All TX" << false << "none" << false;
    QTest::newRow("Remove All TX, back again") << "Remove All TX" << false << "back" << true;
    QTest::newRow("Remove All, another layout") << "slotRemoveAll" << false << "other" << false;
    QTest::newRow("Remove All, layout deleted") << "slotRemoveAll" << false << "deleted" << false;
    QTest::newRow("Remove All RX, another wall") << "Remove All RX" << true << "other" << false;
    QTest::newRow("Remove All RX, back again") << "Remove All RX" << true << "back" << true;
}

// Yes to the clear question clears the layout the question was about, or nothing when the view shows
// another one by then; the layout shown instead is never touched.
void TestEditLifetimes::removeAllWhileTheQuestionIsOpen()
{
    QFETCH(QString, slot);
    QFETCH(bool, wallPage);
    QFETCH(QString, meanwhile);
    QFETCH(bool, cleared);
    CQXIScene* pAsked = wallPage ? m_fix->wall1 : m_fix->w1a;
    CQXIScene* pOther = wallPage ? m_fix->wall2 : m_fix->w1b;
    if (wallPage) {
        m_grid.reset(new GridView(true));
        m_grid->Show(pAsked);
    }
    SelectCells(m_grid->View(), {"0,0"});
    const QStringList otherTx = TxOf(pOther);
    const int otherRx = RxCount(pOther);
    const QStringList askedTx = TxOf(pAsked);
    const int askedRx = RxCount(pAsked);
    QVERIFY(askedRx > 0 && otherRx > 0);
    QPointer<CQXIScene> pAskedAlive(pAsked);

    std::unique_ptr<BoxCatcher> others;
    ModalDriver driver([&](QWidget* w) {
        others.reset(new BoxCatcher);
        if (meanwhile == "other")
            m_grid->Show(pOther);
        else if (meanwhile == "none")
            m_grid->Show(nullptr);
        else if (meanwhile == "back") {
            m_grid->Show(pOther);
            m_grid->Show(pAsked);
        } else {
            // The page lets go of a layout that leaves the project, and the manager deletes it later.
            m_grid->Show(nullptr);
            m_fix->Mgr().DeleteScene(pAsked);
            m_fix->w1a = nullptr;
            QTRY_VERIFY(!pAskedAlive);
        }
        PressBoxButton(w, QMessageBox::Yes);
    });
    if (slot.startsWith("slot"))
        QVERIFY(QMetaObject::invokeMethod(&m_grid->View(), slot.toLatin1().constData()));
    else
        QVERIFY(TriggerEntry(m_grid->View(), 0, 0, slot));
    QVERIFY(driver.Ran());
    QCOMPARE(others->texts, QStringList());
    QCOMPARE(TxOf(pOther), otherTx);
    QCOMPARE(RxCount(pOther), otherRx);
    if (!pAskedAlive)
        return;
    if (slot == "Remove All TX") {
        QCOMPARE(TxOf(pAsked).isEmpty(), cleared);
        QCOMPARE(RxCount(pAsked), askedRx);
    } else if (slot == "Remove All RX") {
        QCOMPARE(RxCount(pAsked) == 0, cleared);
        QCOMPARE(RxCount(m_fix->w1a) == 0, cleared);
        QCOMPARE(TxOf(pAsked), askedTx);
    } else {
        QCOMPARE(TxOf(pAsked), askedTx);
        QCOMPARE(RxCount(pAsked), askedRx);
    }
}

// The layout of a wall being named is deleted while the naming dialog is open: OK then closes it without a
// box and the grid creates no wall.
void TestEditLifetimes::newWallNamedWhileItsLayoutIsDeleted()
{
    SelectCells(m_grid->View(), {"1,0", "2,1"});
    QPointer<CQXIScene> pLayout(m_fix->w1a);
    bool bClosed = false;
    std::unique_ptr<BoxCatcher> boxes;
    ModalDriver driver([&](QWidget* w) {
        boxes.reset(new BoxCatcher);
        m_grid->Show(nullptr);
        m_fix->Mgr().DeleteScene(m_fix->w1a);
        m_fix->w1a = nullptr;
        QTRY_VERIFY(!pLayout);
        w->findChild<QLineEdit*>("edtName")->setText("late");
        static_cast<QDialog*>(w)->accept();
        bClosed = !w->isVisible();
    });
    QVERIFY(TriggerEntry(m_grid->View(), 1, 0, "Combine"));
    QVERIFY(driver.Ran());
    QVERIFY(bClosed);
    QCOMPARE(boxes->texts, QStringList());
}

// The properties dialog of a wall stays open while its layout leaves the project: Save, Apply and OK
// then write into nothing and send nothing, without a box.
void TestEditLifetimes::wallPropertiesWhileTheLayoutIsDeleted()
{
    QVERIFY(m_fix->w1a->CreateVWRegion(T_VWRegion{0, 0, 0, 2, 2, 0, 0, 0, 0, false, "top"}));
    T_VWRegion* pRegion = m_fix->w1a->GetVWRegionList().first();
    QPointer<CQXIScene> pLayout(m_fix->w1a);
    const int rx1Lines = m_fix->Commands("rx1").size();
    CDlgVideoVallProp dlg(pRegion, nullptr);
    dlg.show();
    QCOMPARE(dlg.findChild<QLineEdit*>("edtName")->text(), QString("top"));
    m_grid->Show(nullptr);
    m_fix->Mgr().DeleteScene(m_fix->w1a);
    m_fix->w1a = nullptr;
    QTRY_VERIFY(!pLayout);
    BoxCatcher boxes;
    dlg.findChild<QLineEdit*>("edtName")->setText("renamed");
    dlg.findChild<QPushButton*>("btnSave")->click();
    dlg.findChild<QPushButton*>("btnApplyBasic")->click();
    dlg.accept();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(LinesBeforeMarker("rx1", rx1Lines), QList<QByteArray>());
}

// A schedule being modified goes with its layout while the editor is open. The editor no longer offers that
// layout (OK asks for one), and once another is chosen OK writes nothing, as the record is gone; the list
// keeps no row for it.
void TestEditLifetimes::scheduleEditedWhileItsLayoutIsDeleted()
{
    T_Schedule rec;
    const QDateTime start = QDateTime::currentDateTime().addDays(2);
    rec.nType = 4;
    rec.nStartYear = quint16(start.date().year());
    rec.nStartMonth = quint16(start.date().month());
    rec.nStartDay = quint16(start.date().day());
    rec.nHour = 10;
    rec.pScene = m_fix->w1b;
    m_fix->Mgr().AddSchedule(rec);
    rec.pScene = m_fix->w2a;
    m_fix->Mgr().AddSchedule(rec);
    QCOMPARE(m_fix->Mgr().m_listSchedule.size(), 2);
    QPointer<CQXIScene> pLayout(m_fix->w1b);

    CDlgSchedule list(nullptr);
    list.show();
    auto* pTree = list.findChild<QTreeWidget*>("treeWidget");
    QCOMPARE(pTree->topLevelItemCount(), 2);
    pTree->setCurrentItem(pTree->topLevelItem(0));
    std::unique_ptr<BoxCatcher> boxes;
    QStringList offered;
    ModalDriver editor([&](QWidget* w) {
        auto* pCombo = w->findChild<QComboBox*>("cmbScenes");
        QCOMPARE(pCombo->currentText(), QString("W1-B"));
        m_fix->Mgr().DeleteScene(m_fix->w1b);
        m_fix->w1b = nullptr;
        QTRY_VERIFY(!pLayout);
        boxes.reset(new BoxCatcher);
        static_cast<QDialog*>(w)->accept();
        QVERIFY(w->isVisible());
        for (int i = 0; i < pCombo->count(); ++i)
            offered << pCombo->itemText(i);
        QCOMPARE(pCombo->currentIndex(), -1);
        pCombo->setCurrentIndex(0);
        static_cast<QDialog*>(w)->accept();
    }, &list);
    list.findChild<QPushButton*>("btnModify")->click();
    QVERIFY(editor.Ran());
    QVERIFY(boxes);
    QCOMPARE(boxes->texts, QStringList{"Select a scene to execute!"});
    QCOMPARE(offered, (QStringList{"W1-A", "W2-A"}));
    QCOMPARE(m_fix->Mgr().m_listSchedule.size(), 1);
    QCOMPARE(m_fix->Mgr().m_listSchedule.first()->pScene, m_fix->w2a);
    QCOMPARE(pTree->topLevelItemCount(), 1);
    QCOMPARE(pTree->topLevelItem(0)->text(0), m_fix->w2a->GetName());
}

// The layout dialog of an edited layout that is deleted while it is open: OK closes it without a box and
// names no layout.
void TestEditLifetimes::layoutEditedWhileItIsDeleted()
{
    QPointer<CQXIScene> pLayout(m_fix->w1b);
    CDlgSceneEdit dlg(m_fix->w1b);
    dlg.show();
    m_fix->Mgr().DeleteScene(m_fix->w1b);
    m_fix->w1b = nullptr;
    QTRY_VERIFY(!pLayout);
    BoxCatcher boxes;
    dlg.findChild<QLineEdit*>("edtLayout")->setText("C");
    dlg.accept();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.GetScene(), static_cast<CQXIScene*>(nullptr));
    QCOMPARE(boxes.texts, QStringList());
    QVERIFY(!m_fix->Mgr().GetScene("W1-C"));
}

// The group dialog's rows keep their units: one that leaves the project while the dialog is open is passed
// over by OK, and the other ticked rows still take the group.
void TestEditLifetimes::groupMembersWhileAUnitLeaves()
{
    DlgGroup dlg(nullptr);
    QVERIFY(PickGroup(dlg, "Lab"));
    QPointer<CQXIDev> pGone(U("rx3"));
    CQXIDev* pStays = U("prx");
    for (QCheckBox* box : dlg.findChildren<QCheckBox*>()) {
        CQXIDev* pDev = CHandleRegistry::Instance().Unit(box->property("dev").toInt());
        if (pDev && (pDev == pGone.data() || pDev == pStays))
            box->setChecked(true);
    }
    m_fix->Mgr().RemoveDevice(pGone);
    QTRY_VERIFY(!pGone);
    BoxCatcher boxes;
    dlg.findChild<QPushButton*>("pbOK")->click();
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(pStays->GetGroup(), QString("Lab"));
}

// A row holds its unit's handle, not its address: a unit listed after the row's unit was destroyed is not the
// row's unit, even when it lies at the freed address. The test makes the allocator hand that address to the new
// unit; where it will not (the sanitized build holds freed memory back), there is nothing to tell apart and the
// test skips, saying so.
void TestEditLifetimes::groupRowRefusesAUnitListedAfterItsOwnLeft()
{
    DlgGroup dlg(nullptr);
    QVERIFY(PickGroup(dlg, "Lab"));
    QPointer<CQXIDev> pGone(U("rx3"));
    const void* goneAt = pGone.data();
    QCheckBox* pOldRow = nullptr;
    for (QCheckBox* box : dlg.findChildren<QCheckBox*>()) {
        if (CHandleRegistry::Instance().Unit(box->property("dev").toInt()) == pGone.data())
            pOldRow = box;
    }
    QVERIFY(pOldRow);
    pOldRow->setChecked(true);
    m_fix->Mgr().RemoveDevice(pGone);
    QTRY_VERIFY(!pGone);

    QString why;
    CQXIDev* pNew = MakeAtFreedAddress(
        goneAt, sizeof(CQXIDev), [this] { return m_fix->Spare(QStringLiteral("late"), QStringLiteral("VRX")); },
        "unit", why);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    pNew->SetGroup(QStringLiteral("Spare"));
    m_fix->List(pNew);
    QCOMPARE(CHandleRegistry::Instance().Unit(pOldRow->property("dev").toInt()), nullptr);

    BoxCatcher boxes;
    dlg.findChild<QPushButton*>("pbOK")->click();
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(pNew->GetGroup(), QString("Spare"));
}

void TestEditLifetimes::wallPropertiesEntryOfARegionThatWent_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("the region is deleted") << "deleted";
    QTest::newRow("a new region of the layout at its address") << "same address";
    QTest::newRow("the layout is deleted, the view shows another") << "layout";
}

// The grid menu's "Video Wall Properties" names the region of the clicked cells; it goes while the menu is
// open. The entry then opens nothing, and never the properties of a region that took the old one's place.
void TestEditLifetimes::wallPropertiesEntryOfARegionThatWent()
{
    QFETCH(QString, meanwhile);
    QVERIFY(m_fix->w1a->CreateVWRegion(T_VWRegion{0, 0, 0, 2, 2, 0, 0, 0, 0, false, "top"}));
    m_grid->Show(m_fix->w1a);
    SelectCells(m_grid->View(), {"0,0"});
    std::unique_ptr<QMenu> pMenu(m_grid->View().CreateCellMenu(m_grid->Item(0, 0)));
    QVERIFY(pMenu);
    QAction* pEntry = MenuEntry(pMenu.get(), "Video Wall Properties");
    QVERIFY(pEntry && pEntry->isEnabled());

    const QString skip = Meanwhile(meanwhile, m_fix->w1a->GetVWRegionList().first());
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QStringList opened;
    ModalDriver driver([&](QWidget* w) {
        auto* pName = w->findChild<QLineEdit*>("edtName");
        opened << (pName ? pName->text() : QString(w->metaObject()->className()));
        if (auto* pDlg = qobject_cast<QDialog*>(w))
            pDlg->reject();
    });
    pEntry->trigger();
    QCOMPARE(opened, QStringList());
}

void TestEditLifetimes::wallDialogRowOfARegionThatWent_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("the region is deleted") << "deleted";
    QTest::newRow("a new region of the layout at its address") << "same address";
    QTest::newRow("a new region of another layout at its address") << "other layout";
}

// The properties dialog's row of a region whose region goes while the dialog is open: Save, Apply and OK write
// into no region (least of all one that took the old one's place) and send nothing, without a box.
void TestEditLifetimes::wallDialogRowOfARegionThatWent()
{
    QFETCH(QString, meanwhile);
    QVERIFY(m_fix->w1a->CreateVWRegion(T_VWRegion{0, 0, 0, 2, 2, 0, 0, 0, 0, false, "top"}));
    const int rx1Lines = m_fix->Commands("rx1").size();
    const int rx2Lines = m_fix->Commands("rx2").size();
    CDlgVideoVallProp dlg(m_fix->w1a->GetVWRegionList().first(), nullptr);
    dlg.show();
    QCOMPARE(dlg.findChild<QLineEdit*>("edtName")->text(), QString("top"));

    const QString skip = Meanwhile(meanwhile, m_fix->w1a->GetVWRegionList().first());
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    BoxCatcher boxes;
    dlg.findChild<QLineEdit*>("edtName")->setText("renamed");
    dlg.findChild<QPushButton*>("btnSave")->click();
    dlg.findChild<QPushButton*>("btnApplyBasic")->click();
    dlg.accept();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(boxes.texts, QStringList());
    QStringList names;
    for (CQXIScene* pLayout : {m_fix->w1a, m_fix->w1b}) {
        for (const T_VWRegion* pRegion : pLayout->GetVWRegionList())
            names << pRegion->name;
    }
    QCOMPARE(names, meanwhile == "deleted" ? QStringList() : QStringList{"other"});
    QCOMPARE(LinesBeforeMarker("rx1", rx1Lines), QList<QByteArray>());
    QCOMPARE(LinesBeforeMarker("rx2", rx2Lines), QList<QByteArray>());
}

QTEST_MAIN(TestEditLifetimes)
#include "tst_editlifetimes.moc"
