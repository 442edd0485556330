/*
 * Runs a tree that lists the workspace's objects by category, each with the models that hold it
 * and, under each model, its sub-models there. UpdateModel refills it through ResetTree and
 * FillEntries, while AddObject, RemoveObject and RefreshObject follow single changes. Names are
 * filed in the category index and model paths in the registry, and both must stay in step with the
 * tree's records, which point into the registry. A fill mostly notes entries; MakeCategoryEntries
 * and MakeModelEntries create them when a node's children are wanted. m_bFrozen holds back
 * changes, and m_bBatch puts off sorting until the fill ends. Objects of type 66 are filed twice,
 * under a name prefix and under their kind.
 */
#include "workspace/views/DicoView.h"

#include "controls/general/DragTreeCtrl.h"
#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "diagram/Figure.h"
#include "diagram/PropertiesHost.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/ModelViewsHost.h"
#include "document/LibrariesHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/ProcessingTemplates.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "document/TypeRegistryHost.h"
#include "foundation/MessageObject.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/Archive.h"
#include "platform/core/Clipboard.h"
#include "platform/core/EventPump.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBoxUI.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/Project.h"
#include "workspace/VrItem.h"
#include "workspace/views/PanneauExplorateur.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CDicoView, CView)

namespace {

constexpr UINT kIdsRootLabel = 48612;   // "Dictionnaire"
constexpr UINT kIdsSubModelLabel = 253; // "Sous-modèle"
constexpr UINT kDllNoSubModel = 10166;  // a model entry without sub-model entries
constexpr UINT kBitmapWorkspaceImages = 25076;
constexpr UINT kMenuDictionary = 25801;
// The model kinds whose object types the dictionary lists.
constexpr WORD kModelKinds[] = {1, 3, 4, 5};
// The tree item's option bit that says its children are sorted.
constexpr DWORD kSortedFlag = 1;

// The object and the figure a click on an object entry showed last: one
// pair for the whole program. Only compared, never followed.
struct LastShown {
    const CObject* object = nullptr;
    const CFigure* figure = nullptr;
} g_lastShown;

// After this the next click on an object starts at the figure FindFigureOf gives, instead of
// stepping on from the last one.
void ForgetLastShown() { g_lastShown = {}; }

CProject& Project() { return GetWorkspaceProject(); }

// The active diagram view's document, null when none.
CMessageDoc* ActiveDocument()
{
    CCurrentModelHost* frame = GetCurrentModelHost();
    return frame ? frame->GetCurrentModelDocument() : nullptr;
}

// The active diagram's model, else the model the active mock-up takes its data from.
CMessageDoc* ActiveOrMockupDocument()
{
    CMessageDoc* document = ActiveDocument();
    return document ? document : GetActiveMockupModel();
}

// The active diagram view, null when none.
CView* ActiveView()
{
    CCurrentModelHost* frame = GetCurrentModelHost();
    return frame ? frame->GetCurrentModelView() : nullptr;
}

// The sub-model the active diagram view shows.
CVuePartielle* ActiveSubModel()
{
    // The cast turns a view of another class, or no view, into null, so callers need one test
    // only.
    auto* view = dynamic_cast<CMessageView*>(ActiveView());
    return view ? view->GetActiveSubModel() : nullptr;
}

// The path a model is known by in the dictionary: its file, its title before it has one.
CString PathOf(const CMessageDoc* document) { return document ? document->GetPathOrTitle() : CString(); }

CString Prefix(const CString& name)
{
    // "Sales.Check" gives "Sales". A name without a point, or one that starts with it, gives an
    // empty prefix, and such an object gets no prefix category.
    const int point = name.Find('.');
    return point < 0 ? CString() : name.Left(point);
}

BOOL EndsWith(const CString& text, const char* tail)
{
    const int length = static_cast<int>(std::strlen(tail));
    // The length test comes first because a shorter text cannot end with the tail. The comparison
    // respects case.
    return text.GetLength() >= length && text.Right(length) == tail;
}

// The object types that model kind `kind` lists (0: every kind), each once.
void CollectKindTypes(CObList& types, int kind)
{
    CTypeRegistryHost* app = GetTypeRegistryHost();
    if (!app)
        return;
    for (WORD each : kModelKinds) {
        // Kind 0 lets all the listed kinds through; a kind that is not in the table adds nothing.
        if (kind != 0 && each != kind)
            continue;
        if (CModeleType* type = app->GetModeleType(each))
            type->CollectObjetTypes(types, TRUE, FALSE);
    }
}

// The dictionary's tree: the explorer's tree control, whose moves and
// releases go on to the control here, so that clicks and drags start as the
// control reports them (the view runs its own drag).
// Its items' records go with the control, whichever of the view and the
// control is destroyed first.
class CDicoTreeCtrl : public CDragTreeCtrl {
protected:
    // Default() hands the message straight to the tree control's own procedure, past the handler
    // of the base class.
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnDestroy()
    {
        // The records hang on the tree items, so they are freed while the items still lead to
        // them.
        FreeTreeItemData();
        DeleteAllItems();
        CDragTreeCtrl::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDicoTreeCtrl, CDragTreeCtrl)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

[[maybe_unused]] const bool directInsertions = CTreeCtrl::DeclareDirectInsertions<CDicoTreeCtrl>();

} // namespace

// The change of reference path shares its update handler with the unsubscribe command, so both are
// enabled for a subscriber only. WM_SHOWWINDOW goes through ON_MESSAGE to a handler that takes the
// raw parameters.
BEGIN_MESSAGE_MAP(CDicoView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMessage)
    ON_COMMAND(kCmdCrossReferences, OnCrossReferences)
    ON_COMMAND(kCmdSortBranch, OnSortBranch)
    ON_COMMAND(kCmdDisplayOptions, OnDisplayOptions)
    ON_COMMAND(kCmdUnsubscribe, OnUnsubscribe)
    ON_COMMAND(kCmdUnsubscribeAll, OnUnsubscribeAll)
    ON_UPDATE_COMMAND_UI(kCmdUnsubscribe, OnUpdateUnsubscribe)
    ON_UPDATE_COMMAND_UI(kCmdUnsubscribeAll, OnUpdateUnsubscribeAll)
    ON_COMMAND(kCmdSubscribe, OnSubscribe)
    ON_COMMAND(kCmdChangeReferencePath, OnChangeReferencePath)
    ON_UPDATE_COMMAND_UI(kCmdSubscribe, OnUpdateSubscribe)
    ON_UPDATE_COMMAND_UI(kCmdChangeReferencePath, OnUpdateUnsubscribe)
END_MESSAGE_MAP()

CMessageDoc* GetActiveMockupModel()
{
    CCurrentModelHost* frame = GetCurrentModelHost();
    CDocument* mockup = frame ? frame->GetCurrentMockup() : nullptr;
    const CMockupState* state = MockupStateOf(mockup);
    if (!state)
        return nullptr;
    // An empty path means the mock-up has no source model yet.
    const CString path = state->GetSourceModelPath();
    if (path.IsEmpty())
        return nullptr;
    // The workspace's own document for that path comes first; a header whose model is closed does
    // not count.
    if (const CDocumentHeader* header = Project().FindModelHeader(path); header && header->GetDocument())
        return header->GetDocument();
    // A model can be open without belonging to the workspace, so the open models are searched too,
    // by file name without case.
    for (CMessageDoc* model : CMessageDoc::GetOpenModels())
        if (model->GetPathName().CompareNoCase(path) == 0)
            return model;
    return nullptr;
}

// The tree object exists from the start but its window only from OnCreate on. This is why so many
// methods test GetSafeHwnd before they use it.
CDicoView::CDicoView() : m_pTree(std::make_unique<CDicoTreeCtrl>()), m_pImages(std::make_unique<CImageList>()) {}

CDicoView::~CDicoView()
{
    // A view deleted with its window still up (its parent's widgets go later)
    // lets go of its records here.
    if (m_pTree->GetSafeHwnd())
        m_pTree->FreeTreeItemData();
}

// ---------------------------------------------------------------------------
// Window

int CDicoView::OnCreate(CREATESTRUCT* cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                        TVS_SHOWSELALWAYS | TVS_INFOTIP;
    if (!m_pTree->Create(style, CRect(0, 0, cs->cx, cs->cy), this, kTreeId))
        return -1;
    // Called for a node whose children were put off by DeferChildren. A category node makes its
    // object entries; any other node is tried as an object entry, and MakeModelEntries ignores it
    // if it has no deferred models.
    m_pTree->SetChildrenMaker([this](HTREEITEM node) {
        const CVrItem* item = GetVrItem(node);
        if (CIndexCategorieDico* category =
                item && item->m_nKind == kDicoCategory ? m_categories.FindByNode(node) : nullptr)
            MakeCategoryEntries(*category);
        else
            MakeModelEntries(node);
    });
    // The index can need the real entries of a category before the user opens it, so it gets the
    // same maker.
    m_categories.SetEntryMaker([this](CIndexCategorieDico& category) { MakeCategoryEntries(category); });
    // Images are 16 pixels wide, and magenta pixels are the transparent ones. Without the bitmap
    // the tree works on without images.
    if (m_pImages->Create(kBitmapWorkspaceImages, 16, 1, RGB(255, 0, 255)))
        m_pTree->SetImageList(m_pImages.get(), TVSIL_NORMAL);
    auto* root = new CVrItem;
    root->Set(AfxLoadString(kIdsRootLabel), kDicoRoot, nullptr);
    // The root must exist before anything else: nearly every changing method returns early while
    // m_hRoot is null.
    m_hRoot = InsertNode(root, TVI_ROOT);
    return 0;
}

void CDicoView::OnDestroy()
{
    if (m_pTree->GetSafeHwnd()) {
        // Records go before the items that lead to them, and both before the registry below, whose
        // models the records point to.
        m_pTree->FreeTreeItemData();
        m_pTree->DeleteAllItems();
    }
    // Null handles make calls that arrive after the window has gone return early, instead of using
    // items that no longer exist.
    m_hRoot = m_hCurrent = m_hCurrentCategory = m_hDragged = nullptr;
    m_categories.DetachAll();
    m_registry.RemoveAll();
    CView::OnDestroy();
}

void CDicoView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size message can arrive while the view is being created, before the tree has a window.
    if (m_pTree->GetSafeHwnd())
        m_pTree->MoveWindow(0, 0, cx, cy);
}

void CDicoView::OnSetFocus(CWnd*)
{
    // The view itself shows nothing to work with, so the keyboard goes to the tree.
    if (m_pTree->GetSafeHwnd())
        m_pTree->SetFocus();
}

LRESULT CDicoView::OnShowWindowMessage(WPARAM wParam, LPARAM)
{
    // wParam is nonzero when the window is being shown and zero when it is being hidden.
    OnShown(static_cast<BOOL>(wParam));
    return 0;
}

