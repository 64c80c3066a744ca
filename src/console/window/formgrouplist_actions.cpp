// The group tree's context menus and the actions behind them. The group and wall actions also serve the
// main window's page buttons, so a page and the tree change the model and the tree the same way.

#include "console/window/formgrouplist.h"
#include "ui_formgrouplist.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTreeWidgetItemIterator>

#include "console/control/dlgdevedit.h"
#include "console/editing/dlgcreategroup.h"
#include "console/editing/dlgrxchangegroup.h"
#include "console/editing/dlgvwedit.h"
#include "console/widgets/uihelpers.h"
#include "console/window/unitactions.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"

namespace {

// Whether the manager still lists the wall (a removed wall may live on, unlisted).
bool IsListedWall(const CQXIScene* pWall)
{
    return pWall && g_pDevMgr && g_pDevMgr->IndexOfVideoWall(pWall) >= 0;
}

} // namespace

// ---- finding items again after an event loop ----

QTreeWidgetItem* CFormGroupList::FindWallItem(const CQXIScene* pWall) const
{
    if (!pWall || !m_pRootItem)
        return nullptr;
    for (int g = 0; g < m_pRootItem->childCount(); ++g) {
        QTreeWidgetItem* pGroup = m_pRootItem->child(g);
        for (int c = 0; c < pGroup->childCount(); ++c) {
            if (ItemWall(pGroup->child(c)) == pWall)
                return pGroup->child(c);
        }
    }
    return nullptr;
}

bool CFormGroupList::HoldsItem(const QTreeWidgetItem* pItem) const
{
    // Compares addresses only: the item may be gone, so it is never read.
    for (QTreeWidgetItemIterator it(ui->twGroupManageList); *it; ++it) {
        if (*it == pItem)
            return true;
    }
    return false;
}

// ---- context menu ----

QMenu* CFormGroupList::CreateContextMenu(const QPoint& globalPos)
{
    QTreeWidget* pTree = ui->twGroupManageList;
    if (!pTree->itemAt(pTree->viewport()->mapFromGlobal(globalPos)))
        return nullptr;
    const QList<QTreeWidgetItem*> selected = pTree->selectedItems();
    const bool bOne = selected.size() == 1;
    QTreeWidgetItem* pFirst = bOne ? selected.first() : nullptr;

    if (pFirst && pFirst->text(0) == QLatin1String(STR_ALL_GROUPS)) {
        auto* pMenu = new QMenu;
        pMenu->addAction(tr("Create Group"), this, &CFormGroupList::slotOnGroupAdd);
        return pMenu;
    }
    if (pFirst && pFirst->text(0) == QLatin1String(STR_UNGROUPED)) {
        auto* pMenu = new QMenu;
        pMenu->addAction(tr("Create Video Wall"), this, &CFormGroupList::slotOnVWAdd);
        return pMenu;
    }
    if (pFirst && ItemType(pFirst) == E_IT_GROUP) {
        auto* pMenu = new QMenu;
        pMenu->addAction(tr("Create Video Wall"), this, &CFormGroupList::slotOnVWAdd);
        pMenu->addAction(tr("Edit Group"), this, &CFormGroupList::slotOnGroupEdit);
        pMenu->addAction(tr("Delete Group"), this, &CFormGroupList::slotOnGroupDelete);
        return pMenu;
    }
    if (pFirst && ItemType(pFirst) == E_IT_VW) {
        auto* pMenu = new QMenu;
        pMenu->addAction(tr("Edit Video Wall"), this, &CFormGroupList::slotOnVWEdit);
        pMenu->addAction(tr("Delete Video Wall"), this, &CFormGroupList::slotOnVWDelete);
        return pMenu;
    }

    QMenu* pMenu = m_pUnitActions->CreateMenu();
    if (!pMenu)
        return nullptr;
    QTreeWidgetItem* pCurrent = pTree->currentItem();
    const bool bOutsideWall = !(pCurrent && ItemType(pCurrent->parent()) == E_IT_VW);
    pMenu->addAction(tr("Change Group"), this, &CFormGroupList::slotOnDevChangeGroup)->setEnabled(bOutsideWall);
    return pMenu;
}

