// The tool sheets through their windows: tools added, edited, moved and
// deleted on the definition pages reach the profile on OK only, Cancel gives
// every record back its values, label and command line refuse commas, and a
// double click in the tool box starts the tool with its argument words.

#include "dialogs/general/ToolBoxDialogs.h"

#include "dialogs/WindowDialogHost.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

using Page = COngletDefinitionOutils;

// Reads one numbered tool value, for example Outil0003 for 3. The default "<missing>" keeps a
// value that was never written apart from one written as empty; the tests below need both answers.
CString Stored(int number)
{
    CString key;
    key.Format("Outil%04d", number);
    return GetRegString("Boite à Outils", key, "<missing>");
}

// The tests push the result into the m_tools of a CToolBox and never delete it themselves.
COutil* NewTool(const CString& label, const CString& command, int category)
{
    auto* tool = new COutil;
    tool->SetLabel(label);
    tool->SetCommandLine(command);
    tool->SetCategory(category);
    return tool;
}

// Answers a file dialog as if the user had picked this path and pressed OK.
CommonDialogAnswer Chosen(const std::string& path)
{
    CommonDialogAnswer answer;
    answer.result = IDOK;
    answer.paths.push_back(CString::FromUtf8(path));
    return answer;
}

// A page's controls are reached after activating it, since a property page gets its window on
// first activation. If the change is refused, the page returned is the one that is still active,
// not the one asked for.
CPropertyPage* Show(CPropertySheet& sheet, int index)
{
    sheet.SetActivePage(index);
    return sheet.GetActivePage();
}

CListBox* ListOf(CWnd& page, UINT id) { return DYNAMIC_DOWNCAST(CListBox, page.GetDlgItem(id)); }

// The mask asks for the text alone, and cchTextMax counts the closing zero, so titles of up to 63
// characters fit.
CString TabTitle(CPropertySheet& sheet, int index)
{
    char text[64] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    sheet.GetTabControl()->GetItem(index, &item);
    return text;
}

// Settings, a folder of programs to add and the window host for the argument dialog.
class ToolSheets : public ::testing::Test {
protected:
    // Creates a real file in the temporary folder, for the file dialog to hand out as a tool to
    // add.
    std::string Program(const std::string& name)
    {
        const std::string path = m_dir.File(name);
        vtest::WriteAll(path, "#!/bin/sh\n");
        return path;
    }

    // Declared first and therefore destroyed last, so the isolated settings outlast the folder,
    // the driver and the hosts below.
    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
    CUiTestDriver m_driver;
    CWindowDialogHosts m_hosts;
};

} // namespace

