#include "core/ir/ircomm.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QTimerEvent>

#include "common/tracecategory.h"

namespace {
QXI_TRACE_CATEGORY(lcIr, "roomdesk.core.ir")
}

CIrComm::CIrComm(const QString& strHost, quint16 nPort, QObject* parent)
    : QObject(parent)
    , m_strHost(strHost)
    , m_nPort(nPort)
{
    m_pSocket = new QTcpSocket(this);
    connect(m_pSocket, &QAbstractSocket::connected, this, &CIrComm::slotOnConnected);
    connect(m_pSocket, &QAbstractSocket::disconnected, this, &CIrComm::slotOnDisconnected);
    connect(m_pSocket, &QIODevice::readyRead, this, &CIrComm::slotOnReadData);
    connect(m_pSocket, &QIODevice::bytesWritten, this, &CIrComm::slotOnBytesWritten);
    connect(m_pSocket, &QAbstractSocket::errorOccurred, this, &CIrComm::slotOnError);
}

CIrComm::~CIrComm()
{
    // Going away is no result for anyone: drop the connection silently.
    m_pSocket->blockSignals(true);
    m_pSocket->abort();
    StopConnectTimer();
}

void CIrComm::SetHost(const QString& strHost, quint16 nPort)
{
    m_strHost = strHost;
    m_nPort = nPort;
}

void CIrComm::AddToSendQueue(const QByteArray& packet)
{
    m_lstSendQueue.append(packet);
    if (m_bActive)
        return; // the running sequence takes it after the packet in flight
    m_bActive = true;
    // Deferred, so that even a connection refused at once is reported after the caller has returned.
    QTimer::singleShot(0, this, &CIrComm::StartSequence);
}

void CIrComm::StartSequence()
{
    if (!m_bActive)
        return;
    if (m_pSocket->state() == QAbstractSocket::ConnectedState) {
        CheckSendNext();
        return;
    }
    if (m_pSocket->state() != QAbstractSocket::UnconnectedState)
        m_pSocket->abort();
    StopConnectTimer();
    m_nConnTimerId = startTimer(CONNECT_TIMEOUT_MS, Qt::PreciseTimer);
    qCDebug(lcIr) << Q_FUNC_INFO << "connecting to" << m_strHost << m_nPort;
    m_pSocket->connectToHost(m_strHost, m_nPort);
}

bool CIrComm::DoSendData(const QByteArray& data)
{
    m_bActive = true; // whoever sends is owed a result
    if (m_pSocket->isValid() && m_pSocket->write(data) == data.size()) {
        qCDebug(lcIr) << "CIrComm::DoSendData" << data.size();
        return true;
    }
    qCDebug(lcIr) << "CIrComm::DoSendData" << "cannot write:" << m_pSocket->errorString();
    m_pSocket->abort(); // may report the loss itself; ReturnQueue lets only one result out
    ReturnQueue(E_CR_FAILED);
    return false;
}

void CIrComm::CheckSendNext()
{
    if (!m_lstSendQueue.isEmpty()) {
        DoSendData(m_lstSendQueue.takeFirst());
        return;
    }
    // The sequence is done before the connection ends, so that the end is not taken for a loss.
    const bool bWasActive = m_bActive;
    m_bActive = false;
    m_pSocket->close();
    m_bActive = bWasActive;
    ReturnQueue(E_CR_SUCCEED);
}

void CIrComm::slotOnConnected()
{
    StopConnectTimer();
    qCDebug(lcIr) << "Connect succeed: " << m_pSocket->peerAddress().toString() + ":" + QString::number(m_pSocket->peerPort());
    emit OnConnected();
    CheckSendNext();
}

void CIrComm::slotOnDisconnected()
{
    qCDebug(lcIr) << "Disconnected: " << m_pSocket->peerAddress().toString() + ":" + QString::number(m_pSocket->peerPort());
    m_pSocket->abort();
    StopConnectTimer();
    // Qt reports a lost connection as an error first; should it ever not, the waiting caller still hears.
    if (m_bActive)
        ReturnQueue(E_CR_FAILED);
}

void CIrComm::slotOnReadData()
{
    // The unit's answers carry nothing the console uses.
}

void CIrComm::slotOnBytesWritten(qlonglong bytes)
{
    qCDebug(lcIr) << "CIrComm::slotOnBytesWritten" << bytes;
    if (m_pSocket->bytesToWrite() == 0)
        CheckSendNext();
}

void CIrComm::slotOnError(QAbstractSocket::SocketError err)
{
    qCDebug(lcIr) << "CIrComm::slotOnError" << err << m_pSocket->errorString();
    m_pSocket->abort();
    StopConnectTimer();
    ReturnQueue(E_CR_FAILED);
}

void CIrComm::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nConnTimerId) {
        QObject::timerEvent(event);
        return;
    }
    qCDebug(lcIr) << Q_FUNC_INFO << "connection to" << m_strHost << m_nPort << "timed out";
    StopConnectTimer();
    m_pSocket->abort();
    ReturnQueue(E_CR_FAILED);
}

void CIrComm::StopConnectTimer()
{
    if (m_nConnTimerId != 0) {
        killTimer(m_nConnTimerId);
        m_nConnTimerId = 0;
    }
}

void CIrComm::ReturnQueue(E_CommResult eResult)
{
    StopConnectTimer();
    if (!m_bActive)
        return; // this sequence has had its result already
    m_bActive = false;
    // What a failure leaves behind would otherwise leave at the start of some later, unrelated sequence.
    if (eResult != E_CR_SUCCEED)
        m_lstSendQueue.clear();
    emit OnSendQueueReturn(eResult);
}
