/*
 * Implements the two data-carrying objects of the conceptual model, the entity and the
 * relationship, both built on CConceptualData. What they share is done by free functions in the
 * anonymous namespace that take the object as `self`, and the overrides call them with their own
 * codes and tables. A leg always has the relationship, constraint, inheritance or rule as its
 * first end and the entity or constrained object as its second, and the enumerations rely on this.
 * Checks run the base class first, then report through CheckIf. Consolidation lets one
 * relationship impose its legs on its equivalents, first as a dry run if wanted, then for real.
 */
#include "objects/conceptual/Entite.h"
#include "foundation/ImpexpTarget.h"

#include "diagram/viewers/EntityFigures.h"
#include "records/ResultatControle.h"
#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "foundation/DataItem.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CEntite, CConceptualData, 0)
IMPLEMENT_SERIAL(CRelation, CConceptualData, 0)

namespace {

// --- Characteristics and pages, shared by both kinds ---

int Characteristic(CConceptualData* self, CObject* context, WORD kind, WORD code, CString& text, int index,
                   BOOL formatted)
{
    // The question is answered here only when it is asked under the object's own type code or the
    // CEtatObject one; any other kind goes on to the asking object.
    if (kind != self->GetTypeCode() && kind != CEtatObject::kTypeCode)
        return CMessageObject::AnswerForOtherKind(context, kind, code, text, index, formatted);
    // The qualified name turns virtual dispatch off. A plain call would land in the override of
    // CEntite or CRelation, which calls this function again without end.
    return self->CConceptualData::GetCharacteristic(context, kind, code, text, index, formatted);
}

// --- Editions ---

CResultatRequete* ResultsOf(CObject* query) { return DYNAMIC_DOWNCAST(CResultatRequete, query); }

// Kind 4: the level-0 properties that match, in list order, then each deeper
// property right after the run it belongs to; a level-0 property that does
// not match ends the run, so its components are left out.
template <class Matches> int EnumerateProperties(CConceptualData* self, CResultatRequete* results, Matches matches)
{
    // Two passes, so that the sorted insertion of level-0 properties is finished before components
    // are put behind them. With A(0), a1(1), B(0), b1(1) and only A matching, the first pass
    // inserts A, the second finds A and puts a1 after it, then B clears the anchor and b1 is
    // dropped: the count is 2.
    int count = 0;
    for (int position = self->GetFirstPropertyPos(); position >= 0;) {
        auto* property = DYNAMIC_DOWNCAST(CDataItem, self->GetNextProperty(position));
        if (property && property->GetLevel() == 0 && matches(property)) {
            results->InsertSorted(property);
            ++count;
        }
    }
    POSITION anchor = nullptr;
    // The anchor starts null, so a deeper property met before any level-0 one is left out.
    for (int position = self->GetFirstPropertyPos(); position >= 0;) {
        auto* property = DYNAMIC_DOWNCAST(CDataItem, self->GetNextProperty(position));
        if (!property)
            continue;
        if (property->GetLevel() == 0) {
            anchor = matches(property) ? results->GetResults().Find(property) : nullptr;
        } else if (anchor) {
            // The anchor moves on to the component just inserted, so several components of one
            // property keep their list order instead of being reversed.
            anchor = results->InsertAfter(anchor, property);
            ++count;
        }
    }
    return count;
}

// Both constraint kinds hang on the same leg list, hence the filter on the type code. The count
// goes up once per leg, so a constraint joined by two legs counts twice.
int EnumerateConstraints(CConceptualData* self, WORD kind, CResultatRequete* results)
{
    int count = 0;
    CConstraintLinksList& legs = self->GetConstraintLegs();
    for (int position = legs.GetFirstPosition(); position >= 0;) {
        CMessageLink* leg = legs.GetNextLink(position);
        CMessageObject* constraint = leg ? leg->GetFirstEnd() : nullptr;
        if (constraint && constraint->GetTypeCode() == kind) {
            results->InsertSorted(constraint, leg);
            ++count;
        }
    }
    return count;
}

// The second flag of a leg tells that this object is the generic one of the inheritance. The
// generic sub-kind keeps only flagged legs, the sub-type one only unflagged legs, and any other
// value keeps both. For an entity these are 16 and 10, so sub-kind 16 drops an unflagged leg and
// 10 drops a flagged one.
int EnumerateInheritances(CConceptualData* self, int subKind, int genericSubKind, int subTypeSubKind,
                          CResultatRequete* results)
{
    int count = 0;
    CInheritanceLinksList& legs = self->GetInheritanceLegs();
    for (int position = legs.GetFirstPosition(); position >= 0;) {
        CMessageLink* leg = legs.GetNextLink(position);
        CMessageObject* inheritance = leg ? leg->GetFirstEnd() : nullptr;
        if (!inheritance)
            continue;
        const BOOL generic = leg->GetSecondFlag() != 0;
        if ((subKind == genericSubKind && !generic) || (subKind == subTypeSubKind && generic))
            continue;
        results->InsertSorted(inheritance, leg);
        ++count;
    }
    return count;
}

// `listed` and `count` belong to the caller and carry over from one call to the next, so a rule
// reached through several leg lists is inserted and counted once, with the first leg that led to
// it.
void AddRulesOf(const CRuleLinksList& legs, CObList& listed, CResultatRequete* results, int& count)
{
    for (int position = legs.GetFirstPosition(); position >= 0;) {
        CMessageLink* leg = legs.GetNextLink(position);
        CMessageObject* rule = leg ? leg->GetFirstEnd() : nullptr;
        if (!rule || listed.Find(rule))
            continue;
        listed.AddTail(rule);
        results->InsertSorted(rule, leg);
        ++count;
    }
}

int EnumerateRules(CConceptualData* self, CResultatRequete* results)
{
    CObList listed;
    int count = 0;
    // The object's own legs come before those of its properties: a rule joined to both is
    // therefore shown with the object's leg.
    AddRulesOf(self->GetRuleLegs(), listed, results, count);
    for (int position = self->GetFirstPropertyPos(); position >= 0;)
        if (auto* property = DYNAMIC_DOWNCAST(CDataItem, self->GetNextProperty(position)))
            AddRulesOf(property->GetRuleLegs(), listed, results, count);
    return count;
}

// The kinds both classes answer alike: the two constraints, the rule and their own inheritance kind.
int EnumerateCommon(CConceptualData* self, int kind, int subKind, CResultatRequete* results, WORD inheritanceKind,
                    int genericSubKind, int subTypeSubKind)
{
    if (kind == CContrainteUnicite::kTypeCode || kind == CContrainteInter::kTypeCode)
        return EnumerateConstraints(self, static_cast<WORD>(kind), results);
    if (kind == inheritanceKind)
        return EnumerateInheritances(self, subKind, genericSubKind, subTypeSubKind, results);
    if (kind == CRegleGestion::kTypeCode)
        return EnumerateRules(self, results);
    return 0;
}

// `fault` is worked out by the caller before the active test is made here, so callers with a
// costly condition ask IsCheckActive themselves first. `run` must not be null.
void CheckIf(CResultatControle* run, CMessageObject* self, short code, BOOL fault)
{
    if (fault && run->IsCheckActive(code, static_cast<short>(self->GetTypeCode()), 0))
        run->AddMessage(self, code, CString());
}

// The base part is called by its qualified name because a virtual call would come straight back
// here. The record has to be added before the characteristics, which need its handle as parent;
// the links are given 0 instead.
void ExportNamedObject(CConceptualData* self, CImpexpTarget* receiver, CWnd* progress)
{
    self->CMessageObject::ExportObject(receiver, progress);
    const LPARAM handle = receiver->AddObject(self->GetTypeCode(), self->GetName());
    self->ExportCharacteristics(receiver, handle);
    self->ExportLinks(receiver, 0);
}

} // namespace

