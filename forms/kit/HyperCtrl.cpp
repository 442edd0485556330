/*
 * Keeps a real control window in step with a form object, from creation through design mode,
 * running and printing to destruction. CreateControlWindow relies on a derived class's
 * CreateControl to make the window, and the peer in m_pControlWnd then carries the object's place,
 * style, enabled state and visibility to it. OnUpdate, PrepareRun and SetPosition push the
 * object's state outwards, while window messages come back through ControlWindowProc, which either
 * withholds them from the control or reports them to the site. A peer can exist without a live
 * handle, so both are tested before the window is touched. When a handle goes away or is replaced
 * on an update, the site's window layer is told to forget the old one. Drawing falls back to
 * DrawDesignImage when the live window cannot show itself, and a script table exposes focus,
 * control id and the two style words.
 */
#include "forms/kit/HyperCtrl.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropertyIds.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/core/DataExchange.h"
#include "platform/core/SystemMetrics.h"
#include "platform/core/WinDefs.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

IMPLEMENT_SERIAL(CHyperCtrl, CHyperOb, 0)

// --- Shared routines ------------------------------------------------------------------------------

int GetCaptionAccelerator(const char* caption)
{
    // A null caption is treated as empty and so has no accelerator.
    CString text = CString::FromAnsi(caption ? caption : "");
    int index = -1;
    StripMnemonic(text, &index);
    // The index refers to the text after the mnemonic mark is stripped: "Sa&ve" becomes "Save"
    // with index 2, giving 'v' (118). The BYTE cast keeps characters above 127 positive, so that
    // callers testing for key > 0 accept them.
    return index < 0 ? 0 : static_cast<BYTE>(text[index]);
}

int FillAcceleratorChoices(CPropCombo* choices)
{
    if (!choices)
        return 0;
    choices->AddChoice(CString(" "), 0);
    int count = 1;
    const auto addRange = [&](int first, int last) {
        for (int c = first; c <= last; ++c, ++count)
            choices->AddChoice(CString(static_cast<char>(c)), c);
    };
    // The two ranges hold 64 and 4 characters; with the blank entry that makes 69. Codes 97 to
    // 122, the lower-case letters, fall in the gap.
    addRange(33, 96);
    addRange(123, 126);
    return count;
}

