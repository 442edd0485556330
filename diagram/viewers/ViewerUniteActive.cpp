/*
 * Implements the box figures of active units and, derived from them, of domains: storage, links,
 * sizing, drawing and access to the decomposition. Invalidate drives the display: it refits the
 * box to its name, repaints it and then refreshes the attached links. FitToContents and the Draw
 * methods share the name text, its split into lines and m_nLineHeight, so a change to margins or
 * line splitting has to be made on both sides. Links are held as two arrays of figure ids, and the
 * expanded state is read from the document header through FindStateRecord.
 */
#include "diagram/viewers/ViewerUniteActive.h"

#include "diagram/BubbleHost.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "foundation/DetailSubModelHost.h"
#include "platform/core/MenuIds.h"
#include "platform/vrdll/StringIds.h"
#include "platform/draw/ScreenDC.h"
#include "platform/vrdll/StringTable.h"
#include "diagram/viewers/LegFigureIds.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/core/Archive.h"
#include "platform/vrdll/StringTable.h"
#include "platform/draw/GdiObjects.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

// The second argument is the base class that IsKindOf and DYNAMIC_DOWNCAST follow at run time;
// FitToContents depends on it to recognise a domain.
IMPLEMENT_SERIAL(CViewerUniteActive, CViewerMethodObject, 0)
IMPLEMENT_SERIAL(CViewerDomaineObject, CViewerUniteActive, 0)

namespace {

constexpr UINT kUnitMenu = kMenuActiveUnit;
constexpr UINT kDomainMenu = kMenuDomain;
constexpr int kInternalUnitStyle = 50;
constexpr int kUnitStyle = 41;
constexpr int kDomainStyle = 42;
constexpr int kUnitDetailOption = 35;
constexpr int kDomainDetailOption = 36;
constexpr int kShowNamesOption = 1;
// The header's state word of an object shown expanded in a sub-model.
constexpr WORD kExpandedState = 1;
// The domain's rounded corners and its detail marker's square.
constexpr int kCorner = 15;
// Side of the marker square. The relief drawing and the text cell use fixed offsets of 10 to 13
// that go with it, so they have to change together.
constexpr int kMarker = 10;
// The bubble's title over a decomposition, and the domain's kind label.
constexpr UINT kBubbleTitle = 12050;
constexpr UINT kDomainLabel = kIdsDomain;

// The header's record of the figure's object in the figure's sub-model.
CHeaderVueObject* FindStateRecord(const CFigure& figure)
{
    CMessageDoc* document = figure.GetDocument();
    const CMessageObject* object = figure.GetModelObject();
    const CVuePartielle* subModel = figure.GetSubModel();
    CDocumentHeader* header = document ? document->GetHeader() : nullptr;
    if (!header || !object || !subModel)
        return nullptr;
    const CProjectVue* entry = header->FindProjectVueByName(subModel->GetName());
    return entry ? entry->FindObject(object->GetId()) : nullptr;
}

} // namespace

// --- CViewerUniteActive ---------------------------------------------------------------------

CViewerUniteActive::CViewerUniteActive() { m_nNameAlignment = 0; }

// Base part, outgoing ids, incoming ids: the same sequence serves loading and storing, so
// reordering the calls would exchange the two arrays of files already written.
void CViewerUniteActive::Serialize(CArchive& ar)
{
    CViewerMethodObject::Serialize(ar);
    legfigures::Serialize(ar, m_outgoingLinks);
    legfigures::Serialize(ar, m_incomingLinks);
}

// The links go while this figure and its arrays still exist, because each deletion takes its id
// out of them.
WORD CViewerUniteActive::DeleteDependents(WORD mode)
{
    DeleteLinkFigures(m_outgoingLinks);
    DeleteLinkFigures(m_incomingLinks);
    return CViewerMethodObject::DeleteDependents(mode);
}

void CViewerUniteActive::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerUniteActive;
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CViewerUniteActive, *copy);
    // Link ids belong to the figures of the original, so a copy without identity does not receive
    // them; RemapLinkIds deals with links when figures are copied to another sub-model.
    if (!target || !withIdentity)
        return;
    target->m_outgoingLinks.Copy(m_outgoingLinks);
    target->m_incomingLinks.Copy(m_incomingLinks);
}

