// SQL views with their columns, tables and joins; rules; tablespaces.

#include "platform/kx/KxStore.h"

using namespace kx;

namespace {

Vue* FindVue(int vue) { return At(Current().vues, vue); }

// Null when either the view or the column does not exist, so callers make one test for both.
VueColumn* FindColumn(int vue, int column)
{
    Vue* owner = FindVue(vue);
    return owner ? At(owner->columns, column) : nullptr;
}

// Answers a const pointer: a join is written once, by VRKXAddJoinVue, and then read.
const Join* FindJoin(int vue, int join)
{
    Vue* owner = FindVue(vue);
    return owner ? At(owner->joins, join) : nullptr;
}

Regle* FindRegle(int rule) { return At(Current().regles, rule); }

Tablespace* FindTablespace(int tablespace) { return At(Current().tablespaces, tablespace); }

// With both lengths known, differing ones are settled before any character is compared. Case is
// folded for A to Z alone, so "Client" equals "CLIENT" while accented letters must match exactly.
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Common body of the join readers. `member` picks the field and has to answer a reference into the
// join, so that Answer receives the stored text itself.
template <class F> const char* JoinText(int vue, int join, F member)
{
    return Safe("", [&] {
        const Join* item = FindJoin(vue, join);
        return item ? Answer(member(*item)) : "";
    });
}

// Serves both the options and the storage options of a tablespace: the caller chooses the list,
// and `value` chooses the option's value (true) or its code (false). A null list stands for a
// tablespace that does not exist and gives an empty text.
const char* OptionText(const std::vector<Option>* options, int option, bool value)
{
    return Safe("", [&] {
        const Option* item = options ? At(*options, option) : nullptr;
        return item ? Answer(value ? item->value : item->code) : "";
    });
}

// A null list, from a tablespace that does not exist, makes this do nothing. Options are appended
// without looking for the same code.
void AddOption(std::vector<Option>* options, const char* code, const char* value)
{
    Safe([&] {
        if (options)
            options->push_back(Option{Text(code), Text(value)});
    });
}

} // namespace

// --- SQL views ----------------------------------------------------------------------

int VRKXGetVuesCount() { return Count(Current().vues.size()); }

// The view starts empty and is then filled by its number: columns, tables and joins are added by
// their own functions below.
int VRKXCreateVue()
{
    return Safe(-1, [] { return Append(Current().vues); });
}

// Columns, tables and joins belong to their view and go with it. The numbers of views created
// afterwards start again at 0.
void VRKXDeleteAllVues() { Current().vues.clear(); }

const char* VRKXGetVueExtAttValue(int vue, short key, int)
{
    return Safe("", [&] {
        Vue* item = FindVue(vue);
        return GetValue(item ? &item->values : nullptr, key);
    });
}

void VRKXSetVueExtAttValue(int vue, short key, const char* text, int flag)
{
    Safe([&] {
        Vue* item = FindVue(vue);
        SetValue(item ? &item->values : nullptr, key, text, flag);
    });
}

short VRKXGetFirstVueExtAttKey(int vue)
{
    Vue* item = FindVue(vue);
    return FirstKey(item ? &item->values : nullptr);
}

short VRKXGetNextVueExtAttKey(int vue, short key)
{
    Vue* item = FindVue(vue);
    return NextKey(item ? &item->values : nullptr, key);
}

int VRKXIsUserSqlVue(int vue)
{
    Vue* item = FindVue(vue);
    return item && item->userSql ? 1 : 0;
}

// Independent of the SQL text: VRKXSetCodeSqlVue does not set this flag, and clearing the flag
// does not remove the text.
void VRKXSetUserSqlVue(int vue, int user)
{
    if (Vue* item = FindVue(vue))
        item->userSql = user != 0;
}

const char* VRKXGetCodeSqlVue(int vue)
{
    return Safe("", [&] {
        Vue* item = FindVue(vue);
        return item ? Answer(item->sql) : "";
    });
}

// Replaces the whole text; it is stored without being compared with the columns, tables and joins
// of the view.
void VRKXSetCodeSqlVue(int vue, const char* sql)
{
    Safe([&] {
        if (Vue* item = FindVue(vue))
            item->sql = Text(sql);
    });
}

// 0 for a view without the option and for a number that is no view.
int VRKXWithCheckOptionsVue(int vue)
{
    Vue* item = FindVue(vue);
    return item && item->checkOption ? 1 : 0;
}

