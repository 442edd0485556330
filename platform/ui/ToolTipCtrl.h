#pragma once
// CToolTipCtrl: the tips that windows of a dialog show when the mouse rests
// on them. Each tool is a window with its text; while the control is active
// the window system shows the text over its tool, so there is no event to
// relay and no window of its own.

#include "platform/ui/Wnd.h"

#include <vector>

class CToolTipCtrl {
public:
    CToolTipCtrl() = default;
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;

    // Inactive until Activate. FALSE without a parent window.
    BOOL Create(CWnd* parent);
    // The tool's text replaces any it had; FALSE without a tool window.
    BOOL AddTool(CWnd* tool, const CString& text);
    // Shows (TRUE) or hides the tips of every tool.
    void Activate(BOOL activate);
    BOOL IsActive() const { return m_bActive; }
    // The text given to the tool, empty when it is none.
    CString GetToolText(const CWnd* tool) const;
    // The tip the tool's window shows now: its text while active, else empty.
    static CString GetShownTip(const CWnd* tool);

private:
    struct Tool {
        CWnd* window;
        CString text;
    };
    void Show(const Tool& tool) const;

    CWnd* m_pParent = nullptr;
    BOOL m_bActive = FALSE;
    std::vector<Tool> m_tools;
};
