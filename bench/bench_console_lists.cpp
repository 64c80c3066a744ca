// The device lists and the group tree of the real main window over the large project (500 TX, 500 RX).
// Per run:
//  - fill: the TX frame, the RX list and the group tree rebuilt from the manager (their slotRefreshDeives),
//    each timed, and the time until the shown lists have painted again;
//  - one online change: a unit's online flag flips and the manager reports it (OnDeviceNotify with
//    E_DN_STATUS, as the end of a search does); timed from the report to the end of the repaint of its
//    row, for a TX in the TX frame, an RX in the group tree (expanded) and an RX in the RX list, with a
//    layout holding the unit shown in the grid editor; CPU of the GUI thread for the report's handling;
//  - the first search of the day: all 1000 units come online in one search end.
// Run: tests/netns-run build/bin/bench_console_lists [runs]

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>

#include "benchfigure.h"
#include "console/editing/tablegraphicsview.h"
#include "console/window/devlistwidget.h"
#include "console/window/formgrouplist.h"
#include "console/window/framedevlist.h"
#include "console/window/groupwidget.h"
#include "consolebench.h"
#include "core/layout/qxiscene.h"
#include "platform/descriptortable.h"
#include "platform/eventdispatcherchoice.h"
#include "uisupport/programrunner.h"

namespace {

struct T_Change
{
    double handleMs = 0; // the report's handling, wall time
    double cpuMs = 0;    // the same, CPU of the GUI thread
    double paintMs = 0;  // until the row was repainted
    bool painted = false;
};

// The row of the unit, scrolled into view.
void ShowRow(QTreeWidget* pTree, CQXIDev* pDev)
{
    QTreeWidgetItemIterator it(pTree);
    for (; *it; ++it) {
        const bool bGroupTree = qobject_cast<QGroupWidget*>(pTree) != nullptr;
        if ((bGroupTree ? CFormGroupList::ItemDev(*it) : QDevListWidget::ItemDev(*it)) == pDev) {
            pTree->scrollToItem(*it);
            break;
        }
    }
    QCoreApplication::processEvents();
}

T_Change OnlineChange(CQXIDevMgr& mgr, CQXIDev* pDev, QTreeWidget* pTree)
{
    ShowRow(pTree, pDev);
    PaintWatch watch(pTree->viewport());
    T_Change t;
    QElapsedTimer clock;
    pDev->m_bOnline = !pDev->m_bOnline;
    clock.start();
    const double cpu = ThreadCpuMs();
    emit mgr.OnDeviceNotify(pDev, E_DN_STATUS);
    t.cpuMs = ThreadCpuMs() - cpu;
    t.handleMs = clock.nsecsElapsed() / 1e6;
    t.painted = watch.WaitForPaint(5000);
    t.paintMs = clock.nsecsElapsed() / 1e6;
    return t;
}

QTreeWidget* TreeOf(QWidget* pFrame)
{
    return pFrame->findChild<QTreeWidget*>();
}

QWidget* TreeViewport(QWidget* pFrame)
{
    return TreeOf(pFrame)->viewport();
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
        std::fprintf(stderr, "bench_console_lists: the console did not come up\n");
        return 2;
    }
    CQXIDevMgr& mgr = bench.Mgr();
    auto* pTxFrame = bench.Child<CFrameDevList>("wgDevFrame");
    auto* pRxList = bench.Child<CFrameDevList>("wgDevFrame_ListRX");
    auto* pTree = bench.Child<CFormGroupList>("wgDevFrame_GroupRx");
    auto* pRxPages = bench.Child<QStackedWidget>("sw_RXToGroupOrList");
    auto* pGrid = bench.Child<CTableGraphicsView>("tbwScene");

