// Project files that hold little but name many layouts. Prints, per run:
// - memory: the resident memory of a process that reads 400 empty layouts of 255 x 255 cells (each of its
//   own wall), measured in a child process of its own so that every run starts from the same state;
// - import: the time to read 40,000 small empty layouts into an empty manager against one plain
//   QXmlStreamReader pass over the same file;
// - regions: the same for one 255 x 255 layout that lists 2000 video-wall regions, each over the whole grid
//   (each replaces the one before it, as a file saved by a tool that appends instead of replacing would hold).
// Run: tests/netns-run build/bin/bench_project_scale [runs]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <cstdio>

#include "benchfigure.h"
#include "core/layout/qxiscene.h"
#include "support/projectfixture.h"

namespace {

QByteArray LayoutsFile(int count, int rows, int cols)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qxi ver=\"1.0\">\n<scenes>\n";
    for (int i = 0; i < count; ++i) {
        xml += "<item name=\"L" + QByteArray::number(i) + "\" row_count=\"" + QByteArray::number(rows)
               + "\" col_count=\"" + QByteArray::number(cols) + "\"/>\n";
    }
    xml += "</scenes>\n</qxi>\n";
    return xml;
}

// One layout of side x side cells whose video_walls section lists count regions over the whole grid.
QByteArray RegionsFile(int count, int side)
{
    const QByteArray n = QByteArray::number(side);
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qxi ver=\"1.0\">\n    <scenes>\n"
                     "        <item name=\"Hall-Full\" row_count=\"" + n + "\" col_count=\"" + n + "\">\n"
                     "            <video_walls>\n";
    for (int i = 0; i < count; ++i) {
        xml += "                <item name=\"R" + QByteArray::number(i) + "\" pos_row=\"0\" pos_col=\"0\" row_count=\""
               + n + "\" col_count=\"" + n + "\"/>\n";
    }
    xml += "            </video_walls>\n        </item>\n    </scenes>\n</qxi>\n";
    return xml;
}

// Resident memory now and at its peak, in kB, from /proc.
void ReadMemory(long& rssKb, long& peakKb)
{
    rssKb = peakKb = -1;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            rssKb = line.mid(6).trimmed().split(' ').value(0).toLong();
        else if (line.startsWith("VmHWM:"))
            peakKb = line.mid(6).trimmed().split(' ').value(0).toLong();
    }
}

void DrainDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Child: read the file and print "layouts walls madeCells rssKb peakKb baseKb".
int MemoryChild(const QString& path)
{
    ProjectFixture fx;
    long baseKb = 0;
    long peakKb = 0;
    ReadMemory(baseKb, peakKb);
    if (!fx.IsLoaded() || !fx.Mgr().ImportDevInfoFile(path))
        return 2;
    long rssKb = 0;
    ReadMemory(rssKb, peakKb);
    long made = 0;
    for (int i = 0; i < fx.Mgr().GetSceneCount(); ++i)
        made += fx.Mgr().GetSceneAt(i)->GetCellList().MadeCount();
    for (int i = 0; i < fx.Mgr().GetVideoWallCount(); ++i)
        made += fx.Mgr().GetVideoWallAt(i)->GetCellList().MadeCount();
    std::printf("%d %d %ld %ld %ld %ld\n", fx.Mgr().GetSceneCount(), fx.Mgr().GetVideoWallCount(), made, rssKb,
                peakKb, baseKb);
    fx.Mgr().ClearAll();
    DrainDeletes();
    return 0;
}

