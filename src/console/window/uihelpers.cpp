#include "uihelpers.h"
#include <QDebug>
#include <QMessageBox>
int MsgCritical(QWidget* parent, const QString& title, const QString& text)
{
    qDebug() << "MsgCritical" << text;
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    return box.exec();
}
QRegExp GetNameRegExp()
{
    return QRegExp(QStringLiteral("[^\\\\/:*?\"<>|()]{2,80}"));
}
