/*
 * Connects a CTelnetComm to a FakeUnit over loopback and checks both ends: the exact bytes the
 * unit receives and the signals the channel emits. Each Bed holds one unit, one channel and a
 * Probe that records the signals as text. chunkAnswers feeds the channel raw chunks, while login
 * and refusedLogin let the unit's script lead the session. Those two queue their command before
 * connecting, to show when it leaves or that it stays queued.
 */
#include "devidentity.h"
#include "fakeunit.h"
#include "telnetcomm.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The command channel against the fake unit's shell over real TCP connections on loopback.

namespace {

const QHostAddress kUnitAddr("127.0.0.24");
// Short enough that refusedLogin can wait past a whole interval in 600 ms.
const int kFastChecker = 400;

// Everything a channel reports, as one ordered list of short texts.
class Probe : public QObject
{
public:
    // Passing this as the context ends the connections when the Probe is destroyed, so no lambda
    // can touch its lists afterwards.
    explicit Probe(CBaseComm* c)
    {
        connect(c, &CBaseComm::OnConnected, this, [this] { events << "connected"; });
        connect(c, &CBaseComm::OnDisconnected, this, [this] { events << "disconnected"; });
        connect(c, &CBaseComm::OnSendQueueReturn, this, [this](E_CommResult r) {
            // The enum value is written as a number: the tests read queue:0 as success and queue:1
            // as a failed login.
            events << QString("queue:%1").arg(int(r));
        });
        connect(c, &CBaseComm::OnReadParam, this, [this](QByteArray n, QByteArray v, E_CommResult r) {
            // EDID data is binary, so it is kept as raw bytes instead of being turned into text.
            if (n == "edid")
                edid << v;
            else
                replies << QString("param %1=%2:%3").arg(QString(n), QString(v)).arg(int(r));
        });
        connect(c, &CBaseComm::OnReadOption, this, [this](QByteArray n, QByteArray v, E_CommResult r) {
            replies << QString("option %1=%2:%3").arg(QString(n), QString(v)).arg(int(r));
        });
        connect(c, &CBaseComm::OnReadConfig, this, [this](QByteArray n, QByteArray v, E_CommResult r) {
            replies << QString("config %1=%2:%3").arg(QString(n), QString(v)).arg(int(r));
        });
        connect(c, &CBaseComm::OnVertifyDevId, this, [this](bool ok, E_CommResult r) {
            replies << QString("id %1:%2").arg(ok).arg(int(r));
        });
        connect(c, &CBaseComm::OnExecResult, this, [this](QByteArray cmd, QByteArray res) {
            // Trimming removes the line ending that a queued command carries, as in "ls\r\n".
            replies << QString("exec %1=%2").arg(QString(cmd.trimmed()), QString(res));
        });
        connect(c, &CBaseComm::OnListDevice, this, [this](QByteArray ip, QByteArray host, QByteArray st) {
            replies << QString("list %1 %2 %3").arg(QString(ip), QString(host), QString(st));
        });
        connect(c, &CBaseComm::OnNodelistEnd, this, [this] { replies << "listend"; });
        connect(c, &CBaseComm::OnSendData, this, [this](QByteArray d, bool ok) { sent << qMakePair(d, ok); });
        connect(c, &CBaseComm::OnRecvData, this, [this](QByteArray d) { recv << d; });
    }
    int count(const QString& e) const { return events.count(e); }

    QStringList events;
    QStringList replies;
    QList<QByteArray> edid;
    QList<QPair<QByteArray, bool>> sent;
    QList<QByteArray> recv;
};

// Members are destroyed in reverse order: first the probe, then the channel, last the unit.
// Signals emitted while the channel is torn down therefore no longer reach the probe.
struct Bed {
    FakeUnit unit;
    std::unique_ptr<CTelnetComm> comm;
    std::unique_ptr<Probe> probe;

    explicit Bed(const QString& prefix = QString(), const QString& channel = "1")
    {
        comm.reset(new CTelnetComm(prefix, channel, kUnitAddr.toString(), 24));
        comm->SetCheckerInterval(kFastChecker);
        // The probe is attached before anyone can call Connect, so it hears the first signal.
        probe.reset(new Probe(comm.get()));
    }
    bool listen() { return unit.listen(kUnitAddr, 24); }
    // Connects and waits until the login has ended at the first prompt (an empty queue reports success there).
    bool loggedIn()
    {
        if (!listen() || !comm->Connect())
            return false;
        return QTest::qWaitFor([this] { return probe->count("queue:0") >= 1; }, 5000);
    }
    bool idleAfter(int successes)
    {
        return QTest::qWaitFor([this, successes] { return probe->count("queue:0") >= successes; }, 5000);
    }
};

} // namespace

