// Text from outside the program (host names and status of discovery replies, values read back from a unit's
// shell, names from a project) reaches the log, the lists, the tiles, tool tips and boxes as plain text:
// nothing of it is taken for markup, nothing it names is loaded.

#include <QtTest>

#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeWidget>

#include "console/widgets/uihelpers.h"
#include "console/window/formall.h"
#include "console/window/formdevice.h"
#include "console/window/formgrouplist.h"
#include "console/window/formvw.h"
#include "console/window/framedevlist.h"
#include "console/window/logwidget.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/discoveryresponder.h"
#include "support/fakeunit.h"
#include "support/testnet.h"
#include "uisupport/consolefixture.h"

namespace {

// What a reader sees of a text given to a widget that guesses (a tool tip, an AutoText label).
QString Shown(const QString& text, Qt::TextFormat format = Qt::AutoText)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

QString ShownLabel(QWidget* pOwner, const char* name)
{
    auto* pLabel = pOwner->findChild<QLabel*>(name);
    return pLabel ? Shown(pLabel->text(), pLabel->textFormat()) : QStringLiteral("<no label>");
}

// True when some character of the document is an image (a picture the document would load and show).
bool HasImage(QTextDocument* pDoc)
{
    for (QTextBlock b = pDoc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                return true;
        }
    }
    return false;
}

QStringList LogLines(CLogWidget& dock)
{
    return dock.findChild<QTextEdit*>(QStringLiteral("teLog"))->toPlainText().split(QLatin1Char('\n'));
}

// The tool tip the view shows for the item's column, as the reader sees it.
QString HoverTip(QTreeWidget* pTree, QTreeWidgetItem* pItem, int column)
{
    const QPoint pos = pTree->visualItemRect(pItem).topLeft()
        + QPoint(pTree->header()->sectionViewportPosition(column) + 4, 4);
    QHelpEvent help(QEvent::ToolTip, pos, pTree->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(pTree->viewport(), &help);
    const QString shown = QToolTip::isVisible() ? Shown(QToolTip::text()) : QStringLiteral("<no tip>");
    QToolTip::hideText();
    return shown;
}

} // namespace

class TestOutsideText : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void discoveryAndReadBack_data() { HostileTexts(); }
    void discoveryAndReadBack();
    void logLines_data() { HostileTexts(); }
    void logLines();
    void tilesTipsAndBoxes_data() { HostileTexts(); }
    void tilesTipsAndBoxes();

private:
    static void HostileTexts();
};

void TestOutsideText::HostileTexts()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("bold") << QStringLiteral("<b>PWR</b>");
    QTest::newRow("entity") << QStringLiteral("a &lt; b");
    QTest::newRow("escaped entity") << QStringLiteral("&amp;lt; x");
    QTest::newRow("image") << QStringLiteral("<img src=\":/images/T+.png\">");
    QTest::newRow("table") << QStringLiteral("<table><tr><td>cut");
    QTest::newRow("spaces and angle") << QStringLiteral("a  <  b >c");
}

