/*
 * Shows a layout as a grid of cell items and turns mouse, key and menu input into changes of that
 * layout. SetScene builds the items; they read their cells at each use, so an edit goes to the
 * CQXIScene first and a repaint of the items concerned makes it visible. Menu actions carry a
 * handle of a unit or wall, which the slots resolve again when they run, and the cells to work on
 * come from the selection. Edits of units and walls reach the devices only while the layout has
 * auto-apply on. Message boxes and dialogs run event loops in which the view can be given another
 * layout, so pointers to items and cells must not be kept across them.
 */
#include "console/editing/tablegraphicsview.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QToolTip>

#include <algorithm>
#include <memory>

#include "common/tracecategory.h"
#include "console/control/dlgcecctrl.h"
#include "console/control/dlgirctrl.h"
#include "console/control/dlgserialmsg.h"
#include "console/editing/dlgvideovallprop.h"
#include "console/editing/gpcellitem.h"
#include "console/widgets/devicecard.h"
#include "console/widgets/dragformats.h"
#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"

QXI_TRACE_CATEGORY(lcGrid, "roomdesk.console.grid")

namespace {

// The most TX units one cell shows; the core refuses a further one without a reason text.
constexpr int kMaxCellTx = 16;

// Both ranges are half open: with r0 = 2 and rows = 2, rows 2 and 3 match and row 4 does not. A
// count of zero matches nothing.
bool InRect(int row, int col, int r0, int c0, int rows, int cols)
{
    return row >= r0 && row < r0 + rows && col >= c0 && col < c0 + cols;
}

} // namespace

CTableGraphicsView::CTableGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    // The manager has to exist by now for this connection to be made. Qt removes it when either
    // object is destroyed.
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CTableGraphicsView::slotOnDeviceNotify);
}

// Deletes the old items and builds one per cell; a null layout leaves the grid empty. CGpCellItem
// pointers taken earlier are invalid afterwards.
void CTableGraphicsView::SetScene(CQXIScene* pScene)
{
    m_pScene = pScene;
    // Counts a call with the same layout too, since the items are rebuilt then as well.
    // slotChangeTX compares the count to notice this.
    ++m_nItemsBuilt;
    QGraphicsScene* pGraphics = scene();
    if (!pGraphics)
        return;
    // Keeps listeners of the graphics scene from being called while the grid is half built. The
    // earlier state is put back at the end, so a block set by the caller survives.
    const bool bWasBlocked = pGraphics->blockSignals(true);
    pGraphics->clear();
    if (pScene) {
        for (int r = 0; r < pScene->GetRowCount(); ++r) {
            for (int c = 0; c < pScene->GetColCount(); ++c) {
                auto* pItem = new CGpCellItem(pScene, r, c, m_bRxOnly);
                // The steps exceed the item size by 4 both ways, which leaves a gap between
                // neighbours. Row 1, column 2 lies at x = 2 * 200 + 4 = 404 and y = 1 * 116 + 4 =
                // 120.
                pItem->setPos(c * CGpCellItem::kStepX + CGpCellItem::kOrigin,
                              r * CGpCellItem::kStepY + CGpCellItem::kOrigin);
                pItem->update();
                pGraphics->addItem(pItem);
            }
        }
    }
    pGraphics->blockSignals(bWasBlocked);
}

CQXIScene* CTableGraphicsView::GetScene() const
{
    return m_pScene.data();
}

CGpCellItem* CTableGraphicsView::CellItemAt(const QPoint& viewportPos) const
{
    // Qt lists the topmost item first, so the first cell item found is the one the user sees. The
    // type test is what makes the cast valid.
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
        // Takes away a tip still showing for a cell that the cursor has left.
        QToolTip::hideText();
        pEvent->ignore();
        // True here as well, so that neither event handler passes the request on to the base
        // class.
        return true;
    }
    QToolTip::showText(pEvent->globalPos(), PlainToolTip(pItem->ToolTipText()), viewport());
    return true;
}

bool CTableGraphicsView::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ToolTip) {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        // An event sent to the view itself has view coordinates, while CellItemAt expects those of
        // the viewport, which a frame can shift.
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
        // A drag is measured from this point, and StartCellDrag takes the cell under it rather
        // than the one the cursor has reached by then.
        m_ptLeftPress = pEvent->pos();
        QGraphicsView::mousePressEvent(pEvent);
        return;
    }
    if (pEvent->button() != Qt::RightButton) {
        QGraphicsView::mousePressEvent(pEvent);
        return;
    }
    m_ptRightPress = pEvent->pos();
    // Made at the first right press and reused afterwards; the view owns it as its parent.
    if (!m_pRubberBand)
        m_pRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    m_pRubberBand->setGeometry(QRect(m_ptRightPress, QSize()));
    // The band's visibility doubles as the state "right drag under way", which mouseMoveEvent and
    // mouseReleaseEvent test.
    m_pRubberBand->show();

    CGpCellItem* pItem = CellItemAt(pEvent->pos());
    // The menu works on the whole selection, so a right press on a selected cell must keep it. The
    // base class is passed by because its handling can clear the selection.
    if (pItem && pItem->isSelected()) {
        pEvent->accept();
        return;
    }
    QGraphicsView::mousePressEvent(pEvent);
    // Has to follow the base class call, which could otherwise undo the selection made here.
    if (pItem)
        pItem->setSelected(true);
}