TEST_F(ToolSheets, ThreeDefinedThenOneDeletedLeavesTwoToolsAndAnEmptyThirdValue)
{
    // Handed out in this order, one per click on the add button: edit.sh goes to page 2, then
    // calc.sh and game.sh go to page 0.
    std::deque<std::string> files = {Program("edit.sh"), Program("calc.sh"), Program("game.sh")};
    std::vector<CommonDialogRequest> asked;
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        asked.push_back(request);
        const std::string file = files.front();
        files.pop_front();
        return Chosen(file);
    });
    CToolBox box;
    box.Load();
    m_driver.OnPropertySheet(Page::IDD, [&](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetWindowText(), "Définition des outils");
        EXPECT_EQ(TabTitle(sheet, 3), "Jeux");
        CPropertyPage* page = Show(sheet, 2);
        // An empty page offers only to add.
        EXPECT_FALSE(page->GetDlgItem(Page::IDC_MODIFY)->IsWindowEnabled());
        CUiTestDriver::Click(*page, Page::IDC_ADD);
        EXPECT_TRUE(page->GetDlgItem(Page::IDC_MODIFY)->IsWindowEnabled());
        page = Show(sheet, 0);
        CUiTestDriver::Click(*page, Page::IDC_ADD);
        CUiTestDriver::Click(*page, Page::IDC_ADD);
        // A tool just added is put at the end and selected, and its label is the file name without
        // the folder.
        EXPECT_EQ(page->GetDlgItemText(Page::IDC_LABEL), "game.sh");
        EXPECT_EQ(ListOf(*page, Page::IDC_TOOL_LIST)->GetCurSel(), 1);
        CUiTestDriver::Click(sheet, IDOK);
    });
    CDialogDefinitionOutils define(box);
    EXPECT_EQ(define.DoModal(), IDOK);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].title, "Ajouter Outil");
    EXPECT_EQ(asked[0].defaultExt, "EXE");
    ASSERT_EQ(asked[0].filters.size(), 4u);
    EXPECT_EQ(asked[0].filters[0].first, "Programme (*.EXE)");
    // Page order, not the order of adding: categories 0 before 2.
    EXPECT_EQ(Stored(1), CString::FromUtf8("calc.sh," + m_dir.File("calc.sh") + ",0,0,"));
    EXPECT_EQ(Stored(2), CString::FromUtf8("game.sh," + m_dir.File("game.sh") + ",0,0,"));
    // The fourth part of the value is the category, here 2 because the tool was added on the page
    // with that index.
    EXPECT_EQ(Stored(3), CString::FromUtf8("edit.sh," + m_dir.File("edit.sh") + ",0,2,"));
    ASSERT_EQ(box.GetCount(), 3);

    m_driver.OnPropertySheet(Page::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* page = Show(sheet, 0);
        CUiTestDriver::Click(*page, Page::IDC_DELETE); // the first line is selected
        // After the deletion the next tool moves up and is shown, which proves that calc.sh went
        // and not game.sh.
        EXPECT_EQ(page->GetDlgItemText(Page::IDC_LABEL), "game.sh");
        CUiTestDriver::Click(sheet, IDOK);
    });
    CDialogDefinitionOutils again(box);
    EXPECT_EQ(again.DoModal(), IDOK);
    ASSERT_FALSE(m_driver.MessageBoxes().empty());
    EXPECT_EQ(m_driver.MessageBoxes().back().text, "Confirmez-vous la suppression de l'outil sélectionné ?");
    // Two tools are left, so game.sh and edit.sh take the values 1 and 2, and the old third value
    // is overwritten with an empty text instead of being removed.
    EXPECT_EQ(Stored(3), "");
    CToolBox read;
    read.Load();
    // Loading must pass over that empty value; it would otherwise come back as a third tool.
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0)->GetLabel(), "game.sh");
    EXPECT_EQ(read.GetAt(1)->GetLabel(), "edit.sh");
}

TEST_F(ToolSheets, CancelGivesEveryToolBackItsValuesAndWritesNothing)
{
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) { return Chosen(Program("new.sh")); });
    // Filled directly and never loaded or saved, so the isolated profile has no tool value at the
    // start. A value found at the end would have been written by the sheet.
    CToolBox box;
    box.m_tools.push_back(NewTool("A", "/bin/a", 0));
    box.m_tools.push_back(NewTool("B", "/bin/b", 0));
    box.m_tools.push_back(NewTool("C", "/bin/c", 1));
    // Kept to check that Cancel restores this very record, not just a copy with equal texts.
    COutil* const a = box.GetAt(0);
    m_driver.OnPropertySheet(Page::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* page = Show(sheet, 0);
        page->SetDlgItemText(Page::IDC_LABEL, "Changed");
        page->SetDlgItemText(Page::IDC_ARGUMENTS, "-v");
        CUiTestDriver::Click(*page, Page::IDC_MODIFY);
        // The modify button writes into the record at once, before OK. Cancel therefore has to put
        // the old values back; forgetting the pages is not enough.
        EXPECT_EQ(a->GetLabel(), "Changed");
        CUiTestDriver::Click(*page, Page::IDC_DOWN); // A below B
        CUiTestDriver::Click(*page, Page::IDC_ADD);
        page = Show(sheet, 1);
        // At this point page 0 holds B, the changed A and new.sh, and page 1 is empty. Cancel has
        // to undo an edit, a move, an addition and a deletion together.
        CUiTestDriver::Click(*page, Page::IDC_DELETE);
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    CDialogDefinitionOutils define(box);
    EXPECT_EQ(define.DoModal(), IDCANCEL);
    ASSERT_EQ(box.GetCount(), 3);
    EXPECT_EQ(box.GetAt(0), a);
    EXPECT_EQ(a->GetLabel(), "A");
    EXPECT_EQ(a->GetArguments(), "");
    EXPECT_EQ(box.GetAt(2)->GetLabel(), "C");
    // "<missing>" and not an empty text: nothing was written at all.
    EXPECT_EQ(Stored(1), "<missing>");
}