void VRKXSetCheckOptionsVue(int vue, int check)
{
    if (Vue* item = FindVue(vue))
        item->checkOption = check != 0;
}

int VRKXGetVueAttributesCount(int vue)
{
    Vue* item = FindVue(vue);
    return item ? Count(item->columns.size()) : 0;
}

// Answers the position of the new column in its view, or −1 when there is no such view. Values are
// then written with VRKXSetAttributeVueExtAttValue, and the origin of the column with
// VRKXSetAttributeVueSource.
int VRKXCreateAttributeVue(int vue)
{
    return Safe(-1, [&] {
        Vue* item = FindVue(vue);
        return item ? Append(item->columns) : -1;
    });
}

const char* VRKXGetAttributeVueExtAttValue(int vue, int column, short key, int)
{
    return Safe("", [&] {
        VueColumn* item = FindColumn(vue, column);
        return GetValue(item ? &item->values : nullptr, key);
    });
}

void VRKXSetAttributeVueExtAttValue(int vue, int column, short key, const char* text, int flag)
{
    Safe([&] {
        VueColumn* item = FindColumn(vue, column);
        SetValue(item ? &item->values : nullptr, key, text, flag);
    });
}

short VRKXGetFirstAttributeVueExtAttKey(int vue, int column)
{
    VueColumn* item = FindColumn(vue, column);
    return FirstKey(item ? &item->values : nullptr);
}

short VRKXGetNextAttributeVueExtAttKey(int vue, int column, short key)
{
    VueColumn* item = FindColumn(vue, column);
    return NextKey(item ? &item->values : nullptr, key);
}

// The source, the alias and the table alias are fields of the column, apart from its keyed values,
// so a walk over the extended keys does not meet them.
const char* VRKXGetAssociatedAttributeVue(int vue, int column)
{
    return Safe("", [&] {
        VueColumn* item = FindColumn(vue, column);
        return item ? Answer(item->source) : "";
    });
}

const char* VRKXGetAliasAttributeVue(int vue, int column)
{
    return Safe("", [&] {
        VueColumn* item = FindColumn(vue, column);
        return item ? Answer(item->alias) : "";
    });
}

const char* VRKXGetAliasTableAttributeVue(int vue, int column)
{
    return Safe("", [&] {
        VueColumn* item = FindColumn(vue, column);
        return item ? Answer(item->tableAlias) : "";
    });
}

// Replaces all three texts at once. To change one of them, the caller reads the other two first
// and passes them again.
void VRKXSetAttributeVueSource(int vue, int column, const char* source, const char* alias, const char* tableAlias)
{
    Safe([&] {
        if (VueColumn* item = FindColumn(vue, column)) {
            item->source = Text(source);
            item->alias = Text(alias);
            item->tableAlias = Text(tableAlias);
        }
    });
}

int VRKXGetTableVueCount(int vue)
{
    Vue* item = FindVue(vue);
    return item ? Count(item->tables.size()) : 0;
}

// Positions follow the order in which VRKXAddTableInVue was called, with VRKXGetTableVueCount as
// the limit.
const char* VRKXGetTableFromVue(int vue, int position)
{
    return Safe("", [&] {
        Vue* item = FindVue(vue);
        const VueTable* table = item ? At(item->tables, position) : nullptr;
        return table ? Answer(table->name) : "";
    });
}

// Finds the table by name, ignoring case, and answers the alias of the first match. When a view
// holds the same table twice, with aliases "a" and "b", the answer is "a". An empty answer means
// no such table or one added without an alias.
const char* VRKXGetTableAliasVue(int vue, const char* table)
{
    return Safe("", [&] {
        Vue* item = FindVue(vue);
        // An empty name is refused here, as it would otherwise match a table stored with an empty
        // name.
        if (item == nullptr || table == nullptr || *table == '\0')
            return "";
        for (const VueTable& candidate : item->tables)
            if (SameIgnoringCase(candidate.name, table))
                return Answer(candidate.alias);
        return "";
    });
}

// The same table can be added more than once, as a view that joins a table to itself needs; the
// alias then tells the entries apart.
void VRKXAddTableInVue(int vue, const char* table, const char* alias)
{
    Safe([&] {
        if (Vue* item = FindVue(vue))
            item->tables.push_back(VueTable{Text(table), Text(alias)});
    });
}

int VRKXGetJoinVueCount(int vue)
{
    Vue* item = FindVue(vue);
    return item ? Count(item->joins.size()) : 0;
}

