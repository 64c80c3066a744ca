#pragma once
// CHttpReplyGuard: the bounds every HTTP reply of the console is held to, whoever answers. A unit or a
// controller is found by an unauthenticated search, so any host of the LAN can stand in for one: its reply
// must not fill the memory, a disk or the operator's time.
//
// The guard reads the body while it arrives, keeps it (up to kMaxReplyBytes) or drops it, and ends the transfer
// as a failure when the body grows over the cap, when nothing moves for the idle time-out or when the whole
// transfer takes longer than its time limit. Made right after the request was sent; it becomes a child of the
// reply and goes with it.

#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkReply;
class QNetworkRequest;
class QTimer;

class CHttpReplyGuard : public QObject
{
    Q_OBJECT
public:
    // Far above the largest project (a site of 1000 units writes about 1.3 MB) or picture (10 MB) there is.
    static constexpr qint64 kMaxReplyBytes = 64 * 1024 * 1024;
    // No byte in either direction for this long ends the transfer.
    static constexpr int kIdleTimeoutSeconds = 30;
    // However it trickles, no transfer runs longer than this.
    static constexpr int kTimeLimitSeconds = 300;
    // What the network side may hold unread for us: the body is taken from it while it arrives.
    static constexpr qint64 kReadBufferBytes = 256 * 1024;

    // Every request of the console: the body as sent (no compression Qt would inflate unbounded).
    static void PrepareRequest(QNetworkRequest& request);

    // keepBody: the body is kept for Body(); otherwise it is read and dropped.
    CHttpReplyGuard(QNetworkReply* reply, bool keepBody);

    // Takes what the reply still holds; call it when the reply has finished, before judging it.
    void Drain();
    // True when the guard ended the transfer or refused its body; the reason is in Failure().
    bool Failed() const { return !m_strFailure.isEmpty(); }
    QString Failure() const { return m_strFailure; }
    const QByteArray& Body() const { return m_body; }
    qint64 BodyBytes() const { return m_nBodyBytes; }

    // Tests shorten the two time bounds (in ms); 0 restores the defaults.
    static void SetTimeLimitsForTest(int idleMs, int totalMs);

private:
    void OnMetaData();
    void OnProgress();
    void Fail(const QString& reason);

    QNetworkReply* m_pReply;
    bool m_bKeepBody;
    QByteArray m_body;
    qint64 m_nBodyBytes = 0;
    QString m_strFailure;
    QTimer* m_pIdle;
    QTimer* m_pLimit;
};
