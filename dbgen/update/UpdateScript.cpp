// The update script: the tables of the two models paired, then table by
// table what a database must do to go from the archived one to the current
// one (drop, create, rebuild through a temporary table, or alter in place),
// then the foreign keys.

#include "dbgen/update/UpdateDataBase.h"

#include "dbgen/host/GenerationDialogHost.h"
#include "diagram/DiagramState.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <vector>

namespace {

// Writes what turns the archived tables into the current ones. Archived tables are first paired
// with current ones, by name or by the user's choice; unpaired ones are dropped, and the new
// tables left over are created. Each pair is then compared and either altered in place or rebuilt
// through a temporary table. Statements come from driver sections, expanded for the objects held
// in members such as m_pTable, m_pAttribute and m_pForeignKey, so these are set before a section
// is written. Foreign keys dropped or queued on the way are settled at the end through
// m_droppedForeignKeys and m_foreignKeysToAdd.
constexpr UINT kDllAttributeLabel = 38100;
// Variables whose text makes the NULL clause of a column.
constexpr UINT kDllNullClauseVariable = 13402;
constexpr UINT kDllNullVariable = 13337;
constexpr UINT kDllNullableVariable = 13401;
// DBMS kinds whose column change repeats no unchanged NULL clause.
constexpr SHORT kOracle7Kind = 12;
constexpr SHORT kOracleKind = 32;

// Values of an index's GetKind. UpdateIndexes writes section 37 for the first, 36 for the second
// and 25 for the third; an index of another kind gets no creation statement.
constexpr WORD kPrimaryKeyIndex = 1;
constexpr WORD kForeignKeyIndex = 2;
constexpr WORD kOtherIndex = 3;

// The Check rules of the table and of its attributes, each once.
void CollectCheckRules(const CTable* table, CObList& checks)
{
    // The rules are collected into a list of their own first, then only those implemented as Check
    // are copied, so callers may cast what they find in `checks` to CRegleGestion without testing
    // it.
    CObList all;
    table->CollectRules(&all, TRUE, TRUE);
    checks.RemoveAll();
    for (POSITION pos = all.GetHeadPosition(); pos;)
        if (auto* rule = dynamic_cast<CRegleGestion*>(all.GetNext(pos));
            rule && rule->GetImplementationKind() == CRegleGestion::kCheck)
            checks.AddTail(rule);
}

// The text without the tokens of the variables named; a token goes whole
// or stays whole ("VR:NULL" leaves "VR:NULLABLE" as it is).
CString WithoutVariables(const CString& text, const std::vector<CString>& names)
{
    // The names must carry their "VR:" prefix, as the whole token is compared. With "VR:NULL"
    // named, "A VR:NULL B" keeps "A ", skips the token, and ends as "A  B" with both spaces left.
    CString kept;
    int from = 0;
    for (int start; (start = text.Find("VR:", from)) >= 0;) {
        const int end = CTransformationMLDMPD::VariableTokenEnd(text, start);
        const CString token = text.Mid(start, end - start);
        kept += text.Mid(from, start - from);
        if (std::find(names.begin(), names.end(), token) == names.end())
            kept += token;
        from = end;
    }
    return kept + text.Mid(from);
}

CString RuleText(CRegleGestion* rule)
{
    CString text;
    rule->GetLogicalText(text, FALSE, nullptr);
    return text;
}

// The Check rules of the archived table that the current one lacks or
// holds with another text; `added` receives the current table's rules that
// the archived one has no like of.
std::vector<CRegleGestion*> ChangedRules(const CTable* archived, const CTable* current, CObList& added)
{
    // `added` starts with all the Check rules of the current table and loses those that have a
    // like in the archive. A rule found by name with another text stays in `added` and also enters
    // the result: if R1 goes from "A > 0" to "A > 1", it is on both lists, so that
    // UpdateTableRules drops the old one and creates the new one.
    CObList archivedRules;
    CollectCheckRules(archived, archivedRules);
    CollectCheckRules(current, added);
    std::vector<CRegleGestion*> changed;
    for (POSITION pos = archivedRules.GetHeadPosition(); pos;) {
        auto* rule = static_cast<CRegleGestion*>(archivedRules.GetNext(pos));
        CRegleGestion* match = CUpdateDataBase::FindRuleByName(added, rule->GetName());
        if (match && RuleText(match) == RuleText(rule))
            added.RemoveAt(added.Find(match));
        else
            changed.push_back(rule);
    }
    return changed;
}

CTable* CounterpartTable(const CMessageObject* object)
{
    return object ? dynamic_cast<CTable*>(object->GetCounterpart()) : nullptr;
}

CAttribut* CounterpartAttribute(const CMessageObject* object)
{
    return object ? dynamic_cast<CAttribut*>(object->GetCounterpart()) : nullptr;
}

void AddOnce(CObList& list, CObject* object)
{
    if (!list.Find(object))
        list.AddTail(object);
}

// The foreign keys of other tables that reference `table`, into `list` (once each).
void AddIncomingForeignKeys(const CTable* table, CObList& list)
{
    // A key by which the table references itself is left out; it belongs to the table's own
    // foreign keys, which CompleteTable queues.
    for (int pos = table->GetFirstReferencingLinkPos(); pos >= 0;)
        if (auto* link = dynamic_cast<CPatteCle*>(table->GetNextReferencingLink(pos)); link && link->GetChildTable() != table)
            AddOnce(list, link);
}

// Takes `object` out of a string map whatever key it went in under.
void RemoveFromMap(CMapStringToOb& map, CObject* object)
{
    // The dialog hands back the chosen object and not its key, so the map is searched by value.
    // The walk ends right after the removal, as its position must not be used on the changed map.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        CObject* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        if (value == object) {
            map.RemoveKey(key);
            return;
        }
    }
}

} // namespace

