/*
 * Keeps a rule's links to the rest of its model: three lists of legs (composition, using,
 * attachment) and an array of ids of the objects that refer to the rule. Legs enter and leave
 * through InsertReference and RemoveReference, which pick the list; the collecting, checking and
 * export methods then walk those lists and resolve the ends. In a processing model a rule stands
 * for a rule of another model: its registration gives a path and a name, FindReferencedRule turns
 * them into an object, and GetCharacteristic and ReopenEditor work on that object. The reopen
 * fields tell ReopenEditor which dialog to bring back, and ResetReopenState clears them.
 */
#include "objects/conceptual/RegleGestion.h"
#include "foundation/ImpexpTarget.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/ModelViewsHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/ViewerRegleGestion.h"
#include "document/ProjectObjectsHost.h"
#include "foundation/ProjectHost.h"
#include "platform/vrdll/TextIds.h"
#include "records/ResultatControle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/RuleDialogHost.h"
#include "document/MetaModel.h"
#include "document/ProjectMembership.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/Regle.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "platform/vrdll/StringIds.h"

// The schema number stays 0 because the layout does not depend on it: Serialize decides what to
// read from the file version of the archive. The runtime class declared here is also what the
// DYNAMIC_DOWNCAST calls below rely on.
IMPLEMENT_SERIAL(CRegleGestion, CRegle, 0)

namespace {

// Check numbers serve twice in RunChecks: to ask whether the check is active and to label the
// message it adds.
constexpr short kCheckNoComposition = 26;
constexpr short kCheckNoAttachment = 77;
constexpr UINT kIdsCompositionButton = 1219;
constexpr int kDllRuleNotFound = 10171;


// A model's name as the questions show it: its file name.
CString ModelName(const CString& path)
{
    // ReverseFind gives -1 when the separator is absent, so the larger result is the last
    // separator of either kind. For "a/b\c.x" the results are 1 and 3, and Mid(4) gives "c.x";
    // with no separator both are -1 and the whole text is returned.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

// Gives null for a null pointer as well as for an object of another class, so callers test the
// result before using it.
CPatteRegle* AsRuleLeg(CMessageObject* object) { return DYNAMIC_DOWNCAST(CPatteRegle, object); }

// How many levels of rules standing for other rules a question may follow:
// two processing models naming each other's rules must not recurse for ever.
int g_referenceDepth = 0;

} // namespace

CRegleGestion::CRegleGestion()
{
    m_wTypeCode = kTypeCode;
    ResetReopenState();
}

CRegleGestion::~CRegleGestion() = default;

// With the three reopen flags at 0, ReopenEditor does nothing. The shown text and the dialog entry
// go back to -1 instead, so 0 remains distinct from the reset state.
void CRegleGestion::ResetReopenState()
{
    m_lReopenAssociation = 0;
    for (LONG& value : m_lAssociationValues)
        value = 0;
    m_selectedUsedEntries.RemoveAll();
    m_lShownText = -1;
    m_lReopenSheet = 0;
    m_lRulesDialogEntry = -1;
    m_lReopenRulesDialog = 0;
}

void CRegleGestion::SetImplementationKind(short kind)
{
    ModifyField(m_nImplementationKind, kind);
}

// Writes straight into the stored form of the conceptual pair inherited from CRegle. Nothing is
// encoded here, so the caller passes text whose references are already in stored form. Validity
// follows from emptiness alone: an empty text gives 0, any other text 1.
void CRegleGestion::SetTargetText(const CString& storedText)
{
    ModifyField(m_strConceptualStored, storedText);
    ModifyField(m_lConceptualValid, static_cast<LONG>(storedText.IsEmpty() ? 0 : 1));
}

// Same as SetTargetText, on the logical pair of the base class.
void CRegleGestion::SetSecondText(const CString& storedText)
{
    ModifyField(m_strLogicalStored, storedText);
    ModifyField(m_lLogicalValid, static_cast<LONG>(storedText.IsEmpty() ? 0 : 1));
}

// --- Archive ------------------------------------------------------------------------------

void CRegleGestion::Serialize(CArchive& ar)
{
    // The base part comes first in the archive, so it must be read or written before anything of
    // this class. Any change to the order below has to be made in both the storing and the loading
    // branch.
    CRegle::Serialize(ar);
    auto* doc = CMessageDoc::OfArchive(ar);
    const BOOL clipboard = ar.IsClipboardMode();
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nImplementationKind);
        if (clipboard) {
            // A rule on the clipboard carries the path and kind of the model it was copied from
            // instead of its legs, whose ids have a meaning only inside that model. The archive's
            // document is used when the rule has none of its own.
            const CMessageDoc* source = m_pDocument ? m_pDocument : doc;
            ar << source->GetPathName() << source->GetModelKind();
            return;
        }
        // Four lists in a fixed order, matched by the loading branch: composition, using,
        // attachment, referrers.
        m_composition.Serialize(ar);
        m_using.Serialize(ar);
        m_attachment.Serialize(ar);
        m_referrers.Serialize(ar);
        return;
    }

    WORD word = 0;
    ar >> word;
    // The word is read from every file to keep the archive in step, but before
    // kFirstVersionWithObjectIds its value is dropped and the rule becomes a free rule.
    m_nImplementationKind = version >= kFirstVersionWithObjectIds ? static_cast<short>(word) : static_cast<short>(kFreeRule);
    // Must consume exactly what the clipboard branch wrote, path then kind, and does so before the
    // return below, whatever the version.
    if (clipboard) {
        ar >> m_strSourcePath >> word;
        m_nSourceKind = static_cast<short>(word);
    }
    // Neither older files nor the clipboard hold the four lists; reading on would take the next
    // object's data for them.
    if (version < kFirstVersionWithObjectIds || clipboard)
        return;
    m_composition.Serialize(ar);
    m_using.Serialize(ar);
    m_attachment.Serialize(ar);
    m_referrers.Serialize(ar);
    // The lists need a document to turn ids into legs. If the rule has none yet, they get the
    // archive's document; otherwise SetDocument has the task. The referrers are plain ids, looked
    // up through m_pDocument at each use, so they are not in this loop.
    if (!m_pDocument && doc)
        for (CRuleLinksList* list : {&m_composition, &m_using, &m_attachment})
            list->SetDocument(doc);
}

