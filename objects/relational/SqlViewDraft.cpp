/*
 * Holds an editable copy of a SQL view's definition: Load takes it from the view, the editing
 * methods change it, BuildPreviewSql renders it as text and Apply writes it back. Table instances
 * sit in m_tables, while m_columns holds both the entries an instance offers and the result
 * columns, numbered by one counter, so a single number names either kind. Joins, selections and
 * result columns point at entries by these numbers, and m_resultOrder gives the order of the
 * results. Apply turns the numbers back into object ids and aliases.
 */
#include "objects/relational/SqlViewDraft.h"

#include "document/ModelAccess.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

namespace {

// Keywords of the statement, texts of the base library.
constexpr int kCreateView = kDllSqlCreateView;
constexpr int kAs = kDllSqlAs;
constexpr int kSelect = kDllSqlSelect;
constexpr int kFrom = kDllSqlFrom;
constexpr int kWhere = kDllSqlWhere;
constexpr int kAnd = kDllSqlAnd;
constexpr int kIndent = 5;
// Views of views nest at most this deep: a damaged model may loop.
constexpr int kDeepestView = 32;

const CString kLineEnd = "\r\n";

BOOL SameText(const CString& a, const CString& b) { return CompareTextNoCase(a, b) == 0; }

CString Upper(CString text)
{
    text.MakeUpper();
    return text;
}

} // namespace

CSqlViewDraft::CSqlViewDraft(CMessageDoc* document, CVueSQL* view) : m_pDocument(document), m_pView(view) {}

// The vectors own their joins and selections through plain pointers, whereas the maps free
// instances and columns by themselves. Apply empties both vectors once the view has received the
// pointers, so nothing handed over is deleted here.
CSqlViewDraft::~CSqlViewDraft()
{
    for (CSqlJointure* join : m_joins)
        delete join;
    for (CSqlSelection* selection : m_selections)
        delete selection;
}

// --- Opening ---------------------------------------------------------------------------------

CSqlTable* CSqlViewDraft::FindOrAddTable(CMessageObject* object, const CString& alias)
{
    if (!object)
        return nullptr;
    if (CSqlTable* found = FindTable(object, alias))
        return found;
    // Implied joins stay off because the view being loaded brings its own joins; deriving more
    // from the foreign keys would add conditions it does not have.
    return AddTable(object, FALSE, alias);
}

// Works in passes: the instances named by the columns, then the conditions, then the result
// columns. Instances are matched by object and alias, so one table under aliases A and B gives two
// instances, while meeting it again under A reuses the first. Nothing is cleared beforehand, so
// the draft is expected to be empty.
void CSqlViewDraft::Load()
{
    if (!m_pView)
        return;
    // A view column keeps the alias of its instance in its logical name. An empty one means that
    // the alias equals the table name, the form ResolveEntry produces when Apply writes the view.
    auto aliasOf = [](CAttribut* column, CTable* source) {
        const CString alias = column->GetLogicalName();
        return alias.IsEmpty() ? source->GetName() : alias;
    };
    // A column whose source is gone but whose origin is known still names its table.
    auto sourceOf = [](CAttribut* column) -> CTable* {
        if (CTable* source = column->GetSourceTable())
            return source;
        CAttribut* origin = column->GetOriginAttribute();
        return origin ? origin->GetTable() : nullptr;
    };
    for (int position = m_pView->GetFirstAttributePos(); position >= 0;)
        if (CAttribut* column = m_pView->GetNextAttribute(position))
            if (CTable* source = column->GetSourceTable())
                FindOrAddTable(source, aliasOf(column, source));

    // The conditions keep entry numbers; a side whose table is gone drops the condition.
    auto entryFor = [&](LONG table, const CString& alias, LONG column) -> DWORD {
        // A result of 0 means that the table or its column was not found. A table that occurs only
        // in conditions gets its instance here, since no view column named it before.
        CMessageObject* object = m_pDocument ? modeldoc::FindById(m_pDocument, table) : nullptr;
        if (!object)
            return 0;
        CSqlTable* instance = FindOrAddTable(object, alias.IsEmpty() ? object->GetName() : alias);
        CSqlAttribut* entry = FindColumnOfTable(instance, column);
        return entry ? entry->m_nNumber : 0;
    };
    for (int i = 0; i < m_pView->GetJoinCount(); ++i) {
        const CSqlJointure* join = m_pView->GetJoinAt(i);
        const DWORD first = entryFor(join->m_lFirstTable, join->m_strFirstAlias, join->m_lFirstColumn);
        const DWORD second = entryFor(join->m_lSecondTable, join->m_strSecondAlias, join->m_lSecondColumn);
        if (!first || !second)
            continue;
        // The draft works on copies, so the view's own conditions stay intact until Apply. In a
        // copy the column fields hold entry numbers instead of attribute ids; table and alias are
        // cleared because the entry already leads to both.
        CSqlJointure* copy = nullptr;
        join->CopyTo(&copy);
        copy->m_lFirstColumn = static_cast<LONG>(first);
        copy->m_lSecondColumn = static_cast<LONG>(second);
        copy->m_lFirstTable = copy->m_lSecondTable = 0;
        copy->m_strFirstAlias.Empty();
        copy->m_strSecondAlias.Empty();
        m_joins.push_back(copy);
    }
    for (int i = 0; i < m_pView->GetSelectionCount(); ++i) {
        const CSqlSelection* selection = m_pView->GetSelectionAt(i);
        const DWORD column = entryFor(selection->m_lTable, selection->m_strAlias, selection->m_lColumn);
        if (!column)
            continue;
        CSqlSelection* copy = nullptr;
        selection->CopyTo(&copy);
        copy->m_lColumn = static_cast<LONG>(column);
        copy->m_lTable = 0;
        copy->m_strAlias.Empty();
        m_selections.push_back(copy);
    }

    for (int position = m_pView->GetFirstAttributePos(); position >= 0;) {
        CAttribut* column = m_pView->GetNextAttribute(position);
        if (!column)
            continue;
        auto result = std::make_unique<CSqlAttribut>();
        result->m_nNumber = ++m_nLastColumn;
        result->m_strName = column->ShortName();
        result->m_nDisplay = GetDisplayState(column);
        CAttribut* origin = column->GetOriginAttribute();
        if (CTable* source = sourceOf(column)) {
            CSqlTable* instance = FindOrAddTable(source, aliasOf(column, source));
            // Without an origin the lookup asks for id 0, the attribute code of the "*" entry,
            // which ties a whole-table column to that entry.
            if (CSqlAttribut* entry = FindColumnOfTable(instance, origin ? origin->GetId() : 0))
                result->m_nSource = entry->m_nNumber;
            // A whole-table column is unnamed in the wizard, as when it is
            // taken from "*"; OK names it "(id)_*" again.
            if (!origin)
                result->m_strName.Empty();
        } else {
            result->m_strExpression = column->GetExpression();
        }
        m_resultOrder.push_back(result->m_nNumber);
        m_columns[result->m_nNumber] = std::move(result);
    }
}

