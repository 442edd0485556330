// The database made directly for a driver that accepts DAO: one table
// definition per table of the run with its fields and indexes, one relation
// per foreign key, one stored query per SQL view kept as a query; and the
// results lines every step writes. The database update reuses the builders
// with lists of its own.

#include "dbgen/sqlgen/TransformationMLDMPD.h"

#include "dbgen/host/GenerationDialogHost.h"
#include "dbgen/access/DaoDatabaseHelper.h"
#include "dbgen/access/DaoProgress.h"
#include "diagram/DiagramState.h"
#include "foundation/StatusHost.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/DataTypes.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Time.h"
#include "platform/dao/Dao.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr UINT kIdpDatabaseExists = 3700;
constexpr UINT kIdpDatabaseNotCreated = 3701;
constexpr UINT kIdsDaoGenerationOf = 3704;
constexpr UINT kIdsDaoGeneratedFile = 3705;
constexpr UINT kIdsDaoTable = 3708;
constexpr UINT kIdsDaoRelation = 3709;
constexpr UINT kIdsDaoQuery = 3710;
constexpr UINT kIdsDaoField = 3711;
constexpr UINT kIdsDaoIndex = 3712;
constexpr UINT kIdsDaoPrimaryKey = 3721;
constexpr UINT kIdpDaoTooOld = 3732;
constexpr UINT kIdsDaoCreatingQueries = 38060;

// Results kinds.
constexpr int kResultTeal = 1;
constexpr int kResultTealBold = 2;
constexpr int kResultPlain = 3;
constexpr int kResultError = 5;

// Index kinds.
constexpr WORD kPrimaryKeyIndex = 1;
constexpr WORD kForeignKeyIndex = 2;
constexpr WORD kOtherIndex = 3;
constexpr WORD kAlternateKeyIndex = 4;

// The logical types whose values vary in length.
constexpr DWORD kDataTypeVariableCharacter = kDataTypeCharacter + 1;
constexpr DWORD kDataTypeLongVariableCharacter = kDataTypeCharacter + 3;

// The engine the larger format needs.
constexpr double kEngineForVersion40 = 3.6;

CString Formatted(UINT id, const CString& a)
{
    CString text;
    text.Format(AfxLoadString(id), static_cast<LPCTSTR>(a));
    return text;
}

CString Formatted(UINT id, const CString& a, const CString& b)
{
    CString text;
    text.Format(AfxLoadString(id), static_cast<LPCTSTR>(a), static_cast<LPCTSTR>(b));
    return text;
}

CString Joined(const std::vector<CString>& names)
{
    CString text;
    for (const CString& name : names) {
        if (!text.IsEmpty())
            text += ", ";
        text += name;
    }
    return text;
}

CString NameOf(const CMessageObject* object) { return object ? object->GetGeneratedName() : CString(); }

// The relation a foreign key makes: the referencing table's fields to the
// referenced table's, its rules all enforced by the database (a restricted
// deletion or update refuses to leave children without their parent).
void FillDaoRelationInfo(CPatteCle* link, CDaoRelationInfo& relation, std::vector<CDaoRelationFieldInfo>& fields)
{
    relation.m_strName = link->GetGeneratedName();
    relation.m_strTable = NameOf(link->GetSecondEnd());
    relation.m_strForeignTable = NameOf(link->GetFirstEnd());
    relation.m_lAttributes = 0;
    if (link->GetDeletionRule() == CPatteCle::kCascade)
        relation.m_lAttributes |= dbRelationDeleteCascade;
    else if (link->GetDeletionRule() == CPatteCle::kSetNull)
        relation.m_lAttributes |= dbRelationDeleteSetNull;
    if (!link->IsPrimaryKeyUpdateRestricted())
        relation.m_lAttributes |= dbRelationUpdateCascade;
    fields.clear();
    for (int i = 0; i < link->GetCoupleCount(); ++i) {
        CCoupleAttributs* couple = link->GetCoupleAt(i);
        if (!couple)
            continue;
        CDaoRelationFieldInfo field;
        field.m_strName = NameOf(couple->GetReferencedAttribute());
        field.m_strForeignName = NameOf(couple->GetForeignKeyAttribute());
        fields.push_back(field);
    }
    relation.m_pFieldInfos = fields.data();
    relation.m_nFields = static_cast<short>(fields.size());
}

std::vector<CObject*> ListOrAll(CObList* list, std::vector<CObject*> all)
{
    if (!list)
        return all;
    std::vector<CObject*> objects;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        objects.push_back(list->GetNext(pos));
    return objects;
}

} // namespace

