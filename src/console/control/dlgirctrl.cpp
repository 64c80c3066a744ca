#include "dlgirctrl.h"

CDlgIrCtrl::CDlgIrCtrl(QWidget* parent)
    : QDialog(parent)
{
}

int CDlgIrCtrl::exec()
{
    return QDialog::Rejected;
}

void CDlgIrCtrl::ShowDlg(CQXIScene* pScene, CQXIDev* pDev)
{
    Q_UNUSED(pScene);
    Q_UNUSED(pDev);
}

void CDlgIrCtrl::DestroyDlg()
{
}
