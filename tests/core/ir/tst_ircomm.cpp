/*
 * Runs CIrComm against listeners on real sockets and checks what reaches the other side and what
 * is reported back. A typical test starts a listener, attaches spies to the channel, queues
 * packets with AddToSendQueue and then lets the event loop run, because nothing is reported before
 * that. Packets queued together share one connection and end in one OnSendQueueReturn; a failure
 * also empties the queue. Since a surplus result could arrive late, many tests let more time pass
 * with ConfirmNothingFollows and count again.
 */
#include "core/ir/ircomm.h"
#include "support/fakeirlistener.h"
#include "support/netblackhole.h"
#include "support/nothingfollows.h"

#include <QtTest>
#include <QElapsedTimer>

// The infrared channel against a real listener: order, one result per sequence, and every way it fails.
class TestIrComm : public QObject
{
    Q_OBJECT
private:
    // Read from the environment in initTestCase, before any test uses it.
    QString m_strAddr;

    // Builds nCode + 70 bytes of one fill character, so packets can be told apart in the
    // listener's list. The first four bytes then hold the total size: nCode 10 gives 80 bytes
    // starting with 00 00 00 50 in hex.
    static QByteArray Packet(char fill, int nCode)
    {
        // Only the leading size word matters to the listener.
        QByteArray p(nCode + 70, fill);
        const quint32 n = quint32(p.size());
        // The highest byte goes first, whatever the byte order of the machine.
        p[0] = char(n >> 24);
        p[1] = char(n >> 16);
        p[2] = char(n >> 8);
        p[3] = char(n);
        return p;
    }

private slots:
    void initTestCase()
    {
        // The spies store the result as a QVariant, which needs the type registered before the
        // first of them is created.
        qRegisterMetaType<E_CommResult>();
        m_strAddr = qEnvironmentVariable("QXI_TEST_ADDR");
        QVERIFY(!m_strAddr.isEmpty());
        // Listener and channel share this constant, so a changed port would pass every other test;
        // the number is therefore fixed here.
        QCOMPARE(QXI_IR_PORT, quint16(5588));
    }

    void packetsLeaveInOrderWithOneResult()
    {
        FakeIrListener listener;
        QVERIFY(listener.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        CIrComm comm(m_strAddr);
        QSignalSpy results(&comm, &CIrComm::OnSendQueueReturn);
        QSignalSpy connected(&comm, &CIrComm::OnConnected);
        QSignalSpy closed(&listener, &FakeIrListener::connectionClosed);

        const QByteArray first = Packet('a', 10), second = Packet('b', 0);
        comm.AddToSendQueue(first);
        comm.AddToSendQueue(second);
        QCOMPARE(results.count(), 0); // never inside the caller
        QVERIFY(results.wait(2000));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<E_CommResult>(), E_CR_SUCCEED);
        QCOMPARE(connected.count(), 1);
        // The close may already have come in during the wait above, and waiting for it again would
        // then time out. The count is looked at first.
        QVERIFY(closed.count() == 1 || closed.wait(2000)); // the emptied queue ends the connection
        QCOMPARE(listener.Packets(), QList<QByteArray>({first, second}));
        QCOMPARE(listener.ConnectionCount(), 1);

        // The next key press connects again and has its own result.
        const QByteArray third = Packet('c', 3);
        comm.AddToSendQueue(third);
        QVERIFY(results.wait(2000));
        QCOMPARE(results.count(), 2);
        QCOMPARE(results.at(1).at(0).value<E_CommResult>(), E_CR_SUCCEED);
        QCOMPARE(listener.ConnectionCount(), 2);
        // Success is reported from the sending side, possibly before the listener has read the
        // bytes, so its list is polled.
        QTRY_COMPARE(listener.Packets().size(), 3);
        QCOMPARE(listener.Packets().last(), third);
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(results.count(), 2);
    }

