/*
 * Serves scripted HTTP replies over real sockets. Arriving bytes gather in a buffer per connection
 * until a request is complete; it is then recorded, announced and answered by the current mode.
 * Simple replies are written in one go, while streamed, cut, trickled or otherwise framed bodies
 * go out piece by piece, driven by a timer or by the socket's progress. The per-socket tables tie
 * this together: a socket missing from the connection table counts as gone, and delayed work
 * checks for that before it writes.
 */
#include "support/fakehttppeer.h"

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
    // Listening again drops the earlier server and its connections, but keeps reply settings and
    // records.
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
    // The loop runs over a copy of the keys because it empties the table. Each socket's signals
    // are cut before abort(), which would otherwise run the disconnected handler for it.
    const auto sockets = m_conns.keys();
    for (QTcpSocket* s : sockets) {
        delete m_conns.take(s);
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    m_held.clear();
    m_out.clear();
}

void FakeHttpPeer::clearRecords()
{
    m_requests.clear();
    m_connections = 0;
    m_bodyBytesSent = 0;
}

void FakeHttpPeer::setStreamedBody(const QByteArray& head, qint64 size, char fill)
{
    // A negative size switches back to the plain reply body. Head "abc" with size 5 and fill '.'
    // gives "abc.."; a head longer than the size is cut.
    m_streamed = size >= 0;
    m_streamHead = head;
    m_streamSize = size;
    m_streamFill = fill;
}

void FakeHttpPeer::onNewConnection()
{
    while (QTcpSocket* s = m_server->nextPendingConnection()) {
        ++m_connections;
        m_conns.insert(s, new Conn);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
        // This handler frees the connection's state, so code that may cause a disconnect must look
        // the socket up again before using that state.
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            delete m_conns.take(s);
            m_held.remove(s);
            m_out.remove(s);
            s->deleteLater();
        });
        // Bytes may have arrived before readyRead was connected, so they are read now.
        onReadyRead(s);
    }
}