void CDicoView::OnShown(BOOL show)
{
    if (!m_pCrossReferences)
        return;
    // The bar's state is read before it is hidden along with the view, and is used when the view
    // returns. A bar open at that time comes back; a bar the user had closed stays closed.
    if (!show)
        m_bCrossReferencesShown = m_pCrossReferences->IsBarVisible();
    if (m_bCrossReferencesShown)
        m_pCrossReferences->ShowBar(show);
}

// ---------------------------------------------------------------------------
// Records and flags

CVrItem* CDicoView::GetVrItem(HTREEITEM node) const
{
    return node && m_pTree->GetSafeHwnd() ? m_pTree->GetVrItem(node) : nullptr;
}

CItemDico* CDicoView::GetItemDico(HTREEITEM node) const
{
    const CVrItem* item = GetVrItem(node);
    // Root and category nodes carry no object record. The answer is null for them, so callers can
    // pass any node, null included.
    if (!item || (item->m_nKind != kDicoObject && item->m_nKind != kDicoModel && item->m_nKind != kDicoSubModel))
        return nullptr;
    CObject* object = item->GetDataObject();
    // The class is checked before the cast because an item's data is only known as a CObject.
    return object && object->IsKindOf(RUNTIME_CLASS(CItemDico)) ? static_cast<CItemDico*>(object) : nullptr;
}

// Returns the former state so that the caller can put it back; nested callers then do not thaw the
// view too early.
BOOL CDicoView::SetFrozen(BOOL frozen)
{
    const BOOL old = m_bFrozen;
    m_bFrozen = frozen;
    return old;
}

BOOL CDicoView::SetPasting(BOOL pasting)
{
    // While pasting, AddObject leaves out the model filters. The old value is returned for the
    // caller to restore.
    const BOOL old = m_bPasting;
    m_bPasting = pasting;
    return old;
}

void CDicoView::SetSortedFlag(HTREEITEM node, BOOL sorted)
{
    // Touches its own bit alone; the other bits of the option word are kept.
    if (CVrItem* item = GetVrItem(node))
        item->m_dwOption = sorted ? (item->m_dwOption | kSortedFlag) : (item->m_dwOption & ~kSortedFlag);
}

BOOL CDicoView::IsSorted(HTREEITEM node) const
{
    const CVrItem* item = GetVrItem(node);
    // A node without an item counts as unsorted.
    return item && (item->m_dwOption & kSortedFlag) != 0;
}

// Takes over the item: the tree node carries it as its parameter, and if the insertion fails it is
// deleted here. Callers must not touch the item after a null return.
HTREEITEM CDicoView::InsertNode(CVrItem* item, HTREEITEM parent)
{
    // Text and image are given on demand; the item is first under its
    // parent, but last during a rebuild, which sorts what it filled: entries
    // put first under a category of tens of thousands cost the tree far more.
    const HTREEITEM node =
        m_pTree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, LPSTR_TEXTCALLBACK,
                            I_IMAGECALLBACK, I_IMAGECALLBACK, 0, 0, reinterpret_cast<LPARAM>(item), parent,
                            m_bBatch ? TVI_LAST : TVI_FIRST);
    if (!node) {
        delete item;
        return nullptr;
    }
    // The link back from the item to its node, known only after the insertion.
    item->m_hTreeItem = node;
    return node;
}

void CDicoView::DeleteNode(HTREEITEM node)
{
    // The root is never removed this way; it goes with the window.
    if (!node || node == m_hRoot)
        return;
    // The current entry may lie anywhere below the node that goes, so its ancestors are walked. If
    // current is a sub-model entry and its object entry is deleted, the second step up finds the
    // match and the handle is dropped.
    for (HTREEITEM at = m_hCurrent; at; at = m_pTree->GetParentItem(at))
        if (at == node) {
            m_hCurrent = nullptr;
            break;
        }
    if (m_hDragged == node)
        m_hDragged = nullptr;
    if (m_hCurrentCategory == node)
        m_hCurrentCategory = nullptr;
    m_pTree->DeleteTreeItem(node);
}

void CDicoView::DeleteChildren(HTREEITEM node)
{
    HTREEITEM child = m_pTree->GetChildItem(node);
    while (child) {
        // The next sibling is read first, because the deleted child can no longer lead to it.
        const HTREEITEM next = m_pTree->GetNextSiblingItem(child);
        DeleteNode(child);
        child = next;
    }
}

void CDicoView::RedrawTree()
{
    // A hidden tree needs no redraw, since showing it paints it anyway.
    if (m_pTree->GetSafeHwnd() && IsWindowVisible())
        m_pTree->Invalidate();
}

void CDicoView::RefreshCrossReferences(BOOL keep)
{
    // A frozen dictionary also keeps its cross-reference list as it is.
    if (!m_bFrozen && m_pCrossReferences)
        m_pCrossReferences->Refresh(keep);
}

void CDicoView::RedrawCrossReferences()
{
    if (!m_bFrozen && m_pCrossReferences)
        m_pCrossReferences->RedrawList();
}

// ---------------------------------------------------------------------------
// Categories

void CDicoView::BuildCategoryTable()
{
    m_categories.RemoveAll();
    CObList types;
    CollectKindTypes(types, 0);
    for (POSITION pos = types.GetHeadPosition(); pos;) {
        const auto* type = static_cast<CObjetType*>(types.GetNext(pos));
        // Several model kinds can share an object type, and the index must hold each code once.
        // The label stays empty until CreateCategory gives the category a node.
        if (!m_categories.FindByCode(static_cast<SHORT>(type->m_wTypeCode)))
            m_categories.Append(static_cast<SHORT>(type->m_wTypeCode), CString());
    }
    CLibrariesHost* frame = GetLibrariesHost();
    if (const CListModelesTraitement* templates = frame ? frame->GetModelesTraitement() : nullptr)
        for (POSITION pos = templates->GetList().GetHeadPosition(); pos;) {
            // Read before GetNext moves the position on.
            const CModeleTraitement* each = templates->GetAt(pos);
            templates->GetList().GetNext(pos);
            // Processing templates have no type code: they are filed under code 0 and told apart
            // by their name.
            m_categories.Append(0, each->GetName());
        }
}

// Returns the kind's category node, making it if needed. A null type gives null, which
// AddObjectPass takes to mean that the object is not listed.
HTREEITEM CDicoView::CreateCategory(const CObjetType* type)
{
    if (m_bFrozen || !type || !m_hRoot)
        return nullptr;
    const auto code = static_cast<SHORT>(type->m_wTypeCode);
    if (HTREEITEM node = m_categories.GetNodeOfCode(code))
        return node;
    // A category removed as empty keeps its place in the index, so only an unknown code is
    // appended.
    if (!m_categories.FindByCode(code))
        m_categories.Append(code, CString());
    const CString label = AfxLoadString(type->m_wLabelId);
    auto* item = new CVrItem;
    item->Set(label, kDicoCategory, nullptr);
    const HTREEITEM node = InsertNode(item, m_hRoot);
    if (!node)
        return nullptr;
    // The index learns the node and the label only now: had the insertion failed, it would still
    // say that the category is not shown.
    m_categories.AttachNode(code, node);
    m_categories.SetLabel(code, label);
    if (!m_bBatch) {
        // SortChildren passes over a parent marked as sorted, so the mark must go first. During a
        // batch the single sort at the end does the work.
        SetSortedFlag(m_hRoot, FALSE);
        SortChildren(m_hRoot, FALSE);
    }
    return node;
}

HTREEITEM CDicoView::CreatePrefixCategory(const CString& prefix)
{
    if (m_bFrozen || !m_hRoot)
        return nullptr;
    // Prefix categories have code 0 in common, so the label is what identifies them.
    if (HTREEITEM node = m_categories.GetNodeOfLabel(prefix))
        return node;
    auto* item = new CVrItem;
    item->Set(prefix, kDicoCategory, nullptr);
    const HTREEITEM node = InsertNode(item, m_hRoot);
    if (!node)
        return nullptr;
    // A prefix seen before may still be in the index without a node; appending it again would make
    // a second entry with the same label.
    if (!m_categories.HasLabel(prefix))
        m_categories.Append(0, prefix);
    m_categories.AttachNode(prefix, node);
    if (!m_bBatch) {
        SetSortedFlag(m_hRoot, FALSE);
        SortChildren(m_hRoot, FALSE);
    }
    return node;
}

void CDicoView::BuildPrefixCategories()
{
    if (m_bFrozen)
        return;
    // The active-model option wins over the open-models one; with neither, prefixes come from all
    // the models.
    const int scope = m_options.bActiveModel ? CProject::kActiveModel
                      : m_options.bOpenModels ? CProject::kUnloadedModels
                                              : CProject::kAllModels;
    CStringArray prefixes;
    Project().CollectActivityPrefixes(prefixes, scope);
    for (int i = 0; i < prefixes.GetSize(); ++i)
        CreatePrefixCategory(prefixes[i]);
    // In a batch CreatePrefixCategory neither sorts nor clears the root's mark, so the sort is
    // forced here.
    SortChildren(m_hRoot, TRUE);
    RedrawTree();
}

void CDicoView::RemoveEmptyCategories()
{
    if (m_bFrozen || m_options.bEmptyKinds)
        return;
    for (int i = 0; i < m_categories.GetCount(); ++i) {
        CIndexCategorieDico* entry = m_categories.GetAt(i);
        // Names still waiting to become entries are in m_names already, so a category that was
        // only noted is not taken for empty.
        if (!entry->m_hItem || !entry->m_names.IsEmpty())
            continue;
        const HTREEITEM node = entry->m_hItem;
        // Only the node goes. The index entry stays, without a handle, so the category can be
        // shown again later.
        entry->m_hItem = nullptr;
        m_categories.AttachNode(entry->m_strLabel, nullptr);
        DeleteNode(node);
    }
}

CString CDicoView::GetKindLabel(WORD typeCode) const
{
    const CIndexCategorieDico* entry = m_categories.FindByCode(static_cast<SHORT>(typeCode));
    // A category that is not shown gives an empty label, even if its index entry still has one.
    return entry && entry->m_hItem ? entry->m_strLabel : CString();
}

HTREEITEM CDicoView::CategoryOf(WORD typeCode, const CString& name, BOOL prefixPass) const
{
    // A kind is found by its code, a prefix by its label. A name without a prefix has no category
    // in the prefix pass.
    if (!prefixPass)
        return m_categories.GetNodeOfCode(static_cast<SHORT>(typeCode));
    const CString prefix = Prefix(name);
    return prefix.IsEmpty() ? nullptr : m_categories.GetNodeOfLabel(prefix);
}

CString CDicoView::KeyOf(WORD typeCode, const CString& name, BOOL prefixPass) const
{
    // Entries of type 66 are filed under two different keys: the formatted name in their kind's
    // category and the plain name in the prefix category. Insertion, look-up and removal must all
    // use this method, or an entry filed under one key would be sought under the other.
    return typeCode == 66 && !prefixPass ? Project().FormatObjectName(typeCode, name) : name;
}

