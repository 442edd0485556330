/*
 * Sizes, draws and edits a business rule's sheet and keeps the ids of the leg figures attached to
 * it. Invalidate runs FitToContents, which measures the name and text and stores the rectangle,
 * text offset and line height; Draw relies on these stored values, so a change of name, text or
 * marker shows correctly only after a new fit. The marker tests and the marker size are shared by
 * fitting, drawing and click handling, which must agree on them. ListFor decides which of the
 * three lists a leg belongs to, both when it is added and when it is removed. Moving, copying,
 * deleting and saving then work through those lists, while dialogs are reached through host
 * objects that may be absent.
 */
#include "diagram/viewers/ViewerRegleGestion.h"

#include "diagram/BubbleHost.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/DetailSubModelChoice.h"
#include "diagram/viewers/LegFigureIds.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/ProjectObjectsHost.h"
#include "foundation/DetailSubModelHost.h"
#include "foundation/WorkspaceNamesHost.h"
#include "objects/conceptual/RuleDialogHost.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/core/Archive.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

IMPLEMENT_SERIAL(CViewerRegleGestion, CViewerRegle, 0)

namespace {

constexpr UINT kRuleMenu = kMenuRule;
constexpr UINT kProcessingRuleMenu = kMenuProcessingRule;
constexpr int kRuleStyle = 24;
constexpr int kDetailOption = 27;
constexpr int kShowNamesOption = 1;
constexpr int kRuleTextsOption = 55;
constexpr int kModelChoiceTitle = 51048;
// The folded corner and the markers in the top corners.
constexpr int kCorner = 10;
// The same size widens the sheet in FitToContents, draws the squares and narrows the name in Draw,
// and bounds the click zones in EditProperties.
constexpr int kMarker = 10;

// A figure not yet attached to a document gets 0 instead of a null dereference, so callers need no
// test of their own.
WORD ModelKindOf(const CMessageDoc* document) { return document ? document->GetModelKind() : 0; }

} // namespace

// --- Archive and copies ----------------------------------------------------------------------

void CViewerRegleGestion::Serialize(CArchive& ar)
{
    // The base part comes first and the rest follows in one fixed order for both directions;
    // reading in another order would shift all that comes after it.
    CViewerRegle::Serialize(ar);
    if (ar.IsStoring()) {
        // Only the low 16 bits are stored, and they are read back unsigned, so a loaded height
        // lies between 0 and 65535.
        ar << static_cast<WORD>(m_nRuleLineHeight);
    } else {
        WORD height = 0;
        ar >> height;
        m_nRuleLineHeight = height;
    }
    // The lists carry no mark of their own here: their place in the sequence alone tells governed,
    // incoming and owner legs apart.
    legfigures::Serialize(ar, m_governedLegs);
    legfigures::Serialize(ar, m_incomingLegs);
    legfigures::Serialize(ar, m_ownerLegs);
}

void CViewerRegleGestion::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A caller, such as a derived class, may pass an object it has already made; one is created
    // here only when there is none, and the base then fills that same object.
    if (!*copy)
        *copy = new CViewerRegleGestion;
    CViewerRegle::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CViewerRegleGestion, *copy);
    if (!target)
        return;
    target->m_nRuleLineHeight = m_nRuleLineHeight;
    // The ids name this figure's own legs. A copy with a different identity that held them would
    // reach the original's legs, for example when its DeleteDependents runs. Without identity the
    // target's lists are left untouched.
    if (withIdentity) {
        target->m_governedLegs.Copy(m_governedLegs);
        target->m_incomingLegs.Copy(m_incomingLegs);
        target->m_ownerLegs.Copy(m_ownerLegs);
    }
}

WORD CViewerRegleGestion::DeleteDependents(WORD mode)
{
    // Each list is emptied as soon as its figures are deleted, so the base call and later passes
    // find no ids of figures that are gone.
    DeleteFigures(m_pDocument, m_governedLegs);
    m_governedLegs.RemoveAll();
    DeleteFigures(m_pDocument, m_incomingLegs);
    m_incomingLegs.RemoveAll();
    DeleteFigures(m_pDocument, m_ownerLegs);
    m_ownerLegs.RemoveAll();
    return CViewerRegle::DeleteDependents(mode);
}

