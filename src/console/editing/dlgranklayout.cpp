#include "dlgranklayout.h"
#include "ui_dlgranklayout.h"

CDlgRankLayout::CDlgRankLayout(MainWindow* pMainWindow, QComboBox* pSceneBox, QWidget* parent)
    : QDialog(parent), ui(new Ui::CDlgRankLayout), m_pSceneCombo(pSceneBox), m_pMainWindow(pMainWindow)
{
    ui->setupUi(this);
}

CDlgRankLayout::~CDlgRankLayout()
{
    delete ui;
}
