#include "dlgserialmsg.h"

CDlgSerialMsg::CDlgSerialMsg(QWidget* parent)
    : QDialog(parent)
{
}

int CDlgSerialMsg::exec()
{
    return QDialog::Rejected;
}

void CDlgSerialMsg::ShowDlg(CQXIScene* pScene, CQXIDev* pDev)
{
    Q_UNUSED(pScene);
    Q_UNUSED(pDev);
}

void CDlgSerialMsg::DestroyDlg()
{
}
