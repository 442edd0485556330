/*
 * Builds the trigger script of a database model: the driver supplies text sections and code items,
 * which are expanded for each table and its references and written to a file or to a string in
 * memory. Generate is the full run: it takes options from a dialog or a single table, normalises
 * names, then writes header, tables and footer in that order. GetTableTriggerText makes the
 * trigger bodies of one table with no dialog and no file. Expansion works on shared members
 * (m_pTable, m_nTriggerKind, m_strTriggerName, m_pReference, m_pRule), so these must be set before
 * a text is expanded and reset afterwards. A cancel request or a write error leaves the steps as
 * an exception, which the two entry points catch.
 */
#include "dbgen/triggers/GenerationTriggers.h"

#include "dbgen/host/GenerationDialogHost.h"
#include "dbgen/host/VariableDriver.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramBusyScope.h"
#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "diagram/ModelProgress.h"
#include "diagram/VuePartielle.h"
#include "document/DriverSGBD.h"
#include "document/GeneratorPlugin.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/TypeRegistryHost.h"
#include "foundation/CodeItem.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/CodePage.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CGenerationTriggers, CObject)

namespace {

// The program's texts of this run.
constexpr UINT kIdsTriggerProgress = 13681;   // "Génération des triggers de la base"
constexpr UINT kIdsTriggerStatus = 13682;     // "Génération des triggers"
constexpr UINT kIdsTextTooLarge = 13684;      // "Le texte est trop grand pour être affiché..."
constexpr UINT kIdsTriggersWritten = 13685;   // "La génération des triggers de la base %s dans le fichier %s..."
constexpr UINT kIdsTableTriggers = 13686;     // "Triggers de la table : %s."
constexpr UINT kIdsDatabaseTriggers = 13687;  // "Triggers de la base : %s."
constexpr UINT kIdsTriggerSettings = 13688;   // "Génération triggers"

// The profile value names of the settings (base-library texts).
constexpr UINT kDllAnsiKey = 16385;
constexpr UINT kDllClosingKey = 16386;
constexpr UINT kDllLowerCaseKey = 16398;
constexpr UINT kDllOpeningKey = 16399;
constexpr UINT kDllUpperCaseKey = 16402;
constexpr UINT kDllDropsKey = 16407;
constexpr UINT kDllInsertKey = 16408;
constexpr UINT kDllUpdateKey = 16409;
constexpr UINT kDllDeleteKey = 16410;
constexpr UINT kDllUserTriggersKey = 16494;

// Sections of the "Base" list (1) and the "Triggers" list (8), with the
// labels under which they are expanded (base-library texts).
constexpr int kBaseList = 1;
constexpr int kTriggerList = 8;
constexpr WORD kDatabaseStart = 3, kDatabaseOpening = 6, kDatabaseClosing = 7;
constexpr UINT kDllDatabaseStartLabel = 12301, kDllDatabaseOpeningLabel = 12295, kDllDatabaseClosingLabel = 12296;
constexpr WORD kScriptHeader = 83, kScriptFooter = 84, kTriggerDrop = 85, kInstructions = 92;
constexpr WORD kTableOpening = 93, kTableClosing = 94, kUserTrigger = 166;
constexpr UINT kDllScriptHeaderLabel = 12367, kDllScriptFooterLabel = 12375, kDllTriggerDropLabel = 12368;
constexpr UINT kDllInstructionsLabel = 12376, kDllTableOpeningLabel = 12377, kDllTableClosingLabel = 12378;
constexpr UINT kDllUserTriggerLabel = 12405;
// By kind of trigger: insertion, modification, deletion.
constexpr WORD kTriggerNameSection[3] = {89, 90, 91};
// The four arrays by kind are indexed directly with the kind given to GenerateTrigger, so their
// order must agree with the values of kInsertion, kModification and kDeletion.
constexpr UINT kTriggerNameLabel[3] = {12369, 12371, 12373};
constexpr WORD kTriggerBodySection[3] = {86, 87, 88};
constexpr UINT kTriggerBodyLabel[3] = {12370, 12372, 12374};

// The markers that cut a trigger body: the names of variables 54 and 55.
constexpr UINT kDllFirstHalvesMarker = 13433;
constexpr UINT kDllSecondHalvesMarker = 13434;

// Condition words of the code items.
enum : WORD {
    // These values are compared with CCodeItem::GetCondition, which comes with the driver's code
    // items. Renumbering one would make the matching items drop out of the triggers without any
    // error.
    kAlways = 0,
    kParentUpdateForbidden = 1,
    kParentUpdateCascades = 2,
    kDeleteForbidden = 3,
    kDeleteCascades = 4,
    kDeleteSetsNull = 5,
    kForeignKeyFixed = 6,
    kForeignKeyChangesNotNull = 7,
    kForeignKeyNotNull = 8,
    kForeignKeyMayBeNull = 9,
    kChildInsertionForbidden = 10,
};

// The text behind id must hold two %s, filled in the order first, second. The casts are needed
// because Format takes variable arguments and would not convert a CString by itself.
CString LoadFormatted(UINT id, const CString& first, const CString& second)
{
    CString text;
    text.Format(AfxLoadString(id), static_cast<LPCTSTR>(first), static_cast<LPCTSTR>(second));
    return text;
}

} // namespace

