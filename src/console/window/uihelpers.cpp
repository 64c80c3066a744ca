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

QIcon GetSceneStatusIcon(E_SceneStatus status, QString& text)
{
    switch (status) {
    case E_SS_EDIT: text = QObject::tr("Edit"); return QIcon(QStringLiteral(":/images/matrix_edit.ico"));
    case E_SS_UPDATED: text = QObject::tr("Updated"); return QIcon(QStringLiteral(":/images/matrix_updated.ico"));
    case E_SS_APPLY_OK:
        text = QObject::tr("Applied successfully");
        return QIcon(QStringLiteral(":/images/matrix_apply_ok.ico"));
    case E_SS_APPLY_ERR:
        text = QObject::tr("Failed to apply");
        return QIcon(QStringLiteral(":/images/matrix_apply_err.ico"));
    }
    text.clear();
    return QIcon();
}
