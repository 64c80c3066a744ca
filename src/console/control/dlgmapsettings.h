#pragma once
// The background image and on-screen display dialog of one unit.
// Not built yet: the dialog shows nothing and exec() returns Rejected at once.

#include <QDialog>

class CQXIDev;

class CDlgMapSettings : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgMapSettings(CQXIDev* pDev, QWidget* parent = nullptr);

    int exec() override;


private:
    CQXIDev* m_pDev = nullptr;
};
