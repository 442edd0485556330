/*
 * The installed notifier lives in one file-local pointer that starts null; installing another
 * hands back the previous one undeleted.
 */
#include "document/TextEditorNotifier.h"

#include <utility>

namespace {

CTextEditorNotifier* g_textEditorNotifier = nullptr;

} // namespace

CTextEditorNotifier* GetTextEditorNotifier() { return g_textEditorNotifier; }

CTextEditorNotifier* SetTextEditorNotifier(CTextEditorNotifier* host) { return std::exchange(g_textEditorNotifier, host); }
