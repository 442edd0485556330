// The manual pairing of a reference's attributes and the consistency question.

#include "dialogs/WindowDialogHost.h"
#include "dialogs/relational/AttributeUpdateDialogs.h"
#include "dialogs/relational/ReferenceJoinDialogs.h"
#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using vtest::AddAttribute;
using vtest::AddKey;
using vtest::AddLink;
using vtest::AddTable;

namespace {
using J = CDialogJointureReference;
using Q = CDialogCoherenceAttributs;

// CLIENT (ID, CODE) keyed on both; COMMANDE (NUM, CLI, COD, ADR made of RUE)
// with FK_CLIENT pairing CLI with ID only. COD is longer than CODE.
struct Model {
    // Lengths matter as much as names here: COD has 8 against CODE's 5, so pairing the two raises
    // the consistency question unless a test first sets COD to 5.
    Model()
    {
        doc.SetModelKind(3);
        parent = AddTable(doc, "CLIENT");
        id = AddAttribute(doc, parent, "ID");
        code = AddAttribute(doc, parent, "CODE", 5);
        AddKey(doc, parent, {id, code});
        child = AddTable(doc, "COMMANDE");
        num = AddAttribute(doc, child, "NUM");
        cli = AddAttribute(doc, child, "CLI");
        cod = AddAttribute(doc, child, "COD", 8);
        adr = AddAttribute(doc, child, "ADR");
        // Passing adr as the last argument nests RUE in ADR and so makes ADR composite. The combo
        // box is then expected to offer RUE but not ADR.
        AddAttribute(doc, child, "RUE", 10, adr);
        // Only one of the two key attributes is paired, so the join dialog opens with its second
        // line empty, and tests that need a full pairing fill it in first.
        link = AddLink(doc, child, parent, {{cli, id}}, "FK_CLIENT");
    }
    // Gives each couple as "child=parent" in the link's own order, so one comparison checks the
    // members, their number and their order. GetNextCouple moves position forward, and a negative
    // position ends the loop.
    std::vector<std::string> Couples() const
    {
        std::vector<std::string> couples;
        for (int position = link->GetFirstCouplePosition(); position >= 0;) {
            CCoupleAttributs* couple = link->GetNextCouple(position);
            couples.push_back(couple->GetForeignKeyAttribute()->GetShortName().ToUtf8() + "=" +
                              couple->GetReferencedAttribute()->GetShortName().ToUtf8());
        }
        return couples;
    }
    // The pointers below refer to objects created in this document, so they are good only while
    // the Model lives. Tests declare the Model before the dialog, which is therefore destroyed
    // first.
    CMessageDoc doc;
    CTable *parent, *child;
    CAttribut *id, *code, *num, *cli, *cod, *adr;
    CPatteCle* link;
};

CComboBox& Combo(CDialog& d) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(static_cast<int>(J::IDC_CHILD_ATTRIBUTES))); }

// Reads the entries in display order without sorting them, so comparing the result also checks the
// sort order of the combo box.
std::vector<std::string> Offered(CDialog& d)
{
    std::vector<std::string> names;
    for (int i = 0; i < Combo(d).GetCount(); ++i) {
        CString text;
        Combo(d).GetLBText(i, text);
        names.push_back(text.ToUtf8());
    }
    return names;
}

void SelectLine(J& d, int line)
{
    d.GetPairList().SetCurSel(line);
    // SetCurSel called from code sends no LBN_SELCHANGE, so the notification is sent by hand.
    // Without it the dialog would not learn that another line is current.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(J::IDC_PAIRS, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(d.GetPairList().GetSafeHwnd()));
}

void Choose(J& d, const char* name)
{
    const int item = Combo(d).FindStringExact(-1, name);
    // A failed ASSERT leaves only this function, not the test that called it. The name is streamed
    // to show which entry was missing.
    ASSERT_GE(item, 0) << name;
    Combo(d).SetCurSel(item);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(J::IDC_CHILD_ATTRIBUTES, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(Combo(d).GetSafeHwnd()));
}

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// The join dialog pairs COD with CLIENT's second key attribute and is accepted.
void PairCodWithCode(CUiTestDriver& driver)
{
    // This only registers the handler, which runs once DoModal opens the dialog, so the call must
    // come before DoModal. The lambda captures nothing and can safely run after this function has
    // returned.
    driver.OnDialog(J::IDD, [](CDialog& dialog) {
        auto& d = static_cast<J&>(dialog);
        SelectLine(d, 1);
        Choose(d, "COD");
        CUiTestDriver::Click(d, IDOK);
    });
}
} // namespace

