/*
 * Connects a unit picker to a command waiter. The picker calls back for headers and rows, the
 * derived class decides through AcceptsDev which units get one, and the manager's completions pass
 * on to the waiter. InitWaiter must run before a completion arrives or GetWaitingDevices is
 * called, as both use the waiter without a null test.
 */
#include "console/control/devcmddialog.h"

#include <QTreeWidgetItem>

#include "console/control/devcmdwaiter.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

CDevCmdDialog::CDevCmdDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnDevCmdCompleted, this, &CDevCmdDialog::slotOnDevCmdCompleted);
}

void CDevCmdDialog::InitWaiter(QDevFilterGroupBox* pPicker)
{
    m_pPicker = pPicker;
    m_pWaiter = new CDevCmdWaiter(this, pPicker, E_CTRL_DEV);
}

const QList<CQXIDev*>& CDevCmdDialog::GetWaitingDevices() const
{
    return m_pWaiter->Waiting();
}

bool CDevCmdDialog::GetHeaderLabels(QStringList& labels)
{
    // The empty first label makes the picker shrink column 0 to the tick box.
    labels << QString() << tr("Alias") << tr("Host Name");
    return true;
}

QTreeWidgetItem* CDevCmdDialog::CreateDevItem(CQXIDev* pDev)
{
    if (!AcceptsDev(pDev))
        return nullptr;
    auto* pItem = new QTreeWidgetItem;
    pItem->setText(1, pDev->GetName());
    pItem->setText(2, pDev->GetDisplayHostName());
    // The picker reads the unit back from this column and role, both to collect ticked units and
    // to find the rows of one that is gone.
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(pDev));
    return pItem;
}

void CDevCmdDialog::InitDevItem(QTreeWidget*, CQXIDev*, QTreeWidgetItem*) {}
void CDevCmdDialog::OnCurrentDevItemChanged(QTreeWidgetItem*) {}
void CDevCmdDialog::OnDevItemCheckChanged(QTreeWidgetItem*) {}

void CDevCmdDialog::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    m_pWaiter->Complete(pDev, emCtrlObj, eResult);
}
