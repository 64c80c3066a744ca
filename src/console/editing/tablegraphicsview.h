#pragma once
// The layout grid editor's view: one cell item per cell of the layout or video wall shown, selection by
// click, right-button band and Ctrl+A, tool tips, the cell drag, and repaints when a unit's state changes.

#include <QGraphicsView>
#include <QPoint>

#include "qxidefs.h"

class CGpCellItem;
class CQXIDev;
class CQXIScene;
class QHelpEvent;
class QRubberBand;

class CTableGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CTableGraphicsView(QWidget* parent = nullptr);

    // With true the view shows and edits only the RX side of the cells; cell items copy it when
    // SetScene makes them.
    void SetRxOnlyMode(bool bRxOnly) { m_bRxOnly = bRxOnly; }
    bool IsRxOnlyMode() const { return m_bRxOnly; }
    // Shows a layout or video wall (null: nothing); the view does not own it.
    void SetScene(CQXIScene* pScene);
    CQXIScene* GetScene() const { return m_pScene; }

    // The cell item under a viewport position, or null.
    CGpCellItem* CellItemAt(const QPoint& viewportPos) const;

protected:
    bool event(QEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

protected slots:
    void slotSelectAll();
    void slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify);

private:
    // Tool tip of the cell at a viewport position; true when the event was handled.
    bool ShowCellToolTip(QHelpEvent* pEvent, const QPoint& viewportPos);
    // Drags the RX of the cell under the left-press origin to another cell.
    void StartCellDrag(QMouseEvent* pEvent);
    // The cell menu opened by a right-button release over a cell; the menu's entries are added here.
    void ShowCellMenu(CGpCellItem* pItem, const QPoint& globalPos);

    CQXIScene* m_pScene = nullptr;
    QRubberBand* m_pRubberBand = nullptr;
    QPoint m_ptRightPress;
    QPoint m_ptLeftPress;
    bool m_bRxOnly = false;
};
