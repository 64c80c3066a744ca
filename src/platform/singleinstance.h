#pragma once
// One copy per per-user data folder, met however each copy could take its lock. A copy holds two exclusive
// advisory locks where it can: a hidden file in the data folder itself, which every copy that would write
// the folder's project meets, whoever runs it and whatever TMPDIR, shell or session it came from; and a file
// in $XDG_RUNTIME_DIR named after a hash of the folder's canonical path, which this user's copies meet even
// when the folder could not hold its file for one of them (a plain file in its place, a read-only mount, or a
// folder that changed between two starts). Either one found held means another copy runs. Two users (two
// homes) each run their own copy. The kernel drops the locks with the process however it ends, so a crashed
// or killed copy never blocks the next start.

#include <QString>
#include <QStringList>
#include <QVector>

class CSingleInstance
{
public:
    enum E_Result {
        E_SI_ACQUIRED,          // this process holds every lock it could take, and at least one
        E_SI_ALREADY_RUNNING,   // another process holds one of them; this one holds none
        E_SI_UNAVAILABLE        // no lock file could be made or locked: no guarantee either way
    };

    // dataFolder: the folder whose files only one copy may write; name: the lock's name.
    CSingleInstance(const QString& dataFolder, const QString& name);
    // Releases the locks (the process's end does the same).
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    E_Result Acquire();
    // After E_SI_ACQUIRED, the files held, the data folder's first; after E_SI_ALREADY_RUNNING, the one found
    // held; else empty.
    QStringList LockFilePaths() const { return m_paths; }
    // The first of those: the one that tells where the lock is, or which lock another copy holds.
    QString LockFilePath() const { return m_paths.value(0); }
    // Why each place that could not be used failed ("<path>: <reason>"); the diagnostics of E_SI_UNAVAILABLE.
    QStringList Failures() const { return m_failures; }

    // The lock file inside the data folder, and the one in the runtime folder for that data folder (empty
    // when XDG_RUNTIME_DIR is not set).
    static QString FolderLockPath(const QString& dataFolder, const QString& name);
    static QString RuntimeLockPath(const QString& dataFolder, const QString& name);

private:
    E_Result TryLock(const QString& path, int mode, QString& failure);
    void Release();

    QString m_strFolder;
    QString m_strName;
    QStringList m_paths;
    QStringList m_failures;
    QVector<int> m_fds;
};
