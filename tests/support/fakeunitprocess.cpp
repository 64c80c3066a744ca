/*
 * Controls the peer program with one-line requests on its standard input and reads the answers
 * from its standard output. Start must succeed first, as it launches the peer and sends the delay
 * and addresses; later queries go through Ask as well, which blocks the caller until a matching
 * line comes.
 */
#include "support/fakeunitprocess.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
const int kAnswerWaitMs = 30000;
}

FakeUnitProcess::~FakeUnitProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel(); // the peer ends at the end of its input
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString FakeUnitProcess::PeerPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fakeunitpeer");
}

bool FakeUnitProcess::Start(const QStringList& addresses, int nReplyDelayMs)
{
    const QString path = PeerPath();
    if (!QFileInfo(path).isExecutable()) {
        m_strError = QStringLiteral("no peer program at %1").arg(path);
        return false;
    }
    // Passes the peer's error output through, so only standard output is read for answers.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(path, QStringList());
    if (!m_process.waitForStarted(kAnswerWaitMs)) {
        m_strError = QStringLiteral("the peer did not start: %1").arg(m_process.errorString());
        return false;
    }
    QByteArray script = "delay " + QByteArray::number(nReplyDelayMs) + '\n';
    for (const QString& addr : addresses)
        script += addr.toLatin1() + '\n';
    m_process.write(script);
    const QByteArray ready = Ask("start", "ready");
    const QList<QByteArray> words = ready.split(' ');
    // The answer must be two words, the first being the number of listening units: for three
    // addresses "3 x" passes and "2 x" fails.
    if (words.size() != 2 || words.at(0).toInt() != addresses.size()) {
        m_strError = QStringLiteral("the peer listens on %1 of %2 addresses")
                         .arg(QString::fromLatin1(words.value(0, "no")))
                         .arg(addresses.size());
        return false;
    }
    return true;
}

int FakeUnitProcess::CommandCount()
{
    bool ok = false;
    // An empty answer from Ask does not convert, which gives the -1.
    const int n = Ask("count", "commands").toInt(&ok);
    return ok ? n : -1;
}

double FakeUnitProcess::CpuMs()
{
    bool ok = false;
    const qint64 us = Ask("cpu", "cpu").toLongLong(&ok);
    // The peer reports microseconds: 1500 becomes 1.5.
    return ok ? us / 1000.0 : -1;
}

// Writes one request and waits for the answer line that starts with answerWord; returns the rest of it.
QByteArray FakeUnitProcess::Ask(const QByteArray& line, const QByteArray& answerWord)
{
    if (m_process.state() != QProcess::Running)
        return QByteArray();
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(kAnswerWaitMs);
    while (true) {
        while (!m_process.canReadLine()) {
            // The limit applies to each wait, so unrelated lines arriving in between extend the
            // total time.
            if (!m_process.waitForReadyRead(kAnswerWaitMs))
                return QByteArray();
        }
        const QByteArray answer = m_process.readLine().trimmed();
        // Lines with another first word are discarded. The space keeps a longer word from
        // matching: for "ready", the line "ready 3 x" returns "3 x".
        if (answer.startsWith(answerWord + ' '))
            return answer.mid(answerWord.size() + 1);
    }
}
