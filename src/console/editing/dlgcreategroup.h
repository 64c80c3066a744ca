#pragma once
// Placeholder of the CDlgCreateGroup dialog: the interface its callers use; the dialog itself comes later.
// exec() ends at once with Rejected and shows nothing.

#include <QDialog>
#include <QString>

namespace Ui {
class CDlgCreateGroup;
}

class CDlgCreateGroup : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgCreateGroup(QString name, QWidget* parent = nullptr);
    ~CDlgCreateGroup() override;

private:
    Ui::CDlgCreateGroup* ui;

public slots:
    int exec() override { return QDialog::Rejected; }

public:
    // Read by the callers after exec: whether OK accepted a name, its kind (0 location, 1 group) and the name.
    bool m_bAccepted = false;
    int m_nType = 0;
    QString m_strName;

};
