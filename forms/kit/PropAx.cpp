/*
 * Carries property values between the properties box and a running control. A read invokes the
 * property by DISPID, converts the result and lands in the adapter's live value; the ReadLive and
 * WriteLive overloads choose the variant type for each family. Apply copies the working value into
 * the live one and writes that out, and a change made in the box then also saves the control's
 * state. The constructor must read first, seed the working and initial values next, and only then
 * complete the adapter with its choices or its picture copy. The picture loaders at the top turn a
 * chosen file into the object that a picture property takes.
 */
#include "forms/kit/PropAx.h"

#include "forms/kit/HyperOcx.h"
#include "forms/kit/NativeControl.h"
#include "forms/script/FormSite.h"

#include "platform/draw/Dib.h"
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

// An empty description makes GetErrorMessage show the HRESULT instead.
CControlDispatchException DispatchError(HRESULT hr, const EXCEPINFO& info)
{
    return CControlDispatchException(hr, info.bstrDescription);
}

// The length test keeps a text shorter than the suffix from being compared; "A.WMF" matches
// ".wmf".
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
        // A read that throws midway can leave part of the file behind, so the caller gets an empty
        // buffer with the FALSE.
        bytes.clear();
        return FALSE;
    }
}

// GetMetaFile takes plain metafiles only. A placeable one has an extra header in front, so on
// failure the file is read whole and the bits after that header are handed over. Null means the
// next format gets its turn.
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
    // The key is stored low byte first: the bytes D7 CD C6 9A give 0x9AC6CDD7. Assembling it by
    // shifts needs no aligned read.
    const DWORD key = static_cast<DWORD>(data[0]) | static_cast<DWORD>(data[1]) << 8 | static_cast<DWORD>(data[2]) << 16 |
                      static_cast<DWORD>(data[3]) << 24;
    if (key != kPlaceableKey)
        return nullptr;
    // The size test above requires more than 22 bytes, so this subtraction cannot wrap and at
    // least one byte is passed.
    return SetMetaFileBitsEx(static_cast<UINT>(bytes.size() - kPlaceableBytes), data + kPlaceableBytes);
}

