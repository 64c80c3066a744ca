/*
 * Registers each host under its manager for as long as it lives, so that Of can find it.
 */
#include "core/layout/scenehost.h"

#include "core/model/managermap.h"

using CHosts = CManagerMap<CSceneHost>;

CSceneHost* CSceneHost::Of(const CQXIDevMgr* pMgr)
{
    return CHosts::Find(pMgr);
}

CSceneHost::CSceneHost(const CQXIDevMgr* pOwner)
    : m_pOwner(pOwner)
{
    CHosts::Add(m_pOwner, this);
}

CSceneHost::~CSceneHost()
{
    CHosts::Remove(m_pOwner, this);
}
