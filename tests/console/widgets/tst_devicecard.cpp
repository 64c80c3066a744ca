/*
 * Checks the bytes of a drag from building to reading, the pixels of the drawn card and the life
 * of registry handles. A payload starts as a handle from the registry and two numbers, travels in
 * a QMimeData under a format name, and is turned back into a pointer only while the registry still
 * knows the handle. The registry is one shared instance for the whole process, so the tests ask it
 * for a handle and never expect a particular number.
 */
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTest>

#include "console/widgets/devicecard.h"
#include "console/widgets/dragformats.h"
#include "console/widgets/handleregistry.h"
#include "uisupport/consolefixture.h"

class TestDeviceCard : public QObject
{
    Q_OBJECT
private slots:
    void unitPayloadBytes();
    void cellPayload();
    void cardPixels();
    void drops();
    void handlesAreNeverReused();
};

void TestDeviceCard::unitPayloadBytes()
{
    ConsoleFixture fx;
    CQXIDev* tx = fx.AddOnlineUnit("TXA-000001", "Camera", "198.18.7.1");
    const QByteArray payload = BuildUnitPayload(tx);
    QCOMPARE(payload.size(), 12);
    const qint32 handle = CHandleRegistry::Instance().UnitHandle(tx);
    QVERIFY(handle != 0);
    // Spells the handle out as four bytes, highest first, without using the code under test: a
    // handle of 26 gives "1a", padded to "0000001a", then the bytes 00 00 00 1a. Without the
    // padding a short number would give fewer than four bytes.
    const QByteArray handleBytes = QByteArray::fromHex(QByteArray::number(quint32(handle), 16).rightJustified(8, '0'));
    QCOMPARE(payload.left(4), handleBytes);
    // Two more 32-bit numbers follow the handle, highest byte first: 0x62 is 98 and 0x70 is 112.
    // With the handle that makes the 12 bytes.
    QCOMPARE(payload.mid(4), QByteArray::fromHex("0000006200000070"));
    QCOMPARE(UnitDragFormat(tx), MIME_DEV_TX_ITEM);
    // A controller has no drag format. The cast is there because QCOMPARE wants both sides to have
    // the same type.
    QCOMPARE(UnitDragFormat(fx.AddController("CB520-01")), static_cast<const char*>(nullptr));
}

void TestDeviceCard::cellPayload()
{
    int cell = 0; // any address the owner registers stands for its cell
    const qint32 handle = CHandleRegistry::Instance().CellHandle(&cell);
    QMimeData mime;
    mime.setData(MIME_CELL_ITEM, BuildDragPayload(handle, 3, 5));
    QCOMPARE(mime.data(MIME_CELL_ITEM).mid(4), QByteArray::fromHex("0000000300000005"));
    int row = -1, col = -1;
    QCOMPARE(ReadCellPayload(&mime, &row, &col), static_cast<void*>(&cell));
    QCOMPARE(row, 3);
    QCOMPARE(col, 5);
    // A cell handle is no unit, and a forgotten cell is gone.
    QCOMPARE(CHandleRegistry::Instance().Unit(handle), static_cast<CQXIDev*>(nullptr));
    CHandleRegistry::Instance().ForgetCell(&cell);
    // Set back to a marker, so the last check shows that a failed read leaves the caller's row
    // alone.
    row = -1;
    QCOMPARE(ReadCellPayload(&mime, &row, &col), static_cast<void*>(nullptr));
    QCOMPARE(row, -1);
}

void TestDeviceCard::cardPixels()
{
    ConsoleFixture fx;
    // Eighty wide letters cannot fit the card, so this name has to be cut.
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", QString(80, QLatin1Char('W')), "198.18.7.3");
    // Four spare pixels each way leave white ground beside the card, where drawing past its edge
    // would show.
    QImage image(DEVICE_CARD_WIDTH + 4, DEVICE_CARD_HEIGHT + 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        DrawDeviceCard(&painter, rx);
    }
    const QRgb green = qRgb(122, 163, 39);
    const QRgb blue = qRgb(187, 234, 255);
    // The frame is never painted over, even by a long name that is cut at the inner edge.
    for (const QPoint& p : {QPoint(0, 0), QPoint(1, 1), QPoint(195, 111), QPoint(0, 56), QPoint(194, 56),
                            QPoint(195, 56), QPoint(98, 110)})
        QCOMPARE(image.pixel(p), green);
    // The frame is two pixels thick: (1, 1) is still green and (2, 2) is already blue. On the
    // right, columns 194 and 195 are green, and (196, 112) lies just outside the card.
    QCOMPARE(image.pixel(2, 2), blue);
    QCOMPARE(image.pixel(190, 106), blue);
    QCOMPARE(image.pixel(196, 112), qRgb(255, 255, 255));

    const QImage drag = DeviceDragPixmap(rx).toImage();
    QCOMPARE(drag.size(), QSize(196, 112));
    // One point on the frame and one inside it carry the same alpha, so the fading covers the
    // card's ground as well as its border.
    QCOMPARE(qAlpha(drag.pixel(0, 0)), DRAG_PICTURE_ALPHA);
    QCOMPARE(qAlpha(drag.pixel(3, 100)), DRAG_PICTURE_ALPHA);
}

