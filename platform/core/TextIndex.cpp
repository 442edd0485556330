#include "platform/core/TextIndex.h"

#include "platform/core/Prefetch.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// The keys' bytes go in blocks of this size (a longer key in one of its own).
constexpr std::size_t kKeyBlockSize = 64 * 1024;

POSITION ToPosition(std::size_t index) { return reinterpret_cast<POSITION>(index + 1); }
std::size_t FromPosition(POSITION pos) { return reinterpret_cast<std::size_t>(pos) - 1; }

unsigned char Folded(char c) { return static_cast<unsigned char>(AsciiToUpper(c)); }

// A comparison that an empty part (whose data may be null) leaves alone.
bool Same(const char* stored, std::string_view part, bool fold)
{
    if (part.empty())
        return true;
    if (!fold)
        return std::memcmp(stored, part.data(), part.size()) == 0;
    for (std::size_t i = 0; i < part.size(); ++i)
        if (Folded(stored[i]) != Folded(part[i]))
            return false;
    return true;
}

// Each byte of `word` that is an ASCII lower-case letter in upper case, the
// eight at once: a byte's high bit tells whether it is at least 'a', and
// whether it is beyond 'z', of its low seven bits; bytes from 0x80 stay.
std::uint64_t FoldedWord(std::uint64_t word)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    const std::uint64_t low = word & ~kHigh;
    const std::uint64_t fromA = low + kOnes * (0x80 - 'a');
    const std::uint64_t beyondZ = low + kOnes * (0x80 - 'z' - 1);
    const std::uint64_t lower = fromA & ~beyondZ & ~word & kHigh;
    return word ^ (lower >> 2); // 0x20 off each lower-case letter
}

template <bool Fold>
std::uint64_t MixWord(std::uint64_t hash, std::uint64_t word)
{
    if constexpr (Fold)
        word = FoldedWord(word);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

// `part` copied to `to` in pieces of fixed sizes (whole words, then four,
// two and one bytes), each a move of its own rather than a call.
char* CopyPart(char* to, std::string_view part)
{
    const char* from = part.data();
    std::size_t left = part.size();
    for (; left >= 8; from += 8, to += 8, left -= 8)
        std::memcpy(to, from, 8);
    if (left & 4) {
        std::memcpy(to, from, 4);
        to += 4;
        from += 4;
    }
    if (left & 2) {
        std::memcpy(to, from, 2);
        to += 2;
        from += 2;
    }
    if (left & 1)
        *to++ = *from;
    return to;
}

// The hash of the text both parts make together: its bytes taken eight at a
// time, each word mixed in by a multiplication, the whole finished by a
// mixer whose every bit of output depends on every bit of input. Linear
// probing needs that: names that differ in a digit, given a hash that keeps
// them close, fill runs of neighbouring places that every later search
// walks along.
template <bool Fold>
std::uint32_t Hash(const CTextIndex::Key& key)
{
    const std::size_t length = key.Length();
    std::uint64_t hash = 0x243F6A8885A308D3ull ^ (static_cast<std::uint64_t>(length) * 0x9E3779B97F4A7C15ull);
    // The text zero-padded to a whole word. One part of a word or more is
    // read in place, its last bytes through a load that ends with the text,
    // shifted down (a copy in pieces would be read back across the stores
    // that made it); a short text of two parts is copied in one piece; a
    // long one goes as it is, a part after the other.
    constexpr std::size_t kShort = 64;
    if (key.second.empty() && length >= 8) {
        const char* text = key.first.data();
        std::size_t at = 0;
        for (; at + 8 <= length; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text + at, 8);
            hash = MixWord<Fold>(hash, word);
        }
        if (at < length) {
            std::uint64_t word;
            std::memcpy(&word, text + length - 8, 8);
            hash = MixWord<Fold>(hash, word >> (8 * (8 - (length - at))));
        }
    } else if (length <= kShort) {
        char text[kShort + 8];
        char* end = CopyPart(CopyPart(text, key.first), key.second);
        std::memset(end, 0, 8);
        for (std::size_t at = 0; at < length; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text + at, 8);
            hash = MixWord<Fold>(hash, word);
        }
    } else {
        std::uint64_t word = 0;
        unsigned filled = 0;
        for (const std::string_view part : {key.first, key.second})
            for (const char c : part) {
                word |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * filled);
                if (++filled == 8) {
                    hash = MixWord<Fold>(hash, word);
                    word = 0;
                    filled = 0;
                }
            }
        if (filled != 0)
            hash = MixWord<Fold>(hash, word);
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
}

} // namespace

BOOL CTextIndex::Lookup(const Key& key, void*& value) const
{
    const Slot* slot = Search(key);
    if (!slot)
        return FALSE;
    value = EntryAt(slot->entry).value;
    return TRUE;
}

void* CTextIndex::Find(const Key& key) const
{
    const Slot* slot = Search(key);
    return slot ? EntryAt(slot->entry).value : nullptr;
}

