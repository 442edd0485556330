/*
 * Implements a data item that can be composed of other data items, from clipboard transfer and
 * paste to checks, queries and figures. On copy, Serialize flattens the component tree into a
 * transfer list and writes it. On paste, Serialize reads that list back, and RestructureItems
 * later merges it into the target's model and rebuilds the composition from the items' levels. The
 * list points to components without owning them, so it is emptied once the merge has settled its
 * entries. Rule queries share one test of a leg's read, update and return flags.
 */
#include "objects/conceptual/Information.h"

#include "records/ResultatControle.h"
#include "records/ModelOptions.h"
#include "diagram/viewers/ViewerInformation.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "objects/conceptual/Legs.h"
#include "platform/vrdll/StringTable.h"
#include "objects/conceptual/RegleGestion.h"

#include <unordered_set>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CInformation, CDataItem, 0)

namespace {
constexpr int kMaxTransferDepth = 4;
constexpr UINT kMinObjectBytes = 2;
constexpr UINT kIdsReplaceComponents = 1223;
constexpr SHORT kDeleteWithFigures = 99;

// The components made by the clipboard reads of informations under way, the
// innermost read's: a component's own read is part of its composite's, and
// hands what it made to it.
thread_local std::vector<CInformation*>* t_madeByRead = nullptr;

// Makes one read's vector the current one for the life of the scope and puts the previous one back
// on destruction, also while an exception unwinds, so nested reads behave like a stack.
class MadeByReadScope {
public:
    // std::exchange stores the new pointer and yields the former one, which is null for the
    // outermost read.
    explicit MadeByReadScope(std::vector<CInformation*>& made) : m_outer(std::exchange(t_madeByRead, &made)) {}
    ~MadeByReadScope() { t_madeByRead = m_outer; }
    MadeByReadScope(const MadeByReadScope&) = delete;
    MadeByReadScope& operator=(const MadeByReadScope&) = delete;
    std::vector<CInformation*>* Outer() const { return m_outer; }

private:
    std::vector<CInformation*>* m_outer;
};
} // namespace

CInformation::CInformation()
{
    PrepareModify();
    m_wTypeCode = kTypeCode;
    m_bIdentifier = FALSE;
    m_bMandatory = FALSE;
    m_bHistorisable = FALSE;
    m_wDatation = 0;
    m_wValuesKept = 0;
}

CInformation::~CInformation() = default;

// Lists the tree in preorder: with components A (holding A1) and B, the list becomes A, A1, B.
void CInformation::CollectComponentsForTransfer()
{
    // Without this, a second copy of the same information would append to the list of the first.
    m_transferList.RemoveAll();
    // Depth first: each component immediately followed by its own, four levels down.
    const auto walk = [this](const auto& self, const CDataItem* item, int depth) -> void {
        // Direct components have depth 1, so items at depth 4 are still listed but their own
        // components are not. The limit also bounds the recursion.
        if (depth > kMaxTransferDepth)
            return;
        for (int position = item->GetFirstComponentPos(); position >= 0;)
            if (CDataItem* component = item->GetNextComponent(position)) {
                m_transferList.AddTail(component);
                self(self, component, depth + 1);
            }
    };
    // The lambda takes itself as an argument because it cannot name itself inside its own
    // initializer.
    walk(walk, this, 1);
}

