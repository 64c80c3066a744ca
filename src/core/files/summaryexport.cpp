/*
 * Builds the summary as one growing QString and only reads the model. SceneInfoText writes the
 * unit list and the scene table, then hands the same string to AppendLayout once per scene, which
 * adds that scene's units, video-wall regions and cell links. Columns are separated by tabs alone,
 * so long names shift what follows them. Each list numbers its entries from 1 with its own
 * counter.
 */
#include "core/files/summaryexport.h"

#include <QStringList>

#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

namespace {

// The CR is already part of the text: writing it through a QFile opened with QIODevice::Text on
// Windows would give CR CR LF.
const QString kEol = QStringLiteral("\r\n");

QString UnitTag(CQXIDev* pDev)
{
    return pDev->GetHostName() + QLatin1Char('(') + pDev->GetName() + QLatin1Char(')');
}

// Without a default case the compiler can warn when the enum gains a mode; a value outside these
// three leaves the column blank.
QString ModeText(CQXIDev::IPMode mode)
{
    switch (mode) {
    case CQXIDev::E_IM_AUTOIP: return QStringLiteral("autoip");
    case CQXIDev::E_IM_DHCP: return QStringLiteral("dhcp");
    case CQXIDev::E_IM_STATIC: return QStringLiteral("static");
    }
    return QString();
}

QString UnitRow(int k, CQXIDev* pDev, const char* role)
{
    return QStringLiteral("\t#") + QString::number(k) + QLatin1Char('\t') + pDev->GetHostName()
        + QStringLiteral("\t\t") + QLatin1String(role) + QLatin1Char('\t') + pDev->GetName() + QLatin1Char('\t')
        + ModeText(pDev->GetIPMode()) + QStringLiteral("\t\t") + PadIpAddress(pDev->GetIpAddr())
        + QStringLiteral("\t\t") + PadIpAddress(pDev->GetNetmask()) + kEol;
}

// Appends to out and returns nothing. Cells are walked row by row, left to right, so numbers
// follow the position in the grid.
void AppendLayout(QString& out, CQXIScene* pScene)
{
    const int rows = pScene->GetRowCount();
    const int cols = pScene->GetColCount();

    out += kEol;
    out += pScene->GetName() + QStringLiteral(" Info:\r\n");
    out += QStringLiteral("\tdevice settings:\r\n");
    out += QStringLiteral("\tNO.\tHostname\t\t\tType\tAlias\t\t\tIP-Mode\t\tIP-Address\t\tNetmask\t\tGateway") + kEol;
    int k = 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const T_Cell* pCell = &pScene->CellAt(r, c);
            // The RX comes before the TX units of its cell: one RX with two TX takes #1, #2 and
            // #3. A unit linked in several cells gets a row for each.
            if (pCell->rx)
                out += UnitRow(k++, pCell->rx, "RX");
            for (CQXIDev* pTx : pCell->tx)
                out += UnitRow(k++, pTx, "TX");
        }
    }
    out += kEol;

    out += QStringLiteral("\tvideowall settings:") + kEol;
    out += QStringLiteral("\tNO.\tName\t\tSource(TX-Hostname)(Alias)\t\t\tSize\tPosition\tRX-Hostname(Alias)") + kEol;
    int b = 1;
    for (const T_VWRegion* pRegion : pScene->GetVWRegionList()) {
        out += QStringLiteral("\t#") + QString::number(b++);
        // Only the region's first line carries its number; the lines of its other cells start with
        // blanks instead, so a 2x2 region gives four lines under one number.
        bool first = true;
        for (int dr = 0; dr < pRegion->rowCount; ++dr) {
            for (int dc = 0; dc < pRegion->colCount; ++dc) {
                // Offsets inside the region become scene coordinates, counted from 0: a 2x2 region
                // at (1,2) covers (1,2), (1,3), (2,2) and (2,3). The region must lie inside the
                // grid, as nothing here checks it before CellAt.
                const int r = pRegion->row + dr;
                const int c = pRegion->col + dc;
                const T_Cell* pCell = &pScene->CellAt(r, c);
                if (!first)
                    out += QStringLiteral("\t  ");
                first = false;
                out += QLatin1Char('\t') + pRegion->name + QStringLiteral("\t\t");
                for (CQXIDev* pTx : pCell->tx)
                    out += UnitTag(pTx) + QStringLiteral("\t\t");
                // Size is rows by columns, the same order as the position: two rows of three cells
                // print as 2x3.
                out += QString::number(pRegion->rowCount) + QLatin1Char('x') + QString::number(pRegion->colCount)
                    + QStringLiteral("\t(") + QString::number(r) + QLatin1Char(',') + QString::number(c)
                    + QStringLiteral(")\t\t");
                if (pCell->rx)
                    out += UnitTag(pCell->rx);
                out += kEol;
            }
        }
    }
    out += kEol;

    out += QStringLiteral("\tmatrix info:") + kEol;
    out += QStringLiteral("\tNO.\tRX-Hostname(Alias)\t\t\t\t\tTX-Hostname(Alias)") + kEol;
    int m = 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const T_Cell* pCell = &pScene->CellAt(r, c);
            // Skipped before m advances, so the numbers have no gaps. A cell with TX units but no
            // RX still gets a row, with tabs in place of the RX.
            if (!pCell->rx && pCell->tx.isEmpty())
                continue;
            out += QStringLiteral("\t#") + QString::number(m++);
            if (pCell->rx)
                out += QLatin1Char('\t') + UnitTag(pCell->rx) + QStringLiteral("\t\t\t");
            else
                out += QStringLiteral("\t\t\t\t\t\t\t\t");
            // The bar follows each TX, the last one included.
            for (CQXIDev* pTx : pCell->tx)
                out += UnitTag(pTx) + QLatin1Char('|');
            out += kEol;
        }
    }
}

} // namespace