TEST_F(ToolSheets, LabelAndCommandLineRefuseCommasWhileArgumentsKeepThem)
{
    CToolBox box;
    box.m_tools.push_back(NewTool("A", "/bin/a", 0));
    m_driver.OnPropertySheet(Page::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* page = Show(sheet, 0);
        for (UINT field : {Page::IDC_LABEL, Page::IDC_COMMAND_LINE}) {
            const CString before = page->GetDlgItemText(field);
            // Two fields with two refused texts each, "a,b" and the empty one, make the four
            // messages counted below.
            for (const char* refused : {"a,b", ""}) {
                page->SetDlgItemText(field, refused);
                CUiTestDriver::Click(*page, Page::IDC_MODIFY);
            }
            // Puts the valid text back. Otherwise the refusals for the next field could come from
            // this one, and the final modify click would be refused too.
            page->SetDlgItemText(field, before);
        }
        // The comma is allowed here, and the re-read at the end shows that it survives saving and
        // loading.
        page->SetDlgItemText(Page::IDC_ARGUMENTS, "-a,b");
        CUiTestDriver::Click(*page, Page::IDC_MODIFY);
        CUiTestDriver::Click(sheet, IDOK);
    });
    CDialogDefinitionOutils define(box);
    EXPECT_EQ(define.DoModal(), IDOK);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 4u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text,
              "Le libellé et la ligne de commande d'un outil ne peuvent être vides ni contenir de virgule.");
    // The refused texts stayed in the edit controls; the record never took them.
    EXPECT_EQ(box.GetAt(0)->GetLabel(), "A");
    EXPECT_EQ(box.GetAt(0)->GetCommandLine(), "/bin/a");
    CToolBox read;
    read.Load();
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0)->GetArguments(), "-a,b");
}

TEST_F(ToolSheets, PendingEditsOnTheFourthPageKeepTheSheetOpenOnIt)
{
    CToolBox box;
    box.m_tools.push_back(NewTool("A", "/bin/a", 0));
    box.m_tools.push_back(NewTool("D", "/bin/d", 3));
    int activeAfterOk = -1;
    // IDNO answers the question about losing the changes, so each such attempt to leave the page
    // must be refused.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    m_driver.OnPropertySheet(Page::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* page = Show(sheet, 3);
        // Typed without a click on the modify button, so the edit is pending: it is in the control
        // but not in the tool.
        page->SetDlgItemText(Page::IDC_LABEL, "Edited");
        // Leaving asks; No keeps the page.
        EXPECT_FALSE(sheet.SetActivePage(0));
        EXPECT_EQ(sheet.GetActiveIndex(), 3);
        Show(sheet, 3);
        sheet.SetActivePage(1); // refused again
        CUiTestDriver::Click(sheet, IDOK);
        // Taken inside the handler, while the sheet is certain to be open, to show that OK neither
        // closed it nor changed the page.
        activeAfterOk = sheet.GetActiveIndex();
    });
    CDialogDefinitionOutils define(box);
    // Still open after OK: the driver ends it.
    EXPECT_EQ(define.DoModal(), IDABORT);
    EXPECT_EQ(activeAfterOk, 3);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, "Les modifications que vous avez effectué seront perdues.\nVoulez-vous continuer ?");
    // The pending text never reached the tool, as it was neither confirmed nor saved.
    EXPECT_EQ(box.GetAt(1)->GetLabel(), "D");
}

