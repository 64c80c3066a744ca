// The send queue of a unit's command channel: lines queued, written one at a time when the channel is idle,
// taken back by their owner, and the reply time-out that every written line runs under.
#include "core/comm/basecomm.h"

#include <cstring>

#include <QDebug>
#include <QTime>
#include <QTimerEvent>

namespace {

const QByteArray kCrLf = "\r\n";

const void* g_pQueueOwner = nullptr;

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

bool CBaseComm::SendData(const QByteArray& data, bool bCrLf)
{
    qCDebug(lcComm) << ">>>> SendData:" << data;
    const bool ok = WriteRaw(data, bCrLf);
    emit OnSendData(data, ok);
    if (!ok)
        slotOnSendFailed();
    return ok;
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

bool CBaseComm::IsIdle()
{
    return IsConnected() && m_nPromptCount != 0 && !IsCheckerActive() && !IsWritePending();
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
    if (!IsConnected() && !IsConnecting())
        emit OnQueuedWhileClosed(); // a receiver may act on it: idle is asked afterwards
    // Idle at a prompt: write at once. A line queued while a chunk is handled (by a receiver of a reply, before
    // the answered line has left the queue) waits until the chunk is done, so the answered line is not written
    // again.
    if (IsIdle()) {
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
    if (!m_bHeadWritten && !m_sendQueue.isEmpty() && IsIdle() && m_nInReceive == 0)
        CheckSendNext();
    int others = 0;
    for (int i = 0; i < m_sendQueue.size(); ++i) {
        if (i >= m_sendOwners.size() || m_sendOwners.at(i) != pOwner)
            ++others;
    }
    return others;
}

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

void CBaseComm::SetCheckerInterval(int ms)
{
    m_nCheckerInterval = ms;
    if (!m_bCheckerOn)
        m_nCheckerArmedMs = ms;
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
