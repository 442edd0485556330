#include "forms/kit/PropAx.h"

#include "forms/kit/HyperOcx.h"
#include "forms/kit/NativeControl.h"
#include "forms/views/HyperRunView.h"

#include "controls/general/Dib.h"
#include "platform/core/File.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/IconFile.h"
#include "platform/draw/MetaFile.h"
#include "platform/interpreter/PropertyPut.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The longest picture file read whole.
constexpr size_t kMaxPictureFileBytes = 64u << 20;
// The key of a placeable metafile and its header's size.
constexpr DWORD kPlaceableKey = 0x9AC6CDD7u;
constexpr size_t kPlaceableBytes = 22;
// Icons come in at the system's icon size.
constexpr int kIconSize = 32;

CControlDispatchException DispatchError(HRESULT hr, const EXCEPINFO& info)
{
    return CControlDispatchException(hr, info.bstrDescription);
}

BOOL EndsWithNoCase(const CString& text, const char* suffix)
{
    const int length = static_cast<int>(std::char_traits<char>::length(suffix));
    return text.GetLength() >= length && text.Right(length).CompareNoCase(suffix) == 0;
}

// The whole file, when it is a plain file of a sensible size.
BOOL ReadWholeFile(const CString& path, std::string& bytes)
{
    bytes.clear();
    if (!IsRegularFile(path))
        return FALSE;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return FALSE;
    try {
        return file.ReadRest(bytes, kMaxPictureFileBytes);
    } catch (const CException&) {
        bytes.clear();
        return FALSE;
    }
}

HMETAFILE LoadMetafile(const CString& path)
{
    if (!EndsWithNoCase(path, ".wmf") || !IsRegularFile(path))
        return nullptr;
    if (HMETAFILE plain = GetMetaFile(path))
        return plain;
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() <= kPlaceableBytes)
        return nullptr;
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    const DWORD key = static_cast<DWORD>(data[0]) | static_cast<DWORD>(data[1]) << 8 | static_cast<DWORD>(data[2]) << 16 |
                      static_cast<DWORD>(data[3]) << 24;
    if (key != kPlaceableKey)
        return nullptr;
    return SetMetaFileBitsEx(static_cast<UINT>(bytes.size() - kPlaceableBytes), data + kPlaceableBytes);
}

HICON LoadIconOrCursor(const CString& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() < 6)
        return nullptr;
    // A cursor file is laid out as an icon file (its entries' plane and
    // depth words hold the hot spot): read it as one.
    if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 2 && bytes[3] == 0)
        bytes[2] = 1;
    return CreateIconFromIconFile(bytes.data(), bytes.size(), kIconSize, kIconSize);
}

std::unique_ptr<CDib> LoadBitmapFile(const CString& path)
{
    if ((!EndsWithNoCase(path, ".bmp") && !EndsWithNoCase(path, ".dib")) || !IsRegularFile(path))
        return nullptr;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return nullptr;
    auto dib = std::make_unique<CDib>();
    COLORREF colour = 0;
    try {
        if (!dib->LoadFromFile(&file, colour, FALSE) || dib->GetSize() == 0)
            return nullptr;
    } catch (const CException&) {
        return nullptr;
    }
    return dib;
}

// The low 16 bits as a signed 16-bit value.
SHORT Low16(LONG value) { return static_cast<SHORT>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu)); }

} // namespace

CControlPicture* LoadControlPicture(const CString& path)
{
    auto* picture = new CControlPicture;
    if (HMETAFILE metafile = LoadMetafile(path)) {
        SIZEL size;
        size.cx = 1000;
        size.cy = 1000;
        picture->SetMetafile(metafile, size);
    } else if (HICON icon = LoadIconOrCursor(path)) {
        picture->SetIcon(icon);
    } else if (std::unique_ptr<CDib> dib = LoadBitmapFile(path)) {
        picture->SetBitmap(std::move(dib));
    }
    return picture;
}

CString CControlDispatchException::GetErrorMessage() const
{
    if (!m_strDescription.IsEmpty())
        return m_strDescription;
    CString text;
    text.Format("0x%08lX", static_cast<unsigned long>(static_cast<std::uint32_t>(m_hr)));
    return text;
}

// --- CPropAxLink -------------------------------------------------------------------------------------------

