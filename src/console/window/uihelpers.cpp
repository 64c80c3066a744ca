#include "uihelpers.h"

#include <QDebug>

int MsgCritical(QWidget* parent, const QString& title, const QString& text)
{
    qDebug() << "MsgCritical" << text;
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    return box.exec();
}

QMessageBox::StandardButton MsgQuestion(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    qDebug() << "MsgQuestion" << text;
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
