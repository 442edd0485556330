#include "foundation/ApplicationHost.h"

#include "document/ModelTypes.h"
#include "platform/core/String.h"

#include <utility>

namespace {

CApplicationHost* g_applicationHost = nullptr;

} // namespace

CApplicationHost* GetApplicationHost() { return g_applicationHost; }

CApplicationHost* SetApplicationHost(CApplicationHost* host) { return std::exchange(g_applicationHost, host); }

BOOL CApplicationHost::ModelTypeHasObjectType(WORD kind, WORD code) const
{
    const CModeleType* type = GetModeleType(kind);
    return type && type->HasObjetType(code);
}

const CString& CApplicationHost::GetOrganisation() const
{
    static const CString none;
    return none;
}