void DrawScrollBarImages(CDC* dc, RECT* rect, BOOL horizontal, BOOL vertical)
{
    if (!dc || !rect)
        return;
    // Kept before the bars shrink the caller's rectangle, since the corner piece is placed from
    // the original edges.
    const CRect whole = *rect;
    const int cxh = GetSystemMetrics(SM_CXHSCROLL);
    const int cyh = GetSystemMetrics(SM_CYHSCROLL);
    const int cxv = GetSystemMetrics(SM_CXVSCROLL);
    const int cyv = GetSystemMetrics(SM_CYVSCROLL);
    const COLORREF band = GetSysColor(COLOR_SCROLLBAR);
    if (horizontal) {
        // With both bars, the horizontal one stops short by the width of the vertical one. For a
        // rectangle of 100 by 80 and metrics of 17, it spans x 0 to 83 and y 63 to 80.
        CRect bar(rect->left, rect->bottom - cyh, rect->right - (vertical ? cxv : 0), rect->bottom);
        dc->FillSolidRect(&bar, band);
        CRect left(bar.left, bar.top, bar.left + cxh, bar.bottom);
        dc->DrawFrameControl(&left, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE);
        CRect right(bar.right - cxh, bar.top, bar.right, bar.bottom);
        dc->DrawFrameControl(&right, DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_INACTIVE);
        // Must happen before the vertical bar is laid out, which then ends above the horizontal
        // one: at y 63 in the same example, occupying x 83 to 100.
        rect->bottom -= cyh;
    }
    if (vertical) {
        CRect bar(rect->right - cxv, rect->top, rect->right, rect->bottom);
        dc->FillSolidRect(&bar, band);
        CRect up(bar.left, bar.top, bar.right, bar.top + cyv);
        dc->DrawFrameControl(&up, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE);
        CRect down(bar.left, bar.bottom - cyv, bar.right, bar.bottom);
        dc->DrawFrameControl(&down, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
        rect->right -= cxv;
    }
    if (horizontal && vertical) {
        // The corner sits one pixel inside the original right and bottom edges, and its frame is
        // one pixel larger all round. In the 100 by 80 example the corner is (82,62)-(99,79) and
        // the frame (81,61)-(100,80), so it is painted last, over the ends of the bars.
        CRect inner = whole;
        inner.InflateRect(-1, -1);
        CRect corner(inner.right - cxv, inner.bottom - cyh, inner.right, inner.bottom);
        CRect frame = corner;
        frame.InflateRect(1, 1);
        CBrush edge(GetSysColor(COLOR_WINDOW));
        dc->FrameRect(&frame, &edge);
        dc->FillSolidRect(&corner, GetSysColor(COLOR_BTNFACE));
    }
}

// --- Construction --------------------------------------------------------------------------------

CHyperCtrl::CHyperCtrl()
{
    // A window control reports a change of its value, not a click.
    m_bHasChangeEvent = 1;
    m_nClassFlag = 1;
}

CHyperCtrl::~CHyperCtrl()
{
    // Set before the window is destroyed, because destruction sends messages synchronously.
    // ControlWindowProc sees the flag and leaves them to the window instead of using an object
    // that is half gone.
    m_bClosing = TRUE;
    if (m_pControlWnd) {
        if (m_pControlWnd->GetSafeHwnd())
            m_pControlWnd->DestroyWindow();
        m_pControlWnd.reset();
    }
}

void CHyperCtrl::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    if (ar.IsStoring()) {
        // The archive holds no mark for these two values, so the order and the 32-bit width must
        // match the loading branch exactly. Changing either would shift whatever is read after
        // them.
        ar << static_cast<DWORD>(m_nGroup) << static_cast<DWORD>(m_nTabStop);
    } else {
        DWORD group = 0;
        DWORD tabStop = 0;
        ar >> group >> tabStop;
        m_nGroup = static_cast<int>(group);
        m_nTabStop = static_cast<int>(tabStop);
    }
    // Set on both paths, so the flag is 1 after loading whatever the base's part left in it.
    m_nClassFlag = 1;
}

// --- Helpers ---------------------------------------------------------------------------------------

BOOL CHyperCtrl::IsInDesignMode() const
{
    CFormSite* site = GetSite();
    return site && site->Is(CFormSite::kDesigning);
}

// Callers take the handle before a step that may replace the window and pass it here afterwards. A
// vanished window counts as a change too, since the current handle is then null; with no earlier
// handle there is nothing to forget.
void CHyperCtrl::ForgetOldHandle(HWND before)
{
    CFormSite* site = GetSite();
    const HWND now = m_pControlWnd ? m_pControlWnd->GetSafeHwnd() : nullptr;
    if (site && before && before != now)
        site->Window().ForgetControlWindow(before);
}

CRect CHyperCtrl::GetWindowRectInView()
{
    // The object's rectangle: a help button beside the control keeps its room.
    CRect r;
    GetObjectRect(&r, nullptr);
    return FormRectInView(r);
}

CRect CHyperCtrl::FormRectInView(const CRect& formRect)
{
    CRect r = formRect;
    r.NormalizeRect();
    // Without a view window there are no client coordinates to convert to, so the normalised form
    // rectangle is returned unchanged.
    if (CFormSite* site = GetSite(); site && site->Is(CFormSite::kWindowed))
        site->DocToClientRect(&r);
    return r;
}

void CHyperCtrl::SetControlWindow(std::unique_ptr<IControlPeer> window)
{
    // The old window goes first, while m_pControlWnd still refers to it; assigning straight away
    // would drop the peer without the site forgetting its handle. Passing null simply leaves the
    // object without a window.
    DestroyControlWindow();
    m_pControlWnd = std::move(window);
}

std::unique_ptr<IControlPeer> CHyperCtrl::MakeControlPeer(CFormWindowSite::ControlWindow kind, WORD option)
{
    CFormSite* site = GetSite();
    // The pointer made by the window layer is owned by the returned unique_ptr from here on;
    // SetControlWindow is the way to hand it to the object.
    return std::unique_ptr<IControlPeer>(site ? site->Window().MakeControlWindow(kind, this, option) : nullptr);
}

