#include "forms/objects/ViewContOb.h"

#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropertyIds.h"
#include "forms/objects/BtnRteOb.h"
#include "forms/script/FormSite.h"
#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

IMPLEMENT_SERIAL(CViewContOb, CHyperDrawOb, 0)

void CViewContOb::Serialize(CArchive& ar)
{
    CHyperDrawOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        ar << m_strFormName;
        return;
    }
    tag.Read();
    ar >> m_strFormName;
    m_strAppliedFormName = m_strFormName;
}

void CViewContOb::OnUpdate(BOOL redraw, int hint)
{
    if (m_strFormName != m_strAppliedFormName)
        m_strAppliedFormName = m_strFormName;
    CHyperDrawOb::OnUpdate(redraw, hint);
}

CPropOb* CViewContOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* prop = CHyperDrawOb::CreateProperty(propertyId, context))
        return prop;
    if (propertyId == kIdsPropGotoPath)
        return new CPropFile(m_strFormName, propertyId, 0);
    return nullptr;
}

void CViewContOb::GetProperties(CObArray& list, int context)
{
    CHyperDrawOb::GetProperties(list, context);
    if (CPropOb* prop = CreateProperty(kIdsPropGotoPath, context))
        list.Add(prop);
}

void CViewContOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperDrawOb::CopyFrom(source);
    if (auto* other = DYNAMIC_DOWNCAST(CViewContOb, source))
        m_strFormName = other->m_strFormName;
}

int CViewContOb::OnResizing(int handle, RECT* proposed)
{
    (void)handle, (void)proposed;
    return TRUE;
}

void CViewContOb::Draw(CDC* dc)
{
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kDesigning))
        return;
    CRect r = GetDrawRect(dc);
    const LOGFONT lf = ResolveLogFont(nullptr);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc->DrawText(m_strObjectCode, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    CBrush frame(GetSysColor(COLOR_BTNTEXT));
    dc->FrameRect(&r, &frame);
}

void CViewContOb::InitNew()
{
    const CRect place(0, 0, 100, 100);
    SetPosition(&place);
    CHyperDrawOb::InitNew();
}

int CViewContOb::OnOpen()
{
    if (m_strFormName.IsEmpty())
        return FALSE;
    CFormSite* site = GetSite();
    return site && site->Running().OpenDocumentFile(m_strFormName);
}

// --- Opening, closing and reaching the contained form -----------------------------------------

void CViewContOb::Open(const CString& name)
{
    m_strFormName = name;
    if (CFormSite* site = GetSite())
        site->Window().SendNotice(kMsgViewContShow, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(this), TRUE);
}

void CViewContOb::Close()
{
    if (m_nViewTag < 0)
        return;
    if (CFormSite* site = GetSite())
        site->Window().SendNotice(kMsgViewContShow, static_cast<WPARAM>(m_nViewTag), 0, TRUE);
    m_nViewTag = -1;
}

CString CViewContOb::MakeContainedCode(int tag, const CString& code)
{
    CString full;
    full.Format("VC%02d%s", tag, code.GetString());
    return full;
}

IScriptObject* CViewContOb::GetObByCode(const CString& code)
{
    CFormSite* site = GetSite();
    if (!site || m_nViewTag < 0)
        return nullptr;
    CObArray* objects = nullptr;
    site->Window().SendNotice(kMsgViewContObjects, static_cast<WPARAM>(m_nViewTag), reinterpret_cast<LPARAM>(&objects),
                              FALSE);
    if (!objects)
        return nullptr;
    const CString full = MakeContainedCode(m_nViewTag, code);
    for (INT_PTR i = 0; i < objects->GetSize(); ++i) {
        auto* object = DYNAMIC_DOWNCAST(CHyperOb, objects->GetAt(i));
        if (!object || object->m_strObjectCode != full)
            continue;
        if (object->HasControlDispatch())
            return nullptr;
        return object->GetObjectDispatch(TRUE);
    }
    return nullptr;
}

// --- Script members ---------------------------------------------------------------------------

namespace {

constexpr ScriptParam kCodeParam[] = {{VT_BSTR, "Code"}};
constexpr ScriptParam kNameParam[] = {{VT_BSTR, "Name"}};

constexpr ScriptMemberEntry kViewContObMembers[] = {
    {"ViewTag", CViewContOb::kDispidViewTag, ScriptMemberKind::Property, VT_BSTR, {},
     &ScriptMember<CViewContOb, &CViewContOb::ScriptGetViewTag>,
     &ScriptMember<CViewContOb, &CViewContOb::ScriptPutViewTag>},
    {"GetObByCode", CViewContOb::kDispidGetObByCode, ScriptMemberKind::Method, VT_DISPATCH, kCodeParam,
     &ScriptMember<CViewContOb, &CViewContOb::ScriptGetObByCode>, nullptr},
    {"Open", CViewContOb::kDispidOpen, ScriptMemberKind::Method, VT_EMPTY, kNameParam,
     &ScriptMember<CViewContOb, &CViewContOb::ScriptOpen>, nullptr},
    {"Close", CViewContOb::kDispidClose, ScriptMemberKind::Method, VT_EMPTY, {},
     &ScriptMember<CViewContOb, &CViewContOb::ScriptClose>, nullptr},
};

HRESULT StringArg(ScriptCall& call, CString* out)
{
    if (call.ArgCount() < 1)
        return DISP_E_BADPARAMCOUNT;
    return ScriptToString(call.ArgValue(0), out);
}

} // namespace

const ScriptMemberTable CViewContOb::memberTable = {&CHyperDrawOb::memberTable, kViewContObMembers};

HRESULT CViewContOb::ScriptGetViewTag(ScriptCall& call) { return call.Return(m_strFormName); }

HRESULT CViewContOb::ScriptPutViewTag(ScriptCall& call)
{
    CString name;
    const HRESULT hr = ScriptToString(call.Value(), &name);
    if (FAILED(hr))
        return hr;
    Open(name);
    return S_OK;
}

HRESULT CViewContOb::ScriptGetObByCode(ScriptCall& call)
{
    CString code;
    const HRESULT hr = StringArg(call, &code);
    if (FAILED(hr))
        return hr;
    // The reference GetObByCode made passes to the result as it is.
    ScriptValue result;
    result.vt = VT_DISPATCH;
    result.pdispVal = GetObByCode(code);
    return call.Return(std::move(result));
}

HRESULT CViewContOb::ScriptOpen(ScriptCall& call)
{
    CString name;
    const HRESULT hr = StringArg(call, &name);
    if (FAILED(hr))
        return hr;
    Open(name);
    return S_OK;
}

HRESULT CViewContOb::ScriptClose(ScriptCall& call)
{
    (void)call;
    Close();
    return S_OK;
}