void CTableGraphicsView::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_pRubberBand && m_pRubberBand->isVisible()) {
        // Dragging up or to the left gives a negative width or height; normalizing makes the
        // rectangle usable for the band and the selection.
        const QRect band = QRect(m_ptRightPress, pEvent->pos()).normalized();
        m_pRubberBand->setGeometry(band);
        QPainterPath area;
        area.addPolygon(mapToScene(band));
        // Replaces the previous selection at each move, so cells drop out again when the band
        // shrinks. Touching a cell is enough to select it.
        if (scene())
            scene()->setSelectionArea(area, Qt::IntersectsItemShape);
        pEvent->accept();
        return;
    }
    if (pEvent->buttons() & Qt::LeftButton) {
        // Small movements still count as a click. With a drag distance of 10, a move by (6, 3)
        // sums to 9 and starts nothing, while (6, 4) reaches 10 and starts the drag.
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
    // Only a cell with an RX can be dragged; one that holds nothing but TX units starts no drag.
    if (!pCell || !pCell->rx)
        return;
    // Ends the scene's mouse grab; the event carries no button, so no menu opens.
    QGraphicsView::mouseReleaseEvent(pEvent);

    QPixmap pixmap(CGpCellItem::kWidth, CGpCellItem::kHeight);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        DrawDeviceCard(&painter, pCell->rx);
        // A pixmap can have only one active painter, so this one must end before the fading
        // painter begins.
        painter.end();
        QPainter fade(&pixmap);
        // DestinationIn keeps the colours of the card and scales its opacity by the alpha of the
        // fill: 180 of 255 leaves about 71 percent. Transparent areas stay transparent.
        fade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        fade.fillRect(pixmap.rect(), QColor(0, 0, 0, 180));
    }

    auto* pDrag = new QDrag(this);
    pDrag->setMimeData(pItem->CreateDragData());
    pDrag->setPixmap(pixmap);
    // The middle of the lower edge, (98, 112), so the card hangs above the cursor and leaves the
    // target cell visible below it.
    pDrag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height()));
    // Blocks until the drop or its cancellation. A drop can change the cells, so nothing after
    // this line uses pItem or pCell.
    pDrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void CTableGraphicsView::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QGraphicsView::mouseReleaseEvent(pEvent);
    if (m_pRubberBand && m_pRubberBand->isVisible())
        m_pRubberBand->hide();
    // The menu opens on release, when the band has settled the selection it will work on. The cell
    // under the release point counts, and beside the cells no menu opens.
    if (pEvent->button() == Qt::RightButton && m_pScene) {
        if (CGpCellItem* pItem = CellItemAt(pEvent->pos()))
            ShowCellMenu(pItem, pEvent->globalPos());
    }
}

void CTableGraphicsView::ShowCellMenu(CGpCellItem* pItem, const QPoint& globalPos)
{
    // Owns the menu together with its submenus and actions. It must outlive exec, because the
    // slots run during that call and read the chosen action through sender().
    std::unique_ptr<QMenu> pMenu(CreateCellMenu(pItem));
    if (pMenu)
        pMenu->exec(globalPos);
}

void CTableGraphicsView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QGraphicsView::mouseDoubleClickEvent(pEvent);
    CQXIDevMgr* pMgr = DevMgr();
    if (!m_pScene || !pMgr)
        return;
    CGpCellItem* pItem = CellItemAt(pEvent->pos());
    const T_Cell* pCell = pItem ? pItem->GetCell() : nullptr;
    if (!pCell || !pCell->rx)
        return;
    // A unit that offers both gets the remote control.
    if (pMgr->IsIrEnable(pCell->rx))
        slotShowRemoteControl();
    else if (pMgr->IsCecEnable(pCell->rx))
        slotShowCEC();
}

// ---- the cell menu ----

CQXIDevMgr* CTableGraphicsView::DevMgr() const
{
    // The manager of the layout goes before the global one, which serves a view without a layout.
    // The result can still be null, so callers test it.
    if (m_pScene && m_pScene->GetDevMgr())
        return m_pScene->GetDevMgr();
    return g_pDevMgr;
}

