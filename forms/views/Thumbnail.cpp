/*
 * Turns form content into bitmaps by drawing it into a memory device context and converting the
 * result. CThumbnail captures the run-time look of a view in 16 colours, and its storing and
 * reading sides agree on an 8-byte trailer at the end of the file. The design view does much the
 * same for a set of objects, going from their common bounds to a packed DIB for a data source or
 * the clipboard. BuildBitmapFileFromDib stands apart and works on bytes alone.
 */
#include "forms/views/Thumbnail.h"

#include "platform/draw/Dib.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperView.h"

#include "platform/core/Archive.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

IMPLEMENT_SERIAL(CThumbnail, CObject, 0)

namespace {

// The thumbnail's colours: 16.
constexpr int kThumbnailBits = 4;
// Pictures are cut to this side: a form may be far larger than any picture
// worth its memory.
constexpr LONG kMaxPictureSide = 4096;

void PutDword(BYTE* at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<BYTE>(value >> (8 * i));
}

DWORD GetDword(const BYTE* at)
{
    return DWORD(at[0]) | DWORD(at[1]) << 8 | DWORD(at[2]) << 16 | DWORD(at[3]) << 24;
}

// Lowers the design view's design-mode flag while objects draw as at run
// time; a run view is drawn as it is.
class RunLook {
public:
    explicit RunLook(CHyperRunView* view) : m_view(dynamic_cast<CHyperView*>(view))
    {
        if (!m_view)
            return;
        m_saved = m_view->IsDesignMode();
        m_view->SetDesignMode(FALSE);
    }
    // Restores the saved flag rather than TRUE, so a view that was not in design mode stays as it
    // was.
    ~RunLook()
    {
        if (m_view)
            m_view->SetDesignMode(m_saved);
    }
    RunLook(const RunLook&) = delete;
    RunLook& operator=(const RunLook&) = delete;

private:
    CHyperView* m_view;
    BOOL m_saved = FALSE;
};

} // namespace

// --- the thumbnail ---

CThumbnail::CThumbnail() = default;

CThumbnail::~CThumbnail() = default;

void CThumbnail::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (!m_pPicture)
            return;
        CFile* file = ar.GetFile();
        // The archive buffers its output, so the file position means nothing until that is
        // written; this flush makes `start` the true beginning of the block.
        ar.Flush();
        const std::uint64_t start = file->GetPosition();
        m_pPicture->Serialize(ar);
        // Flushed again so that the length counts the whole picture and the trailer, which
        // bypasses the archive, lands behind it.
        ar.Flush();
        const std::uint64_t length = file->GetPosition() - start;
        BYTE trailer[8];
        PutDword(trailer, static_cast<DWORD>(length));
        PutDword(trailer + 4, m_dwSignature);
        file->Write(trailer, sizeof trailer);
        file->Flush();
        return;
    }
    m_pPicture = std::make_unique<CDib>();
    m_pPicture->Serialize(ar);
}

// FALSE only without a view. An empty area or a failed bitmap still gives TRUE but leaves no
// picture, so GetPicture must be tested before use.
BOOL CThumbnail::CreateFromView(CHyperRunView* view)
{
    if (!view)
        return FALSE;
    CClientDC client(view->GetSafeHwnd() ? view : nullptr);
    CRect area(0, 0, 0, 0);
    if (view->HasScrollBars()) {
        if (CHyperViewOb* form = view->GetFormOb())
            area = CRect(CPoint(0, 0), form->GetFormSize());
    } else if (view->GetSafeHwnd()) {
        view->GetClientRect(&area);
    }
    area.right = std::min<LONG>(area.right, kMaxPictureSide);
    area.bottom = std::min<LONG>(area.bottom, kMaxPictureSide);
    if (area.Width() <= 0 || area.Height() <= 0) {
        m_pPicture.reset();
        return TRUE;
    }
    CDC memory;
    memory.CreateCompatibleDC(&client);
    CBitmap bitmap;
    // Compatible with the view's DC, not the memory DC: a new memory DC holds a monochrome bitmap,
    // and the picture would lose its colours.
    if (!bitmap.CreateCompatibleBitmap(&client, area.Width(), area.Height())) {
        m_pPicture.reset();
        return TRUE;
    }
    CBitmap* previous = memory.SelectObject(&bitmap);
    CHyperViewOb* form = view->GetFormOb();
    COLORREF colour = form ? form->GetBackColor() : RGB(255, 255, 255);
    memory.FillSolidRect(&area, colour);
    {
        const RunLook look(view);
        view->DrawRunObjects(&memory, area);
    }
    auto picture = std::make_unique<CDib>();
    if (picture->CreateFromDC(&memory, kThumbnailBits, FALSE))
        m_pPicture = std::move(picture);
    else
        m_pPicture.reset();
    // Put back before the locals go: `bitmap` is destroyed before `memory`, and GDI does not
    // delete a bitmap still selected into a DC.
    memory.SelectObject(previous);
    return TRUE;
}

