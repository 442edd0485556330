#include "diagram/viewers/ViewerMaquetteMGA.h"

#include "diagram/DiagramDialogHost.h"
#include "diagram/DiagramState.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "document/ModelAccess.h"
#include "foundation/LinksList.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WorkspaceHost.h"
#include "objects/mockup/MaquetteMGA.h"
#include "objects/mockup/PatteMaquette.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/vrdll/TextIds.h"

#include <algorithm>

IMPLEMENT_SERIAL(CViewerMaquetteMGA, CViewerMethodObject, 0)
IMPLEMENT_SERIAL(CViewerPatteMaquette, CViewerMessageLink, 0)

namespace {

constexpr int kDetailOption = 38;
constexpr int kLinkTextsOption = 2;
constexpr int kMockupStyle = 65;
constexpr int kMockupLinkStyle = 66;
// The icon stands 3 below the top; the name 3 above the bottom, 3 in from the sides.
constexpr int kIconTop = 3;
constexpr int kNameMargin = 3;

const CStyleSymbole& StyleOf(const CFigure& figure)
{
    static const CStyleSymbole plain;
    const CStyleSymbole* style = figure.GetStyle();
    return style ? *style : plain;
}

void DrawRectangle(CDC* pDC, const CRect& rect) { pDC->Rectangle(&rect); }

int IconLeft(const CRect& rect) { return rect.left + (rect.Width() - GetSystemMetrics(SM_CXICON)) / 2; }

CString LabelOf(const CFigure& figure)
{
    CString label;
    if (const auto* mockup = DYNAMIC_DOWNCAST(CMaquetteMGA, figure.GetModelObject()))
        mockup->GetDisplayLabel(&label);
    return label;
}

} // namespace

CViewerMaquetteMGA::CViewerMaquetteMGA() { m_nNameAlignment = 2; }

CMaquetteMGA* CViewerMaquetteMGA::GetMockup() const { return DYNAMIC_DOWNCAST(CMaquetteMGA, GetModelObject()); }

// --- Archive, deletion, copies ------------------------------------------------------------------

void CViewerMaquetteMGA::Serialize(CArchive& ar)
{
    CViewerMethodObject::Serialize(ar);
    if (!ar.IsClipboardMode())
        m_links.Serialize(ar);
}

WORD CViewerMaquetteMGA::DeleteDependents(WORD mode)
{
    if (m_links.GetSize() > 0) {
        PrepareModify();
        DeleteFigures(m_pDocument, m_links, 99);
        m_links.RemoveAll();
    }
    return CViewerMethodObject::DeleteDependents(mode);
}

void CViewerMaquetteMGA::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerMaquetteMGA;
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CViewerMaquetteMGA*>(*copy); target && withIdentity)
        target->m_links.Copy(m_links);
}

void CViewerMaquetteMGA::RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures)
{
    CopyLinkFigures(m_pDocument, target, m_links, oldToNewFigures);
}

// --- Links ---------------------------------------------------------------------------------------

void CViewerMaquetteMGA::UpdateLinks()
{
    if (m_pDocument && modeldoc::IsLinkUpdateOn(m_pDocument))
        InvalidateFigures(m_pDocument, m_links);
}

int CViewerMaquetteMGA::AddLinkFigure(CFigure* link, int)
{
    PrepareModify();
    if (LinkFigureTypeCode(link) != CPatteMaquette::kTypeCode)
        return -1;
    return static_cast<int>(m_links.Add(static_cast<DWORD>(link->GetId())));
}

int CViewerMaquetteMGA::RemoveLinkFigure(CFigure* link, int)
{
    PrepareModify();
    if (LinkFigureTypeCode(link) != CPatteMaquette::kTypeCode)
        return -1;
    for (int i = 0; i < m_links.GetSize(); ++i)
        if (m_links[i] == static_cast<DWORD>(link->GetId())) {
            m_links.RemoveAt(i);
            return i;
        }
    return -1;
}

CRect* CViewerMaquetteMGA::GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body)
{
    CRect r;
    CViewerMethodObject::GetLinkAnchorRect(&r, end, linkFigureId, body);
    const CStyleSymbole& style = StyleOf(*this);
    if (style.m_nRelief != 0 || style.m_bShadow) {
        *out = r;
        return out;
    }
    const int x = IconLeft(r);
    *out = CRect(x, r.top + kIconTop, x + GetSystemMetrics(SM_CXICON), r.top + kIconTop + GetSystemMetrics(SM_CYICON));
    return out;
}

