#pragma once
// The clipboard as code without windows reaches it: formats by number, the
// memory file that copy and paste write and read their archives in, and the
// store behind the clipboard. The window layer installs the system's store
// (platform/ui/Clipboard.h); without one nothing is there and nothing is kept.

#include "platform/core/File.h"
#include "platform/core/GlobalMemory.h"

#include <string>

using CLIPFORMAT = WORD;

enum : UINT {
    CF_TEXT = 1,
    CF_BITMAP = 2,
    CF_METAFILEPICT = 3,
    CF_DIB = 8,
    CF_UNICODETEXT = 13,
    CF_ENHMETAFILE = 14,
};

// Blocks handed between programs were marked shareable; every block here is.
enum : UINT { GMEM_SHARE = 0x2000, GMEM_DDESHARE = GMEM_SHARE };

// --- Formats -------------------------------------------------------------
// The same name (compared without case) gives the same number for the whole
// run; numbers start at 0xC000. 0 for an empty name.
UINT RegisterClipboardFormat(LPCTSTR name);
// The same for a name of any bytes (a NUL among them too).
UINT RegisterClipboardFormatName(const std::string& name);
// The registered name of a private format, copied with its NUL into at most
// `maxCount` bytes; the length copied, 0 for a standard or unknown format.
int GetClipboardFormatName(UINT format, LPTSTR buffer, int maxCount);
// The registered name of a private format; null for a standard or unknown one.
const CString* FindClipboardFormatName(UINT format);

// --- Memory file over a global block -------------------------------------
// The file that copy and drag write their archives into: the block grows in
// steps, and Detach hands it over (trimmed to the length written) for the
// clipboard or a data source.
class CSharedFile : public CFile {
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT allocFlags = UINT(GMEM_DDESHARE) | UINT(GMEM_MOVEABLE), UINT growBytes = 4096);
    ~CSharedFile() override;

    // Reads (and, with `allowGrow`, writes) the block in place; the file owns
    // it from now on unless it is detached.
    void SetHandle(HGLOBAL block, BOOL allowGrow = TRUE);
    HGLOBAL Detach();

    BOOL Open(LPCTSTR, UINT, CFileException* = nullptr) override { return FALSE; }
    void Close() override;
    void Abort() override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    LONG Seek(LONG offset, UINT from) override;
    DWORD GetPosition() const override { return m_pos; }
    DWORD GetLength() const override { return m_length; }
    void SetLength(DWORD newLength) override;
    void Flush() override {}

private:
    void Grow(size_t needed);

    HGLOBAL m_block = nullptr;
    UINT m_allocFlags;
    UINT m_growBytes;
    BOOL m_allowGrow = TRUE;
    DWORD m_length = 0;
    DWORD m_pos = 0;
};

// --- Data offered in formats ---------------------------------------------
struct FORMATETC; // describes a medium; only null is accepted here

// Data offered by the clipboard or by a drag, as code without windows reads
// it (a form's drop events): the window layer's data object is one.
class IOfferedData {
public:
    virtual BOOL IsDataAvailable(CLIPFORMAT format, FORMATETC* formatEtc = nullptr) const = 0;
    // A new block with the format's bytes, which the caller frees; null when absent.
    virtual HGLOBAL GetGlobalData(CLIPFORMAT format, FORMATETC* formatEtc = nullptr) const = 0;

protected:
    ~IOfferedData() = default;
};

// --- The store behind the clipboard ---------------------------------------
class CClipboardStore {
public:
    virtual ~CClipboardStore() = default;
    // Replaces the contents with the block in `format`; the store takes the block.
    virtual void SetData(CLIPFORMAT format, HGLOBAL block) = 0;
    virtual BOOL IsFormatAvailable(UINT format) const = 0;
    // A new block with the format's bytes, which the caller frees; null when absent.
    virtual HGLOBAL GetData(CLIPFORMAT format) const = 0;
};
// The installed store, null when none.
CClipboardStore* GetClipboardStore();
// Installs `store` (null for none); returns the one installed before.
CClipboardStore* SetClipboardStore(CClipboardStore* store);
