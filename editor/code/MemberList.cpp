/*
 * Shows the script editor's completion list and its quick information tip, both in popups that
 * leave the focus in the editor. A command finds the word at the caret, FillMemberList hands heap
 * copies of the entries to the list box, and ShowMemberList places the popup and selects a match.
 * The list's host passes owner-draw, compare, delete and command messages on to the editor, which
 * therefore draws, sorts and frees the entries. Filling appends, so the commands call
 * CloseMemberList first. m_nCompletionStart holds the text position being completed, or -1 when no
 * completion is running.
 */
#include "editor/code/MemberList.h"

#include "editor/code/ScriptEditCtrl.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/Formater.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <cctype>

IMPLEMENT_DYNAMIC(CEditPopupWnd, CWnd)
IMPLEMENT_DYNAMIC(CQuickInfoWnd, CEditPopupWnd)
IMPLEMENT_DYNAMIC(CMemberListBox, CListBox)

namespace {

constexpr UINT_PTR kFollowTimer = 0;
constexpr int kListWidth = 150;
constexpr int kListLines = 10;
constexpr int kPictureStrip = 18;
// The two top bits of an entry's low word give its colour group, the remaining bits its picture
// index. Flags 0x8005 mean group 0x8000 and picture 5.
constexpr DWORD kGroupMask = 0xC000;

// The cast matters: isalnum is undefined for negative values, which a plain char above 127 can
// have.
BOOL IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

const MemberItem* ItemOf(UINT_PTR data) { return reinterpret_cast<const MemberItem*>(data); }

// The control keeps its popups as plain windows; they are always of these classes (made below).
CMemberListBox* ListOf(CWnd* window) { return static_cast<CMemberListBox*>(window); }
CQuickInfoWnd* TipOf(CWnd* window) { return static_cast<CQuickInfoWnd*>(window); }

} // namespace

// --- Popup host --------------------------------------------------------------------------------