// --- Options, style, icon -------------------------------------------------------------------------

int CViewerMaquetteMGA::ApplyDefaultStyle()
{
    SetStyleIndex(kMockupStyle);
    return kMockupStyle;
}

BOOL CViewerMaquetteMGA::IsDetailShown() const { return OptionOn(this, kDetailOption); }

UINT CViewerMaquetteMGA::GetIconId() const
{
    const CMessageObject* mockup = GetModelObject();
    const CString path = mockup ? mockup->GetName() : CString();
    return !path.IsEmpty() && GetWorkspaceHost().FindExplorerEntryKind(path) != 0 ? kInWorkspaceIcon : kOutsideIcon;
}

// --- Size and drawing -------------------------------------------------------------------------------

void CViewerMaquetteMGA::SplitName(CStringList& lines, BOOL keepCount)
{
    int count = m_nNameLines;
    SplitTextBalanced(LabelOf(*this), lines, count);
    if (keepCount && count != m_nNameLines)
        SetNameLines(count);
}

void CViewerMaquetteMGA::FitToContents()
{
    const CRect box = NormalizedRect(m_rect);
    const CStyleSymbole& style = StyleOf(*this);
    CPoint corner = box.TopLeft();
    if (style.m_nRelief != 0)
        corner.Offset(symbols::kRelief, symbols::kRelief);

    CStringList lines;
    SplitName(lines, TRUE);
    int lineHeight = 0;
    int height = 0;
    int width = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const CSize size = symbols::MeasureLine(*this, lines.GetNext(pos));
        lineHeight = std::max(lineHeight, static_cast<int>(size.cy));
        height += size.cy;
        width = std::max(width, static_cast<int>(size.cx));
    }
    SetLineHeight(lineHeight);
    // The symbol always has its icon above the name.
    width = std::max(width + 10, GetSystemMetrics(SM_CXICON));
    corner.y += GetSystemMetrics(SM_CYICON) + kIconTop;
    int right = corner.x + width + 6;
    int bottom = corner.y + height + 6;
    if (style.m_bShadow) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    if (style.m_nRelief != 0) {
        right += symbols::kRelief;
        bottom += symbols::kRelief;
    }
    SetMinimumSize(right - box.left, bottom - box.top);
    if (GetKeepAspect()) {
        right = std::max(right, static_cast<int>(box.right));
        bottom = std::max(bottom, static_cast<int>(box.bottom));
    }
    SetRect(box.left, box.top, right, bottom);
}

void CViewerMaquetteMGA::Invalidate()
{
    CViewerMethodObject::Invalidate();
    if (m_pDocument && modeldoc::IsRedrawCollection(m_pDocument))
        return;
    FitToContents();
    Redraw();
    UpdateLinks();
}

void CViewerMaquetteMGA::DrawRelief(CDC* pDC, RECT* io)
{
    *io = symbols::DrawRelief(pDC, StyleOf(*this), CRect(*io), symbols::Outline::Rectangle, TRUE);
}

void CViewerMaquetteMGA::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole& style = StyleOf(*this);
    CRect r = symbols::DrawShadow(pDC, style, NormalizedRect(m_rect), monochrome, DrawRectangle);
    if (style.m_nRelief != 0)
        DrawRelief(pDC, &r);
    else
        symbols::DrawPlainBody(pDC, style, r, monochrome, DrawRectangle);

    if (HICON icon = LoadIcon(nullptr, GetIconId())) {
        DrawFigureIcon(pDC, IconLeft(r), r.top + kIconTop, icon);
        DestroyIcon(icon);
    }

    CStringList lines;
    SplitName(lines, FALSE);
    const int lineHeight = GetLineHeight();
    CRect zone(r.left + kNameMargin, r.bottom - kNameMargin - lineHeight * static_cast<int>(lines.GetCount()),
               r.right - kNameMargin, r.bottom - kNameMargin);
    const int saved = pDC->SaveDC();
    if (CStyleTables* tables = GetStyleTables()) {
        tables->SelectFont(pDC, style.m_nFont);
        tables->SelectTextColor(pDC, style.m_crText, monochrome);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const CString line = lines.GetNext(pos);
        pDC->ExtTextOut(zone.left + zone.Width() / 2, zone.top, ETO_CLIPPED, &zone, line);
        zone.top += lineHeight;
    }
    pDC->RestoreDC(saved);
}

