#pragma once
// The picture form objects, the form object and the properties box hold: a
// device-independent bitmap that also remembers where it came from (its
// kind and path) and which colour it draws as transparent.

#include "controls/general/Dib.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CExtDib : public CDib {
    DECLARE_SERIAL(CExtDib)
public:
    // Kinds of picture.
    static constexpr LONG kNone = 0;      // no picture
    static constexpr LONG kImage = 1;     // an image without a file (pasted)
    static constexpr LONG kEmbedded = 2;  // read from a file, kept in the document
    static constexpr LONG kLinked = 3;    // linked to its file: only the path is kept

    CExtDib() = default;
    ~CExtDib() override = default;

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
};
