/*
 * Implements frame windows on Qt: a top-level frame, a main frame holding an area of document
 * windows, and the document windows themselves. Creating a frame also creates its client pane or
 * view, and every change of size, bar or menu ends in one layout routine that gives the pane what
 * the bars leave. Commands go from the active view to its frame and from the outermost frame to
 * the application; in the main frame the active child comes first. Activation of a child passes
 * through the main frame, which tells both children by message and then refreshes menu and title.
 * Frames delete themselves when their window ends.
 */
#include "platform/ui/Frame.h"

#include "platform/draw/GdiObjects.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringTable.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {
QString ToQt(const CString& text) { return QString::fromStdString(text.ToUtf8()); }

// Every view among the windows below `wnd`.
std::vector<CView*> ViewsBelow(const CWnd* wnd)
{
    std::vector<CView*> views;
    // A frame without a widget simply has no views, so callers need no check of their own.
    if (!wnd->GetWidget())
        return views;
    // findChildren searches the whole tree, so views inside nested panes are found too. Widgets
    // that are no view drop out at the downcast.
    for (QWidget* child : wnd->GetWidget()->findChildren<QWidget*>())
        if (auto* view = DYNAMIC_DOWNCAST(CView, CWnd::FromHandle(reinterpret_cast<HWND>(child))))
            views.push_back(view);
    return views;
}

// The area of child frames: a plain child window over a Qt MDI area.
class CMDIClientWnd : public CWnd {
protected:
    QWidget* CreateWidget(const CREATESTRUCT&, QWidget* parent) override
    {
        auto* area = new QMdiArea(parent);
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        return area;
    }
};

// The close box of a child frame's sub-window becomes WM_CLOSE for the frame,
// so that the document may refuse. The keyboard focus that the area gives the
// sub-window itself (activating it) goes on to the frame, and so to its view.
class SubWindowFilter : public QObject {
public:
    // The filter is a child of the sub-window it watches and goes with it, so nobody has to delete
    // it.
    SubWindowFilter(QObject* parent, CMDIChildWnd* frame) : QObject(parent), m_frame(frame) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the sub-window handle its focus event as usual. The frame takes the
        // focus in a separate call, and only if it has a window.
        if (event->type() == QEvent::FocusIn) {
            if (watched == parent() && m_frame->GetSafeHwnd())
                AfxCallFromEventLoop([this] { m_frame->SetFocus(); });
            return false;
        }
        if (event->type() != QEvent::Close)
            return false;
        // Ignoring the event and returning true keeps Qt from closing the sub-window itself. The
        // posted WM_CLOSE runs after this handler has returned and arrives at CFrameWnd::OnClose,
        // where a refusal leaves the window open.
        event->ignore();
        m_frame->PostMessage(WM_CLOSE);
        return true;
    }

private:
    CMDIChildWnd* m_frame;
};

// Frames waiting for their layout at the next idle time.
std::vector<CFrameWnd*>& DelayedLayouts()
{
    // One list serves all frames. It holds plain pointers, so a frame must take itself out before
    // it dies, which its destructor does.
    static std::vector<CFrameWnd*> frames;
    return frames;
}

void ForgetDelayedLayout(CFrameWnd* frame)
{
    auto& frames = DelayedLayouts();
    frames.erase(std::remove(frames.begin(), frames.end(), frame), frames.end());
}

// The open-window list of a pop-up: its items from AFX_IDM_FIRST_MDICHILD on
// and the separator that opens it.
void RemoveWindowList(CMenu* popup)
{
    // The upper bound leaves out ids wider than 16 bits, such as the all-ones value Win32 gives
    // for an item that opens a pop-up.
    auto listed = [popup](int i) {
        const UINT id = popup->GetMenuItemID(i);
        return id >= AFX_IDM_FIRST_MDICHILD && id <= 0xFFFF;
    };
    const int count = popup->GetMenuItemCount();
    int first = -1;
    for (int i = 0; i < count && first < 0; ++i)
        if (listed(i))
            first = i;
    if (first < 0)
        return;
    // Going backwards keeps the positions not yet visited valid while items disappear.
    for (int i = count - 1; i >= first; --i)
        if (listed(i))
            popup->RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
    // Only items at `first` or later were removed, so `first - 1` still names the item before the
    // list. With New, Cascade, separator, "&1", "&2", `first` is 3: items 4 and 3 go, then the
    // separator at 2. Any other item in that place stays.
    if (first > 0 && (popup->GetMenuState(static_cast<UINT>(first - 1), MF_BYPOSITION) & MF_SEPARATOR))
        popup->RemoveMenu(static_cast<UINT>(first - 1), MF_BYPOSITION);
}

// This also sets the width of the command range in the message map of CMDIFrameWnd, so that list
// and handler cover the same ids.
constexpr int kListedWindows = 9; // "&1" to "&9"

// The window shows the icon of its resource, when the program has one.
void ShowResourceIcon(CWnd* frame, UINT resourceId)
{
    // Without such an icon the window keeps the one it has. The handle is released right after the
    // message: the child frame's handler, for one, has copied the image into a pixmap by then.
    if (HICON icon = LoadIcon(nullptr, resourceId)) {
        frame->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        DestroyIcon(icon);
    }
}
} // namespace