// --- Opening and choosing the file --------------------------------------------------------------------

void CViewerMaquetteMGA::EditProperties(CWnd* view, const POINT*)
{
    CMaquetteMGA* mockup = GetMockup();
    if (!mockup)
        return;
    if (!mockup->GetName().IsEmpty()) {
        GetWorkspaceHost().OpenDetailSubModel(mockup);
        return;
    }
    ChooseMockup(view);
}

BOOL CViewerMaquetteMGA::ChooseMockup(CWnd* view)
{
    CMessageDoc* document = m_pDocument;
    CDiagramDialogHost* host = GetDiagramDialogHost();
    if (!document || !host)
        return FALSE;
    const BOOL openedUndo = !modeldoc::IsRecordingUndo(document) && modeldoc::BeginUndo(document, kUndoProperties);
    CString path;
    const BOOL changed = host->ChooseMockupFile(view, 0, path) && ApplyChoice(path);
    if (openedUndo)
        modeldoc::EndUndo(document, kUndoProperties);
    return changed;
}

BOOL CViewerMaquetteMGA::ApplyChoice(const CString& path)
{
    CMaquetteMGA* mockup = GetMockup();
    CMessageDoc* document = m_pDocument;
    if (!mockup || !document || path.IsEmpty()
        || modeldoc::FindObject(document, CMaquetteMGA::kTypeCode, path))
        return FALSE;
    mockup->SetDetailModelType(mockupobject::kMockupModelKind);
    mockupobject::RecordFile(mockup, path);
    mockup->SetSubModelCode(0);
    const CString formerName = mockup->GetName();
    mockup->SetName(path);
    modeldoc::RenameObject(document, mockup, formerName);
    if (CDiagramState* view = GetSubModelView())
        view->RefreshObjectFigures(mockup);
    else
        Invalidate();
    return TRUE;
}

// --- CViewerPatteMaquette ------------------------------------------------------------------------------

void CViewerPatteMaquette::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerPatteMaquette;
    CViewerMessageLink::Clone(copy, a, b, withIdentity);
}

int CViewerPatteMaquette::ApplyDefaultStyle()
{
    SetStyleIndex(kMockupLinkStyle);
    return kMockupLinkStyle;
}

void CViewerPatteMaquette::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    if (!pDC || !style || GetPointCount() < 1)
        return;
    const auto* link = DYNAMIC_DOWNCAST(CMessageLink, GetModelObject());
    const int saved = pDC->SaveDC();
    pDC->SetBkMode(style->m_bOpaque ? OPAQUE : TRANSPARENT);
    DrawPolyline(pDC, monochrome);
    if (link) {
        if (link->GetFirstFlag())
            DrawArrowHead(pDC, GetFirstArrow());
        if (link->GetSecondFlag())
            DrawArrowHead(pDC, GetSecondArrow());
    }
    pDC->RestoreDC(saved);
    const CRect textRect = GetLabelRect();
    if (!link || GetDisplayOption(kLinkTextsOption, FALSE) == 0 || link->GetLabel().IsEmpty() || textRect.IsRectEmpty())
        return;
    const int textSaved = pDC->SaveDC();
    PrepareTextDC(pDC, monochrome);
    pDC->ExtTextOut(textRect.left, textRect.top, ETO_CLIPPED, &textRect, link->GetLabel());
    pDC->RestoreDC(textSaved);
}

CPoint CViewerPatteMaquette::GetMiddle() const
{
    const int n = GetPointCount();
    const POINT* points = GetPoints();
    if (n > 3) {
        const POINT& a = points[n / 2 - 1];
        const POINT& b = points[n / 2];
        return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    const CRect segment = GetEndSegment(0);
    return CPoint((segment.left + segment.right) / 2, (segment.top + segment.bottom) / 2);
}

void CViewerPatteMaquette::ComputeExtraRects(CRect& bounds)
{
    if (GetPointCount() < 2)
        return;
    const CPoint c = GetMiddle();
    bounds.UnionRect(bounds, CRect(c.x - 5, c.y - 5, c.x + 5, c.y + 5));
}
