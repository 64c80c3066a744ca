/*
 * Checks how the infrared dialog turns ticked units into usable keys, and a key press into one
 * packet per unit. ControlFixture supplies units, SetIrDev() gives them the name of a code set
 * from the fixture table, and the dialog's picker lists them once Init() has been called, so
 * Init() comes before any ticking. Ticks decide which keys are enabled, the current row or a fresh
 * choice decides which are marked, and row colours report the outcome of a press. The program runs
 * twice: the first process prepares a folder with its own copy and the table, and the copy runs
 * the cases.
 */
#include "console/control/devfiltergroupbox.h"
#include "console/control/dlgirctrl.h"
#include "console/control/dlgselectirdev.h"
#include "core/ir/ircomm.h"
#include "core/ir/irctrldb.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeirlistener.h"
#include "support/irfixturedb.h"
#include "uisupport/controlfixture.h"
#include "uisupport/settingsfixture.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// The infrared dialog reads ZQRCControlTable.db beside the program: the test runs as a copy of itself in a
// folder that holds a fixture table.
namespace {
// The sets overlap on purpose. Both Maker_TV sets have Power and Mute, but only Maker_TV_A_B_3 has
// Menu, so the shared keys differ from either set's own. Maker2_BOX_Y_1 has no Power, and the
// lower-case "power" of maker_DVD_X_1 must not count as the key "Power".
QList<IrFixtureRow> FixtureRows()
{
    const QByteArray code = QByteArray::fromHex("a1a2a3a4");
    return {{"Maker_TV_Model7_2", "Power", 1, 2, 38000, code},  {"Maker_TV_Model7_2", "Mute", 1, 3, 38000, code},
            {"Maker_TV_A_B_3", "Power", 4, 2, 38000, code},     {"Maker_TV_A_B_3", "Mute", 4, 3, 38000, code},
            {"Maker_TV_A_B_3", "Menu", 4, 4, 38000, code},      {"Maker2_BOX_Y_1", "Play", 5, 1, 36000, code},
            {"maker_DVD_X_1", "power", 6, 1, 36000, code}};
}
} // namespace

class TestDlgIrCtrl : public QObject
{
    Q_OBJECT
private:
    // Collected in the order of GetKeys(), so the expected lists have to name the keys in the
    // dialog's order and not in the table's.
    static QStringList EnabledKeys(CDlgIrCtrl& d)
    {
        QStringList names;
        for (const T_IrKey& k : d.GetKeys()) {
            if (k.pButton->isEnabled())
                names << k.KeyValue;
        }
        return names;
    }
    // A key counts as marked when its button has an icon, whether or not it is enabled.
    static QStringList MarkedKeys(CDlgIrCtrl& d)
    {
        QStringList names;
        for (const T_IrKey& k : d.GetKeys()) {
            if (!k.pButton->icon().isNull())
                names << k.KeyValue;
        }
        return names;
    }
    // Null for an unknown name, and the callers use the result without a check, so pass only names
    // the dialog has.
    static QPushButton* Key(CDlgIrCtrl& d, const QString& name)
    {
        for (const T_IrKey& k : d.GetKeys()) {
            if (k.KeyValue == name)
                return k.pButton;
        }
        return nullptr;
    }
    // Changing the check state makes the tree report a changed item just as the operator's click
    // would. The unit must have a row: GetDevItem() is null for one without infrared.
    static void Tick(CDlgIrCtrl& d, CQXIDev* pDev, bool on = true)
    {
        d.GetPicker()->GetDevItem(pDev)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    // The button is a widget laid over column 1, not item text, so it is fetched from the tree
    // through the row.
    static QPushButton* TypeButton(CDlgIrCtrl& d, CQXIDev* pDev)
    {
        return qobject_cast<QPushButton*>(
            d.GetPicker()->GetTree()->itemWidget(d.GetPicker()->GetDevItem(pDev), 1));
    }
    // A row without a colour of its own also reads as black, since that is the colour of a default
    // QBrush.
    static QColor RowColour(CDlgIrCtrl& d, CQXIDev* pDev)
    {
        return d.GetPicker()->GetDevItem(pDev)->foreground(0).color();
    }
    // Picks the row with the given text in the chooser and accepts it.
    static std::function<void(QDialog*)> Choose(const QString& text)
    {
        // The text is captured by value, because the function runs later, when the chooser is open
        // and Choose() has long returned.
        return [text](QDialog* pDlg) {
            auto* pList = pDlg->findChild<QListWidget*>("lwIrDev");
            const QList<QListWidgetItem*> found = pList->findItems(text, Qt::MatchExactly);
            // Closes the chooser even when the row is missing. The case then fails in its
            // comparisons and does not hang in the modal loop.
            if (found.isEmpty()) {
                pDlg->reject();
                return;
            }
            pList->setCurrentItem(found.first());
            pDlg->accept();
        };
    }

private slots:
    void initTestCase()
    {
        // Qt can carry these types through a queued connection only when they are registered;
        // otherwise it drops the call with a warning.
        qRegisterMetaType<CQXIDev*>();
        qRegisterMetaType<E_ControlObject>();
        qRegisterMetaType<E_CommResult>();
    }

    // The rows fix the rule: the first two parts go, then whatever follows the last "_" of the
    // rest, if there is one. "Maker_TV_A_B_3" leaves "A_B_3" and then "A_B", while a name with a
    // single "_" stays whole.
    void captions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("caption");
        QTest::newRow("model and number") << "Maker_TV_Model7_2" << "Model7";
        QTest::newRow("no number") << "Maker_TV_Model7" << "Model7";
        QTest::newRow("model with _") << "Maker_TV_A_B_3" << "A_B";
        QTest::newRow("one _") << "Maker_TV" << "Maker_TV";
        QTest::newRow("ends in _") << "Maker_TV_" << "";
    }
    void captions()
    {
        QFETCH(QString, id);
        QFETCH(QString, caption);
        QCOMPARE(CDlgIrCtrl::GetIrTypeCaption(id), caption);
    }

