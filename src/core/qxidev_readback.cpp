/*
 * Reads the input and the profile out of the colon-separated m_strVi and stores the online flag.
 */
#include "qxidev.h"

// Interim bodies until the command channel and the vocabulary are in place.
bool CQXIDev::UpdateFromDev(bool) { return false; }
bool CQXIDev::UpdateFromDev() { return UpdateFromDev(true); }
void CQXIDev::slotOnReadParam(QByteArray, QByteArray, E_CommResult) {}
void CQXIDev::SetOnline(bool bOnline) { m_bOnline = bOnline; }
bool CQXIDev::GetParam(int, QVariant& value) { value.clear(); return false; }
bool CQXIDev::IsOsdEnable() { return false; }

QString CQXIDev::GetVideoInput() const
{
    return m_strVi.split(':').value(0);
}

QString CQXIDev::GetVideoProfile() const
{
    const QStringList parts = m_strVi.split(':');
    // Fewer than three parts give an empty profile: "a:b" returns "", while "a:b:c" returns "c".
    return parts.size() >= 3 ? parts.at(2) : QString();
}
