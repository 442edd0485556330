/*
 * Fills the main window's two standard bars from constant command tables and turns the group
 * commands among them into drop buttons. CreateBar loads caption, buttons and bitmap and then
 * shows the bar; the InitButtons overrides make the drop buttons, one Create method per group, and
 * each of these hands its result to FinishDropButton. On a command update the drop buttons come
 * first, then the base class does the rest. The main bar can also lend its place to another button
 * set, for which its zoom button's window has to go first.
 */
#include "mockup/document/MainBars.h"

#include "diagram/CurrentModelHost.h"
#include "mockup/document/MaquetteDoc.h"

#include "platform/core/CommandIds.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CDropMainBar, CDropToolBar)
IMPLEMENT_DYNAMIC(CDropOutilsBar, CDropToolBar)

namespace {

// The zoom group's command has to stay in this table: InitButtons makes the zoom drop button for
// that same id. A 0 separates two groups.
constexpr UINT kMainButtons[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, kCmdSaveAll, ID_FILE_PRINT,
                                 kCmdGenerateDocumentation, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                 ID_EDIT_UNDO, ID_EDIT_REDO, 0, kCmdZoomGroup, 0, kCmdChooseTool, 0, kCmdFileLock,
                                 0, ID_CONTEXT_HELP, 0, kCmdTipOfTheDay};
constexpr UINT kMainBitmap = 2;
constexpr UINT kMainCaption = 2;
constexpr UINT kZoomCommand = kCmdZoomGroup;
// The order counts: FinishDropButton selects entry 0, so the zoom button starts with kCmdZoomIn on
// its face. The same holds for the four command lists of the tools bar.
constexpr UINT kZoomCommands[] = {kCmdZoomIn, kCmdZoomOut, kCmdZoomNormal, kCmdZoomUsedPages, kCmdPreviousZoom,
                                  kCmdToolZoomOnSelection};

constexpr UINT kToolsButtons[] = {kCmdCheckModel, 0, kCmdExtractSubModel, kCmdConsolidation, 0, kCmdToolSelect, 0,
                                  kCmdShowDrawingBar, kCmdShowMethodBar, kCmdShowStylesBar, 0, kCmdAlignGroup,
                                  kCmdSpaceGroup, kCmdSizeGroup, kCmdOrderGroup};
constexpr UINT kToolsBitmap = 20374;
constexpr UINT kToolsCaption = kToolsBarId; // the bar's caption is the text of its id
constexpr UINT kAlignCommands[] = {kCmdAlignLeft, kCmdCentreVertically, kCmdAlignRight, kCmdAlignTop,
                                   kCmdCentreHorizontally, kCmdAlignBottom, kCmdCentreBothWays};
constexpr UINT kSpaceCommands[] = {kCmdSpaceHorizontally, kCmdSpaceVertically};
constexpr UINT kSizeCommands[] = {kCmdSameWidth, kCmdSameHeight, kCmdSameSize};
constexpr UINT kOrderCommands[] = {kCmdBringToFront, kCmdSendToBack};

// The main window's drop buttons show the last command chosen on their face
// (the first to begin with), and stay on their bar.
BOOL FinishDropButton(BOOL placed, CCoolCombo& button)
{
    // A button that was not placed, or has no window, is left untouched. The result goes back
    // unchanged, so that a caller can wrap the creation call and this one in a single return.
    if (placed && button.GetSafeHwnd()) {
        button.m_bTearOff = FALSE;
        button.m_bShowSelectionImage = TRUE;
        button.SetCurSel(0);
    }
    return placed;
}

void ShowInFrame(CControlBar& bar, CFrameWnd* frame)
{
    // A frame shows the bar itself and at once (no delay), so that its layout makes room for it.
    // Without one the bar's window is just shown, and not activated.
    if (frame)
        frame->ShowControlBar(&bar, TRUE, FALSE);
    else
        bar.ShowWindow(SW_SHOWNA);
}

} // namespace

// --- CDropMainBar ----------------------------------------------------------------------------

CDropMainBar::CDropMainBar() = default;

CDropMainBar::~CDropMainBar() = default;

BOOL CDropMainBar::CreateBar(CFrameWnd* frame, UINT titleId)
{
    LoadBar(titleId, kMainCaption, kMainButtons, kMainBitmap);
    ShowInFrame(*this, frame);
    return TRUE;
}

