// The property and information list through its window: opened from an
// entity's figure in one undo block, creation and its refusals, Enter on an
// empty name, "Insérer" and "Copier" naming the next free number, the arrows
// over the working tree, "&Détacher" handing the links to a kept namesake,
// and the import of another model's informations.

#include "dialogs/conceptual/DialogProprietes.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/ViewerInformation.h"
#include "dialogs/dataitems/AttachDialogs.h"
#include "dialogs/dataitems/DialogControlesValeurs.h"
#include "dialogs/WindowConceptualDialogHost.h"
#include "dialogs/WindowDialogHost.h"
#include "dialogs/panes/InheritancePanes.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "document/UserTypes.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using D = CDialogProprietes;

// Returns a reference to a control that exists only while the dialog window does, and does not
// check the pointer, so it and the helpers built on it belong inside a scripted dialog callback.
CListBox& List(CDialog& d) { return *static_cast<CListBox*>(d.GetDlgItem(D::IDC_LIST)); }

// Reads the item behind each row instead of the painted text, so indentation or sorting marks
// cannot disturb a comparison. The price is that composition stays invisible: with P3 inside P2
// the result is still P1, P2, P3, P4, and the level or parent must be checked separately.
std::vector<std::string> Lines(CDialog& d)
{
    std::vector<std::string> names;
    for (int line = 0; line < List(d).GetCount(); ++line)
        names.push_back(static_cast<CDataItem*>(List(d).GetItemDataPtr(line))->ShortName().GetString());
    return names;
}

// Puts the list in a known selection state and then makes the dialog react to it. Lines are
// zero-based, and an empty list of lines would leave nothing selected.
void Select(CDialog& d, std::initializer_list<int> lines)
{
    // In a multiple-selection list, index -1 addresses every line, so the previous selection is
    // dropped before the new one is built.
    List(d).SetSel(-1, FALSE);
    for (int line : lines)
        List(d).SetSel(line, TRUE);
    // As in Win32, SetSel from code raises no notification. Without this message the dialog would
    // keep the fields and button states of the former selection.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_LIST, LBN_SELCHANGE));
}

// What a name reads in the model's own text.
std::string W(const char* utf8) { return CString(utf8).GetString(); }

// IsWindowVisible also depends on the parent windows, so this answers TRUE only while the dialog
// itself is on screen.
BOOL Shown(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowVisible(); }
BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
UINT GetCheck(CDialog& d, UINT id) { return d.IsDlgButtonChecked(static_cast<int>(id)); }

// A figure that counts how often it is told to redraw.
class CountingFigure : public CViewerMessageObject {
public:
    // Does not call the base class: the count is the whole effect, and no drawing surface is
    // needed.
    void Invalidate() override { ++invalidations; }
    int invalidations = 0;
};

// CLIENT (NUM_CLIENT, NOM) of a conceptual model, shown in a sub-model.
class PropertyListDialogTest : public ::testing::Test {
protected:
    // Builds the style tables, then the sub-model, then the entity and its figure, as each step
    // uses the one before. A failed ASSERT here makes gtest skip the test body, so tests may use
    // `figure` without checking it.
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc.SetModelKind(CMessageDoc::kConceptual);
        doc.SetInteractive(FALSE);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
        client = build.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
        // AddFigure returns a more general type; the cast gives null if the entity were shown by
        // another kind of figure, which the next line catches.
        figure = dynamic_cast<CViewerConceptualData*>(sub->AddFigure(client, FALSE));
        ASSERT_NE(figure, nullptr);
        figure->SetRect(100, 50, 200, 120);
    }

    // CLIENT specialised into CLIENT_PRO.
    CHeritageSurEntite* SpecialiseClient()
    {
        CEntite* specific = build.Entity("CLIENT_PRO", {}, {"SIRET"});
        auto* made = new CHeritageSurEntite;
        doc.AddObject(made);
        // Both ends are cast to the common base so that the two pairs have the same type, which
        // the braced list needs in order to be iterated.
        for (auto [end, isGeneric] : {std::pair{static_cast<CConceptualData*>(client), TRUE},
                                      std::pair{static_cast<CConceptualData*>(specific), FALSE}}) {
            CMessageObject* leg = new CPatteHeritage;
            BOOL reuse = FALSE;
            ConnectLink(leg, made, end, reuse);
            // Only the leg towards CLIENT gets the flag; the pane test then asserts that
            // GetGenericObject gives CLIENT before it relies on the direction.
            if (isGeneric)
                static_cast<CMessageLink*>(leg)->SetSecondFlag(1);
        }
        return made;
    }

    // Walks the model, not the window, so it shows what the dialog really wrote. GetNextProperty
    // moves `position` on and a negative value ends the walk. Components are listed along with
    // top-level properties, in one flat sequence.
    std::vector<std::string> Properties(CConceptualData* owner) const
    {
        std::vector<std::string> names;
        for (int position = owner->GetFirstPropertyPos(); position >= 0;)
            names.push_back(static_cast<CDataItem*>(owner->GetNextProperty(position))->ShortName().GetString());
        return names;
    }
    std::vector<std::string> Informations() const
    {
        std::vector<std::string> names;
        // The position drives the loop and the returned object does not: a null entry is skipped
        // without ending the walk.
        for (int position = doc.GetFirstInformationPosition(); position >= 0;)
            if (CMessageObject* information = doc.GetNextInformation(position))
                names.push_back(information->GetName().GetString());
        return names;
    }
    // Sets name and alias before the object enters the model, and returns the pointer so that a
    // test can add values or compare identity later.
    CInformation* AddInformation(CMessageDoc& model, const char* name, const char* alias = "")
    {
        auto* information = new CInformation;
        information->SetName(name);
        information->SetAlias(alias);
        model.AddObject(information);
        return information;
    }
    // The dialog on the model's informations; `act` works in it and ends it.
    INT_PTR RunInformations(std::function<void(CDialog&)> act, D** opened = nullptr)
    {
        // The callback must be registered before DoModal, which does not return until the dialog
        // has ended; a callback that leaves it open would block the test here.
        driver.OnDialog(D::IDD, std::move(act));
        // No SetOwner call follows, and that is what makes the dialog list the model's
        // informations in place of an entity's properties.
        D dialog(nullptr, nullptr, &doc);
        if (opened)
            *opened = &dialog;
        return dialog.DoModal();
    }

    // Members are built in this order and destroyed in reverse, so the settings, application and
    // style tables exist before the document and outlive it.
    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    CWindowDialogHosts hosts;
    CWindowConceptualDialogHost host;
    CUiTestDriver driver;
    CMessageDoc doc;
    // Takes `doc` in its initialiser and so must stay declared below it.
    vtest::ConceptualBuilder build{doc};
    // This and the two pointers below refer to objects placed in the document by SetUp; the
    // fixture does not delete them.
    CVuePartielle* sub = nullptr;
    CEntite* client = nullptr;
    CViewerConceptualData* figure = nullptr;
};

} // namespace

