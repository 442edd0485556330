// The statements of a script, step by step: which sections are written for
// which objects, in which order, under which options and driver abilities,
// and what each step makes current for the variables.

#include "dbgen/sqlgen/TransformationMLDMPD.h"

#include "dbgen/host/VariableDriver.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Exception.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr UINT kIdsGeneratingRules = 13403;
constexpr UINT kDllInsideForeignKeyLabel = 13516; // the section's label, "Clé étrangère dans la table"

// Index kinds.
constexpr WORD kPrimaryKeyIndex = 1;
// A new kind needs a case both in IsIndexAccepted and in the switch of WriteIndexes. The default
// there leaves the index out without a word.
constexpr WORD kForeignKeyIndex = 2;
constexpr WORD kOtherIndex = 3;
constexpr WORD kAlternateKeyIndex = 4;
// Positions of indexes, keys, defaults and checks.
constexpr SHORT kInside = 0;
// A driver position that is neither 0 nor 1 matches no test below, so the clause it governs is
// written in neither place.
constexpr SHORT kOutside = 1;

// The key's own index: its first primary-key index that belongs to the table.
CIndex* PrimaryKeyIndex(const CClePrimaire* key, const CTable* table)
{
    // The key may hold links to objects other than indexes, or to an index of another table; the
    // cast and the two tests pass over them. The key itself must not be null.
    for (int i = 0; i < key->GetIndexCount(); ++i)
        if (auto* index = dynamic_cast<CIndex*>(key->GetIndexAt(i));
            index && index->GetKind() == kPrimaryKeyIndex && index->GetTable() == table)
            return index;
    return nullptr;
}

// An attribute can take part in several foreign keys; the order of the links decides, and the
// first one with a matching couple wins. Null means the attribute belongs to none of them.
CPatteCle* FirstForeignKeyWith(const std::vector<CPatteCle*>& links, const CAttribut* attribute)
{
    for (CPatteCle* link : links)
        for (int i = 0; i < link->GetCoupleCount(); ++i)
            if (CCoupleAttributs* couple = link->GetCoupleAt(i); couple && couple->GetForeignKeyAttribute() == attribute)
                return link;
    return nullptr;
}

} // namespace

// Gives a list of its own with the same pointers, so a caller can walk it without holding the
// document's list. The objects stay the document's. Callers cast the result with static_cast,
// which is right only if the type code they pass matches the class they cast to.
std::vector<CObject*> CTransformationMLDMPD::CollectObjects(const CMessageDoc* document, WORD typeCode)
{
    if (!document)
        return {};
    const std::vector<CMessageObject*> objects = document->ObjectsOfType(typeCode);
    return std::vector<CObject*>(objects.begin(), objects.end());
}

// Adds up the objects of several types: 3 of one code and 2 of another give 5. A code listed twice
// is counted twice, and a null document gives 0.
int CTransformationMLDMPD::CountObjects(const CMessageDoc* document, std::initializer_list<WORD> typeCodes)
{
    int count = 0;
    if (document)
        for (const WORD typeCode : typeCodes)
            count += static_cast<int>(document->ObjectsOfType(typeCode).size());
    return count;
}

// GetNextIndex moves the position on by itself, and a negative position ends the walk. A null
// entry is skipped without stopping it, so the list can be shorter than the table's own index
// count.
std::vector<CIndex*> CTransformationMLDMPD::IndexesOf(const CTable* table)
{
    std::vector<CIndex*> indexes;
    for (int pos = table->GetFirstIndexPos(); pos >= 0;)
        if (CIndex* index = table->GetNextIndex(pos))
            indexes.push_back(index);
    return indexes;
}

// Attributes with components are left out, which is what lets WriteAttributes take the last
// element of this list as the last line of the table.
std::vector<CAttribut*> CTransformationMLDMPD::SimpleAttributesOf(const CTable* table)
{
    std::vector<CAttribut*> attributes;
    for (int pos = table->GetFirstAttributePos(); pos >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(pos); attribute && attribute->GetComponentCount() == 0)
            attributes.push_back(attribute);
    return attributes;
}

