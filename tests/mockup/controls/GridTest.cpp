// The mock-up data grid: its columns pushed onto the live grid control, a
// column's binding to an attribute or an information, what the grid itself
// binds, its archive across file versions, its copy and its property list,
// and the grid control's own state block.

#include "forms/kit/NativeControlRegistry.h"
#include "forms/kit/PropOb.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/controls/PropMAQ.h"
#include "mockup/controls/WrapDataGrid.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/GuiApplication.h"
#include "platform/interpreter/ActiveScript.h"
#include "platform/interpreter/ScriptInterpreter.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/mockup/MockupFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A grid inserted as the palette inserts it, live in a design view.
CListCtrlMAQ* InsertGrid(vtest::CDesignViewHost& host, const CRect& at = CRect(10, 10, 300, 150))
{
    // OnInsertNew runs before host.Add because it is what gives the grid its control class: a grid
    // placed without it would have no class to create a control from. The code "grd" is the key by
    // which the undo test finds the grid again.
    auto* grid = new CListCtrlMAQ;
    // EXPECT rather than ASSERT: gtest's fatal assertions need a function returning void.
    EXPECT_TRUE(grid->OnInsertNew());
    host.Add(grid, at, "grd");
    return grid;
}

// Brings the control's own column list to the given captions, working on the control through
// CDataGridRef so that the grid's mirror stays untouched. A new control starts with two columns,
// so both loops are needed: for five captions it adds at 2, 3 and 4, for one it removes index 1.
void SetControlColumns(CWrapDataGrid* control, const std::vector<CString>& captions)
{
    const CDataGridColumnsRef columns = CDataGridRef::Of(control).GetColumns();
    // Removal takes the last index, so the columns that remain keep theirs.
    while (columns.GetCount() > 0 && columns.GetCount() > static_cast<long>(captions.size()))
        columns.Remove(columns.GetCount() - 1);
    while (columns.GetCount() < static_cast<long>(captions.size()))
        columns.Add(columns.GetCount());
    for (size_t i = 0; i < captions.size(); ++i)
        columns.GetItem(static_cast<long>(i)).SetCaption(captions[i]);
}

// Fills a mirror column directly, without Bind: it carries a source name and a length but is given
// no source id. Nothing reaches the control until RebuildGrid is called.
CMirrorCol* AddColumn(CListCtrlMAQ* grid, const char* title, const char* source, int length)
{
    CMirrorCol* column = grid->GetColumns()->AppendColumn();
    column->m_strTitle = title;
    column->m_assoc.m_strSourceName = source;
    column->m_assoc.m_nLength = length;
    return column;
}

// Writes one object at a chosen file version and returns the bytes. The inner block ends the
// archive's life before the file is read.
std::vector<BYTE> Store(CObject& object, WORD version)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Has to precede WriteObject, since the version decides what is written: below 131 a grid
        // goes out without its columns.
        ar.SetFileVersion(version);
        ar.WriteObject(&object);
        ar.Close();
    }
    return file.Data();
}

// Counterpart of Store. The version is passed in again and must be the one the bytes were written
// with, or the reader would expect another layout. The caller owns the object read.
std::unique_ptr<CListCtrlMAQ> Load(const std::vector<BYTE>& bytes, WORD version)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.SetFileVersion(version);
    // The static_cast relies on the runtime class given to ReadObject.
    return std::unique_ptr<CListCtrlMAQ>(static_cast<CListCtrlMAQ*>(ar.ReadObject(RUNTIME_CLASS(CListCtrlMAQ))));
}

// Titles in column order, so that a test can check count, order and text of a list in one
// comparison.
std::vector<CString> Titles(const CMirrorColonnes& columns)
{
    std::vector<CString> titles;
    for (int i = 0; i < columns.GetColumnCount(); ++i)
        titles.push_back(columns.GetColumn(i)->m_strTitle);
    return titles;
}

class MockupGrid : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }
};

} // namespace

