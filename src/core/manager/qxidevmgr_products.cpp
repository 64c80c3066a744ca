// The product table: reading config.xml and the lookups by host name and id.
#include "core/manager/qxidevmgr.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

#include "common/booltext.h"
#include "common/paths.h"
#include "core/model/prodidinfo.h"
#include "core/model/qxiprod.h"

namespace {

bool BoolAttr(const QXmlStreamAttributes& attrs, const char* name, bool defaultValue)
{
    return StringToBool(attrs.value(QLatin1String(name)).toString(), defaultValue);
}

QString TextAttr(const QXmlStreamAttributes& attrs, const char* name)
{
    return attrs.value(QLatin1String(name)).toString();
}

// A text that is not a number reads as 0.
int IntAttr(const QXmlStreamAttributes& attrs, const char* name)
{
    return attrs.value(QLatin1String(name)).toString().toInt();
}

void ReadPortFlags(const QXmlStreamAttributes& attrs, const char* name, bool flags[4])
{
    const QStringList items = TextAttr(attrs, name).split(QLatin1Char(','));
    for (const QString& item : items) {
        const int port = AudioPortName2Type(item);
        if (port > 0)
            flags[port] = true;
    }
}

void ReadProduct(const QXmlStreamAttributes& attrs, T_ProdIdInfo& p)
{
    p.id = TextAttr(attrs, "id");
    p.name = TextAttr(attrs, "name");
    p.type = TextAttr(attrs, "type");
    p.tx = TextAttr(attrs, "tx");
    p.video_wall = TextAttr(attrs, "video_wall");
    p.param_prefix = TextAttr(attrs, "param_prefix");
    p.tx_video_input = TextAttr(attrs, "tx_video_input");
    p.force_resolution = TextAttr(attrs, "force_resolution");
    p.ipd_force_resolution = TextAttr(attrs, "ipd_force_resolution");
    p.CVBS_Resolution = TextAttr(attrs, "CVBS_Resolution");
    p.VGA_Resolution = TextAttr(attrs, "VGA_Resolution");
    p.DVID_Resolution = TextAttr(attrs, "DVID_Resolution");
    p.YPbPr_Resolution = TextAttr(attrs, "YPbPr_Resolution");
    p.MS_VGA_Resolu = TextAttr(attrs, "MS_VGA_Resolu");
    p.edidpath = TextAttr(attrs, "edidpath");

    p.rx_monitor = BoolAttr(attrs, "rx_monitor", false);
    p.old_api = BoolAttr(attrs, "old_api", false);
    p.rs232_enable = BoolAttr(attrs, "rs232_enable", false);
    p.ir_enable = BoolAttr(attrs, "ir_enable", false);
    p.cec_enable = BoolAttr(attrs, "cec_enable", false);
    p.vw_multi_tx = BoolAttr(attrs, "vw_multi_tx", false);
    p.vw_advance = BoolAttr(attrs, "vw_advance", false);
    p.vo_mode = BoolAttr(attrs, "vo_mode", false);
    p.audio_delay = BoolAttr(attrs, "audio_delay", false);
    p.map_enable = BoolAttr(attrs, "map_enable", false);
    p.osd_enable = BoolAttr(attrs, "osd_enable", true);
    p.tx_edid_reset_enable = BoolAttr(attrs, "tx_edid_reset_enable", true);
    p.mute_enable = BoolAttr(attrs, "mute_enable", true);
    p.hisi_enable = BoolAttr(attrs, "hisi_enable", true);

    p.tx_if_count = qMax(1, IntAttr(attrs, "tx_if_count"));

    ReadPortFlags(attrs, "vol_gain", p.vol_gain);
    ReadPortFlags(attrs, "vol_phantom_power", p.vol_phantom_power);
    p.vol_count[1] = IntAttr(attrs, "vol_line_in_count");
    p.vol_count[2] = IntAttr(attrs, "vol_line_out_count");
    p.vol_count[3] = IntAttr(attrs, "vol_mic_count");

    bool ok = false;
    int n = TextAttr(attrs, "min_gain").toInt(&ok);
    if (ok)
        p.min_gain = n;
    n = TextAttr(attrs, "max_gain").toInt(&ok);
    if (ok)
        p.max_gain = n;
    n = TextAttr(attrs, "gain_step").toInt(&ok);
    if (ok && n > 0)
        p.gain_step = n;
}

} // namespace

bool CQXIDevMgr::LoadProductConfig()
{
    return LoadProductConfig(GetConfigXmlPath());
}