// The driver list is only created here; Generate and AskOptions load it before a driver is looked
// up in it.
CGenerationTriggers::CGenerationTriggers() : m_pDrivers(new CListDriverSGBD) {}

// m_pDriver is not deleted, since it is only borrowed from the driver list, the dialog's answer or
// the caller. An output file still held here was never finished, so its target keeps its former
// content.
CGenerationTriggers::~CGenerationTriggers()
{
    delete m_pDrivers;
    delete m_pOutputFile;
    delete m_pVariables;
    delete m_pProgress;
}

// --- Entries ---------------------------------------------------------------------------------

void CGenerationTriggers::Generate(CDiagramState* state, const CString& driverName, CTable* table)
{
    // With a table, the run is a preview of that table in memory and asks nothing; without one,
    // the dialog chooses driver, tables and destination. The document comes from the state first,
    // and from the table only when the state gives none.
    m_pDocument = state ? state->GetDiagramDocument() : nullptr;
    if (!m_pDocument && table)
        m_pDocument = table->GetDocument();
    if (!m_pDocument)
        return;
    CWnd* parent = DiagramWindowOf(state);
    if (table) {
        m_pDrivers->Load();
        m_pDriver = m_pDrivers->FindDriver(driverName);
        if (!m_pDriver) {
            AfxMessageBox(AfxLoadString(kIdsNoTriggerDriver), MB_OK);
            return;
        }
        m_strDriverName = driverName;
        m_bInMemory = 1;
        // A single table's preview leaves out the database sections, the drops, the user triggers
        // and the change of case. m_bAnsi and the insert, update and delete switches keep the
        // values they had.
        m_bClosing = m_bLowerCase = m_bOpening = m_bUpperCase = m_bDrops = m_bUserTriggers = 0;
        m_tables.RemoveAll();
        m_tables.AddTail(table);
    } else {
        // A path left from an earlier run of the same object is kept. Only a proposed one sets
        // m_bPathProposed, which AskOptions passes to the dialog and clears once the user has
        // accepted.
        if (m_strOutputPath.IsEmpty()) {
            m_strOutputPath = ProposedPath(*m_pDocument);
            m_bPathProposed = 1;
        }
        if (!AskOptions(parent))
            return;
    }

    // The state stays busy as long as the run, however it ends.
    DiagramBusyScope busy(state);
    // The file is opened before the progress window and the variable list exist, so a refusal can
    // simply return with nothing to take down.
    if (!m_bInMemory && !OpenOutputFile())
        return;
    PumpWaitingMessages();
    // The order matters: waiting messages are handled first and the request is cleared after them,
    // so a cancellation dating from before the run cannot stop it at its first CheckCancel.
    SetCancelRequested(FALSE);
    if (CGenerationDialogHost* host = GetGenerationDialogHost())
        m_pProgress = host->OpenProgress(parent, kIdsTriggerProgress, 0, 0, kIdsProgressTowards, 0);
    if (m_pProgress) {
        m_pProgress->SetLine(1, GetModelName());
        m_pProgress->SetLine(3, m_bInMemory ? CString() : EvaluateVariable(35));
    }

    delete m_pVariables;
    m_pVariables = new CListVariableDriver;
    // Records whether a StatusProgressEnd is still owed when an exception arrives. NormalizeNames,
    // called before it is set, closes its own status display even on failure, so the catch must
    // not close that one again.
    BOOL statusShown = FALSE;
    try {
        // Names are normalised before the first section is expanded, so that the header already
        // sees the final ones. This step also sets m_strDatabaseName, which the preview's caption
        // uses.
        NormalizeNames();
        WriteSection(kTriggerList, kScriptHeader, kDllScriptHeaderLabel);
        // One step for each table, taken in GenerateTables, plus the three taken in this method: 5
        // tables give 8 steps. When GenerateTables has nothing to write it takes none, and
        // StatusProgressEnd closes the display early.
        StatusProgressBegin(AfxLoadString(kIdsTriggerStatus), m_tables.GetCount() + 3);
        statusShown = TRUE;
        if (m_bOpening) {
            WriteSection(kBaseList, kDatabaseStart, kDllDatabaseStartLabel);
            WriteSection(kBaseList, kDatabaseOpening, kDllDatabaseOpeningLabel);
        }
        CheckCancel();
        StatusProgressStep();
        GenerateTables();
        if (m_bClosing)
            WriteSection(kBaseList, kDatabaseClosing, kDllDatabaseClosingLabel);
        CheckCancel();
        StatusProgressStep();
        WriteSection(kTriggerList, kScriptFooter, kDllScriptFooterLabel);
        StatusProgressStep();
        StatusProgressEnd();
        statusShown = FALSE;
        // The file is finished before the user is told, because the end dialog may open the script
        // in the editor. If finishing fails, the end message is not shown.
        const BOOL written = CloseOutputFile();
        // The progress window goes away before a result window opens. Setting the pointer to null
        // keeps the catch below from deleting it a second time if showing the result throws.
        delete m_pProgress;
        m_pProgress = nullptr;
        if (m_bInMemory)
            ShowGeneratedText(parent);
        else if (written)
            ShowEndOfGeneration(parent);
    } catch (const CException&) {
        // Whatever stopped the run told the user already; the former script stays as it was.
        delete m_pProgress;
        m_pProgress = nullptr;
        if (statusShown)
            StatusProgressEnd();
        AbortOutputFile();
    }
    delete m_pVariables;
    m_pVariables = nullptr;
}

