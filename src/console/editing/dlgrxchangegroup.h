#pragma once
// Placeholder of the CDlgRxChangeGroup dialog: the interface its callers use; the dialog itself comes later.
// exec() ends at once with Rejected and shows nothing.

#include <QDialog>
#include <QString>

#include "qxidev.h"

namespace Ui {
class CDlgRxChangeGroup;
}

class CDlgRxChangeGroup : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgRxChangeGroup(CQXIDev* pDev, QWidget* parent = nullptr);
    ~CDlgRxChangeGroup() override;

private:
    Ui::CDlgRxChangeGroup* ui;

public slots:
    int exec() override { return QDialog::Rejected; }

public:
    // The chosen group name: the unit's group when built.
    QString m_strGroup;

};