// The three leg lists hold their own document pointer and must follow the rule's, or their ids
// would be resolved in the wrong model.
void CRegleGestion::SetDocument(CMessageDoc* document)
{
    CRegle::SetDocument(document);
    m_composition.SetDocument(document);
    m_using.SetDocument(document);
    m_attachment.SetDocument(document);
}

void CRegleGestion::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // The object is created here only if the caller passed none, so that a class further down can
    // supply its own instance and still use this method.
    if (!*copy)
        *copy = new CRegleGestion;
    CRegle::Clone(copy, a, b, withIdentity);
    // The supplied copy may be of another class. It then receives only the base part.
    auto* target = DYNAMIC_DOWNCAST(CRegleGestion, *copy);
    if (!target)
        return;
    target->m_nImplementationKind = m_nImplementationKind;
    // The lists hold ids of legs that belong to this rule. They are copied only when the copy
    // takes over the identity; otherwise the original's legs would be listed by two rules.
    if (!withIdentity)
        return;
    m_composition.CopyTo(target->m_composition);
    m_using.CopyTo(target->m_using);
    m_attachment.CopyTo(target->m_attachment);
    target->m_referrers.Copy(m_referrers);
}

// Deletes the legs first, then empties the referrer array, and lets the base class finish last,
// while the document pointer needed for the lookups is still in use here.
WORD CRegleGestion::DeleteDependents(WORD mode)
{
    m_composition.DeleteAll();
    m_using.DeleteAll();
    m_attachment.DeleteAll();
    while (m_referrers.GetSize() > 0) {
        // The size before the pass shows whether a call below has already taken an entry out.
        // Clearing the criterion of an inheritance may do so by itself, and a second removal would
        // then be one too many.
        const int before = m_referrers.GetSize();
        CMessageObject* referrer = m_pDocument ? m_pDocument->FindById(static_cast<LONG>(m_referrers[0])) : nullptr;
        if (auto* inheritance = DYNAMIC_DOWNCAST(CHeritage, referrer))
            inheritance->SetCriterion(nullptr);
        if (referrer && m_referrers.GetSize() == before)
            RemoveLinkedCode(referrer);
        // An id that names no object, or one nobody took out, must not stop the loop.
        if (m_referrers.GetSize() == before) {
            PrepareModify();
            m_referrers.RemoveAt(0);
        }
    }
    return CRegle::DeleteDependents(mode);
}