// Each case gets a new host and grid, gives the control its columns first and the mirror its own
// next, so that the two disagree when RebuildGrid is called. The mirror wins unless it is empty.
TEST_F(MockupGrid, RebuildingPushesTheMirrorOntoTheControl)
{
    struct Case {
        const char* what;
        std::vector<CString> control;   // the control's captions before
        std::vector<int> lengths;       // the mirror's columns (titles "C1"...)
        // TRUE also sizes the columns and, if they need more room, the grid; FALSE must leave the
        // grid's width alone.
        BOOL setWidths;
        std::vector<CString> captions;  // after
        // The room needed is the sum of the column widths plus 40: lengths 10 and 20 give 70 + 140
        // + 40 = 250. The -1 is never compared; those cases check against the width measured
        // before the call.
        int gridWidth;                  // -1: unchanged
        // 290 is the width of InsertGrid's default rectangle. The cases that must grow start from
        // 100, well under the 250 they need.
        int drawnWidth = 290;
    } cases[] = {
        {"five columns over three", {"a", "b", "c", "d", "e"}, {10, 10, 10}, FALSE, {"C1", "C2", "C3"}, -1},
        {"one column over three", {"a"}, {5, 5, 5}, FALSE, {"C1", "C2", "C3"}, -1},
        {"an empty mirror takes the control's", {"Nom"}, {}, FALSE, {"Nom"}, -1},
        {"lengths 10 and 20 give 250", {"a", "b"}, {10, 20}, TRUE, {"C1", "C2"}, 250, 100},
        // An attribute without a length gives a column of the default one: not 0 wide.
        {"no length and 20 give 250", {"a", "b"}, {0, 20}, TRUE, {"C1", "C2"}, 250, 100},
        // Drawn wider than its columns need, the grid keeps the width it was given.
        {"drawn 520 wide it stays so", {"a", "b"}, {10, 20}, TRUE, {"C1", "C2"}, 520, 520},
    };
    for (const Case& c : cases) {
        vtest::CDesignViewHost host(600, 400);
        ASSERT_TRUE(host.IsCreated());
        CListCtrlMAQ* grid = InsertGrid(host, CRect(10, 10, 10 + c.drawnWidth, 150));
        CWrapDataGrid* control = grid->GetDataGrid();
        ASSERT_NE(control, nullptr) << c.what;
        SetControlColumns(control, c.control);
        // With no lengths this adds nothing, and the empty mirror is what makes RebuildGrid read
        // the control's captions instead of writing them.
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            CString title;
            title.Format("C%d", static_cast<int>(i) + 1);
            AddColumn(grid, title, "CLIENT.NOM", c.lengths[i]);
        }
        // Both values are taken just before the call, as creating the grid and setting its columns
        // may already have changed them.
        const int widthBefore = grid->GetDrawRect().Width();
        const int rebinds = control->GetReBindCount();

        grid->GetColumns()->RebuildGrid(grid, c.setWidths);

        // Fatal, because the loops below index both lists by these counts.
        ASSERT_EQ(control->GetColumnCount(), static_cast<int>(c.captions.size())) << c.what;
        ASSERT_EQ(grid->GetColumns()->GetColumnCount(), static_cast<int>(c.captions.size())) << c.what;
        for (int i = 0; i < control->GetColumnCount(); ++i) {
            EXPECT_EQ(control->GetColumn(i)->m_strCaption, c.captions[static_cast<size_t>(i)]) << c.what << " " << i;
            EXPECT_TRUE(control->GetColumn(i)->m_bVisible) << c.what;
        }
        // One rebind for the whole rebuild, whatever the number of columns added, removed or
        // renamed.
        EXPECT_EQ(control->GetReBindCount(), rebinds + 1) << c.what;
        if (c.lengths.empty()) {
            // The control's caption became the title, with length 10.
            EXPECT_EQ(grid->GetColumns()->GetColumn(0)->m_assoc.m_nLength, kMirrorDefaultLength);
        } else {
            // The data field is the part of the source name after the dot: "CLIENT.NOM" gives
            // "NOM".
            EXPECT_EQ(control->GetColumn(0)->m_strDataField, CString("NOM")) << c.what;
        }
        if (c.setWidths) {
            // Seven units a character: length 20 gives 140, and length 0 counts as the default 10
            // and gives 70. The titles "C1" and "C2" are short enough not to widen their columns.
            for (size_t i = 0; i < c.lengths.size(); ++i)
                EXPECT_FLOAT_EQ(control->GetColumn(static_cast<int>(i))->m_fWidth,
                                7.0F * (c.lengths[i] > 0 ? c.lengths[i] : kMirrorDefaultLength))
                    << c.what;
            // The larger of the drawn width and the width needed: 100 against 250 gives 250, 520
            // against 250 stays 520.
            EXPECT_EQ(grid->GetDrawRect().Width(), c.gridWidth) << c.what;
        } else {
            EXPECT_EQ(grid->GetDrawRect().Width(), widthBefore) << c.what;
        }
    }
}

