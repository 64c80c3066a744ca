// Language switching of the main window with the real translation files of the build: every open window
// follows, also when the English files are missing; the toolkit's own texts of its boxes; the stored choice; the menu under its button; and the
// lock of language.ini. Runs from a copy of itself, so the translation files and language.ini it moves
// and writes are those of its own program folder.

#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include "console/control/dlgselectirdev.h"
#include "console/window/devinfowidget.h"
#include "console/window/formgrouplist.h"
#include "console/window/framedevlist.h"
#include "console/window/logwidget.h"
#include "console/window/mainwindow.h"
#include "core/layout/qxiscene.h"
#include "platform/settingsstore.h"
#include "support/projectfixture.h"
#include "uisupport/pagesfixture.h"
#include "uisupport/programrunner.h"

namespace {

// Searches all descendants of w, not just direct children, and returns null when none has both
// this object name and type T. Callers use the result unchecked, so a name changed in a form has
// to be changed here too.
template <typename T> T* Child(QObject* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// One ideograph in U+4E00 to U+9FFF is enough. Latin letters, digits and full-width punctuation do
// not count, so "导入" is true while "TX" or a lone "：" (U+FF1A) is false, as is an empty text.
bool HasCjk(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// The texts a widget and its children show: titles, button, label and box texts, tree headers, actions.
QStringList Texts(QWidget* root)
{
    QStringList out{root->windowTitle()};
    // findChildren returns descendants only, so root is put in front to have its own text read as
    // well.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << b->text() << b->toolTip();
        else if (auto* l = qobject_cast<QLabel*>(w))
            out << l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            out << g->title();
        else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
            for (int c = 0; c < t->headerItem()->columnCount(); ++c)
                out << t->headerItem()->text(c);
        }
    }
    // Finds the actions owned inside root. An action that a tool bar only displays but does not
    // own is covered through the text of its button above.
    for (QAction* a : root->findChildren<QAction*>()) {
        // The Chinese entry names its language in Chinese whatever the interface shows.
        if (a->objectName() != QLatin1String("actionChinese"))
            out << a->text();
    }
    out.removeAll(QString());
    return out;
}

// The windows that must follow a switch, by name.
QList<QPair<QString, QWidget*>> Windows(MainWindow& w)
{
    // The tool bar stands for the main window. Searching w itself would also take in the five
    // widgets below, which are its descendants, and a failure could no longer name the window at
    // fault.
    return {{QStringLiteral("main window"), Child<QToolBar>(&w, "mainToolBar")},
            {QStringLiteral("TX list"), Child<CFrameDevList>(&w, "wgDevFrame")},
            {QStringLiteral("RX list"), Child<CFrameDevList>(&w, "wgDevFrame_ListRX")},
            {QStringLiteral("group tree"), Child<CFormGroupList>(&w, "wgDevFrame_GroupRx")},
            {QStringLiteral("information dock"), w.findChild<CDevinfoWidget*>()},
            {QStringLiteral("log dock"), w.findChild<CLogWidget*>()}};
}

// Names of the windows that show no Chinese at all (bChinese) or still some Chinese (!bChinese).
QStringList WindowsNotIn(MainWindow& w, bool bChinese)
{
    QStringList wrong;
    for (const auto& win : Windows(w)) {
        bool anyCjk = false;
        QString cjkText;
        for (const QString& t : Texts(win.second)) {
            if (HasCjk(t)) {
                anyCjk = true;
                cjkText = t;
                break;
            }
        }
        // The two directions differ in strictness: with bChinese true one Chinese text lets a
        // window pass, with bChinese false one leftover Chinese text lists it. That is why the
        // tests also compare single texts exactly after a switch to Chinese.
        if (anyCjk != bChinese)
            wrong << (win.first + (bChinese ? QString() : QStringLiteral(": ") + cjkText));
    }
    return wrong;
}

// The caption of a standard button, or why there is none.
QString ButtonText(QDialogButtonBox* pBox, QDialogButtonBox::StandardButton which)
{
    // A missing box or button gives a placeholder instead of a null access, so the comparison in
    // the test fails with a readable value, for example "<no button 1024>" for Ok (0x400).
    QPushButton* pButton = pBox ? pBox->button(which) : nullptr;
    return pButton ? pButton->text() : QStringLiteral("<no button %1>").arg(int(which));
}

QString ProgramFile(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

} // namespace

// QtTest runs init and cleanup around each data row. The rows share the global manager pointer,
// the stored language and the files in the program folder, so whatever a test changes there must
// be undone by cleanup or set again by init. The windows are locals of the test functions and are
// gone before cleanup deletes the fixture.
class TestMainWindowLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void switchBothWays_data();
    void switchBothWays();
    void storedChoiceAtNextStart();
    void menuUnderButton();
    void pageTitlesAndSelectorFollow();
    void toolkitTextsOfBoxes_data();
    void toolkitTextsOfBoxes();
    void languageIni_data();
    void languageIni();

private:
    // Takes a translation file out of the program folder until cleanup.
    void HideFile(const QString& name);

