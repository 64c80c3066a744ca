#pragma once
// A tree widget item that stands for a unit and stays in its list's unit-to-item index for exactly as long as
// it lives, however it goes (deleted, cleared with its tree, deleted with its parent): a list finds the item
// of a unit by one look-up instead of a search over its items.
//
// The index must outlive its items: a list that owns one clears its tree before the index goes.

#include <QMultiHash>
#include <QTreeWidgetItem>
#include <QtGlobal>
#include <functional>

class CQXIDev;

class CUnitItem : public QTreeWidgetItem
{
public:
    // Key: the unit's registry handle, which no other unit ever gets, so that a row left from a unit that is
    // gone is not taken for a new unit at the same address.
    using Index = QMultiHash<quintptr, CUnitItem*>;

    CUnitItem(Index* pIndex, quintptr key);
    ~CUnitItem() override;
    CUnitItem(const CUnitItem&) = delete;
    CUnitItem& operator=(const CUnitItem&) = delete;

    // The item entered last under the key, or null.
    static CUnitItem* Find(const Index& index, quintptr key);
    // The item entered last under the unit's handle, or null. The unit is looked up by its address and never
    // read, so a caller may pass a unit that is gone: it then finds no item.
    static CUnitItem* FindUnit(const Index& index, const CQXIDev* pDev);

    // Sets the text only where it differs: the same text set again still has the view measure the row anew.
    static void SetChangedText(QTreeWidgetItem* pItem, int column, const QString& text);
    // Runs change, which sets colours, icons or tool tips and tells whether any differed, without the model's
    // notice: such roles neither sort nor size a row, so the view need not measure it again. The view then
    // repaints once, however many rows changed before its next paint.
    static void ChangeLook(QTreeWidgetItem* pItem, const std::function<bool()>& change);
    // Helpers for change: each sets its role only where it differs and tells whether it did.
    static bool SetChangedForeground(QTreeWidgetItem* pItem, int column, const QBrush& brush);
    static bool SetChangedIcon(QTreeWidgetItem* pItem, int column, const QIcon& icon);
    static bool SetChangedToolTip(QTreeWidgetItem* pItem, int column, const QString& tip);

private:
    Index* m_pIndex;
    quintptr m_key;
};
