// The attach dialogs driven through their windows: informations or another
// object's items chosen in the list, the transfer options, and what the copy
// does to the target, the sources and their external views and rule legs.

#include "dialogs/dataitems/AttachDialogs.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "foundation/LinksList.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/VueExterne.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// The list is found by its control number 8650. If the control is missing or is not a list box,
// the cast gives null, the loop condition stops at once and the result is empty. The leading
// blanks of component lines are kept, so a comparison checks the indentation along with the names.
std::vector<std::string> Lines(CDialog& dialog)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(8650));
    std::vector<std::string> lines;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.push_back(text.ToUtf8());
    }
    return lines;
}

// The positions count from zero. The old selection is cleared first, so a second call in the same
// dialog does not add to the first.
void Select(CDialog& dialog, std::initializer_list<int> lines)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(8650));
    list->SetSel(-1, FALSE);
    for (const int line : lines)
        list->SetSel(line, TRUE);
    // Selecting lines from code sends no notification to the parent, so LBN_SELCHANGE is sent by
    // hand. Without it the dialog would not learn of the new selection, and "OK" could not follow
    // it.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(8650, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
}

void Choose(CDialog& dialog, UINT comboId, const char* name)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, dialog.GetDlgItem(static_cast<int>(comboId)));
    // The search from -1 starts at the first line and wants the whole text. A name that is not in
    // the combo gives -1 too, which leaves the combo without a selection instead of choosing a
    // near match.
    combo->SetCurSel(combo->FindStringExact(-1, name));
    // As with the list, a selection made from code is silent; the dialog reacts to this message.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
}

std::vector<std::string> ComboLines(CDialog& dialog, UINT comboId)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, dialog.GetDlgItem(static_cast<int>(comboId)));
    std::vector<std::string> lines;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        lines.push_back(text.ToUtf8());
    }
    return lines;
}

// The three options as the user leaves them in the options dialog.
void AnswerOptions(CUiTestDriver& driver, BOOL compositions, BOOL keep, BOOL replace, UINT ending = IDOK)
{
    // This only registers the answer, so it has to come before the attach dialog is run. The
    // lambda copies the three options and the ending because it is called after this function has
    // returned.
    driver.OnDialog(CDialogTransformerProprietes::IDD, [=](CDialog& d) {
        d.CheckDlgButton(CDialogTransformerProprietes::IDC_COMPOSITIONS, compositions);
        d.CheckDlgButton(CDialogTransformerProprietes::IDC_KEEP, keep);
        d.CheckDlgButton(CDialogTransformerProprietes::IDC_REPLACE, replace);
        CUiTestDriver::Click(d, ending);
    });
}

// CLIENT (NUM_CLIENT, NOM); informations ADRESSE (RUE, VILLE) and NOM; the
// external view SAISIE shows ADRESSE; the rule CONTROLE reads NOM.
class AttachDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kind of model is set before the first object is added.
        doc.SetModelKind(CMessageDoc::kConceptual);
        client = build.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
        clientName = DYNAMIC_DOWNCAST(CPropriete, doc.FindObject(CPropriete::kTypeCode, "CLIENT.NOM"));
        adresse = Information("ADRESSE");
        rue = Information("RUE");
        ville = Information("VILLE");
        // Each link is made at both ends: the composite lists the component and the component
        // knows its parent. Inserting at -1 appends, so RUE comes before VILLE, the order the
        // tests expect in the list and in the copies.
        for (CInformation* component : {rue, ville}) {
            adresse->InsertComponent(-1, component);
            component->SetParent(adresse, TRUE);
        }
        nom = Information("NOM");
        view = new CVueExterne;
        view->SetName("SAISIE");
        doc.AddObject(view);
        // The view holds an entry for ADRESSE and ADRESSE holds the view. The move has to redirect
        // both ends, so both must exist here.
        view->AddEntry(-1, adresse, "1,1");
        adresse->InsertExternalView(-1, view);
        rule = new CMethodObject;
        rule->SetTypeCode(20);
        rule->SetName("CONTROLE");
        doc.AddObject(rule);
        // The leg hangs on NOM and has the rule as its first end; the move test finds the rule
        // again through the copy's leg.
        nom->AddRuleLeg(rule, nom, 1, 0);
    }
    CInformation* Information(const char* name)
    {
        auto* information = new CInformation;
        information->SetName(name);
        doc.AddObject(information);
        return information;
    }
    // Looks the property up in the document by its full name on each call, so "RUE" finds
    // "CLIENT.RUE". The result is null when there is none. Tests use it after an attach because
    // the object behind a name may then be another one.
    CPropriete* Property(const char* name) const
    {
        return DYNAMIC_DOWNCAST(CPropriete, doc.FindObject(CPropriete::kTypeCode, CString("CLIENT.") + name));
    }
    // Writes the target's items in their order as "name/level": a property directly under the
    // entity ends in "/0", a component of a composite in "/1". One string comparison thus covers
    // names, order and nesting.
    std::vector<std::string> ClientProperties() const
    {
        std::vector<std::string> names;
        // GetNextProperty moves the position on by itself, and a negative position ends the loop.
        // Entries that are not data items are passed over.
        for (int position = client->GetFirstPropertyPos(); position >= 0;)
            if (auto* item = DYNAMIC_DOWNCAST(CDataItem, client->GetNextProperty(position)))
                names.push_back(item->GetName().ToUtf8() + "/" + std::to_string(item->GetLevel()));
        return names;
    }
    INT_PTR Run(const std::function<void(CDialog&)>& action)
    {
        // Answers are matched by dialog number, not by order of registration: AnswerOptions is
        // called before this, yet its dialog opens second. The action has to end the dialog, since
        // DoModal returns only then.
        driver.OnDialog(CDialogAttacherProprietes::IDD, action);
        CDialogAttacherProprietes dialog(&doc, client, nullptr);
        return dialog.DoModal();
    }

    // The document is declared before the builder, which is constructed from it; members are
    // initialised in the order of declaration.
    CMessageDoc doc;
    vtest::ConceptualBuilder build{doc};
    CUiTestDriver driver;
    CEntite* client = nullptr;
    CPropriete* clientName = nullptr;
    CInformation *adresse = nullptr, *rue = nullptr, *ville = nullptr, *nom = nullptr;
    CVueExterne* view = nullptr;
    CMethodObject* rule = nullptr;
};

} // namespace

