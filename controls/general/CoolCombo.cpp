/*
 * Implements an owner-drawn control split into a face button and an arrow that opens a popup of
 * cells and text items. Mouse handlers turn clicks into ShowPopup or OnButtonClicked. The popup
 * and the stepping face click both report by WM_NOTIFY to this window, where OnNotify dispatches
 * to handlers that update the state and inform the owner. m_pPopup refers to the open popup, and
 * the close-up notification clears it. Drawing runs from DrawItemFrame, which paints arrow and
 * border, to DrawItemContent, which a derived class can replace.
 */
#include "controls/general/CoolCombo.h"

#include "platform/draw/DC.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNCREATE(CCoolCombo, CStatic)

namespace {

[[maybe_unused]] const bool registered =
    (RegisterWindowClass("CCoolCombo", [] { return static_cast<CWnd*>(new CCoolCombo); }), true);

// The second newline-separated field of a command's string: its tip.
CString TipOfCommand(UINT id)
{
    const std::string text = AfxLoadString(id).Bytes();
    const size_t first = text.find('\n');
    if (first == std::string::npos)
        return CString();
    const size_t second = text.find('\n', first + 1);
    // With the first newline at 11 and the second at 16, the tip is the 4 characters 12 to 15.
    // Without a second newline it runs to the end of the string.
    return CString::FromAnsi(text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
}

} // namespace

BEGIN_MESSAGE_MAP(CCoolCombo, CStatic)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCoolCombo::CCoolCombo() = default;

CCoolCombo::~CCoolCombo()
{
    // The popup reports to this object: it must not outlive it.
    DestroyPopup();
}

// --- Window ------------------------------------------------------------------------

int CCoolCombo::OnCreate(CREATESTRUCT* cs)
{
    const int result = CStatic::OnCreate(cs);
    ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW | SS_NOTIFY);
    ComputeParts();
    return result;
}

void CCoolCombo::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW | SS_NOTIFY);
    ComputeParts();
}

QWidget* CCoolCombo::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    // The control always draws itself, whatever style it was created with.
    CREATESTRUCT ownerDrawn = cs;
    ownerDrawn.style = (cs.style & ~static_cast<DWORD>(SS_TYPEMASK)) | SS_OWNERDRAW | SS_NOTIFY;
    return CStatic::CreateWidget(ownerDrawn, parent);
}

void CCoolCombo::OnDestroy()
{
    DestroyPopup();
    Default();
}

void CCoolCombo::ComputeParts()
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    // For a client area of 60 by 20 the arrow is min((40 - 4) / 3, 58 / 3) = 12 wide, so the face
    // spans 0 to 48; in single-button form the arrow is 19 wide. The second term keeps the arrow
    // under a third of a narrow control. The rectangles are stored, so a later change of size or
    // of m_bSingleButton needs another call.
    const int arrow = m_bSingleButton ? h - 1 : std::min((2 * h - 4) / 3, (w - 2) / 3);
    m_rcFace = CRect(0, 0, w - arrow, h);
    m_rcArrow = CRect(w - arrow, 0, w, h);
}

// --- Notifications --------------------------------------------------------------------

LRESULT CCoolCombo::NotifyOwner(UINT code, int item)
{
    CWnd* owner = GetOwner();
    if (!owner || !owner->GetSafeHwnd())
        return 0;
    NMCOOLCOMBO record;
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT>(GetDlgCtrlID());
    record.hdr.code = code;
    record.iItem = item;
    return owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&record));
}

// Sends the record to this window with its own handle as sender, which OnNotify accepts like one
// from the popup. A face click that steps the selection thus takes the same path as a choice in
// the popup.
LRESULT CCoolCombo::NotifySelf(UINT code, int item)
{
    NMCOOLCOMBO record;
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT>(GetDlgCtrlID());
    record.hdr.code = code;
    record.iItem = item;
    return SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&record));
}

