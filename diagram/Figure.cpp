/*
 * Gives diagram figures their base behaviour: a rectangle in logical units, a style, handles, hit
 * testing, copying and an optional attached icon. The figure keeps its sub-model and icon as ids
 * and looks both up through the document when needed. A handle drag runs through MoveHandleTo and
 * MoveTo to SetRect and AssignRect, which also bumps a shared shape counter. Style index -1 marks
 * a style object the figure owns; indexes from 0 up refer to the shared tables. Figures read from
 * older archives bring display records, which PlaceFigures uses up to put them into sub-models.
 */
#include "diagram/Figure.h"

#include "diagram/BubbleHost.h"
#include "diagram/PropertiesHost.h"
#include "diagram/GraphicStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/DiagramState.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "foundation/Records16.h"
#include "foundation/VRCollections.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

IMPLEMENT_SERIAL(CFigure, CVRObject, 0)

namespace {

constexpr UINT kFigureContextMenu = kMenuShape;
constexpr int kHandleHalfSize = 3;
// The classic system icon size, which an attached icon takes.
constexpr int kIconSize = 32;

CRect Normalized(const CRect& rect)
{
    CRect r = rect;
    r.NormalizeRect();
    return r;
}

// Handles outside 1-8 behave as handle 1.
int ValidHandle(int handle) { return handle >= 1 && handle <= 8 ? handle : 1; }

} // namespace

// --- Construction and archive ---------------------------------------------------------

CFigure::CFigure()
{
    SetStyleIndex(0);
    m_bUpdatePending = 1;
}

CFigure::~CFigure()
{
    if (m_nStyleIndex == -1)
        DeleteOwnStyle();
    // Records are left here only if PlaceFigures has not taken them out, so the figure still owns
    // them.
    for (POSITION pos = m_placements.GetHeadPosition(); pos;)
        delete m_placements.GetNext(pos);
    m_placements.RemoveAll();
}

void CFigure::DeleteOwnStyle()
{
    // Clearing the pointer lets this run again or without an own style. The index is left alone,
    // so the caller must set it or supply a new style.
    delete m_pStyle;
    m_pStyle = nullptr;
}