// --- Instances and entries -------------------------------------------------------------------

CSqlTable* CSqlViewDraft::AddTable(CMessageObject* object, BOOL implied, const CString& alias)
{
    if (!object)
        return nullptr;
    auto instance = std::make_unique<CSqlTable>();
    instance->m_nNumber = ++m_nLastTable;
    instance->m_lObject = object->GetId();
    // A given alias is taken as it stands; only a missing one is derived from the object's name
    // and made unique. Callers that pass an alias check for a clash themselves, as FindOrAddTable
    // does.
    instance->m_strAlias = alias.IsEmpty() ? MakeUniqueAlias(object->GetName()) : alias;
    CSqlTable* added = instance.get();
    m_tables[added->m_nNumber] = std::move(instance);
    // The instance is already in the map when OnTableAdded runs, but has no entries yet; they are
    // announced one by one through OnEntryAdded, "*" first.
    OnTableAdded(*added);
    NewEntry(*added, 0, "*");
    AddTableColumns(added, object);
    // This comes last because the joins are found through the entries just created. The exact type
    // code keeps SQL views out, although they are handled as tables elsewhere.
    if (implied && object->GetTypeCode() == CTable::kTypeCode)
        AddImpliedJoins(static_cast<CTable*>(object), added);
    return added;
}

// An entry is recorded twice: m_columns owns it and the instance lists its number. RemoveColumn
// has to undo both. Attribute 0 marks the "*" entry.
CSqlAttribut* CSqlViewDraft::NewEntry(CSqlTable& instance, LONG attribute, const CString& name)
{
    auto entry = std::make_unique<CSqlAttribut>();
    entry->m_nNumber = ++m_nLastColumn;
    entry->m_lAttribute = attribute;
    entry->m_strName = name;
    entry->m_nTable = instance.m_nNumber;
    CSqlAttribut* added = entry.get();
    m_columns[added->m_nNumber] = std::move(entry);
    instance.m_columns.Add(added->m_nNumber);
    OnEntryAdded(instance, *added);
    return added;
}

void CSqlViewDraft::AddTableColumns(CSqlTable* instance, CMessageObject* object)
{
    AddTableColumns(instance, object, 0);
}

void CSqlViewDraft::AddTableColumns(CSqlTable* instance, CMessageObject* object, int depth)
{
    auto* table = DYNAMIC_DOWNCAST(CTable, object);
    // The instance's own object is depth 0, so depths 0 to 32 are expanded and a call at depth 33
    // adds nothing, which ends the recursion when views refer to each other in a circle.
    if (!instance || !table || depth > kDeepestView)
        return;
    const BOOL isView = table->GetTypeCode() == CVueSQL::kTypeCode;
    for (int position = table->GetFirstAttributePos(); position >= 0;) {
        CAttribut* attribute = table->GetNextAttribute(position);
        if (!attribute)
            continue;
        // A view column with a source table but no origin stands for that whole table, so its
        // columns are listed in its place. They carry the ids of the underlying attributes, yet
        // belong to the instance of the outer view, whose alias qualifies them.
        if (isView && attribute->GetSourceTable() && !attribute->GetOriginAttribute())
            AddTableColumns(instance, attribute->GetSourceTable(), depth + 1);
        else
            NewEntry(*instance, attribute->GetId(), attribute->ShortName());
    }
}

