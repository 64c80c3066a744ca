/*
 * Shows the details of one unit as read-only plain text in a dock. slotShowDevDetail remembers the
 * unit and writes what DetailText builds from it; the text is a snapshot, so a later change of the
 * unit appears only when the slot is called again.
 */
#include "console/window/devinfowidget.h"
#include "ui_devinfowidget.h"

#include <QEvent>

#include "core/manager/qxidevmgr.h"
#include "core/model/prodidinfo.h"
#include "core/unit/qxidev.h"

CDevinfoWidget::CDevinfoWidget(QWidget* parent)
    : QDockWidget(parent), ui(new Ui::CDevinfoWidget)
{
    ui->setupUi(this);
    ui->textEdit->setReadOnly(true);
    ui->textEdit->setLineWrapMode(QTextEdit::NoWrap);
}

CDevinfoWidget::~CDevinfoWidget()
{
    delete ui;
}

QString CDevinfoWidget::DetailText(CQXIDev* pDev)
{
    if (!pDev)
        return QString();
    const bool bController = pDev->GetDevType() == CQXIDev::E_DT_CB520;
    QString type;
    if (bController) {
        // A controller's type comes from the product record found by its host name; without a
        // manager, a record or a type in it, the general caption is used.
        const T_ProdIdInfo* pProduct = g_pDevMgr ? g_pDevMgr->GetAnyProductByHostName(pDev->GetHostName()) : nullptr;
        type = pProduct && !pProduct->type.isEmpty() ? pProduct->type : tr("IP Controller");
    } else if (pDev->GetDevType() == CQXIDev::E_DT_TX) {
        type = QStringLiteral("TX");
    } else {
        type = QStringLiteral("RX");
    }

    QString text;
    text += tr("Alias: ") + pDev->GetName() + QLatin1Char('\n');
    text += tr("Devive Type: ") + type + QLatin1Char('\n');
    text += tr("Host Name: ") + (bController ? pDev->GetName() : pDev->GetDisplayHostName()) + QLatin1Char('\n');
    text += tr("IP Address: ") + pDev->GetIpAddr() + QLatin1Char('\n');
    if (!bController) {
        text += tr("SinkInfo: ") + pDev->GetSinkInfo() + QLatin1Char('\n');
        text += QStringLiteral("EDID:\r\n") + pDev->GetEdid();
    }
    return text;
}

void CDevinfoWidget::slotShowDevDetail(CQXIDev* pCurDev)
{
    m_pCurDev = pCurDev;
    ui->textEdit->setPlainText(DetailText(pCurDev));
}

void CDevinfoWidget::slotShowEmptyDetail()
{
    // Only the text goes: GetShownDev still returns the last unit as long as it exists.
    ui->textEdit->clear();
}

void CDevinfoWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Information"));
    QDockWidget::changeEvent(event);
}
