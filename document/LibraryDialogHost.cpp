/*
 * Holds the dialog host in one unowned global; a swap returns the host it displaces.
 */
#include "document/LibraryDialogHost.h"

#include <utility>

namespace {
CLibraryDialogHost* g_libraryDialogHost = nullptr;
}

CLibraryDialogHost* GetLibraryDialogHost() { return g_libraryDialogHost; }

CLibraryDialogHost* SetLibraryDialogHost(CLibraryDialogHost* host) { return std::exchange(g_libraryDialogHost, host); }
