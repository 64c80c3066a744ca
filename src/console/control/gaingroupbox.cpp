/*
 * Keeps a slider and a spin box in step for one channel's gain and sends gain and phantom power
 * separately. The slider counts whole steps while the spin box holds the real gain; each one's
 * slot updates the other and starts the shared timer. Apply() then sends what the spin box shows.
 */
#include "console/control/gaingroupbox.h"
#include "ui_gaingroupbox.h"

#include "core/model/prodidinfo.h"
#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"

CGainGroupBox::CGainGroupBox(const T_ProdIdInfo* pProd, CQXIDev* pDev, int nType, int nIndex, QWidget* parent)
    : CAudioChannelBox(pProd, pDev, nType, nIndex, parent)
    , ui(new Ui::CGainGroupBox)
{
    ui->setupUi(this);
    const T_VolParam vol = InitFrame();

    // Checked before each array lookup below, so a type outside 1 to 3 disables the control
    // instead of reading past the array.
    const bool bPort = m_nType > 0 && m_nType < 4;
    const int minGain = m_pProd ? m_pProd->min_gain : 6;
    const int maxGain = m_pProd ? m_pProd->max_gain : 24;
    const int step = Step();

    // With a range of 6 to 24 and a step of 3, the slider runs from 2 to 8, and position 5 means
    // gain 15.
    ui->hsGain->setRange(minGain / step, maxGain / step);
    ui->hsGain->setSingleStep(1);
    ui->hsGain->setPageStep(1);
    ui->hsGain->setEnabled(m_pProd && bPort && m_pProd->vol_gain[m_nType]);

    ui->sbGain->setRange(minGain, maxGain);
    ui->sbGain->setSingleStep(step);
    ui->sbGain->setToolTip(QStringLiteral("%1~%2").arg(minGain).arg(maxGain));

    // Stored values are set before the signals are connected, so opening the box does not start
    // the timer.
    if (vol.nMask & T_VolParam::MASK_GAIN) {
        ui->hsGain->setValue(vol.nGain / step);
        ui->sbGain->setValue(vol.nGain);
    }

    ui->chkPower->setEnabled(m_pProd && bPort && m_pProd->vol_phantom_power[m_nType]);
    if (vol.nMask & T_VolParam::MASK_PHANTOM_POWER)
        ui->chkPower->setChecked(vol.bPhantomPower);

    connect(ui->sbGain, &QSpinBox::editingFinished, this, &CGainGroupBox::slotGainEditingFinished);
    connect(ui->hsGain, &QSlider::valueChanged, this, &CGainGroupBox::slotGainChanged);
    connect(ui->chkPower, &QCheckBox::clicked, this, &CGainGroupBox::slotPowerClicked);
}

CGainGroupBox::~CGainGroupBox()
{
    delete ui;
}

int CGainGroupBox::Step() const
{
    // The product table never holds a step below 1; the guard keeps a hand-made record from dividing by 0.
    return m_pProd && m_pProd->gain_step > 0 ? m_pProd->gain_step : 1;
}

void CGainGroupBox::Apply()
{
    T_VolParam vol;
    // The mask names the gain alone, so this message carries no phantom power setting.
    vol.nMask = T_VolParam::MASK_GAIN;
    vol.nGain = ui->sbGain->value();
    SendVolParam(vol);
}

void CGainGroupBox::slotGainChanged(int value)
{
    ui->sbGain->setValue(Step() * value);
    // Outside a signal sender() is null, and the call only updates the spin box.
    if (sender())
        m_timerApply.start();
}

void CGainGroupBox::slotGainEditingFinished()
{
    const int step = Step();
    // With step 3, a typed 16 gives 5. A slider already at 5 emits nothing, so the spin box must
    // be set to 15 here as well.
    ui->hsGain->setValue(ui->sbGain->value() / step);
    // A typed value snaps down to a whole step.
    ui->sbGain->setValue(step * ui->hsGain->value());
    m_timerApply.start();
}

void CGainGroupBox::slotPowerClicked()
{
    // The gain timer keeps running: a gain change still waiting is sent as well.
    T_VolParam vol;
    vol.nMask = T_VolParam::MASK_PHANTOM_POWER;
    vol.bPhantomPower = ui->chkPower->isChecked();
    SendVolParam(vol);
}
