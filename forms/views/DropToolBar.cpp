/*
 * Lays drop buttons over tool bar entries and fills their popups with related commands. A creator
 * such as CreateZoomButton goes through CreateDropButton to PlaceButtonControl, which finds the
 * entry, makes the control's window there and picks its face picture; only then are the popup's
 * pictures and commands loaded. The bar's buttons must be loaded first, because an entry that is
 * not found is passed over as a success. The right-click menu sends its commands back to the bar's
 * own message map.
 */
#include "forms/views/DropToolBar.h"

#include "platform/core/CommandIds.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

IMPLEMENT_DYNAMIC(CDropToolBar, CCustToolBar)
IMPLEMENT_DYNAMIC(CDropLayoutBar, CDropToolBar)

BEGIN_MESSAGE_MAP(CDropToolBar, CCustToolBar)
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_DROPBAR_CUSTOMIZE, OnCustomize)
    ON_COMMAND(ID_DROPBAR_HIDE, OnHide)
END_MESSAGE_MAP()

CDropToolBar::CDropToolBar() = default;

CDropToolBar::~CDropToolBar() = default;

// A derived bar that has picture-less buttons overrides this; otherwise FindButtonByKey counts
// separators alone.
BOOL CDropToolBar::LacksOwnImage(UINT) { return FALSE; }

int CDropToolBar::FindButtonByKey(UINT command)
{
    int count = 0;
    TBBUTTON* buttons = nullptr;
    GetButtonArray(&count, &buttons);
    // The array from GetButtonArray belongs to this method, and the owner frees it on either
    // return.
    const std::unique_ptr<TBBUTTON[]> owned(buttons);
    int imageless = 0;
    for (int i = 0; i < count; ++i) {
        const UINT id = static_cast<UINT>(buttons[i].idCommand);
        // The count covers the wanted entry too. For the entries A, separator, B, looking up B
        // gives 1, and its index 2 less 1 is picture 1.
        if (id == 0 || LacksOwnImage(id))
            ++imageless;
        if (id == command)
            return imageless;
    }
    return -1;
}

void CDropToolBar::GetCommandPrompt(CString* out, UINT command)
{
    if (!out)
        return;
    const CString whole = AfxLoadString(command);
    // "Zoom in\nZoom" gives 7 and so "Zoom in"; -1 (none) and 0 (leading line feed) both keep the
    // whole string.
    const int lineFeed = whole.Find('\n');
    *out = lineFeed > 0 ? whole.Left(lineFeed) : whole;
}

int CDropToolBar::DropButtonWidth()
{
    // Measures entry 0 whatever it is. A width of 24 gives 24 + 22 / 2 = 35; an odd 23 gives 23 +
    // 10 = 33, as the division drops the half.
    CRect first;
    GetItemRect(0, &first);
    const int w = first.Width();
    return w + (w - 2) / 2;
}

BOOL CDropToolBar::PlaceButtonControl(CCoolCombo* control, UINT command, int index)
{
    if (!control)
        return FALSE;
    const int imageless = FindButtonByKey(command);
    if (imageless < 0)
        return TRUE; // the bar has no button for that command
    const BOOL indexGiven = index >= 0;
    if (!indexGiven) {
        index = CommandToIndex(command);
        // Must come before GetItemRect below, so that the control gets the widened rectangle. The
        // entry keeps its command id, so FindButtonByKey still finds it.
        SetButtonInfo(index, command, TBBS_SEPARATOR, DropButtonWidth());
    }
    // Tested after the step above: a repeated call with a negative index renews the separator but
    // keeps the existing window.
    if (control->GetSafeHwnd())
        return TRUE;
    CRect rect;
    GetItemRect(index, &rect);
    if (!control->Create("", WS_CHILD | WS_VISIBLE, rect, this, command))
        return FALSE;
    // Without a given index the picture is worked out: entry 5 with 2 picture-less entries up to
    // it shows picture 3 of the bitmap's 16-pixel cells.
    if (indexGiven)
        control->SetFaceImageFromToolBar(m_nResourceId, kDropButtonMask);
    else
        control->SetFaceImageFromBitmap(m_nResourceId, 16, index - imageless, kDropButtonMask);
    GetCommandPrompt(&control->m_strPopupCaption, command);
    control->m_bTearOff = FALSE;
    return TRUE;
}

