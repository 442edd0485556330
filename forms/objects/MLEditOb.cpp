#include "forms/objects/MLEditOb.h"

#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropertyIds.h"

#include "platform/core/Archive.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CMLEditOb, CEditCtrlOb, 0)

CMLEditOb::CMLEditOb()
{
    m_nLineCount = 2;
    m_nVScroll = kStyleVScroll;
    m_bHelpButton = 0;
}

void CMLEditOb::Serialize(CArchive& ar)
{
    CEditCtrlOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<LONG>(m_nLineCount) << static_cast<LONG>(m_nHScroll) << static_cast<LONG>(m_nVScroll);
        return;
    }
    tag.Read();
    LONG lines = 0, horizontal = 0, vertical = 0;
    ar >> lines >> horizontal >> vertical;
    m_nLineCount = lines;
    m_nHScroll = horizontal;
    m_nVScroll = vertical;
}

CPropOb* CMLEditOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CEditCtrlOb::CreateProperty(propertyId, context))
        return made;
    CPropCombo* prop = nullptr;
    switch (propertyId) {
    case kIdsPropHorizontalScroll:
        prop = new CPropCombo(m_nHScroll, propertyId);
        if (context) {
            prop->AddChoice("0 - None (WordWrap)", 0);
            prop->AddChoice("1 - Always", kStyleHScroll);
            prop->AddChoice("2 - Automatic", kStyleAutoHScroll);
        }
        break;
    case kIdsPropVerticalScroll:
        prop = new CPropCombo(m_nVScroll, propertyId);
        if (context) {
            prop->AddChoice("0 - None", 0);
            prop->AddChoice("1 - Always", kStyleVScroll);
            prop->AddChoice("2 - Automatic", kStyleAutoVScroll);
        }
        break;
    default: return nullptr;
    }
    prop->m_bApplyOnChange = TRUE;
    return prop;
}

void CMLEditOb::GetProperties(CObArray& list, int context)
{
    CEditCtrlOb::GetProperties(list, context);
    for (UINT id : {kIdsPropHorizontalScroll, kIdsPropVerticalScroll})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CMLEditOb::CopyFrom(CHyperBaseOb* source)
{
    CEditCtrlOb::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CMLEditOb, source);
    if (!other || other == this)
        return;
    m_nLineCount = other->m_nLineCount;
    m_nHScroll = other->m_nHScroll;
    m_nVScroll = other->m_nVScroll;
}

DWORD CMLEditOb::GetScrollStyle()
{
    return static_cast<DWORD>(m_nHScroll) | kStyleMultiLine | kStyleWantReturn | static_cast<DWORD>(m_nVScroll);
}

// --- Lines and caret ---------------------------------------------------------------------------------

IControlPeer* CMLEditOb::LiveWindow() const
{
    IControlPeer* window = GetWindow();
    return window && window->GetSafeHwnd() ? window : nullptr;
}

namespace {

int SelectionStart(IControlPeer* window)
{
    DWORD start = 0, end = 0;
    window->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

} // namespace

int CMLEditOb::GetCurrentLine()
{
    IControlPeer* window = LiveWindow();
    if (!window)
        return -1;
    return static_cast<int>(window->SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(SelectionStart(window))));
}

int CMLEditOb::GetCurrentColumn()
{
    IControlPeer* window = LiveWindow();
    if (!window)
        return -1;
    const int start = SelectionStart(window);
    const auto line = static_cast<int>(window->SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(start)));
    const auto first = static_cast<int>(window->SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
    return start - first;
}

void CMLEditOb::SetCurrentLine(int line)
{
    IControlPeer* window = LiveWindow();
    if (!window)
        return;
    const auto index = static_cast<int>(window->SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
    window->SendMessage(EM_SETSEL, static_cast<WPARAM>(index), static_cast<LPARAM>(index));
    window->SendMessage(EM_SCROLLCARET);
}

void CMLEditOb::SetCurrentColumn(int column)
{
    IControlPeer* window = LiveWindow();
    if (!window)
        return;
    const int start = SelectionStart(window);
    const auto line = static_cast<int>(window->SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(start)));
    const auto first = static_cast<int>(window->SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
    // Past the end of the line the caret goes on into the next ones.
    const long long wanted = static_cast<long long>(first) + column;
    const int index = static_cast<int>(std::clamp<long long>(wanted, 0, 0x7FFFFFFF));
    window->SendMessage(EM_SETSEL, static_cast<WPARAM>(index), static_cast<LPARAM>(index));
    window->SendMessage(EM_SCROLLCARET);
}

int CMLEditOb::GetLineCount()
{
    IControlPeer* window = LiveWindow();
    return window ? static_cast<int>(window->SendMessage(EM_GETLINECOUNT)) : -1;
}

CString CMLEditOb::GetLineOfText(int line)
{
    IControlPeer* window = LiveWindow();
    if (!window)
        return CString();
    // The first word of the buffer tells the window its size.
    std::vector<char> buffer(kLineBufferSize + 1, '\0');
    const WORD size = kLineBufferSize;
    std::copy_n(reinterpret_cast<const char*>(&size), sizeof size, buffer.data());
    const auto copied = static_cast<int>(
        window->SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer.data())));
    const int length = std::clamp(copied, 0, kLineBufferSize);
    return CString::FromAnsi(std::string_view(buffer.data(), static_cast<size_t>(length)));
}

