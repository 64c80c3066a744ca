#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

#include "core/manager/qxidevmgr.h"
#include "core/net/devicesearcher.h"
#include "core/unit/qxidev.h"
#include "support/discoveryresponder.h"
#include "support/netnschange.h"
#include "support/nothingfollows.h"
#include "support/testnet.h"

// Discovery against fake units that answer real probes inside the private test namespace.
class TestDeviceSearcher : public QObject
{
    Q_OBJECT

    const CTestNet m_net;

    // What one search emitted, stamped in ms from the moment it started.
    struct T_Record
    {
        QElapsedTimer clock;
        QList<qint64> broadcastAt;
        QList<QList<QVariant>> broadcasts;
        QList<qint64> stopAt;
        QList<QList<QByteArray>> found;   // ip, host name, status
        QStringList firstArgs;            // first argument of each OnFoundDevice
        QList<qint64> probeAt;
    };

    static void Watch(QDeviceSearcher& searcher, T_Record& rec)
    {
        rec.clock.start();
        connect(&searcher, &QDeviceSearcher::OnStartBroadcast, &searcher, [&rec](int total, int current, QString addr) {
            rec.broadcastAt << rec.clock.elapsed();
            rec.broadcasts << QList<QVariant>({total, current, addr});
        });
        connect(&searcher, &QDeviceSearcher::OnStop, &searcher, [&rec] { rec.stopAt << rec.clock.elapsed(); });
        connect(&searcher, &QDeviceSearcher::OnFoundDevice, &searcher,
                [&rec](QString first, QByteArray ip, QByteArray host, QByteArray status) {
                    rec.firstArgs << first;
                    rec.found << QList<QByteArray>({ip, host, status});
                });
    }

