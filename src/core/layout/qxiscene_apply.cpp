// Apply engine: tracked operations that queue commands on the units, wait for each unit's queue to drain,
// report progress and log lines, and after a fully successful apply multicast the reconnect notices.

#include "core/layout/qxiscene.h"

#include <QDebug>
#include <QHostAddress>
#include <exception>
#include <memory>

#include "core/comm/basecomm.h"
#include "core/comm/shelltext.h"
#include "core/layout/scenehost.h"
#include "core/model/prodidinfo.h"
#include "core/model/productlookup.h"
#include "core/net/vwsyncomm.h"
#include "core/unit/qxidev.h"

namespace {

// As static text: every unit of an apply gets them, and a QLatin1String would be converted for each.
QString EvMonInfoOff()
{
    return QStringLiteral("e_vw_moninfo_0_0_0_0");
}
QString EvEnableOff()
{
    return QStringLiteral("e_vw_enable_0_0_0_0");
}

// Every operation flag of a wall: configuration, adjustments, layout and position.
const int kAllWallFlags = 7;

// Ends the set-up through AbortApply when an exception leaves it; disarmed on every ordinary way out.
// A hisi TX of a wall row is configured after the apply: its row goes into the wall's record, or into a
// further record of the same wall once the wall's record holds another TX.
void DeferHisiTx(QList<T_VWApplyRecord*>& records, T_VWApplyRecord* pWallRecord, CQXIDev* pTx, T_VWRegion* pRegion,
                 int row, int flags)
{
    T_VWApplyRecord* pTxRecord = pWallRecord;
    if (pWallRecord->tx && pWallRecord->tx != pTx) {
        pTxRecord = new T_VWApplyRecord;
        records.append(pTxRecord);
    }
    pTxRecord->tx = pTx;
    pTxRecord->region = pRegion;
    pTxRecord->row = row;
    pTxRecord->flags = flags;
}

class CApplyGuard
{
public:
    explicit CApplyGuard(CQXIScene* pScene) : m_pScene(pScene) {}
    ~CApplyGuard()
    {
        if (m_bArmed && std::uncaught_exceptions() > 0)
            m_pScene->AbortApply();
    }
    void Disarm() { m_bArmed = false; }

private:
    CQXIScene* m_pScene;
    bool m_bArmed = true;
};

} // namespace

// Keeps the index of each RX's first cell while one set-up runs; the grid may change between set-ups.
class CRxIndexScope
{
public:
    explicit CRxIndexScope(CQXIScene* pScene) : m_pScene(pScene) { ++m_pScene->m_nRxIndexDepth; }
    ~CRxIndexScope()
    {
        if (--m_pScene->m_nRxIndexDepth == 0) {
            m_pScene->m_rxFirstPos.clear();
            m_pScene->m_bRxIndexBuilt = false;
        }
    }

private:
    CQXIScene* m_pScene;
};

// ---------------------------------------------------------------------------------------------------------
// Small helpers

bool CQXIScene::SetUnitParam(CQXIDev* pDev, const QString& name, const QString& value)
{
    CBaseComm* pComm = pDev ? pDev->GetComm() : nullptr;
    return pComm && pComm->SetParam(name, value);
}

bool CQXIScene::SaveUnit(CQXIDev* pDev)
{
    CBaseComm* pComm = pDev ? pDev->GetComm() : nullptr;
    return pComm && pComm->SaveParam();
}

bool CQXIScene::IsHisi(CQXIDev* pDev) const
{
    return Products() && pDev && Products()->IsHisiEnable(pDev);
}

bool CQXIScene::IsCustomMulticast() const
{
    return Host() && Host()->IsCustomMulticast();
}

bool CQXIScene::IsDeferredTx(CQXIDev* pDev) const
{
    for (const T_VWApplyRecord* pRec : m_appliedWalls) {
        if (pRec->tx == pDev)
            return true;
    }
    return false;
}

bool CQXIScene::CheckConnectOrLog(CQXIDev* pDev)
{
    if (pDev->CheckConnect())
        return true;
    emit OnProgressLog(tr("Device('%1') fails to be connected. The operation is interrupted.").arg(pDev->GetName()));
    return false;
}