BOOL CDropMainBar::InitButtons() { return CreateZoomButton(kZoomCommand, -1); }

BOOL CDropMainBar::LoadOtherButtons(const UINT* ids, int count, UINT bitmapId)
{
    // The drop button is a window of its own and would stay over the foreign buttons if only the
    // set were changed. The handle test lets this run twice in a row, or before the button was
    // ever made.
    if (m_zoomButton.GetSafeHwnd())
        m_zoomButton.DestroyWindow();
    return LoadButtons(ids, count, bitmapId);
}

BOOL CDropMainBar::RestoreOwnButtons()
{
    // An old zoom window goes first here too, so that restoring while the own set is still up does
    // not meet a button that already has a window.
    if (m_zoomButton.GetSafeHwnd())
        m_zoomButton.DestroyWindow();
    return LoadButtons(kMainButtons, static_cast<int>(std::size(kMainButtons)), kMainBitmap);
}

BOOL CDropMainBar::CreateZoomButton(UINT command, int index)
{
    return FinishDropButton(CreateDropButton(m_zoomButton, command, index, 20373, kZoomCommands, 1), m_zoomButton);
}

void CDropMainBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    // The zoom button follows the commands only while the main window's current mock-up runs.
    CCurrentModelHost* host = GetCurrentModelHost();
    auto* mockup = host ? dynamic_cast<CMaquetteDoc*>(host->GetCurrentMockup()) : nullptr;
    // IsFormDesigning is also FALSE when there is no form view, so the view is tested separately;
    // otherwise a mock-up without one would count as running. A current mock-up of another class
    // gives null from the cast and leaves the zoom button as it is.
    if (mockup && target && target == AfxGetMainWnd() && mockup->GetFormView() && !mockup->IsFormDesigning()
        && m_zoomButton.GetSafeHwnd())
        m_zoomButton.UpdateFromCommandState(target, disableIfNoHandler);
    // Runs whatever the test above gave: only the zoom button depends on a running mock-up.
    CDropToolBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

// --- CDropOutilsBar --------------------------------------------------------------------------

CDropOutilsBar::CDropOutilsBar() = default;

CDropOutilsBar::~CDropOutilsBar() = default;

BOOL CDropOutilsBar::CreateBar(CFrameWnd* frame, UINT titleId)
{
    LoadBar(titleId, kToolsCaption, kToolsButtons, kToolsBitmap);
    ShowInFrame(*this, frame);
    return TRUE;
}

BOOL CDropOutilsBar::InitButtons()
{
    // Every button is tried, so that one missing leaves the others usable.
    BOOL all = CreateAlignButton(kCmdAlignGroup, -1);
    // The call stands to the left of && so that it is made even when `all` is already FALSE. With
    // the operands swapped, a failed align button would keep the space, size and order buttons
    // from being tried.
    all = CreateSpaceButton(kCmdSpaceGroup, -1) && all;
    all = CreateSizeButton(kCmdSizeGroup, -1) && all;
    all = CreateOrderButton(kCmdOrderGroup, -1) && all;
    return all;
}

BOOL CDropOutilsBar::CreateAlignButton(UINT command, int index)
{
    return FinishDropButton(CreateDropButton(m_alignButton, command, index, 20375, kAlignCommands, 3), m_alignButton);
}

BOOL CDropOutilsBar::CreateSpaceButton(UINT command, int index)
{
    return FinishDropButton(CreateDropButton(m_spaceButton, command, index, 20379, kSpaceCommands, 1), m_spaceButton);
}

BOOL CDropOutilsBar::CreateSizeButton(UINT command, int index)
{
    return FinishDropButton(CreateDropButton(m_sizeButton, command, index, 20378, kSizeCommands, 1), m_sizeButton);
}

BOOL CDropOutilsBar::CreateOrderButton(UINT command, int index)
{
    return FinishDropButton(CreateDropButton(m_orderButton, command, index, 20377, kOrderCommands, 1), m_orderButton);
}

void CDropOutilsBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    // Goes by pointer, since the loop must reach the member buttons themselves. One that
    // InitButtons could not make has no window and is passed over.
    for (CCoolCombo* button : {&m_alignButton, &m_spaceButton, &m_sizeButton, &m_orderButton})
        if (button->GetSafeHwnd())
            button->UpdateFromCommandState(target, disableIfNoHandler);
    CDropToolBar::OnUpdateCmdUI(target, disableIfNoHandler);
}