BOOL CCoolCombo::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* record = reinterpret_cast<NMCOOLCOMBO*>(lParam);
    // ID 1 is the one ShowPopup gives the popup; the window's own handle marks records from
    // NotifySelf. Codes without a case, among them CCN_CUSTOMCOLOURS, go to the base class.
    if (record && (record->hdr.idFrom == 1 || record->hdr.hwndFrom == m_hWnd)) {
        switch (record->hdr.code) {
        case CCN_SELCHANGE: OnSelChange(record); break;
        case CCN_DROPDOWN: OnDropDown(); break;
        case CCN_CLOSEUP: OnCloseUp(); break;
        case CCN_SELENDOK: OnSelEndOK(record); break;
        case CCN_SELENDCANCEL: OnSelEndCancel(); break;
        case CCN_DEFAULTSEL: OnDefaultSel(); break;
        case CCN_CUSTOMSEL: OnCustomSel(record); break;
        case CCN_TEAROFF: OnTearOff(); break;
        default: return CStatic::OnNotify(wParam, lParam, result);
        }
        *result = TRUE;
        return TRUE;
    }
    return CStatic::OnNotify(wParam, lParam, result);
}

void CCoolCombo::OnDropDown() { NotifyOwner(CCN_DROPDOWN, 0); }

void CCoolCombo::OnCloseUp()
{
    // The pointer is dropped before the owner is told, so an owner that opens a new popup from its
    // handler does not have the new pointer cleared afterwards.
    m_pPopup = nullptr;
    m_bDropped = m_bHot = FALSE;
    Invalidate();
    NotifyOwner(CCN_CLOSEUP, 0);
}

void CCoolCombo::OnSelEndOK(NMCOOLCOMBO* record)
{
    const int item = record->iItem;
    m_nSelection = item;
    // A cell with a non-zero command ID sends WM_COMMAND in place of CCN_SELENDOK. With the IDs 0
    // and 500, item 0 sends the notification and item 1 sends command 500. The ID is cut to 16
    // bits, because it travels in the low word of the parameter.
    if (item >= 0 && item < static_cast<int>(m_commandIds.size()) && m_commandIds[static_cast<size_t>(item)] != 0) {
        if (CWnd* owner = GetOwner(); owner && owner->GetSafeHwnd())
            owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_commandIds[static_cast<size_t>(item)]), 0),
                               reinterpret_cast<LPARAM>(m_hWnd));
    } else {
        NotifyOwner(CCN_SELENDOK, item);
    }
    Invalidate();
}

void CCoolCombo::OnDefaultSel()
{
    m_nSelection = CC_DEFAULTITEM;
    NotifyOwner(CCN_DEFAULTSEL, 0);
    Invalidate();
}

void CCoolCombo::OnCustomSel(NMCOOLCOMBO* record)
{
    // Text items share m_nSelection with the cells through an offset: the third one, item 2, is
    // stored as CC_TEXTITEM + 2, while the owner receives the plain 2.
    m_nSelection = CC_TEXTITEM + record->iItem;
    NotifyOwner(CCN_CUSTOMSEL, record->iItem);
    Invalidate();
}

void CCoolCombo::OnSelEndCancel() { NotifyOwner(CCN_SELENDCANCEL, 0); }

void CCoolCombo::OnSelChange(NMCOOLCOMBO* record) { NotifyOwner(CCN_SELCHANGE, record->iItem); }

void CCoolCombo::OnTearOff()
{
    // Unlike OnCloseUp this keeps m_pPopup, so SetCurSel and DestroyPopup can still reach the
    // torn-off popup.
    m_bDropped = m_bHot = FALSE;
    Invalidate();
    NotifyOwner(CCN_TEAROFF, 0);
}

// --- Popup ---------------------------------------------------------------------------------

void CCoolCombo::DestroyPopup()
{
    // The member is cleared first, so a nested call during the destruction finds null and does
    // nothing. In the same way a second call, as from OnDestroy and then the destructor, has no
    // effect.
    CCoolComboPopup* popup = m_pPopup;
    m_pPopup = nullptr;
    // Its destruction reports the close-up and deletes it.
    if (popup && popup->GetSafeHwnd())
        popup->DestroyWindow();
}

