/*
 * Works the network settings dialog through its widgets and compares what reaches the fake unit,
 * what the unit object holds and when the dialog closes. Applying changes the unit object and
 * emits onDevChanged at once, then sends the parameter lines and waits for the answer. An ordinary
 * unit's dialog is disabled during that wait, a controller's is not. After an answer OK closes the
 * dialog and Apply leaves it open; after a failure a message appears and the alias goes back. The
 * later tests take the unit away before applying or during the wait.
 */
#include "console/control/dlgdevedit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "console/control/ipaddrwidget.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/nothingfollows.h"
#include "uisupport/settingsfixture.h"

// The network settings dialog against recording fake units: the exact parameter lines, the wait for the unit,
// the controller case and the roll-back of the alias after a failure.

class TestDlgDevEdit : public QObject
{
    Q_OBJECT
private:
    // Fetches the button by its standard role, so the tests do not depend on its caption.
    static QPushButton* Button(CDlgDevEdit& dlg, QDialogButtonBox::StandardButton which)
    {
        return dlg.findChild<QDialogButtonBox*>("buttonBox")->button(which);
    }
    static QLineEdit* Alias(CDlgDevEdit& dlg) { return dlg.findChild<QLineEdit*>("edtName"); }
    static QIPAddrWidget* Addr(CDlgDevEdit& dlg, const char* name) { return dlg.findChild<QIPAddrWidget*>(name); }

private slots:
    void exactLines_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("netmask");
        QTest::addColumn<QList<QByteArray>>("lines");

