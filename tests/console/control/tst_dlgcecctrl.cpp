/*
 * Tests the CEC dialog together with its picker: a click on either button sends a command to the
 * ticked units, disables the dialog until they have answered and colours the row green on success.
 * The tests also follow how the two buttons become checkable, what bytes go down the line, and
 * what happens with nothing ticked. One test skips the dialog and queues a parameter read right
 * behind a CEC command on the unit itself.
 */
#include "console/control/devfiltergroupbox.h"
#include "console/control/dlgcecctrl.h"
#include "core/comm/basecomm.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/nothingfollows.h"
#include "uisupport/controlfixture.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// The CEC dialog against fake units whose shell, like a real one behind a pty, ends a line at a bare LF.
class TestDlgCECCtrl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariant, which needs these types registered;
        // without it the result read from the spy below would not be available.
        qRegisterMetaType<CQXIDev*>();
        qRegisterMetaType<E_ControlObject>();
        qRegisterMetaType<E_CommResult>();
    }

    void commandsAndTheButtonsToggling()
    {
        ControlFixture f;
        CQXIDev* rx = f.Unit("rx1", "FRX", 11);
        f.Fake("rx1")->setLineFeedEndsLine(true);
        CDlgCECCtrl dlg;
        QCOMPARE(dlg.windowTitle(), QString("CEC "));
        auto* pOn = dlg.findChild<QPushButton*>("btnOpenMsg");
        auto* pOff = dlg.findChild<QPushButton*>("btnCloseMsg");
        dlg.GetPicker()->Init(&dlg, nullptr, rx);

        // The button becomes checkable during this first click, so the click leaves it unchecked.
        // The next three then toggle it: checked, unchecked, checked.
        pOn->click();
        QVERIFY(!dlg.isEnabled());
        QVERIFY(pOn->isCheckable());
        QVERIFY(!pOn->isChecked());
        QVERIFY(!pOff->isCheckable());
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
        QCOMPARE(dlg.GetPicker()->GetDevItem(rx)->foreground(1).color(), QColor(0, 255, 0));
        // The bare LF ends the command and the CR LF after it ends an empty second line, so the
        // unit records two entries for one command: the text and an empty one.
        QVERIFY(f.Fake("rx1")->received().contains("e e_cec_one_touch_play\n\r\n"));
        QCOMPARE(f.Commands("rx1").mid(f.Commands("rx1").size() - 2),
                 QList<QByteArray>({"e e_cec_one_touch_play", ""}));

        pOn->click();
        QVERIFY(pOn->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
        pOn->click();
        QVERIFY(!pOn->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
        pOn->click();
        QVERIFY(pOn->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);

        // Using the other button swaps the roles: this one becomes checkable, still unchecked, and
        // the first loses both its check and its checkable state.
        pOff->click();
        QVERIFY(!pOn->isCheckable());
        QVERIFY(!pOn->isChecked());
        QVERIFY(pOff->isCheckable());
        QVERIFY(!pOff->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
        QVERIFY(f.Fake("rx1")->received().endsWith("e e_cec_system_standby\n\r\n"));
    }

    void lineQueuedBehindGetsItsOwnReply()
    {
        ControlFixture f;
        CQXIDev* rx = f.Unit("rx1", "FRX", 11);
        f.Fake("rx1")->setLineFeedEndsLine(true);
        f.Fake("rx1")->setParam("name", "Hall");
        f.Fake("rx1")->setReplyDelay(100); // the second prompt arrives after the next line was written
        QSignalSpy read(rx, &CQXIDev::OnReadParam);
        QSignalSpy done(rx, &CQXIDev::OnCmdCompleted);
        QVERIFY(rx->SendCecCmd(true));
        // Queued while the CEC command is still under way. That command brings two prompts, one
        // for its text and one for the empty line, and the late second one must not be taken as
        // the end of this read, or "Hall" would be missing from the reply.
        QVERIFY(rx->GetComm()->ReadParam("name", 1));
        QVERIFY(done.wait(10000));
        QCOMPARE(done.at(0).at(2).value<E_CommResult>(), E_CR_SUCCEED);
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.at(0).at(1).toByteArray(), QByteArray("name"));
        QCOMPARE(read.at(0).at(2).toByteArray(), QByteArray("Hall"));
    }

    void nothingTickedLeavesTheButtons()
    {
        ControlFixture f;
        CQXIDev* plain = f.Unit("plain", "PRX", 12);
        f.Unit("rx1", "FRX", 11);
        CDlgCECCtrl dlg;
        dlg.GetPicker()->Init(&dlg, nullptr, plain); // no CEC: no row, not ticked
        QCOMPARE(dlg.GetPicker()->GetTree()->topLevelItemCount(), 1);
        QVERIFY(!dlg.GetPicker()->GetDevItem(plain));
        auto* pOn = dlg.findChild<QPushButton*>("btnOpenMsg");
        ModalCatcher box;
        pOn->click();
        QCOMPARE(box.Text(), QString("No controlled device was selected."));
        QCOMPARE(box.Title(), QString());
        // A refused click must return before the buttons change, so the button is still not
        // checkable and the dialog was not left disabled.
        QVERIFY(!pOn->isCheckable());
        QVERIFY(dlg.isEnabled());
        // A connection would be made through the event loop, so it has to run for a while before a
        // count of 0 means anything.
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(f.Fake("rx1")->connectionCount(), 0);
    }
};

QTEST_MAIN(TestDlgCECCtrl)
#include "tst_dlgcecctrl.moc"
