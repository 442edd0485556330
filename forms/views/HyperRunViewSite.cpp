// The run view as the site of its form's objects: what they ask of it
// (CFormSite and its roles) answered from its state, its window and its mapping.

#include "forms/views/HyperRunView.h"

#include "forms/dialogs/InsertControlDlg.h"

#include "forms/kit/HyperCtrl.h"
#include "forms/kit/HyperOb.h"
#include "forms/views/ControlPeers.h"
#include "forms/views/FilterEdit.h"
#include "forms/views/FrameWindow.h"
#include "forms/views/HyperButtonWnd.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/HyperTrackerDrag.h"
#include "forms/views/HyperView.h"
#include "forms/views/NativeControlWnd.h"
#include "forms/views/PointDrag.h"
#include "forms/views/SliderWnd.h"
#include "forms/views/SpinnerWnd.h"

#include "scripthost/engine/ScriptContext.h"

#include "platform/draw/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"

// Lets a form's objects reach their view through the site interface, without knowing its class;
// RunViewOf goes the other way and gives null for a null object or a site of another type. State
// questions come in through Is, happenings through OnObjectEvent and commands through
// RunFormCommand, and each is dispatched to one of the view's own methods. The rest lends out the
// window: painting, messages, control windows, cursors, drags and coordinate mapping. Many of
// these calls can arrive while there is no window, so they test GetSafeHwnd and then do nothing or
// return an empty answer.
CHyperRunView* RunViewOf(const CHyperBaseOb* object)
{
    return object ? dynamic_cast<CHyperRunView*>(object->GetSite()) : nullptr;
}

// Answers from the view's current condition at each call and stores nothing. The switch has no
// default, so a state without a case falls through to FALSE at the end.
BOOL CHyperRunView::Is(State state) const
{
    switch (state) {
    case kWindowed:
        return GetSafeHwnd() != nullptr;
    case kWindowShown:
        return GetSafeHwnd() && IsWindowVisible();
    case kActive:
        return IsActiveView();
    case kDesigning:
        return IsDesignMode();
    case kSelecting:
        return HasSelection();
    case kSelectionHidden:
        return IsSelectionSuppressed();
    case kHandlesUsable:
        return CanUseHandles();
    case kTextEditMode:
        return IsTextEditMode();
    case kTextBeingEdited:
        return IsTextBeingEdited();
    case kEditingPoints:
        return IsEditPointsMode();
    case kFreeRotating:
        return IsFreeRotateMode();
    case kShowingSnapPoints:
        return IsSnapPointsMode();
    case kSnappingToCentres:
        return IsCenterSnapOn();
    case kGridUnits:
        return UsesGridUnits();
    case kRecordingChanges:
        return IsRecordingChanges();
    case kLoading:
        return IsLoading();
    case kScrollBars:
        return HasScrollBars();
    case kDrawingOffscreen:
        return IsDrawingOffscreen();
    case kPaintingDirectly:
        return PaintsDirectly();
    case kDeferringPaint:
        return DefersDirectPaint();
    case kShowingGeometry:
        return ShowsGeometry();
    case kPumpLocked:
        return GetPumpLock();
    case kLiveRedraw:
        return GetLiveRedraw();
    case kStateChanged:
        return GetStateFlag();
    case kPasting:
        return IsPasting();
    case kPointToolChosen:
        // A running form has no palette (the design view answers).
        return FALSE;
    }
    return FALSE;
}

