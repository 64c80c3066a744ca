// The About box without a version resource: the built-in title, and the program icon that stands in for
// the executable's own.

#include <QtTest>

#include <QFileIconProvider>
#include <QLabel>

#include "console/window/about.h"
#include "console/window/appicon.h"

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void titleAndVersion();
    void ownIconWhereTheExecutableHasNone();
    void genericIcons();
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

void TestAbout::ownIconWhereTheExecutableHasNone()
{
    const QImage own = QIcon(QStringLiteral(":/images/roomdesk.png")).pixmap(48, 48).toImage();
    QVERIFY(!own.isNull());
    // A Linux executable carries no icon, so the provider has nothing but its type's icon for it.
    QCOMPARE(CAppIcon::Get().pixmap(48, 48).toImage(), own);

    About dlg;
    const QPixmap shown = dlg.findChild<QLabel*>(QStringLiteral("lbIcon"))->pixmap(Qt::ReturnByValue);
    QCOMPARE(shown.toImage(), own);
}

void TestAbout::genericIcons()
{
    QFileIconProvider provider;
    const QIcon typeIcon = provider.icon(QFileIconProvider::File);
    QVERIFY(CAppIcon::IsGeneric(QIcon(), typeIcon));
    QVERIFY(CAppIcon::IsGeneric(typeIcon, typeIcon));
    QVERIFY(!CAppIcon::IsGeneric(QIcon(QStringLiteral(":/images/roomdesk.png")), typeIcon));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
