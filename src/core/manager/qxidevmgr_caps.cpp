// Product of a unit, capability queries and the pair checks of the placement rules: the product table answers.
#include "core/manager/qxidevmgr.h"

#include "core/model/prodidinfo.h"
#include "core/unit/qxidev.h"

// Forwards questions about a unit's product and features to m_products, without checking an
// argument or caching an answer: a unit pointer, null included, reaches the table as it came.
// LoadProductConfig has to fill the table first. It also clears and refills it, so an answer can
// change after a reload.
T_ProdIdInfo* CQXIDevMgr::GetProductByHostName(const QString& hostName, CQXIDev::DevType* pType)
{
    return m_products.GetProductByHostName(hostName, pType);
}

// LoadProductConfig clears the table and appends newly allocated records, so fetch the record
// again after a reload instead of keeping the pointer.
const T_ProdIdInfo* CQXIDevMgr::GetProduct(CQXIDev* pDev)
{
    return m_products.GetProduct(pDev);
}

QString CQXIDevMgr::GetEdidPath(CQXIDev* pDev)
{
    return m_products.GetEdidPath(pDev);
}

bool CQXIDevMgr::IsVideoWallEnable(CQXIDev* pDev)
{
    return m_products.IsVideoWallEnable(pDev);
}

// ReadProduct takes osd_enable as true when config.xml leaves it out, whereas rx_monitor, for one,
// has to be switched on there.
bool CQXIDevMgr::IsOsdEnable(CQXIDev* pDev)
{
    return m_products.IsOsdEnable(pDev);
}

bool CQXIDevMgr::IsRxMonitorEnable(CQXIDev* pDev)
{
    return m_products.IsRxMonitorEnable(pDev);
}

bool CQXIDevMgr::IsVideoConfigEnable(CQXIDev* pDev)
{
    return m_products.IsVideoConfigEnable(pDev);
}

bool CQXIDevMgr::IsAudioEnable(CQXIDev* pDev)
{
    return m_products.IsAudioEnable(pDev);
}

bool CQXIDevMgr::IsTxEdidResetEnable(CQXIDev* pDev)
{
    return m_products.IsTxEdidResetEnable(pDev);
}

bool CQXIDevMgr::IsHisiEnable(CQXIDev* pDev)
{
    return m_products.IsHisiEnable(pDev);
}

bool CQXIDevMgr::IsMuteEnable(CQXIDev* pDev)
{
    return m_products.IsMuteEnable(pDev);
}

bool CQXIDevMgr::IsMapEnable(CQXIDev* pDev)
{
    return m_products.IsMapEnable(pDev);
}

bool CQXIDevMgr::IsAudioDelayEnable(CQXIDev* pDev)
{
    return m_products.IsAudioDelayEnable(pDev);
}

bool CQXIDevMgr::IsVoModeEnable(CQXIDev* pDev)
{
    return m_products.IsVoModeEnable(pDev);
}

bool CQXIDevMgr::IsVwMultiTxEnable(CQXIDev* pDev)
{
    return m_products.IsVwMultiTxEnable(pDev);
}

bool CQXIDevMgr::IsVwAdvanceEnable(CQXIDev* pDev)
{
    return m_products.IsVwAdvanceEnable(pDev);
}

// config.xml can carry ir_enable, rs232_enable and cec_enable on the root and on a product, with
// opposite defaults when left out: true on the root, false on the product.
bool CQXIDevMgr::IsIrEnable(CQXIDev* pDev)
{
    return m_products.IsIrEnable(pDev);
}

bool CQXIDevMgr::IsRs232Enable(CQXIDev* pDev)
{
    return m_products.IsRs232Enable(pDev);
}

bool CQXIDevMgr::IsCecEnable(CQXIDev* pDev)
{
    return m_products.IsCecEnable(pDev);
}

bool CQXIDevMgr::IsCompatible(CQXIDev* pDev1, CQXIDev* pDev2)
{
    return m_products.IsCompatible(pDev1, pDev2);
}

bool CQXIDevMgr::IsMultiChannelCompatible(const QList<CQXIDev*>& txList, CQXIDev* pRx)
{
    return m_products.IsMultiChannelCompatible(txList, pRx);
}

bool CQXIDevMgr::IsVideoWallCompatible(CQXIDev* pDev1, CQXIDev* pDev2)
{
    return m_products.IsVideoWallCompatible(pDev1, pDev2);
}
