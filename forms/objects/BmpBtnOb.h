#pragma once
// The common base of the check box and the radio group: a window control
// that may draw its box with two pictures of its own (the "on" picture for
// the checked state, the "off" picture for the unchecked one) in place of
// the system look, the owner-drawn switch that decides who paints the run-
// time window, and the button font. The pictures are used only when every
// picture the class counts is set and, for two, when they are square and
// of one size; otherwise the system look is drawn.

#include "forms/kit/ExtDib.h"
#include "forms/kit/HyperCtrl.h"
#include "forms/objects/BitmapOb.h"

class CBitmap;
class CDC;
class CFont;

constexpr UINT kIdsPropOwnerDrawn = 27210;     // "OwnerDrawn"
constexpr UINT kIdsPropBitmapOffState = 27271; // "BitmapOffState"

class CBmpBtnOb : public CHyperCtrl {
    DECLARE_SERIAL(CBmpBtnOb)
public:
    static constexpr int kOwnerDrawnStyle = 11; // BS_OWNERDRAW
    static constexpr DWORD kButtonTypeMask = 0xF;
    // The system draws a box of this size when no pictures are used.
    static constexpr int kSystemBoxSize = 13;
    static constexpr DISPID kDispidBitmap = 1329;
    static constexpr DISPID kDispidBitmapOffState = 1330;

    CBmpBtnOb();
    ~CBmpBtnOb() override;

    // The control base's part, the font, the owner-drawn style, the two
    // colours, then the pictures the class counts; no tag.
    void Serialize(CArchive& ar) override;
    // The pictures' caches again, then the control base's refresh.
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void CollectResources(CObArray& resources) override;
    // The form-object defaults, then the button font measured once.
    void InitNew() override;
    // No window in design mode nor while owner-drawn: the object paints.
    BOOL IsWindowNeeded() override;
    BOOL CreatesOwnWindow() override { return TRUE; }
    // The base style | the owner-drawn style.
    DWORD GetWindowStyle() override;

    // --- Slots introduced, in their order --------------------------------------------
    // Makes the button font (the object's, else the form's), gives it to
    // `font` and selects it; answers the font selected before.
    virtual CFont* SelectButtonFont(CDC* dc, CFont* font);
    virtual void LoadBitmaps();
    virtual void FreeBitmaps();
    virtual BOOL HasBitmaps() const { return m_pMemDC[0] != nullptr && m_pMemDC[1] != nullptr; }

    CSize GetPictureSize(int index) const { return m_sizePicture[index]; }
    CDC* GetPictureDC(int index) const { return m_pMemDC[index]; }
    // The box size: the on picture's width when pictures are used, else 13.
    int GetBoxSize() const { return HasBitmaps() ? m_sizePicture[0].cx : kSystemBoxSize; }
    // The disabled look's text colour, else the fore colour.
    COLORREF GetTextColourFor(UINT itemState);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetBitmap(ScriptCall& call);
    HRESULT ScriptPutBitmap(ScriptCall& call);
    HRESULT ScriptGetBitmapOffState(ScriptCall& call);
    HRESULT ScriptPutBitmapOffState(ScriptCall& call);

    int m_nOwnerDrawnShown = 1; // the OwnerDrawn property is offered
    int m_nPictureCount = 2;    // pictures used and archived: 0, 1 or 2
    int m_nOwnerDrawn = kOwnerDrawnStyle;
    CExtDib m_pictures[2];      // 0 the on picture, 1 the off picture

protected:
    // Where DrawBoxAndCaption put the caption beside `box` (as it answers
    // it, one pixel up) in `control`, in the DC's current font.
    static CRect CaptionRectBeside(CDC* dc, const RECT& box, const RECT& control, BOOL rightAligned);
    HRESULT GetPicturePath(ScriptCall& call, int index);
    HRESULT PutPicturePath(ScriptCall& call, int index);

private:
    CDC* m_pMemDC[2] = {nullptr, nullptr};           // owned
    CBitmap* m_pSavedBitmap[2] = {nullptr, nullptr}; // the caches' bitmaps before the pictures'
    CSize m_sizePicture[2] = {CSize(0, 0), CSize(0, 0)};
};
