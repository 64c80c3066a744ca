/*
 * Runs a lookup class for infrared codes against SQLite tables and compares ids, keys, codes and
 * finished packets with known values. initTestCase writes one fixture table into a temporary
 * directory; most tests open their own CIrCtrlDb on that path and only read from it. Data-driven
 * slots take their rows from the slot of the same name ending in _data. Other tests use the table
 * beside the program, or build a missing, damaged or incomplete file of their own. The handles go
 * through Qt's default SQL connection, so several tests also check when it is registered, open or
 * gone.
 */
#include "core/ir/irctrldb.h"
#include "support/irfixturedb.h"

#include <QtTest>
#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>

#include <memory>
#include <QSqlQuery>
#include <QTemporaryDir>

// The infrared code table over fixture files, and the packet built from a row.
class TestIrCtrlDb : public QObject
{
    Q_OBJECT
private:
    // Holds the fixture file and deletes it together with the directory when the test object goes,
    // so the tests leave nothing behind.
    QTemporaryDir m_dir;
    QString m_strDb;

    // Turns spaced hex text into bytes, so "00 ff" becomes two bytes. An empty text gives an empty
    // array.
    static QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set once before the other slots run; they open this path and must not write to it, since
        // they share the file.
        m_strDb = m_dir.filePath(QStringLiteral("ZQRCControlTable.db"));
        // Values stand in the order id, key, id code, operate code, frequency, code bytes. Rows of
        // the two larger sets are interleaved, so a list of distinct ids in table order differs
        // from one that merely skips equal neighbours. The ACME_BOX_1 rows also cover a number
        // above the signed 32-bit range and numbers stored as text.
        const QList<IrFixtureRow> rows = {
            {"SONY_TV_A", "Power", 0, 0, 0, QByteArray()},
            {"SONY_TV_A", "Mute", 0, 0, 0, QByteArray(10, '\0')},
            {"SONY_TV_A", "Volume+", 0x11223344u, 0xA0B0C0D0u, 0x0000953Au, Hex("01 02 03 04 05 06 07 08 09 0a ff 00")},
            {"ACME_BOX_1", "Power", 0xFFFFFFFFu, 1, 38000, Hex("00 ff")},
            {"SONY_TV_A", "Number1", 0, 0, 0, Hex("01 02 03 04 05 06 07 08 09 0a")},
            {"ACME_BOX_1", "Menu", "305419896", "7", "36000", Hex("aa")},
            // A second row for the same key: the first one counts.
            {"ACME_BOX_1", "Menu", 1, 2, 3, Hex("bb")},
            {"LG_PROJ", "Enter", 5, 6, 7, Hex("cc")},
        };
        QVERIFY(CreateIrFixtureDb(m_strDb, rows));
    }

    void defaultFileBesideProgram()
    {
        CIrCtrlDb db;
        // The false argument fetches the connection without opening it; with the default the
        // lookup itself would open it, and the isOpen check below would fail. Being declared after
        // db, conn is released before the handle that owns the registration.
        const QSqlDatabase conn = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        QCOMPARE(conn.driverName(), QStringLiteral("QSQLITE"));
        QCOMPARE(conn.databaseName(), QCoreApplication::applicationDirPath() + "/ZQRCControlTable.db");
        QVERIFY(!conn.isOpen());
    }

    void shippedTableBesideProgram()
    {
        // The build writes a small demonstration table beside the program; every code in it builds a packet.
        CIrCtrlDb db;
        QStringList ids;
        // Needs the table that the build puts in the program's directory; without it the list is
        // empty and the test stops here.
        QVERIFY(db.GetCtrlIdList(ids) > 0);
        for (const QString& id : ids) {
            QVERIFY2(id.contains('_'), qPrintable(id)); // manufacturer, then the model
            QStringList keys;
            QVERIFY(db.GetKeyList(id, keys) > 0);
            QVERIFY(keys.contains("Power"));
            for (const QString& key : keys) {
                QByteArray packet;
                QVERIFY2(CIrCtrlDb::BuildIrPacket(&db, id, key, packet), qPrintable(id + " " + key));
                // A packet without code bytes is exactly 70 bytes long, so a larger size shows
                // that the row carries at least one code byte.
                QVERIFY(packet.size() > 70);
            }
        }
    }

    void ctrlIdsDistinctInTableOrder()
    {
        CIrCtrlDb db(m_strDb);
        // Starts with an entry that is in no table, which proves that the call replaces the list
        // and does not append to it.
        QStringList ids{"stale"};
        QCOMPARE(db.GetCtrlIdList(ids), 3);
        // SONY_TV_A occurs in rows 1 to 3 and again in row 5, yet is listed once, at the place of
        // its first row.
        QCOMPARE(ids, QStringList({"SONY_TV_A", "ACME_BOX_1", "LG_PROJ"}));
        // Each query closes the table again.
        QVERIFY(!QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).isOpen());
    }

    void keyList_data()
    {
        QTest::addColumn<QString>("ctrlId");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("code set") << "SONY_TV_A" << QStringList({"Power", "Mute", "Volume+", "Number1"});
        QTest::newRow("duplicate key kept") << "ACME_BOX_1" << QStringList({"Power", "Menu", "Menu"});
        QTest::newRow("unknown id") << "PHILIPS_TV" << QStringList();
        QTest::newRow("empty id") << "" << QStringList();
        QTest::newRow("case differs") << "sony_tv_a" << QStringList();
        // Pasted into the statement text, this id would turn the condition into one that is true
        // for each row; as a bound value it matches no id.
        QTest::newRow("quote in id stays text") << "x' or '1'='1" << QStringList();
        QTest::newRow("like pattern stays text") << "%" << QStringList();
    }
    void keyList()
    {
        QFETCH(QString, ctrlId);
        QFETCH(QStringList, keys);
        CIrCtrlDb db(m_strDb);
        QStringList got{"stale"};
        QCOMPARE(db.GetKeyList(ctrlId, got), keys.size());
        QCOMPARE(got, keys);
    }

    // Rows that are not found expect 9 and 99, the values code() presets, so they check both the
    // result and the untouched outputs.
    void code_data()
    {
        QTest::addColumn<QString>("ctrlId");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<quint32>("idCode");
        QTest::addColumn<quint32>("operateCode");
        QTest::addColumn<quint32>("frequenceCode");
        QTest::addColumn<QByteArray>("executeCode");
        QTest::newRow("all 32 bits") << "ACME_BOX_1" << "Power" << true << 0xFFFFFFFFu << 1u << 38000u << Hex("00 ff");
        // The fixture holds these three numbers as strings; the lookup must still deliver them as
        // integers. This key also has a second row with code bb, so aa shows that the first row
        // wins.
        QTest::newRow("numbers stored as text") << "ACME_BOX_1" << "Menu" << true << 305419896u << 7u << 36000u << Hex("aa");
        // Found is true although the row holds nothing but zeros and an empty code: the result
        // depends on the row being there, not on its content. The preset 99 must be overwritten
        // with an empty array.
        QTest::newRow("empty code") << "SONY_TV_A" << "Power" << true << 0u << 0u << 0u << QByteArray();
        // The key exists in two other sets, so a lookup that ignored the id would wrongly succeed.
        QTest::newRow("key of another set") << "LG_PROJ" << "Power" << false << 9u << 9u << 9u << Hex("99");
        QTest::newRow("unknown key") << "SONY_TV_A" << "Rewind" << false << 9u << 9u << 9u << Hex("99");
        QTest::newRow("no code set chosen") << "" << "Power" << false << 9u << 9u << 9u << Hex("99");
        QTest::newRow("quote in key stays text") << "SONY_TV_A" << "x' or '1'='1" << false << 9u << 9u << 9u << Hex("99");
    }
    void code()
    {
        QFETCH(QString, ctrlId);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(quint32, idCode);
        QFETCH(quint32, operateCode);
        QFETCH(quint32, frequenceCode);
        QFETCH(QByteArray, executeCode);
        CIrCtrlDb db(m_strDb);
        // Outputs preset to the "nothing found" values: a miss must leave them as they are.
        quint32 id = 9, op = 9, freq = 9;
        QByteArray exec = Hex("99");
        QCOMPARE(db.GetCode(ctrlId, key, id, op, freq, exec), found);
        QCOMPARE(id, idCode);
        QCOMPARE(op, operateCode);
        QCOMPARE(freq, frequenceCode);
        QCOMPARE(exec, executeCode);
    }

    // Expected packets are written out in full, so a change in a constant byte shows up too. The
    // total at offset 0 is 70 plus the code length, and the sizes at 6 and 8 are the total less 9:
    // 0x46 is 70 and 0x3d is 61.
    void packet_data()
    {
        QTest::addColumn<QString>("ctrlId");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("packet");
        QTest::newRow("empty code, zero words") << "SONY_TV_A" << "Power"
            << Hex("00 00 00 46 00 fd 00 3d 00 00 00 3d 00 00 1e 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00"
                   "00 00 00 08 49 32 43 00 00 2d ed d0 00 00 20 00 00 00 ff 02 01 00 00 00 00 00 00 00 00 00 00 00 00"
                   "00 00 00 04 da");
        // Zero code bytes do not alter the XOR themselves, but the lengths do. Against the empty
        // code, 3d becomes 47 and 04 becomes 0e, so the check byte goes from da to da ^ 7a ^ 0a =
        // aa.
        QTest::newRow("ten zero code bytes") << "SONY_TV_A" << "Mute"
            << Hex("00 00 00 50 00 fd 00 47 00 00 00 47 00 00 1e 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00"
                   "00 00 00 08 49 32 43 00 00 2d ed d0 00 00 20 00 00 00 ff 02 01 00 00 00 00 00 00 00 00 00 00 00 00"
                   "00 00 00 0e 00 00 00 00 00 00 00 00 00 00 aa");
        // The three words start at offset 53, 57 and 61, most significant byte first: 0x11223344
        // appears as 11 22 33 44. Twelve code bytes give a total of 82, or 0x52, and a length
        // field of 16, or 0x10.
        QTest::newRow("words big-endian, code copied") << "SONY_TV_A" << "Volume+"
            << Hex("00 00 00 52 00 fd 00 49 00 00 00 49 00 00 1e 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00"
                   "00 00 00 08 49 32 43 00 00 2d ed d0 00 00 20 00 00 00 ff 02 01 11 22 33 44 a0 b0 c0 d0 00 00 95 3a"
                   "00 00 00 10 01 02 03 04 05 06 07 08 09 0a ff 00 a5");
    }
    void packet()
    {
        QFETCH(QString, ctrlId);
        QFETCH(QString, key);
        QFETCH(QByteArray, packet);
        CIrCtrlDb db(m_strDb);
        QByteArray got;
        QVERIFY(CIrCtrlDb::BuildIrPacket(&db, ctrlId, key, got));
        // Compared as spaced hex, so that a mismatch prints readable bytes.
        QCOMPARE(got.toHex(' '), packet.toHex(' '));
    }

    void packetOfTenCodeBytes()
    {
        // 80 bytes in all, sizes at 0, 6 and 8, code length + 4 at 65, the check byte last.
        CIrCtrlDb db(m_strDb);
        QByteArray got;
        QVERIFY(CIrCtrlDb::BuildIrPacket(&db, "SONY_TV_A", "Number1", got));
        QCOMPARE(got.size(), 80);
        QCOMPARE(got.left(12), Hex("00 00 00 50 00 fd 00 47 00 00 00 47"));
        QCOMPARE(got.mid(65, 4), Hex("00 00 00 0e"));
        QCOMPARE(got.mid(69, 10), Hex("01 02 03 04 05 06 07 08 09 0a"));
        // Recomputes the check byte as the XOR of offsets 8 to 78. The first eight bytes are not
        // part of it, and neither is the check byte at 79.
        quint8 check = 0;
        for (int i = 8; i < 79; ++i)
            check ^= quint8(got.at(i));
        QCOMPARE(quint8(got.at(79)), check);
    }

    void noCodeLeavesPacketAlone()
    {
        CIrCtrlDb db(m_strDb);
        QByteArray got = Hex("77");
        QVERIFY(!CIrCtrlDb::BuildIrPacket(&db, "SONY_TV_A", "Stop", got));
        QCOMPARE(got, Hex("77"));
        // A null table is answered with false, and the packet stays as it was, just as for an
        // unknown key.
        QVERIFY(!CIrCtrlDb::BuildIrPacket(nullptr, "SONY_TV_A", "Power", got));
        QCOMPARE(got, Hex("77"));
    }

    void unusableTable_data()
    {
        QTest::addColumn<QByteArray>("content"); // file content; empty name: no file at all
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray() << false;
        // SQLite may open such a file without complaint and report the bad header at the first
        // statement, so the failure has to be handled in the query as well.
        QTest::newRow("not a database") << QByteArray("CtrlID,KeyValue\nSONY_TV_A,Power\n") << true;
        // SQLite takes a file of zero bytes for a valid database without tables; opening works and
        // the query fails.
        QTest::newRow("empty file") << QByteArray() << true;
    }
    void unusableTable()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString path = dir.filePath("ZQRCControlTable.db");
        // The inner scope closes the file, which flushes the text to disk before the handle below
        // looks at it.
        if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        {
            // The handle lives in its own scope, so the directory is inspected after it has let go
            // of the file.
            CIrCtrlDb db(path);
            QStringList list{"stale"};
            QCOMPARE(db.GetCtrlIdList(list), 0);
            QVERIFY(list.isEmpty());
            // Filled again, because the call before has just emptied the list.
            list << "stale";
            QCOMPARE(db.GetKeyList("SONY_TV_A", list), 0);
            QVERIFY(list.isEmpty());
            quint32 id = 9, op = 9, freq = 9;
            QByteArray exec = Hex("99");
            QVERIFY(!db.GetCode("SONY_TV_A", "Power", id, op, freq, exec));
            QCOMPARE(exec, Hex("99"));
            QByteArray packet;
            QVERIFY(!CIrCtrlDb::BuildIrPacket(&db, "SONY_TV_A", "Power", packet));
            QVERIFY(packet.isEmpty());
        }
        // Looking never leaves a file behind, nor changes one that is there.
        QCOMPARE(QFileInfo::exists(path), exists);
        // Hidden entries are included so that a side file left next to the table would be noticed
        // as well.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), exists ? QStringList({"ZQRCControlTable.db"}) : QStringList());
        if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
    }

    void tableWithoutControlTable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ZQRCControlTable.db");
        // An empty row list still yields a valid database; the table is then dropped through a
        // separate connection.
        QVERIFY(CreateIrFixtureDb(path, {}));
        {
            // The name "drop" keeps this connection apart from the default one that CIrCtrlDb
            // uses. The scope must end before removeDatabase, because Qt expects no QSqlDatabase
            // or query to hold the connection by then.
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "drop");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec("drop table ControlTable;"));
            other.close();
        }
        QSqlDatabase::removeDatabase("drop");
        CIrCtrlDb db(path);
        QStringList ids;
        QCOMPARE(db.GetCtrlIdList(ids), 0);
        quint32 id = 0, op = 0, freq = 0;
        QByteArray exec;
        QVERIFY(!db.GetCode("SONY_TV_A", "Power", id, op, freq, exec));
    }

    void handlesFollowOneAnother()
    {
        // The dialog's handle is made and dropped with the dialog: a later handle works as the first did.
        for (int i = 0; i < 2; ++i) {
            CIrCtrlDb db(m_strDb);
            QStringList ids;
            QCOMPARE(db.GetCtrlIdList(ids), 3);
        }
    }

    // Handles that live at the same time share one connection: a second one neither replaces the first's
    // nor takes it away when it goes, and each reads its own table.
    void handlesAtTheSameTime()
    {
        // Held by pointer so that the test can end this handle at a chosen moment and look at the
        // connection afterwards.
        auto first = std::make_unique<CIrCtrlDb>(m_strDb);
        QStringList ids;
        {
            CIrCtrlDb beside; // the table beside the program
            QVERIFY(beside.GetCtrlIdList(ids) > 0);
            QVERIFY(!ids.contains("SONY_TV_A"));
            // The older handle still reads its own file although the newer one has used the shared
            // connection for another file in between.
            QCOMPARE(first->GetCtrlIdList(ids), 3);
            QVERIFY(ids.contains("SONY_TV_A"));
        }
        QVERIFY(QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
        QCOMPARE(first->GetCtrlIdList(ids), 3);
        first.reset();
        // The last handle to go takes the connection's registration with it.
        QVERIFY(!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
    }
};

// Provides a QCoreApplication without a GUI, which applicationDirPath needs. The moc include
// follows because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestIrCtrlDb)
#include "tst_irctrldb.moc"
