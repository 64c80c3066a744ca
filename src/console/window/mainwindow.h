#pragma once
// The program's only top-level window: tool bar, RX navigation, content pages, TX and controller list,
// progress bar and the information and log docks. Its implementation is split by concern
// (mainwindow.cpp: building and tearing down; mainwindow_busy.cpp: busy lock and unit actions;
// mainwindow_docks.cpp: docks, dialog openers, RX view and tile pages; mainwindow_language.cpp: the language
// menu and translators; mainwindow_transfer.cpp: import, export and the transfer with the IP controller).

#include <QElapsedTimer>
#include <QList>
#include <QHash>
#include <QMainWindow>
#include <QMessageBox>
#include <QString>

#include "console/window/framedevlist.h"
#include "core/layout/qxiscene.h"
#include "core/model/qxidefs.h"
#include "core/unit/qxidev.h"

class CDevinfoWidget;
class CLogWidget;
class QAction;
class QCloseEvent;
class QGroupBox;
class QShowEvent;
class QTimer;
class QTreeWidgetItem;
class QMenu;
class QTranslator;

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
    // Writes the RX view mode to list.xml beside the program; a failure is reported as a failed exit save.
    void SaveRxViewMode();
    void ClearGroupPage();
    void ClearAllPage();

    // The per-user project file could not be read whole: it is kept untouched, and the project goes to a
    // dated file beside it at exit. The operator is told once the window is up.
    void KeepUnreadableProject(const QString& strProjectFile);
    // Where the destructor saves the project; empty means the per-user project file.
    QString GetProjectSaveFile() const { return m_strProjectSaveFile; }
    // The per-user folder cannot be written (cause: the system's reason): the operator is told once the window
    // is up that the project will not be saved there.
    void ReportUnwritableProjectFolder(const QString& strFolder, const QString& strCause);
    // The destructor sets *pFailed when its save of the project or of list.xml fails (it also logs the cause and
    // writes it to standard error), so that the program can end with a failure status.
    void ReportExitSaveTo(bool* pFailed) { m_pExitSaveFailed = pFailed; }

    // ---- layout selector and content pages (mainwindow_scenes.cpp, mainwindow_pages.cpp) ----
    // The layout of the selector's current entry; null without one.
    CQXIScene* CurrentScene() const;
    // The wall the video-wall page shows; null when none.
    CQXIScene* CurrentWall() const { return m_pCurWall; }
    void ShowGroupPage(QTreeWidgetItem* pGroupItem);
    // Replaces the model by the project file and rebuilds the views; quiet suppresses the success box.
    void ImportProjectFile(const QString& path, bool quiet);
    // The IPv4 address of the unit of the TX frame's current row; empty without a current row.
    QString CurrentCB520Address();

signals:
    void signalApplyToAllSceen();

public slots:
    // Its action stays hidden; the schedule list is reached only through this slot.
    void slotOnSchedule();
    // Runs the location and group manager; nothing is connected to it.
    void slotOnManageGroup();

    void popMenu();
    void slotLanguageSwitch();
    void slotchangeLanguage();
    void slotChangeChinese();
    void slotChangeEnglish();

    void slotImport();
    void slotExport();
    void slotCB520Operate(CFrameDevList::E_CB520Operate oper);
    void on_pbCB520Upload_clicked();
    void on_pbCB520Download_clicked();
    void slotRefreshCB520ComoboBox();
    void slotOnFoundCB520(CQXIDev* pCB520);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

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
    // A layout or wall leaves the manager: the views, the selector and the shown wall let go of it.
    void slotOnSceneRemoved(CQXIScene* pScene);
    void slotOnProgressNotify(E_ProgressNotify eNotify, int nProgress);
    void on_pbChangeRXGroupOrList();

    // Layout selector and layout commands (mainwindow_scenes.cpp).
    void slotRefreshSceneComoboBox();
    void slotOnRestoreScene();
    void slotShowCurrentScene();
    void slotShowScene(CQXIScene* pZodScene);
    void slotAddScene();
    void slotModifyScene();
    void slotDeleteScene();
    void slotApplyScene();
    void slotOnAutoApplyCheckChanged();
    void slotOnSceneStatusChange(CQXIScene* pScene, E_SceneStatus eStatus);
    void slotOnDevNameChanged(CQXIDev* pCurDev);
    void on_pbRankLayout_clicked();

    // Content pages and tiles (mainwindow_pages.cpp).
    void slotOnAllItemClick(QTreeWidgetItem* pAllItem);
    void slotOnGroupItemClick(QTreeWidgetItem* pGroupItem);
    void slotOnGroupItemClickforAliasModify(QTreeWidgetItem* pGroupItem);
    void slotOnLayoutItemClick(QTreeWidgetItem* pVWItem);
    void slotOnDevClickGroupRx(CQXIDev* pDev);
    void slotOnVWItemClick(QTreeWidgetItem* pVWItem);
    void slotOnDeleteVWItemClick();
    void slotVWNameChange(QString strVWName);
    void slotGroupNameChange(QString strGroupName);
    void slotTXDevChangedName(CQXIDev* pCurDev);
    void on_pbCreateGroup_clicked();
    void on_pbEditGroup_clicked();
    void on_pbDeleteGroup_clicked();
    // The group page's "create video wall" button (pbGreateVW_2), connected by hand.
    void slotCreateVideoWall();
    void on_pbEditVW_clicked();
    void on_pbDeleteVW_clicked();
    void on_pb_Apply_clicked();
    // Tiles hold units and tree items: a removal or a tree rebuild builds the shown tile page again.
    void slotOnDeviceNotifyForPages(CQXIDev* pDev, E_DeviceNotify eNotify);
    void RefreshTilePages();

