// The main window over a fixture manager: tool bar, docks, RX view mode, exit question, busy lock and the
// unknown-unit rule, and the unreadable-project notice. Runs from a copy of itself in a program folder of
// its own, because the window writes list.xml beside the program at exit.

#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>

#include "console/window/framedevlist.h"
#include "console/window/mainwindow.h"
#include "support/prodtablefixture.h"
#include "support/projectfixture.h"
#include "uisupport/programrunner.h"

namespace {

// The search covers the whole child tree by objectName and type. No match gives null, and callers
// use the result without a check, so the names passed here must be the ones the window sets.
template <typename T> T* Child(QObject* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// The tool bar as the operator sees it: visible texts, "|" for a visible separator.
QStringList VisibleToolBar(MainWindow& w)
{
    // Separators stay in the list even when every action between two of them is hidden, which is
    // why "|", "|" can appear side by side in the expected rows.
    QStringList out;
    for (QAction* a : Child<QToolBar>(&w, "mainToolBar")->actions()) {
        if (a->isVisible())
            out << (a->isSeparator() ? QStringLiteral("|") : a->text());
    }
    return out;
}

// Answers the next modal box with the key once it is up; the flag tells whether one came.
void AnswerNextBox(Qt::Key key, bool* pSeen)
{
    // The timer has no parent because it must outlive this call: the caller goes on into a
    // blocking close(), and the ticks arrive in the box's own event loop. pSeen has to stay valid
    // until a box is answered or the timer is given up.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, key, pSeen] {
        // With no message box up, the tick does nothing and the next one, 20 ms later, looks
        // again.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *pSeen = true;
            // Stopped before the answer is given, so one call answers one box only. deleteLater()
            // is used because this code runs inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            // The captions carry no mnemonics, so Yes and No are pressed as buttons; other keys go as keys.
            QAbstractButton* pButton = key == Qt::Key_Y ? box->button(QMessageBox::Yes)
                : key == Qt::Key_N ? box->button(QMessageBox::No) : nullptr;
            if (pButton)
                pButton->click();
            else
                QTest::keyClick(box, key);
        }
    });
    timer->start(20);
    // Gives up after five seconds and leaves *pSeen untouched. The timer is also the context
    // object, so this call is dropped if the timer was already deleted after an answer.
    QTimer::singleShot(5000, timer, [timer] { timer->stop(); timer->deleteLater(); });
}

// A file that cannot be opened reads as empty, so a contains() check on it fails like any other
// mismatch.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test builds its MainWindow as a local, so the window is gone before cleanup() deletes the
// manager it worked on.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolBar_data();
    void toolBar();
    void docksAtStart();
    void viewModeListAndSwitch();
    void exitQuestion_data();
    void exitQuestion();
    void busyDuringSearch();
    void unknownUnitKeepsUnitActionsOff();
    void unreadableProjectNotice();
    void commandCompletedRefreshesShownUnit();

private:
    ProjectFixture* m_pFix = nullptr;
};

// Runs before each test and each data row, so schedules, units and view mode never carry over. The
// global manager is set here because it must be in place before a test constructs its window.
void TestMainWindow::init()
{
    m_pFix = new ProjectFixture;
    QVERIFY(m_pFix->IsLoaded());
    g_pDevMgr = &m_pFix->Mgr();
}

// Runs after failed tests too. The global is cleared before the fixture is deleted, so it never
// points at a destroyed manager, and list.xml is removed so the next test cannot read an old one.
void TestMainWindow::cleanup()
{
    g_pDevMgr = nullptr;
    delete m_pFix;
    m_pFix = nullptr;
    QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/list.xml"));
}

