// The one-copy lock, keyed to the per-user folder: two holders of one folder (however it is spelled) exclude
// each other, two folders do not, a lock comes free with its holder, a copy holds the runtime folder's lock
// beside the folder's and meets another copy on either, and runs without a lock only when neither place can
// hold one. flock() locks belong to the open file, so two objects (or two open()s) in one process contend
// like two processes.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/singleinstance.h"

namespace {

const QString kName = QStringLiteral("roomdesk_test");

bool WriteFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

// XDG_RUNTIME_DIR set (or unset, for an empty value) for one case.
class RuntimeDir
{
public:
    explicit RuntimeDir(const QString& path)
        : m_old(qgetenv("XDG_RUNTIME_DIR"))
        , m_bWasSet(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        if (path.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
    }
    ~RuntimeDir()
    {
        if (m_bWasSet)
            qputenv("XDG_RUNTIME_DIR", m_old);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QByteArray m_old;
    bool m_bWasSet;
};

// Another copy's hold on one lock file: an open file of its own, locked as the program locks it.
class OtherHolder
{
public:
    explicit OtherHolder(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        m_bHeld = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherHolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool IsHeld() const { return m_bHeld; }

private:
    int m_fd;
    bool m_bHeld = false;
};

// Whether anybody holds the lock on path: a copy that could take it now finds it free.
bool IsFree(const QString& path)
{
    return OtherHolder(path).IsHeld();
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oneHolderPerFolder_data();
    void oneHolderPerFolder();
    void freedWithItsHolder();
    void eitherLockMeetsAnother_data();
    void eitherLockMeetsAnother();
    void unwritableFolderUsesRuntimeDir();
    void copiesStartingAtOnce();

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
    QString Path(const QString& rel) const { return m_pDir->filePath(rel); }
};

void TestSingleInstance::init()
{
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
    QVERIFY(QDir().mkpath(Path("home1/QxiLink")));
    QVERIFY(QDir().mkpath(Path("home2/QxiLink")));
    QVERIFY(QFile::link(Path("home1"), Path("link-to-home1")));
}

void TestSingleInstance::oneHolderPerFolder_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("runtimeDir");
    QTest::addColumn<bool>("secondRuns");
    for (const bool runtime : {false, true}) {
        const char* how = runtime ? ", XDG_RUNTIME_DIR set" : ", no XDG_RUNTIME_DIR";
        QTest::addRow("same folder%s", how) << "home1/QxiLink/" << "home1/QxiLink/" << runtime << false;
        QTest::addRow("same folder through a link and without the slash%s", how)
            << "home1/QxiLink/" << "link-to-home1/QxiLink" << runtime << false;
        QTest::addRow("two homes%s", how) << "home1/QxiLink/" << "home2/QxiLink/" << runtime << true;
    }
}

// Whatever XDG_RUNTIME_DIR says, a folder that can hold the lock file holds it itself.
void TestSingleInstance::oneHolderPerFolder()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, runtimeDir);
    QFETCH(bool, secondRuns);
    QVERIFY(QDir().mkpath(Path("run")));
    RuntimeDir env(runtimeDir ? Path("run") : QString());

    CSingleInstance a(Path(first), kName);
    QCOMPARE(a.Acquire(), CSingleInstance::E_SI_ACQUIRED);
    QCOMPARE(QFileInfo(a.LockFilePath()).canonicalFilePath(),
             QFileInfo(Path(first) + "/." + kName + ".lock").canonicalFilePath());
    QCOMPARE(a.LockFilePaths().size(), runtimeDir ? 2 : 1);
    // Acquiring again keeps the locks.
    QCOMPARE(a.Acquire(), CSingleInstance::E_SI_ACQUIRED);
    QCOMPARE(a.LockFilePaths().size(), runtimeDir ? 2 : 1);