QList<CGpCellItem*> CTableGraphicsView::SelectedCells() const
{
    QList<CGpCellItem*> out;
    if (!scene())
        return out;
    const QList<QGraphicsItem*> selected = scene()->selectedItems();
    for (QGraphicsItem* pItem : selected) {
        if (pItem->type() == CGpCellItem::Type)
            out << static_cast<CGpCellItem*>(pItem);
    }
    // selectedItems() promises no useful order. Sorting by row, then column puts (0, 3) before (1,
    // 0) and gives "the first selected cell" a fixed meaning for the menu, the control dialogs and
    // the order of edits.
    std::sort(out.begin(), out.end(), [](const CGpCellItem* a, const CGpCellItem* b) {
        return a->GetRow() != b->GetRow() ? a->GetRow() < b->GetRow() : a->GetColumn() < b->GetColumn();
    });
    return out;
}

int CTableGraphicsView::GetSelectedVideoWalls(QSet<T_VWRegion*>& walls) const
{
    // The set counts a wall once, however many of its cells are selected: four cells of one wall
    // give 1.
    walls.clear();
    for (CGpCellItem* pItem : SelectedCells()) {
        const T_Cell* pCell = pItem->GetCell();
        if (pCell && pCell->region)
            walls.insert(pCell->region);
    }
    return walls.size();
}

// Returns a menu that the caller must delete, or null when there is nothing to act on. The clicked
// cell fills the two Remove submenus, while the selection decides what the chosen commands change.
QMenu* CTableGraphicsView::CreateCellMenu(CGpCellItem* pClicked)
{
    CQXIDevMgr* pMgr = DevMgr();
    const T_Cell* pClickedCell = pClicked ? pClicked->GetCell() : nullptr;
    if (!m_pScene || !pMgr || !pClickedCell)
        return nullptr;

    const QList<CGpCellItem*> selected = SelectedCells();
    QSet<T_VWRegion*> walls;
    const int nWalls = GetSelectedVideoWalls(walls);
    // "One of the selected walls": the wall of the first selected cell in row-major order.
    T_VWRegion* pFirstWall = nullptr;
    for (CGpCellItem* pItem : selected) {
        const T_Cell* pCell = pItem->GetCell();
        if (pCell && pCell->region) {
            pFirstWall = pCell->region;
            break;
        }
    }

    auto* pMenu = new QMenu;
    QMenu* pChangeTx = pMenu->addMenu(tr("Change TX"));
    pChangeTx->setEnabled(!m_bRxOnly);
    QMenu* pChangeRx = pMenu->addMenu(tr("Change RX"));
    for (int i = 0; i < pMgr->GetDevCount(); ++i) {
        CQXIDev* pDev = pMgr->GetDevAt(i);
        if (!pDev)
            continue;
        if (pDev->GetDevType() == CQXIDev::E_DT_TX) {
            QAction* pAction = pChangeTx->addAction(pDev->GetName(), this, &CTableGraphicsView::slotChangeTX);
            // The action holds a handle instead of a pointer; SenderDev resolves it and checks the
            // unit again when the entry is chosen.
            pAction->setData(CHandleRegistry::Instance().UnitHandle(pDev));
            // Without a wall in the selection each TX is offered. With one wall, a TX that already
            // feeds a wall of this layout is not. With two or more none is, because slotChangeTX
            // sets the source of a single wall.
            pAction->setEnabled(nWalls == 0 || (nWalls == 1 && !m_pScene->GetVWRegionOfDev(pDev)));
        } else if (pDev->GetDevType() == CQXIDev::E_DT_RX) {
            QAction* pAction = pChangeRx->addAction(pDev->GetName(), this, &CTableGraphicsView::slotChangeRX);
            pAction->setData(CHandleRegistry::Instance().UnitHandle(pDev));
            // One RX can go to one cell only, so the entry needs a selection of exactly one.
            // Whether a wall already has the unit is asked of the manager, not just of this
            // layout.
            pAction->setEnabled(selected.size() == 1 && !pMgr->IsDevInAnyVideoWall(pDev));
        }
    }
    pMenu->addSeparator();

    QMenu* pRemoveTx = pMenu->addMenu(tr("Remove TX"));
    // The entries list the TX units of the clicked cell, but choosing one removes it throughout
    // the selection.
    for (CQXIDev* pTx : pClickedCell->tx) {
        QAction* pAction = pRemoveTx->addAction(pTx->GetName(), this, &CTableGraphicsView::slotRemoveTX);
        pAction->setData(CHandleRegistry::Instance().UnitHandle(pTx));
    }
    pRemoveTx->setEnabled(!pClickedCell->tx.isEmpty());
    QMenu* pRemoveRx = pMenu->addMenu(tr("Remove RX"));
    if (pClickedCell->rx) {
        QAction* pAction = pRemoveRx->addAction(pClickedCell->rx->GetName(), this, &CTableGraphicsView::slotRemoveRX);
        pAction->setData(CHandleRegistry::Instance().UnitHandle(pClickedCell->rx));
    }
    pRemoveRx->setEnabled(pClickedCell->rx != nullptr);
    pMenu->addSeparator();

    pMenu->addAction(tr("Select All"), this, &CTableGraphicsView::slotSelectAll);
    if (m_bRxOnly)
        pMenu->addAction(tr("Remove All RX"), this, &CTableGraphicsView::slotRemoveAllRX);
    else
        pMenu->addAction(tr("Remove All TX"), this, &CTableGraphicsView::slotRemoveAllTX);
    pMenu->addSeparator();

    QAction* pCombine = pMenu->addAction(tr("Combine"), this, &CTableGraphicsView::slotCombineCell);
    // The check mode runs the same tests as the command itself, without changing anything or
    // opening a box, so the state of the entry follows the same rules as the action.
    pCombine->setEnabled(!m_bRxOnly && DoCombineCell(true));
    QAction* pSplit = pMenu->addAction(tr("Split"), this, &CTableGraphicsView::slotUncombineCell);
    pSplit->setEnabled(!m_bRxOnly && DoUncombineCell(true));
    pMenu->addSeparator();

    QAction* pProps = pMenu->addAction(tr("Video Wall Properties"), this, &CTableGraphicsView::slotShowVwProperties);
    pProps->setEnabled(nWalls >= 1);
    // With several walls selected the properties are those of the first. The layout is stored
    // along with the region so that SenderRegion can tell whether the view still shows it.
    pProps->setData(CHandleRegistry::Instance().RegionData(m_pScene, pFirstWall));
    pMenu->addSeparator();

    pMenu->addAction(tr("Turn OSD On"), this, &CTableGraphicsView::slotTurnRxOsdOn)->setEnabled(DoRxOsd(true, true));
    pMenu->addAction(tr("Turn OSD Off"), this, &CTableGraphicsView::slotTurnRxOsdOff)->setEnabled(DoRxOsd(false, true));

    // Asked without a unit, so these entries do not depend on the clicked cell or the selection.
    const bool bIr = pMgr->IsIrEnable(nullptr);
    const bool bSerial = pMgr->IsRs232Enable(nullptr);
    const bool bCec = pMgr->IsCecEnable(nullptr);
    // No separator closes the menu.
    if (bIr || bSerial || bCec)
        pMenu->addSeparator();
    if (bIr)
        pMenu->addAction(tr("Remote Control"), this, &CTableGraphicsView::slotShowRemoteControl);
    if (bSerial)
        pMenu->addAction(tr("Serial"), this, &CTableGraphicsView::slotShowSerial);
    if (bCec)
        pMenu->addAction(tr("CEC Control"), this, &CTableGraphicsView::slotShowCEC);
    return pMenu;
}

