/*
 * Keeps one installed host as a plain pointer that callers fetch or swap, and supplies the default
 * empty characteristic label.
 */
#include "document/MetaModelHost.h"

#include "platform/core/String.h"

#include <utility>

namespace {

CMetaModelHost* g_metaModelHost = nullptr;

} // namespace

CMetaModelHost* GetMetaModelHost() { return g_metaModelHost; }

// Ownership does not pass here; the returned pointer lets a caller reinstall the previous host.
CMetaModelHost* SetMetaModelHost(CMetaModelHost* host) { return std::exchange(g_metaModelHost, host); }

// --- No application: no label ----------------------------------------------------------------

CString CMetaModelHost::GetMetaCaractLabel(WORD code) const
{
    (void)code;
    return CString();
}
