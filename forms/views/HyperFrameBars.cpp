// The design frame's bars: the object palette (a bar of the main window
// that exists while the design bars are shown), the current palette tool,
// the commands that show and hide each bar, the rulers command and the
// ruler units.

#include "forms/views/HyperFrame.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/views/HyperBars.h"
#include "forms/views/HyperView.h"
#include "forms/views/PaletteBar.h"
#include "forms/views/RulerBar.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "forms/script/HyperSettings.h"

#include <algorithm>
#include <iterator>

namespace {

// The kit's palette, in button order: the combo box's place (button 0, a
// separator), then the 27 tools, whose pictures bitmap 27909 holds in order.
constexpr UINT kKitPalette[] = {
    0,     60447, 60448, 60449, 60481, 60450, 60479, 60472, 60473, 60478, 60471, 60451, 60462, 60480,
    60459, 60452, 60458, 60454, 60466, 60460, 60461, 60467, 60453, 60468, 60464, 60465, 60469, 60463,
};
constexpr UINT kKitPaletteBitmap = 27909;
constexpr UINT kCmdConnectorTool = 60481;
// "Object Bar": the palette bar's caption.
constexpr UINT kIdsObjectBarCaption = 27379;

// The main window's bars.
constexpr UINT kStatusBarId = 59393;
// The format bars have consecutive ids, so bar n is 28560 + n: 28560 for the first, 28564 for the
// fifth. The commands from 60590 to 60594 map to the same n.
constexpr UINT kFirstFormatBarId = 28560;
// Bounds every index into the format bars, including the settings array m_abFormatBarsShown; it
// must stay in step with the command range kCmdFirstFormatBar to kCmdLastFormatBar.
constexpr int kFormatBarCount = 5;
// The status bar hears 0x8100 (0, shown) when the design bars come and go.
constexpr UINT kMsgStatusDesignBars = 0x8100;

// The palette sizes.
constexpr int kPaletteButtonSize = 28;
constexpr int kPaletteImageWidth = 20;
constexpr int kPaletteImageHeight = 21;

// Null when there is no main window or it is not a frame window, so each caller tests the result
// before using it.
CFrameWnd* MainFrame()
{
    return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

CControlBar* MainBar(UINT id)
{
    CFrameWnd* main = MainFrame();
    return main ? dynamic_cast<CControlBar*>(main->GetControlBar(id)) : nullptr;
}

// Shows or hides a bar at once: the FALSE given to ShowControlBar means no delay. Without a main
// frame only the bar's own window is switched, with no layout around it. A null bar or one without
// a window is ignored, so callers may pass a lookup result directly.
void ShowBar(CControlBar* bar, BOOL show)
{
    if (!bar || !bar->GetSafeHwnd())
        return;
    if (CFrameWnd* main = MainFrame())
        main->ShowControlBar(bar, show, FALSE);
    else
        bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The text of a palette command in the combo box: its string before the
// line feed, unless the line feed comes first.
CString ComboText(UINT command)
{
    CString text = AfxLoadString(command);
    const int feed = text.Find('\n');
    // "Button\nInserts a button" gives "Button". With the line feed at position 0 the part before
    // it would be empty, so the whole string is kept instead.
    if (feed > 0)
        text = text.Left(feed);
    return text;
}

// Common state of the bar commands: the check mark follows the bar's real visibility, and that
// visibility is written back to the setting behind `flag`. A bar hidden by some way other than its
// command thus has its setting corrected at the next update.
void SetCheckAndFlag(CCmdUI* cmdUI, BOOL enabled, CControlBar* bar, DWORD* flag)
{
    // The setting is left alone here: a bar that is out of use in the present mode or pane must
    // not overwrite the user's choice with "hidden".
    if (!enabled || !bar || !bar->GetSafeHwnd()) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    const BOOL visible = bar->IsVisible();
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(visible ? 1 : 0);
    if (flag)
        *flag = visible ? 1 : 0;
}

} // namespace

// --- The palette bar ------------------------------------------------------------------

CDragObjectBar* CHyperFrame::NewToolBar(CDragObjectBar** owner, UINT id, CHyperFrame* frame)
{
    return new CDragObjectBar(owner, id, frame);
}

// Each output may be null when the caller does not need it, as IsPaletteCommand does with the
// bitmap. The count is 28, since it includes the 0 entry for the combo box's place.
BOOL CHyperFrame::GetPaletteButtons(UINT* bitmapId, const UINT** ids, int* count)
{
    if (bitmapId)
        *bitmapId = kKitPaletteBitmap;
    if (ids)
        *ids = kKitPalette;
    if (count)
        *count = static_cast<int>(std::size(kKitPalette));
    return TRUE;
}

void CHyperFrame::DeletePaletteBar()
{
    // The member is cleared before the delete, so code that runs while the bar is being destroyed
    // already finds no palette instead of a half-destroyed one.
    CDragObjectBar* bar = m_pPaletteBar;
    m_pPaletteBar = nullptr;
    delete bar;
}

// Builds the palette in a fixed order: object, window, buttons and controls, then docking and
// visibility. The new pointer overwrites m_pPaletteBar, so call this only while the member is
// null, as ShowDesignBars does.
BOOL CHyperFrame::CreateToolBars()
{
    m_pPaletteBar = NewToolBar(&m_pPaletteBar, kCmdToggleObjectBar, this);
    CFrameWnd* main = MainFrame();
    CDragObjectBar* bar = m_pPaletteBar;
    // The conditions run in order and stop at the first failure: LoadPaletteBar needs the window
    // that Create makes. Any failure falls through to DeletePaletteBar, so no partly built bar
    // remains in the member.
    if (bar && main &&
        bar->Create(main, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_HIDE_INPLACE |
                              CBRS_SIZE_DYNAMIC,
                    kPaletteBarId) &&
        LoadPaletteBar(FALSE)) {
        bar->SetWindowText(AfxLoadString(kIdsObjectBarCaption));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        CHyperSettings* settings = HyperSettings();
        // Without settings the side is 0, which means floating. A value that is neither 0 nor a
        // single known side goes to the default case, where the main frame chooses the dock bar.
        const DWORD side = settings ? settings->m_dwObjectBarDocking : 0;
        switch (side) {
        case CBRS_ALIGN_LEFT: main->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT); break;
        case CBRS_ALIGN_TOP: main->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP); break;
        case CBRS_ALIGN_RIGHT: main->DockControlBar(bar, AFX_IDW_DOCKBAR_RIGHT); break;
        case CBRS_ALIGN_BOTTOM: main->DockControlBar(bar, AFX_IDW_DOCKBAR_BOTTOM); break;
        case 0:
            main->FloatControlBar(bar, PaletteFloatPlace(main), CBRS_ALIGN_TOP);
            break;
        default: main->DockControlBar(bar); break;
        }
        // A palette the user has hidden is still created, only not shown, so OnToggleObjectBar can
        // later show it without building it again.
        const BOOL shown = !settings || settings->m_bObjectBarShown;
        main->ShowControlBar(bar, shown, FALSE);
        if (shown)
            if (CComboBox* combo = GetPaletteControl(kPaletteComboId))
                combo->ShowWindow(SW_SHOW);
        return TRUE;
    }
    DeletePaletteBar();
    return FALSE;
}

