#include "console/editing/dlgrxchangegroup.h"
#include "ui_dlgrxchangegroup.h"

#include <QPushButton>

#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

CDlgRxChangeGroup::CDlgRxChangeGroup(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent), ui(new Ui::CDlgRxChangeGroup)
{
    // setupUi connects the combo box's handler, so every entry made current below reaches m_strGroup.
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));

    ui->lbDevName->setText(pDev ? pDev->GetName() : QString());
    m_strGroup = pDev ? pDev->GetGroup() : QString();

    ui->cbGroup->clear();
    if (g_pDevMgr) {
        for (int i = 0; i < g_pDevMgr->GetGroupCount(); ++i)
            ui->cbGroup->addItem(g_pDevMgr->GetGroupNameAt(i));
    }
    if (pDev) {
        // A group that is not listed (or none) leaves the first entry current.
        ui->cbGroup->setCurrentText(pDev->GetGroup());
    } else {
        // Without a unit there is no group to offer as the current one: nothing is chosen until the operator
        // picks an entry.
        ui->cbGroup->setCurrentIndex(-1);
        m_strGroup.clear();
    }
}

CDlgRxChangeGroup::~CDlgRxChangeGroup()
{
    delete ui;
}

void CDlgRxChangeGroup::on_cbGroup_currentTextChanged(QString arg1)
{
    m_strGroup = arg1;
}
