/*
 * Edits the video settings of one unit. The constructor fills the form from the product's lists
 * and the values held for the unit, and hides what does not apply. accept() calls Apply(), which
 * disables the dialog and queues the settings one after another; the first refusal ends it through
 * Fail(). When something was queued, m_bWaiting keeps the dialog open until slotOnDevCmdCompleted
 * or slotOnDevGone ends the wait, and m_bClose then lets it close. Each way out of the wait must
 * drop the OnCmdCompleted connection and enable the dialog again.
 */
#include "console/control/dlgvideoconfig.h"
#include "ui_dlgvideoconfig.h"

#include <QPushButton>
#include <QRadioButton>

#include "console/widgets/uihelpers.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/prodidinfo.h"
#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"

namespace {

// Display labels of the input names, by case-insensitive prefix; no prefix begins another.
const struct {
    const char* prefix;
    const char* label;
} kInputLabels[] = {
    {"auto", "AUTO"}, {"hdmi", "HDMI IN"}, {"vga", "VGA IN"}, {"cvbs", "CVBS IN"},
    {"linein", "LINE IN"}, {"dvi", "DVI IN"}, {"hdbt", "HDBT IN"},
};

QString InputLabel(const QString& name)
{
    // Only the prefix is replaced and the rest is kept: "hdmi2" becomes "HDMI IN2". A name without
    // a known prefix is shown unchanged.
    for (const auto& entry : kInputLabels) {
        const QString prefix = QString::fromLatin1(entry.prefix);
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            return QString::fromLatin1(entry.label) + name.mid(prefix.size());
    }
    return name;
}

// "1920x1080_60" is shown as "1920x1080 (60fps)"; an item without "_", or starting with it, as it stands.
QString ResolutionText(const QString& item)
{
    const int us = item.indexOf(QLatin1Char('_'));
    if (us <= 0)
        return item;
    return QStringLiteral("%1 (%2fps)").arg(item.left(us), item.mid(us + 1));
}

// The integer of an enumeration carried as combo data or cached as a unit option.
int EnumInt(const QVariant& value)
{
    // The listed enum types are unwrapped by their own type; the rest goes through toInt(), so a
    // value cached as 1 or "1" compares equal to an enum entry of value 1. What is no number gives
    // -1.
    if (value.userType() == qMetaTypeId<E_FPSMode>())
        return int(value.value<E_FPSMode>());
    if (value.userType() == qMetaTypeId<E_TrasportType>())
        return int(value.value<E_TrasportType>());
    if (value.userType() == qMetaTypeId<E_DVI_I_Mode>())
        return int(value.value<E_DVI_I_Mode>());
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok ? n : -1;
}

int IndexOfEnum(QComboBox* pCombo, const QVariant& value)
{
    const int wanted = EnumInt(value);
    for (int i = 0; i < pCombo->count(); ++i) {
        if (EnumInt(pCombo->itemData(i)) == wanted)
            return i;
    }
    // The callers turn -1 into row 0 with qMax, so an unknown value selects the first entry.
    return -1;
}

} // namespace

