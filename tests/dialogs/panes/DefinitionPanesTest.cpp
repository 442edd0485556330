// The definition panes of conceptual and logical objects, driven by control
// id: each loads its own controls from the object and writes back only what
// changed, inside one undo step; the catalogue hands the window the pane of
// each template.

#include "diagram/ViewerFigures.h"
#include "dialogs/panes/DefinitionPanes.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/kx/KX.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using vtest::AddAttribute;
using vtest::AddIndex;
using vtest::AddKey;
using vtest::AddLink;
using vtest::AddTable;

// A pane made on a plain parent window and bound to the object, as the window would.
template <class Pane> struct Shown {
    // The checks are non-fatal because the fatal ones of the test library cannot be used in a
    // constructor. A test therefore runs on even when the pane could not be made.
    explicit Shown(CMessageObject* object)
    {
        EXPECT_TRUE(parent.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 640, 200), nullptr, 0));
        EXPECT_TRUE(pane.CreatePane(&parent));
        pane.SetObject(object, nullptr);
        pane.ShowWindow(SW_SHOW);
    }
    BOOL Checked(UINT id) const { return pane.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
    // Sets the state without the notification that a click sends, so the pane's handlers do not
    // run. Tests that need a handler's effect use CUiTestDriver::Click. A radio button set this
    // way does not clear its neighbours either, so callers switch the old one off themselves.
    void Check(UINT id, BOOL on) { pane.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED); }
    // Reads the control's own style bit. IsWindowVisible would take the ancestors into account,
    // and the parent made above is not shown.
    BOOL Visible(UINT id) const { return (pane.GetDlgItem(static_cast<int>(id))->GetStyle() & WS_VISIBLE) != 0; }
    BOOL Enabled(UINT id) const { return pane.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
    CString Text(UINT id) const { return pane.GetDlgItemText(static_cast<int>(id)); }
    void SetText(UINT id, const char* text) { pane.SetDlgItemText(static_cast<int>(id), text); }
    // Returns the lines in the order of the list box. A missing control or one of another class
    // gives an empty result too, so an empty list alone does not prove that the control is there.
    std::vector<std::string> Lines(UINT id) const
    {
        std::vector<std::string> lines;
        auto* list = dynamic_cast<CListBox*>(pane.GetDlgItem(static_cast<int>(id)));
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CString line;
            list->GetText(i, line);
            lines.push_back(line.ToUtf8());
        }
        return lines;
    }
    // Gives null when the id is not a combo box; the callers use the result directly and must pass
    // the right id.
    CComboBox* Combo(UINT id) const { return dynamic_cast<CComboBox*>(pane.GetDlgItem(static_cast<int>(id))); }

    // Declared before the pane, so the pane, its child, is destroyed first.
    CWnd parent;
    Pane pane;
};

// The undo steps of the document and whether a block was left open.
struct UndoState {
    // The number of steps the history holds. Tests compare it before and after a commit to see
    // that one commit makes at most one step.
    int steps;
    bool open;
};
// A block still open after a commit would swallow the next changes into the same step, which is
// why tests check `open` besides the count.
UndoState Undo(const CMessageDoc& doc)
{
    return {doc.GetUndoHistory().GetSize(), doc.GetUndoHistory().GetOpenBlock() != nullptr};
}

CEntite* AddEntity(CMessageDoc& doc, const char* name)
{
    auto* entity = new CEntite;
    entity->SetName(name);
    doc.AddObject(entity);
    return entity;
}

CRelation* AddRelationship(CMessageDoc& doc, const char* name)
{
    auto* relationship = new CRelation;
    relationship->SetName(name);
    doc.AddObject(relationship);
    return relationship;
}

// Joins the two objects by a leg, with the relationship as first end and the entity as second.
// Each object also gets the leg among its references, with the number of its end. The order of the
// calls is the order in which the relationship's pane lists its legs.
CPatte* AddLeg(CMessageDoc& doc, CRelation* relationship, CEntite* entity, WORD choice)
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

// Stores the name with the owner's in front, such as "CLIENT.NOM". The rename tests depend on this
// form, since the part before the dot is what must follow the entity.
CPropriete* AddProperty(CMessageDoc& doc, CConceptualData* owner, const char* name)
{
    auto* property = new CPropriete;
    property->SetName(owner->GetName() + "." + name);
    doc.AddObject(property);
    property->SetOwnerCode(owner);
    owner->InsertProperty(-1, property);
    return property;
}

// An inheritance on entities from the generic entity to the sub-type; its
// legs (type 19) carry what the entity reads: the inheritance at the first
// end and the generic mark.
void Inherits(CMessageDoc& doc, CEntite* generic, CEntite* subType)
{
    auto* inheritance = new CHeritageSurEntite;
    doc.AddObject(inheritance);
    // The leg list is filled with ids further down and not with pointers, so it is given the
    // document that holds the legs.
    inheritance->GetOwnInheritanceLegs().SetDocument(&doc);
    // Two legs are made, the generic entity's with mark 1 and the sub-type's with mark 0. Apart
    // from that mark they are alike, so swapping the two would turn the inheritance round.
    for (auto [end, isGeneric] : {std::pair<CEntite*, int>{generic, 1}, {subType, 0}}) {
        auto* leg = new CMessageLink;
        leg->SetTypeCode(19);
        doc.AddObject(leg);
        leg->SetFirstEnd(inheritance);
        leg->SetSecondEnd(end);
        leg->SetSecondFlag(isGeneric);
        inheritance->GetOwnInheritanceLegs().InsertId(-1, leg->GetId());
        // The entity refers to the leg as well; going from an entity to its super-types starts
        // from these references.
        end->InsertReference(-1, leg, 2);
    }
}

} // namespace

