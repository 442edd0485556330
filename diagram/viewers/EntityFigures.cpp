/*
 * Draws and measures the boxes of entities and relationships. Both build their header text,
 * measure it and pick a state-dependent style through the same local helpers, then draw in the
 * same order: frame, header, rows. A relationship adds a rounded outline, whose saved corner size
 * also shapes its region and its detail marker. It also links itself to the selected entities and,
 * when registered in a map, brings its legs and their entities along.
 */
#include "diagram/viewers/EntityFigures.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/viewers/DataItemFigures.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "foundation/MethodObject.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CViewerEntite, CViewerConceptualData, 0)
IMPLEMENT_SERIAL(CViewerRelation, CViewerConceptualData, 0)

namespace {

// Indexes passed to OptionOn, followed by indexes into the shared symbol styles; the two series
// are unrelated.
constexpr int kNamesOption = 1;
constexpr int kNumberSuffixOption = 6;
constexpr int kHistoryOption = 9;
constexpr int kEntityDetailOption = 23;
constexpr int kRelationDetailOption = 25;
constexpr int kEntityStyle = 1;
// An entity whose model subscribes to a reference entity, or one other models subscribe to.
constexpr int kSubscribedEntityStyle = 61;
constexpr int kReferentEntityStyle = 62;
constexpr int kRelationStyle = 2;
constexpr int kEntityState2Style = 45;
constexpr int kRelationState2Style = 46;


// The name, or the alias when names are off and it has one, then " (H)" for
// a historised object under option 9.
CString ConceptualHeader(const CFigure* figure, BOOL cutSuffix)
{
    // Without a conceptual object the text is empty, and Draw then draws no box at all.
    const auto* object = DYNAMIC_DOWNCAST(CConceptualData, figure->GetModelObject());
    if (!object)
        return CString();
    const CString alias = object->GetAlias();
    // With names off, CUSTOMER with the alias CUST shows CUST; an empty alias falls back to the
    // name.
    CString text = !OptionOn(figure, kNamesOption) && !alias.IsEmpty() ? alias : object->GetName();
    // The cut applies to an alias too. It must precede the " (H)" below, because a text ending in
    // that mark no longer ends in digits and would keep its suffix.
    if (cutSuffix && !OptionOn(figure, kNumberSuffixOption))
        text = CViewerRelation::CutNumberSuffix(text);
    if (object->IsHistorised() && OptionOn(figure, kHistoryOption))
        text += " (H)";
    return text;
}

// The result is the bare text extent from (0, 0), with no margin. The text is measured in the
// style's font, and the previous font is put back; without tables or a style, the font already
// selected in the device context counts.
void MeasureConceptualHeader(CFigure* figure, CDC* pDC, RECT* out, const CString& text)
{
    const CStyleSymbole* style = figure->GetStyle();
    CStyleTables* tables = GetStyleTables();
    CFont* previous = tables && style ? tables->SelectFont(pDC, style->m_nFont) : nullptr;
    const CSize size = pDC->GetTextExtent(text);
    if (previous)
        pDC->SelectObject(previous);
    *out = CRect(0, 0, size.cx, size.cy);
}

// Shared styles by the object's state in the sub-model; an own style stays.
CStyleSymbole* StateStyle(const CFigure* figure, int state2Style)
{
    // Index -1 marks a figure with its own style. The state is asked for the figure's sub-model,
    // so one object can look different in two sub-models. Null tells the caller to use its
    // ordinary style.
    if (figure->GetStyleIndex() != -1) {
        const auto* object = DYNAMIC_DOWNCAST(CMethodObject, figure->GetModelObject());
        if (object && object->HasSubModelState2(figure->GetSubModelId()))
            if (CStyleTables* tables = GetStyleTables())
                return tables->GetSymbolStyle(static_cast<SHORT>(state2Style));
    }
    return nullptr;
}

} // namespace

// --- CViewerEntite ---------------------------------------------------------------------------------

void CViewerEntite::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A derived class can create its own object and pass it down; nothing is allocated here then.
    if (!*copy)
        *copy = new CViewerEntite;
    CViewerConceptualData::Clone(copy, a, b, withIdentity);
}