void CInformation::Serialize(CArchive& ar)
{
    CDataItem::Serialize(ar);
    // Storing and loading make the same test, so outside the clipboard both sides stop after the
    // data item's part and stay in step.
    if (!ar.IsClipboardMode())
        return;
    if (ar.IsStoring()) {
        CollectComponentsForTransfer();
        ar.WriteCount(static_cast<DWORD>(m_transferList.GetCount()));
        for (POSITION pos = m_transferList.GetHeadPosition(); pos;)
            ar.WriteObject(m_transferList.GetNext(pos));
        return;
    }
    // Entries left from an earlier transfer must not mix with those about to be read.
    m_transferList.RemoveAll();
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinObjectBytes);
    // What this read makes, its components' reads included, is known to
    // nobody else until it ends: when it breaks off, it goes (a reference to
    // a component read before stays its first reader's); when it ends, this
    // information carries all of it, so that the paste settles each once.
    std::vector<CInformation*> made;
    {
        MadeByReadScope scope(made);
        try {
            for (DWORD i = 0; i < count; ++i) {
                // The counter tells a new object from a reference to one already read. If it
                // stands at 5 before and still at 5 after, the component belongs to an earlier
                // reader. A new component may raise it by more than one, since its own components
                // are read inside the same call, hence the test for any difference.
                const DWORD before = ar.GetObjectsCreated();
                CInformation* component = ar.ReadObjectOf<CInformation>();
                // A null entry is skipped, so the list can end up shorter than the count.
                if (!component)
                    continue;
                if (ar.GetObjectsCreated() != before)
                    made.push_back(component);
                m_transferList.AddTail(component);
            }
        } catch (...) {
            // The list goes first, as its pointers are about to dangle. Deletion then runs
            // backwards: a component's nested objects were handed over before the component itself
            // was added, so the composite goes before its parts.
            m_transferList.RemoveAll();
            for (auto it = made.rbegin(); it != made.rend(); ++it) {
                // The archive is told while the pointer is still valid, then the object is
                // deleted.
                ar.ForgetObject(*it);
                delete *it;
            }
            // Passed on so that an enclosing read also undoes what it made.
            throw;
        }
        // Reached only on success, so an object is never deleted both here and by the enclosing
        // read. In the outermost read there is nobody to hand to.
        if (std::vector<CInformation*>* outer = scope.Outer())
            outer->insert(outer->end(), made.begin(), made.end());
    }
    // Adds the objects made by nested reads that the list lacks. The writer stops at four levels,
    // but a component at level four writes its own list too, so an item at level five arrives only
    // through made.
    std::unordered_set<const CObject*> listed;
    for (POSITION pos = m_transferList.GetHeadPosition(); pos;)
        listed.insert(m_transferList.GetNext(pos));
    for (CInformation* component : made)
        if (listed.insert(component).second)
            m_transferList.AddTail(component);
}

// Nothing here copies the transfer list, so a newly created copy starts with an empty one.
void CInformation::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CInformation;
    CDataItem::Clone(copy, a, b, withIdentity);
}

int CInformation::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                    BOOL formatted)
{
    if (kind != kTypeCode && kind != 54)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    // Emptied first so that the caller's former text does not remain when no answer is written.
    text.Empty();
    return CDataItem::GetCharacteristic(context, kind, code, text, index, formatted);
}

void CInformation::CollectDependents(CObList* list)
{
    if (!list)
        return;
    for (POSITION pos = m_transferList.GetHeadPosition(); pos;) {
        CObject* component = m_transferList.GetNext(pos);
        if (!list->Find(component))
            list->AddTail(component);
    }
}

int CInformation::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                                        CWnd*)
{
    static constexpr UINT kTitles[] = {1073, 1078, 1075};
    static constexpr UINT kTemplates[] = {25731, 25732, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, iconId, create ? created : nullptr);
}

// The data type checks add to the run but do not affect the returned result, which is the base
// class's. Without a run only the base is called.
int CInformation::RunChecks(CResultatControle* run)
{
    const int result = CDataItem::RunChecks(run);
    if (!run)
        return result;
    RunDataTypeChecks(run, static_cast<short>(kTypeCode));
    return result;
}

CFigure* CInformation::CreateViewer() { return new CViewerInformation; }

void CInformation::ApplyTypeDefaults()
{
    CDataItem::ApplyTypeDefaults();
    m_dwDataType = kFirstDataType;
    const int kind = m_pDocument ? m_pDocument->GetModelKind() : 0;
    const CTypeSizes* sizes = nullptr;
    // With no document the kind is 0, no options are chosen and only the data type is set.
    if (kind == 1 || kind == 4)
        sizes = GetOptionsMCD();
    else if (kind == 3)
        sizes = GetOptionsMLDR();
    if (!sizes)
        return;
    // A length of zero or less leaves both length and decimals as the base set them. With length
    // 10 and decimals 0, the length becomes 10 and the decimals stay untouched.
    const int length = sizes->GetTypeLength(0);
    if (length <= 0)
        return;
    m_wLength = static_cast<WORD>(length);
    if (const int decimals = sizes->GetTypeDecimals(0); decimals > 0)
        m_wDecimals = static_cast<WORD>(decimals);
}

// --- Paste of a composite information -------------------------------------------------------

