// The "Valeurs" tabs: what they show of a property, an attribute or an
// information; coded values edited in the tab and written at commit in one
// undo step (none when nothing changed); range values that do not fit the
// type hold the mouse and are kept or given back after the question; the
// tab inside the properties window, committed by Enter and undone.

#include "diagram/ViewerFigures.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "dialogs/panes/ValuePanes.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Pane = CPaneValeurs;

// Fixture for the tabs over a conceptual document that holds one property of type 365 and length
// 3. The pane is declared after owner and doc, so it is destroyed before the window and the
// document it was made for.
class ValuePanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 700, 300), nullptr, 0));
        owner.ShowWindow(SW_SHOW);
        doc.SetModelKind(CMessageDoc::kConceptual);
        property = new CPropriete;
        property->SetName("CLIENT.CODE");
        doc.AddObject(property);
        property->SetDataType(365);
        property->SetLength(3);
        // The setters above may mark the document as modified. Clearing the flag last lets a test
        // read IsModified as the result of its own steps.
        doc.SetModifiedFlag(FALSE);
        // The handler captures this, so it reads answer when a box comes up. A test can therefore
        // change answer between two clicks without registering again.
        driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            shown.push_back(box.text);
            return answer;
        });
    }
    // A pane of that class made for the object through the catalogue.
    template <class P>
    P* Make(UINT templateId, CMessageObject* object)
    {
        // The new pane replaces the one held before, which is deleted. A pointer from an earlier
        // Make in the same test is dead afterwards, and Lines, Add and Limit work on the new pane.
        pane.reset(MakePropertyPane(templateId, object));
        auto* made = dynamic_cast<P*>(pane.get());
        // ASSERT_NE cannot be used in a function that returns a value, so a wrong class gives a
        // null result that the caller must assert on.
        EXPECT_NE(made, nullptr);
        if (made) {
            EXPECT_TRUE(made->CreatePane(&owner));
            made->ShowWindow(SW_SHOW);
            made->SetObject(object, nullptr);
        }
        return made;
    }
    // Reads what the combo box of the current pane shows, which may differ from what the item
    // stores until a commit. Without such a combo box the result is empty.
    std::vector<CString> Lines() const
    {
        std::vector<CString> lines;
        auto* list = dynamic_cast<CComboBox*>(pane->GetDlgItem(Pane::IDC_CODED_LIST));
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CString line;
            list->GetLBText(i, line);
            lines.push_back(line);
        }
        return lines;
    }
    // Types a value and a meaning and clicks Create, as a user would. Leaving out the meaning
    // clears that edit, so the meaning of an earlier line is not carried over.
    void Add(const char* value, const char* meaning = "")
    {
        pane->SetDlgItemText(Pane::IDC_VALUE, value);
        pane->SetDlgItemText(Pane::IDC_MEANING, meaning);
        CUiTestDriver::Click(*pane, Pane::IDC_CREATE);
    }
    // Reads the stored list of the item as "value=meaning", the counterpart of Lines. GetNext
    // moves pos forward before the value is used.
    std::vector<CString> Values(const CDataItem* item) const
    {
        std::vector<CString> values;
        for (POSITION pos = item->GetCodedValueList().GetHeadPosition(); pos;) {
            auto* value = static_cast<CValeurCodee*>(item->GetCodedValueList().GetNext(pos));
            values.push_back(value->GetValue() + "=" + value->GetMeaning());
        }
        return values;
    }
    // The id must be that of an edit control of the current pane, as the cast result is used
    // without a test.
    UINT Limit(UINT id) const { return dynamic_cast<CEdit*>(pane->GetDlgItem(static_cast<int>(id)))->GetLimitText(); }
    // Tests compare this with a count taken earlier, because building the document may already
    // have left steps.
    int UndoSteps() const { return doc.GetUndoHistory().GetSize(); }

    CWnd owner;
    CMessageDoc doc;
    CPropriete* property = nullptr;
    std::unique_ptr<PropertyPane> pane;
    CUiTestDriver driver;
    std::vector<CString> shown;
    // With No as the default, a question refuses the typed value unless the test sets IDYES first.
    int answer = IDNO;
};

