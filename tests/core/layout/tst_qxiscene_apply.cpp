#include <climits>
// Apply engine and video-wall configuration, against fake unit shells on 127.0.0.x: the exact lines each unit
// receives, progress values, log lines, the final texts, the reconnect notices and the mended faults.
#include <QSignalSpy>
#include <QtTest>

#include "core/comm/basecomm.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/applyrig.h"
#include "support/multicastlistener.h"
#include "support/scenefixture.h"
#include "support/nothingfollows.h"

namespace {

using Lines = QList<QByteArray>;
using Steps = QList<QPair<int, int>>; // progress notices: (E_ProgressNotify, value)

const int kApplyWaitMs = 15000;

// The lines of CQXIScene::PrepareTx for a new-dialect TX on channel 1.
Lines PrepareLines(const QByteArray& scene, const QByteArray& name, int rows, int cols, bool bWallOff)
{
    Lines l{"zqparam s 1 multicast_on y"};
    if (bWallOff)
        l << "zqparam s 1 en_video_wall n" << "e 1 e_vw_moninfo_0_0_0_0" << "e 1 e_vw_enable_0_0_0_0";
    l << "zqparam s 1 hostnamebydipswitch n"
      << "zqparam s 1 scene " + scene << "zqparam s 1 name " + name
      << "zqparam s 1 s_row_count " + QByteArray::number(rows) << "zqparam s 1 s_col_count " + QByteArray::number(cols)
      << "e 1 e_chg_hostname" << "zqparam s 1 reset_ch_on_boot n" << "zqparam save 1";
    return l;
}

// Records what a layout reports.
struct Watch
{
    explicit Watch(CQXIScene& s)
        : status(&s, &CQXIScene::OnStatusChange)
        , progress(&s, &CQXIScene::OnProgressNotify)
    {
        QObject::connect(&s, &CQXIScene::OnProgressLog, [this](const QString& line) { logs << line; });
    }
    bool WaitEnd(int ms = kApplyWaitMs) { return status.count() > 0 || status.wait(ms); }
    Steps Progress() const
    {
        Steps out;
        for (const QList<QVariant>& a : progress)
            out << qMakePair(a.at(0).toInt(), a.at(1).toInt());
        return out;
    }
    E_SceneStatus LastStatus() const { return status.isEmpty() ? E_SS_EDIT : status.last().at(1).value<E_SceneStatus>(); }

    QSignalSpy status;
    QSignalSpy progress;
    QStringList logs;
};

// Starts an operation on the layout and waits until it has ended applied. A macro, so that a failing check
// ends the test function and names the line of the test.
#define VERIFY_APPLIED(watch, start) \
    do { \
        QVERIFY(start); \
        QVERIFY((watch).WaitEnd()); \
        QCOMPARE((watch).LastStatus(), E_SS_APPLY_OK); \
    } while (false)

// A unit that has its channel already, so the test can shorten its per-line time-out.
void ShortenLineTimeout(CQXIDev* pDev, int ms)
{
    pDev->Connect();
    pDev->GetComm()->AbortConnect();
    pDev->GetComm()->SetCheckerInterval(ms);
}

} // namespace

class TestSceneApply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void plainLinks();
    void halfFilledCells();
    void stopLink();
    void singleHostWallWithAdjustments();
    void multiHostWallWithAdjustments();
    void hisiWallIsCompletedAfterSuccess();
    void hisiTxIsHandledOncePerApply();
    void staleWallRecordsAreSkipped_data();
    void staleWallRecordsAreSkipped();
    void videoWallTo1x1();
    void updateCellLink();
    void deviceSetup_data();
    void deviceSetup();
    void wallRefusals_data();
    void wallRefusals();

    void completionOutcome_data();
    void completionOutcome();
    void unitBehaviourOutcome_data();
    void unitBehaviourOutcome();
    void emptyLayoutFailsAtOnce();
    void reconnectNoticesInOrder();
    void removedPendingUnitCompletesTheApply();
    void removingUnitsThroughTheManagerEndsTheApply();

    void abortStopsQueuedLines_data();
    void abortStopsQueuedLines();
    void abortKeepsOtherCallersLines();
    void freeMulticastSearch_data();
    void freeMulticastSearch();
    void customMulticastAddresses();
    void takenMulticastAddressIsReplaced_data();
    void takenMulticastAddressIsReplaced();
    void rxPositionIsItsFirstCell();
    void sourceIdBeyondSixteenBitsStaysWhole();
};

void TestSceneApply::initTestCase()
{
    qRegisterMetaType<E_CommResult>();
    qRegisterMetaType<E_ControlObject>();
    qRegisterMetaType<E_SceneStatus>();
    qRegisterMetaType<E_ProgressNotify>();
    CQXIDev::RegisterMetaTypes();
}

// Several TX in one cell, a new- and an old-dialect RX, a TX shared by cells (prepared once), an id that the
// shell must take as one word.
void TestSceneApply::plainLinks()
{
    ApplyRig rig;
    QVERIFY(rig.IsLoaded());
    CQXIDev* t1 = rig.Unit("t1", "NTX", 11);
    CQXIDev* p2 = rig.Unit("p2", "PTX", 12, true, "p$2");
    CQXIDev* n1 = rig.Unit("n1", "NRX", 13);
    CQXIDev* o1 = rig.Unit("o1", "ORX", 14);

    CQXIScene s(&rig.Mgr(), "Lobby-Day");
    s.SetRowCol(1, 3);
    s.GetCell(0, 0)->tx = {t1, p2};
    s.GetCell(0, 0)->rx = n1;
    s.GetCell(0, 1)->tx = {p2, t1};
    s.GetCell(0, 1)->rx = o1;
    s.GetCell(0, 2)->tx = {t1};

    CMulticastListener listener;
    QVERIFY(listener.Listen());
    Watch w(s);
    VERIFY_APPLIED(w, s.Apply(1));

    QCOMPARE(rig.Commands("t1"), PrepareLines("Lobby-Day", "t1", 1, 3, true));
    Lines p2Lines = PrepareLines("Lobby-Day", "p2", 1, 3, false);
    QCOMPARE(rig.Commands("p2"), p2Lines);
    QCOMPARE(rig.Commands("n1"),
             (Lines{"zqset -vi  1 t12 p\\$2", "zqparam s 1 scene Lobby-Day", "zqparam s 1 name n1",
                    "zqparam s 1 s_row_count 1", "zqparam s 1 s_col_count 3", "zqparam s 1 s_row 0",
                    "zqparam s 1 s_col 0", "zqparam s 1 hostnamebydipswitch n", "zqparam s 1 multicast_on y",
                    "zqparam s 1 ch_select t1", "zqparam s 1 reset_ch_on_boot n", "zqparam s 1 en_video_wall n",
                    "e 1 e_vw_moninfo_0_0_0_0", "e 1 e_vw_enable_0_0_0_0", "zqparam save 1"}));
    // The old dialect has no channel number: its lines carry an empty channel field.
    QCOMPARE(rig.Commands("o1"),
             (Lines{"zqset -vi  p\\$2:hdmi00 t1:hdmi00 ", "zqparam s  scene Lobby-Day", "zqparam s  name o1",
                    "zqparam s  s_row_count 1", "zqparam s  s_col_count 3", "zqparam s  s_row 0",
                    "zqparam s  s_col 1", "zqparam s  hostnamebydipswitch n", "zqparam s  multicast_on y",
                    "zqparam s  ch_select p\\$2", "zqparam s  reset_ch_on_boot n", "zqparam save "}));

    QVERIFY(listener.WaitForDatagrams(1));
    QCOMPARE(listener.Payloads().first(), QByteArray("msg_b_reconnect NRX-n1 ORX-o1 "));
    QVERIFY(w.logs.contains("castMatriRX: msg_b_reconnect Matrix ('NRX-n1 ORX-o1 ')"));
    Q_UNUSED(p2);
}

