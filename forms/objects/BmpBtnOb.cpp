/*
 * Keeps up to two pictures for a button's box, each with a memory DC that caches it for drawing,
 * and offers them to the archive, the property list and scripts. Reading, copying and script
 * writes change m_pictures; the caches follow separately: FreeBitmaps drops them and LoadBitmaps,
 * reached through OnUpdate, builds them again. HasBitmaps looks at the caches alone, so after
 * Serialize or CopyFrom the system box size applies until the next OnUpdate.
 */
#include "forms/objects/BmpBtnOb.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>

IMPLEMENT_SERIAL(CBmpBtnOb, CHyperCtrl, 0)

CBmpBtnOb::CBmpBtnOb() = default;

CBmpBtnOb::~CBmpBtnOb() { FreeBitmaps(); }

// --- Archive -----------------------------------------------------------------------------------------

void CBmpBtnOb::Serialize(CArchive& ar)
{
    CHyperCtrl::Serialize(ar);
    // The count is not archived, so the object must have the same m_nPictureCount when reading as
    // when writing, or the stream goes out of step. The clamp keeps the loops inside the array: 5
    // counts as 2, -1 as 0.
    const int count = std::clamp(m_nPictureCount, 0, 2);
    if (ar.IsStoring()) {
        m_font.Serialize(ar);
        ar << static_cast<LONG>(m_nOwnerDrawn) << static_cast<DWORD>(m_crBack) << static_cast<DWORD>(m_crFore);
        for (int i = 0; i < count; ++i)
            m_pictures[i].Serialize(ar);
        return;
    }
    LONG ownerDrawn = 0;
    DWORD back = 0, fore = 0;
    m_font.Serialize(ar);
    ar >> ownerDrawn >> back >> fore;
    m_nOwnerDrawn = ownerDrawn;
    m_crBack = back;
    m_crFore = fore;
    for (int i = 0; i < count; ++i)
        m_pictures[i].Serialize(ar);
    // The caches still hold the pictures from before the read.
    FreeBitmaps();
}

// --- Pictures ------------------------------------------------------------------------------------------

void CBmpBtnOb::FreeBitmaps()
{
    // Both slots are released whatever m_nPictureCount says, so a count lowered since the last
    // load leaves no DC behind.
    for (int i = 0; i < 2; ++i) {
        ReleaseDibMemDC(&m_pMemDC[i], m_pSavedBitmap[i]);
        m_pSavedBitmap[i] = nullptr;
        m_sizePicture[i] = CSize(0, 0);
    }
}

void CBmpBtnOb::LoadBitmaps()
{
    // Freeing first means that each early return below leaves no cache at all, so HasBitmaps
    // answers FALSE.
    FreeBitmaps();
    const int count = std::clamp(m_nPictureCount, 0, 2);
    if (count == 0)
        return;
    for (int i = 0; i < count; ++i)
        if (m_pictures[i].m_nKind == CExtDib::kNone)
            return;
    // Reached only when the counted pictures are all set. Two of 16 by 16 pass the size test
    // below; 16 by 16 with 20 by 20, or two of 16 by 12, lose both caches again.
    for (int i = 0; i < count; ++i)
        PrepareDibMemDC(&m_pictures[i], &m_sizePicture[i], &m_pMemDC[i], &m_pSavedBitmap[i], TRUE);
    // Two pictures draw the box only when square and of one size.
    if (count == 2 && !(m_sizePicture[0].cx == m_sizePicture[0].cy && m_sizePicture[0] == m_sizePicture[1]))
        FreeBitmaps();
}

void CBmpBtnOb::CollectResources(CObArray& resources)
{
    // The list gets bare pointers to members, so its user must not delete them or keep them longer
    // than this object lives.
    resources.Add(&m_pictures[0]);
    resources.Add(&m_pictures[1]);
}

void CBmpBtnOb::OnUpdate(BOOL redraw, int hint)
{
    LoadBitmaps();
    CHyperCtrl::OnUpdate(redraw, hint);
}

// --- Properties ------------------------------------------------------------------------------------------

CPropOb* CBmpBtnOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperCtrl::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropOwnerDrawn: {
        auto* prop = new CPropCombo(m_nOwnerDrawn, propertyId);
        if (context) {
            prop->AddChoiceId(kIdsChoiceNo, 0);
            // Yes carries 11, not 1, since IsWindowNeeded compares the member with
            // kOwnerDrawnStyle.
            prop->AddChoiceId(kIdsChoiceYes, kOwnerDrawnStyle);
        }
        return prop;
    }
    case kIdsPropImage: return new CPropBitmap(m_pictures[0], propertyId);
    case kIdsPropBitmapOffState: return new CPropBitmap(m_pictures[1], propertyId);
    default: return nullptr;
    }
}

void CBmpBtnOb::GetProperties(CObArray& list, int context)
{
    CHyperCtrl::GetProperties(list, context);
    auto add = [&](UINT id) {
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
    };
    if (m_nOwnerDrawnShown)
        add(kIdsPropOwnerDrawn);
    if (m_nPictureCount > 0)
        add(kIdsPropImage);
    if (m_nPictureCount >= 2)
        add(kIdsPropBitmapOffState);
}

void CBmpBtnOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperCtrl::CopyFrom(source);
    const CBmpBtnOb* other = DYNAMIC_DOWNCAST(CBmpBtnOb, source);
    if (!other)
        return;
    m_nOwnerDrawn = other->m_nOwnerDrawn;
    // The count of this object decides, not that of the source.
    for (int i = 0; i < std::clamp(m_nPictureCount, 0, 2); ++i)
        m_pictures[i].CopyFrom(other->m_pictures[i]);
    FreeBitmaps();
}

// --- Placing and the window -------------------------------------------------------------------------------

CFont* CBmpBtnOb::SelectButtonFont(CDC* dc, CFont* font)
{
    const LOGFONT lf = ResolveLogFont(m_font.GetLogFont());
    // Lets a caller pass the same CFont again; it must not be selected in a DC at this point. The
    // caller has to select the returned font back before `font` goes away.
    font->DeleteObject();
    font->CreateFontIndirect(&lf);
    return dc->SelectObject(font);
}

void CBmpBtnOb::InitNew()
{
    CHyperCtrl::InitNew();
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    CFont font;
    CFont* old = SelectButtonFont(&dc, &font);
    // `font` is destroyed before `dc`, so it has to be out of the DC by then.
    dc.SelectObject(old);
}

BOOL CBmpBtnOb::IsWindowNeeded() { return !IsInDesignMode() && m_nOwnerDrawn != kOwnerDrawnStyle; }

// Only the button type bits of the stored style reach the window.
DWORD CBmpBtnOb::GetWindowStyle()
{
    return CHyperCtrl::GetWindowStyle() | (static_cast<DWORD>(m_nOwnerDrawn) & kButtonTypeMask);
}

COLORREF CBmpBtnOb::GetTextColourFor(UINT itemState)
{
    if (itemState & kDrawPictureDisabled)
        return GetSysColor(COLOR_BTNSHADOW);
    COLORREF fore = 0;
    GetForeColor(&fore);
    return fore;
}

CRect CBmpBtnOb::CaptionRectBeside(CDC* dc, const RECT& box, const RECT& control, BOOL rightAligned)
{
    // Centres one line of text on the box. A box (10, 10, 23, 23) moves to (10, 11, 23, 24); with
    // a text height of 9, control.right 120 and the box on the left, the caption gets (29, 12,
    // 118, 21). A height of 16 gives top 8 and bottom 24, so taller text sticks out above the box.
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    CRect placed(box);
    placed.OffsetRect(0, 1);
    CRect r;
    r.left = rightAligned ? control.left + 2 : placed.right + 6;
    r.right = rightAligned ? placed.left - 6 : control.right - 2;
    r.bottom = placed.bottom - ((placed.Height() - tm.tmHeight) / 2) - 1;
    r.top = r.bottom - tm.tmHeight;
    return r;
}

// --- Script ---------------------------------------------------------------------------------------------------

namespace {

using K = ScriptMemberKind;

constexpr ScriptMemberEntry kBmpBtnObMembers[] = {
    {"Bitmap", CBmpBtnOb::kDispidBitmap, K::Property, VT_BSTR, {},
     &ScriptMember<CBmpBtnOb, &CBmpBtnOb::ScriptGetBitmap>, &ScriptMember<CBmpBtnOb, &CBmpBtnOb::ScriptPutBitmap>},
    {"BitmapOffState", CBmpBtnOb::kDispidBitmapOffState, K::Property, VT_BSTR, {},
     &ScriptMember<CBmpBtnOb, &CBmpBtnOb::ScriptGetBitmapOffState>,
     &ScriptMember<CBmpBtnOb, &CBmpBtnOb::ScriptPutBitmapOffState>},
};

} // namespace

const ScriptMemberTable CBmpBtnOb::memberTable = {&CHyperCtrl::memberTable, kBmpBtnObMembers};

HRESULT CBmpBtnOb::GetPicturePath(ScriptCall& call, int index)
{
    const CExtDib& picture = m_pictures[index];
    return call.Return(picture.m_nKind == CExtDib::kLinked ? picture.m_strPath : CString());
}

// Only the path and the kind change: the picture class reads the file.
HRESULT CBmpBtnOb::PutPicturePath(ScriptCall& call, int index)
{
    // Converted into a local first, so a failed conversion leaves the picture as it was.
    CString path;
    const HRESULT hr = ScriptToString(call.Value(), &path);
    if (FAILED(hr))
        return hr;
    m_pictures[index].m_nKind = CExtDib::kLinked;
    m_pictures[index].m_strPath = path;
    // LoadBitmaps runs from here and rebuilds the caches for the new path.
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

HRESULT CBmpBtnOb::ScriptGetBitmap(ScriptCall& call) { return GetPicturePath(call, 0); }
HRESULT CBmpBtnOb::ScriptPutBitmap(ScriptCall& call) { return PutPicturePath(call, 0); }
HRESULT CBmpBtnOb::ScriptGetBitmapOffState(ScriptCall& call) { return GetPicturePath(call, 1); }
HRESULT CBmpBtnOb::ScriptPutBitmapOffState(ScriptCall& call) { return PutPicturePath(call, 1); }