// --- Replaced operations ----------------------------------------------------------------------------

void CHyperCtrl::OnUpdate(BOOL redraw, int hint)
{
    CHyperOb::OnUpdate(redraw, hint);
    // Read before anything below can create or replace the window, for the comparison in
    // ForgetOldHandle at the end.
    const HWND before = m_pControlWnd ? m_pControlWnd->GetSafeHwnd() : nullptr;
    const BOOL design = IsInDesignMode();
    if (design) {
        if (!m_pControlWnd)
            CreateControlWindow();
        else if (!IsOleControl())
            OnUpdateStyle();
    } else if (m_pControlWnd && m_pControlWnd->GetSafeHwnd() && !HasChangeEvent()) {
        // Called for its side effect: the override enables or disables the window to match the
        // object. The answer itself is not needed.
        IsEnabledAndShown();
    }
    if (m_pControlWnd && m_pControlWnd->GetSafeHwnd()) {
        // The base version is named explicitly because the override would already change the
        // window's visibility. In design mode ShowWindow is called only on a real difference; the
        // negations reduce both values to 0 or 1, so two different non-zero values still count as
        // equal.
        const BOOL shown = CHyperOb::IsShown();
        if (!design || !m_pControlWnd->IsWindowVisible() != !shown)
            m_pControlWnd->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    }
    ForgetOldHandle(before);
}

// The base gets the first chance, and null means that the object has no such property. The
// descriptor is newly allocated and belongs to the caller, as GetValueId shows by holding it in a
// unique_ptr.
CPropOb* CHyperCtrl::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperOb::CreateProperty(propertyId, context))
        return made;
    if (propertyId != kIdsPropGroup && propertyId != kIdsPropTabStop)
        return nullptr;
    const BOOL group = propertyId == kIdsPropGroup;
    auto* combo = new CPropCombo(group ? m_nGroup : m_nTabStop, propertyId);
    if (context) {
        combo->AddChoiceId(kIdsChoiceNo, 0);
        // The choice values are the style bits themselves, so the stored number can go straight
        // into the window style: "yes" for Group is 0x20000, not 1.
        combo->AddChoiceId(kIdsChoiceYes, static_cast<int>(group ? kCtrlStyleGroup : kCtrlStyleTabStop));
    }
    return combo;
}

void CHyperCtrl::GetProperties(CObArray& list, int context)
{
    CHyperOb::GetProperties(list, context);
    for (UINT id : {kIdsPropGroup, kIdsPropTabStop})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CHyperCtrl::CopyFrom(CHyperBaseOb* source)
{
    CHyperOb::CopyFrom(source);
    // A source of another class gives null here, and then only the base's part is copied. The
    // values are merely stored; the window takes them when OnUpdateStyle next runs.
    if (auto* other = DYNAMIC_DOWNCAST(CHyperCtrl, source); other && other != this) {
        m_nGroup = other->m_nGroup;
        m_nTabStop = other->m_nTabStop;
    }
}

void CHyperCtrl::ResetBindings(BOOL clear)
{
    CHyperOb::ResetBindings(clear);
    // Without a window there is nothing to destroy, and no accelerator is registered for the
    // object either.
    if (!m_pControlWnd)
        return;
    if (clear) {
        DestroyControlWindow();
        return;
    }
    if (const int key = GetAccelerator(); key > 0)
        if (CFormSite* site = GetSite())
            site->Running().RegisterAccelerator(static_cast<UINT>(key), this);
}

void CHyperCtrl::PrepareRun()
{
    CHyperOb::PrepareRun();
    if (!m_pControlWnd || !m_pControlWnd->GetSafeHwnd())
        return;
    // The virtual call below may change the window, so the old handle is noted now and the pointer
    // is tested again before it is used.
    const HWND before = m_pControlWnd->GetSafeHwnd();
    if (!IsOleControl())
        IsEnabledAndShown();
    CFormSite* site = GetSite();
    const BOOL shown = CHyperOb::IsShown();
    const BOOL viewVisible = site && site->Is(CFormSite::kWindowed) && site->Is(CFormSite::kWindowShown);
    // ShowWindow is skipped only when the view is visible and the window already agrees with the
    // object. Win32 reports a child of a hidden parent as not visible, so under a hidden view the
    // comparison proves nothing and the state is set regardless.
    if (m_pControlWnd && m_pControlWnd->GetSafeHwnd() &&
        !(viewVisible && !m_pControlWnd->IsWindowVisible() == !shown))
        m_pControlWnd->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    ForgetOldHandle(before);
}

void CHyperCtrl::Draw(CDC* dc)
{
    if (!dc)
        return;
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kDesigning) && !m_pControlWnd)
        CreateControlWindow();
    const BOOL live = m_pControlWnd && m_pControlWnd->GetSafeHwnd();
    // An owner-drawn window asking the object to paint it is no reason to skip.
    const BOOL asked = m_nDrawingCtrlId > 0;
    // Leaves the painting to the window only when all conditions hold: on-screen drawing, no
    // printing, a live handle, a class that relies on its window, and no owner-draw request in
    // progress. Otherwise the image must be drawn here or the object would be missing from the
    // output.
    if (!(site && site->Is(CFormSite::kDrawingOffscreen)) && !dc->IsPrinting() && live && IsWindowNeeded() && !asked)
        return; // the window shows itself
    // SetBusy returns the previous state, which is put back after drawing, so nested drawing does
    // not clear a busy state set further out.
    const int busy = site ? site->Running().SetBusy(TRUE) : 0;
    DrawDesignImage(dc);
    if (site)
        site->Running().SetBusy(busy);
}