void CFormGroupList::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* pMenu = CreateContextMenu(event->globalPos());
    if (!pMenu)
        return;
    // The entries act on the selection as it is when one is chosen: a menu whose units or wall leave, or whose
    // tree is built anew, while it is open closes instead of acting on what took their place.
    QList<const void*> held;
    for (QTreeWidgetItem* pItem : ui->twGroupManageList->selectedItems()) {
        if (CQXIDev* pDev = ItemDev(pItem))
            held.append(pDev);
        else if (CQXIScene* pWall = ItemWall(pItem))
            held.append(pWall);
    }
    CloseMenuOnRemoval(pMenu, held);
    connect(this, &CFormGroupList::signalTreeRebuilt, pMenu, &QMenu::close);
    pMenu->exec(event->globalPos());
    // A slot the menu ran may have rebuilt the tree or opened a dialog: the menu goes later.
    pMenu->deleteLater();
}

// ---- groups ----

bool CFormGroupList::CreateGroup()
{
    if (!g_pDevMgr)
        return false;
    CDlgCreateGroup dlg(QString(), nullptr);
    dlg.exec();
    if (!dlg.m_bAccepted)
        return false;
    if (!g_pDevMgr->AddGroup(dlg.m_strName, g_pDevMgr->GetGroupCount() + 1))
        return false;
    AddGroupItem(dlg.m_strName);
    return true;
}

bool CFormGroupList::EditGroup(const QString& name)
{
    if (!g_pDevMgr)
        return false;
    CDlgCreateGroup dlg(name, nullptr);
    dlg.exec();
    if (!dlg.m_bAccepted || !g_pDevMgr->RenameGroup(name, dlg.m_strName))
        return false;
    if (QTreeWidgetItem* pItem = FindGroupItem(name))
        pItem->setText(0, dlg.m_strName);
    emit signalGroupNameChange(dlg.m_strName);
    return true;
}

