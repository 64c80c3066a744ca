#include "gpcellitem.h"

CGpCellItem::CGpCellItem(int row, int column, QGraphicsItem* parent)
    : QGraphicsRectItem(parent), m_nRow(row), m_nColumn(column)
{
}
