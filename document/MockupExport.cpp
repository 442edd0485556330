// The mock-ups of a logical model taken as a whole: their export as a
// project of a target language, and their transfer from another logical
// model to this one.
#include "document/DocumentHeader.h"
#include "diagram/FrameHost.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "document/DocumentDialogHost.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WorkspaceHost.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "platform/vrdll/TextIds.h"
#include "diagram/Figure.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "objects/mockup/MockupHost.h"
#include "platform/core/File.h"
#include "platform/kx/KxMockup.h"

#include <vector>

namespace {

enum : UINT {
    kIdsSelectMockupModel = 166,
    kIdsConfirmMockupTransfer = 7134,
    kTemplatesDirectory = 11,
};
// 16u << 20 is 16,777,216 bytes, the limit handed to ReadRest.
constexpr size_t kTemplateLimit = 16u << 20;
const char* const kMockupExtension = "maq";

} // namespace

// --- Export -------------------------------------------------------------------------------------

CString CMessageDoc::GetMockupExportFileName(const CString& fileName, int language)
{
    // A name that already has an extension is kept, even if that extension is not the target
    // language's.
    if (!GetFileExtension(fileName).IsEmpty())
        return fileName;
    // The language number is an offset into consecutive string ids, so the extensions must be
    // stored in the order of the target numbers 0, 1 and 2.
    return fileName + "." + GetDLLText(kDllFirstExportExtension + language);
}