    // Owned here: created in init and deleted in cleanup, with g_pDevMgr pointing into it in
    // between.
    ProjectFixture* m_pFix = nullptr;
    // Original names, without ".off", of the files that were really renamed; cleanup gives them
    // their names back.
    QStringList m_hidden;
};

void TestMainWindowLanguage::init()
{
    m_pFix = new ProjectFixture;
    QVERIFY(m_pFix->IsLoaded());
    m_pFix->AddUnit(QStringLiteral("TXA-0001"), QStringLiteral("Stage"));
    m_pFix->AddUnit(QStringLiteral("RXA-0001"), QStringLiteral("Screen"));
    // Has to be set before a test function builds its MainWindow.
    g_pDevMgr = &m_pFix->Mgr();
    // This flag holds the stored language: true is Chinese, false is English. Each row therefore
    // starts in English unless it stores something else itself.
    QVERIFY(CSettingsStore::SetRegistered(false));
    // Checked before each row, so a file that is absent or still renamed is reported by name and
    // not as a puzzling wrong text later.
    for (const char* need : {"zh_CN.qm", "en_US.qm", "widgets_CN.qm"})
        QVERIFY2(QFile::exists(ProgramFile(QLatin1String(need))), need);
}

void TestMainWindowLanguage::cleanup()
{
    // Cleared before the fixture is deleted, so the global never points to a destroyed manager.
    g_pDevMgr = nullptr;
    delete m_pFix;
    m_pFix = nullptr;
    for (const QString& name : qAsConst(m_hidden))
        QFile::rename(ProgramFile(name + QStringLiteral(".off")), ProgramFile(name));
    m_hidden.clear();
    // A language.ini left behind would lock the language of the windows in the rows that follow.
    // Removing a file that does not exist just returns false.
    QFile::remove(ProgramFile(QStringLiteral("language.ini")));
    QFile::remove(ProgramFile(QStringLiteral("list.xml")));
}

void TestMainWindowLanguage::HideFile(const QString& name)
{
    // A failing QVERIFY leaves only this function, and the caller runs on with the failure
    // recorded. The name is noted after the rename, so cleanup does not try to restore a file that
    // was never moved.
    QVERIFY(QFile::rename(ProgramFile(name), ProgramFile(name + QStringLiteral(".off"))));
    m_hidden << name;
}

void TestMainWindowLanguage::switchBothWays_data()
{
    // Both rows expect the same results, because the English texts are also the source texts and
    // show when no translation is loaded.
    QTest::addColumn<bool>("englishFiles");
    QTest::newRow("en_US.qm beside the program") << true;
    QTest::newRow("en_US.qm missing") << false;
}

void TestMainWindowLanguage::switchBothWays()
{
    QFETCH(bool, englishFiles);
    // Done before the window is built, so neither its start nor a later switch can find the file.
    if (!englishFiles)
        HideFile(QStringLiteral("en_US.qm"));

    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* chinese = Child<QAction>(&w, "actionChinese");
    auto* english = Child<QAction>(&w, "actionEnglish");
    QVERIFY(english->isChecked() && !chinese->isChecked());
    QCOMPARE(WindowsNotIn(w, false), QStringList());

    chinese->trigger();
    // Retried while events run, since widgets may take up the new language only when the event
    // loop delivers the change.
    QTRY_COMPARE(WindowsNotIn(w, true), QStringList());
    QCOMPARE(Child<QAction>(&w, "actionImport")->text(), QStringLiteral("导入"));
    QVERIFY(chinese->isChecked() && !english->isChecked());
    QVERIFY(CSettingsStore::IsRegistered());
    // The toolkit's own texts come from widgets_CN.qm.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Telvora Console"));

    english->trigger();
    QTRY_COMPARE(WindowsNotIn(w, false), QStringList());
    QCOMPARE(Child<QAction>(&w, "actionImport")->text(), QStringLiteral("Import"));
    // With no translator providing it, translate() returns its source text, so this shows that
    // widgets_CN.qm was taken out again.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QVERIFY(english->isChecked() && !chinese->isChecked());
    QVERIFY(!CSettingsStore::IsRegistered());

    // Back and forth again: each switch replaces the translators rather than stacking them.
    chinese->trigger();
    // Chinese is chosen a second time while already active. If that installed a second set of
    // translators, the single English switch below would remove one set and leave Chinese texts
    // showing.
    chinese->trigger();
    QTRY_COMPARE(WindowsNotIn(w, true), QStringList());
    english->trigger();
    QTRY_COMPARE(WindowsNotIn(w, false), QStringList());
}

