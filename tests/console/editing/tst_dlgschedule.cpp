// The schedule list and its one-time editor: row texts, the selection rule, Add, Modify and double-click,
// Remove with its question, the editor's two refusals and what its OK writes into the record.
// Start times are picked minutes away from now, so no case races a minute boundary.

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QtTest>

#include "console/editing/dlgschedule.h"
#include "console/editing/dlgscheduleedit2.h"
#include "console/widgets/handleregistry.h"
#include "core/layout/qxiscene.h"
#include "uisupport/editfixture.h"

namespace {

// Puts schedule records into a fixture's project, opens the list dialog or its editor over them,
// and compares the widgets with the records. Record() builds the input, ListDialog opens the list
// and reads its rows, and SubmitEditor() fills the editor and presses OK. Records are shared by
// pointer: a row keeps its T_Schedule* under Qt::UserRole and the editor writes into that object,
// so tests look for changes through the pointer from AddScheduleRecord(). The list opens its
// editor and its question modally, so a ModalDriver must exist before the click that opens one.
// Records are added before the list dialog is constructed.
T_Schedule Record(int type, QDate start, QTime time, CQXIScene* pScene)
{
    // The end date and bDateLimit are not filled in here. They stay as T_Schedule sets them up
    // unless a test assigns them.
    T_Schedule s;
    s.nType = type;
    s.nStartYear = quint16(start.year());
    s.nStartMonth = quint16(start.month());
    s.nStartDay = quint16(start.day());
    s.nHour = quint8(time.hour());
    s.nMinute = quint8(time.minute());
    s.nSecond = quint8(time.second());
    s.bActive = true;
    // The same mask the editor writes on OK, so a record made with type 4 matches an edited one in
    // both fields.
    s.nWeekMask = 0xff;
    s.pScene = pScene;
    return s;
}

// A start a few minutes from now, to the minute.
QDateTime Soon(int minutes = 5)
{
    // Dropping the seconds loses less than a minute: five minutes from 10:00:59 is 10:05:59, cut
    // to 10:05:00, still more than four minutes ahead. The date comes from the sum, so a start
    // past midnight falls on the next day.
    QDateTime t = QDateTime::currentDateTime().addSecs(60 * minutes);
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

// Fills the editor's fields and presses OK; the text of a refusal box, empty when none showed.
QString SubmitEditor(QWidget* editor, int sceneIndex, const QDateTime& start, QWidget** focusAfter = nullptr)
{
    // An index of -1 clears the choice, which is how the "no layout" case gets its refusal.
    editor->findChild<QComboBox*>("cmbScenes")->setCurrentIndex(sceneIndex);
    editor->findChild<QDateEdit*>("dateEditStart")->setDate(start.date());
    editor->findChild<QTimeEdit*>("timeEdit")->setTime(start.time());
    QString text;
    // click() returns only after a refusal box is closed, so the driver that reads and closes it
    // comes first. It writes to text by reference. When OK is accepted no box appears, the lambda
    // does not run and text stays empty.
    ModalDriver box([&](QWidget* w) {
        text = BoxText(w);
        PressBoxButton(w, QMessageBox::Ok);
    }, editor);
    editor->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    // Read after the box has closed, when the editor has already moved the focus to the field it
    // complains about.
    if (focusAfter)
        *focusAfter = editor->focusWidget();
    return text;
}

// The list dialog together with its widgets, looked up once. The widgets are children of dlg, so
// the pointers are valid as long as the struct lives.
struct ListDialog
{
    CDlgSchedule dlg;
    QTreeWidget* tree;
    QPushButton* btnAdd;
    QPushButton* btnModify;
    QPushButton* btnRemove;
    bool exposed = false;

    ListDialog()
    {
        tree = dlg.findChild<QTreeWidget*>("treeWidget");
        btnAdd = dlg.findChild<QPushButton*>("btnAdd");
        btnModify = dlg.findChild<QPushButton*>("btnModify");
        btnRemove = dlg.findChild<QPushButton*>("btnRemove");
        dlg.show();
        // A QVERIFY at this place would leave only the constructor and let the test run on, so the
        // outcome is stored for the test to check.
        exposed = QTest::qWaitForWindowExposed(&dlg);
    }

    // The index must name an existing row, since topLevelItem() gives null beyond the end. The
    // three texts are layout name, date and time.
    QStringList Row(int i)
    {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        return {item->text(0), item->text(1), item->text(2)};
    }
};

} // namespace

// Each test makes its own EditFixture, so no record carries over from one test to the next.
class TestDlgSchedule : public QObject
{
    Q_OBJECT

private slots:
    void rowTexts_data();
    void rowTexts();
    void buttonsFollowTheSelection();
    void editorShowsTheRecord();
    void editorRefusals_data();
    void editorRefusals();
    void editorOkWritesAOneTimeSchedule();
    void addAppendsTheAcceptedRecord();
    void cancelledAddAddsNothing();
    void modifyAndDoubleClickEditTheRecordInPlace();
    void removeAsksThenRemovesEverySelectedRecord_data();
    void removeAsksThenRemovesEverySelectedRecord();
    void scheduleCheckRunsWhileTheListIsOpen();
};

void TestDlgSchedule::rowTexts_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("withScene");
    QTest::addColumn<QStringList>("texts");
    // Month and day are shown without a leading zero, hour and minute with one: 9 and 5 become
    // "09:05". The 42 seconds that rowTexts() puts into the record must not appear.
    QTest::newRow("5 Jan 2016 09:05") << 9 << 5 << true << QStringList({"W1-A", "2016-1-5", "09:05"});
    // A record without a layout still gets a row, with an empty first text.
    QTest::newRow("no layout, 23:59") << 23 << 59 << false << QStringList({"", "2016-1-5", "23:59"});
}

