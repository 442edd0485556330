// Where the images are found (little-endian), each image a 40-byte info header
// of one of the formats below, 2^bits colours, then colour and mask rows:
//   ".ico"  WORD 0, WORD type, WORD n; n entries of 16 bytes, DWORD at 12 the
//           image's offset
//   other   "MZ" header, DWORD at 0x3C the offset h of the new header:
//     "NE"  BYTE at h+0x36 2 (Windows), WORD at h+0x3E the system version
//           (0x0300 up), WORD at h+0x24 the resource table's offset t; at h+t
//           WORD shift, then per type 8 bytes (WORD id, WORD count, ...) and
//           count records of 12 bytes (WORD offset << shift), up to id 0;
//           icons: id 0x8003
//     "PE\0\0" a 24-byte file header (WORD sections at 6), a 224-byte optional
//           header (DWORD at 92: at least 3 directories; DWORD at 112, 116:
//           resource address and size), 40-byte section entries (DWORD address
//           at 12, raw size at 16, raw pointer at 20); resource directories of
//           16 bytes (WORD named, WORD id entries at 12, 14), entries of 8
//           (DWORD name or id, DWORD offset, bit 31 another directory): type 3
//           (icons), then icon, then language, whose data entry's DWORD is the
//           image's address
//   Formats taken (width x height, bits): 32 x 16, 1; 32 x 32, 1 and 4; 64 x 64, 4
//   (the header's height is twice the icon's).
#include "document/IconExtraction.h"

#include "document/IconLibrary.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/core/File.h"
#include "platform/core/EventPump.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/DibBits.h"
#include "platform/draw/IconFile.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>

namespace {

WORD Word(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
DWORD Dword(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }
void PutWord(BYTE* p, WORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}
void PutDword(BYTE* p, DWORD v)
{
    PutWord(p, WORD(v));
    PutWord(p + 2, WORD(v >> 16));
}

constexpr UINT kHeaderSize = 40; // the bitmap info header every accepted image has
constexpr UINT kIconFileHeader = 22; // directory header and its one entry
constexpr WORD kResourceIcon = 3;    // icon images among a PE file's resources
constexpr WORD kNeResourceIcon = 0x8003;

// The image formats taken (width, icon height, bits per pixel); anything else
// is passed over.
struct ImageFormat {
    LONG width, height;
    WORD bits;
};
constexpr ImageFormat kFormats[] = {{32, 16, 1}, {32, 32, 1}, {32, 32, 4}, {64, 64, 4}};

const ImageFormat* MatchFormat(const BYTE* header)
{
    const auto width = static_cast<LONG>(Dword(header + 4));
    const auto height = static_cast<LONG>(Dword(header + 8));
    const WORD bits = Word(header + 14);
    for (const ImageFormat& f : kFormats)
        if (width == f.width && height == 2 * f.height && bits == f.bits)
            return &f;
    return nullptr;
}

void ShowMessage(UINT id) { AfxMessageBox(AfxLoadString(id), MB_OK | MB_ICONEXCLAMATION); }

} // namespace

// --- One image ----------------------------------------------------------------------------

CImageIcone::CImageIcone(std::vector<BYTE> bytes, WORD width, WORD height, WORD colours)
    : m_bytes(std::move(bytes)), m_nWidth(width), m_nHeight(height), m_nColours(colours)
{
}

HICON CImageIcone::CreateIconHandle() const
{
    if (m_bytes.size() < kHeaderSize)
        return nullptr;
    // Decoded as the header's size, colour count and bit count say it is: a
    // 40-byte header and a full colour table, whatever the file's fields hold.
    std::vector<BYTE> image(m_bytes);
    PutDword(image.data(), kHeaderSize);
    PutDword(image.data() + 16, BI_RGB);
    PutDword(image.data() + 20, 0);
    PutDword(image.data() + 32, 0);
    return CreateIconFromIconImage(image.data(), image.size(), GetSystemMetrics(SM_CXICON),
                                   GetSystemMetrics(SM_CYICON));
}

std::vector<BYTE> CImageIcone::IconFileBytes() const
{
    std::vector<BYTE> file(kIconFileHeader + m_bytes.size(), 0);
    PutWord(&file[2], 1); // an icon
    PutWord(&file[4], 1); // one image
    file[6] = BYTE(m_nWidth);
    file[7] = BYTE(m_nHeight);
    file[8] = BYTE(m_nColours);
    PutDword(&file[14], static_cast<DWORD>(m_bytes.size()));
    PutDword(&file[18], kIconFileHeader);
    std::copy(m_bytes.begin(), m_bytes.end(), file.begin() + kIconFileHeader);
    return file;
}

BOOL CImageIcone::WriteIconFile(const CString& fileName) const
{
    CString directory;
    if (!GetConfiguredDirectory(kDirIcons, directory))
        return FALSE;
    const CString path = directory + fileName;
    CAtomicFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ReportFileError(path, error);
        return FALSE;
    }
    try {
        const std::vector<BYTE> bytes = IconFileBytes();
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Commit();
    } catch (const CFileException& failure) {
        // Written whole or not at all: an icon file already there is as it was.
        file.Abort();
        ReportFileError(path, failure);
        return FALSE;
    }
    return TRUE;
}

