#include "qxidevmgr.h"

#include <QDateTime>
#include <QDebug>

#include "prodidinfo.h"

CQXIDevMgr* g_pDevMgr = nullptr;

CQXIDevMgr::CQXIDevMgr()
    : QObject(nullptr)
{
    m_listGroup.append(new T_Group{0, QStringLiteral(STR_UNGROUPED)});
    ConnectSearcherSignals();

    // The first online check runs 1000 ms after start; it starts the periodic timer.
    m_timerFirstCheck.setSingleShot(true);
    connect(&m_timerFirstCheck, &QTimer::timeout, this, &CQXIDevMgr::slotOnCheckOnLine);
    m_timerFirstCheck.start(1000);
    connect(&m_timerOnlineCheck, &QTimer::timeout, this, &CQXIDevMgr::slotOnCheckOnLine);

    connect(&m_timerSchedule, &QTimer::timeout, this, &CQXIDevMgr::slotOnCheckSchedule);
    m_timerSchedule.start(1000);
}

CQXIDevMgr::~CQXIDevMgr()
{
    ClearAll();
    ClearProducts();
}

void CQXIDevMgr::EmitProgressLog(QString strLog)
{
    const QString line = tr("%1 - %2")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), strLog);
    qDebug() << Q_FUNC_INFO << __FILE__ << line;
    emit OnProgressLog(line);
}