void CCoolCombo::ShowPopup()
{
    std::vector<CString> tips;
    if (HasCommandIds())
        for (UINT id : m_commandIds)
            tips.push_back(id ? TipOfCommand(id) : CString());
    // Has to precede the assignment below, since the old popup's close-up notification sets
    // m_pPopup to null.
    DestroyPopup();
    CRect window;
    GetWindowRect(&window);
    m_pPopup = new CCoolComboPopup;
    CCoolComboPopup* popup = m_pPopup;
    if (!popup->CreatePopup(window.left, window.bottom, this, 1, m_nItemCount, m_nSelection, m_nColumns, m_bTearOff,
                            OfferedDefaultText(),
                            m_textItems.empty() ? nullptr : &m_textItems,
                            m_itemImages.GetSafeHandle() ? &m_itemImages : nullptr, &tips,
                            m_strPopupCaption.IsEmpty() ? nullptr : &m_strPopupCaption,
                            m_commandIds.empty() ? nullptr : m_commandIds.data(), static_cast<int>(m_commandIds.size()))) {
        if (m_pPopup == popup)
            m_pPopup = nullptr;
        if (!popup->GetSafeHwnd())
            delete popup;
    }
}

// --- Selection, images, commands ---------------------------------------------------------

void CCoolCombo::SetCurSel(int item)
{
    if (item != m_nSelection)
        Invalidate();
    m_nSelection = item;
    if (m_pPopup && m_pPopup->GetSafeHwnd())
        m_pPopup->SetCurSel(item);
}

void CCoolCombo::SetFlat(BOOL flat)
{
    m_bFlat = flat;
    Invalidate();
}

BOOL CCoolCombo::SetCommandIds(const UINT* ids, int count)
{
    try {
        // The table gets one slot per cell, with 0 for no command, so the cell count has to be set
        // before this call. With 4 cells and 2 IDs the last two slots stay 0; surplus IDs are
        // ignored. Passing null resets the slots to 0 and leaves the selection alone.
        m_commandIds.assign(static_cast<size_t>(std::max(m_nItemCount, 0)), 0);
    } catch (const std::bad_alloc&) {
        m_commandIds.clear();
        return FALSE;
    }
    if (!ids)
        return TRUE;
    for (int i = 0; i < std::min(count, m_nItemCount); ++i)
        m_commandIds[static_cast<size_t>(i)] = ids[i];
    SetCurSel(CC_DEFAULTITEM);
    return TRUE;
}

BOOL CCoolCombo::LoadItemImages(UINT bitmapId, int imageWidth, COLORREF mask)
{
    CImageList strip;
    if (!strip.Create(bitmapId, imageWidth, 0, mask))
        return FALSE;
    SetItemImages(&strip);
    return TRUE;
}

void CCoolCombo::SetItemImages(CImageList* images)
{
    // The old images go even when the new list is null or empty. The cell count then keeps its
    // value, and IsCellWithImage covers cells that have no image.
    m_itemImages.DeleteImageList();
    const int count = images ? images->GetImageCount() : 0;
    if (count <= 0)
        return;
    int cx = 0, cy = 0;
    images->GetIconSize(&cx, &cy);
    m_itemImages.Create(cx, cy, ILC_COLOR24 | ILC_MASK, count, 0);
    m_itemImages.SetBkColor(images->GetBkColor());
    for (int i = 0; i < count; ++i) {
        // ExtractIcon makes a new icon and Add copies it into the list, so it is destroyed here to
        // avoid a leak.
        HICON icon = images->ExtractIcon(i);
        m_itemImages.Add(icon);
        DestroyIcon(icon);
    }
    m_nItemCount = count;
    m_itemImageSize = CSize(cx, cy);
}

