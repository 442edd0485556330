#include "forms/objects/SpinnerOb.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/CommonControlDefs.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <memory>

// The runtime class chain skips the shared base, as the files know none.
IMPLEMENT_SERIAL(CSpinnerOb, CHyperCtrl, 0)

namespace {

// The filled arrow of one half of the design image.
void DrawArrow(CDC* dc, CRect h, int direction)
{
    enum { kLeft, kRight, kUp, kDown };
    h.right -= 1;
    h.bottom -= 1;
    POINT corners[4];
    if (direction == kLeft || direction == kRight) {
        h.DeflateRect((h.Width() - 3) / 2, (h.Height() - 7) / 2);
        if (h.Width() > 3)
            h.right -= 1;
        if (h.Height() > 6)
            h.bottom -= 1;
        if (direction == kRight) {
            corners[0] = {h.left, h.top};
            corners[1] = {h.right, h.top + 3};
            corners[2] = {h.left, h.bottom};
        } else {
            corners[0] = {h.right, h.bottom};
            corners[1] = {h.left, h.top + 3};
            corners[2] = {h.right, h.top};
        }
    } else {
        h.DeflateRect((h.Width() - 6) / 2, (h.Height() - 4) / 2);
        if (h.Width() > 6)
            h.right -= 1;
        if (h.Height() > 3)
            h.bottom -= 1;
        if (direction == kUp) {
            corners[0] = {h.left, h.bottom};
            corners[1] = {h.left + 3, h.top};
            corners[2] = {h.right, h.bottom};
        } else {
            corners[0] = {h.right, h.top};
            corners[1] = {h.left + 3, h.bottom};
            corners[2] = {h.left, h.top};
        }
    }
    corners[3] = corners[0];
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    CPen pen(PS_SOLID, 1, text);
    CBrush brush(text);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(corners, 4);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

} // namespace

CSpinnerOb::CSpinnerOb()
    : CRangeCtrlOb({kIdsSpinnerTypeName, 0, kHorizontal, kVertical, CSize(13, 22), CSize(13, 13)})
{
}

// --- Archive ------------------------------------------------------------------------------------

void CSpinnerOb::Serialize(CArchive& ar)
{
    CHyperCtrl::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<LONG>(m_nAccelerator) << static_cast<DWORD>(m_crBack) << static_cast<LONG>(m_nOrientation)
           << static_cast<LONG>(m_nWrapAround) << static_cast<LONG>(m_nEditBuddy) << static_cast<LONG>(m_nDecimalBase)
           << static_cast<LONG>(m_nIncrAccelerator);
        return;
    }
    // One layout, tagged or not.
    tag.Read();
    DWORD back = 0;
    LONG accelerator = 0, orientation = 0, wrap = 0, buddy = 0, base = 0, increment = 0;
    ar >> accelerator >> back >> orientation >> wrap >> buddy >> base >> increment;
    m_nAccelerator = accelerator;
    m_crBack = back;
    m_nOrientation = orientation;
    m_nWrapAround = wrap;
    m_nEditBuddy = buddy;
    m_nDecimalBase = base;
    m_nIncrAccelerator = increment;
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CSpinnerOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CRangeCtrlOb::CreateProperty(propertyId, context))
        return made;
    CPropCombo* combo = nullptr;
    switch (propertyId) {
    case kIdsPropWrapAround:
        combo = new CPropCombo(m_nWrapAround, propertyId);
        if (context) {
            combo->AddChoiceId(kIdsChoiceNo, 0);
            combo->AddChoiceId(kIdsChoiceYes, kWrap);
        }
        return combo;
    case kIdsPropEditBuddy:
        combo = new CPropCombo(m_nEditBuddy, propertyId);
        if (context) {
            combo->AddChoiceId(kIdsChoiceNo, 0);
            combo->AddChoiceId(kIdsChoiceYes, kBuddy);
        }
        return combo;
    case kIdsPropDecimalBase:
        combo = new CPropCombo(m_nDecimalBase, propertyId);
        if (context) {
            combo->AddChoiceId(kIdsChoiceNo, 16);
            combo->AddChoiceId(kIdsChoiceYes, 10);
        }
        return combo;
    case kIdsPropIncrAccelerator: return new CPropInt(m_nIncrAccelerator, propertyId, TRUE, 1, 1000);
    default: return nullptr;
    }
}

