// The hierarchy navigator's tree (whole-tree expansion with cycles, labels,
// toggling by the icon) and the sub-model tree (groups added once, what a
// collapse removes, the sort), each over a source of its own.

#include "controls/processing/HierarchyListBox.h"
#include "workspace/views/SubModelTreeListBox.h"

#include "platform/draw/ResourcePictures.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;

// A navigator whose detail sub-models are given by name: "name" shows the
// listed units; a unit written "*X" is detailed (it gets a model path).
class CTestHierarchy : public CHierarchyListBox {
public:
    std::map<std::string, std::vector<std::string>> details;
    int asked = 0;

protected:
    CDetailUnits CollectDetailUnits(WORD, const CString& name) override
    {
        ++asked;
        CDetailUnits units;
        for (const std::string& unit : details[name.ToUtf8()]) {
            const bool detailed = unit[0] == '*';
            const std::string plain = detailed ? unit.substr(1) : unit;
            units.names.emplace_back(plain.c_str());
            units.typeCodes.push_back(kActivity);
            units.modelPaths.emplace_back(detailed ? ("/m/" + plain + ".mga").c_str() : "");
            units.subModelCodes.push_back(1);
        }
        return units;
    }
};

struct HierarchyFixture {
    CWnd host;
    CTestHierarchy box;

    HierarchyFixture()
    {
        EXPECT_TRUE(host.CreateEx(0, "", "Navigateur", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0));
        EXPECT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 280, 380), &host,
                               8650));
    }
    int AddDetailed(const char* name)
    {
        return box.AddFirstLevel(new CHierarchyLine(name, CHierarchyListBox::kActivity,
                                                    CString("/m/") + name + ".mga", 1));
    }
    const CHierarchyLine& Line(int i) const { return *static_cast<CHierarchyLine*>(TreeRecordAt(box, i)); }
    // Each line as its level, name and a "!" for a cycle.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < box.GetCount(); ++i)
            lines.push_back(std::to_string(Line(i).level) + Line(i).name.ToUtf8() + (Line(i).cycle ? "!" : ""));
        return lines;
    }
    CPoint At(int line, int x) const
    {
        const int height = box.GetItemHeight(0);
        return CPoint(x, line * height + height / 2);
    }
};

} // namespace

TEST(HierarchyListBox, ExpandAllShowsANodeMetAgainAsACycleWithoutChildren)
{
    HierarchyFixture f;
    // A shows B and C; B shows A again further down; C shows X twice over two branches.
    f.box.details = {{"A", {"*B", "*C", "Leaf"}}, {"B", {"*D"}}, {"D", {"*A"}}, {"C", {"*X", "*E"}},
                     {"E", {"*X"}}, {"X", {"Y"}}};
    f.AddDetailed("A");
    f.box.ExpandAll();
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"1A", "2B", "3D", "4A!", "2C", "3X", "4Y", "3E", "4X!", "2Leaf"}));
    // A cycle is not expanded; the first appearance is, and the links follow the levels.
    EXPECT_FALSE(f.Line(3).expanded);
    EXPECT_TRUE(f.Line(5).expanded);
    EXPECT_FALSE(f.Line(8).expanded);
    EXPECT_EQ(f.Line(4).parent, &f.Line(0));
    EXPECT_EQ(f.Line(1).next, &f.Line(4));
    EXPECT_EQ(f.Line(4).next, &f.Line(9));
    EXPECT_EQ(f.Line(9).previous, &f.Line(4));
    EXPECT_EQ(f.Line(9).next, nullptr);
    // Expanding again starts from the collapsed tree: the same lines, no more.
    f.box.ExpandAll();
    EXPECT_EQ(f.box.GetCount(), 10);
}

