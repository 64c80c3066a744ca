/*
 * Drag enter, move and drop share one test that looks only at the format, so the payload is not
 * read until a subclass calls DroppedTx from its TxDropped.
 */
#include "console/window/txdroptile.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include "console/widgets/devicecard.h"
#include "console/widgets/dragformats.h"

namespace {

// The enter and move events derive from QDropEvent, so this one test serves all three handlers.
bool CarriesTx(const QDropEvent* event)
{
    return event->mimeData()->hasFormat(QStringLiteral(MIME_DEV_TX_ITEM));
}

} // namespace

CTxDropTile::CTxDropTile(QWidget* parent)
    : QWidget(parent)
{
    // Without this Qt delivers no drag or drop events to the widget.
    setAcceptDrops(true);
}

CQXIDev* CTxDropTile::DroppedTx(const QDropEvent* event)
{
    return ReadUnitPayload(event->mimeData(), MIME_DEV_TX_ITEM);
}

void CTxDropTile::dragEnterEvent(QDragEnterEvent* event)
{
    if (CarriesTx(event)) {
        event->acceptProposedAction();
        update();
    } else {
        event->ignore();
    }
}

void CTxDropTile::dragMoveEvent(QDragMoveEvent* event)
{
    if (CarriesTx(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CTxDropTile::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->ignore();
}

void CTxDropTile::dropEvent(QDropEvent* event)
{
    if (!CarriesTx(event)) {
        event->ignore();
        return;
    }
    TxDropped(event);
}
