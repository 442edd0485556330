// The "Contrôles" dialog: coded values added, changed and deleted in a
// working list, values tested against the type when the model asks it, the
// range offered only without coded values, everything written at "OK" and
// nothing at "Annuler"; the three-state boxes of user types; the choice of a
// constraint type in "Contraintes/Héritages".

#include "checks/views/DialogTypeContrainte.h"
#include "dialogs/dataitems/DialogControlesValeurs.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Dlg = CDialogControlesValeurs;
void Click(CWnd& window, UINT id) { CUiTestDriver::Click(window, id); }

// Each test starts from one property in a conceptual document. Message boxes do not wait for a
// user: their texts are collected in `shown` and they get the reply held in `answer`.
class ControlesValeursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetModelKind(CMessageDoc::kConceptual);
        item = new CPropriete;
        item->SetName("CLIENT.CODE");
        doc.AddObject(item);
        item->SetDataType(365);
        item->SetLength(3);
        // Adding and filling the item may mark the document as modified. Clearing the flag here
        // lets a later check speak of the dialog alone.
        doc.SetModifiedFlag(FALSE);
        // The handler reads `answer` when a box appears, not when it is registered, so a test can
        // change the reply while the dialog is open.
        driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            shown.push_back(box.text);
            return answer;
        });
    }
    // Runs the dialog on the item with `action`; the dialog's result.
    INT_PTR Run(const std::function<void(CDialog&)>& action, int editable = 1)
    {
        // The action is registered before the dialog opens and runs inside DoModal. With
        // `editable` at 0 the dialog is read-only.
        driver.OnDialog(Dlg::IDD, action);
        Dlg dialog(nullptr, editable);
        dialog.LoadFromDataItem(item);
        return dialog.DoModal();
    }
    static void Add(CDialog& d, const char* value, const char* meaning = "")
    {
        // Both fields are written on each call, so a meaning left from an earlier value cannot
        // slip into the new line.
        d.SetDlgItemText(Dlg::IDC_VALUE, value);
        d.SetDlgItemText(Dlg::IDC_MEANING, meaning);
        Click(d, Dlg::IDC_CREATE);
    }
    static std::vector<CString> Lines(CDialog& d)
    {
        std::vector<CString> lines;
        auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(Dlg::IDC_CODED_LIST));
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CString line;
            list->GetText(i, line);
            lines.push_back(line);
        }
        return lines;
    }
    static void Select(CDialog& d, int line)
    {
        auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(Dlg::IDC_CODED_LIST));
        list->SetCurSel(line);
        // SetCurSel sends no notification, so the message is sent by hand; the dialog then fills
        // the value and meaning fields from the line.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_CODED_LIST, LBN_SELCHANGE), 0);
    }
    static BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
    // Reads the coded values stored in the item, not the dialog's working list, so it shows what
    // "OK" has written. A value without a meaning ends in the equals sign, as in "ABCDEF=".
    std::vector<CString> Values() const
    {
        std::vector<CString> values;
        // GetNext returns the current entry and moves the position on; a null position ends the
        // loop.
        for (POSITION pos = item->GetCodedValueList().GetHeadPosition(); pos;) {
            auto* value = static_cast<CValeurCodee*>(item->GetCodedValueList().GetNext(pos));
            values.push_back(value->GetValue() + "=" + value->GetMeaning());
        }
        return values;
    }

    CMessageDoc doc;
    CPropriete* item = nullptr;
    CUiTestDriver driver;
    std::vector<CString> shown;
    // No is the default reply, so a doubtful value is refused unless a test decides otherwise.
    int answer = IDNO;
};

