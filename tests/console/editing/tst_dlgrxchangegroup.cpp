// The RX group change dialog: what it preselects and hands back for units of a listed, an unlisted and an
// empty group, with an empty group list and without a unit; it never changes a unit itself.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "console/editing/dlgrxchangegroup.h"
#include "uisupport/editfixture.h"

// The dialog offers the manager's groups, preselects one for the unit and hands the choice back in
// m_strGroup. The tests read that field and the unit's own group side by side, because applying
// the choice is left to the caller.
class TestDlgRxChangeGroup : public QObject
{
    Q_OBJECT

private slots:
    void preselectsTheUnitsGroup_data();
    void preselectsTheUnitsGroup();
    void emptyGroupListGivesTheUnitsOwnGroup();
    void withoutUnitNothingIsChosen();
    void choiceIsHandedBackAndNoUnitChanges();
};

void TestDlgRxChangeGroup::preselectsTheUnitsGroup_data()
{
    QTest::addColumn<QString>("group");       // the unit's group before the dialog opens
    QTest::addColumn<QString>("expected");    // current entry and m_strGroup
    QTest::newRow("listed") << "Spare" << "Spare";
    QTest::newRow("listed, not first") << "Lab" << "Lab";
    // A group that is not in the list falls back to the first entry, "ungrouped". The next two
    // rows take the same path: names are matched with regard to case, and an empty group counts as
    // not listed.
    QTest::newRow("not listed") << "Gone" << "ungrouped";
    QTest::newRow("differs in case only") << "lab" << "ungrouped";
    QTest::newRow("empty") << QString() << "ungrouped";
}

void TestDlgRxChangeGroup::preselectsTheUnitsGroup()
{
    QFETCH(QString, group);
    QFETCH(QString, expected);
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    fx.rxRight->SetGroup(group);
    CDlgRxChangeGroup dlg(fx.rxRight);
    auto* cbGroup = dlg.findChild<QComboBox*>("cbGroup");
    QCOMPARE(dlg.findChild<QLabel*>("lbDevName")->text(), QString("Right"));
    QCOMPARE(cbGroup->count(), 3);
    QCOMPARE(cbGroup->itemText(0), QString("ungrouped"));
    QCOMPARE(cbGroup->currentText(), expected);
    // The field is filled on construction already, so a caller has a value even if the combo box
    // is never touched.
    QCOMPARE(dlg.m_strGroup, expected);
    // Only the dialog falls back: a unit in "Gone" still has "Gone" afterwards.
    QCOMPARE(fx.rxRight->GetGroup(), group);
    auto* box = dlg.findChild<QDialogButtonBox*>("buttonBox");
    QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), QString("OK"));
    QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), QString("Cancel"));
    QCOMPARE(dlg.windowTitle(), QString("Change Group"));
}

void TestDlgRxChangeGroup::emptyGroupListGivesTheUnitsOwnGroup()
{
    EditFixture fx;
    for (const char* name : {"ungrouped", "Lab", "Spare"})
        QVERIFY(fx.Mgr().DeleteGroup(name));
    QCOMPARE(fx.Mgr().GetGroupCount(), 0);
    // Deleting a group moves its members to "ungrouped", so Left is put back into Lab to have a
    // name of its own that no list contains.
    fx.rxLeft->SetGroup("Lab");
    CDlgRxChangeGroup dlg(fx.rxLeft);
    QCOMPARE(dlg.findChild<QComboBox*>("cbGroup")->count(), 0);
    // exec() blocks until the dialog closes, so the driver that presses OK must exist before it is
    // called.
    ModalDriver driver([](QWidget* w) {
        w->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    // With no entry to choose from, the unit's own group is handed back and accepting changes
    // nothing.
    QCOMPARE(dlg.m_strGroup, QString("Lab"));
}

void TestDlgRxChangeGroup::withoutUnitNothingIsChosen()
{
    EditFixture fx;
    // Without a unit the groups are still listed but none is selected: the index is -1, not the
    // fallback entry 0.
    CDlgRxChangeGroup dlg(nullptr);
    QCOMPARE(dlg.findChild<QLabel*>("lbDevName")->text(), QString());
    auto* cbGroup = dlg.findChild<QComboBox*>("cbGroup");
    QCOMPARE(cbGroup->count(), 3);
    QCOMPARE(cbGroup->currentIndex(), -1);
    QCOMPARE(dlg.m_strGroup, QString());
    ModalDriver driver([](QWidget* w) {
        w->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    // Accepted can thus come with an empty name, which a caller has to expect.
    QCOMPARE(dlg.m_strGroup, QString());
    QCOMPARE(fx.rxLeft->GetGroup(), QString("Lab"));
    QCOMPARE(fx.rxLoose->GetGroup(), QString());
}

// Runs the same choice twice, once confirmed and once left with Escape, with a new dialog on the
// same unit each time.
void TestDlgRxChangeGroup::choiceIsHandedBackAndNoUnitChanges()
{
    EditFixture fx;
    {
        CDlgRxChangeGroup dlg(fx.rxLeft);
        ModalDriver driver([](QWidget* w) {
            w->findChild<QComboBox*>("cbGroup")->setCurrentText("Spare");
            w->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_strGroup, QString("Spare"));
    }
    {
        CDlgRxChangeGroup dlg(fx.rxLeft);
        ModalDriver driver([](QWidget* w) {
            w->findChild<QComboBox*>("cbGroup")->setCurrentText("Spare");
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }
    // Left keeps Lab even after the confirmed choice of Spare, so whoever opens the dialog has to
    // set the group from m_strGroup.
    QCOMPARE(fx.rxLeft->GetGroup(), QString("Lab"));
}

QTEST_MAIN(TestDlgRxChangeGroup)
#include "tst_dlgrxchangegroup.moc"
