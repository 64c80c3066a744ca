// Import, export and the transfer with the IP controller, driven through the real file dialogs and boxes
// over a fixture manager. Runs from a copy of itself: the transfer file is written beside the program.

#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <functional>
#include <unistd.h>

#include "common/paths.h"
#include "console/control/dlgchooseexpend.h"
#include "console/window/framedevlist.h"
#include "console/window/mainwindow.h"
#include "support/fakehttppeer.h"
#include "support/projectfixture.h"
#include "uisupport/programrunner.h"

namespace {

// The search goes through the whole widget tree by object name and yields null when name or type
// does not match. Callers use the result at once, so the names passed here must stay equal to the
// object names in the forms.
template <typename T> T* Child(QObject* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// Handles the modal windows that come up, one step each, in order; records what came. A window for which
// no step is left is recorded and closed, so no run hangs on it.
class ModalScript
{
public:
    using Step = std::function<void(QWidget*)>;

    // The script must exist before the call that opens the window. That call blocks in the
    // window's own event loop, and the 20 ms timer is what gets the steps run inside it. The
    // connection ends with m_timer, so the captured pointer does not outlive the script.
    explicit ModalScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(20);
    }
    const QStringList& Seen() const { return m_seen; }

private:
    // Gives the text that tests compare with Seen(). A box without a title reads "box [] Imported
    // successfully."; a window of no kind tested here goes by its class name, which is how the
    // transfer dialog comes out as "CDlgHttpManage".
    static QString Describe(QWidget* w)
    {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            return QStringLiteral("box [%1] %2").arg(box->windowTitle(), box->text());
        if (qobject_cast<QFileDialog*>(w))
            return QStringLiteral("file dialog [%1]").arg(w->windowTitle());
        if (qobject_cast<CDlgChooseExpend*>(w))
            return QStringLiteral("chooser");
        return QString::fromLatin1(w->metaObject()->className());
    }

    // Each tick looks at the topmost modal window alone. A new one is recorded and given the next
    // step; one already handled is left time to close. Steps are thus matched to windows by order
    // of appearance, not by kind.
    void Poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (w == m_last) {
            // A step that did not close its window must not hang the run.
            if (m_handled.elapsed() > 5000) {
                m_seen << QStringLiteral("still open: ") + Describe(w);
                // Forgetting the window makes the next tick treat it as a new one if it is still
                // there after the close below.
                m_last = nullptr;
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
            return;
        }
        // Set before the step runs, because a step may spin the event loop itself, and the clock
        // has to be running before the branch above reads it.
        m_last = w;
        m_handled.start();
        m_seen << Describe(w);
        if (m_steps.isEmpty()) {
            // The suffix makes the recorded entry differ from the plain text a test expects, so an
            // extra window fails the comparison of Seen() even when its kind is right.
            m_seen.last() += QStringLiteral(" (unexpected)");
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
            return;
        }
        // The step leaves the list before it is called, so it runs once even if it does not close
        // its window.
        m_steps.takeFirst()(w);
    }

    QList<Step> m_steps;
    QStringList m_seen;
    // A guarded pointer, since dialogs are often built one after another at the same address. It
    // turns null when the handled window dies, so the next one there is not taken for it and left
    // without its step.
    QPointer<QWidget> m_last;
    QElapsedTimer m_handled;
    QTimer m_timer;
};

// The box must have the button asked for, since button() gives null for one that was not added. A
// window that is not a message box is left untouched.
void ClickButton(QWidget* w, QMessageBox::StandardButton which)
{
    if (auto* box = qobject_cast<QMessageBox*>(w))
        box->button(which)->click();
}

// OK on a box; any other dialog (the transfer dialog) is closed.
ModalScript::Step Ok()
{
    return [](QWidget* w) {
        // The box test comes first because a QMessageBox is a QDialog too, and would otherwise be
        // rejected instead of having its OK pressed.
        if (qobject_cast<QMessageBox*>(w))
            ClickButton(w, QMessageBox::Ok);
        else if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
    };
}

// Picks the path in the file dialog, after recording its filters, proposed file and folder.
ModalScript::Step PickFile(const QString& path, QStringList* pFilters = nullptr, QString* pProposed = nullptr,
                           QString* pFolder = nullptr)
{
    // The lambda copies the path and the three pointers, not what they point to. The caller's
    // variables must therefore live until the script has handled the dialog.
    return [=](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        if (!dlg)
            return;
        // These values are read before the dialog is answered, as they would no longer show the
        // dialog's own proposal once a path is typed.
        if (pFilters)
            *pFilters = dlg->nameFilters();
        if (pProposed)
            *pProposed = dlg->selectedFiles().value(0);
        if (pFolder)
            *pFolder = dlg->directory().absolutePath();
        // An empty path stands for Cancel; tests use it when they only want to see what the dialog
        // offers.
        if (path.isEmpty()) {
            dlg->reject();
            return;
        }
        // Typed as the operator would: the whole path into the name field, then Enter.
        auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The field exists under this name in Qt's own file dialog, not in a native one. Without
        // it the step leaves the dialog open, and Poll() closes it after five seconds with a
        // "still open" entry.
        if (!edit)
            return;
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// Messages of the main window's diagnostics.
QStringList g_trace;
QtMessageHandler g_previousHandler = nullptr;
// Keeps the messages of one category and hands every message on to the handler that was there
// before, so the test's normal output is not lost. The category is compared by its text, not by
// pointer.
void TraceHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("roomdesk.console.mainwindow"))
        g_trace << msg;
    g_previousHandler(type, context, msg);
}

// One string per top-level row with its cells joined by "/". Comparing the lists taken before and
// after an action shows whether the visible table changed in any row, cell or order.
QStringList Rows(MainWindow& w)
{
    QStringList rows;
    auto* tree = Child<QTreeWidget>(Child<CFrameDevList>(&w, "wgDevFrame"), "twDevices");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < tree->columnCount(); ++c)
            cells << tree->topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('/'));
    }
    return rows;
}

