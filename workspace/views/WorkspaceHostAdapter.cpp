/*
 * Connects the host and notifier interfaces that the rest of the program calls to the workspace's
 * project, explorer, dictionary and navigator. Install registers one shared adapter under all of
 * these interfaces; after that a call arrives here, finds its target at that moment and is passed
 * on with its arguments and results converted. The project comes from GetWorkspaceProject and the
 * explorer from CExplorerView::GetInstance, while the dictionary and navigator are reached through
 * two file-level pointers that SetExplorerPane and SetNavigator fill. Those windows may be absent:
 * a notification then does nothing and a query gives a neutral answer. Some calls touch several
 * targets in a fixed order, such as a detail change, which goes to the project first and then to
 * the navigator.
 */
#include "workspace/views/WorkspaceHostAdapter.h"

#include "diagram/DiagramState.h"
#include "diagram/view/MessageView.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/MessageObject.h"
#include "objects/mockup/MaquetteHeader.h"
#include "platform/core/Document.h"
#include "platform/ui/View.h"
#include "workspace/Project.h"
#include "workspace/views/DialogNavigateurHierarchique.h"
#include "workspace/views/DialogSelectionSousModele.h"
#include "workspace/views/DicoView.h"
#include "workspace/views/ExplorerView.h"
#include "workspace/views/PanneauExplorateur.h"
#include "platform/vrdll/StringIds.h"

namespace {

// Both pointers are borrowed: nothing here deletes the windows. They start null, which the code
// below reads as "no such window", so they must be set back to null before the window they point
// to is destroyed.
CDialogNavigateurHierarchique* g_navigator = nullptr;
CPanneauExplorateur* g_pane = nullptr;

// Asks the pane again on each call instead of keeping the view, so a pane that is set or cleared
// later takes effect at once. Null means no pane, or a pane that has no dictionary view; callers
// test for it.
CDicoView* Dictionary() { return g_pane ? g_pane->GetDicoView() : nullptr; }

// The explorer's kind of a mock-up file's entry.
constexpr int kExplorerMockupKind = 5;

// Gives null for a null document as well as for one that is not a CMessageDoc, since dynamic_cast
// yields null in both cases. Callers therefore need a single test on the header.
CDocumentHeader* ModelHeader(CDocument* document)
{
    auto* model = dynamic_cast<CMessageDoc*>(document);
    return model ? model->GetHeader() : nullptr;
}

// Joins four parallel arrays into records: index i of each array describes the same sub-model. The
// length of paths sets the count, so the other three must hold at least as many elements.
std::vector<WorkspaceSubModel> ToSubModels(const CStringArray& paths, const CWordArray& codes,
                                           const CStringArray& names, const CStringArray& titles)
{
    std::vector<WorkspaceSubModel> subModels;
    for (int i = 0; i < paths.GetSize(); ++i)
        subModels.push_back({paths[i], codes[i], names[i], titles[i]});
    return subModels;
}

// Keeps the list's order but drops null entries and those that are not a CMessageObject, so the
// result can be shorter than the list. The objects are not copied: the vector holds the same
// pointers and owns none of them.
std::vector<CMessageObject*> ToObjects(const CObList& list)
{
    std::vector<CMessageObject*> objects;
    // GetNext returns the current element and moves pos on, so the loop has no increment of its
    // own; pos becomes null after the last element.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (auto* object = dynamic_cast<CMessageObject*>(list.GetNext(pos)))
            objects.push_back(object);
    return objects;
}

std::vector<CString> ToTexts(const CStringList& list)
{
    std::vector<CString> texts;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        texts.push_back(list.GetNext(pos));
    return texts;
}

} // namespace

// Has to run before the other modules can reach the workspace through their hosts. A second call
// registers the same adapter again and creates nothing new.
void CWorkspaceHostAdapter::Install()
{
    // A function-local static is built on the first call and lives until the program exits, so the
    // raw pointers handed out below stay valid for the whole session.
    static CWorkspaceHostAdapter adapter;
    SetProjectHost(&adapter);
    SetWorkspaceNamesHost(&adapter);
    SetDetailSubModelHost(&adapter);
    SetProjectObjectsHost(&adapter);
    SetDictionaryHost(&adapter);
    SetWorkspaceNotifier(&adapter);
    SetDictionaryNotifier(&adapter);
}

// Passing null detaches the navigator; the OnNavigator calls and RefreshNavigator then do nothing.
void CWorkspaceHostAdapter::SetNavigator(CDialogNavigateurHierarchique* navigator) { g_navigator = navigator; }