CDlgVideoConfig::CDlgVideoConfig(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgVideoConfig)
    , m_pDev(pDev)
    , m_devWatch(pDev)
{
    ui->setupUi(this);
    connect(&m_devWatch, &CDevGuard::OnGone, this, &CDlgVideoConfig::slotOnDevGone);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgVideoConfig::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CDlgVideoConfig::reject);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Ok"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));

    const T_ProdIdInfo* pProd = g_pDevMgr ? g_pDevMgr->GetProduct(pDev) : nullptr;
    // A product with empty lists takes the place of a missing one, so the code below can read the
    // lists without a test and simply hides the groups.
    static const T_ProdIdInfo kNoProduct;
    if (!pProd)
        pProd = &kNoProduct;
    // The host index counts from 1, while SplitInputList counts from 0.
    const int channel = pDev ? pDev->GetHostIndex() : 1;

    // Input buttons, four to a row; one input alone is shown checked and cannot be changed.
    const QStringList inputs = SplitInputList(pProd->tx_video_input, channel - 1);
    const QString cachedInput = pDev ? pDev->GetVideoInput() : QString();
    for (int i = 0; i < inputs.size(); ++i) {
        const QString& name = inputs.at(i);
        auto* pBtn = new QRadioButton(ui->gbVideoInput);
        m_listInputBtn.append(pBtn);
        pBtn->setText(InputLabel(name));
        // The label is for display only; Apply() sends this raw name.
        pBtn->setProperty("value", name);
        // Radio buttons of one parent exclude each other, so at most one stays checked. When the
        // cached name is not among several inputs none is, and Apply() asks for a choice.
        if (name == cachedInput || inputs.size() == 1)
            pBtn->setChecked(true);
        pBtn->setEnabled(inputs.size() > 1);
        ui->gridLayoutVI->addWidget(pBtn, i / 4, i % 4);
    }
    ui->gbVideoInput->setVisible(!inputs.isEmpty());

    // HDMI output.
    FillResolution(ui->cbVoResulotion, pProd->force_resolution, pDev ? pDev->GetHdmiResolution() : QString());
    // An empty list leaves currentIndex() at -1, which is how Apply() knows to skip this output.
    const bool bHdmi = ui->cbVoResulotion->count() > 0;
    ui->cbVoResulotion->setEnabled(bHdmi);
    ui->cbVoResulotion->setVisible(bHdmi);
    ui->lbVoResulotion->setVisible(bHdmi);
    ui->gbVideoOutput->setVisible(bHdmi);

    // DVI-I output: all five signals are offered as soon as the product lists a resolution for one of them.
    if (pProd->ipd_force_resolution.isEmpty() && pProd->CVBS_Resolution.isEmpty() &&
        pProd->VGA_Resolution.isEmpty() && pProd->DVID_Resolution.isEmpty() && pProd->YPbPr_Resolution.isEmpty()) {
        ui->radioBtn_Enable->setEnabled(false);
        ui->radioBtn_Disable->setEnabled(false);
        for (QComboBox* pCombo : DviIControls())
            pCombo->setEnabled(false);
        ui->gbVideoOutput_3->hide();
    } else {
        const QString cachedMode = pDev ? pDev->GetDviIMode() : QString();
        int current = 0;
        // The loop value serves as row number too (current = mode), which holds only while
        // E_DVI_I_HDMI is 0 and the modes follow each other without a gap.
        for (int mode = E_DVI_I_HDMI; mode <= E_DVI_I_YPBPR; ++mode) {
            const QString text = InputType2Name(mode);
            ui->cbSelectMode->addItem(text, QVariant::fromValue(E_DVI_I_Mode(mode)));
            if (text == cachedMode)
                current = mode;
        }
        ui->cbSelectMode->setCurrentIndex(current);
        ui->cbSelectMode->setEnabled(true);
        // Called by hand because setCurrentIndex() sends no signal when the row is already
        // current, as row 0 is after the first addItem().
        on_cbSelectMode_currentIndexChanged(ui->cbSelectMode->currentIndex());

        FillResolution(ui->cbVoIPDResulotion, pProd->ipd_force_resolution, pDev ? pDev->GetIpdResolution() : QString());
        FillResolution(ui->cbVoCVBSResulotion, pProd->CVBS_Resolution, pDev ? pDev->GetCvbsResolution() : QString());
        FillResolution(ui->cbVGAResolution, pProd->VGA_Resolution, pDev ? pDev->GetVgaResolution() : QString());
        FillResolution(ui->cbDVI_DResolution, pProd->DVID_Resolution, pDev ? pDev->GetDviDResolution() : QString());
        FillResolution(ui->cbYPbPrResolution, pProd->YPbPr_Resolution, pDev ? pDev->GetYPbPrResolution() : QString());
        for (QComboBox* pCombo : DviIControls())
            pCombo->setEnabled(true);

        // Must follow the enabling above: checking Enable runs its toggled handler, which disables
        // the same combo boxes.
        if (pDev && pDev->GetHwDip() == 1)
            ui->radioBtn_Enable->setChecked(true);
        else
            ui->radioBtn_Disable->setChecked(true);
    }

    // Separate VGA output.
    FillResolution(ui->cbVoVGAResulotion, pProd->MS_VGA_Resolu, pDev ? pDev->GetMsVgaResolution() : QString());
    const bool bVga = ui->cbVoVGAResulotion->count() > 0;
    ui->cbVoVGAResulotion->setVisible(bVga);
    ui->lbVoVGAResulotion->setVisible(bVga);
    ui->gbVideoOutput_4->setVisible(bVga);

    QVariant cached;
    // Rate control.
    ui->cbEncMode->addItem(RcModeType2Name(E_FPSM_VBR), QVariant::fromValue(E_FPSM_VBR));
    ui->cbEncMode->addItem(RcModeType2Name(E_FPSM_CBR), QVariant::fromValue(E_FPSM_CBR));
    ui->cbEncMode->addItem(RcModeType2Name(E_FPSM_FIXQP), QVariant::fromValue(E_FPSM_FIXQP));
    if (pDev && pDev->GetParam(2, cached))
        ui->cbEncMode->setCurrentIndex(qMax(0, IndexOfEnum(ui->cbEncMode, cached)));
    on_cbEncMode_currentIndexChanged(ui->cbEncMode->currentIndex());

    // Profile.
    ui->cbProfile->clear();
    ui->cbProfile->addItem(tr("H.264 High Profile"), QStringLiteral("hp"));
    ui->cbProfile->addItem(tr("H.264 Main Profile"), QStringLiteral("mp"));
    ui->cbProfile->addItem(tr("H.264 Baseline Profile"), QStringLiteral("bp"));
    if (pDev)
        ui->cbProfile->setCurrentIndex(qMax(0, ui->cbProfile->findData(pDev->GetVideoProfile())));

    // Transport type.
    ui->cbTranType->addItem(TrasportType2Name(E_TT_RAW), QVariant::fromValue(E_TT_RAW));
    ui->cbTranType->addItem(TrasportType2Name(E_TT_TS), QVariant::fromValue(E_TT_TS));
    if (pDev && pDev->GetParam(11, cached))
        ui->cbTranType->setCurrentIndex(qMax(0, IndexOfEnum(ui->cbTranType, cached)));

    // Encoder numbers; the minimum QP comes before the maximum, which it bounds.
    const struct {
        int param;
        QSpinBox* pSpin;
    } numbers[] = {
        {4, ui->sbVBRMaxBitrate}, {5, ui->sbVBRMinQP}, {6, ui->sbVBRMaxQP}, {3, ui->sbCBRAvgBitrate},
        {7, ui->sbFixqpIQP}, {8, ui->sbFixqpPQP}, {9, ui->sbEncGOP}, {10, ui->sbEncFPS},
    };
    // setValue() clamps to the box's range. With a cached minimum QP of 20 and maximum of 40,
    // setting the minimum first makes the maximum's range 20 to 51, and 40 then fits.
    for (const auto& n : numbers) {
        if (pDev && pDev->GetParam(n.param, cached))
            n.pSpin->setValue(cached.toInt());
    }

    // Video mode.
    const QString high = VideoModeType2Name(0);
    const QString low = VideoModeType2Name(1);
    // Text and data are the same name, because the unit's mode is read by name and Apply() hands
    // that name back.
    ui->cbLowDelay->addItem(high, high);
    ui->cbLowDelay->addItem(low, low);
    if (pDev)
        ui->cbLowDelay->setCurrentIndex(qMax(0, ui->cbLowDelay->findData(pDev->GetVoMode())));

    // Unticked at each opening: the encoder settings are sent only if the user ticks this group.
    ui->gbAdvance->setChecked(false);
    HideUnsupportedWidgets();
    ui->gbLowDelay->setChecked(false);
    adjustSize();
}

