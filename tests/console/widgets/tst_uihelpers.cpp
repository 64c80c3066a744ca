/*
 * Checks the shared widget helpers: the name rule inside a real line edit, the message boxes, the
 * scene status icons and the signal guard. The box tests need a BoxAnswerer made before the box
 * opens, because it presses Enter and records what it saw while the helper waits for the answer.
 * They also lean on initTestCase, which turns on the trace that one of them expects.
 */
#include <QApplication>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QTest>

#include "console/widgets/uihelpers.h"
#include "uisupport/consolefixture.h"

Q_DECLARE_METATYPE(QMessageBox::Icon)

class TestUiHelpers : public QObject
{
    Q_OBJECT
private slots:
    // The box helper's trace of each box is checked; it stays quiet unless turned on.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("roomdesk.console.boxes.debug=true")); }
    void nameRuleWhileTyping_data();
    void nameRuleWhileTyping();
    void boxKinds();
    void questionEnterGivesNo();
    void statusIcons();
    void nestedBlockers();
};

void TestUiHelpers::nameRuleWhileTyping_data()
{
    QTest::addColumn<QString>("typed");     // typed key by key
    QTest::addColumn<QString>("pasted");    // then pasted at once
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("acceptable");
    const QString eighty(80, QLatin1Char('x'));
    // Two characters are the least that is acceptable; the rows below with one and none stay in
    // the edit but do not count as finished.
    QTest::newRow("two letters") << "ab" << "" << "ab" << true;
    QTest::newRow("colon refused") << "a:b" << "" << "ab" << true;
    QTest::newRow("one character") << "a" << "" << "a" << false;
    QTest::newRow("empty") << "" << "" << "" << false;
    QTest::newRow("eighty") << eighty << "" << eighty << true;
    // The limit is 80 characters: the "y" is refused as it is typed and the 80 before it stay.
    QTest::newRow("81st refused") << eighty + "y" << "" << eighty << true;
    // Each forbidden character is typed on its own, so each is dropped alone and the "a" and "b"
    // around them remain.
    QTest::newRow("each excluded") << "a\\/:*?\"<>|()b" << "" << "ab" << true;
    // A paste is judged as a whole: "ab" and "c(d" would make "abc(d", which breaks the rule, so
    // not even the "c" gets in. Typed key by key, the same text would lose only the parenthesis.
    QTest::newRow("paste with parenthesis") << "ab" << "c(d" << "ab" << true;
    QTest::newRow("paste allowed") << "ab" << "c d" << "abc d" << true;
    QTest::newRow("pasted chinese") << "" << QString::fromUtf8("会议室") << QString::fromUtf8("会议室") << true;
}

void TestUiHelpers::nameRuleWhileTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    QFETCH(bool, acceptable);
    QLineEdit edit;
    QRegExpValidator validator(GetNameRegExp());
    edit.setValidator(&validator);
    edit.show();
    // One call for each character lets the validator decide on every key separately, as it does
    // for a user.
    for (const QChar c : typed)
        QTest::keyClicks(&edit, QString(c));
    // insert() puts the text in at the cursor in one step and keeps the old text when the
    // validator refuses the result.
    if (!pasted.isEmpty())
        edit.insert(pasted);
    QCOMPARE(edit.text(), expected);
    // The validator lets an unfinished name stand while it is typed, so the text being kept does
    // not mean that it is acceptable. "a" is kept and still gives false here.
    QCOMPARE(edit.hasAcceptableInput(), acceptable);
    QVERIFY(GetNameRegExp().caseSensitivity() == Qt::CaseSensitive);
}

