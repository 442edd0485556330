// The further tabs: administration (and its dialog), costing of entities,
// relationships, tables and legs, history (and its dialog) and referential
// integrity. Each is made by the catalogue from its template, loaded from a
// model object, edited by control id and committed; the model, the undo
// history and the messages shown are checked.

#include "diagram/ViewerFigures.h"
#include "dialogs/general/DialogAdministrationObjet.h"
#include "dialogs/dataitems/DialogHistorisation.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "dialogs/panes/SecondaryPanes.h"
#include "document/Domains.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/UniteActive.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"
#include "support/model/DomainFrame.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// Drives each property pane as a user would, without the main window: a test builds model objects
// in a document, has a pane or dialog load them, changes its controls and commits. Results are
// then read back from the model objects, from the count of undo steps and from the messages the
// driver collected. The document, the undo history, the domain library and the message list are
// shared within one test and rebuilt for the next, so counts add up as a test proceeds. Model
// values set directly reach a pane already shown through its Refresh, and changes made in a pane
// reach the model through Commit.
CString DllText(int id) { return CString::FromAnsi(GetDLLString(id, 1)); }

using vtest::DomainFrame;

// Members are destroyed in reverse order of declaration: the panes before the owner window, the
// window before the document, and the temporary directory and settings after all of these. Keep
// that order when adding a member, since panes are children of the window and point at objects of
// the document.
class SecondaryPanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Directs the domain directory setting to this test's temporary directory, so this must
        // run before a test uses the library path. The section name is string 30; the value name
        // is string 31 shifted by the directory's index.
        WriteRegString(DllText(30), DllText(31 + kDirDomains), CString(dir.Path().c_str()));
        // The window is created without WS_VISIBLE and stays hidden. Control texts, check marks
        // and enabled states can be read all the same, because none of them depends on the parent
        // being visible.
        ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 700, 300), nullptr, 0));
    }
    // Runs while the document and the owner window still exist, so each pane goes before the
    // object it shows and before its parent.
    void TearDown() override { panes.clear(); }

    // The catalogue's pane of `templateId`, made on the owner and showing `object`.
    template <class Pane> Pane& Show(UINT templateId, CMessageObject* object)
    {
        // The catalogue returns the base type. The cast to the type the test expects gives access
        // to the concrete pane and also checks that the template id led to the right class.
        PropertyPane* made = MakePropertyPane(templateId, object);
        EXPECT_NE(made, nullptr) << templateId;
        auto* pane = dynamic_cast<Pane*>(made);
        EXPECT_NE(pane, nullptr) << templateId;
        // The vector takes ownership. The reference returned stays valid until TearDown even when
        // further panes are shown, because growth of the vector moves the pointers and not the
        // panes.
        panes.emplace_back(made);
        EXPECT_TRUE(made->CreatePane(&owner));
        // Comes after CreatePane because binding the object fills the controls, which must exist
        // by then; tests read them straight after Show without a Refresh. The null figure means
        // that no diagram symbol is involved.
        made->SetObject(object, nullptr);
        return *pane;
    }
    // The object is handed to the document and never deleted by the tests. Building it this way
    // records no undo step, so the first commit that changes something brings UndoSteps to 1.
    CEntite* Entity(const char* name, DWORD occurrences = 0)
    {
        auto* entity = new CEntite;
        entity->SetName(name);
        doc.AddObject(entity);
        entity->SetOccurrences(occurrences);
        return entity;
    }
    CRelation* Relationship(const char* name)
    {
        auto* relationship = new CRelation;
        relationship->SetName(name);
        doc.AddObject(relationship);
        return relationship;
    }
    // Ties the leg to both sides: the relationship is its first end, the entity its second, and
    // each also lists the leg among its references. The costing tests need both directions, as
    // they go from one entity through the relationship to the other legs.
    CPatte* Leg(CRelation* relationship, CEntite* entity, WORD choice = CPatte::kZeroMany)
    {
        auto* leg = new CPatte;
        doc.AddObject(leg);
        leg->SetFirstEnd(relationship);
        leg->SetSecondEnd(entity);
        leg->SetCardinality(choice);
        relationship->InsertReference(-1, leg, 1);
        entity->InsertReference(-1, leg, 2);
        return leg;
    }
    // The name is stored with its owner's as prefix, for example "CLIENT.NOM", so the owner must
    // be named first. The parameter `owner` hides the fixture's window of the same name inside
    // this helper.
    CPropriete* Property(CConceptualData* owner, const char* name, WORD length, BOOL identifier = FALSE)
    {
        auto* property = new CPropriete;
        property->SetName(owner->GetName() + "." + name);
        doc.AddObject(property);
        property->SetDataType(365);
        property->SetLength(length);
        property->SetIdentifier(identifier);
        property->SetOwnerCode(owner);
        owner->InsertProperty(-1, property);
        return property;
    }
    // Counts from the start of the test, as the document is new each time. A commit that changes
    // several fields or several objects must still add just one.
    int UndoSteps() const { return doc.GetUndoHistory().GetSize(); }
    static CString Text(CWnd& pane, UINT id) { return pane.GetDlgItemText(static_cast<int>(id)); }
    // Replaces the whole text of the control and works on a disabled one too, which lets a test
    // put a value where a user could not and see whether the commit leaves it out.
    static void Type(CWnd& pane, UINT id, const char* text) { pane.SetDlgItemText(static_cast<int>(id), text); }
    static BOOL Enabled(CWnd& pane, UINT id) { return pane.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
    static BOOL Checked(CWnd& pane, UINT id) { return pane.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
    // Sets the mark without a click notification, so the pane does not react until the commit
    // reads it. Where the reaction itself is tested, CUiTestDriver::Click is used instead.
    static void Check(CWnd& pane, UINT id, BOOL on)
    {
        pane.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    DomainFrame frame;
    CUiTestDriver driver;
    CMessageDoc doc;
    CWnd owner;
    std::vector<std::unique_ptr<PropertyPane>> panes;
};

TEST_F(SecondaryPanesTest, CatalogueMakesEachTabOnItsTemplate)
{
    // The type is held by reference because std::type_info cannot be copied. Comparing typeid
    // demands the exact class, where a dynamic_cast would also accept a derived one.
    const struct {
        UINT templateId;
        const std::type_info& type;
    } cases[] = {
        {115, typeid(CPaneAdministration)},    {119, typeid(CPaneChiffrageEntite)},
        {142, typeid(CPaneChiffrageRelation)}, {170, typeid(CPaneChiffrageTable)},
        {154, typeid(CPaneChiffragePatte)},    {145, typeid(CPaneHistoriquePropriete)},
        {13027, typeid(CPaneHistorique)},      {5090, typeid(CPaneIntegrite)},
    };
    for (const auto& c : cases) {
        // No object is needed to choose a pane: for these templates the id alone decides. The pane
        // is destroyed at the end of each round, so the owner has one child pane at a time.
        std::unique_ptr<PropertyPane> pane(MakePropertyPane(c.templateId, nullptr));
        ASSERT_NE(pane, nullptr) << c.templateId;
        EXPECT_EQ(typeid(*pane), c.type) << c.templateId;
        EXPECT_TRUE(pane->CreatePane(&owner)) << c.templateId;
        // A pane must be a child window, since it is placed inside whatever parent it is given; a
        // popup template would float apart from it.
        EXPECT_EQ(pane->GetStyle() & WS_CHILD, static_cast<DWORD>(WS_CHILD)) << c.templateId;
    }
}

TEST_F(SecondaryPanesTest, EntityTabsInThePropertiesWindow)
{
    CPropertiesWindow window;
    ASSERT_TRUE(window.Create(&owner));
    CEntite* client = Entity("CLIENT", 10);
    // Declared after the window and therefore destroyed before it, which is why the test ends by
    // taking the figure out of the window.
    CViewerMessageObject figure;
    figure.SetDocument(&doc);
    figure.SetObject(client);
    window.SetFigure(&figure);

    // The labels in page order. The pane checks below rely on it: index 1 is costing, 2 history
    // and 3 administration.
    const UINT labels[] = {1073, 1076, 1077, 1075};
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(window.GetTabLabel(tab), labels[tab]) << tab;
    EXPECT_NE(dynamic_cast<CPaneChiffrageEntite*>(window.GetObjectPane(1)), nullptr);
    EXPECT_NE(dynamic_cast<CPaneHistorique*>(window.GetObjectPane(2)), nullptr);
    EXPECT_NE(dynamic_cast<CPaneAdministration*>(window.GetObjectPane(3)), nullptr);
    // The costing pane is filled as soon as the figure is set, although its tab has not been
    // chosen and the window is not shown yet.
    EXPECT_EQ(Text(*window.GetObjectPane(1), CCostingPane::IDC_OCCURRENCES), "10");

    // The costing tab chosen, typed in, committed with Enter, undone in one step.
    window.Show(SW_SHOW);
    const CPoint tab = window.GetTabRect(1).CenterPoint();
    // A tab is chosen by a press and a release at the same point, so both messages are sent.
    CUiTestDriver::SendMouse(window, CUiTestDriver::Mouse::LeftDown, tab);
    CUiTestDriver::SendMouse(window, CUiTestDriver::Mouse::LeftUp, tab);
    ASSERT_EQ(window.GetCurrentPane(), window.GetObjectPane(1));
    // The reference is still good after Enter, because hiding the window does not destroy its
    // panes; it is used again once the window is shown a second time.
    PropertyPane& costing = *window.GetCurrentPane();
    Type(costing, CCostingPane::IDC_OCCURRENCES, "2000");
    CUiTestDriver::SendKey(costing, VK_RETURN);
    EXPECT_EQ(client->GetOccurrences(), 2000u);
    EXPECT_FALSE(window.IsWindowVisible()) << "Enter hides the unpinned window";
    EXPECT_EQ(UndoSteps(), 1);
    doc.Undo();
    EXPECT_EQ(client->GetOccurrences(), 10u);

    // Escape brings back what is stored.
    window.Show(SW_SHOW);
    // The undo went to the document directly and not through the pane, so the pane is reloaded
    // first. That way the 10 found after Escape can be told apart from the 99 typed just before.
    costing.Refresh();
    Type(costing, CCostingPane::IDC_OCCURRENCES, "99");
    CUiTestDriver::SendKey(costing, VK_ESCAPE);
    EXPECT_EQ(Text(costing, CCostingPane::IDC_OCCURRENCES), "10");
    EXPECT_EQ(client->GetOccurrences(), 10u);
    // Releases the figure while it still exists; without this the window would outlive the local
    // figure it shows.
    window.SetFigure(nullptr);
}

// --- Administration ---------------------------------------------------------------------------

TEST_F(SecondaryPanesTest, AdministrationLoadsCommitsOnlyChangesAndFeedsTheLibrary)
{
    using namespace AdministrationControls;
    frame.library.AddOnce(new CDomaine("CODE_POSTAL"));
    frame.library.AddOnce(new CDomaine("DATE"));
    CEntite* client = Entity("CLIENT");
    client->SetAuteur("Marie");
    client->SetCreationTime(CTime(2024, 3, 7, 12, 0, 0));
    // A combo box's own search accepts any entry that begins with the text, whatever the case, so
    // it would take "code" for "CODE_POSTAL". The pane has to ask for a full match.
    client->SetDomaine("code");
    client->SetCaractLibre2(CString('x', 40));
    auto& pane = Show<CPaneAdministration>(115, client);
    // Cleared after the setup and the loading, so that the flag tested further down can only have
    // been raised by the commit.
    doc.SetModifiedFlag(FALSE);

    EXPECT_EQ(Text(pane, IDC_AUTHOR), "Marie");
    // Day before month: 7 March 2024.
    EXPECT_EQ(Text(pane, IDC_CREATED), "07/03/2024");
    // A domain that only begins a library name is shown as stored, not swapped.
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, pane.GetDlgItem(IDC_DOMAIN));
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(Text(pane, IDC_DOMAIN), "code");
    // An edit's length limit applies to typing and not to text set by the program, so the 40
    // characters must come through uncut; otherwise the next commit would shorten the stored
    // value.
    EXPECT_EQ(Text(pane, IDC_FREE2).GetLength(), 40) << "a longer stored text is shown whole";

    ASSERT_TRUE(pane.Commit(1));
    EXPECT_EQ(client->GetDomaine(), "code");
    EXPECT_EQ(UndoSteps(), 0) << "nothing changed, nothing recorded";
    EXPECT_FALSE(doc.IsModified());

    // An exact name in another case selects the entry and keeps the stored text.
    client->SetDomaine("date");
    pane.Refresh();
    CString selected;
    // The list selection and the text are separate here: the selected entry reads "DATE" while the
    // edit part keeps "date". Without a selection, reading the entry would fail, hence the fatal
    // check.
    ASSERT_GE(combo->GetCurSel(), 0);
    combo->GetLBText(combo->GetCurSel(), selected);
    EXPECT_EQ(selected, "DATE");
    EXPECT_EQ(Text(pane, IDC_DOMAIN), "date");

    // A name the library does not hold yet. The commit has to write it to the object and add it to
    // the library.
    Type(pane, IDC_DOMAIN, "MONTANT");
    Check(pane, IDC_CURRENT, TRUE);
    Check(pane, IDC_FUTURE, TRUE);
    Check(pane, IDC_VALIDATED, TRUE);
    Type(pane, IDC_FREE1, "un");
    Type(pane, IDC_FREE3, "trois");
    ASSERT_TRUE(pane.Commit(1));
    EXPECT_EQ(client->GetDomaine(), "MONTANT");
    EXPECT_TRUE(client->GetActuelFlag() && client->GetFuturFlag() && client->GetValideFlag());
    EXPECT_EQ(client->GetCaractLibre1(), "un");
    EXPECT_EQ(client->GetCaractLibre3(), "trois");
    // Six changes, a domain, three flags and two texts, make one step, and the single Undo below
    // takes them back together.
    EXPECT_EQ(UndoSteps(), 1);
    // Reads the file into a second list instead of asking the library in memory, which shows that
    // the commit wrote to disk.
    CListDomaines stored;
    ASSERT_TRUE(stored.LoadFile(CListDomaines::GetLibraryPath()));
    EXPECT_NE(stored.FindDomaine("MONTANT"), nullptr) << "the new domain is saved at once";
    EXPECT_EQ(Text(pane, IDC_DOMAIN), "MONTANT");

    doc.Undo();
    EXPECT_EQ(client->GetDomaine(), "date");
    EXPECT_FALSE(client->GetActuelFlag());
    EXPECT_EQ(client->GetCaractLibre1(), "");

    // An active unit has no domain: the combo is disabled and the commit leaves it.
    auto* actor = new CUniteActive;
    actor->SetName("CLIENTELE");
    doc.AddObject(actor);
    actor->SetDomaine("DATE");
    auto& unit = Show<CPaneAdministration>(115, actor);
    EXPECT_FALSE(Enabled(unit, IDC_DOMAIN));
    // The text goes in although the combo is disabled, so the unchanged "DATE" afterwards proves
    // that the commit itself skips the field.
    Type(unit, IDC_DOMAIN, "AUTRE");
    ASSERT_TRUE(unit.Commit(1));
    EXPECT_EQ(actor->GetDomaine(), "DATE");
}

TEST_F(SecondaryPanesTest, AdministrationDialogWritesTheLibraryAtEveryOk)
{
    using namespace AdministrationControls;
    CEntite* client = Entity("CLIENT");
    client->SetDomaine("DATE");
    frame.library.AddOnce(new CDomaine("DATE"));
    const std::string file = CListDomaines::GetLibraryPath().ToUtf8();

    // The handler is registered before DoModal, which does not return until the dialog closes. It
    // runs inside the modal loop, so it must end by clicking a button.
    driver.OnDialog(CDialogAdministrationObjet::IDD, [](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(IDC_DOMAIN), "DATE");
        dialog.CheckDlgButton(IDC_FUTURE, BST_CHECKED);
        dialog.SetDlgItemText(IDC_FREE2, "deux");
        CUiTestDriver::Click(dialog, IDOK);
    });
    CDialogAdministrationObjet dialog(client);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(client->GetFuturFlag());
    EXPECT_EQ(client->GetCaractLibre2(), "deux");
    EXPECT_TRUE(std::filesystem::exists(file)) << "a known domain is saved all the same";

    // Cancel changes nothing; a null object shows and changes nothing.
    driver.OnDialog(CDialogAdministrationObjet::IDD, [](CDialog& dialog) {
        dialog.CheckDlgButton(IDC_CURRENT, BST_CHECKED);
        CUiTestDriver::Click(dialog, IDCANCEL);
    });
    // The box ticked in the handler must not reach the object, as values are written on OK and not
    // while the controls change.
    CDialogAdministrationObjet cancelled(client);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_FALSE(client->GetActuelFlag());
    driver.OnDialog(CDialogAdministrationObjet::IDD, [](CDialog& dialog) { CUiTestDriver::Click(dialog, IDOK); });
    CDialogAdministrationObjet empty(nullptr);
    EXPECT_EQ(empty.DoModal(), IDOK);
}

