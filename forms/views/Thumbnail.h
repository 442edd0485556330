#pragma once
// Pictures made of a form.
//
// The thumbnail: a 16-colour bitmap of the whole form as it looks at run
// time. When the kit's thumbnail switch is on, the form document appends it
// to the form file behind its own data, so that a reader finds it from the
// end of the file without reading the document:
//     picture (the CDib archive form, n bytes) | n (32 bits) | 0xA2DF9B33 (32 bits)
//
// The bitmap file builder: the bytes of a bitmap file made from a packed
// device-independent bitmap (what the clipboard's CF_DIB holds), which a
// pasted bitmap is read from.

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <memory>
#include <vector>

class CArchive;
class CDib;
class CHyperRunView;

// The signature behind a thumbnail trailer (33 9B DF A2 in the file).
constexpr DWORD kThumbnailSignature = 0xA2DF9B33;

class CThumbnail : public CObject {
    DECLARE_SERIAL(CThumbnail)
public:
    CThumbnail();
    ~CThumbnail() override;
    CThumbnail(const CThumbnail&) = delete;
    CThumbnail& operator=(const CThumbnail&) = delete;

    // Storing, only with a picture: the picture, then straight to the file
    // its length and the signature. Loading (the file positioned at the
    // block): a new picture read from the archive.
    void Serialize(CArchive& ar) override;
    // A 4-bit picture of the view's client area (the whole form when it has
    // scroll bars) with the objects drawn as at run time. TRUE.
    BOOL CreateFromView(CHyperRunView* view);
    // The thumbnail at the end of a form file. FALSE when the file cannot be
    // read, has no signature, its length overruns the file, or the block
    // holds no picture.
    BOOL ReadFromFile(const char* path);

    CDib* GetPicture() const { return m_pPicture.get(); }
    DWORD GetSignature() const { return m_dwSignature; }

private:
    std::unique_ptr<CDib> m_pPicture;
    DWORD m_dwSignature = kThumbnailSignature;
};

// The bitmap file (14-byte file header, 40-byte information header, colour
// table, bits) of the packed DIB `packed` (`size` bytes). The colour table
// has the header's used-colour count of entries below 16 bits per pixel, or
// 2^bits when that count is 0; none from 16 bits (but the three masks of a
// bit-field bitmap). An image size of 0 is computed from width, height and
// depth. FALSE, and `file` empty, when the header, the colours or the bits
// overrun the block or the header makes no bitmap.
BOOL BuildBitmapFileFromDib(const BYTE* packed, std::size_t size, std::vector<BYTE>& file);
