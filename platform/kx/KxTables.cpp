// Tables and what they hold: attributes with their coded values, indexes
// with their columns, primary, foreign and alternate keys, storage.

#include "platform/kx/KxStore.h"

#include <string_view>

using namespace kx;

namespace {

// Null for a number that is no table. The functions below turn that null into their neutral
// answer: −1, 0 or an empty text.
Table* FindTable(int table) { return At(Current().tables, table); }

// Null in two cases, no such table or a table without a primary key; callers cannot tell which.
Key* FindPK(int table)
{
    Table* owner = FindTable(table);
    return owner ? owner->primaryKey.get() : nullptr;
}

ForeignKey* FindFK(int table, int fk)
{
    Table* owner = FindTable(table);
    return owner ? At(owner->foreignKeys, fk) : nullptr;
}

// Alternate keys are of the same type as the primary key, so their values and member codes are
// read and written the same way; what differs is that a table can hold several, told apart by
// position.
Key* FindAK(int table, int ak)
{
    Table* owner = FindTable(table);
    return owner ? At(owner->alternateKeys, ak) : nullptr;
}

// The first object whose key 1 is `code`, else −1. An empty code is not set,
// so no object has it.
template <class T> int FindByCode(const std::vector<std::unique_ptr<T>>& items, const char* code)
{
    if (code == nullptr || *code == '\0')
        return -1;
    // The pending lists can have empty slots, hence the test before reading. The comparison is
    // exact, including case, and the lowest position wins: with the same code at 1 and 3 the
    // answer is 1.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) {
            const std::string* value = items[i]->values.Find(1);
            if (value && *value == code)
                return static_cast<int>(i);
        }
    return -1;
}

// Moves the pending object into `target`; answers its index there.
template <class T>
int Attach(std::vector<std::unique_ptr<T>>& pending, int handle, std::vector<std::unique_ptr<T>>& target)
{
    // Covers a handle outside the list as well as a slot already emptied, so the cast to size_t
    // below sees valid positions alone. The same handle therefore cannot be attached twice: the
    // second call answers −1.
    if (At(pending, handle) == nullptr)
        return -1;
    // The append comes before the release. If growing `target` throws, the object has not been
    // moved yet and stays pending under its handle.
    target.push_back(std::move(pending[static_cast<size_t>(handle)]));
    Release(pending, handle);
    // The object went to the end, so its position is the new size less one: a table with three
    // attributes answers 3 for the fourth.
    return Count(target.size()) - 1;
}

// Shared by the primary, foreign and alternate key readers, which pass null when the key does not
// exist. An empty answer can also be a stored empty code, so a caller walks positions below the
// matching count rather than stopping at the first empty text.
const char* CodeAt(const std::vector<std::string>* codes, int position)
{
    if (codes == nullptr)
        return "";
    const std::string* code = At(*codes, position);
    return code ? Answer(code) : "";
}

// Reads one coded value into the caller's buffer, which must have room for the 1024 bytes given as
// the bound. Answers 1 when a value was copied, 0 when the attribute or the position does not
// exist or the buffer is null.
int GetCoded(const std::vector<std::string>* values, int position, char* buffer)
{
    // Emptied before the lookup, so that a failed read does not leave the text of the previous
    // call in a buffer reused in a loop.
    CopyBounded(std::string(), buffer, 1024);
    const std::string* value = values ? At(*values, position) : nullptr;
    if (value == nullptr)
        return 0;
    CopyBounded(*value, buffer, 1024);
    return buffer ? 1 : 0;
}

} // namespace

// --- Tables -------------------------------------------------------------------------

int VRKXGetTablesCount() { return Count(Current().tables.size()); }

// Leaves the lookup by code alone: a table enters it when its key 1 is written, or when the lookup
// is next rebuilt.
int VRKXCreateTable()
{
    return Safe(-1, [] { return Append(Current().tables); });
}

// Closes the gap, so tables behind the deleted one move down by one and numbers held by a caller
// must be adjusted likewise. With current table 4, deleting 2 makes it 3, deleting 4 makes it −1,
// and deleting 5 leaves it at 4.
void VRKXDeleteTable(int table)
{
    Safe([&] {
        List& list = Current();
        if (!Erase(list.tables, table))
            return;
        // The lookup holds table numbers, and those above the deleted one are now off by one.
        // Marking it stale puts the rebuild off to the next search, so a run of deletions costs
        // one rebuild.
        list.tablesByCodeStale = true;
        // The current table follows the renumbering.
        if (list.currentTable == table)
            list.currentTable = -1;
        else if (list.currentTable > table)
            --list.currentTable;
    });
}