class TestTelnetComm : public QObject
{
    Q_OBJECT
private slots:
    // Queued signals can only carry this enum once its type is registered at run time.
    void initTestCase() { qRegisterMetaType<E_CommResult>(); }

    void chunkAnswers_data();
    void chunkAnswers();
    void login_data();
    void login();
    void refusedLogin();
};

// Raw chunks from the unit (each its own segment) and the exact bytes the channel writes back.
void TestTelnetComm::chunkAnswers_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QByteArray>("written");
    auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    // Each answer keeps the option byte and changes the verb: DO 18 (fffd18) is refused with WONT
    // 18 (fffc18). The answers leave in the order of the requests.
    QTest::newRow("row DO ttype/tspeed/xdisploc/new-environ")
        << QList<QByteArray>{hex("fffd18fffd20fffd23fffd27")} << hex("fffc18fffc20fffc23fffc27");
    // WILL 03 is accepted with DO 03, while WILL 05 is refused with DONT 05 (fffe05).
    QTest::newRow("row WILL sga, DO echo/naws, WILL status, DO lflow")
        << QList<QByteArray>{hex("fffb03fffd01fffd1ffffb05fffd21")} << hex("fffd03fffd01fffc1ffffe05fffc21");
    QTest::newRow("row first with DO old-environ")
        << QList<QByteArray>{hex("fffd18fffd20fffd23fffd27fffd24")} << hex("fffc18fffc20fffc23fffc27fffc24");
    QTest::newRow("row second with DO linemode")
        << QList<QByteArray>{hex("fffb03fffd01fffd22fffd1ffffb05fffd21")}
        << hex("fffd03fffd01fffc22fffc1ffffe05fffc21");
    QTest::newRow("row WILL echo: no answer") << QList<QByteArray>{hex("fffb01")} << QByteArray();
    QTest::newRow("row WILL echo, DO timing-mark/binary")
        << QList<QByteArray>{hex("fffb01fffd06fffd00")} << hex("fffd01fffc06fffc00");
    // The same twelve bytes are answered when they arrive as one chunk, as in the first row. Here
    // each six-byte half is judged alone and draws nothing, so the result depends on how the bytes
    // are split.
    QTest::newRow("row split over two segments: unanswered")
        << QList<QByteArray>{hex("fffd18fffd20"), hex("fffd23fffd27")} << QByteArray();
    QTest::newRow("rows then login") << QList<QByteArray>{hex("fffb01"), "login: "} << QByteArray("root\r\n");
    // Options 99 and 42 draw no answer, yet the prompt behind them in the same chunk must still be
    // found.
    QTest::newRow("unknown option bytes before the login prompt")
        << QList<QByteArray>{hex("fffd99fffb42") + "login: "} << QByteArray("root\r\n");
    QTest::newRow("login prompt") << QList<QByteArray>{"login: "} << QByteArray("root\r\n");
    QTest::newRow("login prompt in capitals") << QList<QByteArray>{"LOGIN: "} << QByteArray("root\r\n");
    QTest::newRow("login prompt after a banner")
        << QList<QByteArray>{"\r\nWelcome\r\nunit login: "} << QByteArray("root\r\n");
    // An empty password is still sent as a bare line ending, without which the unit would go on
    // waiting.
    QTest::newRow("password prompt: empty password") << QList<QByteArray>{"Password: "} << QByteArray("\r\n");
    QTest::newRow("ubuntu shell") << QList<QByteArray>{"ubuntu@unit:~$ "} << QByteArray("sudo su\r\n");
    QTest::newRow("sudo password")
        << QList<QByteArray>{"[sudo] password for ubuntu: "} << QByteArray("\r\n");
}

