#include "console/editing/dlgschedule.h"
#include "ui_dlgschedule.h"

#include <QDate>
#include <QTreeWidgetItem>

#include "console/editing/dlgscheduleedit2.h"
#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"

namespace {

// A row keeps its record's address and the handle of the record's layout. A record deleted while an editor ran
// (with its layout, or by an import) may leave its address to a new record; that one belongs to another
// layout, so the row's layout handle tells them apart.
constexpr int kLayoutRole = Qt::UserRole + 1;

T_Schedule* RecordOf(const QTreeWidgetItem* pItem)
{
    if (!pItem || !g_pDevMgr)
        return nullptr;
    auto* pSchedule = pItem->data(0, Qt::UserRole).value<T_Schedule*>();
    if (!pSchedule || !g_pDevMgr->m_listSchedule.contains(pSchedule))
        return nullptr;
    const qint32 layout = pItem->data(0, kLayoutRole).toInt();
    return CHandleRegistry::Instance().Layout(layout) == pSchedule->pScene ? pSchedule : nullptr;
}

} // namespace

CDlgSchedule::CDlgSchedule(QWidget* parent) : QDialog(parent), ui(new Ui::CDlgSchedule)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->treeWidget->clear();
    if (g_pDevMgr) {
        for (T_Schedule* pSchedule : qAsConst(g_pDevMgr->m_listSchedule))
            AddItem(pSchedule);
    }
    if (ui->treeWidget->topLevelItemCount() == 0)
        on_treeWidget_itemSelectionChanged();
}

CDlgSchedule::~CDlgSchedule()
{
    delete ui;
}

void CDlgSchedule::FillItem(QTreeWidgetItem* pItem, T_Schedule* pSchedule)
{
    if (!pItem || !pSchedule)
        return;
    pItem->setText(0, pSchedule->pScene ? pSchedule->pScene->GetName() : QString());
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(pSchedule));
    pItem->setData(0, kLayoutRole, CHandleRegistry::Instance().LayoutHandle(pSchedule->pScene));
    pItem->setText(1, tr("%1-%2-%3").arg(pSchedule->nStartYear).arg(pSchedule->nStartMonth).arg(pSchedule->nStartDay));
    pItem->setText(2, QStringLiteral("%1:%2").arg(pSchedule->nHour, 2, 10, QLatin1Char('0'))
                          .arg(pSchedule->nMinute, 2, 10, QLatin1Char('0')));
}

void CDlgSchedule::AddItem(T_Schedule* pSchedule)
{
    auto* pItem = new QTreeWidgetItem(ui->treeWidget);
    FillItem(pItem, pSchedule);
}

void CDlgSchedule::on_btnAdd_clicked()
{
    T_Schedule rec;
    const QDate today = QDate::currentDate();
    rec.nType = 0;
    rec.nStartYear = quint16(today.year());
    rec.nStartMonth = quint16(today.month());
    rec.nStartDay = quint16(today.day());
    rec.bActive = true;
    rec.bDateLimit = false;
    rec.nWeekMask = 0xff;
    rec.pScene = nullptr;

    CDlgScheduleEdit2 dlg(&rec, nullptr);
    if (dlg.exec() != QDialog::Accepted || !g_pDevMgr)
        return;
    // The layout chosen may have left the project after the editor closed, within its event loop.
    if (!rec.pScene || dlg.ChosenLayout() != rec.pScene)
        return;
    const int index = g_pDevMgr->AddSchedule(rec);
    if (index >= 0 && index < g_pDevMgr->m_listSchedule.size())
        AddItem(g_pDevMgr->m_listSchedule.at(index));
}

void CDlgSchedule::on_btnModify_clicked()
{
    QTreeWidgetItem* pItem = ui->treeWidget->currentItem();
    if (!pItem)
        return;
    T_Schedule* pSchedule = RecordOf(pItem);
    if (!pSchedule)
        return;
    // The editor works on a copy: while it is open the manager may delete the record (with its layout, or
    // on an import), and only a record it still lists takes the edit.
    T_Schedule edited = *pSchedule;
    CDlgScheduleEdit2 dlg(&edited, nullptr);
    const bool bAccepted = dlg.exec() == QDialog::Accepted;
    if (RecordOf(pItem) != pSchedule) {
        delete pItem;
        return;
    }
    if (!bAccepted || !edited.pScene || dlg.ChosenLayout() != edited.pScene)
        return;
    // What the manager keeps while the record runs is its own.
    edited.bActive = pSchedule->bActive;
    edited.bFired = pSchedule->bFired;
    *pSchedule = edited;
    FillItem(pItem, pSchedule);
}

void CDlgSchedule::on_btnRemove_clicked()
{
    const QList<QTreeWidgetItem*> selected = ui->treeWidget->selectedItems();
    if (selected.isEmpty())
        return;
    if (MsgQuestion(this, QString(), tr("Sure to delete selected schedule?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    for (QTreeWidgetItem* pItem : selected) {
        T_Schedule* pSchedule = RecordOf(pItem);
        delete pItem;
        // A record the manager no longer lists is not ours to delete.
        if (pSchedule && g_pDevMgr && g_pDevMgr->m_listSchedule.removeOne(pSchedule))
            delete pSchedule;
    }
}

void CDlgSchedule::on_treeWidget_itemSelectionChanged()
{
    const int selected = ui->treeWidget->selectedItems().size();
    ui->btnModify->setEnabled(selected == 1);
    ui->btnRemove->setEnabled(selected >= 1);
}

void CDlgSchedule::on_treeWidget_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index)
    on_btnModify_clicked();
}