CPoint CHyperFrame::PaletteFloatPlace(CFrameWnd* main)
{
    const CHyperSettings* settings = HyperSettings();
    // Screen coordinates, compared below with window rectangles that are also in screen
    // coordinates.
    const CPoint place = settings ? settings->m_ptObjectBarFloat : CPoint(40, 40);
    CRect bars;
    main->GetWindowRect(&bars);
    const CPoint mainCorner = bars.TopLeft();
    // The main window above the area its docked bars leave: title, menus, bars.
    if (CWnd* pane = main->GetDlgItem(AFX_IDW_PANE_FIRST)) {
        CRect inner;
        pane->GetWindowRect(&inner);
        // Cuts the main window's rectangle down to the strip above the pane. With the window at
        // (0, 0), 1200 wide, and the pane starting at y = 110, the strip is (0, 0) to (1200, 110),
        // and a place of (40, 40) lies in it.
        bars.bottom = inner.top;
    }
    if (!bars.PtInRect(place))
        return place;
    // The client area's corner of this frame on the screen. The place keeps its offset from the
    // main window's corner: with that corner at (0, 0) and this one at (200, 150), the place (40,
    // 40) becomes (240, 190).
    CPoint corner(0, 0);
    ClientToScreen(&corner);
    return CPoint(corner.x + place.x - mainCorner.x, corner.y + place.y - mainCorner.y);
}

