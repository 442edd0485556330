/*
 * Implements a native control for the tests, with its type description and its registry entry. A
 * script call reaches a handler through the member table; a handler such as Count asks the call
 * whether it is a put, converts the value, stores it and reports the change. The same fields feed
 * the drawing and the saved state, and typed characters edit the caption. The dispatch ids tie the
 * member table to the type description, so a new member needs an entry in both.
 */
#include "tests/support/formmodel/TestNativeControl.h"

#include "forms/kit/ControlTypeInfo.h"
#include "forms/kit/NativeControlRegistry.h"

#include "platform/core/Archive.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/WinDefs.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <cstring>

namespace vtest {

namespace {

// Read as a COLORREF, whose lowest byte is red: red 255, green 255, blue 192.
constexpr LONG kDefaultBackColor = 0x00C0FFFF;
// A colour with this bit set is not a plain RGB value; DrawContent then paints with the ambient
// back colour instead. The cast is there because the unsigned value lies above the largest
// positive LONG.
constexpr LONG kSystemColourBit = static_cast<LONG>(0x80000000u);

// GUIDs of the control's own types.
constexpr GUID kIidTestCtrl = {0x6E0C8A52, 0x3D2B, 0x4F7A, {0x9C, 0x1E, 0x5B, 0x4D, 0x3A, 0x2F, 0x1E, 0x60}};
constexpr GUID kIidTestEvents = {0x6E0C8A53, 0x3D2B, 0x4F7A, {0x9C, 0x1E, 0x5B, 0x4D, 0x3A, 0x2F, 0x1E, 0x60}};
constexpr GUID kGuidTestStyle = {0x6E0C8A54, 0x3D2B, 0x4F7A, {0x9C, 0x1E, 0x5B, 0x4D, 0x3A, 0x2F, 0x1E, 0x60}};

// Binds a handler at compile time, so that a table row needs no more than the handler's name.
template <HRESULT (CTestNativeControl::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn M = ScriptMember<CTestNativeControl, Fn>;

// A property that can be written has the same handler in its get and put slots, and the handler
// tells the two apart with IsPut. Version and Reset have a null put slot. Hidden, _Underscore and
// Nothing share Plain, because only their descriptions matter.
const ScriptMemberEntry kMembers[] = {
    {"Caption", DISPID_CAPTION, ScriptMemberKind::Property, VT_BSTR, {}, M<&CTestNativeControl::Caption>,
     M<&CTestNativeControl::Caption>},
    {"BackColor", DISPID_BACKCOLOR, ScriptMemberKind::Property, VT_I4, {}, M<&CTestNativeControl::BackColor>,
     M<&CTestNativeControl::BackColor>},
    {"Count", CTestNativeControl::kDispidCount, ScriptMemberKind::Property, VT_I2, {}, M<&CTestNativeControl::Count>,
     M<&CTestNativeControl::Count>},
    {"Ratio", CTestNativeControl::kDispidRatio, ScriptMemberKind::Property, VT_R8, {}, M<&CTestNativeControl::Ratio>,
     M<&CTestNativeControl::Ratio>},
    {"Checked", CTestNativeControl::kDispidChecked, ScriptMemberKind::Property, VT_BOOL, {},
     M<&CTestNativeControl::Checked>, M<&CTestNativeControl::Checked>},
    {"Style", CTestNativeControl::kDispidStyle, ScriptMemberKind::Property, VT_I4, {}, M<&CTestNativeControl::Style>,
     M<&CTestNativeControl::Style>},
    {"Font", DISPID_FONT, ScriptMemberKind::Property, VT_DISPATCH, {}, M<&CTestNativeControl::Font>,
     M<&CTestNativeControl::Font>},
    {"Picture", DISPID_PICTURE, ScriptMemberKind::Property, VT_DISPATCH, {}, M<&CTestNativeControl::Picture>,
     M<&CTestNativeControl::Picture>},
    {"Locked", CTestNativeControl::kDispidLocked, ScriptMemberKind::Property, VT_I4, {},
     M<&CTestNativeControl::Locked>, M<&CTestNativeControl::Locked>},
    {"Hidden", CTestNativeControl::kDispidHidden, ScriptMemberKind::Property, VT_I4, {}, M<&CTestNativeControl::Plain>,
     M<&CTestNativeControl::Plain>},
    {"_Underscore", CTestNativeControl::kDispidUnderscore, ScriptMemberKind::Property, VT_I4, {},
     M<&CTestNativeControl::Plain>, M<&CTestNativeControl::Plain>},
    {"Nothing", CTestNativeControl::kDispidNothing, ScriptMemberKind::Property, VT_I4, {},
     M<&CTestNativeControl::Plain>, M<&CTestNativeControl::Plain>},
    {"Version", CTestNativeControl::kDispidVersion, ScriptMemberKind::Property, VT_I4, {},
     M<&CTestNativeControl::Version>, nullptr},
    {"Reset", CTestNativeControl::kDispidReset, ScriptMemberKind::Method, VT_EMPTY, {},
     M<&CTestNativeControl::Reset>, nullptr},
};

// The structure starts zeroed and the copy stops one byte short of the array, so the face name
// stays terminated. The negative height asks for characters 11 units high, not for a cell of that
// height.
LOGFONT DefaultFont()
{
    LOGFONT lf{};
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    std::strncpy(lf.lfFaceName, "DejaVu Sans", sizeof lf.lfFaceName - 1);
    return lf;
}

} // namespace

const ScriptMemberTable CTestNativeControl::memberTable = {&CScriptObjectBase::memberTable, kMembers};

// InitNew tests m_pPicture before releasing it, so that member must already be null when this body
// runs.
CTestNativeControl::CTestNativeControl() { InitNew(); }

CTestNativeControl::~CTestNativeControl()
{
    if (m_pPicture)
        m_pPicture->Release();
}

// Also serves Reset on a control in use, which is why a held picture is released here before the
// pointer is cleared.
void CTestNativeControl::InitNew()
{
    m_strCaption = "Test";
    m_nBackColor = kDefaultBackColor;
    m_nCount = 0;
    m_dRatio = 0.5;
    m_bChecked = FALSE;
    m_nStyle = 0;
    m_font = DefaultFont();
    if (m_pPicture)
        m_pPicture->Release();
    m_pPicture = nullptr;
}

// Reads into locals and assigns the members only after all checks pass, so a refused record leaves
// the control as it was. The picture is not part of the record and keeps its value.
BOOL CTestNativeControl::ReadState(CArchive& ar)
{
    DWORD mark = 0;
    WORD version = 0;
    ar >> mark >> version;
    // Checked before the other fields are read, since their layout is known only for this mark and
    // version.
    if (mark != kStateMark || version != kStateVersion)
        return FALSE;
    CString caption, face;
    LONG back = 0, style = 0, height = 0, weight = 0;
    SHORT count = 0;
    double ratio = 0;
    BYTE checked = 0, italic = 0, underline = 0, strike = 0, charset = 0;
    ar >> caption >> back >> count >> ratio >> checked >> style;
    ar >> height >> weight >> italic >> underline >> strike >> charset >> face;
    // The limits themselves are accepted: style 2 and weight 1000 pass, style 3 and weight 1001
    // are refused. The style range matches the one the Style property enforces.
    if (style < 0 || style > 2 || weight < 0 || weight > 1000 || height < -1000 || height > 1000)
        return FALSE;
    m_strCaption = caption;
    m_nBackColor = back;
    m_nCount = count;
    m_dRatio = ratio;
    m_bChecked = checked != 0;
    m_nStyle = style;
    // Clearing the whole structure resets the font fields the record does not hold, such as the
    // width, and leaves the terminating zero that strncpy may not write for a long face name.
    m_font = LOGFONT{};
    m_font.lfHeight = height;
    m_font.lfWeight = weight;
    m_font.lfItalic = italic;
    m_font.lfUnderline = underline;
    m_font.lfStrikeOut = strike;
    m_font.lfCharSet = charset;
    std::strncpy(m_font.lfFaceName, face.GetString(), sizeof m_font.lfFaceName - 1);
    return TRUE;
}

// The order and the width of each value must match ReadState exactly. A changed layout needs a new
// kStateVersion, or records written earlier would be read into the wrong fields.
void CTestNativeControl::WriteState(CArchive& ar)
{
    ar << kStateMark << kStateVersion;
    ar << m_strCaption << m_nBackColor << m_nCount << m_dRatio << static_cast<BYTE>(m_bChecked ? 1 : 0) << m_nStyle;
    // The casts fix height and weight to the LONG that ReadState extracts, whatever type the
    // LOGFONT members have.
    ar << static_cast<LONG>(m_font.lfHeight) << static_cast<LONG>(m_font.lfWeight) << m_font.lfItalic
       << m_font.lfUnderline << m_font.lfStrikeOut << m_font.lfCharSet << CString::FromAnsi(m_font.lfFaceName);
}

// The count rises only for calls that have a device context. Background, frame, picture and
// caption are painted in that order, so the caption ends up on top.
void CTestNativeControl::DrawContent(CDC* dc, const RECT& bounds)
{
    if (!dc)
        return;
    ++m_nDrawCount;
    CRect r(bounds);
    const COLORREF back = (m_nBackColor & kSystemColourBit) ? GetAmbientBackColor() : static_cast<COLORREF>(m_nBackColor);
    dc->FillSolidRect(&r, back);
    CBrush frame(RGB(0, 0, 128));
    dc->FrameRect(&r, &frame);
    if (m_pPicture)
        m_pPicture->Render(dc, r);
    CFont font;
    font.CreateFontIndirect(&m_font);
    // The old font, background mode and text colour are kept and put back below. The font must be
    // deselected before the local CFont is destroyed at the end of the method, or the context
    // would be left with a deleted object.
    CFont* old = dc->SelectObject(&font);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF colour = dc->SetTextColor(RGB(0, 0, 0));
    dc->DrawText(m_strCaption, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(colour);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

// TRUE means the message was used up. A button release outside user mode matches none of the
// branches and gives FALSE, so no Click is fired in the designer.
BOOL CTestNativeControl::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP && GetAmbientUserMode()) {
        FireEvent(DISPID_CLICK, {ScriptValue(static_cast<LONG>(GET_X_LPARAM(lParam))),
                                 ScriptValue(static_cast<LONG>(GET_Y_LPARAM(lParam)))});
        return TRUE;
    }
    if (message == WM_LBUTTONDOWN) {
        TakeFocus();
        return TRUE;
    }
    if (message == WM_CHAR) {
        // Typing edits the caption, in the designer while active in place too.
        const char typed = static_cast<char>(wParam);
        // Control characters do not edit: a backspace (8) is below the space (32) and leaves the
        // caption alone, yet still counts as handled and fires KeyPress in user mode.
        if (typed >= ' ') {
            m_strCaption += typed;
            SetModified(DISPID_CAPTION);
            FireEvent(kDispidChanged);
        }
        // Fired after the edit, so a KeyPress procedure already sees the new caption. Going
        // through BYTE keeps the code positive: character 0xE9 arrives as 233, not -23.
        if (GetAmbientUserMode())
            FireEvent(DISPID_KEYPRESS, {ScriptValue(static_cast<SHORT>(static_cast<BYTE>(typed)))});
        return TRUE;
    }
    return FALSE;
}

// --- properties -----------------------------------------------------------------------------------

HRESULT CTestNativeControl::Caption(ScriptCall& call)
{
    if (!call.IsPut())
        return call.Return(ScriptValue(m_strCaption));
    // Converts a copy, so the caller's argument keeps its type; the number 12 becomes the text
    // "12". On failure the caption is untouched and nothing is fired.
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_BSTR)))
        return DISP_E_TYPEMISMATCH;
    m_strCaption = VariantString(v);
    SetModified(DISPID_CAPTION);
    FireEvent(kDispidChanged);
    return S_OK;
}