void CQXIScene::SendWallOff(CQXIDev* pDev)
{
    SetUnitParam(pDev, QStringLiteral("en_video_wall"), QStringLiteral("n"));
    pDev->TriggerEvent(EvMonInfoOff());
    pDev->TriggerEvent(EvEnableOff());
}

bool CQXIScene::UsesOldApi(CQXIDev* pRx) const
{
    return Products() ? Products()->GetProduct(pRx)->old_api : true;
}

void CQXIScene::ResetTracking()
{
    m_pending.clear();
    m_handled.clear();
    m_nErrorCount = 0;
    m_nPendingTotal = 0;
}

void CQXIScene::ClearAppliedWalls()
{
    qDeleteAll(m_appliedWalls);
    m_appliedWalls.clear();
}

bool CQXIScene::FindRxFirstPos(CQXIDev* pRx, int& row, int& col)
{
    if (m_nRxIndexDepth == 0 || GetColCount() <= 0) {
        row = 0;
        col = 0;
        return FindDevCell(pRx, row, col);
    }
    // One pass over the grid per set-up instead of one search from (0, 0) for every RX.
    if (!m_bRxIndexBuilt) {
        m_rxFirstPos.clear();
        const int nCols = GetColCount();
        m_grid.ForEach([this, nCols](int r, int c, const T_Cell& cell) {
            CQXIDev* pCellRx = cell.rx;
            if (pCellRx && pCellRx->GetDevType() == CQXIDev::E_DT_RX && !m_rxFirstPos.contains(pCellRx))
                m_rxFirstPos.insert(pCellRx, r * nCols + c);
        });
        m_bRxIndexBuilt = true;
    }
    const auto it = m_rxFirstPos.constFind(pRx);
    if (it == m_rxFirstPos.constEnd())
        return false;
    row = it.value() / GetColCount();
    col = it.value() % GetColCount();
    return true;
}

QString CQXIScene::FindFreeMulticastIp(const std::function<bool(const QString&)>& isUsed)
{
    for (int n = 1; n < 65534; ++n) {
        const int third = 100 + n / 255;
        if (third > 255)
            break;  // past 225.0.255.254 there is no address left to try
        const QString ip = QStringLiteral("225.0.%1.%2").arg(third).arg(n % 255);
        if (!isUsed(ip))
            return ip;
    }
    return QString();
}

// ---------------------------------------------------------------------------------------------------------
// Pending units and completion

void CQXIScene::InitApplyEngine()
{
    // The reconnect sender (a socket) is made on the first notice: most layouts of a large project are
    // never applied in a session.
    m_pVWSynComm = nullptr;
}

void CQXIScene::AddPending(CQXIDev* pDev)
{
    if (!pDev)
        return;
    m_handled.insert(pDev);
    if (m_pending.contains(pDev))
        return;
    connect(pDev, &CQXIDev::OnCmdCompleted, this, &CQXIScene::slotOnDevCmdCompleted, Qt::UniqueConnection);
    m_pending.insert(pDev);
}

void CQXIScene::ForgetRegion(T_VWRegion* pRegion)
{
    for (T_VWApplyRecord* pRecord : qAsConst(m_appliedWalls)) {
        if (pRecord->region == pRegion) {
            pRecord->region = nullptr;
            pRecord->tx = nullptr;
        }
        for (int i = pRecord->rxList.size() - 1; i >= 0; --i) {
            if (pRecord->rxList.at(i)->region == pRegion)
                delete pRecord->rxList.takeAt(i);
        }
    }
}

void CQXIScene::OnDevRemoved(CQXIDev* pDev)
{
    if (!pDev)
        return;
    // The unit may be deleted soon: the walls' re-send after a successful apply must not reach it.
    for (T_VWApplyRecord* pRecord : qAsConst(m_appliedWalls)) {
        if (pRecord->tx == pDev)
            pRecord->tx = nullptr;
        for (int i = pRecord->rxList.size() - 1; i >= 0; --i) {
            const T_VWRxRecord* pRx = pRecord->rxList.at(i);
            if (pRx->rx == pDev || pRx->tx == pDev)
                delete pRecord->rxList.takeAt(i);
        }
    }
    // Its queue will never report: the removal stands for its completion, without an error.
    if (m_pending.contains(pDev))
        slotOnDevCmdCompleted(pDev, E_CTRL_DEV, E_CR_IGNORED);
    m_handled.remove(pDev);
}