void TestMainWindow::toolBar_data()
{
    QTest::addColumn<QString>("productFlags");
    QTest::addColumn<QString>("rootAttributes");
    QTest::addColumn<QStringList>("expected");
    const QString all = QStringLiteral("ir_enable=\"yes\" rs232_enable=\"yes\" cec_enable=\"yes\"");
    // With IR, Serial and CEC all hidden, the separator after Export is gone too; the rows below
    // show it returning as soon as one of them is visible.
    const QStringList plain{"Import", "Export", "Standby", "|", "|", "Information", "Log", "|", "Language", "About"};
    QTest::newRow("<qxiprod/>, no product allows them") << QString() << QString() << plain;
    // Product and root must both agree: the same product flags that show the three actions in the
    // next row show none here.
    QTest::newRow("products allow them, the root forbids them")
        << all << QStringLiteral("ir_enable=\"no\" rs232_enable=\"no\" cec_enable=\"no\"") << plain;
    QTest::newRow("IR, RS-232 and CEC allowed") << all << QString()
        << QStringList{"Import", "Export", "|", "IR", "Serial", "CEC", "Standby", "|", "|", "Information", "Log",
                       "|", "Language", "About"};
    QTest::newRow("only CEC, no log, no standby")
        << QStringLiteral("cec_enable=\"yes\"") << QStringLiteral("log_enable=\"no\" backup_enalbe=\"no\"")
        << QStringList{"Import", "Export", "|", "CEC", "|", "|", "Information", "|", "Language", "About"};
}

void TestMainWindow::toolBar()
{
    QFETCH(QString, productFlags);
    QFETCH(QString, rootAttributes);
    QFETCH(QStringList, expected);
    const QString products =
        QStringLiteral("<product id=\"TXA\" name=\"Alpha\" type=\"tx\" param_prefix=\"zq\" hisi_enable=\"no\" %1/>")
            .arg(productFlags);
    // The table is loaded before the window exists, so the check below sees the tool bar as the
    // constructor leaves it.
    QVERIFY(m_pFix->Mgr().LoadProductConfig(
        WriteProductTable(m_pFix->FilePath(QString()), ProductTableXml(products, rootAttributes))));
    MainWindow w;
    QCOMPARE(VisibleToolBar(w), expected);
    QCOMPARE(w.windowTitle(), QStringLiteral("Telvora Console"));
}

void TestMainWindow::docksAtStart()
{
    MainWindow w;
    w.show();
    QAction* info = Child<QAction>(&w, "actionDevInfo");
    QAction* log = Child<QAction>(&w, "actionViewLog");
    QList<QDockWidget*> docks = w.findChildren<QDockWidget*>();
    QCOMPARE(docks.size(), 2);
    // The order of findChildren() is not relied on: one dock is picked by title and the other is
    // then checked to be the log.
    QDockWidget* infoDock = docks[0]->windowTitle() == QStringLiteral("Information") ? docks[0] : docks[1];
    QDockWidget* logDock = infoDock == docks[0] ? docks[1] : docks[0];
    QCOMPARE(logDock->windowTitle(), QStringLiteral("Log"));
    QTRY_VERIFY(infoDock->isVisible());
    QVERIFY(info->isChecked());
    QVERIFY(!logDock->isVisible());
    QVERIFY(!log->isChecked());
    QCOMPARE(w.dockWidgetArea(infoDock), Qt::BottomDockWidgetArea);
    QCOMPARE(w.dockWidgetArea(logDock), Qt::BottomDockWidgetArea);
    QCOMPARE(logDock->allowedAreas(), Qt::BottomDockWidgetArea);
    QCOMPARE(infoDock->allowedAreas(), Qt::AllDockWidgetAreas);

    log->trigger();
    QTRY_VERIFY(logDock->isVisible());
    QVERIFY(log->isChecked());
    // The dock's own close button unchecks its action; the action shows it again.
    infoDock->close();
    QTRY_VERIFY(!info->isChecked());
    info->trigger();
    QTRY_VERIFY(infoDock->isVisible());
    QVERIFY(info->isChecked());
    log->trigger();
    QTRY_VERIFY(!logDock->isVisible());
}