// --- The reader ---------------------------------------------------------------------------

CLecteurIcones::CLecteurIcones(CObArray& result, BOOL discardImages) : m_result(result), m_bDiscardImages(discardImages)
{
    m_result.RemoveAll();
}

CLecteurIcones::~CLecteurIcones() = default;

void CLecteurIcones::ClearResult()
{
    for (INT_PTR i = 0; i < m_result.GetSize(); ++i)
        delete m_result[i];
    m_result.RemoveAll();
    m_pImage.reset();
}

void CLecteurIcones::ExtractFromFile(const CString& path)
{
    CWaitCursor wait;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return;
    ExtractFromOpenFile(file, path);
    file.Close();
}

void CLecteurIcones::ExtractFromOpenFile(CFile& file, const CString& name)
{
    m_pFile = &file;
    m_nLength = file.GetLength();
    m_offsets.clear();
    m_nShift = 0;
    try {
        CString upper = name;
        upper.MakeUpper();
        if (upper.Right(3) == "ICO")
            CollectIconFile();
        else
            CollectExecutable();
        ReadImages();
    } catch (const Failure& failure) {
        ClearResult();
        ShowMessage(failure.message);
    }
    m_pFile = nullptr;
}

BOOL CLecteurIcones::ReadImageAt(CFile& file, DWORD location, WORD shift)
{
    m_pFile = &file;
    m_nLength = file.GetLength();
    m_offsets.assign(1, location);
    m_nShift = shift;
    BOOL done = TRUE;
    try {
        ReadImages();
    } catch (const Failure& failure) {
        ClearResult();
        ShowMessage(failure.message);
        done = FALSE;
    }
    m_pFile = nullptr;
    return done;
}

void CLecteurIcones::Seek(std::uint64_t position)
{
    if (position > m_nLength || position > 0x7FFFFFFF)
        Fail(kMsgCannotRead);
    try {
        if (static_cast<std::uint64_t>(m_pFile->Seek(static_cast<LONG>(position), CFile::begin)) != position)
            Fail(kMsgCannotRead);
    } catch (const CFileException&) {
        Fail(kMsgCannotRead);
    }
}

void CLecteurIcones::ReadAt(std::uint64_t position, void* buffer, UINT count)
{
    Seek(position);
    try {
        if (m_pFile->Read(buffer, count) != count)
            Fail(kMsgCannotRead);
    } catch (const CFileException&) {
        Fail(kMsgCannotRead);
    }
}

void CLecteurIcones::AddOffset(DWORD offset)
{
    // Every image starts with a 40-byte header: a table naming more images
    // than the file could hold names some over and over.
    if (m_offsets.size() >= m_nLength / kHeaderSize + 1)
        Fail(kMsgBadResources);
    m_offsets.push_back(offset);
}

void CLecteurIcones::CollectIconFile()
{
    BYTE header[kIconFileHeader];
    ReadAt(0, header, sizeof header);
    const WORD count = Word(header + 4);
    for (WORD i = 0; i < count; ++i) {
        BYTE entry[16];
        ReadAt(6 + 16ULL * i, entry, sizeof entry);
        AddOffset(Dword(entry + 12));
    }
}

void CLecteurIcones::CollectExecutable()
{
    BYTE dos[64];
    ReadAt(0, dos, sizeof dos);
    if (Word(dos) != 0x5A4D) // "MZ"
        Fail(kMsgBadFormat);
    const DWORD header = Dword(dos + 0x3C);
    if (header < 34 || std::uint64_t(header) + 64 > m_nLength)
        Fail(kMsgUnsupported);
    BYTE start[2];
    ReadAt(header, start, sizeof start);
    if (Word(start) == 0x454E) // "NE"
        CollectNe(header);
    else
        CollectPe(header);
}

void CLecteurIcones::CollectNe(DWORD header)
{
    BYTE ne[64];
    ReadAt(header, ne, sizeof ne);
    if (ne[0x36] != 2) // not for Windows
        Fail(kMsgUnsupported);
    const WORD expected = Word(ne + 0x3E);
    if (expected < 0x0300 || expected > kSystemVersion)
        Fail(kMsgBadVersion);
    const WORD table = Word(ne + 0x24);
    if (table == 0)
        Fail(kMsgBadResources);
    std::uint64_t position = std::uint64_t(header) + table;
    BYTE shift[2];
    ReadAt(position, shift, sizeof shift);
    m_nShift = Word(shift);
    if (m_nShift > 16)
        Fail(kMsgBadResources);
    position += 2;
    for (;;) {
        BYTE type[8];
        ReadAt(position, type, sizeof type);
        const WORD id = Word(type);
        if (id == 0)
            break;
        const WORD count = Word(type + 2);
        if (id == kNeResourceIcon) {
            for (WORD i = 0; i < count; ++i) {
                BYTE record[12];
                ReadAt(position + 8 + 12ULL * i, record, sizeof record);
                AddOffset(Word(record));
            }
        }
        position += 8 + 12ULL * count;
    }
}