void TestDlgSchedule::rowTexts()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(bool, withScene);
    QFETCH(QStringList, texts);
    EditFixture fx;
    T_Schedule* rec = fx.Project().AddScheduleRecord(
        Record(4, QDate(2016, 1, 5), QTime(hour, minute, 42), withScene ? fx.w1a : nullptr));
    ListDialog d;
    QVERIFY(d.exposed);
    QCOMPARE(d.tree->topLevelItemCount(), 1);
    QCOMPARE(d.Row(0), texts);
    // The row must carry the project's own record, because Modify and Remove have to act on that
    // one and not on a copy.
    QCOMPARE(d.tree->topLevelItem(0)->data(0, Qt::UserRole).value<T_Schedule*>(), rec);
}

void TestDlgSchedule::buttonsFollowTheSelection()
{
    {
        // The inner block ends the first dialog and fixture before the second pair is made.
        EditFixture fx;
        ListDialog d;
        QVERIFY(!d.btnModify->isEnabled());
        QVERIFY(!d.btnRemove->isEnabled());
        QVERIFY(d.btnAdd->isEnabled());
    }
    EditFixture fx;
    for (int i = 0; i < 3; ++i)
        fx.Project().AddScheduleRecord(Record(4, QDate(2030, 1, 1 + i), QTime(8, 0), fx.x));
    ListDialog d;
    QCOMPARE(d.tree->topLevelItemCount(), 3);
    // Right after opening nothing is selected and yet both buttons are enabled, because the
    // selection rule starts with the first change of selection. The same empty selection after
    // clearSelection() below disables them.
    QVERIFY(d.tree->selectedItems().isEmpty());
    QVERIFY(d.btnModify->isEnabled());
    QVERIFY(d.btnRemove->isEnabled());
    d.tree->topLevelItem(0)->setSelected(true);
    QVERIFY(d.btnModify->isEnabled());
    d.tree->topLevelItem(2)->setSelected(true);
    // Modify works on a single record, so a second selected row switches it off, while Remove
    // accepts several.
    QVERIFY(!d.btnModify->isEnabled());
    QVERIFY(d.btnRemove->isEnabled());
    d.tree->clearSelection();
    QVERIFY(!d.btnModify->isEnabled());
    QVERIFY(!d.btnRemove->isEnabled());
}

void TestDlgSchedule::editorShowsTheRecord()
{
    EditFixture fx;
    T_Schedule rec = Record(2, QDate(2031, 3, 4), QTime(7, 8, 9), fx.x);
    CDlgScheduleEdit2 dlg(&rec);
    auto* cmb = dlg.findChild<QComboBox*>("cmbScenes");
    QCOMPARE(dlg.findChild<QDateEdit*>("dateEditStart")->date(), QDate(2031, 3, 4));
    QCOMPARE(dlg.findChild<QTimeEdit*>("timeEdit")->time(), QTime(7, 8, 9));
    QCOMPARE(cmb->count(), 4);
    QCOMPARE(cmb->itemText(3), QString("W2-Day"));
    // The combo box stores an integer handle for each layout, and the registry turns it back into
    // the layout.
    QCOMPARE(CHandleRegistry::Instance().Layout(cmb->itemData(3).toInt()), fx.w2day);
    QCOMPARE(cmb->currentText(), QString("X"));
    auto* box = dlg.findChild<QDialogButtonBox*>("buttonBox");
    QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), QString("Ok"));

    // A layout that the list no longer holds leaves nothing current.
    CQXIScene stray(&fx.Mgr(), "Stray");
    // This layout is built with the manager but is not one of the four entries, so the editor
    // finds no match for it.
    rec.pScene = &stray;
    CDlgScheduleEdit2 dlg2(&rec);
    QCOMPARE(dlg2.findChild<QComboBox*>("cmbScenes")->currentIndex(), -1);
}