// --- Results lines ----------------------------------------------------------------------------

void CTransformationMLDMPD::StartResults()
{
    CStatusHost* frame = GetStatusHost();
    if (frame)
        frame->ShowResultsWindow(TRUE);
    m_bResultsText = frame && frame->HasResultsText();
    m_nErrorCount = 0;
}

void CTransformationMLDMPD::AddResultLine(const CString& text, int kind, BOOL lineEnd)
{
    COLORREF colour = RGB(0, 0, 0);
    BOOL bold = FALSE;
    switch (kind) {
    case kResultTeal:
        colour = RGB(0, 128, 128);
        break;
    case kResultTealBold:
        colour = RGB(0, 128, 128);
        bold = TRUE;
        break;
    case kResultError:
        colour = RGB(255, 0, 0);
        // Counted whether or not a window shows it: the last line reports it.
        ++m_nErrorCount;
        break;
    default:
        break;
    }
    if (!m_bResultsText)
        return;
    if (CStatusHost* frame = GetStatusHost())
        frame->AddResultsText(lineEnd ? text + "\n" : text, colour, bold);
}

void CTransformationMLDMPD::AddResultLineById(UINT id, int kind, BOOL lineEnd)
{
    AddResultLine(AfxLoadString(id), kind, lineEnd);
}

void CTransformationMLDMPD::AddResultHeading(UINT id, COLORREF colour, BOOL bold, BOOL lineEnd)
{
    if (!m_bResultsText)
        return;
    if (CStatusHost* frame = GetStatusHost())
        frame->AddResultsText(lineEnd ? AfxLoadString(id) + "\n" : AfxLoadString(id), colour, bold);
}

BOOL CTransformationMLDMPD::IsProgressCancelled() const
{
    return m_pProgressWindow && m_pProgressWindow->Cancelled();
}

// --- The whole generation ---------------------------------------------------------------------

int CTransformationMLDMPD::ChooseDaoFormat(const CString& driverName, const CString& engineVersion, BOOL tell)
{
    int format = dbVersion30;
    if (driverName.Find("2000") >= 0) {
        if (std::atof(engineVersion.GetString()) >= kEngineForVersion40) {
            format = dbVersion40;
        } else if (tell) {
            AfxMessageBox(AfxLoadString(kIdpDaoTooOld), MB_OK | MB_ICONEXCLAMATION);
        }
    } else if (driverName.Find("2.0") >= 0) {
        format = dbVersion20;
    }
    return format | dbDecrypt;
}

