// The export of a logical model's mock-ups as a project of a target
// language: each mock-up exports itself, then the project and the data
// environment around them are handed to KX.
#include "mockup/export/MockupExport.h"

#include "diagram/Figure.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/Subscriptions.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/ProjectHost.h"
#include "mockup/document/MaquetteDoc.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/File.h"
#include "platform/kx/KxMockup.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// Runs a project export as one session with KX, opened only once the first two dialogs have been
// accepted. Each ticked mock-up is opened if needed, exported by its own document and closed
// again; a step that depends on the target then writes the project around them. The dialogs of
// that step come up inside the session, so cancelling one skips the project part but still reaches
// the call that ends the session. The data environment has its own start and export calls, and
// target 0 runs them within the project session.
enum : UINT {
    kTemplatesDirectory = 11,
};
// 16 x 1,048,576 = 16,777,216 bytes, the limit handed to ReadRest, since a template is held whole
// in memory between reading and writing.
constexpr size_t kTemplateLimit = 16u << 20;

} // namespace

// The extension strings have consecutive ids, so target 2 reads kDllFirstExportExtension + 2. The
// dot is added here and must not be part of the string.
CString GetMockupExportFileName(const CString& fileName, int language)
{
    if (!GetFileExtension(fileName).IsEmpty())
        return fileName;
    return fileName + "." + GetDLLText(kDllFirstExportExtension + language);
}

namespace {

// The pointer must not outlive `text`. A temporary such as exportDir + fileName may be passed,
// because it lives until the end of the full expression holding the KX call.
const char* Bytes(const CString& text) { return text.Bytes().c_str(); }

BOOL HasFinalSeparator(const CString& path)
{
    return !path.IsEmpty() && (path[path.GetLength() - 1] == '/' || path[path.GetLength() - 1] == '\\');
}

// Copies a template file the program's directory of kind 11 holds over
// `target`; nothing when the template is missing or not a plain file.
BOOL CopyTemplateFile(const CString& source, const CString& target)
{
    if (!IsRegularFile(source))
        return FALSE;
    try {
        CFile in;
        std::string bytes;
        // The template is read completely before the target is opened, so a failed read leaves an
        // existing target as it was.
        if (!in.Open(source, CFile::modeRead | CFile::shareDenyNone) || !in.ReadRest(bytes, kTemplateLimit))
            return FALSE;
        CAtomicFile out;
        if (!out.Open(target, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite))
            return FALSE;
        // An empty template is still committed; only the write is left out.
        if (!bytes.empty())
            out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        out.Commit();
        return TRUE;
    } catch (const CException&) {
        // The callers below ignore the result, so a template that cannot be copied does not stop
        // the export.
        return FALSE;
    }
}

} // namespace

