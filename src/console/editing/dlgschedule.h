#pragma once
// Placeholder of the CDlgSchedule dialog: the interface its callers use; the dialog itself comes later.
// exec() ends at once with Rejected and shows nothing.

#include <QDialog>
#include <QString>

namespace Ui {
class CDlgSchedule;
}

class CDlgSchedule : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgSchedule(QWidget* parent = nullptr);
    ~CDlgSchedule() override;

private:
    Ui::CDlgSchedule* ui;

public slots:
    int exec() override { return QDialog::Rejected; }

};
