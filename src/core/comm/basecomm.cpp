#include "core/comm/basecomm.h"

#include "common/tracecategory.h"
#include "core/comm/devidentity.h"
#include "core/comm/shelltext.h"

#include <cctype>
#include <cstring>
#include <vector>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QRandomGenerator>
#include <QTime>
#include <QTimerEvent>

QXI_TRACE_CATEGORY(lcComm, "roomdesk.comm")

namespace {

QXI_TRACE_CATEGORY(lcReplies, "roomdesk.core.replies")

const QByteArray kLoginPrompt = "login: ";
const QByteArray kPasswordPrompt = "Password: ";
const QByteArray kUbuntuShell = "ubuntu@";
const QByteArray kSudoPassword = "[sudo] password for ubuntu: ";
const QByteArray kIncorrectPassword = "incorrect password";
const QByteArray kPrompt = "/ # ";
const QByteArray kShortPrompt = "# ";
const QByteArray kCatInfoFile = "cat /var/tmpfs/";
const QByteArray kLowDelay = "zqconfig --show --low-delay";
// The mute, audio-delay, background-image and OSD queries always use "zqconfig", whatever the prefix.
const QByteArray kZqConfigReplyMarker = " # zqconfig --show ";
const QByteArray kEdidHeader = "00 ff ff ff | ff ff ff 00 |";
const QByteArray kListStart = ">>>>>";
const QByteArray kListEnd = "<<<<<";
const QByteArray kRebootCmd = "reboot\r\n";
const QByteArray kCrLf = "\r\n";
const int kMaxRemainder = 1024;

// The challenge generator, seeded once per process (seeding costs more than a whole line's work).
QRandomGenerator& ChallengeRandom()
{
    static QRandomGenerator gen(quint32(QTime::currentTime().msecsSinceStartOfDay()));
    return gen;
}

struct NegotiationRow {
    QByteArray received;
    QByteArray answer;
};

// The telnet option negotiation the units' telnet servers open with; the whole buffer must be one row.
const QList<NegotiationRow>& NegotiationTable()
{
    static const QList<NegotiationRow> rows = {
        {QByteArray::fromHex("fffd18fffd20fffd23fffd27"), QByteArray::fromHex("fffc18fffc20fffc23fffc27")},
        {QByteArray::fromHex("fffb03fffd01fffd1ffffb05fffd21"), QByteArray::fromHex("fffd03fffd01fffc1ffffe05fffc21")},
        {QByteArray::fromHex("fffd18fffd20fffd23fffd27fffd24"),
         QByteArray::fromHex("fffc18fffc20fffc23fffc27fffc24")},
        {QByteArray::fromHex("fffb03fffd01fffd22fffd1ffffb05fffd21"),
         QByteArray::fromHex("fffd03fffd01fffc22fffc1ffffe05fffc21")},
        {QByteArray::fromHex("fffb01"), QByteArray()},
        {QByteArray::fromHex("fffb01fffd06fffd00"), QByteArray::fromHex("fffd01fffc06fffc00")},
    };
    return rows;
}

const void* g_pQueueOwner = nullptr;

// What the option and configuration tools print for a name they do not know.
bool IsUnknownNameReply(const QByteArray& value)
{
    return CBaseComm::EndsWithNoCase(value, "not defined") || CBaseComm::EndsWithNoCase(value, ": not found");
}

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The text, white space at its end aside, ends in "echo $?" (any case); no copy is made, as this is asked
// of every line received.
bool EndsWithEchoStatus(const QByteArray& text)
{
    static const char kEchoStatus[] = "echo $?";
    const int n = int(sizeof(kEchoStatus)) - 1;
    const char* data = text.constData();
    int end = text.size();
    // The blank, \t to \r and the printable ASCII characters are classed alike in every locale; only other
    // bytes ask the locale.
    const auto isSpace = [](uchar c) {
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            return true;
        if (c > ' ' && c < 0x7F)
            return false;
        return std::isspace(c) != 0;
    };
    while (end > 0 && isSpace(uchar(data[end - 1])))
        --end;
    if (end < n)
        return false;
    // Only letters have another case here, and only ASCII ones can match.
    const char* tail = data + (end - n);
    for (int i = n - 1; i >= 0; --i) { // from the end: most lines differ at once
        char c = tail[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
        if (c != kEchoStatus[i])
            return false;
    }
    return true;
}

inline bool HasByte(const QByteArray& text, char c)
{
    return !text.isEmpty() && std::memchr(text.constData(), c, size_t(text.size())) != nullptr;
}

// The start of the first CR LF at or after from, or -1.
int NextCrLf(const char* data, int size, int from)
{
    // An LF at from cannot end a CR LF there: the byte before it ended the previous line (or there is none).
    const char* p = data + from + 1;
    const char* end = data + size;
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!p)
            return -1;
        if (p[-1] == '\r')
            return int(p - 1 - data);
        ++p;
    }
    return -1;
}

// The start of the last CR LF, or -1.
int LastCrLf(const char* data, int size)
{
    int n = size;
    while (n > 1) {
        const char* p = static_cast<const char*>(memrchr(data + 1, '\n', size_t(n - 1)));
        if (!p)
            return -1;
        if (p[-1] == '\r')
            return int(p - 1 - data);
        n = int(p - data);
    }
    return -1;
}

// Sets bytes to a copy of n bytes at p, in storage kept for it where it can be.
void AssignBytes(QByteArray& bytes, const char* p, int n)
{
    CBaseComm::SizeKept(bytes, n);
    if (n > 0)
        std::memcpy(bytes.data(), p, size_t(n));
}

// text holds marker's bytes (there is room for them); both begin with " # ", which is known to match. Most
// markers differ from the text within a byte or two: compared in place, without a call.
inline bool SameBytesAfterHash(const char* text, const QByteArray& marker)
{
    const char* m = marker.constData();
    for (int i = 3, n = marker.size(); i < n; ++i) {
        if (text[i] != m[i])
            return false;
    }
    return true;
}

inline bool StartsWithBytes(const QByteArray& text, const char* prefix, int n)
{
    return text.size() >= n && std::memcmp(text.constData(), prefix, size_t(n)) == 0;
}

