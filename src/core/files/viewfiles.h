#pragma once
// list.xml (how the main window shows the RX units) and hdcp.xml (HDCP flag per host name), at any path;
// the manager reads and writes the ones beside the program through these.

#include <QMap>
#include <QString>

class CViewFiles
{
public:
    // Writes the view mode; false (the old file untouched) when the file cannot be written completely, with
    // the system's reason in pError when given.
    static bool WriteListXml(const QString& path, int viewMode, QString* pError = nullptr);
    // Sets viewMode from every qxi/list/product in turn (the last one counts). False when the file cannot
    // be opened or its root is not qxi; a document broken part-way keeps what was read before the break.
    static bool ReadListXml(const QString& path, int& viewMode);
    // Empties the table, then fills it from hdcp/product, keyed by host name in upper case (a later entry
    // replaces an earlier one). False when the file cannot be opened or its root is not hdcp.
    static bool ReadHdcpXml(const QString& path, QMap<QString, bool>& table);
};