// --- Pairing the tables -------------------------------------------------------------------------

void CUpdateDataBase::CollectNewTables()
{
    // Resets the counterpart of each current table and keeps those whose name has no table in the
    // archive. They are candidates: MatchTables may still pair one with an archived table, and
    // what is left is created.
    m_newTables.RemoveAll();
    for (CObject* object : CollectObjects(m_pDocument, CTable::kTypeCode)) {
        auto* table = static_cast<CTable*>(object);
        // Links from an earlier run would otherwise make CounterpartTable find a table that this
        // run has not paired.
        table->SetCounterpart(nullptr);
        // Keyed by the exact name: two tables whose names differ only by
        // case are two tables of the database, and both are created.
        if (!m_pArchivedDocument->FindObject(CTable::kTypeCode, table->GetName()))
            m_newTables.SetAt(table->GetGeneratedName(), table);
    }
}

// Pairs each archived table with the current one of the same name or, failing that, with a new
// table the user picks as the renamed one. An accepted dialog without a choice means that the
// table is gone, and it is dropped.
void CUpdateDataBase::MatchTables()
{
    CGenerationDialogHost* dialogs = GetGenerationDialogHost();
    for (POSITION pos = m_archivedTables.GetHeadPosition(); pos;) {
        auto* archived = static_cast<CTable*>(m_archivedTables.GetNext(pos));
        archived->SetCounterpart(nullptr);
        auto* current = dynamic_cast<CTable*>(m_pDocument->FindObject(CTable::kTypeCode, archived->GetName()));
        if (!current && !m_newTables.IsEmpty()) {
            CObject* chosen = nullptr;
            const INT_PTR answer =
                dialogs ? dialogs->ChooseRenamedObject(DiagramWindowOf(m_pCallingView), &m_newTables,
                                                       archived->GetGeneratedName(), CString(), CString(), &chosen)
                        : IDCANCEL;
            // A refused dialog, or no dialog host to ask, stops the whole run by exception:
            // guessing here could drop a table that was only renamed.
            if (answer != IDOK)
                AfxThrowUserException();
            current = dynamic_cast<CTable*>(chosen);
            // Out of the map, the table can be neither offered again for another archived table
            // nor created as new.
            if (current)
                RemoveFromMap(m_newTables, current);
        }
        if (current) {
            archived->SetCounterpart(current);
            current->SetCounterpart(archived);
        } else {
            // The table's own foreign keys go first and are recorded as dropped; DropTable then
            // sees to those of other tables.
            DropTableForeignKeys(archived);
            DropTable(archived);
        }
        CheckCancel();
    }
}

