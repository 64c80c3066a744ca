#pragma once
// The serial-message dialog, one instance for the program.
// Not built yet: the opener shows nothing.

#include <QDialog>

class CQXIDev;
class CQXIScene;

class CDlgSerialMsg : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSerialMsg(QWidget* parent = nullptr);

    int exec() override;

    // Creates the dialog on first use, preselects the layout and the unit (both may be null) and runs it.
    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev);
    // Deletes the instance when there is one.
    static void DestroyDlg();
};