// --- CFrameWnd -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_WM_MENUSELECT()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // Tells whoever set the flag that the frame has been deleted, since the pointer to the frame
    // can't show it.
    if (m_pbAlive)
        *m_pbAlive = false;
    // The menu bar may outlive this object in a widget deleted later: it must not call back.
    if (m_pMenuBar)
        QObject::disconnect(m_pMenuBar, &QObject::destroyed, nullptr, nullptr);
    // Otherwise AfxIdleRecalcLayouts would call a deleted frame.
    ForgetDelayedLayout(this);
    ReleaseControlBars();
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent,
                       LPCTSTR menuName, DWORD exStyle, CCreateContext* context)
{
    // The title given here stays the fixed part of the caption; the title updates later combine it
    // with the document's name.
    m_strTitle = title ? title : "";
    if (menuName && m_menuDefault.LoadMenu(menuName))
        m_hMenuDefault = m_menuDefault.m_hMenu;
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className ? className : "";
    cs.lpszName = m_strTitle;
    cs.style = style;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    // A frame given no rectangle has a default size, placed by the window system.
    if (!(style & WS_CHILD) && cs.cx <= 0) {
        // Child frames are left out here: their empty rectangle reaches
        // CMDIChildWnd::CreateWidget, which chooses a place inside the area.
        cs.x = cs.y = CW_USEDEFAULT;
        cs.cx = 800;
        cs.cy = 600;
    }
    // PreCreateWindow may change the structure, so from here on the values in `cs` count, not the
    // parameters.
    if (!PreCreateWindow(cs))
        return FALSE;
    // WM_CREATE runs inside CreateEx and OnCreate reads the context from this member. It is
    // cleared after success because the context belongs to the caller and is valid only for this
    // call.
    m_pCreateContext = context;
    const BOOL created = CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style,
                                  CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), parent, 0);
    if (!created)
        return FALSE; // the frame may be gone already (failed WM_CREATE)
    m_pCreateContext = nullptr;
    // Child frames show no menu of their own; the main frame displays theirs while they are
    // active.
    if (!(cs.style & WS_CHILD) && m_hMenuDefault)
        SetMenu(CMenu::FromHandle(m_hMenuDefault));
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    CString title = AfxLoadString(resourceId);
    // Only the first line of the resource string is the title: "Editor\nText" gives "Editor".
    if (const int end = title.Find('\n'); end >= 0)
        title = title.Left(end);
    m_hAccelTable = AfxLoadAccelerators(resourceId);
    if (!Create(nullptr, title, style, CRect(0, 0, 0, 0), parent, MAKEINTRESOURCE(resourceId), 0, context))
        return FALSE;
    ShowResourceIcon(this, resourceId);
    return TRUE;
}

QWidget* CFrameWnd::CreateWidget(const CREATESTRUCT& cs, QWidget* parent) { return CWnd::CreateWidget(cs, parent); }

