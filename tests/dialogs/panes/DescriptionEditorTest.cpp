// The code editor of the rule description pane ("Desc.") and of the rule
// sheet's description page: without stored settings it colours SQL keywords,
// comments, reference markers and object names (entries 1, 2, 5, 8, 9, the
// last three in the rule texts' own colours) in "Ms Sans Serif" -13, without
// margin or marks, with the menu and accelerators 25826; stored settings win.

#include "diagram/viewers/ViewerRegleGestion.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "dialogs/panes/PaneDescriptionRegle.h"
#include "document/MessageDoc.h"
#include "foundation/SQLFormater.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DescriptionEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 700, 300), nullptr, 0));
        owner.ShowWindow(SW_SHOW);
        doc.SetModelKind(CMessageDoc::kLogical);
        rule = new CRegleGestion;
        rule->SetName("R_TOTAL");
        doc.AddObject(rule);
        figure.SetDocument(&doc);
        figure.SetObject(rule);
    }
    CPaneDescriptionRegle* Make()
    {
        pane.reset(MakePropertyPane(CPaneDescriptionRegle::IDD, rule));
        auto* made = dynamic_cast<CPaneDescriptionRegle*>(pane.get());
        EXPECT_NE(made, nullptr);
        if (made) {
            EXPECT_TRUE(made->CreatePane(&owner));
            made->ShowWindow(SW_SHOW);
            made->SetObject(rule, &figure);
        }
        return made;
    }
    // The SQL formatter the editor colours with: keywords and one known name.
    static void Teach(CCodeEditCtrl& editor)
    {
        auto* formatter = dynamic_cast<CSQLFormater*>(editor.GetFormater());
        ASSERT_NE(formatter, nullptr);
        formatter->AddKeywords("SELECT;FROM");
        formatter->AddObjectName("CLIENT.NOCLI", CSQLFormater::kStyleObjectName);
    }
    static COLORREF ColourAt(CCodeEditCtrl& editor, long start, long end)
    {
        editor.SetSel(start, end);
        CHARFORMAT format;
        format.dwMask = CFM_COLOR;
        editor.GetSelectionCharFormat(format);
        return format.crTextColor;
    }

    vtest::IsolatedSettings settings;
    CWnd owner;
    CMessageDoc doc;
    CRegleGestion* rule = nullptr;
    CViewerRegleGestion figure;
    std::unique_ptr<PropertyPane> pane;
};

// "SELECT NOM -- liste" / "FROM §CLIENT.NOCLI§ §INCONNU§"
const char kText[] = "SELECT NOM -- liste\r\nFROM §CLIENT.NOCLI§ §INCONNU§";

TEST_F(DescriptionEditorTest, WithoutStoredSettingsThePaneColoursSqlInItsOwnColoursAndFont)
{
    CPaneDescriptionRegle* description = Make();
    ASSERT_NE(description, nullptr);
    CCodeEditCtrl& editor = description->GetEditor();
    ASSERT_EQ(editor.GetSafeHwnd(), pane->GetDlgItem(CPaneDescriptionRegle::IDC_EDITOR)->GetSafeHwnd());
    EXPECT_EQ(CString(editor.GetEditorLogFont().lfFaceName), "Ms Sans Serif");
    EXPECT_EQ(editor.GetEditorLogFont().lfHeight, -13);
    EXPECT_TRUE(editor.GetSyntaxColoring());
    EXPECT_FALSE(editor.IsMarginVisible());
    EXPECT_FALSE(editor.AreBreakpointsEnabled());
    EXPECT_FALSE(editor.AreBookmarksEnabled());
    EXPECT_EQ(editor.GetContextMenu(), 25826u);

    Teach(editor);
    pane->SetDlgItemText(CPaneDescriptionRegle::IDC_EDITOR, CString(kText));
    const struct {
        long start, end;
        int entry;
        COLORREF colour;
    } runs[] = {
        {0, 6, 1, RGB(0, 0, 255)},     // SELECT
        {11, 19, 2, RGB(0, 128, 0)},   // -- liste
        {26, 27, 5, 0xAFAFAF},         // §
        {27, 39, 8, 0x969600},         // CLIENT.NOCLI, a known object
        {42, 49, 9, 0x0000FF},         // INCONNU, an unknown one
    };
    for (const auto& run : runs) {
        EXPECT_EQ(editor.GetColorEntry(run.entry).color, run.colour) << run.entry;
        EXPECT_EQ(ColourAt(editor, run.start, run.end), run.colour) << run.start;
    }
    // The text goes to the rule as before: what the editor holds, unchanged.
    EXPECT_EQ(description->Commit(1), 1);
    CString stored;
    rule->GetLogicalText(stored, FALSE, nullptr);
    EXPECT_EQ(stored, CString(kText));
}