// --- Legs ------------------------------------------------------------------------------------

void CViewerRegleGestion::UpdateLinks()
{
    // Moves and refreshes both end here, so switching link updating off in the document holds back
    // the legs in either case.
    if (!m_pDocument || !m_pDocument->IsLinkUpdateOn())
        return;
    InvalidateFigures(m_pDocument, m_governedLegs);
    InvalidateFigures(m_pDocument, m_incomingLegs);
    InvalidateFigures(m_pDocument, m_ownerLegs);
}

void CViewerRegleGestion::RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures)
{
    CopyLinkFigures(m_pDocument, target, m_governedLegs, oldToNewFigures);
    CopyLinkFigures(m_pDocument, target, m_incomingLegs, oldToNewFigures);
    CopyLinkFigures(m_pDocument, target, m_ownerLegs, oldToNewFigures);
}

// The choice rests on the link's model object, not on the class of its figure. Being an owner leg
// is tested first, so the end does not matter for it; otherwise end 1 gives the governed list and
// any other value the incoming one. The pointer leads into this figure's own member, so callers
// change the list in place.
VRLongDWordArray* CViewerRegleGestion::ListFor(CFigure* link, int end)
{
    const auto* leg = link ? DYNAMIC_DOWNCAST(CPatteRegle, link->GetModelObject()) : nullptr;
    if (!leg)
        return nullptr;
    if (leg->IsOwnerLeg())
        return &m_ownerLegs;
    return end == 1 ? &m_governedLegs : &m_incomingLegs;
}

int CViewerRegleGestion::AddLinkFigure(CFigure* link, int end)
{
    // Called before the list is touched, and also when the link is then refused.
    PrepareModify();
    VRLongDWordArray* list = ListFor(link, end);
    if (!list) {
        // A refused link gives its model object's type code, or 0 when the link is null or has no
        // object.
        const CMessageObject* object = link ? link->GetModelObject() : nullptr;
        return object ? object->GetTypeCode() : 0;
    }
    return legfigures::Append(*this, *list, link);
}

int CViewerRegleGestion::RemoveLinkFigure(CFigure* link, int end)
{
    // The list is worked out again from the link, so the leg must still have its model object and
    // be given with the same end as when it was added.
    VRLongDWordArray* list = ListFor(link, end);
    return list ? legfigures::Remove(*this, *list, link) : -1;
}

// --- What the figure shows -------------------------------------------------------------------

CString CViewerRegleGestion::GetDisplayedName() const
{
    const CMessageObject* rule = GetModelObject();
    if (!rule)
        return CString();
    const CString alias = rule->GetAlias();
    // With names switched off, a rule without an alias still shows its name, so the header is not
    // left blank for want of an alias.
    if (GetDisplayOption(kShowNamesOption, FALSE) == 0 && !alias.IsEmpty())
        return alias;
    return rule->GetName();
}

void CViewerRegleGestion::GetRuleTextLines(CStringList& lines) const
{
    // Emptied before any return: an empty list is how FitToContents and Draw learn that there is
    // no text to show.
    lines.RemoveAll();
    const auto* rule = DYNAMIC_DOWNCAST(CRegle, GetModelObject());
    // Either the figure's own setting or the display option is enough to show the text.
    if (!rule || (m_nRuleDisplay == 0 && GetDisplayOption(kRuleTextsOption, FALSE) == 0))
        return;
    CString text;
    // A processing model shows the conceptual text; a model of any kind not listed shows none,
    // even with the text switched on.
    switch (ModelKindOf(m_pDocument)) {
    case CMessageDoc::kConceptual:
    case CMessageDoc::kProcessing: rule->GetConceptualText(text, FALSE, nullptr); break;
    case CMessageDoc::kLogical: rule->GetLogicalText(text, FALSE, nullptr); break;
    default: return;
    }
    SplitTextAtLineBreaks(text, lines);
}