// A column takes the larger of its length's width and its title's. One column here is ruled by its
// title and the other by its length, so both outcomes are checked in one rebuild.
TEST_F(MockupGrid, AColumnIsNeverNarrowerThanItsTitle)
{
    vtest::CDesignViewHost host(600, 400);
    ASSERT_TRUE(host.IsCreated());
    // Only 50 wide, less than the columns need, so the final width comes from them and not from
    // the rectangle.
    CListCtrlMAQ* grid = InsertGrid(host, CRect(10, 10, 60, 150));
    AddColumn(grid, "NUM_COMMANDE", "COMMANDE.NUM_COMMANDE", 2);
    AddColumn(grid, "NOM", "CLIENT.NOM", 30);
    grid->GetColumns()->RebuildGrid(grid, TRUE);
    CWrapDataGrid* control = grid->GetDataGrid();
    ASSERT_NE(control, nullptr);
    // 2 × 7 would show "..."; 30 × 7 is wider than "NOM".
    const float title = CWrapDataGrid::GetWidthForCaption("NUM_COMMANDE");
    // Guards the test itself: if the title fitted in 2 × 7 = 14, the next check could not tell
    // which of the two widths was used.
    EXPECT_GT(title, 14.0F);
    // The measured title width is rounded up to a whole unit; rounding down could cut the last
    // character.
    EXPECT_FLOAT_EQ(control->GetColumn(0)->m_fWidth, std::ceil(title));
    EXPECT_FLOAT_EQ(control->GetColumn(1)->m_fWidth, 210.0F);
    // The same 40 beyond the columns as in the 250 of the rebuilding cases.
    EXPECT_EQ(grid->GetDrawRect().Width(), static_cast<int>(std::ceil(title)) + 210 + 40);
}

// This grid is neither inserted nor added to a view, so it has no control to push to. RebuildGrid
// must return without touching the mirror, even when asked to set widths.
TEST_F(MockupGrid, AGridWithoutItsControlIsLeftAlone)
{
    CListCtrlMAQ grid;
    AddColumn(&grid, "C1", "CLIENT.NOM", 10);
    grid.GetColumns()->RebuildGrid(&grid, TRUE);
    ASSERT_EQ(grid.GetColumns()->GetColumnCount(), 1);
    EXPECT_EQ(grid.GetColumns()->GetColumn(0)->m_strTitle, CString("C1"));
}

