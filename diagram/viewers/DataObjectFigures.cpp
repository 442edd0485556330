/*
 * Keeps, lays out and draws the boxes that show data objects in a diagram: a titled frame with
 * optional relief, shadow and detail marker and, for conceptual data, a stack of property rows and
 * lists of attached links. Rows and links are held as figure ids and looked up in the document on
 * each walk, so a lookup can come back null. Invalidate drives the layout: FitToContents measures
 * the header, lets LayoutItems stack the rows and sets the rectangle, then UpdateLinks refreshes
 * what hangs on the box. Drawing relies on the header height stored by that layout. Clipboard
 * transfers carry whole row figures, which wait in m_pastedRows until they are merged into a
 * target box.
 */
#include "diagram/viewers/DataObjectFigures.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/DetailSubModelChoice.h"
#include "foundation/DetailSubModelHost.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/DataItemFigures.h"
#include "document/DocumentHeader.h"
#include "document/ModelAccess.h"
#include "document/ProjectMembership.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/MessageObject.h"
#include "foundation/Polylines.h"
#include "platform/draw/GdiObjects.h"
#include "objects/conceptual/Legs.h"
#include "platform/draw/ScreenDC.h"
#include "platform/vrdll/TextIds.h"

#include <algorithm>

// MFC writes the class name into the archive and finds the class again by it, so renaming one of
// these classes makes stored diagrams unreadable. The second argument must name the direct base,
// because DYNAMIC_DOWNCAST follows that chain.
IMPLEMENT_SERIAL(CViewerMasterObject, CViewerMethodObject, 0)
IMPLEMENT_SERIAL(CViewerDataObject, CViewerMasterObject, 0)
IMPLEMENT_SERIAL(CViewerConceptualData, CViewerDataObject, 0)

namespace {

// FitToContents adds these two widths to the size and DrawBoxFrame takes them off again. Both must
// use the same values, or the rows no longer fit inside the frame.
constexpr int kReliefWidth = 5;
constexpr int kShadowOffset = 5;
// These are indices into the figure's display options. They must stay in step with the options as
// stored, since OptionOn reads them by number.
constexpr int kNamesOption = 1;
constexpr int kOtherItemsOption = 11;
constexpr int kIdentifierItemsOption = 12;
constexpr int kNestedItemsOption = 13;
constexpr int kSecondNameLineOption = 54;
// Properties dialog undo label.
// Link kinds kept by entity and relationship boxes.


} // namespace

// Only the low 16 bits decide, so a value with bits set in the high word alone counts as off.
BOOL OptionOn(const CFigure* figure, int index) { return (figure->GetDisplayOption(index, FALSE) & 0xFFFF) != 0; }

// Picks one of two style numbers supplied by the caller, or -1 when the object has no registration
// in the document header or is neither subscribed nor referent. The subscribed test comes first,
// so an object that is both gets the subscribed style.
int SubscriptionStyle(const CFigure* figure, int subscribed, int referent)
{
    const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    const CMessageDoc* document = object ? object->GetDocument() : nullptr;
    const CDocumentHeader* header = document ? modeldoc::GetHeader(document) : nullptr;
    // The registration is found by type code and name together, so two objects of different types
    // may share a name without being confused.
    const CProjectObject* registration =
        header ? header->FindRegistrationByName(object->GetTypeCode(), object->GetName()) : nullptr;
    if (!registration)
        return -1;
    if (registration->IsSubscribed())
        return subscribed;
    return registration->IsReferent() ? referent : -1;
}

// Returns 0 for a null link or one without a model object, which lets LinkArrayOf switch on the
// result without testing first.
WORD LinkFigureTypeCode(CFigure* link)
{
    const CMessageObject* object = link ? link->GetModelObject() : nullptr;
    return object ? object->GetTypeCode() : 0;
}

// --- CViewerMasterObject -------------------------------------------------------------------

void CViewerMasterObject::Serialize(CArchive& ar)
{
    CViewerMethodObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The height goes through the archive as 16 bits, so a value outside 0 to 65535 would not
        // come back unchanged. The read below must use the same width.
        ar << static_cast<WORD>(m_nHeaderHeight);
        return;
    }
    WORD word = 0;
    ar >> word;
    m_nHeaderHeight = word;
}

void CViewerMasterObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // Each class in the chain creates the copy only if none exists yet. A derived class therefore
    // allocates its own type first, and this level then just fills in its field.
    if (!*copy)
        *copy = new CViewerMasterObject;
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CViewerMasterObject*>(*copy))
        target->m_nHeaderHeight = m_nHeaderHeight;
}

void CViewerMasterObject::SetHeaderHeight(int height) { ModifyField(m_nHeaderHeight, height); }

void CViewerMasterObject::DrawHeaderLine(CDC* pDC, const CRect& rect) const
{
    // The line is left out when the header reaches the bottom edge, so a box shrunk below its
    // header height shows no line outside its frame.
    if (rect.top + m_nHeaderHeight < rect.bottom) {
        pDC->MoveTo(rect.left, rect.top + m_nHeaderHeight);
        pDC->LineTo(rect.right, rect.top + m_nHeaderHeight);
    }
}

void CViewerMasterObject::DrawDragFeedback(CDC* pDC, int dx, int dy)
{
    // Works on a shifted copy of the rectangle. The box itself stays where it is until MoveTo is
    // called.
    CRect rect = m_rect;
    rect.OffsetRect(dx, dy);
    DrawShape(pDC, &rect);
    DrawHeaderLine(pDC, rect);
}

CRect CViewerMasterObject::DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy)
{
    const CRect rect = CViewerMethodObject::DrawHandleRect(pDC, handle, x, y, dx, dy);
    DrawHeaderLine(pDC, rect);
    return rect;
}

// --- CViewerDataObject ----------------------------------------------------------------------

