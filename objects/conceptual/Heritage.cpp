/*
 * Implements inheritances of the conceptual model: a generic object joined to its sub-types by
 * legs, with constraint legs and an optional criterion beside them. Legs and criterion are kept as
 * ids and resolved when needed, so a lookup can come back empty and the code tests for null. The
 * criterion link has two sides, and callers that set a criterion must also register the
 * inheritance with it. Consolidation compares an inheritance with its equivalents, then brings
 * their legs into line through ConsolidateInto, which can first run as a test without changes. The
 * two subclasses supply the type code, the figure and the right class for cloning.
 */
#include "objects/conceptual/Heritage.h"
#include "foundation/ImpexpTarget.h"

#include "diagram/DiagramState.h"
#include "diagram/viewers/ViewerHeritage.h"
#include "platform/vrdll/TextIds.h"
#include "records/CaractConsolidation.h"
#include "records/ResultatControle.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"

#include <set>
#include <vector>

// MFC needs these entries to create each class by name while reading an archive; they rely on the
// default constructors.
IMPLEMENT_SERIAL(CHeritage, CMethodObject, 0)
IMPLEMENT_SERIAL(CHeritageSurEntite, CHeritage, 0)
IMPLEMENT_SERIAL(CHeritageSurRelation, CHeritage, 0)

namespace {

constexpr DWORD kLegsLabelId = kDllLegsLabel;

// Deletes the records as well as the list entries, for lists that own their content. GetNext moves
// pos on before the record is deleted, and RemoveAll then drops the dangling pointers.
void DeleteRecords(CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
}

// A missing leg or a leg without a second end gives an empty name, so two such legs compare as
// equal by name.
CString FarEndName(const CMessageLink* leg)
{
    const CMessageObject* end = leg ? leg->GetSecondEnd() : nullptr;
    return end ? end->GetName() : CString();
}

// The inheritance's legs, resolved, in list order.
std::vector<CMessageLink*> LegsOf(const CInheritanceLinksList& legs)
{
    // Legs whose id does not resolve are left out, so the result can be shorter than the list's
    // own count. Being a separate vector, it stays valid to walk while the list itself changes.
    std::vector<CMessageLink*> result;
    for (int position = legs.GetFirstPosition(); position >= 0;)
        if (CMessageLink* leg = legs.GetNextLink(position))
            result.push_back(leg);
    return result;
}

} // namespace

CHeritage::CHeritage() { PrepareModify(); }

// Records that no placed figure has consumed are still owned here.
CHeritage::~CHeritage() { DeleteRecords(m_legacyPlacements); }

// --- Archive ----------------------------------------------------------------------------------

void CHeritage::Serialize(CArchive& ar)
{
    // Loading reads the fields in exactly the order in which storing writes them; a change on one
    // side needs the same change on the other.
    CMethodObject::Serialize(ar);
    const BOOL clipboard = ar.IsClipboardMode();
    if (ar.IsStoring()) {
        // The generation mode is a long but travels as 16 bits, so its values must stay within 0
        // to 65535 to come back unchanged.
        ar << static_cast<WORD>(m_nKind) << static_cast<WORD>(m_lGenerationMode);
        if (clipboard) {
            // An id has meaning only inside its own model, so the clipboard carries the name and
            // type code instead, for AdjustPastedNames to look up in the receiving model. Without
            // a criterion, an empty name and type 0 keep the layout the same.
            const CMessageObject* criterion = GetCriterion();
            ar << (criterion ? criterion->GetName() : CString()) << (criterion ? criterion->GetTypeCode() : WORD(0));
        } else {
            ar << static_cast<DWORD>(m_lCriterion);
        }
        ar << static_cast<WORD>(m_lSqlView);
        if (!clipboard) {
            m_inheritanceLegs.Serialize(ar);
            m_constraintLegs.Serialize(ar);
        }
        return;
    }

    WORD word = 0;
    ar >> word;
    m_nKind = static_cast<short>(word);
    ar >> word;
    m_lGenerationMode = word;
    // Older files stop after the placement records. The criterion, the SQL view flag and the leg
    // lists keep their present values here, and the links arrive through AttachLinkedObject.
    if (ar.GetFileVersion() < kFirstVersionWithObjectIds) {
        const DWORD count = ar.ReadCount();
        ar.CheckCount(count, 2);
        for (DWORD i = 0; i < count; ++i)
            if (CObject* record = ar.ReadOwnedObject(RUNTIME_CLASS(CVueHeritage)))
                m_legacyPlacements.AddTail(record);
        return;
    }
    if (clipboard) {
        ar >> m_strCriterionName >> m_wCriterionType;
    } else {
        DWORD id = 0;
        ar >> id;
        // The id is stored as read, without SetCriterion, since the object it names need not be
        // loaded yet; GetCriterion resolves it on demand.
        m_lCriterion = static_cast<LONG>(id);
    }
    ar >> word;
    m_lSqlView = word;
    if (!clipboard) {
        m_inheritanceLegs.Serialize(ar);
        m_constraintLegs.Serialize(ar);
    }
}

