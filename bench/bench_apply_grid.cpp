// Applies a 255 x 255 layout holding 1000 RX (spread over the grid, each showing one of 50 TX) to units that
// answer at once (in a process of their own, fakeunitpeer), and reports the CPU time the engine spends setting
// the apply up (the synchronous part of CQXIScene::Apply), the wall time and the console's CPU until the status
// change, and, for comparison, what searching each RX's cell from (0, 0) would cost on this grid.
//
// Run inside the private namespace: tests/netns-run build/bin/bench_apply_grid
// The figures it ends with: the console's CPU per line and the set-up's CPU time in ms.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "benchclock.h"
#include "benchfigure.h"
#include "core/layout/qxiscene.h"
#include "platform/descriptortable.h"
#include "platform/eventdispatcherchoice.h"
#include "support/applyrig.h"
#include "support/fakeunitprocess.h"

namespace {

void DropDiagnostics(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type >= QtWarningMsg)
        fprintf(stderr, "%s\n", qPrintable(msg));
}

QString Addr(int i)
{
    return QStringLiteral("127.2.%1.%2").arg(i / 200).arg(i % 200 + 1);
}

} // namespace

int main(int argc, char** argv)
{
    CDescriptorTable::Reserve(); // as the program does
    ChooseEventDispatcher();
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(DropDiagnostics);
    const int kSize = 255, kRx = 1000, kTx = 50;

    ApplyRig rig;
    FakeUnitProcess farm;
    QStringList addrs;
    for (int i = 0; i < kRx + kTx; ++i)
        addrs << Addr(i);
    if (!rig.IsLoaded() || !farm.Start(addrs, 0)) {
        fprintf(stderr, "set-up failed: %s\n", qPrintable(farm.ErrorText()));
        return 1;
    }
    QList<CQXIDev*> txs;
    for (int t = 0; t < kTx; ++t)
        txs << rig.UnitAt(QStringLiteral("t%1").arg(t), "NTX", Addr(kRx + t));

    CQXIScene scene(&rig.Mgr(), "Bench-Grid");
    scene.SetRowCol(kSize, kSize);
    const int cells = kSize * kSize;
    QList<CQXIDev*> rxs;
    for (int k = 0; k < kRx; ++k) {
        const int index = k * (cells / kRx);
        T_Cell* pCell = scene.GetCell(index / kSize, index % kSize);
        pCell->rx = rig.UnitAt(QStringLiteral("r%1").arg(k), "NRX", Addr(k));
        pCell->tx = {txs.at(k % kTx)};
        rxs << pCell->rx;
    }

    E_SceneStatus status = E_SS_EDIT;
    QEventLoop loop;
    QObject::connect(&scene, &CQXIScene::OnStatusChange, &loop, [&](CQXIScene*, E_SceneStatus s) {
        status = s;
        loop.quit();
    });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);

    const double peer0 = farm.CpuMs();
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = ThreadCpuMs();
    const double proc0 = ProcessCpuMs();
    const bool started = scene.Apply(1);
    const double setupCpu = ThreadCpuMs() - cpu0;
    const double setupWall = wall.nsecsElapsed() / 1e6;
    if (started)
        loop.exec();
    const double totalWall = wall.nsecsElapsed() / 1e6;
    const double totalCpu = ProcessCpuMs() - proc0;
    const double peerCpu = farm.CpuMs() - peer0;
    const int lines = farm.CommandCount();

    // What one search from (0, 0) per RX would visit on this grid.
    const double find0 = ThreadCpuMs();
    long found = 0;
    for (CQXIDev* pRx : qAsConst(rxs)) {
        int row = 0, col = 0;
        found += scene.FindDevCell(pRx, row, col) ? 1 : 0;
    }
    const double findCpu = ThreadCpuMs() - find0;

    printf("layout %d x %d, %d RX, %d TX, units answer at once; event dispatcher %s\n", kSize, kSize, kRx, kTx,
           QAbstractEventDispatcher::instance()->metaObject()->className());
    printf("apply set-up: %.1f ms CPU (%.1f ms wall), %d units pending\n", setupCpu, setupWall, kRx + kTx);
    printf("until the status change: %.1f ms wall, %.1f ms CPU of the console (%.1f us per line), %.1f ms CPU of "
           "the units, %d lines, %s\n",
           totalWall, totalCpu, lines > 0 ? totalCpu * 1000 / lines : 0.0, peerCpu, lines,
           status == E_SS_APPLY_OK ? "applied" : "NOT applied");
    printf("for comparison, one cell search from (0, 0) per RX: %.1f ms CPU (%ld found)\n", findCpu, found);
    printf("figure: apply set-up %.1f ms CPU\n", setupCpu);
    PrintFigure("console CPU per line, 255 x 255 with 1000 RX", lines > 0 ? totalCpu * 1000 / lines : 0.0, 1, "us",
                "<= 10 us");
    PrintFigure("apply set-up CPU, 255 x 255 with 1000 RX", setupCpu, 1, "ms", "<= 50 ms");
    return status == E_SS_APPLY_OK ? 0 : 1;
}
