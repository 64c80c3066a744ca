/*
 * Keeps the choice between two radio buttons in one flag, which IsSummary hands to the caller.
 */
#include "console/control/dlgchooseexpend.h"
#include "ui_dlgchooseexpend.h"

CDlgChooseExpend::CDlgChooseExpend(QWidget* parent)
    : QDialog(parent),
      ui(new Ui::CDlgChooseExpend),
      m_bSummary(false)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->radioSummary, &QRadioButton::clicked, this, &CDlgChooseExpend::slotSummaryFile);
    connect(ui->radioSetting, &QRadioButton::clicked, this, &CDlgChooseExpend::slotSettingFile);
}

CDlgChooseExpend::~CDlgChooseExpend()
{
    delete ui;
}

void CDlgChooseExpend::slotSummaryFile()
{
    m_bSummary = true;
}

void CDlgChooseExpend::slotSettingFile()
{
    m_bSummary = false;
}

// setupUi connects this slot by its name, so renaming it or the button breaks the link without a
// compile error.
void CDlgChooseExpend::on_btnNext_clicked()
{
    accept();
}