HTREEITEM CDicoView::KeyedEntry(WORD typeCode, const CString& name, BOOL prefixPass) const
{
    // No category means no entry, so the answer is null without a look-up.
    const HTREEITEM category = CategoryOf(typeCode, name, prefixPass);
    return category ? m_categories.LookupName(category, KeyOf(typeCode, name, prefixPass)) : nullptr;
}

// ---------------------------------------------------------------------------
// Reset and rebuild

BOOL CDicoView::PassesModelFilters(CDocumentHeader* header, WORD) const
{
    if (!header)
        return FALSE;
    CMessageDoc* active = ActiveOrMockupDocument();
    if (m_options.bActiveModel || m_options.bActiveSubModel) {
        // With an active-model option, the model of the active mock-up can also be the one that
        // passes.
        if (!active || active->GetHeader() != header)
            return FALSE;
    }
    const BOOL open = header->GetDocument() != nullptr;
    const BOOL listed = Project().FindDocument(header->GetFullPath()) != nullptr;
    // Without a choice between open and workspace models, the tests below do not apply, that of
    // the model kind included.
    if (!m_options.bOpenModels && !m_options.bWorkspaceModels)
        return TRUE;
    // Both options together accept a model that is open or listed. A closed model listed in the
    // project passes with both options or with the workspace one alone, but not with the open one
    // alone.
    if (m_options.bOpenModels && m_options.bWorkspaceModels) {
        if (!open && !listed)
            return FALSE;
    } else if (m_options.bOpenModels) {
        if (!open)
            return FALSE;
    } else if (!listed) {
        return FALSE;
    }
    // The kind counts only while a diagram view is active, since that view gives the kind to
    // compare with.
    if (m_options.bSameKind && ActiveView() && active && header->GetModelKind() != active->GetModelKind())
        return FALSE;
    return TRUE;
}

void CDicoView::ResetTree(int kind, BOOL clear)
{
    if (m_bFrozen || !m_hRoot)
        return;
    if (clear) {
        // The nodes go first, then the index drops its handles, and the registry is emptied last
        // because the deleted records pointed to its models.
        DeleteChildren(m_hRoot);
        m_categories.DetachAll();
        m_registry.RemoveAll();
    }
    // Kind 5 is shown with the types of kind 3.
    if (kind == 5)
        kind = 3;
    CObList types;
    BOOL prefixes = FALSE;
    // Three cases: a given kind narrowed by an option collects that kind's types; otherwise,
    // without `clear`, all types are collected; otherwise, with `clear`, none are. ResetTree(0,
    // TRUE) therefore just empties the tree.
    if (kind != 0 && (m_options.bSameKind || m_options.bActiveModel || m_options.bActiveSubModel)) {
        CollectKindTypes(types, kind);
        // When a single kind is collected, prefix categories belong to kind 4 only.
        prefixes = kind == 4;
    } else if (!clear) {
        CollectKindTypes(types, 0);
        prefixes = TRUE;
    }
    for (POSITION pos = types.GetHeadPosition(); pos;) {
        auto* type = static_cast<CObjetType*>(types.GetNext(pos));
        // Noted even if no category is made now: AddObjectPass looks here for the type when the
        // first object of that kind arrives.
        m_registeredKinds.SetAt(type->m_wTypeCode, type);
        if (m_options.bEmptyKinds)
            CreateCategory(type);
    }
    if (prefixes && m_options.bEmptyKinds)
        BuildPrefixCategories();
    m_pTree->Expand(m_hRoot, TVE_EXPAND);
    // New categories leave the root's order unknown, so its mark is cleared to make the following
    // sort run.
    SetSortedFlag(m_hRoot, FALSE);
    SortChildren(m_hRoot, FALSE);
    RedrawTree();
}

// Brings the tree up to date: with a header it adds that model if the display options let it in,
// without one it fills from the models they choose. Kind 0 means that the kind is taken from the
// header or the active model.
void CDicoView::UpdateModel(CDocumentHeader* header, int kind, BOOL kindChanged)
{
    if (m_bFrozen || !m_hRoot)
        return;
    CWaitCursor wait;
    // From here on nodes are appended and not sorted, and FillEntries uses its memo. The flag must
    // be off again when the method ends.
    m_bBatch = TRUE;
    CView* activeView = ActiveView();
    CMessageDoc* active = ActiveOrMockupDocument();
    // The model of the active mock-up stands in for a missing diagram view: its first view.
    if (!activeView && active) {
        POSITION first = active->GetFirstViewPosition();
        activeView = first ? dynamic_cast<CView*>(active->GetNextView(first)) : nullptr;
    }
    if (kind == 0)
        kind = header ? header->GetModelKind() : active ? active->GetModelKind() : 0;
    // A lambda, so that its early returns still reach the lines after the call, which end the
    // batch, redraw the tree and refresh the cross-references.
    auto fill = [&] {
        // The registry knows each model already filled in, and a second fill would double its
        // entries. The sub-model option is exempt because it rebuilds the tree below.
        if (!m_options.bActiveSubModel && header && m_registry.Find(header->GetPathName()))
            return; // already listed
        if (m_options.bActiveModel || m_options.bActiveSubModel) {
            CDocumentHeader* shown = active ? active->GetHeader() : nullptr;
            if (!shown || (header && header != shown)) {
                ResetTree(0, TRUE);
                return;
            }
            // With an active-model option, the tree is cleared and filled from the active model
            // alone.
            ResetTree(kind, TRUE);
            header = shown;
        }
        if (m_options.bOpenModels || m_options.bWorkspaceModels) {
            if (header) {
                const BOOL open = header->GetDocument() != nullptr;
                const BOOL listed = Project().FindDocument(header->GetFullPath()) != nullptr;
                // A closed model is turned away when only open models are wanted, or when both
                // options are on and the project does not list it.
                if (!open) {
                    if (m_options.bOpenModels && m_options.bWorkspaceModels && !listed)
                        return;
                    if (m_options.bOpenModels && !m_options.bWorkspaceModels)
                        return;
                }
                if (m_options.bWorkspaceModels && !m_options.bOpenModels && !listed)
                    return;
                if (m_options.bSameKind && (!activeView || !active || active->GetModelKind() != kind))
                    return;
                if (kindChanged && m_options.bSameKind) {
                    ResetTree(kind, TRUE);
                    // After a change of kind the old contents no longer fit. The tree is cleared,
                    // and the null header makes FillEntries go through all the models and not just
                    // this one.
                    header = nullptr;
                } else {
                    // One more model: what is listed stays, and only the types and categories it
                    // may need are prepared.
                    ResetTree(kind, FALSE);
                }
            } else {
                ResetTree(0, TRUE);
                // These options depend on an active view, so without one the tree is left cleared.
                if ((m_options.bSameKind || (m_options.bOpenModels && !m_options.bWorkspaceModels)) && !activeView)
                    return;
                // Without the same-kind option the active model's kind must not narrow the fill.
                if (!m_options.bSameKind)
                    kind = 0;
                ResetTree(kind, FALSE);
            }
        }
        FillEntries(header, kind);
        // A fill can leave categories without a name; they go now unless the options ask to see
        // them.
        if (!m_options.bEmptyKinds)
            RemoveEmptyCategories();
        m_bBatch = FALSE;
        m_pTree->Expand(m_hRoot, TVE_EXPAND);
        // Categories were appended in the order they were met, so the root is marked unsorted and
        // then sorted once.
        SetSortedFlag(m_hRoot, FALSE);
        SortChildren(m_hRoot, FALSE);
    };
    fill();
    // Needed for the early returns of the lambda, which leave the batch flag on.
    m_bBatch = FALSE;
    RedrawTree();
    RefreshCrossReferences(FALSE);
}

void CDicoView::RefreshTree() { UpdateModel(nullptr, 0, FALSE); }

void CDicoView::Rebuild()
{
    // UpdateModel clears the tree only under some of the options. It is cleared here first, so
    // that the fill does not add to old entries.
    ResetTree(0, TRUE);
    UpdateModel(nullptr, 0, FALSE);
}

// Nothing removes a model entry or a header while a rebuild fills the tree,
// and nothing sorts: a model's entry, its header and a parent's unsorted
// mark, once found or made, hold until the fill ends. The fill goes model
// by model, and each object's entries follow its own: remembering the last
// model, the categories marked (a model's objects go from one to another)
// and the last entry marked or made (a new entry has no mark to take off)
// spares almost every look-up. The labels of the model and sub-model
// entries are read once.
struct CDicoView::FillMemo {
    // The path, model and header are set together by ModelOfPath and hold for one path at a time.
    CString path;
    CModeleDico* model = nullptr;
    CDocumentHeader* header = nullptr;
    std::vector<HTREEITEM> categories;
    // The object entry made or marked last. Model entries follow their object entry directly, so
    // one handle is enough.
    HTREEITEM last = nullptr;
    CIndexCategorieDico* category = nullptr; // the last category filed in
    CString modelLabel = AfxLoadString(kIdsModelLabel);
    CString subModelLabel = AfxLoadString(kIdsSubModelLabel);

    // Marks the parent of an entry of `kind` unsorted unless it is known to be.
    BOOL Unsorted(HTREEITEM parent, int kind) const
    {
        // Object entries have a category as parent, and a fill goes back and forth between
        // categories, hence a list for them and a single handle for the rest.
        if (kind != kDicoObject)
            return parent == last;
        return std::find(categories.begin(), categories.end(), parent) != categories.end();
    }
    void NoteUnsorted(HTREEITEM parent, int kind)
    {
        if (kind == kDicoObject)
            categories.push_back(parent);
        else
            last = parent;
    }
};

