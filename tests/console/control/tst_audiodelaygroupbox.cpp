/*
 * Drives the delay box through its child widgets and compares the exact command lines the fake
 * unit records. Building the box sends the query, the answer fills the edit line, and a click on
 * OK sends the line's text back as the new value. The query is recorded as well, so the expected
 * lists begin with it. The last test covers a unit that cannot be reached and a box without a
 * unit.
 */
#include "console/control/audiodelaygroupbox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/comm/basecomm.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "uisupport/settingsfixture.h"

// The audio-delay box against a recording fake unit that answers the delay query.

class TestAudioDelayGroupBox : public QObject
{
    Q_OBJECT
private slots:
    void showsAnswerAndApplies()
    {
        SettingsFixture fix;
        QVERIFY(fix.IsLoaded());
        CQXIDev* pDev = fix.Unit("d", "ADL", 80);
        fix.Fake("d")->setConfig("--delay-play", "250");
        CAudioDelayGroupBox box(pDev, nullptr);
        auto* pEdit = box.findChild<QLineEdit*>("lineEdit");
        QTRY_COMPARE_WITH_TIMEOUT(pEdit->text(), QStringLiteral("250"), 5000);

        // Keys are typed one at a time so that each is accepted or refused as it arrives: of 600
        // the last 0 is refused and 60 stays, while 500 goes in whole.
        pEdit->clear();
        QTest::keyClicks(pEdit, "600");
        QCOMPARE(pEdit->text(), QStringLiteral("60"));
        pEdit->clear();
        QTest::keyClicks(pEdit, "1x2");
        QCOMPARE(pEdit->text(), QStringLiteral("12"));
        pEdit->clear();
        QTest::keyClicks(pEdit, "500");
        QCOMPARE(pEdit->text(), QStringLiteral("500"));
        box.findChild<QPushButton*>("pushButtonOK")->click();
        // An empty line is sent too; its command ends in a space with no value, the last entry
        // expected below.
        pEdit->clear();
        box.findChild<QPushButton*>("pushButtonOK")->click();
        QTRY_COMPARE(fix.Commands("d"), (QList<QByteArray>{"zqconfig --show --delay-play", "zqconfig --delay-play 500",
                                                          "zqconfig --delay-play "}));
    }

    // The unit's own answer goes back on the line as it came: one bare word, whatever it holds.
    void answerSentBackAsOneWord()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("d", "ADL", 81);
        fix.Fake("d")->setConfig("--delay-play", "1;reboot");
        CAudioDelayGroupBox box(pDev, nullptr);
        auto* pEdit = box.findChild<QLineEdit*>("lineEdit");
        QTRY_COMPARE_WITH_TIMEOUT(pEdit->text(), QStringLiteral("1;reboot"), 5000);
        box.findChild<QPushButton*>("pushButtonOK")->click();
        QTRY_COMPARE(fix.Commands("d"),
                     (QList<QByteArray>{"zqconfig --show --delay-play", "zqconfig --delay-play 1\\;reboot"}));
    }

    void failures()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("d", "ADL", 82, QString(), false);
        pDev->m_nMaxRetry = 0;
        CAudioDelayGroupBox box(pDev, nullptr);
        // The query's attempt is refused; afterwards no attempt is left.
        QTRY_VERIFY(pDev->GetComm() && !pDev->GetComm()->IsConnecting());
        box.show();
        // Must exist before the click, because the message is compared straight after it, without
        // polling.
        SettingsBoxAnswerer boxes;
        box.findChild<QLineEdit*>("lineEdit")->setText("40");
        box.findChild<QPushButton*>("pushButtonOK")->click();
        QCOMPARE(boxes.Texts(), QStringList{"Failed to apply settings to devices."});
        QCOMPARE(box.findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("40"));

        CAudioDelayGroupBox none(nullptr, nullptr);
        none.findChild<QPushButton*>("pushButtonOK")->click(); // no unit: nothing happens
        QCOMPARE(boxes.Texts().size(), 1);
    }
};

QTEST_MAIN(TestAudioDelayGroupBox)
#include "tst_audiodelaygroupbox.moc"
