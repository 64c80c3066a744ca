// Connection attempts, retries and command completion of a unit.
#include "core/unit/qxidev.h"

#include <QDebug>
#include <QTime>

#include "core/comm/basecomm.h"
#include "core/comm/shelltext.h"
#include "core/comm/telnetcomm.h"

namespace {
const quint16 kTelnetPort = 24;
}

bool CQXIDev::Connect()
{
    if (!m_pComm) {
        const QString channel = m_bOldApi ? QString() : CShellText::Number(GetHostIndex());
        if (m_emCommType != E_CT_TELNET)
            return false;
        m_pComm = new CTelnetComm(m_strPrefix, channel, m_strIpAddr, kTelnetPort, this);
        // The channel's last-declared signal first: its table of signals is then sized once, not three times.
        // Queued: the line's caller finishes queueing (and may run its own check) before an attempt starts.
        connect(m_pComm, &CBaseComm::OnQueuedWhileClosed, this, &CQXIDev::slotOnQueuedWhileClosed,
                Qt::QueuedConnection);
        connect(m_pComm, &CBaseComm::OnSendQueueReturn, this, &CQXIDev::slotOnSendQueueReturn);
        connect(m_pComm, &CBaseComm::OnVertifyDevId, this, &CQXIDev::slotOnVertifyDevId);
        connect(m_pComm, &CBaseComm::OnReadParam, this, &CQXIDev::slotOnReadParam);
        connect(m_pComm, &CBaseComm::OnReadOption, this, &CQXIDev::slotOnReadParam);
        connect(m_pComm, &CBaseComm::OnReadConfig, this, &CQXIDev::slotOnReadParam);
        connect(m_pComm, &CBaseComm::OnSendData, this, &CQXIDev::OnSendData);
        connect(m_pComm, &CBaseComm::OnRecvData, this, &CQXIDev::OnRecvData);
        connect(m_pComm, &CBaseComm::OnDisconnected, this, &CQXIDev::slotOnDevDisconnect);
        connect(m_pComm, &CBaseComm::OnConnected, this, &CQXIDev::slotOnDevConnect);
        connect(m_pComm, &CBaseComm::OnGetMuteStatus, this, &CQXIDev::slotOnGetMuteStatus);
    }

    if (m_pComm->IsConnecting())
        return false;
    if (m_pComm->IsConnected())
        return true;

    // The address may have changed since the channel was made.
    if (CTelnetComm* pTelnet = qobject_cast<CTelnetComm*>(m_pComm)) {
        pTelnet->SetHost(m_strIpAddr);
        pTelnet->SetPort(kTelnetPort);
    }

    ++m_nRetryCount;
    m_pComm->Connect();
    emit OnProgressLog(tr("[%1]Device('%2') connecting...").arg(CShellText::Number(m_nRetryCount), GetName()));
    return m_pComm->IsConnected();
}

bool CQXIDev::CheckConnect()
{
    if (m_pComm && m_pComm->IsConnecting())
        return true;

    m_nRetryCount = 0;
    m_timerRetry.stop();
    if (Connect())
        return true;
    if (m_nRetryCount < m_nMaxRetry) {
        m_timerRetry.start(m_nRetryInterval);
        return true;
    }
    return false;
}

void CQXIDev::slotConnectToDev()
{
    if (qobject_cast<QTimer*>(sender()))
        emit OnProgressLog(tr("Device('%1') operation time out.").arg(GetName()));

    // Judged before the abort: aborting an open connection makes the channel report the loss at once, and
    // that report may already start the next attempt from in here; it must not count as attempts used up.
    const bool bUsedUp = m_nRetryCount >= m_nMaxRetry;
    if (m_pComm)
        m_pComm->AbortConnect();

    if (bUsedUp) {
        m_timerRetry.stop();
        if (m_pComm)
            m_pComm->ClearSendQueue();
        emit OnCmdCompleted(this, E_CTRL_DEV, E_CR_CONNECT_TIMEOUT);
        return;
    }

    if (Connect())
        m_timerRetry.stop();
}

void CQXIDev::slotOnDevConnect()
{
    m_timerRetry.stop();
    emit OnProgressLog(tr("Device('%1') connected.").arg(GetName()));
}

// Lines queued on a closed channel by an operation that runs no connection check of its own (after a restart,
// a reboot or a dropped session) start a sequence as a check would, so they are sent and end in a completion.
// While a sequence runs (its attempt or its retry timer) the sequence takes them along.
void CQXIDev::slotOnQueuedWhileClosed()
{
    if (!m_pComm || m_pComm->GetSendQueueCount() == 0 || m_pComm->IsConnected() || m_pComm->IsConnecting())
        return;
    if (m_timerRetry.isActive())
        return;
    if (CheckConnect() || m_pComm->IsConnecting())
        return;
    // No attempt is under way and none will follow: the lines end here, with their one completion.
    m_pComm->ClearSendQueue();
    emit OnCmdCompleted(this, E_CTRL_DEV, E_CR_CONNECT_TIMEOUT);
}

void CQXIDev::slotOnDevDisconnect()
{
    emit OnProgressLog(tr("Device('%1') disconnected.").arg(GetName()));
}

void CQXIDev::slotOnSendQueueReturn(E_CommResult eResult)
{
    if (eResult != E_CR_SUCCEED && m_nRetryCount < m_nMaxRetry) {
        emit OnProgressLog(tr("Device('%1') operation time out.").arg(GetName()));
        m_timerRetry.start(m_nRetryInterval);
        // The channel keeps its queue with the failed line at its head: it resumes after the next login.
        slotConnectToDev();
        return;
    }

    qCDebug(lcComm) << QTime::currentTime().toString("hh:mm:ss.zzz") << " -- " << GetName() << "slotOnSendQueueReturn";
    // A sequence that failed for good must not leave its lines to the start of the next, unrelated one.
    if (eResult != E_CR_SUCCEED && m_pComm)
        m_pComm->ClearSendQueue();
    emit OnCmdCompleted(this, E_CTRL_DEV, eResult);
}

void CQXIDev::slotOnIrSendQueueReturn(E_CommResult eResult)
{
    if (eResult == E_CR_SUCCEED)
        emit OnProgressLog(tr("Device('%1') succeed to send ir code.").arg(GetName()));
    else
        emit OnProgressLog(tr("Device('%1') fails to send ir code.").arg(GetName()));
    emit OnCmdCompleted(this, E_CTRL_IR, eResult);
}

void CQXIDev::slotOnVertifyDevId(bool bSucceed, E_CommResult eResult)
{
    m_bVerified = bSucceed;
    if (!bSucceed) {
        qCDebug(lcComm) << "CQXIDev::slotOnVertifyDevId" << "failed, stop retry timer.";
        m_timerRetry.stop();
        m_nRetryCount = m_nMaxRetry;
    }
    emit OnVertifyDevId(this, bSucceed, eResult);
}

void CQXIDev::slotOnGetMuteStatus(QByteArray strCmd)
{
    emit OnGetMuteSettings(QString::fromUtf8(strCmd));
}

bool CQXIDev::Disconnect()
{
    if (m_pComm && m_pComm->IsConnected()) {
        m_pComm->blockSignals(true);
        m_pComm->Reset();
        m_pComm->blockSignals(false);
    }
    return true;
}

bool CQXIDev::TriggerEvent(const QString& event)
{
    if (!m_pComm)
        return false;
    return m_pComm->TriggerEvent(event);
}
