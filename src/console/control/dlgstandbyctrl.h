#pragma once
// CDlgStandbyCtrl: sends the standby project (Standby.xml of the working directory, line breaks removed) to
// the ticked RX units and IP controllers as their "enc-backup-info". One instance for the program.

#include <QDialog>
#include <QPointer>

#include "devcmdwaiter.h"
#include "idevfiltercustomitem.h"
#include "qxidefs.h"

class CQXIDev;
class CQXIScene;
class QDevFilterGroupBox;

namespace Ui { class CDlgStandbyCtrl; }

class CDlgStandbyCtrl : public QDialog, public IDevFilterCustomItem
{
    Q_OBJECT
public:
    explicit CDlgStandbyCtrl(QWidget* parent = nullptr);
    ~CDlgStandbyCtrl() override;

    // Creates the dialog on first use, preselects the layout and the unit (both may be null) and runs it.
    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev);

    QDevFilterGroupBox* GetPicker() const;

    // The picker's rows: every unit but a TX.
    bool GetHeaderLabels(QStringList& labels) override;
    QTreeWidgetItem* CreateDevItem(CQXIDev* pDev) override;
    void InitDevItem(QTreeWidget* pTree, CQXIDev* pDev, QTreeWidgetItem* pItem) override;
    void OnCurrentDevItemChanged(QTreeWidgetItem* pCurrent) override;
    void OnDevItemCheckChanged(QTreeWidgetItem* pItem) override;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);
    void slotOpenMsg();

private:
    Ui::CDlgStandbyCtrl* ui;
    CDevCmdWaiter* m_pWaiter; // holds the waiting list

    static QPointer<CDlgStandbyCtrl> s_pInstance;
};
