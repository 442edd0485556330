// The relations a data item keeps by id: its composite and components (with
// the composition level and the derived length), the external views, data
// groups and owner figures that hold it, and its rule legs; and what happens
// to them when the item is placed, linked, exported, collected or deleted.

#include "diagram/VuePartielle.h"
#include "foundation/ImpexpTarget.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/DataItem.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Regle.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/VueExterne.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// A composition is at most four items deep; walks go no further than twice
// that, so a damaged model whose items compose each other cannot loop.
constexpr int kMaxWalkDepth = 8;

// At the position (appended for -1 or a position outside the array); an id
// already listed keeps its place. The index used.
int InsertIdAt(CVRObject& owner, VRLongDWordArray& ids, int position, LONG id)
{
    // Registers the owner before the array changes. The call also runs when the id turns out to be
    // listed already, unlike RemoveIdFrom, which leaves the owner untouched when there is nothing
    // to remove.
    owner.PrepareModify();
    const int existing = FindInDWordArray(ids, static_cast<DWORD>(id));
    if (existing >= 0)
        return existing;
    // With ids {7, 9}: id 8 at position 1 gives {7, 8, 9} and returns 1; id 8 at position 5 is
    // appended and returns 2; id 9 at position 0 changes nothing and returns 1. A position equal
    // to the size is valid and also lands at the end.
    if (position < 0 || position > static_cast<int>(ids.GetSize())) {
        ids.Add(static_cast<DWORD>(id));
        return static_cast<int>(ids.GetSize()) - 1;
    }
    ids.InsertAt(position, static_cast<DWORD>(id));
    return position;
}

// Returns the index the id had, or -1 when it was not listed. Later ids shift down by one, so a
// caller walking the array forward must not advance after a removal.
int RemoveIdFrom(CVRObject& owner, VRLongDWordArray& ids, LONG id)
{
    const int index = FindInDWordArray(ids, static_cast<DWORD>(id));
    if (index < 0)
        return -1;
    owner.PrepareModify();
    ids.RemoveAt(index);
    return index;
}

// Null covers a missing document, an index out of range and an id the document no longer knows.
// Callers cannot tell these apart by the result alone.
CMessageObject* Resolve(const CMessageDoc* document, const VRLongDWordArray& ids, int index)
{
    if (!document || index < 0 || index >= static_cast<int>(ids.GetSize()))
        return nullptr;
    return document->FindById(static_cast<LONG>(ids[index]));
}

// The object at the position, then the position moves on (-1 after the last).
CMessageObject* ResolveNext(const CMessageDoc* document, const VRLongDWordArray& ids, int& position)
{
    if (position < 0 || position >= static_cast<int>(ids.GetSize())) {
        position = -1;
        return nullptr;
    }
    // The result may be null while the position is still valid, when an id in the middle does not
    // resolve. Loops over these lists must therefore stop on a negative position, not on a null
    // object.
    CMessageObject* object = Resolve(document, ids, position);
    if (++position >= static_cast<int>(ids.GetSize()))
        position = -1;
    return object;
}

// Whether an item met walking up (composites) or down (components) from
// `item` satisfies `test`.
template <class Test>
BOOL FoundInTree(const CDataItem* item, BOOL up, BOOL down, const Test& test, int depth = 0)
{
    // The starting item is tested first, so it counts even when both directions are off.
    if (test(item))
        return TRUE;
    if (depth >= kMaxWalkDepth)
        return FALSE;
    // Going up turns the downward walk off, and the reverse below. The search covers the
    // composites above and the components beneath, but not the siblings or other branches of a
    // composite.
    if (up)
        if (const CDataItem* parent = item->GetParent())
            if (FoundInTree(parent, TRUE, FALSE, test, depth + 1))
                return TRUE;
    if (down)
        for (int i = 0; i < item->GetComponentCount(); ++i)
            if (const CDataItem* component = item->GetComponent(i))
                if (FoundInTree(component, FALSE, TRUE, test, depth + 1))
                    return TRUE;
    return FALSE;
}

