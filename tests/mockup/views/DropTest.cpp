// Model objects dragged from the dictionary onto a mock-up's design view:
// the control each attribute of CLIENT becomes, a table placed whole with
// Shift, a table over an edit refused, an object outside the source
// sub-model refused with 36046, a group asked whether it is a grid, and the
// referents the created controls record.

#include "mockup/controls/BoundControl.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/ComboMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/BitmapMAQ.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MLEditMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/controls/RadioMAQ.h"
#include "mockup/controls/RectMAQ.h"
#include "mockup/controls/TextMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/options/DialogSelectionAttributs.h"
#include "platform/ui/ListBox.h"
#include "mockup/views/MaquetteView.h"
#include "document/Subscriptions.h"
#include "diagram/DiagramState.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "diagram/view/MessageView.h"
#include "forms/dialogs/HyperBitmapDlg.h"
#include "foundation/PathUtilities.h"
#include "objects/conceptual/Groupe.h"
#include "objects/mockup/NormeMaq.h"
#include "platform/core/File.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "mockup/controls/WrapDataGrid.h"
#include "platform/draw/GuiApplication.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/View.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/mockup/MockupFixture.h"
#include "support/view/PropertiesRecorder.h"
#include "support/model/HostDoubles.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The source model's window, as the frame lists the open models' views.
class ModelWindow : public CView {
public:
    void OnDraw(CDC*) override {}
};

class ModelViewsFrame : public vtest::BubbleFrame {
public:
    POSITION GetFirstModelViewPosition() const override
    {
        return view.GetDocument() ? reinterpret_cast<POSITION>(std::uintptr_t{1}) : nullptr;
    }
    // The source model's view, then the others'.
    CView* GetNextModelView(POSITION& position) const override
    {
        const size_t index = reinterpret_cast<std::uintptr_t>(position) - 1;
        position = index < others.size() ? reinterpret_cast<POSITION>(std::uintptr_t{index + 2}) : nullptr;
        return index == 0 ? const_cast<ModelWindow*>(&view) : others[index - 1];
    }
    std::vector<CView*> others; // not owned
    // The model is the active one, as after it was opened.
    CMessageDoc* GetCurrentModelDocument() const override { return dynamic_cast<CMessageDoc*>(view.GetDocument()); }
    CView* GetCurrentModelView() const override { return view.GetDocument() ? const_cast<ModelWindow*>(&view) : nullptr; }
    ModelWindow view;
};

class SourcedMockup : public CMaquetteDoc {
public:
    void SetSource(const CString& path, DWORD stamp)
    {
        m_part.m_strSourceModelPath = path;
        m_part.m_dwSourceModelStamp = stamp;
        SetDataAccessOff(FALSE);
    }
    void SetSubModel(DWORD number) { m_part.m_dwSourceSubModelNumber = number; }
};

