#include "editor/text/EditorDialogHost.h"

#include <utility>

namespace {
CEditorDialogHost* g_editorDialogHost = nullptr;
}

CEditorDialogHost* GetEditorDialogHost() { return g_editorDialogHost; }

CEditorDialogHost* SetEditorDialogHost(CEditorDialogHost* host) { return std::exchange(g_editorDialogHost, host); }
