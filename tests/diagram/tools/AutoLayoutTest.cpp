// The automatic layout of a logical model's tables: the grid and the
// annealing end in places that follow the links, the same model laid out
// twice ends in the same places, the profile's spacing is read with its
// limits, the layout cannot be undone and its places are saved.

#include "tests/diagram/view/ToolFixture.h"

#include "diagram/ViewerFigures.h"
#include "diagram/tools/LayoutService.h"
#include "diagram/tools/Recuit.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "platform/ui/TestDriver.h"
#include "records/OptionsAffichage.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "support/view/ViewDialogDouble.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

class AutoLayoutTest : public vtest::ToolTest {
public:
    void SetUp() override
    {
        ToolTest::SetUp();
        doc->SetModelKind(CMessageDoc::kLogical);
        dialogs.layoutProposals = [this](int mode, CObList& proposals) {
            modes.push_back(mode);
            proposalCount = proposals.GetCount();
            return static_cast<INT_PTR>(IDOK);
        };
    }

    // A table with its figure in the sub-model, at a place of its own.
    CTable* Table(const char* name)
    {
        auto* table = new CTable;
        table->SetName(name);
        doc->AddObject(table);
        // The table's own figure, sized by its texts.
        CFigure* figure = sub->AddFigure(table, FALSE);
        EXPECT_NE(figure, nullptr);
        const int n = static_cast<int>(tables.size());
        figure->SetRect(500 + 13 * n, 700 - 7 * n, 580 + 13 * n, 740 - 7 * n);
        tables.push_back(table);
        return table;
    }
    // A referential link from child to parent (no figure).
    CPatteCle* Link(CTable* child, CTable* parent)
    {
        auto* link = new CPatteCle;
        doc->AddObject(link);
        link->SetFirstEnd(child);
        link->SetSecondEnd(parent);
        child->InsertReference(-1, link, 1);
        parent->InsertReference(-1, link, 2);
        return link;
    }
    // A link that only the child knows of, as a damaged model may hold.
    void OneWayLink(CTable* child, CTable* parent)
    {
        auto* link = new CPatteCle;
        doc->AddObject(link);
        link->SetFirstEnd(child);
        link->SetSecondEnd(parent);
        child->InsertReference(-1, link, 1);
    }
    static CRect RectOf(CTable* table)
    {
        int position = table->GetFirstViewerPosition();
        CFigure* figure = table->GetNextViewer(position);
        return figure ? figure->GetRect() : CRect();
    }
    // Where the layout puts the table's figure in a cell: cells as large as
    // the largest figure, 100 units from the origin, the figure centred.
    CRect Cell(CTable* table, int column, int row, int horizontal = 20, int vertical = 20) const
    {
        int width = 0;
        int height = 0;
        for (CTable* t : tables) {
            width = std::max(width, RectOf(t).Width());
            height = std::max(height, RectOf(t).Height());
        }
        const CRect own = RectOf(table);
        const int left = column * (width + horizontal) + 100 + (width - own.Width()) / 2;
        const int top = row * (height + vertical) + 100 + (height - own.Height()) / 2;
        return CRect(left, top, left + own.Width(), top + own.Height());
    }
    std::vector<CRect> Rects() const
    {
        std::vector<CRect> rects;
        for (CTable* table : tables)
            rects.push_back(RectOf(table));
        return rects;
    }
    // The view's command, as the menu gives it.
    void RunCommand() { view->OnCmdMsg(33067, CN_COMMAND, nullptr, nullptr); }

    vtest::IsolatedSettings settings;
    vtest::ViewDialogDouble dialogs;
    std::vector<CTable*> tables;
    std::vector<int> modes;
    int proposalCount = -1;
};

