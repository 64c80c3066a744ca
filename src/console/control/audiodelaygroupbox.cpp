#include "console/control/audiodelaygroupbox.h"
#include "ui_audiodelaygroupbox.h"

#include <QRegExpValidator>

#include "console/widgets/uihelpers.h"
#include "core/unit/qxidev.h"

CAudioDelayGroupBox::CAudioDelayGroupBox(CQXIDev* pDev, QWidget* parent)
    : QGroupBox(parent)
    , ui(new Ui::CAudioDelayGroupBox)
    , m_dev(pDev)
{
    ui->setupUi(this);
    // Whole numbers 0 to 500 without leading zeros; every prefix of one is one, so typing never gets stuck.
    ui->lineEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("500|[1-4][0-9]{2}|[1-9]?[0-9]")), ui->lineEdit));
    if (CQXIDev* pDev = m_dev.Get()) {
        connect(pDev, &CQXIDev::OnGetAudioDelaySettings, this, &CAudioDelayGroupBox::slotOnGetAutioDelay);
        pDev->QueryAudioDelay();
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
    // Also nothing once the unit has left the manager while the dialog was open.
    CQXIDev* pDev = m_dev.Get();
    if (!pDev)
        return;
    if (!pDev->SetAudioDelay(ui->lineEdit->text()))
        MsgCritical(this, QString(), tr("Failed to apply settings to devices."));
}
