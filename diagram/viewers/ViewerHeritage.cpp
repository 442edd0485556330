/*
 * Draws an inheritance as a triangle around its kind letters, keeps the legs attached to it and
 * can join a new one to the selected figures. Legs are held as figure ids in two lists, one for
 * constraint legs and one for inheritance legs, and the type of the link's model object decides
 * which list a link enters. Invalidate measures the letters, stores the text offset and the
 * rectangle, then redraws and refreshes both lists; Draw relies on that stored offset. The two
 * derived classes supply the object type that LinkToSelection filters by.
 */
#include "diagram/viewers/ViewerHeritage.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/viewers/LegFigureIds.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "document/ModelAccess.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "platform/core/Archive.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/DC.h"

#include <algorithm>

IMPLEMENT_SERIAL(CViewerHeritage, CViewerMethodObject, 0)
IMPLEMENT_SERIAL(CViewerHeritageSurEntite, CViewerHeritage, 0)
IMPLEMENT_SERIAL(CViewerHeritageSurRelation, CViewerHeritage, 0)

namespace {

constexpr UINT kInheritanceMenu = kMenuInheritance;
constexpr int kInheritanceStyle = 21;
constexpr int kDetailOption = 29;

CString SymbolOf(const CFigure& figure)
{
    // FitToContents and Draw both take their text here, so the triangle is sized for what is
    // drawn. A figure without an inheritance object gets a single space.
    const auto* inheritance = DYNAMIC_DOWNCAST(CHeritage, figure.GetModelObject());
    return inheritance ? inheritance->GetKindLetters() : CString(" ");
}

WORD LinkTypeOf(const CFigure* link)
{
    const CMessageObject* object = link ? link->GetModelObject() : nullptr;
    return object ? object->GetTypeCode() : 0;
}

} // namespace

void CViewerHeritage::Serialize(CArchive& ar)
{
    CViewerMethodObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_wTextOffset;
    else
        ar >> m_wTextOffset;
    // Reading and writing share this order: text offset, constraint legs, inheritance legs.
    // Swapping the two calls would load the ids of one kind into the other list.
    legfigures::Serialize(ar, m_constraintLegs);
    legfigures::Serialize(ar, m_inheritanceLegs);
}

void CViewerHeritage::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerHeritage;
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CViewerHeritage, *copy);
    if (!target)
        return;
    target->m_wTextOffset = m_wTextOffset;
    if (withIdentity) {
        target->m_constraintLegs.Copy(m_constraintLegs);
        target->m_inheritanceLegs.Copy(m_inheritanceLegs);
    }
}

WORD CViewerHeritage::DeleteDependents(WORD mode)
{
    DeleteFigures(m_pDocument, m_constraintLegs);
    m_constraintLegs.RemoveAll();
    DeleteFigures(m_pDocument, m_inheritanceLegs);
    m_inheritanceLegs.RemoveAll();
    return CViewerMethodObject::DeleteDependents(mode);
}

void CViewerHeritage::UpdateLinks()
{
    if (!m_pDocument || !modeldoc::IsLinkUpdateOn(m_pDocument))
        return;
    InvalidateFigures(m_pDocument, m_constraintLegs);
    InvalidateFigures(m_pDocument, m_inheritanceLegs);
}

UINT CViewerHeritage::GetContextMenuId() const { return kInheritanceMenu; }

void CViewerHeritage::RegisterInView(CMapIdToOb* map)
{
    CViewerMethodObject::RegisterInView(map);
    // Only the inheritance legs are registered with their end figures; the constraint legs are
    // left out here.
    legfigures::RegisterWithEnds(m_pDocument, m_inheritanceLegs, map);
}

void CViewerHeritage::Invalidate()
{
    CViewerMethodObject::Invalidate();
    if (m_pDocument && modeldoc::IsRedrawCollection(m_pDocument))
        return;
    FitToContents();
    Redraw();
    UpdateLinks();
}

