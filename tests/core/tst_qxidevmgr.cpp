// The device manager: ownership, lookups, records, relays and the operator log stamp.
#include <QDateTime>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "qxidevmgr.h"

class TestQxiDevMgr : public QObject
{
    Q_OBJECT

private slots:
    void progressLogIsStamped();
};

void TestQxiDevMgr::progressLogIsStamped()
{
    CQXIDevMgr mgr;
    QSignalSpy spy(&mgr, &CQXIDevMgr::OnProgressLog);
    // The two clock readings bracket the call, so the stamp must fall between them.
    const QDateTime before = QDateTime::currentDateTime();
    mgr.EmitProgressLog(QStringLiteral("Scene('a-b') is applied."));
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(spy.count(), 1);
    const QString line = spy.at(0).at(0).toString();
    const QRegularExpression re(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d) - (.*)$"));
    const QRegularExpressionMatch m = re.match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    QCOMPARE(m.captured(2), QStringLiteral("Scene('a-b') is applied."));
    const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The stamp has whole seconds only, so the lower bound drops its milliseconds. If before is
    // 10:00:05.700, a stamp of 10:00:05 would otherwise seem too early. The upper bound needs no
    // rounding, as cutting off milliseconds never makes a stamp later.
    QVERIFY(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after);
}

QTEST_GUILESS_MAIN(TestQxiDevMgr)
#include "tst_qxidevmgr.moc"