// Bind copies an attribute's description into the column's association. The table checks what
// differs by attribute; the limits, default and decimals are checked afterwards on the one
// attribute that has them.
TEST_F(MockupGrid, AColumnBindsAttributesAndInformationsOnly)
{
    vtest::MockupSourceModel model;
    CAttribut* amount = new CAttribut;
    amount->SetName("CLIENT.MONTANT");
    amount->SetTypeText("N");
    amount->SetLength(12);
    amount->SetDecimals(2);
    amount->SetFormat("#,##0.00");
    amount->SetMandatory(TRUE);
    amount->SetMinValue("0");
    amount->SetMaxValue("99");
    amount->SetDefaultValue("1");
    model.Doc().AddObject(amount);
    // The migrated key describes itself by the column it was copied from.
    model.codeCat->SetLength(3);
    // These values differ on purpose from what is expected below, category 1 and length 10: a Bind
    // that read the key itself would give length 3 and fail.
    model.codeCat->SetTypeText("N");

    struct Case {
        CAttribut* attribute;
        const char* name;
        int category;
        int length;
        // A null format means that the attribute has none of its own, and the standard text of its
        // category is expected instead.
        const char* format;
        int formatCode;
    } cases[] = {
        {model.nom, "CLIENT.NOM", 1, 30, nullptr, 0},
        {amount, "CLIENT.MONTANT", 2, 12, "x - #,##0.00", 10},
        {model.codeCat, "CLIENT.CODE_CAT", 1, 10, nullptr, 0},
        {model.actif, "CLIENT.ACTIF", 4, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        CMirrorCol column;
        // Planted before Bind and checked after it, to show that binding a source keeps the rule
        // already set.
        column.m_assoc.m_nRuleId = 77; // the rule is not the source's business
        column.Bind(c.attribute, TRUE, nullptr);
        const CAssocRun& a = column.m_assoc;
        EXPECT_EQ(a.m_strSourceName, CString(c.name));
        EXPECT_EQ(a.m_nSourceId, c.attribute->GetId());
        EXPECT_EQ(a.m_nKind, CAssocRun::kKindAttribute);
        EXPECT_EQ(a.m_nDataTypeCategory, c.category) << c.name;
        EXPECT_EQ(a.m_nLength, c.length) << c.name;
        // The code is 10 when the attribute brings its own format and 0 when the standard one
        // applies.
        EXPECT_EQ(a.m_nFormatCode, c.formatCode) << c.name;
        if (c.format)
            EXPECT_EQ(a.m_strFormatText, CString(c.format));
        else
            EXPECT_EQ(a.m_strFormatText, CDataBoundControl::StandardFormatText(c.category)) << c.name;
        EXPECT_EQ(a.m_nRuleId, 77);
    }
    CMirrorCol column;
    // A fresh column, kept through the rest of the test: the ignored sources, the reset and the
    // rule steps below each start from what the step before left.
    column.Bind(amount, TRUE, nullptr);
    EXPECT_EQ(column.m_assoc.m_bMandatory, 1);
    EXPECT_EQ(column.m_assoc.m_nPrecision, 2);
    EXPECT_EQ(column.m_assoc.m_strMinimumValue, CString("0"));
    EXPECT_EQ(column.m_assoc.m_strMaximumValue, CString("99"));
    EXPECT_EQ(column.m_assoc.m_strDefaultValue, CString("1"));
    // A table or a rule leaves the column as it was; none resets it.
    column.Bind(model.client, TRUE, nullptr);
    column.Bind(model.rule, TRUE, nullptr);
    EXPECT_EQ(column.m_assoc.m_nSourceId, amount->GetId());
    // Null is the one argument here that unbinds. The ids drop to 0, but the name and the format
    // take resource strings rather than becoming empty, so an unbound column can't be recognised
    // by an empty name.
    column.Bind(nullptr, TRUE, nullptr);
    EXPECT_EQ(column.m_assoc.m_nSourceId, 0);
    EXPECT_EQ(column.m_assoc.m_nKind, 0);
    EXPECT_EQ(column.m_assoc.m_strSourceName, AfxLoadString(kIdsNoSource));
    EXPECT_EQ(column.m_assoc.m_strFormatText, AfxLoadString(kIdsMaqFormatStandard));
    EXPECT_TRUE(column.m_assoc.m_strMinimumValue.IsEmpty());

    // A rule set, replaced and removed.
    column.SetRule(model.rule, TRUE, nullptr);
    EXPECT_EQ(column.m_assoc.m_nRuleId, model.rule->GetId());
    EXPECT_EQ(column.m_assoc.m_strRuleName, model.rule->GetName());
    // Removing the rule clears the id and the name together; a name left behind would be shown for
    // a rule no longer set.
    column.SetRule(nullptr, TRUE, nullptr);
    EXPECT_EQ(column.m_assoc.m_nRuleId, 0);
    EXPECT_TRUE(column.m_assoc.m_strRuleName.IsEmpty());
}

// One grid goes through all the steps, so each binding also shows that it replaces the one before.
TEST_F(MockupGrid, TheGridBindsTablesGroupsAndQueriesNeverItems)
{
    vtest::MockupSourceModel model;
    CListCtrlMAQ grid;
    grid.m_strObjectCode = "grd1";
    // An attribute is a column's source, not a grid's: the call has to leave both the binding and
    // the object code as they were.
    grid.SetDataSource(model.nom, FALSE);
    EXPECT_EQ(grid.m_assoc.m_nSourceId, 0);
    EXPECT_EQ(grid.m_strObjectCode, CString("grd1"));

    struct Case {
        CMessageObject* source;
        int kind;
    } cases[] = {{model.client, 5}, {model.group, 35}, {model.query, 36}};
    for (const Case& c : cases) {
        grid.SetDataSource(c.source, FALSE);
        EXPECT_EQ(grid.m_assoc.m_nSourceId, c.source->GetId());
        EXPECT_EQ(grid.m_assoc.m_nKind, c.kind);
        EXPECT_EQ(grid.m_assoc.m_strSourceName, c.source->GetName());
        EXPECT_EQ(grid.m_assoc.m_bDescribed, 1);
        // The registered id follows the association's id at each change of source.
        EXPECT_EQ(grid.m_nRegisteredSourceId, c.source->GetId());
        // The data description stays the columns'.
        EXPECT_EQ(grid.m_assoc.m_nLength, 0);
    }

    // Clearing resets every column, unless the view is binding the grid again.
    CMirrorCol* column = grid.GetColumns()->AppendColumn();
    column->Bind(model.nom, FALSE, &grid);
    // While the flag is set, clearing the grid's source spares the columns, so binding the same
    // grid again doesn't lose what they were bound to.
    grid.m_bRelinking = 1;
    grid.ClearDataSource(FALSE);
    EXPECT_EQ(column->m_assoc.m_nSourceId, model.nom->GetId());
    grid.m_bRelinking = 0;
    // With the flag down, binding a source resets the columns too, without a separate call to
    // ClearDataSource: the column loses the attribute it kept a moment ago.
    grid.SetDataSource(model.client, FALSE);
    EXPECT_EQ(column->m_assoc.m_nSourceId, 0);

    // An SQL view that is no query leaves the grid unbound.
    CUiTestDriver driver;
    // Set up before the call, so that the message raised by the refusal is answered and recorded.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    // The grid was bound to a table until now, so the 0 below shows that the refused view also
    // ends the earlier binding.
    grid.SetDataSource(model.sqlView, FALSE);
    EXPECT_EQ(grid.m_assoc.m_nSourceId, 0);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    // Only the first 30 characters are compared with the resource; what follows them is left
    // unchecked.
    EXPECT_EQ(driver.MessageBoxes()[0].text.Left(30), AfxLoadString(36047).Left(30));
}

// Writes one grid at versions on both sides of 131 and reads it back. From 131 on the columns
// travel with it, before that only the grid's own binding does.
TEST_F(MockupGrid, ColumnsFollowTheGridFromVersion131)
{
    vtest::MockupSourceModel model;
    CListCtrlMAQ grid;
    // Names the control class by hand, as this grid doesn't go through OnInsertNew.
    grid.SetControlInfo(CWrapDataGrid::kClassId, CWrapDataGrid::kShortName, CWrapDataGrid::kDisplayName);
    grid.SetDataSource(model.client, FALSE);
    for (CAttribut* attribute : {model.nom, model.pays, model.actif}) {
        CMirrorCol* column = grid.GetColumns()->AppendColumn();
        // Drops the seven characters of "CLIENT.": "CLIENT.NOM" gives the title "NOM".
        column->m_strTitle = attribute->GetName().Mid(7);
        column->Bind(attribute, FALSE, nullptr);
    }
    // A rule on the middle column only, so a reader that shifted the columns by one would show it
    // in the wrong place.
    grid.GetColumns()->GetColumn(1)->SetRule(model.rule, FALSE, nullptr);

    // 131 is the first version with columns and 142 a later one. Comparing the bytes of a second
    // writing also catches fields that no expectation above names.
    for (WORD version : {142, 131}) {
        std::unique_ptr<CListCtrlMAQ> read = Load(Store(grid, version), version);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Titles(*read->GetColumns()), (std::vector<CString>{"NOM", "PAYS", "ACTIF"})) << version;
        EXPECT_EQ(read->GetColumns()->GetColumn(1)->m_assoc.m_nRuleId, model.rule->GetId());
        EXPECT_EQ(read->GetColumns()->GetColumn(2)->m_assoc.m_nSourceId, model.actif->GetId());
        EXPECT_EQ(read->m_assoc.m_nSourceId, model.client->GetId());
        // Written again, the same bytes.
        EXPECT_EQ(Store(*read, version), Store(grid, version)) << version;
    }
    // The source id is checked as well as the empty list: it shows that the rest of the grid was
    // read properly and that the columns are absent rather than lost in a failed read.
    for (WORD version : {130, 129, 128}) {
        std::unique_ptr<CListCtrlMAQ> read = Load(Store(grid, version), version);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetColumns()->GetColumnCount(), 0) << version;
        EXPECT_EQ(read->m_assoc.m_nSourceId, model.client->GetId()) << version;
    }
}