QString PadIpAddress(const QString& text)
{
    // Empty parts are kept so that the dots survive: "10..1" becomes " 10..  1". Nothing is
    // validated; parts that are empty or have three or more characters pass unchanged, and an
    // empty text stays empty.
    QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    for (QString& part : parts) {
        if (part.size() == 1)
            part.prepend(QStringLiteral("  "));
        else if (part.size() == 2)
            part.prepend(QLatin1Char(' '));
    }
    return parts.join(QLatin1Char('.'));
}

// pMgr must not be null.
QString SceneInfoText(CQXIDevMgr* pMgr, const QDateTime& now)
{
    QString out;
    out += QStringLiteral("Date/Time:") + now.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + kEol;
    out += QStringLiteral("Devices information:") + kEol;
    out += QStringLiteral("\tNO.\tAlias\t\tHostName\t\tType") + kEol;
    for (int i = 0; i < pMgr->GetDevCount(); ++i) {
        CQXIDev* pDev = pMgr->GetDevAt(i);
        const CQXIDev::DevType type = pDev->GetDevType();
        const char* typeText = type == CQXIDev::E_DT_TX ? "TX" : type == CQXIDev::E_DT_RX ? "RX" : "Unkown";
        out += QStringLiteral("\t#") + QString::number(i + 1) + QLatin1Char('\t') + pDev->GetName()
            + QStringLiteral("\t\t") + pDev->GetHostName() + QStringLiteral("\t\t") + QLatin1String(typeText) + kEol;
    }
    out += kEol;

    out += QStringLiteral("scene settings:") + kEol;
    out += QStringLiteral("\tNO.\tName\t\t\t\tRX-Total\t\t\tTX-Total") + kEol;
    for (int j = 0; j < pMgr->GetSceneCount(); ++j) {
        CQXIScene* pScene = pMgr->GetSceneAt(j);
        // These count links, not distinct units: a TX shown in three cells adds three to the TX
        // total.
        int rxTotal = 0;
        int txTotal = 0;
        for (const T_Cell& cell : pScene->GetCellList()) {
            if (cell.rx)
                ++rxTotal;
            txTotal += cell.tx.size();
        }
        out += QStringLiteral("\t#") + QString::number(j + 1) + QLatin1Char('\t') + pScene->GetName()
            + QStringLiteral("\t\t\t\t") + QString::number(rxTotal) + QStringLiteral("\t\t\t\t")
            + QString::number(txTotal) + kEol;
    }
    out += kEol;

    for (int j = 0; j < pMgr->GetSceneCount(); ++j)
        AppendLayout(out, pMgr->GetSceneAt(j));
    return out;
}
