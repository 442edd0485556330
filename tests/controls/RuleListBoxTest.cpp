// The rules list: its filters, its caption and the deletion of selected rules.

#include "controls/rules/RuleListBox.h"

#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds a rule to the document. The implementation kind and the family are the properties that the
// filters and the sort in these tests work on.
CRegleGestion* AddRule(CMessageDoc& doc, const char* name, short implementation, const char* family = "")
{
    auto* rule = new CRegleGestion;
    rule->SetName(name);
    rule->SetImplementationKind(implementation);
    rule->SetFamily(family);
    doc.AddObject(rule);
    return rule;
}

// Ties a rule to a table through a link object, which is what makes the rule count as used by that
// table.
void Attach(CRegleGestion* rule, CTable* table)
{
    CMessageObject* link = new CPatteRegle;
    BOOL reuse = FALSE;
    ConnectLink(link, rule, table, reuse);
}

// A multiple-selection rules list in a hidden host window. The document is attached but nothing is
// loaded yet: a test adds its rules and sets the filter first, then calls LoadRules.
struct RuleFixture {
    CWnd host;
    CRuleListBox box;
    CMessageDoc doc;

    RuleFixture()
    {
        EXPECT_TRUE(host.CreateEx(0, "", "Règles", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        EXPECT_TRUE(box.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL, CRect(0, 0, 290, 190), &host, 8650));
        box.m_pDocument = &doc;
    }
    // The names in display order, read from the item pointers kept with the lines.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < box.GetCount(); ++i)
            names.push_back(static_cast<CRegle*>(box.GetItemDataPtr(i))->GetName().ToUtf8());
        return names;
    }
    // The names of the rules that the filter kept out of the list, from the head of the hidden
    // list on.
    std::vector<std::string> Hidden() const
    {
        std::vector<std::string> names;
        for (POSITION position = box.m_hiddenRules.GetHeadPosition(); position;)
            names.push_back(static_cast<CRegle*>(box.m_hiddenRules.GetNext(position))->GetName().ToUtf8());
        return names;
    }
};

} // namespace

TEST(RuleListBox, CheckConstraintsOfATableListOnlyItsLinkedRulesOfKindFour)
{
    RuleFixture f;
    auto* table = new CTable;
    table->SetName("CLIENT");
    f.doc.AddObject(table);
    Attach(AddRule(f.doc, "CHK_AGE", CRegleGestion::kCheck), table);
    Attach(AddRule(f.doc, "TRG_MAJ", CRegleGestion::kUserTrigger), table);
    AddRule(f.doc, "CHK_AUTRE", CRegleGestion::kCheck);
    f.box.m_nFilter = CRuleListBox::kUsing;
    f.box.m_pLinkedObject = table;
    f.box.m_wLinkedType = 5;
    // Two conditions now apply together: the rule must be linked to the table and be a check.
    // TRG_MAJ fails the second and CHK_AUTRE the first, so both end up among the hidden rules.
    f.box.m_bCheckConstraints = TRUE;
    f.box.LoadRules();
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"CHK_AGE"}));
    EXPECT_EQ(f.Hidden(), (std::vector<std::string>{"TRG_MAJ", "CHK_AUTRE"}));
    CString caption;
    f.box.GetCaption(caption);
    EXPECT_EQ(caption, CString("Contraintes CHECK de la table CLIENT"));

    f.box.m_bCheckConstraints = FALSE;
    f.box.m_bTriggers = TRUE;
    // Fill is enough after a change of flag, with no new LoadRules. It has to look at the hidden
    // rules as well: TRG_MAJ was hidden a moment ago and must now come back, while CHK_AGE goes.
    f.box.Fill();
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"TRG_MAJ"}));
    f.box.m_bTriggers = FALSE;
    f.box.Fill();
    // With both flags off, the link to the table is the one remaining condition, so its two rules
    // show and the unlinked CHK_AUTRE stays out.
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"CHK_AGE", "TRG_MAJ"}));
    f.box.GetCaption(caption);
    EXPECT_EQ(caption, CString("Règles utilisant la table CLIENT"));
}

