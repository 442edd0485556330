/*
 * Supplies the diagram view's progress, layout and print dialogs. The layout dialogs are run to
 * their end here, while the progress and print objects are handed to the caller to drive.
 */
#include "dialogs/WindowViewDialogHost.h"

#include "diagram/view/MessageView.h"
#include "dialogs/diagram/ArrangementDialogs.h"
#include "dialogs/diagram/DialogImpressionModele.h"
#include "dialogs/diagram/StyleDialogs.h"
#include "dialogs/general/ProgressDialog.h"

#include <memory>

CModelProgress* CWindowViewDialogHost::OpenProgress(CWnd* parent, UINT line1)
{
    return OpenProgressDialog(parent, line1);
}

INT_PTR CWindowViewDialogHost::ReviewLayoutProposals(CMessageView* view, int mode, CObList& proposals)
{
    // Without its pictures the wizard is not shown: the layout does not run.
    std::unique_ptr<CDialogArrangementSousModeles> wizard;
    // Building the wizard may throw, so it is separated from DoModal, which runs outside the try
    // block.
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
    // The dialog is allocated but not run, and nothing here keeps or frees it. It receives the
    // address of the settings, which must remain valid while it uses them.
    return new CDialogImpressionModele(view, &settings);
}