// Records one condition, first column against second column, and answers its position in the view,
// or −1 when there is no such view. Neither the tables named nor the balance of the parentheses is
// checked.
int VRKXAddJoinVue(int vue, const char* firstTable, const char* firstColumn, const char* comparison,
                   const char* secondTable, const char* secondColumn, int leftParentheses, int rightParentheses,
                   const char* logicalOperator)
{
    return Safe(-1, [&] {
        Vue* item = FindVue(vue);
        if (item == nullptr)
            return -1;
        // The order is the one Join expects, not that of the parameters: the logical operator
        // comes before the two parenthesis counts. As six of the values are texts, swapping two of
        // them would still compile.
        item->joins.push_back(Join{Text(firstTable), Text(firstColumn), Text(comparison), Text(secondTable),
                                   Text(secondColumn), Text(logicalOperator), leftParentheses, rightParentheses});
        return Count(item->joins.size()) - 1;
    });
}

// Answers the first table given to VRKXAddJoinVue. Despite the PK in the name, nothing checks that
// this side is a primary key.
const char* VRKXGetTableColumnPKJoinVue(int vue, int join)
{
    // The return type is spelled out to hand back a reference; without it the lambda would copy
    // the string and Answer would be given a temporary.
    return JoinText(vue, join, [](const Join& j) -> const std::string& { return j.firstTable; });
}

const char* VRKXGetColumnPKJoinVue(int vue, int join)
{
    return JoinText(vue, join, [](const Join& j) -> const std::string& { return j.firstColumn; });
}

// The FK readers give the second side of the condition, whichever key its column belongs to.
const char* VRKXGetTableColumnFKJoinVue(int vue, int join)
{
    return JoinText(vue, join, [](const Join& j) -> const std::string& { return j.secondTable; });
}

const char* VRKXGetColumnFKJoinVue(int vue, int join)
{
    return JoinText(vue, join, [](const Join& j) -> const std::string& { return j.secondColumn; });
}

const char* VRKXGetOperateurJoinVue(int vue, int join)
{
    return JoinText(vue, join, [](const Join& j) -> const std::string& { return j.comparison; });
}

const char* VRKXGetOperateurLogiqueVue(int vue, int join)
{
    return JoinText(vue, join, [](const Join& j) -> const std::string& { return j.logicalOperator; });
}

// 0 stands for no parenthesis as well as for no such join, so joins are walked up to
// VRKXGetJoinVueCount.
int VRKXGetLPVue(int vue, int join)
{
    const Join* item = FindJoin(vue, join);
    return item ? item->leftParentheses : 0;
}

int VRKXGetRPVue(int vue, int join)
{
    const Join* item = FindJoin(vue, join);
    return item ? item->rightParentheses : 0;
}

// --- Rules --------------------------------------------------------------------------

int VRKXGetReglesCount() { return Count(Current().regles.size()); }

int VRKXCreateRegle()
{
    return Safe(-1, [] { return Append(Current().regles); });
}

// Drops every rule with its source and attribute codes; the numbers held by callers become
// invalid.
void VRKXDeleteAllRegles() { Current().regles.clear(); }

const char* VRKXGetRegleExtAttValue(int rule, short key, int)
{
    return Safe("", [&] {
        Regle* item = FindRegle(rule);
        return GetValue(item ? &item->values : nullptr, key);
    });
}

void VRKXSetRegleExtAttValue(int rule, short key, const char* text, int flag)
{
    Safe([&] {
        Regle* item = FindRegle(rule);
        SetValue(item ? &item->values : nullptr, key, text, flag);
    });
}

const char* VRKXGetCodeSourceRegle(int rule)
{
    return Safe("", [&] {
        Regle* item = FindRegle(rule);
        return item ? Answer(item->source) : "";
    });
}

// The source is a field of the rule, apart from the keyed values, and each call replaces it whole.
void VRKXSetCodeSourceRegle(int rule, const char* source)
{
    Safe([&] {
        if (Regle* item = FindRegle(rule))
            item->source = Text(source);
    });
}

// 0 is also the answer for a number that is no rule, so it does not prove that the rule exists.
int VRKXGetTypeRegle(int rule)
{
    Regle* item = FindRegle(rule);
    return item ? item->ruleKind : 0;
}

int VRKXGetTypeImplementation(int rule)
{
    Regle* item = FindRegle(rule);
    return item ? item->implementationKind : 0;
}

