#pragma once
// The standby project dialog, one instance for the program.
// Not built yet: the opener shows nothing.

#include <QDialog>

class CQXIDev;
class CQXIScene;

class CDlgStandbyCtrl : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgStandbyCtrl(QWidget* parent = nullptr);

    int exec() override;

    // Creates the dialog on first use, preselects the layout and the unit (both may be null) and runs it.
    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev);
};
