#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "console/control/dlgsuppressor.h"
#include "console/control/dlgvideoconfig.h"
#include "console/control/dlgvolumeconfig.h"
#include "core/comm/basecomm.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "uisupport/settingsfixture.h"

// The settings dialogs of one unit while that unit leaves the manager (the online check failed its identity,
// or an import emptied the model): a step taken after that does nothing and says nothing, and a wait for the
// unit ends. The sanitized build tells every read of a unit already deleted.

class TestSettingsUnitGone : public QObject
{
    Q_OBJECT
private:
    static void Remove(SettingsFixture& fix, CQXIDev* pDev, bool import)
    {
        if (import)
            fix.Mgr().ClearAll();
        else
            QVERIFY(fix.Mgr().RemoveDevice(pDev));
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<CQXIDev*>();
        qRegisterMetaType<E_ControlObject>();
        qRegisterMetaType<E_CommResult>();
    }

    void videoDialog_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<bool>("beforeOk");
        QTest::newRow("removed while waiting") << false << false;
        QTest::newRow("import while waiting") << true << false;
        QTest::newRow("removed before OK") << false << true;
    }
    void videoDialog()
    {
        QFETCH(bool, import);
        QFETCH(bool, beforeOk);
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("dec", "DEC", 62);
        fix.Fake("dec")->setSilent(true); // takes the connection, never shows a prompt
        pDev->Connect();
        QTRY_VERIFY(pDev->GetComm() && pDev->GetComm()->IsConnected());
        CDlgVideoConfig dlg(pDev, nullptr);
        dlg.show();
        SettingsBoxAnswerer boxes;
        QPointer<CQXIDev> gone(pDev);
        QPushButton* pOk = dlg.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok);

        if (beforeOk) {
            Remove(fix, pDev, import);
            QTRY_VERIFY(!gone);
            pOk->click();
            QVERIFY(dlg.isVisible());
            QVERIFY(dlg.isEnabled());
        } else {
            pOk->click();
            QVERIFY(!dlg.isEnabled());
            Remove(fix, pDev, import);
            if (!import) {
                // The removal ends the wait, before the unit is deleted.
                QVERIFY(gone);
                QVERIFY(dlg.isEnabled());
            }
            QTRY_VERIFY(!gone);
            QVERIFY(dlg.isEnabled());
            QVERIFY(!dlg.isVisible());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QCOMPARE(boxes.Texts(), QStringList());
    }

    void audioDialogLearning_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("import");
        QTest::newRow("while \"Learn\" asks") << "ask" << false;
        QTest::newRow("while the learning dialog is open") << "learning" << false;
        QTest::newRow("import while the learning dialog is open") << "learning" << true;
        QTest::newRow("while \"Clear\" asks in the learning dialog") << "clear" << false;
    }
    // The unit goes while a box or the learning dialog runs: once that returns, nothing more is sent to it and
    // no "Fails to connect device." follows.
    void audioDialogLearning()
    {
        QFETCH(QString, when);
        QFETCH(bool, import);
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("a", "AUD", 74);
        pDev->m_mapParams.insert("--suppressor-bypass", false);
        CDlgVolumeConfig dlg(pDev, nullptr);
        dlg.show();
        QPointer<CQXIDev> gone(pDev);
        bool bDeleted = false;
        const auto removeNow = [&] {
            Remove(fix, pDev, import);
            bDeleted = QTest::qWaitFor([&] { return !gone; }, 5000);
        };

        SettingsBoxAnswerer boxes(QMessageBox::Yes);
        int opened = 0;
        boxes.onOpen = [&](QMessageBox*) {
            if (++opened == (when == QLatin1String("ask") ? 1 : 2))
                removeNow();
        };
        bool learnShown = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* pLearnDlg = qobject_cast<CDlgSuppressor*>(QApplication::activeModalWidget());
            if (!pLearnDlg || learnShown)
                return;
            learnShown = true;
            if (when == QLatin1String("learning"))
                removeNow();
            else if (when == QLatin1String("clear"))
                pLearnDlg->findChild<QPushButton*>("btnClear")->click();
            QTest::keyClick(pLearnDlg, Qt::Key_Escape);
        });
        poll.start(10);
        dlg.findChild<QPushButton*>("btnSuppressorSettings")->click();

        QVERIFY(bDeleted);
        QCOMPARE(learnShown, when != QLatin1String("ask"));
        QStringList texts{"Sure to Learn Acoustic Feedback Parameters ?"};
        if (when == QLatin1String("clear"))
            texts << "Please confirm Clear All Acoustic Feedback Parameters !";
        QCOMPARE(boxes.Texts(), texts);
        QVERIFY(!fix.Commands("a").contains("zqconfig --suppressor-fix=y"));
        QVERIFY(!fix.Commands("a").contains("zqconfig --suppressor-reset"));
    }
};

QTEST_MAIN(TestSettingsUnitGone)
#include "tst_settingsunitgone.moc"