void CDicoView::FillEntries(CDocumentHeader* header, int kind)
{
    FillMemo memo;
    // Puts the former memo back however the method ends; m_pFill must not point to the local memo
    // after the return.
    struct Scope {
        CDicoView& view;
        FillMemo* previous;
        ~Scope() { view.m_pFill = previous; }
    } scope{*this, m_pFill};
    // Outside a batch there is no memo, and AddObject then makes its entries at once.
    m_pFill = m_bBatch ? &memo : nullptr;
    CVuePartielle* subModel = m_options.bActiveSubModel ? ActiveSubModel() : nullptr;
    // Enters the model even if it turns out to have no objects, so that UpdateModel finds it as
    // already listed next time.
    if (header)
        m_registry.FindOrAdd(header->GetPathName());
    // The registrations come header by header: each header's path is asked once.
    const CDocumentHeader* pathOf = nullptr;
    CString path;
    const auto add = [&](CProjectObject* registration) {
        // When a single model is filled, its header serves for every registration; otherwise each
        // registration gives its own.
        const CDocumentHeader* own = header ? header : registration->GetHeader();
        if (own != pathOf || !own) {
            pathOf = own;
            path = own ? own->GetPathName() : CString();
        }
        // In the invisible-only mode AddObject refuses what is not forced, so the fill passes that
        // option itself as the force flag.
        AddObject(registration->GetTypeCode(), registration, path, m_options.bInvisibleOnly);
    };
    // Each name falls anywhere in its category's index: its place there is
    // asked of memory as the registration comes, and the registration filed
    // a few turns later, in the order they came, so that the fill does not
    // wait for it (a cache miss each, a fifth of a workspace's fill).
    constexpr size_t kNamesAhead = 2;
    // A ring of two. The third registration lands on the slot of the first, which is filed just
    // before being replaced, so filing runs two behind arrival but in the same order.
    CProjectObject* waiting[kNamesAhead] = {};
    size_t taken = 0;
    Project().VisitRegistrations(0, CString(), header, m_options.bWorkspaceModels, m_options.bOpenModels,
                                 m_options.bInvisibleOnly, subModel, static_cast<WORD>(kind),
                                 [&](CProjectObject* registration) {
                                     const WORD code = registration->GetTypeCode();
                                     if (code != 66) // whose key is its formatted name
                                         if (const CIndexCategorieDico* category =
                                                 m_categories.FindByCode(static_cast<SHORT>(code)))
                                             category->m_names.Prefetch(registration->GetName());
                                     CProjectObject*& slot = waiting[taken++ % kNamesAhead];
                                     if (taken > kNamesAhead)
                                         add(slot);
                                     slot = registration;
                                 });
    // Files what still waits, oldest first. After five registrations i runs from 3 to 4 and takes
    // slots 1 and 0, the fourth and the fifth; after a single one it takes slot 0 alone.
    for (size_t i = taken > kNamesAhead ? taken - kNamesAhead : 0; i < taken; ++i)
        add(waiting[i % kNamesAhead]);
    // A batch is sorted by its caller at the end; a fill outside a batch does it here.
    if (!m_bBatch) {
        m_pTree->Expand(m_hRoot, TVE_EXPAND);
        SetSortedFlag(m_hRoot, FALSE);
        SortChildren(m_hRoot, FALSE);
    }
}

// ---------------------------------------------------------------------------
// Incremental operations

HTREEITEM CDicoView::AddObject(WORD typeCode, CProjectObject* registration, const CString& path, BOOL force)
{
    if (m_bFrozen || !registration || !m_hRoot)
        return nullptr;
    // During a batch UpdateModel refreshes the list once at the end, not once per object.
    if (!m_bBatch)
        RefreshCrossReferences(TRUE);
    // The invisible-only list takes an object only from a fill or from a caller that knows it has
    // no figure left, and both of these force it.
    if (m_options.bInvisibleOnly && !force)
        return nullptr;
    CDocumentHeader* header = registration->GetHeader();
    // Type 73 is listed only for models of kind 4, and without a header the kind cannot be known.
    if (typeCode == 73 && (!header || header->GetModelKind() != 4))
        return nullptr;
    // Objects of type 6 whose name ends in ")_*" are never listed.
    if (typeCode == 6 && EndsWith(registration->GetName(), ")_*"))
        return nullptr;
    // A fill has already chosen its models by the same options when it visited the registrations,
    // and a paste is let through as it is.
    if (!m_bBatch && !m_bPasting && !PassesModelFilters(header, typeCode))
        return nullptr;
    // The prefix entry comes in addition; the entry returned is the one under the kind.
    if (typeCode == 66)
        AddObjectPass(typeCode, registration, path, force, TRUE);
    return AddObjectPass(typeCode, registration, path, force, FALSE);
}

HTREEITEM CDicoView::AddObjectPass(WORD typeCode, CProjectObject* registration, const CString& path, BOOL,
                                   BOOL prefixPass)
{
    const CString name = registration->GetName();
    HTREEITEM category = nullptr;
    if (prefixPass) {
        const CString prefix = Prefix(name);
        // Without a point in its name the object is listed under its kind alone.
        if (prefix.IsEmpty())
            return nullptr;
        category = CreatePrefixCategory(prefix);
    } else {
        category = m_categories.GetNodeOfCode(static_cast<SHORT>(typeCode));
        if (!category) {
            void* kind = nullptr;
            // The types noted by ResetTree come first, then the application's registry, from which
            // link types are not accepted. With no type found CreateCategory gives null and the
            // object is left out.
            const CObjetType* type = m_registeredKinds.Lookup(typeCode, kind) ? static_cast<CObjetType*>(kind)
                                                                              : nullptr;
            if (!type)
                if (CTypeRegistryHost* app = GetTypeRegistryHost())
                    if (CObjetType* known = app->GetObjetType(typeCode); known && !known->m_bLink)
                        type = known;
            category = CreateCategory(type);
        }
    }
    if (!category)
        return nullptr;
    // InsertEntry falls back on this category for an object entry that comes without a parent.
    m_hCurrentCategory = category;
    const CString key = KeyOf(typeCode, name, prefixPass);
    void** slot = nullptr;
    // Filing for later needs a memo, a model path and a key. Without a path the models have to be
    // collected by name, which is done at once further down.
    if (m_pFill && m_bBatch && !path.IsEmpty() && !key.IsEmpty()) {
        // A fill files the object by its name and leaves its entry, and its
        // model entries, to be made with the category's others.
        slot = FillSlot(category, key);
        CDocumentHeader* header = nullptr;
        // Null here means that the object is filed and its entry still to be made, not that it was
        // refused.
        if (slot && FilePending(category, slot, typeCode, name,
                                CItemDico::DeferredModel{ModelOfPath(path, header), registration->IsSubscribed() != 0,
                                                         registration->IsReferent() != 0}))
            return nullptr;
    } else if (!key.IsEmpty()) {
        // The slot is the place in the index where the name's node is kept; writing the new node
        // there spares a second look-up.
        slot = m_categories.NameSlot(category, key);
    }
    HTREEITEM entry = slot ? static_cast<HTREEITEM>(*slot) : m_categories.LookupName(category, key);
    CItemDico* made = nullptr;
    if (!entry) {
        made = new CItemDico(static_cast<SHORT>(typeCode), name, kDicoObject);
        // With a slot the name is already in the index, so InsertEntry is told not to register it
        // again.
        entry = InsertEntry(made, category, key, slot != nullptr);
        if (slot && entry)
            *slot = entry;
        else if (slot)
            m_categories.RemoveName(category, key);
    }
    if (!entry)
        return nullptr;
    // A fill leaves the model entries of the objects it lists to be made when
    // their object entry is first opened or read: a workspace lists a hundred
    // thousand, under categories few are opened.
    CItemDico* deferring = !m_pFill || !m_bBatch || path.IsEmpty() ? nullptr : made ? made : GetItemDico(entry);
    // Models are put off for a new entry or for one that is already putting some off. An entry
    // whose model entries exist gets the next one directly.
    if (deferring && (made || deferring->GetDeferredCount() > 0)) {
        CDocumentHeader* header = nullptr;
        deferring->DeferModel(CItemDico::DeferredModel{ModelOfPath(path, header), registration->IsSubscribed() != 0,
                                                       registration->IsReferent() != 0});
        // The first deferred model announces the children to the tree; the later ones join it.
        if (deferring->GetDeferredCount() == 1)
            m_pTree->DeferChildren(entry);
    } else if (!path.IsEmpty()) {
        AddModelEntry(entry, typeCode, name, path, registration->IsSubscribed() != 0,
                      registration->IsReferent() != 0, registration);
    } else {
        // No path: the object is listed under every model found to hold that name. The
        // subscription marks start out as FALSE because no single registration stands for all
        // those models.
        CStringList paths;
        Project().CollectObjectModelPaths(typeCode, name, paths, m_options.bOpenModels, m_options.bInvisibleOnly);
        for (POSITION pos = paths.GetHeadPosition(); pos;)
            AddModelEntry(entry, typeCode, name, paths.GetNext(pos), FALSE, FALSE);
    }
    return entry;
}

void CDicoView::AddModelEntry(HTREEITEM objectEntry, WORD typeCode, const CString& name, const CString& path,
                              BOOL subscribed, BOOL reference, const CProjectObject* registration)
{
    CDocumentHeader* header = nullptr;
    // Also sets `header`, which stays null for a model the project does not know.
    CModeleDico* model = ModelOfPath(path, header);
    auto* record = new CItemDico(static_cast<SHORT>(typeCode), name, kDicoModel);
    record->m_pModel = model;
    record->m_bSubscribed = subscribed;
    record->m_bReference = reference;
    const HTREEITEM node = InsertEntry(record, objectEntry, CString());
    if (!node)
        return;
    CStringList subModels;
    // The registration gives its sub-models directly if it belongs to this very model and type.
    // Entries made later from deferred models come without one and are looked up by name.
    if (registration && header && registration->GetHeader() == header && registration->GetTypeCode() == typeCode)
        CProject::CollectRegistrationSubModels(registration, subModels);
    else
        CProject::CollectHeaderSubModels(header, typeCode, name, subModels);
    for (POSITION pos = subModels.GetHeadPosition(); pos;) {
        auto* sub = new CItemDico(static_cast<SHORT>(typeCode), name, kDicoSubModel);
        sub->m_pModel = model;
        // Records point to the registry's sub-model instead of keeping its name; this is why
        // RenameSubModel only has to change the registry.
        sub->m_subModel = model->AddSubModel(subModels.GetNext(pos));
        InsertEntry(sub, node, CString());
    }
}

CModeleDico* CDicoView::ModelOfPath(const CString& path, CDocumentHeader*& header)
{
    // A fill goes model by model, so the same path usually comes many times in a row and is
    // answered from the memo.
    if (m_pFill && m_pFill->model && m_pFill->path == path) {
        header = m_pFill->header;
        return m_pFill->model;
    }
    CModeleDico* model = m_registry.FindOrAdd(path);
    // The caller always gets the header that goes with the path, either from here or from the
    // memo.
    header = Project().FindModelHeader(path);
    if (m_pFill) {
        m_pFill->path = path;
        m_pFill->model = model;
        m_pFill->header = header;
    }
    return model;
}

void** CDicoView::FillSlot(HTREEITEM category, const CString& key)
{
    // Called during a fill only, since it relies on the memo. It keeps the last category, because
    // neighbouring objects often share one.
    if (!m_pFill->category || m_pFill->category->m_hItem != category)
        m_pFill->category = m_categories.FindByNode(category);
    return m_pFill->category ? m_categories.PendingSlot(*m_pFill->category, key) : nullptr;
}

