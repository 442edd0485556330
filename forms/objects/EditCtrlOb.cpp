#include "forms/objects/EditCtrlOb.h"

#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/RectOb.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/DataExchange.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ScreenDC.h"
#include "platform/interpreter/ValueOps.h"

#include <utility>

IMPLEMENT_SERIAL(CEditCtrlL0, CHyperCtrl, 0)
IMPLEMENT_SERIAL(CEditCtrlOb, CEditCtrlL0, 0)

namespace {

// The style bits each field may give the window: what a damaged file holds
// beyond them never reaches the window.
constexpr DWORD kCaseBits = CEditCtrlL0::kStyleLowerCase | CEditCtrlL0::kStyleUpperCase | CEditCtrlL0::kStylePassword;
constexpr DWORD kAlignmentBits = 0x3;

// Raises the view's busy flag for the scope: what the window reports of a
// change the object makes itself is no user's change.
class BusyScope {
public:
    explicit BusyScope(CFormSite* site) : m_view(site), m_previous(site ? site->Running().SetBusy(TRUE) : 0) {}
    ~BusyScope()
    {
        if (m_view)
            m_view->Running().SetBusy(m_previous);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CFormSite* m_view;
    int m_previous;
};

} // namespace

CEditCtrlL0::CEditCtrlL0() = default;

// --- Archive -------------------------------------------------------------------------------------

void CEditCtrlL0::Serialize(CArchive& ar)
{
    CHyperCtrl::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 2);
    if (ar.IsStoring()) {
        tag.Write();
        ar << m_strText << static_cast<LONG>(m_bUseColors) << static_cast<DWORD>(m_crBack)
           << static_cast<DWORD>(m_crFore);
        m_font.Serialize(ar);
        ar << static_cast<LONG>(m_nValueId) << static_cast<LONG>(m_bHelpButton) << static_cast<LONG>(m_nAccelerator)
           << static_cast<LONG>(m_nCaseOrPassword) << static_cast<LONG>(m_nAlignment)
           << static_cast<LONG>(m_nBorderDrawn) << static_cast<LONG>(m_nReadOnly);
        return;
    }
    const BOOL tagged = tag.Read();
    const int version = tag.GetVersion();
    auto readInt = [&ar](int& member) {
        LONG value = 0;
        ar >> value;
        member = value;
    };
    ar >> m_strText;
    if (version >= 2) {
        readInt(m_bUseColors);
        DWORD back = 0, fore = 0;
        ar >> back >> fore;
        m_crBack = back;
        m_crFore = fore;
    }
    m_font.Serialize(ar);
    readInt(m_nValueId);
    readInt(m_bHelpButton);
    readInt(m_nAccelerator);
    if (tagged) {
        readInt(m_nCaseOrPassword);
        readInt(m_nAlignment);
        readInt(m_nBorderDrawn);
    }
    if (version >= 1)
        readInt(m_nReadOnly);
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CEditCtrlL0::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperCtrl::CreateProperty(propertyId, context))
        return made;
    auto combo = [&](int& member, std::initializer_list<std::pair<UINT, int>> choices, BOOL atOnce) {
        auto* prop = new CPropCombo(member, propertyId);
        if (context)
            for (const auto& choice : choices)
                prop->AddChoiceId(choice.first, choice.second);
        prop->m_bApplyOnChange = atOnce;
        return prop;
    };
    const std::initializer_list<std::pair<UINT, int>> yesNo = {{kIdsChoiceNo, 0}, {kIdsChoiceYes, 1}};
    switch (propertyId) {
    case kIdsPropAccelerator: {
        auto* prop = new CPropCombo(m_nAccelerator, propertyId);
        if (context)
            FillAcceleratorChoices(prop);
        return prop;
    }
    case kIdsPropAlignment:
        return combo(m_nAlignment, {{kIdsAlignmentLeft, 0}, {kIdsAlignmentCenter, 1}, {kIdsAlignmentRight, 2}}, TRUE);
    case kIdsPropReadOnly: return combo(m_nReadOnly, {{kIdsChoiceNo, 0}, {kIdsChoiceYes, kStyleReadOnly}}, FALSE);
    case kIdsPropBorderDrawn: return combo(m_nBorderDrawn, {{kIdsChoiceNo, 0}, {kIdsChoiceYes, kStyleBorder}}, TRUE);
    case kIdsPropCaseOrPassword: {
        auto* prop = new CPropCombo(m_nCaseOrPassword, propertyId);
        if (context) {
            prop->AddChoice("0 - None", 0);
            prop->AddChoice("1 - Lower Case", kStyleLowerCase);
            prop->AddChoice("2 - Upper Case", kStyleUpperCase);
            prop->AddChoice("3 - Password", kStylePassword);
        }
        return prop;
    }
    case kIdsPropUseColors: return combo(m_bUseColors, yesNo, TRUE);
    case kIdsPropText: {
        auto* prop = new CPropStr(m_strText, propertyId, FALSE, 0);
        prop->m_bApplyOnChange = TRUE;
        return prop;
    }
    default: return nullptr;
    }
}

