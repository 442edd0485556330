// The tree control of a form: the sample tree its window shows in design,
// the empty window of a run, a window made afresh each time, the messages
// its owner takes, what it offers the properties box, and its fuzz seeds.

#include "forms/objects/TreeCtrlOb.h"

#include "forms/kit/PropOb.h"
#include "forms/kit/PropertyIds.h"
#include "forms/views/HyperView.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TreeCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vtest::CDesignViewHost;

namespace {

// The cast is unchecked and passes a null through, so callers test the result before they use it.
CTreeCtrl* TreeOf(CTreeCtrlOb& object) { return static_cast<CTreeCtrl*>(object.GetControlWindow(FALSE)); }

// The texts of the items shown, top to bottom, each indented by its depth.
std::vector<std::string> Shown(CTreeCtrl& tree)
{
    std::vector<std::string> texts;
    // The walk passes over children of a collapsed node, so the list can be shorter than GetCount.
    for (HTREEITEM item = tree.GetFirstVisibleItem(); item; item = tree.GetNextVisibleItem(item)) {
        int depth = 0;
        // Depth is the number of parents, at two spaces each: a leaf two levels below its root
        // gets four spaces.
        for (HTREEITEM up = tree.GetParentItem(item); up; up = tree.GetParentItem(up))
            ++depth;
        texts.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + tree.GetItemText(item).ToUtf8());
    }
    return texts;
}

// The default argument makes a new object at each call that names none. The pointer goes to the
// host, and the tests do not delete it.
CTreeCtrlOb* AddTree(CDesignViewHost& host, CTreeCtrlOb* tree = new CTreeCtrlOb)
{
    host.Add(tree, CRect(20, 20, 220, 180));
    tree->OnUpdate(TRUE, FALSE);
    return tree;
}

// A tree whose owner keeps the keys from its window.
class CKeyTakingTreeOb : public CTreeCtrlOb {
public:
    // TRUE ends the handling of a key press before the base class sees it. Other messages go on to
    // the base, so the window otherwise behaves like that of the plain object.
    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            return TRUE;
        return CTreeCtrlOb::ControlWindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(TreeCtrl, TheDesignViewShowsTheSampleTreeWithOneNodeCollapsed)
{
    CDesignViewHost host;
    CTreeCtrlOb* object = AddTree(host);
    CTreeCtrl* tree = TreeOf(*object);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->IsWindowVisible());
    // Eight items exist but six are shown: the other two are hidden under the collapsed node.
    EXPECT_EQ(tree->GetCount(), 8u);
    const std::vector<std::string> expected = {"Expanded Node", "  Expanded Node", "    Leaf", "    Leaf",
                                               "  Collapsed Node", "Leaf"};
    EXPECT_EQ(Shown(*tree), expected);
    // The mask leaves out bits 8 to 15, so the live window may differ there from the style the
    // object asks for.
    EXPECT_EQ(tree->GetStyle() & 0xFFFF00FFu, 0x50810017u);

    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*tree, std::string(VANDREL_TEST_DATA_DIR) + "/forms/tree-sample.png", 64,
                                                40, &why))
        << why;

    // A new creation starts from a new window: the sample is never doubled.
    EXPECT_TRUE(object->CreateControlWindow());
    // The tree is fetched again because the earlier pointer belongs to the window that was
    // replaced.
    ASSERT_NE(TreeOf(*object), nullptr);
    EXPECT_EQ(TreeOf(*object)->GetCount(), 8u);
}

TEST(TreeCtrl, ARunStartsWithAnEmptyWindowAndItsEndTakesItAway)
{
    CDesignViewHost host;
    CTreeCtrlOb* object = AddTree(host);
    CHyperView& view = host.View();
    view.SetDesignMode(FALSE);
    object->ResetBindings(FALSE);
    // The run begins in this order: design mode off, bindings reset with FALSE, then PrepareRun.
    // The window looked up afterwards must hold none of the sample items.
    object->PrepareRun();
    CTreeCtrl* tree = TreeOf(*object);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetCount(), 0u);
    EXPECT_TRUE(tree->IsWindowVisible());
    // The view must find its way back from the id of the child window to the object.
    EXPECT_EQ(view.ObjectFromControlId(static_cast<UINT>(tree->GetDlgCtrlID())), object);
    // This takes the window away, so the tree pointer must not be used after it.
    object->ResetBindings(TRUE);
    EXPECT_EQ(object->GetControlWindow(FALSE), nullptr);
    view.SetDesignMode(TRUE);
}

