#include "core/comm/telnetcomm.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimerEvent>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/types.h>

namespace {

// Four decimal numbers of 0 to 255 without leading zeros, dot-separated: an address QHostAddress takes as it
// is, told without building one (every unit's first connection asks).
bool IsPlainIpv4(const QString& text)
{
    const QChar* c = text.constData();
    const int n = text.size();
    int i = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= n || c[i] != QLatin1Char('.'))
                return false;
            ++i;
        }
        const int start = i;
        int value = 0;
        while (i < n && i - start < 3 && c[i].unicode() >= '0' && c[i].unicode() <= '9')
            value = value * 10 + (c[i++].unicode() - '0');
        if (i == start || value > 255 || (i - start > 1 && c[start] == QLatin1Char('0')))
            return false;
    }
    return i == n;
}

} // namespace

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
    DropWrites();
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
    connect(socket, &QTcpSocket::bytesWritten, this, &CTelnetComm::slotOnBytesWritten);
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
    if (!IsPlainIpv4(m_strHost)) {
        QHostAddress address;
        if (!address.setAddress(m_strHost))
            return false;
    }
    CBaseComm::Reset();
    // A socket is not reconnected from inside one of its own signals (its teardown is still running then), nor
    // while it is closing: such a socket is left to the event loop and a fresh one takes its place.
    if (m_nInSocketSignal > 0 || m_pSocket->state() != QAbstractSocket::UnconnectedState) {
        QObject::disconnect(m_pSocket, nullptr, this, nullptr);
        m_pSocket->deleteLater();
        m_pSocket = NewSocket();
    }
    DropWrites();
    // Straight to the unit: Qt would otherwise take a proxy from the environment (http_proxy, all_proxy, as
    // desktop sessions set them for the web) and tunnel the shell through it, or fail to. Asking for no proxy
    // also spares the proxy look-up of every connection; the address, checked above, is connected as written.
    static const QNetworkProxy kNoProxy(QNetworkProxy::NoProxy); // shared, not built for every connection
    m_pSocket->setProxy(kNoProxy);
    m_pSocket->connectToHost(m_strHost, m_nPort, QIODevice::ReadWrite);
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
    qCDebug(lcComm) << "CTelnetComm::AbortConnect";
    DropWrites(); // what the abort discards never leaves
    m_pSocket->abort();
}

bool CTelnetComm::IsConnected()
{
    return m_pSocket && m_pSocket->state() == QAbstractSocket::ConnectedState;
}

bool CTelnetComm::SendData(const QByteArray& data, bool bCrLf)
{
    qCDebug(lcComm) << ">>>> SendData:" << data;
    if (WriteRaw(data, bCrLf))
        return true; // OnSendData follows once the bytes have left (or the wait ran out)
    emit OnSendData(data, false);
    slotOnSendFailed();
    return false;
}

