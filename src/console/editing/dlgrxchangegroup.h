#pragma once
// Moves one RX to another group: shows the unit's name and the manager's groups with the unit's group
// current. The caller reads m_strGroup after an accepted run and changes the model itself.

#include <QDialog>
#include <QString>

class CQXIDev;
namespace Ui { class CDlgRxChangeGroup; }

class CDlgRxChangeGroup : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgRxChangeGroup(CQXIDev* pDev, QWidget* parent = nullptr);
    ~CDlgRxChangeGroup() override;

    QString m_strGroup;

private slots:
    void on_cbGroup_currentTextChanged(QString arg1);

private:
    Ui::CDlgRxChangeGroup* ui;
};