TEST(RuleListBox, CaptionsOfTheFilters)
{
    RuleFixture f;
    CString caption;
    f.box.m_nFilter = CRuleListBox::kOfImplementation;
    f.box.m_nFilterImplementation = 3;
    f.box.GetCaption(caption);
    // Implementation 3 leaves the general text alone, whereas implementation 1 below has a second
    // text joined to it.
    EXPECT_EQ(caption, GetDLLText(11543));
    f.box.m_nFilterImplementation = 1;
    f.box.GetCaption(caption);
    EXPECT_EQ(caption, GetDLLText(11543) + GetDLLText(11528));
    f.box.m_nFilter = CRuleListBox::kOfFamily;
    f.box.m_strFilterFamily = "Tarifs";
    f.box.GetCaption(caption);
    EXPECT_EQ(caption, CString("Règles de la famille Tarifs"));
    f.box.m_nFilter = CRuleListBox::kOfType;
    f.box.m_nFilterType = 1;
    f.box.GetCaption(caption);
    EXPECT_EQ(caption, "Règles de type " + AfxLoadString(6001));
    // No linked object has been set in this test, so the caption falls back to the bare word and
    // names no table.
    f.box.m_nFilter = CRuleListBox::kUsing;
    f.box.GetCaption(caption);
    EXPECT_EQ(caption, CString("Règles"));
}

TEST(RuleListBox, FamiliesSortStablyAndDeletionAsksFirst)
{
    RuleFixture f;
    AddRule(f.doc, "R1", 0, "B");
    AddRule(f.doc, "R2", 0, "A");
    AddRule(f.doc, "R3", 0, "B");
    AddRule(f.doc, "R4", 0, "A");
    f.box.m_nSortKey = 1;
    f.box.LoadRules();
    // Key 1 orders by family. Both A rules come before both B rules, and within a family the order
    // of adding remains: R2 before R4, R1 before R3.
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"R2", "R4", "R1", "R3"}));

    CUiTestDriver driver;
    int answer = IDCANCEL;
    // The answer is captured by reference, so changing the variable later changes the reply to the
    // next question.
    driver.AnswerMessageBoxes([&](const MessageBoxRequest&) { return answer; });
    f.box.SetSel(0);
    f.box.SetSel(2);
    CObList chosen;
    f.box.DeleteSelected(&chosen);
    // A refusal leaves every rule in place and, as the later deletion shows, the selection too.
    EXPECT_EQ(f.box.GetCount(), 4);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Confirmez-vous la suppression des règles sélectionnées ?"));
    answer = IDOK;
    CMessageObject* r1 = f.doc.FindObject(CRegleGestion::kTypeCode, "R1");
    // The caller's list holds a rule about to be deleted. DeleteSelected must take it out of
    // there, or the list would keep a pointer to a freed object.
    chosen.AddTail(r1);
    f.box.DeleteSelected(&chosen);
    // The same two lines are still selected from before the refusal, so R2 and R1 go without
    // another SetSel.
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"R4", "R3"}));
    EXPECT_TRUE(chosen.IsEmpty());
    // The rules must be gone from the document and from the box's own rule list, not merely from
    // the lines on display.
    EXPECT_EQ(f.doc.FindObject(CRegleGestion::kTypeCode, "R1"), nullptr);
    EXPECT_EQ(f.doc.FindObject(CRegleGestion::kTypeCode, "R2"), nullptr);
    EXPECT_EQ(f.box.m_rules.GetCount(), 2);
    // Nothing selected: no question.
    f.box.DeleteSelected(nullptr);
    // Still two: the refused question and the accepted one.
    EXPECT_EQ(driver.MessageBoxes().size(), 2u);
}
