#include "fakehttppeer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

QByteArray FakeHttpPeer::Request::header(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

bool FakeHttpPeer::Request::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

FakeHttpPeer::FakeHttpPeer(QObject* parent)
    : QObject(parent)
{
}

FakeHttpPeer::~FakeHttpPeer()
{
    close();
}

bool FakeHttpPeer::listen(const QHostAddress& address, quint16 port)
{
    close();
    m_address = address;
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &FakeHttpPeer::onNewConnection);
    if (!m_server->listen(address, port)) {
        qWarning("FakeHttpPeer: cannot listen on %s:%u: %s", qPrintable(address.toString()), port,
                 qPrintable(m_server->errorString()));
        delete m_server;
        m_server = nullptr;
        return false;
    }
    return true;
}

void FakeHttpPeer::close()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    const auto sockets = m_conns.keys();
    for (QTcpSocket* s : sockets) {
        delete m_conns.take(s);
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    m_held.clear();
}

void FakeHttpPeer::clearRecords()
{
    m_requests.clear();
    m_connections = 0;
}

void FakeHttpPeer::onNewConnection()
{
    while (QTcpSocket* s = m_server->nextPendingConnection()) {
        ++m_connections;
        m_conns.insert(s, new Conn);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            delete m_conns.take(s);
            m_held.remove(s);
            s->deleteLater();
        });
        onReadyRead(s);
    }
}

void FakeHttpPeer::onReadyRead(QTcpSocket* socket)
{
    Conn* c = m_conns.value(socket);
    if (!c)
        return;
    c->buffer += socket->readAll();
    for (;;) {
        if (!c->headersDone) {
            const int end = c->buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = c->buffer.left(end).split('\n');
            c->buffer.remove(0, end + 4);
            c->request = Request();
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            c->request.method = first.value(0);
            c->request.path = first.value(1);
            c->request.version = first.value(2);
            for (int i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines.at(i).trimmed();
                const int colon = line.indexOf(':');
                if (colon > 0)
                    c->request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
            }
            c->contentLength = c->request.header("Content-Length").toLongLong();
            c->headersDone = true;
        }
        if (c->buffer.size() < c->contentLength)
            return;
        c->request.body = c->buffer.left(int(c->contentLength));
        c->buffer.remove(0, int(c->contentLength));
        c->headersDone = false;
        m_requests.append(c->request);
        emit requestReceived();
        respond(socket);
        if (!m_conns.contains(socket))
            return;
    }
}

void FakeHttpPeer::respond(QTcpSocket* socket)
{
    switch (m_mode) {
    case Mode::Silent:
        return;
    case Mode::Close:
        socket->disconnectFromHost();
        return;
    case Mode::Answer:
    case Mode::Truncate:
    case Mode::NoLength:
        break;
    }

    QPointer<QTcpSocket> guard(socket);
    const Mode mode = m_mode;
    const int status = m_status;
    const QByteArray body = m_replyBody;
    const int hold = m_bodyHold;
    auto send = [this, guard, mode, status, body, hold] {
        if (!guard || !m_conns.contains(guard.data()))
            return;
        const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found"
                           : status == 500 ? "Internal Server Error" : "Status";
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n"
                         "Content-Type: application/octet-stream\r\n"
                         "Content-Length: " + QByteArray::number(body.size()) + "\r\n"
                         "Connection: close\r\n\r\n";
        if (mode == Mode::NoLength) {
            out.replace("Content-Length: " + QByteArray::number(body.size()) + "\r\n", QByteArray());
            guard->write(out + body);
            guard->disconnectFromHost();
            return;
        }
        if (mode == Mode::Truncate) {
            guard->write(out + body.left(body.size() / 2));
            guard->disconnectFromHost();
            return;
        }
        if (hold >= 0 && hold < body.size()) {
            guard->write(out + body.left(hold));
            m_held.insert(guard.data(), body.mid(hold));
            return;
        }
        guard->write(out + body);
        guard->disconnectFromHost();
    };
    if (m_replyDelay > 0)
        QTimer::singleShot(m_replyDelay, Qt::PreciseTimer, this, send); // a coarse timer may fire up to 5 % early
    else
        send();
}

void FakeHttpPeer::releaseBody()
{
    const auto held = m_held;
    m_held.clear();
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (!m_conns.contains(it.key()))
            continue;
        it.key()->write(it.value());
        it.key()->disconnectFromHost();
    }
}

QByteArray FakeHttpPeer::multipartBody(const QByteArray& boundary, const QByteArray& dispositionValue,
                                       const QByteArray& contentType, const QByteArray& content)
{
    return "--" + boundary + "\r\n"
           "Content-Disposition: " + dispositionValue + "\r\n"
           "Content-Type: " + contentType + "\r\n"
           "\r\n" + content + "\r\n"
           "--" + boundary + "--\r\n";
}

namespace {

QString Shown(const QByteArray& bytes)
{
    QString out;
    for (char ch : bytes) {
        const auto u = static_cast<unsigned char>(ch);
        if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u == '\n')
            out += QStringLiteral("\\n");
        else if (u < 0x20 || u >= 0x7f)
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QLatin1Char(ch);
    }
    return out;
}

} // namespace

QString FakeHttpPeer::compareBytes(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return QString();
    int at = 0;
    while (at < actual.size() && at < expected.size() && actual.at(at) == expected.at(at))
        ++at;
    const int from = qMax(0, at - 24);
    return QStringLiteral("bodies differ at byte %1 (sizes %2 and %3 expected)\n  got:      ...%4\n  expected: ...%5")
        .arg(at).arg(actual.size()).arg(expected.size())
        .arg(Shown(actual.mid(from, 64)), Shown(expected.mid(from, 64)));
}
