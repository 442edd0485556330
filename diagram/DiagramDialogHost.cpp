/*
 * Starts with no host, so callers must test for null; the pointer is borrowed, never deleted.
 */
#include "diagram/DiagramDialogHost.h"

#include <utility>

namespace {
CDiagramDialogHost* g_diagramDialogHost = nullptr;
}

CDiagramDialogHost* GetDiagramDialogHost() { return g_diagramDialogHost; }

CDiagramDialogHost* SetDiagramDialogHost(CDiagramDialogHost* host) { return std::exchange(g_diagramDialogHost, host); }
