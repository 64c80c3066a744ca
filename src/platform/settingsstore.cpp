/*
 * Each call opens the same per-user QSettings store afresh, so no state is held between calls, and
 * the registered flag goes through the general Value and SetValue pair.
 */
#include "platform/settingsstore.h"

#include <QSettings>

namespace {
const char kOrganization[] = "roomdesk";
const char kApplication[] = "roomdesk";
const char kRegistered[] = "registered";
} // namespace

QVariant CSettingsStore::Value(const QString& key, const QVariant& defaultValue)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kOrganization),
                       QLatin1String(kApplication));
    return settings.value(key, defaultValue);
}

bool CSettingsStore::SetValue(const QString& key, const QVariant& value)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kOrganization),
                       QLatin1String(kApplication));
    settings.setValue(key, value);
    // Forces the write out now, so that the status read next reflects it and not just the change
    // in memory.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool CSettingsStore::IsRegistered()
{
    return Value(QLatin1String(kRegistered), false).toBool();
}

bool CSettingsStore::SetRegistered(bool bChinese)
{
    return SetValue(QLatin1String(kRegistered), bChinese);
}