// A cell with TX only stops its TX and stores the layout on it; a cell with an RX only stops the RX.
void TestSceneApply::halfFilledCells()
{
    ApplyRig rig;
    CQXIDev* p1 = rig.Unit("p1", "PTX", 21);
    CQXIDev* n1 = rig.Unit("n1", "NRX", 22);
    CQXIScene s(&rig.Mgr(), "Hall-Eve");
    s.SetRowCol(1, 2);
    s.GetCell(0, 0)->tx = {p1};
    s.GetCell(0, 1)->rx = n1;

    Watch w(s);
    VERIFY_APPLIED(w, s.Apply(1));
    QCOMPARE(rig.Commands("p1"),
             (Lines{"e 1 e_stop_link", "zqparam s 1 scene Hall-Eve", "zqparam s 1 name p1", "zqparam s 1 s_row_count 1",
                    "zqparam s 1 s_col_count 2", "zqparam save 1"}));
    QCOMPARE(rig.Commands("n1"),
             (Lines{"zqparam s 1 en_video_wall n", "e 1 e_vw_moninfo_0_0_0_0", "e 1 e_vw_enable_0_0_0_0",
                    "zqparam s 1 ch_select ", "zqset -vi  ", "e 1 e_stop_link"}));
}

void TestSceneApply::stopLink()
{
    ApplyRig rig;
    CQXIDev* n1 = rig.Unit("n1", "NRX", 31);
    CQXIDev* t1 = rig.Unit("t1", "NTX", 32);
    CQXIScene s(&rig.Mgr(), "Hall-Eve");

    CMulticastListener listener;
    QVERIFY(listener.Listen());
    Watch w(s);
    VERIFY_APPLIED(w, s.ApplyStopLink({n1, t1}));
    QCOMPARE(rig.Commands("n1"),
             (Lines{"zqparam s 1 ch_select ", "zqset -vi  ", "zqparam s 1 scene ", "e 1 e_stop_link",
                    "e 1 e_vw_moninfo_0_0_0_0", "e 1 e_vw_enable_0_0_0_0"}));
    QCOMPARE(rig.Commands("t1"),
             (Lines{"zqparam s 1 scene ", "e 1 e_stop_link", "e 1 e_vw_moninfo_0_0_0_0", "e 1 e_vw_enable_0_0_0_0"}));
    QCOMPARE(w.Progress(), (Steps{{E_PN_APPLY, 1}, {E_PN_APPLY, 50}, {E_PN_APPLY, 100}, {E_PN_FINISHED, 100}}));
    QCOMPARE(w.logs.first(), QString("Stop link ..."));
    QCOMPARE(w.logs.mid(w.logs.size() - 2),
             (QStringList{"castMatriRX: msg_b_reconnect Matrix ('NRX-n1 NTX-t1 ')", "Scene('Hall-Eve') is applied."}));
    QVERIFY(listener.WaitForDatagrams(1));
    QCOMPARE(listener.Payloads().first(), QByteArray("msg_b_reconnect NRX-n1 NTX-t1 "));

    // Nothing to stop: the operation ends at once.
    Watch w2(s);
    QVERIFY(!s.ApplyStopLink({}));
    QCOMPARE(w2.Progress(), (Steps{{E_PN_APPLY, 1}, {E_PN_FINISHED, 100}}));
    QCOMPARE(w2.LastStatus(), E_SS_APPLY_ERR);
}

// A single-host 2 x 3 wall at grid (1, 0) with ow 10, oh 20, vw 1920, vh 1080.
void TestSceneApply::singleHostWallWithAdjustments()
{
    ApplyRig rig;
    CQXIDev* t1 = rig.Unit("t1", "NTX", 41);
    CQXIDev* r00 = rig.Unit("r00", "NRX", 42);
    CQXIDev* r12 = rig.Unit("r12", "NRX", 43);
    CQXIScene s(&rig.Mgr(), "W-Day");
    s.SetRowCol(3, 3);
    T_VWRegion* pRegion = SceneFixture::NewRegion(1, 0, 2, 3, 0, "WallA");
    pRegion->ow = 10;
    pRegion->oh = 20;
    pRegion->vw = 1920;
    pRegion->vh = 1080;
    s.AddVWRegion(pRegion);
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            s.GetCell(r, c)->tx = {t1};
    s.GetCell(1, 0)->rx = r00;
    s.GetCell(2, 2)->rx = r12;
    T_DevSetup txSetup;
    txSetup.vshift = 4;
    txSetup.hshift = 7; // a TX takes the vertical shift only
    s.SetDevSetup(t1, txSetup);
    T_DevSetup rxSetup;
    rxSetup.hshift = -3;
    rxSetup.vshift = -8;
    rxSetup.hscale = 2;
    rxSetup.delay_kick = 100;
    s.SetDevSetup(r12, rxSetup);

    CMulticastListener listener;
    QVERIFY(listener.Listen());
    Watch w(s);
    VERIFY_APPLIED(w, s.Apply(1));

    Lines tx = PrepareLines("W-Day", "t1", 3, 3, false);
    tx << "zqparam s 1 s_vw_name WallA" << "zqparam s 1 s_vw_mode 0" << "zqparam s 1 s_vw_pos_row 1"
       << "zqparam s 1 s_vw_pos_col 0" << "zqparam s 1 s_vw_row_count 2" << "zqparam s 1 s_vw_col_count 3"
       << "zqparam s 1 s_vw_row 0" << "zqparam s 1 en_video_wall y" << "e 1 e_vw_pos_layout_1_2"
       << "e 1 e_vw_moninfo_1920_10_1080_20" << "e 1 e_vw_enable_0_0_0_0" << "e 1 e_vw_refresh_pos_idx_force_0_0"
       << "e 1 e_vw_v_shift_d_4";
    QCOMPARE(rig.Commands("t1"), tx);
    QCOMPARE(rig.Commands("r12"),
             (Lines{"zqparam s 1 scene W-Day", "zqparam s 1 name r12", "zqparam s 1 s_row_count 3",
                    "zqparam s 1 s_col_count 3", "zqparam s 1 s_row 2", "zqparam s 1 s_col 2",
                    "zqparam s 1 hostnamebydipswitch n", "zqparam s 1 en_video_wall y", "zqparam s 1 s_vw_name WallA",
                    "zqparam s 1 multicast_on y", "zqparam s 1 ch_select t1", "zqset -vi  1 t1",
                    "zqparam s 1 reset_ch_on_boot n", "e 1 e_vw_pos_layout_1_2", "e 1 e_vw_moninfo_1920_10_1080_20",
                    "e 1 e_vw_enable_1_2_1_2", "e 1 e_vw_refresh_pos_idx_1_2", "e 1 e_vw_v_shift_u_8",
                    "e 1 e_vw_h_shift_l_3", "e 1 e_vw_h_scale_2", "e 1 e_vw_v_scale_0", "e 1 e_vw_delay_kick_100",
                    "zqparam save 1"}));
    const Lines r00Lines = rig.Commands("r00");
    QVERIFY(r00Lines.contains("e 1 e_vw_enable_1_2_0_0"));
    QVERIFY(r00Lines.contains("e 1 e_vw_h_shift_r_0")); // zero adjustments are sent too
    QVERIFY(listener.WaitForDatagrams(1));
    QCOMPARE(listener.Payloads().first(), QByteArray("msg_b_reconnect NRX-r00 NRX-r12 "));
    QVERIFY(w.logs.contains("castVWSwitchRX: msg_b_reconnect VW ('NRX-r00 NRX-r12 ')"));
}