void CFigure::Serialize(CArchive& ar)
{
    // Storing and loading must walk the same fields in the same order, reserved words included, or
    // whatever follows is misread. Clipboard mode leaves out the icon id both ways.
    CVRObject::Serialize(ar);
    const WORD version = ar.GetFileVersion();
    const BOOL clipboard = ar.IsClipboardMode();

    if (ar.IsStoring()) {
        ar << static_cast<WORD>(0);
        if (version >= kFirstVersionWithObjectIds) {
            RECT16 rect16;
            RectToRect16(rect16, m_rect);
            ar << rect16 << m_nSubModelId;
            if (!clipboard)
                ar << m_dwIconId;
        }
        ar << static_cast<WORD>(0);
        // 1 stands for a shared style, whose index is not written here; 0 for an own style, which
        // follows as an object.
        const BOOL shared = m_nStyleIndex != -1;
        ar << static_cast<WORD>(shared ? 1 : 0);
        if (!shared)
            ar.WriteObject(m_pStyle);
        if (version >= kFirstVersionWithPendingUpdate)
            ar << static_cast<WORD>(m_bUpdatePending);
        return;
    }

    WORD reserved = 0;
    ar >> reserved;
    if (version >= kFirstVersionWithObjectIds) {
        RECT16 rect16;
        ar >> rect16 >> m_nSubModelId;
        CRect rect;
        Rect16ToRect(rect, rect16);
        // AssignRect counts the shape change but, unlike SetRect, neither calls PrepareModify nor
        // asks a view to repaint.
        AssignRect(rect);
        if (!clipboard)
            ar >> m_dwIconId;
    }
    ar >> reserved;
    WORD styleKind = 1;
    ar >> styleKind;
    if (styleKind == 0) {
        // A stored own style replaces whatever the constructor chose; a shared
        // one keeps the constructor's default index of the class.
        // Owned by this figure alone: a reference to a style read before is refused.
        auto* style = static_cast<CStyleSymbole*>(ar.ReadOwnedObject(RUNTIME_CLASS(CStyleSymbole)));
        if (m_nStyleIndex == -1)
            DeleteOwnStyle();
        m_pStyle = style;
        m_nStyleIndex = -1;
        if (!m_pStyle)
            SetStyleIndex(0); // a figure never keeps index -1 without a style
    }
    if (version < kFirstVersionWithObjectIds) {
        // The figure owns its records: one read before (another owner's) is
        // refused, and so is anything but a display record.
        const DWORD count = ar.ReadCount();
        ar.CheckCount(count, 2);
        for (DWORD i = 0; i < count; ++i) {
            CObject* record = ar.ReadOwnedObject(RUNTIME_CLASS(CObject));
            if (record && !dynamic_cast<CLegacyDisplayRecord*>(record)) {
                // The record is not in m_placements yet, so nothing else would free it after the
                // throw. Those added earlier go with the figure's destructor.
                delete record;
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            if (record)
                m_placements.AddTail(record);
        }
    }
    if (version >= kFirstVersionWithPendingUpdate) {
        WORD pending = 0;
        ar >> pending;
        m_bUpdatePending = pending;
    } else {
        m_bUpdatePending = 1;
    }
}

// --- Root object overrides ------------------------------------------------------------

WORD CFigure::DeleteDependents(WORD mode)
{
    // Both ends of the link are cut before the deletion, so neither object refers to the other
    // while the document runs it. Finding an icon already implies a document.
    if (CFigure* icon = GetAttachedIcon()) {
        if (auto* free = DYNAMIC_DOWNCAST(CIconeLibre, icon))
            free->SetOwner(nullptr);
        SetAttachedIcon(nullptr);
        m_pDocument->DeleteObject(icon, 99);
    }
    return mode;
}

WORD CFigure::GetCategory() const { return 2; }

void CFigure::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A caller may pass an object of a derived type; a plain figure is made only when none is
    // given. The static cast below needs that object to be a CFigure.
    if (!*copy)
        *copy = new CFigure;
    CVRObject::Clone(copy, a, b, withIdentity);
    auto* figure = static_cast<CFigure*>(*copy);
    figure->AssignRect(m_rect);
    figure->m_bUpdatePending = m_bUpdatePending;
    if (withIdentity) {
        figure->m_dwIconId = m_dwIconId;
        figure->m_nSubModelId = m_nSubModelId;
    }
    // The target may already own a style, which must go before its pointer is overwritten. An own
    // style is then duplicated, so two figures never delete the same object; a shared one copies
    // just its index.
    if (figure->m_nStyleIndex == -1)
        figure->DeleteOwnStyle();
    if (m_nStyleIndex == -1 && m_pStyle) {
        figure->m_pStyle = m_pStyle->CopyTo(nullptr);
        figure->m_nStyleIndex = -1;
    } else {
        figure->m_pStyle = nullptr;
        figure->m_nStyleIndex = m_nStyleIndex;
    }
}

void CFigure::PlaceFigures(CVRObject* source, CObList*)
{
    // The figure itself stands in the first sub-model it joins; every further
    // record gets a copy without identity. A record whose sub-model is gone
    // places nothing.
    BOOL placedSelf = FALSE;
    while (!m_placements.IsEmpty()) {
        CObject* record = m_placements.RemoveHead();
        auto* legacy = dynamic_cast<CLegacyDisplayRecord*>(record);
        // The stored code is one below the sub-model's id: code 2 looks up sub-model 3.
        CVuePartielle* subModel =
            legacy && m_pDocument ? m_pDocument->GetSubModelById(static_cast<SHORT>(legacy->GetSubModelCode() + 1))
                                  : nullptr;
        CFigure* figure = nullptr;
        if (subModel && !placedSelf) {
            figure = subModel->AddFigure(this, FALSE);
            placedSelf = figure != nullptr;
        } else if (subModel) {
            CObject* made = GetRuntimeClass()->CreateObject();
            auto* copy = dynamic_cast<CFigure*>(made);
            if (copy) {
                CVRObject* clone = copy;
                Clone(&clone, 0, 0xFFFF, FALSE);
                copy->SetId(0);
                figure = subModel->AddFigure(copy, FALSE);
                if (!figure)
                    delete copy;
            } else {
                delete made;
            }
        }
        InitPlacedFigure(source, figure, record);
        delete record;
    }
}

