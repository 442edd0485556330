#pragma once
// A file compiled into a library by the build (cmake/Embed.cmake) as an
// array of bytes and its size, read as text.

#include <cstddef>
#include <string_view>

inline std::string_view EmbeddedText(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