void CUpdateDataBase::DropTable(CTable* archived)
{
    // A database keeps a table while other tables reference it.
    DropIncomingForeignKeys(archived);
    m_pTable = archived;
    m_pIndex = nullptr;
    WriteSection(2, 9, 12298);
    StatusProgressStep();
}

void CUpdateDataBase::CreateNewTables()
{
    // The flag covers the writing of the new tables only and is cleared once they are done.
    m_bPerTablePhase = 1;
    for (POSITION pos = m_newTables.GetStartPosition(); pos;) {
        CString key;
        CObject* object = nullptr;
        m_newTables.GetNextAssoc(pos, key, object);
        auto* table = static_cast<CTable*>(object);
        m_pTable = table;
        WriteTable(table);
        // Adds the keys, rules, indexes and comments that the creation left out. The foreign keys
        // are only queued, since a table they reference may come later in the map.
        CompleteTable(table);
        StatusProgressStep();
        CheckCancel();
    }
    m_bPerTablePhase = 0;
    m_pTable = nullptr;
}

// --- Table by table ---------------------------------------------------------------------------

void CUpdateDataBase::UpdateMatchedTables()
{
    for (POSITION pos = m_archivedTables.GetHeadPosition(); pos;) {
        auto* archived = static_cast<CTable*>(m_archivedTables.GetNext(pos));
        CTable* current = CounterpartTable(archived);
        if (!current)
            continue;
        // The order counts: MatchAttributes fills m_newAttributes and the column counterparts,
        // which CompareTables reads to choose between nothing, an alteration and a rebuild.
        MatchAttributes(archived, current);
        BOOL rebuild = FALSE;
        const BOOL changed = CompareTables(archived, current, rebuild);
        if (!changed) {
            // CompareTables does not look at indexes, so they are compared even for a table it
            // found unchanged.
            UpdateIndexes(archived, current, FALSE);
        } else if (rebuild) {
            // Rebuild: the new form is created as "tmp_" plus its name, section 2:122 is written
            // with both tables at hand, the old table is dropped, and 2:115 gives the new one its
            // final name. For "CLIENT" the temporary table is "tmp_CLIENT". The old table must be
            // gone before the renaming, or the two names would clash.
            DropTableForeignKeys(archived);
            const CString name = current->GetGeneratedName();
            current->SetGeneratedName("tmp_" + name);
            WriteTable(current);
            m_pTable = current;
            m_pSecondTable = archived;
            WriteSection(2, 122, Label(2, 122));
            m_pSecondTable = nullptr;
            DropTable(archived);
            // The temporary table takes the table's name; the dropped
            // table lends its name to the temporary one for the statement.
            const CString archivedName = archived->GetGeneratedName();
            archived->SetGeneratedName(current->GetGeneratedName());
            current->SetGeneratedName(name);
            m_pTable = current;
            m_pSecondTable = archived;
            WriteSection(2, 115, Label(2, 115));
            m_pSecondTable = nullptr;
            archived->SetGeneratedName(archivedName);
            CompleteTable(current);
            // The tables that referenced the old one reference the new one again.
            AddIncomingForeignKeys(current, m_foreignKeysToAdd);
        } else {
            // Here the table is altered in place. Its renaming comes first, because the statements
            // after it are written for the current table and so use the new name.
            m_pTable = current;
            m_pIndex = nullptr;
            WriteSection(2, 8, 12299);
            if (archived->GetGeneratedName() != current->GetGeneratedName())
                RenameTable(archived, current);
            // With the names made equal, the texts expanded for the two tables no longer differ
            // merely because the table was renamed.
            archived->SetGeneratedName(current->GetGeneratedName());
            UpdateTableComment(archived, current);
            UpdateColumns(archived, current);
            const BOOL keyChanged = DropChangedPrimaryKey(archived, current);
            UpdateIndexes(archived, current, keyChanged);
            // The key is written again only after the columns and indexes are up to date, and only
            // if the current table still has one; a key that was simply removed stays dropped.
            if (keyChanged && current->GetPrimaryKey()) {
                m_pTable = current;
                WriteKeyConstraint(current, 121, 13508);
            }
            UpdateTableRules(archived, current);
        }
        m_pTable = nullptr;
        StatusProgressStep();
    }
}

