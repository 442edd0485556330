/*
 * Walks, searches, copies and frees a tree whose item data are CVrItem pointers. NextInWalk gives
 * the depth-first order that the object searches and the freeing share, while the searches by kind
 * climb and descend on their own so that they can skip or bound branches. Deletion runs
 * FreeTreeItemData first and removes the tree items afterwards, because the freeing finds the data
 * by walking those items. Copies share the source's data, with an added reference for kinds of 100
 * and above, so a move can be a copy followed by a deletion.
 */
#include "controls/general/DragTreeCtrl.h"

#include "platform/ui/Edit.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {
// Initialised for its side effect: the call runs during static initialisation, and nothing reads
// the constant afterwards.
[[maybe_unused]] const bool directInsertions = CTreeCtrl::DeclareDirectInsertions<CDragTreeCtrl>();
} // namespace

BEGIN_MESSAGE_MAP(CDragTreeCtrl, CTreeCtrl)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDragTreeCtrl::OnMouseMove(UINT, CPoint)
{
    // The owner tracks the drag; the tree itself does nothing with moves.
}

void CDragTreeCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    // The flag is only read here; clearing it is left to the owner that set it.
    if (m_bDragging)
        SetWindowCursor(this, m_nArrowCursor);
    // The tree still ends its click: the owner's NM_CLICK comes from there.
    CTreeCtrl::OnLButtonUp(flags, point);
}

void CDragTreeCtrl::OnDestroy() { CTreeCtrl::OnDestroy(); }

BOOL CDragTreeCtrl::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter and Escape end the label edit here, before a dialog's default and
    // cancel buttons see them; Delete and Control keys stay the editor's.
    if (message == WM_KEYDOWN && GetEditControl()) {
        // Escape passes TRUE and so discards the edited text, while Enter passes FALSE and keeps
        // it.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            EndEditLabelNow(wParam == VK_ESCAPE);
            return TRUE;
        }
        // A negative key state means the key is held down. FALSE skips the base class, so a
        // combination such as Ctrl+C goes on to the editor.
        if (wParam == VK_DELETE || GetKeyState(VK_CONTROL) < 0)
            return FALSE;
    }
    return CTreeCtrl::PreTranslateMessage(message, wParam, lParam);
}

// Tries the first child, then the next sibling, then the next sibling of the nearest ancestor that
// has one. For A with children B and C, followed by D, the walk from A gives B, C, D with a null
// stop, but ends after C when the stop is A.
HTREEITEM CDragTreeCtrl::NextInWalk(HTREEITEM item, HTREEITEM stop, bool children) const
{
    if (children && ItemHasChildren(item))
        if (HTREEITEM child = GetChildItem(item))
            return child;
    for (HTREEITEM up = item; up; up = GetParentItem(up)) {
        // Tested before the sibling lookup; otherwise the walk would go on to the sibling after
        // the branch.
        if (up == stop)
            return nullptr;
        if (HTREEITEM next = GetNextSiblingItem(up))
            return next;
    }
    return nullptr;
}

bool CDragTreeCtrl::HasKind(HTREEITEM item, int kind) const
{
    // An item without data matches no kind, not even -1.
    const CVrItem* data = GetVrItem(item);
    return data && (kind == -1 || data->m_nKind == kind);
}

CVrItem* CDragTreeCtrl::FindTreeItemByObject(const CObject* object, HTREEITEM start) const
{
    for (HTREEITEM item = start ? start : GetRootItem(); item; item = NextInWalk(item, nullptr)) {
        CVrItem* data = GetVrItem(item);
        if (!data)
            return nullptr;
        if (data->GetVrItemData() && data->GetDataObject() == object)
            return data;
    }
    return nullptr;
}

