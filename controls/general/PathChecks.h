#pragma once
// Tests on a path typed or dropped by the user (a native path): is it there,
// a folder, a file. A shortcut here is a symbolic link; a rooted path is an
// absolute one. Relative paths are refused, as they would depend on the
// program's current folder.

#include "platform/core/String.h"

// The final target of a symbolic link (made absolute when the link is), or an
// empty text when the path is empty, no link, or a loop of links.
CString ResolveShortcut(const CString& path);
// FALSE for a path that is not absolute. An absolute path loses one trailing
// slash, except the root "/" itself, which stays.
BOOL NormalizeRootedPath(CString& path);
// The 16-bit mode bits of the file the path names (links followed); 0 when it
// does not exist or is not absolute.
UINT GetPathAttributes(const CString& path);
BOOL IsFolderPath(const CString& path);
BOOL IsFilePath(const CString& path);
BOOL PathExists(const CString& path);
