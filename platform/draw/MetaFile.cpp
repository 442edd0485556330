// A ".WMF" file as read here (little-endian):
//   placeable header, 22 bytes, optional: DWORD 0x9AC6CDD7, WORD handle,
//     SHORT left, top, right, bottom, WORD units per inch, DWORD reserved,
//     WORD checksum (the XOR of the ten words before it)
//   metafile header, 18 bytes: WORD type (1 memory, 2 disk), WORD header size
//     (9 words), WORD version (0x0100 or 0x0300), DWORD size in words (the
//     header included, within the file), WORD objects, DWORD largest record,
//     WORD parameters
//   records: DWORD size in words (>= 3), WORD function, parameters; up to
//     META_EOF (function 0) or the first record that does not fit
#include "platform/draw/MetaFile.h"

#include "platform/core/File.h"
#include "platform/draw/DibBits.h"
#include "platform/draw/DrawingRecorder.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <vector>

IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

struct HMETAFILE__ {
    // The metafile's bytes from the 18-byte header on, with no placeable header in front.
    // NewHandle receives either bytes whose header passed IsValidMetaHeader or the result of
    // Finish, so Play can count on a header of 9 words and a stated size that the vector really
    // holds.
    std::vector<BYTE> bits;
};

namespace {

constexpr WORD kMemoryMetafile = 1;
constexpr WORD kDiskMetafile = 2;
constexpr WORD kHeaderWords = 9;
// The version that Finish writes; when reading, IsValidMetaHeader accepts 0x0100 as well.
constexpr WORD kVersion = 0x0300;

// Saved states a played picture may pile up on the DC.
constexpr std::size_t kMaxPlaySaveDepth = 4096;
// The largest character size, in device pixels, that a played picture draws.
constexpr long long kMaxTextPixels = 16384;

// The value is built from single bytes, so `p` may have any alignment and the result does not
// depend on the machine's byte order. Nothing is checked here: the caller makes sure that the
// bytes exist.
WORD Get16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
// The high word is widened to DWORD before the shift. Shifted as a promoted int, a high word of
// 0x8000 or more would run into the sign bit.
DWORD Get32(const BYTE* p) { return static_cast<DWORD>(Get16(p)) | (static_cast<DWORD>(Get16(p + 2)) << 16); }

void Set16(BYTE* p, WORD v)
{
    p[0] = static_cast<BYTE>(v & 0xFF);
    p[1] = static_cast<BYTE>(v >> 8);
}
void Set32(BYTE* p, DWORD v)
{
    Set16(p, LOWORD(v));
    Set16(p + 2, HIWORD(v));
}

// Records carry 16-bit coordinates: a value outside that range is clamped to
// the nearest one the format holds, so a far point stays far in the same
// direction instead of wrapping round to the other side.
SHORT Clamp16(LONG v) { return static_cast<SHORT>(std::clamp<LONG>(v, SHRT_MIN, SHRT_MAX)); }

// --- Live handles -----------------------------------------------------------------

std::mutex g_handlesMutex;
// The set may be touched only with g_handlesMutex held, as NewHandle, IsLive and DeleteMetaFile
// do. As a local static it is built on first use, so it exists before the first handle is
// inserted, whatever the order of static initialisation.
std::unordered_set<HMETAFILE>& LiveHandles()
{
    static std::unordered_set<HMETAFILE> handles;
    return handles;
}

HMETAFILE NewHandle(std::vector<BYTE> bits)
{
    auto* handle = new HMETAFILE__{std::move(bits)};
    std::lock_guard<std::mutex> lock(g_handlesMutex);
    LiveHandles().insert(handle);
    return handle;
}

// Only the pointer's value is looked up; it is not read through. Null, or a value that is not in
// the set, therefore gives false without touching the memory it points to, which is why the
// functions taking a handle ask here before they use `bits`.
bool IsLive(HMETAFILE handle)
{
    std::lock_guard<std::mutex> lock(g_handlesMutex);
    return handle && LiveHandles().count(handle) != 0;
}

// --- Device-independent bitmaps -------------------------------------------------------

// A bottom-up bitmap of the `part` of `image` (which lies inside it): one bit
// per pixel for a monochrome picture, its 0 bits coloured `zero` and its 1 bits
// `one`; else 24 bits per pixel.
std::vector<BYTE> EncodeDib(const QImage& image, const QRect& part, bool mono, COLORREF zero, COLORREF one)
{
    const int width = part.width();
    const int height = part.height();
    const int bitCount = mono ? 1 : 24;
    // Rows are padded to whole 32-bit units. A monochrome row of 33 pixels takes (33 + 31) / 32 *
    // 4 = 8 bytes, and a 24-bit row of 3 pixels takes (72 + 31) / 32 * 4 = 12.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    const std::size_t colours = mono ? 2 : 0;
    // The zero fill matters: the header fields not written below (compression among them, where 0
    // means uncompressed), the row padding and the fourth byte of each colour entry stay 0, and
    // the monochrome loop only ever sets bits.
    std::vector<BYTE> dib(40 + colours * 4 + stride * height, 0);
    BYTE* p = dib.data();
    Set32(p, 40);
    Set32(p + 4, static_cast<DWORD>(width));
    // A positive height declares the rows bottom-up. The row loop below and the source row
    // computed in StretchBlt both depend on it.
    Set32(p + 8, static_cast<DWORD>(height));
    Set16(p + 12, 1);
    Set16(p + 14, static_cast<WORD>(bitCount));
    Set32(p + 20, static_cast<DWORD>(stride * height));
    Set32(p + 32, static_cast<DWORD>(colours));
    BYTE* table = p + 40;
    if (mono) {
        const COLORREF entries[2] = {zero, one};
        for (int i = 0; i < 2; ++i) {
            // Bitmaps store colours as blue, green, red, while a COLORREF has red in its lowest
            // byte, so the components are written one by one instead of copying the value.
            table[i * 4] = GetBValue(entries[i]);
            table[i * 4 + 1] = GetGValue(entries[i]);
            table[i * 4 + 2] = GetRValue(entries[i]);
        }
    }
    BYTE* bits = table + colours * 4;
    for (int row = 0; row < height; ++row) {
        // The top image row goes last in memory: with a height of 3, rows 0, 1 and 2 start at
        // stride * 2, stride * 1 and 0.
        BYTE* line = bits + stride * (height - 1 - row);
        const int y = part.top() + row;
        for (int col = 0; col < width; ++col) {
            const QRgb pixel = image.pixel(part.left() + col, y);
            if (mono) {
                // Light pixels become 1 bits and dark ones stay 0. The leftmost pixel of a byte is
                // its highest bit: column 10 sets 0x80 >> 2 = 0x20 in byte 1 of the row.
                if (qGray(pixel) >= 128)
                    line[col / 8] |= static_cast<BYTE>(0x80 >> (col % 8));
            } else {
                line[col * 3] = static_cast<BYTE>(qBlue(pixel));
                line[col * 3 + 1] = static_cast<BYTE>(qGreen(pixel));
                line[col * 3 + 2] = static_cast<BYTE>(qRed(pixel));
            }
        }
    }
    return dib;
}

} // namespace

// --- Headers ---------------------------------------------------------------------------

BOOL ReadMetaHeader(const BYTE* data, std::size_t size, METAHEADER* header)
{
    if (!data || !header || size < kMetaHeaderBytes)
        return FALSE;
    header->mtType = Get16(data);
    header->mtHeaderSize = Get16(data + 2);
    header->mtVersion = Get16(data + 4);
    header->mtSize = Get32(data + 6);
    header->mtNoObjects = Get16(data + 10);
    header->mtMaxRecord = Get32(data + 12);
    header->mtNoParameters = Get16(data + 16);
    return TRUE;
}

void WriteMetaHeader(const METAHEADER& header, BYTE out[kMetaHeaderBytes])
{
    Set16(out, header.mtType);
    Set16(out + 2, header.mtHeaderSize);
    Set16(out + 4, header.mtVersion);
    Set32(out + 6, header.mtSize);
    Set16(out + 10, header.mtNoObjects);
    Set32(out + 12, header.mtMaxRecord);
    Set16(out + 16, header.mtNoParameters);
}

// `size` is the number of bytes available from the start of this header, not from the start of a
// file that may carry a placeable header first. Extra bytes after the stated size are allowed; a
// stated size beyond the data, or smaller than the header itself, is not.
BOOL IsValidMetaHeader(const METAHEADER& header, std::size_t size)
{
    if (header.mtType != kMemoryMetafile && header.mtType != kDiskMetafile)
        return FALSE;
    if (header.mtHeaderSize != kHeaderWords || (header.mtVersion != 0x0100 && header.mtVersion != kVersion))
        return FALSE;
    // The doubling is done in 64 bits. In 32 bits an mtSize of 0x80000009 would wrap to 18 bytes
    // and pass the test below.
    const std::uint64_t bytes = static_cast<std::uint64_t>(header.mtSize) * 2;
    return bytes >= kMetaHeaderBytes && bytes <= size;
}