// Works backwards from the end of the file. With 5000 bytes and a stored length of 1000, the
// trailer is read at 4992 and the picture at 3992. A refusal at the size, signature or length test
// leaves an earlier picture in place; an exception or an empty block drops it.
BOOL CThumbnail::ReadFromFile(const char* path)
{
    if (!path || !*path || !IsRegularFile(path))
        return FALSE;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    try {
        const std::uint64_t size = file.GetLength();
        if (size < 8)
            return FALSE;
        BYTE trailer[8];
        file.Seek(static_cast<LONG>(size - 8), CFile::begin);
        if (file.Read(trailer, sizeof trailer) != sizeof trailer)
            return FALSE;
        if (GetDword(trailer + 4) != kThumbnailSignature)
            return FALSE;
        // A length reaching before the start of the file is no thumbnail.
        const std::uint64_t length = GetDword(trailer);
        if (length + 8 > size)
            return FALSE;
        file.Seek(static_cast<LONG>(size - length - 8), CFile::begin);
        {
            CArchive ar(&file, CArchive::load, 4096);
            Serialize(ar);
            ar.Close();
        }
        file.Close();
    } catch (const CException&) {
        m_pPicture.reset();
        return FALSE;
    }
    // A block that held no picture is no thumbnail.
    if (!m_pPicture || m_pPicture->GetSize() == 0) {
        m_pPicture.reset();
        return FALSE;
    }
    return TRUE;
}

// --- the bitmap file builder ---

BOOL BuildBitmapFileFromDib(const BYTE* packed, std::size_t size, std::vector<BYTE>& file)
{
    file.clear();
    constexpr std::size_t kInfoSize = sizeof(BITMAPINFOHEADER); // 40
    constexpr std::size_t kFileHeaderSize = 14;
    if (!packed || size < kInfoSize)
        return FALSE;
    // Works on a copy: the size fields change further down, while the caller's block stays
    // untouched and still gives the original header size.
    BITMAPINFOHEADER header;
    std::memcpy(&header, packed, kInfoSize);
    // Smaller (older) headers and impossible ones make no bitmap.
    if (header.biSize < kInfoSize || header.biSize > size || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == INT32_MIN || header.biPlanes != 1)
        return FALSE;
    const DWORD bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return FALSE;
    std::uint64_t entries = 0;
    if (bits < 16) {
        // A count of 0 stands for a full table: 16 entries at 4 bits, thus 64 bytes of colours.
        // More entries than the depth can address are refused.
        const std::uint64_t most = std::uint64_t{1} << bits;
        entries = header.biClrUsed ? header.biClrUsed : most;
        if (entries > most)
            return FALSE;
    } else if (header.biCompression == BI_BITFIELDS) {
        entries = 3; // the red, green and blue masks
    }
    std::uint64_t image = header.biSizeImage;
    if (image == 0) {
        // Allowed for uncompressed bitmaps: the rows tell the size.
        if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
            return FALSE;
        // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32 * 4 =
        // 16 bytes. A negative height marks a top-down bitmap, so only its magnitude counts; a
        // height of -10 gives 160 bytes.
        const std::uint64_t stride = (std::uint64_t(header.biWidth) * bits + 31) / 32 * 4;
        const std::int64_t rows = header.biHeight < 0 ? -std::int64_t(header.biHeight) : header.biHeight;
        image = stride * std::uint64_t(rows);
    }
    const std::uint64_t colours = 4 * entries;
    // Summed in 64 bits so that huge header values cannot wrap round and pass the test. The source
    // is measured with its own header size, the result with the 40 bytes written.
    const std::uint64_t needed = std::uint64_t(header.biSize) + colours + image;
    const std::uint64_t total = kFileHeaderSize + kInfoSize + colours + image;
    if (needed > size || total > 0xFFFFFFFFu)
        return FALSE;

    file.resize(static_cast<std::size_t>(total));
    BYTE* out = file.data();
    out[0] = 'B';
    out[1] = 'M';
    PutDword(out + 2, static_cast<DWORD>(total));
    PutDword(out + 6, 0); // both reserved words
    // Offset of the bits: 54 without a colour table, 118 with 16 entries.
    PutDword(out + 10, static_cast<DWORD>(total - image));
    header.biSize = static_cast<DWORD>(kInfoSize);
    header.biSizeImage = static_cast<DWORD>(image);
    std::memcpy(out + kFileHeaderSize, &header, kInfoSize);
    // Colours and bits start behind the source's whole header, which may be longer than the 40
    // bytes kept.
    const BYTE* source = packed + (reinterpret_cast<const BITMAPINFOHEADER*>(packed))->biSize;
    std::memcpy(out + kFileHeaderSize + kInfoSize, source, static_cast<std::size_t>(colours + image));
    return TRUE;
}