// --- Costing ----------------------------------------------------------------------------------

TEST_F(SecondaryPanesTest, EntityCostingShowsVolumesAndReachesTheRelationships)
{
    CEntite* client = Entity("CLIENT", 1000);
    Property(client, "NOM", 250);
    CEntite* commande = Entity("COMMANDE", 500);
    CRelation* passer = Relationship("PASSER");
    // The figures agree from the start: 1000 clients with a mean of 2 make 2000 occurrences, and
    // 2000 over 500 orders make a mean of 4. With figures that disagreed, the unchanged commit
    // below could have something to correct and record.
    CPatte* typed = Leg(passer, client);
    CPatte* computed = Leg(passer, commande, CPatte::kOneOne);
    typed->SetAverageCardinality(2.0F);
    typed->SetAverageFixed(TRUE);
    passer->SetOccurrences(2000);
    computed->SetAverageCardinality(4.0F);

    auto& pane = Show<CPaneChiffrageEntite>(119, client);
    doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(Text(pane, CCostingPane::IDC_COMPUTED_SIZE), "250");
    EXPECT_EQ(Text(pane, CCostingPane::IDC_ESTIMATED_SIZE), "250") << "the estimate followed the computed size";
    // Volumes are shown in thousands: 1000 occurrences of size 250 make 250000, shown as 250.
    EXPECT_EQ(Text(pane, CCostingPane::IDC_ESTIMATED_VOLUME), "250");
    EXPECT_EQ(Text(pane, CCostingPane::IDC_COMPUTED_VOLUME), "250");

    ASSERT_TRUE(pane.Commit(1));
    EXPECT_EQ(UndoSteps(), 0) << "an unchanged commit records nothing";
    EXPECT_FALSE(doc.IsModified());

    // More occurrences: the relationship follows its typed leg, the other leg is recomputed.
    Type(pane, CCostingPane::IDC_OCCURRENCES, "3000");
    ASSERT_TRUE(pane.Commit(1));
    EXPECT_EQ(client->GetOccurrences(), 3000u);
    // 3000 clients with the fixed mean of 2 give 6000 occurrences. The other leg then gets 6000 /
    // 500 = 12. All of this belongs to the same undo step as the entity's own change.
    EXPECT_EQ(passer->GetOccurrences(), 6000u);
    EXPECT_FLOAT_EQ(computed->GetAverageCardinality(), 12.0F);
    EXPECT_EQ(Text(pane, CCostingPane::IDC_ESTIMATED_VOLUME), "750");
    EXPECT_EQ(UndoSteps(), 1);

    // Volumes pass 32 bits; occurrences may not.
    Type(pane, CCostingPane::IDC_OCCURRENCES, "4294967295");
    Type(pane, CCostingPane::IDC_ESTIMATED_SIZE, "99999");
    ASSERT_TRUE(pane.Commit(1));
    EXPECT_EQ(Text(pane, CCostingPane::IDC_ESTIMATED_VOLUME), "429 492 434 532");
    Type(pane, CCostingPane::IDC_OCCURRENCES, "4294967296");
    EXPECT_FALSE(pane.Commit(1));
    EXPECT_EQ(client->GetOccurrences(), 4294967295u);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_NE(driver.MessageBoxes()[0].text.Find("4294967295"), -1);
    // A refusal has to close the undo block opened for the commit, or later changes would be
    // recorded into it.
    EXPECT_FALSE(doc.IsRecordingUndo()) << "the refused commit closed its block";
}