// Entries that are not a CPatteCle are dropped by the cast, so callers need no null test on the
// links.
std::vector<CPatteCle*> CTransformationMLDMPD::ForeignKeysOf(const CTable* table)
{
    std::vector<CPatteCle*> links;
    for (int pos = table->GetFirstForeignKeyPos(); pos >= 0;)
        if (auto* link = dynamic_cast<CPatteCle*>(table->GetNextForeignKey(pos)))
            links.push_back(link);
    return links;
}

// Lets the window messages run and turns a cancel into MFC's user exception, which leaves every
// writing method at once. Code placed after a call may therefore not run; what has to be undone on
// that way out belongs in a destructor, as with the gathering in WriteTable.
void CTransformationMLDMPD::CheckCancel()
{
    if (PumpMessagesCheckCancel())
        AfxThrowUserException();
}

// Has no say in the order or place of an index, only in whether the options want its kind. Both
// WriteIndexBlock and WriteIndexes ask here, so the decision to open a block and the choice of its
// lines agree.
BOOL CTransformationMLDMPD::IsIndexAccepted(const CIndex* index) const
{
    switch (index->GetKind()) {
    case kPrimaryKeyIndex:
        return m_options.PrimaryKeyIndexes != 0;
    case kForeignKeyIndex:
        return m_options.ForeignKeyIndexes != 0;
    case kAlternateKeyIndex:
        return m_options.AlternateKeyIndexes != 0;
    case kOtherIndex:
        return m_options.OtherIndexes != 0;
    default:
        return FALSE;
    }
}

// --- Beginning, drops, database ---------------------------------------------------------------

void CTransformationMLDMPD::WriteScriptBegin() { WriteSection(0, 1, 12291); }

void CTransformationMLDMPD::WriteScriptEnd() { WriteSection(0, 2, 12292); }

// Writes at most one level of drops: the database, else the tables, else the indexes, since
// dropping the larger object takes the smaller ones with it. An option whose driver text is empty
// does not count: with DropDatabase on but section 5 empty, the tables are tried next.
void CTransformationMLDMPD::WriteDrops()
{
    BOOL databaseDropped = FALSE;
    if (m_options.DropDatabase && !m_pDriver->GetSectionText(1, 5).IsEmpty()) {
        WriteSection(1, 5, 12294);
        databaseDropped = TRUE;
    }
    CheckCancel();
    BOOL tablesDropped = FALSE;
    if (!databaseDropped && m_options.DropTables && !m_pDriver->GetSectionText(2, 9).IsEmpty()) {
        for (POSITION pos = m_tables.GetHeadPosition(); pos;) {
            m_pTable = static_cast<CTable*>(m_tables.GetNext(pos));
            // No index may stay current here, because the section is about the whole table.
            m_pIndex = nullptr;
            WriteSection(2, 9, 12298);
            CheckCancel();
        }
        // Set even when the list of tables is empty: the option and the driver text settle the
        // level, not the number of statements written.
        tablesDropped = TRUE;
        m_pTable = nullptr;
    }
    CheckCancel();
    if (databaseDropped || tablesDropped || !m_options.DropIndexes || m_pDriver->GetSectionText(6, 26).IsEmpty())
        return;
    // The last table and index stay current.
    for (POSITION pos = m_tables.GetHeadPosition(); pos;) {
        m_pTable = static_cast<CTable*>(m_tables.GetNext(pos));
        for (CIndex* index : IndexesOf(m_pTable)) {
            m_pIndex = index;
            WriteSection(6, 26, 12314);
            CheckCancel();
        }
    }
}

// Section 3 comes first if either option is on. With both on the order is 3, 4, 6, so the database
// is created before it is opened.
void CTransformationMLDMPD::WriteDatabaseOpening()
{
    if (m_options.CreateDatabase || m_options.OpenDatabase)
        WriteSection(1, 3, 12301);
    if (m_options.CreateDatabase)
        WriteSection(1, 4, 12293);
    if (m_options.OpenDatabase)
        WriteSection(1, 6, 12295);
    CheckCancel();
}

