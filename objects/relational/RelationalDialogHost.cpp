/*
 * Keeps one process-wide host pointer; the setter hands back the previous host so callers can
 * restore it.
 */
#include "objects/relational/RelationalDialogHost.h"

#include <utility>

namespace {
CRelationalDialogHost* g_relationalDialogHost = nullptr;
}

CRelationalDialogHost* GetRelationalDialogHost() { return g_relationalDialogHost; }

CRelationalDialogHost* SetRelationalDialogHost(CRelationalDialogHost* host) { return std::exchange(g_relationalDialogHost, host); }
