#include "telnetcomm.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

namespace {
const int kWriteWaitMs = 30000;
}

CTelnetComm::CTelnetComm(QString prefix, QString channel, QString host, quint16 port, QObject* parent)
    : CBaseComm(prefix, channel, parent), m_strHost(host), m_nPort(port)
{
    m_pSocket = NewSocket();
}

CTelnetComm::~CTelnetComm()
{
    if (m_pSocket) {
        // No report from a channel that is going away.
        QObject::disconnect(m_pSocket, nullptr, this, nullptr);
        m_pSocket->abort();
    }
    CBaseComm::Reset();
    if (m_pSocket) {
        m_pSocket->deleteLater();
        m_pSocket = nullptr;
    }
}

QTcpSocket* CTelnetComm::NewSocket()
{
    QTcpSocket* socket = new QTcpSocket();
    connect(socket, &QTcpSocket::connected, this, &CTelnetComm::slotOnConnected);
    connect(socket, &QTcpSocket::readyRead, this, &CTelnetComm::slotOnReadData);
    connect(socket, &QTcpSocket::disconnected, this, &CTelnetComm::slotOnDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, &CTelnetComm::slotOnError);
    return socket;
}

void CTelnetComm::SetHost(QString host)
{
    m_strHost = host;
}

void CTelnetComm::SetPort(quint16 port)
{
    m_nPort = port;
}

bool CTelnetComm::Connect()
{
    if (IsConnected() || IsConnecting())
        return false;
    QHostAddress address;
    if (!address.setAddress(m_strHost))
        return false;
    CBaseComm::Reset();
    // A socket is not reconnected from inside one of its own signals (its teardown is still running then), nor
    // while it is closing: such a socket is left to the event loop and a fresh one takes its place.
    if (m_nInSocketSignal > 0 || m_pSocket->state() != QAbstractSocket::UnconnectedState) {
        QObject::disconnect(m_pSocket, nullptr, this, nullptr);
        m_pSocket->deleteLater();
        m_pSocket = NewSocket();
    }
    m_pSocket->connectToHost(address, m_nPort, QIODevice::ReadWrite);
    return IsConnecting();
}

bool CTelnetComm::Reset()
{
    AbortConnect();
    return CBaseComm::Reset();
}

bool CTelnetComm::IsConnecting()
{
    if (!m_pSocket)
        return false;
    const QAbstractSocket::SocketState state = m_pSocket->state();
    return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
}

void CTelnetComm::AbortConnect()
{
    if (!m_pSocket)
        return;
    qDebug() << "CTelnetComm::AbortConnect";
    m_pSocket->abort();
}

bool CTelnetComm::IsConnected()
{
    return m_pSocket && m_pSocket->state() == QAbstractSocket::ConnectedState;
}

bool CTelnetComm::WriteRaw(const QByteArray& data, bool bCrLf)
{
    if (!m_pSocket || !m_pSocket->isOpen() || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return false;
    QByteArray out = data;
    if (bCrLf)
        out += "\r\n";
    if (out.isEmpty())
        return true; // nothing to send; waiting for zero bytes to leave would report a failure

    QTcpSocket* socket = m_pSocket;
    ++m_nInWrite;
    bool ok = socket->write(out) == out.size();
    QElapsedTimer elapsed;
    elapsed.start();
    while (ok && socket == m_pSocket && socket->bytesToWrite() > 0) {
        const qint64 left = kWriteWaitMs - elapsed.elapsed();
        if (left <= 0 || (!socket->waitForBytesWritten(int(left)) && socket->bytesToWrite() > 0))
            ok = false;
    }
    --m_nInWrite;
    if (socket != m_pSocket || socket->state() != QAbstractSocket::ConnectedState)
        ok = false;
    if (m_bReadDeferred && m_nInWrite == 0) {
        // Data that came in during the wait is handled once this write is done, never in the middle of it.
        m_bReadDeferred = false;
        QMetaObject::invokeMethod(this, &CTelnetComm::ReadAvailable, Qt::QueuedConnection);
    }
    if (!ok)
        return false;
    StartTimeOutChecker(m_nCheckerInterval);
    return true;
}

void CTelnetComm::slotOnConnected()
{
    if (sender() != m_pSocket)
        return;
    qDebug() << "Connect succeed: " << m_pSocket->peerAddress().toString() << m_pSocket->peerPort();
    // A unit that accepts and then says nothing must still end in a time-out.
    StartTimeOutChecker(m_nCheckerInterval);
    emit OnConnected();
}

void CTelnetComm::slotOnDisconnected()
{
    if (sender() != m_pSocket)
        return;
    ++m_nInSocketSignal;
    const bool rebootDone = TakeRebootOnClose();
    qDebug() << "Disconnected: " << m_strHost + ":" + QString::number(m_nPort);
    Reset();
    emit OnDisconnected();
    if (!m_sendQueue.isEmpty())
        emit OnSendQueueReturn(E_CR_FAILED);
    else if (rebootDone)
        emit OnSendQueueReturn(E_CR_SUCCEED);
    --m_nInSocketSignal;
}

void CTelnetComm::slotOnReadData()
{
    if (sender() != m_pSocket)
        return;
    ReadAvailable();
}

void CTelnetComm::ReadAvailable()
{
    if (m_nInWrite > 0) {
        m_bReadDeferred = true;
        return;
    }
    QTcpSocket* socket = m_pSocket;
    if (!socket)
        return;
    ++m_nInSocketSignal;
    // Data that arrives while a write blocks gets no readyRead of its own: read until nothing is left.
    while (socket == m_pSocket && socket->bytesAvailable() > 0)
        OnReceiveData(socket->readAll());
    --m_nInSocketSignal;
}

void CTelnetComm::slotOnError(QAbstractSocket::SocketError err)
{
    if (sender() != m_pSocket)
        return;
    ++m_nInSocketSignal;
    const bool rebootDone = TakeRebootOnClose();
    Reset();
    qDebug() << "CTelnetComm::slotOnError" << err << "SendQueueCount = " << m_sendQueue.size();
    if (!m_sendQueue.isEmpty())
        emit OnSendQueueReturn(E_CR_FAILED);
    else if (rebootDone)
        emit OnSendQueueReturn(E_CR_SUCCEED);
    --m_nInSocketSignal;
}
