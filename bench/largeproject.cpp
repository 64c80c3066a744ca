/*
 * Fills a fixture with a synthetic project of fixed size and exports it to a file on request. The
 * units come first, because the layouts pick their receivers and sources out of the two lists by
 * index arithmetic. Nothing is random, so the same walls, cells and values come out on each run.
 */
#include "largeproject.h"

#include <QCoreApplication>
#include <QList>

#include "core/layout/qxiscene.h"
#include "support/projectfixture.h"

namespace {

const int kWalls = 20;
const int kLayoutsPerWall = 10;
const int kRows = 5;
const int kCols = 5;
const int kTx = 500;
const int kRx = 500;

} // namespace

void BuildLargeProject(ProjectFixture& fx)
{
    CQXIDevMgr& mgr = fx.Mgr();
    QList<CQXIDev*> txs;
    QList<CQXIDev*> rxs;
    for (int i = 0; i < kTx; ++i) {
        CQXIDev* pTx = fx.AddUnit(QStringLiteral("TXA-%1").arg(i, 6, 10, QLatin1Char('0')),
                                  QStringLiteral("Source %1").arg(i));
        pTx->SetIpAddr(QStringLiteral("10.1.%1.%2").arg(i / 250).arg(i % 250 + 1));
        pTx->m_strMulticastIp = QStringLiteral("225.1.%1.%2").arg(i / 250).arg(i % 250 + 1);
        pTx->m_mapParams.insert(QStringLiteral("--enc-gop"), 30);
        pTx->m_mapParams.insert(QStringLiteral("--cbr-avg-bitrate"), 8000);
        txs << pTx;
    }
    for (int i = 0; i < kRx; ++i) {
        CQXIDev* pRx = fx.AddUnit(QStringLiteral("RXA-%1").arg(i, 6, 10, QLatin1Char('0')),
                                  QStringLiteral("Screen %1").arg(i));
        pRx->SetIpAddr(QStringLiteral("10.2.%1.%2").arg(i / 250).arg(i % 250 + 1));
        // 500 units over 8 names put 63 in each of groups 0 to 3 and 62 in each of the others.
        pRx->SetGroup(QStringLiteral("Group %1").arg(i % 8));
        pRx->m_strEdid = QString(256, QLatin1Char('f'));
        rxs << pRx;
    }
    for (int g = 0; g < 8; ++g)
        mgr.AddGroup(QStringLiteral("Group %1").arg(g), g + 1);

    for (int w = 0; w < kWalls; ++w) {
        for (int l = 0; l < kLayoutsPerWall; ++l) {
            CQXIScene* pScene = mgr.AddScene(QStringLiteral("Wall%1-Layout%2").arg(w).arg(l));
            pScene->SetRowCol(kRows, kCols);
            pScene->SetSequence(l + 1);
            pScene->SetDefault(l == 0);
            CQXIScene* pWall = mgr.GetOrCreateVideoWall(pScene, w + 1);
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < kCols; ++c) {
                    // The index leaves out l, so the layouts of a wall share its 25 receivers and
                    // differ in their sources. Wall 19 takes receivers 475 to 499, so no receiver
                    // serves two walls.
                    CQXIDev* pRx = rxs.at((w * kRows * kCols + r * kCols + c) % kRx);
                    T_Cell* pCell = pScene->GetCell(r, c);
                    pCell->rx = pRx;
                    // For wall 2, layout 3, cell (1, 2) this is 74 + 33 + 5 + 2 = source 114.
                    pCell->tx = {txs.at((w * 37 + l * 11 + r * kCols + c) % kTx)};
                    // True for sums 0, 4 and 8, which gives 7 of the 25 cells a second entry.
                    if ((r + c) % 4 == 0)
                        pCell->tx << txs.at((w * 13 + l * 7 + r + c) % kTx);
                    pWall->GetCell(r, c)->rx = pRx;
                    pRx->SetVideoWall(pWall);
                }
            }
            T_VWRegion region;
            region.name = QStringLiteral("Region");
            region.rowCount = 2;
            region.colCount = 3;
            region.mode = l % 2;
            pScene->AddVWRegion(new T_VWRegion(region));
            for (int k = 0; k < 4; ++k)
                pScene->SetDevSetup(pScene->GetCell(0, k)->rx, T_DevSetup{k, -k, 1, 1, 100 * k});
        }
    }
}

bool WriteLargeProject(const QString& path)
{
    ProjectFixture source;
    if (!source.IsLoaded())
        return false;
    BuildLargeProject(source);
    const bool ok = source.Mgr().ExportDevInfoFile(path);
    source.Mgr().ClearAll();
    // Runs pending deleteLater deletions now instead of leaving them to an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}
