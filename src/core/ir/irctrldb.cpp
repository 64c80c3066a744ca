/*
 * Reads infrared codes from a SQLite table and wraps one of them in the binary packet for sending.
 * Each query method opens the connection through Open, runs one statement and closes it again, so
 * nothing stays open between calls. BuildIrPacket joins the two halves: GetCode fetches the row
 * and MakeIrPacket lays it out. The objects share Qt's default connection, counted by
 * g_nIrDbUsers, so each keeps its own path and sets it again before opening.
 */
#include "core/ir/irctrldb.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "common/tracecategory.h"

namespace {

QXI_TRACE_CATEGORY(lcIrCodes, "roomdesk.core.ir.codes")

const char* const IR_DB_FILE_NAME = "/ZQRCControlTable.db";

// Most significant byte first: 0x002DEDD0 is stored as 00 2D ED D0. The caller sizes the buffer
// beforehand.
void PutBe32(QByteArray& buf, int offset, quint32 value)
{
    buf[offset] = char((value >> 24) & 0xFF);
    buf[offset + 1] = char((value >> 16) & 0xFF);
    buf[offset + 2] = char((value >> 8) & 0xFF);
    buf[offset + 3] = char(value & 0xFF);
}

void PutBe16(QByteArray& buf, int offset, quint16 value)
{
    buf[offset] = char((value >> 8) & 0xFF);
    buf[offset + 1] = char(value & 0xFF);
}

// Every CIrCtrlDb uses the one default connection; it is removed when the last of them goes.
int g_nIrDbUsers = 0;

} // namespace

CIrCtrlDb::CIrCtrlDb()
    : CIrCtrlDb(QCoreApplication::applicationDirPath() + QLatin1String(IR_DB_FILE_NAME))
{
}

CIrCtrlDb::CIrCtrlDb(const QString& strDbPath)
{
    const QString connection = QLatin1String(QSqlDatabase::defaultConnection);
    // Adding a connection under a name already in use would replace the one other objects hold, so
    // an existing one is fetched instead; false keeps it from being opened here.
    m_db = QSqlDatabase::contains(connection) ? QSqlDatabase::database(connection, false)
                                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    ++g_nIrDbUsers;
    m_strPath = strDbPath;
    m_db.setDatabaseName(strDbPath);
    // The console only reads the table; read-only also keeps SQLite from creating an empty file
    // when the table is missing.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
}

CIrCtrlDb::~CIrCtrlDb()
{
    m_db.close();
    // This handle must be let go before removeDatabase, which expects no copy of the connection to
    // be in use.
    m_db = QSqlDatabase();
    // The connection goes with the last user: another object still reads through it.
    if (--g_nIrDbUsers == 0)
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

bool CIrCtrlDb::Open()
{
    // Read-only open of a missing file already fails, but checking first keeps any driver from making one.
    // The connection is shared and closed after every query: it reads this object's table.
    if (m_db.isOpen())
        m_db.close();
    // Another object may have set its own path on the shared connection since, and a new name only
    // takes effect at the next open.
    m_db.setDatabaseName(m_strPath);
    const QFileInfo info(m_strPath);
    if (!info.isFile()) {
        qCDebug(lcIrCodes) << Q_FUNC_INFO << "no infrared code table at" << m_strPath;
        return false;
    }
    if (!m_db.open()) {
        qCDebug(lcIrCodes) << Q_FUNC_INFO << m_db.lastError().text();
        return false;
    }
    return true;
}

// Returns 0 for an empty table and for a failed open or query alike; the list is cleared first, so
// old entries do not survive a failure.
int CIrCtrlDb::GetCtrlIdList(QStringList& ids)
{
    ids.clear();
    if (!Open())
        return 0;
    {
        // The inner block destroys the query before the connection is closed under it.
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("select distinct CtrlID from ControlTable;"))) {
            while (query.next())
                ids.append(query.value(0).toString());
        } else {
            qCDebug(lcIrCodes) << Q_FUNC_INFO << query.lastError().text();
        }
    }
    m_db.close();
    return ids.size();
}

