#include "foundation/MapCodeToOb.h"

#include "foundation/MessageObject.h"

#include <cassert>
#include <cstring>
#include <string>
#include <utility>

IMPLEMENT_DYNCREATE(CMapCodeToOb, CObject)

namespace {

// `value` in `width` decimal digits, zero-padded, as "%0<width>u" writes a
// value that fits (a 16-bit word always does in 5).
char* PutDigits(char* out, unsigned value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = static_cast<char>('0' + value % 10);
    return out + width;
}

// The keys' bytes go in blocks of this size (a longer key in one of its own).
constexpr std::size_t kBlockSize = 64 * 1024;

std::string_view ViewOf(const CString& text)
{
    return std::string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// Byte copies and comparisons that an empty part (whose data may be null) leaves alone.
void Copy(char* to, std::string_view part)
{
    if (!part.empty())
        std::memcpy(to, part.data(), part.size());
}
bool Same(const char* stored, std::string_view part)
{
    return part.empty() || std::memcmp(stored, part.data(), part.size()) == 0;
}

POSITION ToPosition(std::size_t index) { return reinterpret_cast<POSITION>(index + 1); }
std::size_t FromPosition(POSITION pos) { return reinterpret_cast<std::size_t>(pos) - 1; }

} // namespace

// The keys are built digit by digit: they are made for every object a run
// files or looks up.
CString CMapCodeToOb::NameKey(WORD typeCode, const CString& name)
{
    char digits[5];
    PutDigits(digits, typeCode, 5);
    std::string key(digits, 5);
    key.append(name.GetString(), static_cast<size_t>(name.GetLength()));
    return CString(key.data(), static_cast<int>(key.size()));
}

CString CMapCodeToOb::CodeKey(WORD typeCode, WORD transformCode, WORD transformSubCode)
{
    char text[26];
    char* at = PutDigits(text, typeCode, 5);
    at = PutDigits(at, transformCode, 10);
    *at++ = '|';
    PutDigits(at, transformSubCode, 10);
    return CString(text, 26);
}

CMessageObject* CMapCodeToOb::AddByName(CMessageObject* object)
{
    char digits[5];
    PutDigits(digits, object->GetTypeCode(), 5);
    return static_cast<CMessageObject*>(Put({std::string_view(digits, 5), ViewOf(object->GetName())}, object));
}

void CMapCodeToOb::AddByTransformCode(CMessageObject* object)
{
    if (object->GetTransformCode() == 0)
        return;
    SetAt(CodeKey(object->GetTypeCode(), object->GetTransformCode(), object->GetTransformSubCode()), object);
}

CMessageObject* CMapCodeToOb::FindByName(WORD typeCode, const CString& name) const
{
    char digits[5];
    PutDigits(digits, typeCode, 5);
    const Slot* slot = Find({std::string_view(digits, 5), ViewOf(name)});
    return slot ? static_cast<CMessageObject*>(slot->value) : nullptr;
}

CMessageObject* CMapCodeToOb::FindByCode(WORD typeCode, WORD transformCode, WORD transformSubCode) const
{
    CObject* object = nullptr;
    return Lookup(CodeKey(typeCode, transformCode, transformSubCode), object) ? static_cast<CMessageObject*>(object)
                                                                               : nullptr;
}

void CMapCodeToOb::RemoveByName(WORD typeCode, const CString& name)
{
    char digits[5];
    PutDigits(digits, typeCode, 5);
    Remove({std::string_view(digits, 5), ViewOf(name)});
}

BOOL CMapCodeToOb::Lookup(const CString& key, CObject*& value) const
{
    const Slot* slot = Find({ViewOf(key), {}});
    if (!slot)
        return FALSE;
    value = slot->value;
    return TRUE;
}

void CMapCodeToOb::SetAt(const CString& key, CObject* value) { Put({ViewOf(key), {}}, value); }

BOOL CMapCodeToOb::RemoveKey(const CString& key) { return Remove({ViewOf(key), {}}) ? TRUE : FALSE; }

void CMapCodeToOb::RemoveAll()
{
    std::vector<Slot>().swap(m_slots);
    m_blocks.clear();
    m_blockRoom = 0;
    m_blockAt = nullptr;
    m_count = 0;
    m_used = 0;
}

POSITION CMapCodeToOb::GetStartPosition() const
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].state == kHeld)
            return ToPosition(i);
    return nullptr;
}

