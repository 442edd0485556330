#pragma once
// CDib: one picture held as a complete bitmap file image (file header,
// information header, colour table, bits) in one movable global block. It is
// made from device bitmaps, files, packed bitmaps of the clipboard or another
// picture, draws itself, and archives itself with an optional compression
// hook. The form designer's pictures derive from it.
//
// Everything that arrives from outside (files, archives, packed bitmaps, the
// hooks' output) is checked before it becomes the block: a picture is either
// empty or consistent with its headers.

#include "platform/core/GlobalMemory.h"
#include "platform/draw/DibBits.h"

#include <memory>

class CFile;

class CDib : public CObject {
    DECLARE_SERIAL(CDib)
public:
    // Loads a file of a foreign picture format: answers a new device bitmap
    // (the picture deletes it) or null. `colour` may receive a transparent
    // colour; `flag` is LoadFromFile's, passed on as it is.
    using LoadHook = HBITMAP (*)(CFile* file, COLORREF* colour, BOOL flag);
    // direction 1 compresses, 0 decompresses `input`; the hook answers non-zero
    // with `*output` allocated by new[] (the picture deletes it) and
    // `*outputLength` its size.
    using CompressionHook = BOOL (*)(int direction, const BYTE* input, DWORD inputLength, BYTE** output,
                                     DWORD* outputLength);

    enum : WORD { kPlainTag = 0x4142, kCompressedTag = 0x5A42 };

    CDib();
    ~CDib() override;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    void Serialize(CArchive& ar) override;
    // Makes a device bitmap of the picture and selects it into `dc` (a memory
    // DC); answers the bitmap selected there before, for the caller to select
    // back, and the picture's size. Null and 0 × 0 without picture. The device
    // bitmap stays the picture's until its next SelectIntoDC or destruction.
    virtual CBitmap* SelectIntoDC(CDC* dc, CSize& size);
    virtual BOOL HasResourceId() const;

    BOOL CreateFromDC(CDC* dc, int bitsPerPixel, BOOL compress);
    BOOL CreateFromBitmap(CDC* dc, CBitmap* bitmap, int bitsPerPixel, BOOL compress);
    BOOL CreateFromPackedDIB(HGLOBAL packed);
    // A new movable block (GlobalFree it) without the file header, or null.
    HGLOBAL CopyToPackedDIB() const;
    BOOL LoadFromFile(CFile* file, COLORREF& colour, BOOL flag);
    BOOL WriteToFile(CFile* file) const;
    BOOL CopyFrom(const CDib& other);
    void Free();

    BOOL DrawAt(CDC* dc, int x, int y) const;
    BOOL StretchDraw(CDC* dc, int x, int y, int width, int height) const;
    BOOL DrawTransparent(CDC* dc, int x, int y, int width, int height, COLORREF colour) const;

    DWORD GetBitCount() const { return m_nBitCount; }
    DWORD GetSize() const { return m_dwSize; }
    LONG GetWidth() const;
    LONG GetHeight() const; // rows, whichever way they are stored
    CSize GetDimensions() const { return CSize(GetWidth(), GetHeight()); }
    BYTE* GetBits() const { return m_pBits; }
    BOOL GetInfoHeader(BITMAPINFOHEADER& header) const;
    // The information header and the first colour-table entry.
    BOOL GetBitmapInfo(BITMAPINFO& info) const;
    // 768 bytes: blue, green, red of each of the 256 entries (absent ones 0).
    BOOL GetPalette256(BYTE* palette) const;
    void SetMonoColours(COLORREF colour0, COLORREF colour1);
    BOOL GetMonoColours(COLORREF& colour0, COLORREF& colour1) const;
    BOOL IsCompressible() const;

    void SetLoadHook(LoadHook hook) { m_pfnLoad = hook; }
    LoadHook GetLoadHook() const { return m_pfnLoad; }
    void SetCompressionHook(CompressionHook hook) { m_pfnCompress = hook; }
    CompressionHook GetCompressionHook() const { return m_pfnCompress; }

protected:
    // A zeroed block of `size` bytes (kept and grown when one exists), locked,
    // its header pointers set. FALSE, with size and bit count 0, on failure.
    BOOL AllocateBlock(DWORD size);
    // Takes `size` bytes of a bitmap file image as the picture when they are
    // consistent; else leaves the picture empty.
    BOOL AdoptFileImage(const BYTE* image, size_t size);
    void SetPointers();
    HICON ReadIcon(CFile* file) const;
    HBITMAP IconToBitmap(HICON icon, COLORREF& colour) const;
    DWORD ColourEntries() const;
    RGBQUAD* ColourTable() const;

    HGLOBAL m_hBlock = nullptr;
    BYTE* m_pBlock = nullptr;
    DWORD m_dwSize = 0;
    DWORD m_nBitCount = 0;
    BITMAPFILEHEADER* m_pFileHeader = nullptr;
    BITMAPINFOHEADER* m_pInfoHeader = nullptr;
    BITMAPINFO* m_pBitmapInfo = nullptr;
    BYTE* m_pBits = nullptr;
    LoadHook m_pfnLoad = nullptr;
    CompressionHook m_pfnCompress = nullptr;

private:
    std::unique_ptr<CBitmap> m_pDeviceBitmap; // the last one SelectIntoDC made
};
