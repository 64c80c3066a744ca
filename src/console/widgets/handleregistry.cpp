/*
 * Hands out qint32 handles for units, layouts and grid cells, and turns a handle back into its
 * object only when the expected kind matches. Two hashes mirror each other, handle to entry and
 * address to handle, and Register and Forget are the places that change them, always both
 * together. Units and layouts pass through RegisterObject, which ties Forget to their destruction;
 * cells go straight to Register, so their owner has to call ForgetCell. Numbers start at 1, which
 * leaves 0 free to mean no object.
 */
#include "console/widgets/handleregistry.h"

#include <QDebug>
#include <limits>

#include "common/tracecategory.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

namespace {
QXI_TRACE_CATEGORY(lcHandles, "roomdesk.console.handles")
}

CHandleRegistry& CHandleRegistry::Instance()
{
    static CHandleRegistry registry;
    return registry;
}

qint32 CHandleRegistry::Register(const void* p, E_HandleKind kind)
{
    if (!p)
        return 0;
    const auto it = m_byObject.constFind(p);
    if (it != m_byObject.constEnd()) {
        // An address is only ever of one kind while it is registered.
        if (m_byHandle.value(it.value()).kind == kind)
            return it.value();
        // The address now belongs to an object of another kind: the old handle is dropped for good
        // and the newcomer gets the next number.
        Forget(p);
    }
    // Tested before the increment, since going past the maximum would overflow a signed integer.
    // Callers then get 0, the same as for null.
    if (m_nLast == std::numeric_limits<qint32>::max()) {
        qCWarning(lcHandles) << Q_FUNC_INFO << "no handles left in this run";
        return 0;
    }
    const qint32 handle = ++m_nLast;
    m_byHandle.insert(handle, T_Entry{const_cast<void*>(p), kind});
    m_byObject.insert(p, handle);
    return handle;
}

void CHandleRegistry::Forget(const void* p)
{
    const auto it = m_byObject.find(p);
    if (it == m_byObject.end())
        return;
    // The handle is read through the iterator, so this removal has to come before the erase that
    // invalidates it.
    m_byHandle.remove(it.value());
    m_byObject.erase(it);
}

qint32 CHandleRegistry::RegisterObject(QObject* pObject, E_HandleKind kind)
{
    if (!pObject)
        return 0;
    // Taken before Register, after which the address is always present. Without this test each
    // later request for the same handle would add another connection.
    const bool bNew = !m_byObject.contains(pObject);
    const qint32 handle = Register(pObject, kind);
    if (bNew && handle) {
        // destroyed() comes from ~QObject: only the address is used here, never the object.
        const void* key = pObject;
        connect(pObject, &QObject::destroyed, this, [this, key]() { Forget(key); });
    }
    return handle;
}

qint32 CHandleRegistry::UnitHandle(CQXIDev* pDev)
{
    if (!pDev)
        return 0;
    // A released unit is only looked up. If it has no entry, value() gives 0, whose kind is
    // E_HK_NONE, and the result is 0.
    if (pDev->IsReleased()) {
        const qint32 handle = m_byObject.value(pDev);
        return KindOf(handle) == E_HK_UNIT ? handle : 0;
    }
    return RegisterObject(pDev, E_HK_UNIT);
}

qint32 CHandleRegistry::KnownUnitHandle(const CQXIDev* pDev) const
{
    const qint32 handle = m_byObject.value(pDev);
    return KindOf(handle) == E_HK_UNIT ? handle : 0;
}

CQXIDev* CHandleRegistry::Unit(qint32 handle) const
{
    // The entry was stored as a QObject address and comes back as a CQXIDev, so the QObject base
    // must stay at the start of the class. Reading IsReleased is possible because a destroyed unit
    // has no entry any more.
    auto* pDev = static_cast<CQXIDev*>(Lookup(handle, E_HK_UNIT));
    return pDev && !pDev->IsReleased() ? pDev : nullptr;
}

qint32 CHandleRegistry::LayoutHandle(CQXIScene* pScene)
{
    return RegisterObject(pScene, E_HK_LAYOUT);
}

CQXIScene* CHandleRegistry::Layout(qint32 handle) const
{
    return static_cast<CQXIScene*>(Lookup(handle, E_HK_LAYOUT));
}

CQXIScene* CHandleRegistry::ListedLayout(qint32 handle) const
{
    CQXIScene* pScene = Layout(handle);
    // Also null while no manager is set, as before main creates it and after main clears
    // g_pDevMgr.
    return pScene && g_pDevMgr && g_pDevMgr->IndexOfScene(pScene) >= 0 ? pScene : nullptr;
}

QVariant CHandleRegistry::RegionData(CQXIScene* pScene, const T_VWRegion* pRegion)
{
    if (!pScene || !pRegion)
        return QVariant();
    return QVariant::fromValue(T_RegionRef{LayoutHandle(pScene), pRegion->serial});
}

T_VWRegion* CHandleRegistry::Region(const QVariant& data, const CQXIScene* pScene) const
{
    // Any other type, such as a plain number or an invalid variant, is turned away here instead of
    // being converted into an empty reference.
    if (!pScene || data.userType() != qMetaTypeId<T_RegionRef>())
        return nullptr;
    const T_RegionRef ref = data.value<T_RegionRef>();
    if (Layout(ref.layout) != pScene)
        return nullptr;
    return pScene->FindVWRegionBySerial(ref.serial);
}

qint32 CHandleRegistry::CellHandle(const void* pCell)
{
    return Register(pCell, E_HK_CELL);
}

void CHandleRegistry::ForgetCell(const void* pCell)
{
    // The kind test leaves a unit or layout alone when it is registered at the address passed. An
    // unregistered address changes nothing.
    const auto it = m_byObject.constFind(pCell);
    if (it != m_byObject.constEnd() && m_byHandle.value(it.value()).kind == E_HK_CELL)
        Forget(pCell);
}

void* CHandleRegistry::Cell(qint32 handle) const
{
    return Lookup(handle, E_HK_CELL);
}

void* CHandleRegistry::Lookup(qint32 handle, E_HandleKind kind) const
{
    const auto it = m_byHandle.constFind(handle);
    if (it == m_byHandle.constEnd() || it->kind != kind)
        return nullptr;
    return it->pObject;
}

CHandleRegistry::E_HandleKind CHandleRegistry::KindOf(qint32 handle) const
{
    // An unknown handle yields a default entry, hence E_HK_NONE.
    return m_byHandle.value(handle).kind;
}
