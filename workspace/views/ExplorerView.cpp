// The explorer view: its window and tree, what the tree shows for each
// entry, clicks, label editing and the drags inside the tree.
#include "workspace/views/ExplorerView.h"

#include "diagram/CurrentModelHost.h"
#include "document/FileLockHost.h"
#include "diagram/DiagramState.h"
#include "diagram/view/MessageView.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "objects/mockup/MaquetteHeader.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/Archive.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"
#include "platform/ui/FileTypeIcons.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/ExplorerLienFichier.h"

#include <algorithm>
#include <cstring>

// Hosts a tree control whose items carry CVrItem entries, each pointing at a group, a document or
// mock-up header, a sub-model or a file link. Text, image, bold and colour are computed from those
// objects and from m_display when the tree asks or is redrawn, so a change is made in the object
// and followed by RedrawTree. Clicks record which entries are current and may open or activate the
// model behind them. Label edits and drops first need the workspace lock, then change the objects
// or move items and mark the workspace modified. The tree, root item and drop target exist from
// OnCreate until OnDestroy, while the project and image list last until the destructor.
IMPLEMENT_DYNCREATE(CExplorerView, CView)

namespace {

// Set by OnCreate and cleared by the destructor, so GetInstance returns null before the first view
// has been created.
CExplorerView* g_explorerView = nullptr;

constexpr UINT kBitmapExplorerImages = 25076;
constexpr UINT kStrWorkspaceDefaultName = 28; // "Espace de travail"
constexpr UINT_PTR kExpandTimer = 1;
constexpr UINT_PTR kScrollTimer = 200;

// Cuts the text to what fits and always ends it with a null character. With size 5, "Orders"
// becomes "Orde" plus the terminator. A null buffer or a size of zero or less leaves everything
// untouched, since there would be no room even for the terminator.
void CopyToBuffer(const CString& text, LPTSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const int length = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, static_cast<LPCTSTR>(text), static_cast<size_t>(length));
    buffer[length] = '\0';
}

// "(%s) %s" before the name, "%s (%s)" after it.
CString WithType(const CString& name, const CString& type, BOOL before)
{
    CString text;
    if (before)
        text.Format("(%s) %s", static_cast<LPCTSTR>(type), static_cast<LPCTSTR>(name));
    else
        text.Format("%s (%s)", static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(type));
    return text;
}

// The dot counts only if it stands after the last slash of either kind. In "C:\data.v2\model" the
// dot is at 7 and the slash at 10, so the result is empty rather than "v2\model". With neither
// present both searches give -1 and the result is empty too.
CString ExtensionOf(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return dot > slash ? path.Mid(dot + 1) : CString();
}

// Registering a name again returns the same format number, so the drag source and the drop target
// agree although each calls this for itself.
UINT TreeItemFormat() { return RegisterClipboardFormat(AfxLoadString(kIdsTreeItemFormat)); }

} // namespace

