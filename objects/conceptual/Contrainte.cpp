/*
 * Implements the constraints of the conceptual model: a rule with a list of legs that join it to
 * relationships, entities or an inheritance. The base class carries the shared work on those legs
 * (storing, linking, comparing, consolidating, exporting), while three concrete classes supply the
 * type code, the viewer, the checks and the rules on what may be joined. A new leg passes through
 * JoinTo, which asks AcceptsLegTo before ConnectLink ties the ends; the type-specific answers come
 * from overridable tests such as CanLinkTo and AcceptsSide. A small kind number is written as a
 * letter symbol and read back from it, so the two conversions have to agree.
 */
#include "objects/conceptual/Contrainte.h"
#include "foundation/ImpexpTarget.h"

#include "diagram/viewers/ViewerContrainte.h"

#include "platform/vrdll/TextIds.h"
#include "records/CaractConsolidation.h"
#include "records/ResultatControle.h"
#include "records/ModelOptions.h"
#include "document/ModelAccess.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/ConceptualData.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "platform/vrdll/StringIds.h"

#include <set>
#include <vector>

IMPLEMENT_SERIAL(CContrainte, CRegle, 0)
IMPLEMENT_SERIAL(CContrainteUnicite, CContrainte, 0)
IMPLEMENT_SERIAL(CContrainteInter, CContrainte, 0)
IMPLEMENT_SERIAL(CContrainteSpecialisation, CContrainte, 0)

namespace {

constexpr WORD kConceptualDescription = 53;
constexpr UINT kLegsLabelId = kDllLegsLabel;
constexpr UINT kDefaultUniquenessLabel = kDllUniquenessLabel;

BOOL IsInheritance(WORD type)
{
    return type == CHeritageSurEntite::kTypeCode || type == CHeritageSurRelation::kTypeCode;
}

WORD TypeOf(const CMessageObject* object) { return object ? object->GetTypeCode() : 0; }

// The constraint's resolvable legs, in list order.
template <class Fn> void ForEachLeg(const CConstraintLinksList& legs, Fn fn)
{
    // There is no step in the loop header: GetNextObject moves `position` on itself and a negative
    // value ends the walk. Entries that do not resolve to a leg are passed over, and `fn` returns
    // false to stop early.
    for (int position = legs.GetFirstPosition(); position >= 0;)
        if (auto* leg = DYNAMIC_DOWNCAST(CPatteContrainte, legs.GetNextObject(position)))
            if (!fn(leg))
                return;
}

// The relationships the constraint's legs reach.
std::vector<CConceptualData*> ReachedRelationships(const CConstraintLinksList& legs)
{
    // A relationship reached by two legs is listed twice. CanLinkTo asks whether one or all of
    // them satisfy a test, so a duplicate does not change its answer.
    std::vector<CConceptualData*> relationships;
    ForEachLeg(legs, [&](CPatteContrainte* leg) {
        if (auto* end = DYNAMIC_DOWNCAST(CConceptualData, leg->GetSecondEnd());
            end && end->GetTypeCode() == CRelation::kTypeCode)
            relationships.push_back(end);
        return true;
    });
    return relationships;
}

BOOL IsPivot(const CMessageLink* leg) { return leg && leg->IsInheritanceEnd(); }

CString EndName(const CMessageLink* leg)
{
    const CMessageObject* end = leg ? leg->GetSecondEnd() : nullptr;
    return end ? end->GetName() : CString();
}

// `run` must not be null; the RunChecks methods below return before reaching this when it is. An
// inactive check stays silent even if it failed.
void ReportCheck(CResultatControle* run, CMessageObject* object, short code, BOOL failed)
{
    if (failed && run->IsCheckActive(code, static_cast<short>(object->GetTypeCode()), 0))
        run->AddMessage(object, code, CString());
}

} // namespace

// --- CContrainte ----------------------------------------------------------------------------

CContrainte::CContrainte()
{
    m_nRuleType = 3;
    m_lSpare = 0;
}

CContrainte::~CContrainte() = default;

// A constraint without a document counts as not loading, so legs inserted into it get their mark
// flag computed rather than left as stored.
BOOL CContrainte::IsLoading() const { return m_pDocument && modeldoc::IsArchiving(m_pDocument); }