int CFrameWnd::OnCreate(CREATESTRUCT* cs)
{
    // Returning -1 from WM_CREATE makes the window's creation fail, so a frame whose client can't
    // be made does not come up.
    if (!OnCreateClient(cs, m_pCreateContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    // A frame without a context or view class is valid and stays empty, hence TRUE.
    if (context && context->m_pNewViewClass)
        return CreateView(context) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    // A class that creates nothing and one that creates something other than a view both end up
    // here; deleting a null pointer does nothing.
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    // The view joins its document before its window exists, so that its
    // creation handlers see the document.
    if (context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(view);
    CRect client;
    GetClientRect(&client);
    // A failed creation destroys, and so deletes, the view.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, id))
        return nullptr;
    RecalcLayout();
    return view;
}

BOOL CFrameWnd::DestroyWindow()
{
    if (!m_pWidget)
        return FALSE;
    // The order below matters: the documents to renumber are gathered while the views still exist,
    // then the active view is forgotten, the views end, the bars are detached, and the frame's own
    // window goes last.
    DestroyFloatingFrames();
    // Documents still shown by other frames renumber their frames afterwards.
    std::vector<CDocument*> survivors;
    const std::vector<CView*> views = ViewsBelow(this);
    for (CView* view : views) {
        CDocument* doc = view->GetDocument();
        if (!doc || std::find(survivors.begin(), survivors.end(), doc) != survivors.end())
            continue;
        POSITION pos = doc->GetFirstViewPosition();
        while (pos)
            if (CDocView* other = doc->GetNextView(pos); other->GetViewFrame() != this) {
                // One view in another frame is enough. The check above keeps each document in the
                // list once, however many views this frame has of it.
                survivors.push_back(doc);
                break;
            }
    }
    // Commands and focus that arrive during the teardown no longer find a view that is about to
    // go.
    m_pViewActive = nullptr;
    // The views end first, while their frame still exists.
    for (CView* view : views)
        if (view->GetSafeHwnd())
            view->DestroyWindow();
    DetachControlBars();
    // The numbers come from the documents' view lists, so this has to wait until the views of this
    // frame are destroyed.
    for (CDocument* doc : survivors)
        AfxUpdateFrameCounts(doc);
    return CWnd::DestroyWindow();
}

void CFrameWnd::PostNcDestroy()
{
    // The program ends with its main window.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    // Frames must therefore be created with new, and after a DestroyWindow that succeeded neither
    // the frame nor its caller may touch a member.
    delete this;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (view == old)
        return;
    // The member changes before anyone is told, so that a handler asking for the active view
    // already gets the new one. The old view hears first, then the new one; setting the same view
    // again tells nobody.
    m_pViewActive = view;
    if (!notify)
        return;
    if (old)
        old->OnActivateView(FALSE, view, old);
    if (view)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetParentFrame() const
{
    // The search starts at the parent, so a frame never finds itself. A child frame gets past the
    // client area to the main frame; an outermost frame gets null, which OnCmdMsg uses to
    // recognise it.
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
        if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, wnd))
            return frame;
    return nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    const std::vector<CView*> views = ViewsBelow(this);
    for (CView* view : views)
        view->OnInitialUpdate();
    // The view is chosen in three steps: the one already active, the one in the first pane, then
    // the first found anywhere in the frame.
    CView* view = GetActiveView();
    if (!view)
        view = DYNAMIC_DOWNCAST(CView, GetDlgItem(AFX_IDW_PANE_FIRST));
    if (!view && !views.empty())
        view = views.front();
    // For an MDI child the view is set without notice, because WM_MDIACTIVATE reports the
    // activation to it; telling it here as well would do so twice.
    if (makeVisible) {
        // The view is made active before the frame, which then tells it.
        if (view)
            SetActiveView(view, !IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
        ActivateFrame();
    } else if (view) {
        // A frame that stays hidden only remembers its view, which hears of no activation yet.
        m_pViewActive = view;
    }
    // The numbering comes before the title because the title contains m_nWindow. The title is
    // still updated afterwards for a frame without a document.
    if (doc)
        AfxUpdateFrameCounts(doc);
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    // By default a minimised frame comes back to its size.
    if (cmdShow == -1)
        cmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(cmdShow);
    BringWindowToTop();
    RecalcLayout();
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR docName)
{
    CString text;
    // For document "Report", m_nWindow 2 and frame title "App" the result is "Report:2 - App" with
    // FWS_PREFIXTITLE and "App - Report:2" without it. Number 0 adds no suffix, and a null or
    // empty name leaves just the frame's title.
    if (docName && *docName) {
        text = docName;
        if (m_nWindow > 0) {
            CString number;
            number.Format(":%d", m_nWindow);
            text += number;
        }
        if (!m_strTitle.IsEmpty())
            text = (GetStyle() & FWS_PREFIXTITLE) ? text + " - " + m_strTitle : m_strTitle + " - " + text;
    } else {
        text = m_strTitle;
    }
    if (GetWindowText() != text)
        SetWindowText(text);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* doc = GetActiveDocument();
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc)
        UpdateFrameTitleForDocument(doc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU menuAlt)
{
    // Null asks for the frame's own menu. The comparison with the menu shown matters because
    // SetMenu rebuilds the whole Qt menu bar and the layout.
    HMENU menu = menuAlt ? menuAlt : m_hMenuDefault;
    if (menu != m_hMenuShown)
        SetMenu(CMenu::FromHandle(menu));
}

BOOL CFrameWnd::SetMenu(CMenu* menu)
{
    // Only the handle is kept; the menu itself must be kept alive by its owner while it is shown.
    m_hMenuShown = menu ? menu->GetSafeHmenu() : nullptr;
    DrawMenuBar();
    return TRUE;
}

CMenu* CFrameWnd::GetMenu() const { return CMenu::FromHandle(m_hMenuShown); }

void CFrameWnd::DrawMenuBar()
{
    if (!m_pWidget)
        return;
    if (!m_pMenuBar) {
        // No bar is made until there is a menu to show. Once it exists it is kept, and a null menu
        // only empties and hides it.
        if (!m_hMenuShown)
            return;
        m_pMenuBar = new QMenuBar(m_pWidget);
        m_pMenuBar->setNativeMenuBar(false);
        // Qt deletes the bar together with its parent widget; clearing the member then keeps later
        // layouts from using it.
        QObject::connect(m_pMenuBar, &QObject::destroyed, m_pMenuBar, [this] { m_pMenuBar = nullptr; });
    }
    // clear() removes the entries but not the pop-ups, which are children of the bar. They are
    // collected before new ones are added and deleted later, as one of them may still be
    // delivering the click that led here.
    m_pMenuBar->clear();
    for (QMenu* old : m_pMenuBar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        old->deleteLater();
    CMenu* menu = CMenu::FromHandle(m_hMenuShown);
    // Chosen items follow the command route from this frame once the click
    // has been delivered: the command may replace these menus.
    auto chosen = [this](UINT id) { AfxPostMenuCommand(this, id); };
    const int count = menu ? menu->GetMenuItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        CString text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        if (CMenu* sub = menu->GetSubMenu(i)) {
            QMenu* qmenu = AfxBuildQtMenu(sub->GetSafeHmenu(), this, chosen, new QMenu(m_pMenuBar));
            qmenu->setTitle(ToQt(text));
            m_pMenuBar->addMenu(qmenu);
        } else if (const UINT id = menu->GetMenuItemID(i); id != 0) {
            QAction* action = m_pMenuBar->addAction(ToQt(text));
            QObject::connect(action, &QAction::triggered, m_pMenuBar, [chosen, id] { chosen(id); });
        }
    }
    // Must come before the layout, which reserves height only for a bar that is not hidden.
    m_pMenuBar->setVisible(count > 0);
    RecalcLayout();
}

void CFrameWnd::AddControlBar(CWnd* bar)
{
    // Null and duplicate bars are ignored. The order of the list is the order in which
    // RecalcLayout asks the bars for their space, so bars added earlier lie further out.
    if (bar && std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end())
        m_listControlBars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CWnd* bar)
{
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), bar),
                            m_listControlBars.end());
}

CWnd* CFrameWnd::GetControlBar(UINT id) const
{
    for (CWnd* bar : m_listControlBars)
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    return nullptr;
}

