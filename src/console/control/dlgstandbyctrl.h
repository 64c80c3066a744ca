#pragma once
// CDlgStandbyCtrl: sends the standby project (Standby.xml of the working directory, line breaks removed) to
// the ticked RX units and IP controllers as their "enc-backup-info". One instance for the program.

#include <QPointer>

#include "console/control/devcmddialog.h"
#include "console/control/devcmdwaiter.h"

class CQXIDev;
class CQXIScene;

namespace Ui { class CDlgStandbyCtrl; }

class CDlgStandbyCtrl : public CDevCmdDialog
{
    Q_OBJECT
public:
    explicit CDlgStandbyCtrl(QWidget* parent = nullptr);
    ~CDlgStandbyCtrl() override;

    // Creates the dialog on first use, preselects the layout and the unit (both may be null) and runs it.
    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev);

protected:
    // The picker's rows: every unit but a TX.
    bool AcceptsDev(CQXIDev* pDev) const override;
    void changeEvent(QEvent* event) override;

private slots:
    void slotOpenMsg();

private:
    Ui::CDlgStandbyCtrl* ui;

    static QPointer<CDlgStandbyCtrl> s_pInstance;
};
