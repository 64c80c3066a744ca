/*
 * Checks the paths the program uses for its per-user data, its project file and the XML files
 * beside the executable, and how yes/no text is read. HOME steers the per-user cases: initTestCase
 * saves it, init points it at a new temporary folder before each test function or data row, and
 * cleanup puts it back, so no case sees another's files. The migration cases write current and
 * legacy files by hand and then compare what the path functions leave on disk.
 */
#include <QtTest>

#include "common/booltext.h"
#include "common/paths.h"

// Per-user and program-folder locations, and the reading of yes/no text.
// Each case gets its own home folder inside the test bed's scratch home.
class TestPaths : public QObject
{
    Q_OBJECT

    QScopedPointer<QTemporaryDir> m_home;
    // HOME as found at the start; init builds the scratch folders under it.
    QByteArray m_savedHome;

    // A failed check in here returns from this helper only: the test counts as failed, but its
    // body runs on.
    static void WriteFile(const QString& path, const QByteArray& content)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), qint64(content.size()));
    }

    // A file that cannot be opened reads as empty, so a missing file and an empty one look alike;
    // a test that must tell them apart checks existence as well.
    static QByteArray ReadFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString Home() const { return m_home->path(); }

private slots:
    void initTestCase()
    {
        m_savedHome = qgetenv("HOME");
        // A failure here keeps Qt Test from running the other tests, which would write into
        // whatever folder HOME names.
        QVERIFY2(m_savedHome.startsWith("/tmp/qxitest."), "runs only inside the test bed's scratch home");
    }

    void init()
    {
        // QTemporaryDir replaces the XXXXXX with random characters and deletes the folder when the
        // pointer is reset.
        m_home.reset(new QTemporaryDir(QString::fromLocal8Bit(m_savedHome) + "/home.XXXXXX"));
        QVERIFY(m_home->isValid());
        qputenv("HOME", m_home->path().toLocal8Bit());
    }

    void cleanup()
    {
        // Restored before the folder is deleted, also undoing a HOME that the test itself changed.
        qputenv("HOME", m_savedHome);
        m_home.reset();
    }

    void userDataDirWithoutCreateTouchesNothing()
    {
        // The old text shows that the path is replaced, not appended to.
        QString path = "stale";
        QVERIFY(GetUserDataDir(path, false));
        QCOMPARE(path, Home() + "/QxiLink/");
        QVERIFY(!QFileInfo::exists(path));
    }

    void userDataDirCreatesMissingParents()
    {
        // The home itself does not exist yet: the make-path must build both levels.
        const QString deepHome = Home() + "/not/yet";
        qputenv("HOME", deepHome.toLocal8Bit());
        QString path;
        QVERIFY(GetUserDataDir(path, true));
        QCOMPARE(path, deepHome + "/QxiLink/");
        QVERIFY(QFileInfo(path).isDir());
        // A second call finds the folder and still succeeds.
        QVERIFY(GetUserDataDir(path, true));
    }

    void userDataDirReportsFailure()
    {
        // A plain file holds the folder's name, so creating the folder must fail. The path is
        // filled in all the same, and the call without create succeeds.
        WriteFile(Home() + "/QxiLink", "a file where the folder should be");
        QString path;
        QVERIFY(!GetUserDataDir(path, true));
        QCOMPARE(path, Home() + "/QxiLink/");
        QVERIFY(GetUserDataDir(path, false));
    }

    void legacyProjectFile()
    {
        // The folder is spelled QxiLnik here and QxiLink elsewhere: two separate folders, which
        // the migration tests depend on.
        QCOMPARE(GetLegacyProjectFile(), Home() + "/QxiLnik/plexodesk.qxi");
    }

    void projectFileMigration_data()
    {
        QTest::addColumn<QByteArray>("current");   // empty: no current file
        QTest::addColumn<QByteArray>("legacy");    // empty: no legacy file
        QTest::addColumn<QByteArray>("expected");  // empty: the returned file does not exist

        // The rows cover the four combinations of the two files. With the legacy file alone, its
        // <old/> must turn up at the current path; with both, <new/> stays.
        QTest::newRow("neither") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("legacy only, copied") << QByteArray() << QByteArray("<old/>") << QByteArray("<old/>");
        QTest::newRow("both, current kept") << QByteArray("<new/>") << QByteArray("<old/>") << QByteArray("<new/>");
        QTest::newRow("current only") << QByteArray("<new/>") << QByteArray() << QByteArray("<new/>");
    }

    void projectFileMigration()
    {
        QFETCH(QByteArray, current);
        QFETCH(QByteArray, legacy);
        QFETCH(QByteArray, expected);

        const QString currentPath = Home() + "/QxiLink/plexodesk.qxi";
        // An empty column means that the file is not written at all, not that an empty one is
        // made.
        if (!current.isEmpty())
            WriteFile(currentPath, current);
        if (!legacy.isEmpty())
            WriteFile(GetLegacyProjectFile(), legacy);

        const QString path = GetProjectFilePath();
        QCOMPARE(path, currentPath);
        // The folder is expected even in the row where there is nothing to copy.
        QVERIFY(QFileInfo(Home() + "/QxiLink").isDir());
        QCOMPARE(QFileInfo::exists(path), !expected.isEmpty());
        QCOMPARE(ReadFile(path), expected);
        // The legacy file is never moved or changed.
        QCOMPARE(ReadFile(GetLegacyProjectFile()), legacy);
    }

    void projectFileCopiedOnlyOnce()
    {
        WriteFile(GetLegacyProjectFile(), "<first/>");
        const QString path = GetProjectFilePath();
        QCOMPARE(ReadFile(path), QByteArray("<first/>"));

        // The console saved its own project meanwhile, and the legacy file changed: nothing is copied again.
        WriteFile(path, "<saved/>");
        // A repeated copy would show up as <second/> in place of <saved/>.
        WriteFile(GetLegacyProjectFile(), "<second/>");
        QCOMPARE(GetProjectFilePath(), path);
        QCOMPARE(ReadFile(path), QByteArray("<saved/>"));
    }

    void projectFileWhenFolderCannotBeMade()
    {
        // With the folder blocked, the function still returns the usual path, but no file appears
        // there and the blocker keeps its content.
        WriteFile(Home() + "/QxiLink", "blocker");
        WriteFile(GetLegacyProjectFile(), "<old/>");
        const QString path = GetProjectFilePath();
        QCOMPARE(path, Home() + "/QxiLink/plexodesk.qxi");
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(ReadFile(Home() + "/QxiLink"), QByteArray("blocker"));
    }

    void filesBesideExecutable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("config") << "config.xml";
        QTest::newRow("hdcp") << "hdcp.xml";
        QTest::newRow("list") << "list.xml";
    }

    void filesBesideExecutable()
    {
        QFETCH(QString, name);
        // The folder of this test program, whatever the working directory or home is.
        const QString exeDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
        const QString savedCwd = QDir::currentPath();
        // Moves the working directory away, so a path built from it would not match exeDir.
        QVERIFY(QDir::setCurrent(Home()));
        const QString path = name == "config.xml" ? GetConfigXmlPath()
                           : name == "hdcp.xml"   ? GetHdcpXmlPath()
                                                  : GetListXmlPath();
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the process inside a folder that cleanup deletes.
        QDir::setCurrent(savedCwd);
        QCOMPARE(path, exeDir + "/" + name);
    }

    void stringToBool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("expected");

        const char* const trueWords[] = {"true", "yes", "y", "1", "TRUE", "YES", "Y", "tRuE"};
        const char* const falseWords[] = {"false", "no", "n", "0", "NO", "False", "N"};
        // The default is the opposite of the expected value, so a word that is not recognised
        // cannot pass by falling back to it.
        for (const char* w : trueWords)
            QTest::newRow(w) << QString(w) << false << true;
        for (const char* w : falseWords)
            QTest::newRow(w) << QString(w) << true << false;

        // Everything else gives the default, whichever it is.
        const char* const others[] = {"", " true", "true ", "2", "yes!", "on", "-1", "ye"};
        // Both defaults are tried for each text: "2" must give false with false and true with
        // true, which no fixed answer could do.
        for (const char* w : others) {
            QTest::newRow(qPrintable(QString("'%1' default false").arg(w))) << QString(w) << false << false;
            QTest::newRow(qPrintable(QString("'%1' default true").arg(w))) << QString(w) << true << true;
        }
    }

    void stringToBool()
    {
        QFETCH(QString, text);
        QFETCH(bool, def);
        QFETCH(bool, expected);
        QCOMPARE(StringToBool(text, def), expected);
    }
};

// Creates a QCoreApplication, which applicationFilePath needs, without requiring a display.
QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