// The pane also decides whether there is a dictionary: with null here, Dictionary() gives null and
// the dictionary methods fall back to their neutral answers.
void CWorkspaceHostAdapter::SetExplorerPane(CPanneauExplorateur* pane) { g_pane = pane; }

// --- The project: its models --------------------------------------------------------------------

CDocument* CWorkspaceHostAdapter::OpenOrActivateModelInWorkspace(const CString& path, BOOL& newlyOpened)
{
    return GetWorkspaceProject().OpenOrActivateModel(path, newlyOpened, 0, CString(), TRUE);
}

CDocument* CWorkspaceHostAdapter::OpenModelInWorkspace(LPCTSTR path, WORD subModelCode, LPCTSTR subModelName)
{
    // A null path or name is turned into an empty string here, because the project's method is
    // given CString values and not raw pointers.
    return GetWorkspaceProject().OpenModel(path ? CString(path) : CString(), subModelCode,
                                           subModelName ? CString(subModelName) : CString(), TRUE);
}

CString CWorkspaceHostAdapter::GetModelDisplayName(const CString& path, BOOL withKind) const
{
    return GetWorkspaceProject().GetModelDisplayName(path, withKind);
}

CString CWorkspaceHostAdapter::GetSubModelDisplayName(const CString& path, const CString& subModelName) const
{
    return GetWorkspaceProject().GetSubModelDisplayName(path, subModelName);
}

CDocumentHeader* CWorkspaceHostAdapter::FindProjectModelHeader(const CString& path) const
{
    return GetWorkspaceProject().FindModelHeader(path);
}

// Walks the project's headers by position; GetNextModelHeader moves the position on. Null results
// are skipped, so callers can use each returned pointer without a test. The headers stay the
// project's own.
std::vector<CDocumentHeader*> CWorkspaceHostAdapter::GetProjectModelHeaders() const
{
    std::vector<CDocumentHeader*> headers;
    const CProject& project = GetWorkspaceProject();
    for (POSITION position = project.GetFirstModelHeaderPosition(); position;)
        if (CDocumentHeader* header = project.GetNextModelHeader(position))
            headers.push_back(header);
    return headers;
}

BOOL CWorkspaceHostAdapter::GetProjectAskKeepFile() const { return GetWorkspaceProject().GetAskKeepFile(); }

void CWorkspaceHostAdapter::SetProjectAskKeepFile(BOOL ask) { GetWorkspaceProject().SetAskKeepFile(ask); }

// On FALSE, kind and name keep the values the caller gave them, so they may be read only after
// TRUE. An empty path counts as not found without asking the project.
BOOL CWorkspaceHostAdapter::FindProjectEntry(const CString& path, WORD& kind, CString& name) const
{
    const CProjectDocument* entry = path.IsEmpty() ? nullptr : GetWorkspaceProject().FindDocument(path);
    if (!entry)
        return FALSE;
    kind = entry->GetKind();
    name = entry->GetName();
    return TRUE;
}

void CWorkspaceHostAdapter::SetProjectEntryName(const CString& path, const CString& name)
{
    // An empty path or one without an entry is ignored silently; no entry is created for it.
    if (CProjectDocument* entry = path.IsEmpty() ? nullptr : GetWorkspaceProject().FindDocument(path))
        entry->SetName(name);
}

BOOL CWorkspaceHostAdapter::IsModelOpen(const CString& path) const { return GetWorkspaceProject().IsModelOpen(path); }

BOOL CWorkspaceHostAdapter::HasModelOfKind(WORD kind) const { return GetWorkspaceProject().HasModelOfKind(kind); }

BOOL CWorkspaceHostAdapter::IsModelNameTaken(const CString& name, const CDocument* document) const
{
    const CProject& project = GetWorkspaceProject();
    // The document's own entry is looked up so that it can be left out of the name search;
    // otherwise a model would clash with itself when it keeps its name. A document that has no
    // path yet has no entry to leave out, and null is passed.
    const CProjectDocument* own = document && !document->GetPathName().IsEmpty()
                                      ? project.FindDocument(document->GetPathName())
                                      : nullptr;
    // An empty name is never reported as taken, whatever the entries hold.
    return !name.IsEmpty() && project.FindDocumentByName(name, own) != nullptr;
}

