/*
 * Checks HttpConnect by uploading bitmaps to a fake peer on loopback addresses and comparing what
 * the peer received with what the uploader reported. Upload returns false when it cannot start;
 * once it has returned true, the outcome comes later through OnGetMapUploadStatus, whose argument
 * is the HTTP status, or an invalid QVariant when no acceptable reply came. Two further tests call
 * the static helpers for the part header and the unit's address directly, without a peer.
 */
#include "console/control/httpconnect.h"
#include "console/control/httpreplyguard.h"
#include "support/fakehttppeer.h"
#include "uisupport/transferfixture.h"

#include <QTemporaryDir>
#include <QtTest>

// The background uploader against a fake HTTP service: the filename rule of the part header, uploads that
// overlap, each of which must go out whole, the unit's address, and a unit's answer held to the reply bounds.

class TestHttpConnect : public QObject
{
    Q_OBJECT
private slots:
    void dispositionEscapesWhatWouldEndTheHeader_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("filename");
        QTest::newRow("plain") << "/srv/pic.bmp" << QByteArray("/srv/pic.bmp");
        QTest::newRow("double quote") << "/srv/a\"b\".bmp" << QByteArray("/srv/a%22b%22.bmp");
        // A raw CR LF would end the header line and let the rest of the path start a new one, so
        // the two become %0D and %0A.
        QTest::newRow("CR and LF") << "/srv/a\r\nX-Evil: 1.bmp" << QByteArray("/srv/a%0D%0AX-Evil: 1.bmp");
        QTest::newRow("percent and backslash stay") << "/srv/100%\\.bmp" << QByteArray("/srv/100%\\.bmp");
        QTest::newRow("UTF-8") << QString::fromUtf8("/srv/背景 é.bmp") << QByteArray("/srv/背景 é.bmp");
    }

    void dispositionEscapesWhatWouldEndTheHeader()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, filename);
        QCOMPARE(HttpConnect::FormDisposition("bgimage", path),
                 QByteArray("form-data; name=\"bgimage\"; filename=\"" + filename + "\""));
    }

    // A second upload that starts while the first runs keeps its own file: the first one's reply must not
    // close or delete it while it is still being sent.
    void overlappingUploadsEachGoOutWhole()
    {
        // Declared ahead of the uploader, the directory is destroyed after it, so the files exist
        // for as long as an upload may read them.
        QTemporaryDir dir;
        FakeHttpPeer peer;
        QVERIFY(peer.listen(QHostAddress(QStringLiteral("127.0.0.41"))));
        const QString small = TransferFixture::WriteBmp(dir.path(), QStringLiteral("small.bmp"), 16, 16);
        const QString big = TransferFixture::WriteBmp(dir.path(), QStringLiteral("big.bmp"), 1920, 1080);
        QVERIFY(!small.isEmpty() && !big.isEmpty());

        HttpConnect http;
        QSignalSpy status(&http, &HttpConnect::OnGetMapUploadStatus);
        QVERIFY(http.Upload(small, QStringLiteral("127.0.0.41")));
        QVERIFY(http.Upload(big, QStringLiteral("127.0.0.41")));
        QTRY_COMPARE_WITH_TIMEOUT(status.count(), 2, 15000);
        QCOMPARE(status.at(0).at(0).toInt(), 200);
        QCOMPARE(status.at(1).at(0).toInt(), 200);

        QCOMPARE(peer.requests().size(), 2);
        QMap<QString, QByteArray> bodies;
        // The requests may arrive in either order, so the bodies are told apart by size: 256
        // pixels against 2,073,600 puts them well on either side of 100000 bytes. The keys equal
        // the files' base names, which the loop below uses for lookup.
        for (const FakeHttpPeer::Request& r : peer.requests())
            bodies.insert(r.body.size() > 100000 ? QStringLiteral("big") : QStringLiteral("small"), r.body);
        for (const QString& path : {small, big}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray expected = TransferFixture::UploadBody("bgimage", path.toUtf8(), "image/bmp", f.readAll());
            const QString diff = FakeHttpPeer::compareBytes(bodies.value(QFileInfo(path).baseName()), expected);
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
        }
    }

    void unitUrlTakesOnlyAnAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("address") << "198.18.0.5" << "http://198.18.0.5/p";
        QTest::newRow("blanks around") << " 198.18.0.5 " << "http://198.18.0.5/p";
        QTest::newRow("empty") << "" << "";
        // Only a bare IPv4 address gives a URL; names, localhost included, and anything attached
        // to the address give an invalid one.
        QTest::newRow("a name") << "controller.example" << "";
        QTest::newRow("localhost") << "localhost" << "";
        QTest::newRow("with a port") << "198.18.0.5:8080" << "";
        QTest::newRow("with a path") << "198.18.0.5/x?y" << "";
        QTest::newRow("IPv6") << "::1" << "";
    }

    void unitUrlTakesOnlyAnAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        const QUrl made = HttpConnect::UnitUrl(address, QStringLiteral("/p"));
        QCOMPARE(made.isValid() ? made.toString() : QString(), url);
    }

    void replyBounds_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("gzip");
        QTest::addColumn<QVariant>("reported");
        const int answer = int(FakeHttpPeer::Mode::Answer);
        QTest::newRow("small reply") << answer << 200 << qint64(10) << false << QVariant(200);
        QTest::newRow("gzip reply") << answer << 200 << qint64(-1) << true << QVariant(200);
        // An error status from a complete reply is still passed on; a reply that breaks the bounds
        // or never completes loses its status.
        QTest::newRow("refused with 500") << answer << 500 << qint64(10) << false << QVariant(500);
        QTest::newRow("1 GB reply") << answer << 200 << (qint64(1) << 30) << false << QVariant();
        QTest::newRow("cut against its length") << int(FakeHttpPeer::Mode::Truncate) << 200 << qint64(-1) << false
                                                << QVariant();
        QTest::newRow("never answers") << int(FakeHttpPeer::Mode::Silent) << 200 << qint64(10) << false
                                       << QVariant();
    }

    // A 200 counts only for a reply that came whole within the bounds; anything else reports no status.
    void replyBounds()
    {
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(qint64, size);
        QFETCH(bool, gzip);
        QFETCH(QVariant, reported);
        QTemporaryDir dir;
        const QString pic = TransferFixture::WriteBmp(dir.path(), QStringLiteral("p.bmp"), 8, 8);
        FakeHttpPeer peer;
        QVERIFY(peer.listen(QHostAddress(QStringLiteral("127.0.0.43"))));
        peer.setMode(FakeHttpPeer::Mode(mode));
        peer.setStatus(status);
        peer.setReplyBody(QByteArray(64, 'r'));
        // A size of -1 keeps the body set above. Otherwise the reply carries no length and ends
        // when the connection closes, so with 1 << 30, or 1,073,741,824 bytes, the client cannot
        // refuse it by its header and has to count what arrives.
        if (size >= 0) {
            peer.setFraming(FakeHttpPeer::Framing::CloseDelimited);
            peer.setStreamedBody("ok", size);
        }
        if (gzip) {
            peer.setExtraHeader("Content-Encoding", "gzip");
            peer.setReplyBody(FakeHttpPeer::gzip(QByteArray(1 << 20, '\0')));
        }
        // The limits are static and outlive the test, hence the second call after the wait. Short
        // ones let the peer that never answers be given up well within the 30000 ms allowed below.
        CHttpReplyGuard::SetTimeLimitsForTest(400, 3000);
        HttpConnect http;
        QSignalSpy spy(&http, &HttpConnect::OnGetMapUploadStatus);
        QVERIFY(http.Upload(pic, QStringLiteral("127.0.0.43")));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
        CHttpReplyGuard::SetTimeLimitsForTest(0, 0);
        QCOMPARE(spy.at(0).at(0).isValid(), reported.isValid());
        if (reported.isValid())
            QCOMPARE(spy.at(0).at(0).toInt(), reported.toInt());
        QCOMPARE(peer.requests().size(), 1);
        // The peer may have written more than the uploader accepted, because sent data can sit in
        // socket buffers when the connection is dropped. The allowance of 16,777,216 bytes covers
        // that and is still far below the 1 GB on offer.
        QVERIFY(peer.bodyBytesSent() <= CHttpReplyGuard::kMaxReplyBytes + 16 * 1024 * 1024);
    }

    void refusals()
    {
        HttpConnect http;
        QVERIFY(!http.Upload(QString(), QStringLiteral("127.0.0.41")));
        QVERIFY(!http.Upload(QStringLiteral("/nonexistent/pic.bmp"), QStringLiteral("127.0.0.41")));
        QTemporaryDir dir;
        const QString pic = TransferFixture::WriteBmp(dir.path(), QStringLiteral("p.bmp"), 8, 8);
        // The file is a real one here, so the address alone causes the refusal.
        QVERIFY(!http.Upload(pic, QStringLiteral("localhost")));
    }

    void noHttpAnswerGivesAnInvalidStatus()
    {
        QTemporaryDir dir;
        const QString pic = TransferFixture::WriteBmp(dir.path(), QStringLiteral("p.bmp"), 8, 8);
        HttpConnect http;
        QSignalSpy status(&http, &HttpConnect::OnGetMapUploadStatus);
        // True means just that the upload was started; the refused connection shows up later as a
        // status without a value.
        QVERIFY(http.Upload(pic, QStringLiteral("127.0.0.42"))); // nothing listens: refused
        QTRY_COMPARE(status.count(), 1);
        QVERIFY(!status.at(0).at(0).isValid());
    }
};

QTEST_MAIN(TestHttpConnect)
#include "tst_httpconnect.moc"