// Also drops the pending attributes and indexes, so handles obtained with table −1 before this
// call must not be used after it.
void VRKXDeleteAllTables()
{
    Safe([] {
        List& list = Current();
        list.tables.clear();
        list.tablesByCode.clear();
        // An empty lookup agrees with an empty list, so no rebuild is due, even if one was before.
        list.tablesByCodeStale = false;
        list.pendingAttributes.clear();
        list.pendingIndexes.clear();
        list.currentTable = -1;
    });
}

// Searches by exact code through a map from code to the numbers of the tables that have it.
// Keeping a set of numbers per code lets two tables share a code: when one of them is recoded, the
// other is still found.
int VRKXFindIndexTable(const char* code)
{
    return Safe(-1, [&] {
        if (code == nullptr || *code == '\0')
            return -1;
        List& list = Current();
        // Rebuilt from key 1 of the tables, which is the authority; the map is merely derived from
        // it. The flag is cleared after the loop, so a rebuild that throws halfway stays stale and
        // the next search starts again from an empty map.
        if (list.tablesByCodeStale) {
            list.tablesByCode.clear();
            for (size_t i = 0; i < list.tables.size(); ++i)
                if (const std::string* value = list.tables[i]->values.Find(1))
                    list.tablesByCode[*value].insert(static_cast<int>(i));
            list.tablesByCodeStale = false;
        }
        const auto found = list.tablesByCode.find(std::string_view(code));
        // A code without an entry and one whose set has become empty both mean no table.
        return found == list.tablesByCode.end() || found->second.empty() ? -1 : *found->second.begin();
    });
}

void VRKXSetCurrentTableIndex(int table)
{
    // Anything that is no table is none.
    Current().currentTable = FindTable(table) ? table : -1;
}

int VRKXGetCurrentTableIndex() { return Current().currentTable; }

const char* VRKXGetTableExtAttValue(int table, short key, int)
{
    return Safe("", [&] {
        Table* owner = FindTable(table);
        return GetValue(owner ? &owner->values : nullptr, key);
    });
}

// Key 1 is the code that VRKXFindIndexTable searches, so writing it must also move the table in
// the lookup. Recoding table 3 from "A" to "B" takes 3 out of the set of "A", drops that entry if
// nothing is left in it, adds 3 under "B", then stores the value.
void VRKXSetTableExtAttValue(int table, short key, const char* text, int flag)
{
    Safe([&] {
        Table* owner = FindTable(table);
        if (owner == nullptr)
            return;
        // Other keys are not indexed and go straight to the values.
        if (key != 1) {
            owner->values.Set(key, text, flag);
            return;
        }
        List& list = Current();
        try {
            // A stale lookup is not patched, since the next search rebuilds it from the values
            // anyway, including the one written below.
            if (!list.tablesByCodeStale) {
                // The old code is read from the values, so this must run before the Set below
                // replaces it; otherwise the table would stay listed under its former code.
                if (const std::string* before = owner->values.Find(1)) {
                    const auto entry = list.tablesByCode.find(*before);
                    // The entry goes when its last table leaves; while another table still has the
                    // same code, it stays.
                    if (entry != list.tablesByCode.end() && entry->second.erase(table) && entry->second.empty())
                        list.tablesByCode.erase(entry);
                }
                // An empty code counts as not set and is not entered, which matches the search
                // refusing an empty code.
                if (text != nullptr && *text != '\0')
                    list.tablesByCode[text].insert(table);
            }
            owner->values.Set(key, text, flag);
        } catch (...) {
            // A throw can come between the removal, the insertion and the write, leaving lookup
            // and values in disagreement. Marking the lookup stale makes the values decide again,
            // and the exception goes on to the enclosing Safe.
            list.tablesByCodeStale = true;
            throw;
        }
    });
}

// Starts a walk over the table's extended keys. VRKXGetNextTableExtAttKey continues it from the
// key last answered, which the caller keeps and passes back.
short VRKXGetFirstTableExtAttKey(int table)
{
    Table* owner = FindTable(table);
    return FirstKey(owner ? &owner->values : nullptr);
}

short VRKXGetNextTableExtAttKey(int table, short key)
{
    Table* owner = FindTable(table);
    return NextKey(owner ? &owner->values : nullptr, key);
}

