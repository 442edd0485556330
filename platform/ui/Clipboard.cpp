/*
 * Keeps an open, fill and close clipboard protocol with numbered formats and global memory blocks
 * on top of Qt's clipboard, and converts blocks to and from QMimeData. Blocks set during an
 * opening wait in one shared state object; closing turns them into a QMimeData and publishes it.
 * Reads go the other way, with the converted blocks cached until the contents change. Data sources
 * and data objects use the same conversions but hold their own blocks or a guarded pointer. A
 * store for windowless code, built from those two classes, is installed during static
 * initialization.
 */
#include "platform/ui/Clipboard.h"

#include "platform/draw/DibBits.h"
#include "platform/ui/QtBridge.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Format numbers from here up belong to registered names. Such a number may differ between two
// running programs, so FormatOfMime refuses to take one from a system name.
constexpr UINT kFirstPrivateFormat = 0xC000;
// Other programs' images larger than this are not turned into bitmaps (the
// bitmap code accepts no more either).
constexpr qint64 kMaxImagePixels = qint64(1) << 24;

// Both prefixes are written by MimeOf and recognised by FormatOfMime, in this process or in
// another running copy. Changing either one breaks exchange with copies that still use the old
// spelling.
const char kPrivatePrefix[] = "application/x-vandrel-clip.";
const char kStandardPrefix[] = "application/x-vandrel-cf.";
const char kTextMime[] = "text/plain";

// Format names may hold any byte; MIME types keep to a safe set, the rest as %XX.
QString EncodeName(const std::string& name)
{
    // The percent sign is itself outside the kept set and becomes %25, so DecodeName can read
    // every % as the start of an escape.
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            // High half first, then low half: a space (0x20) gives %20, so "My Data" becomes
            // "My%20Data".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// Reverses EncodeName. A cut or non-hexadecimal escape fails and leaves the caller's name
// untouched; an empty result also counts as failure, so no format is registered under an empty
// name.
bool DecodeName(const QString& encoded, std::string* name)
{
    const QByteArray latin = encoded.toLatin1();
    std::string out;
    for (qsizetype i = 0; i < latin.size(); ++i) {
        const char c = latin[i];
        if (c != '%') {
            out += c;
            continue;
        }
        // Two digits must follow the percent sign. In "%2" the size is 2 and i is 0, so 0 + 2 >= 2
        // fails, while "%20" passes.
        if (i + 2 >= latin.size())
            return false;
        bool ok = false;
        const int value = QByteArray(latin.constData() + i + 1, 2).toInt(&ok, 16);
        if (!ok)
            return false;
        out += static_cast<char>(value);
        // Skips the two digits; the loop's own increment steps past the percent sign.
        i += 2;
    }
    *name = std::move(out);
    return !name->empty();
}

// The system name under which a format other than text travels.
QString MimeOf(UINT format)
{
    // A registered format travels by name because its number has meaning just inside this process.
    // A format without a name travels by number, so 300 becomes "application/x-vandrel-cf.300".
    if (const CString* name = FindClipboardFormatName(format))
        return QString::fromLatin1(kPrivatePrefix) + EncodeName(name->Bytes());
    return QString::fromLatin1(kStandardPrefix) + QString::number(format);
}

// The format a system name stands for, 0 for none of ours.
UINT FormatOfMime(const QString& mime)
{
    if (mime == QLatin1String(kTextMime))
        return CF_TEXT;
    // Any image type counts as a bitmap, since GetFormatFromMimeData can build one from whatever
    // picture Qt decodes.
    if (mime == QLatin1String("application/x-qt-image") || mime.startsWith(QLatin1String("image/")))
        return CF_DIB;
    if (mime.startsWith(QLatin1String(kPrivatePrefix))) {
        std::string name;
        if (!DecodeName(mime.mid(static_cast<qsizetype>(std::strlen(kPrivatePrefix))), &name))
            return 0;
        // Registering gives this process's own number for the name, whatever number the writer
        // had. Listing the formats of foreign data can therefore register new names.
        return RegisterClipboardFormatName(name);
    }
    if (mime.startsWith(QLatin1String(kStandardPrefix))) {
        bool ok = false;
        const uint format = mime.mid(static_cast<qsizetype>(std::strlen(kStandardPrefix))).toUInt(&ok);
        // Accepts 1 to 0xBFFF. Zero means "no format" throughout this code, and higher numbers
        // must come by name.
        return ok && format > 0 && format < kFirstPrivateFormat ? format : 0;
    }
    return 0;
}

// Copies the bytes into a new movable block that the caller owns; null when the allocation fails.
// With size 0 the copy is skipped, so the source pointer may then be null.
HGLOBAL BlockOf(const void* bytes, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
    if (block && size) {
        std::memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
    }
    return block;
}

// The system's text has LF line ends, the program's CR LF.
std::string ToSystemLines(std::string_view text)
{
    // Drops a CR just when an LF follows: "a\r\nb" becomes "a\nb", while a lone CR stays in the
    // text.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// Adds a CR before each LF that lacks one, so "a\nb" becomes "a\r\nb" and text that already has CR
// LF passes unchanged. The extra sixteenth in the reservation is room for the added characters,
// not a limit.
std::string FromSystemLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// A packed bitmap (header, bits) of 24 bits per pixel, rows bottom-up.
HGLOBAL PackedDibOf(const QImage& source)
{
    // The product is taken in 64 bits so that large sides cannot overflow before the comparison.
    // An image of 4096 by 4096 is exactly at the limit and still accepted.
    if (source.isNull() || qint64(source.width()) * source.height() > kMaxImagePixels)
        return nullptr;
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) &
    // ~3 gives 16. The block is allocated zeroed, so the padding bytes have a defined value.
    const DWORD stride = (static_cast<DWORD>(image.width()) * 3 + 3) & ~DWORD(3);
    const size_t bitsBytes = size_t(stride) * static_cast<size_t>(image.height());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + bitsBytes);
    if (!block)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = image.width();
    header.biHeight = image.height();
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(bitsBytes);
    std::memcpy(bytes, &header, sizeof header);
    BYTE* bits = bytes + sizeof header;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        // A positive biHeight means the bottom row comes first, so image row 0 goes to the last
        // stored row. With height 10, row 0 lands at index 9 and row 9 at index 0.
        BYTE* row = bits + size_t(stride) * static_cast<size_t>(image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x) {
            row[x * 3] = line[x * 3 + 2]; // blue, green, red on disk
            row[x * 3 + 1] = line[x * 3 + 1];
            row[x * 3 + 2] = line[x * 3];
        }
    }
    GlobalUnlock(block);
    return block;
}