// The header is written out in its file form first, so the sum covers the bytes as stored rather
// than the struct's layout. The loop stops at byte 20, where the checksum itself begins, so the
// value already in `header.checksum` has no influence and may be unset.
WORD PlaceableChecksum(const PlaceableMetaHeader& header)
{
    BYTE bytes[kPlaceableHeaderBytes];
    WritePlaceableHeader(header, bytes);
    WORD sum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        sum ^= Get16(bytes + i);
    return sum;
}

PlaceableMetaHeader MakePlaceableHeader(const RECT& bounds, WORD unitsPerInch)
{
    PlaceableMetaHeader header;
    header.left = Clamp16(bounds.left);
    header.top = Clamp16(bounds.top);
    header.right = Clamp16(bounds.right);
    header.bottom = Clamp16(bounds.bottom);
    header.inch = unitsPerInch;
    // The checksum comes last because it covers the fields set above; changing one of them
    // afterwards means computing it again.
    header.checksum = PlaceableChecksum(header);
    return header;
}

void WritePlaceableHeader(const PlaceableMetaHeader& header, BYTE out[kPlaceableHeaderBytes])
{
    Set32(out, header.key);
    Set16(out + 4, header.hmf);
    Set16(out + 6, static_cast<WORD>(header.left));
    Set16(out + 8, static_cast<WORD>(header.top));
    Set16(out + 10, static_cast<WORD>(header.right));
    Set16(out + 12, static_cast<WORD>(header.bottom));
    Set16(out + 14, header.inch);
    Set32(out + 16, header.reserved);
    Set16(out + 20, header.checksum);
}

BOOL ReadPlaceableHeader(const BYTE* data, std::size_t size, PlaceableMetaHeader* header)
{
    // The size is tested before the key is read. FALSE simply tells ParseWmfFile that no placeable
    // header is present, and it then takes the metafile header to start at the first byte.
    if (!data || !header || size < kPlaceableHeaderBytes || Get32(data) != kPlaceableMetaKey)
        return FALSE;
    header->key = Get32(data);
    header->hmf = Get16(data + 4);
    // The cast brings back the sign that the unsigned read loses: stored 0xFFFF means -1, not
    // 65535.
    header->left = static_cast<SHORT>(Get16(data + 6));
    header->top = static_cast<SHORT>(Get16(data + 8));
    header->right = static_cast<SHORT>(Get16(data + 10));
    header->bottom = static_cast<SHORT>(Get16(data + 12));
    header->inch = Get16(data + 14);
    header->reserved = Get32(data + 16);
    header->checksum = Get16(data + 20);
    return TRUE;
}

BOOL IsPlaceableChecksumValid(const PlaceableMetaHeader& header) { return PlaceableChecksum(header) == header.checksum; }

// Finds the metafile inside a file with or without a placeable header. The result is collected in
// a local and copied out only on success, so `*layout` is unchanged when FALSE is returned. The
// placeable checksum is not part of the decision; IsPlaceableChecksumValid answers that
// separately.
BOOL ParseWmfFile(const BYTE* data, std::size_t size, WmfFileLayout* layout)
{
    if (!data || !layout)
        return FALSE;
    WmfFileLayout found;
    if (ReadPlaceableHeader(data, size, &found.placeableHeader)) {
        found.placeable = TRUE;
        found.offset = kPlaceableHeaderBytes;
    }
    // This cannot wrap below zero: the offset moves to 22 only after ReadPlaceableHeader has found
    // at least 22 bytes. What is left may still be too short for the metafile header, which
    // ReadMetaHeader tests.
    const std::size_t rest = size - found.offset;
    if (!ReadMetaHeader(data + found.offset, rest, &found.header) || !IsValidMetaHeader(found.header, rest))
        return FALSE;
    found.bytes = static_cast<std::size_t>(found.header.mtSize) * 2;
    *layout = found;
    return TRUE;
}

// --- Handles ---------------------------------------------------------------------------------

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data)
{
    METAHEADER header;
    if (!ReadMetaHeader(data, size, &header) || !IsValidMetaHeader(header, size))
        return nullptr;
    return NewHandle(std::vector<BYTE>(data, data + static_cast<std::size_t>(header.mtSize) * 2));
}

// With a null buffer this only reports the byte count, so a caller can ask, allocate and call
// again. A buffer that is too small gets nothing, not a part, and the result is 0, the same as for
// a handle that is not live.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* buffer)
{
    if (!IsLive(metafile))
        return 0;
    const auto count = static_cast<UINT>(metafile->bits.size());
    if (!buffer)
        return count;
    if (size < count)
        return 0;
    std::memcpy(buffer, metafile->bits.data(), count);
    return count;
}