// --- Legs and referring objects -----------------------------------------------------------

int CRegleGestion::InsertReference(int position, CMessageObject* object, int which)
{
    // Called before the lists change, even when the object turns out not to be a leg and -1 is
    // returned.
    PrepareModify();
    const CPatteRegle* leg = AsRuleLeg(object);
    if (!leg || leg->GetTypeCode() != CPatteRegle::kTypeCode)
        return -1;
    // The leg's own flag wins over the selector: an owner leg goes to the attachment list whatever
    // `which` says. For the others, 1 means composition and any other value means using.
    // RemoveReference repeats this choice and must stay the same.
    CRuleLinksList& list = leg->IsOwnerLeg() ? m_attachment : which == 1 ? m_composition : m_using;
    return list.InsertId(position, leg->GetId());
}

void CRegleGestion::RemoveReference(CMessageObject* object, int which)
{
    PrepareModify();
    const CPatteRegle* leg = AsRuleLeg(object);
    if (!leg || leg->GetTypeCode() != CPatteRegle::kTypeCode)
        return;
    CRuleLinksList& list = leg->IsOwnerLeg() ? m_attachment : which == 1 ? m_composition : m_using;
    // A leg whose attachment flag changed since it was listed is still found.
    if (list.RemoveId(leg->GetId()) < 0)
        for (CRuleLinksList* other : {&m_composition, &m_using, &m_attachment})
            other->RemoveId(leg->GetId());
}

int CRegleGestion::InsertLinkedCode(int position, CMessageObject* object)
{
    return InsertLinkedId(m_referrers, position, object);
}

int CRegleGestion::RemoveLinkedCode(CMessageObject* object) { return RemoveLinkedId(m_referrers, object); }

// Steps through the referrers with an index that becomes -1 after the last one: with three ids it
// goes 0, 1, 2, -1. The index moves on before the lookup, so a null result can also mean an id
// that names no object. Loops therefore test the position, not the returned pointer.
CMessageObject* CRegleGestion::GetNextReferrer(int& position) const
{
    if (position < 0 || position >= m_referrers.GetSize())
        return nullptr;
    const LONG id = static_cast<LONG>(m_referrers[position]);
    position = position + 1 < m_referrers.GetSize() ? position + 1 : -1;
    return m_pDocument ? m_pDocument->FindById(id) : nullptr;
}

CMessageObject* CRegleGestion::GetReferrerAt(int index) const
{
    if (index < 0 || index >= m_referrers.GetSize() || !m_pDocument)
        return nullptr;
    return m_pDocument->FindById(static_cast<LONG>(m_referrers[index]));
}

void CRegleGestion::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int, const CString&)
{
    // Link kind 17 is a referring object, 20 a composition leg, 21 and 89 using legs; other kinds
    // are ignored. An owner leg arriving as 20, 21 or 89 still ends up in the attachment list,
    // through InsertReference.
    switch (linkKind) {
    case 17: InsertLinkedCode(position, object); return;
    case 20: InsertReference(position, object, 1); return;
    case 21:
    case 89: InsertReference(position, object, 2); return;
    default: return;
    }
}

