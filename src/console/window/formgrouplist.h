#pragma once
// The navigation tree: "All Groups", under it one item per group, under each group its video walls and the
// RX units outside any wall, under each wall its RX units. The current item decides what the content pages
// show. Items hold the handles (CHandleRegistry) of their units and walls, never their addresses.

#include <QPointer>
#include <QWidget>

#include "console/window/unititem.h"
#include "core/model/qxidefs.h"
#include "core/unit/qxidev.h"

class CQXIScene;
class CUnitActions;
class QMenu;
class QTreeWidgetItem;

namespace Ui {
class CFormGroupList;
}

class CFormGroupList : public QWidget
{
    Q_OBJECT
public:
    // Kind of an item: data of column 1 under Qt::UserRole (no data reads as E_IT_ALL).
    enum E_ItemType {
        E_IT_ALL = 0,
        E_IT_RX = 1,
        E_IT_GROUP = 2,
        E_IT_VW = 3,
        E_IT_LAYOUT = 4
    };

    explicit CFormGroupList(QWidget* parent = nullptr);
    ~CFormGroupList() override;

    // ---- item data: the kind in column 1, the unit's or wall's handle in column 0, both under Qt::UserRole ----
    static E_ItemType ItemType(const QTreeWidgetItem* pItem);
    static qint32 ItemHandle(const QTreeWidgetItem* pItem);     // 0 for a group, the root or none
    // Null unless an RX item whose unit the manager still holds (a released unit reads as null).
    static CQXIDev* ItemDev(const QTreeWidgetItem* pItem);
    // Null unless a wall item whose wall still exists, listed or not.
    static CQXIScene* ItemWall(const QTreeWidgetItem* pItem);
    static void SetItemData(QTreeWidgetItem* pItem, E_ItemType eType, qint32 handle);

    // ---- item operations ----
    void SelectFirstItem();
    QTreeWidgetItem* CurrentItem() const;
    QTreeWidgetItem* RootItem() const { return m_pRootItem; }
    CQXIDev* CurrentDev() const { return m_pCurDev; }
    QTreeWidgetItem* FindGroupItem(QString name) const;
    static QTreeWidgetItem* FindChildItem(QTreeWidgetItem* parent, QString name);
    static int IndexOfChildText(QTreeWidgetItem* parent, QString text);
    QTreeWidgetItem* FindDevItem(CQXIDev* dev) const;
    QTreeWidgetItem* FindLayoutWallItem(CQXIScene* layout) const;
    QTreeWidgetItem* FindLayoutItem(CQXIScene* layout) const;
    // The item of the wall, found again by its pointer; null when the tree holds none (the wall is not read).
    QTreeWidgetItem* FindWallItem(const CQXIScene* wall) const;
    // Whether the item is still in the tree (compared by address, never read).
    bool HoldsItem(const QTreeWidgetItem* item) const;
    void AddGroupItem(QString name);
    void AddWallItem(CQXIScene* wall);
    void AddDevItem(CQXIDev* dev);
    void PlaceDevItem(QTreeWidgetItem* item);
    void RemoveGroupItem(QString name);
    void UpdateUpDownButtons(QTreeWidgetItem* item);

    // ---- actions of the context menu, shared with the main window's page buttons (formgrouplist_actions.cpp) ----
    // The menu a right click at the global position opens, or null where none opens; the caller owns it.
    QMenu* CreateContextMenu(const QPoint& globalPos);
    // Group dialog for a new group; true when the group record and its item were added.
    bool CreateGroup();
    // Group dialog over the group's name; on a rename the item follows and signalGroupNameChange is emitted.
    bool EditGroup(const QString& name);
    // Asks, then moves the group's members to "ungrouped" and deletes the group; boxes stand over pBoxParent.
    bool DeleteGroup(const QString& name, QWidget* pBoxParent);
    // Wall dialog for a new wall of the group; true when its item was added.
    bool CreateVideoWall(const QString& group);
    // Wall dialog over the wall; the item (null when there is none) follows an accepted edit.
    bool EditVideoWall(CQXIScene* pWall, QTreeWidgetItem* pWallItem, const QString& group);
    // What an accepted wall edit changes in the model and the tree; a missing item or group item is skipped.
    void ApplyVideoWallEdit(CQXIScene* pWall, QTreeWidgetItem* pWallItem, const QString& oldName,
                            const QString& oldGroup);
    // Asks, then sends the wall's RX items back to their groups, deletes its layouts and takes it out.
    bool DeleteVideoWall(QTreeWidgetItem* pWallItem, QWidget* pBoxParent);

