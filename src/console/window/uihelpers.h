#pragma once
// stub: replaced by the widgets foundation
#include <QRegExp>
#include <QString>
class QWidget;
int MsgCritical(QWidget* parent, const QString& title, const QString& text);
QRegExp GetNameRegExp();
