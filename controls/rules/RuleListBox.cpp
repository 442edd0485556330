/*
 * Keeps the rules of a document in m_rules and shows those that pass the current filter. LoadRules
 * collects them and calls Fill, which sorts the list, refills the box and puts the rejected rules
 * unrelated to the linked object into m_hiddenRules. The filter, the linked object and its type
 * code are shared by PassesFilter, IsRelatedToLinkedObject and GetCaption, so they must be set
 * together and before Fill. The lines hold bare rule pointers, which DeleteSelected removes before
 * the rules themselves.
 */
#include "controls/rules/RuleListBox.h"

#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// Whether the rule's legs reach the object.
BOOL LegsReach(CRegle* rule, CMessageObject* object)
{
    // A rule of another class has no such legs to search and counts as not reaching the object.
    auto* managed = dynamic_cast<CRegleGestion*>(rule);
    return managed && managed->GetCompositionLegs().HasLinkTo(object, 0) != 0;
}
} // namespace

CRuleListBox::CRuleListBox()
{
    m_annotation.LoadBitmap("ANNOTLIST");
}

CString CRuleListBox::TypeText(const CRegle& rule)
{
    // The rule type is an offset from the first string number, so type 2 reads the third text; the
    // string table must keep these texts consecutive and in type order.
    return AfxLoadString(CRegle::kIdsFirstRuleType + rule.GetRuleType());
}

void CRuleListBox::LoadRules()
{
    m_rules.RemoveAll();
    if (!m_pDocument)
        return;
    modeldoc::CollectObjectsOfType(m_pDocument, CRegleGestion::kTypeCode, &m_rules);
    // Model kind 1 also lists the objects of types 13, 14 and 15. They are appended type by type,
    // so without a sort they follow the management rules.
    if (modeldoc::GetModelKind(m_pDocument) == 1) {
        for (WORD type : {WORD(13), WORD(14), WORD(15)}) {
            CObList constraints;
            modeldoc::CollectObjectsOfType(m_pDocument, type, &constraints);
            m_rules.AddTail(&constraints);
        }
    }
    Fill();
}

CString CRuleListBox::SortKeyOf(const CRegle& rule) const
{
    switch (m_nSortKey) {
    case 0: return rule.GetName();
    case 1: return rule.GetFamily();
    case 2: return TypeText(rule);
    }
    // An unlisted sort key gives equal empty keys, which leaves the order as it was.
    return CString();
}

// Insertion sort into a second list of the same pointers; no rule is copied. It recomputes keys at
// each comparison, so its cost grows with the square of the number of rules.
void CRuleListBox::SortRules()
{
    CObList sorted;
    for (POSITION position = m_rules.GetHeadPosition(); position;) {
        auto* rule = static_cast<CRegle*>(m_rules.GetNext(position));
        const CString key = SortKeyOf(*rule);
        POSITION place = sorted.GetHeadPosition();
        // Passing over equal keys puts a rule after those already placed, so ties keep their
        // former order: adding a second "B" to A, B, C places it between B and C.
        while (place && SortKeyOf(*static_cast<CRegle*>(sorted.GetAt(place))).Compare(key) <= 0)
            sorted.GetNext(place);
        if (place)
            sorted.InsertBefore(place, rule);
        else
            sorted.AddTail(rule);
    }
    m_rules.RemoveAll();
    m_rules.AddTail(&sorted);
}

// Fill asks this about rules that the filter rejected, to keep those tied to the linked object out
// of m_hiddenRules. Objects that are not management rules are never reported as related.
BOOL CRuleListBox::IsRelatedToLinkedObject(CRegle* rule) const
{
    if (!m_pLinkedObject || rule->GetTypeCode() != CRegleGestion::kTypeCode)
        return FALSE;
    switch (m_wLinkedType) {
    case 1:
    case 2: {
        const auto* data = dynamic_cast<const CConceptualData*>(m_pLinkedObject);
        return data && data->IsAlreadyLinked(rule);
    }
    // For a table the filter itself is the answer, so a rule that Fill has just seen rejected is
    // unrelated here and goes to the hidden list.
    case 5: return PassesFilter(rule);
    default: break;
    }
    CMessageObject* link = nullptr;
    auto* other = dynamic_cast<CMethodObject*>(m_pLinkedObject);
    // Either the rule's legs reach the object or a direct link joins the two; the link found is
    // not used.
    return LegsReach(rule, m_pLinkedObject) || (other && rule->FindLinkWith(other, &link));
}

void CRuleListBox::Fill()
{
    CWaitCursor wait;
    // A key of -1 keeps the order of m_rules; any other key reorders m_rules itself, not just the
    // lines.
    if (m_nSortKey != -1)
        SortRules();
    // Redrawing is held off while the box is refilled, and must be resumed below or the box would
    // stay frozen.
    SendMessage(WM_SETREDRAW, 0, 0);
    ResetContent();
    m_hiddenRules.RemoveAll();
    for (POSITION position = m_rules.GetHeadPosition(); position;) {
        auto* rule = static_cast<CRegle*>(m_rules.GetNext(position));
        // The pointer is passed as if it were a string. An owner-drawn box without LBS_HASSTRINGS
        // stores it as item data, which DrawItem and DeleteSelected read back; with that style the
        // box would read the rule as text.
        if (PassesFilter(rule))
            AddString(reinterpret_cast<LPCTSTR>(rule));
        else if (rule != m_pLinkedObject && !IsRelatedToLinkedObject(rule))
            m_hiddenRules.AddTail(rule);
    }
    SharedResumeRedraw(*this);
}