void TestSceneApply::multiHostWallWithAdjustments()
{
    ApplyRig rig;
    CQXIDev* t1 = rig.Unit("t1", "NTX", 51);
    CQXIDev* t2 = rig.Unit("t2", "NTX", 52);
    CQXIDev* r01 = rig.Unit("r01", "NRX", 53);
    CQXIDev* r10 = rig.Unit("r10", "NRX", 54);
    CQXIScene s(&rig.Mgr(), "W-Night");
    s.SetRowCol(2, 2);
    T_VWRegion* pRegion = SceneFixture::NewRegion(0, 0, 2, 2, 1, "Multi");
    pRegion->vw = 100;
    pRegion->ow = 1;
    pRegion->vh = 50;
    pRegion->oh = 2;
    s.AddVWRegion(pRegion);
    s.GetCell(0, 0)->tx = {t1};
    s.GetCell(0, 1)->tx = {t1};
    s.GetCell(1, 0)->tx = {t2};
    s.GetCell(1, 1)->tx = {t2};
    s.GetCell(0, 1)->rx = r01;
    s.GetCell(1, 0)->rx = r10;
    T_DevSetup setup;
    setup.hshift = 5;
    setup.vscale = 3;
    s.SetDevSetup(r10, setup);

    Watch w(s);
    VERIFY_APPLIED(w, s.Apply(2));

    Lines tx2 = PrepareLines("W-Night", "t2", 2, 2, false);
    tx2 << "zqparam s 1 s_vw_name Multi" << "zqparam s 1 s_vw_mode 1" << "zqparam s 1 s_vw_pos_row 0"
        << "zqparam s 1 s_vw_pos_col 0" << "zqparam s 1 s_vw_row_count 2" << "zqparam s 1 s_vw_col_count 2"
        << "zqparam s 1 s_vw_row 1" << "zqparam s 1 en_video_wall y" << "e 1 e_vw_pos_layout_1_1"
        << "e 1 e_vw_moninfo_100_1_50_2" << "e 1 e_vw_enable_1_1_1_0" << "e 1 e_vw_refresh_pos_idx_force_1_1"
        << "e 1 e_vw_v_shift_d_0";
    QCOMPARE(rig.Commands("t2"), tx2);
    QVERIFY(rig.Commands("t1").contains("e 1 e_vw_enable_1_1_0_0"));
    QCOMPARE(rig.Commands("r10"),
             (Lines{"zqparam s 1 scene W-Night", "zqparam s 1 name r10", "zqparam s 1 s_row_count 2",
                    "zqparam s 1 s_col_count 2", "zqparam s 1 s_row 1", "zqparam s 1 s_col 0",
                    "zqparam s 1 hostnamebydipswitch n", "zqparam s 1 en_video_wall y", "zqparam s 1 s_vw_name Multi",
                    "zqparam s 1 multicast_on y", "zqparam s 1 ch_select t2", "zqset -vi  1 t2",
                    "zqparam s 1 reset_ch_on_boot n", "e 1 e_vw_pos_layout_1_1", "e 1 e_vw_moninfo_100_1_50_2",
                    "e 1 e_vw_enable_1_1_0_0", "e 1 e_vw_refresh_pos_idx_1_0", "e 1 e_vw_v_shift_d_0",
                    "e 1 e_vw_h_shift_r_5", "e 1 e_vw_h_scale_0", "e 1 e_vw_v_scale_3", "e 1 e_vw_delay_kick_0",
                    "zqparam save 1"}));
    const Lines r01Lines = rig.Commands("r01");
    QVERIFY(r01Lines.contains("zqparam s 1 ch_select t1"));
    QVERIFY(r01Lines.contains("e 1 e_vw_enable_1_1_0_1"));
    Q_UNUSED(t1);
    Q_UNUSED(r01);
}

// A hisi TX is configured only after the apply succeeded; a hisi RX first gets its monitor and enable events,
// then its position (saved) after the success. Neither is waited for afterwards.
void TestSceneApply::hisiWallIsCompletedAfterSuccess()
{
    ApplyRig rig;
    CQXIDev* h1 = rig.Unit("h1", "HTX", 61);
    CQXIDev* hr = rig.Unit("hr", "HRX", 62);
    CQXIDev* n1 = rig.Unit("n1", "NRX", 63);
    CQXIScene s(&rig.Mgr(), "Hi-Day");
    s.SetRowCol(1, 3);
    T_VWRegion* pRegion = SceneFixture::NewRegion(0, 0, 1, 3, 0, "HW");
    pRegion->vw = 8;
    s.AddVWRegion(pRegion);
    s.GetCell(0, 0)->tx = {h1};
    s.GetCell(0, 1)->tx = {h1};
    s.GetCell(0, 2)->tx = {h1}; // a wall cell without RX: its deferred TX is not stopped
    s.GetCell(0, 0)->rx = hr;
    s.GetCell(0, 1)->rx = n1;

    // Until the applied log line, h1 must not have been given anything.
    int h1LinesBeforeEnd = -1;
    connect(&s, &CQXIScene::OnProgressLog, this, [&](const QString& line) {
        if (line.startsWith("castVWSwitchRX"))
            h1LinesBeforeEnd = rig.Commands("h1").size();
    });
    Watch w(s);
    QVERIFY(s.Apply(1));
    QCOMPARE(s.GetPendingSet(), (QSet<CQXIDev*>{hr, n1}));
    QVERIFY(w.WaitEnd());
    QCOMPARE(w.LastStatus(), E_SS_APPLY_OK);
    QCOMPARE(h1LinesBeforeEnd, 0);
    QCOMPARE(w.Progress(), (Steps{{E_PN_APPLY, 1}, {E_PN_APPLY, 50}, {E_PN_APPLY, 100}, {E_PN_FINISHED, 100}}));
    QVERIFY(s.GetPendingSet().isEmpty());

    const Lines hrDuring{"zqset -vi  1 h1", "e 1 e_vw_moninfo_8_0_0_0", "e 1 e_vw_enable_0_2_0_0"};
    const Lines hrAfter{"zqparam s 1 scene Hi-Day", "zqparam s 1 name hr", "zqparam s 1 s_row_count 1",
                        "zqparam s 1 s_col_count 3", "zqparam s 1 s_row 0", "zqparam s 1 s_col 0",
                        "zqparam s 1 hostnamebydipswitch n", "zqparam s 1 en_video_wall y", "zqparam s 1 s_vw_name HW",
                        "zqparam s 1 multicast_on y", "zqparam s 1 ch_select h1", "zqparam s 1 reset_ch_on_boot n",
                        "e 1 e_vw_pos_layout_0_2", "e 1 e_vw_refresh_pos_idx_0_0", "e 1 e_vw_v_shift_d_0",
                        "e 1 e_vw_h_shift_r_0", "e 1 e_vw_h_scale_0", "e 1 e_vw_v_scale_0", "e 1 e_vw_delay_kick_0",
                        "zqparam save 1"};
    QTRY_COMPARE_WITH_TIMEOUT(rig.Commands("hr"), hrDuring + hrAfter, 5000);

    Lines h1Lines = PrepareLines("Hi-Day", "h1", 1, 3, false);
    h1Lines << "zqparam s 1 s_vw_name HW" << "zqparam s 1 s_vw_mode 0" << "zqparam s 1 s_vw_pos_row 0"
            << "zqparam s 1 s_vw_pos_col 0" << "zqparam s 1 s_vw_row_count 1" << "zqparam s 1 s_vw_col_count 3"
            << "zqparam s 1 s_vw_row 0" << "zqparam s 1 en_video_wall y" << "e 1 e_vw_pos_layout_0_2"
            << "e 1 e_vw_moninfo_8_0_0_0" << "e 1 e_vw_enable_0_0_0_0" << "e 1 e_vw_refresh_pos_idx_force_0_0"
            << "e 1 e_vw_v_shift_d_0";
    QTRY_COMPARE_WITH_TIMEOUT(rig.Commands("h1"), h1Lines, 5000);
    QVERIFY(rig.Commands("n1").contains("e 1 e_vw_enable_0_2_0_1"));
    QCOMPARE(w.logs.last(), QString("Scene('Hi-Day') is applied."));
}

