#include "core/model/productlookup.h"

#include <QHash>

namespace {

// Managers are made, asked and destroyed on the one thread of the core.
QHash<const CQXIDevMgr*, const CProductLookup*>& Lookups()
{
    static QHash<const CQXIDevMgr*, const CProductLookup*> s_lookups;
    return s_lookups;
}

} // namespace

const CProductLookup* CProductLookup::Of(const CQXIDevMgr* pMgr)
{
    return pMgr ? Lookups().value(pMgr, nullptr) : nullptr;
}

CProductLookup::CProductLookup(const CQXIDevMgr* pOwner)
    : m_pOwner(pOwner)
{
    if (m_pOwner)
        Lookups().insert(m_pOwner, this);
}

CProductLookup::~CProductLookup()
{
    const auto it = Lookups().constFind(m_pOwner);
    if (it != Lookups().constEnd() && it.value() == this)
        Lookups().erase(it);
}