void CViewerUniteActive::DeleteLinkFigures(VRLongDWordArray& ids)
{
    if (ids.GetSize() == 0)
        return;
    // Each deletion takes its id out of the array; what stays named no
    // figure (a damaged file) and is dropped, so the deletion ends.
    DeleteFigures(m_pDocument, ids, 99);
    if (ids.GetSize() > 0) {
        PrepareModify();
        ids.RemoveAll();
    }
}

void CViewerUniteActive::InvalidateLinkFigures(const VRLongDWordArray& ids) { InvalidateFigures(m_pDocument, ids); }

// Does nothing while link updates are switched off in the document; MoveTo bypasses this test so
// that links follow a moved figure in any case.
void CViewerUniteActive::UpdateLinks()
{
    if (!m_pDocument || !m_pDocument->IsLinkUpdateOn())
        return;
    InvalidateLinkFigures(m_outgoingLinks);
    InvalidateLinkFigures(m_incomingLinks);
}

UINT CViewerUniteActive::GetContextMenuId() const { return kUnitMenu; }
BOOL CViewerUniteActive::CanAlignNameCentre() const { return TRUE; }
BOOL CViewerUniteActive::CanAlignNameBottom() const { return TRUE; }

void CViewerUniteActive::MoveTo(const CRect& rect, CDiagramState* state)
{
    CViewerMethodObject::MoveTo(rect, state);
    InvalidateLinkFigures(m_outgoingLinks);
    InvalidateLinkFigures(m_incomingLinks);
}

void CViewerUniteActive::Invalidate()
{
    CViewerMethodObject::Invalidate();
    // Stops after the base class's part, leaving size and links alone during a collective redraw.
    if (m_pDocument && m_pDocument->IsRedrawCollection())
        return;
    // The order matters: fitting may change the rectangle, which the repaint and then the links
    // have to start from.
    FitToContents();
    Redraw();
    UpdateLinks();
}

// An object without a state record counts as collapsed.
BOOL CViewerUniteActive::IsExpanded() const
{
    const CHeaderVueObject* record = FindStateRecord(*this);
    return record && record->GetState() == kExpandedState;
}

void CViewerUniteActive::SetExpanded(BOOL expanded)
{
    // The argument is reduced to TRUE or FALSE first, so another non-zero value such as 2 still
    // equals an expanded state and changes nothing.
    if (IsExpanded() == (expanded ? TRUE : FALSE))
        return;
    if (CHeaderVueObject* record = FindStateRecord(*this))
        record->SetState(expanded ? kExpandedState : 0);
    if (CVuePartielle* subModel = GetSubModel()) {
        // Collapsed units stand in the unit list, expanded ones among the others.
        if (expanded) {
            // The figure enters one list only if it was really taken out of the other, so it
            // cannot end up listed twice.
            if (subModel->RemoveUnit(this) >= 0)
                subModel->InsertOther(-1, this);
        } else if (subModel->RemoveOther(this) >= 0) {
            subModel->InsertUnit(-1, this);
        }
    }
    // With a view, the view refreshes the figures; without one, the object's viewers are walked
    // here. GetNextViewer advances the position, and a negative position ends the loop.
    if (CDiagramState* state = GetSubModelView()) {
        state->RefreshObjectFigures(this);
    } else if (CMessageObject* object = GetModelObject()) {
        for (int position = object->GetFirstViewerPosition(); position >= 0;)
            if (CFigure* figure = object->GetNextViewer(position))
                figure->Invalidate();
    }
}

int CViewerUniteActive::ApplyDefaultStyle()
{
    const auto* unit = DYNAMIC_DOWNCAST(CUniteActive, GetModelObject());
    // An object that is missing or not a CUniteActive gets the ordinary style 41.
    const int index = unit && unit->GetInternal() ? kInternalUnitStyle : kUnitStyle;
    SetStyleIndex(index);
    return index;
}

// Only the low 16 bits of the option count: 0x10000 reads as not shown, 0x10001 as shown.
BOOL CViewerUniteActive::IsDetailShown() const { return GetDisplayOption(kUnitDetailOption, FALSE) & 0xFFFF; }

