/*
 * Lets the user pick a bitmap, previews it, uploads it to one unit and sets that unit's two
 * display switches. Choosing a picture decides m_bImageFits and a running upload sets
 * m_bUploading; together they govern the Upload button. An accepted upload starts a timer that
 * moves the percentage on by estimate until the HTTP status arrives and ends it. The check boxes
 * follow the unit's reports of its settings, and go back to the unit only through their Apply
 * buttons.
 */
#include "console/control/dlgmapsettings.h"
#include "ui_dlgmapsettings.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

#include "console/widgets/uihelpers.h"
#include "core/unit/qxidev.h"

namespace {

const int kImageWidth = 1920;
const int kImageHeight = 1080;
const qint64 kMaxImageBytes = 10485760;

} // namespace

CDlgMapSettings::CDlgMapSettings(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgMapSettings)
    , m_pDev(pDev)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->pushBtnUpload->setEnabled(false);

    if (m_pDev)
        m_pDev->QueryBackgroundImageDisplay();
    connect(&m_http, &HttpConnect::OnGetMapUploadStatus, this, &CDlgMapSettings::slotGetMapUploadStatus);
    if (m_pDev)
        connect(m_pDev, &CQXIDev::OnGetMapSettings, this, &CDlgMapSettings::slotGetMapSettings);
    connect(&m_timerProgress, &QTimer::timeout, this, &CDlgMapSettings::slotGrogressBar);
    if (m_pDev) {
        m_pDev->QueryOsdDisplay();
        connect(m_pDev, &CQXIDev::OnGetOSDSettings, this, &CDlgMapSettings::slotGetOSDSettings);
    }
}

CDlgMapSettings::~CDlgMapSettings()
{
    delete ui;
}

void CDlgMapSettings::UpdateUploadButton()
{
    // A fitting picture stays chosen during an upload, so the button comes back by itself once
    // m_bUploading falls.
    ui->pushBtnUpload->setEnabled(m_bImageFits && !m_bUploading);
}

void CDlgMapSettings::on_pushBtnSelect_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Select Background Map"), QString(),
                                                      tr("Background map (*.bmp)"));
    if (path.isEmpty())
        return;
    QImage image;
    if (!image.load(path)) {
        // A file that will not load changes nothing: the picture chosen before, if there was one,
        // keeps its path and its m_bImageFits.
        QMessageBox::information(this, tr("Open Map failed"), tr("Open Map failed!"), QMessageBox::Ok);
        return;
    }
    ui->labelPicture->setPixmap(QPixmap::fromImage(image));
    ui->labelSize->setText(QStringLiteral("Size:%1X%2").arg(image.width()).arg(image.height()));
    ui->lineEditFilePath->setText(path);
    m_strImagePath = path;
    const qint64 bytes = QFileInfo(path).size();
    ui->labelMemory->setText(QStringLiteral("Memory Size:%1 (KB)").arg(bytes / 1024));
    // The size must match exactly, while the byte limit is inclusive. A 24-bit picture of 1920 x
    // 1080 takes 6220800 bytes plus its headers and passes; one of 1921 x 1080 is still previewed
    // but cannot be uploaded.
    m_bImageFits = image.width() == kImageWidth && image.height() == kImageHeight && bytes <= kMaxImageBytes;
    UpdateUploadButton();
    update();
}

void CDlgMapSettings::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Read again at every paint, so the preview shows the file as it now is on disk, fitted to the view.
    QPixmap pixmap(m_strImagePath);
    if (!pixmap.isNull()) {
        const QSize room = ui->scrollArea->viewport()->size();
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    ui->labelPicture->setPixmap(pixmap);
    ui->labelPicture->show();
}

void CDlgMapSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void CDlgMapSettings::on_pushBtnUpload_clicked()
{
    if (!m_pDev || m_bUploading)
        return;
    if (!m_http.Upload(m_strImagePath, m_pDev->GetIpAddr())) {
        MsgCritical(this, QString(), tr("Upload failed."));
        ui->labelProgress->setText(tr("Upload Progress: %1%").arg(0));
        return;
    }
    m_bUploading = true;
    UpdateUploadButton();
    ui->labelProgress->setText(tr("Upload Progress: %1%").arg(1));
    m_nProgress = 1;
    // At one step per 200 ms the label goes from 1 to 98 in 97 ticks, about 19.4 seconds; it
    // measures time, not bytes sent.
    m_timerProgress.start(200);
}

void CDlgMapSettings::slotGrogressBar()
{
    ++m_nProgress;
    if (m_nProgress >= 99) {
        // Waits at 98 until the unit answers.
        m_timerProgress.stop();
        return;
    }
    ui->labelProgress->setText(tr("Upload Progress: %1%").arg(m_nProgress));
}

void CDlgMapSettings::slotGetMapUploadStatus(QVariant code)
{
    // Stopped first, so that no later tick replaces the 100 set below or counts on behind an error
    // box.
    m_timerProgress.stop();
    m_bUploading = false;
    UpdateUploadButton();
    if (code.isValid() && code.toInt() == 200)
        ui->labelProgress->setText(tr("Upload Progress: %1%").arg(100));
    else
        MsgCritical(this, QString(), tr("Upload error."));
}

void CDlgMapSettings::on_pushBtnApply_clicked()
{
    if (m_pDev)
        m_pDev->SetBackgroundImageDisplay(ui->checkBoxDisplay->isChecked());
}

void CDlgMapSettings::on_pushBtnOSDApply_clicked()
{
    if (m_pDev)
        m_pDev->SetOsdDisplay(ui->cbxOSDDisplay->isChecked());
}

void CDlgMapSettings::slotGetMapSettings(QString strStatus)
{
    // An answer other than "y" or "n" leaves the box as it is.
    if (strStatus == QLatin1String("y"))
        ui->checkBoxDisplay->setChecked(true);
    else if (strStatus == QLatin1String("n"))
        ui->checkBoxDisplay->setChecked(false);
}

void CDlgMapSettings::slotGetOSDSettings(QString strStatus)
{
    if (strStatus == QLatin1String("y"))
        ui->cbxOSDDisplay->setChecked(true);
    else if (strStatus == QLatin1String("n"))
        ui->cbxOSDDisplay->setChecked(false);
}
