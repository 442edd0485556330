// The list dialogs of the form formats, driven through their controls:
// local variables (27917), choices (27919) and layers (27960). A refused
// field keeps its row current and the dialog open; Delete still deletes.

#include "forms/dialogs/ChoiceListDlg.h"
#include "forms/dialogs/LayersDlg.h"
#include "forms/dialogs/LocalVarsDlg.h"
#include "forms/kit/HyperOb.h"
#include "forms/views/HyperRunView.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/TestDriver.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Selecting a row or setting a check box from code sends the parent no notification, so the tests
// send the WM_COMMAND a user's action would cause: the control id in the low word, the code in the
// high word and the control's window in lParam.
void Notify(CDialog& d, UINT id, UINT code)
{
    d.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                  reinterpret_cast<LPARAM>(d.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
}

// The three list dialogs share this id for their list box. The cast is not checked, so d must be
// one of them.
CListBox& List(CDialog& d) { return *static_cast<CListBox*>(d.GetDlgItem(CHyperListDlg::IDC_LIST)); }

void Choose(CDialog& d, int row)
{
    // The selection has to move before the notification, as in a real click, because the handler
    // finds the new row already current. A dialog that refuses the current fields then moves the
    // selection back.
    List(d).SetCurSel(row);
    Notify(d, CHyperListDlg::IDC_LIST, LBN_SELCHANGE);
}

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// An ended modal dialog may keep a hidden window until its loop unwinds, so having a window is not
// enough to count as open.
BOOL IsOpen(CDialog& d) { return d.GetSafeHwnd() && d.IsWindowVisible(); }

// Gives the record behind a row, as the dialog is editing it, which lets tests see changes before
// OK. The item data is an untyped pointer: Record must be the type that this dialog stores.
template <class Record>
const Record* Row(CDialog& d, int row)
{
    return static_cast<const Record*>(List(d).GetItemDataPtr(row));
}

class ListDialogsTest : public ::testing::Test {
protected:
    // The size cache is static, so it is emptied to keep one test's dialog sizes out of the next.
    void SetUp() override { CFlexSizeDialog::ResetSizeCacheForTests(); }
    vtest::IsolatedSettings settings; // sizes the dialogs remember go nowhere
    CUiTestDriver driver;
};

// The arguments are index, type, name, value and persistent. Type 16 is the string and 1 the bool
// in the tests below, and the indices match the order of the rows.
void ThreeLocals(CLocalFmt& list)
{
    list.AddItem(new CLocalVarRecord(0, 8, "count", "42", TRUE));
    list.AddItem(new CLocalVarRecord(1, 16, "title", "abc", FALSE));
    list.AddItem(new CLocalVarRecord(2, 1, "flag", "1", FALSE));
}

} // namespace

TEST_F(ListDialogsTest, LocalVariablesAddTypeChangeAndCancel)
{
    CLocalFmt list;
    ThreeLocals(list);
    // A copy taken before the dialog opens, to prove after Cancel that none of the edits reached
    // the list.
    CLocalFmt original;
    original.CopyFrom(&list);
    using D = CLocalVarsDlg;
    // The action is only stored here; it runs inside DoModal below, and must close the dialog for
    // DoModal to return.
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        ASSERT_EQ(List(d).GetCount(), 3);
        // No row was chosen by the test: the dialog opens with the first one current and its
        // fields filled.
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), "count");
        EXPECT_EQ(d.GetDlgItemText(D::IDC_VALUE), "42");
        EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_PERSISTENT), static_cast<UINT>(BST_CHECKED));
        CUiTestDriver::Click(d, CHyperListDlg::IDC_ADD);
        ASSERT_EQ(List(d).GetCount(), 4);
        EXPECT_EQ(List(d).GetCurSel(), 3);
        // The records present have indices 0 to 2, so the new one takes 3, both in its default
        // name and in m_nIndex.
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), "L_double3");
        EXPECT_EQ(d.GetDlgItemText(D::IDC_VALUE), "0.0");
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(D::IDC_TYPE))->GetCurSel(), 1);
        EXPECT_EQ(Row<CLocalVarRecord>(d, 3)->m_nIndex, 3);

        // The string entry becomes a bool: its value goes, one of "01" may come.
        Choose(d, 1);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_VALUE), "abc");
        static_cast<CComboBox*>(d.GetDlgItem(D::IDC_TYPE))->SetCurSel(0);
        Notify(d, D::IDC_TYPE, CBN_SELCHANGE);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_VALUE), "");
        // The record changes as soon as the type does, without waiting for OK or for another row
        // to be chosen.
        EXPECT_EQ(Row<CLocalVarRecord>(d, 1)->m_nType, 1);
        EXPECT_EQ(Row<CLocalVarRecord>(d, 1)->m_strValue, "");
        CWnd& value = *d.GetDlgItem(D::IDC_VALUE);
        // The letter is refused and at most one digit stays, so four keys leave a single "1".
        for (const char* typed : {"a", "1", "0", "1"})
            CUiTestDriver::SendKey(value, 0, typed);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_VALUE), "1");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_NE(CLocalVarsDlg(&list).DoModal(), IDOK);
    EXPECT_TRUE(list.IsEqual(&original));
}

