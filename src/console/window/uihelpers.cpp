/*
 * Shows a modal critical box with OK and returns exec's result.
 */
#include "uihelpers.h"

#include <QMessageBox>

int MsgCritical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    return box.exec();
}