BOOL CViewerRegleGestion::HasReferenceMarker() const
{
    // Looked up afresh at each call, not cached. A rule without a registration has no marker. When
    // the registration changes, the sheet's width follows only at the next fit.
    const CMessageObject* rule = GetModelObject();
    const CProjectObject* registration = rule ? rule->FindRegistration() : nullptr;
    return registration && !registration->GetReferenceModelPath(FALSE).IsEmpty();
}

BOOL CViewerRegleGestion::HasDetailMarker() const
{
    const CMessageObject* rule = GetModelObject();
    const CProjectObject* registration = rule ? rule->FindRegistration() : nullptr;
    return registration && !registration->GetDetailModelPath(FALSE).IsEmpty();
}

CString CViewerRegleGestion::FormatModelChoiceTitle(const CString& ruleName)
{
    // The name goes in whole, whatever its length; the text's other "%" signs
    // are not read as directives.
    const CString format = GetDLLText(kModelChoiceTitle);
    CString title;
    BOOL placed = FALSE;
    // Only the format is scanned, never the inserted name, so percent signs in the name survive.
    // For example "A %s, 100%% %d" with the name "R%s" gives "A R%s, 100% %d": the first %s is
    // replaced, the doubled sign becomes one, and the unknown directive is copied as it stands. A
    // second %s or a sign at the very end is copied too.
    for (int i = 0; i < format.GetLength(); ++i) {
        if (format[i] == '%' && i + 1 < format.GetLength()) {
            if (format[i + 1] == 's' && !placed) {
                title += ruleName;
                placed = TRUE;
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                title += '%';
                ++i;
                continue;
            }
        }
        title += format[i];
    }
    return title;
}

// --- Size and drawing ------------------------------------------------------------------------

void CViewerRegleGestion::FitToContents()
{
    // The upper-left corner stays fixed and the size changes to the right and downwards.
    // Normalising first allows for a rectangle stored with its edges swapped.
    const CRect r = NormalizedRect(m_rect);
    const CStyleSymbole* style = GetStyle();
    const BOOL relief = style && style->m_nRelief != 0;
    const BOOL shadow = style && style->m_bShadow;
    const LONG left = r.left + (relief ? symbols::kRelief : 0);
    const LONG top = r.top + (relief ? symbols::kRelief : 0);

    const CSize name = symbols::MeasureLine(*this, GetDisplayedName());
    const LONG nameWidth = name.cx + 20;
    const LONG nameHeight = name.cy;
    int lineHeight = nameHeight;
    LONG textWidth = 0;
    LONG textHeight = 0;
    CStringList lines;
    GetRuleTextLines(lines);
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const CSize line = symbols::MeasureLine(*this, lines.GetNext(pos));
        lineHeight = std::max<int>(lineHeight, line.cy);
        textWidth = std::max<LONG>(textWidth, line.cx + 10);
        textHeight += line.cy;
    }

    LONG right = left + std::max(nameWidth, textWidth) + 20;
    if (HasReferenceMarker())
        right += kMarker;
    if (HasDetailMarker())
        right += kMarker;
    // Must come before the first member is changed below.
    PrepareModify();
    m_nRuleLineHeight = lineHeight;
    m_wTextOffset = static_cast<WORD>(nameHeight + 6);
    LONG bottom = top + textHeight + nameHeight + 9;
    // Added on top of the room for the contents, so the effects do not eat into the text;
    // EditProperties takes the same amounts off again to find the right-hand marker.
    if (shadow) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    if (relief) {
        right += symbols::kRelief;
        bottom += symbols::kRelief;
    }

    // The fitted size is the least the figure takes; "Conserver aspect"
    // keeps a larger size the user gave it.
    SetMinimumSize(right - r.left, bottom - r.top);
    if (m_bKeepAspect) {
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
    }
    SetRect(r.left, r.top, right, bottom);
}

void CViewerRegleGestion::Invalidate()
{
    CViewerRegle::Invalidate();
    // While the document is in this state only the base part runs: no fit, no redraw and no leg
    // update.
    if (m_pDocument && m_pDocument->IsRedrawCollection())
        return;
    // The fit comes first because both the redraw and the legs depend on the new rectangle.
    FitToContents();
    Redraw();
    UpdateLinks();
}

