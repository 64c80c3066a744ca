// The program's entry point: one copy per per-user folder, the manager, the stored settings and project, the
// window.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include "common/paths.h"
#include "common/tracecategory.h"
#include "console/widgets/uihelpers.h"
#include "console/window/appicon.h"
#include "console/window/firstpaintwatch.h"
#include "console/window/mainwindow.h"
#include "core/manager/qxidevmgr.h"
#include "platform/descriptortable.h"
#include "platform/eventdispatcherchoice.h"
#include "platform/quitsignals.h"
#include "platform/singleinstance.h"

QXI_TRACE_CATEGORY(lcMain, "roomdesk.console.main")

namespace {

// Reads the project at start-up. True when a per-user project file exists but could not be read whole
// (cannot be opened, another root, or a document that breaks before its end): that file must then not be
// written over at exit.
bool LoadProject(CQXIDevMgr& mgr, QString& strProjectFile)
{
    strProjectFile = GetProjectFilePath();
    const bool bExists = QFileInfo::exists(strProjectFile);
    const bool bRead = mgr.LoadProject();
    return bExists && (!bRead || !mgr.IsLastImportComplete());
}

// Whether a file can be made and written in the folder; when not, cause receives the system's reason. Writes
// one byte, so a full disk shows as well as a read-only one; the probe file is removed again.
bool CanWriteFolder(const QString& strFolder, QString& cause)
{
    if (!QFileInfo(strFolder).isDir() && !QDir().mkpath(strFolder)) {
        cause = qt_error_string(errno);
        return false;
    }
    QTemporaryFile probe(QDir(strFolder).filePath(QStringLiteral(".roomdesk-probe-XXXXXX")));
    if (!probe.open() || probe.write("x", 1) != 1 || !probe.flush()) {
        cause = probe.errorString();
        return false;
    }
    return true;
}

// Exit status of a run whose project or view settings (list.xml) could not be saved at exit.
const int kExitSaveFailed = 1;

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Before the application object starts its threads: room for a connection to every unit of a large site.
    CDescriptorTable::Reserve();
    ChooseEventDispatcher();
    QApplication app(argc, argv);
    // A termination signal ends the run like a confirmed close, so the project is still saved; during a
    // message box before the window it ends that box's loop and the failure path runs on.
    CQuitSignals quitSignals;
    QObject::connect(&quitSignals, &CQuitSignals::QuitRequested, &app, [](int signo) {
        qCDebug(lcMain) << "quit on signal" << signo;
        QCoreApplication::quit();
    });

    // One copy per per-user folder: two copies that would write the same project never run at once, and
    // two users each run their own. Held until the process ends; the kernel frees the locks however it ends.
    QString strDataDir;
    GetUserDataDir(strDataDir, true);
    static CSingleInstance instance(strDataDir, QStringLiteral("roomdesk_5E19A7C3B20D4F68A1C4E9B07D2F6A84"));
    const CSingleInstance::E_Result lock = instance.Acquire();
    if (lock == CSingleInstance::E_SI_ALREADY_RUNNING) {
        qCDebug(lcMain) << "another copy holds" << instance.LockFilePath();
        MsgCritical(nullptr, QString(), QObject::tr("An instance of this application has been run!"));
        return -1;
    }
    // No lock could be had only where the folder cannot be written (or locked) and there is no runtime
    // folder either: no copy can save a project there, so this one runs, as it would where the system
    // offers no lock at all. The operator is told whatever the logging rules say, as for a failed save at exit.
    if (lock == CSingleInstance::E_SI_UNAVAILABLE) {
        const QString text = QStringLiteral("no lock against a second copy: ") + instance.Failures().join(QStringLiteral("; "));
        std::fprintf(stderr, "roomdesk: %s\n", text.toLocal8Bit().constData());
    }

    int result = -1;
    {
        CQXIDevMgr mgr;
        g_pDevMgr = &mgr;

        app.setWindowIcon(CAppIcon::Get());

        if (!mgr.LoadProductConfig()) {
            MsgCritical(nullptr, QString(), QObject::tr("Program configure error!"));
            g_pDevMgr = nullptr;
            return -1;
        }

        mgr.ReadListXml();
        mgr.ReadHdcpXml();
        QString strProjectFile;
        const bool bUnreadable = LoadProject(mgr, strProjectFile);

        QString strFolder;
        GetUserDataDir(strFolder, false);
        QString strCause;
        const bool bWritable = CanWriteFolder(strFolder, strCause);

        bool bExitSaveFailed = false;
        {
            MainWindow window;
            window.ReportExitSaveTo(&bExitSaveFailed);
            if (bUnreadable)
                window.KeepUnreadableProject(strProjectFile);
            if (!bWritable)
                window.ReportUnwritableProjectFolder(strFolder, strCause);
            auto* pFirstPaint = new CFirstPaintWatch(&window);
            QObject::connect(pFirstPaint, &CFirstPaintWatch::FirstPainted, [&sinceStart] {
                qCDebug(lcMain) << "first paint after" << sinceStart.elapsed() << "ms";
            });
            window.showMaximized();
            qCDebug(lcMain) << "window shown:" << window.windowTitle();
            result = app.exec();
        }
        if (bExitSaveFailed && result == 0)
            result = kExitSaveFailed;
        g_pDevMgr = nullptr;
    }
    return result;
}
