#include "foundation/PrinterPageHost.h"

#include "platform/draw/ScreenDC.h"

#include <algorithm>
#include <utility>

namespace {

CPrinterPageHost* g_printerPageHost = nullptr;

} // namespace

CPrinterPageHost* GetPrinterPageHost() { return g_printerPageHost; }

CPrinterPageHost* SetPrinterPageHost(CPrinterPageHost* host) { return std::exchange(g_printerPageHost, host); }

CSize GetScreenPageSize()
{
    CSize page(0, 0);
    if (const CPrinterPageHost* host = GetPrinterPageHost())
        page = host->GetPageSize(3);
    if (page.cx > 0 && page.cy > 0)
        return page;
    CScreenDC screen;
    const int dpiX = std::max(1, screen.GetDeviceCaps(LOGPIXELSX));
    const int dpiY = std::max(1, screen.GetDeviceCaps(LOGPIXELSY));
    return CSize(MulDiv(dpiX, 2100, 254), MulDiv(dpiY, 2970, 254));
}
