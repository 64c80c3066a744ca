#pragma once
// Stands in for a unit's infrared service: accepts TCP connections, cuts what arrives into packets by
// their leading size word and records them. It can also refuse connections, hang up at once, or take
// a connection and read nothing until told to reset it.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

class FakeIrListener : public QObject
{
    Q_OBJECT
public:
    enum Mode {
        Record,        // read and record every packet
        CloseAtAccept, // accept, then hang up at once
        Stall          // accept and read nothing
    };

    explicit FakeIrListener(QObject* parent = nullptr);
    ~FakeIrListener() override;

    bool Listen(const QHostAddress& address, quint16 port);
    // Stops listening: the next connection attempt is refused.
    void Refuse();
    void SetMode(Mode mode) { m_mode = mode; }

    // Resets every open connection; with unread data queued the peer sees a reset, not a clean close.
    void AbortConnections();

    const QList<QByteArray>& Packets() const { return m_packets; }
    int ConnectionCount() const { return m_nConnections; }
    int OpenConnectionCount() const { return m_sockets.size(); }

signals:
    void packetReceived(const QByteArray& packet);
    void connectionAccepted();
    void connectionClosed();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* pSocket);

    QTcpServer m_server;
    Mode m_mode = Record;
    QList<QTcpSocket*> m_sockets;
    QList<QByteArray> m_buffers;
    QList<QByteArray> m_packets;
    int m_nConnections = 0;
};
