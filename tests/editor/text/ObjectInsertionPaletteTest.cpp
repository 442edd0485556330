// The text editor's object insertion palette, on a rule's text open in the
// editor: the kinds offered by model kind, the lines of each kind, what
// "&Insérer", a double click and "( )" put in place of the editor's
// selection, the driver's entries, and the pin against deactivation.

#include "controls/general/CheckTreeListBox.h"
#include "editor/text/DialogInsertionObjets.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "editor/text/EditDocument.h"
#include "editor/text/VREditView.h"
#include "foundation/PathUtilities.h"
#include "foundation/Polylines.h"
#include "foundation/RegistryKey.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The macro is a string literal; wrapping it in std::string is what lets "+" build the path.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

using P = CDialogInsertionObjets;

// Sends the application's two text editor calls on to the editor document itself, so that
// retitling and closing act on the open editor while the palette is on it.
class EditorApplication : public vtest::InstalledApplication {
public:
    void RetitleTextEditor(CEditDocument* editor) override { editor->SetTitle(CString()); }
    void CloseTextEditor(CEditDocument* editor) override { editor->CloseForObject(); }
};

// Creates a named table and hands it to the document. The name is set before AddObject, and
// NewAttribute later reads it to build the names of the columns.
CTable* NewTable(CMessageDoc& doc, const char* name)
{
    auto* table = new CTable;
    table->SetName(name);
    doc.AddObject(table);
    return table;
}

// The stored name is qualified by the table's, so "ID" in CLIENT becomes "CLIENT.ID"; the
// palette's table lines then show the short part again. The table must therefore already have its
// name.
CAttribut* NewAttribute(CMessageDoc& doc, CTable* table, const char* name)
{
    auto* attribute = new CAttribut;
    attribute->SetName(table->GetName() + "." + name);
    doc.AddObject(attribute);
    // Both directions are set: the table lists the attribute and the attribute knows its table.
    // Index -1 adds at the end, so the order of the calls is the order the list tests expect.
    table->InsertAttribute(-1, attribute);
    attribute->SetTable(table);
    return attribute;
}

CRegleGestion* NewRule(CMessageDoc& doc, const char* name)
{
    auto* rule = new CRegleGestion;
    rule->SetName(name);
    doc.AddObject(rule);
    return rule;
}

// Makes `object` a component of the rule through a new CPatteRegle. These links are what the
// palette lists under kLinkedToRule; a rule that never went through here has an empty list there.
void Compose(CRegleGestion* rule, CMethodObject* object)
{
    CMessageObject* leg = new CPatteRegle;
    BOOL reuse = FALSE;
    ConnectLink(leg, rule, object, reuse);
}

// A line as the list shows it: its level and its text.
struct Line {
    // 1 for a node directly under the list's root, which itself is never reported; a table's
    // attributes are at 2 and their coded values at 3.
    int level;
    CString text;
    bool operator==(const Line&) const = default;
};
// Lets a failed comparison of line vectors print readable elements, such as "2:CLIENT.ID", instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const Line& line) { return out << line.level << ":" << line.text.GetString(); }