TEST_F(MockupGrid, ADamagedColumnListIsRefused)
{
    // Lists no writer makes: a column twice, a missing column, a count
    // beyond what the bytes hold.
    auto written = [](const std::function<void(CMirrorColonnes&)>& fill) {
        // Writing accepts these lists as they are; the refusal under test belongs to reading.
        CMirrorColonnes columns;
        fill(columns);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            columns.Serialize(ar);
            ar.Close();
        }
        columns.RemoveAll(); // the cases share their columns
        return file.Data();
    };
    // On the stack and used by two cases, so no list may keep it beyond its own case.
    CMirrorCol column;
    const std::vector<std::vector<BYTE>> cases = {
        written([&](CMirrorColonnes& c) { c.Add(&column); c.Add(&column); }),
        written([&](CMirrorColonnes& c) { c.Add(&column); c.Add(nullptr); }),
        {0xFE, 0xFF, 0x00},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // New file, archive and list for each case: a read that threw may leave any of them half
        // used.
        CMemFile file(cases[i]);
        CArchive ar(&file, CArchive::load);
        CMirrorColonnes read;
        EXPECT_THROW(read.Serialize(ar), CArchiveException) << i;
    }
}

// Equal titles alone would not prove a deep copy, as two grids sharing one list would show them
// too. Hence the comparison of column addresses and the change made on one side only.
TEST_F(MockupGrid, ACopyHasColumnsOfItsOwn)
{
    vtest::CDesignViewHost host(600, 400);
    ASSERT_TRUE(host.IsCreated());
    CListCtrlMAQ* grid = InsertGrid(host);
    AddColumn(grid, "NOM", "CLIENT.NOM", 30);
    AddColumn(grid, "PAYS", "CLIENT.PAYS", 4);
    // Clone returns the base type and the caller owns the result; the cast below checks that the
    // copy is still a grid.
    std::unique_ptr<CHyperOb> copy(grid->Clone());
    auto* other = dynamic_cast<CListCtrlMAQ*>(copy.get());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(Titles(*other->GetColumns()), (std::vector<CString>{"NOM", "PAYS"}));
    EXPECT_NE(other->GetColumns()->GetColumn(0), grid->GetColumns()->GetColumn(0));
    other->GetColumns()->GetColumn(0)->m_strTitle = "Changé";
    EXPECT_EQ(grid->GetColumns()->GetColumn(0)->m_strTitle, CString("NOM"));
}