// Any nonzero value sets the flag and zero clears it; a number that is no table is ignored.
void VRKXSetTableModified(int table, int modified)
{
    if (Table* owner = FindTable(table))
        owner->modified = modified != 0;
}

int VRKXIsTableModified(int table)
{
    Table* owner = FindTable(table);
    return owner && owner->modified ? 1 : 0;
}

// --- Attributes ---------------------------------------------------------------------

int VRKXGetTableAttributesCount(int table)
{
    // Table −1 stands for the pending list, which holds attributes created before they belong to a
    // table. The answer is the size of that list, and a position below it can be an empty slot.
    if (table == -1)
        return Count(Current().pendingAttributes.size());
    Table* owner = FindTable(table);
    return owner ? Count(owner->attributes.size()) : 0;
}

// With −1 the answer is a pending handle, to be filled and then passed to VRKXSetAttributeInTable;
// with a table it is the position in that table. −1 as an answer means that nothing was created.
int VRKXCreateAttribute(int table)
{
    return Safe(-1, [&] {
        if (table == -1)
            return Append(Current().pendingAttributes);
        Table* owner = FindTable(table);
        return owner ? Append(owner->attributes) : -1;
    });
}

// The two branches differ in what happens to the others. Removing a pending attribute leaves the
// remaining handles as they are, while removing one from a table moves the attributes behind it
// down by one: after deleting 1, the former 2 is 1.
void VRKXDeleteAttribute(int table, int attribute)
{
    Safe([&] {
        if (table == -1) {
            Release(Current().pendingAttributes, attribute);
            return;
        }
        if (Table* owner = FindTable(table))
            Erase(owner->attributes, attribute);
    });
}

// Moves the attribute to the end of the table and answers its new position, which replaces the
// handle from then on. When the table does not exist the answer is −1 and the attribute stays
// pending.
int VRKXSetAttributeInTable(int table, int pendingAttribute)
{
    return Safe(-1, [&] {
        Table* owner = FindTable(table);
        return owner ? Attach(Current().pendingAttributes, pendingAttribute, owner->attributes) : -1;
    });
}

// Scans the list on each call, unlike the search for tables, so there is no lookup to keep in step
// when an attribute is recoded.
int VRKXFindIndexAttribute(int table, const char* code)
{
    return Safe(-1, [&] {
        if (table == -1)
            return FindByCode(Current().pendingAttributes, code);
        Table* owner = FindTable(table);
        return owner ? FindByCode(owner->attributes, code) : -1;
    });
}

const char* VRKXGetAttributeExtAttValue(int table, int attribute, short key, int)
{
    return Safe("", [&] {
        Attribute* item = FindAttribute(table, attribute);
        return GetValue(item ? &item->values : nullptr, key);
    });
}

void VRKXSetAttributeExtAttValue(int table, int attribute, short key, const char* text, int flag)
{
    Safe([&] {
        Attribute* item = FindAttribute(table, attribute);
        SetValue(item ? &item->values : nullptr, key, text, flag);
    });
}

short VRKXGetFirstAttributeExtAttKey(int table, int attribute)
{
    Attribute* item = FindAttribute(table, attribute);
    return FirstKey(item ? &item->values : nullptr);
}

short VRKXGetNextAttributeExtAttKey(int table, int attribute, short key)
{
    Attribute* item = FindAttribute(table, attribute);
    return NextKey(item ? &item->values : nullptr, key);
}

void VRKXSetAttributeModified(int table, int attribute, int modified)
{
    if (Attribute* item = FindAttribute(table, attribute))
        item->modified = modified != 0;
}

int VRKXIsAttributeModified(int table, int attribute)
{
    Attribute* item = FindAttribute(table, attribute);
    return item && item->modified ? 1 : 0;
}

int VRKXGetValeursCodeesCount(int table, int attribute)
{
    Attribute* item = FindAttribute(table, attribute);
    return item ? Count(item->codedValues.size()) : 0;
}

// Positions run from 0 to VRKXGetValeursCodeesCount less one. The buffer needs room for 1024
// bytes, and it comes back empty when there is no such value.
int VRKXGetValeurCodee(int table, int attribute, int position, char* buffer)
{
    Attribute* item = FindAttribute(table, attribute);
    return GetCoded(item ? &item->codedValues : nullptr, position, buffer);
}

