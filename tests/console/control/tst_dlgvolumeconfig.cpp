/*
 * Checks the volume dialog by building it for different products and driving its child widgets,
 * found by object name, as a user would. The grid test reads back what the layouts hold, while the
 * other tests click controls and compare the command lines a fake unit receives or the texts of
 * the message boxes. The dialog takes its starting state from the device's m_mapParams, so a test
 * that needs a given state writes it there before building the dialog.
 */
#include "console/control/dlgvolumeconfig.h"
#include "core/comm/basecomm.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "console/control/dlgsuppressor.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/nothingfollows.h"
#include "uisupport/settingsfixture.h"

// The audio dialog: which boxes its grids hold for a product, and the feedback suppressor's lines, the
// learning dialog included, against a recording fake unit.

namespace {

// "row,column title" for every box of a grid, in the grid's order.
QStringList Cells(QGridLayout* pGrid)
{
    QStringList cells;
    for (int i = 0; i < pGrid->count(); ++i) {
        int row, col, rs, cs;
        pGrid->getItemPosition(i, &row, &col, &rs, &cs);
        auto* pBox = qobject_cast<QGroupBox*>(pGrid->itemAt(i)->widget());
        cells << QStringLiteral("%1,%2 %3").arg(row).arg(col).arg(pBox ? pBox->title() : QStringLiteral("?"));
    }
    // Items come out in the order they were added, so sorting by text makes the result independent
    // of that; expected lists have to be in text order too, as in "1,1 Line Out 2" before "1,4 All
    // Mic".
    cells.sort();
    return cells;
}

} // namespace

class TestDlgVolumeConfig : public QObject
{
    Q_OBJECT
private slots:
    void grids_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QStringList>("basic");
        QTest::addColumn<QStringList>("advanced");
        QTest::addColumn<bool>("advancedPage");
        QTest::addColumn<bool>("advancedTab");

