#pragma once
// Hints for memory that is about to be read: a cache line, or the lines of
// `size` bytes from `start`, asked for ahead of time. They change nothing a
// program sees; a walk over large objects or tables far apart in memory
// waits less.
//
// Every prefetch goes through PrefetchLine. The compiler takes a function
// whose only effect is a prefetch for one without effects, and drops a call
// of it whose result nobody uses, which is every call of a hint; the empty
// volatile statement is an effect it keeps, at no cost.

#include <cstddef>

inline void PrefetchLine(const void* address)
{
    __builtin_prefetch(address);
    asm volatile("");
}

inline void PrefetchBytes(const void* start, std::size_t size)
{
    constexpr std::size_t kLine = 64;
    const char* bytes = static_cast<const char*>(start);
    for (std::size_t at = 0; at < size; at += kLine)
        PrefetchLine(bytes + at);
}