QString ProgramFile(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

} // namespace

// Each test gets a fresh fixture with one unit, m_pOld, and g_pDevMgr pointing at the fixture's
// manager before it builds its MainWindow. The windows run nested event loops, so an action
// returns only when its dialogs are gone and the checks can follow directly.
class TestMainWindowTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void importCancelChangesNothing();
    void importReplacesProject();
    void importRefused_data();
    void importRefused();
    void quietImportShowsNoBox();
    void chooser();
    void exportRoutes_data();
    void exportRoutes();
    void exportChooserClosed();
    void transferWarnings_data();
    void transferWarnings();
    void controllerGoneDuringWarning_data();
    void controllerGoneDuringWarning();
    void uploadCannotWriteTransferFile();
    void downloadWithoutAddress();
    void downloadImportsOnlyAWholeProject_data();
    void downloadImportsOnlyAWholeProject();

private:
    // A project file of other units, written by a manager of its own.
    QString OtherProject();

    ProjectFixture* m_pFix = nullptr;
    // Compared by address after a refused or cancelled import: the very same object must still be
    // there, not an equal one read in again.
    CQXIDev* m_pOld = nullptr;
};

void TestMainWindowTransfer::initTestCase()
{
    // Debug output of the category has to be switched on, or the "transfer:" lines would not reach
    // TraceHandler and the tests that look for them would have nothing to find.
    QLoggingCategory::setFilterRules(QStringLiteral("roomdesk.console.mainwindow.debug=true"));
    g_previousHandler = qInstallMessageHandler(TraceHandler);
}

void TestMainWindowTransfer::init()
{
    m_pFix = new ProjectFixture;
    QVERIFY(m_pFix->IsLoaded());
    m_pOld = m_pFix->AddUnit(QStringLiteral("TXA-0001"), QStringLiteral("OldStage"));
    g_pDevMgr = &m_pFix->Mgr();
    // Several tests require that no "transfer:" line was logged, so lines of the test before must
    // not remain.
    g_trace.clear();
}