// Counts levels from the item down, itself included: 1 without components, 2 with plain
// components, 3 when one of those has its own. On a cycle the walk stops at kMaxWalkDepth, so the
// largest result is 9.
int DepthOf(const CDataItem* item, int depth)
{
    int deepest = 0;
    if (depth < kMaxWalkDepth)
        for (int i = 0; i < item->GetComponentCount(); ++i)
            if (const CDataItem* component = item->GetComponent(i))
                deepest = std::max(deepest, DepthOf(component, depth + 1));
    return 1 + deepest;
}

// Returns the space the item takes with its repetitions, while the length stored on it is for one
// occurrence. For a composite of A (length 10) and B (length 5, 3 occurrences), B returns 15 and
// the composite stores 25; if the composite itself occurs twice, it returns 50 and still stores
// 25. Components are computed first, so nested composites are brought up to date on the way.
UINT LengthOf(CDataItem* item, int depth)
{
    // The count is of listed ids, so an item whose components no longer resolve is still treated
    // as a composite and gets the sum 0, not the defaults of its type.
    if (item->GetComponentCount() > 0) {
        WORD sum = 0;
        if (depth < kMaxWalkDepth)
            for (int i = 0; i < item->GetComponentCount(); ++i)
                if (CDataItem* component = item->GetComponent(i))
                    sum = static_cast<WORD>(sum + LengthOf(component, depth + 1));
        // Unchanged, the item stays out of the undo block.
        if (item->GetLength() != sum)
            item->SetLength(sum);
    } else if (item->GetLength() == 0) {
        // Only an elementary item without a length takes its type's defaults; a length already set
        // is kept. The length is read again below because this call may have changed it.
        item->ApplyTypeDefaults();
    }
    UINT length = item->GetLength();
    // The signed comparison makes 0, and values that are negative as a LONG, count as a single
    // occurrence, so the length is never multiplied by them.
    if (item->IsRepeated() && static_cast<LONG>(item->GetOccurrences()) > 0)
        length *= item->GetOccurrences();
    return length;
}

// Refreshes what lies under the item but not the item itself. UpdateLevel counts from the
// composite chain rather than from the stored level of the parent, so the order of the visits does
// not affect the result.
void UpdateLevelsBelow(CDataItem* item, int depth)
{
    if (depth >= kMaxWalkDepth)
        return;
    for (int i = 0; i < item->GetComponentCount(); ++i)
        if (CDataItem* component = item->GetComponent(i)) {
            component->UpdateLevel();
            UpdateLevelsBelow(component, depth + 1);
        }
}

} // namespace

// --- Components and composite -------------------------------------------------------------

CDataItem* CDataItem::GetNextComponent(int& position) const
{
    // An id that resolves to something other than a data item also gives null, while the position
    // has moved on all the same.
    return DYNAMIC_DOWNCAST(CDataItem, ResolveNext(m_pDocument, Extra().components, position));
}

CDataItem* CDataItem::GetComponent(int index) const
{
    return DYNAMIC_DOWNCAST(CDataItem, Resolve(m_pDocument, Extra().components, index));
}

int CDataItem::FindComponent(const CDataItem* item) const
{
    return item ? FindInDWordArray(Extra().components, static_cast<DWORD>(item->GetId())) : -1;
}

int CDataItem::InsertComponent(int position, CDataItem* item)
{
    // Only this side of the relation is written: the item's own composite id is set by SetParent.
    // Code that builds a composition has to do both. EditExtra is used here because the item may
    // not have its extra block yet, whereas a removal has nothing to do without one.
    return InsertIdAt(*this, EditExtra().components, position, item->GetId());
}

int CDataItem::RemoveComponent(CDataItem* item)
{
    return m_extra ? RemoveIdFrom(*this, m_extra->components, item->GetId()) : -1;
}

void CDataItem::DropUnresolvedComponents()
{
    // One pass that keeps the first of each resolving id: what removing from
    // the highest index down leaves, without a quadratic walk on a long list.
    if (!m_extra)
        return;
    VRLongDWordArray& components = m_extra->components;
    // An id stays only if it resolves and has not been met before: {4, 9, 4, 6} with 9 unknown
    // becomes {4, 6}. Without a document nothing resolves and the list ends up empty.
    std::unordered_set<DWORD> seen;
    int kept = 0;
    for (int i = 0; i < components.GetSize(); ++i) {
        const DWORD id = components[i];
        if (!m_pDocument || !m_pDocument->FindById(static_cast<LONG>(id)) || !seen.insert(id).second)
            continue;
        // The write index never passes the read index, so compacting in place does not overwrite
        // an id that is still to be read.
        components[kept++] = id;
    }
    components.SetSize(kept);
}

