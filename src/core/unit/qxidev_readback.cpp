// Reading a unit's settings back, and how each answer lands in the model.
#include "core/unit/qxidev.h"

#include <QStringList>

#include "core/comm/basecomm.h"
#include "core/model/prodidinfo.h"
#include "core/model/productlookup.h"
#include "core/model/qxiprod.h"

namespace {

// Each percent sign followed by two hexadecimal digits becomes that byte; every other byte stays.
QString PercentDecode(const QByteArray& value)
{
    // Minus one marks a character that is no hexadecimal digit; zero could not serve, being the
    // value of a valid digit.
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    QByteArray out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        // Both digits must lie inside the value, so a trailing "%4" is copied as it stands, as is
        // "%zz". In "Hall%201" the digits 2 and 0 join to 0x20, a space, which gives "Hall 1".
        if (c == '%' && i + 2 < value.size()) {
            const int hi = hex(value.at(i + 1));
            const int lo = hex(value.at(i + 2));
            if (hi >= 0 && lo >= 0) {
                out.append(char((hi << 4) | lo));
                i += 2;
                continue;
            }
        }
        out.append(c);
    }
    // Converted only when all the bytes are in place, because one character may span several
    // escapes: "%C3%A9" is a single letter.
    return QString::fromUtf8(out);
}


// A port added here also needs its "fvo" name and its resolution branch in slotOnReadParam;
// without the name its answer would go to ParseParamValue instead.
const char* const kOutputPorts[] = {"CVBS", "VGA", "DVI-D", "YPbPr"};

} // namespace

// Cuts the host name at its last dash and compares what stands before it, so a prefix that holds
// dashes itself stays whole: "A-B-12" is compared as "A-B". A name without a dash is compared in
// full.
bool CQXIDev::IsControllerHostName(const QString& hostName)
{
    const int dash = hostName.lastIndexOf(QLatin1Char('-'));
    return (dash >= 0 ? hostName.left(dash) : hostName) == QLatin1String(STR_CB520);
}

bool CQXIDev::UpdateFromDev()
{
    return UpdateFromDev(true);
}

// Hands the channel one read after another; each answer comes back through slotOnReadParam. True
// therefore means that the reads were requested, not that the model is up to date. With isGetName
// false the unit is not asked for its name.
bool CQXIDev::UpdateFromDev(bool isGetName)
{
    // CheckConnect also returns true when it has merely started the retry timer. For a unit that
    // is not on telnet, Connect makes no channel, so the pointer needs its own test.
    if (!CheckConnect() || !m_pComm)
        return false;

    // A failed read leaves these three as they are in slotOnReadParam, so they are emptied here;
    // otherwise a setting the unit no longer reports would keep its old value.
    m_strVoMode.clear();
    m_strVi.clear();
    m_strChSelect.clear();

    if (isGetName)
        m_pComm->ReadParam("name", 1);
    // The outcome arrives in slotOnVertifyDevId, where a failure stops the retry timer and marks
    // all attempts as used up.
    m_pComm->VerifyDevId(m_emDevType == E_DT_TX);

    m_pComm->ReadParam("ethaddr", 0);
    for (const char* name : {"ip_mode", "netmask", "multicast_ip", "ch_select", "scene", "s_row_count", "s_col_count"})
        m_pComm->ReadParam(name, 1);

    // Without a product table both flags are false, and the wall, parameter and audio reads below
    // drop out.
    const CProductLookup* pProducts = Products();
    const bool bVideoWall = pProducts && pProducts->IsVideoWallEnable(this);
    const bool bVideoConfig = pProducts && pProducts->IsVideoConfigEnable(this);

    // An E_DT_RX unit is asked for its video options whatever the product table says; for the
    // others that depends on bVideoConfig. The two wall lists differ as well, so a new wall
    // parameter may have to go into both.
    if (m_emDevType == E_DT_RX) {
        m_pComm->ReadOption("vi");
        m_pComm->ReadOption("fvo");
        for (const char* port : kOutputPorts)
            m_pComm->ReadPortOption("fvo", port);
        m_pComm->ReadParam("s_row", 1);
        m_pComm->ReadParam("s_col", 1);
        if (bVideoWall) {
            for (const char* name : {"s_vw_name", "vw_h_shift", "vw_v_shift", "vw_h_scale", "vw_v_scale",
                                     "vw_delay_kick"})
                m_pComm->ReadParam(name, 1);
        }
    } else {
        if (bVideoConfig) {
            m_pComm->ReadOption("vi");
            m_pComm->ReadOption("vo");
            m_pComm->ReadOption("fvo");
            for (const char* port : kOutputPorts)
                m_pComm->ReadPortOption("fvo", port);
        }
        if (bVideoWall) {
            for (const char* name : {"en_video_wall", "s_vw_name", "s_vw_mode", "s_vw_pos_row", "s_vw_pos_col",
                                     "s_vw_row_count", "s_vw_col_count", "s_vw_row", "vw_moninfo_ha",
                                     "vw_moninfo_ht", "vw_moninfo_va", "vw_moninfo_vt", "vw_v_shift"})
                m_pComm->ReadParam(name, 1);
        }
    }

    // The number of reads per audio port comes from the product found by host name; an unknown
    // host name gives no audio reads at all.
    const T_ProdIdInfo* pProduct = pProducts ? pProducts->GetProductByHostName(m_strHostName) : nullptr;
    for (int port = FirstAudioPortType(); port != 0; port = NextAudioPortType(port)) {
        if (!pProduct)
            continue;
        const int count = pProduct->vol_count[port];
        // A "mic" port gets one extra read with index -1 ahead of its numbered ones: a count of 2
        // asks for -1, 0 and 1, a count of 0 for nothing.
        if (count > 0 && AudioPortType2Name(port) == QLatin1String("mic"))
            m_pComm->ReadConfig(AudioPortOption(port, -1));
        for (int i = 0; i < count; ++i)
            m_pComm->ReadConfig(AudioPortOption(port, i));
    }

    if (bVideoConfig) {
        // Zero both starts the walk over the parameter types and ends it, so no real type may use
        // it as its id.
        for (int id = NextParamType(0); id != 0; id = NextParamType(id)) {
            if (ParamHasValue(id))
                m_pComm->ReadConfig(ParamOption(id));
        }
    }

    // Emptied before the new request, so that text from an earlier reading cannot pass for the
    // answer to this one.
    m_strSinkInfo.clear();
    m_strEdid.clear();
    m_pComm->SetInfoFile(pProducts ? pProducts->GetEdidPath(this) : QString());
    m_pComm->CatInfoFile();
    return true;
}

