#pragma once
// The unit list of the device list frame: a tree widget from which TX and RX rows are dragged as unit cards.
// It accepts no drops.

#include <QPoint>
#include <QTreeWidget>

class CQXIDev;

class QDevListWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit QDevListWidget(QWidget* parent = nullptr);

    // A row keeps its unit as a registry handle in column 0 under the user role.
    static void SetItemDev(QTreeWidgetItem* pItem, CQXIDev* pDev);
    // The live unit of a row, null for none or a unit that is gone.
    static CQXIDev* ItemDev(const QTreeWidgetItem* pItem);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint m_ptDragStart;
};