bool CFormGroupList::DeleteGroup(const QString& name, QWidget* pBoxParent)
{
    if (name.isEmpty()) {
        MsgCritical(pBoxParent, QString(), tr("Select the node please."));
        return false;
    }
    if (QMessageBox::question(pBoxParent, tr("Delete Group"), tr("Do you want to delete this group?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    if (!g_pDevMgr)
        return false;
    g_pDevMgr->DeleteGroup(name);
    RemoveGroupItem(name);
    return true;
}

void CFormGroupList::slotOnGroupAdd()
{
    CreateGroup();
}

void CFormGroupList::slotOnGroupEdit()
{
    if (QTreeWidgetItem* pItem = CurrentItem())
        EditGroup(pItem->text(0));
}

void CFormGroupList::slotOnGroupDelete()
{
    QTreeWidgetItem* pItem = CurrentItem();
    DeleteGroup(pItem ? pItem->text(0) : QString(), this);
}

// ---- video walls ----

bool CFormGroupList::CreateVideoWall(const QString& group)
{
    CDlgVWEdit dlg(nullptr, nullptr);
    dlg.SetGroup(group);
    dlg.exec();
    if (!dlg.m_bAccepted || !dlg.GetVideoWall())
        return false;
    AddWallItem(dlg.GetVideoWall());
    return true;
}

bool CFormGroupList::EditVideoWall(CQXIScene* pWall, QTreeWidgetItem* pWallItem, const QString& group)
{
    if (!pWall)
        return false;
    const QPointer<CQXIScene> wall(pWall);
    CDlgVWEdit dlg(pWall, nullptr);
    dlg.SetGroup(group);
    dlg.exec();
    // While the dialog ran, the wall may have been taken out or the tree built again.
    if (!dlg.m_bAccepted || !IsListedWall(wall))
        return false;
    const bool bHadItem = pWallItem != nullptr;
    pWallItem = FindWallItem(wall);
    if (bHadItem && !pWallItem)
        return false;
    ApplyVideoWallEdit(wall, pWallItem, dlg.m_strOldName, dlg.m_strOldGroup);
    return true;
}

void CFormGroupList::ApplyVideoWallEdit(CQXIScene* pWall, QTreeWidgetItem* pWallItem, const QString& oldName,
                                        const QString& oldGroup)
{
    if (!pWall)
        return;
    const QString newName = pWall->GetName();
    if (newName != oldName && !oldName.isEmpty()) {
        if (pWallItem)
            pWallItem->setText(0, newName);
        if (g_pDevMgr) {
            for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
                CQXIScene* pLayout = g_pDevMgr->GetSceneAt(i);
                if (pLayout->GetOwnerName() == oldName)
                    pLayout->SetName(newName + QLatin1Char('-') + pLayout->GetLayoutName());
            }
        }
        emit signalVWNameChange(newName);
        emit signalLayoutNameChange();
    }

    const QString newGroup = pWall->GetGroup();
    if (newGroup != oldGroup && !oldGroup.isEmpty()) {
        if (pWallItem) {
            for (int k = 0; k < pWallItem->childCount(); ++k) {
                if (CQXIDev* pDev = ItemDev(pWallItem->child(k)))
                    pDev->SetGroup(newGroup);
            }
        }
        if (g_pDevMgr) {
            for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
                CQXIScene* pLayout = g_pDevMgr->GetSceneAt(i);
                if (pLayout->GetOwnerName() == newName)
                    pLayout->SetGroup(newGroup);
            }
        }
        // Without the wall's item or the new group's item there is nothing to move.
        QTreeWidgetItem* pNewGroupItem = FindGroupItem(newGroup);
        if (pWallItem && pWallItem->parent() && pNewGroupItem) {
            const bool bExpanded = pWallItem->isExpanded();
            pWallItem->parent()->removeChild(pWallItem);
            const int seq = pNewGroupItem->childCount() + 1;
            pWall->SetSequence(seq);
            pWallItem->setText(2, QString::number(seq));
            pNewGroupItem->addChild(pWallItem);
            pWallItem->setExpanded(bExpanded);
        }
    }
    slotUpdateSeq();
}

bool CFormGroupList::DeleteVideoWall(QTreeWidgetItem* pWallItem, QWidget* pBoxParent)
{
    if (!pWallItem)
        return false;
    const QPointer<CQXIScene> wall(ItemWall(pWallItem));
    const bool bHadWall = !wall.isNull();
    if (QMessageBox::question(pBoxParent, tr("Delete Video Wall"), tr("Do you want to delete this Video Wall?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    // The box ran an event loop: the wall the operator was asked about must still be there, and its item is
    // found again (the tree may have been built anew meanwhile).
    if (bHadWall)
        pWallItem = IsListedWall(wall) ? FindWallItem(wall) : nullptr;
    else if (!HoldsItem(pWallItem) || ItemType(pWallItem) != E_IT_VW || ItemWall(pWallItem))
        pWallItem = nullptr;
    if (!pWallItem)
        return false;

    QTreeWidgetItem* pGroupItem = pWallItem->parent();
    if (pGroupItem)
        pGroupItem->removeChild(pWallItem);
    while (pWallItem->childCount() > 0) {
        QTreeWidgetItem* pChild = pWallItem->takeChild(0);
        if (CQXIDev* pDev = ItemDev(pChild)) {
            pDev->SetVideoWall(nullptr);
            PlaceDevItem(pChild);
        } else {
            delete pChild;
        }
    }

    CQXIScene* pWall = ItemWall(pWallItem);
    if (!pWall || !g_pDevMgr) {
        // An item without its wall: nothing in the model to take out, but the item must not linger.
        delete pWallItem;
        slotUpdateSeq();
        return true;
    }
    // Views and the layout selector let go of the wall and its layouts before they go.
    emit signalVWItem();
    const QString name = pWall->GetName();
    for (int i = 0; i < g_pDevMgr->GetSceneCount();) {
        if (g_pDevMgr->GetSceneAt(i)->GetOwnerName() == name) {
            g_pDevMgr->DeleteSceneAt(i);
            i = 0;
        } else {
            ++i;
        }
    }
    g_pDevMgr->RemoveVideoWall(pWall);
    // The taken wall is ours: it stays alive while the program runs (a view or a unit may still name it) and
    // goes with the manager, as its child.
    pWall->setParent(g_pDevMgr);
    delete pWallItem;
    slotUpdateSeq();
    if (pGroupItem) {
        pGroupItem->setSelected(true);
        ui->twGroupManageList->setCurrentItem(pGroupItem);
        emit signalGroupItem(pGroupItem);
    }
    return true;
}

void CFormGroupList::slotOnVWAdd()
{
    if (QTreeWidgetItem* pItem = CurrentItem())
        CreateVideoWall(pItem->text(0));
}

void CFormGroupList::slotOnVWEdit()
{
    QTreeWidgetItem* pItem = CurrentItem();
    CQXIScene* pWall = ItemWall(pItem);
    if (!pWall)
        return;
    EditVideoWall(pWall, pItem, pItem->parent() ? pItem->parent()->text(0) : QString());
}

void CFormGroupList::slotOnVWDelete()
{
    DeleteVideoWall(CurrentItem(), this);
}

// ---- units ----

void CFormGroupList::slotItemDoubleClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    const QPointer<CQXIDev> pDev(ItemDev(item));
    if (!pDev)
        return;
    CDlgDevEdit dlg(pDev, this);
    connect(&dlg, &CDlgDevEdit::onDevChanged, this, &CFormGroupList::slotDevChanged);
    connect(&dlg, &CDlgDevEdit::onDevChanged, this, &CFormGroupList::slotDevChangedName);
    dlg.exec();
    // The unit, and with it its item, may have gone while the dialog was open.
    item = FindDevItem(pDev);
    if (item && item->parent() && ItemType(item->parent()) == E_IT_GROUP)
        emit signalGroupItemforAliasModity(item->parent());
}

void CFormGroupList::slotConfigDevice()
{
    slotItemDoubleClicked(CurrentItem(), 0);
}

void CFormGroupList::slotVideoSettings()
{
    m_pUnitActions->VideoSettings();
}

void CFormGroupList::slotVolumeSettings()
{
    m_pUnitActions->VolumeSettings();
}

void CFormGroupList::slotMapSettings()
{
    m_pUnitActions->MapSettings();
}

void CFormGroupList::slotMuteSettings()
{
    m_pUnitActions->SetMute(true);
}

void CFormGroupList::slotTurnonSettings()
{
    m_pUnitActions->SetMute(false);
}

void CFormGroupList::slotUpdateDevices()
{
    m_pUnitActions->UpdateDevices();
}

void CFormGroupList::slotTurnOnOSD()
{
    m_pUnitActions->SetOsd(true);
}

void CFormGroupList::slotTurnOffOSD()
{
    m_pUnitActions->SetOsd(false);
}

void CFormGroupList::slotResetDevDefault()
{
    m_pUnitActions->ResetDefault(false);
}

void CFormGroupList::slotResetDevEdid()
{
    m_pUnitActions->ResetEdid();
}

void CFormGroupList::slotRebootDev()
{
    m_pUnitActions->Reboot();
}

void CFormGroupList::slotDeleteDevices()
{
    const QList<QTreeWidgetItem*> items = m_pUnitActions->ConfirmDeleteSelected(
        tr("Are you sure you want to delete the selected devices?"),
        [this](CQXIDev* pDev) { return FindDevItem(pDev); });
    if (items.isEmpty())
        return;
    // The removals are this tree's own doing: its items go here, not through the notification.
    disconnect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CFormGroupList::slotOnDeviceNotify);
    for (QTreeWidgetItem* pItem : items) {
        if (g_pDevMgr->RemoveDevice(ItemDev(pItem))) {
            if (pItem->parent())
                pItem->parent()->removeChild(pItem);
            delete pItem;
        }
    }
    connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CFormGroupList::slotOnDeviceNotify);
}

void CFormGroupList::slotOnDevChangeGroup()
{
    const QPointer<CQXIDev> pDev(ItemDev(CurrentItem()));
    if (!pDev)
        return;
    CDlgRxChangeGroup dlg(pDev, nullptr);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Moved only if the unit and its item outlived the dialog.
    QTreeWidgetItem* pItem = FindDevItem(pDev);
    if (!pItem)
        return;
    pDev->SetGroup(dlg.m_strGroup);
    // The moved RX stays current: while it is out of the tree a neighbour would become current and take the
    // page with it.
    CSignalBlocker block(ui->twGroupManageList);
    if (pItem->parent())
        pItem->parent()->removeChild(pItem);
    PlaceDevItem(pItem);
    ui->twGroupManageList->setCurrentItem(pItem);
}