// A mock-up on the fixture's model, its design view in a window, and the
// workbench whose dictionary the objects are dragged from.
class DropDesk {
public:
    DropDesk() : m_host(800, 700, new CMaquetteView)
    {
        model.Doc().SetModelKey(0x51AB);
        EXPECT_TRUE(model.SaveAs(m_dir.File("clients.mlr")));
        model.Doc().AddView(&m_frame->view);
        bench.OpenModel(model);
        doc.SetSource(model.Path(), model.Doc().GetModelKey());
        doc.AddView(&m_host.View());
        // The palette commands create mock-up classes only (the host added its test control).
        View().RegisterObjectClasses();
    }
    ~DropDesk()
    {
        doc.RemoveView(&m_host.View());
        model.Doc().RemoveView(&m_frame->view);
        m_frame.reset();
        m_bench.reset();
    }
    CMaquetteView& View() { return m_host.ViewAs<CMaquetteView>(); }
    vtest::CDesignViewHost& Host() { return m_host; }
    ModelViewsFrame& Frame() { return *m_frame; }
    DROPEFFECT Drop(CMessageObject* object, CPoint at = CPoint(200, 100), DWORD keys = 0)
    {
        const std::vector<BYTE> item = bench.DictionaryItem(object);
        EXPECT_FALSE(item.empty()) << object->GetName().GetString();
        return vtest::MockupWorkbench::Drag(item, View(), at, keys);
    }
    std::vector<CHyperOb*> Objects()
    {
        std::vector<CHyperOb*> objects;
        for (int i = 0; i < View().GetObjectCount(); ++i)
            objects.push_back(View().GetObjectAt(i));
        return objects;
    }
    template <class T> std::vector<T*> Of()
    {
        std::vector<T*> found;
        for (CHyperOb* object : Objects())
            if (auto* typed = dynamic_cast<T*>(object))
                found.push_back(typed);
        return found;
    }
    std::vector<std::pair<DWORD, LONG>> Referents() const
    {
        std::vector<std::pair<DWORD, LONG>> out;
        for (POSITION pos = doc.GetPendingReferents().GetHeadPosition(); pos;) {
            auto* referent = static_cast<CAbonnementReferent*>(doc.GetPendingReferents().GetNext(pos));
            out.emplace_back(referent->GetKind(), referent->GetSourceObjectId());
        }
        return out;
    }

private:
    // Made before the model (whose objects it registers), gone before it
    // (it forgets the model's entries).
    std::unique_ptr<vtest::MockupWorkbench> m_bench = std::make_unique<vtest::MockupWorkbench>();

public:
    vtest::MockupWorkbench& bench = *m_bench;
    vtest::MockupSourceModel model;
    SourcedMockup doc;

private:
    vtest::TempDir m_dir;
    // The frame host over the workbench's, gone before it.
    std::unique_ptr<ModelViewsFrame> m_frame = std::make_unique<ModelViewsFrame>();
    vtest::CDesignViewHost m_host;
};

// The built-in norm, saved as the default, in force for the test's life.
class BuiltInNormInForce {
public:
    BuiltInNormInForce()
    {
        EXPECT_TRUE(SetConfiguredDirectory(kDirNorms, CString(m_norms.Path().c_str())));
        CNormeMaq standard;
        standard.SetDefaults();
        {
            CFile file(m_norms.File("STD.VRN").c_str(), CFile::modeCreate | CFile::modeWrite);
            standard.WriteTo(file);
        }
        CNormeRegistry::SetDefaultNormeName("STD");
        m_previous = SetNormeRegistry(&m_registry);
    }
    ~BuiltInNormInForce() { SetNormeRegistry(m_previous); }
    BuiltInNormInForce(const BuiltInNormInForce&) = delete;
    BuiltInNormInForce& operator=(const BuiltInNormInForce&) = delete;

private:
    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_norms;
    CNormeRegistry m_registry;
    CNormeRegistry* m_previous = nullptr;
};

CString TextOf(CHyperOb* object)
{
    CString text;
    object->GetText(text);
    return text;
}

class MockupDrop : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }
};

} // namespace