TEST(HierarchyListBox, EachFirstLevelTreeKeepsItsOwnNodesMet)
{
    HierarchyFixture f;
    f.box.details = {{"A", {"*X"}}, {"B", {"*X"}}, {"X", {"Y"}}};
    f.AddDetailed("A");
    f.AddDetailed("B");
    f.box.ExpandAll();
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"1A", "2X", "3Y", "1B", "2X", "3Y"}));
    EXPECT_EQ(f.Line(0).next, &f.Line(3));
    EXPECT_EQ(f.Line(3).previous, &f.Line(0));
    // Collapsing everything leaves the first level, with no record left behind (the sanitizer sees leaks).
    f.box.CollapseAll(TRUE);
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"1A", "1B"}));
    EXPECT_FALSE(f.Line(0).expanded);
}

TEST(HierarchyListBox, LabelsShowTheActivityPartAndTheDomainWord)
{
    const struct {
        const char* name;
        WORD type;
        const char* label;
    } cases[] = {
        {"Ventes.Facturer", CHierarchyListBox::kActivity, "Facturer (Ventes)"},
        {"Ventes.Facturer.Relancer", CHierarchyListBox::kActivity, "Facturer.Relancer (Ventes)"},
        {"Facturer", CHierarchyListBox::kActivity, "Facturer"},
        {"Comptabilité", CHierarchyListBox::kDomain, "Comptabilité (Domaine)"},
        {"Ventes.Compta", CHierarchyListBox::kDomain, "Ventes.Compta (Domaine)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHierarchyListBox::LabelOf(CHierarchyLine(c.name, c.type, "", 0)), CString(c.label)) << c.name;
}

TEST(HierarchyListBox, TheIconTogglesAndAReleaseBelowTheLastLineDoesNothing)
{
    HierarchyFixture f;
    f.box.details = {{"A", {"*B", "C"}}, {"B", {"D"}}};
    f.AddDetailed("A");
    f.box.AddFirstLevel(new CHierarchyLine("Seul", CHierarchyListBox::kActivity, "", 0));
    // Press on the icon, release far below the lines.
    CUiTestDriver::SendMouse(f.box, Mouse::LeftDown, f.At(0, 10));
    CUiTestDriver::SendMouse(f.box, Mouse::LeftUp, f.At(20, 10));
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"1A", "1Seul"}));
    EXPECT_EQ(f.box.GetCurSel(), -1);

    CUiTestDriver::SendMouse(f.box, Mouse::LeftDown, f.At(0, 10));
    CUiTestDriver::SendMouse(f.box, Mouse::LeftUp, f.At(0, 5));
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"1A", "2B", "2C", "1Seul"}));
    EXPECT_EQ(f.box.GetCurSel(), -1);
    // The second level's icon, then the first again: everything below A goes.
    CUiTestDriver::SendMouse(f.box, Mouse::LeftDown, f.At(1, 25));
    CUiTestDriver::SendMouse(f.box, Mouse::LeftUp, f.At(1, 25));
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"1A", "2B", "3D", "2C", "1Seul"}));
    CUiTestDriver::SendMouse(f.box, Mouse::LeftDown, f.At(0, 10));
    CUiTestDriver::SendMouse(f.box, Mouse::LeftUp, f.At(0, 10));
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"1A", "1Seul"}));
    // Any line toggles: a leaf expands to nothing but is marked expanded.
    const int asked = f.box.asked;
    CUiTestDriver::SendMouse(f.box, Mouse::LeftDown, f.At(1, 10));
    CUiTestDriver::SendMouse(f.box, Mouse::LeftUp, f.At(1, 10));
    EXPECT_EQ(f.box.asked, asked + 1);
    EXPECT_TRUE(f.Line(1).expanded);
    EXPECT_EQ(f.box.GetCount(), 2);
    // A press beside the icon selects as usual.
    CUiTestDriver::SendMouse(f.box, Mouse::LeftDown, f.At(1, 60));
    CUiTestDriver::SendMouse(f.box, Mouse::LeftUp, f.At(1, 60));
    EXPECT_EQ(f.box.GetCurSel(), 1);
}

