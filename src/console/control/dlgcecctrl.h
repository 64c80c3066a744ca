#pragma once
// The CEC control dialog, one instance for the program.
// Not built yet: the opener shows nothing.

#include <QDialog>

class CQXIDev;
class CQXIScene;

class CDlgCECCtrl : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgCECCtrl(QWidget* parent = nullptr);

    int exec() override;

    // Creates the dialog on first use, preselects the layout and the unit (both may be null) and runs it.
    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev);
};