// The legs follow directly after the rule's part, and derived classes append their kind after
// both. Clipboard mode leaves the legs out in both directions, which keeps writer and reader in
// step.
void CContrainte::Serialize(CArchive& ar)
{
    CRegle::Serialize(ar);
    // A copy through the clipboard does not bring its legs along.
    if (ar.IsClipboardMode())
        return;
    if (ar.IsStoring()) {
        m_legs.Serialize(ar);
        return;
    }
    // Older files hold no leg list at this place; reading one would consume the bytes of whatever
    // comes next.
    if (ar.GetFileVersion() >= kFirstVersionWithObjectIds)
        m_legs.Serialize(ar);
}

// `*copy` may arrive null, and then a bare constraint is made; derived classes allocate their own
// type first so that this does not happen for them. Without identity the copy gets no legs from
// here.
void CContrainte::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CContrainte;
    CRegle::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CContrainte, *copy);
    if (target && withIdentity)
        m_legs.CopyTo(target->m_legs);
}

WORD CContrainte::DeleteDependents(WORD mode)
{
    m_legs.DeleteAll();
    return CRegle::DeleteDependents(mode);
}

// The leg list is given ids rather than pointers by InsertReference, so it is handed the same
// document as the constraint.
void CContrainte::SetDocument(CMessageDoc* document)
{
    CRegle::SetDocument(document);
    m_legs.SetDocument(document);
}

// Takes out leg ids only; null and objects of other types are left to the rule. PrepareModify
// comes before the list changes, as it does in InsertReference.
void CContrainte::RemoveReference(CMessageObject* object, int which)
{
    if (!object || object->GetTypeCode() != CPatteContrainte::kTypeCode) {
        CRegle::RemoveReference(object, which);
        return;
    }
    PrepareModify();
    m_legs.RemoveId(object->GetId());
}

int CContrainte::InsertReference(int position, CMessageObject* object, int which)
{
    if (!object || object->GetTypeCode() != CPatteContrainte::kTypeCode)
        return CRegle::InsertReference(position, object, which);
    PrepareModify();
    return m_legs.InsertId(position, object->GetId());
}

// Answers for link roles 44 to 46 and leaves `results` untouched for others. For each leg it takes
// the end opposite this constraint, whichever side that is, and keeps it if its type is the link's
// target kind.
void CContrainte::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link || link->m_wRole < 44 || link->m_wRole > 46)
        return;
    ForEachLeg(m_legs, [&](CPatteContrainte* leg) {
        CMessageObject* other = nullptr;
        if (leg->GetFirstEnd() == this)
            other = leg->GetSecondEnd();
        else if (leg->GetSecondEnd() == this)
            other = leg->GetFirstEnd();
        if (other && other->GetTypeCode() == link->m_wTargetKind)
            results->InsertSorted(other);
        return true;
    });
}

int CContrainte::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                   BOOL formatted)
{
    // Besides the three constraint type codes, kind 59 is answered here too. Whatever is not the
    // symbol goes on to the rule under the rule's own type code, not the kind received.
    if (kind != CContrainteUnicite::kTypeCode && kind != CContrainteInter::kTypeCode &&
        kind != CContrainteSpecialisation::kTypeCode && kind != 59)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    if (code == kSymbolCode) {
        text = GetSymbolText();
        return kCaractText;
    }
    // The rule answers its own codes as a rule.
    return CRegle::GetCharacteristic(context, CRegle::kTypeCode, code, text, index, formatted);
}

// The answer goes into `query`; the return value is 0 in every case. Kind 58 covers both
// inheritance types, while the entity and relationship kinds match exactly. Each end is inserted
// together with the leg that reached it.
int CContrainte::EnumerateForEdition(int kind, int&, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results || (kind != CEntite::kTypeCode && kind != CRelation::kTypeCode && kind != 58))
        return 0;
    ForEachLeg(m_legs, [&](CPatteContrainte* leg) {
        CMessageObject* end = leg->GetSecondEnd();
        const WORD type = TypeOf(end);
        if (end && (kind == 58 ? IsInheritance(type) : type == kind))
            results->InsertSorted(end, leg);
        return true;
    });
    return 0;
}

void CContrainte::CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids)
{
    if (!objects || !links || !ids)
        return;
    ForEachLeg(m_legs, [&](CPatteContrainte* leg) {
        // The leg is recorded before its end is looked at, so a leg with no second end still
        // appears in `links`.
        links->SetAt(leg->GetId(), leg);
        CMessageObject* end = leg->GetSecondEnd();
        if (!end)
            return true;
        CObject* known = nullptr;
        const BOOL absent = !objects->Lookup(end->GetId(), known);
        // Must come before the recursive call below: an end that leads back to this one then finds
        // it known and stops. `ids` receives an end once, on its first meeting, however many legs
        // reach it.
        objects->SetAt(end->GetId(), end);
        // Only an end met for the first time is followed, so that objects
        // that reach each other do not recurse without end.
        if (absent) {
            ids->Add(static_cast<DWORD>(end->GetId()));
            end->CollectLinkIds(objects, links, ids);
        }
        return true;
    });
}

