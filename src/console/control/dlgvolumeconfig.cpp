#include "dlgvolumeconfig.h"

CDlgVolumeConfig::CDlgVolumeConfig(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent)
    , m_pDev(pDev)
{
}

int CDlgVolumeConfig::exec()
{
    return QDialog::Rejected;
}
