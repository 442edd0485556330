/*
 * Shows the models on offer as a two-level tree and turns a picked, typed or browsed path into an
 * accepted one. The label-to-paths map is filled by AddFile before the dialog runs (kind 6) or
 * from the project in OnInitDialog; BuildTree copies it into tree items once, so paths added later
 * are not seen. Tree clicks and the file dialog write only to the path field. OnOK reads that
 * field, whatever filled it, then completes it, tests it and sets the result code.
 */
#include "dialogs/document/DialogSelectionModele.h"

#include "controls/general/PathChecks.h"
#include "document/DocumentHeader.h"
#include "document/ModelAccess.h"
#include "document/TypeRegistryHost.h"
#include "foundation/WorkspaceNamesHost.h"
#include "platform/core/IconIds.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "workspace/Project.h"

namespace {

constexpr UINT kIdsOtherFiles = 99;
constexpr UINT kIdpNoSuchFile = 816;
constexpr UINT kIdpNoPath = 817;
constexpr UINT kIdpBadExtension = 820;
constexpr UINT kBitmapItems = 25076;

// The extension of the file name (after its last "."), empty without one; a
// "." of a folder name is no extension.
CString ExtensionOf(const CString& path)
{
    // The last dot counts only when it follows the last separator: in "C:/a.b/model" the dot is at
    // 4 and the slash at 6, so the result is empty, while "x.mlr" has 1 against -1 and gives
    // "mlr". With neither, -1 > -1 is false and the result is empty too.
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return dot > slash ? path.Mid(dot + 1) : CString();
}

// Gives an empty name for kind 0, without a registry or without a template. Both callers depend on
// this: AddFile then files the path under the other-files label, and BuildTree then treats no
// group as the mock-up group.
CString FileNewNameOf(WORD kind)
{
    const CTypeRegistryHost* app = GetTypeRegistryHost();
    CDocTemplate* docTemplate = kind && app ? app->GetDocTemplate(kind) : nullptr;
    CString name;
    if (docTemplate)
        docTemplate->GetDocString(name, CDocTemplate::fileNewName);
    return name;
}

// What the project is asked for, by selection kind: its mask and whether the
// active model is offered; the extension the path must end in ("" for any).
struct KindRule {
    int mask;
    BOOL includeActive;
    const char* extension;
};

// Kinds 3 and 4 repeat 1 and 2 but also offer the active model. Kind 6 falls to the default: its
// paths come from AddFile, and the empty extension means that OnOK demands some extension without
// imposing one.
KindRule RuleOf(SHORT kind)
{
    switch (kind) {
    case 1: return {CProject::kCollectConceptual | CProject::kCollectLogical, FALSE, ""};
    case 2: return {CProject::kCollectLogical, FALSE, "mlr"};
    case 3: return {CProject::kCollectConceptual | CProject::kCollectLogical, TRUE, ""};
    case 4: return {CProject::kCollectLogical, TRUE, "mlr"};
    case 5: return {CProject::kCollectMockups, FALSE, "maq"};
    default: return {0, FALSE, ""};
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogSelectionModele, CDialog)
    ON_BN_CLICKED(CDialogSelectionModele::IDC_BROWSE, OnBrowse)
    ON_NOTIFY(TVN_SELCHANGED, CDialogSelectionModele::IDC_MODELS, OnSelectionChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogSelectionModele::CDialogSelectionModele(SHORT kind, UINT filterId, CWnd* parent)
    : CDialogSelectionModele(kind, AfxLoadString(filterId), parent)
{
}

CDialogSelectionModele::CDialogSelectionModele(SHORT kind, const CString& filter, CWnd* parent)
    : CDialog(IDD, parent), m_nKind(kind), m_strFilter(filter)
{
}

// Lists remain here when AddFile was called but the dialog was never shown.
CDialogSelectionModele::~CDialogSelectionModele() { ClearModelMap(); }

// The map holds plain pointers and does not delete what they point to, so each list is deleted
// before the entries are dropped. The map can be filled again afterwards.
void CDialogSelectionModele::ClearModelMap()
{
    for (POSITION pos = m_models.GetStartPosition(); pos;) {
        CString label;
        CObject* list = nullptr;
        m_models.GetNextAssoc(pos, label, list);
        delete list;
    }
    m_models.RemoveAll();
}

CMessageDoc* CDialogSelectionModele::ChooseAndOpenModel(CWnd* parent, SHORT kind, UINT filterId,
                                                        const CString& caption, BOOL& openedHere, BOOL activate)
{
    // Cleared before anything can return, so a cancelled or empty choice never leaves the caller
    // with a stale TRUE and a document to close.
    openedHere = FALSE;
    CDialogSelectionModele choice(kind, filterId, parent);
    choice.SetCaption(caption);
    if (choice.DoModal() != IDOK)
        return nullptr;
    const CString path = choice.GetSelectedPath();
    if (path.IsEmpty())
        return nullptr;
    return modeldoc::AsModelDocument(
        GetWorkspaceProject().OpenOrActivateModel(path, openedHere, 0, CString(), activate));
}

void CDialogSelectionModele::AddFiles(const CStringList& paths)
{
    for (POSITION pos = paths.GetHeadPosition(); pos;)
        AddFile(paths.GetNext(pos), 0);
}

// A non-zero kind is taken as given. Kind 0 is worked out from the extension first, then from the
// project's header for the path, then from the explorer entry; if nothing answers, it stays 0 and
// the path goes to the other files.
void CDialogSelectionModele::AddFile(const CString& path, WORD modelKind)
{
    if (modelKind == 0) {
        const CString extension = ExtensionOf(path);
        if (extension.CompareNoCase("MLR") == 0)
            modelKind = 3;
        else if (extension.CompareNoCase("MGA") == 0)
            modelKind = 4;
        else if (extension.CompareNoCase("MCD") == 0)
            modelKind = 1;
        else if (extension.CompareNoCase("MAQ") == 0)
            modelKind = modeldoc::kMockup;
        else if (const CDocumentHeader* header = GetWorkspaceProject().FindModelHeader(path))
            modelKind = header->GetModelKind();
        else if (GetWorkspaceNamesHost().FindExplorerEntryKind(path) == modeldoc::kMockup)
            modelKind = modeldoc::kMockup;
    }
    CString label = FileNewNameOf(modelKind);
    if (label.IsEmpty())
        label = AfxLoadString(kIdsOtherFiles);
    // One list per label, created at the first path that needs it and owned by the map until
    // ClearModelMap. Paths are not compared, so adding the same one twice gives two rows.
    CObject* list = nullptr;
    if (!m_models.Lookup(label, list)) {
        list = new CStringList(10);
        m_models.SetAt(label, list);
    }
    static_cast<CStringList*>(list)->AddTail(path);
}

void CDialogSelectionModele::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PATH, m_strSelectedPath);
}

BOOL CDialogSelectionModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_MODELS, this);
    m_path.SubclassDlgItem(IDC_PATH, this);
    m_browse.SubclassDlgItem(IDC_BROWSE, this);
    if (CWnd* main = AfxGetMainWnd())
        CenterWindow(main);
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    m_toolTip.Create(this);
    m_toolTip.AddTool(&m_browse, AfxLoadString(kIdsBrowse));
    m_toolTip.Activate(TRUE);
    m_browse.SetIcon(kIconBrowse, 0, 32, 32);
    m_browse.SetHoverTextColor(RGB(0, 0, 200), FALSE);
    m_browse.EnableWindow(m_bBrowseEnabled);
    // For kind 6 the lists put in by AddFile must survive until BuildTree. For the other kinds the
    // map is emptied first, so only what the project collects is shown.
    if (m_nKind != 6) {
        ClearModelMap();
        const KindRule rule = RuleOf(m_nKind);
        GetWorkspaceProject().CollectModelsByKind(
            m_models, rule.mask | (m_bSavedModelsOnly ? CProject::kCollectSavedOnly : 0), rule.includeActive);
    }
    BuildTree();
    // The tree items now hold their own copies of the paths, so the lists are no longer needed.
    ClearModelMap();
    return TRUE;
}

