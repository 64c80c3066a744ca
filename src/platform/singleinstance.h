#pragma once
// The machine-wide single-instance lock: an exclusive advisory lock on a file named after the lock's name in
// the temporary folder. The kernel drops the lock with the process however it ends, so a crashed or killed
// copy never blocks the next start.

#include <QString>

class CSingleInstance
{
public:
    enum E_Result {
        E_SI_ACQUIRED,          // this process holds the lock now
        E_SI_ALREADY_RUNNING,   // another process holds it
        E_SI_UNAVAILABLE        // the lock file could not be made or locked: no guarantee either way
    };

    explicit CSingleInstance(const QString& name);
    // Releases the lock (the process's end does the same).
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    E_Result Acquire();
    QString LockFilePath() const { return m_strPath; }

private:
    QString m_strPath;
    int m_fd = -1;
};
