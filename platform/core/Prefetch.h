#pragma once
// A hint for memory that is about to be read: the cache lines of `size`
// bytes from `start` are asked for ahead of time. It changes nothing a
// program sees; a walk over large objects far apart in memory waits less.

#include <cstddef>

inline void PrefetchBytes(const void* start, std::size_t size)
{
    constexpr std::size_t kLine = 64;
    const char* bytes = static_cast<const char*>(start);
    for (std::size_t at = 0; at < size; at += kLine)
        __builtin_prefetch(bytes + at);
}