void TestMainWindowTransfer::cleanup()
{
    // Cleared before the fixture goes, so the global does not point at a destroyed manager between
    // tests.
    g_pDevMgr = nullptr;
    delete m_pFix;
    m_pFix = nullptr;
    QFile::remove(ProgramFile(QStringLiteral("list.xml")));
    QFile::remove(ProgramFile(QStringLiteral("SystemConfig.qxi")));
    // The same name can be a file, written by an upload, or a folder, made by
    // uploadCannotWriteTransferFile(). QFile::remove() takes the first and this call the second; a
    // leftover of either kind would spoil the next test's checks.
    QDir(ProgramFile(QStringLiteral("SystemConfig.qxi"))).removeRecursively();
    QFile::remove(GetProjectFilePath());
}

// The second manager lives only in this function, while the file is placed under m_pFix so that it
// is there for the caller. An empty string is returned when the export fails.
QString TestMainWindowTransfer::OtherProject()
{
    ProjectFixture other;
    other.AddUnit(QStringLiteral("TXA-0002"), QStringLiteral("NewStage"));
    other.AddUnit(QStringLiteral("RXA-0002"), QStringLiteral("NewScreen"));
    const QString path = m_pFix->FilePath(QStringLiteral("other.qxi"));
    return other.Mgr().ExportDevInfoFile(path) ? path : QString();
}

void TestMainWindowTransfer::importCancelChangesNothing()
{
    MainWindow w;
    const QStringList before = Rows(w);
    QVERIFY(before.join(QLatin1Char(',')).contains(QStringLiteral("OldStage")));
    QStringList filters;
    ModalScript script({PickFile(QString(), &filters)});
    Child<QAction>(&w, "actionImport")->trigger();
    QCOMPARE(script.Seen(), QStringList{QStringLiteral("file dialog [Import]")});
    QCOMPARE(filters, QStringList{QStringLiteral("DevInfo file (*.qxi)")});
    QCOMPARE(m_pFix->Mgr().GetDevCount(), 1);
    // The count alone would also hold if the unit had been deleted and read in again, hence the
    // check on the object itself.
    QCOMPARE(m_pFix->Mgr().GetDevAt(0), m_pOld);
    QCOMPARE(Rows(w), before);
}

void TestMainWindowTransfer::importReplacesProject()
{
    const QString path = OtherProject();
    QVERIFY(!path.isEmpty());
    MainWindow w;
    {
        // The block ends this script before the next one starts; two running scripts would both
        // poll and handle the same windows.
        ModalScript script({PickFile(path), Ok()});
        Child<QAction>(&w, "actionImport")->trigger();
        QCOMPARE(script.Seen(), QStringList({QStringLiteral("file dialog [Import]"),
                                             QStringLiteral("box [] Imported successfully.")}));
    }
    QVERIFY(!m_pFix->Mgr().GetDevByHostName(QStringLiteral("TXA-0001")));
    QVERIFY(m_pFix->Mgr().GetDevByHostName(QStringLiteral("TXA-0002")));
    const QString rows = Rows(w).join(QLatin1Char(','));
    QVERIFY2(rows.contains(QStringLiteral("NewStage")) && !rows.contains(QStringLiteral("OldStage")), qPrintable(rows));

    // The next import opens where the last whole project was read.
    QString folder;
    ModalScript again({PickFile(QString(), nullptr, nullptr, &folder)});
    Child<QAction>(&w, "actionImport")->trigger();
    QCOMPARE(folder, QFileInfo(path).absolutePath());
}

