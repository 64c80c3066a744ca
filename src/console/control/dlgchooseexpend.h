#pragma once
// The export chooser: the project file or the plain-text summary. Built anew for each export, so it
// always opens with the project file chosen; "Next" accepts, closing the window rejects.

#include <QDialog>

namespace Ui {
class CDlgChooseExpend;
}

class CDlgChooseExpend : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgChooseExpend(QWidget* parent = nullptr);
    ~CDlgChooseExpend() override;

    bool IsSummary() const { return m_bSummary; }

private slots:
    void slotSummaryFile();
    void slotSettingFile();
    void on_btnNext_clicked();

private:
    Ui::CDlgChooseExpend* ui;
    bool m_bSummary;
};