void CViewerDataObject::Serialize(CArchive& ar)
{
    CViewerMasterObject::Serialize(ar);
    // The test covers storing and loading alike. Both sides must agree on it, or everything after
    // this point in the archive would be read out of step.
    if (!ar.IsClipboardMode())
        m_hiddenItems.Serialize(ar);
}

WORD CViewerDataObject::DeleteDependents(WORD mode)
{
    // Takes entry 0 until the list is empty. The id is removed before the item is told, and also
    // when the item can't be found, so each turn shortens the list and the loop ends.
    while (m_hiddenItems.GetSize() > 0) {
        const DWORD id = m_hiddenItems[0];
        CMessageObject* item = m_pDocument ? modeldoc::FindById(m_pDocument, static_cast<LONG>(id)) : nullptr;
        PrepareModify();
        m_hiddenItems.RemoveAt(0);
        if (auto* dataItem = DYNAMIC_DOWNCAST(CDataItem, item))
            dataItem->RemoveViewer(this);
    }
    return CViewerMasterObject::DeleteDependents(mode);
}

void CViewerDataObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerDataObject;
    CViewerMasterObject::Clone(copy, a, b, withIdentity);
    // The hidden list belongs to one box and is mirrored in the data items, so a copy without
    // identity starts with its own list untouched.
    if (auto* target = dynamic_cast<CViewerDataObject*>(*copy); target && withIdentity)
        target->m_hiddenItems.Copy(m_hiddenItems);
}

void CViewerDataObject::Invalidate()
{
    CViewerMasterObject::Invalidate();
    // While the document reports a redraw collection, only the base class work is done; the box is
    // neither refitted nor are its links updated here.
    if (m_pDocument && modeldoc::IsRedrawCollection(m_pDocument))
        return;
    // The fit must come first, because the links are refreshed against the rectangle it sets.
    FitToContents();
    UpdateLinks();
}

// Default for a box without rows. FALSE makes FitToContents reserve a blank area one header high
// in their place.
BOOL CViewerDataObject::LayoutItems(CDC*, RECT*, int) { return FALSE; }
VRLongDWordArray* CViewerDataObject::GetItemFigureIds() { return nullptr; }
void CViewerDataObject::TakeItemFigure(CFigure*) {}

BOOL CViewerDataObject::HoldsItemFigure(LONG figureId)
{
    const VRLongDWordArray* ids = GetItemFigureIds();
    // The null test sits in the loop condition because the default GetItemFigureIds returns no
    // array.
    for (int i = 0; ids && i < ids->GetSize(); ++i)
        if ((*ids)[i] == static_cast<DWORD>(figureId))
            return TRUE;
    return FALSE;
}

BOOL CViewerDataObject::HasRelief() const
{
    const CStyleSymbole* style = GetStyle();
    return style && style->m_nRelief != 0;
}

BOOL CViewerDataObject::HasShadow() const
{
    const CStyleSymbole* style = GetStyle();
    return style && style->m_bShadow;
}

// The alias is shown when the names option is off and the alias isn't empty; otherwise the name is
// shown. With name CUSTOMER and alias Customer, option off gives Customer and option on gives
// CUSTOMER.
CString CViewerDataObject::GetHeaderName() const
{
    const CMessageObject* object = GetModelObject();
    if (!object)
        return CString();
    const CString alias = object->GetAlias();
    return !OptionOn(this, kNamesOption) && !alias.IsEmpty() ? alias : object->GetName();
}

// Measures without drawing, since DT_CALCRECT only adjusts the rectangle. The style's font has to
// be selected first, or the size would be that of whatever font the device context holds. The
// result starts at 0,0 and is 20 units wider than the text.
void CViewerDataObject::MeasureHeader(CDC* pDC, RECT* out)
{
    CStyleTables* tables = GetStyleTables();
    const CStyleSymbole* style = GetStyle();
    CFont* previous = tables && style ? tables->SelectFont(pDC, style->m_nFont) : nullptr;
    CRect rect(0, 0, 10, 10);
    const CMessageObject* object = GetModelObject();
    pDC->DrawText(GetHeaderName(), &rect, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_CENTER);
    const CString alias = object ? object->GetAlias() : CString();
    if (OptionOn(this, kSecondNameLineOption) && !alias.IsEmpty()) {
        // The second line shows whichever of name and alias the first line did not.
        const CString second = OptionOn(this, kNamesOption) ? alias : object->GetName();
        CRect below(0, rect.bottom, 10, rect.bottom + 10);
        pDC->DrawText(second, &below, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_CENTER);
        // The union takes the wider line and both heights: lines of 60 by 16 and 80 by 16 give 80
        // by 32, and the extra 20 below makes the width 100.
        rect.UnionRect(rect, below);
    }
    // The caller goes on using this device context, so its own font is put back.
    if (previous)
        pDC->SelectObject(previous);
    rect.right += 20;
    *out = rect;
}

