// Placement rules: which unit may go into which cell, wall or wall row.

#include "core/layout/qxiscene.h"

#include "core/model/productlookup.h"
#include "core/unit/qxidev.h"

#include <algorithm>

namespace {
// Upper limit on the TX list of one cell. AddDevToCell tests it before it appends, so a cell that
// holds 16 takes no further TX.
const int kMaxCellTx = 16;

// The units placed in a region's cells, row by row: each cell's TX, then its RX.
QList<CQXIDev*> UnitsOfRegion(const CCellGrid& cells, const T_VWRegion* pRegion)
{
    // A TX placed in several cells appears once per cell: a 2x2 wall fed by one TX yields it four
    // times. The callers only ask whether all or some units pass a test, so repeats do not change
    // their answer.
    QList<CQXIDev*> units;
    for (int r = pRegion->row; r < pRegion->row + pRegion->rowCount; ++r) {
        for (int c = pRegion->col; c < pRegion->col + pRegion->colCount; ++c) {
            const T_Cell& cell = cells.At(r, c);
            units += cell.tx;
            if (cell.rx)
                units.append(cell.rx);
        }
    }
    return units;
}
} // namespace

// A null unit is refused here because the product table reads null as "does some product have this
// feature" and could answer true for it.
bool CQXIScene::IsWallCapable(CQXIDev* pDev) const
{
    return Products() && pDev && Products()->IsVideoWallEnable(pDev);
}

bool CQXIScene::IsMultiHostCapable(CQXIDev* pDev) const
{
    return Products() && pDev && Products()->IsVwMultiTxEnable(pDev);
}

bool CQXIScene::IsLinkCompatible(CQXIDev* pTx, CQXIDev* pRx) const
{
    return Products() && Products()->IsCompatible(pTx, pRx);
}

bool CQXIScene::IsWallCompatible(CQXIDev* pTx, CQXIDev* pOther) const
{
    return Products() && Products()->IsVideoWallCompatible(pTx, pOther);
}

bool CQXIScene::IsMultiChannelCompatible(const QList<CQXIDev*>& txList, CQXIDev* pRx) const
{
    return Products() && Products()->IsMultiChannelCompatible(txList, pRx);
}

