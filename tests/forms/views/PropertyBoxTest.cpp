// The properties box driven by real input: keys and clicks on its list, text
// typed into its editor, Enter. The first tests give it a parent window that
// records the box's messages; the others open it from a design view by
// pressing on its objects (undo steps, pinning, multi-selections, groups).

#include "forms/kit/GroupInfo.h"
#include "forms/script/HyperSettings.h"
#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropertyIds.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperFmtView.h"
#include "forms/views/HyperView.h"
#include "forms/views/PropertyBox.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/forms/DesignViewHost.h"
#include "tests/support/forms/FormViewDouble.h"
#include "tests/support/forms/TestControlOb.h"

#include <gtest/gtest.h>

#include <utility>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records the private messages the box sends or posts to its parent.
class CRecorderWnd : public CWnd {
public:
    // In order of arrival, repeats included, so that a test can tell one undo request from two.
    std::vector<UINT> messages;
    int Count(UINT message) const { return static_cast<int>(std::count(messages.begin(), messages.end(), message)); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only this range is kept; each message then goes on to the base class, recorded or not.
        if (message >= 0x8100 && message <= 0x8110)
            messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Gives each test two like rectangles in a windowed view and a visible parent that receives the
// box's messages. OpenBox makes the box, and TearDown destroys it. The fixture deletes the box but
// not the rectangles, which were handed to the view.
class PropertyBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size cache, the sort switch and the last page are static and would carry over from
        // an earlier test.
        CFlexSizeDialog::ResetSizeCacheForTests();
        CPropListBox::SetSorted(FALSE);
        CPropertyBox::s_nLastPage = 0;
        ASSERT_TRUE(parent.CreateEx(0, "", "View", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(windowed.IsCreated());
        for (const char* code : {"Rect1", "Rect2"}) {
            auto* rect = new CRectOb;
            const CRect r(10, 20, 110, 80);
            View().AddObject(rect, &r);
            // Set after AddObject, so a code given while adding cannot replace it.
            rect->m_strObjectCode = code;
            objects.push_back(rect);
        }
    }
    void TearDown() override
    {
        // The box goes before its parent. Its window may be gone already, as when a test closed
        // it, so the handle is checked first.
        if (box) {
            if (box->GetSafeHwnd())
                box->DestroyWindow();
            delete box;
        }
        parent.DestroyWindow();
    }

    // A modeless box on the first rectangle's properties (page 0).
    void OpenBox(CHyperOb* object)
    {
        // The box is set up completely before Create, and the combo filled after it, once its
        // window exists.
        box = new CPropertyBox(nullptr, &parent);
        box->m_nPageCount = 3;
        box->m_nFirstPageString = 27027;
        box->m_bModal = FALSE;
        auto* list = new CPropObArray;
        object->GetProperties(*list, 1);
        // The list and its descriptors pass to the box; nothing here deletes them.
        box->InitForObject(list, object, "Rectangle");
        ASSERT_TRUE(box->Create(CPropertyBox::IDD, &parent));
        box->FillObjectCombo(&View().GetObjects(), nullptr, 0, FALSE);
        box->ShowWindow(SW_SHOW);
        // The condition does not come true, so the pump runs to its limit and lets posted messages
        // through.
        CUiTestDriver::PumpUntil([] { return false; }, 10);
    }

    CPropListBox& List() { return box->GetListBox(); }
    // The row showing the property with that id; -1 when none does.
    int RowOf(UINT id)
    {
        // Rows carry the index plus one, so index 4 is looked for as 5. A missing property gives
        // -1 and is looked for as 0, which no property's row carries.
        const int index = box->FindProperty(id);
        for (int row = 0; row < List().GetCount(); ++row)
            if (static_cast<int>(List().GetItemData(row)) == index + 1)
                return row;
        return -1;
    }
    CPoint PointIn(int row, BOOL valueColumn)
    {
        RECT r{};
        List().GetItemRect(row, &r);
        // 10 pixels from the left falls in the names, 20 past the divider in the values.
        const int x = valueColumn ? List().GetDivider() + 20 : 10;
        return CPoint(x, (r.top + r.bottom) / 2);
    }
    void Click(int row, BOOL valueColumn)
    {
        const CPoint at = PointIn(row, valueColumn);
        CUiTestDriver::SendMouse(List(), CUiTestDriver::Mouse::LeftDown, at);
        CUiTestDriver::SendMouse(List(), CUiTestDriver::Mouse::LeftUp, at);
    }
    CWnd& Edit() { return *box->GetDlgItem(CPropertyBox::IDC_EDIT); }
    void Type(const char* text)
    {
        // Keys add to the text already there, so a test that wants only its own text clears the
        // editor first.
        for (const char* c = text; *c; ++c)
            CUiTestDriver::SendKey(Edit(), 0, CString(*c));
    }
    // The editor loses the focus to the list, as a click there does.
    void LeaveEditor() { List().SetFocus(); }

    // Declared first and so destroyed last, after the view and the parent window.
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // A view with a window: the positions' limits are its client size (400 x 300).
    vtest::CWindowedFormView windowed;
    vtest::CFormViewDouble& View() { return windowed.View(); }
    CRecorderWnd parent;
    std::vector<CHyperOb*> objects;
    // Null when no box is open; TearDown deletes it, so a test that deletes it itself has to clear
    // it.
    CPropertyBox* box = nullptr;
};

} // namespace

TEST_F(PropertyBoxTest, ArrowsSelectWithoutEditorTabAndValueClickOpenOne)
{
    OpenBox(objects[0]);
    ASSERT_GT(List().GetCount(), 3);
    List().SetFocus();
    CUiTestDriver::SendKey(List(), VK_DOWN);
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_EQ(box->GetCurrentEditor(), 0u) << "an arrow only selects";
    EXPECT_EQ(box->GetSelectedLine(), 1);

    const int left = RowOf(kIdsPropLeft);
    ASSERT_GE(left, 0);
    List().SetCurSel(left);
    // Setting the selection from code sends no notification, so the one a user's choice would
    // cause is sent by hand.
    box->SendMessage(WM_COMMAND, MAKEWPARAM(CPropertyBox::IDC_LIST, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(List().GetSafeHwnd()));
    // The notification may have opened the editor; leaving it gives Tab a closed one to start
    // from.
    LeaveEditor();
    EXPECT_EQ(box->GetCurrentEditor(), 0u);
    CUiTestDriver::SendKey(List(), VK_TAB);
    EXPECT_EQ(box->GetCurrentEditor(), static_cast<UINT>(CPropertyBox::IDC_EDIT)) << "Tab opens the editor";
    EXPECT_TRUE(Edit().IsWindowVisible());
    EXPECT_EQ(Edit().GetWindowText(), "10");
    LeaveEditor();
    EXPECT_EQ(box->GetCurrentEditor(), 0u);

    // A click in the name column selects only; one in the value column opens the editor.
    const int top = RowOf(kIdsPropTop);
    ASSERT_GE(top, 0);
    Click(top, FALSE);
    EXPECT_EQ(List().GetCurSel(), top);
    EXPECT_EQ(box->GetCurrentEditor(), 0u);
    Click(top, TRUE);
    EXPECT_EQ(box->GetCurrentEditor(), static_cast<UINT>(CPropertyBox::IDC_EDIT));
    EXPECT_EQ(Edit().GetWindowText(), "20");
}

TEST_F(PropertyBoxTest, ALetterOnAChoiceRowDropsItsListAndAnEmptyPageFallsBack)
{
    OpenBox(objects[0]);
    const int row = RowOf(kIdsPropCursorPointer);
    ASSERT_GE(row, 0);
    Click(row, FALSE); // the name column only selects
    ASSERT_EQ(box->GetCurrentEditor(), 0u);
    CUiTestDriver::SendKey(List(), 'A', "a");
    EXPECT_EQ(box->GetCurrentEditor(), static_cast<UINT>(CPropertyBox::IDC_CHOICES));
    auto& choices = *static_cast<CComboBox*>(box->GetDlgItem(CPropertyBox::IDC_CHOICES));
    EXPECT_TRUE(choices.IsWindowVisible());
    EXPECT_TRUE(choices.GetDroppedState()) << "a letter drops the list down";
    choices.ShowDropDown(FALSE);
    LeaveEditor();
    // Cleared as well as deleted, since OpenBox makes a new box and TearDown deletes whatever is
    // left.
    box->DestroyWindow();
    delete box;
    box = nullptr;

    // A rectangle has nothing on the third page: the box shows the first.
    CPropertyBox::s_nLastPage = 2;
    OpenBox(objects[0]);
    EXPECT_EQ(box->GetTabs().GetCurrent(), 0);
    EXPECT_GT(List().GetCount(), 0);
    EXPECT_LT(box->GetTabs().GetShown(), 3);
}

TEST_F(PropertyBoxTest, OutOfLimitsKeepsTheEditorWithTheLastGoodText)
{
    OpenBox(objects[0]);
    const int left = RowOf(kIdsPropLeft);
    ASSERT_GE(left, 0);
    Click(left, TRUE);
    ASSERT_EQ(box->GetCurrentEditor(), static_cast<UINT>(CPropertyBox::IDC_EDIT));
    Edit().SetWindowText("");
    Type("999999");
    // Losing the focus is what checks the text: 999999 is above the upper limit, the view's client
    // size.
    LeaveEditor();
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    const CString& text = driver.MessageBoxes()[0].text;
    // Only the start is compared, as the upper limit follows from the size of the view.
    EXPECT_EQ(text.Find("Entrez un entier entre 0 et"), 0) << text.GetString();
    EXPECT_EQ(box->GetCurrentEditor(), static_cast<UINT>(CPropertyBox::IDC_EDIT)) << "the editor stays";
    EXPECT_TRUE(Edit().IsWindowVisible());
    EXPECT_EQ(Edit().GetWindowText(), "10") << "the last good text comes back";
    EXPECT_EQ(objects[0]->GetDrawRect().left, 10);
    EXPECT_EQ(parent.Count(kMsgBoxBeforeApply), 0) << "nothing applied, no undo step";

    // Text that is no number is refused the same way.
    Type("x");
    // With the x typed into the restored "10" the text is no number, and "10" is brought back
    // again.
    LeaveEditor();
    EXPECT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(Edit().GetWindowText(), "10");

    // OK with such a value neither applies nor closes.
    Edit().SetWindowText("");
    Type("-1");
    // Sent while the editor is still open, so OK itself has to check the pending text.
    box->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    CUiTestDriver::PumpUntil([] { return false; }, 10);
    EXPECT_EQ(driver.MessageBoxes().size(), 3u);
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_EQ(parent.Count(kMsgClosePropertyBox), 0);
    EXPECT_EQ(objects[0]->GetDrawRect().left, 10);
}

TEST_F(PropertyBoxTest, OneEditIsOneUndoStepAndANewCodeRenamesItsComboEntry)
{
    OpenBox(objects[0]);
    const int left = RowOf(kIdsPropLeft);
    Click(left, TRUE);
    Edit().SetWindowText("");
    Type("30");
    LeaveEditor();
    // No message is expected; should one come, its text explains the failure.
    for (const MessageBoxRequest& shown : driver.MessageBoxes())
        ADD_FAILURE() << shown.text.GetString();
    EXPECT_EQ(objects[0]->GetDrawRect().left, 30);
    EXPECT_EQ(parent.Count(kMsgBoxBeforeApply), 1) << "one edit, one step asked for";
    EXPECT_EQ(box->GetCurrentEditor(), 0u);

    auto& combo = *static_cast<CComboBox*>(box->GetDlgItem(CPropertyBox::IDC_OBJECTS));
    CString shown;
    combo.GetLBText(combo.GetCurSel(), shown);
    EXPECT_EQ(shown, "Rect1");
    const int code = RowOf(kIdsPropObjectCode);
    ASSERT_GE(code, 0);
    Click(code, TRUE);
    ASSERT_EQ(box->GetCurrentEditor(), static_cast<UINT>(CPropertyBox::IDC_EDIT));
    Edit().SetWindowText("");
    Type("Frame9");
    LeaveEditor();
    EXPECT_EQ(objects[0]->GetObjectCode(), "Frame9");
    combo.GetLBText(combo.GetCurSel(), shown);
    EXPECT_EQ(shown, "Frame9") << "the combo entry follows the new code";
    // The entry's data is the object's index, which a new code leaves alone.
    EXPECT_EQ(static_cast<int>(combo.GetItemData(combo.GetCurSel())), 0);
    EXPECT_EQ(parent.Count(kMsgBoxBeforeApply), 2);

    // A code another object has is refused and keeps the old one.
    Click(code, TRUE);
    Edit().SetWindowText("");
    Type("Rect2");
    LeaveEditor();
    // The first message of this test, as the two edits above raised none.
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(objects[0]->GetObjectCode(), "Frame9");
    EXPECT_EQ(Edit().GetWindowText(), "Frame9");
}

TEST_F(PropertyBoxTest, PinnedEnterKeepsTheBoxUnpinnedItCloses)
{
    OpenBox(objects[0]);
    box->SetPinned(TRUE);
    CUiTestDriver::SendKey(List(), VK_RETURN);
    // Nothing should happen, so there is no event to wait for; a close that was posted would
    // arrive in this time.
    CUiTestDriver::PumpUntil([] { return false; }, 10);
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_EQ(parent.Count(kMsgClosePropertyBox), 0);

    // The pin button toggles; unpinned, Enter applies and closes.
    CUiTestDriver::Click(*box, CPropertyBox::IDC_PIN);
    EXPECT_FALSE(box->IsPinned());
    CUiTestDriver::SendKey(List(), VK_RETURN);
    // The close is waited for, as it may arrive only after the key has been handled.
    CUiTestDriver::PumpUntil([&] { return parent.Count(kMsgClosePropertyBox) > 0; }, 200);
    EXPECT_EQ(parent.Count(kMsgClosePropertyBox), 1);
    EXPECT_FALSE(box->IsWindowVisible());
}

TEST_F(PropertyBoxTest, SortSwitchOrdersRowsByNameWithoutCase)
{
    OpenBox(objects[0]);
    const auto names = [&] {
        std::vector<CString> out;
        for (int row = 0; row < List().GetCount(); ++row) {
            CString name;
            // GetPropertyName takes the row's data, the index plus one.
            box->GetPropertyName(&name, static_cast<int>(List().GetItemData(row)));
            out.push_back(name);
        }
        return out;
    };
    // Off: descriptor order.
    for (int row = 1; row < List().GetCount(); ++row)
        EXPECT_LT(List().GetItemData(row - 1), List().GetItemData(row));
    box->SendMessage(WM_COMMAND, CPropertyBox::ID_SORT, 0);
    EXPECT_TRUE(CPropListBox::IsSorted());
    const std::vector<CString> sorted = names();
    // Equal names may stand side by side, hence at most 0 and not below it.
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(sorted[i - 1].CompareNoCase(sorted[i]), 0) << sorted[i - 1].GetString() << " " << sorted[i].GetString();
    // Static, so it is switched back for the lists made later.
    CPropListBox::SetSorted(FALSE);
}

TEST_F(PropertyBoxTest, MultiSelectionShowsMixedValuesAndUnifiesThemOnEdit)
{
    // Two lists of one class, as the view reduces them; Left differs.
    CRect moved(40, 20, 140, 80);
    // Left becomes 40 against 10, with Top at 20 for both: one mixed property and one that agrees.
    objects[1]->SetPosition(&moved);
    box = new CPropertyBox(nullptr, &parent);
    box->m_bModal = FALSE;
    auto* set = new CPropObArraySet;
    for (CHyperOb* object : objects) {
        auto* list = new CPropObArray;
        object->GetProperties(*list, 1);
        set->Add(list);
    }
    const int count = static_cast<int>(set->GetList(0)->GetSize());
    int* flags = new int[static_cast<size_t>(count)];
    // Both lists come from one class, so the same position holds the same property. 1 marks an
    // agreeing value, 0 a mixed one.
    for (int i = 0; i < count; ++i)
        flags[i] = set->GetList(0)->GetProp(i)->IsEqual(*set->GetList(1)->GetProp(i)) ? 1 : 0;
    CObArray selection;
    for (CHyperOb* object : objects)
        selection.Add(object);
    // The set and the flags array pass to the box and are not freed here.
    box->InitForSelection(set, flags, &selection, "Multi-Selection");
    ASSERT_TRUE(box->Create(CPropertyBox::IDD, &parent));
    box->ShowWindow(SW_SHOW);
    CUiTestDriver::PumpUntil([] { return false; }, 10);
    const int leftIndex = box->FindProperty(kIdsPropLeft);
    const int topIndex = box->FindProperty(kIdsPropTop);
    EXPECT_TRUE(box->IsValueMixed(leftIndex));
    EXPECT_FALSE(box->IsValueMixed(topIndex));
    CString text;
    // The index plus one here, against the plain index for IsValueMixed just above.
    box->GetValueText(&text, leftIndex + 1);
    EXPECT_EQ(text, "") << "a mixed value shows nothing";

    // Cancel before anything was applied changes nothing.
    box->RevertAll();
    EXPECT_EQ(objects[0]->GetDrawRect().left, 10);
    EXPECT_EQ(objects[1]->GetDrawRect().left, 40);

    // Opening its editor marks it agreeing: the value typed goes to both.
    Click(RowOf(kIdsPropLeft), TRUE);
    EXPECT_FALSE(box->IsValueMixed(leftIndex));
    ASSERT_EQ(box->GetCurrentEditor(), static_cast<UINT>(CPropertyBox::IDC_EDIT));
    // The first object's value is offered, as there is no common one.
    EXPECT_EQ(Edit().GetWindowText(), "10");
    Edit().SetWindowText("");
    Type("50");
    LeaveEditor();
    for (const MessageBoxRequest& shown : driver.MessageBoxes())
        ADD_FAILURE() << shown.text.GetString();
    EXPECT_EQ(box->GetCurrentEditor(), 0u);
    EXPECT_EQ(parent.Count(kMsgBoxBeforeApply), 1);
    // Applies the whole list, not only the edited property, which is why Top is checked below as
    // well.
    box->ApplyAll();
    EXPECT_EQ(objects[0]->GetDrawRect().left, 50);
    EXPECT_EQ(objects[1]->GetDrawRect().left, 50);
    EXPECT_EQ(objects[1]->GetDrawRect().top, 20) << "what was not edited keeps each object's value";

    // Once applied, reverting gives each object its own first value back.
    box->RevertAll();
    // Each list keeps the values read before the edit, 10 and 40, so the objects part again.
    EXPECT_EQ(objects[0]->GetDrawRect().left, 10);
    EXPECT_EQ(objects[1]->GetDrawRect().left, 40);
}

// --- the box of a design view, by real input on the view and the box ------------------------------

namespace {

using Mouse = CUiTestDriver::Mouse;
using vtest::CDesignViewHost;

// A press on the view: the release is queued first, as the tracker's loop
// waits for it.
void PressOn(CWnd& view, CPoint at, BYTE keys = 0)
{
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, at);
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, at, keys);
    CUiTestDriver::PumpUntil([] { return false; }, 10);
}

// Works on the box the view opens itself, so the messages go the whole way between the two. The
// view creates and closes the box; a test asks for it again through Box() instead of keeping the
// pointer.
class DesignBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CFlexSizeDialog::ResetSizeCacheForTests();
        CPropListBox::SetSorted(FALSE);
        CPropertyBox::s_nLastPage = 0;
        ASSERT_TRUE(host.IsCreated());
        // Filled, so that a press anywhere on the body hits them.
        for (const auto& [code, left] : {std::pair{"R1", 20}, std::pair{"R2", 160}}) {
            // R1 covers 20 to 120 and R2 160 to 260 across, both 40 to 100 down, so (50, 70) hits
            // the first and (200, 70) the second.
            CHyperOb* rect = host.AddRectangle(CRect(left, 40, left + 100, 100), code);
            rect->m_crBack = RGB(255, 255, 255);
        }
        // Below the rectangles, from (20, 160) to (100, 184), so (50, 170) hits it.
        control = host.AddControl(CRect(20, 160, 100, 184), "EditBox1");
    }
    CHyperView& View() { return host.View(); }
    // Null when the view has no box open, so a test checks it before use.
    CPropertyBox* Box() { return View().GetPropertyBox(); }
    // A right press on the object selects it and opens the box.
    void OpenOn(CPoint at)
    {
        CUiTestDriver::SendMouse(View(), Mouse::RightDown, at);
        CUiTestDriver::SendMouse(View(), Mouse::RightUp, at);
        CUiTestDriver::PumpUntil([] { return false; }, 10);
    }
    int RowOf(UINT id)
    {
        const int index = Box()->FindProperty(id);
        CPropListBox& list = Box()->GetListBox();
        // A property not shown has index -1 and skips the search, giving -1.
        for (int row = 0; index >= 0 && row < list.GetCount(); ++row)
            if (static_cast<int>(list.GetItemData(row)) == index + 1)
                return row;
        return -1;
    }
    // A click in the value column of that property's row.
    void ClickValue(UINT id)
    {
        CPropListBox& list = Box()->GetListBox();
        RECT r{};
        // The property must have a row: RowOf's result is used as it comes.
        list.GetItemRect(RowOf(id), &r);
        const CPoint at(list.GetDivider() + 20, (r.top + r.bottom) / 2);
        CUiTestDriver::SendMouse(list, Mouse::LeftDown, at);
        CUiTestDriver::SendMouse(list, Mouse::LeftUp, at);
    }
    void TypeValue(const char* text)
    {
        // Expects the editor to be open, as ClickValue leaves it.
        CWnd& edit = *Box()->GetDlgItem(CPropertyBox::IDC_EDIT);
        edit.SetWindowText("");
        for (const char* c = text; *c; ++c)
            CUiTestDriver::SendKey(edit, 0, CString(*c));
        Box()->GetListBox().SetFocus(); // the editor commits as it loses the focus
    }
    CString CodeShown()
    {
        CString text;
        // Empty when the shown properties include no object code.
        if (CPropOb* code = Box()->GetProp(Box()->FindProperty(kIdsPropObjectCode)))
            code->GetValueText(text);
        return text;
    }

    // Declared first, so the isolated settings outlast the host and anything it may save while
    // closing.
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDesignViewHost host{400, 300};
    CHyperOb* control = nullptr;
};

} // namespace