// Reloading and header loading both count as busy. OfferModelToWorkspace relies on this to ask the
// user nothing while the project is being filled.
BOOL CWorkspaceHostAdapter::IsWorkspaceBusy() const
{
    const CProject& project = GetWorkspaceProject();
    return project.IsReloading() || project.IsLoadingHeaders();
}

// Offers to add a model that is not in the workspace. FALSE comes back only when the user cancels;
// having nothing to offer, Yes and No all give TRUE, so the caller goes on.
BOOL CWorkspaceHostAdapter::OfferModelToWorkspace(CDocument* document)
{
    auto* model = dynamic_cast<CMessageDoc*>(document);
    CExplorerView* explorer = CExplorerView::GetInstance();
    CProject& project = GetWorkspaceProject();
    // The question is put only for a model with a path that the project does not hold yet, with an
    // explorer in automatic update, the ask setting on and the workspace idle. If one condition
    // fails, the answer is TRUE with nothing changed. The null tests come before the uses of model
    // and explorer in this chain, so their order matters.
    if (!model || model->GetPathName().IsEmpty() || project.IsModelInProject(model) || !explorer
        || !explorer->IsAutoUpdate() || !project.GetAskKeepFile() || IsWorkspaceBusy())
        return TRUE;
    // Named before it has an entry, which would otherwise lend it its own name.
    const CString name = model->GetHeader()->GetModelName();
    // The entry is added before the question is asked, so the refusal path further down has to
    // undo it.
    CProjectDocument* entry = project.AddModel(model);
    if (!entry)
        return TRUE;
    entry->SetName(name);
    CString question;
    question.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsKeepInWorkspace)),
                    static_cast<LPCTSTR>(model->GetPathName()));
    const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    // Yes keeps the entry added above and marks the explorer modified, since the workspace now
    // differs from its saved state.
    if (answer == IDYES) {
        explorer->SetModified(TRUE);
        return TRUE;
    }
    // No and Cancel both take the entry out again. It is removed from the project before it is
    // deleted, so that the project never holds a pointer to freed memory.
    project.RemoveDocument(entry);
    delete entry;
    // No gives TRUE: the model stays out of the workspace but the caller continues. Cancel gives
    // FALSE.
    return answer != IDCANCEL;
}

// Without an explorer there is nothing to protect and the save may go on; otherwise the explorer
// decides from the target path alone, and the document is not used.
BOOL CWorkspaceHostAdapter::CheckBeforeSave(CDocument*, const CString& path)
{
    CExplorerView* explorer = CExplorerView::GetInstance();
    return !explorer || explorer->CanOverwrite(path);
}

BOOL CWorkspaceHostAdapter::IsSubscribableType(WORD typeCode) const
{
    return GetWorkspaceProject().IsSubscribableType(typeCode);
}

void CWorkspaceHostAdapter::NoteDetailRegistrationRead(CProjectObject* registration)
{
    CProject& project = GetWorkspaceProject();
    // Registrations are handed over only while the project is collecting them; at other times the
    // call leaves no trace.
    if (project.IsCollectingPendingRegistrations())
        project.AddPendingRegistration(registration);
}

// --- The project: reference objects and detail sub-models ---------------------------------------

BOOL CWorkspaceHostAdapter::SetProjectReferenceObject(CMessageObject* object, const CString& path,
                                                      const CString& name)
{
    return GetWorkspaceProject().SetReferenceObject(object, path, name);
}

void CWorkspaceHostAdapter::SetDetailSubModel(CMessageObject* object, const CString& path, WORD code,
                                              const CString& name)
{
    // The project is changed first and the navigator told only if the project accepted. A null
    // object stops here, before its type code and name are read below.
    if (!object || !GetWorkspaceProject().SetDetailSubModel(object, path, code, name, FALSE))
        return;
    OnNavigatorDetailChanged(object->GetTypeCode(), object->GetName(), path, code);
}

BOOL CWorkspaceHostAdapter::GetDetailSubModel(const CMessageObject* object, CString& path, WORD& code,
                                              CString& name) const
{
    // The project also returns a title, which this interface has no place for; it is received here
    // and dropped.
    CString title;
    return GetWorkspaceProject().GetDetailSubModel(object, path, code, name, title) != 0;
}

BOOL CWorkspaceHostAdapter::HasDetailSubModel(const CMessageObject* object) const
{
    return GetWorkspaceProject().HasDetailSubModel(object);
}

BOOL CWorkspaceHostAdapter::IsDetailSubModel(const CString& path, WORD code) const
{
    return GetWorkspaceProject().IsDetailOfObject(path, code);
}

