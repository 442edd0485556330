/*
 * Draws a picture through a cached device bitmap and exposes its layout and file path to the
 * property list, the archive and scripts. OnUpdate is the hub: it compares the picture with the
 * copy kept from the previous update, has PreparePicture rebuild the cache if they differ, then
 * refreshes that copy. Code that changes the picture or layout therefore relies on a later
 * OnUpdate to take full effect. Draw builds the cache itself only when none exists yet.
 */
#include "forms/objects/BitmapOb.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/GroupInfo.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CBitmapOb, CHyperDrawOb, 0)

CBitmapOb::CBitmapOb() : m_anchors(this) {}

// The saved bitmap is handed over with the DC because GDI cannot delete a bitmap that is still
// selected into one.
CBitmapOb::~CBitmapOb() { ReleaseDibMemDC(&m_pCacheDC, m_pSavedBitmap); }

// --- Archive -------------------------------------------------------------------------------------

void CBitmapOb::Serialize(CArchive& ar)
{
    // This calls CHyperOb directly and bypasses the parent CHyperDrawOb; the back colour is
    // written below instead. Switching to the parent's version could change the stream layout and
    // break existing files.
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<DWORD>(m_crBack);
        m_picture.Serialize(ar);
        ar << static_cast<LONG>(m_nLayout);
        return;
    }
    // Older files have no tag; the same three fields follow either way.
    tag.Read();
    DWORD back = 0;
    LONG layout = 0;
    ar >> back;
    m_picture.Serialize(ar);
    ar >> layout;
    // Colour and layout are assigned only after the last read, so an exception from the archive
    // leaves both at their old values.
    m_crBack = back;
    m_nLayout = layout;
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CBitmapOb::CreateProperty(UINT propertyId, int context)
{
    // The base is asked first, so an id it already handles never reaches the switch.
    if (CPropOb* made = CHyperDrawOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropImage: return new CPropBitmap(m_picture, propertyId);
    case kIdsPropLayout: {
        auto* layout = new CPropCombo(m_nLayout, propertyId);
        layout->m_bApplyOnChange = TRUE;
        // With a zero context the property carries the layout value but no list of choices.
        if (context) {
            layout->AddChoiceId(kIdsLayoutCenter, kCentre);
            layout->AddChoiceId(kIdsLayoutLeft, kTopLeft);
            layout->AddChoiceId(kIdsLayoutRight, kBottomRight);
            layout->AddChoiceId(kIdsLayoutStretch, kStretch);
            layout->AddChoiceId(kIdsLayoutSizeToFit, kSizeToFit);
        }
        return layout;
    }
    case CGroupInfo::kPropAnchorSnaps: {
        CAnchorFmt* snaps = GetAnchorFmt(0);
        return snaps ? new CPropAnchor(*snaps, propertyId) : nullptr;
    }
    default: return nullptr;
    }
}

void CBitmapOb::GetProperties(CObArray& list, int context)
{
    CHyperDrawOb::GetProperties(list, context);
    for (UINT id : {kIdsPropImage, kIdsPropLayout})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CBitmapOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperDrawOb::CopyFrom(source);
    const CBitmapOb* other = DYNAMIC_DOWNCAST(CBitmapOb, source);
    if (!other)
        return;
    // The cache still shows the old picture here. Since m_previous is untouched, the next OnUpdate
    // sees the difference and rebuilds.
    m_picture.CopyFrom(other->m_picture);
    m_nLayout = other->m_nLayout;
}

void CBitmapOb::OnDropObject(CObject* object)
{
    const CExtDib* picture = dynamic_cast<const CExtDib*>(object);
    if (!picture)
        return;
    m_picture.CopyFrom(*picture);
    // The object is linked again when the view adds it.
    SetSite(nullptr);
}

// --- Placing ------------------------------------------------------------------------------------

void CBitmapOb::InitNew()
{
    m_anchors.SetDefaultSnaps(kSnapMaskSides);
    CHyperDrawOb::InitNew();
}

BOOL CBitmapOb::OnInsertNew()
{
    CFormSite* site = GetSite();
    if (!site)
        return TRUE;
    // The dialog edits a copy, so cancelling leaves m_picture as it was.
    auto copy = std::make_unique<CExtDib>();
    copy->CopyFrom(m_picture);
    if (site->Design().EditPicture(*copy)) {
        m_picture.CopyFrom(*copy);
        // AddObject links the object to the view again.
        SetSite(nullptr);
    }
    return TRUE;
}

// --- The cached picture -------------------------------------------------------------------------

void CBitmapOb::PreparePicture(BOOL rebuild)
{
    if (rebuild || !m_pCacheDC)
        PrepareDibMemDC(&m_picture, &m_sizePicture, &m_pCacheDC, &m_pSavedBitmap, TRUE);
    CFormSite* site = GetSite();
    if (!site || site->Is(CFormSite::kLoading) || !GetGeometry() || m_nLayout != kSizeToFit)
        return;
    // The top-left corner stays fixed and only the right and bottom edges move. An object at (10,
    // 20) with a 64 by 48 picture ends at (74, 68). If the size already fits, nothing is updated
    // or reported.
    const CRect current = GetDrawRect();
    CRect wanted = current;
    wanted.right = wanted.left + m_sizePicture.cx;
    wanted.bottom = wanted.top + m_sizePicture.cy;
    if (wanted == current)
        return;
    SetPosition(&wanted);
    // Naming CHyperOb avoids re-entering this class's OnUpdate, which may be the caller:
    // m_previous is not refreshed yet at that point, so the cache would be built a second time.
    CHyperOb::OnUpdate(TRUE, 0);
    if (site->Is(CFormSite::kDesigning))
        site->OnObjectEvent(CFormSite::kGroupsResized, this);
}

