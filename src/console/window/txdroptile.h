#pragma once
// What the tiles of a group page share: they take drops (built accepting them), and a drag is welcome only
// when it carries a TX from the device list. A drop of any other format is ignored here; a TX drop goes to
// the tile's own rule, TxDropped, which decides whether the event is accepted.

#include <QWidget>

class CQXIDev;
class QDropEvent;

class CTxDropTile : public QWidget
{
    Q_OBJECT
public:
    explicit CTxDropTile(QWidget* parent = nullptr);

protected:
    // A drop that carries the TX format; the handle in it may be stale.
    virtual void TxDropped(QDropEvent* event) = 0;
    // The dropped TX: null for a stale handle, a malformed payload or a unit of another kind.
    static CQXIDev* DroppedTx(const QDropEvent* event);

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
