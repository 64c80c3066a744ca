#pragma once
// The command channel over a telnet connection to the unit's shell (TCP port 24).

#include "basecomm.h"

#include <QAbstractSocket>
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
    bool WriteRaw(const QByteArray& data, bool bCrLf) override;

protected slots:
    void slotOnConnected();
    void slotOnDisconnected();
    void slotOnReadData();
    void slotOnError(QAbstractSocket::SocketError err);

private:
    QTcpSocket* NewSocket();
    void ReadAvailable();

    QTcpSocket* m_pSocket = nullptr;
    QString m_strHost;
    quint16 m_nPort = 24;
    int m_nInSocketSignal = 0; // > 0 while one of the socket's signals is being handled
    int m_nInWrite = 0;        // > 0 while a write waits for its bytes to leave
    bool m_bReadDeferred = false;
};
