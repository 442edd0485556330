/*
 * Holds what controls with a list of items have in common: accelerator and colour properties, the
 * font of the control window, and script calls on the items. BeginControlWindow clears away the
 * old window and font and measures a new font before a window is created again. The item functions
 * at the end are free functions that get the window as an argument, so they also answer when there
 * is none.
 */
#include "forms/objects/ItemListOb.h"

#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ScreenDC.h"
#include "platform/interpreter/ValueOps.h"

CPropOb* CItemListOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperCtrl::CreateProperty(propertyId, context))
        return made;
    CPropCombo* prop = nullptr;
    switch (propertyId) {
    case kIdsPropAccelerator:
        prop = new CPropCombo(m_nAccelerator, propertyId);
        // Filling in the choices is left out when context is 0; the property then carries only its
        // value.
        if (context)
            FillAcceleratorChoices(prop);
        return prop;
    case kIdsPropUseColors:
        prop = new CPropCombo(m_nUseColors, propertyId);
        if (context) {
            prop->AddChoiceId(kIdsChoiceNo, 0);
            prop->AddChoiceId(kIdsChoiceYes, 1);
        }
        prop->m_bApplyOnChange = TRUE;
        return prop;
    default: return nullptr;
    }
}

BOOL CItemListOb::GetBackColor(COLORREF* out)
{
    // The chosen colour counts only if colours are switched on and one has been set; -1 marks
    // none. The system colour is fetched at each call instead of being stored. The result is TRUE
    // even if out is null.
    if (out)
        *out = (!m_nUseColors || m_crBack == static_cast<COLORREF>(-1)) ? GetSysColor(COLOR_WINDOW) : m_crBack;
    return TRUE;
}

void CItemListOb::ReadColours(CArchive& ar)
{
    // The order is fixed by the archive: the switch, then the background, then the foreground. The
    // caller must have read everything in front of them.
    LONG use = 0;
    DWORD colour = 0;
    ar >> use;
    m_nUseColors = use;
    ar >> colour;
    m_crBack = colour;
    ar >> colour;
    m_crFore = colour;
}

BOOL CItemListOb::IsWindowNeeded() { return !IsInDesignMode(); }

CFormSite* CItemListOb::BeginControlWindow()
{
    m_pFont.reset();
    DestroyControlWindow();
    // m_pFont takes over the font that Measure returns. The site handed back can be null, so the
    // caller has to test it.
    m_pFont.reset(Measure());
    return GetSite();
}

CFont* CItemListOb::MeasureFont(TEXTMETRIC& tm)
{
    // The font returned belongs to the caller. It is selected only for the measuring, and the
    // previous one is put back before the screen DC goes, so the font can be deleted later.
    const LOGFONT lf = ResolveLogFont(m_font.GetLogFont());
    auto* font = new CFont;
    font->CreateFontIndirect(&lf);
    CScreenDC screen;
    CFont* previous = screen.SelectObject(font);
    screen.GetTextMetrics(&tm);
    screen.SelectObject(previous);
    return font;
}

void CItemListOb::SetAccelerator(int key)
{
    CFormSite* site = GetSite();
    // The old key is removed while m_nAccelerator still holds it; after the assignment it could no
    // longer be found. Key 0 means no accelerator and is not registered. Without a site only the
    // number changes.
    if (site && m_nAccelerator != 0)
        site->Running().RemoveAccelerator(static_cast<UINT>(m_nAccelerator));
    m_nAccelerator = key;
    if (site && key != 0)
        site->Running().RegisterAccelerator(static_cast<UINT>(key), this);
}

HRESULT CItemListOb::ScriptGetAccelerator(ScriptCall& call) { return call.Return(LONG(m_nAccelerator)); }

HRESULT CItemListOb::ScriptPutAccelerator(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    SetAccelerator(value);
    return S_OK;
}

HRESULT CItemListOb::ScriptGetUseColors(ScriptCall& call) { return call.Return(LONG(m_nUseColors)); }

HRESULT CItemListOb::ScriptPutUseColors(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    m_nUseColors = value;
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

HRESULT CItemListOb::ScriptRunChange(ScriptCall& call)
{
    (void)call;
    // Runs the procedure bound to m_bvClick. Without a site nothing runs and the call still
    // succeeds.
    if (CFormSite* site = GetSite())
        site->Running().RunEventProcedure(&m_bvClick, nullptr);
    return S_OK;
}

// --- The item scripts ------------------------------------------------------------------------------------

HRESULT ScriptAddItem(ScriptCall& call, IControlPeer* window)
{
    // The argument is converted first, so one that cannot become a string fails even when there is
    // no window. A missing window is not an error: the script gets -1.
    CString text;
    const HRESULT hr = ScriptToString(call.ArgValue(0), &text);
    if (FAILED(hr))
        return hr;
    return call.Return(LONG(window ? window->AddString(text) : -1));
}

HRESULT ScriptDeleteItem(ScriptCall& call, IControlPeer* window)
{
    LONG index = 0;
    const HRESULT hr = ScriptToLong(call.ArgValue(0), &index);
    if (FAILED(hr))
        return hr;
    // The index is passed on unsigned, so -1 reaches the window as 4294967295.
    return call.Return(LONG(window ? window->DeleteString(static_cast<UINT>(index)) : -1));
}

HRESULT ScriptResetItems(ScriptCall& call, IControlPeer* window)
{
    (void)call;
    // Without a window there is nothing to empty, and the call succeeds all the same.
    if (window)
        window->ResetContent();
    return S_OK;
}

HRESULT ScriptGetSelectedItem(ScriptCall& call, IControlPeer* window)
{
    return call.Return(LONG(window ? window->GetCurSel() : -1));
}

HRESULT ScriptGetItemCount(ScriptCall& call, IControlPeer* window)
{
    // A script can tell an empty list from a missing window: the first gives 0, the second -1.
    return call.Return(LONG(window ? window->GetCount() : -1));
}

