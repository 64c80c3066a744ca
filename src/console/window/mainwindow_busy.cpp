// The busy lock while a search, an update or a layout apply runs, and the unit actions.

#include "console/window/mainwindow.h"
#include "ui_mainwindow.h"

#include <QLayout>
#include <QTimer>

#include "core/manager/qxidevmgr.h"

namespace {
const int kFrameMs = 16;
}

void MainWindow::EnableDeviceActions(bool bOn)
{
    ui->actionIrControl->setEnabled(bOn && g_pDevMgr->IsIrEnable(nullptr));
    ui->actionSerial->setEnabled(bOn && g_pDevMgr->IsRs232Enable(nullptr));
    ui->actionCECControl->setEnabled(bOn && g_pDevMgr->IsCecEnable(nullptr));
    ui->actionViewLog->setEnabled(bOn && g_pDevMgr->IsLogEnable(nullptr));
    ui->actionStandby->setEnabled(bOn && g_pDevMgr->IsBackupEnable(nullptr));
    ui->gbScene->setEnabled(bOn);
}

void MainWindow::SetBusy(bool bBusy)
{
    ui->actionExport->setEnabled(!bBusy);
    ui->actionImport->setEnabled(!bBusy);
    // A listed unit of unknown type keeps the unit actions off after the lock, as it did before it.
    const bool bUnits = !bBusy && !g_pDevMgr->HasUnknownTypeDev();
    ui->actionIrControl->setEnabled(bUnits && g_pDevMgr->IsIrEnable(nullptr));
    ui->actionSerial->setEnabled(bUnits && g_pDevMgr->IsRs232Enable(nullptr));
    ui->actionCECControl->setEnabled(bUnits && g_pDevMgr->IsCecEnable(nullptr));
    ui->actionViewLog->setEnabled(bUnits && g_pDevMgr->IsLogEnable(nullptr));
    ui->actionStandby->setEnabled(bUnits && g_pDevMgr->IsBackupEnable(nullptr));
    // A search or an apply reports every step: the whole window is repainted at once only when the lock
    // comes or goes (what the operator must see before the work goes on), not again for every step.
    const bool bLockChanges = ui->centralWidget->testAttribute(Qt::WA_ForceDisabled) != bBusy;
    ui->centralWidget->setEnabled(!bBusy);
    ui->actionSchedule->setVisible(false);
    if (bLockChanges)
        repaint();
}

void MainWindow::slotOnProgressNotify(E_ProgressNotify eNotify, int nProgress)
{
    const bool bBusy = eNotify != E_PN_FINISHED;
    m_nProgressValue = nProgress;
    if (!m_pProgressTimer) {
        m_pProgressTimer = new QTimer(this);
        m_pProgressTimer->setSingleShot(true);
        connect(m_pProgressTimer, &QTimer::timeout, this, &MainWindow::ShowProgressValue);
    }
    if (ui->progressBar->isHidden() == bBusy) {
        // The bar comes or goes with the lock. It takes or gives up its row first (its value set while it is
        // hidden, which paints nothing), so that the lock's one repaint shows the window as it now is
        // instead of a second full repaint following at the next frame.
        if (!bBusy)
            ui->progressBar->setVisible(false);
        ShowProgressValue();
        if (bBusy)
            ui->progressBar->setVisible(true);
        if (QLayout* pLayout = ui->centralWidget->layout())
            pLayout->activate();
        SetBusy(bBusy);
        return;
    }
    SetBusy(bBusy);
    // The last value shows at once, steps in between at most once a frame.
    if (!bBusy) {
        ShowProgressValue();
        return;
    }
    const qint64 sinceShown = m_progressShown.isValid() ? m_progressShown.elapsed() : kFrameMs;
    if (sinceShown >= kFrameMs)
        ShowProgressValue();
    else if (!m_pProgressTimer->isActive())
        m_pProgressTimer->start(int(kFrameMs - sinceShown));
}

void MainWindow::ShowProgressValue()
{
    m_pProgressTimer->stop();
    m_progressShown.start();
    ui->progressBar->setValue(m_nProgressValue);
}

void MainWindow::slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify)
{
    Q_UNUSED(pDev);
    Q_UNUSED(eNotify);
    // A search end notifies every unit at once; the look for a unit of unknown type walks them all, so it
    // runs once for the whole burst, when the event loop comes back.
    if (m_bDeviceActionsPending)
        return;
    m_bDeviceActionsPending = true;
    QTimer::singleShot(0, this, [this] {
        m_bDeviceActionsPending = false;
        EnableDeviceActions(!g_pDevMgr->HasUnknownTypeDev());
    });
}
