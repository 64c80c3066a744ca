#pragma once
// Creates a video wall in the manager's wall list, or renames a wall and moves it to another group. The
// caller reads the outcome after the run: whether OK succeeded, the wall, and its old name and group.

#include <QDialog>
#include <QPointer>
#include <QString>

class CQXIScene;

namespace Ui {
class CDlgVWEdit;
}

class CDlgVWEdit : public QDialog
{
    Q_OBJECT

public:
    // A null wall opens the dialog for a new wall, else it edits that wall.
    explicit CDlgVWEdit(CQXIScene* pWall, QWidget* parent = nullptr);
    ~CDlgVWEdit() override;

    // Shows that group when the group box holds it exactly.
    void SetGroup(QString group);
    // True only after a successful OK; Cancel also closes the dialog as accepted, so callers test this.
    bool IsAccepted() const { return m_bAccepted; }
    // The wall created or edited; null once it is deleted.
    CQXIScene* GetVideoWall() const;
    QString GetOldName() const { return m_strOldName; }
    QString GetOldGroup() const { return m_strOldGroup; }

    // The edited wall's group and name when the dialog opened (empty for a new wall), and the outcome.
    QString m_strOldGroup;
    QString m_strOldName;
    bool m_bAccepted = false;

private slots:
    void OKClick();
    void Cancel();

private:
    void Refuse(const QString& text);

    Ui::CDlgVWEdit* ui = nullptr;
    // Weak: the project may lose the edited wall while the dialog is open.
    QPointer<CQXIScene> m_pWall;
    bool m_bEdit = false;
};