BOOL CWorkspaceHostAdapter::IsSubModelDetailOfObject(const CVuePartielle* subModel) const
{
    return GetWorkspaceProject().IsSubModelDetailOfObject(subModel);
}

BOOL CWorkspaceHostAdapter::ShowObjectDetailedBy(const CVuePartielle* subModel)
{
    return GetWorkspaceProject().ShowObjectDetailedBy(subModel) != 0;
}

BOOL CWorkspaceHostAdapter::OpenDetailSubModel(CMessageObject* object)
{
    return GetWorkspaceProject().OpenDetailSubModel(object);
}

std::vector<CMessageObject*> CWorkspaceHostAdapter::CollectDetailUnitObjects(const CMessageObject* object,
                                                                             WORD typeCode) const
{
    CObList list;
    GetWorkspaceProject().CollectDetailUnitObjects(object, typeCode, list);
    return ToObjects(list);
}

std::vector<WorkspaceDetailUnit> CWorkspaceHostAdapter::CollectDetailUnits(WORD typeCode, const CString& name) const
{
    CStringArray names, paths;
    CWordArray types, codes;
    // The project fills four parallel arrays, joined below by index: types[i], names[i], paths[i]
    // and codes[i] describe one unit.
    GetWorkspaceProject().CollectDetailUnits(typeCode, name, names, types, paths, codes);
    std::vector<WorkspaceDetailUnit> units;
    for (int i = 0; i < names.GetSize(); ++i)
        units.push_back({types[i], names[i], paths[i], codes[i]});
    return units;
}

std::vector<CMessageObject*> CWorkspaceHostAdapter::CollectParentUnits(const CMessageObject* object,
                                                                       WORD typeCode) const
{
    CObList list;
    GetWorkspaceProject().CollectParentUnits(object, typeCode, &list);
    return ToObjects(list);
}

std::vector<WorkspaceSubModel> CWorkspaceHostAdapter::CollectSubModels(int kindMask, BOOL skipActive) const
{
    CStringArray paths, names, titles;
    CWordArray codes;
    GetWorkspaceProject().CollectSubModels(paths, codes, names, titles, kindMask, skipActive);
    return ToSubModels(paths, codes, names, titles);
}

std::vector<WorkspaceSubModel> CWorkspaceHostAdapter::CollectSubModelsShowing(WORD typeCode,
                                                                              const CString& name) const
{
    CStringArray paths, names, titles;
    CWordArray codes;
    // This call takes titles before names and codes last, unlike CollectSubModels above. Both are
    // CStringArray, so swapping them would compile and silently exchange names and titles.
    GetWorkspaceProject().CollectSubModelsShowing(typeCode, name, paths, titles, names, codes, 0);
    return ToSubModels(paths, codes, names, titles);
}

std::vector<CString> CWorkspaceHostAdapter::GetSubModelNamesOfObject(const CDocumentHeader* header, WORD typeCode,
                                                                     const CString& name) const
{
    CStringList names;
    // A static call that works on the header passed in, so the adapter does not look the model up
    // in the workspace's project.
    CProject::CollectHeaderSubModels(header, typeCode, name, names);
    return ToTexts(names);
}

CString CWorkspaceHostAdapter::GetFirstSubModelNameOfObject(const CDocumentHeader* header, WORD typeCode,
                                                            const CString& name) const
{
    return CProject::GetFirstSubModelOfObject(header, typeCode, name);
}

// Works in two steps: the project lists the paths of the models with the object, then each path is
// kept only if its header is found and the header's kind passes kindMask. The order of the
// project's list is preserved.
std::vector<CString> CWorkspaceHostAdapter::CollectModelsWithObject(WORD typeCode, const CString& name,
                                                                    int kindMask) const
{
    const CProject& project = GetWorkspaceProject();
    CStringList paths;
    project.CollectObjectModelPaths(typeCode, name, paths, FALSE, FALSE);
    std::vector<CString> kept;
    // The vector returned by ToTexts lives until the loop ends, so the reference to each path
    // stays valid in the body.
    for (const CString& path : ToTexts(paths)) {
        const CDocumentHeader* header = project.FindModelHeader(path);
        if (header && CProject::KindPasses(header->GetModelKind(), kindMask))
            kept.push_back(path);
    }
    return kept;
}

