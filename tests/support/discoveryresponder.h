#pragma once
// A fake unit (or a crowd of them) on the discovery side: it hears the 8-byte probes sent to 225.1.0.0
// port 3333 on chosen interfaces and answers each one at the sender's address, port 3334, from its own
// address, with one reply per host name: status text at byte 8, host name at byte 40.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QUdpSocket>

class CDiscoveryResponder : public QObject
{
    Q_OBJECT
public:
    struct T_Probe
    {
        QByteArray data;
        QHostAddress sender;
        QHostAddress destination;
        quint16 nDestinationPort = 0;
        QString strInterface;   // the interface the probe arrived on
    };

    // ownAddress: the address the replies come from (an address of the test namespace).
    explicit CDiscoveryResponder(const QHostAddress& ownAddress, QObject* parent = nullptr);

    // Listens on port 3333 (shared with other responders of the process) and joins 225.1.0.0 on each named
    // interface (empty: QXI_TEST_IF). Replies leave from the own address.
    bool Listen(QStringList interfaces = QStringList());

    void AddUnit(const QByteArray& hostName, const QByteArray& status = QByteArray("online"));
    void ClearUnits() { m_units.clear(); }
    // Bytes per reply: 296 by default; 20 gives a short reply without host name, 300 a long one.
    void SetReplySize(int nSize) { m_nReplySize = nSize; }
    // Each reply is sent this many times (duplicates).
    void SetCopies(int nCopies) { m_nCopies = nCopies; }
    // Answer this long after the probe instead of at once.
    void SetReplyDelay(int nMs) { m_nReplyDelay = nMs; }

    // Sends the replies for every unit to the address's port 3334, unasked.
    void SendReplies(const QHostAddress& to);

    QList<T_Probe> Probes() const { return m_probes; }
    void ClearProbes() { m_probes.clear(); }

    // A reply of nSize bytes, zero-filled, with the status from byte 8 (at most up to byte 40) and the host
    // name from byte 40; whatever does not fit is cut, so a long name may end without a zero byte.
    static QByteArray BuildReply(const QByteArray& status, const QByteArray& hostName, int nSize);

signals:
    void ProbeReceived(const CDiscoveryResponder::T_Probe& probe);

private:
    void onReadyRead();

    QHostAddress m_ownAddress;
    QUdpSocket m_probeSocket;
    QUdpSocket m_replySocket;
    QList<QPair<QByteArray, QByteArray>> m_units;
    int m_nReplySize = 296;
    int m_nCopies = 1;
    int m_nReplyDelay = 0;
    QList<T_Probe> m_probes;
};
