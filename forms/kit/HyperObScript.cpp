// CHyperOb: what scripts reach of an object (its member table) and the
// events it fires through its view.

#include "forms/kit/HyperOb.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/HyperListFmt.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LayerFmt.h"
#include "forms/kit/EventArguments.h"
#include "forms/script/FormSite.h"

#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <memory>

namespace {

CHyperOb& Ob(CScriptObjectBase& self) { return static_cast<CHyperOb&>(self); }

// Update: the object recomputes and repaints.
void Update(CHyperOb& ob) { ob.OnUpdate(TRUE, FALSE); }

HRESULT OnUpdateMethod(CScriptObjectBase& self, ScriptCall&)
{
    Update(Ob(self));
    return S_OK;
}

HRESULT MoveMethod(CScriptObjectBase& self, ScriptCall& call)
{
    CHyperOb& ob = Ob(self);
    LONG dx = 0, dy = 0;
    HRESULT hr = ScriptToLong(call.ArgValue(0), &dx);
    if (SUCCEEDED(hr))
        hr = ScriptToLong(call.ArgValue(1), &dy);
    if (FAILED(hr))
        return hr;
    CRect r = ob.GetDrawRect();
    r.left = CHyperOb::ClampSide(static_cast<long long>(r.left) + dx);
    r.right = CHyperOb::ClampSide(static_cast<long long>(r.right) + dx);
    r.top = CHyperOb::ClampSide(static_cast<long long>(r.top) + dy);
    r.bottom = CHyperOb::ClampSide(static_cast<long long>(r.bottom) + dy);
    ob.SetPosition(&r);
    Update(ob);
    return S_OK;
}

// The sides of the geometry rectangle.
template <LONG RECT::*Side>
HRESULT GetSide(CScriptObjectBase& self, ScriptCall& call)
{
    CHyperOb& ob = Ob(self);
    ob.EnsureGeometry();
    return call.Return(ob.GetGeometry()->m_rect.*Side);
}

// Writes one side, then applies the rectangle as the object draws it.
void SetSide(CHyperOb& ob, LONG RECT::*side, long long value)
{
    ob.EnsureGeometry();
    ob.GetGeometry()->m_rect.*side = CHyperOb::ClampSide(value);
    const CRect r = ob.GetDrawRect();
    ob.SetPosition(&r);
    Update(ob);
}

template <LONG RECT::*Side>
HRESULT PutSide(CScriptObjectBase& self, ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (SUCCEEDED(hr))
        SetSide(Ob(self), Side, value);
    return hr;
}

HRESULT GetWidth(CScriptObjectBase& self, ScriptCall& call) { return call.Return(Ob(self).GetDrawRect().Width()); }

HRESULT GetHeight(CScriptObjectBase& self, ScriptCall& call)
{
    return call.Return(Ob(self).GetDrawRect().Height());
}

// The right side stops at the form's edge (less the view's margin on a
// scrolling form).
HRESULT PutWidth(CScriptObjectBase& self, ScriptCall& call)
{
    CHyperOb& ob = Ob(self);
    LONG w = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &w);
    if (FAILED(hr))
        return hr;
    ob.EnsureGeometry();
    long long right = static_cast<long long>(ob.GetGeometry()->m_rect.left) + w;
    if (CFormSite* site = ob.GetSite()) {
        LONG edge = ob.GetPositionBounds().cx;
        if (site->Is(CFormSite::kScrollBars)) {
            RECT margins;
            site->GetContent()->GetPrintMargins(&margins);
            edge -= margins.right;
        }
        right = std::min<long long>(right, edge);
    }
    SetSide(ob, &RECT::right, right);
    return S_OK;
}

// The height is not clipped.
HRESULT PutHeight(CScriptObjectBase& self, ScriptCall& call)
{
    CHyperOb& ob = Ob(self);
    LONG h = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &h);
    if (FAILED(hr))
        return hr;
    ob.EnsureGeometry();
    SetSide(ob, &RECT::bottom, static_cast<long long>(ob.GetGeometry()->m_rect.top) + h);
    return S_OK;
}

// Enable and Visible: a new value becomes the constant; the same value
// leaves the object as it is.
template <CBoundValue CHyperOb::*Binding>
HRESULT GetFlag(CScriptObjectBase& self, ScriptCall& call)
{
    return call.Return((Ob(self).*Binding).GetLong());
}

template <CBoundValue CHyperOb::*Binding>
HRESULT PutFlag(CScriptObjectBase& self, ScriptCall& call)
{
    CHyperOb& ob = Ob(self);
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    CBoundValue& binding = ob.*Binding;
    if (binding.GetLong() == value)
        return S_OK;
    CString text;
    text.Format("%ld", static_cast<long>(value));
    binding.SetValue(CBoundValue::kConstant, text.GetString());
    Update(ob);
    return S_OK;
}