// Loads a plain metafile, without a placeable header, from a file. The 18 header bytes are read
// and checked against the file's length before memory is reserved for the rest, so the allocation
// cannot exceed what the file holds. Failure to open, a short read and a file exception all give
// null.
HMETAFILE GetMetaFile(LPCTSTR fileName)
{
    CFile file;
    if (!fileName || !file.Open(fileName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return nullptr;
    try {
        BYTE head[kMetaHeaderBytes];
        METAHEADER header;
        const DWORD length = file.GetLength();
        if (file.Read(head, sizeof head) != sizeof head || !ReadMetaHeader(head, sizeof head, &header)
            || !IsValidMetaHeader(header, length))
            return nullptr;
        std::vector<BYTE> bits(static_cast<std::size_t>(header.mtSize) * 2);
        std::memcpy(bits.data(), head, sizeof head);
        // This does not wrap, because IsValidMetaHeader has refused sizes below the header's 18
        // bytes. It may be 0 for a metafile that consists of a header alone.
        const auto rest = static_cast<UINT>(bits.size() - sizeof head);
        if (file.Read(bits.data() + sizeof head, rest) != rest)
            return nullptr;
        return NewHandle(std::move(bits));
    } catch (const CFileException&) {
        return nullptr;
    }
}

// Taking the handle out of the set under the lock decides who frees it: of two calls with the same
// handle only one finds it, and the other returns FALSE. The memory can then be freed after the
// lock is released, since IsLive no longer knows the pointer.
BOOL DeleteMetaFile(HMETAFILE metafile)
{
    {
        std::lock_guard<std::mutex> lock(g_handlesMutex);
        if (!metafile || LiveHandles().erase(metafile) == 0)
            return FALSE;
    }
    delete metafile;
    return TRUE;
}

// --- Recording ----------------------------------------------------------------------------------

// Turns the calls of a device context into records. Pens, brushes and fonts
// go into an object table: each newly selected one is created in the lowest
// free slot and selected, and a slot is deleted (and becomes free again) as
// soon as neither the current state nor a saved one uses it.
class CMetaFileDC::Recorder final : public IDrawingRecorder {
public:
    Recorder(WORD type, std::unique_ptr<CFile> file) : m_type(type), m_file(std::move(file)) {}

    CFile* File() const { return m_file.get(); }

    // The whole metafile: header, records, end record.
    std::vector<BYTE> Finish()
    {
        // The end record is added to m_body itself, so this is meant to run once per recording.
        // Close drops the recorder right after the call.
        const std::size_t at = Begin(META_EOF);
        End(at);
        METAHEADER header;
        header.mtType = m_type;
        header.mtHeaderSize = kHeaderWords;
        header.mtVersion = kVersion;
        // End pads each record to an even length, so halving the byte count loses nothing. A
        // recording without calls holds just the end record: 9 + 6 / 2 = 12 words, or 24 bytes
        // with the header.
        header.mtSize = static_cast<DWORD>(kHeaderWords + m_body.size() / 2);
        // m_slots does not shrink, so this is the largest number of slots in use at one time, not
        // the number of objects created. Play makes its object table exactly this long.
        header.mtNoObjects = static_cast<WORD>(m_slots.size());
        header.mtMaxRecord = m_maxRecord;
        std::vector<BYTE> bits(kMetaHeaderBytes);
        WriteMetaHeader(header, bits.data());
        bits.insert(bits.end(), m_body.begin(), m_body.end());
        return bits;
    }

    // m_saved gets one entry for each state saved here, so its size is the save depth that
    // RestoreDC counts from.
    void SaveDC() override
    {
        m_saved.push_back(m_current);
        Simple(META_SAVEDC, {});
    }
    void RestoreDC(int saved) override
    {
        const auto depth = static_cast<long long>(m_saved.size());
        // Both numbering styles become an index into m_saved. With three saved states, -1 gives 3
        // - 1 = 2, the latest, and 2 gives index 1, the second saved. The record for that second
        // case holds 1 - 3 = -2.
        const long long index = saved < 0 ? depth + saved : static_cast<long long>(saved) - 1;
        if (index < 0 || index >= depth)
            return;
        // Written relative to the last save, so the picture means the same
        // whatever states the DC it plays on has saved before.
        Simple(META_RESTOREDC, {static_cast<LONG>(index - depth)});
        m_current = m_saved[static_cast<std::size_t>(index)];
        // The restored state is dropped together with the later ones, so it cannot be restored
        // twice. Objects that only those states held are then deleted, after the restore record,
        // when the playing DC has let go of them too.
        m_saved.resize(static_cast<std::size_t>(index));
        ReleaseUnused();
    }
    void SetMapMode(int mode) override { Simple(META_SETMAPMODE, {mode}); }
    // Parameters are stored last first, so y comes before x here, and likewise bottom, right, top,
    // left for rectangles. Player::Record reads them back in the same reversed order; the two
    // sides must be changed together.
    void SetWindowOrg(int x, int y) override { Simple(META_SETWINDOWORG, {y, x}); }
    void SetWindowExt(int cx, int cy) override { Simple(META_SETWINDOWEXT, {cy, cx}); }
    void SetViewportOrg(int x, int y) override { Simple(META_SETVIEWPORTORG, {y, x}); }
    void SetViewportExt(int cx, int cy) override { Simple(META_SETVIEWPORTEXT, {cy, cx}); }
    void SetTextColor(COLORREF colour) override
    {
        m_textColour = colour;
        Colour(META_SETTEXTCOLOR, colour);
    }
    void SetBkColor(COLORREF colour) override
    {
        m_bkColour = colour;
        Colour(META_SETBKCOLOR, colour);
    }
    void SetBkMode(int mode) override { Simple(META_SETBKMODE, {mode}); }
    void SetROP2(int mode) override { Simple(META_SETROP2, {mode}); }
    // The flags are a bit set, so they are written as they are instead of passing through Clamp16
    // in Simple, which would alter a value above 32767.
    void SetTextAlign(UINT flags) override
    {
        const std::size_t at = Begin(META_SETTEXTALIGN);
        Put16(static_cast<WORD>(flags));
        End(at);
    }
    void SetPolyFillMode(int mode) override { Simple(META_SETPOLYFILLMODE, {mode}); }
    void SetStretchBltMode(int mode) override { Simple(META_SETSTRETCHBLTMODE, {mode}); }

    void SelectPen(const LOGPEN& pen) override
    {
        // The slot test is needed besides the comparison: before the first selection penLog holds
        // just its initial value, and a pen equal to that would otherwise be skipped without ever
        // being recorded.
        if (m_current.pen >= 0 && m_current.penLog == pen)
            return;
        const int slot = NewSlot();
        if (slot < 0)
            return;
        const std::size_t at = Begin(META_CREATEPENINDIRECT);
        Put16(static_cast<WORD>(pen.lopnStyle));
        Put16(static_cast<WORD>(Clamp16(pen.lopnWidth.x)));
        Put16(static_cast<WORD>(Clamp16(pen.lopnWidth.y)));
        Put32(pen.lopnColor);
        End(at);
        Select(slot);
        m_current.pen = slot;
        m_current.penLog = pen;
        // The old pen's slot is released only after the new one is selected, so a deleted object
        // is no longer the selected one. Hence slots alternate: with pen A in slot 0, pen B goes
        // to slot 1 and frees 0, and the next pen takes 0 again.
        ReleaseUnused();
    }
    void SelectBrush(const LOGBRUSH& brush, const QImage* pattern, bool monoPattern) override
    {
        // A pattern brush is a new object each time: its picture is not compared.
        if (!pattern && m_current.brush >= 0 && m_current.brushLog == brush)
            return;
        const int slot = NewSlot();
        if (slot < 0)
            return;
        if (pattern && !pattern->isNull()) {
            // Stored with the colours it draws in now, as a device-independent pattern.
            const std::vector<BYTE> dib = EncodeDib(*pattern, QRect(0, 0, pattern->width(), pattern->height()),
                                                    monoPattern, m_textColour, m_bkColour);
            const std::size_t at = Begin(META_DIBCREATEPATTERNBRUSH);
            Put16(BS_DIBPATTERNPT);
            Put16(DIB_RGB_COLORS);
            m_body.insert(m_body.end(), dib.begin(), dib.end());
            End(at);
        } else {
            // Only solid, null and hatched brushes fit this record without a picture; other styles
            // fall back to a solid brush in the same colour. Record applies the same rule when it
            // plays one.
            UINT style = brush.lbStyle;
            if (style != BS_SOLID && style != BS_NULL && style != BS_HATCHED)
                style = BS_SOLID;
            const std::size_t at = Begin(META_CREATEBRUSHINDIRECT);
            Put16(static_cast<WORD>(style));
            Put32(brush.lbColor);
            Put16(static_cast<WORD>(brush.lbHatch));
            End(at);
        }
        Select(slot);
        m_current.brush = slot;
        m_current.brushLog = brush;
        ReleaseUnused();
    }
    void SelectFont(const LOGFONT& font) override
    {
        if (m_current.font >= 0 && m_current.fontLog == font)
            return;
        const int slot = NewSlot();
        if (slot < 0)
            return;
        const std::size_t at = Begin(META_CREATEFONTINDIRECT);
        // These five values and the eight single bytes below make up the first nine words. Record
        // reads them by position and takes the face name from word 9.
        for (LONG v : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
            Put16(static_cast<WORD>(Clamp16(v)));
        for (BYTE b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                       font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
            m_body.push_back(b);
        // The face name always fills its 32 bytes, ending with at least one 0.
        const std::size_t nameLength = strnlen(font.lfFaceName, LF_FACESIZE - 1);
        m_body.insert(m_body.end(), font.lfFaceName, font.lfFaceName + nameLength);
        m_body.insert(m_body.end(), LF_FACESIZE - nameLength, BYTE(0));
        End(at);
        Select(slot);
        m_current.font = slot;
        m_current.fontLog = font;
        ReleaseUnused();
    }
    void IntersectClipRect(int left, int top, int right, int bottom) override
    {
        Simple(META_INTERSECTCLIPRECT, {bottom, right, top, left});
    }
    void ExcludeClipRect(int left, int top, int right, int bottom) override
    {
        Simple(META_EXCLUDECLIPRECT, {bottom, right, top, left});
    }

    void MoveTo(int x, int y) override { Simple(META_MOVETO, {y, x}); }
    void LineTo(int x, int y) override { Simple(META_LINETO, {y, x}); }
    void Polyline(const POINT* points, int count) override { Points(META_POLYLINE, points, count); }
    void Polygon(const POINT* points, int count) override { Points(META_POLYGON, points, count); }
    void Rectangle(int left, int top, int right, int bottom) override
    {
        Simple(META_RECTANGLE, {bottom, right, top, left});
    }
    void RoundRect(int left, int top, int right, int bottom, int width, int height) override
    {
        Simple(META_ROUNDRECT, {height, width, bottom, right, top, left});
    }
    void Ellipse(int left, int top, int right, int bottom) override
    {
        Simple(META_ELLIPSE, {bottom, right, top, left});
    }
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override
    {
        Simple(META_ARC, {y4, x4, y3, x3, y2, x2, y1, x1});
    }
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override
    {
        Simple(META_CHORD, {y4, x4, y3, x3, y2, x2, y1, x1});
    }
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override
    {
        Simple(META_PIE, {y4, x4, y3, x3, y2, x2, y1, x1});
    }
    void SetPixel(int x, int y, COLORREF colour) override
    {
        const std::size_t at = Begin(META_SETPIXEL);
        Put32(colour);
        Put16(static_cast<WORD>(Clamp16(y)));
        Put16(static_cast<WORD>(Clamp16(x)));
        End(at);
    }
    void ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int length,
                    const int* widths) override
    {
        // The length has to fit a signed 16-bit word, since the player reads it as one and refuses
        // negative values. A null text counts as empty, which still lets the background rectangle
        // be recorded.
        length = std::clamp(length, 0, static_cast<int>(SHRT_MAX));
        if (!text)
            length = 0;
        // The rectangle is stored exactly when the options use it.
        if (!rect)
            options &= ~static_cast<UINT>(ETO_OPAQUE | ETO_CLIPPED);
        const std::size_t at = Begin(META_EXTTEXTOUT);
        Put16(static_cast<WORD>(Clamp16(y)));
        Put16(static_cast<WORD>(Clamp16(x)));
        Put16(static_cast<WORD>(length));
        Put16(static_cast<WORD>(options));
        if (options & (ETO_OPAQUE | ETO_CLIPPED))
            for (LONG v : {rect->left, rect->top, rect->right, rect->bottom})
                Put16(static_cast<WORD>(Clamp16(v)));
        // Text is stored as bytes and padded to a whole word, so that the widths start on a word
        // boundary: 5 characters take 6 bytes, and the first width follows in the next word.
        m_body.insert(m_body.end(), text, text + length);
        if (length & 1)
            m_body.push_back(0);
        if (widths)
            for (int i = 0; i < length; ++i)
                Put16(static_cast<WORD>(Clamp16(widths[i])));
        End(at);
    }
    void PatBlt(int x, int y, int width, int height, DWORD rop) override
    {
        const std::size_t at = Begin(META_PATBLT);
        Put32(rop);
        for (LONG v : {height, width, y, x})
            Put16(static_cast<WORD>(Clamp16(v)));
        End(at);
    }
    void StretchBlt(int x, int y, int width, int height, const CBitmap& source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop) override
    {
        const QImage* image = source.Image();
        if (!image || image->isNull())
            return;
        // Only the part that is drawn is stored when it lies inside the
        // picture; a mirrored or overhanging source keeps the whole picture.
        QRect part(0, 0, image->width(), image->height());
        const QRect wanted(xSrc, ySrc, srcWidth, srcHeight);
        // Cropping shrinks the record: for a 20 x 20 block at (10, 10) of a 100 x 100 picture only
        // those 400 pixels are stored, and the source origin becomes (0, 0) because it now counts
        // within the stored part.
        if (srcWidth > 0 && srcHeight > 0 && part.contains(wanted)) {
            part = wanted;
            xSrc = 0;
            ySrc = 0;
        }
        // A monochrome picture draws its 0 bits in the text colour and its 1
        // bits in the background colour: the stored colours say so.
        const std::vector<BYTE> dib = EncodeDib(*image, part, source.IsMonochrome() != FALSE, m_textColour, m_bkColour);
        const std::size_t at = Begin(META_STRETCHDIB);
        Put32(rop);
        Put16(DIB_RGB_COLORS);
        // The bitmap is stored bottom-up, where source rows count from the bottom.
        const LONG yFromBottom = part.height() - (ySrc + srcHeight);
        // Order and count must match the META_STRETCHDIB case of Record: three words for the
        // raster operation and colour usage, these eight, then the bitmap from word 11. With the
        // whole 100-row picture stored, source rows 10 to 29 give 100 - (10 + 20) = 70 as the
        // stored row, which DrawDib turns back into 10.
        for (LONG v : {static_cast<LONG>(srcHeight), static_cast<LONG>(srcWidth), yFromBottom,
                       static_cast<LONG>(xSrc), static_cast<LONG>(height), static_cast<LONG>(width),
                       static_cast<LONG>(y), static_cast<LONG>(x)})
            Put16(static_cast<WORD>(Clamp16(v)));
        m_body.insert(m_body.end(), dib.begin(), dib.end());
        End(at);
    }

private:
    // The objects selected at one moment: their slots and the descriptions they were made from. A
    // slot of -1 means that the recording has not selected such an object, so during playing the
    // DC's own one stays in use. SaveDC copies the whole struct, so a restore also brings back the
    // descriptions compared by the Select functions.
    struct Selection {
        int pen = -1;
        int brush = -1;
        int font = -1;
        LOGPEN penLog;
        LOGBRUSH brushLog;
        LOGFONT fontLog;
    };

    void Put16(WORD v)
    {
        m_body.push_back(static_cast<BYTE>(v & 0xFF));
        m_body.push_back(static_cast<BYTE>(v >> 8));
    }
    void Put32(DWORD v)
    {
        Put16(LOWORD(v));
        Put16(HIWORD(v));
    }
    // Starts a record with a size of 0 and returns its position, which End needs to fill in the
    // real size. Records cannot be nested: End measures from that position to the end of m_body.
    // The position is an offset, not a pointer, because m_body may move as it grows.
    std::size_t Begin(WORD function)
    {
        const std::size_t at = m_body.size();
        Put32(0);
        Put16(function);
        return at;
    }
    void End(std::size_t at)
    {
        // Records begin at even offsets, so an odd total means that this record has an odd length.
        // The padding goes in before counting, so the size covers it. The count includes the three
        // words of size and function: a record with one parameter has a size of 4.
        if (m_body.size() & 1)
            m_body.push_back(0);
        const auto words = static_cast<DWORD>((m_body.size() - at) / 2);
        Set32(m_body.data() + at, words);
        m_maxRecord = std::max(m_maxRecord, words);
    }
    void Simple(WORD function, std::initializer_list<LONG> params)
    {
        const std::size_t at = Begin(function);
        for (LONG v : params)
            Put16(static_cast<WORD>(Clamp16(v)));
        End(at);
    }
    void Colour(WORD function, COLORREF colour)
    {
        const std::size_t at = Begin(function);
        Put32(colour);
        End(at);
    }
    // Unlike most other parameters, points keep their natural order, x before y, as ReadPoints
    // expects. A null or empty list leaves no record at all, since ReadPoints refuses a count of 0
    // anyway.
    void Points(WORD function, const POINT* points, int count)
    {
        if (!points || count <= 0)
            return;
        // The count is 16 bits: longer figures keep their first 32767 points.
        count = std::min(count, static_cast<int>(SHRT_MAX));
        const std::size_t at = Begin(function);
        Put16(static_cast<WORD>(count));
        for (int i = 0; i < count; ++i) {
            Put16(static_cast<WORD>(Clamp16(points[i].x)));
            Put16(static_cast<WORD>(Clamp16(points[i].y)));
        }
        End(at);
    }

    // The record does not say which slot it fills: the player's Store puts a new object in its
    // lowest free slot. This function has to pick the same one, or later select and delete records
    // would name the wrong objects.
    int NewSlot()
    {
        auto free = std::find(m_slots.begin(), m_slots.end(), false);
        if (free != m_slots.end()) {
            *free = true;
            return static_cast<int>(free - m_slots.begin());
        }
        if (m_slots.size() >= 0xFFFF)
            return -1;
        m_slots.push_back(true);
        return static_cast<int>(m_slots.size() - 1);
    }
    void Select(int slot) { Simple(META_SELECTOBJECT, {slot}); }
    // A slot counts as used while a saved state names it, even if nothing current does. Deleting
    // it earlier would let a new object take the number, and after a restore m_current would point
    // to the wrong one.
    bool InUse(int slot) const
    {
        auto uses = [slot](const Selection& s) { return s.pen == slot || s.brush == slot || s.font == slot; };
        return uses(m_current) || std::any_of(m_saved.begin(), m_saved.end(), uses);
    }
    // Runs after each change of selection and after each restore, the points where a slot can fall
    // out of use. The flag is cleared along with writing the delete record, so this table and the
    // one built while playing stay in step.
    void ReleaseUnused()
    {
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i] && !InUse(static_cast<int>(i))) {
                Simple(META_DELETEOBJECT, {static_cast<LONG>(i)});
                m_slots[i] = false;
            }
        }
    }

    WORD m_type;
    std::unique_ptr<CFile> m_file;
    // The finished records, one after another, without the metafile header; Finish puts that in
    // front once the totals are known.
    std::vector<BYTE> m_body;
    DWORD m_maxRecord = 0;
    std::vector<bool> m_slots;
    Selection m_current;
    std::vector<Selection> m_saved;
    COLORREF m_textColour = RGB(0, 0, 0);
    COLORREF m_bkColour = RGB(255, 255, 255);
};

