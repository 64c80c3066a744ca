#include "core/comm/devidentity.h"
#include "core/comm/telnetcomm.h"
#include "support/fakeunit.h"
#include "support/nothingfollows.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>

#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The command channel against the fake unit's shell over real TCP connections on loopback.

namespace {

const QHostAddress kUnitAddr("127.0.0.24");
// The refusals and the foreign-echo note are warnings of categories that stay quiet by default; the cases
// below check that they are said.
const QString kTraceRules = QStringLiteral("roomdesk.core.comm.warning=true\nroomdesk.core.comm.replies.warning=true");
// The reply time every bed gives its channel (SetCheckerInterval): a time-out would come within it.
const int kFastChecker = 400;

// Everything a channel reports, as one ordered list of short texts.
class Probe : public QObject
{
public:
    explicit Probe(CBaseComm* c)
    {
        connect(c, &CBaseComm::OnConnected, this, [this] { events << "connected"; });
        connect(c, &CBaseComm::OnDisconnected, this, [this] { events << "disconnected"; });
        connect(c, &CBaseComm::OnSendQueueReturn, this, [this](E_CommResult r) {
            events << QString("queue:%1").arg(int(r));
        });
        connect(c, &CBaseComm::OnReadParam, this, [this](QByteArray n, QByteArray v, E_CommResult r) {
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

struct Bed {
    FakeUnit unit;
    std::unique_ptr<CTelnetComm> comm;
    std::unique_ptr<Probe> probe;

    explicit Bed(const QString& prefix = QString(), const QString& channel = "1")
    {
        comm.reset(new CTelnetComm(prefix, channel, kUnitAddr.toString(), 24));
        comm->SetCheckerInterval(kFastChecker);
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
    // A shell played by the test itself: the fake accepts and stays silent, the test sends every byte.
    bool manualLoggedIn()
    {
        unit.setSilent(true);
        if (!listen() || !comm->Connect())
            return false;
        if (!QTest::qWaitFor([this] { return unit.openSessions() == 1 && comm->IsConnected(); }, 5000))
            return false;
        unit.send("/ # ");
        return idleAfter(1);
    }
    // Waits for the channel's next line and answers it as a shell would: echo, output, prompt.
    bool answer(const QByteArray& output, const QByteArray& prompt = "/ # ")
    {
        const int seen = answered;
        if (!QTest::qWaitFor([this, seen] { return unit.lines().size() > seen; }, 5000))
            return false;
        answered = unit.lines().size();
        unit.send(unit.lines().last() + "\r\n" + output + prompt);
        return true;
    }
    int answered = 0;
};

// A channel that counts the bytes its socket handed it, so that a test sending a segment can wait until the
// channel has read it before the next one leaves.
class CountingComm : public CTelnetComm
{
public:
    using CTelnetComm::CTelnetComm;
    void OnReceiveData(const QByteArray& data) override
    {
        bytesRead += data.size();
        CTelnetComm::OnReceiveData(data);
    }
    qint64 bytesRead = 0;
};

// Puts a counting channel into the bed, before it connects.
CountingComm* CountReads(Bed& bed)
{
    auto* comm = new CountingComm(QString(), "1", kUnitAddr.toString(), 24);
    comm->SetCheckerInterval(kFastChecker);
    bed.comm.reset(comm);
    bed.probe.reset(new Probe(comm));
    return comm;
}

// Sends one segment and waits until the channel has read it (and written any answer it gives at once).
bool SendSegment(Bed& bed, CountingComm* comm, const QByteArray& bytes)
{
    const qint64 total = comm->bytesRead + bytes.size();
    bed.unit.send(bytes);
    return QTest::qWaitFor([comm, total] { return comm->bytesRead >= total; }, 5000);
}

} // namespace

class TestTelnetComm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<E_CommResult>();
        QLoggingCategory::setFilterRules(kTraceRules);
    }

    void chunkAnswers_data();
    void chunkAnswers();
    void login_data();
    void login();
    void refusedLogin();
    void queueDiscipline();
    void pushSendData();
    void commandTemplates_data();
    void commandTemplates();
    void identityCommand_data();
    void identityCommand();
    void readParamBadMode();
    void unencodableTextRefused_data();
    void unencodableTextRefused();
    void unencodableFixedTextRefused_data();
    void unencodableFixedTextRefused();
    void lineBreakRefused_data();
    void lineBreakRefused();
    void replies_data();
    void replies();
    void replyLines();
    void replySplitAnywhere_data();
    void replySplitAnywhere();
    void echoNamesOnlyWhatWasAsked();
    void edid_data();
    void edid();
    void longRemainder_data();
    void longRemainder();
    void negotiationDiscardsPrompt();
    void unsolicitedOutput();
    void identity_data();
    void identity();
    void identityFormulaKnownAnswers();
    void identityJudgedAgainstChallengeSent();
    void writeDoesNotBlockOnStalledPeer();
    void reboot_data();
    void reboot();
    void lineAfterRebootPrompt();
    void rebootWithoutEcho();
    void replyTimeOut();
    void silentUnitRealInterval();
    void directDespiteProxyEnvironment_data();
    void directDespiteProxyEnvironment();
    void connectionFailures();
    void queuedWhileClosed();
    void destroyConnected();
    void reconnectFromFailureReport_data();
    void reconnectFromFailureReport();
    void readRetriedAfterTimeOut_data();
    void readRetriedAfterTimeOut();
    void outputDuringWrite();
    void queueFromReplyReceiver();
    void severalUnits();
    void channelsOfDifferentPairs();
};

// Raw chunks from the unit (each its own segment) and the exact bytes the channel writes back.
void TestTelnetComm::chunkAnswers_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QByteArray>("written");
    auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    QTest::newRow("row DO ttype/tspeed/xdisploc/new-environ")
        << QList<QByteArray>{hex("fffd18fffd20fffd23fffd27")} << hex("fffc18fffc20fffc23fffc27");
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
    QTest::newRow("row split over two segments: unanswered")
        << QList<QByteArray>{hex("fffd18fffd20"), hex("fffd23fffd27")} << QByteArray();
    QTest::newRow("rows then login") << QList<QByteArray>{hex("fffb01"), "login: "} << QByteArray("root\r\n");
    QTest::newRow("unknown option bytes before the login prompt")
        << QList<QByteArray>{hex("fffd99fffb42") + "login: "} << QByteArray("root\r\n");
    QTest::newRow("login prompt") << QList<QByteArray>{"login: "} << QByteArray("root\r\n");
    QTest::newRow("login prompt in capitals") << QList<QByteArray>{"LOGIN: "} << QByteArray("root\r\n");
    QTest::newRow("login prompt after a banner")
        << QList<QByteArray>{"\r\nWelcome\r\nunit login: "} << QByteArray("root\r\n");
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
    CountingComm* comm = CountReads(bed);
    bed.unit.setSilent(true);
    QVERIFY(bed.listen());
    QVERIFY(bed.comm->Connect());
    QTRY_COMPARE(bed.unit.openSessions(), 1);
    QTRY_VERIFY(bed.comm->IsConnected());
    for (const QByteArray& chunk : chunks)
        QVERIFY(SendSegment(bed, comm, chunk)); // one segment at a time: each is read and answered before the next leaves
    // The answers were written as each segment was read: they reach the unit within a loopback turn.
    if (written.isEmpty())
        ConfirmNothingFollows(kLoopbackTurnsMs);
    else
        QTRY_COMPARE(bed.unit.received().size(), written.size());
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
    QVERIFY(bed.comm->IsConnecting());
    QTRY_COMPARE(bed.probe->events, QStringList({"connected", "queue:0"}));
    QByteArray answers;
    for (const FakeUnit::NegotiationRow& row : FakeUnit::standardNegotiation())
        answers += row.expectedAnswer;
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
    QTRY_COMPARE(bed.probe->events, QStringList({"connected", "queue:1"}));
    QVERIFY(!bed.comm->IsCheckerActive());
    ConfirmNothingFollows(bed.comm->GetCheckerInterval()); // no time-out follows: the checker was stopped
    QCOMPARE(bed.probe->events, QStringList({"connected", "queue:1"}));
    QVERIFY(bed.comm->IsConnected());
    QCOMPARE(bed.comm->GetSendQueue(), QList<QByteArray>({"ls\r\n"}));
    QCOMPARE(bed.unit.commands(), QList<QByteArray>());
}


// Lines leave one at a time: queued before the connection, while another is in flight, two while idle.
void TestTelnetComm::queueDiscipline()
{
    Bed bed;
    // The reply comes well after the wait that proves "second" stays queued meanwhile.
    bed.unit.setReplyDelay(2 * NothingFollowsWaitMs(kLoopbackTurnsMs));
    // The reply time must clearly outlast the delayed replies, also on a loaded machine.
    bed.comm->SetCheckerInterval(3000);
    QVERIFY(bed.comm->PushCommand("first"));
    QVERIFY(bed.listen());
    QVERIFY(bed.comm->Connect());
    QTRY_COMPARE(bed.unit.commands(), QList<QByteArray>({"first"}));
    QCOMPARE(bed.unit.lines(), QList<QByteArray>({"root", "first"})); // nothing before the login prompt's answer
    QVERIFY(bed.comm->PushCommand("second")); // "first" is still in flight
    ConfirmNothingFollows(kLoopbackTurnsMs);
    QCOMPARE(bed.unit.commands(), QList<QByteArray>({"first"}));
    QTRY_COMPARE(bed.unit.commands(), QList<QByteArray>({"first", "second"}));
    QVERIFY(bed.idleAfter(1));
    QCOMPARE(bed.probe->events, QStringList({"connected", "queue:0"})); // once, after the last line's prompt
    QCOMPARE(bed.comm->GetSendQueueCount(), 0);

    // Idle at a prompt: the first of two lines leaves at once, the second only after its prompt.
    bed.probe->sent.clear();
    QVERIFY(bed.comm->PushCommand("third"));
    QVERIFY(bed.comm->PushCommand("fourth"));
    QCOMPARE(bed.probe->sent.size(), 1);
    QCOMPARE(bed.probe->sent.at(0), qMakePair(QByteArray("third\r\n"), true));
    QCOMPARE(bed.comm->GetSendQueue(), QList<QByteArray>({"third\r\n", "fourth\r\n"}));
    QVERIFY(bed.comm->IsCheckerActive());
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.unit.commands(), QList<QByteArray>({"first", "second", "third", "fourth"}));
    QCOMPARE(bed.probe->count("queue:0"), 2);