// Common end of the channel's parameter, option and config answers: Connect ties all three signals
// to this slot, and the name alone decides where a value lands. Listeners get OnReadParam for
// failed and successful answers alike.
void CQXIDev::slotOnReadParam(QByteArray strParamName, QByteArray strParamValue, E_CommResult eResult)
{
    emit OnProgressLog(tr("'%1' read param name='%2', value='%3'")
                           .arg(GetDisplayHostName(), QString::fromUtf8(strParamName),
                                QString::fromUtf8(strParamValue)));

    // Only the scene, sink information and EDID are emptied on failure; other fields keep their
    // last known value.
    if (eResult != E_CR_SUCCEED) {
        if (strParamName == "scene") {
            m_strSceneName.clear();
        } else if (strParamName == "name") {
            // A unit that never had a name set answers that it has none: the alias the operator gave
            // stays; only a name the unit gives replaces it.
        } else if (strParamName == "sinkinfo") {
            m_strSinkInfo.clear();
        } else if (strParamName == "edid") {
            m_strEdid.clear();
        }
        emit OnReadParam(this, strParamName, strParamValue, eResult);
        return;
    }

    const QByteArray& name = strParamName;
    const QByteArray& value = strParamValue;
    const QString text = QString::fromUtf8(value);

    if (name == "name") {
        // Compared after decoding, so OnNameChanged is emitted only when the name really differs.
        const QString alias = PercentDecode(value);
        if (alias != m_strName) {
            m_strName = alias;
            emit OnNameChanged(this);
        }
    } else if (name == "sinkinfo") {
        m_strSinkInfo = text;
    } else if (name == "ip_mode") {
        // Any other answer, an empty one included, counts as E_IM_AUTOIP.
        if (value == "dhcp")
            m_emIPMode = E_IM_DHCP;
        else if (value == "static")
            m_emIPMode = E_IM_STATIC;
        else
            m_emIPMode = E_IM_AUTOIP;
    } else if (name == "ipaddr") {
        SetIpAddr(text); // a reply that is no address leaves the one known
    } else if (name == "netmask") {
        SetNetmask(text);
    } else if (name == "ethaddr") {
        m_strEthAddr = text;
    } else if (name == "hostname_id") {
        m_strHostNameId = text;
    } else if (name == "hostname") {
        SetHostName(text, false);
    } else if (name == "ch_select") {
        m_strChSelect = text;
    } else if (name == "multicast_ip") {
        m_strMulticastIp = text;
    } else if (name == "scene") {
        m_strSceneName = PercentDecode(value);
    } else if (name == "vi") {
        m_strVi = text;
    } else if (name == "ai") {
        m_strAi = text;
    } else if (name == "vo") {
        m_strVo = text;
    } else if (name == "fvo" || name == "fvo CVBS" || name == "fvo VGA" || name == "fvo DVI-D"
               || name == "fvo YPbPr") {
        // Port, '.', resolution; the resolution itself may hold a '.' ("1080p59.94").
        const int dot = text.indexOf('.');
        // The port is taken from the value, not from the parameter name. "VGA.1080p59.94" splits
        // at index 3 into "VGA" and "1080p59.94". An answer without a dot changes nothing.
        if (dot >= 0) {
            const QString port = text.left(dot);
            const QString resolution = text.mid(dot + 1);
            // An answer that starts with the dot names no port and is filed as HDMI.
            if (port.isEmpty() || port == QLatin1String("HDMI")) {
                m_strHdmiResolution = resolution;
                m_strIpdResolution = resolution;
            } else if (port == QLatin1String("CVBS")) {
                m_strCvbsResolution = resolution;
            } else if (port == QLatin1String("VGA")) {
                m_strVgaResolution = resolution;
                m_strMsVgaResolution = resolution;
            } else if (port == QLatin1String("DVI-D")) {
                m_strDviDResolution = resolution;
            } else if (port == QLatin1String("YPbPr")) {
                m_strYPbPrResolution = resolution;
            }
        }
    } else if (name == "--output-dip") {
        // A pattern outside these five leaves the mode as it was.
        if (value == "000")
            m_strDviIMode = "HDMI";
        else if (value == "100")
            m_strDviIMode = "CVBS";
        else if (value == "010")
            m_strDviIMode = "VGA";
        else if (value == "001")
            m_strDviIMode = "DVI-D";
        else if (value == "011")
            m_strDviIMode = "YPbPr";
    } else if (name == "--hw-dip-enable") {
        // Only "n" switches the flag off; every other answer sets it to 1.
        m_nHwDip = (value == "n") ? 0 : 1;
    } else if (name == "edid") {
        m_strEdid = text;
    } else if (name == "--line-out=1 --mute") {
        // This value and the three after it are passed on to listeners and not kept in the unit.
        emit OnGetMuteSettings(text);
    } else if (name == "--background-image-display") {
        emit OnGetMapSettings(text);
    } else if (name == "--osd-display") {
        emit OnGetOSDSettings(text);
    } else if (name == "--delay-play") {
        emit OnGetAudioDelaySettings(text);
    } else if (name == "--low-delay") {
        if (value == "y")
            m_strVoMode = "low delay";
        else if (value == "n")
            m_strVoMode = "high quality video";
        else
            m_strVoMode.clear();
    } else {
        // Stored under the name as the channel reported it. GetParam looks up the text from
        // ParamOption, so the two spellings must match. A value that parses to null is dropped and
        // an earlier entry stays.
        const QVariant typed = ParseParamValue(name, value);
        if (!typed.isNull())
            m_mapParams.insert(QString::fromUtf8(name), typed);
    }

    // Emitted after the model has been updated, so a listener may read the new value from the
    // unit.
    emit OnReadParam(this, strParamName, strParamValue, E_CR_SUCCEED);
}