HRESULT CTestNativeControl::BackColor(ScriptCall& call)
{
    if (!call.IsPut())
        return call.Return(ScriptValue(m_nBackColor));
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_I4)))
        return DISP_E_TYPEMISMATCH;
    m_nBackColor = v.lVal;
    SetModified(DISPID_BACKCOLOR);
    return S_OK;
}

HRESULT CTestNativeControl::Count(ScriptCall& call)
{
    if (!call.IsPut())
        return call.Return(ScriptValue(m_nCount));
    // The conversion checks the 16-bit range: 40000 is refused and the old count stays, while -2
    // is stored.
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_I2)))
        return DISP_E_OVERFLOW;
    m_nCount = v.iVal;
    SetModified(kDispidCount);
    return S_OK;
}

HRESULT CTestNativeControl::Ratio(ScriptCall& call)
{
    if (!call.IsPut())
        return call.Return(ScriptValue(m_dRatio));
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_R8)))
        return DISP_E_TYPEMISMATCH;
    m_dRatio = v.dblVal;
    SetModified(kDispidRatio);
    return S_OK;
}

HRESULT CTestNativeControl::Checked(ScriptCall& call)
{
    // The comparison yields a bool, so the value is built from a truth value and not from the
    // integer that BOOL is.
    if (!call.IsPut())
        return call.Return(ScriptValue(m_bChecked != 0));
    ScriptValue v(call.Value());
    if (FAILED(v.ChangeType(VT_BOOL)))
        return DISP_E_TYPEMISMATCH;
    // A script's True is -1 in a VARIANT; the comparison stores it as 1.
    m_bChecked = v.boolVal != 0;
    SetModified(kDispidChecked);
    return S_OK;
}

