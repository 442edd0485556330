#pragma once
// Icons read from icon files (.ico), and an icon's mask and colours as
// bitmaps. Icon files are untrusted input: the directory and every entry are
// bounded by the bytes given.

#include "platform/draw/GdiObjects.h"

// The entry of `cx` × `cy` pixels, or the nearest in size (then the deepest),
// scaled to `cx` × `cy`; transparent where its alpha channel or, without one,
// its mask says so. Null when the bytes hold no usable icon. The caller
// destroys it with DestroyIcon.
HICON CreateIconFromIconFile(const void* data, size_t size, int cx, int cy);

// One image of an icon file or an executable's icon resource: its bitmap
// header (with twice the icon's height), colour table, colour bits and 1-bit
// mask, scaled to `cx` × `cy` and transparent where the mask says so. Null
// when the bytes hold no such image. The caller destroys it with DestroyIcon.
HICON CreateIconFromIconImage(const void* image, size_t size, int cx, int cy);
// A new icon with the same picture; null for none.
HICON CopyIcon(HICON icon);

struct ICONINFO {
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;  // monochrome: white where the icon is transparent
    HBITMAP hbmColor = nullptr; // the icon's colours, black where it is transparent
};
// Two new bitmaps the caller deletes (`delete CBitmap::FromHandle(...)`).
BOOL GetIconInfo(HICON icon, ICONINFO* info);