// --- Life cycle -------------------------------------------------------------------------------

WORD CHeritage::DeleteDependents(WORD mode)
{
    m_constraintLegs.DeleteAll();
    m_inheritanceLegs.DeleteAll();
    // Released through SetCriterion rather than by zeroing the id, so that the criterion also
    // drops this inheritance from its linked codes.
    SetCriterion(nullptr);
    return CMethodObject::DeleteDependents(mode);
}

void CHeritage::SetDocument(CMessageDoc* document)
{
    // The leg lists are given the document separately from the object, so all three must be set
    // together.
    CMethodObject::SetDocument(document);
    m_constraintLegs.SetDocument(document);
    m_inheritanceLegs.SetDocument(document);
}

void CHeritage::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A subclass creates its own object before calling this, so a plain CHeritage is made only
    // when the caller passes no object and no subclass has stepped in.
    if (!*copy)
        *copy = new CHeritage;
    CMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CHeritage, static_cast<CObject*>(*copy));
    if (!target || target == this)
        return;
    target->m_nKind = m_nKind;
    target->m_lGenerationMode = m_lGenerationMode;
    target->m_lSqlView = m_lSqlView;
    // Without identity, the copy gets the kind and options but neither criterion nor legs, which
    // belong to the original's place in its model.
    if (!withIdentity)
        return;
    target->m_lCriterion = m_lCriterion;
    m_inheritanceLegs.CopyTo(target->m_inheritanceLegs);
    m_constraintLegs.CopyTo(target->m_constraintLegs);
}

void CHeritage::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMethodObject::InitPlacedFigure(source, figure, placementEntry);
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    if (!entry)
        return;
    // Picks the old record of the sub-model in which the figure is being placed. Take hands the
    // record over, so it must be deleted here even when the figure is of another class and the
    // word goes unused.
    auto* record = static_cast<CVueHeritage*>(CLegacyDisplayRecord::Take(m_legacyPlacements, entry->GetSubModelCode()));
    if (!record)
        return;
    if (auto* inheritanceFigure = DYNAMIC_DOWNCAST(CViewerHeritage, figure))
        inheritanceFigure->TakeLegacyWord(record->m_wWord);
    delete record;
}

// --- References -------------------------------------------------------------------------------

