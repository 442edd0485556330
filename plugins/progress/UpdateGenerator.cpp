// The Progress update script and its confirmation dialog.

#include "plugins/progress/UpdateGenerator.h"

#include "plugins/progress/ProgressRules.h"

#include "platform/core/Exception.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

namespace progress {

// Compares two KX models, list 1 being the old one and list 0 the new one, and writes the
// statements that turn the first into the second. Run notes the table names of both lists, then
// starts the base class's run; WriteScript pairs tables by name, asks the user about an old one
// that has no counterpart, and hands each pair to CompareTables for its properties, triggers,
// fields and indexes. The KX calls read from the list selected last, so the code selects a list
// before it reads from it and returns to list 0 before it writes objects of the new model.
IMPLEMENT_DYNAMIC(CUpdateItem, CObject)

namespace {

constexpr UINT kUpdateDialogId = 20120;
constexpr int kCandidateList = 1036;

// Selects the clause writer in WriteChange; a value other than the first two goes to the flag
// writer.
enum Form { kQuoted, kPlain, kFlag };

// One row of a comparison: key says which model value to read on both sides, keyword the word it
// is written under, and form how it is written.
struct Property {
    short key;
    int keyword;
    int form;
};

// CompareTables walks the rows in this order, so moving a row moves its clause in the script.
// Triggers are not listed here because they are compared by event afterwards.
const Property kTableProperties[] = {
    {keyLabel, kwLabel, kQuoted},         {keyLabelSa, kwLabelSa, kQuoted},
    {keyDescription, kwDescription, kQuoted}, {keyValExp, kwValExp, kQuoted},
    {keyValMsg, kwValMsg, kQuoted},       {keyValMsgSa, kwValMsgSa, kQuoted},
    {keyFrozen, kwFrozen, kFlag},         {keyHidden, kwHidden, kFlag},
    {keyDumpName, kwDumpName, kQuoted},   {keyCanRead, kwCanRead, kQuoted},
    {keyCanWrite, kwCanWrite, kQuoted},   {keyCanCreate, kwCanCreate, kQuoted},
    {keyCanDelete, kwCanDelete, kQuoted}, {keyCanDump, kwCanDump, kQuoted},
    {keyCanLoad, kwCanLoad, kQuoted},
};

// CompareFieldPair compares these as stored, except that the order goes through EffectiveOrder and
// an empty keyValExp, keyValMsg or keyFormat is replaced by its default first.
const Property kFieldProperties[] = {
    {keyLabel, kwLabel, kQuoted},           {keyLabelSa, kwLabelSa, kQuoted},
    {keyDescription, kwDescription, kQuoted}, {keyValExp, kwValExp, kQuoted},
    {keyValMsg, kwValMsg, kQuoted},         {keyValMsgSa, kwValMsgSa, kQuoted},
    {keyFormat, kwFormat, kQuoted},         {keyFormatSa, kwFormatSa, kQuoted},
    {keyInitial, kwInitial, kQuoted},       {keyInitialSa, kwInitialSa, kQuoted},
    {keyCanRead, kwCanRead, kQuoted},       {keyCanWrite, kwCanWrite, kQuoted},
    {keyColumnLabel, kwColumnLabel, kQuoted}, {keyColumnLabelSa, kwColumnLabelSa, kQuoted},
    {keyHelp, kwHelp, kQuoted},             {keyHelpSa, kwHelpSa, kQuoted},
    {keyOrder, kwOrder, kPlain},            {keyMandatory, kwMandatory, kFlag},
    {keyCaseSensitive, kwCaseSensitive, kFlag}, {keyDecimals, kwDecimals, kPlain},
    {keyExtent, kwExtent, kPlain},          {keyViewAs, kwViewAs, kQuoted},
};

// What a field's defaults need, read from the selected list.
struct FieldFacts {
    CString minimum, maximum;
    // The joined form goes into the default validation expression and message, the first and
    // second values into the default format.
    CodedValues coded;
    int length = 0, decimals = 0;
};

// Reads from the list that is current at the call, so the caller must select list 1 or list 0
// first; the indexes mean nothing in the other list.
FieldFacts ReadFacts(int table, int field)
{
    FieldFacts facts;
    facts.minimum = AttributeValue(table, field, keyMinimum);
    facts.maximum = AttributeValue(table, field, keyMaximum);
    facts.coded = ReadCodedValues(table, field);
    facts.length = ToNumber(AttributeValue(table, field, keyLength));
    facts.decimals = ToNumber(AttributeValue(table, field, keyDecimals));
    return facts;
}

} // namespace

// --- The confirmation dialog ---------------------------------------------------------------

CDialogMiseAJourBase::CDialogMiseAJourBase(const std::vector<CUpdateItem*>& candidates, CWnd* parent)
    : CDialog(kUpdateDialogId, parent), m_candidates(candidates)
{
}

void CDialogMiseAJourBase::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // Ties m_list to the list box; OnInitDialog must not touch m_list before the base class has
    // run this exchange.
    DDX_Control(dx, kCandidateList, m_list);
    DDX_Text(dx, 1048, m_strTable);
    DDX_Text(dx, 1049, m_strLabel);
    DDX_Text(dx, 1050, m_strObject);
}