CDlgVideoConfig::~CDlgVideoConfig()
{
    // This frees only the form's struct of pointers. The widgets, the radio buttons among them,
    // are children of the dialog and go with it, so the list is just cleared.
    delete ui;
    m_listInputBtn.clear();
}

QStringList CDlgVideoConfig::SplitInputList(QString strInputs, int nIndex)
{
    if (strInputs.isEmpty())
        return QStringList();
    // Alternatives are parted by "|", one per channel, and empty ones are kept so that positions
    // hold. For "hdmi,vga|dvi", index 0 gives hdmi and vga, index 1 gives dvi, and index 2 gives
    // an empty list.
    const QStringList alternatives = strInputs.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (nIndex < 0 || alternatives.size() <= nIndex)
        return QStringList();
    return alternatives.at(nIndex).split(QLatin1Char(','), Qt::KeepEmptyParts);
}

void CDlgVideoConfig::FillResolution(QComboBox* pCombo, const QString& strList, const QString& strCached)
{
    // Rows are added to what the box holds, so it must come in empty. The first row becomes
    // current by itself and stays so when the cached value is not in the list.
    const QStringList items = strList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        pCombo->addItem(ResolutionText(item), item);
        if (item == strCached)
            pCombo->setCurrentIndex(pCombo->count() - 1);
    }
}

