// Construction of a unit's command channel, the texts fixed per (prefix, channel) that its lines and reply
// checks use, and the command templates: every template builds its line from bytes (CLineBytes) and queues it.
#include "core/comm/basecomm.h"

#include "common/tracecategory.h"
#include "core/comm/shelltext.h"

#include <vector>

#include <QDebug>
#include <QRandomGenerator>
#include <QTime>

QXI_TRACE_CATEGORY(lcComm, "roomdesk.core.comm")

namespace {

// The challenge generator, seeded once per process (seeding costs more than a whole line's work).
QRandomGenerator& ChallengeRandom()
{
    static QRandomGenerator gen(quint32(QTime::currentTime().msecsSinceStartOfDay()));
    return gen;
}

// A prefix or channel in one encoding; where the encoding cannot hold it, the bytes are the lossy ones the
// reply markers are built from, and only a refusal names the text.
CLineBytes::T_Encoded EncodeFixed(const QString& text, bool bLatin1)
{
    CLineBytes::T_Encoded encoded;
    encoded.bEncodable = CShellText::Encode(text, bLatin1, encoded.bytes);
    if (!encoded.bEncodable)
        encoded.bytes = bLatin1 ? text.toLatin1() : text.toUtf8();
    encoded.bOneLine = CShellText::IsOneLine(encoded.bytes);
    return encoded;
}

} // namespace

// The set for a pair is built once per thread and shared by every channel of that pair.
std::shared_ptr<const CBaseComm::T_FixedTexts> CBaseComm::SharedTexts(const QString& prefix, const QString& channel)
{
    using TextsPtr = std::shared_ptr<const T_FixedTexts>;
    // Per thread, so no lock; bounded, as a caller may make channels for ever new pairs (a channel keeps
    // its own set alive when the cache lets go of it).
    thread_local std::vector<TextsPtr> cache;
    for (const TextsPtr& texts : cache) {
        if (texts->channel == channel && texts->prefix == prefix)
            return texts;
    }
    if (cache.size() >= 32)
        cache.clear();
    auto t = std::make_shared<T_FixedTexts>();
    t->prefix = prefix;
    t->channel = channel;
    t->prefixUtf8 = EncodeFixed(prefix, false);
    t->prefixLatin1 = EncodeFixed(prefix, true);
    t->channelUtf8 = EncodeFixed(channel, false);
    t->channelLatin1 = EncodeFixed(channel, true);
    const QByteArray& prefixBytes = t->prefixUtf8.bytes;
    t->paramReplyMarker = " # " + prefixBytes + "param g " + t->channelUtf8.bytes;
    t->paramReadReplyMarker = " # " + prefixBytes + "param r " + t->channelUtf8.bytes;
    t->optionReplyMarker = " # " + prefixBytes + "get ";
    t->configShowCmd = prefixBytes + "config --show";
    // The show command's bytes go on its Latin-1 line as they are: a prefix beyond ASCII stays in UTF-8.
    t->configShowText = QString::fromLatin1(t->configShowCmd);
    t->configShowLine.bytes = t->configShowCmd;
    t->configShowLine.bOneLine = CShellText::IsOneLine(t->configShowCmd);
    t->configReplyMarker = " # " + t->configShowCmd + ' ';
    t->getIdCmd = prefixBytes + "param_GetID";
    t->getIdMarker = t->getIdCmd + ' ';
    // The identity command, too, goes in the bytes it was built with.
    t->getIdText = QString::fromUtf8(t->getIdCmd);
    t->getIdLine.bytes = t->getIdCmd;
    t->getIdLine.bOneLine = CShellText::IsOneLine(t->getIdCmd);
    cache.push_back(t);
    return cache.back();
}

CBaseComm::CBaseComm(QString prefix, QString channel, QObject* parent)
    : QObject(parent), m_pTexts(SharedTexts(prefix, channel)), m_strUserName(QStringLiteral("root"))
{
}

CBaseComm::~CBaseComm() = default;

QString CBaseComm::GetPrefix() const
{
    return m_pTexts->prefix;
}

QString CBaseComm::GetChannel() const
{
    return m_pTexts->channel;
}

bool CBaseComm::Reset()
{
    ++m_nResetSerial;
    m_bRebootPromptOwed = false;
    m_nExtraPromptsOwed = 0;
    m_nPromptCount = 0;
    m_bListing = false;
    // Every read still waiting for its prompt ends here; a name kept would be reported with whatever line
    // comes before the next session's first prompt.
    m_strReadParamName.clear();
    m_strReadOptionName.clear();
    m_strReadOptionPort.clear();
    m_strReadConfigName.clear();
    m_strCmdInFlight.clear();
    m_bInFlightAnswered = false;
    m_bForeignEchoNoted = false;
    m_bHeadWritten = false; // the head is written again on the next connection
    m_strLastLine.clear();
    m_recvBuffer.clear();
    StopChecker();
    m_checkerTimer.stop();
    return true;
}