void CTransformationMLDMPD::GenerateAccessDatabase()
{
    CDaoDatabaseHelper helper;
    if (helper.GetEngineVersion().IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdpDaoMissing), MB_OK);
        return;
    }
    const CString driverName = m_pDriver ? CString(m_pDriver->GetName()) : m_strDriverName;
    const int options = ChooseDaoFormat(driverName, helper.GetEngineVersion(), TRUE);

    StartResults();
    AddResultLine(Formatted(kIdsDaoGenerationOf, driverName), kResultTeal, TRUE);
    AddResultLine(Formatted(kIdsDaoGeneratedFile, m_strTablesScriptPath), kResultTeal, TRUE);
    AddResultLine(CString(), kResultPlain, TRUE);

    // The file is made whole in a temporary beside the destination, which
    // it replaces only once the run ended without error: a run that stops,
    // or a disk that fills, leaves the former file and its rows as they were.
    CDaoDatabase* database = nullptr;
    if (helper.CreateReplacingDatabase(&database, m_strTablesScriptPath, options, FALSE) != 1) {
        // Only the user's Yes lets the existing file go, once the new one is made.
        if (AfxMessageBox(AfxLoadString(kIdpDatabaseExists), MB_YESNO | MB_ICONERROR) != IDYES) {
            AddResultLineById(kIdsDaoGenerationCancelled, kResultTealBold, TRUE);
            return;
        }
        if (helper.CreateReplacingDatabase(&database, m_strTablesScriptPath, options, TRUE) != 1) {
            AfxMessageBox(AfxLoadString(kIdpDatabaseNotCreated), MB_OK | MB_ICONERROR);
            AddResultLineById(kIdsDaoGenerationCancelled, kResultTealBold, TRUE);
            return;
        }
    }

    // The database is closed (a file not committed discarded) and the
    // progress window goes however the phases end (an expansion may stop the
    // run with the user exception).
    struct RunEnd {
        CTransformationMLDMPD& run;
        CDaoDatabaseHelper& helper;
        CDaoDatabase*& database;
        ~RunEnd()
        {
            helper.CloseDatabase(&database);
            delete run.m_pProgressWindow;
            run.m_pProgressWindow = nullptr;
            run.m_bDaoReferencesInTables = FALSE;
            run.m_daoWrittenReferences.clear();
        }
    } end{*this, helper, database};
    m_bDaoReferencesInTables = TRUE;
    m_daoWrittenReferences.clear();

    delete m_pProgressWindow;
    m_pProgressWindow = nullptr;
    if (CGenerationDialogHost* dialogs = GetGenerationDialogHost())
        m_pProgressWindow =
            dialogs->OpenProgressWindow(DiagramWindowOf(m_pRunView), kIdsDaoProgressCaption, kIdsDaoCancelButton);

    const BOOL finished = DaoCreateTables(helper, database) && DaoCreateRelations(helper, database, nullptr) &&
                          DaoCreateQueries(helper, database, nullptr);
    BOOL delivered = FALSE;
    if (finished) {
        delivered = helper.CommitDatabase(&database);
        if (!delivered)
            AddResultLine(helper.GetErrorText(), kResultError, TRUE);
    }
    helper.CloseDatabase(&database);
    if (!delivered) {
        // Stopped by the user, or the file could not be written: nothing replaced.
        if (!IsProgressCancelled())
            AfxMessageBox(AfxLoadString(kIdpDatabaseNotCreated), MB_OK | MB_ICONERROR);
        AddResultLineById(kIdsDaoGenerationCancelled, kResultTealBold, TRUE);
        return;
    }
    CString done;
    done.Format(AfxLoadString(kIdsDaoGenerationDone), static_cast<int>(m_nErrorCount));
    AddResultLine(done, kResultTealBold, TRUE);
}

// --- Phases -----------------------------------------------------------------------------------

namespace {

// The frame of a phase: its heading, then its objects one by one while the
// progress window is not cancelled and the file can be written. FALSE when
// it stopped.
template <typename Build>
BOOL RunPhase(CTransformationMLDMPD& run, const CDaoDatabaseHelper& helper, UINT headingId, DWORD option,
              const std::vector<CObject*>& objects, Build build)
{
    run.AddResultHeading(headingId, RGB(0, 0, 0), TRUE, TRUE);
    if (!option)
        return !helper.HasStorageFailed();
    CDaoPhaseProgress progress(run.m_pProgressWindow, headingId, static_cast<int>(objects.size()));
    for (CObject* object : objects) {
        if (progress.Cancelled() || helper.HasStorageFailed())
            break;
        progress.Step();
        build(object);
    }
    return !run.IsProgressCancelled() && !helper.HasStorageFailed();
}

} // namespace