// A discovery reply whose host name and status carry markup, and a unit whose name reads back as markup: the
// log, the unit list, its tool tip and the group tree show every character.
void TestOutsideText::discoveryAndReadBack()
{
    QFETCH(QString, text);
    const QByteArray raw = text.toUtf8();
    CTestNet net;
    QVERIFY(net.IsSet());
    FakeUnit rxShell;
    rxShell.setParam("name", raw);
    QVERIFY(rxShell.listen(QHostAddress(net.addr2)));
    CDiscoveryResponder rxReply{QHostAddress(net.addr2)};
    QVERIFY(rxReply.Listen({net.iface}));
    rxReply.AddUnit("RXA-" + raw, raw.left(32));

    ConsoleFixture fx;
    CLogWidget dock;
    CFrameDevList rxList(nullptr);
    rxList.SetShowTypes(false, true, false);
    rxList.slotRefreshDeives();
    rxList.show();
    CFormGroupList groups;
    groups.slotRefreshDeives();
    groups.show();
    {
        BoxAnswerer answerer;
        rxList.slotSerachDeives();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.Count(), 1, 15000);
    }
    CQXIDev* rx = fx.Mgr().GetDevByHostName("RXA-" + text);
    QVERIFY(rx);
    const QString display = rx->GetDisplayHostName();
    QVERIFY(display.endsWith(text));

    const QString found = QStringLiteral(" found device: Hostname=%1, IP=%2, Status=%3")
                              .arg(display, net.addr2, QString::fromUtf8(raw.left(32)));
    auto logged = [&](const QString& part) {
        for (const QString& line : LogLines(dock)) {
            if (line.contains(part))
                return true;
        }
        return false;
    };
    QVERIFY2(logged(found), qPrintable(LogLines(dock).join('\n')));

    rx->UpdateFromDev(true);
    QTRY_COMPARE_WITH_TIMEOUT(rx->GetName(), text, 15000);
    QTRY_VERIFY(logged(QStringLiteral("read param name='name', value='%1'").arg(text)));
    QVERIFY(!HasImage(dock.findChild<QTextEdit*>("teLog")->document()));

    auto* pTree = rxList.findChild<QTreeWidget*>("twDevices");
    QTRY_COMPARE(pTree->topLevelItemCount(), 1);
    QTreeWidgetItem* pRow = pTree->topLevelItem(0);
    QTRY_COMPARE(pRow->text(0), text);
    QCOMPARE(pRow->text(2), display);
    QCOMPARE(HoverTip(pTree, pRow, 0), QStringLiteral("Host Name: %1\nIP Address: %2").arg(display, net.addr2));

    auto* pGroupTree = groups.findChild<QTreeWidget*>("twGroupManageList");
    QTreeWidgetItem* pGroupRow = nullptr;
    QTRY_VERIFY((pGroupRow = pGroupTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0)));
    pGroupTree->expandAll();
    QCOMPARE(HoverTip(pGroupTree, pGroupRow, 0),
             QStringLiteral("Host Name: %1\nIP Address: %2").arg(display, net.addr2));
}

// Lines straight from the manager: each is one entry, stamped, shown whole, and a picture it names on disk is
// not loaded.
void TestOutsideText::logLines()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString picture = dir.filePath("p.png");
    QImage(8, 8, QImage::Format_RGB32).save(picture);

    ConsoleFixture fx;
    CLogWidget dock;
    auto* pLog = dock.findChild<QTextEdit*>("teLog");
    const QStringList sent = {text + QStringLiteral(" rest of the line"),
                              QStringLiteral("<img src=\"%1\" width=900>").arg(picture), text};
    for (const QString& line : sent)
        fx.Mgr().EmitProgressLog(line);
    QTRY_COMPARE(LogLines(dock).size(), sent.size());
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - "));
    for (int i = 0; i < sent.size(); ++i) {
        QString line = LogLines(dock).at(i);
        QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line));
        QCOMPARE(line.remove(stamp), sent.at(i));
    }
    QCOMPARE(pLog->document()->blockCount(), sent.size());
    QVERIFY(!HasImage(pLog->document()));
    pLog->selectAll();
    QCOMPARE(pLog->textCursor().selectedText().count(QChar::ParagraphSeparator), sent.size() - 1);
}

// A tile's labels and tip, a wall's and a group's tile, and a box naming a unit.
void TestOutsideText::tilesTipsAndBoxes()
{
    QFETCH(QString, text);
    ConsoleFixture fx;
    CQXIDev* tx = fx.AddOnlineUnit("TXA-000001", text + "tx", "198.18.7.1");
    CQXIDev* rx = fx.AddOnlineUnit("RXA-000003", text, "198.18.7.3");
    rx->SetSourceTx(tx);

    CFormDevice tile(rx);
    QCOMPARE(ShownLabel(&tile, "label_Name"), "RX:" + text);
    QCOMPARE(ShownLabel(&tile, "label_TX"), "TX:" + text + "tx");
    QCOMPARE(Shown(tile.toolTip()), text);

    QTreeWidgetItem wallItem(QStringList{text});
    CFormVW wall(&wallItem);
    QCOMPARE(ShownLabel(&wall, "label_Name"), text);
    CFormAll all(&wallItem);
    QCOMPARE(ShownLabel(&all, "label_Name"), text);

    // The box is looked at while it is open, then closed.
    QString boxText;
    Qt::TextFormat boxFormat = Qt::RichText;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&]() {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxText = pBox->text();
            boxFormat = pBox->textFormat();
            pBox->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(10);
    MsgCritical(nullptr, QString(), QStringLiteral("Name '%1' exists. Use another name.").arg(text));
    QCOMPARE(Shown(boxText, boxFormat), QStringLiteral("Name '%1' exists. Use another name.").arg(text));

    // A tip of several lines keeps them, and its spaces.
    const QString tip = text + "\n  " + text;
    QCOMPARE(Shown(PlainToolTip(tip)), tip);
}

QTEST_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
