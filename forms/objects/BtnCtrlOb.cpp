/*
 * Implements a push button that paints its own face, picture and caption, in the designer and,
 * through BS_OWNERDRAW, at run time. DrawDesignImage leads each paint: it measures the parts, lets
 * PaintFace fill the background and answer the inner area, has LayoutPictureAndText place the
 * parts, then draws the picture and calls DrawCaption. m_rcText2 carries the area open to the
 * caption between these steps, and m_rcText the last caption place. The picture's memory DC is a
 * cache: whatever replaces the picture releases it, and OnUpdate or the next paint prepares it
 * again.
 */
#include "forms/objects/BtnCtrlOb.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/kit/DesignerRoutines.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CBtnCtrlOb, CHyperCtrl, 0)

namespace {

// Older files kept a bit of the original's own in the default flag.
constexpr DWORD kObsoleteDefaultBit = 0x08000000u;

} // namespace

// --- Placing a picture and a caption ---------------------------------------------------------------

BOOL LayoutPictureAndText(const RECT& content, int layout, const RECT* picture, POINT* picturePos,
                          const RECT* caption, POINT* captionPos)
{
    // A null `picture` or `caption` means that part is absent, and its position is then left
    // unwritten. With one part, none, or the centre layout the answer is TRUE even if the parts
    // are larger than the content.
    const int L = content.left, T = content.top, R = content.right, B = content.bottom;
    const int W = R - L, H = B - T;
    const int pw = picture ? picture->right - picture->left : 0;
    const int ph = picture ? picture->bottom - picture->top : 0;
    const int tw = caption ? caption->right - caption->left : 0;
    const int th = caption ? caption->bottom - caption->top : 0;
    if (!picture && !caption)
        return TRUE;
    // In the centre layout the picture is placed here and the caption just below, both on the same
    // middle point, so the caption lies over the picture.
    if (picture && (!caption || layout == CBtnCtrlOb::kLayoutCenter)) {
        *picturePos = POINT{L + (W - pw) / 2, T + (H - ph) / 2};
        if (!caption)
            return TRUE;
    }
    if (!picture || layout == CBtnCtrlOb::kLayoutCenter) {
        *captionPos = POINT{L + (W - tw) / 2, T + (H - th) / 2};
        return TRUE;
    }
    int free = 0;
    if (layout == CBtnCtrlOb::kLayoutLeft || layout == CBtnCtrlOb::kLayoutRight) {
        picturePos->y = T + (H - ph) / 2;
        captionPos->y = T + (H - th) / 2;
        free = W - pw - tw;
        // The space above the picture also serves as its distance from the side edge. Content 92
        // by 22, picture 16 by 16 and caption 40 wide give free 36, m 3 and rest 27; as 27 > 4,
        // gap and rest both become 16. In the left layout the picture then starts at L + 3 and the
        // caption at L + 35, with 17 pixels left after it.
        const int m = (H - ph) / 2;
        int gap = 6;
        // When room is tight the caption keeps 6 pixels from its own edge, and the distance to the
        // picture takes whatever remains, which may be negative.
        int rest = free - (m + 6);
        if (rest > (m + 6) / 2)
            gap = rest = (free - m) / 2;
        if (layout == CBtnCtrlOb::kLayoutLeft) {
            picturePos->x = L + m;
            captionPos->x = picturePos->x + pw + rest;
        } else {
            picturePos->x = R - pw - m;
            captionPos->x = L + gap;
        }
    } else {
        picturePos->x = L + (W - pw) / 2;
        captionPos->x = L + (W - tw) / 2;
        free = H - ph - th;
        int a = 4;
        int rest = free - 8;
        // With enough room the space is split in three. Height 60, picture 32 and caption 13 give
        // free 15 and rest 7, so a and rest become 5: the picture starts at T + 5 and the caption
        // at T + 42. With free 10, rest is 2 and the outer margins stay at 4.
        if (rest > 4) {
            a = free / 3;
            rest = free - 2 * a;
        }
        if (layout == CBtnCtrlOb::kLayoutAbove) {
            picturePos->y = T + a;
            captionPos->y = picturePos->y + ph + rest;
        } else {
            // Any layout value not matched so far ends up here and is placed like kLayoutBelow.
            picturePos->y = B - ph - a;
            captionPos->y = T + a;
        }
    }
    // An exact fit, with nothing to spare, already answers FALSE.
    return free > 0;
}