CMetaFileDC::CMetaFileDC() = default;

// A recording that was not closed is finished here, which also writes its file if it has one, and
// the unclaimed handle is freed. When writing fails Close returns null, which DeleteMetaFile
// accepts.
CMetaFileDC::~CMetaFileDC()
{
    if (m_recorder)
        DeleteMetaFile(Close());
}

// Starts a recording: in memory for a null name, else with a file that is created now but written
// only by Close. A second call while recording returns FALSE and leaves the first one alone. If
// the file cannot be opened nothing has changed, so Create may be called again.
BOOL CMetaFileDC::Create(LPCTSTR fileName)
{
    if (m_recorder)
        return FALSE;
    std::unique_ptr<CFile> file;
    if (fileName) {
        file = std::make_unique<CFile>();
        if (!file->Open(fileName, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary))
            return FALSE;
    }
    m_recorder = std::make_unique<Recorder>(file ? kDiskMetafile : kMemoryMetafile, std::move(file));
    SetRecorder(m_recorder.get());
    // The handle is the address of this object's CDC part, hence the cast to CDC* before the
    // reinterpretation. It marks the DC as usable while recording; Close sets it back to null.
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(static_cast<CDC*>(this));
    return TRUE;
}

// Ends the recording and hands the caller a handle, to be freed with DeleteMetaFile. The handle
// has its own copy in memory even when a file was written. If writing the file fails the picture
// is lost: the result is null and the recorder is already gone, so calling Close again returns
// null too.
HMETAFILE CMetaFileDC::Close()
{
    if (!m_recorder)
        return nullptr;
    // The base class must lose its pointer before the recorder is destroyed at the end of this
    // function, or later drawing calls would reach a dead object.
    SetRecorder(nullptr);
    m_hDC = m_hAttribDC = nullptr;
    std::unique_ptr<Recorder> recorder = std::move(m_recorder);
    std::vector<BYTE> bits = recorder->Finish();
    if (CFile* file = recorder->File()) {
        try {
            file->Write(bits.data(), static_cast<UINT>(bits.size()));
            file->Close();
        } catch (const CFileException&) {
            file->Abort();
            return nullptr;
        }
    }
    return NewHandle(std::move(bits));
}