void CQXIScene::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (emCtrlObj != E_CTRL_DEV || !m_pending.contains(pDev))
        return;
    m_pending.remove(pDev);
    disconnect(pDev, &CQXIDev::OnCmdCompleted, this, &CQXIScene::slotOnDevCmdCompleted);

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
    default:
        break;
    }

    if (!m_pending.isEmpty())
        return;
    if (m_nErrorCount == 0) {
        CastReconnect();
        emit OnProgressLog(tr("Scene('%1') is applied.").arg(m_strName));
    } else if (m_nErrorCount == m_nPendingTotal) {
        emit OnProgressLog(tr("Scene('%1') fails to be applied.").arg(m_strName));
    } else {
        emit OnProgressLog(tr("Scene('%1') is applied with errors encountered.").arg(m_strName));
    }
    m_eStatus = m_nErrorCount == 0 ? E_SS_APPLY_OK : E_SS_APPLY_ERR;
    // The handled units served the re-send above; keep no pointers to units past the apply.
    m_handled.clear();
    emit OnStatusChange(this, m_eStatus);
    emit OnProgressNotify(E_PN_FINISHED, 100);
    m_nApplyOrigin = 0;
}

void CQXIScene::AbortApply()
{
    // Take back every line this operation queued, so an apply reported as failed sends nothing afterwards.
    // A unit that also holds other callers' lines (a dialog's query) keeps its connection, retries and those
    // lines, which end in their completion as always; any other unit is stopped as before.
    QSet<CQXIDev*> units = m_handled;
    units.unite(m_pending);
    for (CQXIDev* pDev : qAsConst(units)) {
        const bool bPending = m_pending.contains(pDev);
        if (bPending)
            disconnect(pDev, &CQXIDev::OnCmdCompleted, this, &CQXIScene::slotOnDevCmdCompleted);
        CBaseComm* pComm = pDev->GetComm();
        const int nOthers = pComm ? pComm->RemoveQueuedLines(this) : 0;
        if (nOthers > 0)
            continue;
        const bool bBusy = pDev->m_timerRetry.isActive()
            || (pComm && (pComm->GetSendQueueCount() > 0 || pComm->IsConnecting()));
        if (!bPending && !bBusy)
            continue;
        pDev->m_timerRetry.stop();
        if (!pComm)
            continue;
        const bool bWasBlocked = pComm->blockSignals(true);
        pComm->ClearSendQueue();
        if (pComm->IsConnecting())
            pComm->AbortConnect();
        else if (bPending && pComm->IsConnected())
            pComm->Reset();
        pComm->blockSignals(bWasBlocked);
    }
    m_pending.clear();
    m_handled.clear();
    m_nPendingTotal = 0;
    m_nErrorCount = 0;
    m_nApplyOrigin = 0;
    emit OnProgressLog(tr("Scene('%1') fails to be applied.").arg(m_strName));
}

// ---------------------------------------------------------------------------------------------------------
// Tracked operations

