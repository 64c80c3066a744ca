/*
 * Runs the transfer dialog against a scripted peer and checks three things together: what the
 * operator sees, what the peer received and what lies on disk. Building a CDlgHttpManage is enough
 * to start the transfer, so the peer, the file and any time limits have to be set up before that;
 * 0 as first argument uploads and 1 downloads. The cases then let the event loop run until the
 * progress label shows "100%" or "error!", and compare the stored file or the recorded requests.
 * The peer and the transfer file are shared by the cases, so init() resets both before each run.
 * main() moves the run into a private copy of the program, because the transfer file lies in the
 * program's folder.
 */
#include "console/control/dlghttpmanage.h"
#include "console/control/httpreplyguard.h"
#include "support/fakehttppeer.h"
#include "support/projectfixture.h"
#include "uisupport/transferfixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

// Project transfer with the IP controller against a fake HTTP service on port 80 of a namespace address: the
// exact upload, the stored download, every failure leaving the previous project file as it was, and the
// bounds a hostile peer meets (body cap, coding, time-outs, memory).

namespace {

const QString kController = QStringLiteral("127.0.0.21");
const QString kNobody = QStringLiteral("127.0.0.22"); // nothing listens there: refused

// Both finders go by object name. A renamed widget makes them return null, and the cases use the
// result without a check.
QLabel* Progress(CDlgHttpManage& dlg) { return dlg.findChild<QLabel*>(QStringLiteral("lbProgress")); }
QPushButton* Ok(CDlgHttpManage& dlg) { return dlg.findChild<QPushButton*>(QStringLiteral("pbOK")); }

// The marker text differs from any content the cases write, so a comparison tells a missing file
// from an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Truncating first leaves no tail of a longer earlier file. The destructor closes the file, so the
// bytes are in place for the dialog once this returns.
bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Taken from the guard itself, so the rows at the cap and one byte over it follow when the limit
// changes.
const qint64 kCap = CHttpReplyGuard::kMaxReplyBytes;
// What may still be on its way when the transfer stops at the cap: both sockets' kernel buffers, the transfer
// thread's and the reply's buffers, and, on a loaded machine, the pieces the peer writes before the stop is
// seen. Well below the 1 GB the peer means to send.
const qint64 kOnItsWay = 64 * 1024 * 1024;
const qint64 kHuge = qint64(1) << 30; // what a hostile peer would send
// Begins the streamed bodies. The peer fills the rest with spaces up to the row's size, so a
// stored file can be recognised by its first bytes and its length.
const QByteArray kProjectHead = "<qxi ver=\"1.0\"><devices>";

// The process's peak resident memory in KiB since the last ResetPeakMemory; -1 when unknown.
qint64 PeakMemoryKb()
{
    // Linux keeps the peak resident size in the VmHWM line of this file. The text is read whole
    // because files under /proc report a size of 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // For "VmHWM:   123456 kB", mid(6) drops the label, trimming leaves "123456 kB", and the
        // first part gives 123456.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Writing 5 sets the kernel's peak back to the present resident size. Without it the largest
// transfer so far would count against every later row. Call it before the dialog is built.
void ResetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The sanitizer's shadow memory and its delayed frees raise the resident size, so the memory
// bounds are checked only without it. GCC defines the macro, while Clang is asked through
// __has_feature, in a nested #if because a preprocessor without that feature could not parse the
// call.
bool UnderAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}


} // namespace

// One object runs all the cases, so m_peer listens from initTestCase() on and carries its settings
// from one case into the next unless ResetPeer() puts them back.
class TestDlgHttpManage : public QObject
{
    Q_OBJECT
private:
    FakeHttpPeer m_peer;
    // Twenty copies make 1120 bytes, longer than the short answers. A download written over the
    // old file in place would leave an old tail, which the byte comparison shows.
    const QByteArray m_oldProject = QByteArray("<qxi>the previous project, longer than what comes</qxi>\n")
                                        .repeated(20);

