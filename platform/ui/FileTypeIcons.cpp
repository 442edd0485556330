/*
 * Goes from file name to MIME type, from type to theme icon and from icon to bitmap handle,
 * answering null at the first step that yields nothing.
 */
#include "platform/ui/FileTypeIcons.h"

#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QMimeType>

HICON LoadFileTypeIcon(const CString& path)
{
    // By name only: the file is never opened or read to tell its type.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromUtf8(path.ToUtf8()), QMimeDatabase::MatchExtension);
    // An unknown extension gives Qt's default type, which counts as no type here.
    if (!type.isValid() || type.isDefault())
        return nullptr;
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        return nullptr;
    const QImage image = icon.pixmap(16, 16).toImage();
    if (image.isNull())
        return nullptr;
    // The pixmap may differ from the size asked for.
    return CreateIconFromImage(image.width() == 16 && image.height() == 16 ? image : image.scaled(16, 16));
}