void CFrameWnd::ShowControlBar(CWnd* bar, BOOL show, BOOL delay)
{
    if (!bar || !bar->GetSafeHwnd())
        return;
    // SW_SHOWNA shows the bar without activating it, so the user's focus stays where it was.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    ShowFloatingFrameOf(bar);
    if (delay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::DelayRecalcLayout()
{
    // Several requests before the next idle time end in a single layout, since a frame is in the
    // list at most once.
    if (!IsLayoutDelayed())
        DelayedLayouts().push_back(this);
}

BOOL CFrameWnd::IsLayoutDelayed() const
{
    const auto& frames = DelayedLayouts();
    return std::find(frames.begin(), frames.end(), this) != frames.end();
}

void AfxIdleRecalcLayouts()
{
    // A layout may destroy frames, which leave the list as they go.
    auto& frames = DelayedLayouts();
    // The frame leaves the list before its layout runs, so the list may change freely meanwhile. A
    // frame that is queued again during the loop is laid out in the same pass.
    while (!frames.empty()) {
        CFrameWnd* frame = frames.front();
        frames.erase(frames.begin());
        frame->RecalcLayout();
    }
}

CWnd* CFrameWnd::GetClientPane() const { return GetDlgItem(AFX_IDW_PANE_FIRST); }

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the pane or the bars can bring a size message back to this frame; the flag stops such
    // nested calls.
    if (!m_pWidget || m_bInRecalcLayout)
        return;
    ForgetDelayedLayout(this); // done now, nothing left for idle time
    m_bInRecalcLayout = TRUE;
    CRect client;
    GetClientRect(&client);
    if (m_pMenuBar && !m_pMenuBar->isHidden()) {
        // The menu bar is an ordinary widget inside the client area, so its height has to be taken
        // off the top before the bars get their share.
        const int height = m_pMenuBar->sizeHint().height();
        m_pMenuBar->setGeometry(0, 0, client.Width(), height);
        client.top += height;
    }
    // Each bar answers WM_SIZEPARENT by taking its strip from layout.rect, and the pane gets the
    // rest. In a client area of 800 by 600, a menu bar 24 high and a status bar 20 high leave the
    // pane the rows from 24 to 580.
    AFX_SIZEPARENTPARAMS layout;
    layout.rect = client;
    layout.sizeTotal = CSize(0, 0);
    // Bars held by a dock bar or a floating frame are laid out there.
    for (CWnd* bar : m_listControlBars)
        if (bar->GetParent() == this && bar->GetWidget() && !bar->GetWidget()->isHidden())
            bar->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    if (CWnd* pane = GetClientPane(); pane && pane->GetSafeHwnd()) {
        // In a small window the bars may take more than there is; the pane then shrinks to nothing
        // instead of getting a negative size.
        CRect rest(layout.rect);
        if (rest.right < rest.left)
            rest.right = rest.left;
        if (rest.bottom < rest.top)
            rest.bottom = rest.top;
        pane->MoveWindow(rest);
    }
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CFrameWnd::OnSetFocus(CWnd*)
{
    // A frame keeps no focus of its own: its active view takes it.
    if (m_pViewActive && m_pViewActive->GetSafeHwnd())
        m_pViewActive->SetFocus();
    else
        Default();
}

CWnd* CFrameWnd::GetMessageBar() const { return GetControlBar(AFX_IDW_STATUS_BAR); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // The id is remembered even when no bar shows it, and the previous one is returned. A frame
    // without a status bar passes the message outwards, so a child frame's prompts appear in the
    // main frame.
    const UINT previous = m_nIDLastMessage;
    m_nIDLastMessage = static_cast<UINT>(wParam);
    // The status bar turns the id into its text itself.
    if (CWnd* bar = GetMessageBar(); bar && bar->GetSafeHwnd())
        bar->SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
    else if (CFrameWnd* outer = GetParentFrame())
        outer->SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
    return previous;
}

void CFrameWnd::OnMenuSelect(UINT itemId, UINT flags, HMENU menu)
{
    UINT prompt = itemId;
    // Win32 reports a closed menu with flags 0xFFFF and no menu handle. That value contains the
    // pop-up and separator bits too, so this test has to come first. Pop-ups and separators have
    // no command id to look up and get an empty prompt.
    if (flags == 0xFFFF && !menu)
        prompt = AFX_IDS_IDLEMESSAGE;
    else if (flags & (MF_POPUP | MF_SEPARATOR))
        prompt = 0;
    SendMessage(WM_SETMESSAGESTRING, prompt);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view goes first, then the frame. Only an outermost frame asks the application, so a
    // command that starts in a child frame reaches the application once, through the main frame.
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (!GetParentFrame())
        if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return FALSE;
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && (app->m_pMainWnd == this || IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))) {
        // The main window closes every document, after asking to save each.
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    // For the other frames the document decides, and a refusal leaves the frame open.
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    if (doc) {
        // Stays true when no view of the document is in another frame. In that case an auto-delete
        // document closes as a whole; otherwise only this frame goes and the document stays.
        bool last = true;
        POSITION pos = doc->GetFirstViewPosition();
        while (pos)
            if (doc->GetNextView(pos)->GetViewFrame() != this)
                last = false;
        if (last && doc->m_bAutoDelete) {
            doc->OnCloseDocument(); // closes this frame too
            return;
        }
    }
    DestroyWindow();
}

void AfxUpdateFrameCounts(CDocument* doc)
{
    if (!doc)
        return;
    // Gathers each frame once, in the order of the document's views, so a split frame with several
    // views takes one number.
    std::vector<CFrameWnd*> frames;
    POSITION pos = doc->GetFirstViewPosition();
    while (pos)
        if (CFrameWnd* frame = doc->GetNextView(pos)->GetViewFrame();
            frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    int number = 1;
    for (CFrameWnd* frame : frames) {
        // Two frames become 1 and 2; a frame left alone gets 0, which removes the suffix from its
        // title again.
        frame->m_nWindow = frames.size() > 1 ? number++ : 0;
        frame->OnUpdateFrameTitle(TRUE);
    }
}

// --- CMDIFrameWnd ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + kListedWindows - 1, OnWindowListCmd)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCT* cs, CCreateContext*) { return CreateClient(cs, nullptr); }

BOOL CMDIFrameWnd::CreateClient(CREATESTRUCT*, CMenu*)
{
    // The open windows are listed in the Window pop-up of whichever menu is
    // shown (UpdateWindowList), so the pop-up given here is not kept.
    auto* client = new CMDIClientWnd;
    CRect rect;
    GetClientRect(&rect);
    // The pane id is what lets GetClientPane find the area, so that RecalcLayout sizes it like any
    // other client pane.
    if (!client->CreateEx(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE, rect, this, AFX_IDW_PANE_FIRST)) {
        delete client;
        return FALSE;
    }
    // The main frame owns the client object and deletes it in DestroyWindow, unlike frames, which
    // delete themselves.
    m_pMDIClient = client;
    auto* area = static_cast<QMdiArea*>(client->GetWidget());
    // A sub-window the user clicks becomes the active child frame.
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [this](QMdiSubWindow* sub) {
        // Qt reports null when no sub-window is active; the frame keeps its active child then.
        // m_activating filters out the signal that MDIActivate itself causes by calling
        // setActiveSubWindow.
        if (!sub || m_activating)
            return;
        for (CMDIChildWnd* child : m_children)
            if (child->m_pSubWindow == sub)
                MDIActivate(child);
    });
    return TRUE;
}

BOOL CMDIFrameWnd::DestroyWindow()
{
    if (!m_pWidget)
        return FALSE;
    // Each child takes itself out of m_children through ChildDestroyed, which ends the loop. This
    // has to happen while the client area and this frame still exist, as the children reach the
    // frame through them.
    while (!m_children.empty())
        m_children.front()->DestroyWindow();
    if (m_pMDIClient) {
        // Without this the area could report activations to the frame while it is being taken
        // down.
        QObject::disconnect(m_pMDIClient->GetWidget(), nullptr, nullptr, nullptr);
        m_pMDIClient->DestroyWindow();
        delete m_pMDIClient;
        m_pMDIClient = nullptr;
    }
    return CFrameWnd::DestroyWindow();
}

void CMDIFrameWnd::ChildCreated(CMDIChildWnd* child)
{
    // The two lists have different orders: m_children has the most recently activated child at the
    // front, while m_windowOrder keeps the order of creation, so the numbers in the Window menu
    // don't jump with each activation.
    m_children.push_back(child);
    m_windowOrder.push_back(child);
    UpdateWindowList();
}

void CMDIFrameWnd::ChildDestroyed(CMDIChildWnd* child)
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    // A child whose creation failed was never registered, and is ignored here.
    if (it == m_children.end())
        return;
    m_children.erase(it);
    m_windowOrder.erase(std::remove(m_windowOrder.begin(), m_windowOrder.end(), child), m_windowOrder.end());
    if (child != m_pActiveChild) {
        UpdateWindowList();
        return;
    }
    // The closing child loses the activation to the next one.
    m_pActiveChild = nullptr;
    CMDIChildWnd* next = m_children.empty() ? nullptr : m_children.front();
    // The closing child still has its handle here. It finds another handle, or null, in lParam and
    // so knows that it is being deactivated.
    child->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()),
                       reinterpret_cast<LPARAM>(next ? next->GetSafeHwnd() : nullptr));
    if (next)
        MDIActivate(next);
    else {
        // After the last child the frame goes back to its own menu and plain title.
        OnUpdateFrameMenu(nullptr);
        OnUpdateFrameTitle(TRUE);
    }
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CFrameWnd::DefWindowProc(message, wParam, lParam);
    if (message != WM_ACTIVATE || LOWORD(static_cast<DWORD>(wParam)) == WA_INACTIVE || !m_pWidget || !m_pActiveChild ||
        !m_pActiveChild->m_pSubWindow)
        return result;
    // A focus on a bar or a pane of the frame stays where it is.
    const QWidget* focus = m_pWidget->focusWidget();
    // True when nothing in the frame has the focus, or when it sits in the sub-window of a child
    // that is not active. Only then is it moved to the active child.
    const bool elsewhere =
        !focus || std::any_of(m_children.begin(), m_children.end(), [focus, this](const CMDIChildWnd* child) {
            return child != m_pActiveChild && child->m_pSubWindow &&
                   (child->m_pSubWindow == focus || child->m_pSubWindow->isAncestorOf(focus));
        });
    if (!elsewhere)
        return result;
    if (CView* view = m_pActiveChild->GetActiveView())
        view->SetFocus();
    else
        m_pActiveChild->SetFocus();
    return result;
}

