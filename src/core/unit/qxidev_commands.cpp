// The unit's command operations: each one builds the shell lines for one change on the unit and queues them on
// its command channel. An operation returns once its lines are queued; the outcome of the queue arrives later
// as OnCmdCompleted(this, E_CTRL_DEV, result).

#include "core/unit/qxidev.h"

#include "common/booltext.h"
#include "core/comm/basecomm.h"
#include "core/comm/shelltext.h"
#include "core/model/prodidinfo.h"
#include "core/model/productlookup.h"
#include "core/model/qxiprod.h"

namespace {

// Values set through the parameter tool travel percent-encoded: every UTF-8 byte other than letters, digits
// and - . _ ~ becomes %XX, so the tool's argument is always one plain word.
QString PercentEncode(const QString& value)
{
    // A plain word (the common case) is its own encoding.
    for (const QChar c : value) {
        const ushort u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.'
              || u == '_' || u == '~'))
            return QString::fromLatin1(value.toUtf8().toPercentEncoding());
    }
    return value;
}

// A flag value as the configuration tool wants it. Texts (read back from the unit, e.g. "n") are read as
// boolean text: QVariant would take any non-empty text other than "0"/"false" as true.
bool FlagValue(const QVariant& value)
{
    const int type = value.userType();
    if (type == QMetaType::QString || type == QMetaType::QByteArray)
        return StringToBool(value.toString(), value.toBool());
    return value.toBool();
}

int EnumValue(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<E_FPSMode>())
        return static_cast<int>(value.value<E_FPSMode>());
    if (value.userType() == qMetaTypeId<E_TrasportType>())
        return static_cast<int>(value.value<E_TrasportType>());
    return value.toInt();
}

const char* YesNo(bool b)
{
    return b ? "y" : "n";
}

// Queues one line built here, as UTF-8; the channel adds the line end.
bool PushRawLine(CBaseComm* pComm, const QString& line)
{
    QByteArray bytes;
    if (!pComm || !CShellText::Encode(line, false, bytes))
        return false;
    return pComm->PushSendData(bytes, true);
}

} // namespace

bool CQXIDev::SetParamInt(const QString& name, int value, bool bConnect)
{
    if (bConnect && !CheckConnect())
        return false;
    if (!m_pComm)
        return false;
    return m_pComm->SetParam(name, CShellText::Number(value));
}

bool CQXIDev::SetParam(const QString& name, const QString& value, bool bConnect)
{
    if (bConnect && !CheckConnect())
        return false;
    if (!m_pComm)
        return false;
    return m_pComm->SetParam(name, PercentEncode(value));
}

bool CQXIDev::SetOption(const QString& name, const QString& value, QString extra, bool bConnect)
{
    if (!CShellText::IsOneLine(name) || !CShellText::IsOneLine(value) || !CShellText::IsOneLine(extra))
        return false;
    // The check runs in any case, so a connection is on its way; only a caller that asked for it fails on it.
    const bool connected = CheckConnect();
    if (bConnect && !connected)
        return false;
    if (!m_pComm)
        return false;
    return m_pComm->SetOption(name, value, extra);
}

bool CQXIDev::SetConfig(const QString& options, bool bConnect)
{
    if (!CShellText::IsOneLine(options))
        return false;
    if (bConnect && !CheckConnect())
        return false;
    if (!m_pComm)
        return false;
    return m_pComm->SetConfig(options);
}

bool CQXIDev::SetOsd(bool bOn)
{
    if (!CheckConnect() || !m_pComm)
        return false;
    return m_pComm->SetOsd(bOn);
}

bool CQXIDev::SendSerialMsg(const QString& msg, bool bHex, bool bCrLf, int baud, int dataBits, char parity,
                            int stopBits)
{
    if (!CShellText::IsOneLine(msg) || parity == '\0' || parity == '\r' || parity == '\n')
        return false;
    if (!CheckConnect())
        return false;
    QString line = QStringLiteral("daru2 -f /dev/ttyS0 -b ") + QString::number(baud) + QLatin1Char('-') +
                   QString::number(dataBits) + QLatin1Char(parity) + QString::number(stopBits);
    if (bCrLf)
        line += QLatin1String(" -r");
    line += QLatin1Char(' ');
    if (bHex)
        line += QLatin1String("-H");
    line += QLatin1String(" -s \"") + CShellText::Quoted(msg) + QLatin1Char('"');
    return PushRawLine(m_pComm, line);
}

bool CQXIDev::SendCecCmd(bool bOn)
{
    if (!CheckConnect())
        return false;
    // The event tool wants its own line feed before the channel's CR LF.
    return PushRawLine(m_pComm, bOn ? QStringLiteral("e e_cec_one_touch_play\n") : QStringLiteral("e e_cec_system_standby\n"));
}

bool CQXIDev::SetEncBackupInfo(const QString& info)
{
    if (info.isEmpty() || !CShellText::IsOneLine(info))
        return false;
    if (!CheckConnect())
        return false;
    return PushRawLine(m_pComm,
                       QStringLiteral("zqconfig --enc-backup-info=\"") + CShellText::Quoted(info) + QLatin1Char('"'));
}

