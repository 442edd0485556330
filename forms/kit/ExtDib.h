#pragma once
// The picture form objects, the form object and the properties box hold: a
// device-independent bitmap that also remembers where it came from (its
// kind and path) and which colour it draws as transparent. Linked pictures
// keep only their path, stored relative to the form file in current
// documents, and are read again from the file at every load; one that cannot
// be found draws the built-in "not found" picture. Also the routines that put
// a cached picture on a surface: plain, stretched, tiled, printed or with a
// transparent colour.

#include "platform/draw/Dib.h"

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <memory>

class CBitmap;
class CDC;

// The built-in picture drawn for a picture that is missing (40 × 28, 16 colours).
constexpr UINT kNotFoundBitmapId = 27915;
// "%1\nFile not found or bad bitmap format;\nUnable to load bitmap file."
constexpr UINT kIdsBadBitmapFile = 26650;

class CExtDib : public CDib {
    DECLARE_SERIAL(CExtDib)
public:
    // Kinds of picture.
    static constexpr LONG kNone = 0;      // no picture
    static constexpr LONG kImage = 1;     // an image without a file (pasted)
    static constexpr LONG kEmbedded = 2;  // read from a file, kept in the document
    static constexpr LONG kLinked = 3;    // linked to its file: only the path is kept
    // Documents above this file version store linked paths relative to themselves.
    static constexpr WORD kLastAbsolutePathVersion = 141;

    // The 16 colours a transparent colour is taken from.
    static const COLORREF standardColours[16];

    CExtDib() = default;
    ~CExtDib() override;

    void Serialize(CArchive& ar) override;
    // As the CDib's; a picture without bits selects the not-found picture.
    CBitmap* SelectIntoDC(CDC* dc, CSize& size) override;
    // A transparent colour is set.
    BOOL IsLoaded() const { return m_crTransparent != static_cast<COLORREF>(-1); }

    // `path` is "*" and a resource number or name, or a file. A file path
    // that is not full is tried in the kit's picture directory, then in the
    // forms directory; only a regular file is opened. Success records `kind`
    // and `path` as given. A file that opens but is no picture: with
    // `messages` the error is shown and FALSE answers (the bits are gone);
    // without, the call goes on and the picture has no bits. A file or
    // resource that cannot be opened: FALSE, nothing changed.
    virtual BOOL LoadFile(const CString& path, LONG kind, BOOL messages);
    // A pasted image keeps its depth, above 8 bits as 24; with `compress` a
    // 4- or 8-bit one is stored RLE-compressed. FALSE (the picture as it
    // was) when it cannot be rebuilt.
    BOOL SetPastedDepth(BOOL compress);
    // The bits are stored RLE-compressed.
    BOOL IsCompressed() const;
    // Kind, path and transparent colour, and the bits when the other holds a
    // picture (kind not 0); the hooks in every case. This picture.
    virtual CExtDib* CopyFrom(const CExtDib& other);
    // Same kind, path (case counted) and transparent colour, and for a kind
    // other than 0 the same bytes and bits per pixel.
    virtual BOOL IsEqual(const CExtDib& other) const;
    virtual BOOL IsDifferent(const CExtDib& other) const { return !IsEqual(other); }

    LONG m_nKind = kNone;
    CString m_strPath;                  // a file path or "*" and a resource; empty for kinds 0 and 1
    COLORREF m_crTransparent = static_cast<COLORREF>(-1); // -1: none

private:
    BOOL LoadResource(const CString& name);
    BOOL OpenPictureFile(const CString& path, CFile& file) const;
    // After a load: a linked picture is read again from its file, a missing
    // icon from the profile's icons directory.
    void ReloadLinked();

    std::unique_ptr<CBitmap> m_pNotFound; // selected by SelectIntoDC in place of missing bits
};

// Puts the picture held by `memory` (`pictureSize` pixels) on `target` at
// `origin`, at `destSize` (stretched) or tiled over `tile` when given (tiles
// at the picture's size), with `transparent` (-1: none) left showing the
// target. A printer always gets the picture opaque. `memory` ends holding
// the picture unchanged.
void BlitPicture(CDC* memory, POINT origin, SIZE pictureSize, SIZE destSize, COLORREF transparent, CDC* target,
                 const RECT* tile = nullptr);
void BlitPicture(CDC* memory, POINT origin, SIZE pictureSize, COLORREF transparent, CDC* target,
                 const RECT* tile = nullptr);

// State flag of DrawCachedDib: the picture is drawn greyed on the background colour.
constexpr UINT kDrawPictureDisabled = 0x4;
// Draws the cached picture (`memory`, from PrepareDibMemDC) at `position`,
// `size` pixels of it at their own scale, with the picture's transparent
// colour; clipped to `clip` when given. Nothing without a cache.
void DrawCachedDib(const CExtDib* picture, CDC* memory, POINT position, SIZE size, COLORREF background, CDC* dc,
                   UINT state, const RECT* clip);
// The same, `sourceSize` pixels stretched to `destSize`.
void DrawCachedDib(const CExtDib* picture, CDC* memory, POINT position, SIZE sourceSize, SIZE destSize,
                   COLORREF background, CDC* dc, UINT state, const RECT* clip);