TEST(DefinitionPanes, TheCatalogueMakesThePaneOfEachTemplate)
{
    struct Case {
        UINT templateId;
        // Holds the exact class. Comparing typeid rejects a derived pane as well, which a dynamic
        // cast would let through.
        const std::type_info& type;
    };
    const Case cases[] = {
        {113, typeid(CPaneEntite)},      {141, typeid(CPaneRelation)},   {169, typeid(CPaneTable)},
        {25721, typeid(CPaneVueSQL)},    {147, typeid(CPaneHeritage)},   {13010, typeid(CPaneContrainte)},
        {13021, typeid(CPaneRegle)},     {14032, typeid(CPaneClePrimaire)}, {14039, typeid(CPaneIndex)},
        {14037, typeid(CPanePatteCle)},
    };
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "STATIC", "Frame", WS_POPUP, CRect(0, 0, 640, 200), nullptr, 0));
    for (const Case& c : cases) {
        std::unique_ptr<PropertyPane> pane(MakePropertyPane(c.templateId, nullptr));
        ASSERT_NE(pane, nullptr) << c.templateId;
        EXPECT_EQ(typeid(*pane), c.type) << c.templateId;
        // Every template is a 310 x 70 child holding the name, alias and description.
        ASSERT_TRUE(pane->CreatePane(&parent)) << c.templateId;
        EXPECT_TRUE(pane->GetStyle() & WS_CHILD) << c.templateId;
        for (int id : {225, 224, 223})
            EXPECT_NE(pane->GetDlgItem(id), nullptr) << c.templateId << " " << id;
        // 310 x 70 is in dialog units. MapDialogRect turns it into pixels with the pane's own
        // font, so the comparison does not depend on the size of that font.
        CRect r(0, 0, 310, 70), w;
        pane->MapDialogRect(&r);
        pane->GetWindowRect(&w);
        EXPECT_EQ(w.Size(), r.Size()) << c.templateId;
    }
}

TEST(DefinitionPanes, EntityPrefixAndSuperTypesWithOneUndoStep)
{
    CMessageDoc doc;
    doc.SetModelKind(1);
    CEntite* person = AddEntity(doc, "PERSONNE");
    CEntite* client = AddEntity(doc, "CLIENT");
    CEntite* debtor = AddEntity(doc, "DEBITEUR");
    client->SetAttributePrefix("CLI_");
    // CLIENT is a sub-type of PERSONNE and of DEBITEUR, and the generic object of nothing.
    Inherits(doc, person, client);
    Inherits(doc, debtor, client);

    Shown<CPaneEntite> shown(client);
    EXPECT_EQ(shown.Text(8850), CString("CLI_"));
    EXPECT_EQ(shown.Lines(8650), std::vector<std::string>({"PERSONNE", "DEBITEUR"}));
    // "Traitement..." shows, enabled only for a saved model whose project
    // holds a processing model.
    EXPECT_TRUE(shown.Visible(8801));
    // Neither condition is met yet: the document has no path, and no project with a processing
    // model has been set up.
    EXPECT_FALSE(shown.Enabled(8801));
    {
        struct ProcessingProject : vtest::InstalledWorkspace {
            BOOL HasModelOfKind(WORD kind) const override { return kind == CMessageDoc::kProcessing; }
        } project;
        // The state of the button is worked out when the pane loads, so each change of the
        // surroundings is followed by a Refresh before it is checked.
        shown.pane.Refresh();
        EXPECT_FALSE(shown.Enabled(8801)); // the model has no file yet
        // A path on the document is enough to count as saved; the test itself writes no file.
        doc.SetPathName("/tmp/modele.mcd");
        shown.pane.Refresh();
        EXPECT_TRUE(shown.Enabled(8801));
        // The path is taken away again so that the commits below start from the same unsaved
        // document as before.
        doc.SetPathName("");
    }

    // An unchanged commit leaves neither a step nor a modified flag.
    doc.SetModifiedFlag(FALSE);
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_EQ(Undo(doc).steps, 0);
    // With nothing to write, the commit must also close or never open its block; a block left
    // behind would show up here.
    EXPECT_FALSE(Undo(doc).open);
    EXPECT_FALSE(doc.IsModified());

    shown.SetText(8850, "C_");
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_EQ(client->GetAttributePrefix(), CString("C_"));
    EXPECT_EQ(Undo(doc).steps, 1);
    EXPECT_FALSE(Undo(doc).open);
    // The step carries the label shared by the panes' commits, so undo names it the same way
    // whichever pane wrote it.
    EXPECT_EQ(doc.GetUndoBlock()->GetLabel(), PropertyPane::kCommitUndoLabel);
    doc.Undo();
    EXPECT_EQ(client->GetAttributePrefix(), CString("CLI_"));
    // The undo changes the entity and not the text box. Refresh loads the stored prefix again
    // before the box is read.
    shown.pane.Refresh();
    EXPECT_EQ(shown.Text(8850), CString("CLI_"));
}

TEST(DefinitionPanes, RelationshipListsItsLegs)
{
    CMessageDoc doc;
    doc.SetModelKind(1);
    CEntite* client = AddEntity(doc, "CLIENT");
    CEntite* order = AddEntity(doc, "COMMANDE");
    CRelation* passes = AddRelationship(doc, "PASSER");
    AddLeg(doc, passes, client, CPatte::kZeroMany);
    AddLeg(doc, passes, order, CPatte::kOneOne);

    Shown<CPaneRelation> shown(passes);
    const std::vector<std::string> legs = shown.Lines(288);
    // The size is checked with a fatal assertion because the next lines index into the vector.
    ASSERT_EQ(legs.size(), 2u);
    // rfind from position 0 that returns 0 means "starts with". The name opens the line and the
    // cardinality follows somewhere after it, so the test does not fix the spacing between them.
    EXPECT_EQ(legs[0].rfind("CLIENT", 0), 0u) << legs[0];
    EXPECT_NE(legs[0].find("0,n"), std::string::npos) << legs[0];
    EXPECT_EQ(legs[1].rfind("COMMANDE", 0), 0u) << legs[1];
    EXPECT_NE(legs[1].find("1,1"), std::string::npos) << legs[1];
    // The pane also has the super-type list of an entity; this relationship has no inheritance, so
    // it stays empty.
    EXPECT_TRUE(shown.Lines(8650).empty());
}