void CHyperCtrl::SetPosition(const RECT* rect)
{
    CHyperOb::SetPosition(rect);
    if (!GetSite() || !m_pControlWnd || !m_pControlWnd->GetSafeHwnd())
        return;
    // The rectangle is read back from the object after the base has stored it, not taken from the
    // argument, so form coordinates are normalised and converted to the view's before the window
    // moves.
    const CRect r = GetWindowRectInView();
    m_pControlWnd->MoveWindow(r, TRUE);
    m_pControlWnd->Invalidate(TRUE);
}

// A query with a side effect: asking also enables or disables the live window when it differs from
// the answer. The base decides; the window never influences the result.
BOOL CHyperCtrl::IsEnabledAndShown()
{
    const BOOL enabled = CHyperOb::IsEnabledAndShown();
    if (m_pControlWnd && m_pControlWnd->GetSafeHwnd() && !m_pControlWnd->IsWindowEnabled() != !enabled)
        m_pControlWnd->EnableWindow(enabled);
    return enabled;
}

BOOL CHyperCtrl::IsShown()
{
    // Code that handles ShowWindow itself calls this base version directly; going through the
    // override changes the window as well.
    const BOOL shown = CHyperOb::IsShown();
    if (m_pControlWnd && m_pControlWnd->GetSafeHwnd() && !m_pControlWnd->IsWindowVisible() != !shown)
        m_pControlWnd->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    return shown;
}

BOOL CHyperCtrl::IsMultiLine() { return FALSE; }

BOOL CHyperCtrl::IsDefaultButton() { return FALSE; }

int CHyperCtrl::OnControlCommand(UINT id, UINT code)
{
    (void)id, (void)code;
    return 0;
}

BOOL CHyperCtrl::ExchangeData(IDataExchange* dx)
{
    (void)dx;
    return TRUE;
}

int CHyperCtrl::OnRunIdle(IDataExchange* dx)
{
    // A loading exchange sets the window from the object again.
    if (dx && !dx->m_bSaveAndValidate)
        PrepareRun();
    return 0;
}

void CHyperCtrl::UpdateEnable() {}

CWnd* CHyperCtrl::GetControlWindow(BOOL flag)
{
    (void)flag;
    return m_pControlWnd ? m_pControlWnd->GetWindowObject() : nullptr;
}

// --- Introduced slots ------------------------------------------------------------------------------------

BOOL CHyperCtrl::CreateControl(DWORD removeStyle, DWORD addStyle)
{
    (void)removeStyle, (void)addStyle;
    return FALSE;
}