CPropAxLink::CPropAxLink(CHyperOcx* control, const OcxPropertyInfo& property)
    : m_dispid(property.dispid)
    , m_strName(property.name)
    , m_vt(property.type)
    , m_pControl(control)
{
}

ScriptValue CPropAxLink::GetValue(VARTYPE transfer) const
{
    CNativeControl* control = m_pControl ? m_pControl->GetNativeControl() : nullptr;
    if (!control)
        throw CControlDispatchException(E_FAIL, CString());
    ScriptObjectPtr dispatch(control->GetDispatch(), false);
    if (!dispatch)
        throw CControlDispatchException(E_NOINTERFACE, CString());
    DISPPARAMS none;
    ScriptValue result;
    EXCEPINFO info;
    HRESULT hr = dispatch->Invoke(m_dispid, DISPATCH_PROPERTYGET, none, &result, &info);
    if (FAILED(hr))
        throw DispatchError(hr, info);
    if (transfer == VT_DISPATCH) {
        // Nothing or an object: no conversion asks the object for its value.
        if (result.vt != VT_DISPATCH && result.vt != VT_UNKNOWN)
            result.Clear();
        return result;
    }
    if (result.vt != transfer) {
        hr = VariantChangeType(&result, &result, VARIANT_NOVALUEPROP, transfer);
        if (FAILED(hr))
            throw CControlDispatchException(hr, CString());
    }
    return result;
}

void CPropAxLink::PutValue(const VARIANT& value)
{
    CNativeControl* control = m_pControl ? m_pControl->GetNativeControl() : nullptr;
    if (!control)
        throw CControlDispatchException(E_FAIL, CString());
    const HWND before = control->GetSafeHwnd();
    ScriptObjectPtr dispatch(control->GetDispatch(), false);
    if (!dispatch)
        throw CControlDispatchException(E_NOINTERFACE, CString());
    EXCEPINFO info;
    const HRESULT hr = InvokePropertyPut(*dispatch.get(), m_dispid, value, info);
    if (FAILED(hr))
        throw DispatchError(hr, info);
    CNativeControl* after = m_pControl->GetNativeControl();
    const HWND now = after ? after->GetSafeHwnd() : nullptr;
    if (before && now != before)
        if (CHyperRunView* view = m_pControl->GetView())
            view->ForgetControlWindow(before);
}

void CPropAxLink::SaveStateToLink()
{
    if (m_pControl)
        m_pControl->SaveControlState(m_pLink ? &m_pLink->m_value : nullptr);
}

// Each adapter reads its control once when it is made: a refusal leaves it
// without an editor, and the generic object drops it.
#define AX_ADAPTER_INITIAL_READ(liveMember, valueMember, initialMember)                                                 \
    do {                                                                                                                \
        try {                                                                                                           \
            ReadFromControl();                                                                                          \
        } catch (const std::exception&) {                                                                               \
            m_nEditorCtrl = kPropEditorNone;                                                                            \
        }                                                                                                               \
        initialMember = liveMember;                                                                                     \
        valueMember = liveMember;                                                                                       \
    } while (0)

// --- CPropAxLong ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropAxLong, CPropLong)

CPropAxLong::CPropAxLong(CHyperOcx* control, const OcxPropertyInfo& property)
    : CPropLong(m_lLive, 0, FALSE, 0, 0)
    , CPropAxLink(control, property)
{
    AX_ADAPTER_INITIAL_READ(m_lLive, m_lValue, m_lInitial);
}

void CPropAxLong::ReadFromControl()
{
    const BOOL wide = m_vt == VT_I4 || m_vt == VT_UI4;
    const ScriptValue v = GetValue(wide ? VT_I4 : VT_I2);
    m_lLive = wide ? v.lVal : static_cast<LONG>(v.iVal);
}

void CPropAxLong::WriteToControl()
{
    if (!m_bEditable)
        return;
    if (m_vt == VT_I4 || m_vt == VT_UI4)
        PutValue(ScriptValue(static_cast<LONG>(m_lLive)));
    else
        PutValue(ScriptValue(Low16(m_lLive)));
}

BOOL CPropAxLong::IsEqual(const CPropOb& other) const
{
    (void)other;
    return FALSE;
}