// --- the selection picture of the design view ---

void CHyperView::RenderSelection(COleDataSource* source, CObArray* objects)
{
    if (!objects || objects->GetSize() == 0)
        return;
    CRect bounds;
    bounds.SetRectEmpty();
    BOOL first = TRUE;
    for (INT_PTR i = 0; i < objects->GetSize(); ++i) {
        CObject* item = objects->GetAt(i);
        if (!item || !item->IsKindOf(RUNTIME_CLASS(CHyperOb)))
            continue;
        CRect r = static_cast<CHyperOb*>(item)->GetDrawRect();
        r.NormalizeRect();
        // The first rectangle is copied, not joined to the empty start value; `first` still set
        // after the loop means no form object was found.
        if (first)
            bounds = r;
        else
            bounds.UnionRect(bounds, r);
        first = FALSE;
    }
    if (first)
        return;
    CreateSelectionPicture(source, objects, CSize(bounds.Width(), bounds.Height()), bounds);
}

BOOL CHyperView::CreateSelectionPicture(COleDataSource* source, CObArray* objects, SIZE size, RECT bounds)
{
    CWaitCursor wait;
    size.cx = std::min<LONG>(size.cx, kMaxPictureSide);
    size.cy = std::min<LONG>(size.cy, kMaxPictureSide);
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;
    CClientDC screen(nullptr);
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy)) {
        CResourceException failure;
        AfxMessageBox(CString(failure.what()), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CBitmap* previous = memory.SelectObject(&bitmap);
    DrawSelectionPicture(&memory, objects, size, bounds);
    CDib picture;
    const BOOL made = picture.CreateFromDC(&memory, 24, FALSE);
    memory.SelectObject(previous);
    HGLOBAL packed = made ? picture.CopyToPackedDIB() : nullptr;
    if (!packed)
        return FALSE;
    // With a caller's source the clipboard is left alone; without one a new data source carries
    // the picture there and is not deleted here.
    if (source) {
        source->CacheGlobalData(CF_DIB, packed);
        return TRUE;
    }
    auto* own = new COleDataSource;
    own->CacheGlobalData(CF_DIB, packed);
    own->SetClipboard();
    return TRUE;
}

void CHyperView::DrawSelectionPicture(CDC* dc, CObArray* objects, SIZE size, RECT bounds)
{
    if (!dc || !objects)
        return;
    const CRect area(0, 0, size.cx, size.cy);
    // Filled before the origin moves, while `area` still starts at the bitmap's corner.
    dc->FillSolidRect(&area, RGB(255, 255, 255));
    // At 100 %, unscrolled: the form's coordinates are the picture's, moved
    // so that the bounds' corner is its origin.
    const CPoint origin = dc->SetViewportOrg(-bounds.left, -bounds.top);
    // The printing flag and origin belong to the caller's DC and the zoom to the live view, so
    // each is saved and put back at the end.
    const BOOL printing = dc->m_bPrinting;
    dc->m_bPrinting = TRUE;
    const int zoom = GetZoom();
    SetZoomValue(100);
    {
        const RunLook look(this);
        // Back to front: the object array holds the front-most first.
        std::vector<std::pair<int, CHyperOb*>> ordered;
        for (INT_PTR i = 0; i < objects->GetSize(); ++i) {
            CObject* item = objects->GetAt(i);
            if (!item || !item->IsKindOf(RUNTIME_CLASS(CHyperOb)))
                continue;
            ordered.emplace_back(FindObjectIndex(&GetObjects(), item), static_cast<CHyperOb*>(item));
        }
        // Indices 0, 3 and 7 are drawn as 7, 3, 0, so the front-most object covers the others
        // whatever order the selection came in.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [index, object] : ordered)
            object->Draw(dc);
    }
    SetZoomValue(zoom);
    dc->m_bPrinting = printing;
    dc->SetViewportOrg(origin);
}
