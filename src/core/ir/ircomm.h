#pragma once
// The infrared channel of one unit: a TCP connection to the unit's infrared service that carries the
// packets built by CIrCtrlDb, one at a time, and reports once when its queue is sent or has failed.

#include "core/model/qxidefs.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// Port of the units' infrared service.
constexpr quint16 QXI_IR_PORT = 5588;

class CIrComm : public QObject
{
    Q_OBJECT
public:
    // How long a connection may take before the queue fails.
    static constexpr int CONNECT_TIMEOUT_MS = 3000;

    explicit CIrComm(const QString& strHost, quint16 nPort = QXI_IR_PORT, QObject* parent = nullptr);
    ~CIrComm() override;

    // Where the next connection goes (the unit's address may change between sequences).
    void SetHost(const QString& strHost, quint16 nPort = QXI_IR_PORT);

    // Appends a packet; an idle channel connects and starts sending from the event loop, so the result
    // always arrives after the caller has returned.
    void AddToSendQueue(const QByteArray& packet);
    int GetQueueSize() const { return m_lstSendQueue.size(); }

    bool DoSendData(const QByteArray& data);

signals:
    void OnConnected();
    void OnSendQueueReturn(E_CommResult eResult);

protected slots:
    void CheckSendNext();
    void slotOnConnected();
    void slotOnDisconnected();
    void slotOnReadData();
    void slotOnBytesWritten(qlonglong bytes);
    void slotOnError(QAbstractSocket::SocketError err);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void StartSequence();
    void StopConnectTimer();
    // The one place a result leaves: at most one for each sequence.
    void ReturnQueue(E_CommResult eResult);

    QAbstractSocket* m_pSocket = nullptr;
    int m_nConnTimerId = 0;
    QList<QByteArray> m_lstSendQueue;
    QString m_strHost;
    quint16 m_nPort = QXI_IR_PORT;
    // A sequence owes its caller a result: set by the first packet of an idle channel, cleared by the result.
    bool m_bActive = false;
};