    static void UpdateDevItem(QTreeWidgetItem* item, CQXIDev* dev);
    static void SortWallChildren(QTreeWidgetItem* wallItem);
    static void StoreItemSeq(QTreeWidgetItem* item, int n);

signals:
    void onItemChange(CQXIDev* pCurDev);
    void onItemClickGroup(QTreeWidgetItem* pGroupItem);
    void signalGroupItem(QTreeWidgetItem* pGroupItem);
    void signalGroupItemforAliasModity(QTreeWidgetItem* pGroupItem);
    void signalVWItem();
    void onItemClickVW(QTreeWidgetItem* pVWItem);
    void onItemClickLayout(CQXIScene* pScene);
    void onItemClickAll(QTreeWidgetItem* pAllItem);
    void signalLayoutAdd();
    void signalLayoutEdit();
    void signalLayoutDelete();
    void signalLayoutNameChange();
    void signalGroupNameChange(QString strGroup);
    void signalGroupToList();
    void signalVWNameChange(QString strVW);
    // The tree was built again: every item pointer taken from it before is gone.
    void signalTreeRebuilt();

public slots:
    void slotRefreshDeives();
    void slotUpdateSeq();
    void slotSerachDeives();
    void slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify);
    void slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);
    void slotDevChanged(CQXIDev* pCurDev);
    void slotDevChangedName(CQXIDev* pCurDev);
    void slotDevChangeForList(CQXIDev* pDev);
    void slotCurrentDev(CQXIDev* pDev);
    void slotSetCurrentItem(QTreeWidgetItem* pCurrentItem);
    void slotOnSearchStop(int nDevFound, bool bRestoreSceneAfterSearch);
    void slotItemDoubleClicked(QTreeWidgetItem* item, int column);
    void slotOnGroupAdd();
    void slotOnGroupEdit();
    void slotOnGroupDelete();
    void slotOnVWAdd();
    void slotOnVWEdit();
    void slotOnVWDelete();
    void slotConfigDevice();
    void slotVideoSettings();
    void slotVolumeSettings();
    void slotUpdateDevices();
    void slotDeleteDevices();
    void slotTurnonSettings();
    void slotMuteSettings();
    void slotTurnOnOSD();
    void slotTurnOffOSD();
    void slotMapSettings();
    void slotResetDevDefault();
    void slotResetDevEdid();
    void slotRebootDev();
    void slotOnDevChangeGroup();

private slots:
    void on_pbUpItem_clicked();
    void on_pbDownItem_clicked();
    void on_pbExpand_clicked();
    void on_pbFold_clicked();
    void on_pbGroupToList_clicked();
    void on_twGroupManageList_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTreeWidgetItem* NewGroupItem(const QString& name, int nNo) const;
    QTreeWidgetItem* NewWallItem(CQXIScene* wall) const;
    QTreeWidgetItem* NewDevItem(CQXIDev* dev);
    // The "ungrouped" item, made (with its record at sequence 0) when the tree has none.
    QTreeWidgetItem* UngroupedItem();
    void ApplyFormSettings();

    Ui::CFormGroupList* ui;
    QPointer<CQXIDev> m_pCurDev;
    QTreeWidgetItem* m_pRootItem = nullptr;
    CUnitActions* m_pUnitActions = nullptr;   // child of this tree
    CUnitItem::Index m_devIndex;               // unit handle to its RX item, kept by the items themselves
};
