/*
 * Holds one program-wide host pointer, null until set; replacing it deletes nothing, so installers
 * keep ownership.
 */
#include "checks/CheckDialogHost.h"

#include <utility>

namespace {
CCheckDialogHost* g_checkDialogHost = nullptr;
}

CCheckDialogHost* GetCheckDialogHost() { return g_checkDialogHost; }

CCheckDialogHost* SetCheckDialogHost(CCheckDialogHost* host) { return std::exchange(g_checkDialogHost, host); }
