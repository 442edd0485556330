/*
 * Stores, sizes and draws the circular figures of constraints, and joins a new constraint to the
 * selected figures. CViewerRegle holds the two layout words, CViewerContrainte adds the ids of its
 * leg figures, and the three classes at the end differ in what Clone creates and which style they
 * take. A refresh goes through Invalidate: FitToContents measures the symbol, records the text
 * offset and sets the rectangle, then the legs are refreshed. Draw uses the stored offset without
 * measuring, so a fit has to come first after the symbol or style changes.
 */
#include "diagram/viewers/ViewerContrainte.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/viewers/LegFigureIds.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "document/ModelAccess.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "platform/core/Archive.h"
#include "platform/draw/DC.h"

#include <algorithm>

IMPLEMENT_SERIAL(CViewerRegle, CViewerMethodObject, 0)
IMPLEMENT_SERIAL(CViewerContrainte, CViewerRegle, 0)
IMPLEMENT_SERIAL(CViewerContrainteInter, CViewerContrainte, 0)
IMPLEMENT_SERIAL(CViewerContrainteSpecialisation, CViewerContrainte, 0)
IMPLEMENT_SERIAL(CViewerContrainteUnicite, CViewerContrainte, 0)

namespace {

constexpr int kDetailOption = 26;
constexpr int kUniquenessStyle = 12;
constexpr int kInterStyle = 13;
constexpr int kSpecialisationStyle = 14;
// The circle's diameter over the symbol's longer side: 6/5, times twice
// this truncated value of the square root of one half.
constexpr double kHalfRoot = 0.707106782373095;

void Ellipse(CDC* pDC, const CRect& r) { pDC->Ellipse(&r); }

BOOL IsInheritanceType(WORD type) { return type == CHeritageSurEntite::kTypeCode || type == CHeritageSurRelation::kTypeCode; }

} // namespace

// --- CViewerRegle ----------------------------------------------------------------------------

void CViewerRegle::Serialize(CArchive& ar)
{
    CViewerMethodObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_wTextOffset << static_cast<WORD>(m_nRuleDisplay);
        return;
    }
    // The field is an int but only 16 bits are stored, so it is read through a WORD to keep the
    // archive in step. Only the low 16 bits survive: 65537 would come back as 1.
    WORD display = 0;
    ar >> m_wTextOffset >> display;
    m_nRuleDisplay = display;
}

void CViewerRegle::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // Each override allocates when *copy is null and then calls its base, which finds an object
    // waiting and just fills in its own fields. The outermost Clone therefore decides the class of
    // the copy.
    if (!*copy)
        *copy = new CViewerRegle;
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
    if (auto* target = DYNAMIC_DOWNCAST(CViewerRegle, *copy)) {
        target->m_wTextOffset = m_wTextOffset;
        target->m_nRuleDisplay = m_nRuleDisplay;
    }
}

void CViewerRegle::SetRuleDisplayWord(int word) { ModifyField(m_nRuleDisplay, word); }

void CViewerRegle::SetTextOffset(int offset) { ModifyField(m_wTextOffset, static_cast<WORD>(offset)); }

void CViewerRegle::TakeLegacyWords(WORD textOffset, WORD ruleDisplay)
{
    PrepareModify();
    m_wTextOffset = textOffset;
    m_nRuleDisplay = ruleDisplay;
}

// --- CViewerContrainte -----------------------------------------------------------------------

void CViewerContrainte::Serialize(CArchive& ar)
{
    CViewerRegle::Serialize(ar);
    legfigures::Serialize(ar, m_legFigures);
}

void CViewerContrainte::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerContrainte;
    CViewerRegle::Clone(copy, a, b, withIdentity);
    // The ids name existing leg figures, so a copy without identity starts with none; otherwise
    // two constraints would claim the same legs and DeleteDependents on one would delete them for
    // both.
    auto* target = DYNAMIC_DOWNCAST(CViewerContrainte, *copy);
    if (target && withIdentity)
        target->m_legFigures.Copy(m_legFigures);
}

WORD CViewerContrainte::DeleteDependents(WORD mode)
{
    DeleteFigures(m_pDocument, m_legFigures);
    // The ids are dropped at once, so the rest of the deletion cannot look up a figure that is
    // gone.
    m_legFigures.RemoveAll();
    return CViewerRegle::DeleteDependents(mode);
}