void DrawTabFrame(CDC* dc, RECT rect, UINT flags, BOOL active)
{
    (void)flags;
    CRect r(rect);
    CPen highlight(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen text(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    CPen* old = dc->SelectObject(&highlight);
    // An inactive tab gets a light line along its whole bottom edge and is then drawn smaller, so
    // the active one stands out. The side inset depends on the width: 100 gives 2, 60 gives 1, and
    // below 40 there is none.
    if (!active) {
        dc->MoveTo(r.left, r.bottom - 1);
        dc->LineTo(r.right, r.bottom - 1);
        r.DeflateRect(std::min(r.Width() / 40, 2), 2);
    }
    // LineTo does not paint its end point but moves the pen there, so each stroke goes on from the
    // last. The steps of 2 cut the upper corners.
    dc->MoveTo(r.left, r.bottom - 1);
    dc->LineTo(r.left, r.top + 2);
    dc->LineTo(r.left + 2, r.top);
    dc->LineTo(r.right - 2, r.top);
    dc->SelectObject(&shadow);
    dc->MoveTo(r.right - 2, r.top);
    dc->LineTo(r.right - 2, r.bottom);
    dc->SelectObject(&text);
    dc->MoveTo(r.right - 1, r.top + 2);
    dc->LineTo(r.right - 1, r.bottom);
    // The pens are locals, and GDI cannot delete one that is still selected, so the old pen must
    // be back before they go.
    dc->SelectObject(old);
}

// --- Construction ----------------------------------------------------------------------------------

CBtnCtrlOb::CBtnCtrlOb() : m_strCaption("?") {}

CBtnCtrlOb::~CBtnCtrlOb() { ReleasePicture(); }

void CBtnCtrlOb::ReleasePicture()
{
    ReleaseDibMemDC(&m_pPictureDC, m_pSavedBitmap);
    // The DC's earlier bitmap was handed over with the DC, so the pointer has no more use once the
    // cache is released.
    m_pSavedBitmap = nullptr;
    m_sizePicture = CSize(0, 0);
}

void CBtnCtrlOb::PreparePicture()
{
    if (m_picture.m_nKind == CExtDib::kNone) {
        // Without this, a picture that was removed would live on in the cache.
        ReleasePicture();
        return;
    }
    PrepareDibMemDC(&m_picture, &m_sizePicture, &m_pPictureDC, &m_pSavedBitmap, TRUE);
}

// --- Archive ---------------------------------------------------------------------------------------

void CBtnCtrlOb::Serialize(CArchive& ar)
{
    CHyperCtrl::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << m_strCaption;
        m_font.Serialize(ar);
        ar << static_cast<LONG>(m_nDefault) << static_cast<DWORD>(m_crBack) << static_cast<DWORD>(m_crFore);
        m_picture.Serialize(ar);
        ar << static_cast<LONG>(m_nLayout) << static_cast<LONG>(m_nButtonShape);
        return;
    }
    const BOOL tagged = tag.Read();
    LONG def = 0, layout = 0;
    DWORD back = 0, fore = 0;
    ar >> m_strCaption;
    m_font.Serialize(ar);
    ar >> def >> back >> fore;
    m_picture.Serialize(ar);
    ar >> layout;
    // Takes out the obsolete bit and keeps the rest: 0x08000001 is read as 1.
    m_nDefault = static_cast<int>(static_cast<DWORD>(def) & ~kObsoleteDefaultBit);
    m_crBack = back;
    m_crFore = fore;
    m_nLayout = layout;
    // The shape is stored last, so a section that lacks it can still be read up to this point.
    // Then m_nButtonShape keeps the value it had.
    if (tagged || ProbeArchiveMarker(ar, kSectionMarker2)) {
        LONG shape = 0;
        ar >> shape;
        m_nButtonShape = shape;
    }
    ReleasePicture();
}

// --- Properties --------------------------------------------------------------------------------------

CPropOb* CBtnCtrlOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperCtrl::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropDefault: {
        auto* prop = new CPropCombo(m_nDefault, propertyId);
        if (context) {
            prop->AddChoiceId(kIdsChoiceNo, 0);
            prop->AddChoiceId(kIdsChoiceYes, 1);
        }
        return prop;
    }
    case kIdsPropButtonShape: {
        auto* prop = new CPropCombo(m_nButtonShape, propertyId);
        if (context) {
            // PaintFace tests these numbers: 0 gives the bevelled button, 1 the inactive tab, and
            // other values the active tab.
            prop->AddChoiceId(kIdsBorderStyleNormal, 0);
            prop->AddChoiceId(kIdsShapeTabInactive, 1);
            prop->AddChoiceId(kIdsShapeTabActive, 2);
        }
        return prop;
    }
    case kIdsPropText: return new CPropStr(m_strCaption, propertyId, FALSE, 0);
    case kIdsPropImage: return new CPropBitmap(m_picture, propertyId);
    case kIdsPropLayout: {
        auto* prop = new CPropCombo(m_nLayout, propertyId);
        if (context) {
            prop->AddChoiceId(kIdsLayoutCenter, kLayoutCenter);
            prop->AddChoiceId(kIdsLayoutLeft, kLayoutLeft);
            prop->AddChoiceId(kIdsLayoutRight, kLayoutRight);
            // The labels speak of the picture's place: kLayoutAbove puts the picture at the top
            // and the caption under it.
            prop->AddChoiceId(kIdsButtonLayoutTop, kLayoutAbove);
            prop->AddChoiceId(kIdsButtonLayoutBottom, kLayoutBelow);
        }
        return prop;
    }
    default: return nullptr;
    }
}

