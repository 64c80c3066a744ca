#pragma once
// Asks for the name of a new group, or the new name of an existing one. The callers read the three public
// members after exec(): Cancel also closes through accept, so m_bAccepted, not the result code, tells them
// that a name was given.

#include <QDialog>
#include <QString>

namespace Ui { class CDlgCreateGroup; }

class CDlgCreateGroup : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgCreateGroup(QString strName, QWidget* parent = nullptr);
    ~CDlgCreateGroup() override;

    bool m_bAccepted = false;
    int m_nType = 0;            // 0 location, 1 group (the kind box is fixed on group)
    QString m_strName;

private slots:
    void on_pbOK_clicked();
    void on_pbCancel_clicked();

private:
    Ui::CDlgCreateGroup* ui;
};
