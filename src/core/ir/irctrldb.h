#pragma once
// Access to the infrared code table (ZQRCControlTable.db beside the program) and the packet the units'
// infrared channel sends.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class CIrCtrlDb
{
public:
    // The code table beside the program.
    CIrCtrlDb();
    // The same over another file (fixture tables in tests).
    explicit CIrCtrlDb(const QString& strDbPath);
    ~CIrCtrlDb();

    CIrCtrlDb(const CIrCtrlDb&) = delete;
    CIrCtrlDb& operator=(const CIrCtrlDb&) = delete;

    int GetCtrlIdList(QStringList& ids);
    int GetKeyList(const QString& ctrlId, QStringList& keys);
    bool GetCode(const QString& ctrlId, const QString& key, quint32& idCode, quint32& operateCode,
                 quint32& frequenceCode, QByteArray& executeCode);

    static bool BuildIrPacket(CIrCtrlDb* pDb, QString ctrlId, QString key, QByteArray& packet);

private:
    bool Open();
    static QByteArray MakeIrPacket(quint32 idCode, quint32 operateCode, quint32 frequenceCode,
                                   const QByteArray& executeCode);

    QSqlDatabase m_db;   // the shared default connection
    QString m_strPath;   // this object's table
};
