#pragma once
// One way for a command to end on a failure: the user is told in a message
// box, and an abandoned operation (CUserException) says nothing more, the
// user having been told already or having chosen to stop.

#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/core/String.h"

#include <exception>
#include <functional>

inline void RunReportingFailure(const std::function<void()>& work)
{
    try {
        work();
    } catch (const CUserException&) {
    } catch (const CException& error) {
        error.ReportError(MB_OK | MB_ICONSTOP);
    } catch (const std::exception& error) {
        AfxMessageBox(CString::FromUtf8(error.what()), MB_OK | MB_ICONSTOP);
    }
}
