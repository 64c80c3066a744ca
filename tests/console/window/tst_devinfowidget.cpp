// The information dock's text for each kind of unit, and its emptying.

#include <QtTest>

#include <QTextEdit>

#include "console/window/devinfowidget.h"
#include "support/projectfixture.h"

// Each test points the global manager at its own fixture before it makes the dock, and clears it
// at the end because the fixture dies with the function.
class TestDevinfoWidget : public QObject
{
    Q_OBJECT

private slots:
    void detailText_data();
    void detailText();
    void emptyKeepsShownUnit();
};

void TestDevinfoWidget::detailText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // The text is compared letter for letter, "Devive Type" included. The EDID label ends in
    // "\r\n" while the other lines end in "\n", and nothing follows the EDID itself.
    QTest::newRow("TX") << "tx"
        << "Alias: Lobby\nDevive Type: TX\nHost Name: Alpha-0001\nIP Address: 198.18.0.21\n"
           "SinkInfo: SAM\nEDID:\r\n00FFFFFF";
    // A controller's text stops after the address, without SinkInfo and EDID lines. No alias was
    // given, so the host name stands in for it.
    QTest::newRow("controller") << "cb"
        << "Alias: CB520-0009\nDevive Type: IP Controller\nHost Name: CB520-0009\nIP Address: 198.18.0.29\n";
    // A unit of unknown type is shown as an RX, and its empty SinkInfo and EDID keep their labels.
    QTest::newRow("unknown type") << "unknown"
        << "Alias: QQQ-0005\nDevive Type: RX\nHost Name: QQQ-0005\nIP Address: 198.18.0.25\nSinkInfo: \nEDID:\r\n";
}

void TestDevinfoWidget::detailText()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    ProjectFixture fix;
    QVERIFY(fix.IsLoaded());
    g_pDevMgr = &fix.Mgr();
    CQXIDev* pDev = nullptr;
    if (kind == QLatin1String("tx")) {
        // The host name is shown in its display form: TXA-0001 appears as Alpha-0001 in the
        // expected text, while CB520-0009 and QQQ-0005 appear unchanged.
        pDev = fix.AddUnit(QStringLiteral("TXA-0001"), QStringLiteral("Lobby"));
        pDev->SetIpAddr(QStringLiteral("198.18.0.21"));
        pDev->m_strSinkInfo = QStringLiteral("SAM");
        pDev->m_strEdid = QStringLiteral("00FFFFFF");
    } else if (kind == QLatin1String("cb")) {
        pDev = fix.AddController(QStringLiteral("CB520-0009"));
        pDev->SetIpAddr(QStringLiteral("198.18.0.29"));
    } else {
        pDev = fix.AddUnknownUnit(QStringLiteral("QQQ-0005"));
        pDev->SetIpAddr(QStringLiteral("198.18.0.25"));
    }
    QVERIFY(pDev);
    CDevinfoWidget dock;
    dock.slotShowDevDetail(pDev);
    QCOMPARE(CDevinfoWidget::DetailText(pDev), expected);
    // The text edit shows the EDID line break as a plain one.
    QCOMPARE(dock.findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText(),
             QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A null unit is allowed and empties the text.
    dock.slotShowDevDetail(nullptr);
    QVERIFY(dock.findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText().isEmpty());
    g_pDevMgr = nullptr;
}

void TestDevinfoWidget::emptyKeepsShownUnit()
{
    ProjectFixture fix;
    g_pDevMgr = &fix.Mgr();
    CQXIDev* pDev = fix.AddUnit(QStringLiteral("TXA-0002"));
    CDevinfoWidget dock;
    auto* text = dock.findChild<QTextEdit*>(QStringLiteral("textEdit"));
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->lineWrapMode(), QTextEdit::NoWrap);
    dock.slotShowDevDetail(pDev);
    dock.slotShowEmptyDetail();
    QVERIFY(text->toPlainText().isEmpty());
    // slotShowEmptyDetail clears only the text; the dock still remembers the unit it was showing.
    QCOMPARE(dock.GetShownDev(), pDev);
    g_pDevMgr = nullptr;
}

QTEST_MAIN(TestDevinfoWidget)
#include "tst_devinfowidget.moc"