// --- Playing -------------------------------------------------------------------------------------

namespace {

// The parameter words of one record; reading past them gives 0, but the
// handlers check the counts they need first.
struct Params {
    const BYTE* p;
    // The parameters only, in 16-bit words: the record's stated size less the three words of size
    // and function.
    std::size_t words;
    WORD U(std::size_t i) const { return i < words ? Get16(p + 2 * i) : 0; }
    int S(std::size_t i) const { return static_cast<SHORT>(U(i)); }
    DWORD U32(std::size_t i) const { return static_cast<DWORD>(U(i)) | (static_cast<DWORD>(U(i + 1)) << 16); }
    // Not checked against `words`: the pointer may be used only after a count test, or together
    // with BytesFrom, which gives the bytes left and 0 when `i` is past the end.
    const BYTE* Bytes(std::size_t i) const { return p + 2 * i; }
    std::size_t BytesFrom(std::size_t i) const { return i < words ? 2 * (words - i) : 0; }
};

// The third byte of a raster operation is a truth table over pattern, source and destination.
// Source has no influence when the entries that differ only in it are equal, and the shift by 2
// lines these up. PATCOPY has 0xF0: (0x3C ^ 0xF0) & 0x33 = 0, no source. SRCCOPY has 0xCC: (0x33 ^
// 0xCC) & 0x33 = 0x33, source used.
bool RopUsesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x00330000) != 0; }

// What a slot of the object table holds. Palettes and regions take a slot
// like the other objects but are not used here.
struct PlayedObject {
    // The kind says whether the slot is taken, not the pointer: an Other slot is taken but holds
    // no object.
    enum Kind { Free, Pen, Brush, Font, Other } kind = Free;
    std::unique_ptr<CGdiObject> object;
};

// Plays one metafile on a DC. Play walks the records and hands each to Record, which checks its
// length and draws, changes the DC or updates the object table. The table owns the created
// objects, and m_retired those deleted while the DC may still use them. The data is not copied, so
// it must outlive the Player, and since m_saves and the table carry over from record to record, a
// Player is made for a single Play.
class Player {
public:
    Player(CDC& dc, const BYTE* data, std::size_t size) : m_dc(dc), m_data(data), m_size(size) {}