void CFigure::InitPlacedFigure(CVRObject*, CFigure* figure, CObject* placementEntry)
{
    if (!figure)
        return;
    // Only a CVueFigure record supplies a rectangle; with any other kind the figure keeps the one
    // it has.
    if (const auto* record = DYNAMIC_DOWNCAST(CVueFigure, placementEntry))
        figure->SetRect(record->m_rect.left, record->m_rect.top, record->m_rect.right, record->m_rect.bottom);
    // This figure already holds its own style; another one needs a separate copy, because SetStyle
    // takes ownership.
    if (m_nStyleIndex != -1)
        figure->SetStyleIndex(m_nStyleIndex);
    else if (figure != this && m_pStyle)
        figure->SetStyle(m_pStyle->CopyTo(nullptr));
}

void CFigure::Attach(BOOL attach)
{
    if (!m_pDocument)
        return;
    if (attach)
        m_pDocument->RegisterFigure(this);
    else
        m_pDocument->UnregisterFigure(this);
}

CFigure* CFigure::CreateFigure(CMessageDoc* document)
{
    SetDocument(document);
    if (document)
        document->RegisterFigure(this);
    return this;
}

// --- The figure interface ----------------------------------------------------------------

CFigure* CFigure::CopyToView(CVuePartielle* subModel)
{
    if (!subModel)
        return nullptr;
    // A copy without identity, under a new id of the sub-model's document,
    // a little below and to the right of the original.
    CObject* made = GetRuntimeClass()->CreateObject();
    auto* copy = dynamic_cast<CFigure*>(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    CVRObject* clone = copy;
    Clone(&clone, 0, 0xFFFF, FALSE);
    copy->SetId(0);
    copy->SetDocument(subModel->GetDocument());
    // On failure the copy still belongs to this function. Joining comes before SetRect and Redraw
    // because both find their view through the sub-model id, which a clone without identity does
    // not take from the original.
    if (!subModel->AddFigure(copy, FALSE)) {
        delete copy;
        return nullptr;
    }
    const CRect own = m_rect;
    copy->SetRect(own.left + 10, own.top + 10, own.right + 10, own.bottom + 10);
    copy->Redraw();
    return copy;
}

void CFigure::GetDisplayRect(CRect& rect) const { rect = m_rect; }

void CFigure::SetRect(int left, int top, int right, int bottom)
{
    PrepareModify();
    const CRect before = m_rect;
    AssignRect(CRect(left, top, right, bottom));
    if (m_rect == before)
        return;
    // The view that shows the figure paints again the area it left and the one it takes.
    CDiagramState* state = GetSubModelView();
    // A figure of a sub-model that is not on show needs no repaint. Otherwise both areas do: the
    // old one to erase the figure, the new one to show it.
    if (state && state->GetActiveSubModel() == GetSubModel()) {
        state->InvalidateFigureArea(this, before);
        state->InvalidateFigureArea(this, m_rect);
    }
}

namespace {
// One count for all figures. Relaxed order is enough because the count orders no other data. It
// wraps at its maximum, so compare two readings for equality, not for size.
std::atomic<UINT> g_shapeChanges{0};
} // namespace

void CFigure::AssignRect(const CRect& rect)
{
    m_rect = rect;
    NoteShapeChange();
}

void CFigure::NoteShapeChange() { g_shapeChanges.fetch_add(1, std::memory_order_relaxed); }
UINT CFigure::GetShapeChangeCount() { return g_shapeChanges.load(std::memory_order_relaxed); }

// Defaults for a plain rectangle without model object, name or links: queries give neutral answers
// and setters drop their values, so a derived figure overrides what it supports.
void CFigure::GetBodyRect(CRect& rect) const { rect = m_rect; }
void CFigure::MoveItemBy(int, int) {}
void CFigure::UpdateLinks() {}
WORD CFigure::GetTypeCode() const { return 0; }
CString CFigure::GetName() const { return CString(); }
void CFigure::GetNameInto(CString& name) const { name.Empty(); }
void CFigure::SetTransformCode(WORD) {}
void CFigure::SetDomaine(const CString&) {}
CString CFigure::GetDomaine() const { return CString(); }
UINT CFigure::GetContextMenuId() const { return kFigureContextMenu; }
void CFigure::SetWord174(WORD) {}
void CFigure::SetNameLines(int) {}
int CFigure::GetNameLines() const { return 1; }
BOOL CFigure::GetKeepAspect() const { return FALSE; }
void CFigure::SetKeepAspect(BOOL) {}
void CFigure::SetNameAlignment(int) {}
int CFigure::GetNameAlignment() const { return 0; }
BOOL CFigure::CanAlignNameTop() const { return TRUE; }
BOOL CFigure::CanAlignNameCentre() const { return FALSE; }
BOOL CFigure::CanAlignNameBottom() const { return FALSE; }
CString CFigure::GetDisplayName(const CString&, BOOL) const { return CString(); }
BOOL CFigure::CanBeSelected() const { return TRUE; }
BOOL CFigure::IsResizable() const { return TRUE; }
BOOL CFigure::CanBeMoved() const { return TRUE; }
BOOL CFigure::IsModelObject() const { return FALSE; }
BOOL CFigure::IsLinkViewer() const { return FALSE; }
BOOL CFigure::IsItemViewer() const { return FALSE; }

void CFigure::RegisterInView(CMapIdToOb* map)
{
    CFigure* icon = GetAttachedIcon();
    if (!icon || !map)
        return;
    // The icon is entered, not the figure itself, and the document's copy extent grows in place
    // through the reference. A flipped rectangle would count as empty in the union, hence
    // Normalized.
    map->SetAt(icon->GetId(), icon);
    CRect& extent = m_pDocument->GetCopyExtent();
    extent.UnionRect(extent, Normalized(icon->GetRect()));
}

void CFigure::AdjustToCentres() {}
void CFigure::MakeSingleSegment() {}

void CFigure::EditProperties(CWnd*, const POINT*)
{
    Redraw();
    SetModified(TRUE);
}

void CFigure::ShowInPropertiesWindow()
{
    // A figure that is no model object is a free symbol.
    if (CPropertiesHost* window = GetPropertiesHost())
        window->ShowFreeSymbolProperties();
}

CRect CFigure::GetHandleRect(int handle, int x, int y) const
{
    // The edges touching the dragged handle move to x and y, the others stay: with (10,10,50,40),
    // handle 3 at (60,5) gives (10,5,60,40). The result is not normalized, so dragging past the
    // opposite edge gives a flipped rectangle.
    const CRect& r = m_rect;
    switch (ValidHandle(handle)) {
    case 2: return CRect(r.left, y, r.right, r.bottom);
    case 3: return CRect(r.left, y, x, r.bottom);
    case 4: return CRect(r.left, r.top, x, r.bottom);
    case 5: return CRect(r.left, r.top, x, y);
    case 6: return CRect(r.left, r.top, r.right, y);
    case 7: return CRect(x, r.top, r.right, y);
    case 8: return CRect(x, r.top, r.right, r.bottom);
    default: return CRect(x, y, r.right, r.bottom);
    }
}

int CFigure::GetHandleCount() const { return 8; }

CPoint CFigure::GetHandle(int handle) const
{
    // Numbers run clockwise from the top left corner, odd for corners and even for edge middles.
    // Halves are cut to whole units: (10,10,51,40) puts handle 2 at x 30.
    const CRect& r = m_rect;
    const LONG mx = r.left + (r.right - r.left) / 2;
    const LONG my = r.top + (r.bottom - r.top) / 2;
    switch (ValidHandle(handle)) {
    case 2: return CPoint(mx, r.top);
    case 3: return CPoint(r.right, r.top);
    case 4: return CPoint(r.right, my);
    case 5: return CPoint(r.right, r.bottom);
    case 6: return CPoint(mx, r.bottom);
    case 7: return CPoint(r.left, r.bottom);
    case 8: return CPoint(r.left, my);
    default: return CPoint(r.left, r.top);
    }
}

int CFigure::GetHandleCursor(int handle) const
{
    const CRect& r = m_rect;
    // A rectangle flipped on one axis has handle 1 at the top right or bottom left on screen, so
    // the diagonal arrows swap. Flipped on both axes, it keeps the usual ones.
    const BOOL upright = (r.left < r.right && r.top < r.bottom) || (r.right < r.left && r.bottom < r.top);
    const int diagonalA = upright ? IDC_SIZENWSE : IDC_SIZENESW;
    const int diagonalB = upright ? IDC_SIZENESW : IDC_SIZENWSE;
    switch (ValidHandle(handle)) {
    case 2:
    case 6: return IDC_SIZENS;
    case 4:
    case 8: return IDC_SIZEWE;
    case 3:
    case 7: return diagonalB;
    default: return diagonalA;
    }
}

CRect CFigure::DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy)
{
    // The offset applies to the handle's position, so only the dragged edges move, whereas
    // DrawDragFeedback shifts the whole rectangle. The figure itself stays unchanged.
    const CRect rect = GetHandleRect(handle, x + dx, y + dy);
    pDC->Rectangle(&rect);
    return rect;
}