void TestMainWindow::viewModeListAndSwitch()
{
    const QString listXml = QCoreApplication::applicationDirPath() + QStringLiteral("/list.xml");
    // Set before construction, since the window takes its starting page from it: 1 gives page 1,
    // the list.
    m_pFix->Mgr().m_nViewMode = 1;
    {
        MainWindow w;
        auto* sw = Child<QStackedWidget>(&w, "sw_RXToGroupOrList");
        QCOMPARE(sw->currentIndex(), 1);
        emit Child<CFrameDevList>(&w, "wgDevFrame_ListRX")->signalListToGroup();
        QCOMPARE(sw->currentIndex(), 0);
    }
    // Checked after the scope has destroyed the window, so the file holds whatever was written up
    // to its end.
    QCOMPARE(m_pFix->Mgr().m_nViewMode, 0);
    QVERIFY(ReadAll(listXml).contains("listortree=\"0\""));

    // Any value other than 1 shows the tree; going to the list writes 1.
    m_pFix->Mgr().m_nViewMode = 7;
    {
        MainWindow w;
        auto* sw = Child<QStackedWidget>(&w, "sw_RXToGroupOrList");
        QCOMPARE(sw->currentIndex(), 0);
        // The widget is found only as a QWidget, so its signal is raised by name through the
        // meta-object. A name that did not exist would merely return false, and the page check
        // below would catch it.
        emit Child<QWidget>(&w, "wgDevFrame_GroupRx")->metaObject()->invokeMethod(
            Child<QWidget>(&w, "wgDevFrame_GroupRx"), "signalGroupToList");
        QCOMPARE(sw->currentIndex(), 1);
    }
    QVERIFY(ReadAll(listXml).contains("listortree=\"1\""));
}

void TestMainWindow::exitQuestion_data()
{
    QTest::addColumn<bool>("withSchedule");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Key 0 means that no answer is armed, because no box is expected.
    QTest::newRow("no schedule: no question") << false << 0 << true;
    QTest::newRow("schedule, No") << true << int(Qt::Key_N) << false;
    QTest::newRow("schedule, Escape") << true << int(Qt::Key_Escape) << false;
    QTest::newRow("schedule, Enter takes the default No") << true << int(Qt::Key_Return) << false;
    QTest::newRow("schedule, Yes") << true << int(Qt::Key_Y) << true;
}

void TestMainWindow::exitQuestion()
{
    QFETCH(bool, withSchedule);
    QFETCH(int, key);
    QFETCH(bool, closes);
    if (withSchedule) {
        CQXIScene* pScene = m_pFix->Mgr().AddScene(QStringLiteral("W-Morning"));
        T_Schedule s;
        s.nType = 3;
        s.pScene = pScene;
        m_pFix->AddScheduleRecord(s);
    }
    MainWindow w;
    w.show();
    bool seen = false;
    // Armed before close(), which does not return while the modal question is open.
    if (key)
        AnswerNextBox(Qt::Key(key), &seen);
    const bool closed = w.close();
    QCOMPARE(seen, withSchedule);
    QCOMPARE(closed, closes);
    QCOMPARE(w.isVisible(), !closes);
    // The schedule stays in the manager whether the exit is confirmed or refused.
    QCOMPARE(m_pFix->Mgr().m_listSchedule.size(), withSchedule ? 1 : 0);
}