BOOL CCoolCombo::LoadFaceImage(UINT bitmapId, int imageWidth, COLORREF mask)
{
    return SetFaceImageFromBitmap(bitmapId, imageWidth, 0, mask);
}

BOOL CCoolCombo::SetFaceImageFromBitmap(UINT bitmapId, int imageWidth, int index, COLORREF mask)
{
    CImageList strip;
    // The image count is known only after Create succeeds, so the order of these tests matters.
    // The present face image is deleted after they pass, so a failure here leaves it in place.
    if (index < 0 || !strip.Create(bitmapId, imageWidth, 0, mask) || index >= strip.GetImageCount())
        return FALSE;
    int cx = 0, cy = 0;
    strip.GetIconSize(&cx, &cy);
    m_faceImage.DeleteImageList();
    m_faceImage.Create(cx, cy, ILC_COLOR24 | ILC_MASK, 1, 0);
    HICON icon = strip.ExtractIcon(index);
    m_faceImage.Add(icon);
    DestroyIcon(icon);
    m_faceImageSize = CSize(cx, cy);
    Invalidate();
    return TRUE;
}

BOOL CCoolCombo::SetFaceImageFromToolBar(UINT toolBarId, COLORREF mask)
{
    const UINT id = static_cast<UINT>(GetDlgCtrlID());
    const ToolBarTemplate* bar = id ? AfxFindToolBarTemplate(toolBarId) : nullptr;
    if (!bar)
        return FALSE;
    // Buttons take the images in order, unless a button names its own.
    int next = 0;
    for (const ToolBarTemplateItem& item : bar->items) {
        if (item.id == 0)
            continue;
        // An explicit image moves the running count: buttons with -1, 5 and -1 take images 0, 5
        // and 6. Entries with ID 0 were skipped above and use none up.
        const int image = item.image >= 0 ? item.image : next;
        next = image + 1;
        if (item.id == id)
            return SetFaceImageFromBitmap(toolBarId, bar->cx, image, mask);
    }
    return FALSE;
}

void CCoolCombo::RefreshAll()
{
    if (m_pPopup && m_pPopup->GetSafeHwnd())
        m_pPopup->Invalidate();
    Invalidate();
}

CWnd* CCoolCombo::GetActiveView()
{
    CFrameWnd* frame = nullptr;
    for (CWnd* wnd = GetParent(); wnd && !frame; wnd = wnd->GetParent())
        frame = DYNAMIC_DOWNCAST(CFrameWnd, wnd);
    // A floating bar's frame holds no view: the frame its bars float from does.
    if (auto* floating = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, frame))
        frame = floating->GetDockSite() ? floating->GetDockSite() : DYNAMIC_DOWNCAST(CFrameWnd, floating->GetOwner());
    if (!frame)
        return nullptr;
    // In the main frame, the view of the active child frame.
    CFrameWnd* active = frame->GetActiveFrame();
    return active ? active->GetActiveView() : nullptr;
}

void CCoolCombo::UpdateFromCommandState(CWnd* target, BOOL disableIfNoHandler)
{
    // The state is left alone while the focus is in the control or in a child of it.
    CWnd* focus = GetFocus();
    if (focus && (focus == this || IsChild(m_hWnd, focus->GetSafeHwnd())))
        return;
    if (disableIfNoHandler) {
        CWindowCmdUI state;
        state.m_nID = static_cast<UINT>(GetDlgCtrlID());
        state.m_pOther = this;
        // The control itself gets the update message first, and the target is asked only if that
        // did not handle it. TRUE disables the control when the target has no handler either.
        if (!OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr) && target)
            state.DoUpdate(target, TRUE);
        return;
    }
    if (!target || !target->GetSafeHwnd())
        return;
    NMCOOLCOMBO record;
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT>(GetDlgCtrlID());
    record.hdr.code = CCN_COMMANDSTATE;
    const LRESULT answer =
        target->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&record));
    // An answer of 0 disables the control, 1 enables it, and a larger one enables it and shows
    // that nothing is selected.
    if (answer > 1) {
        EnableWindow(TRUE);
        SetCurSel(CC_NOSELECTION);
    } else {
        EnableWindow(answer == 1);
    }
}