int CContrainte::RunChecks(CResultatControle* run) { return CRegle::RunChecks(run); }

void CContrainte::CheckPivot(CResultatControle* run, short code) { ReportCheck(run, this, code, !m_legs.HasInheritanceLeg()); }

int CContrainte::CompareForConsolidation(CObList* list)
{
    // The named object's comparison, not the rule's.
    BOOL differs = CMethodObject::CompareForConsolidation(list);
    // In this comparison and the next the call stands left of ||, so it runs even when a
    // difference is already known. Swapping the operands would skip it and anything it adds to the
    // list.
    if (m_wTypeCode != CContrainteUnicite::kTypeCode)
        differs = CompareEquivalents(kSymbolCode, list) || differs;
    differs = CompareEquivalents(kConceptualDescription, list) || differs;
    return differs;
}

// Compares this constraint with its equivalents until one differs. Unequal leg counts settle it at
// once, so 3 legs against 2 differ without a look at the legs; otherwise each leg here needs one
// there with the same characteristics.
int CContrainte::CompareLinksForConsolidation(CObList* list)
{
    BOOL differs = FALSE;
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos && !differs;) {
        auto* member = DYNAMIC_DOWNCAST(CContrainte, m_equivalents.GetNext(pos));
        if (!member || member == this)
            continue;
        if (member->GetLegCount() != GetLegCount()) {
            differs = TRUE;
            break;
        }
        ForEachLeg(m_legs, [&](CPatteContrainte* leg) {
            BOOL found = FALSE;
            ForEachLeg(member->m_legs, [&](CPatteContrainte* theirs) {
                found = leg->HasSameCharacteristics(theirs);
                // Stops at the first match. The outer walk does the reverse and stops at the first
                // leg that found none, so `differs` keeps the result of that leg.
                return !found;
            });
            differs = !found;
            return found;
        });
    }
    return ReportLinkDifference(list, kLegsLabelId, differs);
}

// Turns the symbol's letters into the kind number, the inverse of GetSymbolText: "XT" gives 2,
// while "xt", an empty text or an unknown one gives 0. A letter changed in one of the two methods
// must change in the other.
void CContrainte::SetCharacteristic(WORD code, const CString& text)
{
    if (code != kSymbolCode) {
        CRegle::SetCharacteristic(code, text);
        return;
    }
    // Case matters: "x" is not a symbol and gives kind 0 like "X".
    short kind = 0;
    if (text == "T")
        kind = 1;
    else if (text == "XT")
        kind = 2;
    else if (text == "S")
        kind = 3;
    else if (text == "I")
        kind = 4;
    SetKind(kind);
}

// Adds the legs in display order: pivots at the head, the rest by the name of their second end
// without regard to case. Legs to B, then a, then a pivot P give P, a, B. With equal names the
// later leg lands before the earlier, and a leg without an end sorts as an empty name.
void CContrainte::ListConsolidationEntries(CObList* list)
{
    if (!list)
        return;
    ForEachLeg(m_legs, [&](CPatteContrainte* leg) {
        if (IsPivot(leg)) {
            list->AddHead(leg);
            return true;
        }
        const CString name = EndName(leg);
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            const POSITION here = pos;
            auto* other = DYNAMIC_DOWNCAST(CMessageLink, list->GetNext(pos));
            if (other && !IsPivot(other) && CompareTextNoCase(EndName(other), name) >= 0) {
                list->InsertBefore(here, leg);
                return true;
            }
        }
        list->AddTail(leg);
        return true;
    });
}

// Goes on after a member fails, so all equivalents are tried and the result is FALSE if one or
// more refused. This constraint is skipped where it appears among its own equivalents.
BOOL CContrainte::ApplyConsolidation(BOOL testOnly)
{
    BOOL ok = TRUE;
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        auto* member = DYNAMIC_DOWNCAST(CContrainte, m_equivalents.GetNext(pos));
        if (member && member != this && !ConsolidateLegsInto(member, testOnly))
            ok = FALSE;
    }
    return ok;
}

