/*
 * Sends one CEC command, on or standby, to the units ticked in the picker. A button slot calls
 * SendCec with its flag, and the waiter runs SendCecCmd for the ticked units. AcceptsDev answers
 * from the manager's CEC check, so no unit is accepted while there is no manager.
 */
#include "console/control/dlgcecctrl.h"
#include "ui_dlgcecctrl.h"

#include <QEvent>

#include "console/control/devfiltergroupbox.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

// A QPointer: the instance goes with its parent window, and the next opener must not find it dangling.
QPointer<CDlgCECCtrl> CDlgCECCtrl::s_pDlg;

CDlgCECCtrl::CDlgCECCtrl(QWidget* parent)
    : CDevCmdDialog(parent)
    , ui(new Ui::CDlgCECCtrl)
{
    ui->setupUi(this);
    // Only after setupUi, which creates the picker passed here.
    InitWaiter(ui->gbDevices);
    connect(ui->btnOpenMsg, &QPushButton::clicked, this, &CDlgCECCtrl::slotOpenMsg);
    connect(ui->btnCloseMsg, &QPushButton::clicked, this, &CDlgCECCtrl::slotCloseMsg);
}

CDlgCECCtrl::~CDlgCECCtrl()
{
    delete ui;
}

void CDlgCECCtrl::ShowDlg(CQXIScene* pScene, CQXIDev* pDev)
{
    CDevCmdWaiter::ShowSingle(s_pDlg, pScene, pDev);
}

bool CDlgCECCtrl::AcceptsDev(CQXIDev* pDev) const
{
    return g_pDevMgr && g_pDevMgr->IsCecEnable(pDev);
}

void CDlgCECCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void CDlgCECCtrl::slotOpenMsg()
{
    SendCec(true);
}

void CDlgCECCtrl::slotCloseMsg()
{
    SendCec(false);
}

void CDlgCECCtrl::SendCec(bool bPowerOn)
{
    // False leaves both buttons as they were, since nothing was sent.
    if (!m_pWaiter->Send([bPowerOn](CQXIDev* pDev) { return pDev->SendCecCmd(bPowerOn); }))
        return;
    QPushButton* pOn = bPowerOn ? ui->btnOpenMsg : ui->btnCloseMsg;
    QPushButton* pOff = bPowerOn ? ui->btnCloseMsg : ui->btnOpenMsg;
    pOn->setCheckable(true);
    pOff->setCheckable(false); // also releases it
}
