/*
 * Holds one program-wide host pointer, null until set; the setter returns the replaced host
 * without deleting it.
 */
#include "foundation/ModelDialogHost.h"

namespace {
CModelDialogHost* g_modelDialogHost = nullptr;
}

CModelDialogHost* GetModelDialogHost() { return g_modelDialogHost; }

CModelDialogHost* SetModelDialogHost(CModelDialogHost* host)
{
    CModelDialogHost* previous = g_modelDialogHost;
    g_modelDialogHost = host;
    return previous;
}
