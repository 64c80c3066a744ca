// The product table: look-ups by host name and id, the product of a unit, capability queries and the pair
// checks of the placement rules.
#include "core/manager/producttable.h"

#include <QSet>
#include <QStringList>

#include "core/unit/qxidev.h"

namespace {

// The type a product stands for: tx -> TX, rx -> RX.
CQXIDev::DevType ProductDevType(const T_ProdIdInfo* p)
{
    // The comparison is exact and case-sensitive; other text gives the unknown type.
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
    // Index 0 is not looked at, so a product with a count there alone has no audio by this test.
    return p->vol_count[1] > 0 || p->vol_count[2] > 0 || p->vol_count[3] > 0;
}

bool IsRx(CQXIDev* pDev)
{
    return pDev->GetDevType() == CQXIDev::E_DT_RX;
}

// The test of one product flag.
auto Flag(bool T_ProdIdInfo::*pFlag)
{
    // Wraps a pointer to a bool member as a predicate, so plain flags can go through HasFeature
    // like the longer tests.
    return [pFlag](const T_ProdIdInfo* p) { return p->*pFlag; };
}

// Of two different units of different types, one of them a TX: that TX and the other unit.
bool SplitTxPair(CQXIDev* pDev1, CQXIDev* pDev2, CQXIDev*& pTx, CQXIDev*& pOther)
{
    // The order of the two units does not matter. Equal types are refused first, so at most one
    // unit is a TX below. pOther need not be an RX: a unit of unknown type passes too. The outputs
    // are meaningful only when the result is true.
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

CProductTable::CProductTable(const CQXIDevMgr* pOwner)
    : CProductLookup(pOwner)
{
}

CProductTable::~CProductTable()
{
    Clear();
}

// ---------------------------------------------------------------------------------------------
// Filling

void CProductTable::Clear()
{
    // The table owns its products. The host-name cache and the partner sets hold plain pointers to
    // them, so the cache must be emptied along with the list, and product pointers handed out
    // earlier are invalid afterwards.
    qDeleteAll(m_listProduct);
    m_listProduct.clear();
    m_productByHost.clear();
}

// Takes ownership of pProduct; Clear deletes it. The cache is dropped because it also remembers
// misses: a host name that matched nothing before may match the new product.
void CProductTable::Append(T_ProdIdInfo* pProduct)
{
    m_listProduct.append(pProduct);
    m_productByHost.clear();
}

// The first three switches are combined with the product's own flag in the queries; log and backup
// are answered by the switch alone.
void CProductTable::SetEnables(bool bIr, bool bRs232, bool bCec, bool bLog, bool bBackup)
{
    m_bIrEnable = bIr;
    m_bRs232Enable = bRs232;
    m_bCecEnable = bCec;
    m_bLogEnable = bLog;
    m_bBackupEnable = bBackup;
}

// Turns the partner id texts into pointer sets that the pair checks can search directly. It must
// run after the products are appended, since an id missing at that moment is skipped. Running it
// again adds to the sets without clearing them.
void CProductTable::ResolvePartners()
{
    // Partner lists name product ids separated by '|'; an id the table does not hold names nobody.
    const auto addPartners = [this](const QString& ids, QSet<const T_ProdIdInfo*>& partners) {
        const QStringList idList = ids.split(QLatin1Char('|'));
        for (const QString& id : idList) {
            // Splitting "a||b" yields an empty part, which must not be looked up: it would match a
            // product whose id is empty.
            if (id.isEmpty())
                continue;
            if (const T_ProdIdInfo* partner = GetProductById(id))
                partners.insert(partner);
        }
    };
    for (T_ProdIdInfo* p : qAsConst(m_listProduct)) {
        addPartners(p->tx, p->setLinkPartners);
        addPartners(p->video_wall, p->setVideoWallPartners);
    }
}

// ---------------------------------------------------------------------------------------------
// Look-ups

T_ProdIdInfo* CProductTable::GetAnyProductByHostName(const QString& hostName) const
{
    // Unlike FindTxRxProduct, this accepts products of other types as well and searches the list
    // each time.
    for (T_ProdIdInfo* p : m_listProduct) {
        if (p->MatchesHostNameId(hostName))
            return p;
    }
    return nullptr;
}

T_ProdIdInfo* CProductTable::FindTxRxProduct(const QString& hostName) const
{
    // Every placement check asks this for both units of a pair: the answers are remembered per host name
    // until the table changes (bounded, so a flood of strange names cannot grow it without end).
    const auto it = m_productByHost.constFind(hostName);
    // The remembered value may be null, meaning that the name is known to have no product; the
    // list is not searched again for it.
    if (it != m_productByHost.constEnd())
        return it.value();
    T_ProdIdInfo* pFound = nullptr;
    // The host name's product id, taken once for the whole table (as MatchesHostNameId compares it).
    const QString productId = T_ProdIdInfo::HostNameProductId(hostName);
    for (T_ProdIdInfo* p : m_listProduct) {
        // The test for an empty id keeps a product without one from matching a host name that
        // yields no product id. The first match in list order wins.
        if (!p->id.isEmpty() && p->id == productId && p->IsTxOrRx()) {
            pFound = p;
            break;
        }
    }
    // At 4096 names the whole cache is emptied before the new one goes in; the cost is only a
    // repeated search. Note that this const look-up writes to the cache, so concurrent calls need
    // outside locking.
    if (m_productByHost.size() >= 4096)
        m_productByHost.clear();
    m_productByHost.insert(hostName, pFound);
    return pFound;
}

T_ProdIdInfo* CProductTable::GetProductById(const QString& id) const
{
    for (T_ProdIdInfo* p : m_listProduct) {
        if (p->id == id)
            return p;
    }
    return nullptr;
}

// pType is written only when a product is found; otherwise it keeps the caller's value.
T_ProdIdInfo* CProductTable::GetProductByHostName(const QString& hostName, CDevTypes::DevType* pType) const
{
    T_ProdIdInfo* p = FindTxRxProduct(hostName);
    if (p && pType)
        *pType = p->MatchHostName(hostName);
    return p;
}

// Never returns null: a unit without a product gets one shared default entry, so callers can read
// fields without a test. Code that must tell the two cases apart uses ProductOf.
const T_ProdIdInfo* CProductTable::GetProduct(CQXIDev* pDev) const
{
    static const T_ProdIdInfo s_default;
    const T_ProdIdInfo* p = ProductOf(pDev);
    return p ? p : &s_default;
}

T_ProdIdInfo* CProductTable::ProductOf(CQXIDev* pDev) const
{
    return pDev ? GetProductByHostName(pDev->GetHostName()) : nullptr;
}

QString CProductTable::GetDisplayHostName(const QString& hostName) const
{
    const T_ProdIdInfo* p = FindTxRxProduct(hostName);
    const int dash = hostName.indexOf(QLatin1Char('-'));
    // Only the part before the first dash is replaced. With a product named "Box", "abc-12-3"
    // becomes "Box-12-3"; a name without a dash or a product is returned as it is.
    if (!p || dash < 0)
        return hostName;
    return p->name + hostName.mid(dash);
}

QString CProductTable::GetEdidPath(CQXIDev* pDev) const
{
    const T_ProdIdInfo* p = ProductOf(pDev);
    return p ? p->edidpath : QString();
}

// ---------------------------------------------------------------------------------------------
// Capability queries

template <typename Pred>
bool CProductTable::AnyProduct(Pred pred) const
{
    const QList<T_ProdIdInfo*> products = m_listProduct;
    for (const T_ProdIdInfo* p : products) {
        if (pred(p))
            return true;
    }
    return false;
}

// A null unit asks whether some product in the table has the feature; a real unit asks about its
// own product and gets false if it has none. A predicate that captures pDev must therefore cope
// with null.
template <typename Pred>
bool CProductTable::HasFeature(CQXIDev* pDev, Pred pred) const
{
    if (!pDev)
        return AnyProduct(pred);
    const T_ProdIdInfo* p = ProductOf(pDev);
    return p && pred(p);
}

// Depends on ResolvePartners having filled the partner sets; until then the answer is false. For a
// real unit the product's type must also agree with the type the unit reports.
bool CProductTable::IsVideoWallEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, [pDev](const T_ProdIdInfo* p) {
        return !p->setVideoWallPartners.isEmpty() && (!pDev || ProductDevType(p) == pDev->GetDevType());
    });
}

