// The script run: its options and their profile, the options sheet, the
// model check, the script files, the order of the steps and the end.

#include "dbgen/sqlgen/TransformationMLDMPD.h"

#include "dbgen/host/GenerationDialogHost.h"
#include "dbgen/host/VariableDriver.h"
#include "diagram/DiagramState.h"
#include "records/SettingsHost.h"
#include "diagram/ModelProgress.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "diagram/VuePartielle.h"
#include "document/TypeRegistryHost.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Table.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Registry.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ModelOptions.h"
#include "records/ResultatControle.h"

#include <memory>
#include <utility>

// Carries one script generation from the options sheet to the end dialog. Run drives the rest in a
// fixed order: the sheet fills the members (driver, paths, options), the model check may refuse
// the run, and only then are files opened and the statement steps called. The steps share the open
// files, the variable catalogue and the chosen driver through members. Script files take their
// final place together in CloseScriptFiles, and an exception from a step leads to AbandonScriptRun
// instead. A driver that accepts DAO leaves this path after the check and opens no script file
// here.
IMPLEMENT_DYNCREATE(CTransformationMLDMPD, CObject)

namespace {

constexpr UINT kIdsUntitledScript = 1166;
constexpr UINT kIdsScriptDone = 13349;
constexpr UINT kIdsScriptsDone = 13404;
constexpr int kListGeneral = 0;
constexpr WORD kSectionInstructions = 39;
constexpr UINT kScriptOpenMode = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive;

// Up to and including the last separator; empty without one.
CString DirectoryPart(const CString& path)
{
    // Only "/" counts as a separator: "/p/shop.sql" gives "/p/", so a file name can be appended
    // directly.
    const int slash = path.ReverseFind('/');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

// Without a slash ReverseFind gives -1, so Mid starts at 0 and the whole path is the file name.
CString FilePart(const CString& path) { return path.Mid(path.ReverseFind('/') + 1); }

// The busy flag of the state lasts as long as the run, however it ends.
class BusyView {
public:
    // The state must not be null and must outlive this object, because the destructor calls it
    // again.
    explicit BusyView(CDiagramState* state) : m_view(state) { m_view->Notifier().SetBusy(TRUE); }
    ~BusyView() { m_view->Notifier().SetBusy(FALSE); }
    BusyView(const BusyView&) = delete;
    BusyView& operator=(const BusyView&) = delete;

private:
    CDiagramState* m_view;
};

// Creates a script file, listed among the generation's files; a failure is
// reported. The script takes the former file's place only with the other
// files of its run, once the run has finished.
CFile* CreateScriptFile(const CString& path)
{
    // Held by a unique_ptr so that a failed open frees the object on the early return.
    auto file = std::make_unique<CAtomicFile>();
    CFileException error;
    if (!file->Open(path, kScriptOpenMode, &error)) {
        ReportFileError(path, error);
        return nullptr;
    }
    // Listed only once the open has succeeded, so a file that could not be created never appears
    // among the results.
    VRKXAddResultFile(path.GetString());
    // The caller owns the file from here; the callers in this class keep it in one of the three
    // file members.
    return file.release();
}

} // namespace

// The driver list is created here but loaded only in EditOptions, each time the sheet is about to
// open.
CTransformationMLDMPD::CTransformationMLDMPD() : m_pDrivers(new CListDriverSGBD) {}

// m_pDriver is absent on purpose: the document owns it once EditOptions has accepted a choice.
CTransformationMLDMPD::~CTransformationMLDMPD()
{
    delete m_pDrivers;
    delete m_pMainFile;
    delete m_pRulesFile;
    delete m_pTableFile;
    delete m_pVariables;
}

// Drops the catalogue of a former run first, since a successful script run leaves its own in
// place.
void CTransformationMLDMPD::CreateVariableList()
{
    delete m_pVariables;
    m_pVariables = new CListVariableDriver;
}

// A saved model proposes its own path; one without a path gets the scripts directory followed by
// its title, or by a default title when it has none.
CString CTransformationMLDMPD::ProposedScriptPath(const CMessageDoc& document)
{
    CString path = document.GetPathName();
    if (path.IsEmpty()) {
        // The scripts directory keeps its case: the path is opened as it is.
        GetConfiguredDirectory(kDirScripts, path);
        path += document.GetBaseTitle().IsEmpty() ? AfxLoadString(kIdsUntitledScript) : document.GetBaseTitle();
    }
    return WithoutShortExtension(path);
}

CString CTransformationMLDMPD::WithoutShortExtension(const CString& path)
{
    // A short extension goes (".mlr"), a longer one is part of the name.
    const int dot = path.ReverseFind('.');
    // The last dot must be within the final four characters and after the last slash.
    // "/a/shop.mlr" has length 11 and its dot at 7, and 7 >= 7 cuts it; "/a/shop.html" has length
    // 12, and 7 >= 8 fails, so it stays. In "a.b/c" the dot precedes the slash and nothing is cut.
    if (dot >= 0 && dot >= path.GetLength() - 4 && dot > path.ReverseFind('/'))
        return path.Left(dot);
    return path;
}

// The first name that is not empty wins: physical target, then workspace, then the file name or
// title.
CString CTransformationMLDMPD::ProposedDatabaseCode(const CMessageDoc& document)
{
    if (!document.GetPhysicalTargetName().IsEmpty())
        return document.GetPhysicalTargetName();
    if (!document.GetWorkspaceName().IsEmpty())
        return document.GetWorkspaceName();
    CString code = FilePart(document.GetPathOrTitle());
    // Cuts at the first dot, unlike WithoutShortExtension: "shop.v2.mlr" gives "shop".
    const int dot = code.Find('.');
    return dot < 0 ? code : code.Left(dot);
}

CString CTransformationMLDMPD::ModelName() const
{
    if (!m_pDocument)
        return CString();
    // The first sub-model names the model; the document's title serves only when there is none.
    CVuePartielle* main = m_pDocument->GetFirstSubModel();
    return main ? main->GetName() : m_pDocument->GetBaseTitle();
}

// Nothing is reported to the caller: a missing document, a cancelled sheet, a refused model and a
// stopped run all simply return.
void CTransformationMLDMPD::Run(CDiagramState* state)
{
    m_pDocument = state ? state->GetDiagramDocument() : nullptr;
    if (!m_pDocument)
        return;
    m_pRunView = state;
    // A path kept from an earlier run on this object is proposed again. The flag tells the sheet
    // that the path was derived here rather than chosen.
    if (m_strTablesScriptPath.IsEmpty()) {
        m_strTablesScriptPath = ProposedScriptPath(*m_pDocument);
        m_bDerivedPath = 1;
    }
    if (!EditOptions(state))
        return;
    // The driver stays as it is for the rest of the run: each outer
    // expansion starts from the same reading of its scripts.
    struct ScriptStart {
        CTransformationMLDMPD& run;
        // Needs m_pDriver, so it must come after EditOptions. The destructor clears the reading on
        // every way out of Run.
        explicit ScriptStart(CTransformationMLDMPD& r) : run(r) { run.m_scriptStart.emplace(ScriptSyntax(run.m_pDriver)); }
        ~ScriptStart() { run.m_scriptStart.reset(); }
    } scriptStart(*this);
    CWaitCursor wait;
    BusyView busy(state);
    // The model is checked before any script file is created or truncated:
    // a model refused by its check must not cost the script of a former run.
    if (!CheckModel(state))
        return;
    if (m_pDriver->m_bAcceptsDAO) {
        CreateVariableList();
        try {
            NormalizeNames();
            GenerateAccessDatabase();
        } catch (const CException&) {
            // The part that stopped has said why.
        }
        // Reached after success and after a caught CException alike, so the catalogue goes in both
        // cases.
        delete m_pVariables;
        m_pVariables = nullptr;
        return;
    }
    if (!OpenScriptFiles())
        return;
    PumpWaitingMessages();
    // Owned here so that the dialog closes on any exit; it is also closed explicitly before
    // another dialog is shown.
    std::unique_ptr<CModelProgress> progress(OpenScriptProgress(state));
    try {
        CreateVariableList();
        NormalizeNames();
        WriteScriptBegin();
        const int tables = m_tables.GetCount();
        // The 4 matches the four StatusProgressStep calls below, and tables count twice when
        // foreign keys are written: 10 tables give 24 with foreign keys, 14 without. Adding or
        // removing a step here means changing the 4.
        StatusProgressBegin(AfxLoadString(kIdsGeneratingTables), (m_options.ForeignKeys ? 2 * tables : tables) + 4);
        WriteDrops();
        WriteDatabaseOpening();
        StatusProgressStep();
        WriteTablespaces();
        StatusProgressStep();
        WriteUserTypes();
        WriteTables();
        WriteViews();
        WriteDatabaseClosing();
        StatusProgressStep();
        WriteScriptEnd();
        StatusProgressStep();
        StatusProgressEnd();
        // The rules come after the status bar has ended but before the files are committed, so a
        // failure here still gives up the tables script too.
        if (m_options.CreateRules || m_options.CreateProcedures)
            WriteRules();
        // Every statement must be written by now: the file members are null after this call.
        const BOOL replaced = CloseScriptFiles();
        progress.reset();
        if (replaced)
            ShowGenerationEnd();
    } catch (const CException& error) {
        // Closes the progress dialog before any error report; harmless when it was already closed
        // above.
        progress.reset();
        AbandonScriptRun(error);
    }
}

// The caller owns the result, which is null without a dialog host or when the host opens none.
CModelProgress* CTransformationMLDMPD::OpenScriptProgress(CDiagramState* state)
{
    CGenerationDialogHost* dialogs = GetGenerationDialogHost();
    CModelProgress* progress =
        dialogs ? dialogs->OpenProgress(DiagramWindowOf(state), kIdsProgressGenerating, 0, 0, kIdsProgressTowards, 0)
                : nullptr;
    if (progress) {
        progress->SetLine(1, ModelName());
        progress->SetLine(3, FilePart(m_strTablesScriptPath));
    }
    return progress;
}

void CTransformationMLDMPD::AbandonScriptRun(const CException& error)
{
    // The exception may have come from the middle of the per-table phase, which then never cleared
    // its own flag.
    m_bPerTablePhase = 0;
    StatusProgressEnd();
    AbortScriptFiles();
    delete m_pVariables;
    m_pVariables = nullptr;
    // A write that failed has told nobody yet; the other causes have.
    if (const auto* fileError = dynamic_cast<const CFileException*>(&error))
        ReportFileError(fileError->m_strFileName, *fileError);
}

// Works on a request rather than on the members, so a refused sheet leaves the paths, options and
// driver choice as they were loaded. After acceptance the order matters: SaveOptions writes the
// driver name and options from the members, which must be set first.
BOOL CTransformationMLDMPD::EditOptions(CDiagramState* state)
{
    CScriptGenerationRequest request;
    {
        CWaitCursor wait;
        // Must precede the filling of the request, which copies the driver name and options read
        // here.
        LoadOptions();
        m_pDrivers->Load();
        request.rulesAllowed = HasManagementRules();
    }
    COptionsMLDR* modelOptions = m_pDocument->GetOptionsMLDR();
    request.drivers = m_pDrivers;
    request.document = m_pDocument;
    // A pointer to the member, not a copy: whatever the sheet changes in this list is changed for
    // the run itself.
    request.tables = &m_tables;
    request.driverName = m_strDriverName;
    request.tablesScriptPath = m_strTablesScriptPath;
    request.derivedPath = m_bDerivedPath;
    request.checkProfile = m_pCheckProfile;
    request.checkProfileName = modelOptions ? modelOptions->GetCheckProfile() : CString();
    request.databaseCode = ProposedDatabaseCode(*m_pDocument);
    request.options = m_options;
    // Options the model cannot use show cleared.
    if (!request.rulesAllowed) {
        // Only the request is cleared at this point, but after acceptance it replaces m_options,
        // and the cleared values are then saved.
        request.options.CreateRules = 0;
        request.options.CreateProcedures = 0;
        request.options.DropProcedures = 0;
    }
    // Declarative constraints mean nothing without foreign keys, so the box shows set only when
    // both options are.
    request.options.DeclarativeConstraints = m_options.ForeignKeys && m_options.DeclarativeConstraints;
    CGenerationDialogHost* dialogs = GetGenerationDialogHost();
    // A missing host, a cancel and an accepted sheet without a driver all count as a refusal.
    if (!dialogs || !dialogs->EditScriptGeneration(DiagramWindowOf(state), request) || !request.driver)
        return FALSE;

    // The choices made are saved together: one write of the settings file.
    CRegistryWriteBatch settings;
    // The document keeps the chosen driver: the list lets go of it.
    m_pDriver = request.driver;
    // The list is deleted with this object while the driver goes on living in the document, so it
    // must leave the list.
    m_pDrivers->Remove(m_pDriver);
    m_pDocument->SetDriver(m_pDriver);
    m_pCheckProfile = request.checkProfile;
    if (m_pCheckProfile && modelOptions) {
        modelOptions->SetCheckProfile(m_pCheckProfile->GetName());
        modelOptions->SaveAsDefaults();
    }
    m_strDriverName = m_pDriver->GetName();
    m_strTablesScriptPath = request.tablesScriptPath;
    m_strDatabaseCode = request.databaseCode;
    // The document is marked modified only when the code really changed.
    if (m_strDatabaseCode != m_pDocument->GetPhysicalTargetName()) {
        m_pDocument->SetPhysicalTargetName(m_strDatabaseCode);
        m_pDocument->SetModifiedFlag(TRUE);
    }
    m_options = request.options;
    SaveOptions();
    m_bDerivedPath = 0;
    // Emptied first so that a run without rules does not keep the rules path of an earlier one.
    m_strRulesScriptPath.Empty();
    if (m_options.CreateRules || m_options.CreateProcedures)
        m_strRulesScriptPath = DirectoryPart(m_strTablesScriptPath) + request.rulesScriptName;
    return TRUE;
}

void CTransformationMLDMPD::LoadOptions()
{
    const CString section = GetDLLText(kDllSqlGenerationSection);
    const CString driverName = GetRegString(section, GetDLLText(kDllLastDriverKey), "");
    if (!driverName.IsEmpty())
        m_strDriverName = driverName;
    for (const CScriptGenerationOptions::Key& key : CScriptGenerationOptions::kKeys) {
        // -1 stands for a key that is absent, which leaves the option at its current value; any
        // other value becomes 0 or 1, so a stored 5 reads as 1.
        const int value = GetRegInt(section, GetDLLText(static_cast<int>(key.profileKey)), -1);
        if (value != -1)
            m_options.*key.option = value != 0 ? 1 : 0;
    }
}

void CTransformationMLDMPD::SaveOptions()
{
    const CString section = GetDLLText(kDllSqlGenerationSection);
    WriteRegString(section, GetDLLText(kDllLastDriverKey), m_strDriverName);
    // Walks the same key table as LoadOptions, so an option added to kKeys is both read and
    // written.
    for (const CScriptGenerationOptions::Key& key : CScriptGenerationOptions::kKeys)
        WriteRegInt(section, GetDLLText(static_cast<int>(key.profileKey)), static_cast<int>(m_options.*key.option));
}

BOOL CTransformationMLDMPD::CheckModel(CDiagramState* state)
{
    // Without check profiles (no frame) there is nothing to check against.
    if (!m_pCheckProfile)
        return TRUE;
    auto result = std::make_unique<CResultatControle>(m_pCheckProfile);
    // The whole model is checked, whatever the profile's scope.
    m_pCheckProfile->SetPreTransformation(TRUE);
    try {
        m_pDocument->CheckModel(result.get());
    } catch (...) {
        m_pCheckProfile->SetPreTransformation(FALSE);
        throw;
    }
    m_pCheckProfile->SetPreTransformation(FALSE);
    // Alerts and information are shown but do not stop the generation.
    const BOOL accepted = result->GetErrorCount() == 0;
    // A result with something to show is handed over to the view; an empty one is freed here. The
    // verdict is taken beforehand because the pointer is null after release. With no errors and 3
    // alerts the results are shown and the run goes on.
    if (result->GetErrorCount() || result->GetAlertCount() || result->GetInformationCount())
        state->Notifier().ShowCheckResults(result.release());
    return accepted;
}

// Both overwrite questions come before either file is created, so refusing the second leaves
// nothing begun.
BOOL CTransformationMLDMPD::OpenScriptFiles()
{
    const BOOL withRules = m_options.CreateRules || m_options.CreateProcedures;
    // The result list then holds only the files of this run.
    VRKXRemoveAllResultFiles();
    BOOL report = TRUE;
    if (!ConfirmFileOverwrite(m_strTablesScriptPath, report))
        return FALSE;
    // Set again so that the second question starts like the first, whatever the first did to the
    // variable.
    report = TRUE;
    if (withRules && !ConfirmFileOverwrite(m_strRulesScriptPath, report))
        return FALSE;
    m_pMainFile = CreateScriptFile(m_strTablesScriptPath);
    if (!m_pMainFile)
        return FALSE;
    if (withRules) {
        m_pRulesFile = CreateScriptFile(m_strRulesScriptPath);
        if (!m_pRulesFile)
            return FALSE;
    }
    return TRUE;
}

BOOL CTransformationMLDMPD::CloseScriptFiles()
{
    // The members are emptied before the commit, so neither the destructor nor a later abort can
    // reach files already handed over. Without rules, or with no table file open, the
    // corresponding pointer is null.
    CFile* main = std::exchange(m_pMainFile, nullptr);
    CFile* rules = std::exchange(m_pRulesFile, nullptr);
    CFile* table = std::exchange(m_pTableFile, nullptr);
    try {
        m_writtenFiles.Commit({main, rules, table});
    } catch (const CFileException& error) {
        ReportFileError(error.m_strFileName, error);
        return FALSE;
    }
    return TRUE;
}

void CTransformationMLDMPD::AbortScriptFiles()
{
    // Takes the files still open; those put aside by CloseTableFile are already in m_writtenFiles.
    m_writtenFiles.Abort({std::exchange(m_pMainFile, nullptr), std::exchange(m_pRulesFile, nullptr),
                          std::exchange(m_pTableFile, nullptr)});
}

CString CTransformationMLDMPD::TableFileName(const CString& name)
{
    // The file stays in the script's folder whatever the name holds.
    CString file = name;
    file.MakeUpper();
    file.Replace('/', '_');
    file.Replace('\\', '_');
    // One pass is not enough for a run of dots: "A...B" becomes "A_..B", then "A__.B". Each pass
    // removes at least one dot, so the loop ends.
    while (file.Find("..") >= 0)
        file.Replace("..", "_.");
    return file + ".TBL";
}

CString CTransformationMLDMPD::TableFilePath(const CString& name) const
{
    return DirectoryPart(m_strTablesScriptPath) + TableFileName(name);
}

// Without the several-files option there is nothing to open and the answer is TRUE; otherwise
// FALSE means that the creation failed and was reported.
BOOL CTransformationMLDMPD::OpenTableFile(const CString& name)
{
    if (!m_options.SeveralFiles)
        return TRUE;
    // The previous table's file is put aside first, otherwise the assignment below would lose it.
    CloseTableFile();
    m_pTableFile = CreateScriptFile(TableFilePath(name));
    return m_pTableFile != nullptr;
}

BOOL CTransformationMLDMPD::CloseTableFile()
{
    // The exchange leaves the member null, so a second call passes null instead of the same file
    // twice.
    m_writtenFiles.PutAside(std::exchange(m_pTableFile, nullptr));
    return TRUE;
}

BOOL CTransformationMLDMPD::HasManagementRules() const
{
    CObList rules;
    // Uses m_pDocument unchecked, so Run must have set it first.
    m_pDocument->CollectObjectsOfType(CRegleGestion::kTypeCode, &rules);
    return !rules.IsEmpty();
}

// Called once the files are in their final place, since it may open them. It still expands a
// driver section, so the driver must be set.
void CTransformationMLDMPD::ShowGenerationEnd()
{
    const CBlocDriverSGBD* section = m_pDriver->FindSection(kListGeneral, kSectionInstructions);
    const CString instructions =
        ExpandedSection(kListGeneral, kSectionInstructions, section ? section->GetLabelId() : 0);
    // The message names the database the scripts make: its code, not a sub-model.
    CString message;
    // The arguments must follow the order of the placeholders in the message texts: code, tables
    // script, then rules script. The casts are needed because Format takes variable arguments.
    if (m_options.CreateRules || m_options.CreateProcedures)
        message.Format(AfxLoadString(kIdsScriptsDone), static_cast<LPCTSTR>(m_strDatabaseCode),
                       static_cast<LPCTSTR>(m_strTablesScriptPath), static_cast<LPCTSTR>(m_strRulesScriptPath));
    else
        message.Format(AfxLoadString(kIdsScriptDone), static_cast<LPCTSTR>(m_strDatabaseCode),
                       static_cast<LPCTSTR>(m_strTablesScriptPath));
    CGenerationDialogHost* dialogs = GetGenerationDialogHost();
    // FALSE from the dialog ends the run without opening any script.
    if (!dialogs || !dialogs->ShowGenerationEnd(DiagramWindowOf(m_pRunView), message, instructions))
        return;
    if (m_options.SeveralFiles) {
        // The viewer lists every file written; no window handle reaches this
        // floor, so the viewer takes its own owner.
        CString directory = DirectoryPart(m_strTablesScriptPath);
        // Drops the trailing slash that DirectoryPart keeps: "/p/" becomes "/p".
        if (!directory.IsEmpty())
            directory = directory.Left(directory.GetLength() - 1);
        // Stays empty without a settings host, and the viewer is then given an empty editor path.
        CString editor;
        if (CSettingsHost* frame = GetSettingsHost())
            frame->GetTextEditorPath(editor);
        VRKXShowResultFiles(AfxLoadString(kIdsProductName).GetString(), nullptr, directory.GetString(),
                            editor.GetString());
        return;
    }
    CTypeRegistryHost* application = GetTypeRegistryHost();
    // Only the tables script is opened, even when a rules script was written; without an
    // application or an editor template nothing opens.
    if (CDocTemplate* editor = application ? application->GetEditorTemplate() : nullptr)
        editor->OpenDocumentFile(m_strTablesScriptPath, TRUE);
}
