/*
 * Turns the termination signals of a Unix process into the Qt signal QuitRequested, emitted from
 * the event loop. The handler writes the signal number into a socket pair, whose other end wakes a
 * notifier, and the slot reads it there. The pair is global because a handler has no object to
 * work on, so one instance at a time is in charge.
 */
#include "platform/quitsignals.h"

#include "common/tracecategory.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

QXI_TRACE_CATEGORY(lcQuitSignals, "roomdesk.platform.signals")

#ifdef Q_OS_UNIX
namespace {

int g_fds[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe work here: one byte naming the signal into the pipe.
void OnSignal(int signo)
{
    // The write may change errno under the interrupted code, which might be about to read it.
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(signo);
    if (g_fds[0] >= 0)
        (void)::write(g_fds[0], &b, 1);
    errno = saved;
}

} // namespace
#endif

CQuitSignals::CQuitSignals(QObject* parent)
    : QObject(parent)
{
#ifdef Q_OS_UNIX
    if (g_fds[0] >= 0) {
        qCWarning(lcQuitSignals) << "quit-signal handlers are already installed";
        return;
    }
    // Non-blocking at both ends: a full buffer cannot stall the handler, and the slot's read loop
    // ends once the pair is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_fds) != 0) {
        qCWarning(lcQuitSignals) << "cannot create the signal pipe";
        g_fds[0] = g_fds[1] = -1;
        return;
    }
    m_pNotifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CQuitSignals::slotOnReadable);

    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int signo : kSignals)
        ::sigaction(signo, &sa, nullptr);
#endif
}

CQuitSignals::~CQuitSignals()
{
#ifdef Q_OS_UNIX
    if (!m_pNotifier)
        return;
    // Default actions return before the descriptors close, so no handler writes to a closed one.
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int signo : kSignals)
        ::sigaction(signo, &sa, nullptr);
    delete m_pNotifier;
    m_pNotifier = nullptr;
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
#endif
}

void CQuitSignals::slotOnReadable()
{
#ifdef Q_OS_UNIX
    unsigned char buf[16];
    ssize_t n;
    // With 20 bytes waiting, the reads return 16, then 4, then -1.
    while ((n = ::read(g_fds[1], buf, sizeof buf)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            qCDebug(lcQuitSignals) << "signal" << buf[i];
            emit QuitRequested(buf[i]);
        }
    }
#endif
}
