#pragma once
// stub: the message-box helpers as the main window uses them.

#include <QIcon>
#include <QMessageBox>
#include <QString>

#include "qxidefs.h"

int MsgCritical(QWidget* parent, const QString& title, const QString& text);
QMessageBox::StandardButton MsgQuestion(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::No);

// The icon of a layout status and its text; an empty icon and text for any other value.
QIcon GetSceneStatusIcon(E_SceneStatus status, QString& text);
