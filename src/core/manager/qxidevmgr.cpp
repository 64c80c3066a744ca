#include "core/manager/qxidevmgr.h"

#include <QDateTime>
#include <QDebug>

#include "common/tracecategory.h"
#include "core/layout/qxiscene.h"
#include "core/model/prodidinfo.h"

// The operator's log lines echoed to the debug output ("roomdesk.core.manager.log"); the log dock shows them
// anyway.
QXI_TRACE_CATEGORY(lcLog, "roomdesk.core.manager.log")

CQXIDevMgr* g_pDevMgr = nullptr;

CQXIDevMgr::CQXIDevMgr()
    : QObject(nullptr)
    , CSceneHost(this)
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
    m_timerFirstCheck.stop();
    m_timerOnlineCheck.stop();
    m_timerSchedule.stop();
    ClearAll();
    // What ClearAll (or an earlier removal) handed to the event loop goes now: a late reply must not reach a
    // unit whose manager is gone. Layouts first, they point at units; units are silent while they close.
    for (const QPointer<CQXIScene>& pScene : qAsConst(m_listDyingScene)) {
        if (pScene) {
            disconnect(pScene.data(), nullptr, this, nullptr);
            delete pScene.data();
        }
    }
    m_listDyingScene.clear();
    for (const QPointer<CQXIDev>& pDev : qAsConst(m_listDyingDev)) {
        if (pDev) {
            disconnect(pDev.data(), nullptr, this, nullptr);
            pDev->m_pDevMgr = nullptr;
            delete pDev.data();
        }
    }
    m_listDyingDev.clear();
    // A removed wall belongs to its taker; it only stops asking this manager anything.
    for (const QPointer<CQXIScene>& pWall : qAsConst(m_listReleasedWall)) {
        if (pWall)
            pWall->DetachManager();
    }
    m_products.Clear();
}

void CQXIDevMgr::EmitProgressLog(QString strLog)
{
    // The local time is worked out once a second: each look-up reads the time zone anew, and an apply logs
    // thousands of lines a second. Zone changes fall on whole seconds, so every stamp stays exact.
    const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (second != m_nLogStampSecond) {
        m_nLogStampSecond = second;
        m_strLogStamp = QDateTime::fromMSecsSinceEpoch(second * 1000).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    const QString line = tr("%1 - %2").arg(m_strLogStamp, strLog);
    qCDebug(lcLog).noquote() << line;
    emit OnProgressLog(line);
}