// Gives each test a main frame, an editor template, a small logical model and a created palette
// that has no document yet. A test usually calls Edit first, then ChooseKind and Select, and at
// last reads BuildInsertion or the editor's text.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame comes first because the palette is created on it at the end of this method. A
        // failed ASSERT here also keeps the test body from running.
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_app.m_pMainWnd = m_main;
        m_template = CEditDocument::CreateTemplate();
        m_app.AddDocTemplate(m_template);

        // A logical model: CLIENT (ID, CIVILITE coded), COMMANDE (NUM, CLIENT_ID -> CLIENT.ID),
        // the rule R_TOTAL composed of CLIENT.ID, the rule R_REMISE and the table COMMANDE.
        m_logical.SetModelKind(CMessageDoc::kLogical);
        m_client = NewTable(m_logical, "CLIENT");
        m_clientId = NewAttribute(m_logical, m_client, "ID");
        CAttribut* civility = NewAttribute(m_logical, m_client, "CIVILITE");
        // The code and its meaning. The palette shows and inserts the code alone, "M" and not
        // "Monsieur".
        civility->AddCodedValue(new CValeurCodee("M", "Monsieur"));
        civility->AddCodedValue(new CValeurCodee("MME", "Madame"));
        m_order = NewTable(m_logical, "COMMANDE");
        NewAttribute(m_logical, m_order, "NUM");
        CAttribut* orderClient = NewAttribute(m_logical, m_order, "CLIENT_ID");
        auto* link = new CPatteCle;
        link->SetName("FK_CLIENT");
        m_logical.AddObject(link);
        // The first end is the table holding the referring attribute, the second the table
        // referred to. The references list nests them in this order: COMMANDE at level 2, CLIENT
        // below it at level 3.
        link->SetFirstEnd(m_order);
        link->SetSecondEnd(m_client);
        // The last argument matches the end each table has on the link: 1 for COMMANDE, 2 for
        // CLIENT.
        m_order->InsertReference(-1, link, 1);
        m_client->InsertReference(-1, link, 2);
        // The referring attribute is given first, yet the palette shows the couple the other way
        // round: "CLIENT.ID = COMMANDE.CLIENT_ID".
        link->AddCouple(orderClient, m_clientId);
        m_rule = NewRule(m_logical, "R_TOTAL");
        CRegleGestion* discount = NewRule(m_logical, "R_REMISE");
        Compose(m_rule, m_clientId);
        Compose(m_rule, discount);
        Compose(m_rule, m_order);

        ASSERT_TRUE(m_palette.CreatePalette(m_main));
    }
    // Undoes SetUp from the inside out. The palette lets go of its document before the documents
    // close, and its window goes before the frame it was created on. The application's main window
    // pointer is cleared before that frame is destroyed.
    void TearDown() override
    {
        m_palette.SetDocument(nullptr);
        m_palette.DestroyWindow();
        m_template->CloseAllDocuments(TRUE);
        m_app.m_pMainWnd = nullptr;
        m_main->DestroyWindow();
    }

    // The editor on `object`'s text, the palette shown on it.
    CVREditView* Edit(CMessageObject* object, CEditDocument::TextKind kind, const char* text = "")
    {
        // A null document is reported with EXPECT and returned as a null view, because ASSERT
        // cannot be used in a function that returns a value.
        CEditDocument* doc = CEditDocument::OpenObjectText(m_template, object, kind);
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return nullptr;
        CVREditView* view = doc->GetEditView();
        view->GetEditCtrl().SetWindowText(text);
        // Stands in for the main frame, which would pass the active editor's document to the
        // palette. Without this call the palette would offer no kinds.
        m_palette.SetDocument(doc);
        m_palette.Show(TRUE);
        return view;
    }
    // Finds the entry by its item data, not by its position, since the kinds offered depend on the
    // model. Setting a combo's selection from code sends no notification, so CBN_SELCHANGE is sent
    // by hand to make the palette refill its list.
    void ChooseKind(WORD kind)
    {
        auto* combo = static_cast<CComboBox*>(m_palette.GetDlgItem(P::IDC_KIND));
        for (int i = 0; i < combo->GetCount(); ++i)
            if (combo->GetItemData(i) == kind) {
                combo->SetCurSel(i);
                m_palette.SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_KIND, CBN_SELCHANGE), 0);
                return;
            }
        // Not fatal: the test goes on with the kind that was chosen before.
        ADD_FAILURE() << "no kind " << kind;
    }
    // The kinds in the combo's own order, so comparisons also check which kind comes first.
    std::vector<WORD> Kinds()
    {
        std::vector<WORD> kinds;
        auto* combo = static_cast<CComboBox*>(m_palette.GetDlgItem(P::IDC_KIND));
        for (int i = 0; i < combo->GetCount(); ++i)
            kinds.push_back(static_cast<WORD>(combo->GetItemData(i)));
        return kinds;
    }
    // Every node depth first, shown or not.
    std::vector<Line> Lines()
    {
        std::vector<Line> lines;
        // A lambda cannot name itself, so it receives itself as `self` to recurse. A node is added
        // before its children, which gives CLIENT, ID, CIVILITE, M, MME and then COMMANDE.
        auto walk = [&](auto& self, CCheckTreeListItem* node) -> void {
            for (int i = 0; i < node->GetChildCount(); ++i) {
                CCheckTreeListItem* child = node->GetChild(i);
                lines.push_back({child->m_nLevel, child->m_strText});
                self(self, child);
            }
        };
        walk(walk, m_palette.GetList()->GetRoot());
        return lines;
    }
    // Selects the lines of these texts (opening their parents) as the user would.
    void Select(const std::vector<CString>& texts)
    {
        CCheckTreeListBox* list = m_palette.GetList();
        for (int i = 0; i < list->GetRoot()->GetChildCount(); ++i)
            list->ExpandAll(list->GetRoot()->GetChild(i));
        // Index -1 addresses every line of a multiple-selection list, so nothing from an earlier
        // Select stays selected.
        list->SetSel(-1, FALSE);
        for (const CString& text : texts) {
            const int line = list->FindLineByText(text);
            // Leaves this helper at once, before the palette is notified, but the calling test
            // continues.
            ASSERT_GE(line, 0) << text.GetString();
            list->SetSel(line, TRUE);
        }
        // Selecting from code sends no notification either. One message after the last line is
        // enough for the palette to update its "&Insérer" button.
        m_palette.SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_LIST, LBN_SELCHANGE), 0);
    }
    // Selects the line first, as the first click of a real double click would, and so replaces any
    // earlier selection.
    void DoubleClick(const CString& text)
    {
        Select({text});
        m_palette.SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_LIST, LBN_DBLCLK), 0);
    }
    BOOL InsertEnabled() { return m_palette.GetDlgItem(P::IDC_INSERT)->IsWindowEnabled(); }

    // Declared first, so it is constructed before the other members and destroyed after them; the
    // settings the tests write stay within its lifetime.
    vtest::IsolatedSettings m_settings;
    EditorApplication m_host;
    CWinApp m_app{"Vandrel"};
    CUiTestDriver m_driver;
    CMDIFrameWnd* m_main = nullptr;
    CDocTemplate* m_template = nullptr;
    CMessageDoc m_logical;
    CTable* m_client = nullptr;
    CAttribut* m_clientId = nullptr;
    CTable* m_order = nullptr;
    CRegleGestion* m_rule = nullptr;
    // Declared last and so destroyed first, while the application objects above still exist.
    CDialogInsertionObjets m_palette;
};

} // namespace

