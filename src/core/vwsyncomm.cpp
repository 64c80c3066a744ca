/*
 * Multicasts a reconnect notice carrying a host name to the units on every running IPv4 network of
 * this machine. Start first binds the listening socket, then sends one round of notices; what the
 * listening socket receives is read and thrown away. All instances send through one shared socket,
 * which is closed and bound anew for each local address.
 */
#include "vwsyncomm.h"

#include "socketoptions.h"

#include <QDebug>
#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QSet>

namespace {

const quint16 NOTICE_PORT = 1234;
const char* const NOTICE_GROUP = "226.1.0.0";
const char* const NOTICE_PREFIX = "msg_b_reconnect ";
const int NOTICE_READ_SIZE = 296;

// Serves every notice of the process; lives until the program ends.
QUdpSocket* NoticeSender()
{
    // Made on first use and tied to the thread of that call, so notices must be sent from that
    // thread.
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
    // A socket that is still bound cannot be bound again, so a repeated Start has to close it
    // first.
    m_udpNotice.close();
    m_udpNotice.bind(QHostAddress::AnyIPv4, NOTICE_PORT, QUdpSocket::ReuseAddressHint);
    slotDoStartVW(hostName, true);
}

void CVWSynComm::slotDoStartVW(QString& i_strHostname, bool bFirstCall)
{
    Q_UNUSED(bFirstCall);

    const QHostAddress group(QString::fromLatin1(NOTICE_GROUP));
    const QByteArray notice = QByteArray(NOTICE_PREFIX) + i_strHostname.toLatin1();
    QSet<quint64> keysUsed;

    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (int i = 0; i < interfaces.size(); ++i) {
        const QNetworkInterface& iface = interfaces.at(i);
        if (!(iface.flags() & QNetworkInterface::IsRunning))
            continue;
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip == QHostAddress(QHostAddress::LocalHost))
                continue;
            // Once per interface and broadcast address: the units of one subnet hear one notice.
            const quint64 nKey = (quint64(quint32(i)) << 32) | entry.broadcast().toIPv4Address();
            // The list position fills the upper 32 bits and the broadcast address the lower, so a
            // second address in the same subnet is skipped, while the same subnet on another
            // interface is served.
            if (keysUsed.contains(nKey))
                continue;
            keysUsed.insert(nKey);

            QUdpSocket* pSender = NoticeSender();
            // Closing discards the descriptor and its options, so the outgoing interface must be
            // set again after each bind.
            pSender->close();
            pSender->bind(ip, 0);
            if (pSender->socketDescriptor() != -1)
                CSocketOptions::SetMulticastInterface(pSender->socketDescriptor(), iface.index(), ip.toIPv4Address());
            pSender->writeDatagram(notice, group, NOTICE_PORT);
            qDebug() << "MulticastSwitch: " << notice << "Size: " << notice.size();
        }
    }
}

void CVWSynComm::slotOnUdpVWReady()
{
    // Our own notices and those of other consoles arrive here too; they are only drained.
    while (m_udpNotice.hasPendingDatagrams()) {
        // Each read removes one whole datagram; bytes beyond the buffer are discarded.
        char buffer[NOTICE_READ_SIZE];
        if (m_udpNotice.readDatagram(buffer, sizeof(buffer)) < 0)
            break;
    }
}
