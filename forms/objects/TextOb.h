#pragma once
// The static text of a form: a bordered box whose inside shows a caption in
// the object's font and fore colour, horizontal with word wrap or vertical
// (reading up or down, the font's escapement), left, centre or right
// aligned; and the run-time text, whose caption is a bound value ("ValueEq")
// formatted while the form runs.

#include "forms/objects/BorderOb.h"

// Type names: "Texte\nTexte", "TexteVar\nTexteVar".
constexpr UINT kIdsTextTypeName = 60448;
constexpr UINT kIdsTextRtTypeName = 60449;
// Property ids (string ids of their names) and choices.
constexpr UINT kIdsPropOrientation = 27164;      // "Orientation"
constexpr UINT kIdsOrientationHorizontal = 27166;
constexpr UINT kIdsOrientationUp = 27165;
constexpr UINT kIdsOrientationDown = 27167;
constexpr UINT kIdsBorderStyleDisable = 27190;   // "4 - Disable"
constexpr UINT kIdsTextRtDefault = 26634;        // "[#]"

class CTextOb : public CBorderOb {
    DECLARE_SERIAL(CTextOb)
public:
    // Caption alignments (the values kept and archived).
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignCenter = 6;
    static constexpr int kAlignRight = 2;
    // Orientations: the font's escapement.
    static constexpr int kVerticalUp = 900;
    static constexpr int kVerticalDown = -900;
    static constexpr DISPID kDispidText = 1329;
    static constexpr DISPID kDispidAlignment = 1330;
    static constexpr DISPID kDispidOrientation = 1331;
    static constexpr DISPID kDispidDefaultText = 1332;

    CTextOb();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsTextTypeName); }
    // The object base's hit test: no edge band.
    int HitTest(int x, int y) override { return CHyperOb::HitTest(x, y); }
    void Draw(CDC* dc) override;
    // The view's text alignment, no frame, at (0, 0, 100, 20).
    void InitNew() override;
    int GetShapeStyle() override;
    BOOL HasCaption() override { return TRUE; }
    // The caption turns by its orientation, never with the drawn objects.
    BOOL CanRotate() override { return FALSE; }
    void SetText(const char* text) override { m_strText = CString::FromAnsi(text ? text : ""); }
    BOOL GetText(CString& out) override
    {
        out = m_strText;
        return TRUE;
    }
    // 0: a horizontal caption is centred vertically; otherwise it stays at the top.
    virtual int GetTextHook() { return 0; }

    // The orientation: the escapement of the object's font.
    LONG& Escapement() { return m_font.GetLogFont()->lfEscapement; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetText(ScriptCall& call);
    HRESULT ScriptPutText(ScriptCall& call);
    HRESULT ScriptGetAlignment(ScriptCall& call);
    HRESULT ScriptPutAlignment(ScriptCall& call);
    HRESULT ScriptGetOrientation(ScriptCall& call);
    HRESULT ScriptPutOrientation(ScriptCall& call);

    CString m_strText;
    int m_nAlignment = kAlignCenter;

private:
    // The caption in `inner` on `dc`, whose coordinates are the form's.
    void DrawCaption(CDC* dc, const CRect& inner, const LOGFONT& lf, COLORREF colour);
    // The caption laid out at full size and shrunk onto `dc`'s smaller
    // pixels; FALSE (nothing drawn) when they are not smaller.
    BOOL DrawShrunkCaption(CDC* dc, const CRect& inner, const LOGFONT& lf, COLORREF colour);
};

class CTextRt : public CTextOb {
    DECLARE_SERIAL(CTextRt)
public:
    static constexpr DISPID kDispidFormat = 1337;
    // What ValueEq yields in the event table and its editor.
    static constexpr int kValueType = 12;

    CTextRt();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // The bound value formatted; TRUE (redraw) when the caption changed.
    BOOL FirePumpData(int pumpFlag) override;
    void ResetBindings(BOOL clear) override;
    void PrepareRun() override;
    void GetEventTable(CHyperRecordArray& records) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsTextRtTypeName); }
    // Always opaque; no caption rectangles afterwards (nothing edited in place).
    void Draw(CDC* dc) override;
    // The caption comes from the binding.
    void SetText(const char* text) override { (void)text; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetFormat(ScriptCall& call);
    HRESULT ScriptPutFormat(ScriptCall& call);

    CBoundValue m_bvValue; // "ValueEq"
    CString m_strFormat;
};
