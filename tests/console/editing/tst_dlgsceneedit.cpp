// The layout dialog over the editing fixture: what it shows in both modes, its refusals in their order, the
// layout it creates or renames, sizes beyond its boxes, and its texts after a language change.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include "console/editing/dlgsceneedit.h"
#include "core/layout/qxiscene.h"
#include "uisupport/consolefixture.h"
#include "uisupport/editfixture.h"

// Each test builds a fixture, opens CDlgSceneEdit over it, drives the widgets by object name and
// then compares the dialog with the layout manager. A null layout opens the dialog in create mode,
// an existing one in edit mode. In create mode SetVideoWall() picks the wall, accept() checks the
// names, and GetScene() hands out the new layout. The fixture is declared before the dialog, so
// the layouts outlive the widgets that show them. Where a refusal is expected, a BoxAnswerer has
// to be in place before OK is pressed or accept() is called.
class TestDlgSceneEdit : public QObject
{
    Q_OBJECT

private slots:
    void createForm();
    void refusals_data();
    void refusals();
    void refusalWithoutAnyWall();
    void createdLayout_data();
    void createdLayout();
    void editMode();
    void sizesBeyondTheBoxes();
    void languageChange();

private:
    // Searches the whole child tree and gives null when type or object name does not match. The
    // tests dereference the result at once, so renaming a widget in the form means renaming it
    // here too.
    template <typename T> static T* W(QWidget* p, const char* name) { return p->findChild<T*>(name); }
};

void TestDlgSceneEdit::createForm()
{
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    CDlgSceneEdit dlg(nullptr);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QString("Create Layout"));
    auto* pWall = W<QComboBox>(&dlg, "edtName");
    QCOMPARE(pWall->count(), 2);
    // SetVideoWall() is not called here, so the box shows its first entry out of W1 and W2.
    QCOMPARE(pWall->currentText(), QString("W1"));
    QVERIFY(!pWall->isEnabled());
    QVERIFY(!W<QComboBox>(&dlg, "cbRowCount")->isEnabled());
    // Without SetVideoWall() the wall's own size is not taken over: the box shows 3, while a
    // layout created for W1 in createdLayout() gets 1 row.
    QCOMPARE(W<QComboBox>(&dlg, "cbRowCount")->currentText(), QString("3"));
    // A child of a hidden dialog is never visible, so these two checks say something only because
    // show() ran first.
    QVERIFY(!W<QComboBox>(&dlg, "cbLocation")->isVisible());
    QVERIFY(!W<QComboBox>(&dlg, "cbGroup")->isVisible());
    QCOMPARE(dlg.focusWidget(), W<QLineEdit>(&dlg, "edtLayout"));
    QCOMPARE(W<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Ok)->text(), QString("Ok"));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!dlg.GetScene());
}

void TestDlgSceneEdit::refusals_data()
{
    QTest::addColumn<QString>("wall");      // forced into the disabled box; "*" keeps W1
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Both names are empty in this row and the wall's message is expected, which pins the order:
    // the wall name is checked before the layout name.
    QTest::newRow("empty wall name") << "" << "" << "Enter a Video wall name." << "edtName";
    QTest::newRow("wall name with '-' before the layout's") << "W-1" << "" << "Name '-' error." << "edtName";
    QTest::newRow("wall name with a blank") << "W 1" << "x" << "Name ' ' error." << "edtName";
    QTest::newRow("empty layout name") << "*" << "" << "Enter a layout name." << "edtLayout";
    QTest::newRow("'-'") << "*" << "x-y" << "Name '-' error." << "edtLayout";
    QTest::newRow("blank") << "*" << "a b" << "Name ' ' error." << "edtLayout";
    // The blank stands before the '-' in this name, yet the '-' is reported: the order of the
    // checks decides, not the position in the text.
    QTest::newRow("blank and '-'") << "*" << "a -b" << "Name '-' error." << "edtLayout";
    // Create mode sends the focus to the wall-name box, which has none while disabled.
    QTest::newRow("taken") << "*" << "A" << "Name \"W1-A\" exists. Use another name." << "edtLayout";
}

