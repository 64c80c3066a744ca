#pragma once
// The unit card (the picture that follows the cursor in every unit and cell drag) and the drag payloads.

#include <QByteArray>
#include <QPixmap>
#include <QtGlobal>

class CQXIDev;
class QMimeData;
class QPainter;
class QWidget;

constexpr int DEVICE_CARD_WIDTH = 196;
constexpr int DEVICE_CARD_HEIGHT = 112;
// The cursor holds the card at the middle of its lower edge.
constexpr int DEVICE_CARD_HOTSPOT_X = DEVICE_CARD_WIDTH / 2;
constexpr int DEVICE_CARD_HOTSPOT_Y = DEVICE_CARD_HEIGHT;
constexpr int DRAG_PAYLOAD_SIZE = 12;
// Alpha of every pixel of a drag picture: about 70 % opaque.
constexpr int DRAG_PICTURE_ALPHA = 180;

// Paints the card with its top-left corner at the painter's origin (the device must be at least 196 x 112).
// Leaves the painter's font and clip region changed: end the painter right after it.
void DrawDeviceCard(QPainter* pPainter, CQXIDev* pDev);

// The card as a drag picture: 196 x 112, every pixel at alpha 180.
QPixmap DeviceDragPixmap(CQXIDev* pDev);

// Three big-endian qint32, nothing before or after them.
QByteArray BuildDragPayload(qint32 nFirst, qint32 nSecond, qint32 nThird);
// Unit handle (registered on the way), hot spot x 98, hot spot y 112.
QByteArray BuildUnitPayload(CQXIDev* pDev);
// The MIME format of a unit drag: TX and RX units only, else null.
const char* UnitDragFormat(CQXIDev* pDev);

// The three integers of a payload of the given format; false unless the data carry that format with exactly
// 12 bytes.
bool ReadDragPayload(const QMimeData* pData, const char* format, qint32& nFirst, qint32& nSecond,
                     qint32& nThird);
// The unit of a TX or RX drag (format MIME_DEV_TX_ITEM or MIME_DEV_RX_ITEM): null unless the format is
// present, the payload is exactly 12 bytes, the handle is of a live unit and the unit's type is the format's.
CQXIDev* ReadUnitPayload(const QMimeData* pData, const char* format);
// A unit of either unit format (TX first).
CQXIDev* ReadAnyUnitPayload(const QMimeData* pData);

// The cell of a cell drag (MIME_CELL_ITEM): null unless the payload is exactly 12 bytes and the handle is of
// a registered cell; row and column are written only on success.
void* ReadCellPayload(const QMimeData* pData, int* pRow = nullptr, int* pColumn = nullptr);

// Runs a unit drag from the source widget with the card picture and the unit payload, offering copy and move
// (copy by default). Does nothing for a unit that is neither TX nor RX. Returns whether a drag ran.
bool StartUnitDrag(QWidget* pSource, CQXIDev* pDev);
