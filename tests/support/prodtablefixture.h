#pragma once
// Product tables for tests: written into a temporary folder and read by CQXIDevMgr::LoadProductConfig.

#include <QString>

class CQXIDevMgr;

// Wraps product elements in a qxiprod root with the given root attributes.
QString ProductTableXml(const QString& products, const QString& rootAttributes = QString());

// Writes the text to dir/config.xml and returns the file's path.
QString WriteProductTable(const QString& dir, const QString& xml);

// A small table: TXA (tx, wall partner of RXA, links to RXA), TXB (tx, old_api, no wall), RXA (rx,
// rx_monitor, vw_multi_tx, shows TXA and TXB, wall with TXA), RXC (rx, shows TXA only) and a CB520 entry.
// No product is a hisi unit.
QString FixtureProductTableXml();

// Writes the fixture table into dir and loads it into mgr; false when loading failed.
bool LoadFixtureProductTable(CQXIDevMgr& mgr, const QString& dir);