void CWorkspaceHostAdapter::CollectActivitiesForConditions(int scope, const CString& exclude,
                                                           std::map<CString, std::vector<CString>>& activitiesByOwner,
                                                           std::map<CString, std::vector<CString>>& pathsByActivity) const
{
    // The two maps come first in the project's method and last in this one. They are passed on as
    // they are and not cleared here, so entries already in them are still there when the project
    // receives them.
    GetWorkspaceProject().CollectActivitiesForConditions(activitiesByOwner, pathsByActivity, scope, exclude);
}

// --- The sub-model selection dialog ---------------------------------------------------------------

SubModelSelectionResult CWorkspaceHostAdapter::ChooseSubModel(const SubModelSelectionRequest& request)
{
    // The dialog takes pointers to these four arrays. They are declared before it, so they outlive
    // it, and they are filled in step so that one index means one sub-model in all four.
    CStringArray paths, names, titles;
    CWordArray codes;
    for (const WorkspaceSubModel& subModel : request.subModels) {
        paths.Add(subModel.path);
        codes.Add(subModel.code);
        names.Add(subModel.name);
        titles.Add(subModel.title);
    }
    // Null when the owner is not a view; the owner itself is still passed as the last argument.
    auto* view = dynamic_cast<CView*>(request.owner);
    CDialogSelectionSousModele dialog(view, &paths, &codes, &names, &titles, request.owner);
    dialog.m_strCaption = request.caption;
    dialog.m_strPrompt = request.prompt;
    dialog.m_strOkText = request.okText;
    dialog.m_strPreselected = request.preselected;
    // This field works both ways: it holds the current path going in and the chosen path after OK.
    // The typed name does the same.
    dialog.m_strChosenPath = request.currentPath;
    dialog.m_strTypedName = request.typedName;
    dialog.m_bShowDetach = request.showDetach;
    dialog.m_bShowNew = request.showNew;
    dialog.m_bHideDataViewEntry = request.hideDataViewEntry;
    dialog.m_bCloseMode = request.closeMode;
    dialog.m_pOwnerDocument = request.ownerDocument;
    dialog.m_pObject = request.object;
    SubModelSelectionResult result;
    // On anything but OK the default result is returned, so edits made in the dialog before
    // cancelling do not reach the caller.
    if (dialog.DoModal() != IDOK)
        return result;
    result.ok = TRUE;
    result.path = dialog.m_strChosenPath;
    result.code = dialog.m_wChosenCode;
    result.typedName = dialog.m_strTypedName;
    return result;
}

// --- The explorer -------------------------------------------------------------------------------

CString CWorkspaceHostAdapter::GetWorkspacePath() const { return ::GetWorkspacePath(); }

CString CWorkspaceHostAdapter::GetWorkspaceName(const CString& path) const
{
    const CExplorerView* explorer = CExplorerView::GetInstance();
    return explorer && !path.IsEmpty() ? explorer->GetWorkspaceName(path) : CString();
}

// Only tells whether the explorer has an entry for the path: 5 when FindEntryByPath finds one, 0
// when it does not or when there is no explorer.
int CWorkspaceHostAdapter::FindExplorerEntryKind(const CString& path) const
{
    const CExplorerView* explorer = CExplorerView::GetInstance();
    return explorer && explorer->FindEntryByPath(path) ? kExplorerMockupKind : 0;
}

CString CWorkspaceHostAdapter::GetExplorerMockupLabel(const CString& path) const
{
    const CExplorerView* explorer = CExplorerView::GetInstance();
    const CMaquetteHeader* header = explorer ? explorer->FindEntryByPath(path) : nullptr;
    // An empty label stands for no explorer or no entry, and also for an entry whose name is
    // empty.
    return header ? header->m_strName : CString();
}

BOOL CWorkspaceHostAdapter::ExplorerHoldsModel(const CString& path) const
{
    const CExplorerView* explorer = CExplorerView::GetInstance();
    return explorer && explorer->ContainsModelPath(path);
}

void CWorkspaceHostAdapter::RedrawExplorer()
{
    if (CExplorerView* explorer = CExplorerView::GetInstance())
        explorer->RedrawTree();
}

void CWorkspaceHostAdapter::HoldExplorer(BOOL hold)
{
    if (CExplorerView* explorer = CExplorerView::GetInstance())
        explorer->HoldForReverse(hold);
}

void CWorkspaceHostAdapter::RefreshExplorerModel(CDocument*)
{
    // The entries' texts and images are given on demand: a repaint shows the model as it is.
    RedrawExplorer();
}

