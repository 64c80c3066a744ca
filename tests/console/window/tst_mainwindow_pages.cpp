// The main window's content pages over fake units: the all-groups and group pages with their tiles and
// placement, the layout page's selector and commands, drops on the tiles, the page's Apply, the wall
// buttons, and the pages kept in step with removed units and rebuilt trees. Runs from a program copy,
// because the window writes list.xml beside the program at exit.

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "console/editing/dlggroup.h"
#include "console/editing/gpcellitem.h"
#include "console/editing/tablegraphicsview.h"
#include "console/widgets/devicecard.h"
#include "console/widgets/dragformats.h"
#include "console/widgets/uihelpers.h"
#include "console/window/formall.h"
#include "console/window/formdevice.h"
#include "console/window/formgrouplist.h"
#include "console/window/formonekey.h"
#include "console/window/formvw.h"
#include "console/window/framedevlist.h"
#include "console/window/mainwindow.h"
#include "core/layout/qxiscene.h"
#include "uisupport/consolefixture.h"
#include "uisupport/editfixture.h"
#include "uisupport/openwindowsteps.h"
#include "uisupport/pagesfixture.h"
#include "uisupport/programrunner.h"

namespace {

template <typename T> T* Child(QObject* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

CFormGroupList* Tree(MainWindow& w)
{
    return Child<CFormGroupList>(&w, "wgDevFrame_GroupRx");
}

QWidget* ShownPage(MainWindow& w)
{
    return Child<QStackedWidget>(&w, "sw_rigthFace")->currentWidget();
}

QPoint GridPos(QGridLayout* pGrid, QWidget* pTile)
{
    int row = -1, col = -1, rs = 0, cs = 0;
    const int i = pGrid->indexOf(pTile);
    if (i >= 0)
        pGrid->getItemPosition(i, &row, &col, &rs, &cs);
    return QPoint(row, col);
}

QStringList ComboTexts(QComboBox* pBox)
{
    QStringList out;
    for (int i = 0; i < pBox->count(); ++i)
        out << pBox->itemText(i);
    return out;
}

QImage IconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

QImage StatusImage(E_SceneStatus s)
{
    QString text;
    return IconImage(GetSceneStatusIcon(s, text));
}

CFormDevice* RxTile(MainWindow& w, CQXIDev* pRx)
{
    for (CFormDevice* pTile : Tiles<CFormDevice>(&w)) {
        if (pTile->GetDev() == pRx)
            return pTile;
    }
    return nullptr;
}

QString LabelText(QWidget* pTile, const char* name)
{
    return Child<QLabel>(pTile, name)->text();
}

bool HasLine(const QList<QByteArray>& lines, const QByteArray& line)
{
    return lines.contains(line);
}

} // namespace

class TestMainWindowPages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void startShowsAllGroupsLaidOut();
    void groupPageTexts();
    void tilePlacement_data();
    void tilePlacement();
    void columnsFollowTheBoxOnEveryVisit();
    void firstVisitTakesTheSettledWidth();
    void startPageTakesTheSizeGivenAfterTheShow();
    void nullGroupItemDoesNothing();
    void layoutPageOrderAndDefault();
    void selectorEntryOfALayoutThatWentReadsNothing();
    void rankLayoutsShowsTheSelectorsCurrentLayout_data();
    void rankLayoutsShowsTheSelectorsCurrentLayout();
    void applyEmptyLayoutFails();
    void createEditLayoutAndAutoApply();
    void applyToFakeUnits();
    void removeLayoutQuestions_data();
    void removeLayoutQuestions();
    void layoutChangedDuringRemoveQuestion_data();
    void layoutChangedDuringRemoveQuestion();
    void dropsOnRxTile();
    void dropsOnWallTile();
    void pageGroupButtonsAndTxRename();
    void rxFromTheTreeOntoTheGrid();
    void toAllScreensAndPageApply();
    void removedUnitsLeaveTheTiles();
    void removedTxDroppedBeforeItsDeletion();
    void removalWhileATileMenuIsOpen();
    void treeRebuildRebuildsAllGroups();
    void deleteWallLetsGoOfIt();
    void renameRepaintsTheWallPage();
    void scheduleSelectsItsEntry();
    void manageGroupRunsModally();
    void realDragOntoRxTile();
};

void TestMainWindowPages::cleanup()
{
    QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/list.xml"));
}

// The window opens on "All Groups". The constructor builds that page before the window has its size;
// once shown, the tiles follow the box's real width (width / 150 columns).
void TestMainWindowPages::startShowsAllGroupsLaidOut()
{
    PagesRig rig;
    for (int i = 1; i <= 7; ++i)
        rig.Mgr().AddGroup(QStringLiteral("G%1").arg(i), i);
    MainWindow w;
    QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_All"));
    const int builtWidth = Child<QGroupBox>(&w, "gb_All")->width();
    w.resize(860, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* grid = Child<QGridLayout>(&w, "gridLayout_All");
    auto* box = Child<QGroupBox>(&w, "gb_All");
    QTRY_VERIFY(box->width() / 150 != builtWidth / 150);
    auto placedByWidth = [&] {
        const int columns = box->width() / 150;
        for (CFormAll* pTile : Tiles<CFormAll>(&w)) {
            const int index = Tree(w)->RootItem()->indexOfChild(pTile->GetItem());
            const QPoint expected = columns ? QPoint(index / columns, index % columns) : QPoint(0, 0);
            if (GridPos(grid, pTile) != expected)
                return false;
        }
        return true;
    };
    QTRY_VERIFY(placedByWidth());
    QVERIFY(box->width() >= 300);
    QList<CFormAll*> tiles = Tiles<CFormAll>(&w);
    QCOMPARE(tiles.size(), 8); // ungrouped and G1..G7
    QSet<QPair<int, int>> seen;
    for (CFormAll* pTile : tiles) {
        QCOMPARE(pTile->size(), QSize(150, 120));
        const QPoint pos = GridPos(grid, pTile);
        seen.insert(qMakePair(pos.x(), pos.y()));
        QCOMPARE(LabelText(pTile, "label_Name"), pTile->GetItem()->text(0));
    }
    QCOMPARE(seen.size(), 8);
    // Resizing moves no tile.
    const QPoint before = GridPos(grid, tiles.last());
    w.resize(1400, 700);
    QTRY_VERIFY(box->width() / 150 != 0);
    QCoreApplication::processEvents();
    QCOMPARE(GridPos(grid, tiles.last()), before);
}

void TestMainWindowPages::groupPageTexts()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    rig.Mgr().AddGroup(QStringLiteral("Ungrouped"), 2);
    CQXIDev* t1 = rig.Tx(QStringLiteral("t1"), 11);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    r1->SetSourceTx(t1);
    rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Hall")));
    QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_Group"));
    QCOMPARE(Child<QGroupBox>(&w, "groupBox_2")->title(), QStringLiteral("Hall"));
    QVERIFY(Child<QPushButton>(&w, "pbEditGroup")->isEnabled());
    QCOMPARE(LabelText(RxTile(w, r1), "label_Name"), QStringLiteral("RX:r1"));
    QCOMPARE(LabelText(RxTile(w, r1), "label_TX"), QStringLiteral("TX:t1"));
    QCOMPARE(LabelText(RxTile(w, r2), "label_TX"), QStringLiteral("TX:N/A"));
    QCOMPARE(RxTile(w, r1)->toolTip(), QStringLiteral("r1"));
    QCOMPARE(Tiles<CFormVW>(&w).size(), 1);
    QCOMPARE(LabelText(Tiles<CFormVW>(&w).first(), "label_Name"), QStringLiteral("W"));
    QCOMPARE(LabelText(Tiles<CFormVW>(&w).first(), "label_TX"), QStringLiteral("TX:N/A"));
    QCOMPARE(Tiles<CFormOneKey>(&w).size(), 1);
    QVERIFY(Child<QGridLayout>(&w, "gridLayout_OneKey")->indexOf(Tiles<CFormOneKey>(&w).first()) >= 0);
    // The tile shows the source; its own layout holds the RX alone until a drop.
    QCOMPARE(RxTile(w, r1)->GetScene()->GetCell(0, 0)->tx.size(), 0);
    QCOMPARE(RxTile(w, r1)->GetScene()->GetCell(0, 0)->rx, r1);

    for (const char* name : {"ungrouped", "Ungrouped"}) {
        tree->slotSetCurrentItem(tree->FindGroupItem(QString::fromLatin1(name)));
        const bool bDefault = QByteArray(name) == "ungrouped";
        QCOMPARE(Child<QPushButton>(&w, "pbEditGroup")->isEnabled(), !bDefault);
        QCOMPARE(Child<QPushButton>(&w, "pbDeleteGroup")->isEnabled(), !bDefault);
        QCOMPARE(Tiles<CFormDevice>(&w).size(), 0);
    }
}