void CMDIFrameWnd::MDIActivate(CWnd* wnd)
{
    auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, wnd);
    if (!child || child == m_pActiveChild || m_activating)
        return;
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    // Blocks both the area's signal and any nested activation from a WM_MDIACTIVATE handler until
    // both children have been told.
    m_activating = true;
    // Moves the child to the front: with A, B, C in the list, activating C gives C, A, B.
    m_children.erase(it);
    m_children.insert(m_children.begin(), child);
    CMDIChildWnd* old = m_pActiveChild;
    m_pActiveChild = child;
    if (auto* area = m_pMDIClient ? static_cast<QMdiArea*>(m_pMDIClient->GetWidget()) : nullptr;
        area && child->m_pSubWindow)
        area->setActiveSubWindow(static_cast<QMdiSubWindow*>(child->m_pSubWindow));
    // Both children get the same pair of handles and compare lParam with their own. The old one is
    // told first, so its view is inactive before the new view becomes active.
    const auto oldHwnd = reinterpret_cast<WPARAM>(old ? old->GetSafeHwnd() : nullptr);
    const auto newHwnd = reinterpret_cast<LPARAM>(child->GetSafeHwnd());
    if (old)
        old->SendMessage(WM_MDIACTIVATE, oldHwnd, newHwnd);
    child->SendMessage(WM_MDIACTIVATE, oldHwnd, newHwnd);
    m_activating = false;
    // The menu and title depend on m_pActiveChild and so follow the switch. Updating the menu also
    // moves the check mark in the window list.
    OnUpdateFrameMenu(nullptr);
    OnUpdateFrameTitle(TRUE);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    if (maximized)
        *maximized = m_pActiveChild && m_pActiveChild->m_pSubWindow && m_pActiveChild->m_pSubWindow->isMaximized();
    return m_pActiveChild;
}