// Works out the box size from its contents while its top left corner stays fixed. Take a box at
// 0,0 with a detail sub-model, no rows, no relief and no shadow, and a header measuring 80 by 16.
// The row area is 5,23 to 95,39, so the box ends at 100,42. Relief moves the content 5 units in
// and adds 5 at the far side, giving 110,52.
void CViewerDataObject::FitToContents()
{
    CScreenDC dc;
    const CRect box = NormalizedRect(m_rect);
    CPoint origin = box.TopLeft();
    const BOOL relief = HasRelief();
    if (relief)
        origin.Offset(kReliefWidth, kReliefWidth);

    CRect header;
    MeasureHeader(&dc, &header);
    int width = header.Width() + 10;
    if (!HasDetailSubModel())
        width += 10;
    const int height = header.Height();
    // Stored for the drawing code: the header line and the clip of the header text are both placed
    // from this height, so it has to be current before the box is painted.
    SetHeaderHeight(height + 5);

    CRect rows(origin.x + 5, origin.y + height + 7, origin.x + 5 + width, origin.y + height + 7);
    // LayoutItems widens and lengthens the rectangle it is given. When it reports no visible row,
    // the area gets the height of the header so the box isn't reduced to its title.
    if (!LayoutItems(&dc, &rows, height + 7))
        rows.bottom = rows.top + height;

    int right = rows.right + 5;
    int bottom = rows.bottom + 3;
    if (HasShadow()) {
        right += kShadowOffset;
        bottom += kShadowOffset;
    }
    if (relief) {
        right += kReliefWidth;
        bottom += kReliefWidth;
    }
    // The minimum is what the contents need, so it is set before the current size can enlarge
    // right and bottom below.
    SetMinimumSize(right - box.left, bottom - box.top);
    // With this flag on, a box the user made larger keeps its size and can only grow here; with it
    // off, the box shrinks back to its contents.
    if (GetKeepAspect()) {
        right = std::max(right, static_cast<int>(box.right));
        bottom = std::max(bottom, static_cast<int>(box.bottom));
    }
    SetRect(box.left, box.top, right, bottom);
}

// Returns the index in the hidden list, or -1 if the id isn't there.
int CViewerDataObject::FindMemberCode(LONG id) const
{
    for (int i = 0; i < m_hiddenItems.GetSize(); ++i)
        if (m_hiddenItems[i] == static_cast<DWORD>(id))
            return i;
    return -1;
}

// Adds the item's id to the hidden list and returns where it went, or -1 for a null item. It
// doesn't look for duplicates or tell the item; HideItem does both.
int CViewerDataObject::InsertMemberCode(int position, CMessageObject* item)
{
    if (!item)
        return -1;
    PrepareModify();
    // A position out of range means append, which is how HideItem uses -1.
    if (position < 0 || position > m_hiddenItems.GetSize())
        position = m_hiddenItems.GetSize();
    m_hiddenItems.InsertAt(position, static_cast<DWORD>(item->GetId()));
    return position;
}

// Returns the index the item had, or -1 if it wasn't listed. UnhideItem relies on this to know
// whether the other half of the link must be undone.
int CViewerDataObject::RemoveMemberCode(CMessageObject* item)
{
    const int position = item ? FindMemberCode(item->GetId()) : -1;
    if (position >= 0) {
        PrepareModify();
        m_hiddenItems.RemoveAt(position);
    }
    return position;
}

// Null can also mean that the id is listed but no longer resolves to an object, so callers must
// test the result even for a valid index.
CMessageObject* CViewerDataObject::GetHiddenItem(int index) const
{
    if (index < 0 || index >= m_hiddenItems.GetSize() || !m_pDocument)
        return nullptr;
    return modeldoc::FindById(m_pDocument, static_cast<LONG>(m_hiddenItems[index]));
}

// Records the link on both sides: the box lists the item's id and a data item lists this box as a
// viewer. UnhideItem and DeleteDependents undo both halves, and any new code has to keep them
// paired.
void CViewerDataObject::HideItem(CMessageObject* item)
{
    if (!item || IsItemHidden(item))
        return;
    InsertMemberCode(-1, item);
    if (auto* dataItem = DYNAMIC_DOWNCAST(CDataItem, item))
        dataItem->InsertViewer(-1, this);
}

void CViewerDataObject::UnhideItem(CMessageObject* item)
{
    if (RemoveMemberCode(item) >= 0)
        if (auto* dataItem = DYNAMIC_DOWNCAST(CDataItem, item))
            dataItem->RemoveViewer(this);
}

BOOL CViewerDataObject::IsItemHidden(const CMessageObject* item) const
{
    return item && FindMemberCode(item->GetId()) >= 0;
}

BOOL CViewerDataObject::HasDetailSubModel() const
{
    return GetDetailSubModelHost().HasDetailSubModel(GetModelObject());
}

void CViewerDataObject::ChooseDetailSubModel(CWnd* view, BOOL choose)
{
    // An existing sub-model is simply opened unless the caller insists on choosing; without one,
    // the choice is offered in either case.
    if (HasDetailSubModel() && !choose) {
        GetDetailSubModelHost().OpenDetailSubModel(GetModelObject());
        return;
    }
    ChooseObjectDetailSubModel(GetModelObject(), DiagramStateOfWindow(view), 0, kDllDetailCaption, kDllDetailPrompt);
}

// Replaces the whole list, so a figure absent from the argument drops out of it. The order of the
// argument becomes the order of the ids; entries that aren't figures are skipped.
void CViewerDataObject::SetIdsFromFigures(VRLongDWordArray& ids, const CObList& figures)
{
    PrepareModify();
    ids.RemoveAll();
    for (POSITION pos = figures.GetHeadPosition(); pos;)
        if (auto* figure = DYNAMIC_DOWNCAST(CFigure, figures.GetNext(pos)))
            ids.Add(static_cast<DWORD>(figure->GetId()));
}

CFigure* CViewerDataObject::FindFigureOfObject(const VRLongDWordArray& ids, const CMessageObject* object) const
{
    if (!object)
        return nullptr;
    for (int position = GetFirstIdPosition(ids); position >= 0;)
        if (CFigure* figure = GetNextIdFigure(ids, position); figure && figure->GetModelObject() == object)
            return figure;
    return nullptr;
}

// Advances the position, or sets it to -1 after the last entry. A null result in mid-list means an
// id that didn't resolve, not the end, so loops must run on the position and test the figure
// separately.
CFigure* CViewerDataObject::GetNextIdFigure(const VRLongDWordArray& ids, int& position) const
{
    if (position < 0 || position >= ids.GetSize()) {
        position = -1;
        return nullptr;
    }
    CFigure* figure = m_pDocument ? modeldoc::FindFigureById(m_pDocument, static_cast<LONG>(ids[position])) : nullptr;
    if (++position >= ids.GetSize())
        position = -1;
    return figure;
}

