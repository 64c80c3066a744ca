// The log dock: stamped lines from the manager, and its Clear and Copy entries.

#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QTextEdit>

#include "logwidget.h"
#include "qxidevmgr.h"

class TestLogWidget : public QObject
{
    Q_OBJECT

private slots:
    void stampedLinesAndMenu();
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
    QVERIFY(log->toPlainText().endsWith(QStringLiteral(" - After")));
    QCOMPARE(log->toPlainText().count(QLatin1Char('\n')), 0);

    // A language change builds the entries anew: still exactly two.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&dock, &change);
    QCOMPARE(log->actions().size(), 2);
    g_pDevMgr = nullptr;
}

QTEST_MAIN(TestLogWidget)
#include "tst_logwidget.moc"