void CViewerUniteActive::RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures)
{
    CopyLinkFigures(m_pDocument, target, m_outgoingLinks, oldToNewFigures);
    CopyLinkFigures(m_pDocument, target, m_incomingLinks, oldToNewFigures);
}

// The array is chosen by the link's end: 1 means the link starts here, and any other value files
// it as incoming.
int CViewerUniteActive::AddLinkFigure(CFigure* link, int end)
{
    PrepareModify();
    return legfigures::Append(*this, end == 1 ? m_outgoingLinks : m_incomingLinks, link);
}

int CViewerUniteActive::RemoveLinkFigure(CFigure* link, int end)
{
    return legfigures::Remove(*this, end == 1 ? m_outgoingLinks : m_incomingLinks, link);
}

// --- Texts and size ------------------------------------------------------------------------

CString CViewerUniteActive::GetNameText() const
{
    const CMessageObject* object = GetModelObject();
    if (!object)
        return CString();
    const CString alias = object->GetAlias();
    // The alias wins only while the option is 0 and the alias has text; otherwise the full name is
    // shown, so an object without an alias is not left blank.
    if (GetDisplayOption(kShowNamesOption, FALSE) == 0 && !alias.IsEmpty())
        return alias;
    return object->GetName();
}

void CViewerUniteActive::SplitName(const CString& text, CStringList& lines)
{
    // The setting keeps the count asked for; the split only reads it.
    int count = m_nNameLines;
    SplitTextBalanced(text, lines, count);
}

int CViewerUniteActive::GetReliefSet() const
{
    const CStyleSymbole* style = GetStyle();
    return style ? style->m_nRelief : 0;
}

BOOL CViewerUniteActive::HasShadow() const
{
    const CStyleSymbole* style = GetStyle();
    return style && style->m_bShadow;
}

// Sizes the box from the measured name, keeping its top-left corner. Without relief or shadow, a
// text of 60 x 32 gives 70 x 38 for a unit; a domain gets MulDiv(4, 64, 3) + 10 = 95 in width,
// leaving room for its corner marker. The 6 added to the height matches the margin of 3 that Draw
// takes off at top and bottom.
void CViewerUniteActive::FitToContents()
{
    const CRect r = NormalizedRect(m_rect);
    const BOOL relief = GetReliefSet() != 0;
    // Relief is counted twice, here for the left and top edges and further down for the right and
    // bottom ones.
    LONG right = r.left + (relief ? symbols::kRelief : 0);
    LONG bottom = r.top + (relief ? symbols::kRelief : 0);

    CStringList lines;
    SplitName(GetNameText(), lines);
    CScreenDC dc;
    const int saved = dc.SaveDC();
    const CStyleSymbole* style = GetStyle();
    // The style's font has to be selected before measuring, as DrawNameLines draws with it;
    // another font would give a box that does not suit the text.
    if (CStyleTables* tables = GetStyleTables(); tables && style)
        tables->SelectFont(&dc, style->m_nFont);
    int lineHeight = 0;
    const CSize text = symbols::MeasureLines(dc, lines, &lineHeight);
    const LONG textWidth = text.cx;
    const LONG textHeight = text.cy;
    dc.RestoreDC(saved);

    if (IsKindOf(RUNTIME_CLASS(CViewerDomaineObject)))
        right += MulDiv(4, textWidth + 4, 3) + 10;
    else
        right += textWidth + 10;
    bottom += textHeight + 6;
    if (HasShadow()) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    if (relief) {
        right += symbols::kRelief;
        bottom += symbols::kRelief;
    }
    PrepareModify();
    // Kept for DrawNameLines, which steps from line to line by this height and does not measure
    // again.
    m_nLineHeight = lineHeight;
    // Set from the text alone, before the current size is considered, so a box enlarged by the
    // user keeps the text's size as its minimum.
    SetMinimumSize(right - r.left, bottom - r.top);
    // With the flag set the box can grow but not shrink below its present size; without it, it
    // takes exactly the text's size.
    if (m_bKeepAspect) {
        right = std::max<LONG>(right, r.right);
        bottom = std::max<LONG>(bottom, r.bottom);
    }
    SetRect(r.left, r.top, right, bottom);
}

