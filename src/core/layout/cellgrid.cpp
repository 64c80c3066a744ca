// Cells of a layout's grid, made on demand.

#include "core/layout/cellgrid.h"

namespace {
// What a position without a cell reads as; never written.
const T_Cell& EmptyCell()
{
    static const T_Cell s_empty;
    return s_empty;
}
} // namespace

// Builds only what is needed: the row table, then this row, then the cell. The position is checked
// by an assert alone, so callers must pass one inside the grid.
T_Cell& CCellGrid::Get(int row, int col)
{
    Q_ASSERT(Contains(row, col));
    if (m_rows.empty())
        m_rows.resize(static_cast<size_t>(m_nRows));
    Row& cells = m_rows[static_cast<size_t>(row)];
    if (cells.empty())
        cells.resize(static_cast<size_t>(m_nCols));
    std::unique_ptr<T_Cell>& pCell = cells[static_cast<size_t>(col)];
    if (!pCell) {
        pCell.reset(new T_Cell);
        ++m_nMade;
    }
    return *pCell;
}

T_Cell* CCellGrid::Find(int row, int col) const
{
    // A position inside the grid may still have no storage, since the table and unused rows stay
    // empty; hence the size checks.
    if (!Contains(row, col) || static_cast<size_t>(row) >= m_rows.size())
        return nullptr;
    const Row& cells = m_rows[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)].get() : nullptr;
}

const T_Cell& CCellGrid::At(int row, int col) const
{
    const T_Cell* pCell = Find(row, col);
    return pCell ? *pCell : EmptyCell();
}

// With 3 columns, index 7 is row 2, column 1. An index past the end gives a row outside the grid
// and reads as the empty cell.
const T_Cell& CCellGrid::at(int index) const
{
    if (m_nCols <= 0 || index < 0)
        return EmptyCell();
    return At(index / m_nCols, index % m_nCols);
}

void CCellGrid::Resize(int rows, int cols)
{
    if (rows <= 0 || cols <= 0) {
        rows = 0;
        cols = 0;
    }
    if (rows == m_nRows && cols == m_nCols)
        return;
    if (rows == 0 || m_nMade == 0) {
        m_rows.clear();
        m_nMade = 0;
    } else {
        // Made cells in the cut rows are counted off before the resize destroys them.
        if (m_rows.size() > static_cast<size_t>(rows)) {
            for (size_t r = static_cast<size_t>(rows); r < m_rows.size(); ++r) {
                for (const std::unique_ptr<T_Cell>& pCell : m_rows[r])
                    m_nMade -= pCell ? 1 : 0;
            }
        }
        m_rows.resize(static_cast<size_t>(rows));
        for (Row& cells : m_rows) {
            if (cells.empty())
                continue;
            for (size_t c = static_cast<size_t>(cols); c < cells.size(); ++c)
                m_nMade -= cells[c] ? 1 : 0;
            // Only the pointers move if the row is reallocated, so kept cells stay at their
            // addresses.
            cells.resize(static_cast<size_t>(cols));
        }
    }
    m_nRows = rows;
    m_nCols = cols;
}

void CCellGrid::DropEmpty()
{
    for (Row& cells : m_rows) {
        bool bAny = false;
        for (std::unique_ptr<T_Cell>& pCell : cells) {
            if (pCell && pCell->IsEmpty()) {
                pCell.reset();
                --m_nMade;
            }
            bAny = bAny || pCell;
        }
        // Swapping with a temporary frees the row's storage, which clear() would keep; Get sizes
        // it again when needed.
        if (!bAny)
            Row().swap(cells);
    }
    if (m_nMade == 0)
        std::vector<Row>().swap(m_rows);
}
