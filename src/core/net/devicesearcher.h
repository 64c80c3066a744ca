#pragma once
// UDP discovery of the units on the local network.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUdpSocket>

class QDeviceSearcher : public QObject
{
    Q_OBJECT
public:
    QDeviceSearcher(int passes, QObject* parent = nullptr);

    void Start();
    void Stop();

    // Time between probe passes; 1000 ms unless a test shortens it.
    void SetPassInterval(int msec);

signals:
    void OnStartBroadcast(int iTotal, int iCurrent, QString addr);
    void OnFoundDevice(QString strBroadcastAddr, QByteArray strIpAddr, QByteArray strHostName, QByteArray strStatus);
    void OnStop();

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
};
