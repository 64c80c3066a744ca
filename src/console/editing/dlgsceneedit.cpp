#include "dlgsceneedit.h"
#include "ui_dlgsceneedit.h"

CDlgSceneEdit::CDlgSceneEdit(CQXIScene* pScene, QWidget* parent)
    : QDialog(parent), ui(new Ui::CDlgSceneEdit), m_pEdited(pScene)
{
    ui->setupUi(this);
}

CDlgSceneEdit::~CDlgSceneEdit()
{
    delete ui;
}