    // A prompt that arrives with nothing queued reports the empty queue again and removes nothing.
    bed.unit.send("\r\n/ # ");
    QVERIFY(bed.idleAfter(3));
    QCOMPARE(bed.unit.commands().size(), 4);
    QCOMPARE(bed.probe->events.size(), 4);
}

void TestTelnetComm::pushSendData()
{
    Bed bed;
    QVERIFY(!bed.comm->PushSendData("", false));
    QVERIFY(!bed.comm->PushSendData(nullptr, false));
    QCOMPARE(bed.comm->GetSendQueueCount(), 0);
    QVERIFY(bed.comm->PushSendData("", true));
    QVERIFY(bed.comm->PushSendData("raw", false));
    QVERIFY(bed.comm->PushSendData("line", true));
    QCOMPARE(bed.comm->GetSendQueue(), QList<QByteArray>({"\r\n", "raw", "line\r\n"}));
    // A zero byte, a CR or an inner LF refuses the line; only a final LF passes.
    for (const QByteArray& refused : {QByteArray("a\0b", 3), QByteArray("a\rb"), QByteArray("a\nb"), QByteArray("\r")}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused a shell line holding a line break"));
        QVERIFY(!bed.comm->PushSendData(refused, true));
    }
    QVERIFY(bed.comm->PushSendData(QByteArray("event\n"), false));
    QCOMPARE(bed.comm->GetSendQueueCount(), 4);
    bed.comm->ClearSendQueue();
    QCOMPARE(bed.comm->GetSendQueueCount(), 0);
}

enum Op {
    OpReadParam, OpSetParam, OpPushCommand, OpSaveParam, OpTriggerEvent, OpSetOsd, OpReadPortOption, OpReadOption,
    OpSetOption, OpReadConfig, OpSetConfig, OpSetVi, OpCatInfoFile, OpReadLowDelay
};

static bool runOp(CBaseComm* c, int op, const QString& a, const QString& b, const QString& d)
{
    switch (op) {
    case OpReadParam: return c->ReadParam(a, b.toInt());
    case OpSetParam: return c->SetParam(a, b);
    case OpPushCommand: return c->PushCommand(a);
    case OpSaveParam: return c->SaveParam();
    case OpTriggerEvent: return c->TriggerEvent(a);
    case OpSetOsd: return c->SetOsd(a == "on");
    case OpReadPortOption: return c->ReadPortOption(a, b);
    case OpReadOption: return c->ReadOption(a);
    case OpSetOption: return c->SetOption(a, b, d);
    case OpReadConfig: return c->ReadConfig(a);
    case OpSetConfig: return c->SetConfig(a);
    case OpSetVi: return c->SetVi(a);
    case OpCatInfoFile: c->SetInfoFile(a); return c->CatInfoFile();
    case OpReadLowDelay: return c->ReadLowDelay();
    }
    return false;
}

// The exact bytes of every command template, as the unit receives them (UTF-8 or Latin-1 as each needs).
void TestTelnetComm::commandTemplates_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QByteArray>("line");
    const QString e = QString::fromUtf8("\xc3\xa9"); // é: two bytes in UTF-8, one in Latin-1
    QTest::newRow("read param mode 1") << "ab_" << "2" << int(OpReadParam) << "name" << "1" << ""
                                       << QByteArray("ab_param g 2 name");
    QTest::newRow("read param mode 0") << "ab_" << "2" << int(OpReadParam) << "ethaddr" << "0" << ""
                                       << QByteArray("ab_param r 2 ethaddr");
    QTest::newRow("read param, empty channel") << "" << "" << int(OpReadParam) << "name" << "1" << ""
                                               << QByteArray("param g  name");
    QTest::newRow("set param, UTF-8") << "ab_" << "2" << int(OpSetParam) << "name" << ("Salle" + e) << ""
                                      << QByteArray("ab_param s 2 name Salle\xc3\xa9");
    QTest::newRow("push command, UTF-8") << "ab_" << "2" << int(OpPushCommand) << ("echo " + e) << "" << ""
                                         << QByteArray("echo \xc3\xa9");
    QTest::newRow("save param") << "ab_" << "2" << int(OpSaveParam) << "" << "" << ""
                                << QByteArray("ab_param save 2");
    QTest::newRow("event, Latin-1") << "ab_" << "2" << int(OpTriggerEvent) << ("link" + e) << "" << ""
                                    << QByteArray("e 2 link\xe9");
    QTest::newRow("osd on") << "ab_" << "2" << int(OpSetOsd) << "on" << "" << ""
                            << QByteArray("osd_on.sh 2 531965");
    QTest::newRow("osd off") << "ab_" << "2" << int(OpSetOsd) << "off" << "" << "" << QByteArray("osd_off.sh 2 0");
    QTest::newRow("read port option") << "ab_" << "2" << int(OpReadPortOption) << "fvo" << "VGA" << ""
                                      << QByteArray("ab_get fvo VGA");
    QTest::newRow("read option") << "ab_" << "2" << int(OpReadOption) << "vi" << "" << "" << QByteArray("ab_get vi");
    QTest::newRow("set option: port before value")
        << "ab_" << "2" << int(OpSetOption) << "vfo" << "1920x1080" << "VGA"
        << QByteArray("ab_set -vfo VGA 1920x1080");
    QTest::newRow("set option, Latin-1") << "" << "1" << int(OpSetOption) << "osd" << e << "1"
                                         << QByteArray("set -osd 1 \xe9");
    // 0xFF is the telnet IAC byte: as data it goes as FF FF.
    QTest::newRow("set option, Latin-1 y-umlaut doubled")
        << "" << "1" << int(OpSetOption) << "osd" << QString::fromUtf8("\xc3\xbf\xc3\xbf") << "1"
        << QByteArray("set -osd 1 \xff\xff\xff\xff");
    QTest::newRow("event, Latin-1 y-umlaut doubled") << "" << "1" << int(OpTriggerEvent) << QString(QChar(0xFF))
                                                     << "" << "" << QByteArray("e 1 \xff\xff");
    QTest::newRow("read config") << "ab_" << "2" << int(OpReadConfig) << "--line-in=1" << "" << ""
                                 << QByteArray("ab_config --show --line-in=1");
    QTest::newRow("set config") << "ab_" << "2" << int(OpSetConfig) << "line-in 1 --gain=3" << "" << ""
                                << QByteArray("ab_config line-in 1 --gain=3");
    QTest::newRow("set vi") << "ab_" << "2" << int(OpSetVi) << "HDMI" << "" << "" << QByteArray("ab_set -vi 2 HDMI");
    QTest::newRow("cat info file") << "ab_" << "2" << int(OpCatInfoFile) << "edid_out" << "" << ""
                                   << QByteArray("cat /var/tmpfs/edid_out");
    QTest::newRow("low delay") << "ab_" << "2" << int(OpReadLowDelay) << "" << "" << ""
                               << QByteArray("zqconfig --show --low-delay");
    // A prefix and channel outside ASCII go in each line's own encoding; the configuration show command keeps
    // the bytes it was built with (UTF-8) also on its Latin-1 line.
    const QString p = e + "_";
    QTest::newRow("non-ASCII prefix, UTF-8 line") << p << e << int(OpSetParam) << "name" << "v" << ""
                                                  << QByteArray("\xc3\xa9_param s \xc3\xa9 name v");
    QTest::newRow("non-ASCII prefix, Latin-1 line") << p << e << int(OpSaveParam) << "" << "" << ""
                                                    << QByteArray("\xe9_param save \xe9");
    QTest::newRow("non-ASCII prefix, show command") << p << "2" << int(OpReadConfig) << ("--x=" + e) << "" << ""
                                                    << QByteArray("\xc3\xa9_config --show --x=\xe9");
    QTest::newRow("read option, text beyond ASCII") << "ab_" << "2" << int(OpReadPortOption) << ("fvo" + e)
                                                    << ("V" + e) << "" << QByteArray("ab_get fvo\xe9 V\xe9");
    // A prefix that Latin-1 cannot hold still goes on the UTF-8 lines, and in the show command's own bytes.
    const QString euro(QChar(0x20AC));
    QTest::newRow("prefix beyond Latin-1, UTF-8 line") << (euro + "_") << "1" << int(OpSetParam) << "name" << "v"
                                                       << "" << QByteArray("\xe2\x82\xac_param s 1 name v");
    QTest::newRow("prefix beyond Latin-1, show command") << (euro + "_") << "1" << int(OpReadConfig) << "--x" << ""
                                                         << "" << QByteArray("\xe2\x82\xac_config --show --x");
    QTest::newRow("osd, channel beyond ASCII") << "" << e << int(OpSetOsd) << "on" << "" << ""
                                               << QByteArray("osd_on.sh \xe9 531965");
    QTest::newRow("set vi, texts beyond ASCII") << p << e << int(OpSetVi) << e << "" << ""
                                                << QByteArray("\xe9_set -vi \xe9 \xe9");
    QTest::newRow("cat info file beyond ASCII") << "" << "1" << int(OpCatInfoFile) << ("edid" + e) << "" << ""
                                                << QByteArray("cat /var/tmpfs/edid\xe9");
    QTest::newRow("push command, surrogate pair") << "" << "1" << int(OpPushCommand)
                                                  << QString::fromUtf8("echo \xf0\x9f\x98\x80") << "" << ""
                                                  << QByteArray("echo \xf0\x9f\x98\x80");
    QTest::newRow("push command, empty") << "" << "1" << int(OpPushCommand) << "" << "" << "" << QByteArray();
    // Long texts, beyond ASCII and plain, in one line of their exact bytes.
    QTest::newRow("set param, long value beyond ASCII")
        << "ab_" << "2" << int(OpSetParam) << "name" << (QString(300, e.at(0)) + QString(300, 'x')) << ""
        << (QByteArray("ab_param s 2 name ") + QString(300, e.at(0)).toUtf8() + QByteArray(300, 'x'));
    QTest::newRow("set option, long texts") << "ab_" << "2" << int(OpSetOption) << QString(200, 'o')
                                            << QString(300, 'v') << QString(200, 'p')
                                            << (QByteArray("ab_set -") + QByteArray(200, 'o') + ' '
                                                + QByteArray(200, 'p') + ' ' + QByteArray(300, 'v'));
}

