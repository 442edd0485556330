/*
 * Keeps one program-wide host pointer, null at start; installing a host returns the previous one
 * for restoring.
 */
#include "dbgen/host/GenerationDialogHost.h"

#include <utility>

namespace {
CGenerationDialogHost* g_generationDialogHost = nullptr;
}

CGenerationDialogHost* GetGenerationDialogHost() { return g_generationDialogHost; }

CGenerationDialogHost* SetGenerationDialogHost(CGenerationDialogHost* host)
{
    return std::exchange(g_generationDialogHost, host);
}
