#pragma once
// Sends a datagram to a multicast group once from each place the units may listen: every IPv4 address of a
// running interface, loopback left out, one address per interface and broadcast address (further addresses
// of the same subnet on the same interface would only reach the same units again).

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QLoggingCategory>
#include <QStringList>
#include <QUdpSocket>

// Traces of the multicast sends ("roomdesk.core.net.multicast"): failed sends, and the layout notices.
Q_DECLARE_LOGGING_CATEGORY(lcMulticast)

class CMulticastSender
{
public:
    // Binds pSender to each address in turn and sends through that address's interface. Returns the
    // addresses sent from, in the order they were used.
    // An address whose bind or send failed is left out of the result; pErrors, when given, receives one text
    // per such failure.
    static QList<QHostAddress> SendFromAll(QUdpSocket* pSender, const QByteArray& datagram,
                                           const QHostAddress& group, quint16 port);
    static QList<QHostAddress> SendFromAll(QUdpSocket* pSender, const QByteArray& datagram,
                                           const QHostAddress& group, quint16 port, QStringList* pErrors);
};