// Appends without looking for duplicates, so the order of the calls is the order in which the
// values are read back.
void VRKXAddValeurCodee(int table, int attribute, const char* code)
{
    Safe([&] {
        if (Attribute* item = FindAttribute(table, attribute))
            item->codedValues.push_back(Text(code));
    });
}

// --- Indexes ------------------------------------------------------------------------

int VRKXGetTableIndexesCount(int table)
{
    // Pending indexes have a list of their own: handle 0 here and handle 0 among the pending
    // attributes are different objects.
    if (table == -1)
        return Count(Current().pendingIndexes.size());
    Table* owner = FindTable(table);
    return owner ? Count(owner->indexes.size()) : 0;
}

int VRKXCreateIndex(int table)
{
    return Safe(-1, [&] {
        if (table == -1)
            return Append(Current().pendingIndexes);
        Table* owner = FindTable(table);
        return owner ? Append(owner->indexes) : -1;
    });
}

// As with attributes, deleting from a table renumbers the indexes behind, while releasing a
// pending one does not.
void VRKXDeleteIndex(int table, int index)
{
    Safe([&] {
        if (table == -1) {
            Release(Current().pendingIndexes, index);
            return;
        }
        if (Table* owner = FindTable(table))
            Erase(owner->indexes, index);
    });
}

// The index takes its columns, values and modified flag along, since the object itself changes
// owner and is not copied.
int VRKXSetIndexInTable(int table, int pendingIndex)
{
    return Safe(-1, [&] {
        Table* owner = FindTable(table);
        return owner ? Attach(Current().pendingIndexes, pendingIndex, owner->indexes) : -1;
    });
}

const char* VRKXGetIndexExtAttValue(int table, int index, short key, int)
{
    return Safe("", [&] {
        Index* item = FindIndex(table, index);
        return GetValue(item ? &item->values : nullptr, key);
    });
}

void VRKXSetIndexExtAttValue(int table, int index, short key, const char* text, int flag)
{
    Safe([&] {
        Index* item = FindIndex(table, index);
        SetValue(item ? &item->values : nullptr, key, text, flag);
    });
}

short VRKXGetFirstIndexExtAttKey(int table, int index)
{
    Index* item = FindIndex(table, index);
    return FirstKey(item ? &item->values : nullptr);
}

short VRKXGetNextIndexExtAttKey(int table, int index, short key)
{
    Index* item = FindIndex(table, index);
    return NextKey(item ? &item->values : nullptr, key);
}

void VRKXSetIndexModified(int table, int index, int modified)
{
    if (Index* item = FindIndex(table, index))
        item->modified = modified != 0;
}

int VRKXIsIndexModified(int table, int index)
{
    Index* item = FindIndex(table, index);
    return item && item->modified ? 1 : 0;
}

int VRKXGetIndexAttributesCount(int table, int index)
{
    Index* item = FindIndex(table, index);
    return item ? Count(item->members.size()) : 0;
}

const char* VRKXGetAttributeIndexCode(int table, int index, int position)
{
    return Safe("", [&] {
        Index* item = FindIndex(table, index);
        const IndexMember* member = item ? At(item->members, position) : nullptr;
        return member ? Answer(member->code) : "";
    });
}

// 0 means descending, but also no such index or position, so the position should be checked
// against VRKXGetIndexAttributesCount first.
int VRKXIsAttributeIndexAscending(int table, int index, int position)
{
    Index* item = FindIndex(table, index);
    const IndexMember* member = item ? At(item->members, position) : nullptr;
    return member && member->ascending ? 1 : 0;
}

// Columns are kept in the order they are added. The column is recorded by its code and not by its
// position, so deleting another attribute does not disturb it; the code is not checked against the
// table's attributes.
void VRKXAddAttributeIndex(int table, int index, const char* code, int ascending)
{
    Safe([&] {
        if (Index* item = FindIndex(table, index))
            item->members.push_back(IndexMember{Text(code), ascending != 0});
    });
}

// --- Primary key --------------------------------------------------------------------

int VRKXCreatePK(int table)
{
    // Can be repeated: an existing key is kept with its members and values, and the answer is
    // again 0. That 0 means success and is not a position, since a table has one primary key at
    // most; −1 means there is no such table.
    return Safe(-1, [&] {
        Table* owner = FindTable(table);
        if (owner == nullptr)
            return -1;
        if (!owner->primaryKey)
            owner->primaryKey = std::make_unique<Key>();
        return 0;
    });
}

