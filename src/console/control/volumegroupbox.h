#pragma once
// Level and mute of one audio channel (a line-in or line-out channel, or all microphones together). The level
// is shown as a percentage and sent to the unit in dB; a changed level leaves 500 ms after the last change.

#include "console/control/audiochannelbox.h"

namespace Ui {
class CVolumeGroupBox;
}

class CVolumeGroupBox : public CAudioChannelBox
{
    Q_OBJECT
public:
    // nType: 1 line-in, 2 line-out, 3 mic; nIndex: 0-based channel, -1 for every channel of the port.
    CVolumeGroupBox(const T_ProdIdInfo* pProd, CQXIDev* pDev, int nType, int nIndex, QWidget* parent = nullptr);
    ~CVolumeGroupBox() override;

    // Conversions through the fixed level table (100% = 12 dB ... 0% = -100 dB), to the nearer row.
    static int DbToPercent(int nDb);
    static int PercentToDb(int nPercent);

protected:
    void Apply() override;

private slots:
    void slotVolumeChanged(int value);
    void slotMuteClicked();
    void slotVolumeEditingFinished();

private:
    Ui::CVolumeGroupBox* ui;
};