void TestDlgSceneEdit::refusals()
{
    QFETCH(QString, wall);
    QFETCH(QString, layout);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    // Taken before the dialog opens, to prove at the end that a refusal added no layout.
    const int layouts = fx.Mgr().GetSceneCount();
    CDlgSceneEdit dlg(nullptr);
    dlg.SetVideoWall(fx.Mgr().GetVideoWall("W1"));
    dlg.show();
    // Filling the box is not enough. A disabled widget cannot take the focus, and the wall-name
    // rows expect it on edtName after the refusal.
    if (wall != "*") {
        // The box is disabled for the operator; a project can still hand it such a name.
        W<QComboBox>(&dlg, "edtName")->setEnabled(true);
        W<QComboBox>(&dlg, "edtName")->setEditText(wall);
    }
    W<QLineEdit>(&dlg, "edtLayout")->setText(layout);
    BoxAnswerer boxes;
    W<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().title, QString());
    QCOMPARE(boxes.Boxes().first().text, message);
    QCOMPARE(boxes.Boxes().first().icon, QMessageBox::Critical);
    // Rejected is also the result a dialog starts with, so it is the visibility that shows the
    // refusal did not close it.
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // The named widget, or the line edit inside the named box.
    QWidget* pFocus = dlg.focusWidget();
    // Climbs from an unnamed inner widget to the nearest named parent. Without any focus the loop
    // ends at null, which then compares as an empty name.
    while (pFocus && pFocus->objectName().isEmpty())
        pFocus = pFocus->parentWidget();
    QCOMPARE(pFocus ? pFocus->objectName() : QString(), focus);
    QCOMPARE(fx.Mgr().GetSceneCount(), layouts);
    QVERIFY(!dlg.GetScene());
}

void TestDlgSceneEdit::refusalWithoutAnyWall()
{
    ConsoleFixture fx;
    CDlgSceneEdit dlg(nullptr);
    dlg.show();
    QCOMPARE(W<QComboBox>(&dlg, "edtName")->count(), 0);
    // The layout name is a valid one, so the refusal can come only from the missing wall.
    W<QLineEdit>(&dlg, "edtLayout")->setText("Day");
    BoxAnswerer boxes;
    dlg.accept();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().text, QString("Enter a Video wall name."));
    QCOMPARE(fx.Mgr().GetSceneCount(), 0);
}

void TestDlgSceneEdit::createdLayout_data()
{
    QTest::addColumn<QString>("wall");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("location");
    // The first wall's name is already shown: its layouts' location is not taken over.
    QTest::newRow("first wall") << "W1" << "Night" << "W1-Night" << 1 << 2 << "Lab" << "";
    // Desk is the location that createdLayout() gives W2-Day. Changing the shown wall from W1 to
    // W2 carries it into the new layout.
    QTest::newRow("another wall") << "W2" << "Night" << "W2-Night" << 2 << 2 << "Lab" << "Desk";
    QTest::newRow("a tab is no blank") << "W2" << "a\tb" << "W2-a\tb" << 2 << 2 << "Lab" << "Desk";
}

