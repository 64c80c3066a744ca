// Schedules: which checks fire them, what firing does (log, signal, apply with origin 2), busy and missing
// layouts, adding records, and the manager's own once-a-second timer.
#include <QElapsedTimer>
#include <QtTest>

#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/scenefixture.h"

Q_DECLARE_METATYPE(QList<QDateTime>)

namespace {

// Log lines without their "yyyy-MM-dd hh:mm:ss - " stamp.
QStringList LogTexts(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& args : spy)
        texts << args.at(0).toString().mid(22);
    return texts;
}

T_Schedule MakeSchedule(int type, QDate start, QDate end, QTime at, int weekMask, CQXIScene* pScene)
{
    T_Schedule s;
    s.nType = type;
    s.nStartYear = start.year();
    s.nStartMonth = start.month();
    s.nStartDay = start.day();
    s.nEndYear = end.year();
    s.nEndMonth = end.month();
    s.nEndDay = end.day();
    s.nHour = at.hour();
    s.nMinute = at.minute();
    s.nSecond = at.second();
    s.nWeekMask = weekMask;
    s.bActive = true;
    s.pScene = pScene;
    return s;
}

QDateTime At(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A manager whose schedule check reads a clock the test sets, with one listed layout.
struct Rig
{
    Rig()
    {
        mgr.SetScheduleClock([this] { return now; });
        pScene = mgr.AddScene(QStringLiteral("Hall-Morning"));
    }
    bool Check() { return QMetaObject::invokeMethod(&mgr, "slotOnCheckSchedule"); }
    bool CheckAt(const QDateTime& when)
    {
        now = when;
        return Check();
    }

    CQXIDevMgr mgr;
    CQXIScene* pScene = nullptr;
    QDateTime now;
};

} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void window_data();
    void window();
    void fireLogsSignalsAndAppliesWithOrigin2();
    void inactiveNeverFiresUntilActivated();
    void busyLayoutRetriedInsideWindow();
    void layoutNotListedIsSkipped();
    void timeOutsideTheDayNeverDue();
    void recordTakenOutDuringCheck();
    void addSchedule_data();
    void addSchedule();
    void managerTimerChecksEverySecond();
};

void TestSchedule::initTestCase()
{
    qRegisterMetaType<CQXIScene*>("CQXIScene*");
    qRegisterMetaType<E_SceneStatus>();
    qRegisterMetaType<E_CommResult>();
    qRegisterMetaType<E_ControlObject>();
}