int VRKXTableHavePrimayKey(int table) { return FindPK(table) ? 1 : 0; }

// Needs a prior VRKXCreatePK. Without a key the code is dropped and the caller gets no sign of it,
// as the function answers nothing.
void VRKXAddAttributeInPK(int table, const char* code)
{
    Safe([&] {
        if (Key* key = FindPK(table))
            key->members.push_back(Text(code));
    });
}

int VRKXGetPKAttributesCount(int table)
{
    Key* key = FindPK(table);
    return key ? Count(key->members.size()) : 0;
}

const char* VRKXGetPKAttributeCode(int table, int position)
{
    return Safe("", [&] {
        Key* key = FindPK(table);
        return CodeAt(key ? &key->members : nullptr, position);
    });
}

const char* VRKXGetPKExtAttValue(int table, short key, int)
{
    return Safe("", [&] {
        Key* pk = FindPK(table);
        return GetValue(pk ? &pk->values : nullptr, key);
    });
}

void VRKXSetPKExtAttValue(int table, short key, const char* text, int flag)
{
    Safe([&] {
        Key* pk = FindPK(table);
        SetValue(pk ? &pk->values : nullptr, key, text, flag);
    });
}

short VRKXGetFirstPKExtAttKey(int table)
{
    Key* pk = FindPK(table);
    return FirstKey(pk ? &pk->values : nullptr);
}

short VRKXGetNextPKExtAttKey(int table, short key)
{
    Key* pk = FindPK(table);
    return NextKey(pk ? &pk->values : nullptr, key);
}

// --- Foreign keys -------------------------------------------------------------------

int VRKXGetTableFKCount(int table)
{
    Table* owner = FindTable(table);
    return owner ? Count(owner->foreignKeys.size()) : 0;
}

int VRKXCreateFK(int table)
{
    return Safe(-1, [&] {
        Table* owner = FindTable(table);
        return owner ? Append(owner->foreignKeys) : -1;
    });
}

// Searches the foreign keys by their own code, key 1, and not by the code of the table they refer
// to.
int VRKXFindIndexFK(int table, const char* code)
{
    return Safe(-1, [&] {
        Table* owner = FindTable(table);
        return owner ? FindByCode(owner->foreignKeys, code) : -1;
    });
}

const char* VRKXGetFKExtAttValue(int table, int fk, short key, int)
{
    return Safe("", [&] {
        ForeignKey* item = FindFK(table, fk);
        return GetValue(item ? &item->values : nullptr, key);
    });
}

void VRKXSetFKExtAttValue(int table, int fk, short key, const char* text, int flag)
{
    Safe([&] {
        ForeignKey* item = FindFK(table, fk);
        SetValue(item ? &item->values : nullptr, key, text, flag);
    });
}

short VRKXGetFirstFKExtAttKey(int table, int fk)
{
    ForeignKey* item = FindFK(table, fk);
    return FirstKey(item ? &item->values : nullptr);
}

short VRKXGetNextFKExtAttKey(int table, int fk, short key)
{
    ForeignKey* item = FindFK(table, fk);
    return NextKey(item ? &item->values : nullptr, key);
}

// The referenced table is held as a code, so it survives the renumbering that VRKXDeleteTable
// causes. VRKXFindIndexTable turns it into a table number, or −1 when no such table is in the
// store.
const char* VRKXGetFKTableRefCode(int table, int fk)
{
    return Safe("", [&] {
        ForeignKey* item = FindFK(table, fk);
        return item ? Answer(item->referencedTable) : "";
    });
}

void VRKXSetFKTableRefCode(int table, int fk, const char* code)
{
    Safe([&] {
        if (ForeignKey* item = FindFK(table, fk))
            item->referencedTable = Text(code);
    });
}

// Fills two separate lists, and the second grows only when a referenced code is given. After the
// couples ("A", "X") and ("B", "") the key has two codes and one referenced code, which is why
// each list has its own count.
void VRKXAddCoupleAttributesInFK(int table, int fk, const char* code, const char* referencedCode)
{
    Safe([&] {
        ForeignKey* item = FindFK(table, fk);
        if (item == nullptr)
            return;
        item->codes.push_back(Text(code));
        if (referencedCode != nullptr && *referencedCode != '\0')
            item->referencedCodes.push_back(referencedCode);
    });
}

int VRKXGetFKAttributesCount(int table, int fk)
{
    ForeignKey* item = FindFK(table, fk);
    return item ? Count(item->codes.size()) : 0;
}

