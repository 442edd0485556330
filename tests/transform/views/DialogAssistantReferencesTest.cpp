// The references assistant: its choices come from the profile and go back
// to it on OK, and reach the model through the dialog host.

#include "transform/views/WindowTransformDialogHost.h"
#include "transform/views/DialogAssistantReferences.h"
#include "platform/core/Profile.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using D = CDialogAssistantReferences;

// The radio button checked, 0 when none.
UINT CheckedMatch(CDialog& d)
{
    for (UINT id : {D::IDC_PREFIXES, D::IDC_SUFFIXES, D::IDC_NO_AFFIX})
        if (d.IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    return 0;
}

TEST(ReferencesAssistant, ShowsTheProfilesChoicesAndKeepsTheNewOnesOnOk)
{
    // Being the first local, it is destroyed last, so the driver and both dialogs have gone before
    // the settings do.
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    const CString section = GetDLLText(16384);
    UINT shown = 0;
    UINT keepShown = 0;
    CString caption;
    // The handler runs later, inside DoModal, when this call's parameters no longer exist, so
    // choose, keep and button are captured by value. It reads the controls before changing them:
    // shown and keepShown are what the dialog opened with, not the new choice.
    auto answer = [&](UINT choose, UINT keep, int button) {
        driver.OnDialog(D::IDD, [&, choose, keep, button](CDialog& d) {
            shown = CheckedMatch(d);
            keepShown = d.IsDlgButtonChecked(D::IDC_KEEP_CODES);
            d.GetWindowText(caption);
            d.CheckRadioButton(D::IDC_PREFIXES, D::IDC_NO_AFFIX, static_cast<int>(choose));
            d.CheckDlgButton(D::IDC_KEEP_CODES, keep);
            CUiTestDriver::Click(d, button);
        });
    };

    // An empty profile: neither affix, names kept.
    answer(D::IDC_PREFIXES, BST_UNCHECKED, IDOK);
    D first(D::kLoadAndStore);
    ASSERT_EQ(IDOK, first.DoModal());
    EXPECT_EQ(CString("Assistant de reverse de références"), caption);
    EXPECT_EQ(D::IDC_NO_AFFIX, shown);
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), keepShown);
    EXPECT_EQ(0, first.m_nMatch);
    EXPECT_FALSE(first.m_bKeepCodes);
    // The fallback 9 is a value the dialog does not store here, so reading 0 proves that OK wrote
    // the entry. A missing entry would give 9.
    EXPECT_EQ(0u, CProfile::GetProfileInt(section, GetDLLText(16382), 9));
    EXPECT_EQ(0u, CProfile::GetProfileInt(section, GetDLLText(16383), 9));

    // The next one starts there; Cancel keeps nothing.
    answer(D::IDC_SUFFIXES, BST_CHECKED, IDCANCEL);
    D second(D::kLoadAndStore);
    EXPECT_EQ(IDCANCEL, second.DoModal());
    // Prefixes and an unticked box differ from the empty profile's state, so they can only come
    // from what the first dialog stored.
    EXPECT_EQ(D::IDC_PREFIXES, shown);
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), keepShown);
    EXPECT_EQ(0u, CProfile::GetProfileInt(section, GetDLLText(16382), 9));

    // Through the host: the values come back as chosen, and are kept.
    CWindowTransformDialogHost host;
    // Both start values differ from the expected 1 and TRUE, so the checks below show that the
    // host filled them in.
    int match = -1;
    BOOL keepCodes = FALSE;
    answer(D::IDC_SUFFIXES, BST_CHECKED, IDOK);
    ASSERT_TRUE(host.AskReverseReferences(nullptr, match, keepCodes));
    EXPECT_EQ(1, match);
    EXPECT_TRUE(keepCodes);
    EXPECT_EQ(1u, CProfile::GetProfileInt(section, GetDLLText(16382), 9));
    answer(D::IDC_NO_AFFIX, BST_CHECKED, IDCANCEL);
    EXPECT_FALSE(host.AskReverseReferences(nullptr, match, keepCodes));
    // The host's dialog opened on the suffixes stored as 1 by the previous OK.
    EXPECT_EQ(D::IDC_SUFFIXES, shown);
}

TEST(ReferencesAssistant, LooksAsReviewed)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        std::string why;
        // An EXPECT lets the handler go on after a mismatch. An ASSERT would return before the
        // Cancel click and leave DoModal running.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-20212.png",
                                                    96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D(D::kLoadAndStore).DoModal();
}

} // namespace
