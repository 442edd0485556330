/*
 * Models a database view as a special kind of table and produces its SQL. Source tables and the
 * operands of conditions are held as document ids and looked up at each use, while the join and
 * selection records are owned by the view. GetSqlText hands out a stored text when there is one;
 * otherwise BuildSqlText assembles the statement from the columns, sources and conditions. The
 * helpers that write lists and conditions read m_bGenerationMode and m_bLineBreaks, so these must
 * be set before they run. A file archive carries ids, but a clipboard archive carries names, which
 * AdjustPastedNames has to turn back into ids after a paste.
 */
#include "objects/relational/VueSQL.h"

#include "diagram/viewers/TableFigure.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/SQLFormater.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/Attribut.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSqlJointure, CObject, 0)
IMPLEMENT_SERIAL(CSqlSelection, CObject, 0)
IMPLEMENT_SERIAL(CVueSQL, CTable, 0)

namespace {

// Keywords of the statement, texts of the base library.
constexpr int kCreateView = kDllSqlCreateView;
constexpr int kAs = kDllSqlAs;
constexpr int kSelect = kDllSqlSelect;
constexpr int kFrom = kDllSqlFrom;
constexpr int kWhere = kDllSqlWhere;
constexpr int kAnd = kDllSqlAnd;
constexpr int kCheckOption = 15051;

constexpr WORD kAttributeKind = CAttribut::kTypeCode;
constexpr WORD kTableKind = CTable::kTypeCode;
constexpr WORD kViewKind = CVueSQL::kTypeCode;
constexpr int kIndent = 5;
// Each condition takes at least its ids and texts' lengths.
constexpr UINT kMinConditionBytes = 2;

// Id 0 stands for no object. A null document also gives null, so the callers work on a view that
// is not attached to one.
CMessageObject* Resolve(CMessageDoc* doc, LONG id) { return doc && id ? doc->FindById(id) : nullptr; }

// An id that no longer resolves is written to the clipboard as an empty name, and
// AdjustPastedNames then drops the condition that carries it.
CString NameIn(CMessageDoc* doc, LONG id)
{
    CMessageObject* object = Resolve(doc, id);
    return object ? object->GetName() : CString();
}

WORD KindIn(CMessageDoc* doc, LONG id)
{
    CMessageObject* object = Resolve(doc, id);
    return object ? object->GetTypeCode() : 0;
}

CString Blanks(int count) { return CString(' ', count); }

// The array holds bare pointers and RemoveAll frees none of them, so the records are deleted
// first. T must be the real class of every element, because the cast is unchecked.
template <class T> void DeleteAll(CObArray& array)
{
    for (int i = 0; i < array.GetSize(); ++i)
        delete static_cast<T*>(array[i]);
    array.RemoveAll();
}

// Reads what WriteAll wrote. The count goes through CheckCount before the loop relies on it. A
// record that comes back null is not added, which keeps the arrays free of null entries: the loops
// over joins and selections dereference their elements without a test.
template <class T> void ReadOwned(CArchive& ar, CObArray& array)
{
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinConditionBytes);
    for (DWORD i = 0; i < count; ++i)
        if (CObject* object = ar.ReadOwnedObject(T::GetThisClass()))
            array.Add(object);
}

// The count comes first, then the records in list order. ReadOwned expects exactly this layout, so
// the two must change together.
void WriteAll(CArchive& ar, const CObArray& array)
{
    ar.WriteCount(static_cast<DWORD>(array.GetSize()));
    for (int i = 0; i < array.GetSize(); ++i)
        ar.WriteObject(array[i]);
}

// The script form of a text frozen for display: without the view head and the
// check-option clause, which the DBMS driver writes around a script. A text
// without that head (one frozen as a script by an older program) is its own
// script form. Derived from the text alone, since only the text is archived.
CString ScriptFormOf(const CString& shown)
{
    // Opening and closing are spelled as BuildSqlText writes them. If the keywords read CREATE
    // VIEW and AS, a text starting "CREATE VIEW V (A, B) AS\r\nSELECT" loses everything before
    // SELECT.
    const CString opening = GetDLLText(kCreateView) + " ";
    const CString closing = " " + GetDLLText(kAs) + "\r\n";
    if (shown.Left(opening.GetLength()) != opening)
        return shown;
    // The search starts after the opening, and the first match ends the head. BuildSqlText puts a
    // line break after this keyword in the one-line layout too, so one closing text serves both
    // layouts.
    const int headEnd = shown.Find(closing, opening.GetLength());
    if (headEnd < 0)
        return shown;
    CString script = shown.Mid(headEnd + closing.GetLength());
    // BuildSqlText separates clauses with a line break or with a blank, so both are tried. The
    // clause is removed only at the very end of the text, and one separator is put back because a
    // script built by BuildSqlText also ends with one.
    for (const char* separator : {"\r\n", " "}) {
        const CString clause = separator + GetDLLText(kCheckOption) + separator;
        if (script.GetLength() >= clause.GetLength() && script.Right(clause.GetLength()) == clause) {
            script = script.Left(script.GetLength() - clause.GetLength()) + separator;
            break;
        }
    }
    return script;
}

// Null objects are ignored, and an object already in the results is not added again, so a table
// reached through several links is listed once.
void AddOnce(CResultatRequete* results, CMessageObject* object, CObject* companion = nullptr)
{
    if (object && !results->GetResults().Find(object))
        results->InsertSorted(object, companion);
}

} // namespace

// --- Conditions -----------------------------------------------------------------------------

CString CSqlJointure::OperatorText(WORD op)
{
    // The blanks around the sign are part of the text, so callers join the operands directly: code
    // 4 between A and B gives "A >= B". Code 0 and any code above 5 mean equality. Selections use
    // the same codes.
    switch (op) {
    case 1: return " <> ";
    case 2: return " > ";
    case 3: return " < ";
    case 4: return " >= ";
    case 5: return " <= ";
    default: return " = ";
    }
}