private:
    void ReportUnreadableProject();
    // A box of its own over the window, not modal, deleted when closed; the text also goes to the log.
    void ShowStartNotice(QMessageBox::Icon icon, const QString& strObjectName, const QString& text);
    void SaveProjectAtExit();
    // A save at exit failed: the log and standard error get the text, and the run ends with a failure status.
    void ReportExitSaveFailure(const QString& text);
    // The layouts of the owner in display order, renumbered 1..n; appended to the selector.
    QList<CQXIScene*> OwnerLayouts(const QString& owner) const;
    void AppendSceneEntry(CQXIScene* pScene);
    // The layout of the selector's entry; null for no entry and once the layout is gone (see LayoutOfEntry).
    CQXIScene* SceneAt(int index) const;
    // The selector's entry of the layout (compared by address, never read), or -1.
    int IndexOfSceneEntry(const CQXIScene* pScene) const;
    void ChooseActiveLayout();
    void ShowOwnerLayouts(const QString& owner);
    // Where child i of a tile page goes for a box of the given width.
    static void TilePosition(int index, int boxWidth, int& row, int& column);
    // The box's width once the page just made current is laid out.
    int LaidOutWidth(QWidget* pBox);
    // Reloads both translators with the files of one language and stores the choice.
    void SwitchLanguage(bool bChinese);
    // The form's texts again, and the texts the window sets itself.
    void ApplyFormTexts();
    // A page box's title that shows a name (the current group's or wall's) rather than the form's text; a
    // language switch keeps it.
    void SetPageTitle(QGroupBox* pBox, const QString& name);
    // language.ini beside the program may lock the language.
    void ApplyLanguageLock();
    // The lists, the tree, the layout selector, the grid view and the controller combo box after the model
    // changed underneath them.
    void RebuildViews();
    // Replaces the model by a project file that CheckProjectFile has let through, and rebuilds the views.
    void ReplaceProject(const QString& path, bool quiet);
    // Puts the last reported percentage on the progress bar (the bar repaints itself at once).
    void ShowProgressValue();

    // One-shot suppression of the layout selector's change handling, set just before the window refills it.
    bool m_bSkipShowScene;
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
    bool* m_pExitSaveFailed = nullptr;
    bool m_bShownOnce = false;
    bool m_bDeviceActionsPending = false;
    QString m_strTitle;
    QHash<QGroupBox*, QString> m_pageTitles;
    QMenu* m_pLanguageMenu = nullptr;
    QAction* m_pActionChinese = nullptr;
    QAction* m_pActionEnglish = nullptr;
    QTranslator* m_pTranslator = nullptr;         // the program's own texts
    QTranslator* m_pWidgetTranslator = nullptr;   // the toolkit's widget texts
    // An apply reports each step: the bar takes the newest value at most once a frame.
    QTimer* m_pProgressTimer = nullptr;
    QElapsedTimer m_progressShown;
    int m_nProgressValue = 0;
};
