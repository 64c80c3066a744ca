#pragma once
// One product of the product table.

#include <QLoggingCategory>
#include <QSet>
#include <QString>

#include "core/model/devtypes.h"
#include "core/model/qxiprod.h"

// Traces of the product table as it is read ("roomdesk.core.model.products").
Q_DECLARE_LOGGING_CATEGORY(lcProducts)

struct T_ProdIdInfo
{
    T_ProdIdInfo();

    // "raw" (trimmed, any case) is raw; every other text is ts.
    static E_TrasportType TrasportName2Type(const QString& name);

    // The host name up to its first '-' (the whole name when it has none).
    static QString HostNameProductId(const QString& hostName);
    // The id is not empty and equals the host name's product id (type not looked at).
    bool MatchesHostNameId(const QString& hostName) const;
    // E_DT_TX or E_DT_RX when the id matches the host name and the type is "tx" or "rx", else E_DT_UNKNOWN.
    CDevTypes::DevType MatchHostName(const QString& hostName) const;
    // The type text is exactly "tx" or "rx": only such products stand for TX and RX units.
    bool IsTxOrRx() const;

    // Indexed by audio port: 1 line-in, 2 line-out, 3 mic (index 0 is not a port).
    bool vol_gain[4];
    bool vol_phantom_power[4];
    bool vo_mode;
    bool cec_enable;
    bool mute_enable;
    bool map_enable;
    bool old_api;
    bool osd_enable;
    bool rs232_enable;
    bool ir_enable;
    bool rx_monitor;
    bool vw_multi_tx;
    bool vw_advance;
    bool tx_edid_reset_enable;
    bool audio_delay;
    bool hisi_enable;
    // Channel counts per audio port, indexed as above: vol_line_in_count, vol_line_out_count, vol_mic_count.
    int vol_count[4];
    int min_gain;
    int max_gain;
    int gain_step;
    int tx_if_count;
    QString id;
    QString name;
    QString type;
    QString tx;
    QString param_prefix;
    QString tx_video_input;
    QString force_resolution;
    QString video_wall;
    QString edidpath;
    QString ipd_force_resolution;
    QString CVBS_Resolution;
    QString VGA_Resolution;
    QString DVID_Resolution;
    QString YPbPr_Resolution;
    QString MS_VGA_Resolu;
    QSet<const T_ProdIdInfo*> setLinkPartners;       // resolved from tx
    QSet<const T_ProdIdInfo*> setVideoWallPartners;  // resolved from video_wall
};
