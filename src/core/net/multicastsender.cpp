/*
 * Sends one datagram from each usable IPv4 address of the machine, closing and rebinding the
 * caller's socket for each. The interfaces are listed afresh on every call and reduced to one
 * address per interface and broadcast address. A failure is logged, added to pErrors and skipped,
 * so one bad address does not keep the others from sending.
 */
#include "core/net/multicastsender.h"

#include "common/tracecategory.h"
#include "platform/socketoptions.h"

#include <QDebug>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QSet>

QXI_TRACE_CATEGORY(lcMulticast, "roomdesk.core.net.multicast")

QList<QHostAddress> CMulticastSender::SendFromAll(QUdpSocket* pSender, const QByteArray& datagram,
                                                  const QHostAddress& group, quint16 port)
{
    return SendFromAll(pSender, datagram, group, port, nullptr);
}

QList<QHostAddress> CMulticastSender::SendFromAll(QUdpSocket* pSender, const QByteArray& datagram,
                                                  const QHostAddress& group, quint16 port, QStringList* pErrors)
{
    QList<QHostAddress> sentFrom;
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
            // List position of the interface in the high 32 bits, broadcast address in the low 32.
            // Two addresses of one subnet on interface 2 share a key and send once; the same
            // subnet on interfaces 2 and 3 gives two keys and sends twice.
            const quint64 nKey = (quint64(quint32(i)) << 32) | entry.broadcast().toIPv4Address();
            if (keysUsed.contains(nKey))
                continue;
            keysUsed.insert(nKey);

            // A bound socket cannot be bound again, so it is closed first. Port 0 below lets the
            // system choose a free source port.
            pSender->close();
            // Only what really left counts as sent: a failed bind or write is reported, not logged as sent.
            if (!pSender->bind(ip, 0)) {
                const QString error = QStringLiteral("bind %1: %2").arg(ip.toString(), pSender->errorString());
                qCWarning(lcMulticast) << "CMulticastSender:" << error;
                if (pErrors)
                    pErrors->append(error);
                continue;
            }
            // Must follow bind, which creates the descriptor. Without it the system's default
            // multicast interface could carry the datagram, whichever address is bound.
            CSocketOptions::SetMulticastInterface(pSender->socketDescriptor(), iface.index(), ip.toIPv4Address());
            if (pSender->writeDatagram(datagram, group, port) != datagram.size()) {
                const QString error = QStringLiteral("send from %1: %2").arg(ip.toString(), pSender->errorString());
                qCWarning(lcMulticast) << "CMulticastSender:" << error;
                if (pErrors)
                    pErrors->append(error);
                continue;
            }
            sentFrom.append(ip);
        }
    }
    return sentFrom;
}
