// The description page of the rule sheet writes its text in the code editor:
// "Ms Sans Serif" -13 without stored settings, no margin, no marks, menu
// 25826; a reference inserted from the used objects is coloured as an object
// name as it goes in, typing marks the sheet changed, and the text reaches
// the rule when the sheet closes.

#include "dialogs/rules/RuleSheet.h"

#include "document/MessageDoc.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/view/ToolApplication.h"
#include "controls/general/CheckTreeListBox.h"

#include <gtest/gtest.h>

namespace {

TEST(RuleSheetEditor, TheDescriptionPageWritesInTheCodeEditorAndColoursInsertedReferences)
{
    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    COptionsGenerales* options = GetOptionsGenerales();
    const BOOL inverted = options->GetInvertedNames(1);
    options->SetInvertedNames(1, FALSE); // "CLIENT.NOCLI", owner first
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    vtest::ConceptualBuilder{doc}.Entity("CLIENT", {"NOCLI"}, {"NOM"});
    auto* nocli = dynamic_cast<CPropriete*>(doc.FindObject(4, "CLIENT.NOCLI"));
    ASSERT_NE(nocli, nullptr);
    auto* rule = new CRegleGestion;
    rule->SetName("R1");
    doc.AddObject(rule);
    nocli->AddRuleLeg(rule, nocli, 1, 0);

    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    bool shown = false;
    driver.OnPropertySheet(COngletRegleDescription::IDD, [&](CPropertySheet& sheet) {
        shown = true;
        auto* page = dynamic_cast<COngletRegleDescription*>(sheet.GetActivePage());
        ASSERT_NE(page, nullptr);
        CCodeEditCtrl& editor = page->GetEditor();
        ASSERT_EQ(editor.GetSafeHwnd(), page->GetDlgItem(COngletRegleDescription::IDC_EDITOR)->GetSafeHwnd());
        EXPECT_EQ(CString(editor.GetEditorLogFont().lfFaceName), "Ms Sans Serif");
        EXPECT_EQ(editor.GetEditorLogFont().lfHeight, -13);
        EXPECT_FALSE(editor.IsMarginVisible());
        EXPECT_FALSE(editor.AreBreakpointsEnabled());
        EXPECT_FALSE(editor.AreBookmarksEnabled());
        EXPECT_EQ(editor.GetContextMenu(), 25826u);
        EXPECT_EQ(editor.GetFormater(), &page->GetFormatter());

        // Typing marks the page and the sheet changed (the editor's notification 768).
        editor.SetFocus();
        CUiTestDriver::SendKey(editor, 0, "x");
        CUiTestDriver::SendKey(editor, 0, " ");
        EXPECT_TRUE(page->IsTextModified());
        EXPECT_TRUE(page->GetRuleSheet()->IsModified());

        auto& used = *DYNAMIC_DOWNCAST(CListBox, page->GetDlgItem(COngletRegleDescription::IDC_USED));
        for (int i = 0; i < used.GetCount(); ++i) {
            auto* tree = dynamic_cast<CCheckTreeListBox*>(&used);
            if (tree && tree->GetItem(i)->m_strText == "CLIENT.NOCLI")
                used.SetSel(i, TRUE);
        }
        page->SendMessage(WM_COMMAND, MAKEWPARAM(COngletRegleDescription::IDC_USED, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(used.GetSafeHwnd()));
        CUiTestDriver::Click(*page, COngletRegleDescription::IDC_INSERT);
        EXPECT_EQ(editor.GetText(), "x §CLIENT.NOCLI§ ");
        editor.SetSel(3, 15);
        CHARFORMAT format;
        format.dwMask = CFM_COLOR;
        editor.GetSelectionCharFormat(format);
        EXPECT_EQ(format.crTextColor, RGB(0, 150, 150)); // entry 8: a name of the model
        editor.SetSel(2, 3);
        editor.GetSelectionCharFormat(format);
        EXPECT_EQ(format.crTextColor, RGB(175, 175, 175)); // entry 5: the marker
        CUiTestDriver::Click(sheet, IDOK);
    });
    doc.BeginUndo(CDialogRegleGestion::kUndoBlock);
    EXPECT_EQ(RunRuleDefinitionSheet(nullptr, nullptr, rule, nullptr, nullptr, 0, nullptr), IDOK);
    doc.EndUndo(CDialogRegleGestion::kUndoBlock);
    EXPECT_TRUE(shown);
    CString text;
    rule->GetConceptualText(text, TRUE, nullptr);
    EXPECT_EQ(text, "x §CLIENT.NOCLI§ ");
    options->SetInvertedNames(1, inverted);
}

} // namespace
