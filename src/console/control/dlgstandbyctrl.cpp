#include "dlgstandbyctrl.h"

CDlgStandbyCtrl::CDlgStandbyCtrl(QWidget* parent)
    : QDialog(parent)
{
}

int CDlgStandbyCtrl::exec()
{
    return QDialog::Rejected;
}

void CDlgStandbyCtrl::ShowDlg(CQXIScene* pScene, CQXIDev* pDev)
{
    Q_UNUSED(pScene);
    Q_UNUSED(pDev);
}
