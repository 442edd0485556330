// A picture of the form kit, as archived (encodings of platform/core/Archive.cpp):
//   DWORD 0xBACDCD00 (version 0; older files: none, or the class-name hash)
//   WORD kind (0 none, 1 image, 2 embedded, 3 linked), CString path (a linked
//   picture's relative to the form file after version 141, "\\" separating),
//   BYTE 0, DWORD transparent colour (tagged files only),
//   kinds 1 and 2: the picture's archive form (controls/general/Dib.cpp)
#include "forms/kit/ExtDib.h"

#include "forms/kit/FormFileVersion.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/script/HyperVBPSOb.h"
#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/vrdll/StringTable.h"
#include "forms/script/HyperSettings.h"

#include <cctype>
#include <cstring>

IMPLEMENT_SERIAL(CExtDib, CDib, 0)

const COLORREF CExtDib::standardColours[16] = {
    0x000000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000080, 0x0000FF, 0x008080, 0x00FFFF,
    0x008000, 0x00FF00, 0x808000, 0xFFFF00, 0x800000, 0xFF0000, 0x800080, 0xFF00FF,
};

namespace {

// Profile section and entry naming the icons directory, where ReloadLinked looks for a linked icon
// whose stored path no longer opens.
constexpr char kIconsSection[] = "Chemins";
constexpr char kIconsEntry[] = "ICONES";
// The value a CExtDib starts with for "no transparent colour". Colours made by RGB() have a zero
// high byte, so none of them can equal 0xFFFFFFFF.
constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A path the kit takes as it stands: a drive, a root or a network path.
bool IsFullPicturePath(const CString& path)
{
    // The length is tested first because the second character is read below. "C:a.bmp" counts as
    // full by its colon, "\a.bmp" by its first character, while "a.bmp" goes through the directory
    // search of OpenPictureFile.
    if (path.GetLength() < 2)
        return path.GetLength() == 1 && IsSeparator(path[0]);
    return path[1] == ':' || IsSeparator(path[0]) || IsSeparator(path[1]);
}

// An empty directory gives the name alone, not "/name", which would point at the root. A separator
// is added when the directory does not end in one: "pics" and "a.bmp" give "pics/a.bmp", "pics\"
// gives "pics\a.bmp".
CString JoinPath(CString directory, const CString& name)
{
    if (directory.IsEmpty())
        return name;
    if (!IsSeparator(directory[directory.GetLength() - 1]))
        directory += "/";
    return directory + name;
}

// Looks from the end for either separator, so a path written on another system is cut as well:
// "d:\icons/a.ico" gives "a.ico". A path without a separator comes back whole.
CString FileNameOf(const CString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (IsSeparator(path[i]))
            return path.Mid(i + 1);
    return path;
}

bool HasIconExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    if (dot < 0)
        return false;
    CString extension = path.Mid(dot + 1);
    extension.MakeUpper();
    return extension == "ICO";
}

// The document version that decides whether linked paths are relative.
WORD DocumentVersion(const CArchive& ar)
{
    // An archive without a document, or with one that has no file version, counts as version 0.
    // That lies below kLastAbsolutePathVersion, so its linked paths are written and read as they
    // stand.
    const auto* document = dynamic_cast<const IFormFileVersion*>(ar.m_pDocument);
    return document ? document->GetFileVersion() : 0;
}

CString ArchivePath(const CArchive& ar)
{
    const CFile* file = ar.GetFile();
    return file ? file->GetFilePath() : CString();
}

} // namespace

CExtDib::~CExtDib() = default;

// --- Loading ------------------------------------------------------------------------------------

BOOL CExtDib::LoadResource(const CString& name)
{
    CBitmap bitmap;
    // Drops the leading "*". What follows is a resource number when it starts with a digit and a
    // name otherwise: "*120" loads number 120, "*LOGO" the bitmap named LOGO, and "*" alone fails.
    const CString rest = name.Mid(1);
    BOOL loaded = FALSE;
    if (!rest.IsEmpty() && std::isdigit(static_cast<unsigned char>(rest[0])))
        loaded = bitmap.LoadBitmap(static_cast<UINT>(static_cast<WORD>(std::strtoul(rest.GetString(), nullptr, 10))));
    else if (!rest.IsEmpty())
        loaded = bitmap.LoadBitmap(rest.GetString());
    BITMAP description;
    if (!loaded || !bitmap.GetBitmap(&description) || description.bmWidth <= 0 || description.bmHeight <= 0)
        return FALSE;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    const BOOL made = CreateFromBitmap(&memory, &bitmap, description.bmPlanes * description.bmBitsPixel, FALSE);
    // The bitmap leaves the DC before both go out of scope, as GDI does not delete a bitmap that
    // is still selected.
    if (old)
        memory.SelectObject(old);
    return made;
}