// Drives one long session from the figure: create, a refused duplicate, the state of a selected
// identifier, then Enter on a blank name. The model and the undo history are checked after the
// window has closed.
TEST_F(PropertyListDialogTest, CreatesFromTheEntityFigureInOneUndoBlockAndEnterOnAnEmptyNameCloses)
{
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    // The expectations in the callback run only if the dialog opens; this flag turns a dialog that
    // never appeared into a failure.
    bool shown = false;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        shown = true;
        EXPECT_EQ(d.GetWindowText(), CString("Propriétés de l'entité : CLIENT"));
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"NUM_CLIENT", "NOM"}));
        EXPECT_FALSE(Shown(d, D::IDC_DISPLAYED));
        EXPECT_FALSE(Shown(d, D::IDC_IMPORT));
        EXPECT_TRUE(Shown(d, D::IDC_IDENTIFIER) && Enabled(d, D::IDC_IDENTIFIER)) << "an entity's properties";
        EXPECT_TRUE(Shown(d, D::IDC_DISPLAY)) << "opened from the figure";
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(D::IDC_DISPLAY))->GetCount(), 3);
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL), CString("Annuler"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_COUNT), CString("2"));
        // With no line selected Enter means Create, and Modify is disabled. The roles are
        // exchanged once a line is selected, as checked further down.
        EXPECT_EQ(LOWORD(d.GetDefID()), static_cast<WORD>(D::IDC_CREATE));
        EXPECT_FALSE(Enabled(d, D::IDC_MODIFY));

        d.SetDlgItemText(D::IDC_NAME, "ADRESSE");
        // The type commands run parallel to the type codes: offset 1 gives 366, shown as "AV", and
        // in the tests below offset 5 gives 370 and offset 7 gives 372.
        d.SendMessage(WM_COMMAND, D::kFirstTypeCommand + 1); // "AV"
        EXPECT_EQ(d.GetDlgItemText(D::IDC_TYPE_LABEL), CString("AV"));
        d.SetDlgItemText(D::IDC_LENGTH, "40");
        CUiTestDriver::Click(d, D::IDC_CREATE);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"NUM_CLIENT", "NOM", "ADRESSE"}));
        // The button goes from "Annuler" to "Fermer" after the first change, since what was
        // created is already in the model and closing does not take it back.
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL), CString("Fermer"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), CString("")) << "the fields are cleared";

        // Names are compared without regard to case, so "nom" collides with NOM. The refusal shows
        // the one message box that is checked after the dialog.
        d.SetDlgItemText(D::IDC_NAME, "nom");
        CUiTestDriver::Click(d, D::IDC_CREATE);
        EXPECT_EQ(List(d).GetCount(), 3) << "a name taken in another case is refused";

        Select(d, {0});
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), CString("NUM_CLIENT"));
        EXPECT_EQ(GetCheck(d, D::IDC_IDENTIFIER), BST_CHECKED);
        // The check box is locked because the identifier already implies the value; the user
        // cannot choose it separately.
        EXPECT_FALSE(Enabled(d, D::IDC_MANDATORY)) << "an identifier is mandatory";
        EXPECT_FALSE(Enabled(d, D::IDC_CREATE));
        EXPECT_EQ(LOWORD(d.GetDefID()), static_cast<WORD>(D::IDC_MODIFY));

        // Clearing drops the selection, so Enter would normally create again. A name of spaces
        // counts as empty, and Enter then closes the window: nothing else in this callback ends
        // it, so OpenEditor returning is itself part of the check.
        CUiTestDriver::Click(d, D::IDC_CLEAR);
        d.SetDlgItemText(D::IDC_NAME, "  ");
        CUiTestDriver::SendKey(d, VK_RETURN);
    });
    figure->OpenEditor(nullptr, -1);
    ASSERT_TRUE(shown);
    // One box for the whole session: the refused "nom" caused it, and Enter on the blank name
    // added none.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(1026));
    EXPECT_EQ(Properties(client), (std::vector<std::string>{"NUM_CLIENT", "NOM", "ADRESSE"}));
    // Properties are looked up by type code and full name, the owner's name and a dot in front; an
    // information has its bare name.
    auto* address = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "CLIENT.ADRESSE"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->GetDataType(), 366u);
    EXPECT_EQ(address->GetLength(), 40);
    EXPECT_EQ(address->GetOwner(), client);
    EXPECT_NE(figure->FindItemFigure(address), nullptr) << "the figure shows the new row";

    // The figure opened the block around the dialog. A single Undo must therefore take ADRESSE out
    // of both the entity and the name lookup.
    ASSERT_NE(doc.GetUndoBlock(), nullptr);
    EXPECT_EQ(doc.GetUndoBlock()->GetLabel(), D::kPropertiesUndo);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Properties(client), (std::vector<std::string>{"NUM_CLIENT", "NOM"}));
    EXPECT_EQ(doc.FindObject(CPropriete::kTypeCode, "CLIENT.ADRESSE"), nullptr);
}

// Checks two ways of adding a line above the selected one, first in an entity's properties and
// then among informations, and what each carries over.
TEST_F(PropertyListDialogTest, InsertAndCopyTakeTheNextFreeNumberAboveTheSelectedLine)
{
    // Numbers 1 and 2 are both taken, so the next free one is 3, even though the new line lands
    // between them.
    CEntite* entity = build.Entity("E", {}, {"Propriété1", "Propriété2"});
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {1});
        // The Insert key as the list reports it.
        d.SendMessage(WM_KEYDOWN, D::IDC_LIST, 0x2D);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{W("Propriété1"), W("Propriété3"), W("Propriété2")}));
        // The new item takes index 1, the place of the selected line, and pushes Propriété2 down
        // to index 2.
        EXPECT_EQ(List(d).GetSel(1), 1) << "the new line is selected";
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(entity, nullptr);
    // The window was closed with the cancel button, but a change was made, so DoModal reports
    // IDOK. Callers can rely on the result to know whether the model changed.
    EXPECT_EQ(dialog.DoModal(), IDOK) << "closing after a change";
    EXPECT_EQ(Properties(entity), (std::vector<std::string>{W("Propriété1"), W("Propriété3"), W("Propriété2")}));
    // The list of created items outlives the window: it belongs to the dialog object, which is
    // still in scope here.
    ASSERT_EQ(dialog.m_createdItems.GetCount(), 1);
    EXPECT_EQ(static_cast<CDataItem*>(dialog.m_createdItems.GetHead())->GetName(), CString("E.Propriété3"));

    // "Copier" in the informations list: the copy comes above with the values.
    CInformation* code = AddInformation(doc, "CODE");
    // Type, length, format and two coded values are set so that the copy can be compared field by
    // field.
    code->SetDataType(365);
    code->SetLength(3);
    code->SetFormat("XXX");
    code->AddCodedValue(new CValeurCodee("A", "Actif"));
    code->AddCodedValue(new CValeurCodee("I", "Inactif"));
    AddInformation(doc, "LIBELLE");
    RunInformations([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Liste des Informations"));
        // Identifier, mandatory, detach and history have no use without an owner, so these
        // controls are hidden here, not just disabled.
        for (UINT id : {D::IDC_IDENTIFIER, D::IDC_MANDATORY, D::IDC_DETACH, D::IDC_HISTORY})
            EXPECT_FALSE(Shown(d, id)) << id;
        Select(d, {0});
        d.SendMessage(WM_COMMAND, D::kCopyCommand);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"CODE1", "CODE", "LIBELLE"}));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(Informations(), (std::vector<std::string>{"CODE1", "CODE", "LIBELLE"}));
    auto* copy = dynamic_cast<CDataItem*>(doc.FindObject(CInformation::kTypeCode, "CODE1"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDataType(), 365u);
    EXPECT_EQ(copy->GetLength(), 3);
    EXPECT_EQ(copy->GetFormat(), CString("XXX"));
    // The tail is the second value added, so finding "Inactif" there shows that the order was
    // copied as well as the count.
    const CObList& values = copy->GetCodedValueList();
    ASSERT_EQ(values.GetCount(), 2);
    EXPECT_EQ(static_cast<CValeurCodee*>(values.GetTail())->GetMeaning(), CString("Inactif"));
    // Guards against a copy that moves or shares the values: the source must still hold both after
    // CODE1 has its own.
    EXPECT_EQ(code->GetCodedValueList().GetCount(), 2) << "the copied item keeps its own";
}