// A hisi TX is never waited for, so only the set of units already handled keeps one apply from preparing it
// for every cell and then stopping it as the TX of a TX-only cell.
void TestSceneApply::hisiTxIsHandledOncePerApply()
{
    ApplyRig rig;
    CQXIDev* h1 = rig.Unit("h1", "HTX", 71);
    CQXIDev* n1 = rig.Unit("n1", "NRX", 72);
    CQXIDev* n2 = rig.Unit("n2", "NRX", 73);
    CQXIScene s(&rig.Mgr(), "Hi-Eve");
    s.SetRowCol(1, 3);
    s.GetCell(0, 0)->tx = {h1};
    s.GetCell(0, 0)->rx = n1;
    s.GetCell(0, 1)->tx = {h1};
    s.GetCell(0, 1)->rx = n2;
    s.GetCell(0, 2)->tx = {h1};

    Watch w(s);
    QVERIFY(s.Apply(1));
    QCOMPARE(s.GetPendingSet(), (QSet<CQXIDev*>{n1, n2}));
    QVERIFY(w.WaitEnd());
    QCOMPARE(w.LastStatus(), E_SS_APPLY_OK);
    QTRY_COMPARE(rig.Commands("h1"), PrepareLines("Hi-Eve", "h1", 1, 3, true));
}

void TestSceneApply::staleWallRecordsAreSkipped_data()
{
    QTest::addColumn<bool>("remade");
    QTest::newRow("wall deleted") << false;
    // A new wall allocated right after the deletion commonly gets the old one's memory.
    QTest::newRow("wall deleted and another made over the same cells") << true;
}

// A failed apply leaves its wall names for the next successful operation, whose notice then also completes the
// hisi units of those walls; a wall deleted meanwhile is no longer there to be sent.
void TestSceneApply::staleWallRecordsAreSkipped()
{
    QFETCH(bool, remade);
    ApplyRig rig;
    CQXIDev* h1 = rig.Unit("h1", "HTX", 191);
    CQXIDev* hr = rig.Unit("hr", "HRX", 192);
    CQXIDev* bad = rig.Unit("bad", "NRX", 193, false, QString(), 100);
    CQXIScene s(&rig.Mgr(), "S-Day");
    s.SetRowCol(1, 3);
    T_VWRegion* pRegion = SceneFixture::NewRegion(0, 0, 1, 2, 0, "Gone");
    s.AddVWRegion(pRegion);
    s.GetCell(0, 0)->tx = {h1};
    s.GetCell(0, 1)->tx = {h1};
    s.GetCell(0, 0)->rx = hr;
    s.GetCell(0, 2)->rx = bad;

    Watch w(s);
    QVERIFY(s.Apply(1));
    QVERIFY(w.WaitEnd());
    QCOMPARE(w.logs.last(), QString("Scene('S-Day') is applied with errors encountered."));
    s.DeleteVWRegion(pRegion);
    if (remade)
        s.AddVWRegion(SceneFixture::NewRegion(0, 0, 1, 2, 0, "Other"));

    Watch w2(s);
    VERIFY_APPLIED(w2, s.ApplyStopLink({hr}));
    QVERIFY(w2.logs.contains("castVWSwitchRX: msg_b_reconnect VW ('HRX-hr ')"));
    ConfirmNothingFollows(kLoopbackTurnsMs);
    for (const QByteArray& line : rig.Commands("hr"))
        QVERIFY2(!line.contains("e_vw_pos_layout"), line.constData());
    QVERIFY(rig.Commands("h1").isEmpty());
    Q_UNUSED(bad);
}

void TestSceneApply::videoWallTo1x1()
{
    ApplyRig rig;
    CQXIDev* n1 = rig.Unit("n1", "NRX", 81);
    CQXIDev* t1 = rig.Unit("t1", "NTX", 82);
    CQXIScene s(&rig.Mgr(), "W-Day");

    CMulticastListener listener;
    QVERIFY(listener.Listen());
    Watch w(s);
    VERIFY_APPLIED(w, s.ApplyVideoWallTo1x1({n1, t1}));
    const Lines off{"zqparam s 1 en_video_wall n", "e 1 e_vw_moninfo_0_0_0_0", "e 1 e_vw_enable_0_0_0_0"};
    QCOMPARE(rig.Commands("n1"), off);
    QCOMPARE(rig.Commands("t1"), off);
    QCOMPARE(w.logs.first(), QString("Apply VideoWall To 1x1 ..."));
    QVERIFY(w.logs.contains("castMatriRX: msg_b_reconnect Split ('NRX-n1 ')"));
    QVERIFY(listener.WaitForDatagrams(1));
    QCOMPARE(listener.Payloads().first(), QByteArray("msg_b_reconnect NRX-n1 "));

    Watch w2(s);
    QVERIFY(!s.ApplyVideoWallTo1x1({}));
    QCOMPARE(w2.Progress(), (Steps{{E_PN_APPLY, 1}, {E_PN_FINISHED, 100}}));
    QCOMPARE(w2.LastStatus(), E_SS_APPLY_ERR);
}

void TestSceneApply::updateCellLink()
{
    ApplyRig rig;
    CQXIDev* t1 = rig.Unit("t1", "NTX", 91);
    CQXIDev* n1 = rig.Unit("n1", "NRX", 92);
    CQXIDev* p2 = rig.Unit("p2", "PTX", 93);
    CQXIDev* n2 = rig.Unit("n2", "NRX", 94);
    CQXIScene s(&rig.Mgr(), "Up-Day");
    s.SetRowCol(2, 2);
    s.GetCell(0, 0)->tx = {t1};
    s.GetCell(0, 0)->rx = n1;
    s.GetCell(0, 1)->tx = {p2};
    s.GetCell(0, 1)->rx = n2;
    s.GetCell(1, 1)->tx = {t1};

    Watch w(s);
    QVERIFY(s.UpdateCellLink(0, 1));
    QCOMPARE(w.progress.count(), 0); // no progress at the start
    QCOMPARE(s.GetPendingSet(), (QSet<CQXIDev*>{p2, n2}));
    QVERIFY(w.WaitEnd());
    QCOMPARE(w.LastStatus(), E_SS_APPLY_OK);
    QCOMPARE(w.logs.first(), QString("Update Cell link ..."));
    QCOMPARE(rig.Commands("p2"), PrepareLines("Up-Day", "p2", 2, 2, false));
    QCOMPARE(rig.Commands("n2"),
             (Lines{"zqset -vi  1 p2", "zqparam s 1 scene Up-Day", "zqparam s 1 name n2", "zqparam s 1 s_row_count 2",
                    "zqparam s 1 s_col_count 2", "zqparam s 1 s_row 0", "zqparam s 1 s_col 1",
                    "zqparam s 1 hostnamebydipswitch n", "zqparam s 1 multicast_on y", "zqparam s 1 ch_select p2",
                    "zqparam s 1 reset_ch_on_boot n", "zqparam s 1 en_video_wall n", "e 1 e_vw_moninfo_0_0_0_0",
                    "e 1 e_vw_enable_0_0_0_0", "zqparam save 1"}));
    QVERIFY(rig.Commands("t1").isEmpty());
    QVERIFY(rig.Commands("n1").isEmpty());

    // A TX-only cell: started, nothing waited for, no signal.
    Watch w2(s);
    QVERIFY(s.UpdateCellLink(1, 1));
    QVERIFY(s.GetPendingSet().isEmpty());
    ConfirmNothingFollows(kLoopbackTurnsMs);
    QCOMPARE(w2.status.count(), 0);
    QCOMPARE(w2.progress.count(), 0);
    QVERIFY(rig.Commands("t1").isEmpty());

    QVERIFY(!s.UpdateCellLinks({}));
    // A position outside the grid is skipped, not read.
    QVERIFY(s.UpdateCellLinks({T_CellPos{5, 7}}));
}