// Ids mean something only inside their own document, so a clipboard transfer writes the name and
// kind of each operand instead. The second alias and the operator are common to both forms and
// come last. Storing and loading must keep the same field order.
void CSqlJointure::Serialize(CArchive& ar)
{
    const BOOL transfer = ar.IsClipboardMode();
    CMessageDoc* doc = CMessageDoc::OfArchive(ar);
    if (ar.IsStoring()) {
        if (transfer)
            ar << NameIn(doc, m_lFirstColumn) << KindIn(doc, m_lFirstTable) << NameIn(doc, m_lFirstTable)
               << m_strFirstAlias << NameIn(doc, m_lSecondColumn) << KindIn(doc, m_lSecondTable)
               << NameIn(doc, m_lSecondTable);
        else
            ar << m_lFirstColumn << m_lFirstTable << m_strFirstAlias << m_lSecondColumn << m_lSecondTable;
        ar << m_strSecondAlias << m_wOperator;
        return;
    }
    // A clipboard load fills the name and kind fields and does not touch the ids. The join can be
    // used in the new document once AdjustPastedNames has set them.
    if (transfer)
        ar >> m_strFirstColumnName >> m_wFirstTableKind >> m_strFirstTableName >> m_strFirstAlias >>
            m_strSecondColumnName >> m_wSecondTableKind >> m_strSecondTableName;
    else
        ar >> m_lFirstColumn >> m_lFirstTable >> m_strFirstAlias >> m_lSecondColumn >> m_lSecondTable;
    ar >> m_strSecondAlias >> m_wOperator;
}

// Fills the record that target points to, or creates one that the caller then owns. The names and
// kinds read from a clipboard are not copied, just the ids, aliases and operator.
void CSqlJointure::CopyTo(CSqlJointure** target) const
{
    if (!target)
        return;
    if (!*target)
        *target = new CSqlJointure;
    CSqlJointure& t = **target;
    t.m_lFirstColumn = m_lFirstColumn;
    t.m_lFirstTable = m_lFirstTable;
    t.m_strFirstAlias = m_strFirstAlias;
    t.m_lSecondColumn = m_lSecondColumn;
    t.m_lSecondTable = m_lSecondTable;
    t.m_strSecondAlias = m_strSecondAlias;
    t.m_wOperator = m_wOperator;
}

// Works as for joins: names and kind on the clipboard, ids in a file, then the common fields in
// the same order on both sides.
void CSqlSelection::Serialize(CArchive& ar)
{
    const BOOL transfer = ar.IsClipboardMode();
    CMessageDoc* doc = CMessageDoc::OfArchive(ar);
    if (ar.IsStoring()) {
        if (transfer)
            ar << NameIn(doc, m_lColumn) << KindIn(doc, m_lTable) << NameIn(doc, m_lTable);
        else
            ar << m_lColumn << m_lTable;
        ar << m_strAlias << m_wOperator << m_strValue << m_wOpenParenthesis << m_wCloseParenthesis
           << m_strConnector;
        return;
    }
    if (transfer)
        ar >> m_strColumnName >> m_wTableKind >> m_strTableName;
    else
        ar >> m_lColumn >> m_lTable;
    ar >> m_strAlias >> m_wOperator >> m_strValue >> m_wOpenParenthesis >> m_wCloseParenthesis >> m_strConnector;
}

// Same contract as the copy of a join: a null record is created for the caller to own, and the
// clipboard names stay behind.
void CSqlSelection::CopyTo(CSqlSelection** target) const
{
    if (!target)
        return;
    if (!*target)
        *target = new CSqlSelection;
    CSqlSelection& t = **target;
    t.m_lColumn = m_lColumn;
    t.m_lTable = m_lTable;
    t.m_strAlias = m_strAlias;
    t.m_wOperator = m_wOperator;
    t.m_strValue = m_strValue;
    t.m_wOpenParenthesis = m_wOpenParenthesis;
    t.m_wCloseParenthesis = m_wCloseParenthesis;
    t.m_strConnector = m_strConnector;
}

// --- The view -------------------------------------------------------------------------------

CVueSQL::CVueSQL() { m_wTypeCode = kTypeCode; }

// The conditions belong to the view and go with it. The source tables are held as ids, so there is
// nothing to free for them.
CVueSQL::~CVueSQL()
{
    DeleteAll<CSqlJointure>(m_joins);
    DeleteAll<CSqlSelection>(m_selections);
}

void CVueSQL::Serialize(CArchive& ar)
{
    // The table part comes first in the archive, both ways. What follows depends on the file
    // version and on the transfer mode, and each test made while storing is repeated while
    // loading; a mismatch would shift every later field.
    CTable::Serialize(ar);
    const BOOL transfer = ar.IsClipboardMode();
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_bConsultation) << static_cast<WORD>(m_bCheckOption) << static_cast<WORD>(m_bUserSql);
        ar << m_strSqlText;
        // Fields added by later formats are written only when the target version knows them.
        // Loading an older file leaves the matching members as they were.
        if (version >= kFirstVersionWithMockups)
            ar << static_cast<WORD>(m_bQuery);
        if (version >= kFirstVersionWithCodedTexts)
            ar << m_strCodedText << static_cast<WORD>(m_bHasReferences);
        // Source ids would be meaningless in another document, so a transfer leaves them out.
        // AdjustPastedNames rebuilds the list from the sources of the pasted columns.
        if (!transfer)
            m_sourceTables.Serialize(ar);
        WriteAll(ar, m_joins);
        WriteAll(ar, m_selections);
        return;
    }
    // The flags are stored as 16-bit words but held as BOOL, which is wider, so they are read
    // through locals of the stored size.
    WORD consultation = 0, checkOption = 0, userSql = 0;
    ar >> consultation >> checkOption >> userSql;
    m_bConsultation = consultation;
    m_bCheckOption = checkOption;
    m_bUserSql = userSql;
    ar >> m_strSqlText;
    if (version >= kFirstVersionWithMockups) {
        WORD query = 0;
        ar >> query;
        m_bQuery = query;
    }
    if (version >= kFirstVersionWithCodedTexts) {
        WORD references = 0;
        ar >> m_strCodedText >> references;
        m_bHasReferences = references;
    }
    if (!transfer)
        m_sourceTables.Serialize(ar);
    // Loading replaces the conditions. Without this step, a view that already held some would end
    // up with both sets.
    DeleteAll<CSqlJointure>(m_joins);
    DeleteAll<CSqlSelection>(m_selections);
    ReadOwned<CSqlJointure>(ar, m_joins);
    ReadOwned<CSqlSelection>(ar, m_selections);
}

