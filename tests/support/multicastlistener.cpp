/*
 * Records the multicast traffic that reaches one UDP socket. Listen binds the socket first and
 * then joins the group on each interface, because the socket has no descriptor for the join until
 * it is bound. From then on the event loop drives onReadyRead, which fills the list that Payloads
 * and WaitForDatagrams read.
 */
#include "support/multicastlistener.h"

#include "support/testnet.h"

#include <QNetworkInterface>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

CMulticastListener::CMulticastListener(QObject* parent)
    : QObject(parent)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &CMulticastListener::onReadyRead);
}

bool CMulticastListener::JoinOnInterface(QUdpSocket& socket, const QHostAddress& group, const QString& interfaceName)
{
    const QNetworkInterface iface = QNetworkInterface::interfaceFromName(interfaceName);
    if (!iface.isValid() || socket.socketDescriptor() == -1)
        return false;
    // Hear only the groups joined by this socket, on the interfaces it joined them on, as a unit on one
    // network would; by default Linux hands a socket every group any socket of the host joined.
    const int nAll = 0;
    ::setsockopt(int(socket.socketDescriptor()), IPPROTO_IP, IP_MULTICAST_ALL, &nAll, sizeof(nAll));
    ip_mreqn req {};
    // toIPv4Address gives host byte order, while the kernel expects network order.
    req.imr_multiaddr.s_addr = htonl(group.toIPv4Address());
    req.imr_ifindex = iface.index();
    return ::setsockopt(int(socket.socketDescriptor()), IPPROTO_IP, IP_ADD_MEMBERSHIP, &req, sizeof(req)) == 0;
}

bool CMulticastListener::Listen(const QHostAddress& group, quint16 port, QStringList interfaces)
{
    if (interfaces.isEmpty()) {
        const CTestNet net;
        interfaces << net.iface << net.iface2;
    }
    if (!m_socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    for (const QString& name : qAsConst(interfaces)) {
        // One failed join fails the whole call, though the socket stays bound and keeps the groups
        // already joined.
        if (!JoinOnInterface(m_socket, group, name))
            return false;
    }
    return true;
}

QList<QByteArray> CMulticastListener::Payloads() const
{
    QList<QByteArray> payloads;
    for (const QNetworkDatagram& d : m_datagrams)
        payloads << d.data();
    return payloads;
}

bool CMulticastListener::WaitForDatagrams(int nCount, int nTimeoutMs)
{
    // Counts what the list already holds, so earlier datagrams satisfy the wait unless Clear was
    // called first.
    return QTest::qWaitFor([&] { return m_datagrams.size() >= nCount; }, nTimeoutMs);
}

void CMulticastListener::onReadyRead()
{
    // One readyRead may stand for several datagrams, so the queue is drained.
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket.receiveDatagram();
        if (!d.isValid())
            break;
        // Stored before the signal, so a slot already finds it in the list.
        m_datagrams << d;
        emit DatagramReceived(d);
    }
}
