#include "dlgvwedit.h"
#include "ui_dlgvwedit.h"

CDlgVWEdit::CDlgVWEdit(CQXIScene* pWall, QWidget* parent)
    : QDialog(parent), ui(new Ui::CDlgVWEdit), m_pWall(pWall)
{
    ui->setupUi(this);
}

CDlgVWEdit::~CDlgVWEdit()
{
    delete ui;
}