void CViewerRegleGestion::MoveTo(const CRect& rect, CDiagramState* state)
{
    CViewerRegle::MoveTo(rect, state);
    // After the base has moved the figure, so that the legs are refreshed against its new
    // position.
    UpdateLinks();
}

void CViewerRegleGestion::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    if (!pDC || !style)
        return;
    CStyleTables* tables = GetStyleTables();
    const auto rectangle = [](CDC* dc, const CRect& r) { dc->Rectangle(&r); };
    // The result is the rectangle left for the body once the shadow is drawn; everything below is
    // placed in it, not in the stored rectangle.
    CRect r = symbols::DrawShadow(pDC, *style, NormalizedRect(m_rect), monochrome, rectangle);

    const BOOL detail = HasDetailMarker();
    const BOOL reference = HasReferenceMarker();
    // Takes its device context and rectangle as parameters so that the relief and the plain body
    // can share it.
    const auto sheet = [&](CDC* dc, const CRect& s) {
        // For a sheet from (0,0) to (100,60) the cut runs from (100,50) to (90,60), and the two
        // lines after the polygon go through (90,50) to close the fold.
        const POINT outline[5] = {{s.left, s.top},
                                  {s.right, s.top},
                                  {s.right, s.bottom - kCorner},
                                  {s.right - kCorner, s.bottom},
                                  {s.left, s.bottom}};
        dc->Polygon(outline, 5);
        dc->MoveTo(s.right - kCorner, s.bottom);
        dc->LineTo(s.right - kCorner, s.bottom - kCorner);
        dc->LineTo(s.right, s.bottom - kCorner);
        // The markers are outlined with the sheet's pen.
        const int saved = dc->SaveDC();
        if (detail) {
            dc->SelectStockObject(GRAY_BRUSH);
            dc->Rectangle(s.left, s.top, s.left + kMarker, s.top + kMarker);
        }
        if (reference) {
            dc->SelectStockObject(WHITE_BRUSH);
            dc->Rectangle(s.right - kMarker, s.top, s.right, s.top + kMarker);
        }
        // Deselects the stock brush, so whoever called the sheet gets its own brush back.
        dc->RestoreDC(saved);
    };
    // The face's pen and brush come from the tables; without them even a style with relief gets
    // the plain body.
    if (style->m_nRelief != 0 && tables) {
        // The sheet is drawn on the relief's face, in the face's colours.
        r = symbols::DrawRelief(pDC, *style, r, symbols::Outline::Rectangle, FALSE);
        const int saved = pDC->SaveDC();
        tables->SelectSetPen2(pDC, style->m_nRelief);
        tables->SelectSetBrush2(pDC, style->m_nRelief);
        sheet(pDC, r);
        pDC->RestoreDC(saved);
    } else {
        symbols::DrawPlainBody(pDC, *style, r, monochrome, sheet);
    }

    // Font, colour, background mode and alignment are changed below; the restore at the end keeps
    // them from reaching the next figure drawn.
    const int saved = pDC->SaveDC();
    if (tables) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    }
    pDC->SetBkMode(TRANSPARENT);
    CRect name(r.left + 3, r.top + 3, r.right - 3, r.top + m_wTextOffset);
    if (detail)
        name.left += kMarker;
    if (reference)
        name.right -= kMarker;
    pDC->SetTextAlign(TA_CENTER);
    // The name is centred between the markers, not on the sheet. On a body 100 wide the zone runs
    // from 3 to 97 with its centre at 50; a detail marker alone moves the left edge to 13 and the
    // centre to 55. A longer name is clipped at the zone.
    pDC->ExtTextOut(name.left + (name.right - name.left) / 2, name.top, ETO_CLIPPED, &name, GetDisplayedName());

    CStringList lines;
    GetRuleTextLines(lines);
    if (!lines.IsEmpty()) {
        pDC->SetTextAlign(TA_LEFT);
        CRect zone(r.left + 3, r.top + m_wTextOffset, r.right - 3, r.bottom - 3);
        // Moving the zone's top sets the next line's position and also shrinks the clipping area,
        // so lines that pass the bottom of the sheet are cut off there. The step is the height
        // stored by the fit, not a new measurement.
        for (POSITION pos = lines.GetHeadPosition(); pos; zone.top += m_nRuleLineHeight)
            pDC->ExtTextOut(zone.left, zone.top, ETO_CLIPPED, &zone, lines.GetNext(pos));
    }
    pDC->RestoreDC(saved);
}