BOOL CExtDib::OpenPictureFile(const CString& path, CFile& file) const
{
    // The kit's picture directory first, then the forms directory, which
    // stands for the current one. Only regular files: a device or a pipe
    // would block the reader.
    CString candidates[2];
    // At most two candidates are tried, in order. With picture directory "/p" and forms directory
    // "/f", "a.bmp" is looked for as "/p/a.bmp", then "/f/a.bmp"; an empty picture directory is
    // passed over, and without settings the path is used as given.
    int count = 0;
    const CHyperSettings* settings = HyperSettings();
    if (!IsFullPicturePath(path)) {
        if (settings && !settings->m_strPictureDirectory.IsEmpty())
            candidates[count++] = JoinPath(settings->m_strPictureDirectory, path);
        candidates[count++] = settings ? JoinPath(settings->m_strDocumentDirectory, path) : path;
    } else {
        candidates[count++] = path;
    }
    for (int i = 0; i < count; ++i)
        if (IsRegularFile(candidates[i]) && file.Open(candidates[i], CFile::modeRead | CFile::typeBinary))
            return TRUE;
    return FALSE;
}

BOOL CExtDib::LoadFile(const CString& path, LONG kind, BOOL messages)
{
    if (path.IsEmpty())
        return FALSE;
    if (path[0] == '*') {
        if (!LoadResource(path))
            return FALSE;
    } else {
        CFile file;
        if (!OpenPictureFile(path, file))
            return FALSE;
        COLORREF colour = kNoColour;
        const BOOL read = LoadFromFile(&file, colour, FALSE) && GetSize() > 0;
        // A file that opened but could not be read ends the call here when messages are wanted.
        // Without them the code goes on to record kind and path and returns TRUE, so callers must
        // not take TRUE as proof that there are bits.
        if (!read && messages) {
            CString text = AfxLoadString(kIdsBadBitmapFile);
            text.Replace("%1", path);
            AfxMessageBox(text, MB_OK);
            return FALSE;
        }
        // The file's colour is taken over when its low three bytes equal one of the 16 standard
        // colours; 0x0200FF00 is compared as 0x00FF00. With another colour, or none,
        // m_crTransparent stays as it was.
        if (read && colour != kNoColour)
            for (COLORREF standard : standardColours)
                if (standard == (colour & 0x00FFFFFF)) {
                    m_crTransparent = standard;
                    break;
                }
    }
    // Recorded last, so that the failing returns above leave the former kind and path.
    // ReloadLinked passes m_strPath itself as `path`, which makes the next assignment one to
    // itself.
    m_nKind = kind;
    m_strPath = path;
    return TRUE;
}

BOOL CExtDib::IsCompressed() const
{
    BITMAPINFOHEADER header{};
    return GetInfoHeader(header) && (header.biCompression == BI_RLE4 || header.biCompression == BI_RLE8);
}

BOOL CExtDib::SetPastedDepth(BOOL compress)
{
    const DWORD bits = GetBitCount();
    if (bits == 0)
        return FALSE;
    // 16 and 32 bits become 24, while 1, 4 and 8 stay. RLE exists for 4 and 8 bits, so a 1-bit
    // picture is left uncompressed even with `compress`. If depth and compression already fit,
    // nothing is rebuilt.
    const int wanted = bits > 8 ? 24 : static_cast<int>(bits);
    const bool rle = compress && (wanted == 4 || wanted == 8);
    if (static_cast<DWORD>(wanted) == bits && rle == (IsCompressed() != FALSE))
        return TRUE;
    // Rebuilt from a device bitmap of a copy.
    CDib source;
    // The copy serves twice: its bits are the source of the rebuilding, and they are put back if
    // that fails. It is a plain CDib on purpose of the select below: CExtDib::SelectIntoDC would
    // put the not-found picture in place of missing bits, and that would then be stored as the
    // image.
    if (!source.CopyFrom(*this))
        return FALSE;
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr))
        return FALSE;
    CSize size;
    CBitmap* old = source.SelectIntoDC(&memory, size);
    CBitmap* device = memory.GetSelectedBitmap();
    BOOL made = size.cx > 0 && size.cy > 0 && device && CreateFromBitmap(&memory, device, wanted, rle);
    if (old)
        memory.SelectObject(old);
    // The qualified call restores the bits alone; kind, path and transparent colour were not
    // touched.
    if (!made)
        CDib::CopyFrom(source);
    return made;
}

