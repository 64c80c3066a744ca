#pragma once
// Message box helper (stub until the main-window helpers land).

#include <QString>

class QWidget;

int MsgCritical(QWidget* parent, const QString& title, const QString& text);