TEST_F(ControlesValeursTest, CodedValuesAreUniqueAndReplaceTheRange)
{
    item->SetMinValue("AAA");
    item->SetMaxValue("ZZZ");
    // The range is set up through the item, so the flag is cleared again before the dialog runs.
    doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(Run([&](CDialog& d) {
                  EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_MINIMUM), "AAA");
                  EXPECT_TRUE(Enabled(d, Dlg::IDC_MINIMUM));
                  Add(d, "A", "Actif");
                  // The first coded value empties and disables the range.
                  EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_MINIMUM), "");
                  EXPECT_FALSE(Enabled(d, Dlg::IDC_MINIMUM));
                  EXPECT_FALSE(Enabled(d, Dlg::IDC_MAXIMUM));
                  EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_VALUE), "");
                  // "a" is refused next to "A": for this item the comparison ignores case.
                  Add(d, "a", "encore");
                  // A failing ASSERT returns from the lambda only, not from the test. It guards
                  // the access to `shown[0]` below.
                  ASSERT_EQ(shown.size(), 1u);
                  EXPECT_EQ(shown[0], AfxLoadString(1031));
                  // "AB" begins with the existing "A" and is still accepted, so whole values are
                  // compared and not beginnings.
                  Add(d, "AB", "Ab");
                  EXPECT_EQ(Lines(d), (std::vector<CString>{"A : Actif", "AB : Ab"}));
                  // A line cannot become another line's value.
                  Select(d, 1);
                  EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_VALUE), "AB");
                  d.SetDlgItemText(Dlg::IDC_VALUE, "A");
                  Click(d, Dlg::IDC_MODIFY);
                  EXPECT_EQ(shown.back(), AfxLoadString(1031));
                  d.SetDlgItemText(Dlg::IDC_VALUE, "B");
                  d.SetDlgItemText(Dlg::IDC_MEANING, "Bloqué");
                  Click(d, Dlg::IDC_MODIFY);
                  EXPECT_EQ(Lines(d), (std::vector<CString>{"A : Actif", "B : Bloqué"}));
                  // Without a selected line: 1030; without a value: 1029.
                  dynamic_cast<CListBox*>(d.GetDlgItem(Dlg::IDC_CODED_LIST))->SetCurSel(-1);
                  Click(d, Dlg::IDC_DELETE);
                  EXPECT_EQ(shown.back(), AfxLoadString(1030));
                  Click(d, Dlg::IDC_MODIFY);
                  EXPECT_EQ(shown.back(), AfxLoadString(1029));
                  Click(d, Dlg::IDC_ACCEPT);
              }),
              IDOK);
    EXPECT_EQ(Values(), (std::vector<CString>{"A=Actif", "B=Bloqué"}));
    // The range set at the start has been written back empty: the coded values replace it in the
    // item too, not only on the screen.
    EXPECT_EQ(item->GetMinValue(), "");
    EXPECT_EQ(item->GetMaxValue(), "");
    EXPECT_TRUE(doc.IsModified());

    // Deleting the last values gives the range back, still empty.
    Run([&](CDialog& d) {
        // The range is already disabled on opening, because the item now brings two stored values.
        EXPECT_FALSE(Enabled(d, Dlg::IDC_MINIMUM));
        Select(d, 0);
        Click(d, Dlg::IDC_DELETE);
        Select(d, 0);
        Click(d, Dlg::IDC_DELETE);
        EXPECT_TRUE(Lines(d).empty());
        EXPECT_TRUE(Enabled(d, Dlg::IDC_MINIMUM));
        EXPECT_TRUE(Enabled(d, Dlg::IDC_MAXIMUM));
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_MINIMUM), "");
        Click(d, IDCANCEL);
    });
    // The deletions touched only the working list, and the cancel dropped them.
    EXPECT_EQ(Values().size(), 2u);
}

TEST_F(ControlesValeursTest, StoredRepeatsAreShownLineForEntry)
{
    // The repeats are put straight into the item, because the dialog itself would refuse a second
    // "X".
    item->AddCodedValue(new CValeurCodee("X", "un"));
    item->AddCodedValue(new CValeurCodee("X", "deux"));
    item->AddCodedValue(new CValeurCodee("Y", "trois"));
    Run([&](CDialog& d) {
        EXPECT_EQ(Lines(d), (std::vector<CString>{"X : un", "X : deux", "Y : trois"}));
        Select(d, 2);
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_MEANING), "trois");
        Select(d, 1);
        Click(d, Dlg::IDC_DELETE);
        Click(d, Dlg::IDC_ACCEPT);
    });
    EXPECT_EQ(Values(), (std::vector<CString>{"X=un", "Y=trois"}));
}