void CHeritage::RemoveReference(CMessageObject* leg, int)
{
    if (!leg)
        return;
    PrepareModify();
    switch (leg->GetTypeCode()) {
    case CPatteHeritage::kTypeCode: {
        // The id goes first, before the test for suspended side effects, so the list is up to date
        // whichever way the method leaves.
        m_inheritanceLegs.RemoveId(leg->GetId());
        if (m_pDocument && m_pDocument->AreReferenceSideEffectsSuspended())
            return;
        const auto* link = DYNAMIC_DOWNCAST(CMessageLink, leg);
        CMessageObject* subType = link ? link->GetSecondEnd() : nullptr;
        if (!subType)
            return;
        // The deletions change the constraints' lists, not this one's ids; the
        // constraints are gathered first all the same.
        std::vector<CContrainte*> constraints;
        for (int position = m_constraintLegs.GetFirstPosition(); position >= 0;)
            if (CMessageLink* constraintLeg = m_constraintLegs.GetNextLink(position))
                if (auto* constraint = DYNAMIC_DOWNCAST(CContrainte, constraintLeg->GetFirstEnd()))
                    constraints.push_back(constraint);
        // Each constraint reached through the constraint legs is asked to give up its leg to the
        // object that the inheritance no longer joins.
        for (CContrainte* constraint : constraints)
            constraint->DeleteLegTo(subType);
        return;
    }
    case CPatteContrainte::kTypeCode: m_constraintLegs.RemoveId(leg->GetId()); return;
    default: return;
    }
}

// The leg's type code, not the last argument, decides which list receives it. A null leg or
// another type gives -1; otherwise the list's own answer is returned.
int CHeritage::InsertReference(int position, CMessageObject* leg, int)
{
    if (!leg)
        return -1;
    PrepareModify();
    switch (leg->GetTypeCode()) {
    case CPatteHeritage::kTypeCode: return m_inheritanceLegs.InsertId(position, leg->GetId());
    case CPatteContrainte::kTypeCode: return m_constraintLegs.InsertId(position, leg->GetId());
    default: return -1;
    }
}

void CHeritage::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    if (!object)
        return;
    // Only this side of the link is set here: for 16 and 17 the criterion's linked codes are not
    // touched. For 14 and 18 InsertReference sorts the leg into its list by type code.
    switch (linkKind) {
    case 14:
    case 18: InsertReference(-1, object, 0); return;
    case 16:
    case 17: SetCriterion(object); return;
    default: return;
    }
}

BOOL CHeritage::FindLinkWith(CMethodObject* other, CMessageObject** link)
{
    // Cleared before any test, so the caller never reads a stale pointer after FALSE.
    if (link)
        *link = nullptr;
    if (!other)
        return FALSE;
    // The casts give both branches the common base type; without them the conditional expression
    // would have two unrelated class types and would not compile.
    const CLinksList& legs = other->GetTypeCode() == CContrainteSpecialisation::kTypeCode
                                 ? static_cast<const CLinksList&>(m_constraintLegs)
                                 : static_cast<const CLinksList&>(m_inheritanceLegs);
    CMessageLink* found = nullptr;
    if (!legs.FindLinkBetween(this, other, &found))
        return FALSE;
    if (link)
        *link = found;
    return TRUE;
}

// --- Kind, options and legs -------------------------------------------------------------------

void CHeritage::SetKind(short kind)
{
    ModifyField(m_nKind, kind);
}

CString CHeritage::GetKindLetters() const
{
    switch (m_nKind) {
    case kExclusive: return "X";
    case kTotal: return "T";
    case kPartition: return "XT";
    // GetCharacteristic and GetExchangeText trim this blank, so they answer with empty text.
    default: return " ";
    }
}

void CHeritage::SetGenerationMode(long mode)
{
    ModifyField(m_lGenerationMode, mode);
}

void CHeritage::SetSqlViewFlag(BOOL flag)
{
    PrepareModify();
    // Reduced to 0 or 1 because Serialize writes 16 bits: a raw flag of 65536 would be saved as 0.
    m_lSqlView = flag ? 1 : 0;
}

CMessageObject* CHeritage::GetGenericObject() const
{
    // The static list helpers take a non-const object, hence the cast; GetSubTypes does the same.
    return CInheritanceLinksList::GetSuperTypeOf(const_cast<CHeritage*>(this));
}

void CHeritage::GetSubTypes(CObList* subTypes) const
{
    CInheritanceLinksList::GetSubTypesOf(const_cast<CHeritage*>(this), subTypes);
}