// Uses the driver of the document's target. If the table, its document or that driver is missing,
// a null driver reaches the other overload, which answers with an empty string.
CString CGenerationTriggers::GetTableTriggerText(CTable* table, BOOL allKinds, BOOL deletion, BOOL modification,
                                                 BOOL insertion)
{
    // The installed driver of the document's 4GL target, taken when its plug-in loaded.
    CDriverSGBD* driver = table && table->GetDocument() ? table->GetDocument()->GetTargetDriver() : nullptr;
    return GetTableTriggerText(table, driver, allKinds, deletion, modification, insertion);
}

// Returns the trigger bodies of one table, in the order deletion, modification, insertion. Names
// are taken as they stand, since NormalizeNames is not run, and no table opening or closing
// section is written. An empty string means no usable table or driver, or no kind to write.
CString CGenerationTriggers::GetTableTriggerText(CTable* table, CDriverSGBD* driver, BOOL allKinds, BOOL deletion,
                                                 BOOL modification, BOOL insertion)
{
    if (!table || !driver || !table->GetDocument())
        return CString();
    m_pDocument = table->GetDocument();
    m_pDriver = driver;
    m_bInMemory = 1;
    m_bPluginNames = 1;
    // With drops off, GenerateTrigger writes only bodies. It still consults the insert, update and
    // delete switches, which are left untouched here.
    m_bClosing = m_bLowerCase = m_bOpening = m_bUpperCase = m_bDrops = 0;
    m_strMemoryText.Empty();
    m_pTable = table;
    // Without allKinds, a kind must be both asked for and needed by the table. With allKinds, the
    // need is not checked but the three flags still count: if only deletion is set, only the
    // deletion trigger is made, even for a table that does not need one.
    if (!allKinds) {
        BOOL needsInsertion = FALSE, needsModification = FALSE, needsDeletion = FALSE;
        table->GetNeededTriggerKinds(needsInsertion, needsModification, needsDeletion);
        deletion = deletion && needsDeletion;
        modification = modification && needsModification;
        insertion = insertion && needsInsertion;
    }
    if (!deletion && !modification && !insertion)
        return CString();
    delete m_pVariables;
    m_pVariables = new CListVariableDriver;
    try {
        if (deletion)
            GenerateTrigger(kDeletion);
        if (modification)
            GenerateTrigger(kModification);
        if (insertion)
            GenerateTrigger(kInsertion);
    } catch (const CException&) {
        // Told already; the text made so far is the answer.
    }
    delete m_pVariables;
    m_pVariables = nullptr;
    m_pTable = nullptr;
    return m_strMemoryText;
}

// Fills a request from the stored settings, lets the dialog edit it, and takes the answers back
// only if the user accepted and a driver was chosen. On FALSE the caller must not start the run,
// as m_pDriver may not be set.
BOOL CGenerationTriggers::AskOptions(CWnd* parent)
{
    LoadSettings();
    m_pDrivers->Load();
    CTriggerGenerationRequest request;
    request.drivers = m_pDrivers;
    request.document = m_pDocument;
    // The request points at m_tables itself, so the list as the dialog leaves it is the one
    // GenerateTables walks.
    request.tables = &m_tables;
    request.driverName = m_strDriverName;
    request.outputPath = m_strOutputPath;
    request.pathProposed = m_bPathProposed;
    request.ansi = m_bAnsi;
    request.closing = m_bClosing;
    request.opening = m_bOpening;
    request.lowerCase = m_bLowerCase;
    request.upperCase = m_bUpperCase;
    request.drops = m_bDrops;
    request.deleteTriggers = m_bDeleteTriggers;
    request.insertTriggers = m_bInsertTriggers;
    request.updateTriggers = m_bUpdateTriggers;
    request.userTriggers = m_bUserTriggers;
    m_bInMemory = 0;
    CGenerationDialogHost* host = GetGenerationDialogHost();
    if (!host || !host->EditTriggerGeneration(parent, request) || !request.driver)
        return FALSE;
    m_bInMemory = request.preview ? 1 : 0;
    m_pDriver = request.driver;
    m_strDriverName = m_pDriver->GetName();
    // A preview needs no path, so the last one meant for a file is kept rather than replaced by
    // whatever the dialog held.
    if (!request.preview)
        m_strOutputPath = request.outputPath;
    // The switches are stored as plain 0 or 1, the form in which LoadSettings also restores them.
    m_bAnsi = request.ansi ? 1 : 0;
    m_bClosing = request.closing ? 1 : 0;
    m_bOpening = request.opening ? 1 : 0;
    m_bLowerCase = request.lowerCase ? 1 : 0;
    m_bUpperCase = request.upperCase ? 1 : 0;
    m_bDrops = request.drops ? 1 : 0;
    m_bDeleteTriggers = request.deleteTriggers ? 1 : 0;
    m_bInsertTriggers = request.insertTriggers ? 1 : 0;
    m_bUpdateTriggers = request.updateTriggers ? 1 : 0;
    m_bUserTriggers = request.userTriggers ? 1 : 0;
    // Settings are saved only after acceptance, and before GenerateTables may switch
    // m_bUserTriggers off, so a model without such rules does not change the stored choice.
    SaveSettings();
    m_bPathProposed = 0;
    return TRUE;
}

