// The update run: its options and their profile, the update dialog, the
// archived model opened beside the current one, the order of the script
// steps, and the finders and comparisons both paths pair objects with.

#include "dbgen/update/UpdateDataBase.h"

#include "dbgen/host/GenerationDialogHost.h"
#include "dbgen/host/VariableDriver.h"
#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/ModelProgress.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/FileUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ModelOptions.h"
#include "workspace/Project.h"

#include <memory>

// Updates a database from two models, the archived one it was made from and the current one. Run
// asks for the options, opens the archive, checks the current model, then either changes the
// database directly or has WriteUpdateScript write a script. m_pDocument and m_pArchivedDocument
// hold the two models, and the generated names of both are normalized before the steps that key
// and compare objects by them. The lists of foreign keys and the counterpart links carry results
// from one step to the next, so a run starts by emptying its lists and the steps of
// WriteUpdateScript must keep their order.
IMPLEMENT_DYNCREATE(CUpdateDataBase, CTransformationMLDMPD)

CUpdateDataBase::CUpdateDataBase()
{
    // An update writes no rules script; a table it creates gets only its
    // columns from the creation, the rest comes table by table.
    m_options.CreateRules = 0;
    m_bUpdateMode = 1;
}

CUpdateDataBase::~CUpdateDataBase() = default;

void CUpdateDataBase::LoadOptions()
{
    CTransformationMLDMPD::LoadOptions();
    m_strArchivePath = GetRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllArchivePathKey), "");
}

void CUpdateDataBase::SaveOptions()
{
    CTransformationMLDMPD::SaveOptions();
    WriteRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllArchivePathKey), m_strArchivePath);
}

// Fills a request from the stored options, lets the dialog edit it, and copies the answers back
// only when the dialog was accepted with a driver chosen. Without a dialog host, on a cancel or
// without a driver it returns FALSE before SaveOptions, so the stored options stay as they were.
BOOL CUpdateDataBase::EditOptions(CDiagramState* state)
{
    CUpdateGenerationRequest request;
    {
        // The inner block ends the wait cursor before the dialog opens.
        CWaitCursor wait;
        LoadOptions();
        m_pDrivers->Load();
    }
    COptionsMLDR* modelOptions = m_pDocument->GetOptionsMLDR();
    request.drivers = m_pDrivers;
    request.document = m_pDocument;
    request.driverName = m_strDriverName;
    request.upperCase = m_options.UpperCase;
    request.lowerCase = m_options.LowerCase;
    request.ansi = m_options.Ansi;
    request.path = m_strTablesScriptPath;
    request.derivedPath = m_bDerivedPath;
    request.checkProfile = m_pCheckProfile;
    request.checkProfileName = modelOptions ? modelOptions->GetCheckProfile() : CString();
    request.archivePath = m_strArchivePath;
    request.databaseCode = ProposedDatabaseCode(*m_pDocument);
    CGenerationDialogHost* dialogs = GetGenerationDialogHost();
    if (!dialogs || !dialogs->EditUpdateGeneration(DiagramWindowOf(state), request) || !request.driver)
        return FALSE;

    // The model keeps the name of the profile, not the pointer, and only when it has options to
    // keep it in.
    m_pCheckProfile = request.checkProfile;
    if (m_pCheckProfile && modelOptions) {
        modelOptions->SetCheckProfile(m_pCheckProfile->GetName());
        modelOptions->SaveAsDefaults();
    }
    // The driver stays in the run's list: the document keeps its own.
    m_pDriver = request.driver;
    m_strDriverName = m_pDriver->GetName();
    m_strTablesScriptPath = request.path;
    m_options.UpperCase = request.upperCase ? 1 : 0;
    m_options.LowerCase = request.lowerCase ? 1 : 0;
    m_options.Ansi = request.ansi ? 1 : 0;
    m_strArchivePath = request.archivePath;
    // The code serves this run only.
    m_strDatabaseCode = request.databaseCode;
    SaveOptions();
    // The path now comes from the dialog, so it no longer counts as the one Run proposed.
    m_bDerivedPath = 0;
    return TRUE;
}