CSqlTable* CSqlViewDraft::FindTable(const CMessageObject* object, const CString& alias) const
{
    if (!object)
        return nullptr;
    for (const auto& [number, instance] : m_tables)
        if (instance->m_lObject == object->GetId() && SameText(instance->m_strAlias, alias))
            return instance.get();
    return nullptr;
}

CSqlTable* CSqlViewDraft::FindTableByNumber(DWORD number) const
{
    const auto found = m_tables.find(number);
    return found == m_tables.end() ? nullptr : found->second.get();
}

CSqlAttribut* CSqlViewDraft::FindAttribut(DWORD number) const
{
    const auto found = m_columns.find(number);
    return found == m_columns.end() ? nullptr : found->second.get();
}

CSqlAttribut* CSqlViewDraft::FindColumnOfTable(const CSqlTable* instance, LONG attributeCode) const
{
    if (!instance)
        return nullptr;
    // The first match wins, and numbers whose entry no longer exists are passed over. Code 0 finds
    // the "*" entry.
    for (int i = 0; i < instance->m_columns.GetSize(); ++i)
        if (CSqlAttribut* entry = FindAttribut(instance->m_columns[i]); entry && entry->m_lAttribute == attributeCode)
            return entry;
    return nullptr;
}

CSqlTable* CSqlViewDraft::TableOf(const CSqlAttribut* entry) const
{
    return entry ? FindTableByNumber(entry->m_nTable) : nullptr;
}

CMessageObject* CSqlViewDraft::ObjectOf(const CSqlTable* instance) const
{
    return instance && m_pDocument ? modeldoc::FindById(m_pDocument, instance->m_lObject) : nullptr;
}

// Aliases are compared without regard to case. With CLIENT and client_1 in use, the name CLIENT is
// tried as CLIENT, then CLIENT_1, and comes back as CLIENT_2. The suffix is always put on the
// original name, so suffixes do not pile up.
CString CSqlViewDraft::MakeUniqueAlias(const CString& name) const
{
    auto used = [&](const CString& candidate) {
        const CString upper = Upper(candidate);
        for (const auto& [number, instance] : m_tables)
            if (Upper(instance->m_strAlias) == upper)
                return true;
        return false;
    };
    CString candidate = name;
    for (int suffix = 1; used(candidate); ++suffix)
        candidate.Format("%s_%d", name.GetString(), suffix);
    return candidate;
}

CSqlViewDraft::RenameResult CSqlViewDraft::RenameInstance(CSqlTable* instance, const CString& alias)
{
    // A change of case alone counts as unchanged and leaves the old spelling in place.
    if (!instance || SameText(alias, instance->m_strAlias))
        return RenameResult::kUnchanged;
    for (const auto& [number, other] : m_tables)
        if (other.get() != instance && SameText(other->m_strAlias, alias))
            return RenameResult::kInUse;
    // Nothing else needs updating: conditions and results refer to entry numbers, and their text
    // is built from the alias at the time it is asked for.
    instance->m_strAlias = alias;
    return RenameResult::kRenamed;
}

CString CSqlViewDraft::ColumnReference(DWORD entryNumber) const
{
    // The entry NAME of an instance with alias C gives C.NAME, and its "*" entry gives C.*. An
    // unknown number gives an empty text.
    const CSqlAttribut* entry = FindAttribut(entryNumber);
    const CSqlTable* instance = TableOf(entry);
    if (!entry)
        return CString();
    return (instance ? instance->m_strAlias : CString()) + "." + entry->m_strName;
}

void CSqlViewDraft::RemoveTable(CSqlTable* instance)
{
    if (!instance)
        return;
    const auto found = m_tables.find(instance->m_nNumber);
    // The pointer must be the very instance the map holds under its number; otherwise nothing is
    // removed.
    if (found == m_tables.end() || found->second.get() != instance)
        return;
    OnTableRemoved(*instance);
    // The instance leaves the map but stays alive in this local owner, because its column list
    // drives the loop below and RemoveColumn still edits it.
    std::unique_ptr<CSqlTable> owned = std::move(found->second);
    m_tables.erase(found);
    // Each turn shortens the list, either through RemoveColumn or directly when the number has no
    // entry, so the loop ends. Going through RemoveColumn also takes away the conditions and
    // results built on each entry.
    while (owned->m_columns.GetSize() > 0) {
        const int last = owned->m_columns.GetSize() - 1;
        CSqlAttribut* entry = FindAttribut(owned->m_columns[last]);
        if (entry)
            RemoveColumn(entry, owned.get());
        else
            owned->m_columns.RemoveAt(last);
    }
}