// --- CEntite ----------------------------------------------------------------------------------

CEntite::CEntite() { m_wTypeCode = kTypeCode; }

CEntite::~CEntite() = default;

void CEntite::Serialize(CArchive& ar) { CConceptualData::Serialize(ar); }

// An entity is created only when the caller brings none; otherwise the base class fills the object
// already in *copy.
void CEntite::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CEntite;
    CConceptualData::Clone(copy, a, b, withIdentity);
}

int CEntite::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    return Characteristic(this, context, kind, code, text, index, formatted);
}

int CEntite::EnumerateForEdition(int kind, int& position, CObject* query)
{
    CResultatRequete* results = ResultsOf(query);
    if (!results)
        return 0;
    // On entry `position` carries the sub-kind wanted, not a place in a list, and it is left
    // unchanged.
    const int subKind = position;
    int count = 0;
    switch (kind) {
    case CEntite::kTypeCode:
        // The entities this one is relatively identified through.
        for (int at = m_legs.GetFirstPosition(); at >= 0;) {
            // Goes from the leg to its relationship and on to the entity at the other leg. The
            // result is paired with the relationship rather than the leg, and a relationship that
            // gives no other entity is skipped.
            CMessageLink* leg = m_legs.GetNextLink(at);
            if (!leg || !leg->IsRelativeIdentifier())
                continue;
            auto* relationship = DYNAMIC_DOWNCAST(CConceptualData, leg->GetFirstEnd());
            if (CMessageObject* other = relationship ? relationship->GetOtherLegEntity(leg) : nullptr) {
                results->InsertSorted(other, relationship);
                ++count;
            }
        }
        return count;
    case CRelation::kTypeCode:
        for (int at = m_legs.GetFirstPosition(); at >= 0;)
            if (CMessageLink* leg = m_legs.GetNextLink(at))
                if (CMessageObject* relationship = leg->GetFirstEnd()) {
                    results->InsertSorted(relationship, leg);
                    ++count;
                }
        return count;
    case CPropriete::kTypeCode:
        // Sub-kind 6 asks for the identifying properties and 1 for the others; anything else finds
        // nothing. An identifying property gives true == true under 6 and is kept, true == false
        // under 1 and is left out.
        if (subKind != 6 && subKind != 1)
            return 0;
        return EnumerateProperties(this, results,
                                   [&](const CDataItem* p) { return (p->IsIdentifier() != FALSE) == (subKind == 6); });
    default: return EnumerateCommon(this, kind, subKind, results, 17, 16, 10);
    }
}

