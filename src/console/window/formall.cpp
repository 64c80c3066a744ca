/*
 * Shows a group's name, read from its tree row, and reports a double click together with that row,
 * which must not be null and is not owned here.
 */
#include "console/window/formall.h"
#include "ui_formall.h"

#include <QMouseEvent>
#include <QTreeWidgetItem>

CFormAll::CFormAll(QTreeWidgetItem* pGroupItem, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CFormAll)
    , m_pGroupItem(pGroupItem)
{
    ui->setupUi(this);
    ui->label_Name->setText(pGroupItem->text(0));
}

CFormAll::~CFormAll()
{
    delete ui;
}

void CFormAll::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit signalDoubleClick(m_pGroupItem);
    QWidget::mouseDoubleClickEvent(event);
}
