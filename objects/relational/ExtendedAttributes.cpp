/*
 * Keeps an object's extended attribute values in a string map that exists only while it holds
 * something. Reading code goes through Map(), which never creates the map; filing code goes
 * through Edit(), then ReleaseIfEmpty() drops a map left empty. The map owns its values, so
 * replacing or clearing an entry deletes the object, while the archive and array functions order
 * entries by key text because the map itself has no useful order.
 */
#include "objects/relational/ExtendedAttributes.h"

#include "objects/conceptual/StateTypes.h"
#include "platform/core/Archive.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace relational {

namespace {

// Older files filed every value under this generator set.
constexpr WORD kLegacySet = 27;

// Takes ownership of the value. Filing the same pointer again under its key keeps it alive, since
// only a different former value is deleted; a null value deletes the former one and drops the key.
void FileValue(CMapStringToOb& map, const CString& key, CObject* value)
{
    CObject* previous = nullptr;
    if (map.Lookup(key, previous) && previous != value)
        delete previous;
    if (value)
        map.SetAt(key, value);
    else
        map.RemoveKey(key);
}

} // namespace

const CMapStringToOb& CExtendedAttributeMap::Map() const
{
    // One shared empty map stands in for all objects without a map, so readers need no null test.
    static const CMapStringToOb none;
    return m_map ? *m_map : none;
}

CMapStringToOb& CExtendedAttributeMap::Edit()
{
    // A reference returned from here dies when ReleaseIfEmpty() drops the map.
    if (!m_map)
        m_map = std::make_unique<CMapStringToOb>(10);
    return *m_map;
}

void CExtendedAttributeMap::ReleaseIfEmpty()
{
    if (m_map && m_map->IsEmpty())
        m_map.reset();
}

CString ExtendedAttributeKey(WORD set, WORD key)
{
    CString text;
    // A WORD needs at most five digits, so each key has ten characters and text order equals
    // numeric order: set 27 and key 110 give "0002700110".
    text.Format("%05u%05u", static_cast<unsigned>(set), static_cast<unsigned>(key));
    return text;
}

void WriteExtendedAttributes(CArchive& ar, const CExtendedAttributeMap& extended)
{
    const CMapStringToOb& map = extended.Map();
    std::vector<std::pair<CString, CObject*>> entries;
    CString key;
    CObject* value = nullptr;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        entries.emplace_back(key, value);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
    ar.WriteCount(static_cast<DWORD>(entries.size()));
    for (const auto& [k, v] : entries) {
        ar << k;
        ar.WriteObject(v);
    }
}

void ReadExtendedAttributes(CArchive& ar, CExtendedAttributeMap& extended, WORD version)
{
    if (version < kFirstVersionWithExtendedAttributes)
        return;
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, version < kFirstVersionWithNamedExtendedAttributes ? 4 : 3);
    if (count == 0)
        return;
    CMapStringToOb& map = extended.Edit();
    for (DWORD i = 0; i < count; ++i) {
        CString key;
        if (version < kFirstVersionWithNamedExtendedAttributes) {
            WORD number = 0;
            ar >> number;
            key = ExtendedAttributeKey(kLegacySet, number);
        } else {
            ar >> key;
        }
        // An entry whose object reads as null is not kept, which can leave the map empty after a
        // count above 0.
        FileValue(map, key, ar.ReadOwnedObject(RUNTIME_CLASS(CExtendedAttributeItem)));
    }
    extended.ReleaseIfEmpty();
}

void ClearExtendedAttributes(CExtendedAttributeMap& extended, WORD set)
{
    if (extended.Map().IsEmpty())
        return;
    CMapStringToOb& map = extended.Edit();
    // The keys are gathered first because removing entries during the walk would disturb the map's
    // position.
    std::vector<CString> doomed;
    CString key;
    CObject* value = nullptr;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        if (set == 0 || std::atoi(static_cast<LPCTSTR>(key.Left(5))) == set)
            doomed.push_back(key);
    }
    for (const CString& k : doomed) {
        if (map.Lookup(k, value))
            delete value;
        map.RemoveKey(k);
    }
    extended.ReleaseIfEmpty();
}

void SetExtendedAttribute(CExtendedAttributeMap& map, WORD set, WORD key, CExtendedAttributeItem* value)
{
    // Removing from an object without values must not create a map just to drop it again.
    if (!value && map.Map().IsEmpty())
        return;
    FileValue(map.Edit(), ExtendedAttributeKey(set, key), value);
    map.ReleaseIfEmpty();
}

void GetExtendedAttributes(const CExtendedAttributeMap& extended, WORD set, CObArray* out)
{
    if (!out)
        return;
    const CMapStringToOb& map = extended.Map();
    out->RemoveAll();
    // Ascending keys, so that with set 0 the later sets win at a shared index.
    std::vector<std::pair<CString, CObject*>> entries;
    CString key;
    CObject* value = nullptr;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        if (set == 0 || std::atoi(static_cast<LPCTSTR>(key.Left(5))) == set)
            entries.emplace_back(key, value);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
    // The array borrows the pointers; the map still owns them. Key 110 lands at index 110, and the
    // unused indexes below it are null.
    for (const auto& [k, v] : entries)
        out->SetAtGrow(std::atoi(static_cast<LPCTSTR>(k.Right(5))), v);
}

void CopyExtendedAttributes(const CExtendedAttributeMap& from, CExtendedAttributeMap& target)
{
    // The source must be another map, as the target is emptied before the source is read.
    ClearExtendedAttributes(target, 0);
    const CMapStringToOb& source = from.Map();
    CString key;
    CObject* value = nullptr;
    for (POSITION pos = source.GetStartPosition(); pos;) {
        source.GetNextAssoc(pos, key, value);
        const auto* item = static_cast<const CExtendedAttributeItem*>(value);
        if (!item)
            continue;
        auto* copy = new CExtendedAttributeItem;
        copy->SetValue(item->GetValue());
        copy->SetFirstCode(item->GetFirstCode());
        copy->SetSecondCode(item->GetSecondCode());
        target.Edit().SetAt(key, copy);
    }
}

} // namespace relational