void TestTelnetComm::commandTemplates()
{
    QFETCH(QString, prefix);
    QFETCH(QString, channel);
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QByteArray, line);
    Bed bed(prefix, channel);
    QVERIFY(bed.loggedIn());
    bed.unit.clearRecords();
    QVERIFY(runOp(bed.comm.get(), op, a, b, c));
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.unit.received(), line + "\r\n");
}

// Text the line's encoding cannot hold is refused, as a line break is, instead of reaching the unit as "?".
void TestTelnetComm::unencodableTextRefused_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    const QString euro(QChar(0x20AC));
    const QString lone(QChar(0xD800));
    QTest::newRow("Latin-1 event, euro sign") << int(OpTriggerEvent) << ("link" + euro) << "" << "";
    QTest::newRow("Latin-1 option value, CJK") << int(OpSetOption) << "osd" << QString(QChar(0x4E2D)) << "1";
    QTest::newRow("Latin-1 config") << int(OpSetConfig) << ("--x=" + euro) << "" << "";
    QTest::newRow("Latin-1 read option") << int(OpReadOption) << euro << "" << "";
    QTest::newRow("UTF-8 set param, lone surrogate") << int(OpSetParam) << "name" << ("a" + lone) << "";
    QTest::newRow("UTF-8 command, lone low surrogate") << int(OpPushCommand) << QString(QChar(0xDC00)) << "" << "";
}

void TestTelnetComm::unencodableTextRefused()
{
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    Bed bed;
    QVERIFY(bed.loggedIn());
    bed.unit.clearRecords();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused a shell line that its encoding cannot hold"));
    QVERIFY(!runOp(bed.comm.get(), op, a, b, c));
    // The channel stays usable, and nothing of the refused line was sent.
    QVERIFY(bed.comm->SetParam("name", QString::fromUtf8("\xe4\xb8\xad\xf0\x9f\x98\x80")));
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.unit.received(), QByteArray("param s 1 name \xe4\xb8\xad\xf0\x9f\x98\x80\r\n"));
}

// A prefix or channel that a line's encoding cannot hold refuses that line, with the line's text in the warning;
// when the text also holds a line break, the encoding is what the warning names.
void TestTelnetComm::unencodableFixedTextRefused_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("warning");
    const QString euro(QChar(0x20AC));
    const QString lone(QChar(0xD800));
    QTest::newRow("Latin-1 line, prefix beyond Latin-1") << (euro + "_") << "1" << int(OpSaveParam) << ""
        << QString("Refused a shell line that its encoding cannot hold: \"" + euro + "_param save 1\"");
    QTest::newRow("Latin-1 line, channel beyond Latin-1") << "" << euro << int(OpTriggerEvent) << "link"
        << QString("Refused a shell line that its encoding cannot hold: \"e " + euro + " link\"");
    QTest::newRow("osd, channel beyond Latin-1") << "" << euro << int(OpSetOsd) << "on"
        << QString("Refused a shell line that its encoding cannot hold: \"osd_on.sh " + euro + " 531965\"");
    QTest::newRow("set vi, prefix beyond Latin-1") << (euro + "_") << "1" << int(OpSetVi) << "HDMI"
        << QString("Refused a shell line that its encoding cannot hold: \"" + euro + "_set -vi 1 HDMI\"");
    QTest::newRow("cat info file beyond Latin-1") << "" << "1" << int(OpCatInfoFile) << euro
        << QString("Refused a shell line that its encoding cannot hold: \"cat /var/tmpfs/" + euro + "\"");
    QTest::newRow("UTF-8 line, prefix with a lone surrogate") << (lone + "_") << "1" << int(OpReadParam) << "name"
        << QString("Refused a shell line that its encoding cannot hold: \"\\uD800_param g 1 name\"");
    QTest::newRow("Latin-1 line, prefix beyond Latin-1 with LF") << (euro + "\n_") << "1" << int(OpSaveParam) << ""
        << QString("Refused a shell line that its encoding cannot hold: \"" + euro + "\\n_param save 1\"");
    QTest::newRow("UTF-8 line, prefix beyond Latin-1 with LF") << (euro + "\n_") << "1" << int(OpReadParam) << "n"
        << QString("Refused a shell line holding a line break or a zero byte: \"\\xE2\\x82\\xAC\\n_param g 1 n\"");
    QTest::newRow("Latin-1 line, text beyond ASCII and channel with CR") << "" << "a\rb" << int(OpTriggerEvent)
        << QString::fromUtf8("\xc3\xa9")
        << QString("Refused a shell line holding a line break or a zero byte: \"e a\\rb \\xE9\"");
}

void TestTelnetComm::unencodableFixedTextRefused()
{
    QFETCH(QString, prefix);
    QFETCH(QString, channel);
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, warning);
    Bed bed(prefix, channel);
    QVERIFY(bed.loggedIn());
    bed.unit.clearRecords();
    QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
    QVERIFY(!runOp(bed.comm.get(), op, a, op == OpReadParam ? "1" : "", ""));
    QCOMPARE(bed.comm->GetSendQueueCount(), 0);
    QVERIFY(bed.comm->PushCommand(QString::fromUtf8("echo \xe4\xb8\xad\xf0\x9f\x98\x80")));
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.unit.received(), QByteArray("echo \xe4\xb8\xad\xf0\x9f\x98\x80\r\n"));
}

// A CR, an LF or a zero byte in any text of a template refuses the whole line: nothing of it is queued or sent.
void TestTelnetComm::lineBreakRefused_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    const QString e = QString::fromUtf8("\xc3\xa9");
    QTest::newRow("set param name, LF") << "" << int(OpSetParam) << "na\nme" << "v" << "";
    QTest::newRow("set param value, CR") << "" << int(OpSetParam) << "name" << "v\r" << "";
    QTest::newRow("set param value beyond ASCII, LF") << "" << int(OpSetParam) << "name" << (e + "\n" + e) << "";
    QTest::newRow("read param, zero byte") << "" << int(OpReadParam) << QString("na") + QChar(0) + "me" << "1" << "";
    QTest::newRow("event, CR LF") << "" << int(OpTriggerEvent) << "link\r\nreboot" << "" << "";
    QTest::newRow("set option port, LF") << "" << int(OpSetOption) << "vfo" << "1" << "VGA\n";
    QTest::newRow("read config, LF beyond ASCII") << "" << int(OpReadConfig) << (e + "\n") << "" << "";
    QTest::newRow("prefix with LF") << "a\nb_" << int(OpSaveParam) << "" << "" << "";
}

