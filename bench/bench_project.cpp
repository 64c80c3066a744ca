// Saving and loading a large project: 1000 units and 200 layouts (20 walls of 10 layouts, 5 x 5 cells
// each, one region and a few adjustments per layout). Prints, per run, the time to write the file, to read
// it into an empty manager, and one plain QXmlStreamReader pass over the same file (the floor); the figure
// is load and save as multiples of that pass, measured in the same run.
// Run: tests/netns-run build/bin/bench_project [runs]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cstdio>

#include "projectfixture.h"
#include "qxiscene.h"

namespace {

const int kWalls = 20;
const int kLayoutsPerWall = 10;
const int kRows = 5;
const int kCols = 5;
const int kTx = 500;
const int kRx = 500;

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
                    CQXIDev* pRx = rxs.at((w * kRows * kCols + r * kCols + c) % kRx);
                    T_Cell* pCell = pScene->GetCell(r, c);
                    pCell->rx = pRx;
                    pCell->tx = {txs.at((w * 37 + l * 11 + r * kCols + c) % kTx)};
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

void DrainDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    const int nRuns = argc > 1 ? qMax(1, atoi(argv[1])) : 3;

    ProjectFixture source;
    if (!source.IsLoaded()) {
        std::fprintf(stderr, "bench_project: the product table did not load\n");
        return 2;
    }
    BuildLargeProject(source);
    const QString path = source.FilePath(QStringLiteral("large.qxi"));
    std::printf("project: %d units, %d layouts, %d walls\n", source.Mgr().GetDevCount(),
                source.Mgr().GetSceneCount(), source.Mgr().GetVideoWallCount());

    bool ok = true;
    for (int run = 1; run <= nRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        ok = source.Mgr().ExportDevInfoFile(path) && ok;
        const double saveMs = clock.nsecsElapsed() / 1e6;

        double loadMs = 0;
        int units = 0;
        int layouts = 0;
        {
            ProjectFixture target;
            clock.restart();
            ok = target.Mgr().ImportDevInfoFile(path) && ok;
            loadMs = clock.nsecsElapsed() / 1e6;
            units = target.Mgr().GetDevCount();
            layouts = target.Mgr().GetSceneCount();
            target.Mgr().ClearAll();
            DrainDeletes();
        }

        clock.restart();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader plain(&file);
        qint64 tokens = 0;
        while (!plain.atEnd()) {
            plain.readNext();
            ++tokens;
        }
        const double floorMs = clock.nsecsElapsed() / 1e6;
        ok = ok && !plain.hasError() && units == source.Mgr().GetDevCount()
             && layouts == source.Mgr().GetSceneCount();

        std::printf("run %d: file %lld bytes, save %.1f ms, load %.1f ms (%d units, %d layouts), "
                    "plain reader pass %.1f ms (%lld tokens); figure: load %.2fx, save %.2fx the plain pass\n",
                    run, static_cast<long long>(QFileInfo(path).size()), saveMs, loadMs, units, layouts, floorMs,
                    static_cast<long long>(tokens), loadMs / floorMs, saveMs / floorMs);
    }
    source.Mgr().ClearAll();
    DrainDeletes();
    return ok ? 0 : 1;
}
