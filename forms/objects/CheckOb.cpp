/*
 * Keeps a check box's state in m_nCheck and mirrors it into the button window when there is one.
 * Clicks arrive in OnControlCommand and scripts in SetCheckState or AdvanceState; each path
 * reduces the state by GetStateCount, and with a window repaints it and sends kValueChanged to the
 * site. CreateControl builds a fresh window from style, caption and font, then sends it the state,
 * and ResetBindings rebuilds the control or reads its text back. DrawDesignImage paints the same
 * caption and mark on a DC.
 */
#include "forms/objects/CheckOb.h"

#include "forms/kit/HyperTracker.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/BtnCtrlOb.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <memory>

// The runtime class chain skips the shared base, as the files know none.
IMPLEMENT_SERIAL(CCheckOb, CBmpBtnOb, 0)

CCheckOb::CCheckOb() { LoadTypeName(m_strCaption, kIdsCheckTypeName); }

// --- Archive -------------------------------------------------------------------------------------------

void CCheckOb::Serialize(CArchive& ar)
{
    CBmpBtnOb::Serialize(ar);
    if (ar.IsStoring()) {
        // State, align-left style, caption: the read below must keep this order and the LONG
        // width, or whatever follows in the archive shifts.
        ar << static_cast<LONG>(m_nCheck) << static_cast<LONG>(m_nAlignLeft) << m_strCaption;
        return;
    }
    LONG check = 0, alignLeft = 0;
    ar >> check >> alignLeft >> m_strCaption;
    m_nCheck = check;
    m_nAlignLeft = alignLeft;
}

// --- Properties ------------------------------------------------------------------------------------------

CPropOb* CCheckOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CBmpBtnOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropTriState: {
        auto* prop = new CPropCombo(m_nButtonStyle, propertyId);
        if (context) {
            // The choices carry the button types themselves, 3 and 6, because GetWindowStyle puts
            // m_nButtonStyle into the window style without translating it.
            prop->AddChoiceId(kIdsChoiceNo, kTwoState);
            prop->AddChoiceId(kIdsChoiceYes, kThreeState);
        }
        return prop;
    }
    case kIdsPropAlignTextLeft: return NewAlignTextLeftChoice(propertyId, context);
    case kIdsPropText: return new CPropStr(m_strCaption, propertyId, FALSE, 0);
    default: return nullptr;
    }
}

