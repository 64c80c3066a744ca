// The group name dialog: titles, its two refusals in an About box that keeps it open, and the members its
// callers read back after OK, Cancel and Escape.

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "console/editing/dlgcreategroup.h"
#include "uisupport/editfixture.h"

class TestDlgCreateGroup : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTitleAndName_data();
    void opensWithTitleAndName();
    void okChecksTheName_data();
    void okChecksTheName();
    void enterInTheFieldPressesOk();
    void cancelAcceptsWithTheFlagCleared();
    void escapeRejectsAndKeepsTheName();
};

void TestDlgCreateGroup::opensWithTitleAndName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    // The title depends on the name passed in: an empty one means a new group.
    QTest::newRow("new group") << QString() << "Create Group";
    QTest::newRow("existing group") << "Lab" << "Edit Group";
}

void TestDlgCreateGroup::opensWithTitleAndName()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    CDlgCreateGroup dlg(name);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* leName = dlg.findChild<QLineEdit*>("leName");
    auto* kind = dlg.findChild<QComboBox*>("cbLocationOrGroup");
    QCOMPARE(dlg.windowTitle(), title);
    QCOMPARE(leName->text(), name);
    QCOMPARE(dlg.focusWidget(), leName);
    QCOMPARE(kind->currentText(), QString("Group"));
    QVERIFY(!kind->isEnabled());
    QVERIFY(!(dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
    // The state before a button is pressed: not accepted, type 0, and the name as passed in. OK
    // later sets the type to 1.
    QVERIFY(!dlg.m_bAccepted);
    QCOMPARE(dlg.m_nType, 0);
    QCOMPARE(dlg.m_strName, name);
}

void TestDlgCreateGroup::okChecksTheName_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");   // empty: accepted
    QTest::newRow("empty new name") << QString() << QString() << "Name cannot be empty!";
    QTest::newRow("emptied while editing") << "Lab" << QString() << "Name cannot be empty!";
    QTest::newRow("another group's name") << "Lab" << "Spare" << "Name already exists!";
    // "ungrouped" counts as a taken name like the others, although the operator did not create it
    // here.
    QTest::newRow("new name taken") << QString() << "ungrouped" << "Name already exists!";
    // A group may keep its own name: the check for duplicates must leave out the name the dialog
    // was opened with.
    QTest::newRow("unchanged name") << "Lab" << "Lab" << QString();
    // The comparison is exact. "lab" differs from "Lab" by case and " Lab " by its blanks, which
    // are not trimmed, so both are accepted beside the existing "Lab".
    QTest::newRow("differs in case only") << QString() << "lab" << QString();
    QTest::newRow("blanks kept as typed") << QString() << " Lab " << QString();
    QTest::newRow("dash and blank allowed") << "Spare" << "Floor-2 east" << QString();
}

void TestDlgCreateGroup::okChecksTheName()
{
    QFETCH(QString, opened);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    CDlgCreateGroup dlg(opened);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.findChild<QLineEdit*>("leName")->setText(typed);

    QString shownText, shownTitle;
    // Must be set up before the click: a refusal opens a modal box inside click(), which returns
    // only once the driver has pressed the box's OK.
    ModalDriver seen([&](QWidget* w) {
        shownText = BoxText(w);
        shownTitle = w->windowTitle();
        PressBoxButton(w, QMessageBox::Ok);
    });
    dlg.findChild<QPushButton*>("pbOK")->click();

    if (message.isEmpty()) {
        // An accepted name must bring up no box at all.
        QVERIFY(!seen.Ran());
        QVERIFY(dlg.m_bAccepted);
        QCOMPARE(dlg.m_strName, typed);
        QCOMPARE(dlg.m_nType, 1);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
    } else {
        QVERIFY(seen.Ran());
        QCOMPARE(shownText, message);
        QCOMPARE(shownTitle, QString());
        QVERIFY(dlg.isVisible());
        QVERIFY(!dlg.m_bAccepted);
        // After a refusal the member still holds the name the dialog was opened with, while the
        // field keeps what was typed. The operator can correct it there, as the focus is in the
        // field.
        QCOMPARE(dlg.m_strName, opened);
        QCOMPARE(dlg.findChild<QLineEdit*>("leName")->text(), typed);
        QCOMPARE(dlg.focusWidget(), dlg.findChild<QLineEdit*>("leName"));
    }
    QCOMPARE(fx.Mgr().GetGroupCount(), 3);   // the dialog registers nothing itself
}

void TestDlgCreateGroup::enterInTheFieldPressesOk()
{
    EditFixture fx;
    // The braces are needed: with round brackets this line would declare a function instead of a
    // dialog.
    CDlgCreateGroup dlg{QString()};
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* leName = dlg.findChild<QLineEdit*>("leName");
    leName->setText("Floor");
    // The key goes to the line edit, not to the button, so this checks that Return in the field
    // reaches OK.
    QTest::keyClick(leName, Qt::Key_Return);
    QVERIFY(dlg.m_bAccepted);
    QCOMPARE(dlg.m_strName, QString("Floor"));
}

void TestDlgCreateGroup::cancelAcceptsWithTheFlagCleared()
{
    EditFixture fx;
    CDlgCreateGroup dlg("Lab");
    // Set up before exec(), which blocks; the driver acts on the dialog from within its event
    // loop.
    ModalDriver driver([](QWidget* w) {
        w->findChild<QLineEdit*>("leName")->setText("Other");
        w->findChild<QPushButton*>("pbCancel")->click();
    });
    // Cancel ends with the same result code as OK, so a caller has to look at m_bAccepted and not
    // at what exec() returns. The name is emptied too: neither the old "Lab" nor the typed "Other"
    // is left.
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QVERIFY(!dlg.m_bAccepted);
    QCOMPARE(dlg.m_strName, QString());
}

void TestDlgCreateGroup::escapeRejectsAndKeepsTheName()
{
    EditFixture fx;
    CDlgCreateGroup dlg("Lab");
    ModalDriver driver([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    // Unlike Cancel, Escape gives Rejected and leaves the name as it was. The flag is false in
    // both cases, which makes it the one test that covers both ways out.
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(!dlg.m_bAccepted);
    QCOMPARE(dlg.m_strName, QString("Lab"));
}

QTEST_MAIN(TestDlgCreateGroup)
#include "tst_dlgcreategroup.moc"