// Fills the existing bar from GetPaletteButtons, both when it is created and when its page
// changes. It returns FALSE without touching anything when there is no bar or no button list.
BOOL CHyperFrame::LoadPaletteBar(BOOL keepControls)
{
    CDragObjectBar* bar = m_pPaletteBar;
    UINT bitmap = 0;
    const UINT* ids = nullptr;
    int count = 0;
    if (!bar || !GetPaletteButtons(&bitmap, &ids, &count))
        return FALSE;
    // The buttons come first because the next step, making the controls or placing the combo box
    // again, concerns the button row just set.
    bar->SetButtons(ids, count);
    if (!keepControls)
        bar->CreateControls();
    else
        bar->SetComboButtonInfo();
    bar->SetSizes(kPaletteButtonSize, kPaletteButtonSize, kPaletteImageWidth, kPaletteImageHeight);
    bar->LoadBitmap(bitmap);
    if (CFrameWnd* dock = bar->GetDockingFrame())
        dock->RecalcLayout();
    if (CComboBox* combo = GetPaletteControl(kPaletteComboId)) {
        // The items are rebuilt on every call, as a derived frame's list can differ from page to
        // page. Emptying the box also drops its selection, so a caller that changes the page must
        // choose a tool again.
        combo->ResetContent();
        for (int i = 0; i < count; ++i) {
            if (ids[i] == 0)
                continue;
            const int item = combo->AddString(ComboText(ids[i]));
            // The command is stored with the item because a sorted combo box may put it at an
            // index other than i. Later lookups go by this data, never by position. A negative
            // index means the item could not be added.
            if (item >= 0)
                combo->SetItemData(item, ids[i]);
        }
    }
    bar->LoadControls(ids, count);
    return TRUE;
}

BOOL CHyperFrame::RefreshPalette()
{
    if (!m_pPaletteBar || !m_pPaletteBar->GetSafeHwnd())
        return FALSE;
    // Posted, not sent: the bar takes up the tool when it next handles its messages, after the
    // caller has returned. The result tells only whether the message was queued.
    return m_pPaletteBar->PostMessage(WM_PALETTE_CURRENT, 0, static_cast<LPARAM>(m_nPaletteCommand));
}

CDragObjectBar* CHyperFrame::GetPaletteBar()
{
    return m_pPaletteBar;
}

CComboBox* CHyperFrame::GetPaletteControl(int id)
{
    if (!m_pPaletteBar || !m_pPaletteBar->GetSafeHwnd())
        return nullptr;
    if (id == static_cast<int>(kPaletteComboId)) {
        CComboBox* combo = m_pPaletteBar->GetComboBox();
        return combo && combo->GetSafeHwnd() ? combo : nullptr;
    }
    auto* combo = dynamic_cast<CComboBox*>(m_pPaletteBar->GetDlgItem(id));
    // Null also covers a child that is not a combo box and a combo box object whose window is
    // gone, so a caller can use any result without further tests.
    return combo && combo->GetSafeHwnd() ? combo : nullptr;
}

CControlBar* CHyperFrame::GetStatusBar()
{
    return MainBar(kStatusBarId);
}

CControlBar* CHyperFrame::GetLayoutBar()
{
    return MainBar(kLayoutBarId);
}

CControlBar* CHyperFrame::GetScriptBar()
{
    return MainBar(kScriptBarId);
}

CControlBar* CHyperFrame::GetFormatBar(int n)
{
    if (n < 0 || n >= kFormatBarCount)
        return nullptr;
    return MainBar(kFirstFormatBarId + static_cast<UINT>(n));
}

// --- The current tool -----------------------------------------------------------------

BOOL CHyperFrame::IsPaletteCommand(UINT id)
{
    if (id == kCmdPaletteSelect || CObjectBar::IsControlCommand(id))
        return TRUE;
    const UINT* ids = nullptr;
    int count = 0;
    // 0 must be refused before the search, because the list itself holds a 0 for the combo box's
    // place and would report it as a tool.
    if (id == 0 || !GetPaletteButtons(nullptr, &ids, &count) || !ids)
        return FALSE;
    return std::find(ids, ids + count, id) != ids + count;
}

// With a combo box its items decide: a command that has no item gives FALSE, even if
// IsPaletteCommand would accept it. Without one, the palette's list decides. OnCommand relies on
// FALSE to pass other commands on.
BOOL CHyperFrame::OnPaletteCommand(UINT id)
{
    if (CComboBox* combo = GetPaletteControl(kPaletteComboId)) {
        for (int item = 0; item < combo->GetCount(); ++item) {
            if (combo->GetItemData(item) == id) {
                combo->SetCurSel(item);
                // SetCurSel sends no selection notification, so the handler is called directly to
                // store the tool and tell the bar.
                OnPaletteSelChange();
                return TRUE;
            }
        }
        return FALSE;
    }
    if (!IsPaletteCommand(id))
        return FALSE;
    m_nPaletteCommand = id;
    RefreshPalette();
    return TRUE;
}