inline bool EndsWithBytes(const QByteArray& text, const char* suffix, int n)
{
    return text.size() >= n && std::memcmp(text.constData() + text.size() - n, suffix, size_t(n)) == 0;
}

bool IsFvoName(const QByteArray& name)
{
    return name == "fvo" || name == "fvo CVBS" || name == "fvo VGA" || name == "fvo DVI-D" || name == "fvo YPbPr";
}

// The text after a marker at pos (and skip more bytes), trimmed; empty when nothing follows.
QByteArray NameAfter(const QByteArray& line, int pos, int markerSize, int skip)
{
    const int after = pos + markerSize;
    return line.size() - after > skip ? line.mid(after + skip).trimmed() : QByteArray();
}

QByteArray ValueOfPromptLine(const QByteArray& line, const QByteArray& lastLine, const QByteArray& echoMarker,
                             const QByteArray& echoMarker2 = QByteArray())
{
    if (line.size() > 4)
        return line.left(line.size() - 4);
    // Nothing printed between the echo and the prompt: the echo itself is no value.
    if (lastLine.contains(echoMarker) || (!echoMarker2.isEmpty() && lastLine.contains(echoMarker2)))
        return QByteArray();
    return lastLine;
}

// The prefix or channel as a template uses it, encoded both ways, and whether each encoding holds it on one line.
void EncodeFixed(const QString& text, QByteArray& utf8, QByteArray& latin1, bool& bUtf8Ok, bool& bLatin1Ok)
{
    bUtf8Ok = CShellText::Encode(text, false, utf8) && CShellText::IsOneLine(utf8);
    bLatin1Ok = CShellText::Encode(text, true, latin1) && CShellText::IsOneLine(latin1);
    if (!bUtf8Ok)
        utf8 = text.toUtf8();
    if (!bLatin1Ok)
        latin1 = text.toLatin1();
}

// What a channel derives from its prefix and channel alone. A site's units share a handful of (prefix,
// channel) pairs, so their channels take these texts (implicitly shared) from one copy built per pair.
struct T_FixedTexts
{
    QString prefix;
    QString channel;
    QByteArray prefixUtf8, prefixLatin1, channelUtf8, channelLatin1;
    bool bPrefixUtf8Ok = false, bPrefixLatin1Ok = false, bChannelUtf8Ok = false, bChannelLatin1Ok = false;
    QByteArray paramReplyMarker;
    QByteArray paramReadReplyMarker;
    QByteArray optionReplyMarker;
    QByteArray configShowCmd;
    QByteArray configReplyMarker;
    QByteArray getIdCmd;
    QByteArray getIdMarker;
};

const T_FixedTexts& FixedTexts(const QString& prefix, const QString& channel)
{
    // Per thread, so no lock; bounded, as a caller may make channels for ever new pairs.
    thread_local std::vector<T_FixedTexts> cache;
    for (const T_FixedTexts& texts : cache) {
        if (texts.channel == channel && texts.prefix == prefix)
            return texts;
    }
    if (cache.size() >= 32)
        cache.clear();
    T_FixedTexts t;
    t.prefix = prefix;
    t.channel = channel;
    EncodeFixed(prefix, t.prefixUtf8, t.prefixLatin1, t.bPrefixUtf8Ok, t.bPrefixLatin1Ok);
    EncodeFixed(channel, t.channelUtf8, t.channelLatin1, t.bChannelUtf8Ok, t.bChannelLatin1Ok);
    t.paramReplyMarker = " # " + t.prefixUtf8 + "param g " + t.channelUtf8;
    t.paramReadReplyMarker = " # " + t.prefixUtf8 + "param r " + t.channelUtf8;
    t.optionReplyMarker = " # " + t.prefixUtf8 + "get ";
    t.configShowCmd = t.prefixUtf8 + "config --show";
    t.configReplyMarker = " # " + t.configShowCmd + ' ';
    t.getIdCmd = t.prefixUtf8 + "param_GetID";
    t.getIdMarker = t.getIdCmd + ' ';
    cache.push_back(std::move(t));
    return cache.back();
}

} // namespace

// A template's line put together from bytes: the literal parts (ASCII), the prefix and channel encoded once per
// channel, and the outside texts encoded as they are added. Usable() holds when every piece fits the line's
// encoding and no piece holds a CR, an LF or a zero byte; the bytes are then exactly those of the whole line's
// text encoded at once. Otherwise the caller takes the slow way, which refuses the line with its warning.
// The pieces are only noted as they are added (they outlive the builder) and copied once, into a line of the
// exact size.
class CLineBytes
{
public:
    explicit CLineBytes(bool bLatin1) : m_bLatin1(bLatin1) {}

    template <int N>
    CLineBytes& Lit(const char (&text)[N])
    {
        return Add(text, N - 1, nullptr);
    }
    CLineBytes& Fixed(const QByteArray& utf8, const QByteArray& latin1, bool bUtf8Ok, bool bLatin1Ok)
    {
        if (!(m_bLatin1 ? bLatin1Ok : bUtf8Ok))
            m_bUsable = false;
        const QByteArray& bytes = m_bLatin1 ? latin1 : utf8;
        return Add(bytes.constData(), bytes.size(), nullptr);
    }
    CLineBytes& Text(const QString& text) { return Add(nullptr, text.size(), &text); }

    bool Usable()
    {
        if (m_bUsable && !m_bBuilt)
            Build();
        return m_bUsable;
    }
    // The line with its CR LF, as the queue keeps it (after Usable() held).
    const QByteArray& Line() const { return m_line; }

private:
    struct T_Piece
    {
        const char* bytes;
        int size;
        const QString* text; // an outside text, encoded when the line is built
    };
    static constexpr int kMaxPieces = 8;

    CLineBytes& Add(const char* bytes, int size, const QString* text)
    {
        Q_ASSERT(m_nPieces < kMaxPieces);
        if (m_nPieces == kMaxPieces) {
            m_bUsable = false; // the slow way then, never past the table
            return *this;
        }
        m_pieces[m_nPieces++] = T_Piece{bytes, size, text};
        m_nSize += size;
        return *this;
    }