CString CUpdateDataBase::ProposedUpdatePath(const CMessageDoc& document)
{
    // For a creation script proposed as "Sales", the update script becomes "Sales_MAJ".
    return ProposedScriptPath(document) + "_MAJ";
}

void CUpdateDataBase::Run(CDiagramState* state)
{
    // Keys left from an earlier run would mislead this one: a key still listed in
    // m_droppedForeignKeys gets no drop statement, and one still in m_foreignKeysToAdd is kept on
    // the list of keys to write.
    m_foreignKeysToAdd.RemoveAll();
    m_queriesToCreate.RemoveAll();
    m_fieldsToCreate.RemoveAll();
    m_indexesToCreate.RemoveAll();
    m_droppedForeignKeys.RemoveAll();
    m_pDocument = state ? state->GetDiagramDocument() : nullptr;
    if (!m_pDocument)
        return;
    m_pCallingView = state;
    m_pRunView = state;
    if (m_strTablesScriptPath.IsEmpty()) {
        m_strTablesScriptPath = ProposedUpdatePath(*m_pDocument);
        m_bDerivedPath = 1;
    }
    if (!EditOptions(state))
        return;
    CWaitCursor wait;

    // The view that started the command is the frame's current one until the archive opens.
    CCurrentModelHost* frame = GetCurrentModelHost();
    CView* callingView = frame ? frame->GetCurrentModelView() : nullptr;
    CDocument* opened = GetWorkspaceProject().OpenModel(m_strArchivePath, 0, CString(), TRUE);
    // The cast gives null both when nothing was opened and when the opened document is not a
    // CMessageDoc; the run then ends without a script.
    m_pArchivedDocument = DYNAMIC_DOWNCAST(CMessageDoc, opened);
    if (!m_pArchivedDocument)
        return;
    // Opening the path of the current model can give back the very same document. Pairing needs
    // two distinct sets of objects, since each counterpart link points from one model into the
    // other, so the run stops with a message.
    if (m_pArchivedDocument == m_pDocument) {
        m_pArchivedDocument = nullptr;
        AfxMessageBox(GetDLLText(kDllArchiveIsCurrent), MB_OK);
        return;
    }
    // The current model stays in front of the archive just opened.
    if (frame && callingView)
        frame->ActivateModelViewFrame(callingView);
    m_options.CreateRules = 0;

    // The model is checked before the script file is made: a model its
    // check refuses must not cost the script of a former run.
    if (!CheckModel(state))
        return;
    // The driver alone decides the path: one that accepts DAO has no script file opened, any other
    // needs its files open before WriteUpdateScript starts.
    const BOOL direct = m_pDriver->m_bAcceptsDAO != 0;
    if (!direct && !OpenScriptFiles())
        return;
    if (direct) {
        CreateVariableList();
        try {
            NormalizeArchivedThenCurrentNames();
            UpdateAccessDatabase();
        } catch (const CException&) {
            // The part that stopped has said why; the database is as it was left.
        }
        // Reached after a finished update and after a caught CException alike, so the variable
        // list goes in both cases.
        delete m_pVariables;
        m_pVariables = nullptr;
        return;
    }

    PumpWaitingMessages();
    std::unique_ptr<CModelProgress> progress(OpenScriptProgress(state));
    m_options.SeveralFiles = 0;
    try {
        WriteUpdateScript();
        const BOOL replaced = CloseScriptFiles();
        // The progress display is destroyed before the end message, and in the handler before the
        // run is abandoned, so that it does not stay up beside either. ShowGenerationEnd is called
        // only when CloseScriptFiles reports success.
        progress.reset();
        if (replaced)
            ShowGenerationEnd();
    } catch (const CException& error) {
        progress.reset();
        AbandonScriptRun(error);
    }
}

void CUpdateDataBase::NormalizeArchivedThenCurrentNames()
{
    // NormalizeNames is run once for each model by pointing m_pDocument at it. The archive goes
    // first, so the method ends with the current model back in place, and the catch restores it as
    // well when the first pass throws.
    CMessageDoc* current = m_pDocument;
    m_pDocument = m_pArchivedDocument;
    try {
        NormalizeNames();
    } catch (...) {
        m_pDocument = current;
        throw;
    }
    m_pDocument = current;
    NormalizeNames();
}

