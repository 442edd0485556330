// Page setup, pagination and printing of CSyntaxEditCtrl. The enclosing view
// calls the printing operations from its print hooks, so that printing and
// print preview lay the text out with the same page breaks.

#include "editor/code/SyntaxEditCtrl.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Printing.h"

#include <cstdlib>

namespace {

// Margins go to the page-setup dialog in thousandths of an inch, in steps of 10.
LONG RoundToTen(LONG value)
{
    const LONG rest = value % 10;
    LONG rounded = value - rest;
    if (std::labs(rest) >= 5)
        rounded += value < 0 ? -10 : 10;
    return rounded;
}

LONG TwipsToThousandths(LONG twips) { return RoundToTen(MulDiv(twips, 1000, 1440)); }
LONG ThousandthsToTwips(LONG thousandths) { return MulDiv(RoundToTen(thousandths), 1440, 1000); }

} // namespace

CRect& CSyntaxEditCtrl::DefaultPrintMargins()
{
    static CRect margins(720, 720, 720, 720);
    return margins;
}

void CSyntaxEditCtrl::OnPageSetup()
{
    CPageSetupDialog dialog(PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES, this);
    dialog.m_psd.rtMargin = RECT{TwipsToThousandths(m_printMargins.left), TwipsToThousandths(m_printMargins.top),
                                 TwipsToThousandths(m_printMargins.right), TwipsToThousandths(m_printMargins.bottom)};
    if (dialog.DoModal() != IDOK)
        return;
    const RECT& chosen = dialog.m_psd.rtMargin;
    m_printMargins = CRect(ThousandthsToTwips(chosen.left), ThousandthsToTwips(chosen.top),
                           ThousandthsToTwips(chosen.right), ThousandthsToTwips(chosen.bottom));
    // Editors made from now on start with these margins. The page size stays.
    DefaultPrintMargins() = m_printMargins;
}

void CSyntaxEditCtrl::BeginPrinting()
{
    m_pageStarts.RemoveAll();
    m_pageStarts.Add(0);
    FormatRange(nullptr, FALSE);
}

void CSyntaxEditCtrl::EndPrinting()
{
    FormatRange(nullptr, FALSE);
    m_pageStarts.RemoveAll();
}

void CSyntaxEditCtrl::PreparePrinterDC(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    dc->SetMapMode(MM_TEXT);
    const UINT page = info->m_nCurPage;
    if (page == 0) {
        info->m_bContinuePrinting = FALSE;
        return;
    }
    if (page > static_cast<UINT>(m_pageStarts.GetSize())) {
        // Measure the pages in front of it, drawing nothing.
        const CRect rect = info->m_rectDraw;
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(0, 0, 0, 0);
        for (UINT known = static_cast<UINT>(m_pageStarts.GetSize()); known > 0 && known < page;) {
            info->m_nCurPage = known;
            dc->SetMapMode(MM_TEXT);
            info->m_rectDraw = CRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
            PrintPage(dc, info);
            const UINT now = static_cast<UINT>(m_pageStarts.GetSize());
            if (now == known)
                break;
            known = now;
        }
        dc->RestoreDC(saved);
        info->m_nCurPage = page;
        info->m_rectDraw = rect;
    }
    if (page > static_cast<UINT>(m_pageStarts.GetSize()))
        info->m_bContinuePrinting = FALSE;
}

void CSyntaxEditCtrl::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info || info->m_nCurPage == 0 || info->m_nCurPage > static_cast<UINT>(m_pageStarts.GetSize()))
        return;
    const UINT page = info->m_nCurPage;
    const long start = static_cast<long>(m_pageStarts[static_cast<INT_PTR>(page) - 1]);
    // Page coordinates are measured from the paper's edge, not from the printable part.
    dc->SetViewportOrg(-dc->GetDeviceCaps(PHYSICALOFFSETX), -dc->GetDeviceCaps(PHYSICALOFFSETY));
    CDC* attribute = CDC::FromHandle(dc->m_hAttribDC);
    if (attribute && attribute != dc && dc->GetDeviceCaps(TECHNOLOGY) != DT_METAFILE) {
        // Preview: the screen stands for the printer at its own resolution.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(attribute->GetDeviceCaps(LOGPIXELSX), attribute->GetDeviceCaps(LOGPIXELSY));
        dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    }
    FORMATRANGE range;
    range.hdc = dc->m_hDC;
    range.hdcTarget = dc->m_hAttribDC;
    range.rcPage = RECT{0, 0, m_pageSize.cx, m_pageSize.cy};
    range.rc = RECT{m_printMargins.left, m_printMargins.top, m_pageSize.cx - m_printMargins.right,
                    m_pageSize.cy - m_printMargins.bottom};
    range.chrg = CHARRANGE{static_cast<LONG>(start), -1};
    const long next = FormatRange(&range, TRUE);
    if (next >= GetTextLength() || next <= start)
        info->SetMaxPage(page);
    else if (page == static_cast<UINT>(m_pageStarts.GetSize()))
        m_pageStarts.Add(static_cast<DWORD>(next));
}