// Creates a figure for the item and places its id by the order that the callback defines. With
// rows at positions 0, 2 and 3, an item at position 1 goes in at index 1. Returns null, with the
// list unchanged, if no figure could be made.
CFigure* CViewerDataObject::InsertItemFigure(const ItemPosition& positionOf, VRLongDWordArray& ids,
                                             CMessageObject* item)
{
    CVuePartielle* subModel = GetSubModel();
    CFigure* figure = subModel && item ? subModel->AddFigure(item, FALSE) : nullptr;
    if (!figure)
        return nullptr;
    const int itemPosition = positionOf(item);
    int before = -1;
    for (int i = 0; i < ids.GetSize() && before < 0; ++i) {
        const CFigure* row = m_pDocument ? modeldoc::FindFigureById(m_pDocument, static_cast<LONG>(ids[i])) : nullptr;
        const CMessageObject* shown = row ? row->GetModelObject() : nullptr;
        // The strict comparison puts the new row after those with an equal position. Ids that
        // don't resolve are passed over, and if no row lies further on, the new one is appended.
        if (shown && positionOf(shown) > itemPosition)
            before = i;
    }
    if (auto* row = DYNAMIC_DOWNCAST(CViewerDataItem, figure))
        row->SetOwnerFigure(this);
    PrepareModify();
    if (before < 0)
        ids.Add(static_cast<DWORD>(figure->GetId()));
    else
        ids.InsertAt(before, static_cast<DWORD>(figure->GetId()));
    return figure;
}

// Returns the index the figure had, or -1. The box is prepared for modification only once a match
// is found, so a miss leaves it unmarked.
int CViewerDataObject::RemoveIdFrom(VRLongDWordArray& ids, const CFigure* figure)
{
    if (!figure)
        return -1;
    for (int i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == static_cast<DWORD>(figure->GetId())) {
            PrepareModify();
            ids.RemoveAt(i);
            return i;
        }
    return -1;
}

// Deletes the figures and then empties the list, since the ids left in it would no longer refer to
// anything.
void CViewerDataObject::DeleteListedFigures(VRLongDWordArray& ids, SHORT mode)
{
    if (ids.GetSize() > 0)
        PrepareModify();
    DeleteFigures(m_pDocument, ids, mode);
    ids.RemoveAll();
}

// --- Drawing shared by the boxes ---------------------------------------------------------------

void CViewerDataObject::CreateShapeRegion(CDC* pDC, CRgn& region, const CRect& rect)
{
    // DrawBoxFrame cuts its bevel to this region, so the region has to follow the same outline
    // that DrawShape paints.
    CreateDeviceRectRgn(pDC, region, rect);
}

// Computed from the full box, not from the body that DrawBoxFrame returns. For a box at 100,100
// the zone runs to 110,110 without relief, and from 105,105 to 120,120 with it.
CRect CViewerDataObject::GetDetailMarkerZone() const
{
    const CRect box = NormalizedRect(m_rect);
    const int r = HasRelief() ? kReliefWidth : 0;
    return CRect(box.left + r, box.top + r, box.left + 2 * r + 10, box.top + 2 * r + 10);
}

void CViewerDataObject::DrawDetailMarker(CDC* pDC, const CRect& body, int)
{
    if (!ShowsDetailMarker())
        return;
    CBrush gray;
    gray.CreateStockObject(GRAY_BRUSH);
    // The body passed in already lies inside the bevel, so no relief offset is added here.
    const CRect marker(body.left, body.top, body.left + 10, body.top + 10);
    pDC->FillRect(&marker, &gray);
}

void CViewerDataObject::DrawSeparator(CDC* pDC, const CRect& body, int y, int reliefSet, BOOL monochrome)
{
    CStyleTables* tables = GetStyleTables();
    if (reliefSet && tables) {
        // Two adjoining lines in different pens of the relief set form a groove. Only this first
        // call's return value is kept: it is the caller's pen, whereas the second call would
        // return the pen selected here.
        CPen* previous = tables->SelectSetPen3(pDC, reliefSet);
        pDC->MoveTo(body.left, y);
        pDC->LineTo(body.right, y);
        tables->SelectSetPen1(pDC, reliefSet);
        pDC->MoveTo(body.left, y + 1);
        pDC->LineTo(body.right, y + 1);
        if (previous)
            pDC->SelectObject(previous);
        return;
    }
    const CStyleSymbole* style = GetStyle();
    CPen* previous = tables && style ? tables->SelectPen(pDC, style->m_nPen, monochrome) : nullptr;
    pDC->MoveTo(body.left, y);
    pDC->LineTo(body.right, y);
    if (previous)
        pDC->SelectObject(previous);
}

