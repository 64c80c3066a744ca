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

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void respond(QTcpSocket* socket);

    QTcpServer* m_server = nullptr;
    QHostAddress m_address;
    QHash<QTcpSocket*, Conn*> m_conns;
    QHash<QTcpSocket*, QByteArray> m_held;

    Mode m_mode = Mode::Answer;
    int m_status = 200;
    QByteArray m_replyBody;
    int m_replyDelay = 0;
    int m_bodyHold = -1;

    QList<Request> m_requests;
    int m_connections = 0;
};