void CWorkspaceHostAdapter::AddModelToExplorer(CDocument* document)
{
    CExplorerView* explorer = CExplorerView::GetInstance();
    CDocumentHeader* header = ModelHeader(document);
    // A model of the workspace has its entries already; another one gets its own once.
    if (!explorer || !header || !explorer->GetRootItem() || explorer->ContainsModelPath(header->GetPathName())
        || explorer->GetTreeCtrl().FindTreeItemByObject(header, explorer->GetRootItem()))
        return;
    explorer->AddModelItem(header, TRUE);
}

void CWorkspaceHostAdapter::RemoveModelFromExplorer(CDocument* document)
{
    CExplorerView* explorer = CExplorerView::GetInstance();
    CDocumentHeader* header = ModelHeader(document);
    if (!explorer || !header)
        return;
    // A model of the workspace keeps its entries once closed, on the header read again.
    explorer->OnModelClosing(header);
}

void CWorkspaceHostAdapter::OnSubModelAdded(CDocument* document, WORD code, const CString&)
{
    CExplorerView* explorer = CExplorerView::GetInstance();
    CDocumentHeader* header = ModelHeader(document);
    // The condition covers both pointers: the header is searched only when explorer and header are
    // set, and a code unknown to the header gives null, which adds nothing.
    if (CProjectVue* entry = explorer && header ? header->FindProjectVue(code) : nullptr)
        explorer->AddSubModelItems(entry, TRUE);
}

void CWorkspaceHostAdapter::OnSubModelRemoved(CDocument* document, WORD code, const CString&)
{
    CExplorerView* explorer = CExplorerView::GetInstance();
    CDocumentHeader* header = ModelHeader(document);
    // The sub-model's entry must still be in the header when this is called, because the items to
    // remove are found through it. Once the header has dropped the code, the call does nothing.
    if (CProjectVue* entry = explorer && header ? header->FindProjectVue(code) : nullptr)
        explorer->RemoveSubModelItems(entry);
}

void CWorkspaceHostAdapter::OnSubModelRenamed(CDocument*, const CString&, const CString&) { RedrawExplorer(); }

// Gives the derived model the source's groups and sub-models in the tree, then selects its first
// diagram. Both documents need a header and the tree needs a root, or nothing happens.
void CWorkspaceHostAdapter::PlaceDerivedModel(CDocument* source, CDocument* derived)
{
    CExplorerView* explorer = CExplorerView::GetInstance();
    CDocumentHeader* from = ModelHeader(source);
    CDocumentHeader* to = ModelHeader(derived);
    if (!explorer || !from || !to || !explorer->GetRootItem())
        return;
    const CVrItem* sourceEntry = explorer->GetTreeCtrl().FindTreeItemByObject(from, explorer->GetRootItem());
    const CVrItem* derivedEntry = explorer->GetTreeCtrl().FindTreeItemByObject(to, explorer->GetRootItem());
    // The copy needs both models to have an item in the tree already, so the derived one must have
    // been added first. The selection below is made even when the copy is skipped.
    if (sourceEntry && derivedEntry)
        explorer->CopyGroupsAndSubModels(sourceEntry->m_hTreeItem, derivedEntry->m_hTreeItem);
    if (CMessageView* view = DiagramViewOf(GetFirstDiagramState(derived)))
        explorer->SelectSubModel(view);
}

void CWorkspaceHostAdapter::OnModelSaved(CDocument* document, const CString& oldPath)
{
    if (!document)
        return;
    CExplorerView* explorer = CExplorerView::GetInstance();
    // The entries move only when there was an earlier path and it changed. Saving under the same
    // path, or with an empty oldPath, leaves the paths alone and only redraws the tree.
    if (!oldPath.IsEmpty() && oldPath != document->GetPathName()) {
        if (explorer)
            explorer->RenameEntryPath(oldPath, document->GetPathName());
        // Done whether or not there is an explorer, since the dictionary keeps paths of its own.
        OnDictionaryModelRenamed(oldPath, document->GetPathName());
    }
    // The entry's name, path and image follow the saved file.
    if (explorer)
        explorer->RedrawTree();
}

// --- The dictionary -----------------------------------------------------------------------------

BOOL CWorkspaceHostAdapter::SetDictionaryUpdates(BOOL on)
{
    CDicoView* dictionary = Dictionary();
    // The view's switch is the opposite one, frozen, so both the argument and the result are
    // reversed: on = TRUE calls SetFrozen(FALSE), and a FALSE result from it comes back as TRUE.
    // Without a dictionary the answer is TRUE.
    return dictionary ? !dictionary->SetFrozen(!on) : TRUE;
}

