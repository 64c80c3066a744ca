#include "console/control/httpreplyguard.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "console/control/httpconnect.h"

namespace {

int s_nIdleMs = 0;
int s_nLimitMs = 0;

int IdleMs()
{
    return s_nIdleMs > 0 ? s_nIdleMs : CHttpReplyGuard::kIdleTimeoutSeconds * 1000;
}

int LimitMs()
{
    return s_nLimitMs > 0 ? s_nLimitMs : CHttpReplyGuard::kTimeLimitSeconds * 1000;
}

const qint64 kReadChunk = 64 * 1024;

} // namespace

void CHttpReplyGuard::PrepareRequest(QNetworkRequest& request)
{
    // Set by us, Qt neither asks for gzip nor inflates what comes: a small compressed reply cannot grow
    // into gigabytes on this side.
    request.setRawHeader("Accept-Encoding", "identity");
}

void CHttpReplyGuard::SetTimeLimitsForTest(int idleMs, int totalMs)
{
    s_nIdleMs = idleMs;
    s_nLimitMs = totalMs;
}

CHttpReplyGuard::CHttpReplyGuard(QNetworkReply* reply, bool keepBody)
    : QObject(reply)
    , m_pReply(reply)
    , m_bKeepBody(keepBody)
    , m_pIdle(new QTimer(this))
    , m_pLimit(new QTimer(this))
{
    // The network side stops reading the socket while this much waits for us, so a fast peer cannot queue
    // its body in memory ahead of the cap.
    reply->setReadBufferSize(kReadBufferBytes);

    m_pIdle->setSingleShot(true);
    m_pLimit->setSingleShot(true);
    connect(m_pIdle, &QTimer::timeout, this, [this] {
        Fail(QStringLiteral("nothing moved for %1 ms").arg(IdleMs()));
    });
    connect(m_pLimit, &QTimer::timeout, this, [this] {
        Fail(QStringLiteral("not finished within %1 ms").arg(LimitMs()));
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, &CHttpReplyGuard::OnMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &CHttpReplyGuard::Drain);
    connect(reply, &QNetworkReply::uploadProgress, this, &CHttpReplyGuard::OnProgress);
    connect(reply, &QNetworkReply::downloadProgress, this, &CHttpReplyGuard::OnProgress);
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_pIdle->stop();
        m_pLimit->stop();
    });
    if (reply->isFinished())
        return;
    m_pIdle->start(IdleMs());
    m_pLimit->start(LimitMs());
}

void CHttpReplyGuard::OnProgress()
{
    if (!m_pReply->isFinished() && !Failed())
        m_pIdle->start(IdleMs());
}

void CHttpReplyGuard::OnMetaData()
{
    if (Failed())
        return;
    OnProgress();
    bool ok = false;
    const qint64 announced = m_pReply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && announced > kMaxReplyBytes) {
        Fail(QStringLiteral("the reply announces %1 bytes, more than %2").arg(announced).arg(kMaxReplyBytes));
        return;
    }
    if (!m_bKeepBody)
        return;
    // We asked for the body as it is; any other coding is not the file that was sent.
    const QByteArray coding = m_pReply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!coding.isEmpty() && coding != "identity") {
        Fail(QStringLiteral("the reply body comes encoded as \"%1\"").arg(QString::fromLatin1(coding)));
        return;
    }
    if (ok && announced > m_body.capacity())
        m_body.reserve(int(announced));
}

void CHttpReplyGuard::Drain()
{
    while (!Failed() && m_pReply->bytesAvailable() > 0) {
        const QByteArray chunk = m_pReply->read(qMin(m_pReply->bytesAvailable(), kReadChunk));
        if (chunk.isEmpty())
            break;
        m_nBodyBytes += chunk.size();
        if (m_nBodyBytes > kMaxReplyBytes) {
            Fail(QStringLiteral("the reply body grew over %1 bytes").arg(kMaxReplyBytes));
            return;
        }
        if (m_bKeepBody)
            m_body += chunk;
    }
    OnProgress();
}

void CHttpReplyGuard::Fail(const QString& reason)
{
    if (Failed())
        return;
    m_strFailure = reason;
    m_body = QByteArray();
    m_pIdle->stop();
    m_pLimit->stop();
    qCWarning(lcTransfer) << "transfer with" << m_pReply->url().toString() << "ended:" << reason;
    // Ends the transfer at once; the reply reports itself finished with an error inside this call.
    m_pReply->abort();
}