void TestMainWindowPages::tilePlacement_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QPoint>>("expected");
    QTest::newRow("620 px: four columns")
        << 620
        << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}};
    QTest::newRow("149 px: all at (0,0)") << 149 << QVector<QPoint>(9, QPoint(0, 0)).toList();
    QTest::newRow("150 px: one column")
        << 150
        << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
}

void TestMainWindowPages::tilePlacement()
{
    QFETCH(int, width);
    QFETCH(QList<QPoint>, expected);
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Big"), 1);
    QList<CQXIDev*> units;
    for (int i = 0; i < 9; ++i)
        units << rig.Rx(QStringLiteral("r%1").arg(i), 30 + i, QStringLiteral("Big"));
    MainWindow w;
    QTreeWidgetItem* group = Tree(w)->FindGroupItem(QStringLiteral("Big"));
    Child<QGroupBox>(&w, "groupBox_2")->resize(width, 400);
    w.ShowGroupPage(group);
    auto* grid = Child<QGridLayout>(&w, "gridLayout_9");
    for (int i = 0; i < 9; ++i) {
        CQXIDev* pDev = CFormGroupList::ItemDev(group->child(i));
        QCOMPARE(GridPos(grid, RxTile(w, pDev)), expected.at(i));
    }
}

// Each visit of a page places its tiles by the width its box has on that visit, not by the width of the
// page's last layout (the page was laid out at another window size, or never).
void TestMainWindowPages::columnsFollowTheBoxOnEveryVisit()
{
    // A long name widens the group page's box (its title) beyond the width the all-groups page left.
    const QString kBig = QStringLiteral("Conference hall, second floor, east wing: the screens along the long wall");
    PagesRig rig;
    rig.Mgr().AddGroup(kBig, 1);
    for (int i = 0; i < 12; ++i)
        rig.Rx(QStringLiteral("r%1").arg(i), 30 + i, kBig);
    for (int i = 2; i <= 12; ++i)
        rig.Mgr().AddGroup(QStringLiteral("G%1").arg(i), i);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("G2"), 4, 8);
    rig.Layout(wall, QStringLiteral("Day"), 1, true);
    MainWindow w;
    w.resize(1400, 820);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    CFormGroupList* tree = Tree(w);
    QTreeWidgetItem* group = tree->FindGroupItem(kBig);
    auto* groupBox = Child<QGroupBox>(&w, "groupBox_2");
    auto* allBox = Child<QGroupBox>(&w, "gb_All");
    auto* groupGrid = Child<QGridLayout>(&w, "gridLayout_9");
    auto* allGrid = Child<QGridLayout>(&w, "gridLayout_All");
    // Columns the tiles were given: one more than the largest column used.
    auto columns = [](QGridLayout* grid, auto tiles) {
        int n = 0;
        for (QWidget* pTile : tiles)
            n = qMax(n, GridPos(grid, pTile).y() + 1);
        return n;
    };
    auto rxTiles = [&] { return Tiles<CFormDevice>(&w); };
    // The layouts the visit asked for, run to their end.
    auto Settle = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    };
    auto allTiles = [&] { return Tiles<CFormAll>(&w); };
    QTRY_COMPARE(columns(allGrid, allTiles()), allBox->width() / 150);

    QTreeWidgetItem* wallItem = CFormGroupList::FindChildItem(tree->FindGroupItem(QStringLiteral("G2")),
                                                              QStringLiteral("W"));
    for (const int windowWidth : {1700, 1100, 1400}) {
        tree->slotSetCurrentItem(wallItem);
        tree->slotSetCurrentItem(group);
        QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_Group"));
        QCOMPARE(rxTiles().size(), 12);
        // Tiles never re-flow, so the columns given at the visit must be those of the width the box settles at.
        Settle();
        QCOMPARE(columns(groupGrid, rxTiles()), groupBox->width() / 150);
        tree->slotSetCurrentItem(tree->RootItem());
        Settle();
        QCOMPARE(columns(allGrid, allTiles()), allBox->width() / 150);
        w.resize(windowWidth, 820);
        Settle();
    }
}

// The first visit of a group page: showing it widens the middle pane after the page is built (the tree
// side's stack and the central area lay out again), so the columns must come from the box's settled width.
// A real click on a group item whose page was never shown, in a window of the size that showed the fault.
void TestMainWindowPages::firstVisitTakesTheSettledWidth()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    for (int i = 0; i < 14; ++i)
        rig.Rx(QStringLiteral("r%1").arg(i), 30 + i, QStringLiteral("Hall"));
    MainWindow w;
    w.resize(1500, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    CFormGroupList* tree = Tree(w);
    auto* allBox = Child<QGroupBox>(&w, "gb_All");
    QTRY_VERIFY(!Tiles<CFormAll>(&w).isEmpty() && allBox->width() > 0);
    QVERIFY(Tiles<CFormDevice>(&w).isEmpty());

    auto* view = tree->findChild<QTreeWidget*>(QStringLiteral("twGroupManageList"));
    QTreeWidgetItem* group = tree->FindGroupItem(QStringLiteral("Hall"));
    const QPoint at = view->viewport()->mapFromGlobal(ItemCenterGlobal(group));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_Group"));
    QTRY_COMPARE(Tiles<CFormDevice>(&w).size(), 14);

    auto* groupBox = Child<QGroupBox>(&w, "groupBox_2");
    auto* grid = Child<QGridLayout>(&w, "gridLayout_9");
    auto columns = [&] {
        int n = 0;
        for (CFormDevice* pTile : Tiles<CFormDevice>(&w))
            n = qMax(n, GridPos(grid, pTile).y() + 1);
        return n;
    };
    // Settled: no layout is left to run and the box keeps its width through another round of events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    const int settled = groupBox->width();
    QCoreApplication::processEvents();
    QCOMPARE(groupBox->width(), settled);
    QVERIFY2(settled / 150 >= 2, qPrintable(QString::number(settled)));
    QCOMPARE(columns(), settled / 150);
    for (int i = 0; i < group->childCount(); ++i) {
        const QPoint pos = GridPos(grid, RxTile(w, CFormGroupList::ItemDev(group->child(i))));
        QCOMPARE(pos, QPoint(i / (settled / 150), i % (settled / 150)));
    }
}

// A window manager maximising the window (or an X server given -geometry) sends the size after the show
// and after the calls the show queued, but before the first frame: the start page is built for that size,
// not for the one the window was shown at.
void TestMainWindowPages::startPageTakesTheSizeGivenAfterTheShow()
{
    PagesRig rig;
    for (int i = 1; i <= 9; ++i)
        rig.Mgr().AddGroup(QStringLiteral("G%1").arg(i), i);
    MainWindow w;
    w.resize(900, 600);
    w.show();
    auto* box = Child<QGroupBox>(&w, "gb_All");
    const int shownWidth = box->width();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    w.resize(1900, 1000);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* grid = Child<QGridLayout>(&w, "gridLayout_All");
    auto columns = [&] {
        int n = 0;
        for (CFormAll* pTile : Tiles<CFormAll>(&w))
            n = qMax(n, GridPos(grid, pTile).y() + 1);
        return n;
    };
    QTRY_COMPARE(columns(), box->width() / 150);
    QVERIFY2(box->width() / 150 != shownWidth / 150,
             qPrintable(QStringLiteral("shown %1, sized %2").arg(shownWidth).arg(box->width())));
    QCOMPARE(Tiles<CFormAll>(&w).size(), 10);
}