    void keysFollowTheTickedUnitsCodeSets()
    {
        // Declared before the dialog and so destroyed after it, which keeps the units alive for as
        // long as the picker refers to them.
        ControlFixture f;
        CQXIDev* a = f.Unit("a", "FRX", 11);
        CQXIDev* b = f.Unit("b", "IRX", 12);
        CQXIDev* dvd = f.Unit("dvd", "FTX", 13);
        CQXIDev* none = f.Unit("none", "IRX", 14);
        CQXIDev* plain = f.Unit("plain", "PRX", 15);
        a->SetIrDev("Maker_TV_Model7_2");
        b->SetIrDev("Maker_TV_A_B_3");
        dvd->SetIrDev("maker_DVD_X_1");
        CDlgIrCtrl dlg;
        // The count and both ends pin the key order that the lists below depend on.
        QCOMPARE(dlg.GetKeys().size(), 50);
        QCOMPARE(dlg.GetKeys().at(0).KeyValue, QString("Power"));
        QCOMPARE(dlg.GetKeys().at(49).KeyValue, QString("Subtitle"));
        dlg.GetPicker()->Init(&dlg, nullptr, a);
        QTreeWidgetItem* h = dlg.GetPicker()->GetTree()->headerItem();
        QCOMPARE(QStringList({h->text(0), h->text(1)}), QStringList({"Via TX/RX", "Controlled Device Type"}));
        QVERIFY(!dlg.GetPicker()->GetDevItem(plain)); // no infrared
        QCOMPARE(dlg.GetPicker()->GetCheckedDevices(), QList<CQXIDev*>({a}));
        QCOMPARE(EnabledKeys(dlg), QStringList()); // the opening computes nothing
        QCOMPARE(TypeButton(dlg, a)->text(), QString("Model7"));
        QCOMPARE(TypeButton(dlg, a)->toolTip(), QString("Maker_TV_Model7_2"));
        QCOMPARE(TypeButton(dlg, none)->text(), QString("[Select Type...]"));
        QCOMPARE(TypeButton(dlg, none)->toolTip(), QString());

        // The enabled keys are those that every ticked unit has. a and b share Power and Mute;
        // with a unticked, b's own three are left; a ticked unit without a code set then leaves
        // none.
        Tick(dlg, b);
        QCOMPARE(EnabledKeys(dlg), QStringList({"Power", "Mute"}));
        Tick(dlg, a, false);
        QCOMPARE(EnabledKeys(dlg), QStringList({"Power", "Mute", "Menu"}));
        Tick(dlg, none);
        QCOMPARE(EnabledKeys(dlg), QStringList());
        Tick(dlg, none, false);
        Tick(dlg, b, false);
        Tick(dlg, dvd); // "power" is not the key "Power"
        QCOMPARE(EnabledKeys(dlg), QStringList());

        // Marks: the current row's code set.
        dlg.GetPicker()->GetTree()->setCurrentItem(dlg.GetPicker()->GetDevItem(b));
        QCOMPARE(MarkedKeys(dlg), QStringList({"Power", "Mute", "Menu"}));
        dlg.GetPicker()->GetTree()->setCurrentItem(dlg.GetPicker()->GetDevItem(dvd));
        QCOMPARE(MarkedKeys(dlg), QStringList());

        // Opening again keeps the last enabling and marks.
        Tick(dlg, dvd, false);
        Tick(dlg, b);
        dlg.GetPicker()->GetTree()->setCurrentItem(dlg.GetPicker()->GetDevItem(b));
        // The unit passed in has no code set, so computing the keys anew would leave none. The
        // three that remain are those from b before.
        dlg.GetPicker()->Init(&dlg, nullptr, none);
        QCOMPARE(EnabledKeys(dlg), QStringList({"Power", "Mute", "Menu"}));
        QCOMPARE(MarkedKeys(dlg), QStringList({"Power", "Mute", "Menu"}));
    }