BOOL CHyperCtrl::CreateControlWindow()
{
    if (CreatesOwnWindow())
        return FALSE;
    // Ordinary controls are created without WS_VISIBLE so they do not flash up at a provisional
    // place. ActiveX controls keep the bit, and the block below is then skipped because removal is
    // 0.
    const DWORD removal = IsOleControl() ? 0 : kCtrlStyleVisible;
    const BOOL made = CreateControl(removal, 0);
    // Classes that report a change event are not placed and shown here; OnUpdate or PrepareRun
    // makes their window follow the object's visibility afterwards.
    if (m_pControlWnd && m_pControlWnd->GetSafeHwnd() && !HasChangeEvent() && removal) {
        // Created hidden: shown once it has its final place.
        const CRect r = GetDrawRect(nullptr);
        SetPosition(&r);
        m_pControlWnd->ShowWindow(SW_SHOW);
    }
    return made;
}

BOOL CHyperCtrl::RecreateControl() { return CreateControl(0, 0); }

void CHyperCtrl::DestroyControlWindow()
{
    if (!m_pControlWnd)
        return;
    // The handle has to be read first, because it is gone after destruction but still needed to
    // tell the site. The peer outlives DestroyWindow, so ControlWindowProc can still use it for
    // messages sent during that call.
    const HWND before = m_pControlWnd->GetSafeHwnd();
    if (before)
        m_pControlWnd->DestroyWindow();
    m_pControlWnd.reset();
    if (CFormSite* site = GetSite(); site && before)
        site->Window().ForgetControlWindow(before);
}

BOOL CHyperCtrl::IsWindowNeeded() { return TRUE; }

BOOL CHyperCtrl::CreatesOwnWindow() { return FALSE; }

void CHyperCtrl::DrawDesignImage(CDC* dc)
{
    if (!dc)
        return;
    CRect r = GetDrawRect(dc);
    r.NormalizeRect();
    dc->FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
    CBrush frame(GetSysColor(COLOR_BTNTEXT));
    dc->FrameRect(&r, &frame);
    r.DeflateRect(4, 4);
    CHyperLogFont lf;
    lf.SetFromStringId(kIdsDefaultObjectFont);
    CFont font;
    font.CreateFontIndirect(lf.GetLogFont());
    CFont* oldFont = dc->SelectObject(&font);
    const COLORREF oldColour = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CString text = AfxLoadString(kIdsEmbeddedControl);
    CString type;
    // The site's name for the type is preferred; an object without a site supplies its own.
    if (CFormSite* site = GetSite())
        site->GetObjectTypeName(&type, this);
    else
        GetTypeName(type);
    text += type;
    dc->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    // The old font must be back in the DC before the local CFont goes out of scope, as GDI cannot
    // properly delete a font that is still selected.
    dc->SelectObject(oldFont);
}

int CHyperCtrl::GetAccelerator() { return 0; }

// Keys are appended without clearing the array, so one array can gather them from several
// controls. The answer counts earlier entries too: an array with two keys gives 3 after a control
// with an accelerator and 2 after one without.
int CHyperCtrl::CollectAccelerators(CWordArray* keys)
{
    if (!keys)
        return 0;
    if (const int key = GetAccelerator(); key > 0)
        keys->Add(static_cast<WORD>(key));
    return static_cast<int>(keys->GetSize());
}

LONG CHyperCtrl::GetValueId()
{
    // Builds a temporary descriptor just to read the value; context 0 asks for no choice lists,
    // and the unique_ptr frees it on return.
    std::unique_ptr<CPropOb> descriptor(CreateProperty(kIdsPropValueID, 0));
    LONG value = 0;
    // A missing property, a descriptor of another class and a failed read all end as 0, even if
    // GetLong wrote something before failing.
    if (auto* source = DYNAMIC_DOWNCAST(CPropRtDb, descriptor.get()); !source || !source->GetLong(value))
        value = 0;
    return value;
}