// Shared by the constructor and both DIP handlers, so a control added here is switched by all of
// them.
QList<QComboBox*> CDlgVideoConfig::DviIControls() const
{
    return {ui->cbSelectMode, ui->cbVoIPDResulotion, ui->cbVoCVBSResulotion, ui->cbVGAResolution,
            ui->cbDVI_DResolution, ui->cbYPbPrResolution};
}

void CDlgVideoConfig::HideUnsupportedWidgets()
{
    // A hidden group also stays unticked, as the constructor clears it, so Apply() sends no
    // encoder settings for such a unit.
    if (!m_pDev || m_pDev->GetDevType() != CQXIDev::E_DT_TX) {
        const QList<QWidget*> encoder = {
            ui->gbAdvance, ui->lbProfile, ui->lbRateControl, ui->lbEncGOP, ui->lbEncGOPTip, ui->lbEncFPS,
            ui->lbEncFPSTip, ui->lbTranType, ui->cbProfile, ui->cbEncMode, ui->stackedWidget, ui->sbEncGOP,
            ui->sbEncFPS, ui->cbTranType};
        for (QWidget* pWidget : encoder)
            pWidget->hide();
    }
    if (!g_pDevMgr || !g_pDevMgr->IsVoModeEnable(m_pDev)) {
        ui->gbLowDelay->hide();
        ui->cbLowDelay->hide();
        ui->lbLowDelay->hide();
    }
}

void CDlgVideoConfig::on_cbSelectMode_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    const int mode = EnumInt(ui->cbSelectMode->itemData(index));
    // The pages stand in the order of the E_DVI_I_Mode values, as does signals_ in Apply(); a new
    // mode needs an entry in both and a higher bound.
    QWidget* pages[] = {ui->pgHDMI, ui->pgCVBS, ui->pgVGA, ui->pgDVI_D, ui->pgYPbPr};
    if (mode >= 0 && mode < 5)
        ui->stackedWidgetResolution->setCurrentWidget(pages[mode]);
}

void CDlgVideoConfig::on_cbEncMode_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    switch (EnumInt(ui->cbEncMode->itemData(index))) {
    case E_FPSM_VBR: ui->stackedWidget->setCurrentWidget(ui->pgVBR); break;
    case E_FPSM_CBR: ui->stackedWidget->setCurrentWidget(ui->pgCBR); break;
    case E_FPSM_FIXQP: ui->stackedWidget->setCurrentWidget(ui->pgFixqp); break;
    default: break;
    }
}

void CDlgVideoConfig::on_sbVBRMinQP_valueChanged(int arg1)
{
    // setRange() also moves the current value: with a maximum of 25, raising the minimum to 30
    // makes the maximum 30.
    ui->sbVBRMaxQP->setRange(arg1, 51);
    ui->lbVBRMaxQPTip->setText(QStringLiteral("%1~51").arg(arg1));
}

void CDlgVideoConfig::on_radioBtn_Enable_toggled(bool checked)
{
    // With hardware DIP the unit's switches choose the DVI-I output.
    if (checked) {
        for (QComboBox* pCombo : DviIControls())
            pCombo->setEnabled(false);
    }
}

void CDlgVideoConfig::on_radioBtn_Disable_toggled(bool checked)
{
    // Switching the pair fires toggled on both buttons; each handler acts only when its own is
    // turned on.
    if (checked) {
        for (QComboBox* pCombo : DviIControls())
            pCombo->setEnabled(true);
    }
}

bool CDlgVideoConfig::Fail(const QString& text)
{
    // Disconnected before the box opens, since settings queued before the refusal may still
    // complete while it is shown; they are not taken back.
    if (m_pDev)
        disconnect(m_pDev, &CQXIDev::OnCmdCompleted, this, &CDlgVideoConfig::slotOnDevCmdCompleted);
    m_bWaiting = false;
    setEnabled(true);
    MsgCritical(this, QString(), text);
    return false;
}

