// The layout page: the layout selector of one video wall (the owner), its commands and the reaction to a
// layout's status change and to a unit's renaming.

#include "console/window/mainwindow.h"
#include "ui_mainwindow.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QTreeWidgetItem>
#include <algorithm>

#include "console/editing/dlggroup.h"
#include "console/editing/dlgranklayout.h"
#include "console/editing/dlgsceneedit.h"
#include "console/editing/gpcellitem.h"
#include "console/widgets/uihelpers.h"
#include "console/window/devinfowidget.h"
#include "core/manager/qxidevmgr.h"

int MainWindow::IndexOfSceneEntry(const CQXIScene* pScene) const
{
    if (!pScene)
        return -1;
    for (int i = 0; i < ui->cbScenes->count(); ++i) {
        if (SceneAt(i) == pScene)
            return i;
    }
    return -1;
}

CQXIScene* MainWindow::SceneAt(int index) const
{
    return LayoutOfEntry(ui->cbScenes, index);
}

CQXIScene* MainWindow::CurrentScene() const
{
    return SceneAt(ui->cbScenes->currentIndex());
}

QList<CQXIScene*> MainWindow::OwnerLayouts(const QString& owner) const
{
    QList<CQXIScene*> layouts;
    for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
        CQXIScene* pScene = g_pDevMgr->GetSceneAt(i);
        if (pScene->GetOwnerName() == owner)
            layouts.append(pScene);
    }
    std::stable_sort(layouts.begin(), layouts.end(),
                     [](CQXIScene* a, CQXIScene* b) { return a->GetSequence() < b->GetSequence(); });
    for (int i = 0; i < layouts.size(); ++i)
        layouts.at(i)->SetSequence(i + 1);
    return layouts;
}

void MainWindow::AppendSceneEntry(CQXIScene* pScene)
{
    AppendLayoutEntry(ui->cbScenes, pScene);
}

void MainWindow::ChooseActiveLayout()
{
    for (int i = 0; i < ui->cbScenes->count(); ++i) {
        CQXIScene* pScene = SceneAt(i);
        if (pScene && pScene->IsDefault()) {
            slotShowScene(pScene);
            ui->cbScenes->setCurrentIndex(i);
            return;
        }
    }
    if (CQXIScene* pFirst = SceneAt(0)) {
        slotShowScene(pFirst);
        pFirst->SetDefault(true);
    }
}

void MainWindow::ShowOwnerLayouts(const QString& owner)
{
    m_strCurOwner = owner;
    ui->sw_rigthFace->setCurrentWidget(ui->page_Scene);
    SetPageTitle(ui->gbScene, owner);
    ui->cbScenes->clear();
    ui->tbwScene->SetScene(nullptr);
    m_bSkipShowScene = true;
    for (CQXIScene* pScene : OwnerLayouts(owner))
        AppendSceneEntry(pScene);
    ChooseActiveLayout();
}

void MainWindow::slotRefreshSceneComoboBox()
{
    CQXIScene* pRemembered = CurrentScene();
    {
        CSignalBlocker block(ui->cbScenes);
        ui->cbScenes->clear();
        m_bSkipShowScene = true;
        for (CQXIScene* pScene : OwnerLayouts(m_strCurOwner)) {
            AppendSceneEntry(pScene);
            if (pScene == pRemembered) {
                ui->cbScenes->setCurrentIndex(ui->cbScenes->count() - 1);
                QString text;
                GetSceneStatusIcon(pScene->GetStatus(), text);
                ui->cbScenes->setToolTip(text);
            }
        }
        if (!pRemembered && ui->cbScenes->count() > 0)
            ui->cbScenes->setCurrentIndex(0);
    }
    slotShowCurrentScene();
}

void MainWindow::slotOnRestoreScene()
{
    slotRefreshSceneComoboBox();
}

void MainWindow::slotShowCurrentScene()
{
    if (ui->cbScenes->currentIndex() < 0)
        return;
    if (m_bSkipShowScene) {
        m_bSkipShowScene = false;
        return;
    }
    CQXIScene* pScene = CurrentScene();
    if (!pScene)
        return;
    if (!pScene->IsDefault())
        pScene->SetDefault(true);
    slotShowScene(pScene);
    for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
        CQXIScene* pOther = g_pDevMgr->GetSceneAt(i);
        if (pOther != pScene && pOther->GetOwnerName() == m_strCurOwner)
            pOther->SetDefault(false);
    }
}

