// Layout model: naming, grid, regions, adjustments and location.

#include "core/layout/qxiscene.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/layout/scenehost.h"
#include "core/model/productlookup.h"
#include "core/unit/qxidev.h"

namespace {
const int kMaxGridSize = 255;
// Process-wide, so that a serial also tells regions of different layouts apart.
std::atomic<quint64> g_nLastRegionSerial{0};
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
    m_grid.Clear();
}

const CProductLookup* CQXIScene::Products() const
{
    return CProductLookup::Of(m_pMgr);
}

CSceneHost* CQXIScene::Host() const
{
    return CSceneHost::Of(m_pMgr);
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
        m_grid.ForEach([&loc](int, int, T_Cell& cell) {
            if (cell.rx && cell.rx->GetLocation() != loc)
                cell.rx->SetLocation(loc);
        });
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
    const CSceneHost* pHost = Host();
    if (!pHost)
        return result;
    for (CQXIScene* pScene : pHost->GetLayoutsOfOwner(ownerName)) {
        if (pScene->GetName() != m_strName)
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
    const int startRow = row;
    const int startCol = col;
    return m_grid.Any([&](int r, int c, const T_Cell& cell) {
        if (r < startRow || (r == startRow && c < startCol))
            return false;
        if (type == CQXIDev::E_DT_TX ? !cell.tx.contains(pDev) : cell.rx != pDev)
            return false;
        row = r;
        col = c;
        return true;
    });
}

bool CQXIScene::ContainsDev(CQXIDev* pDev) const
{
    if (!pDev)
        return false;
    const CQXIDev::DevType type = pDev->GetDevType();
    if (type == CQXIDev::E_DT_TX)
        return m_grid.Any([pDev](int, int, const T_Cell& cell) { return cell.tx.contains(pDev); });
    if (type == CQXIDev::E_DT_RX)
        return m_grid.Any([pDev](int, int, const T_Cell& cell) { return cell.rx == pDev; });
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
                if (m_grid.At(pRegion->row + r, pRegion->col).tx.contains(pDev))
                    return pRegion;
            }
        } else {
            for (int r = 0; r < pRegion->rowCount; ++r) {
                for (int c = 0; c < pRegion->colCount; ++c) {
                    if (m_grid.At(pRegion->row + r, pRegion->col + c).rx == pDev)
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
    if (rows == GetRowCount() && cols == GetColCount())
        return;

    if (rows == 0 || cols == 0) {
        DeleteAllVWRegions();
        m_grid.Clear();
        return;
    }

    // A region whose top-left cell stays is clipped to the new size and kept while it holds more than one
    // cell; the others go. Cells inside both sizes keep their units (and their addresses), the rest are dropped.
    QList<T_VWRegion*> kept;
    QList<T_VWRegion*> dropped;
    for (T_VWRegion* pRegion : qAsConst(m_regions)) {
        if (pRegion->row < rows && pRegion->col < cols) {
            if (pRegion->row + pRegion->rowCount > rows)
                pRegion->rowCount = rows - pRegion->row;
            if (pRegion->col + pRegion->colCount > cols)
                pRegion->colCount = cols - pRegion->col;
            if (pRegion->rowCount > 1 || pRegion->colCount > 1) {
                kept.append(pRegion);
                continue;
            }
        }
        dropped.append(pRegion);
    }
    for (T_VWRegion* pRegion : qAsConst(dropped)) {
        DetachRegion(pRegion);
        ForgetRegion(pRegion);
        delete pRegion;
    }
    m_regions = kept;
    m_grid.Resize(rows, cols);
    // Addresses of cells are not kept across a resize: cells left with nothing go.
    m_grid.DropEmpty();
}

bool CQXIScene::IsInAnyCell(CQXIDev* pDev) const
{
    if (!pDev)
        return false;
    return m_grid.Any([pDev](int, int, const T_Cell& cell) { return cell.rx == pDev || cell.tx.contains(pDev); });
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
    m_grid.ForEach([pDev, &count](int, int, T_Cell& cell) {
        if (cell.tx.removeAll(pDev) > 0)
            ++count;
        if (cell.rx == pDev) {
            cell.rx = nullptr;
            ++count;
        }
    });
    DropDevState(pDev);
    return count;
}

bool CQXIScene::RemoveDevFromCell(int row, int col, CQXIDev* pDev)
{
    if (!IsInsideGrid(row, col))
        return false;
    if (T_Cell* pCell = m_grid.Find(row, col)) {
        pCell->tx.removeAll(pDev);
        if (pDev && pCell->rx == pDev)
            pCell->rx = nullptr;
    }
    // A unit may sit in other cells too (a single-host wall's TX is in every cell of its region):
    // its adjustment and its place in a running apply stay while it does.
    if (!IsInAnyCell(pDev))
        DropDevState(pDev);
    return true;
}

void CQXIScene::ClearCells()
{
    DeleteAllVWRegions();
    m_grid.ForEach([](int, int, T_Cell& cell) {
        cell.tx.clear();
        cell.rx = nullptr;
        cell.region = nullptr;
    });
}

void CQXIScene::ClearAllRx()
{
    m_grid.ForEach([this](int, int, T_Cell& cell) {
        if (!cell.rx)
            return;
        CQXIDev* pRx = cell.rx;
        pRx->SetVideoWall(nullptr);
        if (CSceneHost* pHost = Host())
            pHost->EmitDevChangeForList(pRx);
        cell.rx = nullptr;
    });
}

void CQXIScene::ClearAllTx()
{
    m_grid.ForEach([](int, int, T_Cell& cell) { cell.tx.clear(); });
}

void CQXIScene::CopyRxFrom(CQXIScene* pSrc, int rows, int cols)
{
    if (!pSrc || pSrc == this)
        return;
    // Layouts of one wall may differ in size: only the rows and columns both grids have are copied, cell by
    // cell at the same row and column. Cells that neither side made stay unmade.
    const int nRows = std::min({rows, GetRowCount(), pSrc->GetRowCount()});
    const int nCols = std::min({cols, GetColCount(), pSrc->GetColCount()});
    const auto inside = [nRows, nCols](int r, int c) { return r < nRows && c < nCols; };
    m_grid.ForEach([&](int r, int c, T_Cell& cell) {
        if (inside(r, c))
            cell.rx = pSrc->m_grid.At(r, c).rx;
    });
    pSrc->m_grid.ForEach([&](int r, int c, const T_Cell& from) {
        if (inside(r, c) && from.rx)
            m_grid.Get(r, c).rx = from.rx;
    });
}

// ---------------------------------------------------------------------------------------------
// Regions

bool CQXIScene::IsVWRectValid(int row, int col, int rowCount, int colCount) const
{
    const int nRows = GetRowCount();
    const int nCols = GetColCount();
    if (row < 0 || row >= nRows || col < 0 || col >= nCols)
        return false;
    if (rowCount < 1 || rowCount > nRows || colCount < 1 || colCount > nCols)
        return false;
    if (rowCount == 1 && colCount == 1)
        return false;
    if (row + rowCount > nRows || col + colCount > nCols)
        return false;
    for (int r = row; r < row + rowCount; ++r) {
        for (int c = col; c < col + colCount; ++c) {
            const T_Cell& cell = m_grid.At(r, c);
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
            const T_Cell& cell = m_grid.At(r.row + i, c);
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
            T_Cell& cell = m_grid.Get(r.row + i, c);
            cell.region = pRegion;
            cell.tx.clear();
            if (pTx)
                cell.tx.append(pTx);
        }
    }
    ListRegion(pRegion);
    return true;
}

void CQXIScene::ListRegion(T_VWRegion* pRegion)
{
    pRegion->serial = ++g_nLastRegionSerial;
    m_regions.append(pRegion);
}

T_VWRegion* CQXIScene::FindVWRegionBySerial(quint64 serial) const
{
    if (serial == 0)
        return nullptr;
    for (T_VWRegion* pRegion : m_regions) {
        if (pRegion->serial == serial)
            return pRegion;
    }
    return nullptr;
}

void CQXIScene::DetachRegion(T_VWRegion* pRegion)
{
    // Every cell pointing at the region loses it, wherever it lies.
    m_grid.ForEach([pRegion](int, int, T_Cell& cell) {
        if (cell.region == pRegion)
            cell.region = nullptr;
    });
}

void CQXIScene::AddVWRegion(T_VWRegion* pRegion)
{
    if (!pRegion)
        return;
    QList<T_VWRegion*> overlapped;
    for (int r = pRegion->row; r < pRegion->row + pRegion->rowCount; ++r) {
        for (int c = pRegion->col; c < pRegion->col + pRegion->colCount; ++c) {
            T_VWRegion* pOld = m_grid.At(r, c).region;
            if (pOld && pOld != pRegion && !overlapped.contains(pOld))
                overlapped.append(pOld);
        }
    }
    // Overlapped regions go entirely, so none of their cells outside the new rectangle keeps them.
    for (T_VWRegion* pOld : overlapped)
        DeleteVWRegion(pOld);
    for (int r = pRegion->row; r < pRegion->row + pRegion->rowCount; ++r) {
        for (int c = pRegion->col; c < pRegion->col + pRegion->colCount; ++c) {
            if (m_grid.Contains(r, c))
                m_grid.Get(r, c).region = pRegion;
        }
    }
    if (!m_regions.contains(pRegion))
        ListRegion(pRegion);
}

void CQXIScene::AddVWRegions(const QList<T_VWRegion*>& regions)
{
    const int nRows = GetRowCount();
    const int nCols = GetColCount();
    // Taken one by one where the layout already has regions (their cells decide what a new one deletes), or
    // where a region is listed twice or does not lie inside the grid.
    bool bOneByOne = !m_regions.isEmpty();
    QSet<T_VWRegion*> seen;
    for (T_VWRegion* pRegion : regions) {
        if (bOneByOne)
            break;
        if (!pRegion)
            continue;
        bOneByOne = seen.contains(pRegion) || pRegion->row < 0 || pRegion->col < 0 || pRegion->rowCount < 1
                    || pRegion->colCount < 1 || pRegion->rowCount > nRows - pRegion->row
                    || pRegion->colCount > nCols - pRegion->col;
        seen.insert(pRegion);
    }
    if (bOneByOne) {
        for (T_VWRegion* pRegion : regions)
            AddVWRegion(pRegion);
        return;
    }

    // One at a time, each region deletes the earlier ones its rectangle meets, and it stays until a later one
    // meets it: so a region is kept exactly when no later region of the list overlaps it. Walking the list
    // backwards with a bitmap of the cells the later ones cover tells which.
    const int words = (nCols + 63) / 64;
    std::vector<quint64> covered(static_cast<size_t>(nRows) * static_cast<size_t>(words), 0);
    const auto rowSpan = [&](const T_VWRegion* p, int r, const auto& onWord) {
        const int first = p->col;
        const int last = p->col + p->colCount - 1;
        for (int w = first / 64; w <= last / 64; ++w) {
            const int lo = w == first / 64 ? first % 64 : 0;
            const int hi = w == last / 64 ? last % 64 : 63;
            const quint64 upTo = hi == 63 ? ~quint64(0) : (quint64(1) << (hi + 1)) - 1;
            const quint64 mask = upTo & ~((quint64(1) << lo) - 1);
            if (onWord(covered[static_cast<size_t>(r) * static_cast<size_t>(words) + static_cast<size_t>(w)], mask))
                return true;
        }
        return false;
    };
    // Once the later regions cover the whole grid, every earlier one is met without looking.
    const qint64 cells = qint64(nRows) * nCols;
    qint64 nCovered = 0;
    QVector<bool> kept(regions.size(), false);
    for (int i = regions.size() - 1; i >= 0 && nCovered < cells; --i) {
        const T_VWRegion* p = regions.at(i);
        if (!p)
            continue;
        bool bMet = false;
        for (int r = p->row; r < p->row + p->rowCount && !bMet; ++r)
            bMet = rowSpan(p, r, [](quint64& word, quint64 mask) { return (word & mask) != 0; });
        kept[i] = !bMet;
        for (int r = p->row; r < p->row + p->rowCount; ++r) {
            rowSpan(p, r, [&nCovered](quint64& word, quint64 mask) {
                nCovered += qPopulationCount(mask & ~word);
                word |= mask;
                return false;
            });
        }
    }
    // The kept regions do not overlap one another; the others were deleted before the end, leaving no cell.
    for (int i = 0; i < regions.size(); ++i) {
        T_VWRegion* pRegion = regions.at(i);
        if (!pRegion)
            continue;
        if (!kept.at(i)) {
            delete pRegion;
            continue;
        }
        for (int r = pRegion->row; r < pRegion->row + pRegion->rowCount; ++r) {
            for (int c = pRegion->col; c < pRegion->col + pRegion->colCount; ++c)
                m_grid.Get(r, c).region = pRegion;
        }
        ListRegion(pRegion);
    }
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
    if (!IsInsideGrid(row, col) || rowCount < 1 || colCount < 1 || row + rowCount > GetRowCount()
        || col + colCount > GetColCount())
        return false;
    QList<T_VWRegion*> found;
    for (int r = row; r < row + rowCount; ++r) {
        for (int c = col; c < col + colCount; ++c) {
            T_VWRegion* pRegion = m_grid.At(r, c).region;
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
    m_grid.ForEach([](int, int, T_Cell& cell) { cell.region = nullptr; });
    for (T_VWRegion* pRegion : qAsConst(m_regions))
        ForgetRegion(pRegion);
    qDeleteAll(m_regions);
    m_regions.clear();
}

bool CQXIScene::SetVWRegionMode(T_VWRegion* pRegion, int mode)
{
    if (!ContainsVWRegion(pRegion) || pRegion->mode == mode)
        return false;
    const QList<CQXIDev*> firstTx = m_grid.At(pRegion->row, pRegion->col).tx;
    for (int r = 0; r < pRegion->rowCount; ++r) {
        for (int c = 0; c < pRegion->colCount; ++c) {
            T_Cell& cell = m_grid.Get(pRegion->row + r, pRegion->col + c);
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