namespace {

// Use the pointer only within the call it is passed to: arguments such as exportDir +
// project.projectFile are temporaries that end with the full expression.
const char* Bytes(const CString& text) { return text.Bytes().c_str(); }

BOOL HasFinalSeparator(const CString& path)
{
    // Testing for an empty path first keeps the index from becoming -1.
    return !path.IsEmpty() && (path[path.GetLength() - 1] == '/' || path[path.GetLength() - 1] == '\\');
}

// Copies a template file the program's directory of kind 11 holds over
// `target`; nothing when the template is missing or not a plain file.
BOOL CopyTemplateFile(const CString& source, const CString& target)
{
    if (!IsRegularFile(source))
        return FALSE;
    // The template is read completely before the target is opened, so a failed read leaves the
    // target alone. Callers here ignore the result, so a missing template does not stop an export.
    try {
        CFile in;
        std::string bytes;
        if (!in.Open(source, CFile::modeRead | CFile::shareDenyNone) || !in.ReadRest(bytes, kTemplateLimit))
            return FALSE;
        CAtomicFile out;
        if (!out.Open(target, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite))
            return FALSE;
        // An empty template skips the write but still reaches Commit and counts as copied.
        if (!bytes.empty())
            out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        out.Commit();
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}

} // namespace

// Asks for the options and the mock-ups, exports each mock-up, then writes the project for the
// chosen target. Cancelling before VRKXStartExportProjet returns at once. After that call the code
// only breaks out of the switch, so that VRKXEndExportProjet is still reached; new exits must do
// the same.
void CMessageDoc::ExportMockupProject()
{
    if (m_wModelKind != kLogical)
        return;
    CMockupHost* mockups = GetMockupHost();
    if (!mockups)
        return;
    CMockupHost::ExportChoice choice;
    if (!mockups->ChooseExport(nullptr, choice))
        return;
    CStringList linked;
    if (CDocumentHeader* header = GetHeader())
        for (POSITION pos = header->GetLinkedFiles().GetHeadPosition(); pos;) {
            const auto* record = dynamic_cast<const CAbonnementModele*>(header->GetLinkedFiles().GetNext(pos));
            // Links of other record types, empty paths and paths already listed are passed over,
            // so each linked file is offered once.
            if (record && !record->GetPath().IsEmpty() && !linked.Find(record->GetPath()))
                linked.AddTail(record->GetPath());
        }
    CString exportDir;
    CStringList paths, fileNames;
    if (!mockups->ChooseMockupsToExport(nullptr, choice.target, linked, exportDir, paths, fileNames))
        return;
    // File names are appended directly to exportDir from here on, so it has to end in a separator.
    if (!HasFinalSeparator(exportDir))
        exportDir += "/";

    VRKXStartExportProjet();
    // The options chosen in 25812 hold for every mock-up of the project.
    VRKXSetOptionsGeneration(choice.events ? 1 : 0, choice.rules ? 1 : 0);
    CWorkspaceHost& workspace = GetWorkspaceHost();
    // The setting is switched off for the loop and put back afterwards. The loop therefore uses
    // continue and never returns; an early return would leave it off.
    const BOOL askKeep = workspace.GetProjectAskKeepFile();
    workspace.SetProjectAskKeepFile(FALSE);
    // The two lists run in parallel, the nth name belonging to the nth path, and the loop ends
    // with the shorter one.
    for (POSITION p = paths.GetHeadPosition(), f = fileNames.GetHeadPosition(); p && f;) {
        const CString path = paths.GetNext(p);
        const CString fileName = GetMockupExportFileName(fileNames.GetNext(f), choice.target);
        VRKXAddListObjMaq(-1, Bytes(fileName));
        BOOL opened = FALSE;
        // opened tells whether this call opened the document. Only then is it closed again below,
        // so a mock-up that was already open stays open.
        CDocument* mockup = workspace.OpenOrActivateModelInWorkspace(path, opened);
        // A file that turns out not to be a mock-up is closed through the document itself, since
        // the mock-up host's Close is used for mock-ups only.
        if (!mockup || !mockups->IsMockup(mockup)) {
            if (mockup && opened)
                mockup->OnCloseDocument();
            continue;
        }
        mockups->ExportMockup(mockup, choice.target, choice.directoryText, exportDir + fileName, choice.dataSource,
                              TRUE, FALSE);
        if (opened)
            mockups->Close(mockup);
    }
    workspace.SetProjectAskKeepFile(askKeep);

    CString templates;
    // The directory is resolved only when a setting exists; templates may be used only while
    // hasTemplates is true.
    const BOOL hasTemplates = !GetDirectorySetting(kTemplatesDirectory).IsEmpty() &&
                              GetConfiguredDirectory(kTemplatesDirectory, templates);
    // The target number picks the project type: 0 Visual Basic, 1 Java, 2 a set of HTML pages.
    switch (choice.target) {
    case 0: {
        CMockupHost::VBProjectChoice project;
        // Set before the dialog runs, so the choice starts from the data source picked earlier.
        project.dataEnvName = choice.dataSource;
        if (!mockups->ChooseVBProject(nullptr, this, project))
            break;
        if (project.generateProject) {
            // The name of the data environment file has to be set before VRKXExportProjet is
            // called. The file itself is written further down, and also when no project is
            // generated.
            if (project.generateDataEnv)
                VRKXSetObjMaqExtAttValue(-1, kxmaq::kKeyDataEnvFile, Bytes(project.dataEnvFile));
            VRKXSetPathVBDecl(Bytes(GetDefaultDirectory()), Bytes(exportDir));
            VRKXExportProjet(Bytes(exportDir + project.projectFile), Bytes(project.projectName),
                             Bytes(project.description), Bytes(project.startupObject), 0);
        }
        if (project.generateDataEnv)
            ExportDataEnvironment(choice.target, choice.directoryText, exportDir + project.dataEnvFile,
                                  project.dataEnvName);
        break;
    }
    case 1: {
        CMockupHost::JavaProjectChoice project;
        // Cancelling and declining a project file end the same way: no template is copied and no
        // project is written, but the mock-ups exported above remain.
        if (!mockups->ChooseJavaProject(nullptr, this, choice.events, project) || !project.generateProject)
            break;
        const CString projectPath = exportDir + project.projectFile;
        if (hasTemplates) {
            BOOL report = TRUE;
            // Puts the template at the project file's path. The source is tested first, so nobody
            // is asked to overwrite a file for a template that does not exist. Refusing keeps the
            // existing file, and the export below still runs with that path.
            const auto copyProject = [&](const char* name) {
                const CString source = templates + name;
                if (IsRegularFile(source) && (!FileExists(projectPath) || ConfirmFileOverwrite(projectPath, report)))
                    CopyTemplateFile(source, projectPath);
            };
            if (project.applet) {
                CopyTemplateFile(templates + "Page1.htm", exportDir + "Page1.htm");
                CopyTemplateFile(templates + "Applet1.java", exportDir + "Applet1.java");
                copyProject("Applet.vjp");
            } else {
                CopyTemplateFile(templates + "Form1.java", exportDir + "Form1.java");
                copyProject("WinApp.vjp");
            }
        }
        // Comes after the template copy because both use projectPath. It also runs when there is
        // no template directory.
        VRKXExportProjet(Bytes(projectPath), Bytes(project.projectName), "", Bytes(project.startupObject),
                         project.applet ? 1 : 0);
        break;
    }
    case 2:
        if (hasTemplates)
            CopyTemplateFile(templates + "VR.jpg", exportDir + "VR.jpg");
        VRKXExportProjet(Bytes(exportDir + "VR_index.html"), "", "", "", 0);
        break;
    default: break;
    }
    VRKXEndExportProjet();
}

// Called while the project export is still open. Cancelling the object choice returns before
// VRKXStartExportDataEnv, so no data environment is begun without being exported.
void CMessageDoc::ExportDataEnvironment(int language, const CString& directoryText, const CString& path,
                                        const CString& name)
{
    CMockupHost* mockups = GetMockupHost();
    CObList objects;
    if (!mockups || !mockups->ChooseDataEnvironmentObjects(nullptr, this, objects))
        return;
    VRKXStartExportDataEnv(Bytes(path), Bytes(name), Bytes(directoryText), language);
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        const auto* object = dynamic_cast<const CFigure*>(objects.GetNext(pos));
        if (!object)
            continue;
        // Each figure gets an entry of its own, and the returned handle ties the attributes set
        // below to it.
        const int handle = VRKXCreateObjMaq(kxmaq::kKindDataEnvEntry, 0, 0, 0, 0);
        const CString objectName = object->GetName();
        VRKXSetObjMaqExtAttValue(handle, kxmaq::kKeyRecordSource, Bytes(objectName));
        VRKXSetObjMaqExtAttValue(handle, kxmaq::kKeyDataEnvName, Bytes(objectName));
        // Attribute values are passed as text, so a type code of 4 is sent as "4".
        CString type;
        type.Format("%d", static_cast<int>(object->GetTypeCode()));
        VRKXSetObjMaqExtAttValue(handle, kxmaq::kKeyDataEnvType, Bytes(type));
    }
    VRKXExportDataEnv();
}

