// The activity's "Détail" and "Complément" panes through the real
// properties window on a processing model drawn in a view: the detail text
// and the figure's display flag go back in one undo block; what the
// complement pane shows follows the activity's level, and it writes only
// what its level shows; a sub-type without icon takes the figure's icon off.

#include "tests/diagram/view/ToolFixture.h"

#include "diagram/viewers/ViewerActivite.h"
#include "dialogs/panes/ActivityPanes.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "document/Typologies.h"
#include "objects/conceptual/Activite.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Supplies the viewer class, so that adding this activity to the diagram gives a CViewerActivite,
// the type Activity() expects.
class CShownActivity : public CActivite {
public:
    CFigure* CreateViewer() override { return new CViewerActivite; }
};

// A frame holding the three typologies of activity sub-types.
class SubTypeFrame : public vtest::BubbleFrame {
public:
    SubTypeFrame()
    {
        for (UINT id : {CTypologie::kConceptualActivities, CTypologie::kOrganisationalActivities,
                        CTypologie::kLogicalActivities})
            typologies.push_back(std::make_unique<CTypologie>(id));
    }
    // Searches by identifier and gives null for a typology the frame does not hold. The frame
    // keeps ownership.
    CTypologie* GetTypologie(UINT id) const override
    {
        for (const auto& typology : typologies)
            if (typology->GetId() == id)
                return typology.get();
        return nullptr;
    }
    // Uses the result of the search unchecked, so the identifier must be one of the three made in
    // the constructor. Leaving out the icon makes a sub-type without one.
    void Add(UINT id, const char* name, const char* icon = "")
    {
        GetTypologie(id)->AddToObList(new CTypologieItem(name, icon));
    }
    std::vector<std::unique_ptr<CTypologie>> typologies;
};