void TestDlgSchedule::editorRefusals_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Used where the start must not be the cause of the refusal, and as the base for yesterday's
    // start.
    const QDateTime soon = Soon();
    QTest::newRow("no layout") << -1 << soon << "Select a scene to execute!" << "cmbScenes";
    // Two whole minutes keep the start in the past even if the seconds are ignored: 10:00:30
    // becomes 09:58:30.
    QTest::newRow("two minutes ago") << 0 << QDateTime::currentDateTime().addSecs(-120)
                                     << "Start datetime can not be earlier than the current datetime!"
                                     << "dateEditStart";
    // The time of day is normally ahead of the clock here, so the refusal depends on the date and
    // not on the time alone.
    QTest::newRow("yesterday") << 1 << soon.addDays(-1)
                               << "Start datetime can not be earlier than the current datetime!"
                               << "dateEditStart";
}

void TestDlgSchedule::editorRefusals()
{
    QFETCH(int, scene);
    QFETCH(QDateTime, start);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    EditFixture fx;
    T_Schedule rec = Record(3, QDate(2016, 1, 5), QTime(9, 5), nullptr);
    // Type 3, mask 0x1f and no layout all differ from what an accepted editor writes, so a write
    // made before the checks would be noticed.
    rec.nWeekMask = 0x1f;
    // A copy of the values, because the editor holds a pointer to rec itself.
    const T_Schedule before = rec;
    CDlgScheduleEdit2 dlg(&rec);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QWidget* focused = nullptr;
    QCOMPARE(SubmitEditor(&dlg, scene, start, &focused), message);
    QVERIFY(dlg.isVisible());
    // Stops the test before the null pointer would be used in the next line.
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), focus);
    QCOMPARE(rec.nType, before.nType);
    QCOMPARE(rec.nWeekMask, before.nWeekMask);
    QCOMPARE(rec.nStartYear, before.nStartYear);
    QCOMPARE(rec.nHour, before.nHour);
    QCOMPARE(rec.pScene, before.pScene);
}

void TestDlgSchedule::editorOkWritesAOneTimeSchedule()
{
    EditFixture fx;
    // As read from a project file: a date range on weekdays, not date-limited.
    T_Schedule rec = Record(2, QDate(2016, 1, 5), QTime(9, 5, 30), fx.x);
    // An end date far from the start, so the later comparison proves that OK replaces it with the
    // start date.
    rec.nEndYear = 2016, rec.nEndMonth = 6, rec.nEndDay = 30;
    rec.nWeekMask = 0x1f;
    rec.bActive = false;
    CDlgScheduleEdit2 dlg(&rec);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QDateTime start = Soon().addSecs(17);   // the seconds, which the field hides, are written too
    QCOMPARE(SubmitEditor(&dlg, 3, start), QString());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(rec.nType, 4);
    QCOMPARE(rec.nWeekMask, 0xff);
    QVERIFY(rec.bDateLimit);
    // The record came in inactive and must stay so: OK rewrites the timing and the layout, not
    // this flag.
    QVERIFY(!rec.bActive);
    QCOMPARE(rec.pScene, fx.w2day);
    QCOMPARE(QDate(rec.nStartYear, rec.nStartMonth, rec.nStartDay), start.date());
    // A one-time schedule ends on the day it starts, so the old end of 30 June 2016 is gone.
    QCOMPARE(QDate(rec.nEndYear, rec.nEndMonth, rec.nEndDay), start.date());
    QCOMPARE(QTime(rec.nHour, rec.nMinute, rec.nSecond), start.time());
}