void CViewerContrainte::UpdateLinks()
{
    if (m_pDocument && modeldoc::IsLinkUpdateOn(m_pDocument))
        InvalidateFigures(m_pDocument, m_legFigures);
}

void CViewerContrainte::RegisterInView(CMapIdToOb* map)
{
    CViewerRegle::RegisterInView(map);
    legfigures::RegisterWithEnds(m_pDocument, m_legFigures, map);
}

void CViewerContrainte::Invalidate()
{
    CViewerRegle::Invalidate();
    // While the document collects redraws, the figure keeps its present size and its legs are left
    // alone; only the base part has run.
    if (m_pDocument && modeldoc::IsRedrawCollection(m_pDocument))
        return;
    // The order matters: the new rectangle must be set before the figure is redrawn and before the
    // legs that end on it are refreshed.
    FitToContents();
    Redraw();
    UpdateLinks();
}

BOOL CViewerContrainte::IsDetailShown() const { return GetDisplayOption(kDetailOption, FALSE) & 0xFFFF; }

void CViewerContrainte::RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures)
{
    CopyLinkFigures(m_pDocument, target, m_legFigures, oldToNewFigures);
}

int CViewerContrainte::AddLinkFigure(CFigure* link, int)
{
    PrepareModify();
    // The kind is read from the link's model object, so a null link or one without an object gets
    // -1 like a link of another type, and the leg list stays as it was.
    const CMessageObject* object = link ? link->GetModelObject() : nullptr;
    if (!object || object->GetTypeCode() != CPatteContrainte::kTypeCode)
        return -1;
    return legfigures::Append(*this, m_legFigures, link);
}

int CViewerContrainte::RemoveLinkFigure(CFigure* link, int)
{
    PrepareModify();
    const CMessageObject* object = link ? link->GetModelObject() : nullptr;
    if (!object || object->GetTypeCode() != CPatteContrainte::kTypeCode)
        return -1;
    return legfigures::Remove(*this, m_legFigures, link);
}

BOOL CViewerContrainte::DrawShape(CDC* pDC, const RECT* rect)
{
    pDC->Ellipse(rect);
    return TRUE;
}

void CViewerContrainte::FitToContents()
{
    const CRect r = NormalizedRect(m_rect);
    const CStyleSymbole* style = GetStyle();
    const int relief = style && style->m_nRelief != 0 ? symbols::kRelief : 0;
    // Left and top stay fixed and the circle grows to the right and down. One relief margin is
    // added here, the second after the shadow.
    LONG right = r.left + relief;
    LONG bottom = r.top + relief;

    const auto* constraint = DYNAMIC_DOWNCAST(CContrainte, GetModelObject());
    const CSize text = symbols::MeasureLine(*this, constraint ? constraint->GetSymbolText() : CString());
    int longer = std::max(text.cx, text.cy);
    // Integer steps, each truncating: a symbol 10 wide and 16 high gives longer 16, then 96 / 5 =
    // 19, then 2 * 13 = 26. The diagonal of a 16 by 16 square is about 22.6, so the circle
    // encloses the text with a little room.
    longer = 6 * longer / 5;
    const int diameter = 2 * static_cast<int>(longer * kHalfRoot);
    right += diameter;
    bottom += diameter;
    // Centres the text vertically: with diameter 26, no relief and height 16 the offset is 5. Draw
    // adds it to the top of the body.
    SetTextOffset((diameter + relief - text.cy) / 2);

    if (style && style->m_bShadow) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    if (relief) {
        right += symbols::kRelief;
        bottom += symbols::kRelief;
    }
    SetRect(r.left, r.top, right, bottom);
}

void CViewerContrainte::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    if (!pDC || !style)
        return;
    CRect r = symbols::DrawShadow(pDC, *style, NormalizedRect(m_rect), monochrome, Ellipse);
    // Unlike a plain ellipse's, the relief leaves room for the symbol on its face.
    if (style->m_nRelief != 0)
        r = symbols::DrawRelief(pDC, *style, r, symbols::Outline::Ellipse, TRUE);
    else
        symbols::DrawPlainBody(pDC, *style, r, monochrome, Ellipse);

    const auto* constraint = DYNAMIC_DOWNCAST(CContrainte, GetModelObject());
    const CString text = constraint ? constraint->GetSymbolText() : CString();
    // Font, colour, alignment and background mode change below; restoring the saved state keeps
    // them from leaking into whatever is drawn next on this DC.
    const int saved = pDC->SaveDC();
    pDC->SetTextAlign(TA_CENTER);
    pDC->SetBkMode(TRANSPARENT);
    if (CStyleTables* tables = GetStyleTables()) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    }
    pDC->TextOut(r.left + (r.right - r.left) / 2, r.top + m_wTextOffset, text);
    pDC->RestoreDC(saved);
}

