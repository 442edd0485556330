#pragma once
// CTextIndex: a working index from texts to pointers, for the indexes that
// file every object of a model (a hundred thousand and more) by its name and
// are never archived. Its table (open addressing)
// holds a part of each key's hash and the number of its entry; entries and
// keys' bytes sit in large blocks, in the order they came. Filing an entry
// allocates nothing of its own, and a search for a key the index does not
// hold reads one place of the table, where a chained map reads a bucket and
// then a node per entry of its chain. A key may come in two parts (a code's
// digits, then a name), hashed and compared as the text they make together,
// so that no key text is made to file or find one. An index made to fold
// case compares and hashes ASCII letters as upper case (accented letters
// keep their case), so that nobody upper-cases a copy of a name to look it up.
//
// The order of a walk follows the table: the same history of insertions and
// removals gives the same order, but it is no order anyone should store.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CTextIndex {
public:
    struct Key {
        Key(std::string_view whole) : first(whole) {}
        Key(const CString& whole) : first(whole.Bytes()) {}
        Key(std::string_view head, std::string_view tail) : first(head), second(tail) {}
        std::size_t Length() const { return first.size() + second.size(); }
        std::string_view first;
        std::string_view second;
    };

    // The key of an object by kind and name in the indexes of a model's
    // objects: the kind's code in five digits, then the name, as "%05u%s"
    // spells it, with no text made. It lives as long as the name it views.
    class CodedKey {
    public:
        CodedKey(WORD code, const CString& name) : m_name(name.Bytes())
        {
            for (int i = 4, rest = code; i >= 0; --i, rest /= 10)
                m_digits[i] = static_cast<char>('0' + rest % 10);
        }
        operator Key() const { return {std::string_view(m_digits, 5), m_name}; }

    private:
        char m_digits[5];
        std::string_view m_name;
    };

    explicit CTextIndex(BOOL foldCase = FALSE) : m_bFoldCase(foldCase != FALSE) {}
    CTextIndex(const CTextIndex&) = delete;
    CTextIndex& operator=(const CTextIndex&) = delete;

    BOOL Lookup(const Key& key, void*& value) const;
    // The value filed under the key; null when there is none.
    void* Find(const Key& key) const;
    // Replaces an earlier entry under the same key; answers the value that
    // entry held (null when there was none).
    void* SetAt(const Key& key, void* value)
    {
        void*& place = Place(key);
        void* previous = place;
        place = value;
        return previous;
    }
    // The value under the key, entered null when absent. The reference
    // holds while other entries come and go, until the index is emptied or
    // this entry is removed.
    void*& Place(const Key& key);
    // Asks memory, ahead of time, for the place of the table that a search
    // or a filing of the key reads first: a hint that changes nothing. A
    // large index costs one cache miss per key otherwise.
    void Prefetch(const Key& key) const;
    // Room for `count` entries without a larger table: an index about to
    // file a known number of keys makes its table once.
    void Reserve(std::size_t count);
    BOOL RemoveKey(const Key& key);
    // Removes the entry only while it holds `value`: a key that another
    // value took over since stays with it.
    BOOL RemoveKeyIfHolds(const Key& key, const void* value);
    // Every entry goes; the table keeps its size, emptied: the next entries
    // need it again.
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_count); }
    BOOL IsEmpty() const { return m_count == 0; }

    // Null when the index is empty. The walk may go on after entries were
    // removed (the one just given among them), as long as none is added and
    // the entry the position names next stays. A key comes back as it was
    // filed, whether the index folds case or not.
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& pos, CString& key, void*& value) const;

private:
    struct Slot {
        std::uint32_t place = 0; // the key's hash
        std::uint32_t entry = 0; // kFree, kGone, or the entry's number plus one
    };
    static constexpr std::uint32_t kFree = 0, kGone = 0xFFFFFFFFu;
    struct Entry {
        const char* key; // in one of m_keyBlocks
        std::uint32_t length;
        void* value;
    };
    static constexpr std::size_t kEntriesPerBlock = 2048;

    std::uint32_t HashOf(const Key& key) const;
    bool Equal(const Entry& entry, const Key& key) const;
    Entry& EntryAt(std::uint32_t number) const
    {
        const std::size_t index = number - 1;
        return m_entryBlocks[index / kEntriesPerBlock][index % kEntriesPerBlock];
    }
    // The slot of the key, or null.
    const Slot* Search(const Key& key) const;
    // Marks the slot's entry removed; false for none.
    BOOL Drop(const Slot* slot);
    std::uint32_t NewEntry(const Key& key);
    // A copy of the key's bytes that lasts until the index is emptied.
    const char* Store(const Key& key);
    // A new table for at least `count` entries, those held moved over.
    void Grow(std::size_t count);

    bool m_bFoldCase = false;
    std::vector<Slot> m_slots;
    std::size_t m_count = 0; // entries held
    std::size_t m_used = 0;  // slots not free: entries and removed ones
    std::vector<std::unique_ptr<Entry[]>> m_entryBlocks;
    std::uint32_t m_entries = 0; // entries made since the index was emptied
    std::vector<std::unique_ptr<char[]>> m_keyBlocks;
    std::size_t m_keyRoom = 0; // bytes left in the last block
    char* m_keyAt = nullptr;
};