void TestDlgSchedule::addAppendsTheAcceptedRecord()
{
    EditFixture fx;
    // With one record already present, the new one has to land at index 1, in the project as well
    // as in the list.
    fx.Project().AddScheduleRecord(Record(4, QDate(2030, 1, 1), QTime(8, 0), fx.x));
    ListDialog d;
    const QDateTime start = Soon();
    QString refusal;
    QDate shownDate;
    // currentIndex() is never -2, so a lambda that did not run cannot pass for the expected -1.
    int shownScene = -2;
    ModalDriver editor([&](QWidget* w) {
        // A new record opens on today with no layout chosen.
        shownDate = w->findChild<QDateEdit*>("dateEditStart")->date();
        shownScene = w->findChild<QComboBox*>("cmbScenes")->currentIndex();
        // Runs while the editor's own event loop is active. SubmitEditor() adds a second driver
        // for a refusal box on top of it.
        refusal = SubmitEditor(w, 1, start);
    }, &d.dlg);
    d.btnAdd->click();
    QVERIFY(editor.Ran());
    QCOMPARE(shownDate, QDate::currentDate());
    QCOMPARE(shownScene, -1);
    QCOMPARE(refusal, QString());

    QCOMPARE(fx.Mgr().m_listSchedule.size(), 2);
    const T_Schedule* rec = fx.Mgr().m_listSchedule.at(1);
    QCOMPARE(rec->nType, 4);
    QCOMPARE(rec->nWeekMask, 0xff);
    QVERIFY(rec->bDateLimit);
    // The editor leaves this flag alone, so a new record has to be active from the start.
    QVERIFY(rec->bActive);
    QCOMPARE(rec->pScene, fx.w1b);
    QCOMPARE(QDate(rec->nEndYear, rec->nEndMonth, rec->nEndDay), start.date());
    QCOMPARE(d.tree->topLevelItemCount(), 2);
    QCOMPARE(d.Row(1), QStringList({"W1-B",
                                    QString("%1-%2-%3").arg(start.date().year()).arg(start.date().month())
                                        .arg(start.date().day()),
                                    start.time().toString("HH:mm")}));
    QCOMPARE(d.tree->topLevelItem(1)->data(0, Qt::UserRole).value<T_Schedule*>(), rec);
}