TEST(DefinitionPanes, EntityRenameRenamesItsPropertiesOwnerPart)
{
    CMessageDoc doc;
    doc.SetModelKind(1);
    CEntite* client = AddEntity(doc, "CLIENT");
    CPropriete* name = AddProperty(doc, client, "NOM");
    Shown<CPaneEntite> shown(client);
    // RenameObject is called here without Commit, so the test opens and closes the undo block that
    // a commit would otherwise provide.
    doc.BeginUndo(PropertyPane::kCommitUndoLabel);
    shown.pane.RenameObject("ACHETEUR");
    doc.EndUndo(PropertyPane::kCommitUndoLabel);
    EXPECT_EQ(name->GetName(), CString("ACHETEUR.NOM"));
    // The property can be found under its new name, so the document's lookup followed the change
    // and not just the text in the object.
    EXPECT_EQ(doc.FindObject(CPropriete::kTypeCode, "ACHETEUR.NOM"), name);
}

TEST(DefinitionPanes, TablesAndSqlViewsShareOneNameSpace)
{
    CMessageDoc doc;
    doc.SetModelKind(3);
    CTable* client = AddTable(doc, "CLIENT");
    CTable* order = AddTable(doc, "COMMANDE");
    CVueSQL* view = AddTable<CVueSQL>(doc, "V_CLIENT", new CVueSQL);
    // A view with the same name as the table COMMANDE. The pair shows which of two namesakes each
    // pane finds first.
    CVueSQL* both = AddTable<CVueSQL>(doc, "COMMANDE", new CVueSQL);

    Shown<CPaneTable> table(client);
    // The table pane also looks among the views: CLIENT could not be renamed to V_CLIENT although
    // no table has that name.
    EXPECT_EQ(table.pane.FindNamesake("V_CLIENT"), view);
    // A table of the name comes first for the table pane, a view for the view pane.
    EXPECT_EQ(table.pane.FindNamesake("COMMANDE"), order);
    // Null means that the name is free in both kinds.
    EXPECT_EQ(table.pane.FindNamesake("PRODUIT"), nullptr);
    Shown<CPaneVueSQL> sql(view);
    EXPECT_EQ(sql.pane.FindNamesake("CLIENT"), client);
    EXPECT_EQ(sql.pane.FindNamesake("COMMANDE"), both);
}

TEST(DefinitionPanes, TableRenameRenamesAttributesKeyAndIndexes)
{
    CMessageDoc doc;
    doc.SetModelKind(3);
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, table, "ID");
    // The key and the index are both built on ID. Their names carry the table's name in front,
    // like the attribute's, and so have to follow it too.
    CClePrimaire* key = AddKey(doc, table, {id});
    CIndex* index = AddIndex(doc, table, "I_NOM", {id});
    table->SetAttributePrefix("CL_");

    Shown<CPaneTable> shown(table);
    EXPECT_EQ(shown.Text(8850), CString("CL_"));
    EXPECT_TRUE(shown.Visible(8801));
    EXPECT_FALSE(shown.Enabled(8801));
    doc.BeginUndo(PropertyPane::kCommitUndoLabel);
    shown.pane.RenameObject("ACHETEUR");
    doc.EndUndo(PropertyPane::kCommitUndoLabel);
    EXPECT_EQ(id->GetName(), CString("ACHETEUR.ID"));
    // "ACHETEUR." is 9 characters long. Only the owner's part is compared, as the key's short name
    // is not the subject here.
    EXPECT_EQ(key->GetName().Left(9), CString("ACHETEUR."));
    EXPECT_EQ(index->GetName(), CString("ACHETEUR.I_NOM"));

    // The prefix is a field of its own: the rename left it as "CL_", and it goes in through a
    // normal commit afterwards.
    shown.SetText(8850, "A_");
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_EQ(table->GetAttributePrefix(), CString("A_"));
    EXPECT_FALSE(Undo(doc).open);
}

TEST(DefinitionPanes, SqlViewFlags)
{
    CMessageDoc doc;
    doc.SetModelKind(3);
    CVueSQL* view = AddTable<CVueSQL>(doc, "V", new CVueSQL);
    // The view starts as updatable, with the check option and its own SQL text, so that each of
    // the three settings can be switched the other way below.
    view->SetConsultation(FALSE);
    view->SetCheckOption(TRUE);
    view->SetUserSql(TRUE);
    view->SetSqlText("SELECT 1", FALSE, nullptr);

    Shown<CPaneVueSQL> shown(view);
    // 8900 and 8901 are a pair, as are 8951 and 8952: in each, one button is ticked and the other
    // is not.
    EXPECT_FALSE(shown.Checked(8900));
    EXPECT_TRUE(shown.Checked(8901));
    EXPECT_TRUE(shown.Checked(8950));
    EXPECT_TRUE(shown.Enabled(8950));
    EXPECT_TRUE(shown.Checked(8951));
    EXPECT_FALSE(shown.Checked(8952));

    // "Consultation" unchecks and disables the check option; "Mise à jour" enables it again.
    CUiTestDriver::Click(shown.pane, 8900);
    EXPECT_TRUE(shown.Checked(8900));
    EXPECT_FALSE(shown.Checked(8950));
    EXPECT_FALSE(shown.Enabled(8950));
    CUiTestDriver::Click(shown.pane, 8901);
    EXPECT_TRUE(shown.Enabled(8950));
    // Opening the box again does not bring the old tick back. Once "Consultation" has cleared it,
    // the user has to tick it anew.
    EXPECT_FALSE(shown.Checked(8950));
    // Back to "Consultation", the state the commit below is expected to store.
    CUiTestDriver::Click(shown.pane, 8900);

    // Switching user SQL off drops the view's own text.
    shown.Check(8951, FALSE);
    shown.Check(8952, TRUE);
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_TRUE(view->IsConsultation());
    EXPECT_FALSE(view->HasCheckOption());
    EXPECT_FALSE(view->IsUserSql());
    EXPECT_TRUE(view->IsQuery());
    EXPECT_TRUE(view->GetStoredText().IsEmpty());
    // Consultation, check option and user SQL all changed, and the dropped text with them, yet the
    // history holds one step.
    EXPECT_EQ(Undo(doc).steps, 1);

    // A read-only view shows the check option disabled.
    shown.pane.Refresh();
    EXPECT_TRUE(shown.Checked(8900));
    EXPECT_FALSE(shown.Enabled(8950));
    doc.Undo();
    // Text and flag come back together. If the text were dropped outside the step, the view would
    // be marked as user SQL with nothing stored.
    EXPECT_EQ(view->GetStoredText(), CString("SELECT 1"));
    EXPECT_TRUE(view->IsUserSql());
}