void CBitmapOb::OnUpdate(BOOL redraw, int hint)
{
    // The comparison must come before the copy below, or no change would ever be detected.
    PreparePicture(m_picture.IsDifferent(m_previous));
    m_previous.CopyFrom(m_picture);
    CHyperDrawOb::OnUpdate(redraw, hint);
}

void CBitmapOb::Draw(CDC* dc)
{
    const CRect r = GetDrawRect(dc);
    if (!IsTransparent())
        dc->FillSolidRect(&r, m_crBack);
    if (!m_pCacheDC)
        PreparePicture(FALSE);
    if (!m_pCacheDC)
        return;
    // The drawn size is limited to the object. A 100 by 50 picture in a 60 by 80 object gives 60
    // by 50; its origin is then 30 below the top for kBottomRight and 15 below for kCentre.
    const CSize shown(std::min(m_sizePicture.cx, r.Width()), std::min(m_sizePicture.cy, r.Height()));
    CPoint origin(r.left, r.top);
    if (m_nLayout == kBottomRight)
        origin = CPoint(r.right - shown.cx, r.bottom - shown.cy);
    else if (m_nLayout == kCentre || m_nLayout == kSizeToFit)
        origin = CPoint(r.left + r.Width() / 2 - shown.cx / 2, r.top + r.Height() / 2 - shown.cy / 2);
    // Stretching ignores the limited size and origin, passing the full picture size and the full
    // object size instead.
    if (m_nLayout == kStretch)
        DrawCachedDib(&m_picture, m_pCacheDC, CPoint(r.left, r.top), m_sizePicture, r.Size(), m_crBack, dc, 0,
                      nullptr);
    else
        DrawCachedDib(&m_picture, m_pCacheDC, origin, shown, m_crBack, dc, 0, nullptr);
}

// --- Script -------------------------------------------------------------------------------------

namespace {

// Three ids share one pair of Bitmap handlers, so a change to those handlers also affects access
// through the default value.
constexpr ScriptMemberEntry kBitmapObMembers[] = {
    {"Layout", CBitmapOb::kDispidLayout, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CBitmapOb, &CBitmapOb::ScriptGetLayout>, &ScriptMember<CBitmapOb, &CBitmapOb::ScriptPutLayout>},
    {"Bitmap", CBitmapOb::kDispidBitmap, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CBitmapOb, &CBitmapOb::ScriptGetBitmap>, &ScriptMember<CBitmapOb, &CBitmapOb::ScriptPutBitmap>},
    // The picture standing as a value is its Bitmap.
    {"Bitmap", CBitmapOb::kDispidDefaultBitmap, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CBitmapOb, &CBitmapOb::ScriptGetBitmap>, &ScriptMember<CBitmapOb, &CBitmapOb::ScriptPutBitmap>},
    {"Bitmap", DISPID_VALUE, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CBitmapOb, &CBitmapOb::ScriptGetBitmap>, &ScriptMember<CBitmapOb, &CBitmapOb::ScriptPutBitmap>},
};

} // namespace

const ScriptMemberTable CBitmapOb::memberTable = {&CHyperDrawOb::memberTable, kBitmapObMembers};

HRESULT CBitmapOb::ScriptGetLayout(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nLayout)); }

HRESULT CBitmapOb::ScriptPutLayout(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    // Any number is accepted and kept: 5 reads back as 5 and draws at the top-left. Setting 255
    // resizes the object during the update below, unless the form is loading.
    m_nLayout = static_cast<int>(value);
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

HRESULT CBitmapOb::ScriptGetBitmap(ScriptCall& call)
{
    // Only a linked picture has a path to report; any other kind yields an empty string.
    return call.Return(m_picture.m_nKind == CExtDib::kLinked ? m_picture.m_strPath : CString());
}

HRESULT CBitmapOb::ScriptPutBitmap(ScriptCall& call)
{
    CString path;
    const HRESULT hr = ScriptToString(call.Value(), &path);
    if (FAILED(hr))
        return hr;
    if (!path.IsEmpty()) {
        ReleaseDibMemDC(&m_pCacheDC, m_pSavedBitmap);
        // The release call receives this pointer by value and cannot clear it, so it is reset
        // here.
        m_pSavedBitmap = nullptr;
        m_picture.LoadFile(path, CExtDib::kLinked, FALSE);
    } else {
        // The bits stay in memory (and on screen); the picture saves as none.
        m_picture.m_nKind = CExtDib::kNone;
        m_picture.m_strPath.Empty();
    }
    OnUpdate(TRUE, FALSE);
    return S_OK;
}
