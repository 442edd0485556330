#pragma once
// The objects KX holds, one store per model list, and the helpers every
// operation shares. Internal to platform/kx: callers go through KX.h.

#include "platform/kx/KX.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string>
#include <vector>

namespace kx {

// The texts of one object under their 16-bit keys, each with the kind of its
// last write (standard or extended). An empty text is "not set": writing one
// removes the key, so that walks and dumps never show it.
class Values {
public:
    struct Entry {
        short key;
        bool standard;
        std::string text;
    };

    const std::string* Find(short key) const;
    void Set(short key, const char* text, int flag);
    // The extended keys in ascending order; −1 ends the walk (and is never
    // walked itself, since it could not be told from the end).
    short FirstExtended() const;
    short NextExtended(short key) const;
    const std::vector<Entry>& All() const { return m_entries; }

private:
    // Sorted by key: an object holds a score of keys, and a vector costs a
    // few allocations where a tree costs one a key.
    std::vector<Entry> m_entries;
};

struct Option {
    std::string code, value;
};

struct Attribute {
    Values values;
    bool modified = false;
    std::vector<std::string> codedValues;
};

struct IndexMember {
    std::string code;
    bool ascending = true;
};

struct Index {
    Values values;
    bool modified = false;
    std::vector<IndexMember> members;
};

// A primary or alternate key.
struct Key {
    Values values;
    std::vector<std::string> members;
};

struct ForeignKey {
    Values values;
    std::string referencedTable;
    std::vector<std::string> codes;
    std::vector<std::string> referencedCodes;
};

struct Table {
    Values values;
    bool modified = false;
    std::vector<std::unique_ptr<Attribute>> attributes;
    std::vector<std::unique_ptr<Index>> indexes;
    std::unique_ptr<Key> primaryKey;
    std::vector<std::unique_ptr<ForeignKey>> foreignKeys;
    std::vector<std::unique_ptr<Key>> alternateKeys;
    std::string tablespace;
    std::vector<Option> storage;
};

struct UserType {
    Values values;
    bool modified = false;
    std::vector<std::string> codedValues;
};

struct Document {
    Values values;
};

struct VueColumn {
    Values values;
    std::string source, alias, tableAlias;
};

struct VueTable {
    std::string name, alias;
};

struct Join {
    std::string firstTable, firstColumn, comparison, secondTable, secondColumn, logicalOperator;
    int leftParentheses = 0, rightParentheses = 0;
};

struct Vue {
    Values values;
    bool userSql = false;
    bool checkOption = false;
    std::string sql;
    std::vector<std::unique_ptr<VueColumn>> columns;
    std::vector<VueTable> tables;
    std::vector<Join> joins;
};

struct Regle {
    Values values;
    std::string source;
    int ruleKind = 0, implementationKind = 0;
    std::string table;
    std::vector<std::string> attributes;
};

struct Tablespace {
    std::string code;
    std::vector<Option> options;
    std::vector<Option> storage;
};

// One model list. Objects are held by pointer so that growing a list never
// moves them.
struct List {
    std::vector<std::unique_ptr<Table>> tables;
    // The tables by code, so that finding one does not read every table (a
    // hand-over or a reverse run finds a table per statement or key). Stale
    // after a delete renumbers the tables: rebuilt at the next find.
    std::map<std::string, std::set<int>, std::less<>> tablesByCode;
    bool tablesByCodeStale = false;
    // Objects created under table −1. Their handles stay put until the list
    // is emptied: attaching or deleting one leaves its slot empty, so the
    // handles of the others still hold.
    std::vector<std::unique_ptr<Attribute>> pendingAttributes;
    std::vector<std::unique_ptr<Index>> pendingIndexes;
    int currentTable = -1;
    std::vector<std::unique_ptr<UserType>> userTypes;
    // Handles stay put as for the pending objects.
    std::vector<std::unique_ptr<Document>> documents;
    std::vector<std::unique_ptr<Vue>> vues;
    std::vector<std::unique_ptr<Regle>> regles;
    std::vector<std::unique_ptr<Tablespace>> tablespaces;
};

// The list the operations address.
List& Current();

// The caller's text, null as empty.
inline std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

// Answers a text: a copy in this thread's answer buffers, valid until KX's
// next text answers (a few of them, so that a caller comparing two answers
// in one expression still reads both). Null or empty answers "".
const char* Answer(const std::string* text);
inline const char* Answer(const std::string& text) { return Answer(&text); }

// The element at `index`, null outside the vector or in an empty slot.
template <class T> T* At(const std::vector<std::unique_ptr<T>>& items, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return nullptr;
    return items[static_cast<size_t>(index)].get();
}
template <class T> const T* At(const std::vector<T>& items, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return nullptr;
    return &items[static_cast<size_t>(index)];
}

// Appends and answers the new element's index.
template <class T> int Append(std::vector<std::unique_ptr<T>>& items)
{
    items.push_back(std::make_unique<T>());
    return static_cast<int>(items.size()) - 1;
}

// Removes the element at `index`, the later ones taking the indexes before.
template <class T> bool Erase(std::vector<T>& items, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return false;
    items.erase(items.begin() + index);
    return true;
}

// Empties the slot at `index`; once every slot is empty, the handles start
// from 0 again.
template <class T> void Release(std::vector<std::unique_ptr<T>>& slots, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= slots.size())
        return;
    slots[static_cast<size_t>(index)].reset();
    for (const auto& slot : slots)
        if (slot)
            return;
    slots.clear();
}

int Count(size_t size);

// Copies `text` into a caller's buffer of `size` bytes, cut to fit and
// always terminated.
void CopyBounded(const std::string& text, char* buffer, size_t size);

// Answers from `body`, or `fallback` when it throws: no exception leaves KX.
template <class R, class F> R Safe(R fallback, F&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}
template <class F> void Safe(F&& body) noexcept
{
    try {
        body();
    } catch (...) {
    }
}

// The usual answers of the key operations of one object.
inline const char* GetValue(const Values* values, short key)
{
    return values ? Answer(values->Find(key)) : "";
}
inline void SetValue(Values* values, short key, const char* text, int flag)
{
    if (values)
        values->Set(key, text, flag);
}
inline short FirstKey(const Values* values) { return values ? values->FirstExtended() : short(-1); }
inline short NextKey(const Values* values, short key) { return values ? values->NextExtended(key) : short(-1); }

// Forgets the types of the interface driver (KX.cpp).
void DeleteDriverTypes();

// The table's attribute or index, table −1 addressing the pending ones.
Attribute* FindAttribute(int table, int attribute);
Index* FindIndex(int table, int index);

} // namespace kx
