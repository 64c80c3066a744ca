/*
 * Sends one typed message, with the chosen line settings, to the ticked units. Editing the text
 * runs two handlers: on_edtMsg_textChanged switches the Send button, and slotTextChanged strips
 * unsuitable characters from the end in hex mode. slotSendMsg reads the form once and passes the
 * waiter a command that uses the same values for each unit. The single dialog is opened through
 * ShowDlg, held by s_pDlg and deleted by DestroyDlg.
 */
#include "console/control/dlgserialmsg.h"
#include "ui_dlgserialmsg.h"

#include <QDebug>
#include <QEvent>
#include <QMetaEnum>
#include <QTextBlock>
#include <QTextCursor>

#include "common/tracecategory.h"
#include "console/control/devfiltergroupbox.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

namespace {
QXI_TRACE_CATEGORY(lcSerial, "roomdesk.console.serial")
}

QPointer<CDlgSerialMsg> CDlgSerialMsg::s_pDlg;

namespace {
// Every CR and LF removed: the lines of the message are joined without a separator.
QString JoinedText(const QString& text)
{
    QString joined = text;
    joined.remove(QLatin1Char('\r'));
    joined.remove(QLatin1Char('\n'));
    return joined;
}
} // namespace

CDlgSerialMsg::CDlgSerialMsg(QWidget* parent)
    : CDevCmdDialog(parent)
    , ui(new Ui::CDlgSerialMsg)
{
    ui->setupUi(this);
    InitWaiter(ui->gbDevices);

    // The enum values are the rates themselves, so the list follows CQXIDev::BaudRateType and
    // slotSendMsg can read the number back from the text.
    const QMetaEnum bauds = QMetaEnum::fromType<CQXIDev::BaudRateType>();
    for (int i = 0; i < bauds.keyCount(); ++i)
        ui->cmbBaudRate->addItem(QString::number(bauds.value(i)));
    ui->cmbBaudRate->setCurrentText(QStringLiteral("115200"));
    ui->cmbDataBits->addItems({"5", "6", "7", "8"});
    ui->cmbDataBits->setCurrentText(QStringLiteral("8"));
    ui->cmbStopBits->addItems({"1", "2"});
    ui->cmbStopBits->setCurrentIndex(0);
    // Added without text: FillParityTexts names the rows by position, here and after a language
    // change, so rows 0 to 2 must keep this order. The data holds the value that is sent.
    ui->cmbParity->addItem(QString(), int(CQXIDev::PAR_NONE));
    ui->cmbParity->addItem(QString(), int(CQXIDev::PAR_ODD));
    ui->cmbParity->addItem(QString(), int(CQXIDev::PAR_EVEN));
    FillParityTexts();
    ui->cmbParity->setCurrentIndex(0);

    ui->btnSendMsg->setEnabled(false);
    connect(ui->btnSendMsg, &QPushButton::clicked, this, &CDlgSerialMsg::slotSendMsg);
    connect(ui->edtMsg, &QPlainTextEdit::textChanged, this, &CDlgSerialMsg::slotTextChanged);
}

CDlgSerialMsg::~CDlgSerialMsg()
{
    delete ui;
}

void CDlgSerialMsg::ShowDlg(CQXIScene* pScene, CQXIDev* pDev)
{
    CDevCmdWaiter::ShowSingle(s_pDlg, pScene, pDev);
}

void CDlgSerialMsg::DestroyDlg()
{
    if (s_pDlg) {
        qCDebug(lcSerial) << "Destroy Serial Dialog";
        delete s_pDlg.data();
        s_pDlg = nullptr;
    }
}

bool CDlgSerialMsg::AcceptsDev(CQXIDev* pDev) const
{
    // Without a device manager no unit is accepted.
    return g_pDevMgr && g_pDevMgr->IsRs232Enable(pDev);
}

void CDlgSerialMsg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts come back; the lists keep their entries, values and choices.
        const int baud = ui->cmbBaudRate->currentIndex();
        const int data = ui->cmbDataBits->currentIndex();
        const int stop = ui->cmbStopBits->currentIndex();
        const int parity = ui->cmbParity->currentIndex();
        ui->retranslateUi(this);
        FillParityTexts();
        ui->cmbBaudRate->setCurrentIndex(baud);
        ui->cmbDataBits->setCurrentIndex(data);
        ui->cmbStopBits->setCurrentIndex(stop);
        ui->cmbParity->setCurrentIndex(parity);
    }
    QDialog::changeEvent(event);
}

void CDlgSerialMsg::FillParityTexts()
{
    ui->cmbParity->setItemText(0, tr("None"));
    ui->cmbParity->setItemText(1, tr("Odd"));
    ui->cmbParity->setItemText(2, tr("Even"));
}

void CDlgSerialMsg::slotSendMsg()
{
    const QString text = JoinedText(ui->edtMsg->toPlainText());
    // Line breaks alone enable the button but join to nothing, so such a message ends here.
    if (text.isEmpty())
        return;
    const bool bHex = ui->chkHexSend->isChecked();
    const bool bCrLf = ui->chkSendCrLf->isChecked();
    const int baud = ui->cmbBaudRate->currentText().toInt();
    const int dataBits = ui->cmbDataBits->currentText().toInt();
    const int stopBits = ui->cmbStopBits->currentText().toInt();
    const char parity = char(ui->cmbParity->currentData().toInt());
    m_pWaiter->Send([&](CQXIDev* pDev) {
        return pDev->SendSerialMsg(text, bHex, bCrLf, baud, dataBits, parity, stopBits);
    });
}

void CDlgSerialMsg::on_edtMsg_textChanged()
{
    ui->btnSendMsg->setEnabled(!ui->edtMsg->toPlainText().isEmpty());
}

void CDlgSerialMsg::slotTextChanged()
{
    if (!ui->chkHexSend->isChecked())
        return;
    const QString text = JoinedText(ui->edtMsg->toPlainText());
    // Pasting "12zz" in hex mode takes two rounds: each removes one "z" and the second leaves
    // "12". A text of line breaks only is shortened in the same way until the document is empty.
    if (!text.isEmpty()) {
        const QChar last = text.at(text.size() - 1).toUpper();
        if ((last >= QLatin1Char('0') && last <= QLatin1Char('9')) ||
            (last >= QLatin1Char('A') && last <= QLatin1Char('F')) || last == QLatin1Char(' '))
            return;
    } else if (ui->edtMsg->document()->isEmpty()) {
        return;
    }
    // Only the end is guarded; the deletion changes the text again and brings the filter back here.
    QTextCursor cursor(ui->edtMsg->document());
    cursor.movePosition(QTextCursor::End);
    cursor.deletePreviousChar();
}

void CDlgSerialMsg::on_chkHexSend_clicked(bool checked)
{
    if (!checked || JoinedText(ui->edtMsg->toPlainText()).isEmpty())
        return;
    QTextCursor cursor = ui->edtMsg->textCursor();
    QTextBlock block = cursor.block();
    if (block.length() <= 1)
        return; // an empty paragraph: nothing to remove
    // length() counts the paragraph's separator, so this is the end of its text. With the
    // paragraphs "AB" and "CD" and the cursor in the second, position 3 and length 3 give 5; the
    // cut runs from 2, taking the break before it, and leaves "AB".
    const int end = block.position() + block.length() - 1;
    QTextCursor cut(ui->edtMsg->document());
    // The first paragraph has no break before it: only its text goes.
    cut.setPosition(block.previous().isValid() ? block.position() - 1 : block.position());
    cut.setPosition(end, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
}
