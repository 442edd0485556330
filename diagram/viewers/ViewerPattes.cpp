/*
 * Draws five kinds of link figure through one shared routine, DrawLeg. Each class answers through
 * DrawsArrow and DrawsLabel what its link calls for, and its Draw passes the answers on in a
 * LegDrawing; DrawLeg then paints line, arrowheads and text from the geometry that the base figure
 * has already computed. The answers are read from the model object at every call, so a changed
 * flag or label shows at the next drawing, whereas the style changes only when ApplyDefaultStyle
 * runs. The data view link adds a delete cross and an editor of its own.
 */
#include "diagram/viewers/ViewerPattes.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "document/ModelAccess.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/ProcessingDialogHost.h"
#include "diagram/DiagramState.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Legs.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "objects/conceptual/Message.h"
#include "platform/vrdll/TextIds.h"

// MFC writes the class name and the schema number with objects stored through a CArchive, so
// renaming a class or changing its number would keep existing archives from loading.
IMPLEMENT_SERIAL(CViewerPatteContrainte, CViewerMessageLink, 0)
IMPLEMENT_SERIAL(CViewerPatteHeritage, CViewerMessageLink, 0)
IMPLEMENT_SERIAL(CViewerPatteRegle, CViewerMessageLink, 0)
IMPLEMENT_SERIAL(CViewerPatteFlux, CViewerMessageLink, 0)
IMPLEMENT_SERIAL(CViewerPatteSousSchema, CViewerMessageLink, 0)

namespace {

constexpr UINT kLegMenu = kMenuLink;
constexpr int kLinkTextsOption = 2;

// Styles of the default list.
constexpr int kConstraintLegStyle = 15;
constexpr int kMarkedConstraintLegStyle = 16;
constexpr int kSuperTypeLegStyle = 22;
constexpr int kSubTypeLegStyle = 23;
constexpr int kRuleLegStyle = 25;
constexpr int kUpdatingRuleLegStyle = 26;
constexpr int kFlowStyle = 40;
constexpr int kDataViewLinkStyle = 49;
constexpr UINT kDataViewLinkMenu = kMenuDataViewLink;

CMessageLink* LinkOf(const CViewerMessageLink& figure) { return DYNAMIC_DOWNCAST(CMessageLink, figure.GetModelObject()); }

// Any end other than 1 reads the second flag. Callers therefore check the end number themselves; a
// figure without a link has both flags at 0.
int FlagOf(const CViewerMessageLink& figure, int end)
{
    const CMessageLink* link = LinkOf(figure);
    return link ? (end == 1 ? link->GetFirstFlag() : link->GetSecondFlag()) : 0;
}

CString LabelOf(const CViewerMessageLink& figure)
{
    const CMessageLink* link = LinkOf(figure);
    return link ? link->GetLabel() : CString();
}

BOOL LinkTextsShown(const CViewerMessageLink& figure)
{
    // Both conditions are needed: the display option must be on and the link must have a label.
    return figure.GetDisplayOption(kLinkTextsOption, FALSE) != 0 && !LabelOf(figure).IsEmpty();
}

int Apply(CViewerMessageLink& figure, int style)
{
    figure.SetStyleIndex(style);
    return style;
}

// What the link figure computed for its drawing: the arrowhead at each end
// and the rectangle of its text.
struct LegGeometry {
    // Both pointers are borrowed from the figure and must not be freed or kept beyond the drawing;
    // the text rectangle is a copy.
    const POINT* firstArrow = nullptr;
    const POINT* secondArrow = nullptr;
    CRect textRect;
};

LegGeometry GeometryOf(const CViewerMessageLink& figure)
{
    return LegGeometry{figure.GetFirstArrow(), figure.GetSecondArrow(), figure.GetLabelRect()};
}

// The Draw methods fill this by position, as in {DrawsArrow(1), DrawsArrow(2), DrawsLabel(),
// FALSE}. All four fields have the same type, so reordering them would compile and silently swap
// their meaning.
struct LegDrawing {
    BOOL firstArrow = FALSE;
    BOOL secondArrow = FALSE;
    BOOL label = FALSE;
    // The flow link keeps its colours when printed in black and white and
    // fills its arrowheads with its own brush.
    BOOL flow = FALSE;
};

// The flow link's arrowhead: filled with the style's brush, or the black
// brush in black and white, and outlined with the style's pen.
void DrawFlowArrow(CDC* pDC, const POINT* head, const CStyleSymbole& style, CStyleTables* tables, BOOL monochrome)
{
    if (!head)
        return;
    // The pen and brush chosen below last only until the restore, so the next arrowhead and the
    // text start from the caller's state.
    const int saved = pDC->SaveDC();
    // The style's pen is selected in black and white too; only the fill turns black. Without style
    // tables the outline uses whatever pen the device context holds.
    if (tables)
        tables->SelectPen(pDC, style.m_nPen, FALSE);
    if (monochrome)
        pDC->SelectStockObject(BLACK_BRUSH);
    else if (tables)
        tables->SelectBrush(pDC, style.m_nBrush, FALSE);
    // A head is read as exactly three points, so a pointer given here must lead to at least that
    // many.
    pDC->Polygon(head, 3);
    pDC->RestoreDC(saved);
}

// Paints the line first, then the arrowheads and the text over it. A figure without a style or
// without points draws nothing. The geometry is only read, so the layout must be up to date
// beforehand.
void DrawLeg(CViewerMessageLink& figure, CDC* pDC, BOOL monochrome, const LegDrawing& how)
{
    const CStyleSymbole* style = figure.GetStyle();
    if (!pDC || !style || figure.GetPointCount() < 1)
        return;
    // A flow link passes FALSE here and keeps its colours, but its arrowheads and text below still
    // receive the real setting.
    figure.DrawPolyline(pDC, how.flow ? FALSE : monochrome);

    const LegGeometry geometry = GeometryOf(figure);
    // An end that wants no arrowhead passes through the loop as null. DrawFlowArrow returns at
    // once on null, and DrawArrowHead is called with it as well.
    for (const POINT* head : {how.firstArrow ? geometry.firstArrow : nullptr,
                              how.secondArrow ? geometry.secondArrow : nullptr}) {
        if (how.flow)
            DrawFlowArrow(pDC, head, *style, GetStyleTables(), monochrome);
        else
            figure.DrawArrowHead(pDC, head);
    }

    // An empty rectangle means that the layout reserved no room for a text, so nothing is written
    // even if the link has a label by now.
    if (!how.label || geometry.textRect.IsRectEmpty())
        return;
    const int textSaved = pDC->SaveDC();
    figure.PrepareTextDC(pDC, monochrome);
    pDC->ExtTextOut(geometry.textRect.left, geometry.textRect.top, ETO_CLIPPED, &geometry.textRect,
                    LabelOf(figure));
    pDC->RestoreDC(textSaved);
}

template <class T>
T* CloneInto(CVRObject** copy)
{
    // The object is made with its final type before the base class copies into it. One supplied by
    // the caller is reused and cast without a check, so it must be a T or derived from it.
    if (!*copy)
        *copy = new T;
    return static_cast<T*>(*copy);
}

// The first anchor stays at the symbol's middle.
void HoldFirstEndAtCentre(CViewerMessageLink& figure) { figure.SetEndsCentred(TRUE, figure.IsSecondEndCentred()); }

} // namespace

