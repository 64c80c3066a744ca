#include "dlgcecctrl.h"

CDlgCECCtrl::CDlgCECCtrl(QWidget* parent)
    : QDialog(parent)
{
}

int CDlgCECCtrl::exec()
{
    return QDialog::Rejected;
}

void CDlgCECCtrl::ShowDlg(CQXIScene* pScene, CQXIDev* pDev)
{
    Q_UNUSED(pScene);
    Q_UNUSED(pDev);
}
