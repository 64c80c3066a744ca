#pragma once
// Serial pass-through: sends a text (or hex) message out of the RS-232 port of the ticked units with the
// serial settings chosen here. One instance for the program, reached through ShowDlg.

#include <QDialog>
#include <QPointer>

#include "devcmdwaiter.h"
#include "idevfiltercustomitem.h"
#include "qxidefs.h"

class CQXIDev;
class CQXIScene;
class QDevFilterGroupBox;

namespace Ui {
class CDlgSerialMsg;
}

class CDlgSerialMsg : public QDialog, public IDevFilterCustomItem
{
    Q_OBJECT
public:
    explicit CDlgSerialMsg(QWidget* parent = nullptr);
    ~CDlgSerialMsg() override;

    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev);
    static void DestroyDlg();
    // The one instance, null before the first ShowDlg and after DestroyDlg.
    static CDlgSerialMsg* Instance() { return s_pDlg; }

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
    void slotSendMsg();
    void on_edtMsg_textChanged();
    void slotTextChanged();
    void on_chkHexSend_clicked(bool checked);

private:
    void FillParityTexts();

    Ui::CDlgSerialMsg* ui;
    CDevCmdWaiter* m_pWaiter = nullptr; // child of the dialog

    static QPointer<CDlgSerialMsg> s_pDlg;
};
