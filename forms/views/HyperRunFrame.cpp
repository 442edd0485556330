/*
 * Keeps a form's frame window and its form views together and relays data and GUI calls to every
 * open form. A frame enters the shared list in HyperSettings() at its first activation and leaves
 * it on WM_NCDESTROY; the three AllFrames walks work from that list. The first form view added to
 * a frame is its main view and later ones are held beside it. The message handlers work out a help
 * id for the point under the mouse and restore the command target after a context menu closes.
 */
#include "forms/views/HyperRunFrame.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperRunView.h"
#include "forms/script/HyperSettings.h"

#include "platform/ui/Frame.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/core/WinDefs.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CHyperRunFrame, CVRMDIChildWnd)

BEGIN_MESSAGE_MAP(CHyperRunFrame, CVRMDIChildWnd)
    ON_MESSAGE(WM_HELP, OnHelpMessage)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_MESSAGE(WM_NCDESTROY, OnNcDestroyMessage)
END_MESSAGE_MAP()

CHyperRunFrame::CHyperRunFrame() = default;

CHyperRunFrame::~CHyperRunFrame() = default;

// --- the frame's own slots ---

int CHyperRunFrame::OnPumpDataAll(int arg)
{
    (void)arg;
    return 0;
}

int CHyperRunFrame::OnClearDataAll() { return 0; }

void CHyperRunFrame::OnGUIEventAll(int arg) { (void)arg; }

void CHyperRunFrame::GetViewArea(RECT* out)
{
    GetClientRect(out);
    // The 3-D edge around the client area of the current window system.
    out->right -= 4;
    out->bottom -= 4;
}

// The first form view becomes the main view, later ones go to the other views, and a view of
// another class is ignored. After ForgetViews the next form view added is the main one again.
void CHyperRunFrame::AddFrameChild(CObject* view)
{
    auto* formView = dynamic_cast<CHyperRunView*>(view);
    if (!formView)
        return;
    if (!m_pMainView)
        m_pMainView = formView;
    else
        m_otherViews.Add(formView);
}

BOOL CHyperRunFrame::IsDesignMode() { return FALSE; }

BOOL CHyperRunFrame::IsRunOnly() { return FALSE; }

// Answers the value just set, not the previous one.
BOOL CHyperRunFrame::SetReadOnly(BOOL readOnly)
{
    m_bReadOnlyFile = readOnly;
    return m_bReadOnlyFile;
}

BOOL CHyperRunFrame::IsReadOnly() { return m_bReadOnlyFile; }

// Drops the pointers only; the views themselves are not deleted here.
void CHyperRunFrame::ForgetViews()
{
    m_pMainView = nullptr;
    m_otherViews.RemoveAll();
}

CHyperRunView* CHyperRunFrame::GetOtherView(int index) const
{
    if (index < 0 || index >= GetOtherViewCount())
        return nullptr;
    // AddFrameChild stores nothing but CHyperRunView objects, which is what makes the static cast
    // valid.
    return static_cast<CHyperRunView*>(m_otherViews.GetAt(index));
}

BOOL CHyperRunFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CPoint next = HyperSettings()->m_ptRunFramePosition;
    // Only -1 in both coordinates means that no position is set; a position such as (-1, 40) is
    // used as it stands.
    if (next.x == -1 && next.y == -1) {
        cs.x = 0;
        cs.y = 0;
    } else {
        cs.x = next.x;
        cs.y = next.y;
        // The position was taken in the main window's client area, which the
        // standard tool bar does not take from the MDI area.
        if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
            if (CWnd* toolBar = main->GetControlBar(AFX_IDW_TOOLBAR); toolBar && toolBar->IsWindowVisible()) {
                CRect bar;
                toolBar->GetClientRect(&bar);
                // With a stored y of 100 and a visible tool bar 28 high, the frame is created at y
                // 72.
                cs.y -= bar.Height();
            }
    }
    // The size is the MDI child's default; the frame object sizes the frame
    // once it is read.
    if (cs.cx <= 0 || cs.cy <= 0) {
        // Stands in for the MDI area when there is no MDI main window: 600 by 450 gives a frame of
        // 400 by 300. An area 240 wide would give 160, so the minimum of 200 applies.
        CRect area(0, 0, 600, 450);
        if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()); main && main->GetMDIClient())
            main->GetMDIClient()->GetClientRect(&area);
        cs.cx = std::max(area.Width() * 2 / 3, 200);
        cs.cy = std::max(area.Height() * 2 / 3, 150);
    }
    return CVRMDIChildWnd::PreCreateWindow(cs);
}

void CHyperRunFrame::ActivateFrame(int cmdShow)
{
    // Activation happens many times in a frame's life, but the frame must be listed once, because
    // OnNcDestroyMessage removes a single entry. The counter is not lowered there.
    if (m_bFirstActivation) {
        HyperSettings()->m_aFormFrames.Add(this);
        ++HyperSettings()->m_nFrameCounter;
        m_bFirstActivation = FALSE;
    }
    CVRMDIChildWnd::ActivateFrame(cmdShow);
}

// --- every open form frame ---

