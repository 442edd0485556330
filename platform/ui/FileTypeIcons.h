#pragma once
// The desktop's small icon for a file's type, as the file managers show it:
// the type is told by the file's name (its extension), the icon taken from
// the desktop's icon theme.

#include "platform/core/String.h"
#include "platform/draw/GdiObjects.h"

// 16 by 16; null when the type has no icon in the theme (or no theme is
// installed). The caller destroys it (DestroyIcon).
HICON LoadFileTypeIcon(const CString& path);
