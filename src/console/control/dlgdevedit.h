#pragma once
// "Device config": one unit's alias and network settings (address mode, static address and netmask), sent to
// the unit; the dialog waits for the unit's command queue and reports a failure.

#include <QDialog>
#include <QPointer>
#include <QString>

#include "core/model/qxidefs.h"

class CQXIDev;
class QAbstractButton;
class QRegExpValidator;

namespace Ui {
class CDlgDevEdit;
}

class CDlgDevEdit : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgDevEdit(CQXIDev* pDev, QWidget* parent = nullptr);
    ~CDlgDevEdit() override;

    // Sends the form to the unit; true when the commands were queued (the dialog then waits).
    bool Apply();

public slots:
    void accept() override;
    void slotDevComboboxChanged();
    void slotRefreshData();
    void slotUpdateIPAddrEnable();
    void slotButtonClicked(QAbstractButton* pButton);

signals:
    void onDevChanged(CQXIDev* pCurDev);

private slots:
    void slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);
    void slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify);
    void slotOnDevDestroyed(QObject* pObject);

private:
    void StopWaiting();
    void WatchDev(CQXIDev* pDev);
    // A unit left the manager or is being destroyed (then only its address is compared): its chooser entry
    // goes, the dialog shows no unit when it was the edited one and stops waiting when it waited for it.
    void DropDev(const QObject* pGone, bool bAlive);

    Ui::CDlgDevEdit* ui;
    QPointer<CQXIDev> m_pDev;
    bool m_bHasDev = false;  // a unit is shown; stays set while the pointer turns null in its destruction
    bool m_bCloseAfterReply = false;
    bool m_bDevGone = false; // the unit shown has left the manager, and no other has been chosen since
    QString m_strSavedName;
    // The unit whose answer the dialog waits for. A controller's dialog stays usable while it waits, so a
    // second apply must neither wait twice nor replace the name to restore on failure.
    QPointer<CQXIDev> m_pWaitDev;
    bool m_bWaiting = false;
    QRegExpValidator* m_pNameValidator = nullptr;
};
