// Product of a unit, capability queries and the pair checks of the placement rules.
#include "core/manager/qxidevmgr.h"

#include "core/model/prodidinfo.h"
#include "core/unit/qxidev.h"

namespace {

// The type a product stands for: tx -> TX, rx -> RX.
CQXIDev::DevType ProductDevType(const T_ProdIdInfo* p)
{
    if (p->type == QLatin1String("tx"))
        return CQXIDev::E_DT_TX;
    if (p->type == QLatin1String("rx"))
        return CQXIDev::E_DT_RX;
    return CQXIDev::E_DT_UNKNOWN;
}

bool HasVideoConfig(const T_ProdIdInfo* p)
{
    return !p->tx_video_input.isEmpty() || !p->force_resolution.isEmpty() || !p->ipd_force_resolution.isEmpty()
        || !p->CVBS_Resolution.isEmpty() || !p->VGA_Resolution.isEmpty() || !p->DVID_Resolution.isEmpty()
        || !p->YPbPr_Resolution.isEmpty();
}

bool HasAudio(const T_ProdIdInfo* p)
{
    return p->vol_count[1] > 0 || p->vol_count[2] > 0 || p->vol_count[3] > 0;
}

bool IsRx(CQXIDev* pDev)
{
    return pDev->GetDevType() == CQXIDev::E_DT_RX;
}

// The test of one product flag.
auto Flag(bool T_ProdIdInfo::*pFlag)
{
    return [pFlag](const T_ProdIdInfo* p) { return p->*pFlag; };
}

// Of two different units of different types, one of them a TX: that TX and the other unit.
bool SplitTxPair(CQXIDev* pDev1, CQXIDev* pDev2, CQXIDev*& pTx, CQXIDev*& pOther)
{
    if (!pDev1 || !pDev2 || pDev1 == pDev2 || pDev1->GetDevType() == pDev2->GetDevType())
        return false;
    pTx = pDev1->GetDevType() == CQXIDev::E_DT_TX ? pDev1
        : pDev2->GetDevType() == CQXIDev::E_DT_TX ? pDev2 : nullptr;
    if (!pTx)
        return false;
    pOther = pTx == pDev1 ? pDev2 : pDev1;
    return true;
}

} // namespace

T_ProdIdInfo* CQXIDevMgr::GetProductByHostName(const QString& hostName, CQXIDev::DevType* pType)
{
    T_ProdIdInfo* p = FindTxRxProduct(hostName);
    if (p && pType)
        *pType = p->MatchHostName(hostName);
    return p;
}

const T_ProdIdInfo* CQXIDevMgr::GetProduct(CQXIDev* pDev)
{
    static const T_ProdIdInfo s_default;
    if (pDev) {
        // A TX or RX product whose id is the host name's (MatchHostName's test), the id taken once.
        const QString productId = T_ProdIdInfo::HostNameProductId(pDev->GetHostName());
        for (const T_ProdIdInfo* p : qAsConst(m_listProduct)) {
            if (!p->id.isEmpty() && p->id == productId && p->IsTxOrRx())
                return p;
        }
    }
    return &s_default;
}

T_ProdIdInfo* CQXIDevMgr::ProductOf(CQXIDev* pDev)
{
    return pDev ? GetProductByHostName(pDev->GetHostName()) : nullptr;
}

template <typename Pred>
bool CQXIDevMgr::AnyProduct(Pred pred) const
{
    const QList<T_ProdIdInfo*> products = m_listProduct;
    for (const T_ProdIdInfo* p : products) {
        if (pred(p))
            return true;
    }
    return false;
}

template <typename Pred>
bool CQXIDevMgr::HasFeature(CQXIDev* pDev, Pred pred)
{
    if (!pDev)
        return AnyProduct(pred);
    const T_ProdIdInfo* p = ProductOf(pDev);
    return p && pred(p);
}

QString CQXIDevMgr::GetEdidPath(CQXIDev* pDev)
{
    const T_ProdIdInfo* p = ProductOf(pDev);
    return p ? p->edidpath : QString();
}

