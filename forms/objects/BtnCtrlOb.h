#pragma once
// The push button of a form: a caption, a picture or both on a button face,
// drawn by the object in every mode. In design mode and when printing it
// paints its image directly; at run time it has an owner-drawn button window
// whose paint requests come back to the same drawing with the window's item
// state (pressed, disabled, focused). The face is a 3-D button or a property
// tab; picture and caption are placed by one of five layouts with fixed
// margins. The action button derives from it.

#include "forms/kit/ExtDib.h"
#include "forms/kit/HyperCtrl.h"
#include "forms/objects/BitmapOb.h"
#include "forms/objects/RectOb.h"

class CBitmap;
class CDC;
class CRgn;

// "Bouton\nBouton"
constexpr UINT kIdsButtonTypeName = 60454;
// Property names and choices of the push button.
constexpr UINT kIdsPropDefault = 27208;      // "Default"
constexpr UINT kIdsPropButtonShape = 27212;  // "ButtonShape"
// "Text", "Image" and "0 - Normal" are the rectangle's and the picture's
// (kIdsPropText, kIdsPropImage, kIdsBorderStyleNormal).
constexpr UINT kIdsShapeTabInactive = 27213; // "1 - Property Tab (Inactive)"
constexpr UINT kIdsShapeTabActive = 27214;   // "2 - Property Tab (Active)"
// The layouts "0 - Center", "1 - Left" and "2 - Right" are the picture's.
constexpr UINT kIdsButtonLayoutTop = 27268;    // "3 - Top"
constexpr UINT kIdsButtonLayoutBottom = 27269; // "4 - Bottom"

// Places a picture and a caption in the content rectangle by `layout` (0
// picture left of the caption, 2 right of it, 6 both centred, 24 picture
// above, 8 below). `picture` and `caption` give the sizes (null: absent);
// the positions come back in `picturePos` and `captionPos`. TRUE when
// there was room to spare (or nothing to place).
BOOL LayoutPictureAndText(const RECT& content, int layout, const RECT* picture, POINT* picturePos,
                          const RECT* caption, POINT* captionPos);

// The property-tab outline: an inactive tab gets a highlight base line and
// is inset (min(width / 40, 2) sideways, 2 down); then the left edge up to a
// cut corner and the top in the highlight colour, the line 2 left of the
// right edge in the shadow colour and the right edge in the button-text
// colour.
void DrawTabFrame(CDC* dc, RECT rect, UINT flags, BOOL active);

class CBtnCtrlOb : public CHyperCtrl {
    DECLARE_SERIAL(CBtnCtrlOb)
public:
    // Layouts (the values kept and archived).
    static constexpr int kLayoutLeft = 0;
    static constexpr int kLayoutRight = 2;
    static constexpr int kLayoutCenter = 6;
    static constexpr int kLayoutBelow = 8;
    static constexpr int kLayoutAbove = 24;
    // Drawing state flags beyond the item state's (1 selected, 4 disabled,
    // 0x10 focused): the black outer frame.
    static constexpr UINT kStateOuterFrame = 0x4000;
    static constexpr DISPID kDispidText = 1329;
    static constexpr DISPID kDispidBitmap = 1330;
    static constexpr DISPID kDispidDefault = 1331;
    static constexpr DISPID kDispidButtonShape = 1332;
    static constexpr DISPID kDispidLayout = 1333;

    CBtnCtrlOb();
    ~CBtnCtrlOb() override;

    void Serialize(CArchive& ar) override;
    // Rebuilds the picture cache, then the control base's refresh.
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // Starting makes the owner-drawn window; stopping takes its text back.
    void ResetBindings(BOOL clear) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsButtonTypeName); }
    void CollectResources(CObArray& resources) override { resources.Add(&m_picture); }
    // 100 × 30, then the form-object defaults.
    void InitNew() override;
    BOOL HasCaption() override { return TRUE; }
    void SetText(const char* text) override;
    BOOL GetText(CString& out) override;
    // BackColor, or the button face for -1 (not the form's colour).
    BOOL GetBackColor(COLORREF* out) override;
    CObject* GetPictureHolder() override { return &m_picture; }
    BOOL IsDefaultButton() override { return (m_nDefault & 1) != 0; }

    BOOL IsWindowNeeded() override { return FALSE; }
    BOOL CreatesOwnWindow() override { return TRUE; }
    // The owner-drawn button in the view, with the caption as its text.
    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override;
    void DrawDesignImage(CDC* dc) override;
    int GetAccelerator() override;
    // The base style | BS_OWNERDRAW | the default flag.
    DWORD GetWindowStyle() override;

    // --- Slots introduced, in their order --------------------------------------------
    virtual void OnButtonHook1(CDC* dc) { (void)dc; }
    virtual void OnButtonHook2(CDC* dc) { (void)dc; }
    virtual void OnButtonHook3(CDC* dc) { (void)dc; }
    // The clip region of the drawing (owned by the caller); none here.
    virtual CRgn* GetButtonHook(UINT flags)
    {
        (void)flags;
        return nullptr;
    }
    // The caption's size in the button font, its marks stripped.
    virtual void GetCaptionExtent(CSize* out, CDC* dc);
    // Where the picture goes on the face; empty without a picture.
    virtual void GetContentRect(CRect* out);
    virtual void GetContentRectCopy(CRect* out) { GetContentRect(out); }
    virtual IControlPeer* NewControlWnd();
    virtual BOOL HasPicture() { return m_picture.m_nKind != CExtDib::kNone; }
    // The caption is not empty.
    virtual BOOL HasCaptionText() { return !m_strCaption.IsEmpty(); }
    // Fills the face and draws its frame; `out` receives the inside (4 in).
    virtual void PaintFace(CRect* out, CDC* dc, UINT flags, CRgn* region);
    virtual void DrawCaption(CDC* dc, POINT position, SIZE size, UINT flags);

    // The flags of a drawing: design mode 0 (plus the outer frame for a
    // default button), run time the window's item state (plus the outer
    // frame when focused).
    UINT GetDrawState();
    // The picture's memory DC, made when missing.
    void PreparePicture();
    void ReleasePicture();
    CSize GetPictureSize() const { return m_sizePicture; }
    CDC* GetPictureDC() const { return m_pPictureDC; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetText(ScriptCall& call);
    HRESULT ScriptPutText(ScriptCall& call);
    HRESULT ScriptGetBitmap(ScriptCall& call);
    HRESULT ScriptPutBitmap(ScriptCall& call);
    HRESULT ScriptGetDefault(ScriptCall& call);
    HRESULT ScriptPutDefault(ScriptCall& call);
    HRESULT ScriptGetButtonShape(ScriptCall& call);
    HRESULT ScriptPutButtonShape(ScriptCall& call);
    HRESULT ScriptGetLayout(ScriptCall& call);
    HRESULT ScriptPutLayout(ScriptCall& call);

    CString m_strCaption;
    CExtDib m_picture;
    int m_nLayout = kLayoutCenter;
    int m_nDefault = 0;
    int m_nButtonShape = 0;

protected:
    // The font of the object's description (the form's when it has none).
    void CreateButtonFont(CFont& font);

private:
    CDC* m_pPictureDC = nullptr;        // owned; PrepareDibMemDC makes it
    CBitmap* m_pSavedBitmap = nullptr;  // the cache's bitmap before the picture's
    CSize m_sizePicture{0, 0};
};