// The grid's control shows its columns' titles wherever the form's objects
// come back from a copy of themselves: after an undo of another object's
// alignment, and while the form runs.
TEST_F(MockupGrid, TheControlKeepsItsColumnTitlesThroughAnUndoAndARun)
{
    const std::vector<CString> titles{"Nom", "Pays"};
    // Finds the grid by its code at each call instead of keeping a pointer, because the undo and
    // the run may replace the form's objects. A grid not found gives an empty list, which fails
    // the comparison instead of crashing.
    auto captions = [](vtest::CDesignViewHost& host) {
        std::vector<CString> shown;
        auto* grid = dynamic_cast<CListCtrlMAQ*>(host.Find("grd"));
        if (!grid)
            return shown;
        // An object that came back from a copy may not have its control yet; it is created here so
        // that the captions read are those a user would see.
        if (!grid->GetDataGrid())
            grid->CreateControlWindow();
        if (CWrapDataGrid* control = grid->GetDataGrid())
            for (int i = 0; i < control->GetColumnCount(); ++i)
                shown.push_back(control->GetColumn(i)->m_strCaption);
        return shown;
    };
    vtest::CDesignViewHost host(600, 400);
    ASSERT_TRUE(host.IsCreated());
    CListCtrlMAQ* grid = InsertGrid(host);
    AddColumn(grid, "Nom", "CLIENT.NOM", 30);
    AddColumn(grid, "Pays", "CLIENT.PAYS", 4);
    grid->GetColumns()->RebuildGrid(grid, TRUE);
    // Left edges at 400 and 420, so aligning left really moves something and leaves an undo step.
    host.AddRectangle(CRect(400, 10, 450, 40), "r1");
    host.AddRectangle(CRect(420, 60, 480, 90), "r2");
    // Checked before anything else is done, so that a later failure points to the undo or the run
    // and not to the set-up.
    ASSERT_EQ(captions(host), titles);

    CHyperView& view = host.View();
    // The band from 390 to 490 holds both rectangles and misses the grid, which ends at 300: the
    // undone action concerns other objects only.
    ASSERT_TRUE(view.SelectObjectsInBand(CRect(390, 0, 490, 100)));
    view.AlignSelection(CHyperView::kAlignLeft, nullptr);
    view.OnEditUndo();
    EXPECT_EQ(captions(host), titles) << "after the undo of the alignment";

    ASSERT_TRUE(view.StartRun(FALSE));
    EXPECT_EQ(captions(host), titles) << "while running";
    // The run is ended and the script shut down before the host goes out of scope.
    view.StopRun(FALSE);
    view.ShutdownScript(FALSE);
}

// The list is compared from the columns property on, in order and to its end. What comes before it
// is ignored, so a change in the properties listed earlier doesn't break this test.
TEST_F(MockupGrid, ThePropertyBoxShowsColumnsAndNoDataProperty)
{
    CListCtrlMAQ grid;
    CPropObArray list;
    grid.GetProperties(list, 1);
    std::vector<UINT> own;
    BOOL seenColumns = FALSE;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const UINT id = list.GetProp(static_cast<int>(i))->m_nPropId;
        // Set before the push below, so the columns property is itself the first entry: 36054.
        if (id == CListCtrlMAQ::kIdsColumnsProperty)
            seenColumns = TRUE;
        if (seenColumns)
            own.push_back(id);
    }
    EXPECT_EQ(own, (std::vector<UINT>{36054, 36004, 36005, 36002, 36051, 36052, 36022, 36053}));
    // CreateProperty hands the property over to the caller, which deletes it.
    std::unique_ptr<CPropOb> columns(grid.CreateProperty(CListCtrlMAQ::kIdsColumnsProperty, 1));
    ASSERT_NE(columns, nullptr);
    CString shown;
    columns->GetAsText(shown);
    // The box shows "..." in place of a value, even for a grid without columns.
    EXPECT_EQ(shown, CString("..."));
    EXPECT_EQ(columns->m_nValueKind, kPropKindGridColumns);
}

