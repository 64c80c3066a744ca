/*
 * Plays units that answer discovery probes: one socket hears the multicast probes, a second one
 * sends the answers. Each probe is recorded and announced by signal before it is answered, at once
 * or after the set delay. An answer is one datagram per unit and copy, all built from the same
 * fixed layout.
 */
#include "support/discoveryresponder.h"

#include "support/multicastlistener.h"
#include "support/testnet.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>

namespace {
const quint16 PROBE_PORT = 3333;
const quint16 REPLY_PORT = 3334;
const int STATUS_OFFSET = 8;
const int HOSTNAME_OFFSET = 40;
}

CDiscoveryResponder::CDiscoveryResponder(const QHostAddress& ownAddress, QObject* parent)
    : QObject(parent), m_ownAddress(ownAddress)
{
    connect(&m_probeSocket, &QUdpSocket::readyRead, this, &CDiscoveryResponder::onReadyRead);
}

bool CDiscoveryResponder::Listen(QStringList interfaces)
{
    if (interfaces.isEmpty())
        interfaces << CTestNet().iface;
    // Binding to the own address makes it the source of each reply; port 0 lets the system pick a
    // free port.
    if (!m_replySocket.bind(m_ownAddress, 0))
        return false;
    if (!m_probeSocket.bind(QHostAddress::AnyIPv4, PROBE_PORT, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    const QHostAddress group(QStringLiteral("225.1.0.0"));
    for (const QString& name : qAsConst(interfaces)) {
        if (!CMulticastListener::JoinOnInterface(m_probeSocket, group, name))
            return false;
    }
    return true;
}

void CDiscoveryResponder::AddUnit(const QByteArray& hostName, const QByteArray& status)
{
    m_units.append(qMakePair(hostName, status));
}

QByteArray CDiscoveryResponder::BuildReply(const QByteArray& status, const QByteArray& hostName, int nSize)
{
    QByteArray reply(nSize, '\0');
    // At 20 bytes the status gets bytes 8 to 19, so 12 characters, and the host name loop below
    // writes nothing. At 296 bytes the status has room for 32 characters and the host name for
    // 256.
    for (int i = 0; i < status.size() && STATUS_OFFSET + i < qMin(nSize, HOSTNAME_OFFSET); ++i)
        reply[STATUS_OFFSET + i] = status.at(i);
    for (int i = 0; i < hostName.size() && HOSTNAME_OFFSET + i < nSize; ++i)
        reply[HOSTNAME_OFFSET + i] = hostName.at(i);
    return reply;
}

void CDiscoveryResponder::SendReplies(const QHostAddress& to)
{
    for (const auto& unit : qAsConst(m_units)) {
        const QByteArray reply = BuildReply(unit.second, unit.first, m_nReplySize);
        for (int i = 0; i < m_nCopies; ++i)
            m_replySocket.writeDatagram(reply, to, REPLY_PORT);
    }
}

void CDiscoveryResponder::onReadyRead()
{
    while (m_probeSocket.hasPendingDatagrams()) {
        const QNetworkDatagram d = m_probeSocket.receiveDatagram();
        if (!d.isValid())
            break;
        T_Probe probe;
        probe.data = d.data();
        probe.sender = d.senderAddress();
        probe.destination = d.destinationAddress();
        probe.nDestinationPort = quint16(d.destinationPort());
        probe.strInterface = QNetworkInterface::interfaceNameFromIndex(int(d.interfaceIndex()));
        m_probes << probe;
        emit ProbeReceived(probe);

        // The address is copied because the datagram is gone when the timer fires. Units, size and
        // copies are read only then, so changes made during the delay show in the reply. The
        // timer's context object drops the call if the responder is destroyed first.
        const QHostAddress to = d.senderAddress();
        if (m_nReplyDelay > 0)
            QTimer::singleShot(m_nReplyDelay, this, [this, to] { SendReplies(to); });
        else
            SendReplies(to);
    }
}