CEditPopupWnd::~CEditPopupWnd()
{
    // Destroys the window while this class's part of the object still exists, so messages sent
    // during destruction still reach its WindowProc.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CEditPopupWnd::CreatePopup(DWORD style, const RECT& rect, CWnd* owner)
{
    // Stored before the window is created, because messages can arrive during creation and are
    // passed on to this owner.
    m_pOwnerWnd = owner;
    return CreateEx(0, "", "", style | WS_POPUP, rect, owner, 0);
}

void CEditPopupWnd::RecordOwnerPosition()
{
    if (!m_pOwnerWnd || !m_pOwnerWnd->GetSafeHwnd())
        return;
    CRect owner;
    m_pOwnerWnd->GetWindowRect(&owner);
    m_ownerPosition = owner.TopLeft();
}

// Moves the popup by the distance its owner has moved since the last recorded position. If the
// owner goes from (100, 100) to (130, 90), a popup at (120, 200) goes to (150, 190).
void CEditPopupWnd::FollowOwner()
{
    if (!m_pOwnerWnd || !m_pOwnerWnd->GetSafeHwnd())
        return;
    CRect owner;
    m_pOwnerWnd->GetWindowRect(&owner);
    const int dx = owner.left - m_ownerPosition.x;
    const int dy = owner.top - m_ownerPosition.y;
    if (dx == 0 && dy == 0)
        return;
    // Called before the move so that a derived class can shift positions it keeps itself, as
    // CQuickInfoWnd does with its anchor.
    OnOwnerMoved(dx, dy);
    CRect place;
    GetWindowRect(&place);
    SetWindowPos(nullptr, place.left + dx, place.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Without the new baseline the next timer tick would apply the same distance again.
    RecordOwnerPosition();
}

BEGIN_MESSAGE_MAP(CEditPopupWnd, CWnd)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
    ON_MESSAGE(WM_MEASUREITEM, OnMeasureItemMessage)
    ON_MESSAGE(WM_DELETEITEM, OnDeleteItemMessage)
    ON_MESSAGE(WM_COMPAREITEM, OnCompareItemMessage)
END_MESSAGE_MAP()

LRESULT CEditPopupWnd::Forward(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The structures behind lParam belong to the sender; sending, unlike posting, keeps them valid
    // until the owner is done.
    if (m_pOwnerWnd && m_pOwnerWnd->GetSafeHwnd())
        return m_pOwnerWnd->SendMessage(message, wParam, lParam);
    return Default();
}

LRESULT CEditPopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The list box notifies its parent, which is this host; the editor gets the notification
        // from here.
        if (m_pOwnerWnd && m_pOwnerWnd->GetSafeHwnd())
            return m_pOwnerWnd->SendMessage(message, wParam, lParam);
        break;
    case WM_SHOWWINDOW:
        // The timer that tracks the owner runs just while the popup is shown. The position is
        // recorded first, so moves made while it was hidden do not count.
        if (wParam) {
            RecordOwnerPosition();
            SetTimer(kFollowTimer, kFollowMilliseconds);
        } else {
            KillTimer(kFollowTimer);
        }
        break;
    // A new place for the popup also sets a new baseline, so that the owner's earlier moves are
    // not added to it.
    case WM_WINDOWPOSCHANGED:
        RecordOwnerPosition();
        break;
    case WM_TIMER:
        if (wParam == kFollowTimer) {
            FollowOwner();
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- Quick information ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQuickInfoWnd, CEditPopupWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CQuickInfoWnd::SetAnchor(int x, int y, BOOL above)
{
    // The anchor is in screen coordinates. With `above` the tip's lower edge lies on it, otherwise
    // its upper edge.
    m_anchor = CPoint(x, y);
    m_bAbove = above;
    Layout();
}

void CQuickInfoWnd::ShowText(const CString& text)
{
    // The window text is the tip's storage: Layout measures it and OnPaint draws it, so it has to
    // be set before either runs.
    SetWindowText(text);
    Layout();
    Invalidate();
    ShowWindow(SW_SHOWNOACTIVATE);
}

// Keeps the anchor in step with the owner; otherwise the next Layout would put the tip back at its
// old place.
void CQuickInfoWnd::OnOwnerMoved(int dx, int dy) { m_anchor.Offset(dx, dy); }

void CQuickInfoWnd::Layout()
{
    if (!GetSafeHwnd())
        return;
    const CString text = GetWindowText();
    CRect owner(0, 0, 400, 0);
    if (m_pOwnerWnd && m_pOwnerWnd->GetSafeHwnd())
        m_pOwnerWnd->GetWindowRect(&owner);
    // Text wraps at the owner's width less 30: an owner 400 wide allows 370. DT_CALCRECT then sets
    // the rectangle to the size really needed, drawing nothing.
    CRect measured(0, 0, std::max(1, owner.Width() - 30), 0);
    {
        CClientDC dc(this);
        CFont font;
        // The same stock font and wrapping flags as in OnPaint; a difference would make the
        // measured size wrong for the drawn text.
        font.CreateStockObject(ANSI_VAR_FONT);
        CFont* old = dc.SelectObject(&font);
        dc.DrawText(text, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        // The old font goes back before `font` is destroyed, as a selected font must not be
        // released.
        dc.SelectObject(old);
    }
    const int width = measured.Width();
    const int height = measured.Height();
    int x = m_anchor.x;
    // Text that would pass the owner's right edge moves left: with the edge at 500, a width of 100
    // and an anchor at 450, x becomes 400.
    if (x + width > owner.right)
        x = owner.right - width;
    // Too low for the screen: the tip ends at the anchor instead, until the next anchor.
    if (m_anchor.y + height + 1 >= GetSystemMetrics(SM_CYSCREEN))
        m_bAbove = TRUE;
    // Above an anchor at 300, a text 13 high starts at 283; the window is 13 + 4 = 17 high and so
    // ends at 300.
    const int y = m_bAbove ? m_anchor.y - height - 4 : m_anchor.y;
    // The extra size makes room for the margins of OnPaint, 3 pixels on each side and 2 above and
    // below.
    SetWindowPos(nullptr, x, y, width + 7, height + 4, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CQuickInfoWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.Draw3dRect(&client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_INFOTEXT));
    CRect inside = client;
    inside.DeflateRect(1, 1);
    dc.FillSolidRect(&inside, GetSysColor(COLOR_INFOBK));
    CFont font;
    font.CreateStockObject(ANSI_VAR_FONT);
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    dc.SetBkMode(TRANSPARENT);
    CRect text = client;
    text.DeflateRect(3, 2);
    dc.DrawText(GetWindowText(), &text, DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
}

// --- List box -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMemberListBox, CListBox)
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int CMemberListBox::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

// Takes a point in the list's client coordinates and answers the row under it, or -1 for the empty
// area below the last row.
int CMemberListBox::LineAt(CPoint point) const
{
    for (int line = std::max(0, GetTopIndex()); line < GetCount(); ++line) {
        CRect item;
        if (GetItemRect(line, &item) == LB_ERR)
            break;
        // Rows run downwards, so once one starts below the point no later one can contain it.
        if (item.top > point.y)
            break;
        if (item.PtInRect(point))
            return line;
    }
    return -1;
}

void CMemberListBox::OnLButtonDown(UINT, CPoint point)
{
    // Neither the focus nor the mouse goes to the list: the editor keeps typing.
    const int line = LineAt(point);
    if (line < 0)
        return;
    // The base handler is not called and SetCurSel does not notify, so the selection change is
    // sent by hand. It reaches the editor through the host's WindowProc.
    SetCurSel(line);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), LBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// --- The script edit control's side --------------------------------------------------------------

BOOL CScriptEditCtrl::CreateMemberListWindows()
{
    // Calling this again replaces the earlier windows instead of leaking them.
    DestroyMemberListWindows();
    auto* host = new CEditPopupWnd;
    // Each object is stored in its member before its window is created, so after a failure
    // DestroyMemberListWindows still finds and deletes it.
    m_pListHost = host;
    if (!host->CreatePopup(0, CRect(0, 0, kListWidth, 40), this))
        return FALSE;
    auto* list = new CMemberListBox;
    m_pMemberList = list;
    // Owner-drawn without LBS_HASSTRINGS, so AddString stores the pointer it is given instead of
    // text, and LBS_SORT asks for the order through WM_COMPAREITEM.
    if (!list->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_SORT |
                                   LBS_NOTIFY,
                               CRect(0, 0, kListWidth, 40), m_pListHost, kMemberListId))
        return FALSE;
    m_pMemberImages = new CImageList;
    if (!m_pMemberImages->Create(kMemberBitmap, 16, 0, RGB(255, 0, 0)))
        return FALSE;
    auto* tip = new CQuickInfoWnd;
    m_pQuickInfo = tip;
    // Being disabled, the tip takes no mouse or keyboard input.
    return tip->CreatePopup(WS_DISABLED | WS_CLIPSIBLINGS, CRect(0, 0, 1, 1), this);
}

void CScriptEditCtrl::DestroyMemberListWindows()
{
    // The entries are freed here: the editor's window, which frees them as lines go, may be gone already.
    if (m_pMemberList) {
        if (m_pMemberList->GetSafeHwnd()) {
            CListBox* list = ListOf(m_pMemberList);
            for (int line = 0; line < list->GetCount(); ++line) {
                delete static_cast<MemberItem*>(list->GetItemDataPtr(line));
                // ResetContent may still send a delete message for each row; with the pointer
                // cleared, OnDeleteItemMessage deletes null, which does nothing, instead of
                // freeing the entry twice.
                list->SetItemDataPtr(line, nullptr);
            }
            list->ResetContent();
            m_pMemberList->DestroyWindow();
        }
        // The list goes before its host, whose destruction would take the child window with it.
        delete m_pMemberList;
        m_pMemberList = nullptr;
    }
    delete m_pListHost;
    m_pListHost = nullptr;
    delete m_pMemberImages;
    m_pMemberImages = nullptr;
    delete m_pQuickInfo;
    m_pQuickInfo = nullptr;
    m_nCompletionStart = -1;
}

// Adds nothing, so a list filled from here stays empty and ShowMemberList answers FALSE.
void CScriptEditCtrl::GetMemberItems(const WordContext&, CMemberItemArray&, int) {}

void CScriptEditCtrl::FillMemberList(const WordContext& context, int kind)
{
    if (!m_pMemberList || !m_pMemberList->GetSafeHwnd())
        return;
    CMemberItemArray items;
    GetMemberItems(context, items, kind);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        // The list box owns one copy of each entry and frees it with the line.
        auto* copy = new MemberItem(items[i]);
        // The cast passes the pointer as item data. A negative result means the list did not take
        // the entry, so the copy is freed here.
        if (ListOf(m_pMemberList)->AddString(reinterpret_cast<LPCTSTR>(copy)) < 0)
            delete copy;
    }
}

CString CScriptEditCtrl::GetSignatureText(const WordContext& context)
{
    // A signature is looked up for unqualified words alone; a word behind a qualifier, or a
    // missing formater, gives an empty text and thus no tip.
    if (context.qualifier.IsEmpty() && m_pFormater)
        return m_pFormater->GetSignature(context.word);
    return CString();
}

void CScriptEditCtrl::FollowCompletionWord()
{
    if (!IsMemberListOpen())
        return;
    const CString word = GetCompletionWord();
    CListBox* list = ListOf(m_pMemberList);
    int chosen = -1;
    // Takes the first row that begins with the typed word, ignoring case: "ms" finds "MsgBox". An
    // empty word skips the loop and clears the selection.
    for (int line = 0; !word.IsEmpty() && line < list->GetCount(); ++line)
        if (const MemberItem* item = ItemOf(reinterpret_cast<UINT_PTR>(list->GetItemDataPtr(line)));
            item && item->text.Left(word.GetLength()).CompareNoCase(word) == 0) {
            chosen = line;
            break;
        }
    list->SetCurSel(chosen);
    // SetCurSel sends no notification, so the tip is brought up to date by hand.
    OnMemberListSelChange();
}

BOOL CScriptEditCtrl::IsMemberListOpen() const
{
    return m_pListHost && m_pListHost->GetSafeHwnd() && m_pListHost->IsWindowVisible() && m_nCompletionStart != -1;
}

void CScriptEditCtrl::ShowQuickInfo(BOOL automatic)
{
    WordContext context;
    long lineStart = 0;
    const BOOL found = GetContextAt(context, FALSE, -1, lineStart);
    CString text = found ? GetSignatureText(context) : CString();
    // Asked for, the tip walks back over the line to the word that has one: from the word
    // at the caret, or from the caret when it stands behind no word ("MsgBox(|", "MsgBox(a, |").
    long caret = 0, selectionEnd = 0;
    GetSel(caret, selectionEnd);
    // `bound` is the column a further word must start before, and `from` the text position to look
    // at next. If the walk in "MsgBox(a, " reaches "a" at column 7 and finds no signature, bound
    // becomes 7 and from the position of column 6; "MsgBox" at column 0 can then still supply the
    // text.
    int bound = found ? context.wordStart : static_cast<int>(caret - lineStart) + 1;
    long from = found ? lineStart + context.wordStart - 1 : caret;
    while (!automatic && text.IsEmpty() && bound > 0 && from >= lineStart) {
        WordContext previous;
        long previousLine = 0;
        // Each step lands on a word further left, so the walk ends at the line's start.
        if (!GetContextAt(previous, FALSE, from, previousLine) || previous.wordStart < 0 || previous.wordStart >= bound)
            break;
        context = previous;
        text = GetSignatureText(context);
        bound = context.wordStart;
        from = lineStart + context.wordStart - 1;
    }
    // With no text, a tip left over from an earlier word is hidden rather than kept.
    if (text.IsEmpty() || !m_pQuickInfo || !m_pQuickInfo->GetSafeHwnd()) {
        if (m_pQuickInfo && m_pQuickInfo->GetSafeHwnd())
            m_pQuickInfo->ShowWindow(SW_HIDE);
        return;
    }
    // The start column may be negative when no word was found, hence the lower limit of 0.
    CPoint point = PosFromChar(static_cast<UINT>(lineStart + std::max(0, context.wordStart)));
    ClientToScreen(&point);
    TipOf(m_pQuickInfo)->SetAnchor(point.x, point.y + GetLineHeight() + 1, FALSE);
    TipOf(m_pQuickInfo)->ShowText(text);
}

void CScriptEditCtrl::HideQuickInfo()
{
    m_bHideTip = FALSE;
    if (m_pQuickInfo && m_pQuickInfo->GetSafeHwnd())
        m_pQuickInfo->ShowWindow(SW_HIDE);
}

BOOL CScriptEditCtrl::ShowMemberList(long anchor, LPCTSTR prefix)
{
    // The list must have been filled before; an empty one is not opened and the completion start
    // stays untouched.
    if (!m_pMemberList || !m_pMemberList->GetSafeHwnd() || ListOf(m_pMemberList)->GetCount() <= 0)
        return FALSE;
    m_nCompletionStart = anchor;
    m_pMemberList->SetFont(&m_font, FALSE);
    const int lines = ListOf(m_pMemberList)->GetCount();
    // At most ten rows are shown, plus 2 pixels for the border. With rows 16 high, 3 entries give
    // 50 and 25 entries give 10 * 16 + 2 = 162.
    const int height = std::min(lines, kListLines) * std::max(1, ListOf(m_pMemberList)->GetItemHeight(0)) + 2;
    CPoint point = PosFromChar(static_cast<UINT>(anchor));
    ClientToScreen(&point);
    const int lineHeight = GetLineHeight();
    CPoint place;
    // On a screen 1080 high, a word at 1000 with lines of 16 and a list of 162 would reach 1179,
    // so the list opens above at 1000 - 162 - 1 = 837. The tip's anchor goes to the opposite side
    // of the line so that the two do not overlap.
    if (point.y + lineHeight + height + 1 < GetSystemMetrics(SM_CYSCREEN)) {
        place = CPoint(point.x, point.y + lineHeight + 1);
        if (m_pQuickInfo)
            TipOf(m_pQuickInfo)->SetAnchor(point.x, point.y - 1, TRUE);
    } else {
        // Near the bottom of the screen the list opens above the line, the tip below it.
        place = CPoint(point.x, point.y - height - 1);
        if (m_pQuickInfo)
            TipOf(m_pQuickInfo)->SetAnchor(point.x, point.y + lineHeight + 1, FALSE);
    }
    m_pListHost->SetWindowPos(nullptr, place.x, place.y, kListWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pMemberList->MoveWindow(0, 0, kListWidth, height);
    m_pListHost->ShowWindow(SW_SHOWNOACTIVATE);
    m_pListHost->EnableWindow(TRUE);
    ListOf(m_pMemberList)->SetCurSel(-1);
    const CString wanted = prefix ? CString(prefix) : CString();
    if (!wanted.IsEmpty())
        for (int line = 0; line < lines; ++line)
            if (const MemberItem* item = ItemOf(reinterpret_cast<UINT_PTR>(ListOf(m_pMemberList)->GetItemDataPtr(line)));
                item && item->text.Left(wanted.GetLength()).CompareNoCase(wanted) == 0) {
                ListOf(m_pMemberList)->SetCurSel(line);
                OnMemberListSelChange();
                break;
            }
    return TRUE;
}

void CScriptEditCtrl::CloseMemberList()
{
    if (m_pListHost && m_pListHost->GetSafeHwnd())
        m_pListHost->ShowWindow(SW_HIDE);
    // Emptying the list frees the entries through OnDeleteItemMessage, so a MemberItem pointer
    // taken from it must not be used after this call.
    if (m_pMemberList && m_pMemberList->GetSafeHwnd())
        ListOf(m_pMemberList)->ResetContent();
    m_nCompletionStart = -1;
    HideQuickInfo();
}

void CScriptEditCtrl::InsertMemberItem()
{
    const int line = m_pMemberList && m_pMemberList->GetSafeHwnd() ? ListOf(m_pMemberList)->GetCurSel() : -1;
    const MemberItem* item =
        line >= 0 ? ItemOf(reinterpret_cast<UINT_PTR>(ListOf(m_pMemberList)->GetItemDataPtr(line))) : nullptr;
    if (item && m_nCompletionStart >= 0) {
        // The word being completed runs from the completion start over letters, digits and underscores.
        const CString text = GetText();
        // The limit keeps the scan within the text if it has become shorter than the start
        // position. In "x = ms1 + y" with start 4, end runs to 7; inserting "MsgBox" replaces
        // "ms1" and puts the caret at 4 + 6 = 10.
        long end = std::min<long>(m_nCompletionStart, text.GetLength());
        while (end < text.GetLength() && IsWordChar(text[static_cast<int>(end)]))
            ++end;
        // A copy of the name, because the entry belongs to the list and would be gone if the text
        // change emptied it.
        const CString inserted = item->text;
        SetSel(m_nCompletionStart, end);
        ReplaceSel(inserted, TRUE);
        const long caret = m_nCompletionStart + inserted.GetLength();
        SetSel(caret, caret);
    }
    // Closes the list even when no row was selected and nothing was inserted.
    CloseMemberList();
}

void CScriptEditCtrl::OnMemberListSelChange()
{
    if (!m_pMemberList || !m_pQuickInfo)
        return;
    const int line = ListOf(m_pMemberList)->GetCurSel();
    const MemberItem* item =
        line >= 0 ? ItemOf(reinterpret_cast<UINT_PTR>(ListOf(m_pMemberList)->GetItemDataPtr(line))) : nullptr;
    WordContext context;
    long lineStart = 0;
    CString text;
    if (item) {
        GetContextAt(context, FALSE, -1, lineStart);
        // Keeps the qualifier found at the caret but swaps the word for the selected entry, so the
        // tip describes the entry and not the half-typed word. Its place is the anchor set by
        // ShowMemberList.
        context.word = item->text;
        text = GetSignatureText(context);
    }
    if (text.IsEmpty())
        HideQuickInfo();
    else
        TipOf(m_pQuickInfo)->ShowText(text);
}

void CScriptEditCtrl::OnMemberListDblClk() { InsertMemberItem(); }

void CScriptEditCtrl::OnQuickInfoCommand()
{
    ShowQuickInfo(FALSE);
    m_bHideTip = TRUE;
}

namespace {

// The anchor of a list opened by command: the start of the word at the caret, else the caret.
long CommandAnchor(CScriptEditCtrl& editor, WordContext& context, BOOL& found)
{
    long lineStart = 0;
    found = editor.GetContextAt(context, FALSE, -1, lineStart);
    // The word's start is a column within its line; adding lineStart makes it a position in the
    // whole text.
    if (found && context.wordStart >= 0)
        return lineStart + context.wordStart;
    long start = 0, end = 0;
    editor.GetSel(start, end);
    return start;
}

} // namespace

void CScriptEditCtrl::OnObjectsListCommand()
{
    CloseMemberList();
    WordContext context;
    BOOL found = FALSE;
    const long anchor = CommandAnchor(*this, context, found);
    // The empty context asks for entries independent of the word at the caret. The anchor still
    // lies at that word's start, so an inserted entry replaces it.
    FillMemberList(WordContext(), 0);
    ShowMemberList(anchor, nullptr);
}

void CScriptEditCtrl::OnMembersListCommand()
{
    CloseMemberList();
    WordContext context;
    BOOL found = FALSE;
    const long anchor = CommandAnchor(*this, context, found);
    // Without a context there is nothing to list members of; the list closed above stays closed.
    if (!found)
        return;
    FillMemberList(context, 0);
    // The word at the caret serves as the prefix, so a matching entry is selected at once.
    ShowMemberList(anchor, context.word);
}

void CScriptEditCtrl::OnFunctionsListCommand()
{
    CloseMemberList();
    WordContext context;
    BOOL found = FALSE;
    const long anchor = CommandAnchor(*this, context, found);
    FillMemberList(WordContext(), 3);
    ShowMemberList(anchor, nullptr);
}

LRESULT CScriptEditCtrl::OnDrawItemMessage(WPARAM wParam, LPARAM lParam)
{
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // Requests from other controls get the default handling; the id is what ties this one to the
    // member list.
    if (!draw || draw->CtlID != kMemberListId || !m_pMemberList)
        return Default();
    CDC* dc = CDC::FromHandle(draw->hDC);
    if (!dc)
        return TRUE;
    CFont* listFont = m_pMemberList->GetFont();
    CFont* oldFont = listFont ? dc->SelectObject(listFont) : nullptr;
    // The device context is the list's own, so its colours and font are put back before returning.
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();
    const CRect whole(draw->rcItem);
    CRect textRect = whole;
    textRect.left += kPictureStrip;
    const BOOL selected = (draw->itemState & ODS_SELECTED) != 0;
    const int count = ListOf(m_pMemberList)->GetCount();
    // An empty list can ask for item -1, for which itemData is no entry; the index check comes
    // before the pointer is used.
    const MemberItem* item =
        static_cast<int>(draw->itemID) >= 0 && static_cast<int>(draw->itemID) < count ? ItemOf(draw->itemData) : nullptr;
    if (item) {
        COLORREF color = GetSysColor(COLOR_WINDOWTEXT);
        switch (item->flags & kGroupMask) {
        case 0x4000: color = m_groupColors[0]; break;
        case 0x8000: color = m_groupColors[1]; break;
        case 0xC000: color = m_groupColors[2]; break;
        default: break;
        }
        // The highlight colour replaces the group colour on the selected row, keeping the text
        // readable.
        dc->SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : color);
        dc->SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        dc->ExtTextOut(whole.left + 20, whole.top, ETO_OPAQUE, &textRect, item->text);
        if (draw->itemState & ODS_FOCUS)
            dc->DrawFocusRect(&textRect);
        // The picture strip is repainted in the window colour, so the highlight covers the text
        // part alone and the transparent picture gets a plain background.
        dc->FillSolidRect(whole.left, whole.top, kPictureStrip, whole.Height(), GetSysColor(COLOR_WINDOW));
        // Clearing the group bits leaves the picture index.
        if (m_pMemberImages)
            m_pMemberImages->Draw(dc, static_cast<int>(item->flags & ~kGroupMask), CPoint(whole.left + 1, whole.top + 1),
                                  ILD_TRANSPARENT);
    } else {
        // The empty list's placeholder: background and focus only.
        dc->FillSolidRect(&whole, GetSysColor(COLOR_WINDOW));
        if (draw->itemState & ODS_FOCUS)
            dc->DrawFocusRect(&textRect);
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    if (oldFont)
        dc->SelectObject(oldFont);
    (void)wParam;
    return TRUE;
}

LRESULT CScriptEditCtrl::OnCompareItemMessage(WPARAM, LPARAM lParam)
{
    const auto* compare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
    if (!compare || compare->CtlID != kMemberListId)
        return Default();
    const MemberItem* first = ItemOf(compare->itemData1);
    const MemberItem* second = ItemOf(compare->itemData2);
    // A missing entry sorts before an existing one, and two missing ones are equal, so the order
    // stays consistent.
    if (!first || !second)
        return first ? 1 : second ? -1 : 0;
    // With grouping on, the group bits decide first: "Zoom" in group 0x4000 comes before "Abs" in
    // group 0x8000. Within one group the names decide, ignoring case.
    if (m_bSortByGroup) {
        const DWORD a = first->flags & kGroupMask;
        const DWORD b = second->flags & kGroupMask;
        if (a != b)
            return a < b ? -1 : 1;
    }
    const int order = first->text.CompareNoCase(second->text);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

LRESULT CScriptEditCtrl::OnDeleteItemMessage(WPARAM, LPARAM lParam)
{
    const auto* removed = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
    if (!removed || removed->CtlID != kMemberListId)
        return Default();
    // Ends the ownership begun in FillMemberList, whether a single row is removed or the whole
    // list is emptied.
    delete ItemOf(removed->itemData);
    return TRUE;
}
