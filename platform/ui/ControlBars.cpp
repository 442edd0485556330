/*
 * Implements dockable control bars on top of Qt widgets: a tool bar with its customise dialog, and
 * a status bar with panes. Bars add themselves to a shared set at construction, and the idle
 * update walks that set so owners can enable, check or relabel items. Layout requests arrive as
 * WM_SIZEPARENT, and a bar cuts its strip from the free rectangle before passing the rest on. The
 * tool bar keeps its state in one button vector, edited directly or through TB_ messages, and
 * painting, hit testing and sizing share one Layout computation. Clicks and notifications go to
 * the bar's owner.
 */
#include "platform/ui/ControlBars.h"

#include "platform/ui/WindowDC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Resources.h"

#include <QWidget>

#include <algorithm>
#include <set>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// Every live bar, for the idle update.
std::set<CControlBar*>& LiveBars()
{
    // Built on first use, so a bar constructed during static initialisation still finds the set
    // ready. The set holds plain pointers and owns none of the bars; the constructor and
    // destructor of CControlBar keep it exact.
    static std::set<CControlBar*> bars;
    return bars;
}

// The part of a command's string before (prompt) or after (tip) its "\n".
bool CommandStringPart(UINT id, bool tip, CString& text)
{
    // For a resource string "Open a file\nOpen" the prompt is "Open a file" and the tip is "Open".
    // Without a newline the whole string is the prompt and there is no tip. For id 0 or a missing
    // string, text is left as the caller passed it; the result is true only for a non-empty part.
    CString whole;
    if (id == 0 || !AfxLoadString(id, whole))
        return false;
    const int newline = whole.Find('\n');
    if (tip)
        text = newline < 0 ? CString() : whole.Mid(newline + 1);
    else
        text = newline < 0 ? whole : whole.Left(newline);
    return !text.IsEmpty();
}

// Serves as the default width of a separator and also as the extra gap between two rows when a
// separator ends a row.
constexpr int kSeparatorWidth = 8;
constexpr int kStatusHeight = 20;
constexpr int kPaneGap = 2;     // between two panes
constexpr int kPaneMargin = 3;  // between a pane's frame and its text

} // namespace

// --- CControlBar ----------------------------------------------------------------------------

CControlBar::CControlBar() { LiveBars().insert(this); }

CControlBar::~CControlBar()
{
    // Leaving the set comes first, so that an idle update still looping over its copy finds the
    // bar gone and skips it.
    LiveBars().erase(this);
    DetachFromDocking();
    delete m_pDockContext;
}

BOOL CControlBar::IsHorizontal() const
{
    // With neither orientation bit set, or with both, the bar counts as horizontal; only the
    // vertical bit alone makes it vertical.
    return (m_dwBarStyle & CBRS_ORIENT_HORZ) || !(m_dwBarStyle & CBRS_ORIENT_VERT);
}

// Qt's isHidden() reports an explicit hide, so a shown bar inside a parent that is not on screen
// yet still counts as visible here.
BOOL CControlBar::IsVisible() const { return m_pWidget && !m_pWidget->isHidden(); }

int CControlBar::GetCount() const { return ItemCount(); }

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    // Stores the margins without a repaint or a new layout; they take effect the next time a size
    // or item rectangle is computed.
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    // The base gives just the length along the parent, and zero thickness: in a client area of 800
    // by 600, a stretched horizontal bar gets (800, 0). Derived bars add their own thickness to
    // this, and without stretch or parent both values are 0.
    CSize size(0, 0);
    if (stretch && m_pParent) {
        CRect parent;
        m_pParent->GetClientRect(&parent);
        if (horz)
            size.cx = parent.Width();
        else
            size.cy = parent.Height();
    }
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
    // The requested length is ignored here, since a plain bar cannot wrap; CToolBar overrides this
    // to break its buttons into rows.
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

CWnd* CControlBar::CommandTarget() const { return GetOwner(); }

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The bar's own handlers get the first chance. Otherwise the command is forwarded and reported
    // as handled whatever the owner answers. The test against this stops a bar that is its own
    // target from sending the command to itself without end.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* owner = CommandTarget();
    if (!owner || owner == this || !owner->GetSafeHwnd())
        return FALSE;
    owner->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id)
{
    if (!parent || !parent->GetSafeHwnd())
        return FALSE;
    // The CBRS_ bits are kept in their own member and masked out of the window style below,
    // because they share bit positions with ordinary window styles. They must be stored before the
    // placement code, which reads the orientation and alignment from them.
    m_dwBarStyle = style & CBRS_ALL;
    if (!CWnd::CreateEx(0, "", "", (style & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    // A bar of a frame is laid out by the frame, which may dock it.
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, parent)) {
        // Registration with the frame needs an existing window, so it follows a successful
        // creation. With another kind of parent the bar keeps just the first placement computed
        // below.
        m_pDockSite = frame;
        frame->AddControlBar(this);
    }
    // A first place in the parent; the frame lays its bars out again later.
    const BOOL horz = IsHorizontal();
    const CSize size = CalcFixedLayout(TRUE, horz);
    CRect client;
    parent->GetClientRect(&client);
    // A bottom bar 20 high in a client area 600 high starts at y = 580; without the bottom bit it
    // starts at 0. The vertical branch does the same with the right edge.
    if (horz)
        MoveWindow(0, (m_dwBarStyle & CBRS_ALIGN_BOTTOM) ? client.bottom - size.cy : 0, size.cx, size.cy);
    else
        MoveWindow((m_dwBarStyle & CBRS_ALIGN_RIGHT) ? client.right - size.cx : 0, 0, size.cx, size.cy);
    return TRUE;
}

LRESULT CControlBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The layout request carries its parameters by pointer and the bar updates them in place, so
    // the remaining space travels back through lParam and not through the result.
    if (message == WM_SIZEPARENT) {
        if (auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam))
            PlaceInLayout(*layout);
        return 0;
    }
    // Docking sees the mouse at this stage, after the message maps. That is why the tool bar's
    // handlers call Default() for clicks that miss its buttons: the message then arrives here and
    // can start a drag.
    if (HandleDockingMouse(message, wParam, lParam))
        return 0;
    if (message == WM_IDLEUPDATECMDUI) {
        // Hidden bars skip the update and its calls to the owner. wParam tells whether items
        // without a handler are to be disabled.
        if (IsVisible())
            if (CWnd* target = CommandTarget())
                OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CControlBar::PlaceInLayout(AFX_SIZEPARENTPARAMS& layout)
{
    // Takes one strip off the free rectangle and hands back the rest. With 0,0,800,600 free, a top
    // bar 30 high gets 0,0,800,30 and leaves 0,30,800,600; a bottom bar 20 high then gets
    // 0,580,800,600 and leaves 0,30,800,580. The result thus depends on the order in which the
    // bars are asked.
    const BOOL horz = IsHorizontal();
    CRect free(layout.rect);
    CSize size = (m_dwBarStyle & CBRS_SIZE_DYNAMIC)
                     ? CalcDynamicLayout(-1, (layout.bStretch ? DWORD{LM_STRETCH} : 0u) | (horz ? DWORD{LM_HORZ | LM_HORZDOCK} : DWORD{LM_VERTDOCK}))
                     : CalcFixedLayout(layout.bStretch, horz);
    // The bar can take no more than what is free, so the rest cannot turn negative. The inner
    // maximum keeps the upper bound at 0 or more, as std::clamp requires a lower bound that does
    // not exceed the upper one.
    size.cx = std::clamp<LONG>(size.cx, 0, std::max<LONG>(0, free.Width()));
    size.cy = std::clamp<LONG>(size.cy, 0, std::max<LONG>(0, free.Height()));
    CRect place(free);
    if (horz) {
        // Without stretching, the bar keeps its own length, yet the strip is removed across the
        // full width of the free rectangle, so nothing is placed beside it.
        if (!layout.bStretch)
            place.right = place.left + size.cx;
        if (m_dwBarStyle & CBRS_ALIGN_BOTTOM) {
            place.top = place.bottom - size.cy;
            free.bottom -= size.cy;
        } else {
            place.bottom = place.top + size.cy;
            free.top += size.cy;
        }
    } else {
        if (!layout.bStretch)
            place.bottom = place.top + size.cy;
        if (m_dwBarStyle & CBRS_ALIGN_RIGHT) {
            place.left = place.right - size.cx;
            free.right -= size.cx;
        } else {
            place.right = place.left + size.cx;
            free.left += size.cx;
        }
    }
    MoveWindow(place);
    layout.rect = free;
}

void AfxIdleUpdateControlBars(CWnd* topLevel)
{
    // A handler may create or destroy bars: work on a copy, checking each is still alive.
    const std::vector<CControlBar*> bars(LiveBars().begin(), LiveBars().end());
    for (CControlBar* bar : bars) {
        // The lookup in the set must come before any use of the pointer, because an earlier bar's
        // handler may have deleted this one.
        if (!LiveBars().count(bar) || !bar->GetSafeHwnd())
            continue;
        // A null topLevel updates the bars of every top-level window.
        if (topLevel && bar->GetTopLevelParent() != topLevel)
            continue;
        bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    }
}

// --- CToolBarCtrl ---------------------------------------------------------------------------

namespace {
LRESULT Send(CWnd* bar, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    // Without a bar or a window the answer is 0, so the wrappers below can be called before
    // creation and then simply do nothing.
    return bar && bar->GetSafeHwnd() ? bar->SendMessage(message, wParam, lParam) : 0;
}
// Width goes to the low word and height to the high word, matching the unpacking in ButtonMessage:
// 23 by 22 becomes 0x00160017. Values are cut to 16 bits.
LPARAM SizeParam(CSize size) { return MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)); }
} // namespace