// Serves entries and result columns alike. Removing an entry also removes the joins and selections
// that use it and the result columns drawn from it; a result column has no instance, so null is
// passed for it.
void CSqlViewDraft::RemoveColumn(CSqlAttribut* entry, CSqlTable* instance)
{
    if (!entry)
        return;
    const DWORD number = entry->m_nNumber;
    if (instance)
        for (int i = instance->m_columns.GetSize() - 1; i >= 0; --i)
            if (instance->m_columns[i] == number)
                instance->m_columns.RemoveAt(i);
    const auto found = m_columns.find(number);
    if (found == m_columns.end())
        return;
    // The local owner keeps the object alive after the erase, since `entry` is still read below.
    std::unique_ptr<CSqlAttribut> owned = std::move(found->second);
    m_columns.erase(found);
    // No condition is ever built on "*".
    if (entry->m_lAttribute != 0) {
        // The loops over conditions and results run backwards, so erasing an element does not
        // shift those still to be visited.
        for (size_t i = m_joins.size(); i-- > 0;)
            if (static_cast<DWORD>(m_joins[i]->m_lFirstColumn) == number ||
                static_cast<DWORD>(m_joins[i]->m_lSecondColumn) == number) {
                delete m_joins[i];
                m_joins.erase(m_joins.begin() + static_cast<std::ptrdiff_t>(i));
            }
        for (size_t i = m_selections.size(); i-- > 0;)
            if (static_cast<DWORD>(m_selections[i]->m_lColumn) == number) {
                delete m_selections[i];
                m_selections.erase(m_selections.begin() + static_cast<std::ptrdiff_t>(i));
            }
    }
    for (size_t i = m_resultOrder.size(); i-- > 0;) {
        if (m_resultOrder[i] == number) {
            m_resultOrder.erase(m_resultOrder.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A result drawn from the removed entry would point at a number that no longer exists, so
        // it goes too.
        if (const CSqlAttribut* result = FindAttribut(m_resultOrder[i]); result && result->m_nSource == number)
            DropResultAt(i);
    }
}

void CSqlViewDraft::DropResultAt(size_t index)
{
    // The number is read before the erase, after which this slot holds the next column or lies
    // past the end.
    const DWORD number = m_resultOrder[index];
    m_resultOrder.erase(m_resultOrder.begin() + static_cast<std::ptrdiff_t>(index));
    m_columns.erase(number);
}

// --- Joins -----------------------------------------------------------------------------------

BOOL CSqlViewDraft::AddJoin(DWORD first, WORD op, DWORD second, CSqlJointure* before)
{
    // Only the same columns in the same order with the same operator count as a duplicate. After
    // (3, op, 8), both (8, op, 3) and the same pair with another operator are accepted.
    for (const CSqlJointure* join : m_joins)
        if (static_cast<DWORD>(join->m_lFirstColumn) == first && static_cast<DWORD>(join->m_lSecondColumn) == second &&
            join->m_wOperator == op) {
            Warn(kDuplicateJoin);
            return FALSE;
        }
    auto* join = new CSqlJointure;
    join->m_lFirstColumn = static_cast<LONG>(first);
    join->m_lSecondColumn = static_cast<LONG>(second);
    join->m_wOperator = op;
    // A null `before` appends, and so does one that is not in the list, because the search then
    // yields the end.
    const auto at = std::find(m_joins.begin(), m_joins.end(), before);
    m_joins.insert(before ? at : m_joins.end(), join);
    return TRUE;
}

BOOL CSqlViewDraft::ChangeJoin(CSqlJointure* join, DWORD first, WORD op, DWORD second)
{
    // The join being changed is left out of the comparison, so confirming it unaltered succeeds.
    // On a refusal it keeps its former values, as they are written only after the check.
    for (const CSqlJointure* other : m_joins)
        if (other != join && static_cast<DWORD>(other->m_lFirstColumn) == first &&
            static_cast<DWORD>(other->m_lSecondColumn) == second && other->m_wOperator == op) {
            Warn(kDuplicateJoin);
            return FALSE;
        }
    join->m_lFirstColumn = static_cast<LONG>(first);
    join->m_lSecondColumn = static_cast<LONG>(second);
    join->m_wOperator = op;
    return TRUE;
}

void CSqlViewDraft::RemoveJoin(CSqlJointure* join)
{
    // The search compares pointers only, so a join the draft does not hold is neither read nor
    // deleted.
    const auto found = std::find(m_joins.begin(), m_joins.end(), join);
    if (found == m_joins.end())
        return;
    m_joins.erase(found);
    delete join;
}

// Picks the instance of `table` that a join should use: preferably the one whose alias is the
// plain table name, otherwise the first one met. `except` keeps a new instance from being joined
// to itself. Null when the table has no other instance.
CSqlTable* CSqlViewDraft::ChooseInstance(CTable* table, const CSqlTable* except) const
{
    CSqlTable* first = nullptr;
    for (const auto& [number, instance] : m_tables) {
        if (instance.get() == except || instance->m_lObject != table->GetId())
            continue;
        if (instance->m_strAlias == table->GetName())
            return instance.get();
        if (!first)
            first = instance.get();
    }
    return first;
}

void CSqlViewDraft::AddImpliedJoins(CTable* table, CSqlTable* instance)
{
    if (!table || !instance)
        return;
    // The referenced side always comes first, so a link gives the same join whichever of its two
    // tables was added first. A couple is skipped when either column has no entry in its instance.
    auto joinCouples = [&](CPatteCle* link, CSqlTable* referenced, CSqlTable* referencing) {
        for (int position = link->GetFirstCouplePosition(); position >= 0;) {
            const CCoupleAttributs* couple = link->GetNextCouple(position);
            if (!couple)
                continue;
            const CSqlAttribut* first = FindColumnOfTable(referenced, couple->GetReferencedId());
            const CSqlAttribut* second = FindColumnOfTable(referencing, couple->GetForeignKeyId());
            if (first && second)
                AddJoin(first->m_nNumber, 0, second->m_nNumber);
        }
    };
    for (int position = table->GetFirstForeignKeyPos(); position >= 0;) {
        auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextForeignKey(position));
        CTable* parent = link ? link->GetParentTable() : nullptr;
        if (!parent)
            continue;
        CSqlTable* referenced = ChooseInstance(parent, instance);
        // A table that references itself needs a second instance to join with: when EMP is taken,
        // the new one becomes EMP_1. It is added without implied joins, otherwise each new
        // instance would ask for another one.
        if (!referenced && parent == table)
            referenced = AddTable(table, FALSE, CString());
        if (referenced)
            joinCouples(link, referenced, instance);
    }
    // The opposite direction: tables that reference this one are joined only if they already have
    // an instance. None is added for them.
    for (int position = table->GetFirstReferencingLinkPos(); position >= 0;) {
        auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextReferencingLink(position));
        CTable* child = link ? link->GetChildTable() : nullptr;
        if (!child)
            continue;
        if (CSqlTable* referencing = ChooseInstance(child, instance))
            joinCouples(link, instance, referencing);
    }
}

