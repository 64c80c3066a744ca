/*
 * Draws a unit's card and hands out integer handles for units and cells, so that dragged data can
 * name an object without carrying its pointer. ReadUnitPayload takes such a handle out of the data
 * and looks it up in the table that RegisterDev fills.
 */
#include "devicecard.h"
#include <QDataStream>
#include <QHash>
#include <QMimeData>
#include <QPainter>
#include "qxidev.h"
namespace {
// One counter serves both tables, so a unit and a cell do not share a number; it starts at 1,
// which leaves 0 for no object.
qint32 g_next = 1;
QHash<qint32, void*>& Cells() { static QHash<qint32, void*> h; return h; }
QHash<qint32, CQXIDev*>& Devs() { static QHash<qint32, CQXIDev*> h; return h; }
}
void DrawDeviceCard(QPainter* p, CQXIDev* pDev)
{
    p->fillRect(0, 0, 196, 112, QColor(122, 163, 39));
    p->fillRect(2, 2, 192, 108, QColor(187, 234, 255));
    p->drawText(QRect(4, 16, 188, 92), Qt::AlignCenter, pDev ? pDev->GetName() : QString());
}
CQXIDev* ReadUnitPayload(const QMimeData* pData, const QString& format)
{
    const QByteArray b = pData->data(format);
    // Only the first 4 of the 12 bytes are read, as a big-endian number.
    if (b.size() != 12) return nullptr;
    QDataStream in(b);
    qint32 id = 0;
    in >> id;
    return CHandleRegistry::LookupDev(id);
}
qint32 CHandleRegistry::RegisterDev(CQXIDev* pDev)
{
    for (auto it = Devs().begin(); it != Devs().end(); ++it)
        if (it.value() == pDev) return it.key();
    const qint32 id = g_next++;
    Devs().insert(id, pDev);
    // The entry goes with the unit, so an old handle reads as null and not as a dead pointer.
    QObject::connect(pDev, &QObject::destroyed, [id]() { Devs().remove(id); });
    return id;
}
qint32 CHandleRegistry::RegisterCell(CGpCellItem* pItem) { const qint32 id = g_next++; Cells().insert(id, pItem); return id; }
// key() gives 0 for an item that is not in the table, and removing 0 changes nothing.
void CHandleRegistry::ForgetCell(CGpCellItem* pItem) { Cells().remove(Cells().key(pItem)); }
CGpCellItem* CHandleRegistry::LookupCell(qint32 id) { return static_cast<CGpCellItem*>(Cells().value(id)); }
CQXIDev* CHandleRegistry::LookupDev(qint32 id) { return Devs().value(id); }