void CDialogSelectionModele::BuildTree()
{
    // Magenta is the transparent colour of the strip. If the images cannot be created, the tree is
    // still filled, only without icons.
    if (m_images.Create(kBitmapItems, 16, 0, RGB(255, 0, 255)))
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    // The map carries no kind, so mock-ups are recognised by comparing the group's label with this
    // name. Both must therefore come from the same template text.
    const CString mockupLabel = FileNewNameOf(modeldoc::kMockup);
    CProject& project = GetWorkspaceProject();
    for (POSITION pos = m_models.GetStartPosition(); pos;) {
        CString label;
        CObject* object = nullptr;
        m_models.GetNextAssoc(pos, label, object);
        auto* group = new CVrItem;
        group->m_strLabel = label;
        group->m_nKind = kGroupItem;
        // The image index is the item kind less 100: a group uses image 2, a model 3 and a mock-up
        // 9. Changing the kind values also changes the icons.
        const HTREEITEM groupItem = m_tree.InsertItem(label, kGroupItem - 100, kGroupItem - 100, TVI_ROOT, TVI_LAST);
        m_tree.SetItemData(groupItem, reinterpret_cast<DWORD_PTR>(group));
        m_tree.SetItemState(groupItem, TVIS_BOLD, TVIS_BOLD);
        const int kind = !mockupLabel.IsEmpty() && label == mockupLabel ? kMockupItem : kModelItem;
        auto* paths = static_cast<CStringList*>(object);
        for (POSITION p = paths->GetHeadPosition(); p;) {
            auto* model = new CVrItem;
            model->m_strLabel = paths->GetNext(p);
            model->m_nKind = kind;
            // The row shows the display name, while the item data keeps the full path that a
            // selection puts in the field.
            const HTREEITEM item = m_tree.InsertItem(project.GetModelDisplayName(model->m_strLabel, FALSE),
                                                     kind - 100, kind - 100, groupItem, TVI_LAST);
            m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(model));
        }
    }
    // With no group at all, the root item is null and the tree stays empty.
    if (const HTREEITEM first = m_tree.GetRootItem()) {
        m_tree.SortChildren(first);
        m_tree.Expand(first, TVE_EXPAND);
    }
}

