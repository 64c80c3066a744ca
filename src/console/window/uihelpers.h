#pragma once
// Message boxes and the name validator shared by the dialogs.

#include <QMessageBox>
#include <QRegExp>
#include <QString>

class QWidget;

int MsgCritical(QWidget* parent, const QString& title, const QString& text);
int MsgWarning(QWidget* parent, const QString& title, const QString& text,
               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton MsgQuestion(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton);
QRegExp GetNameRegExp();