TEST(HierarchyListBox, ACycleIsDrawnWithItsOwnBitmap)
{
    HierarchyFixture f;
    f.box.details = {{"A", {"*A", "B"}}};
    f.AddDetailed("A");
    f.box.ExpandAll();
    ASSERT_EQ(f.Lines(), (std::vector<std::string>{"1A", "2A!", "2B"}));
    f.box.SetItemHeight(0, 20); // room for the whole bitmap
    f.box.UpdateWindow();
    const CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(f.box);
    // The bitmap's last column is under the text: 15 columns are compared.
    auto part = [](const CUiTestDriver::Picture& from, int left, int top) {
        CUiTestDriver::Picture p;
        p.width = 15;
        p.height = 16;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 15; ++x)
                p.pixels.push_back(from.Pixel(left + x, top + y));
        return p;
    };
    auto iconAt = [&](int line, int level) {
        return part(shown, TreeBitmapX(0, level), line * f.box.GetItemHeight(0) + 2);
    };
    auto picture = [&](const char* name) {
        CBitmap bitmap;
        bitmap.LoadBitmap(name);
        return part(CUiTestDriver::PictureOf(bitmap), 0, 0);
    };
    EXPECT_EQ(iconAt(0, 1), picture("CLOSESUBITEM"));
    EXPECT_EQ(iconAt(1, 2), picture("CYCLEITEM"));
    EXPECT_EQ(iconAt(2, 2), picture("ITEMACTIVITE"));
}

namespace {

// Display names the project would give: "MCD " before the model's file name.
class CTestSubModels : public CSubModelTreeListBox {
protected:
    CString ModelDisplayName(const CString& path) override
    {
        return path.Left(1) == "?" ? path : "MCD " + path.Mid(path.ReverseFind('/') + 1);
    }
    CString SubModelDisplayName(const CString&, const CString& code) override { return "Vue " + code; }
};

struct SubModelFixture {
    CWnd host;
    CTestSubModels box;
    CStringArray paths, codes, groups;
    CWordArray values;

    SubModelFixture()
    {
        EXPECT_TRUE(host.CreateEx(0, "", "Sous-modèles", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0));
        EXPECT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY,
                               CRect(0, 0, 280, 380), &host, 8650));
        // Model a: s1 outside any group, s2 and s3 in G, s4 in H, s5 in G again; model b: t1.
        const char* rows[][3] = {{"/d/a.mcd", "s1", ""}, {"/d/a.mcd", "s2", "G"}, {"/d/a.mcd", "s4", "H"},
                                 {"/d/a.mcd", "s3", "G"}, {"/d/a.mcd", "s5", "G"}, {"/d/b.mcd", "t1", ""},
                                 {"/d/a.mcd", "late", ""}};
        for (const auto& row : rows) {
            paths.Add(row[0]);
            codes.Add(row[1]);
            groups.Add(row[2]);
            values.Add(7);
        }
        box.SetCandidates(&paths, &values, &codes, &groups);
        box.AddLine(new CSubModelLine("/d/b.mcd", "", ""));
        box.AddLine(new CSubModelLine("/d/a.mcd", "", ""));
    }
    CSubModelLine& Line(int i) const { return *static_cast<CSubModelLine*>(TreeRecordAt(box, i)); }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (int i = 0; i < box.GetCount(); ++i)
            labels.push_back(std::to_string(Line(i).level) + box.LabelOf(Line(i)).ToUtf8());
        return labels;
    }
};

} // namespace

TEST(SubModelTreeListBox, AModelAddsEachGroupOnceAndAGroupItsSubModels)
{
    SubModelFixture f;
    EXPECT_EQ(f.Labels(), (std::vector<std::string>{"1MCD a.mcd", "1MCD b.mcd"}));
    f.box.ExpandNode(&f.Line(0));
    // The walk stops at the first other path: "late" is not reached.
    EXPECT_EQ(f.Labels(), (std::vector<std::string>{"1MCD a.mcd", "2Vue s1", "2G", "2H", "1MCD b.mcd"}));
    EXPECT_EQ(f.Line(2).parent, &f.Line(0));
    EXPECT_EQ(f.Line(1).value, 7);
    f.box.ExpandNode(&f.Line(2));
    EXPECT_EQ(f.Labels(),
              (std::vector<std::string>{"1MCD a.mcd", "2Vue s1", "2G", "3Vue s2", "3Vue s3", "3Vue s5", "2H", "1MCD b.mcd"}));
    EXPECT_EQ(f.Line(3).parent, &f.Line(2));
    EXPECT_EQ(f.Line(2).next, &f.Line(6));
    // A sub-model line does not expand.
    f.box.ExpandNode(&f.Line(3));
    EXPECT_FALSE(f.Line(3).expanded);
    EXPECT_EQ(f.box.GetCount(), 8);
}