void CFigure::DrawDragFeedback(CDC* pDC, int dx, int dy)
{
    CRect rect = m_rect;
    rect.OffsetRect(dx, dy);
    pDC->Rectangle(&rect);
}

void CFigure::MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState* state)
{
    MoveTo(GetHandleRect(handle, x + dx, y + dy), state);
    // Comes after MoveTo so that an override sees the new rectangle; it runs even when MoveTo
    // found nothing to change.
    UpdateLinks();
}

void CFigure::MoveTo(const CRect& rect, CDiagramState*)
{
    if (rect == m_rect)
        return;
    // The icon goes first: MoveAttachedIcon works out its shift from m_rect, which must still hold
    // the old position. After SetRect the shift would be zero.
    if (CFigure* icon = GetAttachedIcon()) {
        // An icon selected itself moves on its own.
        CDiagramState* state = GetSubModelView();
        if (!state || !state->IsFigureSelected(icon))
            MoveAttachedIcon(rect);
    }
    SetRect(rect.left, rect.top, rect.right, rect.bottom);
    Redraw();
    SetModified(TRUE);
}

void CFigure::ClipPointToBody(CPoint& point) const
{
    CRect body;
    GetBodyRect(body);
    // std::clamp needs its low bound no greater than its high one, which a flipped body would
    // break. A point beyond the right edge lands on body.right itself.
    body.NormalizeRect();
    point.x = std::clamp(point.x, body.left, body.right);
    point.y = std::clamp(point.y, body.top, body.bottom);
}