BOOL CRegleGestion::IsComposedOf(CMessageObject* object, WORD typeCode) const
{
    return m_composition.HasLinkTo(object, typeCode) ? TRUE : FALSE;
}

CMessageObject* CRegleGestion::GetCompositionLink(CMessageObject* object, WORD typeCode) const
{
    return m_composition.FindLink(object, typeCode, FALSE);
}

BOOL CRegleGestion::FindLinkWith(CMethodObject* other, CMessageObject** link)
{
    CMessageLink* found = nullptr;
    const int result = m_composition.FindLinkBetween(this, other, &found);
    // The out parameter is optional, and is set to null when no link is found.
    if (link)
        *link = found;
    return result ? TRUE : FALSE;
}

// The rule may be at either end of a leg. If it is not the first end, the first end is returned,
// without checking that the second one is this rule.
CMessageObject* CRegleGestion::OtherEnd(const CMessageLink* leg) const
{
    CMessageObject* first = leg->GetFirstEnd();
    return first == this ? leg->GetSecondEnd() : first;
}

// --- Dictionary, documentation, copy ------------------------------------------------------

void CRegleGestion::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    // Results are filtered by the type code the meta-model link asks for. This is why several
    // roles below can share one list, such as 91 and 147 to 149 on the attachment.
    const WORD wanted = link->m_wTargetKind;
    auto addOtherEnds = [&](const CRuleLinksList& legs, auto keep) {
        for (int position = legs.GetFirstPosition(); position >= 0;)
            if (CMessageLink* leg = legs.GetNextLink(position)) {
                CMessageObject* other = OtherEnd(leg);
                // AsRuleLeg can hand null to the predicate, so the predicates that look at flags
                // test the leg first.
                if (other && other->GetTypeCode() == wanted && keep(AsRuleLeg(leg)))
                    results->InsertSorted(other);
            }
    };
    auto any = [](const CPatteRegle*) { return true; };
    switch (link->m_wRole) {
    case 7: addOtherEnds(m_composition, any); return;
    case 17:
        for (int position = GetFirstReferrerPosition(); position >= 0;)
            if (CMessageObject* referrer = GetNextReferrer(position); referrer && referrer->GetTypeCode() == wanted)
                results->InsertSorted(referrer);
        return;
    case 57: addOtherEnds(m_using, any); return;
    case 91:
    case 147:
    case 148:
    case 149: addOtherEnds(m_attachment, any); return;
    // Roles 165, 167 and 169 split the composition without overlap: read only, updated only, both.
    // A leg with neither flag appears in none of them, but role 7 still lists it. Role 171 looks
    // at the return flag alone and may repeat legs of the other three.
    case 165:
        addOtherEnds(m_composition, [](const CPatteRegle* leg) { return leg && leg->IsRead() && !leg->IsUpdated(); });
        return;
    case 167:
        addOtherEnds(m_composition, [](const CPatteRegle* leg) { return leg && !leg->IsRead() && leg->IsUpdated(); });
        return;
    case 169:
        addOtherEnds(m_composition, [](const CPatteRegle* leg) { return leg && leg->IsRead() && leg->IsUpdated(); });
        return;
    case 171: addOtherEnds(m_composition, [](const CPatteRegle* leg) { return leg && leg->GetReturnFlag(); }); return;
    case 181: CollectRegisteredMockupFiles(results); return;
    default: return;
    }
}

