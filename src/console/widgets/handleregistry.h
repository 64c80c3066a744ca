#pragma once
// Process-wide table that gives live units and grid cells a qint32 handle for drag payloads and row data.
// A handle is never given twice in one run, so a stale handle (from an old drag, another program or a unit
// that is gone) turns into null instead of into another object.
//
// Units and layouts are registered on first use and forgotten by themselves when they are destroyed. A unit the
// manager has released (removed, waiting for its deferred deletion) already reads as null and gets no new
// handle: a drag that started before the removal must not put it back into a layout. Cells (the grid editor's
// items, not QObjects) are registered and forgotten by their owner.

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QVariant>
#include <QtGlobal>

class CQXIDev;
class CQXIScene;
struct T_VWRegion;

// What RegionData puts into a QVariant.
struct T_RegionRef
{
    qint32 layout = 0;
    quint64 serial = 0;
};
Q_DECLARE_METATYPE(T_RegionRef)

class CHandleRegistry : public QObject
{
    Q_OBJECT
public:
    enum E_HandleKind {
        E_HK_NONE = 0,
        E_HK_UNIT = 1,
        E_HK_CELL = 2,
        E_HK_LAYOUT = 3
    };

    static CHandleRegistry& Instance();

    // The unit's handle, registered on first use; 0 for null. A released unit keeps the handle it had (its
    // rows are still found by it) but is not registered anew.
    qint32 UnitHandle(CQXIDev* pDev);
    // The live unit of a handle; null for 0, an unknown or forgotten handle, one of another kind, or a unit
    // the manager has released.
    CQXIDev* Unit(qint32 handle) const;
    // The handle the unit has already; 0 when it has none. Neither registers nor reads the unit, so a finder
    // may pass an address that is no longer a unit (it then finds no row).
    qint32 KnownUnitHandle(const CQXIDev* pDev) const;

    // A layout's or video wall's handle, registered on first use; 0 for null. The handle tells a layout from
    // another one at the same address; Layout gives it whether or not the manager still lists it (a record may
    // name a layout the manager has let go), ListedLayout only while it does.
    qint32 LayoutHandle(CQXIScene* pScene);
    CQXIScene* Layout(qint32 handle) const;
    CQXIScene* ListedLayout(qint32 handle) const;

    // A region of a layout as item or action data (the layout's handle and the region's serial); invalid for
    // a null layout or region.
    QVariant RegionData(CQXIScene* pScene, const T_VWRegion* pRegion);
    // The region that data made by RegionData names, while pScene is its layout and still lists it; null for
    // any other data, for another layout (also a layout gone since) and for a region deleted since, even when
    // a newer region of the layout sits at its address.
    T_VWRegion* Region(const QVariant& data, const CQXIScene* pScene) const;

    // A cell's handle, registered on first use; 0 for null. The owner calls ForgetCell before the cell goes.
    qint32 CellHandle(const void* pCell);
    void ForgetCell(const void* pCell);
    void* Cell(qint32 handle) const;
    template <typename T> T* CellAs(qint32 handle) const { return static_cast<T*>(Cell(handle)); }

    // Generic lookup by id and expected kind.
    void* Lookup(qint32 handle, E_HandleKind kind) const;
    E_HandleKind KindOf(qint32 handle) const;
    bool IsKnown(qint32 handle) const { return m_byHandle.contains(handle); }

private:
    CHandleRegistry() = default;
    qint32 Register(const void* p, E_HandleKind kind);
    qint32 RegisterObject(QObject* pObject, E_HandleKind kind);
    void Forget(const void* p);

    struct T_Entry
    {
        void* pObject = nullptr;
        E_HandleKind kind = E_HK_NONE;
    };

    QHash<qint32, T_Entry> m_byHandle;
    QHash<const void*, qint32> m_byObject;
    qint32 m_nLast = 0;
};
