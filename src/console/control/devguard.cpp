/*
 * Holds one unit and learns of its loss in two ways, from the manager's removal notice and from
 * the object's destruction. Both lead to Lose, where two flags let the signal out once. Get also
 * asks the manager's list at every call, so it can read null before either notice has come.
 */
#include "console/control/devguard.h"

#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

CDevGuard::CDevGuard(CQXIDev* pDev, QObject* parent)
    : QObject(parent)
{
    Set(pDev);
}

CQXIDev* CDevGuard::Get() const
{
    if (m_bLost || !m_pDev || !IsListed(m_pDev))
        return nullptr;
    return m_pDev.data();
}

void CDevGuard::Set(CQXIDev* pDev)
{
    if (m_pDev)
        disconnect(m_pDev, &QObject::destroyed, this, &CDevGuard::slotOnDevDestroyed);
    m_pDev = pDev;
    m_bHeld = pDev != nullptr;
    m_bLost = false;
    if (!pDev)
        return;
    connect(pDev, &QObject::destroyed, this, &CDevGuard::slotOnDevDestroyed, Qt::UniqueConnection);
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CDevGuard::slotOnDeviceNotify, Qt::UniqueConnection);
}

bool CDevGuard::IsListed(const CQXIDev* pDev)
{
    if (!pDev)
        return false;
    if (!g_pDevMgr)
        return true;
    return g_pDevMgr->IndexOfDev(pDev) >= 0 || g_pDevMgr->IndexOfCB520(pDev) >= 0;
}

void CDevGuard::slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify)
{
    if (eNotify == E_DN_REMOVE && pDev && pDev == m_pDev.data())
        Lose();
}

void CDevGuard::slotOnDevDestroyed()
{
    // The QPointer is already null here, so Lose goes by m_bHeld alone.
    Lose();
}

void CDevGuard::Lose()
{
    if (!m_bHeld || m_bLost)
        return;
    m_bLost = true;
    emit OnGone();
}