bool CQXIScene::Apply(int origin)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    ResetTracking();
    m_nApplyOrigin = origin;
    ClearAppliedWalls();
    CApplyGuard guard(this);
    CRxIndexScope index(this);

    emit OnProgressLog(tr("Apply scene ..."));
    m_strLinkedRxNames.clear();

    bool ok = true;

    // Walls first, each region once, at its first cell in row-major order.
    QSet<T_VWRegion*> visited;
    m_grid.Any([&](int, int, const T_Cell& cell) {
        T_VWRegion* pRegion = cell.region;
        if (!pRegion || visited.contains(pRegion))
            return false;
        visited.insert(pRegion);
        ok = ApplyVideoWall(pRegion, kAllWallFlags);
        return !ok;
    });

    // Plain cells with an RX: prepare their sources, then link the RX.
    if (ok) {
        m_grid.Any([&](int, int, T_Cell& cell) {
            if (!cell.region && cell.rx)
                ok = LinkCellSources(cell);
            return !ok;
        });
    }

    // Half-filled cells: stop the units that nothing above has dealt with.
    if (ok) {
        m_grid.ForEach([&](int, int, const T_Cell& cell) {
            if (cell.tx.isEmpty() == (cell.rx == nullptr))
                return;
            QList<CQXIDev*> units = cell.tx;
            if (cell.rx)
                units.append(cell.rx);
            for (CQXIDev* pDev : qAsConst(units)) {
                if (IsHandled(pDev) || IsDeferredTx(pDev))
                    continue;
                if (StopLink(pDev, false))
                    ApplySceneInfoToDev(pDev, true);
            }
        });
    }

    m_nPendingTotal = m_pending.size();
    guard.Disarm();
    if (ok && m_nPendingTotal > 0) {
        emit OnProgressNotify(E_PN_APPLY, 1);
        return true;
    }
    emit OnStatusChange(this, E_SS_APPLY_ERR);
    AbortApply();
    return false;
}

bool CQXIScene::LinkCellSources(T_Cell& cell)
{
    for (CQXIDev* pTx : qAsConst(cell.tx)) {
        if (!IsHandled(pTx) && !PrepareTx(pTx))
            return false;
    }
    if (!LinkRx(&cell, cell.rx))
        return false;
    const QString host = cell.rx->GetHostName();
    if (!host.isEmpty())
        m_strLinkedRxNames += host + QLatin1Char(' ');
    return true;
}

bool CQXIScene::UpdateCellLinks(const QList<T_CellPos>& cells)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    ResetTracking();
    ClearAppliedWalls();
    if (cells.isEmpty())
        return false;

    CApplyGuard guard(this);
    CRxIndexScope index(this);
    emit OnProgressLog(tr("Update Cell link ..."));
    m_strLinkedRxNames.clear();

    // Positions outside the grid (a stale editor selection) are skipped.
    QList<T_Cell*> listed;
    for (const T_CellPos& pos : cells) {
        if (IsInsideGrid(pos.row, pos.col))
            listed.append(GetCell(pos.row, pos.col));
    }

    bool ok = true;
    QSet<T_VWRegion*> visited;
    for (T_Cell* pCell : qAsConst(listed)) {
        if (!ok)
            break;
        if (!pCell->region || visited.contains(pCell->region))
            continue;
        visited.insert(pCell->region);
        ok = ApplyVideoWall(pCell->region, kAllWallFlags);
    }
    for (T_Cell* pCell : qAsConst(listed)) {
        if (!ok)
            break;
        if (!pCell->region && pCell->rx)
            ok = LinkCellSources(*pCell);
    }

    m_nPendingTotal = m_pending.size();
    guard.Disarm();
    if (ok)
        return true;
    emit OnStatusChange(this, E_SS_APPLY_ERR);
    AbortApply();
    return false;
}

bool CQXIScene::UpdateCellLink(int row, int col)
{
    T_CellPos pos;
    pos.row = row;
    pos.col = col;
    return UpdateCellLinks(QList<T_CellPos>{pos});
}

bool CQXIScene::ApplyStopLink(QList<CQXIDev*> devs)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    ResetTracking();
    emit OnProgressLog(tr("Stop link ..."));
    emit OnProgressNotify(E_PN_APPLY, 1);
    if (StopLinkList(devs, true) > 0) {
        m_nPendingTotal = m_pending.size();
        return true;
    }
    emit OnProgressNotify(E_PN_FINISHED, 100);
    emit OnStatusChange(this, E_SS_APPLY_ERR);
    return false;
}

bool CQXIScene::ApplyVideoWallTo1x1(QList<CQXIDev*> devs)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    m_str1x1RxNames.clear();
    ResetTracking();
    CApplyGuard guard(this);
    emit OnProgressLog(tr("Apply VideoWall To 1x1 ..."));
    emit OnProgressNotify(E_PN_APPLY, 1);

    for (CQXIDev* pDev : qAsConst(devs)) {
        if (!pDev || !pDev->CheckConnect())
            continue;
        SendWallOff(pDev);
        if (pDev->GetDevType() == CQXIDev::E_DT_RX)
            m_str1x1RxNames += pDev->GetHostName() + QLatin1Char(' ');
        AddPending(pDev);
    }

    guard.Disarm();
    if (!m_pending.isEmpty()) {
        m_nPendingTotal = m_pending.size();
        return true;
    }
    emit OnProgressNotify(E_PN_FINISHED, 100);
    emit OnStatusChange(this, E_SS_APPLY_ERR);
    AbortApply();
    return false;
}