void CHeritage::SetGenericLegLabel(const CString& text) { m_inheritanceLegs.SetSuperTypeLabel(text); }

// With a null leg no mark is spared, since no resolved leg equals null.
void CHeritage::ClearGenericMarks(CMessageLink* leg)
{
    for (CMessageLink* other : LegsOf(m_inheritanceLegs))
        if (other != leg && other->GetSecondFlag())
            other->SetMainLeg(nullptr, 0);
}

BOOL CHeritage::AllSubTypesHaveOwnIdentifier() const { return m_inheritanceLegs.DoAllSubTypesHaveIdentifier(); }

BOOL CHeritage::NoSubTypeHasOwnIdentifier() const { return m_inheritanceLegs.DoNoSubTypesHaveIdentifier(); }

BOOL CHeritage::IsConstraintLinkedTo(CMessageObject* object) const
{
    return m_constraintLegs.HasConstraintLinkedWith(object);
}

BOOL CHeritage::SubTypeOutsideConstraint(CMessageObject* constraint) const
{
    return m_inheritanceLegs.HasSubTypeNotLinkedWith(constraint);
}

CMessageLink* CHeritage::GetNextLeg(int& position) const { return m_inheritanceLegs.GetNextLink(position); }

// --- Criterion --------------------------------------------------------------------------------

CMessageObject* CHeritage::GetCriterion() const
{
    return FindObjectById(m_lCriterion);
}

void CHeritage::SetCriterion(CMessageObject* criterion)
{
    const LONG id = criterion ? criterion->GetId() : 0;
    // Ids are compared, not pointers, so setting the same criterion again changes nothing and does
    // not mark the object modified.
    if (id == m_lCriterion)
        return;
    PrepareModify();
    // The former criterion must be looked up before m_lCriterion changes, because GetCriterion
    // reads that field.
    if (auto* former = DYNAMIC_DOWNCAST(CMethodObject, GetCriterion()))
        former->RemoveLinkedCode(this);
    m_lCriterion = id;
}

void CHeritage::ChooseCriterion(CMessageObject* criterion)
{
    if (m_pDocument)
        m_pDocument->BeginUndo(kCriterionUndoLabel);
    auto* chosen = DYNAMIC_DOWNCAST(CMethodObject, criterion);
    // An object that is neither a property nor a management rule counts as no choice, and so
    // clears the present criterion and the label.
    if (chosen && chosen->GetTypeCode() != CPropriete::kTypeCode && chosen->GetTypeCode() != CRegleGestion::kTypeCode)
        chosen = nullptr;
    if (!chosen) {
        SetGenericLegLabel(CString());
        SetCriterion(nullptr);
    } else if (chosen->GetId() != m_lCriterion) {
        // SetCriterion first detaches the former criterion; the new one then lists the inheritance
        // in return. Choosing the current criterion again skips this branch, which avoids a second
        // registration and leaves the label as it is.
        SetCriterion(chosen);
        chosen->InsertLinkedCode(-1, this);
        SetGenericLegLabel(chosen->GetTypeCode() == CPropriete::kTypeCode ? chosen->GetShortName() : chosen->GetName());
    }
    if (m_pDocument)
        m_pDocument->EndUndo(kCriterionUndoLabel);
}

// --- Model-object interface -------------------------------------------------------------------