        const QStringList lines{"0,0 Line In 1", "0,1 Line In 2", "1,0 Line Out 1", "1,1 Line Out 2"};
        const QStringList gains{"0,0 Line In 1", "0,1 Line In 2", "1,0 Mic 1", "1,1 Mic 2"};
        QTest::newRow("2/2/2") << "AUD" << lines + QStringList{"1,4 All Mic"} << gains << true << true;
        QTest::newRow("RVB30: no All Mic") << "RVB30" << lines << gains << true << true;
        // The page and its tab are separate states: here the tab can still be selected while the
        // page on it is disabled.
        QTest::newRow("RVA10: no All Mic, page disabled") << "RVA10" << lines << gains << false << true;
        QTest::newRow("audio delay only") << "ADL" << QStringList{"0,0 Audio delay"} << QStringList() << false << false;
        // Gain flag on a port without channels still takes its (empty) row.
        QTest::newRow("mic gains in row 1") << "GMIC" << QStringList{"1,0 All Mic"}
                                            << QStringList{"1,0 Mic 1", "1,1 Mic 2"} << true << true;
    }
    void grids()
    {
        QFETCH(QString, product);
        QFETCH(QStringList, basic);
        QFETCH(QStringList, advanced);
        QFETCH(bool, advancedPage);
        QFETCH(bool, advancedTab);
        SettingsFixture fix;
        QVERIFY(fix.IsLoaded());
        CQXIDev* pDev = fix.Unit("a", product, 70);
        CDlgVolumeConfig dlg(pDev, nullptr);
        QCOMPARE(Cells(dlg.findChild<QGridLayout*>("gridLayoutBasic")), basic);
        QCOMPARE(Cells(dlg.findChild<QGridLayout*>("gridLayoutAdvanced")), advanced);
        QCOMPARE(dlg.findChild<QWidget*>("tabtAdvanced")->isEnabled(), advancedPage);
        QCOMPARE(dlg.findChild<QTabWidget*>("tabWidget")->isTabEnabled(1), advancedTab);
        // isHidden is used because the dialog is never shown: isVisible would be false for every
        // child, while isHidden is true only for a child hidden explicitly.
        QVERIFY(dlg.findChild<QPushButton*>("btnReset")->isHidden());
    }

    // No cached state: both radios empty and "Learn" disabled; every click sends, the checked one too.
    void suppressorRadios()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("a", "AUD", 71);
        CDlgVolumeConfig dlg(pDev, nullptr);
        auto* pEnable = dlg.findChild<QRadioButton*>("rbSuppressorEnable");
        auto* pDisable = dlg.findChild<QRadioButton*>("rbSuppressorDisable");
        auto* pLearn = dlg.findChild<QPushButton*>("btnSuppressorSettings");
        QVERIFY(!pEnable->isChecked() && !pDisable->isChecked());
        QVERIFY(!pLearn->isEnabled());
        pEnable->click();
        QVERIFY(pLearn->isEnabled());
        // A click on a checked radio button emits clicked but not toggled, so the second n line
        // shows that sending goes by the click and not by a change of state.
        pEnable->click();
        pDisable->click();
        QVERIFY(!pLearn->isEnabled());
        // The option is a bypass, so its sense is reversed: Enable sends n and Disable sends y.
        // Clicks on Enable, Enable and Disable therefore give n, n, y.
        QTRY_COMPARE(fix.Commands("a"), (QList<QByteArray>{"zqconfig --suppressor-bypass=n", "zqconfig --suppressor-bypass=n",
                                                          "zqconfig --suppressor-bypass=y"}));

        // The stored value preselects a dialog built later.
        CDlgVolumeConfig again(pDev, nullptr);
        QVERIFY(again.findChild<QRadioButton*>("rbSuppressorDisable")->isChecked());
        // The value is a string here and a bool in the learning test, and both must read as not
        // bypassed. QVariant's own toBool would turn "n" into true, as only an empty string, "0"
        // and "false" convert to false.
        pDev->m_mapParams.insert("--suppressor-bypass", QStringLiteral("n"));
        CDlgVolumeConfig third(pDev, nullptr);
        QVERIFY(third.findChild<QRadioButton*>("rbSuppressorEnable")->isChecked());
        QVERIFY(third.findChild<QPushButton*>("btnSuppressorSettings")->isEnabled());
    }

    void learn_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("Escape locks") << true << false
                                      << QList<QByteArray>{"zqconfig --suppressor-fix=n", "zqconfig --suppressor-fix=y"};
        QTest::newRow("Clear inside, then Escape")
            << true << true
            << QList<QByteArray>{"zqconfig --suppressor-fix=n", "zqconfig --suppressor-reset", "zqconfig --suppressor-fix=y"};
        QTest::newRow("not confirmed") << false << false << QList<QByteArray>();
    }
    void learn()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, clear);
        QFETCH(QList<QByteArray>, lines);
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("a", "AUD", 72);
        // With bypass off the Learn button is enabled; on a disabled button click() does nothing,
        // and neither the question nor the dialog would appear.
        pDev->m_mapParams.insert("--suppressor-bypass", false);
        CDlgVolumeConfig dlg(pDev, nullptr);
        dlg.show();
        SettingsBoxAnswerer boxes(confirm ? QMessageBox::Yes : QMessageBox::No);
        bool learnShown = false;
        QTimer poll;
        // The click further down does not return until the learning dialog has closed, so a timer
        // running in the nested event loop has to operate it. The confirmation box is modal as
        // well; the cast gives null for it and the tick is skipped.
        connect(&poll, &QTimer::timeout, [&] {
            auto* pLearnDlg = qobject_cast<CDlgSuppressor*>(QApplication::activeModalWidget());
            if (!pLearnDlg || learnShown)
                return;
            learnShown = true;
            QCOMPARE(pLearnDlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(),
                     QStringLiteral("Lock"));
            if (clear) {
                pLearnDlg->findChild<QPushButton*>("btnClear")->click();
                QVERIFY(pLearnDlg->isVisible()); // stays open after Clear
            }
            // Escape rejects a QDialog, so the expected fix=y line shows that locking does not
            // depend on pressing the Lock button.
            QTest::keyClick(pLearnDlg, Qt::Key_Escape);
        });
        poll.start(10);
        dlg.findChild<QPushButton*>("btnSuppressorSettings")->click();
        QCOMPARE(learnShown, confirm);
        QCOMPARE(boxes.Texts().value(0), QStringLiteral("Sure to Learn Acoustic Feedback Parameters ?"));
        if (clear)
            QCOMPARE(boxes.Texts().value(1), QStringLiteral("Please confirm Clear All Acoustic Feedback Parameters !"));
        QTRY_COMPARE(fix.Commands("a"), lines);
        // The comparison above passes as soon as the lists match, at once when no line is
        // expected, so a wait and a second comparison are needed to catch a late extra line.
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(fix.Commands("a"), lines);
    }

    // A unit that cannot be reached: every suppressor control says so and the learning dialog never opens.
    void unreachable()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("a", "AUD", 73, QString(), false);
        pDev->m_nMaxRetry = 0;
        pDev->m_mapParams.insert("--suppressor-bypass", false);
        CDlgVolumeConfig dlg(pDev, nullptr);
        dlg.show();
        SettingsBoxAnswerer boxes(QMessageBox::Yes);
        // A command given while an attempt is still under way is queued behind it, not refused: each control
        // is used once the last attempt has ended, as an operator reading the box would.
        auto attemptOver = [pDev] { return !pDev->GetComm() || !pDev->GetComm()->IsConnecting(); };
        dlg.findChild<QRadioButton*>("rbSuppressorDisable")->click();
        QVERIFY(dlg.findChild<QRadioButton*>("rbSuppressorDisable")->isChecked());
        QTRY_VERIFY(attemptOver());
        dlg.findChild<QRadioButton*>("rbSuppressorEnable")->click();
        QTRY_VERIFY(attemptOver());
        // The Enable click has made this button usable again after Disable; otherwise this click
        // would do nothing and the last two texts would be missing.
        dlg.findChild<QPushButton*>("btnSuppressorSettings")->click();
        QCOMPARE(boxes.Texts(), (QStringList{"Fails to connect device.", "Fails to connect device.",
                                             "Sure to Learn Acoustic Feedback Parameters ?", "Fails to connect device."}));
    }
};

QTEST_MAIN(TestDlgVolumeConfig)
#include "tst_dlgvolumeconfig.moc"
