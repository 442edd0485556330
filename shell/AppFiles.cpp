// The application's New and Open commands, its file-opening operation and
// the commands of its recent-file lists.

#include "shell/WorkbenchApp.h"

#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/libraries/ProcessingTypesDialogs.h"
#include "workspace/views/DialogNouveauModele.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/ProcessingTemplates.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/View.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/WorkspaceFile.h"
#include "shell/MainFrame.h"
#include "workspace/Project.h"
#include "workspace/VrFileDialog.h"
#include "workspace/views/ExplorerView.h"

#include <filesystem>

namespace {

constexpr UINT kProductSection = kIdsProfileSection;
constexpr UINT kLastModelTypeKey = kIdsLastModelTypeKey;
constexpr UINT kWorkspaceExtension = kIdsWorkspaceExtension;
constexpr UINT kWorkspaceFilter = kIdsWorkspaceFilter;
constexpr UINT kOpenTitle = kIdsOpenFile;           // "Ouvrir fichier"
constexpr UINT kAllFilesFilter = 61442;      // "Tout fichier (*.*)"
constexpr UINT kFileNotFound = 801;
// These two ids go to GetDLLText, while the string ids above go to AfxLoadString, so the two
// groups are not interchangeable.
constexpr int kDllSqlFilter = 1025;
constexpr int kDllProjectFilter = 1024;
constexpr int kOpenPathLength = 260;

// Returns the text after the last dot, without the dot, or an empty string when there is none.
CString ExtensionOf(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // A dot counts only after the last separator. In "C:\a.b\model" the dot is at 4 and the slash
    // at 6, so the result is empty; "dir/x.prj" has them at 5 and 3 and gives "prj".
    return dot > slash ? path.Mid(dot + 1) : CString();
}

} // namespace

// --- New ---------------------------------------------------------------------------------

void CWorkbenchApp::SaveLastModelType()
{
    ::WriteRegInt(AfxLoadString(kProductSection), AfxLoadString(kLastModelTypeKey), m_nLastModelType);
}

// Settles a document template first, then, for a processing model, the type it starts from. That
// type is not an argument of OpenDocumentFile: it is left through SetChosenTemplate beforehand.
// Cancelling either dialog creates nothing.
void CWorkbenchApp::NewModel(BOOL ask, LPCTSTR templateName)
{
    CPtrList templates;
    m_pModelesTypes->CollectTemplates(templates);
    // The text template counts as a choice too, so one model template plus this one makes two and
    // the single-template shortcut below does not apply.
    if (m_pEditTemplate)
        templates.AddTail(m_pEditTemplate);
    // A type left by an earlier call that went wrong must not reach the document made now, so this
    // comes before every return.
    ForgetChosenTemplate();
    if (templates.IsEmpty())
        return;

    CDocTemplate* chosen = nullptr;
    if (templates.GetCount() == 1) {
        chosen = static_cast<CDocTemplate*>(templates.GetHead());
    } else if (!ask) {
        // Without asking, the current model's kind wins over the remembered one.
        CMainFrame* frame = GetMainFrame();
        CView* current = frame ? frame->GetCurrentModelView() : nullptr;
        // A last type of 0 or beyond the count leaves chosen null, so the dialog still opens: with
        // four templates, a value of 6 ends there.
        if (current && current->GetDocument())
            chosen = current->GetDocument()->GetDocTemplate();
        else if (m_nLastModelType != 0 && m_nLastModelType <= templates.GetCount())
            chosen = GetDocTemplate(m_nLastModelType);
    }
    if (!chosen) {
        CDialogNouveauModele dialog(m_nLastModelType, m_pMainWnd);
        if (dialog.DoModal() != IDOK || !dialog.GetChosenTemplate())
            return;
        chosen = dialog.GetChosenTemplate();
        // A text document does not replace the remembered type, which start-up uses to create a
        // model by itself.
        if (chosen != m_pEditTemplate) {
            m_nLastModelType = GetModelTypeId(chosen);
            SaveLastModelType();
        }
    }

    if (GetModelTypeId(chosen) == CMessageDoc::kProcessing) {
        CMainFrame* frame = GetMainFrame();
        const CListModelesTraitement* list = frame ? frame->GetModelesTraitement() : nullptr;
        const CString name = templateName ? CString(templateName) : CString();
        const CModeleTraitement* found = nullptr;
        // The type dialog is skipped only at start-up or when a name was given. A name that
        // matches nothing leaves found null and falls through to the dialog.
        if ((m_bStarting || !name.IsEmpty()) && list && list->GetCount() > 0) {
            if (name.IsEmpty())
                found = static_cast<const CModeleTraitement*>(list->GetList().GetHead());
            else
                for (POSITION pos = list->GetList().GetHeadPosition(); pos && !found;) {
                    // GetNext moves pos on before the test, and the loop stops at the first match,
                    // so the earlier of two equal names is taken.
                    const auto* entry = static_cast<const CModeleTraitement*>(list->GetList().GetNext(pos));
                    if (entry->GetName() == name)
                        found = entry;
                }
        }
        int source = kStandardTemplates;
        if (!found) {
            if (!frame || !frame->GetModelesTraitement())
                return;
            // The current view's processing model offers its own types, its
            // sub-model's type first.
            auto* view = dynamic_cast<CMessageView*>(frame->GetCurrentModelView());
            CMessageDoc* current = view ? view->GetDocument() : nullptr;
            if (current && current->GetModelKind() != CMessageDoc::kProcessing)
                current = nullptr;
            // current is non-null only when view is, so view can be dereferenced here.
            const CVuePartielle* subModel = current ? view->GetActiveSubModel() : nullptr;
            CDialogNouveauModeleTraitement dialog(*frame->GetModelesTraitement(), current,
                                                  subModel ? subModel->GetModelType() : CString(), m_pMainWnd);
            if (dialog.DoModal() != IDOK || !dialog.GetChosenType())
                return;
            found = dialog.GetChosenType();
            // The source travels with the type, telling one picked from the current model from a
            // standard one.
            source = dialog.m_nChoice == 1 ? kCurrentModelTemplates : kStandardTemplates;
        }
        // CopyTo fills the null pointer, and the copy is what gets handed on, not the entry that
        // belongs to the list.
        CModeleTraitement* copy = nullptr;
        found->CopyTo(copy);
        SetChosenTemplate(copy, source);
    }
    // A null path asks the template for a new document instead of reading a file.
    chosen->OpenDocumentFile(nullptr);
}

