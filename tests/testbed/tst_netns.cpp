#include <QtTest>
#include <QNetworkInterface>

// The test bed itself: every test runs in a namespace holding only lo and the test interfaces.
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
};

QTEST_GUILESS_MAIN(TestNetns)
#include "tst_netns.moc"