void TestMainWindowPages::nullGroupItemDoesNothing()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("G"), 1);
    MainWindow w;
    QWidget* before = ShownPage(w);
    const int tiles = Tiles<CFormAll>(&w).size();
    QVERIFY(QMetaObject::invokeMethod(&w, "slotOnGroupItemClick", Q_ARG(QTreeWidgetItem*, nullptr)));
    QCOMPARE(ShownPage(w), before);
    QCOMPARE(Tiles<CFormAll>(&w).size(), tiles);
}

// Layouts of a wall carrying 3, 1, 2 are listed 1, 2, 3; the default is selected; picking another entry
// makes it the wall's only default; a layout of "w" is not one of "W"'s.
void TestMainWindowPages::layoutPageOrderAndDefault()
{
    PagesRig rig;
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("ungrouped"));
    CQXIScene* c = rig.Layout(wall, QStringLiteral("Night"), 3);
    CQXIScene* a = rig.Layout(wall, QStringLiteral("Day"), 1);
    CQXIScene* b = rig.Layout(wall, QStringLiteral("Eve"), 2, true);
    a->SetStatus(E_SS_APPLY_OK);
    c->SetStatus(E_SS_APPLY_ERR);
    CQXIScene* other = rig.Mgr().AddScene(QStringLiteral("w-Other"));
    other->SetDefault(true);
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    QTreeWidgetItem* wallItem = CFormGroupList::FindChildItem(tree->FindGroupItem(QStringLiteral("ungrouped")),
                                                              QStringLiteral("W"));
    tree->slotSetCurrentItem(wallItem);
    auto* box = Child<QComboBox>(&w, "cbScenes");
    auto* view = Child<CTableGraphicsView>(&w, "tbwScene");
    QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_Scene"));
    QCOMPARE(Child<QGroupBox>(&w, "gbScene")->title(), QStringLiteral("W"));
    QCOMPARE(ComboTexts(box), (QStringList{"Day", "Eve", "Night"}));
    QCOMPARE(QList<int>({a->GetSequence(), b->GetSequence(), c->GetSequence()}), QList<int>({1, 2, 3}));
    QCOMPARE(w.CurrentScene(), b);
    QCOMPARE(view->GetScene(), b);
    QCOMPARE(IconImage(box->itemIcon(0)), StatusImage(E_SS_APPLY_OK));
    QCOMPARE(IconImage(box->itemIcon(1)), StatusImage(E_SS_EDIT));
    QCOMPARE(IconImage(box->itemIcon(2)), StatusImage(E_SS_APPLY_ERR));

    box->setCurrentIndex(2);
    QCOMPARE(view->GetScene(), c);
    QVERIFY(c->IsDefault() && !a->IsDefault() && !b->IsDefault());
    QVERIFY(other->IsDefault());
    // A refresh keeps the selection and changes neither the default nor the view.
    QMetaObject::invokeMethod(&w, "slotRefreshSceneComoboBox");
    QCOMPARE(w.CurrentScene(), c);
    QCOMPARE(view->GetScene(), c);
    QVERIFY(c->IsDefault());

    // Without a default, the first is shown and becomes the default.
    c->SetDefault(false);
    tree->slotSetCurrentItem(tree->RootItem());
    tree->slotSetCurrentItem(wallItem);
    QCOMPARE(view->GetScene(), a);
    QVERIFY(a->IsDefault());
}

// The selector's entries hold the layouts' handles, not their addresses: an entry whose layout went before the
// window heard of it (here the notice never comes) reads as no layout, and choosing it shows nothing new.
void TestMainWindowPages::selectorEntryOfALayoutThatWentReadsNothing()
{
    PagesRig rig;
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("ungrouped"));
    CQXIScene* day = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    CQXIScene* eve = rig.Layout(wall, QStringLiteral("Eve"), 2);
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(CFormGroupList::FindChildItem(tree->FindGroupItem(QStringLiteral("ungrouped")),
                                                           QStringLiteral("W")));
    auto* box = Child<QComboBox>(&w, "cbScenes");
    auto* view = Child<CTableGraphicsView>(&w, "tbwScene");
    QCOMPARE(ComboTexts(box), (QStringList{"Day", "Eve"}));
    QCOMPARE(w.CurrentScene(), day);

    QVERIFY(QObject::disconnect(&rig.Mgr(), &CQXIDevMgr::OnSceneRemoved, &w, nullptr));
    rig.Mgr().DeleteScene(eve);
    QCOMPARE(ComboTexts(box), (QStringList{"Day", "Eve"}));
    box->setCurrentIndex(1);
    QCOMPARE(w.CurrentScene(), nullptr);
    QCOMPARE(view->GetScene(), day);
    QVERIFY(day->IsDefault());
}

// Create Layout copies the RX placements of the wall's last layout (and no TX), makes the new one the only
// default and shows it; Edit Layout renames the entry; the "Automatically apply" box sets the shown layout's
// flag and follows each layout shown.
void TestMainWindowPages::createEditLayoutAndAutoApply()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"), 1, 3);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"), wall);
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"), wall);
    CQXIDev* t1 = rig.Tx(QStringLiteral("t1"), 11);
    CQXIScene* day = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    CQXIScene* eve = rig.Layout(wall, QStringLiteral("Eve"), 2);
    day->GetCell(0, 0)->rx = r1;
    eve->GetCell(0, 1)->rx = r2;
    eve->GetCell(0, 2)->rx = r1;
    eve->GetCell(0, 1)->tx = {t1};
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(CFormGroupList::FindChildItem(tree->FindGroupItem(QStringLiteral("Hall")),
                                                           QStringLiteral("W")));
    auto* box = Child<QComboBox>(&w, "cbScenes");
    auto* view = Child<CTableGraphicsView>(&w, "tbwScene");
    auto* autoApply = Child<QCheckBox>(&w, "cbAutoApply");
    QCOMPARE(ComboTexts(box), (QStringList{"Day", "Eve"}));

    auto fillAndAccept = [](const QString& layoutName) {
        return [layoutName](QWidget* pDlg) {
            pDlg->findChild<QLineEdit*>(QStringLiteral("edtLayout"))->setText(layoutName);
            pDlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
    };
    {
        ModalDriver driver(fillAndAccept(QStringLiteral("Night")));
        Child<QPushButton>(&w, "pBAddLayout")->click();
        QVERIFY(driver.Ran());
    }
    CQXIScene* night = rig.Mgr().GetScene(QStringLiteral("W-Night"));
    QVERIFY(night);
    QCOMPARE(ComboTexts(box), (QStringList{"Day", "Eve", "Night"}));
    QCOMPARE(box->currentText(), QStringLiteral("Night"));
    QCOMPARE(night->GetSequence(), 3);
    QCOMPARE(view->GetScene(), night);
    QVERIFY(night->IsDefault() && !day->IsDefault() && !eve->IsDefault());
    QCOMPARE(night->CellAt(0, 0).rx, static_cast<CQXIDev*>(nullptr));
    QCOMPARE(night->CellAt(0, 1).rx, r2);
    QCOMPARE(night->CellAt(0, 2).rx, r1);
    QVERIFY(night->CellAt(0, 1).tx.isEmpty());

    // A cancelled dialog leaves the shown layout active again.
    {
        ModalDriver driver([](QWidget* pDlg) { static_cast<QDialog*>(pDlg)->reject(); });
        Child<QPushButton>(&w, "pBAddLayout")->click();
        QVERIFY(driver.Ran());
    }
    QCOMPARE(rig.Mgr().GetSceneCount(), 3);
    QVERIFY(night->IsDefault() && !day->IsDefault() && !eve->IsDefault());

    {
        ModalDriver driver(fillAndAccept(QStringLiteral("Late")));
        Child<QPushButton>(&w, "btnModifyScene")->click();
        QVERIFY(driver.Ran());
    }
    QCOMPARE(night->GetName(), QStringLiteral("W-Late"));
    QCOMPARE(ComboTexts(box), (QStringList{"Day", "Eve", "Late"}));
    QCOMPARE(view->GetScene(), night);

    QVERIFY(!autoApply->isChecked());
    autoApply->click();
    QVERIFY(night->IsAutoApply());
    box->setCurrentIndex(0);
    QCOMPARE(view->GetScene(), day);
    QVERIFY(!autoApply->isChecked());
    QVERIFY(!day->IsAutoApply());
    box->setCurrentIndex(2);
    QVERIFY(autoApply->isChecked());
    autoApply->click();
    QVERIFY(!night->IsAutoApply());
}

