#pragma once
// HDMI-CEC control: wakes the displays behind the ticked units ("One touch play") or sends them to standby.
// One instance for the program, reached through ShowDlg; it goes with its parent window.

#include <QDialog>
#include <QPointer>

#include "devcmdwaiter.h"
#include "idevfiltercustomitem.h"
#include "qxidefs.h"

class CQXIDev;
class CQXIScene;
class QDevFilterGroupBox;

namespace Ui {
class CDlgCECCtrl;
}

class CDlgCECCtrl : public QDialog, public IDevFilterCustomItem
{
    Q_OBJECT
public:
    explicit CDlgCECCtrl(QWidget* parent = nullptr);
    ~CDlgCECCtrl() override;

    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev);
    // The one instance; null before the first ShowDlg and once its parent window has gone.
    static CDlgCECCtrl* Instance() { return s_pDlg; }

    QDevFilterGroupBox* GetPicker() const;
    const QList<CQXIDev*>& GetWaitingDevices() const { return m_pWaiter->Waiting(); }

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
    void slotCloseMsg();

private:
    // Sends the command; when some unit was ticked, the pressed button becomes the checkable one.
    void SendCec(bool bPowerOn);

    Ui::CDlgCECCtrl* ui;
    CDevCmdWaiter* m_pWaiter = nullptr; // child of the dialog

    static QPointer<CDlgCECCtrl> s_pDlg;
};