int CViewerEntite::ApplyDefaultStyle()
{
    // Without a subscription mark the result is -1 and style 1 is used; otherwise 61 or 62.
    const int marked = SubscriptionStyle(this, kSubscribedEntityStyle, kReferentEntityStyle);
    const int style = marked != -1 ? marked : kEntityStyle;
    SetStyleIndex(style);
    return style;
}

// The state is looked up on each call and its style is not stored, so the figure returns to its
// ordinary style once the state no longer holds.
CStyleSymbole* CViewerEntite::GetStyle() const
{
    if (CStyleSymbole* style = StateStyle(this, kEntityState2Style))
        return style;
    return CViewerConceptualData::GetStyle();
}

BOOL CViewerEntite::IsDetailShown() const { return OptionOn(this, kEntityDetailOption); }

CString CViewerEntite::GetHeaderText() const { return ConceptualHeader(this, FALSE); }

void CViewerEntite::MeasureHeader(CDC* pDC, RECT* out) { MeasureConceptualHeader(this, pDC, out, GetHeaderText()); }

void CViewerEntite::Draw(CDC* pDC, BOOL monochrome)
{
    const CString text = GetHeaderText();
    if (text.IsEmpty())
        return;
    // The frame paints the body, so the header and rows have to come after it.
    const CRect body = DrawBoxFrame(pDC, monochrome, nullptr);
    DrawHeaderText(pDC, monochrome, body, text, CString());
    DrawItems(pDC, monochrome);
}

// --- CViewerRelation --------------------------------------------------------------------------------

void CViewerRelation::Serialize(CArchive& ar)
{
    CViewerConceptualData::Serialize(ar);
    if (ar.IsStoring()) {
        // The corner follows the base part as two 16-bit values, x then y; reading must keep the
        // same order and widths.
        ar << static_cast<SHORT>(m_corner.x) << static_cast<SHORT>(m_corner.y);
        return;
    }
    SHORT x = 0;
    SHORT y = 0;
    ar >> x >> y;
    m_corner = CPoint(x, y);
}

void CViewerRelation::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerRelation;
    CViewerConceptualData::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CViewerRelation*>(*copy))
        target->m_corner = m_corner;
}

int CViewerRelation::ApplyDefaultStyle()
{
    SetStyleIndex(kRelationStyle);
    return kRelationStyle;
}

CStyleSymbole* CViewerRelation::GetStyle() const
{
    if (CStyleSymbole* style = StateStyle(this, kRelationState2Style))
        return style;
    return CViewerConceptualData::GetStyle();
}

BOOL CViewerRelation::DrawShape(CDC* pDC, const RECT* rect)
{
    // The corner is the full width and height of the rounding ellipse, not a radius: 20 by 20
    // gives a radius of 10.
    return pDC->RoundRect(rect->left, rect->top, rect->right, rect->bottom, m_corner.x, m_corner.y);
}

BOOL CViewerRelation::IsDetailShown() const { return OptionOn(this, kRelationDetailOption); }

void CViewerRelation::SetCornerSize(CPoint corner)
{
    PrepareModify();
    m_corner = corner;
}

CString CViewerRelation::CutNumberSuffix(const CString& name)
{
    // For WORK_12, end goes from 7 to 5, the character before it is the underscore, and Left(4)
    // gives WORK. Only the last suffix goes: A_1_2 becomes A_1. Names such as 12 or _12 come back
    // whole, so the result is empty only for an empty name.
    int end = name.GetLength();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9')
        --end;
    if (end == 0 || name[end - 1] != '_')
        return name;
    const CString rest = name.Left(end - 1);
    return rest.IsEmpty() ? name : rest;
}

CString CViewerRelation::GetHeaderText() const { return ConceptualHeader(this, TRUE); }

void CViewerRelation::MeasureHeader(CDC* pDC, RECT* out) { MeasureConceptualHeader(this, pDC, out, GetHeaderText()); }

void CViewerRelation::Draw(CDC* pDC, BOOL monochrome)
{
    const CString text = GetHeaderText();
    if (text.IsEmpty())
        return;
    const CRect body = DrawBoxFrame(pDC, monochrome, nullptr);
    DrawHeaderText(pDC, monochrome, body, text, CString());
    DrawItems(pDC, monochrome);
}

