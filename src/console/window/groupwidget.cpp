#include "groupwidget.h"

QGroupWidget::QGroupWidget(QWidget* parent)
    : QTreeWidget(parent)
{
}
