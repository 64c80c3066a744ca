/*
 * Tests that a key looked up in the code table leaves as a packet for the unit's address and is
 * reported back by signal. LookupIrCode answers at once: true means a completion comes later from
 * the event loop, false means none comes and no connection is opened. The tests therefore wait on
 * signal spies and compare what the listener received with packets built from the same table.
 * initTestCase has to succeed first, as it writes that table and reads the address the other tests
 * share.
 */
#include "core/ir/ircomm.h"
#include "core/ir/irctrldb.h"
#include "core/unit/qxidev.h"
#include "support/fakeirlistener.h"
#include "support/irfixturedb.h"
#include "support/nothingfollows.h"

#include <QtTest>
#include <QTemporaryDir>

// A unit looking up infrared codes and handing them to its infrared channel, against a fixture code table
// and a fake infrared listener at the unit's address.
class TestQxiDevIr : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_strDb;
    QString m_strAddr;

    struct Unit
    {
        // Declared before the spies, which connect to it while they are constructed and are
        // destroyed before it.
        CQXIDev dev{nullptr, CQXIDev::E_DT_RX, "zq", false, CQXIDev::E_CT_TELNET, nullptr};
        QSignalSpy completed{&dev, &CQXIDev::OnCmdCompleted};
        QSignalSpy log{&dev, &CQXIDev::OnProgressLog};
        explicit Unit(const QString& addr)
        {
            dev.SetHostName("ZQ-RX-0001", true);
            dev.SetName("Lobby TV");
            dev.SetIpAddr(addr);
        }
    };

    // Uses the same packet builder as the code table class, so comparisons prove which codes
    // arrived and in what order, not that the packet layout is right.
    static QByteArray Expected(CIrCtrlDb& db, const QString& ctrlId, const QString& key)
    {
        QByteArray p;
        if (!CIrCtrlDb::BuildIrPacket(&db, ctrlId, key, p))
            qWarning() << "fixture lacks" << ctrlId << key;
        return p;
    }