void TestMainWindowPages::rankLayoutsShowsTheSelectorsCurrentLayout_data()
{
    QTest::addColumn<bool>("withDefault");
    QTest::addColumn<int>("moveUp");   // the row moved up by one
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("shown");
    QTest::newRow("default moved first") << true << 1 << true << QStringList{"Eve", "Day", "Night"} << "Eve";
    QTest::newRow("default stays second") << true << 2 << true << QStringList{"Day", "Night", "Eve"} << "Eve";
    QTest::newRow("no default: the first") << false << 2 << true << QStringList{"Day", "Night", "Eve"} << "Day";
    QTest::newRow("no default, new first") << false << 1 << true << QStringList{"Eve", "Day", "Night"} << "Eve";
    QTest::newRow("cancelled") << true << 2 << false << QStringList{"Day", "Eve", "Night"} << "Eve";
}

// "Sort item in the list" through its button: after OK the view shows the selector's current entry (the
// wall's default layout, or the first one without a default), with its "Automatically apply" state, and no
// layout became the default on the way; Cancel leaves selector and view as they were.
void TestMainWindowPages::rankLayoutsShowsTheSelectorsCurrentLayout()
{
    QFETCH(bool, withDefault);
    QFETCH(int, moveUp);
    QFETCH(bool, ok);
    QFETCH(QStringList, order);
    QFETCH(QString, shown);
    PagesRig rig;
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("ungrouped"));
    CQXIScene* day = rig.Layout(wall, QStringLiteral("Day"), 1);
    CQXIScene* eve = rig.Layout(wall, QStringLiteral("Eve"), 2, true);
    CQXIScene* night = rig.Layout(wall, QStringLiteral("Night"), 3);
    day->SetAutoApply(true);
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(CFormGroupList::FindChildItem(tree->FindGroupItem(QStringLiteral("ungrouped")),
                                                           QStringLiteral("W")));
    auto* box = Child<QComboBox>(&w, "cbScenes");
    auto* view = Child<CTableGraphicsView>(&w, "tbwScene");
    auto* autoApply = Child<QCheckBox>(&w, "cbAutoApply");
    QCOMPARE(view->GetScene(), eve);
    QCOMPARE(w.CurrentScene(), eve);
    if (!withDefault)
        eve->SetDefault(false);

    ModalDriver driver([&](QWidget* pDlg) {
        auto* rows = pDlg->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
        rows->setCurrentItem(rows->topLevelItem(moveUp));
        pDlg->findChild<QPushButton*>(QStringLiteral("pbUp"))->click();
        pDlg->findChild<QPushButton*>(QLatin1String(ok ? "pushButton_2" : "pushButton"))->click();
    });
    Child<QPushButton>(&w, "pbRankLayout")->click();
    QVERIFY(driver.Ran());

    QCOMPARE(ComboTexts(box), order);
    QCOMPARE(w.CurrentScene()->GetName(), QStringLiteral("W-") + shown);
    QCOMPARE(view->GetScene(), w.CurrentScene());
    QCOMPARE(autoApply->isChecked(), w.CurrentScene()->IsAutoApply());
    QCOMPARE(QList<bool>({day->IsDefault(), eve->IsDefault(), night->IsDefault()}),
             QList<bool>({false, withDefault, false}));
}

void TestMainWindowPages::applyEmptyLayoutFails()
{
    PagesRig rig;
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("ungrouped"));
    CQXIScene* layout = rig.Layout(wall, QStringLiteral("Empty"), 1, true);
    MainWindow w;
    w.show();
    Tree(w)->slotSetCurrentItem(
        CFormGroupList::FindChildItem(Tree(w)->FindGroupItem(QStringLiteral("ungrouped")), QStringLiteral("W")));
    BoxAnswerer answer;
    Child<QPushButton>(&w, "btnApplyScene")->click();
    QCOMPARE(answer.Count(), 1);
    QCOMPARE(answer.Boxes().first().icon, QMessageBox::Critical);
    QCOMPARE(answer.Boxes().first().text, QStringLiteral("Failed to apply."));
    // Usable at once: nothing waits for a unit.
    QVERIFY(w.centralWidget()->isEnabled());
    QVERIFY(Child<QAction>(&w, "actionImport")->isEnabled());
    QCOMPARE(IconImage(Child<QComboBox>(&w, "cbScenes")->itemIcon(0)), StatusImage(E_SS_APPLY_ERR));
    Q_UNUSED(layout);
}

void TestMainWindowPages::applyToFakeUnits()
{
    PagesRig rig;
    CQXIDev* t1 = rig.Tx(QStringLiteral("t1"), 11);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("ungrouped"));
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("ungrouped"));
    CQXIScene* layout = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    QString err;
    QVERIFY2(layout->AddDevToCell(0, 0, t1, err) && layout->AddDevToCell(0, 0, r1, err), qPrintable(err));
    CQXIScene* other = rig.Layout(wall, QStringLiteral("Eve"), 2);
    MainWindow w;
    w.show();
    Child<QAction>(&w, "actionViewLog")->trigger();
    Tree(w)->slotSetCurrentItem(
        CFormGroupList::FindChildItem(Tree(w)->FindGroupItem(QStringLiteral("ungrouped")), QStringLiteral("W")));
    QSignalSpy progress(&rig.Mgr(), &CQXIDevMgr::OnProgressNotify);
    Child<QPushButton>(&w, "btnApplyScene")->click();
    QVERIFY(!w.centralWidget()->isEnabled());
    QVERIFY(!Child<QAction>(&w, "actionExport")->isEnabled());
    // Another layout's status change leaves the lock as it is.
    emit rig.Mgr().OnSceneStatusChange(other, E_SS_APPLY_OK);
    QVERIFY(!w.centralWidget()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(w.centralWidget()->isEnabled(), 20000);
    QCOMPARE(layout->GetStatus(), E_SS_APPLY_OK);
    QCOMPARE(IconImage(Child<QComboBox>(&w, "cbScenes")->itemIcon(0)), StatusImage(E_SS_APPLY_OK));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.first().at(0).value<E_ProgressNotify>(), E_PN_APPLY);
    QTRY_VERIFY(Child<QTextEdit>(&w, "teLog")->toPlainText().contains(QStringLiteral("Scene('W-Day') is applied.")));
    QVERIFY(HasLine(rig.Commands(QStringLiteral("r1")), "zqparam s 1 ch_select t1"));
}

void TestMainWindowPages::removeLayoutQuestions_data()
{
    QTest::addColumn<int>("layouts");
    QTest::addColumn<int>("second");
    QTest::newRow("one of two: one question") << 2 << int(QMessageBox::NoButton);
    QTest::newRow("last, No to the second") << 1 << int(QMessageBox::No);
    QTest::newRow("last, Yes to the second") << 1 << int(QMessageBox::Yes);
}