void CCheckOb::GetProperties(CObArray& list, int context)
{
    CBmpBtnOb::GetProperties(list, context);
    for (UINT id : {kIdsPropTriState, kIdsPropAlignTextLeft, kIdsPropText})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CCheckOb::CopyFrom(CHyperBaseOb* source)
{
    CBmpBtnOb::CopyFrom(source);
    // A source of another class gives null here, so nothing beyond the base's part is taken from
    // it.
    const CCheckOb* other = DYNAMIC_DOWNCAST(CCheckOb, source);
    if (!other)
        return;
    m_nButtonStyle = other->m_nButtonStyle;
    m_nAlignLeft = other->m_nAlignLeft;
    m_strCaption = other->m_strCaption;
}

void CCheckOb::OnUpdate(BOOL redraw, int hint)
{
    if (IsInDesignMode())
        DestroyControlWindow();
    CBmpBtnOb::OnUpdate(redraw, hint);
}

// --- Placing -------------------------------------------------------------------------------------------------

void CCheckOb::InitNew()
{
    const CRect place(0, 0, 100, 24);
    SetPosition(&place);
    CBmpBtnOb::InitNew();
}

CFont* CCheckOb::SelectButtonFont(CDC* dc, CFont* font)
{
    // The base selects first because the metrics must be those of the button font; the font it
    // replaced is returned for the caller to put back. A font 16 high whose widest character is 14
    // gives a minimum of 18 × 24, and OnResizing holds the height to that 24.
    CFont* old = CBmpBtnOb::SelectButtonFont(dc, font);
    TEXTMETRIC tm{};
    // Only the minimum: making the record anew would clear the selection
    // at every drawing.
    if (dc->GetTextMetrics(&tm))
        Geo().m_sizeMin = CSize(tm.tmMaxCharWidth + 4, tm.tmHeight + 8);
    return old;
}

// Holds the height at the minimum by moving the edge that belongs to the dragged handle while the
// opposite edge stays. With top 10, bottom 50 and a minimum of 24, handle 0 puts the top at 26 and
// handle 2 puts the bottom at 34. An owner-drawn box may take any height, so it leaves at once
// with TRUE.
int CCheckOb::OnResizing(int handle, RECT* proposed)
{
    // EnsureGeometry would reset the minimum the font set.
    if (m_nOwnerDrawn != 0 || !proposed || !GetGeometry())
        return TRUE;
    const int minimum = GetGeometry()->m_sizeMin.cy;
    if (proposed->bottom - proposed->top == minimum)
        return TRUE;
    switch (handle) {
    case 0:
    case 1:
    case 4: proposed->top = proposed->bottom - minimum; break;
    case 2:
    case 3:
    case 6: proposed->bottom = proposed->top + minimum; break;
    default: break;
    }
    return FALSE;
}

// A null text empties the caption. Just the member changes here; ScriptPutText also passes the
// text to the window.
void CCheckOb::SetText(const char* text) { m_strCaption = CString::FromAnsi(text ? text : ""); }

BOOL CCheckOb::GetText(CString& out)
{
    out = m_strCaption;
    return TRUE;
}

int CCheckOb::GetAccelerator() { return GetCaptionAccelerator(m_strCaption.GetString()); }

DWORD CCheckOb::GetWindowStyle()
{
    // An owner-drawn box takes the two-state type whatever TriState says, in step with
    // GetStateCount. Where the base style holds BS_OWNERDRAW (0xB), adding 3 leaves that type
    // intact, while 6 would turn it into 0xF.
    const DWORD kind = m_nOwnerDrawn == kOwnerDrawnStyle ? kTwoState : static_cast<DWORD>(m_nButtonStyle);
    return CBmpBtnOb::GetWindowStyle() | (static_cast<DWORD>(m_nAlignLeft) & kAlignLeft) | (kind & kButtonTypeMask);
}

// --- State -------------------------------------------------------------------------------------------------------

int CCheckOb::GetStateCount() const
{
    // The divisor of each state change, so it must never be 0.
    return m_nButtonStyle == kThreeState && m_nOwnerDrawn != kOwnerDrawnStyle ? 3 : 2;
}

void CCheckOb::ShowStateChange()
{
    IControlPeer* window = GetWindow();
    // No window means no event either: a state set earlier waits in m_nCheck until a window is
    // made and receives it.
    if (!window)
        return;
    window->SendMessage(BM_SETCHECK, static_cast<WPARAM>(m_nCheck));
    window->Invalidate(TRUE);
    if (CFormSite* site = GetSite())
        site->OnObjectEvent(CFormSite::kValueChanged, this);
}

void CCheckOb::SetCheckState(LONG value)
{
    if (value == m_nCheck)
        return;
    // Dividing as DWORD keeps the result from going negative: with three states 5 becomes 2, and
    // -1, taken as 4294967295, becomes 0.
    m_nCheck = static_cast<int>(static_cast<DWORD>(value) % static_cast<DWORD>(GetStateCount()));
    ShowStateChange();
}

void CCheckOb::AdvanceState()
{
    // Without a window the state stays as it is, whereas SetCheckState stores its value even then.
    if (!GetWindow())
        return;
    m_nCheck = static_cast<int>((static_cast<DWORD>(m_nCheck) + 1) % static_cast<DWORD>(GetStateCount()));
    ShowStateChange();
}

int CCheckOb::OnControlCommand(UINT id, UINT code)
{
    (void)id;
    // Other notifications answer 0 and change nothing. The step below follows the cycle of the
    // system's automatic boxes (0, 1, then 2 or back to 0), so the member and the window's mark
    // advance together without a BM_SETCHECK.
    if (code != BN_CLICKED)
        return 0;
    // A system check box changed its own mark; an owner-drawn one shows the state.
    m_nCheck = static_cast<int>((static_cast<DWORD>(m_nCheck) + 1) % static_cast<DWORD>(GetStateCount()));
    if (IControlPeer* window = GetWindow())
        window->Invalidate(TRUE);
    if (CFormSite* site = GetSite())
        site->OnObjectEvent(CFormSite::kValueChanged, this);
    return 1;
}

// --- The window ------------------------------------------------------------------------------------------------

IControlPeer* CCheckOb::NewControlWnd()
{
    // Ownership passes to the caller, which has to wrap the raw pointer at once, as CreateControl
    // does.
    return MakeControlPeer(CFormWindowSite::kButtonWindow, FALSE).release();
}

BOOL CCheckOb::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    // The old window goes before the font it shows; the other order would leave a live window with
    // a deleted font.
    DestroyControlWindow();
    m_pFont.reset();
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kWindowed))
        return FALSE;
    std::unique_ptr<CFont> font = MakeButtonFont();
    // Font and window stay in locals until the button exists, so a failure on the way frees both
    // and the object is left with neither.
    std::unique_ptr<IControlPeer> window(NewControlWnd());
    IControlPeer* button = window.get();
    if (!button)
        return FALSE;
    CRect r;
    GetObjectRect(&r);
    if (!CreateButton(button, CombineStyle(GetWindowStyle(), removeStyle, addStyle), r, m_strCaption, *font))
        return FALSE;
    // The window starts in the object's state.
    button->SendMessage(BM_SETCHECK, static_cast<WPARAM>(m_nCheck));
    // The font must live as long as the window showing it, so the object takes over both.
    m_pFont = std::move(font);
    SetControlWindow(std::move(window));
    return TRUE;
}

BOOL CCheckOb::CreateControlWindow()
{
    const BOOL made = CBmpBtnOb::CreateControlWindow();
    // A system button starts unchecked, so the state has to be sent once the window exists.
    if (made && GetWindow())
        GetWindow()->SendMessage(BM_SETCHECK, static_cast<WPARAM>(m_nCheck));
    return made;
}

