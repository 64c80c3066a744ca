// Applies one layout to 1, 50 and 200 units and reports the wall time from the start of the apply to its
// status change, and the CPU time the console's process spent meanwhile, per shell line. Each RX shows one
// TX; the units run in a process of their own (fakeunitpeer, started here in the same namespace) and answer
// each line after a short delay as a unit's shell would. Because every unit's queue runs on its own
// connection, the time for 200 units should stay close to the time for one.
//
// Run inside the private namespace:
//   tests/netns-run build/bin/bench_apply_units [reply delay ms, default 10] [peer processes, default 1]
// The figure it ends with: the 200 RX / 1 RX wall-time ratio, and the console's CPU per line at 200 RX.
// The event dispatcher is the program's choice (Qt's own unless QT_NO_GLIB is set already or a GTK theme may
// load); QT_NO_GLIB= (set, empty) keeps GLib's.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>
#include <sys/resource.h>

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

// The kernel's share of the process's CPU time (system calls: the sockets' sends, receives and polls).
double ProcessKernelMs()
{
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_stime.tv_sec * 1e3 + ru.ru_stime.tv_usec / 1e3;
}

QString Addr(int i)
{
    return QStringLiteral("127.1.%1.%2").arg(i / 200).arg(i % 200 + 1);
}

struct T_Run {
    double wallMs = -1;
    double cpuMs = 0;     // the console's process, from the start of the apply to its status change
    double kernelMs = 0;  // the kernel's part of cpuMs
    double peerCpuMs = 0; // the units' process over the same span
    int lines = 0;
};

// One apply of a 1 x n layout: cell i holds RX i showing the TX. wallMs stays -1 on failure.
// The fake units of a run, spread over nProcesses peer processes (real units answer independently of one
// another; one peer process answers its units one after the other).
class Peers
{
public:
    bool Start(const QStringList& addrs, int delayMs, int nProcesses)
    {
        for (int p = 0; p < nProcesses; ++p) {
            QStringList slice;
            for (int i = p; i < addrs.size(); i += nProcesses)
                slice << addrs.at(i);
            if (slice.isEmpty())
                break;
            m_peers.emplace_back(new FakeUnitProcess);
            if (!m_peers.back()->Start(slice, delayMs)) {
                m_strError = m_peers.back()->ErrorText();
                return false;
            }
        }
        return true;
    }
    double CpuMs()
    {
        double sum = 0;
        for (auto& p : m_peers)
            sum += p->CpuMs();
        return sum;
    }
    int CommandCount()
    {
        int sum = 0;
        for (auto& p : m_peers)
            sum += p->CommandCount();
        return sum;
    }
    QString ErrorText() const { return m_strError; }

private:
    std::vector<std::unique_ptr<FakeUnitProcess>> m_peers;
    QString m_strError;
};

T_Run RunOnce(int n, int delayMs, int nPeerProcesses)
{
    T_Run run;
    ApplyRig rig;
    Peers peer;
    QStringList addrs;
    for (int i = 0; i <= n; ++i)
        addrs << Addr(i);
    if (!rig.IsLoaded() || !peer.Start(addrs, delayMs, nPeerProcesses)) {
        fprintf(stderr, "set-up failed: %s\n", qPrintable(peer.ErrorText()));
        return run;
    }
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
    const double peer0 = peer.CpuMs();
    QElapsedTimer timer;
    timer.start();
    const double cpu0 = ProcessCpuMs();
    const double kernel0 = ProcessKernelMs();
    if (!scene.Apply(1))
        return run;
    loop.exec();
    const double cpu = ProcessCpuMs() - cpu0;
    run.kernelMs = ProcessKernelMs() - kernel0;
    const double ms = timer.nsecsElapsed() / 1e6;
    run.peerCpuMs = peer.CpuMs() - peer0;
    run.lines = peer.CommandCount();
    run.cpuMs = cpu;
    if (status == E_SS_APPLY_OK)
        run.wallMs = ms;
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    CDescriptorTable::Reserve(); // as the program does
    ChooseEventDispatcher();
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(DropDiagnostics);
    const int delayMs = argc > 1 ? atoi(argv[1]) : 10;
    const int nPeerProcesses = argc > 2 ? qMax(1, atoi(argv[2])) : 1;
    printf("reply delay per line: %d ms; units in %d process(es) of their own; event dispatcher %s; median of 3 "
           "runs\n",
           delayMs, nPeerProcesses, QAbstractEventDispatcher::instance()->metaObject()->className());
    printf("%8s %10s %10s %8s %12s %12s %12s %12s\n", "RX units", "wall ms", "x (N=1)", "lines", "console ms",
           "console us", "of which", "units ms");
    printf("%8s %10s %10s %8s %12s %12s %12s %12s\n", "", "", "", "", "CPU", "CPU/line", "kernel us", "CPU");
    double base = 0, ratio = 0, perLine = 0;
    for (int n : {1, 50, 200}) {
        QList<T_Run> runs;
        for (int k = 0; k < 3; ++k)
            runs << RunOnce(n, delayMs, nPeerProcesses);
        for (const T_Run& r : qAsConst(runs)) {
            if (r.wallMs < 0) {
                printf("%8d   failed\n", n);
                return 1;
            }
        }
        std::sort(runs.begin(), runs.end(), [](const T_Run& a, const T_Run& b) { return a.wallMs < b.wallMs; });
        const T_Run& median = runs.at(1);
        QList<double> cpus{runs.at(0).cpuMs, runs.at(1).cpuMs, runs.at(2).cpuMs};
        std::sort(cpus.begin(), cpus.end());
        const double usPerLine = median.lines > 0 ? cpus.at(1) * 1000.0 / median.lines : 0;
        if (n == 1)
            base = median.wallMs;
        ratio = median.wallMs / base;
        perLine = usPerLine;
        const double kernelPerLine = median.lines > 0 ? median.kernelMs * 1000.0 / median.lines : 0;
        printf("%8d %10.1f %10.2f %8d %12.1f %12.1f %12.1f %12.1f\n", n, median.wallMs, ratio, median.lines,
               cpus.at(1), usPerLine, kernelPerLine, median.peerCpuMs);
    }
    printf("figure: 200 RX / 1 RX = %.2f; console CPU %.1f us per line\n", ratio, perLine);
    const QByteArray replies = ", replies after " + QByteArray::number(delayMs) + " ms";
    PrintFigure("200 RX / 1 RX wall time" + replies, ratio, 2, "x", "<= 1.10 x at 10 ms replies");
    PrintFigure("console CPU per line at 200 RX" + replies, perLine, 1, "us", "<= 10 us at 0 ms replies");
    return 0;
}
