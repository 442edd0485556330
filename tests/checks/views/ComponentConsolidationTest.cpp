// The consolidation of components across models: the lines of the component
// dialog (grouping, composition levels), its arrows, "&Tout consolider" with
// order, copies and composition, "Supp&rimer"; the dialog a component label
// opens; the collection dialog's "&Consolider" with its loss question.

#include "checks/Consolidation.h"
#include "checks/views/DialogCollection.h"
#include "checks/views/DialogConsolidationComposants.h"
#include "checks/views/WindowCheckDialogHost.h"
#include "objects/conceptual/Groupe.h"
#include "document/MessageDoc.h"
#include "objects/relational/RelationalFixtures.h"
#include "records/CaractConsolidation.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualDialogDouble.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/HostDoubles.h"
#include "support/model/RelationalDialogDouble.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Components = CDialogConsolidationComposants;
// A line of the objects list: the component's short name and its level.
using Line = std::pair<std::string, int>;
using Lines = std::vector<Line>;

// Reduces the list to what the tests compare: the short name of the object that leads each line,
// and its depth. The owner's name is left out, so lines of differently named owners read alike.
std::vector<Line> LinesOf(CDialogConsolidation& dialog)
{
    std::vector<Line> lines;
    CListeObjetsConsolidation& list = dialog.GetObjectsList();
    for (int i = 0; i < list.GetCount(); ++i) {
        const CItemObjetConsolide* item = list.GetItem(i);
        lines.emplace_back(item->m_pObject->GetShortName().ToUtf8(), item->m_nLevel);
    }
    return lines;
}

// Sets or clears each line by short name and sends no notification. That is enough for the arrows
// and for Delete in these tests, while SelectLine is used where the dialog must react to the
// choice.
void SelectLines(CDialogConsolidation& dialog, const std::vector<std::string>& names)
{
    CListeObjetsConsolidation& list = dialog.GetObjectsList();
    for (int i = 0; i < list.GetCount(); ++i) {
        const std::string name = list.GetItem(i)->m_pObject->GetShortName().ToUtf8();
        list.SetSel(i, std::find(names.begin(), names.end(), name) != names.end());
    }
}

// Short names of the owner's properties in order, with their levels.
Lines PropertiesOf(CConceptualData* owner)
{
    Lines lines;
    // GetNextProperty moves the position on as it returns, and a negative position ends the walk.
    // Objects that are not data items are passed over.
    for (int position = owner->GetFirstPropertyPos(); position >= 0;)
        if (auto* property = DYNAMIC_DOWNCAST(CDataItem, owner->GetNextProperty(position)))
            lines.emplace_back(property->ShortName().ToUtf8(), property->GetLevel());
    return lines;
}

// Searches by the full name, such as "CLIENT.RUE". The result is empty both for a property without
// a composite and for one that does not exist, so the tests compare it with a name they expect.
std::string CompositeOf(CConceptualData* owner, const char* shortName)
{
    auto* item = DYNAMIC_DOWNCAST(CDataItem, owner->FindPropertyByName(owner->GetName() + "." + shortName));
    CDataItem* composite = item ? item->GetParent() : nullptr;
    return composite ? composite->ShortName().ToUtf8() : std::string();
}

void Notify(CWnd& window, UINT id, UINT code)
{
    CWnd* control = window.GetDlgItem(static_cast<int>(id));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
}

// For lists with a single current line. The notification makes the dialog act on the new choice,
// as after a click, which Expand and Detail need before they are clicked.
void SelectLine(CWnd& dialog, CListBox& list, UINT id, int line)
{
    list.SetCurSel(line);
    Notify(dialog, id, LBN_SELCHANGE);
}

// The owner's definition opened from "&Détail...": which owner, in which
// model's view, on which tab (-1 the property list); answered `answer`.
class DetailDialogs : public vtest::ConceptualDialogDouble, public vtest::RelationalDialogDouble {
public:
    INT_PTR EditDataItems(CWnd*, CDiagramState*, CMessageDoc* document, CMessageObject* owner, CFigure*,
                          const CStringList*, CObList*) override
    {
        opened.push_back({owner, document, -1});
        return answer;
    }
    INT_PTR EditTableDefinition(CWnd*, CDiagramState*, CMessageObject* table, CFigure*, int firstTab,
                                const CStringList*) override
    {
        // This call is not given the document, so it is taken from the table itself. It shows
        // whether the right model's table was opened.
        opened.push_back({table, table->GetDocument(), firstTab});
        return answer;
    }
    struct Opened {
        CMessageObject* owner;
        CMessageDoc* document;
        int tab;
        // Comparing member by member lets a test check the whole list of openings, and so also
        // that there was just one.
        bool operator==(const Opened&) const = default;
    };
    std::vector<Opened> opened;
    INT_PTR answer = IDOK;
};

// The link is kept on both sides: the component knows its composite, and the composite lists its
// component. Setting only one would leave the model inconsistent.
void Compose(CDataItem* composite, CDataItem* component)
{
    component->SetParent(composite, TRUE);
    composite->InsertComponent(-1, component);
}

