/*
 * Keeps an unowned pointer to the installed dialog host, null until SetDocumentDialogHost gives
 * one.
 */
#include "document/DocumentDialogHost.h"

#include <utility>

namespace {
CDocumentDialogHost* g_documentDialogHost = nullptr;
}

CDocumentDialogHost* GetDocumentDialogHost() { return g_documentDialogHost; }

CDocumentDialogHost* SetDocumentDialogHost(CDocumentDialogHost* host) { return std::exchange(g_documentDialogHost, host); }