CQXIDev* CTableGraphicsView::SenderDev() const
{
    // Works only inside a slot that a menu action has triggered; in a direct call sender() is null
    // and so is the result.
    auto* pAction = qobject_cast<QAction*>(sender());
    CQXIDev* p = pAction ? CHandleRegistry::Instance().Unit(pAction->data().toInt()) : nullptr;
    // The menu's event loop may have let the manager drop the unit.
    return IsListed(p) ? p : nullptr;
}

bool CTableGraphicsView::IsListed(const CQXIDev* pDev) const
{
    CQXIDevMgr* pMgr = DevMgr();
    // Indexes start at 0, so the first unit counts as listed; a null unit or a missing manager
    // gives false.
    return pDev && pMgr && pMgr->IndexOfDev(pDev) >= 0;
}

T_VWRegion* CTableGraphicsView::SenderRegion() const
{
    auto* pAction = qobject_cast<QAction*>(sender());
    // Only a region of the layout the menu was built on, which the view may have changed meanwhile.
    return pAction ? CHandleRegistry::Instance().Region(pAction->data(), m_pScene) : nullptr;
}

void CTableGraphicsView::RepaintAll()
{
    if (!scene())
        return;
    const QList<QGraphicsItem*> all = scene()->items();
    // Enough after any edit, because the items hold no copy of the cell. update() only schedules
    // the painting, so repeated calls cost little.
    for (QGraphicsItem* pItem : all)
        pItem->update();
}