void CBtnCtrlOb::GetProperties(CObArray& list, int context)
{
    CHyperCtrl::GetProperties(list, context);
    for (UINT id : {kIdsPropDefault, kIdsPropButtonShape, kIdsPropText, kIdsPropImage, kIdsPropLayout})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CBtnCtrlOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperCtrl::CopyFrom(source);
    const CBtnCtrlOb* other = DYNAMIC_DOWNCAST(CBtnCtrlOb, source);
    if (!other)
        return;
    m_strCaption = other->m_strCaption;
    m_picture.CopyFrom(other->m_picture);
    m_nLayout = other->m_nLayout;
    m_nDefault = other->m_nDefault;
    m_nButtonShape = other->m_nButtonShape;
    // The cache belongs to the replaced picture. DrawDesignImage finds no DC at the next paint and
    // prepares a new one.
    ReleasePicture();
}

void CBtnCtrlOb::OnUpdate(BOOL redraw, int hint)
{
    // Comes before the base's refresh, so that a redraw started there finds the new picture.
    PreparePicture();
    CHyperCtrl::OnUpdate(redraw, hint);
}

// --- Placing and texts -------------------------------------------------------------------------------

void CBtnCtrlOb::InitNew()
{
    const CRect place(0, 0, 100, 30);
    SetPosition(&place);
    CHyperCtrl::InitNew();
}

void CBtnCtrlOb::SetText(const char* text) { m_strCaption = CString::FromAnsi(text ? text : ""); }

BOOL CBtnCtrlOb::GetText(CString& out)
{
    out = m_strCaption;
    return TRUE;
}

BOOL CBtnCtrlOb::GetBackColor(COLORREF* out)
{
    // -1 stands for the system's button face, looked up on each call so that a changed colour
    // scheme takes effect.
    if (out)
        *out = m_crBack == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : m_crBack;
    return TRUE;
}

int CBtnCtrlOb::GetAccelerator() { return GetCaptionAccelerator(m_strCaption.GetString()); }

DWORD CBtnCtrlOb::GetWindowStyle()
{
    // Only the default bit reaches the style: a file's other bits are no window styles.
    return CHyperCtrl::GetWindowStyle() | BS_OWNERDRAW | (static_cast<DWORD>(m_nDefault) & 1u);
}

// --- Run time ------------------------------------------------------------------------------------------

IControlPeer* CBtnCtrlOb::NewControlWnd()
{
    // The caller becomes the owner of the raw pointer; CreateControl puts it straight into a
    // unique_ptr.
    return MakeControlPeer(CFormWindowSite::kButtonWindow, TRUE).release();
}

BOOL CBtnCtrlOb::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kWindowed))
        return FALSE;
    // The old window goes before the new one is made, so when a later step fails the object is
    // left with no window.
    DestroyControlWindow();
    // Until SetControlWindow takes it over, the new window belongs to this local, and each early
    // return destroys it.
    std::unique_ptr<IControlPeer> window(NewControlWnd());
    IControlPeer* button = window.get();
    if (!button)
        return FALSE;
    CRect r;
    GetObjectRect(&r);
    const UINT id = site->Running().AllocControlId(this);
    if (!button->Create(0, CombineStyle(GetWindowStyle(), removeStyle, addStyle), FormRectInView(r), id))
        return FALSE;
    button->SetWindowText(m_strCaption);
    SetControlWindow(std::move(window));
    return TRUE;
}

