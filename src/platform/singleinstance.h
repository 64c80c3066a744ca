#pragma once
// One copy per per-user data folder: an exclusive advisory lock on a hidden file in that folder itself, so
// every copy that would write the folder's project meets on the same lock, whatever TMPDIR, shell or session
// it was started from, and two users (two homes) each run their own copy. When the folder cannot hold the
// file (it cannot be made, or is read-only and has no lock file yet), the lock is a file in $XDG_RUNTIME_DIR
// named after a hash of the folder's canonical path, so copies of one folder still meet there. The kernel
// drops the lock with the process however it ends, so a crashed or killed copy never blocks the next start.

#include <QString>
#include <QStringList>

class CSingleInstance
{
public:
    enum E_Result {
        E_SI_ACQUIRED,          // this process holds the lock now
        E_SI_ALREADY_RUNNING,   // another process holds it
        E_SI_UNAVAILABLE        // no lock file could be made or locked: no guarantee either way
    };

    // dataFolder: the folder whose files only one copy may write; name: the lock's name.
    CSingleInstance(const QString& dataFolder, const QString& name);
    // Releases the lock (the process's end does the same).
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    E_Result Acquire();
    // The file locked, or the one found held; empty when none could be used.
    QString LockFilePath() const { return m_strPath; }
    // Why each place tried could not be used ("<path>: <reason>"), for the diagnostics of E_SI_UNAVAILABLE.
    QStringList Failures() const { return m_failures; }

    // The lock file inside the data folder, and the one in the runtime folder for that data folder (empty
    // when XDG_RUNTIME_DIR is not set).
    static QString FolderLockPath(const QString& dataFolder, const QString& name);
    static QString RuntimeLockPath(const QString& dataFolder, const QString& name);

private:
    E_Result TryLock(const QString& path, int mode);

    QString m_strFolder;
    QString m_strName;
    QString m_strPath;
    QStringList m_failures;
    int m_fd = -1;
};
