// Pictures of the unit settings dialogs, in English and in Chinese, saved into $QXI_SHOT_DIR.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>

#include "console/control/dlgdevedit.h"
#include "console/control/dlgsuppressor.h"
#include "console/control/dlgvideoconfig.h"
#include "console/control/dlgvolumeconfig.h"
#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"
#include "support/volparamfixture.h"
#include "uisupport/chinesetranslators.h"
#include "uisupport/settingsfixture.h"

namespace {

// Names the file that could not be written; the caller only learns that something failed.
bool Save(QWidget& w, const QString& dir, const QString& name)
{
    w.show();
    QApplication::processEvents();
    // The first round of events lets the shown dialog settle; adjustSize then fits it to its
    // contents, and the second round handles the resize before the grab.
    w.adjustSize();
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    const bool ok = w.grab().save(path);
    if (!ok)
        qWarning("cannot write %s", qPrintable(path));
    w.hide();
    return ok;
}

// Does nothing in a dialog without a child named tabWidget, so its picture would show the dialog
// unchanged.
void Tab(QWidget& w, int index)
{
    if (auto* pTabs = w.findChild<QTabWidget*>(QStringLiteral("tabWidget")))
        pTabs->setCurrentIndex(index);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = qEnvironmentVariable("QXI_SHOT_DIR", QStringLiteral("."));
    // The result is not needed here: a folder that cannot be made shows later as failed saves and
    // exit code 1.
    QDir().mkpath(dir);

    SettingsFixture fix;
    if (!fix.IsLoaded())
        return 1;
    // Each unit serves particular dialogs: the encoder the edit and sender pictures, the decoder
    // the receiver ones, "Stage audio" the volume and suppressor ones, and "Lobby audio" the delay
    // one.
    CQXIDev* pEnc = fix.Unit(QStringLiteral("Room 1 encoder"), QStringLiteral("ENC"), 90, QStringLiteral("0A1B2C"));
    pEnc->m_strVi = QStringLiteral("hdmi:-:mp");
    pEnc->SetHdmiResolution(QStringLiteral("1920x1080_60"));
    pEnc->SetNetmask(QStringLiteral("255.255.255.0"));
    CQXIDev* pDec = fix.Unit(QStringLiteral("Hall decoder"), QStringLiteral("DEC"), 91);
    pDec->SetHwDip(0);
    pDec->SetDviIMode(QStringLiteral("CVBS"));
    CQXIDev* pAud = fix.Unit(QStringLiteral("Stage audio"), QStringLiteral("AUD"), 92);
    // VolParam is not a built-in QVariant type, so fromValue has to wrap it; the plain bool
    // further down converts by itself. AudioPortOption builds the key from the two numbers.
    pAud->m_mapParams.insert(AudioPortOption(1, 0), QVariant::fromValue(VolParam(12, 0, false, 6, false)));
    pAud->m_mapParams.insert(AudioPortOption(3, 0), QVariant::fromValue(VolParam(3, 12, true, 0, false)));
    pAud->m_mapParams.insert(QStringLiteral("--suppressor-bypass"), false);
    CQXIDev* pDelay = fix.Unit(QStringLiteral("Lobby audio"), QStringLiteral("ADL"), 93);

    ChineseTranslators zh;
    bool ok = true;
    // English has to come first: the translators go in on the second pass and stay until they are
    // removed after the loop.
    for (const QString lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
        if (lang == QLatin1String("zh"))
            zh.Install();
        {
            // Each dialog has its own block, so it is built after any Install of the pass and
            // destroyed before the next one opens.
            CDlgDevEdit dlg(pEnc, nullptr);
            ok &= Save(dlg, dir, "settings_devedit_" + lang);
        }
        {
            CDlgVideoConfig dlg(pEnc, nullptr);
            ok &= Save(dlg, dir, "settings_video_tx_basic_" + lang);
            // The same dialog gives both pictures, so the advanced one starts from the state the
            // basic one left. The name must match the group box's object name in the dialog.
            dlg.findChild<QGroupBox*>(QStringLiteral("gbAdvance"))->setChecked(true);
            Tab(dlg, 1);
            ok &= Save(dlg, dir, "settings_video_tx_advanced_" + lang);
        }
        {
            CDlgVideoConfig dlg(pDec, nullptr);
            ok &= Save(dlg, dir, "settings_video_rx_basic_" + lang);
            Tab(dlg, 1);
            // Checked only after the basic picture is saved, so that one shows the state the
            // dialog opened with.
            dlg.findChild<QGroupBox*>(QStringLiteral("gbLowDelay"))->setChecked(true);
            ok &= Save(dlg, dir, "settings_video_rx_advanced_" + lang);
        }
        {
            CDlgVolumeConfig dlg(pAud, nullptr);
            ok &= Save(dlg, dir, "settings_audio_basic_" + lang);
            Tab(dlg, 1);
            ok &= Save(dlg, dir, "settings_audio_advanced_" + lang);
        }
        {
            CDlgVolumeConfig dlg(pDelay, nullptr);
            ok &= Save(dlg, dir, "settings_audio_delay_" + lang);
        }
        {
            // Uses the unit that had its suppressor bypass parameter set to false above.
            CDlgSuppressor dlg(pAud, nullptr);
            ok &= Save(dlg, dir, "settings_suppressor_" + lang);
        }
    }
    // Taken out while the application object still exists.
    zh.Remove();
    return ok ? 0 : 1;
}
