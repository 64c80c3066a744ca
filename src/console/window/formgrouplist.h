#pragma once
// stub: the group tree's interface as the main window uses it.

#include <QTreeWidgetItem>
#include <QWidget>

class CQXIDev;

class CFormGroupList : public QWidget
{
    Q_OBJECT

public:
    explicit CFormGroupList(QWidget* parent = nullptr) : QWidget(parent) {}
    void SelectFirstItem() {}

public slots:
    void slotRefreshDeives() {}
    void slotDevChangedName(CQXIDev*) {}

signals:
    void onItemChange(CQXIDev* pDev);
    void signalLayoutAdd();
    void signalLayoutEdit();
    void signalLayoutDelete();
    void signalGroupToList();
    void onItemClickGroup(QTreeWidgetItem* pItem);
    void signalGroupItem(QTreeWidgetItem* pItem);
    void signalGroupItemforAliasModity(QTreeWidgetItem* pItem);
    void signalVWItem();
    void onItemClickVW(QTreeWidgetItem* pItem);
    void onItemClickAll(QTreeWidgetItem* pItem);
    void signalLayoutNameChange();
    void signalGroupNameChange(QString strName);
    void signalVWNameChange(QString strName);
};