CDataItem* CDataItem::GetParent() const
{
    // A composite id of 0 means that the item has no composite.
    if (!m_lComposite || !m_pDocument)
        return nullptr;
    return DYNAMIC_DOWNCAST(CDataItem, m_pDocument->FindById(m_lComposite));
}

// Passing null detaches the item. Setting the composite it already has does nothing, not even a
// level update. With updateLevels, the old composite and this item are refreshed, but not the
// components below it; UpdateComponentLevels does that.
void CDataItem::SetParent(CDataItem* composite, BOOL updateLevels)
{
    const LONG id = composite ? composite->GetId() : 0;
    if (id == m_lComposite)
        return;
    PrepareModify();
    // The old composite has to be found before m_lComposite is overwritten, since GetParent reads
    // that field. If it no longer resolves, only the id is replaced.
    if (CDataItem* old = GetParent()) {
        old->RemoveComponent(this);
        old->ResetViewerStyles();
        if (updateLevels)
            old->UpdateLevel();
    }
    // The new composite lists the item when the caller inserts it.
    m_lComposite = id;
    if (updateLevels)
        UpdateLevel();
}

// The level is the number of composites above the item: 0 for a top item, 1 for its components, up
// to 3. With a fourth composite the method returns 0 and leaves m_wLevel as it was, so a returned
// 0 does not always mean a top item. The same limit ends the walk when composites form a cycle.
WORD CDataItem::UpdateLevel()
{
    PrepareModify();
    WORD level = 0;
    for (const CDataItem* composite = GetParent(); composite; composite = composite->GetParent()) {
        if (level == 3)
            return 0; // a fifth level is not recorded
        ++level;
    }
    m_wLevel = level;
    return level;
}

void CDataItem::UpdateComponentLevels() { UpdateLevelsBelow(this, 0); }

int CDataItem::GetDepth() const { return DepthOf(this, 0); }

UINT CDataItem::ComputeLength() { return LengthOf(this, 0); }

// Hands the components over to newComposite, or detaches them when it is null. They are taken from
// the front and appended, so their order holds: {5, 6} moved to a composite listing {1} gives {1,
// 5, 6}.
void CDataItem::MoveComponents(CDataItem* newComposite, BOOL updateLevels)
{
    // Without this test a move onto itself would empty the list: SetParent and InsertComponent
    // would find nothing to change, and the drop at the end of the loop would then remove each id.
    if (newComposite == this)
        return;
    while (Extra().components.GetSize() > 0) {
        const DWORD id = Extra().components[0];
        if (CDataItem* component = GetComponent(0)) {
            // SetParent takes the component off the list of the composite it names. When that is
            // this item, index 0 already holds the next id afterwards, which is why the id was
            // saved before the call.
            component->SetParent(newComposite, updateLevels);
            if (newComposite) {
                newComposite->InsertComponent(-1, component);
                newComposite->ResetViewerStyles();
                if (updateLevels)
                    newComposite->UpdateLevel();
            }
        }
        // A component that did not leave (it named another composite, or no
        // longer resolves) is dropped here, so the loop always ends.
        if (Extra().components.GetSize() > 0 && Extra().components[0] == id) {
            PrepareModify();
            m_extra->components.RemoveAt(0);
        }
    }
}

// Exchanges two places in the list and returns the new index of a: with {10, 20, 30}, swapping 10
// and 30 gives {30, 20, 10} and returns 2. If either one is null or not a component, nothing
// changes and the result is -1.
int CDataItem::SwapComponents(CDataItem* a, CDataItem* b)
{
    const int indexA = FindComponent(a);
    const int indexB = FindComponent(b);
    if (indexA < 0 || indexB < 0)
        return -1;
    // Finding both ids proves that the list is not empty, so m_extra can be used directly from
    // here on.
    PrepareModify();
    m_extra->components[indexA] = static_cast<DWORD>(b->GetId());
    m_extra->components[indexB] = static_cast<DWORD>(a->GetId());
    return indexB;
}

