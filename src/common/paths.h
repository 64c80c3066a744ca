#pragma once
// File locations shared by the whole program. Every path uses "/" as separator.

#include <QString>

// Per-user data folder ("<home>/QxiLink/", trailing slash included). With create set, makes the folder and
// its missing parents and returns whether it exists afterwards; without, always true.
bool GetUserDataDir(QString& path, bool create);

// Where an older release kept the project file.
QString GetLegacyProjectFile();

// The per-user project file. Creates the data folder and, when the file is missing but the legacy one exists,
// copies the legacy file over (once; the legacy file stays).
QString GetProjectFilePath();

// Files beside the executable.
QString GetConfigXmlPath();
QString GetHdcpXmlPath();
QString GetListXmlPath();
