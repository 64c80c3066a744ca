#include "dlgcecctrl.h"
#include "ui_dlgcecctrl.h"

#include <QEvent>
#include <QTreeWidgetItem>

#include "devfiltergroupbox.h"
#include "qxidev.h"
#include "qxidevmgr.h"

// A QPointer: the instance goes with its parent window, and the next opener must not find it dangling.
QPointer<CDlgCECCtrl> CDlgCECCtrl::s_pDlg;

CDlgCECCtrl::CDlgCECCtrl(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgCECCtrl)
{
    ui->setupUi(this);
    m_pWaiter = new CDevCmdWaiter(this, ui->gbDevices, E_CTRL_DEV);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->btnOpenMsg, &QPushButton::clicked, this, &CDlgCECCtrl::slotOpenMsg);
    connect(ui->btnCloseMsg, &QPushButton::clicked, this, &CDlgCECCtrl::slotCloseMsg);
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnDevCmdCompleted, this, &CDlgCECCtrl::slotOnDevCmdCompleted);
}

CDlgCECCtrl::~CDlgCECCtrl()
{
    delete ui;
}

void CDlgCECCtrl::ShowDlg(CQXIScene* pScene, CQXIDev* pDev)
{
    CDevCmdWaiter::ShowSingle(s_pDlg, pScene, pDev);
}

QDevFilterGroupBox* CDlgCECCtrl::GetPicker() const
{
    return ui->gbDevices;
}

bool CDlgCECCtrl::GetHeaderLabels(QStringList& labels)
{
    labels << QString() << tr("Alias") << tr("Host Name");
    return true;
}

QTreeWidgetItem* CDlgCECCtrl::CreateDevItem(CQXIDev* pDev)
{
    if (!g_pDevMgr || !g_pDevMgr->IsCecEnable(pDev))
        return nullptr;
    auto* pItem = new QTreeWidgetItem;
    pItem->setText(1, pDev->GetName());
    pItem->setText(2, pDev->GetDisplayHostName());
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(pDev));
    return pItem;
}

void CDlgCECCtrl::InitDevItem(QTreeWidget*, CQXIDev*, QTreeWidgetItem*) {}
void CDlgCECCtrl::OnCurrentDevItemChanged(QTreeWidgetItem*) {}
void CDlgCECCtrl::OnDevItemCheckChanged(QTreeWidgetItem*) {}

void CDlgCECCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void CDlgCECCtrl::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    m_pWaiter->Complete(pDev, emCtrlObj, eResult);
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
    if (!m_pWaiter->Send([bPowerOn](CQXIDev* pDev) { return pDev->SendCecCmd(bPowerOn); }))
        return;
    QPushButton* pOn = bPowerOn ? ui->btnOpenMsg : ui->btnCloseMsg;
    QPushButton* pOff = bPowerOn ? ui->btnCloseMsg : ui->btnOpenMsg;
    pOn->setCheckable(true);
    pOff->setCheckable(false); // also releases it
}