// The one clipboard state of the process, reached through State(). It owns the blocks in both
// lists and the source; an entry handed out from a list stays the clipboard's to free. Since
// sequence starts at 1 and readSequence at 0, the first read finds its cache stale.
struct ClipboardState {
    bool open = false;
    HWND owner = nullptr;
    bool emptied = false;                              // by this opening: Close publishes `pending`
    std::vector<std::pair<UINT, HGLOBAL>> pending;     // set since EmptyClipboard
    std::vector<std::pair<UINT, HGLOBAL>> readBlocks;  // handed out by GetClipboardData
    DWORD readSequence = 0;
    const QMimeData* readFrom = nullptr; // with the sequence: the contents the read blocks came from
    DWORD sequence = 1;
    QPointer<QClipboard> watched;
    std::unique_ptr<COleDataSource> source; // put there with SetClipboard

    static void FreeAll(std::vector<std::pair<UINT, HGLOBAL>>& blocks)
    {
        for (auto& entry : blocks)
            GlobalFree(entry.second);
        blocks.clear();
    }
    ~ClipboardState()
    {
        FreeAll(pending);
        FreeAll(readBlocks);
    }
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

// Everything that needs the system clipboard comes through here, because this is also where change
// counting is set up. The application object must exist before Qt can give out its clipboard.
QClipboard* SystemClipboard()
{
    EnsureQtApplication();
    QClipboard* clipboard = QGuiApplication::clipboard();
    ClipboardState& state = State();
    // The signal is connected once per clipboard object. The guarded pointer turns null if that
    // object is destroyed, so a later one is connected anew instead of going uncounted.
    if (clipboard && state.watched != clipboard) {
        state.watched = clipboard;
        QObject::connect(clipboard, &QClipboard::dataChanged, [] { ++State().sequence; });
    }
    return clipboard;
}

const QMimeData* SystemData()
{
    QClipboard* clipboard = SystemClipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

// Takes over the data in both cases: Qt owns it after setMimeData, and without a clipboard it is
// deleted here. Callers must not touch it afterwards.
void Publish(QMimeData* data)
{
    if (QClipboard* clipboard = SystemClipboard())
        clipboard->setMimeData(data);
    else
        delete data;
}

} // namespace

// --- Conversions -----------------------------------------------------------

void PutFormatIntoMimeData(QMimeData& data, UINT format, const void* bytes, size_t size)
{
    // The byte view serves all formats, not just text. What is stored in the QMimeData is a copy,
    // so callers may unlock and free the block as soon as this returns.
    const auto* text = static_cast<const char*>(bytes);
    if (format == CF_TEXT) {
        // The text ends at its NUL; what follows in the block is not text.
        const size_t length = size ? strnlen(text, size) : 0;
        const std::string utf8 = AnsiToUtf8(ToSystemLines(std::string_view(text, length)));
        data.setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        return;
    }
    if (format == CF_DIB) {
        // The bitmap itself for this program, a picture for the others.
        DIBFORMAT dib;
        // The bits start dib.tableBytes into the block, which is why that many bytes are taken off
        // the size handed to DibToImage. If the check or the conversion fails, no picture is
        // offered but the raw bytes below still are.
        if (size && DibCheckPacked(bytes, size, &dib)) {
            QImage image;
            const auto* info = static_cast<const BITMAPINFO*>(bytes);
            if (DibToImage(info, text + dib.tableBytes, size - dib.tableBytes, &image))
                data.setImageData(image);
        }
    }
    data.setData(MimeOf(format), QByteArray(text, static_cast<qsizetype>(size)));
}

HGLOBAL GetFormatFromMimeData(const QMimeData& data, UINT format)
{
    if (format == CF_TEXT) {
        if (!data.hasText())
            return nullptr;
        const QByteArray utf8 = data.text().toUtf8();
        const std::string ansi = FromSystemLines(Utf8ToAnsi(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))));
        // The extra byte copies the terminating NUL. System text "a\nb" thus gives a block of 5
        // bytes: a, CR, LF, b and NUL.
        return BlockOf(ansi.c_str(), ansi.size() + 1);
    }
    const QString mime = MimeOf(format);
    // The exact bytes written by a copy of this program are preferred; rebuilding from the picture
    // comes after, since it yields 24 bits per pixel whatever the source had.
    if (data.hasFormat(mime)) {
        const QByteArray bytes = data.data(mime);
        return BlockOf(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    if (format == CF_DIB && data.hasImage())
        return PackedDibOf(qvariant_cast<QImage>(data.imageData()));
    return nullptr;
}

std::vector<UINT> FormatsOfMimeData(const QMimeData& data)
{
    std::vector<UINT> formats;
    // Drops zeros, which stand for names not understood here, and keeps the first position of a
    // repeated format: several image types in one offer yield a single CF_DIB.
    auto add = [&formats](UINT format) {
        if (format && std::find(formats.begin(), formats.end(), format) == formats.end())
            formats.push_back(format);
    };
    for (const QString& mime : data.formats())
        add(FormatOfMime(mime));
    // Catches text and pictures that Qt recognises although no name in the list led to the format,
    // so they go to the end of the order.
    if (data.hasText())
        add(CF_TEXT);
    if (data.hasImage())
        add(CF_DIB);
    return formats;
}

// --- The clipboard -----------------------------------------------------------

BOOL OpenClipboard(HWND owner)
{
    ClipboardState& state = State();
    // Opening again with the same owner succeeds without being counted, so a single CloseClipboard
    // ends it. What was already set in this opening is kept.
    if (state.open)
        return state.owner == owner;
    state.open = true;
    state.owner = owner;
    state.emptied = false;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;
    state.open = false;
    state.owner = nullptr;
    // An opening that just read leaves the system clipboard alone. One that emptied without
    // setting anything publishes empty data, which is how the clipboard gets cleared.
    if (state.emptied) {
        state.emptied = false;
        auto* data = new QMimeData;
        for (const auto& [format, block] : state.pending) {
            const void* bytes = GlobalLock(block);
            PutFormatIntoMimeData(*data, format, bytes, GlobalSize(block));
            GlobalUnlock(block);
        }
        // Freed after the loop because the published data holds its own copies. Pointers the
        // program kept to these blocks are invalid from here on.
        ClipboardState::FreeAll(state.pending);
        Publish(data);
    }
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;
    // The system clipboard keeps its old contents until CloseClipboard; until then this opening
    // sees the pending list instead. The source put there by SetClipboard can go at once, since
    // the system was given copies of its blocks.
    ClipboardState::FreeAll(state.pending);
    state.emptied = true;
    state.source.reset();
    ++state.sequence;
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL block)
{
    ClipboardState& state = State();
    // On a null return the block has not been taken and still belongs to the caller.
    if (!state.open || !block || format == 0)
        return nullptr;
    // Setting without emptying first starts the contents afresh as well:
    // what this opening sets replaces the clipboard when it closes.
    if (!state.emptied)
        EmptyClipboard();
    for (auto& entry : state.pending) {
        if (entry.first == format) {
            // Setting the same block again for its format must not free it, or the entry would be
            // left pointing at released memory.
            if (entry.second != block)
                GlobalFree(entry.second);
            entry.second = block;
            return block;
        }
    }
    state.pending.emplace_back(format, block);
    return block;
}

HGLOBAL GetClipboardData(UINT format)
{
    ClipboardState& state = State();
    if (!state.open)
        return nullptr;
    // After emptying, reads answer from what this opening has set, so the program sees its own new
    // contents before they are published.
    if (state.emptied) {
        for (const auto& entry : state.pending)
            if (entry.first == format)
                return entry.second;
        return nullptr;
    }
    // Fetched before the comparison, because this call connects the change signal and supplies the
    // pointer to compare. A new sequence or a different data object makes the cached blocks stale.
    const QMimeData* data = SystemData();
    if (state.readSequence != state.sequence || state.readFrom != data) {
        ClipboardState::FreeAll(state.readBlocks);
        state.readSequence = state.sequence;
        state.readFrom = data;
    }
    // Repeated requests for a format return the same block, so earlier pointers stay usable. A
    // format that could not be read is not remembered and is tried again next time.
    for (const auto& entry : state.readBlocks)
        if (entry.first == format)
            return entry.second;
    HGLOBAL block = data ? GetFormatFromMimeData(*data, format) : nullptr;
    if (block)
        state.readBlocks.emplace_back(format, block);
    return block;
}

namespace {

std::vector<UINT> CurrentFormats()
{
    ClipboardState& state = State();
    std::vector<UINT> formats;
    // Follows the same choice as GetClipboardData, so that a format reported here is looked for in
    // the same place when it is read.
    if (state.open && state.emptied) {
        for (const auto& entry : state.pending)
            formats.push_back(entry.first);
        return formats;
    }
    if (const QMimeData* data = SystemData())
        formats = FormatsOfMimeData(*data);
    return formats;
}

} // namespace

BOOL IsClipboardFormatAvailable(UINT format)
{
    const auto formats = CurrentFormats();
    return format && std::find(formats.begin(), formats.end(), format) != formats.end();
}

int CountClipboardFormats() { return static_cast<int>(CurrentFormats().size()); }

UINT EnumClipboardFormats(UINT format)
{
    // The list is rebuilt on every call, so a walk relies on the contents staying put meanwhile.
    // With formats 1 and 8, passing 0 gives 1, passing 1 gives 8 and passing 8 gives 0; a format
    // not in the list also ends the walk.
    if (!State().open)
        return 0;
    const auto formats = CurrentFormats();
    if (format == 0)
        return formats.empty() ? 0 : formats.front();
    auto it = std::find(formats.begin(), formats.end(), format);
    return it == formats.end() || ++it == formats.end() ? 0 : *it;
}

DWORD GetClipboardSequenceNumber()
{
    // Called for its side effect: without the signal connected, changes made by other programs
    // would not be counted.
    SystemClipboard();
    return State().sequence;
}

// --- COleDataSource ----------------------------------------------------------

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() { Empty(); }

// Entry i of m_formats describes entry i of m_blocks, so both lists must grow and shrink together.
// Caching the identical block again keeps it rather than freeing it.
void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC*)
{
    for (size_t i = 0; i < m_formats.size(); ++i) {
        if (m_formats[i] == format) {
            if (m_blocks[i] != block)
                GlobalFree(m_blocks[i]);
            m_blocks[i] = block;
            return;
        }
    }
    m_formats.push_back(format);
    m_blocks.push_back(block);
}

