#include "console/window/formonekey.h"
#include "ui_formonekey.h"

CFormOneKey::CFormOneKey(QTreeWidgetItem* pGroupItem, QWidget* parent)
    : CTxDropTile(parent)
    , ui(new Ui::CFormOneKey)
    , m_pGroupItem(pGroupItem)
{
    ui->setupUi(this);
}

CFormOneKey::~CFormOneKey()
{
    delete ui;
}

void CFormOneKey::TxDropped(QDropEvent* event)
{
    // Handed on as it came: each tile reads the TX and decides for itself.
    emit signalDropEventForOneKey(event);
}