void CPropAxLong::Apply()
{
    m_lLive = m_lValue;
    WriteToControl();
}

void CPropAxLong::Revert()
{
    m_lLive = m_lInitial;
    WriteToControl();
}

BOOL CPropAxLong::Reload()
{
    ReadFromControl();
    if (m_lLive == m_lValue)
        return FALSE;
    m_lValue = m_lLive;
    return TRUE;
}

void CPropAxLong::OnValueChanged()
{
    Apply();
    SaveStateToLink();
}

// --- CPropAxDbl ----------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropAxDbl, CPropDbl)

CPropAxDbl::CPropAxDbl(CHyperOcx* control, const OcxPropertyInfo& property)
    : CPropDbl(m_dLive, 0, FALSE, 0.0, 0.0)
    , CPropAxLink(control, property)
{
    AX_ADAPTER_INITIAL_READ(m_dLive, m_dValue, m_dInitial);
}

void CPropAxDbl::ReadFromControl()
{
    const BOOL wide = m_vt == VT_R8;
    const ScriptValue v = GetValue(wide ? VT_R8 : VT_R4);
    m_dLive = wide ? v.dblVal : static_cast<double>(v.fltVal);
}

void CPropAxDbl::WriteToControl()
{
    if (!m_bEditable)
        return;
    if (m_vt == VT_R8)
        PutValue(ScriptValue(m_dLive));
    else
        PutValue(ScriptValue(static_cast<float>(m_dLive)));
}

BOOL CPropAxDbl::IsEqual(const CPropOb& other) const
{
    (void)other;
    return FALSE;
}

void CPropAxDbl::Apply()
{
    m_dLive = m_dValue;
    WriteToControl();
}

void CPropAxDbl::Revert()
{
    m_dLive = m_dInitial;
    WriteToControl();
}

BOOL CPropAxDbl::Reload()
{
    ReadFromControl();
    if (m_dLive == m_dValue)
        return FALSE;
    m_dValue = m_dLive;
    return TRUE;
}

void CPropAxDbl::OnValueChanged()
{
    Apply();
    SaveStateToLink();
}

// --- CPropAxStr ----------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropAxStr, CPropStr)

CPropAxStr::CPropAxStr(CHyperOcx* control, const OcxPropertyInfo& property)
    : CPropStr(m_strLive, 0, FALSE, 0)
    , CPropAxLink(control, property)
{
    AX_ADAPTER_INITIAL_READ(m_strLive, m_strValue, m_strInitial);
}

void CPropAxStr::ReadFromControl() { m_strLive = VariantString(GetValue(VT_BSTR)); }

void CPropAxStr::WriteToControl()
{
    if (m_bEditable)
        PutValue(ScriptValue(m_strLive));
}

BOOL CPropAxStr::IsEqual(const CPropOb& other) const
{
    (void)other;
    return FALSE;
}

void CPropAxStr::Apply()
{
    m_strLive = m_strValue;
    WriteToControl();
}

void CPropAxStr::Revert()
{
    m_strLive = m_strInitial;
    WriteToControl();
}

BOOL CPropAxStr::Reload()
{
    ReadFromControl();
    if (m_strLive == m_strValue)
        return FALSE;
    m_strValue = m_strLive;
    return TRUE;
}

void CPropAxStr::OnValueChanged()
{
    Apply();
    SaveStateToLink();
}

// --- CPropAxCombo --------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropAxCombo, CPropCombo)

CPropAxCombo::CPropAxCombo(CHyperOcx* control, const OcxPropertyInfo& property)
    : CPropCombo(m_nLive, 0)
    , CPropAxLink(control, property)
{
    AddPropertyChoices(property);
    AX_ADAPTER_INITIAL_READ(m_nLive, m_nValue, m_nInitial);
}