// Two conceptual models, a.mcd and b.mcd, each with its CLIENT; more
// models on request. The groups are made as the consolidation dialog makes
// them: the first object leads.
class ComponentConsolidation : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.GetObjetTypes().CreateAll(&app);
        app.GetModelesTypes().CreateAll(&app);
        for (CMessageDoc* doc : {&a, &b, &c}) {
            doc->SetInteractive(FALSE);
            doc->SetModelKind(CMessageDoc::kConceptual);
        }
        // Only a and b take part at first. The test that needs a third model adds c itself.
        run.AddModel(a.GetHeader());
        run.AddModel(b.GetHeader());
        // Each box is recorded and answered with the member as it stands at that moment, so a test
        // can change the reply between two runs without installing a new handler.
        driver.AnswerMessageBoxes([this](const MessageBoxRequest& request) {
            questions.push_back(request.text);
            return answer;
        });
    }
    // Runs before the members are destroyed, while the leaders and the documents that hold them
    // still exist.
    void TearDown() override
    {
        // The groups point into the documents: they go first.
        for (CMessageObject* leader : leaders)
            leader->GetEquivalents().RemoveAll();
    }

    // The leader is added to its own group, so a group of two counts 2 in the leader, while the
    // other member's list stays empty. At least one member is needed, since the first is read at
    // once.
    template <class T> T* Group(std::initializer_list<T*> members)
    {
        T* leader = *members.begin();
        for (T* member : members)
            leader->AddEquivalent(member);
        leaders.push_back(leader);
        return leader;
    }

    // Runs the component dialog of `owner` for `kind`: `act` works in it,
    // then "&Sortir" closes it.
    INT_PTR RunComponents(CMessageObject* owner, short kind, const std::function<void(Components&)>& act)
    {
        driver.OnDialog(Components::IDD, [&](CDialog& d) {
            // The driver hands over the base class. The cast holds because this template id is
            // registered for the component dialog only.
            act(static_cast<Components&>(d));
            // The dialog is closed here, so act must leave it open. An assertion that fails inside
            // act returns from act only, and the dialog is still closed.
            CUiTestDriver::Click(d, IDOK);
        });
        Components dialog(&run, owner, kind);
        return dialog.DoModal();
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    vtest::InstalledApplication app;
    CUiTestDriver driver;
    // Declared before the builders and the run that refer to them, so the documents are destroyed
    // after these.
    CMessageDoc a, b, c;
    vtest::ConceptualBuilder inA{a}, inB{b}, inC{c};
    CConsolidation run;
    // Leaders whose groups TearDown will empty. A test that groups objects of a local document
    // must empty that group and take its entry out before the document goes, or TearDown would
    // follow a dead pointer.
    std::vector<CMessageObject*> leaders;
    std::vector<CString> questions;
    int answer = IDOK;
};

} // namespace

TEST_F(ComponentConsolidation, ConsolidateAllGivesEveryOwnerTheSamePropertiesInTheSameOrder)
{
    // The first object sets the order. The other model has the two shared properties reversed and
    // VILLE in addition, so both reordering and copying are needed.
    CEntite* mine = inA.Entity("CLIENT", {}, {"NOM", "ADRESSE"});
    CEntite* theirs = inB.Entity("CLIENT", {}, {"ADRESSE", "NOM", "VILLE"});
    auto* town = DYNAMIC_DOWNCAST(CDataItem, theirs->FindPropertyByName("CLIENT.VILLE"));
    // A length of its own marks the definition, so the copy made in the first model can be told
    // from a new property with default values.
    town->SetLength(30);
    theirs->SetLibelle("x");
    Group<CMessageObject>({mine, theirs});
    // Both marks are cleared after the models are built, so that those read at the end come from
    // the consolidation alone.
    a.MarkModified(FALSE);
    b.MarkModified(FALSE);

    const INT_PTR result = RunComponents(mine, Components::kProperties, [&](Components& d) {
        EXPECT_EQ(d.GetWindowText(), "Propriétés de l'entité : CLIENT");
        // The leader's two properties come first in its own order, and VILLE, which only the other
        // model has, follows them.
        EXPECT_EQ(LinesOf(d), (Lines{{"NOM", 0}, {"ADRESSE", 0}, {"VILLE", 0}}));
        EXPECT_FALSE(d.GetDlgItem(CDialogConsolidation::IDC_ONLY_DIFFERING_OBJECTS)->IsWindowEnabled());
        CUiTestDriver::Click(d, CDialogConsolidation::IDC_CONSOLIDATE_ALL);
        EXPECT_EQ(LinesOf(d), (Lines{{"NOM", 0}, {"ADRESSE", 0}, {"VILLE", 0}})) << "the list is rebuilt";
    });
    EXPECT_EQ(result, IDOK);

    const Lines expected{{"NOM", 0}, {"ADRESSE", 0}, {"VILLE", 0}};
    EXPECT_EQ(PropertiesOf(mine), expected);
    EXPECT_EQ(PropertiesOf(theirs), expected);
    auto* copy = DYNAMIC_DOWNCAST(CPropriete, mine->FindPropertyByName("CLIENT.VILLE"));
    ASSERT_NE(copy, nullptr);
    // These checks show that the copy belongs to the receiving model and entity, and does not
    // still point to those it was taken from.
    EXPECT_EQ(copy->GetDocument(), &a);
    EXPECT_EQ(copy->GetOwner(), mine);
    EXPECT_EQ(a.FindById(copy->GetId()), copy) << "the copy is registered under an id of its own model";
    EXPECT_EQ(copy->GetLength(), 30) << "the copy carries the definition";
    EXPECT_EQ(theirs->GetLibelle(), "x") << "the owners themselves are not consolidated here";
    EXPECT_TRUE(a.IsModified());
    EXPECT_TRUE(b.IsModified());

    // Saved and read again, both models keep the order and the copy.
    for (CMessageDoc* doc : {&a, &b}) {
        const std::string path = dir.File(doc == &a ? "a.mcd" : "b.mcd");
        ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
        // Reading into a new document checks the file itself. The objects in memory were verified
        // above and prove nothing about what was saved.
        CMessageDoc reopened;
        reopened.SetInteractive(FALSE);
        ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
        auto* kept = DYNAMIC_DOWNCAST(CEntite, reopened.FindObject(CEntite::kTypeCode, "CLIENT"));
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(PropertiesOf(kept), expected);
    }
}