bool CDlgVideoConfig::Apply()
{
    // A unit that has left the manager gets nothing.
    if (!m_devWatch.Get())
        return false;

    QString input;
    for (QRadioButton* pBtn : qAsConst(m_listInputBtn)) {
        if (pBtn->isChecked()) {
            input = pBtn->property("value").toString();
            break;
        }
    }
    if (!m_listInputBtn.isEmpty() && input.isEmpty()) {
        MsgCritical(this, QString(), tr("Select an video input to apply!"));
        ui->tabWidget->setCurrentWidget(ui->tabBasic);
        return false;
    }

    // No control may change while commands are under way; each exit below enables the dialog again
    // or leaves that to the end of the wait.
    setEnabled(false);
    // Connected before anything is queued, so that no completion can slip past.
    connect(m_pDev, &CQXIDev::OnCmdCompleted, this, &CDlgVideoConfig::slotOnDevCmdCompleted, Qt::UniqueConnection);
    bool bQueued = false;

    if (!m_listInputBtn.isEmpty()) {
        // The profile travels with the input command but belongs to the advanced group, so it is
        // "-" while that group is unticked.
        const QString profile =
            ui->gbAdvance->isChecked() ? ui->cbProfile->currentData().toString() : QStringLiteral("-");
        if (!m_pDev->SetVideoInput(input, QStringLiteral("-"), profile, true))
            return Fail(tr("Failed to Input settings to devices."));
        bQueued = true;
    }

    if (ui->cbVoResulotion->currentIndex() >= 0) {
        const QString res = ui->cbVoResulotion->currentData().toString();
        m_pDev->SetHdmiResolution(res);
        if (!m_pDev->SetOption(QStringLiteral("vfo"), res, QString(), false))
            return Fail(tr("Failed to HDMI settings to devices."));
        bQueued = true;
    }

    // With neither radio button checked, no DIP command is sent at all.
    if (ui->radioBtn_Disable->isChecked()) {
        m_pDev->SetHwDip(0);
        if (!m_pDev->SetConfigParam(16, QStringLiteral("n"), false))
            return Fail(tr("Failed to DIP settings to devices."));
        bQueued = true;
        if (ui->cbSelectMode->currentIndex() >= 0) {
            struct Signal {
                QComboBox* pCombo;
                void (CQXIDev::*setter)(const QString&);
                const char* port;
                const char* portFail;
                const char* resFail;
            };
            // Indexed by mode: 2 takes the third row, whose resolution comes from cbVGAResolution,
            // is handed to SetVgaResolution and goes out for port "VGA". QT_TR_NOOP only marks the
            // texts for translation; tr() looks them up when one is shown.
            const Signal signals_[] = {
                {ui->cbVoIPDResulotion, &CQXIDev::SetIpdResolution, "",
                 QT_TR_NOOP("Failed to HDMI settings to devices."), QT_TR_NOOP("Failed to HDMI settings to devices.")},
                {ui->cbVoCVBSResulotion, &CQXIDev::SetCvbsResolution, "CVBS",
                 QT_TR_NOOP("Failed to CVBS settings to devices."), QT_TR_NOOP("Failed to CVBS settings to devices.")},
                {ui->cbVGAResolution, &CQXIDev::SetVgaResolution, "VGA",
                 QT_TR_NOOP("Failed to DVI-I settings to devices."), QT_TR_NOOP("Failed to VGA settings to devices.")},
                {ui->cbDVI_DResolution, &CQXIDev::SetDviDResolution, "DVI-D",
                 QT_TR_NOOP("Failed to DVI-I settings to devices."), QT_TR_NOOP("Failed to DVI-D settings to devices.")},
                {ui->cbYPbPrResolution, &CQXIDev::SetYPbPrResolution, "YPbPr",
                 QT_TR_NOOP("Failed to DVI-I settings to devices."), QT_TR_NOOP("Failed to YPbPr settings to devices.")},
            };
            const int mode = EnumInt(ui->cbSelectMode->currentData());
            if (mode >= 0 && mode < 5) {
                // Only the selected signal is sent; choices made on the other pages are dropped.
                const Signal& s = signals_[mode];
                const QString name = InputType2Name(mode);
                m_pDev->SetDviIMode(name);
                if (!m_pDev->SetOutputPort(name, false))
                    return Fail(tr(s.portFail));
                // A signal without a resolution list still sends "vfo" for its port, with an empty value.
                const QString res = s.pCombo->currentIndex() >= 0 ? s.pCombo->currentData().toString() : QString();
                (m_pDev->*s.setter)(res);
                if (!m_pDev->SetOption(QStringLiteral("vfo"), res, QString::fromLatin1(s.port), false))
                    return Fail(tr(s.resFail));
            }
        }
    } else if (ui->radioBtn_Enable->isChecked()) {
        m_pDev->SetHwDip(1);
        if (!m_pDev->SetConfigParam(16, QStringLiteral("y"), false))
            return Fail(tr("Failed to DIP settings to devices."));
        bQueued = true;
    }

    if (ui->cbVoVGAResulotion->currentIndex() >= 0) {
        const QString res = ui->cbVoVGAResulotion->currentData().toString();
        if (!m_pDev->SetOption(QStringLiteral("vfo"), res, QStringLiteral("VGA"), false))
            return Fail(tr("Failed to apply settings to devices."));
        m_pDev->SetMsVgaResolution(res);
        bQueued = true;
    }

    if (ui->gbAdvance->isChecked()) {
        // Carries the chosen rate control's own numbers only: CBR sends 2, 3, 9, 10 and 11; VBR
        // sends 2, 4, 5, 6, 9, 10 and 11. Entries 2 and 11 hold the enum itself, the others an
        // int.
        QList<QPair<int, QVariant>> options;
        options.append({2, ui->cbEncMode->currentData()});
        switch (EnumInt(ui->cbEncMode->currentData())) {
        case E_FPSM_VBR:
            options.append({4, ui->sbVBRMaxBitrate->value()});
            options.append({5, ui->sbVBRMinQP->value()});
            options.append({6, ui->sbVBRMaxQP->value()});
            break;
        case E_FPSM_CBR:
            options.append({3, ui->sbCBRAvgBitrate->value()});
            break;
        case E_FPSM_FIXQP:
            options.append({7, ui->sbFixqpIQP->value()});
            options.append({8, ui->sbFixqpPQP->value()});
            break;
        default:
            break;
        }
        options.append({9, ui->sbEncGOP->value()});
        options.append({10, ui->sbEncFPS->value()});
        options.append({11, ui->cbTranType->currentData()});
        for (const auto& option : qAsConst(options)) {
            if (!m_pDev->SetConfigParam(option.first, option.second, false)) {
                // The result of Fail() is not returned directly because the tab is switched after
                // its message.
                Fail(tr("Failed to apply settings to devices."));
                ui->tabWidget->setCurrentWidget(ui->tabAdvanced);
                return false;
            }
            bQueued = true;
        }
    } else if (ui->gbLowDelay->isChecked() && ui->cbLowDelay->currentIndex() >= 0) {
        // Reached only with the advanced group unticked, so with both groups ticked the video mode
        // is not sent. The name is translated to "false" for type 0 and "true" for any other.
        const QString mode = ui->cbLowDelay->currentData().toString();
        const QString value = VideoModeName2Type(mode) == 0 ? QStringLiteral("false") : QStringLiteral("true");
        if (!m_pDev->SetConfigParam(15, value, false))
            return Fail(tr("Failed to apply settings to devices."));
        m_pDev->SetVoMode(mode);
        bQueued = true;
    }

    if (!bQueued) {
        // Nothing went into the unit's queue, so no completion will come to wait for.
        disconnect(m_pDev, &CQXIDev::OnCmdCompleted, this, &CDlgVideoConfig::slotOnDevCmdCompleted);
        m_bWaiting = false;
        setEnabled(true);
        return true;
    }
    // The dialog stays disabled from here; slotOnDevCmdCompleted or slotOnDevGone enables it.
    m_bWaiting = true;
    return true;
}

