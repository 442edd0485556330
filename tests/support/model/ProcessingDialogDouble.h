#pragma once
// A stand-in for the program's processing dialogs while it lives: each question
// is recorded (by the host function's name, with its question text) and
// answered by the test's function for it, or as with no host.

#include "objects/conceptual/ProcessingDialogHost.h"
#include "support/model/DialogLog.h"

#include <functional>

namespace vtest {

class ProcessingDialogDouble : public CProcessingDialogHost, public DialogLog {
public:
    ProcessingDialogDouble() : m_previous(SetProcessingDialogHost(this)) {}
    ~ProcessingDialogDouble() override { SetProcessingDialogHost(m_previous); }
    ProcessingDialogDouble(const ProcessingDialogDouble&) = delete;
    ProcessingDialogDouble& operator=(const ProcessingDialogDouble&) = delete;

    std::function<BOOL(BOOL& flow, BOOL& dontShowAgain)> activityLinkKind;
    std::function<BOOL(CListModelesTraitement& standard, CMessageDoc* current, BOOL standardEditable)>
        processingTemplates;
    std::function<BOOL(StateChoice&)> stateChoice;
    // The decomposition of a figure's object (no function: FALSE).
    std::function<BOOL(CMessageDoc* document, CFigure* figure, DecompositionChoice&)> decomposition;

    BOOL ChooseState(CDiagramState*, StateChoice& choice) override
    {
        Ask("ChooseState", choice.object);
        return stateChoice ? stateChoice(choice) : FALSE;
    }
    BOOL ChooseActivityLinkKind(CWnd*, BOOL& flow, BOOL& dontShowAgain) override
    {
        Ask("ChooseActivityLinkKind", CString());
        return activityLinkKind ? activityLinkKind(flow, dontShowAgain) : FALSE;
    }
    BOOL EditProcessingTemplates(CWnd*, CListModelesTraitement& standard, CMessageDoc* current, BOOL standardEditable,
                                 CFile*&) override
    {
        Ask("EditProcessingTemplates", CString());
        return processingTemplates ? processingTemplates(standard, current, standardEditable) : FALSE;
    }
    BOOL ChooseDecomposition(CWnd*, CMessageDoc* document, CFigure* figure, DecompositionChoice& choice) override
    {
        Ask("ChooseDecomposition", CString());
        return decomposition ? decomposition(document, figure, choice) : FALSE;
    }

private:
    CProcessingDialogHost* m_previous;
};

} // namespace vtest