void CHeritage::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    switch (link->m_wRole) {
    case 47:
    case 48:
        if (CMessageObject* generic = GetGenericObject())
            results->InsertSorted(generic);
        return;
    case 49:
    case 50: {
        // The list only borrows the sub-types: a CObList does not delete its elements when it is
        // destroyed.
        CObList subTypes;
        GetSubTypes(&subTypes);
        for (POSITION pos = subTypes.GetHeadPosition(); pos;)
            results->InsertSorted(subTypes.GetNext(pos));
        return;
    }
    case 56:
        for (int position = m_constraintLegs.GetFirstPosition(); position >= 0;)
            if (CMessageLink* leg = m_constraintLegs.GetNextLink(position))
                if (CMessageObject* constraint = leg->GetFirstEnd();
                    constraint && constraint->GetTypeCode() == link->m_wTargetKind)
                    results->InsertSorted(constraint);
        return;
    case 62:
    case 63:
    case 64:
    case 65: {
        // Role 63 therefore wants a rule and role 64 a property; a criterion of the other type
        // adds nothing.
        const WORD wanted = link->m_wRole <= 63 ? CRegleGestion::kTypeCode : CPropriete::kTypeCode;
        if (CMessageObject* criterion = GetCriterion(); criterion && criterion->GetTypeCode() == wanted)
            results->InsertSorted(criterion);
        return;
    }
    default: return;
    }
}

int CHeritage::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    text.Empty();
    switch (kind) {
    case CHeritageSurEntite::kTypeCode:
    case CHeritageSurRelation::kTypeCode:
    case kAnyInheritance:
        if (code == kKindCode) {
            text = GetKindLetters();
            text.TrimLeft();
            text.TrimRight();
            return kCaractText;
        }
        return CMethodObject::GetCharacteristic(context, kind, code, text, index, formatted);
    case 56:
        // Without a criterion the request falls through to AnswerForOtherKind, whereas a missing
        // generic object below answers at once with the empty text.
        if (CMessageObject* criterion = GetCriterion())
            return criterion->GetCharacteristic(this, criterion->GetTypeCode(), code, text, index, formatted);
        break;
    case 57:
        if (CMessageObject* generic = GetGenericObject())
            return generic->GetCharacteristic(this, generic->GetTypeCode(), code, text, index, formatted);
        return kCaractText;
    default: break;
    }
    return AnswerForOtherKind(context, kind, code, text, index, formatted);
}

// The kind only admits the request and does not filter the sub-types. The count is returned even
// when the query is no result list: three resolved legs, one of them generic, and all with a
// second end, give 2.
int CHeritage::EnumerateForEdition(int kind, int&, CObject* query)
{
    if (kind != CEntite::kTypeCode && kind != CRelation::kTypeCode)
        return 0;
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    int found = 0;
    for (CMessageLink* leg : LegsOf(m_inheritanceLegs))
        if (CMessageObject* subType = leg->GetSecondEnd(); subType && !leg->GetSecondFlag()) {
            if (results)
                results->InsertSorted(subType, leg);
            ++found;
        }
    return found;
}

void CHeritage::AdjustPastedNames(CMapIdToOb*, CMessageObject* object, const CString&)
{
    auto* pasted = DYNAMIC_DOWNCAST(CHeritage, object);
    if (!pasted)
        return;
    // The paste starts without a criterion and stays so if the receiving model has no object of
    // that type and name.
    pasted->SetCriterion(nullptr);
    CMessageDoc* document = pasted->GetDocument();
    if (!m_strCriterionName.IsEmpty() && document) {
        // The name and type come from this object, which read them from the clipboard, while the
        // search runs in the document of the pasted one.
        auto* criterion = DYNAMIC_DOWNCAST(CMethodObject, document->FindObject(m_wCriterionType, m_strCriterionName));
        if (criterion) {
            pasted->SetCriterion(criterion);
            // SetCriterion covers only the inheritance's side, so the criterion must be told
            // separately.
            criterion->InsertLinkedCode(-1, pasted);
        }
    }
    pasted->RefreshViewers();
}