void CTransformationMLDMPD::WriteDatabaseClosing()
{
    if (m_options.CloseDatabase)
        WriteSection(1, 7, 12296);
    CheckCancel();
}

// --- Tablespaces and user types ---------------------------------------------------------------

void CTransformationMLDMPD::WriteTablespaces()
{
    // Storages of the other sort share the type code, so they are sifted out once and both passes
    // below work on the same list.
    std::vector<CStorage*> tablespaces;
    for (CObject* object : CollectObjects(m_pDocument, CStorage::kTypeCode))
        if (auto* storage = static_cast<CStorage*>(object); storage->IsTablespace())
            tablespaces.push_back(storage);
    auto writeAll = [&](WORD sectionId, UINT labelId) {
        // The storage is cleared so that the tablespace is the only one of the two that is current
        // while the section is expanded.
        m_pStorage = nullptr;
        m_pTablespace = nullptr;
        for (CStorage* tablespace : tablespaces) {
            m_pTablespace = tablespace;
            WriteSection(12, sectionId, labelId);
        }
    };
    // All drops go before the first creation. With tablespaces A and B the script drops A and B,
    // then creates A and B; the other way round it would drop what it had just made.
    if (m_options.DropTablespaces)
        writeAll(169, 9572);
    if (m_options.CreateTablespaces)
        writeAll(166, 9565);
    m_pTablespace = nullptr;
    CheckCancel();
}

void CTransformationMLDMPD::WriteUserTypes()
{
    CUserTypesMap* types = m_pDocument->GetUserTypes();
    // One option out of the three is enough to walk the types; WriteUserType then sorts out which
    // sections apply to which type.
    if (!types || !(m_options.CreateUserTypes || m_options.DropUserTypes || m_options.CreateSequences))
        return;
    // The sections of a type are expanded with no attribute current, so that none from an earlier
    // step shows through.
    m_pAttribute = nullptr;
    // The last type stays current.
    for (POSITION pos = types->GetStartPosition(); pos;)
        WriteUserType(types->GetNextType(pos));
}

void CTransformationMLDMPD::WriteUserType(CUserType* type)
{
    m_pUserType = type;
    // A type with a counter becomes a sequence and gets none of the ordinary type sections. With
    // CreateSequences off, the same type falls through and is treated like any other.
    if (type->m_dwCounter && m_options.CreateSequences) {
        WriteSection(13, 201, 12411);
        CheckCancel();
        WriteSection(13, 200, 12410);
        CheckCancel();
        return;
    }
    // This section is written whatever the drop and create options say; only the ones after it
    // depend on them. The drop precedes the creation, so a type made by this script is not removed
    // by it.
    WriteSection(13, 175, 9576);
    CheckCancel();
    if (m_options.DropUserTypes) {
        WriteSection(13, 177, 9579);
        CheckCancel();
    }
    if (m_options.CreateUserTypes) {
        WriteSection(13, 176, 9577);
        CheckCancel();
        WriteSection(13, 185, 9578);
        CheckCancel();
    }
}

// --- Tables -----------------------------------------------------------------------------------

void CTransformationMLDMPD::WriteTables()
{
    // The flag is up only while the tables are written one by one. It goes down before the foreign
    // keys, which are written for the whole script.
    m_bPerTablePhase = 1;
    for (POSITION pos = m_tables.GetHeadPosition(); pos;) {
        CTable* table = static_cast<CTable*>(m_tables.GetNext(pos));
        // A table counts one step here and one more in the foreign key pass, so 5 tables make 10
        // steps with ForeignKeys on and 5 without.
        StatusProgressStep();
        WriteTable(table);
        CheckCancel();
    }
    m_pTable = nullptr;
    m_pIndex = nullptr;
    m_bPerTablePhase = 0;
    // A second walk, once all tables are written: a key can then refer to a table that comes later
    // in the list than its own.
    if (m_options.ForeignKeys) {
        // Written once, before the first key and with no table current, even if no table turns out
        // to have a foreign key.
        WriteSection(5, 32, 12346);
        for (POSITION pos = m_tables.GetHeadPosition(); pos;) {
            CTable* table = static_cast<CTable*>(m_tables.GetNext(pos));
            StatusProgressStep();
            WriteForeignKeys(table);
            CheckCancel();
        }
    }
    m_pTable = nullptr;
}

