// The reply parsing of a unit's command channel: what one line of the shell's output means (the identity
// answer, the EDID dump, an exit status, the replies to reads, the unit list). The three reply checks are one
// routine, CheckReply, driven by a row per reply kind.
#include "core/comm/basecomm.h"

#include "common/tracecategory.h"
#include "core/comm/devidentity.h"

#include <cctype>
#include <cstring>

#include <QDebug>

namespace {

QXI_TRACE_CATEGORY(lcReplies, "roomdesk.core.comm.replies")

// The mute, audio-delay, background-image and OSD queries always use "zqconfig", whatever the prefix.
const QByteArray kZqConfigReplyMarker = " # zqconfig --show ";
const QByteArray kEdidHeader = "00 ff ff ff | ff ff ff 00 |";
const QByteArray kListStart = ">>>>>";
const QByteArray kListEnd = "<<<<<";

// What the option and configuration tools print for a name they do not know.
bool IsUnknownNameReply(const QByteArray& value)
{
    return CBaseComm::EndsWithNoCase(value, "not defined") || CBaseComm::EndsWithNoCase(value, ": not found");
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

} // namespace

// The reply markers, by where T_LineFacts notes them.
enum E_Marker { E_MK_PARAM, E_MK_PARAM_READ, E_MK_OPTION, E_MK_CONFIG, E_MK_ZQCONFIG, E_MK_COUNT };

struct CBaseComm::T_LineFacts
{
    int pos[E_MK_COUNT] = {-1, -1, -1, -1, -1}; // where each marker first stands, or -1
    bool endsPrompt = false;                    // ends with "/ # "
    bool endsShortPrompt = false;               // ends with "# "
};

// What tells one reply kind from another. A line holding one of the kind's markers (the first found, in
// order) is the echo of such a read and names what is pending; a prompt line ends the read and reports the
// value before it.
struct CBaseComm::T_ReplyKind
{
    int markers[2];                 // E_Marker, or -1
    int skip;                       // bytes after the marker before the name
    QByteArray CBaseComm::*pending; // the name of the read that waits for its prompt
    bool bFullPrompt;               // the read ends at "/ # " only, not at any "# "
    bool bEmptyEchoClears;          // an echo that names nothing ends the pending read
    bool bPort;                     // the "fvo" reads keep their port and report it before the value
    bool bTraceEveryEcho;           // the pending name is traced after every echo, not only an echo of it
    bool bQuotedNotDefined;         // failed: '"name" not defined' (otherwise what IsUnknownNameReply says)
    const char* echoTrace;
    const char* readTrace;
    void (CBaseComm::*report)(QByteArray, QByteArray, E_CommResult);
};

const CBaseComm::T_ReplyKind CBaseComm::kParamReply = {
    // One byte after the marker is skipped: the blank before the name (two with an empty channel).
    {E_MK_PARAM, E_MK_PARAM_READ}, 1, &CBaseComm::m_strReadParamName, true, false, false, false, true,
    "GetReadParamName: ", "Read param:", &CBaseComm::OnReadParam};
const CBaseComm::T_ReplyKind CBaseComm::kOptionReply = {
    {E_MK_OPTION, -1}, 0, &CBaseComm::m_strReadOptionName, false, false, true, true, false,
    "GetReadOption: ", "Read option:", &CBaseComm::OnReadOption};
const CBaseComm::T_ReplyKind CBaseComm::kConfigReply = {
    {E_MK_CONFIG, E_MK_ZQCONFIG}, 0, &CBaseComm::m_strReadConfigName, false, true, false, false, false,
    "GetReadConfig: ", "Read Config:", &CBaseComm::OnReadConfig};

const QByteArray& CBaseComm::Marker(int index) const
{
    switch (index) {
    case E_MK_PARAM: return m_pTexts->paramReplyMarker;
    case E_MK_PARAM_READ: return m_pTexts->paramReadReplyMarker;
    case E_MK_OPTION: return m_pTexts->optionReplyMarker;
    case E_MK_CONFIG: return m_pTexts->configReplyMarker;
    default: return kZqConfigReplyMarker;
    }
}

CBaseComm::T_LineFacts CBaseComm::ScanLine(const QByteArray& line) const
{
    T_LineFacts facts;
    // The prompts hold no letters, so their case does not matter.
    facts.endsShortPrompt = EndsWithBytes(line, "# ", 2);
    facts.endsPrompt = facts.endsShortPrompt && EndsWithBytes(line, "/ # ", 4);
    // Every reply marker begins with " # ": only where the line holds that can one of them start, and the
    // first such place where a marker matches is where it is first found.
    const char* data = line.constData();
    const int size = line.size();
    if (size < 3)
        return facts;
    const T_FixedTexts& texts = *m_pTexts;
    const QByteArray* const markers[E_MK_COUNT] = {&texts.paramReplyMarker, &texts.paramReadReplyMarker,
                                                   &texts.optionReplyMarker, &texts.configReplyMarker,
                                                   &kZqConfigReplyMarker};
    int open = E_MK_COUNT;
    const char* p = data + 1;
    const char* end = data + size - 1; // the '#' needs a blank after it
    while (open > 0 && p < end) {
        p = static_cast<const char*>(std::memchr(p, '#', size_t(end - p)));
        if (!p)
            break;
        if (p[-1] == ' ' && p[1] == ' ') {
            const int at = int(p - 1 - data);
            for (int k = 0; k < E_MK_COUNT; ++k) {
                const QByteArray& marker = *markers[k];
                if (facts.pos[k] < 0 && size - at >= marker.size() && SameBytesAfterHash(data + at, marker)) {
                    facts.pos[k] = at;
                    --open;
                }
            }
        }
        ++p;
    }
    return facts;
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
    if (bComplete && StartsWithBytes(m_strCmdInFlight, m_pTexts->getIdMarker.constData(), m_pTexts->getIdMarker.size())
        && m_strLastLine.contains(m_pTexts->getIdMarker)) {
        bool ok = false;
        const quint32 challenge = m_strCmdInFlight.mid(m_pTexts->getIdMarker.size()).trimmed().toUInt(&ok);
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
    const T_LineFacts facts = ScanLine(line);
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

bool CBaseComm::CheckReply(const T_ReplyKind& kind, const QByteArray& line, const T_LineFacts& facts)
{
    QByteArray& pending = this->*kind.pending;
    for (const int k : kind.markers) {
        if (k < 0 || facts.pos[k] < 0)
            continue;
        const QByteArray& marker = Marker(k);
        const QByteArray echoed = NameAfter(line, facts.pos[k], marker.size(), kind.skip);
        const QByteArray asked = AskedName(marker, kind.skip);
        if (echoed.isEmpty()) {
            if (kind.bEmptyEchoClears)
                pending.clear();
        } else if (echoed == asked) {
            pending = asked;
            if (kind.bPort) {
                m_strReadOptionPort.clear();
                if (IsFvoName(pending))
                    m_strReadOptionPort = asked.mid(3).trimmed();
            }
            if (!kind.bTraceEveryEcho)
                qCDebug(lcComm, "%s%s", kind.echoTrace, pending.constData());
        } else {
            NoteForeignEcho(echoed, asked);
        }
        if (kind.bTraceEveryEcho)
            qCDebug(lcComm, "%s%s", kind.echoTrace, pending.constData());
        return true;
    }
    if (!(kind.bFullPrompt ? facts.endsPrompt : facts.endsShortPrompt))
        return false;
    StopChecker();
    ++m_nPromptCount;
    if (pending.isEmpty())
        return false;

    QByteArray value = ValueOfPromptLine(line, m_strLastLine, Marker(kind.markers[0]),
                                         kind.markers[1] < 0 ? QByteArray() : Marker(kind.markers[1]));
    E_CommResult result = E_CR_SUCCEED;
    if (kind.bQuotedNotDefined ? value.startsWith("\"" + pending + "\" not defined") : IsUnknownNameReply(value)) {
        value.clear();
        result = E_CR_FAILED;
    }
    qCDebug(lcComm) << kind.readTrace << pending << "=" << value;
    if (kind.bPort && IsFvoName(pending))
        value = m_strReadOptionPort + "." + value;
    const QByteArray name = pending;
    pending.clear();
    m_bInFlightAnswered = true;
    emit (this->*kind.report)(name, value, result);
    return true;
}

bool CBaseComm::CheckIsParamOrReadyRead(const QByteArray& line)
{
    return CheckIsParamOrReadyRead(line, ScanLine(line));
}

bool CBaseComm::CheckIsParamOrReadyRead(const QByteArray& line, const T_LineFacts& facts)
{
    return CheckReply(kParamReply, line, facts);
}

bool CBaseComm::CheckIsOptionOrReadyRead(const QByteArray& line)
{
    return CheckIsOptionOrReadyRead(line, ScanLine(line));
}

bool CBaseComm::CheckIsOptionOrReadyRead(const QByteArray& line, const T_LineFacts& facts)
{
    return CheckReply(kOptionReply, line, facts);
}

bool CBaseComm::CheckIsConfigOrReadyRead(const QByteArray& line)
{
    return CheckIsConfigOrReadyRead(line, ScanLine(line));
}

bool CBaseComm::CheckIsConfigOrReadyRead(const QByteArray& line, const T_LineFacts& facts)
{
    return CheckReply(kConfigReply, line, facts);
}