TEST_F(ToolSheets, ArrowsMoveTheSelectedToolButNotPastTheEnds)
{
    CToolBox box;
    for (const char* label : {"A", "B", "C"})
        box.m_tools.push_back(NewTool(label, "/bin/x", 1));
    m_driver.OnPropertySheet(Page::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* page = Show(sheet, 1);
        CListBox* list = ListOf(*page, Page::IDC_TOOL_LIST);
        CUiTestDriver::Click(*page, Page::IDC_UP); // the first stays first
        CUiTestDriver::Click(*page, Page::IDC_DOWN);
        EXPECT_EQ(list->GetCurSel(), 1);
        list->SetCurSel(2);
        // SetCurSel sends no notification, so the page is told by hand; it would otherwise go on
        // showing the tool selected before.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(Page::IDC_TOOL_LIST, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
        EXPECT_EQ(page->GetDlgItemText(Page::IDC_LABEL), "C");
        CUiTestDriver::Click(*page, Page::IDC_DOWN); // the last stays last
        CUiTestDriver::Click(sheet, IDOK);
    });
    CDialogDefinitionOutils define(box);
    EXPECT_EQ(define.DoModal(), IDOK);
    // From A, B, C: up on A does nothing, down on A gives B, A, C, and down on C does nothing. OK
    // carries this order into the box.
    EXPECT_EQ(box.GetAt(0)->GetLabel(), "B");
    EXPECT_EQ(box.GetAt(1)->GetLabel(), "A");
    EXPECT_EQ(box.GetAt(2)->GetLabel(), "C");
}

