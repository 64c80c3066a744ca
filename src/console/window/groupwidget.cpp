/*
 * Turns a left press followed by enough movement into a drag of the pressed item's unit, and
 * leaves moves short of that to QTreeWidget.
 */
#include "console/window/groupwidget.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

#include "console/widgets/devicecard.h"
#include "console/window/formgrouplist.h"

QGroupWidget::QGroupWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setAcceptDrops(false);
}

void QGroupWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_ptDragStart = event->pos();
    QTreeWidget::mousePressEvent(event);
}

void QGroupWidget::mouseMoveEvent(QMouseEvent* event)
{
    QTreeWidgetItem* pItem = nullptr;
    // The item is looked up at the press point, not under the moving cursor, so a fast move still
    // drags the row first pressed.
    if ((event->buttons() & Qt::LeftButton)
        && (event->pos() - m_ptDragStart).manhattanLength() >= QApplication::startDragDistance())
        pItem = itemAt(m_ptDragStart);
    if (!pItem || CFormGroupList::ItemType(pItem) == CFormGroupList::E_IT_ALL) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // End the tree's own press and selection handling before the drag runs its loop.
    QTreeWidget::mouseReleaseEvent(event);
    CQXIDev* pDev = CFormGroupList::ItemDev(pItem);
    // Items without a unit end here.
    if (!pDev)
        return;
    StartUnitDrag(this, pDev);
    m_ptDragStart = QCursor::pos();
}
