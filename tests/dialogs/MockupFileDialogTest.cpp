// The choice of a mock-up file for a processing model's mock-up object: the
// model selection dialog on mock-ups, under the caption asked for, giving the
// full path typed or chosen.

#include "dialogs/WindowDiagramDialogHost.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(MockupFileDialog, GivesTheTypedMockupPathUnderTheCaptionAsked)
{
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    vtest::TempDir dir;
    const std::string file = dir.File("client.maq");
    std::ofstream(file) << "x";
    CUiTestDriver driver;
    CWindowDiagramDialogHost host;
    using D = CDialogSelectionModele;

    struct Case {
        UINT caption;
        int how;
        BOOL chosen;
    };
    for (const Case& c : {Case{kIdsChooseMockup, IDOK, TRUE}, Case{0, IDOK, TRUE}, Case{kIdsChooseMockup, IDCANCEL, FALSE}}) {
        CString title;
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            title = d.GetWindowText();
            // Typed without its extension: the mock-up's is added.
            d.GetDlgItem(D::IDC_PATH)->SetWindowText(CString::FromAnsi(dir.File("client").c_str()));
            CUiTestDriver::Click(d, c.how);
        });
        CString path = "unchanged";
        EXPECT_EQ(host.ChooseMockupFile(nullptr, c.caption, path), c.chosen);
        EXPECT_EQ(path, c.chosen ? CString::FromAnsi(file.c_str()) : CString("unchanged"));
        if (c.caption)
            EXPECT_EQ(title, AfxLoadString(c.caption));
        else
            EXPECT_NE(title, AfxLoadString(kIdsChooseMockup));
    }
}