    void choosingATypeUpdatesTheRowAndTheKeys()
    {
        ControlFixture f;
        CQXIDev* a = f.Unit("a", "FRX", 11);
        CQXIDev* b = f.Unit("b", "IRX", 12);
        a->SetIrDev("Maker_TV_Model7_2");
        CDlgIrCtrl dlg;
        dlg.GetPicker()->Init(&dlg, nullptr, nullptr);
        Tick(dlg, a);
        Tick(dlg, b);
        // b is ticked but has no code set yet, so nothing is shared.
        QCOMPARE(EnabledKeys(dlg), QStringList());
        // The current row is a, whose set lacks Menu. A mark on Menu further down can therefore
        // come only from b's new set.
        dlg.GetPicker()->GetTree()->setCurrentItem(dlg.GetPicker()->GetDevItem(a));
        {
            // Has to exist before the click, because click() opens the modal chooser and returns
            // only after it has closed.
            ModalCatcher chooser(5000, Choose("Maker_TV_A_B_3"));
            TypeButton(dlg, b)->click();
            QVERIFY(chooser.Seen());
            QCOMPARE(chooser.Title(), QString("Select Controlled Device Type"));
        }
        QCOMPARE(b->GetIrDev(), QString("Maker_TV_A_B_3"));
        QCOMPARE(TypeButton(dlg, b)->text(), QString("A_B"));
        QCOMPARE(TypeButton(dlg, b)->toolTip(), QString("Maker_TV_A_B_3"));
        QCOMPARE(EnabledKeys(dlg), QStringList({"Power", "Mute"}));
        // The marks show the chosen unit's set although another row is current.
        QCOMPARE(MarkedKeys(dlg), QStringList({"Power", "Mute", "Menu"}));

        {
            ModalCatcher cancel; // rejected: nothing changes
            TypeButton(dlg, b)->click();
        }
        QCOMPARE(b->GetIrDev(), QString("Maker_TV_A_B_3"));

        {
            // This row takes the code set away. b stays ticked, so the keys are disabled as well
            // as unmarked.
            ModalCatcher chooser(5000, Choose("[null]"));
            TypeButton(dlg, b)->click();
        }
        QCOMPARE(b->GetIrDev(), QString());
        QCOMPARE(TypeButton(dlg, b)->text(), QString("[Select Type...]"));
        QCOMPARE(TypeButton(dlg, b)->toolTip(), QString());
        QCOMPARE(MarkedKeys(dlg), QStringList());
        QCOMPARE(EnabledKeys(dlg), QStringList());
    }