void CDragTreeCtrl::CollectTreeItemsByObject(std::vector<CVrItem*>& items, const CObject* object,
                                             HTREEITEM start) const
{
    items.clear();
    for (HTREEITEM item = start ? start : GetRootItem(); item; item = NextInWalk(item, nullptr)) {
        CVrItem* data = GetVrItem(item);
        // The entries gathered before the first item without data stay in the list.
        if (!data)
            return;
        if (data->GetVrItemData() && data->GetDataObject() == object &&
            std::find(items.begin(), items.end(), data) == items.end())
            items.push_back(data);
    }
}

void CDragTreeCtrl::DeleteTreeItemOf(CVrItem* data)
{
    if (data)
        DeleteTreeItem(data->m_hTreeItem);
}

void CDragTreeCtrl::DeleteTreeItem(HTREEITEM item)
{
    // Null must end here, since FreeTreeItemData takes a null item to mean the whole tree.
    if (!item)
        return;
    FreeTreeItemData(item);
    DeleteItem(item);
}

void CDragTreeCtrl::DeleteChildItems(HTREEITEM item)
{
    HTREEITEM child = GetChildItem(item);
    while (child) {
        // Read before the deletion, after which the child can no longer lead to its sibling.
        const HTREEITEM next = GetNextSiblingItem(child);
        DeleteTreeItem(child);
        child = next;
    }
}

void CDragTreeCtrl::FreeTreeItemData(HTREEITEM item)
{
    // An item's data deletes its child items, which the tree also holds as
    // data below it, and one data may stand in several places: the walk
    // only gathers, then each data goes once, children before their parents.
    // Children not made yet are not made to be freed: their owner's record,
    // freed here, holds what they would have been.
    std::vector<std::pair<HTREEITEM, CVrItem*>> visited;
    SuspendChildrenMaking(TRUE);
    for (HTREEITEM it = item ? item : GetRootItem(); it; it = NextInWalk(it, item)) {
        CVrItem* data = GetVrItem(it);
        // An item without data is passed over, but its children are still visited.
        if (!data)
            continue;
        // Ends the gathering altogether, so later items keep their data even if their kind is 100
        // or above.
        if (data->m_nKind < 100)
            break;
        visited.emplace_back(it, data);
    }
    SuspendChildrenMaking(FALSE);
    // A data's child items also leave the tree items that still show them.
    auto clear = [this](auto& self, CVrItem* data) -> void {
        // The recorded tree item is cleared only while it still holds this very data; it may have
        // been given another.
        if (data->m_hTreeItem && GetVrItem(data->m_hTreeItem) == data)
            SetItemData(data->m_hTreeItem, 0);
        for (CVrItem* child : data->Children())
            self(self, child);
    };
    // All clearing comes before the first delete, because it reads the child lists of the data.
    for (const auto& [it, data] : visited) {
        SetItemData(it, 0);
        clear(clear, data);
    }
    std::unordered_set<CVrItem*> deleted;
    // Reverse walk order puts children before parents, and the set lets a pointer gathered from
    // two tree items be deleted once.
    for (auto v = visited.rbegin(); v != visited.rend(); ++v)
        if (deleted.insert(v->second).second)
            delete v->second;
}

// A start of the wanted kind is not entered, so the search goes on with its siblings and repeated
// calls skip matches nested in a match. Any other start is entered, and if it has children the
// search stays within them.
HTREEITEM CDragTreeCtrl::FindNextItemOfKind(HTREEITEM root, HTREEITEM start, int kind) const
{
    HTREEITEM item = start;
    bool children = !HasKind(start, kind);
    for (;;) {
        HTREEITEM next = nullptr;
        if (children && ItemHasChildren(item))
            next = GetChildItem(item);
        for (HTREEITEM up = item; !next && up; up = GetParentItem(up)) {
            // Climbing back to the root, or out of the start's own children, ends the search. The
            // second test lets the first climb begin at the start itself.
            if (up == root || (up == start && up != item))
                return nullptr;
            next = GetNextSiblingItem(up);
        }
        if (!next || !GetVrItem(next))
            return nullptr;
        if (HasKind(next, kind))
            return next;
        item = next;
        children = true;
    }
}

