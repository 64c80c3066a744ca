// Layout model: naming, grid, regions, adjustments and location.

#include "qxiscene.h"

#include <algorithm>

#include "qxidev.h"
#include "qxidevmgr.h"

namespace {
const int kMaxGridSize = 255;
}

CQXIScene::CQXIScene(CQXIDevMgr* pMgr, const QString& name)
    : QObject(nullptr)
    , m_pMgr(pMgr)
    , m_strName(name)
{
    InitApplyEngine();
}

CQXIScene::~CQXIScene()
{
    // Units are never owned; regions and apply records are.
    qDeleteAll(m_appliedWalls);
    m_appliedWalls.clear();
    qDeleteAll(m_regions);
    m_regions.clear();
    m_cells.clear();
}

void CQXIScene::SetName(const QString& name)
{
    m_strName = name;
}

QString CQXIScene::GetLayoutName() const
{
    const int i = m_strName.indexOf('-');
    return i < 0 ? m_strName : m_strName.mid(i + 1);
}

QString CQXIScene::GetOwnerName() const
{
    const int i = m_strName.indexOf('-');
    return i < 0 ? m_strName : m_strName.left(i);
}

void CQXIScene::SetAutoApply(bool bAutoApply)
{
    m_bAutoApply = bAutoApply;
}

void CQXIScene::SetLocation(const QString& loc)
{
    if (loc == m_strLocation)
        return;
    m_strLocation = loc;
    const bool bHasOwner = m_strName.contains('-');
    if (!loc.isEmpty()) {
        for (T_Cell& cell : m_cells) {
            if (cell.rx && cell.rx->GetLocation() != loc)
                cell.rx->SetLocation(loc);
        }
        if (bHasOwner) {
            // Siblings share the location; their own RX units are left as they are.
            for (CQXIScene* pSibling : GetSiblingLayouts(GetOwnerName()))
                pSibling->m_strLocation = loc;
        }
    } else if (bHasOwner) {
        const QList<CQXIScene*> siblings = GetSiblingLayouts(GetOwnerName());
        if (!siblings.isEmpty())
            m_strLocation = siblings.first()->m_strLocation;
    }
}

