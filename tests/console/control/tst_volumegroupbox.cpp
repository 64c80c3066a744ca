/*
 * Drives a CVolumeGroupBox over one fake unit in both directions: from the unit's cached settings
 * to the slider, spin box and mute box, and from a change in those widgets to the command line the
 * unit receives. The fixture and its unit serve the whole run, so init() empties the cached
 * settings and recorded lines before each test. A test that needs a cached setting must insert it
 * before it builds the box, which reads it on construction. Tests of sending end in Sent(), which
 * fails on a missing line as well as on a surplus one.
 */
#include "console/control/volumegroupbox.h"

#include <QCheckBox>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include "core/manager/qxidevmgr.h"
#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/volparamfixture.h"
#include "support/nothingfollows.h"
#include "uisupport/settingsfixture.h"

// The volume box against a recording fake unit: what it shows for a cached setting, and which single line
// leaves an apply period after the last change (the real timer).

class TestVolumeGroupBox : public QObject
{
    Q_OBJECT
private:
    SettingsFixture m_fix;
    CQXIDev* m_pDev = nullptr;
    static constexpr int kApplyPeriodMs = CAudioChannelBox::kApplyPeriodMs;

    // Waits until the fake unit has received `count` shell lines and a further apply period has passed
    // without more; returns them.
    QList<QByteArray> Sent(int count)
    {
        // The QTRY macros leave the enclosing function with a plain return, which a function
        // returning a list cannot contain, so the wait sits in a lambda of its own. On a timeout
        // only the lambda ends: the failure is recorded and the caller still gets the lines so
        // far. With a count of 0 it passes at once, and the quiet period after it does the real
        // checking.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(m_fix.Commands("aud").size(), count, 5000); }();
        ConfirmNothingFollows(kApplyPeriodMs); // a further line would leave within one apply period
        return m_fix.Commands("aud");
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so none of them runs with a null
        // m_pDev.
        QVERIFY(m_fix.IsLoaded());
        m_pDev = m_fix.Unit("aud", "AUD", 31);
    }
    void init()
    {
        // Both must go: a cached level would change what the next box shows, and an old line would
        // upset the counts in Sent().
        m_pDev->m_mapParams.clear();
        m_fix.Fake("aud")->clearRecords();
    }

    void conversions_data()
    {
        QTest::addColumn<bool>("toPercent");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("7 dB") << true << 7 << 80;
        // The expected values show a nearest-row lookup. 10 % stands for -24 dB and 20 % for -12
        // dB, so -18 lies 6 from both and goes to the lower row. -60 lies 36 from -24 but 40 from
        // -100, hence 10 % as well.
        QTest::newRow("-18 dB, a tie takes the lower row") << true << -18 << 10;
        QTest::newRow("-60 dB") << true << -60 << 10;
        QTest::newRow("12 dB") << true << 12 << 100;
        QTest::newRow("above the table") << true << 20 << 100;
        QTest::newRow("-100 dB") << true << -100 << 0;
        QTest::newRow("below the table") << true << -101 << 0;
        // The same tie rule in the other direction: 95 % lies midway between 90 % (9 dB) and 100 %
        // (12 dB) and gives 9.
        QTest::newRow("95 %, a tie") << false << 95 << 9;
        QTest::newRow("5 %, a tie") << false << 5 << -100;
        QTest::newRow("6 %") << false << 6 << -24;
        QTest::newRow("40 %") << false << 40 << -6;
        QTest::newRow("above 100 %") << false << 130 << 12;
        QTest::newRow("below 0 %") << false << -1 << -100;
    }
    void conversions()
    {
        QFETCH(bool, toPercent);
        QFETCH(int, in);
        QFETCH(int, out);
        QCOMPARE(toPercent ? CVolumeGroupBox::DbToPercent(in) : CVolumeGroupBox::PercentToDb(in), out);
    }