DWORD CHyperCtrl::GetWindowStyle()
{
    // Both members already hold style bits, so they are combined without mapping. With both on,
    // the result is 0x50030000; with both off, 0x50000000.
    return static_cast<DWORD>(m_nTabStop) | static_cast<DWORD>(m_nGroup) | kCtrlStyleChild | kCtrlStyleVisible;
}

// In design mode input is withheld from the control so that it can be selected and edited; at run
// time mouse messages are reported to the site and the control still handles them. Messages not
// caught, such as painting, return FALSE and go on to the window.
BOOL CHyperCtrl::ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CFormSite* site = GetSite();
    if (!site || m_bClosing)
        return FALSE;
    IControlPeer* window = m_pControlWnd.get();
    // A point of the control window in the view's client coordinates.
    const auto toView = [&](LPARAM at) {
        // The coordinates are read as signed values, since they can be negative while the mouse is
        // captured and outside the window.
        CPoint p(GET_X_LPARAM(at), GET_Y_LPARAM(at));
        if (window && window->GetSafeHwnd() && site->Is(CFormSite::kWindowed))
            p = window->MapToSite(p);
        return p;
    };
    if (site->Is(CFormSite::kDesigning)) {
        // With no view window to notify, clicks, mouse moves and commands are only swallowed. The
        // range ends at 0x0209, so WM_MOUSEWHEEL (0x020A) still reaches the control.
        if (!site->Is(CFormSite::kWindowed))
            return message == WM_COMMAND || (message >= WM_MOUSEMOVE && message <= 0x0209);
        if (message == WM_SETCURSOR) {
            // The wParam of WM_SETCURSOR names the window under the cursor, so the site's handle
            // replaces the control's; the view then chooses the cursor as if the pointer were over
            // itself.
            site->Window().SendNotice(message, reinterpret_cast<WPARAM>(site->Window().GetSiteHandle()), lParam, TRUE);
            return TRUE;
        }
        if (message == WM_LBUTTONDBLCLK) {
            const CPoint p = toView(lParam);
            // The point must be in the view's coordinates, because the receiver knows nothing of
            // the control's origin. The WORD casts keep negative values intact: -5 travels as
            // 0xFFFB and is read back as -5 by a signed extraction.
            site->Window().SendNotice(message, wParam, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)),
                                      TRUE);
            return TRUE;
        }
        if (message >= WM_KEYDOWN && message <= 0x0108) {
            // The designer's keys (arrows, Delete...) act on the selection.
            site->Window().SendNotice(message, wParam, lParam, TRUE);
            return TRUE;
        }
        return message == WM_COMMAND || (message >= WM_MOUSEMOVE && message <= 0x0209);
    }
    if (message < WM_MOUSEMOVE || message > 0x0209)
        return FALSE;
    const DWORD flags = static_cast<DWORD>(wParam);
    // Keeps the two modifier keys and drops the mouse-button bits: Ctrl and Shift with the left
    // button held give 12, Ctrl alone 8.
    const DWORD shift = ((flags & MK_CONTROL) ? 8u : 0u) | ((flags & MK_SHIFT) ? 4u : 0u);
    const CPoint p = toView(lParam);
    site->Window().OnControlMouse(this, message, shift, p);
    // Unlike design mode, the message is not consumed; the control needs it to react to the click.
    return FALSE;
}