TEST_F(ListDialogsTest, LocalVariablesDeleteMoveAndOkKeepIndicesInOrder)
{
    CLocalFmt list;
    ThreeLocals(list);
    // The rows go from count, title, flag, size to count, flag, size after the delete, then to
    // flag, count, size after the move. OK must store that order with indices 0, 1, 2.
    list.AddItem(new CLocalVarRecord(3, 4, "size", "10", FALSE));
    using D = CLocalVarsDlg;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Choose(d, 1);
        CUiTestDriver::Click(d, CHyperListDlg::IDC_DELETE); // "title" goes
        ASSERT_EQ(List(d).GetCount(), 3);
        // The selection stays at the same position, so it now shows the row that followed the
        // deleted one.
        EXPECT_EQ(List(d).GetCurSel(), 1);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), "flag");
        CUiTestDriver::Click(d, CHyperListDlg::IDC_UP); // flag above count
        EXPECT_EQ(List(d).GetCurSel(), 0);
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_UP));
        CUiTestDriver::Click(d, CHyperListDlg::IDC_UP); // the first stays first
        EXPECT_EQ(Row<CLocalVarRecord>(d, 0)->m_strName, "flag");
        // Setting the text does not touch the record by itself; OK has to take the current row's
        // fields before it stores the list.
        d.SetDlgItemText(D::IDC_NAME, "flagged");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(CLocalVarsDlg(&list).DoModal(), IDOK);
    ASSERT_EQ(list.GetCount(), 3);
    const char* names[] = {"flagged", "count", "size"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetRecord(i)->m_nIndex, i);
        EXPECT_EQ(list.GetRecord(i)->m_strName, names[i]);
    }
}

TEST_F(ListDialogsTest, LocalVariablesRefusedNameKeepsTheRowAndTheDialog)
{
    CLocalFmt list;
    ThreeLocals(list);
    using D = CLocalVarsDlg;
    const CString tooLong(std::string(81, 'x').c_str());
    // An ASSERT inside the action leaves the lambda and not the test, so this flag proves that the
    // action got as far as its last steps.
    BOOL checked = FALSE;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        d.SetDlgItemText(D::IDC_NAME, tooLong);
        // Add, another row, Down and OK each try to leave the current row, and each must be
        // refused with one message box, hence the count plus 4.
        const size_t shown = driver.MessageBoxes().size();
        CUiTestDriver::Click(d, CHyperListDlg::IDC_ADD);
        Choose(d, 2);
        CUiTestDriver::Click(d, CHyperListDlg::IDC_DOWN);
        CUiTestDriver::Click(d, IDOK);
        EXPECT_EQ(driver.MessageBoxes().size(), shown + 4);
        EXPECT_TRUE(IsOpen(d));
        EXPECT_EQ(List(d).GetCount(), 3);
        // Choose had put the selection on row 2; the refusal returned it to row 0. The typed text
        // stays in the field for correction while the record keeps its old name.
        EXPECT_EQ(List(d).GetCurSel(), 0);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), tooLong);
        EXPECT_EQ(Row<CLocalVarRecord>(d, 0)->m_strName, "count");
        // Delete still deletes the refused row.
        CUiTestDriver::Click(d, CHyperListDlg::IDC_DELETE);
        EXPECT_EQ(List(d).GetCount(), 2);
        // The refused text went with its row and the field now holds a valid name, which is why
        // the OK below succeeds.
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), "title");
        checked = TRUE;
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(CLocalVarsDlg(&list).DoModal(), IDOK);
    EXPECT_TRUE(checked);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetRecord(0)->m_strName, "title");
    // The record had index 1; the stored list is numbered again from 0.
    EXPECT_EQ(list.GetRecord(0)->m_nIndex, 0);
}