void CHyperFrame::OnPaletteSelChange()
{
    CComboBox* combo = GetPaletteControl(kPaletteComboId);
    if (!combo)
        return;
    const int item = combo->GetCurSel();
    // Nothing is selected; the tool in use stays as it was.
    if (item < 0)
        return;
    m_nPaletteCommand = static_cast<UINT>(combo->GetItemData(item));
    RefreshPalette();
}

BOOL CHyperFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CHyperRunView* main = GetMainView();
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Menu, accelerator and button commands; control notifications take their own route.
    if (main && (code == 0 || code == 1) && id != 0) {
        // A palette command stops here in design mode and never reaches the message map. In other
        // modes it continues, which is how 60447 gets to OnPaletteSelect.
        if (main->IsDesignMode() && OnPaletteCommand(id))
            return TRUE;
        // An open in-place editor takes the command: edit commands act on
        // its text, any other first ends the edit with its text committed.
        auto offer = [id](CHyperRunView* view) {
            auto* design = dynamic_cast<CHyperView*>(view);
            return design && design->GetTextEditor().IsEditing() && design->GetTextEditor().EndEdit(TRUE, id);
        };
        // The main view is asked first, then the others in order. The first editor that takes the
        // command ends the search; otherwise the base class routes it.
        if (offer(main))
            return TRUE;
        for (int i = 0; i < GetOtherViewCount(); ++i)
            if (offer(GetOtherView(i)))
                return TRUE;
    }
    return CHyperRunFrame::OnCommand(wParam, lParam);
}

BOOL CHyperFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // Every palette command's state comes from one handler while the palette is there.
    if (code == CN_UPDATE_COMMAND_UI && extra && m_pPaletteBar && IsPaletteCommand(id)) {
        // With handlerInfo set, the caller only asks whether a handler exists, and extra is not to
        // be updated. TRUE is the answer in both cases.
        if (!handlerInfo)
            OnUpdatePaletteCommand(static_cast<CCmdUI*>(extra));
        return TRUE;
    }
    return CHyperRunFrame::OnCmdMsg(id, code, extra, handlerInfo);
}

void CHyperFrame::OnUpdatePaletteCommand(CCmdUI* cmdUI)
{
    CHyperRunView* main = GetMainView();
    if (!main)
        return;
    // The state follows the view the user is working in; when the active view is not a design
    // view, such as the script pane, the main view stands in.
    CHyperRunView* view = dynamic_cast<CHyperView*>(GetActiveView());
    if (!view)
        view = main;
    BOOL enabled = view->IsDesignMode() && view->CanAcceptPaste();
    UINT current = m_nPaletteCommand;
    if (CComboBox* combo = GetPaletteControl(kPaletteComboId)) {
        const int item = combo->GetCurSel();
        // The combo box's selection takes precedence over m_nPaletteCommand. With nothing selected
        // the current command is 0, which matches no tool, so none is checked.
        current = item >= 0 ? static_cast<UINT>(combo->GetItemData(item)) : 0;
        // This runs at every update, so the window is only touched when its state really differs.
        // Both sides are reduced to true or false first, because a BOOL may hold any nonzero
        // value.
        if ((combo->IsWindowEnabled() != FALSE) != (enabled != FALSE))
            combo->EnableWindow(enabled);
    }
    const UINT id = cmdUI->m_nID;
    BOOL on = enabled;
    // The connector joins anchor points: none to join while they are hidden.
    if (id == kCmdConnectorTool) {
        auto* design = dynamic_cast<CHyperView*>(view);
        on = on && design && design->IsSnapPointsOn();
    }
    // A tool is offered only if the view can supply an object class for it. The selection tool and
    // the ActiveX control commands are exempt from that test.
    on = on && (id == kCmdPaletteSelect || view->GetObjectClass(id) || CObjectBar::IsControlCommand(id));
    cmdUI->Enable(on);
    cmdUI->SetCheck(id == current ? 1 : 0);
}

// --- Showing and hiding the design bars -----------------------------------------------

