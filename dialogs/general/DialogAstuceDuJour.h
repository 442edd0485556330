#pragma once
// The tip of the day: one tip of the tips file at a time, the next one at
// each opening, and the switch that shows the window at start-up. The base
// library's ExecAstuceOnDay reaches it once Install has run.

#include "platform/ui/Dialog.h"

#include <vector>

class CDialogAstuceDuJour : public CDialog {
public:
    enum { IDD = 5099 };
    enum : UINT { IDC_TIP = 8750, IDC_SHOW_AT_START = 8950, IDC_NEXT = 8800 };
    // A tips file holds one tip per line; empty lines are skipped. The file
    // is read up to these bounds.
    static constexpr int kMaxTips = 1000;
    static constexpr UINT kMaxFileBytes = 1024 * 1024;

    // `tips` must not be empty.
    CDialogAstuceDuJour(std::vector<CString> tips, CWnd* parent = nullptr);

    // The tips of the file, in file order; none when it cannot be read.
    static std::vector<CString> ReadTips(const CString& path);
    // The base library's entry: shows the tips of `directory` + the tips
    // file's name, owned by `window`; FALSE without a window when there is none.
    static BOOL Show(void* window, LPCTSTR applicationName, LPCTSTR directory, LPCTSTR profileName);
    // Makes ExecAstuceOnDay show this window.
    static void Install();

    int GetCurrentTip() const { return m_nCurrent; }

protected:
    BOOL OnInitDialog() override;
    // Closing either way keeps the switch and moves on to the next tip.
    void OnOK() override;
    void OnCancel() override { OnOK(); }
    void OnNext();
    void ShowCurrent();

    std::vector<CString> m_tips;
    int m_nCurrent = 0;

    DECLARE_MESSAGE_MAP()
};
