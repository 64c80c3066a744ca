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
    Release();
}

void CSingleInstance::Release()
{
#ifdef Q_OS_UNIX
    for (const int fd : qAsConst(m_fds))
        ::close(fd);
#endif
    m_fds.clear();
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
    if (!m_fds.isEmpty())
        return E_SI_ACQUIRED;
    m_failures.clear();
    m_paths.clear();
    // Every copy takes the two in this one order and stops at the first it finds held. Two copies that can
    // both use one of the locks never both run: one that runs keeps every lock it could take until it ends.
    // Nor do copies started at once all refuse: a copy refuses only on a lock another holds, and the
    // folder's is taken last and then kept, so the copy holding the runtime lock goes on to run unless a
    // running copy holds the folder's. The runtime lock first: it is this user's own, so a copy that holds
    // it for a moment and then gives up turns away only this user's copies, never a copy of another user
    // who shares the folder.
    QString runtimeFailure;
    const QString runtime = RuntimeLockPath(m_strFolder, m_strName);
    E_Result inRuntime = E_SI_UNAVAILABLE;
    if (runtime.isEmpty())
        runtimeFailure = QStringLiteral("XDG_RUNTIME_DIR: not set");
    else
        inRuntime = TryLock(runtime, 0600, runtimeFailure);
    if (inRuntime == E_SI_ALREADY_RUNNING) {
        m_paths << runtime;
        return E_SI_ALREADY_RUNNING;
    }
    // Readable by others: a user who shares the folder must be able to open (so lock) it.
    QString folderFailure;
    const QString folder = FolderLockPath(m_strFolder, m_strName);
    const E_Result inFolder = TryLock(folder, 0644, folderFailure);
    if (inFolder == E_SI_ALREADY_RUNNING) {
        Release();
        m_paths << folder;
        return E_SI_ALREADY_RUNNING;
    }
    // The folder's reason first: it is the place the operator knows.
    for (const QString& why : {folderFailure, runtimeFailure}) {
        if (!why.isEmpty())
            m_failures << why;
    }
    if (inFolder == E_SI_ACQUIRED)
        m_paths << folder;
    if (inRuntime == E_SI_ACQUIRED)
        m_paths << runtime;
    return m_paths.isEmpty() ? E_SI_UNAVAILABLE : E_SI_ACQUIRED;
}

// Locks path for this object; on E_SI_UNAVAILABLE, failure says why ("<path>: <reason>").
CSingleInstance::E_Result CSingleInstance::TryLock(const QString& path, int mode, QString& failure)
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
        failure = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
        qCDebug(lcSingleInstance) << "cannot open" << path << std::strerror(err);
        return E_SI_UNAVAILABLE;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fds << fd;
        qCDebug(lcSingleInstance) << "holding" << path;
        return E_SI_ACQUIRED;
    }
    err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
        qCDebug(lcSingleInstance) << "held by another copy:" << path;
        return E_SI_ALREADY_RUNNING;
    }
    failure = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
    qCDebug(lcSingleInstance) << "cannot lock" << path << std::strerror(err);
    return E_SI_UNAVAILABLE;
#else
    Q_UNUSED(mode)
    failure = path + QStringLiteral(": no advisory locks on this system");
    return E_SI_UNAVAILABLE;
#endif
}
