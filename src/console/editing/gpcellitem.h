#pragma once
// One cell of the layout grid editor: paints what the layout's cell holds (read at each use, never
// copied) and takes the unit and cell drops that place RX and TX units.

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QPixmap>

#include "core/unit/qxidev.h"

class CQXIScene;
class QMimeData;
struct T_Cell;
struct T_VWRegion;

class CGpCellItem : public QGraphicsItem
{
    Q_DECLARE_TR_FUNCTIONS(CGpCellItem)

public:
    enum { Type = UserType + 1 };

    // Size of a cell item and the step between neighbouring items.
    static constexpr int kWidth = 196;
    static constexpr int kHeight = 112;
    static constexpr int kStepX = 200;
    static constexpr int kStepY = 116;
    static constexpr int kOrigin = 4;

    CGpCellItem(CQXIScene* pScene, int nRow, int nCol, bool bRxOnly);
    ~CGpCellItem() override;

    int type() const override { return Type; }
    int GetRow() const { return m_nRow; }
    int GetColumn() const { return m_nCol; }
    CQXIScene* GetScene() const { return m_pScene; }
    bool IsRxOnly() const { return m_bRxOnly; }
    bool IsDropHighlight() const { return m_bDropHighlight; }
    // The id that a cell drag carries for this item (valid while the item lives).
    qint32 GetHandle() const { return m_nHandle; }

    // The cell this item shows, or null without a layout or outside its grid.
    T_Cell* GetCell() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* pPainter, const QStyleOptionGraphicsItem* pOption, QWidget* pWidget) override;

    // Marks the target of a TX drag: this cell, or the cells of its video wall that the TX would feed.
    void SetDropHighlight();
    // Removes every drop mark of the grid this item belongs to.
    void ClearDropHighlight();
    // Makes a dropped TX the source of the video wall of this cell; whether the wall took it.
    bool DropTxOnVideoWall(CQXIDev* pTx, T_VWRegion* pRegion);

    // The payload of a cell drag started from this item.
    QMimeData* CreateDragData() const;

    // The status icons, loaded once.
    static const QPixmap& OnlineIcon();
    static const QPixmap& OfflineIcon();

    // The refusal shown when a cell already shows as many TX as it can.
    static QString TooManyTxText();

    // The tool-tip text of the cell: one line per TX, then the RX.
    QString ToolTipText() const;

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* pEvent) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* pEvent) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* pEvent) override;
    void dropEvent(QGraphicsSceneDragDropEvent* pEvent) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* pEvent) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* pEvent) override;

private:
    enum PayloadKind { E_PK_NONE, E_PK_TX, E_PK_RX, E_PK_CELL };

    // What a drag carries, once its payload has been checked; anything stale, short or foreign is NONE.
    struct Payload
    {
        PayloadKind kind = E_PK_NONE;
        CQXIDev* pDev = nullptr;          // TX or RX payload
        CGpCellItem* pCell = nullptr;     // cell payload: an item of this grid
        int row = -1;
        int col = -1;
    };
    Payload ReadPayload(const QMimeData* pData) const;

    void MarkCell(CGpCellItem* pItem);
    void DropCell(const Payload& payload);
    void DropUnit(CQXIDev* pDev, bool bTx);
    void Refuse(const QString& text);

    CQXIScene* m_pScene = nullptr;
    int m_nRow = 0;
    int m_nCol = 0;
    bool m_bDropHighlight = false;
    bool m_bRxOnly = false;
    qint32 m_nHandle = 0;
};