void CHeritage::CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids)
{
    if (!objects || !links || !ids)
        return;
    for (CMessageLink* leg : LegsOf(m_inheritanceLegs)) {
        // The leg is recorded even when its end is already known, as several legs may lead to the
        // same object.
        links->SetAt(leg->GetId(), leg);
        CMessageObject* end = leg->GetSecondEnd();
        if (!end)
            continue;
        // An end already met has had its links collected: inheritances drawn
        // in a cycle must not send the walk round for ever.
        CObject* known = nullptr;
        if (objects->Lookup(end->GetId(), known))
            continue;
        // Must come before the recursive call: with A leading to B and B back to A, the second
        // visit stops only because the end is already in the map.
        objects->SetAt(end->GetId(), end);
        BOOL listed = FALSE;
        // The array is searched separately because it may already hold an id that the map does
        // not.
        for (int i = 0; i < ids->GetSize() && !listed; ++i)
            listed = (*ids)[i] == static_cast<DWORD>(end->GetId());
        if (!listed)
            ids->Add(static_cast<DWORD>(end->GetId()));
        end->CollectLinkIds(objects, links, ids);
    }
}

int CHeritage::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                                     CWnd*)
{
    // Entries at the same index belong to one page, such as title 1079 with template 13015, so
    // both tables must keep the same order and length.
    static constexpr UINT kTitles[] = {1073, 1079, 1220, 1075};
    static constexpr UINT kTemplates[] = {147, 13015, 13050, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

int CHeritage::RunChecks(CResultatControle* run)
{
    const int result = CMethodObject::RunChecks(run);
    if (!run)
        return result;
    const short type = static_cast<short>(m_wTypeCode);
    BOOL hasGeneric = FALSE;
    int subTypeLegs = 0;
    // Only legs that resolve are counted, so an inheritance whose ids all fail to resolve can
    // raise both messages. The messages do not alter the returned result, which is the base
    // class's.
    for (CMessageLink* leg : LegsOf(m_inheritanceLegs)) {
        if (leg->GetSecondFlag())
            hasGeneric = TRUE;
        else
            ++subTypeLegs;
    }
    if (!hasGeneric && run->IsCheckActive(27, type, 0))
        run->AddMessage(this, 27, CString());
    if (subTypeLegs == 0 && run->IsCheckActive(28, type, 0))
        run->AddMessage(this, 28, CString());
    return result;
}

// --- Consolidation ----------------------------------------------------------------------------

int CHeritage::CompareForConsolidation(CObList* list)
{
    BOOL differs = CMethodObject::CompareForConsolidation(list);
    // The call stands before the || on purpose: the other way round, it would be skipped once the
    // base class had found a difference, and the list would miss the kind's comparison.
    differs = CompareEquivalents(kKindCode, list) || differs;
    return differs;
}

int CHeritage::CompareLinksForConsolidation(CObList* list)
{
    BOOL differs = FALSE;
    const std::vector<CMessageLink*> mine = LegsOf(m_inheritanceLegs);
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos && !differs;) {
        auto* other = DYNAMIC_DOWNCAST(CHeritage, m_equivalents.GetNext(pos));
        if (!other || other == this)
            continue;
        const std::vector<CMessageLink*> theirs = LegsOf(other->m_inheritanceLegs);
        // The search below only asks whether each own leg has a match, so it would not notice an
        // extra leg on the other side; with 2 legs against 3 the count alone settles it.
        if (theirs.size() != mine.size()) {
            differs = TRUE;
            break;
        }
        for (CMessageLink* leg : mine) {
            BOOL matched = FALSE;
            for (CMessageLink* candidate : theirs)
                if (leg->HasSameCharacteristics(candidate)) {
                    matched = TRUE;
                    break;
                }
            if (!matched) {
                differs = TRUE;
                break;
            }
        }
    }
    // Called with or without a difference; differs carries the outcome.
    return ReportLinkDifference(list, kLegsLabelId, differs);
}

void CHeritage::ListConsolidationEntries(CObList* list)
{
    if (!list)
        return;
    // The generic leg leads, the sub-type legs follow by name.
    std::vector<CMessageLink*> others;
    // The generic leg goes straight to the list while the others wait in the vector, so it leads
    // wherever it stands among the legs.
    for (CMessageLink* leg : LegsOf(m_inheritanceLegs)) {
        if (leg->GetSecondFlag()) {
            list->AddTail(leg);
            continue;
        }
        // A name equal to one already placed goes before it.
        auto at = others.begin();
        // Case is ignored: sub-types met as "b", "A", "C" are listed as A, b, C.
        while (at != others.end() && CompareTextNoCase(FarEndName(*at), FarEndName(leg)) < 0)
            ++at;
        others.insert(at, leg);
    }
    for (CMessageLink* leg : others)
        list->AddTail(leg);
}

BOOL CHeritage::ApplyConsolidation(BOOL testOnly)
{
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        auto* target = DYNAMIC_DOWNCAST(CHeritage, m_equivalents.GetNext(pos));
        if (!target || target == this)
            continue;
        // ConsolidateInto returns FALSE only in a test, so a real run goes through all the
        // equivalents and the early exit belongs to the test.
        if (!ConsolidateInto(target, testOnly))
            return FALSE;
    }
    return TRUE;
}