// Moves lines up and down, makes one a component and takes it out again, so that the end state
// equals the start and any leftover parent or level would show.
TEST_F(PropertyListDialogTest, ArrowsMoveAndComposeTheSelectedLines)
{
    CEntite* entity = build.Entity("E", {}, {"P1", "P2", "P3", "P4"});
    // Looks the item up afresh on each call, so it reflects the model at that moment; an unknown
    // name gives null.
    const auto item = [&](const char* name) {
        return dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, CString("E.") + name));
    };
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {0});
        // The first line has no room above it. The order stays, but the click still counts as a
        // change for the closing button.
        CUiTestDriver::Click(d, D::IDC_UP);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL), CString("Fermer")) << "nothing moved, yet changed";
        Select(d, {1, 2});
        // The block P2, P3 moves down one place as a whole, which means P4 jumps over it: P1, P2,
        // P3, P4 becomes P1, P4, P2, P3.
        CUiTestDriver::Click(d, D::IDC_DOWN);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"P1", "P4", "P2", "P3"}));
        // GetSel gives 1 for a selected line, so a sum of 2 means both. The next step depends on
        // it, as it moves the same lines back without selecting them again.
        EXPECT_EQ(List(d).GetSel(2) + List(d).GetSel(3), 2) << "the moved lines stay selected";
        // A held arrow reports each step as a release with its id.
        d.SendMessage(WM_LBUTTONUP, D::IDC_UP, 0);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));

        // P3 becomes a component of P2, the line above. A component follows its composite, so the
        // sequence of names does not change.
        Select(d, {2});
        CUiTestDriver::Click(d, D::IDC_IN);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
        Select(d, {1});
        // The visible proof that P2 now has a component: its own length gives way to the computed
        // control.
        EXPECT_TRUE(Shown(d, D::IDC_COMPUTED)) << "a composed item";
        EXPECT_FALSE(Shown(d, D::IDC_LENGTH));
        Select(d, {2});
        // Undoes the composition; the checks after the dialog expect P3 with no parent and at
        // level 0.
        CUiTestDriver::Click(d, D::IDC_OUT);
        Select(d, {1, 2});
        // While the list is sorted both arrows are off, even with two movable lines selected.
        CUiTestDriver::Click(d, D::IDC_SORTED);
        EXPECT_FALSE(Enabled(d, D::IDC_UP));
        EXPECT_FALSE(Enabled(d, D::IDC_DOWN));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(entity, nullptr);
    dialog.DoModal();
    EXPECT_EQ(Properties(entity), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(item("P3")->GetParent(), nullptr) << "out again";
    EXPECT_EQ(item("P3")->GetLevel(), 0);
    EXPECT_EQ(item("P2")->GetComponentCount(), 0);
}

// Applies the compose button to a line that cannot move in and to one that can, then reads parents
// and levels from the model.
TEST_F(PropertyListDialogTest, ComposingMakesTheLineAComponentOfTheOneAbove)
{
    CEntite* entity = build.Entity("E", {}, {"P1", "P2", "P3"});
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {0});
        CUiTestDriver::Click(d, D::IDC_IN);
        Select(d, {2});
        CUiTestDriver::Click(d, D::IDC_IN);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(entity, nullptr);
    dialog.DoModal();
    auto* p2 = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "E.P2"));
    auto* p3 = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "E.P3"));
    EXPECT_EQ(p3->GetParent(), p2);
    EXPECT_EQ(p3->GetLevel(), 1);
    EXPECT_EQ(dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "E.P1"))->GetLevel(), 0)
        << "the first line has nothing above to join";
    // The composed P3 is still one of the entity's properties and keeps its position; composition
    // only adds the parent and the level.
    EXPECT_EQ(Properties(entity), (std::vector<std::string>{"P1", "P2", "P3"}));
}

// Detaches two properties that belong to a group: CODE has an information of the same name and
// LIBELLE has none, so the two outcomes are seen in one run.
TEST_F(PropertyListDialogTest, DetachWithoutReplaceGivesTheLinksToTheKeptInformation)
{
    CEntite* entity = build.Entity("E", {}, {"CODE", "LIBELLE"});
    auto* code = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "E.CODE"));
    auto* label = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "E.LIBELLE"));
    CInformation* kept = AddInformation(doc, "CODE", "KEPT");
    auto* group = new CGroupe;
    group->SetName("G");
    doc.AddObject(group);
    // Membership is recorded on both sides, in the group and in the item. Both must be set, as the
    // detachment has to carry over both, and both are checked for the kept item.
    for (CDataItem* member : {code, label}) {
        group->InsertItem(-1, member, "0,1");
        member->InsertGroup(-1, group);
    }
    // Taken as a value beforehand, to show afterwards that the kept information has the same
    // identity and not just the same name.
    const LONG keptId = kept->GetId();
    // Detach opens this second dialog from within the first. Callbacks are matched by dialog id,
    // so it can be registered before the outer one.
    driver.OnDialog(CDialogTransformerProprietes::IDD, [](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogTransformerProprietes::IDC_REPLACE), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogTransformerProprietes::IDC_COMPOSITIONS), BST_CHECKED);
        // Without replacement the existing CODE survives and receives the links of the property.
        // With the box left checked it would be replaced, as in the composite test further down.
        d.CheckDlgButton(CDialogTransformerProprietes::IDC_REPLACE, BST_UNCHECKED);
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {0, 1});
        CUiTestDriver::Click(d, D::IDC_DETACH);
        EXPECT_EQ(List(d).GetCount(), 0);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(entity, nullptr);
    dialog.DoModal();
    EXPECT_EQ(entity->GetPropertyCount(), 0);
    EXPECT_EQ(doc.FindObject(CInformation::kTypeCode, "CODE"), kept) << "not replaced";
    EXPECT_EQ(kept->GetId(), keptId);
    // FindGroup gives an index, so 0 is a valid hit and the test is for not negative.
    EXPECT_GE(kept->FindGroup(group), 0) << "the kept namesake took the group";
    // Only an output of the lookup below; the returned entry is what is checked.
    int index = -1;
    EXPECT_NE(group->FindEntryOf(kept, index), nullptr);
    auto* newLabel = dynamic_cast<CDataItem*>(doc.FindObject(CInformation::kTypeCode, "LIBELLE"));
    ASSERT_NE(newLabel, nullptr) << "a new information for the free name";
    EXPECT_GE(newLabel->FindGroup(group), 0);
}

