// The explorer's context menu and its commands 25900 to 25916.
#include "workspace/views/ExplorerView.h"
#include "diagram/FrameNotifier.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupFileHost.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/conceptual/GroupDialogs.h"
#include "objects/mockup/MaquetteHeader.h"
#include "workspace/views/DialogDescriptionModele.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "document/DictionaryNotifier.h"
#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "workspace/ExplorerLienFichier.h"
#include "workspace/views/PanneauExplorateur.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

constexpr UINT kMenuExplorer = 20385;
constexpr UINT kStrAddTitle = 260;     // "Ajout d'un modèle/fichier dans l'espace de travail"
constexpr UINT kStrLinkRestored = 610; // "Le lien sera rétabli à la prochaine ouverture de l'espace de travail !"

enum : UINT {
    kFirstExplorerCommand = 25900,
    // AdaptContextMenu walks the ids up to and including this one, so a command numbered beyond it
    // would keep the state the menu resource gives it.
    kLastExplorerCommand = kCmdDisplayOptions,
    kCmdNewGroup = 25900,
    kCmdNewModelHere = 25901,
    kCmdNewSubModelHere = 25902,
    kCmdAddExisting = 25903,
    kCmdInclude = 25904,
    kCmdDelete = 25905,
    kCmdDescription = 25906,
    kCmdReferenceOnly = 25915,
};
// These are taken out of the pop-up whatever entry was clicked, before the explorer's own range is
// looked at.
constexpr UINT kNavigationCommands[] = {kCmdPreviousSubModel, kCmdNextSubModel, kCmdPreviousModel, kCmdNextModel};

// Gives the key form of a mock-up's path. The mock-up maps are cleared by this upper-case key, so
// a path spelt in another case still finds its entry.
CString UpperOf(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();
    return upper;
}

// The cast is unchecked, so call this only for an entry of kind kExplorerGroup. A missing item or
// missing data gives 0, which is also the kind of a group made under a mock-up.
int GroupKindOf(const CVrItem* item)
{
    const auto* group = item ? static_cast<const CVrGroupe*>(item->GetDataObject()) : nullptr;
    return group ? group->m_nGroupKind : 0;
}

// Expects the extension without its dot, in either case. The result 0 means "not a model" and
// sends OnAddExisting on to its mock-up and linked file branches.
WORD ModelKindOfExtension(const CString& extension)
{
    if (extension.CompareNoCase("MCD") == 0)
        return 1;
    if (extension.CompareNoCase("MLR") == 0)
        return 3;
    if (extension.CompareNoCase("MGA") == 0)
        return 4;
    return 0;
}

// Takes both kinds of separator and drops just the last extension: "C:\data\shop.v2.mcd" gives
// "shop.v2". A name whose only dot comes first, such as ".mcd", is kept whole, because the dot
// must stand after position 0.
CString BaseNameOf(const CString& path)
{
    int slash = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '/' || path[i] == '\\')
            slash = i;
    CString name = path.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

// Gives null when there is no host, no current view, or a current view of another class, so
// callers must test the result before asking for its document.
CMessageView* ActiveDiagramView()
{
    const CCurrentModelHost* frame = GetCurrentModelHost();
    CView* view = frame ? frame->GetCurrentModelView() : nullptr;
    return view && view->IsKindOf(RUNTIME_CLASS(CMessageView)) ? static_cast<CMessageView*>(view) : nullptr;
}

} // namespace

void CExplorerView::OnCommandRange(UINT id)
{
    switch (id) {
    case kCmdNewGroup: OnNewGroup(); break;
    case kCmdNewModelHere: OnNewModel(); break;
    case kCmdNewSubModelHere: OnNewSubModel(); break;
    case kCmdAddExisting: OnAddExisting(); break;
    case kCmdInclude: OnIncludeExclude(); break;
    case kCmdDelete: OnDelete(); break;
    case kCmdDescription: OnDescription(); break;
    case kCmdReferenceOnly: OnReferenceOnly(); break;
    case kCmdDisplayOptions: OnDisplayOptions(); break;
    // The workspace's own commands (25907 to 25914).
    default: OnWorkspaceCommand(id); break;
    }
}

// --- The context menu -------------------------------------------------------------------------------

void CExplorerView::ShowContextMenu(CPoint screenPoint)
{
    // The menu is loaded afresh for each display, so the deletions made below last for this one
    // pop-up. The sub-menu belongs to this local object, which has to live until TrackPopupMenu
    // returns.
    CMenu menu;
    if (!menu.LoadMenu(kMenuExplorer))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    AdaptContextMenu(popup);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screenPoint.x, screenPoint.y, this);
}