TEST_F(ComponentConsolidation, ConsolidateAllGivesEveryTableTheSameAttributesInTheSameOrder)
{
    CTable* mine = vtest::AddTable(a, "CLIENT");
    CTable* theirs = vtest::AddTable(b, "CLIENT");
    for (const char* name : {"NOM", "ADRESSE"})
        vtest::AddAttribute(a, mine, name);
    // Only the second table's attributes are given the length 30. Finding 30 in the first table's
    // VILLE shows that the definition came along with the name.
    for (const char* name : {"ADRESSE", "NOM", "VILLE"})
        vtest::AddAttribute(b, theirs, name, 30);
    Group<CMessageObject>({mine, theirs});
    RunComponents(mine, Components::kAttributes, [&](Components& d) {
        EXPECT_EQ(LinesOf(d), (Lines{{"NOM", 0}, {"ADRESSE", 0}, {"VILLE", 0}}));
        CUiTestDriver::Click(d, CDialogConsolidation::IDC_CONSOLIDATE_ALL);
    });
    for (CTable* table : {mine, theirs}) {
        std::vector<std::string> names;
        // The position is moved on by the call and turns negative after the last attribute, so
        // names holds the table's true order.
        for (int position = table->GetFirstAttributePos(); position >= 0;)
            names.push_back(table->GetNextAttribute(position)->ShortName().ToUtf8());
        EXPECT_EQ(names, (std::vector<std::string>{"NOM", "ADRESSE", "VILLE"}));
        // The table's own count is checked as well as the names, so an attribute left behind
        // outside the walk would show.
        EXPECT_EQ(table->GetItemCount(), 3);
    }
    CAttribut* copy = mine->FindAttribute("CLIENT.VILLE", FALSE);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTable(), mine);
    EXPECT_EQ(copy->GetDocument(), &a);
    EXPECT_EQ(copy->GetLength(), 30);
}

TEST_F(ComponentConsolidation, ConsolidateAllImposesTheCompositionOfTheLines)
{
    // a: ADRESSE made of RUE and VILLE; b: the three side by side, VILLE first.
    CEntite* mine = inA.Entity("CLIENT", {}, {"ADRESSE", "RUE", "VILLE"});
    CEntite* theirs = inB.Entity("CLIENT", {}, {"VILLE", "ADRESSE", "RUE"});
    // Finds a property by its short name through the full one. It gives null when there is none,
    // so the names used below must exist in that owner.
    auto item = [](CConceptualData* owner, const char* name) {
        return DYNAMIC_DOWNCAST(CDataItem, owner->FindPropertyByName(owner->GetName() + "." + name));
    };
    Compose(item(mine, "ADRESSE"), item(mine, "RUE"));
    Compose(item(mine, "ADRESSE"), item(mine, "VILLE"));
    // Decimals are set while ADRESSE is still a plain property. Reading 0 at the end then proves
    // that becoming a composite cleared them, and not that they were never there.
    item(theirs, "ADRESSE")->SetDecimals(2);
    Group<CMessageObject>({mine, theirs});

    RunComponents(mine, Components::kProperties, [&](Components& d) {
        // The levels come from the leader, where RUE and VILLE lie under ADRESSE. The flat
        // arrangement of the other model does not appear.
        EXPECT_EQ(LinesOf(d), (Lines{{"ADRESSE", 0}, {"RUE", 1}, {"VILLE", 1}}));
        CUiTestDriver::Click(d, CDialogConsolidation::IDC_CONSOLIDATE_ALL);
    });

    const Lines expected{{"ADRESSE", 0}, {"RUE", 1}, {"VILLE", 1}};
    EXPECT_EQ(PropertiesOf(mine), expected);
    EXPECT_EQ(PropertiesOf(theirs), expected);
    for (CEntite* owner : {mine, theirs}) {
        EXPECT_EQ(CompositeOf(owner, "RUE"), "ADRESSE");
        EXPECT_EQ(CompositeOf(owner, "VILLE"), "ADRESSE");
        // Counting the components catches a link made twice or left on one side only, which the
        // component's own view of its composite would not show.
        EXPECT_EQ(item(owner, "ADRESSE")->GetComponentCount(), 2);
        EXPECT_EQ(item(owner, "ADRESSE")->GetDecimals(), 0) << "a composite has no decimals";
    }
}

TEST_F(ComponentConsolidation, LinesFollowTheCompositionOfTheirLeaders)
{
    struct Case {
        const char* what;
        std::vector<const char*> properties;           // of a's CLIENT, in list order
        std::vector<std::pair<int, int>> compositions; // (composite, component) by index
        Lines lines;
    };
    // In the second case, {0,1}, {1,2}, {0,3} put B under A, C under B and D under A, so the
    // depths are 0, 1, 2, 1. In the third, {1,0} makes RUE a component of the later ADRESSE, and
    // only ADRESSE is listed. In the last, P4 lies at depth 4 and is shown at 3.
    const Case cases[] = {
        {"flat", {"A", "B"}, {}, {{"A", 0}, {"B", 0}}},
        {"a component follows its composite's descendants",
         {"A", "B", "C", "D"},
         {{0, 1}, {1, 2}, {0, 3}},
         {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 1}}},
        {"a component met before its composite has no line", {"RUE", "ADRESSE"}, {{1, 0}}, {{"ADRESSE", 0}}},
        {"five nested levels: the deepest are shown at 3",
         {"P0", "P1", "P2", "P3", "P4"},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}},
         {{"P0", 0}, {"P1", 1}, {"P2", 2}, {"P3", 3}, {"P4", 3}}},
    };
    for (const Case& c : cases) {
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        vtest::ConceptualBuilder build{doc};
        CEntite* owner = build.Entity("CLIENT", {});
        std::vector<CDataItem*> items;
        // Items are created in the case's order, because the index pairs refer to positions in
        // this vector.
        for (const char* name : c.properties)
            items.push_back(build.Property(owner, name));
        for (const auto& [composite, component] : c.compositions)
            Compose(items[static_cast<size_t>(composite)], items[static_cast<size_t>(component)]);
        Group<CMessageObject>({owner});
        RunComponents(owner, Components::kProperties,
                      [&](Components& d) { EXPECT_EQ(LinesOf(d), c.lines) << c.what; });
        // The document is local to this pass, so its group is emptied and its leader taken off the
        // list before it is destroyed.
        owner->GetEquivalents().RemoveAll();
        leaders.pop_back();
    }
}