void TestTelnetComm::lineBreakRefused()
{
    QFETCH(QString, prefix);
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    Bed bed(prefix, "1");
    QVERIFY(bed.loggedIn());
    bed.unit.clearRecords();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused a shell line holding a line break"));
    QVERIFY(!runOp(bed.comm.get(), op, a, b, c));
    QCOMPARE(bed.comm->GetSendQueueCount(), 0);
    QVERIFY(bed.comm->PushCommand("next"));
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.unit.received(), QByteArray("next\r\n"));
}

// The identity line in UTF-8: the prefix's bytes, the command, a challenge in decimal.
void TestTelnetComm::identityCommand_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::newRow("ASCII prefix") << "ab_";
    QTest::newRow("prefix beyond Latin-1") << QString(QChar(0x20AC)) + "_";
    // The challenge goes behind the command, whatever the prefix holds.
    QTest::newRow("prefix holding a percent sign") << "%1_";
}

void TestTelnetComm::identityCommand()
{
    QFETCH(QString, prefix);
    Bed bed(prefix, "2");
    QVERIFY(bed.loggedIn());
    bed.unit.clearRecords();
    for (int i = 0; i < 20; ++i)
        QVERIFY(bed.comm->VerifyDevId(i % 2 == 0));
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.unit.commands().size(), 20);
    const QRegularExpression form("^" + QRegularExpression::escape(prefix) + "param_GetID ([0-9]+)$");
    for (const QByteArray& l : bed.unit.commands()) {
        const QRegularExpressionMatch m = form.match(QString::fromUtf8(l));
        QVERIFY2(m.hasMatch(), l.constData());
        const uint challenge = m.captured(1).toUInt();
        QVERIFY(challenge > 0 && challenge < 65536);
    }
    QCOMPARE(bed.probe->replies.count("id 1:0"), 20);
}

void TestTelnetComm::readParamBadMode()
{
    Bed bed;
    QVERIFY(!bed.comm->ReadParam("name", 2));
    QVERIFY(!bed.comm->ReadParam("name", -1));
    QCOMPARE(bed.comm->GetSendQueueCount(), 0);
}

// Each reply kind: a value, an unknown name, a value on the prompt's own line, nothing printed.
void TestTelnetComm::replies_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QByteArray>("key");   // the fake's table entry; empty: unknown to the unit
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("onPromptLine");
    QTest::addColumn<QString>("reported");
    auto row = [](const char* name, QString prefix, QString channel, int op, QString a, QString b, QByteArray key,
                  QByteArray value, bool onPrompt, QString reported) {
        QTest::newRow(name) << prefix << channel << op << a << b << key << value << onPrompt << reported;
    };
    row("param", "", "1", OpReadParam, "name", "1", "name", "Hall A", false, "param name=Hall A:0");
    row("param with prefix", "ab_", "2", OpReadParam, "name", "1", "name", "Hall A", false, "param name=Hall A:0");
    row("param, old API (no channel)", "", "", OpReadParam, "name", "1", "name", "Hall A", false,
        "param name=Hall A:0");
    row("param not defined", "", "1", OpReadParam, "name", "1", "", "", false, "param name=:1");
    row("param on prompt line", "", "1", OpReadParam, "name", "1", "name", "Hall A", true, "param name=Hall A:0");
    row("param printing nothing", "", "1", OpReadParam, "name", "1", "name", "", false, "param name=:0");
    row("param naming another's 'not defined'", "", "1", OpReadParam, "name", "1", "name",
        "\"alias\" not defined", false, "param name=\"alias\" not defined:0");
    row("param mode 0", "", "1", OpReadParam, "ethaddr", "0", "ethaddr", "00:1a:2b:3c:4d:5e", false,
        "param ethaddr=00:1a:2b:3c:4d:5e:0");
    row("param mode 0 not defined", "", "1", OpReadParam, "ethaddr", "0", "", "", false, "param ethaddr=:1");
    row("option", "ab_", "2", OpReadOption, "vi", "", "vi", "HDMI", false, "option vi=HDMI:0");
    row("option not defined", "ab_", "2", OpReadOption, "vi", "", "", "", false, "option vi=:1");
    row("option on prompt line", "ab_", "2", OpReadOption, "vi", "", "vi", "HDMI", true, "option vi=HDMI:0");
    row("option printing nothing", "ab_", "2", OpReadOption, "vi", "", "vi", "", false, "option vi=:0");
    row("option ': not found'", "", "1", OpReadOption, "vi", "", "vi", "-sh: get: not found", false,
        "option vi=:1");
    row("plain fvo", "", "1", OpReadOption, "fvo", "", "fvo", "1280x720", false, "option fvo=.1280x720:0");
    row("port option", "", "1", OpReadPortOption, "fvo", "VGA", "fvo VGA", "1920x1080", false,
        "option fvo VGA=VGA.1920x1080:0");
    row("port option DVI-D", "", "1", OpReadPortOption, "fvo", "DVI-D", "fvo DVI-D", "1024x768", false,
        "option fvo DVI-D=DVI-D.1024x768:0");
    row("port option not defined", "", "1", OpReadPortOption, "fvo", "YPbPr", "", "", false,
        "option fvo YPbPr=YPbPr.:1");
    row("config", "ab_", "2", OpReadConfig, "--line-in=1", "", "--line-in=1", "gain=3", false,
        "config --line-in=1=gain=3:0");
    row("config not defined", "ab_", "2", OpReadConfig, "--line-in=1", "", "", "", false, "config --line-in=1=:1");
    row("config on prompt line", "", "1", OpReadConfig, "--mic=0", "", "--mic=0", "gain=1", true,
        "config --mic=0=gain=1:0");
    row("config printing nothing", "", "1", OpReadConfig, "--mic=0", "", "--mic=0", "", false,
        "config --mic=0=:0");
}

void TestTelnetComm::replies()
{
    QFETCH(QString, prefix);
    QFETCH(QString, channel);
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(bool, onPromptLine);
    QFETCH(QString, reported);
    Bed bed(prefix, channel);
    if (!key.isEmpty()) {
        bed.unit.setParam(key, value);
        bed.unit.setOption(key, value);
        bed.unit.setConfig(key, value);
    }
    bed.unit.setValueOnPromptLine(onPromptLine);
    QVERIFY(bed.loggedIn());
    QVERIFY(runOp(bed.comm.get(), op, a, b, QString()));
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.probe->replies, QStringList({reported}));
}

// A prompt line that is exactly the prompt takes the last line; zero bytes and empty lines are no output.
void TestTelnetComm::replyLines()
{
    Bed bed;
    QVERIFY(bed.manualLoggedIn());
    QVERIFY(bed.comm->ReadParam("name", 1));
    QVERIFY(bed.answer(QByteArray("first\r\nHa\0ll\r\n\r\n\r\n", 18)));
    QVERIFY(bed.idleAfter(2));
    // A prompt with nothing pending reports nothing and changes nothing.
    bed.unit.send("\r\n/ # ");
    QVERIFY(bed.idleAfter(3));
    QVERIFY(bed.comm->ReadParam("alias", 1));
    QVERIFY(bed.answer("\"alias\" not defined\r\n"));
    QVERIFY(bed.idleAfter(4));
    QCOMPARE(bed.probe->replies, QStringList({"param name=Hall:0", "param alias=:1"}));
}

void TestTelnetComm::replySplitAnywhere_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("reported");
    QTest::newRow("param") << "" << int(OpReadParam) << "name" << "1" << QByteArray("Hall\r\n") << "param name=Hall:0";
    QTest::newRow("param on the prompt line, prefix")
        << "zq" << int(OpReadParam) << "name" << "1" << QByteArray("Hall") << "param name=Hall:0";
    QTest::newRow("param not defined")
        << "" << int(OpReadParam) << "alias" << "1" << QByteArray("\"alias\" not defined\r\n") << "param alias=:1";
    QTest::newRow("option with port")
        << "zq" << int(OpReadPortOption) << "fvo" << "VGA" << QByteArray("1080p\r\n") << "option fvo VGA=VGA.1080p:0";
    QTest::newRow("config, zero byte and empty line")
        << "" << int(OpReadConfig) << "--line-in=1" << "" << QByteArray("gain\0=3\r\n\r\n", 11)
        << "config --line-in=1=gain=3:0";
}