void CBtnCtrlOb::ResetBindings(BOOL clear)
{
    if (!clear) {
        if (CreateControl(0, 0))
            GetWindow()->EnableWindow(TRUE);
    } else if (IControlPeer* window = GetWindow()) {
        // The window's text is taken over as the caption, so a change made in the window outlives
        // it. This is done before the base gets its turn, while the window can still be read.
        m_strCaption = window->GetWindowText();
    }
    CHyperCtrl::ResetBindings(clear);
}

// --- Drawing ---------------------------------------------------------------------------------------------

void CBtnCtrlOb::CreateButtonFont(CFont& font)
{
    const LOGFONT lf = ResolveLogFont(m_font.GetLogFont());
    font.CreateFontIndirect(&lf);
}

UINT CBtnCtrlOb::GetDrawState()
{
    CFormSite* site = GetSite();
    // A button without a site is treated as in the designer: it shows only the outer frame of a
    // default button, never a pressed or focused look.
    if (!site || site->Is(CFormSite::kDesigning))
        return (m_nDefault & 1) ? kStateOuterFrame : 0;
    UINT state = m_nDrawingItemState;
    if (state & ODS_FOCUS)
        state |= kStateOuterFrame;
    return state;
}

void CBtnCtrlOb::GetCaptionExtent(CSize* out, CDC* dc)
{
    // An empty caption or a null DC skips the measuring, and the answer is then the size of the
    // caption as last placed.
    CRect r = m_rcText;
    if (!m_strCaption.IsEmpty() && dc) {
        CFont font;
        CreateButtonFont(font);
        CFont* old = dc->SelectObject(&font);
        CString text = m_strCaption;
        // The marks are stripped from a copy, so they add no width, while m_strCaption keeps them
        // for DrawCaption. DT_NOPREFIX makes DrawText count what is left as it stands.
        StripMnemonic(text, nullptr);
        UINT format = DT_CALCRECT | DT_NOPREFIX;
        if (m_nLayout == kLayoutRight)
            format |= DT_RIGHT;
        else if (m_nLayout == kLayoutCenter)
            format |= DT_CENTER;
        dc->DrawText(text, &r, format);
        dc->SelectObject(old);
    }
    *out = CSize(r.Width(), r.Height());
}

void CBtnCtrlOb::GetContentRect(CRect* out)
{
    out->SetRectEmpty();
    if (!HasPicture())
        return;
    // The caller passes no DC, so a memory DC is made just to measure the caption. If that fails,
    // the answer stays empty.
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    CSize caption(0, 0);
    const BOOL hasCaption = HasCaptionText();
    if (hasCaption)
        GetCaptionExtent(&caption, &dc);
    const CRect pictureRect(0, 0, m_sizePicture.cx, m_sizePicture.cy);
    const CRect captionRect(0, 0, caption.cx, caption.cy);
    POINT picturePos{0, 0}, captionPos{0, 0};
    // The area is m_rcText2 as DrawDesignImage last set it, so the result depends on the paint
    // before.
    LayoutPictureAndText(m_rcText2, m_nLayout, &pictureRect, &picturePos, hasCaption ? &captionRect : nullptr,
                         &captionPos);
    out->SetRect(picturePos.x, picturePos.y, picturePos.x + m_sizePicture.cx, picturePos.y + m_sizePicture.cy);
}

void CBtnCtrlOb::PaintFace(CRect* out, CDC* dc, UINT flags, CRgn* region)
{
    (void)region;
    CRect r = GetDrawRect(dc);
    COLORREF back = 0;
    GetBackColor(&back);
    // The whole rectangle is filled before the frame is drawn, or the fill would cover the frame.
    dc->FillSolidRect(&r, back);
    if (m_nButtonShape == 0)
        DrawBevelFrame(dc, r, flags, 1, GetSysColor(COLOR_BTNHIGHLIGHT), 1, GetSysColor(COLOR_BTNSHADOW));
    else
        DrawTabFrame(dc, r, flags, m_nButtonShape != 1); // shape 1 is the inactive tab
    // The inner area lies 4 pixels inside on each side: a button of (0, 0, 100, 30) leaves (4, 4,
    // 96, 26).
    r.InflateRect(-4, -4);
    *out = r;
}