// The view is the tree's parent window, so the tree's notifications arrive here under kTreeId.
// Command numbers 25900 to 25916 share one handler and one update handler.
BEGIN_MESSAGE_MAP(CExplorerView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_NOTIFY(TVN_BEGINDRAG, kTreeId, OnBeginDrag)
    ON_NOTIFY(TVN_BEGINLABELEDIT, kTreeId, OnBeginLabelEdit)
    ON_NOTIFY(TVN_ENDLABELEDIT, kTreeId, OnEndLabelEdit)
    ON_NOTIFY(TVN_GETDISPINFO, kTreeId, OnGetDispInfo)
    ON_NOTIFY(TVN_SETDISPINFO, kTreeId, OnSetDispInfo)
    ON_NOTIFY(NM_CLICK, kTreeId, OnClick)
    ON_NOTIFY(NM_DBLCLK, kTreeId, OnDblClick)
    ON_NOTIFY(NM_RCLICK, kTreeId, OnRightClick)
    ON_NOTIFY(TVN_GETINFOTIP, kTreeId, OnGetInfoTip)
    ON_NOTIFY(NM_CUSTOMDRAW, kTreeId, OnCustomDraw)
    ON_COMMAND_RANGE(25900, 25916, OnCommandRange)
    ON_UPDATE_COMMAND_UI_RANGE(25900, 25916, OnUpdateCommandRange)
END_MESSAGE_MAP()

CExplorerView::CExplorerView() : m_pProject(new CProject)
{
    // Stands as the root's text until SetWorkspaceName replaces it.
    m_strWorkspaceName = AfxLoadString(kStrWorkspaceDefaultName);
}

CExplorerView::~CExplorerView()
{
    // Only the registered view withdraws itself. If a newer view has taken over, destroying the
    // older one must not clear the newer one's registration.
    if (g_explorerView == this) {
        g_explorerView = nullptr;
        SetWorkspaceOwner(nullptr);
    }
    delete m_pProject;
    // The image list was detached from the tree in OnDestroy, so no control still uses it here.
    delete m_pImages;
}

CExplorerView* CExplorerView::GetInstance() { return g_explorerView; }

BOOL CExplorerView::Create(CWnd* parent, const RECT& rect, UINT id)
{
    // Creating the window sends WM_CREATE, so OnCreate has built the tree and its root by the time
    // this returns successfully.
    return CView::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CExplorerView::OnCreate(CREATESTRUCT* cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // TVS_EDITLABELS and TVS_INFOTIP are what make the tree send the label editing and info tip
    // notifications handled below. TVS_SHOWSELALWAYS keeps the selection visible when the focus is
    // elsewhere.
    if (!m_tree.Create(WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                           TVS_SHOWSELALWAYS | TVS_INFOTIP,
                       client, this, kTreeId))
        return -1;
    m_pImages = new CImageList;
    // Images are 16 pixels wide and magenta is the transparent colour. If the bitmap cannot be
    // loaded the tree still works, only without images, and the view is created all the same.
    if (m_pImages->Create(kBitmapExplorerImages, 16, 4, RGB(255, 0, 255)))
        m_tree.SetImageList(m_pImages, TVSIL_NORMAL);
    // The root entry has no data object. The code that shows, edits or drops on the workspace
    // therefore goes by its kind and by the view's own name and path.
    auto* root = new CVrItem;
    root->Set(m_strWorkspaceName, kExplorerWorkspace, nullptr);
    m_hRoot = root->InsertInTree(&m_tree, TVI_ROOT, TVI_LAST);
    m_tree.SetItemState(m_hRoot, TVIS_BOLD, TVIS_BOLD);
    ResetCurrentEntries();
    // Registered on the tree and not on the view, so drag points arrive in the tree's client
    // coordinates and can go straight to its HitTest.
    m_dropTarget.Register(&m_tree);
    m_workspaceMockups.RemoveAll();
    m_knownMockups.RemoveAll();
    // The last view made is the run's explorer.
    g_explorerView = this;
    SetWorkspaceOwner(this);
    return 0;
}

void CExplorerView::OnDestroy()
{
    // Set for the whole teardown and not restored, unlike in ClickEntry.
    m_bBusy = TRUE;
    m_dropTarget.Revoke();
    // The members hold the running timers' ids, and zero means that no timer is running.
    if (m_nExpandTimer)
        KillTimer(kExpandTimer);
    if (m_nScrollTimer)
        KillTimer(kScrollTimer);
    m_nExpandTimer = m_nScrollTimer = 0;
    // Emptied without deleting anything; the deletes below go through m_knownMockups alone.
    m_workspaceMockups.RemoveAll();
    // The known mock-ups' headers belong to the explorer.
    for (POSITION pos = m_knownMockups.GetStartPosition(); pos;) {
        // GetNextAssoc moves the position on before the header is deleted. The map keeps the stale
        // pointers until RemoveAll just after the loop, so nothing may look up a mock-up in
        // between.
        CString key;
        void* header = nullptr;
        m_knownMockups.GetNextAssoc(pos, key, header);
        delete static_cast<CMaquetteHeader*>(header);
    }
    m_knownMockups.RemoveAll();
    if (m_tree.GetSafeHwnd()) {
        // Comes before DeleteAllItems, because the entries are reached through the items' handles.
        m_tree.FreeTreeItemData();
        m_tree.DeleteAllItems();
        // The tree must let go of the list before the destructor deletes it.
        m_tree.SetImageList(nullptr, TVSIL_NORMAL);
    }
    // These handles named items that are now gone. As nulls they are caught by the checks in the
    // other methods.
    m_hRoot = m_hCurrentModelsParent = m_hCurrentSubModelsParent = m_hCurrentSubModel = m_hClicked = nullptr;
    CView::OnDestroy();
}

void CExplorerView::OnSize(UINT, int cx, int cy)
{
    // The tree fills the whole client area. A size message can come while the tree has no window
    // yet, hence the test.
    if (m_tree.GetSafeHwnd())
        m_tree.MoveWindow(0, 0, cx, cy);
}

void CExplorerView::SetWorkspaceName(const CString& name)
{
    // The name is kept in two places: GetEntryText reads this member for the root, while the
    // entry's label is kept in step.
    m_strWorkspaceName = name;
    if (CVrItem* root = GetVrItem(m_hRoot))
        root->m_strLabel = name;
    RedrawTree();
}

CString CExplorerView::GetWorkspaceName(const CString& modelPath) const
{
    // A path the project does not know gives an empty string, so callers need no separate check.
    const CProjectDocument* entry = m_pProject->FindDocument(modelPath);
    return entry ? entry->GetName() : CString();
}

void CExplorerView::ResetCurrentEntries()
{
    // With nothing chosen, the root is the parent for models and there is neither a parent for
    // sub-models nor a current sub-model. ClickEntry moves these handles as entries are clicked.
    m_hCurrentModelsParent = m_hRoot;
    m_hCurrentSubModelsParent = nullptr;
    m_hCurrentSubModel = nullptr;
}

// --- What the tree shows ---------------------------------------------------------------------

void CExplorerView::SetDisplaySettings(const CExplorerDisplaySettings& settings)
{
    // The settings are copied and no entry is touched: the next drawing asks for texts, images and
    // colours again and gets them by the new settings.
    m_display = settings;
    RedrawTree();
}

// Collapses the tree and marks the view busy for a while, then restores both. Calls may nest and
// only the outermost pair acts: for TRUE, TRUE, FALSE, FALSE the count runs 1, 2, 1, 0, saving at
// the first call and restoring at the last.
void CExplorerView::HoldForReverse(BOOL hold)
{
    if (hold) {
        if (m_nHolds++ > 0)
            return;
        // Read before collapsing, because a tree moves the selection to the parent when the
        // selected child gets hidden.
        m_hKeptItem = m_tree.GetSelectedItem();
        m_bBusyBeforeHold = m_bBusy;
        m_tree.CollapseAll();
        m_bBusy = TRUE;
        return;
    }
    // A release without a matching hold is ignored, so the count cannot go below zero.
    if (m_nHolds == 0 || --m_nHolds > 0)
        return;
    // Goes back to the earlier value rather than to FALSE, in case the view was already busy when
    // the hold began. Of the collapsed branches, only the kept item's is opened again.
    m_bBusy = m_bBusyBeforeHold;
    if (m_hKeptItem) {
        m_tree.Expand(m_hKeptItem, TVE_EXPAND);
        m_tree.EnsureVisible(m_hKeptItem);
    }
    m_hKeptItem = nullptr;
}

void CExplorerView::RedrawTree()
{
    if (!m_tree.GetSafeHwnd())
        return;
    // Bold is the tree's own state: it follows the open models here.
    for (HTREEITEM item = m_hRoot; item;) {
        // The mask limits the change to the bold bit, so a 0 clears bold and leaves the expanded
        // and selected states alone.
        m_tree.SetItemState(item, IsEntryBold(GetVrItem(item)) ? TVIS_BOLD : 0, TVIS_BOLD);
        // Visits the items from top to bottom without recursion: first child, else next sibling,
        // else the next sibling of the nearest ancestor that has one. After the last item the
        // climb passes the root, finds no sibling and leaves next null, which ends the loop.
        HTREEITEM next = m_tree.GetChildItem(item);
        for (HTREEITEM up = item; !next && up; up = m_tree.GetParentItem(up))
            next = m_tree.GetNextSiblingItem(up);
        item = next;
    }
    // Also turns drawing back on if a caller had switched it off while changing items.
    m_tree.SetRedraw(TRUE);
    m_tree.Invalidate(FALSE);
}

// Builds the text afresh for each request. An entry whose data object is null falls back on its
// own label, and a null item gives an empty string.
CString CExplorerView::GetEntryText(const CVrItem* item) const
{
    if (!item)
        return CString();
    const CObject* object = item->GetDataObject();
    switch (item->m_nKind) {
    case kExplorerWorkspace:
        // The path is shown only once the workspace has one; until then the name stands in even
        // when file names are asked for.
        return m_display.bFileName && !m_strWorkspacePath.IsEmpty() ? m_strWorkspacePath : m_strWorkspaceName;
    case kExplorerGroup:
        return object ? static_cast<const CVrGroupe*>(object)->m_strName : item->m_strLabel;
    case kExplorerModel: {
        const auto* header = static_cast<const CDocumentHeader*>(object);
        if (!header)
            return item->m_strLabel;
        // Models with the same text are told apart by a suffix. Two called "Sales" in a\one.x and
        // b\two.x show as "Sales (one.x)" and "Sales (two.x)". If both files are one.x the file
        // name would not help, so the full paths go in the brackets. A model without a path gets
        // no suffix.
        CString text = ModelEntryText(*header);
        const CString path = header->GetPathName();
        const CString file = GetFileNamePart(path);
        BOOL sameFile = FALSE;
        if (!file.IsEmpty() && FindNamesake(m_hRoot, *header, text, file, sameFile))
            text += " (" + (sameFile ? path : file) + ")";
        return text;
    }
    case kExplorerSubModel: {
        const auto* subModel = static_cast<const CProjectVue*>(object);
        if (!subModel)
            return item->m_strLabel;
        // The third text goes in front of the name; testing for it avoids a leading blank when it
        // is empty.
        if (subModel->GetThirdText().IsEmpty())
            return subModel->GetName();
        return subModel->GetThirdText() + " " + subModel->GetName();
    }
    case kExplorerMockup: {
        const auto* header = static_cast<const CMaquetteHeader*>(object);
        if (!header)
            return item->m_strLabel;
        // An empty path leaves the name in place, even when file names are to be shown.
        CString text = m_display.bFileName && !header->m_strPath.IsEmpty() ? header->m_strPath : header->m_strName;
        if (m_display.bModelType) {
            CString type = ExtensionOf(header->m_strPath);
            type.MakeUpper();
            text = WithType(text, type, m_display.bTypeBefore);
        }
        return text;
    }
    case kExplorerLinkedFile: {
        const auto* link = static_cast<const CExplorerLienFichier*>(object);
        if (!link)
            return item->m_strLabel;
        // A link to a missing sub-model is shown by name only: neither the path nor the file type
        // is applied to it.
        const BOOL subModel = link->m_nRole == CExplorerLienFichier::kMissingSubModel;
        CString text = m_display.bFileName && !subModel ? link->m_strPath : link->m_strName;
        if (m_display.bModelType && !subModel) {
            CString type = ExtensionOf(link->m_strPath);
            type.MakeUpper();
            text = WithType(text, type, m_display.bTypeBefore);
        }
        return text;
    }
    default: return item->m_strLabel;
    }
}

// Gives a model's text without the suffix for namesakes. FindNamesake compares these texts, and
// going through GetEntryText instead would make the two call each other without end.
CString CExplorerView::ModelEntryText(const CDocumentHeader& header) const
{
    // A closed model goes by its workspace entry's name, else its file's.
    CString text = header.GetModelName();
    if (text.IsEmpty()) {
        const CProjectDocument* entry = m_pProject->FindDocument(header.GetPathName());
        text = entry ? entry->GetName() : header.GetPathName();
    }
    // The path replaces the name, and the type is still added around it afterwards.
    if (m_display.bFileName) {
        const CString path = header.GetPathName();
        if (!path.IsEmpty())
            text = path;
    }
    if (m_display.bModelType) {
        // Without its kind's template, the file's extension tells the kind.
        CString type = header.GetKindExtension();
        if (type.IsEmpty()) {
            type = ExtensionOf(header.GetPathName());
            type.MakeUpper();
        }
        // With no type to be found, the text stays free of empty brackets.
        if (!type.IsEmpty())
            text = WithType(text, type, m_display.bTypeBefore);
    }
    return text;
}

// Looks through a branch and its groups for another model with the same text, ignoring case.
// sameFile is only ever raised to TRUE here, so the caller must start it at FALSE.
BOOL CExplorerView::FindNamesake(HTREEITEM from, const CDocumentHeader& header, const CString& text,
                                 const CString& file, BOOL& sameFile) const
{
    // Models stand under the root and its groups; below a model are its own entries.
    BOOL found = FALSE;
    for (HTREEITEM child = from ? m_tree.GetChildItem(from) : nullptr; child; child = m_tree.GetNextSiblingItem(child)) {
        const CVrItem* entry = GetVrItem(child);
        if (!entry)
            continue;
        if (entry->m_nKind == kExplorerGroup) {
            // The recursive call stands before the || on purpose. With found first, a match made
            // earlier would skip the group, and a namesake with the same file name inside it would
            // not raise sameFile.
            found = FindNamesake(child, header, text, file, sameFile) || found;
            continue;
        }
        if (entry->m_nKind != kExplorerModel)
            continue;
        const auto* other = static_cast<const CDocumentHeader*>(entry->GetDataObject());
        // The model itself is recognised by its header's address and skipped, otherwise each model
        // would be its own namesake.
        if (!other || other == &header || ModelEntryText(*other).CompareNoCase(text) != 0)
            continue;
        found = TRUE;
        if (GetFileNamePart(other->GetPathName()).CompareNoCase(file) == 0)
            sameFile = TRUE;
    }
    return found;
}

namespace {

// Held by this user: the frame holds the file's lock. By another: someone
// else holds the file.
int HeldState(const CString& path)
{
    // The results 0, 1 and 2 are added to image numbers in GetEntryImage, so their values matter
    // as well as their meaning.
    if (path.IsEmpty())
        return 0;
    const CFileLockHost* frame = GetFileLockHost();
    // Asked before the lock test, so that a file held by this frame is reported as 1 and does not
    // fall through to the 2 below.
    if (frame && frame->IsFileHeld(path))
        return 1;
    CFileStatus status;
    // The file must exist before its lock is tested; one that cannot be found counts as not held.
    if (CFile::GetStatus(path, status) && IsFileLocked(path, FALSE))
        return 2;
    return 0;
}

} // namespace

// Chooses an image from the entry's kind, whether its file belongs to the workspace and who holds
// that file. With the state option off, HeldState is not called and no file is examined for its
// lock.
int CExplorerView::GetEntryImage(const CVrItem* item) const
{
    if (!item)
        return 0;
    const int kind = item->m_nKind;
    // The basic images follow the order of the kinds, so a kind of 100 gives image 0 and a kind of
    // 103 gives image 3.
    const int standard = kind - 100;
    const CObject* object = item->GetDataObject();
    const BOOL states = m_display.bFileState;
    switch (kind) {
    case kExplorerWorkspace:
        if (states) {
            // The view's own lock decides first; the file is examined only when this view does not
            // hold one.
            if (m_pLock)
                return kExplorerImageWorkspaceMine;
            if (!m_strWorkspacePath.IsEmpty() && HeldState(m_strWorkspacePath) == 2)
                return kExplorerImageWorkspaceOther;
        }
        return standard;
    case kExplorerModel: {
        const auto* header = static_cast<const CDocumentHeader*>(object);
        if (!header)
            return standard;
        const CString path = header->GetPathName();
        const BOOL inProject = m_pProject->FindDocument(path) != nullptr;
        const int held = states ? HeldState(path) : 0;
        const WORD modelKind = header->GetModelKind();
        // Each of these two kinds has six images in a row: three hold states inside the project,
        // then three outside it. An outside model held by someone else gets first + 3 + 2, that is
        // first + 5.
        if (modelKind == CMessageDoc::kLogical || modelKind == CMessageDoc::kProcessing) {
            const int first = modelKind == CMessageDoc::kLogical ? kExplorerImageLogicalModel : kExplorerImageProcessingModel;
            return first + (inProject ? 0 : 3) + held;
        }
        if (inProject)
            return held == 1 ? kExplorerImageModelMine : held == 2 ? kExplorerImageModelOther : standard;
        return held == 1 ? kExplorerImageOutsideModelMine
                         : held == 2 ? kExplorerImageOutsideModelOther : kExplorerImageOutsideModel;
    }
    case kExplorerSubModel: {
        const auto* subModel = static_cast<const CProjectVue*>(object);
        const CDocumentHeader* header = subModel ? subModel->GetHeader() : nullptr;
        if (!header)
            return standard;
        // A sub-model has no file of its own, so both the hold state and the project test come
        // from its model's file.
        const CString path = header->GetPathName();
        const int held = states ? HeldState(path) : 0;
        if (m_pProject->FindDocument(path))
            return held == 1 ? kExplorerImageSubModelMine : held == 2 ? kExplorerImageSubModelOther : standard;
        return held == 1 ? kExplorerImageOutsideSubModelMine
                         : held == 2 ? kExplorerImageOutsideSubModelOther : kExplorerImageOutsideSubModel;
    }
    case kExplorerMockup: {
        const auto* header = static_cast<const CMaquetteHeader*>(object);
        if (!header)
            return standard;
        const int held = states ? HeldState(header->m_strPath) : 0;
        if (IsWorkspaceMockup(header->m_strPath))
            return held == 1 ? kExplorerImageMockupMine : held == 2 ? kExplorerImageMockupOther : standard;
        return held == 1 ? kExplorerImageOutsideMockupMine
                         : held == 2 ? kExplorerImageOutsideMockupOther : kExplorerImageOutsideMockup;
    }
    case kExplorerLinkedFile: {
        const auto* link = static_cast<const CExplorerLienFichier*>(object);
        if (!link)
            return kExplorerImageLinkedFile;
        // Only a missing file gets the special image; links in other roles, including a missing
        // sub-model, use the image stored in the link.
        return link->m_nRole == CExplorerLienFichier::kMissingFile ? kExplorerImageMissing : link->m_wImage;
    }
    // A kind below 100 would give a negative index, so it falls back to image 0.
    default: return standard >= 0 ? standard : 0;
    }
}

// The workspace is bold whatever the options say; the other kinds need the option and an open
// document. RedrawTree and OnGetDispInfo both ask here, so the stored and the reported state
// agree.
BOOL CExplorerView::IsEntryBold(const CVrItem* item) const
{
    if (!item)
        return FALSE;
    if (item->m_nKind == kExplorerWorkspace)
        return TRUE;
    if (!m_display.bBoldOpen)
        return FALSE;
    const CObject* object = item->GetDataObject();
    switch (item->m_nKind) {
    case kExplorerModel: {
        const auto* header = static_cast<const CDocumentHeader*>(object);
        return header && header->GetDocument();
    }
    case kExplorerMockup: {
        const auto* header = static_cast<const CMaquetteHeader*>(object);
        return header && header->m_pDocument;
    }
    case kExplorerSubModel: {
        const auto* subModel = static_cast<const CProjectVue*>(object);
        const CDocumentHeader* header = subModel ? subModel->GetHeader() : nullptr;
        CMessageDoc* document = header ? header->GetDocument() : nullptr;
        if (!document)
            return FALSE;
        // Having its model open is not enough: a sub-model is bold only while it is the active one
        // in the document's first diagram state. The middle test keeps two null pointers from
        // counting as a match.
        const CDiagramState* state = GetFirstDiagramState(document);
        return state && state->GetActiveSubModel() && state->GetActiveSubModel() == subModel->GetSubModel();
    }
    default: return FALSE;
    }
}

COLORREF CExplorerView::GetEntryColor(const CVrItem* item) const
{
    // Black is also the answer for kinds without a colour; OnCustomDraw decides when that answer
    // is used.
    if (!m_display.bColors || !item)
        return RGB(0, 0, 0);
    // The first six colours are pairs, model then sub-model. Model kind 3 starts at 2, kind 4 at 4
    // and the others at 0, so a sub-model of a kind 4 model takes colors[4 + 1]. Mock-ups, groups
    // and links follow at 6, 7 and 8, which means the table needs at least nine colours.
    auto modelIndex = [](WORD kind) { return kind == 3 ? 2 : kind == 4 ? 4 : 0; };
    const CObject* object = item->GetDataObject();
    switch (item->m_nKind) {
    case kExplorerModel:
        return object ? m_display.colors[modelIndex(static_cast<const CDocumentHeader*>(object)->GetModelKind())]
                      : RGB(0, 0, 0);
    case kExplorerSubModel: {
        const auto* subModel = static_cast<const CProjectVue*>(object);
        const CDocumentHeader* header = subModel ? subModel->GetHeader() : nullptr;
        return header ? m_display.colors[modelIndex(header->GetModelKind()) + 1] : RGB(0, 0, 0);
    }
    case kExplorerMockup: return m_display.colors[6];
    case kExplorerGroup: return m_display.colors[7];
    case kExplorerLinkedFile: return m_display.colors[8];
    default: return RGB(0, 0, 0);
    }
}

// Finds the icon for a file's type, loading it once per extension. The upper-case extension is the
// key, so "a.txt" and "B.TXT" share one image, taken from whichever file came first.
int CExplorerView::GetLinkedFileImage(const CString& path)
{
    CString extension = ExtensionOf(path);
    extension.MakeUpper();
    if (extension.IsEmpty() || !m_pImages)
        return kExplorerImageLinkedFile;
    void* known = nullptr;
    // The map stores plain image indexes in its pointer values; they must not be used as
    // addresses.
    if (m_extensionImages.Lookup(extension, known))
        return static_cast<int>(reinterpret_cast<INT_PTR>(known));
    int image = kExplorerImageLinkedFile;
    if (HICON icon = LoadFileTypeIcon(path)) {
        // The image list makes its own copy of the icon, so the icon can be destroyed whether or
        // not adding it worked.
        const int added = m_pImages->Add(icon);
        DestroyIcon(icon);
        if (added >= 0)
            image = added;
    }
    // Failures are remembered as well, with the general image, so an extension without an icon is
    // not looked up again for the next file.
    m_extensionImages.SetAt(extension, reinterpret_cast<void*>(static_cast<INT_PTR>(image)));
    return image;
}

void CExplorerView::OnGetDispInfo(NMHDR* notify, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTVDISPINFO*>(notify);
    // The entry normally travels in lParam; the handle is the second way to find it when lParam is
    // empty.
    const CVrItem* item = reinterpret_cast<const CVrItem*>(info->item.lParam);
    if (!item && info->item.hItem)
        item = GetVrItem(info->item.hItem);
    if (item) {
        // The mask says what the tree wants. Only those parts are computed, which spares the
        // namesake search and the file checks when they are not needed.
        if (info->item.mask & TVIF_TEXT)
            CopyToBuffer(GetEntryText(item), info->item.pszText, info->item.cchTextMax);
        if (info->item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
            // One image serves both states, so selecting an entry does not change its icon.
            info->item.iImage = info->item.iSelectedImage = GetEntryImage(item);
        }
        if (info->item.mask & TVIF_STATE) {
            // The state mask tells the tree that the bold bit is being supplied; it is set for the
            // clearing case as well.
            info->item.stateMask |= TVIS_BOLD;
            if (IsEntryBold(item))
                info->item.state |= TVIS_BOLD;
            else
                info->item.state &= ~TVIS_BOLD;
        }
    }
    *result = 0;
}

// Nothing is stored, because the text always comes from the entry's object through OnGetDispInfo.
void CExplorerView::OnSetDispInfo(NMHDR*, LRESULT* result) { *result = 0; }

// Shows the same text as the entry, which helps when the label is wider than the window.
void CExplorerView::OnGetInfoTip(NMHDR* notify, LRESULT* result)
{
    auto* tip = reinterpret_cast<NMTVGETINFOTIP*>(notify);
    CopyToBuffer(GetEntryText(GetVrItem(tip->hItem)), tip->pszText, tip->cchTextMax);
    *result = 0;
}

void CExplorerView::OnCustomDraw(NMHDR* notify, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(notify);
    switch (draw->nmcd.dwDrawStage) {
    // Without this answer the control would not send the item stage, and the colours below would
    // not be applied.
    case CDDS_PREPAINT: *result = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: {
        const UINT both = CDIS_SELECTED | CDIS_FOCUS;
        // An entry that is both selected and focused keeps the highlight's own text colour, so it
        // stays readable on that background. One that is only selected still gets its colour.
        if ((draw->nmcd.uItemState & both) != both) {
            const CVrItem* item = reinterpret_cast<const CVrItem*>(draw->nmcd.lItemlParam);
            if (!item)
                item = GetVrItem(reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec));
            const int kind = item ? item->m_nKind : 0;
            // With colours off, the entries drawn here get the black that GetEntryColor returns.
            // With colours on, only the kinds listed have one, and the workspace keeps the
            // control's default instead.
            if (!m_display.bColors || kind == kExplorerModel || kind == kExplorerSubModel ||
                kind == kExplorerMockup || kind == kExplorerGroup || kind == kExplorerLinkedFile)
                draw->clrText = GetEntryColor(item);
        }
        *result = CDRF_DODEFAULT;
        return;
    }
    default: *result = CDRF_DODEFAULT;
    }
}

// --- Clicks ------------------------------------------------------------------------------------

void CExplorerView::OnClick(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    // Two sources lead here. A notification marked kSelectSource stands for the current selection;
    // for a real click the item is found from the cursor position.
    HTREEITEM item = nullptr;
    if (notify->idFrom == kSelectSource) {
        item = m_tree.GetSelectedItem();
    } else {
        CPoint point;
        GetCursorPos(&point);
        m_tree.ScreenToClient(&point);
        UINT flags = 0;
        item = m_tree.HitTest(point, &flags);
        // Clicks on the expand button, the indentation or the empty space beside a label do not
        // choose the entry.
        if (!(flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)))
            item = nullptr;
    }
    if (item)
        ClickEntry(item);
}