TEST_F(DesignBoxTest, OneEditThroughTheBoxIsOnePropertyStep)
{
    OpenOn(CPoint(50, 70));
    ASSERT_NE(Box(), nullptr);
    ASSERT_TRUE(Box()->IsWindowVisible());
    EXPECT_EQ(CodeShown(), "R1");
    // Counted after the box opened, so only the edit can add to it.
    const int before = View().GetUndoCount();
    ClickValue(kIdsPropLeft);
    ASSERT_EQ(Box()->GetCurrentEditor(), static_cast<UINT>(CPropertyBox::IDC_EDIT));
    TypeValue("30");
    for (const MessageBoxRequest& shown : driver.MessageBoxes())
        ADD_FAILURE() << shown.text.GetString();
    CHyperOb* r1 = host.Find("R1");
    EXPECT_EQ(r1->GetDrawRect().left, 30);
    // Left went from 20 to 30 and the right edge stays at 120, so the width goes from 100 to 90.
    EXPECT_EQ(r1->GetDrawRect().right, 120) << "Left moves the left edge only";
    EXPECT_EQ(View().GetUndoCount(), before + 1);
    ASSERT_NE(View().GetUndoState(FALSE), nullptr);
    EXPECT_EQ(View().GetUndoState(FALSE)->GetActionNameId(), kActionProperty);
    // Undo gives the edge back.
    View().SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    // Looked up again by code, since undo may have put another object in place of r1.
    EXPECT_EQ(host.Find("R1")->GetDrawRect().left, 20);
}