void TestDeviceCard::drops()
{
    ConsoleFixture fx;
    CQXIDev* tx = fx.AddOnlineUnit("TXA-000001", "Camera", "198.18.7.1");
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", "Screen", "198.18.7.3");
    const qint32 txHandle = CHandleRegistry::Instance().UnitHandle(tx);

    struct Case {
        const char* name;
        const char* format;
        QByteArray data;
        CQXIDev* expected;
    };
    // A read succeeds only with a known handle, exactly 12 bytes and a unit of the kind that the
    // format names. Each of the other rows breaks one of these and must give null.
    const QList<Case> cases = {
        {"registered", MIME_DEV_TX_ITEM, BuildUnitPayload(tx), tx},
        {"registered rx", MIME_DEV_RX_ITEM, BuildUnitPayload(rx), rx},
        {"unknown handle", MIME_DEV_TX_ITEM, BuildDragPayload(0x7ffffff0, 98, 112), nullptr},
        {"handle zero", MIME_DEV_TX_ITEM, BuildDragPayload(0, 98, 112), nullptr},
        {"11 bytes", MIME_DEV_TX_ITEM, BuildUnitPayload(tx).left(11), nullptr},
        {"13 bytes", MIME_DEV_TX_ITEM, BuildUnitPayload(tx) + '\0', nullptr},
        {"rx under the tx format", MIME_DEV_TX_ITEM, BuildUnitPayload(rx), nullptr},
        {"tx under the rx format", MIME_DEV_RX_ITEM, BuildUnitPayload(tx), nullptr},
    };
    for (const Case& c : cases) {
        QMimeData mime;
        mime.setData(c.format, c.data);
        QVERIFY2(ReadUnitPayload(&mime, c.format) == c.expected, c.name);
        // ReadAnyUnitPayload gets no format from the caller, yet must keep the same rules as the
        // reader that does.
        QVERIFY2(ReadAnyUnitPayload(&mime) == c.expected, c.name);
    }
    // The right bytes under a format the reader was not asked for.
    QMimeData other;
    other.setData(MIME_DEV_RX_ITEM, BuildUnitPayload(tx));
    QCOMPARE(ReadUnitPayload(&other, MIME_DEV_TX_ITEM), static_cast<CQXIDev*>(nullptr));
    QCOMPARE(ReadUnitPayload(nullptr, MIME_DEV_TX_ITEM), static_cast<CQXIDev*>(nullptr));

    // A stale handle: the unit is gone.
    QMimeData stale;
    stale.setData(MIME_DEV_TX_ITEM, BuildUnitPayload(tx));
    // The payload was built while the unit existed, so its bytes stay well formed and only the
    // registry can tell that the handle is dead. QTRY_VERIFY runs the event loop while it waits,
    // which lets a deletion that was put off take place.
    QVERIFY(fx.Mgr().RemoveDevice(tx));
    QTRY_VERIFY(!CHandleRegistry::Instance().IsKnown(txHandle));
    QCOMPARE(ReadUnitPayload(&stale, MIME_DEV_TX_ITEM), static_cast<CQXIDev*>(nullptr));
}

void TestDeviceCard::handlesAreNeverReused()
{
    ConsoleFixture fx;
    QSet<qint32> seen;
    for (int i = 0; i < 20; ++i) {
        // Units made and destroyed in turn often land at the same address.
        auto* pDev = new CQXIDev(&fx.Mgr(), CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET);
        const qint32 h = CHandleRegistry::Instance().UnitHandle(pDev);
        // Asking twice for a living unit gives the same handle; only a new unit gets a new one.
        QCOMPARE(CHandleRegistry::Instance().UnitHandle(pDev), h);
        QVERIFY(!seen.contains(h));
        seen.insert(h);
        delete pDev;
        QCOMPARE(CHandleRegistry::Instance().Unit(h), static_cast<CQXIDev*>(nullptr));
    }
}

QTEST_MAIN(TestDeviceCard)
#include "tst_devicecard.moc"
