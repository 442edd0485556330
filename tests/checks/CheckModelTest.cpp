// The model check run: which objects are visited for each scope.

#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "document/MessageDoc.h"
#include "foundation/DataObject.h"
#include "platform/core/EventPump.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

// A table of a logical model, shown by an ordinary object figure.
class CCheckedTable : public CDataObject {
    DECLARE_SERIAL(CCheckedTable)
public:
    // A new figure at each call, so that a table can be drawn in the sub-model the fixture fills.
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};
IMPLEMENT_SERIAL(CCheckedTable, CDataObject, 0)

namespace {

// The type code shared by the tables and the profile's criteria; it is what makes a check apply to
// these objects.
constexpr short kTable = 5;

class CheckModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        doc.SetInteractive(FALSE);
        for (int i = 0; i < 10; ++i) {
            auto* table = new CCheckedTable;
            table->SetTypeCode(kTable);
            CString name;
            name.Format("T%d", i);
            table->SetName(name);
            // A fatal failure here ends the setup and keeps the test body from running on a
            // partial model.
            ASSERT_TRUE(doc.AddObject(table));
            tables.push_back(table);
        }
        // The id given here and the current sub-model code set below must be the same number, or
        // the scope of the current sub-model would not be this one.
        sub = new CVuePartielle("Principal");
        sub->SetId(3);
        doc.AddSubModel(sub);
        doc.SetCurrentSubModelCode(3);
        // Objects 0 to 3 are shown; 1 and 2 are selected.
        for (int i = 0; i < 4; ++i) {
            CFigure* figure = sub->AddFigure(tables[i], FALSE);
            ASSERT_NE(figure, nullptr);
            if (i == 1 || i == 2)
                sub->AddToSelection(figure);
        }
        // Check 4 (no annotation) reports every table.
        profile.AddItem(new CControleItem(4, 3075, kTable, 2, FALSE));
    }

    // Runs the profile with a new result each time, so messages of an earlier scope do not linger.
    // The set keeps one entry per object however many messages it has. As each table lacks an
    // annotation, the objects reported are the objects visited.
    std::set<CMessageObject*> Checked()
    {
        CResultatControle run(&profile);
        doc.CheckModel(&run);
        std::set<CMessageObject*> objects;
        for (int i = 0; i < run.GetMessages().GetSize(); ++i)
            objects.insert(static_cast<CControleMessage*>(run.GetMessages()[i])->GetObject());
        return objects;
    }
    std::set<CMessageObject*> Tables(std::initializer_list<int> indexes)
    {
        std::set<CMessageObject*> objects;
        for (int i : indexes)
            objects.insert(tables[i]);
        return objects;
    }

    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr;
    std::vector<CCheckedTable*> tables;
    CControle profile{"P", 3, ""};
};

} // namespace

TEST_F(CheckModel, ScopeFollowsTheProfileFlags)
{
    // With no flag set the whole model is visited: ten tables, though only four are shown.
    EXPECT_EQ(Checked().size(), 10u);

    // The flags build up on one profile, so the order of the steps matters: selection alone,
    // selection with sub-model, sub-model alone, then all three together.
    profile.SetApplyToSelection(TRUE);
    EXPECT_EQ(Checked(), Tables({1, 2}));

    profile.SetApplyToCurrentSubModel(TRUE);
    EXPECT_EQ(Checked(), Tables({1, 2})) << "the selection takes precedence";

    profile.SetApplyToSelection(FALSE);
    EXPECT_EQ(Checked(), Tables({0, 1, 2, 3}));

    profile.SetApplyToSelection(TRUE);
    profile.SetPreTransformation(TRUE);
    EXPECT_EQ(Checked().size(), 10u) << "the whole-model flag overrides both";
}

namespace {
// Kept at file level so that a plain function without captures can count the calls.
int g_pumps = 0;
BOOL CountingPump()
{
    ++g_pumps;
    return TRUE;
}
} // namespace

// The check lets the window events through as it goes, yet not at every
// object: a large model would spend its time there.
TEST_F(CheckModel, WindowEventsGoThroughNowAndThenOnly)
{
    // These come on top of the fixture's ten, so the run visits 2,010 objects.
    for (int i = 0; i < 2000; ++i) {
        auto* table = new CCheckedTable;
        table->SetTypeCode(kTable);
        ASSERT_TRUE(doc.AddObject(table));
    }
    // The earlier handler is put back before the expectations, so later tests do not run with the
    // counting one.
    const MessagePumpHandler previous = SetMessagePumpHandler(CountingPump);
    g_pumps = 0;
    const auto start = std::chrono::steady_clock::now();
    Checked();
    // Dividing two durations gives a whole number, rounded down: 120 ms makes 2 intervals and
    // allows 5 pumps, 20 ms makes 0 and allows 3. The limit thus follows the speed of the machine.
    const auto intervals = (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(50);
    SetMessagePumpHandler(previous);
    EXPECT_GE(g_pumps, 1);
    // The pump before the objects, then at most one an interval.
    EXPECT_LE(g_pumps, 3 + static_cast<int>(intervals));
}

TEST_F(CheckModel, AnEmptyModelChecksNothing)
{
    // The fixture's profile is still active here; nothing is reported because this document has no
    // object to visit.
    CMessageDoc empty;
    CResultatControle run(&profile);
    empty.CheckModel(&run);
    EXPECT_TRUE(run.GetMessages().IsEmpty());
    EXPECT_EQ(run.GetErrorCount() + run.GetAlertCount() + run.GetInformationCount(), 0);
}

TEST_F(CheckModel, DataObjectsCheckSizesAndOccurrences)
{
    CControle sizes("P", 3, "");
    // The levels differ so that the two checks land in separate counters: level 2 in the alerts,
    // level 1 in the errors. The fixture's annotation check is not in this profile and adds
    // nothing.
    sizes.AddItem(new CControleItem(13, 3084, kTable, 2, FALSE));
    sizes.AddItem(new CControleItem(14, 3085, kTable, 1, FALSE));
    tables[0]->SetEstimatedSize(10);
    tables[0]->SetOccurrences(5);
    // A calculated size alone satisfies the size check, as an estimated one does for table 0.
    // Table 1 still has no occurrences, hence 8 alerts but 9 errors among ten tables.
    tables[1]->SetCalculatedSize(3);
    CResultatControle run(&sizes);
    doc.CheckModel(&run);
    // Sizes: every table but 0 and 1; occurrences: every table but 0.
    EXPECT_EQ(run.GetAlertCount(), 8);
    EXPECT_EQ(run.GetErrorCount(), 9);
    EXPECT_FALSE(run.HasMessagesFor(tables[0]));
}
