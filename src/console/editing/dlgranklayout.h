#pragma once
// Placeholder of the CDlgRankLayout dialog: the interface its callers use; the dialog itself comes later.
// exec() ends at once with Rejected and shows nothing.

#include <QDialog>
#include <QString>

class MainWindow;
class QComboBox;

namespace Ui {
class CDlgRankLayout;
}

class CDlgRankLayout : public QDialog
{
    Q_OBJECT

public:
    CDlgRankLayout(MainWindow* pMainWindow, QComboBox* pSceneBox, QWidget* parent = nullptr);
    ~CDlgRankLayout() override;

private:
    Ui::CDlgRankLayout* ui;

public slots:
    int exec() override { return QDialog::Rejected; }

private:
    QComboBox* m_pSceneCombo = nullptr;
    MainWindow* m_pMainWindow = nullptr;

};