// --- Model-object overrides -----------------------------------------------------------------

WORD CVueSQL::DeleteDependents(WORD mode)
{
    // Each source table also keeps a link back to the views built on it. These links are cut while
    // the ids can still be resolved, so the list is emptied after the loop. A source may itself be
    // a view, since a view is a table; an id that no longer resolves is passed over.
    if (m_sourceTables.GetSize() > 0) {
        PrepareModify();
        for (int i = 0; i < m_sourceTables.GetSize(); ++i)
            if (auto* source = DYNAMIC_DOWNCAST(CTable, GetTableCodeAt(i)))
                source->RemoveViewCode(this);
        m_sourceTables.RemoveAll();
    }
    return CTable::DeleteDependents(mode);
}

void CVueSQL::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // The object is created here so that the base class fills a view and not a plain table. If the
    // caller passes an object of another class, just the table part is copied.
    if (!*copy)
        *copy = new CVueSQL;
    CTable::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CVueSQL, *copy);
    if (!target)
        return;
    target->m_bConsultation = m_bConsultation;
    target->m_bCheckOption = m_bCheckOption;
    target->m_bUserSql = m_bUserSql;
    target->m_bQuery = m_bQuery;
    target->m_strSqlText = m_strSqlText;
    target->m_strCodedText = m_strCodedText;
    target->m_bHasReferences = m_bHasReferences;
    // Without identity, the copy gets the flags and texts but neither sources nor conditions,
    // which refer to objects by id.
    if (!withIdentity)
        return;
    target->m_sourceTables.Copy(m_sourceTables);
    // The target may already own conditions. They are freed first, then each record is duplicated,
    // because two views sharing a pointer would both delete it.
    target->ClearJoins();
    target->ClearSelections();
    for (int i = 0; i < m_joins.GetSize(); ++i) {
        CSqlJointure* join = nullptr;
        GetJoinAt(i)->CopyTo(&join);
        target->m_joins.Add(join);
    }
    for (int i = 0; i < m_selections.GetSize(); ++i) {
        CSqlSelection* selection = nullptr;
        GetSelectionAt(i)->CopyTo(&selection);
        target->m_selections.Add(selection);
    }
}

void CVueSQL::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    auto sourcesOf = [&](WORD kind) {
        for (int i = 0; i < m_sourceTables.GetSize(); ++i)
            if (CMessageObject* source = GetTableCodeAt(i); source && source->GetTypeCode() == kind)
                AddOnce(results, source);
    };
    // Role 159 gives the columns, 161 the sources that are views, 162 the views that use this one,
    // and 163 the sources that are tables. Other roles are left to the table.
    switch (link->m_wRole) {
    case 159:
        for (int position = GetFirstAttributePos(); position >= 0;)
            AddOnce(results, GetNextAttribute(position));
        return;
    case 161: sourcesOf(kViewKind); return;
    case 162:
        for (int position = GetFirstUsingViewPos(); position >= 0;)
            AddOnce(results, GetNextUsingView(position));
        return;
    case 163: sourcesOf(kTableKind); return;
    default: CTable::CollectLinkedObjects(results, link); return;
    }
}

int CVueSQL::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    if (kind == kTypeCode) {
        switch (code) {
        // Reading this characteristic can change the view: when no text is stored and the SQL is
        // not the user's, GetSqlText builds the statement and stores it.
        case 303: GetSqlText(&text, FALSE, TRUE); return kCaractLongText;
        case 304: text = YesNoText(m_bConsultation); return kCaractYesNo;
        case 305: text = YesNoText(m_bCheckOption); return kCaractYesNo;
        case 306: text = YesNoText(m_bUserSql); return kCaractYesNo;
        default: break;
        }
    }
    return CTable::GetCharacteristic(context, kind, code, text, index, formatted);
}

int CVueSQL::EnumerateForEdition(int kind, int& position, CObject* query)
{
    // The return value is the number of entries added, and a query of another class gives 0.
    // Unlike CollectLinkedObjects, nothing here filters out duplicates.
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results)
        return 0;
    int count = 0;
    auto sourcesOf = [&](WORD type) {
        for (int i = 0; i < m_sourceTables.GetSize(); ++i)
            if (CMessageObject* source = GetTableCodeAt(i); source && source->GetTypeCode() == type) {
                results->InsertSorted(source, this);
                ++count;
            }
        return count;
    };
    switch (kind) {
    case kTableKind: return sourcesOf(kTableKind);
    case kAttributeKind:
        // In list order, each column shown as the attribute it selects.
        for (int pos = GetFirstAttributePos(); pos >= 0;) {
            CAttribut* column = GetNextAttribute(pos);
            if (!column)
                continue;
            CAttribut* origin = column->GetOriginAttribute();
            // Results and companions are parallel lists: entry n of one goes with entry n of the
            // other, so both must grow in the same step. A column without an origin attribute is
            // listed as itself.
            results->GetResults().AddTail(origin ? origin : column);
            results->GetCompanions().AddTail(this);
            ++count;
        }
        return count;
    case kViewKind:
        // Position is used here as a selector, not as a list index: 109 asks for the source views,
        // and other values go to the table's own enumeration.
        if (position == 109)
            return sourcesOf(kViewKind);
        return CTable::EnumerateForEdition(kind, position, query);
    default: return CTable::EnumerateForEdition(kind, position, query);
    }
}

