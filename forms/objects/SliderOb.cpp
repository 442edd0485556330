#include "forms/objects/SliderOb.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/TicksOb.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/CommonControlDefs.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The runtime class chain skips the shared base, as the files know none.
IMPLEMENT_SERIAL(CSliderOb, CHyperCtrl, 0)

namespace {

// The room a tick row takes beside the channel, and where the rows lie.
constexpr int kTickRoom = 8;
constexpr int kTickRowOffset = 14;
// The channel starts this far in from both ends; the thumb is this long
// and this thick (over a 4-unit channel).
constexpr int kChannelInset = 8;
constexpr int kThumbLength = 11;
constexpr int kThumbThickness = 22;

void Line(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

CSliderOb::CSliderOb()
    : CRangeCtrlOb({kIdsSliderTypeName, 50, kHorizontal, kVertical, CSize(100, 30), CSize(6, 6)})
{
}

// --- Archive ------------------------------------------------------------------------------------

void CSliderOb::Serialize(CArchive& ar)
{
    CHyperCtrl::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<DWORD>(m_crBack) << static_cast<LONG>(m_nOrientation) << static_cast<LONG>(m_nTickStyle)
           << static_cast<LONG>(m_nValue) << static_cast<LONG>(m_nAutoTicks) << static_cast<LONG>(m_nTickFrequency)
           << static_cast<LONG>(m_nAccelerator);
        return;
    }
    // One layout, tagged or not.
    tag.Read();
    DWORD back = 0;
    LONG orientation = 0, tickStyle = 0, value = 0, autoTicks = 0, frequency = 0, accelerator = 0;
    ar >> back >> orientation >> tickStyle >> value >> autoTicks >> frequency >> accelerator;
    m_crBack = back;
    m_nOrientation = orientation;
    m_nTickStyle = tickStyle;
    m_nValue = value;
    m_nAutoTicks = autoTicks;
    m_nTickFrequency = frequency;
    m_nAccelerator = accelerator;
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CSliderOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CRangeCtrlOb::CreateProperty(propertyId, context))
        return made;
    CPropCombo* combo = nullptr;
    switch (propertyId) {
    case kIdsPropTickStyle:
        combo = new CPropCombo(m_nTickStyle, propertyId);
        if (context) {
            combo->AddChoice("0 - Both", kTicksBoth);
            combo->AddChoice("1 - Top/Left", kTicksTopLeft);
            combo->AddChoice("2 - Bottom/Right", kTicksBottomRight);
        }
        break;
    case kIdsPropAutoTicks:
        combo = new CPropCombo(m_nAutoTicks, propertyId);
        if (context) {
            combo->AddChoiceId(kIdsChoiceNo, kAutoTicksOff);
            combo->AddChoiceId(kIdsChoiceYes, kAutoTicksOn);
        }
        break;
    case kIdsPropTickFrequency: return new CPropInt(m_nTickFrequency, propertyId, TRUE, 2, 100);
    default: return nullptr;
    }
    combo->m_bApplyOnChange = TRUE;
    return combo;
}

void CSliderOb::GetProperties(CObArray& list, int context)
{
    CHyperCtrl::GetProperties(list, context);
    for (UINT id : {kIdsPropAccelerator, kIdsPropStyleOrientation, kIdsPropTickStyle, kIdsPropAutoTicks,
                    kIdsPropTickFrequency})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CSliderOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperCtrl::CopyFrom(source);
    const CSliderOb* other = DYNAMIC_DOWNCAST(CSliderOb, source);
    if (!other || other == this)
        return;
    m_nAccelerator = other->m_nAccelerator;
    m_nOrientation = other->m_nOrientation;
    m_nTickStyle = other->m_nTickStyle;
    m_nValue = other->m_nValue;
    m_nAutoTicks = other->m_nAutoTicks;
    m_nTickFrequency = other->m_nTickFrequency;
}

// --- Run and window -----------------------------------------------------------------------------

int CSliderOb::OnResizing(int handle, RECT* proposed)
{
    (void)handle, (void)proposed;
    return TRUE;
}

DWORD CSliderOb::GetWindowStyle()
{
    // Only the track bar's own bits of the style properties: a damaged file
    // must not make the window something else.
    const DWORD own = (static_cast<DWORD>(m_nTickStyle) & (TBS_TOP | TBS_BOTH)) |
                      (static_cast<DWORD>(m_nOrientation) & TBS_VERT) |
                      (static_cast<DWORD>(m_nAutoTicks) & (TBS_AUTOTICKS | TBS_NOTICKS));
    return CHyperCtrl::GetWindowStyle() | kCtrlStyleChild | kCtrlStyleVisible | static_cast<DWORD>(m_nExtraStyle) |
           own;
}