int CViewerContrainte::GetFirstLinkFigurePosition() const { return legfigures::First(m_legFigures); }

CFigure* CViewerContrainte::GetNextLinkFigure(int* position) const
{
    return position ? legfigures::Next(m_pDocument, m_legFigures, *position) : nullptr;
}

void CViewerContrainte::LinkToSelection()
{
    CVuePartielle* subModel = GetSubModel();
    auto* constraint = DYNAMIC_DOWNCAST(CContrainte, GetModelObject());
    if (!subModel || !constraint)
        return;
    // Each leg takes its entity and may-be-target flags from its second end
    // as it is connected.
    const auto join = [&](CMessageObject* object, CFigure* figure) {
        auto* end = DYNAMIC_DOWNCAST(CMethodObject, object);
        auto* endFigure = DYNAMIC_DOWNCAST(CViewerMessageObject, figure);
        if (!end || !endFigure)
            return;
        CMessageObject* leg = new CPatteContrainte;
        leg->PrepareModify();
        BOOL reuse = TRUE;
        ConnectLink(leg, constraint, end, reuse);
        CreateLinkViewer(leg, this, endFigure);
    };

    CHeritage* inheritance = nullptr;
    // Runs before the members are joined, because the inheritance found here narrows which of them
    // are accepted. Only the first one in selection order is used.
    if (constraint->AcceptsInheritanceLeg())
        for (int position = subModel->GetFirstSelectedPosition(); position >= 0;) {
            CFigure* figure = subModel->GetNextSelected(position);
            CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
            if (object && IsInheritanceType(object->GetTypeCode())) {
                inheritance = DYNAMIC_DOWNCAST(CHeritage, object);
                join(object, figure);
                break;
            }
        }

    const auto joinMembers = [&](WORD type, BOOL entities) {
        for (int position = subModel->GetFirstSelectedPosition(); position >= 0;) {
            CFigure* figure = subModel->GetNextSelected(position);
            CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
            if (!object || object->GetTypeCode() != type)
                continue;
            if (!constraint->AcceptsSide(entities) || !constraint->CanLinkTo(object))
                continue;
            // With an inheritance chosen, a member must be linked to it and must not be its
            // generic object. If it links generic A with B and C, and A, B, C and D are selected,
            // only B and C can be joined. Without an inheritance this test lets everything
            // through.
            if (inheritance && (!inheritance->FindLinkWith(DYNAMIC_DOWNCAST(CMethodObject, object), nullptr) ||
                                object == inheritance->GetGenericObject()))
                continue;
            join(object, figure);
        }
    };
    // Two passes over the selection, so legs to relationships are created before legs to entities
    // whatever the selection order.
    joinMembers(CRelation::kTypeCode, FALSE);
    joinMembers(CEntite::kTypeCode, TRUE);
}

// --- The three kinds -------------------------------------------------------------------------

void CViewerContrainteInter::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerContrainteInter;
    CViewerContrainte::Clone(copy, a, b, withIdentity);
}

int CViewerContrainteInter::ApplyDefaultStyle()
{
    // The index is both set and returned, so a caller learns the style without reading it back.
    SetStyleIndex(kInterStyle);
    return kInterStyle;
}

void CViewerContrainteSpecialisation::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerContrainteSpecialisation;
    CViewerContrainte::Clone(copy, a, b, withIdentity);
}

int CViewerContrainteSpecialisation::ApplyDefaultStyle()
{
    SetStyleIndex(kSpecialisationStyle);
    return kSpecialisationStyle;
}

void CViewerContrainteUnicite::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerContrainteUnicite;
    CViewerContrainte::Clone(copy, a, b, withIdentity);
}

int CViewerContrainteUnicite::ApplyDefaultStyle()
{
    SetStyleIndex(kUniquenessStyle);
    return kUniquenessStyle;
}
