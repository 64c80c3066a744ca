/*
 * Checks that the video dialog turns a unit's cached settings into preselected widgets and, on OK,
 * turns the widgets back into shell lines. splitInputList covers the parsing alone and builds the
 * opening state; applies compares a fake unit's full record with the expected lines, and the other
 * tests cover the cache, refusals, failing or closed sessions and a unit with nothing to send.
 * Tests that open a dialog create their SettingsFixture first, so the unit outlives the dialog.
 * After an OK that sends lines the dialog stays disabled until the event loop delivers the unit's
 * result.
 */
#include "console/control/dlgvideoconfig.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

#include "core/comm/basecomm.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/nothingfollows.h"
#include "uisupport/settingsfixture.h"

// The video dialog built from the product table and the unit's cache, and its apply against recording fake
// units: the exact lines in their order, the refusals, and the wait for the unit.

using Setup = std::function<void(CDlgVideoConfig&)>;
// Lets a std::function travel in a test data column and come back through QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace that follows.
Q_DECLARE_METATYPE(Setup)

namespace {

// Finds a child widget by its object name. Callers use the result at once, so the warning names
// the missing widget before a null pointer is dereferenced.
template <typename T> T* W(QWidget& dlg, const char* name)
{
    T* p = dlg.findChild<T*>(name);
    if (!p)
        qWarning("no widget %s", name);
    return p;
}

// Writes the state into the text, so that one list comparison covers names, order, choice and
// enabling: "*" marks the checked button and "#" a disabled one. "AUTO*#" is thus an input that is
// chosen and cannot be changed.
QStringList InputTexts(CDlgVideoConfig& dlg)
{
    QStringList texts;
    for (QRadioButton* pBtn : W<QGroupBox>(dlg, "gbVideoInput")->findChildren<QRadioButton*>())
        texts << pBtn->text() + (pBtn->isChecked() ? "*" : "") + (pBtn->isEnabled() ? "" : "#");
    return texts;
}

QStringList ComboTexts(CDlgVideoConfig& dlg, const char* name)
{
    QStringList texts;
    auto* pCombo = W<QComboBox>(dlg, name);
    for (int i = 0; i < pCombo->count(); ++i)
        texts << pCombo->itemText(i) + (i == pCombo->currentIndex() ? "*" : "");
    return texts;
}

// findText() gives -1 for a text the combo does not list, and that clears the selection, so a
// misspelt text shows up later as a wrong line and not here.
void Choose(CDlgVideoConfig& dlg, const char* combo, const QString& text)
{
    auto* pCombo = W<QComboBox>(dlg, combo);
    pCombo->setCurrentIndex(pCombo->findText(text));
}

void CheckInput(CDlgVideoConfig& dlg, const QString& text)
{
    for (QRadioButton* pBtn : W<QGroupBox>(dlg, "gbVideoInput")->findChildren<QRadioButton*>())
        if (pBtn->text() == text)
            pBtn->setChecked(true);
}

// Only the input line checks the connection; the other sections need the channel that discovery's update
// leaves behind, so units without inputs are logged in first.
void Login(CQXIDev* pDev)
{
    // GetComm() is tested for null first, as the channel may not exist yet. On timeout the macro
    // marks the test as failed but returns only from this helper, and the caller goes on.
    pDev->Connect();
    QTRY_VERIFY(pDev->GetComm() && pDev->GetComm()->IsConnected());
}

} // namespace

