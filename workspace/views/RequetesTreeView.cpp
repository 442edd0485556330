/*
 * Shows the stored queries and their groups as a tree that the user can edit, rearrange by
 * dragging, save and run. Load builds the tree from the query file and Save flattens it back, with
 * m_bModified deciding whether there is anything to write. Commands act on m_pCurrent, which a
 * click sets before the menu or the double-click is handled. Labels and images are not stored in
 * the control but asked for when drawn, so a renamed object needs a repaint only. Execute compiles
 * a query, asks for its scope and parameters, then runs it in a single results window that is
 * reused.
 */
#include "workspace/views/RequetesTreeView.h"

#include "dialogs/conceptual/GroupDialogs.h"
#include "workspace/views/WorkspaceDialogs.h"
#include "platform/core/Archive.h"
#include "platform/core/Clipboard.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/QueryTree.h" // before the compiled query, whose lists take its nodes
#include "workspace/QueryCompiled.h"
#include "workspace/QueryParser.h"
#include "workspace/QuerySymbols.h"
#include "workspace/views/DialogChampRequete.h"
#include "workspace/views/DialogResultatRequete.h"
#include "workspace/views/QueryDialogs.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CRequetesTreeView, CTreeCtrl)

namespace {

constexpr UINT kIdsQueryRunning = 507; // "Vous ne pouvez pas exécuter une requête lorsqu'une autre ..."
constexpr UINT kIdsQueriesRoot = 48614; // "Requêtes"
constexpr UINT kQueryImages = 25076;
// Magenta pixels of the bitmap are drawn transparent.
constexpr COLORREF kImageMask = RGB(255, 0, 255);
constexpr UINT_PTR kExpandTimer = 100;
constexpr UINT kExpandDelay = 1500;
constexpr UINT_PTR kScrollTimer = 101;
// Both delays are in milliseconds: a highlighted branch opens at a tick every 1.5 seconds, and the
// tree scrolls about nine lines a second.
constexpr UINT kScrollDelay = 110;

// Set while a drag scrolls the tree by a step: the expand timer waits meanwhile.
BOOL g_bDragScrolling = FALSE;

// Registering the same name again gives back the same format number, so the drag source and the
// drop side can both call this without sharing a variable.
CLIPFORMAT TreeItemFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat(AfxLoadString(kIdsTreeItemFormat)));
}

} // namespace

// The reflected notifications are those the tree sends to its parent; they come back here so that
// the view handles its own display, editing and dragging.
BEGIN_MESSAGE_MAP(CRequetesTreeView, CDragTreeCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMessage)
    ON_NOTIFY_REFLECT(TVN_GETDISPINFO, OnGetDispInfo)
    ON_NOTIFY_REFLECT(TVN_GETINFOTIP, OnGetInfoTip)
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDIT, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDIT, OnEndLabelEdit)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRightClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDoubleClick)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAG, OnBeginDrag)
    ON_COMMAND(CRequetesTreeView::kCmdNewQuery, OnNewQuery)
    ON_COMMAND(CRequetesTreeView::kCmdNewGroup, OnNewGroup)
    ON_COMMAND(CRequetesTreeView::kCmdDeleteQueryItem, OnDeleteItem)
    ON_COMMAND(CRequetesTreeView::kCmdDescribeQueryItem, OnDescribeItem)
    ON_COMMAND(CRequetesTreeView::kCmdRunQuery, OnRunQuery)
END_MESSAGE_MAP()

CRequetesTreeView::CRequetesTreeView() = default;

// Covers a results window still recorded when the object goes; it holds a pointer to this view and
// must not outlive it.
CRequetesTreeView::~CRequetesTreeView()
{
    if (m_pResults)
        m_pResults->DestroyWindow();
}

int CRequetesTreeView::OnCreate(CREATESTRUCT* cs)
{
    if (CDragTreeCtrl::OnCreate(cs) == -1)
        return -1;
    // The styles are added to the existing window, before Load inserts the first item.
    ModifyStyle(0, kTreeStyles);
    if (m_images.Create(kQueryImages, 16, 1, kImageMask))
        SetImageList(&m_images, TVSIL_NORMAL);
    m_dropTarget.Register(this);
    Load();
    return 0;
}

