/*
 * Holds the installed dialog host in one unowned file-local pointer, which two functions read and
 * swap.
 */
#include "foundation/ObjectDialogHost.h"

#include <utility>

namespace {
CObjectDialogHost* g_objectDialogHost = nullptr;
}

CObjectDialogHost* GetObjectDialogHost() { return g_objectDialogHost; }

CObjectDialogHost* SetObjectDialogHost(CObjectDialogHost* host) { return std::exchange(g_objectDialogHost, host); }