// --- Drawing -----------------------------------------------------------------------------------

void CViewerUniteActive::DrawRelief(CDC* pDC, CRect& rect)
{
    const CStyleSymbole* style = GetStyle();
    if (!style)
        return;
    rect = symbols::DrawRelief(pDC, *style, rect, symbols::Outline::Rectangle, TRUE);
}

// Draws the lines centred horizontally and placed vertically by m_nNameAlignment: 1 for the
// middle, 2 for the bottom, anything else for the top. With a cell from 100 to 160 and three lines
// of 16, the first line starts at 106 in the middle setting, at 112 in the bottom one and at 100
// otherwise.
void CViewerUniteActive::DrawNameLines(CDC* pDC, BOOL monochrome, const CRect& cell, const CStringList& lines) const
{
    const CStyleSymbole* style = GetStyle();
    if (!style || lines.IsEmpty())
        return;
    const int count = static_cast<int>(lines.GetCount());
    LONG y = cell.top;
    if (m_nNameAlignment == 1)
        y = cell.top + (cell.Height() - m_nLineHeight * count) / 2;
    else if (m_nNameAlignment == 2)
        y = cell.bottom - m_nLineHeight * count;
    const int saved = pDC->SaveDC();
    if (CStyleTables* tables = GetStyleTables()) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    }
    pDC->SetBkMode(TRANSPARENT);
    // With TA_CENTER the x passed to ExtTextOut is the middle of the line, hence the cell's centre
    // below.
    pDC->SetTextAlign(TA_CENTER);
    const LONG x = cell.left + cell.Width() / 2;
    // ETO_CLIPPED cuts whatever passes the cell, so a name too long for the box does not run over
    // its border.
    for (POSITION pos = lines.GetHeadPosition(); pos; y += m_nLineHeight)
        pDC->ExtTextOut(x, y, ETO_CLIPPED, &cell, lines.GetNext(pos));
    pDC->RestoreDC(saved);
}

void CViewerUniteActive::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    if (!pDC || !style)
        return;
    const auto rectangle = [](CDC* dc, const CRect& r) { dc->Rectangle(&r); };
    // The shadow is drawn first and the body over it; r is the rectangle left for the body, and
    // DrawRelief narrows it further to the inner face that holds the text.
    CRect r = symbols::DrawShadow(pDC, *style, NormalizedRect(m_rect), monochrome, rectangle);
    if (style->m_nRelief != 0 && GetStyleTables())
        DrawRelief(pDC, r);
    else
        symbols::DrawPlainBody(pDC, *style, r, monochrome, rectangle);

    CStringList lines;
    SplitName(GetNameText(), lines);
    CRect cell = r;
    cell.DeflateRect(3, 3);
    DrawNameLines(pDC, monochrome, cell, lines);
}

// --- Decomposition markers ---------------------------------------------------------------------

BOOL CViewerUniteActive::IsDecomposed() const
{
    // The registration records the decomposition's model.
    const CMessageObject* object = GetModelObject();
    const CProjectObject* registration = object ? object->FindRegistration() : nullptr;
    return registration && !registration->GetDetailModelPath(FALSE).IsEmpty();
}

// Opens the decomposition if there is one, otherwise creates it. The document comes from the
// window's diagram state when it has one, else from the figure, and without either nothing
// happens.
void CViewerUniteActive::OpenOrDecompose(CWnd* view)
{
    if (IsDecomposed()) {
        GetDetailSubModelHost().OpenDetailSubModel(GetModelObject());
        return;
    }
    auto* messageView = DiagramStateOfWindow(view);
    CMessageDoc* document = messageView ? messageView->GetDiagramDocument() : m_pDocument;
    if (!document)
        return;
    document->DecomposeIntoSubModel(this);
    // The selection is cleared once the decomposition has been made.
    if (messageView)
        messageView->Notifier().SelectFigure(nullptr);
}

// An activity's name is split at its first dot: "P1.Check" becomes "Check (P1)" after the blanks,
// and "A.B.C" becomes "B.C (A)". Without a dot the name stays whole.
CString CViewerUniteActive::FormatDecompositionUnit(WORD typeCode, const CString& name)
{
    CString line = "     ";
    if (typeCode == CDomaineObject::kTypeCode)
        return line + name + " (" + AfxLoadString(kDomainLabel) + ")";
    const int dot = name.Find('.');
    if (typeCode == CActivite::kTypeCode && dot >= 0)
        return line + name.Mid(dot + 1) + " (" + name.Left(dot) + ")";
    return line + name;
}

