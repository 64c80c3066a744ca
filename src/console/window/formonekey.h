#pragma once
// The "To all screens" tile at the head of a group page: a TX dropped on it is handed to every RX and wall
// tile of the page, which take it as their own drop.

#include "console/window/txdroptile.h"

class QDropEvent;
class QTreeWidgetItem;

namespace Ui {
class CFormOneKey;
}

class CFormOneKey : public CTxDropTile
{
    Q_OBJECT
public:
    explicit CFormOneKey(QTreeWidgetItem* pGroupItem, QWidget* parent = nullptr);
    ~CFormOneKey() override;

signals:
    void signalDropEventForOneKey(QDropEvent* event);

protected:
    void TxDropped(QDropEvent* event) override;

private:
    Ui::CFormOneKey* ui;
    QTreeWidgetItem* m_pGroupItem;
};