// Imports three of four informations from a logical model into a conceptual one: one new with an
// alias, one replacing a namesake, one new, and one left unselected.
TEST_F(PropertyListDialogTest, ImportFromALogicalModelSwapsNameAndAlias)
{
    CMessageDoc source;
    // The difference between the two model kinds causes the exchange: NUMCLI with alias
    // NUMERO_CLIENT arrives as NUMERO_CLIENT with alias NUMCLI. NOM has no alias, so it keeps its
    // name and also gets it as alias.
    source.SetModelKind(CMessageDoc::kLogical);
    source.SetInteractive(FALSE);
    CInformation* number = AddInformation(source, "NUMCLI", "NUMERO_CLIENT");
    AddInformation(source, "NOM");
    AddInformation(source, "VILLE", "CITY");
    CInformation* address = AddInformation(source, "ADR", "ADRESSE");
    number->SetLength(8);
    // Has the name the import will bring in, but another alias and length 5, so that each value
    // taken from the source can be told apart.
    CInformation* existing = AddInformation(doc, "NOM", "X");
    existing->SetLength(5);
    source.FindObject(CInformation::kTypeCode, "NOM")->PrepareModify();
    dynamic_cast<CDataItem*>(source.FindObject(CInformation::kTypeCode, "NOM"))->SetLength(30);
    (void)address;
    const LONG existingId = existing->GetId();

    std::vector<CString> questions;
    // Collects every question because more than one may be asked; the check below searches for one
    // text and does not depend on its position.
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& box) {
        questions.push_back(box.text);
        return IDYES;
    });
    D* outer = nullptr;
    // Both dialogs have the same id, so the callbacks are used in the order of registration: this
    // one serves the list on `doc`, the next the import list that ImportFrom opens inside it.
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        ASSERT_NE(outer, nullptr);
        // Runs the inner dialog to its end before it returns, so the cancel click below always
        // goes to the outer window.
        outer->ImportFrom(&source, nullptr);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_FALSE(Shown(d, D::IDC_CREATE));
        EXPECT_FALSE(Shown(d, D::IDC_NAME));
        EXPECT_TRUE(Shown(d, D::IDC_IMPORT));
        EXPECT_EQ(LOWORD(d.GetDefID()), static_cast<WORD>(D::IDC_IMPORT));
        EXPECT_EQ(List(d).GetCount(), 4);
        Select(d, {0, 1, 3});
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), CString("")) << "import mode loads no field";
        // No other click ends the inner window, so the import button both imports and closes.
        CUiTestDriver::Click(d, D::IDC_IMPORT);
    });
    D dialog(nullptr, nullptr, &doc);
    outer = &dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);

    auto* imported = dynamic_cast<CDataItem*>(doc.FindObject(CInformation::kTypeCode, "NUMERO_CLIENT"));
    ASSERT_NE(imported, nullptr) << "the alias of the logical model becomes the name";
    EXPECT_EQ(imported->GetAlias(), CString("NUMCLI"));
    EXPECT_EQ(imported->GetLength(), 8);
    EXPECT_NE(imported->GetDocument(), &source);
    EXPECT_NE(doc.FindObject(CInformation::kTypeCode, "ADRESSE"), nullptr);
    EXPECT_EQ(doc.FindObject(CInformation::kTypeCode, "CITY"), nullptr) << "not picked";
    // The namesake replaced in place: its id stays, the alias is the source name.
    EXPECT_EQ(doc.FindObject(CInformation::kTypeCode, "NOM"), existing);
    EXPECT_EQ(existing->GetId(), existingId);
    EXPECT_EQ(existing->GetDocument(), &doc);
    EXPECT_EQ(existing->GetLength(), 30);
    EXPECT_EQ(existing->GetAlias(), CString("NOM"));
    // Rebuilds the expected question from the resource text, with the name in place of %s, so that
    // the test does not repeat the wording.
    CString question = GetDLLText(40549);
    question.Replace("%s", "NOM");
    EXPECT_NE(std::find(questions.begin(), questions.end(), question), questions.end());
    // NUMERO_CLIENT, ADRESSE and the NOM replaced in place: a replacement counts among the created
    // items too.
    EXPECT_EQ(dialog.m_createdItems.GetCount(), 3);
    EXPECT_EQ(source.FindObject(CInformation::kTypeCode, "NUMCLI"), number) << "the source is untouched";
}

// Compares the window with a stored picture. What is set here and shows in the window, such as the
// names, types, length and selected line, is part of that picture and cannot change without it.
TEST_F(PropertyListDialogTest, LooksAsReviewed)
{
    build.Property(client, "DATE_CREATION")->SetDataType(376);
    auto* name = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "CLIENT.NOM"));
    name->SetDataType(366);
    name->SetLength(30);
    name->SetMandatory(TRUE);
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {1});
        // Receives the reason for a mismatch, which gtest prints only when the comparison fails.
        std::string why;
        const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-156.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    figure->OpenEditor(nullptr, -1);
}

// Opens and closes without touching anything. The opposite case, where a change gives IDOK, is
// covered by the insertion test.
TEST_F(PropertyListDialogTest, ClosingUntouchedEndsWithCancelAndLeavesNoUndoBlock)
{
    driver.OnDialog(D::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(client, figure);
    client->SyncItemCount(); // as a loaded model has it
    // The dialog does not open a block itself when run directly; the caller does. Here the test
    // plays that part so that it can see whether the block stayed empty.
    doc.BeginUndo(D::kPropertiesUndo);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // EndUndo answers FALSE for a block with no recorded change, so even a silent write by the
    // dialog would make this fail.
    EXPECT_FALSE(doc.EndUndo(D::kPropertiesUndo)) << "nothing recorded";
}

// Goes through Modify in one session: a counter with a non-integer type, a refused and an accepted
// rename, and two lines changed together.
TEST_F(PropertyListDialogTest, ModifyRenamesChecksDuplicatesAndKeepsCounterTypesInteger)
{
    CEntite* entity = build.Entity("E", {}, {"DATE_CPT", "NOM", "P1", "P2"});
    const auto item = [&](const char* name) {
        return dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, CString("E.") + name));
    };
    CDataItem* counter = item("DATE_CPT");
    // 376 is shown as "Compteur (D)". Pressing Modify with no other edit must bring the counter to
    // type 370, with length 2 and no decimals, as checked at the end.
    counter->SetDataType(376);
    counter->SetCounter(TRUE);
    item("P1")->SetLength(10);
    item("P2")->SetLength(20);
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {0});
        EXPECT_EQ(d.GetDlgItemText(D::IDC_TYPE_LABEL), CString("Compteur (D)"));
        CUiTestDriver::Click(d, D::IDC_MODIFY);
        // A rename onto another item's name is refused; another case of its own is not.
        Select(d, {1});
        d.SetDlgItemText(D::IDC_NAME, "P1");
        CUiTestDriver::Click(d, D::IDC_MODIFY);
        // Selecting the line again reloads the fields from the item, which drops the refused "P1".
        Select(d, {1});
        // The new name differs from the item's own only in case. The duplicate check has to leave
        // out the item being renamed, or NOM would collide with itself.
        d.SetDlgItemText(D::IDC_NAME, "Nom");
        d.SetDlgItemText(D::IDC_LABEL, "Nom du client");
        CUiTestDriver::Click(d, D::IDC_MODIFY);
        // Two lines: an empty length stays each item's own, a precision typed goes to both.
        Select(d, {2, 3});
        EXPECT_EQ(d.GetDlgItemText(D::IDC_LENGTH), CString("")) << "the lengths differ";
        // Names are unique within the owner, so one text cannot be applied to several lines.
        EXPECT_FALSE(Enabled(d, D::IDC_NAME));
        // Only the precision is filled in. After Modify the lengths are still 10 and 20, while
        // both items have 2 decimals.
        d.SetDlgItemText(D::IDC_PRECISION, "2");
        CUiTestDriver::Click(d, D::IDC_MODIFY);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(entity, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The single box belongs to the rename onto P1; the change from NOM to "Nom" raised none.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(1026));
    EXPECT_EQ(counter->GetDataType(), 370u);
    EXPECT_EQ(counter->GetLength(), 2);
    EXPECT_EQ(counter->GetDecimals(), 0);
    // The lookup ignores case, so the old spelling still finds the item and its current name can
    // be read.
    EXPECT_EQ(doc.FindObject(CPropriete::kTypeCode, "E.NOM")->GetName(), CString("E.Nom"));
    EXPECT_EQ(item("Nom")->GetLibelle(), CString("Nom du client"));
    EXPECT_EQ(item("P1")->GetLength(), 10);
    EXPECT_EQ(item("P2")->GetLength(), 20);
    EXPECT_EQ(item("P1")->GetDecimals(), 2);
    EXPECT_EQ(item("P2")->GetDecimals(), 2);
}