bool CQXIDevMgr::IsVideoWallEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, [pDev](const T_ProdIdInfo* p) {
        return !p->setVideoWallPartners.isEmpty() && (!pDev || ProductDevType(p) == pDev->GetDevType());
    });
}

bool CQXIDevMgr::IsOsdEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, [pDev](const T_ProdIdInfo* p) { return p->osd_enable && (!pDev || IsRx(pDev)); });
}

bool CQXIDevMgr::IsRxMonitorEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, [pDev](const T_ProdIdInfo* p) { return p->rx_monitor && (!pDev || IsRx(pDev)); });
}

bool CQXIDevMgr::IsVideoConfigEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, HasVideoConfig);
}

bool CQXIDevMgr::IsAudioEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, HasAudio);
}

bool CQXIDevMgr::IsTxEdidResetEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::tx_edid_reset_enable));
}

bool CQXIDevMgr::IsHisiEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::hisi_enable));
}

bool CQXIDevMgr::IsMuteEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::mute_enable));
}

bool CQXIDevMgr::IsMapEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::map_enable));
}

bool CQXIDevMgr::IsAudioDelayEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::audio_delay));
}

bool CQXIDevMgr::IsVoModeEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::vo_mode));
}

bool CQXIDevMgr::IsVwMultiTxEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::vw_multi_tx));
}

bool CQXIDevMgr::IsVwAdvanceEnable(CQXIDev* pDev)
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::vw_advance));
}

bool CQXIDevMgr::IsIrEnable(CQXIDev* pDev)
{
    return m_bIrEnable && HasFeature(pDev, Flag(&T_ProdIdInfo::ir_enable));
}

bool CQXIDevMgr::IsRs232Enable(CQXIDev* pDev)
{
    return m_bRs232Enable && HasFeature(pDev, Flag(&T_ProdIdInfo::rs232_enable));
}

bool CQXIDevMgr::IsCecEnable(CQXIDev* pDev)
{
    return m_bCecEnable && HasFeature(pDev, Flag(&T_ProdIdInfo::cec_enable));
}

bool CQXIDevMgr::IsCompatible(CQXIDev* pDev1, CQXIDev* pDev2)
{
    CQXIDev* pTx = nullptr;
    CQXIDev* pRx = nullptr;
    if (!SplitTxPair(pDev1, pDev2, pTx, pRx))
        return false;
    const T_ProdIdInfo* txProduct = ProductOf(pTx);
    const T_ProdIdInfo* rxProduct = ProductOf(pRx);
    if (!txProduct || !rxProduct)
        return false;
    return rxProduct->setLinkPartners.contains(txProduct);
}

bool CQXIDevMgr::IsMultiChannelCompatible(const QList<CQXIDev*>& txList, CQXIDev* pRx)
{
    if (txList.isEmpty() || !pRx)
        return false;
    const T_ProdIdInfo* rxProduct = ProductOf(pRx);
    if (!rxProduct || !rxProduct->rx_monitor || rxProduct->setLinkPartners.isEmpty())
        return false;
    for (CQXIDev* pTx : txList) {
        const T_ProdIdInfo* txProduct = ProductOf(pTx);
        if (!txProduct || !rxProduct->setLinkPartners.contains(txProduct))
            return false;
    }
    return true;
}

bool CQXIDevMgr::IsVideoWallCompatible(CQXIDev* pDev1, CQXIDev* pDev2)
{
    CQXIDev* pTx = nullptr;
    CQXIDev* pOther = nullptr;
    if (!SplitTxPair(pDev1, pDev2, pTx, pOther))
        return false;
    const T_ProdIdInfo* txProduct = ProductOf(pTx);
    if (!txProduct || txProduct->setVideoWallPartners.isEmpty())
        return false;
    const T_ProdIdInfo* otherProduct = ProductOf(pOther);
    if (!otherProduct || otherProduct->setVideoWallPartners.isEmpty())
        return false;
    return txProduct->setVideoWallPartners.contains(otherProduct)
        && otherProduct->setVideoWallPartners.contains(txProduct);
}