// A reply reads the same wherever the network cuts it in two, and what the channel handed out for the first
// piece stays what it was while the second is parsed.
void TestTelnetComm::replySplitAnywhere()
{
    QFETCH(QString, prefix);
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QByteArray, output);
    QFETCH(QString, reported);
    Bed bed(prefix, "1");
    QVERIFY(bed.manualLoggedIn());
    int successes = 1;
    // The buffer as each piece finds it: the text after the last line end so far (the prompt, or a value on
    // the prompt's line with it), then the piece.
    QByteArray kept = "/ # ";
    for (int cut = 0;; ++cut) {
        QVERIFY(runOp(bed.comm.get(), op, a, b, QString()));
        const int seen = bed.answered;
        QVERIFY(QTest::qWaitFor([&] { return bed.unit.lines().size() > seen; }, 5000));
        bed.answered = bed.unit.lines().size();
        const QByteArray whole = bed.unit.lines().last() + "\r\n" + output + "/ # ";
        if (cut >= whole.size())
            break;
        bed.probe->recv.clear();
        bed.probe->replies.clear();
        QList<QByteArray> pieces{whole.left(cut), whole.mid(cut)};
        pieces.removeAll(QByteArray());
        for (const QByteArray& piece : qAsConst(pieces)) {
            const int before = bed.probe->recv.size();
            bed.unit.send(piece);
            // Each piece is read on its own before the next leaves.
            QVERIFY(QTest::qWaitFor([&] { return bed.probe->recv.size() > before; }, 5000));
        }
        QVERIFY2(bed.idleAfter(++successes), qPrintable(QString("cut at %1").arg(cut)));
        QCOMPARE(bed.probe->replies, QStringList({reported}));
        QCOMPARE(bed.probe->recv.size(), pieces.size());
        for (int i = 0; i < pieces.size(); ++i) {
            QByteArray expected = kept + pieces.at(i);
            expected.replace('\0', QByteArray());
            QCOMPARE(bed.probe->recv.at(i), expected);
            const int end = expected.lastIndexOf("\r\n");
            kept = end >= 0 ? expected.mid(end + 2) : expected;
        }
    }
}

namespace {
// Counts the warnings of the reply checks while it lives.
class ReplyWarnings
{
public:
    ReplyWarnings() { s_count = 0; m_old = qInstallMessageHandler(&ReplyWarnings::Handle); }
    ~ReplyWarnings() { qInstallMessageHandler(m_old); }
    int Count() const { return s_count; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString&)
    {
        if (type == QtWarningMsg && context.category && QByteArray(context.category) == "roomdesk.core.comm.replies")
            ++s_count;
    }
    static int s_count;
    QtMessageHandler m_old = nullptr;
};
int ReplyWarnings::s_count = 0;
} // namespace

// A reply is reported under the name of the line in flight: echoes the unit prints of reads that were never
// sent add nothing, and are noted once per session.
void TestTelnetComm::echoNamesOnlyWhatWasAsked()
{
    ReplyWarnings warnings;
    Bed bed;
    QVERIFY(bed.manualLoggedIn());
    QVERIFY(bed.comm->ReadParam("name", 1));
    QVERIFY(bed.answer("/ # param g 1 evil1\r\nX\r\n/ # param g 1 evil2\r\nHall\r\n"));
    QVERIFY(bed.idleAfter(2));
    // Not a read at all: an echo of one in its output reports nothing.
    QVERIFY(bed.comm->SetOption("vi", "HDMI", ""));
    QVERIFY(bed.answer("/ # get vi\r\nHDMI\r\n/ # config --show --line-in=1\r\ngain=3\r\n"));
    QVERIFY(bed.idleAfter(3));
    QVERIFY(bed.comm->ReadConfig("--mic=0"));
    QVERIFY(bed.answer("/ # config --show --mic=9\r\ngain=1\r\n"));
    QVERIFY(bed.idleAfter(4));
    // Once answered, the same read's echo printed again does not report it a second time.
    QVERIFY(bed.comm->ReadOption("fvo"));
    QVERIFY(bed.answer("720p\r\n/ # \r\n/ # get fvo\r\n1080p\r\n"));
    QVERIFY(bed.idleAfter(5));
    QCOMPARE(bed.probe->replies,
             QStringList({"param name=Hall:0", "config --mic=0=gain=1:0", "option fvo=.720p:0"}));
    QCOMPARE(warnings.Count(), 1);

    // A new session notes again.
    bed.comm->Reset();
    QTRY_VERIFY(!bed.comm->IsConnected());
    QVERIFY(bed.comm->Connect());
    QTRY_VERIFY(bed.unit.openSessions() >= 1 && bed.comm->IsConnected());
    bed.unit.send("/ # ");
    QVERIFY(bed.idleAfter(6));
    bed.answered = bed.unit.lines().size();
    QVERIFY(bed.comm->ReadParam("alias", 1));
    QVERIFY(bed.answer("/ # param g 1 evil3\r\nB\r\n"));
    QVERIFY(bed.idleAfter(7));
    QCOMPARE(bed.probe->replies.last(), QString("param alias=B:0"));
    QCOMPARE(warnings.Count(), 2);
}

// The display maker from an EDID dump, and the whole buffer reported once as "edid".
void TestTelnetComm::edid_data()
{
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<QString>("sinkinfo");
    QTest::newRow("SAM") << FakeUnit::edidDump(FakeUnit::edidBlock("SAM")) << "param sinkinfo=SAM:0";
    QTest::newRow("DEL") << FakeUnit::edidDump(FakeUnit::edidBlock("DEL")) << "param sinkinfo=DEL:0";
    QTest::newRow("AZZ") << FakeUnit::edidDump(FakeUnit::edidBlock("AZZ")) << "param sinkinfo=AZZ:0";
    QTest::newRow("third group short") << QByteArray("00 ff ff ff | ff ff ff 00 | 4c 2d 0f | 01 01 01 01 |")
                                       << "param sinkinfo=:1";
    QTest::newRow("too few groups") << QByteArray("00 ff ff ff | ff ff ff 00 | 4c 2d 0f 0a")
                                    << "param sinkinfo=:1";
}

void TestTelnetComm::edid()
{
    QFETCH(QByteArray, dump);
    QFETCH(QString, sinkinfo);
    Bed bed;
    bed.unit.setFile("edid_hdmi", dump);
    QVERIFY(bed.loggedIn());
    bed.comm->SetInfoFile("edid_hdmi");
    QVERIFY(bed.comm->CatInfoFile());
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.probe->replies, QStringList({sinkinfo}));
    QCOMPARE(bed.probe->edid.size(), 1);
    QVERIFY(bed.probe->edid.at(0).contains(dump.replace('\n', "\r\n")));
}

// Text after the last line end is kept up to 1023 bytes; 1024 bytes are dropped.
void TestTelnetComm::longRemainder_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("kept");
    QTest::newRow("1023 bytes kept") << 1023 << true;
    QTest::newRow("1024 bytes dropped") << 1024 << false;
}

void TestTelnetComm::longRemainder()
{
    QFETCH(int, length);
    QFETCH(bool, kept);
    Bed bed;
    QVERIFY(bed.manualLoggedIn());
    const QByteArray text(length, 'x');
    if (!kept)
        QTest::ignoreMessage(QtWarningMsg, QString("Recv line length(%1) too long. \n").arg(length).toLatin1());
    bed.unit.send("\r\n" + text);
    QTRY_VERIFY(bed.probe->recv.size() >= 2 && bed.probe->recv.last().endsWith(text));
    bed.probe->recv.clear();
    bed.unit.send("y");
    QTRY_COMPARE(bed.probe->recv.size(), 1);
    QCOMPARE(bed.probe->recv.at(0), kept ? text + "y" : QByteArray("y"));
}

// A chunk that opens with 0xFF discards the prompt kept from the previous chunk.
void TestTelnetComm::negotiationDiscardsPrompt()
{
    Bed bed;
    CountingComm* comm = CountReads(bed);
    QVERIFY(bed.manualLoggedIn());
    QVERIFY(SendSegment(bed, comm, QByteArray::fromHex("fffb01")));
    bed.probe->recv.clear();
    bed.unit.send("abc");
    QTRY_COMPARE(bed.probe->recv.size(), 1);
    QCOMPARE(bed.probe->recv.at(0), QByteArray("abc"));
    QCOMPARE(bed.unit.received(), QByteArray()); // FF FB 01 matched its row: nothing written
}

// Lines a unit prints by itself: a unit list and an exit status.
void TestTelnetComm::unsolicitedOutput()
{
    Bed bed;
    QVERIFY(bed.manualLoggedIn());
    // Outside the list markers nothing counts; inside, only lines over 8 bytes with exactly three pieces.
    bed.unit.send("10.0.0.9\tTX-a\tonline\r\n>>>>>\r\n10.0.0.5\tTX-1\tonline\r\n1\t2\t3456\r\n1\t2\t34567\r\n"
                  "10.0.0.7\tTX-3\tonline\textra\r\n12345678\t\r\n<<<<<\r\n10.0.0.6\tTX-2\tonline\r\n/ # ");
    QVERIFY(bed.idleAfter(2));
    QVERIFY(bed.comm->PushCommand("ls; echo $?"));
    QVERIFY(bed.answer("0\r\n"));
    QVERIFY(bed.idleAfter(3));
    QCOMPARE(bed.probe->replies,
             QStringList({"list 10.0.0.5 TX-1 online", "list 1 2 34567", "listend", "exec ls; echo $?=0"}));
}

