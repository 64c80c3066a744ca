// Writes the small demonstration infrared code table that ships beside the console (ZQRCControlTable.db).
// The code sets are made up: they give the infrared pages something to list and send, and no real
// equipment is known to answer to them. A site replaces the file with the table of its own equipment.
//
//   mkirdb <output file>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cstdio>

namespace {

struct CodeSet
{
    const char* ctrlId;
    quint32 idCode;
    quint32 frequence;
    quint8 address;
    QStringList keys;
};

// An address byte, its complement, a command byte and its complement: the shape of a common remote code.
QByteArray MakeCode(quint8 address, quint8 command)
{
    QByteArray code;
    code.append(char(address));
    code.append(char(quint8(~address)));
    code.append(char(command));
    code.append(char(quint8(~command)));
    return code;
}

bool Write(QSqlDatabase& db)
{
    const QList<CodeSet> sets = {
        {"DEMO_TV_A", 0x00010001u, 38000, 0x20,
         {"Power", "AV/TV", "Mute", "Number0", "Number1", "Number2", "Number3", "Number4", "Number5", "Number6",
          "Number7", "Number8", "Number9", "Channel+", "Channel-", "Volume+", "Volume-", "ArrowUp", "ArrowDown",
          "ArrowLeft", "ArrowRight", "Enter", "Return", "Menu"}},
        {"DEMO_PROJECTOR_B", 0x00020001u, 36000, 0x41,
         {"Power", "Mute", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Enter", "Return", "Menu"}},
    };

    QSqlQuery q(db);
    if (!q.exec("create table ControlTable (CtrlID text, KeyValue text, IDCode integer, OperateCode integer, "
                "FrequenceCode integer, ExecuteCode blob);")) {
        fprintf(stderr, "mkirdb: %s\n", qPrintable(q.lastError().text()));
        return false;
    }
    if (!db.transaction() || !q.prepare("insert into ControlTable values (?, ?, ?, ?, ?, ?);"))
        return false;
    for (const CodeSet& set : sets) {
        quint8 command = 0x10;
        for (const QString& key : set.keys) {
            q.addBindValue(QString::fromLatin1(set.ctrlId));
            q.addBindValue(key);
            q.addBindValue(qint64(set.idCode));
            q.addBindValue(qint64(command));
            q.addBindValue(qint64(set.frequence));
            q.addBindValue(MakeCode(set.address, command));
            if (!q.exec()) {
                fprintf(stderr, "mkirdb: %s\n", qPrintable(q.lastError().text()));
                return false;
            }
            ++command;
        }
    }
    return db.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        fprintf(stderr, "usage: mkirdb <output file>\n");
        return 2;
    }
    const QString out = args.at(1);
    const QString tmp = out + ".part";
    QFile::remove(tmp);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "mkirdb");
        db.setDatabaseName(tmp);
        ok = db.open() && Write(db);
        db.close();
    }
    QSqlDatabase::removeDatabase("mkirdb");
    // Only a complete table takes the place of the old one.
    ok = ok && (!QFile::exists(out) || QFile::remove(out)) && QFile::rename(tmp, out);
    if (!ok) {
        QFile::remove(tmp);
        fprintf(stderr, "mkirdb: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
