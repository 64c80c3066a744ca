#pragma once
// A manager with a small product table made for layout tests, and named units of those products.
//   WTX  TX, video wall with WRX and MRX, multi-host walls
//   STX  TX, video wall with WRX only, single host only
//   PTX  TX, no video wall
//   WRX  RX, links WTX, STX, PTX; video wall with WTX and STX; one source at a time
//   MRX  RX, links WTX, STX, PTX; several sources (rx_monitor); video wall with WTX; multi host; advanced
//   PRX  RX, links PTX only; no video wall
// A unit's alias is what the layout texts name it by; its host name is "<product>-<alias>".

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

class SceneFixture
{
public:
    // bMultiHostProduct false drops multi-host support from every product.
    explicit SceneFixture(bool bMultiHostProduct = true);
    ~SceneFixture();
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    bool IsLoaded() const { return m_bLoaded; }
    CQXIDevMgr& Mgr() { return m_mgr; }

    // The unit with that alias, made on first use; the product is the alias' letters before its
    // digits, in upper case (wtx1 -> WTX). Owned by the fixture, not listed in the manager.
    CQXIDev* Unit(const QString& alias);

    static QString ProductTable(bool bMultiHostProduct);

    // A region's rectangle, mode and name; the rest as a new region has it.
    static T_VWRegion Region(int row, int col, int rowCount, int colCount, int mode = 0,
                             const QString& name = QStringLiteral("vw"));
    static T_VWRegion* NewRegion(int row, int col, int rowCount, int colCount, int mode, const QString& name)
    {
        return new T_VWRegion(Region(row, col, rowCount, colCount, mode, name));
    }

private:
    QTemporaryDir m_dir;
    CQXIDevMgr m_mgr;
    bool m_bLoaded = false;
    QMap<QString, CQXIDev*> m_units;
};
