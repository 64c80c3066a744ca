#pragma once
// The layout grid editor's view: one cell item per cell of the layout or video wall shown, selection by
// click, right-button band and Ctrl+A, tool tips, the cell drag, repaints when a unit's state changes, and
// the cell menu with its operations (units, walls, OSD, the control dialogs).

#include <QGraphicsView>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSet>

#include "core/model/qxidefs.h"

class CGpCellItem;
class CQXIDev;
class CQXIDevMgr;
class CQXIScene;
class QHelpEvent;
class QMenu;
class QRubberBand;
struct T_VWRegion;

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
    CQXIScene* GetScene() const;

    // The cell item under a viewport position, or null.
    CGpCellItem* CellItemAt(const QPoint& viewportPos) const;

    // The selected cell items in row-major order (the graphics scene's own order is not stable).
    QList<CGpCellItem*> SelectedCells() const;
    // The video-wall regions the selected cells lie in, each once; returns their number.
    int GetSelectedVideoWalls(QSet<T_VWRegion*>& walls) const;

    // The cell menu for a right release over pClicked, built but not run; null without a layout or cell.
    // The caller owns it; its actions call this view's slots.
    QMenu* CreateCellMenu(CGpCellItem* pClicked);

    // The cell operations; with bCheckOnly nothing changes and the result tells whether the operation applies.
    bool DoRemoveTX(CQXIDev* pTx, bool bCheckOnly);
    bool DoRemoveRX(bool bCheckOnly);
    bool DoCombineCell(bool bCheckOnly);
    bool DoUncombineCell(bool bCheckOnly);
    bool DoRxOsd(bool bOn, bool bCheckOnly);

protected:
    bool event(QEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

protected slots:
    void slotChangeTX();
    void slotChangeRX();
    void slotSelectAll();
    void slotRemoveAll();
    void slotRemoveAllRX();
    void slotRemoveAllTX();
    void slotRemoveTX();
    void slotRemoveRX();
    void slotCombineCell();
    void slotUncombineCell();
    void slotShowVwProperties();
    void slotTurnRxOsdOn();
    void slotTurnRxOsdOff();
    void slotShowRemoteControl();
    void slotShowSerial();
    void slotShowCEC();
    void slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify);

private:
    // Tool tip of the cell at a viewport position; true when the event was handled.
    bool ShowCellToolTip(QHelpEvent* pEvent, const QPoint& viewportPos);
    // Drags the RX of the cell under the left-press origin to another cell.
    void StartCellDrag(QMouseEvent* pEvent);
    // Runs the cell menu of a right-button release over a cell at the global position.
    void ShowCellMenu(CGpCellItem* pItem, const QPoint& globalPos);

    CQXIDevMgr* DevMgr() const;
    // The unit (its handle) or region (its layout's handle and serial) that the sending menu action carries;
    // null for any other sender, for null data and for a unit or region that has gone since the menu was built.
    CQXIDev* SenderDev() const;
    T_VWRegion* SenderRegion() const;
    // Repaints the items of every cell, or of the cells inside a region's rectangle.
    void RepaintAll();
    void RepaintRect(int row, int col, int rowCount, int colCount);
    // Whether the manager still lists the unit.
    bool IsListed(const CQXIDev* pDev) const;
    // Asks the clear question; true on Yes, and only while the view still shows the layout it asked about.
    bool AskClear();

    // Held weakly: a layout removed from the project goes while the view may still name it.
    QPointer<CQXIScene> m_pScene;
    // Counts SetScene calls: each one deletes the cell items, and with them the operator's selection.
    quint32 m_nItemsBuilt = 0;
    QRubberBand* m_pRubberBand = nullptr;
    QPoint m_ptRightPress;
    QPoint m_ptLeftPress;
    bool m_bRxOnly = false;
};
