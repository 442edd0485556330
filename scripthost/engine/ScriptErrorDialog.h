#pragma once
// The modal dialog that tells the user about a script error and asks how to
// go on. The template decides the flavour: 28248 for an error while the
// script runs (Continue, End, Debug), 28249 for one found while its text is
// compiled (End only). The modal run answers the id of the button pressed
// (Continue, End, Debug) or the framework's cancel result.

#include "platform/ui/Dialog.h"

class CHHScriptErrorDialog : public CDialog {
public:
    enum : UINT { IDD_RUNTIME = 28248, IDD_SYNTAX = 28249 };
    enum : UINT { IDC_MESSAGE = 28260, IDC_CONTINUE = 28262, IDC_END = 28263, IDC_DEBUG = 28264 };

    explicit CHHScriptErrorDialog(UINT templateId, CWnd* parent = nullptr);

    // The flags are kept before the window exists and applied at each data
    // exchange; a button the template lacks is left alone.
    void SetNoContinue(BOOL noContinue);
    void SetNoDebug(BOOL noDebug);

    CString m_strMessage;
    BOOL m_bNoContinue = FALSE;
    BOOL m_bNoDebug = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnContinue();
    void OnEnd();
    void OnDebug();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyFlags();
};