TEST_F(ListDialogsTest, ChoicesAddNoneWithRisingValuesAndShowTheLargestUnsigned)
{
    CChoiceFmt list;
    using D = CChoiceListDlg;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        // With no row there is nothing to edit or delete, so the controls stay disabled until the
        // first Add.
        EXPECT_FALSE(Enabled(d, D::IDC_TEXT));
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_DELETE));
        for (int i = 0; i < 3; ++i)
            CUiTestDriver::Click(d, CHyperListDlg::IDC_ADD);
        EXPECT_TRUE(Enabled(d, D::IDC_TEXT));
        // The last row added is the current one, so this replaces its default value of 2. The
        // number is 2^32 - 1, the largest a DWORD holds, which a signed 32-bit conversion could
        // not represent.
        d.SetDlgItemText(D::IDC_VALUE, "4294967295");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(CChoiceListDlg(&list).DoModal(), IDOK);
    ASSERT_EQ(list.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.GetRecord(i)->m_strText, "(None)");
    EXPECT_EQ(list.GetRecord(0)->m_dwValue, 0u);
    EXPECT_EQ(list.GetRecord(1)->m_dwValue, 1u);
    EXPECT_EQ(list.GetRecord(2)->m_dwValue, 4294967295u);

    // A new action for the same dialog id, for the second DoModal, which opens on the list saved
    // by the first.
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Choose(d, 2);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_VALUE), "4294967295");
        // A letter is refused: the row and the dialog stay.
        d.SetDlgItemText(D::IDC_VALUE, "12a");
        const size_t shown = driver.MessageBoxes().size();
        CUiTestDriver::Click(d, IDOK);
        EXPECT_TRUE(IsOpen(d));
        // The check is fatal because back() on an empty list would be undefined.
        ASSERT_EQ(driver.MessageBoxes().size(), shown + 1);
        EXPECT_EQ(driver.MessageBoxes().back().text, "Entrez un nombre entier.");
        EXPECT_EQ(Row<CChoiceRecord>(d, 2)->m_dwValue, 4294967295u);
        // Every row deleted, then Cancel: the list as it was.
        for (int i = 0; i < 3; ++i)
            CUiTestDriver::Click(d, CHyperListDlg::IDC_DELETE);
        // The field still held "12a" at the first Delete, so a refused value does not hold up
        // deleting its row.
        EXPECT_EQ(List(d).GetCount(), 0);
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_DELETE));
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_UP));
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_DOWN));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_NE(CChoiceListDlg(&list).DoModal(), IDOK);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetRecord(2)->m_dwValue, 4294967295u);

    // A double click on an empty list adds the first choice.
    CChoiceFmt empty;
    // No row can be under the cursor here, so the double click acts as Add and OK then stores one
    // choice.
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Notify(d, CHyperListDlg::IDC_LIST, LBN_DBLCLK);
        EXPECT_EQ(List(d).GetCount(), 1);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(CChoiceListDlg(&empty).DoModal(), IDOK);
    EXPECT_EQ(empty.GetCount(), 1);
}

namespace {

// A view that does no drawing of its own and notes the calls EditLayers and the dialog make on it:
// counters and flags for their effect, the log for their order.
class CLayersView : public CHyperRunView {
public:
    CLayersView()
    {
        // The tests rely on these positions: object 0 is on the default layer, 1 and 2 on layer 2,
        // and 3 on layer 1.
        for (int layer : {0, 2, 2, 1}) {
            auto* object = new CHyperOb;
            object->m_nLayerId = layer;
            GetObjects().Add(object);
        }
    }
    void ClearSelection(BOOL) override { ++clears; }
    CObArray* GetMultiSelection() override { return &selection; }
    int GetCurrentIndex() const override { return current; }
    void SetCurrentIndex(int index) override { current = index; }
    void BeginSelectionChange(BOOL) override { log.push_back("begin"); }
    void EndSelectionChange() override { log.push_back("end"); }
    BOOL IsPropertyBoxPinned() const override { return pinned; }
    void SetPropertyBoxPinned(BOOL pin) override
    {
        pinned = pin;
        log.push_back(pin ? "pin" : "unpin");
    }
    int clears = 0;
    // Starts at -1, no current object, so that a test can tell an index set to 0 from one never
    // set.
    int current = -1;
    BOOL pinned = FALSE;
    CObArray selection;
    std::vector<std::string> log;
};

} // namespace

