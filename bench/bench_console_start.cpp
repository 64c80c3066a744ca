// Start of roomdesk with the large project as the per-user project, to the main window's first paint. The
// program runs from a folder of its own (a copy of build/bin/roomdesk, offscreen unless QT_QPA_PLATFORM says
// otherwise); the time runs from starting the process to its line "first paint after", which it writes once
// the first frame of the window is done. Beside it, in the same run, the core's own load of the same file
// (CQXIDevMgr::ImportDevInfoFile into an empty manager, as the start-up's LoadProject does).
// Run: tests/netns-run build/bin/bench_console_start [runs]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>

#include "benchfigure.h"
#include "consolebench.h"
#include "largeproject.h"
#include "support/projectfixture.h"
#include "uisupport/programrunner.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QuietMessages();
    const int nRuns = argc > 1 ? qMax(1, atoi(argv[1])) : 3;

    ProjectFixture scratch;
    const QString path = scratch.FilePath(QStringLiteral("plexodesk.qxi"));
    if (!WriteLargeProject(path)) {
        std::fprintf(stderr, "bench_console_start: the project was not written\n");
        return 2;
    }
    const QByteArray project = ProjectFixture::ReadFile(path);
    std::printf("project file %d bytes, platform %s\n", int(project.size()),
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "offscreen");

    bool ok = true;
    double worstRatio = 0;
    for (int run = 1; run <= nRuns; ++run) {
        ProgramRunner runner;
        ok = runner.IsReady() && runner.WriteUserFile(QStringLiteral("plexodesk.qxi"), project) && ok;
        QElapsedTimer clock;
        clock.start();
        ok = runner.Start() && ok;
        const bool painted = runner.WaitForOutput(QStringLiteral("first paint after"), 30000);
        const double startMs = clock.nsecsElapsed() / 1e6;
        const double childCpu = ChildCpuMs(runner.Pid());
        const QRegularExpressionMatch own =
            QRegularExpression(QStringLiteral("first paint after (\\d+) ms")).match(runner.Output());
        runner.Terminate();
        ok = painted && runner.WaitForExit(30000) == 0 && ok;

        double loadMs = 0;
        double loadCpu = 0;
        {
            ProjectFixture core;
            clock.restart();
            const double cpu = ThreadCpuMs();
            ok = core.Mgr().ImportDevInfoFile(path) && core.Mgr().GetDevCount() == 1000 && ok;
            loadMs = clock.nsecsElapsed() / 1e6;
            loadCpu = ThreadCpuMs() - cpu;
            core.Mgr().ClearAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::printf("run %d: start to first paint %.1f ms (the program's own count from main: %s ms; its CPU "
                    "%.0f ms); core load %.1f ms (CPU %.1f ms); ratio %.2f (CPU %.2f)\n",
                    run, startMs, own.hasMatch() ? qPrintable(own.captured(1)) : "?", childCpu, loadMs, loadCpu,
                    startMs / loadMs, childCpu / loadCpu);
        worstRatio = qMax(worstRatio, startMs / loadMs);
    }
    if (!ok)
        std::fprintf(stderr, "bench_console_start: a run failed\n");
    PrintFigure("start to first paint / the core's load of the same file" + WorstOf(nRuns), worstRatio, 2, "x",
                "<= 3 x");
    return ok ? 0 : 1;
}