BOOL CViewerUniteActive::FillDecompositionBubble(const CRect& marker, const POINT& point)
{
    // The hit test comes first because it is cheap, sparing the registration lookup and the
    // collection of units when the pointer is elsewhere.
    if (!marker.PtInRect(point))
        return FALSE;
    CBubbleHost* frame = GetBubbleHost();
    const CMessageObject* object = GetModelObject();
    if (!frame || !object || !IsDecomposed())
        return FALSE;
    // The units the decomposition sub-model shows, by name, under a title.
    const std::vector<WorkspaceDetailUnit> units =
        GetDetailSubModelHost().CollectDetailUnits(object->GetTypeCode(), object->GetName());
    // Tested before the title is added, so a FALSE result leaves no line behind in the bubble.
    if (units.empty())
        return FALSE;
    frame->AddBubbleLine(GetDLLText(kBubbleTitle));
    for (const WorkspaceDetailUnit& unit : units)
        frame->AddBubbleLine(FormatDecompositionUnit(unit.typeCode, unit.name));
    return TRUE;
}

// --- CViewerDomaineObject ------------------------------------------------------------------

CViewerDomaineObject::CViewerDomaineObject() { m_nNameAlignment = 1; }

// The flag is a 32-bit BOOL in memory but 16 bits in the archive; both branches must keep that
// width or what follows in the stream would be misread.
void CViewerDomaineObject::Serialize(CArchive& ar)
{
    CViewerUniteActive::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_bLabelAsName);
    } else {
        WORD word = 0;
        ar >> word;
        m_bLabelAsName = word;
    }
}

void CViewerDomaineObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerDomaineObject;
    CViewerUniteActive::Clone(copy, a, b, withIdentity);
    // Unlike the link ids, the flag is a display setting and is copied with or without identity.
    if (auto* target = DYNAMIC_DOWNCAST(CViewerDomaineObject, *copy))
        target->m_bLabelAsName = m_bLabelAsName;
}

UINT CViewerDomaineObject::GetContextMenuId() const { return kDomainMenu; }

int CViewerDomaineObject::ApplyDefaultStyle()
{
    SetStyleIndex(kDomainStyle);
    return kDomainStyle;
}

BOOL CViewerDomaineObject::IsDetailShown() const { return GetDisplayOption(kDomainDetailOption, FALSE) & 0xFFFF; }

void CViewerDomaineObject::SetLabelAsName(BOOL on)
{
    // An unchanged value returns before PrepareModify, so the object is not announced as modified
    // for nothing.
    if (m_bLabelAsName == on)
        return;
    PrepareModify();
    m_bLabelAsName = on;
}

CString CViewerDomaineObject::GetNameText() const
{
    const CMessageObject* object = GetModelObject();
    // An empty label falls through to the unit's rule of alias or name.
    if (m_bLabelAsName && object && !object->GetLibelle().IsEmpty())
        return object->GetLibelle();
    return CViewerUniteActive::GetNameText();
}

void CViewerDomaineObject::FitToContents() { CViewerUniteActive::FitToContents(); }

// For a box whose corner is at (100, 50) the square is (100, 50)-(110, 60), shifted by the relief
// width if there is one. PtInRect leaves out the right and bottom edges, so x = 110 is already
// outside. Clicks and the bubble both test this rectangle, which therefore has to follow what is
// drawn.
CRect CViewerDomaineObject::GetDetailMarkerRect() const
{
    const CRect r = NormalizedRect(m_rect);
    CRect square(r.left, r.top, r.left + kMarker, r.top + kMarker);
    if (GetReliefSet() != 0)
        square.OffsetRect(symbols::kRelief, symbols::kRelief);
    return square;
}

void CViewerDomaineObject::EditProperties(CWnd* view, const POINT* point)
{
    // A call without a point, such as one not made by a mouse click, goes straight to the
    // properties.
    if (point && GetDetailMarkerRect().PtInRect(*point)) {
        OpenOrDecompose(view);
        return;
    }
    CViewerUniteActive::EditProperties(view, point);
}

