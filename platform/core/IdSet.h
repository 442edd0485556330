#pragma once
// CIdSet: a set of object ids for a job that hands out new ids as it goes
// (a model transformation filing what it made). The ids after the last one
// given before the job follow one another: those are bits of one array, a
// test or an insertion touching a word that its neighbours share, where a
// hashed set reads a place of a large table at random. Any other id is
// kept aside in a hashed set.

#include "platform/core/Types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

class CIdSet {
public:
    // Empties the set; the ids after `last` go to the array from now on.
    void StartAfter(LONG last)
    {
        clear();
        m_last = last;
    }

    // As with the standard sets: insert tells whether the id is new, erase whether it was there.
    bool insert(LONG id)
    {
        const std::size_t bit = Bit(id);
        if (bit == kAside)
            return m_aside.insert(id).second;
        const std::size_t word = bit / 64;
        if (word >= m_bits.size())
            m_bits.resize(std::max(word + 1, m_bits.size() * 2), 0);
        const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
        if (m_bits[word] & mask)
            return false;
        m_bits[word] |= mask;
        ++m_count;
        return true;
    }
    bool erase(LONG id)
    {
        const std::size_t bit = Bit(id);
        if (bit == kAside)
            return m_aside.erase(id) != 0;
        const std::size_t word = bit / 64;
        const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
        if (word >= m_bits.size() || !(m_bits[word] & mask))
            return false;
        m_bits[word] &= ~mask;
        --m_count;
        return true;
    }
    bool contains(LONG id) const
    {
        const std::size_t bit = Bit(id);
        if (bit == kAside)
            return m_aside.count(id) != 0;
        const std::size_t word = bit / 64;
        return word < m_bits.size() && ((m_bits[word] >> (bit % 64)) & 1) != 0;
    }
    std::size_t size() const { return m_count + m_aside.size(); }
    bool empty() const { return size() == 0; }
    // Room for the next `count` ids without growing the array.
    void reserve(std::size_t count) { m_bits.reserve(count / 64 + 1); }
    void clear()
    {
        std::vector<std::uint64_t>().swap(m_bits);
        m_aside.clear();
        m_count = 0;
    }

private:
    static constexpr std::size_t kAside = ~std::size_t{0};
    // Beyond this many ids after the start, an id goes aside: the array stays
    // within a few megabytes whatever ids come.
    static constexpr std::size_t kMostBits = std::size_t{1} << 25;

    std::size_t Bit(LONG id) const
    {
        if (id <= m_last)
            return kAside;
        const std::size_t bit = static_cast<std::size_t>(static_cast<std::int64_t>(id) - m_last - 1);
        return bit < kMostBits ? bit : kAside;
    }

    LONG m_last = 0;
    std::vector<std::uint64_t> m_bits;
    std::size_t m_count = 0; // ids held in the array
    std::unordered_set<LONG> m_aside;
};