// Asks for the kind whenever there are at least two templates, even with a model open.
void CWorkbenchApp::OnNewModel() { NewModel(TRUE, nullptr); }

// Creates a processing model from a type the caller already has, with no dialog here. Returns null
// when the type or the template is missing, or when creation fails.
CDocument* CWorkbenchApp::NewProcessingModel(const CModeleTraitement* chosen)
{
    CDocTemplate* processing = GetDocTemplate(CMessageDoc::kProcessing);
    if (!chosen || !processing)
        return nullptr;
    CModeleTraitement* copy = nullptr;
    chosen->CopyTo(copy);
    SetChosenTemplate(copy, kStandardTemplates);
    CDocument* created = processing->OpenDocumentFile(nullptr);
    // A model that was not made leaves no template waiting for the next one.
    if (!created)
        ForgetChosenTemplate();
    return created;
}

// --- Open ----------------------------------------------------------------------------------

CDocument* CWorkbenchApp::OpenFile(LPCTSTR pathArg, BOOL activate)
{
    // A null argument becomes an empty path and ends at the next test.
    const CString path = pathArg ? CString(pathArg) : CString();
    if (path.IsEmpty())
        return nullptr;
    CDocTemplate* chosen = nullptr;
    CDocument* open = nullptr;
    // Stops at the first template that has the file open or claims it as its own; weaker answers
    // are ignored and fall to the extension tests below.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos && !chosen && !open;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        CDocument* match = nullptr;
        const CDocTemplate::Confidence confidence = docTemplate->MatchDocType(path, match);
        if (confidence == CDocTemplate::yesAlreadyOpen)
            open = match;
        else if (confidence == CDocTemplate::yesAttemptNative)
            chosen = docTemplate;
    }
    if (open) {
        // Without activate, the open document is returned and no window changes.
        if (activate) {
            POSITION viewPos = open->GetFirstViewPosition();
            CDocView* view = viewPos ? open->GetNextView(viewPos) : nullptr;
            CFrameWnd* frame = view ? view->GetViewFrame() : nullptr;
            if (frame) {
                frame->ActivateFrame();
                // A document frame that is separate from the main window needs the main one
                // brought forward as well.
                if (frame != m_pMainWnd)
                    if (auto* main = DYNAMIC_DOWNCAST(CFrameWnd, m_pMainWnd))
                        main->ActivateFrame();
            }
        }
        return open;
    }
    if (!chosen) {
        CString extension = ExtensionOf(path);
        if (extension.CompareNoCase("PRJ") == 0) {
            // A project file is no document: its models join the workspace's project.
            CProject read;
            read.SetPath(path);
            // Only a completely loaded project is merged; any other result leaves the workspace's
            // project as it was.
            if (read.Load(TRUE) == CProject::kLoaded)
                read.MergeIntoCurrentProject();
            // Null here means that no document came of the path, not that reading failed.
            return nullptr;
        }
        if (extension.CompareNoCase(AfxLoadString(kWorkspaceExtension)) == 0) {
            if (CExplorerView* explorer = GetMainExplorerView())
                explorer->OpenWorkspace(path);
            return nullptr;
        }
        // Any other extension is opened as text, provided the text template exists.
        chosen = m_pEditTemplate;
        if (!chosen)
            return nullptr;
    }
    CDocument* document = chosen->OpenDocumentFile(path);
    // The cast also gives null for a null document, so a failed opening and a text file both leave
    // here.
    auto* model = DYNAMIC_DOWNCAST(CMessageDoc, document);
    if (!model)
        return document;

    // The sub-model the document remembers: its file keeps the code (the
    // header names none), and a model read with sub-models always has one.
    CVuePartielle* subModel = nullptr;
    // Code 0 stands for no remembered sub-model, and a code that finds nothing also skips the
    // display change.
    if (model->GetCurrentSubModelCode() != 0)
        subModel = model->FindSubModelByCode(model->GetCurrentSubModelCode());
    if (subModel)
        model->ShowSubModel(subModel);

    POSITION viewPos = model->GetFirstViewPosition();
    CDocView* first = viewPos ? model->GetNextView(viewPos) : nullptr;
    if (CMainFrame* frame = GetMainFrame())
        frame->SetCurrentModelView(dynamic_cast<CView*>(first), TRUE);

    // The objects that stand for other models' sub-models re-read their link
    // in the project as the file is read; none waits here for its model.
    // Mock-ups are attached to a model through its links file, which the
    // model reads as it opens: no mock-up waits here to be reattached.
    return model;
}