TEST(SubModelTreeListBox, CollapsingAGroupOrAModelRemovesOnlyWhatItShows)
{
    SubModelFixture f;
    f.box.ExpandNode(&f.Line(1)); // b
    f.box.ExpandNode(&f.Line(0)); // a
    f.box.ExpandNode(&f.Line(2)); // G
    f.box.ExpandNode(&f.Line(6)); // H
    ASSERT_EQ(f.Labels(), (std::vector<std::string>{"1MCD a.mcd", "2Vue s1", "2G", "3Vue s2", "3Vue s3", "3Vue s5",
                                                    "2H", "3Vue s4", "1MCD b.mcd", "2Vue t1"}));
    f.box.CollapseNode(&f.Line(2), 3);
    EXPECT_EQ(f.Labels(), (std::vector<std::string>{"1MCD a.mcd", "2Vue s1", "2G", "2H", "3Vue s4", "1MCD b.mcd",
                                                    "2Vue t1"}));
    EXPECT_FALSE(f.Line(2).expanded);
    f.box.CollapseNode(&f.Line(0), 1);
    EXPECT_EQ(f.Labels(), (std::vector<std::string>{"1MCD a.mcd", "1MCD b.mcd", "2Vue t1"}));
    EXPECT_FALSE(f.Line(0).expanded);
}

TEST(SubModelTreeListBox, TheIconTogglesTheBubbleIsThePathAndTheFileTextStandsForAPath)
{
    SubModelFixture f;
    const int height = f.box.GetItemHeight(0);
    CUiTestDriver::SendMouse(f.box, Mouse::LeftDown, CPoint(8, height / 2));
    CUiTestDriver::SendMouse(f.box, Mouse::LeftUp, CPoint(8, 30 * height));
    EXPECT_EQ(f.box.GetCount(), 2); // released below the last line
    CUiTestDriver::SendMouse(f.box, Mouse::LeftDown, CPoint(8, height / 2));
    CUiTestDriver::SendMouse(f.box, Mouse::LeftUp, CPoint(8, height / 2));
    EXPECT_EQ(f.box.GetCount(), 5);
    EXPECT_EQ(f.box.GetCurSel(), -1);
    CUiTestDriver::SendMouse(f.box, Mouse::LeftDown, CPoint(8, height / 2));
    CUiTestDriver::SendMouse(f.box, Mouse::LeftUp, CPoint(8, height / 2));
    EXPECT_EQ(f.box.GetCount(), 2);

    CString tip;
    f.box.GetTipText(tip, 1);
    EXPECT_EQ(tip, CString("/d/b.mcd"));
    f.box.GetTipText(tip, 5);
    EXPECT_EQ(tip, CString());

    // A model the project does not name shows the dialog's file text, when there is one.
    auto* unknown = new CSubModelLine("?/x.mcd", "", "");
    const int at = f.box.AddLine(unknown);
    EXPECT_EQ(f.box.LabelOf(*unknown), CString("?/x.mcd"));
    unknown->file = "x.mcd";
    EXPECT_EQ(f.box.LabelOf(f.Line(at)), CString("x.mcd"));
}

TEST(SubModelTreeListBox, LevelsFollowFromTheTexts)
{
    EXPECT_EQ(CSubModelLine("p", "", "").level, 1);
    EXPECT_EQ(CSubModelLine("p", "", "G").level, 2);
    EXPECT_EQ(CSubModelLine("p", "s", "").level, 2);
    EXPECT_EQ(CSubModelLine("p", "s", "G").level, 3);
}
