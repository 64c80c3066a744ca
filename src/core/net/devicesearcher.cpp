/*
 * Finds units by multicasting a short probe in repeated passes and reading the replies on a second
 * socket. Start binds the reply port and runs the first pass at once; m_tmPass drives the later
 * ones until the pass count is used up, then slotSearchDone closes the socket and emits OnStop.
 * Replies come in through readyRead and are reported once per host name. A failure at the start
 * goes through m_strFailure and m_tmFailEnd to OnError instead. Timers and replies both need a
 * running event loop.
 */
#include "core/net/devicesearcher.h"

#include "common/tracecategory.h"
#include "core/net/multicastsender.h"
#include "platform/socketoptions.h"

#include <QDebug>
#include <QHostAddress>

QXI_TRACE_CATEGORY(lcSearch, "roomdesk.core.net.search")

namespace {

const quint16 PROBE_PORT = 3333;
const quint16 REPLY_PORT = 3334;
const char* const PROBE_GROUP = "225.1.0.0";
const int PROBE_SIZE = 8;
// Longest part of a reply that is kept; readDatagram drops the rest of a longer one.
const int REPLY_READ_SIZE = 296;
const int STATUS_OFFSET = 8;
const int HOSTNAME_OFFSET = 40;
const int RECEIVE_BUFFER_SIZE = 1048576;

// Serves every probe of the process; lives until the program ends.
QUdpSocket* ProbeSender()
{
    static QUdpSocket* s_pSender = new QUdpSocket();
    return s_pSender;
}

// The text from nOffset up to its first zero byte, never beyond the received bytes.
QByteArray TextAt(const char* pData, qint64 nSize, int nOffset)
{
    // A reply too short to reach the field gives an empty text: of 30 received bytes, the field at
    // offset 8 is read and the one at 40 is empty.
    if (nOffset >= nSize)
        return QByteArray();
    const char* pBegin = pData + nOffset;
    const char* pEnd = pData + nSize;
    const char* p = pBegin;
    while (p < pEnd && *p != '\0')
        ++p;
    return QByteArray(pBegin, int(p - pBegin));
}

} // namespace

QDeviceSearcher::QDeviceSearcher(int passes, QObject* parent)
    : QObject(parent), m_nPasses(passes), m_nPassCount(0)
{
    connect(&m_udpReply, &QUdpSocket::readyRead, this, &QDeviceSearcher::slotOnUdpReady);
    m_tmPass.setTimerType(Qt::PreciseTimer);   // passes keep their one-second cadence
    // slotDoSearch has two overloads, so the one without arguments must be picked explicitly; it
    // runs a later pass and keeps the count.
    connect(&m_tmPass, &QTimer::timeout, this, qOverload<>(&QDeviceSearcher::slotDoSearch));
    m_tmNoAddressEnd.setSingleShot(true);
    m_tmNoAddressEnd.setInterval(kNoAddressEndMs);
    m_tmNoAddressEnd.setTimerType(Qt::PreciseTimer);   // the end comes when stated, as the passes do
    connect(&m_tmNoAddressEnd, &QTimer::timeout, this, &QDeviceSearcher::slotSearchDone);
    m_tmFailEnd.setSingleShot(true);
    m_tmFailEnd.setInterval(kFailEndMs);
    connect(&m_tmFailEnd, &QTimer::timeout, this, &QDeviceSearcher::slotFailEnd);
}

void QDeviceSearcher::slotFailEnd()
{
    const QString reason = m_strFailure;
    // Stopping comes before the signal, so a receiver may call Start again without its new search
    // being stopped here.
    Stop();
    emit OnError(reason, true);
}

void QDeviceSearcher::SetPassInterval(int msec)
{
    m_nPassInterval = msec;
}

void QDeviceSearcher::Start()
{
    // Start may be called while a search runs: its timers, socket and seen hosts are dropped
    // first, so the old search cannot end the new one and known units are reported again.
    m_lstHostsSeen.clear();
    m_tmPass.stop();
    m_tmNoAddressEnd.stop();
    m_tmFailEnd.stop();
    m_udpReply.close();
    if (!m_udpReply.bind(QHostAddress::AnyIPv4, REPLY_PORT, QUdpSocket::ReuseAddressHint)) {
        // No reply could ever be read: that is a failed search, not one that found nothing.
        m_strFailure = QStringLiteral("cannot listen for replies on UDP port %1: %2")
                           .arg(REPLY_PORT)
                           .arg(m_udpReply.errorString());
        qCWarning(lcSearch) << "QDeviceSearcher:" << m_strFailure;
        m_udpReply.close();
        m_tmFailEnd.start();
        return;
    }

    // A search may draw hundreds of replies at once: give the kernel room to hold them until they are read.
    const qintptr nSocket = m_udpReply.socketDescriptor();
    int nSize = 0;
    int nResult = CSocketOptions::GetReceiveBufferSize(nSocket, &nSize);
    qCDebug(lcSearch) << "old udpSocke size:" << nSize << "    error:" << nResult;
    nResult = CSocketOptions::SetReceiveBufferSize(nSocket, RECEIVE_BUFFER_SIZE);
    // Read back because the system may grant another size than the one asked for. The results are
    // only traced; a refused size does not stop the search.
    CSocketOptions::GetReceiveBufferSize(nSocket, &nSize);
    qCDebug(lcSearch) << "Set new udpSocke size result:" << nResult << "    size is:" << nSize;

    // The reply port is bound before the first probe leaves, so early replies are not lost.
    slotDoSearch(true);
}

