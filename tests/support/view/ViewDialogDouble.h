#pragma once
// A stand-in for the program's view dialogs while it lives: each question
// is recorded (by the host function's name, with its question text) and
// answered by the test's function for it, or as with no host.

#include "diagram/view/ViewDialogHost.h"
#include "support/model/DialogLog.h"

#include <functional>

namespace vtest {

class ViewDialogDouble : public CViewDialogHost, public DialogLog {
public:
    ViewDialogDouble() : m_previous(SetViewDialogHost(this)) {}
    ~ViewDialogDouble() override { SetViewDialogHost(m_previous); }
    ViewDialogDouble(const ViewDialogDouble&) = delete;
    ViewDialogDouble& operator=(const ViewDialogDouble&) = delete;

    std::function<CPrintDialog*(CModelPrintSource* view, ModelPrintSettings&)> printDialog;
    std::function<INT_PTR(int mode, CObList& proposals)> layoutProposals;
    std::function<BOOL()> layoutOptions;

    CPrintDialog* CreateModelPrintDialog(CModelPrintSource* view, ModelPrintSettings& settings) override
    {
        Ask("CreateModelPrintDialog", CString());
        return printDialog ? printDialog(view, settings) : nullptr;
    }
    INT_PTR ReviewLayoutProposals(CMessageView*, int mode, CObList& proposals) override
    {
        Ask("ReviewLayoutProposals", CString());
        return layoutProposals ? layoutProposals(mode, proposals) : static_cast<INT_PTR>(IDCANCEL);
    }
    BOOL EditLayoutOptions(CWnd*) override
    {
        Ask("EditLayoutOptions", CString());
        return layoutOptions ? layoutOptions() : FALSE;
    }

private:
    CViewDialogHost* m_previous;
};

} // namespace vtest
