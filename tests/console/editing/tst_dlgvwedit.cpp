// The video-wall dialog: its refusals in their order, the wall it creates in the manager, editing a wall's
// name and group, and the flag its callers read after OK, Cancel and Escape.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "console/editing/dlgvwedit.h"
#include "core/layout/qxiscene.h"
#include "support/applyrig.h"
#include "uisupport/consolefixture.h"
#include "uisupport/editfixture.h"

// Each test builds a fixture with its own manager, fills the dialog's child widgets, presses a
// standard button and then compares the dialog's getters with the walls the manager holds. The
// dialog is handed only the wall to edit, or null for a new one, so the manager has to be in place
// before it is constructed. Tests that call show() click directly; those that call exec() need a
// ModalDriver set up first, because exec() returns only once the dialog has closed.
class TestDlgVWEdit : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void newWallWithDefaults();
    void editMode();
    void cancelAndEscape();

private:
    // findChild searches the whole child tree and gives null for an unknown name or another type.
    // Callers dereference the result at once, so these names must match the dialog's object names.
    template <typename T> static T* W(QWidget* p, const char* name) { return p->findChild<T*>(name); }
    // Static, so the ModalDriver lambdas can call it without capturing the test object.
    static QPushButton* Button(QWidget* p, QDialogButtonBox::StandardButton b)
    {
        return W<QDialogButtonBox>(p, "buttonBox")->button(b);
    }
};

void TestDlgVWEdit::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");   // empty: accepted
    QTest::newRow("empty") << "" << "Enter a video wall name.";
    QTest::newRow("'-'") << "a-b" << "Name '-' error.";
    QTest::newRow("blank") << "a b" << "Name ' ' error.";
    // Breaks both character rules, and the expected text pins that '-' is reported ahead of the
    // blank.
    QTest::newRow("'-' and blank") << "a- b" << "Name '-' error.";
    QTest::newRow("taken") << "W1" << "Name \"W1\" exists. Use another name.";
    // Differs from the existing W1 only in case, so the duplicate check must be case-sensitive.
    QTest::newRow("other letter case") << "w1" << "";
    QTest::newRow("punctuation, no letters only") << "Wall_#1." << "";
    // A length limit on the line edit would cut the text, and the lookup by the full name in
    // refusals() would then miss the wall.
    QTest::newRow("81 characters") << QString(81, 'x') << "";
    QTest::newRow("a tab is no blank") << "a\tb" << "";
}

void TestDlgVWEdit::refusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    const int walls = fx.Mgr().GetVideoWallCount();
    CDlgVWEdit dlg(nullptr);
    dlg.show();
    W<QLineEdit>(&dlg, "leName")->setText(name);
    // Must exist before the click: a refusal box runs its own event loop inside click(), which
    // would otherwise wait for an answer.
    BoxAnswerer boxes;
    Button(&dlg, QDialogButtonBox::Ok)->click();
    if (message.isEmpty()) {
        QCOMPARE(boxes.Count(), 0);
        QVERIFY(dlg.IsAccepted());
        QCOMPARE(fx.Mgr().GetVideoWallCount(), walls + 1);
        QCOMPARE(dlg.GetVideoWall(), fx.Mgr().GetVideoWall(name));
        return;
    }
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().text, message);
    QCOMPARE(boxes.Boxes().first().title, QString());
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.IsAccepted());
    // focusWidget() on the dialog names the child that holds focus within it, even if the window
    // itself is not active.
    QCOMPARE(dlg.focusWidget(), W<QLineEdit>(&dlg, "leName"));
    QCOMPARE(fx.Mgr().GetVideoWallCount(), walls);
    QVERIFY(!dlg.GetVideoWall());
}

void TestDlgVWEdit::newWallWithDefaults()
{
    // A freshly loaded product table leaves the manager without group records.
    ApplyRig fx;
    QVERIFY(fx.IsLoaded());
    // The dialog takes no manager argument, so the global is pointed at this rig's manager and put
    // back once the first half is done.
    CQXIDevMgr* pPrev = g_pDevMgr;
    g_pDevMgr = &fx.Mgr();
    // With no group records, the "ungrouped" seen below cannot come from one.
    QCOMPARE(fx.Mgr().GetGroupCount(), 0);
    CDlgVWEdit dlg(nullptr);
    QCOMPARE(dlg.windowTitle(), QString("Create Video Wall"));
    QCOMPARE(W<QComboBox>(&dlg, "cbRow")->currentText(), QString("16"));
    QCOMPARE(W<QComboBox>(&dlg, "cbGroup")->currentText(), QString("ungrouped"));
    QCOMPARE(Button(&dlg, QDialogButtonBox::Ok)->text(), QString("OK"));
    W<QLineEdit>(&dlg, "leName")->setText("Hall");
    ModalDriver ok([](QWidget* w) { Button(w, QDialogButtonBox::Ok)->click(); });
    dlg.exec();
    QVERIFY(dlg.IsAccepted());
    QCOMPARE(fx.Mgr().GetVideoWallCount(), 1);
    CQXIScene* pWall = fx.Mgr().GetVideoWallAt(0);
    QCOMPARE(dlg.GetVideoWall(), pWall);
    QCOMPARE(pWall->GetName(), QString("Hall"));
    QCOMPARE(pWall->GetRowCount(), 16);
    QCOMPARE(pWall->GetColCount(), 16);
    QCOMPARE(pWall->GetSequence(), 0);
    QCOMPARE(pWall->GetGroup(), QString("ungrouped"));
    // A wall is a CQXIScene too, but it must not be counted among the layouts.
    QCOMPARE(fx.Mgr().GetSceneCount(), 0);
    QCOMPARE(dlg.GetOldName(), QString());
    g_pDevMgr = pPrev;

    // Chosen sizes and group.
    EditFixture efx;
    CDlgVWEdit dlg2(nullptr);
    dlg2.SetGroup("Spare");
    dlg2.SetGroup("spare");   // no such item: kept
    // Unequal numbers, so that swapped rows and columns would show up as 5 x 3.
    W<QComboBox>(&dlg2, "cbRow")->setCurrentText("3");
    W<QComboBox>(&dlg2, "cbCol")->setCurrentText("5");
    W<QLineEdit>(&dlg2, "leName")->setText("Side");
    dlg2.show();
    Button(&dlg2, QDialogButtonBox::Ok)->click();
    CQXIScene* pSide = efx.Mgr().GetVideoWall("Side");
    QVERIFY(pSide);
    QCOMPARE(QList<int>({pSide->GetRowCount(), pSide->GetColCount()}), QList<int>({3, 5}));
    QCOMPARE(pSide->GetGroup(), QString("Spare"));
}