// Notes an object of a fill instead of making its entry. FALSE tells the caller to go on and make
// or complete a real entry.
BOOL CDicoView::FilePending(HTREEITEM category, void** place, WORD typeCode, const CString& name,
                            const CItemDico::DeferredModel& model)
{
    CIndexCategorieDico& index = *m_pFill->category;
    if (*place) {
        const std::size_t number = CIndexCategorieDico::PendingNumber(*place);
        // The place holds a real node, so the entry exists and the caller adds the model to it.
        if (number == CIndexCategorieDico::kNotPending)
            return FALSE;
        // The name is waiting already: only this further model is noted, with the number of the
        // waiting entry it belongs to.
        index.m_pendingModels.emplace_back(number, model);
        return TRUE;
    }
    if (index.m_pending.empty()) {
        // A category shown open takes its new entries as they come.
        if (m_pTree->GetItemState(category, TVIS_EXPANDED) & TVIS_EXPANDED)
            return FALSE;
        // Once per category, with the first waiting entry, so that the tree asks for the children
        // when they are needed.
        m_pTree->DeferChildren(category);
    }
    *place = CIndexCategorieDico::PendingValue(index.m_pending.size());
    // The number put in the place is the size before this line, so it is the index of the new
    // element: the first name gets 0, the second 1. A second model for the first name is then
    // noted as the pair of 0 and that model.
    index.m_pending.push_back({name, place, typeCode, model});
    // As an entry put in it would.
    if (!m_pFill->Unsorted(category, kDicoObject)) {
        SetSortedFlag(category, FALSE);
        m_pFill->NoteUnsorted(category, kDicoObject);
    }
    return TRUE;
}

// Turns the waiting names of a category into tree entries. Their own model entries stay deferred
// until MakeModelEntries is called for them.
void CDicoView::MakeCategoryEntries(CIndexCategorieDico& category)
{
    if (category.m_pending.empty())
        return;
    std::vector<CIndexCategorieDico::PendingEntry> pending;
    std::vector<std::pair<std::size_t, CItemDico::DeferredModel>> models;
    // Taken out before any node is made, so a nested call for the same category finds nothing
    // waiting and makes nothing twice.
    pending.swap(category.m_pending);
    models.swap(category.m_pendingModels);
    std::vector<CItemDico*> records;
    records.reserve(pending.size());
    for (const CIndexCategorieDico::PendingEntry& each : pending) {
        // Records are made in the order of `pending`, so the number of a waiting entry is also the
        // index of its record.
        records.push_back(new CItemDico(static_cast<SHORT>(each.typeCode), each.name, kDicoObject));
        records.back()->DeferModel(each.model);
    }
    // Further models are attached by that number. They come after each entry's first model, in the
    // order the fill met them.
    for (const auto& [number, model] : models)
        records[number]->DeferModel(model);
    // As the fill would have made them: in its order, each at the end of
    // the category, their model entries left to be made in turn. The
    // entries were there already for whoever froze the view.
    FillMemo memo;
    FillMemo* const previousFill = std::exchange(m_pFill, &memo);
    const BOOL previousBatch = std::exchange(m_bBatch, TRUE);
    // InsertEntry refuses to work while the view is frozen. The entries count as already present,
    // so the freeze is lifted for this loop only.
    const BOOL previousFrozen = std::exchange(m_bFrozen, FALSE);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // Given as filed, because the fill has already put the name in the index; only its place
        // still has to receive the node, below.
        const HTREEITEM entry = InsertEntry(records[i], category.m_hItem, CString(), TRUE);
        if (!entry) {
            // Under its prefix an activity is filed by its name, under its kind by its formatted name.
            const WORD typeCode = pending[i].typeCode;
            // No node came of it, so the name leaves the index, under the same key it was filed
            // with. The category's code tells which one: it differs from the object's type in a
            // prefix category.
            category.m_names.RemoveKey(KeyOf(typeCode, pending[i].name, category.m_nTypeCode != typeCode));
            continue;
        }
        *pending[i].place = entry;
        // Each new entry has at least one deferred model, so the tree has to know that children
        // will follow.
        m_pTree->DeferChildren(entry);
    }
    m_bFrozen = previousFrozen;
    m_bBatch = previousBatch;
    m_pFill = previousFill;
    // Their room serves the next fill.
    if (category.m_pending.empty()) {
        pending.clear();
        models.clear();
        category.m_pending.swap(pending);
        category.m_pendingModels.swap(models);
    }
}

void CDicoView::MakeModelEntries(HTREEITEM objectEntry)
{
    CItemDico* record = GetItemDico(objectEntry);
    // Covers nodes without a record and entries whose models have been made already.
    if (!record || record->GetDeferredCount() == 0)
        return;
    if (m_bFrozen) {
        m_pTree->DeferChildren(objectEntry); // made once the dictionary may change again
        return;
    }
    // Taking the list empties it in the record, so a second call makes nothing.
    const std::vector<CItemDico::DeferredModel> deferred = record->TakeDeferredModels();
    const WORD typeCode = static_cast<WORD>(record->m_nTypeCode);
    const CString name = record->m_strName;
    for (const CItemDico::DeferredModel& model : deferred)
        if (m_registry.Holds(model.model))
            AddModelEntry(objectEntry, typeCode, name, model.model->GetPath(), model.subscribed, model.reference);
}

// Makes the tree node for a record and takes the record over, deleting it when it is refused.
// `filed` says that the caller looks after the name index itself.
HTREEITEM CDicoView::InsertEntry(CItemDico* record, HTREEITEM parent, const CString& key, BOOL filed)
{
    if (m_bFrozen || !record) {
        delete record;
        return nullptr;
    }
    const BOOL batch = m_pFill && m_bBatch;
    CString label;
    switch (record->m_nEntryKind) {
    case kDicoObject:
        // Only an object entry can do without a parent: it goes to the category used last.
        if (!parent)
            parent = m_hCurrentCategory;
        label = record->m_strName;
        break;
    // In a fill the label comes from the memo, which saves loading the same string for each entry.
    case kDicoModel: label = batch ? m_pFill->modelLabel : AfxLoadString(kIdsModelLabel); break;
    default: label = batch ? m_pFill->subModelLabel : AfxLoadString(kIdsSubModelLabel); break;
    }
    if (!parent) {
        delete record;
        return nullptr;
    }
    auto* item = new CVrItem;
    // The record now belongs to the item's data and goes when the item's data is freed.
    item->Set(label, record->m_nEntryKind, new CVrItemData(record));
    const HTREEITEM node = InsertNode(item, parent);
    if (!node)
        return nullptr;
    // Object entries are looked up by name, so they must be in the index. An empty key stands for
    // the record's own name.
    if (record->m_nEntryKind == kDicoObject && !filed)
        m_categories.RegisterName(parent, key.IsEmpty() ? record->m_strName : key, node);
    // In a batch, sub-model entries do not take the sorted mark off their model entry.
    if (record->m_nEntryKind != kDicoSubModel || !m_bBatch) {
        if (!batch) {
            SetSortedFlag(parent, FALSE);
        } else if (!m_pFill->Unsorted(parent, record->m_nEntryKind)) {
            // The memo remembers that the mark is off, so the next entry under the same parent
            // skips the work.
            SetSortedFlag(parent, FALSE);
            m_pFill->NoteUnsorted(parent, record->m_nEntryKind);
        }
    }
    // A new node carries no sorted mark, so its children can be added without clearing one.
    if (batch && record->m_nEntryKind == kDicoObject)
        m_pFill->last = node;
    if (!m_bBatch && !IsSorted(parent))
        SortChildren(parent, FALSE);
    return node;
}

HTREEITEM CDicoView::FindChildEntry(HTREEITEM parent, const CString& text, int entryKind) const
{
    if (m_bFrozen || !parent)
        return nullptr;
    // Objects can be very many, so they go through the name index, and `text` must be the key made
    // by KeyOf. The few entries below them are compared one by one.
    if (entryKind == kDicoObject)
        return m_categories.LookupName(parent, text);
    for (HTREEITEM child = m_pTree->GetChildItem(parent); child; child = m_pTree->GetNextSiblingItem(child)) {
        const CItemDico* record = GetItemDico(child);
        if (!record || record->m_nEntryKind != entryKind)
            continue;
        // A model entry is known by its path and a sub-model entry by its name, both without
        // regard to case.
        const CString shown = entryKind == kDicoModel ? record->GetModelPath() : record->GetSubModelName();
        if (shown.CompareNoCase(text) == 0)
            return child;
    }
    return nullptr;
}

HTREEITEM CDicoView::FindObjectEntry(WORD typeCode, const CString& name) const
{
    // For type 66 only the prefix category is searched, so a name without a prefix finds nothing
    // here.
    const HTREEITEM category = CategoryOf(typeCode, name, typeCode == 66);
    if (!category)
        return nullptr;
    for (HTREEITEM child = m_pTree->GetChildItem(category); child; child = m_pTree->GetNextSiblingItem(child)) {
        const CItemDico* record = GetItemDico(child);
        // Compares the names in the records, not the index keys, so the plain name is enough for
        // type 66 as well.
        if (record && record->m_strName.CompareNoCase(name) == 0)
            return child;
    }
    return nullptr;
}

HTREEITEM CDicoView::FindEntryOfRecord(const CItemDico& record) const
{
    const CString name = record.m_strName;
    const WORD typeCode = static_cast<WORD>(record.m_nTypeCode);
    // Goes down one level at a time, from object to model to sub-model, and stops at the level of
    // the record. If a level is missing, the answer is null and not the entry above it.
    const HTREEITEM entry = KeyedEntry(typeCode, name, FALSE);
    if (!entry || record.m_nEntryKind == kDicoObject)
        return record.m_nEntryKind == kDicoObject ? entry : nullptr;
    // The record's model must be one of this registry's entries still alive.
    if (!record.m_pModel || !m_registry.Holds(record.m_pModel))
        return nullptr;
    const HTREEITEM model = FindChildEntry(entry, record.m_pModel->GetPath(), kDicoModel);
    if (!model || record.m_nEntryKind == kDicoModel)
        return record.m_nEntryKind == kDicoModel ? model : nullptr;
    if (!record.m_subModel)
        return nullptr;
    return FindChildEntry(model, record.GetSubModelName(), kDicoSubModel);
}

BOOL CDicoView::RemoveObject(WORD typeCode, const CString& name, const CString& path)
{
    // TRUE here means that there is nothing to remove; FALSE is kept for an object that was not
    // found.
    if (m_bFrozen || !m_hRoot)
        return TRUE;
    RefreshCrossReferences(TRUE);
    // Both places of a type 66 object are cleared, and the answer is that of the kind category.
    if (typeCode == 66)
        RemoveObjectPass(typeCode, name, path, TRUE);
    return RemoveObjectPass(typeCode, name, path, FALSE);
}