void CExplorerView::AdaptContextMenu(CMenu* popup) const
{
    for (UINT id : kNavigationCommands)
        popup->DeleteMenu(id, MF_BYCOMMAND);
    for (UINT id = kFirstExplorerCommand; id <= kLastExplorerCommand; ++id) {
        const CommandState state = GetCommandState(id);
        if (state.removed) {
            popup->DeleteMenu(id, MF_BYCOMMAND);
            continue;
        }
        popup->EnableMenuItem(id, MF_BYCOMMAND | (state.grayed ? MF_GRAYED : MF_ENABLED));
        // A negative value means that the command has no check mark to manage, and the menu line
        // is left as loaded.
        if (state.checked >= 0)
            popup->CheckMenuItem(id, MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

void CExplorerView::OnUpdateCommandRange(CCmdUI* cmdUI)
{
    // The pop-up's update pass keeps what the clicked entry allows.
    const CommandState state = GetCommandState(cmdUI->m_nID);
    // This pass can enable or disable a command but not take it out, so a removed command is
    // treated as a disabled one.
    cmdUI->Enable(!state.grayed && !state.removed);
    if (state.checked >= 0)
        cmdUI->SetCheck(state.checked);
}

// Works out from the kind of the clicked entry whether a command is removed, grayed or checked.
// The building of the menu and its update pass both ask here, so a rule changed in this method
// holds for both. Without a clicked entry the default state is returned, with the automatic update
// check mark filled in if that is the command asked about.
CExplorerView::CommandState CExplorerView::GetCommandState(UINT id) const
{
    CommandState state;
    if (id == kCmdAutoUpdateWorkspace)
        state.checked = m_bAutoUpdate ? 1 : 0;
    const CVrItem* entry = GetVrItem(m_hClicked);
    if (!entry)
        return state;
    auto is = [id](std::initializer_list<UINT> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    const CMessageView* active = ActiveDiagramView();
    const CMessageDoc* activeDocument = active ? active->GetDocument() : nullptr;
    switch (entry->m_nKind) {
    case kExplorerWorkspace:
        state.grayed = is({kCmdNewSubModelHere, kCmdDelete, kCmdReferenceOnly});
        state.removed = id == kCmdInclude;
        break;
    case kExplorerGroup: {
        state.removed = is({kCmdDisplayOptions, kCmdInclude});
        const int kind = GroupKindOf(entry);
        // What a group may receive depends on where it hangs. Under the workspace or a label item
        // it takes models but no sub-model; under a model it takes neither an existing file nor a
        // new model. The reference command makes sense on a model alone and is grayed for every
        // group.
        state.grayed = id == kCmdReferenceOnly ||
                       ((kind == CVrGroupe::kUnderWorkspace || kind == CVrGroupe::kUnderLabelItem) &&
                        id == kCmdNewSubModelHere) ||
                       (kind == CVrGroupe::kUnderModel && is({kCmdAddExisting, kCmdNewModelHere}));
        break;
    }
    case kExplorerModel: {
        state.removed = id == kCmdDisplayOptions;
        const auto* header = static_cast<const CDocumentHeader*>(entry->GetDataObject());
        const CMessageDoc* document = header ? header->GetDocument() : nullptr;
        // A sub-model can be created only in the model shown by the active diagram view. A closed
        // model, or an open one behind another, has the command grayed.
        if (id == kCmdNewSubModelHere)
            state.grayed = !document || document != activeDocument;
        // A closed model shows as included. An open one is looked up in the project by its path,
        // so a document that has no path yet cannot be included and the command is grayed.
        if (id == kCmdInclude) {
            if (!document)
                state.checked = 1;
            else if (document->GetPathName().IsEmpty())
                state.grayed = TRUE;
            else
                state.checked = m_pProject->FindDocument(document->GetPathName()) != nullptr;
        }
        if (id == kCmdReferenceOnly)
            state.checked = header && header->GetReferenceOnly() == 1;
        break;
    }
    case kExplorerSubModel: {
        state.removed = is({kCmdDisplayOptions, kCmdInclude});
        state.grayed = is({kCmdReferenceOnly, kCmdNewSubModelHere, kCmdNewGroup, kCmdNewModelHere, kCmdAddExisting});
        if (id == kCmdDelete) {
            const auto* subModel = static_cast<const CProjectVue*>(entry->GetDataObject());
            const CDocumentHeader* header = subModel ? subModel->GetHeader() : nullptr;
            // Deleting needs the model to be the active document and to keep at least one
            // sub-model afterwards: with two sub-models the command is enabled, with one it is
            // grayed.
            state.grayed = !(header && activeDocument && header->GetDocument() == activeDocument &&
                             header->GetProjectVues().GetCount() > 1);
        }
        break;
    }
    case kExplorerMockup: {
        state.grayed = is({kCmdReferenceOnly, kCmdNewSubModelHere});
        state.removed = id == kCmdDisplayOptions;
        // Same rule as for models: closed counts as included, no path grays the command, and
        // otherwise the path is looked up among the workspace's mock-ups.
        if (id == kCmdInclude) {
            const auto* header = static_cast<const CMaquetteHeader*>(entry->GetDataObject());
            if (!header || !header->m_pDocument)
                state.checked = 1;
            else if (header->m_strPath.IsEmpty())
                state.grayed = TRUE;
            else
                state.checked = IsWorkspaceMockup(header->m_strPath);
        }
        break;
    }
    case kExplorerLinkedFile:
        state.removed = is({kCmdDisplayOptions, kCmdReferenceOnly, kCmdNewSubModelHere, kCmdNewGroup});
        state.grayed = id == kCmdInclude;
        break;
    default: break;
    }
    return state;
}

// --- Commands on the clicked entry ------------------------------------------------------------------

void CExplorerView::OnNewGroup()
{
    const CVrItem* entry = GetVrItem(m_hClicked);
    // A nonzero answer from LockWorkspace abandons the command. It is asked before the dialog
    // opens, so the user does not fill in a group that cannot be added.
    if (!entry || LockWorkspace(0) != 0)
        return;
    CDialogDescriptionGroupe dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    auto* group = new CVrGroupe;
    group->m_strName = dialog.name;
    group->m_strDescription = dialog.description;
    switch (entry->m_nKind) {
    case kExplorerWorkspace: group->m_nGroupKind = CVrGroupe::kUnderWorkspace; break;
    // A nested group inherits its parent's kind, so at any depth the kind still tells what the
    // outermost group hangs under. GetCommandState relies on this for its graying.
    case kExplorerGroup: group->m_nGroupKind = GroupKindOf(entry); break;
    case kExplorerModel: group->m_nGroupKind = CVrGroupe::kUnderModel; break;
    case kExplorerSubModel: group->m_nGroupKind = CVrGroupe::kUnderSubModel; break;
    // A mock-up's group gets no type: the explorer knows only 1 to 4.
    default: group->m_nGroupKind = 0; break;
    }
    AddGroupItem(group, m_hClicked, FALSE, TVI_LAST);
    RedrawTree();
}

void CExplorerView::OnNewModel()
{
    const CVrItem* entry = GetVrItem(m_hClicked);
    if (!entry)
        return;
    // The parent must be recorded before the command is sent, because SendMessage returns only
    // after the command has been handled. A click on a group makes that group the parent; a click
    // on anything else uses the nearest group above it.
    m_hCurrentModelsParent = entry->m_nKind == kExplorerGroup ? m_hClicked : GetGroupAncestor(m_hClicked);
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, kCmdNewModel, 0);
}

void CExplorerView::OnNewSubModel()
{
    if (!m_hClicked)
        return;
    // Recorded before the message for the same reason as the models' parent in OnNewModel.
    m_hCurrentSubModelsParent = m_hClicked;
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, kCmdCreateSubModel, 0);
}

// Returns an empty string when the user cancels, which the caller takes as nothing to add. The
// title and folder strings are named locals because m_ofn keeps bare pointers to their text, so
// they must outlive DoModal.
CString CExplorerView::ChooseExistingFile()
{
    const CString filter = AfxLoadString(kIdsModelOrFileFilter);
    CFileDialog dialog(TRUE, "MCD", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    const CString title = AfxLoadString(kStrAddTitle);
    dialog.m_ofn.lpstrTitle = title;
    const CString folder = GetDefaultDirectory();
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.GetPathName();
}

void CExplorerView::OnAddExisting()
{
    const CVrItem* entry = GetVrItem(m_hClicked);
    if (!entry || LockWorkspace(0) != 0)
        return;
    m_hCurrentModelsParent = entry->m_nKind == kExplorerGroup ? m_hClicked : GetGroupAncestor(m_hClicked);
    const CString path = ChooseExistingFile();
    if (path.IsEmpty())
        return;
    CString extension;
    // The dot counts only if it comes after the last separator. In "C:\data.v1\notes" the dot is
    // at 7 and the separator at 10, so the extension stays empty and the file is added as a linked
    // file instead of being read as type "v1\notes".
    if (const int dot = path.ReverseFind('.'); dot >= 0 && dot > std::max(path.ReverseFind('/'), path.ReverseFind('\\')))
        extension = path.Mid(dot + 1);
    const WORD modelKind = ModelKindOfExtension(extension);
    if (modelKind) {
        // A header the project already has for this path is reused, and the file is read only when
        // there is none. After adding, the header is looked up again so that the code below works
        // with the one the project holds; if none is found, no entry is made.
        CDocumentHeader* header = m_pProject->FindModelHeader(path);
        if (!header) {
            header = CProject::ReadModelHeader(path);
            if (header) {
                m_pProject->AddModelHeader(header);
                header = m_pProject->FindModelHeader(path);
            }
        }
        if (header) {
            if (!m_pProject->FindDocument(path)) {
                auto* projectEntry = new CProjectDocument;
                projectEntry->SetProject(m_pProject);
                projectEntry->SetHeader(header);
                projectEntry->SetName(BaseNameOf(path));
                projectEntry->SetPathName(path);
                projectEntry->SetKind(modelKind);
                // When AddDocument refuses the entry it still belongs to this method and has to be
                // deleted here.
                if (!m_pProject->AddDocument(projectEntry))
                    delete projectEntry;
            }
            AddModelItem(header, TRUE, TVI_LAST);
            GetDictionaryNotifier().UpdateDictionaryModel(header, 0, FALSE);
        }
    } else if (extension.CompareNoCase("MAQ") == 0) {
        // A mock-up file that cannot be read gives null, and then neither a tree entry nor a
        // workspace entry is made.
        if (CMaquetteHeader* header = ReadMockupHeader(path)) {
            AddMockupItem(header, m_hCurrentModelsParent, FALSE, TVI_LAST);
            IncludeMockup(header, path);
        }
    } else {
        // Any other extension, or none, ends here. The link goes under the clicked entry itself,
        // whereas models and mock-ups use the group recorded above.
        auto* link = new CExplorerLienFichier(path, TRUE);
        link->m_wImage = static_cast<WORD>(GetLinkedFileImage(path));
        AddLinkedFileItem(link, m_hClicked, TVI_LAST);
    }
    SetModified(TRUE);
    RedrawTree();
}

// Switches a model or a mock-up in or out of the workspace, the present state deciding the
// direction. Leaving while open drops the membership but keeps the tree entry; leaving while
// closed deletes the entry through DeleteEntry. Other kinds return before the workspace is marked
// as modified.
void CExplorerView::OnIncludeExclude()
{
    CVrItem* entry = GetVrItem(m_hClicked);
    if (!entry || LockWorkspace(0) != 0)
        return;
    if (entry->m_nKind == kExplorerModel) {
        auto* header = static_cast<CDocumentHeader*>(entry->GetDataObject());
        if (!header)
            return;
        CMessageDoc* document = header->GetDocument();
        const CString path = header->GetPathName();
        if (CProjectDocument* projectEntry = m_pProject->FindDocument(path)) {
            if (document) {
                m_pProject->RemoveDocument(projectEntry);
                delete projectEntry;
                // The mock-ups directly under the model leave the workspace with it. Their tree
                // entries stay, as the model's own does; just their path keys are taken out.
                for (HTREEITEM it = m_tree.GetChildItem(m_hClicked); it; it = m_tree.GetNextSiblingItem(it))
                    if (const CVrItem* child = GetVrItem(it); child && child->m_nKind == kExplorerMockup)
                        if (const auto* mockup = static_cast<const CMaquetteHeader*>(child->GetDataObject()))
                            m_workspaceMockups.RemoveKey(UpperOf(mockup->m_strPath));
            } else {
                // These handles would point to a deleted tree item once DeleteEntry has run, so
                // they are reset first.
                if (m_hCurrentSubModelsParent == m_hClicked) {
                    m_hCurrentSubModelsParent = nullptr;
                    m_hCurrentSubModel = nullptr;
                }
                // The ancestor has to be found while the item still exists; it becomes the
                // selection afterwards.
                const HTREEITEM group = GetGroupAncestor(m_hClicked);
                DeleteEntry(m_hClicked);
                m_hClicked = nullptr;
                SelectItem(group, TRUE);
            }
            // The dictionary lists again what its options still show of the model.
            GetDictionaryNotifier().RefreshDictionary();
        } else if (document && !path.IsEmpty()) {
            auto* added = new CProjectDocument;
            added->SetProject(m_pProject);
            added->SetHeader(header);
            added->SetName(document->GetWorkspaceName().IsEmpty() ? BaseNameOf(path) : document->GetWorkspaceName());
            added->SetPathName(path);
            added->SetKind(document->GetModelKind());
            if (!m_pProject->AddDocument(added))
                delete added;
            GetDictionaryNotifier().UpdateDictionaryModel(header, 0, FALSE);
        }
    } else if (entry->m_nKind == kExplorerMockup) {
        auto* header = static_cast<CMaquetteHeader*>(entry->GetDataObject());
        if (!header)
            return;
        // A mock-up outside the workspace is added. One inside it loses its key if it is open, or
        // its whole entry if it is closed, and the clicked handle is cleared because it has then
        // gone.
        if (!IsWorkspaceMockup(header->m_strPath))
            IncludeMockup(header, header->m_strPath);
        else if (header->m_pDocument)
            m_workspaceMockups.RemoveKey(UpperOf(header->m_strPath));
        else {
            DeleteEntry(m_hClicked);
            m_hClicked = nullptr;
        }
    } else {
        return;
    }
    SetModified(TRUE);
    RedrawTree();
}

void CExplorerView::OnDelete()
{
    const CVrItem* entry = GetVrItem(m_hClicked);
    if (!entry || entry->m_nKind == kExplorerWorkspace || LockWorkspace(0) != 0)
        return;
    CWaitCursor wait;
    const HTREEITEM item = m_hClicked;
    // The clicked handle is cleared before the deletion, so nothing that runs meanwhile can use an
    // item that is going away. The rest of the method works on the local copy, and an answer of
    // Cancel or No leaves the field null.
    m_hClicked = nullptr;
    switch (entry->m_nKind) {
    case kExplorerGroup: {
        const HTREEITEM remembered = GetGroupAncestor(item);
        // New models would otherwise be aimed at a deleted item, so the root takes the group's
        // place as their parent.
        if (m_hCurrentModelsParent == item)
            m_hCurrentModelsParent = m_hRoot;
        BOOL withContent = FALSE;
        // The question about the content is asked only for a group that has children and is of the
        // workspace kind. In the other cases withContent stays FALSE and the children are moved up
        // to the parent.
        if (m_tree.GetChildItem(item) && GroupKindOf(entry) == CVrGroupe::kUnderWorkspace) {
            CDialogSuppressionGroupeArbre dialog(this);
            if (dialog.DoModal() != IDOK) {
                SelectItem(remembered, TRUE);
                return;
            }
            withContent = dialog.withContent;
        }
        if (withContent) {
            DeleteEntry(item);
        } else {
            // What the group held goes, in order, to the end of the group's parent.
            const HTREEITEM parent = m_tree.GetParentItem(item);
            // The children are listed before any is moved, because moving one changes the sibling
            // links that the walk follows. With A, B and C, asking for A's next sibling after A
            // went to the end of the parent would not lead to B.
            std::vector<HTREEITEM> children;
            for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
                children.push_back(child);
            for (HTREEITEM child : children)
                MoveItem(child, parent, TVI_LAST);
            DeleteEntry(item);
        }
        SelectItem(remembered, TRUE);
        break;
    }
    case kExplorerModel: {
        // The remembered sub-model handles refer to this model's branch, so they are dropped
        // together with it.
        if (m_hCurrentSubModelsParent == item) {
            m_hCurrentSubModelsParent = nullptr;
            m_hCurrentSubModel = nullptr;
        }
        const HTREEITEM group = GetGroupAncestor(item);
        DeleteEntry(item);
        SelectItem(group, TRUE);
        break;
    }
    case kExplorerSubModel: {
        CString question;
        question.Format(AfxLoadString(kIdsConfirmSubModelDelete), static_cast<LPCTSTR>(GetEntryText(entry)));
        // Nothing has been changed in the tree at this point, so a refusal can simply return.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        const HTREEITEM model = GetModelAncestor(item);
        DeleteEntry(item);
        SelectItem(model, TRUE);
        break;
    }
    case kExplorerMockup: {
        const HTREEITEM parent = m_tree.GetParentItem(item);
        DeleteEntry(item);
        SelectItem(parent, TRUE);
        break;
    }
    case kExplorerLinkedFile: {
        const HTREEITEM group = GetGroupAncestor(item);
        DeleteEntry(item);
        SelectItem(group, TRUE);
        break;
    }
    default: break;
    }
    RedrawTree();
}

// Removes one tree entry together with what it stands for, by a different route for each kind.
// Groups and models call it again for their children, so these get the full treatment of their own
// kind. It asks for no confirmation about the entry, which is left to the caller, but an open
// mock-up may still prompt to save. Except on a refused save, a found entry leads to the workspace
// being marked as modified.
void CExplorerView::DeleteEntry(HTREEITEM item)
{
    CVrItem* entry = GetVrItem(item);
    if (!entry)
        return;
    CObject* object = entry->GetDataObject();
    switch (entry->m_nKind) {
    case kExplorerGroup: {
        // Copied first, since each deletion takes an item out of the sibling chain being read.
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
            children.push_back(child);
        for (HTREEITEM child : children)
            DeleteEntry(child);
        DeleteItemOf(item);
        break;
    }
    case kExplorerLinkedFile: DeleteItemOf(item); break;
    case kExplorerModel: {
        auto* header = static_cast<CDocumentHeader*>(object);
        if (!header) {
            DeleteItemOf(item);
            break;
        }
        if (CMessageDoc* document = header->GetDocument()) {
            // The prompt setting and the busy flag are saved and then restored to their former
            // values, not to fixed ones. A model deleted as part of a group thus leaves an outer
            // caller's busy state as it was.
            const BOOL ask = m_pProject->GetAskKeepFile();
            m_pProject->SetAskKeepFile(FALSE);
            const BOOL wasBusy = m_bBusy;
            m_bBusy = TRUE;
            // The close command goes by SendMessage, so it has been handled when the next lines
            // run and they can look at what is left of the entry.
            if (CMessageView* view = GetFirstDiagramView(document))
                if (CFrameWnd* frame = view->GetParentFrame())
                    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
            m_bBusy = wasBusy;
            m_pProject->SetAskKeepFile(ask);
            // Closing took the model's entries away when its header went with it.
            entry = GetVrItem(item);
            // The header may have been freed by the closing, so its address is just compared here
            // and not followed. If the item has gone or now carries something else, there is
            // nothing more to remove.
            if (!entry || entry->GetDataObject() != header)
                break;
        }
        const CString path = header->GetPathName();
        CProjectDocument* projectEntry = m_pProject->FindDocument(path);
        if (projectEntry) {
            // Mock-ups under a model of the project are deleted through their own branch before
            // the model's item goes, so that their keys and headers are released and not just
            // their tree lines.
            std::vector<HTREEITEM> mockups;
            for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
                if (const CVrItem* c = GetVrItem(child); c && c->m_nKind == kExplorerMockup)
                    mockups.push_back(child);
            for (HTREEITEM child : mockups)
                DeleteEntry(child);
        }
        // The count must be read before DeleteItemOf, after which the shared data may no longer
        // exist. One header can stand behind several entries: at a count of 2 this deletion leaves
        // the header alone, at 1 the entry is the last one.
        const CVrItemData* shared = entry->GetVrItemData();
        const BOOL last = !shared || shared->m_nRefCount <= 1;
        DeleteItemOf(item);
        // The header is freed only for the last entry of a closed model that the project lists.
        // The project and the dictionary are told first, as both calls still take the header as
        // their argument.
        if (projectEntry && last && !header->GetDocument()) {
            m_pProject->RemoveDocument(projectEntry);
            delete projectEntry;
            m_pProject->RemoveModelHeader(header);
            GetDictionaryNotifier().RemoveDictionaryModel(header);
            delete header;
        }
        break;
    }
    case kExplorerSubModel: {
        auto* subModel = static_cast<CProjectVue*>(object);
        CDocumentHeader* header = subModel ? subModel->GetHeader() : nullptr;
        CMessageDoc* document = header ? header->GetDocument() : nullptr;
        // The model, document and view are all fetched before the item is deleted, because the
        // sub-model object and the item's place in the tree may be gone afterwards.
        const HTREEITEM model = GetModelAncestor(item);
        CVuePartielle* view = subModel ? subModel->GetSubModel() : nullptr;
        DeleteItemOf(item);
        if (document && view) {
            // The same text id opens and closes the bracket, so the deletion is recorded as one
            // undo step under that name.
            document->BeginUndo(kDllUndoDeleteSubModel);
            document->DeleteObject(view, 99);
            document->EndUndo(kDllUndoDeleteSubModel);
        }
        // The first sub-model left under the model is put on display in place of the deleted one;
        // the loop ends there, whatever follows it. Without an open document there is no display
        // to change.
        if (model && document)
            for (HTREEITEM child = m_tree.GetChildItem(model); child; child = m_tree.GetNextSiblingItem(child))
                if (const CVrItem* c = GetVrItem(child); c && c->m_nKind == kExplorerSubModel) {
                    if (const auto* first = static_cast<const CProjectVue*>(c->GetDataObject()); first && first->GetSubModel())
                        document->ShowSubModel(first->GetSubModel());
                    if (CFrameNotifier* frame = GetFrameNotifier())
                        frame->RefreshCurrentModel();
                    break;
                }
        break;
    }
    case kExplorerMockup: {
        auto* header = static_cast<CMaquetteHeader*>(object);
        if (header && header->m_pDocument) {
            // An open mock-up is offered to save its changes, then closed; a refusal keeps it and its entry.
            CMockupFileHost* host = GetMockupFileHost();
            if (!host)
                break;
            // Saving and closing run under the busy flag, which goes back to its former value
            // before the refusal is tested, so both ways out restore it.
            const BOOL wasBusy = m_bBusy;
            m_bBusy = TRUE;
            const BOOL saved = host->SaveModified(header->m_pDocument);
            if (saved)
                host->Close(header->m_pDocument);
            m_bBusy = wasBusy;
            if (!saved)
                return;
            // Closing took the mock-up's entries away when its header went with it.
            entry = GetVrItem(item);
            if (!entry || entry->GetDataObject() != header)
                break;
        }
        const CVrItemData* shared = entry->GetVrItemData();
        const BOOL last = !shared || shared->m_nRefCount <= 1;
        DeleteItemOf(item);
        // As with models, the header is freed with its last entry and only once closed. The key is
        // a separate string and leaves both maps before the header does, so neither map keeps a
        // key for a deleted mock-up.
        if (header && last && !header->m_pDocument) {
            const CString key = UpperOf(header->m_strPath);
            m_workspaceMockups.RemoveKey(key);
            m_knownMockups.RemoveKey(key);
            delete header;
        }
        break;
    }
    default: DeleteItemOf(item); break;
    }
    SetModified(TRUE);
    if (!m_bClosing)
        LockWorkspace(0);
}

void CExplorerView::OnDescription()
{
    CVrItem* entry = GetVrItem(m_hClicked);
    if (!entry)
        return;
    CObject* object = entry->GetDataObject();
    switch (entry->m_nKind) {
    case kExplorerWorkspace: {
        CDialogDescriptionModele dialog(CDialogDescriptionModele::kWorkspace, this);
        dialog.m_strName = m_strWorkspaceName;
        dialog.m_strPath = m_strWorkspacePath;
        // The lock is the last condition, so it is asked for only after OK with a changed name.
        // Opening the dialog just to read it needs no lock.
        if (dialog.DoModal() == IDOK && dialog.m_strName != m_strWorkspaceName && LockWorkspace(0) == 0) {
            SetWorkspaceName(dialog.m_strName);
            SetModified(TRUE);
        }
        break;
    }
    case kExplorerGroup: {
        auto* group = static_cast<CVrGroupe*>(object);
        if (!group)
            return;
        CDialogDescriptionGroupe dialog(this);
        dialog.name = group->m_strName;
        dialog.description = group->m_strDescription;
        if (dialog.DoModal() != IDOK || LockWorkspace(0) != 0)
            return;
        group->m_strDescription = dialog.description;
        if (dialog.name != group->m_strName && LockWorkspace(0) == 0)
            group->m_strName = dialog.name;
        SetModified(TRUE);
        break;
    }
    case kExplorerModel: {
        auto* header = static_cast<CDocumentHeader*>(object);
        if (!header)
            return;
        // An open model shows its own description. This path returns at once, without marking the
        // workspace or redrawing the tree here.
        if (CMessageDoc* document = header->GetDocument()) {
            document->OnModelDescription();
            return;
        }
        CDialogDescriptionModele dialog(CDialogDescriptionModele::kModel, this);
        dialog.m_strName = header->GetModelName();
        // The project's name for the model takes precedence over the one in the header. The name
        // shown at the start is kept in a local, because the dialog's field is overwritten by what
        // the user types.
        if (CProjectDocument* projectEntry = m_pProject->FindDocument(header->GetPathName()))
            dialog.m_strName = projectEntry->GetName();
        dialog.m_strPath = header->GetPathName();
        const CString before = dialog.m_strName;
        if (dialog.DoModal() == IDOK && dialog.m_strName != before && LockWorkspace(0) == 0) {
            // The entry is looked up again by path instead of being kept across the dialog, whose
            // message loop lets other code run.
            if (CProjectDocument* projectEntry = m_pProject->FindDocument(header->GetPathName()))
                projectEntry->SetName(dialog.m_strName);
            header->SetNameFromFile(FALSE);
            SetModified(TRUE);
        }
        break;
    }
    case kExplorerSubModel: {
        const auto* subModel = static_cast<const CProjectVue*>(object);
        if (!subModel)
            return;
        CDialogDescriptionModele dialog(CDialogDescriptionModele::kSubModel, this);
        dialog.m_strName = subModel->GetName();
        // For a sub-model the dialog is for information: the name is locked, the answer is not
        // looked at, and nothing is marked as modified.
        dialog.m_bNameEditable = FALSE;
        if (subModel->GetHeader())
            dialog.m_strPath = subModel->GetHeader()->GetPathName();
        dialog.DoModal();
        return;
    }
    case kExplorerMockup: {
        auto* header = static_cast<CMaquetteHeader*>(object);
        if (!header)
            return;
        CDialogDescriptionModele dialog(CDialogDescriptionModele::kMockup, this);
        dialog.m_strName = header->m_strName;
        dialog.m_strPath = header->m_strPath;
        if (dialog.DoModal() == IDOK && dialog.m_strName != header->m_strName && LockWorkspace(0) == 0) {
            // An open mock-up is renamed through its host as well, so the document and the header
            // end up with the same name.
            if (header->m_pDocument)
                if (CMockupHost* host = GetMockupHost())
                    host->Rename(header->m_pDocument, dialog.m_strName);
            header->m_strName = dialog.m_strName;
            SetModified(TRUE);
        }
        break;
    }
    case kExplorerLinkedFile: {
        auto* link = static_cast<CExplorerLienFichier*>(object);
        if (!link)
            return;
        // A link entry can also be a placeholder for a model, sub-model or mock-up that is
        // missing; the caption then names what is missing. The remaining roles are described as
        // linked files.
        const UINT caption = link->m_nRole == CExplorerLienFichier::kMissingModel ? CDialogDescriptionModele::kModel
                             : link->m_nRole == CExplorerLienFichier::kMissingSubModel
                                 ? CDialogDescriptionModele::kSubModel
                             : link->m_nRole == CExplorerLienFichier::kMissingMockup ? CDialogDescriptionModele::kMockup
                                                                                    : CDialogDescriptionModele::kLinkedFile;
        CDialogDescriptionModele dialog(caption, this);
        dialog.m_strName = link->m_strName;
        dialog.m_strPath = link->m_strPath;
        // The role decides what can be edited. A linked file allows a new name, a missing file a
        // new name and path, a missing model or mock-up a new path only, and a missing sub-model
        // neither.
        dialog.m_bNameEditable = link->m_nRole == CExplorerLienFichier::kLinkedFile ||
                                 link->m_nRole == CExplorerLienFichier::kMissingFile;
        dialog.m_bBrowseShown = link->m_nRole != CExplorerLienFichier::kLinkedFile &&
                                link->m_nRole != CExplorerLienFichier::kMissingSubModel;
        if (dialog.DoModal() != IDOK || link->m_nRole == CExplorerLienFichier::kMissingSubModel)
            return;
        // Each change counts only if its field was open to editing for this role. When neither
        // changed, the method returns before asking for the lock.
        const BOOL pathChanged = dialog.m_bBrowseShown && dialog.m_strPath != link->m_strPath;
        const BOOL nameChanged = dialog.m_bNameEditable && dialog.m_strName != link->m_strName;
        if ((!pathChanged && !nameChanged) || LockWorkspace(0) != 0)
            return;
        if (pathChanged) {
            // The old path is saved before the link is overwritten, because the children are
            // recognised by still carrying it. The comparison ignores case, and children with
            // another path are left as they are.
            const CString oldPath = link->m_strPath;
            link->m_strPath = dialog.m_strPath;
            if (link->m_nRole == CExplorerLienFichier::kMissingModel)
                // Its sub-models' placeholders follow.
                for (HTREEITEM child = m_tree.GetChildItem(m_hClicked); child; child = m_tree.GetNextSiblingItem(child))
                    if (const CVrItem* c = GetVrItem(child); c && c->m_nKind == kExplorerLinkedFile)
                        if (auto* placeholder = static_cast<CExplorerLienFichier*>(c->GetDataObject());
                            placeholder && placeholder->m_strPath.CompareNoCase(oldPath) == 0)
                            placeholder->m_strPath = dialog.m_strPath;
            // A missing file becomes an ordinary linked file as soon as it has a path. A missing
            // model or mock-up keeps its role, and the message tells the user when the link will
            // take effect.
            if (link->m_nRole == CExplorerLienFichier::kMissingFile)
                link->m_nRole = CExplorerLienFichier::kLinkedFile;
            else
                AfxMessageBox(AfxLoadString(kStrLinkRestored), MB_OK | MB_ICONEXCLAMATION);
        }
        if (nameChanged)
            link->m_strName = dialog.m_strName;
        SetModified(TRUE);
        break;
    }
    default: return;
    }
    RedrawTree();
}

void CExplorerView::OnReferenceOnly()
{
    const CVrItem* entry = GetVrItem(m_hClicked);
    if (!entry || entry->m_nKind != kExplorerModel || LockWorkspace(0) != 0)
        return;
    auto* header = static_cast<CDocumentHeader*>(entry->GetDataObject());
    if (!header)
        return;
    // The value 1 becomes 0 and any other value becomes 1, matching the check mark, which is shown
    // for 1 alone.
    header->SetReferenceOnly(header->GetReferenceOnly() == 1 ? 0 : 1);
    // A closed model's entries follow what it now contributes.
    if (!header->GetDocument()) {
        // Removing comes first, so the update builds the model's dictionary entries anew under the
        // changed setting instead of adding to the old ones.
        GetDictionaryNotifier().RemoveDictionaryModel(header);
        GetDictionaryNotifier().UpdateDictionaryModel(header, 0, FALSE);
    }
    SetModified(TRUE);
}

void CExplorerView::OnDisplayOptions()
{
    // The options belong to the pane around this view; if the window is not in such a pane, the
    // command does nothing.
    if (CPanneauExplorateur* pane = CPanneauExplorateur::OfWindow(this))
        pane->ShowDisplayOptions(CPanneauExplorateur::kExplorerTab);
}