TEST_F(SecondaryPanesTest, RelationshipAndTableCosting)
{
    CRelation* passer = Relationship("PASSER");
    passer->SetOccurrences(1234567);
    auto& relationship = Show<CPaneChiffrageRelation>(142, passer);
    EXPECT_EQ(Text(relationship, CCostingPane::IDC_OCCURRENCES_SHOWN), "1 234 567");
    Type(relationship, CCostingPane::IDC_ESTIMATED_SIZE, "10");
    ASSERT_TRUE(relationship.Commit(1));
    EXPECT_EQ(passer->GetEstimatedSize(), 10u);
    // 1234567 times 10 is 12345670; in thousands this is 12345.67, and the fraction is cut, not
    // rounded.
    EXPECT_EQ(Text(relationship, CCostingPane::IDC_ESTIMATED_VOLUME), "12 345");

    auto* table = new CTable;
    table->SetName("CLIENT");
    doc.AddObject(table);
    auto& tab = Show<CPaneChiffrageTable>(170, table);
    Type(tab, CCostingPane::IDC_OCCURRENCES, "abc");
    Type(tab, CCostingPane::IDC_ESTIMATED_SIZE, "40");
    // Set after the pane was loaded and without a refresh. The 0 read after the commit therefore
    // comes from the text "abc" and is not simply the value the table had before.
    table->SetOccurrences(7);
    ASSERT_TRUE(tab.Commit(1));
    EXPECT_EQ(table->GetOccurrences(), 0u) << "text that is no number reads as 0";
    EXPECT_EQ(table->GetEstimatedSize(), 40u);
}