// Makes the legs of `member` like the ones here. Each leg is paired by end name with an unused leg
// there, or else created towards the object of that type and name in the member's document; legs
// left unpaired are then deleted. With `testOnly` nothing is changed, and FALSE means that such an
// object is missing.
BOOL CContrainte::ConsolidateLegsInto(CContrainte* member, BOOL testOnly)
{
    if (!member || member == this)
        return TRUE;
    // Legs of `member` already paired or created. It keeps two legs here from claiming the same
    // leg there, and it spares them from the deletion at the end.
    std::set<CMessageObject*> kept;
    std::vector<CPatteContrainte*> created;
    BOOL ok = TRUE;
    ForEachLeg(m_legs, [&](CPatteContrainte* leg) {
        CMessageObject* end = leg->GetSecondEnd();
        if (!end)
            return true;
        CPatteContrainte* match = nullptr;
        CPatteContrainte* firstCandidate = nullptr;
        ForEachLeg(member->m_legs, [&](CPatteContrainte* theirs) {
            if (kept.count(theirs) || !theirs->GetSecondEnd() ||
                CompareTextNoCase(theirs->GetSecondEnd()->GetName(), end->GetName()) != 0)
                return true;
            // Remembered but not taken yet: a later leg to the same end with equal characteristics
            // is the better match and needs no rewriting.
            if (!firstCandidate)
                firstCandidate = theirs;
            if (leg->HasSameCharacteristics(theirs)) {
                match = theirs;
                return false;
            }
            return true;
        });
        if (!match && firstCandidate) {
            match = firstCandidate;
            if (!testOnly) {
                // Take this leg's state, keep its own identity and ends.
                const LONG id = match->GetId();
                // Document and name are saved with the id, because the clone writes this leg's
                // state over `match` and these three are put back afterwards.
                CMessageDoc* document = match->GetDocument();
                const CString name = match->GetName();
                CVRObject* target = match;
                leg->Clone(&target, 0, 0, FALSE);
                match->SetId(id);
                match->SetDocument(document);
                match->SetName(name);
            }
        }
        if (match) {
            kept.insert(match);
            return true;
        }
        CMessageDoc* document = member->GetDocument();
        auto* counterpart =
            DYNAMIC_DOWNCAST(CMethodObject,
                             document ? modeldoc::FindObject(document, end->GetTypeCode(), end->GetName()) : nullptr);
        if (!counterpart) {
            // A missing object fails the test run and ends its walk. The real run passes over that
            // leg and carries on with the others.
            if (testOnly) {
                ok = FALSE;
                return false;
            }
            return true;
        }
        if (testOnly)
            return true;
        // A null pointer asks Clone for a new leg. Its id and name are then cleared, so that it
        // does not pass for the source leg, before ConnectLink gives it its ends.
        CVRObject* copy = nullptr;
        leg->Clone(&copy, 0, 0, FALSE);
        auto* newLeg = static_cast<CPatteContrainte*>(copy);
        newLeg->SetId(0);
        newLeg->SetName(CString());
        CMessageObject* link = newLeg;
        BOOL reuse = FALSE;
        ConnectLink(link, member, counterpart, reuse);
        newLeg->ShowInOtherSubModels(TRUE, nullptr);
        // Without this the pass below would take the new leg for a leftover and delete it.
        kept.insert(newLeg);
        return true;
    });
    if (!ok)
        return FALSE;
    if (testOnly)
        return TRUE;
    // Gathered first and deleted afterwards, since deleting a leg can take its id out of the list
    // being walked.
    std::vector<CPatteContrainte*> extra;
    ForEachLeg(member->m_legs, [&](CPatteContrainte* theirs) {
        if (!kept.count(theirs))
            extra.push_back(theirs);
        return true;
    });
    for (CPatteContrainte* leg : extra)
        if (CMessageDoc* document = leg->GetDocument())
            modeldoc::DeleteObject(document, leg, 99);
    // The figures of `member` are refreshed last, when its legs are final. GetNextViewer advances
    // the position, and -1 ends the loop.
    for (int position = member->GetFirstViewerPosition(); position != -1;)
        if (CFigure* figure = member->GetNextViewer(position))
            figure->Invalidate();
    return TRUE;
}

void CContrainte::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    // A bare constraint has no record of its own.
    CMethodObject::ExportObject(receiver, progress);
}

void CContrainte::ExportLinks(CImpexpTarget* receiver, LPARAM parent)
{
    // Each leg is exported before the links of the base part, and without a progress window.
    ForEachLeg(m_legs, [&](CPatteContrainte* leg) {
        leg->ExportObject(receiver, nullptr);
        return true;
    });
    CMethodObject::ExportLinks(receiver, parent);
}

void CContrainte::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CRegle::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {kSymbolCode});
}