// Checks that choosing a type fills in the model's default length and decimals, but does not
// overwrite what the user typed when the type stays the same.
TEST_F(PropertyListDialogTest, TypeMenuTakesTheModelDefaultsOnlyForAnotherType)
{
    COptionsMCD* options = doc.GetOptionsMCD();
    ASSERT_NE(options, nullptr);
    // The options are indexed by type code minus 365, so 370 uses slot 5 and 372 slot 7, the same
    // numbers as the menu offsets used below.
    options->SetTypeLength(370 - 365, 9);
    options->SetTypeDecimals(370 - 365, 0);
    options->SetTypeLength(372 - 365, 12);
    options->SetTypeDecimals(372 - 365, 3);
    RunInformations([&](CDialog& d) {
        d.SendMessage(WM_COMMAND, D::kFirstTypeCommand + 5); // "&Entier"
        EXPECT_EQ(d.GetDlgItemText(D::IDC_TYPE_LABEL), CString("NS"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_LENGTH), CString("9"));
        // 4 replaces the default 9 by hand. Choosing the same type again must keep it; a reload of
        // the defaults would bring 9 back.
        d.SetDlgItemText(D::IDC_LENGTH, "4");
        d.SendMessage(WM_COMMAND, D::kFirstTypeCommand + 5);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_LENGTH), CString("4")) << "the same type again";
        // Another type this time, so both fields take its defaults, 12 and 3.
        d.SendMessage(WM_COMMAND, D::kFirstTypeCommand + 7); // "&Décimal"
        EXPECT_EQ(d.GetDlgItemText(D::IDC_LENGTH), CString("12"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_PRECISION), CString("3"));
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

TEST_F(PropertyListDialogTest, DeletingACompositeRaisesItsComponentsAndAnsweringNoKeepsAll)
{
    CEntite* entity = build.Entity("E", {}, {"ADRESSE", "RUE", "VILLE"});
    auto* address = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "E.ADRESSE"));
    auto* street = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "E.RUE"));
    // Captured by reference, so the callback below can switch the reply from No to Yes while the
    // dialog is open.
    int answer = IDNO;
    driver.AnswerMessageBoxes([&](const MessageBoxRequest&) { return answer; });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {1});
        CUiTestDriver::Click(d, D::IDC_IN); // RUE into ADRESSE
        // Composition is written to the model at once, while the window is still open.
        ASSERT_EQ(street->GetParent(), address);
        Select(d, {0});
        CUiTestDriver::Click(d, D::IDC_DELETE);
        // After No the three lines remain and ADRESSE stays selected, so the second click on
        // delete acts on the same line without a new selection.
        EXPECT_EQ(List(d).GetCount(), 3) << "No";
        answer = IDYES;
        CUiTestDriver::Click(d, D::IDC_DELETE);
        // Only the composite goes. RUE moves up to its level, which the parent and level checks
        // after the dialog confirm.
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"RUE", "VILLE"}));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(entity, nullptr);
    dialog.DoModal();
    // One question for each click on delete, whatever the answer.
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(1046));
    EXPECT_EQ(doc.FindObject(CPropriete::kTypeCode, "E.ADRESSE"), nullptr);
    EXPECT_EQ(street->GetParent(), nullptr);
    EXPECT_EQ(street->GetLevel(), 0);
    EXPECT_EQ(Properties(entity), (std::vector<std::string>{"RUE", "VILLE"}));
}

TEST_F(PropertyListDialogTest, HiddenDisplayModeTakesTheRowOutOfTheFigure)
{
    // Builds the row figures first, so that NOM demonstrably has one before it is hidden.
    figure->SyncItemFigures();
    auto* name = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "CLIENT.NOM"));
    ASSERT_NE(figure->FindItemFigure(name), nullptr);
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {1});
        auto* display = static_cast<CComboBox*>(d.GetDlgItem(D::IDC_DISPLAY));
        // The display mode is the data of the combo entry, not its index, so it is read through
        // GetItemData.
        EXPECT_EQ(static_cast<int>(display->GetItemData(display->GetCurSel())), D::kDisplayByOptions);
        display->SetCurSel(2);
        // SetCurSel does not notify the dialog, so the change of selection has to be reported by
        // hand.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DISPLAY, CBN_SELCHANGE));
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL), CString("Fermer"));
        CUiTestDriver::Click(d, D::IDC_MODIFY);
        // Selecting the line again loads the combo from the stored state, which shows that Modify
        // kept the mode.
        Select(d, {1});
        EXPECT_EQ(static_cast<int>(display->GetItemData(display->GetCurSel())), D::kDisplayHidden);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    figure->OpenEditor(nullptr, -1);
    EXPECT_EQ(figure->FindItemFigure(name), nullptr);
    // The row is gone, yet the figure still has an entry for the item's id: hiding a row does not
    // make the figure forget it.
    EXPECT_GE(figure->FindMemberCode(name->GetId()), 0);
}

TEST_F(PropertyListDialogTest, RightClickOffersInsertOnATopLevelLine)
{
    std::vector<UINT> offered;
    // Stands in for the popup menu: it notes the entries offered and returns the one to be treated
    // as chosen, so no real menu waits for input.
    AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint, CWnd*) {
        for (int i = 0; i < popup.GetMenuItemCount(); ++i)
            offered.push_back(popup.GetMenuItemID(i));
        return static_cast<UINT>(D::kInsertCommand);
    });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        CRect second;
        List(d).GetItemRect(1, &second);
        // The point lies just inside the second line, NOM. The list's id in wParam tells the
        // dialog where the click came from.
        d.SendMessage(WM_RBUTTONDOWN, D::IDC_LIST, MAKELPARAM(second.left + 5, second.top + 2));
        // The chosen command comes as the menu's message, after the menu closed.
        CUiTestDriver::PumpUntil([&] { return List(d).GetCount() == 3; }, 2000);
        // The chosen command acts on the line under the pointer: the new property takes index 1,
        // above NOM, though no line was selected beforehand.
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"NUM_CLIENT", W("Propriété1"), "NOM"}));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    figure->OpenEditor(nullptr, -1);
    // The hook refers to the local `offered`, so it must be removed before the test ends.
    AfxSetTrackPopupMenuHook(nullptr);
    EXPECT_EQ(offered, (std::vector<UINT>{D::kInsertCommand, D::kCopyCommand}));
}

// Uses the host interface that other parts call in place of the dialog class: names go in to be
// selected, created items come out in a list.
TEST_F(PropertyListDialogTest, TheHostSelectsTheNamesGivenAndHandsBackTheItemsCreated)
{
    CStringList names;
    // The names are full ones, owner included; the bare "NOM" is only what the field displays.
    names.AddTail("CLIENT.NOM");
    CObList created;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_EQ(List(d).GetSelCount(), 1);
        EXPECT_EQ(List(d).GetSel(1), 1);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), CString("NOM")) << "the selected item is loaded";
        CUiTestDriver::Click(d, D::IDC_CLEAR);
        d.SetDlgItemText(D::IDC_NAME, "TEL");
        CUiTestDriver::Click(d, D::IDC_CREATE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(host.EditDataItems(nullptr, nullptr, &doc, client, nullptr, &names, &created), IDOK);
    // NOM was selected on opening but not created, so only TEL may be handed back.
    ASSERT_EQ(created.GetCount(), 1);
    EXPECT_EQ(static_cast<CDataItem*>(created.GetHead())->GetName(), CString("CLIENT.TEL"));
    // The owner passed is a property. The host answers IDCANCEL, and no callback is registered for
    // this call.
    EXPECT_EQ(host.EditDataItems(nullptr, nullptr, &doc, doc.FindObject(CPropriete::kTypeCode, "CLIENT.TEL"), nullptr,
                                 nullptr, nullptr),
              IDCANCEL)
        << "an owner that is no entity or relationship";
}

