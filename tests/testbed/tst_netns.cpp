#include <QtTest>
#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>

// The test bed itself: every test runs in a namespace holding only lo and the test interfaces, in a scratch
// home that goes with the run unless QXI_NETNS_HOME names a home to keep.
class TestNetns : public QObject
{
    Q_OBJECT
private slots:
    void onlyTestInterfaces()
    {
        QStringList names;
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
            names << i.name();
        names.sort();
        QCOMPARE(names, QStringList({"lo", "qxt0", "qxt1"}));
        QCOMPARE(qgetenv("QXI_TEST_ADDR"), QByteArray("198.18.0.1"));
    }

    void home_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("scratch home, removed at the end") << false;
        QTest::newRow("QXI_NETNS_HOME, made and kept") << true;
    }

    // A test bed of its own (a namespace inside this one) runs a shell that tells its home and leaves a file
    // there.
    void home()
    {
        QFETCH(bool, kept);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString keptHome = dir.filePath(QStringLiteral("operator/home"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QXI_NETNS_INSIDE"));
        env.remove(QStringLiteral("QXI_NETNS_ORIGIN"));
        if (kept)
            env.insert(QStringLiteral("QXI_NETNS_HOME"), keptHome);
        else
            env.remove(QStringLiteral("QXI_NETNS_HOME"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(QXI_SOURCE_DIR "/tests/netns-run"),
                {QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("printf '%s\\n' \"$HOME\" \"$XDG_CONFIG_HOME\" \"$TMPDIR\" \"${QXI_NETNS_HOME-unset}\";"
                                " touch \"$HOME/made-here\" \"$TMPDIR/scratch-file\"; exit 7")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 7);
        const QStringList told = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(told.size(), 4);
        const QString home = told.at(0);
        QCOMPARE(told.at(1), home + QStringLiteral("/.config"));
        QCOMPARE(told.at(3), QStringLiteral("unset"));
        // Temporary files go with the run, also beside a kept home.
        QVERIFY(!QFileInfo::exists(told.at(2)));
        if (kept) {
            QCOMPARE(home, QFileInfo(keptHome).canonicalFilePath());
            QVERIFY(!told.at(2).startsWith(home));
            QVERIFY(QFileInfo::exists(keptHome + QStringLiteral("/made-here")));
        } else {
            QVERIFY2(home.startsWith(QStringLiteral("/tmp/qxitest.")), qPrintable(home));
            QVERIFY(!QFileInfo::exists(home));
            QVERIFY(!QFileInfo::exists(keptHome));
        }
    }
};

QTEST_GUILESS_MAIN(TestNetns)
#include "tst_netns.moc"
