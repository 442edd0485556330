#pragma once
// CFixedAlloc: the memory of the objects of one class, taken from blocks of
// 64 KiB instead of one allocation each, for the classes a tree of a
// workspace makes by the hundred thousand. The general allocator, given back
// a workspace's items in the order they went, hands them out again from
// places all over the heap, and each of those places cost a cache miss when
// the next workspace was filled. Here a block that gets empty goes back at
// once, and new objects are taken from a block in address order, so that
// filling a tree again runs through memory as the cache expects. A block's
// freed places serve it again first. A derived class of another size takes
// the general allocator. Under the address sanitizer a place not handed out
// is poisoned, so that a use after free is still reported until the place
// serves again.
//
//   class CItem { VR_DECLARE_FIXED_ALLOC(CItem) ... };   // in the class
//   VR_IMPLEMENT_FIXED_ALLOC(CItem)                       // in one source file

#include "platform/core/NodePool.h" // VANDREL_POOL_ASAN

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>

template <std::size_t Size, std::size_t Align>
class CFixedAlloc {
public:
    void* Allocate()
    {
        const Lock lock(m_busy);
        Block* block = m_partial ? m_partial : NewBlock();
        if (block == m_spare)
            m_spare = nullptr;
        void* slot = nullptr;
        if (block->free) {
            FreeSlot* taken = block->free;
            Unpoison(taken, sizeof(FreeSlot));
            block->free = taken->next;
            slot = taken;
        } else {
            slot = reinterpret_cast<std::byte*>(block) + kHeader + block->bumped * kStride;
            ++block->bumped;
        }
        Unpoison(slot, kStride);
        ++block->live;
        if (Full(block))
            Unlink(block);
        return slot;
    }

    void Free(void* memory)
    {
        const Lock lock(m_busy);
        auto* block = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(memory) & ~(kBlockBytes - 1));
        const bool wasFull = Full(block);
        block->free = ::new (memory) FreeSlot{block->free};
        Poison(memory, kStride);
        --block->live;
        if (block->live == 0) {
            // One empty block stays, so that an object made and deleted
            // over and over does not take a block each time.
            if (!m_spare) {
                if (wasFull)
                    Link(block);
                block->free = nullptr;
                block->bumped = 0;
                m_spare = block;
                Poison(reinterpret_cast<std::byte*>(block) + kHeader, kSlots * kStride);
                return;
            }
            if (!wasFull)
                Unlink(block);
            Unpoison(block, kBlockBytes);
            std::free(block);
            return;
        }
        if (wasFull)
            Link(block);
    }

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    struct FreeSlot {
        FreeSlot* next;
    };
    struct Block {
        Block* previous; // among the blocks with room
        Block* next;
        FreeSlot* free; // places given back
        std::size_t bumped; // places handed out at least once, from the first
        std::size_t live;
    };
    static constexpr std::size_t kAlign = Align > alignof(FreeSlot) ? Align : alignof(FreeSlot);
    static constexpr std::size_t kStride = ((Size > sizeof(FreeSlot) ? Size : sizeof(FreeSlot)) + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kHeader = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kSlots = (kBlockBytes - kHeader) / kStride;
    static_assert(kSlots >= 8, "a class this large gains nothing from blocks");

    static bool Full(const Block* block) { return block->live == kSlots; }

#ifdef VANDREL_POOL_ASAN
    static void Poison(void* memory, std::size_t size) { ASAN_POISON_MEMORY_REGION(memory, size); }
    static void Unpoison(void* memory, std::size_t size) { ASAN_UNPOISON_MEMORY_REGION(memory, size); }
#else
    static void Poison(void*, std::size_t) {}
    static void Unpoison(void*, std::size_t) {}
#endif

    Block* NewBlock()
    {
        void* memory = std::aligned_alloc(kBlockBytes, kBlockBytes);
        if (!memory)
            throw std::bad_alloc();
        auto* block = ::new (memory) Block{nullptr, nullptr, nullptr, 0, 0};
        Poison(reinterpret_cast<std::byte*>(block) + kHeader, kSlots * kStride);
        Link(block);
        return block;
    }
    void Link(Block* block)
    {
        block->previous = nullptr;
        block->next = m_partial;
        if (m_partial)
            m_partial->previous = block;
        m_partial = block;
    }
    void Unlink(Block* block)
    {
        if (block->previous)
            block->previous->next = block->next;
        else
            m_partial = block->next;
        if (block->next)
            block->next->previous = block->previous;
        block->previous = block->next = nullptr;
    }

    // The objects are the interface's, made and deleted by its thread: the
    // lock is never waited for, and a flag costs far less than a mutex.
    struct Lock {
        explicit Lock(std::atomic_flag& flag) : m_flag(flag)
        {
            while (m_flag.test_and_set(std::memory_order_acquire))
                std::this_thread::yield();
        }
        ~Lock() { m_flag.clear(std::memory_order_release); }
        std::atomic_flag& m_flag;
    };
    std::atomic_flag m_busy = ATOMIC_FLAG_INIT;
    Block* m_partial = nullptr; // the blocks with room, the one last given room first
    Block* m_spare = nullptr; // an empty block kept
};

#define VR_DECLARE_FIXED_ALLOC(Class)                    \
public:                                                  \
    static void* operator new(std::size_t size);         \
    static void operator delete(void* memory, std::size_t size) noexcept;

// The pool lives as long as the program: an object deleted while statics
// are destroyed still finds it.
#define VR_IMPLEMENT_FIXED_ALLOC(Class)                                                     \
    namespace {                                                                             \
    CFixedAlloc<sizeof(Class), alignof(Class)>& Class##FixedAlloc()                         \
    {                                                                                       \
        static auto* pool = new CFixedAlloc<sizeof(Class), alignof(Class)>;                 \
        return *pool;                                                                       \
    }                                                                                       \
    }                                                                                       \
    void* Class::operator new(std::size_t size)                                             \
    {                                                                                       \
        if (size != sizeof(Class))                                                          \
            return ::operator new(size);                                                    \
        return Class##FixedAlloc().Allocate();                                              \
    }                                                                                       \
    void Class::operator delete(void* memory, std::size_t size) noexcept                    \
    {                                                                                       \
        if (!memory)                                                                        \
            return;                                                                         \
        if (size != sizeof(Class)) {                                                        \
            ::operator delete(memory);                                                      \
            return;                                                                         \
        }                                                                                   \
        Class##FixedAlloc().Free(memory);                                                   \
    }