void COleDataSource::Empty()
{
    for (HGLOBAL block : m_blocks)
        GlobalFree(block);
    m_blocks.clear();
    m_formats.clear();
}

// The blocks are copied and stay with the source, so this can be called repeatedly, for the
// clipboard and for a drag.
QMimeData* COleDataSource::CreateMimeData() const
{
    auto* data = new QMimeData;
    for (size_t i = 0; i < m_formats.size(); ++i) {
        const void* bytes = GlobalLock(m_blocks[i]);
        PutFormatIntoMimeData(*data, m_formats[i], bytes, GlobalSize(m_blocks[i]));
        GlobalUnlock(m_blocks[i]);
    }
    return data;
}

void COleDataSource::SetClipboard()
{
    ClipboardState& state = State();
    // Publishing comes before the state takes ownership. If building the data throws, the source
    // still belongs to the caller, which CSystemClipboardStore::SetData relies on when it deletes
    // it.
    Publish(CreateMimeData());
    // The source must come from new, because the state deletes it at the next EmptyClipboard or
    // when another source takes its place. Putting the same source there twice just republishes
    // it; resetting to the held pointer would destroy it.
    if (state.source.get() != this) {
        state.source.reset();
        state.source.reset(this);
    }
}

// --- COleDataObject ----------------------------------------------------------

