// The external views dialog reached from its command, its filter and import
// dialogs, the association of a processing object with a view of another
// project model, and the small group dialogs, driven headless by control id.

#include "controls/conceptual/FilterTreeListBox.h"
#include "controls/libraries/ModelTreeListBox.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/WindowDialogHost.h"
#include "dialogs/conceptual/DialogAssociationVueExterne.h"
#include "dialogs/conceptual/DialogChoixFiltre.h"
#include "dialogs/conceptual/DialogImportVuesExternes.h"
#include "dialogs/conceptual/DialogVuesExternes.h"
#include "dialogs/conceptual/GroupDialogs.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using V = CDialogVuesExternes;

// The cast result is dereferenced at once, so `id` must name a list box of a dialog that is
// currently open.
CListBox& ListOf(CDialog& d, UINT id) { return *DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(static_cast<int>(id))); }

// A model with its diagram view, as the command finds it.
class ExternalViewsTest : public ::testing::Test {
protected:
    // Builds the least the command needs: a conceptual model with one sub model and a view
    // attached to it, the view being a child of a plain popup window. No frame exists here, so
    // OnInitialUpdate is called by hand once the window has been created.
    void SetUp() override
    {
        host = std::make_unique<CWindowDialogHosts>();
        doc = std::make_unique<CMessageDoc>();
        doc->SetModelKind(CMessageDoc::kConceptual);
        doc->SetInteractive(FALSE);
        auto* sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc->AddSubModel(sub);
        view = new CMessageView;
        doc->AddView(view);
        ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 1));
        view->OnInitialUpdate();
    }
    // The windows go while the dialog hosts still exist. The document is not reset here; it goes
    // with the fixture's members, after the view's window has been destroyed.
    void TearDown() override
    {
        parent.DestroyWindow();
        host.reset();
    }
    // Puts a view into the model directly, without the dialog, so the tests start from known names
    // and families. The returned pointer lets them check the same object after the dialog has
    // worked on it.
    CVueExterne* View(const char* name, const char* family = "")
    {
        auto* v = new CVueExterne;
        v->SetName(name);
        doc->AddObject(v);
        v->SetFamily(family);
        return v;
    }
    // The command "&Vues externes" with `action` on the dialog.
    void RunCommand(std::function<void(CDialog&)> action)
    {
        // The dialog is modal, so its script has to be registered before the command that opens
        // it. `action` must also close the dialog, otherwise OnModelDialog does not come back.
        driver.OnDialog(V::IDD, std::move(action));
        view->OnModelDialog(20248);
    }
    // Adds the named views to the selection. It clears nothing, so lines already selected stay
    // selected, and a name that is not in the list is passed over silently.
    static void SelectViews(CDialog& d, std::initializer_list<const char*> names)
    {
        CListBox& list = ListOf(d, V::IDC_VIEWS);
        for (int line = 0; line < list.GetCount(); ++line) {
            // Each line carries its view as item data. Matching on the object's name keeps the
            // helper independent of the text and the order of the lines.
            auto* v = static_cast<CVueExterne*>(list.GetItemDataPtr(line));
            for (const char* name : names)
                if (v->GetName() == name)
                    list.SetSel(line, TRUE);
        }
        // A list box does not notify its parent when its selection is set from code. The
        // notification is sent by hand so that the dialog refreshes its edits and buttons as it
        // would after a click.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(V::IDC_VIEWS, LBN_SELCHANGE), 0);
    }

    // Declared first, so the settings are isolated before the driver, the document and the windows
    // are constructed, and stay so until those are destroyed.
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    std::unique_ptr<CWindowDialogHosts> host;
    std::unique_ptr<CMessageDoc> doc;
    CWnd parent;
    CMessageView* view = nullptr;
};

TEST_F(ExternalViewsTest, CreateThenUndoAndAUsedNameIsRefused)
{
    RunCommand([&](CDialog& d) {
        // The blanks around the name are deliberate: the view must be stored as "V1", which the
        // lookup by exact name below confirms.
        d.SetDlgItemText(V::IDC_NAME, "  V1 ");
        d.SetDlgItemText(V::IDC_FAMILY, "F");
        CUiTestDriver::Click(d, V::IDC_CREATE);
        EXPECT_EQ(ListOf(d, V::IDC_VIEWS).GetCount(), 1);
        // After a first change the Cancel button takes another caption, because the creation is
        // already in the model and closing no longer abandons it.
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL), AfxLoadString(1062));
        // A successful creation empties the name edit. That is what lets a second Return close the
        // dialog in ReturnDecidesBySelectionAndName.
        EXPECT_EQ(d.GetDlgItemText(V::IDC_NAME), CString());
        // The same name again, this time without blanks, collides with the trimmed one. The list
        // must stay at one line and the refusal comes as message 6280, checked after the dialog
        // has closed.
        d.SetDlgItemText(V::IDC_NAME, "V1");
        CUiTestDriver::Click(d, V::IDC_CREATE);
        EXPECT_EQ(ListOf(d, V::IDC_VIEWS).GetCount(), 1);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    ASSERT_FALSE(driver.MessageBoxes().empty());
    EXPECT_EQ(driver.MessageBoxes().back().text, AfxLoadString(6280));
    auto* created = DYNAMIC_DOWNCAST(CVueExterne, doc->FindObject(CVueExterne::kTypeCode, "V1"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetName(), CString("V1"));
    EXPECT_EQ(created->GetFamily(), CString("F"));
    EXPECT_TRUE(doc->IsModified());
    // One Undo takes back the creation made in the dialog, so nothing is found under "V1"
    // afterwards.
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->FindObject(CVueExterne::kTypeCode, "V1"), nullptr);
}

