#include "dlghttpmanage.h"

CDlgHttpManage::CDlgHttpManage(int nMode, QFile* pFile, QString strAddress, QWidget* parent)
    : QDialog(parent)
    , m_nMode(nMode)
    , m_pFile(pFile)
    , m_strAddress(strAddress)
{
}

int CDlgHttpManage::exec()
{
    return QDialog::Rejected;
}