TEST_F(ListDialogsTest, LayersAddNamesAndDeletingMovesObjectsUp)
{
    CLayerFmt layers;
    layers.AddDefaultLayer();
    CLayersView view;
    using D = CLayersDlg;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        // The default layer: no rename, no delete, no move.
        EXPECT_FALSE(Enabled(d, D::IDC_NAME));
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_DELETE));
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_DOWN));
        CUiTestDriver::Click(d, CHyperListDlg::IDC_ADD);
        CUiTestDriver::Click(d, CHyperListDlg::IDC_ADD);
        ASSERT_EQ(List(d).GetCount(), 3);
        EXPECT_EQ(Row<CLayerRecord>(d, 1)->m_strName, "Layer1");
        EXPECT_EQ(Row<CLayerRecord>(d, 2)->m_strName, "Layer2");
        // Each Add makes the new layer current and the insertion layer, so after two of them the
        // second is named here.
        EXPECT_EQ(d.GetDlgItemText(D::IDC_INSERTION_NAME), "Layer2");
        EXPECT_TRUE(Enabled(d, CHyperListDlg::IDC_UP));
        Choose(d, 1);
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_UP)); // nothing above the default layer
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(EditLayers(layers, &view));
    ASSERT_EQ(layers.GetCount(), 3);
    // The default layer has id 0 and the new ones took 1 and 2, so the next is 3. The insertion
    // layer is 1 because row 1 was current at OK, no longer Layer2.
    EXPECT_EQ(layers.GetNextId(), 3);
    EXPECT_EQ(layers.GetInsertionLayer(), 1);
    EXPECT_GE(view.clears, 1);

    // Deleting Layer2, which holds objects: asked with both names, then they move up.
    std::vector<CString> asked;
    // Captured by reference, so changing it between the two passes changes the reply: Cancel
    // first, then OK.
    int answer = IDCANCEL;
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
        asked.push_back(request.text);
        EXPECT_EQ(request.type & MB_ICONQUESTION, static_cast<UINT>(MB_ICONQUESTION));
        return answer;
    });
    // In the first pass the question is declined and all three layers stay; in the second it is
    // accepted and two remain. Both passes close the dialog with OK, so the answer alone makes the
    // difference.
    for (int attempt = 0; attempt < 2; ++attempt) {
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            Choose(d, 2);
            CUiTestDriver::Click(d, CHyperListDlg::IDC_DELETE);
            EXPECT_EQ(List(d).GetCount(), answer == IDOK ? 2 : 3);
            CUiTestDriver::Click(d, IDOK);
        });
        ASSERT_TRUE(EditLayers(layers, &view));
        answer = IDOK;
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Suppression du plan \"Layer2\" et transfert de ses objets dans le plan \"Layer1\"?");
    ASSERT_EQ(layers.GetCount(), 2);
    EXPECT_EQ(layers.GetRecord(1)->m_strName, "Layer1");
    // Objects 1 and 2 moved from layer 2 to layer 1, object 3 was there already, and object 0
    // stays on the default layer.
    for (int i = 0; i < view.GetObjectCount(); ++i)
        EXPECT_EQ(view.GetObjectAt(i)->m_nLayerId, i == 0 ? 0 : 1) << i;
}

TEST_F(ListDialogsTest, LayersSelectAndRefusedName)
{
    CLayerFmt layers;
    layers.AddDefaultLayer();
    // The last two arguments are visible and locked. Ids come from TakeNextId, so these layers get
    // 1 and 2 after the default layer's 0, matching the objects in the view.
    layers.AddItem(new CLayerRecord(layers.TakeNextId(), "Layer1", TRUE, FALSE));
    layers.AddItem(new CLayerRecord(layers.TakeNextId(), "Layer2", TRUE, FALSE));
    CLayerFmt original;
    original.CopyFrom(&layers);
    CLayersView view;
    using D = CLayersDlg;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Choose(d, 2);
        // Select acts on the view at once. It is not part of the list being edited, so the
        // selection remains after the Cancel below.
        CUiTestDriver::Click(d, D::IDC_SELECT);
        // A name over 40 characters is refused: nothing moves, OK waits.
        d.SetDlgItemText(D::IDC_NAME, CString(std::string(41, 'n').c_str()));
        CUiTestDriver::Click(d, CHyperListDlg::IDC_ADD);
        Choose(d, 0);
        CUiTestDriver::Click(d, IDOK);
        EXPECT_TRUE(IsOpen(d));
        EXPECT_EQ(List(d).GetCount(), 3);
        // Row 2 is current again after the refused move to row 0, and the refused Add has left
        // three rows.
        EXPECT_EQ(List(d).GetCurSel(), 2);
        // Hiding the layer makes it unselectable.
        d.SetDlgItemText(D::IDC_NAME, "Top");
        // Checking the box from code sends no click, so the notification follows by hand; the
        // record is then updated before OK.
        d.CheckDlgButton(D::IDC_VISIBLE, BST_UNCHECKED);
        Notify(d, D::IDC_VISIBLE, BN_CLICKED);
        EXPECT_FALSE(Row<CLayerRecord>(d, 2)->m_bVisible);
        EXPECT_FALSE(Enabled(d, D::IDC_SELECT));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_FALSE(EditLayers(layers, &view));
    EXPECT_TRUE(layers.IsEqual(&original));
    // The two objects of layer 2, last first; the first selected is the current one.
    ASSERT_EQ(view.selection.GetSize(), 2);
    // The objects are gathered from the end of the array, so object 2 comes before object 1. The
    // current index counts within this selection: 0 means object 2.
    EXPECT_EQ(view.selection.GetAt(0), view.GetObjectAt(2));
    EXPECT_EQ(view.selection.GetAt(1), view.GetObjectAt(1));
    EXPECT_EQ(view.current, 0);
    EXPECT_TRUE(view.GetObjectAt(1)->IsSelected());
    EXPECT_FALSE(view.GetObjectAt(3)->IsSelected());
    // The property box is pinned before the selection starts to change and released after it ends.
    // One begin and one end enclose both objects, instead of a pair for each.
    EXPECT_EQ(view.log, (std::vector<std::string>{"pin", "begin", "end", "unpin"}));
}

