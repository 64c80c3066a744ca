/*
 * Builds the audio controls of one unit from its product record and sends suppressor changes as
 * the user makes them. The constructor either places a single delay box and stops, or walks the
 * audio port types, fills the volume and gain grids and preselects the suppressor state from
 * parameter 12. The boxes get the unit pointer themselves, so the slots here deal only with the
 * suppressor. Parameter 13 goes off before the learning dialog opens and on again after it closes;
 * that order must stay.
 */
#include "console/control/dlgvolumeconfig.h"
#include "ui_dlgvolumeconfig.h"

#include <QStringList>

#include "common/booltext.h"
#include "console/control/audiodelaygroupbox.h"
#include "console/control/dlgsuppressor.h"
#include "console/control/gaingroupbox.h"
#include "console/control/volumegroupbox.h"
#include "console/widgets/uihelpers.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/prodidinfo.h"
#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"

namespace {

// A stored flag may be a boolean or the unit's own word for it.
bool FlagOf(const QVariant& value)
{
    // QVariant reads any text except empty, "0" and "false" as true, so a word such as "off" would
    // count as set; text therefore goes through StringToBool.
    const int type = value.userType();
    if (type == QMetaType::QString || type == QMetaType::QByteArray)
        return StringToBool(value.toString(), false);
    return value.toBool();
}

} // namespace

CDlgVolumeConfig::CDlgVolumeConfig(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgVolumeConfig)
    , m_dev(pDev)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Resetting the learned parameters is offered in the learning dialog.
    ui->btnReset->hide();

    static const T_ProdIdInfo kNoProduct;
    const T_ProdIdInfo* pProd = g_pDevMgr ? g_pDevMgr->GetProduct(pDev) : &kNoProduct;

    const QStringList noAdvanced{QStringLiteral("RVA10"), QStringLiteral("RVA20"), QStringLiteral("RVA21")};
    if (noAdvanced.contains(pProd->id))
        ui->tabtAdvanced->setEnabled(false);

    // The early return leaves parameter 12 unread and the suppressor buttons unconnected; setup
    // that every product needs must stand above it.
    if (pProd->audio_delay) {
        ui->gridLayoutBasic->addWidget(new CAudioDelayGroupBox(pDev, this), 0, 0);
        ui->tabWidget->setTabEnabled(1, false);
        return;
    }

    const QStringList noAllMic = QStringList{QStringLiteral("RVB30")} + noAdvanced;
    int volumeRow = 0;
    int gainRow = 0;
    int column = 0;
    for (int port = FirstAudioPortType(); port != 0; port = NextAudioPortType(port)) {
        // Only ports 1 to 3 may index the product's arrays; another port counts as 0 channels but
        // still uses up a row.
        const int count = (port > 0 && port < 4) ? pProd->vol_count[port] : 0;
        if (port == 3) {
            // One box for every microphone, in the line-out row after the line-in and line-out columns.
            if (!noAllMic.contains(pProd->id))
                ui->gridLayoutBasic->addWidget(new CVolumeGroupBox(pProd, pDev, 3, -1), volumeRow - 1, column);
        } else if (count > 0) {
            // Adding up the counts keeps the microphone box clear of both rows: after 2 line-in
            // and 1 line-out channels, column is 3 and volumeRow 2, so it lands in row 1, column
            // 3.
            column += count;
            for (int i = 0; i < count; ++i)
                ui->gridLayoutBasic->addWidget(new CVolumeGroupBox(pProd, pDev, port, i), volumeRow, i);
        }
        ++volumeRow;

        if (port > 0 && port < 4 && pProd->vol_gain[port]) {
            for (int i = 0; i < count; ++i)
                ui->gridLayoutAdvanced->addWidget(new CGainGroupBox(pProd, pDev, port, i), gainRow, i);
            ++gainRow;
        }
    }

    QVariant bypass;
    if (pDev && pDev->GetParam(12, bypass)) {
        if (FlagOf(bypass))
            ui->rbSuppressorDisable->setChecked(true);
        else
            ui->rbSuppressorEnable->setChecked(true);
    }
    // If parameter 12 could not be read, the form's own preselection decides.
    ui->wgSuppressorLearn->setEnabled(ui->rbSuppressorEnable->isChecked());

    // setChecked() does not emit clicked(), so preselecting a button sends nothing to the unit.
    connect(ui->rbSuppressorDisable, &QRadioButton::clicked, this, &CDlgVolumeConfig::slotSuppressorModeChanged);
    connect(ui->rbSuppressorEnable, &QRadioButton::clicked, this, &CDlgVolumeConfig::slotSuppressorModeChanged);
}

CDlgVolumeConfig::~CDlgVolumeConfig()
{
    delete ui;
}

void CDlgVolumeConfig::slotSuppressorModeChanged()
{
    ui->wgSuppressorLearn->setEnabled(ui->rbSuppressorEnable->isChecked());
    if (m_dev.IsGone())
        return;
    // "Disable" means that the unit bypasses its suppressor.
    CQXIDev* pDev = m_dev.Get();
    if (!pDev || !pDev->SetConfigParam(12, ui->rbSuppressorDisable->isChecked(), true))
        MsgCritical(this, QString(), tr("Fails to connect device."));
}

void CDlgVolumeConfig::on_btnSuppressorSettings_clicked()
{
    if (MsgWarning(this, QString(), tr("Sure to %1 ?").arg(ui->btnSuppressorSettings->toolTip()),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (m_dev.IsGone())
        return;
    CQXIDev* pDev = m_dev.Get();
    if (!pDev || !pDev->SetConfigParam(13, false, true)) {
        MsgCritical(this, QString(), tr("Fails to connect device."));
        return;
    }
    {
        // The block destroys the learning dialog before parameter 13 is switched back on.
        CDlgSuppressor dlg(pDev, this);
        dlg.exec();
    }
    // However the learning dialog was closed, the unit keeps what it learned.
    pDev = m_dev.Get();
    if (!pDev)
        return;
    if (!pDev->SetConfigParam(13, true, true))
        MsgCritical(this, QString(), tr("Fails to connect device."));
}

void CDlgVolumeConfig::on_btnReset_clicked()
{
    CDlgSuppressor::ResetSuppressor(this, m_dev, ui->btnReset->toolTip());
}
