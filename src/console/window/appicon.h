#pragma once
// The program's icon. Where the platform keeps an icon inside the executable (Windows), the file-icon
// provider gives it; elsewhere the provider only knows the file's type, so our own drawn icon stands in.

#include <QIcon>

class CAppIcon
{
public:
    // The executable's own icon when the platform has one for it, else the program's built-in icon.
    static QIcon Get();
    // True when the provider's icon for the executable is the icon it gives any file of that type.
    static bool IsGeneric(const QIcon& fileIcon, const QIcon& typeIcon);
};
