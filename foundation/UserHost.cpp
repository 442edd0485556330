#include "foundation/UserHost.h"

#include "platform/core/String.h"

#include <utility>

namespace {

CUserHost* g_userHost = nullptr;

} // namespace

CUserHost* GetUserHost() { return g_userHost; }

CUserHost* SetUserHost(CUserHost* host) { return std::exchange(g_userHost, host); }

// --- No application: no identity -------------------------------------------------------------

const CString& CUserHost::GetOrganisation() const
{
    static const CString none;
    return none;
}