int CRegleGestion::EnumerateForEdition(int kind, int& position, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results)
        return 0;
    // On entry `position` carries a sub-kind, not a place in a list. It is never advanced: one
    // call puts everything into the result object, and the return value is 0 in all cases.
    const int subKind = position;
    // Which end matters depends on the list: an owner or a using rule is the first end of its leg,
    // a component is the second. Each result keeps its leg beside it.
    auto walk = [&](const CRuleLinksList& legs, BOOL firstEnd, auto keep) {
        for (int pos = legs.GetFirstPosition(); pos >= 0;)
            if (CMessageLink* leg = legs.GetNextLink(pos)) {
                CMessageObject* end = firstEnd ? leg->GetFirstEnd() : leg->GetSecondEnd();
                if (end && keep(end, AsRuleLeg(leg)))
                    results->InsertSorted(end, leg);
            }
    };
    auto ofType = [](WORD type) {
        return [type](CMessageObject* end, const CPatteRegle*) { return end->GetTypeCode() == type; };
    };
    switch (kind) {
    case CEntite::kTypeCode:
    case CRelation::kTypeCode:
    case CTable::kTypeCode:
    case CActivite::kTypeCode:
        walk(m_attachment, TRUE, [kind](CMessageObject* end, const CPatteRegle* leg) {
            return leg && leg->IsOwnerLeg() && end->GetTypeCode() == kind;
        });
        break;
    case CPropriete::kTypeCode:
    case CAttribut::kTypeCode: walk(m_composition, FALSE, ofType(static_cast<WORD>(kind))); break;
    case CInformation::kTypeCode: {
        auto information = [subKind](CMessageObject* end, const CPatteRegle* leg) {
            if (end->GetTypeCode() != CInformation::kTypeCode)
                return false;
            // Sub-kind 21 takes every information; 118 those only read, 119 only updated, 120
            // both, and 121 those with the return flag. For example, a leg that is read and
            // updated passes 21 and 120 but not 118 or 119.
            switch (subKind) {
            case 21: return true;
            case 118: return leg && leg->IsRead() && !leg->IsUpdated();
            case 119: return leg && !leg->IsRead() && leg->IsUpdated();
            case 120: return leg && leg->IsRead() && leg->IsUpdated();
            case 121: return leg && leg->GetReturnFlag() != FALSE;
            default: return false;
            }
        };
        walk(m_composition, FALSE, information);
        break;
    }
    case 20:
        if (subKind == 23)
            walk(m_composition, FALSE, ofType(kTypeCode));
        else if (subKind == 24)
            walk(m_using, TRUE, ofType(kTypeCode));
        break;
    case 58:
        for (int pos = GetFirstReferrerPosition(); pos >= 0;)
            if (CMessageObject* referrer = GetNextReferrer(pos))
                results->InsertSorted(referrer, nullptr);
        break;
    default: break;
    }
    return 0;
}

// Fills two parallel lists: entry n of `legs` is the leg that led to entry n of `objects`. Both
// are emptied first, and every addition must go to both or the pairs shift.
void CRegleGestion::CollectReferencePairs(CObList* objects, CObList* legs)
{
    if (!objects || !legs)
        return;
    objects->RemoveAll();
    legs->RemoveAll();
    for (int position = m_composition.GetFirstPosition(); position >= 0;) {
        CMessageLink* leg = m_composition.GetNextLink(position);
        if (!leg)
            continue;
        const CMessageObject* first = leg->GetFirstEnd();
        if (first && first->GetTypeCode() == CInformation::kTypeCode)
            continue;
        CMessageObject* second = leg->GetSecondEnd();
        if (!second)
            continue;
        if (second->GetTypeCode() == CAttribut::kTypeCode) {
            // An attribute is represented by its owner table, so a table appears once for each of
            // its attributes the rule uses. An attribute without an owner is left out of both
            // lists.
            if (CMessageObject* table = second->GetOwner()) {
                objects->AddTail(table);
                legs->AddTail(leg);
            }
        } else if (second->GetTypeCode() == CRegle::kTypeCode) {
            objects->AddTail(second);
            legs->AddTail(leg);
        }
    }
    for (int position = m_using.GetFirstPosition(); position >= 0;)
        if (CMessageLink* leg = m_using.GetNextLink(position))
            if (CMessageObject* user = leg->GetFirstEnd(); user && user->GetTypeCode() == kTypeCode) {
                objects->AddTail(user);
                legs->AddTail(leg);
            }
}

