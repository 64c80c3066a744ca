#pragma once
// The audio settings dialog of one unit.
// Not built yet: the dialog shows nothing and exec() returns Rejected at once.

#include <QDialog>

class CQXIDev;

class CDlgVolumeConfig : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgVolumeConfig(CQXIDev* pDev, QWidget* parent = nullptr);

    int exec() override;


private:
    CQXIDev* m_pDev = nullptr;
};
