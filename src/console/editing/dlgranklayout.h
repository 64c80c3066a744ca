#pragma once
// Puts the layouts of the main window's layout selector in a new order. OK gives every layout its row as
// sequence number, refills the selector in that order and makes the wall's default layout current again, all
// with the selector's signals blocked, and ends the dialog Accepted: the caller then shows the selector's
// current layout. Nothing changes before OK.

#include <QDialog>

class QComboBox;
class QTreeWidgetItem;
namespace Ui { class CDlgRankLayout; }

class CDlgRankLayout : public QDialog
{
    Q_OBJECT

public:
    // pSceneCombo: the main window's layout selector (entries as AppendLayoutEntry makes them), which OK
    // refills; the dialog tells the window nothing but its result.
    explicit CDlgRankLayout(QComboBox* pSceneCombo, QWidget* parent = nullptr);
    ~CDlgRankLayout() override;

private slots:
    void on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();
    void on_pbUp_clicked();
    void on_pbDown_clicked();

private:
    void UpdateArrows();
    void MoveCurrent(int delta);

    Ui::CDlgRankLayout* ui;
    QComboBox* m_pSceneCombo;
};
