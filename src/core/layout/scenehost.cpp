#include "core/layout/scenehost.h"

#include <QHash>

namespace {

// Managers are made, asked and destroyed on the one thread of the core.
QHash<const CQXIDevMgr*, CSceneHost*>& Hosts()
{
    static QHash<const CQXIDevMgr*, CSceneHost*> s_hosts;
    return s_hosts;
}

} // namespace

CSceneHost* CSceneHost::Of(const CQXIDevMgr* pMgr)
{
    return pMgr ? Hosts().value(pMgr, nullptr) : nullptr;
}

CSceneHost::CSceneHost(const CQXIDevMgr* pOwner)
    : m_pOwner(pOwner)
{
    if (m_pOwner)
        Hosts().insert(m_pOwner, this);
}

CSceneHost::~CSceneHost()
{
    const auto it = Hosts().constFind(m_pOwner);
    if (it != Hosts().constEnd() && it.value() == this)
        Hosts().erase(it);
}