void CHyperFrame::ShowDesignBars(BOOL show)
{
    CHyperRunView* main = GetMainView();
    if (!main)
        return;
    CHyperView* design = dynamic_cast<CHyperView*>(GetActiveView());
    if (!design)
        design = dynamic_cast<CHyperView*>(main);
    // This comes before the early returns below, so the properties box is shown or hidden even
    // when the bars are already in the wanted state. With no current object it is refreshed on
    // showing.
    if (design && design->GetPropertyBox()) {
        design->ShowPropertyBoxWindow(show);
        if (show && design->GetCurrentIndex() < 0)
            design->UpdatePropertyBox(TRUE);
    }
    CControlBar* status = GetStatusBar();
    if (show) {
        // A repeated call stops here, so the status bar is told only of real changes and the
        // palette is not created twice.
        if (m_bDesignBarsShown)
            return;
        if (!m_pPaletteBar)
            CreateToolBars();
        else
            OnPaletteCommand(m_nPaletteCommand);
        if (status && status->GetSafeHwnd()) {
            status->SendMessage(kMsgStatusDesignBars, 0, TRUE);
            if (design)
                design->RestoreSelection();
        }
    } else {
        if (!m_bDesignBarsShown)
            return;
        // The palette is destroyed, not hidden. m_nPaletteCommand and the settings outlive it, and
        // the next showing builds a new bar from them.
        DeletePaletteBar();
        if (status && status->GetSafeHwnd())
            status->SendMessage(kMsgStatusDesignBars, 0, FALSE);
    }
    m_bDesignBarsShown = show;
    CHyperSettings* settings = HyperSettings();
    const BOOL formPane = IsFormViewActive();
    // The script bar belongs to the script pane, the layout and format bars to the form pane. With
    // show FALSE both conditions are false, so the bars are hidden whichever pane is in front.
    // Bars switched off in the settings are left untouched.
    if (CControlBar* script = GetScriptBar(); script && (!settings || settings->m_bScriptBarShown))
        ShowBar(script, show && !formPane);
    // With m_bShowDesignBars off, hiding skips this block and leaves the layout and format bars as
    // they are; showing always enters it.
    if (!settings || settings->m_bShowDesignBars || show) {
        if (CControlBar* layout = GetLayoutBar(); layout && (!settings || settings->m_bLayoutBarShown))
            ShowBar(layout, show && formPane);
        for (int n = 0; n < kFormatBarCount; ++n)
            if (CControlBar* format = GetFormatBar(n); format && (!settings || settings->m_abFormatBarsShown[n]))
                ShowBar(format, show && formPane);
    }
    // The main window is laid out first, since its bars determine the room that is left for this
    // frame.
    if (CFrameWnd* mainFrame = MainFrame())
        mainFrame->RecalcLayout();
    RecalcLayout();
}

// --- The bar commands -----------------------------------------------------------------

void CHyperFrame::OnToggleObjectBar()
{
    CHyperSettings* settings = HyperSettings();
    if (!settings)
        return;
    // The setting is toggled, not the bar's visibility; OnUpdateObjectBar keeps the two equal
    // while the command is enabled.
    settings->m_bObjectBarShown = !settings->m_bObjectBarShown;
    ShowBar(m_pPaletteBar, settings->m_bObjectBarShown);
    if (settings->m_bObjectBarShown)
        if (CComboBox* combo = GetPaletteControl(kPaletteComboId))
            combo->ShowWindow(SW_SHOW);
}

void CHyperFrame::OnUpdateObjectBar(CCmdUI* cmdUI)
{
    CHyperSettings* settings = HyperSettings();
    SetCheckAndFlag(cmdUI, IsDesignMode(), m_pPaletteBar, settings ? &settings->m_bObjectBarShown : nullptr);
}

void CHyperFrame::OnToggleLayoutBar()
{
    CHyperSettings* settings = HyperSettings();
    if (!settings)
        return;
    settings->m_bLayoutBarShown = !settings->m_bLayoutBarShown;
    ShowBar(GetLayoutBar(), settings->m_bLayoutBarShown);
}

void CHyperFrame::OnUpdateLayoutBar(CCmdUI* cmdUI)
{
    CHyperSettings* settings = HyperSettings();
    // Enabled only with the form pane in front, matching where ShowDesignBars shows this bar. In
    // the script pane the bar is hidden, but the setting keeps its value.
    SetCheckAndFlag(cmdUI, IsDesignMode() && IsFormViewActive(), GetLayoutBar(),
                    settings ? &settings->m_bLayoutBarShown : nullptr);
}