TEST_F(SecondaryPanesTest, MeanCardinalityAgainstTheLegCardinality)
{
    CPatte leg;
    // Bounds are inclusive: 5.0 passes a maximum of 5 and 6.0 does not. "n" sets no upper limit,
    // and "?" leaves its side unchecked, so "?" with "?" accepts 99. A mean of 0 is refused even
    // where the minimum is zero.
    const struct {
        WORD choice;
        const char* minimum;
        const char* maximum;
        double value;
        BOOL accepted;
    } cases[] = {
        {CPatte::kZeroOne, "", "", 1.5, FALSE}, {CPatte::kZeroOne, "", "", 0.5, TRUE},
        {CPatte::kOneOne, "", "", 1.0, TRUE},   {CPatte::kOneOne, "", "", 2.0, FALSE},
        {CPatte::kOneMany, "", "", 0.9, FALSE}, {CPatte::kZeroMany, "", "", 0.0, FALSE},
        {CPatte::kFree, "2", "n", 1.0, FALSE},  {CPatte::kFree, "2", "n", 7.0, TRUE},
        {CPatte::kFree, "?", "5", 6.0, FALSE},  {CPatte::kFree, "?", "5", 5.0, TRUE},
        {CPatte::kFree, "?", "?", 99.0, TRUE},  {CPatte::kFree, "2", "4", 4.5, FALSE},
        {CPatte::kFree, "2", "4", 3.0, TRUE},   {CPatte::kFree, "2", "?", 1.0, FALSE},
    };
    for (const auto& c : cases) {
        leg.SetCardinality(c.choice);
        // Just the free choice takes its bounds from the two texts; for the fixed choices the
        // empty strings are not applied. The free cases come last in the table, so no bounds from
        // them are left on the leg when a fixed choice is checked.
        if (c.choice == CPatte::kFree) {
            leg.SetMinCardinality(c.minimum);
            leg.SetMaxCardinality(c.maximum);
        }
        EXPECT_EQ(CPaneChiffragePatte::CompareMeanCardinality(c.value, leg), c.accepted)
            << c.choice << " " << c.minimum << "," << c.maximum << " " << c.value;
    }
    // Whole numbers lose their decimals. Zero becomes an empty text, which is how a leg without a
    // mean appears in its pane.
    EXPECT_EQ(CPaneChiffragePatte::FormatMean(2.5F), "2.5");
    EXPECT_EQ(CPaneChiffragePatte::FormatMean(3.0F), "3");
    EXPECT_EQ(CPaneChiffragePatte::FormatMean(0.0F), "");
}