BOOL CViewerDomaineObject::FillBubbleAt(POINT* point)
{
    return point && FillDecompositionBubble(GetDetailMarkerRect(), *point);
}

BOOL CViewerDomaineObject::DrawShape(CDC* pDC, const RECT* rect)
{
    return pDC->RoundRect(rect->left, rect->top, rect->right, rect->bottom, kCorner, kCorner);
}

// On return the rectangle is the inner face, from which Draw derives the text cell; without a
// style or tables it is left as it was.
void CViewerDomaineObject::DrawRelief(CDC* pDC, CRect& rect)
{
    const CStyleSymbole* style = GetStyle();
    CStyleTables* tables = GetStyleTables();
    if (!style || !tables)
        return;
    const int set = style->m_nRelief;
    const CRect inner = symbols::DrawRelief(pDC, *style, rect, symbols::Outline::RoundRect, TRUE, nullptr);
    const int saved = pDC->SaveDC();

    // The corner square engraved on the inner face.
    const LONG x = inner.left;
    const LONG y = inner.top;
    // Two corner lines one unit apart, at 11 with one pen of the set and at 12 with the other,
    // give the engraved edge.
    tables->SelectSetPen3(pDC, set);
    pDC->MoveTo(x + 11, y);
    pDC->LineTo(x + 11, y + 10);
    pDC->LineTo(x, y + 10);
    tables->SelectSetPen1(pDC, set);
    pDC->MoveTo(x + 12, y);
    pDC->LineTo(x + 12, y + 11);
    pDC->LineTo(x, y + 11);
    if (IsDecomposed()) {
        tables->SelectSetPen3(pDC, set);
        tables->SelectSetBrush3(pDC, set);
        // A small arrow pointing down, stem from y + 2 to y + 5 and head down to y + 7. Polygon
        // closes the shape back to the first point.
        const POINT glyph[6] = {{x + 5, y + 2}, {x + 5, y + 5}, {x + 3, y + 5},
                                {x + 5, y + 7}, {x + 7, y + 5}, {x + 5, y + 5}};
        pDC->Polygon(glyph, 6);
    }
    pDC->RestoreDC(saved);
    rect = inner;
}

void CViewerDomaineObject::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    if (!pDC || !style)
        return;
    // Shadow and body share this outline, so both get the same rounded corners.
    const auto rounded = [this](CDC* dc, const CRect& r) { DrawShape(dc, &r); };
    CRect r = symbols::DrawShadow(pDC, *style, NormalizedRect(m_rect), monochrome, rounded);
    if (style->m_nRelief != 0 && GetStyleTables()) {
        DrawRelief(pDC, r);
    } else {
        symbols::DrawPlainBody(pDC, *style, r, monochrome, rounded);
        const int saved = pDC->SaveDC();
        if (CStyleTables* tables = GetStyleTables())
            tables->SelectPen(pDC, style->m_nPen, monochrome);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->MoveTo(r.left + kMarker, r.top);
        pDC->LineTo(r.left + kMarker, r.top + kMarker);
        pDC->LineTo(r.left, r.top + kMarker);
        // The same arrow as in the relief version, filled in black and shown only when there is a
        // decomposition to open.
        if (IsDecomposed()) {
            pDC->SelectStockObject(BLACK_BRUSH);
            const POINT glyph[6] = {{r.left + 5, r.top + 2}, {r.left + 5, r.top + 5}, {r.left + 3, r.top + 5},
                                    {r.left + 5, r.top + 7}, {r.left + 7, r.top + 5}, {r.left + 5, r.top + 5}};
            pDC->Polygon(glyph, 6);
        }
        pDC->RestoreDC(saved);
    }

    CStringList lines;
    SplitName(GetNameText(), lines);
    // The text starts at 13 to stay clear of the marker, whose engraved line reaches 12. With 3 on
    // the right, the centre of the name lies 5 to the right of the body's centre.
    const CRect cell(r.left + 13, r.top + 3, r.right - 3, r.bottom - 3);
    DrawNameLines(pDC, monochrome, cell, lines);
}
