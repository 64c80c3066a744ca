// Video-wall unit configuration: the parameters and events that tell each unit of a wall its part.

#include "core/layout/qxiscene.h"

#include "core/comm/basecomm.h"
#include "core/comm/shelltext.h"
#include "core/unit/qxidev.h"

namespace {

QString Ev(const char* format, int a, int b)
{
    return QString::asprintf(format, a, b);
}

QString Ev(const char* format, int a, int b, int c)
{
    return QString::asprintf(format, a, b, c);
}

QString Ev(const char* format, int a, int b, int c, int d)
{
    return QString::asprintf(format, a, b, c, d);
}

bool IsMultiHost(const T_VWRegion* pRegion)
{
    return pRegion->mode == 1;
}

QString PosLayoutEvent(const T_VWRegion* pRegion)
{
    return Ev("e_vw_pos_layout_%d_%d", pRegion->rowCount - 1, pRegion->colCount - 1);
}

// The compensation values go to the units as vw, ow, vh, oh.
QString MonInfoEvent(const T_VWRegion* pRegion)
{
    return Ev("e_vw_moninfo_%d_%d_%d_%d", pRegion->vw, pRegion->ow, pRegion->vh, pRegion->oh);
}

QString RxEnableEvent(const T_VWRegion* pRegion, int row, int col)
{
    return Ev("e_vw_enable_%d_%d_%d_%d", pRegion->rowCount - 1, pRegion->colCount - 1,
              IsMultiHost(pRegion) ? 0 : row, col);
}

// The id a wall RX names its source by; empty without a source.
QString SourceId(CQXIDev* pTx)
{
    return pTx ? CShellText::BareWord(pTx->GetHostNameId()) : QString();
}

} // namespace

bool CQXIScene::ApplyVWToTx(T_VWRegion* pRegion, CQXIDev* pTx, int row, int flags)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (!pRegion || !pTx)
        return false;
    // A single-host wall's TX is configured once, for its first row.
    if (!IsMultiHost(pRegion) && row != 0)
        return true;
    if (!CheckConnectOrLog(pTx))
        return false;
    m_handled.insert(pTx);

    bool bSent = false;
    if (flags & 4) {
        pTx->SetParam(QStringLiteral("s_vw_name"), pRegion->name, false);
        pTx->SetParamInt(QStringLiteral("s_vw_mode"), pRegion->mode, false);
        pTx->SetParamInt(QStringLiteral("s_vw_pos_row"), pRegion->row, false);
        pTx->SetParamInt(QStringLiteral("s_vw_pos_col"), pRegion->col, false);
        pTx->SetParamInt(QStringLiteral("s_vw_row_count"), pRegion->rowCount, false);
        pTx->SetParamInt(QStringLiteral("s_vw_col_count"), pRegion->colCount, false);
        pTx->SetParamInt(QStringLiteral("s_vw_row"), row, false);
        bSent = true;
    }
    if (flags & 1) {
        SetUnitParam(pTx, QStringLiteral("en_video_wall"), QStringLiteral("y"));
        pTx->TriggerEvent(PosLayoutEvent(pRegion));
        pTx->TriggerEvent(MonInfoEvent(pRegion));
        if (IsMultiHost(pRegion)) {
            pTx->TriggerEvent(Ev("e_vw_enable_%d_%d_%d_0", pRegion->rowCount - 1, pRegion->colCount - 1, row));
            pTx->TriggerEvent(Ev("e_vw_refresh_pos_idx_force_%d_%d", row, pRegion->colCount - 1));
        } else {
            pTx->TriggerEvent(QStringLiteral("e_vw_enable_0_0_0_0"));
            pTx->TriggerEvent(QStringLiteral("e_vw_refresh_pos_idx_force_0_0"));
        }
        bSent = true;
    }
    if (flags & 2) {
        SendVWAdjust(pTx, 1);
        bSent = true;
    }
    if (bSent && !IsHisi(pTx))
        AddPending(pTx);
    return true;
}

bool CQXIScene::ApplyVWToDev(T_VWRegion* pRegion, CQXIDev* pTx, CQXIDev* pRx, int row, int col, int flags)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (!pRegion || !pRx || !CheckConnectOrLog(pRx))
        return false;
    m_handled.insert(pRx);

    const QString txId = SourceId(pTx);
    bool bSent = false;
    if (flags & 4) {
        ApplySceneInfoToDev(pRx, false);
        bSent = true;
    }
    if (flags & 1) {
        SendRxWallPart(pRegion, pTx, txId, pRx, row, col, true);
        bSent = true;
    }
    if (flags & 2) {
        SendVWAdjust(pRx, 5);
        bSent = true;
    }
    if (bSent) {
        SaveUnit(pRx);
        AddPending(pRx);
    }
    return true;
}

