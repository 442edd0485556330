#pragma once
// What the program installs for the model, made for a test: style tables and
// a frame host, each installed while it lives.

#include "diagram/FrameHost.h"
#include "diagram/StyleTables.h"
#include "platform/core/Collections.h"

namespace vtest {

// Style tables installed as the application's.
class InstalledStyleTables : public CStyleTables {
public:
    InstalledStyleTables() : m_previous(SetStyleTables(this)) {}
    ~InstalledStyleTables() { SetStyleTables(m_previous); }

private:
    CStyleTables* m_previous;
};

// A frame that keeps the bubble's lines and the tracking state, and has no window.
class BubbleFrame : public CFrameHost {
public:
    BubbleFrame() : m_previous(SetFrameHost(this)) {}
    ~BubbleFrame() override { SetFrameHost(m_previous); }

    void ClearBubbleLines() override { lines.RemoveAll(); }
    void AddBubbleLine(const CString& text) override { lines.AddTail(text); }
    void ShowBubbleAt(int, int, const CString&) override {}
    void HideBubbleWindow() override {}
    CWnd* GetBubbleWindow() override { return nullptr; }
    BOOL IsBubbleTracking() const override { return tracking; }
    void SetBubbleTracking(BOOL value) override { tracking = value; }
    void EndBubbleTracking() override
    {
        lines.RemoveAll();
        tracking = FALSE;
    }

    CStringList lines;
    BOOL tracking = FALSE;

private:
    CFrameHost* m_previous;
};

} // namespace vtest
