// What the opener tells the rule definition sheet: the description's
// "&Editeur" turned off before the sheet runs, and that a mock-up opened it.

#include "dialogs/rules/RuleSheet.h"

#include "document/MessageDoc.h"
#include "editor/text/EditDocument.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"

#include <gtest/gtest.h>

#include <memory>

// Runs the rule definition sheet modally three times on one rule of a logical model, each time
// with another pair of opener flags, and reads the outcome from the live window. The driver's
// callback copies the button's state and the sheet's flag into locals and clicks OK; the checks
// come after the call has returned.
TEST(RuleSheetOpenerFlags, EditorOffDisablesTheEditorButtonAndTheSheetKnowsAMockupOpenedIt)
{
    vtest::IsolatedSettings settings;
    // With the built-in editor at hand "&Editeur" is offered unless the opener turns it off.
    struct EditorApplication : vtest::ApplicationWithTools {
        CDocTemplate* GetEditorTemplate() const override { return editor.get(); }
        std::unique_ptr<CDocTemplate> editor{CEditDocument::CreateTemplate()};
    } application;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    auto* rule = new CRegleGestion;
    rule->SetName("R1");
    doc.AddObject(rule);

    struct Case {
        BOOL editorOff;
        BOOL fromMockup;
    };
    // The third pair tells the two flags apart: in the first two they are equal, so a sheet that
    // took one for the other would still pass.
    for (const Case c : {Case{FALSE, FALSE}, Case{TRUE, TRUE}, Case{FALSE, TRUE}}) {
        CUiTestDriver driver;
        BOOL shown = FALSE;
        BOOL editorEnabled = FALSE;
        // Starts as the opposite of the expected value, so the check after the run passes only if
        // the callback really copied the sheet's flag: for an expected FALSE it starts TRUE.
        BOOL fromMockup = !c.fromMockup;
        driver.OnPropertySheet(COngletRegleDescription::IDD, [&](CPropertySheet& sheet) {
            shown = TRUE;
            editorEnabled = sheet.GetActivePage()->GetDlgItem(COngletRegleDescription::IDC_TEXT_EDITOR)->IsWindowEnabled();
            fromMockup = static_cast<CDialogRegleGestion&>(sheet).m_bFromMockup;
            CUiTestDriver::Click(sheet, IDOK);
        });
        doc.BeginUndo(CDialogRegleGestion::kUndoBlock);
        EXPECT_EQ(RunRuleDefinitionSheet(nullptr, nullptr, rule, nullptr, nullptr, 0, nullptr, c.editorOff, c.fromMockup),
                  IDCANCEL);
        doc.EndUndo(CDialogRegleGestion::kUndoBlock);
        EXPECT_TRUE(shown);
        EXPECT_EQ(editorEnabled, !c.editorOff) << c.editorOff;
        EXPECT_EQ(fromMockup, c.fromMockup) << c.fromMockup;
    }
}
