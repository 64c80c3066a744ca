#pragma once
// The reconnect notice that tells RX units to reconnect to their streams after a layout was applied.

#include <QObject>
#include <QString>
#include <QUdpSocket>

class CVWSynComm : public QObject
{
    Q_OBJECT
public:
    explicit CVWSynComm(QObject* parent = nullptr);

    // hostName: the RX host names, each followed by one blank.
    void Start(QString& hostName);

protected slots:
    void slotDoStartVW(QString& i_strHostname, bool bFirstCall);
    void slotOnUdpVWReady();

private:
    QUdpSocket m_udpNotice;
};