void CHyperRunView::OnObjectEvent(Event event, CHyperBaseOb* object)
{
    // Null when the sender is a CHyperBaseOb but not a CHyperOb. The handlers given this pointer
    // must cope with that; kChanged and kDeleteRequested pass on the original pointer instead.
    CHyperOb* positioned = dynamic_cast<CHyperOb*>(object);
    switch (event) {
    case kValueChanged:
        OnValueChanged(positioned);
        break;
    case kChanged:
        OnObjectChanged(object);
        break;
    case kSelected:
        OnObjectSelected(positioned);
        break;
    case kDeselected:
        OnObjectDeselected(positioned);
        break;
    case kMoved:
        OnObjectMoved(positioned);
        break;
    case kResized:
        OnObjectResized(positioned);
        break;
    case kModified:
        SetDocModified(TRUE);
        break;
    case kUnmodified:
        SetDocModified(FALSE);
        break;
    case kSelectionRefreshed:
        RefreshSelection(TRUE);
        break;
    case kSelectionCleared:
        ClearSelection(FALSE);
        break;
    case kInPlaceEditEnded:
        EndControlInPlaceEdit();
        break;
    case kUpdateBegun:
        SetUpdating(TRUE);
        break;
    case kUpdateEnded:
        SetUpdating(FALSE);
        break;
    case kGroupsResized:
        // A running form selects nothing (the design view answers).
        break;
    case kDeleteRequested:
        // Posted rather than sent, so the object is not deleted while the method that raised the
        // event is still on the stack. The message carries a bare pointer, so the object has to
        // exist until it is handled.
        SendNotice(CHyperView::kMsgDeleteObject, 0, reinterpret_cast<LPARAM>(object), TRUE);
        break;
    case kFormReshaped: {
        // Limits the zoom to what the reshaped form allows: 150 with a maximum of 120 becomes 120,
        // while 100 stays. SetZoom is called even for an unchanged value, and the objects are
        // brought back inside the form last.
        int zoom = GetZoom();
        if (zoom > GetMaxZoom())
            zoom = GetMaxZoom();
        SetZoom(zoom, 0);
        ClearSelection(FALSE);
        KeepObjectsInForm(&GetObjects());
        break;
    }
    }
}

IScriptObject* CHyperRunView::GetScriptProxy() const
{
    return m_pScriptObject ? m_pScriptObject->GetProxy() : nullptr;
}

CView* CHyperRunView::GetSiteWindow() { return this; }

CDocument* CHyperRunView::GetFormDocument() const { return GetDocument(); }

// A null rect invalidates the whole client area. With update set, UpdateWindow paints before this
// returns; otherwise the paint waits for the message loop.
void CHyperRunView::InvalidateClient(const RECT* rect, BOOL update)
{
    if (!GetSafeHwnd())
        return;
    if (rect)
        InvalidateRect(rect, TRUE);
    else
        Invalidate(TRUE);
    if (update)
        UpdateWindow();
}

void CHyperRunView::PaintNow(const RECT& rect)
{
    // The places were gathered in client coordinates, the space in which
    // the view clips its paint (as for a WM_PAINT).
    CClientDC dc(this);
    OnPrepareDC(&dc);
    DrawRunObjects(&dc, rect);
}

// The meaning of the result depends on post: a posted message tells whether it was queued, a sent
// one gives the handler's answer. Anything lParam points to must outlive the call when posting.
LRESULT CHyperRunView::SendNotice(UINT message, WPARAM wParam, LPARAM lParam, BOOL post)
{
    if (!GetSafeHwnd())
        return 0;
    if (post)
        return PostMessage(message, wParam, lParam);
    return SendMessage(message, wParam, lParam);
}

// The release in the helper gives up ownership, so the caller receives a raw pointer that it must
// take charge of. An unlisted kind gives null.
IControlPeer* CHyperRunView::MakeControlWindow(ControlWindow kind, CHyperCtrl* owner, WORD option)
{
    const auto make = [&](ControlPeerKind peer) { return MakeControlPeer(peer, owner, this, option).release(); };
    switch (kind) {
    case kButtonWindow:
        return make(ControlPeerKind::kButton);
    case kEditWindow:
        return make(ControlPeerKind::kEdit);
    case kSliderWindow:
        return make(ControlPeerKind::kSlider);
    case kSpinnerWindow:
        return make(ControlPeerKind::kSpinner);
    case kListBoxWindow:
        return make(ControlPeerKind::kListBox);
    case kComboBoxWindow:
        return make(ControlPeerKind::kComboBox);
    case kTreeWindow:
        return make(ControlPeerKind::kTree);
    }
    return nullptr;
}

// --- hosted controls ---

BOOL CHyperRunView::MakeNativeControlWindow(CHyperCtrl* holder, CNativeControl& control, DWORD style, const RECT& rect,
                                            UINT id)
{
    // Owned locally until Create succeeds, so a failure destroys the window object and leaves the
    // holder as it was. After success, ownership moves through the peer to the holder.
    auto window = std::make_unique<CNativeControlWnd>(control);
    if (!holder || !window->Create(this, style, rect, id))
        return FALSE;
    holder->SetControlWindow(MakeWindowPeer(std::move(window), this));
    return TRUE;
}

