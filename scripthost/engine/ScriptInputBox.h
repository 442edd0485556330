#pragma once
// The modal dialog behind a script's InputBox: the prompt, a one-line text
// that opens holding the default text, and OK or Cancel. The text is the
// template's first tab stop: the dialog opens with the focus there and the
// default text selected, so that what the user types replaces it. The
// caption is the script's title, or the program's name when the script gives
// none, as the program's message boxes choose theirs.

#include "platform/ui/Dialog.h"

class CScriptInputBox : public CDialog {
public:
    enum : UINT { IDD = 28247 };
    enum : UINT { IDC_PROMPT = 28268, IDC_TEXT = 28269 };

    CScriptInputBox(const CString& prompt, const CString& title, const CString& defaultText, CWnd* parent = nullptr);

    CString m_strPrompt;
    CString m_strTitle;
    // The default text going in, what the user typed once OK was pressed.
    CString m_strText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
