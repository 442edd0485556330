/*
 * Keeps one borrowed dialog host; installing another returns the previous pointer, which is not
 * deleted.
 */
#include "records/ToolDialogHost.h"

#include <utility>

namespace {
CToolDialogHost* g_toolDialogHost = nullptr;
}

CToolDialogHost* GetToolDialogHost() { return g_toolDialogHost; }

CToolDialogHost* SetToolDialogHost(CToolDialogHost* host) { return std::exchange(g_toolDialogHost, host); }
