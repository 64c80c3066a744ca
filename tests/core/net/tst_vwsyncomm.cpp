/*
 * Starts CVWSynComm in a test network namespace and checks the datagrams that reach a multicast
 * listener: their bytes, destination, sender, interface and order. Each test opens its
 * CMulticastListener before calling Start, because a datagram sent earlier would go unheard.
 * Sources turns what was heard into sorted text, so tests that use it ignore arrival order, while
 * callsKeepTheirOrder compares payloads sender by sender.
 */
#include <QtTest>

#include "core/net/vwsyncomm.h"
#include "support/multicastlistener.h"
#include "support/netnschange.h"
#include "support/testnet.h"
#include "support/nothingfollows.h"

#include <QNetworkInterface>

// The reconnect notice, heard by a multicast listener on both test interfaces.
class TestVWSynComm : public QObject
{
    Q_OBJECT

    const CTestNet m_net;

    // "sender@interface" of each datagram heard.
    static QStringList Sources(const CMulticastListener& listener)
    {
        QStringList sources;
        for (const QNetworkDatagram& d : listener.Datagrams())
            sources << d.senderAddress().toString() + "@" + QNetworkInterface::interfaceNameFromIndex(int(d.interfaceIndex()));
        // Datagrams from different interfaces may arrive in either order. Sorting makes the
        // comparison stable, but the expected list must be sorted too: noticeSources sorts its
        // own, noticeBytes writes it in order.
        sources.sort();
        return sources;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so noticeSources never changes
        // addresses or links outside the test namespace.
        QVERIFY(m_net.IsSet());
        QVERIFY(CNetnsChange::InsideTestNamespace());
    }

    void noticeBytes_data()
    {
        QTest::addColumn<QString>("hostNames");
        QTest::addColumn<QByteArray>("expected");
        // With no host name the prefix still goes out, including its trailing space.
        QTest::newRow("no host name") << QString() << QByteArray("msg_b_reconnect ");
        QTest::newRow("one unit") << QString("IPD1000-000001 ") << QByteArray("msg_b_reconnect IPD1000-000001 ");
        QTest::newRow("two units") << QString("IPD1000-000001 IPD1000-000002 ")
                                   << QByteArray("msg_b_reconnect IPD1000-000001 IPD1000-000002 ");
        // The two UTF-8 bytes c3 a9 form one character, which must leave as the single byte e9.
        QTest::newRow("latin-1") << QString::fromUtf8("Salle-\xc3\xa9t\xc3\xa9 ") << QByteArray("msg_b_reconnect Salle-\xe9t\xe9 ");
    }

    // One notice from each (interface, broadcast address): qxt0's two addresses share one, qxt1 has its own.
    void noticeBytes()
    {
        QFETCH(QString, hostNames);
        QFETCH(QByteArray, expected);

        CMulticastListener listener;
        QVERIFY(listener.Listen());
        CVWSynComm comm;
        comm.Start(hostNames);
        QVERIFY(listener.WaitForDatagrams(2));
        // The wait above ends at two datagrams, so a third, such as one from qxt0's second
        // address, would only show up here.
        ConfirmNothingFollows(kLoopbackTurnsMs);

        QCOMPARE(Sources(listener), QStringList({m_net.addr + "@" + m_net.iface, m_net.addr3 + "@" + m_net.iface2}));
        for (const QNetworkDatagram& d : listener.Datagrams()) {
            QCOMPARE(d.data(), expected);
            QCOMPARE(d.destinationAddress(), QHostAddress("226.1.0.0"));
            QCOMPARE(d.destinationPort(), 1234);
        }
    }

    void noticeSources_data()
    {
        // Either empty or exactly three entries, since noticeSources indexes 0 to 2 after checking
        // only for empty.
        QTest::addColumn<QStringList>("change");       // ip address to add: cidr, broadcast, interface
        QTest::addColumn<QStringList>("linkDown");
        QTest::addColumn<QStringList>("expected");     // "address@interface"

        const QString a1 = m_net.addr, a3 = m_net.addr3;
        const QString i0 = m_net.iface, i1 = m_net.iface2;
        QTest::newRow("the same broadcast address on a second interface")
            << QStringList({"198.18.0.3/24", "198.18.0.255", i1}) << QStringList()
            << QStringList({a1 + "@" + i0, "198.18.0.3@" + i1, a3 + "@" + i1});
        QTest::newRow("a second broadcast address on one interface")
            << QStringList({"198.20.0.1/24", "198.20.0.255", i0}) << QStringList()
            << QStringList({a1 + "@" + i0, "198.20.0.1@" + i0, a3 + "@" + i1});
        // Both senders have the same address here, so only the interface part of the text tells
        // the two notices apart.
        QTest::newRow("one address on two interfaces")
            << QStringList({a1 + "/24", "198.18.0.255", i1}) << QStringList()
            << QStringList({a1 + "@" + i0, a1 + "@" + i1, a3 + "@" + i1});
        QTest::newRow("an interface that is not running")
            << QStringList() << QStringList({i1}) << QStringList({a1 + "@" + i0});
        QTest::newRow("no interface running") << QStringList() << QStringList({i0, i1}) << QStringList();
    }

    void noticeSources()
    {
        QFETCH(QStringList, change);
        QFETCH(QStringList, linkDown);
        QFETCH(QStringList, expected);

        CNetnsChange net;
        if (!change.isEmpty())
            QVERIFY(net.AddAddress(change[0], change[1], change[2]));
        for (const QString& name : linkDown)
            QVERIFY(net.SetLinkDown(name));

        // The row's addresses and links are in place before the listener and the sender are
        // created.
        CMulticastListener listener;
        QVERIFY(listener.Listen());
        CVWSynComm comm;
        QString hostNames("IPD1000-000001 ");
        comm.Start(hostNames);
        // Asks for one datagram more than expected so that a surplus one is collected too. A
        // passing row never reaches that count, so the result is not checked.
        listener.WaitForDatagrams(expected.size() + 1, 300);

        expected.sort();
        QCOMPARE(Sources(listener), expected);
    }

    // Two walls in a row: two notices per address, in the order of the calls.
    void callsKeepTheirOrder()
    {
        CMulticastListener listener;
        QVERIFY(listener.Listen());
        CVWSynComm comm;
        QString first("IPD1000-000001 IPD1000-000002 "), second("IPD1000-000003 ");
        comm.Start(first);
        comm.Start(second);
        QVERIFY(listener.WaitForDatagrams(4));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(listener.Datagrams().size(), 4);

        // Two calls times two senders give the four datagrams. The senders may interleave, so
        // order is compared within each one.
        for (const QString& from : {m_net.addr, m_net.addr3}) {
            QList<QByteArray> heard;
            for (const QNetworkDatagram& d : listener.Datagrams()) {
                if (d.senderAddress() == QHostAddress(from))
                    heard << d.data();
            }
            QCOMPARE(heard, QList<QByteArray>({"msg_b_reconnect " + first.toLatin1(), "msg_b_reconnect " + second.toLatin1()}));
        }
    }
};

QTEST_GUILESS_MAIN(TestVWSynComm)
#include "tst_vwsyncomm.moc"
