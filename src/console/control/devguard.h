#pragma once
// One unit that a window keeps between events. While the window waits for the operator, or runs an event loop
// of its own (a dialog's, a menu's or a box's), the online check or a search may remove the unit from the
// manager and an import may delete it: the guard then reads as null, and says so once through OnGone.

#include <QObject>
#include <QPointer>

#include "core/model/qxidefs.h"

class CQXIDev;

class CDevGuard : public QObject
{
    Q_OBJECT
public:
    explicit CDevGuard(CQXIDev* pDev = nullptr, QObject* parent = nullptr);

    // The unit while the manager still lists it; null once it has left or been deleted, and when none is held.
    CQXIDev* Get() const;
    // Holds another unit, or none.
    void Set(CQXIDev* pDev);
    // A unit was held and is gone now.
    bool IsGone() const { return m_bHeld && !Get(); }

    // Whether the manager lists the unit among its units or controllers. Only addresses are compared, so a
    // unit already deleted may be asked about. True while there is no manager.
    static bool IsListed(const CQXIDev* pDev);

signals:
    // The held unit has left the manager or has been destroyed; emitted once per unit held.
    void OnGone();

private slots:
    void slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify);
    void slotOnDevDestroyed();

private:
    void Lose();

    QPointer<CQXIDev> m_pDev;
    bool m_bHeld = false;
    bool m_bLost = false;
};