// The order matters: Save walks the tree, so it must run while the items and their data still
// exist. The data are freed next, and m_hRoot and m_pCurrent are cleared because they would point
// at what has just gone.
void CRequetesTreeView::OnDestroy()
{
    StopDragTimers();
    Save();
    // The results window goes before the tree it reports to.
    if (m_pResults)
        m_pResults->DestroyWindow();
    m_pScope.reset();
    m_dropTarget.Revoke();
    FreeTreeItemData();
    m_hRoot = nullptr;
    m_pCurrent = nullptr;
    CDragTreeCtrl::OnDestroy();
}

LRESULT CRequetesTreeView::OnShowWindowMessage(WPARAM show, LPARAM)
{
    // Hiding the view is a moment to save; Save does nothing when the tree is unchanged. The
    // message then goes on to its default handling.
    if (!show)
        Save();
    return Default();
}

// --- Items ---------------------------------------------------------------------------------------

void CRequetesTreeView::UseCallbacks(HTREEITEM item)
{
    // From here on the control sends TVN_GETDISPINFO for the text and both images, and
    // OnGetDispInfo answers from the object. Without this an item would keep showing the label it
    // was inserted with.
    SetItem(item, TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, LPSTR_TEXTCALLBACK, I_IMAGECALLBACK, I_IMAGECALLBACK,
            0, 0, 0);
}

void CRequetesTreeView::UseCallbacksBelow(HTREEITEM item)
{
    // Copies of items (a move) are inserted with their labels.
    std::vector<HTREEITEM> pending;
    // A null item, such as the result of a move that failed, leaves the list empty and nothing is
    // done.
    if (item)
        pending.push_back(item);
    // An explicit list replaces recursion, so the depth of the branch does not matter. The order
    // of the visits is of no importance here.
    while (!pending.empty()) {
        const HTREEITEM next = pending.back();
        pending.pop_back();
        UseCallbacks(next);
        for (HTREEITEM child = GetChildItem(next); child; child = GetNextSiblingItem(child))
            pending.push_back(child);
    }
}

HTREEITEM CRequetesTreeView::InsertRoot(HTREEITEM parent)
{
    auto* root = new CVrItem;
    root->Set(AfxLoadString(kIdsQueriesRoot), kQueryItemRoot, nullptr);
    const HTREEITEM handle = root->InsertInTree(this, parent, TVI_LAST);
    UseCallbacks(handle);
    // The first root inserted stays the reference for saving and for new items; a later one does
    // not replace it.
    if (!m_hRoot)
        m_hRoot = handle;
    return handle;
}

// Common end of InsertQuery and InsertGroup. The object is wrapped in item data that the tree item
// owns from then on, so the caller must not delete it. The tree is marked as modified each time,
// which is why Load clears that flag once it has finished.
HTREEITEM CRequetesTreeView::InsertObjectItem(int kind, CObject* object, const CString& name, HTREEITEM parent,
                                              HTREEITEM insertAfter)
{
    auto* item = new CVrItem;
    item->Set(name, kind, new CVrItemData(object));
    const HTREEITEM handle = item->InsertInTree(this, parent, insertAfter);
    UseCallbacks(handle);
    m_bModified = TRUE;
    return handle;
}

HTREEITEM CRequetesTreeView::InsertQuery(CVrRequete* query, HTREEITEM parent, HTREEITEM insertAfter)
{
    // No query given means the user asked for a new one. m_bNew keeps it from being run from the
    // menu or by a double-click until its description has been accepted in OnDescribeItem.
    if (!query) {
        query = new CVrRequete;
        query->m_bNew = TRUE;
    }
    return InsertObjectItem(kQueryItemQuery, query, query->m_strName, parent, insertAfter);
}

HTREEITEM CRequetesTreeView::InsertGroup(CVrGroupe* group, HTREEITEM parent, HTREEITEM insertAfter)
{
    if (!group) {
        group = new CVrGroupe;
        group->m_nGroupKind = CVrGroupe::kQuery;
    }
    return InsertObjectItem(kQueryItemGroup, group, group->m_strName, parent, insertAfter);
}