namespace {
// The open frames as they are when a walk starts: a hook may close a frame.
std::vector<CHyperRunFrame*> OpenFrames()
{
    // The pointers are copied, so changes to the shared list cannot disturb the walk; a frame
    // opened meanwhile is not visited.
    std::vector<CHyperRunFrame*> frames;
    const CObArray& list = HyperSettings()->m_aFormFrames;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (auto* frame = dynamic_cast<CHyperRunFrame*>(list.GetAt(i)))
            frames.push_back(frame);
    return frames;
}

// Compares addresses without touching the frame, so it may be asked about a frame that has already
// been destroyed.
BOOL StillOpen(CHyperRunFrame* frame)
{
    const CObArray& list = HyperSettings()->m_aFormFrames;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list.GetAt(i) == frame)
            return TRUE;
    return FALSE;
}
} // namespace

int CHyperRunFrame::PumpDataAllFrames(int arg)
{
    const std::vector<CHyperRunFrame*> frames = OpenFrames();
    for (CHyperRunFrame* frame : frames) {
        if (!StillOpen(frame))
            continue;
        CHyperRunView* main = frame->GetMainView();
        // Without a main view that has a window the whole frame is passed over, its other views
        // and its own hook included.
        if (!main || !main->GetSafeHwnd() || frame->IsDesignMode())
            continue;
        main->PumpData(arg);
        for (int i = 0; i < frame->GetOtherViewCount(); ++i)
            frame->GetOtherView(i)->PumpData(arg);
        frame->OnPumpDataAll(arg);
    }
    // Counts the frames listed at the start, including those skipped.
    return static_cast<int>(frames.size());
}

int CHyperRunFrame::ClearDataAllFrames()
{
    const std::vector<CHyperRunFrame*> frames = OpenFrames();
    for (CHyperRunFrame* frame : frames) {
        if (!StillOpen(frame))
            continue;
        // The frame's hook runs first and in design mode too; only the views' data is spared
        // there.
        frame->OnClearDataAll();
        if (frame->IsDesignMode())
            continue;
        if (CHyperRunView* main = frame->GetMainView())
            main->ClearData();
        for (int i = 0; i < frame->GetOtherViewCount(); ++i)
            frame->GetOtherView(i)->ClearData();
    }
    return static_cast<int>(frames.size());
}

int CHyperRunFrame::GUIEventAllFrames(int arg)
{
    const std::vector<CHyperRunFrame*> frames = OpenFrames();
    for (CHyperRunFrame* frame : frames) {
        if (!StillOpen(frame))
            continue;
        // Unlike the two walks above, this one makes no exception for design mode.
        frame->OnGUIEventAll(arg);
        if (CHyperRunView* main = frame->GetMainView())
            main->GUIEvent(arg);
        for (int i = 0; i < frame->GetOtherViewCount(); ++i)
            frame->GetOtherView(i)->GUIEvent(arg);
    }
    return static_cast<int>(frames.size());
}

// --- messages ---

LRESULT CHyperRunFrame::OnHelpMessage(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    auto* info = reinterpret_cast<HELPINFO*>(lParam);
    auto* view = dynamic_cast<CHyperRunView*>(GetActiveView());
    if (!info || info->iContextType != HELPINFO_WINDOW || !view)
        return 0;
    CPoint point(info->MousePos);
    // The mouse position arrives in screen coordinates. It is made relative to the frame, moved by
    // the edge and then turned into document coordinates, which HitTest is given.
    ScreenToClient(&point);
    point.x -= 2;
    point.y -= 2;
    view->ClientToDoc(&point);
    UINT_PTR id = 0;
    BOOL hit = FALSE;
    // The first object hit ends the search. Its id counts even when it is 0; the form's own id is
    // used only when no object was hit.
    for (int i = 0; i < view->GetObjectCount() && !hit; ++i)
        if (CHyperOb* object = view->GetObjectAt(i); object && object->HitTest(point.x, point.y) == 8) {
            id = static_cast<UINT_PTR>(object->m_nHelpContextId);
            hit = TRUE;
        }
    if (!hit)
        if (CHyperViewOb* form = view->GetFormOb())
            id = static_cast<UINT_PTR>(form->m_nHelpContextID);
    info->dwContextId = id;
    // No help content exists: the id found stays in the request for whoever
    // shows help; the default handling follows.
    return Default();
}

LRESULT CHyperRunFrame::OnExitMenuLoop(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // WM_EXITMENULOOP carries a non-zero wParam for a shortcut menu; leaving the menu bar changes
    // no command target.
    if (wParam) {
        std::vector<CHyperRunView*> views;
        if (m_pMainView)
            views.push_back(m_pMainView);
        for (int i = 0; i < GetOtherViewCount(); ++i)
            views.push_back(GetOtherView(i));
        BOOL moved = FALSE;
        for (CHyperRunView* view : views)
            if (CObject* owner = view->GetContextMenuOwner()) {
                view->SetCommandTarget(owner);
                // Clearing the owner keeps the next menu loop from finding it again. The search
                // stops here, so one view at most is handled per menu, the main view being asked
                // first.
                view->SetContextMenuOwner(nullptr);
                moved = TRUE;
                break;
            }
        // No view had a menu owner, so the main view goes back to having no special command
        // target.
        if (!moved && m_pMainView)
            m_pMainView->SetCommandTarget(nullptr);
    }
    return Default();
}

LRESULT CHyperRunFrame::OnNcDestroyMessage(WPARAM wParam, LPARAM lParam)
{
    (void)wParam, (void)lParam;
    // The entry is removed before the default handling continues the destruction, so later walks
    // no longer find this frame. A frame that was never activated is not in the list and nothing
    // is removed.
    CObArray& list = HyperSettings()->m_aFormFrames;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list.GetAt(i) == this) {
            list.RemoveAt(i);
            break;
        }
    return Default();
}