void CTransformationMLDMPD::WriteIndexBlock(CTable* table)
{
    for (CIndex* index : IndexesOf(table))
        if (IsIndexAccepted(index)) {
            // WriteIndexes goes through all the table's indexes itself, so one accepted index is
            // enough and the search ends here; going on would repeat the block. A table whose
            // indexes are all refused gets no block heading either.
            WriteIndexes(table);
            return;
        }
}

// The caller must have made sure that the table has a primary key. Without an index of its own the
// key is still written, with no index current.
void CTransformationMLDMPD::WriteKeyConstraint(CTable* table, WORD sectionId, UINT labelId)
{
    // Tells the expansion that the current index stands for a constraint. It is lowered right
    // after the section, so that the index block is not expanded in the same way.
    m_bConstraintIndex = 1;
    m_pIndex = PrimaryKeyIndex(table->GetPrimaryKey(), table);
    WriteSection(5, sectionId, labelId);
    m_bConstraintIndex = 0;
    m_pIndex = nullptr;
}

void CTransformationMLDMPD::WriteAlternateKeys(CTable* table, WORD sectionId, UINT labelId)
{
    // The index current for the caller is put back at the end, as this loop makes each alternate
    // key index current in turn.
    CIndex* saved = m_pIndex;
    for (CIndex* index : IndexesOf(table)) {
        if (index->GetKind() != kAlternateKeyIndex)
            continue;
        m_pIndex = index;
        m_bConstraintIndex = 1;
        WriteSection(5, sectionId, labelId);
        m_bConstraintIndex = 0;
    }
    m_pIndex = saved;
}

