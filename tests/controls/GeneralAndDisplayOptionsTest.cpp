// The general options sheet (refusals, the file dialog, the command that
// stores the record) and the display options dialog (scopes, the tips
// switch, what OK applies).

#include "diagram/VuePartielle.h"
#include "dialogs/options/DialogOptionsAffichage.h"
#include "dialogs/options/DialogOptionsGenerales.h"
#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsAffichage.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The control that has the focus once the window system has moved it.
int FocusId(UINT expected)
{
    // The result of the wait is ignored and the focus is read again afterwards. A control that
    // never gets it therefore shows up in the caller's check as the wrong id, or as 0 when no
    // window has the focus.
    CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == static_cast<int>(expected); }, 300);
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

// Used in two roles: it tells the driver which property sheet a handler belongs to, and it selects
// the page inside that sheet.
constexpr UINT kGeneralPage = 25722;
constexpr UINT kSavePage = 26034;

} // namespace

TEST(GeneralOptions, EmptyEditorPathIsRefusedWhileItsPageIsInFront)
{
    // Declared before the driver and the sheet, so it is destroyed after both of them.
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDialogOptionsGenerales sheet;
    // Both paths need a value at the start, because an empty one is refused. Only the field under
    // test is emptied later, so the messages counted come from that field.
    sheet.m_ongletGeneral.m_strTextEditor = "/usr/bin/editor";
    sheet.m_ongletDocumentation.m_strWordProcessor = "/usr/bin/writer";
    int focusId = 0;
    CPropertyPage* activeAfter = nullptr;
    // The handler runs inside DoModal below. The locals it captures by reference are therefore
    // filled in by the time the checks after DoModal read them.
    driver.OnPropertySheet(kGeneralPage, [&](CPropertySheet& s) {
        CPropertyPage* page = CUiTestDriver::ShowPage(s, kGeneralPage);
        page->SetDlgItemText(8851, "");
        CUiTestDriver::Click(s, IDOK);
        // Read while the sheet is still open: the refused OK must leave it on the page that holds
        // the empty field.
        activeAfter = s.GetActivePage();
        focusId = FocusId(8851);
        // Another tab is refused too; a path typed again lets OK pass.
        EXPECT_EQ(CUiTestDriver::ShowPage(s, 25723), nullptr);
        page->SetDlgItemText(8851, "/usr/bin/vi");
        CUiTestDriver::Click(s, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(activeAfter, &sheet.m_ongletGeneral);
    EXPECT_EQ(focusId, 8851);
    // One message comes from the refused OK and one from the refused change of tab. The last OK,
    // with a path typed again, adds none.
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(40083));
    EXPECT_EQ(sheet.m_ongletGeneral.m_strTextEditor, "/usr/bin/vi");
}

TEST(GeneralOptions, EmptyWordProcessorIsRefusedWithItsOwnMessage)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDialogOptionsGenerales sheet;
    sheet.m_ongletGeneral.m_strTextEditor = "/usr/bin/editor";
    sheet.m_ongletDocumentation.m_strWordProcessor = "/usr/bin/writer";
    int focusId = 0;
    driver.OnPropertySheet(kGeneralPage, [&](CPropertySheet& s) {
        CPropertyPage* page = CUiTestDriver::ShowPage(s, 25723);
        page->SetDlgItemText(8850, "");
        // Here the change of page triggers the refusal, without any press of OK. ShowPage gives
        // null when the sheet does not let the current page go.
        EXPECT_EQ(CUiTestDriver::ShowPage(s, kSavePage), nullptr);
        focusId = FocusId(8850);
        // The field is still empty at this point, yet the count of one message below shows that
        // Cancel closes the sheet without checking it again.
        CUiTestDriver::Click(s, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(40032));
    EXPECT_EQ(focusId, 8850);
}

TEST(GeneralOptions, IntervalMustLieBetweenZeroAnd240)
{
    vtest::IsolatedSettings settings;
    // Both limits are accepted, so 0 and 240 pass while their neighbours -1 and 241 fail. Text
    // that is no number is refused like a value out of range.
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"241", false}, {"0", true}, {"240", true}, {"abc", false}, {"-1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Created anew for each value, so the message count starts at zero and a refusal in one
        // round is not taken for one in the next.
        CUiTestDriver driver;
        CDialogOptionsGenerales sheet;
        sheet.m_ongletGeneral.m_strTextEditor = "/usr/bin/editor";
        sheet.m_ongletDocumentation.m_strWordProcessor = "/usr/bin/writer";
        bool closedFirstTime = true;
        driver.OnPropertySheet(kGeneralPage, [&](CPropertySheet& s) {
            CPropertyPage* page = CUiTestDriver::ShowPage(s, kSavePage);
            page->SetDlgItemText(26036, c.typed);
            CUiTestDriver::Click(s, IDOK);
            // A refused OK leaves the sheet open, and a recorded message is the sign of it. The
            // handler must then cancel, or DoModal would not return. With "241" this gives one
            // message and IDCANCEL, with "240" no message and IDOK.
            if (!driver.MessageBoxes().empty()) {
                closedFirstTime = false;
                CUiTestDriver::Click(s, IDCANCEL);
            }
        });
        const INT_PTR result = sheet.DoModal();
        EXPECT_EQ(result == IDOK, c.accepted);
        EXPECT_EQ(closedFirstTime, c.accepted);
        EXPECT_EQ(driver.MessageBoxes().size(), c.accepted ? 0u : 1u);
        if (c.accepted) {
            CString minutes;
            // The number is turned back into text to compare it with what was typed, so 240 must
            // come back as exactly "240".
            minutes.Format("%u", sheet.m_ongletFichiers.m_nAutoSaveMinutes);
            EXPECT_EQ(minutes, CString(c.typed));
        }
    }
}

TEST(GeneralOptions, BrowseReplacesTheEditorOnlyOnOk)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    const std::string program = dir.Path() + "/nano";
    // Creates a real file, since the request is expected to carry the flag that the chosen file
    // must exist.
    std::ofstream(program) << "#!";
    for (const bool chosen : {true, false}) {
        CUiTestDriver driver;
        driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
            // Left as constructed, the answer counts as a cancelled dialog; only the first round
            // fills in a result and a path.
            CommonDialogAnswer answer;
            EXPECT_EQ(request.title, "Sélection de l'éditeur");
            EXPECT_EQ(request.initialFile, "/old/editor");
            EXPECT_FALSE(request.readOnlyBox);
            EXPECT_TRUE(request.flags & OFN_FILEMUSTEXIST);
            if (chosen) {
                answer.result = IDOK;
                answer.paths = {CString(program.c_str())};
            }
            return answer;
        });
        CDialogOptionsGenerales sheet;
        sheet.m_ongletGeneral.m_strTextEditor = "/old/editor";
        sheet.m_ongletDocumentation.m_strWordProcessor = "/usr/bin/writer";
        CString shown;
        driver.OnPropertySheet(kGeneralPage, [&](CPropertySheet& s) {
            CPropertyPage* page = CUiTestDriver::ShowPage(s, kGeneralPage);
            CUiTestDriver::Click(*page, 8801);
            // Taken from the edit control before OK, so it shows that the browse button itself
            // updates the field, or leaves it alone after a cancel.
            shown = page->GetDlgItemText(8851);
            CUiTestDriver::Click(s, IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(shown, chosen ? CString(program.c_str()) : CString("/old/editor"));
        EXPECT_EQ(driver.CommonDialogs().size(), 1u);
    }
}

TEST(GeneralOptions, CommandKeepsTheChangesAfterARestart)
{
    vtest::IsolatedSettings settings;
    COptionsGenerales options;
    options.LoadFromProfile();
    CUiTestDriver driver;
    driver.OnPropertySheet(kGeneralPage, [&](CPropertySheet& s) {
        CPropertyPage* general = CUiTestDriver::ShowPage(s, kGeneralPage);
        EXPECT_EQ(general->IsDlgButtonChecked(8950), BST_CHECKED); // the profile's default
        // The box starts checked, so this click clears it.
        CUiTestDriver::Click(*general, 8950);
        general->SetDlgItemText(8851, "/usr/bin/kate");
        CUiTestDriver::Click(*general, 8951);
        CPropertyPage* models = CUiTestDriver::ShowPage(s, 25724);
        CUiTestDriver::Click(*models, 8954);
        CPropertyPage* save = CUiTestDriver::ShowPage(s, kSavePage);
        save->SetDlgItemText(26036, "25");
        CUiTestDriver::Click(s, IDOK);
    });
    // Starts as FALSE, so the TRUE expected afterwards can only come from the command.
    BOOL inverted = FALSE;
    EXPECT_EQ(EditGeneralOptions(nullptr, options, inverted), IDOK);
    EXPECT_TRUE(inverted);

    // A new record filled from the profile shows what was really stored; checking `options` would
    // only show what the command left in memory.
    COptionsGenerales reloaded; // the next run
    reloaded.LoadFromProfile();
    EXPECT_EQ(reloaded.GetTextEditor(), "/usr/bin/kate");
    EXPECT_TRUE(reloaded.GetAutoLock());
    EXPECT_FALSE(reloaded.GetInvertedNames(3));
    EXPECT_TRUE(reloaded.GetInvertedNames(1));
    EXPECT_EQ(reloaded.GetAutoSaveMinutes(), 25);
    // The fallback passed here is 1, so a value that was never stored would give 1 and fail the
    // check.
    EXPECT_EQ(GetRegInt(GetDLLText(40001), GetDLLText(38123), 1), 0);

    // Cancel stores nothing.
    CUiTestDriver again;
    again.OnPropertySheet(kGeneralPage, [&](CPropertySheet& s) {
        CUiTestDriver::ShowPage(s, kGeneralPage)->SetDlgItemText(8851, "/usr/bin/other");
        CUiTestDriver::Click(s, IDCANCEL);
    });
    EXPECT_EQ(EditGeneralOptions(nullptr, reloaded, inverted), IDCANCEL);
    // Read from the profile once more, because `reloaded` was handed to the cancelled command and
    // would not prove what is stored.
    COptionsGenerales third;
    third.LoadFromProfile();
    EXPECT_EQ(third.GetTextEditor(), "/usr/bin/kate");
}

// --- Display options -------------------------------------------------------------------------

namespace {

// The check node of an option, and its line.
CCheckTreeListItem* ItemOf(CCheckTreeListBox& tree, int option)
{
    // Only lines with a check box are compared, so another line carrying the same tag is passed
    // over. The first match wins, and the result is null when the tree has no such option.
    for (int line = 0; line < tree.GetCount(); ++line)
        if (CCheckTreeListItem* item = tree.GetItem(line); item && item->m_bHasCheckBox && item->m_nTag == option)
            return item;
    return nullptr;
}

// A click on the check box of an option's line, as the user gives it.
void ClickOption(CCheckTreeListBox& tree, int option)
{
    CCheckTreeListItem* item = ItemOf(tree, option);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test carries on
    // without the click. The macro also requires the helper to return void.
    ASSERT_NE(item, nullptr);
    const int line = tree.FindItemIndex(item);
    CRect rect;
    tree.GetItemRect(line, &rect);
    // The box lies just left of the item's indent, 15 pixels per level: at level 1 the click lands
    // at x = 9, at level 2 at x = 24. Vertically it hits the middle of the line.
    const CPoint at(item->m_nLevel * 15 - 6, rect.top + rect.Height() / 2);
    CUiTestDriver::SendMouse(tree, CUiTestDriver::Mouse::LeftDown, at);
    CUiTestDriver::SendMouse(tree, CUiTestDriver::Mouse::LeftUp, at);
}

// Collects the tag of every disabled check line, whichever option it is. The caller checks the
// range, so a wrongly disabled option is noticed too.
std::vector<int> DisabledTips(CCheckTreeListBox& tree)
{
    std::vector<int> options;
    for (int line = 0; line < tree.GetCount(); ++line)
        if (CCheckTreeListItem* item = tree.GetItem(line); item && item->m_bHasCheckBox && !item->m_bEnabled)
            options.push_back(item->m_nTag);
    return options;
}

} // namespace

TEST(DisplayOptions, TipsSwitchDisablesTheTipItemsAtOnce)
{
    vtest::IsolatedSettings settings;
    for (const WORD kind : {WORD{1}, WORD{3}, WORD{4}}) {
        SCOPED_TRACE(kind);
        CMessageDoc doc;
        doc.SetModelKind(kind);
        doc.GetDisplayOptions()->SetKind(kind);
        // Option 0 overrides the others while it is on, so it is cleared to let the items show
        // their own values.
        doc.GetDisplayOptions()->SetOption(0, 0);
        doc.GetDisplayOptions()->SetOption(22, 0);
        CUiTestDriver driver;
        size_t tips = 0;
        std::vector<int> disabledOn, disabledOff;
        driver.OnDialog(CDialogOptionsAffichage::IDD, [&](CDialog& d) {
            auto& dialog = static_cast<CDialogOptionsAffichage&>(d);
            CCheckTreeListBox& tree = *dialog.GetTree();
            EXPECT_TRUE(DisabledTips(tree).empty());
            // Counts the tip lines by their text, independently of their enabled state, to get the
            // number that the switch should disable.
            for (int line = 0; line < tree.GetCount(); ++line)
                if (tree.GetItem(line)->m_strText == GetDLLText(11037))
                    ++tips;
            // Three clicks take option 22 from 0 to on, off and on again. The lists are taken
            // after the first two, and OK then stores the final 1.
            ClickOption(tree, 22);
            disabledOn = DisabledTips(tree);
            ClickOption(tree, 22);
            disabledOff = DisabledTips(tree);
            ClickOption(tree, 22);
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogOptionsAffichage dialog(&doc, CDialogOptionsAffichage::kModel);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(disabledOn.size(), tips);
        // Without a lower limit the comparison above would also pass with 0 tips and 0 disabled
        // lines, for example if the text were not found.
        EXPECT_GE(tips, 8u);
        // The range starts at 23, so the switch itself, option 22, must stay enabled or it could
        // not be turned off again.
        for (int option : disabledOn)
            EXPECT_TRUE(option >= 23 && option <= 42) << option;
        EXPECT_TRUE(disabledOff.empty());
        EXPECT_EQ(doc.GetDisplayOptions()->GetOption(22, TRUE), 1);
    }
}

TEST(DisplayOptions, OnlyTouchedScopesApplyAndDefaultsGoToTheProfileOnly)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(1);
    doc.GetDisplayOptions()->SetKind(1);
    doc.GetDisplayOptions()->SetOption(0, 0);
    // The model gets the value 1 that the defaults are about to lose, so the two can be told apart
    // after OK.
    doc.GetDisplayOptions()->SetOption(3, 1);
    CUiTestDriver driver;
    driver.OnDialog(CDialogOptionsAffichage::IDD, [&](CDialog& d) {
        auto& dialog = static_cast<CDialogOptionsAffichage&>(d);
        auto* combo = d.GetDlgItem(CDialogOptionsAffichage::IDC_SCOPE);
        // The dialog is opened on the defaults, which are the first entry of the scope list, index
        // 0.
        EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 0);
        EXPECT_EQ(CString(ItemOf(*dialog.GetTree(), 3)->m_nCheck ? "on" : "off"), "on");
        ClickOption(*dialog.GetTree(), 3); // defaults: option 3 off
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogOptionsAffichage dialog(&doc, CDialogOptionsAffichage::kDefaults);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.IsScopeChanged(CDialogOptionsAffichage::kDefaults));
    EXPECT_FALSE(dialog.IsScopeChanged(CDialogOptionsAffichage::kModel));
    EXPECT_EQ(doc.GetDisplayOptions()->GetOption(3), 1); // the open model keeps its option
    // A separate record of the same kind, read from the profile, shows the changed default: 0 here
    // against 1 in the open model.
    COptionsAffichage profile(1);
    profile.LoadFromProfile();
    EXPECT_EQ(profile.GetOption(3, TRUE), 0);
    // A change to the defaults must not mark the document as modified, unlike the change to the
    // model's own options in the next test.
    EXPECT_FALSE(doc.IsModified());
}

TEST(DisplayOptions, MasterSwitchShowsEveryItemCheckedAndUncheckingStoresZero)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(3);
    doc.GetDisplayOptions()->SetKind(3);
    doc.GetDisplayOptions()->SetOption(0, 1);
    // Option 14 gets a stored value of its own beneath option 0, so that a stored 0 can be
    // recognised later.
    doc.GetDisplayOptions()->SetOption(14, 1);
    CUiTestDriver driver;
    bool allChecked = true;
    driver.OnDialog(CDialogOptionsAffichage::IDD, [&](CDialog& d) {
        auto& dialog = static_cast<CDialogOptionsAffichage&>(d);
        CCheckTreeListBox& tree = *dialog.GetTree();
        for (int line = 0; line < tree.GetCount(); ++line)
            if (tree.GetItem(line)->m_bHasCheckBox && tree.GetItem(line)->m_nCheck != 1)
                allChecked = false;
        // The item is shown checked, so a click unchecks it. The first run cancels after this, the
        // second repeats it and presses OK.
        ClickOption(tree, 14);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    {
        // The inner block destroys the first dialog before the second one is made on the same
        // document.
        CDialogOptionsAffichage dialog(&doc, CDialogOptionsAffichage::kModel);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_TRUE(allChecked);
    EXPECT_EQ(doc.GetDisplayOptions()->GetOption(14, TRUE), 1); // Cancel applies nothing
    // Registered again for the same dialog id, so the second run ends with OK instead of Cancel.
    driver.OnDialog(CDialogOptionsAffichage::IDD, [&](CDialog& d) {
        ClickOption(*static_cast<CDialogOptionsAffichage&>(d).GetTree(), 14);
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogOptionsAffichage dialog(&doc, CDialogOptionsAffichage::kModel);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // With TRUE the option's own stored value is read, which is now 0. Without it, as on the next
    // line, option 0 still makes the answer 1.
    EXPECT_EQ(doc.GetDisplayOptions()->GetOption(14, TRUE), 0);
    EXPECT_EQ(doc.GetDisplayOptions()->GetOption(14), 1); // option 0 still on
    EXPECT_TRUE(doc.IsModified());
}
