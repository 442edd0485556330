/*
 * Keeps the installed dialog host in one file-local pointer, null at start; setting swaps in
 * another.
 */
#include "objects/conceptual/ProcessingDialogHost.h"

#include <utility>

namespace {
CProcessingDialogHost* g_processingDialogHost = nullptr;
}

CProcessingDialogHost* GetProcessingDialogHost() { return g_processingDialogHost; }

CProcessingDialogHost* SetProcessingDialogHost(CProcessingDialogHost* host) { return std::exchange(g_processingDialogHost, host); }