TEST(ReferenceJoinDialog, LinesComboAndChoices)
{
    Model m;
    // This mark is what makes replacing NUM ask a question further down, whereas replacing CLI or
    // COD asks nothing.
    m.num->SetTransformCode(1); // made by the conceptual-to-logical passage
    CUiTestDriver driver;
    std::vector<CString> questions;
    // Every box is answered No and its text kept, so an index in questions is the order in which
    // the boxes appeared.
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
        questions.push_back(request.text);
        return IDNO;
    });
    driver.OnDialog(J::IDD, [&](CDialog& dialog) {
        auto& d = static_cast<J&>(dialog);
        EXPECT_EQ(d.GetDlgItemText(J::IDC_PARENT_NAME), CString("CLIENT"));
        EXPECT_EQ(d.GetDlgItemText(J::IDC_CHILD_NAME), CString("COMMANDE"));
        // There is one line for each attribute of the parent key, not for each existing couple:
        // the link has one couple, yet two lines are expected.
        ASSERT_EQ(d.GetLines().size(), 2u);
        EXPECT_EQ(d.GetLines()[0]->child, m.cli);
        EXPECT_EQ(d.GetLines()[1]->child, nullptr);
        // Sorted, unpaired and simple: neither CLI nor the composite ADR.
        EXPECT_EQ(Offered(d), (std::vector<std::string>{"COD", "NUM", "RUE"}));
        EXPECT_EQ(d.GetPairList().GetCurSel(), 0);
        EXPECT_TRUE(Enabled(d, J::IDC_REMOVE));
        SelectLine(d, 1);
        EXPECT_FALSE(Enabled(d, J::IDC_REMOVE));
        EXPECT_TRUE(Enabled(d, J::IDC_CHILD_ATTRIBUTES));

        // A plain attribute replaced goes back to the combo box in its sorted place.
        SelectLine(d, 0);
        Choose(d, "COD");
        EXPECT_EQ(d.GetLines()[0]->child, m.cod);
        EXPECT_EQ(Offered(d), (std::vector<std::string>{"CLI", "NUM", "RUE"}));
        EXPECT_TRUE(questions.empty());
        // A derived one asks first; No keeps it, back in the combo box.
        Choose(d, "NUM");
        // NUM had just taken COD's place, leaving CLI, COD, RUE on offer. Choosing CLI now
        // displaces NUM, which raises the first question, and after No the offer is COD, NUM, RUE.
        Choose(d, "CLI");
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].Find("COMMANDE.NUM"), -1);
        EXPECT_EQ(Offered(d), (std::vector<std::string>{"COD", "NUM", "RUE"}));
        // "&Supprimer" unpairs and returns the attribute.
        CUiTestDriver::Click(d, J::IDC_REMOVE);
        EXPECT_EQ(d.GetLines()[0]->child, nullptr);
        EXPECT_EQ(Offered(d), (std::vector<std::string>{"CLI", "COD", "NUM", "RUE"}));
        // Unpaired lines at OK: No keeps the dialog open.
        CUiTestDriver::Click(d, IDOK);
        // The count goes from 1 to 2, which also shows that removing the plain CLI asked nothing.
        EXPECT_EQ(questions.size(), 2u);
        EXPECT_EQ(questions[1], GetDLLText(38160));
        // The refused OK left the dialog running, so it has to be cancelled for DoModal to return.
        CUiTestDriver::Click(d, IDCANCEL);
    });
    J dialog(m.parent, m.child, m.link);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The pairings changed in the dialog were held in its lines only. Cancel drops them and the
    // link keeps its single couple.
    EXPECT_EQ(m.Couples(), (std::vector<std::string>{"CLI=ID"}));
    EXPECT_NE(m.doc.FindById(m.num->GetId()), nullptr);
}

