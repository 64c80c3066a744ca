#pragma once
// Edits one schedule in place as a one-time schedule: start date, start time and the layout to apply. The
// record changes only when OK passes both checks.

#include <QDialog>

class CQXIScene;
struct T_Schedule;
namespace Ui { class CDlgScheduleEdit2; }

class CDlgScheduleEdit2 : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgScheduleEdit2(T_Schedule* pSchedule, QWidget* parent = nullptr);
    ~CDlgScheduleEdit2() override;

    // The layout OK took, while the manager still lists that very layout: the caller, back from the editor's
    // event loop, compares it with the record before it keeps the record.
    CQXIScene* ChosenLayout() const;

public slots:
    void accept() override;

private:
    Ui::CDlgScheduleEdit2* ui;
    T_Schedule* m_pSchedule;
    qint32 m_nChosen = 0; // handle of the layout OK took
};
