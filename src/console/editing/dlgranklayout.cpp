#include "console/editing/dlgranklayout.h"
#include "ui_dlgranklayout.h"

#include <QComboBox>
#include <QTreeWidgetItem>

#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"

namespace {

// A row's layout while the project still lists it: one may go while the dialog is open, and a new one may take
// its address, so the row keeps the layout's handle.
CQXIScene* SceneOf(const QTreeWidgetItem* item)
{
    return item ? CHandleRegistry::Instance().ListedLayout(item->data(0, Qt::UserRole).toInt()) : nullptr;
}

} // namespace

CDlgRankLayout::CDlgRankLayout(QComboBox* pSceneCombo, QWidget* parent)
    : QDialog(parent), ui(new Ui::CDlgRankLayout), m_pSceneCombo(pSceneCombo)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    for (int i = 0; m_pSceneCombo && i < m_pSceneCombo->count(); ++i) {
        CQXIScene* pScene = LayoutOfEntry(m_pSceneCombo, i);
        if (!pScene || !g_pDevMgr || g_pDevMgr->IndexOfScene(pScene) < 0)
            continue;
        auto* item = new QTreeWidgetItem(ui->treeWidget);
        item->setText(0, QString::number(i + 1));
        item->setText(1, m_pSceneCombo->itemText(i));
        item->setData(0, Qt::UserRole, CHandleRegistry::Instance().LayoutHandle(pScene));
    }
    // The first row became current while the rows were added; the arrows start disabled all the same.
    ui->pbUp->setEnabled(false);
    ui->pbDown->setEnabled(false);
}

CDlgRankLayout::~CDlgRankLayout()
{
    delete ui;
}

void CDlgRankLayout::UpdateArrows()
{
    const int i = ui->treeWidget->indexOfTopLevelItem(ui->treeWidget->currentItem());
    const int count = ui->treeWidget->topLevelItemCount();
    ui->pbUp->setEnabled(i > 0);
    ui->pbDown->setEnabled(i >= 0 && i < count - 1);
}

void CDlgRankLayout::on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(current)
    Q_UNUSED(previous)
    UpdateArrows();
}

void CDlgRankLayout::MoveCurrent(int delta)
{
    QTreeWidget* tree = ui->treeWidget;
    const int i = tree->indexOfTopLevelItem(tree->currentItem());
    const int to = i + delta;
    if (i < 0 || to < 0 || to >= tree->topLevelItemCount())
        return;
    QTreeWidgetItem* item = tree->takeTopLevelItem(i);
    tree->insertTopLevelItem(to, item);
    // Only the two rows that swapped places change their numbers.
    item->setText(0, QString::number(to + 1));
    tree->topLevelItem(i)->setText(0, QString::number(i + 1));
    UpdateArrows();
    tree->clearSelection();
    item->setSelected(true);
    tree->setCurrentItem(item);
}

void CDlgRankLayout::on_pbUp_clicked()
{
    MoveCurrent(-1);
}

void CDlgRankLayout::on_pbDown_clicked()
{
    MoveCurrent(+1);
}

void CDlgRankLayout::on_pushButton_2_clicked()
{
    if (m_pSceneCombo) {
        // The refill is no choice of the operator's: whoever follows the selector's changes hears none of it,
        // and the caller shows the current layout once the dialog is accepted.
        CSignalBlocker block(m_pSceneCombo);
        m_pSceneCombo->clear();
        for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i) {
            CQXIScene* pScene = SceneOf(ui->treeWidget->topLevelItem(i));
            if (!pScene)
                continue;
            pScene->SetSequence(i + 1);
            AppendLayoutEntry(m_pSceneCombo, pScene);
        }
        for (int i = 0; i < m_pSceneCombo->count(); ++i) {
            CQXIScene* pScene = LayoutOfEntry(m_pSceneCombo, i);
            if (pScene && pScene->IsDefault()) {
                m_pSceneCombo->setCurrentIndex(i);
                break;
            }
        }
    }
    accept();
}

void CDlgRankLayout::on_pushButton_clicked()
{
    reject();
}