void TestMainWindowPages::removeLayoutQuestions()
{
    QFETCH(int, layouts);
    QFETCH(int, second);
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"), wall);
    CQXIScene* day = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    CQXIScene* eve = layouts > 1 ? rig.Layout(wall, QStringLiteral("Eve"), 2) : nullptr;
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    QTreeWidgetItem* groupItem = tree->FindGroupItem(QStringLiteral("Hall"));
    QTreeWidgetItem* wallItem = CFormGroupList::FindChildItem(groupItem, QStringLiteral("W"));
    QCOMPARE(wallItem->childCount(), 1);
    tree->slotSetCurrentItem(wallItem);
    auto* view = Child<CTableGraphicsView>(&w, "tbwScene");
    QCOMPARE(view->GetScene(), day);

    bool bShownWhenRemoved = false;
    connect(&rig.Mgr(), &CQXIDevMgr::OnSceneRemoved, &w,
            [&](CQXIScene* p) { bShownWhenRemoved = bShownWhenRemoved || view->GetScene() == p; });
    QList<BoxAnswerer::T_Box> boxes;
    auto* timer = new QTimer(&w);
    connect(timer, &QTimer::timeout, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox || !pBox->isVisible())
            return;
        boxes.append({pBox->icon(), pBox->windowTitle(), pBox->text(), {}, pBox->defaultButton()->text()});
        pBox->button(boxes.size() == 1 ? QMessageBox::Yes : QMessageBox::StandardButton(second))->click();
    });
    timer->start(20);
    QPointer<CQXIScene> guard(day);
    QMetaObject::invokeMethod(&w, "slotDeleteScene");
    timer->stop();

    QCOMPARE(boxes.value(0).text, QStringLiteral("Are you sure you want to delete 'W-Day'?"));
    QCOMPARE(boxes.value(0).defaultButton, QStringLiteral("No"));
    QCOMPARE(boxes.size(), layouts > 1 ? 1 : 2);
    if (layouts == 1)
        QCOMPARE(boxes.at(1).text, QStringLiteral("The layout is the last one,if you delete,RX will be released,are "
                                                  "you sure you want to delete 'W-Day'?"));
    QVERIFY(!bShownWhenRemoved);
    auto* box = Child<QComboBox>(&w, "cbScenes");
    if (second == QMessageBox::No) {
        QVERIFY(guard);
        QCOMPARE(ComboTexts(box), QStringList{"Day"});
        QCOMPARE(r1->GetVideoWall(), wall);
        QCOMPARE(tree->FindDevItem(r1)->parent(), wallItem);
        return;
    }
    QVERIFY(!guard);
    if (layouts > 1) {
        QCOMPARE(ComboTexts(box), QStringList{"Eve"});
        QCOMPARE(view->GetScene(), eve);
        QVERIFY(eve->IsDefault());
    } else {
        QCOMPARE(box->count(), 0);
        QCOMPARE(view->GetScene(), static_cast<CQXIScene*>(nullptr));
        QCOMPARE(r1->GetVideoWall(), static_cast<CQXIScene*>(nullptr));
        QCOMPARE(tree->FindDevItem(r1)->parent(), groupItem);
    }
}

void TestMainWindowPages::layoutChangedDuringRemoveQuestion_data()
{
    QTest::addColumn<int>("layouts");
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("the only layout deleted") << 1 << "delete";
    QTest::newRow("one of two deleted") << 2 << "delete";
    QTest::newRow("the wall and its layouts taken out") << 1 << "wall";
    QTest::newRow("a schedule shows the other layout") << 2 << "schedule";
}

// While "Are you sure you want to delete" is open, the layout asked about goes, its wall goes, or a schedule
// shows another layout. Yes then deletes the layout asked about if it is still there, and nothing else: no
// other layout, no RX released, no further question.
void TestMainWindowPages::layoutChangedDuringRemoveQuestion()
{
    QFETCH(int, layouts);
    QFETCH(QString, meanwhile);
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"), wall);
    QPointer<CQXIScene> day = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    QPointer<CQXIScene> eve = layouts > 1 ? rig.Layout(wall, QStringLiteral("Eve"), 2) : nullptr;
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    QTreeWidgetItem* wallItem = CFormGroupList::FindChildItem(tree->FindGroupItem(QStringLiteral("Hall")),
                                                              QStringLiteral("W"));
    tree->slotSetCurrentItem(wallItem);
    auto* view = Child<CTableGraphicsView>(&w, "tbwScene");
    auto* box = Child<QComboBox>(&w, "cbScenes");
    QCOMPARE(view->GetScene(), day.data());

    OpenWindowSteps steps({[&](QWidget* pOpen) {
        if (meanwhile == QLatin1String("delete")) {
            rig.Mgr().DeleteScene(day);
        } else if (meanwhile == QLatin1String("wall")) {
            // As the tree's "Delete Video Wall" does it, without the tree.
            rig.Mgr().DeleteScene(day);
            rig.Mgr().RemoveVideoWall(wall);
            wall->setParent(&rig.Mgr());
        } else {
            emit rig.Mgr().OnScheduleExec(eve);
        }
        OpenWindowSteps::Close(pOpen, QMessageBox::Yes);
    }});
    QMetaObject::invokeMethod(&w, "slotDeleteScene");
    QCOMPARE(steps.Met(), QStringList{"QMessageBox"});

    QVERIFY(!day);
    if (meanwhile == QLatin1String("schedule")) {
        QVERIFY(eve);
        QCOMPARE(ComboTexts(box), QStringList{"Eve"});
        QCOMPARE(view->GetScene(), eve.data());
    } else {
        QCOMPARE(ComboTexts(box), layouts > 1 ? QStringList{"Eve"} : QStringList());
        QVERIFY(layouts == 1 || eve);
        QVERIFY(view->GetScene() != day.data() || !view->GetScene());
    }
    // The RX stays where it was: only the last layout's own question may release it.
    if (meanwhile != QLatin1String("wall")) {
        QCOMPARE(r1->GetVideoWall(), wall);
        QCOMPARE(tree->FindDevItem(r1)->parent(), wallItem);
    }
}

// The group page's Create Group and Edit Group run the group dialog; a rename shows in the page's title. A TX
// renamed in the TX list rebuilds the page, so its RX tiles name the new alias.
void TestMainWindowPages::pageGroupButtonsAndTxRename()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* t1 = rig.Tx(QStringLiteral("t1"), 11);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    r1->SetSourceTx(t1);
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Hall")));
    QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_Group"));
    QCOMPARE(LabelText(RxTile(w, r1), "label_TX"), QStringLiteral("TX:t1"));
    auto typeAndOk = [](const QString& name) {
        return [name](QWidget* pDlg) {
            pDlg->findChild<QLineEdit*>(QStringLiteral("leName"))->setText(name);
            pDlg->findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
        };
    };
    {
        ModalDriver driver(typeAndOk(QStringLiteral("Lobby")));
        Child<QPushButton>(&w, "pbCreateGroup")->click();
        QVERIFY(driver.Ran());
    }
    // The new group is made current and its page shown.
    QCOMPARE(tree->CurrentItem(), tree->FindGroupItem(QStringLiteral("Lobby")));
    QCOMPARE(Child<QGroupBox>(&w, "groupBox_2")->title(), QStringLiteral("Lobby"));
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Hall")));
    {
        ModalDriver driver(typeAndOk(QStringLiteral("Main Hall")));
        Child<QPushButton>(&w, "pbEditGroup")->click();
        QVERIFY(driver.Ran());
    }
    QCOMPARE(Child<QGroupBox>(&w, "groupBox_2")->title(), QStringLiteral("Main Hall"));
    QVERIFY(tree->FindGroupItem(QStringLiteral("Main Hall")));
    QCOMPARE(r1->GetGroup(), QStringLiteral("Main Hall"));

    auto* txList = Child<CFrameDevList>(&w, "wgDevFrame")->findChild<QTreeWidget*>(QStringLiteral("twDevices"));
    QTreeWidgetItem* pTxItem = nullptr;
    for (int i = 0; i < txList->topLevelItemCount(); ++i)
        if (txList->topLevelItem(i)->text(0) == QLatin1String("t1"))
            pTxItem = txList->topLevelItem(i);
    QVERIFY(pTxItem);
    pTxItem->setText(0, QStringLiteral("Stage"));
    QCOMPARE(t1->GetName(), QStringLiteral("Stage"));
    QTRY_COMPARE(LabelText(RxTile(w, r1), "label_TX"), QStringLiteral("TX:Stage"));
}

// RX units dragged out of the tree are taken by the layout grid: the RX joins the wall in that cell, in the
// wall and its layouts.
void TestMainWindowPages::rxFromTheTreeOntoTheGrid()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"), 1, 2);
    CQXIScene* day = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    CQXIScene* eve = rig.Layout(wall, QStringLiteral("Eve"), 2);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    MainWindow w;
    w.resize(1200, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(CFormGroupList::FindChildItem(tree->FindGroupItem(QStringLiteral("Hall")),
                                                           QStringLiteral("W")));
    auto* view = Child<CTableGraphicsView>(&w, "tbwScene");
    QCOMPARE(view->GetScene(), day);
    CGpCellItem* pTarget = nullptr;
    for (QGraphicsItem* p : view->scene()->items())
        if (p->type() == CGpCellItem::Type && static_cast<CGpCellItem*>(p)->GetColumn() == 1)
            pTarget = static_cast<CGpCellItem*>(p);
    QVERIFY(pTarget);

    // What the tree's drag carries for the RX item.
    QTreeWidgetItem* pItem = tree->FindDevItem(r1);
    QVERIFY(pItem);
    QMimeData mime;
    mime.setData(QString::fromLatin1(UnitDragFormat(CFormGroupList::ItemDev(pItem))),
                 BuildUnitPayload(CFormGroupList::ItemDev(pItem)));
    const QPoint at = view->mapFromScene(pTarget->sceneBoundingRect().center());
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);

    for (CQXIScene* p : {wall, day, eve})
        QCOMPARE(p->CellAt(0, 1).rx, r1);
    QCOMPARE(r1->GetVideoWall(), wall);
}