void TestMainWindowTransfer::importRefused_data()
{
    QTest::addColumn<QByteArray>("content");   // "-" for no file, "/" for a folder
    QTest::addColumn<QString>("why");          // in the log line that says why
    const QByteArray full = ProjectFixture::ReadFile(ProjectFixture::SupportFile(QStringLiteral("project_full.qxi")));
    // Guards the rows below: with an unreadable support file they would be built from empty
    // content and be refused for another reason than the one they name.
    QVERIFY(full.contains("</qxi>"));
    QTest::newRow("no such file") << QByteArray("-") << QStringLiteral("cannot be opened");
    QTest::newRow("a folder") << QByteArray("/") << QStringLiteral("cannot be opened");
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?>\n<config><devices/></config>\n")
                                  << QStringLiteral("holds no project");
    QTest::newRow("not XML") << QByteArray("TXA-0002 NewStage\n") << QStringLiteral("holds no project");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("holds no project");
    // Replacing the project with the part of one that was read would lose the rest at exit.
    QTest::newRow("project broken part-way") << QByteArray("<qxi ver=\"1.0\"><devices>")
                                             << QStringLiteral("breaks off at line 1: Premature end of document.");
    // The cut keeps the first two fifths by size: of 1000 bytes, 400 remain.
    QTest::newRow("a backup cut at 40 %") << full.left(full.size() * 2 / 5) << QStringLiteral("breaks off at line");
    // The inserted tag has an attribute value that is never closed, so the reader meets the error
    // well inside the document. The copy is needed because replace() changes the array it is
    // called on.
    QTest::newRow("a backup with a broken tag in its layouts")
        << QByteArray(full).replace("<scenes>", "<scenes><item name=\"W-")
        << QStringLiteral("breaks off at line");
    QTest::newRow("the root's start and thousands of comments")
        << QByteArray("<qxi ver=\"1.0\"><devices>") + QByteArray("<!-- padding padding padding -->\n").repeated(20000)
        << QStringLiteral("breaks off at line 20001");
    // Two units are renamed in an otherwise whole project. The expected text holds both the count
    // and the two names, so reporting only the first would fail.
    QTest::newRow("units of products the product table does not know")
        << QByteArray(full).replace("hostname=\"RXA-000004\"", "hostname=\"NOPE-000004\"")
               .replace("hostname=\"TXA-000006\"", "hostname=\"ZZZ-6\"")
        << QStringLiteral("holds 2 unit(s) of a product that the product table does not know: NOPE-000004, ZZZ-6.");
}

void TestMainWindowTransfer::importRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, why);
    const QString path = m_pFix->FilePath(QStringLiteral("in.qxi"));
    if (content == "/")
        QVERIFY(QDir().mkpath(path));
    else if (content != "-")
        QVERIFY(ProjectFixture::WriteFile(path, content));

    {
        // The window gets a block of its own because leaving it writes the project file that is
        // read after the block.
        MainWindow w;
        const QStringList before = Rows(w);
        QStringList logs;
        connect(&m_pFix->Mgr(), &CQXIDevMgr::OnProgressLog, this, [&logs](QString l) { logs << l; });
        // The single step is for the failure box; the path is passed directly, so no file dialog
        // comes up.
        ModalScript script({Ok()});
        w.ImportProjectFile(path, false);
        QCOMPARE(script.Seen(), QStringList{QStringLiteral("box [] Failed to import.")});
        QCOMPARE(m_pFix->Mgr().GetDevCount(), 1);
        QCOMPARE(m_pFix->Mgr().GetDevAt(0), m_pOld);
        QCOMPARE(m_pFix->Mgr().GetSceneCount(), 0);
        QCOMPARE(Rows(w), before);
        QCOMPARE(logs.size(), 1);
        QVERIFY2(logs.first().contains(why) && logs.first().contains(path), qPrintable(logs.first()));
        QVERIFY2(!logs.first().endsWith(QLatin1String("..")), qPrintable(logs.first()));   // one full stop
        // The lambda writes into logs, which is destroyed before the window as it was declared
        // later. Cutting the connection here keeps messages sent while the window closes from
        // reaching a dead list.
        disconnect(&m_pFix->Mgr(), &CQXIDevMgr::OnProgressLog, this, nullptr);
    }
    // The project written at exit is the one that was open.
    QVERIFY(ProjectFixture::ReadFile(GetProjectFilePath()).contains("hostname=\"TXA-0001\""));
}

void TestMainWindowTransfer::quietImportShowsNoBox()
{
    const QString path = OtherProject();
    MainWindow w;
    // With no steps, any box would be closed and recorded as unexpected, so an empty Seen() proves
    // that none came up.
    ModalScript script({});
    w.ImportProjectFile(path, true);
    QCOMPARE(script.Seen(), QStringList());
    QVERIFY(m_pFix->Mgr().GetDevByHostName(QStringLiteral("RXA-0002")));
}

