#include "fakehttppeer.h"
#include "httpconnect.h"
#include "transferfixture.h"

#include <QTemporaryDir>
#include <QtTest>

// The background uploader against a fake HTTP service: the filename rule of the part header, and uploads that
// overlap, each of which must go out whole.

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

    void refusals()
    {
        HttpConnect http;
        QVERIFY(!http.Upload(QString(), QStringLiteral("127.0.0.41")));
        QVERIFY(!http.Upload(QStringLiteral("/nonexistent/pic.bmp"), QStringLiteral("127.0.0.41")));
    }

    void noHttpAnswerGivesAnInvalidStatus()
    {
        QTemporaryDir dir;
        const QString pic = TransferFixture::WriteBmp(dir.path(), QStringLiteral("p.bmp"), 8, 8);
        HttpConnect http;
        QSignalSpy status(&http, &HttpConnect::OnGetMapUploadStatus);
        QVERIFY(http.Upload(pic, QStringLiteral("127.0.0.42"))); // nothing listens: refused
        QTRY_COMPARE(status.count(), 1);
        QVERIFY(!status.at(0).at(0).isValid());
    }
};

QTEST_MAIN(TestHttpConnect)
#include "tst_httpconnect.moc"