void CInformation::RestructureItems(CMapIdToOb* oldToNew, CMessageObject* target, CObList* deletions,
                                    CUserTypesMap* pastedUserTypes)
{
    // Matches each carried component by name with the model, then maps it to the existing object,
    // adds it, or puts it on the deletions list. Only a replacing paste goes on to rebuild the
    // target's composition.
    auto* composite = DYNAMIC_DOWNCAST(CInformation, target);
    CMessageDoc* doc = target ? target->GetDocument() : nullptr;
    if (!composite || !doc || !oldToNew || !deletions) {
        // Nothing to take them into (an object of another class): they go with the copy.
        if (deletions)
            CollectDependents(deletions);
        m_transferList.RemoveAll();
        return;
    }
    const auto discard = [deletions](CObject* object) {
        if (!deletions->Find(object))
            deletions->AddTail(object);
    };
    // This gives three cases: a paste within the same model, one from another model that leaves
    // the composition alone, and one from another model that replaces it.
    const BOOL fromOther = doc->IsPasteFromOtherModel();
    const BOOL replacing = fromOther && doc->GetOverwriteOnPaste();
    ItemPasteChoices choices; // "Modifier la description", "Ajouter"
    CObList former;           // the target's components still standing
    if (replacing) {
        for (int position = composite->GetFirstComponentPos(); position >= 0;)
            if (CDataItem* component = composite->GetNextComponent(position))
                former.AddTail(component);
        // Gathers what the answer 2 would delete: the present components plus objects anywhere in
        // the model that share a carried name, each listed once.
        CObList collected;
        collected.AddTail(&former);
        BOOL conflict = !former.IsEmpty();
        for (POSITION pos = m_transferList.GetHeadPosition(); pos;) {
            auto* carried = static_cast<CMessageObject*>(m_transferList.GetNext(pos));
            CMessageObject* same = doc->FindObject(kTypeCode, carried->GetName());
            // The target itself may bear a carried name; it is left out, or the answer 2 would
            // delete the object being pasted into.
            if (!same || same == composite)
                continue;
            conflict = TRUE;
            if (!collected.Find(same))
                collected.AddTail(same);
        }
        if (conflict) {
            CString question;
            question.Format(AfxLoadString(kIdsReplaceComponents), static_cast<const char*>(composite->GetName()));
            // Without a host nothing is asked and the choices keep their initial values.
            if (CConceptualDialogHost* host = GetConceptualDialogHost())
                host->AskComponentsPaste(question, choices);
        }
        if (choices.existing == 2) {
            for (POSITION pos = collected.GetHeadPosition(); pos;)
                doc->DeleteObject(static_cast<CVRObject*>(collected.GetNext(pos)), kDeleteWithFigures);
            // These pointers now refer to deleted objects and must not reach the rebuild below.
            former.RemoveAll();
        }
    } else if (!fromOther) {
        // Within one model nothing is overwritten or added: carried components are discarded, and
        // those with a namesake only feed the id map.
        choices.existing = 0;
        choices.added = 0;
    }

    CObList ordered;
    for (POSITION pos = m_transferList.GetHeadPosition(); pos;) {
        auto* carried = static_cast<CInformation*>(m_transferList.GetNext(pos));
        // A damaged payload can carry one component for two composites: once
        // taken into the model it is not taken (nor discarded) a second time.
        if (doc->ContainsObject(carried))
            continue;
        // Read before SetId(0) below wipes it, since the map is keyed by the id used in the
        // source.
        const LONG oldId = carried->GetId();
        if (CMessageObject* existing = doc->FindObject(kTypeCode, carried->GetName())) {
            // Mapped whatever the choice is, so references to the carried id lead to the existing
            // object. The discard only lists the carried component, which can therefore still be
            // copied from below.
            oldToNew->SetAt(oldId, existing);
            discard(carried);
            auto* item = DYNAMIC_DOWNCAST(CDataItem, existing);
            // The composite is excluded because it would otherwise be placed among its own
            // components.
            if (choices.existing == 1 && replacing && item && existing != composite) {
                item->MoveComponents(nullptr, FALSE);
                doc->CloneIntoExisting(existing, carried);
                item->RemapUserType(pastedUserTypes);
                ordered.AddTail(existing);
                // It now stands in the ordered list; left in former as well, it would be inserted
                // twice.
                if (POSITION at = former.Find(existing))
                    former.RemoveAt(at);
            }
            continue;
        }
        if (choices.added != 1) {
            discard(carried);
            continue;
        }
        carried->SetId(0);
        carried->SetTransformCode(0);
        carried->SetTransformSubCode(0);
        // The map receives the carried component only after this succeeds, so a failed one is
        // never a mapping target.
        if (!doc->AddObject(carried, -1)) {
            discard(carried);
            continue;
        }
        oldToNew->SetAt(oldId, carried);
        ordered.AddTail(carried);
        carried->RemapUserType(pastedUserTypes);
    }
    m_transferList.RemoveAll();
    if (!replacing)
        return;

    // The composition is rebuilt from the levels: the former components
    // that remain first, then the pasted ones.
    CObList items;
    items.AddTail(&former);
    items.AddTail(&ordered);
    while (composite->GetComponentCount() > 0)
        composite->RemoveComponent(composite->GetComponent(composite->GetComponentCount() - 1));
    // The composite stays at the bottom of the stack and the last placed item is on top, level
    // being that item's. For a composite of level 0 and items of levels 1, 2, 2, 1, the first goes
    // under the composite, the second and third under the first, and the fourth back under the
    // composite.
    std::vector<CDataItem*> stack{composite};
    int level = composite->GetLevel();
    for (POSITION pos = items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CDataItem*>(items.GetNext(pos));
        const int itemLevel = item->GetLevel();
        // The size test keeps the composite from being popped, so an item at or above its level
        // becomes its direct component.
        while (itemLevel < level && stack.size() > 1) {
            stack.pop_back();
            level = stack.back()->GetLevel();
        }
        if (itemLevel == level && stack.size() > 1)
            stack.pop_back();
        CDataItem* parent = stack.back();
        parent->InsertComponent(-1, item);
        item->SetParent(parent, TRUE);
        stack.push_back(item);
        level = itemLevel;
    }
}

