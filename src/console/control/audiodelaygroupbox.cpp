#include "audiodelaygroupbox.h"
#include "ui_audiodelaygroupbox.h"

#include <QRegExpValidator>

#include "qxidev.h"
#include "uihelpers.h"

CAudioDelayGroupBox::CAudioDelayGroupBox(CQXIDev* pDev, QWidget* parent)
    : QGroupBox(parent)
    , ui(new Ui::CAudioDelayGroupBox)
    , m_pDev(pDev)
{
    ui->setupUi(this);
    // Whole numbers 0 to 500 without leading zeros; every prefix of one is one, so typing never gets stuck.
    ui->lineEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("500|[1-4][0-9]{2}|[1-9]?[0-9]")), ui->lineEdit));
    if (m_pDev) {
        connect(m_pDev, &CQXIDev::OnGetAudioDelaySettings, this, &CAudioDelayGroupBox::slotOnGetAutioDelay);
        m_pDev->QueryAudioDelay();
    }
}

CAudioDelayGroupBox::~CAudioDelayGroupBox()
{
    delete ui;
}

void CAudioDelayGroupBox::slotOnGetAutioDelay(QString strStatus)
{
    ui->lineEdit->setText(strStatus);
}

void CAudioDelayGroupBox::on_pushButtonOK_clicked()
{
    if (!m_pDev)
        return;
    if (!m_pDev->SetAudioDelay(ui->lineEdit->text()))
        MsgCritical(this, QString(), tr("Failed to apply settings to devices."));
}