int CViewerRegleGestion::ApplyDefaultStyle()
{
    SetStyleIndex(kRuleStyle);
    return kRuleStyle;
}

// Only the low 16 bits of the option count.
BOOL CViewerRegleGestion::IsDetailShown() const { return GetDisplayOption(kDetailOption, FALSE) & 0xFFFF; }

UINT CViewerRegleGestion::GetContextMenuId() const
{
    return ModelKindOf(m_pDocument) == CMessageDoc::kProcessing ? kProcessingRuleMenu : kRuleMenu;
}

CString CViewerRegleGestion::GetBubbleText(CString&)
{
    CBubbleHost* frame = GetBubbleHost();
    if (!frame)
        return CString();
    // The text goes to the frame line by line and the returned string is always empty. Clearing
    // comes before the rule is tested, so a figure without a rule does not keep an earlier
    // bubble's lines.
    frame->ClearBubbleLines();
    frame->ClearBubbleShown();
    const auto* rule = DYNAMIC_DOWNCAST(CRegle, GetModelObject());
    if (!rule)
        return CString();
    frame->AddBubbleLine(rule->GetDisplayName(CString(), TRUE));
    const WORD kind = ModelKindOf(m_pDocument);
    if (kind == CMessageDoc::kProcessing) {
        const CProjectObject* registration = rule->FindRegistration();
        const CString path = registration ? registration->GetReferenceModelPath(TRUE) : CString();
        // A non-empty path also proves that the registration exists, which makes the second test
        // valid. Both the path and the object name are needed for the line.
        if (!path.IsEmpty() && !registration->GetReferenceObjectName().IsEmpty())
            frame->AddBubbleLine(GetWorkspaceNamesHost().GetModelDisplayName(path, TRUE));
        return CString();
    }
    CString second = rule->GetLibelle();
    // The label takes precedence; the rule's text stands in only when the label is empty, and only
    // in conceptual and logical models.
    if (second.IsEmpty()) {
        if (kind == CMessageDoc::kConceptual)
            rule->GetConceptualText(second, FALSE, nullptr);
        else if (kind == CMessageDoc::kLogical)
            rule->GetLogicalText(second, FALSE, nullptr);
    }
    if (!second.IsEmpty())
        frame->AddBubbleLine(second);
    return CString();
}

// --- Editing ---------------------------------------------------------------------------------

void CViewerRegleGestion::OpenEditor(CWnd* parent, int)
{
    // The local copy makes the undo block open and close on the same document, whatever happens to
    // the member while the dialog is open. The block is also closed when there is no dialog host.
    CMessageDoc* document = m_pDocument;
    auto* rule = DYNAMIC_DOWNCAST(CRegleGestion, GetModelObject());
    if (!document || !rule)
        return;
    CObList rules;
    document->CollectObjectsOfType(CRegleGestion::kTypeCode, &rules);
    document->BeginUndo(kUndoRules);
    if (CRuleDialogHost* host = GetRuleDialogHost())
        host->EditRuleDefinition(parent, DiagramStateOfWindow(parent), rule, this, &rules);
    document->EndUndo(kUndoRules);
}

// The association dialog on the rule; its figures show the new name and reference.
void CViewerRegleGestion::AssociateRule(CWnd* view, CRegleGestion* rule)
{
    CRuleDialogHost* host = GetRuleDialogHost();
    // Any answer but IDOK leaves the figure unrefreshed; a null rule or a missing host does
    // nothing.
    if (host && rule && host->AssociateRule(view, rule, nullptr, nullptr, nullptr) == IDOK)
        Invalidate();
}