namespace {

// Ties the profile value name of a switch to the member holding it, so that LoadSettings and
// SaveSettings go through the same table and cannot drift apart.
struct SettingField {
    UINT key;
    DWORD CGenerationTriggers::* member;
};

// A new switch needs one more row here, with a DWORD member. Changing a key id makes the value
// already stored under the old name go unread.
constexpr SettingField kSettingFields[] = {
    {kDllAnsiKey, &CGenerationTriggers::m_bAnsi},
    {kDllClosingKey, &CGenerationTriggers::m_bClosing},
    {kDllLowerCaseKey, &CGenerationTriggers::m_bLowerCase},
    {kDllOpeningKey, &CGenerationTriggers::m_bOpening},
    {kDllUpperCaseKey, &CGenerationTriggers::m_bUpperCase},
    {kDllDropsKey, &CGenerationTriggers::m_bDrops},
    {kDllInsertKey, &CGenerationTriggers::m_bInsertTriggers},
    {kDllUpdateKey, &CGenerationTriggers::m_bUpdateTriggers},
    {kDllDeleteKey, &CGenerationTriggers::m_bDeleteTriggers},
    {kDllUserTriggersKey, &CGenerationTriggers::m_bUserTriggers},
};

} // namespace

// Values found in the profile replace the members; what is not stored leaves the member as it was,
// so the initial values act as defaults.
void CGenerationTriggers::LoadSettings()
{
    // The driver name is kept in the SQL generation section, apart from the trigger switches, so a
    // driver stored there by another user of that section is proposed here too.
    const CString driverName =
        GetRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllLastDriverKey), "");
    if (!driverName.IsEmpty())
        m_strDriverName = driverName;
    const CString section = AfxLoadString(kIdsTriggerSettings);
    for (const SettingField& field : kSettingFields) {
        // -1 stands for "not stored", which is why it is told apart from 0. A stored 0 gives 0, a
        // stored 5 gives 1, and a missing value changes nothing.
        const int value = GetRegInt(section, GetDLLText(field.key), -1);
        if (value != -1)
            this->*field.member = value != 0 ? 1 : 0;
    }
}

void CGenerationTriggers::SaveSettings()
{
    WriteRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllLastDriverKey), m_strDriverName);
    const CString section = AfxLoadString(kIdsTriggerSettings);
    for (const SettingField& field : kSettingFields)
        WriteRegInt(section, GetDLLText(field.key), static_cast<int>(this->*field.member));
}

// Asks the document's generator plug-in for its form of a name. An empty answer means there is no
// such export or that it returned null, and the caller then has to keep its own form.
CString CGenerationTriggers::ValidateCode(const CString& name)
{
    // Emptied first, so that a plug-in giving no answer does not return the name found by an
    // earlier call.
    m_strPluginName.Empty();
    // No plug-in is loaded here: without one the caller keeps its own form.
    if (auto validate = GetGeneratorExport<VRL4GValidateCodeProc>(m_pDocument, "VRL4GValidateCode")) {
        // The plug-in's text lies in its own buffer until its next call.
        if (const char* answer = validate(name.GetString()))
            m_strPluginName = CString::FromAnsi(answer);
    }
    return m_strPluginName;
}

// Proposes a script path beside the document, or in the scripts directory when the document was
// never saved. An untitled, unsaved document uses "TRIGGER" as its base name.
CString CGenerationTriggers::ProposedPath(const CMessageDoc& document)
{
    CString path = document.GetPathName();
    if (path.IsEmpty()) {
        CString directory;
        GetConfiguredDirectory(kDirScripts, directory);
        path = directory + (document.GetTitle().IsEmpty() ? CString("TRIGGER") : document.GetTitle());
    }
    path = CTransformationMLDMPD::WithoutShortExtension(path);
    const int slash = path.ReverseFind('/');
    // The file name is cut to six characters before the suffix: "/docs/Commandes" gives
    // "/docs/Comman_T", and "TRIGGER" gives "TRIGGE_T". Without a slash, ReverseFind returns -1,
    // so Left(0) is empty and Mid(0) takes the whole text.
    return path.Left(slash + 1) + path.Mid(slash + 1).Left(6) + "_T";
}

// --- The run's steps -------------------------------------------------------------------------