// Places a unit in a cell by its type. Every test comes before the first write, so false means the
// cell is as it was. Not each refusal fills err: a null unit, a position outside the grid, a full
// TX list and a unit that is neither TX nor RX leave it untouched.
bool CQXIScene::AddDevToCell(int row, int col, CQXIDev* pDev, QString& err)
{
    if (!pDev || !IsInsideGrid(row, col))
        return false;
    T_Cell* pCell = GetCell(row, col);
    T_VWRegion* pRegion = pCell->region;
    if (pRegion && !IsWallCapable(pDev)) {
        err = tr("Device('%1') does not support video wall function.").arg(pDev->GetName());
        return false;
    }

    const CQXIDev::DevType type = pDev->GetDevType();
    if (type == CQXIDev::E_DT_RX) {
        if (pRegion) {
            if (pRegion->mode == 1 && !IsMultiHostCapable(pDev)) {
                err = tr("Device ('%1') does not support video wall with multi host mode.").arg(pDev->GetName());
                return false;
            }
            // A wall cell without a TX takes the RX on its own capabilities; the pair is tested
            // later, when the TX arrives.
            if (!pCell->tx.isEmpty() && !IsWallCompatible(pCell->tx.first(), pDev)) {
                err = tr("Device ('%1') can't make video wall with '%2'.")
                          .arg(pDev->GetName(), pCell->tx.first()->GetName());
                return false;
            }
        } else if (pCell->tx.size() == 1) {
            if (!IsLinkCompatible(pCell->tx.first(), pDev)) {
                err = tr("Device ('%1') can't make link with '%2'.").arg(pDev->GetName(), pCell->tx.first()->GetName());
                return false;
            }
        } else if (pCell->tx.size() > 1) {
            // No separate link test is needed here: the multichannel check already requires each
            // TX of the list to be a link partner of the RX.
            if (!IsMultiChannelCompatible(pCell->tx, pDev)) {
                err = tr("Device('%1') does not support mulchannel video.").arg(pDev->GetName());
                return false;
            }
        }
        pCell->rx = pDev;
        // With an empty m_strGroup the unit keeps the group it had.
        if (!m_strGroup.isEmpty())
            pDev->SetGroup(m_strGroup);
        return true;
    }

    if (type == CQXIDev::E_DT_TX) {
        if (pRegion) {
            if (pCell->rx && !IsWallCompatible(pDev, pCell->rx)) {
                err = tr("Device ('%1') can't make video wall with '%2'.").arg(pDev->GetName(), pCell->rx->GetName());
                return false;
            }
            if (pRegion->mode == 1 && !IsMultiHostCapable(pDev)) {
                err = tr("Device ('%1') does not support video wall with multi host mode.").arg(pDev->GetName());
                return false;
            }
            // Only this cell changes; a whole wall takes its source through SetVWRegionTx.
            pCell->tx = QList<CQXIDev*>{pDev};
            return true;
        }
        // Without an RX there is nothing to test the TX against, so it replaces the whole list.
        // Adding A and then B to such a cell leaves only B; several TXs gather only once an RX is
        // in place.
        if (!pCell->rx) {
            pCell->tx = QList<CQXIDev*>{pDev};
            return true;
        }
        // Tries the list as it would be after adding. If the RX can show all of them, the TX
        // joins: {A} plus B becomes {A, B}. If not, control falls through to the link test, where
        // B may replace A.
        if (!pCell->tx.isEmpty()) {
            QList<CQXIDev*> longer = pCell->tx;
            longer.append(pDev);
            if (IsMultiChannelCompatible(longer, pCell->rx)) {
                // Tested before the limit, so adding a TX that a full cell already holds still
                // succeeds and changes nothing.
                if (pCell->tx.contains(pDev))
                    return true;
                if (pCell->tx.size() >= kMaxCellTx)
                    return false;
                pCell->tx.append(pDev);
                return true;
            }
        }
        // Reached with an empty TX list or with an RX that cannot show the longer one. The new TX
        // then becomes the only source, whatever the list held before.
        if (IsLinkCompatible(pDev, pCell->rx)) {
            pCell->tx = QList<CQXIDev*>{pDev};
            return true;
        }
        err = tr("Device ('%1') can't make link with '%2'.").arg(pDev->GetName(), pCell->rx->GetName());
        return false;
    }

    return false;
}

// Gives a wall, or one row of it, its source. The first pass tests each RX concerned and the
// second writes, so a refusal by the last RX leaves no half-changed wall. row is a grid row, not
// an offset within the region.
bool CQXIScene::SetVWRegionTx(T_VWRegion* pRegion, int row, CQXIDev* pTx, QString& err)
{
    // A region of another layout would address cells that are not its own.
    if (!pRegion || !pTx || !ContainsVWRegion(pRegion))
        return false;
    if (row < pRegion->row || row >= pRegion->row + pRegion->rowCount)
        return false;
    if (!IsWallCapable(pTx)) {
        err = tr("Device('%1') does not support video wall function.").arg(pTx->GetName());
        return false;
    }

    const bool bMulti = pRegion->mode == 1;
    if (bMulti && !IsMultiHostCapable(pTx)) {
        err = tr("Device ('%1') does not support video wall with multi host mode.").arg(pTx->GetName());
        return false;
    }
    // For a region at row 2 with 3 rows, a multi-host wall given row 3 changes row 3 only, while a
    // single-host wall changes rows 2 to 4 whichever of them was given.
    const int firstRow = bMulti ? row : pRegion->row;
    const int lastRow = bMulti ? row : pRegion->row + pRegion->rowCount - 1;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = pRegion->col; c < pRegion->col + pRegion->colCount; ++c) {
            CQXIDev* pRx = m_grid.At(r, c).rx;
            if (pRx && !IsWallCompatible(pTx, pRx)) {
                err = tr("Device ('%1') can't make video wall with '%2'.").arg(pTx->GetName(), pRx->GetName());
                return false;
            }
        }
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = pRegion->col; c < pRegion->col + pRegion->colCount; ++c)
            if (m_grid.Contains(r, c))
                m_grid.Get(r, c).tx = QList<CQXIDev*>{pTx};
    }
    return true;
}

