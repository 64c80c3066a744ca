/*
 * Starts unit drags from the rows of a tree itself, in place of the tree's own drag and drop, and
 * refuses drops. A left press stores its position; once the pointer has moved far enough with the
 * button held, the row at that position gives its unit through a handle, and that unit is dragged.
 */
#include "console/window/devlistwidget.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMouseEvent>

#include "console/widgets/devicecard.h"
#include "console/widgets/handleregistry.h"
#include "core/unit/qxidev.h"

QDevListWidget::QDevListWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
}

void QDevListWidget::SetItemDev(QTreeWidgetItem* pItem, CQXIDev* pDev)
{
    if (pItem)
        pItem->setData(0, Qt::UserRole, CHandleRegistry::Instance().UnitHandle(pDev));
}

CQXIDev* QDevListWidget::ItemDev(const QTreeWidgetItem* pItem)
{
    if (!pItem)
        return nullptr;
    const QVariant value = pItem->data(0, Qt::UserRole);
    // A row that was never given a unit has no data here; without this check it would be looked up
    // as handle 0.
    if (!value.isValid())
        return nullptr;
    return CHandleRegistry::Instance().Unit(value.toInt());
}

void QDevListWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_ptDragStart = event->pos();
    QTreeWidget::mousePressEvent(event);
}

void QDevListWidget::mouseMoveEvent(QMouseEvent* event)
{
    // With a drag distance of 10, a move of 6 right and 3 down counts as 9 and still belongs to
    // the tree.
    if (!(event->buttons() & Qt::LeftButton)
        || (event->pos() - m_ptDragStart).manhattanLength() < QApplication::startDragDistance()) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // Looked up where the button went down, as the pointer may be over another row by now.
    QTreeWidgetItem* pItem = itemAt(m_ptDragStart);
    if (!pItem) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // End the tree's own press and selection handling before the drag runs its loop.
    QTreeWidget::mouseReleaseEvent(event);
    CQXIDev* pDev = ItemDev(pItem);
    if (!pDev)
        return;
    StartUnitDrag(this, pDev);
}

void QDevListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void QDevListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
}

void QDevListWidget::dropEvent(QDropEvent* event)
{
    event->ignore();
}