// The identity answer: right, wrong, split over two segments, no number at all.
void TestTelnetComm::identity_data()
{
    QTest::addColumn<bool>("wrong");
    QTest::addColumn<int>("split");
    QTest::addColumn<QByteArray>("reply"); // replaces the fake's own answer when set
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("right answer") << false << 0 << QByteArray() << QStringList({"id 1:0"});
    QTest::newRow("wrong answer") << true << 0 << QByteArray() << QStringList({"id 0:0"});
    QTest::newRow("answer split inside the number") << false << 2 << QByteArray() << QStringList({"id 1:0"});
    QTest::newRow("answer split before its line end") << false << 0 << QByteArray("split") << QStringList({"id 1:0"});
    QTest::newRow("no number") << false << 0 << QByteArray("-sh: param_GetID: not found\r\n")
                               << QStringList({"id 0:0"});
}

void TestTelnetComm::identity()
{
    QFETCH(bool, wrong);
    QFETCH(int, split);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, reported);
    Bed bed;
    CountingComm* comm = CountReads(bed);
    bed.unit.setWrongIdentity(wrong);
    bed.unit.setOutputSplit(split);
    if (reply.isEmpty()) {
        QVERIFY(bed.loggedIn());
        QVERIFY(bed.comm->VerifyDevId(true));
    } else {
        QVERIFY(bed.manualLoggedIn());
        QVERIFY(bed.comm->VerifyDevId(false));
        QTRY_COMPARE(bed.unit.lines().size(), 1);
        const QByteArray line = bed.unit.lines().last();
        if (reply == "split") {
            const QByteArray answer =
                QByteArray::number(DevIdentity::ExpectedAnswer(line.mid(line.indexOf(' ') + 1).toUInt()));
            QVERIFY(SendSegment(bed, comm, line + "\r\n" + answer));
            bed.unit.send("\r\n/ # ");
        } else {
            bed.unit.send(line + "\r\n" + reply + "/ # ");
        }
    }
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.probe->replies, reported);
}

// "reboot" ends the session: its echo or the close completes it, and it is never counted as failed.
void TestTelnetComm::reboot_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("echo, then close")
        << int(FakeUnit::RebootMode::EchoThenClose) << QStringList({"queue:0", "disconnected"});
    QTest::newRow("close without echo")
        << int(FakeUnit::RebootMode::CloseAtOnce) << QStringList({"disconnected", "queue:0"});
    QTest::newRow("echo, then nothing") << int(FakeUnit::RebootMode::Silent) << QStringList({"queue:0"});
    // A shell whose reboot returns at once shows its prompt before the unit goes down: still one result.
    QTest::newRow("echo, then prompt") << int(FakeUnit::RebootMode::Prompt) << QStringList({"queue:0"});
}

void TestTelnetComm::reboot()
{
    QFETCH(int, mode);
    QFETCH(QStringList, events);
    Bed bed;
    bed.unit.setRebootMode(FakeUnit::RebootMode(mode));
    QVERIFY(bed.loggedIn());
    bed.probe->events.clear();
    QVERIFY(bed.comm->PushSendData("reboot", true));
    QTRY_COMPARE(bed.probe->events, events);
    ConfirmNothingFollows(bed.comm->GetCheckerInterval()); // nothing more: no failure, no time-out
    QCOMPARE(bed.probe->events, events);
    QCOMPARE(bed.comm->GetSendQueueCount(), 0);
    QCOMPARE(bed.unit.commands(), QList<QByteArray>({"reboot"}));
}

// The prompt that follows the echo of "reboot" is that line's own: the line written after it keeps its place
// until its own prompt, and its reply is reported.
void TestTelnetComm::lineAfterRebootPrompt()
{
    Bed bed;
    bed.unit.setRebootMode(FakeUnit::RebootMode::Prompt);
    bed.unit.setParam("name", "Hall");
    bed.unit.setReplyDelay(100);
    QVERIFY(bed.loggedIn());
    bed.probe->events.clear();
    QVERIFY(bed.comm->PushSendData("reboot", true));
    QVERIFY(bed.comm->ReadParam("name", 1));
    QVERIFY(bed.comm->PushCommand("ls"));
    QTRY_COMPARE(bed.probe->events, QStringList({"queue:0"}));
    ConfirmNothingFollows(bed.comm->GetCheckerInterval()); // nothing more: no failure, no time-out
    QCOMPARE(bed.probe->events, QStringList({"queue:0"}));
    QCOMPARE(bed.unit.commands(), QList<QByteArray>({"reboot", "param g 1 name", "ls"}));
    QCOMPARE(bed.probe->replies, QStringList({"param name=Hall:0"}));
    QCOMPARE(bed.comm->GetSendQueueCount(), 0);
}

// Output after "reboot" that is no prompt completes it without waiting for the checker.
void TestTelnetComm::rebootWithoutEcho()
{
    Bed bed;
    QVERIFY(bed.manualLoggedIn());
    bed.probe->events.clear();
    QVERIFY(bed.comm->PushSendData("reboot", true));
    QVERIFY(bed.comm->PushCommand("next"));
    QTRY_COMPARE(bed.unit.lines().size(), 1);
    bed.unit.send("The system is going down NOW!");
    QTRY_COMPARE(bed.unit.lines(), QList<QByteArray>({"reboot", "next"}));
    QCOMPARE(bed.probe->events, QStringList());
    QCOMPARE(bed.comm->GetSendQueue(), QList<QByteArray>({"next\r\n"}));
}

// No prompt within the checker's interval on an open connection: disconnection first, then both results.
void TestTelnetComm::replyTimeOut()
{
    Bed bed;
    bed.unit.setPromptLimit(1);
    QVERIFY(bed.loggedIn());
    bed.probe->events.clear();
    QElapsedTimer t;
    t.start();
    QVERIFY(bed.comm->ReadParam("name", 1));
    QTRY_COMPARE(bed.probe->events, QStringList({"disconnected", "queue:1", "queue:4"}));
    QVERIFY(t.elapsed() >= kFastChecker - 20);
    QVERIFY(!bed.comm->IsConnected());
    QCOMPARE(bed.comm->GetSendQueue(), QList<QByteArray>({"param g 1 name\r\n"})); // kept for a retry
    QTRY_COMPARE(bed.unit.openSessions(), 0);
}

// A unit that accepts and never says a word ends in a time-out after the real 15000 ms.
void TestTelnetComm::silentUnitRealInterval()
{
    Bed bed;
    bed.comm->SetCheckerInterval(CBaseComm::kDefaultCheckerIntervalMs);
    bed.unit.setSilent(true);
    QVERIFY(bed.comm->PushCommand("ls"));
    QVERIFY(bed.listen());
    QElapsedTimer t;
    t.start();
    QVERIFY(bed.comm->Connect());
    QTRY_COMPARE_WITH_TIMEOUT(bed.probe->events,
                              QStringList({"connected", "disconnected", "queue:1", "queue:4"}), 20000);
    QVERIFY2(t.elapsed() >= 14900, QByteArray::number(t.elapsed()));
    QCOMPARE(bed.unit.received(), QByteArray());
}

// Connection failures: refused, closed by the unit, host text that is no address, a write that cannot leave.
// A proxy named in the environment (as desktop sessions set for the web) is never used for a unit's shell: the
// session goes straight to the unit.
void TestTelnetComm::directDespiteProxyEnvironment_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("proxy");
    QTest::addColumn<QString>("addrVar"); // a unit address of its own per row
    QTest::newRow("HTTP proxy") << QByteArray("http_proxy") << QByteArray("http://127.0.0.1:9") << "QXI_TEST_ADDR";
    QTest::newRow("SOCKS proxy for all") << QByteArray("all_proxy") << QByteArray("socks5://127.0.0.1:9")
                                         << "QXI_TEST_ADDR2";
}

void TestTelnetComm::directDespiteProxyEnvironment()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, proxy);
    QFETCH(QString, addrVar);
    struct Env {
        QList<QPair<QByteArray, QByteArray>> saved;
        void set(const char* name, const QByteArray& value, bool bUnset = false)
        {
            saved.append({name, qgetenv(name)});
            if (bUnset)
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        ~Env()
        {
            for (const auto& v : qAsConst(saved)) {
                if (v.second.isNull())
                    qunsetenv(v.first.constData());
                else
                    qputenv(v.first.constData(), v.second);
            }
        }
    } env;
    // Not a loopback address: Qt never proxies those anyway.
    const QString addr = qEnvironmentVariable(addrVar.toLatin1().constData());
    QVERIFY2(!addr.isEmpty(), "run inside tests/netns-run");
    FakeUnit unit;
    QVERIFY(unit.listen(QHostAddress(addr), 24)); // before the proxy is set: a server would bind through it
    env.set("no_proxy", QByteArray(), true);
    env.set("NO_PROXY", QByteArray(), true);
    env.set(variable.constData(), proxy);
    CTelnetComm comm(QString(), "1", addr, 24);
    Probe probe(&comm);
    QVERIFY(comm.PushCommand("ls"));
    QVERIFY(comm.Connect());
    QTRY_VERIFY(probe.count("queue:0") >= 1);
    QCOMPARE(unit.commands(), QList<QByteArray>({"ls"}));
}