    void Play()
    {
        METAHEADER header;
        if (!ReadMetaHeader(m_data, m_size, &header))
            return;
        // The table keeps this size for the whole picture, and its slots start as Free. Objects
        // beyond the announced number are dropped by Store.
        m_table.resize(header.mtNoObjects);
        // Remembered before the first record, because objects the picture selects are owned by
        // this Player and die with it; the DC must not be left holding them.
        m_oldPen = m_dc.GetCurrentPen();
        m_oldBrush = m_dc.GetCurrentBrush();
        m_oldFont = m_dc.GetCurrentFont();

        std::size_t pos = static_cast<std::size_t>(header.mtHeaderSize) * 2;
        // `pos` is compared first so that the unsigned subtraction cannot wrap. Six bytes are the
        // smallest record, its size and function.
        while (pos <= m_size && m_size - pos >= 6) {
            // Held in 64 bits so that doubling cannot overflow. Sizes below 3 end the picture: 0
            // would keep the loop at the same place for ever, and `words - 3` below would wrap.
            const std::uint64_t words = Get32(m_data + pos);
            const WORD function = Get16(m_data + pos + 4);
            if (words < 3 || words * 2 > m_size - pos || function == META_EOF)
                break;
            Record(function, Params{m_data + pos + 6, static_cast<std::size_t>(words - 3)});
            pos += static_cast<std::size_t>(words * 2);
        }

        // The DC is handed back with its own objects and without the states
        // the picture saved; only then can the played objects go.
        if (!m_saves.empty())
            m_dc.RestoreDC(m_saves.front());
        // A null old object means that the DC had none of its own to hand back. The stock object
        // is selected then, so that the picture's object is still replaced. Other settings made
        // outside a save, such as colours and mapping, remain on the DC; PlayPlaceableMetaFile
        // wraps the call in SaveDC and RestoreDC for that reason.
        if (m_oldPen)
            m_dc.SelectObject(m_oldPen);
        else
            m_dc.SelectStockObject(BLACK_PEN);
        if (m_oldBrush)
            m_dc.SelectObject(m_oldBrush);
        else
            m_dc.SelectStockObject(WHITE_BRUSH);
        if (m_oldFont)
            m_dc.SelectObject(m_oldFont);
        else
            m_dc.SelectStockObject(SYSTEM_FONT);
    }

private:
    // Each case first tests that the record has the words it reads, and a record that is too short
    // does nothing. Mode values outside the known range are skipped too, so the DC keeps its
    // setting. Object-creating records are the exception: they take a slot even when they cannot
    // be used.
    void Record(WORD function, const Params& a)
    {
        switch (function) {
        case META_SETBKCOLOR:
            // The mask keeps red, green and blue and clears the top byte, which in a COLORREF can
            // select a palette form instead of a plain colour.
            if (a.words >= 2)
                m_dc.SetBkColor(a.U32(0) & 0x00FFFFFF);
            break;
        case META_SETTEXTCOLOR:
            if (a.words >= 2)
                m_dc.SetTextColor(a.U32(0) & 0x00FFFFFF);
            break;
        case META_SETBKMODE:
            if (a.words >= 1 && (a.U(0) == TRANSPARENT || a.U(0) == OPAQUE))
                m_dc.SetBkMode(a.U(0));
            break;
        case META_SETMAPMODE:
            if (a.words >= 1 && a.U(0) >= MM_TEXT && a.U(0) <= MM_ANISOTROPIC)
                m_dc.SetMapMode(a.U(0));
            break;
        case META_SETROP2:
            if (a.words >= 1 && a.U(0) >= R2_BLACK && a.U(0) <= R2_WHITE)
                m_dc.SetROP2(a.U(0));
            break;
        case META_SETPOLYFILLMODE:
            if (a.words >= 1 && (a.U(0) == ALTERNATE || a.U(0) == WINDING))
                m_dc.SetPolyFillMode(a.U(0));
            break;
        case META_SETSTRETCHBLTMODE:
            if (a.words >= 1 && a.U(0) >= BLACKONWHITE && a.U(0) <= HALFTONE)
                m_dc.SetStretchBltMode(a.U(0));
            break;
        case META_SETTEXTALIGN:
            if (a.words >= 1)
                m_dc.SetTextAlign(a.U(0));
            break;
        case META_SETWINDOWORG:
            if (a.words >= 2)
                m_dc.SetWindowOrg(a.S(1), a.S(0));
            break;
        case META_SETWINDOWEXT:
            if (a.words >= 2)
                m_dc.SetWindowExt(a.S(1), a.S(0));
            break;
        case META_SETVIEWPORTORG:
            if (a.words >= 2)
                m_dc.SetViewportOrg(a.S(1), a.S(0));
            break;
        case META_SETVIEWPORTEXT:
            if (a.words >= 2)
                m_dc.SetViewportExt(a.S(1), a.S(0));
            break;
        case META_OFFSETWINDOWORG:
            if (a.words >= 2)
                m_dc.OffsetWindowOrg(a.S(1), a.S(0));
            break;
        case META_OFFSETVIEWPORTORG:
            if (a.words >= 2)
                m_dc.OffsetViewportOrg(a.S(1), a.S(0));
            break;
        case META_SCALEWINDOWEXT:
        case META_SCALEVIEWPORTEXT:
            if (a.words >= 4)
                ScaleExtent(function == META_SCALEWINDOWEXT, a);
            break;
        case META_SAVEDC:
            // The identifiers that the DC returns are kept, not levels, because the DC may already
            // hold states of its caller. Restore and the clean-up in Play go by these identifiers.
            if (m_saves.size() < kMaxPlaySaveDepth)
                if (const int id = m_dc.SaveDC())
                    m_saves.push_back(id);
            break;
        case META_RESTOREDC:
            if (a.words >= 1)
                Restore(a.S(0));
            break;
        case META_INTERSECTCLIPRECT:
            if (a.words >= 4)
                m_dc.IntersectClipRect(a.S(3), a.S(2), a.S(1), a.S(0));
            break;
        case META_EXCLUDECLIPRECT:
            if (a.words >= 4)
                m_dc.ExcludeClipRect(a.S(3), a.S(2), a.S(1), a.S(0));
            break;

        case META_CREATEPENINDIRECT:
            if (a.words >= 5) {
                LOGPEN pen;
                pen.lopnStyle = a.U(0);
                pen.lopnWidth = POINT{a.S(1), a.S(2)};
                pen.lopnColor = a.U32(3) & 0x00FFFFFF;
                auto object = std::make_unique<CPen>();
                object->CreatePenIndirect(&pen);
                Store(PlayedObject::Pen, std::move(object));
            } else {
                // The creation failed but the slot must still be taken: if it stayed free, the
                // next object would land there and every later index in the picture would be off
                // by one.
                Store(PlayedObject::Other, nullptr);
            }
            break;
        case META_CREATEBRUSHINDIRECT:
            if (a.words >= 4) {
                LOGBRUSH brush;
                brush.lbStyle = a.U(0);
                brush.lbColor = a.U32(1) & 0x00FFFFFF;
                brush.lbHatch = a.U(3);
                if (brush.lbStyle != BS_SOLID && brush.lbStyle != BS_NULL && brush.lbStyle != BS_HATCHED)
                    brush.lbStyle = BS_SOLID;
                // The hatch is read unsigned, so only the upper end needs a limit; too large a
                // value becomes the last known pattern.
                if (brush.lbStyle == BS_HATCHED && brush.lbHatch > static_cast<LONG>(HS_DIAGCROSS))
                    brush.lbHatch = HS_DIAGCROSS;
                auto object = std::make_unique<CBrush>();
                object->CreateBrushIndirect(&brush);
                Store(PlayedObject::Brush, std::move(object));
            } else {
                Store(PlayedObject::Other, nullptr);
            }
            break;
        case META_DIBCREATEPATTERNBRUSH:
            PatternBrush(a);
            break;
        case META_CREATEFONTINDIRECT:
            if (a.words >= 9) {
                LOGFONT font;
                font.lfHeight = a.S(0);
                font.lfWidth = a.S(1);
                font.lfEscapement = a.S(2);
                font.lfOrientation = a.S(3);
                font.lfWeight = a.S(4);
                const BYTE* b = a.Bytes(5);
                font.lfItalic = b[0];
                font.lfUnderline = b[1];
                font.lfStrikeOut = b[2];
                font.lfCharSet = b[3];
                font.lfOutPrecision = b[4];
                font.lfClipPrecision = b[5];
                font.lfQuality = b[6];
                font.lfPitchAndFamily = b[7];
                // The name may be shorter than its full field, or lack a final 0 in the record, so
                // the copy stops at the first 0, at the end of the record or after 31 characters,
                // whichever comes first.
                const std::size_t nameBytes = std::min<std::size_t>(a.BytesFrom(9), LF_FACESIZE - 1);
                const BYTE* name = a.Bytes(9);
                for (std::size_t i = 0; i < nameBytes && name[i]; ++i)
                    font.lfFaceName[i] = static_cast<char>(name[i]);
                auto object = std::make_unique<CFont>();
                object->CreateFontIndirect(&font);
                Store(PlayedObject::Font, std::move(object));
            } else {
                Store(PlayedObject::Other, nullptr);
            }
            break;
        case META_CREATEPALETTE:
        case META_CREATEPATTERNBRUSH:
        case META_CREATEREGION:
            Store(PlayedObject::Other, nullptr);
            break;
        case META_SELECTOBJECT:
            if (a.words >= 1)
                SelectSlot(a.U(0));
            break;
        case META_DELETEOBJECT:
            if (a.words >= 1)
                DeleteSlot(a.U(0));
            break;

        case META_MOVETO:
            if (a.words >= 2)
                m_dc.MoveTo(a.S(1), a.S(0));
            break;
        case META_LINETO:
            if (a.words >= 2)
                m_dc.LineTo(a.S(1), a.S(0));
            break;
        case META_POLYLINE:
        case META_POLYGON:
            if (a.words >= 1) {
                std::vector<POINT> points;
                if (ReadPoints(a, 1, a.U(0), &points)) {
                    if (function == META_POLYLINE)
                        m_dc.Polyline(points.data(), static_cast<int>(points.size()));
                    else
                        m_dc.Polygon(points.data(), static_cast<int>(points.size()));
                }
            }
            break;
        case META_POLYPOLYGON:
            PolyPolygon(a);
            break;
        case META_RECTANGLE:
            if (a.words >= 4)
                m_dc.Rectangle(a.S(3), a.S(2), a.S(1), a.S(0));
            break;
        case META_ROUNDRECT:
            if (a.words >= 6)
                m_dc.RoundRect(a.S(5), a.S(4), a.S(3), a.S(2), a.S(1), a.S(0));
            break;
        case META_ELLIPSE:
            if (a.words >= 4)
                m_dc.Ellipse(a.S(3), a.S(2), a.S(1), a.S(0));
            break;
        case META_ARC:
        case META_CHORD:
        case META_PIE:
            // The eight words are stored last first: word 7 is x1 and word 0 is y4, the reverse of
            // the call's order.
            if (a.words >= 8) {
                const int x1 = a.S(7), y1 = a.S(6), x2 = a.S(5), y2 = a.S(4);
                const int x3 = a.S(3), y3 = a.S(2), x4 = a.S(1), y4 = a.S(0);
                if (function == META_ARC)
                    m_dc.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
                else if (function == META_CHORD)
                    m_dc.Chord(x1, y1, x2, y2, x3, y3, x4, y4);
                else
                    m_dc.Pie(x1, y1, x2, y2, x3, y3, x4, y4);
            }
            break;
        case META_SETPIXEL:
            if (a.words >= 4)
                m_dc.SetPixel(a.S(3), a.S(2), a.U32(0) & 0x00FFFFFF);
            break;
        case META_TEXTOUT:
            TextOut(a);
            break;
        case META_EXTTEXTOUT:
            ExtTextOut(a);
            break;
        case META_PATBLT:
            if (a.words >= 6)
                m_dc.PatBlt(a.S(5), a.S(4), a.S(3), a.S(2), a.U32(0));
            break;
        case META_BITBLT:
        case META_STRETCHBLT:
        case META_DIBBITBLT:
        case META_DIBSTRETCHBLT:
            Blt(function, a);
            break;
        case META_STRETCHDIB:
            if (a.words >= 11) {
                const DWORD rop = a.U32(0);
                const int srcHeight = a.S(3), srcWidth = a.S(4), ySrc = a.S(5), xSrc = a.S(6);
                const int height = a.S(7), width = a.S(8), y = a.S(9), x = a.S(10);
                // `true` because this record counts source rows from the bottom; the colour usage
                // comes from word 2 and the bitmap starts at word 11.
                DrawDib(a.Bytes(11), a.BytesFrom(11), a.U(2), true, x, y, width, height, xSrc, ySrc, srcWidth,
                        srcHeight, rop);
            }
            break;
        default:
            // Palettes, regions, escapes and the rarer settings are not played.
            break;
        }
    }

    void ScaleExtent(bool window, const Params& a)
    {
        const int yDenom = a.S(0), yNum = a.S(1), xDenom = a.S(2), xNum = a.S(3);
        // A zero denominator would make the scale meaningless, so the whole record is ignored,
        // even if only one direction is affected.
        if (!xDenom || !yDenom)
            return;
        const CSize ext = window ? m_dc.GetWindowExt() : m_dc.GetViewportExt();
        // MulDiv multiplies in 64 bits and rounds, so the product cannot overflow on the way: an
        // extent of 100 scaled by 3 / 2 becomes 150.
        const int cx = MulDiv(ext.cx, xNum, xDenom), cy = MulDiv(ext.cy, yNum, yDenom);
        if (window)
            m_dc.SetWindowExt(cx, cy);
        else
            m_dc.SetViewportExt(cx, cy);
    }

    // Levels count among the states this picture saved: negative ones back
    // from the last, positive ones from the first. Others are ignored, so a
    // picture never restores a state its DC saved before playing it.
    void Restore(int level)
    {
        const auto depth = static_cast<long long>(m_saves.size());
        const long long index = level < 0 ? depth + level : static_cast<long long>(level) - 1;
        if (level == 0 || index < 0 || index >= depth)
            return;
        m_dc.RestoreDC(m_saves[static_cast<std::size_t>(index)]);
        // As on the recording side, the restored state goes away with those above it. Once the
        // last one has gone, ReleaseRetired can free objects that were held back for these states.
        m_saves.resize(static_cast<std::size_t>(index));
        ReleaseRetired();
    }

    // A new object takes the lowest free slot; with none free it is dropped.
    void Store(PlayedObject::Kind kind, std::unique_ptr<CGdiObject> object)
    {
        // The search resumes at m_firstFree, below which no slot is free, so filling a large table
        // does not scan it from the start for each object. DeleteSlot moves the mark back when a
        // lower slot opens up.
        while (m_firstFree < m_table.size() && m_table[m_firstFree].kind != PlayedObject::Free)
            ++m_firstFree;
        if (m_firstFree == m_table.size())
            return;
        m_table[m_firstFree].kind = kind;
        m_table[m_firstFree].object = std::move(object);
    }

