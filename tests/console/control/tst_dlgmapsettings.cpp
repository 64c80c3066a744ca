/*
 * Drives the dialog by clicking its named child widgets and checks the outcome at both ends: the
 * labels and buttons of the dialog, and what the fakes recorded, namely shell commands in m_fx and
 * POST requests in m_http. init() gives each test and data row a new fixture and unit, while the
 * HTTP listener, the temporary folder and the good picture last for the whole run. Tests of the
 * switches go through Open(), which waits for the first read-back; tests of pictures and uploads
 * build the dialog themselves and go through Select().
 */
#include "console/control/dlgmapsettings.h"
#include "core/unit/qxidev.h"
#include "support/fakehttppeer.h"
#include "support/fakeunit.h"
#include "uisupport/controlfixture.h"
#include "uisupport/transferfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The background dialog against a unit's fake shell (port 24) and its fake HTTP upload service (port 80) at
// the same namespace address: the display switches and their read-back, the picture rules, and the upload.

namespace {

// These two must agree: the unit is created from the octet 31 and the HTTP peer listens on the
// address ending in 31. If only one is changed, uploads no longer reach the peer.
const int kOctet = 31;
const QString kUnitAddr = QStringLiteral("127.0.0.31");

// Widgets are found by object name at run time, so a renamed widget still compiles; it shows as
// this warning and a null return.
template <class W>
W* Find(QWidget& dlg, const char* name)
{
    W* w = dlg.findChild<W*>(QLatin1String(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

QString Text(QWidget& dlg, const char* label) { return Find<QLabel>(dlg, label)->text(); }
bool UploadEnabled(QWidget& dlg) { return Find<QPushButton>(dlg, "pushBtnUpload")->isEnabled(); }

} // namespace

class TestDlgMapSettings : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // A 1920 x 1080 picture that the dialog accepts, written once and shared by the tests. A test
    // that needs to delete or pad a picture writes its own, as pictureGoneBeforeUpload() does.
    QString m_goodBmp;
    std::unique_ptr<ControlFixture> m_fx;
    // Taken from the current m_fx, so use it only between init() and cleanup().
    CQXIDev* m_pDev = nullptr;
    // One listener serves the whole run. A test that closes it has to listen again before it ends,
    // since init() resets the settings but does not reopen the port.
    FakeHttpPeer m_http;

    // The answer to the file dialog is arranged before the click, because the click runs the
    // dialog's handler before it returns. Callers can therefore check labels and buttons straight
    // after Select(). An empty path stands for a cancelled choice.
    void Select(CDlgMapSettings& dlg, const QString& path)
    {
        TransferFixture::ChooseFileLater(path);
        QTest::mouseClick(Find<QPushButton>(dlg, "pushBtnSelect"), Qt::LeftButton);
    }

    // The dialog with the unit's first read-back done.
    std::unique_ptr<CDlgMapSettings> Open()
    {
        auto dlg = std::make_unique<CDlgMapSettings>(m_pDev, nullptr);
        dlg->show();
        // Waits until the unit has recorded the OSD query, not until its answer has reached the
        // check box. Tests that look at the boxes must still wait or run the event loop. A timeout
        // only warns, and the dialog is returned all the same.
        if (!QTest::qWaitFor([this] { return m_fx->Commands("bg").contains("zqconfig --show --osd-display"); }, 5000))
            qWarning("the dialog did not ask for the displays");
        return dlg;
    }

private slots:
    void initTestCase()
    {
        CQXIDev::RegisterMetaTypes();
        QVERIFY(m_dir.isValid());
        m_goodBmp = TransferFixture::WriteBmp(m_dir.path(), QStringLiteral("good.bmp"), 1920, 1080);
        QVERIFY(!m_goodBmp.isEmpty());
        QVERIFY(m_http.listen(QHostAddress(kUnitAddr)));
    }

    void init()
    {
        // Qt Test calls init() before each data row too, so commands recorded in one row are not
        // mixed with the next. The HTTP peer outlives the row, so its records, status and delay
        // are put back by hand: uploadErrors() leaves a 404 or 500 behind and
        // secondPressRefusedUntilTheReply() a delay of 600 ms.
        m_fx = std::make_unique<ControlFixture>();
        QVERIFY(m_fx->IsLoaded());
        m_pDev = m_fx->Unit(QStringLiteral("bg"), QStringLiteral("FRX"), kOctet);
        QVERIFY(m_pDev);
        m_http.clearRecords();
        m_http.setMode(FakeHttpPeer::Mode::Answer);
        m_http.setStatus(200);
        m_http.setReplyDelay(0);
    }

    void cleanup()
    {
        m_fx.reset();
        // Objects released with deleteLater() would otherwise wait for a later turn of the event
        // loop. Sending the event here destroys them before the next init() creates a unit on the
        // same octet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void openingReadsBothDisplays_data()
    {
        QTest::addColumn<QByteArray>("background");
        QTest::addColumn<QByteArray>("osd");
        // The two switches have opposite values in each row, so a dialog that mixed up the answers
        // would fail.
        QTest::newRow("background on, osd off") << QByteArray("y") << QByteArray("n");
        QTest::newRow("background off, osd on") << QByteArray("n") << QByteArray("y");
    }

    void openingReadsBothDisplays()
    {
        QFETCH(QByteArray, background);
        QFETCH(QByteArray, osd);
        // The answers have to be in place before Open(), because the dialog asks for them as it
        // opens.
        m_fx->Fake("bg")->setConfig("--background-image-display", background);
        m_fx->Fake("bg")->setConfig("--osd-display", osd);
        auto dlg = Open();
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Background Settings"));
        QVERIFY(!UploadEnabled(*dlg));
        // Open() returns once the query is recorded, and the answer may still be on its way, hence
        // the retrying compare.
        QTRY_COMPARE(Find<QCheckBox>(*dlg, "checkBoxDisplay")->isChecked(), background == "y");
        QTRY_COMPARE(Find<QCheckBox>(*dlg, "cbxOSDDisplay")->isChecked(), osd == "y");
        const QList<QByteArray> cmds = m_fx->Commands("bg");
        QVERIFY(cmds.contains("zqconfig --show --background-image-display"));
        QVERIFY(cmds.contains("zqconfig --show --osd-display"));
    }

    void answerOtherThanYesOrNoChangesNothing_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("after");
        // For "y" and "n" the starting state is the opposite of the result, so the change is
        // visible. "x" is tried from both states, to show that the box is left alone and not set
        // to some default.
        QTest::newRow("y checks") << false << "y" << true;
        QTest::newRow("n unchecks") << true << "n" << false;
        QTest::newRow("x keeps checked") << true << "x" << true;
        QTest::newRow("x keeps unchecked") << false << "x" << false;
        QTest::newRow("empty keeps checked") << true << "" << true;
    }

    void answerOtherThanYesOrNoChangesNothing()
    {
        QFETCH(bool, before);
        QFETCH(QString, answer);
        QFETCH(bool, after);
        CDlgMapSettings dlg(m_pDev, nullptr);
        for (const char* box : {"checkBoxDisplay", "cbxOSDDisplay"})
            Find<QCheckBox>(dlg, box)->setChecked(before);
        // Emitting the unit's own signals bypasses the shell and gives full control of the answer
        // text. The boxes are compared without waiting, so the dialog has to handle both signals
        // within the emit.
        emit m_pDev->OnGetMapSettings(answer);
        emit m_pDev->OnGetOSDSettings(answer);
        QCOMPARE(Find<QCheckBox>(dlg, "checkBoxDisplay")->isChecked(), after);
        QCOMPARE(Find<QCheckBox>(dlg, "cbxOSDDisplay")->isChecked(), after);
    }

    void applySendsTheSwitches_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    void applySendsTheSwitches()
    {
        QFETCH(bool, on);
        auto dlg = Open();
        // Delivers read-back answers that are already waiting, so that they do not overwrite the
        // boxes set below.
        QCoreApplication::processEvents();
        Find<QCheckBox>(*dlg, "checkBoxDisplay")->setChecked(on);
        Find<QCheckBox>(*dlg, "cbxOSDDisplay")->setChecked(!on);
        QTest::mouseClick(Find<QPushButton>(*dlg, "pushBtnApply"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(*dlg, "pushBtnOSDApply"), Qt::LeftButton);
        // The switches are sent with opposite values: with on = true the lines end in
        // "--background-image-display=y" and "--osd-display=n". The queries made on opening
        // contain "--show" and cannot be taken for them.
        const QByteArray bg = QByteArray("zqconfig --background-image-display=") + (on ? "y" : "n");
        const QByteArray osd = QByteArray("zqconfig --osd-display=") + (on ? "n" : "y");
        // Only the command pressed last is waited for. The background command must then be there
        // already, and the index compare proves that the presses reach the unit in order.
        QTRY_VERIFY(m_fx->Commands("bg").contains(osd));
        const QList<QByteArray> cmds = m_fx->Commands("bg");
        QVERIFY(cmds.contains(bg));
        QVERIFY(cmds.indexOf(bg) < cmds.indexOf(osd));
    }

    void pictureRules_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The file size in bytes to pad the picture to; the rows with -1 ask for no particular
        // size.
        QTest::addColumn<qint64>("padTo");
        QTest::addColumn<bool>("upload");
        QTest::addColumn<QString>("size");
        QTest::newRow("1920 x 1080") << 1920 << 1080 << qint64(-1) << true << "Size:1920X1080";
        // The size limit is inclusive: 10485760 bytes (10 x 1024 x 1024) may be uploaded and one
        // byte more may not. The memory label cannot tell the two apart, as both divide down to
        // 10240 KB.
        QTest::newRow("1920 x 1080, 10485760 bytes") << 1920 << 1080 << qint64(10485760) << true << "Size:1920X1080";
        QTest::newRow("1920 x 1080, 10485761 bytes") << 1920 << 1080 << qint64(10485761) << false << "Size:1920X1080";
        // The same number of pixels turned on its side is refused, so width and height are checked
        // separately.
        QTest::newRow("1080 x 1920") << 1080 << 1920 << qint64(-1) << false << "Size:1080X1920";
        QTest::newRow("1280 x 720") << 1280 << 720 << qint64(-1) << false << "Size:1280X720";
    }

    void pictureRules()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(qint64, padTo);
        QFETCH(bool, upload);
        QFETCH(QString, size);
        const QString path = TransferFixture::WriteBmp(m_dir.path(), QStringLiteral("pic.bmp"), width, height, padTo);
        QVERIFY(!path.isEmpty());
        CDlgMapSettings dlg(m_pDev, nullptr);
        Select(dlg, path);
        // A refused picture still fills the path, size and memory fields; only the upload button
        // stays off.
        QCOMPARE(UploadEnabled(dlg), upload);
        QCOMPARE(Text(dlg, "labelSize"), size);
        QCOMPARE(Text(dlg, "labelMemory"), QStringLiteral("Memory Size:%1 (KB)").arg(QFileInfo(path).size() / 1024));
        QCOMPARE(Find<QLineEdit>(dlg, "lineEditFilePath")->text(), path);
    }

    // A cancelled choice and a file that is no picture leave a good selection as it was.
    void failedChoiceKeepsTheSelection()
    {
        const QString junk = QDir(m_dir.path()).filePath(QStringLiteral("junk.bmp"));
        QFile f(junk);
        // The name and the first two bytes look like a bitmap, so the failure has to come from
        // reading the picture itself.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("BM not a picture") > 0);
        f.close();
        CDlgMapSettings dlg(m_pDev, nullptr);
        Select(dlg, m_goodBmp);
        QVERIFY(UploadEnabled(dlg));
        Select(dlg, QString());
        QVERIFY(UploadEnabled(dlg));
        {
            // The watcher must exist before the choice, since the message box comes up while the
            // click is still being handled.
            TransferFixture::BoxWatcher boxes(true);
            Select(dlg, junk);
            QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("Open Map failed|Open Map failed!")});
        }
        QVERIFY(UploadEnabled(dlg));
        QCOMPARE(Find<QLineEdit>(dlg, "lineEditFilePath")->text(), m_goodBmp);
        QCOMPARE(Text(dlg, "labelSize"), QStringLiteral("Size:1920X1080"));
    }

    void uploadSendsThePicture()
    {
        CDlgMapSettings dlg(m_pDev, nullptr);
        Select(dlg, m_goodBmp);
        QTest::mouseClick(Find<QPushButton>(dlg, "pushBtnUpload"), Qt::LeftButton);
        // The label reaches 100% only with the unit's answer, so from here on the request is
        // complete and can be compared.
        QTRY_COMPARE(Text(dlg, "labelProgress"), QStringLiteral("Upload Progress: 100%"));
        QVERIFY(UploadEnabled(dlg));
        QCOMPARE(m_http.requests().size(), 1);
        const FakeHttpPeer::Request r = m_http.requests().at(0);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/upload/setbgimage"));
        QCOMPARE(r.header("Content-Type"), TransferFixture::FormContentType());
        QFile f(m_goodBmp);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The body is compared byte by byte, with the full local path as the file name. An empty
        // result from compareBytes() means that the two are equal.
        const QByteArray expected = TransferFixture::UploadBody("bgimage", m_goodBmp.toUtf8(), "image/bmp", f.readAll());
        const QString diff = FakeHttpPeer::compareBytes(r.body, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void uploadErrors_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("status");
        QTest::newRow("404") << true << 404;
        QTest::newRow("500") << true << 500;
        // With the listener closed no HTTP answer can come, so the status of 200 in this row plays
        // no part.
        QTest::newRow("refused") << false << 200;
    }

    void uploadErrors()
    {
        QFETCH(bool, listening);
        QFETCH(int, status);
        m_http.setStatus(status);
        if (!listening)
            m_http.close();
        CDlgMapSettings dlg(m_pDev, nullptr);
        Select(dlg, m_goodBmp);
        {
            TransferFixture::BoxWatcher boxes;
            QTest::mouseClick(Find<QPushButton>(dlg, "pushBtnUpload"), Qt::LeftButton);
            QTRY_COMPARE(boxes.Texts(), QStringList{QStringLiteral("Upload error.")});
        }
        QVERIFY(Text(dlg, "labelProgress") != QStringLiteral("Upload Progress: 100%"));
        QVERIFY(UploadEnabled(dlg));
        // Reopens the shared listener for the tests that follow.
        if (!listening)
            QVERIFY(m_http.listen(QHostAddress(kUnitAddr)));
    }

    void pictureGoneBeforeUpload()
    {
        const QString path = TransferFixture::WriteBmp(m_dir.path(), QStringLiteral("gone.bmp"), 1920, 1080);
        CDlgMapSettings dlg(m_pDev, nullptr);
        Select(dlg, path);
        // The file disappears after it was accepted, so the button is still enabled and the upload
        // itself has to notice. The box and the label are checked at once, which requires the
        // failure to be reported within the click, before any connection is made.
        QVERIFY(QFile::remove(path));
        TransferFixture::BoxWatcher boxes;
        QTest::mouseClick(Find<QPushButton>(dlg, "pushBtnUpload"), Qt::LeftButton);
        QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("Upload failed.")});
        QCOMPARE(Text(dlg, "labelProgress"), QStringLiteral("Upload Progress: 0%"));
        QCOMPARE(m_http.connectionCount(), 0);
    }

    // While the unit has not answered, "Upload" is refused; the answer offers it again.
    void secondPressRefusedUntilTheReply()
    {
        // Holds the answer back long enough to see the dialog between the press and the reply.
        m_http.setReplyDelay(600);
        CDlgMapSettings dlg(m_pDev, nullptr);
        dlg.show();
        Select(dlg, m_goodBmp);
        QPushButton* upload = Find<QPushButton>(dlg, "pushBtnUpload");
        QTest::mouseClick(upload, Qt::LeftButton);
        QCOMPARE(Text(dlg, "labelProgress"), QStringLiteral("Upload Progress: 1%"));
        QVERIFY(!upload->isEnabled());
        // Qt does not pass clicks to a disabled button; the single request counted at the end
        // confirms that this press sent nothing.
        QTest::mouseClick(upload, Qt::LeftButton);
        QTRY_COMPARE(Text(dlg, "labelProgress"), QStringLiteral("Upload Progress: 100%"));
        QVERIFY(upload->isEnabled());
        QCOMPARE(m_http.requests().size(), 1);
    }

    // The part header keeps the full path as the filename; characters that would end it are escaped.
    void pathWithQuote()
    {
        // This needs a file system that allows double quotes in folder names.
        const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("say \"cheese\""));
        QVERIFY(QDir().mkpath(folder));
        const QString path = TransferFixture::WriteBmp(folder, QStringLiteral("pic.bmp"), 1920, 1080);
        QVERIFY(!path.isEmpty());
        CDlgMapSettings dlg(m_pDev, nullptr);
        Select(dlg, path);
        QTest::mouseClick(Find<QPushButton>(dlg, "pushBtnUpload"), Qt::LeftButton);
        QTRY_COMPARE(Text(dlg, "labelProgress"), QStringLiteral("Upload Progress: 100%"));
        QCOMPARE(m_http.requests().size(), 1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The expected name is written out by hand: each quote becomes %22, while the space and
        // the slashes stay as they are, so say "cheese" turns into say %22cheese%22.
        const QByteArray name = QDir(m_dir.path()).filePath(QStringLiteral("say %22cheese%22/pic.bmp")).toUtf8();
        const QByteArray expected = TransferFixture::UploadBody("bgimage", name, "image/bmp", f.readAll());
        const QString diff = FakeHttpPeer::compareBytes(m_http.requests().at(0).body, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
};

QTEST_MAIN(TestDlgMapSettings)
#include "tst_dlgmapsettings.moc"
