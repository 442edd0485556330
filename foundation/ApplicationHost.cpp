/*
 * Keeps the one application host that other code reaches through a global pointer, and supplies
 * default answers for some host queries. The pointer may be null, and the screen page size then
 * comes from the display's resolution.
 */
#include "foundation/ApplicationHost.h"

#include "document/ModelTypes.h"
#include "platform/core/String.h"
#include "platform/draw/ScreenDC.h"

#include <algorithm>
#include <utility>

namespace {

CApplicationHost* g_applicationHost = nullptr;

} // namespace

CApplicationHost* GetApplicationHost() { return g_applicationHost; }

// Hands back the previous host so that a caller can reinstate it; neither is deleted here.
CApplicationHost* SetApplicationHost(CApplicationHost* host) { return std::exchange(g_applicationHost, host); }

BOOL CApplicationHost::ModelTypeHasObjectType(WORD kind, WORD code) const
{
    const CModeleType* type = GetModeleType(kind);
    return type && type->HasObjetType(code);
}

CString CApplicationHost::GetMetaCaractLabel(WORD code) const
{
    (void)code;
    return CString();
}

const CString& CApplicationHost::GetOrganisation() const
{
    static const CString none;
    return none;
}

CSize GetScreenPageSize()
{
    CSize page(0, 0);
    if (const CApplicationHost* host = GetApplicationHost())
        page = host->GetPageSize(3);
    if (page.cx > 0 && page.cy > 0)
        return page;
    // Used without a host or a positive page size from it: 96 dpi gives 794 by 1123 pixels.
    CScreenDC screen;
    const int dpiX = std::max(1, screen.GetDeviceCaps(LOGPIXELSX));
    const int dpiY = std::max(1, screen.GetDeviceCaps(LOGPIXELSY));
    return CSize(MulDiv(dpiX, 2100, 254), MulDiv(dpiY, 2970, 254));
}
