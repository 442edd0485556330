#pragma once
// The form designer's two bars that the form frames and the main window
// show: the layout bar (run or edit, script, properties, objects box, grid,
// anchor points, ruler, groups, update of mock-up objects) and the script
// bar (run or edit, script, member lists, breakpoints, and drop buttons for
// bookmarks, indentation, comments and find). Each is created hidden in its
// frame, which shows it; the user's button set comes back from the profile
// section named after the bar's caption.

#include "forms/views/DropToolBar.h"
#include "platform/core/CommandIds.h"

class CFrameWnd;

// The bars' control ids in the main window.
inline constexpr UINT kLayoutBarId = ID_VR_LAYOUT_BAR;
inline constexpr UINT kScriptBarId = ID_VR_SCRIPT_BAR;

class CHyperLayoutBar : public CDropLayoutBar {
    DECLARE_DYNAMIC(CHyperLayoutBar)
public:
    CHyperLayoutBar();
    ~CHyperLayoutBar() override;

    // After the bar's window exists: caption `captionId` (0: "Layout Bar",
    // string 27460), its buttons, the user's saved set; then hidden. TRUE.
    virtual BOOL CreateBar(CFrameWnd* frame, UINT captionId);
    // The undo and redo tips name the design view's next step; FALSE for any
    // other command or without such a step (the command's own tip applies).
    BOOL GetButtonText(UINT id, CString* text) override;

    // The undo (57643) or redo (57644) tip for a step of `actionKind` (the
    // string id naming it): the command's tip, a space and the kind's text.
    // FALSE for another command or a kind not above 0.
    static BOOL FormatUndoTip(UINT command, int actionKind, CString* text);
};

class CHyperScriptBar : public CDropToolBar {
    DECLARE_DYNAMIC(CHyperScriptBar)
public:
    CHyperScriptBar();
    ~CHyperScriptBar() override;

    // As the layout bar's, with caption 27458 "Script Bar" by default.
    virtual BOOL CreateBar(CFrameWnd* frame, UINT captionId);
    virtual BOOL CreateBookmarkButton(UINT command, int index);
    virtual BOOL CreateIndentButton(UINT command, int index);
    virtual BOOL CreateCommentButton(UINT command, int index);
    virtual BOOL CreateFindButton(UINT command, int index);
    // The four drop buttons; TRUE only when all of them were made (stops at the first failure).
    BOOL InitButtons() override;

    CCoolCombo m_bookmarkButton;
    CCoolCombo m_indentButton;
    CCoolCombo m_commentButton;
    CCoolCombo m_findButton;
};
