#pragma once
// The registry of the objects that may carry script, whether or not they
// have any: it fills the script view's object list, says which procedures an
// object offers and feeds the editor's member lists. Not archived.

#include "platform/core/Collections.h"

class IScriptObject;

// Kinds of what an entry holds.
enum : int {
    kScriptEntryNone = 0,
    kScriptEntryProcedureList = 1, // an owned CStringArray of procedure names
    kScriptEntryObjectFirst = 2,   // 2 to 4: a script object holding one reference
    kScriptEntryObjectLast = 4,
};

// Entry flags: 2 and 4 are the categories the lists colour and group; 8 keeps
// the entry out of the object list (unless always listed) and the member lists.
enum : DWORD { kScriptEntryCategory2 = 2, kScriptEntryCategory4 = 4, kScriptEntryUnlisted = 8 };

class CHHScriptObjectEntry {
public:
    CString m_strName;
    DWORD m_dwFlags = 0;
    BOOL m_bAlwaysListed = FALSE;
    int m_nKind = kScriptEntryNone;
    void* m_pPayload = nullptr; // see the kinds; other kinds: not owned
    DWORD m_dwValue = 0;

    CHHScriptObjectEntry() = default;
    CHHScriptObjectEntry(const CHHScriptObjectEntry& other) { *this = other; }
    CHHScriptObjectEntry& operator=(const CHHScriptObjectEntry& other);
    ~CHHScriptObjectEntry() { Clear(); }

    // Sets what the entry holds: kind 1 copies the array, kinds 2-4 take a
    // reference of their own; the caller keeps its own.
    void SetPayload(int kind, void* payload);
    // Gives back what the entry holds; kind 0, no payload.
    void Clear();

    BOOL HoldsObject() const { return m_nKind >= kScriptEntryObjectFirst && m_nKind <= kScriptEntryObjectLast; }
    const CStringArray* GetProcedureList() const
    {
        return m_nKind == kScriptEntryProcedureList ? static_cast<const CStringArray*>(m_pPayload) : nullptr;
    }
    IScriptObject* GetObject() const { return HoldsObject() ? static_cast<IScriptObject*>(m_pPayload) : nullptr; }
};

// Entries by key: the name, upper-cased unless the view is case-sensitive.
class CHHScriptObjectMap {
public:
    CHHScriptObjectMap();
    ~CHHScriptObjectMap() { RemoveAll(); }
    CHHScriptObjectMap(const CHHScriptObjectMap&) = delete;
    CHHScriptObjectMap& operator=(const CHHScriptObjectMap&) = delete;

    static CString MakeKey(const CString& name, BOOL caseSensitive);

    int GetCount() const { return m_map.GetCount(); }
    // Stores a copy under the key, releasing what an entry there held.
    void SetAt(const CString& key, const CHHScriptObjectEntry& entry);
    const CHHScriptObjectEntry* Lookup(const CString& key) const;
    BOOL RemoveKey(const CString& key);
    void RemoveAll();

    // The entries in the map's order.
    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    const CHHScriptObjectEntry* GetNext(POSITION& position) const;

private:
    CMap<CString, const CString&, CHHScriptObjectEntry*, CHHScriptObjectEntry*> m_map;
};