TEST_F(ExternalViewsTest, ReturnDecidesBySelectionAndName)
{
    View("A");
    // A typed name: Return creates it; then nothing typed and nothing selected: Return closes.
    INT_PTR answer = -1;
    // The list goes from 1 line to 2 on the first Return. The name edit is then empty and no line
    // is selected, so the same key now means OK.
    driver.OnDialog(V::IDD, [&](CDialog& d) {
        d.SetDlgItemText(V::IDC_NAME, "B");
        CUiTestDriver::SendKey(d, VK_RETURN);
        EXPECT_EQ(ListOf(d, V::IDC_VIEWS).GetCount(), 2);
        CUiTestDriver::SendKey(d, VK_RETURN);
    });
    // The dialog is run directly instead of through the command because its answer is what is
    // being checked, and RunCommand gives none back.
    answer = V(view, &parent).DoModal();
    EXPECT_EQ(answer, IDOK);
    EXPECT_NE(doc->FindObject(CVueExterne::kTypeCode, "B"), nullptr);

    // Nothing changed: Cancel answers IDCANCEL.
    driver.OnDialog(V::IDD, [&](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    // The model already holds the "B" created by the previous run, yet the answer is IDCANCEL:
    // only changes made during the current run of the dialog count.
    EXPECT_EQ(V(view, &parent).DoModal(), IDCANCEL);
}

TEST_F(ExternalViewsTest, SeveralFamiliesShowMultipleSelectionWhichChangesNothing)
{
    CVueExterne* a = View("A", "F1");
    CVueExterne* b = View("B", "F2");
    View("C", "F1");
    RunCommand([&](CDialog& d) {
        SelectViews(d, {"A", "B"});
        // "F1" and "F2" differ, so the family box shows a placeholder text instead of either one.
        EXPECT_EQ(d.GetDlgItemText(V::IDC_FAMILY), V::MultipleSelectionText());
        // A name identifies a single view, so with two selected the name edit and Create are
        // disabled, while Modify stays available for what can be shared, such as the family.
        EXPECT_FALSE(d.GetDlgItem(V::IDC_NAME)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(V::IDC_CREATE)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(V::IDC_MODIFY)->IsWindowEnabled());
        // Modify with the placeholder still in the box must recognise it as "leave alone". Taken
        // as ordinary text it would become the family of both views and wipe out "F1" and "F2".
        CUiTestDriver::Click(d, V::IDC_MODIFY);
        EXPECT_EQ(a->GetFamily(), CString("F1"));
        EXPECT_EQ(b->GetFamily(), CString("F2"));
        // A real family goes to every selected view.
        SelectViews(d, {"A", "B"});
        // Any text other than the placeholder is a real family: "G" replaces both "F1" and "F2" in
        // one step.
        d.SetDlgItemText(V::IDC_FAMILY, "G");
        CUiTestDriver::Click(d, V::IDC_MODIFY);
        EXPECT_EQ(a->GetFamily(), CString("G"));
        EXPECT_EQ(b->GetFamily(), CString("G"));
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

TEST_F(ExternalViewsTest, ModifyRenamesButRefusesAnotherViewsName)
{
    CVueExterne* a = View("A");
    View("B");
    RunCommand([&](CDialog& d) {
        SelectViews(d, {"A"});
        EXPECT_EQ(d.GetDlgItemText(V::IDC_NAME), CString("A"));
        // "B" belongs to the other view, so the rename is refused as a whole and the view keeps
        // the name "A".
        d.SetDlgItemText(V::IDC_NAME, "B");
        CUiTestDriver::Click(d, V::IDC_MODIFY);
        EXPECT_EQ(a->GetName(), CString("A"));
        // The edits keep what was typed.
        EXPECT_EQ(d.GetDlgItemText(V::IDC_NAME), CString("B"));
        // The view is not selected again before this second attempt, so the test also relies on
        // "A" still being the current selection after a refusal.
        d.SetDlgItemText(V::IDC_NAME, "AA");
        d.SetDlgItemText(V::IDC_LABEL, "Vue A");
        CUiTestDriver::Click(d, V::IDC_MODIFY);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    ASSERT_FALSE(driver.MessageBoxes().empty());
    // The refusal is looked for at the front because it belongs to the first attempt; the later,
    // valid Modify is not expected to come before it.
    EXPECT_EQ(driver.MessageBoxes().front().text, AfxLoadString(6280));
    EXPECT_EQ(a->GetName(), CString("AA"));
    EXPECT_EQ(a->GetLibelle(), CString("Vue A"));
    // The lookup under the new name must give the very same object: the view is renamed in place,
    // not replaced by a new one, so pointers held elsewhere remain good.
    EXPECT_EQ(doc->FindObject(CVueExterne::kTypeCode, "AA"), a);
}

TEST_F(ExternalViewsTest, DeleteAsksAndKeepsTheFamiliesMet)
{
    View("A", "F1");
    View("B", "F2");
    // Deleting asks for confirmation inside the modal loop, so the answer has to be in place
    // before the dialog opens.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    RunCommand([&](CDialog& d) {
        SelectViews(d, {"A", "B"});
        CUiTestDriver::Click(d, V::IDC_DELETE);
        EXPECT_EQ(ListOf(d, V::IDC_VIEWS).GetCount(), 0);
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(V::IDC_FAMILY));
        // No view is left, but the box still offers "F1" and "F2": families met while the dialog
        // is open are kept for reuse and are not recomputed from the remaining views.
        EXPECT_EQ(combo->GetCount(), 2);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(driver.MessageBoxes().back().text, GetDLLString(10098, 1));
    EXPECT_EQ(doc->FindObject(CVueExterne::kTypeCode, "A"), nullptr);
}

TEST_F(ExternalViewsTest, OpeningTheCompositionCountsAsAChange)
{
    View("A");
    driver.OnDialog(V::IDD, [&](CDialog& d) {
        // Nothing is selected when the dialog opens, and a composition belongs to one view, so the
        // button must wait for a selection.
        EXPECT_FALSE(d.GetDlgItem(V::IDC_COMPOSITION)->IsWindowEnabled());
        SelectViews(d, {"A"});
        EXPECT_TRUE(d.GetDlgItem(V::IDC_COMPOSITION)->IsWindowEnabled());
        // A double click on the line is the other way into the composition. Nothing is edited
        // afterwards; having opened it is enough to make the closing answer IDOK instead of
        // IDCANCEL.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(V::IDC_VIEWS, LBN_DBLCLK), 0);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The dialog is run without the command here, so the test brackets it in an undo step itself,
    // using the dialog's own label for both the begin and the end.
    doc->BeginUndo(V::kUndoLabel);
    EXPECT_EQ(V(view, &parent).DoModal(), IDOK);
    doc->EndUndo(V::kUndoLabel);
}

TEST_F(ExternalViewsTest, FilterCaptionsAndHiddenViews)
{
    vtest::ConceptualBuilder build{*doc};
    CEntite* client = build.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    CVueExterne* a = View("A", "F1");
    View("B", "F2");
    CDataItem* name = DYNAMIC_DOWNCAST(CDataItem, doc->FindObject(4, "CLIENT.NOM"));
    ASSERT_NE(name, nullptr);
    // The link between a view and a property is kept on both sides: the view lists the property as
    // an entry, and the property refers back to the view. Both calls are needed for a consistent
    // model.
    a->AddEntry(-1, name, "0,1");
    name->InsertExternalView(-1, a);
    (void)client;

    struct Case {
        const char* family;
        const char* object; // a property's qualified name
        CString caption;
        int shown;
    };
    CString both;
    // The combined caption takes the family first and the property second, so the order of the
    // arguments matters.
    both.Format(GetDLLString(15060, 1), "F2", "CLIENT.NOM");
    CString family;
    family.Format(GetDLLString(15058, 1), "F1");
    CString object;
    object.Format(GetDLLString(15059, 1), "CLIENT.NOM");
    // "A" has family "F1" and contains CLIENT.NOM; "B" has family "F2" and contains nothing. The
    // criteria are combined with "and": "F2" with CLIENT.NOM matches neither view and shows 0
    // lines, while no criterion at all shows both.
    const Case cases[] = {
        {"F1", "", family, 1},
        {"", "CLIENT.NOM", object, 1},
        {"F2", "CLIENT.NOM", both, 0},
        {"", "", GetDLLString(15061, 1), 2},
    };
    for (const Case& c : cases) {
        // The filter dialog opens from inside the script of the views dialog. Its own script is
        // therefore registered first, and the driver tells the two apart by their dialog ids.
        driver.OnDialog(CDialogChoixFiltre::IDD, [&](CDialog& d) {
            // An empty family in the table is entered as string 10100, the text the box displays
            // when there is no family criterion.
            d.SetDlgItemText(CDialogChoixFiltre::IDC_FAMILY, *c.family ? CString(c.family) : CString(GetDLLString(10100, 1)));
            if (*c.object) {
                CUiTestDriver::Click(d, CDialogChoixFiltre::IDC_PROPERTY);
                auto& objects = *DYNAMIC_DOWNCAST(CFilterTreeListBox, d.GetDlgItem(CDialogChoixFiltre::IDC_OBJECTS));
                // The tree starts collapsed, so the single line is the owner CLIENT. Its
                // properties get lines of their own only after Expand.
                ASSERT_EQ(objects.GetCount(), 1);
                objects.Expand(0);
                // The count is read after the expansion and the line is found by its qualified
                // text, so the test does not depend on the order of the properties.
                for (int line = 0; line < objects.GetCount(); ++line)
                    if (static_cast<CFilterTreeLine*>(TreeRecordAt(objects, line))->text == c.object)
                        objects.SetCurSel(line);
            }
            CUiTestDriver::Click(d, IDOK);
        });
        RunCommand([&](CDialog& d) {
            CUiTestDriver::Click(d, V::IDC_FILTER);
            // The family and the object are streamed into the failure text because the same two
            // checks run for all the rows of the table.
            EXPECT_EQ(d.GetWindowText(), c.caption) << c.family << c.object;
            EXPECT_EQ(ListOf(d, V::IDC_VIEWS).GetCount(), c.shown) << c.family << c.object;
            CUiTestDriver::Click(d, IDCANCEL);
        });
    }
}

TEST_F(ExternalViewsTest, LooksAsReviewed)
{
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    CVueExterne* a = View("CLIENTS", "Ventes");
    a->SetAnnotation("note");
    a->SetText("texte");
    a->SetAlias("V_CLI");
    View("COMMANDES", "Ventes");
    View("STOCKS", "Logistique");
    RunCommand([&](CDialog& d) {
        std::string why;
        // Compared before anything is clicked, so the reference picture shows the dialog as it
        // opens, with no view selected. `why` carries the explanation of a mismatch into the test
        // output.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-22010.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

// --- Filter dialog ---------------------------------------------------------------------------------

TEST_F(ExternalViewsTest, FilterOffersOwnersWithItemsAndReselectsTheFilter)
{
    vtest::ConceptualBuilder build{*doc};
    build.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    // An entity without properties, there to show that it gets no line in the tree.
    build.Entity("VIDE", {});
    CRelation* relation = build.Relation("CLIENT");
    build.Property(relation, "DATE");
    CStringArray families;
    families.Add("F1");

    CDialogChoixFiltre dialog(&parent, CDialogChoixFiltre::kFilterMode);
    // The dialog is given pointers to the families and the model, so both must stay alive until
    // DoModal has returned.
    dialog.items = &families;
    dialog.model = doc.get();
    dialog.family = "F1";
    // Kind 4 goes with a qualified property name, as in FindObject(4, "CLIENT.NOM") elsewhere;
    // kind 1 goes with the bare name of an owner.
    dialog.filterKind = 4;
    dialog.filterName = "CLIENT.DATE";
    driver.OnDialog(CDialogChoixFiltre::IDD, [&](CDialog& d) {
        auto& objects = *DYNAMIC_DOWNCAST(CFilterTreeListBox, d.GetDlgItem(CDialogChoixFiltre::IDC_OBJECTS));
        // One owner for the entity and the relation; VIDE has no line.
        EXPECT_EQ(objects.m_itemsByName.size(), 1u);
        // Owners are merged by name: the entity CLIENT brings NUM_CLIENT and NOM, the relation
        // CLIENT brings DATE, which makes 3 items under one key.
        EXPECT_EQ(objects.m_itemsByName["CLIENT"].size(), 3u);
        // The filter points to a property, whose line is hidden while its owner is collapsed.
        // Finding it selected shows that the dialog expanded the owner first.
        const int selected = objects.GetCurSel();
        ASSERT_GE(selected, 0);
        EXPECT_EQ(static_cast<CFilterTreeLine*>(TreeRecordAt(objects, selected))->text, CString("CLIENT.DATE"));
        EXPECT_EQ(d.GetDlgItemText(CDialogChoixFiltre::IDC_FAMILY), CString("F1"));
        // The owner line turns the property filter into an entity filter.
        objects.SetCurSel(0);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Choosing the owner line changes both parts of the filter together, the kind from 4 to 1 and
    // the name from "CLIENT.DATE" to "CLIENT". The family is left as it was.
    EXPECT_EQ(dialog.filterKind, 1);
    EXPECT_EQ(dialog.filterName, CString("CLIENT"));
    EXPECT_EQ(dialog.family, CString("F1"));

    // "Aucun" clears everything.
    CDialogChoixFiltre again(&parent, CDialogChoixFiltre::kFilterMode);
    again.items = &families;
    again.model = doc.get();
    again.family = dialog.family;
    again.filterKind = dialog.filterKind;
    again.filterName = dialog.filterName;
    driver.OnDialog(CDialogChoixFiltre::IDD, [&](CDialog& d) {
        auto& objects = *DYNAMIC_DOWNCAST(CFilterTreeListBox, d.GetDlgItem(CDialogChoixFiltre::IDC_OBJECTS));
        EXPECT_EQ(objects.GetCurSel(), 0);
        CUiTestDriver::Click(d, CDialogChoixFiltre::IDC_NONE);
        // The box displays a text for "no family", but the field given back is empty. The
        // displayed string must not leak into the filter.
        EXPECT_EQ(d.GetDlgItemText(CDialogChoixFiltre::IDC_FAMILY), GetDLLString(10100, 1));
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(again.DoModal(), IDOK);
    // -1 is the kind that means no object criterion, and it goes with an empty name.
    EXPECT_EQ(again.filterKind, -1);
    EXPECT_TRUE(again.filterName.IsEmpty());
    EXPECT_TRUE(again.family.IsEmpty());
}

TEST(ExternalViewModelChoice, OkWithoutSelectionGivesNoIndex)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CStringArray paths;
    // In this mode `items` holds model paths, where the filter mode expects families.
    paths.Add("/m/a.mcd");
    paths.Add("/m/b.mlr");
    CDialogChoixFiltre dialog(nullptr, CDialogChoixFiltre::kModelChoiceMode);
    dialog.items = &paths;
    driver.OnDialog(CDialogChoixFiltre::IDD, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), GetDLLString(10128, 1));
        // Both modes share one dialog template, so the controls of the filter mode have to be
        // hidden here.
        EXPECT_FALSE(d.GetDlgItem(CDialogChoixFiltre::IDC_OBJECTS)->IsWindowVisible());
        EXPECT_EQ(ListOf(d, CDialogChoixFiltre::IDC_MODELS).GetCount(), 2);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // OK is accepted without a selection, so a caller must test for -1 before using the index on
    // its list of paths.
    EXPECT_EQ(dialog.chosenIndex, -1);
    driver.OnDialog(CDialogChoixFiltre::IDD, [&](CDialog& d) {
        CListBox& list = ListOf(d, CDialogChoixFiltre::IDC_MODELS);
        // The lines show display names and not paths, so the expected line is looked up through
        // the same conversion.
        list.SetCurSel(list.FindStringExact(-1, GetWorkspaceProject().GetModelDisplayName("/m/b.mlr", TRUE)));
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // 1 is the position of "/m/b.mlr" in `paths`.
    EXPECT_EQ(dialog.chosenIndex, 1);
}

// --- Import ------------------------------------------------------------------------------------------

struct ImportModels {
    // The kinds are parameters because the import treats names and aliases differently when a
    // logical model feeds a conceptual one.
    ImportModels(WORD sourceKind, WORD targetKind)
    {
        source.SetModelKind(sourceKind);
        target.SetModelKind(targetKind);
        source.SetInteractive(FALSE);
        target.SetInteractive(FALSE);
    }
    // Adds a bare view to any model; the association tests use it as well.
    static CVueExterne* Add(CMessageDoc& doc, const char* name, const char* alias = "")
    {
        auto* v = new CVueExterne;
        v->SetName(name);
        v->SetAlias(alias);
        doc.AddObject(v);
        return v;
    }
    // Runs the view import with every candidate selected.
    INT_PTR ImportAll(CUiTestDriver& driver)
    {
        CDialogImportVuesExternes dialog(&target, CDialogImportVuesExternes::kViewImport);
        dialog.sourceModel = &source;
        driver.OnDialog(CDialogImportVuesExternes::IDD, [](CDialog& d) {
            CListBox& list = ListOf(d, CDialogImportVuesExternes::IDC_CANDIDATES);
            // Nothing is selected at first, so there is nothing to import and OK must be disabled.
            EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
            for (int line = 0; line < list.GetCount(); ++line)
                list.SetSel(line, TRUE);
            // Sent once after the whole loop, so the dialog sees the final selection and not each
            // step towards it.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogImportVuesExternes::IDC_CANDIDATES, LBN_SELCHANGE), 0);
            EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
            // The composition list describes a single candidate. With several selected it must be
            // empty; the test that imports one view skips this check.
            if (list.GetCount() > 1) {
                EXPECT_EQ(ListOf(d, CDialogImportVuesExternes::IDC_COMPOSITION).GetCount(), 0);
            }
            CUiTestDriver::Click(d, IDOK);
        });
        return dialog.DoModal();
    }
    CMessageDoc source;
    CMessageDoc target;
};

TEST(ExternalViewImport, NoKeepsTheExistingViewAndCancelKeepsEarlierImports)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    ImportModels models(CMessageDoc::kConceptual, CMessageDoc::kConceptual);
    vtest::ConceptualBuilder build{models.source};
    build.Entity("CLIENT", {"NUM_CLIENT"});
    CVueExterne* a = ImportModels::Add(models.source, "A");
    // Only the source model has CLIENT. The import therefore has to bring the property over along
    // with the view that refers to it.
    CDataItem* number = DYNAMIC_DOWNCAST(CDataItem, models.source.FindObject(4, "CLIENT.NUM_CLIENT"));
    a->AddEntry(-1, number, "1,1");
    number->InsertExternalView(-1, a);
    ImportModels::Add(models.source, "B");
    ImportModels::Add(models.source, "C");
    CVueExterne* existingB = ImportModels::Add(models.target, "B");
    // The label marks the existing view: if the import overwrote "B" in spite of the No, this text
    // would be lost.
    existingB->SetLibelle("gardée");
    CVueExterne* existingC = ImportModels::Add(models.target, "C");

    // "B" asks: No keeps it; "C" asks: Cancel stops there; "A" was copied before.
    std::vector<int> answers{IDNO, IDCANCEL};
    // Each message box takes the next answer from the front, so the vector must hold one answer
    // for every question expected: IDNO for "B", then IDCANCEL for "C".
    driver.AnswerMessageBoxes([&](const MessageBoxRequest&) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    // The answer is IDOK although the last question was cancelled, since "A" is already in the
    // target by then.
    ASSERT_EQ(models.ImportAll(driver), IDOK);
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    CString question;
    question.Format(AfxLoadString(267), "B");
    EXPECT_EQ(driver.MessageBoxes().front().text, question);
    auto* copied = DYNAMIC_DOWNCAST(CVueExterne, models.target.FindObject(CVueExterne::kTypeCode, "A"));
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->GetEntryCount(), 1);
    EXPECT_EQ(copied->GetEntryAt(0)->GetRepeatText(), CString("1,1"));
    // The entry must refer to the target's own property. Keeping the source's object would tie the
    // target to another document's lifetime.
    EXPECT_EQ(copied->GetEntryAt(0)->GetObject()->GetDocument(), &models.target);
    EXPECT_EQ(existingB->GetLibelle(), CString("gardée"));
    // The same pointer as before the import: the view "C" was neither replaced nor duplicated.
    EXPECT_EQ(models.target.FindObject(CVueExterne::kTypeCode, "C"), existingC);
}

TEST(ExternalViewImport, AnAliasedViewFromALogicalModelLandsUnderItsAlias)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    ImportModels models(CMessageDoc::kLogical, CMessageDoc::kConceptual);
    ImportModels::Add(models.source, "V_CLI", "CLIENTS");
    ASSERT_EQ(models.ImportAll(driver), IDOK);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    // Name and alias change places on the way from logical to conceptual: "V_CLI" with alias
    // "CLIENTS" arrives as "CLIENTS" with alias "V_CLI". Nothing may remain under the old name.
    EXPECT_EQ(models.target.FindObject(CVueExterne::kTypeCode, "V_CLI"), nullptr);
    auto* copy = models.target.FindObject(CVueExterne::kTypeCode, "CLIENTS");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAlias(), CString("V_CLI"));
}

TEST(ExternalViewImport, AGroupAlreadyInTheViewIsRefreshedNotAddedTwice)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    ImportModels models(CMessageDoc::kConceptual, CMessageDoc::kConceptual);
    vtest::ConceptualBuilder source{models.source};
    source.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    vtest::ConceptualBuilder target{models.target};
    target.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    // Creates a group "G" with one member and links the two in both directions. It is used on both
    // models with different members, so the test can tell whose content the group ends up with.
    auto group = [](CMessageDoc& doc, const char* item) {
        auto* g = new CGroupe;
        g->SetName("G");
        doc.AddObject(g);
        auto* member = DYNAMIC_DOWNCAST(CDataItem, doc.FindObject(4, item));
        g->InsertItem(-1, member, "0,1");
        member->InsertGroup(-1, g);
        return g;
    };
    group(models.source, "CLIENT.NOM");
    CGroupe* old = group(models.target, "CLIENT.NUM_CLIENT");
    CVueExterne* view = ImportModels::Add(models.target, "V");
    // The target view already contains its own "G", which is the situation that could produce a
    // second entry.
    view->AddEntry(-1, old, "0,1");
    old->InsertExternalView(-1, view);

    CDialogImportVuesExternes dialog(&models.target, CDialogImportVuesExternes::kGroupImport);
    dialog.sourceModel = &models.source;
    dialog.targetView = view;
    driver.OnDialog(CDialogImportVuesExternes::IDD, [](CDialog& d) {
        CString caption;
        caption.Format(GetDLLString(10095, 1), "V");
        EXPECT_EQ(d.GetWindowText(), caption);
        ListOf(d, CDialogImportVuesExternes::IDC_CANDIDATES).SetSel(0, TRUE);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogImportVuesExternes::IDC_CANDIDATES, LBN_SELCHANGE), 0);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The view still has one entry, and the group one member: NUM_CLIENT was replaced by NOM
    // rather than joined by it. The member is the target's NOM, not the source's.
    EXPECT_EQ(view->GetEntryCount(), 1);
    ASSERT_EQ(old->GetEntryCount(), 1);
    EXPECT_EQ(old->GetEntryAt(0)->GetObject(), models.target.FindObject(4, "CLIENT.NOM"));
}

// --- Association -------------------------------------------------------------------------------------

class ExternalViewAssociationTest : public ::testing::Test {
protected:
    // Registers three models with the project. "V" exists in both conceptual models and is
    // therefore ambiguous by name alone; "W" exists in only one. The message in the processing
    // model is the object to be associated.
    void SetUp() override
    {
        for (auto [doc, path, kind] : {std::tuple{&first, "/m/ventes.mcd", CMessageDoc::kConceptual},
                                       std::tuple{&second, "/m/achats.mcd", CMessageDoc::kConceptual},
                                       std::tuple{&processing, "/m/flux.mga", CMessageDoc::kProcessing}}) {
            doc->SetModelKind(kind);
            doc->SetInteractive(FALSE);
            doc->SetPathName(path);
            project.AddModelHeader(doc->GetHeader());
        }
        ImportModels::Add(first, "V");
        ImportModels::Add(second, "V");
        ImportModels::Add(first, "W");
        message = new CMessage;
        message->SetName("M");
        processing.AddObject(message);
    }
    // The workspace project is shared and outlives the fixture, while the documents are its
    // members. Their headers must be removed before the documents are destroyed, or the project
    // would keep dangling pointers.
    void TearDown() override
    {
        for (CMessageDoc* doc : {&first, &second, &processing})
            project.RemoveModelHeader(doc->GetHeader());
    }
    // Without a path this finds the line of the view itself; with a path it finds the line of that
    // view for one particular model.
    static int LineOf(CModelTreeListBox& list, const CString& name, const CString& path = CString())
    {
        return list.FindLine(name, path);
    }

    // The order matters: the settings are isolated before the initialiser of `project` asks for
    // the workspace project.
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CProject& project = GetWorkspaceProject();
    CMessageDoc first, second, processing;
    CMessage* message = nullptr;
};

TEST_F(ExternalViewAssociationTest, AViewOfTwoModelsNeedsItsModelLineBeforeAssociating)
{
    driver.OnDialog(CDialogAssociationVueExterne::IDD, [&](CDialog& d) {
        auto& list = *DYNAMIC_DOWNCAST(CModelTreeListBox, d.GetDlgItem(CDialogAssociationVueExterne::IDC_VIEWS));
        // The message has no reference yet, so no line is selected and there is nothing to detach.
        EXPECT_EQ(list.GetCurSel(), -1);
        EXPECT_FALSE(d.GetDlgItem(CDialogAssociationVueExterne::IDC_DETACH)->IsWindowEnabled());
        const int v = LineOf(list, "V");
        list.SetCurSel(v);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogAssociationVueExterne::IDC_VIEWS, LBN_SELCHANGE), 0);
        // The line "V" stands for two models at once. It does not say which one is meant, so
        // neither OK nor the composition is available on it.
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CDialogAssociationVueExterne::IDC_COMPOSITION)->IsWindowEnabled());
        // A double click must not get round the disabled OK. The dialog has to remain open, as the
        // following steps go on using it.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogAssociationVueExterne::IDC_VIEWS, LBN_DBLCLK), 0);
        list.SetCurSel(LineOf(list, "V", "/m/achats.mcd"));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogAssociationVueExterne::IDC_VIEWS, LBN_SELCHANGE), 0);
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogAssociationVueExterne(message).DoModal();
    CString path, name;
    // The stored reference is the pair of path and name; the name "V" alone would not separate
    // ventes.mcd from achats.mcd.
    ASSERT_TRUE(project.GetReferenceObject(message, path, name));
    EXPECT_EQ(name, CString("V"));
    EXPECT_EQ(path, CString("/m/achats.mcd"));

    // Opening again selects the reference; "&Détacher" clears it and closes.
    driver.OnDialog(CDialogAssociationVueExterne::IDD, [&](CDialog& d) {
        auto& list = *DYNAMIC_DOWNCAST(CModelTreeListBox, d.GetDlgItem(CDialogAssociationVueExterne::IDC_VIEWS));
        EXPECT_EQ(list.GetCurSel(), LineOf(list, "V", "/m/achats.mcd"));
        EXPECT_TRUE(d.GetDlgItem(CDialogAssociationVueExterne::IDC_DETACH)->IsWindowEnabled());
        CUiTestDriver::Click(d, CDialogAssociationVueExterne::IDC_DETACH);
    });
    EXPECT_EQ(CDialogAssociationVueExterne(message).DoModal(), IDOK);
    EXPECT_FALSE(project.HasReferenceObject(message));
}

TEST_F(ExternalViewAssociationTest, AReferenceToAViewThatIsGoneStillShows)
{
    // "PERDUE" exists in neither model. The dialog must still list and select it, so that the user
    // can see what the message refers to.
    project.SetReferenceObject(message, "/m/ventes.mcd", "PERDUE");
    driver.OnDialog(CDialogAssociationVueExterne::IDD, [&](CDialog& d) {
        auto& list = *DYNAMIC_DOWNCAST(CModelTreeListBox, d.GetDlgItem(CDialogAssociationVueExterne::IDC_VIEWS));
        EXPECT_EQ(list.GetCurSel(), LineOf(list, "PERDUE", "/m/ventes.mcd"));
        // The additional line must not displace the views that really exist.
        EXPECT_GE(LineOf(list, "W"), 0);
        std::string why;
        const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-22015.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(CDialogAssociationVueExterne(message).DoModal(), IDCANCEL);
}

// --- Group dialogs -----------------------------------------------------------------------------------

TEST(GroupDialogs, DescriptionNeedsANameButSpacesAreOne)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDialogDescriptionGroupe dialog;
    dialog.name = "G";
    driver.OnDialog(CDialogDescriptionGroupe::IDD, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CDialogDescriptionGroupe::IDC_NAME), CString("G"));
        d.SetDlgItemText(CDialogDescriptionGroupe::IDC_NAME, "");
        CUiTestDriver::Click(d, IDOK);
        // An empty name is refused by a message and the dialog stays open for correction.
        EXPECT_TRUE(d.IsWindowVisible());
        d.SetDlgItemText(CDialogDescriptionGroupe::IDC_NAME, "  ");
        d.SetDlgItemText(CDialogDescriptionGroupe::IDC_DESCRIPTION, "ligne 1\r\nligne 2");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes().front().text, AfxLoadString(38094));
    // Two blanks count as a name and come back untouched, unlike the name of an external view,
    // which is trimmed.
    EXPECT_EQ(dialog.name, CString("  "));
    // Searching for the second line shows that the text is kept past the line break, without
    // fixing how the break itself is stored.
    EXPECT_NE(dialog.description.Find("ligne 2"), -1);
}

TEST(GroupDialogs, TreeGroupDeletionStartsWithTheGroupAlone)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // The first pass presses OK without touching the choice, so it also checks that the initial
    // state gives FALSE; the second selects the deletion with content.
    for (BOOL withContent : {FALSE, TRUE}) {
        CDialogSuppressionGroupeArbre dialog;
        driver.OnDialog(CDialogSuppressionGroupeArbre::IDD, [&](CDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(CDialogSuppressionGroupeArbre::IDC_GROUP_ONLY), BST_CHECKED);
            if (withContent)
                CUiTestDriver::Click(d, CDialogSuppressionGroupeArbre::IDC_WITH_CONTENT);
            CUiTestDriver::Click(d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.withContent, withContent);
    }
}

TEST(GroupDialogs, AttachSelectionChoices)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CStringList groups;
    groups.AddTail("G1");
    groups.AddTail("G2");
    using R = CDialogRattacherSelection;
    struct Case {
        const char* what;
        BOOL attachToView, groupOnly;
        std::function<void(CDialog&)> act;
        CString expected;
    };
    // The result is read from the group name alone: empty means attach to the view. Hence "G1"
    // followed by a click on the view choice gives "", and a name absent from `groups`, such as
    // "NOUVEAU", comes back as typed.
    const Case cases[] = {
        {"a new name", FALSE, FALSE, [](CDialog& d) { d.SetDlgItemText(R::IDC_GROUP, "NOUVEAU"); }, "NOUVEAU"},
        {"the view after a typed name", FALSE, FALSE,
         [](CDialog& d) {
             d.SetDlgItemText(R::IDC_GROUP, "G1");
             CUiTestDriver::Click(d, R::IDC_TO_VIEW);
         },
         ""},
        {"the view preset", TRUE, FALSE, [](CDialog&) {}, ""},
        {"group only", TRUE, TRUE,
         [](CDialog& d) {
             // `attachToView` is TRUE in this row as well, but `groupOnly` wins: the view choice
             // is disabled and the group choice is checked, with a caption of its own.
             EXPECT_FALSE(d.GetDlgItem(R::IDC_TO_VIEW)->IsWindowEnabled());
             EXPECT_EQ(d.IsDlgButtonChecked(R::IDC_TO_GROUP), BST_CHECKED);
             EXPECT_EQ(d.GetDlgItemText(R::IDC_TO_GROUP), GetDLLString(9047, 1));
             d.SetDlgItemText(R::IDC_GROUP, "G2");
         },
         "G2"},
    };
    for (const Case& c : cases) {
        // A new dialog for each row, so no choice or typed name carries over from the previous
        // one.
        R dialog;
        dialog.groupNames = &groups;
        dialog.attachToView = c.attachToView;
        dialog.groupOnly = c.groupOnly;
        driver.OnDialog(R::IDD, [&](CDialog& d) {
            c.act(d);
            CUiTestDriver::Click(d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.what;
        EXPECT_EQ(dialog.groupName, c.expected) << c.what;
    }
}

} // namespace

namespace {

TEST_F(ExternalViewsTest, FilterImportAndAttachLookAsReviewed)
{
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    vtest::ConceptualBuilder build{*doc};
    // Supplies the CLIENT entity whose NUM_CLIENT and NOM are used below.
    build.Orders();
    CVueExterne* a = View("CLIENTS", "Ventes");
    CDataItem* number = DYNAMIC_DOWNCAST(CDataItem, doc->FindObject(4, "CLIENT.NUM_CLIENT"));
    a->AddEntry(-1, number, "1,n");
    number->InsertExternalView(-1, a);
    View("STOCKS", "Logistique");

    CStringArray families;
    families.Add("Ventes");
    CDialogChoixFiltre filter(&parent, CDialogChoixFiltre::kFilterMode);
    filter.items = &families;
    filter.model = doc.get();
    filter.family = "Ventes";
    filter.filterKind = 4;
    filter.filterName = "CLIENT.NOM";
    driver.OnDialog(CDialogChoixFiltre::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-22014.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(filter.DoModal(), IDCANCEL);

    CMessageDoc target;
    target.SetModelKind(CMessageDoc::kConceptual);
    CDialogImportVuesExternes import(&target, CDialogImportVuesExternes::kViewImport, &parent);
    import.sourceModel = doc.get();
    driver.OnDialog(CDialogImportVuesExternes::IDD, [&](CDialog& d) {
        ListOf(d, CDialogImportVuesExternes::IDC_CANDIDATES).SetSel(0, TRUE);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogImportVuesExternes::IDC_CANDIDATES, LBN_SELCHANGE), 0);
        // With a single candidate selected its composition is shown: "CLIENTS" has the one entry
        // added above, whereas "STOCKS" has none.
        EXPECT_EQ(ListOf(d, CDialogImportVuesExternes::IDC_COMPOSITION).GetCount(), 1);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-22013.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(import.DoModal(), IDCANCEL);
    // Selecting a candidate and looking at its composition must leave the target untouched;
    // copying is left to OK.
    EXPECT_EQ(target.FindObject(CVueExterne::kTypeCode, "CLIENTS"), nullptr);

    CStringList groups;
    groups.AddTail("ADRESSE");
    CDialogRattacherSelection attach(&parent);
    attach.groupNames = &groups;
    attach.allowNewGroup = FALSE;
    driver.OnDialog(CDialogRattacherSelection::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-22011.png", 96, 60, &why)) << why;
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(CDialogRattacherSelection::IDC_GROUP));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCount(), 1);
        combo->SetCurSel(0);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(attach.DoModal(), IDOK);
    EXPECT_EQ(attach.groupName, CString("ADRESSE"));
}

} // namespace