// Paints shadow, frame, header line and marker, and returns the area left for text and rows. The
// relief set used, 0 for a flat box, is handed back through the optional pointer.
CRect CViewerDataObject::DrawBoxFrame(CDC* pDC, BOOL monochrome, int* reliefSet)
{
    CRect body = NormalizedRect(m_rect);
    const CStyleSymbole* style = GetStyle();
    CStyleTables* tables = GetStyleTables();
    // Pens, brushes and modes selected below are all undone by the matching RestoreDC, so the
    // helpers' return values can be ignored.
    const int saved = pDC->SaveDC();

    // The shadow is painted first, and the body then gives up 5 units on the right and bottom so
    // that it covers all but a strip. A 100 by 60 box has its shadow from 5,5 to 100,60 and its
    // body from 0,0 to 95,55.
    if (style && style->m_bShadow && body.Width() > kShadowOffset && body.Height() > kShadowOffset) {
        if (tables) {
            tables->SelectNullPen(pDC);
            tables->SelectShadowBrush(pDC, monochrome);
        }
        const CRect shadow(body.left + kShadowOffset, body.top + kShadowOffset, body.right, body.bottom);
        DrawShape(pDC, &shadow);
        body.right -= kShadowOffset;
        body.bottom -= kShadowOffset;
    }

    // Relief needs the style tables for its pens and brushes, so without them the flat branch is
    // taken even if the style asks for relief.
    const int set = style && tables ? style->m_nRelief : 0;
    if (set) {
        CRect inner = body;
        // A side of 10 units or less isn't inset, since taking 5 from both ends would leave
        // nothing or turn the rectangle inside out.
        if (inner.Width() > 2 * kReliefWidth) {
            inner.left += kReliefWidth;
            inner.right -= kReliefWidth;
        }
        if (inner.Height() > 2 * kReliefWidth) {
            inner.top += kReliefWidth;
            inner.bottom -= kReliefWidth;
        }
        tables->SelectSetPen2(pDC, set);
        tables->SelectSetBrush1(pDC, set);
        DrawShape(pDC, &body);
        // This outlines the lower right half of the bevel. Its edge from the inner top right to
        // the inner bottom left cuts across the face, which is why the inner shape must be painted
        // after the fill.
        const POINT bevel[5] = {{body.left, body.bottom},  {body.right, body.bottom}, {body.right, body.top},
                                {inner.right, inner.top}, {inner.left, inner.bottom}};
        CRgn polygon;
        CreateDevicePolygonRgn(pDC, polygon, bevel, 5);
        CRgn outer;
        CreateShapeRegion(pDC, outer, body);
        // Keeps the dark fill within the box outline, which matters when CreateShapeRegion yields
        // something other than the full rectangle.
        polygon.CombineRgn(&polygon, &outer, RGN_AND);
        if (CBrush* dark = tables->GetSetBrush3(set))
            pDC->FillRgn(&polygon, dark);
        tables->SelectSetBrush2(pDC, set);
        DrawShape(pDC, &inner);
        // From here on the body is the inner face, so the header line, the marker and the caller's
        // text all stay clear of the bevel.
        body = inner;
        if (body.top + m_nHeaderHeight < body.bottom)
            DrawSeparator(pDC, body, body.top + m_nHeaderHeight, set, monochrome);
        DrawDetailMarker(pDC, body, set);
    } else {
        pDC->SetBkMode(style && style->m_bOpaque ? OPAQUE : TRANSPARENT);
        if (tables && style)
            tables->SelectPen(pDC, style->m_nPen, monochrome);
        // A style that isn't opaque gets the null brush, so what lies behind the box shows
        // through.
        if (tables && style && style->m_bOpaque)
            tables->SelectBrush(pDC, style->m_nBrush, monochrome);
        else
            pDC->SelectStockObject(NULL_BRUSH);
        DrawShape(pDC, &body);
        if (body.top + m_nHeaderHeight < body.bottom) {
            pDC->MoveTo(body.left, body.top + m_nHeaderHeight);
            pDC->LineTo(body.right, body.top + m_nHeaderHeight);
        }
        DrawDetailMarker(pDC, body, 0);
    }
    pDC->RestoreDC(saved);
    if (reliefSet)
        *reliefSet = set;
    return body;
}

void CViewerDataObject::DrawHeaderText(CDC* pDC, BOOL monochrome, const CRect& body, const CString& text,
                                       const CString& second)
{
    const CStyleSymbole* style = GetStyle();
    CStyleTables* tables = GetStyleTables();
    const int saved = pDC->SaveDC();
    if (tables && style) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    } else if (monochrome) {
        pDC->SetTextColor(RGB(0, 0, 0));
    }
    // The x given to ExtTextOut is now the middle of the text, so it is computed as the middle of
    // the clip rectangle.
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SetBkMode(TRANSPARENT);
    // The clip keeps the text's whole line (header height less its 5-unit margin): our fonts put the
    // underscore on the line's last row, which a bottom of header height - 3 would cut.
    CRect clip(body.left + 3, body.top + 3, body.right - 3, body.top + m_nHeaderHeight - 2);
    // Leaves room for the marker's 10 units. This also moves the centre of the text 5 units to the
    // right, so it must precede the computation of x.
    if (ShowsDetailMarker())
        clip.left += 10;
    const int x = clip.left + clip.Width() / 2;
    pDC->ExtTextOut(x, clip.top, ETO_CLIPPED, &clip, text);
    // Half the clip height is one line when the header was measured with two. Two lines of 16 give
    // a header height of 37 and a clip of 32, so the second line starts 16 below the first.
    if (!second.IsEmpty())
        pDC->ExtTextOut(x, clip.top + clip.Height() / 2, ETO_CLIPPED, &clip, second);
    pDC->RestoreDC(saved);
}

// --- CViewerConceptualData -------------------------------------------------------------------

CViewerConceptualData::~CViewerConceptualData()
{
    // The box owns the figures in m_pastedRows until they are moved elsewhere, unlike its rows,
    // which it knows only by id.
    for (POSITION pos = m_pastedRows.GetHeadPosition(); pos;)
        delete m_pastedRows.GetNext(pos);
}

void CViewerConceptualData::Serialize(CArchive& ar)
{
    CViewerDataObject::Serialize(ar);
    // The clipboard gets the row figures themselves, because ids alone couldn't be resolved after
    // a paste. On loading they go to m_pastedRows and not to m_rows, as they don't belong to a
    // document's rows yet.
    if (ar.IsClipboardMode()) {
        if (ar.IsStoring()) {
            CObList rows;
            for (int position = GetFirstRowPosition(); position >= 0;)
                if (CFigure* row = GetNextRowFigure(position))
                    rows.AddTail(row);
            rows.Serialize(ar);
        } else {
            m_pastedRows.Serialize(ar);
        }
        return;
    }
    // The sequence of the five lists is the storage format. Changing it here would load ids into
    // the wrong lists.
    for (VRLongDWordArray* ids : {&m_rows, &m_legLinks, &m_constraintLinks, &m_inheritanceLinks, &m_ruleLinks})
        ids->Serialize(ar);
}

