#pragma once
// The RX tile of a group page. A TX dropped on it becomes the RX's source; the tile keeps its own one-cell
// layout (outside the manager's lists) through which the link is applied, at once with auto-apply or by the
// page's Apply.

#include <QPointer>

#include "console/window/txdroptile.h"

class CQXIDev;
class CQXIScene;
class QDropEvent;
class QMenu;

namespace Ui {
class CFormDevice;
}

class CFormDevice : public CTxDropTile
{
    Q_OBJECT
public:
    explicit CFormDevice(CQXIDev* pRx, QWidget* parent = nullptr);
    ~CFormDevice() override;

    // The RX; null once it has been deleted.
    CQXIDev* GetDev() const { return m_pRx.data(); }
    // The tile's own one-cell layout: the RX, and the TX units dropped since the tile was built.
    CQXIScene* GetScene() const { return m_pScene; }
    bool IsAutoApply() const { return m_bAutoApply; }
    // The menu the right button opens; the caller owns it.
    QMenu* CreateContextMenu();

signals:
    void signalDoubleClick(CQXIDev* pDev);

public slots:
    void slotIsAutoAppy(bool isAuto);
    void slotOneKey(QDropEvent* event);
    void Apply();

private slots:
    void slotChangeTX();
    void slotRemoveTX();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void TxDropped(QDropEvent* event) override;

private:
    void SetTx(CQXIDev* pTx);
    // The RX is still listed and the page still keeps the tile.
    bool IsLive() const;

    Ui::CFormDevice* ui;
    QPointer<CQXIDev> m_pRx;
    CQXIScene* m_pScene;
    bool m_bAutoApply = false;
    bool m_bInMenu = false;
    bool m_bLetGo = false; // the page let go of the tile while its menu ran
};
