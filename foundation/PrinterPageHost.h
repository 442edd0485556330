#pragma once
// CPrinterPageHost: the printer page the application keeps, which the page
// grids, the pictures and the print set-up of the diagrams read and change.
// The application implements it and installs itself when it is made; tests
// install doubles.

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

struct DEVMODE;
struct DEVNAMES;

class CPrinterPageHost {
public:
    virtual ~CPrinterPageHost() = default;

    // The printer page: unit 1 millimetres, 2 printer pixels, 3 screen
    // pixels, 4 twips; (1, 1) for any other unit.
    virtual CSize GetPageSize(int unit) const = 0;
    // Whether the printer draws the ends of wide lines as the pen asks (it
    // supports the line-cap escape); read at print set-up. No application: FALSE.
    virtual BOOL GetLineCapsSupported() const { return FALSE; }
    // The default printer's printable area within margins in millimetres
    // (left, top, right, bottom; answered in twips), its size in twips and in
    // screen pixels. FALSE without a printer or an application.
    virtual BOOL ComputePrintableArea(CRect& margins, CSize& printable, CSize& screen) const
    {
        (void)margins;
        (void)printable;
        (void)screen;
        return FALSE;
    }
    // The printer page as the print set-up dialog of the diagrams changes it:
    // whether the default printer's page was read, reading it, taking another
    // printer's page (keeping the current one aside unless `keep`), and
    // putting the kept one back. Without an application nothing changes.
    virtual BOOL IsPageSizeRead() const { return TRUE; }
    virtual void ReadDefaultPage() {}
    virtual void UsePrinterPage(const DEVNAMES* names, const DEVMODE* mode, BOOL keep)
    {
        (void)names;
        (void)mode;
        (void)keep;
    }
    virtual void RestorePage() {}
};

// The installed host, null when none.
CPrinterPageHost* GetPrinterPageHost();
// Installs `host` (null for none); returns the one installed before.
CPrinterPageHost* SetPrinterPageHost(CPrinterPageHost* host);

// The printer page in screen pixels as the application gives it; without a
// page (no host, no printer, a page of size 0) an A4 page at the screen's
// resolution, so that the page grids and pictures never divide by zero.
CSize GetScreenPageSize();
