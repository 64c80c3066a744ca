#include "dlgschedule.h"
#include "ui_dlgschedule.h"

CDlgSchedule::CDlgSchedule(QWidget* parent)
    : QDialog(parent), ui(new Ui::CDlgSchedule)
{
    ui->setupUi(this);
}

CDlgSchedule::~CDlgSchedule()
{
    delete ui;
}
