// Schedules: adding records and the once-a-second check that applies due layouts.
#include "core/manager/qxidevmgr.h"

#include <QDebug>

#include "core/layout/qxiscene.h"

int CQXIDevMgr::AddSchedule(const T_Schedule& schedule)
{
    if (schedule.nType < 1 || schedule.nType > 4 || !schedule.pScene)
        return -1;
    m_listSchedule.append(new T_Schedule(schedule));
    return m_listSchedule.size() - 1;
}

void CQXIDevMgr::SetScheduleClock(std::function<QDateTime()> now)
{
    m_fnScheduleNow = std::move(now);
}

void CQXIDevMgr::slotOnCheckSchedule()
{
    // A copy, so records added during an apply started here do not disturb the walk; a record taken out
    // meanwhile (its layout deleted by a receiver of OnScheduleExec) is gone and must not be touched.
    const QList<T_Schedule*> schedules = m_listSchedule;
    for (T_Schedule* s : schedules) {
        if (!m_listSchedule.contains(s))
            continue;
        if (!s->bActive || !s->pScene)
            continue;

        const QDateTime now = m_fnScheduleNow ? m_fnScheduleNow() : QDateTime::currentDateTime();
        if (!s->IsDue(now)) {
            s->bFired = false;
            continue;
        }
        if (s->bFired)
            continue;

        CQXIScene* pScene = s->pScene;
        if (IndexOfScene(pScene) < 0)
            continue;
        if (pScene->IsApplying()) {
            // Not marked fired: the next check inside the window tries again.
            EmitProgressLog(tr("Scene('%1') is applying, failed to execute by schedule.").arg(pScene->GetName()));
            continue;
        }

        s->bFired = true;
        EmitProgressLog(tr("Scene('%1') execute by schedule...").arg(pScene->GetName()));
        emit OnScheduleExec(pScene);
        // A receiver may have deleted the layout (and with it this record).
        if (IndexOfScene(pScene) >= 0)
            pScene->Apply(2);
    }
}