void TestMainWindowPages::dropsOnRxTile()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* t1 = rig.Tx(QStringLiteral("t1"), 11);
    CQXIDev* t2 = rig.Tx(QStringLiteral("t2"), 12);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    MainWindow w;
    Tree(w)->slotSetCurrentItem(Tree(w)->FindGroupItem(QStringLiteral("Hall")));
    CFormDevice* tile = RxTile(w, r1);

    // An RX, from the list or the tree, changes nothing.
    bool bEntered = true;
    QVERIFY(!DropUnit(tile, r2, MIME_DEV_RX_ITEM, &bEntered));
    QVERIFY(!bEntered);
    QCOMPARE(LabelText(tile, "label_TX"), QStringLiteral("TX:N/A"));
    QCOMPARE(r1->GetSourceTx(), static_cast<CQXIDev*>(nullptr));

    // Without auto-apply a drop only places the TX.
    QVERIFY(DropUnit(tile, t1, MIME_DEV_TX_ITEM, &bEntered));
    QVERIFY(bEntered);
    QCOMPARE(LabelText(tile, "label_TX"), QStringLiteral("TX:t1"));
    QCOMPARE(r1->GetSourceTx(), t1);
    QVERIFY(tile->GetScene()->GetCell(0, 0)->tx.contains(t1));
    QVERIFY(rig.Commands(QStringLiteral("r1")).isEmpty());

    // With auto-apply the second drop links at once; the label shows the last TX.
    Child<QCheckBox>(&w, "checkBox_Auto")->setChecked(true);
    QVERIFY(tile->IsAutoApply());
    QVERIFY(DropUnit(tile, t2, MIME_DEV_TX_ITEM));
    QCOMPARE(LabelText(tile, "label_TX"), QStringLiteral("TX:t2"));
    QCOMPARE(r1->GetSourceTx(), t2);
    QVERIFY(tile->GetScene()->GetCell(0, 0)->tx.contains(t2));
    QTRY_VERIFY_WITH_TIMEOUT(HasLine(rig.Commands(QStringLiteral("r1")), "zqparam save 1"), 15000);
    QVERIFY(HasLine(rig.Commands(QStringLiteral("r1")), "zqparam s 1 ch_select t1"));

    // The menu offers every TX and takes the source off again.
    QScopedPointer<QMenu> menu(tile->CreateContextMenu());
    QList<QAction*> entries = menu->actions();
    QCOMPARE(entries.size(), 2);
    QStringList txNames;
    for (QAction* a : entries.first()->menu()->actions())
        txNames << a->text();
    QCOMPARE(txNames, (QStringList{"t1", "t2"}));
    QVERIFY(entries.at(1)->isEnabled());
    entries.at(1)->trigger();
    QCOMPARE(LabelText(tile, "label_TX"), QStringLiteral("TX:N/A"));
    QCOMPARE(r1->GetSourceTx(), static_cast<CQXIDev*>(nullptr));
    QVERIFY(!tile->GetScene()->GetCell(0, 0)->tx.contains(t2));
}

void TestMainWindowPages::dropsOnWallTile()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* t1 = rig.Tx(QStringLiteral("t1"), 11);
    CQXIScene* none = rig.Wall(QStringLiteral("None"), QStringLiteral("Hall"), 1, 3);
    CQXIScene* one = rig.Wall(QStringLiteral("One"), QStringLiteral("Hall"), 1, 3);
    CQXIScene* two = rig.Wall(QStringLiteral("Two"), QStringLiteral("Hall"), 1, 5);
    rig.Layout(none, QStringLiteral("Plain"), 1, false);
    CQXIScene* lone = rig.Layout(one, QStringLiteral("Day"), 1, true);
    CQXIScene* ltwo = rig.Layout(two, QStringLiteral("Day"), 1, true);
    T_VWRegion r;
    r.rowCount = 1;
    r.colCount = 2;
    QVERIFY(lone->CreateVWRegion(r));
    QVERIFY(ltwo->CreateVWRegion(r));
    r.col = 2;
    QVERIFY(ltwo->CreateVWRegion(r));
    MainWindow w;
    Tree(w)->slotSetCurrentItem(Tree(w)->FindGroupItem(QStringLiteral("Hall")));
    auto tileOf = [&](const QString& name) -> CFormVW* {
        for (CFormVW* t : Tiles<CFormVW>(&w))
            if (t->GetItem()->text(0) == name)
                return t;
        return nullptr;
    };

    // Not accepted in any case: the wall keeps what its layout took.
    QVERIFY(!DropUnit(tileOf("None"), t1, MIME_DEV_TX_ITEM));
    QCOMPARE(LabelText(tileOf("None"), "label_TX"), QStringLiteral("TX:t1"));
    QVERIFY(!DropUnit(tileOf("One"), t1, MIME_DEV_TX_ITEM));
    QCOMPARE(lone->GetCell(0, 2)->tx, QList<CQXIDev*>{t1});
    QCOMPARE(lone->GetVWRegionOfDev(t1), lone->GetVWRegionList().first());
    DropUnit(tileOf("Two"), t1, MIME_DEV_TX_ITEM);
    QCOMPARE(ltwo->GetCell(0, 4)->tx, QList<CQXIDev*>{t1});
    QCOMPARE(ltwo->GetVWRegionOfDev(t1), static_cast<T_VWRegion*>(nullptr));
    QVERIFY(ltwo->GetCell(0, 0)->tx.isEmpty() && ltwo->GetCell(0, 2)->tx.isEmpty());
    // An RX is refused at the door.
    bool bEntered = true;
    DropUnit(tileOf("One"), rig.Rx(QStringLiteral("r9"), 29, QStringLiteral("Hall")), MIME_DEV_RX_ITEM, &bEntered);
    QVERIFY(!bEntered);
}