CString CDropToolBar::LoadBar(UINT captionId, UINT defaultCaptionId, const UINT* ids, int count, UINT bitmapId)
{
    const CString caption = AfxLoadString(captionId ? captionId : defaultCaptionId);
    SetWindowText(caption);
    LoadButtons(ids, count, bitmapId);
    return caption;
}

BOOL CDropToolBar::CreateDropButton(CCoolCombo& control, UINT command, int index, UINT bitmapId,
                                    const UINT* commands, int count, int columns)
{
    if (!PlaceButtonControl(&control, command, index))
        return FALSE;
    if (!control.GetSafeHwnd())
        return TRUE; // the command is not on the bar
    // Also runs for a control that already had its window, so a second call replaces its popup's
    // contents.
    control.LoadItemImages(bitmapId, kDropImageWidth, kDropButtonMask);
    control.m_nColumns = columns;
    control.SetCommandIds(commands, count);
    return TRUE;
}

void CDropToolBar::OnRButtonDown(UINT flags, CPoint point)
{
    CCustToolBar::OnRButtonDown(flags, point);
    CMenu menu;
    if (!menu.LoadMenu(kDropBarMenuId))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        // TrackPopupMenu wants screen coordinates, while the mouse message brings client ones.
        ClientToScreen(&point);
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    }
    menu.DestroyMenu();
}

void CDropToolBar::OnCustomize() {}

// The command is posted, not sent, so the main window acts on it after this handler has returned.
void CDropToolBar::OnHide()
{
    // The main window's handler of the bar's own id shows or hides it.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetBarId()), 0), 0);
}

// --- CDropLayoutBar -----------------------------------------------------------------------

namespace {

constexpr UINT kZoomCommands[] = {kCmdZoomIn, kCmdZoomOut, kCmdZoomNormal};
constexpr UINT kAlignCommands[] = {kCmdAlignLeft, kCmdAlignRight, kCmdAlignTop, kCmdAlignBottom};
constexpr UINT kCentreCommands[] = {kCmdCentreInMockupVertically, kCmdCentreInMockupHorizontally};
constexpr UINT kSpaceCommands[] = {kCmdSpaceHorizontally, kCmdSpaceVertically};
constexpr UINT kSizeCommands[] = {kCmdSameWidth, kCmdSameHeight, kCmdSameSize};
constexpr UINT kOrderCommands[] = {kCmdBringToFront, kCmdSendToBack};

} // namespace

CDropLayoutBar::CDropLayoutBar() = default;

CDropLayoutBar::~CDropLayoutBar() = default;

BOOL CDropLayoutBar::InitButtons() { return TRUE; }

// The array's length is deduced by the template overload of CreateDropButton, so a command added
// to kZoomCommands needs no change here. The other five creators work the same way.
BOOL CDropLayoutBar::CreateZoomButton(UINT command, int index)
{
    return CreateDropButton(m_zoomButton, command, index, 27991, kZoomCommands, 1);
}

BOOL CDropLayoutBar::CreateAlignButton(UINT command, int index)
{
    // The only one of the six popups with two columns, for its four commands.
    return CreateDropButton(m_alignButton, command, index, 27990, kAlignCommands, 2);
}

BOOL CDropLayoutBar::CreateCentreButton(UINT command, int index)
{
    return CreateDropButton(m_centreButton, command, index, 27992, kCentreCommands, 1);
}

BOOL CDropLayoutBar::CreateSpaceButton(UINT command, int index)
{
    return CreateDropButton(m_spaceButton, command, index, 27993, kSpaceCommands, 1);
}

BOOL CDropLayoutBar::CreateSizeButton(UINT command, int index)
{
    return CreateDropButton(m_sizeButton, command, index, 27994, kSizeCommands, 1);
}

// Also answers TRUE when the bar has no button for `command`; m_orderButton then stays without a
// window.
BOOL CDropLayoutBar::CreateOrderButton(UINT command, int index)
{
    return CreateDropButton(m_orderButton, command, index, 27995, kOrderCommands, 1);
}
