#pragma once
// FakeHttpPeer: a stand-in for a unit's or the IP controller's HTTP service on a real TCP socket.
//
// It listens on port 80 of one address (use 127.0.0.x inside the test namespace, beside a FakeUnit's shell on
// port 24 of the same address). For every request it reads the request line, the headers and the body (by
// Content-Length), records them and answers as told:
//   Answer    the status (200 by default) with the reply body, after the reply delay;
//   Close     close the connection once the request is read, without any answer;
//   Truncate  send the status line and headers announcing the whole reply body, then only its first half,
//             then close;
//   Silent    never answer and keep the connection open.
//   NoLength  send the status line and headers without a Content-Length, then the reply body, then close: the
//             body ends with the connection, so a body cut short (set the cut one) looks whole to the client.
// setBodyHold(n) sends only the first n bytes of an answered reply body and keeps the rest until
// releaseBody(), so a test can look at a transfer half way. A peer that is not listening refuses connections.
// How an answered body goes out (these build the reply while it is sent, so it need not fit in memory):
//   setFraming       Content-Length (default), close-delimited (no length: the body ends where the
//                    connection closes) or chunked;
//   setCutAfter(n)   close after n bytes of the body, whatever the framing announced (no last chunk);
//   setStreamedBody  a body of any size: the given head, then the fill byte up to the size;
//   setTrickle       a few bytes at a time, one piece every interval;
//   setExtraHeader   one more header line (e.g. Content-Encoding: gzip; gzip() makes such a body).
// Extend it by adding options; keep the behaviour of existing ones.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>

class QTcpServer;
class QTcpSocket;

class FakeHttpPeer : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Answer, Close, Truncate, Silent, NoLength };
    enum class Framing { ContentLength, CloseDelimited, Chunked };

    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray version;
        QList<QPair<QByteArray, QByteArray>> headers; // in the order received, names as sent
        QByteArray body;
        // The value of the first header of that name (case-insensitive); empty when absent.
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    explicit FakeHttpPeer(QObject* parent = nullptr);
    ~FakeHttpPeer() override;

    bool listen(const QHostAddress& address, quint16 port = 80);
    void close(); // stops listening and drops every connection
    QString host() const { return m_address.toString(); }

    void setMode(Mode mode) { m_mode = mode; }
    void setStatus(int status) { m_status = status; }
    void setReplyBody(const QByteArray& body) { m_replyBody = body; }
    void setReplyDelay(int ms) { m_replyDelay = ms; }
    void setBodyHold(int bytes) { m_bodyHold = bytes; }
    void releaseBody(); // sends the held rest of every held reply body
    void setFraming(Framing framing) { m_framing = framing; }
    void setCutAfter(qint64 bytes) { m_cutAfter = bytes; } // -1: the whole body
    void setStreamedBody(const QByteArray& head, qint64 size, char fill = ' ');
    void setTrickle(int intervalMs, int bytesPerPiece) { m_trickleMs = intervalMs; m_tricklePiece = bytesPerPiece; }
    void setExtraHeader(const QByteArray& name, const QByteArray& value) { m_extraHeader = {name, value}; }
    // Body bytes (not counting chunk framing) sent on every connection so far.
    qint64 bodyBytesSent() const { return m_bodyBytesSent; }

    // data in the gzip format (RFC 1952), as a server sends it with Content-Encoding: gzip.
    static QByteArray gzip(const QByteArray& data);

    QList<Request> requests() const { return m_requests; } // complete requests, in the order they ended
    int connectionCount() const { return m_connections; }
    int heldReplies() const { return m_held.size(); }
    void clearRecords();

    // The exact body of a one-part multipart/form-data upload with the given boundary and part.
    static QByteArray multipartBody(const QByteArray& boundary, const QByteArray& dispositionValue,
                                    const QByteArray& contentType, const QByteArray& content);
    // Compares a received body with the expected one byte for byte: empty when equal, else where and how they
    // first differ (both sides shown around that offset, control bytes escaped).
    static QString compareBytes(const QByteArray& actual, const QByteArray& expected);

signals:
    void requestReceived();

private:
    struct Conn {
        QByteArray buffer;
        bool headersDone = false;
        qint64 contentLength = 0;
        Request request;
    };

    // One body on its way out.
    struct Out {
        QByteArray head;
        qint64 size = 0;
        char fill = ' ';
        qint64 sent = 0;
        qint64 stopAt = 0; // the size, or where the cut falls
        bool chunked = false;
        int piece = 0;     // trickle: bytes per piece; 0 as fast as the socket takes them
    };

    void onNewConnection();
    void startBody(QTcpSocket* socket, const Out& out, int trickleMs);
    void pump(QTcpSocket* socket);
    void onReadyRead(QTcpSocket* socket);
    void respond(QTcpSocket* socket);

    QTcpServer* m_server = nullptr;
    QHostAddress m_address;
    QHash<QTcpSocket*, Conn*> m_conns;
    QHash<QTcpSocket*, QByteArray> m_held;
    QHash<QTcpSocket*, Out> m_out;

    Mode m_mode = Mode::Answer;
    int m_status = 200;
    QByteArray m_replyBody;
    int m_replyDelay = 0;
    int m_bodyHold = -1;
    Framing m_framing = Framing::ContentLength;
    qint64 m_cutAfter = -1;
    bool m_streamed = false;
    QByteArray m_streamHead;
    qint64 m_streamSize = 0;
    char m_streamFill = ' ';
    int m_trickleMs = 0;
    int m_tricklePiece = 1;
    QPair<QByteArray, QByteArray> m_extraHeader;
    qint64 m_bodyBytesSent = 0;

    QList<Request> m_requests;
    int m_connections = 0;
};