// Makes an entry current and, depending on the options, opens or activates what it stands for. The
// models' parent, the sub-models' parent and the current sub-model are changed together so that
// they describe one place in the tree.
void CExplorerView::ClickEntry(HTREEITEM item)
{
    CVrItem* entry = GetVrItem(item);
    if (!entry)
        return;
    // Saved and put back at the end, so a call made while the view is already busy does not end
    // that state early.
    const BOOL wasBusy = m_bBusy;
    m_bBusy = TRUE;
    CObject* object = entry->GetDataObject();
    switch (entry->m_nKind) {
    case kExplorerWorkspace: ResetCurrentEntries(); break;
    case kExplorerGroup: {
        const auto* group = static_cast<const CVrGroupe*>(object);
        // A group below a model becomes the parent for sub-models, while models still belong to
        // the group above. Another group takes models itself and leaves no place for sub-models.
        if (group && group->m_nGroupKind == CVrGroupe::kUnderModel) {
            m_hCurrentModelsParent = GetGroupAncestor(item);
            m_hCurrentSubModelsParent = item;
            m_hCurrentSubModel = nullptr;
        } else {
            m_hCurrentModelsParent = item;
            m_hCurrentSubModelsParent = nullptr;
            m_hCurrentSubModel = nullptr;
        }
        break;
    }
    case kExplorerModel: {
        m_hCurrentModelsParent = GetGroupAncestor(item);
        m_hCurrentSubModelsParent = item;
        m_hCurrentSubModel = nullptr;
        const auto* header = static_cast<const CDocumentHeader*>(object);
        // Only a model whose document is already loaded goes to OpenModel here. Clicking a closed
        // one makes it current and nothing more.
        if (header && header->GetDocument() && m_bActivateOnClick)
            m_pProject->OpenModel(header->GetPathName(), 0, CString(), TRUE);
        break;
    }
    case kExplorerSubModel: {
        m_hCurrentSubModel = item;
        const HTREEITEM model = GetModelAncestor(item);
        m_hCurrentSubModelsParent = model;
        // If no model is found above, the search for the group starts from the entry itself.
        m_hCurrentModelsParent = GetGroupAncestor(model ? model : item);
        const auto* subModel = static_cast<const CProjectVue*>(object);
        // Unlike the model case, the document is not required to be loaded. The code and name tell
        // OpenModel which sub-model is meant.
        if (subModel && subModel->GetHeader() && m_bReactToClick)
            m_pProject->OpenModel(subModel->GetHeader()->GetPathName(), subModel->GetCode(), subModel->GetName(), TRUE);
        break;
    }
    case kExplorerMockup: {
        auto* header = static_cast<CMaquetteHeader*>(object);
        CMockupHost* host = GetMockupHost();
        CCurrentModelHost* frame = GetCurrentModelHost();
        // A closed mock-up is opened only when clicks are reacted to but do not activate. An open
        // one is brought forward unless the frame already has it as the current mock-up.
        if (header && host && !header->m_pDocument) {
            if (!m_bActivateOnClick && m_bReactToClick)
                m_pProject->OpenModel(header->m_strPath, 0, CString(), TRUE);
        } else if (header && host && (!frame || frame->GetCurrentMockup() != header->m_pDocument)) {
            CDocument* document = header->m_pDocument;
            if (CMockupFileHost* files = GetMockupFileHost())
                files->Open(header->m_strPath, TRUE);
            if (frame) {
                // The current model view is cleared before the mock-up is made current.
                frame->SetCurrentModelView(nullptr, FALSE);
                frame->SetCurrentMockup(document);
            }
            if (CMockupState* mockup = MockupStateOf(document))
                mockup->SetHeader(header);
        }
        // A mock-up has no sub-models, so both handles are cleared. The parent for models stays
        // where it was.
        m_hCurrentSubModelsParent = nullptr;
        m_hCurrentSubModel = nullptr;
        break;
    }
    default: break;
    }
    m_bBusy = wasBusy;
    // Opening or activating can change which entries are bold, and RedrawTree sets that again.
    RedrawTree();
}