void CHyperCtrl::DrawCaptionText(CDC* dc, const RECT& control, const RECT& box, const CString& text,
                                 BOOL rightAligned, RECT* textRect)
{
    if (!dc)
        return;
    // The stripped copy serves for measuring only. The original text is drawn, so that DrawText
    // turns the "&" into an underline, which must not count in the width.
    CString cleaned = text;
    StripMnemonic(cleaned, nullptr);
    const CSize extent = dc->GetTextExtent(cleaned);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const int fontHeight = tm.tmHeight;
    CRect r;
    // Six pixels separate box and caption, and two remain at the control's far edge. A box at x 0
    // to 13 in a control 100 wide leaves the text x 19 to 98.
    if (rightAligned) {
        r.left = control.left + 2;
        r.right = box.left - 6;
    } else {
        r.left = box.right + 6;
        r.right = control.right - 2;
    }
    const int boxHeight = box.bottom - box.top;
    // Centres one line of text on the box, less one pixel. With a box from y 4 to 17 and a font
    // height of 16, (13 - 16) / 2 truncates to -1, so the text runs from y 1 to 17; a font taller
    // than the box is therefore allowed.
    r.bottom = box.bottom - ((boxHeight - fontHeight) / 2) - 1;
    r.top = r.bottom - fontHeight;
    CRect drawn = r;
    dc->DrawText(text, &drawn, DT_VCENTER);
    const BOOL plain = HyperSettings() && HyperSettings()->m_bPlainDrawing;
    if ((m_nDrawingItemState & ODS_FOCUS) && !plain) {
        CRect focus;
        // Without a caption the focus frame goes round the box, moved up by the same pixel that
        // DrawBoxAndCaption applies after this call. With a caption it encloses the measured text,
        // not the whole text area.
        if (cleaned.IsEmpty()) {
            focus = box;
            focus.OffsetRect(0, -1);
        } else {
            focus = CRect(r.left, r.top, r.left + extent.cx, r.top + extent.cy);
        }
        focus.InflateRect(2, 2);
        // DrawFocusRect combines by XOR, so drawing the same frame a second time would erase it.
        dc->DrawFocusRect(&focus);
    }
    if (textRect)
        *textRect = r;
}

void CHyperCtrl::DrawBoxAndCaption(RECT* box, CDC* dc, COLORREF backColour, const RECT& control, int boxSize,
                                   const CString& text, BOOL rightAligned, UINT flags)
{
    (void)flags;
    if (!dc)
        return;
    if (backColour != static_cast<COLORREF>(-1))
        dc->FillSolidRect(&control, backColour);
    const int height = control.bottom - control.top;
    CRect b;
    // For a control 20 high at y 0 and a box of 13, the top is 0 + 1 + 3 = 4 and the bottom 17.
    b.top = control.top + 1 + (height - boxSize) / 2;
    b.bottom = b.top + boxSize;
    if (text.IsEmpty()) {
        b.left = control.left + ((control.right - control.left) - boxSize) / 2;
    } else if (rightAligned) {
        b.left = control.right - boxSize;
    } else {
        b.left = control.left;
    }
    b.right = b.left + boxSize;
    // The caption is aligned to the box before the shift below; swapping the two steps would move
    // the text up as well. The box itself is not painted here: its final rectangle, y 3 to 16 in
    // the example, is returned for the caller to draw in.
    DrawCaptionText(dc, control, b, text, rightAligned, nullptr);
    b.OffsetRect(0, -1);
    if (box)
        *box = b;
}

// --- Plain operations -------------------------------------------------------------------------------------

void CHyperCtrl::OnUpdateStyle()
{
    if (!m_pControlWnd || !m_pControlWnd->GetSafeHwnd())
        return;
    // Visibility follows IsShown, not the style word.
    const DWORD wanted = (GetWindowStyle() | kCtrlStyleChild) & ~kCtrlStyleVisible;
    const DWORD current = m_pControlWnd->GetStyle() & ~kCtrlStyleVisible;
    // Only differences are applied. Switching Group off gives remove 0x20000 and add 0. Style bits
    // the window has but GetWindowStyle lacks are removed too, so an override must return the
    // complete style its control needs.
    const DWORD remove = current & ~wanted;
    const DWORD add = wanted & ~current;
    if (remove == 0 && add == 0)
        return;
    m_pControlWnd->ModifyStyle(remove, add);
    m_pControlWnd->Invalidate(TRUE);
}

// --- Script members -----------------------------------------------------------------------------------------