WORD CViewerConceptualData::DeleteDependents(WORD mode)
{
    // Rows and links go first, while the box is still complete; the base class then releases the
    // hidden items.
    for (VRLongDWordArray* ids : {&m_rows, &m_legLinks, &m_constraintLinks, &m_inheritanceLinks, &m_ruleLinks})
        DeleteListedFigures(*ids, 99);
    return CViewerDataObject::DeleteDependents(mode);
}

void CViewerConceptualData::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerConceptualData;
    CViewerDataObject::Clone(copy, a, b, withIdentity);
    auto* target = dynamic_cast<CViewerConceptualData*>(*copy);
    // The ids name figures belonging to this box. Copying them without identity would leave two
    // boxes claiming the same rows and links.
    if (!target || !withIdentity)
        return;
    target->m_rows.Copy(m_rows);
    target->m_legLinks.Copy(m_legLinks);
    target->m_constraintLinks.Copy(m_constraintLinks);
    target->m_inheritanceLinks.Copy(m_inheritanceLinks);
    target->m_ruleLinks.Copy(m_ruleLinks);
}

void CViewerConceptualData::UpdateLinks()
{
    if (!m_pDocument || !modeldoc::IsLinkUpdateOn(m_pDocument))
        return;
    for (VRLongDWordArray* ids : {&m_legLinks, &m_constraintLinks, &m_inheritanceLinks, &m_ruleLinks})
        InvalidateFigures(m_pDocument, *ids);
    // Rows can have links of their own, so they are asked to update them after the box's four
    // lists are done.
    for (int position = GetFirstRowPosition(); position >= 0;)
        if (CFigure* row = GetNextRowFigure(position))
            row->UpdateLinks();
}

void CViewerConceptualData::DrawItems(CDC* pDC, BOOL monochrome)
{
    for (int position = GetFirstRowPosition(); position >= 0;)
        if (CFigure* row = GetNextRowFigure(position))
            row->Draw(pDC, monochrome);
}

void CViewerConceptualData::InvalidateItems()
{
    // Without a view for the sub-model there is nowhere to register the rows, and the loop doesn't
    // start.
    CDiagramState* state = GetSubModelView();
    for (int position = GetFirstRowPosition(); state && position >= 0;)
        if (CFigure* row = GetNextRowFigure(position))
            state->AddToSelection(row);
}

// Only the property rows are tested. If rows overlap, the first in list order wins.
CFigure* CViewerConceptualData::FindLinkAt(CPoint point)
{
    for (int position = GetFirstRowPosition(); position >= 0;)
        if (CFigure* row = GetNextRowFigure(position); row && row->ContainsPoint(point))
            return row;
    return nullptr;
}

// Rows are moved by the distance the corner really travelled, measured after the base class has
// acted. Going from 10,10 to 30,15 shifts each row by 20,5; a resize that keeps the corner leaves
// them in place.
void CViewerConceptualData::MoveTo(const CRect& rect, CDiagramState* state)
{
    const CPoint before = NormalizedRect(m_rect).TopLeft();
    CViewerDataObject::MoveTo(rect, state);
    const CPoint after = NormalizedRect(m_rect).TopLeft();
    if (after == before)
        return;
    for (int position = GetFirstRowPosition(); position >= 0;)
        if (CFigure* row = GetNextRowFigure(position))
            row->MoveItemBy(after.x - before.x, after.y - before.y);
}

// Brings the row figures in line with the object's properties and the display options: rows that
// are hidden or no longer to be shown are deleted, and missing ones are added if they pass the
// tests.
void CViewerConceptualData::SyncItemFigures()
{
    auto* object = DYNAMIC_DOWNCAST(CConceptualData, GetModelObject());
    if (!object || !m_pDocument)
        return;
    for (int position = object->GetFirstPropertyPos(); position >= 0;) {
        CMessageObject* property = object->GetNextProperty(position);
        if (!property)
            continue;
        const BOOL hidden = IsItemHidden(property);
        if (CFigure* row = FindItemFigure(property)) {
            if (!row->IsItemShown() || hidden)
                modeldoc::DeleteObject(m_pDocument, row, 99);
            continue;
        }
        const auto* item = DYNAMIC_DOWNCAST(CDataItem, property);
        // Item class 0 is shown regardless of the nested option; other classes need it switched
        // on. The kind test below applies as well, and a property that isn't a data item counts as
        // a non-identifier.
        const BOOL levelShown = property->GetItemClass() == 0 || OptionOn(this, kNestedItemsOption);
        const BOOL kindShown = OptionOn(this, item && item->IsIdentifier() ? kIdentifierItemsOption : kOtherItemsOption);
        // AddItemFigure stands last so that a figure is created only when all the tests have
        // passed.
        if (levelShown && kindShown && !hidden && AddItemFigure(property))
            property->ResetViewerStyles();
    }
}

CFigure* CViewerConceptualData::FindItemFigure(const CMessageObject* item) const
{
    return FindFigureOfObject(m_rows, item);
}

// Passes the property's place in the object as the sort key, so a new row lands in property order
// rather than at the end.
CFigure* CViewerConceptualData::AddItemFigure(CMessageObject* item)
{
    auto* object = DYNAMIC_DOWNCAST(CConceptualData, GetModelObject());
    if (!object)
        return nullptr;
    return InsertItemFigure([object](const CMessageObject* o) { return object->FindPropertyId(o->GetId()); }, m_rows,
                            item);
}

void CViewerConceptualData::TakeItemFigure(CFigure* row)
{
    // A row already listed for its object is left alone, which keeps a repeated call from adding
    // its id twice.
    if (!row || FindFigureOfObject(m_rows, row->GetModelObject()) == row)
        return;
    PrepareModify();
    m_rows.Add(static_cast<DWORD>(row->GetId()));
    if (auto* item = DYNAMIC_DOWNCAST(CViewerDataItem, row))
        item->SetOwnerFigure(this);
}