BOOL CDataItem::HasNoIdentifierInTree(BOOL withComposites, BOOL withComponents) const
{
    // The item itself is part of the test: TRUE means that neither it nor the relatives asked for
    // are identifiers.
    return !FoundInTree(this, withComposites, withComponents,
                        [](const CDataItem* item) { return item->IsIdentifier(); });
}

BOOL CDataItem::HasNoHistoryOrRepeatInTree(BOOL withComposites, BOOL withComponents) const
{
    return !FoundInTree(this, withComposites, withComponents,
                        [](const CDataItem* item) { return item->IsHistorised() || item->IsRepeated(); });
}

// --- Groups, external views, viewers, rule legs -------------------------------------------

CMessageObject* CDataItem::GetNextGroup(int& position) const
{
    return ResolveNext(m_pDocument, Extra().groups, position);
}

int CDataItem::FindGroup(const CMessageObject* group) const
{
    return group ? FindInDWordArray(Extra().groups, static_cast<DWORD>(group->GetId())) : -1;
}

int CDataItem::InsertGroup(int position, CMessageObject* group)
{
    return InsertIdAt(*this, EditExtra().groups, position, group->GetId());
}

int CDataItem::RemoveGroup(CMessageObject* group)
{
    return m_extra ? RemoveIdFrom(*this, m_extra->groups, group->GetId()) : -1;
}

CMessageObject* CDataItem::GetNextExternalView(int& position) const
{
    return ResolveNext(m_pDocument, Extra().externalViews, position);
}

int CDataItem::FindExternalView(const CMessageObject* view) const
{
    return view ? FindInDWordArray(Extra().externalViews, static_cast<DWORD>(view->GetId())) : -1;
}

int CDataItem::InsertExternalView(int position, CMessageObject* view)
{
    return InsertIdAt(*this, EditExtra().externalViews, position, view->GetId());
}

int CDataItem::RemoveExternalView(CMessageObject* view)
{
    return m_extra ? RemoveIdFrom(*this, m_extra->externalViews, view->GetId()) : -1;
}

CFigure* CDataItem::GetViewerAt(int index) const
{
    if (!m_pDocument || index < 0 || index >= static_cast<int>(Extra().itemViewers.GetSize()))
        return nullptr;
    // The stored ids are those of figures, which the document looks up separately from its
    // objects, so Resolve cannot serve here.
    return m_pDocument->FindFigureById(static_cast<LONG>(Extra().itemViewers[index]));
}

int CDataItem::InsertViewer(int position, CFigure* figure)
{
    return InsertIdAt(*this, EditExtra().itemViewers, position, figure->GetId());
}

int CDataItem::RemoveViewer(CFigure* figure)
{
    return m_extra ? RemoveIdFrom(*this, m_extra->itemViewers, figure->GetId()) : -1;
}

void CDataItem::RemoveReference(CMessageObject* link, int)
{
    PrepareModify();
    // Only rule legs are kept by this class; for another kind of link the item is registered as
    // modified and no list changes.
    if (link->GetTypeCode() == CPatteRegle::kTypeCode && m_extra)
        m_extra->ruleLegs.RemoveId(link->GetId());
}

int CDataItem::InsertReference(int position, CMessageObject* link, int)
{
    PrepareModify();
    if (link->GetTypeCode() == CPatteRegle::kTypeCode)
        EditExtra().ruleLegs.InsertId(position, link->GetId());
    // The result is the link's type code, not the position it was inserted at as in the other
    // insertions.
    return link->GetTypeCode();
}

// Gives target a new leg to the same rules with the same read and update actions. The legs of this
// item stay in place. A leg with neither action passes 0 and 0, so AddRuleLeg picks the defaults
// for the kind of target, which may differ from this item's kind.
void CDataItem::CopyRuleLegs(CDataItem* target)
{
    for (int position = Extra().ruleLegs.GetFirstPosition(); position >= 0;) {
        CMessageLink* leg = Extra().ruleLegs.GetNextLink(position);
        if (!leg)
            continue;
        const auto* ruleLeg = DYNAMIC_DOWNCAST(CPatteRegle, leg);
        AddRuleLeg(leg->GetFirstEnd(), target, ruleLeg && ruleLeg->IsRead() ? 1 : 0,
                   ruleLeg && ruleLeg->IsUpdated() ? 1 : 0);
    }
}

