#include "multicastsender.h"

#include "socketoptions.h"

#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QSet>

QList<QHostAddress> CMulticastSender::SendFromAll(QUdpSocket* pSender, const QByteArray& datagram,
                                                  const QHostAddress& group, quint16 port)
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
            const quint64 nKey = (quint64(quint32(i)) << 32) | entry.broadcast().toIPv4Address();
            if (keysUsed.contains(nKey))
                continue;
            keysUsed.insert(nKey);

            pSender->close();
            pSender->bind(ip, 0);
            if (pSender->socketDescriptor() != -1)
                CSocketOptions::SetMulticastInterface(pSender->socketDescriptor(), iface.index(), ip.toIPv4Address());
            pSender->writeDatagram(datagram, group, port);
            sentFrom.append(ip);
        }
    }
    return sentFrom;
}