// Repaints by grid position, not by pixels. The rectangle may reach past the grid, since only
// existing items are compared with it.
void CTableGraphicsView::RepaintRect(int row, int col, int rowCount, int colCount)
{
    if (!scene())
        return;
    const QList<QGraphicsItem*> all = scene()->items();
    for (QGraphicsItem* pItem : all) {
        if (pItem->type() != CGpCellItem::Type)
            continue;
        auto* pCellItem = static_cast<CGpCellItem*>(pItem);
        if (InRect(pCellItem->GetRow(), pCellItem->GetColumn(), row, col, rowCount, colCount))
            pCellItem->update();
    }
}

// ---- changing units ----

void CTableGraphicsView::slotChangeTX()
{
    CQXIDev* pSent = SenderDev();
    if (!pSent || !m_pScene || pSent->GetDevType() != CQXIDev::E_DT_TX)
        return;
    // A QPointer turns null when its object is deleted, which a raw pointer could not show after a
    // box has closed.
    const QPointer<CQXIDev> pTx(pSent);
    const QPointer<CQXIScene> pScene(m_pScene);
    // A refusal box runs an event loop in which a schedule may give the view another layout (its cell items
    // and the selection are deleted then) or the manager may drop the TX: the loop keeps cell positions, and
    // after each box the operation goes on only while the view still shows the same items and the TX is
    // still listed. Otherwise nothing more is done, not even the apply, which would override what the new
    // layout sent.
    const quint32 items = m_nItemsBuilt;
    auto stillHere = [&]() {
        // Comparing the layouts alone would miss a SetScene call with the same layout, which
        // deletes the items too; the count of builds covers that case.
        return pTx && pScene && m_pScene == pScene && m_nItemsBuilt == items && IsListed(pTx);
    };
    QList<T_CellPos> cells;
    for (CGpCellItem* pItem : SelectedCells())
        cells << T_CellPos{pItem->GetRow(), pItem->GetColumn()};

    // Collects the positions that really changed, so that they are sent in one call at the end and
    // refused cells are left out.
    QList<T_CellPos> noted;
    // Regions by serial: after a box, the address of a region deleted meanwhile may hold another one.
    QList<quint64> recorded;
    QList<int> recordedRows;
    for (const T_CellPos& pos : qAsConst(cells)) {
        T_Cell* pCell = pScene->GetCell(pos.row, pos.col);
        if (!pCell)
            continue;
        if (pCell->region) {
            // Walls wait until the plain cells are done. Each is recorded once, with the row of
            // its first selected cell: for a wall over rows 0 and 1 with (1, 0) and (1, 1)
            // selected, that is one serial and row 1.
            if (!recorded.contains(pCell->region->serial)) {
                recorded << pCell->region->serial;
                recordedRows << pos.row;
            }
            continue;
        }
        // Taken before the attempt, to explain a refusal without a text: at 16 or more the cell
        // was already full.
        const int txBefore = pCell->tx.size();
        QString err;
        if (!pScene->AddDevToCell(pos.row, pos.col, pTx, err)) {
            if (err.isEmpty() && txBefore >= kMaxCellTx)
                err = CGpCellItem::TooManyTxText();
            MsgCritical(this, QString(), err);
            if (!stillHere())
                return;
            // A refusal concerns this cell alone; the remaining ones are still tried.
            continue;
        }
        noted << pos;
        RepaintRect(pos.row, pos.col, 1, 1);
    }

    // When two or more walls are selected none of them gets the TX, but the plain cells keep
    // theirs.
    if (recorded.size() == 1) {
        T_VWRegion* pWall = pScene->FindVWRegionBySerial(recorded.first());
        if (!pWall)
            return;
        // The plain cells changed above stay changed but are not applied when the wall refuses.
        if (pScene->GetVWRegionOfDev(pTx)) {
            MsgCritical(this, QString(),
                        tr("TX device ('%1') already used in video wall of current scene.").arg(pTx->GetName()));
            return;
        }
        QString err;
        if (!pScene->SetVWRegionTx(pWall, recordedRows.first(), pTx, err)) {
            MsgCritical(this, QString(), err);
            return;
        }
        RepaintRect(pWall->row, pWall->col, pWall->rowCount, pWall->colCount);
        // The top left cell stands for the whole wall in the update.
        noted << T_CellPos{pWall->row, pWall->col};
    }

    if (pScene->IsAutoApply() && !noted.isEmpty())
        pScene->UpdateCellLinks(noted);
}