// The symbol takes the same path as an edit through SetCharacteristic, so an imported "S" becomes
// kind 3.
void CContrainte::ImportCharacteristic(WORD code, const CString& text)
{
    if (code == kSymbolCode)
        SetCharacteristic(code, text);
    else
        CRegle::ImportCharacteristic(code, text);
}

CString CContrainte::GetExchangeText(WORD code) const
{
    return code == kSymbolCode ? GetSymbolText() : CRegle::GetExchangeText(code);
}

// `link` may be null. Otherwise it is written in every case, with null when there is no such leg
// or `other` is null, so callers need not clear it first.
BOOL CContrainte::FindLinkWith(CMethodObject* other, CMessageObject** link)
{
    CMessageLink* found = nullptr;
    const BOOL joined = other && m_legs.FindLinkBetween(this, other, &found);
    if (link)
        *link = found;
    return joined;
}

// A null `object` turns the question into whether the constraint has legs at all.
BOOL CContrainte::IsComposedOf(CMessageObject* object, WORD) const
{
    return object ? m_legs.HasLinkTo(object) != 0 : m_legs.GetCount() > 0;
}

CMessageObject* CContrainte::GetCompositionLink(CMessageObject* object, WORD) const
{
    return object ? m_legs.FindLinkTo(object) : nullptr;
}

// The base ignores the value. The inter-relationship and specialisation classes store it through
// StoreKind.
void CContrainte::SetKind(short) {}

CString CContrainte::GetSymbolText() const
{
    switch (GetKind()) {
    case 0: return "X";
    case 1: return "T";
    case 2: return "XT";
    case 3: return "S";
    case 4: return "I";
    default: break;
    }
    // Reached for kinds outside 0 to 4: the label comes from the model options or, when there are
    // none, from the program's texts.
    if (const COptionsMCD* options = GetOptionsMCD())
        return options->GetUniqueConstraintLabel();
    return GetDLLText(static_cast<int>(kDefaultUniquenessLabel));
}

// Counts just the legs that start at this constraint. The walk has to stop at the first hit,
// because each leg overwrites `found` and a later one would reset it.
BOOL CContrainte::HasLegToType(short typeCode) const
{
    BOOL found = FALSE;
    ForEachLeg(m_legs, [&](CPatteContrainte* leg) {
        found = leg->GetFirstEnd() == this && leg->GetSecondEnd() &&
                leg->GetSecondEnd()->GetTypeCode() == static_cast<WORD>(typeCode);
        return !found;
    });
    return found;
}

// A relationship is judged by its side alone. An entity must be linked to at least one
// relationship already reached, or have sub-types in all of them. With R1 and R2 reached, a link
// to R1 is enough, but a sub-type in R1 alone is not.
BOOL CContrainte::CanLinkTo(CMessageObject* object) const
{
    switch (TypeOf(object)) {
    case CRelation::kTypeCode: return AcceptsSide(FALSE);
    case CEntite::kTypeCode: {
        auto* entity = DYNAMIC_DOWNCAST(CMethodObject, object);
        const std::vector<CConceptualData*> relationships = ReachedRelationships(m_legs);
        for (CConceptualData* relationship : relationships)
            if (relationship->FindLinkWith(entity, nullptr))
                return TRUE;
        // Needed before the next loop, which would accept every entity if it had no relationship
        // to test.
        if (relationships.empty())
            return FALSE;
        // An entity whose sub-types take part in every relationship reached.
        for (CConceptualData* relationship : relationships)
            if (!relationship->GetLegs().HasEntitySubTypeOf(object))
                return FALSE;
        return TRUE;
    }
    default: return FALSE;
    }
}

CPatteContrainte* CContrainte::GetNextLeg(int& position) const
{
    return DYNAMIC_DOWNCAST(CPatteContrainte, m_legs.GetNextObject(position));
}

CMessageObject* CContrainte::GetTargetObject() const { return m_legs.GetFirstMarkedSecondEnd(); }

void CContrainte::DeleteLegTo(CMessageObject* object) { m_legs.DeleteLegTo(object); }

void CContrainte::ClearTargetMarks(CDiagramState* state) { m_legs.ClearTargetMarks(state); }

