// The run view's running form: starting its script, pumping data into its
// objects and drawing what changed without flicker.

#include "forms/views/HyperRunView.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/NativeControl.h"
#include "forms/script/HyperServer.h"

#include "scripthost/engine/ScriptContext.h"

#include "platform/draw/DC.h"
#include "platform/ui/CommCtrl.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"

#include <algorithm>
#include <vector>

BOOL CHyperRunView::RunScriptStart()
{
    EnterScriptCall();
    struct Leave {
        CHyperRunView& view;
        ~Leave() { view.LeaveScriptCall(); }
    } leave{*this};
    // The script's global code runs as it connects.
    return CallUnderLock([&] {
        if (m_pScriptContext)
            ConnectScript(m_pScriptContext);
    });
}

BOOL CHyperRunView::PumpData(int value)
{
    if (IsPumpSuspended() || !GetSafeHwnd())
        return FALSE;
    // The pumps first: an object may draw itself as its value changes, and
    // the window takes one painter at a time.
    std::vector<CHyperOb*> changed;
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object)
            continue;
        const BOOL moved = object->FirePumpData(value);
        // The pump may have ended the run and released the form.
        if (i >= GetObjectCount() || GetObjectAt(i) != object)
            return TRUE;
        if (moved)
            changed.push_back(object);
    }
    if (changed.empty() || !GetLiveRedraw() || !GetSafeHwnd())
        return TRUE;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CRect client;
    GetClientRect(&client);
    dc.DPtoLP(&client);
    client.NormalizeRect();
    CObArray toDraw;
    for (CHyperOb* object : changed) {
        // Still on the form: a pump after it may have removed it.
        if (FindObjectIndex(&GetObjects(), object) < 0 || !object->IsShown())
            continue;
        CRect drawn = object->GetDrawRect(&dc);
        drawn.NormalizeRect();
        CRect common;
        if (common.IntersectRect(drawn, client))
            toDraw.InsertAt(0, object); // the list keeps the array's order
    }
    if (toDraw.GetSize() > 0)
        DrawObjectList(&dc, client, &toDraw, nullptr);
    return TRUE;
}

int CHyperRunView::DrawPumpedObjects(CDC* dc, RECT clip, CObArray* toDraw, CObArray* windowBased)
{
    (void)windowBased;
    const CRect area(clip);
    if (!dc || area.IsRectEmpty() || !toDraw || toDraw->GetSize() == 0)
        return 0;
    // Where the rectangle lies on the device, and how large it is there.
    CRect device = area;
    dc->LPtoDP(&device);
    device.NormalizeRect();
    if (device.IsRectEmpty())
        return 0;
    const CPoint origin = dc->GetViewportOrg();

    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, device.Width(), device.Height()))
        return 0;
    CBitmap* previous = memory.SelectObject(&bitmap);
    const COLORREF colour = FormBackColor();
    memory.FillSolidRect(0, 0, device.Width(), device.Height(),
                         colour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : colour);

    CHyperServer* server = GetServer();
    if (server)
        server->Lock();
    BOOL drawn = TRUE;
    try {
        // The objects draw in form coordinates onto the bitmap's corner.
        memory.SetViewportOrg(origin.x - device.left, origin.y - device.top);
        for (INT_PTR i = toDraw->GetSize() - 1; i >= 0; --i)
            static_cast<CHyperOb*>(toDraw->GetAt(i))->Paint(&memory);
        memory.SetViewportOrg(0, 0);
    } catch (const CNotSupportedException&) {
        drawn = FALSE;
    } catch (...) {
        if (server)
            server->Unlock();
        memory.SelectObject(previous);
        throw;
    }
    if (server)
        server->Unlock();
    if (drawn) {
        // Copied 1:1 at the rectangle's device place.
        const CPoint targetOrigin = dc->SetViewportOrg(0, 0);
        dc->BitBlt(device.left, device.top, device.Width(), device.Height(), &memory, 0, 0, SRCCOPY);
        dc->SetViewportOrg(targetOrigin);
    }
    memory.SelectObject(previous);
    if (!drawn) {
        EndRun();
        return 0;
    }
    return 1;
}

void CHyperRunView::OnRunScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    (void)pos;
    if (IsDesignMode() || !scrollBar || !scrollBar->GetSafeHwnd())
        return;
    const UINT id = static_cast<UINT>(scrollBar->GetDlgCtrlID());
    CHyperOb* object = ObjectFromControlId(id);
    if (!object || object->HasChangeEvent())
        return;
    RunControlNotification(object, id, code);
}

LRESULT CHyperRunView::OnRunHScrollMessage(WPARAM wParam, LPARAM lParam)
{
    OnRunScroll(LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)),
                CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    // The form's own scroll bars keep working.
    return CScrollView::OnHScrollMessage(wParam, lParam);
}

LRESULT CHyperRunView::OnRunVScrollMessage(WPARAM wParam, LPARAM lParam)
{
    OnRunScroll(LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)),
                CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    return CScrollView::OnVScrollMessage(wParam, lParam);
}

BOOL CHyperRunView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == TCN_SELCHANGE && !m_nBusy)
        if (CHyperOb* object = ObjectFromControlId(static_cast<UINT>(header->idFrom))) {
            object->OnControlCommand(static_cast<UINT>(header->idFrom), 0);
            if (result)
                *result = 1;
            return TRUE;
        }
    return CScrollView::OnNotify(wParam, lParam, result);
}

void CHyperRunView::RunControlNotification(CHyperOb* object, UINT id, UINT code)
{
    if (object)
        CallUnderLock([&] { object->OnControlCommand(id, code); });
}

BOOL CHyperRunView::RememberRunFocus()
{
    if (IsDesignMode())
        return FALSE;
    CWnd* focus = CWnd::GetFocus();
    if (!focus || !m_hWnd || !IsChild(m_hWnd, focus->GetSafeHwnd()))
        return FALSE;
    m_hFocusWnd = focus->GetSafeHwnd();
    return TRUE;
}

BOOL CHyperRunView::OnAmbientProperty(DISPID id, VARIANT* out)
{
    // A control asking for user mode is about to be used: a disabled view is enabled.
    if (out && id == kDispidAmbientUserMode && GetSafeHwnd() && !IsWindowEnabled())
        EnableWindow(TRUE);
    return AnswerAmbientProperty(id, IsDesignMode(), FormBackColor(), out);
}
