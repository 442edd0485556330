#pragma once
// Little-endian fields written into the bytes of a bitmap the tests build by hand.

#include "platform/core/Types.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace bitmap_bytes {

using Bytes = std::vector<BYTE>;

inline void Put16(Bytes& b, std::size_t at, WORD v) { std::memcpy(&b[at], &v, 2); }
inline void Put32(Bytes& b, std::size_t at, DWORD v) { std::memcpy(&b[at], &v, 4); }

} // namespace bitmap_bytes
