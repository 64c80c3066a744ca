#include "console/control/volumegroupbox.h"
#include "ui_volumegroupbox.h"

#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"

namespace {

// Rows from the top: percent shown, level in dB sent.
const int kPercent[] = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
const int kDb[] = {12, 9, 6, 3, 0, -3, -6, -9, -12, -24, -100};
const int kRows = int(sizeof(kDb) / sizeof(kDb[0]));

// Looks value up in the falling column from and returns the nearer row's entry of to (the lower row on a
// tie); beyond either end, the end row's entry.
int NearestRow(const int* from, const int* to, int value, int fallback)
{
    if (value > from[0])
        return to[0];
    if (value < from[kRows - 1])
        return to[kRows - 1];
    for (int k = 1; k < kRows; ++k) {
        if (from[k] <= value && value <= from[k - 1]) {
            const int up = from[k - 1] - value;
            const int down = value - from[k];
            return up < down ? to[k - 1] : to[k];
        }
    }
    return fallback;
}

} // namespace

CVolumeGroupBox::CVolumeGroupBox(const T_ProdIdInfo* pProd, CQXIDev* pDev, int nType, int nIndex, QWidget* parent)
    : CAudioChannelBox(pProd, pDev, nType, nIndex, parent)
    , ui(new Ui::CVolumeGroupBox)
{
    ui->setupUi(this);
    const T_VolParam vol = InitFrame();

    ui->hsVolume->setRange(0, 10);
    ui->hsVolume->setSingleStep(1);
    ui->hsVolume->setPageStep(1);
    ui->sbVolume->setToolTip(QStringLiteral("%1~%2").arg(0).arg(100));

    if (vol.nMask & T_VolParam::MASK_LEVEL) {
        const int percent = DbToPercent(vol.nLevel);
        ui->hsVolume->setValue(percent / 10);
        ui->sbVolume->setValue(percent);
    }
    if (vol.nMask & T_VolParam::MASK_MUTE)
        ui->chkMute->setChecked(vol.bMute);

    connect(ui->sbVolume, &QSpinBox::editingFinished, this, &CVolumeGroupBox::slotVolumeEditingFinished);
    connect(ui->hsVolume, &QSlider::valueChanged, this, &CVolumeGroupBox::slotVolumeChanged);
    connect(ui->chkMute, &QCheckBox::clicked, this, &CVolumeGroupBox::slotMuteClicked);
}

CVolumeGroupBox::~CVolumeGroupBox()
{
    delete ui;
}

int CVolumeGroupBox::DbToPercent(int nDb)
{
    return NearestRow(kDb, kPercent, nDb, 60);
}

int CVolumeGroupBox::PercentToDb(int nPercent)
{
    return NearestRow(kPercent, kDb, nPercent, 0);
}

void CVolumeGroupBox::Apply()
{
    T_VolParam vol;
    vol.nMask = T_VolParam::MASK_LEVEL | T_VolParam::MASK_MUTE;
    vol.nLevel = PercentToDb(ui->hsVolume->value() * 10);
    vol.bMute = false;
    SendVolParam(vol);
}

void CVolumeGroupBox::slotVolumeChanged(int value)
{
    {
        const QSignalBlocker blocker(ui->sbVolume);
        ui->sbVolume->setValue(value * 10);
    }
    if (sender()) {
        // A level change unmutes: the level is sent together with "mute off".
        m_timerApply.start();
        ui->chkMute->setChecked(false);
    }
}

void CVolumeGroupBox::slotMuteClicked()
{
    // The mute state wins over a level change still waiting.
    m_timerApply.stop();
    T_VolParam vol;
    vol.nMask = T_VolParam::MASK_MUTE;
    vol.bMute = ui->chkMute->isChecked();
    SendVolParam(vol);
}

void CVolumeGroupBox::slotVolumeEditingFinished()
{
    // Half up: 45 moves the slider to 5, 43 to 4.
    ui->hsVolume->setValue((ui->sbVolume->value() + 5) / 10);
}