bool CQXIDev::SetAudioDelay(const QString& value)
{
    // An escaped line break would still be a line continuation: refused, not escaped.
    if (!CShellText::IsOneLine(value))
        return false;
    if (!CheckConnect())
        return false;
    // The value comes straight from a text field and lands on a root shell line: keep it one word.
    return PushRawLine(m_pComm, QStringLiteral("zqconfig --delay-play ") + CShellText::BareWord(value));
}

bool CQXIDev::QueryAudioDelay()
{
    if (!CheckConnect())
        return false;
    return PushRawLine(m_pComm, QStringLiteral("zqconfig --show --delay-play"));
}

bool CQXIDev::SetMute(bool bMute)
{
    if (!CheckConnect())
        return false;
    return PushRawLine(m_pComm, bMute ? QStringLiteral("zqconfig --line-out=1 --mute=y") : QStringLiteral("zqconfig --line-out=1 --mute=n"));
}

bool CQXIDev::QueryMute()
{
    if (!CheckConnect())
        return false;
    return PushRawLine(m_pComm, QStringLiteral("zqconfig --show --line-out=1 --mute"));
}

bool CQXIDev::QueryBackgroundImageDisplay()
{
    if (!CheckConnect())
        return false;
    return PushRawLine(m_pComm, QStringLiteral("zqconfig --show --background-image-display"));
}

bool CQXIDev::SetBackgroundImageDisplay(bool bShow)
{
    if (!CheckConnect())
        return false;
    return PushRawLine(m_pComm, bShow ? QStringLiteral("zqconfig --background-image-display=y")
                                      : QStringLiteral("zqconfig --background-image-display=n"));
}

bool CQXIDev::QueryOsdDisplay()
{
    if (!CheckConnect())
        return false;
    return PushRawLine(m_pComm, QStringLiteral("zqconfig --show --osd-display"));
}

bool CQXIDev::SetOsdDisplay(bool bShow)
{
    if (!CheckConnect())
        return false;
    return PushRawLine(m_pComm, bShow ? QStringLiteral("zqconfig --osd-display=y") : QStringLiteral("zqconfig --osd-display=n"));
}

bool CQXIDev::ApplyNameToDev()
{
    if (!CheckConnect() || !m_pComm)
        return false;
    SetParam(QStringLiteral("name"), m_strName, false);
    return true;
}

bool CQXIDev::ApplyToDev(CQXIDev::IPMode emNewIPMode, QString strNewIPAddr, QString strNewNetmask)
{
    if (!CShellText::IsOneLine(strNewIPAddr) || !CShellText::IsOneLine(strNewNetmask))
        return false;
    if (!CheckConnect() || !m_pComm)
        return false;

    QString mode;
    switch (emNewIPMode) {
    case E_IM_AUTOIP: mode = QStringLiteral("autoip"); break;
    case E_IM_DHCP: mode = QStringLiteral("dhcp"); break;
    case E_IM_STATIC: mode = QStringLiteral("static"); break;
    default: return false;
    }

    SetParam(QStringLiteral("name"), m_strName, false);
    if (m_emDevType != E_DT_CB520) {
        // The parameter tool takes addresses as they are. They come from an entry field and land on a root shell
        // line, so each stays one word: dotted numbers pass unchanged.
        m_pComm->SetParam(QStringLiteral("ip_mode"), mode);
        m_pComm->SetParam(QStringLiteral("ipaddr"), CShellText::BareWord(strNewIPAddr));
        m_pComm->SetParam(QStringLiteral("netmask"), CShellText::BareWord(strNewNetmask));
        m_pComm->SaveParam();
    }

    m_emIPMode = emNewIPMode;
    m_strIpAddr = strNewIPAddr;
    m_strNetmask = strNewNetmask;
    return true;
}

// The three maintenance slots reuse an open connection as it is: no new attempt sequence is started for it.
static bool CheckUnlessConnected(CQXIDev* pDev)
{
    if (pDev->m_pComm && pDev->m_pComm->IsConnected())
        return true;
    return pDev->CheckConnect() && pDev->m_pComm;
}

bool CQXIDev::ResetDefault()
{
    if (!CheckUnlessConnected(this))
        return false;
    if (!PushRawLine(m_pComm, QStringLiteral("reset_to_default.sh")))
        return false;
    return PushRawLine(m_pComm, QStringLiteral("reboot"));
}

bool CQXIDev::ResetEdid()
{
    if (!CheckUnlessConnected(this))
        return false;
    return PushRawLine(m_pComm, QStringLiteral("cat /sys/devices/platform/display/default_edid_hdmi > "
                                               "/sys/devices/platform/videoip/eeprom_content"));
}

bool CQXIDev::Reboot()
{
    if (!CheckUnlessConnected(this))
        return false;
    return PushRawLine(m_pComm, QStringLiteral("reboot"));
}

