#pragma once
// How a dialog adapts the shared unit picker (QDevFilterGroupBox): the picker asks it for the header labels,
// lets it make (or decline) each unit's row, place widgets into a new row, and tells it when the current row
// or a row's state changes. Nothing deletes a dialog through this interface, so it has no virtual destructor.

#include <QStringList>

class CQXIDev;
class QTreeWidget;
class QTreeWidgetItem;

class IDevFilterCustomItem
{
public:
    // Called with an empty list at every refill; false: the picker uses its own "Via TX/RX" header.
    virtual bool GetHeaderLabels(QStringList& labels) = 0;
    // The row of a candidate unit, with the unit as column-0 data under Qt::UserRole; null declines the unit.
    virtual QTreeWidgetItem* CreateDevItem(CQXIDev* pDev) = 0;
    // Right after the row was added to the tree (item widgets can be placed now).
    virtual void InitDevItem(QTreeWidget* pTree, CQXIDev* pDev, QTreeWidgetItem* pItem) = 0;
    // The tree's current row changed to pCurrent (never null).
    virtual void OnCurrentDevItemChanged(QTreeWidgetItem* pCurrent) = 0;
    // Column 0 of pItem changed (its tick, text or colour), after the tick propagation; null when a ticked row
    // went with its unit.
    virtual void OnDevItemCheckChanged(QTreeWidgetItem* pItem) = 0;
};
