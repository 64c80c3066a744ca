/*
 * Moves one channel's values between a unit and a derived box, reaching the unit through a guard
 * on each use, so that a unit that is gone turns both directions into no-ops. Starting the running
 * timer again begins a full period, which merges quick changes into one Apply.
 */
#include "console/control/audiochannelbox.h"

#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"

CAudioChannelBox::CAudioChannelBox(const T_ProdIdInfo* pProd, CQXIDev* pDev, int nType, int nIndex,
                                   QWidget* parent)
    : QGroupBox(parent)
    , m_pProd(pProd)
    , m_dev(pDev)
    , m_nType(nType)
    , m_nIndex(nIndex)
{
    m_timerApply.setInterval(kApplyPeriodMs);
    m_timerApply.setSingleShot(true);
    // Apply is virtual: the lambda reaches the derived box's version.
    connect(&m_timerApply, &QTimer::timeout, this, [this] { Apply(); });
}

T_VolParam CAudioChannelBox::InitFrame()
{
    T_VolParam vol;
    if (CQXIDev* pDev = m_dev.Get())
        pDev->GetVolParam(m_nType, m_nIndex, vol);
    setTitle(AudioPortDisplayName(m_nType, m_nIndex));
    // The current size becomes the largest width but the smallest height, so the box can still
    // grow downwards.
    setMaximumWidth(width());
    setMinimumHeight(height());
    return vol;
}

void CAudioChannelBox::SendVolParam(const T_VolParam& vol)
{
    if (CQXIDev* pDev = m_dev.Get())
        pDev->SetVolParam(m_nType, m_nIndex, vol, true);
}
