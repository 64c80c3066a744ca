#include "dlghttpmanage.h"
#include "ui_dlghttpmanage.h"

#include <QCoreApplication>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

#include "httpconnect.h"

namespace {

QUrl ControllerUrl(const QString& address, const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(address);
    url.setPath(path);
    return url;
}

} // namespace

CDlgHttpManage::CDlgHttpManage(int mode, QFile* file, QString ip, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgHttpManage)
    , m_strAddress(ip)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Only the caller's path is taken; its file object stays the caller's, untouched. A download starts
    // without a file: it has one only once the controller's project is stored.
    if (file && mode == 0)
        m_pFile = new QFile(file->fileName(), this);

    ui->swHttpType->setCurrentIndex(mode);

    m_pManager = new QNetworkAccessManager(this);
    connect(m_pManager, &QNetworkAccessManager::finished, this, &CDlgHttpManage::slotReplyFinished);

    if (ui->swHttpType->currentIndex() == 0)
        StartUpload();
    else if (ui->swHttpType->currentIndex() == 1)
        StartDownload();
}

CDlgHttpManage::~CDlgHttpManage()
{
    // Ends a transfer still running; it reports nothing any more.
    m_pManager->disconnect(this);
    delete m_pManager;
    delete ui;
}

QString CDlgHttpManage::TransferFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/SystemConfig.qxi");
}

void CDlgHttpManage::StartUpload()
{
    if (!m_pFile) {
        qCWarning(lcTransfer) << "project upload without a file";
        ShowFailed();
        return;
    }
    auto* pSend = new QFile(m_pFile->fileName());
    if (!pSend->open(QIODevice::ReadOnly)) {
        qCWarning(lcTransfer) << "project file" << pSend->fileName() << "does not open:" << pSend->errorString();
        delete pSend;
        ShowFailed();
        return;
    }
    QNetworkRequest request(ControllerUrl(m_strAddress, QStringLiteral("/scene_upload")));
    HttpConnect::SetFormContentType(request);
    QHttpMultiPart* pBody =
        HttpConnect::MakeFormBody("upload", pSend->fileName(), "application/octet-stream", pSend);
    m_pReply = m_pManager->post(request, pBody);
    pBody->setParent(m_pReply);
    connect(m_pReply, &QNetworkReply::uploadProgress, this, &CDlgHttpManage::slotOnUploadProgress);
}

void CDlgHttpManage::StartDownload()
{
    QNetworkRequest request(ControllerUrl(m_strAddress, QStringLiteral("/scene_download")));
    m_pReply = m_pManager->get(request);
    // A GET sends no body: the bytes coming in are the progress.
    connect(m_pReply, &QNetworkReply::downloadProgress, this, &CDlgHttpManage::slotOnUploadProgress);
}

QString CDlgHttpManage::GetFileName() const
{
    return m_pFile ? m_pFile->fileName() : QString();
}

void CDlgHttpManage::slotOnUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    if (bytesTotal < 0)
        return; // a download of unknown length: nothing to measure against
    float percent = 99;
    if (bytesTotal != 0) {
        percent = float(double(bytesSent) / double(bytesTotal) * 100.0);
        if (percent > 99)
            percent = 99;
    }
    ui->lbProgress->setText(QString::number(percent, 'g', 6) + tr("%"));
}

void CDlgHttpManage::ShowFailed()
{
    ui->lbProgress->setText(tr("error!"));
    ui->pbOK->setEnabled(true);
}

void CDlgHttpManage::slotReplyFinished(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool failed = reply->error() != QNetworkReply::NoError || status.toInt() != 200;
    qCDebug(lcTransfer) << "project transfer ended:" << status << reply->errorString();
    if (failed) {
        ShowFailed();
        return;
    }
    ui->lbProgress->setText(tr("100%"));
    ui->pbOK->setEnabled(true);
    if (ui->swHttpType->currentIndex() == 1 && StoreDownload(reply->readAll()))
        m_pFile = new QFile(TransferFilePath(), this);
}

bool CDlgHttpManage::StoreDownload(const QByteArray& data)
{
    // Written aside and renamed at the end: a failed write leaves the previous project file as it was.
    QSaveFile file(TransferFilePath());
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcTransfer) << "cannot store the downloaded project:" << file.errorString();
        return false;
    }
    // commit() alone can report success after a failed final flush.
    if (file.write(data) != data.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        qCWarning(lcTransfer) << "cannot store the downloaded project:" << file.errorString();
        file.cancelWriting(); // the unfinished copy is removed, the old file stays
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcTransfer) << "cannot store the downloaded project:" << file.errorString();
        return false;
    }
    return true;
}

void CDlgHttpManage::on_pbOK_clicked()
{
    accept();
}