HRESULT CTestNativeControl::Style(ScriptCall& call)
{
    if (!call.IsPut())
        return call.Return(ScriptValue(m_nStyle));
    ScriptValue v(call.Value());
    // The value is looked at only once the conversion has succeeded. Both a failed conversion and
    // a number outside 0 to 2 raise error 380 and keep the old style.
    if (FAILED(v.ChangeType(VT_I4)) || v.lVal < 0 || v.lVal > 2)
        return call.RaiseError(380, "Invalid property value");
    m_nStyle = v.lVal;
    SetModified(kDispidStyle);
    return S_OK;
}

HRESULT CTestNativeControl::Font(ScriptCall& call)
{
    if (!call.IsPut()) {
        auto* font = new CControlFont(m_font);
        ScriptValue v(static_cast<IScriptObject*>(font));
        // Gives up the reference that came with new. The ScriptValue must hold one of its own for
        // the font to live on until it is returned.
        font->Release();
        return call.Return(std::move(v));
    }
    // The cast only satisfies VariantDeref's parameter; the value is read, not changed. Following
    // the reference lets a variable passed by reference work like a plain value.
    const VARIANT& value = VariantDeref(const_cast<VARIANT&>(call.Value()));
    CControlFont* font = value.vt == VT_DISPATCH ? CControlFont::FromDispatch(value.pdispVal) : nullptr;
    if (!font)
        return DISP_E_TYPEMISMATCH;
    m_font = font->GetLogFont();
    SetModified(DISPID_FONT);
    return S_OK;
}

