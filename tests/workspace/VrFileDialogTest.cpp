// The open dialog whose read-only box adds to the workspace: its text, the
// answer read through the read-only flag, and a template's widened box.

#include "workspace/VrFileDialog.h"

#include "platform/draw/ResourcePictures.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// Each pass runs the dialog with the box ticked or left clear, and the driver stands in for the
// user by returning the answer built in the callback.
TEST(VrFileDialog, TheWorkspaceBoxAnswersThroughTheReadOnlyFlag)
{
    vtest::TempDir folder;
    const CString path = CString(folder.File("a.mcd").c_str());
    vtest::WriteAll(folder.File("a.mcd"), "x");
    for (const BOOL ticked : {TRUE, FALSE}) {
        CUiTestDriver driver;
        driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths.push_back(path);
            // The tick counts only when the dialog asked for the box. Without the box the TRUE
            // pass would answer FALSE and fail at GetReadOnlyPref.
            answer.readOnly = ticked && request.readOnlyBox;
            return answer;
        });
        CVrFileDialog dialog(TRUE, "mcd", nullptr, OFN_FILEMUSTEXIST, "Modèles (*.mcd)|*.mcd||");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(driver.CommonDialogs().size(), 1u);
        const CommonDialogRequest& asked = driver.CommonDialogs()[0];
        EXPECT_TRUE(asked.readOnlyBox);
        EXPECT_EQ(asked.readOnlyText, CString("Inclure dans l'espace de travail"));
        EXPECT_EQ(dialog.GetReadOnlyPref(), ticked);
        EXPECT_EQ(dialog.GetPathName(), path);
    }
    EXPECT_TRUE(CVrFileDialog(TRUE).IsKindOf(RUNTIME_CLASS(CFileDialog)));
}

TEST(VrFileDialog, ATemplatesBoxTakesTheTextAndGrowsToTheRight)
{
    constexpr UINT kTemplate = 1536; // an old-style file dialog with the read-only box
    CUiTestDriver driver;
    CRect before, after;
    CString text;
    // The plain dialog gives the template's box as it is.
    driver.OnDialog(kTemplate, [&](CDialog& d) {
        // The box exists only while the dialog runs, so it is measured here, before the cancel
        // ends DoModal.
        d.GetDlgItem(IDC_READ_ONLY)->GetWindowRect(&before);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The two handlers stand in the order of the DoModal calls below: the first fills before, this
    // one fills after and text.
    driver.OnDialog(kTemplate, [&](CDialog& d) {
        CWnd* box = d.GetDlgItem(IDC_READ_ONLY);
        box->GetWindowRect(&after);
        text = box->GetWindowText();
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CFileDialog plain(TRUE, nullptr, nullptr, OFN_ENABLETEMPLATE);
    plain.m_ofn.lpTemplateName = MAKEINTRESOURCE(kTemplate);
    EXPECT_EQ(plain.DoModal(), IDCANCEL);
    CVrFileDialog dialog(TRUE, nullptr, nullptr, OFN_ENABLETEMPLATE);
    // The template name has to be in m_ofn before DoModal, and OFN_ENABLETEMPLATE is what makes it
    // count.
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(kTemplate);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(text, CString("Inclure dans l'espace de travail"));
    // Window rectangles are in screen coordinates, so equal left and top edges with a greater
    // width mean that only the right edge moved.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.Width(), before.Width() + CVrFileDialog::kBoxWidening);
    EXPECT_EQ(after.Height(), before.Height());
}