TEST_F(ControlesValeursTest, ValuesAreTestedAgainstTheTypeWhenTheModelAsks)
{
    const CString question = GetDLLText(10138);
    // For type 365 with length 3, "ABCD" has four characters and raises the question, while
    // "'ABC'" passes although it has five: the enclosing quotes are not counted. For type 372,
    // "12,5" passes with its comma, whereas the minus sign of "-1" and the two points of "1.2.3"
    // raise the question.
    struct Case {
        DWORD type;
        WORD length;
        const char* value;
        BOOL asked;
    } cases[] = {
        {365, 3, "ABCD", TRUE}, {365, 3, "'ABC'", FALSE}, {365, 3, "ABC", FALSE},
        {372, 5, "12,5", FALSE}, {372, 5, "-1", TRUE},    {372, 5, "1.2.3", TRUE},
    };
    for (const Case& c : cases) {
        item->SetDataType(c.type);
        item->SetLength(c.length);
        // The count of boxes is per case, so the texts of the previous case have to go.
        shown.clear();
        Run([&](CDialog& d) {
            Add(d, c.value);
            // No keeps the dialog without the value.
            EXPECT_EQ(Lines(d).size(), c.asked ? 0u : 1u) << c.value;
            // Cancelling leaves the item without coded values, so the next case starts with an
            // empty list.
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(shown.size(), c.asked ? 1u : 0u) << c.value;
        if (!shown.empty())
            EXPECT_EQ(shown[0], question);
    }

    // The same range values at "OK": No keeps the dialog open, Yes stores them.
    item->SetDataType(365);
    item->SetLength(3);
    shown.clear();
    EXPECT_EQ(Run([&](CDialog& d) {
                  // Typing into the range raises no question; the value is tested when "OK" is
                  // clicked.
                  d.SetDlgItemText(Dlg::IDC_MINIMUM, "ABCD");
                  Click(d, Dlg::IDC_ACCEPT);
                  ASSERT_EQ(shown.size(), 1u);
                  // From here on the handler replies Yes, so the second click closes the dialog.
                  // The reply stays Yes for the rest of this test.
                  answer = IDYES;
                  Click(d, Dlg::IDC_ACCEPT);
              }),
              IDOK);
    EXPECT_EQ(item->GetMinValue(), "ABCD");

    // Without a length, or with the model's check off, anything goes.
    shown.clear();
    // The item still has the minimum "ABCD" from the run before; with a length of 0 neither it nor
    // the new maximum is questioned.
    item->SetLength(0);
    Run([&](CDialog& d) {
        d.SetDlgItemText(Dlg::IDC_MAXIMUM, "TOUT CE QU'ON VEUT");
        Click(d, Dlg::IDC_ACCEPT);
    });
    EXPECT_EQ(item->GetMaxValue(), "TOUT CE QU'ON VEUT");
    item->SetLength(3);
    // The length is 3 again, so "ABCDEF" would be questioned if the check were still on.
    doc.GetOptionsMCD()->SetCheckDomains(FALSE);
    Run([&](CDialog& d) { Add(d, "ABCDEF"); Click(d, Dlg::IDC_ACCEPT); });
    // The reply is still Yes, so the stored values alone would not show that the test was skipped.
    // The empty list does: no question was put in either run.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Values(), (std::vector<CString>{"ABCDEF="}));
}

TEST_F(ControlesValeursTest, OkWritesWhatChangedAndAnUnchangedOkNothing)
{
    item->AddCodedValue(new CValeurCodee("A", "Actif"));
    item->SetFormat("999");
    doc.SetModifiedFlag(FALSE);
    // The item has a flag of its own beside the document's; both are cleared so that the unchanged
    // "OK" starts from a clean state.
    item->SetModified(FALSE);
    Run([](CDialog& d) { Click(d, Dlg::IDC_ACCEPT); });
    EXPECT_FALSE(doc.IsModified());

    Run([](CDialog& d) {
        d.SetDlgItemText(Dlg::IDC_FORMAT, "XXX");
        d.SetDlgItemText(Dlg::IDC_DEFAULT, "A");
        // The boxes of a property start unchecked and have two states here, so one click sets each
        // of them.
        for (const UINT id : {Dlg::IDC_STABLE, Dlg::IDC_CASE_SENSITIVE, Dlg::IDC_LOWER_CASE, Dlg::IDC_COMPUTED})
            Click(d, id);
        // The two cases exclude each other.
        EXPECT_FALSE(Enabled(d, Dlg::IDC_UPPER_CASE));
        Click(d, Dlg::IDC_ACCEPT);
    });
    EXPECT_EQ(item->GetFormat(), "XXX");
    EXPECT_EQ(item->GetDefaultValue(), "A");
    EXPECT_TRUE(item->IsStable());
    EXPECT_TRUE(item->IsCaseSensitive());
    EXPECT_TRUE(item->IsLowerCase());
    EXPECT_FALSE(item->IsUpperCase());
    EXPECT_TRUE(item->IsComputed());
    EXPECT_TRUE(doc.IsModified());

    // "Annuler" writes nothing.
    Run([](CDialog& d) {
        // One plain field and one coded value are changed, so both the fields and the working list
        // are seen to be dropped.
        d.SetDlgItemText(Dlg::IDC_FORMAT, "ZZZ");
        Add(d, "B");
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(item->GetFormat(), "XXX");
    EXPECT_EQ(Values(), (std::vector<CString>{"A=Actif"}));
}

TEST_F(ControlesValeursTest, ReadOnlyAndIdentifierLimits)
{
    item->SetIdentifier(TRUE);
    const INT_PTR result = Run(
        [&](CDialog& d) {
            for (const UINT id : {Dlg::IDC_CREATE, Dlg::IDC_MODIFY, Dlg::IDC_DELETE, Dlg::IDC_ACCEPT, Dlg::IDC_STATES})
                EXPECT_FALSE(Enabled(d, id)) << id;
            // An identifier is stable for good.
            EXPECT_FALSE(Enabled(d, Dlg::IDC_STABLE));
            // A conceptual model has no constraint names.
            EXPECT_FALSE(d.GetDlgItem(Dlg::IDC_CONSTRAINT_NAME)->IsWindowVisible());
            // Enter does nothing.
            d.SetDlgItemText(Dlg::IDC_VALUE, "A");
            // IDOK stands for the Enter key here; the visible "OK" button is IDC_ACCEPT, which is
            // disabled.
            Click(d, IDOK);
        },
        0);
    // The result is not IDOK: the click on IDOK did not accept the dialog.
    EXPECT_EQ(result, IDABORT);
    EXPECT_TRUE(item->GetCodedValueList().IsEmpty());
}

TEST_F(ControlesValeursTest, UserTypeFlagsKeepTheirUndeterminedState)
{
    CUserType type;
    type.m_strName = "CODE_PAYS";
    type.m_wDataType = 366;
    type.m_strLength = "3";
    // Of the flags only the stable one is set. The others keep the value of a new type,
    // kUserTypeNotSet, and appear as undetermined boxes.
    type.m_wStable = 1;
    type.m_codedValues.AddTail(new CValeurCodee("FR", "France"));
    driver.OnDialog(Dlg::IDD, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), GetDLLText(38090) + "CODE_PAYS");
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_TYPE), "AV");
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_LENGTH), "3");
        EXPECT_EQ(d.IsDlgButtonChecked(Dlg::IDC_CASE_SENSITIVE), static_cast<UINT>(BST_INDETERMINATE));
        EXPECT_EQ(d.IsDlgButtonChecked(Dlg::IDC_STABLE), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(d.GetDlgItem(Dlg::IDC_RULES)->IsWindowVisible());
        EXPECT_FALSE(Enabled(d, Dlg::IDC_STATES));
        // An undetermined case excludes nothing; a set one excludes the other.
        EXPECT_TRUE(Enabled(d, Dlg::IDC_UPPER_CASE));
        // Two clicks are needed because a three-state box goes from undetermined to unchecked and
        // only then to checked.
        Click(d, Dlg::IDC_LOWER_CASE);
        Click(d, Dlg::IDC_LOWER_CASE);
        EXPECT_EQ(d.IsDlgButtonChecked(Dlg::IDC_LOWER_CASE), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(Enabled(d, Dlg::IDC_UPPER_CASE));
        Add(d, "DE", "Allemagne");
        Click(d, Dlg::IDC_ACCEPT);
    });
    Dlg dialog(nullptr, 1);
    // The dialog gets the address of the type and writes to it on "OK", so the type has to outlive
    // DoModal.
    dialog.LoadFromUserType(&type);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Undetermined boxes are written back as not set, not as 0. That holds for the upper case too,
    // although setting the lower case has disabled its box.
    EXPECT_EQ(type.m_wCaseSensitive, kUserTypeNotSet);
    EXPECT_EQ(type.m_wUpperCase, kUserTypeNotSet);
    EXPECT_EQ(type.m_wComputed, kUserTypeNotSet);
    EXPECT_EQ(type.m_wStable, 1);
    EXPECT_EQ(type.m_wLowerCase, 1);
    // "FR" from the start and "DE" added in the dialog.
    EXPECT_EQ(type.m_codedValues.GetCount(), 2);
    EXPECT_TRUE(type.m_bModified);
}