TEST_F(ValuePanesTest, ShowsTheItemsValueControls)
{
    property->SetFormat("AAA");
    property->SetMinValue("B");
    property->SetStable(TRUE);
    // Both X values are put straight into the item. Typed in the tab, the second would be refused
    // as a repeat, so this is how the test gets a stored one.
    property->AddCodedValue(new CValeurCodee("X", "Ixe"));
    property->AddCodedValue(new CValeurCodee("X", "encore"));
    Pane* values = Make<Pane>(Pane::IDD, property);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_TYPE), "A");
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_LENGTH), "3");
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_FORMAT), "AAA");
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_MINIMUM), "B");
    EXPECT_EQ(values->IsDlgButtonChecked(Pane::IDC_STABLE), static_cast<UINT>(BST_CHECKED));
    // The label agrees in gender with the kind of object: feminine for a property here, masculine
    // for the attribute below.
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_COMPUTED), "Calculée");
    // Stored repeats are shown, line for entry; the first line is shown in the edits.
    EXPECT_EQ(Lines(), (std::vector<CString>{"X : Ixe", "X : encore"}));
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_MEANING), "Ixe");
    EXPECT_TRUE(values->GetDlgItem(Pane::IDC_UPDATE_STATES)->IsWindowVisible());
    // The format edit takes 32 characters although the property's length is 3; the length does not
    // bound this edit.
    EXPECT_EQ(Limit(Pane::IDC_FORMAT), 32u);

    // Reused for an attribute: "Calculé", repeated type, length with decimals, no coded values.
    auto* attribute = new CAttribut;
    attribute->SetName("CLIENT.MONTANT");
    doc.AddObject(attribute);
    attribute->SetDataType(372);
    attribute->SetLength(8);
    attribute->SetDecimals(2);
    attribute->SetRepeated(TRUE);
    attribute->SetOccurrences(4);
    attribute->SetIdentifier(TRUE);
    // The same pane takes another object, so what the property left must go: the coded lines and
    // the meaning "Ixe" are empty below, and the stable box is disabled.
    values->SetObject(attribute, nullptr);
    // Four occurrences of a repeated attribute add "[4]" to the type name; length 8 with 2
    // decimals reads "8,2".
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_TYPE), "DEC[4]");
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_LENGTH), "8,2");
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_COMPUTED), "Calculé");
    EXPECT_FALSE(values->GetDlgItem(Pane::IDC_STABLE)->IsWindowEnabled());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_MEANING), "");

    // An information: no state update, its value edits no longer than its length.
    auto* information = new CInformation;
    information->SetName("CODE_POSTAL");
    doc.AddObject(information);
    information->SetLength(5);
    // This Make deletes the pane that values points to, so the checks from here on go through
    // infoValues.
    auto* infoValues = Make<CPaneValeursInformation>(CPaneValeursInformation::IDD, information);
    ASSERT_NE(infoValues, nullptr);
    EXPECT_FALSE(infoValues->GetDlgItem(Pane::IDC_UPDATE_STATES)->IsWindowVisible());
    for (const UINT id : {Pane::IDC_MINIMUM, Pane::IDC_MAXIMUM, Pane::IDC_DEFAULT, Pane::IDC_VALUE})
        EXPECT_EQ(Limit(id), 5u) << id;
    // A meaning is free text, so it keeps the limit of 32 while the value edits drop to 5.
    EXPECT_EQ(Limit(Pane::IDC_MEANING), 32u);
    // A length of 0 means no length: the edit shows string 1028 in place of a number, and the
    // value limit goes back to 32. Refresh makes the pane read the changed length.
    information->SetLength(0);
    infoValues->Refresh();
    EXPECT_EQ(infoValues->GetDlgItemText(Pane::IDC_LENGTH), AfxLoadString(1028));
    EXPECT_EQ(Limit(Pane::IDC_MINIMUM), 32u);
}