// --- Transfer -----------------------------------------------------------------------------------

void CMessageDoc::OnTransferMockups()
{
    const CString filter = AfxLoadString(kIdsLogicalModelFilter);
    const CString title = AfxLoadString(kIdsSelectMockupModel);
    CDocumentDialogHost* host = GetDocumentDialogHost();
    CString path;
    // The null list makes TransferMockups take the mock-ups from the links of the chosen model.
    // Cancelling or an empty path does nothing.
    if (host && host->ChooseFileToOpen(title, filter, path) && !path.IsEmpty())
        TransferMockups(path, nullptr);
}

void CMessageDoc::OnUpdateTransferMockups(CCmdUI* cmdUI)
{
    // The mock-ups are attached to this model by its path, so the command needs a model that has
    // one. TransferMockups checks the same again for other callers.
    cmdUI->Enable(!GetPathName().IsEmpty());
}

void CMessageDoc::CollectMockupsToTransfer(const CStringList& candidates, CStringList& chosen)
{
    // Clearing comes first, so candidates and chosen must be two different lists.
    chosen.RemoveAll();
    for (POSITION pos = candidates.GetHeadPosition(); pos;) {
        const CString& path = candidates.GetNext(pos);
        // Only existing mock-up files that nobody else holds are touched.
        if (path.IsEmpty() || CompareTextNoCase(GetFileExtension(path), kMockupExtension) != 0 || !FileExists(path))
            continue;
        // A file this program holds is taken too.
        if (IsFileHeldElsewhere(path))
            continue;
        if (!chosen.Find(path))
            chosen.AddTail(path);
    }
}