void CViewerConceptualData::SetRowOrder(const CObList& figures) { SetIdsFromFigures(m_rows, figures); }

int CViewerConceptualData::RemoveRowFigure(const CFigure* row) { return RemoveIdFrom(m_rows, row); }

// Stacks the rows from the top of the area and gives them one common width, starting from the
// width the header needs. With an area 100 wide and rows of 80 by 14 and 120 by 16, the area
// becomes 120 by 30. If no row can be measured, the area is left unchanged and FALSE is returned.
BOOL CViewerConceptualData::LayoutItems(CDC* pDC, RECT* area, int)
{
    int width = area->right - area->left;
    int y = area->top;
    int total = 0;
    BOOL shown = FALSE;
    for (int position = GetFirstRowPosition(); position >= 0;) {
        auto* row = DYNAMIC_DOWNCAST(CViewerPropriete, GetNextRowFigure(position));
        if (!row)
            continue;
        // Each row is offered an empty rectangle at the current y and MeasureLine enlarges it; its
        // height decides where the next row starts.
        CRect io(area->left, y, area->left, y);
        if (!row->MeasureLine(pDC, &io))
            continue;
        y += io.Height();
        total += io.Height();
        width = std::max(width, static_cast<int>(io.Width()));
        shown = TRUE;
    }
    // A second pass is needed because the widest row is known only after all have been measured.
    for (int position = GetFirstRowPosition(); position >= 0;)
        if (CFigure* row = GetNextRowFigure(position)) {
            const CRect r = row->GetRect();
            row->SetRect(r.left, r.top, r.left + width, r.bottom);
        }
    if (shown) {
        area->right = area->left + width;
        area->bottom = area->top + total;
    }
    return shown;
}

// The link's model object, not its figure class, decides the list. Other kinds yield null, which
// makes adding and removing return -1.
VRLongDWordArray* CViewerConceptualData::LinkArrayOf(CFigure* link)
{
    switch (LinkFigureTypeCode(link)) {
    case CPatte::kTypeCode: return &m_legLinks;
    case CPatteContrainte::kTypeCode: return &m_constraintLinks;
    case CPatteHeritage::kTypeCode: return &m_inheritanceLinks;
    case CPatteRegle::kTypeCode: return &m_ruleLinks;
    default: return nullptr;
    }
}

int CViewerConceptualData::AddLinkFigure(CFigure* link, int)
{
    PrepareModify();
    VRLongDWordArray* ids = LinkArrayOf(link);
    return ids ? static_cast<int>(ids->Add(static_cast<DWORD>(link->GetId()))) : -1;
}

int CViewerConceptualData::RemoveLinkFigure(CFigure* link, int)
{
    PrepareModify();
    VRLongDWordArray* ids = LinkArrayOf(link);
    return ids ? RemoveIdFrom(*ids, link) : -1;
}

void CViewerConceptualData::RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures)
{
    // The row list is left out on purpose of this walk's scope: CopyToView copies the rows
    // together with the box.
    for (VRLongDWordArray* ids : {&m_legLinks, &m_constraintLinks, &m_inheritanceLinks, &m_ruleLinks})
        CopyLinkFigures(m_pDocument, target, *ids, oldToNewFigures);
}

// Copies the box, then each row, and binds the row copies to the new object's properties. The new
// object has properties of its own, so they are paired by short name, the first match being taken.
CFigure* CViewerConceptualData::CopyToView(CVuePartielle* target, POINT* offset, CMessageObject* newObject)
{
    CFigure* copied = CViewerDataObject::CopyToView(target, offset, newObject);
    auto* copy = DYNAMIC_DOWNCAST(CViewerConceptualData, copied);
    if (!copy)
        return copied;
    const auto* newData = DYNAMIC_DOWNCAST(CConceptualData, newObject);
    for (int position = GetFirstRowPosition(); position >= 0;) {
        auto* row = DYNAMIC_DOWNCAST(CViewerDataItem, GetNextRowFigure(position));
        if (!row)
            continue;
        const auto* property = DYNAMIC_DOWNCAST(CDataItem, row->GetModelObject());
        CMessageObject* match = nullptr;
        // Starting at -1 skips the search when there is no new object or the row has no data item;
        // the row is then copied with a null match.
        for (int p = newData && property ? newData->GetFirstPropertyPos() : -1; p >= 0 && !match;) {
            const auto* candidate = DYNAMIC_DOWNCAST(CDataItem, newData->GetNextProperty(p));
            if (candidate && candidate->ShortName() == property->ShortName())
                match = const_cast<CDataItem*>(candidate);
        }
        auto* rowCopy = DYNAMIC_DOWNCAST(CViewerDataItem, row->CopyToView(target, offset, match));
        if (!rowCopy)
            continue;
        // The row list being changed belongs to the copy, so it is the copy that is prepared for
        // modification.
        copy->PrepareModify();
        copy->m_rows.Add(static_cast<DWORD>(rowCopy->GetId()));
        rowCopy->SetOwnerFigure(copy);
    }
    if (const auto* data = DYNAMIC_DOWNCAST(CConceptualData, copy->GetModelObject()))
        for (int p = data->GetFirstPropertyPos(); p >= 0;)
            if (CMessageObject* property = data->GetNextProperty(p); property && IsItemHidden(property))
                copy->HideItem(property);
    return copy;
}

// Deletes the pasted rows whose model object has no counterpart in the map, and keeps those that
// can still be attached to a property.
void CViewerConceptualData::ClearPastedItemFigures(CMapIdToOb* oldToNewObjects)
{
    for (POSITION pos = m_pastedRows.GetHeadPosition(); pos;) {
        // GetNext moves on before the entry is removed, so the current position is kept apart;
        // removing it doesn't disturb the walk.
        const POSITION at = pos;
        CObject* held = m_pastedRows.GetNext(pos);
        auto* row = DYNAMIC_DOWNCAST(CFigure, held);
        CObject* mapped = nullptr;
        if (row && oldToNewObjects && oldToNewObjects->Lookup(row->GetModelObjectId(), mapped) && mapped)
            continue;
        m_pastedRows.RemoveAt(at);
        delete held;
    }
}