void ExportMockupProject(CMessageDoc& model)
{
    if (model.GetModelKind() != CMessageDoc::kLogical)
        return;
    if (!GetMockupHost())
        return;
    CMockupExportChoice choice;
    if (!ChooseMockupExport(nullptr, choice))
        return;
    // The distinct paths of the model's linked files, in header order. Without a header the list
    // stays empty and the next dialog still opens.
    CStringList linked;
    if (CDocumentHeader* header = model.GetHeader())
        for (POSITION pos = header->GetLinkedFiles().GetHeadPosition(); pos;) {
            const auto* record = dynamic_cast<const CAbonnementModele*>(header->GetLinkedFiles().GetNext(pos));
            if (record && !record->GetPath().IsEmpty() && !linked.Find(record->GetPath()))
                linked.AddTail(record->GetPath());
        }
    CString exportDir;
    CStringList paths, fileNames;
    if (!ChooseMockupsToExport(nullptr, choice.target, linked, exportDir, paths, fileNames))
        return;
    // File names are appended by plain concatenation below: without the separator, "out" and
    // "a.frm" would give "outa.frm".
    if (!HasFinalSeparator(exportDir))
        exportDir += "/";

    // From here on nothing may return early: every path has to reach VRKXEndExportProjet.
    VRKXStartExportProjet();
    // The options chosen in 25812 hold for every mock-up of the project.
    VRKXSetOptionsGeneration(choice.events ? 1 : 0, choice.rules ? 1 : 0);
    CProjectHost& workspace = GetProjectHost();
    // Switched off while the loop opens and closes documents, then put back to the value found
    // here.
    const BOOL askKeep = workspace.GetProjectAskKeepFile();
    workspace.SetProjectAskKeepFile(FALSE);
    // The two lists are walked in step, so the n-th path belongs to the n-th file name.
    for (POSITION p = paths.GetHeadPosition(), f = fileNames.GetHeadPosition(); p && f;) {
        const CString path = paths.GetNext(p);
        const CString fileName = GetMockupExportFileName(fileNames.GetNext(f), choice.target);
        VRKXAddListObjMaq(-1, Bytes(fileName));
        BOOL opened = FALSE;
        CDocument* mockup = workspace.OpenOrActivateModelInWorkspace(path, opened);
        if (!MockupStateOf(mockup)) {
            // `mockup` is tested because opening may have given no document. One that was already
            // open stays open.
            if (mockup && opened)
                mockup->OnCloseDocument();
            continue;
        }
        if (auto* document = dynamic_cast<CMaquetteDoc*>(mockup))
            document->ExportMaquette(choice.target, choice.directoryText, exportDir + fileName, choice.dataSource,
                                     TRUE, FALSE);
        if (opened)
            mockup->OnCloseDocument();
    }
    workspace.SetProjectAskKeepFile(askKeep);

    CString templates;
    const BOOL hasTemplates = !GetDirectorySetting(kTemplatesDirectory).IsEmpty() &&
                              GetConfiguredDirectory(kTemplatesDirectory, templates);
    switch (choice.target) {
    case 0: {
        CVBProjectChoice project;
        project.dataEnvName = choice.dataSource;
        if (!ChooseVBProject(nullptr, &model, project))
            break;
        if (project.generateProject) {
            // KX gets the file name of the data environment before it writes the project; the
            // environment itself is written afterwards.
            if (project.generateDataEnv)
                VRKXSetObjMaqExtAttValue(-1, kxmaq::kKeyDataEnvFile, Bytes(project.dataEnvFile));
            VRKXSetPathVBDecl(Bytes(GetDefaultDirectory()), Bytes(exportDir));
            VRKXExportProjet(Bytes(exportDir + project.projectFile), Bytes(project.projectName),
                             Bytes(project.description), Bytes(project.startupObject), 0);
        }
        // Independent of generateProject: the data environment can be written without a project.
        if (project.generateDataEnv)
            ExportDataEnvironment(model, choice.target, choice.directoryText, exportDir + project.dataEnvFile,
                                  project.dataEnvName);
        break;
    }
    case 1: {
        CJavaProjectChoice project;
        if (!ChooseJavaProject(nullptr, &model, choice.events, project) || !project.generateProject)
            break;
        const CString projectPath = exportDir + project.projectFile;
        if (hasTemplates) {
            BOOL report = TRUE;
            const auto copyProject = [&](const char* name) {
                const CString source = templates + name;
                // The overwrite question comes up only when there is a template to copy and the
                // project file already exists.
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
        // Must follow the copying: both use projectPath, and a template copied later would replace
        // what KX wrote there.
        VRKXExportProjet(Bytes(projectPath), Bytes(project.projectName), "", Bytes(project.startupObject),
                         project.applet ? 1 : 0);
        break;
    }
    case 2:
        if (hasTemplates)
            CopyTemplateFile(templates + "VR.jpg", exportDir + "VR.jpg");
        VRKXExportProjet(Bytes(exportDir + "VR_index.html"), "", "", "", 0);
        break;
    // Any other target, such as 3, gets its mock-ups exported but no project file.
    default: break;
    }
    VRKXEndExportProjet();
}

void ExportDataEnvironment(CMessageDoc& model, int language, const CString& directoryText, const CString& path,
                           const CString& name)
{
    CObList objects;
    if (!GetMockupHost() || !ChooseDataEnvironmentObjects(nullptr, &model, objects))
        return;
    VRKXStartExportDataEnv(Bytes(path), Bytes(name), Bytes(directoryText), language);
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        const auto* object = dynamic_cast<const CFigure*>(objects.GetNext(pos));
        if (!object)
            continue;
        // Each chosen object gets an entry of its own, and its handle ties the three attributes
        // below to it.
        const int handle = VRKXCreateObjMaq(kxmaq::kKindDataEnvEntry, 0, 0, 0, 0);
        const CString objectName = object->GetName();
        VRKXSetObjMaqExtAttValue(handle, kxmaq::kKeyRecordSource, Bytes(objectName));
        VRKXSetObjMaqExtAttValue(handle, kxmaq::kKeyDataEnvName, Bytes(objectName));
        CString type;
        // Attribute values are passed as text, so the type code is written in decimal.
        type.Format("%d", static_cast<int>(object->GetTypeCode()));
        VRKXSetObjMaqExtAttValue(handle, kxmaq::kKeyDataEnvType, Bytes(type));
    }
    // Comes last, once every entry has been described.
    VRKXExportDataEnv();
}