// --- Mouse -------------------------------------------------------------------------------------

void CCoolCombo::OnLButtonDown(UINT, CPoint point)
{
    Default();
    if (!IsWindowEnabled())
        return;
    // A press on the arrow while a popup exists only marks a closing click; the popup is destroyed
    // on release. This test has to come before the plain arrow case, which would open a new one.
    if (m_rcArrow.PtInRect(point) && m_pPopup) {
        m_bClosingClick = TRUE;
    } else if (m_rcFace.PtInRect(point)) {
        m_bFacePressed = m_bInside = TRUE;
        Invalidate();
        UpdateWindow();
    } else if (m_rcArrow.PtInRect(point)) {
        ReleaseCapture();
        m_bDropped = m_bHot = TRUE;
        Invalidate();
        ShowPopup();
    }
}

void CCoolCombo::OnMouseMove(UINT, CPoint point)
{
    Default();
    if (m_bFacePressed) {
        const BOOL inside = m_rcFace.PtInRect(point);
        if (inside != m_bInside) {
            m_bInside = inside;
            Invalidate();
        }
        return;
    }
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
        if (!m_bHot) {
            m_bHot = TRUE;
            if (m_bFlat)
                Invalidate();
            // Capture makes moves outside the client area arrive here too, which is how the branch
            // below learns that the mouse has left.
            SetCapture();
        }
    } else if (m_bHot) {
        m_bHot = FALSE;
        ReleaseCapture();
        if (m_bFlat)
            Invalidate();
    }
}

void CCoolCombo::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bClosingClick)
        DestroyPopup();
    m_bClosingClick = m_bHot = m_bInside = FALSE;
    Invalidate();
    // Evaluated before m_bFacePressed is cleared: a click needs both press and release on the
    // face.
    const BOOL click = m_bFacePressed && m_rcFace.PtInRect(point);
    m_bFacePressed = FALSE;
    if (click)
        OnButtonClicked(flags);
    ReleaseCapture();
    Default();
}

void CCoolCombo::OnButtonClicked(UINT)
{
    // With command IDs, or on the default item, a click repeats the current choice. Otherwise it
    // steps on: with 4 cells it goes 0, 1, 2, 3 and then to the default item if there is a default
    // text, else back to 0. A selection that is neither a cell nor the default item sends nothing.
    if (m_nSelection == CC_DEFAULTITEM || HasCommandIds()) {
        NotifySelf(CCN_SELENDOK, m_nSelection);
        return;
    }
    if (m_nSelection >= 0 && m_nSelection <= m_nItemCount - 2)
        NotifySelf(CCN_SELENDOK, m_nSelection + 1);
    else if (m_nSelection >= 0 && m_nSelection == m_nItemCount - 1) {
        if (!m_strDefaultText.IsEmpty())
            NotifySelf(CCN_DEFAULTSEL, 0);
        else
            NotifySelf(CCN_SELENDOK, 0);
    }
}

// --- Drawing -----------------------------------------------------------------------------------

BOOL CCoolCombo::IsCellWithImage(int item) const
{
    return item >= 0 && item < m_nItemCount && m_itemImages.GetSafeHandle() && item < m_itemImages.GetImageCount();
}

void CCoolCombo::DrawItem(LPDRAWITEMSTRUCT drawItem) { DrawItemFrame(drawItem); }

