/*
 * Keeps one program-wide host pointer, not owned here, which starts null and can be swapped.
 */
#include "diagram/view/ViewDialogHost.h"

#include <utility>

namespace {
CViewDialogHost* g_viewDialogHost = nullptr;
}

CViewDialogHost* GetViewDialogHost() { return g_viewDialogHost; }

CViewDialogHost* SetViewDialogHost(CViewDialogHost* host) { return std::exchange(g_viewDialogHost, host); }
