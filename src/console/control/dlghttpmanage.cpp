#include "console/control/dlghttpmanage.h"
#include "ui_dlghttpmanage.h"

#include <QCoreApplication>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

#include "console/control/httpconnect.h"
#include "console/control/httpreplyguard.h"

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
    const QUrl url = HttpConnect::UnitUrl(m_strAddress, QStringLiteral("/scene_upload"));
    if (!url.isValid()) {
        qCWarning(lcTransfer) << "project upload: no IPv4 address:" << m_strAddress;
        delete pSend;
        ShowFailed();
        return;
    }
    QNetworkRequest request(url);
    HttpConnect::SetFormContentType(request);
    CHttpReplyGuard::PrepareRequest(request);
    QHttpMultiPart* pBody =
        HttpConnect::MakeFormBody("upload", pSend->fileName(), "application/octet-stream", pSend);
    m_pReply = m_pManager->post(request, pBody);
    pBody->setParent(m_pReply);
    new CHttpReplyGuard(m_pReply, false); // only the outcome counts: the body is read and dropped
    connect(m_pReply, &QNetworkReply::uploadProgress, this, &CDlgHttpManage::slotOnUploadProgress);
}

void CDlgHttpManage::StartDownload()
{
    const QUrl url = HttpConnect::UnitUrl(m_strAddress, QStringLiteral("/scene_download"));
    if (!url.isValid()) {
        qCWarning(lcTransfer) << "project download: no IPv4 address:" << m_strAddress;
        ShowFailed();
        return;
    }
    QNetworkRequest request(url);
    CHttpReplyGuard::PrepareRequest(request);
    m_pReply = m_pManager->get(request);
    new CHttpReplyGuard(m_pReply, true);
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
    auto* pGuard = reply->findChild<CHttpReplyGuard*>(QString(), Qt::FindDirectChildrenOnly);
    if (pGuard)
        pGuard->Drain();
    // Anything the transfer could see going wrong is a failure: a network error, a body that broke off
    // against its announced length, one over the cap, a time-out, a coding we did not ask for.
    const bool failed = !pGuard || pGuard->Failed() || reply->error() != QNetworkReply::NoError
        || status.toInt() != 200;
    qCDebug(lcTransfer) << "project transfer ended:" << status << reply->errorString()
                        << (pGuard ? pGuard->Failure() : QString());
    if (failed) {
        ShowFailed();
        return;
    }
    ui->lbProgress->setText(tr("100%"));
    ui->pbOK->setEnabled(true);
    if (ui->swHttpType->currentIndex() == 1 && StoreDownload(pGuard->Body()))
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