void FakeHttpPeer::onReadyRead(QTcpSocket* socket)
{
    Conn* c = m_conns.value(socket);
    if (!c)
        return;
    c->buffer += socket->readAll();
    // One read may bring part of a request or several. The loop goes on until the buffer holds no
    // complete one; headersDone carries a half-read request over to the next call.
    for (;;) {
        if (!c->headersDone) {
            const int end = c->buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Splitting at the line feed leaves a carriage return on each line, which trimmed()
            // removes.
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
            // A missing or unreadable length becomes 0, so the request ends at its blank line.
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
        // The answer or a slot may have ended the connection and deleted c, so it must not be
        // touched before this check.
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
    // The settings are copied now, so changes made during the reply delay affect later requests
    // only.
    const Mode mode = m_mode;
    const int status = m_status;
    const QByteArray body = m_replyBody;
    const int hold = m_bodyHold;
    const Framing framing = m_framing;
    const qint64 cutAfter = m_cutAfter;
    const int trickleMs = m_trickleMs;
    Out out;
    out.head = m_streamed ? m_streamHead : body;
    out.size = m_streamed ? m_streamSize : body.size();
    out.fill = m_streamFill;
    // With a size of 100, a cut at 30 stops at 30 and a cut at 500 stops at 100.
    out.stopAt = cutAfter >= 0 ? qMin(cutAfter, out.size) : out.size;
    out.chunked = framing == Framing::Chunked;
    out.piece = trickleMs > 0 ? qMax(1, m_tricklePiece) : 0;
    // Only plain replies honour the body hold; the others take the path through startBody().
    const bool plain = framing == Framing::ContentLength && cutAfter < 0 && !m_streamed && trickleMs <= 0;
    QByteArray extra;
    if (!m_extraHeader.first.isEmpty())
        extra = m_extraHeader.first + ": " + m_extraHeader.second + "\r\n";
    auto send = [this, guard, mode, status, body, hold, framing, trickleMs, out, plain, extra] {
        // The guard covers a deleted socket, the table one that has disconnected but still awaits
        // deletion.
        if (!guard || !m_conns.contains(guard.data()))
            return;
        const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found"
                           : status == 500 ? "Internal Server Error" : "Status";
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n"
                          "Content-Type: application/octet-stream\r\n" + extra;
        if (!plain && mode == Mode::Answer) {
            if (framing == Framing::ContentLength)
                head += "Content-Length: " + QByteArray::number(out.size) + "\r\n";
            else if (framing == Framing::Chunked)
                head += "Transfer-Encoding: chunked\r\n";
            guard->write(head + "Connection: close\r\n\r\n");
            startBody(guard.data(), out, trickleMs);
            return;
        }
        if (mode == Mode::NoLength) {
            guard->write(head + "Connection: close\r\n\r\n" + body);
            guard->disconnectFromHost();
            return;
        }
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n"
                "Connection: close\r\n\r\n";
        if (mode == Mode::Truncate) {
            // A 5-byte body is announced as 5, but only 2 bytes are sent.
            guard->write(head + body.left(body.size() / 2));
            guard->disconnectFromHost();
            return;
        }
        // Holding at 4 of 10 bytes sends 4 now and keeps 6, with the connection left open. Holding
        // at 0 sends the headers alone; a hold of the full size or more has no effect.
        if (hold >= 0 && hold < body.size()) {
            guard->write(head + body.left(hold));
            m_held.insert(guard.data(), body.mid(hold));
            return;
        }
        guard->write(head + body);
        guard->disconnectFromHost();
    };
    if (m_replyDelay > 0)
        QTimer::singleShot(m_replyDelay, Qt::PreciseTimer, this, send); // a coarse timer may fire up to 5 % early
    else
        send();
}

void FakeHttpPeer::startBody(QTcpSocket* socket, const Out& out, int trickleMs)
{
    // pump() finds its state in this table, so the entry must be there before the first call.
    m_out.insert(socket, out);
    if (trickleMs > 0) {
        // The socket owns the timer, so both go together; the name lets pump() find and stop it.
        auto* timer = new QTimer(socket);
        timer->setObjectName(QStringLiteral("trickle"));
        connect(timer, &QTimer::timeout, this, [this, socket] { pump(socket); });
        timer->start(trickleMs);
    } else {
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { pump(socket); });
    }
    pump(socket);
}

void FakeHttpPeer::pump(QTcpSocket* socket)
{
    // A tick or write notice that comes after the body has ended finds no entry and does nothing.
    auto it = m_out.find(socket);
    if (it == m_out.end())
        return;
    Out& o = it.value();
    const qint64 kPiece = 64 * 1024;
    const qint64 kQueued = 256 * 1024; // never more than this waits in the socket: a huge body is made as it goes
    while (o.sent < o.stopAt && (o.piece > 0 || socket->bytesToWrite() < kQueued)) {
        const qint64 n = qMin<qint64>(o.piece > 0 ? o.piece : kPiece, o.stopAt - o.sent);
        QByteArray data;
        // A piece may straddle head and fill: with 3 head bytes left and n at 5, it takes those 3
        // and adds 2 fill bytes.
        if (o.sent < o.head.size())
            data = o.head.mid(int(o.sent), int(qMin<qint64>(n, o.head.size() - o.sent)));
        if (data.size() < n)
            data.append(int(n - data.size()), o.fill);
        // Chunk sizes are hexadecimal: a full 65536-byte piece is announced as 10000.
        if (o.chunked)
            socket->write(QByteArray::number(n, 16) + "\r\n" + data + "\r\n");
        else
            socket->write(data);
        o.sent += n;
        m_bodyBytesSent += n;
        if (o.piece > 0)
            break; // one piece per tick
    }
    if (o.sent < o.stopAt)
        return;
    // The closing chunk is sent only when the body reached its full size, so a client can tell a
    // cut body from a whole one.
    if (o.chunked && o.stopAt == o.size)
        socket->write("0\r\n\r\n");
    // Erased before disconnecting, since the disconnected handler may run inside that call and
    // remove the same entry. Neither it nor o may be used from here on.
    m_out.erase(it);
    if (auto* timer = socket->findChild<QTimer*>(QStringLiteral("trickle")))
        timer->stop();
    socket->disconnectFromHost();
}

void FakeHttpPeer::releaseBody()
{
    // Works on a copy because disconnecting can run the handler that removes entries from m_held.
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
    // The line break after the content belongs to the closing boundary, not to the content.
    return "--" + boundary + "\r\n"
           "Content-Disposition: " + dispositionValue + "\r\n"
           "Content-Type: " + contentType + "\r\n"
           "\r\n" + content + "\r\n"
           "--" + boundary + "--\r\n";
}

namespace {

// The usual reflected CRC-32, with its table built on first use. The text "123456789" gives
// 0xCBF43926, and empty data gives 0.
quint32 Crc32(const QByteArray& data)
{
    static quint32 table[256];
    static bool made = false;
    if (!made) {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void AppendLe32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

QString Shown(const QByteArray& bytes)
{
    QString out;
    for (char ch : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative; the cast makes them print as
        // two hex digits.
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

QByteArray FakeHttpPeer::gzip(const QByteArray& data)
{
    // qCompress gives a 4-byte length, then a zlib stream: 2 header bytes, raw deflate data, 4 bytes Adler-32.
    const QByteArray z = qCompress(data, 9);
    const QByteArray deflate = z.mid(4 + 2, z.size() - 4 - 2 - 4);
    // The length is passed explicitly because the header contains zero bytes, which would end a
    // plain C string.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff", 10);
    out += deflate;
    // The gzip trailer describes the uncompressed data: first its checksum, then its size.
    AppendLe32(out, Crc32(data));
    AppendLe32(out, quint32(data.size()));
    return out;
}

QString FakeHttpPeer::compareBytes(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return QString();
    // When one side is a prefix of the other, this stops at the shorter one's size.
    int at = 0;
    while (at < actual.size() && at < expected.size() && actual.at(at) == expected.at(at))
        ++at;
    // A difference at byte 100 shows bytes 76 to 139, so 24 bytes of common text lead up to it.
    const int from = qMax(0, at - 24);
    // Both excerpts go into one arg() call, so a "%5" inside the received bytes is not taken for a
    // placeholder.
    return QStringLiteral("bodies differ at byte %1 (sizes %2 and %3 expected)\n  got:      ...%4\n  expected: ...%5")
        .arg(at).arg(actual.size()).arg(expected.size())
        .arg(Shown(actual.mid(from, 64)), Shown(expected.mid(from, 64)));
}