// P1 and P2 have the user type and P3 has none, so a selection can agree or differ. A new item
// then shows what the type passes on.
TEST_F(PropertyListDialogTest, UserTypesMergeOverTheSelectionAndGiveTheirDefinitionToNewItems)
{
    auto* amount = new CUserType;
    amount->m_wCode = 1;
    amount->m_strName = "MONTANT";
    amount->m_wDataType = 372;
    amount->m_strLength = "12";
    amount->m_strDecimals = "2";
    amount->m_strMinimum = "0";
    amount->m_codedValues.AddTail(new CValeurCodee("0", "Nul"));
    doc.GetUserTypes()->SetLastCode(1);
    doc.GetUserTypes()->AddType(amount);
    CEntite* entity = build.Entity("E", {}, {"P1", "P2", "P3"});
    // The value is the type's code, the m_wCode set above, not its position in the combo.
    for (const char* name : {"E.P1", "E.P2"})
        dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, name))->SetUserType(1);
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(D::IDC_USER_TYPE));
        // One entry stands for no type, with data 0, and the other is MONTANT; a line index of 1
        // therefore means MONTANT below.
        ASSERT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetItemData(0), 0u) << "no type comes first";
        Select(d, {0, 1});
        EXPECT_EQ(combo->GetCurSel(), 1);
        Select(d, {0, 2});
        EXPECT_EQ(combo->GetCurSel(), 0) << "different types";
        CUiTestDriver::Click(d, D::IDC_CLEAR);
        d.SetDlgItemText(D::IDC_NAME, "TOTAL");
        combo->SetCurSel(1);
        // Reporting the choice fills the type and length fields at once, before the item exists.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_USER_TYPE, CBN_SELCHANGE));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_TYPE_LABEL), CString("DEC"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_LENGTH), CString("12"));
        CUiTestDriver::Click(d, D::IDC_CREATE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(entity, nullptr);
    dialog.DoModal();
    auto* total = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "E.TOTAL"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->GetUserType(), 1);
    EXPECT_EQ(total->GetDataType(), 372u);
    EXPECT_EQ(total->GetLength(), 12);
    EXPECT_EQ(total->GetDecimals(), 2);
    // The minimum and the coded values come from the type's definition too, though the test never
    // entered them in the dialog.
    EXPECT_EQ(total->GetMinValue(), CString("0"));
    EXPECT_EQ(total->GetCodedValueList().GetCount(), 1);
}

// Replaces an existing information while turning a composite and its component into informations,
// and checks that the tree and the coded values come through once each.
TEST_F(PropertyListDialogTest, DetachTurnsACompositeWithItsComponentsIntoInformations)
{
    CEntite* entity = build.Entity("E", {}, {"ADRESSE", "RUE", "CP"});
    auto* streetProperty = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, "E.RUE"));
    streetProperty->AddCodedValue(new CValeurCodee("R", "Rue"));
    streetProperty->AddCodedValue(new CValeurCodee("B", "Boulevard"));
    CInformation* older = AddInformation(doc, "RUE", "OLD");
    // The old information is expected to be replaced, so its id is saved now and its pointer is
    // not used again.
    const LONG olderId = older->GetId();
    // Accepts the options as they stand; the other detach test shows that both replacement and
    // compositions are checked by default.
    driver.OnDialog(CDialogTransformerProprietes::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {1});
        CUiTestDriver::Click(d, D::IDC_IN); // RUE into ADRESSE
        // RUE is in the selection twice over, once by itself and once as part of ADRESSE. It must
        // be converted a single time, or its coded values would be doubled.
        Select(d, {0, 1});                  // the component goes with its composite
        CUiTestDriver::Click(d, D::IDC_DETACH);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"CP"}));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(entity, nullptr);
    dialog.DoModal();
    EXPECT_EQ(Properties(entity), (std::vector<std::string>{"CP"}));
    auto* address = dynamic_cast<CDataItem*>(doc.FindObject(CInformation::kTypeCode, "ADRESSE"));
    auto* street = dynamic_cast<CDataItem*>(doc.FindObject(CInformation::kTypeCode, "RUE"));
    ASSERT_NE(address, nullptr);
    ASSERT_NE(street, nullptr);
    // Replacement here puts a new object in place of the old one. An import differs: it changes
    // the namesake in place and its id stays.
    EXPECT_NE(street->GetId(), olderId) << "replaced";
    EXPECT_EQ(street->GetParent(), address);
    EXPECT_EQ(street->GetLevel(), 1);
    EXPECT_FALSE(street->IsIdentifier());
    const CObList& values = street->GetCodedValueList();
    ASSERT_EQ(values.GetCount(), 2) << "each coded value once";
    EXPECT_EQ(static_cast<CValeurCodee*>(values.GetHead())->GetValue(), CString("R"));
    EXPECT_EQ(static_cast<CValeurCodee*>(values.GetTail())->GetMeaning(), CString("Boulevard"));
}

// The way in is an information's figure, yet the dialog has no owner figure and lists every
// information of the model, with its own undo label.
TEST_F(PropertyListDialogTest, AnInformationFigureOpensTheInformationListInItsOwnUndoBlock)
{
    CInformation* code = AddInformation(doc, "CODE");
    auto* box = dynamic_cast<CViewerInformation*>(sub->AddFigure(code, FALSE));
    ASSERT_NE(box, nullptr);
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Liste des Informations"));
        EXPECT_FALSE(Shown(d, D::IDC_DISPLAY)) << "no owner figure";
        EXPECT_TRUE(Shown(d, D::IDC_IMPORT));
        d.SetDlgItemText(D::IDC_NAME, "LIBELLE");
        CUiTestDriver::Click(d, D::IDC_CREATE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    box->OpenEditor(nullptr, -1);
    EXPECT_EQ(Informations(), (std::vector<std::string>{"CODE", "LIBELLE"}));
    ASSERT_NE(doc.GetUndoBlock(), nullptr);
    EXPECT_EQ(doc.GetUndoBlock()->GetLabel(), D::kInformationsUndo);
}

// Runs the same creation twice with Ctrl held, for an entity and for the informations, where an
// identifier has no meaning.
TEST_F(PropertyListDialogTest, CreatingWithCtrlHeldMakesAnIdentifierExceptAmongInformations)
{
    struct Case {
        bool withOwner;
        BOOL identifier;
    };
    // Both passes use the name CLE in one document without a clash, since the first is a property
    // of CLIENT and the second an information.
    for (const Case& c : {Case{true, TRUE}, Case{false, FALSE}}) {
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            d.SetDlgItemText(D::IDC_NAME, "CLE");
            AfxSetHeldModifierKeys(FCONTROL);
            CUiTestDriver::Click(d, D::IDC_CREATE);
            // The simulated key state lasts until it is reset, and would otherwise also apply to
            // the clicks that follow.
            AfxSetHeldModifierKeys(0);
            CUiTestDriver::Click(d, IDCANCEL);
        });
        D dialog(nullptr, nullptr, &doc);
        dialog.SetOwner(c.withOwner ? client : nullptr, nullptr);
        dialog.DoModal();
        ASSERT_EQ(dialog.m_createdItems.GetCount(), 1) << c.withOwner;
        const auto* created = static_cast<CDataItem*>(dialog.m_createdItems.GetHead());
        EXPECT_EQ(created->IsIdentifier(), c.identifier) << c.withOwner;
        EXPECT_EQ(created->IsMandatory(), c.identifier) << c.withOwner;
    }
}