void TestSchedule::window_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QTime>("at");
    QTest::addColumn<int>("weekMask");
    QTest::addColumn<QList<QDateTime>>("checks");   // in this order, on one record
    QTest::addColumn<bool>("ticks");                // each check preceded by one an hour earlier, as the
                                                    // once-a-second timer would have run meanwhile
    QTest::addColumn<QString>("fired");             // per check: 1 fired, 0 not

    const QDate none(2000, 1, 1);
    QTest::newRow("daily: first check of the window, once, again next day")
        << 3 << none << none << QTime(8, 0, 0) << 0
        << QList<QDateTime>{At("2027-06-01 07:59:59"), At("2027-06-01 08:00:00"), At("2027-06-01 08:00:30"),
                            At("2027-06-01 08:00:59"), At("2027-06-01 08:01:00"), At("2027-06-02 08:00:30")} << false
        << "010001";
    QTest::newRow("daily: late first check at the window's last second")
        << 3 << none << none << QTime(8, 0, 0) << 0
        << QList<QDateTime>{At("2027-06-01 08:00:59"), At("2027-06-01 08:01:00"), At("2027-06-01 09:00:00")} << false
        << "100";
    QTest::newRow("daily: no window past midnight")
        << 3 << none << none << QTime(23, 59, 30) << 0
        << QList<QDateTime>{At("2027-06-01 23:59:45"), At("2027-06-02 00:00:10"), At("2027-06-02 23:59:59")} << false
        << "101";
    QTest::newRow("daily: missed window not made up")
        << 3 << none << none << QTime(8, 0, 0) << 0
        << QList<QDateTime>{At("2027-06-01 08:01:00"), At("2027-06-01 12:00:00")} << false << "00";
    QTest::newRow("once: on its date only")
        << 4 << QDate(2027, 5, 10) << none << QTime(10, 0, 0) << 0
        << QList<QDateTime>{At("2027-05-09 10:00:05"), At("2027-05-10 10:00:05"), At("2027-05-10 10:00:40"),
                            At("2027-05-11 10:00:05"), At("2028-05-10 10:00:05")} << false
        << "01000";
    QTest::newRow("range: Mondays of March only")
        << 2 << QDate(2027, 3, 1) << QDate(2027, 3, 31) << QTime(9, 0, 0) << 0x01
        << QList<QDateTime>{At("2027-02-22 09:00:00"), At("2027-03-01 09:00:00"), At("2027-03-02 09:00:00"),
                            At("2027-03-07 09:00:00"), At("2027-03-08 09:00:00"), At("2027-03-29 09:00:00"),
                            At("2027-04-05 09:00:00"), At("2028-03-06 09:00:00")} << true
        << "01001100";
    QTest::newRow("range: Sunday is bit 6")
        << 2 << QDate(2027, 3, 1) << QDate(2027, 3, 31) << QTime(9, 0, 0) << 0x40
        << QList<QDateTime>{At("2027-03-06 09:00:00"), At("2027-03-07 09:00:00"), At("2027-03-08 09:00:00")} << true
        << "010";
    QTest::newRow("range: no weekday set")
        << 2 << QDate(2027, 3, 1) << QDate(2027, 3, 31) << QTime(9, 0, 0) << 0
        << QList<QDateTime>{At("2027-03-01 09:00:00"), At("2027-03-07 09:00:00")} << true << "00";
    QTest::newRow("yearly: every day of March, any year")
        << 1 << QDate(2001, 3, 1) << QDate(2001, 3, 31) << QTime(7, 30, 0) << 0
        << QList<QDateTime>{At("2027-02-28 07:30:00"), At("2027-03-01 07:30:00"), At("2027-03-31 07:30:10"),
                            At("2027-04-01 07:30:00"), At("2031-03-15 07:30:59")} << true
        << "01101";
    QTest::newRow("yearly: window across new year never matches")
        << 1 << QDate(2001, 12, 1) << QDate(2001, 1, 31) << QTime(7, 30, 0) << 0
        << QList<QDateTime>{At("2027-12-15 07:30:00"), At("2028-01-15 07:30:00"), At("2028-12-01 07:30:00")} << true
        << "000";
    QTest::newRow("yearly: 29 February exists in leap years only")
        << 1 << QDate(2001, 2, 1) << QDate(2000, 2, 29) << QTime(7, 30, 0) << 0
        << QList<QDateTime>{At("2027-02-10 07:30:00"), At("2028-02-10 07:30:00")} << true << "01";
    QTest::newRow("unknown type 0") << 0 << none << none << QTime(8, 0, 0) << 0x7f
                                    << QList<QDateTime>{At("2027-06-01 08:00:00")} << false << "0";
    QTest::newRow("unknown type 5") << 5 << none << none << QTime(8, 0, 0) << 0x7f
                                    << QList<QDateTime>{At("2027-06-01 08:00:00")} << false << "0";
}

void TestSchedule::window()
{
    QFETCH(int, type);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QTime, at);
    QFETCH(int, weekMask);
    QFETCH(QList<QDateTime>, checks);
    QFETCH(bool, ticks);
    QFETCH(QString, fired);
    QCOMPARE(checks.size(), fired.size());

    Rig rig;
    // Records of unknown types come from the project file, which appends without the checks of AddSchedule.
    auto* pSchedule = new T_Schedule(MakeSchedule(type, start, end, at, weekMask, rig.pScene));
    rig.mgr.m_listSchedule.append(pSchedule);
    QSignalSpy exec(&rig.mgr, &CQXIDevMgr::OnScheduleExec);

    QString got;
    for (const QDateTime& when : checks) {
        const int before = exec.count();
        if (ticks)
            QVERIFY(rig.CheckAt(when.addSecs(-3600)));
        QVERIFY(rig.CheckAt(when));
        got += exec.count() > before ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(got, fired);
}

