#include "platform/singleinstance.h"

#include "common/tracecategory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

QXI_TRACE_CATEGORY(lcSingleInstance, "roomdesk.platform.instance")

namespace {

// The folder's path with every link resolved, also when its last parts do not exist yet: two spellings of
// one folder (a link to the home, a trailing slash) give one key.
QString CanonicalFolder(const QString& folder)
{
    QString rest;
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo::exists(path) && path != QLatin1String("/") && !path.isEmpty()) {
        rest.prepend(QLatin1Char('/') + QFileInfo(path).fileName());
        path = QFileInfo(path).absolutePath();
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? path : canonical) + rest);
}

} // namespace

CSingleInstance::CSingleInstance(const QString& dataFolder, const QString& name)
    : m_strFolder(dataFolder)
    , m_strName(name)
{
}

CSingleInstance::~CSingleInstance()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

QString CSingleInstance::FolderLockPath(const QString& dataFolder, const QString& name)
{
    // Hidden: the operator's folder shows the project files, not this.
    return QDir(dataFolder).filePath(QLatin1Char('.') + name + QStringLiteral(".lock"));
}

QString CSingleInstance::RuntimeLockPath(const QString& dataFolder, const QString& name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return QString();
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(CanonicalFolder(dataFolder)),
                                                    QCryptographicHash::Sha256).toHex().left(32);
    return QDir(runtime).filePath(name + QLatin1Char('-') + QString::fromLatin1(key) + QStringLiteral(".lock"));
}

CSingleInstance::E_Result CSingleInstance::Acquire()
{
    if (m_fd >= 0)
        return E_SI_ACQUIRED;
    m_failures.clear();
    m_strPath.clear();
    // The data folder first: only a lock there is met by every copy that writes the folder, whoever runs it.
    // A folder that cannot hold the file cannot take a project either; the runtime folder still keeps two
    // copies of it apart. Readable by others: a user who shares the folder must be able to open (so lock) it.
    const E_Result result = TryLock(FolderLockPath(m_strFolder, m_strName), 0644);
    if (result != E_SI_UNAVAILABLE)
        return result;
    const QString runtime = RuntimeLockPath(m_strFolder, m_strName);
    if (runtime.isEmpty()) {
        m_failures << QStringLiteral("XDG_RUNTIME_DIR: not set");
        return E_SI_UNAVAILABLE;
    }
    return TryLock(runtime, 0600);
}

CSingleInstance::E_Result CSingleInstance::TryLock(const QString& path, int mode)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
    int err = errno;
    // A read-only folder or a file another user made: an existing file can still be locked read-only.
    if (fd < 0) {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        // No file to fall back on: the reason the file could not be made is the one that tells.
        if (fd < 0 && errno != ENOENT)
            err = errno;
    }
    if (fd < 0) {
        m_failures << path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
        qCDebug(lcSingleInstance) << "cannot open" << path << std::strerror(err);
        return E_SI_UNAVAILABLE;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        m_strPath = path;
        qCDebug(lcSingleInstance) << "holding" << path;
        return E_SI_ACQUIRED;
    }
    err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
        m_strPath = path;
        return E_SI_ALREADY_RUNNING;
    }
    m_failures << path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
    qCDebug(lcSingleInstance) << "cannot lock" << path << std::strerror(err);
    return E_SI_UNAVAILABLE;
#else
    Q_UNUSED(mode)
    m_failures << path + QStringLiteral(": no advisory locks on this system");
    return E_SI_UNAVAILABLE;
#endif
}