void TestMainWindow::busyDuringSearch()
{
    QVERIFY(m_pFix->Mgr().LoadProductConfig(WriteProductTable(
        m_pFix->FilePath(QString()), ProductTableXml(QStringLiteral("<product id=\"TXA\" type=\"tx\" ir_enable=\"yes\"/>"),
                                                     QStringLiteral("ir_enable=\"yes\"")))));
    MainWindow w;
    QAction* ir = Child<QAction>(&w, "actionIrControl");
    QAction* imp = Child<QAction>(&w, "actionImport");
    QAction* exp = Child<QAction>(&w, "actionExport");
    QAction* serial = Child<QAction>(&w, "actionSerial");
    QAction* info = Child<QAction>(&w, "actionDevInfo");
    auto* bar = Child<QProgressBar>(&w, "progressBar");
    QWidget* central = w.centralWidget();
    // The window is never shown in this test, so isVisible() would be false throughout;
    // isVisibleTo() tells whether the bar would appear along with the window.
    QVERIFY(ir->isEnabled() && imp->isEnabled() && !bar->isVisibleTo(&w));

    emit m_pFix->Mgr().OnProgressNotify(E_PN_SEARCH, 40);
    QVERIFY(bar->isVisibleTo(&w));
    QCOMPARE(bar->value(), 40);
    QVERIFY(!central->isEnabled() && !imp->isEnabled() && !exp->isEnabled() && !ir->isEnabled());
    QVERIFY(info->isEnabled());

    // Steps in a burst: the bar takes the newest at most once a frame, not each one.
    QSignalSpy shown(bar, &QProgressBar::valueChanged);
    // These 59 steps are sent without returning to the event loop. The bar must still end at 99,
    // with fewer than ten value changes on the way.
    for (int p = 41; p <= 99; ++p)
        emit m_pFix->Mgr().OnProgressNotify(E_PN_APPLY, p);
    QTRY_COMPARE(bar->value(), 99);
    QVERIFY2(shown.count() < 10, qPrintable(QString::number(shown.count())));

    // The end is not held back like the steps: 100 and the hidden bar are checked at once, with no
    // waiting.
    emit m_pFix->Mgr().OnProgressNotify(E_PN_FINISHED, 100);
    QCOMPARE(bar->value(), 100);
    QVERIFY(!bar->isVisibleTo(&w));
    QVERIFY(central->isEnabled() && imp->isEnabled() && exp->isEnabled() && ir->isEnabled());
    // Serial is not allowed by the table, so the end of the lock leaves it off.
    QVERIFY(!serial->isEnabled());
    QVERIFY(!Child<QAction>(&w, "actionSchedule")->isVisible());
}

void TestMainWindow::unknownUnitKeepsUnitActionsOff()
{
    // Added before the window is built, so the first checks cover the state set at construction.
    CQXIDev* pUnknown = m_pFix->AddUnknownUnit(QStringLiteral("QQQ-0001"));
    MainWindow w;
    const QStringList names{"actionIrControl", "actionSerial", "actionCECControl", "actionViewLog", "actionStandby"};
    auto anyUnitActionOn = [&] {
        for (const QString& n : names)
            if (Child<QAction>(&w, n.toLatin1().constData())->isEnabled())
                return true;
        return false;
    };
    QWidget* gbScene = Child<QWidget>(&w, "gbScene");
    QVERIFY(!anyUnitActionOn());
    QVERIFY(!gbScene->isEnabled());

    // A search over a listed unknown unit ends with the unit actions still off.
    emit m_pFix->Mgr().OnProgressNotify(E_PN_SEARCH, 10);
    emit m_pFix->Mgr().OnProgressNotify(E_PN_FINISHED, 100);
    // Import coming back shows that the busy lock has ended, so what keeps the unit actions off is
    // the unknown unit alone.
    QVERIFY(Child<QAction>(&w, "actionImport")->isEnabled());
    QVERIFY(!anyUnitActionOn());

    // Once the unit is gone, the next device notification turns them back on (Log and Standby by default).
    QVERIFY(m_pFix->Mgr().RemoveDevice(pUnknown));
    QTRY_VERIFY(Child<QAction>(&w, "actionViewLog")->isEnabled());
    QVERIFY(Child<QAction>(&w, "actionStandby")->isEnabled());
    QVERIFY(gbScene->isEnabled());
}

