// The design view's side of the form script: a design only collects the
// script's directives, and a run-time error is shown in the error dialog,
// whose End brings the design back with the failing procedure to edit.

#include "forms/views/HyperView.h"

#include "forms/kit/HyperViewOb.h"

#include "scripthost/engine/ScriptContext.h"
#include "scripthost/engine/ScriptErrorDialog.h"

#include "platform/core/File.h"

BOOL CHyperView::CompileScript(BOOL run)
{
    if (run)
        return CHyperRunView::CompileScript(TRUE);
    ShutdownScript(FALSE);
    CollectScriptDirectives(nullptr);
    return TRUE;
}

void CHyperView::ShowScriptErrorDialog(BOOL noMessage, LONG line, LONG bodyLine, const CString& objectCode,
                                       UINT eventId, const CString& text)
{
    (void)noMessage;
    m_bEndRequested = FALSE;
    CHHScriptErrorDialog dialog(CHHScriptErrorDialog::IDD_RUNTIME, this);
    dialog.m_strMessage = text;
    if (AreNamedItemsBound()) {
        dialog.SetNoDebug(!RegisterScriptDebugger(nullptr));
    } else {
        dialog.SetNoContinue(TRUE);
        dialog.SetNoDebug(TRUE);
    }
    switch (dialog.DoModal()) {
    case CHHScriptErrorDialog::IDC_CONTINUE:
        // EndRun does nothing this time: the run goes on.
        m_bEndRequested = TRUE;
        break;
    case CHHScriptErrorDialog::IDC_END:
        if (!IsRunOnlyView())
            SetPendingError(static_cast<int>(bodyLine), objectCode, static_cast<int>(eventId), text);
        AbortRun(AreNamedItemsBound());
        break;
    case CHHScriptErrorDialog::IDC_DEBUG:
        m_bEndRequested = TRUE;
        if (CScriptContext* context = GetScriptContext())
            ShowScriptErrorInDebugger(context, static_cast<ULONG>(line), 0, 0);
        break;
    default:
        break;
    }
}

void CHyperView::CollectScriptDirectives(const char* text)
{
    m_scriptDirectives.RemoveAll();
    // Written as a run would write them, then read back line by line; the
    // line counts and segments of a run are left as they were.
    const int segments = GetCodeSegmentCount();
    CMemFile written;
    AppendDeclarations(&written, nullptr);
    AppendGeneralSection(text, &written, nullptr);
    SetScriptLines(0, 0);
    while (GetCodeSegmentCount() > segments)
        m_codeSegments.pop_back();
    const std::vector<BYTE>& data = written.Data();
    const CString all(reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()));
    int start = 0;
    while (start < all.GetLength()) {
        int end = all.Find('\n', start);
        if (end < 0)
            end = all.GetLength();
        CString line = all.Mid(start, end - start);
        if (line.GetLength() > 0 && line[line.GetLength() - 1] == '\r')
            line = line.Left(line.GetLength() - 1);
        if (line.Left(3) == "'$$")
            m_scriptDirectives.Add(line.Mid(3));
        start = end + 1;
    }
}