    void SelectSlot(std::size_t index)
    {
        // Free slots and those of kind Other hold no object, so selecting them leaves the DC's
        // current object in place.
        if (index >= m_table.size() || !m_table[index].object)
            return;
        CGdiObject* object = m_table[index].object.get();
        switch (m_table[index].kind) {
        case PlayedObject::Pen: m_dc.SelectObject(static_cast<CPen*>(object)); break;
        case PlayedObject::Brush: m_dc.SelectObject(static_cast<CBrush*>(object)); break;
        case PlayedObject::Font: m_dc.SelectObject(static_cast<CFont*>(object)); break;
        default: break;
        }
        // The selection may just have replaced an object that was deleted while selected; this is
        // where such an object can be freed.
        ReleaseRetired();
    }

    // The DC may still use a deleted object (selected, or in a saved state):
    // it is kept until it can no longer be in use.
    void DeleteSlot(std::size_t index)
    {
        if (index >= m_table.size() || m_table[index].kind == PlayedObject::Free)
            return;
        if (m_table[index].object)
            m_retired.push_back(std::move(m_table[index].object));
        // The slot becomes reusable at once, although the object may live on in m_retired:
        // numbering follows the records, lifetime follows the DC.
        m_table[index].kind = PlayedObject::Free;
        m_firstFree = std::min(m_firstFree, index);
        ReleaseRetired();
    }

    void ReleaseRetired()
    {
        // A saved state may refer to an object that is no longer current, and which ones it holds
        // is not tracked, so nothing is freed while the picture has states saved.
        if (!m_saves.empty())
            return;
        const CGdiObject* pen = m_dc.GetCurrentPen();
        const CGdiObject* brush = m_dc.GetCurrentBrush();
        const CGdiObject* font = m_dc.GetCurrentFont();
        std::erase_if(m_retired, [&](const std::unique_ptr<CGdiObject>& o) {
            return o.get() != pen && o.get() != brush && o.get() != font;
        });
    }

    bool ReadPoints(const Params& a, std::size_t first, std::size_t count, std::vector<POINT>* points) const
    {
        // The count is compared by dividing the words left, not by doubling the count, so a huge
        // count cannot overflow. The order of the tests also keeps `a.words - first` from
        // wrapping.
        if (count == 0 || first > a.words || count > (a.words - first) / 2)
            return false;
        points->reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            points->push_back(POINT{a.S(first + 2 * i), a.S(first + 2 * i + 1)});
        return true;
    }

    // Polygons with holes: the inside is filled as one polygon that runs
    // from the first part to each other part and back along the same line
    // (those joins enclose nothing), then each part is outlined with the pen.
    void PolyPolygon(const Params& a)
    {
        if (a.words < 1)
            return;
        const std::size_t polygons = a.U(0);
        // The record holds the number of parts, one point count per part, then the points of all
        // parts in a row. This tests that the counts are all there; ReadPoints then tests the
        // points.
        if (polygons == 0 || polygons > a.words - 1)
            return;
        std::size_t total = 0;
        for (std::size_t i = 0; i < polygons; ++i)
            total += a.U(1 + i);
        std::vector<POINT> points;
        if (!ReadPoints(a, 1 + polygons, total, &points))
            return;
        std::vector<POINT> joined;
        joined.reserve(total + 2 * polygons);
        std::size_t at = 0;
        for (std::size_t i = 0; i < polygons; ++i) {
            const std::size_t n = a.U(1 + i);
            if (n == 0)
                continue;
            joined.insert(joined.end(), points.begin() + at, points.begin() + at + n);
            // Closes the part and, for later parts, returns to the very first point. A triangle of
            // points 0 to 2 with a hole of points 3 to 5 gives 0 1 2 0 3 4 5 3 0: the edges 0-3
            // and 3-0 cover each other. For the first non-empty part `at` is still 0, and closing
            // it already ends at point 0.
            joined.push_back(points[at]);
            if (at != 0)
                joined.push_back(points[0]);
            at += n;
        }
        // The fill is drawn without a pen, or the joining lines would show. The picture's pen is
        // selected again before the outlines, which need it, and before this local pen is
        // destroyed.
        CPen none(PS_NULL, 0, 0);
        CPen* pen = m_dc.SelectObject(&none);
        m_dc.Polygon(joined.data(), static_cast<int>(joined.size()));
        m_dc.SelectObject(pen);
        at = 0;
        for (std::size_t i = 0; i < polygons; ++i) {
            const std::size_t n = a.U(1 + i);
            // A part of one point has no edge to draw. Polyline does not close the figure, so the
            // first point is added again at the end.
            if (n > 1) {
                std::vector<POINT> ring(points.begin() + at, points.begin() + at + n);
                ring.push_back(ring.front());
                m_dc.Polyline(ring.data(), static_cast<int>(ring.size()));
            }
            at += n;
        }
    }

    // Text in a font stretched to absurd proportions on the device is not
    // drawn: the glyph rasteriser fails on such glyphs, and only corrupt
    // pictures ask for them.
    bool FontIsDrawable() const
    {
        const CFont* font = m_dc.GetCurrentFont();
        if (!font)
            return true;
        // The limits apply to device pixels, so the size is converted with the current mapping
        // first. Heights may be negative in a LOGFONT, and the mapping may flip signs, so
        // magnitudes are compared.
        SIZE size{font->LogFont().lfWidth, font->LogFont().lfHeight};
        m_dc.LPtoDP(&size);
        const long long width = std::llabs(size.cx), height = std::llabs(size.cy);
        // Besides the absolute limit, a character may be at most 16 times as wide as it is high:
        // at a height of 10, a width of 160 is drawn and 200 is not. A height of 0 counts as 1
        // here.
        return width <= kMaxTextPixels && height <= kMaxTextPixels && width <= 16 * std::max(height, 1LL);
    }

    void TextOut(const Params& a)
    {
        if (a.words < 1 || !FontIsDrawable())
            return;
        const int length = a.S(0);
        if (length < 0)
            return;
        const std::size_t textWords = (static_cast<std::size_t>(length) + 1) / 2;
        // Word 0 is the length, then come the text, padded to whole words, and y and x behind it.
        // For 5 characters the text takes 3 words, y is word 4 and x is word 5, so 6 words are
        // needed.
        if (a.words < 1 + textWords + 2)
            return;
        const int y = a.S(1 + textWords), x = a.S(2 + textWords);
        m_dc.TextOut(x, y, reinterpret_cast<const char*>(a.Bytes(1)), length);
    }

    void ExtTextOut(const Params& a)
    {
        if (a.words < 4 || !FontIsDrawable())
            return;
        const int y = a.S(0), x = a.S(1), length = a.S(2);
        const UINT options = a.U(3);
        if (length < 0)
            return;
        std::size_t at = 4;
        RECT rect;
        const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        if (hasRect) {
            if (a.words < at + 4)
                return;
            // This rectangle is stored left, top, right, bottom, unlike those of the shape
            // records. It is present only with one of the two options, and then the text begins at
            // word 8 instead of 4.
            rect = RECT{a.S(at), a.S(at + 1), a.S(at + 2), a.S(at + 3)};
            at += 4;
        }
        const std::size_t textWords = (static_cast<std::size_t>(length) + 1) / 2;
        if (a.words < at + textWords)
            return;
        const char* text = reinterpret_cast<const char*>(a.Bytes(at));
        at += textWords;
        std::vector<int> widths;
        // Widths are used only if there is one for each character. A shorter list is ignored as a
        // whole and the font's own spacing applies.
        if (length > 0 && a.words >= at + static_cast<std::size_t>(length))
            for (int i = 0; i < length; ++i)
                widths.push_back(a.S(at + i));
        m_dc.ExtTextOut(x, y, options, hasRect ? &rect : nullptr, text, static_cast<UINT>(length),
                        widths.empty() ? nullptr : widths.data());
    }

    // The bit-block records: with a picture (device-independent ones only) or,
    // when the record is as short as its function says, without one.
    void Blt(WORD function, const Params& a)
    {
        const bool stretch = function == META_STRETCHBLT || function == META_DIBSTRETCHBLT;
        const std::size_t fixed = stretch ? 10 : 8; // parameter words before the picture
        // The high byte of these function numbers is the parameter count of the form without a
        // picture: 9 for META_DIBBITBLT (0x0940), 11 for META_DIBSTRETCHBLT (0x0B41). That is one
        // word more than `fixed`, for the reserved word skipped below.
        const bool withoutSource = a.words == static_cast<std::size_t>(function >> 8);
        if (a.words < fixed)
            return;
        const DWORD rop = a.U32(0);
        int srcHeight = 0, srcWidth = 0, i = 2;
        if (stretch) {
            srcHeight = a.S(i++);
            srcWidth = a.S(i++);
        }
        // `i` walks through the words in stored order. Each initialiser in a declaration is
        // complete before the next begins, so the repeated i++ is well defined; as arguments of a
        // single call it would not be.
        const int ySrc = a.S(i++), xSrc = a.S(i++);
        if (withoutSource)
            ++i; // reserved word
        if (a.words < static_cast<std::size_t>(i) + 4)
            return;
        const int height = a.S(i++), width = a.S(i++), y = a.S(i++), x = a.S(i++);
        // Without a picture only operations on brush and destination can be drawn, and PatBlt does
        // that. One that needs a source is skipped, as there is nothing to copy from.
        if (withoutSource) {
            if (!RopUsesSource(rop))
                m_dc.PatBlt(x, y, width, height, rop);
            return;
        }
        if (function == META_BITBLT || function == META_STRETCHBLT)
            return; // device-dependent pictures of very old metafiles
        // The plain copy has no source size of its own: it is drawn one to one, so the source
        // takes the destination's size.
        if (!stretch) {
            srcWidth = width;
            srcHeight = height;
        }
        DrawDib(a.Bytes(i), a.BytesFrom(i), DIB_RGB_COLORS, false, x, y, width, height, xSrc, ySrc, srcWidth,
                srcHeight, rop);
    }