    void packetQueuedFromTheResultHandler()
    {
        // A caller that sends the next code as soon as it hears of the last one.
        FakeIrListener listener;
        QVERIFY(listener.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        CIrComm comm(m_strAddr);
        QSignalSpy results(&comm, &CIrComm::OnSendQueueReturn);
        // Without this flag every result would queue another packet and the exchange would never
        // end.
        bool bQueued = false;
        // The handler runs inside the signal, while the channel is still finishing the first
        // sequence. The packet added there must not be cleared away with it, and it gets a result
        // of its own.
        connect(&comm, &CIrComm::OnSendQueueReturn, this, [&] {
            if (!bQueued) {
                bQueued = true;
                comm.AddToSendQueue(Packet('y', 1));
            }
        });
        comm.AddToSendQueue(Packet('x', 1));
        QTRY_COMPARE(results.count(), 2);
        QCOMPARE(results.at(1).at(0).value<E_CommResult>(), E_CR_SUCCEED);
        QTRY_COMPARE(listener.Packets(), QList<QByteArray>({Packet('x', 1), Packet('y', 1)}));
    }

    void refusedFailsOnceAndDropsTheQueue()
    {
        FakeIrListener listener; // not listening yet: refused
        CIrComm comm(m_strAddr);
        QSignalSpy results(&comm, &CIrComm::OnSendQueueReturn);
        comm.AddToSendQueue(Packet('s', 2));
        // Both packets fall to the one refused connection, so two packets give one failure.
        comm.AddToSendQueue(Packet('t', 2));
        QCOMPARE(results.count(), 0);
        QVERIFY(results.wait(2000));
        QCOMPARE(results.at(0).at(0).value<E_CommResult>(), E_CR_FAILED);
        QCOMPARE(comm.GetQueueSize(), 0);
        // Past the connection timer: the failure was the one and only result.
        ConfirmNothingFollows(CIrComm::CONNECT_TIMEOUT_MS);
        QCOMPARE(results.count(), 1);

        // What failed is not sent ahead of a later key press.
        QVERIFY(listener.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        // The same channel object is used again, which shows that a failure doesn't leave it
        // stuck. The listener must see only u, not s or t.
        comm.AddToSendQueue(Packet('u', 2));
        QVERIFY(results.wait(2000));
        QCOMPARE(results.count(), 2);
        QCOMPARE(results.at(1).at(0).value<E_CommResult>(), E_CR_SUCCEED);
        QTRY_COMPARE(listener.Packets(), QList<QByteArray>({Packet('u', 2)}));
    }

    void resetWhileSendingFailsOnce()
    {
        FakeIrListener listener;
        listener.SetMode(FakeIrListener::Stall);
        QVERIFY(listener.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        CIrComm comm(m_strAddr);
        QSignalSpy results(&comm, &CIrComm::OnSendQueueReturn);
        QSignalSpy accepted(&listener, &FakeIrListener::connectionAccepted);
        // Far more than the socket buffers hold, so the write is still going when the peer resets.
        comm.AddToSendQueue(Packet('z', 64 * 1024 * 1024));
        // This one waits behind the large packet and must be dropped with it, without a second
        // failure.
        comm.AddToSendQueue(Packet('w', 1));
        QVERIFY(accepted.wait(2000));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        // Being connected isn't a result yet: as long as the write is stuck, nothing may be
        // reported.
        QCOMPARE(results.count(), 0);
        listener.AbortConnections();
        QVERIFY(results.wait(2000));
        QCOMPARE(results.at(0).at(0).value<E_CommResult>(), E_CR_FAILED);
        QCOMPARE(comm.GetQueueSize(), 0);
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(results.count(), 1);
    }

    void hangUpAtAcceptGivesOneResult()
    {
        // Whether the kernel took the packet before the hang-up is a race; the single result is not.
        FakeIrListener listener;
        listener.SetMode(FakeIrListener::CloseAtAccept);
        QVERIFY(listener.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        CIrComm comm(m_strAddr);
        QSignalSpy results(&comm, &CIrComm::OnSendQueueReturn);
        // Each round waits for its result before the next packet is queued, so these are three
        // separate sequences. Only the count is checked, as the value may go either way.
        for (int i = 0; i < 3; ++i) {
            comm.AddToSendQueue(Packet('h', 5));
            QTRY_COMPARE(results.count(), i + 1);
        }
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(results.count(), 3);
        QCOMPARE(comm.GetQueueSize(), 0);
    }

    void connectionNeverCompletes()
    {
        const QString hole = QStringLiteral("198.18.0.77");
        QVERIFY(AddBlackHoleAddress(hole));
        CIrComm comm(hole);
        QSignalSpy results(&comm, &CIrComm::OnSendQueueReturn);
        QSignalSpy connected(&comm, &CIrComm::OnConnected);
        QElapsedTimer clock;
        // Started before the packet is queued, so the measured time covers the whole connection
        // timeout.
        clock.start();
        comm.AddToSendQueue(Packet('n', 1));
        QVERIFY(results.wait(CIrComm::CONNECT_TIMEOUT_MS + 2000));
        const qint64 elapsed = clock.elapsed();
        // The lower bound shows that the channel's timer ended the attempt and not an early
        // network error; 50 ms are allowed for a timer that fires slightly early.
        QVERIFY2(elapsed >= CIrComm::CONNECT_TIMEOUT_MS - 50, qPrintable(QString::number(elapsed)));
        QCOMPARE(results.at(0).at(0).value<E_CommResult>(), E_CR_FAILED);
        QCOMPARE(connected.count(), 0);
        QCOMPARE(comm.GetQueueSize(), 0);
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(results.count(), 1);
    }

    void unitWithoutAddress()
    {
        // A unit read from a project before any search has no address yet: one failure, no hang.
        CIrComm comm{QString()};
        QSignalSpy results(&comm, &CIrComm::OnSendQueueReturn);
        comm.AddToSendQueue(Packet('e', 1));
        // Even with no address to try, the failure must not arrive inside AddToSendQueue.
        QCOMPARE(results.count(), 0);
        QVERIFY(results.wait(CIrComm::CONNECT_TIMEOUT_MS + 1000));
        QCOMPARE(results.at(0).at(0).value<E_CommResult>(), E_CR_FAILED);
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(results.count(), 1);
    }

    void sendWithoutConnection()
    {
        CIrComm comm(m_strAddr);
        QSignalSpy results(&comm, &CIrComm::OnSendQueueReturn);
        // Called directly, past the queue and with no connection open. The failure is reported
        // before the call returns, unlike with AddToSendQueue, so no wait is needed.
        QVERIFY(!comm.DoSendData(Packet('q', 1)));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<E_CommResult>(), E_CR_FAILED);
    }

    void newHostForNextSequence()
    {
        // Both listen on the same port at different addresses, so the place where a packet arrives
        // shows which host was used.
        FakeIrListener first, second;
        QVERIFY(first.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        const QString other = qEnvironmentVariable("QXI_TEST_ADDR2");
        QVERIFY(second.Listen(QHostAddress(other), QXI_IR_PORT));
        CIrComm comm(m_strAddr);
        QSignalSpy results(&comm, &CIrComm::OnSendQueueReturn);
        comm.AddToSendQueue(Packet('1', 1));
        QVERIFY(results.wait(2000));
        // The host changes between two sequences, after the first result. The second packet must
        // open a connection to the new address, and the first listener must get nothing more.
        comm.SetHost(other);
        comm.AddToSendQueue(Packet('2', 1));
        QVERIFY(results.wait(2000));
        QTRY_COMPARE(second.Packets(), QList<QByteArray>({Packet('2', 1)}));
        QCOMPARE(first.Packets(), QList<QByteArray>({Packet('1', 1)}));
    }

    void destroyedMidSequenceSaysNothing()
    {
        FakeIrListener listener;
        listener.SetMode(FakeIrListener::Stall);
        QVERIFY(listener.Listen(QHostAddress(m_strAddr), QXI_IR_PORT));
        QSignalSpy accepted(&listener, &FakeIrListener::connectionAccepted);
        // Declared outside the block because the handler refers to it and it is read after the
        // channel is gone.
        int nResults = 0;
        {
            CIrComm comm(m_strAddr);
            connect(&comm, &CIrComm::OnSendQueueReturn, this, [&] { ++nResults; });
            // Large enough that the write is still under way when the block ends and the channel
            // is destroyed.
            comm.AddToSendQueue(Packet('d', 16 * 1024 * 1024));
            QVERIFY(accepted.wait(2000));
        }
        ConfirmNothingFollows(kLoopbackTurnsMs);
        // A result sent from the destructor would have been counted too, so 0 covers both the
        // destruction and the time after it.
        QCOMPARE(nResults, 0);
    }
};

QTEST_GUILESS_MAIN(TestIrComm)
#include "tst_ircomm.moc"
