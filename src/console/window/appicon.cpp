#include "console/window/appicon.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

QIcon CAppIcon::Get()
{
    QFileIconProvider provider;
    const QIcon fileIcon = provider.icon(QFileInfo(QCoreApplication::applicationFilePath()));
    if (!IsGeneric(fileIcon, provider.icon(QFileIconProvider::File)))
        return fileIcon;
    return QIcon(QStringLiteral(":/images/roomdesk.png"));
}

bool CAppIcon::IsGeneric(const QIcon& fileIcon, const QIcon& typeIcon)
{
    if (fileIcon.isNull())
        return true;
    // A theme icon (a name such as "application-x-executable") stands for the file's type, never for
    // the program itself.
    if (!fileIcon.name().isEmpty())
        return true;
    const QImage own = fileIcon.pixmap(32, 32).toImage();
    return own.isNull() || own == typeIcon.pixmap(32, 32).toImage();
}