TEST_F(SecondaryPanesTest, LegCostingSetsTheRelationshipAndTheOtherLegs)
{
    CEntite* client = Entity("CLIENT", 1000);
    CEntite* commande = Entity("COMMANDE", 500);
    CRelation* passer = Relationship("PASSER");
    CPatte* leg = Leg(passer, client);
    CPatte* other = Leg(passer, commande, CPatte::kZeroOne);
    // Fixed beforehand so that the commit on the first leg has something to change: fixing one
    // mean turns the other into a computed one.
    other->SetAverageFixed(TRUE);

    auto& pane = Show<CPaneChiffragePatte>(154, leg);
    EXPECT_EQ(Text(pane, CPaneChiffragePatte::IDC_MEAN), "");
    EXPECT_EQ(Text(pane, CPaneChiffragePatte::IDC_ORIGIN), AfxLoadString(1034));
    EXPECT_TRUE(Enabled(pane, CPaneChiffragePatte::IDC_MEAN));

    Type(pane, CPaneChiffragePatte::IDC_MEAN, "2.5");
    ASSERT_TRUE(pane.Commit(1));
    EXPECT_FLOAT_EQ(leg->GetAverageCardinality(), 2.5F);
    EXPECT_TRUE(leg->IsAverageFixed());
    // 1000 clients times 2.5 give 2500 occurrences, and 2500 over 500 orders give the other leg
    // 5.0. That computed mean is stored although the leg is a kZeroOne one, for which a typed
    // value above 1 is refused.
    EXPECT_EQ(passer->GetOccurrences(), 2500u);
    EXPECT_FALSE(other->IsAverageFixed()) << "the other leg becomes computed";
    EXPECT_FLOAT_EQ(other->GetAverageCardinality(), 5.0F);
    EXPECT_EQ(Text(pane, CPaneChiffragePatte::IDC_ORIGIN), AfxLoadString(1033));
    EXPECT_EQ(UndoSteps(), 1);
    // One undo takes back the relationship's count and the other leg's fixed mark along with the
    // edited leg, so the step must cover all the objects the commit touched.
    doc.Undo();
    EXPECT_EQ(passer->GetOccurrences(), 0u);
    EXPECT_TRUE(other->IsAverageFixed());

    // Refused silently: the block is closed and nothing written.
    auto& otherPane = Show<CPaneChiffragePatte>(154, other);
    // Above the maximum of 1 of a kZeroOne leg. Unlike an occurrence count that is too large, this
    // refusal shows no message.
    Type(otherPane, CPaneChiffragePatte::IDC_MEAN, "1.5");
    EXPECT_FALSE(otherPane.Commit(1));
    EXPECT_FALSE(doc.IsRecordingUndo());
    EXPECT_TRUE(driver.MessageBoxes().empty());

    // A relationship with a 1,1 leg: the edit is locked, the label says why.
    leg->SetCardinality(CPatte::kOneOne);
    leg->SetAverageCardinality(1.0F);
    // The leg was changed behind the open pane; Refresh must work out the lock and the label
    // again, not just reload the number.
    pane.Refresh();
    EXPECT_FALSE(Enabled(pane, CPaneChiffragePatte::IDC_MEAN));
    EXPECT_EQ(Text(pane, CPaneChiffragePatte::IDC_ORIGIN), AfxLoadString(3595));
    EXPECT_EQ(Text(pane, CPaneChiffragePatte::IDC_MEAN), "1");
}

