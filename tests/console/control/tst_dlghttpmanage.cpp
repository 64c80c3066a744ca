#include "dlghttpmanage.h"
#include "fakehttppeer.h"
#include "projectfixture.h"
#include "transferfixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

// Project transfer with the IP controller against a fake HTTP service on port 80 of a namespace address: the
// exact upload, the stored download, and every failure leaving the previous project file as it was.

namespace {

const QString kController = QStringLiteral("127.0.0.21");
const QString kNobody = QStringLiteral("127.0.0.22"); // nothing listens there: refused

QLabel* Progress(CDlgHttpManage& dlg) { return dlg.findChild<QLabel*>(QStringLiteral("lbProgress")); }
QPushButton* Ok(CDlgHttpManage& dlg) { return dlg.findChild<QPushButton*>(QStringLiteral("pbOK")); }

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

} // namespace

class TestDlgHttpManage : public QObject
{
    Q_OBJECT
private:
    FakeHttpPeer m_peer;
    const QByteArray m_oldProject = QByteArray("<qxi>the previous project, longer than what comes</qxi>\n")
                                        .repeated(20);

    void ResetPeer()
    {
        m_peer.clearRecords();
        m_peer.setMode(FakeHttpPeer::Mode::Answer);
        m_peer.setStatus(200);
        m_peer.setReplyBody(QByteArray());
        m_peer.setReplyDelay(0);
        m_peer.setBodyHold(-1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_peer.listen(QHostAddress(kController)));
    }

    void init()
    {
        ResetPeer();
        QFile::remove(CDlgHttpManage::TransferFilePath());
    }

    void uploadSendsTheExportedProject()
    {
        ProjectFixture fx;
        QVERIFY(fx.IsLoaded());
        fx.BuildFullProject();
        const QString path = CDlgHttpManage::TransferFilePath();
        QVERIFY(fx.Mgr().ExportDevInfoFile(path));
        const QByteArray content = ReadAll(path);
        QVERIFY(content.contains("<qxi"));

        // The caller's file object outlives the dialog and is neither opened nor taken over by it.
        auto* callerFile = new QFile(path);
        QPointer<QFile> guard(callerFile);
        {
            CDlgHttpManage dlg(0, callerFile, kController, nullptr);
            QCOMPARE(dlg.findChild<QStackedWidget*>()->currentIndex(), 0);
            QCOMPARE(dlg.GetFileName(), path);
            QVERIFY(!Ok(dlg)->isEnabled());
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
        QCOMPARE(r.header("Content-Type"), TransferFixture::FormContentType());
        const QByteArray expected =
            TransferFixture::UploadBody("upload", path.toUtf8(), "application/octet-stream", content);
        const QString diff = FakeHttpPeer::compareBytes(r.body, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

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
        if (fileExists)
            QVERIFY(WriteAll(path, "<qxi/>"));
        m_peer.setStatus(status);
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
        const QByteArray project = "<qxi version=\"1\"><dev/></qxi>\r\n";
        m_peer.setReplyBody(project);
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        QCOMPARE(dlg.findChild<QStackedWidget*>()->currentIndex(), 1);
        QCOMPARE(dlg.GetFileName(), QString());
        QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("100%"));
        QVERIFY(Ok(dlg)->isEnabled());
        QCOMPARE(dlg.GetFileName(), path);
        QCOMPARE(ReadAll(path), project);

        QCOMPARE(m_peer.requests().size(), 1);
        QCOMPARE(m_peer.requests().at(0).method, QByteArray("GET"));
        QCOMPARE(m_peer.requests().at(0).path, QByteArray("/scene_download"));
    }

    void downloadFailuresKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::newRow("404") << kController << int(FakeHttpPeer::Mode::Answer) << 404;
        QTest::newRow("refused") << kNobody << int(FakeHttpPeer::Mode::Answer) << 200;
        QTest::newRow("closed without answer") << kController << int(FakeHttpPeer::Mode::Close) << 200;
        QTest::newRow("closed inside the body") << kController << int(FakeHttpPeer::Mode::Truncate) << 200;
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
        m_peer.setReplyBody(QByteArray("<qxi>") + QByteArray(64 * 1024, 'p') + "</qxi>");
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        {
            TransferFixture::FileSizeLimit limit(4096);
            QVERIFY(limit.IsSet());
            QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("100%"));
        }
        QVERIFY(Ok(dlg)->isEnabled());
        QCOMPARE(dlg.GetFileName(), QString());
        QCOMPARE(ReadAll(path), m_oldProject);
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
        QVERIFY(QDir().rmdir(path));
    }

    void closingBeforeTheReplyDeliversNothing()
    {
        const QString path = CDlgHttpManage::TransferFilePath();
        QVERIFY(WriteAll(path, m_oldProject));
        m_peer.setMode(FakeHttpPeer::Mode::Silent);
        auto dlg = std::make_unique<CDlgHttpManage>(1, nullptr, kController, nullptr);
        dlg->open();
        QTRY_COMPARE(m_peer.requests().size(), 1);
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QCOMPARE(dlg->GetFileName(), QString());
        dlg.reset(); // ends the transfer
        QCOMPARE(ReadAll(path), m_oldProject);
        m_peer.close();
        QVERIFY(m_peer.listen(QHostAddress(kController)));
    }

    void downloadShowsItsProgress()
    {
        m_peer.setReplyBody(QByteArray(400, 'd'));
        m_peer.setBodyHold(100);
        m_peer.setReplyDelay(300); // Qt reports download progress at most every 100 ms from the request on
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("25%"));
        QVERIFY(!Ok(dlg)->isEnabled());
        m_peer.releaseBody();
        QTRY_COMPARE(Progress(dlg)->text(), QStringLiteral("100%"));
    }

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
        m_peer.setMode(FakeHttpPeer::Mode::Silent);
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        QVERIFY(QMetaObject::invokeMethod(&dlg, "slotOnUploadProgress", Q_ARG(qint64, done), Q_ARG(qint64, total)));
        QCOMPARE(Progress(dlg)->text(), shown);
    }

    void okAccepts()
    {
        m_peer.setReplyBody("<qxi/>");
        CDlgHttpManage dlg(1, nullptr, kController, nullptr);
        dlg.open();
        QTRY_VERIFY(Ok(dlg)->isEnabled());
        QTest::mouseClick(Ok(dlg), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Http Massage"));
    }
};

int main(int argc, char** argv)
{
    int rc = 0;
    if (TransferFixture::RunFromPrivateCopy(argc, argv, &rc))
        return rc;
    QApplication app(argc, argv);
    TestDlgHttpManage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dlghttpmanage.moc"
