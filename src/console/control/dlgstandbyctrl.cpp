#include "dlgstandbyctrl.h"
#include "ui_dlgstandbyctrl.h"

#include <QEvent>
#include <QFile>
#include <QTreeWidgetItem>

#include "devfiltergroupbox.h"
#include "qxidev.h"
#include "qxidevmgr.h"
#include "uihelpers.h"

QPointer<CDlgStandbyCtrl> CDlgStandbyCtrl::s_pInstance;

CDlgStandbyCtrl::CDlgStandbyCtrl(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgStandbyCtrl)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_pWaiter = new CDevCmdWaiter(this, ui->gbDevices, E_CTRL_DEV);
    connect(ui->btnOpenMsg, &QPushButton::clicked, this, &CDlgStandbyCtrl::slotOpenMsg);
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnDevCmdCompleted, this, &CDlgStandbyCtrl::slotOnDevCmdCompleted);
}

CDlgStandbyCtrl::~CDlgStandbyCtrl()
{
    delete ui;
}

void CDlgStandbyCtrl::ShowDlg(CQXIScene* pScene, CQXIDev* pDev)
{
    CDevCmdWaiter::ShowSingle(s_pInstance, pScene, pDev);
}

QDevFilterGroupBox* CDlgStandbyCtrl::GetPicker() const
{
    return ui->gbDevices;
}

bool CDlgStandbyCtrl::GetHeaderLabels(QStringList& labels)
{
    labels << QString() << tr("Alias") << tr("Host Name");
    return true;
}

QTreeWidgetItem* CDlgStandbyCtrl::CreateDevItem(CQXIDev* pDev)
{
    if (!pDev || pDev->GetDevType() == CQXIDev::E_DT_TX)
        return nullptr;
    auto* pItem = new QTreeWidgetItem;
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(pDev));
    pItem->setText(1, pDev->GetName());
    pItem->setText(2, pDev->GetDisplayHostName());
    return pItem;
}

void CDlgStandbyCtrl::InitDevItem(QTreeWidget*, CQXIDev*, QTreeWidgetItem*) {}
void CDlgStandbyCtrl::OnCurrentDevItemChanged(QTreeWidgetItem*) {}
void CDlgStandbyCtrl::OnDevItemCheckChanged(QTreeWidgetItem*) {}

void CDlgStandbyCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void CDlgStandbyCtrl::slotOpenMsg()
{
    const QList<CQXIDev*> ticked = ui->gbDevices->GetCheckedDevices();
    // Nothing ticked: the frame's own box; the file is not even opened.
    if (ticked.isEmpty()) {
        m_pWaiter->Send([](CQXIDev*) { return false; });
        return;
    }
    // Read before anything is queued, so that a missing file leaves no unit waited for.
    QFile file(QStringLiteral("Standby.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        MsgCritical(this, QString(), tr("Cannot read \"Standby.xml\" in the working folder: nothing was sent."));
        return;
    }
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    // A controller that a search found is not relayed by the manager: it reports its completion only on its
    // own signal. A relayed unit then reports twice; the second report finds it no longer waited for.
    for (CQXIDev* pDev : ticked) {
        if (pDev->GetDevType() == CQXIDev::E_DT_CB520)
            connect(pDev, &CQXIDev::OnCmdCompleted, this, &CDlgStandbyCtrl::slotOnDevCmdCompleted,
                    Qt::UniqueConnection);
    }
    m_pWaiter->Send([&text](CQXIDev* pDev) { return pDev->SetEncBackupInfo(text); });
}

void CDlgStandbyCtrl::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    m_pWaiter->Complete(pDev, emCtrlObj, eResult);
}