// "To all screens" hands the TX to every RX and wall tile; the page's Apply makes each tile apply what it
// holds: an RX tile that never got a TX stops its RX, whatever its label shows.
void TestMainWindowPages::toAllScreensAndPageApply()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    rig.Mgr().AddGroup(QStringLiteral("Side"), 2);
    CQXIDev* t1 = rig.Tx(QStringLiteral("t1"), 11);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    CQXIDev* r3 = rig.Rx(QStringLiteral("r3"), 23, QStringLiteral("Side"));
    r3->SetSourceTx(t1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"), 1, 1);
    CQXIScene* layout = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Hall")));
    QVERIFY(DropUnit(Tiles<CFormOneKey>(&w).first(), t1, MIME_DEV_TX_ITEM) || true);
    QCOMPARE(LabelText(RxTile(w, r1), "label_TX"), QStringLiteral("TX:t1"));
    QCOMPARE(LabelText(RxTile(w, r2), "label_TX"), QStringLiteral("TX:t1"));
    QCOMPARE(r2->GetSourceTx(), t1);
    QCOMPARE(LabelText(Tiles<CFormVW>(&w).first(), "label_TX"), QStringLiteral("TX:t1"));
    QCOMPARE(layout->GetCell(0, 0)->tx, QList<CQXIDev*>{t1});

    Child<QPushButton>(&w, "pb_Apply")->click();
    QTRY_VERIFY_WITH_TIMEOUT(HasLine(rig.Commands(QStringLiteral("r2")), "zqparam s 1 ch_select t1"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(HasLine(rig.Commands(QStringLiteral("t1")), "zqparam save 1"), 15000);

    // A group page with a tile that never got a drop: its Apply stops the RX.
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Side")));
    QCOMPARE(LabelText(RxTile(w, r3), "label_TX"), QStringLiteral("TX:t1"));
    Child<QPushButton>(&w, "pb_Apply")->click();
    QTRY_VERIFY_WITH_TIMEOUT(HasLine(rig.Commands(QStringLiteral("r3")), "e 1 e_stop_link"), 15000);
    QVERIFY(!HasLine(rig.Commands(QStringLiteral("r3")), "zqparam s 1 ch_select t1"));
}

// Tiles hold raw unit pointers and the RX tile's own layout is outside the manager: a removal builds the
// shown group page again without the unit, and empties a hidden one.
void TestMainWindowPages::removedUnitsLeaveTheTiles()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* t1 = rig.Tx(QStringLiteral("t1"), 11);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Hall")));
    QVERIFY(DropUnit(RxTile(w, r2), t1, MIME_DEV_TX_ITEM));

    QVERIFY(rig.Mgr().RemoveDevice(t1));
    QVERIFY(!RxTile(w, r2)->GetScene()->ContainsDev(t1));
    QCOMPARE(LabelText(RxTile(w, r2), "label_TX"), QStringLiteral("TX:N/A"));

    // The tree's own delete: its item is still there while the manager lets the unit go.
    QPointer<CQXIDev> gone(r1);
    {
        tree->findChild<QTreeWidget*>()->clearSelection();
        tree->FindDevItem(r1)->setSelected(true);
        BoxAnswerer yes(QMessageBox::Yes);
        QMetaObject::invokeMethod(tree, "slotDeleteDevices");
        QCOMPARE(yes.Count(), 1);
    }
    QVERIFY(!tree->FindDevItem(r1));
    QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_Group"));
    QVERIFY(!RxTile(w, r1));
    QVERIFY(RxTile(w, r2));
    QTRY_VERIFY(!gone);
    // Apply to all reaches only live units.
    Child<QPushButton>(&w, "pb_Apply")->click();
    QTRY_VERIFY_WITH_TIMEOUT(HasLine(rig.Commands(QStringLiteral("r2")), "e 1 e_stop_link"), 15000);

    // A hidden group page keeps no tile of a removed unit.
    tree->slotSetCurrentItem(tree->RootItem());
    QVERIFY(rig.Mgr().RemoveDevice(r2));
    QCOMPARE(Tiles<CFormDevice>(&w).size(), 0);
    QCOMPARE(Tiles<CFormAll>(&w).size(), 2);
}

// A drag that started before the online check removed its TX ends on the tiles while the TX waits for its
// deferred deletion: no tile takes it, not even through "To all screens" or "Change TX", and the page built
// again afterwards and its Apply read no trace of it (the sanitized build reports any).
void TestMainWindowPages::removedTxDroppedBeforeItsDeletion()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* t1 = rig.Tx(QStringLiteral("t1"), 11);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"), 1, 1);
    CQXIScene* layout = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Hall")));
    Child<QCheckBox>(&w, "checkBox_Auto")->setChecked(true);

    QMimeData mime;
    mime.setData(QStringLiteral(MIME_DEV_TX_ITEM), BuildUnitPayload(t1));
    QScopedPointer<QMenu> menu(RxTile(w, r1)->CreateContextMenu());
    QAction* pChangeToT1 = menu->actions().first()->menu()->actions().value(0);
    QVERIFY(pChangeToT1 && pChangeToT1->text() == QLatin1String("t1"));
    QPointer<CFormDevice> pOldTile(RxTile(w, r1));

    QPointer<CQXIDev> gone(t1);
    QVERIFY(rig.Mgr().RemoveDevice(t1));
    QVERIFY(gone);
    auto drop = [&](QWidget* pTile) {
        const QPoint pos(5, 5);
        QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pTile, &enter);
        QDropEvent event(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pTile, &event);
        return event.isAccepted();
    };
    CFormDevice* pTile = RxTile(w, r1);
    QVERIFY(!drop(pTile));
    QVERIFY(!drop(Tiles<CFormVW>(&w).first()));
    drop(Tiles<CFormOneKey>(&w).first()); // hands the drop on to the tiles above, accepted or not
    pChangeToT1->trigger();
    QVERIFY(gone);
    for (QWidget* pShown : {static_cast<QWidget*>(pTile), static_cast<QWidget*>(Tiles<CFormVW>(&w).first())})
        QCOMPARE(LabelText(pShown, "label_TX"), QStringLiteral("TX:N/A"));
    QCOMPARE(r1->GetSourceTx(), static_cast<CQXIDev*>(nullptr));
    QVERIFY(!pTile->GetScene()->ContainsDev(t1));
    QVERIFY(layout->GetCell(0, 0)->tx.isEmpty());
    if (pOldTile)
        QVERIFY(!pOldTile->GetScene()->ContainsDev(t1));

    QTRY_VERIFY(!gone);
    QTRY_VERIFY(!pOldTile);
    tree->slotSetCurrentItem(tree->RootItem());
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Hall")));
    QCOMPARE(LabelText(RxTile(w, r1), "label_TX"), QStringLiteral("TX:N/A"));
    Child<QPushButton>(&w, "pb_Apply")->click();
    QTRY_VERIFY_WITH_TIMEOUT(HasLine(rig.Commands(QStringLiteral("r1")), "e 1 e_stop_link"), 15000);
}

// The RX goes while its tile's menu is open, and the deletions that come due inside the menu's loop run there:
// the rebuilt page let go of the tile, which stays whole until its handler has returned and goes afterwards.
void TestMainWindowPages::removalWhileATileMenuIsOpen()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    rig.Tx(QStringLiteral("t1"), 11);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    CQXIDev* r2 = rig.Rx(QStringLiteral("r2"), 22, QStringLiteral("Hall"));
    MainWindow w;
    w.show();
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Hall")));
    QPointer<CFormDevice> pTile(RxTile(w, r1));
    QVERIFY(pTile);
    QPointer<CQXIDev> gone(r1);

    bool bMenuShown = false;
    bool bTileWholeInMenu = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu || bMenuShown)
            return;
        bMenuShown = true;
        rig.Mgr().RemoveDevice(r1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bTileWholeInMenu = pTile && !gone; // the RX is deleted already, the tile not
        pMenu->close();
    });
    poll.start(10);
    QTest::mouseClick(pTile, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    poll.stop();
    QVERIFY(bMenuShown);
    QVERIFY(bTileWholeInMenu);
    QVERIFY(!Tiles<CFormDevice>(&w).contains(pTile.data()));
    QTRY_VERIFY(!pTile);
    QVERIFY(!RxTile(w, r1));
    QVERIFY(RxTile(w, r2));
}

void TestMainWindowPages::treeRebuildRebuildsAllGroups()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_All"));
    tree->slotRefreshDeives();
    QList<CFormAll*> tiles = Tiles<CFormAll>(&w);
    QCOMPARE(tiles.size(), 2);
    for (CFormAll* pTile : tiles)
        QCOMPARE(pTile->GetItem()->parent(), tree->RootItem());
    // A group page that was built before a rebuild while hidden is emptied.
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Hall")));
    QCOMPARE(Tiles<CFormDevice>(&w).size(), 1);
    tree->slotRefreshDeives();
    QCOMPARE(Tiles<CFormDevice>(&w).size(), 1);
    QCOMPARE(Tiles<CFormDevice>(&w).first()->GetDev(), CFormGroupList::ItemDev(
        tree->FindGroupItem(QStringLiteral("Hall"))->child(0)));
}

// Deleting a wall from its page sends its RX back to the group, deletes its layouts, empties the selector,
// and the views and the current wall let go of it before it leaves the manager.
namespace {
// Counts the paints of a widget that touch a rectangle.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget* pWidget, const QRect& rect) : m_rect(rect) { pWidget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && static_cast<QPaintEvent*>(e)->region().intersects(m_rect))
            ++count;
        return false;
    }

private:
    QRect m_rect;
};
} // namespace