int CSliderOb::ToTrackPosition(long long value) const
{
    const long long low = std::min(m_nMinimum, m_nMaximum);
    const long long high = std::max(m_nMinimum, m_nMaximum);
    if (IsVertical())
        value = static_cast<long long>(m_nMaximum) - m_nMinimum - value;
    return static_cast<int>(std::clamp(value, low, high));
}

int CSliderOb::TickInterval() const
{
    const long long range = static_cast<long long>(m_nMaximum) - m_nMinimum;
    return static_cast<int>(range / std::max(1, m_nTickFrequency));
}

IControlPeer* CSliderOb::NewControlWnd() { return MakeControlPeer(CFormWindowSite::kSliderWindow, 0).release(); }

IControlPeer* CSliderOb::GetTrackBar() const
{
    IControlPeer* window = GetWindow();
    return window && window->GetSafeHwnd() ? window : nullptr;
}

BOOL CSliderOb::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    DestroyControlWindow();
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kWindowed))
        return FALSE;
    std::unique_ptr<IControlPeer> bar(NewControlWnd());
    const DWORD style = CombineStyle(GetWindowStyle(), removeStyle, addStyle);
    const CRect place = GetWindowRectInView();
    const UINT id = site->Running().AllocControlId(this);
    if (!bar->Create(0, style, place, id))
        return FALSE;
    bar->SendMessage(TBM_SETRANGE, FALSE, MAKELPARAM(static_cast<WORD>(m_nMinimum), static_cast<WORD>(m_nMaximum)));
    bar->SendMessage(TBM_SETPOS, TRUE, ToTrackPosition(m_nValue));
    bar->SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(TickInterval()), 0);
    SetControlWindow(std::move(bar));
    return TRUE;
}

BOOL CSliderOb::CreateControlWindow()
{
    const BOOL made = CHyperCtrl::CreateControlWindow();
    if (made)
        if (IControlPeer* bar = GetTrackBar())
            bar->SendMessage(TBM_SETPOS, TRUE, ToTrackPosition(m_nValue));
    return made;
}

BOOL CSliderOb::IsWindowNeeded()
{
    CFormSite* site = GetSite();
    return site && !site->Is(CFormSite::kDesigning);
}

int CSliderOb::OnControlCommand(UINT id, UINT code)
{
    (void)id, (void)code;
    IControlPeer* bar = GetTrackBar();
    if (!bar)
        return m_nValue;
    const int position = FromTrackPosition(static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0)));
    if (position != m_nValue) {
        m_nValue = position;
        if (CFormSite* site = GetSite())
            site->OnObjectEvent(CFormSite::kValueChanged, this);
    }
    return m_nValue;
}

// --- Design image -------------------------------------------------------------------------------