TEST_F(ListDialogsTest, LayersLookAsReviewed)
{
    CLayerFmt layers;
    layers.AddDefaultLayer();
    // The layers differ in their marks, one hidden and locked, one shown and locked, beside the
    // default layer, so that the picture covers several states along with the insertion layer.
    layers.AddItem(new CLayerRecord(layers.TakeNextId(), "Layer1", FALSE, TRUE));
    layers.AddItem(new CLayerRecord(layers.TakeNextId(), "Layer2", TRUE, TRUE));
    layers.SetInsertionLayer(1);
    CLayersView view;
    driver.OnDialog(CLayersDlg::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/forms/dialog-27960.png",
                                                    96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EditLayers(layers, &view);
}

TEST_F(ListDialogsTest, LayersDoubleClicksOnTheMarksToggleThem)
{
    CLayerFmt layers;
    layers.AddDefaultLayer();
    layers.AddItem(new CLayerRecord(layers.TakeNextId(), "Layer1", TRUE, FALSE));
    layers.AddItem(new CLayerRecord(layers.TakeNextId(), "Layer2", TRUE, TRUE));
    CLayersView view;
    using D = CLayersDlg;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        auto& list = *static_cast<CLayerListBox*>(&List(d));
        Choose(d, 1);
        CRect item;
        list.GetItemRect(1, &item);
        // LBN_DBLCLK carries no position, so the dialog has to ask where the cursor is. The cursor
        // is therefore placed first, in screen coordinates, at the given column and the middle of
        // row 1.
        auto doubleClickAt = [&](int x) {
            CPoint at(x, item.CenterPoint().y);
            list.ClientToScreen(&at);
            CUiTestDriver::PlaceCursor(at);
            Notify(d, CHyperListDlg::IDC_LIST, LBN_DBLCLK);
        };
        doubleClickAt(2); // the shown mark's column
        EXPECT_FALSE(Row<CLayerRecord>(d, 1)->m_bVisible);
        // A hidden layer cannot have its objects selected, so the mark must update the button just
        // as the check box does.
        EXPECT_FALSE(Enabled(d, D::IDC_SELECT));
        // One pixel past the start of the lock column, so the click counts for the lock and not
        // for the shown mark on its left.
        doubleClickAt(list.LockColumn() + 1);
        EXPECT_TRUE(Row<CLayerRecord>(d, 1)->m_bLocked);
        // The dialog's lock mark: the row's value flips and every row takes it.
        CUiTestDriver::SendMouse(*d.GetDlgItem(D::IDC_LOCK_BITMAP), CUiTestDriver::Mouse::LeftDoubleClick, CPoint(2, 2));
        // Row 1 was locked just before, so its value flips to unlocked and is copied to all rows;
        // row 2, locked from the start, is unlocked with it.
        for (int row = 0; row < 3; ++row)
            EXPECT_FALSE(Row<CLayerRecord>(d, row)->m_bLocked) << row;
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(EditLayers(layers, &view));
    // After OK the toggles made on the marks are in the caller's list, and the default layer,
    // whose shown mark was not touched, is still visible.
    EXPECT_FALSE(layers.GetRecord(1)->m_bVisible);
    EXPECT_FALSE(layers.GetRecord(2)->m_bLocked);
    EXPECT_TRUE(layers.GetRecord(0)->m_bVisible);
}