// The control object holds no buttons of its own. Each wrapper sends a TB_ message to the bar,
// which passes it through the bar's message handling to CToolBar::ButtonMessage, where the button
// vector is changed.
int CToolBarCtrl::GetButtonCount() const { return static_cast<int>(Send(m_pBar, TB_BUTTONCOUNT)); }
BOOL CToolBarCtrl::GetButton(int index, TBBUTTON* button) const
{
    return static_cast<BOOL>(Send(m_pBar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
}
BOOL CToolBarCtrl::AddButtons(int count, const TBBUTTON* buttons)
{
    return static_cast<BOOL>(Send(m_pBar, TB_ADDBUTTONS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons)));
}
BOOL CToolBarCtrl::InsertButton(int index, const TBBUTTON* button)
{
    return static_cast<BOOL>(Send(m_pBar, TB_INSERTBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
}
// Here the argument is a position in the bar. The state calls further down, such as EnableButton
// and IsButtonChecked, take a command id instead.
BOOL CToolBarCtrl::DeleteButton(int index) { return static_cast<BOOL>(Send(m_pBar, TB_DELETEBUTTON, static_cast<WPARAM>(index))); }
int CToolBarCtrl::CommandToIndex(UINT id) const { return static_cast<int>(Send(m_pBar, TB_COMMANDTOINDEX, id)); }
BOOL CToolBarCtrl::GetItemRect(int index, RECT* rect) const
{
    return static_cast<BOOL>(Send(m_pBar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
BOOL CToolBarCtrl::IsButtonEnabled(int id) const { return Send(m_pBar, TB_ISBUTTONENABLED, static_cast<WPARAM>(id)) != 0; }
BOOL CToolBarCtrl::IsButtonChecked(int id) const { return Send(m_pBar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(id)) != 0; }
BOOL CToolBarCtrl::IsButtonPressed(int id) const { return Send(m_pBar, TB_ISBUTTONPRESSED, static_cast<WPARAM>(id)) != 0; }
BOOL CToolBarCtrl::IsButtonHidden(int id) const { return Send(m_pBar, TB_ISBUTTONHIDDEN, static_cast<WPARAM>(id)) != 0; }
BOOL CToolBarCtrl::EnableButton(int id, BOOL enable)
{
    return static_cast<BOOL>(Send(m_pBar, TB_ENABLEBUTTON, static_cast<WPARAM>(id), enable));
}
BOOL CToolBarCtrl::CheckButton(int id, BOOL check)
{
    return static_cast<BOOL>(Send(m_pBar, TB_CHECKBUTTON, static_cast<WPARAM>(id), check));
}
BOOL CToolBarCtrl::HideButton(int id, BOOL hide) { return static_cast<BOOL>(Send(m_pBar, TB_HIDEBUTTON, static_cast<WPARAM>(id), hide)); }
BOOL CToolBarCtrl::SetButtonSize(CSize size) { return static_cast<BOOL>(Send(m_pBar, TB_SETBUTTONSIZE, 0, SizeParam(size))); }
BOOL CToolBarCtrl::SetBitmapSize(CSize size) { return static_cast<BOOL>(Send(m_pBar, TB_SETBITMAPSIZE, 0, SizeParam(size))); }
HIMAGELIST CToolBarCtrl::GetImageList() const { return reinterpret_cast<HIMAGELIST>(Send(m_pBar, TB_GETIMAGELIST)); }
void CToolBarCtrl::Customize() { Send(m_pBar, TB_CUSTOMIZE); }

// --- CToolBar -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

namespace {

// A button's TBBS_ style: its style bits, and its state in the high word
// (TBBS_DISABLED is the absence of TBSTATE_ENABLED).
UINT StyleOf(const TBBUTTON& b) { return b.fsStyle | (static_cast<UINT>(b.fsState ^ TBSTATE_ENABLED) << 16); }
void SetStyleOf(TBBUTTON& b, UINT style)
{
    // The exclusive-or flips the enabled bit, which makes this the exact reverse of StyleOf. A
    // style of 0 yields state 0x04, an enabled button; a style with TBBS_DISABLED (0x00040000)
    // yields state 0.
    b.fsStyle = static_cast<BYTE>(style & 0xFF);
    b.fsState = static_cast<BYTE>(((style >> 16) & 0xFF) ^ TBSTATE_ENABLED);
}
// For a separator the image argument is its width in pixels, because iBitmap serves both purposes.
TBBUTTON MakeButton(UINT id, UINT style, int image)
{
    TBBUTTON b;
    b.idCommand = static_cast<int>(id);
    b.iBitmap = image;
    SetStyleOf(b, style);
    return b;
}
bool IsSeparator(const TBBUTTON& b) { return (b.fsStyle & TBSTYLE_SEP) != 0; }
// A separator whose iBitmap is 0 or negative has no width of its own and falls back to the default
// of 8.
int SeparatorWidth(const TBBUTTON& b) { return b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth; }

// The customise dialog of the tool bar control: the buttons the bar's owner
// offers (TBN_GETBUTTONINFO) that are not on the bar, with a separator, and
// the bar's buttons; each change asks the owner first and is reported with
// TBN_TOOLBARCHANGE.
class CCustomizeToolBarDialog : public CDialog {
public:
    // The dialog keeps a reference to the bar and edits it at once, without a copy to apply later;
    // the bar object must therefore outlive the dialog.
    explicit CCustomizeToolBarDialog(CToolBar& bar) : m_bar(bar)
    {
        InitModalIndirect(&Template(), bar.GetTopLevelParent());
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The offers must be collected before the lists are filled, since Fill goes through them
        // and TextOf takes button names from them.
        CollectOffers();
        Fill();
        return TRUE;
    }

    void OnAdd()
    {
        const int from = Available()->GetCurSel();
        if (from < 0)
            return;
        // The row number is no index into m_offers, because Fill leaves out offers already on the
        // bar; the index is stored as item data instead. It passes through a signed type so that
        // the separator row comes back as -1.
        const int offer = static_cast<int>(static_cast<INT_PTR>(Available()->GetItemData(from)));
        TBBUTTON button;
        if (offer < 0) {
            button.fsStyle = TBSTYLE_SEP;
            button.fsState = TBSTATE_ENABLED;
        } else {
            button = m_offers[static_cast<size_t>(offer)].button;
        }
        const int count = m_bar.GetToolBarCtrl().GetButtonCount();
        // The new button goes before the selected one, or at the end when nothing is selected. The
        // owner is asked about this final position, and a zero answer leaves the bar unchanged.
        int at = Current()->GetCurSel();
        if (at < 0 || at > count)
            at = count;
        if (!Ask(TBN_QUERYINSERT, at, button))
            return;
        m_bar.GetToolBarCtrl().InsertButton(at, &button);
        Changed(at);
    }

    void OnRemove()
    {
        const int at = Current()->GetCurSel();
        TBBUTTON button;
        // The tests run in this order on purpose: the selection must exist before the button is
        // read, and the button must be read before the owner is asked about it.
        if (at < 0 || !m_bar.GetToolBarCtrl().GetButton(at, &button) || !Ask(TBN_QUERYDELETE, at, button))
            return;
        m_bar.GetToolBarCtrl().DeleteButton(at);
        // Selects the button before the removed one. Removing the first selects row 0 again, and
        // once the bar is empty Fill turns that into no selection.
        Changed(std::max(0, at - 1));
    }

    void OnMoveUp() { Move(-1); }
    void OnMoveDown() { Move(+1); }

    void OnReset()
    {
        NMTOOLBAR nm;
        // The owner does the resetting in its handler; the lists are then read again from the bar
        // to show whatever it did.
        ctl::SendNotify(&m_bar, &nm.hdr, TBN_RESET);
        Fill();
    }

    void OnHelp()
    {
        NMTOOLBAR nm;
        ctl::SendNotify(&m_bar, &nm.hdr, TBN_CUSTHELP);
    }

    DECLARE_MESSAGE_MAP()

private:
    // One button the owner offers, with the name it gave; an empty name sends TextOf to the
    // command's tip.
    struct Offer {
        TBBUTTON button;
        CString text;
    };

    static const DialogTemplate& Template()
    {
        // Built once and kept for the life of the program, so the pointer handed to
        // InitModalIndirect stays valid after the constructor returns.
        static const DialogTemplate t = [] {
            DialogTemplate d;
            d.id = IDD_TOOLBAR_CUSTOMIZE;
            d.caption = "Personnaliser la barre d'outils";
            d.cx = 300;
            d.cy = 150;
            d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
            d.fontName = "MS Sans Serif";
            auto add = [&d](UINT id, const char* cls, const char* text, int x, int y, int cx, int cy, DWORD style) {
                DialogControlTemplate c;
                c.id = id;
                c.className = cls;
                c.text = text;
                c.x = x, c.y = y, c.cx = cx, c.cy = cy;
                c.style = style | WS_CHILD | WS_VISIBLE;
                d.controls.push_back(c);
            };
            // LBS_NOTIFY is what makes the lists report double clicks, on which the two
            // ON_LBN_DBLCLK entries depend. There is no sort style, because a row of the current
            // list must have the same index as its button.
            const DWORD list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
            const DWORD push = WS_TABSTOP | BS_PUSHBUTTON;
            add(static_cast<UINT>(-1), "STATIC", "Boutons &disponibles :", 4, 5, 100, 9, SS_LEFT);
            add(IDC_TBC_AVAILABLE, "LISTBOX", "", 4, 16, 100, 128, list);
            add(IDC_TBC_ADD, "BUTTON", "&Ajouter ->", 110, 40, 60, 14, push);
            add(IDC_TBC_REMOVE, "BUTTON", "<- &Supprimer", 110, 60, 60, 14, push);
            add(static_cast<UINT>(-1), "STATIC", "&Boutons de la barre d'outils :", 176, 5, 110, 9, SS_LEFT);
            add(IDC_TBC_CURRENT, "LISTBOX", "", 176, 16, 70, 128, list);
            // Closing is the one way out and there is nothing to confirm, as each change has
            // reached the bar by then.
            add(IDCANCEL, "BUTTON", "&Fermer", 252, 16, 44, 14, push);
            add(IDC_TBC_RESET, "BUTTON", "&Réinitialiser", 252, 34, 44, 14, push);
            add(IDC_TBC_HELP, "BUTTON", "Ai&de", 252, 52, 44, 14, push);
            add(IDC_TBC_MOVEUP, "BUTTON", "&Monter", 252, 94, 44, 14, push);
            add(IDC_TBC_MOVEDOWN, "BUTTON", "D&escendre", 252, 112, 44, 14, push);
            return d;
        }();
        return t;
    }

    // The casts rest on the template above, where both ids belong to controls of class LISTBOX.
    CListBox* Available() { return static_cast<CListBox*>(GetDlgItem(IDC_TBC_AVAILABLE)); }
    CListBox* Current() { return static_cast<CListBox*>(GetDlgItem(IDC_TBC_CURRENT)); }

    // What the owner offers, in its order, until it answers FALSE.
    void CollectOffers()
    {
        m_offers.clear();
        // The bound ends the loop even when an owner answers TRUE for every index.
        for (int i = 0; i < 0x7FFF; ++i) {
            char text[128] = {};
            NMTOOLBAR nm;
            nm.iItem = i;
            nm.pszText = text;
            nm.cchText = static_cast<int>(sizeof text);
            if (!ctl::SendNotify(&m_bar, &nm.hdr, TBN_GETBUTTONINFO))
                break;
            // The owner wrote into this buffer, so its last byte is forced to zero before the text
            // is read as a string.
            text[sizeof text - 1] = '\0';
            m_offers.push_back(Offer{nm.tbButton, CString::FromAnsi(text)});
        }
    }

    CString TextOf(const TBBUTTON& button) const
    {
        // A separator with a positive command id marks the place of an embedded control, so it
        // goes on to the name lookup. The order there is the owner's text, then the command's tip,
        // then a made-up name such as "Bouton 42".
        if (IsSeparator(button) && button.idCommand <= 0)
            return "Séparateur";
        for (const Offer& offer : m_offers)
            if (offer.button.idCommand == button.idCommand && !offer.text.IsEmpty())
                return offer.text;
        CString text;
        if (!CToolBar::GetCommandTip(static_cast<UINT>(button.idCommand), text))
            text.Format("Bouton %d", button.idCommand);
        return text;
    }

    void Fill(int currentSel = -1)
    {
        CToolBarCtrl& ctrl = m_bar.GetToolBarCtrl();
        const int count = ctrl.GetButtonCount();
        // Rebuilds both lists from the bar's present buttons. Row i of the current list stands for
        // button i, hidden ones included, which lets the other methods use a selected row directly
        // as a button index.
        Current()->ResetContent();
        std::set<int> present;
        for (int i = 0; i < count; ++i) {
            TBBUTTON button;
            ctrl.GetButton(i, &button);
            if (button.idCommand > 0)
                present.insert(button.idCommand);
            Current()->AddString(TextOf(button));
        }
        Current()->SetCurSel(currentSel >= 0 && currentSel < count ? currentSel : -1);
        Available()->ResetContent();
        // The separator row comes first with -1 as its data. It is there on every refill, since a
        // bar may hold several separators.
        Available()->SetItemData(Available()->AddString("Séparateur"), static_cast<DWORD_PTR>(-1));
        for (size_t i = 0; i < m_offers.size(); ++i) {
            const TBBUTTON& button = m_offers[i].button;
            // Offered separators are covered by the fixed row above, and a command already on the
            // bar is not offered twice.
            if (IsSeparator(button) || present.count(button.idCommand))
                continue;
            Available()->SetItemData(Available()->AddString(TextOf(button)), static_cast<DWORD_PTR>(i));
        }
        Available()->SetCurSel(0);
    }

    BOOL Ask(UINT code, int index, const TBBUTTON& button)
    {
        NMTOOLBAR nm;
        nm.iItem = index;
        nm.tbButton = button;
        return ctl::SendNotify(&m_bar, &nm.hdr, code) != 0;
    }

    void Changed(int select)
    {
        NMTOOLBAR nm;
        // The owner is told before the lists are refilled, so a change it makes to the bar in
        // response shows up in them.
        ctl::SendNotify(&m_bar, &nm.hdr, TBN_TOOLBARCHANGE);
        Fill(select);
    }

    void Move(int step)
    {
        CToolBarCtrl& ctrl = m_bar.GetToolBarCtrl();
        const int at = Current()->GetCurSel(), to = at + step;
        TBBUTTON button;
        // With no selection at is -1, which the first test catches. A move past either end is
        // ignored.
        if (at < 0 || to < 0 || to >= ctrl.GetButtonCount() || !ctrl.GetButton(at, &button))
            return;
        // Working with the index after the removal gives the right place both ways. In A B C,
        // moving A down has at = 0 and to = 1: deletion leaves B C, and insertion at 1 gives B A
        // C. Moves are reported through Changed but not put to the owner beforehand.
        ctrl.DeleteButton(at);
        ctrl.InsertButton(to, &button);
        Changed(to);
    }

    CToolBar& m_bar;
    std::vector<Offer> m_offers;
};

BEGIN_MESSAGE_MAP(CCustomizeToolBarDialog, CDialog)
    ON_BN_CLICKED(IDC_TBC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_TBC_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_TBC_MOVEUP, OnMoveUp)
    ON_BN_CLICKED(IDC_TBC_MOVEDOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_TBC_RESET, OnReset)
    ON_BN_CLICKED(IDC_TBC_HELP, OnHelp)
    ON_LBN_DBLCLK(IDC_TBC_AVAILABLE, OnAdd)
    ON_LBN_DBLCLK(IDC_TBC_CURRENT, OnRemove)
END_MESSAGE_MAP()

} // namespace

CToolBar::CToolBar() : m_ctrl(this) {}
CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateToolBar(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id)
{
    // The control's styles share the low word with the bar styles: the
    // window keeps them apart from the bar's.
    CREATESTRUCT cs;
    // Combines the window style and the control style for PreCreateWindow, which may change them.
    // Just cs.style is read back: its high word goes into creation below and its low word is added
    // afterwards.
    cs.style = (style & ~CBRS_ALL) | (ctrlStyle & 0xFFFF);
    cs.id = id;
    if (!PreCreateWindow(cs))
        return FALSE;
    if (!CreateBar(parent, (style & CBRS_ALL) | (cs.style & ~CBRS_ALL & 0xFFFF0000U), id))
        return FALSE;
    // The control bits go in after creation because CreateBar would take some of them for CBRS_
    // flags and mask them out. TBSTYLE_ALTDRAG and CCS_ADJUSTABLE, tested by the mouse handlers,
    // are such control styles.
    m_dwStyle |= cs.style & 0xFFFF;
    return TRUE;
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateToolBar(parent, 0, style, id); }

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect borders, UINT id)
{
    // The four members of borders are margin widths, not corners of an area. They must be set
    // before creation, which already computes a first size from them.
    SetBorders(borders.left, borders.top, borders.right, borders.bottom);
    return CreateToolBar(parent, ctrlStyle, style, id);
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    // With a window the sizes go as messages, where a width or height of 0 is refused and the bar
    // is repainted. Before that, messages would have no effect, so the members are set directly.
    if (GetSafeHwnd()) {
        SendMessage(TB_SETBUTTONSIZE, 0, SizeParam(button));
        SendMessage(TB_SETBITMAPSIZE, 0, SizeParam(image));
    } else {
        m_sizeButton = button;
        m_sizeImage = image;
    }
}

void CToolBar::SetHeight(int height)
{
    // height is that of the bar with its borders: 30 with borders of 2 and 2 gives buttons 26
    // high. The result stops at 0.
    m_sizeButton.cy = std::max(0, height - m_cyTopBorder - m_cyBottomBorder);
    Invalidate();
}

BOOL CToolBar::LoadBitmap(UINT id)
{
    CImageList images;
    // The strip is cut into images m_sizeImage.cx wide, so the image size must be set before this
    // call. Loading into a temporary list leaves the present images intact when the load fails.
    if (!images.Create(id, m_sizeImage.cx, 0, RGB(192, 192, 192)))
        return FALSE;
    // The drawn list may be one set from outside with TB_SETIMAGELIST, and then it stays in use.
    // The comparison has to happen before the old list is deleted, as the handle in m_images
    // changes below.
    const bool drawingLoaded = m_hImageList == m_images.GetSafeHandle();
    m_images.DeleteImageList();
    m_images.Attach(images.Detach());
    if (drawingLoaded || !m_hImageList)
        m_hImageList = m_images.GetSafeHandle();
    Invalidate();
    return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCTSTR name)
{
    const auto value = reinterpret_cast<UINT_PTR>(name);
    // Only numbered resources exist; a name string is no number.
    return value <= 0xFFFF ? LoadToolBar(static_cast<UINT>(value)) : FALSE;
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    const ToolBarTemplate* bar = AfxFindToolBarTemplate(id);
    if (!bar)
        return FALSE;
    // Kept so that a failed bitmap load can put the old sizes back. The new ones have to be in
    // place earlier, because the load cuts its images by them: 16 by 15 images, for example, give
    // 23 by 22 buttons.
    const CSize oldButton = m_sizeButton, oldImage = m_sizeImage;
    // The button keeps its frame around the new image size.
    SetSizes(CSize(bar->cx + 7, bar->cy + 7), CSize(bar->cx, bar->cy));
    if (!LoadBitmap(id)) {
        SetSizes(oldButton, oldImage);
        return FALSE;
    }
    std::vector<TBBUTTON> buttons;
    int next = 0;
    for (const auto& item : bar->items) {
        if (item.id == 0) {
            buttons.push_back(MakeButton(0, TBBS_SEPARATOR, kSeparatorWidth));
        } else {
            // An item without its own image takes the one after its predecessor's. Items with -1,
            // 5, -1 get images 0, 5 and 6, and separators use up no number.
            const int image = item.image >= 0 ? item.image : next;
            buttons.push_back(MakeButton(item.id, TBBS_BUTTON, image));
            next = image + 1;
        }
    }
    m_buttons = std::move(buttons);
    // These are positions in the old vector and mean nothing in the new one, so press, hover and
    // drag are forgotten.
    m_pressed = m_hover = m_dragged = -1;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    if (count < 0)
        return FALSE;
    std::vector<TBBUTTON> buttons;
    buttons.reserve(static_cast<size_t>(count));
    int image = 0;
    for (int i = 0; i < count; ++i) {
        // A null ids array gives count separators, which a caller can fill in afterwards with
        // SetButtonInfo.
        const UINT id = ids ? ids[i] : ID_SEPARATOR;
        if (id == ID_SEPARATOR)
            buttons.push_back(MakeButton(0, TBBS_SEPARATOR, kSeparatorWidth));
        else
            buttons.push_back(MakeButton(id, TBBS_BUTTON, image++));
    }
    m_buttons = std::move(buttons);
    m_pressed = m_hover = m_dragged = -1;
    Invalidate();
    return TRUE;
}

int CToolBar::CommandToIndex(UINT id) const
{
    // Returns the first match when a command occurs more than once, and -1 when it is not on the
    // bar. Plain separators carry command 0, so looking for 0 finds the first of them.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (static_cast<UINT>(m_buttons[i].idCommand) == id)
            return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int index) const
{
    // A separator may carry a command: the place of a control set into the bar.
    return index >= 0 && index < ItemCount() ? static_cast<UINT>(m_buttons[static_cast<size_t>(index)].idCommand)
                                             : ID_SEPARATOR;
}

void CToolBar::GetItemRect(int index, RECT* rect) const
{
    if (!rect)
        return;
    // Computes the layout for the whole bar on each call; code that needs many rectangles should
    // call Layout once. An index out of range gives an empty rectangle.
    const std::vector<CRect> rects = Layout(IsHorizontal());
    *rect = index >= 0 && index < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(index)] : CRect(0, 0, 0, 0);
}

UINT CToolBar::GetButtonStyle(int index) const
{
    return index >= 0 && index < ItemCount() ? StyleOf(m_buttons[static_cast<size_t>(index)]) : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    if (index < 0 || index >= ItemCount())
        return;
    TBBUTTON& button = m_buttons[static_cast<size_t>(index)];
    // A button becoming a separator takes the usual gap; one leaving it its image index is left as it was set.
    if ((style & TBBS_SEPARATOR) && !IsSeparator(button))
        button.iBitmap = kSeparatorWidth;
    // The idle update sets styles over and over, mostly to the value they have. Without this
    // comparison the bar would repaint on each pass.
    if (StyleOf(button) != style) {
        SetStyleOf(button, style);
        Invalidate();
    }
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    if (index < 0 || index >= ItemCount()) {
        id = 0, style = 0, image = 0;
        return;
    }
    const TBBUTTON& button = m_buttons[static_cast<size_t>(index)];
    id = static_cast<UINT>(button.idCommand);
    style = StyleOf(button);
    // For a separator this is its width, as in SetButtonInfo, which is how a caller reserves room
    // for an embedded control.
    image = button.iBitmap;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    if (index < 0 || index >= ItemCount())
        return;
    TBBUTTON& button = m_buttons[static_cast<size_t>(index)];
    button.idCommand = static_cast<int>(id);
    button.iBitmap = image;
    SetStyleOf(button, style);
    Invalidate();
}

BOOL CToolBar::GetCommandTip(UINT id, CString& tip) { return CommandStringPart(id, true, tip); }

CString CToolBar::GetTipText(UINT id)
{
    if (id == 0)
        return CString();
    // The bar (its OnNotify), then its owner, may answer the request.
    TOOLTIPTEXTA request;
    request.hdr.hwndFrom = GetSafeHwnd();
    request.hdr.idFrom = id;
    request.hdr.code = TTN_NEEDTEXTA;
    // An answer can come as a pointer in lpszText or as text copied into szText. Both are checked,
    // with the pointer preferred when it leads to a non-empty string.
    auto answered = [&request] { return (request.lpszText && *request.lpszText) || request.szText[0]; };
    auto answer = [&request] {
        request.szText[sizeof request.szText - 1] = '\0';
        return CString::FromAnsi(request.lpszText && *request.lpszText ? request.lpszText : request.szText);
    };
    LRESULT result = 0;
    // Called directly, so that the bar's class can answer before the owner is sent the same
    // request. The command's own tip string is the last resort, and the result is empty when that
    // is missing too.
    OnNotify(id, reinterpret_cast<LPARAM>(&request), &result);
    if (answered())
        return answer();
    if (CWnd* owner = CommandTarget(); owner && owner->GetSafeHwnd())
        owner->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&request));
    if (answered())
        return answer();
    CString tip;
    GetCommandTip(id, tip);
    return tip;
}

BOOL CToolBar::IsFloatingBar() const { return (m_dwBarStyle & CBRS_FLOATING) || IsFloating(); }

std::vector<CRect> CToolBar::Layout(BOOL horz) const
{
    // The single source of the bar's geometry. The result has one rectangle per button in the same
    // order, so callers index it and m_buttons together. With no borders and buttons 23 wide, a
    // button, an 8 wide separator and a button get x ranges 0-23, 23-31 and 31-54.
    std::vector<CRect> rects;
    rects.reserve(m_buttons.size());
    int x = m_cxLeftBorder, y = m_cyTopBorder;
    for (const TBBUTTON& button : m_buttons) {
        // A hidden button gets an empty rectangle and does not advance the position. The entry is
        // still needed, or the later indices would shift.
        if (button.fsState & TBSTATE_HIDDEN) {
            rects.emplace_back(x, y, x, y);
            continue;
        }
        const bool separator = IsSeparator(button);
        const int extent = separator ? SeparatorWidth(button) : (horz ? m_sizeButton.cx : m_sizeButton.cy);
        if (horz) {
            // The wrap flag sits on the last item of a row and ends it. Vertical layout ignores
            // the flag.
            const bool wrapped = (button.fsState & TBSTATE_WRAP) != 0;
            // A wrapped separator takes no room on its row: it is the gap below it.
            const int width = separator && wrapped ? 0 : extent;
            rects.emplace_back(x, y, x + width, y + m_sizeButton.cy);
            x += width;
            if (wrapped) {
                x = m_cxLeftBorder;
                // With buttons 22 high, the next row starts 22 lower after a wrapped button and 30
                // lower after a wrapped separator.
                y += m_sizeButton.cy + (separator ? kSeparatorWidth : 0);
            }
        } else {
            rects.emplace_back(x, y, x + m_sizeButton.cx, y + extent);
            y += extent;
        }
    }
    return rects;
}

CSize CToolBar::NonClientExtent() const
{
    // Gives the width and height taken by the window's frame. Before the widget exists there is
    // nothing to measure, so the result is zero.
    if (!m_pWidget)
        return CSize(0, 0);
    const CRect client = GetClientAreaInWindow();
    CRect window;
    GetWindowRect(&window);
    return CSize(window.Width() - client.Width(), window.Height() - client.Height());
}

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    const std::vector<CRect> rects = Layout(horz);
    CSize size(m_cxLeftBorder + m_cxRightBorder, m_cyTopBorder + m_cyBottomBorder);
    // Starts as an empty rectangle at the border corner, and UnionRect ignores empty rectangles; a
    // bar with no visible buttons therefore keeps zero bounds.
    CRect bounds(m_cxLeftBorder, m_cyTopBorder, m_cxLeftBorder, m_cyTopBorder);
    for (size_t i = 0; i < rects.size(); ++i)
        if (!(m_buttons[i].fsState & TBSTATE_HIDDEN))
            bounds.UnionRect(bounds, rects[i]);
    if (horz) {
        size.cx += bounds.Width();
        // One button height is the minimum, so that an empty bar does not collapse to its borders.
        size.cy += std::max<LONG>(bounds.Height(), m_sizeButton.cy);
    } else {
        size.cx += m_sizeButton.cx;
        size.cy += bounds.Height();
    }
    const CSize frame = NonClientExtent();
    size.cx += frame.cx;
    size.cy += frame.cy;
    // This is the parent's length when stretching and 0 otherwise, so the maximum below lengthens
    // the bar but cannot make it shorter than its buttons.
    const CSize whole = CControlBar::CalcFixedLayout(stretch, horz);
    if (horz)
        size.cx = std::max(size.cx, whole.cx);
    else
        size.cy = std::max(size.cy, whole.cy);
    return size;
}

CSize CToolBar::WrapButtons(int width)
{
    // The given width is that of the whole window, as is the size returned at the end. A width
    // returned from here can thus be passed in again and gives the same rows.
    const int room = width - m_cxLeftBorder - m_cxRightBorder - NonClientExtent().cx;
    int x = 0;
    int lastOnRow = -1;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        TBBUTTON& button = m_buttons[i];
        // Old flags are cleared before the hidden test, so that a hidden button does not keep a
        // row break from an earlier wrapping.
        button.fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
        if (button.fsState & TBSTATE_HIDDEN)
            continue;
        const int extent = IsSeparator(button) ? SeparatorWidth(button) : m_sizeButton.cx;
        // Rows are filled greedily. With buttons 23 wide and room for 50, two fit (46), and the
        // third would reach 69, so the second is marked as the row's end. The first item of a row
        // is placed even when it is too wide, so a width of 0 gives one button per row.
        if (lastOnRow >= 0 && x + extent > room) {
            x = 0;
            // A separator that would start a row becomes the gap between the rows.
            if (IsSeparator(button)) {
                button.fsState |= TBSTATE_WRAP;
                // The separator has ended the row itself; with no last item recorded, the next
                // button starts the new row without a further break.
                lastOnRow = -1;
                continue;
            }
            m_buttons[static_cast<size_t>(lastOnRow)].fsState |= TBSTATE_WRAP;
        }
        x += extent;
        lastOnRow = static_cast<int>(i);
    }
    return CalcFixedLayout(FALSE, TRUE);
}