TEST_F(DesignBoxTest, UnpinnedBoxClosesOnANewSelectionPinnedOneFollowsIt)
{
    OpenOn(CPoint(50, 70));
    ASSERT_NE(Box(), nullptr);
    Box()->SetPinned(TRUE);
    PressOn(View(), CPoint(200, 70));
    ASSERT_NE(Box(), nullptr) << "a pinned box stays";
    EXPECT_TRUE(Box()->IsWindowVisible());
    EXPECT_EQ(CodeShown(), "R2") << "and shows the new selection";
    auto& combo = *static_cast<CComboBox*>(Box()->GetDlgItem(CPropertyBox::IDC_OBJECTS));
    CString entry;
    combo.GetLBText(combo.GetCurSel(), entry);
    EXPECT_EQ(entry, "R2");

    // Pinned, Enter keeps it; the pin button unpins it; the next selection closes it.
    CUiTestDriver::SendKey(Box()->GetListBox(), VK_RETURN);
    // Gives a close that was posted time to arrive before the box is looked for.
    CUiTestDriver::PumpUntil([] { return false; }, 10);
    ASSERT_NE(Box(), nullptr);
    CUiTestDriver::Click(*Box(), CPropertyBox::IDC_PIN);
    EXPECT_FALSE(Box()->IsPinned());
    // R1 is under this press while R2 is selected, so the selection really changes.
    PressOn(View(), CPoint(50, 70));
    EXPECT_EQ(Box(), nullptr) << "an unpinned box closes on a new selection";
    EXPECT_EQ(View().GetPrimaryObject(), host.Find("R1"));
}