bool CQXIScene::ApplyVideoWallDevSetup(CQXIDev* pDev, int what)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    ResetTracking();
    emit OnProgressLog(tr("Apply VideoWall Device Setup ..."));
    emit OnProgressNotify(E_PN_APPLY, 1);
    // A TX takes only the vertical shift: asked for anything else it gets no line, and waiting for a queue
    // that was given nothing would never end.
    const bool bSendsSomething = pDev
        && (pDev->GetDevType() != CQXIDev::E_DT_TX || what == 1 || what == 5)
        && what >= 0 && what <= 5;
    if (bSendsSomething && pDev->CheckConnect()) {
        SendVWAdjust(pDev, what);
        AddPending(pDev);
    }
    if (!m_pending.isEmpty()) {
        m_nPendingTotal = m_pending.size();
        return true;
    }
    emit OnProgressNotify(E_PN_FINISHED, 100);
    emit OnStatusChange(this, E_SS_APPLY_ERR);
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Steps

void CQXIScene::ApplySceneInfoToDev(CQXIDev* pDev, bool bSave)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (!pDev)
        return;
    pDev->SetParam(QStringLiteral("scene"), m_strName, false);
    pDev->SetParam(QStringLiteral("name"), pDev->GetName(), false);
    pDev->SetParamInt(QStringLiteral("s_row_count"), GetRowCount(), false);
    pDev->SetParamInt(QStringLiteral("s_col_count"), GetColCount(), false);
    int row = 0;
    int col = 0;
    if (pDev->GetDevType() == CQXIDev::E_DT_RX && FindRxFirstPos(pDev, row, col)) {
        pDev->SetParamInt(QStringLiteral("s_row"), row, false);
        pDev->SetParamInt(QStringLiteral("s_col"), col, false);
    }
    if (bSave && pDev->GetComm())
        SaveUnit(pDev);
}

bool CQXIScene::PrepareTx(CQXIDev* pTx)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (!pTx || !CheckConnectOrLog(pTx))
        return false;
    m_handled.insert(pTx);
    SetUnitParam(pTx, QStringLiteral("multicast_on"), QStringLiteral("y"));

    if (IsCustomMulticast()) {
        QString ip = pTx->m_strMulticastIp;
        const bool bValid = QHostAddress().setAddress(ip);
        // IsCustomMulticast has found the host.
        CSceneHost* pHost = Host();
        if (!bValid || pHost->GetTxByMulticastIp(ip, pTx)) {
            ip = FindFreeMulticastIp([pHost, pTx](const QString& candidate) {
                return pHost->GetTxByMulticastIp(candidate, pTx) != nullptr;
            });
            if (ip.isEmpty()) {
                emit OnProgressLog(
                    tr("No multicast IP address is available for device('%1'), operation abort.").arg(pTx->GetName()));
                return false;
            }
            pTx->m_strMulticastIp = ip;
        }
        SetUnitParam(pTx, QStringLiteral("multicast_ip"), CShellText::BareWord(ip));
    }

    if (Products() && Products()->IsVideoWallEnable(pTx) && !GetVWRegionOfDev(pTx))
        SendWallOff(pTx);
    SetUnitParam(pTx, QStringLiteral("hostnamebydipswitch"), QStringLiteral("n"));
    ApplySceneInfoToDev(pTx, false);
    pTx->TriggerEvent(QStringLiteral("e_chg_hostname"));
    SetUnitParam(pTx, QStringLiteral("reset_ch_on_boot"), QStringLiteral("n"));
    SaveUnit(pTx);
    // A hisi unit is not waited for; it is configured again once the apply has succeeded.
    if (!IsHisi(pTx))
        AddPending(pTx);
    return true;
}