void CUpdateDataBase::MatchAttributes(CTable* archived, CTable* current)
{
    m_newAttributes.RemoveAll();
    // A column counts as new when the archive has no simple attribute of the same generated name.
    // As with tables, it may still prove to be a renamed one.
    for (CAttribut* attribute : SimpleAttributesOf(current))
        if (!FindAttributeByGeneratedName(archived, attribute->GetGeneratedName())) {
            m_newAttributes.SetAt(attribute->GetGeneratedName(), attribute);
            attribute->SetCounterpart(nullptr);
        }
    CGenerationDialogHost* dialogs = GetGenerationDialogHost();
    for (CAttribut* attribute : SimpleAttributesOf(archived)) {
        attribute->SetCounterpart(nullptr);
        CAttribut* match = FindAttributeByGeneratedName(current, attribute->GetGeneratedName());
        // The user is asked only while unclaimed new columns remain; otherwise the archived column
        // has no match and is treated as removed.
        if (!match && !m_newAttributes.IsEmpty()) {
            CObject* chosen = nullptr;
            const INT_PTR answer = dialogs ? dialogs->ChooseRenamedObject(
                                                 DiagramWindowOf(m_pCallingView), &m_newAttributes,
                                                 current->GetGeneratedName(), GetDLLText(kDllAttributeLabel),
                                                 attribute->GetGeneratedName(), &chosen)
                                           : IDCANCEL;
            if (answer != IDOK)
                AfxThrowUserException();
            match = dynamic_cast<CAttribut*>(chosen);
            // The map was filled under the generated name, so the same name takes the entry out.
            // One new column can thus stand for one renamed column at most.
            if (match)
                m_newAttributes.RemoveKey(match->GetGeneratedName());
        }
        if (match) {
            attribute->SetCounterpart(match);
            match->SetCounterpart(attribute);
        }
        CheckCancel();
    }
}

BOOL CUpdateDataBase::CompareTables(CTable* archived, CTable* current, BOOL& rebuild)
{
    rebuild = FALSE;
    // A driver section without text means that the database cannot do that change in place: 3:116
    // drops a column, 3:117 adds, 3:118 renames and 3:119 modifies. A change that needs a lacking
    // section leads to a rebuild.
    const BOOL canDrop = !m_pDriver->GetSectionText(3, 116).IsEmpty();
    const BOOL canAdd = !m_pDriver->GetSectionText(3, 117).IsEmpty();
    const BOOL canRename = !m_pDriver->GetSectionText(3, 118).IsEmpty();
    const BOOL canModify = !m_pDriver->GetSectionText(3, 119).IsEmpty();
    const auto rebuilt = [&rebuild]() {
        rebuild = TRUE;
        return TRUE;
    };
    BOOL changed = archived->GetGeneratedName() != current->GetGeneratedName();

    if (!m_newAttributes.IsEmpty()) {
        if (!canAdd)
            return rebuilt();
        for (POSITION pos = m_newAttributes.GetStartPosition(); pos;) {
            CString key;
            CObject* object = nullptr;
            m_newAttributes.GetNextAssoc(pos, key, object);
            auto* attribute = static_cast<CAttribut*>(object);
            // A mandatory column cannot join rows that have no value for it.
            if (attribute->IsMandatory() && attribute->GetDefaultValue().IsEmpty())
                return rebuilt();
        }
        changed = TRUE;
    }

    const CString columnText = m_pDriver->GetSectionText(3, 14);
    // The section is expanded for whatever m_pTable and m_pAttribute hold at that moment, so
    // m_pTable must be set before each call.
    const auto expandedFor = [this](int list, WORD id, UINT label, CAttribut* attribute) {
        m_pAttribute = attribute;
        CString text = m_pDriver->GetSectionText(list, id);
        ExpandSection(text, label);
        return text;
    };
    for (CAttribut* attribute : SimpleAttributesOf(archived)) {
        CAttribut* counterpart = CounterpartAttribute(attribute);
        if (!counterpart) {
            if (!canDrop)
                return rebuilt();
            changed = TRUE;
            continue;
        }
        if (attribute->GetGeneratedName() != counterpart->GetGeneratedName()) {
            if (!canRename)
                return rebuilt();
            changed = TRUE;
            continue;
        }
        if (columnText.IsEmpty())
            continue;
        m_pTable = archived;
        // Columns are compared by the text the driver would write for them, so a difference that
        // this DBMS does not express causes no statement.
        const CString before = expandedFor(3, 14, 12302, attribute);
        m_pTable = current;
        const CString after = expandedFor(3, 14, 12302, counterpart);
        if (before != after) {
            if (!canModify)
                return rebuilt();
            // Even where a column can be modified, it is not altered in place if it is in a key,
            // has dependents or is derived, if its type changes, or if it shrinks: length 20 to 30
            // can be altered, 30 to 20 is rebuilt.
            const auto bound = [](CAttribut* a) { return a->IsKeyAttribute() || a->GetDependentCount() > 0 || a->IsDerived(); };
            if (bound(attribute) || bound(counterpart) || attribute->GetDataType() != counterpart->GetDataType() ||
                counterpart->GetLength() < attribute->GetLength() || counterpart->GetDecimals() < attribute->GetDecimals())
                return rebuilt();
            changed = TRUE;
        }
        for (WORD id : {WORD(16), WORD(17)}) {
            if (m_pDriver->GetSectionText(3, id).IsEmpty())
                continue;
            const UINT label = id == 16 ? 12305 : 12306;
            m_pTable = archived;
            const CString a = expandedFor(3, id, label, attribute);
            m_pTable = current;
            if (a != expandedFor(3, id, label, counterpart)) {
                if (!canModify)
                    return rebuilt();
                changed = TRUE;
            }
        }
    }
    m_pAttribute = nullptr;

    if (!m_pDriver->GetSectionText(5, 22).IsEmpty()) {
        const CString before = archived->GetPrimaryKey() ? KeyClause(archived) : CString();
        const CString after = current->GetPrimaryKey() ? KeyClause(current) : CString();
        if (before != after) {
            // A changed key needs no rebuild when the driver has a section to drop the key or one
            // to create it.
            if (!m_pDriver->GetSectionText(5, 120).IsEmpty() || !m_pDriver->GetSectionText(5, 121).IsEmpty())
                return TRUE;
            return rebuilt();
        }
    }
    if (changed)
        return TRUE;

    CObList added;
    // The call must come before the test of `added`, which it fills. Changed rules make the table
    // changed but never call for a rebuild.
    return !ChangedRules(archived, current, added).empty() || !added.IsEmpty();
}