BOOL CRequetesTreeView::DeleteQueryItem(HTREEITEM item)
{
    const CVrItem* data = GetVrItem(item);
    if (!data)
        return FALSE;
    // Compared before the deletion, which frees the data and would leave m_pCurrent dangling.
    if (m_pCurrent == data)
        m_pCurrent = nullptr;
    DeleteTreeItem(item); // the branch's data go with it, children first
    m_bModified = TRUE;
    return TRUE;
}

// The name comes from the group or query itself, not from the item's label; only the root, which
// has no object, uses its label. An item without its object gives an empty string.
CString CRequetesTreeView::NameOf(const CVrItem* item) const
{
    if (!item)
        return CString();
    CObject* object = item->GetDataObject();
    if (item->m_nKind == kQueryItemGroup && object)
        return static_cast<CVrGroupe*>(object)->m_strName;
    if (item->m_nKind == kQueryItemQuery && object)
        return static_cast<CVrRequete*>(object)->m_strName;
    if (item->m_nKind == kQueryItemRoot)
        return item->m_strLabel;
    return CString();
}

// A new item goes inside the current group, or beside the current query, since a query holds no
// children. With nothing current, or with the root current, it goes under the root.
HTREEITEM CRequetesTreeView::NewItemParent() const
{
    if (!m_pCurrent || !m_pCurrent->m_hTreeItem)
        return m_hRoot;
    if (m_pCurrent->m_nKind == kQueryItemGroup)
        return m_pCurrent->m_hTreeItem;
    if (m_pCurrent->m_nKind == kQueryItemQuery)
        if (HTREEITEM parent = GetParentItem(m_pCurrent->m_hTreeItem))
            return parent;
    return m_hRoot;
}

HTREEITEM CRequetesTreeView::ItemAt(CPoint point) const
{
    UINT flags = 0;
    const HTREEITEM item = HitTest(point, &flags);
    // HitTest also reports an item for a point on its indent, its button or the space to its
    // right. Those count as no item here.
    return item && (flags & TVHT_ONITEM) ? item : nullptr;
}

// --- The file ------------------------------------------------------------------------------------

void CRequetesTreeView::Load()
{
    const CString path = GetQueryFilePath();
    // Save makes the same test and returns, so changes made in this state stay in memory.
    if (path.IsEmpty()) {
        // No directory: the root alone, never saved.
        if (!m_hRoot)
            InsertRoot(TVI_ROOT);
        m_bModified = FALSE;
        return;
    }
    CWaitCursor wait;
    CQueryFileItems items;
    m_file.Load(path, items);
    std::vector<HTREEITEM> handles;
    handles.reserve(items.items.size());
    for (const CQueryFileItem& item : items.items) {
        // nParent is an index into the items already read, and -1 stands for the top level. A
        // parent must therefore come before its children, the order CollectFileItems writes;
        // handles gets one entry per item to keep the two lists in step.
        const HTREEITEM parent = item.nParent >= 0 ? handles[static_cast<size_t>(item.nParent)] : TVI_ROOT;
        HTREEITEM handle = nullptr;
        if (item.nKind == kQueryItemRoot)
            handle = InsertRoot(parent);
        else if (item.nKind == kQueryItemGroup)
            handle = InsertGroup(static_cast<CVrGroupe*>(item.pObject), parent, TVI_LAST);
        else
            handle = InsertQuery(static_cast<CVrRequete*>(item.pObject), parent, TVI_LAST);
        handles.push_back(handle);
    }
    // Must follow the loop: the list gives up its objects only once each has been handed to a tree
    // item. Otherwise they would be deleted twice.
    items.Release(); // the tree's items own the groups and queries now
    // An empty or absent list still gives a usable tree with its root.
    if (!m_hRoot)
        InsertRoot(TVI_ROOT);
    Expand(m_hRoot, TVE_EXPAND);
    // The insertions above set the flag, though the tree now matches what was loaded.
    m_bModified = FALSE;
}

void CRequetesTreeView::FollowQueryFolder()
{
    // Unsaved changes win: the tree stays as it is rather than being replaced by another folder's
    // file.
    if (m_bModified)
        return;
    StopDragTimers();
    m_pCurrent = nullptr;
    // The data are reached through the items, so they are freed before DeleteAllItems removes
    // those. Load then needs m_hRoot null to take the new root as its own.
    FreeTreeItemData();
    DeleteAllItems();
    m_hRoot = nullptr;
    Load();
}

