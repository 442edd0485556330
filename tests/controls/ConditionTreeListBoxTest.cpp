// The three-level condition tree: its order, what toggles, what is drawn.

#include "controls/processing/ConditionTreeListBox.h"

#include "platform/draw/TextMeasurer.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;

struct ConditionFixture {
    CWnd host;
    CConditionTreeListBox box;
    int height = 0;

    ConditionFixture()
    {
        box.m_itemsByName["Commande"] = {"Commande.total", "Commande.date"};
        box.m_itemsByName["Client"] = {"Client.nom"};
        box.m_pathsByItem["Commande.date"] = {"/m/ventes.mcd", "/m/achats.mcd"};
        box.m_pathsByItem["Commande.total"] = {"/m/ventes.mcd"};
        // Available: everything but the purchases model.
        box.m_isAvailable = [](const CConditionTreeLine& line) { return line.path != CString("/m/achats.mcd"); };
        EXPECT_TRUE(host.CreateEx(0, "", "Conditions", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 140), nullptr, 0));
        EXPECT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
            CRect(0, 0, 180, 130), &host, 8650));
        box.AddNameLine("Commande");
        box.AddNameLine("Client");
        height = box.GetItemHeight(0);
    }
    CPoint At(int line, int x) const { return CPoint(x, line * height + height / 2); }
    void Click(CPoint down, CPoint up)
    {
        CUiTestDriver::SendMouse(box, Mouse::LeftDown, down);
        CUiTestDriver::SendMouse(box, Mouse::LeftUp, up);
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < box.GetCount(); ++i) {
            const auto* line = static_cast<const CConditionTreeLine*>(TreeRecordAt(box, i));
            const CString text = line->level == 1 ? line->name : line->level == 2 ? line->itemName : line->path;
            lines.push_back(std::to_string(line->level) + text.ToUtf8());
        }
        return lines;
    }
};

} // namespace

TEST(ConditionTreeListBox, ChildrenSortUnderTheirParentAndModelLinesNeverToggle)
{
    ConditionFixture f;
    f.Click(f.At(1, 10), f.At(1, 10)); // "Commande"
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"1Client", "1Commande", "2Commande.date", "2Commande.total"}));
    f.Click(f.At(2, 25), f.At(2, 25)); // its first item, at the second level's zone
    ASSERT_EQ(f.Lines(), (std::vector<std::string>{"1Client", "1Commande", "2Commande.date", "3/m/achats.mcd",
                             "3/m/ventes.mcd", "2Commande.total"}));
    EXPECT_EQ(f.box.GetCurSel(), -1);
    const auto at = [&](int i) { return static_cast<CConditionTreeLine*>(TreeRecordAt(f.box, i)); };
    EXPECT_EQ(at(3)->parent, at(2));
    EXPECT_EQ(at(3)->next, at(4));
    EXPECT_EQ(at(2)->next, at(5));
    EXPECT_FALSE(at(3)->available);
    EXPECT_TRUE(at(4)->available);

    // A model line's expander is an ordinary press: it selects.
    f.Click(f.At(3, 40), f.At(3, 40));
    EXPECT_EQ(f.box.GetCount(), 6);
    EXPECT_EQ(f.box.GetCurSel(), 3);

    // Collapsing an item takes only its models; collapsing a name takes all below it.
    f.box.Toggle(2);
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"1Client", "1Commande", "2Commande.date", "2Commande.total"}));
    f.box.Toggle(2);
    f.box.Toggle(1);
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"1Client", "1Commande"}));
    EXPECT_FALSE(at(1)->expanded);
    // A name without items expands to nothing but is marked expanded.
    const int other = f.box.AddNameLine("Divers");
    f.box.Toggle(other);
    EXPECT_EQ(f.box.GetCount(), 3);
    EXPECT_TRUE(at(other)->expanded);
}

TEST(ConditionTreeListBox, ThreeLevelTreeMatchesItsPicture)
{
    CString reason;
    ASSERT_TRUE(CReferenceTextMeasurer::CheckFonts(&reason)) << reason.GetString();
    ConditionFixture f;
    f.box.Expand(1);
    f.box.Expand(2);
    f.box.SetCurSel(4);
    std::string why;
    // Glyph edges may shade differently with another rasteriser version.
    EXPECT_TRUE(CUiTestDriver::MatchesReference(
        f.box, std::string(VANDREL_TEST_DATA_DIR) + "/controls/condition-tree.png", 96, 40, &why))
        << why;
}