        // The space in the alias travels as %20. A netmask of all zeros counts as not set, so its
        // line ends after the space with no value.
        QTest::newRow("static, netmask 0.0.0.0 sent empty")
            << "Room 1" << "rbStaticIP" << "192.168.1.50" << "0.0.0.0"
            << QList<QByteArray>{"zqparam s 1 name Room%201", "zqparam s 1 ip_mode static",
                                 "zqparam s 1 ipaddr 192.168.1.50", "zqparam s 1 netmask ", "zqparam save 1"};
        // The semicolon travels as %3B, so the alias stays one word on the line. Unlike the
        // netmask, an address of all zeros is sent literally.
        QTest::newRow("dhcp, address 0.0.0.0 sent as it stands")
            << "a;reboot" << "rbDHCP" << "0.0.0.0" << "255.255.0.0"
            << QList<QByteArray>{"zqparam s 1 name a%3Breboot", "zqparam s 1 ip_mode dhcp",
                                 "zqparam s 1 ipaddr 0.0.0.0", "zqparam s 1 netmask 255.255.0.0", "zqparam save 1"};
        QTest::newRow("auto, one-character alias")
            << "x" << "rbAutoIP" << "10.1.2.3" << "255.0.0.0"
            << QList<QByteArray>{"zqparam s 1 name x", "zqparam s 1 ip_mode autoip",
                                 "zqparam s 1 ipaddr 10.1.2.3", "zqparam s 1 netmask 255.0.0.0", "zqparam save 1"};
    }
    // OK sends the lines and closes only once the unit has answered.
    void exactLines()
    {
        QFETCH(QString, alias);
        QFETCH(QString, mode);
        QFETCH(QString, address);
        QFETCH(QString, netmask);
        QFETCH(QList<QByteArray>, lines);

        SettingsFixture fix;
        QVERIFY(fix.IsLoaded());
        // Added first, so that the edited unit is not the first entry and the chooser really has
        // to select it.
        fix.Unit("other", "DEC", 40);
        CQXIDev* pDev = fix.Unit("enc", "ENC", 41, "0A1B2C");
        CDlgDevEdit dlg(pDev, nullptr);
        QSignalSpy changed(&dlg, &CDlgDevEdit::onDevChanged);
        dlg.show();
        QCOMPARE(dlg.findChild<QComboBox*>("cbDevices")->currentText(), QStringLiteral("enc"));
        QCOMPARE(dlg.findChild<QLineEdit*>("edtHostnameID")->text(), QStringLiteral("0A1B2C"));

        Alias(dlg)->setText(alias);
        dlg.findChild<QRadioButton*>(mode)->click();
        QCOMPARE(Addr(dlg, "edtIPAddr")->isEnabled(), mode == QLatin1String("rbStaticIP"));
        // The field is disabled unless the mode is static, but that only stops the operator: a
        // value set from code is still taken and sent in each mode.
        Addr(dlg, "edtIPAddr")->SetIP(address);
        Addr(dlg, "edtNetmask")->SetIP(netmask);
        Button(dlg, QDialogButtonBox::Ok)->click();

        QVERIFY(!dlg.isEnabled()); // waiting
        QVERIFY(dlg.isVisible());
        // The signal, the new name and the chooser entry all change before the unit has answered.
        // The same count is checked again after the answer, which must not add a second signal.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(pDev->GetName(), alias);
        QCOMPARE(dlg.findChild<QComboBox*>("cbDevices")->currentText(), alias);
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.isVisible(), 10000);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(fix.Commands("enc"), lines);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(pDev->GetIpAddr(), address);
        // The unit object keeps the unset netmask as an empty string, matching the empty value on
        // the line.
        QCOMPARE(pDev->GetNetmask(), netmask == QLatin1String("0.0.0.0") ? QString() : netmask);
    }

    // The unchanged field applies the display name as alias; an emptied one shows the display host name.
    void aliasFieldAndValidator()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("enc", "ENC", 42, "0A1B2C");
        // Without a name the unit's display name is built from its kind and host ID, here
        // Encoder-0A1B2C, and the alias field starts with that.
        pDev->m_strName.clear();
        CDlgDevEdit dlg(pDev, nullptr);
        dlg.show();
        QCOMPARE(Alias(dlg)->text(), QStringLiteral("Encoder-0A1B2C"));
        QVERIFY(dlg.Apply());
        // The dialog is enabled again when the unit has answered, so after this wait the recorded
        // lines can be read without polling.
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
        QCOMPARE(fix.Commands("enc").value(0), QByteArray("zqparam s 1 name Encoder-0A1B2C"));

        Alias(dlg)->clear();
        // Typed key by key so that refused characters drop out one at a time: the punctuation goes
        // and the twelve letters a to l remain.
        QTest::keyClicks(Alias(dlg), "a/b:c*d?e\"f<g>h|i(j)k\\l");
        QCOMPARE(Alias(dlg)->text(), QStringLiteral("abcdefghijkl"));
        Alias(dlg)->clear();
        // The length limit is 80 characters, so the last five of these 85 keys have no effect.
        QTest::keyClicks(Alias(dlg), QString(85, QLatin1Char('n')));
        QCOMPARE(Alias(dlg)->text().size(), 80);

        Alias(dlg)->clear();
        // Applying with an empty alias does not leave the unit nameless: it takes the display host
        // name instead.
        Button(dlg, QDialogButtonBox::Apply)->click();
        QCOMPARE(pDev->GetName(), pDev->GetDisplayHostName());
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
        QVERIFY(dlg.isVisible()); // Apply keeps the dialog open
    }

    // A controller: address group disabled, the name line only, and the dialog usable while it waits.
    void controllerSendsNameOnly()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Controller("ctl", 43);
        CDlgDevEdit dlg(pDev, nullptr);
        dlg.show();
        QVERIFY(!dlg.findChild<QGroupBox*>("gbIPAddr")->isEnabled());
        Alias(dlg)->setText("Hall");
        Button(dlg, QDialogButtonBox::Ok)->click();
        QVERIFY(dlg.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.isVisible(), 10000);
        // One line is the whole exchange: besides the address lines, the save line sent to
        // ordinary units is missing too.
        QCOMPARE(fix.Commands("ctl"), QList<QByteArray>{"zqparam s 1 name Hall"});
    }

    void unitFailure_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK closes after the box") << true;
        QTest::newRow("Apply stays open") << false;
    }
    // The unit never answers: the alias is rolled back, the address settings stay as applied.
    void unitFailure()
    {
        QFETCH(bool, ok);
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("enc", "ENC", 44, "0A1B2C", false);
        // Gives the unit object an address before the dialog reads it, so the attempt has
        // somewhere to go although no fake answers there.
        pDev->SetIpAddr("127.0.0.44");
        CDlgDevEdit dlg(pDev, nullptr);
        QSignalSpy changed(&dlg, &CDlgDevEdit::onDevChanged);
        dlg.show();
        SettingsBoxAnswerer boxes;
        bool visibleWithBox = false;
        // Looks at the dialog while the message box is open. Afterwards it is too late to tell,
        // because with OK the dialog closes once the box has been answered.
        boxes.onOpen = [&](QMessageBox*) { visibleWithBox = dlg.isVisible(); };
        Alias(dlg)->setText("New");
        dlg.findChild<QRadioButton*>("rbDHCP")->click();
        Button(dlg, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Apply)->click();
        // The new alias is already in place while the attempt is still running; only the failure
        // takes it back.
        QCOMPARE(pDev->GetName(), QStringLiteral("New"));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.Texts(), QStringList{"apply to device failed."}, 15000);
        QVERIFY(visibleWithBox);
        QTRY_VERIFY(dlg.isEnabled());
        QCOMPARE(dlg.isVisible(), !ok);
        QCOMPARE(pDev->GetName(), QStringLiteral("enc"));
        QCOMPARE(Alias(dlg)->text(), QStringLiteral("enc"));
        // One signal for applying the new alias and one for restoring the old one, so listeners
        // can redraw both times.
        QCOMPARE(changed.size(), 2);
        // The roll-back covers the alias alone: the mode chosen before the click stays in the unit
        // object.
        QCOMPARE(pDev->GetIPMode(), CQXIDev::E_IM_DHCP);
    }

    // A controller's dialog is usable during its wait: a second Apply waits once and keeps the name that
    // was shown before the first, so a failure restores that one.
    void controllerSecondApplyDuringWait()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Controller("ctl", 45);
        fix.Fake("ctl")->setRefuse(true);
        CDlgDevEdit dlg(pDev, nullptr);
        QSignalSpy changed(&dlg, &CDlgDevEdit::onDevChanged);
        dlg.show();
        SettingsBoxAnswerer boxes;
        // The name to restore is "ctl", the one before this first Apply. If the second Apply saved
        // the name again, the failure would bring back "First".
        Alias(dlg)->setText("First");
        Button(dlg, QDialogButtonBox::Apply)->click();
        Alias(dlg)->setText("Second");
        Button(dlg, QDialogButtonBox::Apply)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.Texts().size(), 1, 15000);
        // A second wait would show its own message a little later, so the event loop runs on
        // before the boxes are compared again.
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(boxes.Texts(), QStringList{"apply to device failed."});
        QCOMPARE(pDev->GetName(), QStringLiteral("ctl"));
        // Two signals come from the two Apply clicks and the third from the single roll-back.
        QCOMPARE(changed.size(), 3);
    }

    void connectionCheckFails()
    {
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("enc", "ENC", 46, "0A1B2C", false);
        pDev->m_nMaxRetry = 0; // no attempt left: the check fails at once
        CDlgDevEdit dlg(pDev, nullptr);
        QSignalSpy changed(&dlg, &CDlgDevEdit::onDevChanged);
        dlg.show();
        SettingsBoxAnswerer boxes;
        Alias(dlg)->setText("Local");
        Button(dlg, QDialogButtonBox::Ok)->click();
        // Compared straight after the click: the failure is known before any wait begins, so there
        // is nothing to poll for.
        QCOMPARE(boxes.Texts(), QStringList{"Failed to apply settings to devices."});
        QVERIFY(dlg.isEnabled());
        QVERIFY(dlg.isVisible());
        // No roll-back happens on this path: the signal comes once and the alias stays "Local",
        // unlike a failure after the wait has started.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(pDev->GetName(), QStringLiteral("Local"));
    }

    void withoutUnit()
    {
        SettingsFixture fix;
        fix.Unit("enc", "ENC", 47, "0A1B2C");
        // The manager does have a unit, but the dialog must not choose it on its own when it is
        // given none.
        CDlgDevEdit dlg(nullptr, nullptr);
        QSignalSpy changed(&dlg, &CDlgDevEdit::onDevChanged);
        dlg.show();
        QVERIFY(!Alias(dlg)->isEnabled());
        QVERIFY(!dlg.findChild<QGroupBox*>("gbIPAddr")->isEnabled());
        QVERIFY(Alias(dlg)->text().isEmpty());
        QVERIFY(!dlg.Apply());
        // A dialog opened without a unit stays open on OK, whereas one whose unit left while it
        // was open is closed by it.
        Button(dlg, QDialogButtonBox::Ok)->click();
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.isEnabled());
        QCOMPARE(changed.size(), 0);

        // Choosing a unit in the chooser shows it.
        auto* pCombo = dlg.findChild<QComboBox*>("cbDevices");
        // QComboBox reports a change of index only if the index differs, so this works because no
        // entry was selected before.
        pCombo->setCurrentIndex(0);
        QCOMPARE(Alias(dlg)->text(), QStringLiteral("enc"));
        QVERIFY(Alias(dlg)->isEnabled());
    }

    void unitGoneWhileOpen_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<QString>("step");
        QTest::newRow("removed, then Apply") << false << "Apply";
        QTest::newRow("removed, then OK") << false << "OK";
        QTest::newRow("removed, then another unit chosen") << false << "chooser";
        QTest::newRow("import, then Apply") << true << "Apply";
        QTest::newRow("import, then OK") << true << "OK";
    }
    // The edited unit leaves the manager (the online check failed its identity, or an import emptied the
    // model) while the dialog is open: its entry goes, the dialog shows no unit, Apply does nothing and OK
    // only closes the dialog; what the operator typed is never sent, to that unit or to another.
    void unitGoneWhileOpen()
    {
        QFETCH(bool, import);
        QFETCH(QString, step);
        SettingsFixture fix;
        // The second unit shows that typed text cannot end up elsewhere: after a removal it is
        // still in the chooser, after an import it is gone as well.
        CQXIDev* pOther = fix.Unit("other", "DEC", 48);
        CQXIDev* pDev = fix.Unit("enc", "ENC", 49, "0A1B2C");
        CDlgDevEdit dlg(pDev, nullptr);
        QSignalSpy changed(&dlg, &CDlgDevEdit::onDevChanged);
        dlg.show();
        SettingsBoxAnswerer boxes;
        Alias(dlg)->setText("Typed");

        // Tells the removal from the deletion: it turns null only when the event loop has
        // destroyed the unit.
        QPointer<CQXIDev> gone(pDev);
        if (import)
            fix.Mgr().ClearAll();
        else
            QVERIFY(fix.Mgr().RemoveDevice(pDev));
        auto* pCombo = dlg.findChild<QComboBox*>("cbDevices");
        // Only the removal is checked this early; the import case is first examined after the unit
        // has been deleted.
        if (!import) {
            // Already at the removal, before the unit is deleted.
            QCOMPARE(pCombo->count(), 1);
            QVERIFY(!Alias(dlg)->isEnabled());
        }
        QTRY_VERIFY(!gone);
        QCOMPARE(pCombo->count(), import ? 0 : 1);
        // The chooser must not slide to the remaining unit, since the next Apply would then send
        // the typed alias to it.
        QCOMPARE(pCombo->currentIndex(), -1);
        QVERIFY(!Alias(dlg)->isEnabled());
        QVERIFY(!dlg.findChild<QGroupBox*>("gbIPAddr")->isEnabled());

        if (step == QLatin1String("chooser")) {
            // Choosing the other unit loads its own values, which replaces the "Typed" left in the
            // alias field.
            pCombo->setCurrentIndex(0);
            QCOMPARE(Alias(dlg)->text(), QStringLiteral("other"));
            Button(dlg, QDialogButtonBox::Apply)->click();
            QCOMPARE(changed.size(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 10000);
            // The first line carries the other unit's own name, so nothing typed for the removed
            // unit was sent.
            QCOMPARE(fix.Commands("other").value(0), QByteArray("zqparam s 1 name other"));
            QCOMPARE(pOther->GetName(), QStringLiteral("other"));
        } else {
            // False means that nothing was applied; the signal count of 0 below confirms that the
            // click did nothing either.
            QVERIFY(!dlg.Apply());
            const bool ok = step == QLatin1String("OK");
            Button(dlg, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Apply)->click();
            QCOMPARE(changed.size(), 0);
            QVERIFY(dlg.isEnabled());
            // OK still closes the dialog and counts as accepted, although there was no unit to
            // apply to.
            QCOMPARE(dlg.isVisible(), !ok);
            if (ok)
                QCOMPARE(dlg.result(), int(QDialog::Accepted));
            // The unit is deleted, so nothing can follow later: its fake was never even reached.
            QCOMPARE(fix.Fake("enc")->connectionCount(), 0);
            QVERIFY(fix.Commands("enc").isEmpty());
            QVERIFY(fix.Commands("other").isEmpty());
        }
        QCOMPARE(boxes.Texts(), QStringList());
    }

    void unitGoneWhileWaiting_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("import");
        QTest::newRow("Apply, removed") << false << false;
        QTest::newRow("OK, removed") << true << false;
        QTest::newRow("OK, import") << true << true;
    }
    // No answer comes for a unit that has left: the wait ends there, without a message; after OK the dialog
    // closes, as it does after an answer.
    void unitGoneWhileWaiting()
    {
        QFETCH(bool, ok);
        QFETCH(bool, import);
        SettingsFixture fix;
        CQXIDev* pDev = fix.Unit("enc", "ENC", 50, "0A1B2C");
        fix.Fake("enc")->setSilent(true); // takes the connection, never shows a prompt
        CDlgDevEdit dlg(pDev, nullptr);
        QSignalSpy changed(&dlg, &CDlgDevEdit::onDevChanged);
        dlg.show();
        SettingsBoxAnswerer boxes;
        Alias(dlg)->setText("New");
        Button(dlg, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Apply)->click();
        // The silent unit keeps the wait open, so its removal below is the only thing that can end
        // it.
        QVERIFY(!dlg.isEnabled());
        QCOMPARE(changed.size(), 1);

        QPointer<CQXIDev> gone(pDev);
        // The import needs the event loop to run until the unit is deleted, while a plain removal
        // must end the wait inside the call, so that branch checks at once.
        if (import) {
            fix.Mgr().ClearAll();
            QTRY_VERIFY(!gone);
        } else {
            QVERIFY(fix.Mgr().RemoveDevice(pDev));
        }
        QVERIFY(dlg.isEnabled());
        QCOMPARE(dlg.isVisible(), !ok);
        QTRY_VERIFY(!gone);
        // Still the one signal from the click: with the unit gone there is no alias to restore, so
        // no roll-back is announced.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(boxes.Texts(), QStringList());
        // With Apply the dialog is still open but has no unit, so applying again is refused.
        if (!ok)
            QVERIFY(!dlg.Apply());
    }
};

QTEST_MAIN(TestDlgDevEdit)
#include "tst_dlgdevedit.moc"