void TestMainWindowTransfer::chooser()
{
    CDlgChooseExpend dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Export"));
    QCOMPARE(dlg.size(), QSize(331, 175));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(Child<QGroupBox>(&dlg, "groupBox")->title(), QStringLiteral("Select File Exported"));
    auto* setting = Child<QRadioButton>(&dlg, "radioSetting");
    auto* summary = Child<QRadioButton>(&dlg, "radioSummary");
    QCOMPARE(setting->text(), QStringLiteral(".QXI project file"));
    QCOMPARE(summary->text(), QStringLiteral(".TXT file"));
    QCOMPARE(Child<QPushButton>(&dlg, "btnNext")->text(), QStringLiteral("Next"));
    QVERIFY(setting->isChecked() && !dlg.IsSummary());
    summary->click();
    QVERIFY(dlg.IsSummary());
    setting->click();
    QVERIFY(!dlg.IsSummary());
    // Shown without exec(), so the click can be made directly and no script is needed; how the
    // dialog ended is then read from result().
    dlg.show();
    Child<QPushButton>(&dlg, "btnNext")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestMainWindowTransfer::exportRoutes_data()
{
    QTest::addColumn<bool>("summary");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("project file") << false << false;
    QTest::newRow("summary") << true << false;
    QTest::newRow("project file, read-only folder") << false << true;
    QTest::newRow("summary, read-only folder") << true << true;
}

void TestMainWindowTransfer::exportRoutes()
{
    QFETCH(bool, summary);
    QFETCH(bool, readOnly);
    QString folder = m_pFix->FilePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    if (readOnly) {
        // Without the write bit on the folder no file can be created in it, while the file dialog
        // can still enter it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // Permission bits do not stop root (the tests' user in the namespace): take a folder that no one
        // can create files in.
        if (geteuid() == 0)
            folder = QStringLiteral("/proc");
    }
    const QString target = folder + (summary ? QStringLiteral("/out.txt") : QStringLiteral("/out.qxi"));

    MainWindow w;
    QStringList filters;
    QString proposed;
    // The steps follow the route: choose the kind of file, name the target, confirm the outcome.
    // The project file is preselected in the chooser, so only the summary rows need a click on a
    // radio button.
    ModalScript script({[summary](QWidget* d) {
                            if (summary)
                                Child<QRadioButton>(d, "radioSummary")->click();
                            Child<QPushButton>(d, "btnNext")->click();
                        },
                        PickFile(target, &filters, &proposed), Ok()});
    Child<QAction>(&w, "actionExport")->trigger();
    // Names the folder anew, because the variable may hold /proc by now. The write permission is
    // given back so that the folder can be cleared away.
    QFile::setPermissions(m_pFix->FilePath(QStringLiteral("out")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString outcome = readOnly ? QStringLiteral("box [] Failed to export.")
                                     : QStringLiteral("box [] Exported successfully.");
    QCOMPARE(script.Seen(), QStringList({QStringLiteral("chooser"), QStringLiteral("file dialog [Export]"), outcome}));
    QCOMPARE(filters, QStringList{summary ? QStringLiteral("Sceneinfo file (*.txt)") : QStringLiteral("Devinfo file (*.qxi)")});
    if (summary)
        QCOMPARE(proposed, QDir::current().absoluteFilePath(QStringLiteral("summary.txt")));
    if (readOnly)
        return;
    const QByteArray written = ProjectFixture::ReadFile(target);
    // The two formats are told apart by content: the summary is searched for the unit's display
    // name, the project file for its hostname attribute.
    QVERIFY2(written.contains(summary ? QByteArray("OldStage") : QByteArray("hostname=\"TXA-0001\"")), written.constData());
}

void TestMainWindowTransfer::exportChooserClosed()
{
    MainWindow w;
    // Closing the chooser must end the export: a file dialog after it would be recorded as
    // unexpected and fail the comparison.
    ModalScript script({[](QWidget* d) { d->close(); }});
    Child<QAction>(&w, "actionExport")->trigger();
    QCOMPARE(script.Seen(), QStringList{QStringLiteral("chooser")});
}

// Operation 0 is the upload and 1 the download. The "after" column lists the windows that follow
// the warning, and "fileWritten" tells whether the transfer file must hold the open project.
void TestMainWindowTransfer::transferWarnings_data()
{
    QTest::addColumn<int>("oper");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("currentRow");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("fileWritten");
    // Compared letter for letter with the text in the box, so these strings have to change
    // together with the window's.
    const QString up = QStringLiteral("Uploaded file will overwrite dievice file, Do you want to continue?");
    const QString down = QStringLiteral("Downloaded file will overwrite this project file, Do you want to continue?");
    const QString transfer = QStringLiteral("CDlgHttpManage");
    QTest::newRow("upload, Enter") << 0 << true << true << up << QStringList{transfer} << true;
    // Unlike the download, an upload goes on without a current row: the transfer file is written
    // and the transfer dialog opens.
    QTest::newRow("upload without a current row") << 0 << true << false << up << QStringList{transfer} << true;
    QTest::newRow("upload, No") << 0 << false << true << up << QStringList() << false;
    QTest::newRow("download, Enter, closed before the transfer delivered a file")
        << 1 << true << true << down << QStringList{transfer, QStringLiteral("box [Download] Download error.")} << false;
    QTest::newRow("download without a current row") << 1 << true << false << down
        << QStringList{QStringLiteral("box [Download] Current CB520 Address is not found")} << false;
    QTest::newRow("download, No") << 1 << false << true << down << QStringList() << false;
}

void TestMainWindowTransfer::transferWarnings()
{
    QFETCH(int, oper);
    QFETCH(bool, yes);
    QFETCH(bool, currentRow);
    QFETCH(QString, warning);
    QFETCH(QStringList, after);
    QFETCH(bool, fileWritten);

    CQXIDev* pController = m_pFix->AddController(QStringLiteral("CB520-0001"));
    pController->SetIpAddr(QStringLiteral("198.18.0.52"));
    MainWindow w;
    auto* frame = Child<CFrameDevList>(&w, "wgDevFrame");
    auto* tree = Child<QTreeWidget>(frame, "twDevices");
    if (currentRow) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (CFrameDevList::ItemDev(tree->topLevelItem(i)) == pController)
                tree->setCurrentItem(tree->topLevelItem(i));
        }
        QCOMPARE(w.CurrentCB520Address(), QStringLiteral("198.18.0.52"));
    } else {
        // Taking the current row away is what makes the address empty, although a controller with
        // an address is still in the list.
        tree->setCurrentItem(nullptr);
        QCOMPARE(w.CurrentCB520Address(), QString());
    }

    // Collected inside the step and checked after the script has run, as the box no longer exists
    // by then.
    bool defaultYes = false;
    QMessageBox::StandardButtons buttons;
    QList<ModalScript::Step> steps{[&](QWidget* wgt) {
        auto* box = qobject_cast<QMessageBox*>(wgt);
        defaultYes = box->defaultButton() == box->button(QMessageBox::Yes);
        buttons = box->standardButtons();
        // Enter instead of a click on Yes, so the test also depends on Yes being the button that
        // the key triggers.
        if (yes)
            QTest::keyClick(box, Qt::Key_Return);
        else
            ClickButton(box, QMessageBox::No);
    }};
    // One closing step for each window expected after the warning; a further window finds no step
    // and shows up as unexpected.
    for (int i = 0; i < after.size(); ++i)
        steps << Ok();
    ModalScript script(steps);
    emit frame->signalCB520Operate(CFrameDevList::E_CB520Operate(oper));
    QCOMPARE(script.Seen(), QStringList{QStringLiteral("box [warning] ") + warning} + after);
    QVERIFY(defaultYes);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);

    const QByteArray transfer = ProjectFixture::ReadFile(ProgramFile(QStringLiteral("SystemConfig.qxi")));
    QCOMPARE(transfer.contains("hostname=\"TXA-0001\""), fileWritten);
    // The transfer dialog is closed as soon as it appears, so the log line is where the address
    // used can be seen. It stands in quotes there, hence the quoted form for the comparison.
    if (oper == 0 && yes) {
        // The transfer starts with the address of the current row, an empty one without a row.
        const QString address = currentRow ? QStringLiteral("\"198.18.0.52\"") : QStringLiteral("\"\"");
        QVERIFY2(g_trace.join(QLatin1Char('\n')).contains(QStringLiteral("transfer: upload ")), qPrintable(g_trace.join('\n')));
        QVERIFY2(g_trace.filter(QStringLiteral("transfer: upload")).value(0).endsWith(QStringLiteral("to ") + address),
                 qPrintable(g_trace.join('\n')));
    }
    // A failed download leaves the project as it was.
    QCOMPARE(m_pFix->Mgr().GetDevAt(0), m_pOld);
}