void CRequetesTreeView::CollectFileItems(std::vector<CQueryFileItem>& items) const
{
    items.clear();
    if (!m_hRoot)
        return;
    // Pre-order from the root; an item without its object is left out with
    // everything below it.
    std::vector<std::pair<HTREEITEM, int>> pending{{m_hRoot, -1}};
    while (!pending.empty()) {
        const auto [handle, parent] = pending.back();
        pending.pop_back();
        const CVrItem* data = GetVrItem(handle);
        if (!data)
            continue;
        const bool written = data->m_nKind == kQueryItemRoot ||
                             ((data->m_nKind == kQueryItemGroup || data->m_nKind == kQueryItemQuery) &&
                              data->GetDataObject());
        if (!written)
            continue;
        // The index is taken just after the push, for the children to refer to. A root holding A
        // and B, with A1 under A, gives root (-1), A (0), A1 (1), B (0).
        items.push_back({parent, data->m_nKind, data->GetDataObject()});
        const int index = static_cast<int>(items.size()) - 1;
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = GetChildItem(handle); child; child = GetNextSiblingItem(child))
            children.push_back(child);
        // The list is taken from its end, so the children are pushed last to first to come out in
        // the order shown. That keeps the order of siblings across a save and a load.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(*child, index);
    }
}

void CRequetesTreeView::Save()
{
    if (!m_bModified)
        return;
    const CString path = GetQueryFilePath();
    if (path.IsEmpty())
        return;
    std::vector<CQueryFileItem> items;
    CollectFileItems(items);
    CWaitCursor wait;
    // FALSE asks for the check against the file's stamp; the call below passes TRUE once the user
    // has agreed to overwrite.
    CQueryFile::SaveResult result = m_file.Save(path, items, FALSE);
    if (result == CQueryFile::kChangedOnDisk) {
        // Another program wrote the file since this one read it: the user
        // chooses between its content and this tree.
        const CQueryFileStamp& mine = m_file.GetStamp();
        const CQueryFileStamp theirs = CQueryFileStamp::Of(path);
        FileStatusInfo opened, current;
        opened.modified = CTime(mine.nSeconds);
        opened.size = mine.nSize;
        opened.fullName = path;
        current.modified = CTime(theirs.nSeconds);
        current.size = theirs.nSize;
        current.fullName = path;
        CDialogFichierModifie question(this, opened, current);
        if (question.DoModal() != IDOK)
            return; // this tree stays unsaved
        result = m_file.Save(path, items, TRUE);
    }
    // Any other result leaves the flag set, so the next hide, or the destruction of the view,
    // tries again.
    if (result == CQueryFile::kSaved)
        m_bModified = FALSE;
}

// --- Display and editing -------------------------------------------------------------------------

void CRequetesTreeView::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
    // The item's lParam is its CVrItem, or null for an item without data, which is then left
    // undrawn by this handler.
    const auto* data = reinterpret_cast<const CVrItem*>(info->item.lParam);
    *result = 0;
    if (!data)
        return;
    if ((info->item.mask & TVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
        const CString text = NameOf(data);
        // One place is kept for the terminator: with a buffer of 260, a name of 300 characters is
        // cut to 259.
        const size_t length = std::min(static_cast<size_t>(text.GetLength()),
                                       static_cast<size_t>(info->item.cchTextMax - 1));
        std::memcpy(info->item.pszText, text.GetString(), length);
        info->item.pszText[length] = '\0';
    }
    if (info->item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
        // Images follow the order of the kinds, counted from 100: kind 101 takes image 1. A new
        // kind needs its image at the matching place in the bitmap.
        info->item.iImage = data->m_nKind - 100;
        info->item.iSelectedImage = data->m_nKind - 100;
    }
}

void CRequetesTreeView::OnGetInfoTip(NMHDR* header, LRESULT* result)
{
    auto* tip = reinterpret_cast<NMTVGETINFOTIP*>(header);
    *result = 0;
    if (!tip->pszText || tip->cchTextMax <= 0)
        return;
    // The tip shows the full name, useful when the label runs past the edge of the view; it is cut
    // to the buffer as in OnGetDispInfo.
    const CString text = NameOf(GetVrItem(tip->hItem));
    const size_t length = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(tip->cchTextMax - 1));
    std::memcpy(tip->pszText, text.GetString(), length);
    tip->pszText[length] = '\0';
}