BOOL CDicoView::RemoveObjectPass(WORD typeCode, const CString& name, const CString& path, BOOL prefixPass)
{
    const HTREEITEM category = CategoryOf(typeCode, name, prefixPass);
    const CString key = KeyOf(typeCode, name, prefixPass);
    const HTREEITEM entry = category ? m_categories.LookupName(category, key) : nullptr;
    if (!entry)
        return FALSE;
    // With several models just one model entry goes; with the last one the object entry goes as
    // well. For an object in A and B, removing A leaves it under B, and removing B deletes it
    // along with its name.
    if (m_pTree->CountChildItems(entry) > 1) {
        if (HTREEITEM model = FindChildEntry(entry, path, kDicoModel))
            DeleteNode(model);
        return TRUE;
    }
    DeleteNode(entry);
    // The name has to go with its node, or later look-ups would return a deleted entry.
    m_categories.RemoveName(category, key);
    if (m_categories.GetNameCount(category) == 0 && !m_options.bEmptyKinds)
        RemoveEmptyCategories();
    return TRUE;
}

void CDicoView::RefreshObject(WORD typeCode, CProjectObject* registration, const CString& upperOldName,
                              const CString& path)
{
    if (m_bFrozen || !registration || !m_hRoot)
        return;
    if (typeCode == 66)
        RefreshObjectPass(typeCode, registration, upperOldName, path, TRUE);
    RefreshObjectPass(typeCode, registration, upperOldName, path, FALSE);
}

void CDicoView::RefreshObjectPass(WORD typeCode, CProjectObject* registration, const CString& upperOldName,
                                  const CString& path, BOOL prefixPass)
{
    // The entry is still filed under the old name, so the category and the key are both worked out
    // from that name.
    const HTREEITEM category = CategoryOf(typeCode, upperOldName, prefixPass);
    const CString key = KeyOf(typeCode, upperOldName, prefixPass);
    const HTREEITEM entry = category ? m_categories.LookupName(category, key) : nullptr;
    if (entry && m_categories.GetNameCount(category) > 0) {
        // If the old name still exists in some model, only this model's entry goes; otherwise the
        // whole object entry is removed.
        if (Project().CountModelsWithObject(typeCode, upperOldName, FALSE, FALSE) >= 1 && !path.IsEmpty()) {
            if (HTREEITEM model = FindChildEntry(entry, path, kDicoModel))
                DeleteNode(model);
        } else {
            DeleteNode(entry);
            m_categories.RemoveName(category, key);
        }
    }
    // The prefix pass only removes. The AddObject call of the kind pass makes both entries of a
    // type 66 object, so adding here would make the prefix one twice.
    if (prefixPass) {
        RedrawTree();
        return;
    }
    AddObject(typeCode, registration, path, FALSE);
    // The old name may have been the last of its category.
    if (!m_options.bEmptyKinds)
        RemoveEmptyCategories();
    RedrawTree();
}

HTREEITEM CDicoView::AddSubModelEntry(WORD typeCode, const CString& name, const CString& path,
                                      const CString& subModel)
{
    if (m_bFrozen || m_options.bInvisibleOnly || !m_hRoot)
        return nullptr;
    // A type 66 object has a model entry in both of its places, and each one gets the sub-model.
    if (typeCode == 66)
        AddSubModelEntryPass(typeCode, name, path, subModel, TRUE);
    return AddSubModelEntryPass(typeCode, name, path, subModel, FALSE);
}

HTREEITEM CDicoView::AddSubModelEntryPass(WORD typeCode, const CString& name, const CString& path,
                                          const CString& subModel, BOOL prefixPass)
{
    const HTREEITEM entry = KeyedEntry(typeCode, name, prefixPass);
    const HTREEITEM model = entry ? FindChildEntry(entry, path, kDicoModel) : nullptr;
    // The model entry must be there already; a sub-model alone does not bring the object into the
    // tree.
    if (!model)
        return nullptr;
    CModeleDico* registry = m_registry.FindOrAdd(path);
    auto* record = new CItemDico(static_cast<SHORT>(typeCode), name, kDicoSubModel);
    record->m_pModel = registry;
    record->m_subModel = registry->AddSubModel(subModel);
    const HTREEITEM node = InsertEntry(record, model, CString());
    RedrawTree();
    return node;
}

BOOL CDicoView::RemoveSubModelEntry(WORD typeCode, CProjectObject* registration, const CString& path,
                                    const CString& subModel, int remaining)
{
    if (m_bFrozen || !registration || !m_hRoot)
        return TRUE;
    if (m_options.bInvisibleOnly) {
        // The object has just lost its last figure, so it now belongs in the list of invisible
        // objects. It is forced in, because AddObject would refuse it in this mode.
        if (remaining == 0)
            AddObject(typeCode, registration, path, TRUE);
        return TRUE;
    }
    const CString name = registration->GetName();
    if (typeCode == 66)
        RemoveSubModelEntryPass(typeCode, name, path, subModel, TRUE);
    return RemoveSubModelEntryPass(typeCode, name, path, subModel, FALSE);
}

BOOL CDicoView::RemoveSubModelEntryPass(WORD typeCode, const CString& name, const CString& path,
                                        const CString& subModel, BOOL prefixPass)
{
    const HTREEITEM entry = KeyedEntry(typeCode, name, prefixPass);
    const HTREEITEM model = entry ? FindChildEntry(entry, path, kDicoModel) : nullptr;
    const HTREEITEM sub = model ? FindChildEntry(model, subModel, kDicoSubModel) : nullptr;
    const CItemDico* record = GetItemDico(sub);
    // An entry that is already gone counts as removed.
    if (!record)
        return TRUE;
    if (record->GetModelPath().CompareNoCase(path) != 0 || record->GetSubModelName().CompareNoCase(subModel) != 0)
        return FALSE;
    DeleteNode(sub);
    RedrawTree();
    return TRUE;
}

// Takes a whole model out of the tree. No record may still point to the registry entry when it is
// removed at the end.
void CDicoView::RemoveModelEntries(CDocumentHeader* header)
{
    if (m_bFrozen || !header || !m_hRoot)
        return;
    const CString path = header->GetPathName();
    for (POSITION pos = header->GetFirstRegistrationPosition(); pos;) {
        const CProjectObject* registration = header->GetNextRegistration(pos);
        RemoveObject(registration->GetTypeCode(), registration->GetName(), path);
    }
    // No record may keep pointing into the entry that goes: an entry the
    // walk by name did not reach (renamed meanwhile) goes too.
    if (const CModeleDico* entry = m_registry.Find(path)) {
        // The nodes are collected first and deleted afterwards, because deleting during the walk
        // would break the step to the next sibling.
        std::vector<HTREEITEM> stale;
        for (HTREEITEM category = m_pTree->GetChildItem(m_hRoot); category;
             category = m_pTree->GetNextSiblingItem(category))
            for (HTREEITEM object = m_pTree->GetChildItem(category); object;
                 object = m_pTree->GetNextSiblingItem(object))
                for (HTREEITEM model = m_pTree->GetChildItem(object); model;
                     model = m_pTree->GetNextSiblingItem(model))
                    if (const CItemDico* record = GetItemDico(model); record && record->m_pModel == entry)
                        stale.push_back(model);
        for (HTREEITEM model : stale)
            DeleteNode(model);
    }
    RedrawTree();
    // Last, since the records deleted above pointed to this entry.
    m_registry.Remove(path);
}

void CDicoView::RenameModelPath(const CString& oldPath, const CString& newPath)
{
    if (m_bFrozen)
        return;
    // The records reach the path through the registry and the texts are asked for at each display,
    // so no node has to change.
    m_registry.RenamePath(oldPath, newPath);
    RedrawTree();
}

void CDicoView::RenameSubModel(const CString& path, const CString& oldName, const CString& newName)
{
    if (m_bFrozen)
        return;
    // As for a path: the records share the registry's sub-model, and a redraw is enough to show
    // the new name.
    m_registry.RenameSubModel(path, oldName, newName);
    RedrawTree();
}

void CDicoView::UpdateSubscriptionMarks(CProjectObject* registration, BOOL repaint)
{
    if (m_bFrozen || !registration || !m_hRoot)
        return;
    // Both entries of a type 66 object carry the marks.
    if (registration->GetTypeCode() == 66)
        UpdateSubscriptionMarksPass(registration, TRUE);
    UpdateSubscriptionMarksPass(registration, FALSE);
    if (repaint)
        RedrawTree();
    RefreshCrossReferences(TRUE);
}

void CDicoView::UpdateSubscriptionMarksPass(CProjectObject* registration, BOOL prefixPass)
{
    const WORD typeCode = registration->GetTypeCode();
    const CString name = registration->GetName();
    const HTREEITEM entry = KeyedEntry(typeCode, name, prefixPass);
    const CDocumentHeader* header = registration->GetHeader();
    const HTREEITEM model = entry && header ? FindChildEntry(entry, header->GetPathName(), kDicoModel) : nullptr;
    // An object or model that is not listed gives a null record, and nothing happens. The image is
    // chosen from these marks at the next display.
    if (CItemDico* record = GetItemDico(model)) {
        record->m_bSubscribed = registration->IsSubscribed() != 0;
        record->m_bReference = registration->IsReferent() != 0;
    }
}

// ---------------------------------------------------------------------------
// Sorting

void CDicoView::SortChildren(HTREEITEM node, BOOL force)
{
    // Work is done only for an unsorted node or on demand, so code that changes the children must
    // clear the mark first.
    if (!node || (IsSorted(node) && !force))
        return;
    // OnItemExpanding returns at once while this is set, so a notice sent during the sort does not
    // start another one.
    m_bSorting = TRUE;
    m_pTree->SortChildren(node);
    m_bSorting = FALSE;
    SetSortedFlag(node, TRUE);
}

// Sorts a node and what lies below it; a null node stands for the whole tree.
void CDicoView::SortBranch(HTREEITEM node, BOOL onlyExpanded, BOOL force)
{
    if (!node)
        node = m_hRoot;
    if (!node)
        return;
    SortChildren(node, force);
    for (HTREEITEM child = m_pTree->GetChildItem(node); child; child = m_pTree->GetNextSiblingItem(child)) {
        if (!onlyExpanded || (m_pTree->GetItemState(child, TVIS_EXPANDED) & TVIS_EXPANDED))
            SortBranch(child, onlyExpanded, force);
        else if (force)
            SetSortedFlag(child, FALSE);
    }
}

// ---------------------------------------------------------------------------
// Finding and selecting

void CDicoView::SelectObjectEntry(const CMessageObject* object, const CString& path, const CString& subModel)
{
    if (!object)
        return;
    HTREEITEM node = FindObjectEntry(object->GetTypeCode(), object->GetName());
    if (!node)
        return;
    // Selects the deepest entry that can be found: with an unknown sub-model the model entry is
    // selected, with an unknown path the object entry.
    if (!path.IsEmpty())
        if (HTREEITEM model = FindChildEntry(node, path, kDicoModel)) {
            node = model;
            if (!subModel.IsEmpty())
                if (HTREEITEM sub = FindChildEntry(model, subModel, kDicoSubModel))
                    node = sub;
        }
    m_pTree->SelectItem(node);
    m_pTree->EnsureVisible(node);
}