    // Holds a line for each peer setting the cases change. A case that uses a new setting needs
    // its line here too, or the setting leaks into the cases after it. For the hold and the cut,
    // -1 turns the feature off.
    void ResetPeer()
    {
        m_peer.clearRecords();
        m_peer.setMode(FakeHttpPeer::Mode::Answer);
        m_peer.setStatus(200);
        m_peer.setReplyBody(QByteArray());
        m_peer.setReplyDelay(0);
        m_peer.setBodyHold(-1);
        m_peer.setFraming(FakeHttpPeer::Framing::ContentLength);
        m_peer.setCutAfter(-1);
        m_peer.setStreamedBody(QByteArray(), -1);
        m_peer.setTrickle(0, 1);
        m_peer.setExtraHeader(QByteArray(), QByteArray());
    }

    // The peer's answer as a table row describes it.
    void SetUpPeer(int framing, qint64 size, qint64 cutAfter, const QByteArray& coding, int trickleMs, int mode)
    {
        // The rows carry the enums as int, which QtTest can store in a column without a metatype
        // declaration, so they are cast back here.
        m_peer.setMode(FakeHttpPeer::Mode(mode));
        m_peer.setFraming(FakeHttpPeer::Framing(framing));
        m_peer.setCutAfter(cutAfter);
        // With a coding the body is a small gzip text and size is not used, which is why the gzip
        // rows pass -1 for it.
        if (!coding.isEmpty()) {
            m_peer.setExtraHeader("Content-Encoding", coding);
            m_peer.setReplyBody(FakeHttpPeer::gzip(kProjectHead + "</devices></qxi>"));
        } else {
            // The peer lives in this process, so a 1 GB body held in memory would itself break the
            // memory bound the cases check. It is described by its head, size and fill byte
            // instead.
            m_peer.setStreamedBody(kProjectHead, size, ' ');
        }
        // 0 leaves the setting from ResetPeer(). Otherwise one byte goes out per interval.
        if (trickleMs > 0)
            m_peer.setTrickle(trickleMs, 1);
    }

    // The columns up to mode stand in the order of SetUpPeer()'s parameters; shortLimits is
    // applied by the case itself. A row has to give its values in this order, with any column a
    // case adds at the end.
    static void PeerRows()
    {
        QTest::addColumn<int>("framing");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("cutAfter");
        QTest::addColumn<QByteArray>("coding");
        QTest::addColumn<int>("trickleMs");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shortLimits");
    }

private slots:
    void initTestCase()
    {
        // QtTest skips all the cases when this fails, so a peer that cannot listen shows up once
        // and not as a row of transfer errors.
        QVERIFY(m_peer.listen(QHostAddress(kController)));
    }

    void init()
    {
        // Removes the file a previous case left, so a case that writes none starts without one. A
        // folder at that path is not removed by this call.
        ResetPeer();
        QFile::remove(CDlgHttpManage::TransferFilePath());
    }

    // The limits are set through a static call and outlive the dialog. They are put back here and
    // not at the end of a case, because a failed QVERIFY returns early and would skip that line.
    void cleanup()
    {
        CHttpReplyGuard::SetTimeLimitsForTest(0, 0);
    }

    void uploadSendsTheExportedProject()
    {
        ProjectFixture fx;
        QVERIFY(fx.IsLoaded());
        fx.BuildFullProject();
        const QString path = CDlgHttpManage::TransferFilePath();
        // The export goes to the very path the transfer uses. Its bytes are read before the dialog
        // exists, so they are an independent reference for what the peer receives.
        QVERIFY(fx.Mgr().ExportDevInfoFile(path));
        const QByteArray content = ReadAll(path);
        QVERIFY(content.contains("<qxi"));

        // The caller's file object outlives the dialog and is neither opened nor taken over by it.
        auto* callerFile = new QFile(path);
        // Turns null when the file object is deleted, so the check after the block shows whether
        // the dialog took it along.
        QPointer<QFile> guard(callerFile);
        {
            CDlgHttpManage dlg(0, callerFile, kController, nullptr);
            // The page index equals the mode: 0 here, 1 for a download.
            QCOMPARE(dlg.findChild<QStackedWidget*>()->currentIndex(), 0);
            QCOMPARE(dlg.GetFileName(), path);
            // Still disabled, since no event has been processed since the constructor and so no
            // answer can have been handled.
            QVERIFY(!Ok(dlg)->isEnabled());
            // QTRY_COMPARE runs the event loop while it waits, by default for up to five seconds.
            // A plain QCOMPARE would look before the transfer had moved.
            QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("100%"));
            QVERIFY(Ok(dlg)->isEnabled());
            QCOMPARE(dlg.GetFileName(), path);
            QVERIFY(callerFile->parent() == nullptr);
            QVERIFY(!callerFile->isOpen());
        }
        QVERIFY(guard);
        QCOMPARE(callerFile->fileName(), path);
        delete callerFile;