TEST(TreeCtrl, AMessageTheOwnerTakesNeverReachesTheTree)
{
    struct Case {
        const char* name;
        CTreeCtrlOb* object;
        bool moves;
    };
    CDesignViewHost host;
    // The objects are made here, and each is handed to the host in its own pass of the loop.
    const Case cases[] = {{"plain", new CTreeCtrlOb, true}, {"taking keys", new CKeyTakingTreeOb, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass before left design mode off, and the sample items come with a window made in
        // design.
        host.View().SetDesignMode(TRUE);
        AddTree(host, c.object);
        // Neither ResetBindings nor PrepareRun follows, so the sample items stay and the down key
        // has somewhere to go.
        host.View().SetDesignMode(FALSE);
        CTreeCtrl* tree = TreeOf(*c.object);
        ASSERT_NE(tree, nullptr);
        const HTREEITEM root = tree->GetRootItem();
        // A known starting point: the down key moves the selection off the root if the tree gets
        // it, and leaves it there if the owner keeps it.
        tree->SelectItem(root);
        tree->SetFocus();
        CUiTestDriver::SendKey(*tree, VK_DOWN);
        EXPECT_EQ(tree->GetSelectedItem() != root, c.moves);
    }
    host.View().SetDesignMode(TRUE);
}

TEST(TreeCtrl, NoWindowWithoutAViewAndNoFontOrColours)
{
    vtest::IsolatedSettings settings;
    CTreeCtrlOb tree;
    // The window is not made: FALSE, and no window object is kept.
    EXPECT_FALSE(tree.CreateControlWindow());
    EXPECT_EQ(tree.GetControlWindow(FALSE), nullptr);
    EXPECT_EQ(tree.GetWindowStyle(), 0x50810017u);
    CString type;
    tree.GetTypeName(type);
    EXPECT_EQ(type, CString("TreeCtrl"));

    CObArray list;
    tree.GetProperties(list, 0);
    std::vector<UINT> ids;
    // A CObArray does not own its elements, so each property is deleted here, after its id has
    // been read.
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        ids.push_back(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId);
        delete list.GetAt(i);
    }
    for (UINT absent : {kIdsPropBackColor, kIdsPropForeColor, kIdsPropFont})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), absent), 0) << absent;
    // Comparing with 1 also catches a property offered twice.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kIdsPropGroup), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kIdsPropTabStop), 1);
}

TEST(TreeCtrl, FuzzSeedsAreViewPartsTheReaderTakes)
{
    std::vector<vtest::ObjectSeed> seeds;
    // A seed without a callback keeps the object's defaults; the callback changes fields before
    // the part is stored.
    auto seed = [&](const char* file, CHyperOb* object, std::function<void(CHyperOb&)> placed = {}) {
        vtest::ObjectSeed s{file, "CTreeCtrlOb", vtest::SeedViewPart(object, placed)};
        s.corpus = "form_controls";
        seeds.push_back(std::move(s));
    };
    seed("tree.bin", new CTreeCtrlOb);
    seed("tree-group-no-tabstop.bin", new CTreeCtrlOb, [](CHyperOb& placed) {
        auto& tree = static_cast<CTreeCtrlOb&>(placed);
        // Both values differ from what the plain seed reads back, 0 and 0x10000, so a reader that
        // dropped either field would fail the check.
        tree.m_nGroup = 0x20000;
        tree.m_nTabStop = 0;
    });
    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed& s, CHyperOb& read) {
        auto& tree = static_cast<CTreeCtrlOb&>(read);
        // The file name alone picks the expected values, so it must match the name given to the
        // seed above.
        const bool grouped = s.file == "tree-group-no-tabstop.bin";
        EXPECT_EQ(tree.m_nGroup, grouped ? 0x20000 : 0);
        EXPECT_EQ(tree.m_nTabStop, grouped ? 0 : 0x10000);
    });
}
