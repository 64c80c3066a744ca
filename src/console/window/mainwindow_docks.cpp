// The docks and their toggles, the tool bar's dialog openers, the RX view switch and the tile pages.

#include "console/window/mainwindow.h"
#include "ui_mainwindow.h"

#include "common/paths.h"
#include "console/control/dlgcecctrl.h"
#include "console/control/dlgirctrl.h"
#include "console/control/dlgserialmsg.h"
#include "console/control/dlgstandbyctrl.h"
#include "console/editing/dlgschedule.h"
#include "console/widgets/uihelpers.h"
#include "console/window/about.h"
#include "console/window/devinfowidget.h"
#include "console/window/logwidget.h"
#include "core/manager/qxidevmgr.h"

// Connects the main window's actions to its panels and dialogs, and empties the tile pages. Dock
// visibility is copied from each action's checked state, so the action must have toggled before
// its slot runs. The page builders fill m_listGroupTiles and m_listAllTiles; the clearing methods
// here drain them before a page is built again.
void MainWindow::slotViewLog()
{
    m_pLogWidget->setVisible(ui->actionViewLog->isChecked());
}

void MainWindow::slotViewDevInfo()
{
    m_pDevinfoWidget->setVisible(ui->actionDevInfo->isChecked());
}

void MainWindow::slotHelp()
{
    About dlg(this);
    dlg.exec();
}

void MainWindow::slotRemoteControl()
{
    CDlgIrCtrl::ShowDlg(nullptr, nullptr);
}

void MainWindow::slotSendSerialMsg()
{
    CDlgSerialMsg::ShowDlg(nullptr, nullptr);
}

void MainWindow::slotCECControl()
{
    CDlgCECCtrl::ShowDlg(nullptr, nullptr);
}

void MainWindow::slotStandbyControl()
{
    CDlgStandbyCtrl::ShowDlg(nullptr, nullptr);
}

void MainWindow::slotOnSchedule()
{
    CDlgSchedule dlg(this);
    dlg.exec();
}

void MainWindow::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    Q_UNUSED(emCtrlObj);
    Q_UNUSED(eResult);
    // The outcome is ignored: a failed command refreshes the details too, but only for the unit on
    // display.
    if (pDev && m_pDevinfoWidget->GetShownDev() == pDev)
        m_pDevinfoWidget->slotShowDevDetail(pDev);
}

void MainWindow::slotOnScheduleExec(CQXIScene* pScene)
{
    // A layout the selector does not list gives -1, and the current choice stays.
    const int index = IndexOfSceneEntry(pScene);
    if (index >= 0)
        ui->cbScenes->setCurrentIndex(index);
}

void MainWindow::on_pbChangeRXGroupOrList()
{
    ui->sw_RXToGroupOrList->setCurrentIndex(ui->sw_RXToGroupOrList->currentIndex() == 0 ? 1 : 0);
}

void MainWindow::SaveRxViewMode()
{
    // Set before the write; a failed write is reported but does not restore the old mode.
    g_pDevMgr->m_nViewMode = ui->sw_RXToGroupOrList->currentIndex() == 0 ? 0 : 1;
    QString strError;
    if (!g_pDevMgr->WriteListXml(&strError))
        ReportExitSaveFailure(tr("The view settings could not be saved to %1: %2").arg(GetListXmlPath(), strError));
}

void MainWindow::ClearGroupPage()
{
    while (!m_listGroupTiles.isEmpty()) {
        // The one-key tile was appended last, so it goes first; it sits in gridLayout_OneKey, and
        // removing it from gridLayout_9 changes nothing.
        QWidget* pTile = m_listGroupTiles.takeLast();
        ui->gridLayout_9->removeWidget(pTile);
        // Cuts signalApplyToAllSceen, so a retired tile no longer answers Apply.
        disconnect(this, nullptr, pTile, nullptr);
        disconnect(ui->checkBox_Auto, nullptr, pTile, nullptr);
        RetireWidget(pTile);
    }
    ui->gridLayout_9->update();
    ui->page_Group->update();
}

void MainWindow::ClearAllPage()
{
    while (!m_listAllTiles.isEmpty())
        RetireWidget(m_listAllTiles.takeLast());
}
