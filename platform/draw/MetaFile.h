#pragma once
// Windows metafiles: pictures kept as the list of drawing calls that made
// them, in the standard 16-bit record format, so that they can be written to
// ".WMF" files, read back from them and played onto any device context.
//  - CMetaFileDC records: it is a CDC whose calls become records, in memory
//    or into a file;
//  - a metafile handle holds the bits of one metafile (SetMetaFileBitsEx,
//    GetMetaFile, GetMetaFileBitsEx, DeleteMetaFile);
//  - PlayMetaFile replays the records through the public CDC calls, so a
//    picture plays on the screen, a printer, a bitmap or into another metafile;
//  - the 22-byte placeable header that ".WMF" files may carry in front of the
//    metafile is written and checked here.
// Metafiles read from files are untrusted: every size, count and object index
// is checked against the data before use.
//
// No Qt header is included here.

#include "platform/draw/DC.h"

#include <cstddef>
#include <memory>


// Record functions (the low byte names the call, the high byte is its usual
// number of parameter words).
enum : WORD {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_REALIZEPALETTE = 0x0035,
    META_SETPALENTRIES = 0x0037,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETRELABS = 0x0105,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETSTRETCHBLTMODE = 0x0107,
    META_SETTEXTCHAREXTRA = 0x0108,
    META_RESTOREDC = 0x0127,
    META_INVERTREGION = 0x012A,
    META_PAINTREGION = 0x012B,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_RESIZEPALETTE = 0x0139,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETTEXTJUSTIFICATION = 0x020A,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_OFFSETWINDOWORG = 0x020F,
    META_OFFSETVIEWPORTORG = 0x0211,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_OFFSETCLIPRGN = 0x0220,
    META_FILLREGION = 0x0228,
    META_SETMAPPERFLAGS = 0x0231,
    META_SELECTPALETTE = 0x0234,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_SCALEVIEWPORTEXT = 0x0412,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_FLOODFILL = 0x0419,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_FRAMEREGION = 0x0429,
    META_ANIMATEPALETTE = 0x0436,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_EXTFLOODFILL = 0x0548,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_ESCAPE = 0x0626,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_BITBLT = 0x0922,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHBLT = 0x0B23,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
};

// The standard header every metafile starts with (18 bytes, little-endian).
// mtType is 1 for a metafile made in memory, 2 for one recorded into a file.
struct METAHEADER {
    WORD mtType = 0;
    WORD mtHeaderSize = 0; // in 16-bit words: 9
    WORD mtVersion = 0;    // 0x0300 (0x0100 for pictures without device-independent bitmaps)
    DWORD mtSize = 0;      // the whole metafile in 16-bit words
    WORD mtNoObjects = 0;  // size of the object table the records use
    DWORD mtMaxRecord = 0; // the largest record in 16-bit words
    WORD mtNoParameters = 0;
    friend bool operator==(const METAHEADER&, const METAHEADER&) = default;
};
constexpr std::size_t kMetaHeaderBytes = 18;

// FALSE when fewer than 18 bytes are given; the values are not checked.
BOOL ReadMetaHeader(const BYTE* data, std::size_t size, METAHEADER* header);
void WriteMetaHeader(const METAHEADER& header, BYTE out[kMetaHeaderBytes]);
// Whether the header is one a metafile of `size` bytes can start with: known
// type and version, a 9-word header, and a total size that is at least the
// header and no more than the bytes there are.
BOOL IsValidMetaHeader(const METAHEADER& header, std::size_t size);

// The placeable header (22 bytes) in front of the metafile in a ".WMF" file:
// where the picture goes and how many of its logical units make an inch.
constexpr DWORD kPlaceableMetaKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderBytes = 22;

struct PlaceableMetaHeader {
    DWORD key = kPlaceableMetaKey;
    WORD hmf = 0; // always 0 in files
    SHORT left = 0;
    SHORT top = 0;
    SHORT right = 0;
    SHORT bottom = 0;
    WORD inch = 0; // logical units per inch
    DWORD reserved = 0;
    WORD checksum = 0; // XOR of the ten 16-bit words before it
    friend bool operator==(const PlaceableMetaHeader&, const PlaceableMetaHeader&) = default;
};

WORD PlaceableChecksum(const PlaceableMetaHeader& header);
// A header with its checksum; bounds outside 16 bits are clamped.
PlaceableMetaHeader MakePlaceableHeader(const RECT& bounds, WORD unitsPerInch);
void WritePlaceableHeader(const PlaceableMetaHeader& header, BYTE out[kPlaceableHeaderBytes]);
// FALSE when fewer than 22 bytes are given or they do not start with the key;
// the checksum is not required to match (see IsPlaceableChecksumValid).
BOOL ReadPlaceableHeader(const BYTE* data, std::size_t size, PlaceableMetaHeader* header);
BOOL IsPlaceableChecksumValid(const PlaceableMetaHeader& header);

// Where the picture lies in the bytes of a ".WMF" file: a placeable header
// first when the bytes start with its key, then the metafile itself.
struct WmfFileLayout {
    BOOL placeable = FALSE;
    PlaceableMetaHeader placeableHeader; // as read, checksum not required
    METAHEADER header;
    std::size_t offset = 0; // where the metafile starts
    std::size_t bytes = 0;  // the metafile's length: twice its size in words
};
// FALSE when the metafile's standard header is missing or wrong
// (IsValidMetaHeader) or claims more bytes than follow it.
BOOL ParseWmfFile(const BYTE* data, std::size_t size, WmfFileLayout* layout);

// A metafile made from `size` bytes that start with the standard header; null
// when the header is wrong (IsValidMetaHeader). Bytes past the size the
// header gives are not kept.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
// The number of bytes of the metafile; with a buffer, copies them when the
// buffer is large enough (else 0).
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* buffer);
// A plain metafile read from a file (no placeable header); null when the file
// cannot be read or does not hold a metafile.
HMETAFILE GetMetaFile(LPCTSTR fileName);
// FALSE for a handle that is not a live metafile.
BOOL DeleteMetaFile(HMETAFILE metafile);
// Plays the records onto the device context, which keeps the mapping the
// records leave; the pens, brushes and font selected before are selected again
// at the end and states the records saved and did not restore are restored.
// Unknown records are skipped; playing stops at the end record or at the
// first record whose size runs out of the data. FALSE for a bad handle or DC.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);

// Plays a placeable picture stretched over `target` (logical units of the
// DC): the box of its header maps onto the rectangle. The DC is as before
// afterwards. Nothing is drawn, and FALSE is answered, for an empty box or
// target, a bad handle or a bad DC.
BOOL PlayPlaceableMetaFile(CDC& dc, HMETAFILE metafile, const PlaceableMetaHeader& header, const RECT& target);

// A device context that records a metafile. Create, draw, then Close for the
// handle. Text is measured as on the screen.
class CMetaFileDC : public CDC {
    DECLARE_DYNAMIC(CMetaFileDC)
public:
    CMetaFileDC();
    ~CMetaFileDC() override;

    // Records in memory when `fileName` is null, else into that file, which is
    // created (or emptied) at once: FALSE when it cannot be.
    BOOL Create(LPCTSTR fileName = nullptr);
    // Ends the recording and gives the metafile (the caller deletes it); a file
    // recording is written out first. Null when not recording or when the file
    // cannot be written.
    HMETAFILE Close();

private:
    class Recorder;
    std::unique_ptr<Recorder> m_recorder;
};