// --- History ----------------------------------------------------------------------------------

TEST_F(SecondaryPanesTest, HistoryTabsEnableStoreAndRefuseWhatDoesNotFit)
{
    CEntite* client = Entity("CLIENT");
    CPropriete* number = Property(client, "NUMERO", 10, TRUE);
    CPropriete* name = Property(client, "NOM", 30);

    auto& identifier = Show<CPaneHistoriquePropriete>(145, number);
    EXPECT_FALSE(Enabled(identifier, CHistoryPane::IDC_HISTORISED)) << "an identifier is not historised";

    auto& pane = Show<CPaneHistoriquePropriete>(145, name);
    auto* list = DYNAMIC_DOWNCAST(CComboBox, pane.GetDlgItem(CHistoryPane::IDC_DATATION));
    EXPECT_TRUE(Enabled(pane, CHistoryPane::IDC_HISTORISED));
    EXPECT_EQ(list->GetCount(), 4);
    EXPECT_FALSE(Enabled(pane, CHistoryPane::IDC_DATATION));
    // While the item is not historised the list shows no choice at all, rather than a dating that
    // is not in force.
    EXPECT_EQ(list->GetCurSel(), -1);

    // A real click, because the pane's reaction is under test: it enables the list and selects the
    // dating.
    CUiTestDriver::Click(pane, CHistoryPane::IDC_HISTORISED);
    ASSERT_TRUE(Checked(pane, CHistoryPane::IDC_HISTORISED));
    EXPECT_TRUE(Enabled(pane, CHistoryPane::IDC_DATATION));
    EXPECT_EQ(list->GetCurSel(), 2) << "the stored dating of a new item";
    list->SetCurSel(3);
    // Too large for the count, whose highest accepted value in the history dialog is 65535. The
    // check has to come before the first write, or the item would be left historised with the rest
    // refused.
    Type(pane, CHistoryPane::IDC_KEPT, "70000");
    EXPECT_FALSE(pane.Commit(1));
    EXPECT_FALSE(name->IsHistorised()) << "nothing written before the refusal";
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_FALSE(doc.IsRecordingUndo());

    Type(pane, CHistoryPane::IDC_KEPT, "12");
    ASSERT_TRUE(pane.Commit(1));
    EXPECT_TRUE(name->IsHistorised());
    EXPECT_EQ(name->GetDatation(), 3);
    EXPECT_EQ(name->GetValuesKept(), 12);

    // Unchecking clears the count and keeps the dating.
    CUiTestDriver::Click(pane, CHistoryPane::IDC_HISTORISED);
    // The count is reset as soon as the box is cleared, before any commit. The dating 3 survives
    // the commit, so it is there if the item is historised again.
    EXPECT_EQ(Text(pane, CHistoryPane::IDC_KEPT), "0");
    EXPECT_FALSE(Enabled(pane, CHistoryPane::IDC_KEPT));
    ASSERT_TRUE(pane.Commit(1));
    EXPECT_FALSE(name->IsHistorised());
    EXPECT_EQ(name->GetValuesKept(), 0);
    EXPECT_EQ(name->GetDatation(), 3);

    // The entity tab keeps at most four digits of occurrences.
    auto& entity = Show<CPaneHistorique>(13027, client);
    EXPECT_TRUE(Enabled(entity, CHistoryPane::IDC_HISTORISED));
    CUiTestDriver::Click(entity, CHistoryPane::IDC_HISTORISED);
    // With four digits the largest count that can be typed is 9999, so the entity tab cannot reach
    // the size that the property tab has to refuse.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CEdit, entity.GetDlgItem(CHistoryPane::IDC_KEPT))->GetLimitText(), 4u);
    ASSERT_TRUE(entity.Commit(1));
    EXPECT_TRUE(client->IsHistorised());
}

