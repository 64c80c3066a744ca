#include "dlgcreategroup.h"
#include "ui_dlgcreategroup.h"

CDlgCreateGroup::CDlgCreateGroup(QString name, QWidget* parent)
    : QDialog(parent), ui(new Ui::CDlgCreateGroup), m_strName(name)
{
    ui->setupUi(this);
}

CDlgCreateGroup::~CDlgCreateGroup()
{
    delete ui;
}
