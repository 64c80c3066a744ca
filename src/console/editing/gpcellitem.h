#pragma once
// Placeholder of a grid view's cell item: the 0-based row and column of its cell.

#include <QGraphicsRectItem>

class CGpCellItem : public QGraphicsRectItem
{
public:
    CGpCellItem(int row, int column, QGraphicsItem* parent = nullptr);

    int GetRow() const { return m_nRow; }
    int GetColumn() const { return m_nColumn; }

private:
    int m_nRow;
    int m_nColumn;
};