template <class T, T CHyperOb::*Member>
HRESULT GetLongMember(CScriptObjectBase& self, ScriptCall& call)
{
    return call.Return(static_cast<LONG>(Ob(self).*Member));
}

template <class T, T CHyperOb::*Member, bool kNotify>
HRESULT PutLongMember(CScriptObjectBase& self, ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    Ob(self).*Member = static_cast<T>(value);
    if (kNotify)
        Update(Ob(self));
    return S_OK;
}

HRESULT GetToolTip(CScriptObjectBase& self, ScriptCall& call) { return call.Return(Ob(self).m_strToolTip); }

HRESULT PutToolTip(CScriptObjectBase& self, ScriptCall& call)
{
    return ScriptToString(call.Value(), &Ob(self).m_strToolTip);
}

HRESULT GetFont(CScriptObjectBase& self, ScriptCall& call) { return call.Return(Ob(self).m_font.FormatText()); }

HRESULT PutFont(CScriptObjectBase& self, ScriptCall& call)
{
    CString text;
    const HRESULT hr = ScriptToString(call.Value(), &text);
    if (FAILED(hr))
        return hr;
    Ob(self).m_font.SetFromString(text.GetString());
    Ob(self).OnFontChanged();
    return S_OK;
}

HRESULT GetLayerName(CScriptObjectBase& self, ScriptCall& call)
{
    CHyperOb& ob = Ob(self);
    CFormSite* site = ob.GetSite();
    CHyperViewOb* form = site ? site->GetContent()->GetFormOb() : nullptr;
    CString name;
    if (CLayerFmt* layers = form ? form->GetLayerFmt() : nullptr)
        for (int i = 0; i < layers->GetCount(); ++i) {
            auto* layer = static_cast<CLayerRecord*>(layers->GetItem(i));
            if (layer && layer->m_nId == ob.m_nLayerId) {
                name = layer->m_strName;
                break;
            }
        }
    return call.Return(name);
}

template <CBoundValue CHyperOb::*Binding>
HRESULT RunMethod(CScriptObjectBase& self, ScriptCall&)
{
    CHyperOb& ob = Ob(self);
    if (CFormSite* site = ob.GetSite())
        site->Running().RunEventProcedure(&(ob.*Binding), nullptr);
    return S_OK;
}

// A copy of the tag value when it is set, else the tag text.
HRESULT GetTag(CScriptObjectBase& self, ScriptCall& call)
{
    CHyperOb& ob = Ob(self);
    if (ob.m_vTag.vt != VT_EMPTY)
        return VariantCopy(&call.Result(), &ob.m_vTag);
    return call.Return(ob.m_strTag);
}

// A string is the tag text as well; anything else only the tag value.
HRESULT PutTag(CScriptObjectBase& self, ScriptCall& call)
{
    CHyperOb& ob = Ob(self);
    const VARIANT& value = call.Value();
    if (value.vt == VT_BSTR) {
        ob.m_strTag = VariantString(value);
        ob.m_vTag = ScriptValue(ob.m_strTag);
    } else {
        ob.m_vTag = value;
    }
    return S_OK;
}

HRESULT GetAngle(CScriptObjectBase& self, ScriptCall& call)
{
    CHyperOb& ob = Ob(self);
    ob.EnsureGeometry();
    return call.Return(ob.GetGeometry()->m_dAngle);
}

HRESULT PutAngle(CScriptObjectBase& self, ScriptCall& call)
{
    double angle = 0.0;
    const HRESULT hr = ScriptToDouble(call.Value(), &angle);
    if (FAILED(hr))
        return hr;
    Ob(self).SetRotation(angle);
    Update(Ob(self));
    return S_OK;
}

constexpr ScriptParam kMoveParams[] = {{VT_I4, "dx"}, {VT_I4, "dy"}};

using K = ScriptMemberKind;