TEST_F(AttachDialogsTest, InformationsListedSortedWithTheirComponentsAndOkFollowsTheSelection)
{
    // These two objects serve only to give the source combos one line each beside the target.
    build.Entity("PRODUIT", {"REF"});
    build.Relation("PASSER");
    Run([&](CDialog& d) {
        EXPECT_EQ((std::vector<std::string>{"ADRESSE", "   RUE", "   VILLE", "NOM"}), Lines(d));
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CDialogAttacherProprietes::IDC_ENTITIES)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CDialogAttacherProprietes::IDC_HIDDEN_COMBO)->IsWindowVisible());
        // The target is no source.
        EXPECT_EQ(std::vector<std::string>{"PRODUIT"}, ComboLines(d, CDialogAttacherProprietes::IDC_ENTITIES));
        EXPECT_EQ(std::vector<std::string>{"PASSER"}, ComboLines(d, CDialogAttacherProprietes::IDC_RELATIONS));
        Select(d, {3});
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        // CheckRadioButton only moves the mark within 310 to 312. The BN_CLICKED that follows
        // makes the dialog change its source, which empties the list until an entity is chosen.
        d.CheckRadioButton(310, 312, 311);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(311, BN_CLICKED), 0);
        EXPECT_TRUE(Lines(d).empty());
        EXPECT_TRUE(d.GetDlgItem(CDialogAttacherProprietes::IDC_ENTITIES)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CDialogAttacherProprietes::IDC_RELATIONS)->IsWindowEnabled());
        Choose(d, CDialogAttacherProprietes::IDC_ENTITIES, "PRODUIT");
        EXPECT_EQ(std::vector<std::string>{"REF"}, Lines(d));
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-5010.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

// A composite and one of its components selected: the composite is copied
// once, with its components; without keeping the sources they leave the
// model and the external view shows the copy instead.
TEST_F(AttachDialogsTest, CompositeAndComponentCopyOnceAndMovedSourcesHandOverTheirViews)
{
    AnswerOptions(driver, TRUE, FALSE, TRUE);
    EXPECT_EQ(IDOK, Run([&](CDialog& d) {
                  Select(d, {0, 1});
                  CUiTestDriver::Click(d, IDOK);
              }));
    // The copies follow the properties already there. VILLE arrives without having been selected,
    // brought by the composite, and RUE appears once, at level 1 under ADRESSE.
    EXPECT_EQ((std::vector<std::string>{"CLIENT.NUM_CLIENT/0", "CLIENT.NOM/0", "CLIENT.ADRESSE/0", "CLIENT.RUE/1",
                                        "CLIENT.VILLE/1"}),
              ClientProperties());
    CPropriete* copy = Property("ADRESSE");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(2, copy->GetComponentCount());
    // The copied component belongs to the copied composite, not to the source.
    EXPECT_EQ(copy, Property("RUE")->GetParent());
    // VILLE leaves as well, although only ADRESSE and RUE were selected.
    for (const char* gone : {"ADRESSE", "RUE", "VILLE"})
        EXPECT_EQ(nullptr, doc.FindObject(CInformation::kTypeCode, gone)) << gone;
    // Still one entry: it was handed over with its repeat text "1,1", neither doubled nor dropped.
    ASSERT_EQ(1, view->GetEntryCount());
    EXPECT_EQ(copy, view->GetEntryAt(0)->GetObject());
    EXPECT_EQ(CString("1,1"), view->GetEntryAt(0)->GetRepeatText());
    // The link back is checked too: the view is found at position 0 among those of the copy.
    EXPECT_EQ(0, copy->FindExternalView(view));

    // One undo step takes the whole attach back.
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ((std::vector<std::string>{"CLIENT.NUM_CLIENT/0", "CLIENT.NOM/0"}), ClientProperties());
    EXPECT_NE(nullptr, doc.FindObject(CInformation::kTypeCode, "RUE"));
    ASSERT_EQ(1, view->GetEntryCount());
    // The entry is compared with the object the document now holds under that name, so the check
    // does not depend on the pointer taken in SetUp.
    EXPECT_EQ(doc.FindObject(CInformation::kTypeCode, "ADRESSE"), view->GetEntryAt(0)->GetObject());
}