void CMDIFrameWnd::MDINext()
{
    if (m_children.size() < 2 || !m_pActiveChild)
        return;
    // The active child goes to the back, behind the others.
    CMDIChildWnd* current = m_children.front();
    CMDIChildWnd* next = m_children[1];
    m_children.erase(m_children.begin());
    m_children.push_back(current);
    MDIActivate(next);
}

void CMDIFrameWnd::MDIPrev()
{
    if (m_children.size() < 2)
        return;
    // The last in the list is the one MDINext put away: after A, B, C became B, C, A, this brings
    // back A and the order A, B, C.
    MDIActivate(m_children.back());
}

namespace {
QMdiArea* AreaOf(CWnd* client) { return client ? static_cast<QMdiArea*>(client->GetWidget()) : nullptr; }
} // namespace

void CMDIFrameWnd::MDICascade()
{
    if (QMdiArea* area = AreaOf(m_pMDIClient))
        area->cascadeSubWindows();
}

void CMDIFrameWnd::MDITile(int how)
{
    QMdiArea* area = AreaOf(m_pMDIClient);
    if (!area)
        return;
    // Hidden and minimised windows take no part and leave no gap.
    std::vector<QMdiSubWindow*> subs;
    for (CMDIChildWnd* child : m_children)
        if (auto* sub = static_cast<QMdiSubWindow*>(child->m_pSubWindow); sub && !sub->isHidden() && !sub->isMinimized())
            subs.push_back(sub);
    if (subs.empty())
        return;
    // Horizontal tiling stacks the windows one above the other, each full
    // width; vertical tiling puts them side by side.
    const QSize size = area->viewport()->size();
    const int n = static_cast<int>(subs.size());
    for (int i = 0; i < n; ++i) {
        // A maximised window has to return to its normal state before a tile's geometry can apply.
        subs[i]->showNormal();
        if (how & MDITILE_HORIZONTAL) {
            // Computing both edges from the full height spreads the rounding: a height of 100 and
            // three windows give edges 0, 33, 66 and 100, so the tiles meet without gaps and fill
            // the area.
            const int top = size.height() * i / n;
            subs[i]->setGeometry(0, top, size.width(), size.height() * (i + 1) / n - top);
        } else {
            const int left = size.width() * i / n;
            subs[i]->setGeometry(left, 0, size.width() * (i + 1) / n - left, size.height());
        }
    }
}

void CMDIFrameWnd::MDIIconArrange()
{
    // The area keeps minimised windows in a row along its bottom already.
}

void CMDIFrameWnd::MDIMaximize(CWnd* wnd)
{
    if (auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, wnd); child && child->m_pSubWindow)
        child->m_pSubWindow->showMaximized();
}

void CMDIFrameWnd::MDIRestore(CWnd* wnd)
{
    if (auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, wnd); child && child->m_pSubWindow)
        child->m_pSubWindow->showNormal();
}

// Without a child the main frame itself is the answer, so callers never get null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() { return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this; }

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    return m_pActiveChild ? m_pActiveChild->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

BOOL CMDIFrameWnd::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A key that the windows on the way here left reaches the frame's own
    // table, then the active child's: its shortcuts work from the bars and panes too.
    if (CFrameWnd::PreTranslateMessage(message, wParam, lParam))
        return TRUE;
    return m_pActiveChild && m_pActiveChild->PreTranslateMessage(message, wParam, lParam);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The child tries its view and itself; only what both leave goes on to this frame and then the
    // application.
    if (m_pActiveChild && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A nonzero result means that the child has handled the command; otherwise the frame treats it
    // as its own.
    if (CMDIChildWnd* child = m_pActiveChild; child && child->GetSafeHwnd() &&
                                              child->SendMessage(WM_COMMAND, wParam, lParam) != 0)
        return TRUE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU menuAlt)
{
    HMENU menu = menuAlt;
    // The order of choice is the menu given, the active child's, then the frame's default, which
    // the base class fills in for null.
    if (!menu && m_pActiveChild)
        menu = m_pActiveChild->m_hMenuShared;
    CFrameWnd::OnUpdateFrameMenu(menu);
    // Needs m_hMenuShown, so it must follow the menu change. It also runs when the menu stays the
    // same, because the active child may have changed.
    UpdateWindowList();
}

