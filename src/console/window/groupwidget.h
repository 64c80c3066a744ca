#pragma once
// The tree widget of the group tree.

#include <QTreeWidget>

class QGroupWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit QGroupWidget(QWidget* parent = nullptr);
};