void TestTelnetComm::connectionFailures()
{
    {
        Bed bed;
        bed.unit.setRefuse(true);
        QVERIFY(bed.listen());
        QVERIFY(bed.comm->PushCommand("ls"));
        QVERIFY(bed.comm->Connect());
        QTRY_COMPARE(bed.probe->events, QStringList({"queue:1"})); // the error alone, no disconnection
        QVERIFY(!bed.comm->IsConnecting());
        QCOMPARE(bed.comm->GetSendQueueCount(), 1);
    }
    {
        Bed bed;
        QVERIFY(bed.loggedIn());
        QVERIFY(!bed.comm->Connect()); // already connected
        bed.unit.closeSessions();
        QTRY_COMPARE(bed.probe->events, QStringList({"connected", "queue:0", "disconnected"}));
    }
    {
        Bed bed;
        bed.comm->SetHost("unit.example");
        QVERIFY(!bed.comm->Connect());
        QVERIFY(!bed.comm->IsConnecting());
        bed.comm->SetHost(kUnitAddr.toString());
        QCOMPARE(bed.comm->GetHost(), kUnitAddr.toString());
    }
    {
        Bed bed;
        QVERIFY(!bed.comm->SendData("x", true)); // not connected
        QCOMPARE(bed.probe->sent, (QList<QPair<QByteArray, bool>>{qMakePair(QByteArray("x"), false)}));
        QCOMPARE(bed.probe->events, QStringList({"queue:1"}));
    }
}

// A line queued where nothing would ever write it (no connection and no attempt) is reported to the owner, once
// per line; the channel itself does not connect. While an attempt runs or the session is open it stays quiet.
void TestTelnetComm::queuedWhileClosed()
{
    Bed bed("zq");
    QSignalSpy closed(bed.comm.get(), &CBaseComm::OnQueuedWhileClosed);
    QVERIFY(bed.comm->PushCommand("before"));
    QVERIFY(bed.comm->SetConfig("--hw-dip-enable=y"));
    QCOMPARE(closed.count(), 2);

    QVERIFY(bed.listen());
    QVERIFY(bed.comm->Connect());
    QVERIFY(bed.comm->PushCommand("connecting"));
    QCOMPARE(closed.count(), 2);
    QVERIFY(bed.idleAfter(1));
    QCOMPARE(bed.unit.commands(),
             QList<QByteArray>({"before", "zqconfig --hw-dip-enable=y", "connecting"}));
    QVERIFY(bed.comm->PushCommand("open"));
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(closed.count(), 2);

    // The unit drops the session: the next line is reported and waits, bytes and order kept.
    bed.unit.closeSessions();
    QTRY_VERIFY(!bed.comm->IsConnected());
    QVERIFY(bed.comm->SetConfig("--low-delay y"));
    QVERIFY(bed.comm->PushCommand("after"));
    QCOMPARE(closed.count(), 4);
    QCOMPARE(bed.comm->GetSendQueue(), QList<QByteArray>({"zqconfig --low-delay y\r\n", "after\r\n"}));
    ConfirmNothingFollows(kLoopbackTurnsMs);
    QCOMPARE(bed.unit.connectionCount(), 1);
    QVERIFY(bed.comm->Connect());
    QVERIFY(bed.idleAfter(3));
    QCOMPARE(bed.unit.commands().mid(4), QList<QByteArray>({"zqconfig --low-delay y", "after"}));
}

// Destroying a connected channel closes the connection and reports nothing.
void TestTelnetComm::destroyConnected()
{
    Bed bed;
    QVERIFY(bed.loggedIn());
    bed.probe->events.clear();
    bed.comm.reset();
    QTRY_COMPARE(bed.unit.openSessions(), 0);
    QCOMPARE(bed.probe->events, QStringList());
}

// The unit's retry path: it reconnects from inside the failure report (itself inside the socket's own error or
// disconnection handling), and the queue resumes with the line that failed.
void TestTelnetComm::reconnectFromFailureReport_data()
{
    QTest::addColumn<bool>("unitCloses");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("no prompt in time")
        << false << QStringList({"disconnected", "queue:1", "queue:4", "connected", "queue:0"});
    // The error report resets the channel, whose disconnection is reported first, inside it.
    QTest::newRow("unit closes")
        << true << QStringList({"disconnected", "queue:1", "queue:1", "connected", "queue:0"});
}

void TestTelnetComm::reconnectFromFailureReport()
{
    QFETCH(bool, unitCloses);
    QFETCH(QStringList, events);
    Bed bed;
    bed.unit.setPromptLimit(1);
    bed.unit.setParam("name", "Hall");
    QVERIFY(bed.loggedIn());
    int retries = 0;
    QObject::connect(bed.comm.get(), &CBaseComm::OnSendQueueReturn, [&](E_CommResult r) {
        if (r == E_CR_SUCCEED || retries > 0)
            return;
        ++retries;
        bed.unit.setPromptLimit(-1);
        bed.comm->AbortConnect();
        bed.comm->Connect();
    });
    bed.probe->events.clear();
    QVERIFY(bed.comm->ReadParam("name", 1));
    if (unitCloses) {
        QTRY_COMPARE(bed.unit.commands().size(), 1);
        bed.unit.closeSessions();
    }
    QTRY_VERIFY(bed.probe->events.contains("queue:0"));
    QCOMPARE(bed.probe->events, events);
    QCOMPARE(bed.unit.connectionCount(), 2);
    QCOMPARE(bed.unit.commands(), QList<QByteArray>({"param g 1 name", "param g 1 name"}));
    QCOMPARE(bed.probe->replies, QStringList({"param name=Hall:0"}));
    QCOMPARE(bed.comm->GetSendQueueCount(), 0);
}

// A read whose prompt never came is asked again on the next connection. The name it waited for goes with the
// reset: the new session's first prompt must not report it with the line before that prompt.
void TestTelnetComm::readRetriedAfterTimeOut_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("reported");
    QTest::newRow("param") << int(OpReadParam) << "name" << "1" << "param name=Hall:0";
    QTest::newRow("option") << int(OpReadOption) << "vi" << "" << "option vi=HDMI:0";
    QTest::newRow("port option") << int(OpReadPortOption) << "fvo" << "VGA" << "option fvo VGA=VGA.1920x1080:0";
    QTest::newRow("config") << int(OpReadConfig) << "--line-in=1" << "" << "config --line-in=1=gain=3:0";
}

void TestTelnetComm::readRetriedAfterTimeOut()
{
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, reported);
    Bed bed;
    bed.unit.setPromptLimit(1);
    bed.unit.setParam("name", "Hall");
    bed.unit.setOption("vi", "HDMI");
    bed.unit.setOption("fvo VGA", "1920x1080");
    bed.unit.setConfig("--line-in=1", "gain=3");
    QVERIFY(bed.loggedIn());
    bool bRetried = false;
    QObject::connect(bed.comm.get(), &CBaseComm::OnSendQueueReturn, [&](E_CommResult r) {
        if (r == E_CR_SUCCEED || bRetried)
            return;
        bRetried = true;
        bed.unit.setPromptLimit(-1);
        bed.comm->AbortConnect();
        bed.comm->Connect();
    });
    bed.probe->events.clear();
    QVERIFY(runOp(bed.comm.get(), op, a, b, QString()));
    QTRY_VERIFY(bed.probe->events.contains("queue:0"));
    QCOMPARE(bed.unit.connectionCount(), 2);
    QCOMPARE(bed.probe->replies.join(" | "), reported);
}

// Output that is already waiting when a line is written is handled after the write, not inside its wait:
// the prompt it carries completes the line, and no checker is left running.
void TestTelnetComm::outputDuringWrite()
{
    Bed bed;
    QVERIFY(bed.manualLoggedIn());
    bed.probe->events.clear();
    // The fake unit's write is flushed and loopback delivers at once: the prompt waits in the channel's
    // socket, no event handled yet, when the line is written.
    bed.unit.send("\r\n/ # ");
    QVERIFY(bed.comm->PushCommand("ls"));
    QTRY_COMPARE(bed.probe->events, QStringList({"queue:0"}));
    QVERIFY(!bed.comm->IsCheckerActive());
    ConfirmNothingFollows(bed.comm->GetCheckerInterval());
    QCOMPARE(bed.probe->events, QStringList({"queue:0"}));
    QVERIFY(bed.comm->IsConnected());
}

