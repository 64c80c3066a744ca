/*
 * Changes the network through the ip command and remembers how to reverse each change. Apply
 * checks the namespace, runs the command and stores its undo arguments, which the destructor later
 * runs.
 */
#include "support/netnschange.h"

#include <QDebug>
#include <QProcess>

#include <unistd.h>

CNetnsChange::~CNetnsChange()
{
    // Last change first: after an address was added and the link then set down, the link comes up
    // before the address is deleted.
    for (int i = m_undo.size() - 1; i >= 0; --i)
        RunIp(m_undo.at(i));
}

bool CNetnsChange::InsideTestNamespace()
{
    const QString origin = qEnvironmentVariable("QXI_NETNS_ORIGIN");
    char buffer[256];
    const ssize_t n = ::readlink("/proc/self/ns/net", buffer, sizeof(buffer) - 1);
    if (origin.isEmpty() || n <= 0)
        return false;
    // readlink writes no terminating zero, so the length must be passed along.
    const QString current = QString::fromLatin1(buffer, int(n));
    return current != origin && qEnvironmentVariable("QXI_NETNS_INSIDE") == QLatin1String("1");
}

bool CNetnsChange::RunIp(const QStringList& args)
{
    QProcess ip;
    ip.setProcessChannelMode(QProcess::MergedChannels);
    ip.start(QStringLiteral("ip"), args);
    // waitForFinished is also false when ip could not be started or ran beyond ten seconds.
    if (!ip.waitForFinished(10000) || ip.exitStatus() != QProcess::NormalExit || ip.exitCode() != 0) {
        qWarning() << "ip" << args << "failed:" << ip.readAll();
        return false;
    }
    return true;
}

bool CNetnsChange::Apply(const QStringList& doArgs, const QStringList& undoArgs)
{
    if (!InsideTestNamespace()) {
        qWarning() << "CNetnsChange: not inside the private test namespace; nothing changed";
        return false;
    }
    if (!RunIp(doArgs))
        return false;
    // Stored only after success, so a change that failed is never undone.
    m_undo << undoArgs;
    return true;
}

bool CNetnsChange::AddAddress(const QString& cidr, const QString& broadcast, const QString& interfaceName)
{
    return Apply({"addr", "add", cidr, "brd", broadcast, "dev", interfaceName},
                 {"addr", "del", cidr, "dev", interfaceName});
}

bool CNetnsChange::SetLinkDown(const QString& interfaceName)
{
    return Apply({"link", "set", interfaceName, "down"}, {"link", "set", interfaceName, "up"});
}
