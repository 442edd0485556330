#pragma once
// CPointerSet: a set of addresses kept in one table (open addressing,
// linear probing), for the indexes that say whether an object is one of a
// model's or of a run's. Adding or testing an address touches one place of
// the table and allocates nothing of its own, where a node-based set makes
// a node, and emptying or destroying it frees one block: the indexes of a
// model of a hundred thousand objects are filled and dropped at each run.
// Addresses are compared, never followed; each is taken as a `const T*`
// first, as a std::unordered_set<const T*> takes it.

#include "platform/core/Prefetch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class CPointerSet {
public:
    using Address = const T*;
    CPointerSet() = default;

    // As with the standard sets: insert tells whether the address is new,
    // erase whether it was there.
    bool insert(Address address)
    {
        if (const int special = Special(address); special >= 0)
            return !std::exchange(m_special[special], true);
        if ((m_used + 1) * 2 > m_slots.size())
            Rehash(m_count + 1);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t tomb = kNone;
        for (std::size_t i = Slot(address);; i = (i + 1) & mask) {
            const std::uintptr_t value = m_slots[i];
            if (value == Key(address))
                return false;
            if (value == kGone) {
                if (tomb == kNone)
                    tomb = i;
            } else if (value == kEmpty) {
                if (tomb != kNone) {
                    i = tomb;
                } else {
                    ++m_used;
                }
                m_slots[i] = Key(address);
                ++m_count;
                return true;
            }
        }
    }

    bool contains(Address address) const
    {
        if (const int special = Special(address); special >= 0)
            return m_special[special];
        if (m_slots.empty())
            return false;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Slot(address);; i = (i + 1) & mask) {
            const std::uintptr_t value = m_slots[i];
            if (value == Key(address))
                return true;
            if (value == kEmpty)
                return false;
        }
    }
    std::size_t count(Address address) const { return contains(address) ? 1 : 0; }
    // Asks memory, ahead of time, for the place a test or an insertion of
    // the address reads first: a hint that changes nothing.
    void prefetch(Address address) const
    {
        if (!m_slots.empty() && Special(address) < 0)
            PrefetchLine(&m_slots[Slot(address)]);
    }

    bool erase(Address address)
    {
        if (const int special = Special(address); special >= 0)
            return std::exchange(m_special[special], false);
        if (m_slots.empty())
            return false;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Slot(address);; i = (i + 1) & mask) {
            const std::uintptr_t value = m_slots[i];
            if (value == Key(address)) {
                m_slots[i] = kGone;
                --m_count;
                return true;
            }
            if (value == kEmpty)
                return false;
        }
    }

    // Empties the set. A large table goes too; a small one stays, emptied,
    // for a set filled and emptied over and over (one per object of a walk).
    void clear()
    {
        if (m_slots.size() <= kKeptSlots)
            std::fill(m_slots.begin(), m_slots.end(), kEmpty);
        else
            std::vector<std::uintptr_t>().swap(m_slots);
        m_count = 0;
        m_used = 0;
        m_special[0] = m_special[1] = false;
    }
    std::size_t size() const { return m_count + (m_special[0] ? 1 : 0) + (m_special[1] ? 1 : 0); }
    bool empty() const { return size() == 0; }
    // Room for `count` addresses without a new table.
    void reserve(std::size_t count)
    {
        if (count * 2 > m_slots.size())
            Rehash(count);
    }

private:
    // Slot values: a free slot, a slot whose address was erased, else the address.
    static constexpr std::uintptr_t kEmpty = 0;
    static constexpr std::uintptr_t kGone = ~std::uintptr_t{0};
    static constexpr std::size_t kNone = ~std::size_t{0};
    static constexpr std::size_t kKeptSlots = 64;

    static std::uintptr_t Key(Address address) { return reinterpret_cast<std::uintptr_t>(address); }
    // The two addresses that mark slots (null, all ones) are held apart: 0 or 1, else -1.
    static int Special(Address address)
    {
        const std::uintptr_t value = Key(address);
        return value == kEmpty ? 0 : value == kGone ? 1 : -1;
    }
    std::size_t Slot(Address address) const
    {
        // The low bits of an object's address are alike: a multiplication mixes them into the high ones.
        const std::uint64_t mixed = static_cast<std::uint64_t>(Key(address) >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> m_shift);
    }

    // A table of at least four slots per two addresses, tombstones dropped.
    void Rehash(std::size_t count)
    {
        std::size_t size = 16;
        int bits = 4;
        while (size < count * 2 + 2) {
            size *= 2;
            ++bits;
        }
        std::vector<std::uintptr_t> old(size, kEmpty);
        old.swap(m_slots);
        m_shift = 64 - bits;
        m_used = 0;
        const std::size_t mask = m_slots.size() - 1;
        for (const std::uintptr_t value : old) {
            if (value == kEmpty || value == kGone)
                continue;
            std::size_t i = Slot(reinterpret_cast<Address>(value));
            while (m_slots[i] != kEmpty)
                i = (i + 1) & mask;
            m_slots[i] = value;
            ++m_used;
        }
    }

    std::vector<std::uintptr_t> m_slots;
    std::size_t m_count = 0; // addresses held in the table
    std::size_t m_used = 0;  // slots not free: addresses and tombstones
    int m_shift = 60;
    bool m_special[2] = {false, false};
};
