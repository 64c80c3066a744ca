#include "console/window/unititem.h"

#include <QAbstractItemModel>
#include <QTreeWidget>

#include "console/widgets/handleregistry.h"

CUnitItem::CUnitItem(Index* pIndex, quintptr key)
    : m_pIndex(pIndex)
    , m_key(key)
{
    m_pIndex->insert(m_key, this);
}

CUnitItem::~CUnitItem()
{
    m_pIndex->remove(m_key, this);
}

CUnitItem* CUnitItem::Find(const Index& index, quintptr key)
{
    return index.value(key, nullptr);
}

CUnitItem* CUnitItem::FindUnit(const Index& index, const CQXIDev* pDev)
{
    const qint32 handle = CHandleRegistry::Instance().KnownUnitHandle(pDev);
    return handle ? Find(index, quintptr(handle)) : nullptr;
}

void CUnitItem::SetChangedText(QTreeWidgetItem* pItem, int column, const QString& text)
{
    if (pItem->text(column) != text)
        pItem->setText(column, text);
}

void CUnitItem::ChangeLook(QTreeWidgetItem* pItem, const std::function<bool()>& change)
{
    QTreeWidget* pView = pItem->treeWidget();
    if (!pView) {
        change();
        return;
    }
    QAbstractItemModel* pModel = pView->model();
    const bool bWasBlocked = pModel->blockSignals(true);
    const bool bChanged = change();
    pModel->blockSignals(bWasBlocked);
    // One repaint of the whole view, asked for by any number of rows before its next paint. Finding a row's
    // own strip (QTreeWidget::visualItemRect) can lay the whole view out first: dearer than the repaint.
    if (bChanged)
        pView->viewport()->update();
}

bool CUnitItem::SetChangedForeground(QTreeWidgetItem* pItem, int column, const QBrush& brush)
{
    if (pItem->foreground(column) == brush)
        return false;
    pItem->setForeground(column, brush);
    return true;
}

bool CUnitItem::SetChangedIcon(QTreeWidgetItem* pItem, int column, const QIcon& icon)
{
    // An icon never compares equal as item data: the same picture is one cache key.
    if (pItem->icon(column).cacheKey() == icon.cacheKey())
        return false;
    pItem->setIcon(column, icon);
    return true;
}

bool CUnitItem::SetChangedToolTip(QTreeWidgetItem* pItem, int column, const QString& tip)
{
    if (pItem->toolTip(column) == tip)
        return false;
    pItem->setToolTip(column, tip);
    return true;
}