void TestMainWindow::unreadableProjectNotice()
{
    const QString kept = m_pFix->FilePath(QStringLiteral("plexodesk.qxi"));
    // The elements are never closed, so this is not well-formed XML. The same bytes are compared
    // at the end to show the file was not overwritten.
    QVERIFY(ProjectFixture::WriteFile(kept, "<qxi ver=\"1.0\"><devices>"));
    // Gives the saved project a hostname to look for in the new file.
    m_pFix->AddUnit(QStringLiteral("TXA-0002"), QStringLiteral("Hall"));
    QString saveFile;
    {
        MainWindow w;
        w.KeepUnreadableProject(kept);
        w.show();
        saveFile = w.GetProjectSaveFile();
        QVERIFY(QRegularExpression(QStringLiteral("/plexodesk-\\d{8}-\\d{6}\\.qxi$")).match(saveFile).hasMatch());
        QCOMPARE(QFileInfo(saveFile).absolutePath(), QFileInfo(kept).absolutePath());
        QMessageBox* box = nullptr;
        // The assignment sits inside the condition so that every retry searches again; the box may
        // not exist yet on the first pass.
        QTRY_VERIFY((box = w.findChild<QMessageBox*>(QStringLiteral("unreadableProjectBox"))) && box->isVisible());
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QVERIFY(!box->isModal() && QApplication::activeModalWidget() == nullptr);
        // Both paths go into one arg() call, so a percent sign in the first path cannot be taken
        // for a placeholder.
        const QString text = QStringLiteral("The project file %1 could not be read and is kept as it is. "
                                            "The project will be saved to %2 at exit.")
                                 .arg(QFileInfo(kept).absoluteFilePath(), saveFile);
        QCOMPARE(box->text(), text);
        // The log puts a time stamp before the text and takes lines in batches, hence the " - "
        // prefix and the wait.
        QTRY_VERIFY(Child<QTextEdit>(&w, "teLog")->toPlainText().endsWith(QStringLiteral(" - ") + text));
    }
    QCOMPARE(ReadAll(kept), QByteArray("<qxi ver=\"1.0\"><devices>"));
    // Read after the window is destroyed, because the project is saved only at exit.
    QVERIFY(ReadAll(saveFile).contains("hostname=\"TXA-0002\""));
}

void TestMainWindow::commandCompletedRefreshesShownUnit()
{
    CQXIDev* pShown = m_pFix->AddUnit(QStringLiteral("TXA-0003"), QStringLiteral("Stage"));
    CQXIDev* pOther = m_pFix->AddUnit(QStringLiteral("TXA-0004"), QStringLiteral("Porch"));
    MainWindow w;
    auto* text = Child<QTextEdit>(&w, "textEdit");
    // Makes pShown the unit on display, as the alias in the text confirms.
    emit Child<CFrameDevList>(&w, "wgDevFrame")->onItemChange(pShown);
    QVERIFY(text->toPlainText().startsWith(QStringLiteral("Alias: Stage\n")));

    pShown->SetIpAddr(QStringLiteral("198.18.0.77"));
    pOther->SetIpAddr(QStringLiteral("198.18.0.78"));
    emit m_pFix->Mgr().OnDevCmdCompleted(pOther, E_ControlObject(0), E_CommResult(0));
    // The prefix is common to both new addresses, so a refresh to either unit would fail here:
    // completion for another unit must leave the text alone.
    QVERIFY(!text->toPlainText().contains(QStringLiteral("198.18.0.7")));
    emit m_pFix->Mgr().OnDevCmdCompleted(pShown, E_ControlObject(0), E_CommResult(0));
    QVERIFY(text->toPlainText().contains(QStringLiteral("IP Address: 198.18.0.77\n")));
}

// Used in place of QTEST_MAIN. The moc include has to follow because the Q_OBJECT class is
// declared in this source file.
QXI_PROGRAM_COPY_TEST_MAIN(TestMainWindow, ProgramRunner::ConfigXml())
#include "tst_mainwindow.moc"