// Either map may be null and is then skipped. The maps are keyed by id, so an object reached
// through several legs occupies one entry. The attachment contributes its owners to `objects` but
// no legs to `links`.
void CRegleGestion::CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray*)
{
    for (int position = m_composition.GetFirstPosition(); position >= 0;)
        if (CMessageLink* leg = m_composition.GetNextLink(position)) {
            if (links)
                links->SetAt(leg->GetId(), leg);
            if (CMessageObject* end = leg->GetSecondEnd(); end && objects)
                objects->SetAt(end->GetId(), end);
        }
    for (int position = m_attachment.GetFirstPosition(); position >= 0;)
        if (CMessageLink* leg = m_attachment.GetNextLink(position))
            if (CMessageObject* end = leg->GetFirstEnd(); end && objects)
                objects->SetAt(end->GetId(), end);
}

// --- Characteristics, checks, exchange ----------------------------------------------------

int CRegleGestion::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                     BOOL formatted)
{
    // A rule in a processing model answers with the characteristics of the rule it stands for. The
    // depth limit ends loops between models: if A and B name each other, a question to A goes A,
    // B, A, B, A, and the last A, reached at depth 4, answers from its own data.
    if (m_pDocument && m_pDocument->GetModelKind() == CMessageDoc::kProcessing && g_referenceDepth < 4) {
        const CProjectObject* registration = FindRegistration();
        // An empty path, from a missing registration or one that names no model, means that the
        // rule speaks for itself. The registration is dereferenced below only when the path is not
        // empty, which implies that it exists.
        const CString path = registration ? registration->GetReferenceModelPath(TRUE) : CString();
        if (!path.IsEmpty()) {
            // Only models already open: reading a characteristic never opens a file.
            CRegleGestion* referenced =
                FindReferencedRule(path, registration->GetReferenceObjectName(), nullptr, FALSE, FALSE, this);
            // A rule that refers to itself must not ask itself again; it falls through to its own
            // values.
            if (referenced && referenced != this) {
                ++g_referenceDepth;
                const int result = referenced->GetCharacteristic(context, kind, code, text, index, formatted);
                --g_referenceDepth;
                return result;
            }
        }
    }
    // The three codes are yes/no views of the single implementation kind, so at most one of them
    // answers yes. Other codes, and questions asked for another kind, go to the base class.
    if (kind == kTypeCode) {
        switch (code) {
        case 235: text = YesNoText(m_nImplementationKind == kProcedure); return kCaractYesNo;
        case 236: text = YesNoText(m_nImplementationKind == kFunction); return kCaractYesNo;
        case 238: text = YesNoText(m_nImplementationKind == kFreeRule); return kCaractYesNo;
        default: break;
        }
    }
    return CRegle::GetCharacteristic(context, kind, code, text, index, formatted);
}

int CRegleGestion::RunChecks(CResultatControle* run)
{
    // The base checks run even without a result object; only the messages below need one. Their
    // outcome is also the return value, which the two checks here do not change.
    const int result = CRegle::RunChecks(run);
    if (!run)
        return result;
    const short type = static_cast<short>(m_wTypeCode);
    if (run->IsCheckActive(kCheckNoComposition, type, 0) && m_composition.GetCount() == 0)
        run->AddMessage(this, kCheckNoComposition, CString());
    // The attachment matters only in a processing model, while the composition check above applies
    // to every model kind. The loop ends at the first owner leg.
    if (m_pDocument && m_pDocument->GetModelKind() == CMessageDoc::kProcessing &&
        run->IsCheckActive(kCheckNoAttachment, type, 0)) {
        BOOL attached = FALSE;
        for (int position = m_attachment.GetFirstPosition(); position >= 0 && !attached;)
            if (const CPatteRegle* leg = AsRuleLeg(m_attachment.GetNextObject(position)))
                attached = leg->IsOwnerLeg();
        if (!attached)
            run->AddMessage(this, kCheckNoAttachment, CString());
    }
    return result;
}