int CIrCtrlDb::GetKeyList(const QString& ctrlId, QStringList& keys)
{
    keys.clear();
    if (!Open())
        return 0;
    {
        QSqlQuery query(m_db);
        if (query.prepare(QStringLiteral("select KeyValue from ControlTable where CtrlID=:CtrlID;"))) {
            query.bindValue(QStringLiteral(":CtrlID"), ctrlId);
            if (query.exec()) {
                while (query.next())
                    keys.append(query.value(0).toString());
            }
        }
        if (query.lastError().isValid())
            qCDebug(lcIrCodes) << Q_FUNC_INFO << query.lastError().text();
    }
    m_db.close();
    return keys.size();
}

// The outputs are written only when a row is found; if several match, the first one returned is
// used.
bool CIrCtrlDb::GetCode(const QString& ctrlId, const QString& key, quint32& idCode, quint32& operateCode,
                        quint32& frequenceCode, QByteArray& executeCode)
{
    if (!Open())
        return false;
    bool bFound = false;
    {
        QSqlQuery query(m_db);
        if (query.prepare(QStringLiteral("select IDCode,OperateCode,FrequenceCode,ExecuteCode from ControlTable "
                                         "where CtrlID=:CtrlID and KeyValue=:KeyValue;"))) {
            query.bindValue(QStringLiteral(":CtrlID"), ctrlId);
            query.bindValue(QStringLiteral(":KeyValue"), key);
            if (query.exec() && query.next()) {
                idCode = query.value(0).toUInt();
                operateCode = query.value(1).toUInt();
                frequenceCode = query.value(2).toUInt();
                executeCode = query.value(3).toByteArray();
                bFound = true;
            }
        }
        if (query.lastError().isValid())
            qCDebug(lcIrCodes) << Q_FUNC_INFO << query.lastError().text();
    }
    m_db.close();
    return bFound;
}

bool CIrCtrlDb::BuildIrPacket(CIrCtrlDb* pDb, QString ctrlId, QString key, QByteArray& packet)
{
    if (!pDb)
        return false;
    quint32 idCode = 0;
    quint32 operateCode = 0;
    quint32 frequenceCode = 0;
    QByteArray executeCode;
    if (!pDb->GetCode(ctrlId, key, idCode, operateCode, frequenceCode, executeCode))
        return false;
    packet = MakeIrPacket(idCode, operateCode, frequenceCode, executeCode);
    return true;
}

// The code bytes start at offset 69 and one check byte follows them. With 10 code bytes the packet
// has 80 bytes: offset 0 holds 80, the body length is 71 (offsets 8 to 78) and the check byte sits
// at 79.
QByteArray CIrCtrlDb::MakeIrPacket(quint32 idCode, quint32 operateCode, quint32 frequenceCode,
                                   const QByteArray& executeCode)
{
    const int nCode = executeCode.size();
    const quint32 nBody = quint32(nCode) + 61; // bytes from offset 8 up to the check byte
    QByteArray packet(nCode + 70, '\0');

    PutBe32(packet, 0, quint32(nCode) + 70);
    PutBe16(packet, 4, 0x00FD);
    // Only the low 16 bits fit here; the full body length follows at offset 8.
    PutBe16(packet, 6, quint16(nBody & 0xFFFF));
    PutBe32(packet, 8, nBody);
    PutBe32(packet, 12, 0x00001E01);
    PutBe32(packet, 16, 0x00000001);
    PutBe32(packet, 20, 0x00000001);
    // 24..31 stay zero
    PutBe32(packet, 32, 0x00000008);
    PutBe32(packet, 36, 0x49324300); // "I2C" and a zero byte
    PutBe32(packet, 40, 0x002DEDD0);
    PutBe32(packet, 44, 0x00002000);
    PutBe32(packet, 48, 0x0000FF02);
    packet[52] = char(0x01);
    PutBe32(packet, 53, idCode);
    PutBe32(packet, 57, operateCode);
    PutBe32(packet, 61, frequenceCode);
    PutBe32(packet, 65, quint32(nCode) + 4);
    if (nCode > 0)
        memcpy(packet.data() + 69, executeCode.constData(), size_t(nCode));

    // XOR over the body, so it must run after the fields are written; the first eight bytes are
    // left out. XORing offset 8 through the check byte gives 0.
    quint8 check = 0;
    for (int i = 8; i < 69 + nCode; ++i)
        check ^= quint8(packet.at(i));
    packet[69 + nCode] = char(check);
    return packet;
}