TEST_F(ValuePanesTest, CodedValuesReachTheItemAtCommitInOneStep)
{
    Pane* values = Make<Pane>(Pane::IDD, property);
    ASSERT_NE(values, nullptr);
    Add("A", "Actif");
    // Values are compared without regard to case, so "a" repeats "A" and is refused. The count of
    // one box also shows that adding "A" asked nothing.
    Add("a", "encore");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], AfxLoadString(1031));
    // "AB" is accepted next to "A", since a shared beginning is no repeat.
    Add("AB", "Ab");
    Add("", "rien");
    EXPECT_EQ(shown.back(), AfxLoadString(1029));
    EXPECT_EQ(Lines(), (std::vector<CString>{"A : Actif", "AB : Ab"}));
    // Nothing reaches the item before the commit.
    EXPECT_TRUE(property->GetCodedValueList().IsEmpty());

    auto* list = dynamic_cast<CComboBox*>(values->GetDlgItem(Pane::IDC_CODED_LIST));
    list->SetCurSel(1);
    // SetCurSel sends no CBN_SELCHANGE, so the test sends it; the pane fills its edits from the
    // chosen line on that message.
    values->SendMessage(WM_COMMAND, MAKEWPARAM(Pane::IDC_CODED_LIST, CBN_SELCHANGE), 0);
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_VALUE), "AB");
    // A line cannot take another line's value; it can take a new one.
    values->SetDlgItemText(Pane::IDC_VALUE, "A");
    CUiTestDriver::Click(*values, Pane::IDC_MODIFY);
    EXPECT_EQ(shown.back(), AfxLoadString(1031));
    values->SetDlgItemText(Pane::IDC_VALUE, "B");
    values->SetDlgItemText(Pane::IDC_MEANING, "Bloqué");
    // The selected line is changed in place: "AB" at index 1 becomes "B" and the order stays.
    CUiTestDriver::Click(*values, Pane::IDC_MODIFY);
    EXPECT_EQ(Lines(), (std::vector<CString>{"A : Actif", "B : Bloqué"}));
    values->SetDlgItemText(Pane::IDC_VALUE, "C");
    // Delete goes by the selected line. With none selected it shows string 1030 and the list stays
    // as it was.
    list->SetCurSel(-1);
    CUiTestDriver::Click(*values, Pane::IDC_DELETE);
    EXPECT_EQ(shown.back(), AfxLoadString(1030));

    // Counted after the edits in the tab, so the step added below comes from the commit. Two
    // values are written, yet the history grows by one.
    const int steps = UndoSteps();
    EXPECT_EQ(values->Commit(1), 1);
    EXPECT_EQ(Values(property), (std::vector<CString>{"A=Actif", "B=Bloqué"}));
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(doc.IsModified());

    // A commit without change adds no step.
    doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(values->Commit(1), 1);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_FALSE(doc.IsModified());

    // Deleting a line and committing; the undo gives both values back.
    list->SetCurSel(0);
    CUiTestDriver::Click(*values, Pane::IDC_DELETE);
    values->Commit(1);
    EXPECT_EQ(Values(property), (std::vector<CString>{"B=Bloqué"}));
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(Values(property), (std::vector<CString>{"A=Actif", "B=Bloqué"}));

    // A coded value that does not fit the type is asked about, whatever the model's option.
    doc.GetOptionsMCD()->SetCheckDomains(FALSE);
    // The pane had dropped "A" before the undo gave it back to the item. Refresh reads the item
    // again, so the two lines counted below are "A" and "B".
    values->Refresh();
    shown.clear();
    // Four characters exceed the length of 3. With No the list keeps its two lines; with Yes the
    // same value becomes the third.
    Add("ABCD");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], GetDLLText(10138));
    EXPECT_EQ(Lines().size(), 2u);
    answer = IDYES;
    Add("ABCD");
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(ValuePanesTest, RangeValuesThatDoNotFitHoldTheMouseUntilAnswered)
{
    property->SetMinValue("A");
    // Setting the minimum directly may mark the document, and the refused commit below must find
    // it unmodified.
    doc.SetModifiedFlag(FALSE);
    Pane* values = Make<Pane>(Pane::IDD, property);
    ASSERT_NE(values, nullptr);
    values->SetDlgItemText(Pane::IDC_MINIMUM, "ABCD");
    // A zero result goes with the pane taking the mouse capture; once the value fits, the result
    // is 1 and the capture is released.
    EXPECT_EQ(values->IsNameValid(), 0);
    EXPECT_EQ(CWnd::GetCapture(), values);
    // The enclosing quotes are not counted: five characters are typed, but ABC has three and fits
    // the length of 3.
    values->SetDlgItemText(Pane::IDC_MINIMUM, "'ABC'");
    EXPECT_EQ(values->IsNameValid(), 1);
    EXPECT_NE(CWnd::GetCapture(), values);

    // A click while the mouse is held asks; No gives the stored value back.
    values->SetDlgItemText(Pane::IDC_MINIMUM, "ABCD");
    values->SetDlgItemText(Pane::IDC_MAXIMUM, "ZZ");
    // IsNameValid is not called here, so changing the text is enough to take the mouse. The
    // fitting "ZZ" typed afterwards does not release it, because the minimum still does not fit.
    ASSERT_EQ(CWnd::GetCapture(), values);
    CUiTestDriver::SendMouse(*values, CUiTestDriver::Mouse::LeftDown, CPoint(5, 5));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], GetDLLText(10138));
    // No resets just the value that did not fit. The typed maximum stays in its edit, not yet
    // stored in the item.
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_MINIMUM), "A");
    EXPECT_EQ(values->GetDlgItemText(Pane::IDC_MAXIMUM), "ZZ");
    EXPECT_NE(CWnd::GetCapture(), values);
    EXPECT_EQ(property->GetMinValue(), "A");

    // A commit asks the same; No refuses it, Yes stores the values as typed.
    values->SetDlgItemText(Pane::IDC_MINIMUM, "ABCD");
    EXPECT_EQ(values->Commit(1), 0);
    EXPECT_EQ(property->GetMinValue(), "A");
    EXPECT_FALSE(doc.IsModified());
    // The refused commit put "A" back in the edit, so the value is typed again. The maximum "ZZ"
    // survived the refusal and is stored by the next commit.
    values->SetDlgItemText(Pane::IDC_MINIMUM, "ABCD");
    answer = IDYES;
    EXPECT_EQ(values->Commit(1), 1);
    EXPECT_EQ(property->GetMinValue(), "ABCD");
    EXPECT_EQ(property->GetMaxValue(), "ZZ");

    // Without a length, a text type takes no value; with the check off, any.
    property->SetLength(0);
    values->Refresh();
    values->SetDlgItemText(Pane::IDC_DEFAULT, "X");
    EXPECT_EQ(values->IsNameValid(), 0);
    // Unlike coded values, which are asked about whatever this option says, range values pass once
    // the check is off.
    doc.GetOptionsMCD()->SetCheckDomains(FALSE);
    EXPECT_EQ(values->IsNameValid(), 1);
    // The capture belongs to the thread and not to this fixture, so it is released before the next
    // test runs.
    if (CWnd::GetCapture())
        CWnd::ReleaseCapture();
}

