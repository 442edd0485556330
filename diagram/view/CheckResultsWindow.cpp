/*
 * Holds the program's one opener in a file-local pointer, which is borrowed, never deleted here,
 * and starts null.
 */
#include "diagram/view/CheckResultsWindow.h"

#include <utility>

namespace {
CCheckResultsOpener* g_checkResultsOpener = nullptr;
}

CCheckResultsOpener* GetCheckResultsOpener() { return g_checkResultsOpener; }

CCheckResultsOpener* SetCheckResultsOpener(CCheckResultsOpener* opener)
{
    // The exchange hands back the former opener, so a caller can install its own for a while and
    // then put the old one back.
    return std::exchange(g_checkResultsOpener, opener);
}
