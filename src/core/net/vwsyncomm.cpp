/*
 * Multicasts a reconnect notice with the given host names once per call of Start. Start reopens
 * the socket on the notice port, then sends through a separate socket shared by the process; what
 * arrives on the notice port is read and discarded.
 */
#include "core/net/vwsyncomm.h"

#include "core/net/multicastsender.h"

#include <QDebug>
#include <QHostAddress>

namespace {

const quint16 NOTICE_PORT = 1234;
const char* const NOTICE_GROUP = "226.1.0.0";
const char* const NOTICE_PREFIX = "msg_b_reconnect ";
const int NOTICE_READ_SIZE = 296;

// Serves every notice of the process; lives until the program ends.
QUdpSocket* NoticeSender()
{
    static QUdpSocket* s_pSender = new QUdpSocket();
    return s_pSender;
}

} // namespace

CVWSynComm::CVWSynComm(QObject* parent)
    : QObject(parent)
{
    connect(&m_udpNotice, &QUdpSocket::readyRead, this, &CVWSynComm::slotOnUdpVWReady);
}

void CVWSynComm::Start(QString& hostName)
{
    m_udpNotice.close();
    m_udpNotice.bind(QHostAddress::AnyIPv4, NOTICE_PORT, QUdpSocket::ReuseAddressHint);
    slotDoStartVW(hostName, true);
}

void CVWSynComm::slotDoStartVW(QString& i_strHostname, bool bFirstCall)
{
    Q_UNUSED(bFirstCall);

    const QHostAddress group(QString::fromLatin1(NOTICE_GROUP));
    // The prefix ends in a blank, so the names follow directly: "rx1 rx2 " gives "msg_b_reconnect
    // rx1 rx2 ", 24 bytes.
    const QByteArray notice = QByteArray(NOTICE_PREFIX) + i_strHostname.toLatin1();
    const QList<QHostAddress> sentFrom = CMulticastSender::SendFromAll(NoticeSender(), notice, group, NOTICE_PORT);
    for (int i = 0; i < sentFrom.size(); ++i)
        qCDebug(lcMulticast) << "MulticastSwitch: " << notice << "Size: " << notice.size();
}

void CVWSynComm::slotOnUdpVWReady()
{
    // Our own notices and those of other consoles arrive here too; they are only drained.
    while (m_udpNotice.hasPendingDatagrams()) {
        // The content is unused, but each datagram must be read: readyRead is not emitted again
        // while one is left pending.
        char buffer[NOTICE_READ_SIZE];
        if (m_udpNotice.readDatagram(buffer, sizeof(buffer)) < 0)
            break;
    }
}
