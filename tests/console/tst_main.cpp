// The real program, started from a program folder of its own: one copy at a time, the configuration
// check, the save on a termination signal and a per-user project that cannot be read.

#include <QtTest>

#include "programrunner.h"

class TestMain : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTitle();
    void secondCopyIsRefused();
    void newCopyStartsAfterKill();
    void configurationError_data();
    void configurationError();
    void terminationSavesProjectAndList();
    void unreadableProjectIsKept_data();
    void unreadableProjectIsKept();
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

void TestMain::secondCopyIsRefused()
{
    ProgramRunner first;
    QVERIFY(first.Start());
    QVERIFY2(first.WaitForWindow(), qPrintable(first.Output()));

    ProgramRunner second;
    QVERIFY(second.Start());
    QVERIFY2(second.WaitForOutput(QStringLiteral("An instance of this application has been run!")),
             qPrintable(second.Output()));
    QVERIFY(!second.Output().contains(QStringLiteral("window shown:")));
    // Closing the box (here by the termination signal, which ends its loop) ends the copy with -1.
    second.Terminate();
    QCOMPARE(second.WaitForExit(), 255);

    // The first copy runs on and still ends normally.
    QVERIFY(!first.Output().contains(QStringLiteral("quit on signal")));
    first.Terminate();
    QCOMPARE(first.WaitForExit(), 0);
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

QTEST_GUILESS_MAIN(TestMain)
#include "tst_main.moc"
