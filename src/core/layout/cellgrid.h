#pragma once
// The cells of a layout's grid, made when something is placed in them or they are asked for: a layout
// costs memory for what it holds, not for its size. A made cell keeps its address until the grid is
// resized past it or destroyed.
//
// Read as a list (size, at, iteration) the grid shows every position in row-major order; a position
// without a cell reads as an empty cell.

#include <QList>

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

class CQXIDev;
struct T_VWRegion;

// One grid cell.
struct T_Cell
{
    QList<CQXIDev*> tx;             // sources shown by the cell, in order, at most 16
    CQXIDev* rx = nullptr;          // the cell's RX, or null
    T_VWRegion* region = nullptr;   // the region owning the cell, or null

    bool IsEmpty() const { return tx.isEmpty() && !rx && !region; }
};

class CCellGrid
{
public:
    CCellGrid() = default;
    CCellGrid(const CCellGrid&) = delete;
    CCellGrid& operator=(const CCellGrid&) = delete;

    int Rows() const { return m_nRows; }
    int Cols() const { return m_nCols; }
    bool Contains(int row, int col) const { return row >= 0 && row < m_nRows && col >= 0 && col < m_nCols; }

    // The cell at a position inside the grid, made when it does not exist yet.
    T_Cell& Get(int row, int col);
    // The cell at a position, or null when none was made (or the position lies outside).
    T_Cell* Find(int row, int col) const;
    // The cell at a position, or an empty cell when none was made (or the position lies outside).
    const T_Cell& At(int row, int col) const;

    // New size; cells inside both sizes stay where they are (same address), the others are dropped.
    void Resize(int rows, int cols);
    void Clear() { Resize(0, 0); }
    // Number of cells made.
    int MadeCount() const { return m_nMade; }

    // Every made cell in row-major order; f(row, col, cell).
    template <typename F>
    void ForEach(F&& f) { Visit(m_rows, [&f](int r, int c, T_Cell& cell) { f(r, c, cell); return false; }); }
    template <typename F>
    void ForEach(F&& f) const
    {
        Visit(m_rows, [&f](int r, int c, const T_Cell& cell) { f(r, c, cell); return false; });
    }
    // Stops at the first made cell for which f(row, col, cell) returns true; returns whether one did.
    template <typename F>
    bool Any(F&& f) { return Visit(m_rows, f); }
    template <typename F>
    bool Any(F&& f) const
    {
        return Visit(m_rows, [&f](int r, int c, const T_Cell& cell) { return f(r, c, cell); });
    }
    // Drops the made cells that hold nothing.
    void DropEmpty();

    // List view: every position, row-major.
    class ConstIterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T_Cell;
        using difference_type = std::ptrdiff_t;
        using pointer = const T_Cell*;
        using reference = const T_Cell&;

        ConstIterator() = default;
        ConstIterator(const CCellGrid* pGrid, int index) : m_pGrid(pGrid), m_nIndex(index) {}
        reference operator*() const { return m_pGrid->at(m_nIndex); }
        pointer operator->() const { return &m_pGrid->at(m_nIndex); }
        reference operator[](difference_type n) const { return m_pGrid->at(m_nIndex + static_cast<int>(n)); }
        ConstIterator& operator++() { ++m_nIndex; return *this; }
        ConstIterator operator++(int) { ConstIterator it = *this; ++m_nIndex; return it; }
        ConstIterator& operator--() { --m_nIndex; return *this; }
        ConstIterator operator--(int) { ConstIterator it = *this; --m_nIndex; return it; }
        ConstIterator& operator+=(difference_type n) { m_nIndex += static_cast<int>(n); return *this; }
        ConstIterator& operator-=(difference_type n) { m_nIndex -= static_cast<int>(n); return *this; }
        ConstIterator operator+(difference_type n) const { return ConstIterator(m_pGrid, m_nIndex + static_cast<int>(n)); }
        ConstIterator operator-(difference_type n) const { return ConstIterator(m_pGrid, m_nIndex - static_cast<int>(n)); }
        difference_type operator-(const ConstIterator& o) const { return m_nIndex - o.m_nIndex; }
        bool operator==(const ConstIterator& o) const { return m_nIndex == o.m_nIndex && m_pGrid == o.m_pGrid; }
        bool operator!=(const ConstIterator& o) const { return !(*this == o); }
        bool operator<(const ConstIterator& o) const { return m_nIndex < o.m_nIndex; }
        bool operator>(const ConstIterator& o) const { return m_nIndex > o.m_nIndex; }
        bool operator<=(const ConstIterator& o) const { return m_nIndex <= o.m_nIndex; }
        bool operator>=(const ConstIterator& o) const { return m_nIndex >= o.m_nIndex; }

    private:
        const CCellGrid* m_pGrid = nullptr;
        int m_nIndex = 0;
    };
    using const_iterator = ConstIterator;
    using value_type = T_Cell;
    using size_type = int;

    int size() const { return m_nRows * m_nCols; }
    int count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    // Row-major index: row x columns + column.
    const T_Cell& at(int index) const;
    const T_Cell& operator[](int index) const { return at(index); }
    ConstIterator begin() const { return ConstIterator(this, 0); }
    ConstIterator end() const { return ConstIterator(this, size()); }
    ConstIterator cbegin() const { return begin(); }
    ConstIterator cend() const { return end(); }

private:
    using Row = std::vector<std::unique_ptr<T_Cell>>;

    template <typename F>
    static bool Visit(const std::vector<Row>& rows, F&& f)
    {
        for (size_t r = 0; r < rows.size(); ++r) {
            const Row& cells = rows[r];
            for (size_t c = 0; c < cells.size(); ++c) {
                if (T_Cell* pCell = cells[c].get()) {
                    if (f(static_cast<int>(r), static_cast<int>(c), *pCell))
                        return true;
                }
            }
        }
        return false;
    }

    int m_nRows = 0;
    int m_nCols = 0;
    int m_nMade = 0;
    // Rows that hold a made cell are sized to the columns; the others and the table itself stay empty.
    std::vector<Row> m_rows;
};