// Builds the file dialog's filter as name and pattern pairs separated by bars, and sets count to
// the number of pairs.
CString CWorkbenchApp::BuildOpenFilter(int& count) const
{
    CString filter;
    count = 0;
    // Appending "Texte" with "*.sql" adds "Texte|*.sql|" and raises count by one.
    auto append = [&](const CString& name, const CString& pattern) {
        filter += name + "|" + pattern + "|";
        ++count;
    };
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        CString name, extension;
        // A template lacking either string gets no entry. The extension string carries its own
        // dot, so ".txt" becomes "*.txt", while the workspace extension below needs "*." in front.
        if (docTemplate->GetDocString(name, CDocTemplate::filterName) && !name.IsEmpty() &&
            docTemplate->GetDocString(extension, CDocTemplate::filterExt) && !extension.IsEmpty())
            append(name, "*" + extension);
    }
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->IsTextEditorActive())
        append(GetDLLText(kDllSqlFilter), "*.sql");
    append(GetDLLText(kDllProjectFilter), "*.prj");
    const CString workspace = AfxLoadString(kWorkspaceExtension);
    CString workspaceName;
    // The filter text is itself a format, which takes the extension as its argument.
    workspaceName.Format(AfxLoadString(kWorkspaceFilter), static_cast<LPCTSTR>(workspace));
    append(workspaceName, "*." + workspace);
    append(AfxLoadString(kAllFilesFilter), "*.*");
    // Each pair already ends in a bar, so this one makes the double bar that closes the list.
    return filter + "|";
}