// --- CViewerPatteContrainte ------------------------------------------------------------------

CViewerPatteContrainte::CViewerPatteContrainte() { HoldFirstEndAtCentre(*this); }

void CViewerPatteContrainte::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    CloneInto<CViewerPatteContrainte>(copy);
    CViewerMessageLink::Clone(copy, a, b, withIdentity);
}

UINT CViewerPatteContrainte::GetContextMenuId() const { return kLegMenu; }

void CViewerPatteContrainte::Draw(CDC* pDC, BOOL monochrome)
{
    DrawLeg(*this, pDC, monochrome, {DrawsArrow(1), DrawsArrow(2), DrawsLabel(), FALSE});
}

int CViewerPatteContrainte::ApplyDefaultStyle()
{
    const auto* leg = DYNAMIC_DOWNCAST(CPatteContrainte, GetModelObject());
    // A figure whose model object is missing or of another class takes the unmarked style, 15.
    return Apply(*this, leg && leg->GetMarkFlag() ? kMarkedConstraintLegStyle : kConstraintLegStyle);
}

// The first end has no arrowhead whatever its flag says; the second follows its flag.
BOOL CViewerPatteContrainte::DrawsArrow(int end) const { return end == 2 && FlagOf(*this, 2) != 0; }
BOOL CViewerPatteContrainte::DrawsLabel() const { return LinkTextsShown(*this); }

// --- CViewerPatteHeritage --------------------------------------------------------------------

