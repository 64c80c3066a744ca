#pragma once
// Placeholder of the CDlgVWEdit dialog: the interface its callers use; the dialog itself comes later.
// exec() ends at once with Rejected and shows nothing.

#include <QDialog>
#include <QString>

#include "qxiscene.h"

namespace Ui {
class CDlgVWEdit;
}

class CDlgVWEdit : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgVWEdit(CQXIScene* pWall, QWidget* parent = nullptr);
    ~CDlgVWEdit() override;

    void SetGroup(QString group) { m_strGroup = group; }
    bool IsAccepted() const { return m_bAccepted; }
    CQXIScene* GetVideoWall() const { return m_pWall; }
    QString GetOldName() const { return m_strOldName; }
    QString GetOldGroup() const { return m_strOldGroup; }

private:
    Ui::CDlgVWEdit* ui;

public slots:
    int exec() override { return QDialog::Rejected; }

public:
    // The edited wall's group and name when the dialog opened, whether OK succeeded, and the wall.
    QString m_strOldGroup;
    QString m_strOldName;
    bool m_bAccepted = false;
    CQXIScene* m_pWall = nullptr;

private:
    QString m_strGroup;

};