void CDialogSelectionModele::ShowPath(const CString& path)
{
    m_path.SetWindowText(path);
    // The caret goes to the end so that the file name of a long path stays in view.
    m_path.SetEditSel(path.GetLength(), path.GetLength());
}

void CDialogSelectionModele::OnSelectionChanged(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
    const CVrItem* item = m_tree.GetVrItem(change->itemNew.hItem);
    // Selecting a group leaves the field as it was, since a group's label is not a path.
    if (item && item->m_nKind != kGroupItem)
        ShowPath(item->m_strLabel);
    *result = 0;
}

void CDialogSelectionModele::OnBrowse()
{
    // The file dialog starts from what the field holds now, typed text included. Cancelling leaves
    // the field unchanged, and OnOK reads it again.
    m_strSelectedPath = m_path.GetWindowText();
    CFileDialog dialog(TRUE, nullptr, m_strSelectedPath, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       m_strFilter, AfxGetMainWnd());
    const CString title = AfxLoadString(kIdsChooseModel);
    // The structure keeps only the pointer, so the title must be a named variable that lives until
    // DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() == IDOK)
        ShowPath(dialog.GetPathName());
}

// The dialog closes only through EndDialog, without the base OnOK, so the member is filled by hand
// here. An early return leaves the dialog open for another try.
void CDialogSelectionModele::OnOK()
{
    m_strSelectedPath = m_path.GetWindowText();
    if (m_strSelectedPath.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdpNoPath), MB_OK);
        return;
    }
    // A model of the workspace is taken as it is: it may not be saved yet,
    // and its case is the user's business.
    if (GetWorkspaceProject().FindModelHeader(m_strSelectedPath)
        || GetWorkspaceNamesHost().ExplorerHoldsModel(m_strSelectedPath)) {
        m_nResult = kResultWorkspaceModel;
        EndDialog(IDOK);
        return;
    }
    const CString required = RuleOf(m_nKind).extension;
    const CString extension = ExtensionOf(m_strSelectedPath);
    // The extension is appended, not replaced: for kind 2, "client" becomes "client.mlr" and
    // "client.txt" becomes "client.txt.mlr", while "client.MLR" is kept because case is ignored.
    // This comes before the file test so that the completed path is the one tested.
    if (!required.IsEmpty()) {
        if (extension.CompareNoCase(required) != 0) {
            m_strSelectedPath += "." + required;
            ShowPath(m_strSelectedPath);
        }
    } else if (extension.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdpBadExtension), MB_OK);
        return;
    }
    if (!IsFilePath(m_strSelectedPath)) {
        AfxMessageBox(AfxLoadString(kIdpNoSuchFile), MB_OK);
        ShowPath(m_strSelectedPath);
        return;
    }
    m_nResult = kResultExistingFile;
    EndDialog(IDOK);
}

void CDialogSelectionModele::OnDestroy()
{
    // The item data must be released while the tree window still exists, hence before the base
    // class handler. The handle test covers a dialog destroyed before the tree was attached.
    if (m_tree.GetSafeHwnd())
        m_tree.FreeTreeItemData();
    m_images.DeleteImageList();
    CDialog::OnDestroy();
}
