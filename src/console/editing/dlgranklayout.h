#pragma once
// Puts the layouts of the main window's layout selector in a new order. OK gives every layout its row as
// sequence number, refills the selector in that order and makes the wall's default layout current again;
// nothing changes before OK.

#include <QDialog>

class MainWindow;
class QComboBox;
class QTreeWidgetItem;
namespace Ui { class CDlgRankLayout; }

class CDlgRankLayout : public QDialog
{
    Q_OBJECT

public:
    // A null main window is allowed: the selector is then reordered without the one-shot skip flag.
    CDlgRankLayout(MainWindow* pMainWindow, QComboBox* pSceneCombo, QWidget* parent = nullptr);
    ~CDlgRankLayout() override;

private slots:
    void on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();
    void on_pbUp_clicked();
    void on_pbDown_clicked();

private:
    void UpdateArrows();
    // Makes the selector's next change of its current entry not show a layout.
    void SkipNextShow();
    void MoveCurrent(int delta);

    Ui::CDlgRankLayout* ui;
    QComboBox* m_pSceneCombo;
    MainWindow* m_pMainWindow;
};