void TestTelnetComm::chunkAnswers()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QByteArray, written);
    Bed bed;
    // The chunks must be the unit's only output, or answers to its own script would mix into
    // received().
    bed.unit.setSilent(true);
    QVERIFY(bed.listen());
    QVERIFY(bed.comm->Connect());
    // The two ends learn of the connection separately. The unit needs an open session before it
    // can send, and the channel must be connected too.
    QTRY_COMPARE(bed.unit.openSessions(), 1);
    QTRY_VERIFY(bed.comm->IsConnected());
    for (const QByteArray& chunk : chunks) {
        bed.unit.send(chunk);
        QTest::qWait(60); // one segment at a time: each is read and answered before the next leaves
    }
    // All answers are compared as one run of bytes, so a row with an empty expectation fails on
    // even one stray byte.
    QCOMPARE(bed.unit.received(), written);
    QVERIFY(bed.comm->IsConnected());
    QCOMPARE(bed.probe->count("queue:1"), 0);
}

// End-to-end logins with the scripted shell; a queued command leaves only after the first prompt.
void TestTelnetComm::login_data()
{
    QTest::addColumn<QByteArray>("loginPrompt");
    QTest::addColumn<bool>("askPassword");
    QTest::addColumn<QByteArray>("passwordPrompt");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("user name only") << QByteArray("login: ") << false << QByteArray() << QByteArray("root\r\n");
    QTest::newRow("user name and empty password")
        << QByteArray("unit login: ") << true << QByteArray("Password: ") << QByteArray("root\r\n\r\n");
    QTest::newRow("ubuntu shell switched to root")
        << QByteArray("ubuntu@unit:~$ ") << true << QByteArray("[sudo] password for ubuntu: ")
        << QByteArray("sudo su\r\n\r\n");
}

void TestTelnetComm::login()
{
    QFETCH(QByteArray, loginPrompt);
    QFETCH(bool, askPassword);
    QFETCH(QByteArray, passwordPrompt);
    QFETCH(QByteArray, written);
    Bed bed;
    bed.unit.setNegotiation(FakeUnit::standardNegotiation());
    bed.unit.setLoginPrompt(loginPrompt);
    bed.unit.setAskPassword(askPassword);
    bed.unit.setPasswordPrompt(passwordPrompt);
    bed.unit.setParam("name", "Hall");
    QVERIFY(bed.comm->ReadParam("name", 1)); // queued before the connection exists
    QVERIFY(bed.listen());
    QVERIFY(bed.comm->Connect());
    // Connect returns before the connection is made, since the event loop has not run yet.
    QVERIFY(bed.comm->IsConnecting());
    // Only one queue:0 may appear: with a command waiting, success is reported once the queue is
    // empty, not at the prompt.
    QTRY_COMPARE(bed.probe->events, QStringList({"connected", "queue:0"}));
    QByteArray answers;
    // The expected answers come from the same table that the unit sends, so both stay in step.
    for (const FakeUnit::NegotiationRow& row : FakeUnit::standardNegotiation())
        answers += row.expectedAnswer;
    // The exact order shows that the command waited: negotiation answers first, then the login
    // lines, then the parameter request.
    QCOMPARE(bed.unit.received(), answers + written + "param g 1 name\r\n");
    QCOMPARE(bed.probe->replies, QStringList({"param name=Hall:0"}));
    QCOMPARE(bed.comm->GetSendQueueCount(), 0);
}

void TestTelnetComm::refusedLogin()
{
    Bed bed;
    bed.unit.setAskPassword(true);
    bed.unit.setRejectPassword(true);
    QVERIFY(bed.comm->PushCommand("ls"));
    QVERIFY(bed.listen());
    QVERIFY(bed.comm->Connect());
    // A refused login reports failure for the queue but does not drop the connection, so no
    // "disconnected" follows.
    QTRY_COMPARE(bed.probe->events, QStringList({"connected", "queue:1"}));
    QVERIFY(!bed.comm->IsCheckerActive());
    QTest::qWait(kFastChecker + 200); // no time-out follows: the checker was stopped
    QCOMPARE(bed.probe->events, QStringList({"connected", "queue:1"}));
    QVERIFY(bed.comm->IsConnected());
    // The command stays queued, with its line ending already added, and the unit's shell never
    // sees it.
    QCOMPARE(bed.comm->GetSendQueue(), QList<QByteArray>({"ls\r\n"}));
    QCOMPARE(bed.unit.commands(), QList<QByteArray>());
}

QTEST_GUILESS_MAIN(TestTelnetComm)
#include "tst_telnetcomm.moc"
