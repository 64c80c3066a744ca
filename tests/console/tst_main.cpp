// The real program, started from a program folder of its own: one copy at a time per home, the configuration
// check, the save on a termination signal, a per-user project that cannot be read, and a per-user folder on
// a full disk or a read-only file system (mounted inside the test's own mount namespace), and a list.xml
// beside the program that cannot be written.

#include <QtTest>

#include "uisupport/programrunner.h"

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

namespace {

// Set up by main before anything else runs: a mount namespace of this test's own, so mounts made here are
// seen by the programs it starts and by nothing outside. Empty when it could be made, else why not.
QString g_strNoMounts;

void MakeMountNamespace()
{
    if (unshare(CLONE_NEWNS) != 0) {
        g_strNoMounts = QStringLiteral("no mount namespace: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        g_strNoMounts = QStringLiteral("mounts stay shared: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

// A mount made for one case, taken away again when the case ends.
class ScratchMount
{
public:
    ~ScratchMount()
    {
        if (!m_strPath.isEmpty())
            umount2(m_strPath.toLocal8Bit().constData(), MNT_DETACH);
    }
    // A small tmpfs on path (the folder is made).
    bool Tmpfs(const QString& path, const char* options)
    {
        QDir().mkpath(path);
        return Done(path, mount("tmpfs", path.toLocal8Bit().constData(), "tmpfs", 0, options) == 0);
    }
    // path itself again, read-only.
    bool ReadOnly(const QString& path)
    {
        const QByteArray p = path.toLocal8Bit();
        if (mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) != 0)
            return Done(path, false);
        m_strPath = path;
        return Done(path, mount(nullptr, p.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0);
    }
    QString Error() const { return m_strError; }

private:
    bool Done(const QString& path, bool ok)
    {
        if (ok)
            m_strPath = path;
        else
            m_strError = QString::fromLocal8Bit(std::strerror(errno));
        return ok;
    }
    QString m_strPath;
    QString m_strError;
};

// Fills the file system that holds dir up to the last `leave` bytes.
bool FillUp(const QString& dir, qint64 leave)
{
    QFile filler(QDir(dir).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("f", 1) == 1) {
    }
    // Blocks are 4 KiB: giving back whole blocks leaves that much room.
    return leave <= 0 || filler.resize(qMax<qint64>(0, filler.size() - leave));
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Starts second while first runs: second shows the refusal and never its window, and closing the box (here by
// the termination signal, which ends its loop) ends it with -1; the first copy runs on and still ends normally.
void SecondCopyIsTurnedAway(ProgramRunner& first, ProgramRunner& second)
{
    QVERIFY(second.Start());
    QVERIFY2(second.WaitForOutput(QStringLiteral("An instance of this application has been run!")),
             qPrintable(second.Output()));
    QVERIFY(!second.Output().contains(QStringLiteral("window shown:")));
    second.Terminate();
    QCOMPARE(second.WaitForExit(), 255);

    QVERIFY(!first.Output().contains(QStringLiteral("quit on signal")));
    first.Terminate();
    QCOMPARE(first.WaitForExit(), 0);
}

} // namespace

class TestMain : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTitle();
    void secondCopyIsRefused_data();
    void secondCopyIsRefused();
    void secondCopyMeetsTheRuntimeLock();
    void otherHomeRuns();
    void newCopyStartsAfterKill();
    void configurationError_data();
    void configurationError();
    void terminationSavesProjectAndList();
    void unreadableProjectIsKept_data();
    void unreadableProjectIsKept();
    void unwritableProjectFolder_data();
    void unwritableProjectFolder();
    void unwritableViewFile_data();
    void unwritableViewFile();
};

void TestMain::startsWithTitle()
{
    ProgramRunner run;
    QVERIFY(run.IsReady());
    QVERIFY(run.Start());
    QVERIFY2(run.WaitForWindow(), qPrintable(run.Output()));
    QVERIFY(run.Output().contains(QStringLiteral("window shown: \"Telvora Console\"")));
    run.Terminate();
    QCOMPARE(run.WaitForExit(), 0);
}

void TestMain::secondCopyIsRefused_data()
{
    QTest::addColumn<bool>("otherTmpDir");
    QTest::newRow("same TMPDIR") << false;
    // The lock is the per-user folder's, so a shell with another TMPDIR meets it too.
    QTest::newRow("another TMPDIR") << true;
}

void TestMain::secondCopyIsRefused()
{
    QFETCH(bool, otherTmpDir);
    QTemporaryDir tmp1, tmp2;
    QVERIFY(tmp1.isValid() && tmp2.isValid());
    ProgramRunner first;
    first.SetEnvironment(QStringLiteral("TMPDIR"), tmp1.path());
    QVERIFY(first.Start());
    QVERIFY2(first.WaitForWindow(), qPrintable(first.Output()));

    ProgramRunner second(first.HomeDir());
    second.SetEnvironment(QStringLiteral("TMPDIR"), otherTmpDir ? tmp2.path() : tmp1.path());
    SecondCopyIsTurnedAway(first, second);
}

// The first copy could lock only in the runtime folder, as ~/QxiLink was a plain file; the folder is then
// made, so a later copy can lock there. It must still meet the first, through the runtime folder's lock.
void TestMain::secondCopyMeetsTheRuntimeLock()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    ProgramRunner first;
    QVERIFY(first.IsReady());
    const QString folder = first.UserFile(QString());
    QFile plain(QDir::cleanPath(folder));
    QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("not a folder") > 0);
    plain.close();
    first.SetEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QVERIFY(first.Start());
    QVERIFY2(first.WaitForWindow(), qPrintable(first.Output()));
    QVERIFY2(!first.Output().contains(QStringLiteral("no lock against a second copy")), qPrintable(first.Output()));

    QVERIFY(QFile::remove(QDir::cleanPath(folder)));
    QVERIFY(QDir().mkpath(folder));
    ProgramRunner second(first.HomeDir());
    second.SetEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // The folder is there by now, so the first copy's save at exit succeeds.
    SecondCopyIsTurnedAway(first, second);
}

// Two users of one machine (two homes, one TMPDIR) each run their own copy.
void TestMain::otherHomeRuns()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    ProgramRunner first;
    ProgramRunner second;
    QVERIFY(first.HomeDir() != second.HomeDir());
    for (ProgramRunner* run : {&first, &second}) {
        run->SetEnvironment(QStringLiteral("TMPDIR"), tmp.path());
        QVERIFY(run->Start());
        QVERIFY2(run->WaitForWindow(), qPrintable(run->Output()));
    }
    for (ProgramRunner* run : {&first, &second}) {
        QVERIFY(!run->Output().contains(QStringLiteral("An instance of this application has been run!")));
        run->Terminate();
        QCOMPARE(run->WaitForExit(), 0);
    }
}

void TestMain::newCopyStartsAfterKill()
{
    ProgramRunner first;
    QVERIFY(first.Start());
    QVERIFY(first.WaitForWindow());
    first.Kill();
    QCOMPARE(first.WaitForExit(), -1);

    ProgramRunner next;
    QVERIFY(next.Start());
    QVERIFY2(next.WaitForWindow(), qPrintable(next.Output()));
    next.Terminate();
    QCOMPARE(next.WaitForExit(), 0);
}

void TestMain::configurationError_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("other root") << QByteArray("<?xml version=\"1.0\"?><qxi><product id=\"TXA\" type=\"tx\"/></qxi>");
}