bool CQXIScene::LinkRx(T_Cell* pCell, CQXIDev* pRx)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (!pCell || !pRx || !CheckConnectOrLog(pRx))
        return false;
    m_handled.insert(pRx);
    const bool bWallCapable = Products() && Products()->IsVideoWallEnable(pRx);

    if (pCell->tx.isEmpty()) {
        if (bWallCapable)
            SendWallOff(pRx);
        SetUnitParam(pRx, QStringLiteral("ch_select"), QString());
        pRx->SetOption(QStringLiteral("vi"), QString(), QString(), false);
        pRx->TriggerEvent(QStringLiteral("e_stop_link"));
        AddPending(pRx);
        return true;
    }

    const bool bOldApi = UsesOldApi(pRx);
    QString vi;
    int n = 1;
    for (CQXIDev* pTx : qAsConst(pCell->tx)) {
        const QString id = CShellText::BareWord(pTx->GetHostNameId());
        if (bOldApi)
            vi += id + QStringLiteral(":hdmi00 ");
        else
            vi += CShellText::Number(n) + QLatin1Char(' ') + id;
        ++n;
    }
    pRx->SetOption(QStringLiteral("vi"), vi, QString(), false);
    ApplySceneInfoToDev(pRx, false);
    SetUnitParam(pRx, QStringLiteral("hostnamebydipswitch"), QStringLiteral("n"));
    SetUnitParam(pRx, QStringLiteral("multicast_on"), QStringLiteral("y"));
    SetUnitParam(pRx, QStringLiteral("ch_select"), CShellText::BareWord(pCell->tx.first()->GetHostNameId()));
    SetUnitParam(pRx, QStringLiteral("reset_ch_on_boot"), QStringLiteral("n"));
    if (bWallCapable)
        SendWallOff(pRx);
    SaveUnit(pRx);
    AddPending(pRx);
    return true;
}

bool CQXIScene::StopLink(CQXIDev* pDev, bool bClearScene)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (!pDev || !pDev->CheckConnect())
        return false;
    m_handled.insert(pDev);
    if (pDev->GetDevType() == CQXIDev::E_DT_RX) {
        SetUnitParam(pDev, QStringLiteral("ch_select"), QString());
        pDev->SetOption(QStringLiteral("vi"), QString(), QString(), false);
    }
    if (bClearScene)
        SetUnitParam(pDev, QStringLiteral("scene"), QString());
    pDev->TriggerEvent(QStringLiteral("e_stop_link"));
    if (Products() && Products()->IsVideoWallEnable(pDev)) {
        pDev->TriggerEvent(EvMonInfoOff());
        pDev->TriggerEvent(EvEnableOff());
    }
    AddPending(pDev);
    return true;
}

int CQXIScene::StopLinkList(QList<CQXIDev*> devs, bool bClearScene)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    m_strStoppedNames.clear();
    int count = 0;
    for (CQXIDev* pDev : qAsConst(devs)) {
        if (!StopLink(pDev, bClearScene))
            continue;
        m_strStoppedNames += pDev->GetHostName() + QLatin1Char(' ');
        ++count;
    }
    return count;
}

