#pragma once
// stub: the message-box helpers as the main window uses them.

#include <QMessageBox>
#include <QString>

int MsgCritical(QWidget* parent, const QString& title, const QString& text);
QMessageBox::StandardButton MsgQuestion(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::No);