void CFigure::Draw(CDC*, BOOL) {}
void CFigure::InvalidateItems() {}
void CFigure::DrawItems(CDC*, BOOL) {}

void CFigure::DrawTracker(CDC* pDC, int state)
{
    if (state != 1 && state != 2)
        return;
    CBrush red;
    red.CreateSolidBrush(RGB(255, 0, 0));
    const int count = GetHandleCount();
    for (int n = 1; n <= count; ++n) {
        const CPoint p = GetHandle(n);
        if (p.x == 0 || p.y == 0)
            continue;
        // State 1 uses the brush already in the context, state 2 the red one. PATINVERT is an
        // exclusive or, so drawing the same handles again with the same brush removes them. Each
        // square is 2 * 3 + 1 = 7 units wide.
        CBrush* previous = state == 2 ? pDC->SelectObject(&red) : nullptr;
        pDC->PatBlt(p.x - kHandleHalfSize, p.y - kHandleHalfSize, 2 * kHandleHalfSize + 1, 2 * kHandleHalfSize + 1,
                    PATINVERT);
        // The red brush must not still be selected in the context when it is destroyed at the end
        // of the function.
        if (previous)
            pDC->SelectObject(previous);
    }
}

void CFigure::Invalidate()
{
    // Nothing is painted here: the figure is entered under its id, so repeated calls keep one
    // entry, and only while the document collects redraws.
    if (m_pDocument && m_pDocument->IsRedrawCollection())
        if (CDiagramState* state = GetFirstDiagramState(m_pDocument))
            state->GetFigureMap()->SetAt(GetId(), this);
}

int CFigure::HitTest(int x, int y, BOOL handlesOnly)
{
    // With handlesOnly the answer is a handle's number, the lowest where several overlap;
    // otherwise 1 just means inside. Right and bottom edges are outside: a figure from 10 to 50 is
    // hit at x 49 but not at 50.
    if (handlesOnly) {
        if (!IsResizable())
            return 0;
        const int count = GetHandleCount();
        for (int n = 1; n <= count; ++n)
            if (GetHandleHitRect(n, GetSubModelView()).PtInRect(CPoint(x, y)))
                return n;
        return 0;
    }
    return x >= m_rect.left && x < m_rect.right && y >= m_rect.top && y < m_rect.bottom ? 1 : 0;
}

BOOL CFigure::Intersects(const CRect& rect) const
{
    CRect common;
    return common.IntersectRect(Normalized(m_rect), Normalized(rect));
}