void CHyperRunView::FocusSiteWindow() { SetFocus(); }

// --- what window controls ask of the application ---

void CHyperRunView::DrawOnClient(const std::function<void(CDC& dc)>& draw)
{
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    draw(dc);
}

void CHyperRunView::OpenHelpTopic(DWORD topic)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(topic, HELP_CONTEXT);
}

BOOL CHyperRunView::OpenDocumentFile(const char* path)
{
    CWinApp* app = AfxGetApp();
    return app && app->OpenDocumentFile(path) != nullptr;
}

// The cast from IDataExchange is unchecked, so pass must really be a CDataExchange. With whole
// set, the numbers lose their fraction before the check: 3.9 is tested as 3.
void CHyperRunView::CheckValueRange(IDataExchange* pass, double value, double minimum, double maximum, BOOL whole)
{
    // The objects are handed the passes of the view's own exchange (DoDataExchange).
    auto* dx = static_cast<CDataExchange*>(pass);
    if (whole)
        DDV_MinMaxLong(dx, static_cast<LONG>(value), static_cast<LONG>(minimum), static_cast<LONG>(maximum));
    else
        DDV_MinMaxDouble(dx, value, minimum, maximum);
}

// Translates a control window's mouse messages into object events, with button 0 for a move, 1 for
// left and 2 for right. Windows sends a double-click message in place of the second press, so that
// press fires the double-click event and no mouse-down.
void CHyperRunView::OnControlMouse(CHyperOb* object, UINT message, DWORD keyState, POINT point)
{
    switch (message) {
    case WM_MOUSEMOVE:
        FireObjectMouseMove(object, 0, keyState, point.x, point.y);
        break;
    case WM_LBUTTONDOWN:
        // Recorded before the event fires, so a handler already finds the pressed object set. Only
        // the left button does this.
        SetPressedObject(object);
        FireObjectMouseDown(object, 1, keyState, point.x, point.y);
        break;
    case WM_LBUTTONUP:
        FireObjectMouseUp(object, 1, keyState, point.x, point.y);
        break;
    case WM_LBUTTONDBLCLK:
        FireObjectDblClick(object);
        break;
    case WM_RBUTTONDOWN:
        FireObjectMouseDown(object, 2, keyState, point.x, point.y);
        break;
    case WM_RBUTTONUP:
        FireObjectMouseUp(object, 2, keyState, point.x, point.y);
        break;
    default:
        break;
    }
}

BOOL CHyperRunView::ShowContextMenu(CHyperOb* object, POINT point, UINT menuId, BOOL notify)
{
    // The menu lives on the stack and is destroyed on return, so it must not be needed after
    // TrackContextMenu comes back.
    CMenu menu;
    return TrackContextMenu(object, point.x, point.y, &menu, menuId, notify);
}

// --- coordinates ---

BOOL CHyperRunView::HasScrollBars() const { return GetFormOb() && FormScrollBars(); }

// True when form and client coordinates coincide: no scroll bars, a zoom of exactly 100 and no
// scroll offset. MapPoints uses this to skip its work, so anything new that shifts or scales the
// drawing has to be tested here too.
BOOL CHyperRunView::DrawsOneToOne() const
{
    if (HasScrollBars() || m_nZoom != 100)
        return FALSE;
    return GetDeviceScrollPosition() == CPoint(0, 0);
}

// Converts the points in place, from form to client coordinates or back. A DC that is passed in
// must already be prepared, since its mapping is used as it stands. With neither a DC nor a window
// the points stay unchanged.
void CHyperRunView::MapPoints(POINT* points, int count, BOOL toClient, CDC* dc)
{
    if (DrawsOneToOne())
        return;
    const auto map = [&](CDC& d) {
        if (toClient)
            d.LPtoDP(points, count);
        else
            d.DPtoLP(points, count);
    };
    if (dc) {
        map(*dc);
    } else if (GetSafeHwnd()) {
        // A client DC prepared as the paints prepare theirs.
        CClientDC client(this);
        OnPrepareDC(&client);
        map(client);
    }
}

CPoint CHyperRunView::GetScrollPosition() const { return GetDeviceScrollPosition(); }

void CHyperRunView::PrepareDC(CDC* dc) { OnPrepareDC(dc); }