BOOL CTransformationMLDMPD::DaoCreateTables(CDaoDatabaseHelper& helper, CDaoDatabase* database)
{
    // The definition of the current table with its fields, indexes and
    // references, appended; FALSE when none could be made.
    const auto makeTable = [&] {
        const CString name = m_pTable->GetGeneratedName();
        AddResultLine(Formatted(kIdsDaoTable, name), kResultPlain, TRUE);
        CDaoTableDef* tableDef = nullptr;
        if (helper.CreateTableDef(database, &tableDef, name) != 1) {
            delete tableDef;
            AddResultLine(helper.GetErrorText(), kResultError, TRUE);
            return FALSE;
        }
        std::unique_ptr<CDaoTableDef> owned(tableDef);
        DaoCreateFields(helper, database, tableDef, nullptr);
        DaoCreatePrimaryKeyIndex(helper, database, tableDef);
        DaoCreateIndexes(helper, database, tableDef, nullptr);
        // The table's references go in its definition; one the definition
        // cannot take is made in the relations phase, which tells why.
        std::vector<const CPatteCle*> references;
        if (m_bDaoReferencesInTables && m_options.ForeignKeys)
            for (CPatteCle* link : ForeignKeysOf(m_pTable)) {
                if (link->GetFirstEnd() != m_pTable || !link->GetSecondEnd())
                    continue;
                CDaoRelationInfo relation;
                std::vector<CDaoRelationFieldInfo> fields;
                FillDaoRelationInfo(link, relation, fields);
                if (helper.CreateTableRelation(tableDef, &relation) == 1)
                    references.push_back(link);
            }
        if (helper.AppendTableDef(database, tableDef))
            m_daoWrittenReferences.insert(references.begin(), references.end());
        else
            AddResultLine(helper.GetErrorText(), kResultError, TRUE);
        return TRUE;
    };

    // The tables go to the file in groups, the last one closed with the
    // phase: one write of the pages they share (the schema's, the layer's
    // records) for many tables. A file that cannot take a group tells so at
    // the table that closes it, and the run stops there.
    constexpr int kTablesPerGroup = 64;
    const std::vector<CObject*> tables = ListOrAll(&m_tables, {});
    BOOL grouping = FALSE;
    int grouped = 0;
    const BOOL done = RunPhase(*this, helper, kIdsCreatingTables, m_options.CreateTables, tables, [&](CObject* object) {
        m_pTable = static_cast<CTable*>(object);
        m_pIndex = nullptr;
        if (!grouping) {
            grouping = helper.BeginTables(database);
            grouped = 0;
        }
        const BOOL made = makeTable();
        if (grouping && (++grouped == kTablesPerGroup || object == tables.back())) {
            grouping = FALSE;
            if (!helper.CommitTables(database))
                AddResultLine(helper.GetErrorText(), kResultError, TRUE);
        }
        if (made)
            AddResultLine(CString(), kResultPlain, TRUE);
    });
    // A phase stopped by the user keeps what it made, as each table did
    // alone: an update leaves them in the user's file.
    if (grouping && !helper.HasStorageFailed() && !helper.CommitTables(database))
        AddResultLine(helper.GetErrorText(), kResultError, TRUE);
    m_pTable = nullptr;
    return done && !helper.HasStorageFailed();
}

BOOL CTransformationMLDMPD::DaoCreateFields(CDaoDatabaseHelper& helper, CDaoDatabase* database,
                                            CDaoTableDef* tableDef, CObList* attributes)
{
    std::vector<CObject*> all;
    if (!attributes && m_pTable)
        for (int pos = m_pTable->GetFirstAttributePos(); pos >= 0;)
            if (CAttribut* attribute = m_pTable->GetNextAttribute(pos))
                all.push_back(attribute);
    short position = attributes && tableDef ? tableDef->GetFieldCount() : 1;
    for (CObject* object : ListOrAll(attributes, all)) {
        auto* attribute = static_cast<CAttribut*>(object);
        // A composite attribute is its components: it makes no field of its own.
        if (attribute->GetComponentCount() > 0)
            continue;
        m_pAttribute = attribute;
        DaoCreateField(helper, database, tableDef, position++);
    }
    m_pAttribute = nullptr;
    return TRUE;
}

void CTransformationMLDMPD::DaoCreateField(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef,
                                           short ordinalPosition)
{
    (void)database;
    CAttribut* attribute = m_pAttribute;
    if (!attribute)
        return;
    AddResultLine(Formatted(kIdsDaoField, attribute->GetGeneratedName()), kResultPlain, TRUE);
    CDaoFieldInfo field;
    FillDaoFieldInfo(field, ordinalPosition);
    if (helper.CreateField(tableDef, &field) != 1)
        AddResultLine(helper.GetErrorText(), kResultError, TRUE);
}

void CTransformationMLDMPD::FillDaoFieldInfo(CDaoFieldInfo& field, short ordinalPosition)
{
    CAttribut* attribute = m_pAttribute;
    if (!attribute)
        return;
    field.m_strName = attribute->GetGeneratedName();
    field.m_nType = GetDaoFieldType(attribute, field.m_lSize);
    const DWORD type = attribute->GetDataType();
    field.m_lAttributes =
        type == kDataTypeVariableCharacter || type == kDataTypeLongVariableCharacter ? dbVariableField : dbFixedField;
    if (attribute->IsCounter()) {
        field.m_nType = dbLong;
        field.m_lSize = 4;
        // A counter that also refers to another table takes that table's values.
        field.m_lAttributes =
            m_pTable && m_pTable->CountForeignKeysWith(attribute) != 0 ? dbFixedField : dbFixedField | dbAutoIncrField;
    }
    field.m_nOrdinalPosition = ordinalPosition;
    // Required as the scripts write it: the mandatory flag alone (every
    // attribute the transformation made counts as derived, mandatory or not).
    field.m_bRequired = attribute->IsMandatory();
    field.m_bAllowZeroLength = FALSE;
    if (!attribute->GetCodedValueList().IsEmpty() || !attribute->GetMinValue().IsEmpty() ||
        !attribute->GetMaxValue().IsEmpty())
        field.m_strValidationRule = ExpandedSection(3, 17, 12306);
    field.m_strDefaultValue = attribute->GetDefaultValue();
}

