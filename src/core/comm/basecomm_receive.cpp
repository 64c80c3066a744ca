// The receive path of a unit's command channel: the telnet option negotiation, the login dialogue, the split
// of each chunk into lines for the reply parsing, and the prompts that end a reply and release the next line.
#include "core/comm/basecomm.h"

#include <cstring>

#include <QDebug>

namespace {

const QByteArray kLoginPrompt = "login: ";
const QByteArray kPasswordPrompt = "Password: ";
const QByteArray kUbuntuShell = "ubuntu@";
const QByteArray kSudoPassword = "[sudo] password for ubuntu: ";
const QByteArray kIncorrectPassword = "incorrect password";
const QByteArray kShortPrompt = "# ";
const QByteArray kRebootCmd = "reboot\r\n";
const int kMaxRemainder = 1024;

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

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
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

} // namespace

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
        if (IsIdle() && !m_sendQueue.isEmpty())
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
        m_recvBuffer = buffer.mid(lastEnd + 2);
        int from = 0;
        while (from <= lastEnd) {
            const int end = NextCrLf(bytes, buffer.size(), from);
            if (end == from) {
                from = end + 2;
                continue;
            }
            const QByteArray line(bytes + from, end - from);
            from = end + 2;
            // A prompt followed by the echo of an empty shell line: one of the in-flight line's extra prompts.
            if (m_nExtraPromptsOwed > 0 && EndsWithNoCase(line, kShortPrompt))
                --m_nExtraPromptsOwed;
            if (m_bRebootPromptOwed && line.contains(kShortPrompt))
                m_bRebootPromptOwed = false; // the prompt came, with the next line's echo behind it
            DueReceiveLine(line, true);
            if (serial != m_nResetSerial)
                return;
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