void CHyperFrame::OnToggleScriptBar()
{
    CHyperSettings* settings = HyperSettings();
    if (!settings)
        return;
    settings->m_bScriptBarShown = !settings->m_bScriptBarShown;
    ShowBar(GetScriptBar(), settings->m_bScriptBarShown);
}

void CHyperFrame::OnUpdateScriptBar(CCmdUI* cmdUI)
{
    CHyperSettings* settings = HyperSettings();
    SetCheckAndFlag(cmdUI, IsDesignMode() && !IsFormViewActive(), GetScriptBar(),
                    settings ? &settings->m_bScriptBarShown : nullptr);
}

void CHyperFrame::OnToggleFormatBar(UINT id)
{
    CHyperSettings* settings = HyperSettings();
    // Command 60592 gives n = 2, hence bar 28562. An id below the range gives a negative n, which
    // the next test refuses.
    const int n = static_cast<int>(id - kCmdFirstFormatBar);
    if (!settings || n < 0 || n >= kFormatBarCount)
        return;
    settings->m_abFormatBarsShown[n] = !settings->m_abFormatBarsShown[n];
    ShowBar(GetFormatBar(n), settings->m_abFormatBarsShown[n]);
}

void CHyperFrame::OnUpdateFormatBar(CCmdUI* cmdUI)
{
    CHyperSettings* settings = HyperSettings();
    const int n = static_cast<int>(cmdUI->m_nID - kCmdFirstFormatBar);
    if (n < 0 || n >= kFormatBarCount) {
        cmdUI->Enable(FALSE);
        return;
    }
    SetCheckAndFlag(cmdUI, IsDesignMode(), GetFormatBar(n), settings ? &settings->m_abFormatBarsShown[n] : nullptr);
}

void CHyperFrame::OnToggleRulers()
{
    // The flag changes first because GetViewArea depends on it: the frame object's placement below
    // must already count the rulers' 16 and 19 pixels, or no longer count them.
    SetRulersOn(!AreRulersOn());
    ShowRulerBars(AreRulersOn());
    // The form keeps its size beside the rulers.
    if (CHyperFrameOb* frameOb = GetFrameObject())
        frameOb->ApplyPlacement(SWP_NOACTIVATE);
    RecalcLayout();
}

void CHyperFrame::OnUpdateRulers(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsDesignMode());
    cmdUI->SetCheck(AreRulersOn() ? 1 : 0);
}

void CHyperFrame::OnPalettePage(UINT id)
{
    // Only a tabbed palette has pages; the kit's has one.
    auto* tabs = dynamic_cast<CTabsObjectBar*>(m_pPaletteBar);
    const int page = static_cast<int>(id - kCmdFirstPalettePage);
    if (!tabs || !tabs->GetSafeHwnd() || page == tabs->GetPage())
        return;
    // The page is set before LoadPaletteBar, which asks for the buttons again and so must find the
    // new page in place.
    tabs->SetPage(page);
    if (CTabStatic* strip = tabs->GetTabStrip())
        strip->Invalidate(TRUE);
    // A derived frame's palette buttons follow the bar's page.
    LoadPaletteBar(TRUE);
    if (CFrameWnd* dock = tabs->GetDockingFrame())
        dock->RecalcLayout();
    // The tool in use may not be on the new page, and the refilled combo box has no selection, so
    // the selection tool becomes current.
    OnPaletteCommand(kCmdPaletteSelect);
}

// --- The ruler units ------------------------------------------------------------------

LRESULT CHyperFrame::OnRulerUnits(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    const int units = wParam != 0 ? kRulerInches : kRulerCentimetres;
    // The message comes from one ruler, but both are set so that they always measure in the same
    // units. A missing ruler is passed over.
    for (CRulerBar* bar : {GetHorzRulerBar(), GetVertRulerBar()}) {
        if (!bar)
            continue;
        CRulerCtrl* ruler = bar->GetRuler();
        if (ruler)
            ruler->SetUnits(units);
        if (bar->GetSafeHwnd())
            bar->Invalidate(TRUE);
        // The bar and the ruler inside it are separate windows, so each is repainted on its own.
        if (ruler && ruler->GetSafeHwnd())
            ruler->Invalidate(TRUE);
    }
    CProfile::WriteProfileInt(kFrameSettingsSection, kRulerUnitsKey, units);
    return 0;
}

void CHyperFrame::OnPaletteSelect()
{
    OnPaletteCommand(kCmdPaletteSelect);
}