TEST_F(ToolSheets, ADoubleClickOutsideThePagesRenamesCategories)
{
    CToolBox box;
    // Loads the category names with their defaults, which the checks on "Accessoires" rely on.
    box.Load();
    CString focusedText;
    UINT limit = 0;
    m_driver.OnDialog(CDialogCategoriesOutils::IDD, [&](CDialog& dialog) {
        auto* edit = DYNAMIC_DOWNCAST(CEdit, dialog.GetDlgItem(1032));
        limit = edit->GetLimitText();
        focusedText = dialog.GetDlgItemText(1032);
        // Field 1031 belongs to category 1 and field 1032 to category 2, the page shown when the
        // dialog opens.
        dialog.SetDlgItemText(1031, "Logiciels");
        CUiTestDriver::Click(dialog, IDOK);
    });
    m_driver.OnPropertySheet(Page::IDD, [&](CPropertySheet& sheet) {
        Show(sheet, 2);
        // Sent to the sheet itself, at a point outside the pages. The rename dialog runs to its
        // end inside this call, so the new tab title can be checked right after it.
        sheet.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
        EXPECT_EQ(TabTitle(sheet, 1), "Logiciels");
        // Cancelling the sheet does not take the new names back; the OK of the rename dialog has
        // already made them final, as the checks below show.
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    CDialogDefinitionOutils define(box);
    define.DoModal();
    EXPECT_EQ(focusedText, "Accessoires");
    EXPECT_EQ(limit, 20u);
    EXPECT_EQ(box.m_categories[1], "Logiciels");
    // The stored names count from 1 while the array counts from 0, so m_categories[1] is kept
    // under "Catégorie 2".
    EXPECT_EQ(GetRegString("Catégories", "Catégorie 2", ""), "Logiciels");
    EXPECT_EQ(GetRegString("Catégories", "Catégorie 3", ""), "Accessoires");
}

TEST_F(ToolSheets, ToolBoxListsEachCategoryAndADoubleClickStartsTheTool)
{
    // With the last argument true the record begins with the program's own path; without it, as in
    // the last test, it holds the arguments only.
    vtest::ProgramRecorder recorder(m_dir, "tool.sh", true);
    CToolBox box;
    box.Load();
    box.m_tools.push_back(NewTool("A", "/bin/a", 0));
    box.m_tools.push_back(NewTool("B", "/bin/b", 1));
    box.m_tools.push_back(NewTool("Rec", CString::FromUtf8(recorder.Program()), 0));
    box.GetAt(2)->SetArguments("-v \"two words\"");
    CDialogBoiteOutils toolBox(box);
    // Returns with the window open, unlike the modal sheets above, so the test drives the tool box
    // directly without a handler.
    toolBox.ShowToolBox(nullptr);
    ASSERT_TRUE(toolBox.GetSafeHwnd());
    EXPECT_EQ(toolBox.GetWindowText(), "Boîte à outils");
    EXPECT_EQ(TabTitle(toolBox, 1), "Applications");
    CPropertyPage* page = Show(toolBox, 1);
    CListBox* list = ListOf(*page, COngletBoiteOutils::IDC_TOOLS);
    ASSERT_EQ(list->GetCount(), 1);
    CString text;
    list->GetText(0, text);
    EXPECT_EQ(text, "B");
    page = Show(toolBox, 0);
    list = ListOf(*page, COngletBoiteOutils::IDC_TOOLS);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetCurSel(), -1);
    list->SetCurSel(1);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(COngletBoiteOutils::IDC_TOOLS, LBN_DBLCLK),
                      reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    // The quotes group words and are then dropped: -v "two words" reaches the program as two
    // arguments, one per line.
    EXPECT_EQ(recorder.Wait(), recorder.Program() + "\n-v\ntwo words\n");
    // Starting a tool hides the tool box but keeps its object, which is shown again below.
    EXPECT_FALSE(toolBox.IsWindowVisible());

    // Shown again: new names on the tabs, the lists as the tool box is now.
    box.m_categories[0] = "Mes outils";
    box.m_tools.push_back(NewTool("E", "/bin/e", 0));
    toolBox.ShowToolBox(nullptr);
    EXPECT_TRUE(toolBox.IsWindowVisible());
    EXPECT_EQ(TabTitle(toolBox, 0), "Mes outils");
    // A, Rec and the new E: the list is rebuilt from the box when the window is shown again.
    EXPECT_EQ(ListOf(*toolBox.GetActivePage(), COngletBoiteOutils::IDC_TOOLS)->GetCount(), 3);
    // No modal loop ends this window, so the test destroys it itself, while the box it shows still
    // exists.
    toolBox.DestroyWindow();
}

TEST_F(ToolSheets, AskedArgumentsStartEmptyAndCancelStartsNothing)
{
    vtest::ProgramRecorder recorder(m_dir, "tool.sh");
    COutil tool;
    tool.SetCommandLine(CString::FromUtf8(recorder.Program()));
    tool.SetArguments("-stored");
    // With this switch on, the stored "-stored" is neither offered in the dialog nor passed on;
    // only the typed text counts.
    tool.SetAskForArguments(TRUE);
    CString shown = "?";
    UINT limit = 0;
    m_driver.OnDialog(CDialogSaisieArguments::IDD, [&](CDialog& dialog) {
        shown = dialog.GetDlgItemText(CDialogSaisieArguments::IDC_ARGUMENTS);
        limit = DYNAMIC_DOWNCAST(CEdit, dialog.GetDlgItem(CDialogSaisieArguments::IDC_ARGUMENTS))->GetLimitText();
        dialog.SetDlgItemText(CDialogSaisieArguments::IDC_ARGUMENTS, "-typed");
        CUiTestDriver::Click(dialog, IDOK);
    });
    // Opens the argument dialog first, so its handler must be registered before this call.
    EXPECT_TRUE(tool.Launch());
    EXPECT_EQ(recorder.Wait(), "-typed\n");
    EXPECT_EQ(shown, "");
    EXPECT_EQ(limit, 260u);
    m_driver.OnDialog(CDialogSaisieArguments::IDD, [](CDialog& dialog) { CUiTestDriver::Click(dialog, IDCANCEL); });
    // Cancel in the argument dialog gives up the launch, and the FALSE result tells the caller so.
    EXPECT_FALSE(tool.Launch());
}
