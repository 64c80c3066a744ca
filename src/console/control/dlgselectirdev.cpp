/*
 * Narrows the caller's list of code-set ids to one choice. The constructor collects the distinct
 * manufacturers, then slotShowManfacturerIrDev rebuilds the visible list whenever the
 * manufacturer, the "all" box or the text filter changes. Each rebuild drops the current row,
 * which disables OK until a row is chosen again; the caller reads the answer from
 * GetSelectedIrType.
 */
#include "console/control/dlgselectirdev.h"
#include "ui_dlgselectirdev.h"

#include <QPushButton>

CDlgSelectIrDev::CDlgSelectIrDev(const QStringList* pCtrlIds, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgSelectIrDev)
    , m_pCtrlIdList(pCtrlIds)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ui->cmbManfacturer->blockSignals(true);
    if (m_pCtrlIdList) {
        for (const QString& id : *m_pCtrlIdList) {
            const QString maker = Manufacturer(id);
            if (!maker.isEmpty() && ui->cmbManfacturer->findText(maker, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                ui->cmbManfacturer->addItem(maker);
        }
    }
    ui->cmbManfacturer->blockSignals(false);
    slotShowManfacturerIrDev(QString());

    connect(ui->cmbManfacturer, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { slotShowManfacturerIrDev(); });
    connect(ui->chkAllmanufacturer, &QCheckBox::clicked, this, [this] { slotShowManfacturerIrDev(); });
    connect(ui->edtIrDevFilter, &QLineEdit::textChanged, this, &CDlgSelectIrDev::slotShowManfacturerIrDev);
    connect(ui->lwIrDev, &QListWidget::currentRowChanged, this, &CDlgSelectIrDev::slotSelectChanged);
}

CDlgSelectIrDev::~CDlgSelectIrDev()
{
    delete ui;
}

QString CDlgSelectIrDev::Manufacturer(const QString& id)
{
    const int sep = id.indexOf(QLatin1Char('_'));
    // "abc_tv_1" gives "abc"; "_tv" (position 0) and "tv" (position -1) give nothing.
    return sep > 0 ? id.left(sep) : QString();
}

QString CDlgSelectIrDev::GetSelectedIrType()
{
    const int row = ui->lwIrDev->currentRow();
    // Row 0 is "[null]" and -1 means no row, so an empty answer alone does not tell a choice of
    // "[null]" from a cancelled dialog.
    if (row <= 0)
        return QString();
    return ui->lwIrDev->item(row)->text();
}

void CDlgSelectIrDev::slotShowManfacturerIrDev(QString strFilter)
{
    const bool bAll = ui->chkAllmanufacturer->isChecked();
    ui->cmbManfacturer->setEnabled(!bAll);
    QString prefix;
    if (!bAll) {
        prefix = ui->cmbManfacturer->currentText();
        // With the separator added, "abc" takes "abc_1" but not "abcd_1".
        if (!prefix.isEmpty())
            prefix += QLatin1Char('_');
    }
    // Silenced so that clear() and the added rows cannot report passing current rows;
    // slotSelectChanged is called by hand at the end instead.
    ui->lwIrDev->blockSignals(true);
    ui->lwIrDev->clear();
    ui->lwIrDev->addItem(tr("[null]"));
    if (m_pCtrlIdList) {
        for (const QString& id : *m_pCtrlIdList) {
            if (!prefix.isEmpty() && !id.startsWith(prefix, Qt::CaseSensitive))
                continue;
            if (!strFilter.isEmpty() && !id.contains(strFilter, Qt::CaseInsensitive))
                continue;
            ui->lwIrDev->addItem(id);
        }
    }
    ui->lwIrDev->setCurrentRow(-1);
    ui->lwIrDev->blockSignals(false);
    slotSelectChanged();
}

void CDlgSelectIrDev::slotSelectChanged()
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(ui->lwIrDev->currentRow() >= 0);
}

void CDlgSelectIrDev::on_lwIrDev_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    if (ui->lwIrDev->currentRow() >= 0)
        accept();
}
