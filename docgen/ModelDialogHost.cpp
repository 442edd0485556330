/*
 * Keeps one process-wide pointer to the installed dialog host, null until one is set.
 */
#include "docgen/ModelDialogHost.h"

#include <utility>

namespace {
CModelDialogHost* g_modelDialogHost = nullptr;
}

CModelDialogHost* GetModelDialogHost() { return g_modelDialogHost; }

CModelDialogHost* SetModelDialogHost(CModelDialogHost* host) { return std::exchange(g_modelDialogHost, host); }
