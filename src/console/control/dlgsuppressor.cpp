/*
 * Shows the Lock box for one unit and offers a reset that first asks for confirmation.
 * ResetSuppressor is static and works on the guard it is given, so it serves callers without an
 * instance; the Clear button passes its own guard and tool tip.
 */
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
    // Without a title-bar close button the dialog is left by its button box or by Escape, which
    // rejects it.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Lock"));
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgSuppressor::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CDlgSuppressor::reject);
}

CDlgSuppressor::~CDlgSuppressor()
{
    delete ui;
}

void CDlgSuppressor::ResetSuppressor(QWidget* pParent, const CDevGuard& dev, const QString& strWhat)
{
    if (MsgWarning(pParent, QString(), tr("Please confirm %1 !").arg(strWhat),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The unit may have left the manager while the box was open: then nothing is sent and nothing said.
    if (dev.IsGone())
        return;
    CQXIDev* pDev = dev.Get();
    // A guard that holds no unit is reported like a command that was refused.
    if (!pDev || !pDev->SetConfigParam(14, true, true))
        MsgCritical(pParent, QString(), tr("Fails to connect device."));
}

void CDlgSuppressor::on_btnClear_clicked()
{
    ResetSuppressor(this, m_dev, ui->btnClear->toolTip());
}
