#pragma once
// Helpers of the console benchmarks: the real main window over the large project, CPU and memory readings,
// and a wait for the next paint of a widget.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "benchclock.h"
#include "uisupport/consolefixture.h"

#include "console/window/mainwindow.h"

// CPU time (user + system) of another process, in ms; -1 when it cannot be read.
double ChildCpuMs(qint64 pid);
// Resident and peak resident memory of this process, in KiB.
long RssKb();
long PeakRssKb();
// Keeps warnings and errors, drops debug output.
void QuietMessages();

// Records the paint events a widget receives.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* pWidget);
    ~PaintWatch() override;
    void Reset() { m_nPaints = 0; }
    int Paints() const { return m_nPaints; }
    // Runs the event loop until the widget has been painted since the last Reset; false after the time.
    bool WaitForPaint(int msTimeout = 30000);

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    QPointer<QWidget> m_pWidget;
    int m_nPaints = 0;
};

// The console over the large project: a fixture manager that read the project file, and the main window.
class ConsoleBench
{
public:
    ConsoleBench();
    ~ConsoleBench();
    bool IsReady() const { return m_bReady; }
    ConsoleFixture& Fix() { return m_fix; }
    CQXIDevMgr& Mgr() { return m_fix.Mgr(); }
    QString ProjectFile() const { return m_strFile; }
    // Builds the window and shows it at the size of a full-HD desktop; waits for its first paint.
    bool ShowWindow();
    MainWindow* Window() { return m_pWindow.get(); }
    template <typename T>
    T* Child(const char* name) const
    {
        return m_pWindow ? m_pWindow->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

private:
    ConsoleFixture m_fix;
    QString m_strFile;
    std::unique_ptr<MainWindow> m_pWindow;
    bool m_bReady = false;
};
