// Saving and loading a large project: 1000 units and 200 layouts (20 walls of 10 layouts, 5 x 5 cells
// each, one region and a few adjustments per layout). Prints, per run, the time to write the file, to read
// it into an empty manager, and one plain QXmlStreamReader pass over the same file; the figure is load and
// save as multiples of that plain pass, measured in the same run.
// Run: tests/netns-run build/bin/bench_project [runs]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cstdio>

#include "benchfigure.h"
#include "largeproject.h"
#include "support/projectfixture.h"

namespace {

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
    double worstLoad = 0;
    double worstSave = 0;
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
        const double plainMs = clock.nsecsElapsed() / 1e6;
        ok = ok && !plain.hasError() && units == source.Mgr().GetDevCount()
             && layouts == source.Mgr().GetSceneCount();

        std::printf("run %d: file %lld bytes, save %.1f ms, load %.1f ms (%d units, %d layouts), "
                    "plain reader pass %.1f ms (%lld tokens); figure: load %.2fx, save %.2fx the plain pass\n",
                    run, static_cast<long long>(QFileInfo(path).size()), saveMs, loadMs, units, layouts, plainMs,
                    static_cast<long long>(tokens), loadMs / plainMs, saveMs / plainMs);
        worstLoad = qMax(worstLoad, loadMs / plainMs);
        worstSave = qMax(worstSave, saveMs / plainMs);
    }
    const QByteArray worst = WorstOf(nRuns);
    PrintFigure("project load / one plain reader pass of the same file" + worst, worstLoad, 2, "x", "<= 2 x");
    PrintFigure("project save / one plain reader pass of the same file" + worst, worstSave, 2, "x", "<= 1.5 x");
    source.Mgr().ClearAll();
    DrainDeletes();
    return ok ? 0 : 1;
}