TEST(PaletteTemplate, HasItsControlsInBothLanguages)
{
    const std::vector<UINT> controls = {P::IDC_PIN, P::IDC_KIND, P::IDC_INSERT, P::IDC_PARENTHESES, P::IDC_HELP,
                                        P::IDC_LIST};
    // The resource language is global, so it is set before each lookup and put back to 0 after the
    // loop for the tests that follow.
    for (const int language : {0, 1}) {
        AfxSetResourceLanguage(language);
        const DialogTemplate* found = AfxFindDialogTemplate(P::IDD);
        ASSERT_NE(found, nullptr) << language;
        std::vector<UINT> ids;
        for (const DialogControlTemplate& c : found->controls)
            ids.push_back(c.id);
        // Comparing vectors checks the order of the controls as well as their presence, so an
        // added or moved control fails here.
        EXPECT_EQ(ids, controls) << language;
        // Made hidden: the main frame shows it when an editor asks for it.
        EXPECT_EQ(found->style & WS_VISIBLE, 0u) << language;
    }
    AfxSetResourceLanguage(0);
    EXPECT_EQ(AfxFindDialogTemplate(P::IDD)->caption, "Insertion d'objets");
}

TEST_F(PaletteTest, WithoutAnEditorDocumentNothingIsOfferedNorInserted)
{
    m_palette.Show(TRUE);
    EXPECT_TRUE(m_palette.IsWindowVisible());
    EXPECT_TRUE(Kinds().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(InsertEnabled());
    EXPECT_TRUE(m_palette.BuildInsertion().IsEmpty());
}

TEST_F(PaletteTest, OnlyObjectSqlTextsAndRuleDescriptionsAreServed)
{
    struct Case {
        CEditDocument::TextKind kind;
        BOOL served;
    };
    const Case cases[] = {
        {CEditDocument::kSqlText, TRUE},         {CEditDocument::kLogicalDescription, TRUE},
        {CEditDocument::kConceptualDescription, TRUE}, {CEditDocument::kAnnotation, FALSE},
        {CEditDocument::kDescriptiveText, FALSE},
    };
    // A new document for each case, so that no binding is left from the case before. The rule is
    // the same throughout; the text kind alone decides the answer.
    for (const Case& c : cases) {
        CEditDocument doc;
        EXPECT_FALSE(P::Accepts(&doc)); // a file, bound to nothing
        doc.Bind(m_rule, c.kind);
        EXPECT_EQ(P::Accepts(&doc), c.served) << c.kind;
    }
    EXPECT_FALSE(P::Accepts(nullptr));
}

TEST_F(PaletteTest, KindsFollowTheModelKindAndStartWithTheRulesLinks)
{
    Edit(m_rule, CEditDocument::kLogicalDescription);
    // The driver's entries are offered for this logical model but not for the conceptual one
    // below, where entities and relations replace tables and references.
    EXPECT_EQ(Kinds(), (std::vector<WORD>{P::kLinkedToRule, P::kTables, P::kReferences, P::kRules, P::kInformations,
                                          P::kDriverEntries}));
    EXPECT_EQ(m_palette.GetKind(), P::kLinkedToRule);
    EXPECT_EQ(static_cast<CComboBox*>(m_palette.GetDlgItem(P::IDC_KIND))->GetCurSel(), 0);
    // Grouped by kind, the rule itself left out, other objects at the top.
    EXPECT_EQ(Lines(), (std::vector<Line>{{1, "Attributs"}, {2, "CLIENT.ID"}, {1, "Règles"}, {2, "R_REMISE"},
                                          {1, "COMMANDE"}}));
    Select({"CLIENT.ID", "R_REMISE", "COMMANDE"});
    // Each quoted name is followed by a space, the last one too, so that text typed or inserted
    // next is already separated.
    EXPECT_EQ(m_palette.BuildInsertion(), "§CLIENT.ID§ §R_REMISE§ §COMMANDE§ ");

    CMessageDoc conceptual;
    conceptual.SetModelKind(CMessageDoc::kConceptual);
    CRegleGestion* rule = NewRule(conceptual, "R");
    // Hidden first, so that Edit shows the palette afresh on the other model's rule.
    m_palette.Show(FALSE);
    Edit(rule, CEditDocument::kConceptualDescription);
    EXPECT_EQ(Kinds(), (std::vector<WORD>{P::kLinkedToRule, P::kEntities, P::kRelations, P::kRules, P::kInformations}));
    // A rule without links lists nothing.
    EXPECT_TRUE(Lines().empty());
    // The editor is bound to a rule of the local `conceptual`, which is destroyed when this test
    // returns, before TearDown runs. The editors must be closed while that rule still exists.
    m_template->CloseAllDocuments(TRUE);
}

TEST_F(PaletteTest, TableAndAttributeInsertQuotedNamesInListOrder)
{
    CVREditView* view = Edit(m_rule, CEditDocument::kLogicalDescription, "SELECT ? FROM");
    ASSERT_NE(view, nullptr);
    ChooseKind(P::kTables);
    EXPECT_EQ(Lines(), (std::vector<Line>{{1, "CLIENT"}, {2, "ID"}, {2, "CIVILITE"}, {3, "M"}, {3, "MME"},
                                          {1, "COMMANDE"}, {2, "NUM"}, {2, "CLIENT_ID"}}));
    // Choosing a kind leaves nothing selected in the new list, and without a selected line there
    // is nothing to insert.
    EXPECT_FALSE(InsertEnabled());
    // Given in reverse on purpose: the insertion follows the order of the list, so CLIENT still
    // comes out before its attribute.
    Select({"ID", "CLIENT"});
    EXPECT_TRUE(InsertEnabled());
    // Position 7 is the "?", so the range 7 to 8 covers just that character. The inserted text
    // ends with its own space and the one before FROM remains, hence the two spaces in the result.
    view->GetEditCtrl().SetSel(7, 8);
    CUiTestDriver::Click(m_palette, P::IDC_INSERT);
    EXPECT_EQ(view->GetText(), "SELECT §CLIENT§ §CLIENT.ID§  FROM");

    // A coded value goes in as it is; a double click on a line with lines below inserts nothing.
    view->GetEditCtrl().SetWindowText("");
    // No quotes and no space after it, unlike a name: a coded value is a literal, not a reference
    // to an object.
    DoubleClick("MME");
    EXPECT_EQ(view->GetText(), "MME");
    // COMMANDE has NUM and CLIENT_ID below it, so the double click leaves the editor's text alone.
    // With the line selected, the button remains the way to insert such a name.
    DoubleClick("COMMANDE");
    EXPECT_EQ(view->GetText(), "MME");
}

TEST_F(PaletteTest, ReferencesShowBothTablesAndTheirAttributeCouplesAsPairs)
{
    Edit(m_rule, CEditDocument::kLogicalDescription);
    ChooseKind(P::kReferences);
    EXPECT_EQ(Lines(), (std::vector<Line>{{1, "FK_CLIENT"}, {2, "COMMANDE"}, {3, "CLIENT"},
                                          {4, "CLIENT.ID = COMMANDE.CLIENT_ID"}}));
    Select({"FK_CLIENT", "CLIENT.ID = COMMANDE.CLIENT_ID"});
    // The couple is one line but two references, so its sides are quoted separately around " = ".
    EXPECT_EQ(m_palette.BuildInsertion(), "§FK_CLIENT§ §CLIENT.ID§ = §COMMANDE.CLIENT_ID§ ");

    ChooseKind(P::kRules);
    // The edited rule R_TOTAL is listed here, while the list of its own links leaves it out.
    EXPECT_EQ(Lines(), (std::vector<Line>{{1, "R_TOTAL"}, {1, "R_REMISE"}}));
}

TEST_F(PaletteTest, PropertiesInsertTheirQualifiedNames)
{
    CMessageDoc conceptual;
    conceptual.SetModelKind(CMessageDoc::kConceptual);
    auto* person = new CEntite;
    person->SetName("PERSONNE");
    conceptual.AddObject(person);
    auto* name = new CPropriete;
    name->SetName("PERSONNE.NOM");
    conceptual.AddObject(name);
    // As with table attributes, the link is made from both sides. The stored name is
    // "PERSONNE.NOM", but the line under the entity reads "NOM".
    name->SetOwnerCode(person);
    person->InsertProperty(-1, name);
    name->AddCodedValue(new CValeurCodee("X", "inconnu"));
    CRegleGestion* rule = NewRule(conceptual, "R");

    Edit(rule, CEditDocument::kConceptualDescription);
    ChooseKind(P::kEntities);
    EXPECT_EQ(Lines(), (std::vector<Line>{{1, "PERSONNE"}, {2, "NOM"}, {3, "X"}}));
    Select({"PERSONNE", "NOM", "X"});
    // The property goes in under its display name, as the rule's references name it.
    COptionsGenerales* options = GetOptionsGenerales();
    // The options object is shared, so the value found is kept and put back after the loop.
    const BOOL inverted = options->GetInvertedNames(CMessageDoc::kConceptual);
    // The selection is made once and stays while the option changes. BuildInsertion therefore has
    // to read the option at each call and cannot rely on names fixed when the list was filled.
    for (const BOOL invert : {FALSE, TRUE}) {
        options->SetInvertedNames(CMessageDoc::kConceptual, invert);
        EXPECT_EQ(m_palette.BuildInsertion(), invert ? "§PERSONNE§ §NOM.PERSONNE§ X" : "§PERSONNE§ §PERSONNE.NOM§ X");
    }
    options->SetInvertedNames(CMessageDoc::kConceptual, inverted);
    ChooseKind(P::kRelations);
    EXPECT_TRUE(Lines().empty());
    m_template->CloseAllDocuments(TRUE);
}

TEST_F(PaletteTest, DriverEntriesTakeTheSelectionAsTheFunctionsArgument)
{
    vtest::TempDir drivers;
    // The driver directory must be in the settings before the driver is saved and looked up,
    // because the driver itself is given a bare file name.
    WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
    {
        CDriverSGBD driver;
        driver.SetName("Oracle");
        driver.SetFileName("ORA.VRD");
        driver.CreateDefaultSections();
        // One entry per line, with an optional description after a semicolon. "ABS();valeur
        // absolue" gives the line "ABS()" with that description, and "MOD" an entry without one.
        driver.FindSection(9, 141)->SetText("ABS();valeur absolue\r\nMOD\r\n");
        ASSERT_EQ(driver.Save(), 1);
    }
    // No default driver named: no driver, no entries.
    m_palette.LoadDefaultDriver();
    EXPECT_EQ(m_palette.GetDriver(), nullptr);
    // A default name that matches no saved driver has the same result as no name: a null driver.
    WriteRegString(GetDLLText(16384), GetDLLText(16404), "Autre");
    m_palette.LoadDefaultDriver();
    EXPECT_EQ(m_palette.GetDriver(), nullptr);
    CVREditView* view = Edit(m_rule, CEditDocument::kLogicalDescription, "a x b");
    ChooseKind(P::kDriverEntries);
    // The kind is still offered without a driver; its list is just empty.
    EXPECT_TRUE(Lines().empty());

    WriteRegString(GetDLLText(16384), GetDLLText(16404), "Oracle");
    // Changing the setting does not reach the palette by itself: the driver is loaded again, then
    // the kind is chosen again to refill the list.
    m_palette.LoadDefaultDriver();
    ASSERT_NE(m_palette.GetDriver(), nullptr);
    ChooseKind(P::kDriverEntries);
    const std::vector<Line> lines = Lines();
    // The first section, its two entries, and six further lines, the last of which is a section at
    // level 1.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], (Line{1, GetDLLText(15017)}));
    EXPECT_EQ(lines[1], (Line{2, "ABS()"}));
    EXPECT_EQ(lines[2], (Line{2, "MOD"}));
    EXPECT_EQ(lines[8], (Line{1, GetDLLText(15004)}));
    // The description is held beside the line's text, so it takes no part in what is inserted.
    EXPECT_EQ(m_palette.GetList()->GetRoot()->GetChild(0)->GetChild(0)->m_strSecondText, "valeur absolue");

    // A section line alone does not count.
    Select({GetDLLText(15017)});
    EXPECT_FALSE(InsertEnabled());
    // Selects the "x" of "a x b". It moves between the parentheses of "ABS()", and the space added
    // after the entry joins the one already before "b".
    view->GetEditCtrl().SetSel(2, 3);
    DoubleClick("ABS()");
    EXPECT_EQ(view->GetText(), "a ABS(x)  b");
    // Without a selection the entry goes in as it is; a double click on a section inserts nothing.
    view->GetEditCtrl().SetWindowText("");
    DoubleClick("ABS()");
    DoubleClick(GetDLLText(15018));
    EXPECT_EQ(view->GetText(), "ABS() ");
}

TEST_F(PaletteTest, ParenthesesEncloseTheSelection)
{
    CVREditView* view = Edit(m_rule, CEditDocument::kLogicalDescription, "a + b * c");
    // Covers "a + b", five characters. The selection is kept and wrapped, not replaced as an
    // insertion would do.
    view->GetEditCtrl().SetSel(0, 5);
    CUiTestDriver::Click(m_palette, P::IDC_PARENTHESES);
    EXPECT_EQ(view->GetText(), "(a + b) * c");
}

TEST_F(PaletteTest, QuotingSplitsAPairOnlyWhenAsked)
{
    EXPECT_EQ(P::Quote("A"), "§A§");
    EXPECT_EQ(P::Quote("A = B"), "§A = B§");
    // Splitting trims the spaces around each name and writes the separator as " = ", however the
    // pair was spaced.
    EXPECT_EQ(P::Quote(" T.A  =T2.B ", TRUE), "§T.A§ = §T2.B§");
    // Asking for a split changes nothing when there is no "=" in the text.
    EXPECT_EQ(P::Quote("T.A", TRUE), "§T.A§");
}

TEST_F(PaletteTest, ShownByTheCommandItStaysUntilUnpinned)
{
    Edit(m_rule, CEditDocument::kLogicalDescription);
    EXPECT_TRUE(m_palette.IsPinned());
    // The activation messages are sent directly, so the test does not depend on which window
    // really has the focus.
    m_palette.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(m_palette.IsWindowVisible());
    // Unpinning hides nothing by itself, and neither does the activation that follows; the palette
    // goes at the next deactivation.
    CUiTestDriver::Click(m_palette, P::IDC_PIN);
    EXPECT_FALSE(m_palette.IsPinned());
    m_palette.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(m_palette.IsWindowVisible());
    m_palette.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(m_palette.IsWindowVisible());
    // Shown again, it is pinned again.
    m_palette.Show(TRUE);
    EXPECT_TRUE(m_palette.IsPinned());
    m_palette.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(m_palette.IsWindowVisible());
}

TEST_F(PaletteTest, AnotherDocumentReplacesTheLinesOfTheOldOne)
{
    Edit(m_rule, CEditDocument::kLogicalDescription);
    ChooseKind(P::kTables);
    ASSERT_FALSE(Lines().empty());
    // The lines stand for objects of the old document's model, so they must go with it, and the
    // kinds too.
    m_palette.SetDocument(nullptr);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Kinds().empty());
}

