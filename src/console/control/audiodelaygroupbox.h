#pragma once
// The audio delay of a unit whose product has one: shows the unit's answer and sends a new value.

#include <QGroupBox>

#include "console/control/devguard.h"

class CQXIDev;

namespace Ui {
class CAudioDelayGroupBox;
}

class CAudioDelayGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit CAudioDelayGroupBox(CQXIDev* pDev, QWidget* parent = nullptr);
    ~CAudioDelayGroupBox() override;

private slots:
    void on_pushButtonOK_clicked();
    void slotOnGetAutioDelay(QString strStatus);

private:
    Ui::CAudioDelayGroupBox* ui;
    CDevGuard m_dev;
};
