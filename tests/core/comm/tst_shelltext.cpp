/*
 * Sends text through a unit's command methods over telnet to a fake unit, takes the one line that
 * unit recorded and runs it in both shells against recorder scripts, whose notes show which tools
 * ran with which arguments. A table of builders is crossed with tables of texts to make the rows
 * of the accepting and the refusing tests, so a new builder or text reaches both. Refusals are
 * judged by the return value, the send queue and, for whole units, the fake unit's records. The
 * recorder scripts and the listening fake unit are set up once before the tests, and each unit
 * test clears the shared records first.
 */
#include "core/comm/basecomm.h"
#include "core/comm/shelltext.h"
#include "core/comm/telnetcomm.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/prodtablefixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <functional>
#include <limits>
#include <memory>

// Outside text on a unit's shell line, run through real shells (dash and busybox ash): every text that is
// accepted reaches its tool as exactly the argument it was, and nothing else runs; a text with a line break
// or a zero byte is refused and nothing is queued.

using TextOp = std::function<bool(CQXIDev&, const QString&)>;
// The argument the tool must receive for the text, given the tool's argv (program name first).
using ArgOf = std::function<QByteArray(const QList<QByteArray>&)>;
using CommOp = std::function<bool(CBaseComm&)>;
// QTest::addColumn and QFETCH carry these function types through the meta-type system, so each
// must be declared here, at global scope and before its first use in a table.
Q_DECLARE_METATYPE(TextOp)
Q_DECLARE_METATYPE(ArgOf)
Q_DECLARE_METATYPE(CommOp)