// Decides whether a leg may be added, without changing anything. Null, an object that is not a
// method object and one already linked are refused first. FindLinkWith is overridden for
// specialisations, where the inheritance's super-type also counts as linked.
BOOL CContrainte::AcceptsLegTo(CMessageObject* object)
{
    auto* other = DYNAMIC_DOWNCAST(CMethodObject, object);
    if (!other || FindLinkWith(other, nullptr))
        return FALSE;
    const WORD type = other->GetTypeCode();
    if (type == CEntite::kTypeCode || type == CRelation::kTypeCode) {
        const BOOL entitySide = type == CEntite::kTypeCode;
        // A side that does not allow several takes its first leg and refuses the second.
        return AcceptsSide(entitySide) && CanLinkTo(other) &&
               (AllowsSeveralOn(entitySide) || !HasLegToType(static_cast<short>(type)));
    }
    // One inheritance at most, whichever of its two types: a leg to an entity inheritance also
    // blocks one to a relationship inheritance.
    if (IsInheritance(type))
        return AcceptsInheritanceLeg() && !HasLegToType(CHeritageSurEntite::kTypeCode) &&
               !HasLegToType(CHeritageSurRelation::kTypeCode);
    // Nothing else can be constrained.
    return FALSE;
}

// Returns null after a beep when the object is refused, which includes a null object.
CPatteContrainte* CContrainte::JoinTo(CMethodObject* object)
{
    if (!AcceptsLegTo(object)) {
        MessageBeep(MB_OK);
        return nullptr;
    }
    // The leg takes its entity and ordinary flags from its second end as it
    // is connected.
    CMessageObject* link = new CPatteContrainte;
    BOOL reuse = TRUE;
    ConnectLink(link, this, object, reuse);
    // `link` is read back rather than the leg made above, since ConnectLink receives the pointer
    // by reference and may replace it.
    return DYNAMIC_DOWNCAST(CPatteContrainte, link);
}

void CContrainte::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int, const CString&)
{
    if (linkKind == 12 && object && object->GetTypeCode() == CPatteContrainte::kTypeCode)
        InsertReference(position, object, 1);
}

// Guesses from the selected figures, and -1 means no guess. A single inheritance wins over the
// relationships: one inheritance with two relationships gives a specialisation constraint, but two
// inheritances give -1. Without inheritances, one relationship gives uniqueness and two or more
// give inter-relationship. Other figures do not count.
short CContrainte::GuessTypeFromSelection(CObList* figures)
{
    if (!figures || figures->IsEmpty())
        return -1;
    int relationships = 0;
    int inheritances = 0;
    for (POSITION pos = figures->GetHeadPosition(); pos;) {
        auto* figure = DYNAMIC_DOWNCAST(CFigure, figures->GetNext(pos));
        const WORD type = TypeOf(figure ? figure->GetModelObject() : nullptr);
        if (type == CRelation::kTypeCode)
            ++relationships;
        else if (IsInheritance(type))
            ++inheritances;
    }
    if (inheritances == 1)
        return CContrainteSpecialisation::kTypeCode;
    if (inheritances > 1)
        return -1;
    if (relationships == 1)
        return CContrainteUnicite::kTypeCode;
    return relationships > 1 ? CContrainteInter::kTypeCode : -1;
}

// The dialog is opened only when the selection gives no type. A result of 0, as with no host
// installed, makes Create return null.
WORD CContrainte::ChooseType(CObList* figures, CWnd* parent, BOOL* fromSelection)
{
    const short guessed = GuessTypeFromSelection(figures);
    if (fromSelection)
        *fromSelection = guessed > 0;
    if (guessed > 0)
        return static_cast<WORD>(guessed);
    CConceptualDialogHost* host = GetConceptualDialogHost();
    return host ? host->ChooseConstraintType(parent) : 0;
}

// Returns null for a code that is not one of the three constraint types. With a null document the
// new object is registered nowhere and stays with the caller.
CContrainte* CContrainte::Create(WORD typeCode, CMessageDoc* document)
{
    CContrainte* constraint = nullptr;
    switch (typeCode) {
    case CContrainteUnicite::kTypeCode: constraint = new CContrainteUnicite; break;
    case CContrainteInter::kTypeCode: constraint = new CContrainteInter; break;
    case CContrainteSpecialisation::kTypeCode: constraint = new CContrainteSpecialisation; break;
    default: return nullptr;
    }
    if (document)
        modeldoc::AddObject(document, constraint);
    return constraint;
}

int CContrainte::ConstraintPages(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId)
{
    // Titles and templates are matched by index, so a page added to one array needs its entry at
    // the same place in the other.
    static constexpr UINT kTitles[] = {kIdsTabDefinition, kIdsTabDescription, kIdsTabAdministration};
    static constexpr UINT kTemplates[] = {13010, 13022, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, iconId, create ? created : nullptr);
}

// Reads or writes the kind without a version or clipboard test, so it is present even where the
// legs are left out. Callers run it right after CContrainte::Serialize, and that order is part of
// the file format.
void CContrainte::SerializeKind(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nKind;
    else
        ar >> m_nKind;
}