void CDataItem::AddRuleLeg(CMessageObject* rule, CDataItem* item, int firstAction, int secondAction)
{
    // Checked before the leg is allocated, so a first end that is not a method object, or a null
    // item, leaves nothing behind.
    auto* ruleObject = DYNAMIC_DOWNCAST(CMethodObject, rule);
    if (!ruleObject || !item)
        return;
    const BOOL information = item->GetTypeCode() == CInformation::kTypeCode;
    auto* leg = new CPatteRegle;
    leg->SetDataItemTarget(TRUE);
    // The arrow at the first end marks a leg to an information.
    leg->SetFirstFlag(information ? 1 : 0);
    leg->SetRead(firstAction != 0);
    leg->SetUpdated(secondAction != 0);
    // With no action given, a leg to an information becomes a return leg, and a leg to another
    // kind of item both reads and updates.
    if (!firstAction && !secondAction) {
        if (information) {
            leg->SetReturnFlag(TRUE);
        } else {
            leg->SetRead(TRUE);
            leg->SetUpdated(TRUE);
        }
    }
    CMessageObject* link = leg;
    BOOL reuse = FALSE;
    ConnectLink(link, ruleObject, item, reuse);
    leg->ShowInOtherSubModels(TRUE, nullptr);
}

BOOL CDataItem::HasComputingRule() const { return GetComputingRule() != nullptr; }

CMessageObject* CDataItem::GetComputingRule() const
{
    return Extra().ruleLegs.GetComputingRule();
}

namespace {

// Returns level plus the longest chain of groups above the item: started at 0, an item in a group
// that is itself in a group gives 2, and an item in no group gives 0.
int GroupDepth(const CDataItem* item, int level, std::vector<const CDataItem*>& path)
{
    int deepest = level;
    for (int position = item->GetFirstGroupPos(); position >= 0;)
        if (const auto* group = DYNAMIC_DOWNCAST(CDataItem, item->GetNextGroup(position));
            group && std::find(path.begin(), path.end(), group) == path.end()) {
            // The path holds only the chain being followed and is undone after each branch. A
            // group reached through two chains is thus measured in both, while one that contains
            // itself is not entered again.
            path.push_back(group);
            deepest = std::max(deepest, GroupDepth(group, level + 1, path));
            path.pop_back();
        }
    return deepest;
}

void CollectViewsUpward(const CDataItem* item, CObList* views, std::vector<const CDataItem*>& seen)
{
    // Unlike the path in GroupDepth, this list is never undone: visiting a group once is enough to
    // gather its views, whichever chain led to it.
    seen.push_back(item);
    // The search in the caller's list keeps a view from being added twice, including views that
    // were in it before the call.
    for (int position = item->GetFirstExternalViewPos(); position >= 0;)
        if (CMessageObject* view = item->GetNextExternalView(position); view && !views->Find(view))
            views->AddTail(view);
    for (int position = item->GetFirstGroupPos(); position >= 0;)
        if (const auto* group = DYNAMIC_DOWNCAST(CDataItem, item->GetNextGroup(position));
            group && std::find(seen.begin(), seen.end(), group) == seen.end())
            CollectViewsUpward(group, views, seen);
}

} // namespace

int CDataItem::GetGroupDepth(int level) const
{
    std::vector<const CDataItem*> path{this};
    return GroupDepth(this, level, path);
}

void CDataItem::CollectExternalViews(CObList* views) const
{
    if (!views)
        return;
    std::vector<const CDataItem*> seen;
    CollectViewsUpward(this, views, seen);
}

// Enters target in the same views and groups with the same repeat text, or "0,1" when the view or
// group has no entry for this item. The target lists the view or group only once that side has
// accepted the entry, so both sides agree.
void CDataItem::CopyViewsAndGroups(CDataItem* target)
{
    for (int position = GetFirstExternalViewPos(); position >= 0;)
        if (auto* view = DYNAMIC_DOWNCAST(CVueExterne, GetNextExternalView(position))) {
            int index = -1;
            const CItemRepeat* entry = view->FindEntryOf(this, index);
            if (view->AddEntry(index, target, entry ? entry->GetRepeatText() : CString("0,1")))
                target->InsertExternalView(-1, view);
        }
    for (int position = GetFirstGroupPos(); position >= 0;)
        if (auto* group = DYNAMIC_DOWNCAST(CGroupe, GetNextGroup(position))) {
            int index = -1;
            const CItemRepeat* entry = group->FindEntryOf(this, index);
            if (group->InsertItem(index, target, entry ? entry->GetRepeatText() : CString("0,1")))
                target->InsertGroup(-1, group);
        }
}

