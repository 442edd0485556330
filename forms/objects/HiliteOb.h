#pragma once
// A highlighter laid over part of a form: everything behind it shows through
// tinted yellow, magenta or cyan. It renders the form's background and the
// objects behind it into an off-screen 24-bit buffer, removes one colour
// channel from every pixel and puts the result on the screen. It has no
// border, fill, font or colours of its own, and prints nothing.

#include "forms/kit/HyperOb.h"

class CBitmap;

// "Hilite\nHilite"
constexpr UINT kIdsHiliteTypeName = 60480;
// The tint choices.
constexpr UINT kIdsHiliteYellow = 26696;
constexpr UINT kIdsHiliteMagenta = 26697;
constexpr UINT kIdsHiliteCyan = 26698;

class CHiliteOb : public CHyperOb {
    DECLARE_SERIAL(CHiliteOb)
public:
    // The tints: the colour left when one channel goes.
    static constexpr int kYellow = 13;
    static constexpr int kMagenta = 9;
    static constexpr int kCyan = 5;
    static constexpr DISPID kDispidHiliteColor = 1329;

    CHiliteOb() = default;
    ~CHiliteOb() override;

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsHiliteTypeName); }
    void Draw(CDC* dc) override;
    BOOL GetLogFont(LOGFONT* out, BOOL resolved) override
    {
        (void)out, (void)resolved;
        return FALSE;
    }
    BOOL GetForeColor(COLORREF* out) override
    {
        (void)out;
        return FALSE;
    }
    BOOL GetBackColor(COLORREF* out) override
    {
        (void)out;
        return FALSE;
    }
    BOOL IsTransparent() override { return TRUE; }

    // Removes the tint's channel from `count` pixels of 3 bytes (blue,
    // green, red); another tint leaves them.
    static void Tint(BYTE* pixels, size_t count, int tint);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetHiliteColor(ScriptCall& call);
    HRESULT ScriptPutHiliteColor(ScriptCall& call);

    int m_nHiliteColor = kYellow;

private:
    // The buffer of one drawing.
    void MakeBuffer(CDC* dc, const CRect& area);
    void ReleaseBuffer();

    CDC* m_pBufferDC = nullptr;
    CBitmap* m_pPrevious = nullptr;
    CBitmap* m_pBitmap = nullptr;
    BYTE* m_pBits = nullptr;
    int m_nBytes = 0;
};