struct COleDataObject::Impl {
    QPointer<const QMimeData> data; // gone when the clipboard or the drag lets it go
};

COleDataObject::COleDataObject() : m_impl(std::make_unique<Impl>()) {}

COleDataObject::~COleDataObject() = default;

BOOL COleDataObject::AttachClipboard()
{
    // Nothing is copied here. If the clipboard drops this data later, the guarded pointer becomes
    // null and the reading methods answer as if no format were there.
    m_impl->data = SystemData();
    return m_impl->data != nullptr;
}

void COleDataObject::AttachMimeData(const QMimeData* data) { m_impl->data = data; }

void COleDataObject::Release() { m_impl->data = nullptr; }

std::vector<CLIPFORMAT> COleDataObject::GetFormats() const
{
    std::vector<CLIPFORMAT> formats;
    if (m_impl->data)
        for (UINT format : FormatsOfMimeData(*m_impl->data))
            formats.push_back(static_cast<CLIPFORMAT>(format));
    return formats;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, FORMATETC*) const
{
    const auto formats = GetFormats();
    return format && std::find(formats.begin(), formats.end(), format) != formats.end();
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, FORMATETC*) const
{
    return m_impl->data ? GetFormatFromMimeData(*m_impl->data, format) : nullptr;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT format, FORMATETC* formatEtc) const
{
    HGLOBAL block = GetGlobalData(format, formatEtc);
    if (!block)
        return nullptr;
    // The file works on the separate block that GetGlobalData made, so later clipboard changes do
    // not reach it.
    auto* file = new CSharedFile;
    file->SetHandle(block, FALSE);
    return file;
}

// --- The store of code without windows ---------------------------------------

namespace {
class CSystemClipboardStore : public CClipboardStore {
public:
    void SetData(CLIPFORMAT format, HGLOBAL block) override
    {
        // Each call publishes a source with this single format, which replaces the earlier
        // contents. The source is deleted on an exception because ownership passes in the last
        // step of SetClipboard.
        auto* source = new COleDataSource;
        try {
            source->CacheGlobalData(format, block);
            source->SetClipboard();
        } catch (...) {
            delete source;
            throw;
        }
    }
    BOOL IsFormatAvailable(UINT format) const override { return IsClipboardFormatAvailable(format); }
    HGLOBAL GetData(CLIPFORMAT format) const override
    {
        COleDataObject data;
        return data.AttachClipboard() ? data.GetGlobalData(format) : nullptr;
    }
};

// Code without windows copies and pastes through the system clipboard as
// soon as the window layer is loaded.
[[maybe_unused]] const bool g_installed = (SetClipboardStore(new CSystemClipboardStore), true);
} // namespace
