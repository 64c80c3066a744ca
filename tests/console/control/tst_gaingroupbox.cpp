/*
 * Checks the gain box in both directions: a setting cached on the device appears in the widgets
 * when the box is built, and a change in the widgets leaves as a shell command. Slider positions
 * count steps of 6, so positions 1 to 4 stand for gains 6, 12, 18 and 24. The tests share one unit
 * made in initTestCase, and init empties its cache and the fake's records before each of them.
 */
#include "console/control/gaingroupbox.h"

#include <QCheckBox>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include "core/manager/qxidevmgr.h"
#include "core/model/prodidinfo.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/volparamfixture.h"
#include "support/nothingfollows.h"
#include "uisupport/settingsfixture.h"

// The gain box against a recording fake unit, with the product table's default gain range 6 to 24, step 6.

class TestGainGroupBox : public QObject
{
    Q_OBJECT
private:
    SettingsFixture m_fix;
    CQXIDev* m_pDev = nullptr;
    // Waits until the fake unit has received `count` shell lines and a further apply period has passed
    // without more; returns them.
    QList<QByteArray> Sent(int count)
    {
        // QTRY_COMPARE_WITH_TIMEOUT returns without a value on failure, which a function returning
        // a list cannot contain; the lambda gives the macro a void function.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(m_fix.Commands("aud").size(), count, 5000); }();
        // A further line would leave within one apply period.
        ConfirmNothingFollows(CAudioChannelBox::kApplyPeriodMs);
        return m_fix.Commands("aud");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fix.IsLoaded());
        m_pDev = m_fix.Unit("aud", "AUD", 32);
    }
    void init()
    {
        // This runs before each data row too, so rows without a cached setting find none, and the
        // count Sent waits for starts from zero.
        m_pDev->m_mapParams.clear();
        m_fix.Fake("aud")->clearRecords();
    }

    void showsCachedSetting_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<int>("gain");
        QTest::addColumn<bool>("power");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("spin");
        QTest::addColumn<bool>("sliderEnabled");
        QTest::addColumn<bool>("powerEnabled");
        QTest::newRow("mic, none cached") << 3 << 0u << 0 << false << 1 << 6 << true << true;
        // A cached gain off the step is kept in the spin box, while the slider takes the step
        // below: 17 / 6 gives position 2.
        QTest::newRow("mic, 17 shown as cached") << 3 << 3u << 17 << true << 2 << 17 << true << true;
        QTest::newRow("line-in, no phantom power") << 1 << 1u << 18 << false << 3 << 18 << true << false;
        QTest::newRow("line-out, no gain flag") << 2 << 0u << 0 << false << 1 << 6 << false << false;
    }
    void showsCachedSetting()
    {
        QFETCH(int, port);
        QFETCH(quint32, mask);
        QFETCH(int, gain);
        QFETCH(bool, power);
        QFETCH(int, slider);
        QFETCH(int, spin);
        QFETCH(bool, sliderEnabled);
        QFETCH(bool, powerEnabled);
        // A mask of 0 marks the rows that cache nothing; the entry has to be in place before the
        // box below is built.
        if (mask)
            m_pDev->m_mapParams.insert(AudioPortOption(port, 0), QVariant::fromValue(VolParam(mask, gain, power, 0, false)));
        CGainGroupBox box(g_pDevMgr->GetProduct(m_pDev), m_pDev, port, 0);
        auto* pSlider = box.findChild<QSlider*>("hsGain");
        auto* pSpin = box.findChild<QSpinBox*>("sbGain");
        QCOMPARE(pSlider->minimum(), 1);
        QCOMPARE(pSlider->maximum(), 4);
        QCOMPARE(pSpin->toolTip(), QStringLiteral("6~24"));
        QCOMPARE(pSlider->value(), slider);
        QCOMPARE(pSpin->value(), spin);
        QCOMPARE(pSlider->isEnabled(), sliderEnabled);
        QCOMPARE(box.findChild<QCheckBox*>("chkPower")->isChecked(), power);
        QCOMPARE(box.findChild<QCheckBox*>("chkPower")->isEnabled(), powerEnabled);
    }

    // 17 typed at step 6 snaps down to 12 and leaves once, an apply period later.
    void typedGainSnapsToStep()
    {
        CGainGroupBox box(g_pDevMgr->GetProduct(m_pDev), m_pDev, 3, 0);
        auto* pSpin = box.findChild<QSpinBox*>("sbGain");
        pSpin->selectAll();
        QTest::keyClicks(pSpin, "17");
        QTest::keyClick(pSpin, Qt::Key_Return);
        // Unlike the cached 17, a typed one is rounded: 17 / 6 gives step 2, and 2 * 6 is 12.
        QCOMPARE(pSpin->value(), 12);
        QCOMPARE(box.findChild<QSlider*>("hsGain")->value(), 2);
        QCOMPARE(Sent(1), QList<QByteArray>{"zqconfig --mic=1 --gain=12"});
    }

    // Phantom power leaves at once and leaves a waiting gain change running.
    void powerAtOnceGainAfter()
    {
        CGainGroupBox box(g_pDevMgr->GetProduct(m_pDev), m_pDev, 3, 1);
        box.findChild<QSlider*>("hsGain")->setValue(4);
        box.findChild<QCheckBox*>("chkPower")->click();
        // The gain was changed first yet arrives second, so the click neither waited for it nor
        // dropped it. Channel index 1 becomes --mic=2.
        QCOMPARE(Sent(2), (QList<QByteArray>{"zqconfig --mic=2 --phantom-power=y", "zqconfig --mic=2 --gain=24"}));
    }
};

QTEST_MAIN(TestGainGroupBox)
#include "tst_gaingroupbox.moc"