// Writes all that belongs to one table in the order the driver asks for: opening, attributes,
// inside clauses, closing, then comments and outside clauses. The foreign keys outside the table
// are left to WriteTables.
void CTransformationMLDMPD::WriteTable(CTable* table)
{
    m_pTable = table;
    m_pIndex = nullptr;
    // A table whose file cannot be made is left out; the others go on.
    if (!OpenTableFile(table->GetGeneratedName()))
        return;
    // The table's texts go to their files at its end; a run that stops
    // before has nothing more to write.
    struct Gathering {
        CTransformationMLDMPD& run;
        explicit Gathering(CTransformationMLDMPD& r) : run(r) { run.m_bGatheringTable = TRUE; }
        ~Gathering()
        {
            run.m_bGatheringTable = FALSE;
            run.m_pGatheredFile = nullptr;
            run.m_gatheredBytes.clear();
        }
    } gathering(*this);
    if (m_options.SeveralFiles) {
        // This section is expanded as if outside the per-table phase; the former value comes back
        // at once, as the sections that follow need it.
        const DWORD phase = m_bPerTablePhase;
        m_bPerTablePhase = 0;
        WriteSection(0, 114, 13505);
        m_bPerTablePhase = phase;
    }
    WriteSection(2, 8, 12299);
    CheckCancel();

    const BOOL hasIndexes = table->GetIndexCount() > 0;
    // This flag and the index position select among the four calls of WriteIndexBlock below, and
    // at most one of them fits. With the flag at 0 and the position at 1 it is the last, after the
    // outside attribute clauses.
    const BOOL indexesFirst = m_pDriver->m_bIndexesBeforeConstraints != 0;
    const SHORT indexPosition = m_pDriver->m_nIndexPosition;
    const SHORT keyPosition = m_pDriver->m_nPrimaryKeyPosition;
    const BOOL primaryKey = table->GetPrimaryKey() && m_options.PrimaryKeys;
    // The driver must be able to take alternate keys, and the option must be on as well. Their
    // place follows keyPosition, the same as the primary key's.
    const BOOL alternateKeys = hasIndexes && m_options.AlternateKeys && m_pDriver->m_bAlternateKeys;

    // Without a text for section 10 the attributes, the inside clauses and section 12 are all left
    // out, since they would stand in no statement.
    if (m_options.CreateTables && !m_pDriver->GetSectionText(2, 10).IsEmpty()) {
        WriteSection(2, 10, 12297);
        WriteAttributes(table);
        // In update mode the statement holds the attributes alone: keys, rules and indexes are
        // passed over here, and comments and outside clauses further down.
        if (!m_bUpdateMode) {
            if (indexesFirst && hasIndexes && indexPosition == kInside)
                WriteIndexBlock(table);
            if (primaryKey && keyPosition == kInside && !m_pDriver->GetSectionText(5, 22).IsEmpty())
                WriteKeyConstraint(table, 22, 12311);
            if (alternateKeys && keyPosition == kInside)
                WriteAlternateKeys(table, 173, 12407);
            if (m_options.ForeignKeys)
                WriteInsideForeignKeys(table);
            if (m_options.ValueConstraints) {
                // Each rule once, table's links first, then the attributes'.
                CObList rules;
                table->CollectRules(&rules, TRUE, TRUE);
                for (POSITION pos = rules.GetHeadPosition(); pos;) {
                    auto* rule = static_cast<CRegleGestion*>(rules.GetNext(pos));
                    // Only the rules made as checks belong in the table; free rules, procedures
                    // and functions go out through WriteRules.
                    if (rule->GetImplementationKind() != CRegleGestion::kCheck)
                        continue;
                    m_pRule = rule;
                    WriteSection(5, 163, 12402);
                }
                m_pRule = nullptr;
            }
            if (!indexesFirst && hasIndexes && indexPosition == kInside)
                WriteIndexBlock(table);
        }
        WriteSection(2, 12, 12300);
        CheckCancel();
    }
    CheckCancel();

    if (!m_bUpdateMode) {
        if (m_options.TableComments && !m_pDriver->GetSectionText(2, 13).IsEmpty() && !table->GetLibelle().IsEmpty()) {
            // The text is fetched and expanded in place, and goes out only if ExpandSection
            // returns true.
            CString text = m_pDriver->GetSectionText(2, 13);
            if (ExpandSection(text, 12304))
                Write(text, FALSE);
            CheckCancel();
        }
        if (m_options.AttributeComments) {
            WriteAttributeComments(table);
            CheckCancel();
        }
        if (indexesFirst && hasIndexes && indexPosition == kOutside)
            WriteIndexBlock(table);
        if (primaryKey && keyPosition == kOutside)
            WriteKeyConstraint(table, 121, 13508);
        if (alternateKeys && keyPosition == kOutside)
            WriteAlternateKeys(table, 177, 13513);
        CheckCancel();
        WriteExternalAttributeClauses(table);
        CheckCancel();
        if (!indexesFirst && hasIndexes && indexPosition == kOutside)
            WriteIndexBlock(table);
    }
    m_pIndex = nullptr;
    WriteSection(2, 97, 12381);
    CheckCancel();
    // The files get the gathered texts here, so this must come before CloseTableFile and before
    // the end of the method, where the destructor of the gathering empties the buffer.
    WriteGathered();
    CloseTableFile();
}

void CTransformationMLDMPD::WriteAttributes(CTable* table)
{
    const std::vector<CAttribut*> attributes = SimpleAttributesOf(table);
    const std::vector<CPatteCle*> links = ForeignKeysOf(table);
    const BOOL lines = !m_pDriver->GetSectionText(3, 14).IsEmpty();
    for (CAttribut* attribute : attributes) {
        m_pAttribute = attribute;
        // Lets the attribute's line speak of the foreign key it belongs to. It is set again for
        // each attribute, to null if there is none, so a link does not carry over to the next
        // line.
        m_pForeignKey = FirstForeignKeyWith(links, attribute);
        if (lines) {
            WriteSection(3, 14, 12302);
            // An attribute with a user type gets neither a default nor a check of its own, here or
            // in WriteExternalAttributeClauses; the two tests must stay alike.
            if (!attribute->GetUserType()) {
                if (m_pDriver->m_nDefaultValuePosition == kInside)
                    WriteDefaultValue(attribute);
                if (m_pDriver->m_nValueCheckPosition == kInside)
                    WriteValueCheck(attribute);
            }
            // No separator after the last line written, even when a
            // composite attribute follows it in the table.
            CString end;
            // For attributes A, B and C the separator follows A and B but not C, while the line
            // end follows all three. The clauses above must already be written, as the separator
            // closes the whole line.
            if (attribute != attributes.back())
                end += m_pDriver->m_strAttributeSeparator;
            end += m_pDriver->m_strAttributeLineEnd;
            end += "\r\n";
            Write(end, FALSE);
        }
        CheckCancel();
    }
    m_pAttribute = nullptr;
    m_pForeignKey = nullptr;
}