double PlainPass(const QString& path, qint64& tokens)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader plain(&file);
    tokens = 0;
    while (!plain.atEnd()) {
        plain.readNext();
        ++tokens;
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    if (argc > 2 && QByteArray(argv[1]) == "--memory-child")
        return MemoryChild(QString::fromLocal8Bit(argv[2]));
    const int nRuns = argc > 1 ? qMax(1, atoi(argv[1])) : 3;

    ProjectFixture files;
    const QString bigPath = files.FilePath(QStringLiteral("empty400.qxi"));
    const QString manyPath = files.FilePath(QStringLiteral("small40000.qxi"));
    const QByteArray big = LayoutsFile(400, 255, 255);
    const QByteArray many = LayoutsFile(40000, 2, 2);
    const QString regionsPath = files.FilePath(QStringLiteral("regions2000.qxi"));
    const QByteArray regions = RegionsFile(2000, 255);
    if (!ProjectFixture::WriteFile(bigPath, big) || !ProjectFixture::WriteFile(manyPath, many)
        || !ProjectFixture::WriteFile(regionsPath, regions)) {
        std::fprintf(stderr, "bench_project_scale: cannot write the files\n");
        return 2;
    }
    std::printf("memory file: 400 empty 255 x 255 layouts, %d bytes; import file: 40000 2 x 2 layouts, %d bytes\n",
                big.size(), many.size());
    std::printf("regions file: one 255 x 255 layout with 2000 full-grid video-wall regions, %d bytes\n",
                regions.size());

    bool ok = true;
    double worstRssMb = 0;
    double worstRegions = 0;
    for (int run = 1; run <= nRuns; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-child"), bigPath});
        const bool bDone = child.waitForFinished(120000) && child.exitCode() == 0;
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        ok = ok && bDone && f.size() == 6;
        if (!bDone || f.size() != 6) {
            std::printf("run %d: memory child failed\n", run);
            continue;
        }
        std::printf("run %d: memory: %s layouts, %s walls, %s cells made; resident %.1f MB after the import "
                    "(%.1f MB before it), peak %.1f MB\n",
                    run, f[0].constData(), f[1].constData(), f[2].constData(), f[3].toLong() / 1024.0,
                    f[5].toLong() / 1024.0, f[4].toLong() / 1024.0);
        worstRssMb = qMax(worstRssMb, f[3].toLong() / 1024.0);

        double loadMs = 0;
        int layouts = 0;
        {
            ProjectFixture target;
            QElapsedTimer clock;
            clock.start();
            ok = target.Mgr().ImportDevInfoFile(manyPath) && ok;
            loadMs = clock.nsecsElapsed() / 1e6;
            layouts = target.Mgr().GetSceneCount();
            target.Mgr().ClearAll();
            DrainDeletes();
        }
        qint64 tokens = 0;
        const double plainMs = PlainPass(manyPath, tokens);
        ok = ok && layouts == 40000;
        std::printf("run %d: import: %d layouts in %.1f ms, plain reader pass %.1f ms (%lld tokens), ratio %.1f\n",
                    run, layouts, loadMs, plainMs, static_cast<long long>(tokens), loadMs / plainMs);

        double regionsMs = 0;
        int kept = 0;
        int owned = 0;
        {
            ProjectFixture target;
            QElapsedTimer clock;
            clock.start();
            ok = target.Mgr().ImportDevInfoFile(regionsPath) && ok;
            regionsMs = clock.nsecsElapsed() / 1e6;
            if (CQXIScene* pScene = target.Mgr().GetScene(QStringLiteral("Hall-Full"))) {
                kept = pScene->GetVWRegionList().size();
                pScene->ForEachCell([&owned](int, int, const T_Cell& cell) { owned += cell.region ? 1 : 0; });
            }
            target.Mgr().ClearAll();
            DrainDeletes();
        }
        const double regionsPlainMs = PlainPass(regionsPath, tokens);
        ok = ok && kept == 1 && owned == 255 * 255;
        std::printf("run %d: regions: read in %.1f ms (%d region kept, %d cells in it), plain reader pass %.1f ms "
                    "(%lld tokens), ratio %.1f\n",
                    run, regionsMs, kept, owned, regionsPlainMs, static_cast<long long>(tokens),
                    regionsMs / regionsPlainMs);
        worstRegions = qMax(worstRegions, regionsMs / regionsPlainMs);
    }
    PrintFigure("resident memory after reading 400 empty 255 x 255 layouts" + WorstOf(nRuns), worstRssMb, 1, "MB",
                "<= 200 MB");
    PrintFigure("2000 full-grid video-wall regions read / one plain reader pass of the same file" + WorstOf(nRuns),
                worstRegions, 1, "x", "<= 10 x");
    return ok ? 0 : 1;
}
