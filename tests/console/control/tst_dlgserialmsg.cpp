/*
 * Sends messages through the dialog to fake units and checks the exact command line each unit
 * receives, which units the picker offers, and how long the dialog stays disabled. Pressing send
 * marks the ticked units as waiting and blocks the dialog; completions reported by the manager
 * colour the rows and shorten the waiting list, and the dialog is enabled again when that list is
 * empty. Most tests follow the same order: create the units in a ControlFixture, build the dialog,
 * call Init() on its picker, then set the fields and press send.
 */
#include "console/control/devfiltergroupbox.h"
#include "console/control/dlgserialmsg.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/nothingfollows.h"
#include "uisupport/controlfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// The serial pass-through dialog against recording fake units.
class TestDlgSerialMsg : public QObject
{
    Q_OBJECT
private:
    struct Form
    {
        explicit Form(CDlgSerialMsg& d)
            : baud(d.findChild<QComboBox*>("cmbBaudRate"))
            , data(d.findChild<QComboBox*>("cmbDataBits"))
            , stop(d.findChild<QComboBox*>("cmbStopBits"))
            , parity(d.findChild<QComboBox*>("cmbParity"))
            , hex(d.findChild<QCheckBox*>("chkHexSend"))
            , crlf(d.findChild<QCheckBox*>("chkSendCrLf"))
            , msg(d.findChild<QPlainTextEdit*>("edtMsg"))
            , send(d.findChild<QPushButton*>("btnSendMsg"))
            , tree(d.GetPicker()->GetTree())
        {
        }
        QComboBox *baud, *data, *stop, *parity;
        QCheckBox *hex, *crlf;
        QPlainTextEdit* msg;
        QPushButton* send;
        QTreeWidget* tree;
    };
    // Reads the colour of the alias column, which shows the state of a command: black while
    // waiting, green after success, red after failure. A unit without a row gives an invalid
    // colour, which does not compare equal to black.
    static QColor RowColour(CDlgSerialMsg& d, CQXIDev* pDev)
    {
        QTreeWidgetItem* pItem = d.GetPicker()->GetDevItem(pDev);
        return pItem ? pItem->foreground(1).color() : QColor();
    }
    // Searches from the end, so that the latest serial command is found whatever other commands
    // the unit has recorded. The result is empty if there is none.
    static QByteArray LastSerialLine(ControlFixture& f, const QString& alias)
    {
        const QList<QByteArray> cmds = f.Commands(alias);
        for (int i = cmds.size() - 1; i >= 0; --i) {
            if (cmds.at(i).startsWith("daru2"))
                return cmds.at(i);
        }
        return QByteArray();
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can record arguments only of types known to Qt's meta-type system, and the
        // spy on OnDevCmdCompleted below reads such arguments back.
        qRegisterMetaType<CQXIDev*>();
        qRegisterMetaType<E_ControlObject>();
        qRegisterMetaType<E_CommResult>();
        // "Destroy Serial Dialog" is checked; it is a trace that stays quiet unless turned on.
        QLoggingCategory::setFilterRules(QStringLiteral("roomdesk.console.serial.debug=true"));
    }