void CEditCtrlL0::GetProperties(CObArray& list, int context)
{
    CHyperCtrl::GetProperties(list, context);
    for (UINT id : {kIdsPropAccelerator, kIdsPropAlignment, kIdsPropReadOnly, kIdsPropBorderDrawn,
                    kIdsPropCaseOrPassword, kIdsPropUseColors, kIdsPropText})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CEditCtrlL0::CopyFrom(CHyperBaseOb* source)
{
    CHyperCtrl::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CEditCtrlL0, source);
    if (!other)
        return;
    m_nMinHeight = other->m_nMinHeight;
    m_strText = other->m_strText;
    m_bUseColors = other->m_bUseColors;
    m_nAccelerator = other->m_nAccelerator;
    m_nReadOnly = other->m_nReadOnly;
    m_nBorderDrawn = other->m_nBorderDrawn;
    m_nCaseOrPassword = other->m_nCaseOrPassword;
    m_nAlignment = other->m_nAlignment;
    m_bHelpButton = other->m_bHelpButton;
    m_nValueId = other->m_nValueId;
}

// --- Sizes and geometry -----------------------------------------------------------------------------

CFont* CEditCtrlL0::MakeFontAndSizes(CDC* dc, CFont& font)
{
    LOGFONT lf;
    GetLogFont(&lf, TRUE);
    font.CreateFontIndirect(&lf);
    CFont* old = dc->SelectObject(&font);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    m_nLineHeight = tm.tmHeight + 2;
    m_nMinHeight = m_nLineHeight + kScrollBarSize * (HasHorizontalScroll() ? 1 : 0) +
                   (m_nBorderDrawn == kStyleBorder ? 8 : 4);
    const int minWidth = kScrollBarSize * (HasVerticalScroll() ? 1 : 0) + 4 * tm.tmMaxCharWidth;
    Geo().m_sizeMin = CSize(minWidth, m_nMinHeight);
    return old;
}

void CEditCtrlL0::ComputeSizes()
{
    CScreenDC dc;
    CFont font;
    CFont* old = MakeFontAndSizes(&dc, font);
    dc.SelectObject(old);
}

void CEditCtrlL0::InitNew()
{
    const CRect place(0, 0, 100, 24);
    SetPosition(&place);
    CHyperCtrl::InitNew();
    ComputeSizes();
}

int CEditCtrlL0::OnResizing(int handle, RECT* proposed)
{
    const int minHeight = Geo().m_sizeMin.cy;
    if (proposed->bottom - proposed->top == minHeight)
        return TRUE;
    if (m_nLineCount >= 2)
        return FALSE;
    if (proposed->bottom - proposed->top < minHeight) {
        switch (handle) {
        case 0:
        case 1:
        case 4: proposed->top = proposed->bottom - minHeight; break;
        case 2:
        case 3:
        case 6: proposed->bottom = proposed->top + minHeight; break;
        default: break;
        }
    }
    return FALSE;
}

void CEditCtrlL0::OnFontChanged()
{
    const int before = Geo().m_sizeMin.cy;
    auto font = std::make_unique<CFont>();
    {
        CScreenDC dc;
        CFont* old = MakeFontAndSizes(&dc, *font);
        dc.SelectObject(old);
    }
    // The window takes the new font before the old one goes.
    if (IControlPeer* window = GetWindow(); window && window->GetSafeHwnd())
        window->SetFont(font.get(), TRUE);
    m_pFont = std::move(font);
    const int change = Geo().m_sizeMin.cy - before;
    if (change == 0)
        return;
    InvalidateSelection();
    CRect r = GetDrawRect();
    r.bottom += change;
    SetPosition(&r);
    OnUpdate(TRUE, FALSE);
}