TEST(DefinitionPanes, InheritanceConstraint)
{
    CMessageDoc doc;
    doc.SetModelKind(1);
    auto* inheritance = new CHeritageSurEntite;
    inheritance->SetName("H");
    doc.AddObject(inheritance);
    // Starts from a kind other than the one chosen below, so the commit has something to write.
    inheritance->SetKind(CHeritage::kTotal);

    Shown<CPaneHeritage> shown(inheritance);
    // Four buttons are walked through and just one may be ticked: 8041 for kTotal. The partition
    // chosen next is 8042.
    for (UINT id = 8039; id <= 8042; ++id)
        EXPECT_EQ(shown.Checked(id), id == 8041) << id;
    shown.Check(8041, FALSE);
    shown.Check(8042, TRUE);
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_EQ(inheritance->GetKind(), CHeritage::kPartition);
    EXPECT_EQ(Undo(doc).steps, 1);
    EXPECT_FALSE(Undo(doc).open);
}

TEST(DefinitionPanes, ConstraintTypesByKind)
{
    CMessageDoc doc;
    doc.SetModelKind(1);
    CEntite* client = AddEntity(doc, "CLIENT");
    CRelation* owns = AddRelationship(doc, "POSSEDE");
    CRelation* rents = AddRelationship(doc, "LOUE");
    AddLeg(doc, owns, client, CPatte::kZeroMany);
    AddLeg(doc, rents, client, CPatte::kZeroMany);
    auto* inter = new CContrainteInter;
    inter->SetName("CI");
    doc.AddObject(inter);
    // The order of joining counts: POSSEDE comes first and is therefore the relationship that an
    // inclusion will designate. CLIENT is joined too, but as an entity it is not a candidate.
    ASSERT_NE(inter->JoinTo(owns), nullptr);
    ASSERT_NE(inter->JoinTo(rents), nullptr);
    ASSERT_NE(inter->JoinTo(client), nullptr);
    auto* special = new CContrainteSpecialisation;
    doc.AddObject(special);
    auto* unique = new CContrainteUnicite;
    doc.AddObject(unique);

    struct Case {
        CContrainte* constraint;
        bool group;
        // The buttons run from 8040 to 8044 and show up to this one. With 8042 the first three
        // show and the last two are hidden; with 0 no id is small enough, so none shows.
        UINT lastShown; // 0: none
    };
    const Case cases[] = {{inter, true, 8044}, {special, true, 8042}, {unique, false, 0}};
    for (const Case& c : cases) {
        Shown<CPaneContrainte> shown(c.constraint);
        // 8351 is the frame round the choices. A uniqueness constraint has no kind to choose, so
        // the frame goes with the buttons.
        EXPECT_EQ(shown.Visible(8351), c.group) << c.constraint->GetTypeCode();
        for (UINT id = 8040; id <= 8044; ++id)
            EXPECT_EQ(shown.Visible(id), id <= c.lastShown) << c.constraint->GetTypeCode() << " " << id;
    }

    // Inclusion designates the first relationship leg; partition clears it; one step each.
    Shown<CPaneContrainte> shown(inter);
    EXPECT_TRUE(shown.Checked(8040));
    shown.Check(8040, FALSE);
    shown.Check(8044, TRUE);
    ASSERT_EQ(shown.pane.Commit(0), 1);
    // Button 8044 stores kind 4 and button 8042 stores kind 2, so the kind is the distance from
    // 8040.
    EXPECT_EQ(inter->GetKind(), 4);
    // The target was not chosen by hand: the commit took it from the legs when the kind became an
    // inclusion.
    EXPECT_EQ(inter->GetTargetObject(), owns);
    shown.Check(8044, FALSE);
    shown.Check(8042, TRUE);
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_EQ(inter->GetKind(), 2);
    // A partition has no target. Leaving the old one in place would keep the constraint tied to a
    // relationship that no longer plays a part.
    EXPECT_EQ(inter->GetTargetObject(), nullptr);
    EXPECT_EQ(Undo(doc).steps, 2);
    doc.Undo();
    // Undoing the second commit alone restores kind and target as a pair, so both were written in
    // the same step.
    EXPECT_EQ(inter->GetKind(), 4);
    EXPECT_EQ(inter->GetTargetObject(), owns);
}

