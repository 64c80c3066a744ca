#pragma once
// The video-wall tile of a group page. A TX dropped on it goes into the wall's default layout: into every
// cell outside a video-wall region, and into the region when the layout has exactly one.

#include "console/window/txdroptile.h"

class CQXIScene;
class QDropEvent;
class QTreeWidgetItem;

namespace Ui {
class CFormVW;
}

class CFormVW : public CTxDropTile
{
    Q_OBJECT
public:
    explicit CFormVW(QTreeWidgetItem* pVWItem, QWidget* parent = nullptr);
    ~CFormVW() override;

    QTreeWidgetItem* GetItem() const { return m_pVWItem; }
    bool IsAutoApply() const { return m_bAutoApply; }
    // The first layout of the manager's list owned by the wall (named like the item) that is its default.
    CQXIScene* DefaultLayout() const;

signals:
    void signalDoubleClick(QTreeWidgetItem* pVWItem);

public slots:
    void slotIsAutoAppy(bool isAuto);
    void slotOneKey(QDropEvent* event);
    void Apply();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void TxDropped(QDropEvent* event) override;

private:
    Ui::CFormVW* ui;
    QTreeWidgetItem* m_pVWItem;
    bool m_bAutoApply = false;
};