TEST_F(DesignBoxTest, AnObjectChosenInTheBoxBecomesTheSelectionAndTheUnpinnedBoxStays)
{
    OpenOn(CPoint(50, 70));
    ASSERT_NE(Box(), nullptr);
    ASSERT_FALSE(Box()->IsPinned());
    struct Case {
        WPARAM wParam;
        const char* code; // nullptr: the form
    };
    // Each case starts from the choice before it, so the order takes the box from an object to a
    // control, to the form and back.
    const Case cases[] = {{1, "R2"}, {0, "EditBox1"}, {1, nullptr}, {1, "R1"}};
    for (const Case& c : cases) {
        // The message carries the object's index in the view, or -1 for the form.
        const int index = c.code ? FindObjectIndex(&View().GetObjects(), host.Find(c.code)) : -1;
        View().SendMessage(kMsgBoxObjectChosen, c.wParam, index);
        ASSERT_NE(Box(), nullptr) << (c.code ? c.code : "form");
        EXPECT_FALSE(Box()->IsPinned()) << "the pin is given back";
        EXPECT_EQ(View().GetPrimaryIndex(), index);
        // One object, or the form, is held as the primary index alone; the selection list stays
        // empty.
        EXPECT_EQ(View().GetSelection().GetSize(), 0);
        if (c.code)
            EXPECT_EQ(CodeShown(), c.code);
        else
            EXPECT_EQ(Box()->FindProperty(kIdsPropLeft), -1) << "the form's properties";
    }
}

