/*
 * Handles the commands of a mock-up's child window and supplies its palette and frame object. A
 * drawing-tool command stores its id in m_nPaletteCommand and refreshes the palette; the bar
 * commands go to the main window's bar host, whose state also gives the check marks. The
 * auto-update switch lives in the frame and in the registry, read once at construction and written
 * at each toggle. Closing passes through the form and design mode before the base class takes
 * over.
 */
#include "mockup/views/MaquetteFrame.h"

#include "diagram/FrameBarsHost.h"
#include "foundation/RegistryKey.h"
#include "mockup/views/MaquetteViewOb.h"

#include "forms/views/HyperRunView.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/CommandIds.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CMaquetteFrame, CHyperFrame)

BEGIN_MESSAGE_MAP(CMaquetteFrame, CHyperFrame)
    ON_WM_CLOSE()
    ON_COMMAND(kCmdToolLine, OnToolLine)
    ON_COMMAND(kCmdToolRectangle, OnToolRectangle)
    ON_COMMAND(kCmdToolEllipse, OnToolEllipse)
    ON_COMMAND(kCmdToolPolyline, OnToolPolyline)
    ON_COMMAND(kCmdToolText, OnToolText)
    ON_UPDATE_COMMAND_UI(kCmdToolLine, OnUpdateDrawingTool)
    ON_UPDATE_COMMAND_UI(kCmdToolRectangle, OnUpdateDrawingTool)
    ON_UPDATE_COMMAND_UI(kCmdToolEllipse, OnUpdateDrawingTool)
    ON_UPDATE_COMMAND_UI(kCmdToolPolyline, OnUpdateDrawingTool)
    ON_UPDATE_COMMAND_UI(kCmdToolText, OnUpdateDrawingTool)
    ON_COMMAND(kCmdMockupAutoUpdate, OnToggleAutoUpdate)
    ON_UPDATE_COMMAND_UI(kCmdMockupAutoUpdate, OnUpdateAutoUpdate)
    ON_COMMAND(kCmdShowDrawingBar, OnToggleFreeDrawingBar)
    ON_UPDATE_COMMAND_UI(kCmdShowDrawingBar, OnUpdateFreeDrawingBar)
    ON_COMMAND(kCmdShowStylesBar, OnToggleStylesBar)
    ON_UPDATE_COMMAND_UI(kCmdShowStylesBar, OnUpdateStylesBar)
END_MESSAGE_MAP()

namespace {

// The mock-up controls of the palette, in their order.
const UINT kPaletteCommands[] = {60462, 60454, 60466, 60460, 60461, 60467, 60453,
                                 60468, 60474, 60464, 60465, 60469, 60463, 60475};

// The main window's bars the frame shows or hides (the model views' numbering).
enum : int { kFreeDrawingBar = 0, kStylesBar = 2 };

// Asks the host for the current state and sets the opposite, so no copy is kept here that could
// disagree with it. Without a host nothing happens.
void ToggleBar(int bar)
{
    if (CFrameBarsHost* frame = GetFrameBarsHost())
        frame->ShowToolBar(bar, !frame->IsToolBarShown(bar));
}

// Without a host the bar counts as hidden, which leaves its menu item unchecked.
BOOL IsBarShown(int bar)
{
    CFrameBarsHost* frame = GetFrameBarsHost();
    return frame && frame->IsToolBarShown(bar);
}

} // namespace

CMaquetteFrame::CMaquetteFrame()
{
    // A missing value reads as 0, so the switch starts off; a number other than 0 turns it on.
    m_bAutoUpdate = GetRegInt(GetDLLText(kDllOptionsSection), GetDLLText(kDllMockupAutoUpdateKey), 0) != 0;
}

CMaquetteFrame::~CMaquetteFrame() = default;

// The array is static: callers borrow it and must not free it. A null count is skipped.
const UINT* CMaquetteFrame::PaletteCommands(int* count)
{
    if (count)
        *count = static_cast<int>(std::size(kPaletteCommands));
    return kPaletteCommands;
}

BOOL CMaquetteFrame::GetPaletteButtons(UINT* bitmapId, const UINT** ids, int* count)
{
    // Each output is optional. The count is taken from the array itself, so it follows when
    // commands are added.
    if (bitmapId)
        *bitmapId = kPaletteBitmap;
    if (ids)
        *ids = kPaletteCommands;
    if (count)
        *count = static_cast<int>(std::size(kPaletteCommands));
    return TRUE;
}

void CMaquetteFrame::CreateFrameObject()
{
    // A further call replaces the earlier object. The new one gets its frame window and site
    // before the view learns of it; with no main view it stays without a site.
    delete m_pFrameOb;
    m_pFrameOb = new CMaquetteFrameOb;
    m_pFrameOb->SetFrameWnd(this);
    if (CHyperRunView* main = GetMainView()) {
        m_pFrameOb->SetSite(main);
        main->SetFrameOb(m_pFrameOb);
    }
}

void CMaquetteFrame::OnDrawingTool(UINT id)
{
    m_nPaletteCommand = id;
    RefreshPalette();
}

void CMaquetteFrame::OnToolLine() { OnDrawingTool(kCmdToolLine); }
void CMaquetteFrame::OnToolRectangle() { OnDrawingTool(kCmdToolRectangle); }
void CMaquetteFrame::OnToolEllipse() { OnDrawingTool(kCmdToolEllipse); }
void CMaquetteFrame::OnToolPolyline() { OnDrawingTool(kCmdToolPolyline); }
void CMaquetteFrame::OnToolText() { OnDrawingTool(kCmdToolText); }

void CMaquetteFrame::OnUpdateDrawingTool(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

void CMaquetteFrame::OnToggleAutoUpdate()
{
    // Only this frame's copy flips: frames already open keep theirs, and one opened later reads
    // the stored value.
    m_bAutoUpdate = !m_bAutoUpdate;
    WriteRegInt(GetDLLText(kDllOptionsSection), GetDLLText(kDllMockupAutoUpdateKey), m_bAutoUpdate ? 1 : 0);
}

void CMaquetteFrame::OnUpdateAutoUpdate(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_bAutoUpdate ? 1 : 0);
}

void CMaquetteFrame::OnToggleFreeDrawingBar() { ToggleBar(kFreeDrawingBar); }

void CMaquetteFrame::OnUpdateFreeDrawingBar(CCmdUI* cmdUI) { cmdUI->SetCheck(IsBarShown(kFreeDrawingBar) ? 1 : 0); }

void CMaquetteFrame::OnToggleStylesBar() { ToggleBar(kStylesBar); }

void CMaquetteFrame::OnUpdateStylesBar(CCmdUI* cmdUI) { cmdUI->SetCheck(IsBarShown(kStylesBar) ? 1 : 0); }

void CMaquetteFrame::OnClose()
{
    // The script editor shown: the close only brings the form back.
    if (GetCurrentView() && GetCurrentView() != GetFormView()) {
        SendMessage(WM_COMMAND, kCmdEditScript);
        // The close ends here, so leaving from the script editor takes a second close.
        return;
    }
    // SendMessage returns only once the command has been handled, so the switch to design comes
    // before the base class starts closing; a posted message would reverse that order.
    if (!IsDesignMode() && GetMainView())
        SendMessage(WM_COMMAND, kCmdEditView);
    CHyperFrame::OnClose();
}
