// The summary text: exact lines of a fixture project, the empty model, address padding, write errors.

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>
#include <sys/resource.h>

#include "core/files/summaryexport.h"
#include "core/manager/qxidevmgr.h"
#include "support/projectfixture.h"

// The wording is checked twice: directly from SceneInfoText, which takes the date as an argument
// and so gives a fixed result, and through ExportSceneInfoFile, which stamps the current time.
class TestSummaryExport : public QObject
{
    Q_OBJECT

private slots:
    // "Can't open the file!" is checked; it is a trace that stays quiet unless turned on.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("roomdesk.core.files.debug=true")); }
    void fixtureProject();
    void emptyModel();
    void padIpAddress_data();
    void padIpAddress();
    void writeErrors();
};

void TestSummaryExport::fixtureProject()
{
    ProjectFixture fx;
    QVERIFY(fx.IsLoaded());
    fx.BuildFullProject();
    fx.AddController(QStringLiteral("CB520-0A0B"));
    const QByteArray expected = ProjectFixture::ReadFile(ProjectFixture::SupportFile(QStringLiteral("summary_full.txt")));
    QVERIFY(!expected.isEmpty());

    // One-digit day, month and hour test the zero padding, and the 59 seconds must be dropped, not
    // rounded up: the date line reads 07/03/2026 08:05.
    const QDateTime when(QDate(2026, 3, 7), QTime(8, 5, 59));
    // Splitting at the line breaks makes a failure name the first line that differs instead of
    // printing two long texts.
    QCOMPARE(SceneInfoText(&fx.Mgr(), when).split(QStringLiteral("\r\n")),
             QString::fromUtf8(expected).split(QStringLiteral("\r\n")));

    // The file carries the same text, dated now.
    const QString path = fx.FilePath(QStringLiteral("summary.txt"));
    // The minute can change during the export, so the date line may match the time taken just
    // before it or just after it.
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(fx.Mgr().ExportSceneInfoFile(path));
    const QDateTime after = QDateTime::currentDateTime();
    QByteArray written = ProjectFixture::ReadFile(path);
    const int eol = written.indexOf("\r\n");
    const QByteArray dateLine = written.left(eol);
    const QByteArray format = "dd/MM/yyyy HH:mm";
    QVERIFY2(dateLine == "Date/Time:" + before.toString(QString::fromLatin1(format)).toLatin1()
                 || dateLine == "Date/Time:" + after.toString(QString::fromLatin1(format)).toLatin1(),
             dateLine.constData());
    // Only the date line differs from the fixture. Both sides are cut at their first line break,
    // which is itself compared.
    QCOMPARE(written.mid(eol), expected.mid(expected.indexOf("\r\n")));
}

void TestSummaryExport::emptyModel()
{
    // Nothing is built here, so both tables have no rows, yet their headings and the blank lines
    // after them must still be written.
    ProjectFixture fx;
    const QDateTime when(QDate(2014, 12, 1), QTime(23, 7));
    QCOMPARE(SceneInfoText(&fx.Mgr(), when),
             QStringLiteral("Date/Time:01/12/2014 23:07\r\n"
                            "Devices information:\r\n"
                            "\tNO.\tAlias\t\tHostName\t\tType\r\n"
                            "\r\n"
                            "scene settings:\r\n"
                            "\tNO.\tName\t\t\t\tRX-Total\t\t\tTX-Total\r\n"
                            "\r\n"));
}

void TestSummaryExport::padIpAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("padded");
    // Each part is filled with blanks on the left to three characters: 1 becomes two blanks and 1,
    // while 192 stays as it is.
    QTest::newRow("mixed widths") << "192.168.1.10" << "192.168.  1. 10";
    QTest::newRow("short parts") << "10.0.0.1" << " 10.  0.  0.  1";
    QTest::newRow("empty") << "" << "";
    // This splits into 1, nothing, 255 and nothing. Empty parts stay empty instead of becoming
    // three blanks, and no dot is lost.
    QTest::newRow("empty parts kept") << "1..255." << "  1..255.";
}

void TestSummaryExport::padIpAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, padded);
    QCOMPARE(PadIpAddress(text), padded);
}

void TestSummaryExport::writeErrors()
{
    ProjectFixture fx;
    fx.BuildFullProject();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("summary.txt"));
    const QByteArray old("old summary\r\n");
    QVERIFY(ProjectFixture::WriteFile(path, old));

    // A full disk: the summary fails instead of leaving half a file behind a reported success.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // Only the soft limit is lowered, so the saved value can be set again without privileges. The
    // summary must be longer than 512 bytes for the write to fail, hence the full project.
    limit.rlim_cur = 512;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is checked only after the limit is restored, because a failing QVERIFY leaves the
    // function at once and would keep the limit for the rest of the run.
    const bool ok = fx.Mgr().ExportSceneInfoFile(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(!ok);
    QCOMPARE(ProjectFixture::ReadFile(path), old);
    // Hidden files are listed too, so a temporary file left beside the old summary would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("summary.txt")});

    // This must come before the call. The test also fails if the message never appears, so it
    // depends on the filter rule set in initTestCase.
    QTest::ignoreMessage(QtDebugMsg, "Can't open the file!");
    QVERIFY(!fx.Mgr().ExportSceneInfoFile(dir.filePath(QStringLiteral("no/such/summary.txt"))));
}

QTEST_GUILESS_MAIN(TestSummaryExport)
#include "tst_summaryexport.moc"
