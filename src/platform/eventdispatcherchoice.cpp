#include "platform/eventdispatcherchoice.h"

#include <QByteArray>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace {

// A GTK platform theme would be loaded: named in the environment, or installed where the desktop may pick it.
bool GtkThemeMayLoad()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME").contains(QLatin1String("gtk"), Qt::CaseInsensitive))
        return true;
    QStringList dirs = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dirs << QLibraryInfo::location(QLibraryInfo::PluginsPath);
    for (const QString& dir : qAsConst(dirs)) {
        for (const char* name : {"libqgtk3.so", "libqgtk2.so"}) {
            if (QFileInfo::exists(dir + QLatin1String("/platformthemes/") + QLatin1String(name)))
                return true;
        }
    }
    return false;
}

} // namespace

bool ChooseEventDispatcher()
{
    if (qEnvironmentVariableIsSet("QT_NO_GLIB"))
        return !qEnvironmentVariableIsEmpty("QT_NO_GLIB");
    if (GtkThemeMayLoad())
        return false;
    // Read by the application object when it makes its dispatcher, and by every thread that makes one later.
    qputenv("QT_NO_GLIB", "1");
    return true;
}
