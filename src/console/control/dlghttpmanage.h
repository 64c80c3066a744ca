#pragma once
// CDlgHttpManage: one transfer of the project with the IP controller (mode 0 upload, mode 1 download) and its
// progress. The transfer starts in the constructor; after a download, GetFileName tells whether and where the
// controller's project arrived. Both replies are held to the bounds of CHttpReplyGuard: a transfer that runs
// over them ends as "error!".

#include <QDialog>
#include <QString>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

namespace Ui { class CDlgHttpManage; }

class CDlgHttpManage : public QDialog
{
    Q_OBJECT
public:
    // The caller keeps its file object: the dialog reads only its path and sends through a file of its own.
    CDlgHttpManage(int mode, QFile* file, QString ip, QWidget* parent = nullptr);
    ~CDlgHttpManage() override;

    void StartUpload();
    void StartDownload();
    // Upload: the given file's path. Download: the full path of the stored SystemConfig.qxi once the download
    // succeeded and was stored whole; empty otherwise.
    QString GetFileName() const;

    // Where a transfer's project file lives: SystemConfig.qxi in the program folder.
    static QString TransferFilePath();

private slots:
    void slotReplyFinished(QNetworkReply* reply);
    void slotOnUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void on_pbOK_clicked();

private:
    void ShowFailed();
    bool StoreDownload(const QByteArray& data);

    Ui::CDlgHttpManage* ui;
    QNetworkAccessManager* m_pManager = nullptr;
    QNetworkReply* m_pReply = nullptr;
    QFile* m_pFile = nullptr; // our own file object; null when the dialog has none
    QString m_strAddress;
};