void CExplorerView::OnDblClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    // Only links react to a double click; for other kinds OpenLinkedFile returns without doing
    // anything.
    OpenLinkedFile(m_tree.GetSelectedItem());
}

void CExplorerView::OpenLinkedFile(HTREEITEM item)
{
    const CVrItem* entry = GetVrItem(item);
    if (!entry || entry->m_nKind != kExplorerLinkedFile)
        return;
    const auto* link = static_cast<const CExplorerLienFichier*>(entry->GetDataObject());
    // Links marked as missing files are tried as well as linked ones. A missing sub-model is left
    // out.
    if (!link || (link->m_nRole != CExplorerLienFichier::kLinkedFile && link->m_nRole != CExplorerLienFichier::kMissingFile))
        return;
    // Opened with the desktop's program for its type, never run itself.
    ShellOpenFile(link->m_strPath, TRUE);
}

void CExplorerView::OnRightClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    CPoint point;
    GetCursorPos(&point);
    // Two forms of the point are needed: client coordinates for the hit test and screen
    // coordinates for the menu.
    CPoint client = point;
    m_tree.ScreenToClient(&client);
    const HTREEITEM item = m_tree.HitTest(client);
    if (!item)
        return;
    // Set before the menu opens so that it is known which entry the menu is for. The tree's
    // selection is not changed here.
    m_hClicked = item;
    ShowContextMenu(point);
}