TEST(DefinitionPanes, RuleTypeAndFamily)
{
    // The test runs for two model kinds because the label above the type differs between them,
    // while the rest of the pane behaves alike.
    for (WORD kind : {1, 3}) {
        CMessageDoc doc;
        doc.SetModelKind(kind);
        // Adds a rule with its family. Four are made: Tarifs twice, Remises once and one with an
        // empty family, which gives the two entries expected in the family list.
        auto rule = [&](const char* name, const char* family) {
            auto* made = new CRegleGestion;
            made->SetName(name);
            doc.AddObject(made);
            made->SetFamily(family);
            return made;
        };
        CRegleGestion* first = rule("R1", "Tarifs");
        rule("R2", "Remises");
        rule("R3", "Tarifs");
        rule("R4", "");
        first->SetRuleType(2);

        Shown<CPaneRegle> shown(first);
        // Kind 3 has its own text, 51040; kind 1 uses 15068.
        EXPECT_EQ(shown.Text(8516), GetDLLText(kind == 3 ? 51040 : 15068));
        EXPECT_FALSE(shown.Visible(214));
        EXPECT_TRUE(shown.Visible(8801));
        EXPECT_FALSE(shown.Enabled(8801));
        CComboBox* types = shown.Combo(8031);
        // The six lines come from strings 6000 to 6005 in that order, so the position in the list
        // is the stored type: the rule's type 2 selects the third line.
        ASSERT_EQ(types->GetCount(), 6);
        for (int i = 0; i < 6; ++i) {
            CString line;
            types->GetLBText(i, line);
            EXPECT_EQ(line, AfxLoadString(6000 + i));
        }
        EXPECT_EQ(types->GetCurSel(), 2);
        // Each non-empty family once, the rule's selected.
        CComboBox* families = shown.Combo(211);
        EXPECT_EQ(families->GetCount(), 2);
        EXPECT_EQ(families->GetWindowText(), CString("Tarifs"));

        // Building the rules may have set the flag. It is cleared so that the unchanged commit can
        // prove that it writes nothing.
        doc.SetModifiedFlag(FALSE);
        ASSERT_EQ(shown.pane.Commit(0), 1);
        EXPECT_FALSE(doc.IsModified()) << kind;

        // A family may be typed freely. "Frais" is not in the list, so the commit has to take the
        // text and not a selected entry.
        families->SetWindowText("Frais");
        types->SetCurSel(5);
        ASSERT_EQ(shown.pane.Commit(0), 1);
        EXPECT_EQ(first->GetFamily(), CString("Frais"));
        EXPECT_EQ(first->GetRuleType(), 5);
        // The new family joins the list right after the commit. Tarifs remains because R3 still
        // has it, which makes three with Remises.
        EXPECT_EQ(families->GetCount(), 3);
        EXPECT_GE(families->FindStringExact(-1, "Frais"), 0);
        EXPECT_EQ(Undo(doc).steps, 1);
        EXPECT_FALSE(Undo(doc).open);
    }
}

namespace {
// The index pane with the index-type choice applied as the dialog would.
class CChoosingIndexPane : public CPaneIndex {
public:
    using CPaneIndex::ApplyIndexType;
};
} // namespace

TEST(DefinitionPanes, IndexKindUniqueOptionAndKey)
{
    CMessageDoc doc;
    doc.SetModelKind(3);
    CTable* parent = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, parent, "ID");
    AddKey(doc, parent, {id});
    CTable* child = AddTable(doc, "COMMANDE");
    CAttribut* num = AddAttribute(doc, child, "NUM");
    CAttribut* cli = AddAttribute(doc, child, "CLI");
    CClePrimaire* key = AddKey(doc, child, {num});
    CPatteCle* link = AddLink(doc, child, parent, {{cli, id}}, "FK_COMMANDE");

    // One index for each origin it can have. `text` is the string that describes the kind, and
    // `uniqueEnabled` tells whether the user may still change the unique flag.
    struct Case {
        const char* label;
        CMessageObject* key;
        BOOL alternate;
        int text;
        bool uniqueEnabled;
    };
    // The kind follows from the key the index points to and, without a key, from the alternate
    // mark. A primary key or an alternate key implies uniqueness, so the box is closed for those
    // two.
    const Case cases[] = {
        {"primary key", key, FALSE, 10149, false},
        {"foreign key", link, FALSE, 10150, true},
        {"simple", nullptr, FALSE, 10151, true},
        {"alternate key", nullptr, TRUE, 10176, false},
    };
    for (const Case& c : cases) {
        // The label also serves as the index name, which keeps the four names apart within the
        // same table.
        CIndex* index = AddIndex(doc, child, c.label, {cli});
        index->SetKey(c.key);
        index->SetAlternateKey(c.alternate);
        Shown<CPaneIndex> shown(index);
        EXPECT_EQ(shown.Text(8750), GetDLLText(c.text)) << c.label;
        EXPECT_EQ(shown.Enabled(18185), c.uniqueEnabled) << c.label;
    }

    CIndex* index = AddIndex(doc, child, "I_CLI", {cli});
    index->SetOption("PCTFREE 10");
    Shown<CChoosingIndexPane> shown(index);
    EXPECT_EQ(shown.Text(18188), CString("PCTFREE 10"));
    EXPECT_FALSE(shown.Checked(18185));
    // The history may already hold steps at this point, so the commit is measured against this
    // count and not against zero.
    const int before = Undo(doc).steps;
    shown.Check(18185, TRUE);
    shown.SetText(18188, "PCTFREE 20");
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_TRUE(index->IsUnique());
    EXPECT_EQ(index->GetOption(), CString("PCTFREE 20"));
    EXPECT_EQ(Undo(doc).steps, before + 1);

    // A chosen key is attached at the commit, the columns following it.
    shown.pane.ApplyIndexType(link, 2);
    EXPECT_EQ(shown.Text(8750), GetDLLText(10150));
    // The label already tells of the foreign key while the index itself has none: the choice waits
    // in the pane until the commit.
    EXPECT_EQ(index->GetKey(), nullptr);
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_EQ(index->GetKey(), link);
    // The attachment goes both ways: the index knows its key, and the link finds the index among
    // its own. FindIndex answers below zero when it is not there.
    EXPECT_GE(link->FindIndex(index), 0);
    // The columns are those of the foreign key. The link pairs CLI with the parent's ID, so the
    // index ends up with CLI as its one column.
    ASSERT_EQ(index->GetColumnCount(), 1);
    int position = index->GetFirstColumnPos();
    EXPECT_EQ(index->GetNextAttribute(position), cli);

    // The alternate-key kind makes the index unique and alternate at once.
    shown.pane.ApplyIndexType(nullptr, 4);
    EXPECT_TRUE(index->IsAlternateKey());
    EXPECT_TRUE(shown.Checked(18185));
    // Ticked and closed together: the flag follows from the kind, and the user cannot take it away
    // while the kind stays.
    EXPECT_FALSE(shown.Enabled(18185));
    EXPECT_EQ(shown.Text(8750), GetDLLText(10176));
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_EQ(index->GetKey(), nullptr);
    // Leaving the foreign key also undoes the other side. A link that still listed the index would
    // refer to one that no longer serves it.
    EXPECT_LT(link->FindIndex(index), 0);
}

