/*
 * Holds the installed notifier in one file-local pointer, null at start, which is handed out but
 * never deleted here.
 */
#include "diagram/FrameNotifier.h"

#include <utility>

namespace {

CFrameNotifier* g_frameNotifier = nullptr;

} // namespace

CFrameNotifier* GetFrameNotifier() { return g_frameNotifier; }

CFrameNotifier* SetFrameNotifier(CFrameNotifier* notifier) { return std::exchange(g_frameNotifier, notifier); }

void CFrameNotifier::RenameRecentSubModel(const CString&, const CString&, const CString&) {}
