/*
 * Holds one program-wide host pointer without owning it.
 */
#include "docgen/DocumentationStylesHost.h"

#include <utility>

namespace {

CDocumentationStylesHost* g_documentationStylesHost = nullptr;

} // namespace

CDocumentationStylesHost* GetDocumentationStylesHost() { return g_documentationStylesHost; }

// The caller can reinstall the returned host later; neither is deleted here.
CDocumentationStylesHost* SetDocumentationStylesHost(CDocumentationStylesHost* host) { return std::exchange(g_documentationStylesHost, host); }
