#include "console/control/dlgsuppressor.h"
#include "ui_dlgsuppressor.h"

#include <QPushButton>

#include "console/widgets/uihelpers.h"
#include "core/unit/qxidev.h"

CDlgSuppressor::CDlgSuppressor(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgSuppressor)
    , m_dev(pDev)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Lock"));
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgSuppressor::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CDlgSuppressor::reject);
}

CDlgSuppressor::~CDlgSuppressor()
{
    delete ui;
}

void CDlgSuppressor::on_btnClear_clicked()
{
    if (MsgWarning(this, QString(), tr("Please confirm %1 !").arg(ui->btnClear->toolTip()),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The unit may have left the manager while the box was open: then nothing is sent and nothing said.
    if (m_dev.IsGone())
        return;
    CQXIDev* pDev = m_dev.Get();
    if (!pDev || !pDev->SetConfigParam(14, true, true))
        MsgCritical(this, QString(), tr("Fails to connect device."));
}
