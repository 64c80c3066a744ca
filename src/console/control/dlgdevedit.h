#pragma once
// The device network settings dialog of one unit (alias, host-name id, address mode and address).
// Not built yet: the dialog shows nothing and exec() returns Rejected at once.

#include <QDialog>

class CQXIDev;

class CDlgDevEdit : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgDevEdit(CQXIDev* pDev, QWidget* parent = nullptr);

    int exec() override;

signals:
    void onDevChanged(CQXIDev* pCurDev);

private:
    CQXIDev* m_pDev = nullptr;
};