void TestSceneApply::deviceSetup_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("what");
    QTest::addColumn<bool>("started");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("hshift");
    const Lines all{"e 1 e_vw_v_shift_u_8", "e 1 e_vw_h_shift_l_3", "e 1 e_vw_h_scale_2", "e 1 e_vw_v_scale_0",
                    "e 1 e_vw_delay_kick_40"};
    QTest::newRow("rx all") << "NRX" << 5 << true << all << -3;
    QTest::newRow("rx horizontal shift") << "NRX" << 0 << true << Lines{"e 1 e_vw_h_shift_l_3"} << -3;
    QTest::newRow("rx vertical shift") << "NRX" << 1 << true << Lines{"e 1 e_vw_v_shift_u_8"} << -3;
    QTest::newRow("rx horizontal scale") << "NRX" << 2 << true << Lines{"e 1 e_vw_h_scale_2"} << -3;
    QTest::newRow("rx vertical scale") << "NRX" << 3 << true << Lines{"e 1 e_vw_v_scale_0"} << -3;
    QTest::newRow("rx delay kick") << "NRX" << 4 << true << Lines{"e 1 e_vw_delay_kick_40"} << -3;
    QTest::newRow("tx all: vertical shift only") << "NTX" << 5 << true << Lines{"e 1 e_vw_v_shift_u_8"} << -3;
    // A TX takes nothing else: it is not waited for, so the operation ends at once.
    QTest::newRow("tx horizontal shift") << "NTX" << 0 << false << Lines{} << -3;
    // The most negative shift a caller can set: its magnitude is sent whole.
    QTest::newRow("rx most negative horizontal shift") << "NRX" << 0 << true << Lines{"e 1 e_vw_h_shift_l_2147483648"}
                                                      << INT_MIN;
}

void TestSceneApply::deviceSetup()
{
    QFETCH(QString, product);
    QFETCH(int, what);
    QFETCH(bool, started);
    QFETCH(Lines, lines);
    QFETCH(int, hshift);
    ApplyRig rig;
    CQXIDev* u = rig.Unit("u1", product, 101);
    CQXIScene s(&rig.Mgr(), "W-Day");
    T_DevSetup setup;
    setup.hshift = hshift;
    setup.vshift = -8;
    setup.hscale = 2;
    setup.delay_kick = 40;
    s.SetDevSetup(u, setup);

    Watch w(s);
    QCOMPARE(s.ApplyVideoWallDevSetup(u, what), started);
    QVERIFY(w.WaitEnd());
    QCOMPARE(w.LastStatus(), started ? E_SS_APPLY_OK : E_SS_APPLY_ERR);
    QCOMPARE(w.logs.first(), QString("Apply VideoWall Device Setup ..."));
    QTRY_COMPARE(rig.Commands("u1"), lines);
}

void TestSceneApply::wallRefusals_data()
{
    QTest::addColumn<int>("txInFirstCell");
    QTest::addColumn<bool>("withRx");
    QTest::addColumn<QString>("reason");
    QTest::newRow("two TX in a row's first cell")
        << 2 << true
        << "Video wall('V') fails to be applied because only one TX device can be in one cell. The operation is interrupted.";
    QTest::newRow("no RX") << 1 << false
                           << "Video wall('V') fails to be applied because no TX or RX device is configured. The operation is "
                              "interrupted.";
}

// A failing wall fails the whole apply before anything is queued for later cells; the abort is logged by the
// wall and again by the apply, and the stored status does not change.
void TestSceneApply::wallRefusals()
{
    QFETCH(int, txInFirstCell);
    QFETCH(bool, withRx);
    QFETCH(QString, reason);
    ApplyRig rig;
    CQXIDev* t1 = rig.Unit("t1", "NTX", 111);
    CQXIDev* t2 = rig.Unit("t2", "NTX", 112);
    CQXIDev* r1 = rig.Unit("r1", "NRX", 113);
    CQXIDev* n9 = rig.Unit("n9", "NRX", 114);
    CQXIScene s(&rig.Mgr(), "F-Day");
    s.SetRowCol(1, 3);
    s.AddVWRegion(SceneFixture::NewRegion(0, 0, 1, 2, 0, "V"));
    const QList<CQXIDev*> txs = txInFirstCell == 2 ? QList<CQXIDev*>{t1, t2} : QList<CQXIDev*>{t1};
    s.GetCell(0, 0)->tx = txs;
    s.GetCell(0, 1)->tx = txs;
    if (withRx)
        s.GetCell(0, 1)->rx = r1;
    s.GetCell(0, 2)->tx = {t2};
    s.GetCell(0, 2)->rx = n9;

    Watch w(s);
    QVERIFY(!s.Apply(1));
    QCOMPARE(w.logs, (QStringList{"Apply scene ...", reason, "Scene('F-Day') fails to be applied.",
                                  "Scene('F-Day') fails to be applied."}));
    QCOMPARE(w.status.count(), 1);
    QCOMPARE(w.LastStatus(), E_SS_APPLY_ERR);
    QCOMPARE(s.GetStatus(), E_SS_EDIT);
    QCOMPARE(w.progress.count(), 0);
    QVERIFY(s.GetPendingSet().isEmpty());
    QCOMPARE(s.GetApplyOrigin(), 0);
    ConfirmNothingFollows(kLoopbackTurnsMs);
    QVERIFY(rig.Commands("n9").isEmpty());
    QVERIFY(rig.Commands("t2").isEmpty());
}

void TestSceneApply::completionOutcome_data()
{
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QStringList>("unitLines");
    QTest::addColumn<QString>("final");
    QTest::addColumn<int>("status");

    QTest::newRow("all succeed") << QList<int>{E_CR_SUCCEED, E_CR_SUCCEED, E_CR_SUCCEED}
                                 << QStringList{"Device('a') is applied.", "Device('b') is applied.", "Device('c') is applied."}
                                 << "Scene('L-Day') is applied." << int(E_SS_APPLY_OK);
    QTest::newRow("one ignored") << QList<int>{E_CR_SUCCEED, E_CR_IGNORED, E_CR_SUCCEED}
                                 << QStringList{"Device('a') is applied.", "Device('c') is applied."}
                                 << "Scene('L-Day') is applied." << int(E_SS_APPLY_OK);
    QTest::newRow("one fails") << QList<int>{E_CR_SUCCEED, E_CR_FAILED, E_CR_SUCCEED}
                               << QStringList{"Device('a') is applied.", "Device('b') fails to be applied.",
                                              "Device('c') is applied."}
                               << "Scene('L-Day') is applied with errors encountered." << int(E_SS_APPLY_ERR);
    QTest::newRow("all fail") << QList<int>{E_CR_CONNECT_TIMEOUT, E_CR_TIMEOUT, E_CR_FAILED}
                              << QStringList{"Device('a') fails to be connected.", "Device('b') fails to be applied.",
                                             "Device('c') fails to be applied."}
                              << "Scene('L-Day') fails to be applied." << int(E_SS_APPLY_ERR);
}

// Completions driven by hand (the units' own later results find them no longer pending): progress in
// integer steps, a line per unit, the final text, the stored status and the origin seen by the receivers.
void TestSceneApply::completionOutcome()
{
    QFETCH(QList<int>, results);
    QFETCH(QStringList, unitLines);
    QFETCH(QString, final);
    QFETCH(int, status);
    ApplyRig rig;
    CQXIDev* a = rig.Unit("a", "NRX", 121, false);
    CQXIDev* b = rig.Unit("b", "NRX", 122, false);
    CQXIDev* c = rig.Unit("c", "NRX", 123, false);
    CQXIScene s(&rig.Mgr(), "L-Day");
    s.SetRowCol(1, 3);
    s.GetCell(0, 0)->rx = a;
    s.GetCell(0, 1)->rx = b;
    s.GetCell(0, 2)->rx = c;

    Watch w(s);
    int originAtStatus = -1;
    connect(&s, &CQXIScene::OnStatusChange, this, [&] { originAtStatus = s.GetApplyOrigin(); });
    QVERIFY(s.Apply(2));
    QCOMPARE(s.GetApplyOrigin(), 2);
    // Neither the infrared queue nor a unit outside the apply counts.
    emit a->OnCmdCompleted(a, E_CTRL_IR, E_CR_SUCCEED);
    CQXIDev* outsider = rig.Unit("x", "NRX", 124, false);
    emit outsider->OnCmdCompleted(outsider, E_CTRL_DEV, E_CR_SUCCEED);
    QCOMPARE(w.progress.count(), 1);

    const QList<CQXIDev*> units{a, b, c};
    for (int i = 0; i < 3; ++i)
        emit units[i]->OnCmdCompleted(units[i], E_CTRL_DEV, E_CommResult(results[i]));

    QCOMPARE(w.Progress(),
             (Steps{{E_PN_APPLY, 1}, {E_PN_APPLY, 33}, {E_PN_APPLY, 66}, {E_PN_APPLY, 100}, {E_PN_FINISHED, 100}}));
    QStringList expected{"Apply scene ..."};
    expected << unitLines;
    if (status == E_SS_APPLY_OK)
        expected << "castMatriRX: msg_b_reconnect Matrix ('NRX-a NRX-b NRX-c ')";
    expected << final;
    QCOMPARE(w.logs, expected);
    QCOMPARE(int(w.LastStatus()), status);
    QCOMPARE(int(s.GetStatus()), status);
    QCOMPARE(originAtStatus, 2);
    QCOMPARE(s.GetApplyOrigin(), 0);
    QVERIFY(s.GetPendingSet().isEmpty());

    // A later completion of a unit that is no longer pending changes nothing.
    emit a->OnCmdCompleted(a, E_CTRL_DEV, E_CR_FAILED);
    QCOMPARE(w.status.count(), 1);
    QCOMPARE(w.logs.size(), expected.size());
}