TEST(DefinitionPanes, ReferentialLinkMandatory)
{
    CMessageDoc doc;
    doc.SetModelKind(3);
    CTable* parent = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, parent, "ID");
    AddKey(doc, parent, {id});
    CTable* child = AddTable(doc, "COMMANDE");
    CAttribut* num = AddAttribute(doc, child, "NUM");
    CAttribut* cli = AddAttribute(doc, child, "CLI");
    CAttribut* line = AddAttribute(doc, child, "LIGNE_CLI");
    // The primary key of COMMANDE takes in LIGNE_CLI but not CLI. That separates the two links
    // below: one lies within the key, the other outside it.
    AddKey(doc, child, {num, line});
    CPatteCle* free = AddLink(doc, child, parent, {{cli, id}}, "FK_COMMANDE");
    CPatteCle* keyed = AddLink(doc, child, parent, {{line, id}}, "FK_LIGNE");
    cli->SetMandatory(TRUE);

    Shown<CPanePatteCle> keyedPane(keyed);
    // A column of the primary key cannot be empty, so the link through LIGNE_CLI is mandatory by
    // nature and its box is closed.
    EXPECT_FALSE(keyedPane.Enabled(300));
    CString prefix;
    keyedPane.pane.GetTitlePrefix(prefix);
    // The prefix is put together from two strings of the table and the link's short name, without
    // the owner's name, and it ends in a comma.
    EXPECT_EQ(prefix, AfxLoadString(5134) + AfxLoadString(1019) + "FK_LIGNE,");

    Shown<CPanePatteCle> shown(free);
    EXPECT_TRUE(shown.Enabled(300));
    EXPECT_TRUE(shown.Checked(300));
    shown.Check(300, FALSE);
    // One tick stands for three values: the link is no longer mandatory, it allows null, and its
    // column CLI loses its mandatory flag. If the column kept its flag, it would contradict the
    // link.
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_FALSE(free->IsMandatory());
    EXPECT_TRUE(free->IsNullAllowed());
    EXPECT_FALSE(cli->IsMandatory());
    EXPECT_EQ(Undo(doc).steps, 1);
    doc.Undo();
    // The undo restores the three values as one, so link and column cannot drift apart.
    EXPECT_TRUE(free->IsMandatory());
    EXPECT_FALSE(free->IsNullAllowed());
    EXPECT_TRUE(cli->IsMandatory());
}

namespace {
// The properties window of a frame, showing a figure of the entity.
struct WindowOnEntity {
    // The figure gets its document and its entity before the window gets the figure, because the
    // window chooses the tabs by the object behind it. The checks are non-fatal, as in any
    // constructor.
    WindowOnEntity()
    {
        doc.SetModelKind(1);
        entity = AddEntity(doc, "CLIENT");
        entity->SetAttributePrefix("CLI_");
        EXPECT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 400, 300), nullptr, 0));
        EXPECT_TRUE(window.Create(&owner));
        figure.SetDocument(&doc);
        figure.SetObject(entity);
        window.Show(SW_SHOW);
        window.SetFigure(&figure);
    }
    // Null when the tab in front is not an entity pane; tests check this before they use it.
    CPaneEntite* Pane() const { return dynamic_cast<CPaneEntite*>(window.GetCurrentPane()); }

    CMessageDoc doc;
    CEntite* entity = nullptr;
    CWnd owner;
    CPropertiesWindow window;
    CViewerMessageObject figure;
};
} // namespace