// Builds its own setup in place of the fixture's, because the figure is placed in the sub-model of
// a real view, which needs windows. The document is declared after the application and styles, so
// it goes first.
TEST(PropertyListDialogView, ShownInformationsGetAFigureOfTheirOwnInTheViewsSubModel)
{
    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    tables.CreateDefaultPens();
    tables.CreateDefaultBrushes();
    tables.GetSymbolStyles()->CreateDefaults();
    CWindowDialogHosts host;
    CUiTestDriver driver;
    auto doc = std::make_unique<CMessageDoc>();
    doc->SetModelKind(CMessageDoc::kConceptual);
    doc->SetInteractive(FALSE);
    auto* view = new CMessageView;
    doc->AddView(view);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 1));
    // Called by hand, since no frame does it here; the assertion after it makes sure there is an
    // active sub-model to receive the figure.
    view->OnInitialUpdate();
    ASSERT_NE(view->GetActiveSubModel(), nullptr);

    // Filled in by the callback, so the check after the command also shows that the dialog opened
    // and the item was created.
    CInformation* code = nullptr;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        d.SetDlgItemText(D::IDC_NAME, "CODE");
        d.CheckDlgButton(D::IDC_DISPLAYED, BST_CHECKED);
        // CheckDlgButton changes only the mark. The click has to be reported separately for the
        // dialog to take note of it.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DISPLAYED, BN_CLICKED));
        CUiTestDriver::Click(d, D::IDC_CREATE);
        code = dynamic_cast<CInformation*>(doc->FindObject(CInformation::kTypeCode, "CODE"));
        ASSERT_NE(code, nullptr);
        CFigure* own = code->FindMainViewer();
        ASSERT_NE(own, nullptr) << "a box of its own";
        EXPECT_EQ(own->GetSubModel(), view->GetActiveSubModel());
        EXPECT_EQ(own->GetRect().TopLeft(), CPoint(5, 5));
        Select(d, {0});
        EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_DISPLAYED), BST_CHECKED);
        d.CheckDlgButton(D::IDC_DISPLAYED, BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DISPLAYED, BN_CLICKED));
        CUiTestDriver::Click(d, D::IDC_MODIFY);
        // Modify removes the box while `code` remains valid: only the figure is taken away, not
        // the information.
        EXPECT_EQ(code->FindMainViewer(), nullptr);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    view->SendMessage(WM_COMMAND, 33023);
    EXPECT_NE(code, nullptr);
    // The view's window is a child of this one and goes with it, while the document still exists.
    parent.DestroyWindow();
}

// Reaches the dialog from a button in a pane, where the object edited is the generic entity and
// not the inheritance shown in the pane.
TEST_F(PropertyListDialogTest, TheSpecialisationPaneEditsTheGenericEntitysPropertiesInOneUndoBlock)
{
    CHeritageSurEntite* made = SpecialiseClient();
    ASSERT_EQ(made->GetGenericObject(), client);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 700, 300), nullptr, 0));
    std::unique_ptr<PropertyPane> pane(MakePropertyPane(CPaneCritereSpecialisation::IDD, made));
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->CreatePane(&owner));
    pane->SetObject(made, nullptr);
    // Building the model may already have left steps in the history, so the check compares with
    // this size and expects exactly one more.
    const int steps = doc.GetUndoHistory().GetSize();
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Propriétés de l'entité : CLIENT"));
        d.SetDlgItemText(D::IDC_NAME, "CATEGORIE");
        CUiTestDriver::Click(d, D::IDC_CREATE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CUiTestDriver::Click(*pane, CPaneCritereSpecialisation::IDC_EDIT_PROPERTIES);
    EXPECT_EQ(Properties(client), (std::vector<std::string>{"NUM_CLIENT", "NOM", "CATEGORIE"}));
    EXPECT_EQ(doc.GetUndoHistory().GetSize(), steps + 1);
    ASSERT_NE(doc.GetUndoBlock(), nullptr);
    EXPECT_EQ(doc.GetUndoBlock()->GetLabel(), D::kPropertiesUndo);
    // The pane was created inside `owner`, so it is released before that window is destroyed.
    pane.reset();
    owner.DestroyWindow();
}

// Opens the value controls from the property list in two contexts: 0 shows the rules button and 1
// hides it.
TEST_F(PropertyListDialogTest, ValueControlsOfferTheRulesOnlyWithoutARuleContext)
{
    struct Case {
        int context;
        BOOL rulesShown;
    };
    for (const Case& c : {Case{0, TRUE}, Case{1, FALSE}}) {
        // Set by the inner callback on each pass; without it, a dialog that failed to open would
        // let the test succeed.
        BOOL opened = FALSE;
        driver.OnDialog(CDialogControlesValeurs::IDD, [&](CDialog& d) {
            opened = TRUE;
            EXPECT_EQ(Shown(d, CDialogControlesValeurs::IDC_RULES), c.rulesShown) << c.context;
            CUiTestDriver::Click(d, IDCANCEL);
        });
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            Select(d, {1});
            CUiTestDriver::Click(d, D::IDC_VALUES);
            CUiTestDriver::Click(d, IDCANCEL);
        });
        D dialog(nullptr, nullptr, &doc);
        dialog.SetOwner(client, nullptr);
        // Passed on to the value controls when they open, so it must be set before DoModal.
        dialog.m_nValueControlContext = c.context;
        dialog.DoModal();
        EXPECT_TRUE(opened) << c.context;
    }
}

// Combines two rules: an existing composite that is kept takes over no components, and a component
// whose composite is not converted still becomes an information.
TEST_F(PropertyListDialogTest, DetachKeepingTheCompositesNamesakeStillConvertsItsComponents)
{
    CEntite* entity = build.Entity("E", {}, {"ADRESSE", "RUE", "CP"});
    CInformation* kept = AddInformation(doc, "ADRESSE", "KEPT");
    driver.OnDialog(CDialogTransformerProprietes::IDD, [](CDialog& d) {
        d.CheckDlgButton(CDialogTransformerProprietes::IDC_REPLACE, BST_UNCHECKED);
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {1});
        CUiTestDriver::Click(d, D::IDC_IN); // RUE into ADRESSE
        // Only ADRESSE is selected, but RUE leaves the entity with it, so CP is the one line left.
        Select(d, {0});
        CUiTestDriver::Click(d, D::IDC_DETACH);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"CP"}));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(entity, nullptr);
    dialog.DoModal();
    EXPECT_EQ(Properties(entity), (std::vector<std::string>{"CP"}));
    EXPECT_EQ(doc.FindObject(CInformation::kTypeCode, "ADRESSE"), kept);
    EXPECT_EQ(kept->GetComponentCount(), 0) << "the kept namesake is left as it was";
    auto* street = dynamic_cast<CDataItem*>(doc.FindObject(CInformation::kTypeCode, "RUE"));
    ASSERT_NE(street, nullptr) << "the component became an information of its own";
    // No new ADRESSE was made and the kept one is left alone, so RUE has no composite to join and
    // stands at the top level.
    EXPECT_EQ(street->GetParent(), nullptr);
    EXPECT_EQ(street->GetLevel(), 0);
}

// The name and the alias cross over between three informations, so a replacement that handled them
// in the wrong order, or matched by alias, would change the wrong one.
TEST_F(PropertyListDialogTest, ImportAnsweredYesLeavesTheOtherInformationsNamesAlone)
{
    // From a logical model: the source's NOM (alias CLI) comes in as CLI,
    // over the CLI here; the NOM here is another information.
    CMessageDoc source;
    source.SetModelKind(CMessageDoc::kLogical);
    source.SetInteractive(FALSE);
    AddInformation(source, "NOM", "CLI");
    CInformation* existing = AddInformation(doc, "CLI");
    CInformation* other = AddInformation(doc, "NOM");
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    D* outer = nullptr;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        // Opens the second dialog with the same id, served by the callback registered next.
        outer->ImportFrom(&source, nullptr);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {0});
        CUiTestDriver::Click(d, D::IDC_IMPORT);
    });
    D dialog(nullptr, nullptr, &doc);
    outer = &dialog;
    dialog.DoModal();
    EXPECT_EQ(existing->GetName(), CString("CLI"));
    // The alias now equals the name of the other information. That is allowed, and neither of the
    // two is renamed because of it.
    EXPECT_EQ(existing->GetAlias(), CString("NOM"));
    EXPECT_EQ(doc.FindObject(CInformation::kTypeCode, "CLI"), existing);
    EXPECT_EQ(doc.FindObject(CInformation::kTypeCode, "NOM"), other);
    // Still two: the import replaced CLI and added nothing.
    EXPECT_EQ(Informations(), (std::vector<std::string>{"CLI", "NOM"}));
}