    void unitGoneWhileTheChooserIsOpen_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::newRow("the unit whose type is chosen is removed") << "chosen";
        QTest::newRow("another unit is removed") << "other";
        QTest::newRow("an import deletes every unit") << "all";
    }
    // The online check removes a unit (or an import deletes them all) while the type chooser is open, and the
    // unit is deleted before the operator accepts: the choice reaches only a unit and a row still there, the
    // keys follow the ticked units that are left, and nothing is said.
    void unitGoneWhileTheChooserIsOpen()
    {
        QFETCH(QString, gone);
        ControlFixture f;
        CQXIDev* a = f.Unit("a", "FRX", 11);
        CQXIDev* b = f.Unit("b", "IRX", 12);
        a->SetIrDev("Maker_TV_Model7_2");
        CDlgIrCtrl dlg;
        dlg.GetPicker()->Init(&dlg, nullptr, nullptr);
        Tick(dlg, a);
        Tick(dlg, b);
        QCOMPARE(EnabledKeys(dlg), QStringList()); // b has no code set yet
        // Turn null when the units are really deleted, which the raw pointers cannot show.
        QPointer<CQXIDev> pa(a), pb(b);
        // Tells whether the units this row removes are gone: b for "chosen", a for "other", both
        // for "all".
        const auto deleted = [&] {
            return gone == QLatin1String("chosen") ? !pb : gone == QLatin1String("other") ? !pa : !pa && !pb;
        };
        SettingsBoxAnswerer boxes;
        bool bDeletedInChooser = false;
        {
            ModalCatcher chooser(5000, [&](QDialog* pDlg) {
                if (gone == QLatin1String("all"))
                    f.Mgr().ClearAll();
                else
                    f.Mgr().RemoveDevice(gone == QLatin1String("chosen") ? b : a);
                // Runs the event loop until the deletion has happened, so the choice is accepted
                // with the unit gone and not merely taken out of the manager. The result is kept
                // for later, as a QVERIFY in here would return only from the lambda.
                bDeletedInChooser = QTest::qWaitFor(deleted, 5000);
                Choose("Maker_TV_A_B_3")(pDlg);
            });
            TypeButton(dlg, b)->click();
            QVERIFY(chooser.Seen());
        }
        QVERIFY(bDeletedInChooser);
        QCOMPARE(boxes.Texts(), QStringList());
        QTreeWidget* pTree = dlg.GetPicker()->GetTree();
        // Each branch uses only the unit that is still alive; the raw pointer to a removed one
        // must not be touched. With "chosen" the choice is dropped and a keeps its set, with
        // "other" b receives it and its three keys are enabled.
        if (gone == QLatin1String("chosen")) {
            QCOMPARE(pTree->topLevelItemCount(), 1);
            QCOMPARE(pTree->topLevelItem(0)->text(0), QString("a"));
            QCOMPARE(a->GetIrDev(), QString("Maker_TV_Model7_2"));
            QCOMPARE(dlg.GetPicker()->GetCheckedDevices(), QList<CQXIDev*>({a}));
            QCOMPARE(EnabledKeys(dlg), QStringList({"Power", "Mute"}));
        } else if (gone == QLatin1String("other")) {
            QCOMPARE(pTree->topLevelItemCount(), 1);
            QCOMPARE(b->GetIrDev(), QString("Maker_TV_A_B_3"));
            QCOMPARE(TypeButton(dlg, b)->text(), QString("A_B"));
            QCOMPARE(dlg.GetPicker()->GetCheckedDevices(), QList<CQXIDev*>({b}));
            QCOMPARE(EnabledKeys(dlg), QStringList({"Power", "Mute", "Menu"}));
            QCOMPARE(MarkedKeys(dlg), QStringList({"Power", "Mute", "Menu"}));
        } else {
            QCOMPARE(pTree->topLevelItemCount(), 0);
            QCOMPARE(EnabledKeys(dlg), QStringList());
        }
    }

    void keyPressHandsEachUnitItsPacket()
    {
        ControlFixture f;
        CQXIDev* a = f.Unit("a", "FRX", 11);
        CQXIDev* b = f.Unit("b", "IRX", 12);
        CQXIDev* box = f.Unit("box", "IRX", 13);
        a->SetIrDev("Maker_TV_Model7_2");
        b->SetIrDev("Maker_TV_A_B_3");
        box->SetIrDev("Maker2_BOX_Y_1");
        FakeIrListener la, lb, lbox;
        // The last number of each address equals the third argument of Unit(), so each unit
        // connects to a listener of its own and a packet sent to the wrong unit would show.
        QVERIFY(la.Listen(QHostAddress("127.0.0.11"), QXI_IR_PORT));
        QVERIFY(lb.Listen(QHostAddress("127.0.0.12"), QXI_IR_PORT));
        QVERIFY(lbox.Listen(QHostAddress("127.0.0.13"), QXI_IR_PORT));
        CDlgIrCtrl dlg;
        dlg.GetPicker()->Init(&dlg, nullptr, nullptr);
        Tick(dlg, a);
        Tick(dlg, b);
        QCOMPARE(EnabledKeys(dlg), QStringList({"Power", "Mute"}));
        Tick(dlg, box); // disables Power; a press still reaches the slot, as after an earlier opening
        // click() does nothing on a disabled button, so the signal is emitted directly.
        emit Key(dlg, "Power")->clicked();
        // box has no code for Power, so its row turns red at once and it is not waited for. a and
        // b have one; the dialog is disabled until both have reported.
        QCOMPARE(RowColour(dlg, box), QColor(255, 0, 0));
        QCOMPARE(RowColour(dlg, a), QColor(0, 0, 0));
        QCOMPARE(RowColour(dlg, b), QColor(0, 0, 0));
        QVERIFY(!dlg.isEnabled());
        QCOMPARE(dlg.GetWaitingDevices(), QList<CQXIDev*>({a, b}));
        // A completion of a unit's command queue is not the infrared one.
        emit f.Mgr().OnDevCmdCompleted(a, E_CTRL_DEV, E_CR_SUCCEED);
        QCOMPARE(dlg.GetWaitingDevices().size(), 2);

        // Green rows and an enabled dialog come only when the last waiting unit has finished,
        // which needs the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 5000);
        QCOMPARE(RowColour(dlg, a), QColor(0, 255, 0));
        QCOMPARE(RowColour(dlg, b), QColor(0, 255, 0));
        CIrCtrlDb db;
        QByteArray pa, pb;
        // The expected packets come from the same builder the table class offers. What is checked
        // is that each unit gets the packet of its own code set, not the layout of the packet.
        QVERIFY(CIrCtrlDb::BuildIrPacket(&db, "Maker_TV_Model7_2", "Power", pa));
        QVERIFY(CIrCtrlDb::BuildIrPacket(&db, "Maker_TV_A_B_3", "Power", pb));
        // Waits, because a listener may read its bytes only after the dialog has already finished.
        QTRY_COMPARE(la.Packets(), QList<QByteArray>({pa}));
        QTRY_COMPARE(lb.Packets(), QList<QByteArray>({pb}));
        QCOMPARE(lbox.ConnectionCount(), 0);
    }

    void keyPressWithoutTicksOrCodes()
    {
        ControlFixture f;
        CQXIDev* a = f.Unit("a", "FRX", 11);
        CQXIDev* none = f.Unit("none", "IRX", 12);
        a->SetIrDev("Maker_TV_Model7_2");
        CDlgIrCtrl dlg;
        // Init() without a unit ticks nothing, which is the state the first press needs.
        dlg.GetPicker()->Init(&dlg, nullptr, nullptr);
        {
            // Closes the message box, which would otherwise keep the emit below from returning.
            ModalCatcher msg;
            emit Key(dlg, "Power")->clicked();
            QCOMPARE(msg.Text(), QString("No controlled device was selected."));
            QCOMPARE(msg.Title(), QString());
        }
        // Every lookup fails: red rows, nothing waited for, the dialog stays enabled.
        Tick(dlg, none);
        emit Key(dlg, "Power")->clicked();
        QCOMPARE(RowColour(dlg, none), QColor(255, 0, 0));
        QVERIFY(dlg.isEnabled());
        QVERIFY(dlg.GetWaitingDevices().isEmpty());
    }

    void oneInstanceThroughTheOpener()
    {
        ControlFixture f;
        CQXIDev* a = f.Unit("a", "FRX", 11);
        {
            ModalCatcher shown;
            CDlgIrCtrl::ShowDlg(nullptr, a);
            QVERIFY(shown.Seen());
            QCOMPARE(shown.Title(), QString("IR Remote Control"));
        }
        // The instance remains after ShowDlg() has returned, with the given unit ticked. The
        // QPointer then shows that DestroyDlg() deletes it at once, as no event loop runs in
        // between; it also goes before the fixture's units do.
        QPointer<CDlgIrCtrl> dlg = CDlgIrCtrl::Instance();
        QVERIFY(dlg);
        QVERIFY(!dlg->parent());
        QCOMPARE(dlg->GetPicker()->GetCheckedDevices(), QList<CQXIDev*>({a}));
        CDlgIrCtrl::DestroyDlg();
        QVERIFY(!dlg);
        QVERIFY(!CDlgIrCtrl::Instance());
    }
};

int main(int argc, char** argv)
{
    // The variable is set only for the copy. Without this test the copy would prepare and start
    // another copy, and so on without end.
    if (qEnvironmentVariableIsEmpty("QXI_IR_TEST_COPY")) {
        QCoreApplication launcher(argc, argv);
        // The folder is removed when this object goes out of scope, so the first process has to
        // stay and wait until the copy has finished.
        QTemporaryDir dir;
        const QString copy = dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        if (!dir.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), copy) ||
            !CreateIrFixtureDb(dir.filePath("ZQRCControlTable.db"), FixtureRows())) {
            qCritical("cannot prepare the test's copy and its code table");
            return 1;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QXI_IR_TEST_COPY", "1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // mid(1) drops the program name and passes the rest on, so options and the choice of
        // single cases reach the copy. Its output goes straight to this process's channels.
        child.start(copy, QCoreApplication::arguments().mid(1));
        if (!child.waitForStarted() || !child.waitForFinished(280000))
            return 1;
        // An exit code means something only after a normal exit, so a crash of the copy is
        // reported as 1.
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
    }
    QApplication app(argc, argv);
    TestDlgIrCtrl test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dlgirctrl.moc"
