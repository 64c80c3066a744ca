#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

#include "console/widgets/devicecard.h"
#include "console/widgets/dragformats.h"
#include "console/widgets/handleregistry.h"
#include "console/window/txdroptile.h"
#include "core/manager/qxidevmgr.h"
#include "uisupport/consolefixture.h"

namespace {

// A tile whose own rule only records what reached it, and takes a drop only when it could read its TX. The
// handlers are called straight, as the "To all screens" tile hands its drops on: Qt's own routing would not
// even deliver a drop whose enter was refused.
class ProbeTile : public CTxDropTile
{
public:
    using CTxDropTile::dragEnterEvent;
    using CTxDropTile::dragLeaveEvent;
    using CTxDropTile::dragMoveEvent;
    using CTxDropTile::dropEvent;

    int m_nDrops = 0;
    CQXIDev* m_pLast = nullptr;

protected:
    void TxDropped(QDropEvent* event) override
    {
        ++m_nDrops;
        m_pLast = DroppedTx(event);
        if (m_pLast)
            event->acceptProposedAction();
        else
            event->ignore();
    }
};

} // namespace

class TestTxDropTile : public QObject
{
    Q_OBJECT
private slots:
    void onlyTxDragsGetIn_data();
    void onlyTxDragsGetIn();
    void leaveIsIgnored();
};

void TestTxDropTile::onlyTxDragsGetIn_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("unit"); // whose payload: "tx", "rx", "gone" (a TX removed before the drop)
    QTest::addColumn<bool>("bWelcome"); // enter and move accepted, the drop handed to the tile's rule
    QTest::addColumn<bool>("bRead");    // the tile's rule reads the TX back

    QTest::newRow("tx") << QByteArray(MIME_DEV_TX_ITEM) << "tx" << true << true;
    // The format opens the door; what the payload holds is the tile's to judge.
    QTest::newRow("rx under the tx format") << QByteArray(MIME_DEV_TX_ITEM) << "rx" << true << false;
    QTest::newRow("tx removed while dragged") << QByteArray(MIME_DEV_TX_ITEM) << "gone" << true << false;
    QTest::newRow("rx") << QByteArray(MIME_DEV_RX_ITEM) << "rx" << false << false;
    QTest::newRow("tx under the rx format") << QByteArray(MIME_DEV_RX_ITEM) << "tx" << false << false;
    QTest::newRow("cell") << QByteArray(MIME_CELL_ITEM) << "tx" << false << false;
    QTest::newRow("text") << QByteArray("text/plain") << "tx" << false << false;
}

void TestTxDropTile::onlyTxDragsGetIn()
{
    QFETCH(QByteArray, format);
    QFETCH(QString, unit);
    QFETCH(bool, bWelcome);
    QFETCH(bool, bRead);
    ConsoleFixture fx;
    CQXIDev* tx = fx.AddOnlineUnit("TXA-000001", "Camera", "198.18.7.1");
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Screen", "198.18.7.3");
    QMimeData mime;
    mime.setData(QString::fromLatin1(format), BuildUnitPayload(unit == QLatin1String("rx") ? rx : tx));
    if (unit == QLatin1String("gone")) {
        const qint32 handle = CHandleRegistry::Instance().UnitHandle(tx);
        QVERIFY(fx.Mgr().RemoveDevice(tx));
        QTRY_VERIFY(!CHandleRegistry::Instance().IsKnown(handle));
    }

    ProbeTile tile;
    QVERIFY(tile.acceptDrops());
    const QPoint at(5, 5);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // Each event starts accepted, so that a refusal has to be said.
    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    enter.accept();
    tile.dragEnterEvent(&enter);
    QCOMPARE(enter.isAccepted(), bWelcome);
    QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    move.accept();
    tile.dragMoveEvent(&move);
    QCOMPARE(move.isAccepted(), bWelcome);

    QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    drop.accept();
    tile.dropEvent(&drop);
    QCOMPARE(tile.m_nDrops, bWelcome ? 1 : 0);
    QCOMPARE(tile.m_pLast, bRead ? tx : static_cast<CQXIDev*>(nullptr));
    QCOMPARE(drop.isAccepted(), bRead);
}

void TestTxDropTile::leaveIsIgnored()
{
    ProbeTile tile;
    QDragLeaveEvent leave;
    tile.dragLeaveEvent(&leave);
    QVERIFY(!leave.isAccepted());
    QCOMPARE(tile.m_nDrops, 0);
}

QTEST_MAIN(TestTxDropTile)
#include "tst_txdroptile.moc"