bool CQXIScene::ApplyVWMonInfoToDev(T_VWRegion* pRegion, CQXIDev* pTx, CQXIDev* pRx, int row, int col, int flags)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (!pRegion || !pRx || !CheckConnectOrLog(pRx))
        return false;
    m_handled.insert(pRx);

    bool bSent = false;
    if (flags & 1) {
        SendWallStreamIp(pRx, pTx);
        SetWallVi(pRx, SourceId(pTx));
        pRx->TriggerEvent(MonInfoEvent(pRegion));
        pRx->TriggerEvent(RxEnableEvent(pRegion, row, col));
        bSent = true;
    }
    // The adjustments follow with the position once the apply has succeeded.
    if (flags & 2)
        bSent = true;
    if (bSent)
        AddPending(pRx);
    return true;
}

bool CQXIScene::ApplyVWLayoutToDev(T_VWRegion* pRegion, CQXIDev* pTx, CQXIDev* pRx, int row, int col, int flags)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (!pRegion || !pRx || !CheckConnectOrLog(pRx))
        return false;

    bool bSent = false;
    if (flags & 4) {
        ApplySceneInfoToDev(pRx, false);
        bSent = true;
    }
    if (flags & 1) {
        SendRxWallPart(pRegion, pTx, SourceId(pTx), pRx, row, col, false);
        bSent = true;
    }
    if (flags & 2) {
        SendVWAdjust(pRx, 5);
        bSent = true;
    }
    // Sent after the apply has ended: saved, not waited for.
    if (bSent)
        SaveUnit(pRx);
    return true;
}

void CQXIScene::SendRxWallPart(T_VWRegion* pRegion, CQXIDev* pTx, const QString& txId, CQXIDev* pRx, int row,
                               int col, bool bWithSource)
{
    SetUnitParam(pRx, QStringLiteral("hostnamebydipswitch"), QStringLiteral("n"));
    SetUnitParam(pRx, QStringLiteral("en_video_wall"), QStringLiteral("y"));
    pRx->SetParam(QStringLiteral("s_vw_name"), pRegion->name, false);
    SetUnitParam(pRx, QStringLiteral("multicast_on"), QStringLiteral("y"));
    SendWallStreamIp(pRx, pTx);
    SetUnitParam(pRx, QStringLiteral("ch_select"), txId);
    if (bWithSource)
        SetWallVi(pRx, txId);
    SetUnitParam(pRx, QStringLiteral("reset_ch_on_boot"), QStringLiteral("n"));
    pRx->TriggerEvent(PosLayoutEvent(pRegion));
    if (bWithSource) {
        pRx->TriggerEvent(MonInfoEvent(pRegion));
        pRx->TriggerEvent(RxEnableEvent(pRegion, row, col));
    }
    pRx->TriggerEvent(Ev("e_vw_refresh_pos_idx_%d_%d", row, col));
}

void CQXIScene::SendWallStreamIp(CQXIDev* pRx, CQXIDev* pTx)
{
    // Only where the console chooses the stream addresses does the RX need to be told its TX's.
    if (IsCustomMulticast() && pTx)
        SetUnitParam(pRx, QStringLiteral("multicast_ip"), CShellText::BareWord(pTx->m_strMulticastIp));
}

void CQXIScene::SetWallVi(CQXIDev* pRx, const QString& txId)
{
    // A wall RX shows one source: the old dialect names it alone, the new one as source 1.
    pRx->SetOption(QStringLiteral("vi"), UsesOldApi(pRx) ? txId : QStringLiteral("1 ") + txId, QString(), false);
}

void CQXIScene::SendVWAdjust(CQXIDev* pDev, int what)
{
    const CBaseComm::QueueOwnerScope owner(this); // the lines queued here are this operation's
    if (!pDev)
        return;
    const T_DevSetup s = GetDevSetup(pDev);
    if (what == 5 || what == 1) {
        // Magnitudes in 64 bits: the most negative int has no positive counterpart.
        pDev->TriggerEvent(s.vshift < 0 ? QString::asprintf("e_vw_v_shift_u_%lld", -qint64(s.vshift))
                                        : QString::asprintf("e_vw_v_shift_d_%d", s.vshift));
    }
    // A TX takes the vertical shift only.
    if (pDev->GetDevType() == CQXIDev::E_DT_TX)
        return;
    if (what == 5 || what == 0) {
        pDev->TriggerEvent(s.hshift < 0 ? QString::asprintf("e_vw_h_shift_l_%lld", -qint64(s.hshift))
                                        : QString::asprintf("e_vw_h_shift_r_%d", s.hshift));
    }
    if (what == 5 || what == 2)
        pDev->TriggerEvent(QString::asprintf("e_vw_h_scale_%d", s.hscale));
    if (what == 5 || what == 3)
        pDev->TriggerEvent(QString::asprintf("e_vw_v_scale_%d", s.vscale));
    if (what == 5 || what == 4)
        pDev->TriggerEvent(QString::asprintf("e_vw_delay_kick_%d", s.delay_kick));
}