int CEntite::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                                   CWnd*)
{
    // The two tables go together by index, one entry per page, so a page added to one needs its
    // entry in the other. `created` is passed on only when a page is to be built, otherwise null.
    static constexpr UINT kTitles[] = {1073, 1076, 1077, 1075};
    static constexpr UINT kTemplates[] = {113, 119, 13027, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

int CEntite::RunChecks(CResultatControle* run)
{
    // The value returned is the base class's alone; the checks below only add messages to the run
    // and do not change it.
    const int result = CConceptualData::RunChecks(run);
    if (!run)
        return result;
    // An entity of a circular identification gets 46 in place of 16.
    if (m_pDocument && m_pDocument->IsInIdentificationCycle(this)) {
        // TRUE because the cycle is already established. With check 46 inactive such an entity
        // gets no message here at all, since 16 is tested only in the other branch.
        CheckIf(run, this, 46, TRUE);
    } else if (run->IsCheckActive(16, kTypeCode, 0) && !HasIdentifier()) {
        // The generic entity of an inheritance generated as its sub-types only needs no identifier.
        BOOL exempt = FALSE;
        // One flagged leg, that is one where this entity is the generic, to an inheritance of
        // generation mode 2 is enough for the exemption and ends the loop.
        for (int position = m_inheritanceLegs.GetFirstPosition(); position >= 0 && !exempt;) {
            const CMessageLink* leg = m_inheritanceLegs.GetNextLink(position);
            const auto* inheritance = leg && leg->GetSecondFlag() ? DYNAMIC_DOWNCAST(CHeritage, leg->GetFirstEnd()) : nullptr;
            exempt = inheritance && inheritance->GetGenerationMode() == 2;
        }
        CheckIf(run, this, 16, !exempt);
    }
    // Also met by an entity without any property, as it then has no non-identifying one either.
    CheckIf(run, this, 17, m_properties.CountNonIdentifiers() == 0);
    if (run->IsCheckActive(50, kTypeCode, 0) && m_legs.GetCount() == 0) {
        // Reached only when the entity has no relationship leg. Inheritance legs can still spare
        // it: either they are not all super-type legs, or a sub-type has legs of its own.
        const BOOL isolated = m_inheritanceLegs.GetCount() == 0 ||
                              (m_inheritanceLegs.AreAllSuperTypeLegs() && !SubTypesHaveLegs());
        CheckIf(run, this, 50, isolated);
    }
    return result;
}

void CEntite::ExportObject(CImpexpTarget* receiver, CWnd* progress) { ExportNamedObject(this, receiver, progress); }

void CEntite::ExportLinks(CImpexpTarget* receiver, LPARAM parent)
{
    m_properties.ExportItems(receiver, nullptr, this, 1);
    m_ruleLegs.ExportLinks(receiver, nullptr);
    CConceptualData::ExportLinks(receiver, parent);
}

CFigure* CEntite::CreateViewer()
{
    return new CViewerEntite;
}

// --- CRelation --------------------------------------------------------------------------------

CRelation::CRelation() { m_wTypeCode = kTypeCode; }

CRelation::~CRelation() = default;

// Files older than kFirstVersionWithObjectIds hold two more DWORDs after the common part. They are
// read and dropped so that the archive stands at the start of the next object; storing never
// writes them.
void CRelation::Serialize(CArchive& ar)
{
    CConceptualData::Serialize(ar);
    if (ar.IsLoading() && ar.GetFileVersion() < kFirstVersionWithObjectIds) {
        DWORD unused = 0;
        ar >> unused >> unused;
    }
}

void CRelation::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CRelation;
    CConceptualData::Clone(copy, a, b, withIdentity);
}

int CRelation::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    return Characteristic(this, context, kind, code, text, index, formatted);
}