TEST_F(MockupGrid, InsertingFromThePaletteNamesTheGridControl)
{
    // Given no answers, only there to record: the insertion must not open a dialog.
    CUiTestDriver driver;
    CListCtrlMAQ grid;
    EXPECT_TRUE(grid.OnInsertNew());
    EXPECT_TRUE(driver.DialogsShown().empty());
    EXPECT_EQ(grid.m_clsid, CWrapDataGrid::kClassId);
    EXPECT_EQ(grid.m_strTypeName, CString("List"));
    EXPECT_EQ(grid.m_strDisplayName, CString(CWrapDataGrid::kDisplayName));
    // The class id stored in the grid is of use only if the registry can find a control for it.
    EXPECT_NE(CNativeControlRegistry::Get().Find(CWrapDataGrid::kClassId), nullptr);
}

// Changes a different property on different columns, width and field on the second and visibility
// on the third, so that a value restored to the wrong column is noticed.
TEST_F(MockupGrid, TheControlKeepsItsColumnsInItsState)
{
    CWrapDataGrid control;
    SetControlColumns(&control, {"Nom", "Pays", "Actif"});
    CDataGridRef::Of(&control).SetCaption("Clients");
    const CDataGridColumnsRef columns = CDataGridRef::Of(&control).GetColumns();
    columns.GetItem(1).SetWidth(28.0F);
    columns.GetItem(1).SetDataField("PAYS");
    columns.GetItem(2).SetVisible(FALSE);
    std::vector<BYTE> state;
    control.SaveState(state);

    CWrapDataGrid read;
    // Loading into a new control, which has two columns, also shows that the saved count of three
    // replaces the initial one.
    ASSERT_TRUE(read.LoadState(state.data(), static_cast<DWORD>(state.size())));
    EXPECT_EQ(read.GetCaption(), CString("Clients"));
    ASSERT_EQ(read.GetColumnCount(), 3);
    EXPECT_EQ(read.GetColumn(1)->m_strCaption, CString("Pays"));
    EXPECT_FLOAT_EQ(read.GetColumn(1)->m_fWidth, 28.0F);
    EXPECT_EQ(read.GetColumn(1)->m_strDataField, CString("PAYS"));
    EXPECT_FALSE(read.GetColumn(2)->m_bVisible);

    // A block it cannot read leaves it as new and is kept as it came.
    std::vector<BYTE> damaged = state;
    // A copy of a good block with one byte changed, so the version is the only reason for the
    // refusal.
    damaged[4] = 9; // the version
    CWrapDataGrid other;
    EXPECT_FALSE(other.LoadState(damaged.data(), static_cast<DWORD>(damaged.size())));
    // Two is the count of a new control: nothing of the block's three columns was applied before
    // it was refused.
    EXPECT_EQ(other.GetColumnCount(), 2);
    // Out of range indexes are refused, not followed.
    EXPECT_FALSE(CDataGridRef::Of(&other).GetColumns().GetItem(5));
}