void CEditCtrlL0::GetObjectRect(RECT* out, CDC* dc)
{
    GetDrawRect(out, dc);
    if (m_bHelpButton == 1)
        out->right -= kHelpButtonWidth;
}

void CEditCtrlL0::BuildHotSpots()
{
    ResetHelpHotSpot(m_bHelpButton);
    CHyperCtrl::BuildHotSpots();
}

void CEditCtrlL0::OnUpdate(BOOL redraw, int hint)
{
    CHyperCtrl::OnUpdate(redraw, hint);
    if (IsInDesignMode()) {
        const CRect r = GetDrawRect();
        SetPosition(&r);
    }
}

// --- Text and colours ---------------------------------------------------------------------------------

void CEditCtrlL0::SetText(const char* text)
{
    const CString value = CString::FromAnsi(text ? text : "");
    if (m_strText.IsEmpty() && value == GetObjectCode())
        return;
    m_strText = value;
}

BOOL CEditCtrlL0::GetBackColor(COLORREF* out)
{
    if (out)
        *out = m_bUseColors && m_crBack != static_cast<COLORREF>(-1) ? m_crBack : GetSysColor(COLOR_WINDOW);
    return TRUE;
}

CString CEditCtrlL0::FormatValue(const CString& text)
{
    CString trimmed = text;
    // Trailing spaces and tabs go, never the first character.
    int length = trimmed.GetLength();
    while (length > 1 && (trimmed[length - 1] == ' ' || trimmed[length - 1] == '\t'))
        --length;
    return trimmed.Left(length);
}

// --- The window ---------------------------------------------------------------------------------

DWORD CEditCtrlL0::GetScrollStyle() { return static_cast<DWORD>(m_nHScroll | m_nVScroll); }

DWORD CEditCtrlL0::GetWindowStyle()
{
    const DWORD scroll = GetScrollStyle() & static_cast<DWORD>(kStyleHScroll | kStyleVScroll | kStyleAutoHScroll |
                                                              kStyleAutoVScroll | kStyleMultiLine | kStyleWantReturn);
    DWORD style = CHyperCtrl::GetWindowStyle() | (static_cast<DWORD>(m_nReadOnly) & kStyleReadOnly) |
                  (static_cast<DWORD>(m_nBorderDrawn) & kStyleBorder) |
                  (static_cast<DWORD>(m_nCaseOrPassword) & kCaseBits) |
                  (static_cast<DWORD>(m_nAlignment) & kAlignmentBits) | scroll;
    // Only a multi-line edit window aligns its text.
    if (m_nLineCount == 1 && m_nAlignment != 0)
        style |= kStyleMultiLine | kStyleWantReturn;
    return style;
}

std::unique_ptr<IControlPeer> CEditCtrlL0::NewControlWnd() { return MakeEditWindow(kFilterFormat); }

std::unique_ptr<IControlPeer> CEditCtrlL0::MakeEditWindow(WORD format)
{
    return MakeControlPeer(CFormWindowSite::kEditWindow, format);
}

BOOL CEditCtrlL0::IsWindowNeeded()
{
    CFormSite* site = GetSite();
    return site && !site->Is(CFormSite::kDesigning);
}

BOOL CEditCtrlL0::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    DestroyControlWindow();
    m_pFont.reset();
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kWindowed))
        return FALSE;
    auto font = std::make_unique<CFont>();
    {
        CScreenDC dc;
        CFont* old = MakeFontAndSizes(&dc, *font);
        dc.SelectObject(old);
    }
    m_pFont = std::move(font);
    std::unique_ptr<IControlPeer> edit = NewControlWnd();
    const UINT id = site->Running().AllocControlId(this);
    const DWORD style = CombineStyle(GetWindowStyle(), removeStyle, addStyle);
    const CRect r = GetWindowRectInView();
    const DWORD exStyle = m_nBorderDrawn ? WS_EX_CLIENTEDGE : 0;
    if (!edit || !edit->Create(exStyle, style, r, id))
        return FALSE;
    IControlPeer* made = edit.get();
    SetControlWindow(std::move(edit));
    BusyScope busy(site);
    made->SetFont(m_pFont.get(), TRUE);
    made->SetWindowText(m_strText);
    return TRUE;
}