TEST_F(MockupDrop, EachAttributeBecomesItsControl)
{
    struct Case {
        const char* what;
        CAttribut* vtest::MockupSourceModel::*attribute;
        const CRuntimeClass* control;
        BOOL label;
        BOOL frame;
    } cases[] = {
        {"NOM", &vtest::MockupSourceModel::nom, RUNTIME_CLASS(CEditCtrlMAQ), TRUE, FALSE},
        {"ACTIF", &vtest::MockupSourceModel::actif, RUNTIME_CLASS(CCheckMAQ), FALSE, FALSE},
        {"ETAT", &vtest::MockupSourceModel::etat, RUNTIME_CLASS(CRadioMAQ), FALSE, TRUE},
        {"PAYS", &vtest::MockupSourceModel::pays, RUNTIME_CLASS(CComboMAQ), TRUE, FALSE},
        {"NOTES", &vtest::MockupSourceModel::notes, RUNTIME_CLASS(CMLEditMAQ), TRUE, FALSE},
        {"PHOTO", &vtest::MockupSourceModel::photo, RUNTIME_CLASS(CBitmapMAQ), FALSE, FALSE},
        // The migrated key takes the kind of the column it came from: an edit.
        {"CODE_CAT", &vtest::MockupSourceModel::codeCat, RUNTIME_CLASS(CEditCtrlMAQ), TRUE, FALSE},
    };
    for (const Case& c : cases) {
        DropDesk desk;
        // A picture placed from the palette offers its image first.
        CUiTestDriver driver;
        driver.OnDialog(CHyperBitmapDlg::IDD, [](CDialog& d) { d.EndDialog(IDCANCEL); });
        CAttribut* attribute = desk.model.*c.attribute;
        EXPECT_EQ(desk.Drop(attribute), DROPEFFECT_COPY) << c.what;
        std::vector<CHyperOb*> bound;
        for (CHyperOb* object : desk.Objects())
            if (GetBoundControl(object))
                bound.push_back(object);
        ASSERT_EQ(bound.size(), 1u) << c.what;
        CHyperOb* control = bound[0];
        EXPECT_TRUE(control->IsKindOf(c.control)) << c.what;
        EXPECT_EQ(GetBoundControl(control)->m_assoc.m_nSourceId, attribute->GetId()) << c.what;
        const std::vector<CTextMAQ*> labels = desk.Of<CTextMAQ>();
        ASSERT_EQ(labels.size(), c.label ? 1u : 0u) << c.what;
        if (c.label) {
            EXPECT_EQ(TextOf(labels[0]), CString(c.what));
            EXPECT_EQ(labels[0]->m_nAlignment, 2);
            // On the control's left, 5 pixels before it.
            EXPECT_LE(labels[0]->GetDrawRect().right, control->GetDrawRect().left) << c.what;
        }
        const std::vector<CRectMAQ*> frames = desk.Of<CRectMAQ>();
        ASSERT_EQ(frames.size(), c.frame ? 1u : 0u) << c.what;
        if (c.frame) {
            EXPECT_EQ(TextOf(frames[0]), CString(c.what));
            CRect inner;
            EXPECT_TRUE(inner.IntersectRect(frames[0]->GetDrawRect(), control->GetDrawRect()));
            EXPECT_EQ(inner, control->GetDrawRect()) << c.what;
        }
        // The created objects are the selection, the bound control first.
        EXPECT_EQ(desk.View().GetPrimaryObject(), c.frame ? static_cast<CHyperOb*>(frames[0]) : control) << c.what;
        EXPECT_EQ(desk.Referents(), (std::vector<std::pair<DWORD, LONG>>{{2, attribute->GetId()}})) << c.what;
    }
    // NOM, 30 long, is 210 wide.
    DropDesk desk;
    desk.Drop(desk.model.nom);
    ASSERT_EQ(desk.Of<CEditCtrlMAQ>().size(), 1u);
    EXPECT_EQ(desk.Of<CEditCtrlMAQ>()[0]->GetDrawRect().Width(), 210);
}