// A result of 1 cancels the edit. The root's label is a fixed text and cannot be renamed.
void CRequetesTreeView::OnBeginLabelEdit(NMHDR* header, LRESULT* result)
{
    const auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
    const CVrItem* data = GetVrItem(info->item.hItem);
    *result = !data || data->m_nKind == kQueryItemRoot ? 1 : 0;
}

// The new name is written to the object and the result stays 0: the control need not store the
// text, since it asks for the label again. A cancelled edit arrives with a null text, and an empty
// name is ignored, so in both cases the old name stays.
void CRequetesTreeView::OnEndLabelEdit(NMHDR* header, LRESULT* result)
{
    const auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
    *result = 0;
    CVrItem* data = GetVrItem(info->item.hItem);
    if (!data || !info->item.pszText || !*info->item.pszText)
        return;
    const CString text = info->item.pszText;
    CObject* object = data->GetDataObject();
    CString* name = nullptr;
    if (data->m_nKind == kQueryItemGroup && object)
        name = &static_cast<CVrGroupe*>(object)->m_strName;
    else if (data->m_nKind == kQueryItemQuery && object)
        name = &static_cast<CVrRequete*>(object)->m_strName;
    // Typing the same name again does not mark the tree as modified.
    if (name && *name != text) {
        *name = text;
        data->m_strLabel = text;
        m_bModified = TRUE;
    }
}

// --- Menu ----------------------------------------------------------------------------------------

void CRequetesTreeView::PrepareMenu(CMenu& popup) const
{
    std::vector<UINT> removed;
    const int kind = m_pCurrent ? m_pCurrent->m_nKind : 0;
    const auto* query = kind == kQueryItemQuery ? static_cast<CVrRequete*>(m_pCurrent->GetDataObject()) : nullptr;
    if (kind == kQueryItemGroup)
        removed = {kCmdRunQuery};
    else if (kind == kQueryItemQuery && query && query->m_bNew)
        removed = {kCmdNewQuery, kCmdRunQuery};
    else if (kind == kQueryItemQuery)
        removed = {kCmdNewQuery, kCmdNewGroup};
    else
        removed = {kCmdDeleteQueryItem, kCmdRunQuery, kCmdDescribeQueryItem};
    for (UINT id : removed)
        popup.RemoveMenu(id, MF_BYCOMMAND);
}

void CRequetesTreeView::OnRightClick(NMHDR*, LRESULT* result)
{
    *result = 1;
    CPoint screen;
    GetCursorPos(&screen);
    // The hit test needs client coordinates and the menu needs screen ones, so both points are
    // kept.
    CPoint client = screen;
    ScreenToClient(&client);
    // Set before PrepareMenu and before any command runs, as both read m_pCurrent. A click beside
    // the items passes null.
    SetCurrentItem(ItemAt(client));
    CMenu menu;
    if (!menu.LoadMenu(kQueriesMenu))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    PrepareMenu(*popup);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CRequetesTreeView::OnDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    const HTREEITEM item = ItemAt(point);
    SetCurrentItem(item);
    const CVrItem* data = GetVrItem(item);
    const auto* query =
        data && data->m_nKind == kQueryItemQuery ? static_cast<CVrRequete*>(data->GetDataObject()) : nullptr;
    if (!query)
        return;
    *result = 1; // the query's item keeps its state
    // A new query has no accepted text yet, so it opens its description instead of running.
    if (query->m_bNew)
        OnDescribeItem();
    else
        OnRunQuery();
}

void CRequetesTreeView::OnNewQuery()
{
    InsertQuery(nullptr, NewItemParent(), TVI_LAST);
    Invalidate();
}

void CRequetesTreeView::OnNewGroup()
{
    InsertGroup(nullptr, NewItemParent(), TVI_LAST);
    Invalidate();
}

