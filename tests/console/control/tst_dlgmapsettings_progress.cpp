#include "console/control/dlgmapsettings.h"
#include "core/unit/qxidev.h"
#include "support/fakehttppeer.h"
#include "uisupport/controlfixture.h"
#include "uisupport/transferfixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The progress label of a background upload to a unit that answers only after 21 s: it climbs one point every
// 200 ms from 1, waits at 98 and jumps to 100 with the answer. Alone in its program because it takes that long.

class TestDlgMapSettingsProgress : public QObject
{
    Q_OBJECT
private slots:
    void slowUnitLeavesTheLabelAt98UntilItAnswers()
    {
        QTemporaryDir dir;
        ControlFixture fx;
        QVERIFY(fx.IsLoaded());
        CQXIDev* pDev = fx.Unit(QStringLiteral("bg"), QStringLiteral("FRX"), 32);
        FakeHttpPeer peer;
        QVERIFY(peer.listen(QHostAddress(QStringLiteral("127.0.0.32"))));
        peer.setReplyDelay(21000);
        const QString pic = TransferFixture::WriteBmp(dir.path(), QStringLiteral("bg.bmp"), 1920, 1080);

        CDlgMapSettings dlg(pDev, nullptr);
        TransferFixture::ChooseFileLater(pic);
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("pushBtnSelect")), Qt::LeftButton);
        auto* label = dlg.findChild<QLabel*>(QStringLiteral("labelProgress"));
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("pushBtnUpload")), Qt::LeftButton);

        QStringList seen{label->text()};
        qint64 at98 = -1;
        while (label->text() != QStringLiteral("Upload Progress: 100%") && clock.elapsed() < 30000) {
            // Each step of the label, as it comes; the loop's own bound ends a label that stops moving.
            if (QTest::qWaitFor([&] { return label->text() != seen.last(); }, int(qMax<qint64>(0, 30000 - clock.elapsed())))) {
                seen << label->text();
                if (label->text() == QStringLiteral("Upload Progress: 98%"))
                    at98 = clock.elapsed();
            }
        }
        QStringList expected;
        for (int p = 1; p <= 98; ++p)
            expected << QStringLiteral("Upload Progress: %1%").arg(p);
        expected << QStringLiteral("Upload Progress: 100%");
        QCOMPARE(seen, expected);
        QVERIFY2(at98 >= 19000 && at98 < 21000, qPrintable(QString::number(at98)));
        QVERIFY(clock.elapsed() >= 21000);
    }
};

QTEST_MAIN(TestDlgMapSettingsProgress)
#include "tst_dlgmapsettings_progress.moc"