std::string Selected(CComboBox* combo)
{
    CString text;
    // Without a selection GetCurSel gives -1. The text then stays empty and no line is asked for.
    if (combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text.ToUtf8();
}

// Looks for the whole text from the first line on. A text that is not found gives -1, which clears
// the selection, and nothing is notified to the pane.
void Choose(CComboBox* combo, const char* text) { combo->SetCurSel(combo->FindStringExact(-1, text)); }

class ActivityPanesTest : public vtest::ToolTest {
protected:
    enum : int { kDetailTab = 1, kComplementTab = 2 };

    void SetUp() override
    {
        // The base class comes first, because the document used on the next line is its work.
        vtest::ToolTest::SetUp();
        doc->SetModelKind(CMessageDoc::kProcessing);
        // The properties window needs an existing parent, so this plain frame is made before it.
        ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(window.Create(&owner));
    }
    // Adds an activity to the document and its figure to the diagram. The result is null when the
    // figure is not of the expected class, so each test asserts it before use.
    CViewerActivite* Activity(const char* name, int level)
    {
        auto* activity = new CShownActivity;
        activity->SetName(name);
        // The level is set before the figure is made and shown, since it decides what the
        // complement pane displays.
        activity->SetLevel(level);
        doc->AddObject(activity);
        auto* figure = DYNAMIC_DOWNCAST(CViewerActivite, sub->AddFigure(activity, FALSE));
        if (figure)
            figure->SetRect(50, 100, 150, 160);
        return figure;
    }
    // Selects the figure, hands it to the window and clicks on the tab as a user would. The result
    // is null when the current pane is not of the type asked for.
    template <class Pane> Pane* Show(CFigure* figure, int tab)
    {
        view->SelectFigure(figure);
        window.SetFigure(static_cast<CViewerMessageObject*>(figure));
        window.Show(SW_SHOW);
        // The middle of the tab is taken from the window itself, so the click does not depend on
        // the width of the labels.
        const CPoint at = window.GetTabRect(tab).CenterPoint();
        CUiTestDriver::SendMouse(window, CUiTestDriver::Mouse::LeftDown, at);
        CUiTestDriver::SendMouse(window, CUiTestDriver::Mouse::LeftUp, at);
        return dynamic_cast<Pane*>(window.GetCurrentPane());
    }
    // Sends Enter to the current pane, which is how these tests commit what they typed into the
    // complement pane.
    void Enter() { CUiTestDriver::SendKey(*window.GetCurrentPane(), VK_RETURN); }
    // The cast is not checked: the id must be that of a combo box in this pane.
    static CComboBox* Combo(CWnd* pane, UINT id) { return static_cast<CComboBox*>(pane->GetDlgItem(id)); }
    static BOOL Visible(CWnd* pane, UINT id) { return pane->GetDlgItem(id)->IsWindowVisible(); }

    // Declared before the two windows, so it outlives them: members are destroyed in reverse
    // order, the properties window first and its owner next.
    SubTypeFrame frame;
    CWnd owner;
    CPropertiesWindow window;
};

TEST_F(ActivityPanesTest, DetailTextAndDisplayFlagGoBackInOneUndoBlock)
{
    CViewerActivite* figure = Activity("Saisir", 1);
    ASSERT_TRUE(figure);
    auto* activity = static_cast<CActivite*>(figure->GetModelObject());
    activity->SetDetailText("Ancien");
    ASSERT_TRUE(figure->GetShowDetailText());
    // Setting up the activity may have marked the document as modified. Clearing the flag gives
    // the unchanged commit below a known start.
    doc->SetModifiedFlag(FALSE);

    auto* pane = Show<CPaneDetailActivite>(figure, kDetailTab);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(window.GetTabLabel(kDetailTab), 20095u);
    EXPECT_EQ(pane->GetDlgItemText(CPaneDetailActivite::kDetailEdit), CString("Ancien"));
    EXPECT_EQ(pane->IsDlgButtonChecked(CPaneDetailActivite::kShowDetailBox), UINT(BST_CHECKED));
    EXPECT_EQ(pane->GetDlgItem(CPaneDetailActivite::kDetailEdit)->SendMessage(EM_GETLIMITTEXT), 32000);

    // Commits with nothing typed. A pane that wrote its values back regardless would mark the
    // document as modified here.
    pane->OnOK();
    EXPECT_FALSE(doc->IsModified()) << "an unchanged commit changes nothing";

    // Text and check box are both changed before a single commit, so that they belong to the same
    // undo block.
    pane->SetDlgItemText(CPaneDetailActivite::kDetailEdit, "Ligne 1\r\nLigne 2");
    CUiTestDriver::Click(*pane, CPaneDetailActivite::kShowDetailBox);
    pane->OnOK();
    // Compared with what the field gives back and not with the literal, so the check does not
    // depend on how the control keeps line ends.
    EXPECT_EQ(activity->GetDetailText(), pane->GetDlgItemText(CPaneDetailActivite::kDetailEdit));
    EXPECT_FALSE(figure->GetShowDetailText());

    // One Undo has to bring back both values: the text belongs to the activity, the flag to its
    // figure.
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(activity->GetDetailText(), CString("Ancien"));
    EXPECT_TRUE(figure->GetShowDetailText());
}

TEST_F(ActivityPanesTest, TheComplementShowsAndWritesWhatTheLevelHas)
{
    frame.Add(CTypologie::kOrganisationalActivities, "Saisie");
    // Level 0 has neither group, level 1 has both, and level 2 has the time fields without the
    // radio buttons.
    struct Case {
        int level;
        BOOL timed;
        BOOL choices;
    };
    for (const Case& c : {Case{0, FALSE, FALSE}, Case{1, TRUE, TRUE}, Case{2, TRUE, FALSE}}) {
        SCOPED_TRACE(c.level);
        // Each round gets its own activity and figure, so nothing written in one round shows in
        // the next.
        CViewerActivite* figure = Activity(c.level == 0 ? "A0" : c.level == 1 ? "A1" : "A2", c.level);
        ASSERT_TRUE(figure);
        auto* activity = static_cast<CActivite*>(figure->GetModelObject());
        // These values have two uses: they must appear in the pane where the level shows them, and
        // come through the commit unchanged where it does not.
        activity->SetTimeUnit(2);
        activity->SetFrequency("4");
        activity->SetResponseDelay(2);

        auto* pane = Show<CPaneComplementActivite>(figure, kComplementTab);
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(Visible(pane, CPaneComplementActivite::kSubTypeCombo));
        // The controls that go with the time fields. Levels 1 and 2 show them, level 0 hides them.
        for (UINT id : {8751u, 8752u, 8756u, 8701u, 8850u, 8851u})
            EXPECT_EQ(Visible(pane, id), c.timed) << id;
        for (UINT id = 8753; id <= 8755; ++id)
            EXPECT_EQ(Visible(pane, id), c.choices) << id;
        // Ten radio buttons with consecutive ids, which appear together at level 1 only.
        for (UINT id = 8900; id <= 8909; ++id)
            EXPECT_EQ(Visible(pane, id), c.choices) << id;
        if (c.timed) {
            // The unit is stored as a number and shown as text: 2 is "Jour" here, and the "Mois"
            // chosen below is stored as 5.
            EXPECT_EQ(Selected(Combo(pane, CPaneComplementActivite::kUnitCombo)), "Jour");
            EXPECT_EQ(pane->GetDlgItemText(CPaneComplementActivite::kFrequencyEdit), CString("4"));
        }
        if (c.choices) {
            // The response delay 2 gives button 8904 + 2 = 8906. The automation was never set, and
            // its 0 gives 8900.
            EXPECT_EQ(pane->IsDlgButtonChecked(8906), UINT(BST_CHECKED));
            EXPECT_EQ(pane->IsDlgButtonChecked(8900), UINT(BST_CHECKED));
        }

        // Typed into every control, hidden or not: only the shown ones are written.
        pane->SetDlgItemText(CPaneComplementActivite::kFrequencyEdit, "12");
        pane->SetDlgItemText(CPaneComplementActivite::kDurationEdit, "2 h");
        Choose(Combo(pane, CPaneComplementActivite::kUnitCombo), "Mois");
        // The third button of its group, 8902 = 8900 + 2, so the automation becomes 2 where it is
        // written. In the next group 8909 = 8907 + 2 gives the operating mode 2.
        pane->CheckRadioButton(8900, 8903, 8902);
        pane->CheckRadioButton(8907, 8909, 8909);
        Enter();
        EXPECT_EQ(activity->GetFrequency(), CString(c.timed ? "12" : "4"));
        // No duration was set beforehand, so at level 0 it has to stay empty.
        EXPECT_EQ(activity->GetDuree(), CString(c.timed ? "2 h" : ""));
        EXPECT_EQ(activity->GetTimeUnit(), c.timed ? 5 : 2);
        EXPECT_EQ(activity->GetAutomation(), c.choices ? 2 : 0);
        EXPECT_EQ(activity->GetOperatingMode(), c.choices ? 2 : 0);
        // No button of this group was touched, so the value is 2 at each level, whether the pane
        // wrote it or not.
        EXPECT_EQ(activity->GetResponseDelay(), 2);
    }
}

TEST_F(ActivityPanesTest, ASubTypeWithoutIconTakesTheFigureIconOff)
{
    // Both sub-types belong to the organisational typology, the one offered for an activity of
    // level 1. They differ in that only the first has an icon.
    frame.Add(CTypologie::kOrganisationalActivities, "Saisie", "ICO00001.ICO");
    frame.Add(CTypologie::kOrganisationalActivities, "Controle");
    CViewerActivite* figure = Activity("Saisir", 1);
    ASSERT_TRUE(figure);
    auto* activity = static_cast<CActivite*>(figure->GetModelObject());

    auto* pane = Show<CPaneComplementActivite>(figure, kComplementTab);
    ASSERT_NE(pane, nullptr);
    CComboBox* subTypes = Combo(pane, CPaneComplementActivite::kSubTypeCombo);
    // An activity without sub-type starts on this line.
    EXPECT_EQ(Selected(subTypes), "(aucun)");
    Choose(subTypes, "Saisie");
    Enter();
    EXPECT_EQ(activity->GetSubType(), CString("Saisie"));
    ASSERT_NE(figure->GetAttachedIcon(), nullptr);

    // The figure is shown again before the second choice. The combo box pointer from above is used
    // once more, so the pane's controls have to outlive this call.
    Show<CPaneComplementActivite>(figure, kComplementTab);
    Choose(subTypes, "Controle");
    Enter();
    EXPECT_EQ(activity->GetSubType(), CString("Controle"));
    // The icon of "Saisie" must not stay behind once a sub-type without icon replaces it.
    EXPECT_EQ(figure->GetAttachedIcon(), nullptr);
    // One step back undoes the second commit only, so the first choice is current again.
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(activity->GetSubType(), CString("Saisie"));
}

TEST_F(ActivityPanesTest, BothPanesLookAsReviewed)
{
    // The typology needs this entry before the pane is shown, so that the combo box can select the
    // sub-type set on the activity.
    frame.Add(CTypologie::kOrganisationalActivities, "Saisie");
    CViewerActivite* figure = Activity("Saisir", 1);
    ASSERT_TRUE(figure);
    auto* activity = static_cast<CActivite*>(figure->GetModelObject());
    // Every field is filled before the first pane is shown, as a pane reads the activity when it
    // receives the figure.
    activity->SetDetailText("Contrôle de la commande reçue");
    activity->SetSubType("Saisie");
    activity->SetFrequency("20");
    activity->SetTimeUnit(2);
    activity->SetDuration("10 min");
    // Numbered from 0 within their groups, the three choices fall on different places: automation
    // 3 is button 8903, response delay 1 is 8905 and operating mode 1 is 8908.
    activity->SetAutomation(3);
    activity->SetResponseDelay(1);
    activity->SetOperatingMode(1);
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    std::string why;
    // Each pane is compared right after it is shown, since the window has one current pane at a
    // time.
    auto* detail = Show<CPaneDetailActivite>(figure, kDetailTab);
    ASSERT_NE(detail, nullptr);
    // On a mismatch the text in why explains it and becomes the failure message.
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*detail, data + "pane-13063.png", 96, 60, &why)) << why;
    auto* complement = Show<CPaneComplementActivite>(figure, kComplementTab);
    ASSERT_NE(complement, nullptr);
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*complement, data + "pane-20226.png", 96, 60, &why)) << why;
}

} // namespace