BOOL CFigure::IsInsideRect(const CRect& rect) const
{
    // A straight horizontal or vertical figure has an empty rectangle, whose intersection would be
    // empty too. One unit is added: (20,10,20,50) is tested as (20,10,21,50), so the enclosing
    // rectangle must reach at least 21 on the right.
    CRect own = Normalized(m_rect);
    if (own.Width() == 0)
        own.right += 1;
    if (own.Height() == 0)
        own.bottom += 1;
    CRect common;
    common.IntersectRect(own, Normalized(rect));
    return common == own;
}

BOOL CFigure::ContainsPoint(CPoint point) const { return Normalized(m_rect).PtInRect(point); }
BOOL CFigure::GetHitBounds(CRect& bounds) const
{
    bounds = Normalized(m_rect);
    return TRUE;
}
CFigure* CFigure::FindLinkAt(CPoint) { return nullptr; }
BOOL CFigure::IsExpanded() const { return FALSE; }
CMessageObject* CFigure::GetModelObject() const { return nullptr; }
LONG CFigure::GetModelObjectId() const { return 0; }

void CFigure::SetStyleIndex(int index)
{
    PrepareModify();
    m_nStyleIndex = index;
    DeleteOwnStyle();
}

void CFigure::SetStyle(CStyleSymbole* style)
{
    PrepareModify();
    m_nStyleIndex = -1;
    // The figure takes ownership of the style. Passing the one it already holds must not delete
    // it, or the pointer stored next would dangle.
    if (style != m_pStyle)
        DeleteOwnStyle();
    m_pStyle = style;
}

int CFigure::GetStyleIndex() const { return m_nStyleIndex; }

CStyleSymbole* CFigure::GetStyle() const
{
    // The result can be null, either because no own style is set or because no tables are
    // installed, so callers must test it.
    if (m_nStyleIndex < 0)
        return m_pStyle;
    const CStyleTables* tables = GetStyleTables();
    return tables ? tables->GetSymbolStyle(static_cast<SHORT>(m_nStyleIndex)) : nullptr;
}

int CFigure::ApplyDefaultStyle()
{
    SetStyleIndex(0);
    return 0;
}

CString CFigure::GetSourceEndLabel() const { return CString(); }
CString CFigure::GetTargetEndLabel() const { return CString(); }

CString CFigure::GetBubbleText(CString&)
{
    if (CBubbleHost* frame = GetBubbleHost())
        frame->ClearBubbleLines();
    return CString();
}

BOOL CFigure::IsDetailShown() const { return FALSE; }
BOOL CFigure::IsItemShown() const { return TRUE; }
void CFigure::SyncItemFigures() {}
int CFigure::GetDisplayOption(int, BOOL) const { return 1; }
void CFigure::SetDisplayOption(int, int) {}

// --- Non-virtual operations -------------------------------------------------------------

CVuePartielle* CFigure::GetSubModel() const
{
    return m_pDocument ? m_pDocument->GetSubModelById(m_nSubModelId) : nullptr;
}

CDiagramState* CFigure::GetSubModelView() const
{
    // Null when the document, the sub-model or its view is absent; callers then skip repainting.
    CVuePartielle* subModel = GetSubModel();
    return subModel ? subModel->GetView() : nullptr;
}

BOOL CFigure::IsSelected() const
{
    CVuePartielle* subModel = GetSubModel();
    return subModel && subModel->IsSelected(this);
}

CPoint CFigure::GetCenter() const
{
    return CPoint(m_rect.left + (m_rect.right - m_rect.left) / 2, m_rect.top + (m_rect.bottom - m_rect.top) / 2);
}

CRect CFigure::GetDrawBounds() const
{
    CRect bounds = Normalized(m_rect);
    const CStyleSymbole* style = GetStyle();
    const CStyleTables* tables = GetStyleTables();
    if (style && tables) {
        // The full pen width is added on each side: width 3 turns (10,10,50,40) into (7,7,53,43).
        // Widths 0 and 1 add nothing.
        const LONG width = tables->GetPenData(style->m_nPen).lopnWidth.x;
        if (width > 1)
            bounds.InflateRect(width, width);
    }
    return bounds;
}

void CFigure::Redraw()
{
    if (CDiagramState* state = GetSubModelView())
        state->InvalidateObject(this);
}

