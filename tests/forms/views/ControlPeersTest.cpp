// The peers the run view makes for the control objects: each kind makes its
// window in the parent and offers the window's messages to the owner; the
// item helpers read and write a list or combo box as the box itself does,
// and a peer of another kind answers them as a control that has no items;
// points of the window map to the parent's client area.

#include "forms/views/ControlPeers.h"

#include "forms/kit/HyperCtrl.h"

#include "support/TestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/TreeCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// An owner that notes the messages its window offers it.
class CNotedOb : public CHyperCtrl {
public:
    // Answers FALSE after noting the message, so the owner claims none of them.
    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        (void)wParam, (void)lParam;
        offered.push_back(message);
        return FALSE;
    }
    std::vector<UINT> offered;
};

// The settings are declared first and so outlive the parent window object and the owner. A peer is
// local to a test body and is gone before TearDown destroys the parent window.
class ControlPeersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, "", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override { parent.DestroyWindow(); }
    // Makes the peer first and its window second, as a visible child of 200 x 100 with the control
    // id 100. The caller owns the peer; the owner and the parent are the fixture's and are shared
    // by each peer a test makes.
    std::unique_ptr<IControlPeer> Make(ControlPeerKind kind, DWORD style = 0)
    {
        auto peer = MakeControlPeer(kind, &owner, &parent, 0);
        EXPECT_TRUE(peer->Create(0, WS_CHILD | WS_VISIBLE | style, CRect(10, 20, 210, 120), 100));
        return peer;
    }

    vtest::IsolatedSettings settings;
    CWnd parent;
    CNotedOb owner;
};