// --- Result columns --------------------------------------------------------------------------

CSqlAttribut* CSqlViewDraft::FindResultColumn(const CString& name, DWORD source, const CSqlAttribut* except) const
{
    for (DWORD number : m_resultOrder) {
        CSqlAttribut* column = FindAttribut(number);
        if (!column || column == except)
            continue;
        // Either criterion is enough: the same source entry or the same name, ignoring case.
        // Source 0 and an empty name match nothing, so several unnamed expressions can stand side
        // by side.
        if (source != 0 && column->m_nSource == source)
            return column;
        if (!name.IsEmpty() && SameText(column->m_strName, name))
            return column;
    }
    return nullptr;
}

// Follows the scheme of MakeUniqueAlias, but looks only at the result columns: a second NAME
// becomes NAME_1, even if some table offers an entry called NAME_1.
CString CSqlViewDraft::MakeUniqueColumnName(const CString& name) const
{
    auto used = [&](const CString& candidate) {
        for (DWORD number : m_resultOrder)
            if (const CSqlAttribut* column = FindAttribut(number); column && SameText(column->m_strName, candidate))
                return true;
        return false;
    };
    CString candidate = name;
    for (int suffix = 1; used(candidate); ++suffix)
        candidate.Format("%s_%d", name.GetString(), suffix);
    return candidate;
}

BOOL CSqlViewDraft::AddResultColumn(const CString& name, const CString& expression, DWORD source, DWORD before)
{
    if (FindResultColumn(name, source)) {
        Warn(kDuplicateColumn);
        return FALSE;
    }
    if (source != 0) {
        // One instance gives either "*" or some of its columns, never both.
        const CSqlAttribut* entry = FindAttribut(source);
        const DWORD instance = entry ? entry->m_nTable : 0;
        // With C.NAME and C.CITY among the results, adding C.* drops both, and adding C.NAME to
        // C.* drops C.*. Columns of other instances and expressions are left alone.
        for (size_t i = m_resultOrder.size(); i-- > 0;) {
            const CSqlAttribut* column = FindAttribut(m_resultOrder[i]);
            const CSqlAttribut* taken = column ? FindAttribut(column->m_nSource) : nullptr;
            if (!taken || taken->m_nTable != instance)
                continue;
            if (name.IsEmpty() || taken->m_lAttribute == 0)
                DropResultAt(i);
        }
    }
    auto column = std::make_unique<CSqlAttribut>();
    column->m_nNumber = ++m_nLastColumn;
    column->m_strName = name;
    column->m_strExpression = expression;
    column->m_nSource = source;
    // The position is looked up only now, because the loop above may have dropped columns,
    // including the one to insert before; in that case the new column goes to the end.
    const auto at = std::find(m_resultOrder.begin(), m_resultOrder.end(), before);
    m_resultOrder.insert(before ? at : m_resultOrder.end(), column->m_nNumber);
    m_columns[column->m_nNumber] = std::move(column);
    return TRUE;
}