void CPropAxCombo::AddPropertyChoices(const OcxPropertyInfo& property)
{
    const BOOL numbered = property.valueCount > 0;
    const char* format = property.values.size() > 9 ? "%2d - " : "%d - ";
    for (const OcxValueName& named : property.values) {
        CString name = named.name;
        if (name.GetLength() > 0 && name[0] == '_')
            name = name.Mid(1);
        int value = 0;
        const VARIANT& v = VariantDeref(named.value);
        if (v.vt == VT_I4 || v.vt == VT_UI4) {
            value = static_cast<int>(v.lVal);
        } else if (v.vt == VT_I2 || v.vt == VT_UI2) {
            value = v.iVal;
        } else {
            ScriptValue wide;
            if (SUCCEEDED(VariantChangeType(&wide, &v, VARIANT_NOVALUEPROP, VT_I4)))
                value = Low16(wide.lVal);
        }
        CString text;
        if (numbered) {
            text.Format(format, value);
            text += name;
        } else {
            text = name;
        }
        AddChoice(text, value);
    }
    if (m_vt == VT_BOOL) {
        AddChoiceId(kIdsChoiceNo, 0);
        AddChoiceId(kIdsChoiceYes, 1);
    }
}

void CPropAxCombo::ReadFromControl()
{
    if (m_vt == VT_BOOL) {
        m_nLive = GetValue(VT_BOOL).boolVal != VARIANT_FALSE ? 1 : 0;
    } else if (m_vt == VT_I4 || m_vt == VT_UI4) {
        m_nLive = static_cast<int>(GetValue(VT_I4).lVal);
    } else {
        m_nLive = GetValue(VT_I2).iVal;
    }
}

void CPropAxCombo::WriteToControl()
{
    if (!m_bEditable)
        return;
    if (m_vt == VT_BOOL)
        PutValue(ScriptValue(m_nLive != 0));
    else if (m_vt == VT_I4 || m_vt == VT_UI4)
        PutValue(ScriptValue(static_cast<LONG>(m_nLive)));
    else
        PutValue(ScriptValue(Low16(m_nLive)));
}

BOOL CPropAxCombo::IsEqual(const CPropOb& other) const
{
    (void)other;
    return FALSE;
}

void CPropAxCombo::Apply()
{
    m_nLive = m_nValue;
    WriteToControl();
}

void CPropAxCombo::Revert()
{
    m_nLive = m_nInitial;
    WriteToControl();
}

BOOL CPropAxCombo::Reload()
{
    ReadFromControl();
    if (m_nLive == m_nValue)
        return FALSE;
    m_nValue = m_nLive;
    return TRUE;
}

void CPropAxCombo::OnValueChanged()
{
    Apply();
    SaveStateToLink();
}

// --- CPropAxColor --------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropAxColor, CPropCustColor)

CPropAxColor::CPropAxColor(CHyperOcx* control, const OcxPropertyInfo& property)
    : CPropCustColor(m_crLive, 0)
    , CPropAxLink(control, property)
{
    AX_ADAPTER_INITIAL_READ(m_crLive, m_crValue, m_crInitial);
}

void CPropAxColor::ReadFromControl()
{
    const auto colour = static_cast<DWORD>(GetValue(VT_I4).lVal);
    // The high bit names a system colour by its index.
    m_crLive = (colour & 0x80000000u) != 0 ? GetSysColor(static_cast<int>(colour & 0x7FFFFFFFu)) : colour;
}

void CPropAxColor::WriteToControl()
{
    if (m_bEditable)
        PutValue(ScriptValue(static_cast<LONG>(m_crLive)));
}

BOOL CPropAxColor::IsEqual(const CPropOb& other) const
{
    (void)other;
    return FALSE;
}

void CPropAxColor::Apply()
{
    m_crLive = m_crValue;
    WriteToControl();
}

void CPropAxColor::Revert()
{
    m_crLive = m_crInitial;
    WriteToControl();
}

BOOL CPropAxColor::Reload()
{
    ReadFromControl();
    if (m_crLive == m_crValue)
        return FALSE;
    m_crValue = m_crLive;
    return TRUE;
}

void CPropAxColor::OnValueChanged()
{
    Apply();
    SaveStateToLink();
}

// --- CPropAxFont ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropAxFont, CPropFont)

CPropAxFont::CPropAxFont(CHyperOcx* control, const OcxPropertyInfo& property)
    : CPropFont(m_fontLive, 0)
    , CPropAxLink(control, property)
{
    AX_ADAPTER_INITIAL_READ(m_fontLive, m_value, m_initial);
}