void CSpinnerOb::GetProperties(CObArray& list, int context)
{
    CHyperCtrl::GetProperties(list, context);
    for (UINT id : {kIdsPropAccelerator, kIdsPropStyleOrientation, kIdsPropWrapAround, kIdsPropEditBuddy,
                    kIdsPropDecimalBase, kIdsPropIncrAccelerator})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CSpinnerOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperCtrl::CopyFrom(source);
    const CSpinnerOb* other = DYNAMIC_DOWNCAST(CSpinnerOb, source);
    if (!other || other == this)
        return;
    m_nAccelerator = other->m_nAccelerator;
    m_nOrientation = other->m_nOrientation;
    m_nWrapAround = other->m_nWrapAround;
    m_nEditBuddy = other->m_nEditBuddy;
    m_nDecimalBase = other->m_nDecimalBase;
    m_nIncrAccelerator = other->m_nIncrAccelerator;
}

// --- Geometry -----------------------------------------------------------------------------------

int CSpinnerOb::OnResizing(int handle, RECT* proposed)
{
    if (IsHorizontal() || !proposed)
        return FALSE;
    const LONG width = Geo().m_sizeMin.cx;
    if (proposed->right - proposed->left == width)
        return TRUE;
    switch (handle) {
    case 0:
    case 3:
    case 7: proposed->left = proposed->right - width; break;
    case 1:
    case 2:
    case 5: proposed->right = proposed->left + width; break;
    default: break;
    }
    return FALSE;
}

// --- Window -------------------------------------------------------------------------------------

DWORD CSpinnerOb::GetWindowStyle()
{
    // Only the up-down control's own bits of the style properties: a
    // damaged file must not make the window something else.
    const DWORD own = (static_cast<DWORD>(m_nOrientation) & UDS_HORZ) | (static_cast<DWORD>(m_nWrapAround) & UDS_WRAP) |
                      (static_cast<DWORD>(m_nEditBuddy) & (UDS_SETBUDDYINT | UDS_AUTOBUDDY));
    return CHyperCtrl::GetWindowStyle() | static_cast<DWORD>(m_nExtraStyle) | own | kCtrlStyleChild |
           kCtrlStyleVisible | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
}

IControlPeer* CSpinnerOb::NewControlWnd() { return MakeControlPeer(CFormWindowSite::kSpinnerWindow, 0).release(); }

IControlPeer* CSpinnerOb::GetUpDown() const
{
    IControlPeer* window = GetWindow();
    return window && window->GetSafeHwnd() ? window : nullptr;
}

void CSpinnerOb::SendRange(int lower, int upper)
{
    if (IControlPeer* spin = GetUpDown())
        spin->SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
}

BOOL CSpinnerOb::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    DestroyControlWindow();
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kWindowed))
        return FALSE;
    std::unique_ptr<IControlPeer> spin(NewControlWnd());
    const DWORD style = CombineStyle(GetWindowStyle(), removeStyle, addStyle);
    const CRect place = GetWindowRectInView();
    const UINT id = site->Running().AllocControlId(this);
    if (!spin->Create(0, style, place, id))
        return FALSE;
    SetControlWindow(std::move(spin));
    SendRange(m_nMinimum, m_nMaximum);
    IControlPeer* made = GetUpDown();
    made->SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(m_nValue), 0));
    made->SendMessage(UDM_SETBASE, static_cast<WPARAM>(m_nDecimalBase), 0);
    // Faster stepping while held: every step of the control's table times the factor.
    UDACCEL table[kMaxAccelEntries] = {};
    const int reported = static_cast<int>(made->SendMessage(UDM_GETACCEL, kMaxAccelEntries, reinterpret_cast<LPARAM>(table)));
    const int count = std::clamp(reported, 0, kMaxAccelEntries);
    if (m_nIncrAccelerator > 1)
        for (int i = 0; i < count; ++i)
            table[i].nInc *= static_cast<UINT>(m_nIncrAccelerator);
    if (count > 0)
        made->SendMessage(UDM_SETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(table));
    return TRUE;
}