TEST_F(ComponentConsolidation, ArrowsMoveLinesWithTheirDescendants)
{
    // A, B (with B1 under it), C; and five nested levels P0..P4 shown to level 3.
    CEntite* client = inA.Entity("CLIENT", {}, {"A", "B", "B1", "C"});
    auto item = [](CConceptualData* owner, const char* name) {
        return DYNAMIC_DOWNCAST(CDataItem, owner->FindPropertyByName(owner->GetName() + "." + name));
    };
    Compose(item(client, "B"), item(client, "B1"));
    CEntite* deep = inA.Entity("DEEP", {}, {"P0", "P1", "P2", "P3", "P4"});
    // Four links, from P0 to P1 up to P3 to P4, make five depths. That is one more than the lines
    // can show.
    for (int i = 0; i < 4; ++i)
        Compose(item(deep, ("P" + std::to_string(i)).c_str()), item(deep, ("P" + std::to_string(i + 1)).c_str()));
    Group<CMessageObject>({client});
    Group<CMessageObject>({deep});

    struct Case {
        CEntite* owner;
        UINT arrow;
        std::vector<std::string> selected;
        Lines after;
    };
    // B1 lies under B, so a move of B must carry two lines, and the siblings at the top level are
    // A, B and C.
    const Lines start{{"A", 0}, {"B", 0}, {"B1", 1}, {"C", 0}};
    const Lines deepStart{{"P0", 0}, {"P1", 1}, {"P2", 2}, {"P3", 3}, {"P4", 3}};
    // Up and Down pass over a whole sibling: C moved up jumps over both B and B1. Right and Left
    // shift the line with its descendants: B goes from 0 to 1 and B1 from 1 to 2. P2 moved left
    // goes from 2 to 1 and takes P3 and P4 from 3 to 2. A move that cannot be made leaves the
    // lines as they were.
    const Case cases[] = {
        {client, Components::IDC_UP, {"C"}, {{"A", 0}, {"C", 0}, {"B", 0}, {"B1", 1}}},
        {client, Components::IDC_UP, {"B"}, {{"B", 0}, {"B1", 1}, {"A", 0}, {"C", 0}}},
        {client, Components::IDC_UP, {"B1"}, start}, // no earlier sibling under B
        {client, Components::IDC_UP, {"A", "B"}, start}, // its sibling is selected
        {client, Components::IDC_DOWN, {"A"}, {{"B", 0}, {"B1", 1}, {"A", 0}, {"C", 0}}},
        {client, Components::IDC_DOWN, {"B"}, {{"A", 0}, {"C", 0}, {"B", 0}, {"B1", 1}}},
        {client, Components::IDC_DOWN, {"C"}, start},  // the last sibling
        {client, Components::IDC_DOWN, {"B1"}, start}, // the last sibling of its level
        {client, Components::IDC_RIGHT, {"C"}, {{"A", 0}, {"B", 0}, {"B1", 1}, {"C", 1}}},
        {client, Components::IDC_RIGHT, {"B"}, {{"A", 0}, {"B", 1}, {"B1", 2}, {"C", 0}}},
        {client, Components::IDC_RIGHT, {"B1"}, start}, // the line above is less deep
        {client, Components::IDC_RIGHT, {"A"}, start},  // the first line
        {client, Components::IDC_LEFT, {"B1"}, {{"A", 0}, {"B", 0}, {"B1", 0}, {"C", 0}}},
        {client, Components::IDC_LEFT, {"A"}, start},
        {deep, Components::IDC_RIGHT, {"P4"}, deepStart}, // at level 3
        {deep, Components::IDC_RIGHT, {"P2"}, deepStart}, // a descendant at level 3
        {deep, Components::IDC_LEFT, {"P2"}, {{"P0", 0}, {"P1", 1}, {"P2", 1}, {"P3", 2}, {"P4", 2}}},
    };
    for (const Case& c : cases) {
        // Each case opens a new dialog, whose lines are built again from the model. This works
        // only because the arrows rearrange lines and never the properties.
        RunComponents(c.owner, Components::kProperties, [&](Components& d) {
            SelectLines(d, c.selected);
            CUiTestDriver::Click(d, c.arrow);
            EXPECT_EQ(LinesOf(d), c.after) << c.arrow << " on " << c.selected[0];
            std::vector<std::string> selected;
            for (int i = 0; i < d.GetObjectsList().GetCount(); ++i)
                if (d.GetObjectsList().GetSel(i) > 0)
                    selected.push_back(d.GetObjectsList().GetItem(i)->m_pObject->GetShortName().ToUtf8());
            std::vector<std::string> wanted = c.selected;
            // Both lists are sorted because a move can change the order in which the selected
            // lines are met. Only which ones are selected matters.
            std::sort(selected.begin(), selected.end());
            std::sort(wanted.begin(), wanted.end());
            EXPECT_EQ(selected, wanted) << "the same lines stay selected";
        });
    }
    EXPECT_EQ(PropertiesOf(client), (Lines{{"A", 0}, {"B", 0}, {"B1", 1}, {"C", 0}})) << "the arrows change no model";
}

TEST_F(ComponentConsolidation, ArrangedLinesAreImposedOnEveryOwner)
{
    CEntite* mine = inA.Entity("CLIENT", {}, {"NOM", "ADRESSE", "VILLE"});
    CEntite* theirs = inB.Entity("CLIENT", {}, {"VILLE", "NOM"});
    Group<CMessageObject>({mine, theirs});
    RunComponents(mine, Components::kProperties, [&](Components& d) {
        // VILLE is the third line, at the same level as ADRESSE just above. Moving it right
        // therefore makes it a component of ADRESSE.
        SelectLines(d, {"VILLE"});
        CUiTestDriver::Click(d, Components::IDC_RIGHT);
        CUiTestDriver::Click(d, CDialogConsolidation::IDC_CONSOLIDATE_ALL);
        EXPECT_EQ(LinesOf(d), (Lines{{"NOM", 0}, {"ADRESSE", 0}, {"VILLE", 1}}));
    });
    // The second model had neither ADRESSE nor this order, so it must receive the missing
    // property, the new sequence and the new link together.
    for (CEntite* owner : {mine, theirs}) {
        EXPECT_EQ(PropertiesOf(owner), (Lines{{"NOM", 0}, {"ADRESSE", 0}, {"VILLE", 1}}));
        EXPECT_EQ(CompositeOf(owner, "VILLE"), "ADRESSE");
    }
}

