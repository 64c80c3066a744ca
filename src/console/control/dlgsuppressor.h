#pragma once
// "Howling detect": shown while the unit learns its acoustic feedback; closing it in any way locks what was
// learned (the audio dialog does that after it returns).

#include <QDialog>

#include "console/control/devguard.h"

class CQXIDev;

namespace Ui {
class CDlgSuppressor;
}

class CDlgSuppressor : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSuppressor(CQXIDev* pDev, QWidget* parent = nullptr);
    ~CDlgSuppressor() override;

    // Asks (naming strWhat, the tool tip of the button pressed), then has the held unit forget what its
    // feedback suppressor learned; a failure is said in a box over pParent. Also the audio dialog's reset.
    static void ResetSuppressor(QWidget* pParent, const CDevGuard& dev, const QString& strWhat);

private slots:
    void on_btnClear_clicked();

private:
    Ui::CDlgSuppressor* ui;
    CDevGuard m_dev;
};