void CDicoView::ShowObjectInDictionary(CFigure* figure, const CMessageDoc* document)
{
    CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    if (!object)
        return;
    // A figure outside any sub-model gives an empty name, and the model entry is selected.
    const CVuePartielle* subModel = figure->GetSubModel();
    SelectObjectEntry(object, PathOf(document), subModel ? subModel->GetName() : CString());
}

// Fills `paths` with the other models a subscription could follow. TRUE means that exactly one
// reference was found, so the choice is settled; otherwise the caller has candidates to choose
// from, or none.
BOOL CDicoView::CollectObjectModels(CStringList& paths, CProjectObject* registration)
{
    paths.RemoveAll();
    if (!registration)
        return FALSE;
    const WORD typeCode = registration->GetTypeCode();
    const CString name = registration->GetName();
    const HTREEITEM entry = KeyedEntry(typeCode, name, FALSE);
    if (!entry)
        return FALSE;
    const CDocumentHeader* own = registration->GetHeader();
    CString ownPath = own ? own->GetPathName() : CString();
    // Paths are compared in lower case throughout this method and are also returned that way.
    ownPath.MakeLower();
    CStringList references, plain;
    // The path is taken by value because it is changed to lower case here. The registration's own
    // model and repeated paths are left out.
    auto note = [&](CStringList& list, CString path) {
        path.MakeLower();
        if (path != ownPath && !list.Find(path))
            list.AddTail(path);
    };
    for (HTREEITEM model = m_pTree->GetChildItem(entry); model; model = m_pTree->GetNextSiblingItem(model)) {
        const CItemDico* record = GetItemDico(model);
        if (!record || record->m_nEntryKind != kDicoModel)
            continue;
        const CString path = record->GetModelPath();
        const CDocumentHeader* header = Project().FindModelHeader(path);
        // A model the project does not know, or one without a file path, cannot be followed.
        if (!header || header->GetFullPath().IsEmpty())
            continue;
        if (record->m_bReference) {
            note(references, path);
        } else if (record->m_bSubscribed) {
            // A subscriber points to the model it follows, and that one is the candidate.
            const CString reference = GetSubscriptionReferencePath(header, typeCode, name);
            if (!reference.IsEmpty())
                note(references, reference);
        } else {
            note(plain, path);
        }
    }
    if (!references.IsEmpty()) {
        paths.AddTail(&references);
        // The list is not empty here, so at most one means exactly one.
        return paths.GetCount() <= 1;
    }
    paths.AddTail(&plain);
    // Plain models are mere proposals, so the answer is FALSE even if there is just one.
    return FALSE;
}

BOOL CDicoView::ShowDisplayOptions()
{
    CPanneauExplorateur* pane = CPanneauExplorateur::OfWindow(this);
    // A view that is not inside an explorer pane has no options to show.
    return pane && pane->ShowDisplayOptions(CPanneauExplorateur::kDictionaryTab);
}

// ---------------------------------------------------------------------------
// Display

CString CDicoView::GetEntryText(HTREEITEM node)
{
    const CVrItem* item = GetVrItem(node);
    if (!item)
        return CString();
    switch (item->m_nKind) {
    case kDicoRoot: return item->m_strLabel;
    case kDicoCategory: {
        // The number of names is added to the label, as in "Tables (12)"; an empty category shows
        // its label alone.
        const auto count = static_cast<WORD>(m_categories.GetNameCount(item->m_strLabel));
        if (count == 0)
            return item->m_strLabel;
        CString text;
        text.Format("%s (%u)", static_cast<LPCTSTR>(item->m_strLabel), static_cast<unsigned>(count));
        return text;
    }
    default: break;
    }
    const CItemDico* record = GetItemDico(node);
    if (!record)
        return CString();
    const auto typeCode = static_cast<WORD>(record->m_nTypeCode);
    switch (record->m_nEntryKind) {
    case kDicoObject: {
        // Under a prefix category an activity shows its part after the ".".
        const BOOL prefixPass =
            typeCode == 66 && m_pTree->GetParentItem(node) != m_categories.GetNodeOfCode(static_cast<SHORT>(66));
        const BOOL oldFlag = m_bPrefixPass;
        // FormatObjectName gets no argument for this, so the pass is announced through the shared
        // flag and the member. Both go back to their former values right after the call, or other
        // names would be formatted the same way.
        const BOOL oldGlobal = SetDicoPrefixPass(prefixPass);
        m_bPrefixPass = prefixPass;
        const CString text = Project().FormatObjectName(typeCode, record->m_strName);
        m_bPrefixPass = oldFlag;
        SetDicoPrefixPass(oldGlobal);
        return text;
    }
    // The display name is worked out at each request, so a renamed model shows its new name after
    // a redraw.
    case kDicoModel: return Project().GetModelDisplayName(record->GetModelPath(), TRUE);
    case kDicoSubModel: return Project().GetSubModelDisplayName(record->GetModelPath(), record->GetSubModelName());
    default: return CString();
    }
}