// Chains FindNextItemOfKind from the root, so a match nested inside another match is not seen, and
// a root that is itself of the kind gives null.
HTREEITEM CDragTreeCtrl::FindLastItemOfKind(HTREEITEM root, int kind) const
{
    HTREEITEM last = nullptr;
    for (HTREEITEM found = FindNextItemOfKind(root, root, kind); found; found = FindNextItemOfKind(root, found, kind))
        last = found;
    return last == root ? nullptr : last;
}

// Walks the depth-first order backwards: the deepest last descendant of the previous sibling, or
// the parent when there is none. With A holding B and C, and C holding C1, the item before A's
// next sibling is C1. The stop item itself can still be returned if it matches.
HTREEITEM CDragTreeCtrl::FindPrevItemOfKind(HTREEITEM stop, HTREEITEM start, int kind) const
{
    HTREEITEM item = start;
    while (item && item != stop) {
        HTREEITEM prev = GetPrevSiblingItem(item);
        if (prev) {
            while (ItemHasChildren(prev)) {
                HTREEITEM last = GetChildItem(prev);
                if (!last)
                    break;
                for (HTREEITEM next = GetNextSiblingItem(last); next; next = GetNextSiblingItem(next))
                    last = next;
                prev = last;
            }
        } else {
            prev = GetParentItem(item);
        }
        if (!prev || !GetVrItem(prev))
            return nullptr;
        if (HasKind(prev, kind))
            return prev;
        item = prev;
    }
    return nullptr;
}

HTREEITEM CDragTreeCtrl::FindAncestorOfKind(HTREEITEM item, int kind) const
{
    for (HTREEITEM up = GetParentItem(item); up; up = GetParentItem(up)) {
        if (!GetVrItem(up))
            return nullptr;
        if (HasKind(up, kind))
            return up;
    }
    return nullptr;
}

HTREEITEM CDragTreeCtrl::CopyTreeItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter)
{
    const CVrItem* source = GetVrItem(item);
    if (!source)
        return nullptr;
    if (source->m_nKind >= 100) {
        CVrItemData* shared = source->GetVrItemData();
        if (!shared)
            return nullptr;
        // The copy gets a reference of its own, so deleting the source item later does not take
        // the shared data away from it.
        shared->AddRef();
    }
    // The copy's option marks a source that had both an option and content.
    auto* copy = new CVrItem;
    copy->SetDocumentationItem(source->m_strLabel, source->m_nKind, source->m_dwOption && source->HasContent() ? 1 : 0,
                               source->m_nDataKind, source->m_pData);
    return copy->InsertInTree(this, newParent, insertAfter);
}

HTREEITEM CDragTreeCtrl::CopyTreeBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter)
{
    const HTREEITEM copy = CopyTreeItem(item, newParent, insertAfter);
    if (!copy)
        return nullptr;
    // TVI_LAST keeps the children in their order. A child that cannot be copied is left out with
    // its branch, and the result reports only the top item.
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        CopyTreeBranch(child, copy, TVI_LAST);
    return copy;
}

HTREEITEM CDragTreeCtrl::MoveTreeBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter)
{
    const HTREEITEM copy = CopyTreeBranch(item, newParent, insertAfter);
    if (copy)
        DeleteTreeItem(item);
    return copy;
}

WORD CDragTreeCtrl::CountChildItems(HTREEITEM item) const
{
    WORD count = 0;
    // Counts direct children only, not deeper descendants.
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        ++count;
    return count;
}

void CDragTreeCtrl::CollapseAll()
{
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root))
        CollapseBranch(root);
}

void CDragTreeCtrl::CollapseBranch(HTREEITEM item)
{
    if (!ItemHasChildren(item))
        return;
    Expand(item, TVE_COLLAPSE);
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        CollapseBranch(child);
}
