/*
 * Connection side of CQXIDev: the connect, check and event methods return fixed results, while the
 * slots for an ir result, an id check and a mute status pass on what they receive as signals.
 */
#include "qxidev.h"

#include <QDebug>

// Interim bodies until the command channel is in place.
bool CQXIDev::Connect() { return false; }
bool CQXIDev::CheckConnect() { return false; }
bool CQXIDev::Disconnect() { return true; }
bool CQXIDev::TriggerEvent(const QString&) { return false; }
void CQXIDev::slotConnectToDev() {}
void CQXIDev::slotOnDevDisconnect() {}
void CQXIDev::slotOnDevConnect() {}
void CQXIDev::slotOnSendQueueReturn(E_CommResult) {}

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
        qDebug() << "CQXIDev::slotOnVertifyDevId" << "failed, stop retry timer.";
        m_timerRetry.stop();
        // The count is set to its maximum as well, so the retries read as used up and not merely
        // paused.
        m_nRetryCount = m_nMaxRetry;
    }
    // Emitted last, so receivers already find m_bVerified and the retry state updated.
    emit OnVertifyDevId(this, bSucceed, eResult);
}

void CQXIDev::slotOnGetMuteStatus(QByteArray strCmd)
{
    emit OnGetMuteSettings(QString::fromUtf8(strCmd));
}