bool CProductTable::IsOsdEnable(CQXIDev* pDev) const
{
    // The flag counts only for an RX, so a TX gets false even if its product sets it. For a null
    // unit the flag alone decides.
    return HasFeature(pDev, [pDev](const T_ProdIdInfo* p) { return p->osd_enable && (!pDev || IsRx(pDev)); });
}

bool CProductTable::IsRxMonitorEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, [pDev](const T_ProdIdInfo* p) { return p->rx_monitor && (!pDev || IsRx(pDev)); });
}

bool CProductTable::IsVideoConfigEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, HasVideoConfig);
}

bool CProductTable::IsAudioEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, HasAudio);
}

bool CProductTable::IsTxEdidResetEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::tx_edid_reset_enable));
}

bool CProductTable::IsHisiEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::hisi_enable));
}

bool CProductTable::IsMuteEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::mute_enable));
}

bool CProductTable::IsMapEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::map_enable));
}

bool CProductTable::IsAudioDelayEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::audio_delay));
}

bool CProductTable::IsVoModeEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::vo_mode));
}

bool CProductTable::IsVwMultiTxEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::vw_multi_tx));
}

bool CProductTable::IsVwAdvanceEnable(CQXIDev* pDev) const
{
    return HasFeature(pDev, Flag(&T_ProdIdInfo::vw_advance));
}

