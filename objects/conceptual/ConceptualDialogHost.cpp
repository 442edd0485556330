/*
 * Keeps one process-wide host pointer, null at the start; installing another returns the previous,
 * so callers can restore it.
 */
#include "objects/conceptual/ConceptualDialogHost.h"

#include <utility>

namespace {
CConceptualDialogHost* g_conceptualDialogHost = nullptr;
}

CConceptualDialogHost* GetConceptualDialogHost() { return g_conceptualDialogHost; }

CConceptualDialogHost* SetConceptualDialogHost(CConceptualDialogHost* host) { return std::exchange(g_conceptualDialogHost, host); }