void TestUiHelpers::boxKinds()
{
    struct Case {
        const char* name;
        // A function and not a result, so that the box opens only when the loop calls it, after
        // the answerer has been made.
        std::function<int()> open;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString defaultButton;
        int result;
    };
    const QList<Case> cases = {
        {"information", [] { return MsgInformation(nullptr, QString(), "info text"); }, QMessageBox::Information,
         {"OK"}, "", QMessageBox::Ok},
        {"critical", [] { return MsgCritical(nullptr, QString(), "critical text"); }, QMessageBox::Critical,
         {"OK"}, "", QMessageBox::Ok},
        {"warning", [] {
             // Cancel is given as the default and is not the first button, so the result shows
             // that Enter follows the default and not the order.
             return MsgWarning(nullptr, "Title", "warn text", QMessageBox::Save | QMessageBox::Cancel,
                               QMessageBox::Cancel);
         }, QMessageBox::Warning, {"Save", "Cancel"}, "Cancel", QMessageBox::Cancel},
        {"question", [] {
             return int(MsgQuestion(nullptr, QString(), "question text", QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::Yes));
         }, QMessageBox::Question, {"Yes", "No"}, "Yes", QMessageBox::Yes},
    };
    for (const Case& c : cases) {
        // A new answerer for each case keeps the count at one and makes first() the box of this
        // case.
        BoxAnswerer answerer; // Enter: the default button, or the only one
        const int result = c.open();
        QCOMPARE(answerer.Count(), 1);
        const BoxAnswerer::T_Box box = answerer.Boxes().first();
        QVERIFY2(box.icon == c.icon, c.name);
        QCOMPARE(box.buttons, c.buttons);
        // The boxes with a single OK button report no default, and Enter still returns Ok.
        QCOMPARE(box.defaultButton, c.defaultButton);
        QCOMPARE(result, c.result);
    }
}

void TestUiHelpers::questionEnterGivesNo()
{
    QWidget parent;
    parent.show();
    BoxAnswerer answerer;
    // Must come before the box opens. The test also fails if this message never arrives, so the
    // line checks the trace as well as hiding it.
    QTest::ignoreMessage(QtDebugMsg, "message box (question): Sure?");
    const QMessageBox::StandardButton result
        = MsgQuestion(&parent, QString(), "Sure?", QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    QCOMPARE(result, QMessageBox::No);
    // An empty title is passed on as it is, with a parent window too; no other text is put in its
    // place.
    QCOMPARE(answerer.Boxes().first().title, QString());
    QCOMPARE(answerer.Boxes().first().defaultButton, QString("No"));
}

void TestUiHelpers::statusIcons()
{
    const struct {
        int status;
        const char* text;
        const char* icon;
    } cases[] = {
        {0, "Edit", ":/images/matrix_edit.ico"},
        {1, "Updated", ":/images/matrix_updated.ico"},
        {2, "Applied successfully", ":/images/matrix_apply_ok.ico"},
        {3, "Failed to apply", ":/images/matrix_apply_err.ico"},
    };
    for (const auto& c : cases) {
        // The old text proves that the helper writes its output each time, here and in the unknown
        // case below.
        QString text = "stale";
        const QIcon icon = GetSceneStatusIcon(E_SceneStatus(c.status), text);
        QCOMPARE(text, QString(c.text));
        QVERIFY2(!icon.isNull(), c.icon);
        // The compiled-in picture is there and readable through the ICO plugin.
        QCOMPARE(icon.pixmap(16, 16).toImage(), QIcon(c.icon).pixmap(16, 16).toImage());
        QVERIFY(!QImage(c.icon).isNull());
    }
    QString text = "stale";
    // 7 lies outside the known values 0 to 3: the icon is null and the text is cleared, not left
    // as "stale".
    QVERIFY(GetSceneStatusIcon(E_SceneStatus(7), text).isNull());
    QVERIFY(text.isEmpty());
}

void TestUiHelpers::nestedBlockers()
{
    QObject object;
    QSignalSpy spy(&object, &QObject::objectNameChanged);
    {
        CSignalBlocker outer(&object);
        {
            CSignalBlocker inner(&object);
            // Changed while blocked, so the spy does not see it. The change to "b" after the inner
            // guard has gone is the single signal counted at the end.
            object.setObjectName("a");
        }
        // The inner guard already unblocked.
        QVERIFY(!object.signalsBlocked());
        object.setObjectName("b");
    }
    QVERIFY(!object.signalsBlocked());
    QCOMPARE(spy.count(), 1);
    // The guard does not bring back the state it found: signals blocked before it was made are
    // unblocked once it goes.
    object.blockSignals(true);
    { CSignalBlocker guard(&object); }
    QVERIFY(!object.signalsBlocked());
    // A null object is accepted, both when the guard is made and when it goes.
    CSignalBlocker nothing(nullptr);
}

QTEST_MAIN(TestUiHelpers)
#include "tst_uihelpers.moc"