TEST_F(ComponentConsolidation, TableComponentsAndTheirCaptions)
{
    // Three tables; b's has no primary key.
    CTable* ta = vtest::AddTable(a, "CLIENT");
    CTable* tb = vtest::AddTable(b, "CLIENT");
    CTable* tc = vtest::AddTable(c, "Client");
    // The third model must join the run, as the fixture enters only the first two.
    run.AddModel(c.GetHeader());
    for (auto [doc, table] : {std::pair{&a, ta}, {&b, tb}, {&c, tc}}) {
        CAttribut* number = vtest::AddAttribute(*doc, table, "NUM");
        vtest::AddAttribute(*doc, table, "NOM");
        // The index is given no attributes. Only its name is needed for grouping.
        vtest::AddIndex(*doc, table, "IX_NOM");
        if (table != tb)
            vtest::AddKey(*doc, table, {number});
    }
    // This key and its table differ from the first model's by letter case. The key group must
    // still count two members, which shows that case does not separate them.
    tc->GetPrimaryKey()->SetName("Client.pk_client");
    Group<CMessageObject>({ta, tb, tc});

    struct Case {
        short kind;
        const char* caption;
        UINT note;
        BOOL arrows;
        Lines lines;
        int members; // of the first line's group
    };
    // Attributes and indexes exist in the three tables, so their groups count 3. The primary key
    // is missing in the second, so its group counts 2. Only attributes can be rearranged, hence
    // the arrows in the first case alone.
    const Case cases[] = {
        {Components::kAttributes, "Attributs de la table : CLIENT", 10132, TRUE, {{"NUM", 0}, {"NOM", 0}}, 3},
        {Components::kIndexes, "Index de la table : CLIENT", 10133, FALSE, {{"IX_NOM", 0}}, 3},
        {Components::kPrimaryKey, "Clé primaire de la table : CLIENT", 10134, FALSE, {{"PK_CLIENT", 0}}, 2},
    };
    for (const Case& k : cases) {
        RunComponents(ta, k.kind, [&](Components& d) {
            EXPECT_EQ(d.GetWindowText(), k.caption);
            EXPECT_EQ(d.GetDlgItemText(CDialogConsolidation::IDC_NOTE), GetDLLText(static_cast<int>(k.note)));
            EXPECT_EQ(d.GetDlgItem(Components::IDC_UP)->IsWindowVisible(), k.arrows) << k.caption;
            EXPECT_EQ(LinesOf(d), k.lines) << k.caption;
            // The first line is read next, so the list must not be empty.
            ASSERT_GT(d.GetObjectsList().GetCount(), 0);
            EXPECT_EQ(d.GetObjectsList().GetItem(0)->m_pObject->GetEquivalents().GetCount(), k.members);
        });
    }
}

TEST_F(ComponentConsolidation, DeleteTakesTheSelectedComponentsOutOfEveryModel)
{
    CEntite* mine = inA.Entity("CLIENT", {}, {"NOM", "FAX"});
    CEntite* theirs = inB.Entity("CLIENT", {}, {"FAX"});
    Group<CMessageObject>({mine, theirs});
    // Cancel comes first: it must leave both models untouched, so that the second pass starts with
    // the same lines and its result is due to OK alone.
    for (int reply : {IDCANCEL, IDOK}) {
        answer = reply;
        questions.clear();
        RunComponents(mine, Components::kProperties, [&](Components& d) {
            SelectLines(d, {"FAX"});
            CUiTestDriver::Click(d, CDialogConsolidation::IDC_DELETE);
            EXPECT_EQ(LinesOf(d), (reply == IDOK ? Lines{{"NOM", 0}} : Lines{{"NOM", 0}, {"FAX", 0}}));
        });
        // One question is asked for the whole deletion, although FAX is to leave two models.
        EXPECT_EQ(questions, std::vector<CString>{GetDLLText(40515)});
    }
    EXPECT_EQ(PropertiesOf(mine), (Lines{{"NOM", 0}}));
    EXPECT_TRUE(PropertiesOf(theirs).empty());
    // The objects must be gone from the documents too, and not just taken out of their owners'
    // lists.
    EXPECT_EQ(a.FindObject(4, "CLIENT.FAX"), nullptr);
    EXPECT_EQ(b.FindObject(4, "CLIENT.FAX"), nullptr);
}

TEST_F(ComponentConsolidation, AComponentLabelOpensItsDialog)
{
    CEntite* mine = inA.Entity("CLIENT", {}, {"NOM"});
    CRelation* relation = inA.Relation("PASSER");
    Group<CMessageObject>({mine});
    Group<CMessageObject>({relation});
    struct Case {
        DWORD label;
        CMessageObject* current;
        UINT shown; // 0: none
        BOOL answer;
    };
    // The label alone decides which dialog opens for the current object. The answer tells whether
    // that dialog ended with OK, so the collection cases give FALSE, as does the last label, which
    // opens nothing.
    const Case cases[] = {
        {40518, mine, Components::IDD, TRUE},
        {40531, mine, Components::IDD, TRUE},
        {40533, mine, CDialogConsolidationReferences::IDD, TRUE},
        {40519, relation, CDialogCollection::IDD, FALSE}, // "&Sortir" there cancels
        {40541, relation, CDialogCollection::IDD, FALSE},
        {40999, mine, 0, FALSE},
    };
    for (const Case& k : cases) {
        if (k.shown)
            driver.OnDialog(k.shown, [](CDialog& d) {
                // The component and reference dialogs are left through IDOK, the collection dialog
                // through Cancel. The handler takes Cancel when the button exists and OK
                // otherwise.
                CUiTestDriver::Click(d, d.GetDlgItem(IDCANCEL) ? IDCANCEL : IDOK);
            });
        // The driver's list grows over the whole test, so the length is noted here and only the
        // later entries are compared for this case.
        const size_t before = driver.DialogsShown().size();
        CDialogConsolidation consolidation(&run);
        // This dialog is never opened itself. Giving it a current object is enough for the call
        // that opens the one behind the label.
        consolidation.SetCurrentObject(k.current);
        EXPECT_EQ(consolidation.OpenComponentDialog(k.label), k.answer) << k.label;
        const std::vector<UINT> shown(driver.DialogsShown().begin() + static_cast<long>(before),
                                      driver.DialogsShown().end());
        EXPECT_EQ(shown, k.shown ? std::vector<UINT>{k.shown} : std::vector<UINT>{}) << k.label;
    }
}

