#include "console/control/httpconnect.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "common/tracecategory.h"
#include "console/control/httpreplyguard.h"

QXI_TRACE_CATEGORY(lcTransfer, "roomdesk.console.transfer")

HttpConnect::HttpConnect(QObject* parent)
    : QObject(parent)
    , m_pManager(new QNetworkAccessManager(this))
{
    connect(m_pManager, &QNetworkAccessManager::finished, this, &HttpConnect::slotReplyFinished);
}

HttpConnect::~HttpConnect()
{
    // Ends a running upload without reporting it to a receiver that is going away.
    m_pManager->disconnect(this);
    delete m_pManager;
}

QUrl HttpConnect::UnitUrl(const QString& address, const QString& path)
{
    QHostAddress host;
    if (!host.setAddress(address.trimmed()) || host.protocol() != QAbstractSocket::IPv4Protocol)
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.toString());
    url.setPath(path);
    return url;
}

QByteArray HttpConnect::FormBoundary()
{
    return QByteArrayLiteral("---webkitFormBoundary8ESp7IbP7szByKvn");
}

void HttpConnect::SetFormContentType(QNetworkRequest& request)
{
    // Set by hand: left to Qt, the boundary would be written between quotes.
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=" + FormBoundary()));
}

QByteArray HttpConnect::FormDisposition(const QByteArray& partName, const QString& path)
{
    QByteArray name;
    const QByteArray utf8 = path.toUtf8();
    name.reserve(utf8.size());
    for (char ch : utf8) {
        if (ch == '"')
            name += "%22";
        else if (ch == '\r')
            name += "%0D";
        else if (ch == '\n')
            name += "%0A";
        else
            name += ch;
    }
    return "form-data; name=\"" + partName + "\"; filename=\"" + name + '"';
}

QHttpMultiPart* HttpConnect::MakeFormBody(const QByteArray& partName, const QString& path,
                                          const QByteArray& contentType, QFile* pFile)
{
    auto* pBody = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    pBody->setBoundary(FormBoundary());
    QHttpPart part;
    // Raw headers keep the bytes as written and in this order: disposition first, then the type.
    part.setRawHeader("Content-Disposition", FormDisposition(partName, path));
    part.setRawHeader("Content-Type", contentType);
    part.setBodyDevice(pFile);
    pFile->setParent(pBody);
    pBody->append(part);
    return pBody;
}

bool HttpConnect::Upload(QString strPath, QString strIP)
{
    if (strPath.isEmpty())
        return false;
    const QUrl url = UnitUrl(strIP, QStringLiteral("/upload/setbgimage"));
    if (!url.isValid()) {
        qCWarning(lcTransfer) << "background image upload: no IPv4 address:" << strIP;
        return false;
    }
    auto* pFile = new QFile(strPath);
    if (!pFile->open(QIODevice::ReadOnly)) {
        qCWarning(lcTransfer) << "background image" << strPath << "does not open:" << pFile->errorString();
        delete pFile;
        return false;
    }

    QNetworkRequest request(url);
    SetFormContentType(request);
    CHttpReplyGuard::PrepareRequest(request);

    QHttpMultiPart* pBody = MakeFormBody("bgimage", strPath, "image/bmp", pFile);
    QNetworkReply* reply = m_pManager->post(request, pBody);
    // The reply owns its body and, through it, its file: a later upload cannot take this one's file away.
    pBody->setParent(reply);
    new CHttpReplyGuard(reply, false); // the unit's answer is read and dropped
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpConnect::slotOnUploadProgress);
    m_pReply = reply;
    m_pFile = pFile;
    qCDebug(lcTransfer) << "background image upload of" << strPath << "to" << url.toString();
    return true;
}

void HttpConnect::slotReplyFinished(QNetworkReply* reply)
{
    QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    auto* pGuard = reply->findChild<CHttpReplyGuard*>(QString(), Qt::FindDirectChildrenOnly);
    if (pGuard)
        pGuard->Drain();
    // A 200 whose reply then broke off or overran its bounds is no answer we can count on.
    if ((pGuard && pGuard->Failed()) || (reply->error() != QNetworkReply::NoError && code.toInt() == 200))
        code = QVariant();
    qCDebug(lcTransfer) << "background image upload ended:" << code << reply->errorString();
    // Only this reply's own file is closed; it goes with the reply.
    if (QFile* pFile = reply->findChild<QFile*>()) {
        pFile->close();
        if (m_pFile == pFile)
            m_pFile = nullptr;
    }
    if (m_pReply == reply)
        m_pReply = nullptr;
    reply->deleteLater();
    emit OnGetMapUploadStatus(code);
}

void HttpConnect::slotOnUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    Q_UNUSED(bytesSent)
    Q_UNUSED(bytesTotal)
}