void CRequetesTreeView::OnDeleteItem()
{
    CVrItem* data = m_pCurrent;
    if (!data || !data->m_hTreeItem || !data->GetDataObject() ||
        (data->m_nKind != kQueryItemGroup && data->m_nKind != kQueryItemQuery))
        return;
    // Handle and parent are read now; after the deletion data is no longer valid.
    const HTREEITEM item = data->m_hTreeItem;
    const HTREEITEM parent = GetParentItem(item);
    if (data->m_nKind == kQueryItemGroup && ItemHasChildren(item)) {
        CDialogSuppressionGroupeArbre question(this);
        if (question.DoModal() != IDOK)
            return;
        if (!question.withContent) {
            // The group alone goes: what it held moves to the end of its parent.
            std::vector<HTREEITEM> children;
            // The children are listed before any of them moves, because a move breaks the sibling
            // chain being followed. Moved one by one to the end, they keep their order.
            for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
                children.push_back(child);
            for (HTREEITEM child : children)
                UseCallbacksBelow(MoveTreeBranch(child, parent ? parent : TVI_ROOT, TVI_LAST));
        }
    }
    // If the children were moved out, the group is empty by now and goes alone; otherwise its
    // whole branch goes.
    DeleteQueryItem(item);
    if (parent)
        SelectItem(parent);
    Invalidate();
}

void CRequetesTreeView::OnDescribeItem()
{
    CVrItem* data = m_pCurrent;
    CObject* object = data ? data->GetDataObject() : nullptr;
    if (!object)
        return;
    if (data->m_nKind == kQueryItemGroup) {
        auto* group = static_cast<CVrGroupe*>(object);
        CDialogDescriptionGroupe dialog(this);
        dialog.name = group->m_strName;
        dialog.description = group->m_strDescription;
        if (dialog.DoModal() != IDOK)
            return;
        // Compared before the assignments below, which would make both sides equal.
        if (dialog.name != group->m_strName || dialog.description != group->m_strDescription)
            m_bModified = TRUE;
        group->m_strName = dialog.name;
        group->m_strDescription = dialog.description;
        group->m_nGroupKind = CVrGroupe::kQuery;
        data->m_strLabel = group->m_strName;
        Invalidate();
        return;
    }
    if (data->m_nKind != kQueryItemQuery)
        return;
    auto* query = static_cast<CVrRequete*>(object);
    CDialogDescriptionRequete dialog(this);
    dialog.m_strName = query->m_strName;
    dialog.m_strDescription = query->m_strDescription;
    dialog.m_strText = query->m_strText;
    const INT_PTR answer = dialog.DoModal();
    // The run button also accepts the changes, so they are kept even if the run is given up later.
    if (answer != IDOK && answer != CDialogDescriptionRequete::IDC_RUN)
        return;
    // Accepting a new query counts as a change even with the same texts, since its m_bNew is
    // cleared below.
    if (dialog.m_strName != query->m_strName || dialog.m_strDescription != query->m_strDescription ||
        dialog.m_strText != query->m_strText || query->m_bNew)
        m_bModified = TRUE;
    query->m_strName = dialog.m_strName;
    query->m_strDescription = dialog.m_strDescription;
    query->m_strText = dialog.m_strText;
    query->m_bNew = FALSE;
    data->m_strLabel = query->m_strName;
    Invalidate();
    if (answer == CDialogDescriptionRequete::IDC_RUN)
        Execute(query);
}

void CRequetesTreeView::OnRunQuery()
{
    if (m_pCurrent && m_pCurrent->m_nKind == kQueryItemQuery)
        if (auto* query = static_cast<CVrRequete*>(m_pCurrent->GetDataObject()))
            Execute(query);
}

// --- Running a query -----------------------------------------------------------------------------

void CRequetesTreeView::ForgetResultsWindow(CDialogResultatRequete* window)
{
    if (m_pResults == window)
        m_pResults = nullptr;
}