void CMapCodeToOb::GetNextAssoc(POSITION& pos, CString& key, CObject*& value) const
{
    std::size_t i = FromPosition(pos);
    assert(i < m_slots.size() && m_slots[i].state == kHeld);
    const Slot& slot = m_slots[i];
    key = CString(slot.key, static_cast<int>(slot.length));
    value = slot.value;
    pos = nullptr;
    while (++i < m_slots.size())
        if (m_slots[i].state == kHeld) {
            pos = ToPosition(i);
            break;
        }
}

CMessageObject* CMapCodeToOb::GetNextObject(POSITION& pos, CString& key) const
{
    CObject* object = nullptr;
    GetNextAssoc(pos, key, object);
    return static_cast<CMessageObject*>(object);
}

// --- The table ---------------------------------------------------------------------------------

std::uint64_t CMapCodeToOb::Hash(const KeyView& key)
{
    // FNV-1a over the bytes of both parts.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::string_view part : {key.first, key.second})
        for (const char c : part)
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return hash;
}

bool CMapCodeToOb::Equal(const Slot& slot, const KeyView& key)
{
    return slot.length == key.Length() && Same(slot.key, key.first) && Same(slot.key + key.first.size(), key.second);
}

const CMapCodeToOb::Slot* CMapCodeToOb::Find(const KeyView& key) const
{
    if (m_count == 0)
        return nullptr;
    const std::uint64_t hash = Hash(key);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash ^ (hash >> 29)) & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.state == kFree)
            return nullptr;
        if (slot.state == kHeld && slot.hash == hash && Equal(slot, key))
            return &slot;
    }
}

CObject* CMapCodeToOb::Put(const KeyView& key, CObject* value)
{
    if ((m_used + 1) * 2 > m_slots.size())
        Grow();
    const std::uint64_t hash = Hash(key);
    const std::size_t mask = m_slots.size() - 1;
    Slot* gone = nullptr;
    for (std::size_t i = static_cast<std::size_t>(hash ^ (hash >> 29)) & mask;; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.state == kHeld && slot.hash == hash && Equal(slot, key))
            return std::exchange(slot.value, value);
        if (slot.state == kGone && !gone)
            gone = &slot;
        if (slot.state == kFree) {
            Slot& taken = gone ? *gone : slot;
            if (!gone)
                ++m_used;
            taken.key = Store(key);
            taken.length = static_cast<std::uint32_t>(key.Length());
            taken.state = kHeld;
            taken.hash = hash;
            taken.value = value;
            ++m_count;
            return nullptr;
        }
    }
}

bool CMapCodeToOb::Remove(const KeyView& key)
{
    // The key's bytes stay in their block until the map is emptied.
    auto* slot = const_cast<Slot*>(Find(key));
    if (!slot)
        return false;
    slot->state = kGone;
    slot->value = nullptr;
    --m_count;
    return true;
}

const char* CMapCodeToOb::Store(const KeyView& key)
{
    const std::size_t length = key.Length();
    char* at = nullptr;
    if (length > kBlockSize / 4) {
        // A long key has a block of its own; the current one stays current.
        m_blocks.push_back(std::make_unique<char[]>(length));
        at = m_blocks.back().get();
    } else {
        if (length > m_blockRoom) {
            m_blocks.push_back(std::make_unique<char[]>(kBlockSize));
            m_blockAt = m_blocks.back().get();
            m_blockRoom = kBlockSize;
        }
        at = m_blockAt;
        m_blockAt += length;
        m_blockRoom -= length;
    }
    Copy(at, key.first);
    Copy(at + key.first.size(), key.second);
    return at;
}

void CMapCodeToOb::Grow()
{
    // At most half the slots are taken, removed ones counting, which the new table drops.
    std::size_t size = 1024;
    while (size < (m_count + 1) * 4)
        size *= 2;
    std::vector<Slot> old(size);
    old.swap(m_slots);
    m_used = 0;
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.state != kHeld)
            continue;
        std::size_t i = static_cast<std::size_t>(slot.hash ^ (slot.hash >> 29)) & mask;
        while (m_slots[i].state != kFree)
            i = (i + 1) & mask;
        m_slots[i] = slot;
        ++m_used;
    }
}
