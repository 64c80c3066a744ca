// The one-copy lock, keyed to the per-user folder: two holders of one folder (however it is spelled) exclude
// each other, two folders do not, a lock comes free with its holder, and a folder that cannot hold the file
// falls back to the runtime folder, keyed by the folder, or runs without a lock when there is none.
// flock() locks belong to the open file, so two objects in one process contend like two processes.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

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

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oneHolderPerFolder_data();
    void oneHolderPerFolder();
    void freedWithItsHolder();
    void unwritableFolderUsesRuntimeDir();
    void unwritableFolderWithoutRuntimeDir();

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
    // Acquiring again keeps the lock.
    QCOMPARE(a.Acquire(), CSingleInstance::E_SI_ACQUIRED);

    CSingleInstance b(Path(second), kName);
    QCOMPARE(b.Acquire(), secondRuns ? CSingleInstance::E_SI_ACQUIRED : CSingleInstance::E_SI_ALREADY_RUNNING);
    QCOMPARE(QDir(Path("run")).entryList(QDir::Files | QDir::Hidden), QStringList());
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
}

void TestSingleInstance::unwritableFolderWithoutRuntimeDir()
{
    QVERIFY(WriteFile(Path("filehome")));
    RuntimeDir env{QString()};
    CSingleInstance a(Path("filehome/QxiLink"), kName);
    QCOMPARE(a.Acquire(), CSingleInstance::E_SI_UNAVAILABLE);
    QCOMPARE(a.LockFilePath(), QString());
    // Each place tried says why it could not be used.
    const QStringList why = a.Failures();
    QCOMPARE(why.size(), 2);
    QVERIFY2(why.at(0).startsWith(Path("filehome/QxiLink/." + kName + ".lock: ")), qPrintable(why.join('\n')));
    QVERIFY2(why.at(0).contains(QString::fromLocal8Bit(strerror(ENOTDIR))), qPrintable(why.at(0)));
    QCOMPARE(why.at(1), QStringLiteral("XDG_RUNTIME_DIR: not set"));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