void TestMainWindowTransfer::controllerGoneDuringWarning_data()
{
    QTest::addColumn<int>("oper");
    QTest::newRow("upload") << 0;
    QTest::newRow("download") << 1;
}

// The controller whose row was chosen leaves while its warning is open: Yes then transfers nothing, neither
// with nor to whatever row became current, and tells nothing.
void TestMainWindowTransfer::controllerGoneDuringWarning()
{
    QFETCH(int, oper);
    CQXIDev* pController = m_pFix->AddController(QStringLiteral("CB520-0001"));
    pController->SetIpAddr(QStringLiteral("198.18.0.52"));
    // The remaining unit gets an address as well. If the window asked for the current row again
    // after the removal, it could find this one, and the checks below would show the transfer.
    m_pOld->SetIpAddr(QStringLiteral("198.18.0.11"));
    MainWindow w;
    auto* frame = Child<CFrameDevList>(&w, "wgDevFrame");
    auto* tree = Child<QTreeWidget>(frame, "twDevices");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (CFrameDevList::ItemDev(tree->topLevelItem(i)) == pController)
            tree->setCurrentItem(tree->topLevelItem(i));
    }
    QCOMPARE(w.CurrentCB520Address(), QStringLiteral("198.18.0.52"));

    ModalScript script({[&](QWidget* wgt) {
        QVERIFY(m_pFix->Mgr().RemoveDevice(pController));
        // Carries out a deletion posted with deleteLater() at once. Inside the box's event loop it
        // could otherwise wait until the box has closed, and the answer would be given while the
        // object still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::keyClick(wgt, Qt::Key_Return);
    }});
    emit frame->signalCB520Operate(CFrameDevList::E_CB520Operate(oper));
    // A single window means that neither the transfer dialog nor an error box followed the answer.
    QCOMPARE(script.Seen().size(), 1);
    QVERIFY(script.Seen().first().startsWith(QStringLiteral("box [warning] ")));
    QVERIFY2(g_trace.filter(QStringLiteral("transfer:")).isEmpty(), qPrintable(g_trace.join('\n')));
    QVERIFY(!QFile::exists(ProgramFile(QStringLiteral("SystemConfig.qxi"))));
}