void CRegleGestion::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CRegle::ExportObject(receiver, progress);
    // The record must exist before the characteristics and links, since both are exported under
    // the handle it returns.
    const LPARAM record = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, record);
    ExportLinks(receiver, record);
}

void CRegleGestion::ExportLinks(CImpexpTarget* receiver, LPARAM parent)
{
    m_composition.ExportLinks(receiver, nullptr);
    CRegle::ExportLinks(receiver, parent);
}

int CRegleGestion::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                                         CWnd*)
{
    // The two arrays go together by page index: page 0 uses the definition title with template
    // 13021, page 1 the description with 13022, page 2 the administration with 115. A new page
    // needs an entry in both.
    static constexpr UINT kTitles[] = {kIdsTabDefinition, kIdsTabDescription, kIdsTabAdministration};
    static constexpr UINT kTemplates[] = {13021, 13022, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, iconId, create ? created : nullptr);
}

UINT CRegleGestion::GetExtraButtonTextId() const
{
    // In a processing model the result is 0, which is no text id; elsewhere it is the id of the
    // composition button's text.
    return m_pDocument && m_pDocument->GetModelKind() == CMessageDoc::kProcessing ? 0 : kIdsCompositionButton;
}

CFigure* CRegleGestion::CreateViewer()
{
    return new CViewerRegleGestion;
}

// --- Editor round trip and referenced rules ------------------------------------------------

void CRegleGestion::ReopenEditor()
{
    if (m_lReopenRulesDialog) {
        if (m_pDocument)
            m_pDocument->BeginUndo(kUndoRules);
        if (CRuleDialogHost* host = GetRuleDialogHost())
            host->EditRules(GetFirstDiagramState(m_pDocument), CRuleDialogHost::RulesRequest{});
        if (m_pDocument)
            m_pDocument->EndUndo(kUndoRules);
        return;
    }
    if (m_lReopenAssociation) {
        // The association dialog the sheet came from runs again on the
        // objects it was opened on, in the processing model holding them.
        const LONG values[3] = {m_lAssociationValues[0], m_lAssociationValues[1], m_lAssociationValues[2]};
        // Takes the first open processing model where at least one of the three ids names an
        // object of the expected class. An id of 0 means that the dialog had no such object and is
        // not looked up.
        for (CMessageDoc* model : GetOpenModelDocuments()) {
            if (model->GetModelKind() != CMessageDoc::kProcessing)
                continue;
            auto* rule = values[0] ? DYNAMIC_DOWNCAST(CRegleGestion, model->FindByIdSafe(values[0])) : nullptr;
            auto* activity = values[1] ? DYNAMIC_DOWNCAST(CActivite, model->FindByIdSafe(values[1])) : nullptr;
            auto* context = values[2] ? DYNAMIC_DOWNCAST(CRegleGestion, model->FindByIdSafe(values[2])) : nullptr;
            if (!rule && !activity && !context)
                continue;
            CDiagramState* state = GetFirstDiagramState(model);
            model->BeginUndo(kUndoRules);
            if (CRuleDialogHost* host = GetRuleDialogHost())
                host->AssociateRule(DiagramWindowOf(state), rule, activity, context, nullptr);
            model->EndUndo(kUndoRules);
            return;
        }
        // None of the open models holds the objects any more, so the request is dropped.
        ResetReopenState();
        return;
    }
    if (!m_lReopenSheet)
        return;
    CMessageDoc* document = m_pDocument;
    if (!document)
        return;
    CRuleDialogHost* host = GetRuleDialogHost();
    if (document->GetModelKind() == CMessageDoc::kProcessing) {
        // A processing-model rule is defined by the rule it stands for.
        const CProjectObject* registration = FindRegistration();
        CDiagramState* state = nullptr;
        // Both `ask` and `warn` are FALSE: reopening never opens a model and shows no message. If
        // the other model is closed or the rule is gone, no editor appears.
        CRegleGestion* referenced =
            registration ? FindReferencedRule(registration->GetReferenceModelPath(TRUE),
                                              registration->GetReferenceObjectName(), &state, FALSE, FALSE, this)
                         : nullptr;
        ResetReopenState();
        if (CMessageDoc* other = referenced ? referenced->GetDocument() : nullptr) {
            // The undo step belongs to the document of the referenced rule, because that is where
            // the edit takes place.
            other->BeginUndo(kUndoRules);
            if (host)
                host->EditRuleDefinition(DiagramWindowOf(state), state, referenced, nullptr, nullptr);
            other->EndUndo(kUndoRules);
        }
        return;
    }
    CDiagramState* state = GetFirstDiagramState(document);
    CVuePartielle* subModel = state ? state->GetActiveSubModel() : nullptr;
    // The figure is looked up only in the active sub-model and stays null if there is no diagram
    // or sub-model; the dialog is opened all the same.
    CFigure* figure = subModel ? subModel->FindFigureOf(this, nullptr, nullptr) : nullptr;
    document->BeginUndo(kUndoRules);
    if (host)
        host->EditRuleDefinition(DiagramWindowOf(state), state, this, figure, nullptr);
    document->EndUndo(kUndoRules);
}