void CTableGraphicsView::slotChangeRX()
{
    CQXIDev* pRx = SenderDev();
    CQXIDevMgr* pMgr = DevMgr();
    if (!pRx || !m_pScene || !pMgr || pRx->GetDevType() != CQXIDev::E_DT_RX)
        return;
    const QList<CGpCellItem*> selected = SelectedCells();
    if (selected.size() != 1)
        return;
    int foundRow = 0;
    int foundCol = 0;
    // An RX that already has a cell in this layout stays there, so this slot cannot place it
    // twice.
    if (m_pScene->FindDevCell(pRx, foundRow, foundCol))
        return;
    CGpCellItem* pItem = selected.first();
    T_Cell* pCell = pItem->GetCell();
    if (!pCell)
        return;
    const int row = pItem->GetRow();
    const int col = pItem->GetColumn();
    // Must be read before the new RX goes in, as this is the unit to detach and stop below.
    CQXIDev* pDisplaced = pCell->rx;
    QString err;
    if (!m_pScene->AddDevToCell(row, col, pRx, err)) {
        MsgCritical(this, QString(), err);
        return;
    }
    const QString owner = m_pScene->GetOwnerName();
    // The manager keeps its own record of the wall under the owner's name. It has to follow the
    // layout at the same row and column, before the unit is pointed at that wall.
    pMgr->AddDevToVideoWallCell(row, col, pRx, owner);
    pRx->SetVideoWall(pMgr->GetVideoWall(owner));
    pRx->SetGroup(m_pScene->GetGroup());
    if (pDisplaced) {
        pDisplaced->SetVideoWall(nullptr);
        // Announced only after the unit has lost its wall, so that listeners read the new state.
        pMgr->EmitDevChangeForList(pDisplaced);
    }
    pMgr->EmitDevChangeForList(pRx);
    pItem->update();
    if (m_pScene->IsAutoApply()) {
        m_pScene->UpdateCellLink(row, col);
        // The displaced RX is no longer in the layout, so updating the cell cannot name it; it is
        // stopped by its pointer.
        if (pDisplaced && pDisplaced != pRx)
            m_pScene->StopLink(pDisplaced, true);
    }
}

// ---- removing units ----

bool CTableGraphicsView::DoRemoveTX(CQXIDev* pTx, bool bCheckOnly)
{
    const QList<CGpCellItem*> selected = SelectedCells();
    // A check can do without a TX, since it only asks whether some selected cell holds one.
    if (!m_pScene || selected.isEmpty() || (!bCheckOnly && !pTx))
        return false;
    QList<T_CellPos> noted;
    for (CGpCellItem* pItem : selected) {
        const T_Cell* pCell = pItem->GetCell();
        if (!pCell || pCell->tx.isEmpty())
            continue;
        if (bCheckOnly)
            return true;
        const int row = pItem->GetRow();
        const int col = pItem->GetColumn();
        // Noted for each selected cell that has TX units, without asking whether pTx is among
        // them. The result therefore means that such a cell was met, not that pTx was found.
        noted << T_CellPos{row, col};
        if (!pCell->region) {
            m_pScene->RemoveDevFromCell(row, col, pTx);
            continue;
        }
        // A copy keeps the loop bounds fixed while the removals change the cells of the wall.
        const T_VWRegion wall = *pCell->region;
        // Mode 1 treats each row of a wall by itself. For a wall of 2 rows and 3 columns at (4, 0)
        // with (5, 1) selected, mode 1 clears columns 0 to 2 of row 5; another mode clears rows 4
        // and 5.
        const int firstRow = wall.mode == 1 ? row : wall.row;
        const int lastRow = wall.mode == 1 ? row : wall.row + wall.rowCount - 1;
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = wall.col; c < wall.col + wall.colCount; ++c)
                m_pScene->RemoveDevFromCell(r, c, pTx);
        }
    }
    if (noted.isEmpty())
        return false;
    if (m_pScene->IsAutoApply())
        m_pScene->UpdateCellLinks(noted);
    RepaintAll();
    return true;
}

bool CTableGraphicsView::DoRemoveRX(bool bCheckOnly)
{
    const QList<CGpCellItem*> selected = SelectedCells();
    CQXIDevMgr* pMgr = DevMgr();
    if (!m_pScene || selected.isEmpty())
        return false;
    const QString owner = m_pScene->GetOwnerName();
    QList<CQXIDev*> removed;
    for (CGpCellItem* pItem : selected) {
        const T_Cell* pCell = pItem->GetCell();
        if (!pCell || !pCell->rx)
            continue;
        if (bCheckOnly)
            return true;
        // Kept apart from the cell, which loses it in the removal below, while the manager and the
        // final stop still need it.
        CQXIDev* pRx = pCell->rx;
        const int row = pItem->GetRow();
        const int col = pItem->GetColumn();
        removed << pRx;
        m_pScene->RemoveDevFromCell(row, col, pRx);
        if (pMgr)
            pMgr->RemoveDevFromVideoWallCell(row, col, pRx, owner);
        pRx->SetVideoWall(nullptr);
        if (pMgr)
            pMgr->EmitDevChangeForList(pRx);
    }
    if (removed.isEmpty())
        return false;
    // The cells no longer name these units, so the stop gets the collected list, in one call after
    // the loop.
    if (m_pScene->IsAutoApply())
        m_pScene->ApplyStopLink(removed);
    RepaintAll();
    return true;
}