    // A TX and an RX near the end of the lists, and a layout that shows both.
    CQXIDev* pTx = nullptr;
    CQXIDev* pRx = nullptr;
    for (int i = mgr.GetDevCount() - 1; i >= 0 && (!pTx || !pRx); --i) {
        CQXIDev* pDev = mgr.GetDevAt(i);
        if (!pRx && pDev->GetDevType() == CQXIDev::E_DT_RX)
            pRx = pDev;
        if (!pTx && pDev->GetDevType() == CQXIDev::E_DT_TX)
            pTx = pDev;
    }
    CQXIScene* pShown = nullptr;
    for (int i = 0; i < mgr.GetSceneCount() && !pShown; ++i) {
        if (mgr.GetSceneAt(i)->ContainsDev(pRx))
            pShown = mgr.GetSceneAt(i);
    }
    bench.Child<QStackedWidget>("sw_rigthFace")->setCurrentWidget(bench.Child<QWidget>("page_Scene"));
    pGrid->SetScene(pShown);
    QCoreApplication::processEvents();

    bool ok = true;
    double worstFillMs = 0;
    double worstSearchEndMs = 0;
    for (int run = 1; run <= nRuns; ++run) {
        pRxPages->setCurrentIndex(0);
        QElapsedTimer clock;
        PaintWatch txPaint(TreeViewport(pTxFrame));
        PaintWatch treePaint(TreeViewport(pTree));
        clock.start();
        const double cpu0 = ThreadCpuMs();
        pTxFrame->slotRefreshDeives();
        const double txMs = clock.nsecsElapsed() / 1e6;
        pRxList->slotRefreshDeives();
        const double rxMs = clock.nsecsElapsed() / 1e6 - txMs;
        pTree->slotRefreshDeives();
        pTree->SelectFirstItem();
        const double treeMs = clock.nsecsElapsed() / 1e6 - txMs - rxMs;
        ok = txPaint.WaitForPaint() && treePaint.WaitForPaint() && ok;
        const double fillMs = clock.nsecsElapsed() / 1e6;
        const double fillCpu = ThreadCpuMs() - cpu0;
        std::printf("run %d: fill %.1f ms to painted (CPU %.1f ms): TX frame %.1f ms, RX list %.1f ms, "
                    "group tree %.1f ms\n",
                    run, fillMs, fillCpu, txMs, rxMs, treeMs);
        worstFillMs = std::max(worstFillMs, fillMs);

        pTree->findChild<QPushButton*>(QStringLiteral("pbExpand"))->click();
        QCoreApplication::processEvents();
        const T_Change tx = OnlineChange(mgr, pTx, TreeOf(pTxFrame));
        const T_Change treeRx = OnlineChange(mgr, pRx, TreeOf(pTree));
        pRxPages->setCurrentIndex(1);
        QCoreApplication::processEvents();
        const T_Change listRx = OnlineChange(mgr, pRx, TreeOf(pRxList));
        ok = tx.painted && treeRx.painted && listRx.painted && ok;
        std::printf("       online change, handled / repainted (handling CPU): TX frame %.3f / %.3f ms (%.3f), "
                    "tree %.3f / %.3f ms (%.3f), RX list %.3f / %.3f ms (%.3f)\n",
                    tx.handleMs, tx.paintMs, tx.cpuMs, treeRx.handleMs, treeRx.paintMs, treeRx.cpuMs,
                    listRx.handleMs, listRx.paintMs, listRx.cpuMs);

        // Every unit changes state at one search end.
        clock.restart();
        const double cpu1 = ThreadCpuMs();
        QList<CQXIDev*> all;
        for (int i = 0; i < mgr.GetDevCount(); ++i)
            all << mgr.GetDevAt(i);
        for (CQXIDev* pDev : all) {
            pDev->m_bOnline = !pDev->m_bOnline;
            emit mgr.OnDeviceNotify(pDev, E_DN_STATUS);
        }
        QCoreApplication::processEvents();
        const double searchEndMs = clock.nsecsElapsed() / 1e6;
        std::printf("       %d units change state at one search end: %.1f ms (CPU %.1f ms)\n", all.size(),
                    searchEndMs, ThreadCpuMs() - cpu1);
        worstSearchEndMs = std::max(worstSearchEndMs, searchEndMs);
    }
    const QByteArray worst = WorstOf(nRuns);
    PrintFigure("TX frame, RX list and group tree filled with 1000 units, to painted" + worst, worstFillMs, 1, "ms",
                "<= 100 ms");
    PrintFigure("1000 units changing state at one search end, handled" + worst, worstSearchEndMs, 1, "ms",
                "<= 10 ms");
    return ok ? 0 : 1;
}