void*& CTextIndex::Place(const Key& key)
{
    if ((m_used + 1) * 4 > m_slots.size() * 3)
        Grow(m_count + 1);
    const std::uint32_t place = HashOf(key);
    const std::size_t mask = m_slots.size() - 1;
    Slot* gone = nullptr;
    for (std::size_t i = place & mask;; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.entry == kFree) {
            Slot& taken = gone ? *gone : slot;
            if (!gone)
                ++m_used;
            taken.place = place;
            taken.entry = NewEntry(key);
            ++m_count;
            return EntryAt(taken.entry).value;
        }
        if (slot.entry == kGone) {
            if (!gone)
                gone = &slot;
        } else if (slot.place == place) {
            Entry& entry = EntryAt(slot.entry);
            if (Equal(entry, key))
                return entry.value;
        }
    }
}

void CTextIndex::Prefetch(const Key& key) const
{
    if (!m_slots.empty())
        PrefetchLine(&m_slots[HashOf(key) & (m_slots.size() - 1)]);
}

void CTextIndex::Reserve(std::size_t count)
{
    if (count * 4 > m_slots.size() * 3)
        Grow(std::max(count, m_count + 1));
}

BOOL CTextIndex::RemoveKey(const Key& key) { return Drop(Search(key)); }

BOOL CTextIndex::RemoveKeyIfHolds(const Key& key, const void* value)
{
    const Slot* slot = Search(key);
    return slot && EntryAt(slot->entry).value == value && Drop(slot);
}

BOOL CTextIndex::Drop(const Slot* found)
{
    // The entry and its key's bytes stay in their blocks until the index is emptied.
    if (!found)
        return FALSE;
    const_cast<Slot*>(found)->entry = kGone;
    --m_count;
    return TRUE;
}

void CTextIndex::RemoveAll()
{
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_entryBlocks.clear();
    m_entries = 0;
    m_keyBlocks.clear();
    m_keyRoom = 0;
    m_keyAt = nullptr;
    m_count = 0;
    m_used = 0;
}

POSITION CTextIndex::GetStartPosition() const
{
    if (m_count == 0)
        return nullptr;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].entry != kFree && m_slots[i].entry != kGone)
            return ToPosition(i);
    return nullptr;
}

void CTextIndex::GetNextAssoc(POSITION& pos, CString& key, void*& value) const
{
    std::size_t i = FromPosition(pos);
    assert(i < m_slots.size() && m_slots[i].entry != kFree && m_slots[i].entry != kGone);
    const Entry& entry = EntryAt(m_slots[i].entry);
    key = CString(entry.key, static_cast<int>(entry.length));
    value = entry.value;
    pos = nullptr;
    while (++i < m_slots.size())
        if (m_slots[i].entry != kFree && m_slots[i].entry != kGone) {
            pos = ToPosition(i);
            break;
        }
}

// --- The table ---------------------------------------------------------------------------------

std::uint32_t CTextIndex::HashOf(const Key& key) const
{
    return m_bFoldCase ? Hash<true>(key) : Hash<false>(key);
}

bool CTextIndex::Equal(const Entry& entry, const Key& key) const
{
    return entry.length == key.Length() && Same(entry.key, key.first, m_bFoldCase) &&
           Same(entry.key + key.first.size(), key.second, m_bFoldCase);
}

const CTextIndex::Slot* CTextIndex::Search(const Key& key) const
{
    if (m_count == 0)
        return nullptr;
    const std::uint32_t place = HashOf(key);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = place & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.entry == kFree)
            return nullptr;
        if (slot.entry != kGone && slot.place == place && Equal(EntryAt(slot.entry), key))
            return &slot;
    }
}

std::uint32_t CTextIndex::NewEntry(const Key& key)
{
    const std::size_t index = m_entries;
    if (index % kEntriesPerBlock == 0 && index / kEntriesPerBlock == m_entryBlocks.size())
        m_entryBlocks.push_back(std::make_unique_for_overwrite<Entry[]>(kEntriesPerBlock));
    m_entryBlocks[index / kEntriesPerBlock][index % kEntriesPerBlock] =
        Entry{Store(key), static_cast<std::uint32_t>(key.Length()), nullptr};
    return ++m_entries;
}

const char* CTextIndex::Store(const Key& key)
{
    const std::size_t length = key.Length();
    char* at = nullptr;
    if (length > kKeyBlockSize / 4) {
        // A long key has a block of its own; the current one stays current.
        m_keyBlocks.push_back(std::make_unique_for_overwrite<char[]>(length));
        at = m_keyBlocks.back().get();
    } else {
        if (length > m_keyRoom || !m_keyAt) {
            m_keyBlocks.push_back(std::make_unique_for_overwrite<char[]>(kKeyBlockSize));
            m_keyAt = m_keyBlocks.back().get();
            m_keyRoom = kKeyBlockSize;
        }
        at = m_keyAt;
        m_keyAt += length;
        m_keyRoom -= length;
    }
    CopyPart(CopyPart(at, key.first), key.second);
    return at;
}

void CTextIndex::Grow(std::size_t count)
{
    // At most three quarters of the slots are taken, removed ones counting,
    // which the new table drops; it starts at most half full.
    std::size_t size = 1024;
    while (size < count * 2)
        size *= 2;
    std::vector<Slot> old(size);
    old.swap(m_slots);
    m_used = 0;
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.entry == kFree || slot.entry == kGone)
            continue;
        std::size_t i = slot.place & mask;
        while (m_slots[i].entry != kFree)
            i = (i + 1) & mask;
        m_slots[i] = slot;
        ++m_used;
    }
}
