#pragma once
// Placeholder of the CDlgSceneEdit dialog: the interface its callers use; the dialog itself comes later.
// exec() ends at once with Rejected and shows nothing.

#include <QDialog>
#include <QString>

#include "qxiscene.h"

namespace Ui {
class CDlgSceneEdit;
}

class CDlgSceneEdit : public QDialog
{
    Q_OBJECT

public:
    CDlgSceneEdit(CQXIScene* pScene, QWidget* parent = nullptr);
    ~CDlgSceneEdit() override;

    // Presets a create dialog for a new layout of the wall.
    void SetVideoWall(CQXIScene* pWall) { m_pWall = pWall; }
    // The layout created or edited by an accepted run; null before.
    CQXIScene* GetScene() const { return m_pScene; }

private:
    Ui::CDlgSceneEdit* ui;

public slots:
    int exec() override { return QDialog::Rejected; }

private:
    CQXIScene* m_pEdited = nullptr;
    CQXIScene* m_pWall = nullptr;
    CQXIScene* m_pScene = nullptr;

};