void CRequetesTreeView::Execute(CVrRequete* query)
{
    // Tested first, before Clear could empty the window under a query still running in it.
    if (m_pResults && m_pResults->IsRunning()) {
        AfxMessageBox(AfxLoadString(kIdsQueryRunning), MB_OK);
        return;
    }
    // Old results go before the new query is checked, so a query that fails to compile or is
    // cancelled leaves an empty window rather than another query's rows.
    if (m_pResults)
        m_pResults->Clear();
    if (!query || query->m_strText.IsEmpty())
        return;
    QueryCompileError error;
    std::unique_ptr<CRequeteCompilee> compiled = CompileQuery(query->m_strText, error);
    if (!compiled) {
        AfxMessageBox(error.message, MB_OK);
        return;
    }
    // Created at the first run and kept until the view is destroyed, so later runs reuse the same
    // dialog object.
    if (!m_pScope)
        m_pScope = std::make_unique<CDialogChampRequete>(this);
    if (m_pScope->DoModal() != IDOK)
        return;
    // One dialog per parameter, in the order of the list. Cancelling any of them gives up the
    // whole run, and the compiled query is freed with its pointer.
    for (CParametreRequete* parameter : compiled->GetSymbols().GetParameters()) {
        CDialogParametreRequete dialog(parameter->GetName(), this);
        if (dialog.DoModal() != IDOK)
            return;
        parameter->SetValue(dialog.m_strValue);
    }
    compiled->SetName(query->m_strName);
    if (m_pResults) {
        m_pResults->SetFocus();
        // The compiled query moves into the window, so compiled must not be used after either
        // branch.
        m_pResults->SetQuery(std::move(compiled));
    } else {
        auto* window = new CDialogResultatRequete(this, std::move(compiled));
        if (!window->CreateWindow(this)) {
            // m_pResults is set only after a successful creation; a window that failed is deleted
            // here, as nothing else knows of it.
            delete window;
            return;
        }
        m_pResults = window;
        window->ShowWindow(SW_SHOW);
    }
    // The window may go during its run (closed, or the program ending).
    m_pResults->Run(m_pScope->GetPaths());
}

// --- Drag and drop -------------------------------------------------------------------------------

BOOL CRequetesTreeView::PlaceDrop(HTREEITEM source, HTREEITEM target, BOOL shift, HTREEITEM& parent,
                                  HTREEITEM& after) const
{
    const CVrItem* moved = GetVrItem(source);
    const CVrItem* onto = GetVrItem(target);
    if (!moved || !onto || (moved->m_nKind != kQueryItemGroup && moved->m_nKind != kQueryItemQuery))
        return FALSE;
    switch (onto->m_nKind) {
    case kQueryItemGroup:
        if (shift) {
            parent = GetParentItem(target);
            after = target;
        } else {
            parent = target;
            after = TVI_FIRST;
        }
        break;
    case kQueryItemQuery:
        parent = GetParentItem(target);
        after = target;
        break;
    case kQueryItemRoot:
        parent = target;
        after = TVI_FIRST;
        break;
    default: return FALSE;
    }
    // A target at the top level has no parent item, and the control expects TVI_ROOT in its place.
    if (!parent)
        parent = TVI_ROOT;
    return TRUE;
}

HTREEITEM CRequetesTreeView::MoveItem(HTREEITEM source, HTREEITEM target, BOOL shift)
{
    if (!source || !target || source == target)
        return nullptr;
    // Never into its own branch.
    for (HTREEITEM up = GetParentItem(target); up; up = GetParentItem(up))
        if (up == source)
            return nullptr;
    HTREEITEM parent = nullptr, after = nullptr;
    if (!PlaceDrop(source, target, shift, parent, after))
        return nullptr;
    // The branch is rebuilt at its new place under new handles, so source must not be used from
    // here on.
    const HTREEITEM moved = MoveTreeBranch(source, parent, after);
    if (!moved)
        return nullptr;
    UseCallbacksBelow(moved);
    Expand(target, TVE_EXPAND);
    SelectItem(moved);
    m_bModified = TRUE;
    return moved;
}

void CRequetesTreeView::OnBeginDrag(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* info = reinterpret_cast<NMTREEVIEW*>(header);
    CVrItem* data = GetVrItem(info->itemNew.hItem);
    if (!data)
        return;
    // OnDrop moves the item by this handle, not by the serialized data, so a drop only works
    // within this tree.
    m_hDragSource = info->itemNew.hItem;
    m_bDragging = TRUE;
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, 4096);
    try {
        CArchive ar(&file, CArchive::store);
        data->Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        // The state set above is undone, otherwise the view would believe a drag is under way.
        m_bDragging = FALSE;
        m_hDragSource = nullptr;
        return;
    }
    COleDataSource source;
    // Detach hands the memory block over to the data source, so file no longer frees it.
    source.CacheGlobalData(TreeItemFormat(), file.Detach());
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    // DoDragDrop returns only when the drag is over, with OnDrop already run if the drop was here.
    // This clean-up also serves a drag that was cancelled or ended elsewhere.
    m_bDragging = FALSE;
    m_hDragSource = nullptr;
    StopDragTimers();
    SelectDropTarget(nullptr);
}