// The frame's side as the main frame plays it: the active editor's document reaches the palette.
class PaletteFrame : public vtest::BubbleFrame {
public:
    explicit PaletteFrame(CDialogInsertionObjets& palette) : m_palette(palette) {}
    void SetCurrentTextDocument(CDocument* document) override
    {
        // The cast gives null for a null document and also for one that is not a text editor's, so
        // in both cases the palette is emptied.
        m_palette.SetDocument(dynamic_cast<CEditDocument*>(document));
    }
    // A reference, so the palette must outlive the frame; in the test the frame is a local and the
    // palette a fixture member.
    CDialogInsertionObjets& m_palette;
};

TEST_F(PaletteTest, AnEditorClosingLeavesThePaletteWithoutItsDocument)
{
    // Must exist before the editor is opened, since the palette learns of the document through it.
    // The test does not use Edit, which would set the document itself and hide a missing call.
    PaletteFrame frame(m_palette);
    CEditDocument* doc = CEditDocument::OpenObjectText(m_template, m_rule, CEditDocument::kLogicalDescription);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(m_palette.GetDocument(), doc);
    m_palette.Show(TRUE);
    ChooseKind(P::kTables);
    // Closes the editor as its window's close button would, leaving the palette to be told through
    // the frame.
    m_main->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    EXPECT_EQ(m_palette.GetDocument(), nullptr);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PaletteTest, ListFollowsTheWindowsSizeAndTheLookIsAsReviewed)
{
    Edit(m_rule, CEditDocument::kLogicalDescription);
    ChooseKind(P::kTables);
    Select({"CIVILITE"});
    std::string why;
    // Compared with CIVILITE selected and its parents open, so the picture depends on the two
    // calls before it. `why` receives the reason for a mismatch.
    EXPECT_TRUE(CUiTestDriver::MatchesReference(m_palette, kPictures + "dialog-22017.png", 96, 60, &why)) << why;

    CRect list, client;
    m_palette.GetList()->GetWindowRect(&list);
    // GetWindowRect works in screen coordinates; converted, the list can be measured against the
    // client area.
    m_palette.ScreenToClient(&list);
    m_palette.GetClientRect(&client);
    const int right = client.right - list.right, bottom = client.bottom - list.bottom;
    CRect window;
    m_palette.GetWindowRect(&window);
    m_palette.MoveWindow(window.left, window.top, window.Width() + 40, window.Height() + 30);
    m_palette.GetList()->GetWindowRect(&list);
    m_palette.ScreenToClient(&list);
    m_palette.GetClientRect(&client);
    // Equal margins after growing by 40 and 30 mean that the list's right and bottom edges moved
    // with the window.
    EXPECT_EQ(client.right - list.right, right);
    EXPECT_EQ(client.bottom - list.bottom, bottom);
}