int CViewerHeritage::ApplyDefaultStyle()
{
    SetStyleIndex(kInheritanceStyle);
    return kInheritanceStyle;
}

BOOL CViewerHeritage::IsDetailShown() const { return GetDisplayOption(kDetailOption, FALSE) & 0xFFFF; }

int CViewerHeritage::AddLinkFigure(CFigure* link, int)
{
    PrepareModify();
    switch (LinkTypeOf(link)) {
    case CPatteContrainte::kTypeCode: return legfigures::Append(*this, m_constraintLegs, link);
    // -1 is no position in the list, so the leg goes to the end.
    case CPatteHeritage::kTypeCode: return InsertLegFigure(-1, link);
    default: return -1;
    }
}

int CViewerHeritage::RemoveLinkFigure(CFigure* link, int)
{
    switch (LinkTypeOf(link)) {
    case CPatteContrainte::kTypeCode: return legfigures::Remove(*this, m_constraintLegs, link);
    case CPatteHeritage::kTypeCode: return RemoveLegFigure(link);
    default: return -1;
    }
}

BOOL CViewerHeritage::DrawShape(CDC* pDC, const RECT* rect)
{
    // Apex at the middle of the top edge, base along the bottom: a rectangle 48 by 24 at the
    // origin gives (24,0), (0,24) and (48,24). Polygon closes the outline itself.
    const POINT corners[3] = {
        {rect->left + (rect->right - rect->left) / 2, rect->top}, {rect->left, rect->bottom}, {rect->right, rect->bottom}};
    pDC->Polygon(corners, 3);
    return TRUE;
}

// The base class accepts nothing, so LinkToSelection creates legs only for a kind that overrides
// this.
BOOL CViewerHeritage::AcceptsLinkedType(short) const { return FALSE; }

void CViewerHeritage::FitToContents()
{
    const CSize text = symbols::MeasureLine(*this, SymbolOf(*this));
    const CRect r = NormalizedRect(m_rect);
    const int longer = std::max(text.cx, text.cy);
    // The triangle is twice as wide as it is high, so at depth y it is 2y across. Letters 12 wide
    // and 16 high give 48 by 24 and an offset of 8: there the triangle is 16 across, enough for
    // 12, and the text ends at 24, on the base.
    LONG right = r.left + 3 * longer;
    LONG bottom = r.top + (3 * longer) / 2;
    // The offset is assigned directly below, so the change is prepared here and not left to
    // SetRect.
    PrepareModify();
    m_wTextOffset = static_cast<WORD>(text.cy / 2);
    // Inheritances draw no relief: only a shadow adds to the size.
    if (const CStyleSymbole* style = GetStyle(); style && style->m_bShadow) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    SetRect(r.left, r.top, right, bottom);
}

void CViewerHeritage::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    if (!pDC || !style)
        return;
    // Shadow and body are both drawn through DrawShape, so they keep the same outline.
    const auto triangle = [this](CDC* dc, const CRect& r) { DrawShape(dc, &r); };
    const CRect r = symbols::DrawShadow(pDC, *style, NormalizedRect(m_rect), monochrome, triangle);
    symbols::DrawPlainBody(pDC, *style, r, monochrome, triangle);

    const int saved = pDC->SaveDC();
    if (CStyleTables* tables = GetStyleTables()) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    }
    pDC->SetTextAlign(TA_CENTER);
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(r.left + (r.right - r.left) / 2, r.top + m_wTextOffset, SymbolOf(*this));
    pDC->RestoreDC(saved);
}