void CSqlViewDraft::AddEntriesAsResultColumns(const std::vector<DWORD>& entries, DWORD before)
{
    for (DWORD number : entries) {
        const CSqlAttribut* entry = FindAttribut(number);
        // Result columns share the number range with entries but belong to no instance, so they
        // are skipped here.
        if (!entry || entry->m_nTable == 0)
            continue;
        // "*" is passed with an empty name, which is how AddResultColumn recognises a whole table.
        // Other names are made unique first, so only a source already taken is refused.
        const CString name = entry->m_lAttribute == 0 ? CString() : MakeUniqueColumnName(entry->m_strName);
        // The anchor is checked for every entry, since an earlier addition may have dropped it;
        // from then on the columns are appended.
        AddResultColumn(name, CString(), number, FindAttribut(before) ? before : 0);
    }
}

BOOL CSqlViewDraft::ChangeResultColumn(CSqlAttribut* column, const CString& name, const CString& expression,
                                       DWORD source)
{
    if (!column)
        return FALSE;
    // The column itself is excepted, so keeping its name or source is no conflict. A refusal
    // leaves it untouched.
    if (FindResultColumn(name, source, column)) {
        Warn(kDuplicateColumn);
        return FALSE;
    }
    column->m_strName = name;
    column->m_nSource = source;
    // A column comes either from an entry or from an expression; choosing a source discards the
    // expression text.
    column->m_strExpression = source ? CString() : expression;
    return TRUE;
}

void CSqlViewDraft::RemoveResultColumn(CSqlAttribut* column)
{
    if (column)
        RemoveColumn(column, nullptr);
}

// --- Selections ------------------------------------------------------------------------------

CSqlSelection* CSqlViewDraft::AddSelection(DWORD column, WORD op, const CString& value, CSqlSelection* before)
{
    // Unlike joins, equal selections are accepted. The returned pointer remains owned by the draft
    // and is valid until the selection or its column is removed, or Apply hands it over.
    auto* selection = new CSqlSelection;
    selection->m_lColumn = static_cast<LONG>(column);
    selection->m_wOperator = op;
    selection->m_strValue = value;
    const auto at = std::find(m_selections.begin(), m_selections.end(), before);
    m_selections.insert(before ? at : m_selections.end(), selection);
    return selection;
}

void CSqlViewDraft::RemoveSelection(CSqlSelection* selection)
{
    const auto found = std::find(m_selections.begin(), m_selections.end(), selection);
    if (found == m_selections.end())
        return;
    // The list entry goes first, then the object; the caller's pointer is invalid afterwards.
    m_selections.erase(found);
    delete selection;
}

// --- Preview ---------------------------------------------------------------------------------

CString CSqlViewDraft::ConditionSide(DWORD entryNumber) const { return ColumnReference(entryNumber); }

CString CSqlViewDraft::BuildPreviewSql() const
{
    std::vector<const CSqlAttribut*> results;
    for (DWORD number : m_resultOrder)
        if (const CSqlAttribut* column = FindAttribut(number))
            results.push_back(column);

    CString text = GetDLLText(kCreateView) + " " + (m_pView ? m_pView->GetName() : CString());
    CString names;
    // The list of names after the view name is written only if every result has one, because it
    // must match the select list item by item. A single unnamed column, such as a whole table,
    // empties it.
    for (const CSqlAttribut* column : results) {
        if (column->m_strName.IsEmpty()) {
            names.Empty();
            break;
        }
        if (!names.IsEmpty())
            names += ", ";
        names += column->m_strName;
    }
    if (!names.IsEmpty())
        text += " (" + names + ")";
    text += " " + GetDLLText(kAs) + kLineEnd;

    // Without that list the names move into the select list: the results NAME and C.* give "C.NAME
    // NAME, C.*", whereas NAME and CITY alone are named in the header and stay plain here.
    const BOOL withAliases = names.IsEmpty();
    CString select;
    BOOL anyColumn = FALSE;
    for (const CSqlAttribut* column : results) {
        CString item;
        if (const CSqlAttribut* entry = FindAttribut(column->m_nSource)) {
            anyColumn = anyColumn || entry->m_lAttribute != 0;
            item = ColumnReference(entry->m_nNumber);
            if (withAliases && !column->m_strName.IsEmpty())
                item += " " + column->m_strName;
        } else {
            item = column->m_strExpression;
        }
        if (!select.IsEmpty())
            select += ", ";
        select += item;
    }
    if (!anyColumn)
        select = "*";
    text += GetDLLText(kSelect) + " " + select;

    CString from;
    for (const auto& [number, instance] : m_tables) {
        const CMessageObject* object = ObjectOf(instance.get());
        // An object that can no longer be found is shown under its alias, so the text can still be
        // built.
        const CString name = object ? object->GetName() : instance->m_strAlias;
        if (!from.IsEmpty())
            from += ", ";
        from += name;
        // Table CLIENT with alias C gives "CLIENT C"; with alias CLIENT it gives just "CLIENT".
        if (instance->m_strAlias != name)
            from += " " + instance->m_strAlias;
    }
    text += kLineEnd + GetDLLText(kFrom) + " " + from;

    const CString blanks(' ', kIndent);
    CString joins;
    for (const CSqlJointure* join : m_joins) {
        if (!joins.IsEmpty())
            joins += " " + GetDLLText(kAnd) + kLineEnd;
        joins += blanks + ConditionSide(static_cast<DWORD>(join->m_lFirstColumn)) +
                 CSqlJointure::OperatorText(join->m_wOperator) + ConditionSide(static_cast<DWORD>(join->m_lSecondColumn));
    }
    CString selections;
    CString connector;
    for (const CSqlSelection* selection : m_selections) {
        if (!selections.IsEmpty())
            selections += " " + connector + kLineEnd;
        selections += blanks + (selection->m_wOpenParenthesis ? "(" : "") +
                      ConditionSide(static_cast<DWORD>(selection->m_lColumn)) +
                      CSqlJointure::OperatorText(selection->m_wOperator) + selection->m_strValue +
                      (selection->m_wCloseParenthesis ? ")" : "");
        // A selection's connector links it to the one after it, so it is kept for the next turn
        // and that of the last selection is not printed. An empty connector counts as AND.
        connector = selection->m_strConnector.IsEmpty() ? GetDLLText(kAnd) : selection->m_strConnector;
    }
    // The keyword WHERE appears only if there is a condition, and the AND between the two groups
    // only if both have some.
    if (!joins.IsEmpty() || !selections.IsEmpty()) {
        text += kLineEnd + GetDLLText(kWhere) + kLineEnd + joins;
        if (!selections.IsEmpty()) {
            if (!joins.IsEmpty())
                text += " " + GetDLLText(kAnd) + kLineEnd;
            text += selections;
        }
    }
    return text + ";" + kLineEnd;
}