// The namesake in the target: kept when not replaced (and then the source,
// which has no copy to hand its rule leg to, stays); replaced otherwise, the
// rule leg following the move.
TEST_F(AttachDialogsTest, NamesakeKeptOrReplacedAndRuleLegsFollowTheMove)
{
    // Source and target share the name NOM, so the two labels are what tells which of them is in
    // the target afterwards.
    clientName->SetLibelle("ancien");
    nom->SetLibelle("Nom du client");
    AnswerOptions(driver, TRUE, FALSE, FALSE);
    EXPECT_EQ(IDOK, Run([&](CDialog& d) {
                  Select(d, {3});
                  CUiTestDriver::Click(d, IDOK);
              }));
    EXPECT_EQ(CString("ancien"), Property("NOM")->GetLibelle());
    EXPECT_EQ(nom, doc.FindObject(CInformation::kTypeCode, "NOM"));
    EXPECT_EQ(1, nom->GetRuleLegs().GetCount());

    AnswerOptions(driver, TRUE, FALSE, TRUE);
    EXPECT_EQ(IDOK, Run([&](CDialog& d) {
                  Select(d, {3});
                  CUiTestDriver::Click(d, IDOK);
              }));
    CPropriete* replaced = Property("NOM");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(CString("Nom du client"), replaced->GetLibelle());
    // The replacement adds no second NOM, and its place after NUM_CLIENT is unchanged.
    EXPECT_EQ((std::vector<std::string>{"CLIENT.NUM_CLIENT/0", "CLIENT.NOM/0"}), ClientProperties());
    EXPECT_EQ(nullptr, doc.FindObject(CInformation::kTypeCode, "NOM"));
    ASSERT_EQ(1, replaced->GetRuleLegs().GetCount());
    auto* leg = DYNAMIC_DOWNCAST(CMessageLink, replaced->GetRuleLegs().GetObjectAt(0));
    ASSERT_NE(leg, nullptr);
    // The leg leads to the same rule object as before the move, not to a copy of the rule.
    EXPECT_EQ(rule, leg->GetFirstEnd());
}

TEST_F(AttachDialogsTest, CancelledOptionsChangeNothing)
{
    AnswerOptions(driver, TRUE, FALSE, TRUE, IDCANCEL);
    // The action clicks only IDOK in the attach dialog. Its IDCANCEL result therefore comes from
    // the options dialog, whose cancellation ends the attach as well.
    EXPECT_EQ(IDCANCEL, Run([&](CDialog& d) {
                  Select(d, {0, 3});
                  CUiTestDriver::Click(d, IDOK);
              }));
    EXPECT_EQ((std::vector<std::string>{"CLIENT.NUM_CLIENT/0", "CLIENT.NOM/0"}), ClientProperties());
    EXPECT_EQ(adresse, doc.FindObject(CInformation::kTypeCode, "ADRESSE"));
    EXPECT_EQ(nom, doc.FindObject(CInformation::kTypeCode, "NOM"));
}