CString CEditCtrlL0::GetWindowText() const
{
    CString text;
    if (IControlPeer* window = GetWindow(); window && window->GetSafeHwnd())
        window->GetWindowText(text);
    return text;
}

BOOL CEditCtrlL0::SetWindowText(const CString& text)
{
    IControlPeer* window = GetWindow();
    if (!window || !window->GetSafeHwnd())
        return FALSE;
    {
        // The window's own change notice is not heard: the object tells itself once.
        BusyScope busy(GetSite());
        window->SetWindowText(text);
    }
    OnControlCommand(static_cast<UINT>(window->GetDlgCtrlID()), kNotifyChange);
    return TRUE;
}

int CEditCtrlL0::OnControlCommand(UINT id, UINT code)
{
    (void)id;
    if (code != kNotifyChange)
        return static_cast<int>(code);
    m_strText = GetWindowText();
    if (CFormSite* site = GetSite())
        site->OnObjectEvent(CFormSite::kValueChanged, this);
    return 0;
}

void CEditCtrlL0::ResetBindings(BOOL clear)
{
    if (clear) {
        if (IControlPeer* window = GetWindow(); window && window->GetSafeHwnd())
            m_strText = GetWindowText();
    } else {
        RecreateControl();
    }
    CHyperCtrl::ResetBindings(clear);
}

// --- Design image ---------------------------------------------------------------------------------

