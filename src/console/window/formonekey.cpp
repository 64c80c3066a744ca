#include "formonekey.h"
#include "ui_formonekey.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include "dragformats.h"

CFormOneKey::CFormOneKey(QTreeWidgetItem* pGroupItem, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CFormOneKey)
    , m_pGroupItem(pGroupItem)
{
    ui->setupUi(this);
    setAcceptDrops(true);
}

CFormOneKey::~CFormOneKey()
{
    delete ui;
}

void CFormOneKey::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QStringLiteral(MIME_DEV_TX_ITEM))) {
        event->acceptProposedAction();
        update();
    } else {
        event->ignore();
    }
}

void CFormOneKey::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QStringLiteral(MIME_DEV_TX_ITEM)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CFormOneKey::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->ignore();
}

void CFormOneKey::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QStringLiteral(MIME_DEV_TX_ITEM))) {
        event->ignore();
        return;
    }
    emit signalDropEventForOneKey(event);
}
