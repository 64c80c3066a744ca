/*
 * Registers each lookup under its manager while it lives, so that Of can find it from the manager
 * pointer alone.
 */
#include "core/model/productlookup.h"

#include "core/model/managermap.h"

using CLookups = CManagerMap<const CProductLookup>;

const CProductLookup* CProductLookup::Of(const CQXIDevMgr* pMgr)
{
    return CLookups::Find(pMgr);
}

CProductLookup::CProductLookup(const CQXIDevMgr* pOwner)
    : m_pOwner(pOwner)
{
    CLookups::Add(m_pOwner, this);
}

CProductLookup::~CProductLookup()
{
    CLookups::Remove(m_pOwner, this);
}
