// Memory of the running console with the large project: resident memory (VmRSS) at each stage, in one
// process: Qt up, the project read, the main window shown, every one of the 200 layouts shown once in the
// grid editor (each to its paint), every video wall shown once on the wall page, and the peak (VmHWM).
// Run: tests/netns-run build/bin/bench_console_memory

#include <QApplication>
#include <QStackedWidget>

#include <cstdio>

#include "benchfigure.h"
#include "console/editing/tablegraphicsview.h"
#include "consolebench.h"
#include "core/layout/qxiscene.h"
#include "platform/descriptortable.h"
#include "platform/eventdispatcherchoice.h"
#include "uisupport/programrunner.h"

int main(int argc, char** argv)
{
    const int rerun = RerunFromProgramCopy(argc, argv, ProgramRunner::ConfigXml());
    if (rerun != -2)
        return rerun;
    CDescriptorTable::Reserve(); // as the program does
    ChooseEventDispatcher();
    QApplication app(argc, argv);
    QuietMessages();
    const long base = RssKb();

    ConsoleBench bench;
    if (!bench.IsReady()) {
        std::fprintf(stderr, "bench_console_memory: the project did not load\n");
        return 2;
    }
    const long project = RssKb();
    if (!bench.ShowWindow()) {
        std::fprintf(stderr, "bench_console_memory: the window did not show\n");
        return 2;
    }
    const long window = RssKb();

    CQXIDevMgr& mgr = bench.Mgr();
    auto* pPages = bench.Child<QStackedWidget>("sw_rigthFace");
    auto* pGrid = bench.Child<CTableGraphicsView>("tbwScene");
    auto* pWallView = bench.Child<CTableGraphicsView>("gvVW");
    bool ok = true;
    pPages->setCurrentWidget(bench.Child<QWidget>("page_Scene"));
    {
        PaintWatch watch(pGrid->viewport());
        for (int i = 0; i < mgr.GetSceneCount(); ++i) {
            watch.Reset();
            pGrid->SetScene(mgr.GetSceneAt(i));
            ok = watch.WaitForPaint(5000) && ok;
        }
    }
    const long layouts = RssKb();
    pPages->setCurrentWidget(bench.Child<QWidget>("page_VW"));
    {
        PaintWatch watch(pWallView->viewport());
        for (int i = 0; i < mgr.GetVideoWallCount(); ++i) {
            watch.Reset();
            pWallView->SetScene(mgr.GetVideoWallAt(i));
            ok = watch.WaitForPaint(5000) && ok;
        }
    }
    const long walls = RssKb();
    std::printf("resident memory, KiB: Qt up %ld; project read %ld (%+ld); window shown %ld (%+ld); "
                "%d layouts shown %ld (%+ld); %d walls shown %ld (%+ld); peak %ld\n",
                base, project, project - base, window, window - project, mgr.GetSceneCount(), layouts,
                layouts - window, mgr.GetVideoWallCount(), walls, walls - layouts, PeakRssKb());
    PrintFigure("resident memory after every layout and wall shown once", walls / 1024.0, 1, "MB", "<= 46 MB");
    return ok ? 0 : 1;
}