void CUpdateDataBase::WriteUpdateScript()
{
    // The archived tables are listed once here, and both MatchTables and UpdateMatchedTables walk
    // this same list. The names are normalized before CollectNewTables because its map is keyed by
    // generated name.
    m_archivedTables.RemoveAll();
    for (CObject* table : CollectObjects(m_pArchivedDocument, CTable::kTypeCode))
        m_archivedTables.AddTail(table);
    CreateVariableList();
    NormalizeArchivedThenCurrentNames();
    CollectNewTables();
    // The total is set before renamed tables are paired: 5 archived and 2 new tables give 5 + 2 +
    // 3 = 10 steps, even if one new table then turns out to be an archived one renamed.
    StatusProgressBegin(AfxLoadString(kIdsGeneratingTables), m_archivedTables.GetCount() + m_newTables.GetCount() + 3);
    WriteScriptBegin();
    // Matching comes before creation because a table the user recognizes as renamed leaves
    // m_newTables and must not be created. Foreign keys come last, when the tables they join have
    // been created, rebuilt or altered.
    MatchTables();
    CreateNewTables();
    UpdateMatchedTables();
    UpdateForeignKeys();
    WriteScriptEnd();
    StatusProgressStep();
    StatusProgressEnd();
}

UINT CUpdateDataBase::Label(int list, WORD sectionId) const
{
    // Gives 0 when there is no driver or the driver lacks the section.
    const CBlocDriverSGBD* section = m_pDriver ? m_pDriver->FindSection(list, sectionId) : nullptr;
    return section ? section->GetLabelId() : 0;
}

// --- Finders and comparisons ----------------------------------------------------------------

CAttribut* CUpdateDataBase::FindAttributeByGeneratedName(CTable* table, const CString& name)
{
    if (!table)
        return nullptr;
    // Attributes made of components are passed over, so only simple ones can be found. The name
    // must match exactly, case included.
    for (int pos = table->GetFirstAttributePos(); pos >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(pos);
            attribute && attribute->GetComponentCount() == 0 && attribute->GetGeneratedName() == name)
            return attribute;
    return nullptr;
}

CIndex* CUpdateDataBase::FindIndexByGeneratedName(CTable* table, const CString& name)
{
    if (!table)
        return nullptr;
    for (CIndex* index : IndexesOf(table))
        if (index->GetGeneratedName() == name)
            return index;
    return nullptr;
}

CPatteCle* CUpdateDataBase::FindForeignKeyByGeneratedName(CTable* table, const CString& name)
{
    if (!table)
        return nullptr;
    for (CPatteCle* link : ForeignKeysOf(table))
        if (link->GetGeneratedName() == name)
            return link;
    return nullptr;
}

CRegleGestion* CUpdateDataBase::FindRuleByName(CObList& rules, const CString& name)
{
    // Unlike the finders by generated name, this one ignores case, so "Chk_Age" finds "CHK_AGE".
    for (POSITION pos = rules.GetHeadPosition(); pos;)
        if (auto* rule = dynamic_cast<CRegleGestion*>(rules.GetNext(pos)); rule && rule->GetName().CompareNoCase(name) == 0)
            return rule;
    return nullptr;
}

BOOL CUpdateDataBase::IndexesDiffer(CIndex* a, CIndex* b)
{
    // The double negation compares flags as true or false, so two nonzero values of different size
    // count as equal.
    if (a->GetColumnCount() != b->GetColumnCount() || !a->IsUnique() != !b->IsUnique() ||
        a->GetKind() != b->GetKind() || a->GetOption() != b->GetOption())
        return TRUE;
    // Columns are compared by position: an index on (A, B) differs from one on (B, A). The counts
    // are known to be equal here, so both walks end together.
    for (int pa = a->GetFirstColumnPos(), pb = b->GetFirstColumnPos(); pa >= 0 && pb >= 0;) {
        CItemIndex* ca = a->GetNextColumn(pa);
        CItemIndex* cb = b->GetNextColumn(pb);
        if (!ca || !cb)
            return ca != cb;
        CAttribut* aa = ca->GetAttribute();
        CAttribut* ab = cb->GetAttribute();
        if (!aa || !ab || aa->GetGeneratedName() != ab->GetGeneratedName() || ca->GetOrder() != cb->GetOrder())
            return TRUE;
    }
    return FALSE;
}