void CTransformationMLDMPD::WriteDefaultValue(CAttribut* attribute)
{
    if (!attribute->GetDefaultValue().IsEmpty())
        WriteSection(3, 16, 12305);
    CheckCancel();
}

void CTransformationMLDMPD::WriteValueCheck(CAttribut* attribute)
{
    // One of the three is enough: a minimum of 1 with no maximum and no list still gives a check.
    if (m_options.ValueConstraints && (!attribute->GetCodedValueList().IsEmpty() ||
                                       !attribute->GetMinValue().IsEmpty() || !attribute->GetMaxValue().IsEmpty())) {
        // The constraint's name comes before the check it names, and is left out in update mode or
        // when the attribute has none.
        if (!m_bUpdateMode && !attribute->GetConstraintName().IsEmpty())
            WriteSection(3, 162, 9598);
        WriteSection(3, 17, 12306);
    }
    CheckCancel();
}

// The counterpart of the clauses in WriteAttributes: the driver's two positions are read
// separately, so a default can stand inside the table while the check comes here.
void CTransformationMLDMPD::WriteExternalAttributeClauses(CTable* table)
{
    for (CAttribut* attribute : SimpleAttributesOf(table)) {
        m_pAttribute = attribute;
        if (!attribute->GetUserType()) {
            if (m_pDriver->m_nDefaultValuePosition == kOutside)
                WriteDefaultValue(attribute);
            if (m_pDriver->m_nValueCheckPosition == kOutside)
                WriteValueCheck(attribute);
        }
        CheckCancel();
    }
    m_pAttribute = nullptr;
}

void CTransformationMLDMPD::WriteAttributeComments(CTable* table)
{
    for (CAttribut* attribute : SimpleAttributesOf(table)) {
        m_pAttribute = attribute;
        // Both the driver's text and the attribute's label are needed; an attribute without a
        // label gets no comment.
        if (!m_pDriver->GetSectionText(3, 30).IsEmpty() && !attribute->GetLibelle().IsEmpty())
            WriteSection(3, 30, 12344);
        CheckCancel();
    }
    m_pAttribute = nullptr;
}

// --- Keys and indexes -------------------------------------------------------------------------

void CTransformationMLDMPD::WriteForeignKeys(CTable* table)
{
    // WriteTables clears the current table before this pass, so it has to be set again here for
    // the section's variables.
    m_pTable = table;
    for (CPatteCle* link : ForeignKeysOf(table)) {
        m_pForeignKey = link;
        WriteSection(5, 23, 12312);
        CheckCancel();
    }
    m_pForeignKey = nullptr;
}

void CTransformationMLDMPD::WriteInsideForeignKeys(CTable* table)
{
    // The driver chooses keys inside the table by filling this section; there is no position
    // setting for them. The current table is the one WriteTable has set.
    if (m_pDriver->GetSectionText(5, CDriverSGBD::kInsideForeignKeySection).IsEmpty())
        return;
    for (CPatteCle* link : ForeignKeysOf(table)) {
        m_pForeignKey = link;
        WriteSection(5, CDriverSGBD::kInsideForeignKeySection, kDllInsideForeignKeyLabel);
    }
    m_pForeignKey = nullptr;
}