// FALSE means that a path was missing or the user declined. TRUE does not promise that anything
// was transferred: an empty selection and skipped files also end in TRUE.
BOOL CMessageDoc::TransferMockups(const CString& sourcePath, CStringList* mockups)
{
    // An explicit list of mock-ups makes the source path optional; without the list, the source is
    // the only place to find them.
    if (GetPathName().IsEmpty() || (sourcePath.IsEmpty() && !mockups))
        return FALSE;
    LockFileInFrame(GetPathName());
    CStringList candidates;
    if (mockups) {
        candidates.AddTail(mockups);
    } else {
        // The files the source links to: from the header the open project
        // keeps for it, else from the file itself.
        const auto addLinked = [&](CDocumentHeader* header) {
            for (POSITION pos = header->GetLinkedFiles().GetHeadPosition(); pos;) {
                const auto* record = static_cast<const CAbonnementModele*>(header->GetLinkedFiles().GetNext(pos));
                // Upper-cased keys name the files; the path as stored opens them.
                if (record && !record->GetPath().IsEmpty() && !candidates.Find(record->GetPath()))
                    candidates.AddTail(record->GetPath());
            }
        };
        // A header the project already has saves loading the source file.
        if (CDocumentHeader* known = GetWorkspaceHost().FindProjectModelHeader(sourcePath)) {
            addLinked(known);
        } else {
            int loaded = 0;
            if (CMessageDoc* source = GetOrLoadModel(sourcePath, &loaded, FALSE)) {
                addLinked(source->GetHeader());
                // A value of 1 marks a model loaded by this very call, which must be cleared and
                // deleted here; otherwise the model belongs to someone else. The paths were copied
                // into candidates before, so they outlive it.
                if (loaded == 1) {
                    source->ClearModel(FALSE);
                    delete source;
                }
            }
        }
    }
    CStringList chosen;
    CollectMockupsToTransfer(candidates, chosen);
    if (!chosen.IsEmpty()) {
        // Every file that will be rewritten is named before anything changes.
        CString list;
        for (POSITION pos = chosen.GetHeadPosition(); pos;)
            list += chosen.GetNext(pos) + "\n";
        CString text;
        text.Format(AfxLoadString(kIdsConfirmMockupTransfer), static_cast<LPCTSTR>(list));
        // Declining leaves before any mock-up is opened or rewritten. With nothing chosen the
        // question is skipped.
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
    }
    CMockupHost* host = GetMockupHost();
    CWorkspaceHost& workspace = GetWorkspaceHost();
    // The source model is opened first: its mock-ups then find it open.
    BOOL sourceOpened = FALSE;
    // sourceOpened remembers whether the model must be closed at the end. Without a source path
    // there is no source document, and the final steps are skipped.
    CDocument* source = sourcePath.IsEmpty() ? nullptr : workspace.OpenOrActivateModelInWorkspace(sourcePath, sourceOpened);
    // Without a mock-up host nothing is attached, but the source is still saved and closed below.
    for (POSITION pos = chosen.GetHeadPosition(); host && pos;) {
        const CString path = chosen.GetNext(pos);
        BOOL opened = FALSE;
        CDocument* mockup = workspace.OpenOrActivateModelInWorkspace(path, opened);
        if (!mockup || !host->IsMockup(mockup)) {
            if (mockup && opened)
                mockup->OnCloseDocument();
            continue;
        }
        LockFileInFrame(path);
        // The mock-up keeps its sub-model when this model has one of that name.
        const CString owner = host->GetSourceObjectName(mockup);
        // Looks up the mock-up's old sub-model by name in this model's header. With no name, no
        // header or no match, entry is null and the mock-up is attached with an empty name and
        // code 0.
        const CProjectVue* entry = owner.IsEmpty() || !GetHeader() ? nullptr : GetHeader()->FindProjectVueByName(owner);
        host->AttachToModel(mockup, GetPathName(), entry ? owner : CString(), entry ? entry->GetCode() : WORD(0));
        // Marks the new attachment as a change before the host saves the mock-up.
        mockup->SetModifiedFlag(TRUE);
        host->Save(mockup);
        if (opened)
            host->Close(mockup);
    }
    // Runs after the loop, so the source stays open until the last mock-up has been moved. It is
    // saved only if it is neither locked nor held elsewhere, and closed only if it was opened
    // here.
    if (auto* model = dynamic_cast<CMessageDoc*>(source)) {
        if (!model->IsLocked() && !IsFileHeldElsewhere(sourcePath))
            model->OnFileSave();
        if (sourceOpened)
            model->OnCloseDocument();
    } else if (source && sourceOpened) {
        source->OnCloseDocument();
    }
    return TRUE;
}