int CRelation::EnumerateForEdition(int kind, int& position, CObject* query)
{
    CResultatRequete* results = ResultsOf(query);
    if (!results)
        return 0;
    int count = 0;
    switch (kind) {
    case CEntite::kTypeCode:
        // One result per leg, so an entity joined twice by a reflexive relationship is submitted
        // twice, each time with a different leg.
        for (int at = m_legs.GetFirstPosition(); at >= 0;)
            if (CMessageLink* leg = m_legs.GetNextLink(at))
                if (CMessageObject* entity = leg->GetSecondEnd()) {
                    results->InsertSorted(entity, leg);
                    ++count;
                }
        return count;
    // Every level-0 property matches, so each one brings its components with it; unlike for an
    // entity, the sub-kind plays no part.
    case CPropriete::kTypeCode: return EnumerateProperties(this, results, [](const CDataItem*) { return true; });
    // `position` is handed over as the sub-kind, as in the entity's version. Here 18 is both the
    // inheritance kind and its generic sub-kind, and 12 the sub-type one.
    default: return EnumerateCommon(this, kind, position, results, 18, 18, 12);
    }
}

// Each of the three collections may be null and is then not filled. A leg without an entity adds
// nothing, not even itself.
void CRelation::CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids)
{
    for (int position = m_legs.GetFirstPosition(); position >= 0;) {
        CMessageLink* leg = m_legs.GetNextLink(position);
        CMessageObject* entity = leg ? leg->GetSecondEnd() : nullptr;
        if (!entity)
            continue;
        if (links)
            links->SetAt(leg->GetId(), leg);
        if (objects)
            objects->SetAt(entity->GetId(), entity);
        if (ids) {
            const DWORD id = static_cast<DWORD>(entity->GetId());
            BOOL listed = FALSE;
            // The array has no lookup of its own, so it is searched from the start; an entity
            // reached by two legs is then listed once, while both legs still go into `links`.
            for (int i = 0; i < ids->GetSize() && !listed; ++i)
                listed = (*ids)[i] == id;
            if (!listed)
                ids->Add(id);
        }
        // The entity adds its own links to the same collections, so the result reaches further
        // than the legs of this relationship.
        entity->CollectLinkIds(objects, links, ids);
    }
}

