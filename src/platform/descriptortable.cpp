#include "platform/descriptortable.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

long CDescriptorTable::Reserve(long nWanted)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    if (limit.rlim_cur != RLIM_INFINITY && nWanted > 0 && static_cast<rlim_t>(nWanted) > limit.rlim_cur) {
        rlimit raised = limit;
        raised.rlim_cur = static_cast<rlim_t>(nWanted);
        if (limit.rlim_max != RLIM_INFINITY && raised.rlim_cur > limit.rlim_max)
            raised.rlim_cur = limit.rlim_max;
        if (raised.rlim_cur > limit.rlim_cur && ::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    const long soft = limit.rlim_cur == RLIM_INFINITY ? nWanted : static_cast<long>(limit.rlim_cur);

    // A descriptor at the top of the wanted range makes the kernel size the table for all below it; the
    // table keeps that size after the descriptor is closed.
    const long top = (nWanted < soft ? nWanted : soft) - 1;
    if (top > 0) {
        const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (probe >= 0) {
            const int high = ::fcntl(probe, F_DUPFD_CLOEXEC, static_cast<int>(top));
            if (high >= 0)
                ::close(high);
            ::close(probe);
        }
    }
    return soft;
}