// Tests an RX against the TXs and region of the cell it would move into. A null RX always fits,
// since it only empties the place.
bool CQXIScene::CheckSwapInto(const T_Cell& cell, CQXIDev* pRx, QString& err) const
{
    if (!pRx)
        return true;
    CQXIDev* pFirstTx = cell.tx.isEmpty() ? nullptr : cell.tx.first();
    // Outside a wall the TXs decide through multichannel and link tests; in a wall with a source
    // the first TX decides through the wall test; in a wall without one the RX only has to be wall
    // capable.
    if (pFirstTx && !cell.region) {
        if (cell.tx.size() > 1 && !IsMultiChannelCompatible(cell.tx, pRx)) {
            err = tr("Device('%1') does not support mulchannel video.").arg(pRx->GetName());
            return false;
        }
        if (!IsLinkCompatible(pFirstTx, pRx)) {
            err = tr("Device ('%1') can't make link with '%2'.").arg(pFirstTx->GetName(), pRx->GetName());
            return false;
        }
    } else if (pFirstTx) {
        if (!IsWallCompatible(pFirstTx, pRx)) {
            err = tr("Device ('%1') can't make video wall with '%2'.").arg(pFirstTx->GetName(), pRx->GetName());
            return false;
        }
    } else if (cell.region && !IsWallCapable(pRx)) {
        err = tr("Device('%1') does not support video wall function.").arg(pRx->GetName());
        return false;
    }
    return true;
}

// Only the RXs change places; TXs and regions stay. Either RX may be null, so this also moves an
// RX into a cell without one. Both directions must pass before the first write, or one RX could
// end up in both cells.
bool CQXIScene::SwapCellRx(int row1, int col1, int row2, int col2, QString& err)
{
    if (!IsInsideGrid(row1, col1) || !IsInsideGrid(row2, col2))
        return false;
    T_Cell* pCell1 = GetCell(row1, col1);
    T_Cell* pCell2 = GetCell(row2, col2);
    CQXIDev* pRx1 = pCell1->rx;
    CQXIDev* pRx2 = pCell2->rx;
    if (!CheckSwapInto(*pCell1, pRx2, err) || !CheckSwapInto(*pCell2, pRx1, err))
        return false;
    pCell1->rx = pRx2;
    pCell2->rx = pRx1;
    return true;
}

bool CQXIScene::IsVWRegionMultiTxEnable(const T_VWRegion* pRegion) const
{
    if (!pRegion)
        return false;
    const QList<CQXIDev*> units = UnitsOfRegion(m_grid, pRegion);
    // An empty region asks whether any product could make it.
    if (units.isEmpty())
        return Products() && Products()->IsVwMultiTxEnable(nullptr);
    return std::all_of(units.begin(), units.end(), [this](CQXIDev* pDev) { return IsMultiHostCapable(pDev); });
}

bool CQXIScene::IsVWRegionAdvanceEnable(const T_VWRegion* pRegion) const
{
    const CProductLookup* pProducts = Products();
    if (!pRegion || !pProducts)
        return false;
    const QList<CQXIDev*> units = UnitsOfRegion(m_grid, pRegion);
    // An empty region gives false, as any_of does on an empty range; IsVWRegionMultiTxEnable asks
    // the whole table in that case. One capable unit is enough here, while that method needs all
    // of them.
    return std::any_of(units.begin(), units.end(),
                       [pProducts](CQXIDev* pDev) { return pProducts->IsVwAdvanceEnable(pDev); });
}