// --- Life of the item among its relations -------------------------------------------------

WORD CDataItem::DeleteDependents(WORD mode)
{
    const WORD result = CMethodObject::DeleteDependents(mode);
    // Done before the early return below, because the composite id is not part of the extra block:
    // an item without that block can still be a component.
    SetParent(nullptr, TRUE);
    if (!m_extra)
        return result;
    while (Extra().itemViewers.GetSize() > 0) {
        // Each box that hides the item forgets it.
        if (auto* box = DYNAMIC_DOWNCAST(CViewerDataObject, GetViewerAt(0)))
            box->RemoveMemberCode(this);
        PrepareModify();
        m_extra->itemViewers.RemoveAt(0);
    }
    while (Extra().components.GetSize() > 0) {
        const DWORD id = Extra().components[0];
        // Components outlive their composite: they are only detached and become top items.
        // SetParent normally removes the id from this list itself.
        if (CDataItem* component = GetComponent(0))
            component->SetParent(nullptr, TRUE);
        // One that named another composite, or no longer resolves, is dropped here.
        if (Extra().components.GetSize() > 0 && Extra().components[0] == id) {
            PrepareModify();
            m_extra->components.RemoveAt(0);
        }
    }
    m_extra->ruleLegs.DeleteAll();
    // Going from the last index down keeps the indexes still to be visited valid while entries are
    // removed. The groups below are handled the same way.
    for (int i = static_cast<int>(Extra().externalViews.GetSize()) - 1; i >= 0; --i) {
        if (m_pDocument)
            if (auto* view = DYNAMIC_DOWNCAST(CVueExterne, m_pDocument->FindById(Extra().externalViews[i])))
                view->RemoveEntry(this);
        PrepareModify();
        m_extra->externalViews.RemoveAt(i);
    }
    for (int i = static_cast<int>(Extra().groups.GetSize()) - 1; i >= 0; --i) {
        if (m_pDocument)
            if (auto* group = DYNAMIC_DOWNCAST(CGroupe, m_pDocument->FindById(Extra().groups[i])))
                group->RemoveEntry(this);
        PrepareModify();
        m_extra->groups.RemoveAt(i);
    }
    return result;
}

// The base class sets the figure up first; the item's figure is then handed to the owner's box in
// the same sub-model. Without a figure, an owner or an owner figure there, the base set-up stands
// alone.
void CDataItem::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CMethodObject::InitPlacedFigure(source, figure, placementEntry);
    if (!figure)
        return;
    CMessageObject* owner = GetOwner();
    CVuePartielle* subModel = figure->GetSubModel();
    CFigure* ownerFigure = owner && subModel ? subModel->FindFigureOf(owner, nullptr, nullptr) : nullptr;
    if (!ownerFigure)
        return;
    if (auto* box = DYNAMIC_DOWNCAST(CViewerDataObject, ownerFigure))
        box->TakeItemFigure(figure);
    // Reached for an owner figure of another class too, not just when a box took the item's
    // figure.
    figure->SetUpdatePending(FALSE);
}

BOOL CDataItem::CanBePlacedIn(CObject* placementEntry) const
{
    // An item is drawn inside its owner's figure: no owner figure there, no item figure.
    const auto* record = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    CMessageObject* owner = GetOwner();
    if (!record || !owner || !m_pDocument)
        return FALSE;
    // The record's sub-model code is one below the id used for the lookup: code 0 asks for
    // sub-model 1.
    CVuePartielle* subModel = m_pDocument->GetSubModelById(static_cast<SHORT>(record->GetSubModelCode() + 1));
    return subModel && subModel->FindFigureOf(owner, nullptr, nullptr) != nullptr;
}

