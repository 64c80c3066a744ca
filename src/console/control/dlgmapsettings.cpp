#include "dlgmapsettings.h"

CDlgMapSettings::CDlgMapSettings(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent)
    , m_pDev(pDev)
{
}

int CDlgMapSettings::exec()
{
    return QDialog::Rejected;
}
