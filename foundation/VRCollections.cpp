#include "foundation/VRCollections.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/core/Archive.h"

#include <algorithm>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(VRObList, CObList, 0)
IMPLEMENT_SERIAL(VRMapStringToOb, CMapStringToOb, 0)
IMPLEMENT_SERIAL(VRLongDWordArray, CDWordArray, 0)

namespace {

constexpr DWORD kResetEvery = 1000;

template <class Map, class Key>
std::vector<std::pair<Key, CObject*>> EntriesOf(const Map& map)
{
    std::vector<std::pair<Key, CObject*>> entries;
    entries.reserve(static_cast<size_t>(map.GetCount()));
    for (POSITION pos = map.GetStartPosition(); pos;) {
        Key key;
        CObject* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        entries.emplace_back(key, value);
    }
    return entries;
}

// The stored map layout shared by the text- and id-keyed maps.
template <class Key>
void StoreEntries(CArchive& ar, const std::vector<std::pair<Key, CObject*>>& entries)
{
    const auto count = static_cast<DWORD>(entries.size());
    ar << count;
    if (count == 0)
        return;
    ResetArchiveObjectTable(ar);
    DWORD written = 0;
    for (const auto& [key, value] : entries) {
        ar << key;
        ar.WriteObject(value);
        if (++written % kResetEvery == 0)
            ResetArchiveObjectTable(ar);
    }
    ResetArchiveObjectTable(ar);
}

// Stored in the map's own order.
template <class Map, class Key>
void SerializeKeyedMap(Map& map, CArchive& ar, const CRuntimeClass* elementClass, DWORD keyMinBytes)
{
    if (ar.IsStoring()) {
        StoreEntries(ar, EntriesOf<Map, Key>(map));
        return;
    }
    DWORD count;
    ar >> count;
    if (count == 0)
        return;
    ar.CheckCount(count, keyMinBytes + 2);
    ResetArchiveObjectTable(ar);
    for (DWORD read = 1; read <= count; ++read) {
        // What the map holds stays its owner's to free, a repeated key refused.
        ReadObjectMapEntry<Key>(ar, map, elementClass);
        if (read % kResetEvery == 0)
            ResetArchiveObjectTable(ar);
    }
    ResetArchiveObjectTable(ar);
}

} // namespace

void VRObList::Serialize(CArchive& ar)
{
    ResetArchiveObjectTable(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(GetCount());
        DWORD written = 0;
        for (POSITION pos = GetHeadPosition(); pos;) {
            ar.WriteObject(GetNext(pos));
            if (++written % kResetEvery == 0)
                ResetArchiveObjectTable(ar);
        }
    } else {
        DWORD count;
        ar >> count;
        ar.CheckCount(count, 2);
        for (DWORD read = 1; read <= count; ++read) {
            AddTail(ar.ReadObject(m_pElementClass));
            if (read % kResetEvery == 0)
                ResetArchiveObjectTable(ar);
        }
    }
    ResetArchiveObjectTable(ar);
}

void VRMapStringToOb::Serialize(CArchive& ar)
{
    SerializeKeyedMap<VRMapStringToOb, CString>(*this, ar, m_pElementClass, 1);
}

void VRLongDWordArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(GetSize());
        for (int i = 0; i < GetSize(); ++i)
            ar << GetAt(i);
    } else {
        DWORD count;
        ar >> count;
        ar.CheckCount(count, 4);
        SetSize(static_cast<int>(count));
        for (DWORD i = 0; i < count; ++i) {
            DWORD value;
            ar >> value;
            SetAt(static_cast<int>(i), value);
        }
    }
}

void CMapIdToOb::Serialize(CArchive& ar)
{
    SerializeKeyedMap<CMapIdToOb, LONG>(*this, ar, m_pElementClass, 4);
}

void CMapIdToOb::StoreInKeyOrder(CArchive& ar) const
{
    auto entries = EntriesOf<CMapIdToOb, LONG>(*this);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    StoreEntries(ar, entries);
}