        QCOMPARE(m_peer.requests().size(), 1);
        const FakeHttpPeer::Request r = m_peer.requests().at(0);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/scene_upload"));
        // FormContentType() takes no argument, so the form's boundary is a fixed one. That is what
        // lets the body below be compared byte for byte.
        QCOMPARE(r.header("Content-Type"), TransferFixture::FormContentType());
        const QByteArray expected =
            TransferFixture::UploadBody("upload", path.toUtf8(), "application/octet-stream", content);
        // Empty when both are equal, otherwise a text on the difference that QVERIFY2 prints on
        // failure.
        const QString diff = FakeHttpPeer::compareBytes(r.body, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The requests column counts what reaches m_peer. Only the 500 row gets that far; the other
    // four fail before a request arrives, and a stray one would be a failure too.
    void uploadFailures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<int>("requests");
        QTest::newRow("controller answers 500") << kController << 500 << true << true << 1;
        QTest::newRow("controller refuses") << kNobody << 200 << true << true << 0;
        QTest::newRow("no address") << QString() << 200 << true << true << 0;
        QTest::newRow("no file object") << kController << 200 << false << false << 0;
        QTest::newRow("file missing") << kController << 200 << true << false << 0;
    }

    void uploadFailures()
    {
        QFETCH(QString, address);
        QFETCH(int, status);
        QFETCH(bool, withFile);
        QFETCH(bool, fileExists);
        QFETCH(int, requests);
        const QString path = CDlgHttpManage::TransferFilePath();
        // When fileExists is false nothing has to be done, because init() has already removed the
        // file.
        if (fileExists)
            QVERIFY(WriteAll(path, "<qxi/>"));
        m_peer.setStatus(status);
        // Declared before the dialog and therefore destroyed after it, so the pointer handed over
        // stays valid for the dialog's whole life.
        QFile callerFile(path);
        CDlgHttpManage dlg(0, withFile ? &callerFile : nullptr, address, nullptr);
        // The operator is never left without an outcome and a way out.
        QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("error!"));
        QVERIFY(Ok(dlg)->isEnabled());
        QCOMPARE(m_peer.requests().size(), requests);
    }

    void downloadStoresTheWholeBody()
    {
        const QString path = CDlgHttpManage::TransferFilePath();
        QVERIFY(WriteAll(path, m_oldProject));
        // The CR LF at the end shows that the bytes are stored as sent, neither trimmed nor
        // translated.
        const QByteArray project = "<qxi version=\"1\"><dev/></qxi>\r\n";
        m_peer.setReplyBody(project);
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        QCOMPARE(dlg.findChild<QStackedWidget*>()->currentIndex(), 1);
        // A download has no name to give before its body is stored, while an upload names its file
        // from the start. Callers can take an empty name as "nothing to import".
        QCOMPARE(dlg.GetFileName(), QString());
        QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("100%"));
        QVERIFY(Ok(dlg)->isEnabled());
        QCOMPARE(dlg.GetFileName(), path);
        QCOMPARE(ReadAll(path), project);

        QCOMPARE(m_peer.requests().size(), 1);
        QCOMPARE(m_peer.requests().at(0).method, QByteArray("GET"));
        QCOMPARE(m_peer.requests().at(0).path, QByteArray("/scene_download"));
    }

    // Only the first row fails by its status. The other four keep 200, so the connection or the
    // address has to be the cause.
    void downloadFailuresKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::newRow("404") << kController << int(FakeHttpPeer::Mode::Answer) << 404;
        QTest::newRow("refused") << kNobody << int(FakeHttpPeer::Mode::Answer) << 200;
        QTest::newRow("closed without answer") << kController << int(FakeHttpPeer::Mode::Close) << 200;
        QTest::newRow("closed inside the body") << kController << int(FakeHttpPeer::Mode::Truncate) << 200;
        // A name would be looked up and could lead anywhere: only an address is used.
        QTest::newRow("a name instead of an address") << QStringLiteral("localhost") << int(FakeHttpPeer::Mode::Answer)
                                                      << 200;
    }

    void downloadFailuresKeepTheOldFile()
    {
        QFETCH(QString, address);
        QFETCH(int, mode);
        QFETCH(int, status);
        const QString path = CDlgHttpManage::TransferFilePath();
        QVERIFY(WriteAll(path, m_oldProject));
        m_peer.setMode(FakeHttpPeer::Mode(mode));
        m_peer.setStatus(status);
        m_peer.setReplyBody("<qxi>a project the controller could not send whole</qxi>");
        CDlgHttpManage dlg(1, nullptr, address, nullptr);
        QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("error!"));
        QVERIFY(Ok(dlg)->isEnabled());
        QCOMPARE(dlg.GetFileName(), QString());
        QCOMPARE(ReadAll(path), m_oldProject);
    }

    // A good download that cannot be stored whole keeps the old file and delivers none, so the caller reports
    // the failure instead of importing a cut project.
    void downloadThatCannotBeStoredDeliversNothing()
    {
        const QString path = CDlgHttpManage::TransferFilePath();
        QVERIFY(WriteAll(path, m_oldProject));
        // 5 + 65536 + 6 = 65547 bytes, far more than the 4096 the limit below lets a file grow to,
        // so storing fails part of the way through.
        m_peer.setReplyBody(QByteArray("<qxi>") + QByteArray(64 * 1024, 'p') + "</qxi>");
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        {
            // In force only while the event loop runs, which is when the answer arrives and is
            // stored. It ends with the block, before the results are read.
            TransferFixture::FileSizeLimit limit(4096);
            QVERIFY(limit.IsSet());
            // The label reports the transfer, which did succeed. That storing failed is told only
            // by the empty GetFileName() below.
            QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("100%"));
        }
        QVERIFY(Ok(dlg)->isEnabled());
        QCOMPARE(dlg.GetFileName(), QString());
        QCOMPARE(ReadAll(path), m_oldProject);
        // A temporary file left behind by the failed store would make it three. The count holds
        // because the private copy's folder contains nothing else.
        QCOMPARE(QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files).size(), 2); // program, old file
    }

    void downloadTargetNotWritable()
    {
        const QString path = CDlgHttpManage::TransferFilePath();
        QVERIFY(QDir().mkpath(path)); // a folder where the file belongs
        m_peer.setReplyBody("<qxi/>");
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("100%"));
        QCOMPARE(dlg.GetFileName(), QString());
        // init() removes files but not folders, so the case takes its own folder away. rmdir()
        // also fails on a folder that is not empty, which shows that nothing was put inside.
        QVERIFY(QDir().rmdir(path));
    }

    void closingBeforeTheReplyDeliversNothing()
    {
        const QString path = CDlgHttpManage::TransferFilePath();
        QVERIFY(WriteAll(path, m_oldProject));
        m_peer.setMode(FakeHttpPeer::Mode::Silent);
        // On the heap so that the case can destroy the dialog half way and look at the file
        // afterwards. open() shows it without blocking, which leaves the case free to press
        // Escape.
        auto dlg = std::make_unique<CDlgHttpManage>(1, nullptr, kController, nullptr);
        dlg->open();
        // Waits until the request has arrived, so that Escape meets a transfer under way and not
        // one still to be started.
        QTRY_COMPARE(m_peer.requests().size(), 1);
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QCOMPARE(dlg->GetFileName(), QString());
        dlg.reset(); // ends the transfer
        QCOMPARE(ReadAll(path), m_oldProject);
        // Restarts the peer after the request it left unanswered. The cases that follow rely on it
        // listening again.
        m_peer.close();
        QVERIFY(m_peer.listen(QHostAddress(kController)));
    }

    void downloadShowsItsProgress()
    {
        // 100 of 400 bytes go out and the rest is held, so the label has to stay at 25% until
        // releaseBody().
        m_peer.setReplyBody(QByteArray(400, 'd'));
        m_peer.setBodyHold(100);
        m_peer.setReplyDelay(300); // Qt reports download progress at most every 100 ms from the request on
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("25%"));
        QVERIFY(!Ok(dlg)->isEnabled());
        m_peer.releaseBody();
        QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("100%"));
    }

    // The share is shown with six significant digits, so 1 of 3 reads 33.3333%. It is held at 99%:
    // 995 of 1000 would be 99.5 and 3 of 3 would be 100, but "100%" is kept for the finished
    // transfer, and a total of 0 shows 99% too.
    void progressText_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one third") << qint64(1) << qint64(3) << QStringLiteral("33.3333%");
        QTest::newRow("half") << qint64(50) << qint64(100) << QStringLiteral("50%");
        QTest::newRow("no total") << qint64(0) << qint64(0) << QStringLiteral("99%");
        QTest::newRow("all sent, not finished") << qint64(3) << qint64(3) << QStringLiteral("99%");
        QTest::newRow("just above 99") << qint64(995) << qint64(1000) << QStringLiteral("99%");
    }

    void progressText()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(QString, shown);
        // A peer that does not answer brings no progress of its own to overwrite the values fed in
        // below.
        m_peer.setMode(FakeHttpPeer::Mode::Silent);
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        // Called by name, and at once because the dialog lives in this thread. The call returns
        // false when the slot is renamed or its argument types change, so the case notices.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "slotOnUploadProgress", Q_ARG(qint64, done), Q_ARG(qint64, total)));
        QCOMPARE(Progress(dlg)->text(), shown);
    }

    // Both requests ask for the body as it is, so Qt inflates nothing a peer sends.
    void requestsAskForIdentityCoding()
    {
        m_peer.setReplyBody("<qxi/>");
        {
            // The download goes first because it leaves "<qxi/>" in the transfer file, which the
            // upload then sends. With the file missing, as init() leaves it, no upload request
            // would go out.
            CDlgHttpManage dlg(1, nullptr, kController, nullptr);
            QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("100%"));
        }
        const QString path = CDlgHttpManage::TransferFilePath();
        QFile file(path);
        {
            CDlgHttpManage dlg(0, &file, kController, nullptr);
            QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("100%"));
        }
        // Every request the peer saw (a loaded machine may also bring the previous case's late connection, or a
        // request the transfer layer sent again) asks for identity; the download and the upload are among them.
        QStringList methods;
        for (const FakeHttpPeer::Request& r : m_peer.requests()) {
            QCOMPARE(r.header("Accept-Encoding"), QByteArray("identity"));
            methods << QString::fromLatin1(r.method);
        }
        QVERIFY2(methods.contains(QStringLiteral("GET")) && methods.contains(QStringLiteral("POST")),
                 qPrintable(methods.join(QLatin1Char(' '))));
    }

    void downloadOverItsBoundsFails_data()
    {
        using F = FakeHttpPeer::Framing;
        const int answer = int(FakeHttpPeer::Mode::Answer);
        PeerRows();
        QTest::newRow("no length, 1 GB") << int(F::CloseDelimited) << kHuge << qint64(-1) << QByteArray() << 0
                                         << answer << false;
        // The smallest excess. Its counterpart is "no length, at the cap" in
        // downloadWithinTheCapIsStored_data(), and together they pin the limit to the byte.
        QTest::newRow("no length, one byte over the cap")
            << int(F::CloseDelimited) << kCap + 1 << qint64(-1) << QByteArray() << 0 << answer << false;
        QTest::newRow("announces 1 GB") << int(F::ContentLength) << kHuge << qint64(-1) << QByteArray() << 0
                                        << answer << false;
        QTest::newRow("chunked, 1 GB") << int(F::Chunked) << kHuge << qint64(-1) << QByteArray() << 0 << answer
                                       << false;
        // Without the closing chunk the body is incomplete, although no length was announced that
        // could show it.
        QTest::newRow("chunked, cut before the last chunk")
            << int(F::Chunked) << qint64(4096) << qint64(2048) << QByteArray() << 0 << answer << false;
        QTest::newRow("gzip body") << int(F::ContentLength) << qint64(-1) << qint64(-1) << QByteArray("gzip") << 0
                                   << answer << false;
        QTest::newRow("never answers") << int(F::ContentLength) << qint64(100) << qint64(-1) << QByteArray() << 0
                                       << int(FakeHttpPeer::Mode::Silent) << true;
        QTest::newRow("stops half way") << int(F::ContentLength) << qint64(4096) << qint64(100) << QByteArray()
                                        << 0 << int(FakeHttpPeer::Mode::Answer) << true;
        // One byte every 50 ms: never idle, but it would take minutes.
        QTest::newRow("trickles") << int(F::CloseDelimited) << qint64(10000) << qint64(-1) << QByteArray() << 50
                                  << answer << true;
    }

    // Whatever the peer does, the download ends as a failure in bounded time and memory, and the previous
    // project file stays.
    void downloadOverItsBoundsFails()
    {
        QFETCH(int, framing);
        QFETCH(qint64, size);
        QFETCH(qint64, cutAfter);
        QFETCH(QByteArray, coding);
        QFETCH(int, trickleMs);
        QFETCH(int, mode);
        QFETCH(bool, shortLimits);
        const QString path = CDlgHttpManage::TransferFilePath();
        QVERIFY(WriteAll(path, m_oldProject));
        // Has to come before the dialog is built, since that starts the transfer. The rows that
        // stall or trickle would otherwise wait for the guard's normal limits.
        if (shortLimits)
            CHttpReplyGuard::SetTimeLimitsForTest(400, 1500);
        SetUpPeer(framing, size, cutAfter, coding, trickleMs, mode);
        // "stops half way": the peer holds the rest back on an open connection.
        if (cutAfter == 100 && framing == int(FakeHttpPeer::Framing::ContentLength)) {
            m_peer.setCutAfter(-1);
            m_peer.setStreamedBody(QByteArray(), -1);
            m_peer.setReplyBody(QByteArray(4096, 'h'));
            m_peer.setBodyHold(100);
        }
        // Comes after the set-up so that the peak covers the transfer alone.
        ResetPeakMemory();
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        // Thirty seconds give a loaded machine time to stream up to the cap, yet are far less than
        // the 500 seconds the trickling row would need for its 10000 bytes at 50 ms each.
        QTRY_COMPARE_WITH_TIMEOUT(Progress(dlg)->text(), QStringLiteral("error!"), 30000);
        QVERIFY(Ok(dlg)->isEnabled());
        QCOMPARE(dlg.GetFileName(), QString());
        QCOMPARE(ReadAll(path), m_oldProject);
        // Stopped at the cap (plus what was on its way), not at what the peer meant to send.
        QVERIFY2(m_peer.bodyBytesSent() <= kCap + kOnItsWay,
                 qPrintable(QString::number(m_peer.bodyBytesSent())));
        if (!UnderAddressSanitizer()) {
            const qint64 peak = PeakMemoryKb();
            // 300 * 1024 KiB is 300 MiB, less than a third of the 1 GB offered, so a body gathered
            // whole in memory would exceed it.
            QVERIFY2(peak < 300 * 1024, qPrintable(QStringLiteral("peak resident %1 KiB").arg(peak)));
        }
    }

    // Right at the cap, and in the other framings, the body is stored exactly as sent.
    void downloadWithinTheCapIsStored_data()
    {
        using F = FakeHttpPeer::Framing;
        QTest::addColumn<int>("framing");
        QTest::addColumn<qint64>("size");
        QTest::newRow("no length, at the cap") << int(F::CloseDelimited) << kCap;
        QTest::newRow("chunked") << int(F::Chunked) << qint64(300000);
        QTest::newRow("announced, at the cap") << int(F::ContentLength) << kCap;
    }

    void downloadWithinTheCapIsStored()
    {
        QFETCH(int, framing);
        QFETCH(qint64, size);
        m_peer.setFraming(FakeHttpPeer::Framing(framing));
        m_peer.setStreamedBody(kProjectHead, size, ' ');
        ResetPeakMemory();
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(Progress(dlg)->text(), QStringLiteral("100%"), 30000);
        QCOMPARE(dlg.GetFileName(), CDlgHttpManage::TransferFilePath());
        // Only the size and the first bytes are looked at. Reading the whole body here would add
        // to the peak measured just below.
        QFile stored(dlg.GetFileName());
        QCOMPARE(stored.size(), size);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.read(kProjectHead.size()), kProjectHead);
        if (!UnderAddressSanitizer()) {
            const qint64 peak = PeakMemoryKb();
            QVERIFY2(peak < 300 * 1024, qPrintable(QStringLiteral("peak resident %1 KiB").arg(peak)));
        }
    }

    void uploadReplyBounds_data()
    {
        using F = FakeHttpPeer::Framing;
        const int answer = int(FakeHttpPeer::Mode::Answer);
        PeerRows();
        // Added after the shared columns, so it is the last value of a row. A gzip body ends in
        // "100%" here but fails a download, because an upload's answer is dropped and not used as
        // a project.
        QTest::addColumn<QString>("shown");
        QTest::newRow("8 MB reply, read and dropped") << int(F::CloseDelimited) << qint64(8 << 20) << qint64(-1)
                                                      << QByteArray() << 0 << answer << false << "100%";
        QTest::newRow("gzip reply, dropped as it is") << int(F::ContentLength) << qint64(-1) << qint64(-1)
                                                      << QByteArray("gzip") << 0 << answer << false << "100%";
        QTest::newRow("1 GB reply") << int(F::CloseDelimited) << kHuge << qint64(-1) << QByteArray() << 0
                                    << answer << false << "error!";
        QTest::newRow("reply cut against its length") << int(F::ContentLength) << qint64(4096) << qint64(1000)
                                                      << QByteArray() << 0 << answer << false << "error!";
        QTest::newRow("never answers") << int(F::ContentLength) << qint64(10) << qint64(-1) << QByteArray() << 0
                                       << int(FakeHttpPeer::Mode::Silent) << true << "error!";
        QTest::newRow("trickling reply") << int(F::CloseDelimited) << qint64(10000) << qint64(-1) << QByteArray()
                                         << 50 << answer << true << "error!";
    }

    // The controller's answer to an upload is read as it comes and dropped, within the same bounds.
    void uploadReplyBounds()
    {
        QFETCH(int, framing);
        QFETCH(qint64, size);
        QFETCH(qint64, cutAfter);
        QFETCH(QByteArray, coding);
        QFETCH(int, trickleMs);
        QFETCH(int, mode);
        QFETCH(bool, shortLimits);
        QFETCH(QString, shown);
        const QString path = CDlgHttpManage::TransferFilePath();
        QVERIFY(WriteAll(path, "<qxi/>"));
        if (shortLimits)
            CHttpReplyGuard::SetTimeLimitsForTest(400, 1500);
        SetUpPeer(framing, size, cutAfter, coding, trickleMs, mode);
        ResetPeakMemory();
        QFile callerFile(path);
        CDlgHttpManage dlg(0, &callerFile, kController, nullptr);
        // Waits for the button and not for a text, as both outcomes enable it. The comparison
        // after it then reports the text really shown.
        QTRY_VERIFY_WITH_TIMEOUT(Ok(dlg)->isEnabled(), 30000);
        QCOMPARE(Progress(dlg)->text(), shown);
        // A bad answer must not make the project go out a second time.
        QCOMPARE(m_peer.requests().size(), 1);
        QVERIFY2(m_peer.bodyBytesSent() <= kCap + kOnItsWay,
                 qPrintable(QString::number(m_peer.bodyBytesSent())));
        if (!UnderAddressSanitizer())
            QVERIFY(PeakMemoryKb() < 300 * 1024);
    }

    void okAccepts()
    {
        m_peer.setReplyBody("<qxi/>");
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        dlg.open();
        // A click on a disabled button does nothing, so the case waits until the transfer has
        // ended.
        QTRY_VERIFY(Ok(dlg)->isEnabled());
        QTest::mouseClick(Ok(dlg), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Http Massage"));
    }
};

int main(int argc, char** argv)
{
    int rc = 0;
    // When this returns true the process ends here with rc, before a QApplication exists.
    // Otherwise it goes on and runs the cases itself.
    if (TransferFixture::RunFromPrivateCopy(argc, argv, &rc))
        return rc;
    QApplication app(argc, argv);
    TestDlgHttpManage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dlghttpmanage.moc"
