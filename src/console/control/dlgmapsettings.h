#pragma once
// CDlgMapSettings: a unit's background picture (a 1920 x 1080 BMP uploaded over HTTP) and the switches of its
// background-image and OSD displays.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

#include "console/control/httpconnect.h"

class CQXIDev;

namespace Ui { class CDlgMapSettings; }

class CDlgMapSettings : public QDialog
{
    Q_OBJECT
public:
    CDlgMapSettings(CQXIDev* pDev, QWidget* parent = nullptr);
    ~CDlgMapSettings() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushBtnSelect_clicked();
    void on_pushBtnUpload_clicked();
    void on_pushBtnApply_clicked();
    void slotGetMapUploadStatus(QVariant code);
    void slotGetMapSettings(QString strStatus);
    void slotGrogressBar();
    void on_pushBtnOSDApply_clicked();
    void slotGetOSDSettings(QString strStatus);

private:
    // "Upload" is offered for a picture that fits the unit, and never while an upload is still running.
    void UpdateUploadButton();

    Ui::CDlgMapSettings* ui;
    QPointer<CQXIDev> m_pDev;
    QString m_strImagePath;
    HttpConnect m_http;
    QTimer m_timerProgress;
    int m_nProgress = 0;
    bool m_bImageFits = false;
    bool m_bUploading = false;
};