TEST_F(ControlPeersTest, EachKindMakesItsWindowWhoseMessagesReachTheOwner)
{
    struct Case {
        ControlPeerKind kind;
        // Lambdas without captures convert to this plain function pointer, so each row can carry
        // its own dynamic_cast.
        BOOL (*isOfItsClass)(CWnd*);
    };
    const Case cases[] = {
        {ControlPeerKind::kButton, [](CWnd* w) -> BOOL { return dynamic_cast<CButton*>(w) != nullptr; }},
        {ControlPeerKind::kEdit, [](CWnd* w) -> BOOL { return dynamic_cast<CEdit*>(w) != nullptr; }},
        {ControlPeerKind::kListBox, [](CWnd* w) -> BOOL { return dynamic_cast<CListBox*>(w) != nullptr; }},
        {ControlPeerKind::kComboBox, [](CWnd* w) -> BOOL { return dynamic_cast<CComboBox*>(w) != nullptr; }},
        {ControlPeerKind::kSlider, [](CWnd* w) -> BOOL { return dynamic_cast<CSliderCtrl*>(w) != nullptr; }},
        {ControlPeerKind::kSpinner, [](CWnd* w) -> BOOL { return dynamic_cast<CSpinButtonCtrl*>(w) != nullptr; }},
        {ControlPeerKind::kTree, [](CWnd* w) -> BOOL { return dynamic_cast<CTreeCtrl*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The owner serves each kind in turn; without clearing, a mouse move from the previous
        // kind would satisfy the search below.
        owner.offered.clear();
        std::unique_ptr<IControlPeer> peer = Make(c.kind);
        ASSERT_NE(peer->GetSafeHwnd(), nullptr);
        EXPECT_TRUE(c.isOfItsClass(WindowOf(peer.get())));
        EXPECT_EQ(peer->GetDlgCtrlID(), 100);
        peer->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        // The message is searched for anywhere in the list, since making the window can offer
        // others before it.
        EXPECT_NE(std::find(owner.offered.begin(), owner.offered.end(), WM_MOUSEMOVE), owner.offered.end());
        EXPECT_TRUE(peer->DestroyWindow());
        EXPECT_EQ(peer->GetSafeHwnd(), nullptr);
    }
}

TEST_F(ControlPeersTest, ItemHelpersWorkOnListAndComboBoxesAndAnswerNoItemsElsewhere)
{
    for (ControlPeerKind kind : {ControlPeerKind::kListBox, ControlPeerKind::kComboBox}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::unique_ptr<IControlPeer> peer = Make(kind);
        EXPECT_EQ(peer->AddString("alpha"), 0);
        EXPECT_EQ(peer->AddString("gamma"), 1);
        // Inserting at 1 moves "gamma" from 1 to 2, which is why the item data and the selection
        // below use index 2.
        EXPECT_EQ(peer->InsertString(1, "beta"), 1);
        EXPECT_EQ(peer->GetCount(), 3);
        EXPECT_NE(peer->SetItemData(2, 42), -1);
        EXPECT_EQ(peer->GetItemData(2), 42u);
        // A start of -1 searches from the first item, and "gam" matches as a prefix of "gamma".
        EXPECT_EQ(peer->SelectString(-1, "gam"), 2);
        EXPECT_EQ(peer->GetCurSel(), 2);
        CString text;
        peer->GetItemText(1, text);
        EXPECT_EQ(text, "beta");
        EXPECT_EQ(peer->SetCurSel(0), 0);
        // Deleting answers how many items remain, 3 - 1 = 2, not the index of the deleted one.
        EXPECT_EQ(peer->DeleteString(0), 2) << "the items left";
        peer->ResetContent();
        EXPECT_EQ(peer->GetCount(), 0);
    }
    for (ControlPeerKind kind : {ControlPeerKind::kButton, ControlPeerKind::kEdit, ControlPeerKind::kSlider}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::unique_ptr<IControlPeer> peer = Make(kind);
        // -1 is the error answer of list and combo boxes, so a caller can tell a control without
        // items from an empty box, which counts 0.
        EXPECT_EQ(peer->AddString("alpha"), -1);
        EXPECT_EQ(peer->GetCount(), -1);
        EXPECT_EQ(peer->GetCurSel(), -1);
        // The text starts filled to show that the call empties it rather than leaving it alone.
        CString text = "left over";
        peer->GetItemText(0, text);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(peer->InsertItem("node", nullptr), nullptr);
    }
}

TEST_F(ControlPeersTest, TreeItemsAndPointsOfTheWindow)
{
    std::unique_ptr<IControlPeer> peer = Make(ControlPeerKind::kTree, 0x0007);
    _TREEITEM* root = peer->InsertItem("root", nullptr);
    ASSERT_NE(root, nullptr);
    // The child is needed for the expanding below: a tree item without children has nothing to
    // expand.
    _TREEITEM* leaf = peer->InsertItem("leaf", root);
    ASSERT_NE(leaf, nullptr);
    auto* tree = ControlWindowOf<CTreeCtrl>(peer.get());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetParentItem(leaf), root);
    EXPECT_EQ(tree->GetItemText(leaf), "leaf");
    EXPECT_TRUE(peer->Expand(root, TRUE));
    // The state is a set of bits, so the mask picks out the expanded one before it is tested.
    EXPECT_TRUE(tree->GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(peer->Expand(root, FALSE));
    EXPECT_FALSE(tree->GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);

    // The window lies at (10, 20) of the parent's client area.
    CRect inParent;
    // The rectangle comes in screen coordinates and has to be converted before it can be compared
    // with a point of the parent.
    WindowOf(peer.get())->GetWindowRect(&inParent);
    parent.ScreenToClient(&inParent);
    const CPoint mapped = peer->MapToSite(CPoint(3, 4));
    // The peer has no border style, so its client origin is its window corner: with that corner at
    // (10, 20), the point (3, 4) maps to (13, 24).
    EXPECT_EQ(mapped, CPoint(inParent.left + 3, inParent.top + 4));
    EXPECT_EQ(peer->GetWindowObject()->GetParent(), &parent);
}

} // namespace