CViewerPatteHeritage::CViewerPatteHeritage() { HoldFirstEndAtCentre(*this); }

void CViewerPatteHeritage::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    CloneInto<CViewerPatteHeritage>(copy);
    CViewerMessageLink::Clone(copy, a, b, withIdentity);
}

UINT CViewerPatteHeritage::GetContextMenuId() const { return kLegMenu; }

void CViewerPatteHeritage::Draw(CDC* pDC, BOOL monochrome)
{
    DrawLeg(*this, pDC, monochrome, {DrawsArrow(1), DrawsArrow(2), DrawsLabel(), FALSE});
}

int CViewerPatteHeritage::ApplyDefaultStyle()
{
    // The same flag governs the arrowhead, so a leg styled as a supertype leg, 22, is also the one
    // with an arrow. If the flag changes later, the arrow follows at the next drawing, but the
    // style needs a new call.
    return Apply(*this, FlagOf(*this, 2) ? kSuperTypeLegStyle : kSubTypeLegStyle);
}

BOOL CViewerPatteHeritage::DrawsArrow(int end) const { return end == 2 && FlagOf(*this, 2) != 0; }

BOOL CViewerPatteHeritage::DrawsLabel() const
{
    // The document is tested first because GetModelKind is asked about it. In a model of any other
    // kind the label stays hidden even with the link texts switched on.
    return m_pDocument && modeldoc::GetModelKind(m_pDocument) == modeldoc::kConceptual && LinkTextsShown(*this);
}

// --- CViewerPatteRegle -----------------------------------------------------------------------

void CViewerPatteRegle::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    CloneInto<CViewerPatteRegle>(copy);
    CViewerMessageLink::Clone(copy, a, b, withIdentity);
}

UINT CViewerPatteRegle::GetContextMenuId() const { return kLegMenu; }

void CViewerPatteRegle::Draw(CDC* pDC, BOOL monochrome)
{
    DrawLeg(*this, pDC, monochrome, {DrawsArrow(1), DrawsArrow(2), DrawsLabel(), FALSE});
}

int CViewerPatteRegle::ApplyDefaultStyle()
{
    const auto* leg = DYNAMIC_DOWNCAST(CPatteRegle, GetModelObject());
    return Apply(*this, leg && leg->IsUpdated() ? kUpdatingRuleLegStyle : kRuleLegStyle);
}

// Each end follows its own flag. The range test matters because FlagOf would answer for the second
// end if given any other number.
BOOL CViewerPatteRegle::DrawsArrow(int end) const { return (end == 1 || end == 2) && FlagOf(*this, end) != 0; }
BOOL CViewerPatteRegle::DrawsLabel() const { return LinkTextsShown(*this); }

// --- CViewerPatteFlux ------------------------------------------------------------------------

void CViewerPatteFlux::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    CloneInto<CViewerPatteFlux>(copy);
    CViewerMessageLink::Clone(copy, a, b, withIdentity);
}

UINT CViewerPatteFlux::GetContextMenuId() const { return kLegMenu; }

void CViewerPatteFlux::Draw(CDC* pDC, BOOL monochrome)
{
    // The last value selects the flow drawing: coloured line and brush-filled arrowheads.
    DrawLeg(*this, pDC, monochrome, {DrawsArrow(1), DrawsArrow(2), DrawsLabel(), TRUE});
}

int CViewerPatteFlux::ApplyDefaultStyle() { return Apply(*this, kFlowStyle); }

BOOL CViewerPatteFlux::DrawsArrow(int end) const
{
    const CMessageLink* link = LinkOf(*this);
    // Only the second end can carry an arrowhead, and the kinds of the two objects decide it; the
    // link's flags are not consulted.
    if (end != 2 || !link)
        return FALSE;
    const CMessageObject* first = link->GetFirstEnd();
    const CMessageObject* second = link->GetSecondEnd();
    // A missing end counts as type code 0, so the comparisons below need no further null tests.
    const WORD firstType = first ? first->GetTypeCode() : 0;
    const WORD secondType = second ? second->GetTypeCode() : 0;
    // A message at the first end is enough, whatever stands at the second. Otherwise the second
    // object's type decides, and a CActivite there counts only if the first end is one too.
    return (first && first->IsMessage()) || secondType == CEtatObject::kTypeCode || secondType == CRenvoi::kTypeCode ||
           (firstType == CActivite::kTypeCode && secondType == CActivite::kTypeCode);
}

