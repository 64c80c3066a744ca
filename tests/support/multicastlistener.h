#pragma once
// A peer that listens to a multicast group on chosen interfaces and records every datagram it hears, with the
// sender and the interface it arrived on. By default it hears the reconnect notices (226.1.0.0, port 1234)
// on both test interfaces.

#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QObject>
#include <QStringList>
#include <QUdpSocket>

class CMulticastListener : public QObject
{
    Q_OBJECT
public:
    explicit CMulticastListener(QObject* parent = nullptr);

    // Binds any address at the port, shared with other listeners of the process, and joins the group on
    // each named interface (empty: QXI_TEST_IF and QXI_TEST_IF2).
    bool Listen(const QHostAddress& group = QHostAddress(QStringLiteral("226.1.0.0")), quint16 port = 1234,
                QStringList interfaces = QStringList());

    QList<QNetworkDatagram> Datagrams() const { return m_datagrams; }
    QList<QByteArray> Payloads() const;
    void Clear() { m_datagrams.clear(); }
    // Runs the event loop until at least nCount datagrams were recorded or nTimeoutMs passed.
    bool WaitForDatagrams(int nCount, int nTimeoutMs = 2000);

    // Joins the group on the interface named by index, so that an address shared by two interfaces
    // cannot send the membership to the wrong one.
    static bool JoinOnInterface(QUdpSocket& socket, const QHostAddress& group, const QString& interfaceName);

signals:
    void DatagramReceived(const QNetworkDatagram& datagram);

private:
    void onReadyRead();

    QUdpSocket m_socket;
    QList<QNetworkDatagram> m_datagrams;
};