// --- Design image -------------------------------------------------------------------------------

void CSpinnerOb::DrawDesignImage(CDC* dc)
{
    CRect r;
    GetObjectRect(&r, dc);
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    CRect first = r, second = r;
    const BOOL horizontal = IsHorizontal();
    if (horizontal) {
        first.right = r.left + r.Width() / 2;
        second.left = r.right - r.Width() / 2;
    } else {
        first.bottom = r.top + r.Height() / 2;
        second.top = r.bottom - r.Height() / 2;
    }
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    DrawBevelFrame(dc, first, 0x8000, 1, light, 1, dark);
    DrawArrow(dc, first, horizontal ? 0 : 2);
    DrawBevelFrame(dc, second, 0x8000, 1, light, 1, dark);
    DrawArrow(dc, second, horizontal ? 1 : 3);
}

// --- Script members -----------------------------------------------------------------------------

namespace {

#define SPINNER_MEMBER(Name)                                                                                           \
    {#Name, CSpinnerOb::kDispid##Name, ScriptMemberKind::Property, VT_I4, {},                                          \
     &ScriptMember<CSpinnerOb, &CSpinnerOb::ScriptGet##Name>, &ScriptMember<CSpinnerOb, &CSpinnerOb::ScriptPut##Name>}

constexpr ScriptMemberEntry kSpinnerObMembers[] = {
    {"Accelerator", CSpinnerOb::kDispidAccelerator, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CRangeCtrlOb, &CRangeCtrlOb::ScriptGetAccelerator>,
     &ScriptMember<CRangeCtrlOb, &CRangeCtrlOb::ScriptPutAccelerator>},
    {"Orientation", CSpinnerOb::kDispidOrientation, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CRangeCtrlOb, &CRangeCtrlOb::ScriptGetOrientation>,
     &ScriptMember<CRangeCtrlOb, &CRangeCtrlOb::ScriptPutOrientation>},
    SPINNER_MEMBER(WrapAround),
    SPINNER_MEMBER(EditBuddy),
    SPINNER_MEMBER(DecimalBase),
    {"RunChange", CSpinnerOb::kDispidRunChange, ScriptMemberKind::Method, VT_EMPTY, {},
     &ScriptMember<CRangeCtrlOb, &CRangeCtrlOb::ScriptRunChange>, nullptr},
    SPINNER_MEMBER(IncrAccelerator),
};

#undef SPINNER_MEMBER

} // namespace

const ScriptMemberTable CSpinnerOb::memberTable = {&CHyperCtrl::memberTable, kSpinnerObMembers};

HRESULT CSpinnerOb::ScriptGetWrapAround(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nWrapAround)); }
HRESULT CSpinnerOb::ScriptPutWrapAround(ScriptCall& call) { return PutStyle(call, m_nWrapAround); }
HRESULT CSpinnerOb::ScriptGetEditBuddy(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nEditBuddy)); }
HRESULT CSpinnerOb::ScriptPutEditBuddy(ScriptCall& call) { return PutStyle(call, m_nEditBuddy); }
HRESULT CSpinnerOb::ScriptGetDecimalBase(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nDecimalBase)); }
HRESULT CSpinnerOb::ScriptPutDecimalBase(ScriptCall& call) { return PutStyle(call, m_nDecimalBase); }
HRESULT CSpinnerOb::ScriptGetIncrAccelerator(ScriptCall& call)
{
    return call.Return(static_cast<LONG>(m_nIncrAccelerator));
}
HRESULT CSpinnerOb::ScriptPutIncrAccelerator(ScriptCall& call) { return PutStyle(call, m_nIncrAccelerator); }
