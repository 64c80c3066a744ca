#pragma once
// HttpConnect: uploads one background picture to a unit's HTTP service and reports the reply's status.
// It also holds the form-data framing that both HTTP uploads of the console share.

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QFile;
class QHttpMultiPart;
class QUrl;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

Q_DECLARE_LOGGING_CATEGORY(lcTransfer)

class HttpConnect : public QObject
{
    Q_OBJECT
public:
    explicit HttpConnect(QObject* parent = nullptr);
    ~HttpConnect() override;

    // Starts the upload of the picture at strPath to http://strIP/upload/setbgimage; true when the request was
    // handed to the network. The outcome arrives as OnGetMapUploadStatus. Each upload keeps its own file until
    // its own reply ends, so uploads never disturb one another.
    bool Upload(QString strPath, QString strIP);

    // http://<address><path> when the address is an IPv4 address (written as QHostAddress writes it); an
    // invalid URL otherwise. A unit is reached only by its address: a name from a project file must not send
    // anything through a name lookup to a host outside the LAN.
    static QUrl UnitUrl(const QString& address, const QString& path);

    // The boundary of every form-data body we send. Fixed: the peers' parsers have been seen to rely on it.
    static QByteArray FormBoundary();
    // The request's Content-Type for a form-data body with that boundary, written unquoted.
    static void SetFormContentType(QNetworkRequest& request);
    // The Content-Disposition value of a form-data part that carries the file at path. The full path is the
    // filename, in UTF-8; '"', CR and LF would end the parameter or the header line, so they go as %22, %0D
    // and %0A, as browsers write them.
    static QByteArray FormDisposition(const QByteArray& partName, const QString& path);
    // A one-part form-data body whose content is the open file; the file becomes a child of the body.
    static QHttpMultiPart* MakeFormBody(const QByteArray& partName, const QString& path,
                                        const QByteArray& contentType, QFile* pFile);

signals:
    // The finished reply's HTTP status code attribute: 200 and the like, or invalid without an HTTP answer.
    void OnGetMapUploadStatus(QVariant code);

private slots:
    void slotReplyFinished(QNetworkReply* reply);
    void slotOnUploadProgress(qint64 bytesSent, qint64 bytesTotal);

private:
    QNetworkAccessManager* m_pManager = nullptr;
    QPointer<QNetworkReply> m_pReply;
    QPointer<QFile> m_pFile; // the file of the latest upload; it belongs to that upload's reply
};
