// The content pages: all groups, one group with its RX and wall tiles, a wall's layouts and one wall's grid;
// the rules that choose the page and place the tiles, and the group and wall buttons.

#include "console/window/mainwindow.h"
#include "ui_mainwindow.h"

#include <QShowEvent>
#include <QTreeWidgetItem>

#include "console/widgets/uihelpers.h"
#include "console/window/firstpaintwatch.h"
#include "console/window/formall.h"
#include "console/window/formdevice.h"
#include "console/window/formonekey.h"
#include "console/window/formvw.h"
#include "core/manager/qxidevmgr.h"

namespace {

constexpr int kTileWidth = 150;
// Rounds of layout requests a page switch may set off; real ones settle in three or four.
constexpr int kMaxLayoutRounds = 16;

// Counts the layout requests delivered while it filters the application's events.
class CLayoutRequestCounter : public QObject
{
public:
    int m_nDelivered = 0;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        Q_UNUSED(pWatched);
        if (pEvent->type() == QEvent::LayoutRequest)
            ++m_nDelivered;
        return false;
    }
};

// Runs the posted layouts until none is left. One delivery is not enough: a layout that runs posts requests
// to its parents (a page shown for the first time gets a real minimum size, the splitter then shares its
// width out again), and those wait for the next round.
void SettleLayouts()
{
    CLayoutRequestCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    for (int round = 0; round < kMaxLayoutRounds; ++round) {
        counter.m_nDelivered = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (counter.m_nDelivered == 0)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
}

} // namespace

void MainWindow::TilePosition(int index, int boxWidth, int& row, int& column)
{
    const int columns = boxWidth / kTileWidth;
    if (columns <= 0) {
        row = 0;
        column = 0;
        return;
    }
    row = index / columns;
    column = index % columns;
}

int MainWindow::LaidOutWidth(QWidget* pBox)
{
    // A page just made current (or given a new title) has asked for a new layout that has not run yet: its
    // box still has the width of an earlier layout, and the columns would follow that. Run the layouts now,
    // to the width the box settles at. A hidden window has no real geometry yet; its first show builds the
    // page again.
    if (isVisible())
        SettleLayouts();
    return pBox->width();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_bShownOnce)
        return;
    m_bShownOnce = true;
    // The constructor built the first page before the window had its size: build it again once the window
    // has it. That is the first paint, not the show: a window manager that maximises the window (or an
    // X server given -geometry) sends the size after the show, before the first frame.
    auto* pWatch = new CFirstPaintWatch(this);
    connect(pWatch, &CFirstPaintWatch::FirstPainted, this, &MainWindow::RefreshTilePages);
}

void MainWindow::RefreshTilePages()
{
    QWidget* pShown = ui->sw_rigthFace->currentWidget();
    CFormGroupList* pTree = ui->wgDevFrame_GroupRx;
    if (pShown == ui->page_Group) {
        if (QTreeWidgetItem* pGroup = pTree->FindGroupItem(m_strCurGroup))
            ShowGroupPage(pGroup);
        else
            ClearGroupPage();
    } else {
        ClearGroupPage();
    }
    if (pShown == ui->page_All && pTree->RootItem())
        slotOnAllItemClick(pTree->RootItem());
    else
        ClearAllPage();
}

void MainWindow::slotOnDeviceNotifyForPages(CQXIDev* pDev, E_DeviceNotify eNotify)
{
    Q_UNUSED(pDev);
    if (eNotify == E_DN_REMOVE)
        RefreshTilePages();
}

void MainWindow::slotOnAllItemClick(QTreeWidgetItem* pAllItem)
{
    if (!pAllItem)
        return;
    ClearAllPage();
    ui->sw_rigthFace->setCurrentWidget(ui->page_All);
    const int width = LaidOutWidth(ui->gb_All);
    for (int i = 0; i < pAllItem->childCount(); ++i) {
        auto* pTile = new CFormAll(pAllItem->child(i));
        connect(pTile, &CFormAll::signalDoubleClick, this, &MainWindow::slotOnGroupItemClick);
        connect(pTile, &CFormAll::signalDoubleClick, ui->wgDevFrame_GroupRx, &CFormGroupList::slotSetCurrentItem);
        int row = 0;
        int column = 0;
        TilePosition(i, width, row, column);
        ui->gridLayout_All->addWidget(pTile, row, column, Qt::AlignLeft | Qt::AlignTop);
        m_listAllTiles.append(pTile);
    }
}