void CDicoView::OnGetDispInfo(NMHDR* header)
{
    auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
    const HTREEITEM node = info->item.hItem;
    const CVrItem* item = GetVrItem(node);
    if (!item)
        return;
    if ((info->item.mask & TVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
        // The text goes through one buffer for the whole program, cut to the control's.
        static CString shared;
        shared = GetEntryText(node);
        // One character is kept for the terminator: a buffer of 260 takes at most 259 characters
        // of text.
        const int length = std::min(shared.GetLength(), info->item.cchTextMax - 1);
        std::memcpy(info->item.pszText, static_cast<LPCTSTR>(shared), static_cast<size_t>(length));
        info->item.pszText[length] = '\0';
    }
    if (info->item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
        // The images follow the order of the entry kinds, which start at 100. A model entry shows
        // 13 when subscribed and 12 when it is a reference; subscribed wins if both are set.
        int image = item->m_nKind - 100;
        if (item->m_nKind == kDicoModel)
            if (const CItemDico* record = GetItemDico(node))
                image = record->m_bSubscribed ? 13 : record->m_bReference ? 12 : image;
        info->item.iImage = image;
        // The same image for both states, so selecting an entry does not change its picture.
        info->item.iSelectedImage = image;
    }
}

void CDicoView::OnGetInfoTip(NMHDR* header)
{
    auto* tip = reinterpret_cast<NMTVGETINFOTIP*>(header);
    if (!tip->pszText || tip->cchTextMax <= 0)
        return;
    const CString text = GetEntryText(tip->hItem);
    // Cut as in OnGetDispInfo, with room left for the terminator.
    const int length = std::min(text.GetLength(), tip->cchTextMax - 1);
    std::memcpy(tip->pszText, static_cast<LPCTSTR>(text), static_cast<size_t>(length));
    tip->pszText[length] = '\0';
}

// The tests run from the nearest to the farthest: the active model first, then the open models,
// then the rest. CLR_INVALID leaves the control's own colour, as for the root and the categories.
COLORREF CDicoView::EntryColour(HTREEITEM node) const
{
    const CItemDico* record = GetItemDico(node);
    if (!record)
        return CLR_INVALID;
    const auto typeCode = static_cast<WORD>(record->m_nTypeCode);
    // With no diagram view active, the model the active mock-up takes its data from.
    if (const CMessageDoc* active = ActiveOrMockupDocument()) {
        if (record->m_nEntryKind == kDicoObject) {
            const CDocumentHeader* header = active->GetHeader();
            // An object entry takes the first colour when the active model holds an object of that
            // type and name.
            if (header && header->FindRegistrationByName(typeCode, record->m_strName))
                return m_colours[0];
        } else if (record->GetModelPath().CompareNoCase(PathOf(active)) == 0) {
            return m_colours[0];
        }
    }
    // A model or sub-model entry shows whether its model is open.
    if (record->m_nEntryKind != kDicoObject)
        return Project().IsModelOpen(record->GetModelPath()) ? m_colours[1] : m_colours[2];
    // An object found in some open model is black; one that exists in closed models only is teal.
    for (const CMessageDoc* document : GetOpenModelDocuments())
        if (document->FindObject(typeCode, record->m_strName))
            return RGB(0, 0, 0);
    return RGB(0, 128, 128);
}

LRESULT CDicoView::OnCustomDraw(NMHDR* header)
{
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    // Asks the control to notify again for each item; without this answer the item stage below
    // would never come.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    const auto node = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
    // The selected entry keeps the highlight colours while the tree has the focus, so that its
    // text stays readable.
    if ((draw->nmcd.uItemState & CDIS_SELECTED) && (draw->nmcd.uItemState & CDIS_FOCUS))
        return CDRF_DODEFAULT;
    const COLORREF colour = EntryColour(node);
    if (colour != CLR_INVALID)
        draw->clrText = colour;
    return CDRF_DODEFAULT;
}

// ---------------------------------------------------------------------------
// Interaction

HTREEITEM CDicoView::NodeUnderCursor() const
{
    CPoint point;
    // The notices handled here bring no item, so the cursor's present position is used, converted
    // from screen to tree coordinates.
    GetCursorPos(&point);
    m_pTree->ScreenToClient(&point);
    UINT flags = 0;
    const HTREEITEM node = m_pTree->HitTest(point, &flags);
    // The hit must be on the entry's image or text; its button, its indent or the space beside it
    // give null.
    return node && (flags & TVHT_ONITEM) ? node : nullptr;
}

void CDicoView::OnClick(HTREEITEM node)
{
    if (!node)
        return;
    // The menu commands act on this entry.
    m_hCurrent = node;
    const CVrItem* item = GetVrItem(node);
    if (!item || item->m_nKind == kDicoRoot || item->m_nKind == kDicoCategory) {
        ForgetLastShown();
        return;
    }
    // A model entry without children means that no sub-model shows the object, so there is no
    // figure to go to; the user is told.
    if (item->m_nKind == kDicoModel && !m_pTree->ItemHasChildren(node)) {
        AfxMessageBox(GetDLLText(kDllNoSubModel), MB_OK | MB_ICONINFORMATION);
        ForgetLastShown();
        return;
    }
    const CItemDico* record = GetItemDico(node);
    // The mock-up's model is not used here, because a figure can be shown only in a diagram.
    CMessageDoc* active = ActiveDocument();
    CMessageObject* object = record && active ? active->FindObject(static_cast<WORD>(record->m_nTypeCode),
                                                                    record->m_strName)
                                              : nullptr;
    CDiagramState* state = object ? GetFirstDiagramState(active) : nullptr;
    // The active diagram view wins over the document's first diagram state, so the figure is
    // sought in what the user is looking at.
    if (auto* view = dynamic_cast<CMessageView*>(ActiveView()))
        state = view;
    CVuePartielle* shown = state ? state->GetActiveSubModel() : nullptr;
    if (object && shown) {
        CFigure* figure = shown->FindFigureOf(object, nullptr, nullptr);
        // A further click on the object shown last moves on to its next figure.
        if (figure && g_lastShown.object == object && g_lastShown.figure) {
            // The figure after the last one shown, in drawing order, the first again after the last.
            CFigure* first = nullptr;
            CFigure* next = nullptr;
            BOOL passed = FALSE;
            int position = shown->GetFirstFigurePosition(CVuePartielle::kDrawingOrder);
            while (position >= 0) {
                CFigure* each = shown->GetNextFigure(position, CVuePartielle::kDrawingOrder);
                if (!each || each->GetModelObject() != object)
                    continue;
                if (!first)
                    first = each;
                if (passed) {
                    next = each;
                    break;
                }
                // With figures F1, F2 and F3 and F2 shown last, the flag turns on at F2 and the
                // next turn takes F3. With F3 shown last the loop ends without a next figure, and
                // F1 is taken; the same happens if the last figure is no longer there.
                passed = each == g_lastShown.figure;
            }
            figure = next ? next : first;
        }
        if (figure) {
            const CPropertiesHost* properties = GetPropertiesHost();
            // The properties follow the figure only in a window that is already visible; a click
            // does not open it.
            if (properties && properties->IsPropertiesWindowVisible())
                figure->ShowInPropertiesWindow();
            state->Notifier().SelectFigure(figure, FALSE);
            state->Notifier().CenterOnFigure(figure, 0);
            // Remembered for the next click, which compares these pointers and does not follow
            // them.
            g_lastShown = {object, figure};
        }
    }
    m_pTree->SelectItem(node);
}

void CDicoView::OnDoubleClick(HTREEITEM node)
{
    if (!node)
        return;
    m_hCurrent = node;
    const CItemDico* record = GetItemDico(node);
    // Only a sub-model entry names one place to open; on the other levels a double click just
    // refreshes.
    if (record && record->m_nEntryKind == kDicoSubModel)
        Project().ShowObject(static_cast<WORD>(record->m_nTypeCode), record->m_strName, record->GetModelPath(),
                             record->GetSubModelName(), 0);
    RefreshCrossReferences(TRUE);
    RedrawTree();
}

void CDicoView::OnRightClick()
{
    // The entry under the cursor becomes the current one without being selected; on empty space it
    // becomes null.
    m_hCurrent = NodeUnderCursor();
    CPoint point;
    GetCursorPos(&point);
    ShowContextMenu(point);
}

void CDicoView::ShowContextMenu(CPoint screenPoint)
{
    CMenu menu;
    if (!menu.LoadMenu(kMenuDictionary))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // Removes the whole run of command ids from the first to the last, so the subscription
    // commands have to keep consecutive ids within it.
    auto removeSubscriptions = [&] {
        for (UINT id = kCmdSubscribe; id <= kCmdChangeReferencePath; ++id)
            popup->DeleteMenu(id, MF_BYCOMMAND);
    };
    auto grey = [&](std::initializer_list<UINT> ids) {
        for (UINT id : ids)
            popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    };
    const CVrItem* item = GetVrItem(m_hCurrent);
    const CMessageDoc* active = ActiveView() ? ActiveDocument() : nullptr;
    int kind = item ? item->m_nKind : 0;
    if (kind == kDicoObject) {
        popup->DeleteMenu(kCmdDisplayOptions, MF_BYCOMMAND);
        // An object entry is not tied to one model, so the subscription commands need its entry
        // for the active model.
        const HTREEITEM model = GetItemDico(m_hCurrent) && active ? FindChildEntry(m_hCurrent, PathOf(active), kDicoModel)
                                                                  : nullptr;
        if (model) {
            // The current entry moves to that model entry, which is where the handlers of the
            // commands will look.
            m_hCurrent = model;
            kind = kDicoModel;
        } else {
            removeSubscriptions();
            // Matches none of the cases below: the menu is already as it should be.
            kind = -1;
        }
    }
    if (!item || kind == kDicoRoot) {
        removeSubscriptions();
    } else if (kind == kDicoCategory || kind == kDicoSubModel) {
        popup->DeleteMenu(kCmdDisplayOptions, MF_BYCOMMAND);
        removeSubscriptions();
    } else if (kind == kDicoModel) {
        // `item` is still the entry that was clicked. If that was an object entry, this command
        // was removed above.
        if (item->m_nKind == kDicoModel)
            popup->DeleteMenu(kCmdDisplayOptions, MF_BYCOMMAND);
        const CItemDico* record = GetItemDico(m_hCurrent);
        // No diagram view, or a type that cannot be subscribed to: the commands are removed and
        // not just greyed.
        if (!record || !active || !Project().IsSubscribableType(static_cast<WORD>(record->m_nTypeCode))) {
            removeSubscriptions();
        } else {
            const CDocumentHeader* header = active->GetHeader();
            const CProjectObject* registration =
                header ? header->FindRegistrationByName(static_cast<WORD>(record->m_nTypeCode), record->m_strName)
                       : nullptr;
            // What stays enabled follows from the object's role. A subscriber can unsubscribe or
            // change its reference path, a reference can drop its subscribers, and an object with
            // neither role can subscribe. An entry of another model has them all greyed.
            if (record->GetModelPath().CompareNoCase(PathOf(active)) != 0 || !registration)
                grey({kCmdSubscribe, kCmdUnsubscribe, kCmdUnsubscribeAll, kCmdChangeReferencePath});
            else if (registration->IsSubscribed())
                grey({kCmdSubscribe, kCmdUnsubscribeAll});
            else if (registration->IsReferent())
                grey({kCmdSubscribe, kCmdUnsubscribe, kCmdChangeReferencePath});
            else
                grey({kCmdUnsubscribe, kCmdUnsubscribeAll, kCmdChangeReferencePath});
        }
    }
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screenPoint.x, screenPoint.y, this);
}

void CDicoView::OnItemExpanding(NMHDR* header)
{
    // The sort itself can cause this notice, and must not be started again from within.
    if (m_bSorting)
        return;
    const auto* info = reinterpret_cast<NMTREEVIEW*>(header);
    CWaitCursor wait;
    // Children are sorted when a node is first opened, so a fill does not pay for branches nobody
    // looks at.
    if (!IsSorted(info->itemNew.hItem))
        SortChildren(info->itemNew.hItem, FALSE);
}

// Drags the sub-model entry closest to what was taken, since it names a definite place; a model
// without sub-models is carried itself. The root and the categories cannot be dragged.
void CDicoView::OnBeginDrag(NMHDR* header)
{
    const auto* info = reinterpret_cast<NMTREEVIEW*>(header);
    HTREEITEM node = info->itemNew.hItem;
    const CVrItem* item = GetVrItem(node);
    if (!item || item->m_nKind == kDicoRoot || item->m_nKind == kDicoCategory)
        return;
    auto firstSubModel = [&](HTREEITEM model) {
        const HTREEITEM sub = m_pTree->GetChildItem(model);
        return sub ? sub : model;
    };
    if (item->m_nKind == kDicoObject) {
        const HTREEITEM first = m_pTree->GetChildItem(node);
        // With a single model there is no choice to make.
        if (first && !m_pTree->GetNextSiblingItem(first)) {
            node = firstSubModel(first);
        } else if (first) {
            HTREEITEM chosen = first;
            for (HTREEITEM model = first; model; model = m_pTree->GetNextSiblingItem(model))
                if (const CItemDico* record = GetItemDico(model); record && record->m_bReference) {
                    chosen = model;
                    break;
                }
            node = firstSubModel(chosen);
        }
    } else if (item->m_nKind == kDicoModel) {
        node = firstSubModel(node);
    }
    // Covers an object entry without models, which is carried as it is, and gives up when there is
    // no item to write.
    CVrItem* carried = GetVrItem(node);
    if (!carried)
        return;
    m_bDragging = TRUE;
    m_hDragged = node;
    m_pTree->m_bDragging = TRUE;
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 4096);
    {
        CArchive ar(&file, CArchive::store);
        carried->Serialize(ar);
        // Closing the archive writes out what it still buffers, so it must come before the memory
        // is detached from the file.
        ar.Close();
    }
    COleDataSource source;
    // Detach gives up the memory block, which the data source then holds for the drop target.
    source.CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(AfxLoadString(kIdsTreeItemFormat))),
                           file.Detach());
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    // DoDragDrop returns only when the drag is over, dropped or cancelled, so the drag state can
    // be cleared here in both cases.
    m_bDragging = FALSE;
    m_hDragged = nullptr;
    m_pTree->m_bDragging = FALSE;
}

BOOL CDicoView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Notices come from two controls, the tree and the cross-reference list; those of any other go
    // to the base class.
    const BOOL fromTree = header && header->idFrom == kTreeId;
    const BOOL fromPane = header && header->idFrom == kCrossReferencesId;
    if (!fromTree && !fromPane)
        return CView::OnNotify(wParam, lParam, result);
    if (result)
        *result = 0;
    // A click in the cross-reference list is not over the tree, so it stands for the tree's
    // selected entry.
    auto node = [&] { return fromPane ? m_pTree->GetSelectedItem() : NodeUnderCursor(); };
    switch (header->code) {
    case TVN_GETDISPINFO: OnGetDispInfo(header); return TRUE;
    case TVN_GETINFOTIP: OnGetInfoTip(header); return TRUE;
    case NM_CUSTOMDRAW:
        if (result)
            *result = OnCustomDraw(header);
        return TRUE;
    case NM_CLICK: OnClick(node()); return TRUE;
    case NM_DBLCLK: OnDoubleClick(node()); return TRUE;
    case NM_RCLICK:
        OnRightClick();
        if (result)
            *result = 1;
        return TRUE;
    // A new selection changes what the cross-reference list has to show.
    case TVN_SELCHANGED: RefreshCrossReferences(TRUE); return TRUE;
    case TVN_ITEMEXPANDING: OnItemExpanding(header); return TRUE;
    case TVN_BEGINDRAG:
    case TVN_BEGINRDRAG: OnBeginDrag(header); return TRUE;
    default: return CView::OnNotify(wParam, lParam, result);
    }
}

void CDicoView::OnCrossReferences()
{
    if (m_pCrossReferences && !m_pCrossReferences->IsBarVisible()) {
        m_pCrossReferences->ShowBar(TRUE);
        m_bCrossReferencesShown = TRUE;
    } else {
        m_bCrossReferencesShown = FALSE;
    }
}

void CDicoView::OnSortBranch()
{
    CWaitCursor wait;
    // Sorts the closed branches as well, whatever their marks say. Without a current entry the
    // whole tree is sorted.
    SortBranch(m_hCurrent, FALSE, TRUE);
}

void CDicoView::OnDisplayOptions() { ShowDisplayOptions(); }