short CViewerHeritage::GuessKindFromSelection() const
{
    const CVuePartielle* subModel = GetSubModel();
    int entities = 0;
    int relationships = 0;
    for (int position = subModel ? subModel->GetFirstSelectedPosition() : -1; position >= 0;) {
        const CFigure* figure = subModel->GetNextSelected(position);
        const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
        if (!object)
            continue;
        if (object->GetTypeCode() == CEntite::kTypeCode)
            ++entities;
        else if (object->GetTypeCode() == CRelation::kTypeCode)
            ++relationships;
    }
    // A mixed selection goes to the larger group and a tie to entities: 2 and 2 give
    // CHeritageSurEntite, 1 entity and 2 relationships give CHeritageSurRelation. A result of 0
    // means that neither was selected.
    if (entities > 0 && relationships > 0)
        return entities < relationships ? CHeritageSurRelation::kTypeCode : CHeritageSurEntite::kTypeCode;
    if (entities > 0)
        return CHeritageSurEntite::kTypeCode;
    if (relationships > 0)
        return CHeritageSurRelation::kTypeCode;
    return 0;
}

void CViewerHeritage::LinkToSelection()
{
    CVuePartielle* subModel = GetSubModel();
    auto* inheritance = DYNAMIC_DOWNCAST(CHeritage, GetModelObject());
    if (!subModel || !inheritance)
        return;
    const CFigure* primary = subModel->GetPrimaryMovable();
    for (int position = subModel->GetFirstSelectedPosition(); position >= 0;) {
        CFigure* figure = subModel->GetNextSelected(position);
        auto* endFigure = DYNAMIC_DOWNCAST(CViewerMessageObject, figure);
        auto* object = figure ? DYNAMIC_DOWNCAST(CMethodObject, figure->GetModelObject()) : nullptr;
        // Figures of another type are passed over, among them this inheritance's own figure when
        // it is part of the selection.
        if (!endFigure || !object || !AcceptsLinkedType(static_cast<short>(object->GetTypeCode())))
            continue;
        CMessageObject* leg = new CPatteHeritage;
        BOOL reuse = TRUE;
        ConnectLink(leg, inheritance, object, reuse);
        CreateLinkViewer(leg, this, endFigure);
        // The main leg is marked only once it is connected and has its figure. If the primary
        // figure was passed over above, no leg is marked here.
        if (figure == primary)
            if (auto* inheritanceLeg = DYNAMIC_DOWNCAST(CPatteHeritage, leg))
                inheritanceLeg->SetMainLeg(subModel->GetView(), 1);
    }
}

int CViewerHeritage::GetFirstLegPosition() const { return legfigures::First(m_inheritanceLegs); }

CFigure* CViewerHeritage::GetNextLegFigure(int& position) const
{
    return legfigures::Next(m_pDocument, m_inheritanceLegs, position);
}

int CViewerHeritage::InsertLegFigure(int position, CFigure* link)
{
    if (!link)
        return -1;
    // With three legs, position 1 puts the new id before the second leg and moves the later ones
    // up, while -1 or 3 appends.
    if (position < 0 || position >= m_inheritanceLegs.GetSize())
        return legfigures::Append(*this, m_inheritanceLegs, link);
    PrepareModify();
    m_inheritanceLegs.InsertAt(position, static_cast<DWORD>(link->GetId()));
    return position;
}

int CViewerHeritage::RemoveLegFigure(CFigure* link)
{
    return link ? legfigures::Remove(*this, m_inheritanceLegs, link) : -1;
}

void CViewerHeritage::TakeLegacyWord(WORD word)
{
    PrepareModify();
    m_wTextOffset = word;
}

// --- The two kinds ---------------------------------------------------------------------------

void CViewerHeritageSurEntite::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // The derived object must exist before the base runs, since CViewerHeritage::Clone would
    // otherwise create a plain CViewerHeritage, which accepts no linked type.
    if (!*copy)
        *copy = new CViewerHeritageSurEntite;
    CViewerHeritage::Clone(copy, a, b, withIdentity);
}

BOOL CViewerHeritageSurEntite::AcceptsLinkedType(short typeCode) const { return typeCode == CEntite::kTypeCode; }

void CViewerHeritageSurRelation::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerHeritageSurRelation;
    CViewerHeritage::Clone(copy, a, b, withIdentity);
}

BOOL CViewerHeritageSurRelation::AcceptsLinkedType(short typeCode) const { return typeCode == CRelation::kTypeCode; }