CString CUpdateDataBase::KeyClause(CTable* table)
{
    // Expands the key clause for a table other than the one in progress, so m_pTable is put back
    // and the constraint flag cleared on both ways out, exception included.
    CTable* saved = m_pTable;
    m_pTable = table;
    m_bConstraintIndex = 1;
    CString text = m_pDriver->GetSectionText(5, 22);
    try {
        ExpandSection(text, 12311);
    } catch (...) {
        m_bConstraintIndex = 0;
        m_pTable = saved;
        throw;
    }
    m_bConstraintIndex = 0;
    m_pTable = saved;
    return text;
}

void CUpdateDataBase::RenameTable(CTable* archived, CTable* current)
{
    // m_pTable carries the new name and m_pSecondTable the old one, the same roles as in the
    // renaming that ends a rebuild.
    m_pTable = current;
    m_pSecondTable = archived;
    WriteSection(2, 115, Label(2, 115));
    m_pSecondTable = nullptr;
}

void CUpdateDataBase::UpdateTableComment(CTable* archived, CTable* current)
{
    if (m_pDriver->GetSectionText(2, 13).IsEmpty())
        return;
    m_pTable = archived;
    const CString before = ExpandedSection(2, 13, 12304);
    m_pTable = current;
    CString after = ExpandedSection(2, 13, 12304);
    if (before != after)
        Write(after, FALSE);
}

