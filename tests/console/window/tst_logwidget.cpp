// The log dock: stamped lines from the manager, taken in batches, and its Clear and Copy entries.

#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QTextDocument>
#include <QTextEdit>
#include <QScrollBar>

#include "console/window/logwidget.h"
#include "core/manager/qxidevmgr.h"

class TestLogWidget : public QObject
{
    Q_OBJECT

private slots:
    void stampedLinesAndMenu();
    void burstInOneBatch();
};

void TestLogWidget::stampedLinesAndMenu()
{
    CQXIDevMgr mgr;
    g_pDevMgr = &mgr;
    CLogWidget dock;
    auto* log = dock.findChild<QTextEdit*>(QStringLiteral("teLog"));
    QCOMPARE(log->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(log->actions().size(), 2);
    QAction* clear = log->actions().at(0);
    QAction* copy = log->actions().at(1);
    QCOMPARE(clear->text(), QStringLiteral("Clear"));
    QCOMPARE(copy->text(), QStringLiteral("Copy"));

    mgr.EmitProgressLog(QStringLiteral("Search started"));
    mgr.EmitProgressLog(QStringLiteral("Search done"));
    QTRY_VERIFY(log->toPlainText().contains(QStringLiteral("Search done")));
    const QStringList lines = log->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    const QRegularExpression stamped(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - Search (started|done)$"));
    QVERIFY2(stamped.match(lines[0]).hasMatch() && stamped.match(lines[1]).hasMatch(), qPrintable(lines.join('|')));

    // Copy with nothing selected leaves the clipboard as it was.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    log->selectAll();
    copy->trigger();
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Search done")));

    clear->trigger();
    QVERIFY(log->toPlainText().isEmpty());
    mgr.EmitProgressLog(QStringLiteral("After"));
    QTRY_VERIFY(log->toPlainText().endsWith(QStringLiteral(" - After")));
    QCOMPARE(log->toPlainText().count(QLatin1Char('\n')), 0);

    // A language change builds the entries anew: still exactly two.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&dock, &change);
    QCOMPARE(log->actions().size(), 2);
    g_pDevMgr = nullptr;
}

// Thousands of lines in one burst (an apply's) reach the log whole and in order, changing the document once;
// Clear also drops lines not yet shown.
void TestLogWidget::burstInOneBatch()
{
    CQXIDevMgr mgr;
    g_pDevMgr = &mgr;
    CLogWidget dock;
    dock.show();
    auto* log = dock.findChild<QTextEdit*>(QStringLiteral("teLog"));
    mgr.EmitProgressLog(QStringLiteral("first"));
    QTRY_VERIFY(!log->toPlainText().isEmpty());
    QSignalSpy changes(log->document(), &QTextDocument::contentsChange);
    const int n = 3000;
    for (int i = 0; i < n; ++i)
        mgr.EmitProgressLog(QStringLiteral("line %1").arg(i));
    QCOMPARE(changes.count(), 0);
    QTRY_COMPARE(log->document()->blockCount(), n + 1);
    QCOMPARE(changes.count(), 1);
    const QStringList lines = log->toPlainText().split(QLatin1Char('\n'));
    for (int i = 0; i < n; ++i)
        QVERIFY2(lines.at(i + 1).endsWith(QStringLiteral(" - line %1").arg(i)), qPrintable(lines.at(i + 1)));
    // The view follows the end it was showing.
    QScrollBar* bar = log->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());

    mgr.EmitProgressLog(QStringLiteral("pending"));
    log->actions().at(0)->trigger();
    mgr.EmitProgressLog(QStringLiteral("after clear"));
    QTRY_VERIFY(!log->toPlainText().isEmpty());
    QVERIFY(log->toPlainText().endsWith(QStringLiteral(" - after clear")));
    QCOMPARE(log->document()->blockCount(), 1);
    g_pDevMgr = nullptr;
}

QTEST_MAIN(TestLogWidget)
#include "tst_logwidget.moc"
