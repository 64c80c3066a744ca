#pragma once
// Turns the termination signals a desktop session sends (SIGTERM at logout or shutdown, SIGHUP when the
// terminal goes, SIGINT from Ctrl+C) into a Qt signal on the event loop's thread, so the program can end
// the way an operator's close does and still save what it holds.

#include <QObject>

class QSocketNotifier;

class CQuitSignals : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers; only one object may exist at a time.
    explicit CQuitSignals(QObject* parent = nullptr);
    // Restores the default handlers.
    ~CQuitSignals() override;

    bool IsInstalled() const { return m_pNotifier != nullptr; }

signals:
    void QuitRequested(int signo);

private slots:
    void slotOnReadable();

private:
    QSocketNotifier* m_pNotifier = nullptr;
};