CSize CToolBar::CalcDynamicLayout(int length, DWORD mode)
{
    // Flags left from a floating shape must go, because Layout would otherwise go on breaking the
    // docked row.
    if (mode & (LM_HORZDOCK | LM_VERTDOCK)) {
        // Docked: one row or one column.
        for (TBBUTTON& button : m_buttons)
            button.fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
        return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZDOCK) != 0);
    }
    CSize size;
    // A negative length means the caller has no wish, and the remembered width is used as well.
    if ((mode & LM_MRUWIDTH) || length < 0) {
        size = WrapButtons(m_nMRUWidth);
    } else if (mode & LM_LENGTHY) {
        // The narrowest rows that fit the height, from one row down to one button a row.
        size = WrapButtons(32767);
        for (int width = size.cx; width > 0 && size.cy > length;) {
            const CSize next = WrapButtons(width - 1);
            if (next.cx >= width) {
                size = WrapButtons(width);
                break;
            }
            size = next;
            width = next.cx;
            if (size.cy <= length)
                break;
        }
        if (size.cy > length) {
            // Even a column is taller: keep the width closest to the height.
            size = WrapButtons(0);
        }
    } else {
        size = WrapButtons(length);
    }
    // Keeps the chosen width for later LM_MRUWIDTH requests. Other calls may try out sizes without
    // changing it.
    if (mode & LM_COMMIT)
        m_nMRUWidth = size.cx;
    Invalidate();
    return size;
}

