/*
 * Runs one round of commands over the ticked units and tracks which of them still owe an answer.
 * Send fills the waiting list; a refused command, a completion, a removal or a destruction takes a
 * unit out. The dialog's enabled state is derived from that list alone, so each path that shortens
 * it ends in UpdateEnabled.
 */
#include "console/control/devcmdwaiter.h"

#include <QApplication>
#include <QColor>

#include "console/control/devfiltergroupbox.h"
#include "console/widgets/uihelpers.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

CDevCmdWaiter::CDevCmdWaiter(QWidget* pDlg, QDevFilterGroupBox* pPicker, E_ControlObject ctrlObj)
    : QObject(pDlg)
    , m_pDlg(pDlg)
    , m_pPicker(pPicker)
    , m_emCtrlObj(ctrlObj)
{
}

bool CDevCmdWaiter::Send(const std::function<bool(CQXIDev*)>& command)
{
    const QList<CQXIDev*> checked = m_pPicker->GetCheckedDevices();
    if (checked.isEmpty()) {
        MsgCritical(m_pDlg, QString(), tr("No controlled device was selected."));
        return false;
    }
    // Loops over a copy, because Drop edits the list itself. Units left from an earlier round lose
    // their connection here.
    for (CQXIDev* pDev : QList<CQXIDev*>(m_lstWaiting))
        Drop(pDev);
    // Set before the commands go out, so that a completion delivered during a command still finds
    // its unit in the list.
    m_lstWaiting = checked;
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CDevCmdWaiter::slotOnDeviceNotify, Qt::UniqueConnection);
    for (CQXIDev* pDev : checked)
        connect(pDev, &QObject::destroyed, this, &CDevCmdWaiter::slotOnDevDestroyed, Qt::UniqueConnection);
    for (CQXIDev* pDev : checked) {
        if (command(pDev)) {
            m_pPicker->SetDevColor(pDev, QColor(0, 0, 0));
        } else {
            m_pPicker->SetDevColor(pDev, QColor(255, 0, 0));
            Drop(pDev);
        }
    }
    // When each command was refused the list is already empty and the dialog stays usable.
    UpdateEnabled();
    return true;
}

void CDevCmdWaiter::Complete(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    // An answer for a unit no longer waited for leaves its row colour alone.
    if (emCtrlObj != m_emCtrlObj || !m_lstWaiting.contains(pDev))
        return;
    Drop(pDev);
    m_pPicker->SetDevColor(pDev, eResult == E_CR_SUCCEED ? QColor(0, 255, 0) : QColor(255, 0, 0));
    UpdateEnabled();
}

void CDevCmdWaiter::slotOnDevDestroyed(QObject* pObject)
{
    // Only the address of the half-destroyed unit is compared.
    for (int i = m_lstWaiting.size() - 1; i >= 0; --i) {
        if (static_cast<QObject*>(m_lstWaiting.at(i)) == pObject)
            m_lstWaiting.removeAt(i);
    }
    UpdateEnabled();
}

void CDevCmdWaiter::slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify)
{
    // A unit taken out of the manager gets no completion any more: its removal ends the wait for it.
    if (eNotify != E_DN_REMOVE || !m_lstWaiting.contains(pDev))
        return;
    Drop(pDev);
    UpdateEnabled();
}

void CDevCmdWaiter::Drop(CQXIDev* pDev)
{
    // Takes out each entry of the unit, then cuts only this slot's connection to it.
    m_lstWaiting.removeAll(pDev);
    disconnect(pDev, &QObject::destroyed, this, &CDevCmdWaiter::slotOnDevDestroyed);
}

void CDevCmdWaiter::UpdateEnabled()
{
    m_pDlg->setEnabled(m_lstWaiting.isEmpty());
}

QWidget* CDevCmdWaiter::activeWindow()
{
    return QApplication::activeWindow();
}

// The header only declares the picker class, so the ShowSingle template reaches Init through this
// function.
void CDevCmdWaiter::InitPicker(QDevFilterGroupBox* pPicker, IDevFilterCustomItem* pCustom, CQXIScene* pScene,
                               CQXIDev* pDev)
{
    pPicker->Init(pCustom, pScene, pDev);
}