void CViewerRelation::CreateShapeRegion(CDC* pDC, CRgn& region, const CRect& rect)
{
    // Regions are built in device units, so copies of the rectangle and corner are converted. A
    // mapping mode with an upward axis flips signs, hence the normalising and the absolute values.
    CRect device = rect;
    pDC->LPtoDP(&device);
    device.NormalizeRect();
    CSize corner(m_corner.x, m_corner.y);
    pDC->LPtoDP(&corner);
    region.CreateRoundRectRgn(device.left, device.top, device.right, device.bottom, std::abs(corner.cx),
                              std::abs(corner.cy));
}

CRect CViewerRelation::GetDetailMarkerZone() const
{
    CRect zone = CViewerConceptualData::GetDetailMarkerZone();
    // The marker is 12 wide here instead of 10, so the click zone grows by the same 2.
    zone.right += 2;
    return zone;
}

void CViewerRelation::DrawDetailMarker(CDC* pDC, const CRect& body, int reliefSet)
{
    if (!ShowsDetailMarker())
        return;
    CStyleTables* tables = GetStyleTables();
    // Colour set 0 means no relief; set 1 supplies the brush then.
    CBrush* dark = tables ? tables->GetSetBrush3(reliefSet ? reliefSet : 1) : nullptr;
    CRgn marker;
    CreateDeviceRectRgn(pDC, marker, CRect(body.left, body.top, body.left + 12, body.top + 10));
    CRgn shape;
    CreateShapeRegion(pDC, shape, body);
    // The marker sits in the rounded top-left corner; without this intersection its fill would
    // spill outside the outline.
    marker.CombineRgn(&marker, &shape, RGN_AND);
    if (dark)
        pDC->FillRgn(&marker, dark);
    // Only the right and bottom sides are drawn, as the other two lie on the body's edge.
    pDC->MoveTo(body.left + 12, body.top);
    pDC->LineTo(body.left + 12, body.top + 10);
    pDC->LineTo(body.left, body.top + 10);
}

void CViewerRelation::ConnectSelectedEntities()
{
    CVuePartielle* subModel = GetSubModel();
    auto* relation = DYNAMIC_DOWNCAST(CMethodObject, GetModelObject());
    if (!subModel || !relation)
        return;
    // The selection is walked to its end before any link figure is created, so adding figures
    // cannot disturb the walk. The list only borrows the figures.
    CObList entities;
    for (int position = subModel->GetFirstSelectedPosition(); position >= 0;) {
        auto* figure = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->GetNextSelected(position));
        const CMessageObject* shown = figure ? figure->GetModelObject() : nullptr;
        if (shown && shown->GetTypeCode() == CEntite::kTypeCode)
            entities.AddTail(figure);
    }
    for (POSITION pos = entities.GetHeadPosition(); pos;) {
        auto* figure = static_cast<CViewerMessageObject*>(entities.GetNext(pos));
        auto* entity = DYNAMIC_DOWNCAST(CMethodObject, figure->GetModelObject());
        if (!entity)
            continue;
        // Each entity gets a leg of its own, connected in the model before its figure is created.
        CMessageObject* leg = new CPatte;
        BOOL reuse = TRUE;
        ConnectLink(leg, relation, entity, reuse);
        CreateLinkViewer(leg, this, figure);
    }
}

void CViewerRelation::RegisterInView(CMapIdToOb* map)
{
    CViewerConceptualData::RegisterInView(map);
    if (!map)
        return;
    // The position has already advanced when a figure is tested, so skipping an id that names no
    // link figure cannot loop forever.
    for (int position = GetFirstLegPosition(); position >= 0;) {
        auto* link = DYNAMIC_DOWNCAST(CViewerMessageLink, GetNextLegFigure(position));
        if (!link)
            continue;
        map->SetAt(link->GetId(), link);
        CFigure* entity = link->GetSecondEndFigure();
        if (!entity)
            continue;
        map->SetAt(entity->GetId(), entity);
        if (m_pDocument) {
            // The extent is a reference, so the document's copy extent grows in place. A link may
            // run right to left or upwards, and a union needs ordered sides, hence the normalised
            // rectangles.
            CRect& extent = modeldoc::GetCopyExtent(m_pDocument);
            extent.UnionRect(extent, NormalizedRect(link->GetRect()));
            extent.UnionRect(extent, NormalizedRect(entity->GetRect()));
        }
        entity->RegisterInView(map);
    }
}