bool CTelnetComm::WriteRaw(const QByteArray& data, bool bCrLf)
{
    if (!m_pSocket || !m_pSocket->isOpen() || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return false;
    QByteArray out = data;
    // A data byte 0xFF is the telnet IAC byte: sent alone the unit's daemon would take it as the start of a
    // command. The telnet rule for a literal 255 is FF FF.
    if (!m_bWritingTelnetCommand && !out.isEmpty() && std::memchr(out.constData(), 0xFF, size_t(out.size())))
        out.replace("\xff", 1, "\xff\xff", 2);
    if (bCrLf)
        out += "\r\n";
    if (out.isEmpty() && m_writes.isEmpty()) {
        // Nothing to send, nothing before it: done at once, without a reply time.
        emit OnSendData(data, true);
        return true;
    }
    // With nothing waiting before it the line goes straight to the kernel: a healthy unit's socket takes all
    // of it, and the socket's write notifier is then not switched on and off again for every line. Whatever
    // it does not take (a stalled unit) goes through the socket's buffer below, as any write did before.
    if (m_writes.isEmpty() && m_pSocket->bytesToWrite() == 0) {
        const int fd = int(m_pSocket->socketDescriptor());
        ssize_t sent = -1;
        if (fd >= 0) {
            do
                sent = ::send(fd, out.constData(), size_t(out.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            while (sent < 0 && errno == EINTR);
        }
        if (sent == out.size()) {
            StartTimeOutChecker(m_nCheckerInterval);
            emit OnSendData(data, true);
            return true;
        }
        // An error other than a full buffer is left to the socket, which reports it in its own way.
        if (sent > 0)
            out.remove(0, int(sent));
    }
    // No wait here: a unit whose TCP window stalls must not freeze the console. What the socket takes at once
    // (a healthy unit: everything) is judged right here, in the order of signals a blocking write had; the
    // rest when its bytes have left (bytesWritten) or when the write wait runs out.
    if (!out.isEmpty() && m_pSocket->write(out) != out.size())
        return false;
    m_nBytesQueued += out.size();
    m_writes.append(T_Write{data, m_nBytesQueued});
    m_pSocket->flush();
    CheckWrites();
    // Only a write that has not all left by now needs the write wait (a healthy unit takes every line at
    // once, and arming a timer for each line just to stop it again costs more than the line itself).
    if (!m_writes.isEmpty() && !m_writeTimer.isActive())
        StartWriteTimer();
    return true;
}

void CTelnetComm::slotOnBytesWritten(qint64)
{
    if (sender() != m_pSocket)
        return;
    CheckWrites();
}

void CTelnetComm::CheckWrites()
{
    const quint32 serial = m_nResetSerial;
    while (m_pSocket && !m_writes.isEmpty()
           && m_writes.first().end <= m_nBytesQueued - m_pSocket->bytesToWrite()) {
        const T_Write done = m_writes.takeFirst();
        // The next write gets its own full wait.
        if (m_writes.isEmpty())
            m_writeTimer.stop();
        else
            StartWriteTimer();
        StartTimeOutChecker(m_nCheckerInterval);
        emit OnSendData(done.data, true);
        // A receiver may have reset the channel: what was pending is gone with it.
        if (serial != m_nResetSerial)
            return;
    }
}

void CTelnetComm::slotOnWriteTimeOut()
{
    if (m_writes.isEmpty())
        return;
    const QByteArray data = m_writes.first().data;
    DropWrites();
    emit OnSendData(data, false);
    slotOnSendFailed();
}

void CTelnetComm::DropWrites()
{
    m_writes.clear();
    m_writeTimer.stop();
    m_nBytesQueued = 0;
}

void CTelnetComm::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_writeTimer.timerId()) {
        CBaseComm::timerEvent(event);
        return;
    }
    m_writeTimer.stop(); // single shot
    slotOnWriteTimeOut();
}

void CTelnetComm::slotOnConnected()
{
    if (sender() != m_pSocket)
        return;
    qCDebug(lcComm) << "Connect succeed: " << m_pSocket->peerAddress().toString() << m_pSocket->peerPort();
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
    qCDebug(lcComm) << "Disconnected: " << m_strHost + ":" + QString::number(m_nPort);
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
    // What the socket holds is read in one piece of its exact size (readAll grows a buffer of 16 KB and more
    // for every reply and shrinks it again).
    qint64 available = 0;
    while (socket == m_pSocket && (available = socket->bytesAvailable()) > 0) {
        QByteArray chunk(int(qMin<qint64>(available, 1 << 20)), Qt::Uninitialized);
        const qint64 got = socket->read(chunk.data(), chunk.size());
        if (got <= 0)
            break;
        if (got < chunk.size())
            chunk.resize(int(got));
        OnReceiveData(chunk);
    }
    --m_nInSocketSignal;
}

void CTelnetComm::slotOnError(QAbstractSocket::SocketError err)
{
    if (sender() != m_pSocket)
        return;
    ++m_nInSocketSignal;
    const bool rebootDone = TakeRebootOnClose();
    Reset();
    qCDebug(lcComm) << "CTelnetComm::slotOnError" << err << "SendQueueCount = " << m_sendQueue.size();
    if (!m_sendQueue.isEmpty())
        emit OnSendQueueReturn(E_CR_FAILED);
    else if (rebootDone)
        emit OnSendQueueReturn(E_CR_SUCCEED);
    --m_nInSocketSignal;
}
