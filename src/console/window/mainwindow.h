#pragma once
// The program's only top-level window: tool bar, RX navigation, content pages, TX and controller list,
// progress bar and the information and log docks. Its implementation is split by concern
// (mainwindow.cpp: building and tearing down; mainwindow_busy.cpp: busy lock and unit actions;
// mainwindow_docks.cpp: docks, dialog openers, RX view and tile pages).

#include <QList>
#include <QMainWindow>
#include <QString>

#include "qxidefs.h"
#include "qxidev.h"
#include "qxiscene.h"

class CDevinfoWidget;
class CLogWidget;
class QCloseEvent;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void EnableDeviceActions(bool bOn);
    void SetBusy(bool bBusy);
    void SaveRxViewMode();
    void ClearGroupPage();
    void ClearAllPage();

    // The per-user project file could not be read whole: it is kept untouched, and the project goes to a
    // dated file beside it at exit. The operator is told once the window is up.
    void KeepUnreadableProject(const QString& strProjectFile);
    // Where the destructor saves the project; empty means the per-user project file.
    QString GetProjectSaveFile() const { return m_strProjectSaveFile; }

    // One-shot suppression of the layout selector's change handling; set by the layout-order dialog.
    bool m_bSkipShowScene;

signals:
    void signalApplyToAllSceen();

public slots:
    // Its action stays hidden; the schedule list is reached only through this slot.
    void slotOnSchedule();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void slotHelp();
    void slotViewLog();
    void slotViewDevInfo();
    void slotRemoteControl();
    void slotSendSerialMsg();
    void slotCECControl();
    void slotStandbyControl();
    void slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify);
    void slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);
    void slotOnScheduleExec(CQXIScene* pScene);
    void slotOnProgressNotify(E_ProgressNotify eNotify, int nProgress);
    void on_pbChangeRXGroupOrList();

private:
    void ReportUnreadableProject();

    CLogWidget* m_pLogWidget;
    CDevinfoWidget* m_pDevinfoWidget;
    Ui::MainWindow* ui;
    CQXIDev* m_pCurDev;
    CQXIScene* m_pCurWall;
    QString m_strCurGroup;
    QString m_strCurOwner;
    QList<QWidget*> m_listGroupTiles;
    QList<QWidget*> m_listAllTiles;
    QString m_strUnreadableProject;
    QString m_strProjectSaveFile;
};