void TestMainWindowTransfer::uploadCannotWriteTransferFile()
{
    // A folder under the transfer file's name makes it impossible to write the file, whoever runs
    // the test.
    QVERIFY(QDir().mkpath(ProgramFile(QStringLiteral("SystemConfig.qxi"))));
    MainWindow w;
    ModalScript script({Ok()});
    // Calling the slot directly skips the overwrite warning, so the error box is the first window
    // to come.
    w.on_pbCB520Upload_clicked();
    QCOMPARE(script.Seen(), QStringList{QStringLiteral("box [Upload] Get file faile.")});
    QVERIFY(g_trace.filter(QStringLiteral("transfer:")).isEmpty());
}

void TestMainWindowTransfer::downloadWithoutAddress()
{
    MainWindow w;
    ModalScript script({Ok()});
    w.on_pbCB520Download_clicked();
    QCOMPARE(script.Seen(), QStringList{QStringLiteral("box [Download] Current CB520 Address is not found")});
    QVERIFY(g_trace.filter(QStringLiteral("transfer:")).isEmpty());
}

void TestMainWindowTransfer::downloadImportsOnlyAWholeProject_data()
{
    // The mode travels as a plain int and is turned back into the enum by the test, so the enum
    // need not be known to Qt's type system.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("imported");
    const QByteArray full = ProjectFixture::ReadFile(ProjectFixture::SupportFile(QStringLiteral("project_full.qxi")));
    const int noLength = int(FakeHttpPeer::Mode::NoLength);
    QTest::newRow("the whole project, no length") << noLength << full << true;
    QTest::newRow("the whole project, with its length") << int(FakeHttpPeer::Mode::Answer) << full << true;
    // Without a length the client cannot tell a cut body from a whole one: the transfer "succeeds".
    QTest::newRow("cut at 40 %, no length") << noLength << full.left(full.size() * 2 / 5) << false;
    QTest::newRow("cut at half its announced length") << int(FakeHttpPeer::Mode::Truncate) << full << false;
    QTest::newRow("the root's start and thousands of comments")
        << noLength
        << QByteArray("<qxi ver=\"1.0\"><devices>") + QByteArray("<!-- padding padding padding -->\n").repeated(20000)
        << false;
    // One unknown unit is enough for the whole download to be refused; the units that are known
    // must not be taken over without it.
    QTest::newRow("a unit of a product the product table does not know")
        << noLength << QByteArray(full).replace("hostname=\"TXA-000006\"", "hostname=\"ZZZ-6\"") << false;
}

