// Showing a 255 x 255 layout in the grid editor of the real main window: every cell, 1000 RX (the project's
// 500 and 500 more) spread over the grid, and 40 video-wall regions whose outlines are drawn. Times, per run,
// from the call that shows the layout to the end of the grid's first paint, in wall time and in CPU time of
// the GUI thread; then switching back to a 5 x 5 layout of the project, and how much memory the big grid's
// items hold.
// Run: tests/netns-run build/bin/bench_console_grid [runs]

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>

#include <algorithm>
#include <cstdio>

#include "benchfigure.h"
#include "console/editing/tablegraphicsview.h"
#include "console/window/mainwindow.h"
#include "consolebench.h"
#include "core/layout/qxiscene.h"
#include "platform/descriptortable.h"
#include "platform/eventdispatcherchoice.h"
#include "uisupport/programrunner.h"

namespace {

const int kSide = 255;

CQXIScene* BuildBigLayout(ConsoleBench& bench)
{
    CQXIDevMgr& mgr = bench.Mgr();
    QList<CQXIDev*> rxs;
    QList<CQXIDev*> txs;
    for (int i = 0; i < mgr.GetDevCount(); ++i) {
        CQXIDev* pDev = mgr.GetDevAt(i);
        (pDev->GetDevType() == CQXIDev::E_DT_RX ? rxs : txs) << pDev;
    }
    for (int i = 0; i < 500; ++i) {
        CQXIDev* pRx = bench.Fix().AddUnit(QStringLiteral("RXA-%1").arg(100000 + i), QStringLiteral("Extra %1").arg(i));
        pRx->SetOnline(i % 3 == 0);
        rxs << pRx;
    }
    CQXIScene* pScene = mgr.AddScene(QStringLiteral("Stadium-Full"));
    pScene->SetRowCol(kSide, kSide);
    // One RX every 65 cells, so that the 1000 RX reach the whole grid; sources on every third of them.
    for (int i = 0; i < rxs.size(); ++i) {
        const int pos = i * 65;
        T_Cell* pCell = pScene->GetCell(pos / kSide, pos % kSide);
        pCell->rx = rxs.at(i);
        if (i % 3 == 0)
            pCell->tx = {txs.at(i % txs.size())};
    }
    // 40 walls of 4 x 6 cells along the diagonal of the grid.
    for (int w = 0; w < 40; ++w) {
        auto* pRegion = new T_VWRegion;
        pRegion->name = QStringLiteral("Wall %1").arg(w);
        pRegion->row = w * 6;
        pRegion->col = w * 6;
        pRegion->rowCount = 4;
        pRegion->colCount = 6;
        pScene->AddVWRegion(pRegion);
    }
    return pScene;
}

} // namespace

int main(int argc, char** argv)
{
    const int rerun = RerunFromProgramCopy(argc, argv, ProgramRunner::ConfigXml());
    if (rerun != -2)
        return rerun;
    CDescriptorTable::Reserve(); // as the program does
    ChooseEventDispatcher();
    QApplication app(argc, argv);
    QuietMessages();
    const int nRuns = argc > 1 ? qMax(1, atoi(argv[1])) : 3;

    ConsoleBench bench;
    if (!bench.IsReady() || !bench.ShowWindow()) {
        std::fprintf(stderr, "bench_console_grid: the console did not come up\n");
        return 2;
    }
    CQXIScene* pBig = BuildBigLayout(bench);
    CQXIScene* pSmall = bench.Mgr().GetSceneAt(0);
    auto* pView = bench.Child<CTableGraphicsView>("tbwScene");
    auto* pPages = bench.Child<QStackedWidget>("sw_rigthFace");
    pPages->setCurrentWidget(bench.Child<QWidget>("page_Scene"));
    PaintWatch watch(pView->viewport());
    pView->SetScene(pSmall);
    watch.Reset();
    watch.WaitForPaint();
    std::printf("layout %d x %d, %d units in the project, viewport %d x %d\n", kSide, kSide,
                bench.Mgr().GetDevCount(), pView->viewport()->width(), pView->viewport()->height());

    bool ok = true;
    double worstShowMs = 0;
    for (int run = 1; run <= nRuns; ++run) {
        const long rssBefore = RssKb();
        QElapsedTimer clock;
        watch.Reset();
        clock.start();
        double cpu = ThreadCpuMs();
        pView->SetScene(pBig);
        const double setMs = clock.nsecsElapsed() / 1e6;
        ok = watch.WaitForPaint() && ok;
        const double showMs = clock.nsecsElapsed() / 1e6;
        cpu = ThreadCpuMs() - cpu;
        const long rssBig = RssKb();

        watch.Reset();
        clock.restart();
        double cpuBack = ThreadCpuMs();
        pView->SetScene(pSmall);
        ok = watch.WaitForPaint() && ok;
        const double backMs = clock.nsecsElapsed() / 1e6;
        cpuBack = ThreadCpuMs() - cpuBack;
        std::printf("run %d: big layout shown %.1f ms (SetScene %.1f ms), GUI thread CPU %.1f ms, "
                    "%+ld KiB while shown; back to 5 x 5 %.1f ms (CPU %.1f ms)\n",
                    run, showMs, setMs, cpu, rssBig - rssBefore, backMs, cpuBack);
        worstShowMs = std::max(worstShowMs, showMs);
    }
    PrintFigure("255 x 255 layout shown, SetScene to the end of the first paint" + WorstOf(nRuns), worstShowMs, 1,
                "ms", "<= 500 ms");
    return ok ? 0 : 1;
}
