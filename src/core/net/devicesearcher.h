#pragma once
// UDP discovery of the units on the local network.

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUdpSocket>

// Traces of each search ("roomdesk.core.net.search"), also those of the manager's handling of the replies.
Q_DECLARE_LOGGING_CATEGORY(lcSearch)

class QDeviceSearcher : public QObject
{
    Q_OBJECT
public:
    // The status and host name fields of one reply datagram (each text up to its first zero byte, never
    // beyond the datagram).
    static void ParseReply(const QByteArray& datagram, QByteArray& status, QByteArray& hostName);
    QDeviceSearcher(int passes, QObject* parent = nullptr);

    void Start();
    void Stop();

    // Time between probe passes; 1000 ms unless a test shortens it.
    void SetPassInterval(int msec);

    // A search that found no address to probe from ends this long after its first pass.
    static constexpr int kNoAddressEndMs = 100;
    // A search that failed at its start says so this long after Start, from the event loop.
    static constexpr int kFailEndMs = 0;

signals:
    void OnStartBroadcast(int iTotal, int iCurrent, QString addr);
    void OnFoundDevice(QString strBroadcastAddr, QByteArray strIpAddr, QByteArray strHostName, QByteArray strStatus);
    void OnStop();
    // The search could not run (the reply port is taken, no probe could be sent): it ends here, without
    // OnStop. Also emitted, without ending anything, for each probe address that failed while others worked.
    void OnError(QString strError, bool bSearchEnded);

protected slots:
    void slotOnUdpReady();
    void slotDoSearch(bool bFirstCall);
    void slotDoSearch();
    void slotSearchDone();

private:
    QTimer m_tmPass;
    int m_nPasses;
    int m_nPassCount;
    QStringList m_lstHostsSeen;
    QUdpSocket m_udpReply;

    int m_nPassInterval = 1000;
    // The early end of a search that found no address to probe from; it belongs to that search only.
    QTimer m_tmNoAddressEnd;
    // The end of a search that failed at its start; reported from the event loop, not inside Start.
    QTimer m_tmFailEnd;
    QString m_strFailure;
    void slotFailEnd();
};
