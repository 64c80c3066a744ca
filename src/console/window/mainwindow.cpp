// Building the main window, the exit question and the save at exit.

#include "console/window/mainwindow.h"
#include "ui_mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidgetItem>

#include <cstdio>

#include "common/paths.h"
#include "common/tracecategory.h"
#include "console/control/dlgirctrl.h"
#include "console/control/dlgserialmsg.h"
#include "console/editing/tablegraphicsscene.h"
#include "console/widgets/uihelpers.h"
#include "console/window/devinfowidget.h"
#include "console/window/logwidget.h"
#include "core/files/projectfile.h"
#include "core/manager/qxidevmgr.h"
#include "platform/versioninfo.h"

QXI_TRACE_CATEGORY(lcMainWindow, "roomdesk.console.mainwindow")

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      m_bSkipShowScene(false),
      m_pLogWidget(nullptr),
      m_pDevinfoWidget(nullptr),
      ui(new Ui::MainWindow),
      m_pCurDev(nullptr),
      m_pCurWall(nullptr)
{
    ui->setupUi(this);
    popMenu();
    slotchangeLanguage();

    // Widgets of this form that no part of the window shows again.
    ui->groupBox->hide();
    ui->label->hide();
    ui->lbSceneStatus->hide();
    ui->lbSceneStatusIcon->hide();
    ui->actionSchedule->setVisible(false);
    ui->widget->hide();
    ClearGroupPage();
    ui->checkBDefLayout->hide();

    // g_pDevMgr is used unchecked from here to the end of the destructor, so the manager must
    // exist before the window and outlive it. View mode 1 selects page 1; any other value, such as
    // 0 or 2, falls back to page 0.
    ui->sw_RXToGroupOrList->setCurrentIndex(g_pDevMgr->m_nViewMode == 1 ? 1 : 0);

    ui->wgDevFrame->SetShowTypes(true, false, true);
    ui->wgDevFrame_ListRX->SetShowTypes(false, true, false);

    QString title = QStringLiteral("Telvora Console");
    CVersionInfo version;
    // The literal title stays when the executable's version data cannot be loaded. Free() is
    // called only after a successful Load().
    if (version.Load(QCoreApplication::applicationFilePath())) {
        title = version.GetAppTitle();
        version.Free();
    }
    m_strTitle = title;
    setWindowTitle(title);

    // Both docks are children of the window, so Qt deletes them and the destructor does not. The
    // log dock connects itself to the manager in its constructor, so it gathers lines even while
    // hidden.
    m_pLogWidget = new CLogWidget(this);
    m_pLogWidget->hide();
    m_pDevinfoWidget = new CDevinfoWidget(this);
    m_pDevinfoWidget->hide();
    addDockWidget(Qt::BottomDockWidgetArea, m_pDevinfoWidget, Qt::Horizontal);
    // Keeps the check mark in step when the dock is closed by its own button. setChecked() does
    // not emit triggered(), so the view slot is not run again.
    connect(m_pDevinfoWidget, &QDockWidget::visibilityChanged, ui->actionDevInfo, &QAction::setChecked);
    addDockWidget(Qt::BottomDockWidgetArea, m_pLogWidget, Qt::Horizontal);

    connect(ui->wgDevFrame, &CFrameDevList::onItemChange, m_pDevinfoWidget, &CDevinfoWidget::slotShowDevDetail);
    connect(ui->wgDevFrame_ListRX, &CFrameDevList::onItemChange, m_pDevinfoWidget,
            &CDevinfoWidget::slotShowDevDetail);
    connect(ui->wgDevFrame_GroupRx, &CFormGroupList::onItemChange, m_pDevinfoWidget,
            &CDevinfoWidget::slotShowDevDetail);
    connect(ui->wgDevFrame_GroupRx, &CFormGroupList::onItemChange, this, &MainWindow::slotOnDevClickGroupRx);
    connect(m_pLogWidget, &QDockWidget::visibilityChanged, ui->actionViewLog, &QAction::setChecked);
    connect(ui->actionDevInfo, &QAction::triggered, this, &MainWindow::slotViewDevInfo);
    connect(ui->actionImport, &QAction::triggered, this, &MainWindow::slotImport);
    connect(ui->actionExport, &QAction::triggered, this, &MainWindow::slotExport);
    connect(ui->actionIrControl, &QAction::triggered, this, &MainWindow::slotRemoteControl);
    connect(ui->actionSerial, &QAction::triggered, this, &MainWindow::slotSendSerialMsg);
    connect(ui->actionCECControl, &QAction::triggered, this, &MainWindow::slotCECControl);
    connect(ui->actionStandby, &QAction::triggered, this, &MainWindow::slotStandbyControl);
    connect(ui->actionSchedule, &QAction::triggered, this, &MainWindow::slotOnSchedule);
    connect(ui->actionViewLog, &QAction::triggered, this, &MainWindow::slotViewLog);
    connect(ui->actionHelp, &QAction::triggered, this, &MainWindow::slotHelp);
    connect(ui->pBAddLayout, &QPushButton::clicked, this, &MainWindow::slotAddScene);
    connect(ui->btnModifyScene, &QPushButton::clicked, this, &MainWindow::slotModifyScene);
    connect(ui->wgDevFrame_GroupRx, &CFormGroupList::signalLayoutAdd, this, &MainWindow::slotAddScene);
    connect(ui->wgDevFrame_GroupRx, &CFormGroupList::signalLayoutEdit, this, &MainWindow::slotModifyScene);
    connect(ui->btnRemoveScene, &QPushButton::clicked, this, &MainWindow::slotDeleteScene);
    connect(ui->wgDevFrame_GroupRx, &CFormGroupList::signalLayoutDelete, this, &MainWindow::slotDeleteScene);
    connect(ui->btnApplyScene, &QPushButton::clicked, this, &MainWindow::slotApplyScene);
    // This signal also fires when code changes the entry, not only on the operator's choice;
    // m_bSkipShowScene exists to swallow the change caused by a refill.
    connect(ui->cbScenes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::slotShowCurrentScene);
    // Uses clicked() rather than toggled(), so setting the box from code does not count as the
    // operator's change.
    connect(ui->cbAutoApply, &QCheckBox::clicked, this, &MainWindow::slotOnAutoApplyCheckChanged);
    connect(ui->actionLanguage, &QAction::triggered, this, &MainWindow::slotLanguageSwitch);
    connect(ui->wgDevFrame_GroupRx, &CFormGroupList::signalGroupToList, this, &MainWindow::on_pbChangeRXGroupOrList);
    connect(ui->wgDevFrame_ListRX, &CFrameDevList::signalListToGroup, this, &MainWindow::on_pbChangeRXGroupOrList);
    connect(ui->wgDevFrame, &CFrameDevList::signalListToGroupDevName, this, &MainWindow::slotTXDevChangedName);
    connect(ui->wgDevFrame_ListRX, &CFrameDevList::signalListToGroupDevName, ui->wgDevFrame_GroupRx,
            &CFormGroupList::slotDevChangedName);

    ui->tbwScene->setScene(new CTableGraphicsScene(ui->tbwScene));
    ui->gvVW->setScene(new CTableGraphicsScene(ui->gvVW));
    ui->gvVW->SetRxOnlyMode(true);

    connect(g_pDevMgr, &CQXIDevMgr::OnRestoreScene, this, &MainWindow::slotOnRestoreScene);
    connect(g_pDevMgr, &CQXIDevMgr::OnSceneStatusChange, this, &MainWindow::slotOnSceneStatusChange);
    connect(g_pDevMgr, &CQXIDevMgr::OnDevNameChanged, this, &MainWindow::slotOnDevNameChanged);
    connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &MainWindow::slotOnDeviceNotify);
    connect(g_pDevMgr, &CQXIDevMgr::OnDevCmdCompleted, this, &MainWindow::slotOnDevCmdCompleted);
    connect(g_pDevMgr, &CQXIDevMgr::OnScheduleExec, this, &MainWindow::slotOnScheduleExec);
    connect(g_pDevMgr, &CQXIDevMgr::OnSceneRemoved, this, &MainWindow::slotOnSceneRemoved);
    connect(g_pDevMgr, &CQXIDevMgr::signalFoundCB520, this, &MainWindow::slotOnFoundCB520);

    // One unit of unknown type is enough to switch off the unit actions and the layout box. Later
    // unit notifications repeat this check through slotOnDeviceNotify.
    EnableDeviceActions(!g_pDevMgr->HasUnknownTypeDev());

    ui->wgDevFrame->slotRefreshDeives();
    ui->wgDevFrame_GroupRx->slotRefreshDeives();
    ui->wgDevFrame_ListRX->slotRefreshDeives();
    slotRefreshSceneComoboBox();
    slotRefreshCB520ComoboBox();

    connect(g_pDevMgr, &CQXIDevMgr::OnProgressNotify, this, &MainWindow::slotOnProgressNotify);
    // The hidden bar stands for the idle state: slotOnProgressNotify compares isHidden() with the
    // busy flag, so the first busy report finds the bar hidden, shows it and locks the window.
    ui->progressBar->hide();

    ui->actionIrControl->setVisible(g_pDevMgr->IsIrEnable(nullptr));
    ui->actionSerial->setVisible(g_pDevMgr->IsRs232Enable(nullptr));
    ui->actionCECControl->setVisible(g_pDevMgr->IsCecEnable(nullptr));
    ui->actionViewLog->setVisible(g_pDevMgr->IsLogEnable(nullptr));
    ui->actionStandby->setVisible(g_pDevMgr->IsBackupEnable(nullptr));
    // The separator goes in front of actionIrControl even when that action is hidden and, say,
    // only actionSerial shows. With none of the three shown it would divide nothing, so it is left
    // out.
    if (ui->actionIrControl->isVisible() || ui->actionSerial->isVisible() || ui->actionCECControl->isVisible())
        ui->mainToolBar->insertSeparator(ui->actionIrControl);

    connect(ui->wgDevFrame, &CFrameDevList::signalCB520Operate, this, &MainWindow::slotCB520Operate);
    CFormGroupList* pTree = ui->wgDevFrame_GroupRx;
    connect(pTree, &CFormGroupList::onItemClickGroup, this, &MainWindow::slotOnGroupItemClick);
    connect(pTree, &CFormGroupList::onItemClickGroup, m_pDevinfoWidget, &CDevinfoWidget::slotShowEmptyDetail);
    connect(pTree, &CFormGroupList::signalGroupItem, this, &MainWindow::slotOnGroupItemClick);
    connect(pTree, &CFormGroupList::signalGroupItemforAliasModity, this,
            &MainWindow::slotOnGroupItemClickforAliasModify);
    connect(pTree, &CFormGroupList::signalVWItem, this, &MainWindow::slotOnDeleteVWItemClick);
    connect(pTree, &CFormGroupList::onItemClickVW, this, &MainWindow::slotOnLayoutItemClick);
    connect(pTree, &CFormGroupList::onItemClickVW, m_pDevinfoWidget, &CDevinfoWidget::slotShowEmptyDetail);
    connect(pTree, &CFormGroupList::onItemClickAll, this, &MainWindow::slotOnAllItemClick);
    connect(pTree, &CFormGroupList::onItemClickAll, m_pDevinfoWidget, &CDevinfoWidget::slotShowEmptyDetail);
    connect(ui->pbGreateVW_2, &QPushButton::clicked, this, &MainWindow::slotCreateVideoWall);
    connect(pTree, &CFormGroupList::signalLayoutNameChange, this, &MainWindow::slotRefreshSceneComoboBox);
    connect(pTree, &CFormGroupList::signalGroupNameChange, this, &MainWindow::slotGroupNameChange);
    connect(pTree, &CFormGroupList::signalVWNameChange, this, &MainWindow::slotVWNameChange);
    // Tiles hold units and tree items: removals and tree rebuilds build the shown tile page again.
    connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &MainWindow::slotOnDeviceNotifyForPages);
    connect(pTree, &CFormGroupList::signalTreeRebuilt, this, &MainWindow::RefreshTilePages);

    ApplyLanguageLock();

    // activate() emits triggered() as a click would, so slotViewDevInfo runs for the dock hidden
    // above. This works only after that connection has been made.
    ui->actionDevInfo->activate(QAction::Trigger);

    // Comes last so that signals raised by the selection find their slots connected and the pages
    // and docks built.
    ui->wgDevFrame_GroupRx->SelectFirstItem();
}