int CToolBar::HitTest(CPoint point) const
{
    // Separators and hidden buttons cannot be hit, so -1 means empty space, a separator, or a
    // point outside the bar. A disabled button is still found; callers test for that themselves.
    const std::vector<CRect> rects = Layout(IsHorizontal());
    for (size_t i = 0; i < rects.size(); ++i)
        if (!IsSeparator(m_buttons[i]) && !(m_buttons[i].fsState & TBSTATE_HIDDEN) && rects[i].PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

namespace {

// The update of one tool bar button: enabling and checking change its style.
class CToolCmdUI : public CWindowCmdUI {
public:
    explicit CToolCmdUI(CToolBar& bar) : m_bar(bar) {}
    void Enable(BOOL on) override
    {
        // Records that a handler has decided about this item, which the base class can take into
        // account.
        m_bEnableChanged = TRUE;
        UINT style = m_bar.GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        // A button that becomes disabled also loses its pressed look, which would otherwise stay
        // with nothing to release it.
        if (!on)
            style = (style | TBBS_DISABLED) & ~TBBS_PRESSED;
        m_bar.SetButtonStyle(static_cast<int>(m_nIndex), style);
    }
    void SetCheck(int check) override
    {
        // Both marks are cleared first, so a button is checked or indeterminate but not both.
        // Values other than 1 and 2 clear the check.
        UINT style = m_bar.GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (check == 1)
            style |= TBBS_CHECKED;
        else if (check == 2)
            style |= TBBS_INDETERMINATE;
        // Only a check box shows a check.
        m_bar.SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCTSTR) override {} // buttons show no text

private:
    CToolBar& m_bar;
};

} // namespace

void CToolBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    CToolCmdUI state(*this);
    state.m_pOther = this;
    // Handlers run inside this loop and may change the bar. The upper bound is fixed here, and the
    // live count is checked again on each pass before the vector is indexed.
    state.m_nIndexMax = static_cast<UINT>(ItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const int index = static_cast<int>(state.m_nIndex);
        if (index >= ItemCount())
            break; // a handler removed buttons
        if (GetButtonStyle(index) & TBBS_SEPARATOR)
            continue;
        state.m_nID = static_cast<UINT>(m_buttons[state.m_nIndex].idCommand);
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void CToolBar::DrawButton(CDC& dc, int index, const CRect& rect)
{
    const TBBUTTON& button = m_buttons[static_cast<size_t>(index)];
    const UINT style = StyleOf(button);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const bool disabled = style & TBBS_DISABLED;
    // Drawn as down when it is checked, pressed by state, or held by the mouse; being disabled
    // overrides these.
    const bool down = !disabled && ((style & (TBBS_CHECKED | TBBS_PRESSED)) || index == m_pressed);
    if (style & TBBS_SEPARATOR) {
        if (rect.Width() > kSeparatorWidth || (button.fsState & TBSTATE_WRAP))
            return; // the place of an embedded control, or the gap between two rows
        // An etched line made of a dark and a light column. For a separator from x = 23 to 31 the
        // middle is 27, so the dark column is at 26 and the light one at 27.
        const int mid = rect.left + rect.Width() / 2;
        dc.FillSolidRect(mid - 1, rect.top + 2, 1, rect.Height() - 4, shadow);
        dc.FillSolidRect(mid, rect.top + 2, 1, rect.Height() - 4, light);
        return;
    }
    // Filled before the edge is drawn, since the fill would cover it. While the mouse holds the
    // button the plain face shows instead.
    if ((style & TBBS_CHECKED) && index != m_pressed)
        dc.FillSolidRect(&rect, light); // a checked button shows a lighter face
    if (down)
        dc.Draw3dRect(&rect, shadow, light);
    else if (index == m_hover && !disabled)
        dc.Draw3dRect(&rect, light, shadow);
    // A button that is down moves its image one pixel right and down, which gives the pressed
    // look.
    const int shift = down ? 1 : 0;
    // Centres the image with integer division: 16 by 15 inside 23 by 22 starts at an offset of 3,
    // 3.
    const CPoint at(rect.left + (rect.Width() - m_sizeImage.cx) / 2 + shift,
                    rect.top + (rect.Height() - m_sizeImage.cy) / 2 + shift);
    // Without a list, or with an index outside it, the button keeps its frame and shows no image.
    CImageList* images = m_hImageList ? CImageList::FromHandle(m_hImageList) : nullptr;
    if (!images || button.iBitmap < 0 || button.iBitmap >= images->GetImageCount())
        return;
    if (!disabled) {
        images->Draw(&dc, button.iBitmap, at, ILD_TRANSPARENT);
        return;
    }
    // The disabled look is produced by DrawState from an icon. ExtractIcon makes a new icon that
    // belongs to the caller, so it must be destroyed here.
    if (HICON icon = images->ExtractIcon(button.iBitmap)) {
        dc.DrawState(at, m_sizeImage, icon, DST_ICON | DSS_DISABLED);
        DestroyIcon(icon);
    }
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const std::vector<CRect> rects = Layout(IsHorizontal());
    for (size_t i = 0; i < rects.size(); ++i)
        if (!(m_buttons[i].fsState & TBSTATE_HIDDEN))
            DrawButton(dc, static_cast<int>(i), rects[i]);
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
    // A negative GetKeyState value means the key is down. While Alt is held on such a bar, a press
    // does not reach the normal button handling, even when it hits no item.
    if ((GetStyle() & TBSTYLE_ALTDRAG) && GetKeyState(VK_MENU) < 0) {
        // Alt+drag: any item, separators too, may be moved.
        const std::vector<CRect> rects = Layout(IsHorizontal());
        for (size_t i = 0; i < rects.size(); ++i)
            if (!(m_buttons[i].fsState & TBSTATE_HIDDEN) && rects[i].PtInRect(point)) {
                NMTOOLBAR nm;
                // The drag notifications carry the command id in iItem, whereas the query
                // notifications carry the position.
                nm.iItem = m_buttons[i].idCommand;
                nm.tbButton = m_buttons[i];
                ctl::SendNotify(this, &nm.hdr, TBN_BEGINDRAG);
                m_dragged = static_cast<int>(i);
                // With the mouse captured, the release arrives even outside the bar, and
                // EndAltDrag needs that to recognise a removal.
                SetCapture();
                return;
            }
        return;
    }
    const int index = HitTest(point);
    if (index < 0) {
        // Off the buttons the bar itself is taken: a docking bar starts its drag.
        Default();
        return;
    }
    // The click is swallowed without passing to Default(), so pressing a disabled button does not
    // start a docking drag.
    if (GetButtonStyle(index) & TBBS_DISABLED)
        return;
    m_pressed = index;
    SetCapture();
    Invalidate();
}

void CToolBar::EndAltDrag(CPoint point)
{
    const int from = m_dragged;
    // The drag is over before the owner is told anything, so messages arriving during the
    // notifications do not see one in progress.
    m_dragged = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    if (from < 0 || from >= ItemCount())
        return;
    // Must be a copy: the deletion below changes the vector, and the same button is inserted and
    // reported afterwards.
    const TBBUTTON button = m_buttons[static_cast<size_t>(from)];
    CRect client;
    GetClientRect(&client);
    bool changed = false;
    NMTOOLBAR nm;
    nm.iItem = from;
    nm.tbButton = button;
    if (!client.PtInRect(point)) {
        // Dropped off the bar: removed, when the owner agrees.
        if (ctl::SendNotify(this, &nm.hdr, TBN_QUERYDELETE)) {
            m_ctrl.DeleteButton(from);
            changed = true;
        }
    } else {
        const std::vector<CRect> rects = Layout(IsHorizontal());
        int to = -1;
        for (size_t i = 0; i < rects.size() && to < 0; ++i)
            if (rects[i].PtInRect(point))
                to = static_cast<int>(i);
        // Also reached for a drop in a gap or a border inside the bar: the button then goes to the
        // last position.
        if (to < 0)
            to = ItemCount() - 1; // past the last button
        if (to != from) {
            // The target index is from before the removal, and the button ends up at exactly that
            // index. Dragging A onto C in A B C D has to = 2: deletion leaves B C D, and insertion
            // at 2 gives B C A D.
            m_ctrl.DeleteButton(from);
            m_ctrl.InsertButton(to, &button);
            changed = true;
        }
    }
    // The end of the drag is reported even when nothing moved; the change notice follows only
    // after a real change.
    NMTOOLBAR end;
    end.iItem = button.idCommand;
    end.tbButton = button;
    ctl::SendNotify(this, &end.hdr, TBN_ENDDRAG);
    if (changed) {
        NMTOOLBAR change;
        ctl::SendNotify(this, &change.hdr, TBN_TOOLBARCHANGE);
    }
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    // A drag and a press exclude each other, so a release during a drag does not send a command.
    if (m_dragged >= 0) {
        EndAltDrag(point);
        return;
    }
    const int pressed = m_pressed;
    if (pressed < 0)
        return;
    // The pressed state is cleared before the command goes out, since its handler may run for long
    // or open a dialog.
    m_pressed = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    Invalidate();
    // The command goes only when the button is released over itself.
    if (HitTest(point) != pressed || pressed >= ItemCount())
        return;
    // Enabling is checked again here, because an idle update can have disabled the button since it
    // was pressed.
    TBBUTTON& button = m_buttons[static_cast<size_t>(pressed)];
    if (!(button.fsState & TBSTATE_ENABLED))
        return;
    // The flip happens before the command is sent, so the handler finds the new state.
    if (button.fsStyle & TBSTYLE_CHECK)
        button.fsState ^= TBSTATE_CHECKED;
    // The id is copied out because the command's handler may change the button vector, after which
    // the reference above would no longer be valid.
    const UINT id = static_cast<UINT>(button.idCommand);
    // Until the next update, the owner decides; the command takes the menu's route.
    AfxSendMenuCommand(CommandTarget(), id, 0);
}

void CToolBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    // On an adjustable bar a double click opens the dialog wherever it lands, buttons included.
    if (GetStyle() & CCS_ADJUSTABLE) {
        Customize();
        return;
    }
    // Off the buttons a double click toggles docking; on a button it is a
    // press like the first.
    if (HitTest(point) < 0) {
        Default();
        return;
    }
    OnLButtonDown(flags, point);
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
    // The highlight stays as it is during an Alt drag.
    if (m_dragged >= 0)
        return;
    SetHover(HitTest(point));
}

LRESULT CToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    // Off the bar no button is under the mouse: its prompt goes too.
    if (m_dragged < 0)
        SetHover(-1);
    return 0;
}

void CToolBar::SetHover(int index)
{
    // Mouse moves arrive in a stream; tips, prompts and repaints are needed just when the button
    // under the mouse changes.
    if (index == m_hover)
        return;
    m_hover = index;
    Invalidate();
    const UINT id = index >= 0 ? static_cast<UINT>(m_buttons[static_cast<size_t>(index)].idCommand) : 0;
    if (m_dwBarStyle & CBRS_TOOLTIPS) {
        // With no button the id is 0 and the text is empty, which clears the widget's previous
        // tip.
        const CString tip = GetTipText(id);
        if (m_pWidget) {
            const std::string utf8 = tip.ToUtf8();
            m_pWidget->setToolTip(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        }
    }
    // The prompt goes to the top-level frame, which owns the status bar.
    if (m_dwBarStyle & CBRS_FLYBY)
        if (CWnd* frame = GetTopLevelParent())
            frame->SendMessage(WM_SETMESSAGESTRING, index >= 0 ? id : static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
}

void CToolBar::Customize()
{
    if (!GetSafeHwnd())
        return;
    NMTOOLBAR begin;
    // The owner is told before and after the session. The inner block destroys the dialog before
    // the closing notice goes out.
    ctl::SendNotify(this, &begin.hdr, TBN_BEGINADJUST);
    {
        CCustomizeToolBarDialog dialog(*this);
        dialog.DoModal();
    }
    // The modal loop dispatches other messages, during which the bar's window may have been
    // destroyed.
    if (!GetSafeHwnd())
        return;
    NMTOOLBAR end;
    ctl::SendNotify(this, &end.hdr, TBN_ENDADJUST);
}

LRESULT CToolBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // This range holds the tool bar control's messages. Those that ButtonMessage does not know go
    // on from there to the base class.
    if (message > WM_USER && message <= TB_GETHOTITEM)
        return ButtonMessage(message, wParam, lParam);
    return CControlBar::DefWindowProc(message, wParam, lParam);
}

LRESULT CToolBar::ButtonMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int count = ItemCount();
    // Comparing as unsigned rejects negative indices too: -1 turns into a huge value beyond count.
    // The pointer is valid only until the vector is next inserted into or erased from.
    const auto byIndex = [&](WPARAM index) -> TBBUTTON* {
        return index < static_cast<WPARAM>(count) ? &m_buttons[index] : nullptr;
    };
    // Looked up for each message, although for some of them wParam is an index or a count; those
    // cases do not use the result.
    const int commandIndex = CommandToIndex(static_cast<UINT>(wParam));
    TBBUTTON* byCommand = commandIndex >= 0 ? &m_buttons[static_cast<size_t>(commandIndex)] : nullptr;
    // Sets or clears state bits of the button of command wParam.
    const auto setState = [&](BYTE bits, bool on) -> LRESULT {
        if (!byCommand)
            return FALSE;
        const BYTE before = byCommand->fsState;
        byCommand->fsState = on ? (before | bits) : (before & static_cast<BYTE>(~bits));
        // Repaints only on a real change, but TRUE is returned whenever the command exists.
        if (byCommand->fsState != before)
            Invalidate();
        return TRUE;
    };
    const auto stateOf = [&](BYTE bits) -> LRESULT { return byCommand && (byCommand->fsState & bits) ? TRUE : FALSE; };
    // Insertion and deletion shift positions, so the remembered indices are dropped and not
    // adjusted.
    const auto forget = [&] { m_pressed = m_hover = m_dragged = -1; };
    switch (message) {
    case TB_BUTTONCOUNT: return count;
    case TB_BUTTONSTRUCTSIZE: return 0;
    case TB_GETBUTTON: {
        const TBBUTTON* button = byIndex(wParam);
        if (!button || !lParam)
            return FALSE;
        *reinterpret_cast<TBBUTTON*>(lParam) = *button;
        return TRUE;
    }
    case TB_ADDBUTTONS:
    case TB_INSERTBUTTON: {
        // The upper limit also catches a negative count or index, which becomes very large as a
        // WPARAM.
        if (!lParam || wParam > 0xFFFF)
            return FALSE;
        const auto* given = reinterpret_cast<const TBBUTTON*>(lParam);
        const size_t n = message == TB_ADDBUTTONS ? static_cast<size_t>(wParam) : 1;
        // An insertion position beyond the end is taken as the end, so the button is appended.
        const size_t at = message == TB_ADDBUTTONS ? m_buttons.size() : std::min<size_t>(wParam, m_buttons.size());
        // The buttons are copied into the vector. The source must not lie inside m_buttons itself,
        // as insertion may move its elements; callers here pass local copies.
        m_buttons.insert(m_buttons.begin() + static_cast<std::ptrdiff_t>(at), given, given + n);
        forget();
        Invalidate();
        return TRUE;
    }
    case TB_DELETEBUTTON:
        if (!byIndex(wParam))
            return FALSE;
        m_buttons.erase(m_buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
        forget();
        Invalidate();
        return TRUE;
    case TB_COMMANDTOINDEX: return commandIndex;
    case TB_SETCMDID:
        if (TBBUTTON* button = byIndex(wParam)) {
            button->idCommand = static_cast<int>(lParam);
            // No repaint is needed, because the command id has no influence on how the button
            // looks.
            return TRUE;
        }
        return FALSE;
    case TB_ENABLEBUTTON: return setState(TBSTATE_ENABLED, LOWORD(static_cast<DWORD>(lParam)) != 0);
    case TB_CHECKBUTTON: return setState(TBSTATE_CHECKED, LOWORD(static_cast<DWORD>(lParam)) != 0);
    case TB_PRESSBUTTON: return setState(TBSTATE_PRESSED, LOWORD(static_cast<DWORD>(lParam)) != 0);
    case TB_HIDEBUTTON: return setState(TBSTATE_HIDDEN, LOWORD(static_cast<DWORD>(lParam)) != 0);
    case TB_INDETERMINATE: return setState(TBSTATE_INDETERMINATE, LOWORD(static_cast<DWORD>(lParam)) != 0);
    case TB_ISBUTTONENABLED: return stateOf(TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED: return stateOf(TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED: return stateOf(TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN: return stateOf(TBSTATE_HIDDEN);
    case TB_ISBUTTONINDETERMINATE: return stateOf(TBSTATE_INDETERMINATE);
    // -1 tells an unknown command apart from a button whose state bits are all clear.
    case TB_GETSTATE: return byCommand ? byCommand->fsState : -1;
    case TB_SETSTATE:
        if (!byCommand)
            return FALSE;
        // Replaces the whole state byte, so the hidden and wrap bits change along with the others.
        byCommand->fsState = static_cast<BYTE>(LOWORD(static_cast<DWORD>(lParam)));
        Invalidate();
        return TRUE;
    case TB_GETITEMRECT:
    case TB_GETRECT: {
        // The two messages differ in what wParam means: a position for TB_GETITEMRECT, a command
        // id for TB_GETRECT.
        const int index = message == TB_GETITEMRECT ? (byIndex(wParam) ? static_cast<int>(wParam) : -1) : commandIndex;
        if (index < 0 || !lParam)
            return FALSE;
        GetItemRect(index, reinterpret_cast<RECT*>(lParam));
        return TRUE;
    }
    case TB_SETBUTTONSIZE:
    case TB_SETBITMAPSIZE: {
        const CSize size(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        if (size.cx <= 0 || size.cy <= 0)
            return FALSE;
        (message == TB_SETBUTTONSIZE ? m_sizeButton : m_sizeImage) = size;
        Invalidate();
        return TRUE;
    }
    case TB_GETBUTTONSIZE: return MAKELONG(static_cast<WORD>(m_sizeButton.cx), static_cast<WORD>(m_sizeButton.cy));
    case TB_SETIMAGELIST: {
        // The former list is handed back and not destroyed. Images loaded by LoadBitmap stay owned
        // by m_images even when another list is drawn.
        HIMAGELIST previous = m_hImageList;
        m_hImageList = reinterpret_cast<HIMAGELIST>(lParam);
        Invalidate();
        return reinterpret_cast<LRESULT>(previous);
    }
    case TB_GETIMAGELIST: return reinterpret_cast<LRESULT>(m_hImageList);
    case TB_CUSTOMIZE: Customize(); return 0;
    case TB_AUTOSIZE: return 0; // the frame lays its bars out
    case TB_GETHOTITEM: return m_hover;
    default: return CControlBar::DefWindowProc(message, wParam, lParam);
    }
}

// --- CStatusBar ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CStatusBar::CStatusBar()
{
    // With no side borders, the first pane starts at the left edge and the last can reach the
    // right one.
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateBar(parent, style, id); }

int CStatusBar::TextWidth(const CString& text) const
{
    // Measures on an off-screen context, so it works before the bar has a window. The font has to
    // be the one OnPaint selects, or the panes would not fit their text.
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return 0;
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    return dc.GetTextExtent(text).cx;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    // A null array is accepted only together with a count of 0, which removes the panes.
    if (count < 0 || (count > 0 && !ids))
        return FALSE;
    BOOL ok = TRUE;
    std::vector<Pane> panes;
    panes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR) {
            if (!AfxLoadString(pane.id, pane.text))
                ok = FALSE;
            pane.width = TextWidth(pane.text);
        } else if (i == 0) {
            // A separator in first place becomes the message pane: it has no frame, takes the
            // spare width and starts with the idle text. Separators further on keep the pane
            // defaults.
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
            pane.text = AfxLoadString(AFX_IDS_IDLEMESSAGE);
        }
        panes.push_back(std::move(pane));
    }
    m_panes = std::move(panes);
    m_nIDLastMessage = !m_panes.empty() && m_panes[0].id == ID_SEPARATOR ? static_cast<UINT>(AFX_IDS_IDLEMESSAGE) : 0U;
    Invalidate();
    return ok;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < ItemCount() ? m_panes[static_cast<size_t>(index)].id : ID_SEPARATOR;
}

std::vector<CRect> CStatusBar::Layout() const
{
    CRect client(0, 0, 0, 0);
    if (m_pWidget)
        GetClientRect(&client);
    const int top = client.top + m_cyTopBorder, bottom = client.bottom - m_cyBottomBorder;
    // The stretching pane takes what the others leave; the first one that asks, only.
    int fixed = m_cxLeftBorder + m_cxRightBorder;
    int stretchIndex = -1;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // Widths in Pane are for the text alone; margins and gaps are added here. In 400 pixels
        // without borders, panes of width 0 (stretching), 30 and 30 need 6 + 38 + 38 = 82 and
        // leave 318 over. The panes then span 0-324, 326-362 and 364-400.
        fixed += m_panes[i].width + 2 * kPaneMargin + (i ? kPaneGap : 0);
        if (stretchIndex < 0 && (m_panes[i].style & SBPS_STRETCH))
            stretchIndex = static_cast<int>(i);
    }
    // In a window that is too narrow nothing is left over, and the panes keep their widths and run
    // past the right edge.
    const int extra = std::max(0, client.Width() - fixed);
    std::vector<CRect> rects;
    int x = client.left + m_cxLeftBorder;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (i)
            x += kPaneGap;
        const int width = m_panes[i].width + 2 * kPaneMargin + (static_cast<int>(i) == stretchIndex ? extra : 0);
        rects.emplace_back(x, top, x + width, bottom);
        x += width;
    }
    return rects;
}

void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    if (!rect)
        return;
    const std::vector<CRect> rects = Layout();
    *rect = index >= 0 && index < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(index)] : CRect(0, 0, 0, 0);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= ItemCount()) {
        id = 0, style = 0, width = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= ItemCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    // This is the width of the text without margins, and a negative value is taken as 0.
    pane.width = std::max(0, width);
    Invalidate();
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < ItemCount() ? m_panes[static_cast<size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    // Leaving early when the style is unchanged spares a repaint on each idle update.
    if (index < 0 || index >= ItemCount() || m_panes[static_cast<size_t>(index)].style == style)
        return;
    m_panes[static_cast<size_t>(index)].style = style;
    Invalidate();
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update)
{
    if (index < 0 || index >= ItemCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    const CString value = text ? CString(text) : CString();
    // Unchanged text counts as success and causes no repaint, so handlers may set it on each idle
    // pass.
    if (pane.text == value)
        return TRUE;
    pane.text = value;
    // Pane widths do not depend on their text, so redrawing the one pane is enough. With update
    // false the text is stored and appears at the next paint.
    if (update) {
        CRect rect;
        GetItemRect(index, &rect);
        InvalidateRect(&rect);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < ItemCount() ? m_panes[static_cast<size_t>(index)].text : CString();
}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    CSize size = CControlBar::CalcFixedLayout(stretch, horz);
    // The height is at least 20 plus the borders, replacing the zero thickness that the base gives
    // a horizontal bar.
    size.cy = std::max<LONG>(size.cy, kStatusHeight + m_cyTopBorder + m_cyBottomBorder);
    return size;
}

LRESULT CStatusBar::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT previous = m_nIDLastMessage;
    const UINT id = static_cast<UINT>(wParam);
    // An id chooses the text from the resources, and the string in lParam is used only with id 0.
    // If no source gives text, it stays empty and the message pane is cleared.
    CString text;
    if (id == AFX_IDS_IDLEMESSAGE)
        text = AfxLoadString(AFX_IDS_IDLEMESSAGE);
    else if (id != 0)
        CommandStringPart(id, false, text);
    else if (lParam)
        text = reinterpret_cast<LPCTSTR>(lParam);
    m_nIDLastMessage = id;
    // Goes through the bar's own WM_SETTEXT handling, which fills the first pane. The previous id
    // is returned so that the sender can restore that message later.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
    return previous;
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    const CString text = CString::FromAnsi(lParam ? reinterpret_cast<const char*>(lParam) : "");
    // The bar's window text is the text of pane 0; a bar without panes refuses it.
    return SetPaneText(0, text);
}

namespace {

// The update of one indicator pane: a disabled pane shows no text.
class CStatusCmdUI : public CWindowCmdUI {
public:
    explicit CStatusCmdUI(CStatusBar& bar) : m_bar(bar) {}
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        // Disabling keeps the pane's text and sets a flag; OnPaint then leaves the text out, so
        // enabling brings it back without the owner setting it again.
        const UINT style = m_bar.GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        m_bar.SetPaneStyle(static_cast<int>(m_nIndex), on ? style : style | SBPS_DISABLED);
    }
    void SetCheck(int check) override
    {
        // A pane has no check mark; a checked one is shown raised instead.
        const UINT style = m_bar.GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        m_bar.SetPaneStyle(static_cast<int>(m_nIndex), check ? style | SBPS_POPOUT : style);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCTSTR text) override { m_bar.SetPaneText(static_cast<int>(m_nIndex), text); }

private:
    CStatusBar& m_bar;
};

} // namespace

