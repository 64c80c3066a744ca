#pragma once
// A manager with a product table made for apply tests, units of those products and a fake unit shell behind
// each unit's address (127.0.0.x, port 24), so an apply really talks to several units at once.
//   NTX  TX, new command dialect, video wall with NRX and HRX (also multi host)
//   PTX  TX, no video wall
//   HTX  TX, hisi product, video wall with NRX and HRX
//   NRX  RX, new dialect, several sources, video wall (multi host, advanced)
//   ORX  RX, old dialect, several sources, no video wall
//   HRX  RX, hisi product, video wall
// A unit's host name is "<product>-<id>"; its alias (what log lines name it by) is the alias given.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"

class ApplyRig
{
public:
    ApplyRig();
    // The same rig over another product table (a whole config.xml text).
    explicit ApplyRig(const QString& productTable);
    ~ApplyRig();
    ApplyRig(const ApplyRig&) = delete;
    ApplyRig& operator=(const ApplyRig&) = delete;

    bool IsLoaded() const { return m_bLoaded; }
    CQXIDevMgr& Mgr() { return m_mgr; }

    // A unit of the product at 127.0.0.<octet>, with a listening fake unit there unless bListen is false.
    // id defaults to the alias. Connection attempts are given nRetryMs each.
    CQXIDev* Unit(const QString& alias, const QString& product, int octet, bool bListen = true,
                  const QString& id = QString(), int nRetryMs = 500);
    // The same unit without a fake unit of its own (the caller provides the peer at addr).
    CQXIDev* UnitAt(const QString& alias, const QString& product, const QString& addr, const QString& id = QString(),
                    int nRetryMs = 500);
    // Lists the unit in the manager's device list, as discovery or the project reader would, so that the
    // manager's lookups and CQXIDevMgr::RemoveDevice reach it. A unit the manager removes is gone for the rig.
    void List(CQXIDev* pDev);
    // A listed CB520 controller without a peer, owned by the rig like its units.
    CQXIDev* Controller(const QString& alias, const QString& hostName);
    FakeUnit* Fake(const QString& alias) const { return m_fakes.value(alias); }
    CQXIDev* Dev(const QString& alias) const { return m_units.value(alias); }

    // Shell lines each unit received, by alias.
    QList<QByteArray> Commands(const QString& alias) const;

    static QString ProductTable();

private:
    QTemporaryDir m_dir;
    CQXIDevMgr m_mgr;
    bool m_bLoaded = false;
    QMap<QString, QPointer<CQXIDev>> m_units;
    QMap<QString, FakeUnit*> m_fakes;
};