TEST_F(PropertyListDialogTest, ImportRebuildsCompositionsInTheChosenOrder)
{
    CMessageDoc source;
    // Both models are conceptual here, so names come over unchanged and only the composition is
    // under test.
    source.SetModelKind(CMessageDoc::kConceptual);
    source.SetInteractive(FALSE);
    CInformation* address = AddInformation(source, "ADRESSE");
    // The first component is the one further in memory: no walk in the order
    // of addresses gives the composite's order.
    auto* one = new CInformation;
    auto* two = new CInformation;
    // std::less orders pointers to unrelated objects reliably, which a plain comparison does not
    // guarantee. If `one` lies lower, `two` becomes RUE, so the first component has the higher
    // address.
    CInformation* street = std::less<CInformation*>()(one, two) ? two : one;
    CInformation* town = street == one ? two : one;
    street->SetName("RUE");
    town->SetName("VILLE");
    for (CInformation* component : {street, town}) {
        source.AddObject(component);
        // The link is kept on both sides: the composite lists its component and the component
        // knows its parent.
        address->InsertComponent(-1, component);
        component->SetParent(address, TRUE);
    }
    D* outer = nullptr;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        outer->ImportFrom(&source, nullptr);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"ADRESSE", "RUE", "VILLE"}));
        Select(d, {0, 1, 2});
        CUiTestDriver::Click(d, D::IDC_IMPORT);
    });
    D dialog(nullptr, nullptr, &doc);
    outer = &dialog;
    dialog.DoModal();
    auto* imported = dynamic_cast<CDataItem*>(doc.FindObject(CInformation::kTypeCode, "ADRESSE"));
    ASSERT_NE(imported, nullptr);
    std::vector<std::string> components;
    // Reads the components in the composite's own order, which is what the import has to
    // reproduce.
    for (int position = imported->GetFirstComponentPos(); position >= 0;)
        if (CDataItem* component = imported->GetNextComponent(position))
            components.push_back(component->GetName().GetString());
    EXPECT_EQ(components, (std::vector<std::string>{"RUE", "VILLE"}));
}

// Composes through the dialog and then checks the figure of the new composite, which must gain a
// row although the dialog was not opened from it.
TEST_F(PropertyListDialogTest, ComposingAnInformationRebuildsItsNewCompositesFigure)
{
    // A, with its component AA, then B: ">" on B makes it A's last component.
    CInformation* a = AddInformation(doc, "A");
    CInformation* aa = AddInformation(doc, "AA");
    CInformation* b = AddInformation(doc, "B");
    a->InsertComponent(-1, aa);
    aa->SetParent(a, TRUE);
    auto* box = dynamic_cast<CViewerInformation*>(sub->AddFigure(a, FALSE));
    ASSERT_NE(box, nullptr);
    // A box as the information tool leaves it, listing the components.
    box->SetDisplayOption(47, 1);
    box->MakeTopLevel();
    box->SetRebuildFlag(TRUE);
    box->Invalidate();
    // Fixes the starting point: the box already shows AA and nothing shows B, so a viewer found
    // for B afterwards must come from the composition.
    ASSERT_GE(aa->GetFirstViewerPosition(), 0);
    ASSERT_LT(b->GetFirstViewerPosition(), 0);
    RunInformations([&](CDialog& d) {
        // The lines are A, AA and B. B stands at A's level, so moving it in makes it a sibling of
        // AA and not a component of it.
        Select(d, {2});
        CUiTestDriver::Click(d, D::IDC_IN);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_GE(b->GetFirstViewerPosition(), 0) << "the composite's box shows its new component";
}

// Changes one unrelated property of two counters at once; the counter flag, initial value and
// increment must survive.
TEST_F(PropertyListDialogTest, ModifyingSeveralCountersKeepsTheirCounter)
{
    CEntite* entity = build.Entity("E", {}, {"P1", "P2"});
    std::vector<CDataItem*> items;
    for (const char* name : {"E.P1", "E.P2"}) {
        auto* item = dynamic_cast<CDataItem*>(doc.FindObject(CPropriete::kTypeCode, name));
        // 370 is already the integer type, so Modify has no type to correct and any difference
        // found would be a loss.
        item->SetDataType(370);
        item->SetCounter(TRUE);
        item->SetCounterInitialValue(5);
        item->SetCounterIncrement(2);
        items.push_back(item);
    }
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {0, 1});
        // Both items have the same type and are counters, so the label can still describe the
        // whole selection.
        EXPECT_EQ(d.GetDlgItemText(D::IDC_TYPE_LABEL), CString("Compteur (NS)"));
        d.CheckDlgButton(D::IDC_MANDATORY, BST_CHECKED);
        CUiTestDriver::Click(d, D::IDC_MODIFY);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, nullptr, &doc);
    dialog.SetOwner(entity, nullptr);
    dialog.DoModal();
    for (CDataItem* item : items) {
        EXPECT_TRUE(item->IsMandatory()) << item->GetName();
        EXPECT_TRUE(item->IsCounter()) << item->GetName();
        EXPECT_EQ(item->GetCounterInitialValue(), 5) << item->GetName();
        EXPECT_EQ(item->GetCounterIncrement(), 2) << item->GetName();
    }
}

// Adds a property ahead of the criterion, so that a pane that merely restored its former index
// would show the wrong one.
TEST_F(PropertyListDialogTest, TheSpecialisationPaneShowsItsCriterionAgainAfterTheProperties)
{
    CHeritageSurEntite* made = SpecialiseClient();
    made->ChooseCriterion(doc.FindObject(CPropriete::kTypeCode, "CLIENT.NOM"));
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 700, 300), nullptr, 0));
    std::unique_ptr<PropertyPane> pane(MakePropertyPane(CPaneCritereSpecialisation::IDD, made));
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->CreatePane(&owner));
    // Declared after the pane and so destroyed before it; the explicit reset at the end makes sure
    // the pane, which was given its address, goes first.
    CountingFigure inheritanceFigure;
    pane->SetObject(made, &inheritanceFigure);
    // Refers to a control inside the pane, so it must not be used once the pane has been reset.
    auto& properties = *dynamic_cast<CComboBox*>(pane->GetDlgItem(CPaneCritereSpecialisation::IDC_PROPERTIES));
    // NUM_CLIENT is at 0 and the criterion NOM at 1. After the insertion NOM stands at 2, which is
    // why its text is compared below and not its index.
    ASSERT_EQ(properties.GetCurSel(), 1);
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, {0});
        d.SendMessage(WM_COMMAND, D::kInsertCommand); // a new first property
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CUiTestDriver::Click(*pane, CPaneCritereSpecialisation::IDC_EDIT_PROPERTIES);
    ASSERT_EQ(properties.GetCount(), 3);
    ASSERT_GE(properties.GetCurSel(), 0);
    CString shown;
    properties.GetLBText(properties.GetCurSel(), shown);
    EXPECT_EQ(shown, CString("NOM")) << "the criterion, where it now stands";
    EXPECT_TRUE(properties.IsWindowEnabled());
    // The pane also tells the figure it was given to redraw. The number of times is left open, so
    // one or more is enough.
    EXPECT_GE(inheritanceFigure.invalidations, 1);
    pane.reset();
    owner.DestroyWindow();
}