// --- Label editing ------------------------------------------------------------------------------

BOOL CExplorerView::CanBeginLabelEdit(HTREEITEM item)
{
    const CVrItem* entry = GetVrItem(item);
    // The root has no data object, so it alone is let through without one.
    if (!entry || (entry->m_nKind != kExplorerWorkspace && !entry->GetVrItemData()))
        return FALSE;
    // A new name changes the workspace, so editing may start only once the lock is obtained; zero
    // is the success value.
    if (LockWorkspace(0) != 0)
        return FALSE;
    const CObject* object = entry->GetDataObject();
    switch (entry->m_nKind) {
    // When paths are shown the label is a path, and what is typed over it would wrongly become the
    // model's name.
    case kExplorerModel: return !m_display.bFileName;
    case kExplorerMockup:
        // A mock-up can be renamed only while its document is open.
        return !m_display.bFileName && object && static_cast<const CMaquetteHeader*>(object)->m_pDocument;
    case kExplorerLinkedFile:
        return !m_display.bFileName && object &&
               static_cast<const CExplorerLienFichier*>(object)->m_nRole == CExplorerLienFichier::kLinkedFile;
    // Sub-models pass here even when their model is closed; EndLabelEdit then refuses the new
    // name.
    default: return TRUE;
    }
}