BOOL CUpdateDataBase::ForeignKeysDiffer(CPatteCle* a, CPatteCle* b)
{
    if (a->GetCoupleCount() != b->GetCoupleCount() || a->GetDeletionRule() != b->GetDeletionRule() ||
        !a->IsPrimaryKeyUpdateRestricted() != !b->IsPrimaryKeyUpdateRestricted() ||
        !a->IsForeignKeyUpdateAllowed() != !b->IsForeignKeyUpdateAllowed())
        return TRUE;
    // A missing attribute counts as an empty name, so a couple that lacks the same side in both
    // keys does not make them differ. The couples are compared in order, like the columns of an
    // index.
    const auto nameOf = [](CAttribut* attribute) { return attribute ? attribute->GetGeneratedName() : CString(); };
    for (int i = 0; i < a->GetCoupleCount(); ++i) {
        CCoupleAttributs* ca = a->GetCoupleAt(i);
        CCoupleAttributs* cb = b->GetCoupleAt(i);
        if (!ca || !cb)
            return ca != cb;
        if (nameOf(ca->GetForeignKeyAttribute()) != nameOf(cb->GetForeignKeyAttribute()) ||
            nameOf(ca->GetReferencedAttribute()) != nameOf(cb->GetReferencedAttribute()))
            return TRUE;
    }
    return FALSE;
}

// Compares the definitions only, not the names of the fields, so a renamed field with the same
// definition does not differ.
BOOL CUpdateDataBase::DaoFieldsDiffer(CAttribut* a, CAttribut* b)
{
    if (a->GetDataType() != b->GetDataType() || a->GetLength() != b->GetLength() ||
        a->GetDecimals() != b->GetDecimals() || !a->IsCounter() != !b->IsCounter() ||
        !a->IsMandatory() != !b->IsMandatory() ||
        a->GetMinValue() != b->GetMinValue() || a->GetMaxValue() != b->GetMaxValue() ||
        a->GetDefaultValue() != b->GetDefaultValue())
        return TRUE;
    const CObList& va = a->GetCodedValueList();
    const CObList& vb = b->GetCodedValueList();
    if (va.GetCount() != vb.GetCount())
        return TRUE;
    // Coded values are compared in list order and by GetValue alone: "Y", "N" against "N", "Y" is
    // a difference.
    for (POSITION pa = va.GetHeadPosition(), pb = vb.GetHeadPosition(); pa && pb;) {
        auto* ca = dynamic_cast<CValeurCodee*>(va.GetNext(pa));
        auto* cb = dynamic_cast<CValeurCodee*>(vb.GetNext(pb));
        if (!ca || !cb)
            return ca != cb;
        if (ca->GetValue() != cb->GetValue())
            return TRUE;
    }
    return FALSE;
}

BOOL CUpdateDataBase::PrimaryKeysDiffer(CTable* archived, CTable* current)
{
    CClePrimaire* a = archived->GetPrimaryKey();
    CClePrimaire* b = current->GetPrimaryKey();
    // Two tables without a primary key are alike; a key on one side only is a difference.
    if (!a || !b)
        return a != b;
    if (a->GetAttributeCount() != b->GetAttributeCount())
        return TRUE;
    // The order of the columns matters, and the names are those generated, not those of the model.
    for (int i = 0; i < a->GetAttributeCount(); ++i) {
        CAttribut* aa = a->GetAttribute(i);
        CAttribut* ab = b->GetAttribute(i);
        if (!aa || !ab || aa->GetGeneratedName() != ab->GetGeneratedName())
            return TRUE;
    }
    return FALSE;
}
