// Longest stall of the GUI event loop while a layout is applied to 200 RX from the real main window over the
// large project. The 200 RX and their TX get addresses of fake units that answer each line after a delay
// (10 ms unless given), from a thread of their own; the layout (10 x 20, every cell one RX showing the TX)
// is shown in the grid editor, the lists and the tree hold all 1000 units. A 5 ms timer records the gaps
// between its ticks from the start of the apply to its status change: the longest gap less 5 ms is the stall.
// Run: tests/netns-run build/bin/bench_console_apply [runs] [reply delay ms]

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "benchfigure.h"
#include "console/editing/tablegraphicsview.h"
#include "consolebench.h"
#include "core/layout/qxiscene.h"
#include "platform/descriptortable.h"
#include "platform/eventdispatcherchoice.h"
#include "support/fakeunitfarm.h"
#include "uisupport/programrunner.h"

namespace {

const int kRows = 10;
const int kCols = 20;

QString Addr(int i)
{
    return QStringLiteral("127.1.%1.%2").arg(i / 200).arg(i % 200 + 1);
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
    const int delayMs = argc > 2 ? atoi(argv[2]) : 10;

    ConsoleBench bench;
    if (!bench.IsReady() || !bench.ShowWindow()) {
        std::fprintf(stderr, "bench_console_apply: the console did not come up\n");
        return 2;
    }
    CQXIDevMgr& mgr = bench.Mgr();
    QList<CQXIDev*> rxs;
    CQXIDev* pTx = nullptr;
    for (int i = 0; i < mgr.GetDevCount(); ++i) {
        CQXIDev* pDev = mgr.GetDevAt(i);
        if (pDev->GetDevType() == CQXIDev::E_DT_RX && rxs.size() < kRows * kCols)
            rxs << pDev;
        else if (pDev->GetDevType() == CQXIDev::E_DT_TX && !pTx)
            pTx = pDev;
    }
    QStringList addrs;
    pTx->SetIpAddr(Addr(0));
    addrs << Addr(0);
    for (int i = 0; i < rxs.size(); ++i) {
        rxs.at(i)->SetIpAddr(Addr(i + 1));
        addrs << Addr(i + 1);
    }
    FakeUnitFarm farm;
    if (!farm.Start(addrs, delayMs)) {
        std::fprintf(stderr, "bench_console_apply: the fake units did not start\n");
        return 2;
    }
    CQXIScene* pScene = mgr.AddScene(QStringLiteral("Bench-Apply"));
    pScene->SetRowCol(kRows, kCols);
    for (int i = 0; i < rxs.size(); ++i) {
        T_Cell* pCell = pScene->GetCell(i / kCols, i % kCols);
        pCell->rx = rxs.at(i);
        pCell->tx = {pTx};
    }
    bench.Child<QStackedWidget>("sw_rigthFace")->setCurrentWidget(bench.Child<QWidget>("page_Scene"));
    bench.Child<CTableGraphicsView>("tbwScene")->SetScene(pScene);
    QCoreApplication::processEvents();
    std::printf("apply of %d RX and 1 TX, units answer each line after %d ms\n", int(rxs.size()), delayMs);

    bool ok = true;
    double worstStallMs = 0;
    for (int run = 1; run <= nRuns; ++run) {
        QElapsedTimer clock;
        QElapsedTimer sinceTick;
        qint64 longestNs = 0;
        int ticks = 0;
        int over20 = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(5);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 gap = sinceTick.nsecsElapsed();
            sinceTick.restart();
            longestNs = std::max(longestNs, gap);
            over20 += gap > 25000000 ? 1 : 0;
            ++ticks;
        });
        E_SceneStatus status = E_SS_EDIT;
        QEventLoop loop;
        QObject::connect(pScene, &CQXIScene::OnStatusChange, &loop, [&](CQXIScene*, E_SceneStatus s) {
            status = s;
            loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        const int linesBefore = farm.CommandCount();
        // The apply starts from the running loop, as a button's click would start it.
        QTimer::singleShot(0, [&] {
            probe.start();
            sinceTick.start();
            clock.start();
            const double cpu = ThreadCpuMs();
            ok = pScene->Apply(1) && ok;
            const double setupCpu = ThreadCpuMs() - cpu;
            std::printf("run %d: apply set-up %.1f ms (GUI thread CPU %.1f ms)\n", run, clock.nsecsElapsed() / 1e6,
                        setupCpu);
        });
        const double cpu0 = ThreadCpuMs();
        loop.exec();
        probe.stop();
        const double cpuMs = ThreadCpuMs() - cpu0;
        ok = status == E_SS_APPLY_OK && ok;
        std::printf("       done after %.1f ms (%s, %d lines), GUI thread CPU %.1f ms; probe: %d ticks, longest gap "
                    "%.1f ms (stall %.1f ms), %d gaps over 25 ms\n",
                    clock.nsecsElapsed() / 1e6, status == E_SS_APPLY_OK ? "applied" : "FAILED",
                    farm.CommandCount() - linesBefore, cpuMs, ticks, longestNs / 1e6,
                    std::max(0.0, longestNs / 1e6 - 5), over20);
        worstStallMs = std::max(worstStallMs, std::max(0.0, longestNs / 1e6 - 5));
    }
    PrintFigure("longest GUI stall during a 200-RX apply, replies after " + QByteArray::number(delayMs) + " ms"
                    + WorstOf(nRuns),
                worstStallMs, 1, "ms", "<= 20 ms");
    return ok ? 0 : 1;
}
