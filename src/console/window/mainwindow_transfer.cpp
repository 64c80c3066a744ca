// Import and export of the project, the summary export, and the project transfer with the IP controller.

#include "console/window/mainwindow.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QTreeWidgetItem>

#include "console/control/dlgchooseexpend.h"
#include "console/control/dlghttpmanage.h"
#include "console/widgets/uihelpers.h"
#include "core/manager/qxidevmgr.h"

Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)

namespace {

QString TransferFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/SystemConfig.qxi");
}

} // namespace

void MainWindow::slotImport()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Import"), g_pDevMgr->GetFileDialogDir(),
                                                      tr("DevInfo file (*.qxi)"));
    if (path.isEmpty())
        return;
    ImportProjectFile(path, false);
}

void MainWindow::RebuildViews()
{
    ui->wgDevFrame->slotRefreshDeives();
    ui->wgDevFrame_ListRX->slotRefreshDeives();
    ui->wgDevFrame_GroupRx->slotRefreshDeives();
    ui->cbScenes->clear();
    ui->tbwScene->SetScene(nullptr);
    slotRefreshCB520ComoboBox();
}

void MainWindow::ImportProjectFile(const QString& path, bool quiet)
{
    // The model is emptied before the file is read, so a file that would not read whole (a backup cut
    // short, units of products this installation does not know) is turned away first: replacing the
    // project with a part of one would lose the rest at the save at exit.
    QString why;
    if (!g_pDevMgr->CheckProjectFile(path, &why)) {
        qCDebug(lcMainWindow) << "not imported:" << why;
        g_pDevMgr->EmitProgressLog(why);
        MsgCritical(this, QString(), tr("Failed to import."));
        return;
    }
    ReplaceProject(path, quiet);
}

void MainWindow::ReplaceProject(const QString& path, bool quiet)
{
    ui->gvVW->SetScene(nullptr);
    m_pCurWall = nullptr;
    // The tiles point at the units and tree items that the clearing deletes.
    ClearGroupPage();
    ClearAllPage();
    g_pDevMgr->ClearAll();   // also empties the table of units found by the last search
    RebuildViews();

    if (g_pDevMgr->ImportDevInfoFile(path)) {
        RebuildViews();
        if (g_pDevMgr->HasUnknownTypeDev()) {
            MsgInformation(nullptr, QString(), tr("Contains unknown device type,opration disabled."));
            EnableDeviceActions(false);
        } else {
            if (!quiet)
                MsgInformation(this, QString(), tr("Imported successfully."));
            EnableDeviceActions(true);
        }
    }
    ui->wgDevFrame_GroupRx->SelectFirstItem();
}

void MainWindow::slotExport()
{
    // The exported order is the order the tree shows.
    ui->wgDevFrame_GroupRx->slotUpdateSeq();

    CDlgChooseExpend chooser(nullptr);
    if (chooser.exec() != QDialog::Accepted)
        return;

    bool bOk = false;
    if (chooser.IsSummary()) {
        const QString path = QFileDialog::getSaveFileName(this, tr("Export"), QStringLiteral("summary.txt"),
                                                          tr("Sceneinfo file (*.txt)"));
        if (path.isEmpty())
            return;
        bOk = g_pDevMgr->ExportSceneInfoFile(path);
    } else {
        const QString path = QFileDialog::getSaveFileName(this, tr("Export"), g_pDevMgr->GetFileDialogDir(),
                                                          tr("Devinfo file (*.qxi)"));
        if (path.isEmpty())
            return;
        bOk = g_pDevMgr->ExportDevInfoFile(path);
    }
    if (bOk)
        MsgInformation(this, QString(), tr("Exported successfully."));
    else
        MsgCritical(this, QString(), tr("Failed to export."));
}

void MainWindow::slotCB520Operate(CFrameDevList::E_CB520Operate oper)
{
    // The controller whose row was current: once the box closes (its event loop may have removed the
    // controller), the transfer goes on only while that row is still the current one.
    const QPointer<CQXIDev> pController(CFrameDevList::ItemDev(ui->wgDevFrame->CurrentItem()));
    const bool bHadController = !pController.isNull();
    auto stillChosen = [this, &pController, bHadController]() {
        return !bHadController
            || (pController && CFrameDevList::ItemDev(ui->wgDevFrame->CurrentItem()) == pController);
    };
    if (oper == CFrameDevList::E_CO_UPLOAD) {
        if (QMessageBox::warning(this, tr("warning"),
                                 tr("Uploaded file will overwrite dievice file, Do you want to continue?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                == QMessageBox::Yes
            && stillChosen())
            on_pbCB520Upload_clicked();
    } else if (oper == CFrameDevList::E_CO_DOWNLOAD) {
        if (QMessageBox::warning(this, tr("warning"),
                                 tr("Downloaded file will overwrite this project file, Do you want to continue?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                == QMessageBox::Yes
            && stillChosen())
            on_pbCB520Download_clicked();
    }
}

void MainWindow::on_pbCB520Upload_clicked()
{
    ui->wgDevFrame_GroupRx->slotUpdateSeq();
    const QString path = TransferFile();
    if (!g_pDevMgr->ExportDevInfoFile(path)) {
        QMessageBox::about(this, tr("Upload"), tr("Get file faile."));
        return;
    }
    QFile file(path);
    const QString address = CurrentCB520Address();
    qCDebug(lcMainWindow) << "transfer: upload" << path << "to" << address;
    CDlgHttpManage dlg(0, &file, address, nullptr);
    dlg.exec();
}

void MainWindow::on_pbCB520Download_clicked()
{
    const QString address = CurrentCB520Address();
    if (address.isEmpty()) {
        QMessageBox::about(this, tr("Download"), tr("Current CB520 Address is not found"));
        return;
    }
    QString fileName;
    {
        qCDebug(lcMainWindow) << "transfer: download from" << address;
        CDlgHttpManage dlg(1, nullptr, address, nullptr);
        dlg.exec();
        fileName = dlg.GetFileName();
    }
    // A reply cut short still arrives as a file when the controller sends no length; what it holds must be a
    // whole project before it replaces this one.
    QString why;
    if (!fileName.isEmpty() && !g_pDevMgr->CheckProjectFile(fileName, &why)) {
        qCDebug(lcMainWindow) << "download not imported:" << why;
        g_pDevMgr->EmitProgressLog(why);
        fileName.clear();
    }
    if (fileName.isEmpty()) {
        QMessageBox::about(this, tr("Download"), tr("Download error."));
        return;
    }
    ReplaceProject(fileName, true);
}

QString MainWindow::CurrentCB520Address()
{
    const QTreeWidgetItem* pItem = ui->wgDevFrame->CurrentItem();
    if (!pItem)
        return QString();
    const CQXIDev* pDev = CFrameDevList::ItemDev(pItem);
    return pDev ? pDev->GetIpAddr() : QString();
}

void MainWindow::slotRefreshCB520ComoboBox()
{
    const QString shown = ui->cbCurrCB520->currentText();
    ui->cbCurrCB520->clear();
    for (int i = 0; i < g_pDevMgr->GetCB520Count(); ++i)
        ui->cbCurrCB520->addItem(g_pDevMgr->GetCB520At(i)->GetName());
    const int index = ui->cbCurrCB520->findText(shown);
    if (index >= 0)
        ui->cbCurrCB520->setCurrentIndex(index);
}

void MainWindow::slotOnFoundCB520(CQXIDev* pCB520)
{
    ui->cbCurrCB520->clear();
    if (pCB520)
        ui->cbCurrCB520->addItem(pCB520->GetHostName());
}