void TestMainWindowTransfer::downloadImportsOnlyAWholeProject()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, body);
    QFETCH(bool, imported);
    // An address of the loopback network, so the transfer stays on this machine. The peer listens
    // on it and the controller's row carries it.
    const QString controller = QStringLiteral("127.0.0.31");
    FakeHttpPeer peer;
    QVERIFY(peer.listen(QHostAddress(controller)));
    peer.setMode(FakeHttpPeer::Mode(mode));
    peer.setReplyBody(body);

    CQXIDev* pController = m_pFix->AddController(QStringLiteral("CB520-0001"));
    pController->SetIpAddr(controller);
    {
        MainWindow w;
        auto* tree = Child<QTreeWidget>(Child<CFrameDevList>(&w, "wgDevFrame"), "twDevices");
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (CFrameDevList::ItemDev(tree->topLevelItem(i)) == pController)
                tree->setCurrentItem(tree->topLevelItem(i));
        }
        QCOMPARE(w.CurrentCB520Address(), controller);
        const QStringList before = Rows(w);

        // The transfer dialog is left with OK once the transfer has ended, as the operator would.
        ModalScript::Step transferEnds = [](QWidget* d) {
            auto* ok = d->findChild<QPushButton*>(QStringLiteral("pbOK"));
            QVERIFY(ok);
            // Waiting here keeps the event loop running, so the transfer can go on while the step
            // waits for the button, for 15 seconds at most.
            QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 15000);
            ok->click();
        };
        // In the rows that import, the second step stays unused. That goes unreported, so the
        // comparison of Seen() below is what shows that no box came.
        ModalScript script({transferEnds, Ok()});
        w.on_pbCB520Download_clicked();
        QCOMPARE(peer.requests().size(), 1);
        QCOMPARE(peer.requests().at(0).path, QByteArray("/scene_download"));
        if (imported) {
            // Quiet: no box follows the transfer dialog.
            QCOMPARE(script.Seen(), QStringList{QStringLiteral("CDlgHttpManage")});
            QVERIFY(!m_pFix->Mgr().GetDevByHostName(QStringLiteral("TXA-0001")));
            // All seven units come from the downloaded project; the old unit and the controller
            // added above are not kept beside them.
            QCOMPARE(m_pFix->Mgr().GetDevCount(), 7);
            QVERIFY(m_pFix->Mgr().GetSceneCount() > 0);
            return;
        }
        QCOMPARE(script.Seen(), QStringList({QStringLiteral("CDlgHttpManage"),
                                             QStringLiteral("box [Download] Download error.")}));
        // The old unit and the controller added by this test, with nothing of the refused file
        // among them.
        QCOMPARE(m_pFix->Mgr().GetDevCount(), 2);
        QCOMPARE(m_pFix->Mgr().GetDevAt(0), m_pOld);
        QCOMPARE(m_pFix->Mgr().GetSceneCount(), 0);
        QCOMPARE(Rows(w), before);
    }
    // The project written at exit is the one that was open.
    const QByteArray saved = ProjectFixture::ReadFile(GetProjectFilePath());
    // Both units are looked for, since a save of a partly replaced project could still hold one of
    // them.
    QVERIFY(saved.contains("hostname=\"TXA-0001\"") && saved.contains("hostname=\"CB520-0001\""));
}

QXI_PROGRAM_COPY_TEST_MAIN(TestMainWindowTransfer, ProgramRunner::ConfigXml())
#include "tst_mainwindow_transfer.moc"
