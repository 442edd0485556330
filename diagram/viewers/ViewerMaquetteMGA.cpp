/*
 * Ties a mock-up box and the polyline of its links to the model objects behind them. Editing a box
 * opens the detail of an object that already has a name; otherwise it runs the selection dialog
 * and passes the path to ApplyChoice. There the path becomes the object's name, so the icon
 * choice, the duplicate test and the "has a file" test all work on that one string. The link
 * figure paints its line and arrowheads first and its label afterwards, each under its own saved
 * device state.
 */
#include "diagram/viewers/ViewerMaquetteMGA.h"

#include "diagram/DiagramDialogHost.h"
#include "diagram/DiagramState.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "document/ModelAccess.h"
#include "foundation/LinksList.h"
#include "foundation/DetailSubModelHost.h"
#include "foundation/WorkspaceNamesHost.h"
#include "objects/mockup/MaquetteMGA.h"
#include "objects/mockup/PatteMaquette.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/vrdll/TextIds.h"

IMPLEMENT_SERIAL(CViewerMaquetteMGA, CViewerIconBox, 0)
IMPLEMENT_SERIAL(CViewerPatteMaquette, CViewerMessageLink, 0)

namespace {

constexpr int kLinkTextsOption = 2;
constexpr int kMockupStyle = 65;
constexpr int kMockupLinkStyle = 66;

} // namespace

CViewerMaquetteMGA::CViewerMaquetteMGA() : CViewerIconBox(CPatteMaquette::kTypeCode) {}

CMaquetteMGA* CViewerMaquetteMGA::GetMockup() const { return DYNAMIC_DOWNCAST(CMaquetteMGA, GetModelObject()); }

void CViewerMaquetteMGA::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A figure is created only when the caller passed none. A derived class can therefore create
    // its own type first and still use this code to fill it.
    if (!*copy)
        *copy = new CViewerMaquetteMGA;
    CViewerIconBox::Clone(copy, a, b, withIdentity);
}

// --- Style, icon, name ----------------------------------------------------------------------------

int CViewerMaquetteMGA::ApplyDefaultStyle()
{
    SetStyleIndex(kMockupStyle);
    return kMockupStyle;
}

UINT CViewerMaquetteMGA::GetIconId() const
{
    const CMessageObject* mockup = GetModelObject();
    const CString path = mockup ? mockup->GetName() : CString();
    // A missing object or an empty name gives the outside icon without asking the workspace,
    // because the && stops at the empty path.
    return !path.IsEmpty() && GetWorkspaceNamesHost().FindExplorerEntryKind(path) != 0 ? kInWorkspaceIcon : kOutsideIcon;
}

CString CViewerMaquetteMGA::GetNameText() const
{
    CString label;
    if (const CMaquetteMGA* mockup = GetMockup())
        mockup->GetDisplayLabel(&label);
    return label;
}

// --- Opening and choosing the file --------------------------------------------------------------------

void CViewerMaquetteMGA::EditProperties(CWnd* view, const POINT*)
{
    CMaquetteMGA* mockup = GetMockup();
    if (!mockup)
        return;
    if (!mockup->GetName().IsEmpty()) {
        GetDetailSubModelHost().OpenDetailSubModel(mockup);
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
    // The block is opened only when nothing is being recorded, and the flag remembers it, so a
    // block begun by the caller is not closed here.
    const BOOL openedUndo = !modeldoc::IsRecordingUndo(document) && modeldoc::BeginUndo(document, kUndoProperties);
    CString path;
    // A cancelled dialog skips ApplyChoice. Both outcomes still reach EndUndo below.
    const BOOL changed = host->ChooseMockupFile(view, 0, path) && ApplyChoice(path);
    if (openedUndo)
        modeldoc::EndUndo(document, kUndoProperties);
    return changed;
}

BOOL CViewerMaquetteMGA::ApplyChoice(const CString& path)
{
    CMaquetteMGA* mockup = GetMockup();
    CMessageDoc* document = m_pDocument;
    // All refusals come before the first change, so FALSE means that the object was left as it
    // was.
    if (!mockup || !document || path.IsEmpty()
        || modeldoc::FindObject(document, CMaquetteMGA::kTypeCode, path))
        return FALSE;
    mockup->SetDetailModelType(mockupobject::kMockupModelKind);
    mockupobject::RecordFile(mockup, path);
    mockup->SetSubModelCode(0);
    // The former name must be read before SetName replaces it, since RenameObject needs it to tell
    // which entry changed.
    const CString formerName = mockup->GetName();
    mockup->SetName(path);
    modeldoc::RenameObject(document, mockup, formerName);
    // Refreshing comes after the rename because the icon is worked out from the new name. Without
    // a view only this figure is redrawn.
    if (CDiagramState* state = GetSubModelView())
        state->RefreshObjectFigures(mockup);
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
    // Restoring here ends the background mode chosen for the line; the label sets up its own state
    // through PrepareTextDC.
    pDC->RestoreDC(saved);
    const CRect textRect = GetLabelRect();
    if (!link || GetDisplayOption(kLinkTextsOption, FALSE) == 0 || link->GetLabel().IsEmpty() || textRect.IsRectEmpty())
        return;
    const int textSaved = pDC->SaveDC();
    PrepareTextDC(pDC, monochrome);
    pDC->ExtTextOut(textRect.left, textRect.top, ETO_CLIPPED, &textRect, link->GetLabel());
    pDC->RestoreDC(textSaved);
}

void CViewerPatteMaquette::ComputeExtraRects(CRect& bounds)
{
    if (GetPointCount() < 2)
        return;
    // A route of fewer than two points leaves the bounds alone. With the middle at (100, 40) the
    // square added runs from (95, 35) to (105, 45).
    const CPoint c = GetRouteMiddle();
    bounds.UnionRect(bounds, CRect(c.x - 5, c.y - 5, c.x + 5, c.y + 5));
}
