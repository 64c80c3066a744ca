/*
 * Draws one cell of a layout grid and handles what is dropped on it. The cell record stays in the
 * layout and is looked up by row and column for each use. A drag passes through ReadPayload, which
 * sorts the data into TX, RX, cell or nothing; enter and move mark the cells that would be
 * affected, and the drop changes the layout through DropUnit or DropCell. Refusals go through
 * Refuse, which removes the marks and shows the reason. Links are updated right after a drop just
 * when the layout applies changes automatically.
 */
#include "console/editing/gpcellitem.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "console/widgets/devicecard.h"
#include "console/widgets/dragformats.h"
#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"

namespace {

const QColor kNormalColor(187, 234, 255);
const QColor kEmptyColor(200, 200, 200);
const QColor kBorderColor(122, 163, 39);
const QColor kWallColor(0, 0, 122);

QColor MonitorColor()
{
    // Scaling by 180 percent overflows the brightness, and Qt takes the excess from the
    // saturation: the green comes out pale, about (105, 255, 105).
    return QColor(0, 200, 0).lighter(180);
}

QColor DropColor()
{
    // A factor below 100 darkens, so this yellow comes out at about (230, 230, 0).
    return QColor(255, 255, 0).lighter(90);
}

QPen CellPen(const QColor& colour, Qt::PenStyle style)
{
    QPen pen(colour, 2, style, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// The icon column of a cell is 18 pixels wide (the texts start at x 20): a larger picture is scaled down.
QPixmap StatusIcon(const QString& path)
{
    const QPixmap pixmap(path);
    // Small pictures are kept as they are, never enlarged. A 32 by 16 picture would become 16 by
    // 8, as the aspect ratio is kept.
    if (pixmap.width() <= 16 && pixmap.height() <= 16)
        return pixmap;
    return pixmap.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool InRegion(const T_VWRegion* pRegion, int row, int col)
{
    // The end row and column are exclusive: a region at row 1 with 2 rows holds rows 1 and 2, not
    // 3.
    return row >= pRegion->row && row < pRegion->row + pRegion->rowCount && col >= pRegion->col
        && col < pRegion->col + pRegion->colCount;
}

} // namespace

CGpCellItem::CGpCellItem(CQXIScene* pScene, int nRow, int nCol, bool bRxOnly)
    : m_pScene(pScene)
    , m_nRow(nRow)
    , m_nCol(nCol)
    , m_bRxOnly(bRxOnly)
{
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemSendsScenePositionChanges);
    // Without hover events paint would not see State_MouseOver, and the hover shade would be lost.
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
    // Drag data carries this handle instead of the item's address, and the destructor withdraws
    // it.
    m_nHandle = CHandleRegistry::Instance().CellHandle(this);
}

CGpCellItem::~CGpCellItem()
{
    CHandleRegistry::Instance().ForgetCell(this);
}

// Returns null when the layout is gone or no longer has this row and column, so callers must test
// the result. The record is not kept between calls, which lets an item outlive a change of the
// layout's size.
T_Cell* CGpCellItem::GetCell() const
{
    if (!m_pScene || m_nRow < 0 || m_nCol < 0 || m_nRow >= m_pScene->GetRowCount()
        || m_nCol >= m_pScene->GetColCount())
        return nullptr;
    return m_pScene->GetCell(m_nRow, m_nCol);
}

QRectF CGpCellItem::boundingRect() const
{
    return QRectF(0, 0, kWidth, kHeight);
}

QPainterPath CGpCellItem::shape() const
{
    QPainterPath path;
    // The inset of 2 pixels on each side keeps the border visible: paint fills and clips to this
    // same shape. It also makes the outermost rim ignore the mouse and drags.
    path.addRect(QRectF(2, 2, kWidth - 4, kHeight - 4));
    return path;
}

const QPixmap& CGpCellItem::OnlineIcon()
{
    // Loaded at the first call, as a QPixmap needs the running GUI application and so cannot be a
    // global. The cells then share the one scaled copy.
    static const QPixmap icon = StatusIcon(QStringLiteral(":/images/online.png"));
    return icon;
}

const QPixmap& CGpCellItem::OfflineIcon()
{
    static const QPixmap icon = StatusIcon(QStringLiteral(":/images/offline.png"));
    return icon;
}

void CGpCellItem::paint(QPainter* pPainter, const QStyleOptionGraphicsItem* pOption, QWidget*)
{
    T_Cell* pCell = GetCell();
    if (!pCell)
        return;

    // The base colour is chosen in rising priority: normal, then grey when the RX or every TX is
    // missing, then green for a monitored RX, even one without a TX.
    QColor colour = kNormalColor;
    if (!pCell->rx || pCell->tx.isEmpty())
        colour = kEmptyColor;
    CQXIDevMgr* pMgr = m_pScene->GetDevMgr();
    if (pCell->rx && pMgr && pMgr->IsRxMonitorEnable(pCell->rx))
        colour = MonitorColor();

    // A drop mark hides the selection and hover shades, and selection hides hover. The factor of
    // 90 darkens slightly, while 150 divides the brightness by 1.5.
    if (m_bDropHighlight)
        colour = DropColor();
    else if (pOption && (pOption->state & QStyle::State_Selected))
        colour = colour.darker(150);
    else if (pOption && (pOption->state & QStyle::State_MouseOver))
        colour = colour.lighter(90);

    pPainter->save();
    pPainter->setFont(QFont(QStringLiteral("Verdana"), 8, QFont::Normal, false));
    const QPen oldPen = pPainter->pen();
    const QBrush oldBrush = pPainter->brush();

    const qreal w = kWidth;
    const qreal h = kHeight;
    const T_VWRegion* pRegion = pCell->region;
    if (!pRegion) {
        pPainter->setPen(CellPen(kBorderColor, Qt::SolidLine));
        pPainter->setBrush(Qt::NoBrush);
        pPainter->drawRect(QRectF(0, 0, w, h));
    } else {
        const int r = m_nRow;
        const int c = m_nCol;
        // Inclusive ends, for comparing with this cell's position: a region at row 1 with 2 rows
        // has last row 2.
        const int lastRow = pRegion->row + pRegion->rowCount - 1;
        const int lastCol = pRegion->col + pRegion->colCount - 1;
        const QPen solid = CellPen(kWallColor, Qt::SolidLine);
        const QPen dotted = CellPen(kBorderColor, Qt::DotLine);
        // An outline edge reaches over the gap where the wall goes on, so the outline reads as one frame.
        const qreal x0 = c > pRegion->col ? -4 : 0;
        const qreal x1 = w + (c < lastCol ? 4 : 0);
        const qreal y0 = r > pRegion->row ? -4 : 0;
        const qreal y1 = h + (r < lastRow ? 4 : 0);
        auto edge = [&](bool bOutline, const QLineF& outline, const QLineF& inner) {
            pPainter->setPen(bOutline ? solid : dotted);
            pPainter->drawLine(bOutline ? outline : inner);
        };
        // A side on the region's rim gets the solid outline, a side towards a neighbour in the
        // wall a short dotted line. In a 2 by 2 region at row 0, column 0, the top left cell has a
        // solid top from 0 to w + 4 and a solid left from 0 to h + 4; its right and bottom are
        // dotted and stop 4 pixels short of the corners.
        edge(r == pRegion->row, QLineF(x0, 0, x1, 0), QLineF(4, 0, w - 4, 0));
        edge(c == pRegion->col, QLineF(0, y0, 0, y1), QLineF(0, 4, 0, h - 4));
        edge(c == lastCol, QLineF(w, y0, w, y1), QLineF(w, 4, w, h - 4));
        edge(r == lastRow, QLineF(x0, h, x1, h), QLineF(4, h, w - 4, h));
    }

    const QPainterPath clip = shape();
    pPainter->fillPath(clip, colour);
    pPainter->setPen(oldPen);
    pPainter->setBrush(oldBrush);
    // The clip is set after the borders, which lie outside it, and keeps long unit names from
    // running into the next cell. The restore at the end lifts it.
    pPainter->setClipPath(clip);

    for (CQXIDev* pTx : qAsConst(pCell->tx)) {
        if (pTx)
            pPainter->drawPixmap(2, 10, pTx->IsOnline() ? OnlineIcon() : OfflineIcon());
    }
    if (!m_bRxOnly) {
        QString text;
        if (pCell->tx.isEmpty())
            text = tr("TX:");
        else if (pCell->tx.size() == 1)
            text = tr("TX: %1").arg(pCell->tx.first() ? pCell->tx.first()->GetName() : QString());
        else
            text = tr("TX Num: %1").arg(pCell->tx.size());
        pPainter->drawText(QRectF(20, 10, 182, 98), Qt::AlignLeft | Qt::AlignTop, text);
    }
    if (pCell->rx) {
        pPainter->drawPixmap(2, 30, pCell->rx->IsOnline() ? OnlineIcon() : OfflineIcon());
        // The RX always belongs to the group of the layout it is shown in.
        pCell->rx->SetGroup(m_pScene->GetGroup());
    }
    pPainter->drawText(QRectF(20, 30, 182, 98), Qt::AlignLeft | Qt::AlignTop,
                       tr("RX: %1").arg(pCell->rx ? pCell->rx->GetName() : QString()));
    pPainter->restore();
}

QString CGpCellItem::ToolTipText() const
{
    T_Cell* pCell = GetCell();
    if (!pCell)
        return QString();
    QString text;
    for (int i = 0; i < pCell->tx.size(); ++i) {
        // An empty slot is skipped but still counted: with slots 0 and 2 filled, the lines read
        // TX1 and TX3.
        if (CQXIDev* pTx = pCell->tx.at(i))
            text += QStringLiteral("TX%1:%2 \n").arg(i + 1).arg(pTx->GetName());
    }
    if (pCell->rx) {
        text += QStringLiteral("RX: %1").arg(pCell->rx->GetName());
        pCell->rx->SetGroup(m_pScene->GetGroup());
    }
    return text;
}

// ---- drop marks ----

void CGpCellItem::MarkCell(CGpCellItem* pItem)
{
    // Drag moves arrive in quick succession; a cell already marked is not repainted.
    if (pItem->m_bDropHighlight)
        return;
    pItem->m_bDropHighlight = true;
    pItem->update();
}

// Marks the cells a dropped TX would feed: this one alone, or those of its video wall. An RX-only
// cell stays unmarked, as DropUnit takes no TX there.
void CGpCellItem::SetDropHighlight()
{
    if (m_bRxOnly)
        return;
    T_Cell* pCell = GetCell();
    if (!pCell)
        return;
    const T_VWRegion* pRegion = pCell->region;
    if (!pRegion || !scene()) {
        MarkCell(this);
        return;
    }
    // A single-host wall takes the TX as a whole; a multi-host wall takes it for one row.
    const QList<QGraphicsItem*> items = scene()->items();
    for (QGraphicsItem* pItem : items) {
        // The scene may hold other kinds of item, and the type test is what makes the static cast
        // below valid.
        if (pItem->type() != Type)
            continue;
        auto* pOther = static_cast<CGpCellItem*>(pItem);
        if (!InRegion(pRegion, pOther->m_nRow, pOther->m_nCol))
            continue;
        if (pRegion->mode == 1 && pOther->m_nRow != m_nRow)
            continue;
        MarkCell(pOther);
    }
}

// Clears the whole grid rather than this cell, since a TX drag may have marked an entire wall.
void CGpCellItem::ClearDropHighlight()
{
    if (!scene()) {
        if (m_bDropHighlight) {
            m_bDropHighlight = false;
            update();
        }
        return;
    }
    const QList<QGraphicsItem*> items = scene()->items();
    for (QGraphicsItem* pItem : items) {
        if (pItem->type() != Type)
            continue;
        auto* pOther = static_cast<CGpCellItem*>(pItem);
        if (pOther->m_bDropHighlight) {
            pOther->m_bDropHighlight = false;
            pOther->update();
        }
    }
}

// ---- payloads ----

QMimeData* CGpCellItem::CreateDragData() const
{
    auto* pData = new QMimeData;
    pData->setData(QStringLiteral(MIME_CELL_ITEM), BuildDragPayload(m_nHandle, m_nRow, m_nCol));
    return pData;
}

// Turns drag data into a unit or a source cell. Data in a unit format that fails its check ends
// here as nothing; it is not tried as a cell.
CGpCellItem::Payload CGpCellItem::ReadPayload(const QMimeData* pData) const
{
    Payload p;
    if (!pData)
        return p;
    // Unit formats first, TX before RX; the reader checks the length, the handle and the unit's kind.
    if (pData->hasFormat(QStringLiteral(MIME_DEV_TX_ITEM)) || pData->hasFormat(QStringLiteral(MIME_DEV_RX_ITEM))) {
        const bool bTx = pData->hasFormat(QStringLiteral(MIME_DEV_TX_ITEM));
        if (CQXIDev* pDev = ReadUnitPayload(pData, bTx ? MIME_DEV_TX_ITEM : MIME_DEV_RX_ITEM)) {
            p.kind = bTx ? E_PK_TX : E_PK_RX;
            p.pDev = pDev;
        }
        return p;
    }
    int row = -1;
    int col = -1;
    auto* pItem = static_cast<CGpCellItem*>(ReadCellPayload(pData, &row, &col));
    // Only a cell of this very grid can be moved here, and only the one the payload describes.
    if (!pItem || pItem->scene() != scene() || pItem->m_pScene != m_pScene || pItem->m_nRow != row
        || pItem->m_nCol != col)
        return p;
    p.kind = E_PK_CELL;
    p.pCell = pItem;
    p.row = row;
    p.col = col;
    return p;
}

// ---- drag events ----

void CGpCellItem::dragEnterEvent(QGraphicsSceneDragDropEvent* pEvent)
{
    if (!m_pScene) {
        m_bDropHighlight = false;
        pEvent->ignore();
        update();
        return;
    }
    const Payload p = ReadPayload(pEvent->mimeData());
    switch (p.kind) {
    case E_PK_RX:
    case E_PK_CELL:
        MarkCell(this);
        pEvent->acceptProposedAction();
        break;
    case E_PK_TX:
        SetDropHighlight();
        pEvent->accept();
        break;
    case E_PK_NONE:
        pEvent->ignore();
        break;
    }
}

void CGpCellItem::dragMoveEvent(QGraphicsSceneDragDropEvent* pEvent)
{
    if (!m_pScene) {
        pEvent->ignore();
        return;
    }
    const Payload p = ReadPayload(pEvent->mimeData());
    switch (p.kind) {
    case E_PK_TX:
        SetDropHighlight();
        pEvent->acceptProposedAction();
        break;
    case E_PK_RX:
    case E_PK_CELL:
        // Crossing straight into this cell, its enter came before the last cell's leave, which cleared every
        // mark, this one's too: mark again.
        MarkCell(this);
        pEvent->acceptProposedAction();
        break;
    case E_PK_NONE:
        pEvent->ignore();
        break;
    }
}

void CGpCellItem::dragLeaveEvent(QGraphicsSceneDragDropEvent* pEvent)
{
    ClearDropHighlight();
    pEvent->ignore();
}

void CGpCellItem::dropEvent(QGraphicsSceneDragDropEvent* pEvent)
{
    // Removes just this cell's mark. Marks on the rest of a wall are cleared by DropTxOnVideoWall
    // when it succeeds and by Refuse when it does not.
    m_bDropHighlight = false;
    pEvent->accept();
    if (!m_pScene || !GetCell()) {
        update();
        return;
    }
    const Payload p = ReadPayload(pEvent->mimeData());
    switch (p.kind) {
    case E_PK_TX:
        DropUnit(p.pDev, true);
        break;
    case E_PK_RX:
        DropUnit(p.pDev, false);
        break;
    case E_PK_CELL:
        DropCell(p);
        break;
    case E_PK_NONE:
        // Nothing this grid knows: whatever the enter marked goes.
        ClearDropHighlight();
        break;
    }
}

void CGpCellItem::Refuse(const QString& text)
{
    ClearDropHighlight();
    MsgCritical(nullptr, QString(), text);
}

// Exchanges the RX units of the source cell and this one. Dropping a cell on itself changes
// nothing. After a swap both cells are repainted, and with automatic apply both positions go to
// the link update in one call.
void CGpCellItem::DropCell(const Payload& payload)
{
    if (payload.row == m_nRow && payload.col == m_nCol) {
        update();
        return;
    }
    QString err;
    if (!m_pScene->SwapCellRx(payload.row, payload.col, m_nRow, m_nCol, err)) {
        Refuse(err);
        return;
    }
    payload.pCell->update();
    update();
    if (m_pScene->IsAutoApply())
        m_pScene->UpdateCellLinks({T_CellPos{payload.row, payload.col}, T_CellPos{m_nRow, m_nCol}});
}

// Places a unit from outside the grid. The checks run before anything is changed, so a refused RX
// leaves the layout as it was. The RX checks do not apply to a TX, which may feed several plain
// cells.
void CGpCellItem::DropUnit(CQXIDev* pDev, bool bTx)
{
    if (bTx && m_bRxOnly)
        return;
    CQXIDevMgr* pMgr = m_pScene->GetDevMgr();
    T_Cell* pCell = GetCell();

    if (!bTx) {
        int row = 0;
        int col = 0;
        if (m_pScene->FindDevCell(pDev, row, col)) {
            Refuse(tr("RX device ('%1') exists in the current videw wall.").arg(pDev->GetName()));
            return;
        }
        // An RX may stand in just one cell across the layouts. The current layout was tested first
        // because it has its own message; here the message names the layout that holds the unit.
        const QList<CQXIScene*> layouts = pMgr ? pMgr->GetSceneList() : QList<CQXIScene*>();
        for (CQXIScene* pLayout : layouts) {
            for (const T_Cell& cell : pLayout->GetCellList()) {
                if (cell.rx == pDev) {
                    Refuse(tr("RX ('%1') exists in the Video Wall ('%2'),Please remove it first.")
                               .arg(pDev->GetName(), pLayout->GetOwnerName()));
                    return;
                }
            }
        }
    }

    // A TX dropped on a video wall is assigned through the region, while an RX goes into the
    // single cell even inside a region.
    if (bTx && pCell->region) {
        if (!DropTxOnVideoWall(pDev, pCell->region))
            return;
    } else {
        // Both values are read before the unit is added: afterwards the cell holds the new RX, and
        // the one it replaced could no longer be found.
        CQXIDev* pDisplaced = pCell->rx;
        const int txBefore = pCell->tx.size();
        QString err;
        if (!m_pScene->AddDevToCell(m_nRow, m_nCol, pDev, err)) {
            // The core gives no reason when a cell is already full.
            if (err.isEmpty() && bTx && txBefore >= 16)
                err = TooManyTxText();
            Refuse(err);
            return;
        }
        if (!bTx) {
            // The manager's wall of the same owner name must receive the RX too, and the unit's
            // own wall and group are set to match.
            const QString owner = m_pScene->GetOwnerName();
            if (pMgr) {
                pMgr->AddDevToVideoWallCell(m_nRow, m_nCol, pDev, owner);
                pDev->SetVideoWall(pMgr->GetVideoWall(owner));
            }
            pDev->SetGroup(m_pScene->GetGroup());
            // The RX pushed out of the cell no longer belongs to a wall: its reference is cleared
            // before the device list is told, and with automatic apply its link is stopped.
            if (pDisplaced && pDisplaced != pDev) {
                pDisplaced->SetVideoWall(nullptr);
                if (pMgr)
                    pMgr->EmitDevChangeForList(pDisplaced);
                if (m_pScene->IsAutoApply())
                    m_pScene->StopLink(pDisplaced, true);
            }
        }
        update();
    }

    if (m_pScene->IsAutoApply())
        m_pScene->UpdateCellLink(m_nRow, m_nCol);
    // Announced last, when the layout and the unit already hold their new state, so that listeners
    // do not read the old one.
    if (pMgr) {
        pMgr->EmitDevChangeForList(pDev);
        pMgr->EmitCurrentDev(pDev);
    }
}

QString CGpCellItem::TooManyTxText()
{
    return tr("A cell shows at most 16 TX devices: remove one before adding another.");
}

// Returns true when the region took the TX. On false the caller must stop; a refusal by the layout
// has then already been shown. A TX that already belongs to a region of this layout is refused.
// The row goes along because a multi-host wall takes a TX for each row.
bool CGpCellItem::DropTxOnVideoWall(CQXIDev* pTx, T_VWRegion* pRegion)
{
    if (m_bRxOnly || !pTx || !pRegion || !m_pScene)
        return false;
    if (m_pScene->GetVWRegionOfDev(pTx)) {
        Refuse(tr("TX device ('%1') exists in the current video wall.").arg(pTx->GetName()));
        return false;
    }
    QString err;
    if (!m_pScene->SetVWRegionTx(pRegion, m_nRow, pTx, err)) {
        Refuse(err);
        return false;
    }
    if (scene()) {
        const QList<QGraphicsItem*> items = scene()->items();
        for (QGraphicsItem* pItem : items) {
            if (pItem->type() != Type)
                continue;
            auto* pOther = static_cast<CGpCellItem*>(pItem);
            // The whole region is repainted, not just the marked row, and each of its cells loses
            // its mark.
            if (InRegion(pRegion, pOther->m_nRow, pOther->m_nCol)) {
                pOther->m_bDropHighlight = false;
                pOther->update();
            }
        }
    }
    return true;
}

// ---- mouse ----

void CGpCellItem::mouseMoveEvent(QGraphicsSceneMouseEvent* pEvent)
{
    // With Shift held the move is consumed here and the base class does not see it.
    if (pEvent->modifiers() & Qt::ShiftModifier) {
        pEvent->accept();
        return;
    }
    QGraphicsItem::mouseMoveEvent(pEvent);
}

void CGpCellItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* pEvent)
{
    pEvent->ignore();
    // The base class must still run, because it settles the selection of a selectable item on
    // release.
    QGraphicsItem::mouseReleaseEvent(pEvent);
}