int CEditCtrlL0::GetWidthForText(const CString& text)
{
    CScreenDC dc;
    LOGFONT lf;
    GetLogFont(&lf, TRUE);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    CRect extent(0, 0, 0, 0);
    dc.DrawText(text, &extent, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    dc.SelectObject(old);
    // What the design image takes around its text, from the outside in.
    int frame = 2 * kTextInset + 1;
    if (m_nBorderDrawn == kStyleBorder)
        frame += 2 * kBorderInset;
    if (HasVerticalScroll())
        frame += GetSystemMetrics(SM_CXVSCROLL);
    if (m_bHelpButton == 1)
        frame += kHelpButtonWidth;
    return extent.Width() + frame;
}

void CEditCtrlL0::DrawDesignImage(CDC* dc)
{
    COLORREF back = 0, fore = 0;
    GetBackColor(&back);
    GetForeColor(&fore);
    CRect r;
    GetObjectRect(&r, dc);
    if (m_nBorderDrawn == kStyleBorder) {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        dc->Draw3dRect(&r, face, face);
        r.DeflateRect(1, 1);
        dc->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
        r.DeflateRect(kBorderInset - 1, kBorderInset - 1);
    }
    dc->FillSolidRect(&r, back);

    CFont font;
    CFont* oldFont = MakeFontAndSizes(dc, font);
    const COLORREF oldColour = dc->SetTextColor(HasValue() ? fore : GetSysColor(COLOR_BTNTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    DrawScrollBarImages(dc, &r, HasHorizontalScroll(), HasVerticalScroll());
    r.DeflateRect(kTextInset, kTextInset);
    r.right -= 1;
    const UINT align = m_nAlignment == 1 ? DT_CENTER : m_nAlignment == 2 ? DT_RIGHT : DT_LEFT;
    const UINT format = align | DT_BOTTOM | DT_WORDBREAK | DT_NOPREFIX;
    CRect text = r;
    dc->DrawText(m_strText, &text, format);

    m_rcText2 = r;
    if (m_nLineCount == 1)
        m_rcText2.bottom = m_rcText2.top + m_nLineHeight;
    if (m_strText.IsEmpty()) {
        m_rcText = r;
        m_rcText.right = m_rcText.left + r.Width() / 4;
        m_rcText.bottom = m_rcText.top + m_nLineHeight;
    } else {
        CRect extent = r;
        dc->DrawText(m_strText, &extent, format | DT_CALCRECT);
        extent.IntersectRect(extent, r);
        const int free = r.Width() - extent.Width();
        if (m_nAlignment == 1)
            extent.OffsetRect(free / 2, 0);
        else if (m_nAlignment == 2)
            extent.OffsetRect(free, 0);
        m_rcText = extent;
    }

    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

// --- The bound edit box ---------------------------------------------------------------------------------

CPropOb* CEditCtrlOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CEditCtrlL0::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropHelpHotButton: {
        auto* prop = new CPropCombo(m_bHelpButton, propertyId);
        if (context) {
            prop->AddChoiceId(kIdsChoiceNo, 0);
            prop->AddChoiceId(kIdsChoiceYes, 1);
        }
        prop->m_bApplyOnChange = TRUE;
        return prop;
    }
    case kIdsPropValueID:
        return new CPropRtDb(m_nValueId, propertyId, context ? GetSite() : nullptr, m_nClassFlag,
                             static_cast<DWORD>(GetValueType()));
    default: return nullptr;
    }
}

void CEditCtrlOb::GetProperties(CObArray& list, int context)
{
    CEditCtrlL0::GetProperties(list, context);
    for (UINT id : {kIdsPropHelpHotButton, kIdsPropValueID})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CEditCtrlOb::ResetBindings(BOOL clear)
{
    if (clear)
        m_pVariable = nullptr;
    CEditCtrlL0::ResetBindings(clear);
}

BOOL CEditCtrlOb::IsWindowEnabledNow() const
{
    IControlPeer* window = GetWindow();
    return window && window->GetSafeHwnd() && window->IsWindowEnabled();
}

void CEditCtrlOb::PrepareRun()
{
    CEditCtrlL0::PrepareRun();
    m_pVariable = nullptr;
    if (CHyperServer* server = GetServer())
        m_pVariable = server->FindVariable(static_cast<WORD>(m_nValueId), GetLocalsBase());
    BOOL enabled = IsEnabledAndShown();
    IControlPeer* window = GetWindow();
    const BOOL hasWindow = window && window->GetSafeHwnd();
    if (m_pVariable) {
        CString value;
        m_pVariable->FormatValue(&value, "");
        m_strText = FormatValue(value);
        if (hasWindow && GetWindowText() != m_strText) {
            BusyScope busy(GetSite());
            window->SetWindowText(m_strText);
        }
        // A disabled box stays disabled; a variable the user may not change disables it.
        enabled = enabled && m_pVariable->CanUseGUI();
    }
    if (hasWindow)
        window->EnableWindow(enabled);
}

BOOL CEditCtrlOb::ExchangeData(IDataExchange* dx)
{
    if (!CEditCtrlL0::ExchangeData(dx))
        return FALSE;
    if (!m_pVariable)
        return TRUE;
    // Loading, or a window the user cannot type into, has nothing to check.
    if (!dx->m_bSaveAndValidate || !IsWindowEnabledNow())
        return TRUE;
    // String variables accept any text; the other types are checked by their boxes.
    return TRUE;
}

int CEditCtrlOb::OnRunIdle(IDataExchange* dx)
{
    const int result = CEditCtrlL0::OnRunIdle(dx);
    if (!dx->m_bSaveAndValidate || !m_pVariable || !IsWindowEnabledNow())
        return result;
    // What the window holds is what the user sees, whichever notice reached the object.
    m_strText = GetWindowText();
    CString current;
    m_pVariable->FormatValue(&current, "");
    if (current == m_strText)
        return 0;
    auto* settable = dynamic_cast<CVarSet*>(m_pVariable);
    if (!settable)
        return 0;
    settable->ParseValue(static_cast<LPCTSTR>(m_strText));
    return m_pVariable->GetSetterCookie();
}

int CEditCtrlOb::OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message)
{
    (void)hotSpot, (void)x, (void)y;
    return OpenValueHelp(id, message, m_nValueId);
}

// --- Script members ---------------------------------------------------------------------------------------

namespace {

constexpr ScriptParam kEditTextParam[] = {{VT_BSTR, "Text"}};

constexpr ScriptMemberEntry kEditL0Members[] = {
    {"GetWindowText", CEditCtrlL0::kDispidGetWindowText, ScriptMemberKind::Method, VT_BSTR, {},
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptGetWindowText>, nullptr},
    {"SetWindowText", CEditCtrlL0::kDispidSetWindowText, ScriptMemberKind::Method, VT_EMPTY, kEditTextParam,
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptSetWindowText>, nullptr},
    {"Accelerator", CEditCtrlL0::kDispidAccelerator, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptGetAccelerator>,
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptPutAccelerator>},
    {"UseColors", CEditCtrlL0::kDispidUseColors, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptGetUseColors>,
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptPutUseColors>},
    {"BorderDrawn", CEditCtrlL0::kDispidBorderDrawn, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptGetBorderDrawn>,
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptPutBorderDrawn>},
    {"Text", CEditCtrlL0::kDispidText, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptGetWindowText>,
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptPutText>},
    {"RunChange", CEditCtrlL0::kDispidRunChange, ScriptMemberKind::Method, VT_EMPTY, {},
     &ScriptMember<CEditCtrlL0, &CEditCtrlL0::ScriptRunChange>, nullptr},
};

constexpr ScriptMemberEntry kEditObMembers[] = {
    {"ValueID", CEditCtrlOb::kDispidValueID, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CEditCtrlOb, &CEditCtrlOb::ScriptGetValueID>,
     &ScriptMember<CEditCtrlOb, &CEditCtrlOb::ScriptPutValueID>},
};

} // namespace

const ScriptMemberTable CEditCtrlL0::memberTable = {&CHyperCtrl::memberTable, kEditL0Members};
const ScriptMemberTable CEditCtrlOb::memberTable = {&CEditCtrlL0::memberTable, kEditObMembers};

HRESULT CEditCtrlL0::ScriptGetWindowText(ScriptCall& call) { return call.Return(GetWindowText()); }

HRESULT CEditCtrlL0::ScriptSetWindowText(ScriptCall& call)
{
    if (call.ArgCount() < 1)
        return DISP_E_BADPARAMCOUNT;
    CString text;
    const HRESULT hr = ScriptToString(call.ArgValue(0), &text);
    if (SUCCEEDED(hr))
        SetWindowText(text);
    return hr;
}

HRESULT CEditCtrlL0::ScriptPutText(ScriptCall& call)
{
    CString text;
    const HRESULT hr = ScriptToString(call.Value(), &text);
    if (SUCCEEDED(hr))
        SetWindowText(text);
    return hr;
}

HRESULT CEditCtrlL0::ScriptGetAccelerator(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nAccelerator)); }

