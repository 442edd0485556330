#pragma once
// CNodePool: the nodes of one linked list or hash map, taken from blocks the
// pool allocates, as the original collections did. A model of a hundred
// thousand objects fills lists and maps of as many nodes at each load or
// generation; one allocation per node made most of their cost. Blocks double
// from one node up to kMaxBlock, so that a list of one element still costs
// one allocation. A node given back is reused by the same collection; the
// blocks go when the pool is emptied or destroyed. Under the address
// sanitizer a node given back is poisoned, so that a use after removal is
// still reported.

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANDREL_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VANDREL_POOL_ASAN)
#define VANDREL_POOL_ASAN 1
#endif
#ifdef VANDREL_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

template <class Node>
class CNodePool {
public:
    CNodePool() = default;
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;
    ~CNodePool() { FreeBlocks(); }

    // A node built from `args` (brace initialisation, for the aggregates).
    template <class... Args>
    Node* New(Args&&... args)
    {
        void* slot = Take();
        try {
            return ::new (slot) Node{std::forward<Args>(args)...};
        } catch (...) {
            Give(slot);
            throw;
        }
    }

    void Delete(Node* node)
    {
        node->~Node();
        Give(node);
    }

    // Frees every block; the nodes must all have been destroyed (DestroyOnly).
    void Reset()
    {
        FreeBlocks();
        m_free = nullptr;
        m_nextBlock = 1;
    }
    // Destroys a node whose memory goes with the next Reset.
    static void DestroyOnly(Node* node) { node->~Node(); }

private:
    static constexpr std::size_t kMaxBlock = 64;
    struct Slot {
        Slot* next;
    };
    struct Block {
        Block* next;
        std::size_t count;
    };
    static constexpr std::size_t kSlotSize = std::max(sizeof(Node), sizeof(Slot));
    static constexpr std::size_t kAlign = std::max(alignof(Node), alignof(Slot));
    static constexpr std::size_t kHeader = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kStride = (kSlotSize + kAlign - 1) / kAlign * kAlign;
    static_assert(kAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    void* Take()
    {
        if (!m_free)
            Grow();
        Slot* slot = m_free;
        Unpoison(slot);
        m_free = slot->next;
        Unpoison(slot, kStride);
        return slot;
    }

    void Give(void* memory)
    {
        m_free = ::new (memory) Slot{m_free};
        Poison(memory);
    }

    void Grow()
    {
        const std::size_t count = m_nextBlock;
        m_nextBlock = std::min(count * 2, kMaxBlock);
        auto* raw = static_cast<std::byte*>(::operator new(kHeader + count * kStride));
        m_blocks = ::new (raw) Block{m_blocks, count};
        // Given back last first, so that the nodes are taken in address order.
        for (std::size_t i = count; i-- > 0;)
            Give(raw + kHeader + i * kStride);
    }

    void FreeBlocks()
    {
        while (m_blocks) {
            Block* next = m_blocks->next;
            Unpoison(m_blocks, kHeader + m_blocks->count * kStride);
            ::operator delete(static_cast<void*>(m_blocks));
            m_blocks = next;
        }
    }

#ifdef VANDREL_POOL_ASAN
    // A free slot is poisoned whole; its link is unpoisoned just to be read.
    static void Poison(void* memory) { ASAN_POISON_MEMORY_REGION(memory, kStride); }
    static void Unpoison(void* memory, std::size_t size = sizeof(Slot)) { ASAN_UNPOISON_MEMORY_REGION(memory, size); }
#else
    static void Poison(void*) {}
    static void Unpoison(void*, std::size_t = 0) {}
#endif

    Slot* m_free = nullptr;
    Block* m_blocks = nullptr;
    std::size_t m_nextBlock = 1;
};
