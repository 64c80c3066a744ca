#pragma once
// A manager with the fixture product table (prodtablefixture.h) in which tests list units as the project
// reader would, the full fixture project written to tests/support/project_full.qxi, and a text dump of
// everything the project reader sets, so that two models can be compared line by line.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

class ProjectFixture
{
public:
    ProjectFixture();
    ProjectFixture(const ProjectFixture&) = delete;
    ProjectFixture& operator=(const ProjectFixture&) = delete;

    bool IsLoaded() const { return m_bLoaded; }
    CQXIDevMgr& Mgr() { return m_mgr; }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

    // Creates a unit of the product that the host name names (as the project reader does) and lists it.
    CQXIDev* AddUnit(const QString& hostName, const QString& alias = QString());
    // Lists a CB520 controller, which has no TX or RX product.
    CQXIDev* AddController(const QString& hostName);
    // Lists a unit of unknown type, as a reply from a unit of no known product leaves one.
    CQXIDev* AddUnknownUnit(const QString& hostName);
    // Appends a schedule record to the manager's list as it stands.
    T_Schedule* AddScheduleRecord(const T_Schedule& schedule);

    // Fills the manager with the project of project_full.qxi: units of every product, groups, locations,
    // a wall with a single-host and a multi-host layout and their adjustments, layouts of their own and
    // schedules.
    void BuildFullProject();

    // Every field that the project reader sets, one line per unit, layout, wall, cell, region, adjustment,
    // group, location and schedule; empty fields are left out.
    static QString Dump(CQXIDevMgr& mgr);

    static QString SupportFile(const QString& name);
    static QByteArray ReadFile(const QString& path);
    static bool WriteFile(const QString& path, const QByteArray& data);

private:
    QTemporaryDir m_dir;
    CQXIDevMgr m_mgr;
    bool m_bLoaded = false;
};
