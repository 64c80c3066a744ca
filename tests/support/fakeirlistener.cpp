/*
 * Keeps each accepted socket in m_sockets at the same index as its unfinished input in m_buffers,
 * so the two lists must grow and shrink together. Incoming bytes go from readyRead to onReadyRead,
 * which cuts off complete packets and announces them. The mode is looked at when a connection is
 * accepted and again on each read, so set it before the peer connects.
 */
#include "support/fakeirlistener.h"

#include <QTcpSocket>
#include <QtEndian>

FakeIrListener::FakeIrListener(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeIrListener::onNewConnection);
}

FakeIrListener::~FakeIrListener()
{
    // abort() emits disconnected, and that handler would remove entries from the list being walked
    // here, so signals are blocked first.
    for (QTcpSocket* pSocket : m_sockets) {
        pSocket->blockSignals(true);
        pSocket->abort();
        delete pSocket;
    }
}

bool FakeIrListener::Listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port);
}

void FakeIrListener::Refuse()
{
    m_server.close();
}

void FakeIrListener::AbortConnections()
{
    // Walks a copy, because the disconnected handler takes each aborted socket out of m_sockets
    // during the loop.
    const QList<QTcpSocket*> sockets = m_sockets;
    for (QTcpSocket* pSocket : sockets)
        pSocket->abort();
}

void FakeIrListener::onNewConnection()
{
    while (QTcpSocket* pSocket = m_server.nextPendingConnection()) {
        ++m_nConnections;
        if (m_mode == CloseAtAccept) {
            pSocket->close();
            pSocket->deleteLater();
            emit connectionAccepted();
            continue;
        }
        m_sockets.append(pSocket);
        m_buffers.append(QByteArray());
        if (m_mode == Stall) {
            // Nothing is read, so the peer's writes pile up in the buffers.
            pSocket->setReadBufferSize(1);
        } else {
            connect(pSocket, &QIODevice::readyRead, this, [this, pSocket] { onReadyRead(pSocket); });
        }
        connect(pSocket, &QAbstractSocket::disconnected, this, [this, pSocket] {
            // Picks up bytes that arrived together with the close before the buffer is dropped.
            onReadyRead(pSocket);
            const int i = m_sockets.indexOf(pSocket);
            if (i >= 0) {
                m_sockets.removeAt(i);
                m_buffers.removeAt(i);
            }
            pSocket->deleteLater();
            emit connectionClosed();
        });
        emit connectionAccepted();
    }
}

void FakeIrListener::onReadyRead(QTcpSocket* pSocket)
{
    const int i = m_sockets.indexOf(pSocket);
    if (i < 0 || m_mode == Stall)
        return;
    QByteArray& buf = m_buffers[i];
    buf += pSocket->readAll();
    // Every packet starts with its own total size, big-endian.
    while (buf.size() >= 4) {
        const quint32 nSize = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(buf.constData()));
        // A size below 4 cannot cover its own size word, and 0 would remove nothing and loop
        // forever. With 00 00 00 06 AA BB 00 00 the first six bytes become a packet and two wait
        // for more input.
        if (nSize < 4 || quint32(buf.size()) < nSize)
            break;
        const QByteArray packet = buf.left(int(nSize));
        buf.remove(0, int(nSize));
        m_packets.append(packet);
        emit packetReceived(packet);
    }
}