int CRelation::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                                     CWnd*)
{
    static constexpr UINT kTitles[] = {1073, 1076, 1077, 1075};
    static constexpr UINT kTemplates[] = {141, 142, 13027, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

int CRelation::RunChecks(CResultatControle* run)
{
    const int result = CConceptualData::RunChecks(run);
    if (!run)
        return result;
    // The leg count chooses the checks: under two gives 18, exactly two opens 19 and 21, three or
    // more opens 22. Codes 20, 23 and 56 are tested whatever the count.
    const int legs = m_legs.GetCount();
    if (legs < 2)
        CheckIf(run, this, 18, TRUE);
    if (legs == 2) {
        CheckIf(run, this, 19, !m_legs.IsNotBinaryOneOne());
        CheckIf(run, this, 21, m_legs.HasOneOneLeg() && m_properties.GetCount() != 0);
    }
    if (legs >= 3 && run->IsCheckActive(22, kTypeCode, 0)) {
        // Either cause is enough for 22: a leg with a maximum of one, or a marked constraint leg
        // whose constraint does not reach all the entities. The loop is not entered when the first
        // already holds.
        BOOL fault = m_legs.HasMaxOneLeg() != 0;
        for (int position = m_constraintLegs.GetFirstPosition(); position >= 0 && !fault;) {
            // The downcast is needed for the mark flag, which is read from the constraint leg
            // class; a link of another class gives null and is passed over.
            const auto* leg = DYNAMIC_DOWNCAST(CPatteContrainte, m_constraintLegs.GetNextLink(position));
            CMessageObject* constraint = leg ? leg->GetFirstEnd() : nullptr;
            fault = constraint && leg->GetMarkFlag() && !IsLinkedToAllEntities(constraint);
        }
        CheckIf(run, this, 22, fault);
    }
    CheckIf(run, this, 20, !m_legs.AreReflexiveLegsLabelled());
    CheckIf(run, this, 23, m_legs.HasUndeterminedCardinality());
    if (run->IsCheckActive(56, kTypeCode, 0)) {
        // Every leg is drawn wherever the relationship is; one message at the first gap.
        BOOL missing = FALSE;
        // Each figure is tested against its own sub-model, so a leg drawn in one view does not
        // make up for its absence in another. A relationship with no figure gives no message.
        for (int at = GetFirstViewerPosition(); at >= 0 && !missing;) {
            CFigure* figure = GetNextViewer(at);
            CVuePartielle* subModel = figure ? figure->GetSubModel() : nullptr;
            if (!subModel)
                continue;
            for (int position = m_legs.GetFirstPosition(); position >= 0 && !missing;)
                if (CMessageLink* leg = m_legs.GetNextLink(position))
                    missing = !subModel->FindFigureOf(leg, nullptr, nullptr);
        }
        CheckIf(run, this, 56, missing);
    }
    return result;
}

namespace {

// A missing leg or entity gives an empty name, so callers can compare names without testing for
// null.
CString EntityNameOf(const CMessageLink* leg)
{
    const CMessageObject* entity = leg ? leg->GetSecondEnd() : nullptr;
    return entity ? entity->GetName() : CString();
}

} // namespace

// Merges the legs into a list that may already hold entries, keeping it ordered by entity name
// without regard to case. With Client and Produit listed, a leg to Commande passes Client and goes
// in before Produit. A leg whose name is already there goes in front of the equal one.
void CRelation::ListConsolidationEntries(CObList* list)
{
    if (!list)
        return;
    for (int position = m_legs.GetFirstPosition(); position >= 0;) {
        CMessageLink* leg = m_legs.GetNextLink(position);
        if (!leg)
            continue;
        const CString name = EntityNameOf(leg);
        POSITION before = nullptr;
        for (POSITION pos = list->GetHeadPosition(); pos && !before;) {
            // GetNext moves `pos` on, so the place of the entry being compared has to be kept
            // beforehand for InsertBefore.
            const POSITION here = pos;
            if (CompareTextNoCase(EntityNameOf(DYNAMIC_DOWNCAST(CMessageLink, list->GetNext(pos))), name) >= 0)
                before = here;
        }
        if (before)
            list->InsertBefore(before, leg);
        else
            list->AddTail(leg);
    }
}

BOOL CRelation::LegsDifferAmongEquivalents()
{
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        auto* other = DYNAMIC_DOWNCAST(CConceptualData, m_equivalents.GetNext(pos));
        if (!other || other == this)
            continue;
        // The counts are compared first because the loop below walks only this relationship's
        // legs: with one leg here and two there, the extra one would go unnoticed.
        if (other->GetLegCount() != m_legs.GetCount())
            return TRUE;
        for (int position = m_legs.GetFirstPosition(); position >= 0;) {
            CMessageLink* leg = m_legs.GetNextLink(position);
            if (!leg)
                continue;
            BOOL found = FALSE;
            for (int at = other->GetLegs().GetFirstPosition(); at >= 0 && !found;)
                if (CMessageLink* candidate = other->GetLegs().GetNextLink(at))
                    found = leg->HasSameCharacteristics(candidate);
            if (!found)
                return TRUE;
        }
    }
    return FALSE;
}

// Stops at the first equivalent that cannot follow. Only a test run can give FALSE, and it changes
// nothing; the real run leaves out what it cannot do and returns TRUE.
BOOL CRelation::ApplyConsolidation(BOOL testOnly)
{
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        auto* target = DYNAMIC_DOWNCAST(CRelation, m_equivalents.GetNext(pos));
        if (target && target != this && !ApplyConsolidationTo(target, testOnly))
            return FALSE;
    }
    return TRUE;
}