// The frame's current model is the rule's; its DBMS driver lists its
// reserved words one a line, as the shipped drivers do.
struct ModelFrame : vtest::BubbleFrame {
    CMessageDoc* GetCurrentModelDocument() const override { return model; }
    CMessageDoc* model = nullptr;
};

TEST_F(DescriptionEditorTest, TheDriversReservedWordsAndCommentsAreColouredAsTyped)
{
    auto* driver = new CDriverSGBD;
    auto* reserved = new CBlocDriverSGBD(38, 12352);
    reserved->SetText("SELECT\r\nAND\r\nOR");
    driver->AddSection(0, reserved);
    doc.SetDriver(driver);
    ModelFrame frame;
    frame.model = &doc;
    CPaneDescriptionRegle* description = Make();
    ASSERT_NE(description, nullptr);
    CCodeEditCtrl& editor = description->GetEditor();
    editor.SetFocus();
    // Typed: letters and blanks with their keys, the hyphens as text alone.
    for (const char c : std::string("A AND B -- OK"))
        CUiTestDriver::SendKey(editor, c == '-' ? 0u : static_cast<UINT>(c), CString(std::string(1, c).c_str()));
    ASSERT_EQ(editor.GetText(), "A AND B -- OK");
    const struct {
        long start, end;
        COLORREF colour;
    } runs[] = {
        {0, 1, RGB(0, 0, 0)},    // A
        {2, 5, RGB(0, 0, 255)},  // AND, a reserved word
        {8, 13, RGB(0, 128, 0)}, // -- OK, at once
    };
    for (const auto& run : runs)
        EXPECT_EQ(ColourAt(editor, run.start, run.end), run.colour) << run.start;
}

TEST_F(DescriptionEditorTest, StoredSettingsOfTheCodeEditorsWin)
{
    {
        // What the options dialog stores for every code editor.
        CCodeEditCtrl other;
        ASSERT_TRUE(other.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 100, 40), &owner, 1));
        other.Initialize(FALSE);
        other.SetFont("Courier New", -16);
        other.SetColorEntry(8, RGB(1, 2, 3), TRUE);
        other.SaveSettings();
    }
    CPaneDescriptionRegle* description = Make();
    ASSERT_NE(description, nullptr);
    CCodeEditCtrl& editor = description->GetEditor();
    EXPECT_EQ(CString(editor.GetEditorLogFont().lfFaceName), "Courier New");
    EXPECT_EQ(editor.GetEditorLogFont().lfHeight, -16);
    EXPECT_EQ(editor.GetColorEntry(8).color, RGB(1, 2, 3));
    EXPECT_EQ(editor.GetColorEntry(5).color, CSyntaxEditCtrl::DefaultColorEntry(5).color);
    // Marks and margin stay off whatever is stored.
    EXPECT_FALSE(editor.IsMarginVisible());
    EXPECT_FALSE(editor.AreBookmarksEnabled());
    EXPECT_EQ(editor.GetContextMenu(), 25826u);
}

TEST_F(DescriptionEditorTest, LooksAsReviewed)
{
    CString reason;
    ASSERT_TRUE(CReferenceTextMeasurer::CheckFonts(&reason)) << reason.GetString();
    CPaneDescriptionRegle* description = Make();
    ASSERT_NE(description, nullptr);
    Teach(description->GetEditor());
    pane->SetDlgItemText(CPaneDescriptionRegle::IDC_EDITOR, CString(kText));
    description->GetEditor().SetSel(0, 0);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*pane, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/pane-13022-sql.png",
                                                96, 60, &why))
        << why;
}

} // namespace