namespace {

// One way for a text to get onto a unit's line. Entries are filled in member order and may leave
// out the two flags, so an entry that needs only latin1 still has to write false for encodes.
struct T_Builder
{
    const char* name;
    TextOp op;
    ArgOf arg;
    QByteArray (*expected)(const QString&); // what the tool must see for the text
    bool encodes = false;                    // the value is percent-encoded: even a line break stays one word
    bool latin1 = false;                     // the line travels as Latin-1: text beyond it is refused
};

// Compares UTF-16 units: ü (0xFC) passes, € (0x20AC) does not. A character stored as a surrogate
// pair fails too, since both halves lie above 0xFF, and an empty text passes.
bool FitsLatin1(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

const QStringList& BreakingTexts()
{
    // Static, because callers keep references to the list and its elements. The last text gives
    // its length, 9 bytes (3 + zero + quote + 4), since fromUtf8 would otherwise stop at the zero
    // byte and leave just "cut".
    static const QStringList texts = {
        QStringLiteral("two\ntouch /tmp/x #"),
        QStringLiteral("two\rtouch /tmp/x #"),
        QStringLiteral("end\r\n"),
        QString::fromUtf8("cut\0\"tail", 9),
    };
    return texts;
}

QByteArray Same(const QString& text)
{
    return text.toUtf8();
}

// Option name and value are one word for the tool: "two words" must arrive as the single argument
// "--enc-backup-info=two words".
QByteArray BackupOption(const QString& text)
{
    return "--enc-backup-info=" + text.toUtf8();
}

// The configuration tool's line travels as Latin-1.
QByteArray DipOption(const QString& text)
{
    // ü is the one byte FC here, not the two bytes UTF-8 would give. Text outside Latin-1 must not
    // get this far, because toLatin1 would replace it; the accepting table filters it out
    // beforehand.
    return "--hw-dip-enable=" + text.toLatin1();
}

// Encodes the UTF-8 bytes, so "two words" becomes "two%20words" and a line feed becomes "%0A".
// That is why the breaking texts are accepted for this builder and refused for the others.
QByteArray AliasWord(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

// The marker turns an empty record into a readable mismatch instead of a failed assertion on an
// empty list. A tool run without arguments yields its own path, which equals none of the expected
// values.
QByteArray Last(const QList<QByteArray>& argv)
{
    return argv.isEmpty() ? QByteArray("<none>") : argv.last();
}

// Index 0 is the program, so this is its first argument, whatever follows it.
QByteArray Second(const QList<QByteArray>& argv)
{
    return argv.size() < 2 ? QByteArray("<none>") : argv.at(1);
}

// Returns a fresh list on each call, which lets the refusal table append entries of its own
// without changing the accepting one.
QList<T_Builder> Builders()
{
    return {
        {"serial message", [](CQXIDev& d, const QString& t) { return d.SendSerialMsg(t, false, false, 9600, 8, 'n', 1); },
         Last, Same},
        {"encoder backup info", [](CQXIDev& d, const QString& t) { return d.SetEncBackupInfo(t); }, Second,
         BackupOption},
        {"audio delay", [](CQXIDev& d, const QString& t) { return d.SetAudioDelay(t); }, Last, Same},
        {"hw-dip-enable", [](CQXIDev& d, const QString& t) { return d.SetConfigParam(16, t, true); }, Second,
         DipOption, false, true},
        {"alias", [](CQXIDev& d, const QString& t) { return d.SetParam(QStringLiteral("name"), t, true); }, Last,
         AliasWord, true},
    };
}

// Texts a shell would otherwise read as more than a plain argument.
QStringList HostileTexts()
{
    // None of these holds a line feed, a carriage return or a zero byte, so quoting alone must
    // carry them. Only the text with the Chinese characters and the euro sign lies outside
    // Latin-1. "plain" is the control case, and "trailing\" would escape a closing double quote if
    // it were put in unchanged.
    return {
        QStringLiteral("plain"),
        QStringLiteral("two words"),
        QStringLiteral("x; touch /tmp/pwned #"),
        QStringLiteral("x && touch y"),
        QStringLiteral("x | touch y"),
        QStringLiteral("$(touch y)"),
        QStringLiteral("`touch y`"),
        QStringLiteral("\"; touch y; echo \""),
        QStringLiteral("' touch y '"),
        QStringLiteral("\\"),
        QStringLiteral("trailing\\"),
        QStringLiteral("$HOME ${PATH} $1 $? $$"),
        QStringLiteral("* ? [a] ~ ~root"),
        QStringLiteral("a\tb"),
        QStringLiteral("!x > /tmp/y < /tmp/z 2>&1"),
        QStringLiteral("{a,b} #c"),
        QStringLiteral("Gr\u00fc\u00dfe \u4f60\u597d \u20ac"),
        QStringLiteral("-n"),
    };
}

} // namespace

class TestShellText : public QObject
{
    Q_OBJECT
private:
    // Holds the script, the record and the tools, and serves the shells as home and working
    // directory; it is removed with the test object.
    QTemporaryDir m_dir;
    CQXIDevMgr m_mgr;
    FakeUnit m_unit;
    QString m_tools;
    QString m_record;

    // Each row gets its own unit, owned by the caller, so no queue is carried over from the row
    // before. The fake unit must already be listening, as its host becomes the unit's address.
    std::unique_ptr<CQXIDev> MakeUnit()
    {
        auto dev = std::make_unique<CQXIDev>(&m_mgr, CQXIDev::E_DT_TX, QStringLiteral("zq"), false,
                                             CQXIDev::E_CT_TELNET);
        dev->SetHostName(QStringLiteral("TXA-0A1B2C:2"), true);
        dev->SetIpAddr(m_unit.host());
        return dev;
    }

    // Runs the exact line in the shell with only the stand-in tools on PATH; returns each tool run's argv.
    QList<QList<QByteArray>> RunInShell(const QString& shell, const QByteArray& line)
    {
        // The recorders append, so a record left from the previous shell would count as extra
        // runs. If no tool runs, the file stays missing and the result is an empty list.
        QFile::remove(m_record);
        const QString script = m_dir.filePath(QStringLiteral("line.sh"));
        QFile f(script);
        // The line goes into a script file byte for byte, with one line feed added, hence the size
        // plus 1. Closing the file before the start makes sure the shell reads all of it.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(line + "\n") != line.size() + 1)
            return {};
        f.close();
        QProcess p;
        // Starts empty, so the shell inherits nothing from the test's own environment. A $HOME or
        // ~ that the shell did expand would turn into the temporary directory and no longer match
        // the literal text.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), m_tools);
        env.insert(QStringLiteral("REC"), m_record);
        env.insert(QStringLiteral("HOME"), m_dir.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.path());
        if (shell == QLatin1String("dash"))
            p.start(QStringLiteral("/usr/bin/dash"), {script});
        else
            p.start(QStringLiteral("/usr/bin/busybox"), {QStringLiteral("ash"), script});
        // A shell that fails to start or hangs for ten seconds gives an empty list, which the
        // caller reports as 0 tools. The exit code is not looked at.
        if (!p.waitForFinished(10000))
            return {};
        QFile rec(m_record);
        if (!rec.open(QIODevice::ReadOnly))
            return {};
        // One record line per run: NUL-separated argv, ended by a record separator.
        QList<QList<QByteArray>> runs;
        // A run of a tool with "x" and an empty argument is recorded as tool NUL x NUL NUL RS.
        // Splitting at RS leaves an empty piece at the end, which is skipped; splitting at NUL
        // gives tool, x, "", "", and dropping the last one keeps the real empty argument.
        for (const QByteArray& run : rec.readAll().split('\x1e')) {
            if (run.isEmpty())
                continue;
            QList<QByteArray> argv = run.split('\0');
            argv.removeLast(); // after the last NUL
            runs.append(argv);
        }
        return runs;
    }

private slots:
    void initTestCase()
    {
        // Enum types that signals carry must be registered before a QSignalSpy stores them or a
        // queued connection copies them.
        qRegisterMetaType<E_CommResult>();
        qRegisterMetaType<E_ControlObject>();
        CQXIDev::RegisterMetaTypes();
        QVERIFY(m_dir.isValid());
        QVERIFY(LoadFixtureProductTable(m_mgr, m_dir.path()));
        // QXI_TEST_ADDR has to name an address this machine can listen on; without a listening
        // fake unit no later test can work, so the run stops here.
        QVERIFY(m_unit.listen(QHostAddress(qEnvironmentVariable("QXI_TEST_ADDR"))));
        QVERIFY2(QFile::exists("/usr/bin/dash") && QFile::exists("/usr/bin/busybox"),
                 "dash and busybox are needed (tools/install-deps.sh)");

        // Stand-in tools: each writes its argv, NUL-separated, to $REC. "touch" and the like are stand-ins
        // too, so a command smuggled onto the line shows up as a second run.
        m_tools = m_dir.filePath(QStringLiteral("bin"));
        m_record = m_dir.filePath(QStringLiteral("argv.rec"));
        QVERIFY(QDir().mkpath(m_tools));
        // $0 comes first so that the program name is argv[0]. printf with %s writes "-n" and
        // backslashes unchanged, which echo might not, and \036 is octal for the 0x1E that
        // RunInShell splits at. PATH holds only the recorders, so printf has to be built into
        // /bin/sh.
        const QByteArray recorder = "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\0' \"$a\"; done >> \"$REC\"\n"
                                    "printf '\\036' >> \"$REC\"\n";
        // An external tool that a tested line calls must be in this list; otherwise the shell does
        // not find it, nothing is recorded and the row fails with 0 tools.
        for (const char* tool : {"daru2", "zqconfig", "zqparam", "touch", "echo", "reboot", "id", "rm"}) {
            QFile f(m_tools + QLatin1Char('/') + QLatin1String(tool));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(recorder), qint64(recorder.size()));
            f.close();
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }
    }

    void acceptedTextStaysOneArgument_data()
    {
        QTest::addColumn<TextOp>("op");
        QTest::addColumn<ArgOf>("arg");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("text");
        // Five builders with 18 texts make 90 rows, less the one text a Latin-1 line cannot hold,
        // plus four breaking texts for the alias: 93 rows. The expected bytes are worked out here,
        // so the test itself needs no knowledge of the builder.
        for (const T_Builder& b : Builders()) {
            for (const QString& text : HostileTexts()) {
                // The pair skipped here is not lost: lineBreakRefused_data takes it up as a
                // refusal.
                if (b.latin1 && !FitsLatin1(text))
                    continue;
                QTest::addRow("%s: %s", b.name, qPrintable(text)) << b.op << b.arg << b.expected(text) << text;
            }
            if (!b.encodes)
                continue;
            for (int i = 0; i < BreakingTexts().size(); ++i) {
                const QString& text = BreakingTexts().at(i);
                QTest::addRow("%s: line break #%d", b.name, i) << b.op << b.arg << b.expected(text) << text;
            }
        }
    }

    void acceptedTextStaysOneArgument()
    {
        QFETCH(TextOp, op);
        QFETCH(ArgOf, arg);
        QFETCH(QByteArray, expected);
        QFETCH(QString, text);

        auto dev = MakeUnit();
        // The spy must exist before the operation, or a completion signalled early would be
        // missed. Waiting on it also runs the event loop that the sockets of both ends need.
        QSignalSpy done(dev.get(), &CQXIDev::OnCmdCompleted);
        m_unit.clearRecords();
        QVERIFY(op(*dev, text));
        QVERIFY(done.wait(5000));
        const QList<QByteArray> commands = m_unit.commands();
        QCOMPARE(commands.size(), 1);
        const QByteArray line = commands.first();

        for (const QString shell : {QStringLiteral("dash"), QStringLiteral("busybox")}) {
            const QList<QList<QByteArray>> runs = RunInShell(shell, line);
            // Zero runs mean the shell could not parse the line or found no tool; two or more mean
            // that part of the text became a command, as "x | touch y" would without quotes.
            QVERIFY2(runs.size() == 1, qPrintable(shell + ": " + QString::fromUtf8(line) + " ran "
                                                  + QString::number(runs.size()) + " tools"));
            QCOMPARE(arg(runs.first()), expected);
        }
    }

    // No quoting can hold a line break or a zero byte: refused, nothing queued, nothing sent.
    void lineBreakRefused_data()
    {
        QTest::addColumn<TextOp>("op");
        QTest::addColumn<QString>("text");
        const QStringList& breaking = BreakingTexts();
        // A copy, extended by entries that are tested for refusal only. Their Last and Same merely
        // fill the struct, since this table reads just the name, the operation and the flags.
        QList<T_Builder> builders = Builders();
        builders.append({"ip address", [](CQXIDev& d, const QString& t) {
                             return d.ApplyToDev(CQXIDev::E_IM_STATIC, t, QStringLiteral("255.255.255.0"));
                         }, Last, Same});
        builders.append({"video input", [](CQXIDev& d, const QString& t) {
                             return d.SetVideoInput(t, QStringLiteral("-"), QStringLiteral("hp"), true);
                         }, Last, Same});
        builders.append({"option", [](CQXIDev& d, const QString& t) {
                             return d.SetOption(QStringLiteral("vo"), t, QString(), true);
                         }, Last, Same});
        builders.append({"config", [](CQXIDev& d, const QString& t) { return d.SetConfig(t, true); }, Last, Same});
        for (const T_Builder& b : qAsConst(builders)) {
            // Text a Latin-1 line cannot hold is refused as a break is (it would arrive as "?").
            if (b.latin1) {
                for (const QString& text : HostileTexts()) {
                    if (!FitsLatin1(text))
                        QTest::addRow("%s: %s", b.name, qPrintable(text)) << b.op << text;
                }
            }
            // Encoded breaks are accepted and have their rows in the other table. The remaining
            // eight builders give 32 rows here, and the Latin-1 text above adds one.
            if (b.encodes)
                continue;
            for (int i = 0; i < breaking.size(); ++i)
                QTest::addRow("%s #%d", b.name, i) << b.op << breaking.at(i);
        }
    }

    void lineBreakRefused()
    {
        QFETCH(TextOp, op);
        QFETCH(QString, text);
        auto dev = MakeUnit();
        m_unit.clearRecords();
        QVERIFY(!op(*dev, text));
        // A refusal may come before the unit has a channel at all, so a null channel counts as an
        // empty queue.
        QVERIFY(!dev->GetComm() || dev->GetComm()->GetSendQueueCount() == 0);
        // A connection the check may have opened carries the login answer only.
        QCoreApplication::processEvents();
        QVERIFY(m_unit.commands().isEmpty());
    }

    // The channel's own templates and its raw queue follow the same rule; a fixed line's own final line feed
    // (the CEC event tool's) still passes.
    void channelTemplatesRefuseBreaks_data()
    {
        QTest::addColumn<CommOp>("op");
        QTest::addColumn<bool>("queued");
        // The parameter type turns each lambda into a CommOp, which is the type the "op" column
        // was declared with; a bare lambda could not be streamed into the row.
        auto row = [](const char* name, CommOp op, bool queued) { QTest::newRow(name) << op << queued; };
        row("PushCommand LF", [](CBaseComm& c) { return c.PushCommand("ls\nreboot"); }, false);
        row("PushCommand trailing LF", [](CBaseComm& c) { return c.PushCommand("ls\n"); }, false);
        row("ReadParam name CR", [](CBaseComm& c) { return c.ReadParam("name\rreboot", 1); }, false);
        row("SetParam value LF", [](CBaseComm& c) { return c.SetParam("name", "a\nreboot"); }, false);
        row("TriggerEvent NUL", [](CBaseComm& c) { return c.TriggerEvent(QString::fromUtf8("e_x\0y", 5)); }, false);
        row("ReadOption LF", [](CBaseComm& c) { return c.ReadOption("vi\n"); }, false);
        row("ReadPortOption port CR", [](CBaseComm& c) { return c.ReadPortOption("fvo", "VGA\r"); }, false);
        row("SetOption port LF", [](CBaseComm& c) { return c.SetOption("vi", "1", "x\nreboot"); }, false);
        row("ReadConfig LF", [](CBaseComm& c) { return c.ReadConfig("--mute\nreboot"); }, false);
        row("SetConfig CR", [](CBaseComm& c) { return c.SetConfig("--mute=y\rreboot"); }, false);
        row("SetVi LF", [](CBaseComm& c) { return c.SetVi("HDMI\nreboot"); }, false);
        row("raw line inner LF", [](CBaseComm& c) { return c.PushSendData(QByteArray("two\ntouch x"), true); }, false);
        row("raw line CR", [](CBaseComm& c) { return c.PushSendData(QByteArray("a\rb"), true); }, false);
        row("raw line NUL", [](CBaseComm& c) { return c.PushSendData(QByteArray("a\0b", 3), true); }, false);
        // Only the raw queue lets a final line feed through; PushCommand refuses "ls\n" above.
        // This row and the next also keep a check that refuses everything from passing.
        row("raw line final LF (CEC)", [](CBaseComm& c) { return c.PushSendData(QByteArray("e e_cec_x\n"), true); },
            true);
        row("SetOption plain", [](CBaseComm& c) { return c.SetOption("vi", "1 0A1B2C:HDMI:-:hp", ""); }, true);
    }

    void channelTemplatesRefuseBreaks()
    {
        QFETCH(CommOp, op);
        QFETCH(bool, queued);
        CTelnetComm comm(QStringLiteral("zq"), QStringLiteral("1"), QStringLiteral("198.18.0.99"), 24);
        // No event loop runs between the call and the count, so an accepted line is still expected
        // in the queue.
        QCOMPARE(op(comm), queued);
        QCOMPARE(comm.GetSendQueueCount(), queued ? 1 : 0);
    }

    void oneLineRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("blanks and quotes") << QStringLiteral(" \"'`$\\ ") << true;
        // In UTF-8 these are E2 80 A8 and E2 80 A9, with no byte equal to LF, CR or zero, so the
        // text and the byte form agree.
        QTest::newRow("line and paragraph separators are no line ends here") << QStringLiteral("a\u2028b\u2029") << true;
        QTest::newRow("LF") << QStringLiteral("a\nb") << false;
        QTest::newRow("CR") << QStringLiteral("a\rb") << false;
        QTest::newRow("NUL") << QString(QChar(0)) << false;
    }

