/*
 * Draws the card picture for unit and cell drags, and packs and unpacks the three-integer payload
 * that such a drag carries. On the way out StartUnitDrag picks the format by unit type, has the
 * unit's handle put first in the payload and runs the drag with the card as its picture. On the
 * way in the Read functions check format and size, then turn the handle back into an object
 * through CHandleRegistry. Pointers stay out of the payload, so an object gone by the time of the
 * drop reads as null.
 */
#include "console/widgets/devicecard.h"

#include <QDataStream>
#include <QDrag>
#include <QFont>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "console/widgets/dragformats.h"
#include "console/widgets/handleregistry.h"
#include "core/unit/qxidev.h"

void DrawDeviceCard(QPainter* pPainter, CQXIDev* pDev)
{
    if (!pPainter)
        return;
    const QRect outer(0, 0, DEVICE_CARD_WIDTH, DEVICE_CARD_HEIGHT);
    const QRect inner(2, 2, DEVICE_CARD_WIDTH - 4, DEVICE_CARD_HEIGHT - 4);

    // With the odd-even rule the area inside both rectangles counts as outside, so this fills just
    // a ring 2 pixels wide: outer 196 x 112, inner 192 x 108 at (2, 2).
    QPainterPath frame;
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRect(outer);
    frame.addRect(inner);
    pPainter->fillPath(frame, QColor(122, 163, 39));
    pPainter->fillRect(inner, QColor(187, 234, 255));

    // Without a unit the card is still painted, frame and background, but bears no text.
    if (!pDev)
        return;

    QFont font(QStringLiteral("Times"));
    font.setPointSize(8);
    pPainter->setFont(font);
    // Set after the frame is painted, so that a long name or address is cut off at the ring
    // instead of running over it.
    pPainter->setClipRect(inner);
    pPainter->setPen(Qt::black);

    QRect textRect(4, 4, 188, 104);
    pPainter->drawText(textRect, Qt::AlignLeft, pDev->GetEthAddr());
    // A fixed step, whatever the font's height.
    textRect.setTop(textRect.top() + 12);
    pPainter->drawText(textRect, Qt::AlignLeft, pDev->GetIpAddr());

    // setTop left the bottom edge in place, so the rectangle now spans 16 to 107 and the name is
    // centred in those 92 rows, a little below the middle of the card.
    font.setFamily(QStringLiteral("Verdana"));
    font.setWeight(QFont::Bold);
    font.setPointSize(12);
    pPainter->setFont(font);
    pPainter->drawText(textRect, Qt::AlignCenter, pDev->GetName());
}

QPixmap DeviceDragPixmap(CQXIDev* pDev)
{
    QPixmap pixmap(DEVICE_CARD_WIDTH, DEVICE_CARD_HEIGHT);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawDeviceCard(&painter, pDev);
    // DrawDeviceCard leaves the clip at the inner rectangle; with it still on, the fill below
    // would miss the ring and the frame would stay opaque.
    painter.setClipping(false);
    // DestinationIn keeps the colours already painted and scales their alpha by that of the fill:
    // an opaque pixel goes from 255 to 180.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(pixmap.rect(), QColor(0, 0, 0, DRAG_PICTURE_ALPHA));
    painter.end();
    return pixmap;
}

QByteArray BuildDragPayload(qint32 nFirst, qint32 nSecond, qint32 nThird)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // Writer and reader both name the byte order, and it has to stay the same in both. Handle 1
    // with the hot spot 98, 112 gives the bytes 00 00 00 01, 00 00 00 62, 00 00 00 70.
    stream.setByteOrder(QDataStream::BigEndian);
    stream << nFirst << nSecond << nThird;
    return data;
}

QByteArray BuildUnitPayload(CQXIDev* pDev)
{
    return BuildDragPayload(CHandleRegistry::Instance().UnitHandle(pDev), DEVICE_CARD_HOTSPOT_X,
                            DEVICE_CARD_HOTSPOT_Y);
}

const char* UnitDragFormat(CQXIDev* pDev)
{
    if (!pDev)
        return nullptr;
    switch (pDev->GetDevType()) {
    case CQXIDev::E_DT_TX:
        return MIME_DEV_TX_ITEM;
    case CQXIDev::E_DT_RX:
        return MIME_DEV_RX_ITEM;
    default:
        return nullptr;
    }
}

bool ReadDragPayload(const QMimeData* pData, const char* format, qint32& nFirst, qint32& nSecond,
                     qint32& nThird)
{
    if (!pData || !format || !pData->hasFormat(QLatin1String(format)))
        return false;
    const QByteArray data = pData->data(QLatin1String(format));
    // Checked before the outputs are touched: on a wrong format or size the caller's three
    // variables keep their values.
    if (data.size() != DRAG_PAYLOAD_SIZE)
        return false;
    QDataStream stream(data);
    stream.setByteOrder(QDataStream::BigEndian);
    stream >> nFirst >> nSecond >> nThird;
    return stream.status() == QDataStream::Ok;
}

CQXIDev* ReadUnitPayload(const QMimeData* pData, const char* format)
{
    if (!format)
        return nullptr;
    CQXIDev::DevType expected;
    if (qstrcmp(format, MIME_DEV_TX_ITEM) == 0)
        expected = CQXIDev::E_DT_TX;
    else if (qstrcmp(format, MIME_DEV_RX_ITEM) == 0)
        expected = CQXIDev::E_DT_RX;
    else
        return nullptr;

    qint32 handle = 0, x = 0, y = 0;
    if (!ReadDragPayload(pData, format, handle, x, y))
        return nullptr;
    CQXIDev* pDev = CHandleRegistry::Instance().Unit(handle);
    // The handle alone does not prove the type: a TX handle sent under the RX format is refused
    // here.
    if (!pDev || pDev->GetDevType() != expected)
        return nullptr;
    return pDev;
}

CQXIDev* ReadAnyUnitPayload(const QMimeData* pData)
{
    if (CQXIDev* pDev = ReadUnitPayload(pData, MIME_DEV_TX_ITEM))
        return pDev;
    return ReadUnitPayload(pData, MIME_DEV_RX_ITEM);
}

void* ReadCellPayload(const QMimeData* pData, int* pRow, int* pColumn)
{
    qint32 handle = 0, row = 0, column = 0;
    if (!ReadDragPayload(pData, MIME_CELL_ITEM, handle, row, column))
        return nullptr;
    void* pCell = CHandleRegistry::Instance().Cell(handle);
    if (!pCell)
        return nullptr;
    // Row and column are passed on as sent, not compared with any grid; a caller that indexes with
    // them has to check their range.
    if (pRow)
        *pRow = row;
    if (pColumn)
        *pColumn = column;
    return pCell;
}

bool StartUnitDrag(QWidget* pSource, CQXIDev* pDev)
{
    const char* format = UnitDragFormat(pDev);
    if (!format)
        return false;
    // The drag object takes over the MIME data, and Qt disposes of the drag object itself after
    // exec, so nothing is deleted here. True is returned for a cancelled drag too.
    auto* pMime = new QMimeData;
    pMime->setData(QLatin1String(format), BuildUnitPayload(pDev));
    auto* pDrag = new QDrag(pSource);
    pDrag->setMimeData(pMime);
    pDrag->setPixmap(DeviceDragPixmap(pDev));
    pDrag->setHotSpot(QPoint(DEVICE_CARD_HOTSPOT_X, DEVICE_CARD_HOTSPOT_Y));
    // The outcome is not used: the source changes nothing, whatever the target did.
    pDrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    return true;
}
