#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "core/comm/basecomm.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/netblackhole.h"
#include "support/prodtablefixture.h"
#include "support/nothingfollows.h"

// A unit's connection attempts, retries and completion, against the fake unit over real TCP.

namespace {

// Everything a unit reports, in order, with the time since the probe was made.
class Probe : public QObject
{
public:
    explicit Probe(CQXIDev* dev) : m_dev(dev)
    {
        clock.start();
        connect(dev, &CQXIDev::OnProgressLog, this, [this](const QString& line) {
            events << line;
            times << clock.elapsed();
        });
        connect(dev, &CQXIDev::OnCmdCompleted, this, [this](CQXIDev* d, E_ControlObject o, E_CommResult r) {
            events << QString("completed %1 %2").arg(int(o)).arg(int(r));
            times << clock.elapsed();
            // What is left queued at the moment completion is reported.
            queueAtCompletion << (d->GetComm() ? d->GetComm()->GetSendQueueCount() : -1);
        });
    }
    int completions() const { return queueAtCompletion.size(); }
    qint64 timeOf(int index) const { return times.at(index); }

    QElapsedTimer clock;
    QStringList events;
    QList<qint64> times;
    QList<int> queueAtCompletion;

private:
    CQXIDev* m_dev;
};

} // namespace

class TestQXIDevConn : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CQXIDevMgr m_mgr;

    // An RX of the fixture table ("Rex" once displayed) at the given address.
    std::unique_ptr<CQXIDev> makeRx(const QString& addr, const QString& hostName = "RXA-0A1B2C",
                                    bool oldApi = false)
    {
        std::unique_ptr<CQXIDev> dev(
            new CQXIDev(&m_mgr, CQXIDev::E_DT_RX, "zq", oldApi, CQXIDev::E_CT_TELNET, nullptr));
        dev->SetHostName(hostName, true);
        dev->SetIpAddr(addr);
        return dev;
    }

    // Starts a command sequence the way the layout engine does: connection check, then an event line.
    static bool startSequence(CQXIDev* dev, const QString& event = "e_stop_link")
    {
        return dev->CheckConnect() && dev->TriggerEvent(event);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<E_CommResult>();
        qRegisterMetaType<E_ControlObject>();
        QVERIFY(m_dir.isValid());
        QVERIFY(LoadFixtureProductTable(m_mgr, m_dir.path()));
    }

    void firstCommandConnectsThenReusesTheConnection()
    {
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.31")));
        auto dev = makeRx("127.0.0.31");
        Probe probe(dev.get());

        QVERIFY(startSequence(dev.get()));
        QVERIFY(dev->m_timerRetry.isActive());
        QTRY_COMPARE(probe.completions(), 1);
        QCOMPARE(probe.events, QStringList({"[1]Device('Rex-0A1B2C') connecting...",
                                            "Device('Rex-0A1B2C') connected.", "completed 0 0"}));
        QVERIFY(!dev->m_timerRetry.isActive());
        QCOMPARE(unit.commands(), QList<QByteArray>({"e 1 e_stop_link"}));

        // Open connection: no attempt is counted and the line leaves at once.
        QVERIFY(startSequence(dev.get(), "e_second"));
        QVERIFY(!dev->m_timerRetry.isActive());
        QTRY_COMPARE(probe.completions(), 2);
        QCOMPARE(probe.events.mid(3), QStringList({"completed 0 0"}));
        QCOMPARE(unit.commands(), QList<QByteArray>({"e 1 e_stop_link", "e 1 e_second"}));
        QCOMPARE(unit.connectionCount(), 1);
        QCOMPARE(dev->m_nRetryCount, 0);
    }

    void channelOfTheUnit_data()
    {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<bool>("oldApi");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain host name") << "RXA-0A1B2C" << false << "1" << QByteArray("e 1 e_x");
        QTest::newRow("interface 2") << "TXA-0A1B2C:2" << false << "2" << QByteArray("e 2 e_x");
        QTest::newRow("old API") << "TXB-0A1B2C:2" << true << "" << QByteArray("e  e_x");
    }

    void channelOfTheUnit()
    {
        QFETCH(QString, hostName);
        QFETCH(bool, oldApi);
        QFETCH(QString, channel);
        QFETCH(QByteArray, line);
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.32")));
        auto dev = makeRx("127.0.0.32", hostName, oldApi);
        Probe probe(dev.get());
        QVERIFY(startSequence(dev.get(), "e_x"));
        QCOMPARE(dev->GetComm()->GetChannel(), channel);
        QCOMPARE(dev->GetComm()->GetPrefix(), QString("zq"));
        QCOMPARE(dev->GetComm()->parent(), dev.get());
        QTRY_COMPARE(probe.completions(), 1);
        QCOMPARE(unit.commands(), QList<QByteArray>({line}));
    }

    // Every refusal uses an attempt; the third one completes with the failure, and the timer that still runs
    // gives up once more a period later.
    void refusedConnection()
    {
        auto dev = makeRx("127.0.0.33"); // nothing listens there
        dev->SetRetryInterval(300);
        Probe probe(dev.get());

        QVERIFY(startSequence(dev.get()));
        QTRY_COMPARE(probe.completions(), 2);
        const QString timeOut = "Device('Rex-0A1B2C') operation time out.";
        QCOMPARE(probe.events, QStringList({"[1]Device('Rex-0A1B2C') connecting...", timeOut,
                                            "[2]Device('Rex-0A1B2C') connecting...", timeOut,
                                            "[3]Device('Rex-0A1B2C') connecting...", "completed 0 1",
                                            timeOut, "completed 0 3"}));
        // The failure that ends the sequence leaves nothing queued.
        QCOMPARE(probe.queueAtCompletion, QList<int>({0, 0}));
        QVERIFY(probe.timeOf(7) - probe.timeOf(4) >= 300 - 20);
        QVERIFY(!dev->m_timerRetry.isActive());
        QCOMPARE(dev->m_nRetryCount, 3);
    }

    // A new sequence started right after a sequence failed for good sends only its own lines.
    void failedSequenceLeavesNoStaleLines()
    {
        FakeUnit unit;
        auto dev = makeRx("127.0.0.34");
        dev->SetRetryInterval(5000);
        Probe probe(dev.get());

        QVERIFY(startSequence(dev.get(), "e_old"));
        QTRY_COMPARE(probe.completions(), 1);
        QCOMPARE(probe.events.last(), QString("completed 0 1"));
        QVERIFY(dev->m_timerRetry.isActive()); // the give-up report is still to come

        QVERIFY(unit.listen(QHostAddress("127.0.0.34")));
        QVERIFY(startSequence(dev.get(), "e_new"));
        QTRY_COMPARE(probe.completions(), 2);
        QCOMPARE(probe.events.last(), QString("completed 0 0"));
        QCOMPARE(unit.commands(), QList<QByteArray>({"e 1 e_new"}));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(probe.completions(), 2);
        QVERIFY(!dev->m_timerRetry.isActive());
    }

    // A connection that never completes, with the real interval: three attempts 3000 ms apart.
    void connectionNeverCompletes()
    {
        const QString hole = "198.18.0.77";
        QVERIFY(AddBlackHoleAddress(hole));
        auto dev = makeRx(hole);
        QCOMPARE(dev->GetRetryInterval(), 3000);
        Probe probe(dev.get());

        QVERIFY(startSequence(dev.get()));
        QTRY_COMPARE_WITH_TIMEOUT(probe.completions(), 1, 12000);
        const QString timeOut = "Device('Rex-0A1B2C') operation time out.";
        QCOMPARE(probe.events, QStringList({"[1]Device('Rex-0A1B2C') connecting...", timeOut,
                                            "[2]Device('Rex-0A1B2C') connecting...", timeOut,
                                            "[3]Device('Rex-0A1B2C') connecting...", timeOut,
                                            "completed 0 3"}));
        for (int i : {1, 3, 5}) {
            const qint64 gap = probe.timeOf(i) - probe.timeOf(i - 1);
            QVERIFY2(gap >= 2950 && gap <= 3600, qPrintable(QString("gap %1 ms").arg(gap)));
        }
        QCOMPARE(probe.queueAtCompletion, QList<int>({0}));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(probe.completions(), 1);
        QVERIFY(!dev->m_timerRetry.isActive());
    }

    // An address that is no address: the channel cannot even start, so each attempt ends by the timer.
    void addressThatIsNoAddress()
    {
        auto dev = makeRx("");
        dev->m_strIpAddr = "not-an-address";
        dev->SetRetryInterval(100);
        Probe probe(dev.get());
        QVERIFY(startSequence(dev.get()));
        QTRY_COMPARE(probe.completions(), 1);
        QCOMPARE(probe.events.count("Device('Rex-0A1B2C') operation time out."), 3);
        QCOMPARE(probe.events.filter("connecting...").size(), 3);
        QCOMPARE(probe.events.last(), QString("completed 0 3"));
    }

    // No prompt on an open connection: the channel reports the loss and the time-out, each using an attempt.
    void noPrompt_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("linesSent");
        QTest::newRow("silent after accept") << true << 0;
        QTest::newRow("no prompt after the command") << false << 2;
    }

    void noPrompt()
    {
        QFETCH(bool, silent);
        QFETCH(int, linesSent);
        FakeUnit unit;
        if (silent)
            unit.setSilent(true);
        else
            unit.setPromptLimit(1); // the login prompt only
        QVERIFY(unit.listen(QHostAddress("127.0.0.35")));
        auto dev = makeRx("127.0.0.35");
        dev->SetRetryInterval(2000);
        Probe probe(dev.get());

        QVERIFY(dev->CheckConnect());
        dev->GetComm()->SetCheckerInterval(300);
        QVERIFY(dev->TriggerEvent("e_stop_link"));
        QTRY_COMPARE_WITH_TIMEOUT(probe.completions(), 2, 8000);
        const QString name = "Device('Rex-0A1B2C')";
        QCOMPARE(probe.events,
                 QStringList({"[1]" + name + " connecting...", name + " connected.", name + " disconnected.",
                              name + " operation time out.", "[2]" + name + " connecting...",
                              name + " operation time out.", "[3]" + name + " connecting...",
                              name + " connected.", name + " disconnected.", "completed 0 1", "completed 0 4"}));
        // Without a prompt the line is sent again on the last connection; nothing stays queued.
        QCOMPARE(unit.commands().size(), linesSent);
        QVERIFY(unit.commands().count("e 1 e_stop_link") == linesSent);
        QCOMPARE(probe.queueAtCompletion, QList<int>({0, 0}));
        QVERIFY(!dev->m_timerRetry.isActive());
    }

    // A refused login keeps the connection open; the unit drops it and tries again, one attempt per refusal.
    void refusedLogin()
    {
        FakeUnit unit;
        unit.setAskPassword(true);
        unit.setRejectPassword(true);
        QVERIFY(unit.listen(QHostAddress("127.0.0.36")));
        auto dev = makeRx("127.0.0.36");
        dev->SetRetryInterval(2000);
        Probe probe(dev.get());

        QVERIFY(startSequence(dev.get()));
        QTRY_COMPARE_WITH_TIMEOUT(probe.completions(), 1, 8000);
        const QString name = "Device('Rex-0A1B2C')";
        // Dropping the refused connection is reported by the channel as one more loss; it is answered by the
        // next attempt and does not count as attempts used up.
        QStringList expected;
        for (int n = 1; n <= 2; ++n)
            expected << QString("[%1]").arg(n) + name + " connecting..." << name + " connected."
                     << name + " operation time out." << name + " disconnected." << name + " operation time out.";
        expected << "[3]" + name + " connecting..." << name + " connected." << "completed 0 1";
        QCOMPARE(probe.events, expected);
        QCOMPARE(unit.connectionCount(), 3);
        QCOMPARE(probe.queueAtCompletion, QList<int>({0}));
        QVERIFY(unit.commands().isEmpty());
        // The last attempt did connect, so no timer is left to give up later.
        QVERIFY(!dev->m_timerRetry.isActive());
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(probe.completions(), 1);
    }

    // A failed identity check ends the sequence's retries: the next failure completes at once.
    void failedIdentityStopsRetries()
    {
        FakeUnit unit;
        unit.setWrongIdentity(true);
        unit.setPromptLimit(2); // login and the identity answer; the next line gets no prompt
        QVERIFY(unit.listen(QHostAddress("127.0.0.37")));
        auto dev = makeRx("127.0.0.37");
        Probe probe(dev.get());
        QSignalSpy verified(dev.get(), &CQXIDev::OnVertifyDevId);

        QVERIFY(dev->CheckConnect());
        dev->GetComm()->SetCheckerInterval(300);
        QVERIFY(dev->GetComm()->VerifyDevId(false));
        QVERIFY(dev->TriggerEvent("e_stop_link"));
        QTRY_COMPARE_WITH_TIMEOUT(probe.completions(), 2, 5000);
        QCOMPARE(verified.count(), 1);
        QCOMPARE(verified.at(0).at(0).value<CQXIDev*>(), dev.get());
        QCOMPARE(verified.at(0).at(1).toBool(), false);
        QCOMPARE(verified.at(0).at(2).value<E_CommResult>(), E_CR_SUCCEED);
        QVERIFY(!dev->m_bVerified);
        QCOMPARE(probe.events.filter("connecting...").size(), 1);
        QCOMPARE(probe.events.filter("operation time out.").size(), 0);
        QCOMPARE(probe.events.mid(probe.events.size() - 2), QStringList({"completed 0 1", "completed 0 4"}));
        QCOMPARE(unit.connectionCount(), 1);
    }

    void disconnectIsSilent()
    {
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.38")));
        auto dev = makeRx("127.0.0.38");
        Probe probe(dev.get());
        QVERIFY(startSequence(dev.get()));
        QTRY_COMPARE(probe.completions(), 1);
        const int before = probe.events.size();
        QVERIFY(dev->Disconnect());
        QVERIFY(!dev->GetComm()->IsConnected());
        QTRY_COMPARE(unit.openSessions(), 0);
        QCOMPARE(probe.events.size(), before);
        QVERIFY(dev->Disconnect());
    }

    void unitClosedByThePeerLogsIt()
    {
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.39")));
        auto dev = makeRx("127.0.0.39");
        Probe probe(dev.get());
        QVERIFY(startSequence(dev.get()));
        QTRY_COMPARE(probe.completions(), 1);
        unit.closeSessions();
        QTRY_COMPARE(probe.events.last(), QString("Device('Rex-0A1B2C') disconnected."));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(probe.completions(), 1); // nothing was queued: no failure, no reconnection
        QCOMPARE(unit.connectionCount(), 1);
    }

    // Lines queued without a connection check on a unit whose session has ended (dropped by the unit, a
    // restart, the manager's silent disconnect) start a sequence as a first command does: one attempt, the
    // lines in their order, one completion.
    void closedSessionReconnects_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("dropped by the unit") << "drop";
        QTest::newRow("restart") << "reboot";
        QTest::newRow("silent disconnect") << "disconnect";
    }

    void closedSessionReconnects()
    {
        QFETCH(QString, ending);
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.41")));
        auto dev = makeRx("127.0.0.41");
        Probe probe(dev.get());
        QVERIFY(startSequence(dev.get()));
        QTRY_COMPARE(probe.completions(), 1);
        if (ending == "drop") {
            unit.closeSessions();
        } else if (ending == "reboot") {
            QVERIFY(dev->Reboot());
            QTRY_COMPARE(probe.completions(), 2);
        } else {
            QVERIFY(dev->Disconnect());
        }
        QTRY_VERIFY(!dev->GetComm()->IsConnected());
        QTRY_COMPARE(unit.openSessions(), 0);
        const int completions = probe.completions();
        const int before = probe.events.size();
        const int linesBefore = unit.commands().size();

        QVERIFY(dev->SetConfigParam(16, QStringLiteral("y"), false));
        QVERIFY(dev->SetConfigParam(15, QStringLiteral("true"), false));
        QVERIFY(dev->TriggerEvent("e_after"));
        QTRY_COMPARE(probe.completions(), completions + 1);
        const QString name = "Device('Rex-0A1B2C')";
        QStringList expected{"[1]" + name + " connecting...", name + " connected.", "completed 0 0"};
        QCOMPARE(probe.events.mid(before), expected);
        QCOMPARE(unit.commands().mid(linesBefore),
                 QList<QByteArray>({"zqconfig --hw-dip-enable=y", "zqconfig --low-delay y", "e 1 e_after"}));
        QCOMPARE(unit.connectionCount(), 2);
        QVERIFY(!dev->m_timerRetry.isActive());
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(probe.completions(), completions + 1);
    }

    // The unit does not come back: the lines fail after the last attempt, as a first command to a refusing
    // unit does (the retry timer still running gives up once more a period later), and nothing stays queued.
    void closedSessionUnitGone()
    {
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.42")));
        auto dev = makeRx("127.0.0.42");
        dev->SetRetryInterval(300);
        Probe probe(dev.get());
        QVERIFY(startSequence(dev.get()));
        QTRY_COMPARE(probe.completions(), 1);
        unit.setRefuse(true);
        unit.closeSessions();
        QTRY_COMPARE(probe.events.last(), QString("Device('Rex-0A1B2C') disconnected."));
        const int before = probe.events.size();

        QVERIFY(dev->SetConfigParam(16, QStringLiteral("y"), false));
        QTRY_COMPARE(probe.completions(), 3);
        const QString timeOut = "Device('Rex-0A1B2C') operation time out.";
        QCOMPARE(probe.events.mid(before), QStringList({"[1]Device('Rex-0A1B2C') connecting...", timeOut,
                                                        "[2]Device('Rex-0A1B2C') connecting...", timeOut,
                                                        "[3]Device('Rex-0A1B2C') connecting...", "completed 0 1",
                                                        timeOut, "completed 0 3"}));
        QCOMPARE(probe.queueAtCompletion.mid(1), QList<int>({0, 0}));
        QCOMPARE(unit.commands(), QList<QByteArray>({"e 1 e_stop_link"}));
    }

    void destroyingAConnectedUnitReportsNothing()
    {
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.40")));
        auto dev = makeRx("127.0.0.40");
        QObject context;
        int reports = 0;
        QVERIFY(startSequence(dev.get()));
        QTRY_VERIFY(dev->GetComm()->IsConnected());
        QTRY_COMPARE(unit.commands().size(), 1);
        QVERIFY(dev->TriggerEvent("e_pending")); // still queued or in flight when the unit goes
        connect(dev.get(), &CQXIDev::OnProgressLog, &context, [&] { ++reports; });
        connect(dev.get(), &CQXIDev::OnCmdCompleted, &context, [&] { ++reports; });
        dev.reset();
        QCOMPARE(reports, 0);
        QTRY_COMPARE(unit.openSessions(), 0);
    }
};

QTEST_GUILESS_MAIN(TestQXIDevConn)
#include "tst_qxidev_conn.moc"
