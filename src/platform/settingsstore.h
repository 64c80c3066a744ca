#pragma once
// The per-user settings of the console (organisation "roomdesk", application "roomdesk", native format:
// $XDG_CONFIG_HOME/roomdesk/roomdesk.conf on Linux).

#include <QString>
#include <QVariant>

class CSettingsStore
{
public:
    static QVariant Value(const QString& key, const QVariant& defaultValue = QVariant());
    // True when the value reached the store.
    static bool SetValue(const QString& key, const QVariant& value);

    // The stored language choice: true when the operator last chose Chinese; missing reads false.
    static bool IsRegistered();
    static bool SetRegistered(bool bChinese);
};