TEST_F(ValuePanesTest, InThePropertiesWindowEnterCommitsAndUndoRestores)
{
    CPropertiesWindow window;
    ASSERT_TRUE(window.Create(&owner));
    auto figure = std::make_unique<CViewerMessageObject>();
    figure->SetDocument(&doc);
    figure->SetObject(property);
    window.Show(SW_SHOW);
    window.SetFigure(figure.get());
    // The tab is found by the class of its pane, then its place is asserted: index 2, the third
    // tab.
    int valuesTab = -1;
    for (int tab = 0; tab < 4; ++tab)
        if (dynamic_cast<CPaneValeurs*>(window.GetObjectPane(tab)))
            valuesTab = tab;
    ASSERT_EQ(valuesTab, 2);
    CUiTestDriver::SendMouse(window, CUiTestDriver::Mouse::LeftDown, window.GetTabRect(valuesTab).CenterPoint());
    CUiTestDriver::SendMouse(window, CUiTestDriver::Mouse::LeftUp, window.GetTabRect(valuesTab).CenterPoint());
    auto* values = dynamic_cast<CPaneValeurs*>(window.GetCurrentPane());
    ASSERT_NE(values, nullptr);
    values->SetDlgItemText(Pane::IDC_FORMAT, "XXX");
    values->SetDlgItemText(Pane::IDC_VALUE, "O");
    values->SetDlgItemText(Pane::IDC_MEANING, "Oui");
    CUiTestDriver::Click(*values, Pane::IDC_CREATE);
    CWnd* format = values->GetDlgItem(Pane::IDC_FORMAT);
    format->SetFocus();
    // Enter goes to the format edit, yet it commits the whole tab: the format and the coded value
    // are both stored, and one undo takes both back.
    CUiTestDriver::SendKey(*format, VK_RETURN);
    EXPECT_EQ(property->GetFormat(), "XXX");
    EXPECT_EQ(Values(property), (std::vector<CString>{"O=Oui"}));
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(property->GetFormat(), "");
    EXPECT_TRUE(property->GetCodedValueList().IsEmpty());
    // figure is declared after window and so dies first. Destroying the window here closes it
    // while the figure it shows still exists.
    window.DestroyWindow();
}

TEST_F(ValuePanesTest, LooksAsReviewed)
{
    CString reason;
    // Checked first, as other fonts would change the text in the picture and make the comparison
    // meaningless; reason tells what was wrong.
    ASSERT_TRUE(CReferenceTextMeasurer::CheckFonts(&reason)) << reason.GetString();
    // A format, a default, the stable box and two coded values give the compared picture filled
    // controls instead of empty ones.
    property->SetFormat("AAA");
    property->SetDefaultValue("N");
    property->SetStable(TRUE);
    property->AddCodedValue(new CValeurCodee("N", "Normal"));
    property->AddCodedValue(new CValeurCodee("P", "Prioritaire"));
    Pane* values = Make<Pane>(Pane::IDD, property);
    ASSERT_NE(values, nullptr);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(
        *values, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/pane-144.png", 96, 60, &why))
        << why;
}

} // namespace