void CStatusBar::OnUpdateCmdUI(CWnd* target, BOOL)
{
    CStatusCmdUI state(*this);
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(ItemCount());
    // The live count is tested along with the fixed one, since a handler may replace the panes
    // during the loop.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax && static_cast<int>(state.m_nIndex) < ItemCount();
         ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].id;
        // Text panes belong to whoever sets their text.
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // An indicator nobody updates keeps showing its text.
        state.DoUpdate(target, FALSE);
    }
}

void CStatusBar::OnSize(UINT, int, int)
{
    // The stretching pane changes width with the window and moves those after it, so the whole bar
    // is redrawn.
    Invalidate();
    Default();
}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const std::vector<CRect> rects = Layout();
    for (size_t i = 0; i < rects.size(); ++i) {
        const Pane& pane = m_panes[i];
        CRect rect = rects[i];
        if (pane.style & SBPS_POPOUT)
            dc.Draw3dRect(&rect, light, shadow);
        else if (!(pane.style & SBPS_NOBORDERS))
            dc.Draw3dRect(&rect, shadow, light);
        // The frame is drawn by now, so a disabled indicator appears as an empty box.
        if (pane.style & SBPS_DISABLED)
            continue;
        // Takes off the same margin that Layout added on both sides, leaving exactly the pane's
        // text width. DT_NOPREFIX below keeps an ampersand in the text as an ordinary character.
        rect.DeflateRect(kPaneMargin, 0);
        CString text = pane.text;
        dc.DrawText(text, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}
