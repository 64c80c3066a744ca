#pragma once
// Creates a layout of a video wall or renames a layout. The operator types only the layout's own name; the
// wall name, size, location and group come from the wall or the edited layout and are written on OK.

#include <QDialog>
#include <QPointer>
#include <QString>

class CQXIScene;
class QEvent;
class QWidget;

namespace Ui {
class CDlgSceneEdit;
}

class CDlgSceneEdit : public QDialog
{
    Q_OBJECT

public:
    // A null layout opens the dialog for a new layout, else it edits that layout.
    CDlgSceneEdit(CQXIScene* pScene, QWidget* parent = nullptr);
    ~CDlgSceneEdit() override;

    // Create mode: presets the dialog for a new layout of the wall (name, size, group; null changes nothing).
    void SetVideoWall(CQXIScene* pWall);
    // The layout created or edited by an accepted run; null before a create dialog has been accepted, and
    // once the layout is deleted.
    CQXIScene* GetScene() const;

protected:
    void changeEvent(QEvent* pEvent) override;

public slots:
    void accept() override;

private slots:
    void on_edtName_currentTextChanged(QString arg1);

private:
    void SetTexts();
    // Shows a size in the two boxes; a count they hold no entry for leaves its box empty.
    void ShowSize(int rows, int cols);
    void Refuse(const QString& text, QWidget* pFocus, bool bSelect = false);

    Ui::CDlgSceneEdit* ui = nullptr;
    // Weak: the project may lose the edited layout while the dialog is open.
    QPointer<CQXIScene> m_pScene;
    bool m_bEdit = false;
    // The size the boxes were given, kept for a size beyond their entries.
    int m_nRows = -1;
    int m_nCols = -1;
};