class TestDlgVideoConfig : public QObject
{
    Q_OBJECT
private slots:
    void splitInputList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("names");
        // '|' separates the channels and ',' the names within one, and the index counts from 0. In
        // "hdmi,VGA1,cvbs|auto" index 0 gives three names, 1 gives "auto", and 2 lies past the end
        // and gives an empty list.
        QTest::newRow("channel 1") << "hdmi,VGA1,cvbs|auto" << 0 << QStringList{"hdmi", "VGA1", "cvbs"};
        QTest::newRow("channel 2") << "hdmi,VGA1,cvbs|auto" << 1 << QStringList{"auto"};
        QTest::newRow("channel 3") << "hdmi,VGA1,cvbs|auto" << 2 << QStringList();
        QTest::newRow("empty list") << "" << 0 << QStringList();
        // Empty parts hold their place: "a,,b||c" splits into "a,,b", "" and "c", so index 0 keeps
        // an empty second name. An alternative that exists but is empty gives a list with one
        // empty name, whereas an empty text gives a list with none.
        QTest::newRow("empty parts kept") << "a,,b||c" << 0 << QStringList{"a", "", "b"};
        QTest::newRow("empty alternative") << "a||c" << 1 << QStringList{""};
    }
    void splitInputList()
    {
        QFETCH(QString, list);
        QFETCH(int, index);
        QFETCH(QStringList, names);
        QCOMPARE(CDlgVideoConfig::SplitInputList(list, index), names);
    }

    void builds()
    {
        SettingsFixture fix;
        QVERIFY(fix.IsLoaded());
        {
            // The end of the id decides which inputs are offered: without a suffix there are
            // three, ":2" leaves a single one that is checked and locked, and ":3" leaves none,
            // which hides the whole group.
            CQXIDev* pDev = fix.Unit("ch1", "ENC", 50, "0A1B2C");
            CDlgVideoConfig dlg(pDev, nullptr);
            QCOMPARE(InputTexts(dlg), (QStringList{"HDMI IN", "VGA IN1", "CVBS IN"}));
            QCOMPARE(ComboTexts(dlg, "cbVoResulotion"), (QStringList{"1280x720 (60fps)*", "1920x1080 (60fps)", "4K"}));
            // isHidden() and not isVisible(): the dialog is never shown in this test, so
            // isVisible() would be false for all its widgets, while isHidden() still tells which
            // ones were hidden explicitly.
            QVERIFY(W<QGroupBox>(dlg, "gbVideoOutput_3")->isHidden());
            QVERIFY(W<QGroupBox>(dlg, "gbVideoOutput_4")->isHidden());
            QVERIFY(!W<QRadioButton>(dlg, "radioBtn_Enable")->isChecked());
            QVERIFY(!W<QRadioButton>(dlg, "radioBtn_Disable")->isChecked());
            QVERIFY(!W<QGroupBox>(dlg, "gbAdvance")->isHidden());
            QVERIFY(!W<QGroupBox>(dlg, "gbAdvance")->isChecked());
            QVERIFY(!W<QGroupBox>(dlg, "gbLowDelay")->isHidden());
            // Nothing cached: the first items and every spin box at its minimum.
            QCOMPARE(W<QComboBox>(dlg, "cbEncMode")->currentText(), QStringLiteral("vbr"));
            QCOMPARE(W<QStackedWidget>(dlg, "stackedWidget")->currentWidget()->objectName(), QStringLiteral("pgVBR"));
            QCOMPARE(W<QComboBox>(dlg, "cbProfile")->currentText(), QStringLiteral("H.264 High Profile"));
            QCOMPARE(W<QComboBox>(dlg, "cbTranType")->currentText(), QStringLiteral("raw"));
            QCOMPARE(W<QSpinBox>(dlg, "sbEncGOP")->value(), 1);
            QCOMPARE(W<QSpinBox>(dlg, "sbCBRAvgBitrate")->value(), 2);
            QCOMPARE(W<QTabWidget>(dlg, "tabWidget")->currentIndex(), 0);
        }
        {
            CDlgVideoConfig dlg(fix.Unit("ch2", "ENC", 51, "0A1B2C:2"), nullptr);
            QCOMPARE(InputTexts(dlg), QStringList{"AUTO*#"});
        }
        {
            CDlgVideoConfig dlg(fix.Unit("ch3", "ENC", 52, "0A1B2C:3"), nullptr);
            QVERIFY(InputTexts(dlg).isEmpty());
            QVERIFY(W<QGroupBox>(dlg, "gbVideoInput")->isHidden());
        }
        {
            // A cached DIP flag of 1 (also a new unit's) disables the signal and resolution combos.
            CQXIDev* pDev = fix.Unit("dec", "DEC", 53);
            // The cache is filled before the dialog is made, because the dialog preselects its
            // widgets from it while it is built.
            pDev->SetDviIMode("VGA");
            pDev->SetCvbsResolution("720x576_50");
            CDlgVideoConfig dlg(pDev, nullptr);
            QVERIFY(W<QGroupBox>(dlg, "gbAdvance")->isHidden());
            QVERIFY(!W<QGroupBox>(dlg, "gbLowDelay")->isHidden());
            QVERIFY(W<QRadioButton>(dlg, "radioBtn_Enable")->isChecked());
            QCOMPARE(ComboTexts(dlg, "cbSelectMode"), (QStringList{"HDMI", "CVBS", "VGA*", "DVI-D", "YPbPr"}));
            QCOMPARE(W<QStackedWidget>(dlg, "stackedWidgetResolution")->currentWidget()->objectName(), QStringLiteral("pgVGA"));
            QCOMPARE(ComboTexts(dlg, "cbVoCVBSResulotion"), (QStringList{"720x480 (60fps)", "720x576 (50fps)*"}));
            QCOMPARE(ComboTexts(dlg, "cbVoVGAResulotion"), (QStringList{"1280x1024 (60fps)*", "1024x768 (75fps)"}));
            // The list leaves out cbVoVGAResulotion, a separate VGA output whose line is sent with
            // DIP enabled too. It is easily confused with cbVGAResolution, which holds the
            // resolution when the chosen signal is VGA.
            for (const char* name : {"cbSelectMode", "cbVoIPDResulotion", "cbVoCVBSResulotion", "cbVGAResolution",
                                     "cbDVI_DResolution", "cbYPbPrResolution"})
                QVERIFY2(!W<QComboBox>(dlg, name)->isEnabled(), name);
            W<QRadioButton>(dlg, "radioBtn_Disable")->setChecked(true);
            QVERIFY(W<QComboBox>(dlg, "cbSelectMode")->isEnabled());
            QVERIFY(W<QComboBox>(dlg, "cbYPbPrResolution")->isEnabled());
        }
        {
            // Only the CVBS list: every signal offered, the others with an empty, enabled combo.
            CQXIDev* pDev = fix.Unit("cvb", "CVB", 54);
            // With a flag of 0 the combos are enabled, even one without entries. A signal that has
            // no resolution can therefore be applied, as the row "signal without resolutions" of
            // applies does.
            pDev->SetHwDip(0);
            CDlgVideoConfig dlg(pDev, nullptr);
            QVERIFY(!W<QGroupBox>(dlg, "gbVideoOutput_3")->isHidden());
            QCOMPARE(W<QComboBox>(dlg, "cbSelectMode")->count(), 5);
            QCOMPARE(W<QComboBox>(dlg, "cbSelectMode")->currentText(), QStringLiteral("HDMI"));
            QCOMPARE(W<QComboBox>(dlg, "cbVoIPDResulotion")->count(), 0);
            QVERIFY(W<QComboBox>(dlg, "cbVoIPDResulotion")->isEnabled());
            QVERIFY(W<QGroupBox>(dlg, "gbLowDelay")->isHidden());
        }
        {
            // Cached settings preselect; the minimum QP bounds the maximum.
            CQXIDev* pDev = fix.Unit("cached", "ENC", 55, "0A1B2C");
            // The parts are separated by colons: the first selects the input, VGA1, and the third
            // the profile, where bp stands for Baseline.
            pDev->m_strVi = "VGA1:-:bp";
            pDev->SetHdmiResolution("1920x1080_60");
            pDev->SetVoMode("low delay");
            pDev->m_mapParams.insert("--enc-rc-mode", QVariant::fromValue(E_FPSM_FIXQP));
            pDev->m_mapParams.insert("--transport-type", QVariant::fromValue(E_TT_TS));
            // The minimum wins over a contradicting maximum: 30 becomes the lower bound of
            // sbVBRMaxQP, so the cached 20 is raised to 30 and the hint reads 30~51.
            pDev->m_mapParams.insert("--vbr-min-qp", 30);
            pDev->m_mapParams.insert("--vbr-max-qp", 20);
            // Beyond the range of the spin box, which cuts 70000 to 65535.
            pDev->m_mapParams.insert("--enc-gop", 70000);
            CDlgVideoConfig dlg(pDev, nullptr);
            QCOMPARE(InputTexts(dlg), (QStringList{"HDMI IN", "VGA IN1*", "CVBS IN"}));
            QCOMPARE(W<QComboBox>(dlg, "cbVoResulotion")->currentText(), QStringLiteral("1920x1080 (60fps)"));
            QCOMPARE(W<QComboBox>(dlg, "cbProfile")->currentText(), QStringLiteral("H.264 Baseline Profile"));
            QCOMPARE(W<QComboBox>(dlg, "cbEncMode")->currentText(), QStringLiteral("fixqp"));
            QCOMPARE(W<QStackedWidget>(dlg, "stackedWidget")->currentWidget()->objectName(), QStringLiteral("pgFixqp"));
            QCOMPARE(W<QComboBox>(dlg, "cbTranType")->currentText(), QStringLiteral("ts"));
            QCOMPARE(W<QComboBox>(dlg, "cbLowDelay")->currentText(), QStringLiteral("low delay"));
            QCOMPARE(W<QSpinBox>(dlg, "sbVBRMaxQP")->value(), 30);
            QCOMPARE(W<QSpinBox>(dlg, "sbVBRMaxQP")->minimum(), 30);
            QCOMPARE(W<QLabel>(dlg, "lbVBRMaxQPTip")->text(), QStringLiteral("30~51"));
            QCOMPARE(W<QSpinBox>(dlg, "sbEncGOP")->value(), 65535);
        }
        ConfirmNothingFollows(kLoopbackTurnsMs);
        for (const char* alias : {"ch1", "ch2", "ch3", "dec", "cvb", "cached"})
            QVERIFY2(fix.Fake(alias)->connectionCount() == 0, alias); // building sends nothing
    }

    void applies_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("id");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QList<QByteArray>>("lines");

        const QString enc = "ENC", dec = "DEC", id = "0A1B2C";
        // Builds the setup for one rate mode. It fills the spin boxes of all three modes, so the
        // expected lines also prove that only the chosen mode's values are sent: with cbr the
        // bitrate 4000 goes out, but neither 8000 nor the QP values.
        auto encoder = [](const char* mode) {
            return [mode](CDlgVideoConfig& d) {
                CheckInput(d, "HDMI IN");
                Choose(d, "cbVoResulotion", "1920x1080 (60fps)");
                W<QGroupBox>(d, "gbAdvance")->setChecked(true);
                Choose(d, "cbProfile", "H.264 Main Profile");
                Choose(d, "cbEncMode", mode);
                W<QSpinBox>(d, "sbCBRAvgBitrate")->setValue(4000);
                W<QSpinBox>(d, "sbVBRMaxBitrate")->setValue(8000);
                W<QSpinBox>(d, "sbVBRMinQP")->setValue(10);
                W<QSpinBox>(d, "sbVBRMaxQP")->setValue(40);
                W<QSpinBox>(d, "sbFixqpIQP")->setValue(22);
                W<QSpinBox>(d, "sbFixqpPQP")->setValue(24);
                W<QSpinBox>(d, "sbEncGOP")->setValue(30);
                W<QSpinBox>(d, "sbEncFPS")->setValue(25);
                Choose(d, "cbTranType", "ts");
                W<QGroupBox>(d, "gbLowDelay")->setChecked(true); // ignored while the encoder is sent
            };
        };
        // The lines are compared byte for byte, so the double spaces belong to them. An encoder
        // row is made of head, the lines of its rate mode and tail, in that order.
        const QList<QByteArray> head{"zqset -vi  1 0A1B2C:hdmi:-:mp", "zqset -vfo  1920x1080_60"};
        const QList<QByteArray> tail{"zqconfig --enc-gop=30", "zqconfig --enc-fps=25", "zqconfig --transport-type=ts"};
        QTest::newRow("cbr") << enc << id << Setup(encoder("cbr"))
                             << head + QList<QByteArray>{"zqconfig --enc-rc-mode=cbr", "zqconfig --cbr-avg-bitrate=4000"} + tail;
        QTest::newRow("vbr") << enc << id << Setup(encoder("vbr"))
                             << head + QList<QByteArray>{"zqconfig --enc-rc-mode=vbr", "zqconfig --vbr-max-bitrate=8000",
                                                         "zqconfig --vbr-min-qp=10", "zqconfig --vbr-max-qp=40"} + tail;
        QTest::newRow("fixqp") << enc << id << Setup(encoder("fixqp"))
                               << head + QList<QByteArray>{"zqconfig --enc-rc-mode=fixqp", "zqconfig --fixqp-iqp=22",
                                                           "zqconfig --fixqp-pqp=24"} + tail;
        // With gbAdvance left unchecked the profile goes out as "-" and no encoder line is sent,
        // and now the low delay choice counts. The resolution was not touched, so the first entry
        // is sent as 1280x720_60.
        QTest::newRow("low delay, profile '-'")
            << enc << id << Setup([](CDlgVideoConfig& d) {
                   CheckInput(d, "VGA IN1");
                   W<QGroupBox>(d, "gbLowDelay")->setChecked(true);
                   Choose(d, "cbLowDelay", "low delay");
               })
            << QList<QByteArray>{"zqset -vi  1 0A1B2C:VGA1:-:-", "zqset -vfo  1280x720_60", "zqconfig --low-delay y"};
        QTest::newRow("high quality video")
            << enc << id << Setup([](CDlgVideoConfig& d) {
                   CheckInput(d, "CVBS IN");
                   W<QGroupBox>(d, "gbLowDelay")->setChecked(true);
               })
            << QList<QByteArray>{"zqset -vi  1 0A1B2C:cvbs:-:-", "zqset -vfo  1280x720_60", "zqconfig --low-delay n"};

        // Each signal has its own --output-dip digits and its own resolution combo. HDMI is the
        // one whose -vfo line names no signal: "zqset -vfo  1280x720_50" against "zqset -vfo CVBS
        // 720x576_50".
        const struct {
            const char* mode;
            const char* combo;
            const char* res;
            QList<QByteArray> lines;
        } signalRows[] = {
            {"HDMI", "cbVoIPDResulotion", "1280x720 (50fps)", {"zqconfig --output-dip=000", "zqset -vfo  1280x720_50"}},
            {"CVBS", "cbVoCVBSResulotion", "720x576 (50fps)", {"zqconfig --output-dip=100", "zqset -vfo CVBS 720x576_50"}},
            {"VGA", "cbVGAResolution", "1024x768 (60fps)", {"zqconfig --output-dip=010", "zqset -vfo VGA 1024x768_60"}},
            {"DVI-D", "cbDVI_DResolution", "1920x1200 (60fps)", {"zqconfig --output-dip=001", "zqset -vfo DVI-D 1920x1200_60"}},
            {"YPbPr", "cbYPbPrResolution", "1080i_50", {"zqconfig --output-dip=011", "zqset -vfo YPbPr 1080i_50"}},
        };
        for (const auto& row : signalRows) {
            // The setup runs later, in applies, when signalRows and row no longer exist, so the
            // lambda captures copies.
            const QString mode = row.mode, combo = row.combo, res = row.res;
            QTest::newRow(qPrintable("Disable DIP, " + mode))
                << dec << QString() << Setup([mode, combo, res](CDlgVideoConfig& d) {
                       W<QRadioButton>(d, "radioBtn_Disable")->setChecked(true);
                       Choose(d, "cbSelectMode", mode);
                       auto* pCombo = W<QComboBox>(d, qPrintable(combo));
                       // Accepts either form of an entry: if the combo does not list "1080i_50"
                       // itself, the part before '_' gives "1080i", and "1080i (50fps)" is looked
                       // up instead.
                       pCombo->setCurrentIndex(pCombo->findText(res) >= 0 ? pCombo->findText(res) : pCombo->findText(res.section('_', 0, 0) + " (50fps)"));
                       // The separate VGA output adds the last line of each row here. The VGA row
                       // therefore sends two VGA lines, 1024x768_60 for the signal and then
                       // 1024x768_75 for this output.
                       Choose(d, "cbVoVGAResulotion", "1024x768 (75fps)");
                   })
                << QList<QByteArray>{"zqconfig --hw-dip-enable=n"} + row.lines + QList<QByteArray>{"zqset -vfo VGA 1024x768_75"};
        }
        // With DIP enabled neither the --output-dip line nor the signal's resolution is sent. Only
        // the VGA output follows, at its first entry.
        QTest::newRow("Enable DIP")
            << dec << QString() << Setup([](CDlgVideoConfig& d) { W<QRadioButton>(d, "radioBtn_Enable")->setChecked(true); })
            << QList<QByteArray>{"zqconfig --hw-dip-enable=y", "zqset -vfo VGA 1280x1024_60"};
        // The combo for DVI-D has no entry on this product, so the line ends after the signal name
        // and a space.
        QTest::newRow("signal without resolutions")
            << "CVB" << QString() << Setup([](CDlgVideoConfig& d) {
                   W<QRadioButton>(d, "radioBtn_Disable")->setChecked(true);
                   Choose(d, "cbSelectMode", "DVI-D");
               })
            << QList<QByteArray>{"zqconfig --hw-dip-enable=n", "zqconfig --output-dip=001", "zqset -vfo DVI-D "};
    }
    // OK sends the lines in order, waits disabled, and closes on the unit's answer; the cache follows.
    void applies()
    {
        QFETCH(QString, product);
        QFETCH(QString, id);
        QFETCH(Setup, setup);
        QFETCH(QList<QByteArray>, lines);
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("u", product, 56, id);
        pDev->SetDviIMode("HDMI");
        Login(pDev);
        CDlgVideoConfig dlg(pDev, nullptr);
        dlg.show();
        setup(dlg);
        SettingsBoxAnswerer boxes;
        W<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dlg.isEnabled());
        // The infrared queue's completion is not the one the dialog waits for.
        emit pDev->OnCmdCompleted(pDev, E_CTRL_IR, E_CR_SUCCEED);
        QVERIFY(dlg.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.isVisible(), 10000);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.isEnabled());
        QCOMPARE(boxes.Texts(), QStringList());
        // This is the whole record of the fake unit, so an extra line, a missing one or a changed
        // order fails.
        QCOMPARE(fix.Commands("u"), lines);
    }

    void cacheFollowsApply()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("dec", "DEC", 57);
        Login(pDev);
        CDlgVideoConfig dlg(pDev, nullptr);
        W<QRadioButton>(dlg, "radioBtn_Disable")->setChecked(true);
        Choose(dlg, "cbSelectMode", "CVBS");
        Choose(dlg, "cbVoCVBSResulotion", "720x480 (60fps)");
        W<QGroupBox>(dlg, "gbLowDelay")->setChecked(true);
        Choose(dlg, "cbLowDelay", "low delay");
        // Apply() is called directly, without OK. The cache is checked before the event loop runs
        // again, so the new values must be written when the lines are handed over and not when the
        // unit answers.
        QVERIFY(dlg.Apply());
        QCOMPARE(pDev->GetHwDip(), 0);
        QCOMPARE(pDev->GetDviIMode(), QStringLiteral("CVBS"));
        QCOMPARE(pDev->GetCvbsResolution(), QStringLiteral("720x480_60"));
        // The VGA output was not touched, yet its first entry is cached as well, with the display
        // text "1280x1024 (60fps)" turned back into "1280x1024_60".
        QCOMPARE(pDev->GetMsVgaResolution(), QStringLiteral("1280x1024_60"));
        QCOMPARE(pDev->GetVoMode(), QStringLiteral("low delay"));
        // Waits for the answer, so that neither the dialog nor the unit is destroyed in the middle
        // of the apply.
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
    }

    void noInputChosen()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("enc", "ENC", 58, "0A1B2C");
        CDlgVideoConfig dlg(pDev, nullptr);
        dlg.show();
        // Leaves the first tab, so that the check below can tell that the refusal switches back to
        // it.
        W<QTabWidget>(dlg, "tabWidget")->setCurrentIndex(1);
        SettingsBoxAnswerer boxes;
        W<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(boxes.Texts(), QStringList{"Select an video input to apply!"});
        QCOMPARE(W<QTabWidget>(dlg, "tabWidget")->currentIndex(), 0);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.isEnabled());
        // The refusal comes before the output settings are taken over: the resolution preselected
        // in the combo has not reached the cache.
        QVERIFY(pDev->GetHdmiResolution().isEmpty());
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(fix.Fake("enc")->connectionCount(), 0);
    }

    // The input line is the one that checks the connection: a unit without attempts left fails there.
    void inputNotQueued()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("enc", "ENC", 59, "0A1B2C", false);
        pDev->m_nMaxRetry = 0;
        CDlgVideoConfig dlg(pDev, nullptr);
        dlg.show();
        CheckInput(dlg, "HDMI IN");
        SettingsBoxAnswerer boxes;
        W<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        // Compared right after the click: the line is refused at once, so there is no answer to
        // wait for and the dialog stays open and enabled, unlike in unitFails, where the failure
        // arrives later.
        QCOMPARE(boxes.Texts(), QStringList{"Failed to Input settings to devices."});
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.isEnabled());
    }

    void unitFails()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("enc", "ENC", 60, "0A1B2C", false);
        CDlgVideoConfig dlg(pDev, nullptr);
        dlg.show();
        CheckInput(dlg, "HDMI IN");
        SettingsBoxAnswerer boxes;
        bool visibleWithBox = false;
        // Notes whether the dialog was still on screen when the box opened, because the failure
        // has to be reported first and the dialog closed only after that.
        boxes.onOpen = [&](QMessageBox*) { visibleWithBox = dlg.isVisible(); };
        W<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dlg.isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(boxes.Texts(), QStringList{"apply to device failed."}, 15000);
        QVERIFY(visibleWithBox);
        QTRY_VERIFY(!dlg.isVisible());
        QCOMPARE(pDev->GetVideoInput(), QStringLiteral("hdmi")); // no roll-back
    }

    // Lines that run no connection check of their own, on a unit whose session has ended: the apply reconnects,
    // sends them in order and the dialog closes on the answer; with the unit gone it reports the failure.
    void closedSession_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("comesBack");
        QTest::addColumn<bool>("lowDelay");
        QTest::addColumn<QList<QByteArray>>("lines");
        const QList<QByteArray> dip{"zqconfig --hw-dip-enable=y"};
        const QList<QByteArray> both{"zqconfig --hw-dip-enable=y", "zqconfig --low-delay y"};
        QTest::newRow("Enable DIP, session dropped") << "CVB" << "drop" << true << false << dip;
        QTest::newRow("Enable DIP and low delay, after Restart") << "LDV" << "reboot" << true << true << both;
        QTest::newRow("low delay, unit gone") << "LDV" << "drop" << false << true << both;
    }

    void closedSession()
    {
        QFETCH(QString, product);
        QFETCH(QString, ending);
        QFETCH(bool, comesBack);
        QFETCH(bool, lowDelay);
        QFETCH(QList<QByteArray>, lines);
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("u", product, 62);
        pDev->SetRetryInterval(300);
        Login(pDev);
        FakeUnit* pFake = fix.Fake("u");
        // Login confirms only the unit object's end of the connection. The fake must have
        // registered the session too, or closeSessions() could find nothing to close.
        QTRY_COMPARE(pFake->openSessions(), 1);
        if (ending == "reboot")
            QVERIFY(pDev->Reboot());
        else
            pFake->closeSessions();
        QTRY_VERIFY(!pDev->GetComm()->IsConnected());
        // An entry still queued from before, such as one from Reboot(), could otherwise go out
        // with the apply and spoil the comparison of the lines.
        QTRY_COMPARE(pDev->GetComm()->GetSendQueueCount(), 0);
        // Set once the old session has ended and before OK, so it decides how the reconnect fares.
        // Clearing the record then drops what Login and Reboot() left, and the single connection
        // counted at the end is the one the apply opened.
        pFake->setRefuse(!comesBack);
        pFake->clearRecords();

        CDlgVideoConfig dlg(pDev, nullptr);
        dlg.show();
        W<QRadioButton>(dlg, "radioBtn_Enable")->setChecked(true);
        if (lowDelay) {
            W<QGroupBox>(dlg, "gbLowDelay")->setChecked(true);
            Choose(dlg, "cbLowDelay", "low delay");
        }
        SettingsBoxAnswerer boxes;
        W<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dlg.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.isVisible(), 10000);
        // Accepted even when the unit is gone: the message box alone tells of the failure, and a
        // caller cannot read it from result().
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.isEnabled());
        if (comesBack) {
            QCOMPARE(boxes.Texts(), QStringList());
            QCOMPARE(pFake->commands(), lines);
            QCOMPARE(pFake->connectionCount(), 1);
        } else {
            QCOMPARE(boxes.Texts(), QStringList{"apply to device failed."});
            QVERIFY(pFake->commands().isEmpty());
        }
    }

    // A unit for which no section has anything to send: OK closes at once instead of waiting for ever.
    void nothingToSend()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("plain", "PLAIN", 61);
        CDlgVideoConfig dlg(pDev, nullptr);
        dlg.show();
        // With nothing queued no completion would ever arrive, so Apply() reports success without
        // leaving the dialog disabled, and OK can close it within the click.
        QVERIFY(dlg.Apply());
        QVERIFY(dlg.isEnabled());
        W<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(fix.Fake("plain")->connectionCount(), 0);
    }
};

QTEST_MAIN(TestDlgVideoConfig)
#include "tst_dlgvideoconfig.moc"