BOOL CGenerationTriggers::OpenOutputFile()
{
    BOOL reportErrors = TRUE;
    // The overwrite question comes before the file is opened; a refusal ends the run with nothing
    // created.
    if (!ConfirmFileOverwrite(m_strOutputPath, reportErrors))
        return FALSE;
    // The script takes the former file's place when it is closed: a failed
    // write leaves the former one as it was.
    auto file = std::make_unique<CAtomicFile>();
    CFileException error;
    if (!file->Open(m_strOutputPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ReportFileError(m_strOutputPath, error);
        return FALSE;
    }
    // The member takes ownership only after a successful open. On the failure path above, the
    // unique_ptr frees the object and m_pOutputFile is left alone.
    m_pOutputFile = file.release();
    return TRUE;
}

// The result decides in Generate whether the end message is shown.
BOOL CGenerationTriggers::CloseOutputFile() { return FinishWholeFile(m_pOutputFile, m_strOutputPath); }

void CGenerationTriggers::AbortOutputFile()
{
    // A file written whole leaves its target as it was when it is not committed.
    delete m_pOutputFile;
    // Cleared so that the destructor does not delete the file again. In a run in memory there is
    // no file and the delete above does nothing.
    m_pOutputFile = nullptr;
}

void CGenerationTriggers::NormalizeNames()
{
    CObList objects;
    // Starts at 1 for the database name, which is the step taken right after CheckCancel below.
    int steps = 1;
    for (WORD type : {CTable::kTypeCode, CAttribut::kTypeCode, CRegleGestion::kTypeCode}) {
        m_pDocument->CollectObjectsOfType(type, &objects);
        steps += objects.GetCount();
    }
    StatusProgressBegin(GetDLLText(kUndoNormalizeNames), steps);
    // Caught here only to close this status display; the bare throw passes the same exception on
    // to Generate, which ends the run.
    try {
        // The database the triggers go to: the model's database code, named as the script run names it.
        m_strDatabaseName = CTransformationMLDMPD::NormalizeDatabaseName(
            CTransformationMLDMPD::ProposedDatabaseCode(*m_pDocument), *m_pDriver);
        CheckCancel();
        StatusProgressStep();
        // Tables with their keys, then attributes, exactly as the script run names them; indexes keep their names.
        CTransformationMLDMPD names;
        names.m_pDocument = m_pDocument;
        names.m_pDriver = m_pDriver;
        names.NormalizeTableNames(FALSE);
        names.NormalizeAttributeNames();
    } catch (const CException&) {
        StatusProgressEnd();
        throw;
    }
    StatusProgressEnd();
}

void CGenerationTriggers::GenerateTables()
{
    // With every kind of output switched off, the tables are skipped altogether, their opening and
    // closing sections included.
    if (!m_bUserTriggers && !m_bDrops && !m_bDeleteTriggers && !m_bInsertTriggers && !m_bUpdateTriggers)
        return;
    CObList rules;
    m_pDocument->CollectObjectsOfType(CRegleGestion::kTypeCode, &rules);
    // All three containers are emptied together. UserTriggersOf rebuilds its list only when the
    // sizes differ, so a new set of rules with the same count would otherwise be answered from the
    // pointers of the former run.
    m_userTriggerRules.RemoveAll();
    m_userTriggerList.clear();
    m_userTriggerPositions.clear();
    for (POSITION pos = rules.GetHeadPosition(); pos;) {
        auto* rule = DYNAMIC_DOWNCAST(CRegleGestion, rules.GetNext(pos));
        if (rule && rule->GetImplementationKind() == CRegleGestion::kUserTrigger)
            m_userTriggerRules.AddTail(rule);
    }
    // No rule in the model is a user trigger, so the switch is turned off and GenerateTable need
    // not walk the links of each table.
    if (m_userTriggerRules.IsEmpty())
        m_bUserTriggers = 0;
    for (POSITION pos = m_tables.GetHeadPosition(); pos;) {
        if (auto* table = DYNAMIC_DOWNCAST(CTable, m_tables.GetNext(pos)))
            GenerateTable(table);
        CheckCancel();
        StatusProgressStep();
    }
    // The sections written after the last table belong to the database, so they must not be
    // expanded with a table still set.
    m_pTable = nullptr;
}

// Returns the user trigger rules linked to the table or to its attributes, each once, in the order
// of m_userTriggerRules whatever the order of the links.
std::vector<CRegleGestion*> CGenerationTriggers::UserTriggersOf(CTable* table)
{
    // The list and the position map are built on the first call after GenerateTables has cleared
    // them, then reused for the remaining tables.
    if (m_userTriggerList.size() != static_cast<size_t>(m_userTriggerRules.GetCount())) {
        m_userTriggerList.clear();
        m_userTriggerPositions.clear();
        for (POSITION pos = m_userTriggerRules.GetHeadPosition(); pos;) {
            auto* rule = static_cast<CRegleGestion*>(m_userTriggerRules.GetNext(pos));
            // The size before push_back is the index the rule is about to get, so these two lines
            // must stay in this order.
            m_userTriggerPositions.emplace(rule, m_userTriggerList.size());
            m_userTriggerList.push_back(rule);
        }
    }
    // The rules a link of the table or of one of its attributes starts
    // from, as CTable::IsLinkedByRule finds them, taken from the table's own
    // links rather than by asking about every rule.
    std::vector<size_t> positions;
    // A link whose first end is not a user trigger rule is not in the map and is passed over.
    const auto linkedFrom = [&](const CMessageLink* link) {
        if (const auto found = m_userTriggerPositions.find(link->GetFirstEnd()); found != m_userTriggerPositions.end())
            positions.push_back(found->second);
    };
    // The getter moves position on itself, and a negative value ends the walk; that is why the
    // loop has no step of its own. The loops below work the same way.
    for (int position = table->GetFirstRuleLinkPos(); position >= 0;)
        if (const CMessageLink* link = table->GetNextRuleLink(position))
            linkedFrom(link);
    for (int position = table->GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(position)) {
            const CRuleLinksList& legs = attribute->GetRuleLegs();
            for (int leg = legs.GetFirstPosition(); leg >= 0;)
                if (const CMessageLink* link = legs.GetNextLink(leg))
                    linkedFrom(link);
        }
    // A rule linked both to the table and to one of its columns is found twice. Positions 4, 1, 4
    // become 1, 4: sorting restores the order of the rules and puts equal entries side by side, as
    // unique requires.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<CRegleGestion*> rules;
    for (size_t position : positions)
        rules.push_back(m_userTriggerList[position]);
    return rules;
}

// Writes everything for one table: opening, needed triggers, user triggers, closing. The opening
// and closing sections are written even when the table needs no trigger at all.
void CGenerationTriggers::GenerateTable(CTable* table)
{
    m_pTable = table;
    BOOL insertion = FALSE, modification = FALSE, deletion = FALSE;
    table->GetNeededTriggerKinds(insertion, modification, deletion);
    WriteSection(kTriggerList, kTableOpening, kDllTableOpeningLabel);
    CheckCancel();
    if (deletion)
        GenerateTrigger(kDeletion);
    if (modification)
        GenerateTrigger(kModification);
    if (insertion)
        GenerateTrigger(kInsertion);
    if (m_bUserTriggers) {
        for (CRegleGestion* rule : UserTriggersOf(table)) {
            // The rule is set before the section is expanded, once per rule, and cleared after the
            // loop so that the closing section is not tied to the last one.
            m_pRule = rule;
            WriteSection(kTriggerList, kUserTrigger, kDllUserTriggerLabel);
        }
        m_pRule = nullptr;
    }
    WriteSection(kTriggerList, kTableClosing, kDllTableClosingLabel);
    CheckCancel();
    // Reset only after the closing section has been written. Otherwise the opening section of the
    // next table, expanded before any GenerateTrigger, would still see the name of this table's
    // last trigger.
    m_nTriggerKind = kInsertion;
    m_strTriggerName.Empty();
}

// Sets the kind and the trigger's name, then writes the optional drop and the body. The order is
// needed because the kind selects the code items, and the name must be ready before the drop and
// the body are expanded.
void CGenerationTriggers::GenerateTrigger(int kind)
{
    m_nTriggerKind = kind;
    m_strTriggerName = ExpandedSection(kTriggerList, kTriggerNameSection[kind], kTriggerNameLabel[kind]);
    // The drop follows the table's references, whether or not this kind is written.
    if (m_bDrops)
        WriteSection(kTriggerList, kTriggerDrop, kDllTriggerDropLabel);
    // Only the body depends on this switch. With drops on and m_bUpdateTriggers off, a
    // modification trigger the table needs gets its drop but no body.
    const DWORD wanted = kind == kInsertion ? m_bInsertTriggers : kind == kModification ? m_bUpdateTriggers
                                                                                         : m_bDeleteTriggers;
    // Fetched without expansion, unlike the other sections: WriteTriggerBody must find the two
    // markers first, as they are themselves names of variables. An empty body also means that no
    // code items are written.
    const CString body = m_pDriver->GetSectionText(kTriggerList, kTriggerBodySection[kind]);
    if (wanted && !body.IsEmpty())
        WriteTriggerBody(body, kTriggerBodyLabel[kind]);
    CheckCancel();
}

// Cuts the body at the first occurrence of each marker and writes code items in its place. With
// "aa<M1>bb<M2>cc" the markers lie at 2 and 8, each 4 long: "aa" goes out, then the first halves,
// "bb" from 6, the second halves, and "cc" from 12. A body without markers goes out whole and gets
// no code items.
void CGenerationTriggers::WriteTriggerBody(const CString& body, UINT labelId)
{
    const CString firstMarker = GetDLLText(kDllFirstHalvesMarker);
    const CString secondMarker = GetDLLText(kDllSecondHalvesMarker);
    struct Marker {
        int position;
        int length;
        BOOL firstHalves;
    };
    std::vector<Marker> markers;
    if (const int at = body.Find(firstMarker); at >= 0)
        markers.push_back({at, firstMarker.GetLength(), TRUE});
    if (const int at = body.Find(secondMarker); at >= 0)
        markers.push_back({at, secondMarker.GetLength(), FALSE});
    // A driver may place the marker of the second halves first. The markers are then handled in
    // order of position, each keeping its own flag for which halves it stands for.
    if (markers.size() == 2 && markers[1].position < markers[0].position)
        std::swap(markers[0], markers[1]);
    // Two markers cannot overlap: a part between them would have a negative length.
    if (markers.size() == 2 && markers[1].position < markers[0].position + markers[0].length)
        markers.pop_back();

    const CString label = GetDLLText(labelId);
    // Sets a new m_reader once for the whole body rather than for each part, and raises
    // m_bReadingBody meanwhile. The destructor lowers the flag even when a cancellation or a write
    // error leaves this method by exception.
    struct BodyReading {
        CGenerationTriggers& run;
        explicit BodyReading(CGenerationTriggers& r) : run(r)
        {
            run.m_reader = sqltext::Reader(CTransformationMLDMPD::ScriptSyntax(run.m_pDriver));
            run.m_bReadingBody = TRUE;
        }
        ~BodyReading() { run.m_bReadingBody = FALSE; }
    } reading{*this};
    // Takes the part by value because ExpandVariables and WriteText both change the text they are
    // given. Empty parts occur when a marker opens or ends the body.
    auto writePart = [&](CString part) {
        if (part.IsEmpty())
            return;
        ExpandVariables(part, label);
        WriteText(part);
    };
    int start = 0;
    for (const Marker& marker : markers) {
        writePart(body.Mid(start, marker.position - start));
        WriteCodeItems(marker.firstHalves);
        start = marker.position + marker.length;
    }
    writePart(body.Mid(start));
}

// Writes the chosen half of each code item of the current trigger kind whose condition matches, in
// the driver's order. The walk members must already describe the reference concerned, since the
// text is expanded at once.
void CGenerationTriggers::WriteCodeItemsOfCondition(WORD condition, BOOL firstHalves)
{
    CObList& items = m_pDriver->GetCodeItemList(m_nTriggerKind);
    for (POSITION pos = items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CCodeItem*>(items.GetNext(pos));
        if (!item || item->GetCondition() != condition)
            continue;
        // A local copy is expanded, so the driver's item keeps its variables for the next
        // reference. An item may have only one of its halves filled.
        CString text = firstHalves ? item->GetFirstCodePart() : item->GetSecondCodePart();
        if (text.IsEmpty())
            continue;
        ExpandVariables(text, item->GetName());
        WriteText(text);
    }
}

// Called at the end of each walk, so that the rest of the body is not expanded with the last
// reference still set.
void CGenerationTriggers::ClearWalk()
{
    m_pParentTable = nullptr;
    m_pChildTable = nullptr;
    m_pReference = nullptr;
}

// Goes through the references in which the current table is the child; the parent is the second
// end of each link. Called for insertion and modification triggers only.
void CGenerationTriggers::WalkForeignKeys(BOOL firstHalves)
{
    m_pChildTable = m_pTable;
    for (int position = m_pTable->GetFirstForeignKeyPos(); position >= 0;) {
        auto* reference = DYNAMIC_DOWNCAST(CPatteCle, m_pTable->GetNextForeignKey(position));
        if (!reference)
            continue;
        m_pReference = reference;
        m_pParentTable = DYNAMIC_DOWNCAST(CTable, reference->GetSecondEnd());
        // An insertion may write up to three groups per reference. If child insertion is forbidden
        // and nulls are not allowed, the items of conditions 10, 8 and 0 follow one another in
        // that order.
        if (m_nTriggerKind == kInsertion) {
            if (reference->IsChildInsertionForbidden())
                WriteCodeItemsOfCondition(kChildInsertionForbidden, firstHalves);
            WriteCodeItemsOfCondition(reference->IsNullAllowed() ? kForeignKeyMayBeNull : kForeignKeyNotNull,
                                      firstHalves);
            // Items marked kAlways are written in insertion triggers only; neither the
            // modification branches nor WalkReferencingLinks asks for them.
            WriteCodeItemsOfCondition(kAlways, firstHalves);
        } else if (!reference->IsForeignKeyUpdateAllowed()) {
            // A modification writes a single group per reference: 6 when the foreign key may not
            // change, otherwise 9 or 7 depending on whether it accepts nulls.
            WriteCodeItemsOfCondition(kForeignKeyFixed, firstHalves);
        } else {
            WriteCodeItemsOfCondition(reference->IsNullAllowed() ? kForeignKeyMayBeNull : kForeignKeyChangesNotNull,
                                      firstHalves);
        }
    }
    ClearWalk();
}

// The reverse walk: the current table is the parent, and the child is the first end of each link.
// Called for modification and deletion triggers only.
void CGenerationTriggers::WalkReferencingLinks(BOOL firstHalves)
{
    m_pParentTable = m_pTable;
    for (int position = m_pTable->GetFirstReferencingLinkPos(); position >= 0;) {
        auto* reference = DYNAMIC_DOWNCAST(CPatteCle, m_pTable->GetNextReferencingLink(position));
        if (!reference)
            continue;
        m_pReference = reference;
        m_pChildTable = DYNAMIC_DOWNCAST(CTable, reference->GetFirstEnd());
        // Exactly one condition is chosen per reference. In a deletion, a rule other than
        // kRestrict or kCascade falls to kDeleteSetsNull, so a rule added to CPatteCle would need
        // its own branch here.
        WORD condition;
        if (m_nTriggerKind == kModification)
            condition = reference->IsPrimaryKeyUpdateRestricted() ? kParentUpdateForbidden : kParentUpdateCascades;
        else if (reference->GetDeletionRule() == CPatteCle::kRestrict)
            condition = kDeleteForbidden;
        else if (reference->GetDeletionRule() == CPatteCle::kCascade)
            condition = kDeleteCascades;
        else
            condition = kDeleteSetsNull;
        WriteCodeItemsOfCondition(condition, firstHalves);
    }
    ClearWalk();
}

// An insertion concerns only the table's parents, a deletion only its children, a modification
// both, with the foreign keys first. A modification body holding both markers therefore goes
// through each walk twice.
void CGenerationTriggers::WriteCodeItems(BOOL firstHalves)
{
    if (!m_pTable)
        return;
    if (m_nTriggerKind != kDeletion)
        WalkForeignKeys(firstHalves);
    if (m_nTriggerKind != kInsertion && m_pTable->GetReferencingLinkCount() > 0)
        WalkReferencingLinks(firstHalves);
}

// A section the driver leaves empty is returned empty without being expanded, and WriteSection
// then writes nothing.
CString CGenerationTriggers::ExpandedSection(int list, WORD sectionId, UINT labelId)
{
    CString text = m_pDriver->GetSectionText(list, sectionId);
    if (!text.IsEmpty())
        ExpandSection(text, labelId);
    return text;
}

void CGenerationTriggers::WriteSection(int list, WORD sectionId, UINT labelId)
{
    CString text = ExpandedSection(list, sectionId, labelId);
    if (!text.IsEmpty())
        WriteText(text);
}

// Applies the case and the character set, then adds the text to memory or to the file. The
// argument is changed in place, so callers must not reuse it afterwards.
void CGenerationTriggers::WriteText(CString& text)
{
    // If both case switches are set, upper case wins. The change covers the whole expanded text,
    // names and literals alike.
    if (m_bUpperCase)
        text.MakeUpper();
    else if (m_bLowerCase)
        text.MakeLower();
    if (m_bInMemory) {
        if (!m_bAnsi)
            text = AnsiToOem(text);
        // Checked before adding, so the total stays strictly below the limit: with 10 characters
        // to add, the text is refused once the length has reached the limit minus 10. The user is
        // told here, because the catch in Generate shows no message.
        if (m_strMemoryText.GetLength() >= kMemoryTextLimit - text.GetLength()) {
            AfxMessageBox(AfxLoadString(kIdsTextTooLarge), MB_OK);
            AfxThrowUserException();
        }
        m_strMemoryText += text;
        return;
    }
    if (!m_pOutputFile)
        return;
    if (m_pDriver)
        text = m_pDriver->ScriptBytes(text, m_bAnsi);
    else if (!m_bAnsi)
        text = AnsiToOem(text);
    // A file error is reported here and turned into a user exception, so Generate only cleans up
    // and the user does not see a second message.
    try {
        m_pOutputFile->Write(static_cast<LPCTSTR>(text), static_cast<UINT>(text.GetLength()));
    } catch (const CFileException& error) {
        ReportFileError(m_strOutputPath, error);
        m_pOutputFile->Abort(); // the former script stays as it was
        AfxThrowUserException();
    }
}

// Leaves by exception, so a caller holding something to release must do so in a destructor or a
// catch, as NormalizeNames does with its status display.
void CGenerationTriggers::CheckCancel()
{
    if (PumpMessagesCheckCancel())
        AfxThrowUserException();
}

// Must run after CloseOutputFile, since it may open the finished script. The driver's instructions
// are expanded for the dialog only: they do not pass through WriteText, so they are not in the
// script and keep their case.
void CGenerationTriggers::ShowEndOfGeneration(CWnd* parent)
{
    const CString instructions = ExpandedSection(kTriggerList, kInstructions, kDllInstructionsLabel);
    // The message names the database, as the script run's does: its code, not a sub-model.
    const CString message =
        LoadFormatted(kIdsTriggersWritten, CTransformationMLDMPD::ProposedDatabaseCode(*m_pDocument), m_strOutputPath);
    CGenerationDialogHost* host = GetGenerationDialogHost();
    if (!host || !host->ShowGenerationEnd(parent, message, instructions))
        return;
    CWaitCursor wait;
    if (CTypeRegistryHost* application = GetTypeRegistryHost())
        if (CDocTemplate* editor = application->GetEditorTemplate())
            editor->OpenDocumentFile(m_strOutputPath, TRUE);
}

void CGenerationTriggers::ShowGeneratedText(CWnd* parent)
{
    CString caption;
    // One table in the list gives a caption with its name, even if it was chosen through the
    // dialog. Any other count, zero included, names the database as NormalizeNames left it.
    if (m_tables.GetCount() == 1)
        caption.Format(AfxLoadString(kIdsTableTriggers),
                       static_cast<LPCTSTR>(static_cast<CTable*>(m_tables.GetHead())->GetName()));
    else
        caption.Format(AfxLoadString(kIdsDatabaseTriggers), static_cast<LPCTSTR>(m_strDatabaseName));
    if (CGenerationDialogHost* host = GetGenerationDialogHost())
        host->ShowGeneratedText(parent, caption, m_strMemoryText);
}

// The model is named after the document's first sub-model; without a document or a sub-model the
// name is empty.
CString CGenerationTriggers::GetModelName() const
{
    const CVuePartielle* main = m_pDocument ? m_pDocument->GetFirstSubModel() : nullptr;
    return main ? main->GetName() : CString();
}