constexpr ScriptMemberEntry kHyperObMembers[] = {
    {"OnUpdateResize", 1281, K::Method, VT_EMPTY, {}, &OnUpdateMethod, nullptr},
    {"OnUpdate", 1282, K::Method, VT_EMPTY, {}, &OnUpdateMethod, nullptr},
    {"Move", 1283, K::Method, VT_EMPTY, kMoveParams, &MoveMethod, nullptr},
    {"Left", 1284, K::Property, VT_I4, {}, &GetSide<&RECT::left>, &PutSide<&RECT::left>},
    {"Top", 1285, K::Property, VT_I4, {}, &GetSide<&RECT::top>, &PutSide<&RECT::top>},
    {"Right", 1286, K::Property, VT_I4, {}, &GetSide<&RECT::right>, &PutSide<&RECT::right>},
    {"Bottom", 1287, K::Property, VT_I4, {}, &GetSide<&RECT::bottom>, &PutSide<&RECT::bottom>},
    {"Enable", -514, K::Property, VT_I4, {}, &GetFlag<&CHyperOb::m_bvEnable>, &PutFlag<&CHyperOb::m_bvEnable>},
    {"Visible", 1288, K::Property, VT_I4, {}, &GetFlag<&CHyperOb::m_bvVisible>, &PutFlag<&CHyperOb::m_bvVisible>},
    {"CursorPointer", 1289, K::Property, VT_I4, {}, &GetLongMember<int, &CHyperOb::m_nCursor>,
     &PutLongMember<int, &CHyperOb::m_nCursor, false>},
    {"HelpContextID", 1290, K::Property, VT_I4, {}, &GetLongMember<int, &CHyperOb::m_nHelpContextId>,
     &PutLongMember<int, &CHyperOb::m_nHelpContextId, false>},
    {"ToolTipText", 1291, K::Property, VT_BSTR, {}, &GetToolTip, &PutToolTip},
    {"BackColor", -501, K::Property, VT_I4, {}, &GetLongMember<COLORREF, &CHyperOb::m_crBack>,
     &PutLongMember<COLORREF, &CHyperOb::m_crBack, true>},
    {"ForeColor", -513, K::Property, VT_I4, {}, &GetLongMember<COLORREF, &CHyperOb::m_crFore>,
     &PutLongMember<COLORREF, &CHyperOb::m_crFore, true>},
    {"Font", -512, K::Property, VT_BSTR, {}, &GetFont, &PutFont},
    {"LayerName", 1292, K::Property, VT_BSTR, {}, &GetLayerName, nullptr},
    {"RunInitialize", 1293, K::Method, VT_EMPTY, {}, &RunMethod<&CHyperOb::m_bvInitialize>, nullptr},
    {"RunPumpData", 1294, K::Method, VT_EMPTY, {}, &RunMethod<&CHyperOb::m_bvPumpData>, nullptr},
    {"Tag", 1295, K::Property, VT_VARIANT, {}, &GetTag, &PutTag},
    {"RotateAngle", 1296, K::Property, VT_R8, {}, &GetAngle, &PutAngle},
    {"Width", 1297, K::Property, VT_I4, {}, &GetWidth, &PutWidth},
    {"Height", 1298, K::Property, VT_I4, {}, &GetHeight, &PutHeight},
};

} // namespace

const ScriptMemberTable CHyperOb::memberTable = {&CHyperBaseOb::memberTable, kHyperObMembers};

LONG CHyperOb::ClampSide(long long value)
{
    return static_cast<LONG>(std::clamp<long long>(value, kMinSide, kMaxSide));
}

// --- Events -------------------------------------------------------------------------------------------

int CHyperOb::RunProcedure(CBoundValue& procedure, DISPPARAMS* args)
{
    CFormSite* site = GetSite();
    if (!site)
        return 0;
    return site->Running().RunEventProcedure(&procedure, args);
}

BOOL CHyperOb::FirePumpData(int pumpFlag)
{
    (void)pumpFlag;
    if (!GetSite() || m_bvPumpData.IsEmpty())
        return FALSE;
    return RunProcedure(m_bvPumpData, nullptr);
}

int CHyperOb::FireClick()
{
    if (m_bvClick.IsEmpty() || IsTabContainer())
        return 0;
    return RunProcedure(m_bvClick, nullptr);
}

int CHyperOb::FireDblClick() { return RunProcedure(m_bvDblClick, nullptr); }

int CHyperOb::FireMouse(CBoundValue& procedure, int button, DWORD keyState, int x, int y)
{
    CFormSite* site = GetSite();
    if (!site)
        return 0;
    std::unique_ptr<CEventArgs> args(MakeMouseArgs(*site, this, button, keyState, x, y));
    return RunProcedure(procedure, args.get());
}

int CHyperOb::FireMouseMove(int button, DWORD keyState, int x, int y)
{
    return FireMouse(m_bvMouseMove, button, keyState, x, y);
}

int CHyperOb::FireMouseDown(int button, DWORD keyState, int x, int y)
{
    return FireMouse(m_bvMouseDown, button, keyState, x, y);
}

int CHyperOb::FireMouseUp(int button, DWORD keyState, int x, int y)
{
    return FireMouse(m_bvMouseUp, button, keyState, x, y);
}

int CHyperOb::FireDragOver(IOfferedData* data, DWORD keyState, int x, int y)
{
    CFormSite* site = GetSite();
    return site ? RunDragOver(*site, m_bvDragOver, this, data, keyState, x, y) : 0;
}

int CHyperOb::FireDragDrop(IOfferedData* data, DWORD keyState, int x, int y, LONG* effect)
{
    CFormSite* site = GetSite();
    if (!site || m_bvDragDrop.IsEmpty())
        return FALSE;
    LONG local = 0;
    std::unique_ptr<CEventArgs> args(MakeDragArgs(*site, this, data, keyState, x, y, effect ? effect : &local, nullptr));
    RunProcedure(m_bvDragDrop, args.get());
    return TRUE;
}