void CExtDib::ReloadLinked()
{
    Free(); // a linked picture's bits are never in the archive
    // LoadFile also answers TRUE for a file that opens but holds no picture, so the icons
    // directory below is tried just for a file or resource that could not be opened.
    if (m_strPath.IsEmpty() || LoadFile(m_strPath, kLinked, FALSE))
        return;
    if (HasIconExtension(m_strPath)) {
        const CString directory = CProfile::GetProfileString(kIconsSection, kIconsEntry, "");
        if (!directory.IsEmpty()) {
            const CString stored = m_strPath;
            // The stored directory is dropped and the file name kept: "d:\old\a.ico" with the
            // icons directory "/icons" is tried as "/icons/a.ico". On success LoadFile records
            // that new path, and a later save writes the link to it.
            if (LoadFile(JoinPath(directory, FileNameOf(stored)), kLinked, FALSE))
                return;
        }
    }
    // Still missing: the path stays, so that a save keeps the link; the
    // picture has no bits and draws the not-found picture.
}

// --- Archive ------------------------------------------------------------------------------------

void CExtDib::Serialize(CArchive& ar)
{
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        // Only the file gets the relative form: the picture keeps its full
        // path, which an archive without a file (undo, clipboard) could not
        // resolve again.
        CString stored = m_strPath;
        // Version 141 itself still stores the full path; 142 is the first to store a relative one.
        // Serialize's reading half makes the same test, and the two must change together or links
        // are resolved wrongly.
        if (m_nKind == kLinked && DocumentVersion(ar) > kLastAbsolutePathVersion) {
            const CString relative = HyperMakeRelativePath(ArchivePath(ar), m_strPath);
            if (relative != m_strPath) {
                // Stored the files' way, whatever this system's separator.
                stored = relative;
                stored.Replace('/', '\\');
            }
        }
        // This order is the file format and must match the reads below. Bits follow for kinds 1
        // and 2 alone, since a linked picture is read again from its file.
        ar << static_cast<WORD>(m_nKind);
        ar << stored;
        ar << static_cast<BYTE>(0);
        ar << static_cast<DWORD>(m_crTransparent);
        if (m_nKind == kImage || m_nKind == kEmbedded)
            CDib::Serialize(ar);
        return;
    }
    const BOOL tagged = tag.Read();
    WORD kind = 0;
    BYTE reserved = 0;
    CString path;
    ar >> kind;
    ar >> path;
    ar >> reserved;
    DWORD transparent = kNoColour;
    // An untagged stream holds no colour. Reading one there would take four bytes of whatever
    // comes next and shift everything after it.
    if (tagged)
        ar >> transparent;
    m_nKind = kind;
    m_strPath = path;
    m_crTransparent = transparent;
    if (m_nKind == kImage || m_nKind == kEmbedded)
        CDib::Serialize(ar);
    if (m_nKind != kLinked)
        return;
    // The path is resolved before ReloadLinked, because LoadFile would look for a relative path in
    // the kit's directories instead of beside the form file. The load may also replace the
    // archived transparent colour with the one found in the picture file.
    if (!m_strPath.IsEmpty() && DocumentVersion(ar) > kLastAbsolutePathVersion)
        m_strPath = HyperResolveRelativePath(ArchivePath(ar), m_strPath);
    ReloadLinked();
}

// --- Drawing ------------------------------------------------------------------------------------

CBitmap* CExtDib::SelectIntoDC(CDC* dc, CSize& size)
{
    CBitmap* previous = CDib::SelectIntoDC(dc, size);
    if (size.cx > 0 && size.cy > 0)
        return previous;
    // GDI selects bitmaps into memory DCs alone, so another kind of DC gets no replacement
    // picture.
    if (!dc || !dc->IsMemoryDC())
        return nullptr;
    // Loaded at the first need and then kept, because the DC goes on using the bitmap after this
    // call. The caller must select the returned bitmap back before this object is destroyed. A
    // failed load stores nothing and is tried again next time.
    if (!m_pNotFound) {
        auto notFound = std::make_unique<CBitmap>();
        if (!notFound->LoadBitmap(kNotFoundBitmapId))
            return nullptr;
        m_pNotFound = std::move(notFound);
    }
    previous = dc->SelectObject(m_pNotFound.get());
    size = m_pNotFound->GetSize();
    return previous;
}

// --- Copying and comparing ----------------------------------------------------------------------

