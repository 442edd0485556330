#include "document/CheckProfileDialogHost.h"

#include <utility>

namespace {
CCheckProfileDialogHost* g_checkProfileDialogHost = nullptr;
}

CCheckProfileDialogHost* GetCheckProfileDialogHost() { return g_checkProfileDialogHost; }

CCheckProfileDialogHost* SetCheckProfileDialogHost(CCheckProfileDialogHost* host)
{
    return std::exchange(g_checkProfileDialogHost, host);
}
