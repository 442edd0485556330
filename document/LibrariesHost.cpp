/*
 * Keeps one program-wide pointer to the installed host, without owning it; installing another
 * returns the one before, so a caller can put it back later.
 */
#include "document/LibrariesHost.h"

#include <utility>

namespace {

CLibrariesHost* g_librariesHost = nullptr;

} // namespace

CLibrariesHost* GetLibrariesHost() { return g_librariesHost; }

CLibrariesHost* SetLibrariesHost(CLibrariesHost* host) { return std::exchange(g_librariesHost, host); }

// --- The behaviour without a frame ------------------------------------------------------------

void CLibrariesHost::AddDomaineName(const CString&) {}
CTypologie* CLibrariesHost::GetTypologie(UINT) const { return nullptr; }