// The order matters: the pages are cleared while the form and the manager still stand, then the
// project and the view mode are saved, and the form is deleted last. A failed project save does
// not keep the view mode from being saved.
MainWindow::~MainWindow()
{
    ClearAllPage();
    CDlgSerialMsg::DestroyDlg();
    CDlgIrCtrl::DestroyDlg();
    SaveProjectAtExit();
    SaveRxViewMode();
    // The translators outlive nothing but this window; another window built later in the same process
    // (the tests build many) starts from the toolkit's own texts.
    QCoreApplication::removeTranslator(m_pTranslator);
    QCoreApplication::removeTranslator(m_pWidgetTranslator);
    delete m_pTranslator;
    delete m_pWidgetTranslator;
    delete ui;
}

// Writes to the per-user project file, or to the dated file when KeepUnreadableProject() has set
// one, so that the file which could not be read is not overwritten.
void MainWindow::SaveProjectAtExit()
{
    QString strError;
    QString strFile = m_strProjectSaveFile;
    bool bSaved = false;
    // GetProjectFilePath() is asked only for the failure text; SaveProject() takes no path and
    // chooses its target itself.
    if (strFile.isEmpty()) {
        strFile = GetProjectFilePath();
        bSaved = g_pDevMgr->SaveProject(&strError);
    } else {
        bSaved = g_pDevMgr->ExportDevInfoFile(strFile, &strError);
    }
    // The two-argument arg() fills both markers in one pass, so a % sequence inside the path is
    // not taken for a marker.
    if (!bSaved)
        ReportExitSaveFailure(tr("The project could not be saved to %1: %2").arg(strFile, strError));
}