    void Build()
    {
        m_bBuilt = true;
        // The common case, plain ASCII texts, is copied as it is: as many bytes as characters.
        m_line = QByteArray(m_nSize + 2, Qt::Uninitialized);
        char* out = m_line.data();
        for (int k = 0; k < m_nPieces; ++k) {
            const T_Piece& piece = m_pieces[k];
            if (!piece.text) {
                std::memcpy(out, piece.bytes, size_t(piece.size));
                out += piece.size;
                continue;
            }
            const QChar* c = piece.text->constData();
            for (int i = 0; i < piece.size; ++i) {
                const ushort u = c[i].unicode();
                if (u >= 0x80 || u == '\r' || u == '\n' || u == 0) {
                    BuildEncoded();
                    return;
                }
                *out++ = char(u);
            }
        }
        out[0] = '\r';
        out[1] = '\n';
    }

    // A text beyond ASCII (or holding a line end or a zero byte) is encoded on its own and must stay one line.
    void BuildEncoded()
    {
        m_line.clear();
        for (int k = 0; k < m_nPieces; ++k) {
            const T_Piece& piece = m_pieces[k];
            if (!piece.text) {
                m_line.append(piece.bytes, piece.size);
                continue;
            }
            QByteArray encoded;
            if (!CShellText::Encode(*piece.text, m_bLatin1, encoded) || !CShellText::IsOneLine(encoded)) {
                m_bUsable = false;
                return;
            }
            m_line.append(encoded);
        }
        m_line.append("\r\n", 2);
    }

    T_Piece m_pieces[kMaxPieces];
    int m_nPieces = 0;
    int m_nSize = 0;
    QByteArray m_line;
    bool m_bLatin1;
    bool m_bUsable = true;
    bool m_bBuilt = false;
};

CBaseComm::CBaseComm(QString prefix, QString channel, QObject* parent)
    : QObject(parent), m_strChannel(channel), m_strPrefix(prefix)
{
    const T_FixedTexts& texts = FixedTexts(m_strPrefix, m_strChannel);
    m_baPrefixUtf8 = texts.prefixUtf8;
    m_baPrefixLatin1 = texts.prefixLatin1;
    m_baChannelUtf8 = texts.channelUtf8;
    m_baChannelLatin1 = texts.channelLatin1;
    m_bPrefixUtf8Ok = texts.bPrefixUtf8Ok;
    m_bPrefixLatin1Ok = texts.bPrefixLatin1Ok;
    m_bChannelUtf8Ok = texts.bChannelUtf8Ok;
    m_bChannelLatin1Ok = texts.bChannelLatin1Ok;
    m_strParamReplyMarker = texts.paramReplyMarker;
    m_strParamReadReplyMarker = texts.paramReadReplyMarker;
    m_strOptionReplyMarker = texts.optionReplyMarker;
    m_strConfigShowCmd = texts.configShowCmd;
    m_strConfigReplyMarker = texts.configReplyMarker;
    m_strGetIdCmd = texts.getIdCmd;
    m_strGetIdMarker = texts.getIdMarker;
    m_strUserName = QStringLiteral("root");
    m_strPassword = QString();
    m_nPromptCount = 0;
    m_bListing = false;
}

CBaseComm::~CBaseComm() = default;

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

bool CBaseComm::SendData(const QByteArray& data, bool bCrLf)
{
    qCDebug(lcComm) << ">>>> SendData:" << data;
    const bool ok = WriteRaw(data, bCrLf);
    emit OnSendData(data, ok);
    if (!ok)
        slotOnSendFailed();
    return ok;
}

bool CBaseComm::ReadParam(const QString& name, int mode)
{
    QString letter;
    if (mode == 0)
        letter = "r";
    else if (mode == 1)
        letter = "g";
    else {
        m_strReadParamName.clear();
        return false;
    }
    CLineBytes bytes(false);
    if (mode == 0)
        Prefix(bytes).Lit("param r ");
    else
        Prefix(bytes).Lit("param g ");
    Channel(bytes).Lit(" ").Text(name);
    if (bytes.Usable())
        return EnqueueLine(bytes.Line());
    const QString line = QString("%1param %2 %3 %4").arg(m_strPrefix, letter, m_strChannel, name);
    return QueueText(line, false);
}

bool CBaseComm::SetParam(const QString& name, const QString& value)
{
    CLineBytes bytes(false);
    Prefix(bytes).Lit("param s ");
    Channel(bytes).Lit(" ").Text(name).Lit(" ").Text(value);
    if (bytes.Usable())
        return EnqueueLine(bytes.Line());
    const QString line = QString("%1param s %2 %3 %4").arg(m_strPrefix, m_strChannel, name, value);
    return QueueText(line, false);
}

bool CBaseComm::PushCommand(QString command)
{
    return QueueText(command, false);
}

bool CBaseComm::SaveParam()
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("param save ");
    Channel(bytes);
    if (bytes.Usable())
        return EnqueueLine(bytes.Line());
    const QString line = QString("%1param save %2").arg(m_strPrefix, m_strChannel);
    return QueueText(line, true);
}

bool CBaseComm::TriggerEvent(const QString& event)
{
    CLineBytes bytes(true);
    Channel(bytes.Lit("e ")).Lit(" ").Text(event);
    if (bytes.Usable())
        return EnqueueLine(bytes.Line());
    const QString line = QString("e %1 %2").arg(m_strChannel, event);
    return QueueText(line, true);
}

bool CBaseComm::SetOsd(bool bOn)
{
    const QString line = bOn ? QString("osd_on.sh %1 531965").arg(m_strChannel)
                             : QString("osd_off.sh %1 0").arg(m_strChannel);
    return QueueText(line, true);
}

bool CBaseComm::ReadPortOption(const QString& option, const QString& port)
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("get ").Text(option).Lit(" ").Text(port);
    if (bytes.Usable())
        return EnqueueLine(bytes.Line());
    const QString line = QString("%1get %2 %3").arg(m_strPrefix, option, port);
    return QueueText(line, true);
}

bool CBaseComm::ReadOption(const QString& option)
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("get ").Text(option);
    if (bytes.Usable())
        return EnqueueLine(bytes.Line());
    const QString line = QString("%1get %2").arg(m_strPrefix, option);
    return QueueText(line, true);
}

bool CBaseComm::SetOption(const QString& option, const QString& value, QString port)
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("set -").Text(option).Lit(" ").Text(port).Lit(" ").Text(value);
    if (bytes.Usable())
        return EnqueueLine(bytes.Line());
    const QString line = QString("%1set -%2 %3 %4").arg(m_strPrefix, option, port, value);
    return QueueText(line, true);
}