void TestDlgSceneEdit::createdLayout()
{
    QFETCH(QString, wall);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QString, group);
    QFETCH(QString, location);
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    // The W2 rows need a location to find in the new layout. W1-A has one already, Hall, and still
    // the W1 row expects an empty text.
    fx.w2day->SetLocation("Desk");
    CDlgSceneEdit dlg(nullptr);
    dlg.SetVideoWall(fx.Mgr().GetVideoWall(wall));
    W<QLineEdit>(&dlg, "edtLayout")->setText(typed);
    BoxAnswerer boxes;
    // exec() does not return until the dialog closes, so the press on OK is prepared first and
    // runs inside its event loop.
    ModalDriver ok([](QWidget* w) {
        W<QDialogButtonBox>(w, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QCOMPARE(boxes.Count(), 0);
    CQXIScene* pNew = dlg.GetScene();
    QVERIFY(pNew);
    // The dialog hands out the object the manager holds, not a copy. It is found under wall name,
    // '-' and typed text: "W1" and "Night" give "W1-Night".
    QCOMPARE(fx.Mgr().GetScene(name), pNew);
    QCOMPARE(pNew->GetRowCount(), rows);
    QCOMPARE(pNew->GetColCount(), cols);
    QCOMPARE(pNew->GetGroup(), group);
    QCOMPARE(pNew->GetLocation(), location);
}

void TestDlgSceneEdit::editMode()
{
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    // Two different numbers, so that rows and columns swapped on reading or writing would show.
    fx.w1a->SetRowCol(2, 3);
    {
        CDlgSceneEdit dlg(fx.w1a);
        QCOMPARE(dlg.windowTitle(), QString("Eidt Layout"));
        QCOMPARE(W<QComboBox>(&dlg, "edtName")->currentText(), QString("W1"));
        // The stored name W1-A is split at the '-': W1 goes to the wall box and A to this field.
        QCOMPARE(W<QLineEdit>(&dlg, "edtLayout")->text(), QString("A"));
        QCOMPARE(W<QComboBox>(&dlg, "cbRowCount")->currentText(), QString("2"));
        QCOMPARE(W<QComboBox>(&dlg, "cbColCount")->currentText(), QString("3"));
        QCOMPARE(W<QComboBox>(&dlg, "cbLocation")->currentText(), QString("Hall"));
        QCOMPARE(W<QComboBox>(&dlg, "cbGroup")->currentText(), QString("Lab"));
        // Another layout's name is refused, with the layout name selected.
        dlg.show();
        W<QLineEdit>(&dlg, "edtLayout")->setText("B");
        BoxAnswerer boxes;
        dlg.accept();
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Boxes().first().text, QString("Name \"W1-B\" exists. Use another name."));
        QCOMPARE(W<QLineEdit>(&dlg, "edtLayout")->selectedText(), QString("B"));
        QCOMPARE(fx.w1a->GetName(), QString("W1-A"));
        // A change of letter case only is a rename.
        W<QLineEdit>(&dlg, "edtLayout")->setText("a");
        dlg.accept();
        // The same BoxAnswerer has been counting since the refusal, so a count still at 1 means
        // the second accept() asked nothing.
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.GetScene(), fx.w1a);
    }
    QCOMPARE(fx.w1a->GetName(), QString("W1-a"));
    // Size, location and group were not touched in the dialog and must come back from its boxes as
    // they went in.
    QCOMPARE(fx.w1a->GetRowCount(), 2);
    QCOMPARE(fx.w1a->GetColCount(), 3);
    QCOMPARE(fx.w1a->GetLocation(), QString("Hall"));
    QCOMPARE(fx.w1a->GetGroup(), QString("Lab"));

    // A name without '-': the whole name is the wall's; the saved name gains the typed part.
    {
        CDlgSceneEdit dlg(fx.x);
        QCOMPARE(W<QComboBox>(&dlg, "edtName")->currentText(), QString("X"));
        QCOMPARE(W<QLineEdit>(&dlg, "edtLayout")->text(), QString());
        W<QLineEdit>(&dlg, "edtLayout")->setText("Day");
        BoxAnswerer boxes;
        dlg.accept();
        QCOMPARE(boxes.Count(), 0);
    }
    QCOMPARE(fx.x->GetName(), QString("X-Day"));
    // A group outside the list becomes the list's first; a location outside it the empty text.
    QCOMPARE(fx.x->GetGroup(), fx.Mgr().GetGroupNameAt(0));
    QCOMPARE(fx.x->GetLocation(), QString());
}

