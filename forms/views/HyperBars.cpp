/*
 * Builds the form designer's layout and script bars and writes the undo and redo tips that name
 * the step concerned. Each CreateBar hands its id and bitmap tables to LoadBar, then passes the
 * caption it gets back to RestoreHidden, which brings back the user's button set and leaves the
 * bar hidden. The script bar also attaches four drop buttons in InitButtons, each placed on a
 * group command that its button table contains.
 */
#include "forms/views/HyperBars.h"

#include "forms/kit/HyperUndoState.h"
#include "forms/views/HyperView.h"

#include "platform/core/CommandIds.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CHyperLayoutBar, CDropLayoutBar)
IMPLEMENT_DYNAMIC(CHyperScriptBar, CDropToolBar)

namespace {

// A 0 in this table is the toolbar separator (ID_SEPARATOR), so the order and the zeros together
// give the bar its groups.
constexpr UINT kLayoutButtons[] = {kCmdRunMockup,     kCmdShowMockupScript, 0, kCmdMockupObjectProperties,
                                   kCmdShowObjectBox, 0, kCmdToggleGrid, kCmdShowAnchors, kCmdToggleRuler, 0,
                                   kCmdGroupObjects, kCmdUngroupObjects, kCmdRegroupObjects, 0, kCmdUpdateObjectCodes};
constexpr UINT kLayoutBitmap = 27970;
constexpr UINT kLayoutCaption = 27460;

// The four group commands are placeholders that InitButtons turns into drop buttons, so an id
// removed here must also go from there.
constexpr UINT kScriptButtons[] = {kCmdRunMockup, kCmdShowMockupScript, 0, kCmdListMembers, kCmdListObjects,
                                   kCmdMemberInfo, 0, kCmdToggleBreakpoint, kCmdClearBreakpoints, 0,
                                   kCmdBookmarkGroup, kCmdIndentGroup, kCmdCommentGroup, kCmdFindGroup, 0,
                                   kCmdScriptOptions};
constexpr UINT kScriptBitmap = 27996;
constexpr UINT kScriptCaption = 27458;

constexpr UINT kBookmarkCommands[] = {kCmdToggleBookmark, kCmdClearBookmarks, kCmdNextBookmark, kCmdPreviousBookmark};
constexpr UINT kIndentCommands[] = {kCmdIndentLines, kCmdUnindentLines};
constexpr UINT kCommentCommands[] = {kCmdCommentLines, kCmdUncommentLines};
constexpr UINT kFindCommands[] = {ID_EDIT_FIND, ID_EDIT_REPEAT, ID_EDIT_REPLACE};

// Both bars end their creation the same way: the user's set back, then hidden
// until their frame shows them.
void RestoreHidden(CCustToolBar& bar, CFrameWnd* frame, const CString& caption)
{
    // The caption serves as the key of the saved state. Hiding comes after the restore, so the bar
    // ends hidden whatever the restored state says.
    bar.RestoreBarState(caption, TRUE);
    if (frame)
        frame->ShowControlBar(&bar, FALSE, FALSE);
    else
        bar.ShowWindow(SW_HIDE);
}

} // namespace

// --- CHyperLayoutBar ----------------------------------------------------------------------

CHyperLayoutBar::CHyperLayoutBar() = default;

CHyperLayoutBar::~CHyperLayoutBar() = default;

BOOL CHyperLayoutBar::CreateBar(CFrameWnd* frame, UINT captionId)
{
    // LoadBar returns the caption it settled on, and the same text must go on to RestoreHidden:
    // another caption means another saved button set.
    const CString caption = LoadBar(captionId, kLayoutCaption, kLayoutButtons, kLayoutBitmap);
    RestoreHidden(*this, frame, caption);
    return TRUE;
}

BOOL CHyperLayoutBar::FormatUndoTip(UINT command, int actionKind, CString* text)
{
    // A kind of 0 or below is refused before the cast to UINT, where -1 would turn into a very
    // large string id. On every FALSE the caller's text stays as it was.
    if ((command != ID_EDIT_UNDO && command != ID_EDIT_REDO) || actionKind <= 0 || !text)
        return FALSE;
    CString tip;
    if (!CToolBar::GetCommandTip(command, tip))
        return FALSE;
    *text = tip + " " + AfxLoadString(static_cast<UINT>(actionKind));
    return TRUE;
}

BOOL CHyperLayoutBar::GetButtonText(UINT id, CString* text)
{
    if (id != ID_EDIT_UNDO && id != ID_EDIT_REDO)
        return FALSE;
    // The active view of the main window's active frame must be a design view
    // with a top step on that side; else the command's own tip applies.
    auto* main = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    // In an MDI program this is the active child frame, in an SDI program the main frame itself,
    // so the same lookup serves both.
    CFrameWnd* frame = main ? main->GetActiveFrame() : nullptr;
    auto* view = frame ? DYNAMIC_DOWNCAST(CHyperView, frame->GetActiveView()) : nullptr;
    CHyperUndoState* state = view ? view->GetUndoState(id == ID_EDIT_REDO) : nullptr;
    return state ? FormatUndoTip(id, state->GetActionNameId(), text) : FALSE;
}

// --- CHyperScriptBar ----------------------------------------------------------------------

CHyperScriptBar::CHyperScriptBar() = default;

CHyperScriptBar::~CHyperScriptBar() = default;

BOOL CHyperScriptBar::CreateBar(CFrameWnd* frame, UINT captionId)
{
    const CString caption = LoadBar(captionId, kScriptCaption, kScriptButtons, kScriptBitmap);
    RestoreHidden(*this, frame, caption);
    return TRUE;
}

BOOL CHyperScriptBar::InitButtons()
{
    // The && chain fixes the order of creation; buttons made before a failing one are left in
    // place.
    return CreateBookmarkButton(kCmdBookmarkGroup, -1) && CreateIndentButton(kCmdIndentGroup, -1) &&
           CreateCommentButton(kCmdCommentGroup, -1) && CreateFindButton(kCmdFindGroup, -1);
}

BOOL CHyperScriptBar::CreateBookmarkButton(UINT command, int index)
{
    return CreateDropButton(m_bookmarkButton, command, index, 28172, kBookmarkCommands, 2);
}

BOOL CHyperScriptBar::CreateIndentButton(UINT command, int index)
{
    return CreateDropButton(m_indentButton, command, index, 28173, kIndentCommands, 1);
}

BOOL CHyperScriptBar::CreateCommentButton(UINT command, int index)
{
    return CreateDropButton(m_commentButton, command, index, 28174, kCommentCommands, 1);
}

BOOL CHyperScriptBar::CreateFindButton(UINT command, int index)
{
    return CreateDropButton(m_findButton, command, index, 28175, kFindCommands, 1);
}
