/*
 * Sets up the first group, frees the groups and products, and puts the local time before progress
 * text.
 */
#include "qxidevmgr.h"

#include <QDateTime>
#include <QDebug>

#include "prodidinfo.h"

CQXIDevMgr* g_pDevMgr = nullptr;

CQXIDevMgr::CQXIDevMgr()
    : QObject(nullptr)
{
    m_listGroup.append(new T_Group{0, QStringLiteral(STR_UNGROUPED)});
}

CQXIDevMgr::~CQXIDevMgr()
{
    qDeleteAll(m_listGroup);
    m_listGroup.clear();
    ClearProducts();
}

void CQXIDevMgr::EmitProgressLog(QString strLog)
{
    // Both texts go into one arg call, so a "%1" inside strLog is not replaced.
    const QString line = tr("%1 - %2")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), strLog);
    qDebug() << Q_FUNC_INFO << __FILE__ << line;
    emit OnProgressLog(line);
}