void TestMain::configurationError()
{
    QFETCH(QByteArray, config);
    ProgramRunner run;
    if (config.isEmpty())
        QVERIFY(QFile::remove(run.ProgramFile(QStringLiteral("config.xml"))));
    else
        QVERIFY(run.WriteProgramFile(QStringLiteral("config.xml"), config));
    QVERIFY(run.Start());
    QVERIFY2(run.WaitForOutput(QStringLiteral("Program configure error!")), qPrintable(run.Output()));
    run.Terminate();
    QCOMPARE(run.WaitForExit(), 255);
    QVERIFY(!run.Output().contains(QStringLiteral("window shown:")));
    // Nothing after the product table was read, so nothing is written either.
    QVERIFY(!QFile::exists(run.ProgramFile(QStringLiteral("list.xml"))));
    QVERIFY(!QFile::exists(run.UserFile(QStringLiteral("plexodesk.qxi"))));
}

void TestMain::terminationSavesProjectAndList()
{
    ProgramRunner run;
    const QByteArray project =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qxi ver=\"1.0\"><devices><item name=\"Lobby\" "
        "hostname=\"TXA-0001\" ipaddr=\"198.18.0.51\"/></devices></qxi>\n";
    QVERIFY(run.WriteUserFile(QStringLiteral("plexodesk.qxi"), project));
    QVERIFY(run.WriteProgramFile(QStringLiteral("list.xml"),
                                 "<qxi ver=\"1.0\"><list><product listortree=\"1\"/></list></qxi>"));
    QVERIFY(run.Start());
    QVERIFY(run.WaitForWindow());
    run.Terminate();
    QCOMPARE(run.WaitForExit(), 0);

    QFile saved(run.UserFile(QStringLiteral("plexodesk.qxi")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY2(text.contains("hostname=\"TXA-0001\"") && text.contains("<schedules"), text.constData());
    QFile list(run.ProgramFile(QStringLiteral("list.xml")));
    QVERIFY(list.open(QIODevice::ReadOnly));
    // The RX list shown at start is the view written back.
    QVERIFY(list.readAll().contains("listortree=\"1\""));
}

void TestMain::unreadableProjectIsKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<QString>("told");
    const QString unread = QStringLiteral("could not be read and is kept as it is");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qxi ver=\"1.0\"><devices><item name=\"Lobby\" "
                            "hostname=\"TXA-0001\" ipaddr=\"198.18.0.51\"/>";
    QTest::newRow("breaks before its end") << head + "</devices><scenes><item name=\"W-" << false << unread;
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?><list/>") << false << unread;
    QTest::newRow("cannot be opened") << QByteArray() << true << unread;
    // Read whole, but saving it would drop the units the product table does not know.
    QTest::newRow("units of products the product table does not know")
        << head + "<item name=\"Gone\" hostname=\"NOPE-0007\"/><item hostname=\"ZZZ-1\"/></devices></qxi>\n"
        << false
        << QStringLiteral("holds 2 unit(s) of a product that the product table does not know (NOPE-0007, ZZZ-1)");
}

void TestMain::unreadableProjectIsKept()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, asFolder);
    QFETCH(QString, told);
    ProgramRunner run;
    const QString path = run.UserFile(QStringLiteral("plexodesk.qxi"));
    if (asFolder)
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(run.WriteUserFile(QStringLiteral("plexodesk.qxi"), content));
    QVERIFY(run.Start());
    QVERIFY(run.WaitForWindow());
    QVERIFY2(run.WaitForOutput(told), qPrintable(run.Output()));
    run.Terminate();
    QCOMPARE(run.WaitForExit(), 0);

    if (asFolder) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
    }
    const QStringList dated = QDir(run.UserFile(QString())).entryList({QStringLiteral("plexodesk-*.qxi")}, QDir::Files);
    QCOMPARE(dated.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^plexodesk-\\d{8}-\\d{6}\\.qxi$")).match(dated.first()).hasMatch());
    QFile saved(run.UserFile(dated.first()));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY(text.startsWith("<?xml") && text.contains("<qxi"));
    // What was read before the break is in the saved project.
    if (content.contains("TXA-0001"))
        QVERIFY(text.contains("hostname=\"TXA-0001\""));
}

