#pragma once
// Lists the manager's schedules with their layout, date and time; adds, modifies and removes them. Each row
// points at the manager's own record, which Modify edits in place.

#include <QDialog>
#include <QMetaType>
#include <QModelIndex>

#include "core/model/schedule.h"

class QTreeWidgetItem;
namespace Ui { class CDlgSchedule; }

Q_DECLARE_METATYPE(T_Schedule*)

class CDlgSchedule : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgSchedule(QWidget* parent = nullptr);
    ~CDlgSchedule() override;

    void FillItem(QTreeWidgetItem* pItem, T_Schedule* pSchedule);
    void AddItem(T_Schedule* pSchedule);

private slots:
    void on_btnAdd_clicked();
    void on_btnModify_clicked();
    void on_btnRemove_clicked();
    void on_treeWidget_itemSelectionChanged();
    void on_treeWidget_doubleClicked(QModelIndex index);

private:
    Ui::CDlgSchedule* ui;
};
