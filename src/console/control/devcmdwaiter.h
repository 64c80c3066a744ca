#pragma once
// The send-and-wait frame of the control dialogs: queues a command on every ticked unit of a picker, keeps
// the dialog disabled while any of them is still busy and ends the wait unit by unit from the manager's
// completion signal. A unit that leaves the manager while it is waited for (removed, or deleted by an
// import) is dropped from the wait, so the dialog never stays disabled on its account.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "console/control/idevfiltercustomitem.h"
#include "core/model/qxidefs.h"

class CQXIDev;
class CQXIScene;
class QDevFilterGroupBox;

class CDevCmdWaiter : public QObject
{
    Q_OBJECT
public:
    // pDlg is disabled while the wait lasts; completions for other control objects than ctrlObj are ignored.
    CDevCmdWaiter(QWidget* pDlg, QDevFilterGroupBox* pPicker, E_ControlObject ctrlObj);

    // The send pattern: the ticked units become the waiting list; none: the critical box "No controlled
    // device was selected." and false. Otherwise command(unit) for each, in order: true keeps it waited for
    // (black row), false drops it (red row). Returns true when some unit was ticked.
    bool Send(const std::function<bool(CQXIDev*)>& command);
    // A completion relayed by the manager.
    void Complete(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);

    const QList<CQXIDev*>& Waiting() const { return m_lstWaiting; }

    // The single-instance opener: makes the dialog on first use with the active window as parent (none
    // offscreen), prepares its picker and runs it modally. Dlg provides GetPicker().
    template <class Dlg>
    static void ShowSingle(QPointer<Dlg>& instance, CQXIScene* pScene, CQXIDev* pDev)
    {
        if (!instance)
            instance = new Dlg(activeWindow());
        InitPicker(instance->GetPicker(), instance.data(), pScene, pDev);
        instance->exec();
    }

private slots:
    void slotOnDevDestroyed(QObject* pObject);
    void slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify);

private:
    static QWidget* activeWindow();
    static void InitPicker(QDevFilterGroupBox* pPicker, IDevFilterCustomItem* pCustom, CQXIScene* pScene,
                           CQXIDev* pDev);
    void Drop(CQXIDev* pDev);
    void UpdateEnabled();

    QWidget* m_pDlg;
    QDevFilterGroupBox* m_pPicker;
    E_ControlObject m_emCtrlObj;
    QList<CQXIDev*> m_lstWaiting;
};