TEST(AttachAttributesDialog, AnotherTablesAttributesKeepTheirOrderAndIndentation)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    // Builds a table and its attributes. Documents hold attributes under the full name, such as
    // "ADRESSE.VOIE", while the dialog lists them without the table. Table and attribute are
    // linked at both ends.
    auto table = [&](const char* name, std::initializer_list<const char*> columns) {
        auto* t = new CTable;
        t->SetName(name);
        doc.AddObject(t);
        for (const char* column : columns) {
            auto* attribute = new CAttribut;
            attribute->SetName(CString(name) + "." + column);
            doc.AddObject(attribute);
            t->InsertAttribute(-1, attribute);
            attribute->SetTable(t);
        }
        return t;
    };
    CTable* target = table("CLIENT", {"ID"});
    CTable* other = table("ADRESSE", {"NUMERO", "VOIE", "CODE"});
    auto* voie = DYNAMIC_DOWNCAST(CAttribut, doc.FindObject(CAttribut::kTypeCode, "ADRESSE.VOIE"));
    auto* code = DYNAMIC_DOWNCAST(CAttribut, doc.FindObject(CAttribut::kTypeCode, "ADRESSE.CODE"));
    // CODE becomes a component of VOIE but remains the third attribute of the table, so the list
    // shows it third and indented.
    voie->InsertComponent(-1, code);
    code->SetParent(voie, TRUE);
    // A table without attributes is offered as a source too; the combo then has two lines, and the
    // target CLIENT is in neither.
    table("ZONE", {});

    CUiTestDriver driver;
    AnswerOptions(driver, FALSE, TRUE, TRUE);
    driver.OnDialog(CDialogAttacherAttributs::IDD, [&](CDialog& d) {
        EXPECT_EQ((std::vector<std::string>{"ADRESSE", "ZONE"}), ComboLines(d, CDialogAttacherAttributs::IDC_TABLE));
        d.CheckRadioButton(8900, 8901, 8901);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(8901, BN_CLICKED), 0);
        Choose(d, CDialogAttacherAttributs::IDC_TABLE, "ADRESSE");
        EXPECT_EQ((std::vector<std::string>{"NUMERO", "VOIE", "   CODE"}), Lines(d));
        Select(d, {1});
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogAttacherAttributs dialog(&doc, target, nullptr);
    EXPECT_EQ(IDOK, dialog.DoModal());
    // Without the compositions the component stays behind; the sources are kept.
    EXPECT_NE(nullptr, doc.FindObject(CAttribut::kTypeCode, "CLIENT.VOIE"));
    EXPECT_EQ(nullptr, doc.FindObject(CAttribut::kTypeCode, "CLIENT.CODE"));
    EXPECT_EQ(voie, doc.FindObject(CAttribut::kTypeCode, "ADRESSE.VOIE"));
    // ID, which was there before, and the copied VOIE.
    EXPECT_EQ(2, target->GetAttributeCount());
    EXPECT_EQ(other, voie->GetTable());
}

// The list dialogs run the copying step without the dialog, on their own
// list, once per target: the options are asked once and the sources go only
// after the last target, their lines with them.
TEST_F(AttachDialogsTest, CopyingStepOnAnOutsideListForSeveralTargets)
{
    CEntite* supplier = build.Entity("FOURNISSEUR", {"NUM_FOURNISSEUR"});
    // The list box needs a real parent window. The host is declared before the list, so it is
    // destroyed after it.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL, CRect(0, 0, 200, 100), &host, 1));
    for (CInformation* item : {adresse, nom}) {
        const int line = list.AddString(item->GetName());
        // Each line carries the pointer to its information; the last check reads it back to see
        // which line is left.
        list.SetItemDataPtr(line, item);
    }
    // Only ADRESSE is selected, and its components have no lines here. CLIENT.VILLE and
    // FOURNISSEUR.RUE can come only from the option to include the compositions.
    list.SetSel(0, TRUE);

    AnswerOptions(driver, TRUE, FALSE, TRUE);
    // These carry the answers from the step that asks to the one that does not; each target gets a
    // new dialog object, which knows nothing of the previous one.
    BOOL compositions = FALSE, keep = FALSE, replace = FALSE;
    for (CEntite* target : {client, supplier}) {
        CDialogAttacherProprietes step(&doc, target, nullptr);
        step.m_pOutsideList = &list;
        step.m_bAskOptions = target == client;
        if (!step.m_bAskOptions) {
            step.m_bIncludeCompositions = compositions;
            step.m_bKeepSources = keep;
            step.m_bReplaceExisting = replace;
        }
        // The sources may go only with the last target. Deleted after CLIENT, they would no longer
        // be there to copy into FOURNISSEUR.
        step.m_bDeletionAllowed = target == supplier;
        EXPECT_TRUE(step.Attach());
        compositions = step.m_bIncludeCompositions;
        keep = step.m_bKeepSources;
        replace = step.m_bReplaceExisting;
    }
    EXPECT_EQ(std::vector<UINT>{CDialogTransformerProprietes::IDD}, driver.DialogsShown());
    for (const char* name : {"CLIENT.ADRESSE", "CLIENT.VILLE", "FOURNISSEUR.ADRESSE", "FOURNISSEUR.RUE"})
        EXPECT_NE(nullptr, doc.FindObject(CPropriete::kTypeCode, name)) << name;
    EXPECT_EQ(nullptr, doc.FindObject(CInformation::kTypeCode, "ADRESSE"));
    // The line of the deleted ADRESSE has gone from the caller's list, while the unselected NOM
    // keeps its line.
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ(nom, list.GetItemDataPtr(0));
}