void CCheckOb::ResetBindings(BOOL clear)
{
    // Both branches run ahead of the base's reset, so the caption is read while the object still
    // holds its window.
    if (!clear)
        RecreateControl();
    else if (IControlPeer* window = GetWindow())
        m_strCaption = window->GetWindowText();
    CBmpBtnOb::ResetBindings(clear);
}

// --- Drawing ----------------------------------------------------------------------------------------------------------

void CCheckOb::DrawDesignImage(CDC* dc)
{
    const COLORREF back = GetDesignBackColor();
    const CRect whole = GetDrawRect(dc);
    // -1 stands for no back colour: the fill is skipped and what lies behind stays visible.
    if (back != static_cast<COLORREF>(-1))
        dc->FillSolidRect(&whole, back);
    LoadBitmaps();
    CFont font;
    // The local font must outlive its selection, which is why the old one is selected back before
    // the method ends. This call also renews the minimum size.
    CFont* oldFont = SelectButtonFont(dc, &font);
    const COLORREF oldColour = dc->SetTextColor(GetTextColourFor(m_nDrawingItemState));
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    CRect control;
    GetObjectRect(&control, dc);
    control.OffsetRect(-1, -1);
    const BOOL right = (m_nAlignLeft & kAlignLeft) != 0;
    CRect box;
    DrawBoxAndCaption(&box, dc, back, control, GetBoxSize(), m_strCaption, right, m_nDrawingItemState);
    // The caption rectangle is worked out while the box is still in the shifted coordinates of
    // `control`; the box moves back by (1, 1) only afterwards, for the mark.
    m_rcText = CaptionRectBeside(dc, box, control, right);
    box.OffsetRect(1, 1);
    m_rcText2 = m_rcText;
    DrawCheck(dc, box);

    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

void CCheckOb::DrawCheck(CDC* dc, const CRect& box)
{
    DrawBoxMark(dc, box, GetCheckState() != 0, DFCS_BUTTONCHECK);
}

// --- Script ------------------------------------------------------------------------------------------------------------

namespace {

using K = ScriptMemberKind;

// Check and Value share one getter and one setter, so they are two names for the same number.
// Methods have no setter, hence their nullptr.
constexpr ScriptMemberEntry kCheckObMembers[] = {
    {"Check", CCheckOb::kDispidCheck, K::Property, VT_I4, {}, &ScriptMember<CCheckOb, &CCheckOb::ScriptGetValue>,
     &ScriptMember<CCheckOb, &CCheckOb::ScriptPutValue>},
    {"Value", CCheckOb::kDispidValue, K::Property, VT_I4, {}, &ScriptMember<CCheckOb, &CCheckOb::ScriptGetValue>,
     &ScriptMember<CCheckOb, &CCheckOb::ScriptPutValue>},
    {"IncrValue", CCheckOb::kDispidIncrValue, K::Method, VT_EMPTY, {},
     &ScriptMember<CCheckOb, &CCheckOb::ScriptIncrValue>, nullptr},
    {"Text", CCheckOb::kDispidText, K::Property, VT_BSTR, {}, &ScriptMember<CCheckOb, &CCheckOb::ScriptGetText>,
     &ScriptMember<CCheckOb, &CCheckOb::ScriptPutText>},
    {"AlignTextLeft", CCheckOb::kDispidAlignTextLeft, K::Property, VT_I4, {},
     &ScriptMember<CCaptionBoxOb, &CCaptionBoxOb::ScriptGetAlignTextLeft>,
     &ScriptMember<CCaptionBoxOb, &CCaptionBoxOb::ScriptPutAlignTextLeft>},
    {"RunChange", CCheckOb::kDispidRunChange, K::Method, VT_EMPTY, {},
     &ScriptMember<CCaptionBoxOb, &CCaptionBoxOb::ScriptRunChange>, nullptr},
};

} // namespace

const ScriptMemberTable CCheckOb::memberTable = {&CBmpBtnOb::memberTable, kCheckObMembers};

HRESULT CCheckOb::ScriptGetValue(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nCheck)); }

HRESULT CCheckOb::ScriptPutValue(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    // A value that does not convert leaves the state alone, and the script gets the conversion's
    // error.
    if (SUCCEEDED(hr))
        SetCheckState(value);
    return hr;
}

HRESULT CCheckOb::ScriptIncrValue(ScriptCall& call)
{
    (void)call;
    AdvanceState();
    return S_OK;
}

HRESULT CCheckOb::ScriptGetText(ScriptCall& call) { return call.Return(m_strCaption); }

HRESULT CCheckOb::ScriptPutText(ScriptCall& call)
{
    // The conversion writes straight into the caption; the window follows only when it succeeded.
    const HRESULT hr = ScriptToString(call.Value(), &m_strCaption);
    if (SUCCEEDED(hr))
        if (IControlPeer* window = GetWindow())
            window->SetWindowText(m_strCaption);
    return hr;
}