TEST_F(ComponentConsolidation, TheCollectionOfOneMemberIsImposedAfterTheLossQuestion)
{
    // a: PASSER between CLIENT (1,1) and PRODUIT; b: PASSER with CLIENT (0,n) only, and no PRODUIT.
    auto model = [](vtest::ConceptualBuilder& in, BOOL withProduct, WORD clientLeg) {
        CEntite* client = in.Entity("CLIENT", {});
        CRelation* relation = in.Relation("PASSER");
        in.Leg(relation, client, clientLeg);
        // Without PRODUIT the model lacks the entity as well as the leg, so the leg has nothing to
        // attach to there.
        if (withProduct)
            in.Leg(relation, in.Entity("PRODUIT", {}), CPatte::kZeroMany);
        return relation;
    };
    struct Case {
        const char* what;
        int chosenLine;    // 0 a's own line, 3 b's own line
        int reply;         // to the loss question
        BOOL asked;
        INT_PTR result;
        WORD theirClientLeg;
        int myLegs;
        BOOL firstModified, secondModified;
    };
    // First case: PRODUIT is unknown in the second model, so the question is asked, and Cancel
    // changes nothing. Second: the CLIENT leg of the second model becomes (1,1) and only that
    // model is modified. Third: the first model takes the single leg of the second, falls from two
    // legs to one, and is the only one modified.
    const Case cases[] = {
        {"a's legs cannot all go into b: asked, Cancel leaves the dialog open", 0, IDCANCEL, TRUE, IDCANCEL,
         CPatte::kZeroMany, 2, FALSE, FALSE},
        {"asked, OK imposes what can be", 0, IDOK, TRUE, IDOK, CPatte::kOneOne, 2, FALSE, TRUE},
        {"b's legs go into a whole: not asked", 3, IDOK, FALSE, IDOK, CPatte::kZeroMany, 1, TRUE, FALSE},
    };
    for (const Case& k : cases) {
        // New models for each case, because an imposed collection would change the start of the
        // next one.
        CMessageDoc first, second;
        for (CMessageDoc* doc : {&first, &second})
            doc->SetInteractive(FALSE);
        vtest::ConceptualBuilder inFirst{first}, inSecond{second};
        CRelation* mine = model(inFirst, TRUE, CPatte::kOneOne);
        CRelation* theirs = model(inSecond, FALSE, CPatte::kZeroMany);
        Group<CMessageObject>({mine, theirs});
        first.MarkModified(FALSE);
        second.MarkModified(FALSE);
        answer = k.reply;
        questions.clear();
        driver.OnDialog(CDialogCollection::IDD, [&](CDialog& d) {
            auto& dialog = static_cast<CDialogCollection&>(d);
            EXPECT_EQ(d.GetWindowText(), "Pattes de la relation : PASSER");
            CListeCollection& list = dialog.GetList();
            // One line and two legs for the first model, then one line and one leg for the second,
            // make five. The members therefore stand at 0 and 3.
            ASSERT_EQ(list.GetCount(), 5) << "each member's line, then its legs";
            EXPECT_EQ(list.GetItem(0)->m_pMember, mine);
            EXPECT_EQ(list.GetItem(0)->m_pEntry, nullptr);
            EXPECT_NE(list.GetItem(1)->m_pEntry, nullptr);
            EXPECT_EQ(list.GetItem(3)->m_pMember, theirs);
            // A leg's line is chosen first to see OK disabled, so that the later check shows it
            // being enabled again by a member's line.
            list.SetCurSel(1);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogCollection::IDC_LIST, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
            EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled()) << "an entry line is no collection";
            list.SetCurSel(k.chosenLine);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogCollection::IDC_LIST, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
            EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
            CUiTestDriver::Click(d, IDOK);
            // Refusing the loss returns to the dialog, which then has to be cancelled, or DoModal
            // would not end.
            if (k.reply == IDCANCEL) {
                EXPECT_TRUE(d.IsWindowVisible()) << "still open";
                CUiTestDriver::Click(d, IDCANCEL);
            }
        });
        CDialogCollection dialog(mine);
        EXPECT_EQ(dialog.DoModal(), k.result) << k.what;
        EXPECT_EQ(questions, k.asked ? std::vector<CString>{GetDLLText(40523)} : std::vector<CString>{}) << k.what;
        // The second model's relation has one leg, to CLIENT, so the first one found is the one
        // under test.
        int position = theirs->GetLegs().GetFirstPosition();
        CMessageLink* theirLeg = theirs->GetLegs().GetNextLink(position);
        ASSERT_NE(theirLeg, nullptr);
        EXPECT_EQ(theirLeg->GetCardinalityChoice(), k.theirClientLeg) << k.what;
        EXPECT_EQ(mine->GetLegCount(), k.myLegs) << k.what;
        EXPECT_EQ(mine->GetEquivalents().GetCount(), 2) << "the group is as it was";
        EXPECT_EQ(theirs->GetEquivalents().GetCount(), 0);
        EXPECT_EQ(first.IsModified(), k.firstModified) << k.what;
        EXPECT_EQ(second.IsModified(), k.secondModified) << k.what;
        // The relations belong to documents of this pass, so the group is dissolved here and not
        // left for TearDown.
        mine->GetEquivalents().RemoveAll();
        leaders.pop_back();
    }
}