void CExplorerView::OnBeginLabelEdit(NMHDR* notify, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTVDISPINFO*>(notify);
    const HTREEITEM item = info->item.hItem;
    // TRUE tells the tree to cancel the edit before its edit box is used.
    if (!CanBeginLabelEdit(item)) {
        *result = TRUE;
        return;
    }
    *result = FALSE;
    // The edit box is filled with the bare name for models, mock-ups and links. Their shown text
    // may carry a type or a suffix: editing "Sales (one.x)" as it stands would make the bracket
    // part of the name.
    const CVrItem* entry = GetVrItem(item);
    CEdit* edit = m_tree.GetEditControl();
    if (!edit || !entry)
        return;
    const CObject* object = entry->GetDataObject();
    switch (entry->m_nKind) {
    case kExplorerModel:
        if (object)
            edit->SetWindowText(static_cast<const CDocumentHeader*>(object)->GetModelName());
        break;
    case kExplorerMockup:
        if (object)
            edit->SetWindowText(static_cast<const CMaquetteHeader*>(object)->m_strName);
        break;
    case kExplorerLinkedFile:
        if (object)
            edit->SetWindowText(static_cast<const CExplorerLienFichier*>(object)->m_strName);
        break;
    default: edit->SetWindowText(GetEntryText(entry)); break;
    }
}

