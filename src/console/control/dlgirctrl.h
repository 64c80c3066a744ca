#pragma once
// Infrared remote control: the operator ticks units, gives each the code set of the equipment attached to
// it (its controlled-device type) and presses one of 50 keys; each ticked unit's infrared channel gets the
// key's code from that unit's code set. One instance for the program, reached through ShowDlg.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "console/control/devcmdwaiter.h"
#include "console/control/idevfiltercustomitem.h"
#include "core/ir/irctrldb.h"
#include "core/model/qxidefs.h"

class CQXIDev;
class CQXIScene;
class QDevFilterGroupBox;
class QPushButton;
class Ui_CDlgIrCtrl;

// One key of the pad: its name in the code table's KeyValue column and its button (owned by the form).
struct T_IrKey
{
    QString KeyValue;
    QPushButton* pButton = nullptr;
};

class CDlgIrCtrl : public QDialog, public IDevFilterCustomItem
{
    Q_OBJECT
public:
    explicit CDlgIrCtrl(QWidget* parent = nullptr);
    ~CDlgIrCtrl() override;

    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev);
    static void DestroyDlg();
    static CDlgIrCtrl* Instance() { return s_pDlg; }

    QDevFilterGroupBox* GetPicker() const;
    const QList<CQXIDev*>& GetWaitingDevices() const { return m_pWaiter->Waiting(); }
    const QList<T_IrKey>& GetKeys() const { return m_lstIrKey; }

    bool GetHeaderLabels(QStringList& labels) override;
    QTreeWidgetItem* CreateDevItem(CQXIDev* pDev) override;
    void InitDevItem(QTreeWidget* pTree, CQXIDev* pDev, QTreeWidgetItem* pItem) override;
    void OnCurrentDevItemChanged(QTreeWidgetItem* pCurrent) override;
    void OnDevItemCheckChanged(QTreeWidgetItem* pItem) override;

    // The short name shown on a unit's type button: the text between the second "_" and the last one.
    static QString GetIrTypeCaption(const QString& ctrlId);

private slots:
    void slotOnKeyPress();
    void slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);
    void slotSelectIrDev();

private:
    // The row whose type button this is; null once the row is gone.
    QTreeWidgetItem* RowOfTypeButton(QPushButton* pButton) const;
    void UpdateIrTypeButton(CQXIDev* pDev, QPushButton* pButton);
    void UpdateKeyIcons(const QString& ctrlId);
    void EnableKeysForDevices(QList<CQXIDev*> devs);
    static const QIcon& KeyMark();

    Ui_CDlgIrCtrl* ui;
    CIrCtrlDb m_irCtrlDb;
    QStringList m_lstCtrlId;
    CDevCmdWaiter* m_pWaiter = nullptr; // child of the dialog: the waiting list
    QList<T_IrKey> m_lstIrKey;

    static QPointer<CDlgIrCtrl> s_pDlg;
};
