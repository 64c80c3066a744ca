#pragma once
// "Audio Settings" of one unit: a volume box per line-in and line-out channel and one for all microphones,
// gain boxes, and the acoustic feedback suppressor; or, for a product with an audio delay, only that. Every
// control sends its setting at once; there is no OK.

#include <QDialog>

#include "console/control/devguard.h"

class CQXIDev;

namespace Ui {
class CDlgVolumeConfig;
}

class CDlgVolumeConfig : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgVolumeConfig(CQXIDev* pDev, QWidget* parent = nullptr);
    ~CDlgVolumeConfig() override;

private slots:
    void slotSuppressorModeChanged();
    void on_btnSuppressorSettings_clicked();
    void on_btnReset_clicked();

private:
    Ui::CDlgVolumeConfig* ui;
    // Read again after every box and after the learning dialog: the unit may have left the manager meanwhile,
    // and then the step does nothing.
    CDevGuard m_dev;
};