void TestMainWindowLanguage::storedChoiceAtNextStart()
{
    {
        // The inner block destroys the window before the next one is built, so the choice can only
        // travel through the settings store.
        MainWindow w;
        Child<QAction>(&w, "actionChinese")->trigger();
    }
    QVERIFY(CSettingsStore::IsRegistered());
    {
        MainWindow w;
        QVERIFY(Child<QAction>(&w, "actionChinese")->isChecked());
        QTRY_COMPARE(WindowsNotIn(w, true), QStringList());
        Child<QAction>(&w, "actionEnglish")->trigger();
    }
    // The third window shows that the way back to English is stored as well, not just the change
    // away from the default.
    MainWindow w;
    QVERIFY(Child<QAction>(&w, "actionEnglish")->isChecked());
    QTRY_COMPARE(WindowsNotIn(w, false), QStringList());
}

void TestMainWindowLanguage::menuUnderButton()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The button the tool bar made for the action; null if the action is not on this tool bar.
    QWidget* button = Child<QToolBar>(&w, "mainToolBar")->widgetForAction(Child<QAction>(&w, "actionLanguage"));
    QVERIFY(button);

    // English comes first because init stored it. The second pass repeats the check with Chinese
    // texts, which can change the button's size and position.
    for (const bool chineseFirst : {false, true}) {
        if (chineseFirst) {
            Child<QAction>(&w, "actionChinese")->trigger();
            QTRY_COMPARE(WindowsNotIn(w, true), QStringList());
            // The tool bar lays out its longer Chinese texts before the button is pressed.
            for (int i = 0; i < 3; ++i) {
                // Handling one layout request can post another to a parent widget, hence several
                // rounds before the position is relied on.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QApplication::processEvents();
            }
        }
        QPoint shownAt;
        QPoint underButton;
        QStringList entries;
        bool seen = false;
        QTimer poll;
        // trigger() below does not return while the menu is open, so the menu is examined from
        // this timer, which fires inside the menu's own event loop. Closing the menu lets
        // trigger() return; if no menu appears, seen stays false.
        connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || seen)
                return;
            seen = true;
            shownAt = menu->pos();
            // The left end of the first pixel row below the button: a button at global (40, 10)
            // that is 30 high gives (40, 40).
            underButton = button->mapToGlobal(QPoint(0, button->height()));
            for (QAction* a : menu->actions())
                entries << (a->text() + (a->isChecked() ? QStringLiteral(" *") : QString()));
            menu->close();
        });
        poll.start(20);
        // Fired without the pointer on the button (as from the keyboard): the menu still opens under it.
        QCursor::setPos(w.mapToGlobal(QPoint(w.width() - 5, w.height() - 5)));
        Child<QAction>(&w, "actionLanguage")->trigger();
        QVERIFY(seen);
        QCOMPARE(shownAt, underButton);
        const QString chinese = QString(QChar(0x4E2D)) + QChar(0x6587);
        // The star marks the checked entry. Names and order are the same in both languages; only
        // the mark moves.
        QCOMPARE(entries, chineseFirst ? QStringList({chinese + QStringLiteral(" *"), QStringLiteral("English")})
                                       : QStringList({chinese, QStringLiteral("English *")}));
    }
}