CRect CFigure::GetHandleHitRect(int handle, CDiagramState* state) const
{
    const CPoint p = GetHandle(handle);
    // Without a state there is no zoom to apply, so the size is taken in logical units. PtInRect
    // leaves out the right and bottom edges: a handle at x 100 is hit from 97 to 102.
    if (!state)
        return CRect(p.x - kHandleHalfSize, p.y - kHandleHalfSize, p.x + kHandleHalfSize, p.y + kHandleHalfSize);
    // The same size on the screen at every zoom: made in client units, brought back to logical ones.
    CPoint centre = p;
    state->LogicalToClient(&centre);
    // When the diagram shows at half size, these six client units span about twelve logical ones,
    // so a handle stays as easy to hit.
    CPoint first(centre.x - kHandleHalfSize, centre.y - kHandleHalfSize);
    CPoint second(centre.x + kHandleHalfSize, centre.y + kHandleHalfSize);
    state->ClientRectToLogical(&first, &second);
    return CRect(first, second);
}

BOOL CFigure::HitTestSegment(CPoint point, CPoint from, CPoint to, int extra) const
{
    // The band is half of the pen width plus 13, rounded down, plus extra: width 1 gives 7, width
    // 4 gives 8. GetWidestHitBand repeats this formula, so the two must change together.
    return PointInSegmentBand(point, from, to, extra + (GetFigurePenWidth(*this) + 13) / 2);
}

LONG CFigure::GetWidestHitBand()
{
    // A figure without a style or tables is hit as with a pen of width 0.
    const CStyleTables* tables = GetStyleTables();
    // Adding in long long keeps a huge pen width from overflowing, and a negative one counts as 0.
    // Width 5 gives (5 + 13) / 2 = 9.
    return static_cast<LONG>((std::max<long long>(0, tables ? tables->GetWidestPenWidth() : 0) + 13) / 2);
}

CFigure* CFigure::GetAttachedIcon() const
{
    return m_dwIconId && m_pDocument ? m_pDocument->FindFigureById(static_cast<LONG>(m_dwIconId)) : nullptr;
}

void CFigure::SetAttachedIcon(CFigure* icon)
{
    PrepareModify();
    m_dwIconId = icon ? static_cast<DWORD>(icon->GetId()) : 0;
}

void CFigure::AttachIcon(const CString& iconName)
{
    if (GetAttachedIcon())
        return;
    auto* icon = new CIconeLibre;
    if (!iconName.IsEmpty())
        icon->SetIconName(iconName);
    else
        icon->EditProperties(nullptr); // the icon library dialog chooses
    // Without a name there is nothing to show. The icon has joined no sub-model or document yet,
    // so deleting it is enough.
    if (icon->GetIconName().IsEmpty()) {
        delete icon;
        return;
    }
    icon->SetDocument(m_pDocument);
    // The icon joins the figure's sub-model; a figure outside any only registers it.
    if (CVuePartielle* subModel = GetSubModel())
        subModel->AddFigure(icon, FALSE);
    else if (m_pDocument)
        m_pDocument->RegisterFigure(icon);
    // Done once the icon has been added or registered: the figure stores the id the icon has at
    // this moment, and a later change of id would break the link.
    SetAttachedIcon(icon);
    icon->SetOwner(this);
    const CRect own = Normalized(m_rect);
    // The icon stands diagonally off the top left corner but stops at 0: a figure at (20,100) gets
    // its icon at (0,68,32,100).
    const LONG left = std::max<LONG>(0, own.left - kIconSize);
    const LONG top = std::max<LONG>(0, own.top - kIconSize);
    icon->SetRect(left, top, left + kIconSize, top + kIconSize);
    icon->Redraw();
}

void CFigure::RemoveAttachedIcon()
{
    CFigure* icon = GetAttachedIcon();
    if (!icon)
        return;
    m_pDocument->DeleteObject(icon, 99);
}

void CFigure::MoveAttachedIcon(const CRect& newRect)
{
    CFigure* icon = GetAttachedIcon();
    if (!icon)
        return;
    // The icon follows the top left corner: a move from (100,100) to (130,90) shifts it by 30 and
    // -10. A resize that keeps that corner, as with handle 5 of an unflipped figure, gives a shift
    // of zero.
    const CRect old = Normalized(m_rect);
    const LONG dx = newRect.left - old.left;
    const LONG dy = newRect.top - old.top;
    const CRect iconRect = icon->GetRect();
    CRect moved(iconRect.left + dx, iconRect.top + dy, iconRect.right + dx, iconRect.bottom + dy);
    if (moved.left <= 0)
        moved.left = 0;
    if (moved.top <= 0)
        moved.top = 0;
    icon->MoveTo(moved);
}
