#include "tablegraphicsview.h"

CTableGraphicsView::CTableGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
}