TEST(DefinitionPanes, TheWindowShowsTheEntityTabsAndItsPaneCommits)
{
    WindowOnEntity w;
    // The string ids of the four tab labels in the order in which an entity shows them.
    const UINT labels[] = {1073, 1076, 1077, 1075};
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(w.window.GetTabLabel(tab), labels[tab]) << tab;
    CPaneEntite* pane = w.Pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane, w.window.GetObjectPane(0));
    EXPECT_EQ(pane->GetDlgItemText(8850), CString("CLI_"));

    // "Etats..." first writes what was typed: one step of the commit, none of
    // its own while the states dialog changes nothing.
    pane->SetDlgItemText(8850, "CL_");
    CUiTestDriver driver;
    CString statesCaption;
    driver.OnDialog(19518, [&](CDialog& d) {
        statesCaption = d.GetWindowText();
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CUiTestDriver::Click(*pane, DataObjectPane::kStatesButton);
    EXPECT_EQ(statesCaption, CString("Etats de l'objet ") + w.entity->GetName());
    EXPECT_EQ(w.entity->GetAttributePrefix(), CString("CL_"));
    // The typed prefix was written by the click, before the dialog opened. Cancelling the dialog
    // does not take it back and adds no step.
    EXPECT_EQ(Undo(w.doc).steps, 1);
    EXPECT_FALSE(Undo(w.doc).open);

    // Escape brings the stored text back and hides the window; Enter commits and hides it.
    pane->SetDlgItemText(8850, "X_");
    CUiTestDriver::SendKey(*pane, VK_ESCAPE);
    // Escape returns to the last committed text, "CL_", and not to the "CLI_" that the pane first
    // showed.
    EXPECT_EQ(pane->GetDlgItemText(8850), CString("CL_"));
    EXPECT_FALSE(w.window.IsWindowVisible());
    // Escape has hidden the window, so it is shown again before the next edit.
    w.window.Show(SW_SHOW);
    pane->SetDlgItemText(8850, "Y_");
    CUiTestDriver::SendKey(*pane, VK_RETURN);
    EXPECT_EQ(w.entity->GetAttributePrefix(), CString("Y_"));
    EXPECT_FALSE(w.window.IsWindowVisible());
    // The two steps are "CL_" and "Y_". The "X_" dropped by Escape left none.
    EXPECT_EQ(Undo(w.doc).steps, 2);
}

// The button beside the tabs opens the object's own dialog; for an entity
// and a relationship it is "Propriétés...", their only way to it.
TEST(DefinitionPanes, TheWindowsExtraButtonOfAnEntityOrARelationshipIsPropertiesDotDotDot)
{
    WindowOnEntity w;
    // The same button is looked at for both figures; the window changes its text and does not make
    // a new one.
    CWnd* extra = w.window.GetButton(CPropertiesWindow::IDC_EXTRA);
    EXPECT_TRUE(extra->IsWindowVisible());
    EXPECT_EQ(extra->GetWindowText(), CString("Propriétés..."));
    CRelation* relationship = AddRelationship(w.doc, "ACHETER");
    CViewerMessageObject figure;
    figure.SetDocument(&w.doc);
    figure.SetObject(relationship);
    w.window.SetFigure(&figure);
    EXPECT_TRUE(extra->IsWindowVisible());
    EXPECT_EQ(extra->GetWindowText(), CString("Propriétés..."));
    // The local figure is destroyed before the window, which belongs to `w`. The window is put
    // back on the figure of `w` so that it does not keep a pointer to one that is gone.
    w.window.SetFigure(&w.figure);
}

// Every kind of object with an extra button has a caption for it.
TEST(DefinitionPanes, EveryExtraButtonHasItsCaption)
{
    // Holds functions and not objects, so each object is made in its own round. None of them joins
    // a document, which is why the loop can own and delete them.
    const std::pair<const char*, std::function<CMessageObject*()>> kinds[] = {
        {"CEntite", [] { return new CEntite; }},         {"CRelation", [] { return new CRelation; }},
        {"CPropriete", [] { return new CPropriete; }},   {"CInformation", [] { return new CInformation; }},
        {"CMessage", [] { return new CMessage; }},       {"CActivite", [] { return new CActivite; }},
        {"CPatteSousSchema", [] { return new CPatteSousSchema; }}, {"CRegleGestion", [] { return new CRegleGestion; }},
        {"CTable", [] { return new CTable; }},           {"CVueSQL", [] { return new CVueSQL; }},
        {"CAttribut", [] { return new CAttribut; }},     {"CClePrimaire", [] { return new CClePrimaire; }},
        {"CIndex", [] { return new CIndex; }},           {"CPatteCle", [] { return new CPatteCle; }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CMessageObject> object(make());
        const UINT textId = object->GetExtraButtonTextId();
        // Zero would mean that the kind has no extra button. The assertion ends the test there,
        // since there would be no caption to load.
        ASSERT_NE(textId, 0u);
        CString caption;
        EXPECT_TRUE(AfxLoadString(textId, caption) && !caption.IsEmpty()) << textId;
    }
}

TEST(DefinitionPanes, RenamingAnEntityRenamesItsPropertiesInOneStep)
{
    CMessageDoc doc;
    doc.SetModelKind(1);
    CEntite* client = AddEntity(doc, "CLIENT");
    CPropriete* name = AddProperty(doc, client, "NOM");
    Shown<CPaneEntite> shown(client);
    EXPECT_EQ(shown.Text(225), CString("CLIENT"));
    // Here the new name takes the user's way through the name box, and Commit opens the undo block
    // by itself, unlike in the test that calls RenameObject.
    shown.SetText(225, "ACHETEUR");
    ASSERT_EQ(shown.pane.Commit(0), 1);
    EXPECT_EQ(client->GetName(), CString("ACHETEUR"));
    EXPECT_EQ(name->GetName(), CString("ACHETEUR.NOM"));
    EXPECT_EQ(doc.FindObject(CPropriete::kTypeCode, "ACHETEUR.NOM"), name);
    // Renaming the entity and its property counts as one step, so a single undo brings both names
    // back.
    EXPECT_EQ(Undo(doc).steps, 1);
    EXPECT_EQ(doc.GetUndoBlock()->GetLabel(), PropertyPane::kCommitUndoLabel);
    doc.Undo();
    EXPECT_EQ(client->GetName(), CString("CLIENT"));
    EXPECT_EQ(name->GetName(), CString("CLIENT.NOM"));
}

TEST(DefinitionPanes, ATableCannotTakeAnSqlViewsNameNorTheReverse)
{
    CMessageDoc doc;
    doc.SetModelKind(3);
    CTable* table = AddTable(doc, "CLIENT");
    CVueSQL* view = AddTable<CVueSQL>(doc, "V_CLIENT", new CVueSQL);
    CUiTestDriver driver;
    // Any message box gets the answer No, so a refusal that asks first ends as a refusal too.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });

    Shown<CPaneTable> tablePane(table);
    tablePane.SetText(225, "V_CLIENT");
    // The commit may ask and still gives 0. The name box then shows the stored name again, so
    // table and pane agree.
    EXPECT_EQ(tablePane.pane.Commit(1), 0);
    EXPECT_EQ(table->GetName(), CString("CLIENT"));
    EXPECT_EQ(tablePane.Text(225), CString("CLIENT"));

    Shown<CPaneVueSQL> viewPane(view);
    viewPane.SetText(225, "CLIENT");
    EXPECT_EQ(viewPane.pane.Commit(1), 0);
    EXPECT_EQ(view->GetName(), CString("V_CLIENT"));
    // One box for each refused name; a silent refusal would leave the count short.
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(Undo(doc).steps, 0);
}

TEST(DefinitionPanes, KeysAndIndexesShowAndTakeShortNames)
{
    CMessageDoc doc;
    doc.SetModelKind(3);
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, table, "ID");
    CClePrimaire* key = AddKey(doc, table, {id});
    CIndex* index = AddIndex(doc, table, "I_ID", {id});
    AddIndex(doc, table, "I_AUTRE", {id});
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });

    Shown<CPaneClePrimaire> keyPane(key);
    // The key is stored as "CLIENT.PK_CLIENT", and the box shows the part after the table's name.
    EXPECT_EQ(keyPane.Text(225), CString("PK_CLIENT"));
    keyPane.SetText(225, "PK_CLI");
    ASSERT_EQ(keyPane.pane.Commit(0), 1);
    // The short name typed in the box is stored with the table's name in front again.
    EXPECT_EQ(key->GetName(), CString("CLIENT.PK_CLI"));
    EXPECT_FALSE(Undo(doc).open);

    Shown<CPaneIndex> indexPane(index);
    EXPECT_EQ(indexPane.Text(225), CString("I_ID"));
    // Another index of the table has that short name.
    indexPane.SetText(225, "I_AUTRE");
    // The clash is with "CLIENT.I_AUTRE": within one table the short names of indexes must differ.
    // After the refusal the index keeps its name, and the next, free name goes in.
    EXPECT_EQ(indexPane.pane.Commit(1), 0);
    EXPECT_EQ(index->GetName(), CString("CLIENT.I_ID"));
    indexPane.SetText(225, "I_CLE");
    ASSERT_EQ(indexPane.pane.Commit(0), 1);
    EXPECT_EQ(index->GetName(), CString("CLIENT.I_CLE"));
    EXPECT_EQ(doc.FindObject(CIndex::kTypeCode, "CLIENT.I_CLE"), index);
}