void CDlgVideoConfig::accept()
{
    // m_bClose records that queuing worked, and closing is left to the slots while a command is
    // outstanding. After a refusal it is false and the dialog stays open for another try.
    m_bClose = Apply();
    if (m_bClose && !m_bWaiting)
        QDialog::accept();
}

void CDlgVideoConfig::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    // Completions of other units or control objects are passed over; the first E_CTRL_DEV one from
    // this unit ends the wait.
    if (!pDev || pDev != m_pDev || emCtrlObj != E_CTRL_DEV)
        return;
    disconnect(m_pDev, &CQXIDev::OnCmdCompleted, this, &CDlgVideoConfig::slotOnDevCmdCompleted);
    m_bWaiting = false;
    if (eResult != E_CR_SUCCEED)
        MsgCritical(this, QString(), tr("apply to device failed."));
    setEnabled(true);
    if (m_bClose)
        QDialog::accept();
}

void CDlgVideoConfig::slotOnDevGone()
{
    // Outside a wait the dialog just stays open; a later Apply() finds no unit and returns at
    // once.
    if (!m_bWaiting)
        return;
    // No completion comes for a unit that has left: the wait ends, without a message.
    if (m_pDev)
        disconnect(m_pDev, &CQXIDev::OnCmdCompleted, this, &CDlgVideoConfig::slotOnDevCmdCompleted);
    m_bWaiting = false;
    setEnabled(true);
    if (m_bClose)
        QDialog::accept();
}