// --- Apply -----------------------------------------------------------------------------------

void CSqlViewDraft::ResolveEntry(DWORD entryNumber, LONG& object, LONG& attribute, CString& alias,
                                 CMessageObject** source)
{
    const CSqlAttribut* entry = FindAttribut(entryNumber);
    const CSqlTable* instance = TableOf(entry);
    CMessageObject* found = ObjectOf(instance);
    // The outputs are set in every case: an unknown entry gives zeros, an empty alias and a null
    // source.
    object = instance ? instance->m_lObject : 0;
    attribute = entry ? entry->m_lAttribute : 0;
    alias.Empty();
    // The alias is stored only where it differs from the table name. Load reverses this by putting
    // the object's name in place of an empty alias.
    if (instance && found && instance->m_strAlias != found->GetName())
        alias = instance->m_strAlias;
    // Besides resolving, this gathers each object used, once, in order of first use.
    // ApplySourceTables relies on the list.
    if (found && std::find(m_used.begin(), m_used.end(), found) == m_used.end())
        m_used.push_back(found);
    if (source)
        *source = found;
}

// Results, joins and selections must be applied before the source tables, since resolving their
// entries is what fills m_used. The list is emptied first so that nothing from an earlier run
// counts as used.
void CSqlViewDraft::Apply()
{
    if (!m_pView)
        return;
    if (m_pDocument)
        modeldoc::BeginUndo(m_pDocument, kUndoLabel);
    m_used.clear();
    ApplyResultColumns();
    ApplyJoins();
    ApplySelections();
    ApplySourceTables();
    RedrawViewFigure();
    // The question comes up only for a view that has stored text and is not marked as user SQL. It
    // is asked inside the undo block, so dropping the text belongs to the same undo step.
    if (!m_pView->IsUserSql() && !m_pView->GetStoredText().IsEmpty() && AskYesNo(kAskDropText))
        m_pView->SetSqlText(CString(), FALSE, nullptr);
    if (m_pDocument)
        modeldoc::EndUndo(m_pDocument, kUndoLabel);
}