private slots:
    void initTestCase()
    {
        // The spies store signal arguments by meta type, so the types are registered before the
        // first Unit exists.
        qRegisterMetaType<E_CommResult>();
        qRegisterMetaType<E_ControlObject>();
        qRegisterMetaType<CQXIDev*>();
        QVERIFY(m_dir.isValid());
        m_strAddr = qEnvironmentVariable("QXI_TEST_ADDR");
        QVERIFY(!m_strAddr.isEmpty());
        m_strDb = m_dir.filePath("ZQRCControlTable.db");
        // The two keys carry different data, so their packets can be told apart. nothingToSend
        // relies on "Rewind" and "LG_PROJ" being absent here.
        QVERIFY(CreateIrFixtureDb(m_strDb, {
            {"SONY_TV_A", "Power", 0x01020304u, 0x05060708u, 38000, QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aa")},
            {"SONY_TV_A", "Mute", 7, 8, 36000, QByteArray::fromHex("b1b2")},
        }));
    }

    void codeSentAndCompletedOnce()
    {
        FakeIrListener listener;
        QVERIFY(listener.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        CIrCtrlDb db(m_strDb);
        Unit u(m_strAddr);
        u.dev.SetIrDev("SONY_TV_A");

        QVERIFY(u.dev.LookupIrCode(&db, u.dev.GetIrDev(), "Power"));
        QCOMPARE(u.completed.count(), 0); // the completion follows the true result, never inside it
        // wait() notices only signals emitted while it runs; a completion emitted inside the
        // lookup would be missed and end in a time-out.
        QVERIFY(u.completed.wait(2000));
        QCOMPARE(u.completed.count(), 1);
        const QList<QVariant> args = u.completed.at(0);
        QCOMPARE(args.at(0).value<CQXIDev*>(), &u.dev);
        QCOMPARE(args.at(1).value<E_ControlObject>(), E_CTRL_IR);
        QCOMPARE(args.at(2).value<E_CommResult>(), E_CR_SUCCEED);
        QCOMPARE(u.log.count(), 1);
        QCOMPARE(u.log.at(0).at(0).toString(), QStringLiteral("Device('Lobby TV') succeed to send ir code."));
        // Polled, because the unit can report success before the listener has read the bytes.
        QTRY_COMPARE(listener.Packets(), QList<QByteArray>({Expected(db, "SONY_TV_A", "Power")}));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(u.completed.count(), 1);
    }

    void twoKeyPressesOneCompletion()
    {
        FakeIrListener listener;
        QVERIFY(listener.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        CIrCtrlDb db(m_strDb);
        Unit u(m_strAddr);
        QVERIFY(u.dev.LookupIrCode(&db, "SONY_TV_A", "Mute"));
        // No event loop runs between the two lookups, so both codes are pending together and share
        // one connection and one completion.
        QVERIFY(u.dev.LookupIrCode(&db, "SONY_TV_A", "Power"));
        QVERIFY(u.completed.wait(2000));
        QTRY_COMPARE(listener.Packets(), QList<QByteArray>({Expected(db, "SONY_TV_A", "Mute"),
                                                            Expected(db, "SONY_TV_A", "Power")}));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(u.completed.count(), 1);
        QCOMPARE(u.completed.at(0).at(2).value<E_CommResult>(), E_CR_SUCCEED);
        QCOMPARE(listener.ConnectionCount(), 1);
    }

    void nothingToSend_data()
    {
        QTest::addColumn<bool>("tablePresent");
        QTest::addColumn<QString>("ctrlId");
        QTest::addColumn<QString>("key");
        QTest::newRow("unknown key") << true << "SONY_TV_A" << "Rewind";
        QTest::newRow("no code set chosen") << true << "" << "Power";
        QTest::newRow("unknown code set") << true << "LG_PROJ" << "Power";
        QTest::newRow("no code table") << false << "SONY_TV_A" << "Power";
    }
    void nothingToSend()
    {
        QFETCH(bool, tablePresent);
        QFETCH(QString, ctrlId);
        QFETCH(QString, key);
        FakeIrListener listener;
        QVERIFY(listener.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        // Nothing creates the "missing" subdirectory, so there is no table at that path.
        CIrCtrlDb db(tablePresent ? m_strDb : m_dir.filePath("missing/ZQRCControlTable.db"));
        Unit u(m_strAddr);
        QVERIFY(!u.dev.LookupIrCode(&db, ctrlId, key));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(u.completed.count(), 0);
        QCOMPARE(u.log.count(), 0);
        QCOMPARE(listener.ConnectionCount(), 0);
    }

    void refusedReportsFailureOnce()
    {
        CIrCtrlDb db(m_strDb);
        Unit u(m_strAddr); // nothing listens at the unit's infrared port
        // True even with no listener: the result covers only finding the code and handing it over.
        // The refusal arrives later as a completion with E_CR_FAILED.
        QVERIFY(u.dev.LookupIrCode(&db, "SONY_TV_A", "Power"));
        QVERIFY(u.completed.wait(2000));
        QCOMPARE(u.completed.at(0).at(1).value<E_ControlObject>(), E_CTRL_IR);
        QCOMPARE(u.completed.at(0).at(2).value<E_CommResult>(), E_CR_FAILED);
        QCOMPARE(u.log.count(), 1);
        QCOMPARE(u.log.at(0).at(0).toString(), QStringLiteral("Device('Lobby TV') fails to send ir code."));
        ConfirmNothingFollows(CIrComm::CONNECT_TIMEOUT_MS); // the connection timer started before the failure
        QCOMPARE(u.completed.count(), 1);
    }

    void followsTheUnitsAddress()
    {
        // Both listeners use the same port, so the second address has to differ from the first.
        const QString other = qEnvironmentVariable("QXI_TEST_ADDR2");
        FakeIrListener first, second;
        QVERIFY(first.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        QVERIFY(second.Listen(QHostAddress(other), QXI_IR_PORT));
        CIrCtrlDb db(m_strDb);
        Unit u(m_strAddr);
        QVERIFY(u.dev.LookupIrCode(&db, "SONY_TV_A", "Power"));
        QVERIFY(u.completed.wait(2000));
        // The first send has finished by now; a connection kept to the old address would deliver
        // "Mute" to the first listener, which the last comparison rules out.
        u.dev.SetIpAddr(other);
        QVERIFY(u.dev.LookupIrCode(&db, "SONY_TV_A", "Mute"));
        QVERIFY(u.completed.wait(2000));
        QTRY_COMPARE(second.Packets(), QList<QByteArray>({Expected(db, "SONY_TV_A", "Mute")}));
        QCOMPARE(first.Packets(), QList<QByteArray>({Expected(db, "SONY_TV_A", "Power")}));
    }
};

QTEST_GUILESS_MAIN(TestQxiDevIr)
#include "tst_qxidev_ir.moc"