TEST(DefinitionPanes, TheEntityPaneAsDrawn)
{
    CMessageDoc doc;
    doc.SetModelKind(1);
    CEntite* person = AddEntity(doc, "PERSONNE");
    CEntite* client = AddEntity(doc, "CLIENT");
    client->SetAlias("CLIENT");
    client->SetLibelle("Client de la société");
    client->SetAttributePrefix("CLI_");
    Inherits(doc, person, client);
    Shown<CPaneEntite> shown(client);
    // The helper makes its parent hidden; it has to be shown before the pane can be compared with
    // its picture.
    shown.parent.ShowWindow(SW_SHOW);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(shown.pane, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/pane-113.png",
                                                96, 60, &why))
        << why;
}

TEST(DefinitionPanes, TheIndexTypeButtonAppliesTheChosenKind)
{
    CMessageDoc doc;
    doc.SetModelKind(3);
    CTable* parent = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, parent, "ID");
    AddKey(doc, parent, {id});
    CTable* child = AddTable(doc, "COMMANDE");
    CAttribut* cli = AddAttribute(doc, child, "CLI");
    CPatteCle* link = AddLink(doc, child, parent, {{cli, id}}, "FK_COMMANDE");
    CIndex* index = AddIndex(doc, child, "I_CLI", {cli});
    Shown<CPaneIndex> shown(index);

    CUiTestDriver driver;
    // Cancelled: nothing changes.
    driver.OnDialog(20235, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    // A click on the button runs the dialog before it returns, so the handler for each opening is
    // registered just ahead of its click.
    CUiTestDriver::Click(shown.pane, CPaneIndex::kIndexTypeButton);
    EXPECT_EQ(shown.pane.GetWorkingKey(), nullptr);
    // The one foreign key, chosen with its radio button, becomes the working key.
    driver.OnDialog(20235, [](CDialog& d) {
        // 8902 is the foreign key choice. CLI belongs to a single foreign key, so the radio button
        // alone settles which one is meant and nothing has to be picked from a list.
        CUiTestDriver::Click(d, 8902);
        CUiTestDriver::Click(d, IDOK);
    });
    CUiTestDriver::Click(shown.pane, CPaneIndex::kIndexTypeButton);
    EXPECT_EQ(shown.pane.GetWorkingKey(), link);
    EXPECT_EQ(shown.Text(8750), GetDLLText(10150));
    // The alternate kind, opened from the foreign key, clears it and fixes the unique flag.
    BOOL openedOnForeignKey = FALSE;
    driver.OnDialog(20235, [&](CDialog& d) {
        // Read inside the handler, because the buttons are gone once the dialog has closed. It
        // shows that the dialog opens on the pane's working key, as no commit has stored it yet.
        openedOnForeignKey = d.IsDlgButtonChecked(8902) == BST_CHECKED;
        CUiTestDriver::Click(d, 8903);
        CUiTestDriver::Click(d, IDOK);
    });
    CUiTestDriver::Click(shown.pane, CPaneIndex::kIndexTypeButton);
    EXPECT_TRUE(openedOnForeignKey);
    // The alternate kind excludes a foreign key, so choosing it drops the working key set a moment
    // ago.
    EXPECT_EQ(shown.pane.GetWorkingKey(), nullptr);
    EXPECT_TRUE(index->IsAlternateKey());
    EXPECT_EQ(shown.Text(8750), GetDLLText(10176));
    // Confirms that each of the three clicks opened its dialog; otherwise a handler that never ran
    // could go unnoticed.
    EXPECT_EQ(driver.DialogsShown().size(), 3u);
}

TEST(DefinitionPanes, TheTablesL4GButtonNamesTheModelsTarget)
{
    CMessageDoc doc;
    doc.SetModelKind(3);
    CTable* table = AddTable(doc, "CLIENT");
    {
        // The first pane lives in its own block. A new one is made after the target changes, so
        // its caption is loaded from the new choice.
        Shown<CPaneTable> shown(table);
        // With no target chosen, the button carries the general caption.
        EXPECT_EQ(shown.Text(CPaneTable::kL4GButton), CString("L4G..."));
    }
    doc.SetGeneratorChoice(2);
    Shown<CPaneTable> shown(table);
    // The caption is the name the library gives for target 2, the same number that was set on the
    // model, so the test does not repeat the text itself.
    EXPECT_EQ(shown.Text(CPaneTable::kL4GButton), VRKXGetCodeL4G(2));
}
