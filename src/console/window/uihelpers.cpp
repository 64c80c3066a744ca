#include "uihelpers.h"

#include <QAbstractButton>

namespace {

int RunBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (QAbstractButton* b = box.button(QMessageBox::Ok))
        b->setText(QMessageBox::tr("OK"));
    if (QAbstractButton* b = box.button(QMessageBox::Yes))
        b->setText(QMessageBox::tr("Yes"));
    if (QAbstractButton* b = box.button(QMessageBox::No))
        b->setText(QMessageBox::tr("No"));
    return box.exec();
}

} // namespace

int MsgCritical(QWidget* parent, const QString& title, const QString& text)
{
    return RunBox(parent, QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

int MsgWarning(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
               QMessageBox::StandardButton defaultButton)
{
    return RunBox(parent, QMessageBox::Warning, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MsgQuestion(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::StandardButton(RunBox(parent, QMessageBox::Question, title, text, buttons, defaultButton));
}

QRegExp GetNameRegExp()
{
    return QRegExp(QStringLiteral("^[^\\\\/:*?\"<>|()]{2,80}$"));
}