CMenu* CMDIFrameWnd::FindWindowMenu(HMENU menu)
{
    CMenu* bar = CMenu::FromHandle(menu);
    if (!bar)
        return nullptr;
    // The pop-up is recognised by its window commands, not by its title, so the text of the menu
    // doesn't matter. The search begins at the right end of the bar, and null means that no pop-up
    // has such a command.
    for (int i = bar->GetMenuItemCount() - 1; i >= 0; --i) {
        CMenu* popup = bar->GetSubMenu(i);
        if (!popup)
            continue;
        for (int j = 0; j < popup->GetMenuItemCount(); ++j)
            if (const UINT id = popup->GetMenuItemID(j); id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT)
                return popup;
    }
    return nullptr;
}

void CMDIFrameWnd::UpdateWindowList()
{
    // The list leaves the pop-up it was in: the menu shown may have changed.
    if (m_hWindowListMenu && IsMenu(m_hWindowListMenu))
        RemoveWindowList(CMenu::FromHandle(m_hWindowListMenu));
    m_hWindowListMenu = nullptr;
    CMenu* popup = FindWindowMenu(m_hMenuShown);
    if (!popup || m_windowOrder.empty())
        return;
    // The pop-up found may already carry a list that was not the one remembered; removing it
    // prevents double entries.
    RemoveWindowList(popup);
    popup->AppendMenu(MF_SEPARATOR);
    // Windows after the ninth are not listed, although they stay open and can be reached with
    // MDINext.
    const int listed = std::min(static_cast<int>(m_windowOrder.size()), kListedWindows);
    for (int i = 0; i < listed; ++i) {
        CMDIChildWnd* child = m_windowOrder[static_cast<size_t>(i)];
        CString text;
        // Gives "&1 Report", so that the digit selects the window. The cast passes a plain string
        // pointer, which %s needs.
        text.Format("&%d %s", i + 1, static_cast<LPCTSTR>(child->GetWindowText()));
        popup->AppendMenu(MF_STRING | (child == m_pActiveChild ? MF_CHECKED : MF_UNCHECKED),
                          AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i), text);
    }
    m_hWindowListMenu = popup->GetSafeHmenu();
}

void CMDIFrameWnd::OnWindowListCmd(UINT id)
{
    // Reverses the numbering of UpdateWindowList: the first id is index 0. A window may have
    // closed between the click and the command, hence the range check.
    const size_t index = id - AFX_IDM_FIRST_MDICHILD;
    if (index >= m_windowOrder.size())
        return;
    CMDIChildWnd* child = m_windowOrder[index];
    if (child->m_pSubWindow && child->m_pSubWindow->isMinimized())
        child->m_pSubWindow->showNormal();
    MDIActivate(child);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // The child's caption stands in for the document name and already contains its own ":2" suffix
    // if it has one.
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && m_pActiveChild)
        UpdateFrameTitleForDocument(m_pActiveChild->GetWindowText());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* active = m_pActiveChild;
    // The new window shows the same document as the active child. Without a child, a document or a
    // template there is nothing to copy, and the command does nothing.
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr;
    if (!docTemplate)
        return;
    if (CFrameWnd* frame = docTemplate->CreateNewFrame(doc, active))
        docTemplate->InitialUpdateFrame(frame, doc);
}

void CMDIFrameWnd::OnMDIWindowCmd(UINT id)
{
    switch (id) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); break;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); break;
    default: break;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* cmdUI) { cmdUI->Enable(m_pActiveChild != nullptr); }

// --- CMDIChildWnd ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
END_MESSAGE_MAP()

QWidget* CMDIChildWnd::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    // Created without a parent because addSubWindow puts the widget into the sub-window it makes.
    QWidget* widget = CWnd::CreateWidget(cs, nullptr);
    if (auto* area = qobject_cast<QMdiArea*>(parent)) {
        // The window takes its place before it hears of its creation, as a
        // window the area places by default does.
        const qsizetype earlier = area->subWindowList().size();
        QMdiSubWindow* sub = area->addSubWindow(widget);
        // Closing must not delete the sub-window: CMDIChildWnd::DestroyWindow decides when it
        // goes.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->installEventFilter(new SubWindowFilter(sub, this));
        m_pSubWindow = sub;
        if (cs.cx > 0 && cs.cy > 0) {
            sub->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
        } else {
            // Default place: two thirds of the area, each new window a little lower.
            const int offset = 24 * static_cast<int>(earlier % 8);
            // The third window has two before it and starts at 48, 48; the ninth begins again at
            // 0, 0. An area of 900 by 600 gives a window of 600 by 400, and the minimum keeps it
            // usable while the area is still small.
            sub->setGeometry(offset, offset, std::max(area->width() * 2 / 3, 200), std::max(area->height() * 2 / 3, 150));
        }
    }
    return widget;
}