TEST_F(DesignBoxTest, MultiSelectionShowsSharedPropertiesMixedValuesReadOnlyCodeNoEvents)
{
    OpenOn(CPoint(50, 70));
    ASSERT_NE(Box(), nullptr);
    Box()->SetPinned(TRUE);
    // R1 and the control: Shift adds the control.
    PressOn(View(), CPoint(50, 170), FSHIFT);
    ASSERT_EQ(View().GetSelection().GetSize(), 2);
    ASSERT_NE(Box(), nullptr);
    ASSERT_NE(Box()->GetListSet(), nullptr);
    struct Row {
        UINT id;
        bool shown;
        bool mixed;
        bool editable;
    };
    const Row rows[] = {
        {kIdsPropObjectCode, true, true, false}, // codes differ and are not edited together
        {kIdsPropLeft, true, false, true},       // both at 20
        {kIdsPropTop, true, true, true},         // 40 against 160
        {kIdsPropAlignment, false, false, false},  // the control has none
        {kIdsPropClick, false, false, false},      // events are each object's own
    };
    for (const Row& r : rows) {
        const int index = Box()->FindProperty(r.id);
        EXPECT_EQ(index >= 0, r.shown) << r.id;
        if (index < 0)
            continue;
        EXPECT_GE(RowOf(r.id), 0) << r.id;
        EXPECT_EQ(Box()->IsValueMixed(index) != FALSE, r.mixed) << r.id;
        // Here the index plus one is asked for, as in the rows' data; IsValueMixed above takes the
        // plain index.
        EXPECT_EQ(Box()->IsPropertyEditable(index + 1) != FALSE, r.editable) << r.id;
    }
    // Goes over the whole list, so an event property counts even when the table above does not
    // name it. Both the id range and the binding type are checked.
    for (int i = 0; i < Box()->GetPropCount(); ++i) {
        const UINT id = Box()->GetProp(i)->m_nPropId;
        EXPECT_FALSE(id >= kIdsEvent && id <= kIdsLastGenericEvent) << id;
        // Null for a descriptor of another class, and the check below then passes.
        auto* basic = DYNAMIC_DOWNCAST(CPropBasic, Box()->GetProp(i));
        EXPECT_FALSE(basic && basic->m_nValueType == kBindingEventProcedure) << id;
    }
    auto& combo = *static_cast<CComboBox*>(Box()->GetDlgItem(CPropertyBox::IDC_OBJECTS));
    ASSERT_EQ(combo.GetCount(), 1);
    CString entry;
    combo.GetLBText(0, entry);
    EXPECT_EQ(entry, "Multi-Selection");
    EXPECT_FALSE(combo.IsWindowEnabled());

    // The mixed row shows the mixed glyph on its button once selected.
    CPropListBox& list = Box()->GetListBox();
    const int top = RowOf(kIdsPropTop);
    // Home and then one Down for each row above it lands on the Top row by keys alone, which
    // select without opening an editor over the glyph.
    CUiTestDriver::SendKey(list, VK_HOME);
    for (int row = 0; row < top; ++row)
        CUiTestDriver::SendKey(list, VK_DOWN);
    ASSERT_EQ(list.GetCurSel(), top);
    EXPECT_EQ(Box()->GetCurrentEditor(), 0u);
    // Paints what is pending, so the picture shows the new selection.
    list.UpdateWindow();
    RECT r{};
    list.GetItemRect(top, &r);
    const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(list);
    int marks = 0;
    // The glyph is looked for in the last 16 columns of the row, where the button is. More than 3
    // matching pixels are enough, so its exact shape does not matter.
    for (int x = r.right - 16; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            marks += picture.Pixel(x, y) == GetSysColor(COLOR_HIGHLIGHT) ? 1 : 0;
    EXPECT_GT(marks, 3) << "the mixed glyph's highlight-coloured mark";
}

TEST_F(DesignBoxTest, AGroupedSelectionDrillsToTheGroupEntryThenToOneMember)
{
    OpenOn(CPoint(50, 70));
    ASSERT_NE(Box(), nullptr);
    Box()->SetPinned(TRUE);
    PressOn(View(), CPoint(200, 70), FSHIFT);
    View().SendMessage(WM_COMMAND, kCmdGroupObjects);
    // Clears the selection first, so the next press starts from nothing selected and has to pick
    // the whole group by itself.
    PressOn(View(), CPoint(400 - 1, 299)); // nothing under the press: the form
    PressOn(View(), CPoint(50, 70));       // a member: the whole group
    ASSERT_EQ(View().GetSelection().GetSize(), 2);
    // The box may be closed and opened again in between, so it is tested for null each time round.
    CUiTestDriver::PumpUntil([&] { return Box() && Box()->GetCaption() == "(Group)"; }, 200);
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->GetDrillMulti());
    EXPECT_EQ(Box()->IsDlgButtonChecked(CPropertyBox::IDC_ONE_BY_ONE), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(Box()->GetCaption(), "(Group)");
    EXPECT_GE(Box()->FindProperty(CGroupInfo::kPropGroupCode), 0);
    EXPECT_GE(Box()->FindProperty(kIdsPropToolTipText), 0) << "the leader's tip";
    EXPECT_LT(Box()->FindProperty(kIdsPropLeft), 0);
    auto& combo = *static_cast<CComboBox*>(Box()->GetDlgItem(CPropertyBox::IDC_OBJECTS));
    // R1, R2 and the group itself.
    ASSERT_EQ(combo.GetCount(), 3);
    CString entry;
    combo.GetLBText(combo.GetCurSel(), entry);
    EXPECT_EQ(entry, "(Group)");
    EXPECT_EQ(static_cast<int>(combo.GetItemData(combo.GetCurSel())), 2);

    // Choosing a member in the combo shows that member alone.
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetLBText(i, entry), entry == "R2")
            combo.SetCurSel(i);
    Box()->SendMessage(WM_COMMAND, MAKEWPARAM(CPropertyBox::IDC_OBJECTS, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    CUiTestDriver::PumpUntil([&] { return CodeShown() == "R2"; }, 200);
    EXPECT_EQ(CodeShown(), "R2");
    EXPECT_EQ(View().GetSelection().GetSize(), 2) << "the selection stays";
}

TEST_F(DesignBoxTest, FormatPropertiesBindTheFormOrTheDefaults)
{
    CHyperViewOb* form = View().GetFormOb();
    ASSERT_NE(form, nullptr);
    struct Case {
        UINT id;
        BOOL defaults;
        bool made;
    };
    // The pen width and the hatch style appear twice, since the form has neither and the defaults
    // have both.
    const Case cases[] = {
        {kIdsPropFont, FALSE, true},      {kIdsPropBackColor, FALSE, true}, {kIdsPropPenWidth, FALSE, false},
        {kIdsPropHatchStyle, FALSE, false}, {kIdsPropPenWidth, TRUE, true},  {kIdsPropHatchStyle, TRUE, true},
        {kIdsPropArrowhead, TRUE, true},  {kIdsPropForeColor, TRUE, true},  {kIdsPropTag, TRUE, false},
    };
    for (const Case& c : cases) {
        // bSet decides what the next property is bound to, so it is set before the call.
        View().FormatDefaults().bSet = c.defaults;
        // The caller owns what comes back, and null means there is no such property.
        std::unique_ptr<CPropOb> made(View().CreateFormatProperty(c.id));
        EXPECT_EQ(made != nullptr, c.made) << c.id << " defaults " << c.defaults;
    }

    View().FormatDefaults().bSet = FALSE;
    std::unique_ptr<CPropOb> back(View().CreateFormatProperty(kIdsPropBackColor));
    // SetLong writes through to the form at once, without an Apply.
    ASSERT_TRUE(back->SetLong(RGB(0, 0, 128)));
    EXPECT_EQ(form->m_crColor, RGB(0, 0, 128)) << "without defaults: the form's colour";
    std::unique_ptr<CPropOb> font(View().CreateFormatProperty(kIdsPropFont));
    EXPECT_EQ(font->m_nButtonCaption, 26653);

    View().FormatDefaults().bSet = TRUE;
    std::unique_ptr<CPropOb> width(View().CreateFormatProperty(kIdsPropPenWidth));
    auto* limited = DYNAMIC_DOWNCAST(CPropInt, width.get());
    ASSERT_NE(limited, nullptr);
    EXPECT_TRUE(limited->m_bCheckLimits);
    EXPECT_EQ(limited->m_nMin, 1);
    EXPECT_EQ(limited->m_nMax, 10);
    // 7 lies within the limits 1 to 10; the member alone changes nothing until Apply writes it to
    // the defaults.
    limited->m_nValue = 7;
    limited->Apply();
    EXPECT_EQ(View().FormatDefaults().nPenWidth, 7);
    std::unique_ptr<CPropOb> arrow(View().CreateFormatProperty(kIdsPropArrowhead));
    View().FormatDefaults().nArrowhead = 3;
    // The descriptor read the arrowhead when it was made, before the 3 was stored, so it has to
    // read again.
    arrow->Reload();
    CString text;
    arrow->GetValueText(text);
    EXPECT_EQ(text, "3 - { <---> } Both");
    std::unique_ptr<CPropOb> hatch(View().CreateFormatProperty(kIdsPropHatchStyle));
    EXPECT_EQ(static_cast<CPropCombo*>(hatch.get())->m_choices.GetSize(), 7) << "the objects' choices";
}

// The first box opens over the view, at the corner of its area, not at the
// screen's corner over the main window's menus.
TEST_F(DesignBoxTest, TheFirstBoxOpensOverTheView)
{
    CHyperSettings* kit = HyperSettings();
    // exchange stores the point that makes the box count as not placed yet and returns the old
    // one, which is put back at the end.
    const CPoint kept = std::exchange(kit->m_ptPropertyBox, CPoint(-1, 1));
    // Away from the screen's corner, so that the view's corner and the screen's cannot be taken
    // for each other.
    host.Window().SetWindowPos(nullptr, 260, 180, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CUiTestDriver::PumpUntil([] { return false; }, 10);
    OpenOn(CPoint(50, 70));
    ASSERT_NE(Box(), nullptr);
    CPoint box(0, 0), view(0, 0);
    Box()->ClientToScreen(&box);
    View().ClientToScreen(&view);
    CRect frame;
    Box()->GetWindowRect(&frame);
    // Its client area or its frame at the view's corner, as the window system frames it.
    EXPECT_TRUE(box == view || frame.TopLeft() == view) << box.x << "," << box.y << " / " << view.x << "," << view.y;
    kit->m_ptPropertyBox = kept;
}

TEST_F(DesignBoxTest, TheBoxOpensAgainWhereItWasMoved)
{
    OpenOn(CPoint(50, 70));
    ASSERT_NE(Box(), nullptr);
    CRect first;
    Box()->GetWindowRect(&first);
    // The place moves by 37 and 21 and the size stays, so the box differs from its first place.
    Box()->SetWindowPos(nullptr, first.left + 37, first.top + 21, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CUiTestDriver::PumpUntil([] { return false; }, 10);
    CUiTestDriver::SendKey(Box()->GetListBox(), VK_RETURN); // unpinned: applies and closes
    CUiTestDriver::PumpUntil([&] { return Box() == nullptr; }, 200);
    ASSERT_EQ(Box(), nullptr);
    // Another object this time: the place belongs to the box, not to the object it shows.
    OpenOn(CPoint(200, 70));
    ASSERT_NE(Box(), nullptr);
    CRect again;
    Box()->GetWindowRect(&again);
    EXPECT_EQ(again.TopLeft(), CPoint(first.left + 37, first.top + 21));
    EXPECT_EQ(CodeShown(), "R2");
}
