#pragma once
// Builds small infrared code tables (ControlTable of ZQRCControlTable.db) with the real SQLite driver,
// on a connection of its own so that the console's default connection is left alone.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

struct IrFixtureRow
{
    QString ctrlId;
    QString keyValue;
    QVariant idCode;        // kept as given (the number columns have no type): an integer, or a text
    QVariant operateCode;
    QVariant frequenceCode;
    QByteArray executeCode; // stored as a blob
};

// Creates (or replaces) the table file at path with the rows in the order given.
bool CreateIrFixtureDb(const QString& path, const QList<IrFixtureRow>& rows);