void TestDlgVWEdit::editMode()
{
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    CQXIScene* pWall = fx.Mgr().GetVideoWall("W1");
    // With 20 rows the combo falls back to 16. If OK wrote the combo back, the wall would shrink
    // to 16 and the later check for 20 would fail.
    pWall->SetRowCol(20, 2);
    CDlgVWEdit dlg(pWall);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QString("Edit Video Wall"));
    QCOMPARE(W<QLineEdit>(&dlg, "leName")->text(), QString("W1"));
    QCOMPARE(W<QComboBox>(&dlg, "cbRow")->currentText(), QString("16"));   // 20 has no item
    QCOMPARE(W<QComboBox>(&dlg, "cbCol")->currentText(), QString("2"));
    QVERIFY(!W<QComboBox>(&dlg, "cbRow")->isEnabled());
    QCOMPARE(W<QComboBox>(&dlg, "cbGroup")->currentText(), QString("Lab"));
    QCOMPARE(dlg.GetOldName(), QString("W1"));
    QCOMPARE(dlg.GetOldGroup(), QString("Lab"));

    BoxAnswerer boxes;
    W<QLineEdit>(&dlg, "leName")->setText("W2");
    Button(&dlg, QDialogButtonBox::Ok)->click();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().text, QString("Name \"W2\" exists. Use another name."));
    QCOMPARE(pWall->GetName(), QString("W1"));

    // Its own name passes; the group moves; the size stays.
    W<QLineEdit>(&dlg, "leName")->setText("W1");
    W<QComboBox>(&dlg, "cbGroup")->setCurrentText("Spare");
    Button(&dlg, QDialogButtonBox::Ok)->click();
    // Still the one box from the W2 refusal, so keeping W1 raised no second.
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(dlg.IsAccepted());
    QCOMPARE(pWall->GetGroup(), QString("Spare"));
    QCOMPARE(pWall->GetRowCount(), 20);
    // The wall is now in Spare, yet the dialog still reports the group it had on opening.
    QCOMPARE(dlg.GetOldGroup(), QString("Lab"));

    CDlgVWEdit rename(pWall);
    rename.show();
    W<QLineEdit>(&rename, "leName")->setText("Front");
    Button(&rename, QDialogButtonBox::Ok)->click();
    QVERIFY(rename.IsAccepted());
    // The new name finds the same object: the wall is renamed in place, not replaced.
    QCOMPARE(fx.Mgr().GetVideoWall("Front"), pWall);
    QCOMPARE(rename.GetOldName(), QString("W1"));
    QCOMPARE(rename.GetVideoWall(), pWall);
    QCOMPARE(fx.Mgr().GetVideoWallCount(), 2);
}

void TestDlgVWEdit::cancelAndEscape()
{
    EditFixture fx;
    QVERIFY(fx.IsLoaded());
    CQXIScene* pWall = fx.Mgr().GetVideoWall("W2");
    // Null runs the create mode and W2 the edit mode, each closed both ways. The cast gives the
    // list a single element type, which a bare nullptr would not.
    for (CQXIScene* pEdited : {static_cast<CQXIScene*>(nullptr), pWall}) {
        for (bool bEscape : {false, true}) {
            CDlgVWEdit dlg(pEdited);
            W<QLineEdit>(&dlg, "leName")->setText("Other");
            ModalDriver close([bEscape](QWidget* w) {
                if (bEscape)
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    Button(w, QDialogButtonBox::Cancel)->click();
            });
            const int result = dlg.exec();
            // Shows that the dialog was closed by the driver and not by something else.
            QVERIFY(close.Ran());
            // Cancel closes through accept: callers read the flag.
            QCOMPARE(result, bEscape ? int(QDialog::Rejected) : int(QDialog::Accepted));
            QVERIFY(!dlg.IsAccepted());
            QVERIFY(!fx.Mgr().GetVideoWall("Other"));
            QCOMPARE(pWall->GetName(), QString("W2"));
            QCOMPARE(fx.Mgr().GetVideoWallCount(), 2);
        }
    }
}

QTEST_MAIN(TestDlgVWEdit)
#include "tst_dlgvwedit.moc"