TEST(ReferenceJoinDialog, UnchangedPairsApplyNothing)
{
    Model m;
    m.link->AddCouple(m.cod, m.code);
    // With both lines paired and COD cut from 8 to CODE's 5, neither the unpaired-lines question
    // nor the consistency question has a reason to appear.
    m.cod->SetLength(5);
    CCoupleAttributs* first = m.link->GetCoupleAt(0);
    CUiTestDriver driver;
    driver.OnDialog(J::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    J dialog(m.parent, m.child, m.link);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m.link->GetCoupleAt(0), first); // not removed and added again
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

TEST(ReferenceJoinDialog, DifferingDefinitionsAskHowToBringThemInLine)
{
    struct Case {
        const char* label;
        // Other values are added to Q::IDC_KEEP to find the button to click, so 0 is that button
        // and 1 the one with the next identifier. The order of those identifiers matters here.
        int choice; // -1 cancels the question
        std::vector<std::string> couples;
        WORD codLength;
    };
    const Case cases[] = {
        {"cancel keeps the former couples", -1, {"CLI=ID"}, 8},
        {"keep the differences", 0, {"CLI=ID", "COD=CODE"}, 8},
        {"step by step", 1, {"CLI=ID", "COD=CODE"}, 5},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh model, because an accepted dialog changes both the link and COD.
        Model m;
        CWindowDialogHosts host;
        CUiTestDriver driver;
        driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
        CString first, second;
        PairCodWithCode(driver);
        driver.OnDialog(Q::IDD, [&](CDialog& d) {
            // The texts are copied out while the dialog is open, since its controls are gone by
            // the time they are checked after DoModal.
            first = d.GetDlgItemText(Q::IDC_FIRST);
            second = d.GetDlgItemText(Q::IDC_SECOND);
            EXPECT_EQ(d.IsDlgButtonChecked(Q::IDC_STEP_BY_STEP), BST_CHECKED);
            if (c.choice < 0) {
                CUiTestDriver::Click(d, IDCANCEL);
                return;
            }
            CUiTestDriver::Click(d, Q::IDC_KEEP + c.choice);
            CUiTestDriver::Click(d, IDOK);
        });
        // Step by step asks for each joined attribute: copied.
        driver.OnDialog(CDialogModificationAttribut::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
        // The bracket groups the new couple and any change to COD into one step, which the single
        // Undo below relies on. Begin and End carry the same number.
        m.doc.BeginUndo(5050);
        J dialog(m.parent, m.child, m.link);
        // The join dialog returns IDOK even when the question is cancelled. That case shows only
        // in the couples, which stay at CLI=ID.
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.label;
        m.doc.EndUndo(5050);
        EXPECT_EQ(first, CString("COMMANDE.COD")) << c.label;
        EXPECT_EQ(second, CString("CLIENT.CODE")) << c.label;
        EXPECT_EQ(m.Couples(), c.couples) << c.label;
        EXPECT_EQ(m.cod->GetLength(), c.codLength) << c.label;
        if (c.choice >= 0) {
            // Mandatory when paired; a propagation then copies the parent's flag too.
            EXPECT_EQ(m.cod->IsMandatory(), c.choice == 0) << c.label;
            // One Undo takes the dialog's work back.
            ASSERT_TRUE(m.doc.Undo()) << c.label;
            EXPECT_EQ(m.Couples(), (std::vector<std::string>{"CLI=ID"})) << c.label;
            // In the keep case the length was 8 all along, so this check tells most for step by
            // step, where Undo has to bring 5 back to 8.
            EXPECT_EQ(m.cod->GetLength(), 8) << c.label;
        }
    }
}

TEST(ReferenceJoinDialog, EveryCharacteristicOfTheDefinitionCounts)
{
    struct Case {
        const char* label;
        void (*change)(CAttribut&);
        BOOL asked;
    };
    const Case cases[] = {
        {"same definition", [](CAttribut&) {}, FALSE},
        {"another default value", [](CAttribut& a) { a.SetDefaultValue("X"); }, TRUE},
        {"stable", [](CAttribut& a) { a.SetStable(TRUE); }, TRUE},
        {"a lower bound", [](CAttribut& a) { a.SetMinValue("1"); }, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Model m;
        // Starting from CODE's length of 5 leaves the case's own change as the only difference
        // between the two definitions.
        m.cod->SetLength(5);
        c.change(*m.cod);
        CUiTestDriver driver;
        BOOL asked = FALSE;
        PairCodWithCode(driver);
        driver.OnDialog(Q::IDD, [&](CDialog& d) {
            asked = TRUE;
            CUiTestDriver::Click(d, Q::IDC_KEEP);
            CUiTestDriver::Click(d, IDOK);
        });
        J dialog(m.parent, m.child, m.link);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The flag is set only inside the question's handler, so it stays FALSE when that dialog
        // never opens, as expected for the same definition.
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(m.Couples(), (std::vector<std::string>{"CLI=ID", "COD=CODE"}));
    }
}

TEST(ReferenceJoinDialog, AfterAllDependentsLaterPairsFollowWithoutAsking)
{
    Model m;
    // Now both pairs differ from the parent key: CLI has 12 where ID has 10, and COD has 8 where
    // CODE has 5. Two questions would be possible.
    m.cli->SetLength(12);
    CUiTestDriver driver;
    driver.OnDialog(J::IDD, [&](CDialog& dialog) {
        auto& d = static_cast<J&>(dialog);
        SelectLine(d, 1);
        Choose(d, "COD");
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(Q::IDD, [&](CDialog& d) {
        CUiTestDriver::Click(d, Q::IDC_ALL);
        CUiTestDriver::Click(d, IDOK);
    });
    J dialog(m.parent, m.child, m.link);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m.Couples(), (std::vector<std::string>{"CLI=ID", "COD=CODE"}));
    EXPECT_EQ(m.cli->GetLength(), 10);
    EXPECT_EQ(m.cod->GetLength(), 5);
    // Both lengths were brought in line above, so a count of one proves that the second pair
    // followed the first answer instead of being skipped.
    size_t asked = 0;
    for (UINT shown : driver.DialogsShown())
        asked += shown == Q::IDD;
    EXPECT_EQ(asked, 1u);
}

TEST(ReferenceJoinDialog, AsDrawn)
{
    Model m;
    CUiTestDriver driver;
    driver.OnDialog(J::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-20132.png",
                                                    96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    J dialog(m.parent, m.child, m.link);
    dialog.DoModal();
    driver.OnDialog(Q::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-20234.png",
                                                    96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The question is opened here without a join dialog, so the test itself supplies the two names
    // it displays, before DoModal.
    Q question;
    question.m_strFirst = "COMMANDE.COD";
    question.m_strSecond = "CLIENT.CODE";
    question.DoModal();
}