// Both kinds are written together and stored as given, with no check of their range. To change
// one, the other has to be passed again.
void VRKXSetTypesRegle(int rule, int ruleKind, int implementationKind)
{
    if (Regle* item = FindRegle(rule)) {
        item->ruleKind = ruleKind;
        item->implementationKind = implementationKind;
    }
}

const char* VRKXGetRegleTableRef(int rule)
{
    return Safe("", [&] {
        Regle* item = FindRegle(rule);
        return item ? Answer(item->table) : "";
    });
}

// Refers to the table by a text and not by its number, so deleting another table, which renumbers,
// does not affect the rule.
void VRKXSetRegleTableRef(int rule, const char* table)
{
    Safe([&] {
        if (Regle* item = FindRegle(rule))
            item->table = Text(table);
    });
}

int VRKXGetReglesAttributsRefCount(int rule)
{
    Regle* item = FindRegle(rule);
    return item ? Count(item->attributes.size()) : 0;
}

const char* VRKXGetRegleAttributRef(int rule, int position)
{
    return Safe("", [&] {
        Regle* item = FindRegle(rule);
        const std::string* attribute = item ? At(item->attributes, position) : nullptr;
        return attribute ? Answer(attribute) : "";
    });
}

// Attribute codes pile up in the order of the calls, duplicates included; there is no check that
// the rule's table has them.
void VRKXAddRegleAttributRef(int rule, const char* attribute)
{
    Safe([&] {
        if (Regle* item = FindRegle(rule))
            item->attributes.push_back(Text(attribute));
    });
}

// --- Tablespaces --------------------------------------------------------------------

int VRKXGetTablespacesCount() { return Count(Current().tablespaces.size()); }

// Takes the code at creation, whereas tables and types receive theirs through key 1. The code is a
// plain field and there are no keyed values here.
int VRKXCreateTablespace(const char* code)
{
    return Safe(-1, [&] {
        const int index = Append(Current().tablespaces);
        // Append has put the new tablespace at the end of the list, so back() is the one just
        // created.
        Current().tablespaces.back()->code = Text(code);
        return index;
    });
}

void VRKXDeleteAllTablespaces() { Current().tablespaces.clear(); }

const char* VRKXGetTablespaceCode(int tablespace)
{
    return Safe("", [&] {
        Tablespace* item = FindTablespace(tablespace);
        return item ? Answer(item->code) : "";
    });
}

int VRKXGetTablespaceOptionsCount(int tablespace)
{
    Tablespace* item = FindTablespace(tablespace);
    return item ? Count(item->options.size()) : 0;
}

// A tablespace that does not exist is passed on as a null list, which OptionText turns into an
// empty text.
const char* VRKXGetTablespaceOptionCode(int tablespace, int option)
{
    Tablespace* item = FindTablespace(tablespace);
    return OptionText(item ? &item->options : nullptr, option, false);
}

const char* VRKXGetTablespaceOptionValeur(int tablespace, int option)
{
    Tablespace* item = FindTablespace(tablespace);
    return OptionText(item ? &item->options : nullptr, option, true);
}

// Goes to the general options; VRKXAddTablespaceStorageOption fills a second, separate list.
void VRKXAddTablespaceOption(int tablespace, const char* code, const char* value)
{
    Tablespace* item = FindTablespace(tablespace);
    AddOption(item ? &item->options : nullptr, code, value);
}

// Counts the storage list alone. A position valid here says nothing about the general options: a
// tablespace can have three of one and none of the other.
int VRKXGetTablespaceStorageOptionsCount(int tablespace)
{
    Tablespace* item = FindTablespace(tablespace);
    return item ? Count(item->storage.size()) : 0;
}

const char* VRKXGetTablespaceStorageOptionCode(int tablespace, int option)
{
    Tablespace* item = FindTablespace(tablespace);
    return OptionText(item ? &item->storage : nullptr, option, false);
}

const char* VRKXGetTablespaceStorageOptionValeur(int tablespace, int option)
{
    Tablespace* item = FindTablespace(tablespace);
    return OptionText(item ? &item->storage : nullptr, option, true);
}

// Does nothing for a number that is no tablespace. An option is kept as a pair, so its code and
// value are read back at the same position.
void VRKXAddTablespaceStorageOption(int tablespace, const char* code, const char* value)
{
    Tablespace* item = FindTablespace(tablespace);
    AddOption(item ? &item->storage : nullptr, code, value);
}