// The boxes offer 1 to 16: a larger size from a project file is kept on edit (never emptied), and a new
// layout of a larger wall takes the wall's own size.
void TestDlgSceneEdit::sizesBeyondTheBoxes()
{
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    // 20 rows lie beyond the box and 4 columns within it, so one dialog covers both cases.
    fx.w1a->SetRowCol(20, 4);
    QVERIFY(fx.w1a->CreateVWRegion(T_VWRegion{0, 0, 0, 2, 2, 0, 0, 0, 0, false, "vw"}));
    // Cell (19, 3) is the last one of a 20 by 4 grid. If accept() made the layout even one row or
    // column smaller, this unit would be lost.
    fx.w1a->GetCell(19, 3)->rx = fx.rxLeft;
    {
        CDlgSceneEdit dlg(fx.w1a);
        // The box has no entry for 20, so its text is empty. accept() must take that as "keep the
        // size", not as a number.
        QCOMPARE(W<QComboBox>(&dlg, "cbRowCount")->currentText(), QString());
        QCOMPARE(W<QComboBox>(&dlg, "cbColCount")->currentText(), QString("4"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    QCOMPARE(fx.w1a->GetRowCount(), 20);
    QCOMPARE(fx.w1a->GetColCount(), 4);
    QCOMPARE(fx.w1a->GetVWRegionList().size(), 1);
    QCOMPARE(fx.w1a->GetCell(19, 3)->rx, fx.rxLeft);

    CQXIScene* pWall = fx.Mgr().GetVideoWall("W2");
    // Must happen before SetVideoWall(), from which the dialog learns of the wall. Both numbers
    // are above 16, so neither can come from a box.
    pWall->SetRowCol(18, 17);
    CDlgSceneEdit dlg(nullptr);
    dlg.SetVideoWall(pWall);
    W<QLineEdit>(&dlg, "edtLayout")->setText("Big");
    dlg.accept();
    QVERIFY(dlg.GetScene());
    QCOMPARE(dlg.GetScene()->GetRowCount(), 18);
    QCOMPARE(dlg.GetScene()->GetColCount(), 17);
}

void TestDlgSceneEdit::languageChange()
{
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    CDlgSceneEdit dlg(fx.w1a);
    QTranslator tr;
    // The translation file is expected next to the test program, so the test fails here when it
    // was not put there.
    QVERIFY(tr.load(QDir(QCoreApplication::applicationDirPath()).filePath("zh_CN.qm")));
    QVERIFY(QCoreApplication::installTranslator(&tr));
    const QString title = QCoreApplication::translate("CDlgSceneEdit", "Eidt Layout");
    const QString label = QCoreApplication::translate("CDlgSceneEdit", "Layout Name:");
    const QString ok = QCoreApplication::translate("CDlgSceneEdit", "Ok");
    // Guards the comparisons below: with an untranslated text they would pass even if the dialog
    // ignored the language change.
    QVERIFY(title != "Eidt Layout");
    QVERIFY(label != "Layout Name:");
    // The change reaches the dialog as an event, so the title is polled. Once it has changed, the
    // label can be compared directly.
    QTRY_COMPARE(dlg.windowTitle(), title);
    QCOMPARE(W<QLabel>(&dlg, "label_12")->text(), label);
    // QDialogButtonBox resets the texts of its standard buttons itself on a language change, so
    // the dialog's own text is awaited separately.
    QTRY_COMPARE(W<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Ok)->text(), ok);
    // What the dialog shows of the layout stays.
    QCOMPARE(W<QLineEdit>(&dlg, "edtLayout")->text(), QString("A"));
    QCOMPARE(W<QComboBox>(&dlg, "cbRowCount")->currentText(), QString("1"));
    // Removing the translator is a language change as well, and the dialog has to follow it back
    // to the source text.
    QCoreApplication::removeTranslator(&tr);
    QTRY_COMPARE(dlg.windowTitle(), QString("Eidt Layout"));
}

// Supplies main() with an application object. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDlgSceneEdit)
#include "tst_dlgsceneedit.moc"
