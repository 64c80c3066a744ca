#pragma once
// The frame the send-and-wait control dialogs share: a unit picker with an alias and a host name column, the
// rows a dialog accepts, and the manager's completions handed to the dialog's waiter.

#include <QDialog>
#include <QList>

#include "console/control/idevfiltercustomitem.h"
#include "core/model/qxidefs.h"

class CDevCmdWaiter;
class CQXIDev;
class QDevFilterGroupBox;

class CDevCmdDialog : public QDialog, public IDevFilterCustomItem
{
    Q_OBJECT
public:
    QDevFilterGroupBox* GetPicker() const { return m_pPicker; }
    const QList<CQXIDev*>& GetWaitingDevices() const;

    bool GetHeaderLabels(QStringList& labels) override;
    // A row for every unit AcceptsDev lets through.
    QTreeWidgetItem* CreateDevItem(CQXIDev* pDev) override;
    void InitDevItem(QTreeWidget* pTree, CQXIDev* pDev, QTreeWidgetItem* pItem) override;
    void OnCurrentDevItemChanged(QTreeWidgetItem* pCurrent) override;
    void OnDevItemCheckChanged(QTreeWidgetItem* pItem) override;

protected:
    explicit CDevCmdDialog(QWidget* parent);

    // Called once the form is set up: the waiter needs the form's picker.
    void InitWaiter(QDevFilterGroupBox* pPicker);
    virtual bool AcceptsDev(CQXIDev* pDev) const = 0;

    CDevCmdWaiter* m_pWaiter = nullptr; // child of the dialog

protected slots:
    void slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);

private:
    QDevFilterGroupBox* m_pPicker = nullptr;
};