void CTableGraphicsView::slotRemoveTX()
{
    if (CQXIDev* pTx = SenderDev())
        DoRemoveTX(pTx, false);
}

void CTableGraphicsView::slotRemoveRX()
{
    // Every selected cell loses its RX, whichever entry was chosen; the entry must still name a unit.
    if (SenderDev())
        DoRemoveRX(false);
}

// ---- clearing the layout (never sent to the units) ----

bool CTableGraphicsView::AskClear()
{
    const QPointer<CQXIScene> pAsked(m_pScene);
    if (!pAsked)
        return false;
    const bool bYes = MsgQuestion(this, QString(),
                                  tr("Are you sure you want to remove the all devices in current scene?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
    // While the question was open the view may have been given another layout: that one was not asked about.
    return bYes && pAsked && m_pScene == pAsked;
}

// AskClear returns true only with a layout present and unchanged, which is why the clearing slots
// use m_pScene without another test.
void CTableGraphicsView::slotRemoveAll()
{
    if (!AskClear())
        return;
    m_pScene->ClearCells();
    RepaintAll();
}

void CTableGraphicsView::slotRemoveAllRX()
{
    if (!AskClear())
        return;
    m_pScene->ClearAllRx();
    // RX units are also entered in the manager's video wall, so that record is cleared with the
    // layout. Removing TX units needs no such step.
    if (CQXIDevMgr* pMgr = DevMgr())
        pMgr->ClearVideoWallRx(m_pScene->GetOwnerName());
    RepaintAll();
}

void CTableGraphicsView::slotRemoveAllTX()
{
    if (!AskClear())
        return;
    m_pScene->ClearAllTx();
    RepaintAll();
}

// ---- video walls ----

bool CTableGraphicsView::DoCombineCell(bool bCheckOnly)
{
    const QList<CGpCellItem*> selected = SelectedCells();
    if (!m_pScene || selected.isEmpty())
        return false;
    int minRow = selected.first()->GetRow();
    int maxRow = minRow;
    int minCol = selected.first()->GetColumn();
    int maxCol = minCol;
    // The wall is the bounding rectangle of the selection, including cells inside it that are not
    // selected: (0, 1) and (2, 3) give 3 rows and 3 columns from row 0, column 1.
    for (CGpCellItem* pItem : selected) {
        minRow = qMin(minRow, pItem->GetRow());
        maxRow = qMax(maxRow, pItem->GetRow());
        minCol = qMin(minCol, pItem->GetColumn());
        maxCol = qMax(maxCol, pItem->GetColumn());
    }
    T_VWRegion region;
    region.mode = 0;
    region.row = minRow;
    region.col = minCol;
    region.rowCount = maxRow - minRow + 1;
    region.colCount = maxCol - minCol + 1;
    if (!m_pScene->IsVWRectValid(region.row, region.col, region.rowCount, region.colCount)) {
        if (!bCheckOnly)
            MsgCritical(this, QString(), tr("The video wall fails to be created."));
        return false;
    }
    if (bCheckOnly)
        return true;
    const QPointer<CQXIScene> pScene(m_pScene);
    // The dialog gets the address of the local region, so the wall is created with the values that
    // stand in it afterwards.
    if (!CDlgVideoVallProp::ExecForNewRegion(pScene, &region))
        return false;
    if (!pScene || m_pScene != pScene)
        return false;   // the view was given another layout while the dialog ran
    if (!m_pScene->CreateVWRegion(region)) {
        MsgCritical(this, QString(), tr("The video wall fails to be created."));
        return false;
    }
    RepaintRect(region.row, region.col, region.rowCount, region.colCount);
    if (m_pScene->IsAutoApply())
        m_pScene->UpdateCellLink(region.row, region.col);
    return true;
}

bool CTableGraphicsView::DoUncombineCell(bool bCheckOnly)
{
    const QList<CGpCellItem*> selected = SelectedCells();
    if (!m_pScene || selected.isEmpty())
        return false;
    // The walls in the row-major order of their first selected cell.
    QList<T_VWRegion*> walls;
    for (CGpCellItem* pItem : selected) {
        const T_Cell* pCell = pItem->GetCell();
        // A wall with several selected cells must be listed once, because the loop below deletes
        // each entry.
        if (pCell && pCell->region && !walls.contains(pCell->region)) {
            if (bCheckOnly)
                return true;
            walls << pCell->region;
        }
    }
    if (walls.isEmpty())
        return false;

    QList<CQXIDev*> units;
    for (T_VWRegion* pWall : walls) {
        // The copy preserves the rectangle, since pWall must not be read after DeleteVWRegion.
        const T_VWRegion rect = *pWall;
        m_pScene->DeleteVWRegion(pWall);
        for (int r = rect.row; r < rect.row + rect.rowCount; ++r) {
            for (int c = rect.col; c < rect.col + rect.colCount; ++c) {
                T_Cell* pCell = m_pScene->GetCell(r, c);
                if (!pCell)
                    continue;
                qCDebug(lcGrid) << "update item: " << r << c;
                for (CQXIDev* pTx : pCell->tx) {
                    // A TX can appear in several cells of a wall; each unit is handed on once,
                    // also across walls.
                    if (!units.contains(pTx))
                        units << pTx;
                }
                if (pCell->rx && !units.contains(pCell->rx))
                    units << pCell->rx;
            }
        }
        RepaintRect(rect.row, rect.col, rect.rowCount, rect.colCount);
    }
    // Sent only when all the chosen walls are gone, so one call covers their units.
    if (m_pScene->IsAutoApply() && !units.isEmpty())
        m_pScene->ApplyVideoWallTo1x1(units);
    return true;
}

void CTableGraphicsView::slotCombineCell()
{
    DoCombineCell(false);
}

void CTableGraphicsView::slotUncombineCell()
{
    DoUncombineCell(false);
}

void CTableGraphicsView::slotShowVwProperties()
{
    T_VWRegion* pRegion = SenderRegion();
    if (!pRegion)
        return;
    auto* pDlg = new CDlgVideoVallProp(pRegion, nullptr);
    pDlg->exec();
    delete pDlg;
}

// ---- OSD and the control dialogs ----

bool CTableGraphicsView::DoRxOsd(bool bOn, bool bCheckOnly)
{
    const QList<CGpCellItem*> selected = SelectedCells();
    if (!m_pScene || selected.isEmpty())
        return false;
    bool bMet = false;
    for (CGpCellItem* pItem : selected) {
        const T_Cell* pCell = pItem->GetCell();
        // RX units without OSD are passed over, so a mixed selection still works for the others.
        // The result is true once at least one unit qualifies.
        if (!pCell || !pCell->rx || !pCell->rx->IsOsdEnable())
            continue;
        if (bCheckOnly)
            return true;
        bMet = true;
        // Goes straight to the unit and does not depend on the auto-apply setting.
        pCell->rx->SetOsd(bOn);
    }
    return bMet;
}

void CTableGraphicsView::slotTurnRxOsdOn()
{
    DoRxOsd(true, false);
}

void CTableGraphicsView::slotTurnRxOsdOff()
{
    DoRxOsd(false, false);
}

namespace {
// The first selected cell's RX (null when it has none); false without a layout or a selection.
bool FirstSelectedRx(const QList<CGpCellItem*>& selected, CQXIDev*& pRx)
{
    if (selected.isEmpty())
        return false;
    const T_Cell* pCell = selected.first()->GetCell();
    pRx = pCell ? pCell->rx : nullptr;
    // A first cell without an RX still counts as success, so the control dialogs are then called
    // with a null unit.
    return true;
}
} // namespace

void CTableGraphicsView::slotShowRemoteControl()
{
    CQXIDev* pRx = nullptr;
    if (m_pScene && FirstSelectedRx(SelectedCells(), pRx))
        CDlgIrCtrl::ShowDlg(m_pScene, pRx);
}

void CTableGraphicsView::slotShowSerial()
{
    CQXIDev* pRx = nullptr;
    if (m_pScene && FirstSelectedRx(SelectedCells(), pRx))
        CDlgSerialMsg::ShowDlg(m_pScene, pRx);
}

void CTableGraphicsView::slotShowCEC()
{
    CQXIDev* pRx = nullptr;
    if (m_pScene && FirstSelectedRx(SelectedCells(), pRx))
        CDlgCECCtrl::ShowDlg(m_pScene, pRx);
}

void CTableGraphicsView::keyPressEvent(QKeyEvent* pEvent)
{
    // The modifiers must be exactly Ctrl; Ctrl+Shift+A goes to the base class.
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
    // Cheap tests come first: other kinds of notice, and units that are not in the shown layout,
    // end here without a walk over the items.
    if (eNotify != E_DN_STATUS || !m_pScene || !scene() || !m_pScene->ContainsDev(pDev))
        return;
    const QList<QGraphicsItem*> all = scene()->items();
    for (QGraphicsItem* pItem : all) {
        if (pItem->type() != CGpCellItem::Type)
            continue;
        auto* pCellItem = static_cast<CGpCellItem*>(pItem);
        const T_Cell* pCell = pCellItem->GetCell();
        // The loop goes on after a match, because the same TX can be shown in several cells.
        if (pCell && (pCell->rx == pDev || pCell->tx.contains(pDev)))
            pCellItem->update();
    }
}