BOOL CWorkspaceHostAdapter::SetDictionaryPasting(BOOL pasting)
{
    CDicoView* dictionary = Dictionary();
    return dictionary ? dictionary->SetPasting(pasting) : FALSE;
}

void CWorkspaceHostAdapter::AddDictionaryItem(WORD typeCode, CProjectObject* registration, const CString& path)
{
    if (CDicoView* dictionary = Dictionary())
        dictionary->AddObject(typeCode, registration, path, FALSE);
}

void CWorkspaceHostAdapter::RemoveDictionaryItem(WORD typeCode, const CString& name, const CString& path)
{
    if (CDicoView* dictionary = Dictionary())
        dictionary->RemoveObject(typeCode, name, path);
}

void CWorkspaceHostAdapter::RenameDictionaryItem(CProjectObject* registration, const CString& upperOldName,
                                                 const CString& path)
{
    // The type code is read from the registration, so a null one has to stop here as a missing
    // dictionary does.
    if (CDicoView* dictionary = Dictionary(); dictionary && registration)
        dictionary->RefreshObject(registration->GetTypeCode(), registration, upperOldName, path);
}

void CWorkspaceHostAdapter::RefreshDictionaryItem(CProjectObject* registration)
{
    if (CDicoView* dictionary = Dictionary(); dictionary && registration)
        dictionary->UpdateSubscriptionMarks(registration, TRUE);
}

void CWorkspaceHostAdapter::AddDictionarySubModelEntry(WORD typeCode, CProjectObject* registration,
                                                       const CString& path, const CString& subModelName)
{
    if (CDicoView* dictionary = Dictionary(); dictionary && registration)
        dictionary->AddSubModelEntry(typeCode, registration->GetName(), path, subModelName);
}

// The number of sub-model codes is read from the registration at the time of the call, so it
// matters whether the caller has already taken the removed code out: with two codes left, 2 is
// passed.
void CWorkspaceHostAdapter::RemoveDictionarySubModelEntry(WORD typeCode, CProjectObject* registration,
                                                          const CString& path, const CString& subModelName)
{
    if (CDicoView* dictionary = Dictionary(); dictionary && registration)
        dictionary->RemoveSubModelEntry(typeCode, registration, path, subModelName,
                                        static_cast<int>(registration->GetSubModelCodes().GetSize()));
}

void CWorkspaceHostAdapter::UpdateDictionaryModel(CDocumentHeader* header, WORD kind, BOOL kindChanged)
{
    if (CDicoView* dictionary = Dictionary())
        dictionary->UpdateModel(header, kind, kindChanged);
}

void CWorkspaceHostAdapter::RemoveDictionaryModel(CDocumentHeader* header)
{
    if (CDicoView* dictionary = Dictionary(); dictionary && header)
        dictionary->RemoveModelEntries(header);
}

void CWorkspaceHostAdapter::OnDictionaryModelRenamed(const CString& oldPath, const CString& newPath)
{
    if (CDicoView* dictionary = Dictionary())
        dictionary->RenameModelPath(oldPath, newPath);
}

void CWorkspaceHostAdapter::OnDictionarySubModelRenamed(const CString& path, const CString& oldName,
                                                        const CString& newName)
{
    if (CDicoView* dictionary = Dictionary())
        dictionary->RenameSubModel(path, oldName, newName);
}

void CWorkspaceHostAdapter::RefreshDictionary()
{
    if (CDicoView* dictionary = Dictionary())
        dictionary->RefreshTree();
}

void CWorkspaceHostAdapter::RedrawDictionary()
{
    if (CDicoView* dictionary = Dictionary())
        dictionary->RedrawTree();
}

CString CWorkspaceHostAdapter::GetDictionaryKindLabel(WORD typeCode) const
{
    CDicoView* dictionary = Dictionary();
    return dictionary ? dictionary->GetKindLabel(typeCode) : CString();
}

// Returns the paths of the models holding the object. With no dictionary or no registration the
// list is empty and the flag is FALSE.
std::vector<CString> CWorkspaceHostAdapter::CollectObjectModels(CProjectObject* registration,
                                                                BOOL* singleReference) const
{
    CDicoView* dictionary = Dictionary();
    CStringList paths;
    const BOOL single = dictionary && registration && dictionary->CollectObjectModels(paths, registration);
    // The flag is optional: callers that do not need it pass null. When given, it is set in all
    // cases, even without a dictionary.
    if (singleReference)
        *singleReference = single;
    return ToTexts(paths);
}