void CViewerRegleGestion::EditProperties(CWnd* view, const POINT* point)
{
    const CStyleSymbole* style = GetStyle();
    const int e = style && style->m_nRelief != 0 ? symbols::kRelief : 0;
    const int s = style && style->m_bShadow ? symbols::kShadow : 0;
    const CRect r = NormalizedRect(m_rect);
    auto* rule = DYNAMIC_DOWNCAST(CRegleGestion, GetModelObject());
    const BOOL processing = ModelKindOf(m_pDocument) == CMessageDoc::kProcessing;

    // Without relief or shadow, a figure from (0,0) to (200,100) has this zone from x 190 to 200
    // and y 0 to 10. PtInRect leaves out the right and bottom edges, so (199,9) hits and (200,9)
    // does not.
    const CRect referenceZone(r.right - s - e - kMarker, r.top + e, r.right - s - e, r.top + 2 * e + kMarker);
    // The marker itself must be present: a click in an empty corner goes on to the cases below,
    // like a click anywhere else.
    if (point && rule && referenceZone.PtInRect(*point) && HasReferenceMarker()) {
        if (processing) {
            const CProjectObject* registration = rule->FindRegistration();
            CDiagramState* found = nullptr;
            // The user asked to follow the reference: its model may be opened.
            CRegleGestion* referenced =
                registration ? CRegleGestion::FindReferencedRule(registration->GetReferenceModelPath(TRUE),
                                                                 registration->GetReferenceObjectName(), &found,
                                                                 TRUE, FALSE, rule)
                             : nullptr;
            // A reference that cannot be resolved leads to the association dialog, where the user
            // can choose another rule.
            if (!referenced) {
                AssociateRule(view, rule);
                return;
            }
            // The rule being edited belongs to the referenced model, so the undo block is opened
            // there and not in this figure's document. When the search gives no diagram state, the
            // rule's own document is used.
            CMessageDoc* other = found ? found->GetDiagramDocument() : referenced->GetDocument();
            if (other)
                other->BeginUndo(kUndoRules);
            if (CRuleDialogHost* host = GetRuleDialogHost()) {
                CRuleDialogHost::RulesRequest request;
                request.selected = referenced;
                host->EditRules(found, request);
            }
            if (other)
                other->EndUndo(kUndoRules);
            return;
        }
        // The processing models holding the rule, where the user may look it up.
        CDetailSubModelHost& details = GetDetailSubModelHost();
        CProjectObjectsHost& objects = GetProjectObjectsHost();
        SubModelSelectionRequest request;
        request.owner = view;
        request.ownerDocument = rule->GetDocument();
        request.object = rule;
        request.caption = FormatModelChoiceTitle(rule->GetName());
        for (const CString& path : objects.CollectModelsWithObject(rule->GetTypeCode(), rule->GetName(), 1))
            request.subModels.push_back({path, 0, CString(), CString()});
        // The call's result is not used and nothing on the figure changes.
        details.ChooseSubModel(request);
        return;
    }

    const CRect detailZone(r.left + e, r.top + e, r.left + 2 * e + kMarker, r.top + 2 * e + kMarker);
    if (point && detailZone.PtInRect(*point) && HasDetailMarker()) {
        ChooseDetailSubModel(DiagramStateOfWindow(view), FALSE);
        return;
    }

    if (processing) {
        AssociateRule(view, rule);
        return;
    }
    // The point is not passed on: the base opens the properties as for a call without one.
    CViewerRegle::EditProperties(view);
}

void CViewerRegleGestion::ChooseDetailSubModel(CDiagramState* state, BOOL alwaysChoose)
{
    // A click on the marker arrives with FALSE and goes straight to the sub-model. With no
    // sub-model attached, or when the caller insists, the user gets the choice instead.
    if (HasDetailMarker() && !alwaysChoose) {
        GetDetailSubModelHost().OpenDetailSubModel(GetModelObject());
        return;
    }
    ChooseObjectDetailSubModel(GetModelObject(), state, kProcessingModels, kDllDetailCaption, kDllDetailPrompt);
}
