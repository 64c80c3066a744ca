#pragma once
// Peers of the grid editor tests: a view with its own scene over a layout, drag payloads made from registry
// handles, drag events sent to cell items, a paint recorder and a catcher of the modal boxes a drop opens.

#include <QByteArray>
#include <QGraphicsSceneDragDropEvent>
#include <QImage>
#include <QList>
#include <QMimeData>
#include <QPaintDevice>
#include <QStringList>
#include <QTimer>
#include <memory>

class CGpCellItem;
class CQXIDev;
class CQXIScene;
class CTableGraphicsScene;
class CTableGraphicsView;

// A view and its graphics scene, laid out so that viewport and scene coordinates agree.
class GridView
{
public:
    explicit GridView(bool bRxOnly = false);
    ~GridView();
    CTableGraphicsView& View() { return *m_pView; }
    CTableGraphicsScene& Graphics() { return *m_pScene; }
    void Show(CQXIScene* pLayout);
    CGpCellItem* Item(int row, int col) const;
    QList<CGpCellItem*> Items() const;
    // Positions "r,c" of every marked cell, in row-major order.
    QStringList Marked() const;
    QStringList Selected() const;
    // The grid as drawn, at scene scale.
    QImage Render() const;

private:
    CTableGraphicsScene* m_pScene = nullptr;
    CTableGraphicsView* m_pView = nullptr;
};

// Payloads as the device list, the group tree and a cell drag write them.
QByteArray UnitPayload(CQXIDev* pDev);
QByteArray RawPayload(qint32 a, qint32 b, qint32 c);
std::unique_ptr<QMimeData> Mime(const QString& format, const QByteArray& payload);

// Sends one drag event of the given type to a cell item; returns whether the item accepted it.
bool SendDrag(CGpCellItem* pItem, QEvent::Type type, const QMimeData* pData);
// Enter, move and drop on one item.
void DropOn(CGpCellItem* pItem, const QMimeData* pData);

// Closes every modal box that opens while it lives, remembering its text.
class BoxCatcher
{
public:
    BoxCatcher();
    QStringList texts;

private:
    QTimer m_timer;
};

// What a paint call drew: the texts and the icons (by cache key) at their positions.
class PaintRecorder : public QPaintDevice
{
public:
    PaintRecorder();
    ~PaintRecorder() override;
    QPaintEngine* paintEngine() const override;
    QStringList texts;
    QList<QPair<QPointF, qint64>> pixmaps;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    Engine* m_pEngine;
};