void MainWindow::slotShowScene(CQXIScene* pZodScene)
{
    ui->tbwScene->SetScene(pZodScene);
    if (pZodScene) {
        CSignalBlocker block(ui->cbAutoApply);
        ui->cbAutoApply->setChecked(pZodScene->IsAutoApply());
    }
}

void MainWindow::slotAddScene()
{
    QTreeWidgetItem* pItem = ui->wgDevFrame_GroupRx->CurrentItem();
    const QString text = pItem ? pItem->text(0) : QString();
    CQXIScene* pWall = text.isEmpty() ? nullptr : g_pDevMgr->GetVideoWall(text);
    if (pWall) {
        m_strCurOwner = text;
    } else {
        // The wall whose layouts the selector lists.
        pWall = m_strCurOwner.isEmpty() ? nullptr : g_pDevMgr->GetVideoWall(m_strCurOwner);
        if (!pWall)
            return;
    }

    QPointer<CQXIScene> pSource;
    for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
        CQXIScene* pScene = g_pDevMgr->GetSceneAt(i);
        if (pScene->GetOwnerName() == pWall->GetName()) {
            pScene->SetDefault(false);
            pSource = pScene;
        }
    }

    const QPointer<CQXIScene> wall(pWall);
    CDlgSceneEdit dlg(nullptr, nullptr);
    dlg.SetVideoWall(pWall);
    // The dialog's event loop may take the wall out (or delete the layout copied from): neither is read then.
    const bool bAccepted = dlg.exec() == QDialog::Accepted && dlg.GetScene();
    if (!bAccepted || !wall || g_pDevMgr->IndexOfVideoWall(wall) < 0) {
        slotShowCurrentScene();
        return;
    }
    CQXIScene* pNew = dlg.GetScene();
    pNew->SetSequence(ui->cbScenes->count() + 1);
    {
        CSignalBlocker block(ui->cbScenes);
        AppendSceneEntry(pNew);
        ui->cbScenes->setCurrentIndex(ui->cbScenes->count() - 1);
    }
    if (pSource && g_pDevMgr->IndexOfScene(pSource) >= 0)
        pNew->CopyRxFrom(pSource, pWall->GetRowCount(), pWall->GetColCount());
    pNew->SetDefault(true);
    slotShowScene(pNew);
    m_bSkipShowScene = false;
}

void MainWindow::slotModifyScene()
{
    const QPointer<CQXIScene> pScene(CurrentScene());
    if (!pScene)
        return;
    const QString oldName = pScene->GetName();
    CDlgSceneEdit dlg(pScene, nullptr);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The layout and its entry are found again: either may have gone while the dialog was open.
    const int index = IndexOfSceneEntry(pScene);
    if (index < 0)
        return;
    CFormGroupList* pTree = ui->wgDevFrame_GroupRx;
    QTreeWidgetItem* pItem = CFormGroupList::FindChildItem(pTree->FindLayoutWallItem(pScene), oldName);
    ui->cbScenes->setItemText(index, pScene->GetLayoutName());
    slotShowCurrentScene();
    if (pItem)
        pItem->setText(0, pScene->GetName());
}

