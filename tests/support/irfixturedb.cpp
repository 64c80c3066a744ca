/*
 * Builds a SQLite file for a test: deletes any old file, creates ControlTable, then runs one
 * prepared insert per row. The first failure stops the work, is logged and makes the result false,
 * as does a database that cannot be opened.
 */
#include "support/irfixturedb.h"

#include <QDebug>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

bool CreateIrFixtureDb(const QString& path, const QList<IrFixtureRow>& rows)
{
    // A fresh number per call keeps connection names distinct, since adding a name already in use
    // replaces that connection.
    static int s_nSerial = 0;
    const QString conn = QStringLiteral("irfixture_%1").arg(++s_nSerial);
    QFile::remove(path);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("create table ControlTable (CtrlID text, KeyValue text, IDCode, OperateCode, "
                                       "FrequenceCode, ExecuteCode blob);"));
            ok = ok && q.prepare(QStringLiteral("insert into ControlTable values (?, ?, ?, ?, ?, ?);"));
            for (const IrFixtureRow& row : rows) {
                if (!ok)
                    break;
                q.addBindValue(row.ctrlId);
                q.addBindValue(row.keyValue);
                q.addBindValue(row.idCode);
                q.addBindValue(row.operateCode);
                q.addBindValue(row.frequenceCode);
                q.addBindValue(row.executeCode);
                ok = q.exec();
            }
            if (!ok)
                qDebug() << Q_FUNC_INFO << q.lastError().text();
            db.close();
        }
    }
    // The database handle and the query died with the block above; Qt wants none left when a
    // connection is removed.
    QSqlDatabase::removeDatabase(conn);
    return ok;
}
