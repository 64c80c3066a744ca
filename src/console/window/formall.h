#pragma once
// The group tile of the all-groups page; a double click opens the group's page.

#include <QWidget>

class QTreeWidgetItem;

namespace Ui {
class CFormAll;
}

class CFormAll : public QWidget
{
    Q_OBJECT
public:
    explicit CFormAll(QTreeWidgetItem* pGroupItem, QWidget* parent = nullptr);
    ~CFormAll() override;

    QTreeWidgetItem* GetItem() const { return m_pGroupItem; }

signals:
    void signalDoubleClick(QTreeWidgetItem* pVWItem);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Ui::CFormAll* ui;
    QTreeWidgetItem* m_pGroupItem;
};
