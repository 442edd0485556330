/*
 * Keeps the installed dialog host in one global pointer and never deletes it.
 */
#include "transform/TransformDialogHost.h"

#include <utility>

namespace {
CTransformDialogHost* g_transformDialogHost = nullptr;
}

CTransformDialogHost* GetTransformDialogHost() { return g_transformDialogHost; }

// Passing the returned pointer back restores the earlier host; null uninstalls.
CTransformDialogHost* SetTransformDialogHost(CTransformDialogHost* host) { return std::exchange(g_transformDialogHost, host); }