void CUpdateDataBase::UpdateColumns(CTable* archived, CTable* current)
{
    m_pTable = current;
    // Removed columns go first, then new ones are added, then paired ones are renamed and
    // modified. The archived attribute is the current one for the drop, as it has no counterpart
    // to name.
    for (CAttribut* attribute : SimpleAttributesOf(archived))
        if (!CounterpartAttribute(attribute)) {
            m_pAttribute = attribute;
            WriteSection(3, 116, Label(3, 116));
            CheckCancel();
        }
    // The new columns in the table's order, whatever order the map keeps.
    for (CAttribut* attribute : SimpleAttributesOf(current)) {
        CObject* listed = nullptr;
        // The lookup must give this very attribute, not merely one with the same generated name.
        if (!m_newAttributes.Lookup(attribute->GetGeneratedName(), listed) || listed != attribute)
            continue;
        m_pAttribute = attribute;
        WriteSection(3, 117, Label(3, 117));
        if (!attribute->GetLibelle().IsEmpty())
            WriteSection(3, 30, 12344);
        CheckCancel();
    }
    for (CAttribut* attribute : SimpleAttributesOf(archived)) {
        CAttribut* counterpart = CounterpartAttribute(attribute);
        if (!counterpart)
            continue;
        if (attribute->GetGeneratedName() != counterpart->GetGeneratedName()) {
            // The renaming is written with the new column as the main attribute and the old one as
            // the second, before ModifyColumn, which overwrites the old name.
            m_pAttribute = counterpart;
            m_pSecondAttribute = attribute;
            WriteSection(3, 118, Label(3, 118));
            m_pSecondAttribute = nullptr;
        }
        ModifyColumn(attribute, counterpart);
    }
    m_pAttribute = nullptr;
}

void CUpdateDataBase::ModifyColumn(CAttribut* archived, CAttribut* current)
{
    m_pSecondAttribute = nullptr;
    // The renaming is already written, so the archived column takes the new name and the texts
    // below differ only by definition. The name stays changed, so indexes, keys and foreign keys
    // compared later do not differ just because a column was renamed.
    archived->SetGeneratedName(current->GetGeneratedName());
    BOOL changed = FALSE;
    CString modifyText;
    CString defaultText;
    CString section = m_pDriver->GetSectionText(3, 119);
    if (!section.IsEmpty()) {
        const SHORT kind = m_pDriver->GetType();
        // For these two kinds, when the column was and stays mandatory, or was and stays optional,
        // the NULL variables are taken out before expanding. Oracle refuses to set NOT NULL on a
        // column that already has it.
        if ((kind == kOracle7Kind || kind == kOracleKind) && !archived->IsMandatory() == !current->IsMandatory())
            section = WithoutVariables(section, {GetDLLText(kDllNullClauseVariable), GetDLLText(kDllNullVariable),
                                                 GetDLLText(kDllNullableVariable)});
        // The same section is expanded twice, once for each state of the column; the statement is
        // written only if the texts differ, and it is then the one of the current column.
        CString before = section;
        m_pAttribute = archived;
        ExpandSection(before, Label(3, 119));
        modifyText = section;
        m_pAttribute = current;
        ExpandSection(modifyText, Label(3, 119));
        changed = before != modifyText;
    }
    if (!current->GetDefaultValue().IsEmpty() && !m_pDriver->GetSectionText(3, 16).IsEmpty()) {
        m_pAttribute = archived;
        const CString before = ExpandedSection(3, 16, 12305);
        m_pAttribute = current;
        defaultText = ExpandedSection(3, 16, 12305);
        changed = changed || before != defaultText;
    }
    // A difference in either text writes both statements, so a modified column is given its
    // default again.
    if (changed) {
        if (!modifyText.IsEmpty())
            Write(modifyText, FALSE);
        if (!defaultText.IsEmpty())
            Write(defaultText, FALSE);
    }
    // The comment is compared on its own, so a column whose comment alone changed gets just that
    // statement.
    m_pAttribute = archived;
    const CString before = ExpandedSection(3, 30, 12344);
    m_pAttribute = current;
    CString after = ExpandedSection(3, 30, 12344);
    if (before != after)
        Write(after, FALSE);
    m_pAttribute = nullptr;
}

BOOL CUpdateDataBase::DropChangedPrimaryKey(CTable* archived, CTable* current)
{
    if (m_pDriver->GetSectionText(5, 22).IsEmpty())
        return FALSE;
    // The clauses are compared again after UpdateColumns has aligned the column names. A key whose
    // column was only renamed made CompareTables report a change, but it is equal here and is not
    // dropped. A missing key counts as an empty clause.
    const CString before = archived->GetPrimaryKey() ? KeyClause(archived) : CString();
    const CString after = current->GetPrimaryKey() ? KeyClause(current) : CString();
    if (before == after)
        return FALSE;
    // A database keeps a key while foreign keys of other tables reference
    // it: they go first and come back in the foreign-key step.
    DropIncomingForeignKeys(archived);
    // Two models are involved: the keys dropped are those of the archive, while those to write
    // again are the keys of the current model that reference this table.
    AddIncomingForeignKeys(current, m_foreignKeysToAdd);
    m_pTable = archived;
    WriteSection(5, 120, Label(5, 120));
    m_pTable = current;
    return TRUE;
}