// The flag changes last: whatever runs during the abort or the read request still sees the old
// state. The result of UpdateFromDev is ignored, so the unit counts as online even if no
// connection could be started.
void CQXIDev::SetOnline(bool bOnline)
{
    if (m_bOnline == bOnline)
        return;
    if (!bOnline) {
        if (m_pComm)
            m_pComm->AbortConnect();
    } else if (!IsControllerHostName(m_strHostName)) {
        UpdateFromDev(false);
    }
    m_bOnline = bOnline;
}

// Answers from the values already read and asks the unit nothing. False means an unknown id or no
// stored value; the output is then a null variant.
bool CQXIDev::GetParam(int paramId, QVariant& value)
{
    value.clear();
    const QString key = ParamOption(paramId);
    if (key.isEmpty())
        return false;
    value = m_mapParams.value(key);
    return !value.isNull();
}

// First field of the colon-separated input setting: "a:b:c" gives "a", and an empty setting gives
// an empty string.
QString CQXIDev::GetVideoInput() const
{
    return m_strVi.split(':').value(0);
}

// Third field, "c" in "a:b:c"; a setting with fewer than three fields has no profile and gives an
// empty string.
QString CQXIDev::GetVideoProfile() const
{
    const QStringList parts = m_strVi.split(':');
    return parts.size() >= 3 ? parts.at(2) : QString();
}

bool CQXIDev::IsOsdEnable()
{
    const CProductLookup* pProducts = Products();
    return pProducts && pProducts->IsOsdEnable(this);
}