void TestSceneApply::unitBehaviourOutcome_data()
{
    QTest::addColumn<QStringList>("behaviours");
    QTest::addColumn<QString>("final");
    QTest::addColumn<bool>("notice");
    QTest::newRow("all answer") << QStringList{"ok", "ok", "ok"} << "Scene('B-Day') is applied." << true;
    QTest::newRow("one refuses") << QStringList{"ok", "refuse", "ok"}
                                 << "Scene('B-Day') is applied with errors encountered." << false;
    QTest::newRow("one silent") << QStringList{"silent", "ok", "ok"}
                                << "Scene('B-Day') is applied with errors encountered." << false;
    QTest::newRow("one without prompt") << QStringList{"ok", "ok", "promptless"}
                                        << "Scene('B-Day') is applied with errors encountered." << false;
    QTest::newRow("none answers") << QStringList{"refuse", "silent", "promptless"}
                                  << "Scene('B-Day') fails to be applied." << false;
}

// Real units that refuse the connection, accept and stay silent, or stop prompting after the login.
void TestSceneApply::unitBehaviourOutcome()
{
    QFETCH(QStringList, behaviours);
    QFETCH(QString, final);
    QFETCH(bool, notice);
    ApplyRig rig;
    CQXIScene s(&rig.Mgr(), "B-Day");
    s.SetRowCol(1, 3);
    QStringList failing;
    for (int i = 0; i < 3; ++i) {
        const QString alias = QStringLiteral("u%1").arg(i);
        CQXIDev* u = rig.Unit(alias, "NRX", 131 + i, behaviours[i] != "refuse", QString(), 100);
        ShortenLineTimeout(u, 300);
        if (behaviours[i] == "silent")
            rig.Fake(alias)->setSilent(true);
        if (behaviours[i] == "promptless")
            rig.Fake(alias)->setPromptLimit(1);
        if (behaviours[i] != "ok")
            failing << QStringLiteral("Device('%1') fails to be applied.").arg(alias);
        s.GetCell(0, i)->rx = u;
    }

    CMulticastListener listener;
    QVERIFY(listener.Listen());
    Watch w(s);
    QVERIFY(s.Apply(1));
    QVERIFY(w.WaitEnd(20000));
    QCOMPARE(w.logs.last(), final);
    QCOMPARE(w.LastStatus(), notice ? E_SS_APPLY_OK : E_SS_APPLY_ERR);
    for (const QString& line : qAsConst(failing))
        QVERIFY2(w.logs.contains(line), qPrintable(line));
    listener.WaitForDatagrams(1, notice ? 2000 : 300);
    QCOMPARE(listener.Payloads().isEmpty(), !notice);
}

void TestSceneApply::emptyLayoutFailsAtOnce()
{
    ApplyRig rig;
    CQXIScene s(&rig.Mgr(), "E-Day");
    s.SetRowCol(2, 2);
    Watch w(s);
    QVERIFY(!s.Apply(1));
    QCOMPARE(w.logs, (QStringList{"Apply scene ...", "Scene('E-Day') fails to be applied."}));
    QCOMPARE(w.status.count(), 1);
    QCOMPARE(w.LastStatus(), E_SS_APPLY_ERR);
    QCOMPARE(s.GetStatus(), E_SS_EDIT);
    QCOMPARE(w.progress.count(), 0);
}

// One datagram per wall, then the linked RX; each leaves once per (interface, broadcast address) pair.
void TestSceneApply::reconnectNoticesInOrder()
{
    ApplyRig rig;
    CQXIDev* t1 = rig.Unit("t1", "NTX", 141);
    CQXIDev* w1 = rig.Unit("w1", "NRX", 142);
    CQXIDev* w2 = rig.Unit("w2", "NRX", 143);
    CQXIDev* p1 = rig.Unit("p1", "PTX", 144);
    CQXIDev* n1 = rig.Unit("n1", "NRX", 145);
    CQXIDev* t3 = rig.Unit("t3", "NTX", 146);
    CQXIDev* w3 = rig.Unit("w3", "NRX", 147);
    CQXIScene s(&rig.Mgr(), "R-Day");
    s.SetRowCol(2, 3);
    s.AddVWRegion(SceneFixture::NewRegion(0, 0, 1, 2, 0, "A"));
    s.GetCell(0, 0)->tx = {t1};
    s.GetCell(0, 1)->tx = {t1};
    s.GetCell(0, 0)->rx = w1;
    s.GetCell(0, 1)->rx = w2;
    s.GetCell(0, 2)->tx = {p1};
    s.GetCell(0, 2)->rx = n1;
    s.AddVWRegion(SceneFixture::NewRegion(1, 1, 1, 2, 0, "B"));
    s.GetCell(1, 1)->tx = {t3};
    s.GetCell(1, 2)->tx = {t3};
    s.GetCell(1, 2)->rx = w3;

    CMulticastListener listener;
    QVERIFY(listener.Listen());
    Watch w(s);
    VERIFY_APPLIED(w, s.Apply(1));
    QVERIFY(listener.WaitForDatagrams(6));
    ConfirmNothingFollows(kLoopbackTurnsMs);
    const QByteArray a("msg_b_reconnect NRX-w1 NRX-w2 ");
    const QByteArray b("msg_b_reconnect NRX-w3 ");
    const QByteArray m("msg_b_reconnect NRX-n1 ");
    QCOMPARE(listener.Payloads(), (QList<QByteArray>{a, a, b, b, m, m}));
    QCOMPARE(w.logs.mid(w.logs.size() - 4),
             (QStringList{"castVWSwitchRX: msg_b_reconnect VW ('NRX-w1 NRX-w2 ')",
                          "castVWSwitchRX: msg_b_reconnect VW ('NRX-w3 ')",
                          "castMatriRX: msg_b_reconnect Matrix ('NRX-n1 ')", "Scene('R-Day') is applied."}));
}

// The manager takes a removed unit out of every layout; a unit the apply still waited for then counts as
// completed (without an error), so the apply ends and the main window is released.
void TestSceneApply::removedPendingUnitCompletesTheApply()
{
    ApplyRig rig;
    CQXIDev* n1 = rig.Unit("n1", "NRX", 151);
    CQXIDev* q1 = rig.Unit("q1", "NRX", 152);
    rig.Fake("q1")->setSilent(true); // would only end after 3 x 15000 ms
    CQXIScene s(&rig.Mgr(), "X-Day");
    s.SetRowCol(1, 2);
    s.GetCell(0, 0)->rx = n1;
    s.GetCell(0, 1)->rx = q1;

    Watch w(s);
    QVERIFY(s.Apply(1));
    QTRY_VERIFY_WITH_TIMEOUT(!s.IsPending(n1), 5000);
    QCOMPARE(w.status.count(), 0);
    QCOMPARE(s.RemoveDev(q1), 1);
    QCOMPARE(w.status.count(), 1);
    QCOMPARE(w.LastStatus(), E_SS_APPLY_OK);
    QCOMPARE(w.Progress().last(), qMakePair(int(E_PN_FINISHED), 100));
    QVERIFY(s.GetPendingSet().isEmpty());
}