void CTransformationMLDMPD::WriteIndexes(CTable* table)
{
    m_pTable = table;
    WriteSection(6, 31, 12345);
    // Turns false at the first index written, not at the first one seen. With kinds 1, 2 and 3 and
    // the foreign key indexes switched off, the sections are 37, 98, 25: the refused index leaves
    // no separator behind.
    BOOL first = TRUE;
    for (CIndex* index : IndexesOf(table)) {
        // Made current before the separator, which is therefore expanded with the index that
        // follows it, not the one before.
        m_pIndex = index;
        WORD sectionId = 0;
        UINT labelId = 0;
        switch (index->GetKind()) {
        case kPrimaryKeyIndex:
            sectionId = 37, labelId = 12350;
            break;
        case kForeignKeyIndex:
            sectionId = 36, labelId = 12351;
            break;
        case kAlternateKeyIndex:
            sectionId = 175, labelId = 12409;
            break;
        case kOtherIndex:
            sectionId = 25, labelId = 12313;
            break;
        default:
            break;
        }
        // A kind the switch does not know keeps section 0 and is skipped.
        if (sectionId && IsIndexAccepted(index)) {
            if (!first)
                WriteSection(6, 98, 12382);
            first = FALSE;
            WriteSection(6, sectionId, labelId);
        }
        CheckCancel();
    }
    m_pIndex = nullptr;
}

// --- Views ------------------------------------------------------------------------------------

void CTransformationMLDMPD::WriteViews()
{
    // Either option is enough to walk the views; each view then gets the sections that fit the
    // options.
    if (!m_options.CreateViews && !m_options.DropViews)
        return;
    for (CObject* view : CollectObjects(m_pDocument, CVueSQL::kTypeCode))
        WriteView(static_cast<CVueSQL*>(view));
    CheckCancel();
    m_pView = nullptr;
}

void CTransformationMLDMPD::WriteView(CVueSQL* view)
{
    // A stored query is no view of the database.
    if (view->IsQuery())
        return;
    m_pView = view;
    // This section and 149 at the end frame the view whichever option is on. Between them the drop
    // comes before the creation, so the new view is not the one dropped.
    WriteSection(10, 147, 9507);
    CheckCancel();
    if (m_options.DropViews) {
        WriteSection(10, 151, 9519);
        CheckCancel();
    }
    if (m_options.CreateViews) {
        WriteSection(10, 148, 9508);
        CheckCancel();
        WriteSection(10, 189, 9597);
        CheckCancel();
    }
    WriteSection(10, 149, 9509);
}

// --- Rules script -----------------------------------------------------------------------------

void CTransformationMLDMPD::WriteRules()
{
    const std::vector<CObject*> rules = CollectObjects(m_pDocument, CRegleGestion::kTypeCode);
    // One step per rule and two more for the opening and closing sections: 3 rules make 5. Rules
    // that are not written step too, so the progress still reaches its end.
    StatusProgressBegin(AfxLoadString(kIdsGeneratingRules), static_cast<int>(rules.size()) + 2);
    // All writes of this part pass TRUE as last argument, where the tables' part passes FALSE or
    // nothing. An added line must do the same to go with the others.
    WriteSection(7, 45, 12359, TRUE);
    StatusProgressStep();
    CheckCancel();
    for (CObject* object : rules) {
        auto* rule = static_cast<CRegleGestion*>(object);
        StatusProgressStep();
        const short kind = rule->GetImplementationKind();
        // The kind and its option must both fit. Check rules match neither branch, as they are
        // written within their tables.
        if (kind == CRegleGestion::kFreeRule && m_options.CreateRules)
            WriteRule(rule);
        else if ((kind == CRegleGestion::kProcedure || kind == CRegleGestion::kFunction) && m_options.CreateProcedures)
            WriteProcedure(rule);
        CheckCancel();
    }
    m_pRule = nullptr;
    m_pProcedure = nullptr;
    WriteSection(7, 49, 12363, TRUE);
    StatusProgressStep();
    StatusProgressEnd();
}

