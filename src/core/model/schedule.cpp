#include "core/model/schedule.h"

#include <QDateTime>

namespace {

// Whether the type allows the day; dates that cannot exist (29 February of a common year, month 13)
// never match.
bool IsDayAllowed(const T_Schedule& s, const QDate& today)
{
    switch (s.nType) {
    case 1: {
        const QDate from(today.year(), s.nStartMonth, s.nStartDay);
        const QDate to(today.year(), s.nEndMonth, s.nEndDay);
        return from.isValid() && to.isValid() && today >= from && today <= to;
    }
    case 2: {
        const QDate from(s.nStartYear, s.nStartMonth, s.nStartDay);
        const QDate to(s.nEndYear, s.nEndMonth, s.nEndDay);
        if (!from.isValid() || !to.isValid() || today < from || today > to)
            return false;
        return (s.nWeekMask & (1 << (today.dayOfWeek() - 1))) != 0;
    }
    case 3:
        return true;
    case 4:
        return today == QDate(s.nStartYear, s.nStartMonth, s.nStartDay);
    default:
        return false;
    }
}

} // namespace

bool T_Schedule::IsDue(const QDateTime& now) const
{
    if (!IsDayAllowed(*this, now.date()))
        return false;
    // Within the same day only: the window does not run on past midnight. An execution time that is no
    // time of day (hour 24, minute 60) is never reached.
    const QTime at(nHour, nMinute, nSecond);
    if (!at.isValid())
        return false;
    const int elapsed = at.secsTo(now.time());
    return elapsed >= 0 && elapsed <= 59;
}