void MainWindow::ReportExitSaveFailure(const QString& text)
{
    // No window is left to show it in: the log gets it, and standard error, where whoever ran the program
    // (a service, a terminal, a script checking the exit status) sees it.
    g_pDevMgr->EmitProgressLog(text);
    std::fprintf(stderr, "roomdesk: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    // The flag belongs to the caller of ReportExitSaveTo() and must outlive the window. It is only
    // set to true here, so a later successful save does not hide an earlier failure.
    if (m_pExitSaveFailed)
        *m_pExitSaveFailed = true;
}

// Asks only when schedule entries exist, since they run only while the program does. Accepting
// merely lets the window close; the project is saved later, by the destructor.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!g_pDevMgr->m_listSchedule.isEmpty()) {
        const QMessageBox::StandardButton answer =
            MsgQuestion(this, QString(), tr("The schedule will not execute when program exit, sure to exit?"),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void MainWindow::KeepUnreadableProject(const QString& strProjectFile)
{
    const QFileInfo info(strProjectFile);
    m_strUnreadableProject = info.absoluteFilePath();
    // The name is fixed now, not at exit, so the notice and the save agree on it. In the pattern
    // MM is the month and mm the minute, and hh runs to 23: a call at 15:04:09 ends the name in
    // -150409.qxi.
    m_strProjectSaveFile = info.absolutePath() + QStringLiteral("/plexodesk-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")) + QStringLiteral(".qxi");
    // Told once the event loop runs, so the box stands over the shown window.
    QTimer::singleShot(0, this, &MainWindow::ReportUnreadableProject);
}

void MainWindow::ReportUnwritableProjectFolder(const QString& strFolder, const QString& strCause)
{
    // The text is built at once and captured by value, because the reference parameters may be
    // gone when the timer fires. Passing this as the context drops the call if the window is
    // destroyed first.
    const QString text = tr("The folder %1 cannot be written (%2). The project will not be saved there.")
                             .arg(QDir::toNativeSeparators(strFolder), strCause);
    // Told once the event loop runs, so the box stands over the shown window.
    QTimer::singleShot(0, this, [this, text] {
        qCDebug(lcMainWindow) << "warning" << text;
        ShowStartNotice(QMessageBox::Warning, QStringLiteral("unwritableFolderBox"), text);
    });
}

// Opens the box without waiting for an answer. show() returns at once, so the box must live on the
// heap and free itself when closed; as a child of the window it also goes with it if still open.
void MainWindow::ShowStartNotice(QMessageBox::Icon icon, const QString& strObjectName, const QString& text)
{
    // Plain text: a folder or file name in it is shown as it is.
    g_pDevMgr->EmitProgressLog(text);
    auto* pBox = new QMessageBox(icon, QString(), text, QMessageBox::Ok, this);
    pBox->setObjectName(strObjectName);
    pBox->setTextFormat(Qt::PlainText);
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    pBox->setWindowModality(Qt::NonModal);
    pBox->show();
}

// An empty host list is taken to mean that the file itself could not be read; otherwise some of
// its units have unknown products. The list is that of the manager's last import, asked when the
// timer fires, so no other import may come in between.
void MainWindow::ReportUnreadableProject()
{
    // Units of products the product table does not know are kept in the file, not dropped by a save.
    const QStringList unknown = g_pDevMgr->GetLastImportUnknownHosts();
    // Each arg() call fills the lowest-numbered markers left: with two unknown units the path
    // takes %1, the number 2 takes %2, and the last call fills %3 with the host names and %4 with
    // the new file.
    const QString text = unknown.isEmpty()
        ? tr("The project file %1 could not be read and is kept as it is. "
             "The project will be saved to %2 at exit.")
              .arg(m_strUnreadableProject, m_strProjectSaveFile)
        : tr("The project file %1 holds %2 unit(s) of a product that the product table does not know (%3); "
             "they are not shown and the file is kept as it is. The project will be saved to %4 at exit.")
              .arg(m_strUnreadableProject)
              .arg(unknown.size())
              .arg(HostNamesText(unknown), m_strProjectSaveFile);
    qCDebug(lcMainWindow) << "critical" << text;
    ShowStartNotice(QMessageBox::Critical, QStringLiteral("unreadableProjectBox"), text);
}