bool CBaseComm::ReadConfig(const QString& name)
{
    CLineBytes bytes(true);
    // The show command's own bytes, as the line has always carried them.
    bytes.Fixed(m_strConfigShowCmd, m_strConfigShowCmd, true, CShellText::IsOneLine(m_strConfigShowCmd))
        .Lit(" ")
        .Text(name);
    if (bytes.Usable())
        return EnqueueLine(bytes.Line());
    const QString line = QString("%1 %2").arg(QString::fromLatin1(m_strConfigShowCmd), name);
    return QueueText(line, true);
}

bool CBaseComm::SetConfig(const QString& options)
{
    CLineBytes bytes(true);
    Prefix(bytes).Lit("config ").Text(options);
    if (bytes.Usable())
        return EnqueueLine(bytes.Line());
    const QString line = QString("%1config %2").arg(m_strPrefix, options);
    return QueueText(line, true);
}

bool CBaseComm::SetVi(const QString& value)
{
    const QString line = QString("%1set -vi %2 %3").arg(m_strPrefix, m_strChannel, value);
    return QueueText(line, true);
}

CLineBytes& CBaseComm::Prefix(CLineBytes& line) const
{
    return line.Fixed(m_baPrefixUtf8, m_baPrefixLatin1, m_bPrefixUtf8Ok, m_bPrefixLatin1Ok);
}

CLineBytes& CBaseComm::Channel(CLineBytes& line) const
{
    return line.Fixed(m_baChannelUtf8, m_baChannelLatin1, m_bChannelUtf8Ok, m_bChannelLatin1Ok);
}

bool CBaseComm::QueueText(const QString& line, bool bLatin1)
{
    QByteArray bytes;
    if (!CShellText::Encode(line, bLatin1, bytes)) {
        qCWarning(lcComm) << "Refused a shell line that its encoding cannot hold:" << line;
        return false;
    }
    return QueueLine(bytes);
}

bool CBaseComm::QueueLine(const QByteArray& line)
{
    // Every template's line is built from outside text (names, values, the product's prefix): one line or none.
    if (!CShellText::IsOneLine(line)) {
        qCWarning(lcComm) << "Refused a shell line holding a line break or a zero byte:" << line;
        return false;
    }
    return PushSendData(line, true);
}

bool CBaseComm::PushSendData(const char* data, bool bCrLf)
{
    return PushSendData(QByteArray(data ? data : ""), bCrLf);
}

bool CBaseComm::PushSendData(const QByteArray& text, bool bCrLf)
{
    // A zero byte would cut the line and a CR or an inner LF would end it early, running the rest as a command
    // of its own. Only a fixed command's own final line feed (the CEC event tool wants one) passes.
    const char* p = text.constData();
    const size_t n = size_t(text.size());
    const void* lf = std::memchr(p, '\n', n);
    if (std::memchr(p, '\0', n) || std::memchr(p, '\r', n) || (lf && lf != p + n - 1)) {
        qCWarning(lcComm) << "Refused a shell line holding a line break or a zero byte:" << text;
        return false;
    }
    if (text.isEmpty()) {
        if (!bCrLf)
            return false;
        return EnqueueLine(kCrLf);
    }
    if (!bCrLf)
        return EnqueueLine(text);
    QByteArray line;
    line.reserve(text.size() + kCrLf.size());
    line.append(text).append(kCrLf);
    return EnqueueLine(line);
}

bool CBaseComm::EnqueueLine(const QByteArray& line)
{
    if (m_sendQueue.isEmpty()) {
        // An apply queues some fifteen lines per unit: room for them at once, not one growth step after another.
        m_sendQueue.reserve(16);
        m_sendOwners.reserve(16);
    }
    m_sendQueue.append(line);
    m_sendOwners.append(g_pQueueOwner);
    bool connected = IsConnected();
    if (!connected && !IsConnecting()) {
        emit OnQueuedWhileClosed();
        connected = IsConnected(); // a receiver may have acted on it
    }
    // Idle at a prompt: write at once. A line queued while a chunk is handled (by a receiver of a reply, before
    // the answered line has left the queue) waits until the chunk is done, so the answered line is not written
    // again.
    if (connected && m_nPromptCount != 0 && !IsCheckerActive() && !IsWritePending()) {
        if (m_nInReceive > 0)
            m_bSendDeferred = true;
        else
            CheckSendNext();
    }
    qCDebug(lcComm) << "CBaseComm::PushSendData" << "m_sendQueue=" << m_sendQueue.size();
    return true;
}

void CBaseComm::ClearSendQueue()
{
    qCDebug(lcComm) << "CBaseComm::ClearSendQueue";
    m_sendQueue.clear();
    m_sendOwners.clear();
    m_bHeadWritten = false;
}

// The line a reply answered leaves the queue; a queue emptied or changed meanwhile is left alone.
void CBaseComm::DropAnsweredLine()
{
    if (!m_sendQueue.isEmpty() && m_sendQueue.constFirst() == m_strCmdInFlight)
        TakeHead();
}

void CBaseComm::TakeHead()
{
    m_sendQueue.removeFirst();
    if (!m_sendOwners.isEmpty())
        m_sendOwners.removeFirst();
    m_bHeadWritten = false;
}

CBaseComm::QueueOwnerScope::QueueOwnerScope(const void* pOwner) : m_pPrevious(g_pQueueOwner)
{
    g_pQueueOwner = pOwner;
}

CBaseComm::QueueOwnerScope::~QueueOwnerScope()
{
    g_pQueueOwner = m_pPrevious;
}

int CBaseComm::RemoveQueuedLines(const void* pOwner)
{
    if (!pOwner)
        return m_sendQueue.size();
    const int keep = m_bHeadWritten ? 1 : 0;
    for (int i = m_sendQueue.size() - 1; i >= keep; --i) {
        if (i < m_sendOwners.size() && m_sendOwners.at(i) == pOwner) {
            m_sendQueue.removeAt(i);
            m_sendOwners.removeAt(i);
        }
    }
    // Idle at a prompt with another caller's line now at the head: it goes out as it would have.
    if (!m_bHeadWritten && !m_sendQueue.isEmpty() && IsConnected() && m_nPromptCount != 0 && !IsCheckerActive() && !IsWritePending()
        && m_nInReceive == 0)
        CheckSendNext();
    int others = 0;
    for (int i = 0; i < m_sendQueue.size(); ++i) {
        if (i >= m_sendOwners.size() || m_sendOwners.at(i) != pOwner)
            ++others;
    }
    return others;
}