    void oneLineRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, oneLine);
        QCOMPARE(CShellText::IsOneLine(text), oneLine);
        // The same verdict is required of the byte form. UTF-8 keeps LF, CR and NUL as single
        // bytes and uses none of them inside longer sequences.
        QCOMPARE(CShellText::IsOneLine(text.toUtf8()), oneLine);
    }

    // Whole numbers are written as QString::number writes them, at every digit count, both signs and the ends.
    void numbers()
    {
        // The minimum has no positive counterpart in int, so a conversion that simply negates and
        // prints digits would overflow on it; its neighbour -2147483647 is the last value that can
        // be negated.
        QList<int> values = {0, 1, -1, 9, 10, -10, 99, 100, 255, -2147483647, std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max()};
        // Each power of ten gives both sides of a change in digit count: 100 adds 99, 100, -100
        // and -99. The counter is 64 bits wide because the final step reaches 10000000000, beyond
        // int.
        for (qint64 p = 10; p <= 1000000000; p *= 10)
            values << int(p - 1) << int(p) << int(-p) << int(1 - p);
        for (int v : qAsConst(values))
            QCOMPARE(CShellText::Number(v), QString::number(v));
    }
};

// Sockets, timers and processes need only a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestShellText)
#include "tst_shelltext.moc"
