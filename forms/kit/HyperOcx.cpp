#include "forms/kit/HyperOcx.h"

#include "forms/kit/PropExtended.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/MetaFile.h"

IMPLEMENT_SERIAL(CHyperOcx, CHyperCtrl, 0)

CHyperOcx::CHyperOcx() = default;

CHyperOcx::~CHyperOcx() { DestroyControlWindow(); }

void CHyperOcx::Serialize(CArchive& ar)
{
    CHyperCtrl::Serialize(ar);
    // The file holds what the control shows now, not the block it was last
    // saved into: the block is refreshed only when asked.
    if (ar.IsStoring())
        SaveControlState();
    m_ocx.Serialize(ar);
}

void CHyperOcx::GetProperties(CObArray& list, int context)
{
    CHyperCtrl::GetProperties(list, context);
    if (context)
        list.Add(new CPropOcx(m_ocx));
}

void CHyperOcx::CopyFrom(CHyperBaseOb* source)
{
    CHyperCtrl::CopyFrom(source);
    if (auto* other = DYNAMIC_DOWNCAST(CHyperOcx, source); other && other != this)
        m_ocx.CopyFrom(other->m_ocx);
}

void CHyperOcx::GetTypeName(CString& out) const { LoadTypeName(out, kIdsActiveXTypeName); }

CNativeControl* CHyperOcx::GetNativeControl() const
{
    return m_pNative && m_pNative->HasWindow() ? m_pNative.get() : nullptr;
}

CWnd* CHyperOcx::GetControlWindow(BOOL wantUnknown)
{
    (void)wantUnknown;
    return GetNativeControl() && m_pControlWnd ? m_pControlWnd->GetWindowObject() : nullptr;
}

BOOL CHyperOcx::CreateControlWindow() { return CreateControl(0, 0); }

void CHyperOcx::DestroyControlWindow()
{
    if (m_pNative)
        m_pNative->DetachSite();
    CHyperCtrl::DestroyControlWindow();
    m_pNative.reset();
}

BOOL CHyperOcx::HostControl(std::unique_ptr<CNativeControl> control, DWORD style, const RECT& rect, UINT id)
{
    CFormSite* site = GetSite();
    if (!control || !site || !site->Is(CFormSite::kWindowed))
        return FALSE;
    control->SetSite(this);
    if (!site->Window().MakeNativeControlWindow(this, *control, style, rect, id))
        return FALSE;
    control->OnWindowCreated(rect, m_ocx.GetBytes(), m_ocx.GetCount());
    m_pNative = std::move(control);
    return TRUE;
}

void CHyperOcx::DrawDesignImage(CDC* dc)
{
    if (!dc)
        return;
    CNativeControl* control = GetNativeControl();
    if (!control) {
        CHyperCtrl::DrawDesignImage(dc);
        return;
    }
    CFormSite* site = GetSite();
    const BOOL design = site && site->Is(CFormSite::kDesigning);
    const BOOL offscreen = site && site->Is(CFormSite::kDrawingOffscreen);
    // A running control paints its own window.
    if (!design && !dc->IsPrinting() && !offscreen)
        return;
    CRect r = GetDrawRect(dc);
    r.NormalizeRect();
    if (dc->IsPrinting()) {
        // The control draws once into a picture that the printer replays.
        CMetaFileDC meta;
        if (meta.Create()) {
            control->DrawOn(&meta, r);
            if (HMETAFILE picture = meta.Close()) {
                dc->PlayMetaFile(picture);
                DeleteMetaFile(picture);
                return;
            }
        }
    }
    control->DrawOn(dc, r);
}

BOOL CHyperOcx::SaveControlState(CExtOcx* block)
{
    CNativeControl* control = GetNativeControl();
    if (!control)
        return FALSE;
    std::vector<BYTE> bytes;
    control->SaveState(bytes);
    CExtOcx& target = block ? *block : m_ocx;
    target.SetBytes(bytes.data(), static_cast<DWORD>(bytes.size()));
    return TRUE;
}

BOOL CHyperOcx::LoadControlState(CExtOcx* block)
{
    const CExtOcx& source = block ? *block : m_ocx;
    if (source.GetCount() == 0)
        return TRUE;
    CNativeControl* control = GetNativeControl();
    if (!control)
        return FALSE;
    control->LoadState(source.GetBytes(), source.GetCount());
    control->GetWindow()->Place(GetWindowRectInView(), FALSE);
    return TRUE;
}

std::unique_ptr<CMemFile> CHyperOcx::OpenStateStream() const
{
    if (m_ocx.GetCount() == 0)
        return nullptr;
    const BYTE* bytes = m_ocx.GetBytes();
    return std::make_unique<CMemFile>(std::vector<BYTE>(bytes, bytes + m_ocx.GetCount()));
}

// --- The control's site -------------------------------------------------------------------------

BOOL CHyperOcx::GetAmbientProperty(DISPID id, VARIANT* out)
{
    CFormSite* site = GetSite();
    return site ? site->Running().OnAmbientProperty(id, out) : FALSE;
}

void CHyperOcx::OnControlEvent(DISPID id, DISPPARAMS& args)
{
    CFormSite* site = GetSite();
    if (!site || site->Is(CFormSite::kDesigning))
        return;
    FireControlEvent(id, args);
}

BOOL CHyperOcx::OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A control active in place in the designer works as it does running.
    if (CNativeControl* control = GetNativeControl(); control && control->IsUIActive() && IsInDesignMode())
        return FALSE;
    return ControlWindowProc(message, wParam, lParam);
}

void CHyperOcx::OnUIActivate(CNativeControl* control) { (void)control; }

void CHyperOcx::OnUIDeactivate(CNativeControl* control) { (void)control; }

void CHyperOcx::OnControlChanged(DISPID id)
{
    (void)id;
    // The designer shows the new look, unless the user is editing the
    // control in place.
    if (CNativeControl* control = GetNativeControl(); control && !control->IsUIActive() && IsInDesignMode())
        InvalidateSelection();
}