bool CBaseComm::VerifyDevId(bool isTx)
{
    Q_UNUSED(isTx);
    quint32 challenge = 0;
    while (challenge == 0)
        challenge = ChallengeRandom().generate() % 65536;
    const QString line = QString("%1 %2").arg(QString::fromUtf8(m_strGetIdCmd)).arg(challenge);
    return QueueText(line, false);
}

bool CBaseComm::CatInfoFile()
{
    return QueueText(QString::fromLatin1(kCatInfoFile) + m_strInfoFile, true);
}

bool CBaseComm::ReadLowDelay()
{
    return QueueLine(kLowDelay);
}

namespace {
// Lines beyond the first that a shell behind a pty makes of one written line (CR LF at its end included):
// every bare LF, and every CR not followed by LF, ends a line there.
int ExtraShellLines(const QByteArray& written)
{
    // The common line: its one CR and its one LF are its final CR LF.
    const char* p = written.constData();
    const size_t n = size_t(written.size());
    if (n >= 2 && std::memchr(p, '\r', n) == p + n - 2 && std::memchr(p, '\n', n) == p + n - 1)
        return 0;
    int ends = 0;
    for (int i = 0; i < written.size(); ++i) {
        if (written.at(i) == '\n' || (written.at(i) == '\r' && (i + 1 >= written.size() || written.at(i + 1) != '\n')))
            ++ends;
    }
    return ends > 1 ? ends - 1 : 0;
}
} // namespace

void CBaseComm::CheckSendNext()
{
    qCDebug(lcComm) << "CBaseComm::CheckSendNext" << "m_sendQueue=" << m_sendQueue.size();
    if (!m_sendQueue.isEmpty()) {
        m_strCmdInFlight = m_sendQueue.constFirst();
        m_bInFlightAnswered = false;
        m_bHeadWritten = true;
        m_nExtraPromptsOwed = ExtraShellLines(m_strCmdInFlight);
        SendData(m_strCmdInFlight, false);
    } else {
        qCDebug(lcComm) << "SendQueueReturn";
        emit OnSendQueueReturn(E_CR_SUCCEED);
    }
}

// Every write moves the channel's one deadline; the timer is armed again only when it would fire after that
// deadline (a shorter interval) or does not run. A line answered in time leaves the timer running: when it
// fires it finds no deadline, or a later one to wait for. So a healthy unit costs one timer per interval, not
// two timer registrations per line.
void CBaseComm::StartTimeOutChecker(int ms)
{
    qCDebug(lcComm) << "StartChecker: " << QTime::currentTime().toString("hh:mm:ss.zzz") << ms;
    m_nCheckerArmedMs = ms;
    m_deadline = QDeadlineTimer(ms, Qt::PreciseTimer);
    m_bCheckerOn = true;
    if (!m_checkerTimer.isActive() || m_timerDue.deadlineNSecs() > m_deadline.deadlineNSecs()) {
        ArmChecker(ms);
        m_timerDue = m_deadline;
    }
}

void CBaseComm::RestartTimeOutChecker()
{
    StartTimeOutChecker(m_nCheckerArmedMs);
}

void CBaseComm::StopChecker()
{
    m_bCheckerOn = false;
}

void CBaseComm::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_checkerTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_checkerTimer.stop(); // single shot
    slotOnCheckerDue();
}

void CBaseComm::slotOnCheckerDue()
{
    if (!m_bCheckerOn)
        return;
    const qint64 leftNs = m_deadline.remainingTimeNSecs();
    if (leftNs > 0) {
        // Written again since the timer was armed: wait for the present line's deadline.
        ArmChecker(int((leftNs + 999999) / 1000000));
        m_timerDue = m_deadline;
        return;
    }
    slotOnCheckerTimeOut();
}

void CBaseComm::SetInfoFile(QString name)
{
    m_strInfoFile = name;
}