BOOL CWorkspaceHostAdapter::AskImportExistingObject(WORD typeCode, const CString& name, CString& path)
{
    // Emptied first, so that the caller does not read an old path when there is no dictionary to
    // ask.
    path.Empty();
    CDicoView* dictionary = Dictionary();
    return dictionary && dictionary->AskImportExistingObject(typeCode, name, path);
}

void CWorkspaceHostAdapter::HandleExistingObject(CMessageObject* object, const CString& newName)
{
    if (CDicoView* dictionary = Dictionary())
        dictionary->HandleExistingObject(object, newName);
}

// Describes the dictionary entry being dragged. The four outputs are written only when a record is
// found, so on FALSE they keep the caller's values.
BOOL CWorkspaceHostAdapter::GetDraggedDictionaryEntry(int& kind, WORD& typeCode, CString& name, CString& path) const
{
    CDicoView* dictionary = Dictionary();
    const CItemDico* record = dictionary ? dictionary->GetItemDico(dictionary->GetDraggedEntry()) : nullptr;
    if (!record)
        return FALSE;
    kind = record->m_nEntryKind;
    typeCode = static_cast<WORD>(record->m_nTypeCode);
    name = record->m_strName;
    path = CDicoView::GetEntryModelPath(*record);
    return TRUE;
}

CFigure* CWorkspaceHostAdapter::PlaceDraggedDictionaryEntry(CVuePartielle* target, CPoint drop)
{
    CDicoView* dictionary = Dictionary();
    const HTREEITEM entry = dictionary ? dictionary->GetDraggedEntry() : nullptr;
    // Null when there is no dictionary or no entry is being dragged. A non-null entry implies a
    // dictionary, so the pointer needs no second test.
    return entry ? dictionary->PlaceEntryObject(entry, target, drop) : nullptr;
}

BOOL CWorkspaceHostAdapter::CopyDraggedDictionaryEntry(CFile& transfer)
{
    CDicoView* dictionary = Dictionary();
    const HTREEITEM entry = dictionary ? dictionary->GetDraggedEntry() : nullptr;
    return entry && dictionary->CopyEntryObject(entry, transfer);
}

void CWorkspaceHostAdapter::ShowInDictionary(CFigure* figure, CDocument* document)
{
    CDicoView* dictionary = Dictionary();
    if (!dictionary || !figure)
        return;
    // g_pane cannot be null here, because Dictionary() found the view through it. The tab is
    // brought forward before the view is asked to show the object.
    g_pane->SelectTab(CPanneauExplorateur::kDictionaryTab);
    // A document that is not a CMessageDoc reaches the view as null.
    dictionary->ShowObjectInDictionary(figure, dynamic_cast<CMessageDoc*>(document));
}

void CWorkspaceHostAdapter::CopyReferenceDefinition(CProjectObject* registration)
{
    if (CDicoView* dictionary = Dictionary(); dictionary && registration)
        dictionary->CopyReferenceDefinition(*registration);
}

BOOL CWorkspaceHostAdapter::DictionaryShowsModel(CDocumentHeader* header) const
{
    const CDicoView* dictionary = Dictionary();
    return dictionary && dictionary->PassesModelFilters(header, 0);
}

// --- The hierarchical navigator -----------------------------------------------------------------

void CWorkspaceHostAdapter::RefreshNavigator()
{
    // The navigator is optional; while it is not set, changes are dropped and not queued, so one
    // attached later is not told of them.
    if (g_navigator)
        g_navigator->Refresh();
}

void CWorkspaceHostAdapter::OnNavigatorObjectAdded(const CString& path, WORD code, WORD typeCode,
                                                   const CString& name)
{
    if (g_navigator)
        g_navigator->OnObjectAdded(path, code, typeCode, name);
}

void CWorkspaceHostAdapter::OnNavigatorObjectRemoved(const CString& path, WORD code, WORD typeCode,
                                                     const CString& name)
{
    if (g_navigator)
        g_navigator->OnObjectRemoved(path, code, typeCode, name);
}

// Also called by SetDetailSubModel above, once the project has accepted the new detail.
void CWorkspaceHostAdapter::OnNavigatorDetailChanged(WORD typeCode, const CString& name, const CString& path,
                                                     WORD code)
{
    if (g_navigator)
        g_navigator->OnDetailChanged(typeCode, name, path, code);
}
