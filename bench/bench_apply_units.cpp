// Applies one layout to 1, 50 and 200 units and reports the wall time from the start of the apply to its
// status change. Each RX shows one TX; the units answer from their own thread, each line after a short delay
// as a unit's shell would. Because every unit's queue runs on its own connection, the time for 200 units
// should stay close to the time for one.
//
// Run inside the private namespace: tests/netns-run build/bin/bench_apply_units [reply delay ms, default 10]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "applyrig.h"
#include "fakeunitfarm.h"
#include "qxiscene.h"

namespace {

void DropDiagnostics(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type >= QtWarningMsg)
        fprintf(stderr, "%s\n", qPrintable(msg));
}

QString Addr(int i)
{
    return QStringLiteral("127.1.%1.%2").arg(i / 200).arg(i % 200 + 1);
}

// One apply of a 1 x n layout: cell i holds RX i showing the TX. Returns the wall time in ms, -1 on failure.
double RunOnce(int n, int delayMs, int* pLines)
{
    ApplyRig rig;
    FakeUnitFarm farm;
    QStringList addrs;
    for (int i = 0; i <= n; ++i)
        addrs << Addr(i);
    if (!rig.IsLoaded() || !farm.Start(addrs, delayMs))
        return -1;
    CQXIDev* pTx = rig.UnitAt("t", "NTX", Addr(0));
    CQXIScene scene(&rig.Mgr(), "Bench-Units");
    scene.SetRowCol(1, n);
    for (int i = 0; i < n; ++i) {
        CQXIDev* pRx = rig.UnitAt(QStringLiteral("r%1").arg(i), "NRX", Addr(i + 1));
        scene.GetCell(0, i)->tx = {pTx};
        scene.GetCell(0, i)->rx = pRx;
    }
    E_SceneStatus status = E_SS_EDIT;
    QEventLoop loop;
    QObject::connect(&scene, &CQXIScene::OnStatusChange, &loop, [&](CQXIScene*, E_SceneStatus s) {
        status = s;
        loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    if (!scene.Apply(1))
        return -1;
    loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    *pLines = farm.CommandCount();
    return status == E_SS_APPLY_OK ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(DropDiagnostics);
    const int delayMs = argc > 1 ? atoi(argv[1]) : 10;
    printf("reply delay per line: %d ms; median of 3 runs\n", delayMs);
    printf("%8s %12s %12s %10s\n", "RX units", "wall ms", "x (N=1)", "lines");
    double base = 0;
    for (int n : {1, 50, 200}) {
        QList<double> runs;
        int lines = 0;
        for (int k = 0; k < 3; ++k)
            runs << RunOnce(n, delayMs, &lines);
        std::sort(runs.begin(), runs.end());
        const double median = runs.at(1);
        if (runs.first() < 0) {
            printf("%8d   failed\n", n);
            return 1;
        }
        if (n == 1)
            base = median;
        printf("%8d %12.1f %12.2f %10d\n", n, median, median / base, lines);
    }
    return 0;
}