BOOL CDialogMiseAJourBase::OnInitDialog()
{
    CenterWindow();
    CDialog::OnInitDialog();
    // One dialog object serves several DoModal calls, so the choice made for the previous object
    // has to be forgotten here.
    m_chosen = nullptr;
    m_list.ResetContent();
    // The candidates are held by reference and listed afresh at each opening, so a name the caller
    // has erased after an earlier choice is no longer offered.
    for (CUpdateItem* item : m_candidates) {
        // The pointer is attached at the position AddString returns, which need not be the last
        // one if the list box sorts its entries.
        const int at = m_list.AddString(item->m_strName);
        if (at >= 0)
            m_list.SetItemDataPtr(at, item);
    }
    // The delete entry carries a null pointer, which OnOK passes on as the choice. It is added
    // last, so no later insertion can shift the position that is then selected.
    const int drop = m_list.AddString(AfxLoadString(idsDelete));
    if (drop >= 0) {
        m_list.SetItemDataPtr(drop, nullptr);
        m_list.SetCurSel(drop);
    }
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
    return TRUE;
}

BOOL CDialogMiseAJourBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // For a control notification the low word is the control and the high word the event. OK
    // follows the selection, GetCurSel being negative when there is none.
    if (LOWORD(wParam) == kCandidateList && HIWORD(wParam) == LBN_SELCHANGE) {
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(m_list.GetCurSel() >= 0);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDialogMiseAJourBase::OnOK()
{
    const int selected = m_list.GetCurSel();
    // Without a selection the dialog stays open, so a null m_chosen after IDOK can be read as the
    // delete entry.
    if (selected < 0)
        return;
    // Taken before the base class ends the dialog, while the list box still exists.
    m_chosen = static_cast<CUpdateItem*>(m_list.GetItemDataPtr(selected));
    CDialog::OnOK();
}

void CDialogMiseAJourBase::OnCancel()
{
    // Null stands for deletion as well, so the caller has to test the result of DoModal before it
    // looks at m_chosen.
    m_chosen = nullptr;
    CDialog::OnCancel();
}

// --- The update ----------------------------------------------------------------------------

CUpdateGenerator::CUpdateGenerator(const CString& path) : CProgressScriptGenerator(path, -1) {}

// Linear search by exact bytes, so names that differ in case alone are different objects. Returns
// the first match, still owned by items, or null.
CUpdateItem* CUpdateGenerator::Find(const Items& items, const CString& name)
{
    for (const auto& item : items)
        if (item->m_strName.Bytes() == name.Bytes())
            return item.get();
    return nullptr;
}

int CUpdateGenerator::Run(CWnd* parent)
{
    m_parent = parent;
    m_oldTables.clear();
    m_newTables.clear();
    // Item indexes are positions within the list they were read from: those gathered here are
    // valid while list 1 is current, those gathered below while list 0 is.
    VRKXSetCurrentListe(1);
    for (int t = 0, n = VRKXGetTablesCount(); t < n; ++t)
        m_oldTables.push_back(std::make_unique<CUpdateItem>(TableName(t), t));
    VRKXSetCurrentListe(0);
    for (int t = 0, n = VRKXGetTablesCount(); t < n; ++t)
        m_newTables.push_back(std::make_unique<CUpdateItem>(TableName(t), t));
    // Holds raw pointers into m_newTables, which must not be refilled while they are in use. At
    // this point they are the new tables with no old namesake: candidates for a rename, or else
    // tables to create.
    m_unmatchedTables.clear();
    for (const auto& item : m_newTables)
        if (!Find(m_oldTables, item->m_strName))
            m_unmatchedTables.push_back(item.get());
    const int result = CScriptGenerator::Run();
    // Comparisons switch back and forth between the lists; the caller gets list 0 back as the
    // current one.
    VRKXSetCurrentListe(0);
    return result;
}

// For one-line statements such as a drop or a rename. The empty line ends the statement, so this
// must not be called between an update header and its last clause.
void CUpdateGenerator::WriteStatement(const CString& statement)
{
    WriteRawLine(statement);
    Write("\n");
}

void CUpdateGenerator::WriteChange(BOOL& header, const CString& headerLine, const CString& value, int keyword,
                                   int form)
{
    // The header is held back until the first difference, so an object without changes leaves no
    // empty update statement. The caller resets the flag for each object and writes the closing
    // empty line if it was set.
    if (!header) {
        WriteLine(headerLine);
        header = TRUE;
    }
    if (form == kQuoted)
        WriteQuotedClause(value, keyword);
    else if (form == kPlain)
        WritePlainClause(value, keyword);
    else
        WriteFlagClause(value, keyword);
}

void CUpdateGenerator::WriteScript()
{
    // Against an empty database the whole model, as a generation writes it.
    if (m_oldTables.empty()) {
        VRKXSetCurrentListe(0);
        CProgressScriptGenerator::WriteScript();
        return;
    }
    // Refers to m_unmatchedTables itself, so the erasures below shorten the next listing.
    CDialogMiseAJourBase dialog(m_unmatchedTables, m_parent);
    for (const auto& oldTable : m_oldTables) {
        // The same name on both sides settles the pair without asking the user.
        if (const CUpdateItem* newTable = Find(m_newTables, oldTable->m_strName)) {
            CompareTables(*oldTable, *newTable);
            continue;
        }
        CUpdateItem* chosen = nullptr;
        // With no new name left to offer, the old table can only be dropped, and no question is
        // asked.
        if (!m_unmatchedTables.empty()) {
            dialog.m_strTable = oldTable->m_strName;
            dialog.m_strLabel.Empty();
            dialog.m_strObject.Empty();
            // Cancelling one question abandons the whole script through the exception, rather than
            // treating the table as deleted.
            if (dialog.DoModal() != IDOK)
                AfxThrowUserException();
            chosen = dialog.m_chosen;
        }
        if (chosen) {
            // A new table can take the place of one old table at most, and one chosen here must
            // not be created again below. The search always succeeds, since the dialog offers
            // entries of this very vector.
            m_unmatchedTables.erase(std::find(m_unmatchedTables.begin(), m_unmatchedTables.end(), chosen));
            CompareTables(*oldTable, *chosen);
        } else
            WriteStatement(Keyword(kwDrop) + " " + Keyword(kwTable) + " " + Quoted(oldTable->m_strName));
    }
    VRKXSetCurrentListe(0);
    // What is still unmatched was neither found by name nor chosen as a rename, so it is written
    // as a new table.
    for (CUpdateItem* item : m_unmatchedTables)
        WriteTable(item->m_index);
}

// Takes a pair matched by name or by the user's choice. The order is rename, properties and
// triggers under one header, fields, then indexes.
void CUpdateGenerator::CompareTables(const CUpdateItem& oldTable, const CUpdateItem& newTable)
{
    m_tableHeader = FALSE;
    const CString& newName = newTable.m_strName;
    // The rename comes first because the statements after it address the table by its new name.
    if (oldTable.m_strName.Bytes() != newName.Bytes())
        WriteStatement(Keyword(kwRename) + " " + Keyword(kwTable) + " " + Quoted(oldTable.m_strName) + " " +
                       Keyword(kwTo) + " " + Quoted(newName));
    const CString header = Keyword(kwUpdate) + " " + Keyword(kwTable) + " " + Quoted(newName);
    for (const Property& property : kTableProperties) {
        VRKXSetCurrentListe(1);
        CString before = TableValue(oldTable.m_index, property.key);
        VRKXSetCurrentListe(0);
        CString after = TableValue(newTable.m_index, property.key);
        // An empty message or dump name is replaced on both sides by the default for that side's
        // table name. Writing out the default explicitly in the new model is thus no change, while
        // a rename can be one although both values are empty.
        if (property.key == keyValMsg) {
            if (before.IsEmpty())
                BuildDeleteValMsg(oldTable.m_strName, before);
            if (after.IsEmpty())
                BuildDeleteValMsg(newName, after);
        } else if (property.key == keyDumpName) {
            if (before.IsEmpty())
                MakeDumpName(oldTable.m_strName, before);
            if (after.IsEmpty())
                MakeDumpName(newName, after);
        }
        if (before.Bytes() != after.Bytes())
            WriteChange(m_tableHeader, header, after, property.keyword, property.form);
    }
    // Triggers are compared by their text but written by WriteTableTrigger, which needs list 0 to
    // be current. They share the header of the properties, so it is written here if no property
    // has differed.
    for (int event : {evCreate, evWrite, evDelete, evFind}) {
        const short key = KeysOfEvent(event).text;
        VRKXSetCurrentListe(1);
        const CString before = TableValue(oldTable.m_index, key);
        VRKXSetCurrentListe(0);
        const CString after = TableValue(newTable.m_index, key);
        if (before.Bytes() == after.Bytes())
            continue;
        if (!m_tableHeader) {
            WriteLine(header);
            m_tableHeader = TRUE;
        }
        WriteTableTrigger(newTable.m_index, event);
    }
    if (m_tableHeader)
        WriteLine("");

    // Fields go before indexes so that an index on an added field comes after that field in the
    // script.
    CompareFields(oldTable, newTable);
    VRKXSetCurrentListe(0);
    for (CUpdateItem* field : m_unmatchedFields)
        WriteField(newTable.m_index, field->m_index);
    // The raw pointers go before the items they point to. The field and index vectors are reused
    // for the next pair of tables.
    m_unmatchedFields.clear();
    m_oldFields.clear();
    m_newFields.clear();

    CompareIndexes(oldTable, newTable);
    VRKXSetCurrentListe(0);
    // CompareIndexes handles the old indexes and leaves m_oldIndexes filled for this test, so it
    // may be cleared only afterwards.
    for (int i = 0, n = VRKXGetTableIndexesCount(newTable.m_index); i < n; ++i)
        if (!Find(m_oldIndexes, IndexName(newTable.m_index, i)))
            WriteIndex(newTable.m_index, i);
    m_oldIndexes.clear();
    m_newIndexes.clear();
}

// Same pairing as for tables, within one table pair. The added fields are left in
// m_unmatchedFields for the caller to write.
void CUpdateGenerator::CompareFields(const CUpdateItem& oldTable, const CUpdateItem& newTable)
{
    m_oldFields.clear();
    m_newFields.clear();
    VRKXSetCurrentListe(1);
    for (int a = 0, n = VRKXGetTableAttributesCount(oldTable.m_index); a < n; ++a)
        m_oldFields.push_back(std::make_unique<CUpdateItem>(AttributeName(oldTable.m_index, a), a));
    VRKXSetCurrentListe(0);
    for (int a = 0, n = VRKXGetTableAttributesCount(newTable.m_index); a < n; ++a)
        m_newFields.push_back(std::make_unique<CUpdateItem>(AttributeName(newTable.m_index, a), a));
    m_unmatchedFields.clear();
    for (const auto& item : m_newFields)
        if (!Find(m_oldFields, item->m_strName))
            m_unmatchedFields.push_back(item.get());

    CDialogMiseAJourBase dialog(m_unmatchedFields, m_parent);
    for (const auto& oldField : m_oldFields) {
        if (const CUpdateItem* newField = Find(m_newFields, oldField->m_strName)) {
            CompareFieldPair(oldTable, *oldField, newTable, *newField);
            continue;
        }
        CUpdateItem* chosen = nullptr;
        if (!m_unmatchedFields.empty()) {
            dialog.m_strTable = newTable.m_strName;
            dialog.m_strLabel = AfxLoadString(idsAttributeLabel);
            dialog.m_strObject = oldField->m_strName;
            if (dialog.DoModal() != IDOK)
                AfxThrowUserException();
            chosen = dialog.m_chosen;
        }
        // A chosen field leaves the candidates, otherwise the caller would also write it as an
        // added one.
        if (chosen) {
            m_unmatchedFields.erase(std::find(m_unmatchedFields.begin(), m_unmatchedFields.end(), chosen));
            CompareFieldPair(oldTable, *oldField, newTable, *chosen);
        } else
            WriteStatement(Keyword(kwDrop) + " " + Keyword(kwField) + " " + Quoted(oldField->m_strName) + " " +
                           Keyword(kwOf) + " " + Quoted(newTable.m_strName));
    }
}

void CUpdateGenerator::CompareFieldPair(const CUpdateItem& oldTable, const CUpdateItem& oldField,
                                        const CUpdateItem& newTable, const CUpdateItem& newField)
{
    // The flag belongs to one field; left set from the previous one, it would let clauses appear
    // without their header.
    m_fieldHeader = FALSE;
    const CString& tableName = newTable.m_strName;
    VRKXSetCurrentListe(1);
    const CString oldType = AttributeValue(oldTable.m_index, oldField.m_index, keyLogicalType);
    VRKXSetCurrentListe(0);
    const CString newType = AttributeValue(newTable.m_index, newField.m_index, keyLogicalType);
    // A change of logical type is not an update: the old field is dropped under its old name and
    // the new one written in full, so no rename or property comparison follows.
    if (oldType.Bytes() != newType.Bytes()) {
        WriteStatement(Keyword(kwDrop) + " " + Keyword(kwField) + " " + Quoted(oldField.m_strName) + " " +
                       Keyword(kwOf) + " " + Quoted(tableName));
        WriteField(newTable.m_index, newField.m_index);
        return;
    }
    // One type serves the defaults of both sides, since their logical types are equal from here
    // on.
    const int type = ProgressTypeOf(newTable.m_index, newField.m_index);
    if (oldField.m_strName.Bytes() != newField.m_strName.Bytes())
        WriteStatement(Keyword(kwRename) + " " + Keyword(kwField) + " " + Quoted(oldField.m_strName) + " " +
                       Keyword(kwOf) + " " + Quoted(tableName) + " " + Keyword(kwTo) + " " +
                       Quoted(newField.m_strName));
    // Read once for each side, before the loop, because several properties draw their defaults
    // from the same facts.
    VRKXSetCurrentListe(1);
    const FieldFacts oldFacts = ReadFacts(oldTable.m_index, oldField.m_index);
    VRKXSetCurrentListe(0);
    const FieldFacts newFacts = ReadFacts(newTable.m_index, newField.m_index);
    const CString header = Keyword(kwUpdate) + " " + Keyword(kwField) + " " + Quoted(newField.m_strName) + " " +
                           Keyword(kwOf) + " " + Quoted(tableName);
    for (const Property& property : kFieldProperties) {
        CString before, after;
        if (property.key == keyOrder) {
            VRKXSetCurrentListe(1);
            before = EffectiveOrder(oldTable.m_index, oldField.m_index);
            VRKXSetCurrentListe(0);
            after = EffectiveOrder(newTable.m_index, newField.m_index);
        } else {
            VRKXSetCurrentListe(1);
            before = AttributeValue(oldTable.m_index, oldField.m_index, property.key);
            VRKXSetCurrentListe(0);
            after = AttributeValue(newTable.m_index, newField.m_index, property.key);
            // Fills in an empty value from the facts of its own side. If neither model has a
            // validation expression but the minimum goes from 1 to 5, the two built expressions
            // can differ and the new one is written.
            auto applyDefault = [&](CString& value, const FieldFacts& facts) {
                if (!value.IsEmpty())
                    return;
                if (property.key == keyValExp)
                    BuildValExp(newField.m_strName, type, facts.minimum, facts.maximum, facts.coded.joined, value);
                else if (property.key == keyValMsg)
                    BuildValMsg(newField.m_strName, type, facts.minimum, facts.maximum, facts.coded.joined, value);
                else if (property.key == keyFormat)
                    DefaultProgressFormat(value, type, facts.length, facts.decimals, facts.coded.first,
                                          facts.coded.second);
            };
            applyDefault(before, oldFacts);
            applyDefault(after, newFacts);
        }
        if (before.Bytes() != after.Bytes())
            WriteChange(m_fieldHeader, header, after, property.keyword, property.form);
    }
    if (m_fieldHeader)
        WriteLine("");
}

// Drops vanished indexes and replaces changed ones. Unlike tables and fields, an index without a
// namesake is not offered for renaming.
void CUpdateGenerator::CompareIndexes(const CUpdateItem& oldTable, const CUpdateItem& newTable)
{
    m_oldIndexes.clear();
    m_newIndexes.clear();
    VRKXSetCurrentListe(1);
    for (int i = 0, n = VRKXGetTableIndexesCount(oldTable.m_index); i < n; ++i)
        m_oldIndexes.push_back(std::make_unique<CUpdateItem>(IndexName(oldTable.m_index, i), i));
    VRKXSetCurrentListe(0);
    for (int i = 0, n = VRKXGetTableIndexesCount(newTable.m_index); i < n; ++i)
        m_newIndexes.push_back(std::make_unique<CUpdateItem>(IndexName(newTable.m_index, i), i));
    const CString& tableName = newTable.m_strName;
    for (const auto& oldIndex : m_oldIndexes) {
        const CUpdateItem* newIndex = Find(m_newIndexes, oldIndex->m_strName);
        if (!newIndex) {
            WriteStatement(Keyword(kwDrop) + " " + Keyword(kwIndex) + " " + Quoted(oldIndex->m_strName) + " " +
                           Keyword(kwOn) + " " + Quoted(tableName));
            continue;
        }
        if (!IndexChanged(oldTable.m_index, oldIndex->m_index, newTable.m_index, newIndex->m_index))
            continue;
        // A changed index is rebuilt, not updated. For one named Cust: rename Cust to tmp_Cust,
        // write the new Cust, make it primary if it is flagged so, then drop tmp_Cust. The rename
        // frees the name, and dropping last keeps the old index in place until the new one has
        // taken over.
        const CString aside = Quoted("tmp_" + newIndex->m_strName);
        WriteStatement(Keyword(kwRename) + " " + Keyword(kwIndex) + " " + Quoted(oldIndex->m_strName) + " " +
                       Keyword(kwOf) + " " + Quoted(tableName) + " " + Keyword(kwTo) + " " + aside);
        VRKXSetCurrentListe(0);
        WriteIndex(newTable.m_index, newIndex->m_index);
        if (IsFlagSet(IndexValue(newTable.m_index, newIndex->m_index, keyPrimary)))
            WriteStatement(Keyword(kwUpdate) + " " + Keyword(kwPrimary) + " " + Keyword(kwIndex) + " " +
                           Quoted(newIndex->m_strName) + " " + Keyword(kwOn) + " " + Quoted(tableName));
        WriteStatement(Keyword(kwDrop) + " " + Keyword(kwIndex) + " " + aside + " " + Keyword(kwOn) + " " +
                       Quoted(tableName));
    }
}

// Any difference in a listed property, the description included, or in the members makes the index
// count as changed. Each way out leaves list 0 current.
BOOL CUpdateGenerator::IndexChanged(int oldTable, int oldIndex, int newTable, int newIndex)
{
    for (short key : {keyPrimary, keyUnique, keyInactive, keyWordIndex, keyAbbreviated, keyDescription}) {
        VRKXSetCurrentListe(1);
        const CString before = IndexValue(oldTable, oldIndex, key);
        VRKXSetCurrentListe(0);
        const CString after = IndexValue(newTable, newIndex, key);
        if (before.Bytes() != after.Bytes())
            return TRUE;
    }
    VRKXSetCurrentListe(1);
    const int oldCount = VRKXGetIndexAttributesCount(oldTable, oldIndex);
    VRKXSetCurrentListe(0);
    const int newCount = VRKXGetIndexAttributesCount(newTable, newIndex);
    // Equal counts let the loop below use one position for both sides.
    if (oldCount != newCount)
        return TRUE;
    // Members are compared position by position, so the same fields in another order count as a
    // change. So does a member whose field was renamed, since the codes are compared as each model
    // gives them.
    for (int m = 0; m < oldCount; ++m) {
        VRKXSetCurrentListe(1);
        const CString oldCode = ValidateCode(KxText(VRKXGetAttributeIndexCode(oldTable, oldIndex, m)));
        // Reduced to 0 or 1, so that two different nonzero answers do not look like a change of
        // direction.
        const int oldAscending = VRKXIsAttributeIndexAscending(oldTable, oldIndex, m) != 0;
        VRKXSetCurrentListe(0);
        const CString newCode = ValidateCode(KxText(VRKXGetAttributeIndexCode(newTable, newIndex, m)));
        const int newAscending = VRKXIsAttributeIndexAscending(newTable, newIndex, m) != 0;
        if (oldCode.Bytes() != newCode.Bytes() || oldAscending != newAscending)
            return TRUE;
    }
    return FALSE;
}

} // namespace progress
