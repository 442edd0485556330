#pragma once
// Message boxes as core code reaches them. Model code runs without windows:
// it calls AfxMessageBox, and whoever installed a handler answers — the user
// interface shows a real box, a test driver answers and records. Without a
// handler, the default button is answered and the text is logged.

#include "platform/core/String.h"

#include <functional>
#include <vector>

enum : UINT {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_TYPEMASK = 0x000F,
    MB_ICONHAND = 0x0010,
    MB_ICONSTOP = MB_ICONHAND,
    MB_ICONERROR = MB_ICONHAND,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONWARNING = MB_ICONEXCLAMATION,
    MB_ICONASTERISK = 0x0040,
    MB_ICONINFORMATION = MB_ICONASTERISK,
    MB_ICONMASK = 0x00F0,
    MB_DEFBUTTON1 = 0x0000,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
    MB_DEFMASK = 0x0F00,
    MB_APPLMODAL = 0x0000,
    MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
    CString text;
    CString caption; // empty: the program's name
    UINT type = MB_OK;
    UINT helpId = 0;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Installs a handler and returns the previous one (empty for the default).
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);
int MessageBoxWithCaption(const CString& text, const CString& caption, UINT type = MB_OK);

// The short sound of a refused action. Headless nothing plays; the user
// interface installs the handler that plays it, a test one that counts.
using BeepHandler = std::function<void(UINT)>;
BeepHandler SetBeepHandler(BeepHandler handler);
BOOL MessageBeep(UINT type);

// The ids of the buttons of `type`, in their order on screen.
std::vector<int> MessageBoxButtons(UINT type);
// The id of the button that MB_DEFBUTTONn selects among the buttons of `type`.
int DefaultMessageBoxAnswer(UINT type);

// Answers every message box while it lives, in place of the installed
// handler, and keeps each request in order; unless told otherwise it answers
// the box's default button. Tests use it, and the window test driver.
class CMessageBoxRecorder {
public:
    CMessageBoxRecorder();
    ~CMessageBoxRecorder();
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    void AnswerMessageBoxes(MessageBoxHandler answer) { m_answer = std::move(answer); }
    const std::vector<MessageBoxRequest>& MessageBoxes() const { return m_boxes; }

private:
    MessageBoxHandler m_answer;
    std::vector<MessageBoxRequest> m_boxes;
    MessageBoxHandler m_previous;
};