const char* VRKXGetFKAttributeCode(int table, int fk, int position)
{
    return Safe("", [&] {
        ForeignKey* item = FindFK(table, fk);
        return CodeAt(item ? &item->codes : nullptr, position);
    });
}

// Can be lower than VRKXGetFKAttributesCount, so the referenced codes are walked with this count.
int VRKXGetFKRefAttributesCount(int table, int fk)
{
    ForeignKey* item = FindFK(table, fk);
    return item ? Count(item->referencedCodes.size()) : 0;
}

const char* VRKXGetFKRefAttributeCode(int table, int fk, int position)
{
    return Safe("", [&] {
        ForeignKey* item = FindFK(table, fk);
        return CodeAt(item ? &item->referencedCodes : nullptr, position);
    });
}

// --- Alternate keys -----------------------------------------------------------------

int VRKXGetTableAKCount(int table)
{
    Table* owner = FindTable(table);
    return owner ? Count(owner->alternateKeys.size()) : 0;
}

// Adds another key on every call, unlike VRKXCreatePK, and answers its position, which the
// functions below take as `ak`.
int VRKXCreateAK(int table)
{
    return Safe(-1, [&] {
        Table* owner = FindTable(table);
        return owner ? Append(owner->alternateKeys) : -1;
    });
}

const char* VRKXGetAKExtAttValue(int table, int ak, short key, int)
{
    return Safe("", [&] {
        Key* item = FindAK(table, ak);
        return GetValue(item ? &item->values : nullptr, key);
    });
}

void VRKXSetAKExtAttValue(int table, int ak, short key, const char* text, int flag)
{
    Safe([&] {
        Key* item = FindAK(table, ak);
        SetValue(item ? &item->values : nullptr, key, text, flag);
    });
}

short VRKXGetFirstAKExtAttKey(int table, int ak)
{
    Key* item = FindAK(table, ak);
    return FirstKey(item ? &item->values : nullptr);
}

short VRKXGetNextAKExtAttKey(int table, int ak, short key)
{
    Key* item = FindAK(table, ak);
    return NextKey(item ? &item->values : nullptr, key);
}

void VRKXAddAttributeInAK(int table, int ak, const char* code)
{
    Safe([&] {
        if (Key* item = FindAK(table, ak))
            item->members.push_back(Text(code));
    });
}

int VRKXGetAKAttributesCount(int table, int ak)
{
    Key* item = FindAK(table, ak);
    return item ? Count(item->members.size()) : 0;
}

const char* VRKXGetAKAttributeCode(int table, int ak, int position)
{
    return Safe("", [&] {
        Key* item = FindAK(table, ak);
        return CodeAt(item ? &item->members : nullptr, position);
    });
}

// --- Storage of a table -------------------------------------------------------------

const char* VRKXGetTableTablespace(int table)
{
    return Safe("", [&] {
        Table* owner = FindTable(table);
        return owner ? Answer(owner->tablespace) : "";
    });
}

// Held as a text on the table; nothing here checks that the store has a tablespace of that code.
void VRKXSetTableTablespace(int table, const char* tablespace)
{
    Safe([&] {
        if (Table* owner = FindTable(table))
            owner->tablespace = Text(tablespace);
    });
}

int VRKXGetTableStorageOptionsCount(int table)
{
    Table* owner = FindTable(table);
    return owner ? Count(owner->storage.size()) : 0;
}

// Code and value of an option are read by the same position, with VRKXGetTableStorageOptionsCount
// as the limit.
const char* VRKXGetTableDefaultStorageOptionCode(int table, int option)
{
    return Safe("", [&] {
        Table* owner = FindTable(table);
        const Option* item = owner ? At(owner->storage, option) : nullptr;
        return item ? Answer(item->code) : "";
    });
}

const char* VRKXGetTableDefaultStorageOptionValeur(int table, int option)
{
    return Safe("", [&] {
        Table* owner = FindTable(table);
        const Option* item = owner ? At(owner->storage, option) : nullptr;
        return item ? Answer(item->value) : "";
    });
}

// Appends even when the code is already there, so a repeated code gives two options and does not
// replace the first.
void VRKXAddTableStorageOption(int table, const char* code, const char* value)
{
    Safe([&] {
        if (Table* owner = FindTable(table))
            owner->storage.push_back(Option{Text(code), Text(value)});
    });
}
