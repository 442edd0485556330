#pragma once
// Icon images, icon files and tiny executables made byte by byte for the
// tests of the icon library and its reader (and the reader's seed corpus).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace icontest {

using Bytes = std::vector<unsigned char>;

inline void PutWord(Bytes& b, size_t at, unsigned v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
inline void PutDword(Bytes& b, size_t at, std::uint32_t v)
{
    PutWord(b, at, v & 0xFFFF);
    PutWord(b, at + 2, v >> 16);
}

// One image as icon files hold it: the 40-byte header (twice the height), a
// colour table, the colour bits (every pixel colour `index`), then the mask
// (opaque but for the first row).
inline Bytes Image(int width, int height, int bits, int index = 1)
{
    Bytes b(40, 0);
    PutDword(b, 0, 40);
    PutDword(b, 4, std::uint32_t(width));
    PutDword(b, 8, std::uint32_t(2 * height));
    PutWord(b, 12, 1);
    PutWord(b, 14, unsigned(bits));
    const int colours = bits <= 8 ? 1 << bits : 0;
    for (int i = 0; i < colours; ++i) {
        const unsigned char grey = static_cast<unsigned char>(i * 255 / (colours - 1));
        b.insert(b.end(), {grey, static_cast<unsigned char>(i & 1 ? 0 : 200), grey, 0});
    }
    const size_t stride = (size_t(width) * bits + 31) / 32 * 4;
    Bytes row(stride, 0);
    for (int x = 0; x < width; ++x) {
        if (bits == 4)
            row[x / 2] |= static_cast<unsigned char>((index & 15) << (x % 2 ? 0 : 4));
        else if (bits == 1)
            row[x / 8] |= static_cast<unsigned char>((index & 1) << (7 - x % 8));
        else if (bits == 8)
            row[x] = static_cast<unsigned char>(index);
    }
    for (int y = 0; y < height; ++y)
        b.insert(b.end(), row.begin(), row.end());
    const size_t maskStride = (size_t(width) + 31) / 32 * 4;
    for (int y = 0; y < height; ++y)
        b.insert(b.end(), maskStride, static_cast<unsigned char>(y == height - 1 ? 0xFF : 0x00));
    return b;
}

// An icon file of these images, in order; each entry's size fields say
// `width` × `height` as given by the image header.
inline Bytes IcoFile(const std::vector<Bytes>& images, size_t gap = 0)
{
    Bytes b(6 + 16 * images.size(), 0);
    PutWord(b, 2, 1);
    PutWord(b, 4, unsigned(images.size()));
    size_t at = b.size() + gap;
    b.resize(at);
    for (size_t i = 0; i < images.size(); ++i) {
        const size_t e = 6 + 16 * i;
        b[e] = images[i][4];
        b[e + 1] = images[i][8] / 2;
        PutDword(b, e + 8, std::uint32_t(images[i].size()));
        PutDword(b, e + 12, std::uint32_t(at));
        b.insert(b.end(), images[i].begin(), images[i].end());
        at = b.size();
    }
    return b;
}

// The DOS header every executable starts with, its new header at 0x40.
inline Bytes DosHeader()
{
    Bytes b(0x40, 0);
    b[0] = 'M';
    b[1] = 'Z';
    PutDword(b, 0x3C, 0x40);
    return b;
}

// Where PeFile puts its section and the first image, and the section's address.
constexpr std::uint32_t kPeSectionOffset = 0x200;
constexpr std::uint32_t kPeSectionAddress = 0x1000;
constexpr std::uint32_t kPeFirstImage = 0x200 + 0x70;

// A 32-bit executable whose one section, at kPeSectionOffset in the file and
// kPeSectionAddress in memory, is the resource section `r` (a resource
// directory of size 0 when `noResources` is set).
inline Bytes PeFileWithResources(const Bytes& r, bool noResources = false)
{
    Bytes b = DosHeader();
    b.resize(0x40 + 24 + 224 + 40, 0);
    b[0x40] = 'P';
    b[0x41] = 'E';
    PutWord(b, 0x44, 0x14C); // machine
    PutWord(b, 0x46, 1);     // one section
    PutWord(b, 0x54, 224);   // optional header's size
    const size_t opt = 0x40 + 24;
    PutWord(b, opt, 0x10B);
    PutDword(b, opt + 92, 16); // data-directory entries
    PutDword(b, opt + 112, kPeSectionAddress);
    PutDword(b, opt + 116, noResources ? 0 : std::uint32_t(r.size()));
    const size_t sec = opt + 224;
    for (int i = 0; i < 5; ++i)
        b[sec + i] = static_cast<unsigned char>(".rsrc"[i]);
    PutDword(b, sec + 8, std::uint32_t(r.size()));
    PutDword(b, sec + 12, kPeSectionAddress);
    PutDword(b, sec + 16, std::uint32_t(r.size()));
    PutDword(b, sec + 20, kPeSectionOffset);
    b.resize(kPeSectionOffset, 0);
    b.insert(b.end(), r.begin(), r.end());
    return b;
}

// A 32-bit executable with one resource section holding these images as
// icon resources (type 3), one per name id, language 0x409; without images,
// a resource directory of size 0 when `noResources` is set.
inline Bytes PeFile(const std::vector<Bytes>& images, bool noResources = false)
{
    const size_t n = images.size();
    // The resource section: root (1 entry), icon type (n entries), one
    // language directory (1 entry) per icon, n data entries, the images.
    Bytes r;
    const std::uint32_t root = 0, typeDir = 0x18, langDirs = typeDir + 16 + 8 * std::uint32_t(n);
    const std::uint32_t dataEntries = langDirs + 24 * std::uint32_t(n);
    std::uint32_t imageAt = std::max<std::uint32_t>(0x70, dataEntries + 16 * std::uint32_t(n));
    r.resize(imageAt, 0);
    PutWord(r, root + 14, 1);
    PutDword(r, root + 16, 3);
    PutDword(r, root + 20, 0x80000000u | typeDir);
    PutWord(r, typeDir + 14, unsigned(n));
    for (size_t i = 0; i < n; ++i) {
        PutDword(r, typeDir + 16 + 8 * i, std::uint32_t(i + 1));
        const std::uint32_t lang = langDirs + 24 * std::uint32_t(i);
        PutDword(r, typeDir + 20 + 8 * i, 0x80000000u | lang);
        PutWord(r, lang + 14, 1);
        PutDword(r, lang + 16, 0x409);
        PutDword(r, lang + 20, dataEntries + 16 * std::uint32_t(i));
        PutDword(r, dataEntries + 16 * i, kPeSectionAddress + imageAt);
        PutDword(r, dataEntries + 16 * i + 4, std::uint32_t(images[i].size()));
        r.insert(r.end(), images[i].begin(), images[i].end());
        imageAt = std::uint32_t(r.size());
    }
    return PeFileWithResources(r, noResources);
}

// A 16-bit executable whose one icon resource lies at `offset` × 2^`shift`.
inline Bytes NeFile(const Bytes& image, unsigned shift, unsigned offset, unsigned version = 0x030A)
{
    Bytes b = DosHeader();
    b.resize(0x80, 0);
    b[0x40] = 'N';
    b[0x41] = 'E';
    PutWord(b, 0x40 + 0x24, 0x40); // resource table at 0x80
    b[0x40 + 0x36] = 2;             // Windows
    PutWord(b, 0x40 + 0x3E, version);
    PutWord(b, 0x80, shift);
    PutWord(b, 0x82, 0x8003);
    PutWord(b, 0x84, 1);
    PutWord(b, 0x8A, offset);             // the icon's resource record
    PutWord(b, 0x8C, unsigned(image.size() >> shift) + 1);
    PutWord(b, 0x96, 0);                  // end of the types
    const size_t at = size_t(offset) << shift;
    b.resize(at, 0);
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

inline std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

} // namespace icontest