void QDeviceSearcher::Stop()
{
    m_tmPass.stop();
    m_tmNoAddressEnd.stop();
    m_tmFailEnd.stop();
    m_udpReply.close();
}

void QDeviceSearcher::slotSearchDone()
{
    Stop();
    emit OnStop();
}

void QDeviceSearcher::slotDoSearch()
{
    slotDoSearch(false);
}

void QDeviceSearcher::slotDoSearch(bool bFirstCall)
{
    if (bFirstCall)
        m_nPassCount = 0;

    // With 3 passes at 1000 ms, probes leave at about 0, 1 and 2 s, and the call at 3 s ends the
    // search; the last pass thus also has a full interval for its replies. With 0 passes OnStop is
    // emitted inside Start.
    if (m_nPassCount >= m_nPasses) {
        slotSearchDone();
        return;
    }

    const QHostAddress group(QString::fromLatin1(PROBE_GROUP));
    const QByteArray probe(PROBE_SIZE, '\0');
    QStringList errors;
    const QList<QHostAddress> sentFrom =
        CMulticastSender::SendFromAll(ProbeSender(), probe, group, PROBE_PORT, &errors);
    // Only the first pass can fail the search. If every send fails in a later one, the errors are
    // reported below as not ending it, and the timer goes on.
    if (bFirstCall && sentFrom.isEmpty() && !errors.isEmpty()) {
        // Addresses to probe from, and not one probe went out: the search fails.
        m_strFailure = QStringLiteral("no search probe could be sent: %1").arg(errors.join(QStringLiteral("; ")));
        m_tmFailEnd.start();
        return;
    }
    for (const QString& error : qAsConst(errors))
        emit OnError(QStringLiteral("search probe not sent: %1").arg(error), false);
    QStringList addrs;
    for (const QHostAddress& ip : sentFrom)
        addrs << ip.toString();
    const QString strAddrs = addrs.join(QLatin1Char(','));

    ++m_nPassCount;

    if (bFirstCall) {
        if (sentFrom.isEmpty())
            m_tmNoAddressEnd.start();
        else
            m_tmPass.start(m_nPassInterval);
    }

    // Emitted once the timer runs, so a receiver that calls Stop here does end the search.
    emit OnStartBroadcast(m_nPasses, m_nPassCount, strAddrs);
}

void QDeviceSearcher::ParseReply(const QByteArray& datagram, QByteArray& status, QByteArray& hostName)
{
    const int nSize = qMin(datagram.size(), REPLY_READ_SIZE);
    status = TextAt(datagram.constData(), nSize, STATUS_OFFSET);
    hostName = TextAt(datagram.constData(), nSize, HOSTNAME_OFFSET);
}

void QDeviceSearcher::slotOnUdpReady()
{
    while (m_udpReply.hasPendingDatagrams()) {
        char buffer[REPLY_READ_SIZE];
        QHostAddress sender;
        const qint64 nSize = m_udpReply.readDatagram(buffer, sizeof(buffer), &sender);
        if (nSize < 0)
            break;

        bool bIsV4 = false;
        const quint32 nSender = sender.toIPv4Address(&bIsV4);
        const QByteArray ip = (bIsV4 ? QHostAddress(nSender) : sender).toString().toLatin1();
        QByteArray status;
        QByteArray hostName;
        // fromRawData only points into the stack buffer. That is enough because TextAt copies the
        // bytes, so the emitted texts do not depend on the buffer.
        ParseReply(QByteArray::fromRawData(buffer, int(nSize)), status, hostName);

        const QString strHost = QString::fromLatin1(hostName);
        // Each pass can draw another reply from the same unit. The first one per host name counts;
        // a later one is dropped even if its address or status differs.
        if (m_lstHostsSeen.contains(strHost))
            continue;
        m_lstHostsSeen.append(strHost);
        emit OnFoundDevice(QString(), ip, hostName, status);
    }
}