bool CQXIDevMgr::LoadProductConfig(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcProducts) << Q_FUNC_INFO << "cannot open" << path;
        return false;
    }

    ClearAll();
    ClearProducts();

    QXmlStreamReader xml(&file);
    QString strPath;
    int depth = 0;
    while (!xml.atEnd()) {
        if (xml.readNextStartElement()) {
            strPath += QLatin1Char('/') + xml.name().toString();
            ++depth;
            if (depth == 1 && strPath != QLatin1String("/qxiprod"))
                return false;
            const QXmlStreamAttributes attrs = xml.attributes();
            if (strPath == QLatin1String("/qxiprod")) {
                m_bIrEnable = BoolAttr(attrs, "ir_enable", true);
                m_bRs232Enable = BoolAttr(attrs, "rs232_enable", true);
                m_bCecEnable = BoolAttr(attrs, "cec_enable", true);
                m_bLogEnable = BoolAttr(attrs, "log_enable", true);
                m_bBackupEnable = BoolAttr(attrs, "backup_enalbe", true);
            } else if (strPath == QLatin1String("/qxiprod/product")) {
                if (!BoolAttr(attrs, "show", true))
                    continue;
                auto* p = new T_ProdIdInfo;
                ReadProduct(attrs, *p);
                m_listProduct.append(p);
                m_productByHost.clear();
            }
        } else if (xml.isEndElement()) {
            --depth;
            const int slash = strPath.lastIndexOf(QLatin1Char('/'));
            strPath.truncate(qMax(0, slash));
            // The table ends with its root: whatever follows is no part of it.
            if (depth == 0)
                break;
        }
    }
    if (xml.hasError())
        qCDebug(lcProducts) << Q_FUNC_INFO << path << "stops at line" << xml.lineNumber() << xml.errorString();

    // Partner lists name product ids separated by '|'; an id the table does not hold names nobody.
    const auto addPartners = [this](const QString& ids, QSet<const T_ProdIdInfo*>& partners) {
        const QStringList idList = ids.split(QLatin1Char('|'));
        for (const QString& id : idList) {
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
    return true;
}

void CQXIDevMgr::ClearProducts()
{
    qDeleteAll(m_listProduct);
    m_listProduct.clear();
    m_productByHost.clear();
}

int CQXIDevMgr::GetProductCount() const
{
    return m_listProduct.size();
}

const T_ProdIdInfo* CQXIDevMgr::GetProductAt(int i) const
{
    return m_listProduct.at(i);
}

T_ProdIdInfo* CQXIDevMgr::GetAnyProductByHostName(const QString& hostName)
{
    for (T_ProdIdInfo* p : qAsConst(m_listProduct)) {
        if (p->MatchesHostNameId(hostName))
            return p;
    }
    return nullptr;
}

T_ProdIdInfo* CQXIDevMgr::FindTxRxProduct(const QString& hostName) const
{
    // Every placement check asks this for both units of a pair: the answers are remembered per host name
    // until the table changes (bounded, so a flood of strange names cannot grow it without end).
    const auto it = m_productByHost.constFind(hostName);
    if (it != m_productByHost.constEnd())
        return it.value();
    T_ProdIdInfo* pFound = nullptr;
    // The host name's product id, taken once for the whole table (as MatchesHostNameId compares it).
    const QString productId = T_ProdIdInfo::HostNameProductId(hostName);
    for (T_ProdIdInfo* p : m_listProduct) {
        if (!p->id.isEmpty() && p->id == productId && p->IsTxOrRx()) {
            pFound = p;
            break;
        }
    }
    if (m_productByHost.size() >= 4096)
        m_productByHost.clear();
    m_productByHost.insert(hostName, pFound);
    return pFound;
}

T_ProdIdInfo* CQXIDevMgr::GetProductById(const QString& id)
{
    for (T_ProdIdInfo* p : qAsConst(m_listProduct)) {
        if (p->id == id)
            return p;
    }
    return nullptr;
}

QString CQXIDevMgr::GetDisplayHostName(const QString& hostName)
{
    const T_ProdIdInfo* p = FindTxRxProduct(hostName);
    const int dash = hostName.indexOf(QLatin1Char('-'));
    if (!p || dash < 0)
        return hostName;
    return p->name + hostName.mid(dash);
}

bool CQXIDevMgr::IsLogEnable(CQXIDev*)
{
    return m_bLogEnable;
}

bool CQXIDevMgr::IsBackupEnable(CQXIDev*)
{
    return m_bBackupEnable;
}
