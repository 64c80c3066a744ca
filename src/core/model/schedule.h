#pragma once
// One schedule: applies its layout at a time of day on the days its type allows.

#include <QtGlobal>

class CQXIScene;
class QDateTime;

struct T_Schedule
{
    int nType = 0;                 // 1 yearly window, 2 date range with weekdays, 3 daily, 4 once
    quint16 nStartYear = 0, nStartMonth = 0, nStartDay = 0;
    quint16 nEndYear = 0, nEndMonth = 0, nEndDay = 0;
    quint8 nHour = 0, nMinute = 0, nSecond = 0;
    bool bActive = false;
    bool bDateLimit = false;       // kept for the project file only
    bool bFired = false;           // set once fired inside the current window; never stored
    int nWeekMask = 0;             // bit 0 Monday ... bit 6 Sunday
    CQXIScene* pScene = nullptr;   // not owned

    // Whether now lies on a day the type allows and 0 to 59 seconds after the execution time of that day.
    bool IsDue(const QDateTime& now) const;
};