namespace {

// The pasted row's look goes into the new row, which keeps its id, sub-model
// and document.
void CloneKeepingIdentity(CFigure* pasted, CFigure* row)
{
    const LONG id = row->GetId();
    const SHORT subModel = row->GetSubModelId();
    CMessageDoc* document = row->GetDocument();
    // Passing the address of an existing figure makes Clone fill that figure instead of allocating
    // a new one.
    CVRObject* target = row;
    pasted->Clone(&target, 0, 0xFFFF, FALSE);
    row->SetId(id);
    row->SetSubModelId(subModel);
    row->SetDocument(document);
}

} // namespace

// Merges the rows read from the clipboard into the new box. For each property, the pasted row
// mapped to it lends its look to a newly added row; then leftovers are set aside, hidden items are
// translated and the rows are sorted.
void CViewerConceptualData::CopyItemFiguresFrom(CMapIdToOb* oldToNewFigures, CFigure* newFigure,
                                                CMapIdToOb* oldToNewObjects, CObList* discard)
{
    auto* newBox = DYNAMIC_DOWNCAST(CViewerConceptualData, newFigure);
    const auto* data = newBox ? DYNAMIC_DOWNCAST(CConceptualData, newBox->GetModelObject()) : nullptr;
    const auto toDiscard = [discard](CObject* row) {
        if (discard && !discard->Find(row))
            discard->AddTail(row);
    };
    if (data) {
        ClearPastedItemFigures(oldToNewObjects);
        for (int p = data->GetFirstPropertyPos(); p >= 0;) {
            CMessageObject* property = data->GetNextProperty(p);
            if (!property)
                continue;
            for (POSITION pos = m_pastedRows.GetHeadPosition(); pos;) {
                const POSITION at = pos;
                auto* pasted = DYNAMIC_DOWNCAST(CFigure, m_pastedRows.GetNext(pos));
                CObject* mapped = nullptr;
                if (!pasted || !oldToNewObjects || !oldToNewObjects->Lookup(pasted->GetModelObjectId(), mapped) || mapped != property)
                    continue;
                // A row the box already has for this property is kept. The pasted one then stays
                // in the list and is collected with the leftovers further down.
                if (!newBox->FindItemFigure(property))
                    if (CFigure* row = newBox->AddItemFigure(property)) {
                        CloneKeepingIdentity(pasted, row);
                        // Registered under the pasted row's id, so later lookups of that old id
                        // find the new row.
                        if (oldToNewFigures)
                            oldToNewFigures->SetAt(pasted->GetId(), row);
                        m_pastedRows.RemoveAt(at);
                        toDiscard(pasted);
                    }
                break;
            }
        }
    }
    while (!m_pastedRows.IsEmpty())
        toDiscard(m_pastedRows.RemoveHead());
    // Only a box read from the clipboard hands its hidden items over.
    if (newBox && newBox != this && oldToNewObjects) {
        // Hidden ids still refer to the source objects and are translated through the map. Ids
        // without an entry are dropped, and HideItem ignores a null result.
        for (int i = 0; i < m_hiddenItems.GetSize(); ++i) {
            CObject* mapped = nullptr;
            if (oldToNewObjects && oldToNewObjects->Lookup(static_cast<LONG>(m_hiddenItems[i]), mapped))
                newBox->HideItem(DYNAMIC_DOWNCAST(CMessageObject, mapped));
        }
        m_hiddenItems.RemoveAll();
    }
    if (newBox && data) {
        // The rows follow the properties' order whatever order the clipboard held.
        CObList order;
        for (int p = data->GetFirstPropertyPos(); p >= 0;)
            if (CFigure* row = newBox->FindItemFigure(data->GetNextProperty(p)))
                order.AddTail(row);
        // The list is rebuilt from the properties alone, so an id whose figure shows none of them
        // is no longer listed.
        newBox->SetRowOrder(order);
        newBox->SetUpdatePending(TRUE);
    }
}

// Disposes of pasted rows that were not merged. The map entry under a row's id is removed before
// the row is deleted, so later steps don't look up a figure that is gone.
void CViewerConceptualData::RemapItemFigures(CMapIdToOb* oldToNewFigures)
{
    while (!m_pastedRows.IsEmpty()) {
        CObject* held = m_pastedRows.RemoveHead();
        CObject* mapped = nullptr;
        if (auto* row = DYNAMIC_DOWNCAST(CFigure, held); row && oldToNewFigures && oldToNewFigures->Lookup(row->GetId(), mapped))
            oldToNewFigures->RemoveKey(row->GetId());
        delete held;
    }
}

void CViewerConceptualData::OpenEditor(CWnd* parent, int)
{
    if (!m_pDocument)
        return;
    // Both early exits come before the undo block is opened, so BeginUndo and EndUndo stay paired.
    CConceptualDialogHost* host = GetConceptualDialogHost();
    if (!host)
        return;
    const CVuePartielle* subModel = GetSubModel();
    // One undo block around the whole dialog: one undo takes back all it did.
    modeldoc::BeginUndo(m_pDocument, kUndoObjectProperties);
    // The refit after OK happens inside the undo block, so undoing the edit restores the box size
    // too. On cancel the box isn't refitted, but the block is still closed.
    if (host->EditDataItems(parent, subModel ? subModel->GetView() : nullptr, m_pDocument, GetModelObject(), this,
                            nullptr, nullptr) == IDOK)
        Invalidate();
    modeldoc::EndUndo(m_pDocument, kUndoObjectProperties);
}