bool CBaseComm::ReadParam(const QString& name, int mode)
{
    if (mode != 0 && mode != 1) {
        m_strReadParamName.clear();
        return false;
    }
    CLineBytes bytes(false);
    if (mode == 0)
        Prefix(bytes).Lit("param r ");
    else
        Prefix(bytes).Lit("param g ");
    Channel(bytes).Lit(" ").Text(name);
    return QueueTemplate(bytes);
}

bool CBaseComm::SetParam(const QString& name, const QString& value)
{
    CLineBytes bytes(false);
    Prefix(bytes).Lit("param s ");
    Channel(bytes).Lit(" ").Text(name).Lit(" ").Text(value);
    return QueueTemplate(bytes);
}

bool CBaseComm::PushCommand(QString command)
{
    CLineBytes bytes(false);
    bytes.Text(command);
    return QueueTemplate(bytes);
}

bool CBaseComm::SaveParam()
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("param save ");
    Channel(bytes);
    return QueueTemplate(bytes);
}

bool CBaseComm::TriggerEvent(const QString& event)
{
    CLineBytes bytes(true);
    Channel(bytes.Lit("e ")).Lit(" ").Text(event);
    return QueueTemplate(bytes);
}

bool CBaseComm::SetOsd(bool bOn)
{
    CLineBytes bytes(true);
    if (bOn)
        Channel(bytes.Lit("osd_on.sh ")).Lit(" 531965");
    else
        Channel(bytes.Lit("osd_off.sh ")).Lit(" 0");
    return QueueTemplate(bytes);
}

bool CBaseComm::ReadPortOption(const QString& option, const QString& port)
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("get ").Text(option).Lit(" ").Text(port);
    return QueueTemplate(bytes);
}

bool CBaseComm::ReadOption(const QString& option)
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("get ").Text(option);
    return QueueTemplate(bytes);
}

bool CBaseComm::SetOption(const QString& option, const QString& value, QString port)
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("set -").Text(option).Lit(" ").Text(port).Lit(" ").Text(value);
    return QueueTemplate(bytes);
}

bool CBaseComm::ReadConfig(const QString& name)
{
    CLineBytes bytes(true);
    bytes.Fixed(m_pTexts->configShowText, m_pTexts->configShowLine).Lit(" ").Text(name);
    return QueueTemplate(bytes);
}

bool CBaseComm::SetConfig(const QString& options)
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("config ").Text(options);
    return QueueTemplate(bytes);
}

bool CBaseComm::SetVi(const QString& value)
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("set -vi ");
    Channel(bytes).Lit(" ").Text(value);
    return QueueTemplate(bytes);
}

bool CBaseComm::VerifyDevId(bool isTx)
{
    Q_UNUSED(isTx);
    quint32 challenge = 0;
    while (challenge == 0)
        challenge = ChallengeRandom().generate() % 65536;
    const QString number = CShellText::Number(int(challenge));
    CLineBytes bytes(false);
    bytes.Fixed(m_pTexts->getIdText, m_pTexts->getIdLine).Lit(" ").Text(number);
    return QueueTemplate(bytes);
}

bool CBaseComm::CatInfoFile()
{
    CLineBytes bytes(true);
    bytes.Lit("cat /var/tmpfs/").Text(m_strInfoFile);
    return QueueTemplate(bytes);
}

bool CBaseComm::ReadLowDelay()
{
    CLineBytes bytes(true);
    bytes.Lit("zqconfig --show --low-delay");
    return QueueTemplate(bytes);
}

void CBaseComm::SetInfoFile(QString name)
{
    m_strInfoFile = name;
}

CLineBytes& CBaseComm::Prefix(CLineBytes& line) const
{
    return line.Fixed(m_pTexts->prefix, line.IsLatin1() ? m_pTexts->prefixLatin1 : m_pTexts->prefixUtf8);
}

CLineBytes& CBaseComm::Channel(CLineBytes& line) const
{
    return line.Fixed(m_pTexts->channel, line.IsLatin1() ? m_pTexts->channelLatin1 : m_pTexts->channelUtf8);
}

bool CBaseComm::QueueTemplate(CLineBytes& line)
{
    switch (line.Build()) {
    case CLineBytes::E_LB_OK:
        return EnqueueLine(line.Line());
    case CLineBytes::E_LB_UNENCODABLE:
        qCWarning(lcComm) << "Refused a shell line that its encoding cannot hold:" << line.WholeText();
        return false;
    case CLineBytes::E_LB_LINE_BREAK:
        // Every template's line is built from outside text (names, values, the product's prefix): one line
        // or none.
        qCWarning(lcComm) << "Refused a shell line holding a line break or a zero byte:" << line.WholeBytes();
        return false;
    }
    return false;
}

bool CBaseComm::EndsWithNoCase(const QByteArray& data, const QByteArray& suffix)
{
    if (data.size() < suffix.size())
        return false;
    // Latin-1 case folding, as QByteArray::toLower does, without building the two lower-case copies.
    const auto fold = [](uchar c) -> uchar {
        return ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) ? uchar(c + 0x20) : c;
    };
    const char* tail = data.constData() + (data.size() - suffix.size());
    for (int i = 0; i < suffix.size(); ++i) {
        if (fold(uchar(tail[i])) != fold(uchar(suffix.at(i))))
            return false;
    }
    return true;
}