// The page boxes keep the names they showed; the layout selector is rebuilt with its status texts in the
// new language.
void TestMainWindowLanguage::pageTitlesAndSelectorFollow()
{
    PagesRig rig;
    rig.Mgr().AddGroup(QStringLiteral("Hall"), 1);
    CQXIScene* wall = rig.Wall(QStringLiteral("W1"), QStringLiteral("Hall"));
    CQXIScene* day = rig.Layout(wall, QStringLiteral("Day"), 1, true);
    // Gives the selected entry a status text that can be compared in both languages through the
    // selector's tool tip.
    day->SetStatus(E_SS_APPLY_OK);
    rig.Layout(wall, QStringLiteral("Night"), 2);
    MainWindow w;
    auto* tree = Child<CFormGroupList>(&w, "wgDevFrame_GroupRx");
    auto* scene = Child<QGroupBox>(&w, "gbScene");
    auto* group = Child<QGroupBox>(&w, "groupBox_2");
    auto* selector = Child<QComboBox>(&w, "cbScenes");
    auto* chinese = Child<QAction>(&w, "actionChinese");
    auto* english = Child<QAction>(&w, "actionEnglish");
    // Remembered in English, to check after the round trip that the form's own text returns
    // exactly.
    const QString wallPageTitle = Child<QGroupBox>(&w, "groupBox_3")->title();

    QTreeWidgetItem* hall = tree->FindGroupItem(QStringLiteral("Hall"));
    tree->slotSetCurrentItem(hall);
    QCOMPARE(group->title(), QStringLiteral("Hall"));
    tree->slotSetCurrentItem(CFormGroupList::FindChildItem(hall, QStringLiteral("W1")));
    QCOMPARE(scene->title(), QStringLiteral("W1"));
    QCOMPARE(selector->count(), 2);

    // The checks that follow run no event loop, so titles and selector must be up to date by the
    // time trigger() returns.
    chinese->trigger();
    QCOMPARE(scene->title(), QStringLiteral("W1"));
    QCOMPARE(group->title(), QStringLiteral("Hall"));
    // Never shown, so the wall page's box keeps the form's text, now in Chinese.
    QVERIFY(HasCjk(Child<QGroupBox>(&w, "groupBox_3")->title()));
    // A rebuild that appended to the old entries would give 4 here, and one that lost the
    // selection would not show "Day".
    QCOMPARE(selector->count(), 2);
    QCOMPARE(selector->currentText(), QStringLiteral("Day"));
    QVERIFY2(HasCjk(selector->toolTip()), qPrintable(selector->toolTip()));
    QCOMPARE(w.CurrentScene(), day);

    english->trigger();
    QCOMPARE(scene->title(), QStringLiteral("W1"));
    QCOMPARE(group->title(), QStringLiteral("Hall"));
    QCOMPARE(Child<QGroupBox>(&w, "groupBox_3")->title(), wallPageTitle);
    QCOMPARE(selector->toolTip(), QStringLiteral("Applied successfully"));
}

void TestMainWindowLanguage::toolkitTextsOfBoxes_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("fileDialog");   // Open, Cancel, the folder label
    QTest::addColumn<QStringList>("buttonRow");    // OK, Cancel of a dialog that keeps the toolkit's captions
    // These plain literals become QString by way of UTF-8, so the source file has to stay saved in
    // that encoding.
    QTest::newRow("Chinese") << true << QStringList({"打开", "取消", "查找范围："}) << QStringList({"确定", "取消"});
    QTest::newRow("English") << false << QStringList({"Open", "Cancel", "Look in:"}) << QStringList({"OK", "Cancel"});
}

// What the toolkit draws itself (the Import file box, a dialog's standard buttons) follows the switch too:
// widgets_CN.qm is loaded beside zh_CN.qm.
void TestMainWindowLanguage::toolkitTextsOfBoxes()
{
    QFETCH(bool, chinese);
    QFETCH(QStringList, fileDialog);
    QFETCH(QStringList, buttonRow);
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Through Chinese first, so the English row also shows the toolkit's texts are taken back.
    Child<QAction>(&w, "actionChinese")->trigger();
    // The English row thus switches twice and ends without the Chinese translators, while the
    // Chinese row stops after the first switch.
    if (!chinese)
        Child<QAction>(&w, "actionEnglish")->trigger();

    QStringList seen;
    QTimer poll;
    // If no file dialog becomes the active modal window within 10 seconds the polling ends, seen
    // stays empty and the comparison fails.
    QDeadlineTimer deadline(10000);
    connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            if (deadline.hasExpired())
                poll.stop();
            return;
        }
        // Stopped before anything is read, so a further tick cannot add the captions a second
        // time.
        poll.stop();
        auto* buttons = dlg->findChild<QDialogButtonBox*>();
        // The object name the label has inside Qt's own file dialog. A native system dialog would
        // not offer these widgets to read.
        auto* lookIn = dlg->findChild<QLabel*>(QStringLiteral("lookInLabel"));
        seen << ButtonText(buttons, QDialogButtonBox::Open) << ButtonText(buttons, QDialogButtonBox::Cancel)
             << (lookIn ? lookIn->text() : QStringLiteral("<no folder label>"));
        dlg->reject();
    });
    poll.start(20);
    // Blocks until the timer's reject() closes the dialog, so seen is complete on the next line
    // and no file has been chosen.
    Child<QAction>(&w, "actionImport")->trigger();
    QCOMPARE(seen, fileDialog);

    // The dialog receives a pointer to this list, so the list is declared first and outlives it.
    const QStringList ids = {QStringLiteral("DEMO_TV_A")};
    CDlgSelectIrDev pick(&ids, &w);
    auto* row = pick.findChild<QDialogButtonBox*>();
    QCOMPARE(QStringList({ButtonText(row, QDialogButtonBox::Ok), ButtonText(row, QDialogButtonBox::Cancel)}), buttonRow);
}

