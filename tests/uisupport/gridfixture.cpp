/*
 * Gives grid tests a real view over its own scene, with ways to feed it drags and read back what
 * it shows. GridView owns both objects, and its cell readers go through Items(), which collects
 * and sorts the scene's cells afresh on each call. SendDrag hands an event straight to an item
 * without any mouse movement. BoxCatcher works from a timer, so it must exist before a drop opens
 * a box that blocks in its own event loop.
 */
#include "uisupport/gridfixture.h"

#include <QApplication>
#include <QDataStream>
#include <QDialog>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextItem>

#include "console/editing/gpcellitem.h"
#include "console/editing/tablegraphicsscene.h"
#include "console/editing/tablegraphicsview.h"
#include "console/widgets/devicecard.h"
#include "console/widgets/handleregistry.h"

GridView::GridView(bool bRxOnly)
    : m_pScene(new CTableGraphicsScene)
    , m_pView(new CTableGraphicsView)
{
    m_pView->setScene(m_pScene);
    // The large scene rect starts at (0, 0) and is aligned to the top left without a frame, so
    // scene point (0, 0) lies at viewport point (0, 0) until the view is scrolled.
    m_pView->setSceneRect(0, 0, 10000, 10000);
    m_pView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pView->setFrameShape(QFrame::NoFrame);
    m_pView->resize(800, 600);
    m_pView->SetRxOnlyMode(bRxOnly);
}

GridView::~GridView()
{
    // Neither object has a parent and the view does not own its scene, so both are deleted here,
    // the view while its scene still exists.
    delete m_pView;
    delete m_pScene;
}

void GridView::Show(CQXIScene* pLayout)
{
    m_pView->SetScene(pLayout);
}

QList<CGpCellItem*> GridView::Items() const
{
    QList<CGpCellItem*> out;
    for (QGraphicsItem* p : m_pScene->items(Qt::AscendingOrder)) {
        if (p->type() == CGpCellItem::Type)
            out << static_cast<CGpCellItem*>(p);
    }
    // Sorts by row, then column, whatever the stacking order: (0, 2) comes before (1, 0).
    std::sort(out.begin(), out.end(), [](CGpCellItem* a, CGpCellItem* b) {
        return qMakePair(a->GetRow(), a->GetColumn()) < qMakePair(b->GetRow(), b->GetColumn());
    });
    return out;
}

CGpCellItem* GridView::Item(int row, int col) const
{
    for (CGpCellItem* p : Items()) {
        if (p->GetRow() == row && p->GetColumn() == col)
            return p;
    }
    return nullptr;
}

QStringList GridView::Marked() const
{
    QStringList out;
    for (CGpCellItem* p : Items()) {
        if (p->IsDropHighlight())
            out << QStringLiteral("%1,%2").arg(p->GetRow()).arg(p->GetColumn());
    }
    return out;
}

QStringList GridView::Selected() const
{
    QStringList out;
    for (CGpCellItem* p : Items()) {
        if (p->isSelected())
            out << QStringLiteral("%1,%2").arg(p->GetRow()).arg(p->GetColumn());
    }
    return out;
}

QImage GridView::Render() const
{
    // The 10 x 10 rect keeps the image valid for a scene without items, which gives 14 x 14
    // pixels.
    const QRectF area = m_pScene->itemsBoundingRect().united(QRectF(0, 0, 10, 10));
    QImage img(int(area.right()) + 4, int(area.bottom()) + 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    m_pScene->render(&p, QRectF(0, 0, img.width(), img.height()), QRectF(0, 0, img.width(), img.height()));
    return img;
}

QByteArray RawPayload(qint32 a, qint32 b, qint32 c)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, so 1, 2, 3 become 12 bytes that begin 00 00 00 01.
    out << a << b << c;
    return bytes;
}

QByteArray UnitPayload(CQXIDev* pDev)
{
    return BuildUnitPayload(pDev);
}

std::unique_ptr<QMimeData> Mime(const QString& format, const QByteArray& payload)
{
    std::unique_ptr<QMimeData> p(new QMimeData);
    p->setData(format, payload);
    return p;
}

bool SendDrag(CGpCellItem* pItem, QEvent::Type type, const QMimeData* pData)
{
    QGraphicsSceneDragDropEvent ev(type);
    ev.setMimeData(pData);
    ev.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
    ev.setProposedAction(Qt::CopyAction);
    ev.setDropAction(Qt::CopyAction);
    // Both positions must name the same point: for an unscaled item at scene (196, 112), local
    // (98, 56) is scene (294, 168).
    ev.setScenePos(pItem->scenePos() + QPointF(98, 56));
    ev.setPos(QPointF(98, 56));
    // The event starts out accepted, so false means that it was explicitly ignored on the way.
    ev.setAccepted(true);
    pItem->scene()->sendEvent(pItem, &ev);
    return ev.isAccepted();
}

// The drop is sent even when the item refused the enter or the move, and no result comes back; a
// test of acceptance calls SendDrag itself.
void DropOn(CGpCellItem* pItem, const QMimeData* pData)
{
    SendDrag(pItem, QEvent::GraphicsSceneDragEnter, pData);
    SendDrag(pItem, QEvent::GraphicsSceneDragMove, pData);
    SendDrag(pItem, QEvent::GraphicsSceneDrop, pData);
}

BoxCatcher::BoxCatcher()
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this]() {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox)
            return;
        texts << pBox->text();
        // Ends the box's exec() with Ok without clicking a button, whichever buttons it has.
        pBox->done(QMessageBox::Ok);
    });
    m_timer.start();
}

class PaintRecorder::Engine : public QPaintEngine
{
public:
    // Claiming all features lets QPainter pass its calls on without emulating them through simpler
    // ones.
    explicit Engine(PaintRecorder* pOwner)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_pOwner(pOwner)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF&) override
    {
        // Copies of a pixmap that share their data have the same cache key, so a test can compare
        // it with the key of the expected icon.
        m_pOwner->pixmaps << qMakePair(r.topLeft(), pm.cacheKey());
    }
    void drawTextItem(const QPointF&, const QTextItem& item) override { m_pOwner->texts << item.text(); }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    PaintRecorder* m_pOwner;
};

PaintRecorder::PaintRecorder()
    : m_pEngine(new Engine(this))
{
}

PaintRecorder::~PaintRecorder()
{
    delete m_pEngine;
}

QPaintEngine* PaintRecorder::paintEngine() const
{
    return m_pEngine;
}

int PaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return 196;
    case PdmHeight: return 112;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    case PdmDevicePixelRatio: return 1;
    // Qt divides this integer by the same scale, so the ratio reads back as 1.0.
    case PdmDevicePixelRatioScaled: return 1 * int(QPaintDevice::devicePixelRatioFScale());
    default: return 1;
    }
}