QList<CQXIScene*> CQXIScene::GetSiblingLayouts(QString ownerName) const
{
    QList<CQXIScene*> result;
    if (!m_pMgr)
        return result;
    for (CQXIScene* pScene : m_pMgr->GetSceneList()) {
        if (pScene && pScene->GetOwnerName() == ownerName && pScene->GetName() != m_strName)
            result.append(pScene);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Grid

bool CQXIScene::FindDevCell(CQXIDev* pDev, int& row, int& col) const
{
    if (!pDev || !IsInsideGrid(row, col))
        return false;
    const CQXIDev::DevType type = pDev->GetDevType();
    if (type != CQXIDev::E_DT_TX && type != CQXIDev::E_DT_RX)
        return false;
    for (int r = row; r < m_nRows; ++r) {
        for (int c = (r == row ? col : 0); c < m_nCols; ++c) {
            const T_Cell& cell = m_cells[r * m_nCols + c];
            const bool bFound = type == CQXIDev::E_DT_TX ? cell.tx.contains(pDev) : cell.rx == pDev;
            if (bFound) {
                row = r;
                col = c;
                return true;
            }
        }
    }
    return false;
}

bool CQXIScene::ContainsDev(CQXIDev* pDev) const
{
    if (!pDev)
        return false;
    const CQXIDev::DevType type = pDev->GetDevType();
    if (type == CQXIDev::E_DT_TX) {
        for (const T_Cell& cell : m_cells) {
            if (cell.tx.contains(pDev))
                return true;
        }
    } else if (type == CQXIDev::E_DT_RX) {
        for (const T_Cell& cell : m_cells) {
            if (cell.rx == pDev)
                return true;
        }
    }
    return false;
}

T_VWRegion* CQXIScene::GetVWRegionOfDev(CQXIDev* pDev) const
{
    if (!pDev)
        return nullptr;
    const bool bTx = pDev->GetDevType() == CQXIDev::E_DT_TX;
    for (T_VWRegion* pRegion : m_regions) {
        if (bTx) {
            const int rowsToLook = pRegion->mode == 1 ? pRegion->rowCount : 1;
            for (int r = 0; r < rowsToLook; ++r) {
                if (m_cells[(pRegion->row + r) * m_nCols + pRegion->col].tx.contains(pDev))
                    return pRegion;
            }
        } else {
            for (int r = 0; r < pRegion->rowCount; ++r) {
                for (int c = 0; c < pRegion->colCount; ++c) {
                    if (m_cells[(pRegion->row + r) * m_nCols + pRegion->col + c].rx == pDev)
                        return pRegion;
                }
            }
        }
    }
    return nullptr;
}

void CQXIScene::SetRowCol(int rows, int cols)
{
    if (rows < 0 || cols < 0 || rows > kMaxGridSize || cols > kMaxGridSize)
        return;
    if (rows == m_nRows && cols == m_nCols)
        return;

    // A cell list that does not match its size is not trusted: no old cell survives.
    if (m_cells.size() != m_nRows * m_nCols) {
        m_nRows = 0;
        m_nCols = 0;
        m_cells.clear();
    }

    if (rows == 0 || cols == 0) {
        DeleteAllVWRegions();
        m_nRows = 0;
        m_nCols = 0;
        m_cells.clear();
        return;
    }

    const int oldRows = m_nRows;
    const int oldCols = m_nCols;
    QVector<T_Cell> cells(rows * cols);
    QSet<T_VWRegion*> kept;
    QSet<T_VWRegion*> dropped;
    for (int r = 0; r < rows && r < oldRows; ++r) {
        for (int c = 0; c < cols && c < oldCols; ++c) {
            T_Cell& cell = cells[r * cols + c];
            cell = m_cells[r * oldCols + c];
            T_VWRegion* pRegion = cell.region;
            if (!pRegion || kept.contains(pRegion))
                continue;
            if (dropped.contains(pRegion)) {
                cell.region = nullptr;
                continue;
            }
            // First meeting, at the region's top-left cell: clip it to the new size.
            if (pRegion->row + pRegion->rowCount > rows)
                pRegion->rowCount = rows - pRegion->row;
            if (pRegion->col + pRegion->colCount > cols)
                pRegion->colCount = cols - pRegion->col;
            if (pRegion->rowCount <= 1 && pRegion->colCount <= 1) {
                dropped.insert(pRegion);
                cell.region = nullptr;
            } else {
                kept.insert(pRegion);
            }
        }
    }

    QList<T_VWRegion*> regions;
    for (T_VWRegion* pRegion : qAsConst(m_regions)) {
        if (kept.contains(pRegion)) {
            regions.append(pRegion);
        } else {
            ForgetRegion(pRegion);
            delete pRegion;
        }
    }
    m_regions = regions;
    m_cells = cells;
    m_nRows = rows;
    m_nCols = cols;
}

bool CQXIScene::IsInAnyCell(CQXIDev* pDev) const
{
    if (!pDev)
        return false;
    for (const T_Cell& cell : m_cells) {
        if (cell.rx == pDev || cell.tx.contains(pDev))
            return true;
    }
    return false;
}

void CQXIScene::DropDevState(CQXIDev* pDev)
{
    m_devSetups.remove(pDev);
    OnDevRemoved(pDev);
}

int CQXIScene::RemoveDev(CQXIDev* pDev)
{
    if (!pDev)
        return 0;
    int count = 0;
    for (T_Cell& cell : m_cells) {
        if (cell.tx.removeAll(pDev) > 0)
            ++count;
        if (cell.rx == pDev) {
            cell.rx = nullptr;
            ++count;
        }
    }
    DropDevState(pDev);
    return count;
}

bool CQXIScene::RemoveDevFromCell(int row, int col, CQXIDev* pDev)
{
    T_Cell* pCell = GetCell(row, col);
    if (!pCell)
        return false;
    pCell->tx.removeAll(pDev);
    if (pDev && pCell->rx == pDev)
        pCell->rx = nullptr;
    // A unit may sit in other cells too (a single-host wall's TX is in every cell of its region):
    // its adjustment and its place in a running apply stay while it does.
    if (!IsInAnyCell(pDev))
        DropDevState(pDev);
    return true;
}

void CQXIScene::ClearCells()
{
    DeleteAllVWRegions();
    for (T_Cell& cell : m_cells) {
        cell.tx.clear();
        cell.rx = nullptr;
        cell.region = nullptr;
    }
}

void CQXIScene::ClearAllRx()
{
    for (T_Cell& cell : m_cells) {
        if (!cell.rx)
            continue;
        CQXIDev* pRx = cell.rx;
        pRx->SetVideoWall(nullptr);
        if (m_pMgr)
            m_pMgr->EmitDevChangeForList(pRx);
        cell.rx = nullptr;
    }
}

void CQXIScene::ClearAllTx()
{
    for (T_Cell& cell : m_cells)
        cell.tx.clear();
}

void CQXIScene::CopyRxFrom(CQXIScene* pSrc, int rows, int cols)
{
    if (!pSrc || pSrc == this)
        return;
    // Layouts of one wall may differ in size: only the rows and columns both grids have are copied, cell by
    // cell at the same row and column.
    const int nRows = std::min({rows, m_nRows, pSrc->m_nRows});
    const int nCols = std::min({cols, m_nCols, pSrc->m_nCols});
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nCols; ++c) {
            T_Cell* pTo = GetCell(r, c);
            const T_Cell* pFrom = pSrc->GetCell(r, c);
            if (pTo && pFrom)
                pTo->rx = pFrom->rx;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Regions

bool CQXIScene::IsVWRectValid(int row, int col, int rowCount, int colCount) const
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return false;
    if (rowCount < 1 || rowCount > m_nRows || colCount < 1 || colCount > m_nCols)
        return false;
    if (rowCount == 1 && colCount == 1)
        return false;
    if (row + rowCount > m_nRows || col + colCount > m_nCols)
        return false;
    if (m_cells.size() != m_nRows * m_nCols)
        return false;
    for (int r = row; r < row + rowCount; ++r) {
        for (int c = col; c < col + colCount; ++c) {
            const T_Cell& cell = m_cells[r * m_nCols + c];
            if (cell.region || cell.tx.size() > 1)
                return false;
            if (!cell.tx.isEmpty() && !IsWallCapable(cell.tx.first()))
                return false;
            if (cell.rx && !IsWallCapable(cell.rx))
                return false;
        }
    }
    return true;
}

bool CQXIScene::CreateVWRegion(const T_VWRegion& r)
{
    if (!IsVWRectValid(r.row, r.col, r.rowCount, r.colCount))
        return false;

    const bool bMulti = r.mode == 1;
    const int sourceRows = bMulti ? r.rowCount : 1;
    QList<CQXIDev*> rowTx;
    for (int i = 0; i < sourceRows; ++i) {
        CQXIDev* pTx = nullptr;
        for (int c = r.col; c < r.col + r.colCount; ++c) {
            const T_Cell& cell = m_cells[(r.row + i) * m_nCols + c];
            if (!cell.tx.isEmpty()) {
                pTx = cell.tx.first();
                break;
            }
        }
        // A TX drives at most one region of the layout.
        if (pTx && GetVWRegionOfDev(pTx))
            return false;
        rowTx.append(pTx);
    }

    T_VWRegion* pRegion = new T_VWRegion(r);
    for (int i = 0; i < r.rowCount; ++i) {
        CQXIDev* pTx = rowTx[bMulti ? i : 0];
        for (int c = r.col; c < r.col + r.colCount; ++c) {
            T_Cell& cell = m_cells[(r.row + i) * m_nCols + c];
            cell.region = pRegion;
            cell.tx.clear();
            if (pTx)
                cell.tx.append(pTx);
        }
    }
    m_regions.append(pRegion);
    return true;
}

void CQXIScene::DetachRegion(T_VWRegion* pRegion)
{
    // Every cell pointing at the region loses it, wherever it lies.
    for (T_Cell& cell : m_cells) {
        if (cell.region == pRegion)
            cell.region = nullptr;
    }
}

void CQXIScene::AddVWRegion(T_VWRegion* pRegion)
{
    if (!pRegion)
        return;
    QList<T_VWRegion*> overlapped;
    for (int r = pRegion->row; r < pRegion->row + pRegion->rowCount; ++r) {
        for (int c = pRegion->col; c < pRegion->col + pRegion->colCount; ++c) {
            T_VWRegion* pOld = m_cells[r * m_nCols + c].region;
            if (pOld && pOld != pRegion && !overlapped.contains(pOld))
                overlapped.append(pOld);
        }
    }
    // Overlapped regions go entirely, so none of their cells outside the new rectangle keeps them.
    for (T_VWRegion* pOld : overlapped)
        DeleteVWRegion(pOld);
    for (int r = pRegion->row; r < pRegion->row + pRegion->rowCount; ++r) {
        for (int c = pRegion->col; c < pRegion->col + pRegion->colCount; ++c)
            m_cells[r * m_nCols + c].region = pRegion;
    }
    if (!m_regions.contains(pRegion))
        m_regions.append(pRegion);
}

void CQXIScene::DeleteVWRegion(T_VWRegion* pRegion)
{
    if (!pRegion || !m_regions.contains(pRegion))
        return;
    DetachRegion(pRegion);
    m_regions.removeAll(pRegion);
    ForgetRegion(pRegion);
    delete pRegion;
}

bool CQXIScene::DeleteVWRegionsInRect(int row, int col, int rowCount, int colCount)
{
    if (!IsInsideGrid(row, col) || rowCount < 1 || colCount < 1 || row + rowCount > m_nRows
        || col + colCount > m_nCols)
        return false;
    QList<T_VWRegion*> found;
    for (int r = row; r < row + rowCount; ++r) {
        for (int c = col; c < col + colCount; ++c) {
            T_VWRegion* pRegion = m_cells[r * m_nCols + c].region;
            if (pRegion && !found.contains(pRegion))
                found.append(pRegion);
        }
    }
    for (T_VWRegion* pRegion : found)
        DeleteVWRegion(pRegion);
    return true;
}

void CQXIScene::DeleteAllVWRegions()
{
    // Cells never keep a pointer to a deleted region, even before the caller rebuilds them.
    for (T_Cell& cell : m_cells)
        cell.region = nullptr;
    for (T_VWRegion* pRegion : qAsConst(m_regions))
        ForgetRegion(pRegion);
    qDeleteAll(m_regions);
    m_regions.clear();
}

bool CQXIScene::SetVWRegionMode(T_VWRegion* pRegion, int mode)
{
    if (!ContainsVWRegion(pRegion) || pRegion->mode == mode)
        return false;
    const QList<CQXIDev*> firstTx = m_cells[pRegion->row * m_nCols + pRegion->col].tx;
    for (int r = 0; r < pRegion->rowCount; ++r) {
        for (int c = 0; c < pRegion->colCount; ++c) {
            T_Cell& cell = m_cells[(pRegion->row + r) * m_nCols + pRegion->col + c];
            cell.region = pRegion;
            if (r == 0 || mode == 0)
                cell.tx = firstTx;
            else if (mode == 1)
                cell.tx.clear();
        }
    }
    pRegion->mode = mode;
    return true;
}

T_VWRegion* CQXIScene::FindVWRegionByName(QString name, T_VWRegion* pExclude) const
{
    for (T_VWRegion* pRegion : m_regions) {
        if (pRegion != pExclude && pRegion->name == name)
            return pRegion;
    }
    return nullptr;
}
