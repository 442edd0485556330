#pragma once
// The picture placed on a form: one picture shown centred, at the top-left
// or bottom-right corner, stretched, or with the object sized to the picture
// (outside form loading). The picture is made a device bitmap once, in a
// memory DC of the object's own, and copied from there at every paint; it is
// made again only when the picture changed. Snap points as the ellipse's.

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ExtDib.h"
#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/PropertyIds.h"

class CBitmap;
class CDC;

// "Bitmap\nBitmap"
constexpr UINT kIdsBitmapTypeName = 60462;
// Property ids of the picture (string ids of their names).
constexpr UINT kIdsPropImage = 27264;  // "Image"
constexpr UINT kIdsLayoutCenter = 27270;
constexpr UINT kIdsLayoutLeft = 27266;
constexpr UINT kIdsLayoutRight = 27267;
constexpr UINT kIdsLayoutStretch = 27383;
constexpr UINT kIdsLayoutSizeToFit = 27384;

class CBitmapOb : public CHyperDrawOb {
    DECLARE_SERIAL(CBitmapOb)
public:
    // Layouts (the values kept and archived); any other is drawn as kTopLeft.
    static constexpr int kTopLeft = 0;
    static constexpr int kBottomRight = 2;
    static constexpr int kCentre = 6;
    static constexpr int kStretch = 8;
    static constexpr int kSizeToFit = 255;
    static constexpr DISPID kDispidLayout = 1329;
    static constexpr DISPID kDispidBitmap = 1330;
    static constexpr DISPID kDispidDefaultBitmap = 1331;

    CBitmapOb();
    ~CBitmapOb() override;

    void Serialize(CArchive& ar) override;
    // Makes the device bitmap again when the picture changed since the last update.
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    // The picture and the layout; not the snap points nor the cache.
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsBitmapTypeName); }
    void CollectResources(CObArray& resources) override { resources.Add(&m_picture); }
    void Draw(CDC* dc) override;
    // The snap points of the four sides.
    void InitNew() override;
    // Runs the picture dialog; a cancelled one still places the object.
    BOOL OnInsertNew() override;
    CAnchorHolder* GetAnchorHolder(int which) override { return GetGroupAnchorHolder(which, &m_anchors); }
    // The picture has no font, colours or pen of its own to offer.
    BOOL GetLogFont(LOGFONT* out, BOOL resolved) override { (void)out, (void)resolved; return FALSE; }
    BOOL GetForeColor(COLORREF* out) override { (void)out; return FALSE; }
    BOOL GetBackColor(COLORREF* out) override { (void)out; return FALSE; }
    BOOL GetPenWidth(int* out) override { (void)out; return FALSE; }
    BOOL GetPenStyle(int* out) override { (void)out; return FALSE; }
    CObject* GetPictureHolder() override { return &m_picture; }
    // A picture (CExtDib) becomes the object's; anything else is refused.
    void OnDropObject(CObject* object) override;

    // Makes the device bitmap when `rebuild` or when there is none; then,
    // with layout 255 outside loading, sizes the object to the picture.
    void PreparePicture(BOOL rebuild);
    CSize GetPictureSize() const { return m_sizePicture; }
    CDC* GetCachedDC() const { return m_pCacheDC; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetLayout(ScriptCall& call);
    HRESULT ScriptPutLayout(ScriptCall& call);
    HRESULT ScriptGetBitmap(ScriptCall& call);
    HRESULT ScriptPutBitmap(ScriptCall& call);

    CExtDib m_picture;
    int m_nLayout = kSizeToFit;
    CAnchorHolder m_anchors;

private:
    CDC* m_pCacheDC = nullptr;          // owned; PrepareDibMemDC makes it
    CBitmap* m_pSavedBitmap = nullptr;  // the cache's bitmap before the picture's
    CSize m_sizePicture{0, 0};
    CExtDib m_previous;                 // the picture at the last update
};