bool CQXIDev::SetVideoInput(const QString& input, const QString& middle, const QString& profile, bool bConnect)
{
    if (!CShellText::IsOneLine(input) || !CShellText::IsOneLine(middle) || !CShellText::IsOneLine(profile))
        return false;
    if (bConnect && !CheckConnect())
        return false;
    if (!m_pComm)
        return false;

    m_strVi = input + QLatin1Char(':') + middle + QLatin1Char(':') + profile;

    // Without a manager there is no product table: the default record stands in, and it speaks the old dialect.
    const CProductLookup* pProducts = Products();
    const T_ProdIdInfo* pProd = pProducts ? pProducts->GetProduct(this) : nullptr;
    const bool oldApi = pProd ? pProd->old_api : true;

    QString value;
    if (oldApi) {
        value = m_strVi;
    } else {
        // The host-name id comes from discovery replies and project files; it must stay one word on the line.
        value = QString::number(GetHostIndex()) + QLatin1Char(' ') + CShellText::BareWord(GetHostNameId()) +
                QLatin1Char(':') + m_strVi;
    }
    return m_pComm->SetOption(QStringLiteral("vi"), value, QString());
}

bool CQXIDev::SetOutputPort(const QString& port, bool bConnect)
{
    return SetConfig(QStringLiteral("%1=%2").arg(QStringLiteral("--output-dip"), InputTypeName2Code(port)), bConnect);
}

bool CQXIDev::SetConfigParam(int paramId, const QVariant& value, bool bConnect)
{
    const QString key = ParamOption(paramId);
    if (key.isEmpty() || value.isNull())
        return false;
    // Free text (hw-dip-enable) reaches the line; with a line break in it nothing is stored or sent.
    if (!CShellText::IsOneLine(value.toString()))
        return false;

    // Stored before anything is sent, so the model shows the chosen value even when the unit is unreachable.
    m_mapParams.insert(key, value);

    QString options;
    switch (paramId) {
    case 1:  // hdcp-enable
    case 12: // suppressor-bypass
    case 13: // suppressor-fix
        options = key + QLatin1Char('=') + QLatin1String(YesNo(FlagValue(value)));
        break;
    case 2: // enc-rc-mode
        options = key + QLatin1Char('=') + RcModeType2Name(EnumValue(value));
        break;
    case 11: // transport-type
        options = key + QLatin1Char('=') + TrasportType2Name(EnumValue(value));
        break;
    case 14: // suppressor-reset takes no value
        options = key;
        break;
    case 15: // low-delay takes its value after a blank
        options = key + QLatin1Char(' ') + QLatin1String(YesNo(FlagValue(value)));
        break;
    case 16: // hw-dip-enable: free text, kept one word ("y", "n", digits pass unchanged)
        options = key + QLatin1Char('=') + CShellText::BareWord(value.toString());
        break;
    case 17: // output-dip leaves only through SetOutputPort
        return false;
    default: // 3 cbr-avg-bitrate .. 10 enc-fps
        options = key + QLatin1Char('=') + QString::number(value.toInt());
        break;
    }
    return SetConfig(options, bConnect);
}

bool CQXIDev::GetVolParam(int portType, int portIndex, T_VolParam& vol)
{
    vol.nMask = 0;
    const QString key = AudioPortOption(portType, portIndex);
    if (key.isEmpty())
        return false;
    const auto it = m_mapParams.constFind(key);
    if (it == m_mapParams.constEnd() || it.value().userType() != qMetaTypeId<T_VolParam>())
        return false;
    vol = it.value().value<T_VolParam>();
    return true;
}

bool CQXIDev::SetVolParam(int portType, int portIndex, const T_VolParam& vol, bool bConnect)
{
    const QString key = AudioPortOption(portType, portIndex);
    // A port type without a name has no option to address; nothing to store or send.
    if (key.isEmpty())
        return false;

    T_VolParam stored;
    GetVolParam(portType, portIndex, stored);

    QString options;
    if (vol.nMask & T_VolParam::MASK_GAIN) {
        stored.nMask |= T_VolParam::MASK_GAIN;
        stored.nGain = vol.nGain;
        options += QStringLiteral(" --gain=%1").arg(vol.nGain);
    }
    if (vol.nMask & T_VolParam::MASK_PHANTOM_POWER) {
        stored.nMask |= T_VolParam::MASK_PHANTOM_POWER;
        stored.bPhantomPower = vol.bPhantomPower;
        options += QStringLiteral(" --phantom-power=%1").arg(QLatin1String(YesNo(vol.bPhantomPower)));
    }
    if (vol.nMask & T_VolParam::MASK_LEVEL) {
        stored.nMask |= T_VolParam::MASK_LEVEL;
        stored.nLevel = vol.nLevel;
        options += QStringLiteral(" --level-control=%1").arg(vol.nLevel);
    }
    if (vol.nMask & T_VolParam::MASK_MUTE) {
        stored.nMask |= T_VolParam::MASK_MUTE;
        stored.bMute = vol.bMute;
        options += QStringLiteral(" --mute=%1").arg(QLatin1String(YesNo(vol.bMute)));
    }
    if (options.isEmpty())
        return false;

    m_mapParams.insert(key, QVariant::fromValue(stored));
    return SetConfig(key + options, bConnect);
}