void CBtnCtrlOb::DrawCaption(CDC* dc, POINT position, SIZE size, UINT flags)
{
    COLORREF colour = GetSysColor(COLOR_BTNSHADOW);
    if (!(flags & ODS_DISABLED))
        GetForeColor(&colour);
    const COLORREF oldColour = dc->SetTextColor(colour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const CRect placed(position.x, position.y, position.x + size.cx, position.y + size.cy);
    CRect r;
    // Limits the text to the area the picture left free, so m_rcText2 must be up to date before
    // this method is called. The shift for the pressed look comes after the cut and moves the text
    // without narrowing it.
    r.IntersectRect(placed, m_rcText2);
    if (flags & ODS_SELECTED)
        r.OffsetRect(1, 1);
    // The marks become the underlined mnemonic.
    dc->DrawText(m_strCaption, &r, DT_CENTER);
    const CHyperSettings* settings = HyperSettings();
    // The focus frame is left out only when settings exist and ask for plain drawing; no settings
    // count as normal drawing.
    if ((flags & ODS_FOCUS) && !(settings && settings->m_bPlainDrawing)) {
        CRect focus;
        GetObjectRect(&focus, dc);
        focus.InflateRect(-4, -4);
        dc->DrawFocusRect(&focus);
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
}

void CBtnCtrlOb::DrawDesignImage(CDC* dc)
{
    const UINT flags = GetDrawState();
    OnButtonHook2(dc);
    // The region is owned here and may be null, in which case the drawing is not clipped.
    std::unique_ptr<CRgn> region(GetButtonHook(flags));
    if (region)
        dc->SelectClipRgn(region.get());
    OnButtonHook1(dc);
    // Has to come before the layout below, since preparing the picture also fills in
    // m_sizePicture.
    if (!m_pPictureDC)
        PreparePicture();
    CRect previous;
    GetContentRectCopy(&previous);
    CSize caption(0, 0);
    const BOOL hasCaption = HasCaptionText();
    if (hasCaption)
        GetCaptionExtent(&caption, dc);
    CRect content;
    PaintFace(&content, dc, flags, region.get());
    // Starts as the full inner area; the switch below takes the picture's part off it before
    // DrawCaption reads it.
    m_rcText2 = content;

    const BOOL hasPicture = HasPicture();
    const CRect pictureRect(0, 0, previous.Width(), previous.Height());
    const CRect captionRect(0, 0, caption.cx, caption.cy);
    POINT picturePos{0, 0}, captionPos{0, 0};
    LayoutPictureAndText(content, m_nLayout, hasPicture ? &pictureRect : nullptr, &picturePos,
                         hasCaption ? &captionRect : nullptr, &captionPos);

    if (hasPicture) {
        OnButtonHook3(dc);
        COLORREF back = 0;
        GetBackColor(&back);
        // Only the copy moves for the pressed look. picturePos stays put, so the caption's area is
        // the same pressed or not.
        POINT at = picturePos;
        if (flags & ODS_SELECTED) {
            ++at.x;
            ++at.y;
        }
        DrawCachedDib(&m_picture, m_pPictureDC, at, m_sizePicture, back, dc, flags & kDrawPictureDisabled, nullptr);
        // A picture at x 7 and 16 wide in the left layout moves the caption's left limit to 23.
        // The centre layout changes nothing, as there the caption may lie over the picture.
        switch (m_nLayout) {
        case kLayoutLeft: m_rcText2.left = picturePos.x + m_sizePicture.cx; break;
        case kLayoutRight: m_rcText2.right = picturePos.x; break;
        case kLayoutAbove: m_rcText2.top = picturePos.y + m_sizePicture.cy; break;
        case kLayoutBelow: m_rcText2.bottom = picturePos.y; break;
        default: break;
        }
    }
    if (hasCaption) {
        CFont font;
        CreateButtonFont(font);
        CFont* old = dc->SelectObject(&font);
        DrawCaption(dc, captionPos, caption, flags);
        dc->SelectObject(old);
        // Stored without the pressed shift; GetCaptionExtent falls back on this size.
        m_rcText.SetRect(captionPos.x, captionPos.y, captionPos.x + caption.cx, captionPos.y + caption.cy);
    }
    if (region)
        dc->SelectClipRgn(nullptr);
}

// --- Script ------------------------------------------------------------------------------------------------

namespace {

using K = ScriptMemberKind;

constexpr ScriptMemberEntry kBtnCtrlObMembers[] = {
    {"Text", CBtnCtrlOb::kDispidText, K::Property, VT_BSTR, {}, &ScriptMember<CBtnCtrlOb, &CBtnCtrlOb::ScriptGetText>,
     &ScriptMember<CBtnCtrlOb, &CBtnCtrlOb::ScriptPutText>},
    {"Bitmap", CBtnCtrlOb::kDispidBitmap, K::Property, VT_BSTR, {},
     &ScriptMember<CBtnCtrlOb, &CBtnCtrlOb::ScriptGetBitmap>, &ScriptMember<CBtnCtrlOb, &CBtnCtrlOb::ScriptPutBitmap>},
    {"Default", CBtnCtrlOb::kDispidDefault, K::Property, VT_I4, {},
     &ScriptMember<CBtnCtrlOb, &CBtnCtrlOb::ScriptGetDefault>, &ScriptMember<CBtnCtrlOb, &CBtnCtrlOb::ScriptPutDefault>},
    {"ButtonShape", CBtnCtrlOb::kDispidButtonShape, K::Property, VT_I4, {},
     &ScriptMember<CBtnCtrlOb, &CBtnCtrlOb::ScriptGetButtonShape>,
     &ScriptMember<CBtnCtrlOb, &CBtnCtrlOb::ScriptPutButtonShape>},
    {"Layout", CBtnCtrlOb::kDispidLayout, K::Property, VT_I4, {},
     &ScriptMember<CBtnCtrlOb, &CBtnCtrlOb::ScriptGetLayout>, &ScriptMember<CBtnCtrlOb, &CBtnCtrlOb::ScriptPutLayout>},
};

HRESULT PutLong(ScriptCall& call, int& member)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    // The member changes only on success, and the callers refresh only then.
    if (SUCCEEDED(hr))
        member = static_cast<int>(value);
    return hr;
}

} // namespace

const ScriptMemberTable CBtnCtrlOb::memberTable = {&CHyperCtrl::memberTable, kBtnCtrlObMembers};

HRESULT CBtnCtrlOb::ScriptGetText(ScriptCall& call) { return call.Return(m_strCaption); }

HRESULT CBtnCtrlOb::ScriptPutText(ScriptCall& call)
{
    CString text;
    const HRESULT hr = ScriptToString(call.Value(), &text);
    if (FAILED(hr))
        return hr;
    m_strCaption = text;
    // The window has to follow, because ResetBindings later copies its text back and would undo
    // the change.
    if (IControlPeer* window = GetWindow())
        window->SetWindowText(m_strCaption);
    return S_OK;
}

HRESULT CBtnCtrlOb::ScriptGetBitmap(ScriptCall& call)
{
    return call.Return(m_picture.m_nKind == CExtDib::kLinked ? m_picture.m_strPath : CString());
}

// The path is kept as given (its case and folder); the picture changes only
// when the file reads as one.
HRESULT CBtnCtrlOb::ScriptPutBitmap(ScriptCall& call)
{
    CString path;
    const HRESULT hr = ScriptToString(call.Value(), &path);
    if (FAILED(hr))
        return hr;
    m_picture.m_strPath = path;
    // The file is read into a separate object, so one that cannot be read leaves the shown picture
    // alone. The script gets S_OK in that case too.
    CExtDib read;
    if (path.IsEmpty() || !read.LoadFile(path, CExtDib::kLinked, FALSE) || read.GetSize() == 0)
        return S_OK;
    m_picture.CopyFrom(read);
    // Kind and path are set again after the copy, so they hold the script's values whatever
    // CopyFrom brought along.
    m_picture.m_nKind = CExtDib::kLinked;
    m_picture.m_strPath = path;
    ReleasePicture();
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

HRESULT CBtnCtrlOb::ScriptGetDefault(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nDefault)); }

HRESULT CBtnCtrlOb::ScriptPutDefault(ScriptCall& call)
{
    const HRESULT hr = PutLong(call, m_nDefault);
    // The default flag is part of the window style, see GetWindowStyle, so the style is updated
    // and not just the picture.
    if (SUCCEEDED(hr))
        OnUpdateStyle();
    return hr;
}

HRESULT CBtnCtrlOb::ScriptGetButtonShape(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nButtonShape)); }

HRESULT CBtnCtrlOb::ScriptPutButtonShape(ScriptCall& call)
{
    const HRESULT hr = PutLong(call, m_nButtonShape);
    if (SUCCEEDED(hr))
        OnUpdate(TRUE, FALSE);
    return hr;
}

HRESULT CBtnCtrlOb::ScriptGetLayout(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nLayout)); }

HRESULT CBtnCtrlOb::ScriptPutLayout(ScriptCall& call)
{
    const HRESULT hr = PutLong(call, m_nLayout);
    // The layout is worked out anew at each paint, so a refresh is enough to show the change.
    if (SUCCEEDED(hr))
        OnUpdate(TRUE, FALSE);
    return hr;
}
