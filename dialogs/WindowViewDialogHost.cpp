#include "dialogs/WindowViewDialogHost.h"

#include "diagram/view/MessageView.h"
#include "dialogs/diagram/ArrangementDialogs.h"
#include "dialogs/diagram/DialogImpressionModele.h"
#include "dialogs/diagram/StyleDialogs.h"
#include "dialogs/workspace/WorkspaceDialogs.h"

#include <memory>

namespace {

// The workspace's progress dialog behind the model's progress interface.
class CProgressWindow : public CModelProgress {
public:
    CProgressWindow(CWnd* parent, UINT line1) : m_dialog(parent, line1) {}
    void SetLine(int line, const CString& text) override
    {
        if (line < 0 || line >= 4)
            return;
        m_dialog.m_strLines[static_cast<size_t>(line)] = text;
        if (m_dialog.GetSafeHwnd())
            m_dialog.SetDlgItemText(static_cast<int>(ProgressDialog::IDC_LINE1) + line, text);
    }

private:
    ProgressDialog m_dialog;
};

} // namespace

CModelProgress* CWindowViewDialogHost::OpenProgress(CWnd* parent, UINT line1)
{
    return new CProgressWindow(parent, line1);
}

INT_PTR CWindowViewDialogHost::ReviewLayoutProposals(CMessageView* view, int mode, CObList& proposals)
{
    // Without its pictures the wizard is not shown: the layout does not run.
    std::unique_ptr<CDialogArrangementSousModeles> wizard;
    try {
        wizard = std::make_unique<CDialogArrangementSousModeles>(mode, proposals, view, view);
    } catch (const CResourceException&) {
        return IDCANCEL;
    }
    return wizard->DoModal();
}

BOOL CWindowViewDialogHost::EditLayoutOptions(CWnd* parent)
{
    CDialogArrangementAuto dialog(parent);
    return dialog.DoModal() == IDOK;
}

CPrintDialog* CWindowViewDialogHost::CreateModelPrintDialog(CModelPrintSource* view, ModelPrintSettings& settings)
{
    return new CDialogImpressionModele(view, &settings);
}