int CVueSQL::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                                CWnd*)
{
    static constexpr UINT kTitles[] = {1073, 1075};
    static constexpr UINT kTemplates[] = {25721, 115};
    // A page is handed back only when create is set; otherwise a null goes down and the call
    // serves to obtain the title and template ids.
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

CFigure* CVueSQL::CreateViewer()
{
    return new CViewerVueSQL;
}

// --- Flags ----------------------------------------------------------------------------------

void CVueSQL::SetConsultation(BOOL flag)
{
    ModifyField(m_bConsultation, flag);
}

void CVueSQL::SetCheckOption(BOOL flag)
{
    ModifyField(m_bCheckOption, flag);
}

void CVueSQL::SetUserSql(BOOL flag)
{
    ModifyField(m_bUserSql, flag);
}

void CVueSQL::SetQuery(BOOL flag)
{
    ModifyField(m_bQuery, flag);
}

// --- Source tables --------------------------------------------------------------------------

int CVueSQL::InsertTableCode(int position, CMessageObject* object)
{
    // Returns the index where the id was put, or -1 for a null object. A position outside the list
    // appends: with three sources, -1, 3 and 7 all give index 3. Duplicates are not refused, so
    // callers test with FindTableCode first, and the link from the source back to this view is
    // theirs to add.
    if (!object)
        return -1;
    PrepareModify();
    const auto id = static_cast<DWORD>(object->GetId());
    if (position < 0 || position >= m_sourceTables.GetSize()) {
        m_sourceTables.Add(id);
        return m_sourceTables.GetSize() - 1;
    }
    m_sourceTables.InsertAt(position, id);
    return position;
}

int CVueSQL::FindTableCode(LONG code) const
{
    for (int i = 0; i < m_sourceTables.GetSize(); ++i)
        if (static_cast<LONG>(m_sourceTables[i]) == code)
            return i;
    return -1;
}

int CVueSQL::RemoveTableCode(CMessageObject* object)
{
    // Returns the index the source had, or -1 if it was not listed, in which case the view is not
    // marked as modified. The link held by the source itself is not cut here.
    const int index = object ? FindTableCode(object->GetId()) : -1;
    if (index >= 0) {
        PrepareModify();
        m_sourceTables.RemoveAt(index);
    }
    return index;
}

// Position moves on to the next index, or to -1 after the last: with two sources it goes 0, 1, -1.
// An id that no longer resolves gives null in the middle of the list, so a loop must test the
// position and not the returned object.
CMessageObject* CVueSQL::GetNextTableCode(int& position) const
{
    if (position < 0 || position >= m_sourceTables.GetSize())
        return nullptr;
    CMessageObject* object = GetTableCodeAt(position);
    position = position + 1 < m_sourceTables.GetSize() ? position + 1 : -1;
    return object;
}

CMessageObject* CVueSQL::GetTableCodeAt(int index) const { return Resolve(m_pDocument, GetTableCodeIdAt(index)); }

// An index out of range gives 0, which Resolve takes as no object, so GetTableCodeAt needs no
// range test of its own.
LONG CVueSQL::GetTableCodeIdAt(int index) const
{
    return index >= 0 && index < m_sourceTables.GetSize() ? static_cast<LONG>(m_sourceTables[index]) : 0;
}

// --- Conditions -----------------------------------------------------------------------------

void CVueSQL::AddJoin(CSqlJointure* join)
{
    if (join)
        m_joins.Add(join);
}

// Takes the join out of the list without deleting it, so it belongs to the caller again.
// ClearJoins, by contrast, frees the records.
void CVueSQL::RemoveJoin(CSqlJointure* join)
{
    for (int i = 0; i < m_joins.GetSize(); ++i)
        if (m_joins[i] == join) {
            m_joins.RemoveAt(i);
            return;
        }
}

void CVueSQL::ClearJoins() { DeleteAll<CSqlJointure>(m_joins); }

// The sides are compared in order: a join stored as A = B is not found when asked for as B = A.
// Tables and aliases play no part, and the first match wins.
CSqlJointure* CVueSQL::FindJoin(LONG firstColumn, WORD op, LONG secondColumn) const
{
    for (int i = 0; i < m_joins.GetSize(); ++i) {
        CSqlJointure* join = GetJoinAt(i);
        if (join->m_lFirstColumn == firstColumn && join->m_wOperator == op && join->m_lSecondColumn == secondColumn)
            return join;
    }
    return nullptr;
}

// Gives null for an index out of range. The record stays owned by the view, so the pointer is good
// until the join is removed and deleted.
CSqlJointure* CVueSQL::GetJoinAt(int index) const
{
    return index >= 0 && index < m_joins.GetSize() ? static_cast<CSqlJointure*>(m_joins[index]) : nullptr;
}

void CVueSQL::AddSelection(CSqlSelection* selection)
{
    if (selection)
        m_selections.Add(selection);
}

// As with joins, the record is detached by pointer and not deleted; the caller has to free it.
void CVueSQL::RemoveSelection(CSqlSelection* selection)
{
    for (int i = 0; i < m_selections.GetSize(); ++i)
        if (m_selections[i] == selection) {
            m_selections.RemoveAt(i);
            return;
        }
}

void CVueSQL::ClearSelections() { DeleteAll<CSqlSelection>(m_selections); }

// The value and the alias are not compared. If a column has two selections with the same operator,
// the one listed first is returned.
CSqlSelection* CVueSQL::FindSelection(LONG column, WORD op) const
{
    for (int i = 0; i < m_selections.GetSize(); ++i) {
        CSqlSelection* selection = GetSelectionAt(i);
        if (selection->m_lColumn == column && selection->m_wOperator == op)
            return selection;
    }
    return nullptr;
}

CSqlSelection* CVueSQL::GetSelectionAt(int index) const
{
    return index >= 0 && index < m_selections.GetSize() ? static_cast<CSqlSelection*>(m_selections[index]) : nullptr;
}

// --- SQL text -------------------------------------------------------------------------------

void CVueSQL::GetSqlText(CString* out, BOOL forGeneration, BOOL statement)
{
    // Both modes are members and keep their value after the call. The condition helpers read them,
    // so calling one of those directly uses the modes of the last text requested.
    m_bGenerationMode = forGeneration;
    m_bLineBreaks = statement;
    CString text;
    if (m_bUserSql) {
        // The user's own text is returned as it stands, even when it is empty and even for a
        // script.
        text = m_strSqlText;
    } else if (!m_strSqlText.IsEmpty()) {
        // Frozen: a script says what the frozen text says, in this session
        // and after a reopen alike, whatever the definition became since.
        text = forGeneration ? ScriptFormOf(m_strSqlText) : m_strSqlText;
    } else if (forGeneration) {
        // Nothing frozen yet: the script follows the definition, and a
        // generation run freezes nothing, so the model it leaves is the one
        // it read and the next run gives the same script.
        text = BuildSqlText(TRUE, statement);
    } else {
        // The first display request stores the built text, with the layout asked for at that
        // moment. Later changes to columns or conditions do not show until ClearSqlText empties
        // it.
        m_strSqlText = BuildSqlText(FALSE, statement);
        text = m_strSqlText;
    }
    if (out)
        *out = text;
}

// Builds the text without storing it. Take a view V on table T with column A, and column C
// selecting T.B. If the keywords read as in plain SQL, the display form in line layout is "CREATE
// VIEW V (A, C) AS", "SELECT T.A, T.B", "FROM T", and the script form is "SELECT T.A, T.B C",
// "FROM T".
CString CVueSQL::BuildSqlText(BOOL forGeneration, BOOL statement)
{
    m_bGenerationMode = forGeneration;
    m_bLineBreaks = statement;
    const CString separator = statement ? CString("\r\n") : CString(" ");
    CString text;
    // A renamed column needs its name in one place: in the list after the view name or, when that
    // list is absent, as an alias in the select list.
    BOOL columnNamesWritten = FALSE;
    if (!forGeneration) {
        text = GetDLLText(kCreateView) + " " + GetName();
        if (statement) {
            const CString names = GetColumnNameList();
            if (!names.IsEmpty()) {
                text += " (" + names + ")";
                columnNamesWritten = TRUE;
            }
        }
        // The line break is fixed whatever the layout, because ScriptFormOf finds the end of the
        // head by this keyword followed by a line break.
        text += " " + GetDLLText(kAs) + "\r\n";
    }
    text += GetDLLText(kSelect) + " " + GetSelectList(!columnNamesWritten);
    text += separator + GetDLLText(kFrom) + " " + GetFromList();
    const CString joins = GetJoinConditions(kIndent);
    const CString selections = GetSelectionConditions(kIndent);
    // The keyword is written only if a condition gave a text, since conditions on composite items
    // vanish from a script. With one join and one selection in line layout, the join line ends
    // with the conjunction and the selection starts the next line, each indented by five blanks.
    if (!joins.IsEmpty() || !selections.IsEmpty()) {
        text += separator + GetDLLText(kWhere) + separator + joins;
        if (!selections.IsEmpty()) {
            if (!joins.IsEmpty())
                text += " " + GetDLLText(kAnd) + separator;
            text += selections;
        }
    }
    // The clause stays between two separators, the second being the one that ends every text.
    // ScriptFormOf recognises it by both, so a change here has to be made there too.
    if (!forGeneration && m_bCheckOption)
        text += separator + GetDLLText(kCheckOption);
    text += separator;
    return text;
}

void CVueSQL::GetDisplaySqlText(CString* out, BOOL decode, CSQLFormater* formatter)
{
    CString text;
    // With nothing stored and no user SQL, the statement is generated, which also stores it for
    // the next call.
    if (m_strSqlText.IsEmpty() && !m_bUserSql) {
        GetSqlText(&text, FALSE, TRUE);
    } else if (decode && m_bHasReferences && m_pDocument) {
        // The coded text is decoded by the document on each display, and the names found go to the
        // formatter so that it can mark them. This needs a document and a text in which SetSqlText
        // found references; otherwise the stored text is shown as is.
        CMapStringToPtr names(10);
        int unresolved = 0;
        text = m_pDocument->DecodeObjectReferences(m_strCodedText, &names, &unresolved);
        if (formatter)
            formatter->AddObjectNames(names);
    } else {
        text = m_strSqlText;
        if (formatter)
            formatter->ClearObjectNamesMark();
    }
    if (out)
        *out = text;
}

void CVueSQL::SetSqlText(const CString& text, BOOL parse, CSQLFormater* formatter)
{
    // Stores the text and, if asked, a coded form in which object names are replaced by
    // references. It does not touch m_bUserSql; ReplaceSqlText decides that.
    PrepareModify();
    m_strSqlText = text;
    // A coded text of an earlier text would be shown in place of this one.
    m_strCodedText.Empty();
    m_bHasReferences = FALSE;
    // Without parsing or without a document there is no coded form, and the cleared flag makes
    // GetDisplaySqlText use the plain text.
    if (!parse || !m_pDocument) {
        if (formatter)
            formatter->ClearObjectNamesMark();
        return;
    }
    CMapStringToPtr names(10);
    const BOOL balanced = m_pDocument->EncodeObjectReferences(text, &m_strCodedText, &names);
    // The coded form counts only if the document reports the text as balanced and at least one
    // name was found. In the other cases the flag stays off and the plain text is displayed,
    // whatever the coded string holds.
    m_bHasReferences = balanced && names.GetCount() > 0;
    if (formatter)
        formatter->AddObjectNames(names);
}

void CVueSQL::ReplaceSqlText(const CString& text)
{
    // With no stored text, the view's own statement is generated for comparison. An unchanged text
    // returns here and does not turn the view into one with user SQL.
    if (m_strSqlText.IsEmpty()) {
        CString generated;
        GetSqlText(&generated, FALSE, TRUE);
        if (generated == text)
            return;
        PrepareModify();
        m_bUserSql = TRUE;
    }
    SetSqlText(text, TRUE, nullptr);
}

void CVueSQL::ClearSqlText()
{
    // The next GetSqlText then builds the statement again from the definition. The user flag is
    // kept, so a view that still has it set returns an empty text instead.
    PrepareModify();
    m_strSqlText.Empty();
    m_strCodedText.Empty();
    m_bHasReferences = FALSE;
}

CString CVueSQL::NameOf(LONG id) const
{
    CMessageObject* object = Resolve(m_pDocument, id);
    return object ? object->GetName() : CString();
}

BOOL CVueSQL::IsCompositeId(LONG id) const
{
    // Composite means a data item made of at least one component. An id that does not resolve, or
    // that is not a data item, counts as simple.
    auto* item = DYNAMIC_DOWNCAST(CDataItem, Resolve(m_pDocument, id));
    return item && item->GetComponentCount() > 0;
}

BOOL CVueSQL::SkipsColumn(CAttribut* column) const
{
    // A column selecting a composite attribute is left out of scripts but kept in the displayed
    // statement. The answer depends on the mode set by the last GetSqlText or BuildSqlText.
    CAttribut* origin = column ? column->GetOriginAttribute() : nullptr;
    return m_bGenerationMode && origin && origin->GetComponentCount() > 0;
}

CString CVueSQL::GetColumnNameList()
{
    // One column that stands for a whole table empties the whole list, because a partial list
    // would not match the number of columns selected. BuildSqlText then writes no parentheses and
    // asks the select list for aliases.
    CString list;
    for (int position = GetFirstAttributePos(); position >= 0;) {
        CAttribut* column = GetNextAttribute(position);
        if (!column)
            continue;
        // A column that stands for a whole table has no name of its own to give.
        if (column->GetSourceTable() && !column->GetOriginAttribute())
            return CString();
        if (SkipsColumn(column))
            continue;
        if (!list.IsEmpty())
            list += ", ";
        list += column->ShortName();
    }
    return list;
}

CString CVueSQL::GetSelectList(BOOL withAliases)
{
    CString list;
    BOOL anyOrigin = FALSE;
    for (int position = GetFirstAttributePos(); position >= 0;) {
        CAttribut* column = GetNextAttribute(position);
        if (!column || SkipsColumn(column))
            continue;
        CAttribut* origin = column->GetOriginAttribute();
        anyOrigin = anyOrigin || origin;
        CString item;
        // The logical name of a column acts as the alias of its source. With alias E on table EMP,
        // a column without origin gives "E.*", one named like its origin NAME gives "E.NAME", and
        // one called LABEL gives "E.NAME LABEL", or "E.NAME" when the view head already lists the
        // names.
        if (CTable* source = column->GetSourceTable()) {
            CString qualifier = column->GetLogicalName();
            if (qualifier.IsEmpty())
                qualifier = source->GetName();
            if (!origin)
                item = qualifier + ".*";
            else if (CompareTextNoCase(column->ShortName(), origin->ShortName()) == 0)
                item = qualifier + "." + column->ShortName();
            else {
                item = qualifier + "." + origin->ShortName();
                if (withAliases)
                    item += " " + column->ShortName();
            }
        } else {
            // A column without a source table is a computed one, and its expression is written as
            // it is.
            item = column->GetExpression();
        }
        if (!list.IsEmpty())
            list += ", ";
        list += item;
    }
    if (GetAttributeCount() > 0 && !anyOrigin)
        return "*";
    return list;
}

CString CVueSQL::GetFromList()
{
    if (m_sourceTables.GetSize() == 0)
        return CString();
    std::vector<std::pair<CString, CString>> pairs; // alias, object name
    // The alias is the key, so one table used under two aliases appears twice, while several
    // columns under the same alias add a single entry. Columns from EMP as E and as M and from
    // DEPT without alias give "EMP E, EMP M, DEPT".
    auto add = [&](const CString& alias, const CString& name) {
        for (const auto& known : pairs)
            if (known.first == alias)
                return;
        pairs.emplace_back(alias, name);
    };
    for (int position = GetFirstAttributePos(); position >= 0;) {
        CAttribut* column = GetNextAttribute(position);
        CTable* source = column ? column->GetSourceTable() : nullptr;
        if (!source)
            continue;
        const CString alias = column->GetLogicalName();
        add(alias.IsEmpty() ? source->GetName() : alias, source->GetName());
    }
    // A join may use a table from which no column is selected. It has to be listed too, or the
    // condition would name a table missing from the clause.
    for (int i = 0; i < m_joins.GetSize(); ++i) {
        const CSqlJointure* join = GetJoinAt(i);
        const CString first = NameOf(join->m_lFirstTable);
        const CString second = NameOf(join->m_lSecondTable);
        add(join->m_strFirstAlias.IsEmpty() ? first : join->m_strFirstAlias, first);
        add(join->m_strSecondAlias.IsEmpty() ? second : join->m_strSecondAlias, second);
    }
    CString list;
    for (const auto& [alias, name] : pairs) {
        if (!list.IsEmpty())
            list += ", ";
        list += name;
        // An alias that differs from the table name only by case, or not at all, is not repeated
        // after it.
        if (CompareTextNoCase(alias, name) != 0)
            list += " " + alias;
    }
    return list;
}

CString CVueSQL::GetJoinText(const CSqlJointure* join)
{
    // An empty result tells GetJoinConditions to leave the join out. In a script this happens as
    // soon as either side is a composite item.
    if (!join || (m_bGenerationMode && (IsCompositeId(join->m_lFirstColumn) || IsCompositeId(join->m_lSecondColumn))))
        return CString();
    // The alias takes precedence over the table name. A join of E.DEPTNO with table DEPT, without
    // a second alias and with operator 0, reads "E.DEPTNO = DEPT.DEPTNO".
    auto side = [&](const CString& alias, LONG table, LONG column) {
        auto* item = DYNAMIC_DOWNCAST(CDataItem, Resolve(m_pDocument, column));
        return (alias.IsEmpty() ? NameOf(table) : alias) + "." + (item ? item->ShortName() : CString());
    };
    return side(join->m_strFirstAlias, join->m_lFirstTable, join->m_lFirstColumn) +
           CSqlJointure::OperatorText(join->m_wOperator) +
           side(join->m_strSecondAlias, join->m_lSecondTable, join->m_lSecondColumn);
}

CString CVueSQL::GetJoinConditions(int indent)
{
    // A conjunction is written only between two conditions that gave a text,
    // so a condition left out never leaves one dangling.
    CString text;
    // The layout comes from m_bLineBreaks, while the indent is the same in both. Two joins in line
    // layout give "     T.A = U.A AND", then "     T.B = U.B" on the next line, with no line end
    // after the last.
    const CString lineEnd = m_bLineBreaks ? CString("\r\n") : CString(" ");
    for (int i = 0; i < m_joins.GetSize(); ++i) {
        const CString condition = GetJoinText(GetJoinAt(i));
        if (condition.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += " " + GetDLLText(kAnd) + lineEnd;
        text += Blanks(indent) + condition;
    }
    return text;
}

CString CVueSQL::GetSelectionText(const CSqlSelection* selection)
{
    // Follows the rule of joins: in a script, a selection on a composite item gives no text and is
    // skipped by the caller.
    if (!selection || (m_bGenerationMode && IsCompositeId(selection->m_lColumn)))
        return CString();
    auto* item = DYNAMIC_DOWNCAST(CDataItem, Resolve(m_pDocument, selection->m_lColumn));
    const CString qualifier = selection->m_strAlias.IsEmpty() ? NameOf(selection->m_lTable) : selection->m_strAlias;
    // The value is appended exactly as stored, so quotes around a literal must already be part of
    // it.
    return qualifier + "." + (item ? item->ShortName() : CString()) + CSqlJointure::OperatorText(selection->m_wOperator) +
           selection->m_strValue;
}

CString CVueSQL::GetSelectionConditions(int indent)
{
    CString text;
    // A connector belongs to the condition before it, so it is held back until another one is
    // written. With conditions c1 (OR), c2 and c3, where c2 gives no text, the result is "c1 OR
    // c3"; the connector of the last condition is never written.
    CString connector; // of the last condition written
    const CString lineEnd = m_bLineBreaks ? CString("\r\n") : CString(" ");
    for (int i = 0; i < m_selections.GetSize(); ++i) {
        const CSqlSelection* selection = GetSelectionAt(i);
        const CString condition = GetSelectionText(selection);
        if (condition.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += " " + connector + lineEnd;
        // The parenthesis fields act as flags here: a non-zero value gives one parenthesis,
        // whatever the number.
        text += Blanks(indent) + (selection->m_wOpenParenthesis ? "(" : "") + condition +
                (selection->m_wCloseParenthesis ? ")" : "");
        // A condition without a connector of its own is joined to the next one with the same
        // conjunction as the joins.
        connector = selection->m_strConnector.IsEmpty() ? GetDLLText(kAnd) : selection->m_strConnector;
    }
    return text;
}

// --- Deleted attributes ---------------------------------------------------------------------

void CVueSQL::DropAttribute(CAttribut* attribute)
{
    // One list is shared by the whole walk over dependent views, which is what lets a loop be
    // detected.
    std::vector<CVueSQL*> visited;
    DropAttribute(attribute, visited);
}

void CVueSQL::DropAttribute(CAttribut* attribute, std::vector<CVueSQL*>& visited)
{
    // Views of views may loop in a damaged model: each view is visited once.
    if (!attribute || std::find(visited.begin(), visited.end(), this) != visited.end())
        return;
    // The view is recorded before its users are visited; done afterwards, a loop of views would
    // recurse without end.
    visited.push_back(this);
    for (int position = GetFirstUsingViewPos(); position >= 0;)
        if (auto* user = DYNAMIC_DOWNCAST(CVueSQL, GetNextUsingView(position)))
            user->DropAttribute(attribute, visited);

    PrepareModify();
    const LONG id = attribute->GetId();
    // The columns are gathered first, because deleting one changes the list that GetNextAttribute
    // is walking.
    CObList doomed;
    for (int position = GetFirstAttributePos(); position >= 0;)
        if (CAttribut* column = GetNextAttribute(position); column && column->GetOriginAttributeId() == id)
            doomed.AddTail(column);
    for (POSITION pos = doomed.GetHeadPosition(); pos;) {
        auto* column = static_cast<CAttribut*>(doomed.GetNext(pos));
        // With a document, the column is deleted through it as a model object. Without one, it is
        // just taken out of the view.
        if (m_pDocument)
            m_pDocument->DeleteObject(column, 99);
        else
            RemoveAttribute(column);
    }
    DeleteConditionsOn(id);
}

void CVueSQL::DeleteConditionsOn(LONG attributeId)
{
    // Both loops run backwards, so that removing an entry does not shift one still to be checked:
    // after removing index 2, index 1 is still in place. The records are freed here because the
    // view owns them, and DropAttribute has already called PrepareModify.
    for (int i = m_joins.GetSize() - 1; i >= 0; --i)
        if (CSqlJointure* join = GetJoinAt(i); join->m_lFirstColumn == attributeId || join->m_lSecondColumn == attributeId) {
            m_joins.RemoveAt(i);
            delete join;
        }
    for (int i = m_selections.GetSize() - 1; i >= 0; --i)
        if (CSqlSelection* selection = GetSelectionAt(i); selection->m_lColumn == attributeId) {
            m_selections.RemoveAt(i);
            delete selection;
        }
}

// --- Paste ----------------------------------------------------------------------------------

void CVueSQL::AdjustPastedNames(CMapIdToOb* oldToNew, CMessageObject* object, const CString& text)
{
    // The table part is adjusted first. The view to repair is the object passed in, or this one
    // when that object is not a view.
    CTable::AdjustPastedNames(oldToNew, object, text);
    auto* view = DYNAMIC_DOWNCAST(CVueSQL, object);
    if (!view)
        view = this;
    CMessageDoc* doc = view->m_pDocument;
    if (!doc)
        return;
    auto deleteColumn = [&](CAttribut* column) { doc->DeleteObject(column, 99); };

    // 1. Columns: their source and origin by name.
    CObList columns;
    // The loop below may delete columns from the view, so it works on a separate list instead of
    // the view's own.
    for (int position = view->GetFirstAttributePos(); position >= 0;)
        if (CAttribut* column = view->GetNextAttribute(position))
            columns.AddTail(column);
    for (POSITION pos = columns.GetHeadPosition(); pos;) {
        auto* column = static_cast<CAttribut*>(columns.GetNext(pos));
        const CString sourceName = column->GetTransferSourceName();
        // No source name means a computed column, so the links are cleared and the column is kept.
        if (sourceName.IsEmpty()) {
            column->SetOriginAttribute(nullptr);
            column->SetSourceTable(nullptr);
            continue;
        }
        auto* source = DYNAMIC_DOWNCAST(CTable, doc->FindObject(column->GetTransferSourceKind(), sourceName));
        // The source does not exist in this document, so the column would select from nothing and
        // is removed.
        if (!source) {
            deleteColumn(column);
            continue;
        }
        const CString originName = column->GetTransferOriginName();
        // A source without an origin is a column for the whole table. Its name contains the id of
        // the table, which differs between documents, so it is formed again: table id 42 gives the
        // short name "(42)_*". If another column already has that name, the table is already
        // covered and this one is dropped.
        if (originName.IsEmpty()) {
            CString shortName;
            shortName.Format("(%lu)_*", static_cast<unsigned long>(source->GetId()));
            const CString name = view->QualifyItemName(shortName);
            CAttribut* taken = view->FindAttribute(name, FALSE);
            if (taken && taken != column) {
                deleteColumn(column);
                continue;
            }
            const CString former = column->GetName();
            // The new name is set before the document is told, and the former one is passed along,
            // so it has to be saved beforehand.
            if (former != name) {
                column->SetName(name);
                doc->RenameObject(column, former);
            }
            column->SetSourceTable(source);
            source->InsertLinkedAttributeCode(-1, column);
            column->SetOriginAttribute(nullptr);
        } else {
            auto* origin = DYNAMIC_DOWNCAST(CAttribut, doc->FindObject(kAttributeKind, originName));
            if (!origin) {
                deleteColumn(column);
                continue;
            }
            column->SetSourceTable(source);
            column->SetOriginAttribute(origin);
            origin->InsertDerivedColumn(-1, column);
        }
        // The transfer brought no source list, so it is rebuilt here; the test keeps a table that
        // supplies several columns from being listed more than once.
        if (view->FindTableCode(source->GetId()) < 0)
            view->InsertTableCode(-1, source);
        source->InsertViewCode(-1, view);
    }

    // 2. and 3. Conditions whose objects are all found again take their ids; the others go.
    auto find = [&](WORD kind, const CString& name) { return name.IsEmpty() ? nullptr : doc->FindObject(kind, name); };
    // Backwards again, since entries are removed on the way. An empty name is never searched for
    // and counts as not found.
    for (int i = view->m_joins.GetSize() - 1; i >= 0; --i) {
        CSqlJointure* join = view->GetJoinAt(i);
        CMessageObject* firstColumn = find(kAttributeKind, join->m_strFirstColumnName);
        CMessageObject* firstTable = find(join->m_wFirstTableKind, join->m_strFirstTableName);
        CMessageObject* secondColumn = find(kAttributeKind, join->m_strSecondColumnName);
        CMessageObject* secondTable = find(join->m_wSecondTableKind, join->m_strSecondTableName);
        // All four objects are required, because a join with one unresolved id could not be
        // written. Ids are assigned only when the whole set is found.
        if (firstColumn && firstTable && secondColumn && secondTable) {
            join->m_lFirstColumn = firstColumn->GetId();
            join->m_lFirstTable = firstTable->GetId();
            join->m_lSecondColumn = secondColumn->GetId();
            join->m_lSecondTable = secondTable->GetId();
        } else {
            view->m_joins.RemoveAt(i);
            delete join;
        }
    }
    // A selection has one column and one table to find again. Its operator, value, parentheses and
    // connector came through the transfer unchanged and need no repair.
    for (int i = view->m_selections.GetSize() - 1; i >= 0; --i) {
        CSqlSelection* selection = view->GetSelectionAt(i);
        CMessageObject* column = find(kAttributeKind, selection->m_strColumnName);
        CMessageObject* table = find(selection->m_wTableKind, selection->m_strTableName);
        if (column && table) {
            selection->m_lColumn = column->GetId();
            selection->m_lTable = table->GetId();
        } else {
            view->m_selections.RemoveAt(i);
            delete selection;
        }
    }

    // 4. The figures show the view as it now is.
    view->RefreshFigureRows();
}