void CDataItem::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString&)
{
    auto* item = DYNAMIC_DOWNCAST(CDataItem, object);
    switch (linkKind) {
    case 11:
        if (!item)
            return;
        // A composition link is complete only after two calls: side 1 on the composite, which
        // lists the component, and side 2 on the component, which records its composite. Neither
        // call does the other's half.
        if (side == 1) {
            InsertComponent(position, item);
            ResetViewerStyles();
            UpdateLevel();
        } else if (side == 2) {
            SetParent(item, TRUE);
        }
        return;
    // The object must not be null for this kind and the two below: the insertions read its type
    // code or id without a test. Only kind 11 checks the object first.
    case 22: InsertReference(position, object, -1); return;
    case 150: InsertExternalView(position, object); return;
    case 152: InsertGroup(position, object); return;
    default: return;
    }
}

void CDataItem::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    ExportNamedRecord(receiver, progress, GetName());
}

void CDataItem::ExportLinks(CImpexpTarget* receiver, LPARAM parent)
{
    // The link is written from the composite's side only. The index n goes with it, so an
    // unresolved component leaves a gap in the numbers instead of shifting those after it.
    for (int n = 0; n < GetComponentCount(); ++n)
        if (CDataItem* component = GetComponent(n))
            receiver->AddLink(11, this, component, 0, n, -1, CString());
    CMethodObject::ExportLinks(receiver, parent);
}

void CDataItem::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    const WORD objectType = link->m_wSourceKind;
    const WORD wantedType = link->m_wTargetKind;
    // Applied to the rule legs and the groups below; a null object never passes.
    const auto wanted = [wantedType](const CMessageObject* object) {
        return object && object->GetTypeCode() == wantedType;
    };
    switch (link->m_wRole) {
    case 11:
        // Forward: the components; reverse: the composite.
        if (objectType != 4 && objectType != 6 && objectType != 12)
            return;
        if (link->m_dwDirection == CLienMetaModele::kForward) {
            for (int position = GetFirstComponentPos(); position >= 0;)
                if (CDataItem* component = GetNextComponent(position))
                    results->InsertSorted(component);
        } else if (link->m_dwDirection == CLienMetaModele::kReverse) {
            if (CDataItem* composite = GetParent())
                results->InsertSorted(composite);
        }
        return;
    case 57:
        if (objectType != 4 && objectType != 6)
            return;
        for (int position = GetFirstRuleLegPos(); position >= 0;)
            if (const CMessageLink* leg = GetNextRuleLeg(position)) {
                // The item may stand at either end of the leg, so the other end is the one that is
                // not this item.
                CMessageObject* other = leg->GetFirstEnd() == this ? leg->GetSecondEnd() : leg->GetFirstEnd();
                if (wanted(other))
                    results->InsertSorted(other);
            }
        return;
    case 151:
        for (int position = GetFirstExternalViewPos(); position >= 0;)
            if (CMessageObject* view = GetNextExternalView(position))
                results->InsertSorted(view);
        return;
    case 153:
        for (int position = GetFirstGroupPos(); position >= 0;)
            if (CMessageObject* group = GetNextGroup(position); wanted(group))
                results->InsertSorted(group);
        return;
    default: return;
    }
}

// Returns how many relations of the given kind were found, and also adds them when query is a
// result list. With a null query, or one of another class, it only counts. Other kinds return 0.
int CDataItem::EnumerateForEdition(int kind, int&, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    int found = 0;
    if (kind == CRegleGestion::kTypeCode)
        for (int position = GetFirstRuleLegPos(); position >= 0;)
            if (CMessageLink* leg = GetNextRuleLeg(position))
                if (auto* rule = DYNAMIC_DOWNCAST(CRegle, leg->GetFirstEnd())) {
                    // The leg goes in along with the rule. The count is per leg, so a rule joined
                    // to the item by two legs counts as 2.
                    if (results)
                        results->InsertSorted(rule, leg);
                    ++found;
                }
    if (kind == CVueExterne::kTypeCode)
        for (int position = GetFirstExternalViewPos(); position >= 0;)
            if (CMessageObject* view = GetNextExternalView(position)) {
                if (results)
                    results->AddToObList(view);
                ++found;
            }
    if (kind == CGroupe::kTypeCode)
        for (int position = GetFirstGroupPos(); position >= 0;)
            if (CMessageObject* group = GetNextGroup(position)) {
                if (results)
                    results->AddToObList(group);
                ++found;
            }
    return found;
}