void CWorkbenchApp::OnOpen()
{
    const CString directory = GetDefaultDirectory();
    if (!directory.IsEmpty()) {
        std::error_code error;
        // With the error code overload a missing folder throws nothing, and the dialog opens all
        // the same.
        std::filesystem::current_path(ToNativePath(directory), error);
    }
    int count = 0;
    const CString filter = BuildOpenFilter(count);
    const CString title = AfxLoadString(kOpenTitle);
    CVrFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, filter, m_pMainWnd);
    // The structure keeps only a pointer, so title and directory must stay alive until DoModal
    // returns.
    dialog.m_ofn.lpstrTitle = title;
    // Models are opened from the working folder, not the active model's.
    if (!directory.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = directory;
    // Filter positions count from 1.
    dialog.m_ofn.nFilterIndex = static_cast<DWORD>(m_nOpenFilterIndex);
    if (dialog.DoModal() != IDOK)
        return;
    // Kept only after OK, then written to the registry by ExitInstance for the next run.
    m_nOpenFilterIndex = static_cast<int>(dialog.m_ofn.nFilterIndex);
    CString path = dialog.GetPathName();
    if (path.GetLength() > kOpenPathLength)
        path = path.Left(kOpenPathLength);
    CDocument* document = OpenFile(path, TRUE);
    if (document && dialog.GetReadOnlyPref()) {
        // The box asks for the file to join the workspace, under the model's own name.
        auto* model = dynamic_cast<CMessageDoc*>(document);
        CExplorerView* explorer = GetMainExplorerView();
        // Without an explorer the membership test cannot run, and the model is added anyway.
        if (model && !(explorer && explorer->IsInWorkspace(model->GetPathName(), FALSE)))
            if (CProjectDocument* entry = GetWorkspaceProject().AddModel(model)) {
                // A model without a header leaves the entry's name untouched.
                if (const CDocumentHeader* header = model->GetHeader())
                    entry->SetName(header->GetModelName());
                if (explorer)
                    explorer->SetModified();
            }
        // A mock-up joins the workspace as a linked file.
        const CMockupState* mockup = MockupStateOf(document);
        // Unlike a model, a mock-up needs the explorer, which does the adding itself.
        if (!model && explorer && mockup && !explorer->IsInWorkspace(document->GetPathName(), TRUE)) {
            if (!mockup->GetHeader())
                explorer->AddOpenMockupItem(document, TRUE);
            explorer->AddLinkedFile(document, document->GetPathName());
        }
    }
    // Runs even for a null document, since a project or workspace may have changed the tree.
    if (CExplorerView* explorer = GetMainExplorerView())
        explorer->RedrawTree();
}

// --- Recent-file lists ------------------------------------------------------------------------

void CWorkbenchApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList)
        return;
    // The subtraction is unsigned, so an id below the start wraps round and the cast makes it
    // negative: start 100 and id 98 give -2, which the next test rejects.
    const int index = static_cast<int>(id - m_pRecentFileList->GetStartId());
    // The range is checked before the entry is read; an empty slot is ignored too.
    if (index < 0 || index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty())
        return;
    if (!OpenFile((*m_pRecentFileList)[index], TRUE))
        m_pRecentFileList->Remove(index);
}

// With no list the menu item is greyed.
void CWorkbenchApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(cmdUI);
    else
        cmdUI->Enable(FALSE);
}

// Checks the file before opening it, and drops the entry only when the file is gone.
void CWorkbenchApp::OnOpenRecentWorkspace(UINT id)
{
    if (!m_pWksRecentList)
        return;
    const int index = static_cast<int>(id - m_pWksRecentList->GetStartId());
    if (index < 0 || index >= m_pWksRecentList->GetSize() || (*m_pWksRecentList)[index].IsEmpty())
        return;
    // Copied because the message below still needs the path after its entry is removed.
    const CString path = (*m_pWksRecentList)[index];
    if (FileExists(path)) {
        if (CExplorerView* explorer = GetMainExplorerView())
            explorer->OpenWorkspace(path);
        return;
    }
    m_pWksRecentList->Remove(index);
    CString message;
    message.Format(AfxLoadString(kFileNotFound), static_cast<LPCTSTR>(path));
    AfxMessageBox(message, MB_OK);
}

void CWorkbenchApp::OnUpdateRecentWorkspaceMenu(CCmdUI* cmdUI)
{
    if (m_pWksRecentList)
        m_pWksRecentList->UpdateMenu(cmdUI);
    else
        cmdUI->Enable(FALSE);
}