void CUpdateDataBase::UpdateIndexes(CTable* archived, CTable* current, BOOL primaryKeyChanged)
{
    m_pTable = current;
    // A counterpart on a current index means that the database already has it as it should be. All
    // are cleared first, then set for the indexes that stay, and those left without one are
    // created below.
    const std::vector<CIndex*> currentIndexes = IndexesOf(current);
    for (CIndex* index : currentIndexes)
        index->SetCounterpart(nullptr);
    for (CIndex* index : IndexesOf(archived)) {
        CIndex* match = FindIndexByGeneratedName(current, index->GetGeneratedName());
        // When the primary key changed, its index is dropped and made again even if its own
        // definition is the same.
        if (match && !IndexesDiffer(index, match) && (!primaryKeyChanged || index->GetKind() != kPrimaryKeyIndex)) {
            match->SetCounterpart(index);
            continue;
        }
        if (match)
            match->SetCounterpart(nullptr);
        m_pIndex = index;
        WriteSection(6, 26, Label(6, 26));
    }
    BOOL first = TRUE;
    for (CIndex* index : currentIndexes) {
        if (index->GetCounterpart())
            continue;
        // The kind selects the section: 37 for a primary key, 36 for a foreign key, 25 for the
        // others.
        WORD sectionId = 0;
        switch (index->GetKind()) {
        case kPrimaryKeyIndex:
            sectionId = 37;
            break;
        case kForeignKeyIndex:
            sectionId = 36;
            break;
        case kOtherIndex:
            sectionId = 25;
            break;
        default:
            continue;
        }
        m_pIndex = index;
        // Section 6:98 goes between two indexes, so three created indexes give it twice.
        if (!first)
            WriteSection(6, 98, Label(6, 98));
        first = FALSE;
        WriteSection(6, sectionId, Label(6, sectionId));
    }
    m_pIndex = nullptr;
}

void CUpdateDataBase::UpdateTableRules(CTable* archived, CTable* current)
{
    m_pTable = current;
    CObList added;
    // Old rules are dropped before new ones are created, because a rule with a changed text
    // appears in both lists under the same name.
    for (CRegleGestion* rule : ChangedRules(archived, current, added)) {
        m_pRule = rule;
        WriteSection(5, 165, Label(5, 165));
    }
    for (POSITION pos = added.GetHeadPosition(); pos;) {
        m_pRule = static_cast<CRegleGestion*>(added.GetNext(pos));
        WriteSection(5, 164, Label(5, 164));
    }
    m_pRule = nullptr;
}

// --- Foreign keys -----------------------------------------------------------------------------

void CUpdateDataBase::UpdateForeignKeys()
{
    m_pTable = nullptr;
    m_pForeignKey = nullptr;
    // Section 5:32 is written once, with no table or key set, ahead of all the foreign keys.
    WriteSection(5, 32, 12346);
    for (CObject* table : CollectObjects(m_pDocument, CTable::kTypeCode))
        UpdateTableForeignKeys(static_cast<CTable*>(table));
    m_pTable = nullptr;
    m_pForeignKey = nullptr;
}

