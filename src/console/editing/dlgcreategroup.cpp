#include "console/editing/dlgcreategroup.h"
#include "ui_dlgcreategroup.h"

#include <QMessageBox>

#include "core/manager/qxidevmgr.h"

CDlgCreateGroup::CDlgCreateGroup(QString strName, QWidget* parent)
    : QDialog(parent), m_strName(strName), ui(new Ui::CDlgCreateGroup)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->leName->setText(strName);
    ui->leName->setFocus();
    setWindowTitle(strName.isEmpty() ? tr("Create Group") : tr("Edit Group"));
}

CDlgCreateGroup::~CDlgCreateGroup()
{
    delete ui;
}

void CDlgCreateGroup::on_pbOK_clicked()
{
    // Group names are taken as typed: blanks and '-' are allowed and nothing is trimmed.
    const QString name = ui->leName->text();
    if (name.isEmpty()) {
        QMessageBox::about(this, QString(), tr("Name cannot be empty!"));
        ui->leName->setFocus();
        return;
    }
    // The name the dialog was opened with may be kept; any other name must be free (exact comparison).
    if (name != m_strName && g_pDevMgr && g_pDevMgr->IndexOfGroup(name) >= 0) {
        QMessageBox::about(this, QString(), tr("Name already exists!"));
        ui->leName->setFocus();
        return;
    }
    m_bAccepted = true;
    m_strName = name;
    m_nType = ui->cbLocationOrGroup->currentIndex();
    accept();
}

void CDlgCreateGroup::on_pbCancel_clicked()
{
    m_bAccepted = false;
    m_strName.clear();
    accept();
}