short CTransformationMLDMPD::GetDaoFieldType(CAttribut* attribute, long& size) const
{
    struct DaoType {
        CString name; // made once: a text from a literal is decoded each time it is made
        short type;
        long size; // -1: the attribute's length
    };
    static const DaoType kTypes[] = {
        {"dbBoolean", dbBoolean, 1}, {"dbByte", dbByte, 1},         {"dbInteger", dbInteger, 2},
        {"dbLong", dbLong, 4},       {"dbCurrency", dbCurrency, 8}, {"dbSingle", dbSingle, 4},
        {"dbDouble", dbDouble, 8},   {"dbDate", dbDate, 8},         {"dbText", dbText, -1},
        {"dbLongBinary", dbLongBinary, 0}, {"dbMemo", dbMemo, 0},   {"dbGUID", dbGUID, 16},
    };
    constexpr long kLongestText = 255;
    CString text = attribute ? GetSqlTypeText(attribute->GetDataType()) : CString();
    text.TrimLeft();
    text.TrimRight();
    for (const DaoType& candidate : kTypes) {
        if (text.CompareNoCase(candidate.name) != 0)
            continue;
        size = candidate.size;
        if (size < 0) {
            const long length = attribute->GetLength();
            size = length == 0 || length > kLongestText ? kLongestText : length;
        }
        return candidate.type;
    }
    size = kLongestText;
    return dbText;
}

BOOL CTransformationMLDMPD::DaoCreatePrimaryKeyIndex(CDaoDatabaseHelper& helper, CDaoDatabase* database,
                                                     CDaoTableDef* tableDef)
{
    (void)database;
    CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
    if (!key)
        return TRUE;
    std::vector<CDaoIndexFieldInfo> fields;
    std::vector<CString> names;
    for (int i = 0; i < key->GetAttributeCount(); ++i) {
        CAttribut* attribute = key->GetAttribute(i);
        if (!attribute)
            continue;
        CDaoIndexFieldInfo field;
        field.m_strName = attribute->GetGeneratedName();
        field.m_bDescending = FALSE;
        fields.push_back(field);
        names.push_back(field.m_strName);
    }
    CDaoIndexInfo index;
    index.m_strName = key->GetGeneratedName();
    index.m_pFieldInfos = fields.data();
    index.m_nFields = static_cast<short>(fields.size());
    index.m_bPrimary = TRUE;
    index.m_bUnique = TRUE;
    index.m_bRequired = TRUE;
    AddResultLine(Formatted(kIdsDaoPrimaryKey, index.m_strName, Joined(names)), kResultPlain, TRUE);
    if (helper.CreateIndex(tableDef, &index) == 1)
        return TRUE;
    AddResultLine(helper.GetErrorText(), kResultError, TRUE);
    return FALSE;
}

BOOL CTransformationMLDMPD::DaoCreateIndexes(CDaoDatabaseHelper& helper, CDaoDatabase* database,
                                             CDaoTableDef* tableDef, CObList* indexes)
{
    std::vector<CObject*> all;
    if (!indexes && m_pTable)
        for (CIndex* index : IndexesOf(m_pTable))
            all.push_back(index);
    for (CObject* object : ListOrAll(indexes, all)) {
        m_pIndex = static_cast<CIndex*>(object);
        DaoCreateIndex(helper, database, tableDef);
    }
    m_pIndex = nullptr;
    return TRUE;
}

