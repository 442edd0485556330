// The small dialogs of the processing models driven through their windows:
// the kind of a link between two activities and the choice of an activity
// name among the model's processing-model types.

#include "dialogs/ProcessingDialogs.h"
#include "dialogs/WindowDialogHost.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

std::vector<std::string> Lines(CDialog& d, UINT id)
{
    auto* list = static_cast<CListBox*>(d.GetDlgItem(id));
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.emplace_back(text.GetString());
    }
    return lines;
}

void AddType(CMessageDoc& doc, const char* name, const char* activityName)
{
    auto* type = new CModeleTraitement;
    type->SetName(name);
    type->SetActivityName(activityName);
    doc.GetProcessingTemplates()->AddOnce(type);
}

} // namespace

// The host presets the kind and the box, and gives back what OK took; the
// picture is the dialog as it opens on a flow.
TEST(ActivityLinkKindDialog, PresetComesBackAsChosenOnOkAndCancelGivesNothing)
{
    CWindowDialogHost host;
    struct Case {
        BOOL preset;
        UINT clicked; // the radio clicked, 0 for none
        BOOL tick;
        UINT button;
        BOOL answer, flow, dontShow;
    };
    const Case cases[] = {
        {FALSE, 0, FALSE, IDOK, TRUE, FALSE, FALSE},
        {TRUE, 0, FALSE, IDOK, TRUE, TRUE, FALSE},
        {FALSE, CDialogTraceLien::IDC_FLOW, TRUE, IDOK, TRUE, TRUE, TRUE},
        {TRUE, CDialogTraceLien::IDC_CHAINING, TRUE, IDCANCEL, FALSE, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        CUiTestDriver driver;
        BOOL checkedFlow = -1, checkedBox = -1;
        driver.OnDialog(CDialogTraceLien::IDD, [&](CDialog& d) {
            checkedFlow = d.IsDlgButtonChecked(CDialogTraceLien::IDC_FLOW) == BST_CHECKED;
            EXPECT_EQ(d.IsDlgButtonChecked(CDialogTraceLien::IDC_CHAINING) == BST_CHECKED, !checkedFlow);
            checkedBox = d.IsDlgButtonChecked(CDialogTraceLien::IDC_DONT_SHOW) == BST_CHECKED;
            if (&c == &cases[1]) {
                std::string why;
                EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20110.png", 96, 60, &why)) << why;
            }
            if (c.clicked)
                CUiTestDriver::Click(d, c.clicked);
            if (c.tick)
                CUiTestDriver::Click(d, CDialogTraceLien::IDC_DONT_SHOW);
            CUiTestDriver::Click(d, c.button);
        });
        BOOL flow = c.preset, dontShow = FALSE;
        EXPECT_EQ(host.ChooseActivityLinkKind(nullptr, flow, dontShow), c.answer);
        EXPECT_EQ(checkedFlow, c.preset);
        EXPECT_FALSE(checkedBox);
        EXPECT_EQ(flow, c.flow);
        EXPECT_EQ(dontShow, c.dontShow);
    }
}

// Only types with an activity name are offered, sorted; the current text
// selects the first line it begins (any case); OK gives the selected line,
// or nothing when none is.
TEST(ActivityTypeChoiceDialog, OffersNamedActivitiesAndSelectsByTheCurrentText)
{
    CMessageDoc doc;
    AddType(doc, "Organisationnel", "PROC");
    AddType(doc, "Sans activité", "");
    AddType(doc, "Conceptuel", "OPE");
    AddType(doc, "Logique", "Oper");

    struct Case {
        const char* current;
        const char* selected; // "" for none
        bool pressOkAfterClearing;
        const char* chosen;
    };
    const Case cases[] = {
        {"oper", "Oper", false, "Oper"},
        {"PROC", "PROC", false, "PROC"},
        {"op", "OPE", false, "OPE"},
        {"TACHE", "", false, ""},
        {"PROC", "PROC", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        CUiTestDriver driver;
        CString selected = "?";
        driver.OnDialog(CDialogSelectionTypeActivite::IDD, [&](CDialog& d) {
            EXPECT_EQ(Lines(d, CDialogSelectionTypeActivite::IDC_ACTIVITY_NAMES),
                      (std::vector<std::string>{"OPE", "Oper", "PROC"}));
            auto* list = static_cast<CListBox*>(d.GetDlgItem(CDialogSelectionTypeActivite::IDC_ACTIVITY_NAMES));
            selected.Empty();
            if (list->GetCurSel() >= 0)
                list->GetText(list->GetCurSel(), selected);
            if (&c == &cases[0]) {
                std::string why;
                EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20117.png", 96, 60, &why)) << why;
            }
            if (c.pressOkAfterClearing)
                list->SetCurSel(-1);
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogSelectionTypeActivite dialog(&doc);
        dialog.m_strChosen = c.current;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_STREQ(selected, c.selected);
        EXPECT_STREQ(dialog.m_strChosen, c.chosen);
    }
}
