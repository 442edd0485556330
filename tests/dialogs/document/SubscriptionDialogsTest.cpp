// The choice of a subscription's reference model.

#include "dialogs/document/SubscriptionDialogs.h"
#include "document/ModelTypes.h"
#include "platform/ui/TestDriver.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Filters = std::vector<std::pair<CString, CString>>;

// The filters of the file dialog that "Autre modèle..." opens for a model kind.
Filters OtherModelFilters(WORD kind)
{
    // Filled by the first lambda while the dialog runs. It stays empty if the button opens no file
    // dialog, which differs from the one-pair "*.*" list the test expects as the fallback.
    Filters shown;
    CUiTestDriver driver;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        shown = request.filters;
        // The default answer names no file, since only the request is of interest here.
        return CommonDialogAnswer{};
    });
    driver.OnDialog(CDialogAbonnement::IDD, [](CDialog& dialog) {
        CUiTestDriver::Click(dialog, CDialogAbonnement::IDC_OTHER_MODEL);
        CUiTestDriver::Click(dialog, IDCANCEL);
    });
    CStringList candidates;
    candidates.AddTail("/models/a.mcd");
    CDialogAbonnement dialog(candidates, 0, CString(), CString(), kind);
    dialog.DoModal();
    return shown;
}

} // namespace

TEST(SubscriptionDialogs, AnotherModelIsChosenAmongTheFilesOfTheModelsKind)
{
    const Filters everyFile{{"*.*", "*.*"}};
    // Has to be asked before the InstalledApplication below exists: without model templates kind 1
    // falls back to every file. After CreateAll the same call gives the "*.mcd" filter.
    EXPECT_EQ(OtherModelFilters(1), everyFile) << "no application, no template";

    vtest::InstalledApplication app;
    app.GetObjetTypes().CreateAll(&app);
    app.GetModelesTypes().CreateAll(&app);
    EXPECT_EQ(OtherModelFilters(1), (Filters{{"M.C.D (*.mcd)", "*.mcd"}}));
    EXPECT_EQ(OtherModelFilters(4), (Filters{{"Traitements (*.MGA)", "*.MGA"}}));
    EXPECT_EQ(OtherModelFilters(2), everyFile) << "a kind without documents";
}