void TestMain::unwritableProjectFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("toldAtStart");
    QTest::newRow("full disk") << "full" << "No space left on device" << true;
    // Room for part of the file: the write stops half way, and its reason still is the system's.
    QTest::newRow("disk fills during the save") << "fills" << "No space left on device" << false;
    QTest::newRow("read-only folder") << "read-only folder" << "Read-only file system" << true;
    QTest::newRow("read-only home, no folder yet") << "read-only home" << "Read-only file system" << true;
}

// The operator hears at start that the project will not be saved; at exit the save fails with the system's
// reason and the file's path in the log and on standard error, the old file stays, and the program ends with a
// failure status.
void TestMain::unwritableProjectFolder()
{
    QFETCH(QString, how);
    QFETCH(QString, cause);
    QFETCH(bool, toldAtStart);
    if (!g_strNoMounts.isEmpty())
        QSKIP(qPrintable(g_strNoMounts));
    ProgramRunner run;
    QVERIFY(run.IsReady());
    const QString folder = run.UserFile(QString());
    const QString path = run.UserFile(QStringLiteral("plexodesk.qxi"));
    QByteArray project = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qxi ver=\"1.0\"><devices>";
    // Saved again, 100 units take some 60 KB: more than the room left in the "fills" case.
    for (int i = 1; i <= 100; ++i)
        project += QStringLiteral("<item name=\"Unit %1\" hostname=\"TXA-%2\" ipaddr=\"198.18.1.%1\"/>")
                       .arg(i).arg(i, 4, 10, QLatin1Char('0')).toUtf8();
    project += "</devices><scenes/><schedules/></qxi>\n";
    ScratchMount mounted;
    if (how == QLatin1String("full") || how == QLatin1String("fills")) {
        if (!mounted.Tmpfs(folder, "size=256k"))
            QSKIP(qPrintable(QStringLiteral("the kernel refuses a tmpfs here: ") + mounted.Error()));
        QVERIFY(run.WriteUserFile(QStringLiteral("plexodesk.qxi"), project));
        QVERIFY(FillUp(folder, how == QLatin1String("fills") ? 16384 : 0));
    } else if (how == QLatin1String("read-only folder")) {
        QVERIFY(run.WriteUserFile(QStringLiteral("plexodesk.qxi"), project));
        if (!mounted.ReadOnly(folder))
            QSKIP(qPrintable(QStringLiteral("the kernel refuses a read-only bind mount here: ") + mounted.Error()));
    } else {
        // No runtime folder either, so that no lock at all can be had.
        run.SetEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), QString());
        if (!mounted.ReadOnly(run.HomeDir()))
            QSKIP(qPrintable(QStringLiteral("the kernel refuses a read-only bind mount here: ") + mounted.Error()));
    }
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    QVERIFY(run.Start());
    QVERIFY2(run.WaitForWindow(), qPrintable(run.Output()));
    const QString told = QStringLiteral("The folder %1 cannot be written (%2). The project will not be saved there.")
                             .arg(QDir::toNativeSeparators(folder), cause);
    if (toldAtStart)
        QVERIFY2(run.WaitForOutput(told), qPrintable(run.Output()));
    run.Terminate();
    QCOMPARE(run.WaitForExit(), 1);
    QCOMPARE(run.Output().contains(QStringLiteral("cannot be written")), toldAtStart);
    const QString warned = QStringLiteral("roomdesk: The project could not be saved to %1: %2").arg(path, cause);
    QVERIFY2(run.Output().contains(warned), qPrintable(run.Output()));
    // The log line carries the same text.
    QVERIFY2(run.Output().count(QStringLiteral("The project could not be saved to %1: %2").arg(path, cause)) >= 2,
             qPrintable(run.Output()));

    if (how != QLatin1String("read-only home")) {
        QCOMPARE(ReadFile(path), project);
    } else {
        QVERIFY(!QFileInfo::exists(path));
        // Without a runtime folder to fall back on there is no lock at all, and the operator is told so.
        QVERIFY2(run.Output().contains(QStringLiteral("roomdesk: no lock against a second copy: ")),
                 qPrintable(run.Output()));
    }
    // Nothing half written is left behind; the one-copy lock may stay (it is taken where the folder allows).
    QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    after.removeAll(QStringLiteral(".roomdesk_5E19A7C3B20D4F68A1C4E9B07D2F6A84.lock"));
    QCOMPARE(after, before);
}

