#include "platform/versioninfo.h"

bool CVersionInfo::Load(const QString& path)
{
    Free();
    // No version resource exists in the executable formats of this platform.
    Q_UNUSED(path);
    return false;
}

QString CVersionInfo::GetString(const QString& key, uint translation) const
{
    if (!m_pVersionData)
        return QString();
    const quint32 t = translation ? translation : m_nTranslation;
    const QString query = QStringLiteral("\\StringFileInfo\\%1\\%2").arg(t, 8, 16, QLatin1Char('0')).arg(key);
    Q_UNUSED(query);
    // Only a loaded resource could answer; none is ever loaded here.
    return QString();
}

void CVersionInfo::Free()
{
    delete[] m_pVersionData;
    m_pVersionData = nullptr;
    m_nTranslation = 0;
}
