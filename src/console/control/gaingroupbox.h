#pragma once
// Input gain and phantom power of one audio channel. A changed gain leaves 500 ms after the last change; the
// phantom power is sent at once.

#include "console/control/audiochannelbox.h"

namespace Ui {
class CGainGroupBox;
}

class CGainGroupBox : public CAudioChannelBox
{
    Q_OBJECT
public:
    // nType: 1 line-in, 2 line-out, 3 mic; nIndex: 0-based channel.
    CGainGroupBox(const T_ProdIdInfo* pProd, CQXIDev* pDev, int nType, int nIndex, QWidget* parent = nullptr);
    ~CGainGroupBox() override;

protected:
    void Apply() override;

private slots:
    void slotGainChanged(int value);
    void slotPowerClicked();
    void slotGainEditingFinished();

private:
    int Step() const;

    Ui::CGainGroupBox* ui;
};