void CCoolCombo::DrawItemFrame(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    const BOOL enabled = IsWindowEnabled();
    const CSize edge = m_bFlat ? CSize(1, 1) : CSize(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW), light = GetSysColor(COLOR_3DHILIGHT),
                   face = GetSysColor(COLOR_BTNFACE);

    CRect arrow = m_rcArrow;
    UINT state = DFCS_SCROLLDOWN;
    if (m_bDropped)
        state |= DFCS_PUSHED;
    else if (m_bFlat)
        state |= DFCS_FLAT;
    if (!enabled)
        state |= DFCS_INACTIVE;
    dc->DrawFrameControl(&arrow, DFC_SCROLL, state);
    // Draw3dRect takes the top and left colour first, then the bottom and right one: shadow before
    // light looks pressed, the reverse looks raised, and the face colour twice makes the border
    // invisible.
    if (m_bFlat) {
        if (m_bDropped)
            dc->Draw3dRect(&m_rcArrow, shadow, light);
        else if (m_bHot)
            dc->Draw3dRect(&m_rcArrow, light, shadow);
        else
            dc->Draw3dRect(&m_rcArrow, face, face);
    }

    CRect faceRect = m_rcFace;
    if (m_bSingleButton)
        faceRect.UnionRect(m_rcFace, m_rcArrow);
    const BOOL selectionShown = m_bSelectionLook && m_bShowSelectionImage && IsCellWithImage(m_nSelection);
    BOOL sunken;
    if (!m_bFlat && m_bSingleButton)
        sunken = TRUE;
    else
        sunken = (m_bSingleButton && (m_bHot || m_bDropped)) || (m_bFacePressed && m_bInside) || selectionShown;
    // A flat control shows a border when hovered, dropped or pressed; a press that has slid off
    // the face shows it raised.
    const BOOL framed = !m_bFlat || m_bHot || m_bDropped || (m_bFacePressed && !m_bInside);
    if (!enabled || (!sunken && !framed)) {
        if (m_bFlat)
            dc->Draw3dRect(&faceRect, face, face);
    } else if (m_bFlat) {
        dc->Draw3dRect(&faceRect, sunken ? shadow : light, sunken ? light : shadow);
    } else {
        CRect edgeRect = faceRect;
        dc->DrawEdge(&edgeRect, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }

    CRect content = faceRect;
    content.DeflateRect(edge.cx, edge.cy);
    if (m_bSingleButton)
        content.right += 2 * edge.cx;
    dc->FillSolidRect(&content, GetSysColor(enabled && (selectionShown || m_nSelection == CC_NOSELECTION)
                                                ? COLOR_3DLIGHT
                                                : COLOR_BTNFACE));
    // DrawItemContent gets its area through rcItem, so an override sees the content rectangle and
    // not the whole control.
    drawItem->rcItem = content;
    DrawItemContent(drawItem);
}

void CCoolCombo::DrawImageCentred(CDC* dc, CImageList* list, int image, CSize size, const CRect& rect, BOOL embossed)
{
    // An image 16 wide in a rectangle of 20 starts 2 pixels in. One of 24 starts 2 pixels outside,
    // where the clip set by DrawItemContent cuts it off.
    const CPoint at(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
    if (embossed)
        CCoolComboPopup::DrawEmbossed(dc, list, image, at);
    else
        list->Draw(dc, image, at, ILD_TRANSPARENT);
}

void CCoolCombo::DrawItemContent(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    const BOOL enabled = IsWindowEnabled();
    CRect rect = drawItem->rcItem;
    rect.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&rect);
    // A disabled control skips the selected cell's image and shows the face image embossed, if
    // there is one.
    if (m_bShowSelectionImage && enabled && IsCellWithImage(m_nSelection))
        DrawImageCentred(dc, &m_itemImages, m_nSelection, m_itemImageSize, rect, FALSE);
    else if (m_faceImage.GetSafeHandle() && m_faceImage.GetImageCount() > 0)
        DrawImageCentred(dc, &m_faceImage, 0, m_faceImageSize, rect, !enabled);
    if (m_nSelection == CC_NOSELECTION && enabled) {
        // A dither shows that nothing is selected.
        const COLORREF light = GetSysColor(COLOR_3DLIGHT);
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if ((x + y) & 1)
                    dc->SetPixel(x, y, light);
    }
    dc->RestoreDC(saved);
}