    CSingleInstance b(Path(second), kName);
    QCOMPARE(b.Acquire(), secondRuns ? CSingleInstance::E_SI_ACQUIRED : CSingleInstance::E_SI_ALREADY_RUNNING);
}

void TestSingleInstance::freedWithItsHolder()
{
    auto a = std::make_unique<CSingleInstance>(Path("home1/QxiLink"), kName);
    QCOMPARE(a->Acquire(), CSingleInstance::E_SI_ACQUIRED);
    CSingleInstance b(Path("home1/QxiLink"), kName);
    QCOMPARE(b.Acquire(), CSingleInstance::E_SI_ALREADY_RUNNING);
    a.reset();
    // The file stays behind and is simply locked again.
    QCOMPARE(b.Acquire(), CSingleInstance::E_SI_ACQUIRED);
    QVERIFY(QFile::exists(Path("home1/QxiLink/." + kName + ".lock")));
}

// Which lock another copy holds, and which places this copy can use: either lock found held turns it away
// with nothing kept, else it holds every lock it can take, and runs without one only when neither place
// can hold a file.
void TestSingleInstance::eitherLockMeetsAnother_data()
{
    QTest::addColumn<bool>("folderUsable");     // else the folder lies under a plain file
    QTest::addColumn<QString>("runtime");       // XDG_RUNTIME_DIR: "set", "unset" or "missing" (no such folder)
    QTest::addColumn<QStringList>("otherHolds");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("paths");     // LockFilePaths(), in order
    QTest::addColumn<QStringList>("failures");  // Failures(), in order
    const int acquired = CSingleInstance::E_SI_ACQUIRED;
    const int running = CSingleInstance::E_SI_ALREADY_RUNNING;
    const int none = CSingleInstance::E_SI_UNAVAILABLE;
    const QStringList nothing;
    const QStringList folder{"folder"};
    const QStringList runtime{"runtime"};
    const QStringList both{"folder", "runtime"};

    QTest::newRow("both places, free") << true << "set" << nothing << acquired << both << nothing;
    QTest::newRow("both places, folder's held") << true << "set" << folder << running << folder << nothing;
    QTest::newRow("both places, runtime's held") << true << "set" << runtime << running << runtime << nothing;
    QTest::newRow("both places, both held") << true << "set" << both << running << runtime << nothing;
    QTest::newRow("no runtime folder, free") << true << "unset" << nothing << acquired << folder << QStringList{"unset"};
    QTest::newRow("no runtime folder, folder's held") << true << "unset" << folder << running << folder << nothing;
    QTest::newRow("runtime folder missing, free") << true << "missing" << nothing << acquired << folder << runtime;
    QTest::newRow("runtime folder missing, folder's held") << true << "missing" << folder << running << folder << nothing;
    QTest::newRow("folder under a file, free") << false << "set" << nothing << acquired << runtime << folder;
    QTest::newRow("folder under a file, runtime's held") << false << "set" << runtime << running << runtime << nothing;
    QTest::newRow("neither place, no runtime folder")
        << false << "unset" << nothing << none << nothing << QStringList{"folder", "unset"};
    QTest::newRow("neither place, runtime folder missing") << false << "missing" << nothing << none << nothing << both;
}

void TestSingleInstance::eitherLockMeetsAnother()
{
    QFETCH(bool, folderUsable);
    QFETCH(QString, runtime);
    QFETCH(QStringList, otherHolds);
    QFETCH(int, result);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, failures);
    QVERIFY(QDir().mkpath(Path("run")));
    QVERIFY(WriteFile(Path("filehome")));
    RuntimeDir env(runtime == QLatin1String("set") ? Path("run")
                   : runtime == QLatin1String("missing") ? Path("no-such-run") : QString());
    const QString dataFolder = Path(folderUsable ? "home1/QxiLink" : "filehome/QxiLink");
    const QMap<QString, QString> place{{"folder", CSingleInstance::FolderLockPath(dataFolder, kName)},
                                       {"runtime", CSingleInstance::RuntimeLockPath(dataFolder, kName)}};
    // The places this copy can lock at all.
    QStringList usable;
    if (folderUsable)
        usable << "folder";
    if (runtime == QLatin1String("set"))
        usable << "runtime";

    std::vector<std::unique_ptr<OtherHolder>> others;
    for (const QString& p : otherHolds) {
        others.emplace_back(new OtherHolder(place.value(p)));
        QVERIFY2(others.back()->IsHeld(), qPrintable(place.value(p)));
    }

    auto copy = std::make_unique<CSingleInstance>(dataFolder, kName);
    QCOMPARE(int(copy->Acquire()), result);
    QStringList expectedPaths;
    for (const QString& p : paths)
        expectedPaths << place.value(p);
    QCOMPARE(copy->LockFilePaths(), expectedPaths);
    QCOMPARE(copy->LockFilePath(), expectedPaths.value(0));

    const QStringList why = copy->Failures();
    QCOMPARE(why.size(), failures.size());
    for (int i = 0; i < failures.size(); ++i) {
        if (failures.at(i) == QLatin1String("unset")) {
            QCOMPARE(why.at(i), QStringLiteral("XDG_RUNTIME_DIR: not set"));
            continue;
        }
        // A folder under a plain file can never be made (not even by root); a missing runtime folder is not made.
        const int err = failures.at(i) == QLatin1String("folder") ? ENOTDIR : ENOENT;
        QVERIFY2(why.at(i).startsWith(place.value(failures.at(i)) + ": "), qPrintable(why.join('\n')));
        QVERIFY2(why.at(i).endsWith(QString::fromLocal8Bit(strerror(err))), qPrintable(why.at(i)));
    }