TEST_F(SecondaryPanesTest, HistoryDialogShowsAndReturnsTheSetting)
{
    driver.OnDialog(CDialogHistorisation::IDD, [](CDialog& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Historisation de NOM");
        EXPECT_EQ(dialog.GetDlgItemText(CDialogHistorisation::IDC_KEPT), "8");
        CUiTestDriver::Click(dialog, CDialogHistorisation::IDC_HISTORISED);
        EXPECT_FALSE(dialog.GetDlgItem(CDialogHistorisation::IDC_KEPT)->IsWindowEnabled());
        CUiTestDriver::Click(dialog, IDOK);
    });
    CDialogHistorisation dialog;
    // The members carry the setting both ways: they are filled before DoModal and read after OK.
    dialog.m_lHistorisable = 1;
    dialog.m_lDatation = 3;
    dialog.m_lValuesKept = 8;
    dialog.m_strCaption = "Historisation de NOM";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_lHistorisable, 0);
    // Here clearing the box also returns a dating of 0, whereas the property tab keeps the stored
    // one.
    EXPECT_EQ(dialog.m_lDatation, 0);
    EXPECT_EQ(dialog.m_lValuesKept, 0);

    driver.OnDialog(CDialogHistorisation::IDD, [](CDialog& dialog) {
        CUiTestDriver::Click(dialog, CDialogHistorisation::IDC_HISTORISED);
        dialog.SetDlgItemText(CDialogHistorisation::IDC_KEPT, "65536");
        // One handler covers both attempts, since the refused OK leaves the dialog open. 65536 is
        // one too many and brings the single message counted at the end; 65535 is then accepted.
        CUiTestDriver::Click(dialog, IDOK); // refused: the dialog stays
        dialog.SetDlgItemText(CDialogHistorisation::IDC_KEPT, "65535");
        CUiTestDriver::Click(dialog, IDOK);
    });
    CDialogHistorisation kept;
    ASSERT_EQ(kept.DoModal(), IDOK);
    EXPECT_EQ(kept.m_lHistorisable, 1);
    EXPECT_EQ(kept.m_lDatation, 0);
    EXPECT_EQ(kept.m_lValuesKept, 65535);
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);
}

