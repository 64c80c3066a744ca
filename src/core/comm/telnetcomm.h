#pragma once
// The command channel over a telnet connection to the unit's shell (TCP port 24).

#include "core/comm/basecomm.h"

#include <QAbstractSocket>
#include <QList>
#include <QString>

class QTcpSocket;

class CTelnetComm : public CBaseComm
{
    Q_OBJECT
public:
    CTelnetComm(QString prefix, QString channel, QString host, quint16 port, QObject* parent = nullptr);
    ~CTelnetComm() override;

    void SetHost(QString host);
    void SetPort(quint16 port);
    QString GetHost() const { return m_strHost; }
    quint16 GetPort() const { return m_nPort; }

    bool Connect() override;
    bool Reset() override;
    bool IsConnecting() override;
    void AbortConnect() override;
    bool IsConnected() override;
    // Hands the bytes to the socket and returns at once: false when the socket is not connected or refuses
    // them. Whether they left is known later: OnSendData reports each write when its last byte has left
    // (and the reply time starts then), or as failed when it has not left within the write wait.
    bool WriteRaw(const QByteArray& data, bool bCrLf) override;
    bool SendData(const QByteArray& data, bool bCrLf) override;
    bool IsWritePending() const override { return !m_writes.isEmpty(); }
    // How long a write may take to leave; 30000 ms unless a test shortens it.
    void SetWriteWait(int ms) { m_nWriteWaitMs = ms; }

protected:
    void timerEvent(QTimerEvent* event) override;

protected slots:
    void slotOnConnected();
    void slotOnDisconnected();
    void slotOnReadData();
    void slotOnError(QAbstractSocket::SocketError err);

private:
    QTcpSocket* NewSocket();
    void ReadAvailable();
    void slotOnBytesWritten(qint64 bytes);
    void slotOnWriteTimeOut();
    void DropWrites();
    void CheckWrites();

    struct T_Write
    {
        QByteArray data; // as handed to SendData (without the line end it adds)
        qint64 end = 0;  // bytes handed to the socket up to this write's last one
    };
    QList<T_Write> m_writes; // written to the socket, not yet all gone, oldest first
    qint64 m_nBytesQueued = 0;
    // The write wait's timer, single shot: a timer of this object.
    QBasicTimer m_writeTimer;
    void StartWriteTimer() { m_writeTimer.start(m_nWriteWaitMs, Qt::PreciseTimer, this); }
    int m_nWriteWaitMs = 30000;

    QTcpSocket* m_pSocket = nullptr;
    QString m_strHost;
    quint16 m_nPort = 24;
    int m_nInSocketSignal = 0; // > 0 while one of the socket's signals is being handled
    int m_nInWrite = 0;        // > 0 while a write waits for its bytes to leave
    bool m_bReadDeferred = false;
};