void MainWindow::slotOnGroupItemClick(QTreeWidgetItem* pGroupItem)
{
    if (!pGroupItem)
        return;
    ui->sw_rigthFace->setCurrentWidget(ui->page_Group);
    ShowGroupPage(pGroupItem);
}

void MainWindow::ShowGroupPage(QTreeWidgetItem* pGroupItem)
{
    ClearGroupPage();
    if (!pGroupItem)
        return;
    m_strCurGroup = pGroupItem->text(0);
    SetPageTitle(ui->groupBox_2, m_strCurGroup);
    const bool bEditable = m_strCurGroup != QLatin1String(STR_UNGROUPED);
    ui->pbDeleteGroup->setEnabled(bEditable);
    ui->pbEditGroup->setEnabled(bEditable);

    auto* pOneKey = new CFormOneKey(pGroupItem);
    ui->gridLayout_OneKey->addWidget(pOneKey, 0, 0);

    const int width = LaidOutWidth(ui->groupBox_2);
    const bool bAuto = ui->checkBox_Auto->isChecked();
    for (int i = 0; i < pGroupItem->childCount(); ++i) {
        QTreeWidgetItem* pChild = pGroupItem->child(i);
        int row = 0;
        int column = 0;
        TilePosition(i, width, row, column);
        switch (CFormGroupList::ItemType(pChild)) {
        case CFormGroupList::E_IT_RX: {
            CQXIDev* pDev = CFormGroupList::ItemDev(pChild);
            // A unit on its way out of the manager keeps its item for a moment: no tile for it.
            if (!pDev || g_pDevMgr->IndexOfDev(pDev) < 0)
                break;
            auto* pTile = new CFormDevice(pDev);
            pTile->slotIsAutoAppy(bAuto);
            connect(pOneKey, &CFormOneKey::signalDropEventForOneKey, pTile, &CFormDevice::slotOneKey);
            connect(ui->checkBox_Auto, &QCheckBox::toggled, pTile, &CFormDevice::slotIsAutoAppy);
            connect(this, &MainWindow::signalApplyToAllSceen, pTile, &CFormDevice::Apply);
            ui->gridLayout_9->addWidget(pTile, row, column, Qt::AlignLeft | Qt::AlignTop);
            m_listGroupTiles.append(pTile);
            break;
        }
        case CFormGroupList::E_IT_VW: {
            auto* pTile = new CFormVW(pChild);
            pTile->slotIsAutoAppy(bAuto);
            connect(pTile, &CFormVW::signalDoubleClick, this, &MainWindow::slotOnVWItemClick);
            connect(pTile, &CFormVW::signalDoubleClick, ui->wgDevFrame_GroupRx, &CFormGroupList::slotSetCurrentItem);
            connect(pOneKey, &CFormOneKey::signalDropEventForOneKey, pTile, &CFormVW::slotOneKey);
            connect(ui->checkBox_Auto, &QCheckBox::toggled, pTile, &CFormVW::slotIsAutoAppy);
            connect(this, &MainWindow::signalApplyToAllSceen, pTile, &CFormVW::Apply);
            ui->gridLayout_9->addWidget(pTile, row, column, Qt::AlignLeft | Qt::AlignTop);
            m_listGroupTiles.append(pTile);
            break;
        }
        default:
            break;
        }
    }
    m_listGroupTiles.append(pOneKey);
}

void MainWindow::on_pb_Apply_clicked()
{
    emit signalApplyToAllSceen();
}

void MainWindow::slotOnGroupItemClickforAliasModify(QTreeWidgetItem* pGroupItem)
{
    if (ui->sw_rigthFace->currentWidget() == ui->page_Group && pGroupItem && pGroupItem->text(0) == m_strCurGroup)
        ShowGroupPage(pGroupItem);
}