void MainWindow::slotDeleteScene()
{
    const QPointer<CQXIScene> pScene(CurrentScene());
    if (!pScene)
        return;
    const QString name = pScene->GetName();
    if (MsgQuestion(this, QString(), tr("Are you sure you want to delete '%1'?").arg(name),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // Only the layout the operator was asked about goes, and only while the selector still shows it: the box
    // ran an event loop in which the layout, its wall or the selector may have changed.
    int index = IndexOfSceneEntry(pScene);
    if (index < 0)
        return;

    CFormGroupList* pTree = ui->wgDevFrame_GroupRx;
    if (ui->cbScenes->count() == 1) {
        QTreeWidgetItem* pWallItem = pTree->FindLayoutWallItem(pScene);
        if (pWallItem && pWallItem->childCount() > 0) {
            if (MsgQuestion(this, QString(),
                            tr("The layout is the last one,if you delete,RX will be released,are you sure you want "
                               "to delete '%1'?")
                                .arg(name),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
                return;
            index = IndexOfSceneEntry(pScene);
            pWallItem = index >= 0 && ui->cbScenes->count() == 1 ? pTree->FindLayoutWallItem(pScene) : nullptr;
            if (!pWallItem)
                return;
            const int n = pWallItem->childCount();
            for (int i = 0; i < n; ++i) {
                QTreeWidgetItem* pChild = pWallItem->takeChild(0);
                if (CFormGroupList::ItemType(pChild) == CFormGroupList::E_IT_RX) {
                    if (CQXIDev* pDev = CFormGroupList::ItemDev(pChild))
                        pDev->SetVideoWall(nullptr);
                    pTree->PlaceDevItem(pChild);
                } else {
                    delete pChild;
                }
            }
        }
        ui->tbwScene->SetScene(nullptr);
        m_bSkipShowScene = false;
    }

    // The view and the entry let go of the layout before it is deleted; taking the entry out shows its
    // neighbour.
    if (ui->tbwScene->GetScene() == pScene)
        ui->tbwScene->SetScene(nullptr);
    ui->cbScenes->removeItem(index);
    g_pDevMgr->DeleteScene(pScene);
    pTree->slotUpdateSeq();
}

void MainWindow::slotOnSceneRemoved(CQXIScene* pScene)
{
    if (!pScene)
        return;
    if (ui->tbwScene->GetScene() == pScene)
        ui->tbwScene->SetScene(nullptr);
    if (ui->gvVW->GetScene() == pScene)
        ui->gvVW->SetScene(nullptr);
    if (m_pCurWall == pScene)
        m_pCurWall = nullptr;
    // Its entry goes without showing a neighbour: nothing the operator chose changes here.
    const int index = IndexOfSceneEntry(pScene);
    if (index >= 0) {
        CSignalBlocker block(ui->cbScenes);
        ui->cbScenes->removeItem(index);
    }
}

void MainWindow::slotApplyScene()
{
    CQXIScene* pScene = CurrentScene();
    if (!pScene)
        return;
    SetBusy(true);
    if (pScene->Apply(1)) {
        ui->wgDevFrame->slotRefreshDeives();
        ui->wgDevFrame_ListRX->slotRefreshDeives();
    }
    // The lock ends with the layout's status change, also when the apply could not start.
}

void MainWindow::slotOnAutoApplyCheckChanged()
{
    if (CQXIScene* pScene = CurrentScene())
        pScene->SetAutoApply(ui->cbAutoApply->isChecked());
}

void MainWindow::slotOnSceneStatusChange(CQXIScene* pScene, E_SceneStatus eStatus)
{
    if (!pScene || pScene != CurrentScene())
        return;
    const QPointer<CQXIScene> scene(pScene);
    if (eStatus == E_SS_APPLY_ERR && pScene->GetApplyOrigin() == 1)
        MsgCritical(nullptr, QString(), tr("Failed to apply."));
    // The box ran an event loop: a layout deleted meanwhile has no entry left to mark.
    const int index = IndexOfSceneEntry(scene);
    if (index >= 0) {
        QString text;
        ui->cbScenes->setItemIcon(index, GetSceneStatusIcon(eStatus, text));
    }
    SetBusy(false);
}

void MainWindow::slotOnDevNameChanged(CQXIDev* pCurDev)
{
    const bool bShown = pCurDev && m_pDevinfoWidget->GetShownDev() == pCurDev;
    // Both grid pages draw unit names: the layout page and the video-wall page.
    for (CTableGraphicsView* pView : {ui->tbwScene, ui->gvVW}) {
        CQXIScene* pScene = pView->GetScene();
        QGraphicsScene* pGraphics = pView->scene();
        if (!pCurDev || !pScene || !pGraphics)
            continue;
        CSignalBlocker block(pGraphics);
        for (QGraphicsItem* pGraphicsItem : pGraphics->items()) {
            if (pGraphicsItem->type() != CGpCellItem::Type)
                continue;
            auto* pItem = static_cast<CGpCellItem*>(pGraphicsItem);
            // Reading only: asking the layout for a cell would make one.
            const T_Cell& cell = pScene->CellAt(pItem->GetRow(), pItem->GetColumn());
            if ((pCurDev->GetDevType() == CQXIDev::E_DT_TX && cell.tx.contains(pCurDev))
                || (pCurDev->GetDevType() == CQXIDev::E_DT_RX && cell.rx == pCurDev))
                pItem->update();
        }
    }
    if (bShown)
        m_pDevinfoWidget->slotShowDevDetail(pCurDev);
}

void MainWindow::on_pbRankLayout_clicked()
{
    CDlgRankLayout dlg(ui->cbScenes, nullptr);
    // The dialog refills the selector quietly, the default layout's entry (or the first) current: the view
    // follows that entry here, and no layout is marked default on the way.
    if (dlg.exec() != QDialog::Accepted)
        return;
    if (CQXIScene* pScene = CurrentScene())
        slotShowScene(pScene);
}

void MainWindow::slotOnManageGroup()
{
    auto* pDlg = new DlgGroup(this);
    pDlg->exec();
    delete pDlg;
}