    // Every usable lock the other copy leaves is this copy's while it runs, and nobody's when it refused.
    for (const QString& p : usable) {
        if (!otherHolds.contains(p))
            QVERIFY2(IsFree(place.value(p)) == (result != CSingleInstance::E_SI_ACQUIRED), qPrintable(p));
    }
    copy.reset();
    others.clear();
    for (const QString& p : usable)
        QVERIFY2(IsFree(place.value(p)), qPrintable(p));
}

// A per-user folder under a plain file can never be made (not even by root, unlike a read-only mode).
void TestSingleInstance::unwritableFolderUsesRuntimeDir()
{
    QVERIFY(WriteFile(Path("filehome")));
    QVERIFY(QFile::link(Path("filehome"), Path("link-to-filehome")));
    QVERIFY(QDir().mkpath(Path("run")));
    RuntimeDir env(Path("run"));

    CSingleInstance a(Path("filehome/QxiLink/"), kName);
    QCOMPARE(a.Acquire(), CSingleInstance::E_SI_ACQUIRED);
    QCOMPARE(QFileInfo(a.LockFilePath()).absolutePath(), QFileInfo(Path("run")).absoluteFilePath());
    QVERIFY2(QFileInfo(a.LockFilePath()).fileName().startsWith(kName + '-'), qPrintable(a.LockFilePath()));
    QCOMPARE(a.LockFilePath(), CSingleInstance::RuntimeLockPath(Path("filehome/QxiLink/"), kName));

    // The same folder spelled another way meets the same lock; another folder gets a lock of its own.
    CSingleInstance same(Path("link-to-filehome/QxiLink"), kName);
    QCOMPARE(same.Acquire(), CSingleInstance::E_SI_ALREADY_RUNNING);
    QCOMPARE(same.LockFilePath(), a.LockFilePath());
    QVERIFY(WriteFile(Path("filehome2")));
    CSingleInstance other(Path("filehome2/QxiLink"), kName);
    QCOMPARE(other.Acquire(), CSingleInstance::E_SI_ACQUIRED);
    QVERIFY(other.LockFilePath() != a.LockFilePath());

    // The file gives way to a folder that could hold the lock: a copy started now still meets the first.
    QVERIFY(QFile::remove(Path("filehome")));
    QVERIFY(QDir().mkpath(Path("filehome/QxiLink")));
    CSingleInstance later(Path("filehome/QxiLink"), kName);
    QCOMPARE(later.Acquire(), CSingleInstance::E_SI_ALREADY_RUNNING);
    QCOMPARE(later.LockFilePath(), a.LockFilePath());
}

// Copies let go at the same instant, each locking files of its own: exactly one runs, whatever the
// interleaving. None may join it, and a tie must not turn all of them away. The interleavings are sampled,
// so many rounds: a copy that takes the folder's lock after finding the runtime's held shows up here only.
void TestSingleInstance::copiesStartingAtOnce()
{
    QVERIFY(QDir().mkpath(Path("run")));
    RuntimeDir env(Path("run"));
    const int kCopies = 8;
    const int kRounds = 6000;
    // One thread per copy for all rounds; each round's copies are made before it starts and dropped after
    // all have tried, so the one that runs holds its locks until the others are done.
    std::vector<std::unique_ptr<CSingleInstance>> copies(kCopies);
    QVector<int> results(kCopies, -1);
    std::atomic<int> round{-1};
    std::atomic<int> arrived{0};
    std::atomic<int> finished{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < kCopies; ++i) {
        threads.emplace_back(QThread::create([&, i] {
            for (int r = 0; r < kRounds; ++r) {
                while (round.load() < r)
                    QThread::yieldCurrentThread();
                ++arrived;
                while (arrived.load() < kCopies * (r + 1))
                    QThread::yieldCurrentThread();
                results[i] = copies[i]->Acquire();
                ++finished;
            }
        }));
        threads.back()->start();
    }
    int badRounds = 0;
    QString firstBad;
    for (int r = 0; r < kRounds; ++r) {
        for (auto& copy : copies)
            copy.reset(new CSingleInstance(Path("home1/QxiLink"), kName));
        round = r;
        while (finished.load() < kCopies * (r + 1))
            QThread::yieldCurrentThread();
        if (results.count(CSingleInstance::E_SI_ACQUIRED) != 1
            || results.count(CSingleInstance::E_SI_ALREADY_RUNNING) != kCopies - 1) {
            if (badRounds++ == 0)
                firstBad = QStringLiteral("round %1: %2 running, %3 refused").arg(r)
                    .arg(results.count(CSingleInstance::E_SI_ACQUIRED))
                    .arg(results.count(CSingleInstance::E_SI_ALREADY_RUNNING));
        }
        for (auto& copy : copies)
            copy.reset();
    }
    for (auto& t : threads)
        QVERIFY(t->wait(10000));
    QVERIFY2(badRounds == 0, qPrintable(QStringLiteral("%1 of %2 rounds wrong, first %3").arg(badRounds).arg(kRounds).arg(firstBad)));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