// --- Referential integrity --------------------------------------------------------------------

TEST_F(SecondaryPanesTest, IntegrityShowsTheRulesAndStoresTheChosenOnes)
{
    auto* parent = new CTable;
    parent->SetName("CLIENT");
    doc.AddObject(parent);
    auto* child = new CTable;
    child->SetName("COMMANDE");
    doc.AddObject(child);
    auto* link = new CPatteCle;
    doc.AddObject(link);
    // The child table is the first end and the parent the second. Swapping them would exchange the
    // two names shown in the pane.
    link->SetFirstEnd(child);
    link->SetSecondEnd(parent);

    auto& pane = Show<CPaneIntegrite>(5090, link);
    EXPECT_EQ(Text(pane, CPaneIntegrite::IDC_PARENT), "CLIENT");
    EXPECT_EQ(Text(pane, CPaneIntegrite::IDC_CHILD), "COMMANDE");
    // The state of a new link: restrict for update and delete, no nulls. Committing it untouched
    // must record nothing.
    EXPECT_TRUE(Checked(pane, CPaneIntegrite::IDC_UPDATE_RESTRICT));
    EXPECT_TRUE(Checked(pane, CPaneIntegrite::IDC_DELETE_RESTRICT));
    EXPECT_TRUE(Checked(pane, CPaneIntegrite::IDC_FK_UPDATE));
    EXPECT_FALSE(Checked(pane, CPaneIntegrite::IDC_NULL_ALLOWED));
    EXPECT_FALSE(Checked(pane, CPaneIntegrite::IDC_INSERT_FORBIDDEN));
    EXPECT_FALSE(Enabled(pane, CPaneIntegrite::IDC_DELETE_SET_NULL));
    EXPECT_FALSE(Enabled(pane, CPaneIntegrite::IDC_NULL_ALLOWED));
    ASSERT_TRUE(pane.Commit(1));
    EXPECT_EQ(UndoSteps(), 0);

    link->SetNullAllowed(TRUE);
    pane.Refresh();
    // Setting the child's key to null on deletion makes sense only where nulls are allowed, so the
    // button follows that property of the link.
    EXPECT_TRUE(Enabled(pane, CPaneIntegrite::IDC_DELETE_SET_NULL));
    // CheckRadioButton clears every control whose id lies between the first two arguments and
    // checks the third. It relies on each group's ids being consecutive and on the update and
    // delete groups not overlapping.
    pane.CheckRadioButton(CPaneIntegrite::IDC_DELETE_RESTRICT, CPaneIntegrite::IDC_DELETE_SET_NULL,
                          CPaneIntegrite::IDC_DELETE_SET_NULL);
    pane.CheckRadioButton(CPaneIntegrite::IDC_UPDATE_RESTRICT, CPaneIntegrite::IDC_UPDATE_CASCADE,
                          CPaneIntegrite::IDC_UPDATE_CASCADE);
    Check(pane, CPaneIntegrite::IDC_INSERT_FORBIDDEN, TRUE);
    ASSERT_TRUE(pane.Commit(1));
    EXPECT_EQ(link->GetDeletionRule(), CPatteCle::kSetNull);
    // Cascade is stored as the absence of the restriction.
    EXPECT_FALSE(link->IsPrimaryKeyUpdateRestricted());
    EXPECT_TRUE(link->IsChildInsertionForbidden());

    // A stored rule 3 without nulls allowed shows its button, disabled, and stays.
    link->SetNullAllowed(FALSE);
    pane.Refresh();
    EXPECT_TRUE(Checked(pane, CPaneIntegrite::IDC_DELETE_SET_NULL));
    EXPECT_FALSE(Enabled(pane, CPaneIntegrite::IDC_DELETE_SET_NULL));
    // The commit must read the checked button even though it is disabled; if it passed over
    // disabled buttons, merely committing the pane would replace the stored rule.
    ASSERT_TRUE(pane.Commit(1));
    EXPECT_EQ(link->GetDeletionRule(), CPatteCle::kSetNull);
}

} // namespace
