#include "tablegraphicsview.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QToolTip>

#include "devicecard.h"
#include "dragformats.h"
#include "gpcellitem.h"
#include "qxidevmgr.h"
#include "qxiscene.h"

CTableGraphicsView::CTableGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CTableGraphicsView::slotOnDeviceNotify);
}

void CTableGraphicsView::SetScene(CQXIScene* pScene)
{
    m_pScene = pScene;
    QGraphicsScene* pGraphics = scene();
    if (!pGraphics)
        return;
    const bool bWasBlocked = pGraphics->blockSignals(true);
    pGraphics->clear();
    if (pScene) {
        for (int r = 0; r < pScene->GetRowCount(); ++r) {
            for (int c = 0; c < pScene->GetColCount(); ++c) {
                auto* pItem = new CGpCellItem(pScene, r, c, m_bRxOnly);
                pItem->setPos(c * CGpCellItem::kStepX + CGpCellItem::kOrigin,
                              r * CGpCellItem::kStepY + CGpCellItem::kOrigin);
                pItem->update();
                pGraphics->addItem(pItem);
            }
        }
    }
    pGraphics->blockSignals(bWasBlocked);
}

CGpCellItem* CTableGraphicsView::CellItemAt(const QPoint& viewportPos) const
{
    const QList<QGraphicsItem*> found = items(viewportPos);
    for (QGraphicsItem* pItem : found) {
        if (pItem->type() == CGpCellItem::Type)
            return static_cast<CGpCellItem*>(pItem);
    }
    return nullptr;
}

// ---- tool tips ----

bool CTableGraphicsView::ShowCellToolTip(QHelpEvent* pEvent, const QPoint& viewportPos)
{
    CGpCellItem* pItem = CellItemAt(viewportPos);
    if (!pItem) {
        QToolTip::hideText();
        pEvent->ignore();
        return true;
    }
    QToolTip::showText(pEvent->globalPos(), pItem->ToolTipText(), viewport());
    return true;
}

bool CTableGraphicsView::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ToolTip) {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        return ShowCellToolTip(pHelp, viewport()->mapFrom(this, pHelp->pos()));
    }
    return QGraphicsView::event(pEvent);
}

bool CTableGraphicsView::viewportEvent(QEvent* pEvent)
{
    // Tool tips are asked of the widget under the cursor, which is the viewport.
    if (pEvent->type() == QEvent::ToolTip) {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        return ShowCellToolTip(pHelp, pHelp->pos());
    }
    return QGraphicsView::viewportEvent(pEvent);
}

// ---- mouse and keys ----

void CTableGraphicsView::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_ptLeftPress = pEvent->pos();
        QGraphicsView::mousePressEvent(pEvent);
        return;
    }
    if (pEvent->button() != Qt::RightButton) {
        QGraphicsView::mousePressEvent(pEvent);
        return;
    }
    m_ptRightPress = pEvent->pos();
    if (!m_pRubberBand)
        m_pRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    m_pRubberBand->setGeometry(QRect(m_ptRightPress, QSize()));
    m_pRubberBand->show();

    CGpCellItem* pItem = CellItemAt(pEvent->pos());
    if (pItem && pItem->isSelected()) {
        pEvent->accept();
        return;
    }
    QGraphicsView::mousePressEvent(pEvent);
    if (pItem)
        pItem->setSelected(true);
}

void CTableGraphicsView::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_pRubberBand && m_pRubberBand->isVisible()) {
        const QRect band = QRect(m_ptRightPress, pEvent->pos()).normalized();
        m_pRubberBand->setGeometry(band);
        QPainterPath area;
        area.addPolygon(mapToScene(band));
        if (scene())
            scene()->setSelectionArea(area, Qt::IntersectsItemShape);
        pEvent->accept();
        return;
    }
    if (pEvent->buttons() & Qt::LeftButton) {
        if ((pEvent->pos() - m_ptLeftPress).manhattanLength() < QApplication::startDragDistance()) {
            QGraphicsView::mouseMoveEvent(pEvent);
            return;
        }
        StartCellDrag(pEvent);
        return;
    }
    QGraphicsView::mouseMoveEvent(pEvent);
}

void CTableGraphicsView::StartCellDrag(QMouseEvent* pEvent)
{
    CGpCellItem* pItem = CellItemAt(m_ptLeftPress);
    T_Cell* pCell = pItem ? pItem->GetCell() : nullptr;
    if (!pCell || !pCell->rx)
        return;
    // Ends the scene's mouse grab; the event carries no button, so no menu opens.
    QGraphicsView::mouseReleaseEvent(pEvent);

    QPixmap pixmap(CGpCellItem::kWidth, CGpCellItem::kHeight);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        DrawDeviceCard(&painter, pCell->rx);
        painter.end();
        QPainter fade(&pixmap);
        fade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        fade.fillRect(pixmap.rect(), QColor(0, 0, 0, 180));
    }

    auto* pDrag = new QDrag(this);
    pDrag->setMimeData(pItem->CreateDragData());
    pDrag->setPixmap(pixmap);
    pDrag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height()));
    pDrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void CTableGraphicsView::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QGraphicsView::mouseReleaseEvent(pEvent);
    if (m_pRubberBand && m_pRubberBand->isVisible())
        m_pRubberBand->hide();
    if (pEvent->button() == Qt::RightButton && m_pScene) {
        if (CGpCellItem* pItem = CellItemAt(pEvent->pos()))
            ShowCellMenu(pItem, pEvent->globalPos());
    }
}

void CTableGraphicsView::ShowCellMenu(CGpCellItem* pItem, const QPoint& globalPos)
{
    // The cell menu (change and remove units, combine and split, wall properties, OSD, remote control,
    // serial and CEC) is built here once its operations exist; until then a right click only selects.
    Q_UNUSED(pItem);
    Q_UNUSED(globalPos);
}

void CTableGraphicsView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QGraphicsView::mouseDoubleClickEvent(pEvent);
}

void CTableGraphicsView::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_A && pEvent->modifiers() == Qt::ControlModifier) {
        slotSelectAll();
        return;
    }
    QGraphicsView::keyPressEvent(pEvent);
}

void CTableGraphicsView::slotSelectAll()
{
    if (!scene())
        return;
    const QList<QGraphicsItem*> all = scene()->items();
    for (QGraphicsItem* pItem : all)
        pItem->setSelected(true);
}

void CTableGraphicsView::slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify)
{
    if (eNotify != E_DN_STATUS || !m_pScene || !scene() || !m_pScene->ContainsDev(pDev))
        return;
    const QList<QGraphicsItem*> all = scene()->items();
    for (QGraphicsItem* pItem : all) {
        if (pItem->type() != CGpCellItem::Type)
            continue;
        auto* pCellItem = static_cast<CGpCellItem*>(pItem);
        const T_Cell* pCell = pCellItem->GetCell();
        if (pCell && (pCell->rx == pDev || pCell->tx.contains(pDev)))
            pCellItem->update();
    }
}
