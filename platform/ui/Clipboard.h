#pragma once
// The clipboard: formats by number, data in movable global memory blocks, as
// the program's copy and paste expect. Underneath it is the system clipboard:
// text travels as the system's UTF-8 text, device-independent bitmaps also as
// a system image, and every other format (the program's private ones
// included) as application data named after the format, so another running
// copy of the program reads what this one wrote, byte for byte, whatever
// number each of them gave the format.
//
// The data-source and data-object classes offer and read the same formats for
// the clipboard and for drag and drop (DragDrop.h).
//
// No Qt header is included here: Qt classes are only named.

#include "platform/core/Clipboard.h"
#include "platform/core/WinDefs.h"

#include <memory>
#include <vector>

class QMimeData;

using DROPEFFECT = DWORD;

enum : DROPEFFECT {
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
    DROPEFFECT_LINK = 4,
    DROPEFFECT_SCROLL = 0x80000000,
};

// The formats by number, their registered names and the memory file over a
// global block are windowless (platform/core/Clipboard.h); this layer
// installs the system clipboard as the store code without windows uses.

// --- The clipboard -------------------------------------------------------
// One window at a time has it open; FALSE while another has.
BOOL OpenClipboard(HWND owner);
// Publishes what was set since EmptyClipboard.
BOOL CloseClipboard();
// Discards the contents; the clipboard must be open.
BOOL EmptyClipboard();
// The clipboard takes the block (it must be open and emptied by this opening):
// the caller no longer frees or uses it. Answers the block, null on failure.
HGLOBAL SetClipboardData(UINT format, HGLOBAL block);
// A block owned by the clipboard, valid until the contents change; null when
// the format is not there or the clipboard is not open.
HGLOBAL GetClipboardData(UINT format);
// Need not open the clipboard.
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// The format after `format` (0: the first), 0 after the last.
UINT EnumClipboardFormats(UINT format);
// Grows each time the contents change.
DWORD GetClipboardSequenceNumber();

// --- Offering data -------------------------------------------------------
// Data offered in several formats, put on the clipboard or dragged. The
// source owns the blocks cached in it.
class COleDataSource {
public:
    COleDataSource();
    virtual ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Takes the block; a format cached again replaces the earlier block.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* formatEtc = nullptr);
    void Empty();
    // Puts the source on the clipboard, which owns it from now on (it is
    // deleted when the clipboard contents change).
    void SetClipboard();
    // Runs a drag of the cached formats until the drop; the effect the target
    // chose among `allowedEffects`, DROPEFFECT_NONE when cancelled.
    DROPEFFECT DoDragDrop(DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          const RECT* startRect = nullptr, void* dropSource = nullptr);

    // The cached formats as system data (the caller owns the result).
    QMimeData* CreateMimeData() const;
    const std::vector<CLIPFORMAT>& GetFormats() const { return m_formats; }

private:
    std::vector<CLIPFORMAT> m_formats; // in the order they were offered
    std::vector<HGLOBAL> m_blocks;
};

// --- Reading data --------------------------------------------------------
// Data offered by the clipboard or by a drag, read format by format.
class COleDataObject : public IOfferedData {
public:
    COleDataObject();
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // The clipboard's contents as they are now.
    BOOL AttachClipboard();
    // The data of a drag (used by the drop target); the data must outlive the attachment.
    void AttachMimeData(const QMimeData* data);
    void Release();

    BOOL IsDataAvailable(CLIPFORMAT format, FORMATETC* formatEtc = nullptr) const override;
    // A new block with the format's bytes, which the caller frees; null when absent.
    HGLOBAL GetGlobalData(CLIPFORMAT format, FORMATETC* formatEtc = nullptr) const override;
    // A memory file over a copy of the format's bytes, which the caller deletes; null when absent.
    CFile* GetFileData(CLIPFORMAT format, FORMATETC* formatEtc = nullptr) const;
    std::vector<CLIPFORMAT> GetFormats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// --- Inside the user-interface layer -------------------------------------
// Conversions between formats and system data, shared with drag and drop.
void PutFormatIntoMimeData(QMimeData& data, UINT format, const void* bytes, size_t size);
// A new block with the bytes of `format`, null when the data lacks it.
HGLOBAL GetFormatFromMimeData(const QMimeData& data, UINT format);
// The formats the data offers, in its order, each once.
std::vector<UINT> FormatsOfMimeData(const QMimeData& data);
