/*
 * Maps a transport text to its enum value and traces the input.
 */
#include "prodidinfo.h"

#include <QDebug>

E_TrasportType T_ProdIdInfo::TrasportName2Type(const QString& name)
{
    qDebug() << Q_FUNC_INFO << name;
    return name.trimmed().toLower() == QLatin1String("raw") ? E_TT_RAW : E_TT_TS;
}
