// Reading config.xml into the product table, and the manager's look-ups by host name and id.
#include "core/manager/qxidevmgr.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

#include "common/booltext.h"
#include "common/paths.h"
#include "core/model/prodidinfo.h"
#include "core/model/qxiprod.h"

namespace {

// Fills m_products from the XML configuration and passes look-ups on to it. LoadProductConfig
// first drops the manager's units and layouts and the old table, then walks the elements by path:
// the root sets the table-wide switches, and each shown product element becomes one record through
// ReadProduct. Partners are resolved once reading has ended. The attribute helpers decide what a
// missing value means, so a sparse product element still gives a complete record.
bool BoolAttr(const QXmlStreamAttributes& attrs, const char* name, bool defaultValue)
{
    return StringToBool(attrs.value(QLatin1String(name)).toString(), defaultValue);
}

// A missing attribute and an empty one both give an empty string, so callers cannot tell them
// apart.
QString TextAttr(const QXmlStreamAttributes& attrs, const char* name)
{
    return attrs.value(QLatin1String(name)).toString();
}

// A text that is not a number reads as 0.
int IntAttr(const QXmlStreamAttributes& attrs, const char* name)
{
    return attrs.value(QLatin1String(name)).toString().toInt();
}

// Takes a comma-separated list of port names and only sets flags, so an entry not named keeps its
// earlier value. Items are not trimmed: a space after a comma stays part of the name.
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
    // From here on a missing attribute means true: a product has to switch these four off
    // explicitly.
    p.osd_enable = BoolAttr(attrs, "osd_enable", true);
    p.tx_edid_reset_enable = BoolAttr(attrs, "tx_edid_reset_enable", true);
    p.mute_enable = BoolAttr(attrs, "mute_enable", true);
    p.hisi_enable = BoolAttr(attrs, "hisi_enable", true);

    // At least 1: a missing, non-numeric, zero or negative value becomes 1, while "4" stays 4.
    p.tx_if_count = qMax(1, IntAttr(attrs, "tx_if_count"));

    ReadPortFlags(attrs, "vol_gain", p.vol_gain);
    ReadPortFlags(attrs, "vol_phantom_power", p.vol_phantom_power);
    p.vol_count[1] = IntAttr(attrs, "vol_line_in_count");
    p.vol_count[2] = IntAttr(attrs, "vol_line_out_count");
    p.vol_count[3] = IntAttr(attrs, "vol_mic_count");

    // The gains bypass IntAttr because its 0 for a missing text would overwrite the record's
    // initial value; here the value changes only when the text is a number. A written 0 or
    // negative gain is accepted.
    bool ok = false;
    int n = TextAttr(attrs, "min_gain").toInt(&ok);
    if (ok)
        p.min_gain = n;
    n = TextAttr(attrs, "max_gain").toInt(&ok);
    if (ok)
        p.max_gain = n;
    n = TextAttr(attrs, "gain_step").toInt(&ok);
    // A step must also be positive: "2" is taken, "0" and "-1" leave the initial step.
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
    // Opening comes before any clearing, so a file that cannot be opened leaves the model and the
    // old table as they were.
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcProducts) << Q_FUNC_INFO << "cannot open" << path;
        return false;
    }

    // ClearAll emits signals while it empties the model; clearing the table afterwards lets their
    // receivers still find the old products.
    ClearAll();
    m_products.Clear();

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
                m_products.SetEnables(BoolAttr(attrs, "ir_enable", true), BoolAttr(attrs, "rs232_enable", true),
                                      BoolAttr(attrs, "cec_enable", true), BoolAttr(attrs, "log_enable", true),
                                      BoolAttr(attrs, "backup_enalbe", true));
            } else if (strPath == QLatin1String("/qxiprod/product")) {
                // Skipping here keeps depth and strPath right, because the element's end is still
                // read in a later round and undoes both.
                if (!BoolAttr(attrs, "show", true))
                    continue;
                auto* p = new T_ProdIdInfo;
                ReadProduct(attrs, *p);
                m_products.Append(p);
            }
        } else if (xml.isEndElement()) {
            // Leaving an element cuts its name off the path: "/qxiprod/product" becomes
            // "/qxiprod", and that becomes empty at the root's end.
            --depth;
            const int slash = strPath.lastIndexOf(QLatin1Char('/'));
            strPath.truncate(qMax(0, slash));
            // The table ends with its root: whatever follows is no part of it.
            if (depth == 0)
                break;
        }
    }
    // A break in the XML is only logged: the products read before it stay and the load still
    // returns true.
    if (xml.hasError())
        qCDebug(lcProducts) << Q_FUNC_INFO << path << "stops at line" << xml.lineNumber() << xml.errorString();

    m_products.ResolvePartners();
    return true;
}

int CQXIDevMgr::GetProductCount() const
{
    return m_products.GetProductCount();
}

// Callers walk i from 0 to GetProductCount() - 1 and use the record without a null check.
const T_ProdIdInfo* CQXIDevMgr::GetProductAt(int i) const
{
    return m_products.GetProductAt(i);
}

T_ProdIdInfo* CQXIDevMgr::GetAnyProductByHostName(const QString& hostName)
{
    return m_products.GetAnyProductByHostName(hostName);
}

T_ProdIdInfo* CQXIDevMgr::GetProductById(const QString& id)
{
    return m_products.GetProductById(id);
}

QString CQXIDevMgr::GetDisplayHostName(const QString& hostName)
{
    return m_products.GetDisplayHostName(hostName);
}

// log_enable and backup_enalbe are read from the root element only; ReadProduct takes no value of
// its own for either.
bool CQXIDevMgr::IsLogEnable(CQXIDev* pDev)
{
    return m_products.IsLogEnable(pDev);
}

bool CQXIDevMgr::IsBackupEnable(CQXIDev* pDev)
{
    return m_products.IsBackupEnable(pDev);
}