    void listsAndDefaults()
    {
        ControlFixture f;
        CDlgSerialMsg dlg;
        Form ui(dlg);
        QStringList bauds;
        for (int i = 0; i < ui.baud->count(); ++i)
            bauds << ui.baud->itemText(i);
        QCOMPARE(bauds, QString("50 75 110 134 150 200 300 600 1200 1800 2400 4800 9600 19200 38400 57600 "
                                "115200 230400").split(' '));
        QCOMPARE(ui.baud->currentText(), QString("115200"));
        QCOMPARE(ui.data->currentText(), QString("8"));
        QCOMPARE(ui.stop->currentText(), QString("1"));
        QCOMPARE(ui.parity->currentText(), QString("None"));
        // The data of the parity entries are character codes: 110 is "n", 111 is "o" and 101 is
        // "e". They end up as the middle letter of the line format, as in 8n1, 5o1 and 7e2.
        QCOMPARE(ui.parity->itemData(0).toInt(), 110);
        QCOMPARE(ui.parity->itemData(1).toInt(), 111);
        QCOMPARE(ui.parity->itemData(2).toInt(), 101);
        QVERIFY(!ui.send->isEnabled());
        QVERIFY(!(dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(dlg.GetPicker()->title(), QString("Devices"));
    }

    void lineTheUnitReceives_data()
    {
        QTest::addColumn<QString>("baud");
        QTest::addColumn<QString>("dataBits");
        QTest::addColumn<QString>("stopBits");
        // The index in the parity list (0 none, 1 odd, 2 even), not the character code stored with
        // the entry.
        QTest::addColumn<int>("parity");
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<bool>("hex");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("line");
        // The line break inside the message is dropped, so "AB" and "CD" arrive as one word.
        // Spaces count in the compare: without the hex option two spaces stand before -s.
        QTest::newRow("defaults, two lines joined")
            << "115200" << "8" << "1" << 0 << false << false << "AB\nCD"
            << QByteArray("daru2 -f /dev/ttyS0 -b 115200-8n1  -s \"ABCD\"");
        // 9600 baud, 7 data bits, even parity and 2 stop bits give 9600-7e2. The line-end box adds
        // -r and the hex box adds -H, while the message text itself is passed on as typed.
        QTest::newRow("crlf and hex")
            << "9600" << "7" << "2" << 2 << true << true << "0a 1B"
            << QByteArray("daru2 -f /dev/ttyS0 -b 9600-7e2 -r -H -s \"0a 1B\"");
        QTest::newRow("odd, crlf only")
            << "2400" << "5" << "1" << 1 << true << false << "x"
            << QByteArray("daru2 -f /dev/ttyS0 -b 2400-5o1 -r  -s \"x\"");
        // The message stands in double quotes on the unit's command line, where a shell still
        // interprets the quote, the backslash, the dollar sign and the backtick. Each of them gets
        // a backslash in front, so $HOME arrives as \$HOME and is not expanded.
        QTest::newRow("shell characters arrive escaped")
            << "115200" << "8" << "1" << 0 << false << false << "say \"hi\" \\ $HOME `id`"
            << QByteArray("daru2 -f /dev/ttyS0 -b 115200-8n1  -s \"say \\\"hi\\\" \\\\ \\$HOME \\`id\\`\"");
    }
    void lineTheUnitReceives()
    {
        QFETCH(QString, baud);
        QFETCH(QString, dataBits);
        QFETCH(QString, stopBits);
        QFETCH(int, parity);
        QFETCH(bool, crlf);
        QFETCH(bool, hex);
        QFETCH(QString, message);
        QFETCH(QByteArray, line);
        ControlFixture f;
        CQXIDev* rx = f.Unit("rx1", "FRX", 11);
        CDlgSerialMsg dlg;
        Form ui(dlg);
        // Without a layout the picker lists the fixture's units; the unit given last starts out
        // ticked, which is why send has a target here.
        dlg.GetPicker()->Init(&dlg, nullptr, rx);
        ui.baud->setCurrentText(baud);
        ui.data->setCurrentText(dataBits);
        ui.stop->setCurrentText(stopBits);
        ui.parity->setCurrentIndex(parity);
        ui.crlf->setChecked(crlf);
        ui.hex->setChecked(hex);
        // The message is set after the hex box, because ticking that box can remove text, as
        // tickingHexRemovesTheLineUnderTheCursor() shows.
        ui.msg->setPlainText(message);
        QVERIFY(ui.send->isEnabled());
        ui.send->click();
        // These two checks must follow the click directly, before the event loop runs and the
        // unit's answer can turn the row green and enable the dialog.
        QCOMPARE(RowColour(dlg, rx), QColor(0, 0, 0));
        QVERIFY(!dlg.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
        QCOMPARE(RowColour(dlg, rx), QColor(0, 255, 0));
        QCOMPARE(LastSerialLine(f, "rx1"), line);
    }

    void nothingTickedSendsNothing()
    {
        ControlFixture f;
        f.Unit("rx1", "FRX", 11);
        CDlgSerialMsg dlg;
        Form ui(dlg);
        dlg.GetPicker()->Init(&dlg, nullptr, nullptr);
        ui.msg->setPlainText("AB");
        // The catcher has to be ready before the click, since a modal box holds click() until it
        // is closed.
        ModalCatcher box;
        ui.send->click();
        QVERIFY(box.Seen());
        QCOMPARE(box.ClassName(), QString("QMessageBox"));
        QCOMPARE(box.Title(), QString());
        QCOMPARE(box.Text(), QString("No controlled device was selected."));
        QVERIFY(dlg.isEnabled());
        // A connection might still be on its way, so some time has to pass before a count of zero
        // means anything.
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(f.Fake("rx1")->connectionCount(), 0);

        // A message of line breaks only sends nothing and asks nothing.
        ui.tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        ui.msg->setPlainText("\n\n");
        // The message box would come up during click(), so this catcher too is set up first; this
        // time it must see nothing.
        ModalCatcher none(300);
        ui.send->click();
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QVERIFY(!none.Seen());
        QCOMPARE(f.Fake("rx1")->connectionCount(), 0);
    }

    void pickerOffersSerialUnitsOfTheLayout()
    {
        ControlFixture f;
        CQXIDev* tx = f.Unit("tx1", "FTX", 11);
        CQXIDev* rx1 = f.Unit("rx1", "FRX", 12);
        CQXIDev* rx2 = f.Unit("rx2", "PRX", 13);
        CQXIDev* rx3 = f.Unit("rx3", "IRX", 14);
        CQXIScene* pScene = f.Layout("hall-main", 1, 3);
        // The transmitter is placed in all three cells, yet the picker must list it only once.
        for (int c = 0; c < 3; ++c)
            QVERIFY(ControlFixture::Place(pScene, 0, c, tx));
        QVERIFY(ControlFixture::Place(pScene, 0, 0, rx1));
        QVERIFY(ControlFixture::Place(pScene, 0, 1, rx2));
        QVERIFY(ControlFixture::Place(pScene, 0, 2, rx3));
        // Renaming changes the alias column only: the row reads "Stage" while the host name stays
        // "FullRx-rx1".
        rx1->SetName("Stage");
        CDlgSerialMsg dlg;
        Form ui(dlg);
        dlg.GetPicker()->Init(&dlg, pScene, rx1);
        QTreeWidgetItem* h = ui.tree->headerItem();
        QCOMPARE(QStringList({h->text(0), h->text(1), h->text(2)}), QStringList({"", "Alias", "Host Name"}));
        // Of the four units in the layout only the FTX and the FRX are offered; the PRX and the
        // IRX are left out. The transmitter comes first, in blue and without a tick.
        QCOMPARE(ui.tree->topLevelItemCount(), 2);
        QCOMPARE(ui.tree->topLevelItem(0)->text(1), QString("tx1"));
        QCOMPARE(ui.tree->topLevelItem(0)->foreground(0).color(), QColor(0, 0, 255));
        QCOMPARE(ui.tree->topLevelItem(1)->text(1), QString("Stage"));
        QCOMPARE(ui.tree->topLevelItem(1)->text(2), QString("FullRx-rx1"));
        QCOMPARE(ui.tree->topLevelItem(0)->text(0), QString());
        QCOMPARE(dlg.GetPicker()->GetCheckedDevices(), QList<CQXIDev*>({rx1}));
        Q_UNUSED(rx2);
        Q_UNUSED(rx3);
    }

    void waitEndsWithTheLastCompletionOfItsOwnQueue()
    {
        ControlFixture f;
        CQXIDev* fast = f.Unit("fast", "FRX", 11);
        CQXIDev* slow = f.Unit("slow", "FRX", 12);
        CQXIDev* dead = f.Unit("dead", "FRX", 13, false);
        // This delay makes "slow" the last unit to complete, so that the dialog can be seen still
        // waiting after the other two have finished.
        f.Fake("slow")->setReplyDelay(1500);
        CDlgSerialMsg dlg;
        Form ui(dlg);
        dlg.GetPicker()->Init(&dlg, nullptr, nullptr);
        for (int i = 0; i < ui.tree->topLevelItemCount(); ++i)
            ui.tree->topLevelItem(i)->setCheckState(0, Qt::Checked);
        ui.msg->setPlainText("AB");
        ui.send->click();
        QVERIFY(!dlg.isEnabled());
        // The waiting list is filled during the click, in the order of the rows.
        QCOMPARE(dlg.GetWaitingDevices(), QList<CQXIDev*>({fast, slow, dead}));
        QCOMPARE(RowColour(dlg, slow), QColor(0, 0, 0));
        // An infrared completion is not the serial command's.
        emit f.Mgr().OnDevCmdCompleted(fast, E_CTRL_IR, E_CR_SUCCEED);
        QCOMPARE(RowColour(dlg, fast), QColor(0, 0, 0));
        QCOMPARE(dlg.GetWaitingDevices().size(), 3);

        QTRY_COMPARE_WITH_TIMEOUT(RowColour(dlg, fast), QColor(0, 255, 0), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(RowColour(dlg, dead), QColor(255, 0, 0), 10000);
        // Two of three units are done, one with success and one with failure. A failure ends the
        // wait for its own unit, but the dialog stays blocked until the last one reports.
        QVERIFY(!dlg.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
        QCOMPARE(RowColour(dlg, slow), QColor(0, 255, 0));
    }

    // A refused unit reports its failure (1) and, one retry period later, gives up once more (3).
    void unreachableUnitsSecondCompletionEndsNoWait()
    {
        ControlFixture f;
        CQXIDev* dead = f.Unit("dead", "FRX", 13, false);
        CQXIDev* slow = f.Unit("slow", "FRX", 12);
        // Must be longer than the time until the dead unit reports for the second time, or there
        // would be no wait left for that report to disturb.
        f.Fake("slow")->setReplyDelay(2500);
        QSignalSpy done(&f.Mgr(), &CQXIDevMgr::OnDevCmdCompleted);
        // Collects the results reported for the dead unit alone, in order. In each recorded
        // signal, argument 0 is the unit and argument 2 the result.
        const auto deadResults = [&done, dead] {
            QList<int> r;
            for (const QList<QVariant>& c : qAsConst(done)) {
                if (c.at(0).value<CQXIDev*>() == dead)
                    r << c.at(2).toInt();
            }
            return r;
        };
        CDlgSerialMsg dlg;
        Form ui(dlg);
        dlg.GetPicker()->Init(&dlg, nullptr, dead);
        for (int i = 0; i < ui.tree->topLevelItemCount(); ++i)
            ui.tree->topLevelItem(i)->setCheckState(0, Qt::Checked);
        ui.msg->setPlainText("AB");
        ui.send->click();
        QCOMPARE(dlg.GetWaitingDevices(), QList<CQXIDev*>({dead, slow}));
        QTRY_COMPARE_WITH_TIMEOUT(deadResults(), QList<int>({1}), 5000);
        QCOMPARE(RowColour(dlg, dead), QColor(255, 0, 0));
        // The dialog has to track which units it waits for and not just count completions. With
        // two units waiting, a counter would reach zero on the dead unit's results 1 and 3 and
        // enable the dialog while "slow" is still busy.
        QTRY_COMPARE_WITH_TIMEOUT(deadResults(), QList<int>({1, 3}), 5000);
        QVERIFY(!dlg.isEnabled()); // still waiting for the slow unit
        QCOMPARE(RowColour(dlg, slow), QColor(0, 0, 0));
        QCOMPARE(dlg.GetWaitingDevices(), QList<CQXIDev*>({slow}));
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
        QCOMPARE(RowColour(dlg, slow), QColor(0, 255, 0));
    }

    void unitLeavingTheManagerEndsItsWait_data()
    {
        QTest::addColumn<bool>("clearAll");
        QTest::newRow("removed") << false;
        QTest::newRow("import clears everything") << true;
    }
    void unitLeavingTheManagerEndsItsWait()
    {
        QFETCH(bool, clearAll);
        ControlFixture f;
        CQXIDev* mute = f.Unit("mute", "FRX", 11);
        f.Fake("mute")->setSilent(true); // takes the connection, never shows a prompt
        CDlgSerialMsg dlg;
        Form ui(dlg);
        dlg.GetPicker()->Init(&dlg, nullptr, mute);
        ui.msg->setPlainText("AB");
        ui.send->click();
        QVERIFY(!dlg.isEnabled());
        // A QPointer turns null when its object is destroyed, so it tells a unit that was only
        // removed from one that is already deleted.
        QPointer<CQXIDev> gone(mute);
        if (clearAll) {
            f.Mgr().ClearAll();
        } else {
            QVERIFY(f.Mgr().RemoveDevice(mute));
            // The removal itself ends the wait, before the unit is deleted.
            QVERIFY(gone);
            QVERIFY(dlg.isEnabled());
            QVERIFY(dlg.GetWaitingDevices().isEmpty());
            QCOMPARE(ui.tree->topLevelItemCount(), 0);
        }
        // The unit is deleted later, from the event loop, which the retrying check keeps running.
        // After that the dialog must hold neither a wait nor a row for it, in both variants.
        QTRY_VERIFY(!gone);
        QVERIFY(dlg.isEnabled());
        QVERIFY(dlg.GetWaitingDevices().isEmpty());
        QCOMPARE(ui.tree->topLevelItemCount(), 0);
    }

    void hexFilterGuardsTheEnd()
    {
        ControlFixture f;
        CDlgSerialMsg dlg;
        Form ui(dlg);
        dlg.show();
        ui.hex->setChecked(true);
        ui.msg->setFocus();
        QTest::keyClicks(ui.msg, "0a 1B");
        QCOMPARE(ui.msg->toPlainText(), QString("0a 1B"));
        // "g" is no hex digit and is taken off the end again at once.
        QTest::keyClicks(ui.msg, "g");
        QCOMPARE(ui.msg->toPlainText(), QString("0a 1B"));
        // Pasted text is cut back from the end until a permitted character is last: of "12xyz"
        // only "12" remains.
        ui.msg->insertPlainText("12xyz");
        QCOMPARE(ui.msg->toPlainText(), QString("0a 1B12"));
        // Only the end is guarded: a character typed before the last one stays, as does a line break.
        ui.msg->moveCursor(QTextCursor::Start);
        QTest::keyClicks(ui.msg, "z");
        QCOMPARE(ui.msg->toPlainText(), QString("z0a 1B12"));
        ui.msg->moveCursor(QTextCursor::End);
        QTest::keyClick(ui.msg, Qt::Key_Return);
        QCOMPARE(ui.msg->toPlainText(), QString("z0a 1B12\n"));
        // Text made only of line breaks is emptied altogether, unlike the single break after other
        // text above, and send is switched off with it.
        ui.msg->setPlainText("\n\n");
        QCOMPARE(ui.msg->toPlainText(), QString());
        QVERIFY(!ui.send->isEnabled());
    }

    void tickingHexRemovesTheLineUnderTheCursor()
    {
        ControlFixture f;
        CDlgSerialMsg dlg;
        Form ui(dlg);
        dlg.show();
        // Setting the text leaves the cursor at the start, so "hello" is the line under the cursor
        // when the box is ticked.
        ui.msg->setPlainText("hello");
        QVERIFY(ui.send->isEnabled());
        ui.hex->click();
        QCOMPARE(ui.msg->toPlainText(), QString());
        QVERIFY(!ui.send->isEnabled());

        ui.hex->click(); // unticking keeps the message
        // Set while the hex box is off, so the hex filter does not touch "xy" before the click.
        ui.msg->setPlainText("AB\nxy\nCD");
        QTextCursor c = ui.msg->textCursor();
        // "AB" and its line break take positions 0 to 2 and the second line starts at 3, so 4 lies
        // between "x" and "y". The line goes together with one line break, which leaves no blank
        // line between "AB" and "CD".
        c.setPosition(4); // on the second line
        ui.msg->setTextCursor(c);
        ui.hex->click();
        QCOMPARE(ui.msg->toPlainText(), QString("AB\nCD"));
    }

    void languageChangeKeepsListValues()
    {
        ControlFixture f;
        CQXIDev* rx = f.Unit("rx1", "FRX", 11);
        CDlgSerialMsg dlg;
        Form ui(dlg);
        dlg.GetPicker()->Init(&dlg, nullptr, rx);
        ui.baud->setCurrentText("9600");
        ui.parity->setCurrentIndex(2);
        ui.stop->setCurrentIndex(1);
        // Sending the event by hand makes the dialog retranslate itself without a translator being
        // installed. sendEvent() returns only when the event has been handled, so the lists can be
        // checked at once.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&dlg, &change);
        QCOMPARE(ui.baud->count(), 18);
        QCOMPARE(ui.baud->currentText(), QString("9600"));
        QCOMPARE(ui.parity->count(), 3);
        QCOMPARE(ui.parity->currentText(), QString("Even"));
        // The selected entry must keep its data as well as its text, since the line sent to the
        // unit is built from it.
        QCOMPARE(ui.parity->currentData().toInt(), 101);
        ui.msg->setPlainText("A");
        ui.send->click();
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
        // The stop bits entry at index 1 is "2" and the data bits were left at 8, so with 9600 and
        // even parity the format is 9600-8e2.
        QCOMPARE(LastSerialLine(f, "rx1"), QByteArray("daru2 -f /dev/ttyS0 -b 9600-8e2  -s \"A\""));
    }

    void oneInstanceThroughTheOpener()
    {
        ControlFixture f;
        CQXIDev* rx = f.Unit("rx1", "FRX", 11);
        QVERIFY(!CDlgSerialMsg::Instance());
        {
            // ShowDlg() opens a modal window, so the catcher is set up before the call.
            ModalCatcher shown;
            CDlgSerialMsg::ShowDlg(nullptr, rx);
            QVERIFY(shown.Seen());
        }
        // The instance outlives the closing of its window; only DestroyDlg() below ends it. The
        // QPointer shows both.
        QPointer<CDlgSerialMsg> first = CDlgSerialMsg::Instance();
        QVERIFY(first);
        QVERIFY(!first->parent()); // no active window offscreen
        QCOMPARE(first->GetPicker()->GetCheckedDevices(), QList<CQXIDev*>({rx}));
        {
            ModalCatcher shown;
            CDlgSerialMsg::ShowDlg(nullptr, nullptr);
        }
        QCOMPARE(CDlgSerialMsg::Instance(), first.data());
        // The second call reuses the same dialog but sets up the picker afresh: without a unit,
        // the earlier tick is gone.
        QVERIFY(first->GetPicker()->GetCheckedDevices().isEmpty());
        // Has to be announced before the call. Qt Test also fails the test if the announced
        // message never comes, so this checks that the trace is written.
        QTest::ignoreMessage(QtDebugMsg, "Destroy Serial Dialog");
        CDlgSerialMsg::DestroyDlg();
        // The dialog is deleted within DestroyDlg() itself, so no event loop is needed before this
        // check.
        QVERIFY(!first);
        QVERIFY(!CDlgSerialMsg::Instance());
        CDlgSerialMsg::DestroyDlg(); // nothing left: no line, no crash
    }
};

QTEST_MAIN(TestDlgSerialMsg)
#include "tst_dlgserialmsg.moc"