// Unlike the other links here, a flow shows its label regardless of the link texts option.
BOOL CViewerPatteFlux::DrawsLabel() const { return !LabelOf(*this).IsEmpty(); }

// --- CViewerPatteSousSchema ------------------------------------------------------------------

void CViewerPatteSousSchema::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    CloneInto<CViewerPatteSousSchema>(copy);
    CViewerMessageLink::Clone(copy, a, b, withIdentity);
}

UINT CViewerPatteSousSchema::GetContextMenuId() const { return kDataViewLinkMenu; }

void CViewerPatteSousSchema::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    if (!pDC || !style)
        return;
    const int saved = pDC->SaveDC();
    // The mode is set around the whole leg so that it applies to the line as well as the text, and
    // the style must exist before it is read. The cross is drawn after the restore.
    pDC->SetBkMode(style->m_bOpaque ? OPAQUE : TRANSPARENT);
    DrawLeg(*this, pDC, monochrome, {DrawsArrow(1), DrawsArrow(2), DrawsLabel(), FALSE});
    pDC->RestoreDC(saved);
    if (!DrawsDeleteCross() || GetPointCount() < 2)
        return;
    const CPoint c = GetDeleteCrossCentre();
    // The cross takes the pen colour of the style in black and white too.
    CPen pen(PS_SOLID, 1, style->GetPenColor());
    CPen* old = pDC->SelectObject(&pen);
    pDC->MoveTo(c.x - 5, c.y - 5);
    // LineTo leaves out its end point, hence 6 against 5: around (100, 50) this stroke covers (95,
    // 45) to (105, 55), symmetrical about the centre.
    pDC->LineTo(c.x + 6, c.y + 6);
    pDC->MoveTo(c.x - 5, c.y + 5);
    pDC->LineTo(c.x + 6, c.y - 6);
    // The local pen must be out of the device context before it is destroyed at the end of the
    // method.
    pDC->SelectObject(old);
}

int CViewerPatteSousSchema::ApplyDefaultStyle() { return Apply(*this, kDataViewLinkStyle); }

void CViewerPatteSousSchema::OpenEditor(CWnd* parent, int)
{
    auto* link = DYNAMIC_DOWNCAST(CPatteSousSchema, GetModelObject());
    if (!link || !m_pDocument)
        return;
    // The undo step encloses the dialog call. Both early exits lie before it, so each begin meets
    // its end, even when there is no dialog host.
    modeldoc::BeginUndo(m_pDocument, kUndoDataViewActions);
    // The dialog refreshes the link's figures when it writes the items back.
    if (CProcessingDialogHost* host = GetProcessingDialogHost())
        host->EditDataViewActions(parent, link);
    modeldoc::EndUndo(m_pDocument, kUndoDataViewActions);
}

void CViewerPatteSousSchema::ComputeExtraRects(CRect& bounds)
{
    // Uses the same two conditions as Draw, so room is added to the bounds only when a cross will
    // be painted.
    if (!DrawsDeleteCross() || GetPointCount() < 2)
        return;
    const CPoint c = GetDeleteCrossCentre();
    bounds.UnionRect(bounds, CRect(c.x - 5, c.y - 5, c.x + 5, c.y + 5));
}

BOOL CViewerPatteSousSchema::DrawsArrow(int end) const { return (end == 1 || end == 2) && FlagOf(*this, end) != 0; }

BOOL CViewerPatteSousSchema::DrawsLabel() const { return LinkTextsShown(*this); }

BOOL CViewerPatteSousSchema::DrawsDeleteCross() const
{
    const auto* link = DYNAMIC_DOWNCAST(CPatteSousSchema, GetModelObject());
    if (!link)
        return FALSE;
    // A current action takes precedence over the rest of the list: if it is deleted, the cross
    // appears at once.
    if (const CActionItem* current = link->GetCurrentAction(); current && current->IsDeleted())
        return TRUE;
    if (link->IsDeleted())
        return TRUE;
    // A current action found at this point is not deleted, and it hides deletions elsewhere in the
    // list. With three actions of which the second is deleted, the cross shows when none is
    // current, but not when the first is.
    if (link->GetCurrentAction())
        return FALSE;
    // GetNext moves the position on and returns an untyped element, so the list must hold nothing
    // but non-null CActionItem pointers. One deleted item is enough.
    for (POSITION pos = link->GetActions().GetHeadPosition(); pos;)
        if (static_cast<const CActionItem*>(link->GetActions().GetNext(pos))->IsDeleted())
            return TRUE;
    return FALSE;
}