// The video-wall page draws RX names too: a rename repaints its cell there as on the layout page.
void TestMainWindowPages::renameRepaintsTheWallPage()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"), wall);
    wall->GetCell(0, 1)->rx = r1;
    MainWindow w;
    w.resize(1200, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTreeWidgetItem* wallItem = CFormGroupList::FindChildItem(Tree(w)->FindGroupItem(QStringLiteral("Hall")),
                                                              QStringLiteral("W"));
    QVERIFY(QMetaObject::invokeMethod(&w, "slotOnVWItemClick", Q_ARG(QTreeWidgetItem*, wallItem)));
    QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_VW"));
    auto* view = Child<CTableGraphicsView>(&w, "gvVW");
    QCOMPARE(view->GetScene(), wall);
    CGpCellItem* pCell = nullptr;
    for (QGraphicsItem* p : view->scene()->items()) {
        if (p->type() == CGpCellItem::Type && static_cast<CGpCellItem*>(p)->GetColumn() == 1)
            pCell = static_cast<CGpCellItem*>(p);
    }
    QVERIFY(pCell);
    const QRect cellRect = view->mapFromScene(pCell->sceneBoundingRect()).boundingRect();
    QVERIFY(view->viewport()->rect().intersects(cellRect));
    QApplication::processEvents();
    PaintCounter paints(view->viewport(), cellRect);
    r1->SetName(QStringLiteral("renamed"));
    QTRY_VERIFY(paints.count > 0);
}

void TestMainWindowPages::deleteWallLetsGoOfIt()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("Hall"));
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"), wall);
    rig.Layout(wall, QStringLiteral("Day"), 1, true);
    rig.Layout(wall, QStringLiteral("Eve"), 2);
    MainWindow w;
    CFormGroupList* tree = Tree(w);
    tree->slotSetCurrentItem(tree->FindGroupItem(QStringLiteral("Hall")));
    // A double click on the wall tile ends on the wall's layouts, with the wall kept for its page.
    QTest::mouseDClick(Tiles<CFormVW>(&w).first(), Qt::LeftButton);
    QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_Scene"));
    QCOMPARE(w.CurrentWall(), wall);
    QCOMPARE(Child<CTableGraphicsView>(&w, "gvVW")->GetScene(), wall);
    QCOMPARE(Child<QComboBox>(&w, "cbScenes")->count(), 2);

    bool bHeld = false;
    connect(&rig.Mgr(), &CQXIDevMgr::OnSceneRemoved, &w, [&](CQXIScene* p) {
        bHeld = bHeld || Child<CTableGraphicsView>(&w, "gvVW")->GetScene() == p
            || Child<CTableGraphicsView>(&w, "tbwScene")->GetScene() == p || w.CurrentWall() == p;
    });
    BoxAnswerer yes(QMessageBox::Yes);
    QMetaObject::invokeMethod(&w, "on_pbDeleteVW_clicked");
    QCOMPARE(yes.Count(), 1);
    QCOMPARE(yes.Boxes().first().title, QStringLiteral("Delete Video Wall"));
    QCOMPARE(yes.Boxes().first().text, QStringLiteral("Do you want to delete this Video Wall?"));
    QVERIFY(!bHeld);
    QCOMPARE(rig.Mgr().GetVideoWallCount(), 0);
    QCOMPARE(rig.Mgr().GetSceneCount(), 0);
    QCOMPARE(Child<QComboBox>(&w, "cbScenes")->count(), 0);
    QCOMPARE(w.CurrentWall(), static_cast<CQXIScene*>(nullptr));
    QCOMPARE(tree->FindDevItem(r1)->parent(), tree->FindGroupItem(QStringLiteral("Hall")));
    QCOMPARE(ShownPage(w), Child<QWidget>(&w, "page_Group"));
    QCOMPARE(Tiles<CFormVW>(&w).size(), 0);
    QCOMPARE(Tiles<CFormDevice>(&w).size(), 1);
    // Nothing left to delete: no question.
    QMetaObject::invokeMethod(&w, "on_pbDeleteVW_clicked");
    QCOMPARE(yes.Count(), 1);
}

void TestMainWindowPages::scheduleSelectsItsEntry()
{
    PagesRig rig;
    CQXIScene* wall = rig.Wall(QStringLiteral("W"), QStringLiteral("ungrouped"));
    rig.Layout(wall, QStringLiteral("Day"), 1, true);
    CQXIScene* eve = rig.Layout(wall, QStringLiteral("Eve"), 2);
    MainWindow w;
    Tree(w)->slotSetCurrentItem(
        CFormGroupList::FindChildItem(Tree(w)->FindGroupItem(QStringLiteral("ungrouped")), QStringLiteral("W")));
    emit rig.Mgr().OnScheduleExec(eve);
    QCOMPARE(w.CurrentScene(), eve);
    QCOMPARE(Child<CTableGraphicsView>(&w, "tbwScene")->GetScene(), eve);
}

void TestMainWindowPages::manageGroupRunsModally()
{
    PagesRig rig;
    MainWindow w;
    bool bSeen = false;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] {
        if (auto* pDlg = qobject_cast<DlgGroup*>(QApplication::activeModalWidget())) {
            bSeen = pDlg->parentWidget() == &w;
            pDlg->reject();
        }
    });
    timer.start(20);
    w.slotOnManageGroup();
    QVERIFY(bSeen);
    QCOMPARE(w.findChildren<DlgGroup*>().size(), 0);
}

// A real drag under an X server: the pointer takes a TX row of the device list onto an RX tile. The suite
// runs it in an entry of its own under Xvfb with QXI_REQUIRE_REAL_DRAG=1: there a missing X display or
// xdotool fails the test instead of skipping it.
void TestMainWindowPages::realDragOntoRxTile()
{
    const bool bRequired = qEnvironmentVariableIntValue("QXI_REQUIRE_REAL_DRAG") == 1;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        if (bRequired)
            QFAIL("needs an X display (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        QSKIP("needs an X display (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        if (bRequired)
            QFAIL("needs xdotool");
        QSKIP("needs xdotool");
    }
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIDev* t1 = rig.Tx(QStringLiteral("t1"), 11);
    CQXIDev* r1 = rig.Rx(QStringLiteral("r1"), 21, QStringLiteral("Hall"));
    MainWindow w;
    w.setGeometry(0, 0, 1400, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Tree(w)->slotSetCurrentItem(Tree(w)->FindGroupItem(QStringLiteral("Hall")));
    // The page lays its tiles out again once it has its width: a tile is looked up each time it is needed.
    QTRY_VERIFY(RxTile(w, r1) && RxTile(w, r1)->isVisible());
    auto* list = Child<QTreeWidget>(Child<CFrameDevList>(&w, "wgDevFrame"), "twDevices");
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < list->topLevelItemCount() && !row; ++i) {
        if (list->topLevelItem(i)->text(0).contains(QStringLiteral("t1")))
            row = list->topLevelItem(i);
    }
    QVERIFY(row);
    list->scrollToItem(row);
    QTRY_VERIFY(list->viewport()->rect().contains(list->visualItemRect(row).center()));
    const QPoint from = ItemCenterGlobal(row);
    CFormDevice* tile = RxTile(w, r1);
    QVERIFY(tile && tile->isVisible());
    const QPoint to = tile->mapToGlobal(tile->rect().center());
    auto xy = [](const QPoint& p) { return QStringLiteral("%1 %2").arg(p.x()).arg(p.y()); };
    const QString script = QStringLiteral(
        "xdotool mousemove %1; sleep 0.3; xdotool mousedown 1; sleep 0.3; xdotool mousemove %2; sleep 0.3; "
        "xdotool mousemove %3; sleep 0.3; xdotool mousemove %4; sleep 0.5; xdotool mouseup 1")
        .arg(xy(from), xy(from + QPoint(30, 5)), xy(to + QPoint(-10, 0)), xy(to));
    QVERIFY(r1->GetSourceTx() != t1); // the drop below is what links them
    QProcess drag;
    drag.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    QVERIFY(drag.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(r1->GetSourceTx() == t1, 10000);
    QCOMPARE(LabelText(RxTile(w, r1), "label_TX"), QStringLiteral("TX:t1"));
    QTRY_VERIFY_WITH_TIMEOUT(drag.state() == QProcess::NotRunning, 10000);
}

QXI_PROGRAM_COPY_TEST_MAIN(TestMainWindowPages, ProgramRunner::ConfigXml())

#include "tst_mainwindow_pages.moc"