// The same through the manager, as the device list removes units while an apply runs: a silent unit the apply
// waits for, and before it the deferred hisi TX of a wall, deleted before the apply ends. The apply still ends
// as the manager relays it, and the deleted TX is neither configured nor looked at afterwards.
void TestSceneApply::removingUnitsThroughTheManagerEndsTheApply()
{
    ApplyRig rig;
    CQXIDev* h1 = rig.Unit("h1", "HTX", 211);
    CQXIDev* n1 = rig.Unit("n1", "NRX", 212);
    CQXIDev* n2 = rig.Unit("n2", "NRX", 213);
    CQXIDev* q1 = rig.Unit("q1", "NRX", 214);
    rig.Fake("q1")->setSilent(true);
    for (CQXIDev* u : {h1, n1, n2, q1})
        rig.List(u);
    CQXIScene* s = rig.Mgr().AddScene("X-Eve");
    QVERIFY(s);
    s->SetRowCol(1, 3);
    s->AddVWRegion(SceneFixture::NewRegion(0, 0, 1, 2, 0, "XW"));
    s->GetCell(0, 0)->tx = {h1};
    s->GetCell(0, 1)->tx = {h1};
    s->GetCell(0, 0)->rx = n1;
    s->GetCell(0, 1)->rx = n2;
    s->GetCell(0, 2)->rx = q1;

    QList<int> statuses;
    Steps progress;
    QStringList logs;
    connect(&rig.Mgr(), &CQXIDevMgr::OnSceneStatusChange, this,
            [&](CQXIScene* p, E_SceneStatus e) { statuses << (p == s ? int(e) : -1); });
    connect(&rig.Mgr(), &CQXIDevMgr::OnProgressNotify, this,
            [&](E_ProgressNotify e, int n) { progress << qMakePair(int(e), n); });
    connect(&rig.Mgr(), &CQXIDevMgr::OnProgressLog, this, [&](const QString& line) { logs << line; });

    QVERIFY(s->Apply(1));
    QCOMPARE(s->GetPendingSet(), (QSet<CQXIDev*>{n1, n2, q1}));
    QTRY_VERIFY_WITH_TIMEOUT(!s->IsPending(n1) && !s->IsPending(n2), 5000);

    QVERIFY(rig.Mgr().RemoveDevice(h1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!rig.Dev("h1"));
    QVERIFY(statuses.isEmpty());

    QVERIFY(rig.Mgr().RemoveDevice(q1));
    QCOMPARE(statuses, QList<int>{E_SS_APPLY_OK});
    QCOMPARE(progress.last(), qMakePair(int(E_PN_FINISHED), 100));
    QVERIFY(logs.last().endsWith(" - Scene('X-Eve') is applied."));
    QVERIFY(!s->GetCell(0, 2)->rx);
    QVERIFY(s->GetPendingSet().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ConfirmNothingFollows(kLoopbackTurnsMs);
    QVERIFY2(rig.Commands("h1").isEmpty(), rig.Commands("h1").join(" | ").constData());
}

void TestSceneApply::abortStopsQueuedLines_data()
{
    QTest::addColumn<bool>("connectedBefore");
    QTest::newRow("units still connecting") << false;
    QTest::newRow("units connected") << true;
}

// An apply that fails after some units were given lines must not send them later: the queues are cleared
// and the connection attempts and retries of those units stopped.
void TestSceneApply::abortStopsQueuedLines()
{
    QFETCH(bool, connectedBefore);
    ApplyRig rig;
    CQXIDev* t1 = rig.Unit("t1", "NTX", 161);
    CQXIDev* r1 = rig.Unit("r1", "NRX", 162);
    CQXIDev* t2 = rig.Unit("t2", "NTX", 163);
    CQXIDev* t3 = rig.Unit("t3", "NTX", 164);
    CQXIDev* r3 = rig.Unit("r3", "NRX", 165);
    const QList<CQXIDev*> first{t1, r1};
    if (connectedBefore) {
        for (CQXIDev* u : first)
            u->CheckConnect();
        QTRY_VERIFY(t1->GetComm()->IsConnected() && r1->GetComm()->IsConnected());
        // Logged in: the prompt after the login stopped each channel's reply time.
        QTRY_VERIFY(!t1->GetComm()->IsCheckerActive() && !r1->GetComm()->IsCheckerActive());
    }
    CQXIScene s(&rig.Mgr(), "A-Day");
    s.SetRowCol(1, 4);
    s.AddVWRegion(SceneFixture::NewRegion(0, 0, 1, 2, 0, "Good"));
    s.GetCell(0, 0)->tx = {t1};
    s.GetCell(0, 1)->tx = {t1};
    s.GetCell(0, 0)->rx = r1;
    s.AddVWRegion(SceneFixture::NewRegion(0, 2, 1, 2, 0, "Bad"));
    s.GetCell(0, 2)->tx = {t2, t3};
    s.GetCell(0, 3)->tx = {t2, t3};
    s.GetCell(0, 3)->rx = r3;

    QVERIFY(!s.Apply(1));
    ConfirmNothingFollows(kLoopbackTurnsMs);
    // A later connection check (any other operation) does not bring the dropped lines back: once each unit is
    // logged in, a line still queued would leave within a loopback turn.
    for (CQXIDev* u : first)
        u->CheckConnect();
    QTRY_VERIFY(t1->GetComm()->IsConnected() && r1->GetComm()->IsConnected());
    QTRY_VERIFY(!t1->GetComm()->IsCheckerActive() && !r1->GetComm()->IsCheckerActive());
    ConfirmNothingFollows(kLoopbackTurnsMs);
    // At most the line already on its way when the apply failed.
    const int allowed = connectedBefore ? 1 : 0;
    QVERIFY2(rig.Commands("t1").size() <= allowed, rig.Commands("t1").join(" | ").constData());
    QVERIFY2(rig.Commands("r1").size() <= allowed, rig.Commands("r1").join(" | ").constData());
    for (CQXIDev* u : first)
        QCOMPARE(u->GetComm()->GetSendQueueCount(), 0);
}

// An abort takes back only the apply's own lines: a query another caller queued on the same unit meanwhile (a
// dialog's) is still sent and still ends in its completion.
void TestSceneApply::abortKeepsOtherCallersLines()
{
    ApplyRig rig;
    CQXIDev* t1 = rig.Unit("t1", "NTX", 171);
    CQXIDev* r1 = rig.Unit("r1", "NRX", 172);
    rig.Fake("r1")->setReplyDelay(150);
    CQXIScene s(&rig.Mgr(), "K-Day");
    s.SetRowCol(1, 1);
    s.GetCell(0, 0)->tx = {t1};
    s.GetCell(0, 0)->rx = r1;
    QSignalSpy done(r1, &CQXIDev::OnCmdCompleted);
    QVERIFY(s.Apply(1));
    QTRY_VERIFY(r1->GetComm()->IsConnected());
    QVERIFY(r1->GetComm()->GetSendQueueCount() > 1);
    const QByteArray query = "zqconfig --show --line-out=1 --mute";
    QVERIFY(r1->QueryMute());
    const int queued = r1->GetComm()->GetSendQueueCount();
    s.AbortApply();
    QVERIFY(r1->GetComm()->GetSendQueueCount() < queued);
    QVERIFY(r1->GetComm()->GetSendQueue().contains(query + "\r\n"));

    QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 5000);
    QCOMPARE(done.last().at(2).value<E_CommResult>(), E_CR_SUCCEED);
    const QList<QByteArray> lines = rig.Commands("r1");
    QVERIFY2(!lines.isEmpty() && lines.last() == query, lines.join(" | ").constData());
    QVERIFY2(lines.size() <= 2, lines.join(" | ").constData()); // at most the apply line already on its way
    QCOMPARE(r1->GetComm()->GetSendQueueCount(), 0);
}

void TestSceneApply::freeMulticastSearch_data()
{
    QTest::addColumn<int>("usedBelow");
    QTest::addColumn<QString>("expected");
    // usedBelow: addresses with n below it (n = 1, 2, ...) are taken.
    QTest::newRow("none taken") << 1 << "225.0.100.1";
    QTest::newRow("first taken") << 2 << "225.0.100.2";
    QTest::newRow("n = 255 wraps the last octet to 0") << 255 << "225.0.101.0";
    QTest::newRow("last address with third octet 255") << 39779 << "225.0.255.254";
    // The next n would give a third octet of 256: that is no address, so none is free.
    QTest::newRow("every address taken") << 39780 << "";
}

void TestSceneApply::freeMulticastSearch()
{
    QFETCH(int, usedBelow);
    QFETCH(QString, expected);
    QSet<QString> used;
    for (int n = 1; n < usedBelow; ++n)
        used.insert(QStringLiteral("225.0.%1.%2").arg(100 + n / 255).arg(n % 255));
    const QString ip = CQXIScene::FindFreeMulticastIp([&used](const QString& a) { return used.contains(a); });
    QCOMPARE(ip, expected);
}

// With the console choosing stream addresses, a TX keeps a valid unused address and gets the first free one
// otherwise; a wall RX is told its TX's address.
void TestSceneApply::customMulticastAddresses()
{
    ApplyRig rig;
    rig.Mgr().SetCustomMulticast(true);
    CQXIDev* t1 = rig.Unit("t1", "PTX", 181);
    CQXIDev* t2 = rig.Unit("t2", "PTX", 182);
    CQXIDev* n1 = rig.Unit("n1", "NRX", 183);
    CQXIDev* t3 = rig.Unit("t3", "NTX", 184);
    CQXIDev* w1 = rig.Unit("w1", "NRX", 185);
    CQXIDev* w2 = rig.Unit("w2", "NRX", 186);
    t1->m_strMulticastIp = "225.0.7.7";
    t2->m_strMulticastIp = "not an address";
    t3->m_strMulticastIp = "225.0.9.9";
    CQXIScene s(&rig.Mgr(), "M-Day");
    s.SetRowCol(2, 2);
    s.GetCell(0, 0)->tx = {t1, t2};
    s.GetCell(0, 0)->rx = n1;
    s.AddVWRegion(SceneFixture::NewRegion(1, 0, 1, 2, 0, "MW"));
    s.GetCell(1, 0)->tx = {t3};
    s.GetCell(1, 1)->tx = {t3};
    s.GetCell(1, 0)->rx = w1;
    s.GetCell(1, 1)->rx = w2;

    Watch w(s);
    VERIFY_APPLIED(w, s.Apply(1));
    QCOMPARE(rig.Commands("t1").mid(0, 2), (Lines{"zqparam s 1 multicast_on y", "zqparam s 1 multicast_ip 225.0.7.7"}));
    QCOMPARE(rig.Commands("t2").mid(0, 2), (Lines{"zqparam s 1 multicast_on y", "zqparam s 1 multicast_ip 225.0.100.1"}));
    QCOMPARE(t2->m_strMulticastIp, QString("225.0.100.1"));
    const Lines wall = rig.Commands("w2");
    const int at = wall.indexOf("zqparam s 1 multicast_on y");
    QVERIFY(at >= 0);
    QCOMPARE(wall.value(at + 1), QByteArray("zqparam s 1 multicast_ip 225.0.9.9"));
    QVERIFY(!rig.Commands("n1").join('\n').contains("multicast_ip"));
}

void TestSceneApply::takenMulticastAddressIsReplaced_data()
{
    QTest::addColumn<QString>("t1Stored");
    QTest::addColumn<QString>("t2Stored");
    QTest::addColumn<QString>("t1Sent");
    QTest::addColumn<QString>("t2Sent");
    // An idle listed TX holds 225.0.100.1, so the first free address is 225.0.100.2.
    QTest::newRow("the address of a TX outside the layout")
        << "225.0.7.7" << "225.0.100.1" << "225.0.7.7" << "225.0.100.2";
    // t1 is prepared first and sees t2 on its address; once it has moved, t2's address is its own.
    QTest::newRow("two TX of the layout on one address")
        << "225.0.7.7" << "225.0.7.7" << "225.0.100.2" << "225.0.7.7";
}

// The manager's listed TX decide which addresses are taken.
void TestSceneApply::takenMulticastAddressIsReplaced()
{
    QFETCH(QString, t1Stored);
    QFETCH(QString, t2Stored);
    QFETCH(QString, t1Sent);
    QFETCH(QString, t2Sent);
    ApplyRig rig;
    rig.Mgr().SetCustomMulticast(true);
    CQXIDev* t1 = rig.Unit("t1", "PTX", 221);
    CQXIDev* t2 = rig.Unit("t2", "PTX", 222);
    CQXIDev* n1 = rig.Unit("n1", "NRX", 223);
    CQXIDev* idle = rig.Unit("idle", "PTX", 224, false);
    for (CQXIDev* u : {t1, t2, n1, idle})
        rig.List(u);
    idle->m_strMulticastIp = "225.0.100.1";
    t1->m_strMulticastIp = t1Stored;
    t2->m_strMulticastIp = t2Stored;
    CQXIScene s(&rig.Mgr(), "T-Day");
    s.SetRowCol(1, 1);
    s.GetCell(0, 0)->tx = {t1, t2};
    s.GetCell(0, 0)->rx = n1;

    Watch w(s);
    VERIFY_APPLIED(w, s.Apply(1));
    QCOMPARE(rig.Commands("t1").value(1), "zqparam s 1 multicast_ip " + t1Sent.toLatin1());
    QCOMPARE(rig.Commands("t2").value(1), "zqparam s 1 multicast_ip " + t2Sent.toLatin1());
    QCOMPARE(t1->m_strMulticastIp, t1Sent);
    QCOMPARE(t2->m_strMulticastIp, t2Sent);
    QCOMPARE(idle->m_strMulticastIp, QString("225.0.100.1"));
}

// The position an RX is given is its first cell in row-major order, also when it stands in several cells.
void TestSceneApply::rxPositionIsItsFirstCell()
{
    ApplyRig rig;
    CQXIDev* t1 = rig.Unit("t1", "NTX", 171);
    CQXIDev* n1 = rig.Unit("n1", "NRX", 172);
    CQXIScene s(&rig.Mgr(), "P-Day");
    s.SetRowCol(2, 3);
    s.GetCell(0, 2)->tx = {t1};
    s.GetCell(0, 2)->rx = n1;
    s.GetCell(1, 0)->tx = {t1};
    s.GetCell(1, 0)->rx = n1;
    Watch w(s);
    QVERIFY(s.Apply(1));
    QVERIFY(w.WaitEnd());
    Lines pos;
    for (const QByteArray& line : rig.Commands("n1"))
        if (line.startsWith("zqparam s 1 s_row ") || line.startsWith("zqparam s 1 s_col "))
            pos << line;
    QCOMPARE(pos, (Lines{"zqparam s 1 s_row 0", "zqparam s 1 s_col 2", "zqparam s 1 s_row 0", "zqparam s 1 s_col 2"}));
}

// A source id holding a character beyond 16 bits (a project file may bring one) is escaped as one
// character: a backslash between its two halves would send broken text.
void TestSceneApply::sourceIdBeyondSixteenBitsStaysWhole()
{
    ApplyRig rig;
    CQXIDev* t1 = rig.Unit("t1", "NTX", 195, true, QString::fromUtf8("t\xF0\x9F\x98\x80"));
    CQXIDev* n1 = rig.Unit("n1", "NRX", 196);
    CQXIScene s(&rig.Mgr(), "U-Day");
    s.SetRowCol(1, 1);
    s.GetCell(0, 0)->tx = {t1};
    s.GetCell(0, 0)->rx = n1;
    Watch w(s);
    VERIFY_APPLIED(w, s.Apply(1));
    Lines chSelect;
    for (const QByteArray& line : rig.Commands("n1"))
        if (line.startsWith("zqparam s 1 ch_select "))
            chSelect << line;
    QCOMPARE(chSelect, Lines{"zqparam s 1 ch_select t\\\xF0\x9F\x98\x80"});
}

QTEST_GUILESS_MAIN(TestSceneApply)
#include "tst_qxiscene_apply.moc"