void CPropAxFont::ReadFromControl()
{
    const ScriptValue v = GetValue(VT_DISPATCH);
    // Without a font object the value stays.
    if (v.vt == VT_DISPATCH && v.pdispVal)
        if (const CControlFont* font = CControlFont::FromDispatch(v.pdispVal))
            m_fontLive = font->GetLogFont();
}

void CPropAxFont::WriteToControl()
{
    if (!m_bEditable)
        return;
    // The font travels as its LOGFONT: no size conversion is needed.
    auto* font = new CControlFont(*m_fontLive.GetLogFont());
    const ScriptValue v(static_cast<IScriptObject*>(font));
    font->Release();
    PutValue(v);
}

BOOL CPropAxFont::IsEqual(const CPropOb& other) const
{
    (void)other;
    return FALSE;
}

void CPropAxFont::Apply()
{
    m_fontLive = m_value;
    WriteToControl();
}

void CPropAxFont::Revert()
{
    m_fontLive = m_initial;
    WriteToControl();
}

BOOL CPropAxFont::Reload()
{
    ReadFromControl();
    if (m_fontLive.IsEqual(m_value))
        return FALSE;
    m_value = m_fontLive;
    return TRUE;
}

void CPropAxFont::OnValueChanged()
{
    Apply();
    SaveStateToLink();
}

// --- CPropAxImage --------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropAxImage, CPropFile)

CPropAxImage::CPropAxImage(CHyperOcx* control, const OcxPropertyInfo& property)
    : CPropFile(m_strLive, 0, kIdsAxPictureFilter)
    , CPropAxLink(control, property)
{
    m_strText = AfxLoadString(kIdsNone);
    AX_ADAPTER_INITIAL_READ(m_strLive, m_strValue, m_strInitial);
    // The control keeps no path: what Revert gives back is a copy of the
    // picture it held, or an empty one.
    try {
        const ScriptValue v = GetValue(VT_DISPATCH);
        if (v.vt == VT_DISPATCH && v.pdispVal)
            if (const CControlPicture* held = CControlPicture::FromDispatch(v.pdispVal))
                m_pInitialPicture.reset(held->Duplicate());
    } catch (const std::exception&) {
    }
}

CPropAxImage::~CPropAxImage() = default;

void CPropAxImage::ReadFromControl()
{
    m_strLive.Empty();
    m_strValue.Empty();
    m_strInitial.Empty();
    m_strText = AfxLoadString(kIdsNone);
    const ScriptValue v = GetValue(VT_DISPATCH);
    if (v.vt != VT_DISPATCH || !v.pdispVal)
        return;
    const CControlPicture* picture = CControlPicture::FromDispatch(v.pdispVal);
    if (picture && picture->GetType() >= CControlPicture::kNone && picture->GetType() <= CControlPicture::kIcon)
        m_strText = AfxLoadString(kIdsEllipsis);
}

void CPropAxImage::WriteToControl()
{
    if (!m_bEditable)
        return;
    if (!m_strLive.IsEmpty()) {
        CControlPicture* picture = LoadControlPicture(m_strLive);
        const ScriptValue v(static_cast<IScriptObject*>(picture));
        picture->Release();
        PutValue(v);
    }
    ReadFromControl();
}

BOOL CPropAxImage::IsEqual(const CPropOb& other) const
{
    (void)other;
    return FALSE;
}

void CPropAxImage::Apply()
{
    m_strLive = m_strValue;
    WriteToControl();
}

void CPropAxImage::Revert()
{
    if (!m_bEditable)
        return;
    CControlPicture* picture = m_pInitialPicture ? m_pInitialPicture->Duplicate() : new CControlPicture;
    const ScriptValue v(static_cast<IScriptObject*>(picture));
    picture->Release();
    PutValue(v);
    ReadFromControl();
}

BOOL CPropAxImage::Reload()
{
    const CString working = m_strValue;
    ReadFromControl();
    if (m_strLive == working) {
        m_strValue = working;
        return FALSE;
    }
    m_strValue = m_strLive;
    return TRUE;
}

void CPropAxImage::OnValueChanged()
{
    Apply();
    SaveStateToLink();
}

BOOL CPropAxImage::GetValueText(CString& out) const
{
    out = m_strText;
    return TRUE;
}

void CPropAxImage::PictureRelease::operator()(CControlPicture* picture) const
{
    if (picture)
        picture->Release();
}