void TestSchedule::fireLogsSignalsAndAppliesWithOrigin2()
{
    // A layout of one cell with an RX and no source: applying it sends the RX a stop-link.
    SceneFixture fixture;
    QVERIFY(fixture.IsLoaded());
    FakeUnit unit;
    QVERIFY(unit.listen(QHostAddress("127.0.0.61")));
    CQXIDev* pRx = fixture.Unit("wrx1");
    pRx->SetIpAddr("127.0.0.61");
    CQXIDevMgr& mgr = fixture.Mgr();
    CQXIScene* pScene = mgr.AddScene("Hall-Evening");
    pScene->SetRowCol(1, 1);
    QString err;
    QVERIFY2(pScene->AddDevToCell(0, 0, pRx, err), qPrintable(err));

    QDateTime now = At("2027-06-01 18:00:03");
    mgr.SetScheduleClock([&now] { return now; });
    QCOMPARE(mgr.AddSchedule(MakeSchedule(3, {}, {}, QTime(18, 0, 0), 0, pScene)), 0);

    // The main window selects the layout on the signal, before the apply starts.
    bool applyingAtSignal = true;
    connect(&mgr, &CQXIDevMgr::OnScheduleExec, this,
            [&](CQXIScene* p) { applyingAtSignal = p->IsApplying() || p->GetApplyOrigin() != 0; });
    // Receivers of the end of the apply can tell it from one the operator started.
    int originAtEnd = -1;
    connect(&mgr, &CQXIDevMgr::OnSceneStatusChange, this,
            [&](CQXIScene* p, E_SceneStatus) { originAtEnd = p->GetApplyOrigin(); });
    QSignalSpy exec(&mgr, &CQXIDevMgr::OnScheduleExec);
    QSignalSpy status(&mgr, &CQXIDevMgr::OnSceneStatusChange);
    QSignalSpy log(&mgr, &CQXIDevMgr::OnProgressLog);

    QVERIFY(QMetaObject::invokeMethod(&mgr, "slotOnCheckSchedule"));
    QCOMPARE(exec.count(), 1);
    QCOMPARE(exec.at(0).at(0).value<CQXIScene*>(), pScene);
    QVERIFY(!applyingAtSignal);
    QCOMPARE(LogTexts(log).value(0), QString("Scene('Hall-Evening') execute by schedule..."));
    QVERIFY(pScene->IsApplying());
    QCOMPARE(pScene->GetApplyOrigin(), 2);

    QVERIFY(status.wait(10000));
    QCOMPARE(status.at(0).at(1).value<E_SceneStatus>(), E_SS_APPLY_OK);
    QCOMPARE(originAtEnd, 2);
    QVERIFY(!unit.commands().isEmpty());
    QVERIFY(LogTexts(log).contains("Scene('Hall-Evening') is applied."));
    QCOMPARE(exec.count(), 1);   // later checks inside the same window do not fire it again
}

void TestSchedule::inactiveNeverFiresUntilActivated()
{
    Rig rig;
    T_Schedule s = MakeSchedule(3, {}, {}, QTime(8, 0, 0), 0, rig.pScene);
    s.bActive = false;
    QCOMPARE(rig.mgr.AddSchedule(s), 0);
    QSignalSpy exec(&rig.mgr, &CQXIDevMgr::OnScheduleExec);
    QSignalSpy log(&rig.mgr, &CQXIDevMgr::OnProgressLog);

    QVERIFY(rig.CheckAt(At("2027-06-01 08:00:00")));
    QVERIFY(rig.CheckAt(At("2027-06-01 08:00:20")));
    QCOMPARE(exec.count(), 0);
    QCOMPARE(log.count(), 0);

    // The schedule dialog edits records in place.
    rig.mgr.m_listSchedule.at(0)->bActive = true;
    QVERIFY(rig.CheckAt(At("2027-06-01 08:00:21")));
    QCOMPARE(exec.count(), 1);
}