void CSqlViewDraft::ApplyResultColumns()
{
    std::vector<CAttribut*> produced;
    int index = 0;
    for (DWORD number : m_resultOrder) {
        const CSqlAttribut* result = FindAttribut(number);
        if (!result)
            continue;
        CMessageObject* sourceObject = nullptr;
        CAttribut* origin = nullptr;
        CString alias;
        if (result->m_nSource != 0) {
            LONG objectId = 0;
            LONG attributeId = 0;
            ResolveEntry(result->m_nSource, objectId, attributeId, alias, &sourceObject);
            if (attributeId && m_pDocument)
                origin = DYNAMIC_DOWNCAST(CAttribut, modeldoc::FindById(m_pDocument, attributeId));
        }
        auto* sourceTable = DYNAMIC_DOWNCAST(CTable, sourceObject);
        CString name = result->m_strName;
        // A whole-table column has no name of its own: for a table with id 42 it becomes "(42)_*",
        // under which the next Apply finds the same attribute again.
        if (name.IsEmpty() && sourceTable)
            name.Format("(%lu)_*", static_cast<unsigned long>(sourceTable->GetId()));
        const CString fullName = m_pView->QualifyItemName(name);
        // An attribute of that name is reused and moved into place, so it remains the same object
        // in the model; only a missing one is created.
        CAttribut* column = m_pView->FindAttribute(fullName, FALSE);
        if (column && std::find(produced.begin(), produced.end(), column) != produced.end())
            column = nullptr; // two result columns never share one attribute
        if (column) {
            m_pView->MoveAttribute(column, index);
        } else {
            column = new CAttribut;
            column->SetName(fullName);
            if (m_pDocument)
                modeldoc::AddObject(m_pDocument, column);
            column->SetTable(m_pView);
            m_pView->InsertAttribute(index, column);
        }
        produced.push_back(column);
        // Both texts are cleared first because a reused attribute may change from expression to
        // table column or back, and must not keep the text of its former kind.
        column->SetExpression(CString());
        column->SetLogicalName(CString());
        if (sourceTable) {
            // Origin and source are set, and the column entered in their lists, only when they
            // change; applying an unaltered view therefore does not enter it twice. A null origin
            // with a source table marks a whole-table column, as Load expects.
            if (column->GetOriginAttribute() != origin) {
                column->SetOriginAttribute(origin);
                if (origin)
                    origin->InsertDerivedColumn(-1, column);
            }
            if (column->GetSourceTable() != sourceTable) {
                column->SetSourceTable(sourceTable);
                sourceTable->InsertLinkedAttributeCode(-1, column);
            }
            column->SetLogicalName(alias);
        } else {
            column->SetExpression(result->m_strExpression);
            column->SetSourceTable(nullptr);
            column->SetOriginAttribute(nullptr);
        }
        ApplyDisplayState(column, result->m_nDisplay);
        ++index;
    }
    // The leftover attributes are collected first and deleted in a second loop, so the list is not
    // altered while it is being walked.
    std::vector<CAttribut*> dropped;
    for (int position = m_pView->GetFirstAttributePos(); position >= 0;)
        if (CAttribut* column = m_pView->GetNextAttribute(position);
            column && std::find(produced.begin(), produced.end(), column) == produced.end())
            dropped.push_back(column);
    for (CAttribut* column : dropped) {
        if (m_pDocument)
            modeldoc::DeleteObject(m_pDocument, column, 99);
        else
            m_pView->RemoveAttribute(column);
    }
    m_pView->RefreshFigureRows();
}

void CSqlViewDraft::ApplyJoins()
{
    m_pView->PrepareModify();
    m_pView->ClearJoins();
    for (CSqlJointure* join : m_joins) {
        LONG first = 0;
        LONG second = 0;
        // The entry number is passed by value, so it stays readable while table and alias are
        // written into the join. The attribute id goes through a local and replaces the number
        // afterwards.
        ResolveEntry(static_cast<DWORD>(join->m_lFirstColumn), join->m_lFirstTable, first, join->m_strFirstAlias,
                     nullptr);
        ResolveEntry(static_cast<DWORD>(join->m_lSecondColumn), join->m_lSecondTable, second,
                     join->m_strSecondAlias, nullptr);
        join->m_lFirstColumn = first;
        join->m_lSecondColumn = second;
        m_pView->AddJoin(join);
    }
    // The pointers now belong to the view, so they are dropped without deleting. The draft has no
    // joins left after this.
    m_joins.clear();
}

void CSqlViewDraft::ApplySelections()
{
    m_pView->PrepareModify();
    m_pView->ClearSelections();
    // Same conversion as for joins: the entry number gives way to table id, attribute id and alias
    // before the view receives the object.
    for (CSqlSelection* selection : m_selections) {
        LONG column = 0;
        ResolveEntry(static_cast<DWORD>(selection->m_lColumn), selection->m_lTable, column, selection->m_strAlias,
                     nullptr);
        selection->m_lColumn = column;
        m_pView->AddSelection(selection);
    }
    m_selections.clear();
}

void CSqlViewDraft::ApplySourceTables()
{
    // The former tables are noted before any are inserted or removed, because both loops below
    // change the view's list.
    std::vector<CMessageObject*> former;
    for (int i = 0; i < m_pView->GetTableCodeCount(); ++i)
        if (CMessageObject* object = m_pView->GetTableCodeAt(i))
            former.push_back(object);
    // The link is kept on both sides: the view lists the table and the table lists the view.
    // Objects already listed are left as they are.
    for (CMessageObject* object : m_used)
        if (m_pView->FindTableCode(object->GetId()) < 0) {
            m_pView->InsertTableCode(-1, object);
            if (auto* table = DYNAMIC_DOWNCAST(CTable, object))
                table->InsertViewCode(-1, m_pView);
        }
    // Tables that no result, join or selection uses any more are unlinked on both sides, even if
    // the draft still shows an instance of them.
    for (CMessageObject* object : former)
        if (std::find(m_used.begin(), m_used.end(), object) == m_used.end()) {
            m_pView->RemoveTableCode(object);
            if (auto* table = DYNAMIC_DOWNCAST(CTable, object))
                table->RemoveViewCode(m_pView);
        }
}