void CUpdateDataBase::UpdateTableForeignKeys(CTable* current)
{
    m_pTable = current;
    const std::vector<CPatteCle*> links = ForeignKeysOf(current);
    // As with indexes, a counterpart marks a key that can stay in the database.
    for (CPatteCle* link : links)
        link->SetCounterpart(nullptr);
    // A new table has no archived counterpart, so nothing is dropped for it and all its keys are
    // written below.
    if (CTable* archived = CounterpartTable(current)) {
        for (CPatteCle* link : ForeignKeysOf(archived)) {
            CPatteCle* match = FindForeignKeyByGeneratedName(current, link->GetGeneratedName());
            if (match && !ForeignKeysDiffer(link, match)) {
                match->SetCounterpart(link);
                continue;
            }
            if (match)
                match->SetCounterpart(nullptr);
            // The key may already have gone with a dropped or rebuilt table or a changed primary
            // key; a second drop of it would fail in the database.
            if (!m_droppedForeignKeys.Find(link)) {
                m_pForeignKey = link;
                WriteSection(5, 123, Label(5, 123));
                m_droppedForeignKeys.AddTail(link);
            }
        }
    }
    m_pTable = current;
    for (CPatteCle* link : links) {
        // An unchanged key is skipped unless it is queued: it may be equal in both models and yet
        // have been dropped because the table it references was rebuilt.
        if (link->GetCounterpart() && !m_foreignKeysToAdd.Find(link))
            continue;
        m_pForeignKey = link;
        WriteSection(5, 23, 12312);
        CheckCancel();
    }
    m_pForeignKey = nullptr;
}

void CUpdateDataBase::DropTableForeignKeys(CTable* archived)
{
    std::vector<CPatteCle*> links = ForeignKeysOf(archived);
    DropForeignKeys(links);
}

void CUpdateDataBase::DropIncomingForeignKeys(CTable* archived)
{
    std::vector<CPatteCle*> links;
    // Keys of the table on itself are left out, since they do not come from another table.
    for (int pos = archived->GetFirstReferencingLinkPos(); pos >= 0;)
        if (auto* link = dynamic_cast<CPatteCle*>(archived->GetNextReferencingLink(pos));
            link && link->GetChildTable() != archived)
            links.push_back(link);
    DropForeignKeys(links);
}

void CUpdateDataBase::DropForeignKeys(const std::vector<CPatteCle*>& links)
{
    CTable* saved = m_pTable;
    const BOOL drops = !m_pDriver->GetSectionText(5, 123).IsEmpty();
    for (CPatteCle* link : links) {
        // A key dropped with a table met before is not dropped again.
        if (m_droppedForeignKeys.Find(link))
            continue;
        // The drop statement belongs to the table that holds the key, not to the one it
        // references, so m_pTable moves to the child for each key and is restored at the end.
        m_pTable = link->GetChildTable();
        m_pForeignKey = link;
        WriteSection(5, 123, Label(5, 123));
        // Only keys for which the driver has a drop statement are recorded, as the list stands for
        // what the script has really dropped.
        if (drops)
            m_droppedForeignKeys.AddTail(link);
    }
    m_pForeignKey = nullptr;
    m_pTable = saved;
}

void CUpdateDataBase::CompleteTable(CTable* table)
{
    CTable* saved = m_pTable;
    m_pTable = table;
    m_pIndex = nullptr;
    // The driver tells whether indexes come before or after the key and the rules; they are
    // written on one side or the other, never both.
    const BOOL indexesFirst = m_pDriver->m_bIndexesBeforeConstraints != 0;
    if (indexesFirst)
        WriteIndexBlock(table);
    if (table->GetPrimaryKey())
        WriteKeyConstraint(table, 121, 13508);
    if (table->GetIndexCount() > 0 && m_pDriver->m_bAlternateKeys)
        WriteAlternateKeys(table, 177, 13513);
    CObList rules;
    CollectCheckRules(table, rules);
    for (POSITION pos = rules.GetHeadPosition(); pos;) {
        m_pRule = static_cast<CRegleGestion*>(rules.GetNext(pos));
        WriteSection(5, 164, Label(5, 164));
    }
    m_pRule = nullptr;
    if (!indexesFirst)
        WriteIndexBlock(table);
    // Set again before the comments, whose sections are expanded for this table and for no index.
    m_pTable = table;
    m_pIndex = nullptr;
    if (!table->GetLibelle().IsEmpty() && !m_pDriver->GetSectionText(2, 13).IsEmpty()) {
        CString text = m_pDriver->GetSectionText(2, 13);
        if (ExpandSection(text, 12304))
            Write(text, FALSE);
    }
    WriteAttributeComments(table);
    // Nothing is written for these keys yet. UpdateForeignKeys does so once all tables are in
    // place, and the queue makes it write them even when an equal key stood in the archive.
    for (CPatteCle* link : ForeignKeysOf(table))
        AddOnce(m_foreignKeysToAdd, link);
    m_pTable = saved;
}
