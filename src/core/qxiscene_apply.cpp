// Apply engine: tracked operations that queue commands on the units and wait for their queues.

#include "qxiscene.h"

#include "qxidev.h"
#include "qxidevmgr.h"
#include "vwsyncomm.h"

void CQXIScene::InitApplyEngine()
{
    // The reconnect sender lives and dies with the layout.
    m_pVWSynComm = new CVWSynComm(this);
}

// Adds a unit to the set the operation waits for; null and units already waiting are skipped. It
// leaves m_nPendingTotal alone, though the progress figure and the final verdict are worked out
// from it.
void CQXIScene::AddPending(CQXIDev* pDev)
{
    if (!pDev || m_pending.contains(pDev))
        return;
    connect(pDev, &CQXIDev::OnCmdCompleted, this, &CQXIScene::slotOnDevCmdCompleted, Qt::UniqueConnection);
    m_pending.insert(pDev);
}

// pDev must still be a live object here, because the slot disconnects from it. If it was the last
// unit waited for, this call also ends the operation.
void CQXIScene::OnDevRemoved(CQXIDev* pDev)
{
    // Its queue will never report: the removal stands for its completion, without an error.
    if (pDev && m_pending.contains(pDev))
        slotOnDevCmdCompleted(pDev, E_CTRL_DEV, E_CR_IGNORED);
}

// Results for another control object, or from a unit that is not pending, are dropped, so a
// repeated signal cannot count twice.
void CQXIScene::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    if (emCtrlObj != E_CTRL_DEV || !m_pending.contains(pDev))
        return;
    // Removed before the percentage is worked out, so this unit already counts as done.
    m_pending.remove(pDev);
    disconnect(pDev, &CQXIDev::OnCmdCompleted, this, &CQXIScene::slotOnDevCmdCompleted);

    // Guards the division. With a total of 4 and 1 unit left, the figure is (4 - 1) * 100 / 4 =
    // 75.
    if (m_nPendingTotal > 0)
        emit OnProgressNotify(E_PN_APPLY, (m_nPendingTotal - m_pending.size()) * 100 / m_nPendingTotal);

    switch (eResult) {
    case E_CR_SUCCEED:
        emit OnProgressLog(tr("Device('%1') is applied.").arg(pDev->GetName()));
        break;
    case E_CR_FAILED:
    case E_CR_TIMEOUT:
        emit OnProgressLog(tr("Device('%1') fails to be applied.").arg(pDev->GetName()));
        ++m_nErrorCount;
        break;
    case E_CR_CONNECT_TIMEOUT:
        emit OnProgressLog(tr("Device('%1') fails to be connected.").arg(pDev->GetName()));
        ++m_nErrorCount;
        break;
    // E_CR_IGNORED from OnDevRemoved lands here: the unit leaves the set without a log line or an
    // error.
    default:
        break;
    }

    if (!m_pending.isEmpty())
        return;
    // With a total of 4, no error means applied, 4 mean failed and 1 to 3 mean applied with
    // errors; the last two share the status E_SS_APPLY_ERR.
    if (m_nErrorCount == 0) {
        CastReconnect();
        emit OnProgressLog(tr("Scene('%1') is applied.").arg(m_strName));
    } else if (m_nErrorCount == m_nPendingTotal) {
        emit OnProgressLog(tr("Scene('%1') fails to be applied.").arg(m_strName));
    } else {
        emit OnProgressLog(tr("Scene('%1') is applied with errors encountered.").arg(m_strName));
    }
    m_eStatus = m_nErrorCount == 0 ? E_SS_APPLY_OK : E_SS_APPLY_ERR;
    emit OnStatusChange(this, m_eStatus);
    emit OnProgressNotify(E_PN_FINISHED, 100);
    // Cleared after the signals, so a directly connected receiver still finds the origin of the
    // operation that ended.
    m_nApplyOrigin = 0;
}

// Gives up waiting without touching m_eStatus or sending a progress figure; the log line is the
// only signal.
void CQXIScene::AbortApply()
{
    for (CQXIDev* pDev : qAsConst(m_pending))
        disconnect(pDev, &CQXIDev::OnCmdCompleted, this, &CQXIScene::slotOnDevCmdCompleted);
    // Emptied only after the loop, which needs the entries to find the connections to cut.
    m_pending.clear();
    m_nPendingTotal = 0;
    m_nErrorCount = 0;
    m_nApplyOrigin = 0;
    emit OnProgressLog(tr("Scene('%1') fails to be applied.").arg(m_strName));
}

// The operations below are filled in with the engine; until then they start nothing.

bool CQXIScene::Apply(int origin)
{
    Q_UNUSED(origin);
    return false;
}

bool CQXIScene::UpdateCellLinks(const QList<T_CellPos>& cells)
{
    Q_UNUSED(cells);
    return false;
}

// Wraps the single cell in a list, so both calls share one path and one result.
bool CQXIScene::UpdateCellLink(int row, int col)
{
    return UpdateCellLinks(QList<T_CellPos>{T_CellPos{row, col}});
}

bool CQXIScene::ApplyStopLink(QList<CQXIDev*> devs)
{
    Q_UNUSED(devs);
    return false;
}

bool CQXIScene::ApplyVideoWallTo1x1(QList<CQXIDev*> devs)
{
    Q_UNUSED(devs);
    return false;
}

bool CQXIScene::ApplyVideoWallDevSetup(CQXIDev* pDev, int what)
{
    Q_UNUSED(pDev);
    Q_UNUSED(what);
    return false;
}

void CQXIScene::CastReconnect()
{
}

void CQXIScene::ResendHisiWalls()
{
}

bool CQXIScene::PrepareTx(CQXIDev* pTx)
{
    Q_UNUSED(pTx);
    return false;
}

bool CQXIScene::LinkRx(T_Cell* pCell, CQXIDev* pRx)
{
    Q_UNUSED(pCell);
    Q_UNUSED(pRx);
    return false;
}

bool CQXIScene::StopLink(CQXIDev* pDev, bool bClearScene)
{
    Q_UNUSED(pDev);
    Q_UNUSED(bClearScene);
    return false;
}

int CQXIScene::StopLinkList(QList<CQXIDev*> devs, bool bClearScene)
{
    Q_UNUSED(devs);
    Q_UNUSED(bClearScene);
    return 0;
}

bool CQXIScene::ApplyVideoWall(T_VWRegion* pRegion, int flags)
{
    Q_UNUSED(pRegion);
    Q_UNUSED(flags);
    return false;
}

void CQXIScene::ApplySceneInfoToDev(CQXIDev* pDev, bool bSave)
{
    Q_UNUSED(pDev);
    Q_UNUSED(bSave);
}
