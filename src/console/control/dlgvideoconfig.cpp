#include "dlgvideoconfig.h"

CDlgVideoConfig::CDlgVideoConfig(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent)
    , m_pDev(pDev)
{
}

int CDlgVideoConfig::exec()
{
    return QDialog::Rejected;
}