CSize CHyperRunView::GetStep(BOOL snap) const
{
    return snap ? CSize(GetSnapStepX(), GetSnapStepY()) : CSize(GetGridX(), GetGridY());
}

void CHyperRunView::MarkRulers(const RECT* rect)
{
    if (auto* frame = dynamic_cast<CHyperFrame*>(GetHyperFrame()))
        frame->UpdateRulers(rect);
}

// For kGUIEvent and kCloseForm the TRUE means only that the command was known; the other commands
// return their method's own result. FALSE can therefore mean either a failed command or an unknown
// one.
BOOL CHyperRunView::RunFormCommand(Command command, int value, const char* text)
{
    switch (command) {
    case kPumpData:
        return PumpData(value);
    case kGUIEvent:
        GUIEvent(value);
        return TRUE;
    case kClearData:
        return ClearData();
    case kRecord:
        return Record(value);
    case kCloseForm:
        CloseForm(value);
        return TRUE;
    case kOpenDocument:
        return OpenDoc(text);
    case kGotoForm:
        return GotoForm(text, value);
    }
    return FALSE;
}

void CHyperRunView::OnEndLinked(CHyperOb* line, const char* code, BOOL firstEnd, int snapId, BOOL attached)
{
    if (attached)
        OnEndAttached(line, code, firstEnd, snapId);
    else
        OnEndDetached(line, code, firstEnd, snapId);
}

// --- what the kit asks of the window and its frame ---

void CHyperRunView::GetClientArea(RECT* out) { GetClientRect(out); }

void CHyperRunView::GetWindowArea(RECT* out) { GetWindowRect(out); }

void CHyperRunView::ShowCursor(int cursorId) { SetWindowCursor(this, cursorId); }

void CHyperRunView::ShowFrameRect(const RECT& frame)
{
    CWnd* mainWnd = AfxGetMainWnd();
    CWnd* statusBar = mainWnd ? mainWnd->GetDlgItem(CHyperOb::kStatusBarId) : nullptr;
    if (!statusBar)
        return;
    // The message carries the address of this local copy, which works because SendMessage returns
    // only after the receiver has handled it. Posting would leave a pointer to a dead variable.
    CRect shown(frame);
    statusBar->SendMessage(CHyperOb::kMsgShowFrameRect, 1, reinterpret_cast<LPARAM>(&shown));
}

CWnd* CHyperRunView::GetFrameWindow() { return GetParentFrame(); }

void CHyperRunView::CloseFrameWindow()
{
    // Posted so that the caller, often code of the form itself, can return before the frame starts
    // to close and takes the view with it.
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_CLOSE, 0, 0);
}

BOOL CHyperRunView::IsSingleDocument() const { return IsSDIApplication(); }

BOOL CHyperRunView::TrackGeometry(CHyperTrackerBase& geometry, CWnd* wnd, int x, int y, BOOL allowInvert, CWnd* clipTo)
{
    CHyperTrackerDrag drag(geometry);
    return drag.Track(wnd, x, y, allowInvert, clipTo);
}

BOOL CHyperRunView::SetGeometryCursor(const CHyperTrackerBase& geometry, UINT hitTest)
{
    // The drag helper is built on a non-const tracker, hence the cast. Only its cursor is asked
    // for here, and no drag is started.
    CHyperTrackerDrag drag(const_cast<CHyperTrackerBase&>(geometry));
    return drag.SetCursor(this, hitTest);
}

POINT CHyperRunView::TrackPoint(CPointTracker& tracker, int x, int y, CWnd* drawWindow)
{
    CPointDrag drag(tracker, *this);
    return drag.Track(x, y, drawWindow);
}

// --- the form's script ---

int CHyperRunView::CallScriptProcedure(const char* name, VARIANT* result, DISPPARAMS* arguments)
{
    // Without a context the call returns 0 and leaves result untouched.
    CScriptContext* context = GetScriptContext();
    return context ? InvokeScriptProcedure(context, name, result, arguments) : 0;
}

// --- what the designer chooses ---

BOOL CHyperRunView::ChooseControlClass(CLSID* clsid, CString* typeName, CString* description)
{
    // Passes the view as the parent only when it has a window, and null otherwise.
    return ChooseOcxClass(Is(kWindowed) ? this : nullptr, clsid, typeName, description);
}