void CTransformationMLDMPD::DaoCreateIndex(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef)
{
    (void)database;
    CIndex* current = m_pIndex;
    if (!current)
        return;
    CDaoIndexInfo index;
    switch (current->GetKind()) {
    case kPrimaryKeyIndex:
        if (!m_options.PrimaryKeyIndexes)
            return;
        index.m_bUnique = TRUE;
        index.m_bRequired = TRUE;
        break;
    case kForeignKeyIndex:
        if (!m_options.ForeignKeyIndexes)
            return;
        index.m_bUnique = current->IsUnique();
        index.m_bRequired = current->IsMandatory();
        index.m_bForeign = TRUE;
        break;
    case kAlternateKeyIndex:
        if (!m_options.AlternateKeyIndexes)
            return;
        index.m_bUnique = TRUE;
        index.m_bRequired = TRUE;
        break;
    case kOtherIndex:
        if (!m_options.OtherIndexes)
            return;
        index.m_bUnique = current->IsUnique();
        index.m_bRequired = current->IsMandatory();
        break;
    default:
        return;
    }
    std::vector<CDaoIndexFieldInfo> fields;
    std::vector<CString> names;
    for (int pos = current->GetFirstColumnPos(); pos >= 0;) {
        CItemIndex* column = current->GetNextColumn(pos);
        // A column whose attribute went has nothing to index.
        CAttribut* attribute = column ? column->GetAttribute() : nullptr;
        if (!attribute)
            continue;
        CDaoIndexFieldInfo field;
        field.m_strName = attribute->GetGeneratedName();
        field.m_bDescending = column->GetOrder() != 1;
        fields.push_back(field);
        names.push_back(field.m_strName);
    }
    index.m_strName = current->GetGeneratedName();
    index.m_pFieldInfos = fields.data();
    index.m_nFields = static_cast<short>(fields.size());
    AddResultLine(Formatted(kIdsDaoIndex, index.m_strName, Joined(names)), kResultPlain, TRUE);
    if (helper.CreateIndex(tableDef, &index) != 1)
        AddResultLine(helper.GetErrorText(), kResultError, TRUE);
}

BOOL CTransformationMLDMPD::DaoCreateRelations(CDaoDatabaseHelper& helper, CDaoDatabase* database, CObList* links)
{
    const BOOL done = RunPhase(*this, helper, kIdsCreatingForeignKeys, m_options.ForeignKeys,
                               ListOrAll(links, CollectObjects(m_pDocument, CPatteCle::kTypeCode)),
                               [&](CObject* object) {
        auto* link = dynamic_cast<CPatteCle*>(object);
        if (!link || !link->GetFirstEnd() || !link->GetSecondEnd())
            return;
        m_pForeignKey = link;
        CDaoRelationInfo relation;
        std::vector<CDaoRelationFieldInfo> fields;
        FillDaoRelationInfo(link, relation, fields);
        CString line;
        line.Format(AfxLoadString(kIdsDaoRelation), static_cast<LPCTSTR>(relation.m_strName),
                    static_cast<LPCTSTR>(relation.m_strForeignTable), static_cast<LPCTSTR>(relation.m_strTable));
        AddResultLine(line, kResultPlain, TRUE);
        // A reference written with its table is checked now that every table
        // is there; any other is added to its table.
        const BOOL made = m_daoWrittenReferences.count(link) != 0 ? helper.VerifyRelation(database, &relation) == 1
                                                                   : helper.CreateRelation(database, &relation) == 1;
        if (!made)
            AddResultLine(helper.GetErrorText(), kResultError, TRUE);
    });
    m_pForeignKey = nullptr;
    return done;
}

BOOL CTransformationMLDMPD::DaoCreateQueries(CDaoDatabaseHelper& helper, CDaoDatabase* database, CObList* views)
{
    std::vector<CObject*> queries;
    for (CObject* object : ListOrAll(views, CollectObjects(m_pDocument, CVueSQL::kTypeCode)))
        if (auto* view = dynamic_cast<CVueSQL*>(object); view && view->IsQuery())
            queries.push_back(view);
    const BOOL done = RunPhase(*this, helper, kIdsDaoCreatingQueries, m_options.CreateViews, queries, [&](CObject* object) {
        m_pView = static_cast<CVueSQL*>(object);
        AddResultLine(Formatted(kIdsDaoQuery, m_pView->GetGeneratedName()), kResultPlain, TRUE);
        CDaoQueryDefInfo info;
        info.m_strName = m_pView->GetGeneratedName();
        info.m_nType = dbQSelect;
        info.m_dateCreated = CTime::GetCurrentTime();
        info.m_dateLastUpdated = info.m_dateCreated;
        info.m_bUpdatable = TRUE;
        info.m_bReturnsRecords = TRUE;
        info.m_strSQL = GetDaoQuerySql(m_pView);
        info.m_nODBCTimeout = 60;
        CDaoQueryDef* query = nullptr;
        if (helper.AddQueryDef(database, &query, &info) != 1)
            AddResultLine(helper.GetErrorText(), kResultError, TRUE);
        delete query;
    });
    m_pView = nullptr;
    return done;
}

CString CTransformationMLDMPD::GetDaoQuerySql(CVueSQL* view)
{
    CString text;
    if (view)
        view->GetSqlText(&text, TRUE, TRUE);
    return text;
}
