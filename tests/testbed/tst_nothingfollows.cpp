/*
 * Tests ConfirmNothingFollows with events that do come: each row picks a kind of event and a
 * bound, one single-shot timer sets the event off at or shortly after the bound, and the event
 * must have taken effect when the helper returns. The effect shows in a flag or, for the deletion,
 * in a guarded pointer that turns null.
 */
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

#include "support/nothingfollows.h"

// The absence helper sees what the code does by its bound, however late within what a timer may be: its
// proofs are only as good as that.
class TestNothingFollows : public QObject
{
    Q_OBJECT

    enum E_Kind { CoarseTimer, LateTimerThenRoundTrip, DeletionAtTheBound };

private slots:
    void seesWhatComesByTheBound_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("boundMs");
        QTest::newRow("coarse timer, 100 ms") << int(CoarseTimer) << 100;
        QTest::newRow("coarse timer, 2000 ms") << int(CoarseTimer) << 2000;
        // The latest a coarse timer may fire, and what it sets off still has to cross loopback.
        QTest::newRow("5 % late, then a datagram, 100 ms") << int(LateTimerThenRoundTrip) << 100;
        QTest::newRow("5 % late, then a datagram, 2000 ms") << int(LateTimerThenRoundTrip) << 2000;
        QTest::newRow("deletion posted at the bound, 100 ms") << int(DeletionAtTheBound) << 100;
    }

    void seesWhatComesByTheBound()
    {
        QFETCH(int, kind);
        QFETCH(int, boundMs);

        QUdpSocket receiver;
        QUdpSocket sender;
        // Port 0 lets the system pick a free port; the sender asks for it through localPort.
        QVERIFY(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
        bool seen = false;
        connect(&receiver, &QUdpSocket::readyRead, this, [&] {
            while (receiver.hasPendingDatagrams())
                receiver.receiveDatagram();
            seen = true;
        });
        QPointer<QObject> doomed = new QObject;

        QTimer code;
        code.setSingleShot(true);
        switch (kind) {
        case CoarseTimer:
            code.setTimerType(Qt::CoarseTimer);
            code.setInterval(boundMs);
            connect(&code, &QTimer::timeout, this, [&] { seen = true; });
            break;
        case LateTimerThenRoundTrip:
            code.setTimerType(Qt::PreciseTimer);
            // Adds 5 % rounded up to whole milliseconds: 100 gives 100 + 119 / 20 = 105, and 2000
            // gives 2000 + 2019 / 20 = 2100. The precise timer type keeps Qt from adding a coarse
            // timer's tolerance on top.
            code.setInterval(boundMs + (boundMs + 19) / 20);
            connect(&code, &QTimer::timeout, this,
                    [&] { sender.writeDatagram("x", 1, QHostAddress::LocalHost, receiver.localPort()); });
            break;
        case DeletionAtTheBound:
            code.setTimerType(Qt::PreciseTimer);
            code.setInterval(boundMs);
            // deleteLater only posts an event, so the object goes only if the helper still
            // processes events after this timer has fired.
            connect(&code, &QTimer::timeout, this, [&] { doomed->deleteLater(); });
            break;
        }

        QElapsedTimer clock;
        clock.start();
        code.start();
        ConfirmNothingFollows(boundMs);
        const qint64 ms = clock.elapsed();

        // Seeing the event is not enough: the helper must also have waited its full time, or a
        // later event could slip past it.
        QVERIFY2(ms >= NothingFollowsWaitMs(boundMs), qPrintable(QString::number(ms)));
        if (kind == DeletionAtTheBound)
            QVERIFY(doomed.isNull());
        else
            QVERIFY(seen);
        // The other two kinds leave the object alive; after the deletion the pointer is null and
        // this does nothing.
        delete doomed.data();
    }
};

QTEST_GUILESS_MAIN(TestNothingFollows)
#include "tst_nothingfollows.moc"