TEST_F(ControlesValeursTest, LooksAsReviewed)
{
    CString reason;
    // The picture depends on the fonts that measure and draw the text. Checking them first gives a
    // clear reason for a failure instead of an unexplained difference.
    ASSERT_TRUE(CReferenceTextMeasurer::CheckFonts(&reason)) << reason.GetString();
    item->SetDataType(372);
    item->SetLength(8);
    item->SetDecimals(2);
    item->SetFormat("99999,99");
    item->SetDefaultValue("0");
    item->AddCodedValue(new CValeurCodee("10", "Dix"));
    item->AddCodedValue(new CValeurCodee("20", "Vingt"));
    Run([](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-25245.png",
                                                    96, 60, &why))
            << why;
        Click(d, IDCANCEL);
    });
}

TEST(DialogTypeContrainte, OffersTheTypesOfTheKind)
{
    // The button of index n has the number 8900 + n. In the first case kind 15 opens with 2, so
    // 8902 is checked, and the click on 8903 gives back 3. A `click` of 0 means that nothing is
    // clicked.
    struct Case {
        short kind;
        int given;
        std::vector<UINT> enabled;
        UINT click;
        int chosen;
    } cases[] = {
        {15, 2, {8901, 8902, 8903}, 8903, 3},
        {14, 1, {8901, 8902, 8903, 8904, 8905}, 8905, 5},
        {17, 0, {8900, 8901, 8902, 8903}, 8900, 0},
        // A selected button the kind does not offer answers "none".
        {15, 0, {8901, 8902, 8903}, 0, CDialogTypeContrainte::kNoChoice},
    };
    for (const Case& c : cases) {
        CUiTestDriver driver;
        driver.OnDialog(CDialogTypeContrainte::IDD, [&](CDialog& d) {
            for (UINT id = 8900; id <= 8905; ++id) {
                // The whole range from 8900 to 8905 is checked, so a button that is wrongly
                // enabled fails as well as one that is missing.
                const bool offered = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
                EXPECT_EQ(d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE, offered) << c.kind << " " << id;
            }
            // The given button is checked even when the kind does not offer it: in the last case
            // 8900 is both checked and disabled.
            EXPECT_EQ(d.IsDlgButtonChecked(static_cast<int>(8900 + c.given)), static_cast<UINT>(BST_CHECKED));
            if (c.click)
                Click(d, c.click);
            Click(d, IDOK);
        });
        CDialogTypeContrainte dialog(c.kind);
        // The member works both ways: it selects the button on opening and holds the choice after
        // "OK".
        dialog.m_nIndex = c.given;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nIndex, c.chosen) << c.kind;
    }
    CUiTestDriver driver;
    driver.OnDialog(CDialogTypeContrainte::IDD, [](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-25248.png",
                                                    96, 60, &why))
            << why;
        Click(d, IDCANCEL);
    });
    // Only the picture matters in this run, so the result is not looked at.
    CDialogTypeContrainte(14).DoModal();
    EXPECT_EQ(CDialogTypeContrainte::IndexText(3), "XT");
    EXPECT_EQ(CDialogTypeContrainte::IndexText(0), "");
}

} // namespace