TEST_F(MockupDrop, ATableWithShiftPlacesEveryAttributeOnce)
{
    DropDesk desk;
    CUiTestDriver driver;
    driver.OnDialog(CHyperBitmapDlg::IDD, [](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(desk.Drop(desk.model.client, CPoint(200, 40), MK_SHIFT), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    // No attribute selection (4003): only PHOTO's picture asks for its image.
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{CHyperBitmapDlg::IDD});
    std::vector<LONG> sources;
    int top = -1;
    for (CHyperOb* object : desk.Objects())
        if (CDataBoundControl* bound = GetBoundControl(object)) {
            sources.push_back(bound->m_assoc.m_nSourceId);
            top = std::max(top, static_cast<int>(object->GetDrawRect().top));
        }
    std::vector<LONG> expected;
    for (CAttribut* attribute : desk.model.ClientAttributes())
        expected.push_back(attribute->GetId());
    std::sort(sources.begin(), sources.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sources, expected);
    // One under the other; nothing left of or above the form's origin.
    EXPECT_GT(top, 200);
    for (CHyperOb* object : desk.Objects()) {
        EXPECT_GE(object->GetDrawRect().left, 0);
        EXPECT_GE(object->GetDrawRect().top, 0);
    }
}

TEST_F(MockupDrop, WhatIsDroppedOnAControlBindsIt)
{
    DropDesk desk;
    desk.Drop(desk.model.nom, CPoint(200, 100));
    ASSERT_EQ(desk.Of<CEditCtrlMAQ>().size(), 1u);
    CEditCtrlMAQ* edit = desk.Of<CEditCtrlMAQ>()[0];
    const CPoint onEdit = edit->GetDrawRect().CenterPoint();
    const size_t count = desk.Objects().size();

    // A table over an edit is refused.
    EXPECT_EQ(desk.Drop(desk.model.client, onEdit), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(desk.Objects().size(), count);
    // Another attribute binds the edit instead of making a control.
    EXPECT_EQ(desk.Drop(desk.model.pays, onEdit), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    EXPECT_EQ(desk.Objects().size(), count);
    EXPECT_EQ(edit->m_assoc.m_nSourceId, desk.model.pays->GetId());
}

TEST_F(MockupDrop, AnObjectOutsideTheSubModelIsRefused)
{
    DropDesk desk;
    // The mock-up takes its data from sub-model 9, where CLIENT has no figure.
    desk.doc.SetSubModel(9);
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    EXPECT_EQ(desk.Drop(desk.model.nom), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_TRUE(desk.Objects().empty());
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(36046));
    EXPECT_TRUE(desk.Referents().empty());
}

TEST_F(MockupDrop, AGroupAskedAsAGridGivesAColumnPerItem)
{
    DropDesk desk;
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest& box) {
        return box.text == AfxLoadString(36058) ? IDYES : IDOK;
    });
    desk.Drop(desk.model.group, CPoint(200, 100));
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    const std::vector<CListCtrlMAQ*> grids = desk.Of<CListCtrlMAQ>();
    ASSERT_EQ(grids.size(), 1u);
    CListCtrlMAQ* grid = grids[0];
    EXPECT_EQ(grid->m_assoc.m_nSourceId, desk.model.group->GetId());
    ASSERT_EQ(grid->GetColumns()->GetColumnCount(), 2);
    EXPECT_EQ(grid->GetColumns()->GetColumn(0)->m_strTitle, CString("NOM"));
    EXPECT_EQ(grid->GetColumns()->GetColumn(1)->m_assoc.m_nSourceId, desk.model.pays->GetId());
    // Nothing but the grid.
    EXPECT_EQ(desk.Objects().size(), 1u);
    // The grid, then each column's source, is recorded as used.
    const std::vector<std::pair<DWORD, LONG>> referents = desk.Referents();
    EXPECT_NE(std::find(referents.begin(), referents.end(), std::pair<DWORD, LONG>{2, desk.model.group->GetId()}),
              referents.end());
    EXPECT_NE(std::find(referents.begin(), referents.end(), std::pair<DWORD, LONG>{2, desk.model.nom->GetId()}),
              referents.end());
}

TEST_F(MockupDrop, AJoinsSameNamedColumnsKeepTheirOwnerInTheGrid)
{
    DropDesk desk;
    CMessageDoc& doc = desk.model.Doc();
    auto* join = new CVueSQL;
    join->SetName("V_JOIN");
    doc.AddObject(join);
    join->SetQuery(TRUE);
    std::vector<CAttribut*> items;
    for (const char* name : {"CLIENT.CODE_CAT", "CATEGORIE.CODE_CAT", "CLIENT.NOM"}) {
        auto* column = new CAttribut;
        column->SetName(name);
        doc.AddObject(column);
        join->InsertAttribute(-1, column);
        items.push_back(column);
    }
    auto* grid = new CListCtrlMAQ;
    grid->OnInsertNew();
    desk.Host().Add(grid, CRect(10, 10, 400, 150), "grd");
    grid->SetDataSource(join, FALSE);
    ASSERT_EQ(grid->m_assoc.m_nSourceId, join->GetId());
    for (CAttribut* item : items) {
        CMirrorCol* column = grid->GetColumns()->AppendColumn();
        column->m_strTitle = item->GetName();
        column->Bind(item, TRUE, grid);
    }
    grid->GetColumns()->RebuildGrid(grid, TRUE);
    CWrapDataGrid* control = grid->GetDataGrid();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->GetColumnCount(), 3);
    EXPECT_EQ(control->GetColumn(0)->m_strDataField, CString("CLIENT.CODE_CAT"));
    EXPECT_EQ(control->GetColumn(1)->m_strDataField, CString("CATEGORIE.CODE_CAT"));
    EXPECT_EQ(control->GetColumn(2)->m_strDataField, CString("NOM"));
    // The grid and each column's source are recorded as used.
    const std::vector<std::pair<DWORD, LONG>> referents = desk.Referents();
    for (CMessageObject* used : {static_cast<CMessageObject*>(join), static_cast<CMessageObject*>(items[1])})
        EXPECT_NE(std::find(referents.begin(), referents.end(), std::pair<DWORD, LONG>{2, used->GetId()}),
                  referents.end());
}

TEST_F(MockupDrop, ATableAskedForBecomesOneGridOfTheChosenColumns)
{
    DropDesk desk;
    CUiTestDriver driver;
    driver.OnDialog(CDialogSelectionAttributs::IDD, [](CDialog& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(CDialogSelectionAttributs::IDC_LIST));
        ASSERT_GE(list->GetCount(), 3);
        list->SetSel(0, TRUE);
        list->SetSel(2, TRUE);
        d.CheckDlgButton(CDialogSelectionAttributs::IDC_GRID, BST_CHECKED);
        CUiTestDriver::Click(d, IDOK);
    });
    desk.Drop(desk.model.client, CPoint(200, 100));
    ASSERT_EQ(driver.DialogsShown(), std::vector<UINT>{CDialogSelectionAttributs::IDD});
    const std::vector<CListCtrlMAQ*> grids = desk.Of<CListCtrlMAQ>();
    ASSERT_EQ(grids.size(), 1u);
    CListCtrlMAQ* grid = grids[0];
    EXPECT_EQ(desk.Objects().size(), 1u);
    EXPECT_EQ(grid->m_assoc.m_nSourceId, desk.model.client->GetId());
    ASSERT_EQ(grid->GetColumns()->GetColumnCount(), 2);
    EXPECT_EQ(grid->GetColumns()->GetColumn(0)->m_assoc.m_nSourceId, desk.model.nom->GetId());
    EXPECT_EQ(grid->GetColumns()->GetColumn(1)->m_assoc.m_nSourceId, desk.model.etat->GetId());
    EXPECT_EQ(grid->GetColumns()->GetColumn(0)->m_strTitle, CString("NOM"));
    // Its width follows its columns: NOM 7 × 30, ETAT (length 1) as wide as its title, and 40.
    CWrapDataGrid* control = grid->GetDataGrid();
    ASSERT_NE(control, nullptr);
    EXPECT_FLOAT_EQ(control->GetColumn(0)->m_fWidth, 210.0F);
    EXPECT_FLOAT_EQ(control->GetColumn(1)->m_fWidth, std::ceil(CWrapDataGrid::GetWidthForCaption("ETAT")));
    EXPECT_EQ(grid->GetDrawRect().Width(), 210 + static_cast<int>(control->GetColumn(1)->m_fWidth) + 40);

    // Cancelled over the grid, the grid keeps its binding and its columns.
    driver.OnDialog(CDialogSelectionAttributs::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    EXPECT_EQ(desk.Drop(desk.model.client, grid->GetDrawRect().CenterPoint()), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    EXPECT_EQ(grid->m_assoc.m_nSourceId, desk.model.client->GetId());
    EXPECT_EQ(grid->GetColumns()->GetColumnCount(), 2);
}

TEST_F(MockupDrop, DroppedControlsAreNamedByTheNormInForce)
{
    BuiltInNormInForce norm;
    struct Case {
        CAttribut* vtest::MockupSourceModel::*attribute;
        const char* code;
    } cases[] = {{&vtest::MockupSourceModel::nom, "edt_NOM"}, {&vtest::MockupSourceModel::actif, "chk_ACTIF"}};
    for (const Case& c : cases) {
        DropDesk desk;
        desk.Drop(desk.model.*c.attribute);
        std::vector<CString> codes;
        for (CHyperOb* object : desk.Objects())
            if (GetBoundControl(object))
                codes.push_back(object->m_strObjectCode);
        EXPECT_EQ(codes, std::vector<CString>{c.code});
    }
    // "Générer dans un tableau" names the grid after the table.
    DropDesk desk;
    CUiTestDriver driver;
    driver.OnDialog(CDialogSelectionAttributs::IDD, [](CDialog& d) {
        static_cast<CListBox*>(d.GetDlgItem(CDialogSelectionAttributs::IDC_LIST))->SetSel(0, TRUE);
        d.CheckDlgButton(CDialogSelectionAttributs::IDC_GRID, BST_CHECKED);
        CUiTestDriver::Click(d, IDOK);
    });
    desk.Drop(desk.model.client);
    ASSERT_EQ(desk.Of<CListCtrlMAQ>().size(), 1u);
    EXPECT_EQ(desk.Of<CListCtrlMAQ>()[0]->m_strObjectCode, CString("grd_CLIENT"));
}

TEST_F(MockupDrop, BindingsFollowTheSourceModel)
{
    DropDesk desk;
    for (CAttribut* attribute : {desk.model.nom, desk.model.pays})
        desk.Drop(attribute, CPoint(200, attribute == desk.model.nom ? 60 : 200));
    std::vector<CDataBoundControl*> bound;
    for (CHyperOb* object : desk.Objects())
        if (CDataBoundControl* control = GetBoundControl(object))
            bound.push_back(control);
    ASSERT_EQ(bound.size(), 2u);
    auto sources = [&] {
        std::vector<CString> names;
        for (CDataBoundControl* control : bound)
            names.push_back(control->m_assoc.m_nSourceId != 0 ? control->m_assoc.m_strSourceName : CString("-"));
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(sources(), (std::vector<CString>{"CLIENT.NOM", "CLIENT.PAYS"}));
    // Every binding passes in its own model.
    desk.View().CheckAllSources(&desk.model.Doc(), 0);
    EXPECT_EQ(sources(), (std::vector<CString>{"CLIENT.NOM", "CLIENT.PAYS"}));

    // Another model without PAYS: NOM is bound there again, PAYS is cleared.
    vtest::MockupSourceModel other;
    vtest::TempDir dir;
    ASSERT_TRUE(other.SaveAs(dir.File("autres.mlr")));
    other.client->RemoveAttribute(other.pays);
    other.Doc().DeleteObject(other.pays, 0);
    // Open in the workspace (the model forgets its entry when it goes).
    GetWorkspaceProject().AddModelHeader(other.Doc().GetHeader());
    desk.View().RebindToModel(other.Path(), 3);
    EXPECT_EQ(sources(), (std::vector<CString>{"-", "CLIENT.NOM"}));
    // The mock-up still takes its data from its own model.
    EXPECT_EQ(desk.doc.GetSourceModelPath(), desk.model.Path());

    // A sub-model number the model does not have unbinds everything.
    desk.View().CheckAllSources(&desk.model.Doc(), 77);
    EXPECT_EQ(sources(), (std::vector<CString>{"-", "-"}));
}

TEST_F(MockupDrop, ControlsPlacedLeftOfTheFormAreShiftedIntoIt)
{
    DropDesk desk;
    // A label wider than the room left of the edit.
    desk.model.nom->SetAlias("Nom complet et raison sociale du client");
    desk.Drop(desk.model.nom, CPoint(4, 4));
    ASSERT_EQ(desk.Of<CTextMAQ>().size(), 1u);
    ASSERT_EQ(desk.Of<CEditCtrlMAQ>().size(), 1u);
    // The label, left of the edit, was moved into the form with the edit:
    // 5 pixels still lie between them.
    const CRect label = desk.Of<CTextMAQ>()[0]->GetDrawRect();
    const CRect edit = desk.Of<CEditCtrlMAQ>()[0]->GetDrawRect();
    EXPECT_GE(label.left, 0);
    EXPECT_EQ(edit.left - label.right, 5);
    // Both moved as one selection.
    EXPECT_EQ(desk.View().GetSelection().GetSize(), 2);
}


// "Source de données" on a bound control shows the model object's figure in
// the source model's view: the properties window (when it shows) first, then
// the selection. An attribute without a figure of its own shows the one it
// was made from: CODE_CAT the row of CATEGORIE's key.
TEST_F(MockupDrop, TheDataSourceCommandShowsTheSourcesFigureInTheModelView)
{
    DropDesk desk;
    CMessageDoc& model = desk.model.Doc();
    auto* sub = new CVuePartielle("Principal");
    sub->SetId(1);
    model.AddSubModel(sub);
    model.SetCurrentSubModelCode(1);
    CFigure* client = sub->AddFigure(desk.model.client, FALSE);
    client->SetRect(20, 20, 160, 120);
    CFigure* categorie = sub->AddFigure(desk.model.categorie, FALSE);
    categorie->SetRect(300, 20, 440, 120);
    CFigure* nom = sub->AddFigure(desk.model.nom, FALSE);
    CFigure* categorieCode = sub->AddFigure(desk.model.categorieCode, FALSE);
    ASSERT_NE(nom, nullptr);
    ASSERT_NE(categorieCode, nullptr);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Modèle", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
    auto* modelView = new CMessageView; // ends with its window
    model.AddView(modelView);
    ASSERT_TRUE(modelView->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 280), &parent, 1));
    modelView->OnInitialUpdate();
    ASSERT_EQ(GetFirstDiagramState(&model), modelView);

    struct Case {
        const char* name;
        CMessageObject* source;
        CFigure* selected; // null: the view is left alone
        BOOL propertiesShown;
    } cases[] = {
        {"shown", desk.model.nom, nom, TRUE},
        {"shown, properties hidden", desk.model.nom, nom, FALSE},
        {"migrated key", desk.model.codeCat, categorieCode, TRUE},
        {"made from nothing", desk.model.pays, nullptr, TRUE},
    };
    vtest::PropertiesRecorder properties;
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* edit = new CEditCtrlMAQ;
        const CString code = CString("edt_") + c.name;
        desk.Host().Add(edit, CRect(10, 10 + 30 * row, 200, 30 + 30 * row), code);
        ++row;
        edit->SetDataSource(c.source, FALSE);
        desk.View().SelectObjectAt(FindObjectIndex(&desk.View().GetObjects(), edit));
        ASSERT_EQ(desk.View().GetCurrentObject(), edit);
        modelView->SelectFigure(categorie, FALSE); // something else selected before
        properties.visible = c.propertiesShown;
        properties.shown.clear();
        properties.refreshed = 0;
        desk.View().SendMessage(WM_COMMAND, kCmdMaqDataSource);
        if (!c.selected) {
            EXPECT_TRUE(modelView->IsSelected(categorie)) << "nothing to show: the view as it was";
            EXPECT_TRUE(properties.shown.empty());
            continue;
        }
        EXPECT_TRUE(modelView->IsSelected(c.selected));
        EXPECT_EQ(modelView->GetSelectionCount(), 1);
        if (c.propertiesShown) {
            // Shown first, before the model view's selection tells it again.
            ASSERT_FALSE(properties.shown.empty());
            EXPECT_EQ(static_cast<CFigure*>(properties.shown.front()), c.selected);
            EXPECT_GE(properties.refreshed, 1);
        } else {
            EXPECT_TRUE(properties.shown.empty()) << "a hidden properties window is left alone";
        }
    }
    model.RemoveView(modelView);
    modelView->DestroyWindow();
}