HRESULT CTestNativeControl::Picture(ScriptCall& call)
{
    if (!call.IsPut()) {
        // Without a picture the script gets an empty picture object, not a null one. With one it
        // gets a duplicate, so the control's own pointer is never handed out.
        CControlPicture* picture = m_pPicture ? m_pPicture->Duplicate() : new CControlPicture;
        ScriptValue v(static_cast<IScriptObject*>(picture));
        picture->Release();
        return call.Return(std::move(v));
    }
    const VARIANT& value = VariantDeref(const_cast<VARIANT&>(call.Value()));
    CControlPicture* picture = value.vt == VT_DISPATCH ? CControlPicture::FromDispatch(value.pdispVal) : nullptr;
    // A null object is allowed and clears the picture; an object that is not a picture is refused
    // before the held one is released.
    if (value.vt != VT_DISPATCH || (value.pdispVal && !picture))
        return DISP_E_TYPEMISMATCH;
    if (m_pPicture)
        m_pPicture->Release();
    // A picture of type kNone is stored as null, so DrawContent needs only the pointer test and a
    // later get makes a new empty picture.
    m_pPicture = picture && picture->GetType() != CControlPicture::kNone ? picture->Duplicate() : nullptr;
    SetModified(DISPID_PICTURE);
    return S_OK;
}

