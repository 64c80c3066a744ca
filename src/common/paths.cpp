/*
 * Builds file locations from the home folder and the executable's folder. Most are plain string
 * work; the disk is touched when the data folder is created and when the project file is looked
 * up.
 */
#include "common/paths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

#include "common/tracecategory.h"

namespace {

QXI_TRACE_CATEGORY(lcPaths, "roomdesk.common.paths")

const char kProjectFileName[] = "plexodesk.qxi";
}

bool GetUserDataDir(QString& path, bool create)
{
    path = QDir::homePath() + "/" + "QxiLink" + "/";
    if (!create)
        return true;
    return QDir().mkpath(path);
}

QString GetLegacyProjectFile()
{
    // The older release spelled its folder this way; the name must stay as it is to find its file.
    return QDir::homePath() + "/" + "QxiLnik" + "/" + kProjectFileName;
}

QString GetProjectFilePath()
{
    QString path;
    // The path is filled in even when the folder could not be made, so the failure is only traced
    // and the caller still gets a path.
    if (!GetUserDataDir(path, true))
        qCDebug(lcPaths) << Q_FUNC_INFO << "cannot create" << path;
    path += kProjectFileName;

    // A project file already in place wins, whatever the legacy one holds.
    if (!QFile::exists(path)) {
        const QString legacy = GetLegacyProjectFile();
        if (QFile::exists(legacy) && !QFile::copy(legacy, path))
            qCDebug(lcPaths) << Q_FUNC_INFO << "cannot copy" << legacy << "to" << path;
    }
    return path;
}

QString GetConfigXmlPath()
{
    return QCoreApplication::applicationDirPath() + "/config.xml";
}

QString GetHdcpXmlPath()
{
    return QCoreApplication::applicationDirPath() + "/hdcp.xml";
}

QString GetListXmlPath()
{
    return QCoreApplication::applicationDirPath() + "/list.xml";
}