void CSliderOb::DrawDesignImage(CDC* dc)
{
    CRect r;
    GetObjectRect(&r, dc);
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    const BOOL vertical = IsVertical();
    const BOOL ticks = m_nAutoTicks == kAutoTicksOn;
    const BOOL both = (m_nTickStyle & kTicksBoth) != 0;
    const BOOL nearRow = both || (m_nTickStyle & kTicksTopLeft) != 0;
    const BOOL farRow = both || (m_nTickStyle & kTicksTopLeft) == 0;
    if (ticks) {
        LONG& nearSide = vertical ? r.left : r.top;
        LONG& farSide = vertical ? r.right : r.bottom;
        if (nearRow)
            nearSide += kTickRoom;
        if (farRow)
            farSide -= kTickRoom;
    }

    // The channel: a strip 4 units thick (5 when the thickness is odd)
    // across the middle, 8 units in from both ends.
    CRect c = r;
    if (vertical) {
        const int inset = r.Width() / 2 - 2;
        c.DeflateRect(inset, kChannelInset);
    } else {
        const int inset = r.Height() / 2 - 2;
        c.DeflateRect(kChannelInset, inset);
    }
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen text(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen* old = dc->SelectObject(&shadow);
    Line(dc, c.left, c.top, c.right - 1, c.top);
    Line(dc, c.left, c.top, c.left, c.bottom - 1);
    dc->SelectObject(&text);
    if (vertical)
        Line(dc, c.left + 1, c.top + 1, c.left + 1, c.bottom - 2);
    else
        Line(dc, c.left + 1, c.top + 1, c.right - 2, c.top + 1);
    dc->SelectObject(&light);
    Line(dc, c.left, c.bottom - 1, c.right, c.bottom - 1);
    Line(dc, c.right - 1, c.top, c.right - 1, c.bottom);
    dc->SelectObject(old);

    if (ticks) {
        CRect b = c;
        if (vertical)
            b.DeflateRect(0, 5);
        else
            b.DeflateRect(5, 0);
        if (nearRow) {
            CRect row = b;
            row.OffsetRect(vertical ? -kTickRowOffset : 0, vertical ? 0 : -kTickRowOffset);
            DrawTicks(dc, &row, 0, m_nTickFrequency, RGB(0, 0, 0));
        }
        if (farRow) {
            CRect row = b;
            row.OffsetRect(vertical ? kTickRowOffset : 0, vertical ? 0 : kTickRowOffset);
            DrawTicks(dc, &row, 1, m_nTickFrequency, RGB(0, 0, 0));
        }
    }

    // The thumb, at the position along what is left of the channel once its
    // own length is taken off.
    const double range = static_cast<double>(m_nMaximum) - m_nMinimum;
    const double position = static_cast<double>(ToTrackPosition(m_nValue)) - m_nMinimum;
    CRect t = c;
    if (vertical) {
        t.bottom -= kThumbLength;
        t.InflateRect((kThumbThickness - t.Width()) / 2, 0);
        const double along = range != 0 ? std::floor(position * t.Height() / range + 0.5) : 0.0;
        t.top += static_cast<LONG>(std::clamp(along, 0.0, static_cast<double>(std::max(0, t.Height()))));
        t.bottom = t.top + kThumbLength;
    } else {
        t.right -= kThumbLength;
        t.InflateRect(0, (kThumbThickness - t.Height()) / 2);
        const double along = range != 0 ? std::floor(position * t.Width() / range + 0.5) : 0.0;
        t.left += static_cast<LONG>(std::clamp(along, 0.0, static_cast<double>(std::max(0, t.Width()))));
        t.right = t.left + kThumbLength;
    }
    dc->FillSolidRect(&t, GetSysColor(COLOR_BTNFACE));
    DrawBevelFrame(dc, t, 0x8000, 1, GetSysColor(COLOR_BTNHIGHLIGHT), 1, GetSysColor(COLOR_BTNSHADOW));

    // Ticks on one side only: a dot on the thumb points to them.
    if (!both) {
        const BOOL top = (m_nTickStyle & kTicksTopLeft) != 0;
        const COLORREF dot = GetSysColor(COLOR_BTNTEXT);
        if (vertical)
            dc->FillSolidRect(t.left + (top ? 3 : 16), t.top + 4, 2, 2, dot);
        else
            dc->FillSolidRect(t.left + 4, t.top + (top ? 3 : 16), 2, 2, dot);
    }
}

// --- Script members -----------------------------------------------------------------------------

namespace {

constexpr ScriptMemberEntry kSliderObMembers[] = {
    {"Accelerator", CSliderOb::kDispidAccelerator, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CRangeCtrlOb, &CRangeCtrlOb::ScriptGetAccelerator>,
     &ScriptMember<CRangeCtrlOb, &CRangeCtrlOb::ScriptPutAccelerator>},
    {"Orientation", CSliderOb::kDispidOrientation, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CRangeCtrlOb, &CRangeCtrlOb::ScriptGetOrientation>,
     &ScriptMember<CRangeCtrlOb, &CRangeCtrlOb::ScriptPutOrientation>},
    {"TickStyle", CSliderOb::kDispidTickStyle, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CSliderOb, &CSliderOb::ScriptGetTickStyle>, &ScriptMember<CSliderOb, &CSliderOb::ScriptPutTickStyle>},
    {"AutoTicks", CSliderOb::kDispidAutoTicks, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CSliderOb, &CSliderOb::ScriptGetAutoTicks>, &ScriptMember<CSliderOb, &CSliderOb::ScriptPutAutoTicks>},
    {"RunChange", CSliderOb::kDispidRunChange, ScriptMemberKind::Method, VT_EMPTY, {},
     &ScriptMember<CRangeCtrlOb, &CRangeCtrlOb::ScriptRunChange>, nullptr},
    {"TickFrequency", CSliderOb::kDispidTickFrequency, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CSliderOb, &CSliderOb::ScriptGetTickFrequency>,
     &ScriptMember<CSliderOb, &CSliderOb::ScriptPutTickFrequency>},
};

} // namespace

const ScriptMemberTable CSliderOb::memberTable = {&CHyperCtrl::memberTable, kSliderObMembers};

HRESULT CSliderOb::ScriptGetTickStyle(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nTickStyle)); }
HRESULT CSliderOb::ScriptPutTickStyle(ScriptCall& call) { return PutStyle(call, m_nTickStyle); }
HRESULT CSliderOb::ScriptGetAutoTicks(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nAutoTicks)); }
HRESULT CSliderOb::ScriptPutAutoTicks(ScriptCall& call) { return PutStyle(call, m_nAutoTicks); }
HRESULT CSliderOb::ScriptGetTickFrequency(ScriptCall& call)
{
    return call.Return(static_cast<LONG>(m_nTickFrequency));
}
HRESULT CSliderOb::ScriptPutTickFrequency(ScriptCall& call) { return PutStyle(call, m_nTickFrequency); }