// Turns a model path and a rule name into the rule, looking first among the open models. `ask`
// allows the model to be opened after a question, `warn` allows the message and the clearing of a
// dead reference. With both FALSE the search has no visible effect.
CRegleGestion* CRegleGestion::FindReferencedRule(const CString& modelPath, const CString& ruleName,
                                                 CDiagramState** view, BOOL ask, BOOL warn, CRegleGestion* caller)
{
    if (view)
        *view = nullptr;
    CMessageDoc* document = nullptr;
    // The comparison is exact, so the path must be spelled as the open model gives it. The first
    // match is kept.
    for (CMessageDoc* model : GetOpenModelDocuments())
        if (!document && model->GetPathOrTitle() == modelPath)
            document = model;
    if (!document) {
        // A model is opened only on the user's explicit request, never as a side effect.
        if (!ask)
            return nullptr;
        CString question;
        question.Format(GetDLLText(kDllOpenModelQuestion), static_cast<LPCTSTR>(ModelName(modelPath)));
        if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return nullptr;
        CCurrentModelHost* frame = GetCurrentModelHost();
        CView* previous = frame ? frame->GetCurrentModelView() : nullptr;
        document = DYNAMIC_DOWNCAST(CMessageDoc, GetProjectHost().OpenModelInWorkspace(modelPath, 0, ""));
        // The opening made the other model's view current: the user's view is current again.
        if (previous)
            frame->SetCurrentModelView(previous, FALSE);
        if (!document)
            return nullptr;
    }
    // Set before the rule is searched: a caller may get null for the rule and still receive the
    // diagram of the model.
    if (view)
        *view = GetFirstDiagramState(document);
    // An empty name means that no rule is designated. It returns quietly, without the warning and
    // without clearing the reference.
    if (ruleName.IsEmpty())
        return nullptr;
    if (auto* rule = DYNAMIC_DOWNCAST(CRegleGestion, document->FindObject(kTypeCode, ruleName)))
        return rule;
    if (warn) {
        CString message;
        message.Format(GetDLLText(kDllRuleNotFound), static_cast<LPCTSTR>(ruleName),
                       static_cast<LPCTSTR>(ModelName(modelPath)));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        // The reference leads nowhere: it is cleared, and the caller shows so.
        if (caller) {
            // Two empty texts clear both the model path and the object name of the caller's
            // reference. The figures are refreshed afterwards, so that they are drawn from the
            // cleared state, and only if the current view has a diagram.
            GetProjectObjectsHost().SetProjectReferenceObject(caller, CString(), CString());
            CCurrentModelHost* frame = GetCurrentModelHost();
            if (auto* current = frame ? DiagramStateOfView(frame->GetCurrentModelView()) : nullptr)
                current->RefreshObjectFigures(caller);
        }
    }
    return nullptr;
}