void CLecteurIcones::CollectPe(DWORD header)
{
    BYTE file[24];
    ReadAt(header, file, sizeof file);
    if (Dword(file) != 0x00004550) // "PE\0\0"
        Fail(kMsgBadFormat);
    BYTE optional[224];
    ReadAt(std::uint64_t(header) + sizeof file, optional, sizeof optional);
    if (Dword(optional + 92) < 3)
        Fail(kMsgBadFormat);
    const DWORD resources = Dword(optional + 112);
    if (Dword(optional + 116) == 0)
        Fail(kMsgBadResources);
    const WORD sections = Word(file + 4 + 2);
    const std::uint64_t table = std::uint64_t(header) + sizeof file + sizeof optional;
    for (WORD i = 0; i < sections; ++i) {
        BYTE section[40];
        ReadAt(table + 40ULL * i, section, sizeof section);
        const DWORD address = Dword(section + 12);
        const DWORD rawSize = Dword(section + 16);
        const DWORD rawPointer = Dword(section + 20);
        if (address <= resources && std::uint64_t(resources) < std::uint64_t(address) + rawSize) {
            m_nSectionDelta = address - rawPointer;
            CollectPeResources(resources - address + rawPointer);
            return;
        }
    }
    Fail(kMsgBadFormat);
}

void CLecteurIcones::CollectPeResources(DWORD directory)
{
    // A directory's entries: name or id, then the offset (bit 31: another
    // directory), both relative to the resource directory's start.
    struct Entry {
        DWORD name, offset;
    };
    // A damaged or crafted file may name one directory from many entries,
    // or from inside itself, or lay directories over each other: each
    // directory is read once, and all of them together may not hold more
    // entries than the file has room for, so the walk stays linear.
    std::unordered_set<DWORD> visited;
    std::uint64_t entriesLeft = m_nLength / 8;
    std::vector<BYTE> raw;
    // The entries of the directory at `offset`; none when it was read already.
    const auto readEntries = [&](DWORD offset) {
        std::vector<Entry> entries;
        if (!visited.insert(offset).second)
            return entries;
        BYTE head[16];
        ReadAt(std::uint64_t(directory) + offset, head, sizeof head);
        const std::uint64_t count = std::uint64_t(Word(head + 12)) + Word(head + 14);
        const std::uint64_t first = std::uint64_t(directory) + offset + sizeof head;
        if (first + 8 * count > m_nLength)
            Fail(kMsgCannotRead);
        if (count > entriesLeft)
            Fail(kMsgBadResources);
        entriesLeft -= count;
        if (count == 0)
            return entries;
        try {
            raw.resize(static_cast<size_t>(8 * count));
            entries.resize(static_cast<size_t>(count));
        } catch (const std::bad_alloc&) {
            Fail(kMsgNoMemory);
        }
        ReadAt(first, raw.data(), static_cast<UINT>(raw.size()));
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i] = {Dword(&raw[8 * i]), Dword(&raw[8 * i + 4])};
        return entries;
    };
    constexpr DWORD kSubdirectory = 0x80000000;
    for (const Entry& type : readEntries(0)) {
        if ((type.name & kSubdirectory) || type.name != kResourceIcon || !(type.offset & kSubdirectory))
            continue;
        for (const Entry& icon : readEntries(type.offset & ~kSubdirectory)) {
            for (const Entry& language : readEntries(icon.offset & ~kSubdirectory)) {
                BYTE data[16];
                ReadAt(std::uint64_t(directory) + (language.offset & ~kSubdirectory), data, sizeof data);
                AddOffset(Dword(data) - m_nSectionDelta);
            }
        }
    }
}

void CLecteurIcones::ReadImages()
{
    for (const DWORD offset : m_offsets) {
        const std::uint64_t position = std::uint64_t(offset) << m_nShift;
        BYTE header[kHeaderSize];
        ReadAt(position, header, sizeof header);
        const ImageFormat* format = MatchFormat(header);
        if (!format)
            continue;
        const UINT colours = 1u << format->bits;
        const UINT bitsOffset = kHeaderSize + 4 * colours;
        const UINT size = bitsOffset + UINT(format->height) * (format->bits + 1) * UINT(format->width) / 8;
        std::vector<BYTE> bytes;
        try {
            bytes.resize(size);
        } catch (const std::bad_alloc&) {
            Fail(kMsgNoMemory);
        }
        ReadAt(position, bytes.data(), size);
        auto image = std::make_unique<CImageIcone>(std::move(bytes), WORD(format->width), WORD(format->height),
                                                   WORD(colours));
        auto* entry = new CIconeBibliotheque(image->CreateIconHandle(), CString(),
                                             static_cast<DWORD>(position >> m_nShift), m_nShift);
        m_result.Add(entry);
        if (m_bDiscardImages)
            image.reset();
        else
            m_pImage = std::move(image);
    }
}