namespace {

// Methods have no setter. TabStop and Group are exposed as VT_I4 holding the raw style bit, so a
// script reads 65536 for a tab stop that is on.
constexpr ScriptMemberEntry kHyperCtrlMembers[] = {
    {"OnUpdateStyle", CHyperCtrl::kDispidOnUpdateStyle, ScriptMemberKind::Method, VT_EMPTY, {},
     &ScriptMember<CHyperCtrl, &CHyperCtrl::ScriptOnUpdateStyle>, nullptr},
    {"SetFocus", CHyperCtrl::kDispidSetFocus, ScriptMemberKind::Method, VT_EMPTY, {},
     &ScriptMember<CHyperCtrl, &CHyperCtrl::ScriptSetFocus>, nullptr},
    {"GetDlgCtrlID", CHyperCtrl::kDispidGetDlgCtrlID, ScriptMemberKind::Method, VT_I4, {},
     &ScriptMember<CHyperCtrl, &CHyperCtrl::ScriptGetDlgCtrlID>, nullptr},
    {"TabStop", CHyperCtrl::kDispidTabStop, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CHyperCtrl, &CHyperCtrl::ScriptGetTabStop>, &ScriptMember<CHyperCtrl, &CHyperCtrl::ScriptPutTabStop>},
    {"Group", CHyperCtrl::kDispidGroup, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CHyperCtrl, &CHyperCtrl::ScriptGetGroup>, &ScriptMember<CHyperCtrl, &CHyperCtrl::ScriptPutGroup>},
};

} // namespace

// Links to the base's table, so the members of the form-object base stay reachable for scripts.
const ScriptMemberTable CHyperCtrl::memberTable = {&CHyperOb::memberTable, kHyperCtrlMembers};

HRESULT CHyperCtrl::ScriptOnUpdateStyle(ScriptCall& call)
{
    (void)call;
    OnUpdateStyle();
    return S_OK;
}

HRESULT CHyperCtrl::ScriptSetFocus(ScriptCall& call)
{
    (void)call;
    // Without a live window the call does nothing and still succeeds, so a script does not fail on
    // an object whose window is absent.
    if (m_pControlWnd && m_pControlWnd->GetSafeHwnd())
        m_pControlWnd->SetFocus();
    return S_OK;
}

HRESULT CHyperCtrl::ScriptGetDlgCtrlID(ScriptCall& call)
{
    // -1 tells the script that there is no live window.
    const LONG id = (m_pControlWnd && m_pControlWnd->GetSafeHwnd()) ? m_pControlWnd->GetDlgCtrlID() : -1;
    return call.Return(id);
}

HRESULT CHyperCtrl::ScriptGetTabStop(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nTabStop)); }

HRESULT CHyperCtrl::ScriptPutTabStop(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    // A value that cannot be converted leaves the member and the window as they were.
    if (FAILED(hr))
        return hr;
    // Stored unmapped as a style bit: 65536 turns the tab stop on, 0 off. The style update must
    // follow the assignment, because GetWindowStyle reads the member.
    m_nTabStop = static_cast<int>(value);
    OnUpdateStyle();
    return S_OK;
}

HRESULT CHyperCtrl::ScriptGetGroup(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nGroup)); }

HRESULT CHyperCtrl::ScriptPutGroup(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    // The same rule as for TabStop, with 131072 as the value for on.
    m_nGroup = static_cast<int>(value);
    OnUpdateStyle();
    return S_OK;
}

BOOL CHyperCtrl::OpenValueHelp(int hotSpotId, UINT message, LONG valueId)
{
    if (message != WM_LBUTTONDOWN || hotSpotId != static_cast<int>(CHotSpotOb::kHelpBitmapId))
        return FALSE;
    // The topic number is the base plus the id: valueId 12 opens 0x3000C. Without a site no help
    // opens, yet the press still counts as handled.
    if (CFormSite* site = GetSite())
        site->Running().OpenHelpTopic(kHelpTopicBase + static_cast<DWORD>(valueId));
    return TRUE;
}

void CHyperCtrl::ResetHelpHotSpot(LONG helpButton)
{
    // Emptied before the test below, so repeated calls never pile up help buttons and any value
    // other than 1 removes an existing one.
    if (m_pHotSpots)
        m_pHotSpots->RemoveAll();
    if (helpButton != 1)
        return;
    // The list is allocated only when a first hot spot is needed, so it may be null for objects
    // without any.
    if (!m_pHotSpots)
        m_pHotSpots = new CHotSpotList;
    m_pHotSpots->Add(new CHotSpotOb(CHotSpotOb::kHelpBitmapId, CHotSpotOb::kMiddleRight, 0, 0, WM_LBUTTONDOWN, this));
}
