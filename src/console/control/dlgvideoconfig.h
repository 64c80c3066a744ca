#pragma once
// The video input, output and encoder settings dialog of one unit.
// Not built yet: the dialog shows nothing and exec() returns Rejected at once.

#include <QDialog>

class CQXIDev;

class CDlgVideoConfig : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgVideoConfig(CQXIDev* pDev, QWidget* parent = nullptr);

    int exec() override;


private:
    CQXIDev* m_pDev = nullptr;
};