bool CQXIScene::ApplyVideoWall(T_VWRegion* pRegion, int flags)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (!pRegion)
        return false;
    QString rxNames;   // the RX of this wall that were given their lines

    // One record per wall, listed once; a multi-host wall with more than one hisi row gets one more
    // record for each further deferred TX, so every row's TX is configured after the apply.
    T_VWApplyRecord* pRecord = new T_VWApplyRecord;
    m_appliedWalls.append(pRecord);

    int rxCount = 0;
    bool ok = true;
    for (int r = 0; ok && r < pRegion->rowCount; ++r) {
        const int gridRow = pRegion->row + r;
        const QList<CQXIDev*> txs = GetCell(gridRow, pRegion->col)->tx;

        if (txs.isEmpty()) {
            for (int c = 0; ok && c < pRegion->colCount; ++c) {
                CQXIDev* pRx = GetCell(gridRow, pRegion->col + c)->rx;
                if (!pRx)
                    continue;
                ok = StopLink(pRx, false);
                ++rxCount;
            }
            continue;
        }
        if (txs.size() >= 2) {
            emit OnProgressLog(tr("Video wall('%1') fails to be applied because only one TX device can be in one cell. "
                                  "The operation is interrupted.")
                                   .arg(pRegion->name));
            ok = false;
            break;
        }

        CQXIDev* pTx = txs.first();
        if (r == 0 || pRegion->mode == 1) {
            if (IsHisi(pTx)) {
                DeferHisiTx(m_appliedWalls, pRecord, pTx, pRegion, r, flags);
            } else if (!(IsHandled(pTx) || PrepareTx(pTx)) || !ApplyVWToTx(pRegion, pTx, r, flags)) {
                ok = false;
                break;
            }
        }

        for (int c = 0; ok && c < pRegion->colCount; ++c) {
            CQXIDev* pRx = GetCell(gridRow, pRegion->col + c)->rx;
            if (!pRx)
                continue;
            ++rxCount;
            if (IsHisi(pRx)) {
                ok = ApplyVWMonInfoToDev(pRegion, pTx, pRx, r, c, flags);
                if (ok)
                    pRecord->rxList.append(new T_VWRxRecord{r, c, pTx, pRx, pRegion, flags});
            } else {
                ok = ApplyVWToDev(pRegion, pTx, pRx, r, c, flags);
            }
            if (ok)
                rxNames += pRx->GetHostName() + QLatin1Char(' ');
        }
    }

    if (ok) {
        if (!rxNames.isEmpty())
            m_vwRxNameTexts.append(rxNames);
        if (rxCount == 0) {
            emit OnProgressLog(tr("Video wall('%1') fails to be applied because no TX or RX device is configured. "
                                  "The operation is interrupted.")
                                   .arg(pRegion->name));
            ok = false;
        }
    }
    if (!ok) {
        AbortApply();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// After a fully successful apply

void CQXIScene::CastReconnect()
{
    // One notice for a list of names, its log line, and the names emptied.
    const auto cast = [this](QString& names, const QString& logLine) {
        if (!m_pVWSynComm)
            m_pVWSynComm = new CVWSynComm(this);
        m_pVWSynComm->Start(names);
        emit OnProgressLog(logLine.arg(names));
        names.clear();
    };
    if (!m_vwRxNameTexts.isEmpty()) {
        for (QString text : qAsConst(m_vwRxNameTexts))
            cast(text, tr("castVWSwitchRX: msg_b_reconnect VW ('%1')"));
        m_vwRxNameTexts.clear();
        ResendHisiWalls();
    }
    if (!m_strLinkedRxNames.isEmpty())
        cast(m_strLinkedRxNames, tr("castMatriRX: msg_b_reconnect Matrix ('%1')"));
    if (!m_str1x1RxNames.isEmpty())
        cast(m_str1x1RxNames, tr("castMatriRX: msg_b_reconnect Split ('%1')"));
    if (!m_strStoppedNames.isEmpty())
        cast(m_strStoppedNames, tr("castMatriRX: msg_b_reconnect Matrix ('%1')"));
}

void CQXIScene::ResendHisiWalls()
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    CRxIndexScope index(this);
    for (const T_VWApplyRecord* pRecord : qAsConst(m_appliedWalls)) {
        // Records outlive their apply; skip what the grid no longer holds (a deleted region or unit). Only
        // pointers are compared: a unit that left the grid may be deleted already.
        for (const T_VWRxRecord* pRx : pRecord->rxList) {
            if (!ContainsVWRegion(pRx->region) || !IsInAnyCell(pRx->rx) || !IsInAnyCell(pRx->tx))
                continue;
            if (!ApplyVWLayoutToDev(pRx->region, pRx->tx, pRx->rx, pRx->row, pRx->col, pRx->flags))
                return;
        }
        if (!pRecord->tx || !pRecord->region)
            continue;
        if (!ContainsVWRegion(pRecord->region) || !IsInAnyCell(pRecord->tx))
            continue;
        if (!IsHandled(pRecord->tx) && !PrepareTx(pRecord->tx))
            return;
        if (!ApplyVWToTx(pRecord->region, pRecord->tx, pRecord->row, pRecord->flags))
            return;
    }
}