HRESULT CEditCtrlL0::ScriptPutAccelerator(ScriptCall& call)
{
    LONG key = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &key);
    if (FAILED(hr))
        return hr;
    CFormSite* site = GetSite();
    // The old key stops leading here; another object's stays its own.
    if (site && m_nAccelerator != 0 && site->Running().ObjectFromAccelerator(static_cast<UINT>(m_nAccelerator)) == this)
        site->Running().RegisterAccelerator(static_cast<UINT>(m_nAccelerator), nullptr);
    m_nAccelerator = key;
    if (site && key != 0)
        site->Running().RegisterAccelerator(static_cast<UINT>(key), this);
    return S_OK;
}

HRESULT CEditCtrlL0::ScriptGetUseColors(ScriptCall& call) { return call.Return(static_cast<LONG>(m_bUseColors)); }

HRESULT CEditCtrlL0::ScriptPutUseColors(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    m_bUseColors = value;
    OnUpdate(TRUE, FALSE);
    if (IControlPeer* window = GetWindow(); window && window->GetSafeHwnd())
        window->Invalidate(TRUE);
    return S_OK;
}

HRESULT CEditCtrlL0::ScriptGetBorderDrawn(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nBorderDrawn)); }

HRESULT CEditCtrlL0::ScriptPutBorderDrawn(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    m_nBorderDrawn = value;
    OnUpdateStyle();
    return S_OK;
}

HRESULT CEditCtrlL0::ScriptRunChange(ScriptCall& call)
{
    (void)call;
    if (CFormSite* site = GetSite())
        site->Running().RunEventProcedure(&m_bvClick, nullptr);
    return S_OK;
}

HRESULT CEditCtrlOb::ScriptGetValueID(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nValueId)); }

HRESULT CEditCtrlOb::ScriptPutValueID(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    m_nValueId = value;
    CFormSite* site = GetSite();
    BusyScope busy(site);
    PrepareRun();
    return S_OK;
}
