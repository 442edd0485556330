#pragma once
// CMapCodeToOb: a working index that finds model objects of one model again
// by kind and name ("%05d%s") or by kind and transformation codes
// ("%05d%010u|%010u"). The model transformations keep a few while they run;
// the map is never archived and owns none of its objects.
//
// A run files every object of both models here, a hundred thousand and more:
// the entries sit in one table (open addressing) and their keys in large
// blocks, so that filing an object allocates nothing of its own, a search by
// kind and name makes no key, and the map goes in a few frees. No run reads
// the order of its entries.

#include "platform/core/Collections.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CMessageObject;

class CMapCodeToOb : public CObject {
    DECLARE_DYNCREATE(CMapCodeToOb)
public:
    CMapCodeToOb() = default;
    CMapCodeToOb(const CMapCodeToOb&) = delete;
    CMapCodeToOb& operator=(const CMapCodeToOb&) = delete;

    // The name key is the type code then the name as it is (keys compare
    // exactly). A name is never cut to fit a key, so two long names that
    // share their first 122 characters keep separate entries.
    static CString NameKey(WORD typeCode, const CString& name);
    static CString CodeKey(WORD typeCode, WORD transformCode, WORD transformSubCode);

    // Replaces an earlier entry under the same key; answers the object that
    // entry held (null when there was none).
    CMessageObject* AddByName(CMessageObject* object);
    // Nothing for an object of transformation code 0.
    void AddByTransformCode(CMessageObject* object);
    CMessageObject* FindByName(WORD typeCode, const CString& name) const;
    CMessageObject* FindByCode(WORD typeCode, WORD transformCode, WORD transformSubCode) const;
    // The code key of the object, if any, stays.
    void RemoveByName(WORD typeCode, const CString& name);

    // By a whole key, as the keys above spell them.
    BOOL Lookup(const CString& key, CObject*& value) const;
    void SetAt(const CString& key, CObject* value);
    BOOL RemoveKey(const CString& key);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_count); }
    BOOL IsEmpty() const { return m_count == 0; }

    // Null when the map is empty. The walk may go on after entries were
    // removed (the one just given among them), as long as none is added and
    // the entry the position names next stays.
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& pos, CString& key, CObject*& value) const;
    CMessageObject* GetNextObject(POSITION& pos, CString& key) const;

private:
    // A key in two parts (the code's digits, then the name), hashed and
    // compared as the text they make together.
    struct KeyView {
        std::string_view first;
        std::string_view second;
        std::size_t Length() const { return first.size() + second.size(); }
    };
    struct Slot {
        const char* key = nullptr; // in one of m_blocks
        std::uint32_t length = 0;
        std::uint32_t state = 0; // kFree, kHeld, kGone
        std::uint64_t hash = 0;
        CObject* value = nullptr;
    };
    static constexpr std::uint32_t kFree = 0, kHeld = 1, kGone = 2;

    static std::uint64_t Hash(const KeyView& key);
    static bool Equal(const Slot& slot, const KeyView& key);
    // The slot holding the key, or null.
    const Slot* Find(const KeyView& key) const;
    // Answers the value the key held before (null when it was not there).
    CObject* Put(const KeyView& key, CObject* value);
    bool Remove(const KeyView& key);
    // A copy of the key's bytes that lasts until the map is emptied.
    const char* Store(const KeyView& key);
    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_count = 0; // entries held
    std::size_t m_used = 0;  // slots not free: entries and removed ones
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_blockRoom = 0; // bytes left in the last block
    char* m_blockAt = nullptr;
};