HICON LoadIconOrCursor(const CString& path)
{
    std::string bytes;
    // An icon file starts with a six-byte directory header; a shorter file cannot be one, and the
    // four bytes tested below are sure to exist.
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
        // A bitmap that loads but has size zero counts as a failure, like an exception.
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

// The order of the attempts matters: the icon attempt does not look at the extension, so a ".bmp"
// file goes through it before the bitmap loader. The result is never null, and the caller must
// release it.
CControlPicture* LoadControlPicture(const CString& path)
{
    auto* picture = new CControlPicture;
    if (HMETAFILE metafile = LoadMetafile(path)) {
        // The extent is a fixed square; the bounding box in a placeable header is not consulted.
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
    // The cast to 32 unsigned bits keeps the text at eight digits where long is wider: E_FAIL
    // gives "0x80004005".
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

// Fails with E_FAIL when there is no control and with E_NOINTERFACE when it offers no dispatch
// object. A failed get carries the control's own description; a failed conversion carries only its
// code.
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
        // Converts in place. VARIANT_NOVALUEPROP stops the conversion from fetching an object's
        // default property, so an object found where a number is wanted is an error and not some
        // value of its own.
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
    // Noted before the put, because setting a property can make the control build a new window,
    // after which the old handle could no longer be asked for.
    const HWND before = control->GetWindow()->GetHandle();
    ScriptObjectPtr dispatch(control->GetDispatch(), false);
    if (!dispatch)
        throw CControlDispatchException(E_NOINTERFACE, CString());
    EXCEPINFO info;
    const HRESULT hr = InvokePropertyPut(*dispatch.get(), m_dispid, value, info);
    if (FAILED(hr))
        throw DispatchError(hr, info);
    // The control is fetched again, not reused from above, since the put may have changed what the
    // holder has. No control now counts as no window, which also differs from the old handle.
    CNativeControl* after = m_pControl->GetNativeControl();
    const HWND now = after ? after->GetWindow()->GetHandle() : nullptr;
    if (before && now != before)
        if (CFormSite* site = m_pControl->GetSite())
            site->Window().ForgetControlWindow(before);
}

void CPropAxLink::SaveStateToLink()
{
    if (m_pControl)
        m_pControl->SaveControlState(m_pLink ? &m_pLink->m_value : nullptr);
}

// --- What differs by value ----------------------------------------------------------------------------------
// Each family reads the control into the live value and writes the live
// value back (only when it is editable: the adapter checks); an enumeration
// lists its choices and a picture keeps a copy of the control's once the
// first read is done.

namespace {

// 32-bit properties are read as VT_I4, the rest as VT_I2 and widened with their sign, so a 16-bit
// -1 stays -1. WriteLive makes the same split.
void ReadLive(CPropAxLong& adapter)
{
    const BOOL wide = adapter.m_vt == VT_I4 || adapter.m_vt == VT_UI4;
    const ScriptValue v = adapter.GetValue(wide ? VT_I4 : VT_I2);
    adapter.m_live = wide ? v.lVal : static_cast<LONG>(v.iVal);
}

void WriteLive(CPropAxLong& adapter)
{
    if (adapter.m_vt == VT_I4 || adapter.m_vt == VT_UI4)
        adapter.PutValue(ScriptValue(static_cast<LONG>(adapter.m_live)));
    else
        adapter.PutValue(ScriptValue(Low16(adapter.m_live)));
}

// A single-precision value widens without loss. The way back narrows it: 0.1 typed into a VT_R4
// property reads back as about 0.1000000015.
void ReadLive(CPropAxDbl& adapter)
{
    const BOOL wide = adapter.m_vt == VT_R8;
    const ScriptValue v = adapter.GetValue(wide ? VT_R8 : VT_R4);
    adapter.m_live = wide ? v.dblVal : static_cast<double>(v.fltVal);
}

void WriteLive(CPropAxDbl& adapter)
{
    if (adapter.m_vt == VT_R8)
        adapter.PutValue(ScriptValue(adapter.m_live));
    else
        adapter.PutValue(ScriptValue(static_cast<float>(adapter.m_live)));
}

void ReadLive(CPropAxStr& adapter) { adapter.m_live = VariantString(adapter.GetValue(VT_BSTR)); }

void WriteLive(CPropAxStr& adapter) { adapter.PutValue(ScriptValue(adapter.m_live)); }

void ReadLive(CPropAxCombo& adapter)
{
    if (adapter.m_vt == VT_BOOL) {
        // VARIANT_TRUE is -1, so a Boolean is brought to 1 or 0 to match the values of the two
        // choices that CompleteFirstRead adds.
        adapter.m_live = adapter.GetValue(VT_BOOL).boolVal != VARIANT_FALSE ? 1 : 0;
    } else if (adapter.m_vt == VT_I4 || adapter.m_vt == VT_UI4) {
        adapter.m_live = static_cast<int>(adapter.GetValue(VT_I4).lVal);
    } else {
        adapter.m_live = adapter.GetValue(VT_I2).iVal;
    }
}

void WriteLive(CPropAxCombo& adapter)
{
    if (adapter.m_vt == VT_BOOL)
        adapter.PutValue(ScriptValue(adapter.m_live != 0));
    else if (adapter.m_vt == VT_I4 || adapter.m_vt == VT_UI4)
        adapter.PutValue(ScriptValue(static_cast<LONG>(adapter.m_live)));
    else
        adapter.PutValue(ScriptValue(Low16(adapter.m_live)));
}

// 0x8000000F becomes GetSysColor(15), the button face colour, while 0x000000FF is taken as it
// stands, pure red.
void ReadLive(CPropAxColor& adapter)
{
    const auto colour = static_cast<DWORD>(adapter.GetValue(VT_I4).lVal);
    // The high bit names a system colour by its index.
    adapter.m_live = (colour & 0x80000000u) != 0 ? GetSysColor(static_cast<int>(colour & 0x7FFFFFFFu)) : colour;
}

// The live value holds a resolved colour, so what goes back is a plain RGB value and not a system
// colour index, on Revert too.
void WriteLive(CPropAxColor& adapter) { adapter.PutValue(ScriptValue(static_cast<LONG>(adapter.m_live))); }

void ReadLive(CPropAxFont& adapter)
{
    const ScriptValue v = adapter.GetValue(VT_DISPATCH);
    // Without a font object the value stays.
    if (v.vt == VT_DISPATCH && v.pdispVal)
        if (const CControlFont* font = CControlFont::FromDispatch(v.pdispVal))
            adapter.m_live = font->GetLogFont();
}

void WriteLive(CPropAxFont& adapter)
{
    // The font travels as its LOGFONT: no size conversion is needed.
    auto* font = new CControlFont(*adapter.m_live.GetLogFont());
    const ScriptValue v(static_cast<IScriptObject*>(font));
    // The variant keeps its own reference, so the creator's can go before the put; if PutValue
    // throws, the variant still frees the font.
    font->Release();
    adapter.PutValue(v);
}

// The three strings and the "none" text are set before the control is asked, so a read that throws
// leaves the adapter empty and not with a stale path.
void ReadLive(CPropAxImage& adapter)
{
    adapter.m_live.Empty();
    adapter.m_strValue.Empty();
    adapter.m_strInitial.Empty();
    adapter.m_strText = AfxLoadString(kIdsNone);
    const ScriptValue v = adapter.GetValue(VT_DISPATCH);
    if (v.vt != VT_DISPATCH || !v.pdispVal)
        return;
    const CControlPicture* picture = CControlPicture::FromDispatch(v.pdispVal);
    // The range starts at kNone, so even an empty picture object shows the ellipsis; only a
    // missing or foreign object leaves the "none" text.
    if (picture && picture->GetType() >= CControlPicture::kNone && picture->GetType() <= CControlPicture::kIcon)
        adapter.m_strText = AfxLoadString(kIdsEllipsis);
}

// Hands the control `picture` (the caller's reference) and reads back.
void PutPicture(CPropAxImage& adapter, CControlPicture* picture)
{
    const ScriptValue v(static_cast<IScriptObject*>(picture));
    picture->Release();
    adapter.PutValue(v);
    // Reading back empties the path, so a later WriteLive does not load the same file again, and
    // it brings the text in line with what the control now holds.
    adapter.ReadFromControl();
}

// An empty path means no file was chosen: the control's picture stays and only the text is
// refreshed. A path whose file does not load does write, since LoadControlPicture then gives an
// empty picture.
void WriteLive(CPropAxImage& adapter)
{
    if (adapter.m_live.IsEmpty())
        adapter.ReadFromControl();
    else
        PutPicture(adapter, LoadControlPicture(adapter.m_live));
}

// The control keeps no path: what Revert gives back is a copy of the
// picture it held, or an empty one.
void RevertPicture(CPropAxImage& adapter)
{
    // The test for editable stands here because Revert calls this directly and not through
    // WriteToControl. A duplicate is handed over so that the kept copy can serve another Revert.
    if (adapter.m_bEditable)
        PutPicture(adapter, adapter.m_pInitialPicture ? adapter.m_pInitialPicture->Duplicate() : new CControlPicture);
}

// The default for families with nothing to add. The plain overloads below win over this template
// for an enumeration and a picture.
template <class Adapter>
void CompleteFirstRead(Adapter&, const OcxPropertyInfo&)
{
}

// Builds the choices from the named values. One leading underscore is dropped, so "_Left" shows as
// "Left"; with numbering on, value 1 gives "1 - Left".
void CompleteFirstRead(CPropAxCombo& adapter, const OcxPropertyInfo& property)
{
    const BOOL numbered = property.valueCount > 0;
    // With ten or more values the numbers are padded to two places, so " 3 - " lines up with "12 -
    // ".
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
            // Other types go through VT_I4 and keep the low 16 bits as a signed number. If the
            // conversion fails, the choice is still added, with value 0.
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
        adapter.AddChoice(text, value);
    }
    if (adapter.m_vt == VT_BOOL) {
        adapter.AddChoiceId(kIdsChoiceNo, 0);
        adapter.AddChoiceId(kIdsChoiceYes, 1);
    }
}

void CompleteFirstRead(CPropAxImage& adapter, const OcxPropertyInfo&)
{
    // ReadLive keeps only a text for the picture, so the object is fetched a second time to copy
    // it. A failure here is not passed on: there is then no copy, and Revert gives the control an
    // empty picture.
    try {
        const ScriptValue v = adapter.GetValue(VT_DISPATCH);
        if (v.vt == VT_DISPATCH && v.pdispVal)
            if (const CControlPicture* held = CControlPicture::FromDispatch(v.pdispVal))
                adapter.m_pInitialPicture.reset(held->Duplicate());
    } catch (const std::exception&) {
    }
}

} // namespace

// --- CPropAx -------------------------------------------------------------------------------------------------

template <class Base>
const CRuntimeClass CPropAx<Base>::classCPropAx = {
    PropAxFamily<Base>::kClassName, static_cast<int>(sizeof(CPropAx)), 0xFFFF, nullptr, Base::GetThisClass()};

// The index sequence only serves to unpack the family's kRest tuple into the arguments of the
// descriptor's constructor, which differ in number and type.
template <class Base>
CPropAx<Base>::CPropAx(CHyperOcx* control, const OcxPropertyInfo& property)
    : CPropAx(control, property, std::make_index_sequence<std::tuple_size_v<decltype(PropAxFamily<Base>::kRest)>>())
{
    try {
        ReadFromControl();
    } catch (const std::exception&) {
        // The exception stops here, so the adapter is still fully built, with the default live
        // value in its working and initial values.
        this->m_nEditorCtrl = kPropEditorNone;
    }
    Initial() = m_live;
    Working() = m_live;
    CompleteFirstRead(*this, property);
}

template <class Base>
template <std::size_t... Rest>
CPropAx<Base>::CPropAx(CHyperOcx* control, const OcxPropertyInfo& property, std::index_sequence<Rest...>)
    : Base(m_live, 0, std::get<Rest>(PropAxFamily<Base>::kRest)...)
    , CPropAxLink(control, property)
{
}

template <class Base>
const CRuntimeClass* CPropAx<Base>::GetRuntimeClass() const
{
    return &classCPropAx;
}

template <class Base>
void CPropAx<Base>::ReadFromControl()
{
    // The overload is picked at compile time from the adapter's type. What GetValue throws passes
    // through to the caller.
    ReadLive(*this);
}

// On a read-only adapter this does nothing and reports nothing.
template <class Base>
void CPropAx<Base>::WriteToControl()
{
    if (this->m_bEditable)
        WriteLive(*this);
}

// No two adapters count as equal, even for the same property with the same value.
template <class Base>
BOOL CPropAx<Base>::IsEqual(const CPropOb& other) const
{
    (void)other;
    return FALSE;
}

template <class Base>
void CPropAx<Base>::Apply()
{
    // WriteLive takes its value from m_live, so the copy must come first. If the put throws,
    // m_live already holds the new value.
    m_live = Working();
    WriteToControl();
}

template <class Base>
void CPropAx<Base>::Revert()
{
    // Chosen at compile time, because RevertPicture accepts only the picture adapter. The other
    // branch leaves the working value alone and changes only the live one.
    if constexpr (std::is_same_v<Base, CPropAxPictureFile>) {
        RevertPicture(*this);
    } else {
        m_live = Initial();
        WriteToControl();
    }
}

template <class Base>
BOOL CPropAx<Base>::Reload()
{
    // A picture's read empties the working value: it is kept across.
    const Value working = Working();
    ReadFromControl();
    if (m_live == working) {
        Working() = working;
        return FALSE;
    }
    // TRUE tells the caller that the shown value changed: with 5 in the box and 7 now in the
    // control, the working value becomes 7.
    Working() = m_live;
    return TRUE;
}

template <class Base>
void CPropAx<Base>::OnValueChanged()
{
    // The write must come before the save, or the saved state would still hold the old value. If
    // the control refuses and Apply throws, nothing is saved.
    Apply();
    SaveStateToLink();
}

// These match the extern template lines in the header. A new family needs a line in both places, a
// PropAxFamily entry and its own ReadLive and WriteLive overloads.
template class CPropAx<CPropLong>;
template class CPropAx<CPropDbl>;
template class CPropAx<CPropStr>;
template class CPropAx<CPropCombo>;
template class CPropAx<CPropCustColor>;
template class CPropAx<CPropFont>;
template class CPropAx<CPropAxPictureFile>;

// --- CPropAxPictureFile --------------------------------------------------------------------------------------

CPropAxPictureFile::CPropAxPictureFile(CString& member, UINT propId, UINT filterId)
    : CPropFile(member, propId, filterId)
    , m_strText(AfxLoadString(kIdsNone))
{
}

CPropAxPictureFile::~CPropAxPictureFile() = default;

// Shows the stored text and not the path, which is empty after each read.
BOOL CPropAxPictureFile::GetValueText(CString& out) const
{
    out = m_strText;
    return TRUE;
}

// The picture is reference counted, so the owning pointer gives up its reference and does not
// delete. The body stands here because the header only declares CControlPicture.
void CPropAxPictureFile::PictureRelease::operator()(CControlPicture* picture) const
{
    if (picture)
        picture->Release();
}