DROPEFFECT CRequetesTreeView::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (data && data->IsDataAvailable(TreeItemFormat()) && m_bDragging)
        m_dwKeyState = keyState;
    return OnDragOver(data, keyState, point);
}

DROPEFFECT CRequetesTreeView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    // The format alone is not enough: m_bDragging tells that the drag began in this view.
    if (!data || !data->IsDataAvailable(TreeItemFormat()) || !m_bDragging) {
        StopDragTimers();
        return DROPEFFECT_NONE;
    }
    m_dwKeyState = keyState;
    const HTREEITEM target = ItemAt(point);
    if (target != m_hDragTarget) {
        // The countdown to opening a branch restarts on the first item entered and on a return to
        // it. Passing over other items leaves the timer running, and each tick opens the one
        // highlighted then.
        if (!m_hFirstHighlight || target == m_hFirstHighlight) {
            if (m_nExpandTimer)
                KillTimer(m_nExpandTimer);
            m_nExpandTimer = 0;
            m_hFirstHighlight = target;
        }
        m_hDragTarget = target;
        SelectDropTarget(target);
    }
    if (!m_nExpandTimer)
        m_nExpandTimer = SetTimer(kExpandTimer, kExpandDelay);
    if (!m_nScrollTimer)
        m_nScrollTimer = SetTimer(kScrollTimer, kScrollDelay);
    HTREEITEM parent = nullptr, after = nullptr;
    // The same PlaceDrop decides the cursor here and the position in MoveItem.
    return PlaceDrop(m_hDragSource, target, (keyState & MK_SHIFT) != 0, parent, after) ? DROPEFFECT_MOVE
                                                                                      : DROPEFFECT_NONE;
}

// The timers keep running on purpose: scrolling happens while the pointer is above or below the
// client area, after it has left the view.
void CRequetesTreeView::OnDragLeave()
{
    SelectDropTarget(nullptr);
    m_hDragTarget = nullptr;
}

BOOL CRequetesTreeView::OnDrop(COleDataObject*, DROPEFFECT, CPoint point)
{
    // Shift is read from the last OnDragOver, as the drop brings no key state of its own.
    const HTREEITEM source = m_hDragSource;
    m_bDragging = FALSE;
    SelectDropTarget(nullptr);
    StopDragTimers();
    const HTREEITEM target = ItemAt(point);
    m_hDragTarget = nullptr;
    return MoveItem(source, target, (m_dwKeyState & MK_SHIFT) != 0) != nullptr;
}

void CRequetesTreeView::StopDragTimers()
{
    if (m_nExpandTimer)
        KillTimer(m_nExpandTimer);
    if (m_nScrollTimer)
        KillTimer(m_nScrollTimer);
    // Zero means no timer is running, which is what lets OnDragOver start new ones.
    m_nExpandTimer = m_nScrollTimer = 0;
    m_hFirstHighlight = nullptr;
}

void CRequetesTreeView::OnTimer(UINT_PTR id)
{
    if (id == kExpandTimer) {
        // Scrolling changes the highlighted item, and opening a branch at that moment would shift
        // the lines being scrolled.
        if (!g_bDragScrolling)
            if (HTREEITEM target = GetDropHilightItem(); target && ItemHasChildren(target))
                Expand(target, TVE_EXPAND);
        return;
    }
    if (id != kScrollTimer)
        return;
    // Stops the timer by itself if it outlives the drag.
    if (!m_bDragging) {
        KillTimer(m_nScrollTimer);
        m_nScrollTimer = 0;
        return;
    }
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    g_bDragScrolling = TRUE;
    if (point.y < client.top) {
        SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        // The item under the highlight has moved with the scroll, so the target follows it to the
        // edge of the view.
        m_hDragTarget = GetFirstVisibleItem();
        SelectDropTarget(m_hDragTarget);
    } else if (point.y > client.bottom) {
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        m_hDragTarget = GetLastVisibleItem();
        SelectDropTarget(m_hDragTarget);
    }
    g_bDragScrolling = FALSE;
}