    void showsCachedSetting_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("spin");
        QTest::newRow("none cached") << 0u << 0 << false << 0 << 0;
        // One slider step is ten percent: 7 dB is shown as 80 %, so the slider stands at 8.
        QTest::newRow("7 dB") << 4u << 7 << false << 8 << 80;
        QTest::newRow("-18 dB, muted") << 12u << -18 << true << 1 << 10;
        QTest::newRow("20 dB") << 4u << 20 << false << 10 << 100;
    }
    void showsCachedSetting()
    {
        QFETCH(quint32, mask);
        QFETCH(int, level);
        QFETCH(bool, mute);
        QFETCH(int, slider);
        QFETCH(int, spin);
        // Mask 0 stands for a unit with nothing cached, so no entry is made at all. The rows with
        // a level carry 4 in the mask, and the muted one 8 as well.
        if (mask)
            m_pDev->m_mapParams.insert("--line-in=1", QVariant::fromValue(VolParam(mask, 0, false, level, mute)));
        // The channel argument counts from zero while title and command count from one: channel 0
        // appears as "Line In 1" and as --line-in=1.
        CVolumeGroupBox box(g_pDevMgr->GetProduct(m_pDev), m_pDev, 1, 0);
        QCOMPARE(box.title(), QStringLiteral("Line In 1"));
        QCOMPARE(box.findChild<QSlider*>("hsVolume")->value(), slider);
        QCOMPARE(box.findChild<QSpinBox*>("sbVolume")->value(), spin);
        QCOMPARE(box.findChild<QCheckBox*>("chkMute")->isChecked(), mute);
        // A line caused by building the box would leave only after the apply period, so an
        // immediate check would pass wrongly.
        ConfirmNothingFollows(kApplyPeriodMs);
        QVERIFY(m_fix.Commands("aud").isEmpty()); // building sends nothing
    }

    // Several slider steps, each within the apply period of the one before: one line, with the last value,
    // unmuted.
    void sliderStepsSendOnce()
    {
        // Starts muted, so that the unchecked mute box at the end shows the slider's doing.
        m_pDev->m_mapParams.insert("--line-in=1", QVariant::fromValue(VolParam(8, 0, false, 0, true)));
        CVolumeGroupBox box(g_pDevMgr->GetProduct(m_pDev), m_pDev, 1, 0);
        auto* pSlider = box.findChild<QSlider*>("hsVolume");
        // A step every two fifths of the period: each comes well within the apply period of the one before,
        // and the four outlast one period, so a timer that did not start again would send before the last.
        const int kStepMs = kApplyPeriodMs * 2 / 5;
        QElapsedTimer clock;
        QTimer steps;
        // A coarse timer may drift by several percent of its interval; the spacing of the steps
        // matters here.
        steps.setTimerType(Qt::PreciseTimer);
        int value = 0;
        qint64 lastStepAt = 0;
        QList<int> sentBeforeStep;
        const auto step = [&] {
            // Taken before the slider moves: four zeros at the end prove that no line left between
            // the steps.
            sentBeforeStep << m_fix.Commands("aud").size();
            pSlider->setValue(++value);
            lastStepAt = clock.elapsed();
            if (value == 4)
                steps.stop();
        };
        connect(&steps, &QTimer::timeout, this, step);
        clock.start();
        // The first step is made by hand because the timer first fires after a full interval. The
        // clock must already run, as the step reads it.
        step();
        steps.start(kStepMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_fix.Commands("aud").size(), 1, 5000);
        QCOMPARE(value, 4);
        QCOMPARE(sentBeforeStep, QList<int>({0, 0, 0, 0}));
        // The waiting time counts from the last step, not the first. Step 4 sets 40 %, which goes
        // out as -6 dB.
        QVERIFY2(clock.elapsed() >= lastStepAt + kApplyPeriodMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(box.findChild<QSpinBox*>("sbVolume")->value(), 40);
        QVERIFY(!box.findChild<QCheckBox*>("chkMute")->isChecked());
        QCOMPARE(Sent(1), QList<QByteArray>{"zqconfig --line-in=1 --level-control=-6 --mute=n"});
    }

    // Mute inside the waiting time drops the level change.
    void muteDropsWaitingLevel()
    {
        CVolumeGroupBox box(g_pDevMgr->GetProduct(m_pDev), m_pDev, 1, 0);
        box.findChild<QSlider*>("hsVolume")->setValue(7);
        // Follows the slider change without returning to the event loop, so the apply timer cannot
        // have fired in between.
        box.findChild<QCheckBox*>("chkMute")->click();
        QCOMPARE(Sent(1), QList<QByteArray>{"zqconfig --line-in=1 --mute=y"});
    }

    void typedPercent_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("spin");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("45 rounds up to 5") << 0 << "45" << 5 << 50
                                           << QByteArray("zqconfig --line-in=1 --level-control=-3 --mute=n");
        // 43 rounds to slider step 4, where the slider already stands. Nothing changes there, so
        // no line leaves and the spin box keeps the typed 43.
        QTest::newRow("43 at slider 4 sends nothing") << 4 << "43" << 4 << 43 << QByteArray();
    }
    void typedPercent()
    {
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, slider);
        QFETCH(int, spin);
        QFETCH(QByteArray, line);
        // The start step goes in as a cached level: step 4 is 40 %, stored as -6 dB, and the box
        // opens at 4 again.
        if (start)
            m_pDev->m_mapParams.insert("--line-in=1",
                                       QVariant::fromValue(VolParam(4, 0, false, CVolumeGroupBox::PercentToDb(start * 10), false)));
        CVolumeGroupBox box(g_pDevMgr->GetProduct(m_pDev), m_pDev, 1, 0);
        auto* pSpin = box.findChild<QSpinBox*>("sbVolume");
        // Without the selection the typed digits would be added to the number shown instead of
        // replacing it.
        pSpin->selectAll();
        QTest::keyClicks(pSpin, typed);
        QTest::keyClick(pSpin, Qt::Key_Return);
        QCOMPARE(box.findChild<QSlider*>("hsVolume")->value(), slider);
        QCOMPARE(pSpin->value(), spin);
        QCOMPARE(Sent(line.isEmpty() ? 0 : 1), line.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{line});
    }

    // The box of all microphones addresses channel 0 of "mic".
    void allMicAddressesChannelZero()
    {
        // Channel -1 stands for all channels and goes out as 0, by the same plus one that turns
        // channel 0 into 1.
        CVolumeGroupBox box(g_pDevMgr->GetProduct(m_pDev), m_pDev, 3, -1);
        QCOMPARE(box.title(), QStringLiteral("All Mic"));
        box.findChild<QSlider*>("hsVolume")->setValue(10);
        QCOMPARE(Sent(1), QList<QByteArray>{"zqconfig --mic=0 --level-control=12 --mute=n"});
        // The level sent must also be readable from the unit, under the box's own channel number
        // -1.
        T_VolParam vol;
        QVERIFY(m_pDev->GetVolParam(3, -1, vol));
        QCOMPARE(vol.nLevel, 12);
    }
};

QTEST_MAIN(TestVolumeGroupBox)
#include "tst_volumegroupbox.moc"