CExtDib* CExtDib::CopyFrom(const CExtDib& other)
{
    if (&other == this)
        return this;
    m_nKind = other.m_nKind;
    m_strPath = other.m_strPath;
    m_crTransparent = other.m_crTransparent;
    if (other.m_nKind != kNone) {
        CDib::CopyFrom(other);
    } else {
        // Without a picture to copy, CDib::CopyFrom is not called, so the old bits are freed and
        // the hooks taken over by hand.
        Free();
        SetLoadHook(other.GetLoadHook());
        SetCompressionHook(other.GetCompressionHook());
    }
    return this;
}

BOOL CExtDib::IsEqual(const CExtDib& other) const
{
    if (m_nKind != other.m_nKind || m_strPath != other.m_strPath || m_crTransparent != other.m_crTransparent)
        return FALSE;
    if (m_nKind == kNone)
        return TRUE;
    // Equal sizes are needed before memcmp, which reads m_dwSize bytes from both blocks. With size
    // 0 the blocks are not looked at, so two links to the same missing file are equal.
    if (m_dwSize != other.m_dwSize || m_nBitCount != other.m_nBitCount)
        return FALSE;
    return m_dwSize == 0 || std::memcmp(m_pBlock, other.m_pBlock, m_dwSize) == 0;
}

// --- Blitting -----------------------------------------------------------------------------------

namespace {

// A memory DC holding a new bitmap of `size` (monochrome when asked).
struct WorkSurface {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;

    BOOL Make(CDC* like, SIZE size, bool mono)
    {
        if (!dc.CreateCompatibleDC(like) || !bitmap.CreateBitmap(size.cx, size.cy, 1, mono ? 1 : 32, nullptr))
            return FALSE;
        old = dc.SelectObject(&bitmap);
        return TRUE;
    }
    // Members are destroyed after this body, the bitmap before the DC, so the bitmap must be
    // deselected here. After a failed Make, `old` is null and there is nothing to undo.
    ~WorkSurface()
    {
        if (old)
            dc.SelectObject(old);
    }
};

// Moves `start` back by less than one step, to the tile that covers it. In C++ the remainder of a
// negative offset is not positive, hence the correction: start 10, offset -3, step 8 gives rest
// -3, then 5, and the result 5. `step` must not be 0, which BlitPicture checks for.
int FirstTile(int start, int offset, int step)
{
    const int rest = offset % step;
    return start - (rest < 0 ? rest + step : rest);
}

// Calls draw(x, y) for each tile of `step` over `tile`, clipped to it.
template <typename Draw>
void ForEachTile(CDC* target, const RECT& tile, int firstX, int firstY, SIZE step, Draw draw)
{
    // Edge tiles overlap the rectangle and are cut by the clip region; RestoreDC then brings back
    // the caller's clipping.
    const int saved = target->SaveDC();
    target->IntersectClipRect(&tile);
    for (int x = firstX; x < tile.right; x += step.cx)
        for (int y = firstY; y < tile.bottom; y += step.cy)
            draw(x, y);
    target->RestoreDC(saved);
}

} // namespace