void TestSchedule::busyLayoutRetriedInsideWindow()
{
    SceneFixture fixture;
    QVERIFY(fixture.IsLoaded());
    CQXIDevMgr& mgr = fixture.Mgr();
    CQXIScene* pScene = mgr.AddScene("Hall-Noon");
    QDateTime now;
    mgr.SetScheduleClock([&now] { return now; });
    QCOMPARE(mgr.AddSchedule(MakeSchedule(3, {}, {}, QTime(12, 0, 0), 0, pScene)), 0);
    QSignalSpy exec(&mgr, &CQXIDevMgr::OnScheduleExec);
    QSignalSpy log(&mgr, &CQXIDevMgr::OnProgressLog);
    auto check = [&](const char* when) {
        now = At(when);
        return QMetaObject::invokeMethod(&mgr, "slotOnCheckSchedule");
    };

    // An apply of the layout is still waiting for a unit.
    CQXIDev* pRx = fixture.Unit("wrx1");
    pRx->SetName("Screen A");
    pScene->AddPending(pRx);
    QVERIFY(check("2027-06-01 12:00:00"));
    QVERIFY(check("2027-06-01 12:00:01"));
    const QString busy("Scene('Hall-Noon') is applying, failed to execute by schedule.");
    QCOMPARE(LogTexts(log), (QStringList{busy, busy}));
    QCOMPARE(exec.count(), 0);

    // The apply ends inside the window: the next check fires the schedule.
    emit pRx->OnCmdCompleted(pRx, E_CTRL_DEV, E_CR_SUCCEED);
    QVERIFY(!pScene->IsApplying());
    log.clear();
    QVERIFY(check("2027-06-01 12:00:02"));
    QCOMPARE(exec.count(), 1);
    QCOMPARE(LogTexts(log).value(0), QString("Scene('Hall-Noon') execute by schedule..."));

    // Busy for the whole window of the next day: no fire that day.
    pScene->AddPending(pRx);
    log.clear();
    QVERIFY(check("2027-06-02 11:00:00"));
    QVERIFY(check("2027-06-02 12:00:00"));
    QVERIFY(check("2027-06-02 12:00:59"));
    emit pRx->OnCmdCompleted(pRx, E_CTRL_DEV, E_CR_SUCCEED);
    QVERIFY(check("2027-06-02 12:01:00"));
    QCOMPARE(exec.count(), 1);
    QCOMPARE(LogTexts(log).filter("by schedule").size(), 2);
}

void TestSchedule::layoutNotListedIsSkipped()
{
    Rig rig;
    // A layout outside the manager's layout list (the group page keeps such a one-cell layout).
    CQXIScene outside(&rig.mgr, "Tile-Rx");
    QCOMPARE(rig.mgr.AddSchedule(MakeSchedule(3, {}, {}, QTime(8, 0, 0), 0, &outside)), 0);
    QSignalSpy exec(&rig.mgr, &CQXIDevMgr::OnScheduleExec);
    QSignalSpy log(&rig.mgr, &CQXIDevMgr::OnProgressLog);
    QVERIFY(rig.CheckAt(At("2027-06-01 08:00:00")));
    QCOMPARE(exec.count(), 0);
    QCOMPARE(log.count(), 0);
    QVERIFY(!rig.mgr.m_listSchedule.at(0)->bFired);
}

void TestSchedule::timeOutsideTheDayNeverDue()
{
    // Project files carry the time as three numbers; one that names no time of day is never reached,
    // rather than being read as the time it would add up to (08:60:00 as 09:00:00).
    Rig rig;
    T_Schedule s = MakeSchedule(3, {}, {}, QTime(8, 0, 0), 0, rig.pScene);
    s.nMinute = 60;
    QCOMPARE(rig.mgr.AddSchedule(s), 0);
    s.nMinute = 0;
    s.nHour = 24;
    QCOMPARE(rig.mgr.AddSchedule(s), 1);
    QSignalSpy exec(&rig.mgr, &CQXIDevMgr::OnScheduleExec);
    for (const char* when : {"2027-06-01 08:00:00", "2027-06-01 09:00:10", "2027-06-02 00:00:00", "2027-06-02 00:00:10"})
        QVERIFY(rig.CheckAt(At(when)));
    QCOMPARE(exec.count(), 0);
}

