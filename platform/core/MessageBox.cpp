/*
 * Routes message boxes and beeps to one replaceable handler each, and falls back to a default when
 * no handler is installed. Both public box functions build a request and pass it through Show, so
 * a handler sees them alike. Setting a handler returns the former one, which lets
 * CMessageBoxRecorder take over for its lifetime and then put the former back.
 */
#include "platform/core/MessageBox.h"

#include <cstdio>
#include <vector>

namespace {

MessageBoxHandler& CurrentHandler()
{
    // Built on first use, so a handler can be installed even during static initialisation of
    // another source file.
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

std::vector<int> MessageBoxButtons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

namespace {

int Show(const MessageBoxRequest& request)
{
    if (const auto& handler = CurrentHandler())
        return handler(request);
    std::fprintf(stderr, "[message] %s\n", request.text.ToUtf8().c_str());
    return DefaultMessageBoxAnswer(request.type);
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

int DefaultMessageBoxAnswer(UINT type)
{
    const std::vector<int> buttons = MessageBoxButtons(type);
    // MB_DEFBUTTON2 gives index 1, so MB_YESNO answers IDNO; MB_DEFBUTTON3 gives 2, past its two
    // buttons, and falls back to IDYES.
    const size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int AfxMessageBox(const CString& text, UINT type, UINT helpId)
{
    return Show(MessageBoxRequest{text, CString(), type, helpId});
}

int MessageBoxWithCaption(const CString& text, const CString& caption, UINT type)
{
    return Show(MessageBoxRequest{text, caption, type, 0});
}

namespace {

BeepHandler& CurrentBeepHandler()
{
    static BeepHandler handler;
    return handler;
}

} // namespace

BeepHandler SetBeepHandler(BeepHandler handler)
{
    BeepHandler previous = std::move(CurrentBeepHandler());
    CurrentBeepHandler() = std::move(handler);
    return previous;
}

BOOL MessageBeep(UINT type)
{
    if (const auto& handler = CurrentBeepHandler())
        handler(type);
    return TRUE;
}

CMessageBoxRecorder::CMessageBoxRecorder()
    : m_previous(SetMessageBoxHandler([this](const MessageBoxRequest& request) {
          m_boxes.push_back(request);
          return m_answer ? m_answer(request) : DefaultMessageBoxAnswer(request.type);
      }))
{
}

// Recorders that overlap must go in reverse order of creation, since each restores whatever
// handler it found.
CMessageBoxRecorder::~CMessageBoxRecorder() { SetMessageBoxHandler(std::move(m_previous)); }
