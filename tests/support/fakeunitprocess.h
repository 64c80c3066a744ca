#pragma once
// Many fake units served by the fakeunitpeer program in a process of its own (started from beside the
// calling program, in the same network namespace): the console's process then pays only for its own side of
// every line, and its CPU time can be told apart from the units'.

#include <QProcess>
#include <QString>
#include <QStringList>

class FakeUnitProcess
{
public:
    FakeUnitProcess() = default;
    ~FakeUnitProcess();
    FakeUnitProcess(const FakeUnitProcess&) = delete;
    FakeUnitProcess& operator=(const FakeUnitProcess&) = delete;

    // One fake unit listening on port 24 of each address; every answer leaves after nReplyDelayMs.
    // False (with ErrorText) when the peer could not be started or one of its units could not listen.
    bool Start(const QStringList& addresses, int nReplyDelayMs);
    // Shell lines received by all units together; -1 when the peer does not answer.
    int CommandCount();
    // CPU time the peer process has used so far, in ms; -1 when it does not answer.
    double CpuMs();
    QString ErrorText() const { return m_strError; }

    // Where the peer program is looked for: beside the running program.
    static QString PeerPath();

private:
    QByteArray Ask(const QByteArray& line, const QByteArray& answerWord);

    QProcess m_process;
    QString m_strError;
};