// Makes the target's legs match this relationship's in three steps: each leg is paired with a
// target leg, or one is created for it, then the target legs left unpaired are deleted. `matched`
// keeps a target leg from being paired twice, which matters when several legs go to the same
// entity.
BOOL CRelation::ApplyConsolidationTo(CRelation* target, BOOL testOnly)
{
    CMessageDoc* targetDoc = target->GetDocument();
    std::vector<CMessageLink*> matched;
    auto isMatched = [&](CMessageLink* leg) { return std::find(matched.begin(), matched.end(), leg) != matched.end(); };

    for (int position = m_legs.GetFirstPosition(); position >= 0;) {
        CMessageLink* leg = m_legs.GetNextLink(position);
        if (!leg || !leg->GetSecondEnd())
            continue;
        const CString entityName = EntityNameOf(leg);
        CMessageLink* same = nullptr;
        CMessageLink* firstOfName = nullptr;
        // A free target leg with the same characteristics is preferred; failing that, the first
        // free one to an entity of the same name is kept as fallback. If the target has P1 and P2,
        // both to the same entity, and only P2 is identical, P2 is taken and left as it is; if
        // neither is, P1 is taken and overwritten.
        for (int at = target->m_legs.GetFirstPosition(); at >= 0 && !same;) {
            CMessageLink* candidate = target->m_legs.GetNextLink(at);
            if (!candidate || isMatched(candidate) || CompareTextNoCase(EntityNameOf(candidate), entityName) != 0)
                continue;
            if (!firstOfName)
                firstOfName = candidate;
            if (leg->HasSameCharacteristics(candidate))
                same = candidate;
        }
        CMessageLink* taken = same ? same : firstOfName;
        // An identical leg needs no change, and a test run makes none.
        if (taken && !same && !testOnly) {
            // The target's leg takes this leg's state but stays itself.
            const LONG id = taken->GetId();
            CMessageDoc* document = taken->GetDocument();
            const CString name = taken->GetName();
            taken->PrepareModify();
            // Because `copy` already points to an object, Clone writes into the target's leg
            // instead of creating one. It can replace id, document and name too, hence the values
            // saved above and put back below.
            CVRObject* copy = taken;
            leg->Clone(&copy, 0, 0, FALSE);
            taken->SetId(id);
            taken->SetDocument(document);
            taken->SetName(name);
        }
        if (!taken) {
            // The entity is looked up by name in the target's own document, since the new leg must
            // join objects of that document and not the entity at this end.
            auto* entity = targetDoc ? DYNAMIC_DOWNCAST(CMethodObject, targetDoc->FindObject(CEntite::kTypeCode, entityName))
                                     : nullptr;
            // A test run reports the missing entity as a refusal; the real run skips this leg and
            // goes on with the others.
            if (!entity) {
                if (testOnly)
                    return FALSE;
                continue;
            }
            if (testOnly)
                continue;
            auto* created = new CPatte;
            CVRObject* copy = created;
            leg->Clone(&copy, 0, 0, FALSE);
            // The clone carries the identity of the source leg. Id, document and name are cleared
            // before connecting so that the new leg does not pass for the original.
            created->SetId(0);
            created->SetDocument(nullptr);
            created->SetName(CString());
            CMessageObject* link = created;
            BOOL reuse = FALSE;
            // `link` is read again afterwards because ConnectLink may change which link it refers
            // to; the one it leaves there is the one to record as matched.
            ConnectLink(link, target, entity, reuse);
            taken = DYNAMIC_DOWNCAST(CMessageLink, link);
        }
        // Created legs must be recorded as well, otherwise the deletion below would take them for
        // leftovers. A test run also records its pairs, so that it pairs legs as the real run
        // does.
        if (taken)
            matched.push_back(taken);
    }
    if (testOnly)
        return TRUE;

    // The leftovers are gathered before any is deleted, because a deletion can alter the leg list
    // while it is being walked.
    std::vector<CMessageLink*> unmatched;
    for (int at = target->m_legs.GetFirstPosition(); at >= 0;)
        if (CMessageLink* candidate = target->m_legs.GetNextLink(at); candidate && !isMatched(candidate))
            unmatched.push_back(candidate);
    for (CMessageLink* leg : unmatched)
        if (targetDoc)
            targetDoc->DeleteObject(leg, 99);
    // Done last, once the target has its final set of legs; without a diagram state there is
    // nothing to refresh.
    if (CDiagramState* state = GetFirstDiagramState(targetDoc))
        state->RefreshObjectFigures(target);
    return TRUE;
}

void CRelation::ExportObject(CImpexpTarget* receiver, CWnd* progress) { ExportNamedObject(this, receiver, progress); }

// The relationship's legs go out first, before its properties and rules; the entity has no such
// step, so each leg is written from the relationship's side.
void CRelation::ExportLinks(CImpexpTarget* receiver, LPARAM parent)
{
    m_legs.ExportLinks(receiver, nullptr);
    m_properties.ExportItems(receiver, nullptr, this, 2);
    m_ruleLegs.ExportLinks(receiver, nullptr);
    CConceptualData::ExportLinks(receiver, parent);
}

CFigure* CRelation::CreateViewer()
{
    return new CViewerRelation;
}