TEST_F(ComponentConsolidation, ForeignKeysAreGroupedByNameAndConsolidatedTogether)
{
    // Both models: COMMANDE refers to CLIENT; a's COMMANDE also to PRODUIT.
    auto model = [](CMessageDoc& doc, const char* name, BOOL withProduct) {
        CTable* client = vtest::AddTable(doc, "CLIENT");
        CTable* order = vtest::AddTable(doc, "COMMANDE");
        CPatteCle* link = vtest::AddLink(doc, order, client, {}, name);
        if (withProduct)
            vtest::AddLink(doc, order, vtest::AddTable(doc, "PRODUIT"), {}, "FK_PRODUIT");
        return std::pair{order, link};
    };
    auto [mine, myLink] = model(a, "FK_CLIENT", TRUE);
    // The lower case name must still fall into the group of FK_CLIENT, and it lets the
    // consolidation of the name itself be seen afterwards.
    auto [theirs, theirLink] = model(b, "fk_client", FALSE);
    // Only the leader's link has an alias, so finding it in the other model proves that the value
    // was carried over.
    myLink->SetAlias("CLI");
    Group<CMessageObject>({mine, theirs});
    b.MarkModified(FALSE);

    driver.OnDialog(CDialogConsolidationReferences::IDD, [&](CDialog& d) {
        auto& dialog = static_cast<CDialogConsolidationReferences&>(d);
        EXPECT_EQ(d.GetWindowText(), "Clés étrangères de la table : COMMANDE");
        EXPECT_EQ(d.GetDlgItemText(CDialogConsolidation::IDC_NOTE), GetDLLText(10136));
        EXPECT_EQ(LinesOf(dialog), (Lines{{"FK_CLIENT", 0}, {"FK_PRODUIT", 0}}));
        // The link to CLIENT exists in both models and counts two. The one to PRODUIT exists only
        // in the first and leads a group of one.
        EXPECT_EQ(dialog.GetObjectsList().GetItem(0)->m_pObject->GetEquivalents().GetCount(), 2);
        EXPECT_EQ(dialog.GetObjectsList().GetItem(1)->m_pObject->GetEquivalents().GetCount(), 1);
        CUiTestDriver::Click(d, CDialogConsolidation::IDC_CONSOLIDATE_ALL);
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogConsolidationReferences dialog(&run, mine);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(theirLink->GetAlias(), "CLI");
    EXPECT_EQ(theirLink->GetName(), "FK_CLIENT") << "the name as the leader has it";
    EXPECT_TRUE(b.IsModified());
}

TEST_F(ComponentConsolidation, TheConsolidationDialogDevelopsThePropertiesIntoTheComponentDialog)
{
    CEntite* mine = inA.Entity("CLIENT", {}, {"NOM", "ADRESSE"});
    CEntite* theirs = inB.Entity("CLIENT", {}, {"ADRESSE", "NOM", "VILLE"});
    // No group is made by hand here, since the run has to match the two entities itself. Both
    // handlers are registered before the host is called, because the component dialog opens inside
    // the Expand click of this one.
    driver.OnDialog(CDialogConsolidation::IDD, [&](CDialog& d) {
        auto& dialog = static_cast<CDialogConsolidation&>(d);
        ASSERT_EQ(dialog.GetCurrentObject(), mine);
        CListeCaracteristiquesConsolidation& list = dialog.GetCharacteristicsList();
        int entry = -1;
        // The entry is searched by its code and owner word. The word 40518 is the label that opens
        // the component dialog, so the place of the line in the list does not matter.
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetRecord(i)->GetCode() == 0 && list.GetRecord(i)->GetOwnerWord() == 40518)
                entry = i;
        ASSERT_GE(entry, 0) << "the properties differ";
        SelectLine(d, list, CDialogConsolidation::IDC_CHARACTERISTICS, entry);
        CUiTestDriver::Click(d, CDialogConsolidation::IDC_EXPAND);
        // By now the inner dialog has consolidated and closed. The outer list has been worked out
        // again, and it is empty because the entities have become equal.
        EXPECT_EQ(dialog.GetObjectsList().GetCount(), 0) << "the entities no longer differ";
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(Components::IDD, [&](CDialog& d) {
        EXPECT_EQ(static_cast<Components&>(d).GetOwner(), mine);
        CUiTestDriver::Click(d, CDialogConsolidation::IDC_CONSOLIDATE_ALL);
        CUiTestDriver::Click(d, IDOK);
    });
    CWindowCheckDialogHost host;
    host.RunConsolidationDialog(run, nullptr);
    const Lines expected{{"NOM", 0}, {"ADRESSE", 0}, {"VILLE", 0}};
    EXPECT_EQ(PropertiesOf(mine), expected);
    EXPECT_EQ(PropertiesOf(theirs), expected);
}

TEST_F(ComponentConsolidation, ConsolidateImposesTheChosenValuesOnTheCurrentComponent)
{
    CEntite* mine = inA.Entity("CLIENT", {}, {"NOM"});
    CEntite* theirs = inB.Entity("CLIENT", {}, {"NOM"});
    auto name = [](CEntite* owner) { return DYNAMIC_DOWNCAST(CDataItem, owner->FindPropertyByName("CLIENT.NOM")); };
    // The lengths are made to differ, 20 in the leader and 35 in the other, so that taking the
    // other's value can be told from the usual imposing of the leader's.
    name(mine)->SetLength(20);
    name(theirs)->SetLength(35);
    Group<CMessageObject>({mine, theirs});
    RunComponents(mine, Components::kProperties, [&](Components& d) {
        ASSERT_EQ(d.GetCurrentObject(), name(mine));
        ASSERT_EQ(d.GetPresenceList().GetCount(), 2);
        CListeCaracteristiquesConsolidation& list = d.GetCharacteristicsList();
        ASSERT_GT(list.GetCount(), 0);
        // The first differing characteristic, developed: b's value is chosen.
        SelectLine(d, list, CDialogConsolidation::IDC_CHARACTERISTICS, 0);
        CUiTestDriver::Click(d, CDialogConsolidation::IDC_EXPAND);
        ASSERT_EQ(list.GetCount(), 3);
        SelectLine(d, list, CDialogConsolidation::IDC_CHARACTERISTICS, 2);
        // On a value's line, Expand chooses that value. It must come before Consolidate, which
        // then imposes 35 on both.
        CUiTestDriver::Click(d, CDialogConsolidation::IDC_EXPAND);
        CUiTestDriver::Click(d, CDialogConsolidation::IDC_CONSOLIDATE);
        EXPECT_EQ(d.GetCurrentObject(), name(mine)) << "the list is made again";
    });
    // The leader itself has changed, from 20 to 35, so the chosen value wins over the first
    // object's.
    EXPECT_EQ(name(mine)->GetLength(), 35);
    EXPECT_EQ(name(theirs)->GetLength(), 35);
    EXPECT_TRUE(a.IsModified());
}

TEST_F(ComponentConsolidation, DetailOpensTheOwnerOfTheChosenModelOnItsPage)
{
    CEntite* mine = inA.Entity("CLIENT", {}, {"NOM"});
    CEntite* theirs = inB.Entity("CLIENT", {}, {"NOM"});
    CTable* ta = vtest::AddTable(a, "T");
    CTable* tb = vtest::AddTable(b, "T");
    // Both tables get an attribute, an index, a key and a link, so that each of the pages has a
    // line with two models to choose from.
    for (auto [doc, table] : {std::pair{&a, ta}, {&b, tb}}) {
        CAttribut* number = vtest::AddAttribute(*doc, table, "NUM");
        vtest::AddIndex(*doc, table, "IX", {number});
        vtest::AddKey(*doc, table, {number});
        vtest::AddLink(*doc, table, vtest::AddTable(*doc, "U"), {}, "FK_U");
    }
    Group<CMessageObject>({mine, theirs});
    Group<CMessageObject>({ta, tb});
    struct Case {
        CMessageObject* owner;
        short kind; // 0: the foreign keys
        int tab;
    };
    // The tab expected follows the kind of component: 0 for attributes, 1 for the primary key, 2
    // for foreign keys and 3 for indexes. An entity has no tabs and gives -1.
    const Case cases[] = {
        {mine, Components::kProperties, -1},
        {ta, Components::kAttributes, 0},
        {ta, Components::kPrimaryKey, 1},
        {ta, Components::kIndexes, 3},
        {ta, 0, 2},
    };
    for (const Case& k : cases) {
        // A new recorder for each case, so that its list holds the openings of this case only.
        DetailDialogs details;
        auto detail = [&](CDialogConsolidation& d) {
            ASSERT_EQ(d.GetPresenceList().GetCount(), 2);
            SelectLine(d, d.GetPresenceList(), CDialogConsolidation::IDC_PRESENCE, 1);
            CUiTestDriver::Click(d, CDialogConsolidation::IDC_DETAIL);
        };
        // Foreign keys have a dialog class of their own, so kind 0 is run here by hand and closed
        // with OK as RunComponents does for the others.
        if (k.kind) {
            RunComponents(k.owner, k.kind, detail);
        } else {
            driver.OnDialog(CDialogConsolidationReferences::IDD, [&](CDialog& d) {
                detail(static_cast<CDialogConsolidation&>(d));
                CUiTestDriver::Click(d, IDOK);
            });
            CDialogConsolidationReferences dialog(&run, k.owner);
            dialog.DoModal();
        }
        // Both expected owners live in the second model, which is why that document is compared
        // for each case.
        CMessageObject* other = k.owner == mine ? static_cast<CMessageObject*>(theirs) : tb;
        EXPECT_EQ(details.opened, (std::vector<DetailDialogs::Opened>{{other, &b, k.tab}})) << k.kind;
    }
}

TEST_F(ComponentConsolidation, CollectionEntriesAreShownByTheirOwnersKind)
{
    CTable* parent = vtest::AddTable(a, "CLIENT");
    CTable* child = vtest::AddTable(a, "COMMANDE");
    CAttribut* number = vtest::AddAttribute(a, parent, "NUM");
    CAttribut* reference = vtest::AddAttribute(a, child, "NUM_CLIENT");
    CIndex* index = vtest::AddIndex(a, child, "IX", {reference});
    CClePrimaire* key = vtest::AddKey(a, parent, {number});
    // The pair joins COMMANDE's attribute to CLIENT's. It is the entry whose text is checked
    // below, with the referring side first.
    CPatteCle* link = vtest::AddLink(a, child, parent, {{reference, number}}, "FK_CLIENT");
    auto* group = new CGroupe;
    group->SetName("ADRESSE");
    a.AddObject(group);
    // The entry carries its own cardinality, "1,n", which must appear in brackets after the
    // attribute's full name.
    group->GetEntryArray().Insert(-1, number, "1,n", &a);
    CRelation* relation = inA.Relation("PASSER");
    inA.Leg(relation, inA.Entity("PRODUIT", {}), CPatte::kOneOne);

    struct Case {
        CMessageObject* owner;
        std::string text; // of its first entry
    };
    // The same attribute reads differently by owner: "NUM" in the key, "CLIENT.NUM (1,n)" in the
    // group. For the link, string 5134 stands between the two full names, and it is loaded here so
    // that its wording is not fixed by the test.
    const Case cases[] = {
        {index, "NUM_CLIENT"},
        {key, "NUM"},
        {link, ("COMMANDE.NUM_CLIENT " + AfxLoadString(5134) + " CLIENT.NUM").ToUtf8()},
        {group, "CLIENT.NUM (1,n)"},
        {relation, "1,1"},
    };
    for (const Case& k : cases) {
        CObList entries;
        k.owner->ListConsolidationEntries(&entries);
        ASSERT_FALSE(entries.IsEmpty()) << k.text;
        // The entry alone does not tell how it is to be read, so the owner's type code is passed
        // with it.
        const std::string text = CListeCollection::EntryText(k.owner->GetTypeCode(), entries.GetHead()).ToUtf8();
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with "1,1". The rest of the leg's label is left unchecked.
        if (k.owner == relation)
            EXPECT_EQ(text.rfind(k.text, 0), 0u) << text; // the leg's cardinality leads its label
        else
            EXPECT_EQ(text, k.text);
    }
}