void TestMain::unwritableViewFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("cause");
    QTest::newRow("read-only program folder") << "read-only" << "Read-only file system";
    QTest::newRow("a folder named list.xml") << "folder" << "Is a directory";
}

// list.xml beside the program is written with the project at exit: a failed write is said like a failed
// project save, with the file's path and the system's reason in the log and on standard error, and the
// program ends with a failure status although the project itself was saved.
void TestMain::unwritableViewFile()
{
    QFETCH(QString, how);
    QFETCH(QString, cause);
    ProgramRunner run;
    QVERIFY(run.IsReady());
    const QByteArray list = "<qxi ver=\"1.0\"><list><product listortree=\"1\"/></list></qxi>";
    ScratchMount mounted;
    if (how == QLatin1String("read-only")) {
        if (!g_strNoMounts.isEmpty())
            QSKIP(qPrintable(g_strNoMounts));
        QVERIFY(run.WriteProgramFile(QStringLiteral("list.xml"), list));
        if (!mounted.ReadOnly(run.ProgramDir()))
            QSKIP(qPrintable(QStringLiteral("the kernel refuses a read-only bind mount here: ") + mounted.Error()));
    } else {
        QVERIFY(QDir().mkpath(run.ProgramFile(QStringLiteral("list.xml"))));
    }
    const QStringList before = QDir(run.ProgramDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QVERIFY(run.Start());
    QVERIFY2(run.WaitForWindow(), qPrintable(run.Output()));
    run.Terminate();
    QCOMPARE(run.WaitForExit(), 1);
    // The program finds its folder with symbolic links resolved.
    const QString path = QFileInfo(run.ProgramDir()).canonicalFilePath() + QStringLiteral("/list.xml");
    const QString text = QStringLiteral("The view settings could not be saved to %1: %2").arg(path, cause);
    QVERIFY2(run.Output().contains(QStringLiteral("roomdesk: ") + text), qPrintable(run.Output()));
    // The log line carries the same text.
    QVERIFY2(run.Output().count(text) >= 2, qPrintable(run.Output()));
    QVERIFY2(!run.Output().contains(QStringLiteral("The project could not be saved")), qPrintable(run.Output()));
    QVERIFY(QFileInfo(run.UserFile(QStringLiteral("plexodesk.qxi"))).isFile());

    if (how == QLatin1String("read-only"))
        QCOMPARE(ReadFile(run.ProgramFile(QStringLiteral("list.xml"))), list);
    else
        QVERIFY(QFileInfo(run.ProgramFile(QStringLiteral("list.xml"))).isDir());
    // Nothing half written is left behind.
    QCOMPARE(QDir(run.ProgramDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

int main(int argc, char** argv)
{
    // Before any thread exists: a process with threads cannot take a mount namespace of its own.
    MakeMountNamespace();
    QCoreApplication app(argc, argv);
    TestMain test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_main.moc"