void BlitPicture(CDC* memory, POINT origin, SIZE pictureSize, SIZE destSize, COLORREF transparent, CDC* target,
                 const RECT* tile)
{
    if (!memory || !target || pictureSize.cx <= 0 || pictureSize.cy <= 0)
        return;
    if (transparent == kNoColour || target->IsPrinting()) {
        if (tile) {
            // When destSize equals pictureSize, as the shorter overload passes it, the added width
            // drops out of the remainder: left 10 and width 8 give 18 % 8 = 2, so the first tile
            // starts at 8.
            const int firstX = FirstTile(tile->left, tile->left + destSize.cx, pictureSize.cx);
            const int firstY = FirstTile(tile->top, tile->top + destSize.cy, pictureSize.cy);
            ForEachTile(target, *tile, firstX, firstY, pictureSize, [&](int x, int y) {
                target->BitBlt(x, y, pictureSize.cx, pictureSize.cy, memory, 0, 0, SRCCOPY);
            });
        } else if (destSize.cx == pictureSize.cx && destSize.cy == pictureSize.cy) {
            target->BitBlt(origin.x, origin.y, pictureSize.cx, pictureSize.cy, memory, 0, 0, SRCCOPY);
        } else {
            const int oldMode = target->SetStretchBltMode(COLORONCOLOR);
            target->StretchBlt(origin.x, origin.y, destSize.cx, destSize.cy, memory, 0, 0, pictureSize.cx,
                               pictureSize.cy, SRCCOPY);
            target->SetStretchBltMode(oldMode);
        }
        return;
    }

    // The picture is masked in a copy of its own, so the cache never changes.
    const bool stretched = !tile && (destSize.cx != pictureSize.cx || destSize.cy != pictureSize.cy);
    const SIZE work = stretched ? destSize : pictureSize;
    if (work.cx <= 0 || work.cy <= 0)
        return;
    WorkSurface picture, mask;
    if (!picture.Make(target, work, false) || !mask.Make(target, work, true))
        return;
    if (stretched) {
        // COLORONCOLOR drops rows and columns without blending them. Blended pixels would no
        // longer equal the transparent colour, and the mask would miss them.
        picture.dc.SetStretchBltMode(COLORONCOLOR);
        picture.dc.StretchBlt(0, 0, work.cx, work.cy, memory, 0, 0, pictureSize.cx, pictureSize.cy, SRCCOPY);
    } else {
        picture.dc.BitBlt(0, 0, work.cx, work.cy, memory, 0, 0, SRCCOPY);
    }
    // White where the picture has the transparent colour.
    const COLORREF oldBack = picture.dc.SetBkColor(transparent);
    // Copying from a colour to a monochrome bitmap turns pixels equal to the source DC's
    // background colour white and the others black, so the background colour must be set before
    // this call.
    mask.dc.BitBlt(0, 0, work.cx, work.cy, &picture.dc, 0, 0, SRCCOPY);
    picture.dc.SetBkColor(oldBack);
    // The picture black where transparent (the mask's white as black).
    picture.dc.SetTextColor(RGB(255, 255, 255));
    picture.dc.SetBkColor(RGB(0, 0, 0));
    // Copied back to colour, the mask's black takes the text colour and its white the background
    // colour. A red pixel is ANDed with white and stays red; a transparent one is ANDed with black
    // and becomes 0, which the later SRCPAINT leaves without effect.
    picture.dc.BitBlt(0, 0, work.cx, work.cy, &mask.dc, 0, 0, SRCAND);

    // With black text on white, the mask keeps its own values on the target. Other colours left in
    // the DC would tint what shows through.
    const COLORREF oldText = target->SetTextColor(RGB(0, 0, 0));
    const COLORREF oldTargetBack = target->SetBkColor(RGB(255, 255, 255));
    const auto put = [&](int x, int y) {
        // The order matters: AND first blackens the target where the picture is opaque and keeps
        // it elsewhere, then OR lays the picture into the black.
        target->BitBlt(x, y, work.cx, work.cy, &mask.dc, 0, 0, SRCAND);
        target->BitBlt(x, y, work.cx, work.cy, &picture.dc, 0, 0, SRCPAINT);
    };
    if (tile)
        ForEachTile(target, *tile, FirstTile(tile->left, tile->left, pictureSize.cx),
                    FirstTile(tile->top, tile->top, pictureSize.cy), pictureSize, put);
    else
        put(origin.x, origin.y);
    target->SetBkColor(oldTargetBack);
    target->SetTextColor(oldText);
}

void BlitPicture(CDC* memory, POINT origin, SIZE pictureSize, COLORREF transparent, CDC* target, const RECT* tile)
{
    BlitPicture(memory, origin, pictureSize, pictureSize, transparent, target, tile);
}

void DrawCachedDib(const CExtDib* picture, CDC* memory, POINT position, SIZE size, COLORREF background, CDC* dc,
                   UINT state, const RECT* clip)
{
    DrawCachedDib(picture, memory, position, size, size, background, dc, state, clip);
}

void DrawCachedDib(const CExtDib* picture, CDC* memory, POINT position, SIZE sourceSize, SIZE destSize,
                   COLORREF background, CDC* dc, UINT state, const RECT* clip)
{
    if (!memory || !dc)
        return;
    const int saved = dc->SaveDC();
    if (clip)
        dc->IntersectClipRect(clip);
    const COLORREF transparent = picture ? picture->m_crTransparent : kNoColour;
    // A printer gets the normal picture even in the disabled state. On other devices the
    // background is filled first, unless it is -1, in which case the greyed picture goes over what
    // is there.
    if ((state & kDrawPictureDisabled) && !dc->IsPrinting()) {
        if (background != kNoColour)
            dc->FillSolidRect(position.x, position.y, destSize.cx, destSize.cy, background);
        if (CBitmap* bitmap = memory->GetSelectedBitmap())
            dc->DrawState(CPoint(position), CSize(destSize), bitmap, DST_BITMAP | DSS_DISABLED);
    } else {
        BlitPicture(memory, position, sourceSize, destSize, transparent, dc, nullptr);
    }
    dc->RestoreDC(saved);
}
