#include "dlgrxchangegroup.h"
#include "ui_dlgrxchangegroup.h"

CDlgRxChangeGroup::CDlgRxChangeGroup(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent), ui(new Ui::CDlgRxChangeGroup), m_strGroup(pDev ? pDev->GetGroup() : QString())
{
    ui->setupUi(this);
}

CDlgRxChangeGroup::~CDlgRxChangeGroup()
{
    delete ui;
}