    static QStringList Sorted(QStringList list)
    {
        list.sort();
        return list;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_net.IsSet());
        QVERIFY(CNetnsChange::InsideTestNamespace());
    }

    // Another program holding the reply port: the search fails and says why; it never reads as a search that
    // found nothing, and the manager's run ends without taking units offline.
    void busyReplyPortFailsTheSearch()
    {
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, 3334, QUdpSocket::DontShareAddress));

        QDeviceSearcher searcher(3);
        searcher.SetPassInterval(50);
        QSignalSpy stops(&searcher, &QDeviceSearcher::OnStop);
        QSignalSpy errors(&searcher, &QDeviceSearcher::OnError);
        QSignalSpy broadcasts(&searcher, &QDeviceSearcher::OnStartBroadcast);
        searcher.Start();
        QTRY_COMPARE(errors.count(), 1);
        QVERIFY2(errors.at(0).at(0).toString().contains("3334"), qPrintable(errors.at(0).at(0).toString()));
        QCOMPARE(errors.at(0).at(1).toBool(), true);
        QCOMPARE(broadcasts.count(), 0);
        QCOMPARE(stops.count(), 0);

        CQXIDevMgr mgr;
        CQXIDev* pDev = new CQXIDev(&mgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET);
        pDev->SetOnline(true);
        mgr.m_listDev.append(pDev);
        QStringList logs;
        connect(&mgr, &CQXIDevMgr::OnProgressLog, this, [&](const QString& l) { logs << l; });
        QSignalSpy mgrStops(&mgr, &CQXIDevMgr::OnSearchStop);
        QVERIFY(mgr.SearchDevices(false));
        QTRY_COMPARE(mgrStops.count(), 1);
        QCOMPARE(mgr.GetSearchState(), 0);
        const QString all = logs.join('\n');
        QVERIFY2(all.contains("Search failed: cannot listen for replies on UDP port 3334"), qPrintable(all));
        QVERIFY2(!all.contains("The search is complete."), qPrintable(all));
        QVERIFY(pDev->IsOnline());
    }

    // The real timing, once: probes at 0, 1000 and 2000 ms, the end at 3000 ms.
    void threePassesOneSecondApart()
    {
        CDiscoveryResponder unit{QHostAddress(m_net.addr)};
        QVERIFY(unit.Listen({m_net.iface}));
        unit.AddUnit("IPE1000-0A1B2C", "online");

        QDeviceSearcher searcher(3);
        T_Record rec;
        Watch(searcher, rec);
        connect(&unit, &CDiscoveryResponder::ProbeReceived, this, [&rec](const CDiscoveryResponder::T_Probe&) {
            rec.probeAt << rec.clock.elapsed();
        });
        searcher.Start();
        QTRY_COMPARE_WITH_TIMEOUT(rec.stopAt.size(), 1, 5000);
        // The last probe may still be on its way to the responder.
        QTRY_COMPARE(rec.probeAt.size(), 3);

        const QString addrs = m_net.addr + "," + m_net.addr3;
        QCOMPARE(rec.broadcasts, QList<QList<QVariant>>({{3, 1, addrs}, {3, 2, addrs}, {3, 3, addrs}}));
        QCOMPARE(rec.stopAt.size(), 1);
        const QList<qint64> expected = {0, 1000, 2000};
        QCOMPARE(rec.probeAt.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(qAbs(rec.broadcastAt[i] - expected[i]) <= 150, qPrintable(QString::number(rec.broadcastAt[i])));
            QVERIFY2(qAbs(rec.probeAt[i] - expected[i]) <= 150, qPrintable(QString::number(rec.probeAt[i])));
        }
        QVERIFY2(qAbs(rec.stopAt[0] - 3000) <= 150, qPrintable(QString::number(rec.stopAt[0])));

        for (const CDiscoveryResponder::T_Probe& probe : unit.Probes()) {
            QCOMPARE(probe.data, QByteArray(8, '\0'));
            QCOMPARE(probe.destination, QHostAddress("225.1.0.0"));
            QCOMPARE(probe.nDestinationPort, quint16(3333));
            QCOMPARE(probe.sender, QHostAddress(m_net.addr));
        }
        QCOMPARE(rec.found, QList<QList<QByteArray>>({{m_net.addr.toLatin1(), "IPE1000-0A1B2C", "online"}}));
        QCOMPARE(rec.firstArgs, QStringList({QString()}));
    }

    // One probe per (interface, broadcast address), sent from that address and leaving through that interface.
    void probeSources_data()
    {
        QTest::addColumn<QStringList>("change");       // ip address to add: cidr, broadcast, interface
        QTest::addColumn<QString>("linkDown");
        QTest::addColumn<QStringList>("expected");     // "address@interface"

        const QString a1 = m_net.addr, a3 = m_net.addr3;
        const QString i0 = m_net.iface, i1 = m_net.iface2;
        QTest::newRow("two addresses share a broadcast address")
            << QStringList() << QString() << QStringList({a1 + "@" + i0, a3 + "@" + i1});
        QTest::newRow("the same broadcast address on a second interface")
            << QStringList({"198.18.0.3/24", "198.18.0.255", i1}) << QString()
            << QStringList({a1 + "@" + i0, "198.18.0.3@" + i1, a3 + "@" + i1});
        QTest::newRow("a second broadcast address on one interface")
            << QStringList({"198.20.0.1/24", "198.20.0.255", i0}) << QString()
            << QStringList({a1 + "@" + i0, "198.20.0.1@" + i0, a3 + "@" + i1});
        QTest::newRow("one address on two interfaces")
            << QStringList({a1 + "/24", "198.18.0.255", i1}) << QString()
            << QStringList({a1 + "@" + i0, a1 + "@" + i1, a3 + "@" + i1});
        QTest::newRow("an interface that is not running")
            << QStringList() << i1 << QStringList({a1 + "@" + i0});
    }

    void probeSources()
    {
        QFETCH(QStringList, change);
        QFETCH(QString, linkDown);
        QFETCH(QStringList, expected);

        CNetnsChange net;
        if (!change.isEmpty())
            QVERIFY(net.AddAddress(change[0], change[1], change[2]));
        if (!linkDown.isEmpty())
            QVERIFY(net.SetLinkDown(linkDown));

        CDiscoveryResponder unit{QHostAddress(m_net.addr)};
        QVERIFY(unit.Listen({m_net.iface, m_net.iface2}));

        QDeviceSearcher searcher(1);
        searcher.SetPassInterval(50);
        T_Record rec;
        Watch(searcher, rec);
        searcher.Start();
        QTRY_COMPARE(rec.stopAt.size(), 1);
        // Datagrams sent before the stop may still be on their way to the responder.
        QTRY_VERIFY(unit.Probes().size() >= expected.size());

        QStringList seen;
        for (const CDiscoveryResponder::T_Probe& probe : unit.Probes())
            seen << probe.sender.toString() + "@" + probe.strInterface;
        QCOMPARE(Sorted(seen), Sorted(expected));

        QStringList sentFrom;
        for (const QString& e : expected)
            sentFrom << e.section('@', 0, 0);
        QCOMPARE(rec.broadcasts.size(), 1);
        QCOMPARE(Sorted(rec.broadcasts[0][2].toString().split(',')), Sorted(sentFrom));
    }

    // Without an address to probe from, the search ends kNoAddressEndMs after its first pass.
    void endsSoonWithoutAddress()
    {
        CNetnsChange net;
        QVERIFY(net.SetLinkDown(m_net.iface));
        QVERIFY(net.SetLinkDown(m_net.iface2));

        QDeviceSearcher searcher(3);
        T_Record rec;
        Watch(searcher, rec);
        searcher.Start();
        QCOMPARE(rec.broadcasts, QList<QList<QVariant>>({{3, 1, QString()}}));
        QTRY_COMPARE(rec.stopAt.size(), 1);
        // A precise timer: never before its time.
        QVERIFY2(rec.stopAt[0] >= QDeviceSearcher::kNoAddressEndMs && rec.stopAt[0] <= 500,
                 qPrintable(QString::number(rec.stopAt[0])));
        ConfirmNothingFollows(QDeviceSearcher::kNoAddressEndMs); // a second end would come within it
        QCOMPARE(rec.stopAt.size(), 1);
        QCOMPARE(rec.broadcasts.size(), 1);
    }

    // The early end belongs to its own search: Stop cancels it, and a new search is not cut short by it.
    void earlyEndBelongsToItsSearch_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("stop") << false;
        QTest::newRow("start again") << true;
    }

    void earlyEndBelongsToItsSearch()
    {
        QFETCH(bool, restart);

        // A pass or an end after the stop would come within one pass.
        const int kPassMs = 200;
        QDeviceSearcher searcher(3);
        searcher.SetPassInterval(kPassMs);
        T_Record rec;
        Watch(searcher, rec);
        {
            CNetnsChange net;
            QVERIFY(net.SetLinkDown(m_net.iface));
            QVERIFY(net.SetLinkDown(m_net.iface2));
            searcher.Start();
            QCoreApplication::processEvents();
            searcher.Stop();
        }
        if (!restart) {
            ConfirmNothingFollows(QDeviceSearcher::kNoAddressEndMs); // the stopped search's end would come within it
            QCOMPARE(rec.stopAt.size(), 0);
            return;
        }
        searcher.Start();
        QTRY_COMPARE_WITH_TIMEOUT(rec.stopAt.size(), 1, 3000);
        QVERIFY2(rec.stopAt[0] >= 550, qPrintable(QString::number(rec.stopAt[0])));
        QCOMPARE(rec.broadcasts.size(), 4);   // the first search's one pass, then three
        ConfirmNothingFollows(kPassMs);
        QCOMPARE(rec.stopAt.size(), 1);
    }

    // The failure belongs to its own search as well. A search stopped before its failure is told (the reply port
    // is taken) tells nothing more; one started again at once, with the port free, reports only its own end.
    void failEndBelongsToItsSearch_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("stop") << false;
        QTest::newRow("start again") << true;
    }

    void failEndBelongsToItsSearch()
    {
        QFETCH(bool, restart);

        QDeviceSearcher searcher(3);
        T_Record rec;
        Watch(searcher, rec);
        QSignalSpy errors(&searcher, &QDeviceSearcher::OnError);
        {
            QUdpSocket holder;
            QVERIFY(holder.bind(QHostAddress::AnyIPv4, 3334, QUdpSocket::DontShareAddress));
            searcher.Start();
            if (!restart)
                searcher.Stop();
        }
        if (!restart) {
            ConfirmNothingFollows(QDeviceSearcher::kFailEndMs); // the stopped search's failure would come within it
            QCOMPARE(errors.count(), 0);
            QCOMPARE(rec.stopAt.size(), 0);
            return;
        }
        CNetnsChange net;
        QVERIFY(net.SetLinkDown(m_net.iface));
        QVERIFY(net.SetLinkDown(m_net.iface2));
        searcher.Start();
        QTRY_VERIFY(!rec.stopAt.isEmpty() || !errors.isEmpty());
        ConfirmNothingFollows(QDeviceSearcher::kNoAddressEndMs);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));
        QCOMPARE(rec.stopAt.size(), 1);
        QCOMPARE(rec.broadcasts, QList<QList<QVariant>>({{3, 1, QString()}}));
    }

    // Three passes of duplicated replies, and a second unit with a known host name, give one report per host.
    void reportsEachHostOncePerSearch()
    {
        CDiscoveryResponder units{QHostAddress(m_net.addr)};
        QVERIFY(units.Listen({m_net.iface}));
        units.AddUnit("IPE1000-000001", "online");
        units.AddUnit("IPD1000-000002", "busy");
        units.SetCopies(2);
        CDiscoveryResponder twin{QHostAddress(m_net.addr3)};
        QVERIFY(twin.Listen({m_net.iface2}));
        twin.AddUnit("IPE1000-000001", "online");
        twin.SetReplyDelay(30);

        QDeviceSearcher searcher(3);
        searcher.SetPassInterval(100);
        T_Record rec;
        Watch(searcher, rec);
        searcher.Start();
        QTRY_COMPARE(rec.stopAt.size(), 1);

        QCOMPARE(units.Probes().size(), 3);
        QCOMPARE(twin.Probes().size(), 3);
        const QByteArray ip = m_net.addr.toLatin1();
        QCOMPARE(rec.found, QList<QList<QByteArray>>({{ip, "IPE1000-000001", "online"}, {ip, "IPD1000-000002", "busy"}}));
    }

    // Status from byte 8 and host name from byte 40, each up to a zero byte or the end of what was read.
    void replyLayout_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("expectedStatus");
        QTest::addColumn<QByteArray>("expectedHost");

        QTest::newRow("296 bytes") << 296 << QByteArray("online") << QByteArray("IPE1000-0A1B2C")
                                   << QByteArray("online") << QByteArray("IPE1000-0A1B2C");
        QTest::newRow("20 bytes: status cut, no host name") << 20 << QByteArray("0123456789ABCDEF")
                                   << QByteArray("IPE1000-0A1B2C") << QByteArray("0123456789AB") << QByteArray();
        QTest::newRow("40 bytes: no host name") << 40 << QByteArray("st") << QByteArray("IPE1000-0A1B2C")
                                   << QByteArray("st") << QByteArray();
        QTest::newRow("41 bytes: one byte of host name") << 41 << QByteArray("st") << QByteArray("IPE1000-0A1B2C")
                                   << QByteArray("st") << QByteArray("I");
        QTest::newRow("300 bytes: read as 296") << 300 << QByteArray("online") << QByteArray(260, 'N')
                                   << QByteArray("online") << QByteArray(256, 'N');
        QTest::newRow("4 bytes: nothing") << 4 << QByteArray("online") << QByteArray("IPE1000-0A1B2C")
                                   << QByteArray() << QByteArray();
    }

    void replyLayout()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, expectedStatus);
        QFETCH(QByteArray, expectedHost);

        CDiscoveryResponder unit{QHostAddress(m_net.addr)};
        QVERIFY(unit.Listen({m_net.iface}));
        unit.AddUnit(host, status);
        unit.SetReplySize(size);
        unit.SetCopies(2);

        QDeviceSearcher searcher(2);
        searcher.SetPassInterval(50);
        T_Record rec;
        Watch(searcher, rec);
        searcher.Start();
        QTRY_COMPARE(rec.stopAt.size(), 1);
        QCOMPARE(rec.found, QList<QList<QByteArray>>({{m_net.addr.toLatin1(), expectedHost, expectedStatus}}));
    }

    // Stop ends quietly and stops reading; a new search, after Stop or during a search, reports every unit again.
    void newSearchReportsAgain()
    {
        CDiscoveryResponder unit{QHostAddress(m_net.addr)};
        QVERIFY(unit.Listen({m_net.iface}));
        unit.AddUnit("IPE1000-000001", "online");

        // A pass after the stop would come within one pass; a reply read while idle within a loopback turn.
        const int kPassMs = 100;
        QDeviceSearcher searcher(3);
        searcher.SetPassInterval(kPassMs);
        T_Record rec;
        Watch(searcher, rec);
        searcher.Start();
        QTRY_COMPARE(rec.found.size(), 1);
        searcher.Stop();
        unit.SendReplies(QHostAddress(m_net.addr));   // not read while idle
        ConfirmNothingFollows(qMax(kPassMs, kLoopbackTurnsMs));
        QCOMPARE(rec.stopAt.size(), 0);
        QCOMPARE(rec.found.size(), 1);
        QCOMPARE(rec.broadcasts.size(), 1);

        searcher.Start();
        QTRY_COMPARE(rec.found.size(), 2);
        searcher.Start();   // restarted while searching
        QTRY_COMPARE(rec.stopAt.size(), 1);
        QCOMPARE(rec.found.size(), 3);
        QCOMPARE(rec.broadcasts.size(), 1 + 1 + 3);
    }

    // A burst of replies larger than the kernel's default receive buffer holds arrives whole.
    void burstOfRepliesIsKept()
    {
        static QStringList s_trace;
        s_trace.clear();
        // The receive buffer's traces stay quiet unless turned on.
        QLoggingCategory::setFilterRules(QStringLiteral("roomdesk.core.net.search.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& msg) { s_trace << msg; });

        CDiscoveryResponder crowd{QHostAddress(m_net.addr)};
        QVERIFY(crowd.Listen({m_net.iface}));
        const int nUnits = 600;
        for (int i = 0; i < nUnits; ++i)
            crowd.AddUnit("IPD1000-" + QByteArray::number(i).rightJustified(6, '0'), "online");

        QDeviceSearcher searcher(1);
        searcher.SetPassInterval(500);
        T_Record rec;
        Watch(searcher, rec);
        searcher.Start();
        QTRY_COMPARE(rec.stopAt.size(), 1);
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        QCOMPARE(rec.found.size(), nUnits);
        const QStringList setLines = s_trace.filter("Set new udpSocke size result:");
        QCOMPARE(setLines.size(), 1);
        const QRegularExpressionMatch m =
            QRegularExpression("^Set new udpSocke size result: 0     size is: (\\d+)$").match(setLines[0]);
        QVERIFY2(m.hasMatch(), qPrintable(setLines[0]));
        QVERIFY(m.captured(1).toInt() >= 1048576);
        QCOMPARE(s_trace.filter(QRegularExpression("^old udpSocke size: \\d+     error: 0$")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDeviceSearcher)
#include "tst_devicesearcher.moc"
