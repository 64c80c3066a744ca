#pragma once
// The tree widget of the group tree: RX items are dragged out of it as unit cards. It accepts no drops.

#include <QPoint>
#include <QTreeWidget>

class QGroupWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit QGroupWidget(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_ptDragStart;
};