void TestSchedule::recordTakenOutDuringCheck()
{
    // Two schedules fire at the same second; a receiver of the first firing deletes the second one's
    // layout, which deletes that record while the check still walks its copy of the list.
    Rig rig;
    CQXIScene* pOther = rig.mgr.AddScene("Hall-Other");
    QCOMPARE(rig.mgr.AddSchedule(MakeSchedule(3, {}, {}, QTime(8, 0, 0), 0, rig.pScene)), 0);
    QCOMPARE(rig.mgr.AddSchedule(MakeSchedule(3, {}, {}, QTime(8, 0, 0), 0, pOther)), 1);
    QCOMPARE(rig.mgr.AddSchedule(MakeSchedule(3, {}, {}, QTime(8, 0, 0), 0, rig.pScene)), 2);
    QList<CQXIScene*> fired;
    connect(&rig.mgr, &CQXIDevMgr::OnScheduleExec, this, [&](CQXIScene* p) {
        fired << p;
        if (fired.size() == 1)
            rig.mgr.DeleteScene(pOther);
    });
    QVERIFY(rig.CheckAt(At("2027-06-01 08:00:00")));
    QCOMPARE(fired, (QList<CQXIScene*>{rig.pScene, rig.pScene}));
    QCOMPARE(rig.mgr.m_listSchedule.size(), 2);

    // A receiver that deletes the very layout being fired: nothing is left to apply.
    Rig other;
    QCOMPARE(other.mgr.AddSchedule(MakeSchedule(3, {}, {}, QTime(8, 0, 0), 0, other.pScene)), 0);
    QSignalSpy log(&other.mgr, &CQXIDevMgr::OnProgressLog);
    connect(&other.mgr, &CQXIDevMgr::OnScheduleExec, this, [&](CQXIScene* p) { other.mgr.DeleteScene(p); });
    QVERIFY(other.CheckAt(At("2027-06-01 08:00:00")));
    QCOMPARE(other.mgr.GetSceneCount(), 0);
    QVERIFY(other.mgr.m_listSchedule.isEmpty());
    QCOMPARE(LogTexts(log), QStringList{"Scene('Hall-Morning') execute by schedule..."});
}

void TestSchedule::addSchedule_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withLayout");
    QTest::addColumn<bool>("added");
    QTest::newRow("yearly") << 1 << true << true;
    QTest::newRow("range") << 2 << true << true;
    QTest::newRow("daily") << 3 << true << true;
    QTest::newRow("once") << 4 << true << true;
    QTest::newRow("type 0") << 0 << true << false;
    QTest::newRow("type 5") << 5 << true << false;
    QTest::newRow("negative type") << -1 << true << false;
    QTest::newRow("no layout") << 3 << false << false;
}

void TestSchedule::addSchedule()
{
    QFETCH(int, type);
    QFETCH(bool, withLayout);
    QFETCH(bool, added);
    Rig rig;
    QCOMPARE(rig.mgr.AddSchedule(MakeSchedule(3, {}, {}, QTime(6, 0, 0), 0, rig.pScene)), 0);

    T_Schedule s = MakeSchedule(type, QDate(2027, 1, 2), QDate(2027, 3, 4), QTime(5, 6, 7), 0x15,
                                withLayout ? rig.pScene : nullptr);
    QCOMPARE(rig.mgr.AddSchedule(s), added ? 1 : -1);
    QCOMPARE(rig.mgr.m_listSchedule.size(), added ? 2 : 1);
    if (!added)
        return;
    // The list holds its own copy, appended at the end.
    s.nHour = 23;
    const T_Schedule* pCopy = rig.mgr.m_listSchedule.at(1);
    QVERIFY(pCopy != &s);
    QCOMPARE(pCopy->nType, type);
    QCOMPARE(pCopy->nHour, quint8(5));
    QCOMPARE(pCopy->nEndDay, quint16(4));
    QCOMPARE(pCopy->nWeekMask, 0x15);
    QCOMPARE(pCopy->pScene, rig.pScene);
}

void TestSchedule::managerTimerChecksEverySecond()
{
    // The one case that waits for the manager's own timer: the check runs without being called.
    QElapsedTimer elapsed;
    elapsed.start();
    CQXIDevMgr mgr;
    CQXIScene* pScene = mgr.AddScene("Hall-Timer");
    int reads = 0;
    mgr.SetScheduleClock([&reads] {
        ++reads;
        return At("2027-06-01 08:00:10");
    });
    QCOMPARE(mgr.AddSchedule(MakeSchedule(3, {}, {}, QTime(8, 0, 0), 0, pScene)), 0);
    QSignalSpy exec(&mgr, &CQXIDevMgr::OnScheduleExec);
    QVERIFY(exec.wait(5000));
    QVERIFY2(elapsed.elapsed() >= 900, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(reads, 1);
    // The next tick checks again (and, inside the same window, does not fire again).
    QTRY_COMPARE_WITH_TIMEOUT(reads, 2, 5000);
    QCOMPARE(exec.count(), 1);
}

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_qxidevmgr_schedule.moc"