// Runs a real script over the control: For Each must visit the columns in order, and an assignment
// inside the loop must reach the control itself.
TEST_F(MockupGrid, AScriptWalksTheColumnsWithForEach)
{
    CWrapDataGrid control;
    SetControlColumns(&control, {"Nom", "Pays", "Actif"});
    // The grid is the script's "Grid".
    class GridSite : public IActiveScriptSite {
    public:
        // Borrowed: the reference is held by the CDataGridRef declared below, which has to live as
        // long as the script may ask for the item.
        IScriptObject* grid = nullptr;
        HRESULT GetLCID(LCID* lcid) override
        {
            *lcid = 0x040C;
            return S_OK;
        }
        HRESULT GetItemInfo(const CString& name, DWORD, IScriptObject** item) override
        {
            // Script names ignore case, so the comparison does too. Any other name, or a site
            // without its grid, is refused.
            if (name.CompareNoCase("Grid") != 0 || !grid)
                return E_UNEXPECTED;
            // By COM's rule the caller gets a reference of its own and releases it, so one is
            // added before the pointer is handed out.
            grid->AddRef();
            *item = grid;
            return S_OK;
        }
        HRESULT GetDocVersionString(CString*) override { return E_NOTIMPL; }
        HRESULT OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
        HRESULT OnStateChange(SCRIPTSTATE) override { return S_OK; }
        HRESULT OnScriptError(IActiveScriptError*) override { return S_OK; }
        HRESULT OnEnterScript() override { return S_OK; }
        HRESULT OnLeaveScript() override { return S_OK; }
    } site;
    const CDataGridRef grid = CDataGridRef::Of(&control);
    site.grid = grid.Get();
    ScriptInterpreter in;
    in.SetSite(&site);
    // The named item is resolved through the site's GetItemInfo, so the site is set first.
    in.AddNamedItem("Grid", SCRIPTITEM_ISVISIBLE);
    // The variable s is never initialised: it starts Empty and & treats it as "". The caption is
    // added to it before being replaced, so s keeps the old text while the control gets the upper
    // case.
    in.Parse("For Each c In Grid.Columns\r\n"
             "  s = s & c.Caption & \";\"\r\n"
             "  c.Caption = UCase(c.Caption)\r\n"
             "Next\r\n");
    int error = 0;
    // The exception is turned into its number, so that a script error shows up as a failed
    // comparison with its code.
    try {
        in.RunPendingCode();
    } catch (const ScriptException& e) {
        error = e.number;
    }
    EXPECT_EQ(error, 0);
    ScriptValue walked;
    // Fatal, since the index is used just below and is negative when the script never created the
    // variable.
    ASSERT_GE(in.FindGlobal("s"), 0);
    in.GetGlobal(in.FindGlobal("s"), &walked);
    EXPECT_EQ(VariantString(walked), CString("Nom;Pays;Actif;"));
    EXPECT_EQ(control.GetColumn(2)->m_strCaption, CString("ACTIF"));
    in.Reset();
}

// A rule goes through the same SetDataSource as a table but ends up as a validation rule. Whether
// the user is asked depends on the grid having columns.
TEST_F(MockupGrid, ADroppedRuleGoesToTheGridOrToTheColumnChosen)
{
    vtest::MockupSourceModel model;
    CListCtrlMAQ grid;
    // Without columns the grid takes the rule, nothing asked.
    {
        // A driver of its own for this part, so that the dialog count checked at the end starts
        // from nothing.
        CUiTestDriver driver;
        grid.SetDataSource(model.rule, FALSE);
        EXPECT_TRUE(driver.DialogsShown().empty());
        EXPECT_EQ(grid.m_assoc.m_nRuleId, model.rule->GetId());
        EXPECT_EQ(grid.m_assoc.m_nSourceId, 0);
        // Takes the rule off again; otherwise the later checks that the grid has none would fail
        // for the wrong reason.
        grid.SetValidationRule(nullptr, FALSE);
        EXPECT_EQ(grid.m_assoc.m_nRuleId, 0);
    }
    AddColumn(&grid, "NOM", "CLIENT.NOM", 30);
    CMirrorCol* pays = AddColumn(&grid, "PAYS", "CLIENT.PAYS", 4);
    // The dialog's id, then those of its column list and of its two radio buttons.
    constexpr UINT kIdd = 4004, kColumns = 8700, kOneColumn = 8901, kWholeGrid = 8900;
    // "la colonne" PAYS: the column's rule, not the grid's.
    CUiTestDriver driver;
    // Picks the column by the pointer stored with each list item and not by position, so the order
    // of the list doesn't matter.
    driver.OnDialog(kIdd, [&](CDialog& d) {
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(kColumns));
        for (int i = 0; i < combo->GetCount(); ++i)
            if (combo->GetItemDataPtr(i) == pays)
                combo->SetCurSel(i);
        // The first two ids give the radio group's range, the third the button to check: the
        // single column.
        d.CheckRadioButton(kWholeGrid, kOneColumn, kOneColumn);
        CUiTestDriver::Click(d, IDOK);
    });
    grid.SetDataSource(model.rule, FALSE);
    EXPECT_EQ(pays->m_assoc.m_nRuleId, model.rule->GetId());
    EXPECT_EQ(grid.m_assoc.m_nRuleId, 0);
    // "Annuler" changes nothing, even when the view binds the rule again.
    driver.OnDialog(kIdd, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    grid.SetValidationRule(model.rule, TRUE);
    EXPECT_EQ(grid.m_assoc.m_nRuleId, 0);
    // One dialog for the drop and one for the cancelled call. The second shows that
    // SetValidationRule asks the question as well.
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{kIdd, kIdd}));
}
