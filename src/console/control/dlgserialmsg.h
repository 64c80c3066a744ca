#pragma once
// Serial pass-through: sends a text (or hex) message out of the RS-232 port of the ticked units with the
// serial settings chosen here. One instance for the program, reached through ShowDlg.

#include <QPointer>

#include "console/control/devcmddialog.h"
#include "console/control/devcmdwaiter.h"

class CQXIDev;
class CQXIScene;

namespace Ui {
class CDlgSerialMsg;
}

class CDlgSerialMsg : public CDevCmdDialog
{
    Q_OBJECT
public:
    explicit CDlgSerialMsg(QWidget* parent = nullptr);
    ~CDlgSerialMsg() override;

    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev);
    static void DestroyDlg();
    // The one instance, null before the first ShowDlg and after DestroyDlg.
    static CDlgSerialMsg* Instance() { return s_pDlg; }

protected:
    bool AcceptsDev(CQXIDev* pDev) const override;
    void changeEvent(QEvent* event) override;

private slots:
    void slotSendMsg();
    void on_edtMsg_textChanged();
    void slotTextChanged();
    void on_chkHexSend_clicked(bool checked);

private:
    void FillParityTexts();

    Ui::CDlgSerialMsg* ui;

    static QPointer<CDlgSerialMsg> s_pDlg;
};