namespace {

TEST(AutoLayoutGenerator, FollowsTheLinearCongruenceFromSeedOne)
{
    CRecuit engine(nullptr, 0, FALSE);
    engine.SeedRandom(1);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i)
        drawn.push_back(engine.Random());
    EXPECT_EQ(drawn, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST_F(AutoLayoutTest, TwoLinkedTablesEndOneAboveTheOther)
{
    CTable* client = Table("CLIENT");
    CTable* order = Table("COMMANDE");
    Link(order, client);
    doc->BeginUndo(3635);
    doc->RecordUndo(1, client);
    doc->EndUndo(3635);
    ASSERT_NE(doc->GetUndoBlock(), nullptr);

    RunCommand();

    EXPECT_EQ(modes, std::vector<int>{0});
    EXPECT_EQ(proposalCount, 1); // one proposal per sub-model
    EXPECT_EQ(RectOf(client), Cell(client, 0, 0));
    // One cell below (the default spacing 20 between).
    EXPECT_EQ(RectOf(order), Cell(order, 0, 1));
    // The layout cannot be undone: the history is empty.
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
    EXPECT_EQ(doc->GetRedoBlock(), nullptr);
}

// k unlinked tables: trunc(sqrt(k)) + 2 a row, in document order.
void ExpectRowsOfRootPlusTwo(const AutoLayoutTest& test, const std::vector<CTable*>& tables)
{
    const int k = static_cast<int>(tables.size());
    const int perRow = static_cast<int>(std::sqrt(static_cast<double>(k))) + 2;
    for (int i = 0; i < k; ++i) {
        CTable* table = tables[static_cast<size_t>(i)];
        EXPECT_EQ(AutoLayoutTest::RectOf(table), test.Cell(table, i % perRow, i / perRow)) << i;
    }
}

TEST_F(AutoLayoutTest, UnlinkedTablesFillRowsOfRootPlusTwo)
{
    for (int i = 0; i < 10; ++i)
        Table(CString("T") + CString(std::to_string(i).c_str()));
    RunCommand();
    ExpectRowsOfRootPlusTwo(*this, tables); // rows of 5
}

TEST_F(AutoLayoutTest, ThreeUnlinkedTablesShareOneRow)
{
    for (const char* name : {"A", "B", "C"})
        Table(name);
    RunCommand();
    ExpectRowsOfRootPlusTwo(*this, tables); // rows of 3
}

TEST_F(AutoLayoutTest, SameModelLaidOutTwiceGivesTheSamePlaces)
{
    // A star, a chain and a loose table: enough links for many moves.
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I"})
        Table(name);
    for (int i = 1; i < 5; ++i)
        Link(tables[static_cast<size_t>(i)], tables[0]);
    Link(tables[5], tables[4]);
    Link(tables[6], tables[5]);
    Link(tables[7], tables[6]);

    RunCommand();
    const std::vector<CRect> first = Rects();
    // Scatter them, then again.
    for (size_t i = 0; i < tables.size(); ++i) {
        int position = tables[i]->GetFirstViewerPosition();
        tables[i]->GetNextViewer(position)->SetRect(900, 900 + 50 * static_cast<int>(i), 980, 940);
    }
    RunCommand();
    EXPECT_EQ(Rects(), first);

    // No two tables share a place.
    for (size_t i = 0; i < first.size(); ++i)
        for (size_t j = i + 1; j < first.size(); ++j)
            EXPECT_NE(first[i].TopLeft(), first[j].TopLeft()) << i << " " << j;
}

TEST_F(AutoLayoutTest, ProfileSpacingOutsideItsLimitsReadsAsTwenty)
{
    struct Case {
        int stored;
        int read;
    };
    const Case cases[] = {{0, 20}, {1, 1}, {999, 999}, {1000, 20}, {-5, 20}, {35, 35}};
    const CString section = AfxLoadString(38043);
    for (const Case& c : cases) {
        WriteRegInt(section, AfxLoadString(38044), c.stored);
        WriteRegInt(section, AfxLoadString(38045), c.stored);
        CRecuit engine(view, 0, FALSE);
        EXPECT_EQ(engine.GetHorizontalSpacing(), c.read) << c.stored;
        EXPECT_EQ(engine.GetVerticalSpacing(), c.read) << c.stored;
    }
    const std::map<int, float> cooling = {{0, 0.1f}, {1, 0.5f}, {2, 0.9f}, {7, 0.5f}};
    for (const auto& [stored, factor] : cooling) {
        WriteRegInt(section, AfxLoadString(38046), stored);
        EXPECT_FLOAT_EQ(CRecuit(view, 0, FALSE).GetCoolingFactor(), factor) << stored;
    }

    // The spacing read is the spacing used.
    WriteRegInt(section, AfxLoadString(38044), 0);
    WriteRegInt(section, AfxLoadString(38045), 5);
    Table("A");
    Table("B");
    RunCommand();
    EXPECT_EQ(RectOf(tables[0]), Cell(tables[0], 0, 0, 20, 5));
    EXPECT_EQ(RectOf(tables[1]), Cell(tables[1], 1, 0, 20, 5));
}

TEST_F(AutoLayoutTest, PlacesAreSavedWithTheModel)
{
    CTable* client = Table("CLIENT");
    CTable* order = Table("COMMANDE");
    CTable* loose = Table("STOCK");
    Link(order, client);
    RunCommand();
    const std::vector<CRect> placed = Rects();
    // The loose table first, the linked ones in the rows below it.
    ASSERT_EQ(placed[2], Cell(loose, 0, 0));
    ASSERT_EQ(placed[0], Cell(client, 0, 1));

    vtest::TempDir dir;
    const std::string path = dir.File("layout.mlr");
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    CMessageDoc reopened;
    reopened.SetInteractive(FALSE);
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    std::map<CString, CRect> back;
    for (const char* name : {"CLIENT", "COMMANDE", "STOCK"}) {
        CMessageObject* table = reopened.FindObject(CTable::kTypeCode, name);
        ASSERT_NE(table, nullptr) << name;
        int position = table->GetFirstViewerPosition();
        CFigure* figure = table->GetNextViewer(position);
        ASSERT_NE(figure, nullptr) << name;
        back[name] = figure->GetRect();
    }
    EXPECT_EQ(back["CLIENT"], placed[0]);
    EXPECT_EQ(back["COMMANDE"], placed[1]);
    EXPECT_EQ(back["STOCK"], placed[2]);
}

TEST_F(AutoLayoutTest, NothingOutsideLogicalModelsNorWhenTheWizardIsCancelled)
{
    Table("A");
    Table("B");
    const std::vector<CRect> before = Rects();
    doc->SetModelKind(CMessageDoc::kConceptual);
    RunCommand();
    EXPECT_TRUE(modes.empty());
    EXPECT_EQ(Rects(), before);

    doc->SetModelKind(CMessageDoc::kLogical);
    dialogs.layoutProposals = [](int, CObList&) { return static_cast<INT_PTR>(IDCANCEL); };
    RunCommand();
    EXPECT_EQ(Rects(), before);

    // The options command opens the options of the layout.
    view->OnCmdMsg(33068, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(dialogs.asked.back(), "EditLayoutOptions");
}

TEST_F(AutoLayoutTest, NewArrangementMakesMainIsolatedAndHubSubModels)
{
    CTable* hub = Table("HUB");
    for (const char* name : {"L1", "L2", "L3", "L4"})
        Link(Table(name), hub);
    Table("SEUL");
    CRecuit engine(view, CRecuit::kNewArrangement, FALSE);
    engine.AddLayoutType(static_cast<short>(CTable::kTypeCode));
    ASSERT_EQ(engine.RunAutoLayout(), 1);
    EXPECT_EQ(modes, std::vector<int>{1});
    // Main (the shown sub-model renamed), isolated, one hub.
    ASSERT_EQ(proposalCount, 3);
    ASSERT_EQ(doc->GetSubModelCount(), 3);
    EXPECT_EQ(sub->GetName(), GetDLLText(38167));
    CVuePartielle* isolated = doc->FindSubModelByName(GetDLLText(38107));
    ASSERT_NE(isolated, nullptr);
    EXPECT_NE(doc->FindSubModelByName("HUB"), nullptr);
}

// What the imports ask for: a new arrangement, whatever the view's command does.
TEST_F(AutoLayoutTest, LayoutAskedByTheImportsIsANewArrangement)
{
    Link(Table("COMMANDE"), Table("CLIENT"));
    CLayoutService().ArrangeTables(view, TRUE);
    EXPECT_EQ(modes, std::vector<int>{1});
    EXPECT_EQ(sub->GetName(), GetDLLText(38167));
}

// The mend: with a single link end inside the group, a phase's quota of tries
// is 0; the phase ends after one try instead of never.
TEST_F(AutoLayoutTest, SingleLinkEndEndsTheAnnealing)
{
    CTable* x = Table("X");
    CTable* y = Table("Y");
    CTable* w = Table("W");
    OneWayLink(x, y); // X -> Y, a member: one link end
    OneWayLink(y, w); // Y -> W, an unlinked table: not counted
    RunCommand();
    EXPECT_EQ(RectOf(w), Cell(w, 0, 0));
    EXPECT_EQ(RectOf(x), Cell(x, 0, 1));
    EXPECT_EQ(RectOf(y), Cell(y, 0, 2));
}

TEST_F(AutoLayoutTest, CrowdedSubModelStopsShowingColumnDetails)
{
    CUiTestDriver driver;
    std::vector<CString> messages;
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
        messages.push_back(request.text);
        return IDOK;
    });
    for (int i = 0; i < 51; ++i)
        Table(CString("T") + CString(std::to_string(i).c_str()));
    for (int i = 0; i < 26; ++i) {
        auto* attribute = new CAttribut;
        attribute->SetName(CString("T0.C") + CString(std::to_string(i).c_str()));
        doc->AddObject(attribute);
        tables[0]->InsertAttribute(-1, attribute);
        attribute->SetTable(tables[0]);
    }
    CRecuit engine(view, CRecuit::kNewArrangement, TRUE);
    engine.AddLayoutType(static_cast<short>(CTable::kTypeCode));
    ASSERT_EQ(engine.RunAutoLayout(), 1);
    EXPECT_TRUE(modes.empty()) << "no wizard without optimisation";
    CVuePartielle* isolated = doc->FindSubModelByName(GetDLLText(38107));
    ASSERT_NE(isolated, nullptr);
    COptionsAffichage* options = isolated->GetOwnDisplayOptions();
    ASSERT_NE(options, nullptr);
    for (int index : {11, 12, 13})
        EXPECT_EQ(options->GetOption(index, TRUE), 0) << index;
    EXPECT_EQ(sub->GetOwnDisplayOptions(), nullptr) << "the main group has no table";
    EXPECT_EQ(messages, std::vector<CString>{AfxLoadString(25237)});
}

} // namespace