void CBaseComm::SetCheckerInterval(int ms)
{
    m_nCheckerInterval = ms;
    if (!m_bCheckerOn)
        m_nCheckerArmedMs = ms;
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

void CBaseComm::slotOnCheckerTimeOut()
{
    qCDebug(lcComm) << "slotOnCheckerTimeOut" << QTime::currentTime().toString("hh:mm:ss.zzz");
    StopChecker();
    Reset();
    emit OnSendQueueReturn(E_CR_TIMEOUT);
}

void CBaseComm::slotOnSendFailed()
{
    qCDebug(lcComm) << "Send failed";
    StopChecker();
    Reset();
    emit OnSendQueueReturn(E_CR_FAILED);
}

bool CBaseComm::TakeRebootOnClose()
{
    if (m_strCmdInFlight != kRebootCmd || m_sendQueue.isEmpty() || m_sendQueue.first() != m_strCmdInFlight)
        return false;
    TakeHead();
    m_strCmdInFlight.clear();
    return true;
}

void CBaseComm::OnReceiveData(const QByteArray& data)
{
    ++m_nInReceive;
    ReceiveChunk(data);
    if (--m_nInReceive == 0 && m_bSendDeferred) {
        m_bSendDeferred = false;
        if (IsConnected() && m_nPromptCount != 0 && !IsCheckerActive() && !IsWritePending() && !m_sendQueue.isEmpty())
            CheckSendNext();
    }
}

void CBaseComm::ReceiveChunk(const QByteArray& data)
{
    if (data.isEmpty())
        return;
    if (uchar(data.at(0)) == 0xFF && !m_recvBuffer.isEmpty() && uchar(m_recvBuffer.at(0)) != 0xFF)
        m_recvBuffer.clear();
    m_recvBuffer.append(data);

    if (uchar(m_recvBuffer.at(0)) == 0xFF) {
        qCDebug(lcComm) << "<<<< OnReceiveDataHex: " << m_recvBuffer.toHex(' ');
        for (const NegotiationRow& row : NegotiationTable()) {
            if (m_recvBuffer == row.received) {
                m_recvBuffer.clear();
                // The row without an answer writes nothing (a zero-byte write could never "leave").
                if (!row.answer.isEmpty()) {
                    // A telnet command, written as it stands (data bytes 0xFF are doubled, these are not).
                    m_bWritingTelnetCommand = true;
                    SendData(row.answer, false);
                    m_bWritingTelnetCommand = false;
                }
                return;
            }
        }
        int i = 0;
        while (i < m_recvBuffer.size() && !IsAsciiLetterOrDigit(m_recvBuffer.at(i)))
            ++i;
        m_recvBuffer.remove(0, i);
        if (m_recvBuffer.isEmpty())
            return;
    }

    if (HasByte(m_recvBuffer, '\0'))
        m_recvBuffer.replace('\0', QByteArray());
    qCDebug(lcComm, "<<<< OnReceiveData(m_recvBuffer): %s", m_recvBuffer.constData());
    // Receivers of what is emitted below may reset the channel (a failed write, a unit that disconnects after
    // its identity check): a reset ends the chunk.
    const quint32 serial = m_nResetSerial;
    emit OnRecvData(m_recvBuffer);
    CheckEdid(m_recvBuffer);
    if (serial != m_nResetSerial)
        return;

    // Line split, on a copy of the buffer (shared, so it stays whatever a receiver does to the channel).
    const QByteArray buffer = m_recvBuffer;
    const char* const bytes = buffer.constData();
    const int lastEnd = LastCrLf(bytes, buffer.size());
    if (lastEnd >= 0) {
        // The outermost chunk parses in storage kept for it; a chunk handled inside another takes its own.
        const bool bOwnStorage = m_nInReceive == 1;
        QByteArray nestedLine;
        if (bOwnStorage) {
            AssignBytes(m_recvSpare, bytes + lastEnd + 2, buffer.size() - lastEnd - 2);
            qSwap(m_recvBuffer, m_recvSpare);
        } else {
            m_recvBuffer = buffer.mid(lastEnd + 2);
        }
        int from = 0;
        while (from <= lastEnd) {
            const int end = NextCrLf(bytes, buffer.size(), from);
            if (end == from) {
                from = end + 2;
                continue;
            }
            QByteArray& line = bOwnStorage ? m_lineSpare : nestedLine;
            AssignBytes(line, bytes + from, end - from);
            from = end + 2;
            // A prompt followed by the echo of an empty shell line: one of the in-flight line's extra prompts.
            if (m_nExtraPromptsOwed > 0 && EndsWithNoCase(line, kShortPrompt))
                --m_nExtraPromptsOwed;
            if (m_bRebootPromptOwed && line.contains(kShortPrompt))
                m_bRebootPromptOwed = false; // the prompt came, with the next line's echo behind it
            DueReceiveLine(line, true);
            if (serial != m_nResetSerial)
                return;
            if (bOwnStorage)
                qSwap(m_strLastLine, m_lineSpare); // the last line's old storage parses the next one
            else
                m_strLastLine = line;
            const QByteArray& current = m_strLastLine;
            // The echo of "reboot" completes it: the unit shows no further prompt.
            if (m_strCmdInFlight == kRebootCmd && (current.trimmed().endsWith("# reboot") || current.trimmed() == "reboot")) {
                StopChecker();
                DropAnsweredLine();
                m_strCmdInFlight.clear();
                m_bRebootPromptOwed = true;
                CheckSendNext();
            }
            if (serial != m_nResetSerial)
                return;
        }
    }

    const QByteArray remainder = m_recvBuffer;
    if (remainder.isEmpty())
        return;
    if (remainder.size() >= kMaxRemainder) {
        qCWarning(lcComm, "Recv line length(%d) too long. \n", int(remainder.size()));
        qCDebug(lcComm) << remainder.toHex(' ');
        m_recvBuffer.clear();
        return;
    }

    // "# " holds no letter: its case does not matter. A text ending so ends with neither login prompt.
    const bool endsShortPrompt = EndsWithBytes(remainder, "# ", 2);
    if (m_bRebootPromptOwed && endsShortPrompt) {
        // A shell whose reboot returns at once shows a prompt before the unit goes down. "reboot" is done
        // already: this prompt must neither end the line written after it nor stop that line's checker.
        m_bRebootPromptOwed = false;
        return;
    }
    if (m_nExtraPromptsOwed > 0 && endsShortPrompt) {
        // The shell made several lines of the one written: this prompt ends one of them, not the reply, and
        // the line queued behind must wait for the last.
        --m_nExtraPromptsOwed;
        DueReceiveLine(remainder, false);
        RestartTimeOutChecker();
        return;
    }
    if (endsShortPrompt) {
        StopChecker();
    } else if (m_strCmdInFlight == kRebootCmd) {
        StopChecker();
        DropAnsweredLine();
        m_strCmdInFlight.clear();
        CheckSendNext();
        return;
    }

    // The login dialogue: each prompt gets its answer and a fresh reply time.
    const auto answer = [this](const QByteArray& text) {
        RestartTimeOutChecker();
        m_bListing = false;
        SendData(text, true);
    };
    if (!endsShortPrompt && EndsWithNoCase(remainder, kLoginPrompt)) {
        answer(m_strUserName.toUtf8());
    } else if (!endsShortPrompt && EndsWithNoCase(remainder, kPasswordPrompt)) {
        answer(m_strPassword.toUtf8());
    } else if (remainder.startsWith(kUbuntuShell)) {
        answer("sudo su");
    } else if (remainder == kSudoPassword) {
        answer(m_strPassword.toUtf8());
    } else if (remainder.contains(kIncorrectPassword)) {
        StopChecker();
        emit OnSendQueueReturn(E_CR_FAILED);
    } else {
        DueReceiveLine(remainder, false);
        if (serial != m_nResetSerial)
            return;
        if (endsShortPrompt) {
            DropAnsweredLine();
            CheckSendNext();
        }
    }
}

void CBaseComm::SizeKept(QByteArray& bytes, int n)
{
    const int kKeep = 4096; // a unit's occasional long output is not held on to
    if (bytes.isDetached() && bytes.capacity() >= n && bytes.capacity() <= kKeep) {
        bytes.resize(n);
    } else if (n <= kKeep) {
        bytes = QByteArray();
        bytes.reserve(qMax(n, 256)); // reserved: a shorter piece later keeps the room
        bytes.resize(n);
    } else {
        bytes = QByteArray(n, Qt::Uninitialized);
    }
}

struct CBaseComm::T_LineFacts
{
    int paramPos = -1;     // the parameter reply marker
    int paramReadPos = -1; // the same with "param r"
    int optionPos = -1;
    int configPos = -1;
    int zqConfigPos = -1;
    bool endsPrompt = false;      // ends with "/ # "
    bool endsShortPrompt = false; // ends with "# "
};

void CBaseComm::ScanLine(const QByteArray& line, T_LineFacts& facts) const
{
    // The prompts hold no letters, so their case does not matter.
    facts.endsShortPrompt = EndsWithBytes(line, "# ", 2);
    facts.endsPrompt = facts.endsShortPrompt && EndsWithBytes(line, "/ # ", 4);
    // Every reply marker begins with " # ": only where the line holds that can one of them start, and the
    // first such place where a marker matches is where it is first found.
    const char* data = line.constData();
    const int size = line.size();
    if (size < 3)
        return;
    const QByteArray* markers[] = {&m_strParamReplyMarker, &m_strParamReadReplyMarker, &m_strOptionReplyMarker,
                                   &m_strConfigReplyMarker, &kZqConfigReplyMarker};
    int* positions[] = {&facts.paramPos, &facts.paramReadPos, &facts.optionPos, &facts.configPos, &facts.zqConfigPos};
    int open = 5;
    const char* p = data + 1;
    const char* end = data + size - 1; // the '#' needs a blank after it
    while (open > 0 && p < end) {
        p = static_cast<const char*>(std::memchr(p, '#', size_t(end - p)));
        if (!p)
            break;
        if (p[-1] == ' ' && p[1] == ' ') {
            const int at = int(p - 1 - data);
            for (int k = 0; k < 5; ++k) {
                const QByteArray& marker = *markers[k];
                if (*positions[k] < 0 && size - at >= marker.size() && SameBytesAfterHash(data + at, marker)) {
                    *positions[k] = at;
                    --open;
                }
            }
        }
        ++p;
    }
}

void CBaseComm::CheckEdid(const QByteArray& buffer)
{
    if (HasByte(buffer, '|') && buffer.contains(kEdidHeader))
        emit OnReadParam("edid", buffer, E_CR_SUCCEED);
}

void CBaseComm::DueReceiveLine(const QByteArray& line, bool bComplete)
{
    // 1. The identity answer, judged on a whole line only: a chunk may end inside the number.
    // The challenge is the one this channel wrote (the line in flight), never the number the unit echoes: a
    // unit that echoes a challenge of its own choosing could otherwise answer for that one.
    if (bComplete && StartsWithBytes(m_strCmdInFlight, m_strGetIdMarker.constData(), m_strGetIdMarker.size())
        && m_strLastLine.contains(m_strGetIdMarker)) {
        bool ok = false;
        const quint32 challenge = m_strCmdInFlight.mid(m_strGetIdMarker.size()).trimmed().toUInt(&ok);
        quint32 answer = line.trimmed().toUInt(&ok);
        if (!ok)
            answer = 0;
        const quint32 expected = DevIdentity::ExpectedAnswer(challenge);
        emit OnVertifyDevId(answer == expected, E_CR_SUCCEED);
        qCDebug(lcComm) << "getid=" << answer << ", nCheckId=" << expected;
        return;
    }

    // 2. Display maker from the EDID dump's header row.
    if (HasByte(line, '|') && line.contains(kEdidHeader)) {
        const QList<QByteArray> pieces = line.split('|');
        QByteArray bytes;
        if (pieces.size() >= 4) {
            QByteArray hex;
            for (char c : pieces.at(2)) {
                if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
                    hex.append(c);
            }
            bytes = QByteArray::fromHex(hex);
        }
        if (bytes.size() == 4) {
            const uchar b0 = uchar(bytes.at(0));
            const uchar b1 = uchar(bytes.at(1));
            QByteArray id;
            id.append(char(0x40 + (b0 >> 2)));
            id.append(char(0x40 + ((b0 & 3) << 3) + (b1 >> 5)));
            id.append(char(0x40 + (b1 & 0x1F)));
            emit OnReadParam("sinkinfo", id, E_CR_SUCCEED);
            qCDebug(lcComm) << "get SinkInfo: " << id;
        } else {
            emit OnReadParam("sinkinfo", "", E_CR_FAILED);
            qCDebug(lcComm) << "get SinkInfo failed.";
        }
    }

    // 3. Exit status of a command ending in "echo $?".
    if (EndsWithEchoStatus(m_strCmdInFlight) && EndsWithEchoStatus(m_strLastLine)) {
        m_strLastLine.clear();
        qCDebug(lcComm) << "OnExecResult: " << m_strCmdInFlight << line;
        emit OnExecResult(m_strCmdInFlight, line);
    }

    // 4. Replies.
    T_LineFacts facts;
    ScanLine(line, facts);
    if (CheckIsParamOrReadyRead(line, facts) || CheckIsOptionOrReadyRead(line, facts)
        || CheckIsConfigOrReadyRead(line, facts)) {
        m_bListing = false;
        return;
    }

    // 5. Unit list.
    if (StartsWithBytes(line, kListStart.constData(), kListStart.size())) {
        m_bListing = true;
        return;
    }
    if (!m_bListing)
        return;
    if (line.startsWith(kListEnd)) {
        m_bListing = false;
        emit OnNodelistEnd();
        qCDebug(lcComm) << "list device end.";
        return;
    }
    if (line.size() > 8) {
        const QList<QByteArray> pieces = line.split('\t');
        if (pieces.size() == 3)
            emit OnListDevice(pieces.at(0), pieces.at(1), pieces.at(2));
    }
}

QByteArray CBaseComm::AskedName(const QByteArray& marker, int skip) const
{
    if (m_bInFlightAnswered)
        return QByteArray();
    // The line as its echo shows it after the prompt.
    const QByteArray echo = " # " + m_strCmdInFlight.trimmed();
    return echo.startsWith(marker) ? NameAfter(echo, 0, marker.size(), skip) : QByteArray();
}

void CBaseComm::NoteForeignEcho(const QByteArray& echoed, const QByteArray& asked)
{
    // A chunk may end inside the echo: the start of the name asked for is no other name.
    if (echoed.isEmpty() || (!asked.isEmpty() && asked.startsWith(echoed)) || m_bForeignEchoNoted)
        return;
    m_bForeignEchoNoted = true;
    qCWarning(lcReplies) << "A reply names" << echoed << "while the line in flight is" << m_strCmdInFlight.trimmed()
                         << "; replies that name what was not asked are ignored.";
}

bool CBaseComm::CheckIsParamOrReadyRead(const QByteArray& line)
{
    T_LineFacts facts;
    ScanLine(line, facts);
    return CheckIsParamOrReadyRead(line, facts);
}

bool CBaseComm::CheckIsParamOrReadyRead(const QByteArray& line, const T_LineFacts& facts)
{
    const std::pair<const QByteArray*, int> found[] = {{&m_strParamReplyMarker, facts.paramPos},
                                                       {&m_strParamReadReplyMarker, facts.paramReadPos}};
    for (const auto& [marker, pos] : found) {
        if (pos < 0)
            continue;
        // One byte after the marker is skipped: the blank before the name (two with an empty channel).
        const QByteArray echoed = NameAfter(line, pos, marker->size(), 1);
        const QByteArray asked = AskedName(*marker, 1);
        if (!echoed.isEmpty() && echoed == asked) {
            m_strReadParamName = asked;
            qCDebug(lcComm, "GetReadParamName: %s", m_strReadParamName.constData());
        } else {
            NoteForeignEcho(echoed, asked);
        }
        return true;
    }
    if (!facts.endsPrompt)
        return false;
    StopChecker();
    ++m_nPromptCount;
    if (m_strReadParamName.isEmpty())
        return false;

    QByteArray value = ValueOfPromptLine(line, m_strLastLine, m_strParamReplyMarker, m_strParamReadReplyMarker);
    E_CommResult result = E_CR_SUCCEED;
    const QByteArray notDefined = "\"" + m_strReadParamName + "\" not defined";
    if (value.startsWith(notDefined)) {
        value.clear();
        result = E_CR_FAILED;
    }
    qCDebug(lcComm) << "Read param:" << m_strReadParamName << "=" << value;
    const QByteArray name = m_strReadParamName;
    m_strReadParamName.clear();
    m_bInFlightAnswered = true;
    emit OnReadParam(name, value, result);
    return true;
}

bool CBaseComm::CheckIsOptionOrReadyRead(const QByteArray& line)
{
    T_LineFacts facts;
    ScanLine(line, facts);
    return CheckIsOptionOrReadyRead(line, facts);
}

bool CBaseComm::CheckIsOptionOrReadyRead(const QByteArray& line, const T_LineFacts& facts)
{
    const int pos = facts.optionPos;
    if (pos >= 0) {
        const QByteArray echoed = NameAfter(line, pos, m_strOptionReplyMarker.size(), 0);
        const QByteArray asked = AskedName(m_strOptionReplyMarker, 0);
        if (!echoed.isEmpty() && echoed == asked) {
            m_strReadOptionName = asked;
            m_strReadOptionPort.clear();
            if (IsFvoName(m_strReadOptionName))
                m_strReadOptionPort = asked.mid(3).trimmed();
        } else {
            NoteForeignEcho(echoed, asked);
        }
        qCDebug(lcComm, "GetReadOption: %s", m_strReadOptionName.constData());
        return true;
    }
    if (!facts.endsShortPrompt)
        return false;
    StopChecker();
    ++m_nPromptCount;
    if (m_strReadOptionName.isEmpty())
        return false;

    QByteArray value = ValueOfPromptLine(line, m_strLastLine, m_strOptionReplyMarker);
    E_CommResult result = E_CR_SUCCEED;
    if (IsUnknownNameReply(value)) {
        value.clear();
        result = E_CR_FAILED;
    }
    qCDebug(lcComm) << "Read option:" << m_strReadOptionName << "=" << value;
    if (IsFvoName(m_strReadOptionName))
        value = m_strReadOptionPort + "." + value;
    const QByteArray name = m_strReadOptionName;
    m_strReadOptionName.clear();
    m_bInFlightAnswered = true;
    emit OnReadOption(name, value, result);
    return true;
}

bool CBaseComm::CheckIsConfigOrReadyRead(const QByteArray& line)
{
    T_LineFacts facts;
    ScanLine(line, facts);
    return CheckIsConfigOrReadyRead(line, facts);
}

bool CBaseComm::CheckIsConfigOrReadyRead(const QByteArray& line, const T_LineFacts& facts)
{
    const QByteArray* pMarker = &m_strConfigReplyMarker;
    int pos = facts.configPos;
    if (pos < 0) {
        pMarker = &kZqConfigReplyMarker;
        pos = facts.zqConfigPos;
    }
    if (pos >= 0) {
        const QByteArray echoed = NameAfter(line, pos, pMarker->size(), 0);
        const QByteArray asked = AskedName(*pMarker, 0);
        if (echoed.isEmpty()) {
            m_strReadConfigName.clear();
        } else if (echoed == asked) {
            m_strReadConfigName = asked;
            qCDebug(lcComm, "GetReadConfig: %s", m_strReadConfigName.constData());
        } else {
            NoteForeignEcho(echoed, asked);
        }
        return true;
    }
    if (!facts.endsShortPrompt)
        return false;
    StopChecker();
    ++m_nPromptCount;
    if (m_strReadConfigName.isEmpty())
        return false;

    QByteArray value = ValueOfPromptLine(line, m_strLastLine, m_strConfigReplyMarker, kZqConfigReplyMarker);
    E_CommResult result = E_CR_SUCCEED;
    if (IsUnknownNameReply(value)) {
        value.clear();
        result = E_CR_FAILED;
    }
    qCDebug(lcComm) << "Read Config:" << m_strReadConfigName << "=" << value;
    const QByteArray name = m_strReadConfigName;
    m_strReadConfigName.clear();
    m_bInFlightAnswered = true;
    emit OnReadConfig(name, value, result);
    return true;
}