// Each own leg is settled in one of three ways: an identical leg is kept, a leg to an end of the
// same name is overwritten, or a new leg is made. Target legs left over are then deleted. With own
// legs to A and D against target legs to A, B and C, A stays, D is connected if the target's model
// has it, and B and C go.
BOOL CHeritage::ConsolidateInto(CHeritage* target, BOOL testOnly)
{
    CMessageDoc* targetDoc = target->GetDocument();
    const std::vector<CMessageLink*> theirs = LegsOf(target->m_inheritanceLegs);
    std::set<CMessageLink*> matched;
    for (CMessageLink* leg : LegsOf(m_inheritanceLegs)) {
        const CString endName = FarEndName(leg);
        CMessageLink* same = nullptr;
        CMessageLink* sameName = nullptr;
        for (CMessageLink* candidate : theirs) {
            // A target leg serves only one own leg, so two legs to ends of the same name pair with
            // two different ones.
            if (matched.count(candidate) || CompareTextNoCase(FarEndName(candidate), endName) != 0)
                continue;
            // The first leg of the same name is only a fallback; the search goes on, because an
            // identical one further on is preferred.
            if (!sameName)
                sameName = candidate;
            if (leg->HasSameCharacteristics(candidate)) {
                same = candidate;
                break;
            }
        }
        if (same) {
            matched.insert(same);
            continue;
        }
        if (sameName) {
            matched.insert(sameName);
            if (testOnly)
                continue;
            // The leg takes this leg's state but stays itself.
            const LONG id = sameName->GetId();
            CMessageDoc* document = sameName->GetDocument();
            const CString name = sameName->GetName();
            // As copy is not null, Clone writes into the existing leg instead of creating one.
            CVRObject* copy = sameName;
            sameName->PrepareModify();
            leg->Clone(&copy, 0, 0, FALSE);
            sameName->SetId(id);
            sameName->SetDocument(document);
            sameName->SetName(name);
            continue;
        }
        const CMessageObject* end = leg->GetSecondEnd();
        // The far end is sought in the target's own model by type and name, since a leg there
        // cannot join an object of another document.
        auto* counterpart =
            end && targetDoc ? DYNAMIC_DOWNCAST(CMethodObject, targetDoc->FindObject(end->GetTypeCode(), endName)) : nullptr;
        if (!counterpart) {
            // A test fails on a missing counterpart; a real run leaves that leg out and carries
            // on.
            if (testOnly)
                return FALSE;
            continue;
        }
        if (testOnly)
            continue;
        CVRObject* created = new CPatteHeritage;
        leg->Clone(&created, 0, 0, FALSE);
        auto* newLeg = static_cast<CPatteHeritage*>(created);
        // Without id, document and name, the new leg shares no identity with the leg it was copied
        // from before ConnectLink joins it to the target.
        newLeg->SetId(0);
        newLeg->SetDocument(nullptr);
        newLeg->SetName(CString());
        CMessageObject* link = newLeg;
        BOOL reuse = FALSE;
        ConnectLink(link, target, counterpart, reuse);
        // The leg is taken from link after the call, not from newLeg; should it be one of the
        // target's earlier legs, marking it keeps it from the deletion below.
        if (auto* connected = DYNAMIC_DOWNCAST(CMessageLink, link))
            matched.insert(connected);
    }
    if (testOnly)
        return TRUE;
    for (CMessageLink* leg : theirs)
        if (!matched.count(leg) && targetDoc && targetDoc->ContainsObject(leg))
            targetDoc->DeleteObject(leg, 99);
    target->RefreshViewers();
    return TRUE;
}