// A line queued by a receiver of a reply, while the prompt that ends the reply is being handled, leaves once,
// after the answered line; the answered line is not written again.
void TestTelnetComm::queueFromReplyReceiver()
{
    Bed bed;
    bed.unit.setParam("name", "Hall");
    bed.unit.setParam("alias", "Front");
    QVERIFY(bed.loggedIn());
    QObject::connect(bed.comm.get(), &CBaseComm::OnReadParam, [&bed](QByteArray n, QByteArray, E_CommResult) {
        if (n == "name")
            bed.comm->ReadParam("alias", 1);
    });
    QVERIFY(bed.comm->ReadParam("name", 1));
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.unit.commands(), QList<QByteArray>({"param g 1 name", "param g 1 alias"}));
    QCOMPARE(bed.probe->replies, QStringList({"param name=Hall:0", "param alias=Front:0"}));
    QCOMPARE(bed.probe->count("queue:0"), 2);

    // Queued by a receiver of the drained queue, the same text as the line just answered still leaves.
    bool again = true;
    QObject::connect(bed.comm.get(), &CBaseComm::OnSendQueueReturn, [&](E_CommResult) {
        if (again)
            bed.comm->ReadParam("alias", 1);
        again = false;
    });
    QVERIFY(bed.comm->ReadParam("alias", 1));
    QVERIFY(bed.idleAfter(4));
    QCOMPARE(bed.unit.commands().mid(2), QList<QByteArray>({"param g 1 alias", "param g 1 alias"}));
}

// Several units at once, each on its own address.
void TestTelnetComm::severalUnits()
{
    const QList<QByteArray> addrs = {qgetenv("QXI_TEST_ADDR"), qgetenv("QXI_TEST_ADDR2"), "127.0.0.25"};
    std::vector<std::unique_ptr<FakeUnit>> units;
    std::vector<std::unique_ptr<CTelnetComm>> comms;
    QList<QByteArray> names;
    for (const QByteArray& a : addrs) {
        QVERIFY(!a.isEmpty());
        units.emplace_back(new FakeUnit);
        units.back()->setParam("name", "unit " + a);
        QVERIFY(units.back()->listen(QHostAddress(QString(a))));
        comms.emplace_back(new CTelnetComm("", "1", QString(a), 24));
        QObject::connect(comms.back().get(), &CBaseComm::OnReadParam,
                         [&names](QByteArray, QByteArray v, E_CommResult) { names << v; });
        QVERIFY(comms.back()->ReadParam("name", 1));
        QVERIFY(comms.back()->Connect());
    }
    QTRY_COMPARE(names.size(), 3);
    std::sort(names.begin(), names.end());
    QList<QByteArray> expected;
    for (const QByteArray& a : addrs)
        expected << "unit " + a;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(names, expected);
}

// Channels of different prefixes and channel numbers side by side, more pairs than a process keeps texts for
// and each pair made again after the others: each channel writes and recognises its own lines.
void TestTelnetComm::channelsOfDifferentPairs()
{
    const int kPairs = 40;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<CTelnetComm>> comms;
        for (int i = 0; i < kPairs; ++i) {
            // Every prefix with several channel numbers and every channel number with several prefixes.
            const QString prefix = i % 8 ? QString("p%1_").arg(i % 8) : QString();
            comms.emplace_back(new CTelnetComm(prefix, QString::number(i / 8), kUnitAddr.toString(), 24));
        }
        for (int i = 0; i < kPairs; ++i) {
            CTelnetComm* c = comms[size_t(i)].get();
            QVERIFY(c->SaveParam());
            QVERIFY(c->SetParam("a", "b"));
            QVERIFY(c->ReadConfig("x"));
            const QByteArray p = i % 8 ? "p" + QByteArray::number(i % 8) + "_" : QByteArray();
            const QByteArray ch = QByteArray::number(i / 8);
            QCOMPARE(c->GetSendQueue(), QList<QByteArray>({p + "param save " + ch + "\r\n", p + "param s " + ch + " a b\r\n",
                                                           p + "config --show x\r\n"}));
        }
    }

    // Replies: two channels of different pairs at once, each recognising the echo of its own line.
    FakeUnit unit;
    unit.setParam("name", "Hall A");
    QVERIFY(unit.listen(kUnitAddr, 24));
    CTelnetComm a("ab_", "2", kUnitAddr.toString(), 24);
    CTelnetComm b("", "1", kUnitAddr.toString(), 24);
    Probe pa(&a);
    Probe pb(&b);
    QVERIFY(a.ReadParam("name", 1));
    QVERIFY(b.ReadParam("name", 0));
    QVERIFY(a.Connect());
    QVERIFY(b.Connect());
    QTRY_COMPARE(pa.replies, QStringList({"param name=Hall A:0"}));
    QTRY_COMPARE(pb.replies, QStringList({"param name=Hall A:0"}));
    QCOMPARE(pa.sent.last().first, QByteArray("ab_param g 2 name\r\n"));
    QCOMPARE(pb.sent.last().first, QByteArray("param r 1 name\r\n"));
}

QTEST_GUILESS_MAIN(TestTelnetComm)
#include "tst_telnetcomm.moc"

// The formula the units share, pinned by values worked out by hand: (challenge * 20173) ^ 0x3C5A, 32 bits.
void TestTelnetComm::identityFormulaKnownAnswers()
{
    QCOMPARE(DevIdentity::ExpectedAnswer(1), 29335u);
    QCOMPARE(DevIdentity::ExpectedAnswer(4242), 85589168u);
    QCOMPARE(DevIdentity::ExpectedAnswer(65535), 1322028393u);
}

// An impostor that echoes a challenge of its own choosing and answers for that one fails: the answer is
// judged against the challenge the channel wrote.
void TestTelnetComm::identityJudgedAgainstChallengeSent()
{
    Bed bed;
    QVERIFY(bed.manualLoggedIn());
    QVERIFY(bed.comm->VerifyDevId(true));
    QTRY_COMPARE(bed.unit.lines().size(), 1);
    const QByteArray line = bed.unit.lines().last();
    const quint32 sent = line.mid(line.indexOf(' ') + 1).toUInt();
    const quint32 chosen = sent == 1 ? 2 : 1;
    bed.unit.send(line.left(line.indexOf(' ') + 1) + QByteArray::number(chosen) + "\r\n"
                  + QByteArray::number(DevIdentity::ExpectedAnswer(chosen)) + "\r\n/ # ");
    QVERIFY(bed.idleAfter(2));
    QCOMPARE(bed.probe->replies, QStringList({"id 0:0"}));

    // The same unit answering the challenge it was sent passes.
    bed.probe->replies.clear();
    QVERIFY(bed.comm->VerifyDevId(true));
    QTRY_COMPARE(bed.unit.lines().size(), 2);
    const QByteArray line2 = bed.unit.lines().last();
    const quint32 sent2 = line2.mid(line2.indexOf(' ') + 1).toUInt();
    bed.unit.send(line2 + "\r\n" + QByteArray::number(DevIdentity::ExpectedAnswer(sent2)) + "\r\n/ # ");
    QVERIFY(bed.idleAfter(3));
    QCOMPARE(bed.probe->replies, QStringList({"id 1:0"}));
}

// A unit whose TCP window stays shut does not stop the console: the write returns at once, the event loop
// keeps running, and after the write wait the line fails as a blocking write did (send failed, queue failed).
void TestTelnetComm::writeDoesNotBlockOnStalledPeer()
{
    QTcpServer server;
    QVERIFY(server.listen(kUnitAddr, 24));
    CTelnetComm comm(QString(), QStringLiteral("1"), kUnitAddr.toString(), 24);
    comm.SetWriteWait(1500);
    Probe probe(&comm);
    QVERIFY(comm.Connect());
    QVERIFY(server.waitForNewConnection(5000));
    QTcpSocket* peer = server.nextPendingConnection();
    peer->setReadBufferSize(1); // reads (almost) nothing: the window fills
    QTRY_VERIFY(comm.IsConnected());

    // More than both kernels' buffers hold; the channel's trace of it is silenced, it would take longer
    // than the write.
    QLoggingCategory::setFilterRules(kTraceRules + QStringLiteral("\ndefault.debug=false"));
    const QByteArray big(32 * 1024 * 1024, 'x');
    QElapsedTimer t;
    t.start();
    QVERIFY(comm.SendData(big, false));
    QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
    QVERIFY(comm.IsWritePending());
    bool ticked = false;
    QTimer::singleShot(100, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    QVERIFY(probe.sent.isEmpty()); // not reported while it has not left
    QTRY_COMPARE_WITH_TIMEOUT(probe.sent.size(), 1, 10000);
    QCOMPARE(probe.sent.first().second, false);
    QVERIFY(probe.events.contains("queue:1"));
    QVERIFY(!comm.IsWritePending());
    QLoggingCategory::setFilterRules(kTraceRules);
}