BOOL CMDIChildWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                          CCreateContext* context)
{
    if (!parent)
        parent = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (!parent || !parent->GetMDIClient())
        return FALSE;
    // The window's parent is the client area, not the main frame. Adding WS_CHILD also keeps the
    // base class from applying its top-level size and menu.
    if (!CFrameWnd::Create(className, title, style | WS_CHILD, rect, parent->GetMDIClient(), nullptr, 0, context))
        return FALSE;
    // Registered only after creation has succeeded, so the main frame never lists a half-made
    // child.
    parent->ChildCreated(this);
    if (m_pSubWindow && (style & WS_VISIBLE))
        m_pSubWindow->show();
    RecalcLayout();
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // With a template, all its child frames share the template's menu; otherwise the frame loads
    // one of its own. Either way it is only handed to the main frame, which shows it while this
    // child is active.
    if (context && context->m_pNewDocTemplate)
        m_hMenuShared = context->m_pNewDocTemplate->m_hMenuShared;
    else if (m_menuDefault.LoadMenu(resourceId))
        m_hMenuShared = m_menuDefault.m_hMenu;
    // The accelerators of the document's kind carry the resource id of its menu.
    m_hAccelTable = AfxLoadAccelerators(resourceId);
    if (!Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), DYNAMIC_DOWNCAST(CMDIFrameWnd, parent), context))
        return FALSE;
    // The document's kind shows in its window's icon.
    ShowResourceIcon(this, resourceId);
    return TRUE;
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (!m_pWidget)
        return FALSE;
    // The frame, the sub-window and the result are held in locals because this object is deleted
    // further down. QPointer turns null if the sub-window is destroyed in the meantime.
    CMDIFrameWnd* frame = GetMDIFrame();
    QPointer<QWidget> sub = m_pSubWindow;
    m_pSubWindow = nullptr;
    // Must run while the window still has its handle and parent: the main frame sends the
    // deactivation to it and activates the next child.
    if (frame)
        frame->ChildDestroyed(this);
    const BOOL destroyed = CFrameWnd::DestroyWindow(); // deletes this
    if (sub) {
        // The sub-window may be delivering the close that ended the frame.
        if (auto* area = qobject_cast<QMdiArea*>(sub->parentWidget() ? sub->parentWidget()->parentWidget() : nullptr))
            area->removeSubWindow(sub);
        sub->hide();
        // Deleted from the event loop, so that an event handler of the sub-window still running
        // can return to a living object.
        sub->deleteLater();
    }
    return destroyed;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // The main frame is two levels up, with the client area in between.
    CWnd* client = GetParent();
    return client ? DYNAMIC_DOWNCAST(CMDIFrameWnd, client->GetParent()) : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIRestore(this);
}

void CMDIChildWnd::ActivateFrame(int cmdShow)
{
    if (m_pSubWindow) {
        // The size state belongs to the sub-window, while the frame's widget inside it is merely
        // shown. By default a maximised window stays maximised, as only a minimised one is
        // restored.
        if (cmdShow == SW_SHOWMAXIMIZED)
            m_pSubWindow->showMaximized();
        else if (cmdShow == -1 && m_pSubWindow->isMinimized())
            m_pSubWindow->showNormal(); // a minimised document window comes back to its size
        else
            m_pSubWindow->show();
    }
    ShowWindow(SW_SHOW);
    MDIActivate();
    RecalcLayout();
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The child frame's icon is its sub-window's, not the main window's.
    if (message != WM_SETICON || !m_pSubWindow)
        return CFrameWnd::DefWindowProc(message, wParam, lParam);
    if (const QImage* image = IconImage(reinterpret_cast<HICON>(lParam))) {
        // Without an icon of its own, windowIcon() returns an inherited one, and adding to that
        // would mix the two. An icon set here before is extended, so several sizes can be kept
        // together.
        QIcon icon = m_pSubWindow->testAttribute(Qt::WA_SetWindowIcon) ? m_pSubWindow->windowIcon() : QIcon();
        icon.addPixmap(QPixmap::fromImage(*image));
        m_pSubWindow->setWindowIcon(icon);
    }
    return 0;
}

void CMDIChildWnd::ApplyText(const CString& text)
{
    CWnd::ApplyText(text);
    if (m_pSubWindow)
        m_pSubWindow->setWindowTitle(ToQt(text));
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* doc = GetActiveDocument();
    CString text = m_strTitle;
    // A document without a title falls back to the frame's own text. For "Report" as second window
    // the caption is "Report:2".
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc && !doc->GetTitle().IsEmpty()) {
        text = doc->GetTitle();
        if (m_nWindow > 0) {
            CString number;
            number.Format(":%d", m_nWindow);
            text += number;
        }
    }
    CMDIFrameWnd* frame = GetMDIFrame();
    if (GetWindowText() != text) {
        // The Window menu shows these captions, so its list is rebuilt when one changes.
        SetWindowText(text);
        if (frame)
            frame->UpdateWindowList();
    }
    // The main frame's title contains only the active child's caption. It is refreshed even when
    // the text is unchanged, as `addToTitle` may differ.
    if (frame && frame->MDIGetActive() == this)
        frame->OnUpdateFrameTitle(addToTitle);
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam)
{
    // lParam holds the window being activated and wParam the one losing activation. When the last
    // child closes, lParam is null, which no living window's handle equals, so it counts as
    // deactivation.
    const bool activate = reinterpret_cast<HWND>(lParam) == m_hWnd;
    OnMDIActivate(activate, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                  CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd*, CWnd*)
{
    // The child keeps its active view while another child is active, so old and new view are the
    // same here and only the flag tells the direction.
    if (CView* view = GetActiveView())
        view->OnActivateView(activate, view, view);
}