// --- Documentation and queries ---------------------------------------------------------------

BOOL CInformation::RuleLegMatches(CMessageLink* leg, int subKind)
{
    const auto* ruleLeg = DYNAMIC_DOWNCAST(CPatteRegle, leg);
    if (!ruleLeg)
        return FALSE;
    // Sub-kinds 114 to 116 exclude one another, but 117 looks at the return flag alone: a leg that
    // is read and returned matches both 114 and 117.
    switch (subKind) {
    case 114: return ruleLeg->IsRead() && !ruleLeg->IsUpdated();
    case 115: return ruleLeg->IsUpdated() && !ruleLeg->IsRead();
    case 116: return ruleLeg->IsRead() && ruleLeg->IsUpdated();
    case 117: return ruleLeg->GetReturnFlag();
    default: return FALSE;
    }
}

// For rules, position is a sub-kind from 114 to 117 and not a cursor, and it is left unchanged.
// The two kinds handled here return 0 even when query is not a result list.
int CInformation::EnumerateForEdition(int kind, int& position, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (kind == kTypeCode) {
        for (int at = GetFirstComponentPos(); at >= 0;)
            if (CDataItem* component = GetNextComponent(at); component && results)
                results->InsertSorted(component);
        return 0;
    }
    if (kind == CRegleGestion::kTypeCode && position >= 114 && position <= 117) {
        for (int at = GetFirstRuleLegPos(); at >= 0;) {
            CMessageLink* leg = GetNextRuleLeg(at);
            if (!leg || !RuleLegMatches(leg, position))
                continue;
            // The information may be either end of the leg, so the rule is taken from the opposite
            // one.
            CMessageObject* rule = leg->GetFirstEnd() == this ? leg->GetSecondEnd() : leg->GetFirstEnd();
            if (rule && rule->GetTypeCode() == CRegleGestion::kTypeCode && results)
                results->InsertSorted(rule, leg);
        }
        return 0;
    }
    return CDataItem::EnumerateForEdition(kind, position, query);
}

void CInformation::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    int subKind = 0;
    switch (link->m_wRole) {
    case 166: subKind = 114; break;
    case 168: subKind = 115; break;
    case 170: subKind = 116; break;
    case 172: subKind = 117; break;
    case 181: CollectRegisteredMockupFiles(results); return;
    default: CDataItem::CollectLinkedObjects(results, link); return;
    }
    // Only the four rule roles get here, so subKind is a value RuleLegMatches knows. The end's
    // type is compared with the link's target kind, not with a fixed code as in
    // EnumerateForEdition.
    for (int at = GetFirstRuleLegPos(); at >= 0;) {
        CMessageLink* leg = GetNextRuleLeg(at);
        if (!leg || !RuleLegMatches(leg, subKind))
            continue;
        CMessageObject* other = leg->GetFirstEnd() == this ? leg->GetSecondEnd() : leg->GetFirstEnd();
        if (other && other->GetTypeCode() == link->m_wTargetKind)
            results->InsertSorted(other);
    }
}

// Returns null when the information has no figure or appears only inside other boxes.
CFigure* CInformation::FindMainViewer(CInformation* information) const
{
    const CInformation* owner = information ? information : this;
    for (int position = owner->GetFirstViewerPosition(); position >= 0;)
        if (auto* figure = DYNAMIC_DOWNCAST(CViewerInformation, owner->GetNextViewer(position)); figure && figure->IsTopLevel())
            return figure;
    return nullptr;
}
