#pragma once
// The frame the gain and the volume boxes share: one audio channel of a unit, titled after its port, and a
// single-shot timer that applies a change an apply period after the last one.

#include <QGroupBox>
#include <QTimer>

#include "console/control/devguard.h"

class CQXIDev;
struct T_ProdIdInfo;
struct T_VolParam;

class CAudioChannelBox : public QGroupBox
{
    Q_OBJECT
public:
    // A change is applied this long after the last one, so a dragged slider sends one line.
    static constexpr int kApplyPeriodMs = 500;

protected:
    // nType: 1 line-in, 2 line-out, 3 mic; nIndex: 0-based channel, -1 for every channel of the port.
    CAudioChannelBox(const T_ProdIdInfo* pProd, CQXIDev* pDev, int nType, int nIndex, QWidget* parent);

    // Once the form is set up: titles the box, keeps its form size inside the dialog's grid and returns the
    // unit's current values of the channel (an empty mask without a unit).
    T_VolParam InitFrame();
    // Sends vol to the channel; nothing without a unit, or once the unit has left the manager.
    void SendVolParam(const T_VolParam& vol);
    // Runs when the apply timer fires.
    virtual void Apply() = 0;

    const T_ProdIdInfo* m_pProd;
    CDevGuard m_dev;
    int m_nType;
    int m_nIndex;
    QTimer m_timerApply;
};