// Also runs from the derived constructors, so PrepareModify is called on an object that Create has
// not yet added to a document.
void CContrainte::StoreKind(short kind)
{
    PrepareModify();
    m_nKind = kind;
}

// Writes the field directly, so the copy goes through neither SetKind nor PrepareModify. A null or
// unrelated copy is left alone.
void CContrainte::CopyKindTo(CVRObject* copy) const
{
    if (auto* target = DYNAMIC_DOWNCAST(CContrainte, copy))
        target->m_nKind = m_nKind;
}

void CContrainte::ExportAsRecord(CImpexpTarget* receiver, CWnd* progress)
{
    CMethodObject::ExportObject(receiver, progress);
    // The record must exist first: its handle is the parent under which the characteristics and
    // legs are written.
    const LPARAM record = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, record);
    ExportLinks(receiver, record);
}

// --- CContrainteUnicite ---------------------------------------------------------------------

CContrainteUnicite::CContrainteUnicite() { m_wTypeCode = kTypeCode; }

void CContrainteUnicite::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // Allocated before the base is called, which would otherwise make a bare CContrainte.
    if (!*copy)
        *copy = new CContrainteUnicite;
    CContrainte::Clone(copy, a, b, withIdentity);
}

// Sets the mark from the leg's entity flag, so that flag must be right before the leg is inserted.
// A leg to an entity loses the mark and one to a relationship gets it; the inter-relationship
// class does the opposite.
int CContrainteUnicite::InsertReference(int position, CMessageObject* object, int which)
{
    const int result = CContrainte::InsertReference(position, object, which);
    // The relationship is the pivot; loaded legs keep their stored flags.
    if (auto* leg = DYNAMIC_DOWNCAST(CPatteContrainte, object); leg && !IsLoading())
        leg->SetMarkFlag(!leg->GetEntityEndFlag());
    return result;
}

int CContrainteUnicite::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId,
                                             UINT* iconId, CWnd*)
{
    return ConstraintPages(page, create, created, titleId, iconId);
}

// The return value is the rule's own; the checks here report through `run` alone. Codes 30 and 35
// exclude each other: 30 when there is no target, 35 when there is one that does not arrow an
// entity.
int CContrainteUnicite::RunChecks(CResultatControle* run)
{
    const int result = CContrainte::RunChecks(run);
    if (!run)
        return result;
    CheckPivot(run, 29);
    if (m_legs.HasTarget())
        ReportCheck(run, this, 35, !m_legs.TargetsArrowEntity());
    else
        ReportCheck(run, this, 30, TRUE);
    ReportCheck(run, this, 31, m_legs.CountPlainLegs() == 0);
    return result;
}

void CContrainteUnicite::ExportObject(CImpexpTarget* receiver, CWnd* progress) { ExportAsRecord(receiver, progress); }

CFigure* CContrainteUnicite::CreateViewer()
{
    return new CViewerContrainteUnicite;
}

void CContrainteUnicite::SelectDefaultTarget(CDiagramState* state) { m_legs.MarkTargetOfKind(state, 1); }

// --- CContrainteInter -----------------------------------------------------------------------

CContrainteInter::CContrainteInter()
{
    m_wTypeCode = kTypeCode;
    // Starts at kind 0, the symbol "X". The class is named because a virtual call in a constructor
    // would not reach a further derived class anyway.
    CContrainteInter::SetKind(0);
}

void CContrainteInter::Serialize(CArchive& ar)
{
    CContrainte::Serialize(ar);
    SerializeKind(ar);
}

void CContrainteInter::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CContrainteInter;
    CContrainte::Clone(copy, a, b, withIdentity);
    CopyKindTo(*copy);
}

int CContrainteInter::InsertReference(int position, CMessageObject* object, int which)
{
    const int result = CContrainte::InsertReference(position, object, which);
    // The entities are the pivots; the relationships form the collection.
    if (auto* leg = DYNAMIC_DOWNCAST(CPatteContrainte, object); leg && !IsLoading())
        leg->SetMarkFlag(leg->GetEntityEndFlag());
    return result;
}

int CContrainteInter::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId,
                                           UINT* iconId, CWnd*)
{
    return ConstraintPages(page, create, created, titleId, iconId);
}