void CHeritage::RefreshViewers()
{
    if (CDiagramState* state = GetFirstDiagramState(m_pDocument))
        state->RefreshObjectFigures(this);
}

// --- Characteristics and exchange -------------------------------------------------------------

void CHeritage::SetCharacteristic(WORD code, const CString& text)
{
    if (code != kKindCode) {
        CMethodObject::SetCharacteristic(code, text);
        return;
    }
    // The comparison is exact: "x", "TX" and " " all mean no constraint, as does the empty text
    // that GetExchangeText gives for that kind, so an exported kind reads back unchanged.
    if (text == "X")
        SetKind(kExclusive);
    else if (text == "T")
        SetKind(kTotal);
    else if (text == "XT")
        SetKind(kPartition);
    else
        SetKind(kNoConstraint);
}

void CHeritage::ImportCharacteristic(WORD code, const CString& text)
{
    if (code == kKindCode)
        SetCharacteristic(code, text);
    else
        CMethodObject::ImportCharacteristic(code, text);
}

CString CHeritage::GetExchangeText(WORD code) const
{
    if (code != kKindCode)
        return CMethodObject::GetExchangeText(code);
    CString letters = GetKindLetters();
    letters.TrimLeft();
    letters.TrimRight();
    return letters;
}

void CHeritage::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMethodObject::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {kKindCode});
}

void CHeritage::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    // The receiver's entry must exist first, as the characteristics and links are exported under
    // its handle.
    const LPARAM handle = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, handle);
    CMethodObject::ExportObject(receiver, progress);
    ExportLinks(receiver, handle);
}

void CHeritage::ExportLinks(CImpexpTarget* receiver, LPARAM parent)
{
    m_inheritanceLegs.ExportLinks(receiver, nullptr);
    m_constraintLegs.ExportLinks(receiver, nullptr);
    if (CMessageObject* criterion = GetCriterion()) {
        // The same link kinds that AttachLinkedObject accepts for a criterion: 16 for a property,
        // 17 for a management rule.
        const WORD linkKind = criterion->GetTypeCode() == CPropriete::kTypeCode ? 16 : 17;
        receiver->AddLink(linkKind, criterion, this, -1, -1, -1, CString());
    }
    CMethodObject::ExportLinks(receiver, parent);
}

// --- Subclasses -------------------------------------------------------------------------------

CHeritageSurEntite::CHeritageSurEntite() { m_wTypeCode = kTypeCode; }

void CHeritageSurEntite::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // Created before the base call, which would otherwise make a plain CHeritage without this
    // class's type code and figure.
    if (!*copy)
        *copy = new CHeritageSurEntite;
    CHeritage::Clone(copy, a, b, withIdentity);
}

CFigure* CHeritageSurEntite::CreateViewer()
{
    return new CViewerHeritageSurEntite;
}

// The base constructor sets no type code of its own, so each subclass must do it; RunChecks uses
// it to ask which checks are active.
CHeritageSurRelation::CHeritageSurRelation() { m_wTypeCode = kTypeCode; }

void CHeritageSurRelation::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CHeritageSurRelation;
    CHeritage::Clone(copy, a, b, withIdentity);
}

CFigure* CHeritageSurRelation::CreateViewer()
{
    return new CViewerHeritageSurRelation;
}
