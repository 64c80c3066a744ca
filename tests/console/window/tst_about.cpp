// The About box without a version resource: the built-in title.

#include <QtTest>

#include <QLabel>

#include "about.h"

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void titleAndVersion();
};

void TestAbout::titleAndVersion()
{
    About dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("About Telvora Console"));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelAppVer"))->text(),
             QStringLiteral("Telvora Console V7.0.0-P1KT1.0"));
    QVERIFY(dlg.findChild<QLabel*>(QStringLiteral("labelBuildDate"))->text().isEmpty());
    QVERIFY(!(dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
