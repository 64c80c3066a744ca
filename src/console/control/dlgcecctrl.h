#pragma once
// HDMI-CEC control: wakes the displays behind the ticked units ("One touch play") or sends them to standby.
// One instance for the program, reached through ShowDlg; it goes with its parent window.

#include <QPointer>

#include "console/control/devcmddialog.h"
#include "console/control/devcmdwaiter.h"

class CQXIDev;
class CQXIScene;

namespace Ui {
class CDlgCECCtrl;
}

class CDlgCECCtrl : public CDevCmdDialog
{
    Q_OBJECT
public:
    explicit CDlgCECCtrl(QWidget* parent = nullptr);
    ~CDlgCECCtrl() override;

    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev);
    // The one instance; null before the first ShowDlg and once its parent window has gone.
    static CDlgCECCtrl* Instance() { return s_pDlg; }

protected:
    bool AcceptsDev(CQXIDev* pDev) const override;
    void changeEvent(QEvent* event) override;

private slots:
    void slotOpenMsg();
    void slotCloseMsg();

private:
    // Sends the command; when some unit was ticked, the pressed button becomes the checkable one.
    void SendCec(bool bPowerOn);

    Ui::CDlgCECCtrl* ui;

    static QPointer<CDlgCECCtrl> s_pDlg;
};