void TestMainWindowLanguage::languageIni_data()
{
    QTest::addColumn<QByteArray>("ini");          // empty: no file
    QTest::addColumn<bool>("withChineseFiles");
    QTest::addColumn<bool>("storedBefore");
    QTest::addColumn<bool>("chineseShown");
    QTest::addColumn<bool>("buttonShown");
    QTest::addColumn<bool>("storedAfter");

    // The values after the ini text follow the column order: Chinese files present, English stored
    // before, Chinese shown, button hidden, Chinese stored after.
    QTest::newRow("change=1 language=1: Chinese, locked")
        << QByteArray("change=1\nlanguage=1\n") << true << false << true << false << true;
    // This row alone has a [General] header; the keys must be read with it and without it.
    QTest::newRow("change=1 language=0: English, locked")
        << QByteArray("[General]\nchange=1\nlanguage=0\n") << true << true << false << false << false;
    QTest::newRow("change=1 without language: English, locked")
        << QByteArray("change=1\n") << true << true << false << false << false;
    // 5 names neither language, so change=1 still hides the button but the stored choice decides
    // what is shown. The next row does the same with English stored.
    QTest::newRow("change=1 language=5 keeps stored Chinese")
        << QByteArray("change=1\nlanguage=5\n") << true << true << true << false << true;
    QTest::newRow("change=1 language=5 keeps stored English")
        << QByteArray("change=1\nlanguage=5\n") << true << false << false << false << false;
    QTest::newRow("change=0 does nothing")
        << QByteArray("change=0\nlanguage=1\n") << true << false << false << true << false;
    QTest::newRow("no change key does nothing")
        << QByteArray("language=1\n") << true << true << true << true << true;
    QTest::newRow("no language.ini") << QByteArray() << true << false << false << true << false;
    // Shown and stored language part here: the ini stores Chinese, but without its file the window
    // stays English.
    QTest::newRow("change=1 language=1 without zh_CN.qm: English, stored Chinese")
        << QByteArray("change=1\nlanguage=1\n") << false << false << false << false << true;
}

void TestMainWindowLanguage::languageIni()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, withChineseFiles);
    QFETCH(bool, storedBefore);
    QFETCH(bool, chineseShown);
    QFETCH(bool, buttonShown);
    QFETCH(bool, storedAfter);

    if (!ini.isEmpty())
        QVERIFY(ProjectFixture::WriteFile(ProgramFile(QStringLiteral("language.ini")), ini));
    // Only the program's own Chinese texts go; widgets_CN.qm stays in place.
    if (!withChineseFiles)
        HideFile(QStringLiteral("zh_CN.qm"));
    // Replaces the value init stored, and must come before the window is built because the window
    // reads it at its start.
    QVERIFY(CSettingsStore::SetRegistered(storedBefore));

    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(WindowsNotIn(w, chineseShown), QStringList());
    QCOMPARE(Child<QAction>(&w, "actionLanguage")->isVisible(), buttonShown);
    QCOMPARE(CSettingsStore::IsRegistered(), storedAfter);
    // Compared with the stored choice, not with the language shown. In the row without zh_CN.qm
    // the Chinese entry is checked although the window shows English.
    QCOMPARE(Child<QAction>(&w, "actionChinese")->isChecked(), storedAfter);
}

// Supplies the test's main(), which works in a program copy; the renames and deletions above would
// otherwise hit the build's own folder. The .moc include after it is needed because the Q_OBJECT
// class is declared in this source file.
QXI_PROGRAM_COPY_TEST_MAIN(TestMainWindowLanguage, ProgramRunner::ConfigXml())
#include "tst_mainwindow_language.moc"
