// The open-file room made at start: the soft limit raised within the hard one, never lowered, and the
// descriptor table sized at once (the kernel's FDSize of the process).

#include <QtTest>

#include <QFile>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/descriptortable.h"

namespace {

long SoftLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur == RLIM_INFINITY ? -1 : static_cast<long>(limit.rlim_cur);
}

bool SetLimits(long soft, long hard)
{
    rlimit limit {};
    limit.rlim_cur = static_cast<rlim_t>(soft);
    limit.rlim_max = static_cast<rlim_t>(hard);
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

long TableSize()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("FDSize:"))
            return line.mid(7).trimmed().toLong();
    }
    return -1;
}

} // namespace

class TestDescriptorTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void raisesWithinTheHardLimit_data();
    void raisesWithinTheHardLimit();
    void tableSizedAtOnce();

private:
    long m_nHard = 0;
};

void TestDescriptorTable::initTestCase()
{
    rlimit limit {};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
    m_nHard = limit.rlim_max == RLIM_INFINITY ? 1 << 20 : static_cast<long>(limit.rlim_max);
    if (m_nHard < 2048)
        QSKIP("the hard limit on open files is below 2048 here");
}

void TestDescriptorTable::raisesWithinTheHardLimit_data()
{
    QTest::addColumn<long>("soft");
    QTest::addColumn<long>("hard");   // 0: the process's own
    QTest::addColumn<long>("wanted");
    QTest::addColumn<long>("expected");
    QTest::newRow("a desktop's 1024") << 1024L << 0L << 4096L << 4096L;
    QTest::newRow("already more") << 1800L << 0L << 1500L << 1800L;
    QTest::newRow("hard limit below the wish") << 256L << 2000L << 4096L << 2000L;
}

void TestDescriptorTable::raisesWithinTheHardLimit()
{
    QFETCH(long, soft);
    QFETCH(long, hard);
    QFETCH(long, wanted);
    QFETCH(long, expected);
    if (hard == 0)
        hard = m_nHard;
    if (expected > hard)
        QSKIP("the hard limit is below this case's wish");
    // Lowering a hard limit cannot be undone, so this row runs last.
    QVERIFY(SetLimits(soft, hard));
    QCOMPARE(CDescriptorTable::Reserve(wanted), expected);
    QCOMPARE(SoftLimit(), expected);
}

void TestDescriptorTable::tableSizedAtOnce()
{
    // The rows before left a soft limit of at least 1800.
    QVERIFY(SoftLimit() >= 1800);
    QCOMPARE(CDescriptorTable::Reserve(1500), SoftLimit());
    QVERIFY2(TableSize() >= 1500, qPrintable(QString::number(TableSize())));
    // No descriptor was left open by the sizing.
    QCOMPARE(fcntl(1499, F_GETFD), -1);
}

QTEST_APPLESS_MAIN(TestDescriptorTable)
#include "tst_descriptortable.moc"
