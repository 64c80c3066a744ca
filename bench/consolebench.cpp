/*
 * Reads memory and CPU figures from /proc, waits for widgets to paint, and holds the console over
 * a generated project. The ConsoleBench constructor writes the project file and imports it;
 * ShowWindow then builds the window and waits for its first paint through a PaintWatch. Callers
 * check IsReady first, and Child returns null until ShowWindow has built the window.
 */
#include "consolebench.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>

#include <cstdio>
#include <unistd.h>

#include "console/window/mainwindow.h"
#include "largeproject.h"

namespace {

long StatusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // The key includes its colon: for "VmRSS:  2048 kB" the rest is trimmed and cut at the
        // blank, giving 2048.
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void KeepWarnings(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type >= QtWarningMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

} // namespace

double ChildCpuMs(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // The fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    // Counted from the state field as 0, user time is 11 and system time 12, both in clock ticks;
    // at 100 ticks a second, 250 ticks are 2500 ms.
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    return ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

long RssKb()
{
    return StatusKb("VmRSS:");
}

long PeakRssKb()
{
    return StatusKb("VmHWM:");
}

void QuietMessages()
{
    qInstallMessageHandler(KeepWarnings);
}

PaintWatch::PaintWatch(QWidget* pWidget)
    : m_pWidget(pWidget)
{
    if (pWidget)
        pWidget->installEventFilter(this);
}

PaintWatch::~PaintWatch()
{
    if (m_pWidget)
        m_pWidget->removeEventFilter(this);
}

// A paint counted since the last Reset returns at once, so call Reset before the change to be
// timed.
bool PaintWatch::WaitForPaint(int msTimeout)
{
    QDeadlineTimer deadline(msTimeout);
    // A paint is handled inside one update request: when processEvents returns after it, the frame is done.
    while (m_nPaints == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return m_nPaints > 0;
}

bool PaintWatch::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == m_pWidget && pEvent->type() == QEvent::Paint)
        ++m_nPaints;
    // Returning false lets the widget still handle the paint.
    return false;
}

ConsoleBench::ConsoleBench()
{
    m_strFile = m_fix.FilePath(QStringLiteral("plexodesk.qxi"));
    m_bReady = m_fix.IsLoaded() && WriteLargeProject(m_strFile) && m_fix.Mgr().ImportDevInfoFile(m_strFile)
        && m_fix.Mgr().GetDevCount() == 1000;
}

ConsoleBench::~ConsoleBench()
{
    // The window goes before the manager is emptied, so it never outlives the layouts it may show.
    m_pWindow.reset();
    m_fix.Mgr().ClearAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ConsoleBench::ShowWindow()
{
    m_pWindow.reset(new MainWindow);
    // Watching starts before show so that the first paint is counted.
    PaintWatch watch(m_pWindow.get());
    m_pWindow->resize(1920, 1050);
    m_pWindow->show();
    return watch.WaitForPaint();
}