CString CMLEditOb::GetSelectedText()
{
    IControlPeer* window = LiveWindow();
    if (!window)
        return CString();
    DWORD start = 0, end = 0;
    window->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    CString text;
    window->GetWindowText(text);
    const int from = std::min(static_cast<int>(start), text.GetLength());
    const int to = std::clamp(static_cast<int>(end), from, text.GetLength());
    return text.Mid(from, to - from);
}

// --- Script members ---------------------------------------------------------------------------------------

namespace {

constexpr ScriptParam kLineParam[] = {{VT_I4, "Line"}};

constexpr ScriptMemberEntry kMLEditMembers[] = {
    {"HorizontalScroll", CMLEditOb::kDispidHorizontalScroll, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CMLEditOb, &CMLEditOb::ScriptGetHorizontalScroll>,
     &ScriptMember<CMLEditOb, &CMLEditOb::ScriptPutHorizontalScroll>},
    {"VerticalScroll", CMLEditOb::kDispidVerticalScroll, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CMLEditOb, &CMLEditOb::ScriptGetVerticalScroll>,
     &ScriptMember<CMLEditOb, &CMLEditOb::ScriptPutVerticalScroll>},
    {"CurrLine", CMLEditOb::kDispidCurrLine, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CMLEditOb, &CMLEditOb::ScriptGetCurrLine>, &ScriptMember<CMLEditOb, &CMLEditOb::ScriptPutCurrLine>},
    {"CurrCol", CMLEditOb::kDispidCurrCol, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CMLEditOb, &CMLEditOb::ScriptGetCurrCol>, &ScriptMember<CMLEditOb, &CMLEditOb::ScriptPutCurrCol>},
    {"GetLineCount", CMLEditOb::kDispidGetLineCount, ScriptMemberKind::Method, VT_I4, {},
     &ScriptMember<CMLEditOb, &CMLEditOb::ScriptGetLineCount>, nullptr},
    {"GetLineOfText", CMLEditOb::kDispidGetLineOfText, ScriptMemberKind::Method, VT_BSTR, kLineParam,
     &ScriptMember<CMLEditOb, &CMLEditOb::ScriptGetLineOfText>, nullptr},
    {"GetSelectedText", CMLEditOb::kDispidGetSelectedText, ScriptMemberKind::Method, VT_BSTR, {},
     &ScriptMember<CMLEditOb, &CMLEditOb::ScriptGetSelectedText>, nullptr},
};

HRESULT PutLong(ScriptCall& call, LONG* out) { return ScriptToLong(call.Value(), out); }

} // namespace

const ScriptMemberTable CMLEditOb::memberTable = {&CEditCtrlOb::memberTable, kMLEditMembers};

HRESULT CMLEditOb::ScriptGetHorizontalScroll(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nHScroll)); }

HRESULT CMLEditOb::ScriptPutHorizontalScroll(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = PutLong(call, &value);
    if (FAILED(hr))
        return hr;
    m_nHScroll = value;
    OnUpdateStyle();
    return S_OK;
}

HRESULT CMLEditOb::ScriptGetVerticalScroll(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nVScroll)); }

HRESULT CMLEditOb::ScriptPutVerticalScroll(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = PutLong(call, &value);
    if (FAILED(hr))
        return hr;
    m_nVScroll = value;
    OnUpdateStyle();
    return S_OK;
}

HRESULT CMLEditOb::ScriptGetCurrLine(ScriptCall& call) { return call.Return(static_cast<LONG>(GetCurrentLine())); }

HRESULT CMLEditOb::ScriptPutCurrLine(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = PutLong(call, &value);
    if (SUCCEEDED(hr))
        SetCurrentLine(value);
    return hr;
}

HRESULT CMLEditOb::ScriptGetCurrCol(ScriptCall& call) { return call.Return(static_cast<LONG>(GetCurrentColumn())); }

HRESULT CMLEditOb::ScriptPutCurrCol(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = PutLong(call, &value);
    if (SUCCEEDED(hr))
        SetCurrentColumn(value);
    return hr;
}

HRESULT CMLEditOb::ScriptGetLineCount(ScriptCall& call) { return call.Return(static_cast<LONG>(GetLineCount())); }

HRESULT CMLEditOb::ScriptGetLineOfText(ScriptCall& call)
{
    if (call.ArgCount() < 1)
        return DISP_E_BADPARAMCOUNT;
    LONG line = 0;
    const HRESULT hr = ScriptToLong(call.ArgValue(0), &line);
    if (FAILED(hr))
        return hr;
    return call.Return(GetLineOfText(line));
}

HRESULT CMLEditOb::ScriptGetSelectedText(ScriptCall& call) { return call.Return(GetSelectedText()); }