// The type description lists this as an ordinary writable property, so the refusal shows only when
// a put is tried.
HRESULT CTestNativeControl::Locked(ScriptCall& call)
{
    if (!call.IsPut())
        return call.Return(ScriptValue(static_cast<LONG>(1)));
    return call.RaiseError(383, "Property is read-only");
}

// Reads as 0 and accepts a put without storing it, converting it or reporting a change.
HRESULT CTestNativeControl::Plain(ScriptCall& call)
{
    if (!call.IsPut())
        return call.Return(ScriptValue(static_cast<LONG>(0)));
    return S_OK;
}

HRESULT CTestNativeControl::Version(ScriptCall& call) { return call.Return(ScriptValue(static_cast<LONG>(kStateVersion))); }

HRESULT CTestNativeControl::Reset(ScriptCall& call)
{
    (void)call;
    InitNew();
    // DISPID_UNKNOWN reports a change that is not tied to one property, as Reset sets them all.
    SetModified(DISPID_UNKNOWN);
    return S_OK;
}

// --- type information and registration ---------------------------------------------------------------

std::shared_ptr<const CControlTypeInfo> MakeTestNativeControlTypeInfo()
{
    auto info = std::make_shared<CControlTypeInfo>();
    // The aliases and the enumeration are added under the names that User and PointerToUser refer
    // to below, so the spelling must agree.
    ControlUserTypeDesc& colour = info->AddUserType("OLE_COLOR", kGuidOleColor, TKIND_ALIAS);
    colour.aliasOf = ControlTypeDesc(VT_UI4);
    ControlUserTypeDesc& style = info->AddUserType("TestStyle", kGuidTestStyle, TKIND_ENUM);
    // These three constants cover exactly the values that Style accepts.
    style.AddConstant("tsFlat", ScriptValue(static_cast<LONG>(0)));
    style.AddConstant("tsRaised", ScriptValue(static_cast<LONG>(1)));
    style.AddConstant("tsSunken", ScriptValue(static_cast<LONG>(2)));
    info->AddUserType("Font", kIidFontDisp, TKIND_DISPATCH);
    info->AddUserType("Picture", kIidPictureDisp, TKIND_DISPATCH);

    ControlInterfaceDesc& api = info->AddInterface("ITestCtrl", kIidTestCtrl, IMPLTYPEFLAG_FDEFAULT);
    api.AddProperty(DISPID_CAPTION, "Caption", ControlTypeDesc(VT_BSTR));
    api.AddProperty(DISPID_BACKCOLOR, "BackColor", ControlTypeDesc::User("OLE_COLOR"));
    api.AddProperty(CTestNativeControl::kDispidCount, "Count", ControlTypeDesc(VT_I2));
    api.AddProperty(CTestNativeControl::kDispidRatio, "Ratio", ControlTypeDesc(VT_R8));
    api.AddProperty(CTestNativeControl::kDispidChecked, "Checked", ControlTypeDesc(VT_BOOL));
    api.AddProperty(CTestNativeControl::kDispidStyle, "Style", ControlTypeDesc::User("TestStyle"));
    api.AddProperty(DISPID_FONT, "Font", ControlTypeDesc::PointerToUser("Font"));
    api.AddProperty(DISPID_PICTURE, "Picture", ControlTypeDesc::PointerToUser("Picture"));
    api.AddProperty(CTestNativeControl::kDispidLocked, "Locked", ControlTypeDesc(VT_I4));
    // This property and the next two differ from ordinary ones in one respect each: a hidden flag,
    // a leading underscore in the name, and a void type.
    api.AddProperty(CTestNativeControl::kDispidHidden, "Hidden", ControlTypeDesc(VT_I4), FUNCFLAG_FHIDDEN);
    api.AddProperty(CTestNativeControl::kDispidUnderscore, "_Underscore", ControlTypeDesc(VT_I4));
    api.AddProperty(CTestNativeControl::kDispidNothing, "Nothing", ControlTypeDesc(VT_VOID));
    api.AddReadOnlyProperty(CTestNativeControl::kDispidVersion, "Version", ControlTypeDesc(VT_I4));
    api.AddMethod(CTestNativeControl::kDispidReset, "Reset");

    // The source flag marks an interface that the control calls and its container implements, so
    // these are events to be handled and not members to call.
    ControlInterfaceDesc& events =
        info->AddInterface("_DTestCtrlEvents", kIidTestEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    events.AddEvent(DISPID_CLICK, "Click", {{ControlTypeDesc(VT_I4), "X", PARAMFLAG_FIN},
                                            {ControlTypeDesc(VT_I4), "Y", PARAMFLAG_FIN}});
    events.AddEvent(DISPID_KEYPRESS, "KeyPress", {{ControlTypeDesc::PointerTo(VT_I2), "KeyAscii", PARAMFLAG_FIN}});
    events.AddEvent(CTestNativeControl::kDispidChanged, "Changed");
    return info;
}

// With failingFactory the class is registered with its full description but its factory returns
// null, which lets a test follow the path where creating the control fails.
void RegisterTestNativeControl(BOOL failingFactory)
{
    NativeControlClass entry;
    entry.clsid = CTestNativeControl::kClassId;
    entry.description = CTestNativeControl::kDescription;
    entry.progId = CTestNativeControl::kProgId;
    // A small picture: a blue frame around yellow.
    entry.toolboxPicture.assign(static_cast<size_t>(kToolboxPictureWidth * kToolboxPictureHeight), 0x00FFFF00);
    // Pixels are stored row by row, the one at (x, y) at index y * width + x. Only the outermost
    // rows and columns are recoloured.
    for (int y = 0; y < kToolboxPictureHeight; ++y)
        for (int x = 0; x < kToolboxPictureWidth; ++x)
            if (x == 0 || y == 0 || x == kToolboxPictureWidth - 1 || y == kToolboxPictureHeight - 1)
                entry.toolboxPicture[static_cast<size_t>(y * kToolboxPictureWidth + x)] = 0x000000FF;
    if (failingFactory)
        entry.factory = []() -> std::unique_ptr<CNativeControl> { return nullptr; };
    else
        entry.factory = []() -> std::unique_ptr<CNativeControl> { return std::make_unique<CTestNativeControl>(); };
    entry.typeInfo = MakeTestNativeControlTypeInfo();
    // The entry is moved into the call, so it must be complete by now and not be used afterwards.
    CNativeControlRegistry::Get().Register(std::move(entry));
}

void UnregisterTestNativeControl() { CNativeControlRegistry::Get().Unregister(CTestNativeControl::kClassId); }

// Writes the members directly, so no change is reported and no event fired. Each value differs
// from what InitNew sets and lies within the limits of ReadState, so a saved and reloaded control
// can be told from a new one. The picture is left alone.
void CTestNativeControl::SetEditedValues()
{
    m_strCaption = "Edited";
    m_nBackColor = 0x00112233;
    m_nCount = -2;
    m_dRatio = 0.25;
    m_bChecked = TRUE;
    m_nStyle = 2;
    m_font.lfItalic = 1;
}

} // namespace vtest
