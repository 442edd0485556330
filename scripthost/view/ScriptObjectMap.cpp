/*
 * Keeps heap-allocated entries by key and manages what each entry holds. Copying, overwriting and
 * deleting an entry go through SetPayload and Clear, which keep array copies and object references
 * balanced. The map uses keys as given, so storing and looking up need keys made by MakeKey with
 * the same case rule.
 */
#include "scripthost/view/ScriptObjectMap.h"

#include "platform/interpreter/HostObject.h"

CHHScriptObjectEntry& CHHScriptObjectEntry::operator=(const CHHScriptObjectEntry& other)
{
    if (this == &other)
        return *this;
    m_strName = other.m_strName;
    m_dwFlags = other.m_dwFlags;
    m_bAlwaysListed = other.m_bAlwaysListed;
    m_dwValue = other.m_dwValue;
    SetPayload(other.m_nKind, other.m_pPayload);
    return *this;
}

void CHHScriptObjectEntry::SetPayload(int kind, void* payload)
{
    // Take the new hold first: the payload may be the one held now.
    void* held = payload;
    // A null list still gives an empty array, so a kind 1 entry set here has an array to read.
    if (kind == kScriptEntryProcedureList) {
        auto* names = new CStringArray;
        if (payload)
            names->Copy(*static_cast<const CStringArray*>(payload));
        held = names;
    } else if (kind >= kScriptEntryObjectFirst && kind <= kScriptEntryObjectLast && payload) {
        static_cast<IScriptObject*>(payload)->AddRef();
    }
    // Clear goes by the old kind to free the old payload, so it has to run before the two fields
    // change.
    Clear();
    m_nKind = kind;
    m_pPayload = held;
}

void CHHScriptObjectEntry::Clear()
{
    if (m_nKind == kScriptEntryProcedureList)
        delete static_cast<CStringArray*>(m_pPayload);
    else if (HoldsObject() && m_pPayload)
        static_cast<IScriptObject*>(m_pPayload)->Release();
    m_pPayload = nullptr;
    m_nKind = kScriptEntryNone;
}

CHHScriptObjectMap::CHHScriptObjectMap()
{
    m_map.InitHashTable(17, FALSE);
}

CString CHHScriptObjectMap::MakeKey(const CString& name, BOOL caseSensitive)
{
    CString key = name;
    if (!caseSensitive)
        key.MakeUpper();
    return key;
}

void CHHScriptObjectMap::SetAt(const CString& key, const CHHScriptObjectEntry& entry)
{
    CHHScriptObjectEntry* held = nullptr;
    // Assigning into the held entry keeps its address, so a pointer from Lookup survives a
    // replacement under the same key.
    if (m_map.Lookup(key, held)) {
        *held = entry;
        return;
    }
    m_map.SetAt(key, new CHHScriptObjectEntry(entry));
}

const CHHScriptObjectEntry* CHHScriptObjectMap::Lookup(const CString& key) const
{
    CHHScriptObjectEntry* held = nullptr;
    return m_map.Lookup(key, held) ? held : nullptr;
}

BOOL CHHScriptObjectMap::RemoveKey(const CString& key)
{
    CHHScriptObjectEntry* held = nullptr;
    if (!m_map.Lookup(key, held))
        return FALSE;
    // The map stores bare pointers: dropping the key frees no entry, and held still points at it
    // for the delete.
    m_map.RemoveKey(key);
    delete held;
    return TRUE;
}

void CHHScriptObjectMap::RemoveAll()
{
    POSITION position = m_map.GetStartPosition();
    while (position) {
        CString key;
        CHHScriptObjectEntry* held = nullptr;
        m_map.GetNextAssoc(position, key, held);
        delete held;
    }
    m_map.RemoveAll();
}

const CHHScriptObjectEntry* CHHScriptObjectMap::GetNext(POSITION& position) const
{
    CString key;
    CHHScriptObjectEntry* held = nullptr;
    m_map.GetNextAssoc(position, key, held);
    return held;
}
