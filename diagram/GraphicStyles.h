#pragma once
// The records that describe, by value, every pen, brush and font a diagram
// draws with. The main frame's style tables hold them under 16-bit indexes;
// each record makes its drawing object when the tables ask for it and keeps
// it until it is released or the record is deleted.

#include "platform/core/Object.h"
#include "platform/core/Types.h"

class CDC;
class CPen;
class CBrush;
class CFont;

class CVRPen : public CObject {
    DECLARE_SERIAL(CVRPen)
public:
    CVRPen();
    ~CVRPen() override;

    // Index, style, width x, width y, colour: 2 + 4 × 4 bytes.
    void Serialize(CArchive& ar) override;

    SHORT GetIndex() const { return m_nIndex; }
    void SetIndex(SHORT index) { m_nIndex = index; }
    // The width's y is always 0.
    void Set(UINT style, LONG width, COLORREF colour);
    BOOL Matches(UINT style, LONG width, COLORREF colour) const;
    LOGPEN GetLogPen() const;
    UINT GetStyle() const { return m_nStyle; }
    LONG GetWidth() const { return m_width.x; }
    COLORREF GetColor() const { return m_color; }

    // Nothing when the pen exists. A width of 1 makes a pen of width 0, one
    // device pixel wide at every zoom; the record keeps 1.
    void CreatePen();
    void ReleasePen();
    CPen* GetPen() const { return m_pPen; }
    // Creates the pen when it was released; returns the pen selected before.
    CPen* SelectInto(CDC* pDC);

private:
    SHORT m_nIndex = 0;
    UINT m_nStyle;
    POINT m_width;
    COLORREF m_color = 0;
    CPen* m_pPen = nullptr;
};

class CVRBrush : public CObject {
    DECLARE_SERIAL(CVRBrush)
public:
    CVRBrush();
    ~CVRBrush() override;

    // Index, style, colour, then the low 16 bits of the hatch: 2 + 4 + 4 + 2 bytes.
    void Serialize(CArchive& ar) override;

    SHORT GetIndex() const { return m_nIndex; }
    void SetIndex(SHORT index) { m_nIndex = index; }
    void Set(UINT style, LONG hatch, COLORREF colour);
    BOOL Matches(UINT style, COLORREF colour, LONG hatch) const;
    LOGBRUSH GetLogBrush() const;
    UINT GetStyle() const { return m_nStyle; }
    COLORREF GetColor() const { return m_color; }
    LONG GetHatch() const { return m_nHatch; }

    void CreateBrush();
    void ReleaseBrush();
    // The drawing object, made when it was released (null when the record
    // describes no brush that can be made).
    CBrush* GetBrush();
    CBrush* SelectInto(CDC* pDC);

private:
    SHORT m_nIndex = 0;
    UINT m_nStyle;
    COLORREF m_color = 0;
    LONG m_nHatch = -1;
    CBrush* m_pBrush = nullptr;
};

class CVRFont : public CObject {
    DECLARE_SERIAL(CVRFont)
public:
    CVRFont();
    ~CVRFont() override;

    // Index, then the LOGFONT as 60 bytes: five 32-bit numbers, eight bytes,
    // the 32-byte face name.
    void Serialize(CArchive& ar) override;

    SHORT GetIndex() const { return m_nIndex; }
    void SetIndex(SHORT index) { m_nIndex = index; }
    void Set(const LOGFONT& font);
    // Every number and byte equal, face names equal case for case.
    BOOL Matches(const LOGFONT& font) const;
    const LOGFONT& GetLogFont() const { return m_logFont; }

    void CreateFont();
    void ReleaseFont();
    CFont* GetFont() const { return m_pFont; }
    CFont* SelectInto(CDC* pDC);

private:
    SHORT m_nIndex = 0;
    LOGFONT m_logFont;
    CFont* m_pFont = nullptr;
};

// The installed font of the requested face whose weight equals the requested
// one and whose italic, underline and strike-out flags agree (as set or not),
// with the requested height and width; the request itself when none agrees.
// Stored fonts take this way the exact character set, precisions, pitch and
// family of the installed font.
LOGFONT MatchInstalledFont(const LOGFONT& requested);
