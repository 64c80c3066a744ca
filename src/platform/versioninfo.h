#pragma once
// Reader of an executable's own version resource, whose "AppTitle" string names the program. Linux
// executables carry no such resource, so Load fails there and callers keep their built-in title.

#include <QString>
#include <QtGlobal>

class CVersionInfo
{
public:
    CVersionInfo() = default;
    ~CVersionInfo() { Free(); }
    CVersionInfo(const CVersionInfo&) = delete;
    CVersionInfo& operator=(const CVersionInfo&) = delete;

    // True when the file's version resource and its translation table were read; false leaves the object
    // empty.
    bool Load(const QString& path);
    // The key's value in the string table of the given translation (0: the one Load found); empty when
    // nothing is loaded or the key is absent.
    QString GetString(const QString& key, uint translation = 0) const;
    QString GetAppTitle() const { return GetString(QStringLiteral("AppTitle")); }
    void Free();

private:
    char* m_pVersionData = nullptr;
    quint32 m_nTranslation = 0;
};
