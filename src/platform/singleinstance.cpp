#include "singleinstance.h"

#include "tracecategory.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

QXI_TRACE_CATEGORY(lcSingleInstance, "roomdesk.platform.instance")

CSingleInstance::CSingleInstance(const QString& name)
    : m_strPath(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")))
{
}

CSingleInstance::~CSingleInstance()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

CSingleInstance::E_Result CSingleInstance::Acquire()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        return E_SI_ACQUIRED;
    const QByteArray path = QFile::encodeName(m_strPath);
    // Readable and writable by everyone: the lock is machine-wide, and a file left by another user must
    // still be lockable.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A file another user made with a tighter mode can still be locked read-only.
        const int fdRead = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fdRead < 0) {
            qCDebug(lcSingleInstance) << "cannot open" << m_strPath << std::strerror(errno);
            return E_SI_UNAVAILABLE;
        }
        m_fd = fdRead;
    } else {
        m_fd = fd;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return E_SI_ACQUIRED;
    const int err = errno;
    ::close(m_fd);
    m_fd = -1;
    if (err == EWOULDBLOCK)
        return E_SI_ALREADY_RUNNING;
    qCDebug(lcSingleInstance) << "cannot lock" << m_strPath << std::strerror(err);
    return E_SI_UNAVAILABLE;
#else
    return E_SI_UNAVAILABLE;
#endif
}