void MainWindow::slotTXDevChangedName(CQXIDev* pCurDev)
{
    if (ui->sw_rigthFace->currentWidget() != ui->page_Group || !pCurDev
        || pCurDev->GetDevType() != CQXIDev::E_DT_TX)
        return;
    QTreeWidgetItem* pGroup = ui->wgDevFrame_GroupRx->FindGroupItem(m_strCurGroup);
    if (!pGroup)
        return;
    for (int i = 0; i < pGroup->childCount(); ++i) {
        CQXIDev* pDev = CFormGroupList::ItemDev(pGroup->child(i));
        if (pDev && pDev->GetSourceTx()) {
            ShowGroupPage(pGroup);
            return;
        }
    }
}

void MainWindow::slotOnLayoutItemClick(QTreeWidgetItem* pVWItem)
{
    if (!pVWItem)
        return;
    ShowOwnerLayouts(pVWItem->text(0));
}

void MainWindow::slotOnDevClickGroupRx(CQXIDev* pDev)
{
    if (!pDev) {
        m_pCurDev = nullptr;
        return;
    }
    if (pDev->GetGroup().isEmpty() || !pDev->GetVideoWall()) {
        m_pCurDev = pDev;
        return;
    }
    ShowOwnerLayouts(pDev->GetVideoWall()->GetOwnerName());
    m_pCurDev = pDev;
}

void MainWindow::slotOnVWItemClick(QTreeWidgetItem* pVWItem)
{
    if (!pVWItem)
        return;
    ui->sw_rigthFace->setCurrentWidget(ui->page_VW);
    SetPageTitle(ui->groupBox_3, pVWItem->text(0));
    CQXIScene* pWall = g_pDevMgr->GetVideoWall(pVWItem->text(0));
    if (!pWall)
        return;
    ui->gvVW->SetScene(pWall);
    m_pCurWall = pWall;
    m_strCurGroup = pWall->GetGroup();
}

void MainWindow::slotOnDeleteVWItemClick()
{
    ui->cbScenes->clear();
    ui->tbwScene->SetScene(nullptr);
    // A wall is about to leave the manager: the video-wall page lets go of its wall too.
    ui->gvVW->SetScene(nullptr);
    m_pCurWall = nullptr;
}

void MainWindow::slotVWNameChange(QString strVWName)
{
    m_strCurOwner = strVWName;
    SetPageTitle(ui->gbScene, strVWName);
}

void MainWindow::slotGroupNameChange(QString strGroupName)
{
    m_strCurGroup = strGroupName;
    SetPageTitle(ui->groupBox_2, strGroupName);
}

void MainWindow::on_pbCreateGroup_clicked()
{
    ui->wgDevFrame_GroupRx->CreateGroup();
}

void MainWindow::on_pbEditGroup_clicked()
{
    // A rename comes back through the tree's signalGroupNameChange: current name and title follow it.
    ui->wgDevFrame_GroupRx->EditGroup(m_strCurGroup);
}

void MainWindow::on_pbDeleteGroup_clicked()
{
    ui->wgDevFrame_GroupRx->DeleteGroup(m_strCurGroup, this);
}

void MainWindow::slotCreateVideoWall()
{
    ui->wgDevFrame_GroupRx->CreateVideoWall(m_strCurGroup);
}

void MainWindow::on_pbEditVW_clicked()
{
    if (!m_pCurWall)
        return;
    CFormGroupList* pTree = ui->wgDevFrame_GroupRx;
    // The item is found by the wall's name and group before the dialog changes them.
    QTreeWidgetItem* pItem = CFormGroupList::FindChildItem(pTree->FindGroupItem(m_pCurWall->GetGroup()),
                                                           m_pCurWall->GetName());
    pTree->EditVideoWall(m_pCurWall, pItem, m_pCurWall->GetGroup());
}

void MainWindow::on_pbDeleteVW_clicked()
{
    if (!m_pCurWall)
        return;
    CFormGroupList* pTree = ui->wgDevFrame_GroupRx;
    QTreeWidgetItem* pItem = CFormGroupList::FindChildItem(pTree->FindGroupItem(m_pCurWall->GetGroup()),
                                                           m_pCurWall->GetName());
    if (!pItem)
        return;
    pTree->DeleteVideoWall(pItem, this);
}