// Stores a typed name in the object behind the entry and returns FALSE when the name is refused.
// Empty text is refused before any kind is looked at.
BOOL CExplorerView::EndLabelEdit(HTREEITEM item, const CString& text)
{
    CVrItem* entry = GetVrItem(item);
    if (!entry || text.IsEmpty())
        return FALSE;
    CObject* object = entry->GetDataObject();
    switch (entry->m_nKind) {
    case kExplorerWorkspace: SetWorkspaceName(text); break;
    case kExplorerGroup:
        if (auto* group = static_cast<CVrGroupe*>(object); group && group->m_strName != text)
            group->m_strName = text;
        break;
    case kExplorerModel: {
        auto* header = static_cast<CDocumentHeader*>(object);
        if (!header)
            break;
        CMessageDoc* document = header->GetDocument();
        // The document is marked as modified only when the name really differs, so confirming an
        // unchanged label does not ask for a save.
        if (document && document->GetWorkspaceName() != text) {
            document->SetModifiedFlag(TRUE);
            document->SetWorkspaceName(text);
        }
        // The workspace entry is renamed too, because ModelEntryText takes the name from it when
        // the header has none.
        if (CProjectDocument* projectEntry = m_pProject->FindDocument(header->GetPathName()))
            projectEntry->SetName(text);
        // The name typed here stays at the next save.
        header->SetNameFromFile(FALSE);
        break;
    }
    case kExplorerSubModel: {
        auto* subModel = static_cast<CProjectVue*>(object);
        CDocumentHeader* header = subModel ? subModel->GetHeader() : nullptr;
        CMessageDoc* document = header ? header->GetDocument() : nullptr;
        // The name lives in the model's document, so a sub-model of a closed model cannot be
        // renamed.
        if (!document)
            return FALSE;
        // Has to come before the duplicate check, which would otherwise find the sub-model under
        // its own name and report it as taken.
        if (subModel->GetName() == text)
            break;
        if (header->FindProjectVueByName(text)) {
            MessageBoxWithCaption(AfxLoadString(kIdsSubModelExists), AfxLoadString(kIdsSubModelChange),
                                  MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        // The document finds the sub-model by its old name, which is therefore still read from the
        // entry here. All views of the document are then told to update.
        document->RenameSubModel(subModel->GetName(), text);
        document->SetModifiedFlag(TRUE);
        document->UpdateAllViews(nullptr);
        break;
    }
    case kExplorerMockup: {
        auto* header = static_cast<CMaquetteHeader*>(object);
        if (!header)
            break;
        // An open document is renamed through the host; the header takes the new name in either
        // case.
        if (CDocument* document = header->m_pDocument; document && document->GetTitle() != text)
            if (CMockupHost* host = GetMockupHost())
                host->Rename(document, text);
        header->m_strName = text;
        break;
    }
    case kExplorerLinkedFile:
        if (auto* link = static_cast<CExplorerLienFichier*>(object); link && link->m_strName != text)
            link->m_strName = text;
        break;
    default: return FALSE;
    }
    // Reached by the cases that accept the edit. The refused ones have already returned, without
    // marking the workspace.
    SetModified(TRUE);
    RedrawTree();
    return TRUE;
}

void CExplorerView::OnEndLabelEdit(NMHDR* notify, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTVDISPINFO*>(notify);
    *result = FALSE;
    // A null text means the edit was cancelled, so the old name stays.
    if (!info->item.pszText)
        return;
    EndLabelEdit(info->item.hItem, CString(info->item.pszText));
    // The tree keeps asking for its text; nothing is stored in it.
}

// --- Drag and drop ------------------------------------------------------------------------------

BOOL CExplorerView::CanDrop(HTREEITEM dragged, HTREEITEM target, BOOL shift, HTREEITEM* parent,
                            HTREEITEM* insertAfter) const
{
    // Decides whether one entry may be dropped on another and where it would go. It changes
    // nothing in the tree, so it can run on each drag movement as well as at the drop itself.
    const CVrItem* source = GetVrItem(dragged);
    const CVrItem* onto = GetVrItem(target);
    if (!source || !onto || dragged == target)
        return FALSE;
    // Folds group kinds 3 and 4 into 1 and 2, leaving two families: 1 stands among models and
    // files, 2 stays below a model. A group without data gives 0 and matches none of the rules.
    auto groupKind = [](const CVrItem* item) {
        const auto* group = static_cast<const CVrGroupe*>(item->GetDataObject());
        if (!group)
            return 0;
        const int kind = group->m_nGroupKind;
        return kind == 3 ? 1 : kind == 4 ? 2 : kind;
    };
    // kFirst means first child of the target, kAfter means next sibling of the target.
    enum { kRefused, kFirst, kAfter } place = kRefused;
    const int targetKind = onto->m_nKind;
    const BOOL targetIsFileLike =
        targetKind == kExplorerModel || targetKind == kExplorerMockup || targetKind == kExplorerLinkedFile;
    switch (source->m_nKind) {
    case kExplorerGroup:
        if (groupKind(source) == 1) {
            if (targetKind == kExplorerWorkspace || (targetKind == kExplorerGroup && groupKind(onto) == 1))
                place = kFirst;
            else if (targetIsFileLike)
                place = kAfter;
        } else if (groupKind(source) == 2) {
            // Such a group may move only within its own model. Without the comparison of ancestors
            // it could land below a model it does not belong to.
            const HTREEITEM model = GetModelAncestor(dragged);
            if (targetKind == kExplorerGroup && groupKind(onto) == 2 && model && GetModelAncestor(target) == model)
                place = kFirst;
            else if (targetKind == kExplorerModel && target == model)
                place = kFirst;
            else if (targetKind == kExplorerSubModel && model && GetModelAncestor(target) == model)
                place = kAfter;
        }
        break;
    case kExplorerModel:
    case kExplorerMockup:
    case kExplorerLinkedFile:
        // Models, mock-ups and links go into the workspace or a group of the first family, or
        // directly behind one another.
        if (targetKind == kExplorerWorkspace || (targetKind == kExplorerGroup && groupKind(onto) == 1))
            place = kFirst;
        else if (targetIsFileLike)
            place = kAfter;
        break;
    case kExplorerSubModel: {
        // A sub-model cannot leave its model. It goes to the front when dropped on the model or on
        // a group in it, and behind another sub-model when dropped on that.
        const HTREEITEM model = GetModelAncestor(dragged);
        if (!model)
            break;
        if (targetKind == kExplorerGroup && GetModelAncestor(target) == model)
            place = kFirst;
        else if (targetKind == kExplorerModel && target == model)
            place = kFirst;
        else if (targetKind == kExplorerSubModel && GetModelAncestor(target) == model)
            place = kAfter;
        break;
    }
    default: break;
    }
    if (place == kRefused)
        return FALSE;
    // Shift puts the entry beside a group instead of inside it. For an entry dropped on group G,
    // the parent becomes G's parent and the entry follows G.
    if (place == kFirst && shift && targetKind == kExplorerGroup)
        place = kAfter;
    // A branch never goes below itself.
    for (HTREEITEM up = target; up; up = m_tree.GetParentItem(up))
        if (up == dragged)
            return FALSE;
    // The root has no parent, so nothing can be placed beside it.
    if (place == kAfter && !m_tree.GetParentItem(target))
        return FALSE;
    // Both results are optional, and the check during dragging leaves them out. They are written
    // only when the drop is allowed, so after FALSE their earlier values remain.
    if (parent)
        *parent = place == kFirst ? target : m_tree.GetParentItem(target);
    if (insertAfter)
        *insertAfter = place == kFirst ? TVI_FIRST : target;
    return TRUE;
}

void CExplorerView::DropItem(HTREEITEM item, HTREEITEM target, BOOL shift)
{
    if (!item || !target || item == target)
        return;
    for (HTREEITEM up = target; up; up = m_tree.GetParentItem(up))
        if (up == item)
            return;
    HTREEITEM parent = nullptr;
    HTREEITEM after = nullptr;
    // CanDrop stands first, so the workspace lock is requested only for a drop that is otherwise
    // allowed.
    if (!CanDrop(item, target, shift, &parent, &after) || LockWorkspace(0) != 0)
        return;
    m_tree.Expand(target, TVE_EXPAND);
    // The entry is addressed through the returned handle from here on, not through the old one.
    const HTREEITEM moved = MoveItem(item, parent, after);
    if (moved)
        SelectItem(moved, FALSE);
    SetModified(TRUE);
    RedrawTree();
}

void CExplorerView::OnBeginDrag(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    auto* info = reinterpret_cast<NMTREEVIEW*>(notify);
    CVrItem* entry = GetVrItem(info->itemNew.hItem);
    if (!entry)
        return;
    // Tells the drop target methods that the drag comes from this tree. It must be set before
    // DoDragDrop, which calls them while it runs.
    m_bDragging = TRUE;
    m_tree.m_bDragging = TRUE;
    m_hDragItem = info->itemNew.hItem;
    m_hPrevDropItem = nullptr;
    CSharedFile memory(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, 4096);
    {
        // The archive buffers its output, so it is closed before the memory is detached. Otherwise
        // the handle could be passed on with data still missing.
        CArchive ar(&memory, CArchive::store);
        entry->Serialize(ar);
        ar.Close();
    }
    COleDataSource source;
    // Detach gives up the memory file's claim on the block, so the file's destructor does not free
    // what the data source now holds.
    source.CacheGlobalData(static_cast<CLIPFORMAT>(TreeItemFormat()), memory.Detach());
    // Returns only when the drag has ended, by a drop or a cancel. The clearing below therefore
    // covers both outcomes.
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    m_bDragging = FALSE;
    m_tree.m_bDragging = FALSE;
    m_hDragItem = nullptr;
}

DROPEFFECT CExplorerView::DropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point)
{
    return m_owner->OnTreeDragOver(data, keyState, point);
}

DROPEFFECT CExplorerView::DropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point)
{
    return m_owner->OnTreeDragOver(data, keyState, point);
}

