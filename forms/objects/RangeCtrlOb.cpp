/*
 * Gives a windowed range control its starting size, properties and script members out of the Kind
 * its derived class passes to the constructor. Style values set by a script go through PutStyle,
 * which stores them and then has the control updated. The accelerator takes a path of its own,
 * because the site's running view holds a registration that must change along with the member.
 */
#include "forms/objects/RangeCtrlOb.h"

#include "forms/kit/HyperTracker.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"

#include "platform/interpreter/ValueOps.h"

void CRangeCtrlOb::InitNew()
{
    const CRect place(0, 0, m_kind.size.cx, m_kind.size.cy);
    SetPosition(&place);
    CHyperCtrl::InitNew();
    // Set last, so a minimum left by the base's InitNew does not stand.
    Geo().m_sizeMin = m_kind.minimum;
}

CPropOb* CRangeCtrlOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperCtrl::CreateProperty(propertyId, context))
        return made;
    CPropCombo* combo = nullptr;
    switch (propertyId) {
    case kIdsPropAccelerator:
        combo = new CPropCombo(m_nAccelerator, propertyId);
        // The list is filled only for a nonzero context; otherwise the property carries just the
        // value.
        if (context)
            FillAcceleratorChoices(combo);
        return combo;
    case kIdsPropStyleOrientation:
        combo = new CPropCombo(m_nOrientation, propertyId);
        if (context) {
            combo->AddChoice("0 - Horizontal", m_kind.horizontal);
            combo->AddChoice("1 - Vertical", m_kind.vertical);
        }
        combo->m_bApplyOnChange = TRUE;
        return combo;
    default: return nullptr;
    }
}

void CRangeCtrlOb::ResetBindings(BOOL clear)
{
    // Comes before the base's part, which then works with the new window.
    if (!clear)
        RecreateControl();
    CHyperCtrl::ResetBindings(clear);
}

BOOL CRangeCtrlOb::GetLogFont(LOGFONT* out, BOOL resolved)
{
    (void)out, (void)resolved;
    // FALSE leaves `out` untouched, so a caller must not read it; the two colour getters answer
    // alike.
    return FALSE;
}

BOOL CRangeCtrlOb::GetForeColor(COLORREF* out)
{
    (void)out;
    return FALSE;
}

BOOL CRangeCtrlOb::GetBackColor(COLORREF* out)
{
    (void)out;
    return FALSE;
}

HRESULT CRangeCtrlOb::ScriptGetAccelerator(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nAccelerator)); }

HRESULT CRangeCtrlOb::ScriptPutAccelerator(ScriptCall& call)
{
    LONG key = 0;
    // Converted before anything changes: on failure the old key and its registration both stay.
    const HRESULT hr = ScriptToLong(call.Value(), &key);
    if (FAILED(hr))
        return hr;
    // The view removes a key by its number, so the old one must go before the member is
    // overwritten. Zero means no key and is neither removed nor registered; without a site only
    // the member changes.
    CFormSite* site = GetSite();
    if (site && m_nAccelerator != 0)
        site->Running().RemoveAccelerator(static_cast<WORD>(m_nAccelerator), this);
    m_nAccelerator = key;
    if (site && key != 0)
        site->Running().RegisterAccelerator(static_cast<WORD>(key), this);
    return S_OK;
}

HRESULT CRangeCtrlOb::PutStyle(ScriptCall& call, int& member)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    // `member` refers to the object's own field, which must hold the new value before
    // OnUpdateStyle runs.
    member = value;
    OnUpdateStyle();
    return S_OK;
}

HRESULT CRangeCtrlOb::ScriptGetOrientation(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nOrientation)); }
HRESULT CRangeCtrlOb::ScriptPutOrientation(ScriptCall& call) { return PutStyle(call, m_nOrientation); }

HRESULT CRangeCtrlOb::ScriptRunChange(ScriptCall& call)
{
    (void)call;
    if (CFormSite* site = GetSite())
        site->Running().RunEventProcedure(&m_bvClick, nullptr);
    return S_OK;
}
