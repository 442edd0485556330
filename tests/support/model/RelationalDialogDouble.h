/*
 * Puts a scripted host in place of the real relational dialogs, so that code asking the user
 * something runs without a window. Each override logs first, then forwards to its std::function
 * member, leaving out the parent window; an empty member gives a fixed refusal. Instances nest
 * like a stack: each holds the host it displaced, so the last one built must be the first
 * destroyed.
 */
#pragma once
// A stand-in for the program's relational dialogs while it lives: each question
// is recorded (by the host function's name, with its question text) and
// answered by the test's function for it, or as with no host.

#include "objects/relational/RelationalDialogHost.h"
#include "support/model/DialogLog.h"

#include <functional>

namespace vtest {

class RelationalDialogDouble : public CRelationalDialogHost, public DialogLog {
public:
    // Both bases are built before this initializer runs, so the log is ready once the host can be
    // called.
    RelationalDialogDouble() : m_previous(SetRelationalDialogHost(this)) {}
    ~RelationalDialogDouble() override { SetRelationalDialogHost(m_previous); }
    // A copy would restore the same previous host a second time.
    RelationalDialogDouble(const RelationalDialogDouble&) = delete;
    RelationalDialogDouble& operator=(const RelationalDialogDouble&) = delete;

    std::function<INT_PTR(const CString& question, TablePasteChoices&)> tablePaste;
    std::function<LONG(CMessageObject* deleted, CObList& attached)> deleteAttached;
    std::function<CDataItem*(CDataItem* deleted, CObList& candidates)> mergeAttribute;
    std::function<BOOL(const CString& first, const CString& second, BOOL& all)> copyDefinition;
    std::function<BOOL(CVueSQL* view, CFigure* viewFigure, CDiagramState* diagramView)> sqlViewWizard;

    INT_PTR AskTablePaste(const CString& question, TablePasteChoices& choices) override
    {
        Ask("AskTablePaste", question);
        // With no function set, `choices` stays as the caller filled it.
        return tablePaste ? tablePaste(question, choices) : static_cast<INT_PTR>(IDCANCEL);
    }
    LONG AskDeleteAttached(CMessageObject* deleted, CObList& attached) override
    {
        Ask("AskDeleteAttached", CString());
        return deleteAttached ? deleteAttached(deleted, attached) : kKeepAttached;
    }
    CDataItem* ChooseMergeAttribute(CDataItem* deleted, CObList& candidates) override
    {
        Ask("ChooseMergeAttribute", CString());
        return mergeAttribute ? mergeAttribute(deleted, candidates) : nullptr;
    }
    BOOL AskCopyAttributeDefinition(CWnd*, const CString& first, const CString& second, BOOL& all) override
    {
        // Only the first text is logged; `second` reaches the test through copyDefinition alone.
        Ask("AskCopyAttributeDefinition", first);
        return copyDefinition ? copyDefinition(first, second, all) : FALSE;
    }
    BOOL RunSqlViewWizard(CWnd*, CVueSQL* view, CFigure* viewFigure, CDiagramState* diagramView) override
    {
        Ask("RunSqlViewWizard", CString());
        return sqlViewWizard ? sqlViewWizard(view, viewFigure, diagramView) : FALSE;
    }

private:
    CRelationalDialogHost* m_previous;
};

} // namespace vtest