int CContrainteInter::RunChecks(CResultatControle* run)
{
    const int result = CContrainte::RunChecks(run);
    if (!run)
        return result;
    CheckPivot(run, 32);
    // Kind 4, the symbol "I", needs a target and at least one plain leg; the other kinds need two
    // plain legs and no target. One plain leg with a target thus passes for "I" and reports 34 for
    // "X".
    if (m_nKind == 4) {
        ReportCheck(run, this, 33, !m_legs.HasTarget());
        ReportCheck(run, this, 34, m_legs.CountPlainLegs() == 0);
    } else {
        ReportCheck(run, this, 34, m_legs.CountPlainLegs() < 2);
    }
    return result;
}

void CContrainteInter::ExportObject(CImpexpTarget* receiver, CWnd* progress) { ExportAsRecord(receiver, progress); }

CFigure* CContrainteInter::CreateViewer()
{
    return new CViewerContrainteInter;
}

void CContrainteInter::SetKind(short kind) { StoreKind(kind); }

void CContrainteInter::SelectDefaultTarget(CDiagramState* state) { m_legs.MarkTargetOfKind(state, 0); }

// --- CContrainteSpecialisation --------------------------------------------------------------

CContrainteSpecialisation::CContrainteSpecialisation()
{
    m_wTypeCode = kTypeCode;
    CContrainteSpecialisation::SetKind(0);
}

void CContrainteSpecialisation::Serialize(CArchive& ar)
{
    CContrainte::Serialize(ar);
    SerializeKind(ar);
}

void CContrainteSpecialisation::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CContrainteSpecialisation;
    CContrainte::Clone(copy, a, b, withIdentity);
    CopyKindTo(*copy);
}

int CContrainteSpecialisation::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId,
                                                    UINT* iconId, CWnd*)
{
    return ConstraintPages(page, create, created, titleId, iconId);
}

int CContrainteSpecialisation::RunChecks(CResultatControle* run)
{
    const int result = CContrainte::RunChecks(run);
    if (!run)
        return result;
    CheckPivot(run, 36);
    ReportCheck(run, this, 37, m_legs.CountPlainLegs() < 2);
    // Every sub-type of the inheritance joined to the constraint.
    auto* owner = dynamic_cast<CInheritanceLegsOwner*>(m_legs.GetInheritanceEnd());
    // Reported when the inheritance has no sub-type left unlinked to this constraint. Without an
    // inheritance end `owner` is null and nothing is reported.
    ReportCheck(run, this, 38, owner && !owner->GetOwnInheritanceLegs().HasSubTypeNotLinkedWith(this));
    return result;
}

void CContrainteSpecialisation::ExportObject(CImpexpTarget* receiver, CWnd* progress) { ExportAsRecord(receiver, progress); }

CFigure* CContrainteSpecialisation::CreateViewer()
{
    return new CViewerContrainteSpecialisation;
}

// The super-type of the joined inheritance counts as linked although no leg leads to it. In that
// case the result is TRUE while `*link` is null, so callers must test the pointer before using it.
BOOL CContrainteSpecialisation::FindLinkWith(CMethodObject* other, CMessageObject** link)
{
    if (CContrainte::FindLinkWith(other, link))
        return TRUE;
    CMessageObject* inheritance = m_legs.GetInheritanceEnd();
    return inheritance && other && CInheritanceLinksList::GetSuperTypeOf(inheritance) == other;
}

void CContrainteSpecialisation::SetKind(short kind) { StoreKind(kind); }

// Replaces the base test: the object must already be linked to the joined inheritance, so without
// one every object is refused.
BOOL CContrainteSpecialisation::CanLinkTo(CMessageObject* object) const
{
    const WORD type = TypeOf(object);
    if (type != CEntite::kTypeCode && type != CRelation::kTypeCode)
        return FALSE;
    auto* inheritance = DYNAMIC_DOWNCAST(CMethodObject, m_legs.GetInheritanceEnd());
    auto* other = DYNAMIC_DOWNCAST(CMethodObject, object);
    return inheritance && other && inheritance->FindLinkWith(other, nullptr);
}

// The legs already present fix the side: after an entity or an entity inheritance only entities
// are accepted, after the relationship forms only relationships. With no leg yet both sides are
// refused; the inheritance itself gets in because AcceptsLegTo does not ask this method about it.
BOOL CContrainteSpecialisation::AcceptsSide(BOOL entitySide) const
{
    if (HasLegToType(CEntite::kTypeCode) || HasLegToType(CHeritageSurEntite::kTypeCode))
        return entitySide;
    if (HasLegToType(CRelation::kTypeCode) || HasLegToType(CHeritageSurRelation::kTypeCode))
        return !entitySide;
    // Joined first to its inheritance.
    return FALSE;
}
