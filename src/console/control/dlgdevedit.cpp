#include "dlgdevedit.h"

CDlgDevEdit::CDlgDevEdit(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent)
    , m_pDev(pDev)
{
}

int CDlgDevEdit::exec()
{
    return QDialog::Rejected;
}