void TestDlgSchedule::cancelledAddAddsNothing()
{
    EditFixture fx;
    ListDialog d;
    // Escape rejects a QDialog, the same way out as its Cancel button.
    ModalDriver editor([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, &d.dlg);
    d.btnAdd->click();
    QVERIFY(editor.Ran());
    // The project is checked as well as the list, since a record added before the editor opened
    // would have to be gone again.
    QVERIFY(fx.Mgr().m_listSchedule.isEmpty());
    QCOMPARE(d.tree->topLevelItemCount(), 0);
}

void TestDlgSchedule::modifyAndDoubleClickEditTheRecordInPlace()
{
    EditFixture fx;
    // An old start and type 3, so that the later rewrite changes each value that is compared.
    T_Schedule* first = fx.Project().AddScheduleRecord(Record(3, QDate(2016, 1, 5), QTime(9, 5), fx.x));
    T_Schedule* second = fx.Project().AddScheduleRecord(Record(4, QDate(2030, 2, 2), QTime(6, 0), fx.w1a));
    ListDialog d;

    // No current row: Modify opens nothing.
    {
        // Modify is enabled at this point, so the click does reach the dialog. The driver gives up
        // after 200 ms; if an editor did open, the lambda would close it and Ran() would fail the
        // test instead of leaving it stuck.
        ModalDriver none([](QWidget* w) { static_cast<QDialog*>(w)->reject(); }, &d.dlg, 200);
        d.btnModify->click();
        QTRY_VERIFY(none.TimedOut());
        QVERIFY(!none.Ran());
    }

    // Cancel leaves the record as it was.
    d.tree->setCurrentItem(d.tree->topLevelItem(0));
    {
        ModalDriver editor([](QWidget* w) {
            // A new choice is made before Escape, so an editor that wrote to the record ahead of
            // OK would be caught.
            w->findChild<QComboBox*>("cmbScenes")->setCurrentIndex(3);
            QTest::keyClick(w, Qt::Key_Escape);
        }, &d.dlg);
        d.btnModify->click();
        QVERIFY(editor.Ran());
    }
    QCOMPARE(first->nType, 3);
    QCOMPARE(first->pScene, fx.x);
    QCOMPARE(d.Row(0), QStringList({"X", "2016-1-5", "09:05"}));

    // OK rewrites the record itself and its row.
    const QDateTime start = Soon(7);
    {
        ModalDriver editor([&](QWidget* w) { SubmitEditor(w, 3, start); }, &d.dlg);
        d.btnModify->click();
        QVERIFY(editor.Ran());
    }
    QCOMPARE(fx.Mgr().m_listSchedule.size(), 2);
    // The same pointer at the same place: the record was changed, not replaced by a new one.
    QCOMPARE(fx.Mgr().m_listSchedule.at(0), first);
    QCOMPARE(first->nType, 4);
    QCOMPARE(first->pScene, fx.w2day);
    QCOMPARE(d.Row(0).at(0), QString("W2-Day"));
    QCOMPARE(d.Row(0).at(2), start.time().toString("HH:mm"));

    // A double-click on a row does the same for that row.
    QTreeWidgetItem* row = d.tree->topLevelItem(1);
    // visualItemRect() is in viewport coordinates, so the mouse events below go to viewport() and
    // not to the tree.
    const QPoint at = d.tree->visualItemRect(row).center();
    {
        ModalDriver editor([&](QWidget* w) { SubmitEditor(w, 2, start); }, &d.dlg);
        // An item view accepts a double-click only on the item that was pressed before it, so a
        // single click comes first.
        QTest::mouseClick(d.tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(d.tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(editor.Ran());
    }
    QCOMPARE(second->pScene, fx.x);
    QCOMPARE(d.Row(1).at(0), QString("X"));
}

void TestDlgSchedule::removeAsksThenRemovesEverySelectedRecord_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    // Rows 0 and 2 are selected, W1-A and X, which leaves W1-B.
    QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringList({"W1-B"});
    QTest::newRow("No") << int(QMessageBox::No) << QStringList({"W1-A", "W1-B", "X"});
}

void TestDlgSchedule::removeAsksThenRemovesEverySelectedRecord()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    EditFixture fx;
    for (CQXIScene* s : {fx.w1a, fx.w1b, fx.x})
        fx.Project().AddScheduleRecord(Record(4, QDate(2030, 1, 1), QTime(8, 0), s));
    ListDialog d;
    // The selected rows are not neighbours. Once row 0 is gone X moves from row 2 to row 1, so
    // removing by old row numbers would miss it.
    d.tree->topLevelItem(0)->setSelected(true);
    d.tree->topLevelItem(2)->setSelected(true);

    QString text, title;
    int defaultButton = 0;
    ModalDriver question([&](QWidget* w) {
        text = BoxText(w);
        title = w->windowTitle();
        auto* box = qobject_cast<QMessageBox*>(w);
        // A window that is not a QMessageBox leaves 0, which fails the comparison with No below.
        defaultButton = box ? int(box->standardButton(box->defaultButton())) : 0;
        PressBoxButton(w, answer);
    }, &d.dlg);
    d.btnRemove->click();
    QVERIFY(question.Ran());
    QCOMPARE(text, QString("Sure to delete selected schedule?"));
    QCOMPARE(title, QString());
    QCOMPARE(defaultButton, int(QMessageBox::No));

    QStringList names, rows;
    // qAsConst keeps the range-for from detaching the shared list. Each record here has a layout,
    // so pScene can be used without a check.
    for (T_Schedule* s : qAsConst(fx.Mgr().m_listSchedule))
        names << s->pScene->GetName();
    for (int i = 0; i < d.tree->topLevelItemCount(); ++i)
        rows << d.tree->topLevelItem(i)->text(0);
    QCOMPARE(names, left);
    // Project and list must agree, whichever answer was given.
    QCOMPARE(rows, left);
}

void TestDlgSchedule::scheduleCheckRunsWhileTheListIsOpen()
{
    EditFixture fx;
    const QDateTime due = QDateTime(QDate(2030, 1, 1), QTime(8, 0, 10));
    // The manager's clock is pinned to 08:00:10, ten seconds after the record's start, so the real
    // time plays no part.
    fx.Mgr().SetScheduleClock([due]() { return due; });
    fx.Project().AddScheduleRecord(Record(4, QDate(2030, 1, 1), QTime(8, 0), fx.x));
    // The spy records the layout only with its type registered.
    qRegisterMetaType<CQXIScene*>();
    QSignalSpy fired(&fx.Mgr(), &CQXIDevMgr::OnScheduleExec);
    CDlgSchedule dlg;
    bool firedWhileOpen = false;
    ModalDriver list([&](QWidget* w) {
        // qWaitFor() keeps processing events, so the manager can fire while exec() is still
        // running. It gives up after 5 seconds, and the dialog is closed in either case.
        firedWhileOpen = QTest::qWaitFor([&]() { return fired.count() > 0; }, 5000);
        static_cast<QDialog*>(w)->reject();
    });
    dlg.exec();
    // Also protects the next line, since first() must not be called on an empty spy.
    QVERIFY(firedWhileOpen);
    QCOMPARE(fired.first().at(0).value<CQXIScene*>(), fx.x);
}

QTEST_MAIN(TestDlgSchedule)
#include "tst_dlgschedule.moc"
