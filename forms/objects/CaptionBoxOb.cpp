#include "forms/objects/CaptionBoxOb.h"

#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperSettings.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

CPropCombo* CCaptionBoxOb::NewAlignTextLeftChoice(UINT propertyId, int context)
{
    auto* prop = new CPropCombo(m_nAlignLeft, propertyId);
    if (context) {
        prop->AddChoiceId(kIdsChoiceNo, 0);
        prop->AddChoiceId(kIdsChoiceYes, kAlignLeft);
    }
    return prop;
}

COLORREF CCaptionBoxOb::GetDesignBackColor()
{
    const CHyperSettings* settings = HyperSettings();
    COLORREF back = m_crBack;
    if (!(settings && settings->m_bPlainDrawing))
        GetBackColor(&back);
    return back;
}

std::unique_ptr<CFont> CCaptionBoxOb::MakeButtonFont()
{
    auto font = std::make_unique<CFont>();
    CDC screen;
    if (screen.CreateCompatibleDC(nullptr)) {
        CFont* old = SelectButtonFont(&screen, font.get());
        screen.SelectObject(old);
    }
    return font;
}

BOOL CCaptionBoxOb::CreateButton(IControlPeer* button, DWORD style, const CRect& formRect, const CString& text, CFont& font)
{
    CFormSite* site = GetSite();
    const UINT id = site->Running().AllocControlId(this);
    if (!button->Create(0, style, FormRectInView(formRect), id))
        return FALSE;
    button->SetWindowText(text);
    button->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), TRUE);
    return TRUE;
}

void CCaptionBoxOb::DrawBoxMark(CDC* dc, CRect box, BOOL on, UINT frameStyle)
{
    if (HasBitmaps()) {
        COLORREF back = 0;
        GetBackColor(&back);
        const int index = on ? 0 : 1;
        DrawCachedDib(&m_pictures[index], GetPictureDC(index), box.TopLeft(), GetPictureSize(index), back, dc,
                      m_nDrawingItemState & kDrawPictureDisabled, nullptr);
        return;
    }
    dc->DrawFrameControl(&box, DFC_BUTTON, frameStyle | (on ? static_cast<UINT>(DFCS_CHECKED) : 0u));
}

HRESULT CCaptionBoxOb::ScriptGetAlignTextLeft(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nAlignLeft)); }

HRESULT CCaptionBoxOb::ScriptPutAlignTextLeft(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    m_nAlignLeft = static_cast<int>(value);
    OnUpdateStyle();
    return S_OK;
}

HRESULT CCaptionBoxOb::ScriptRunChange(ScriptCall& call)
{
    (void)call;
    if (CFormSite* site = GetSite())
        site->Running().RunEventProcedure(&m_bvClick, nullptr);
    return S_OK;
}