// Removes the highlight only. The timers go on, because scrolling happens precisely while the
// cursor is above or below the tree.
void CExplorerView::DropTarget::OnDragLeave(CWnd*) { m_owner->m_tree.SelectDropTarget(nullptr); }

BOOL CExplorerView::DropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point)
{
    return m_owner->OnTreeDrop(data, point);
}

DROPEFFECT CExplorerView::OnTreeDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    // Data in another format, or a drag this tree did not start, is refused, and the timers are
    // stopped with it.
    if (!data || !data->IsDataAvailable(static_cast<CLIPFORMAT>(TreeItemFormat())) || !m_bDragging) {
        if (m_nExpandTimer)
            KillTimer(kExpandTimer);
        if (m_nScrollTimer)
            KillTimer(kScrollTimer);
        m_nExpandTimer = m_nScrollTimer = 0;
        return DROPEFFECT_NONE;
    }
    // Kept for OnTreeDrop, since the drop call brings no key state of its own.
    m_dwKeyState = keyState;
    const HTREEITEM item = m_tree.HitTest(point);
    if (item) {
        if (!m_hPrevDropItem)
            m_hPrevDropItem = m_tree.GetDropHilightItem();
        m_tree.SelectDropTarget(item);
        m_hDropTarget = item;
    }
    // SetTimer with an id already in use starts its 1500 ms again.
    if (!m_nExpandTimer || item == m_hPrevDropItem)
        m_nExpandTimer = SetTimer(kExpandTimer, 1500);
    // Started only once. Drag-over calls come in quick succession, and restarting the timer each
    // time could keep the 110 ms from ever running out.
    if (!m_nScrollTimer)
        m_nScrollTimer = SetTimer(kScrollTimer, 110);
    // Applies the same CanDrop test as the drop itself, so the cursor shows beforehand whether the
    // move would be allowed.
    return item && CanDrop(m_hDragItem, item, (keyState & MK_SHIFT) != 0) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

BOOL CExplorerView::OnTreeDrop(COleDataObject* data, CPoint point)
{
    m_tree.SelectDropTarget(nullptr);
    // The handle and the flag are copied first, because the drag state is cleared before the drop
    // is carried out.
    const HTREEITEM dragged = m_hDragItem;
    const BOOL ours = m_bDragging;
    m_bDragging = FALSE;
    m_tree.m_bDragging = FALSE;
    // Only the expand timer is stopped here. The scroll timer stops itself at its next tick, when
    // it finds m_bDragging cleared.
    if (m_nExpandTimer)
        KillTimer(kExpandTimer);
    m_nExpandTimer = 0;
    if (!data || !data->IsDataAvailable(static_cast<CLIPFORMAT>(TreeItemFormat())))
        return FALSE;
    // When the drag did not start here no item is moved; the workspace is only marked as modified.
    if (!ours) {
        SetModified(TRUE);
        return TRUE;
    }
    const HTREEITEM target = m_tree.HitTest(point);
    // A drop on empty space gives a null target, which DropItem ignores.
    DropItem(dragged, target, (m_dwKeyState & MK_SHIFT) != 0);
    return TRUE;
}

void CExplorerView::OnTimer(UINT_PTR id)
{
    if (id == kExpandTimer) {
        const HTREEITEM item = m_tree.GetDropHilightItem();
        // Opens a closed branch only if the entry last hovered over is still the highlighted one
        // and has something below it.
        if (item && item == m_hDropTarget && m_tree.ItemHasChildren(item))
            m_tree.Expand(item, TVE_EXPAND);
        return;
    }
    if (id == kScrollTimer) {
        // This is where the timer ends after a drop or an abandoned drag.
        if (!m_bDragging) {
            KillTimer(kScrollTimer);
            m_nScrollTimer = 0;
            return;
        }
        // The cursor is read directly, because no drag-over calls reach the tree while the cursor
        // is outside it.
        CPoint point;
        GetCursorPos(&point);
        m_tree.ScreenToClient(&point);
        CRect client;
        m_tree.GetClientRect(&client);
        HTREEITEM item = nullptr;
        // Scrolls one line per tick while the cursor is above or below the tree, and marks the
        // entry at that edge as the drop target. Inside the tree nothing scrolls.
        if (point.y < client.top) {
            m_tree.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
            item = m_tree.GetFirstVisibleItem();
        } else if (point.y > client.bottom) {
            m_tree.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
            item = m_tree.GetLastVisibleItem();
        }
        if (item) {
            m_tree.SelectDropTarget(item);
            m_hDropTarget = item;
        }
        return;
    }
    CView::OnTimer(id);
}

void CExplorerView::OnMouseMove(UINT flags, CPoint point)
{
    // A move without the left button means the drag is over even if no drop was reported, so its
    // flags and highlight are cleared.
    if (m_bDragging && !(flags & MK_LBUTTON)) {
        m_bDragging = FALSE;
        m_tree.m_bDragging = FALSE;
        m_tree.SelectDropTarget(nullptr);
    }
    CView::OnMouseMove(flags, point);
}

void CExplorerView::OnLButtonUp(UINT flags, CPoint point)
{
    // Releasing the button ends both the delayed opening and the scrolling; the ids go back to
    // zero so that the next drag starts new timers.
    if (m_nExpandTimer)
        KillTimer(kExpandTimer);
    if (m_nScrollTimer)
        KillTimer(kScrollTimer);
    m_nExpandTimer = m_nScrollTimer = 0;
    CView::OnLButtonUp(flags, point);
}