void CTransformationMLDMPD::WriteRule(CRegleGestion* rule)
{
    m_pRule = rule;
    // The order of the calls makes the order in the script, not the section numbers: 46, 48, 47.
    WriteSection(7, 46, 12360, TRUE);
    CheckCancel();
    WriteSection(7, 48, 12362, TRUE);
    CheckCancel();
    WriteSection(7, 47, 12361, TRUE);
    CheckCancel();
    m_pRule = nullptr;
}

void CTransformationMLDMPD::WriteProcedure(CRegleGestion* rule)
{
    m_pProcedure = rule;
    // Procedures and functions have separate drop sections, because SQL drops them with different
    // statements. The drop goes before the code that creates the object again.
    if (m_options.DropProcedures) {
        if (rule->GetImplementationKind() == CRegleGestion::kProcedure)
            WriteSection(11, 155, 9526, TRUE);
        else
            WriteSection(11, 159, 9530, TRUE);
    }
    // The code goes as the rule holds it: it is no driver text.
    CString code;
    // Passing this object lets the rule ask it for texts while the code is being built, with
    // m_pProcedure already set to the rule.
    rule->GetLogicalTextOrSkeleton(code, m_pDriver, this);
    code += "\r\n\r\n";
    Write(code, TRUE);
    CheckCancel();
    m_pProcedure = nullptr;
}

// --- For a rule's default code ----------------------------------------------------------------

CString CTransformationMLDMPD::GetProcedureHeader(CRegleGestion* rule)
{
    if (!rule || !m_pDriver)
        return CString();
    // A running generation asks in the middle of its own work: what it has
    // current comes back afterwards.
    struct Restore {
        CTransformationMLDMPD& run;
        CRegleGestion* procedure;
        CMessageDoc* document;
        DWORD referenceMode;
        ~Restore()
        {
            run.m_pProcedure = procedure;
            run.m_pDocument = document;
            run.m_bReferenceMode = referenceMode;
        }
    } restore{*this, m_pProcedure, m_pDocument, m_bReferenceMode};
    // The change comes after the restorer is built, so the former values are saved first and come
    // back on every way out, an exception included.
    m_pProcedure = rule;
    m_pDocument = rule->GetDocument();
    // The list is made on first use, since the header can be asked for when no generation has
    // prepared one. It is kept for later calls.
    if (!m_pVariables)
        CreateVariableList();
    // Any kind other than a procedure is treated as a function and gets section 157.
    const BOOL procedure = rule->GetImplementationKind() == CRegleGestion::kProcedure;
    CString text = m_pDriver->GetSectionText(11, procedure ? 153 : 157);
    m_bReferenceMode = 1;
    ExpandSection(text, procedure ? 9524 : 9528);
    return text;
}

CString CTransformationMLDMPD::GetParameterTypeText(CMessageLink* parameter)
{
    // The type comes from the data item at the link's second end. A null parameter or an end of
    // another class gives an empty text.
    const auto* information = parameter ? dynamic_cast<CDataItem*>(parameter->GetSecondEnd()) : nullptr;
    if (!information || !m_pDriver)
        return CString();
    if (!m_pVariables)
        CreateVariableList();
    // Put back both after a normal expansion and on an exception, which is passed on: the call can
    // come from inside another parameter's work.
    CMessageLink* saved = m_pParameter;
    m_pParameter = parameter;
    CString text = GetSqlTypeText(information->GetDataType());
    try {
        ExpandSection(text, 13335);
    } catch (...) {
        m_pParameter = saved;
        throw;
    }
    m_pParameter = saved;
    // A length left without its figures goes: "VARCHAR()" is "VARCHAR".
    const int open = text.ReverseFind('(');
    // The last opening bracket counts. "NUMBER(8,2)" has digits before the closing bracket and
    // stays whole; "VARCHAR()" has its bracket at 7 and none, so the first 7 characters are kept.
    if (open >= 0) {
        BOOL digit = FALSE;
        // The cast matters for accented letters: isdigit is undefined for the negative values a
        // plain char can hold.
        for (int i = open + 1; i < text.GetLength() && text[i] != ')'; ++i)
            digit = digit || std::isdigit(static_cast<unsigned char>(text[i]));
        if (!digit)
            text = text.Left(open);
    }
    return text;
}