bool CProductTable::IsIrEnable(CQXIDev* pDev) const
{
    // The table-wide switch comes first: while it is off, the answer is false whatever the product
    // says, even for a null unit.
    return m_bIrEnable && HasFeature(pDev, Flag(&T_ProdIdInfo::ir_enable));
}

bool CProductTable::IsRs232Enable(CQXIDev* pDev) const
{
    return m_bRs232Enable && HasFeature(pDev, Flag(&T_ProdIdInfo::rs232_enable));
}

bool CProductTable::IsCecEnable(CQXIDev* pDev) const
{
    return m_bCecEnable && HasFeature(pDev, Flag(&T_ProdIdInfo::cec_enable));
}

bool CProductTable::IsLogEnable(CQXIDev*) const
{
    // Neither the unit nor its product plays a part, so this holds for null and unknown units too.
    return m_bLogEnable;
}

bool CProductTable::IsBackupEnable(CQXIDev*) const
{
    return m_bBackupEnable;
}

// ---------------------------------------------------------------------------------------------
// Pair checks

bool CProductTable::IsCompatible(CQXIDev* pDev1, CQXIDev* pDev2) const
{
    // The units may come in either order, but only the RX product's partner set is read. If the TX
    // product lists the RX and the RX product does not list the TX, the link is refused.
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

bool CProductTable::IsMultiChannelCompatible(const QList<CQXIDev*>& txList, CQXIDev* pRx) const
{
    if (txList.isEmpty() || !pRx)
        return false;
    const T_ProdIdInfo* rxProduct = ProductOf(pRx);
    // The rx_monitor flag is required even for a list of one TX, so this is stricter than
    // IsCompatible: a single TX can pass there and fail here.
    if (!rxProduct || !rxProduct->rx_monitor || rxProduct->setLinkPartners.isEmpty())
        return false;
    // One unknown or unlisted TX refuses the whole list. A TX that occurs twice is merely tested
    // twice.
    for (CQXIDev* pTx : txList) {
        const T_ProdIdInfo* txProduct = ProductOf(pTx);
        if (!txProduct || !rxProduct->setLinkPartners.contains(txProduct))
            return false;
    }
    return true;
}

bool CProductTable::IsVideoWallCompatible(CQXIDev* pDev1, CQXIDev* pDev2) const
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
    // A wall needs agreement from both sides, unlike a link: if A lists B but B does not list A,
    // the pair is refused.
    return txProduct->setVideoWallPartners.contains(otherProduct)
        && otherProduct->setVideoWallPartners.contains(txProduct);
}
