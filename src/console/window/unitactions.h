#pragma once
// The unit entries of a unit list's context menu and the actions behind them, shared by the flat device list
// and the group tree: both offer the same entries, enabled by the same rules, for the units selected in a tree
// widget. What differs between the two (configuring, how an item goes with its unit, the tree's "Change Group")
// stays with them.

#include <QList>
#include <QObject>
#include <functional>

class CQXIDev;
class QMenu;
class QTreeWidget;
class QString;
class QTreeWidgetItem;
class QWidget;

class CUnitActions : public QObject
{
    Q_OBJECT
public:
    // The unit an item of the tree stands for, or null where it stands for none.
    using ItemDevFn = CQXIDev* (*)(const QTreeWidgetItem*);

    // pOwner (this object's parent) parents the dialogs and boxes, and the menu's entries run its slots
    // slotConfigDevice, slotVideoSettings, ...: each list keeps those slots as its public entry points.
    CUnitActions(QWidget* pOwner, QTreeWidget* pTree, ItemDevFn itemDev);

    // Units of the selected items, in selection order.
    QList<CQXIDev*> SelectedDevs() const;
    // The unit of the only selected item; null unless exactly one item is selected.
    CQXIDev* OneSelectedDev() const;

    // A new menu with the unit entries for the selection, or null when a selected unit is of unknown type.
    // The caller owns it and may append its own entries.
    QMenu* CreateMenu() const;

    void VideoSettings();
    void VolumeSettings();
    void MapSettings();
    void SetMute(bool bMute);
    void UpdateDevices();
    void SetOsd(bool bOn);
    // Asks, then resets the selected units; with bRememberHosts each takes its host name as alias once it is
    // back online.
    void ResetDefault(bool bRememberHosts);
    // Asks, then resets the EDID of the selected TX units.
    void ResetEdid();
    void Reboot();

    // The first half of deleting the selected units: asks strQuestion (in the list's own words) and, on Yes,
    // gives the items of the units still listed, found again through findItem since any may have left while
    // the box was open, the last selected first. Empty when nothing is selected or the answer is No. How an
    // item goes with its unit is the list's own.
    using FindItemFn = std::function<QTreeWidgetItem*(CQXIDev*)>;
    QList<QTreeWidgetItem*> ConfirmDeleteSelected(const QString& strQuestion, const FindItemFn& findItem);

private:
    QWidget* m_pOwner;
    QTreeWidget* m_pTree;
    ItemDevFn m_itemDev;
};
