// One search against a crowd of 250 units that all answer each probe at once: every unit must be reported,
// once. Prints, per run, how many were reported, when the last one came in and when the search ended.
// Run inside the test namespace: tests/netns-run build/bin/bench_discovery [runs]

#include "benchfigure.h"
#include "core/net/devicesearcher.h"
#include "support/discoveryresponder.h"
#include "support/netnschange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTimer>

#include <cstdio>

// Exits with 2 when the set-up fails, 1 when a run's counts are off, and 0 when every run reports
// each unit exactly once.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!CNetnsChange::InsideTestNamespace()) {
        std::fprintf(stderr, "bench_discovery: run me through tests/netns-run\n");
        return 2;
    }
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    // Without an argument there are 3 runs; zero, a negative number or text that atoi reads as 0
    // gives one run.
    const int nRuns = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    const int nUnits = 250;

    CDiscoveryResponder crowd{QHostAddress(qEnvironmentVariable("QXI_TEST_ADDR"))};
    if (!crowd.Listen({qEnvironmentVariable("QXI_TEST_IF")})) {
        std::fprintf(stderr, "bench_discovery: the responder cannot listen\n");
        return 2;
    }
    // Padding to six digits gives each unit a distinct name, from IPD1000-000000 to
    // IPD1000-000249.
    for (int i = 0; i < nUnits; ++i)
        crowd.AddUnit("IPD1000-" + QByteArray::number(i).rightJustified(6, '0'), "online");

    bool bAllRuns = true;
    int fewest = nUnits;
    for (int run = 1; run <= nRuns; ++run) {
        QDeviceSearcher searcher(3);
        QElapsedTimer clock;
        QSet<QByteArray> hosts;
        int nReports = 0;
        // A time still at -1 in the printed line means that no report came in or that the search
        // did not end before the timeout.
        qint64 nLastAt = -1, nStopAt = -1;
        QEventLoop loop;
        QObject::connect(&searcher, &QDeviceSearcher::OnFoundDevice, [&](QString, QByteArray, QByteArray host, QByteArray) {
            ++nReports;
            hosts.insert(host);
            nLastAt = clock.elapsed();
        });
        QObject::connect(&searcher, &QDeviceSearcher::OnStop, [&] {
            nStopAt = clock.elapsed();
            loop.quit();
        });
        // Ends the wait after 10 s if OnStop does not come. With the loop as context, the timer
        // dies with this run and cannot disturb the next.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        clock.start();
        searcher.Start();
        loop.exec();

        // Both counts are needed: 250 reports from 249 hosts mean one unit missing and another
        // reported twice.
        const bool bOk = nReports == nUnits && hosts.size() == nUnits;
        bAllRuns = bAllRuns && bOk;
        std::printf("run %d: %d of %d units reported (%d reports), last at %lld ms, search ended at %lld ms: %s\n",
                    run, int(hosts.size()), nUnits, nReports, nLastAt, nStopAt, bOk ? "ok" : "FAILED");
        // Counts distinct hosts, so duplicate reports fail the run without changing this figure.
        fewest = qMin(fewest, int(hosts.size()));
    }
    PrintFigure("units reported by one search of 250 answering at once" + FewestOf(nRuns), fewest, 0, "units",
                "250 units");
    return bAllRuns ? 0 : 1;
}