    // A packed bitmap (header, colours, pixels) that lies whole inside `size` bytes.
    static bool IsWholeDib(const BYTE* dib, std::size_t size, DIBFORMAT* format)
    {
        return DibCheckPacked(dib, size, format) && format->bitsBytes <= size - format->tableBytes;
    }

    // `fromBottom`: source rows of a bottom-up picture count from its bottom,
    // as in the records made by StretchDIBits; the bit-block records count
    // them from the top, as their source DC did. Only the part of the source
    // inside the picture is drawn, onto the matching part of the destination,
    // so a corrupt record cannot make a huge copy of the picture.
    void DrawDib(const BYTE* dib, std::size_t size, UINT usage, bool fromBottom, int x, int y, int width, int height,
                 int xSrc, int ySrc, int srcWidth, int srcHeight, DWORD rop)
    {
        DIBFORMAT format;
        if (!IsWholeDib(dib, size, &format))
            return;
        // The arithmetic below is done in 64 bits: products such as (right - sx) * dw can exceed
        // 32 bits when both factors are near the 16-bit limit.
        const long long pictureWidth = format.width, pictureHeight = format.height;
        long long sx = xSrc, sw = srcWidth, sh = srcHeight;
        // From here on rows count from the top of the picture. In a bottom-up picture of 100 rows,
        // a stored row of 70 with a height of 20 becomes 100 - 70 - 20 = 10.
        long long sy = fromBottom && !format.topDown ? pictureHeight - ySrc - sh : ySrc;
        long long dx = x, dy = y, dw = width, dh = height;
        // A negative source extent mirrors: the destination takes it over.
        if (sw < 0)
            sx += sw, sw = -sw, dx += dw, dw = -dw;
        // Same for rows: sy = 30 with sh = -20 becomes rows 10 to 30, and a destination from 0
        // with a height of 40 becomes one from 40 with a height of -40, so the picture is still
        // drawn upside down.
        if (sh < 0)
            sy += sh, sh = -sh, dy += dh, dh = -dh;
        if (sw == 0 || sh == 0)
            return;
        const long long left = std::max(sx, 0LL), top = std::max(sy, 0LL);
        const long long right = std::min(sx + sw, pictureWidth), bottom = std::min(sy + sh, pictureHeight);
        if (left >= right || top >= bottom)
            return;
        // The destination shrinks in proportion to the clipping. With sx = -10, sw = 40, a picture
        // 20 wide, dx = 0 and dw = 80, columns 0 to 20 remain and land on 0 + 10 * 80 / 40 = 20 to
        // 0 + 30 * 80 / 40 = 60.
        const long long toLeft = dx + (left - sx) * dw / sw, toTop = dy + (top - sy) * dh / sh;
        const long long toRight = dx + (right - sx) * dw / sw, toBottom = dy + (bottom - sy) * dh / sh;
        // StretchDIBits counts the rows of a bottom-up picture from its bottom, so the row is
        // turned round again: rows 10 to 30 of 100 start at 100 - 30 = 70. The extents passed
        // below may be negative for a mirrored destination; the source ones are positive.
        const long long rowFrom = format.topDown ? top : pictureHeight - bottom;
        const auto* info = reinterpret_cast<const BITMAPINFO*>(dib);
        StretchDIBits(m_dc, static_cast<int>(toLeft), static_cast<int>(toTop), static_cast<int>(toRight - toLeft),
                      static_cast<int>(toBottom - toTop), static_cast<int>(left), static_cast<int>(rowFrom),
                      static_cast<int>(right - left), static_cast<int>(bottom - top), dib + format.tableBytes, info,
                      usage, rop);
    }

    void PatternBrush(const Params& a)
    {
        // The brush stays null unless every step succeeds: the form is right, the bitmap is whole,
        // it decodes and the brush can be made. A null brush ends in an Other slot below. Word 0
        // is the brush style, word 1 the colour usage, and the bitmap starts at word 2.
        std::unique_ptr<CBrush> brush;
        DIBFORMAT format;
        QImage image;
        // Only the device-independent form is read; an old-style pattern
        // still takes its slot so that later indexes stay right.
        if (a.words >= 2 && a.U(0) != BS_PATTERN && a.U(1) == DIB_RGB_COLORS
            && IsWholeDib(a.Bytes(2), a.BytesFrom(2), &format)
            && DibToImage(reinterpret_cast<const BITMAPINFO*>(a.Bytes(2)), a.Bytes(2) + format.tableBytes,
                          static_cast<std::size_t>(format.bitsBytes), &image)) {
            CBitmap bitmap;
            if (bitmap.CreateFromImage(image)) {
                brush = std::make_unique<CBrush>();
                if (!brush->CreatePatternBrush(&bitmap))
                    brush.reset();
            }
        }
        if (brush)
            Store(PlayedObject::Brush, std::move(brush));
        else
            Store(PlayedObject::Other, nullptr);
    }

    CDC& m_dc;
    const BYTE* m_data;
    std::size_t m_size;
    std::vector<PlayedObject> m_table;
    std::size_t m_firstFree = 0; // no free slot below it
    std::vector<std::unique_ptr<CGdiObject>> m_retired;
    // The DC's identifiers for the states saved by this picture and not yet restored, oldest
    // first. Restoring the first one therefore undoes them all.
    std::vector<int> m_saves;
    CPen* m_oldPen = nullptr;
    CBrush* m_oldBrush = nullptr;
    CFont* m_oldFont = nullptr;
};

} // namespace

// Returns FALSE only if there is no DC or the handle is not live. Records that are skipped or cut
// short do not change the result, so TRUE does not mean that the whole picture was drawn.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile)
{
    CDC* target = CDC::FromHandle(dc);
    if (!target || !IsLive(metafile))
        return FALSE;
    Player(*target, metafile->bits.data(), metafile->bits.size()).Play();
    return TRUE;
}

// The leading `::` picks the free function; without it the name would find this member itself.
BOOL CDC::PlayMetaFile(HMETAFILE metafile) { return ::PlayMetaFile(GetSafeHdc(), metafile); }

// Plays the picture so that the header's box fills `target`, which is given in the DC's present
// logical units. Only the box is used: neither the units per inch nor the checksum has a part in
// it.
BOOL PlayPlaceableMetaFile(CDC& dc, HMETAFILE metafile, const PlaceableMetaHeader& header, const RECT& target)
{
    // The box's own extent, whatever its origin: a box that does not start at
    // (0, 0) is not widened by its distance from it.
    const int boxWidth = header.right - header.left;
    const int boxHeight = header.bottom - header.top;
    // Right may be less than left, and the negative extent then flips the picture; only an empty
    // box is refused, as it gives no scale. SHORTs are subtracted as int, so even -32768 to 32767
    // gives 65535 without overflow.
    if (boxWidth == 0 || boxHeight == 0 || !IsLive(metafile) || !dc.GetSafeHdc())
        return FALSE;
    CRect device(target);
    // The target must be converted before the mapping changes below, because its coordinates have
    // their meaning only in the old mapping.
    dc.LPtoDP(&device);
    if (device.Width() == 0 || device.Height() == 0)
        return FALSE;
    const int saved = dc.SaveDC();
    // The mode comes first, since extents take effect only in the modes that can be scaled. Window
    // and viewport then map box to target: with a box from 100 to 1100 and a target from 0 to 200
    // pixels, x = 600 lands on (600 - 100) * 200 / 1000 = 100. Records in the picture that set the
    // mapping themselves replace this one while it plays.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(header.left, header.top);
    dc.SetWindowExt(boxWidth, boxHeight);
    dc.SetViewportOrg(device.left, device.top);
    dc.SetViewportExt(device.Width(), device.Height());
    const BOOL played = ::PlayMetaFile(dc.GetSafeHdc(), metafile);
    // Takes back the mapping set here and whatever settings the picture left behind, whether or
    // not it was played.
    dc.RestoreDC(saved);
    return played;
}