// The first four filters look at the rule alone. The "using" filter depends on the linked object,
// rejects everything without one, and picks its test by the object's type code.
BOOL CRuleListBox::PassesFilter(CRegle* rule) const
{
    const short implementation = rule->GetImplementationKind();
    switch (m_nFilter) {
    case kAll: return TRUE;
    case kOfType: return rule->GetRuleType() == m_nFilterType;
    case kOfFamily: return rule->GetFamily() == m_strFilterFamily;
    case kOfImplementation: return implementation == m_nFilterImplementation;
    case kUsing: break;
    default: return FALSE;
    }
    if (!m_pLinkedObject)
        return FALSE;
    switch (m_wLinkedType) {
    case 66: {
        const auto* activity = dynamic_cast<const CActivite*>(m_pLinkedObject);
        return activity && activity->HasRule(rule);
    }
    case 1:
    case 2: {
        const auto* data = dynamic_cast<const CConceptualData*>(m_pLinkedObject);
        return data && data->IsAlreadyLinked(rule);
    }
    case 5: {
        const auto* table = dynamic_cast<const CTable*>(m_pLinkedObject);
        // The two flags narrow a table's rules further: triggers demand implementation 3 and CHECK
        // constraints implementation 4, so with both set no rule passes.
        return table && table->IsLinkedByRule(rule) && (!m_bTriggers || implementation == 3) &&
               (!m_bCheckConstraints || implementation == 4);
    }
    default: return LegsReach(rule, m_pLinkedObject);
    }
}

void CRuleListBox::GetCaption(CString& caption) const
{
    switch (m_nFilter) {
    case kAll: caption = "Règles"; return;
    case kOfType: caption = "Règles de type " + AfxLoadString(CRegle::kIdsFirstRuleType + m_nFilterType); return;
    case kOfFamily: caption = "Règles de la famille " + m_strFilterFamily; return;
    case kOfImplementation:
        caption = GetDLLText(11543);
        // Kinds 0 to 2 add a text of their own, for example 11529 for kind 2; other kinds keep the
        // leading text alone.
        if (m_nFilterImplementation >= 0 && m_nFilterImplementation <= 2)
            caption += GetDLLText(11527 + m_nFilterImplementation);
        return;
    case kUsing: break;
    default: caption.Empty(); return;
    }
    if (!m_pLinkedObject) {
        caption = "Règles";
        return;
    }
    CString prefix;
    switch (m_wLinkedType) {
    case 1: prefix = "Règles utilisant l'entité "; break;
    case 2: prefix = "Règles utilisant la relation "; break;
    case 4: prefix = "Règles utilisant la propriété "; break;
    case 5:
        // The trigger caption wins when both flags are set.
        prefix = m_bTriggers           ? "Triggers utilisateur de la table "
                 : m_bCheckConstraints ? "Contraintes CHECK de la table "
                                       : "Règles utilisant la table ";
        break;
    case 6: prefix = "Règles utilisant l'attribut "; break;
    case 12: prefix = "Règles utilisant l'information "; break;
    case 20: prefix = "Règles utilisant la règle "; break;
    case 66: prefix = "Règles utilisées par l'activité "; break;
    default: break;
    }
    // An entity named Client gives "Règles utilisant l'entité Client"; a type without a prefix
    // gives the bare name.
    caption = prefix + m_pLinkedObject->GetName();
}

void CRuleListBox::AddRule(CRegle* rule)
{
    SendMessage(WM_SETREDRAW, 0, 0);
    // The rule joins m_rules even when the filter rejects it, so a later Fill can show it. It goes
    // to the tail without sorting until then.
    m_rules.AddTail(rule);
    if (PassesFilter(rule)) {
        const int index = AddString(reinterpret_cast<LPCTSTR>(rule));
        // Scrolls the new line to the top so that it can be seen; a negative index means the box
        // refused it.
        if (index >= 0)
            SetTopIndex(index);
    }
    SharedResumeRedraw(*this);
}

void CRuleListBox::DeleteSelected(CObList* list)
{
    if (GetSelCount() <= 0)
        return;
    if (AfxMessageBox("Confirmez-vous la suppression des règles sélectionnées ?", MB_OKCANCEL | MB_ICONEXCLAMATION) !=
        IDOK)
        return;
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (GetSel(i) <= 0)
            continue;
        // The pointer is read before its line goes. The line, the box's list and the caller's list
        // all drop the rule before the document deletes it, so none of them is left pointing at
        // it.
        auto* rule = static_cast<CRegle*>(GetItemDataPtr(i));
        DeleteString(i);
        if (const POSITION found = m_rules.Find(rule))
            m_rules.RemoveAt(found);
        if (list)
            if (const POSITION found = list->Find(rule))
                list->RemoveAt(found);
        if (m_pDocument)
            modeldoc::DeleteObject(m_pDocument, rule, 0);
    }
}

void CRuleListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    auto* rule = reinterpret_cast<CRegle*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        if (!rule->GetAnnotation().IsEmpty())
            DrawListBitmap(dc, rect.left, rect.top, m_annotation);
        CString name;
        // Each text stops short of the next column, so with the alias column at 200 the name ends
        // at 179.
        rule->GetNameInto(name);
        DrawColumnText(dc, rect, m_nNameX, m_nAliasX - 21, name);
        DrawColumnText(dc, rect, m_nAliasX, m_nFamilyX - 11, rule->GetAlias());
        DrawColumnText(dc, rect, m_nFamilyX, m_nTypeX - 11, rule->GetFamily());
        DrawColumnText(dc, rect, m_nTypeX, m_nLinkX - 5, TypeText(*rule));
        if (LegsReach(rule, nullptr))
            DrawListMark(dc, rect, m_nLinkX);
        if (!rule->GetText().IsEmpty())
            DrawListMark(dc, rect, m_nTextX);
        if (!rule->GetAssociatedFile().IsEmpty())
            DrawListMark(dc, rect, m_nFileX);
    });
}
