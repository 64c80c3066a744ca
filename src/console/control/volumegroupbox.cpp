#include "volumegroupbox.h"
#include "ui_volumegroupbox.h"

#include "qxidev.h"
#include "qxiprod.h"

namespace {

// Rows from the top: percent shown, level in dB sent.
const int kPercent[] = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
const int kDb[] = {12, 9, 6, 3, 0, -3, -6, -9, -12, -24, -100};
const int kRows = int(sizeof(kDb) / sizeof(kDb[0]));

} // namespace

CVolumeGroupBox::CVolumeGroupBox(const T_ProdIdInfo* pProd, CQXIDev* pDev, int nType, int nIndex, QWidget* parent)
    : QGroupBox(parent)
    , ui(new Ui::CVolumeGroupBox)
    , m_pProd(pProd)
    , m_pDev(pDev)
    , m_nType(nType)
    , m_nIndex(nIndex)
{
    ui->setupUi(this);
    m_timerApply.setInterval(500);
    m_timerApply.setSingleShot(true);
    connect(&m_timerApply, &QTimer::timeout, this, &CVolumeGroupBox::slotApply);

    T_VolParam vol;
    if (m_pDev)
        m_pDev->GetVolParam(m_nType, m_nIndex, vol);

    setTitle(AudioPortDisplayName(m_nType, m_nIndex));
    // The boxes keep their form size inside the dialog's grid.
    setMaximumWidth(width());
    setMinimumHeight(height());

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
    if (nDb > kDb[0])
        return kPercent[0];
    if (nDb < kDb[kRows - 1])
        return kPercent[kRows - 1];
    for (int k = 1; k < kRows; ++k) {
        if (kDb[k] <= nDb && nDb <= kDb[k - 1]) {
            const int up = kDb[k - 1] - nDb;
            const int down = nDb - kDb[k];
            return up < down ? kPercent[k - 1] : kPercent[k];
        }
    }
    return 60;
}

int CVolumeGroupBox::PercentToDb(int nPercent)
{
    if (nPercent > kPercent[0])
        return kDb[0];
    if (nPercent < kPercent[kRows - 1])
        return kDb[kRows - 1];
    for (int k = 1; k < kRows; ++k) {
        if (kPercent[k] <= nPercent && nPercent <= kPercent[k - 1]) {
            const int up = kPercent[k - 1] - nPercent;
            const int down = nPercent - kPercent[k];
            return up < down ? kDb[k - 1] : kDb[k];
        }
    }
    return 0;
}

void CVolumeGroupBox::slotApply()
{
    if (!m_pDev)
        return;
    T_VolParam vol;
    vol.nMask = T_VolParam::MASK_LEVEL | T_VolParam::MASK_MUTE;
    vol.nLevel = PercentToDb(ui->hsVolume->value() * 10);
    vol.bMute = false;
    m_pDev->SetVolParam(m_nType, m_nIndex, vol, true);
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
    if (!m_pDev)
        return;
    T_VolParam vol;
    vol.nMask = T_VolParam::MASK_MUTE;
    vol.bMute = ui->chkMute->isChecked();
    m_pDev->SetVolParam(m_nType, m_nIndex, vol, true);
}

void CVolumeGroupBox::slotVolumeEditingFinished()
{
    // Half up: 45 moves the slider to 5, 43 to 4.
    ui->hsVolume->setValue((ui->sbVolume->value() + 5) / 10);
}
