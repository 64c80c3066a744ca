/*
 * Gives a product record its defaults and matches it against host names. The part of a host name
 * before its first '-' is compared with the record's id, and only on a match does the type text
 * decide between TX and RX.
 */
#include "core/model/prodidinfo.h"

#include <QDebug>

#include "common/tracecategory.h"

QXI_TRACE_CATEGORY(lcProducts, "roomdesk.core.model.products")

T_ProdIdInfo::T_ProdIdInfo()
    : vo_mode(false)
    , cec_enable(false)
    , mute_enable(true)
    , map_enable(false)
    , old_api(true)
    , osd_enable(false)
    , rs232_enable(false)
    , ir_enable(false)
    , rx_monitor(false)
    , vw_multi_tx(false)
    , vw_advance(false)
    , tx_edid_reset_enable(true)
    , audio_delay(false)
    , hisi_enable(true)
    , min_gain(6)
    , max_gain(24)
    , gain_step(6)
    , tx_if_count(1)
{
    for (int i = 0; i < 4; ++i) {
        vol_gain[i] = false;
        vol_phantom_power[i] = false;
        vol_count[i] = 0;
    }
}

E_TrasportType T_ProdIdInfo::TrasportName2Type(const QString& name)
{
    qCDebug(lcProducts) << Q_FUNC_INFO << name;
    return name.trimmed().toLower() == QLatin1String("raw") ? E_TT_RAW : E_TT_TS;
}

QString T_ProdIdInfo::HostNameProductId(const QString& hostName)
{
    const int dash = hostName.indexOf(QLatin1Char('-'));
    // A name such as "ABC-0012" gives "ABC". One that starts with '-' gives an empty id, which
    // matches no record.
    return dash < 0 ? hostName : hostName.left(dash);
}

bool T_ProdIdInfo::MatchesHostNameId(const QString& hostName) const
{
    // The comparison is case-sensitive. Without the empty test a record that has no id would match
    // an empty host name.
    return !id.isEmpty() && id == HostNameProductId(hostName);
}

bool T_ProdIdInfo::IsTxOrRx() const
{
    return type == QLatin1String("tx") || type == QLatin1String("rx");
}

CDevTypes::DevType T_ProdIdInfo::MatchHostName(const QString& hostName) const
{
    if (!MatchesHostNameId(hostName))
        return CDevTypes::E_DT_UNKNOWN;
    if (type == QLatin1String("tx"))
        return CDevTypes::E_DT_TX;
    if (type == QLatin1String("rx"))
        return CDevTypes::E_DT_RX;
    // Reached when the id matches but the type is neither text, so E_DT_UNKNOWN alone does not
    // mean a foreign id.
    return CDevTypes::E_DT_UNKNOWN;
}