// A data grid placed from the palette shows its face on the form, as
// reviewed: the header row, the record selector and the row lines, where
// its window lies.
TEST_F(MockupDrop, AGridPlacedFromThePaletteShowsItsFace)
{
    DropDesk desk;
    desk.View().InsertObjectAt(240, 200, 60474, FALSE, TRUE);
    const std::vector<CListCtrlMAQ*> grids = desk.Of<CListCtrlMAQ>();
    ASSERT_EQ(grids.size(), 1u);
    CRect place = grids[0]->GetDrawRect();
    place.InflateRect(60, 30);
    grids[0]->SetPosition(&place);
    CWnd* window = grids[0]->GetControlWindow(FALSE);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsWindowVisible());
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*window, std::string(VANDREL_TEST_DATA_DIR) + "/mockup/grid-design.png", 8, 0, &why)) << why;
    EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(*window, &why)) << why;
}

// What a drop makes is sized from what it shows, as reviewed: a table dropped
// at either edge of the form stays inside its margins, with its edits wide
// enough for the names they show, a short item included; a grid drawn 520
// wide keeps its width and its columns show their whole titles.
TEST_F(MockupDrop, DroppedControlsShowWhatTheyHoldInsideTheForm)
{
    DropDesk desk;
    desk.model.categorieCode->SetLength(2);
    desk.View().InsertObjectAt(240, 260, 60474, FALSE, TRUE);
    ASSERT_EQ(desk.Of<CListCtrlMAQ>().size(), 1u);
    CListCtrlMAQ* grid = desk.Of<CListCtrlMAQ>()[0];
    CRect drawn(20, 200, 540, 300);
    grid->SetPosition(&drawn);
    CUiTestDriver driver;
    driver.OnDialog(CDialogSelectionAttributs::IDD, [](CDialog& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(CDialogSelectionAttributs::IDC_LIST));
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetSel(i, TRUE);
        CUiTestDriver::Click(d, IDOK);
    });
    desk.Drop(desk.model.categorie, drawn.CenterPoint());
    desk.Drop(desk.model.categorie, CPoint(4, 20), MK_SHIFT);
    CRect form;
    desk.View().GetFormRect(&form, TRUE);
    desk.Drop(desk.model.categorie, CPoint(form.right - 10, 120), MK_SHIFT);
    EXPECT_EQ(grid->GetDrawRect().Width(), 520);
    for (CHyperOb* object : desk.Objects()) {
        EXPECT_GE(object->GetDrawRect().left, form.left) << object->GetObjectCode().Bytes();
        EXPECT_LE(object->GetDrawRect().right, form.right) << object->GetObjectCode().Bytes();
    }
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(desk.View(), std::string(VANDREL_TEST_DATA_DIR) + "/mockup/drop-sizes.png",
                                                8, 0, &why))
        << why;
    EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(desk.View(), &why)) << why;
}
