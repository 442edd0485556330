// Informations, management rules with their rule links, external views and
// data groups in the generated logical model, headless.

#include "foundation/Polylines.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/conceptual/VueExterne.h"
#include "support/TestSupport.h"
#include "transform/TransformFixtures.h"

#include <gtest/gtest.h>

using namespace transform_test;

namespace {

// Registers the information with the document before linking it. A composition has two halves, the
// composite's component list and the part's parent, and both are set here. Inserting at -1
// appends: RUE then VILLE come back as components 0 and 1. The document keeps the raw pointer, and
// no test deletes it.
CInformation* Information(Conceptual& model, const char* name, CInformation* composite = nullptr)
{
    auto* information = new CInformation;
    information->SetName(name);
    model.doc.AddObject(information);
    if (composite) {
        composite->InsertComponent(-1, information);
        information->SetParent(composite, TRUE);
    }
    return information;
}

CRegleGestion* Rule(Conceptual& model, const char* name)
{
    auto* rule = new CRegleGestion;
    rule->SetName(name);
    model.doc.AddObject(rule);
    return rule;
}

// A rule link as the link tool makes it: from the rule to what it uses, or,
// for a rule attached to an entity or relation, from that object to the rule.
CPatteRegle* RuleLink(CMethodObject* first, CMethodObject* second, BOOL fromOwner = FALSE)
{
    // The owner flag is set before the leg is connected, so ConnectLink already sees which side
    // the link starts from.
    auto* leg = new CPatteRegle;
    leg->SetOwnerLeg(fromOwner);
    CMessageObject* made = leg;
    BOOL reuse = FALSE;
    // ConnectLink receives a base-class pointer and a reuse flag as named variables, while the
    // function returns leg, so callers keep the rule link type and can still call SetUpdated or
    // SetSecondEnd on it.
    ConnectLink(made, first, second, reuse);
    return leg;
}

// Entries are added in the order given, each with its repeat text such as "0,n". That order is
// what the view tests compare later.
CVueExterne* View(Conceptual& model, const char* name, std::vector<std::pair<CDataItem*, const char*>> entries)
{
    auto* view = new CVueExterne;
    view->SetName(name);
    model.doc.AddObject(view);
    // An item records the view only when AddEntry accepted it, so the two lists stay in step: no
    // item points back to a view that refused it.
    for (auto& [item, repeat] : entries)
        if (view->AddEntry(-1, item, repeat))
            item->InsertExternalView(-1, view);
    return view;
}

// Works like View for a group. A group is itself a CDataItem, so one group can be an item of
// another, as CONTACT is in FICHE.
CGroupe* Group(Conceptual& model, const char* name, std::vector<std::pair<CDataItem*, const char*>> items)
{
    auto* group = new CGroupe;
    group->SetName(name);
    model.doc.AddObject(group);
    for (auto& [item, repeat] : items)
        if (group->InsertItem(-1, item, repeat))
            item->InsertGroup(-1, group);
    return group;
}

// "NAME(entry repeat, ...)" of a logical view or group.
std::string Entries(Logical& logical, WORD typeCode, const char* name)
{
    // The caller passes type code 34 for a view or 35 for a group. A missing object, or one of
    // another class, leaves entries null and gives "none", which differs from an existing but
    // empty list, "NAME()".
    CMessageObject* object = logical.doc.FindObject(typeCode, name);
    const CItemRepeatArray* entries = nullptr;
    if (auto* view = DYNAMIC_DOWNCAST(CVueExterne, object))
        entries = &view->GetEntryArray();
    else if (auto* group = DYNAMIC_DOWNCAST(CGroupe, object))
        entries = &group->GetEntryArray();
    if (!entries)
        return "none";
    std::string text = std::string(name) + "(";
    for (int i = 0; i < entries->GetCount(); ++i) {
        CItemRepeat* entry = entries->GetAt(i);
        // An entry that has lost its object prints "?" in place of the name, so it shows up in the
        // compared text.
        CMessageObject* member = entry->GetObject();
        text += (i ? ", " : "") + (member ? member->GetName().ToUtf8() : std::string("?")) + " " +
                entry->GetRepeatText().ToUtf8();
    }
    return text + ")";
}

// "FIRST->SECOND" of every rule link of the logical model.
Names RuleLinkEnds(Logical& logical)
{
    Names ends;
    CObList links;
    // Type code 21 selects the rule links. The cast below is unchecked and relies on that code
    // yielding links only.
    logical.doc.CollectObjectsOfType(21, &links);
    for (POSITION pos = links.GetHeadPosition(); pos;) {
        auto* link = static_cast<CMessageLink*>(links.GetNext(pos));
        // A missing end prints "?", so a half-connected link still gives a string to compare, such
        // as "R1->?".
        ends.push_back((link->GetFirstEnd() ? link->GetFirstEnd()->GetName().ToUtf8() : "?") + "->" +
                       (link->GetSecondEnd() ? link->GetSecondEnd()->GetName().ToUtf8() : "?"));
    }
    return ends;
}

// Null when no object has that type and name, or when it is not a data item. The codes used with
// it here are 12 for informations, 6 for table columns and 35 for groups.
CDataItem* Item(Logical& logical, WORD typeCode, const char* name)
{
    return DYNAMIC_DOWNCAST(CDataItem, logical.doc.FindObject(typeCode, name));
}

} // namespace

TEST(TransformationInformations, AComposedInformationComesWithItsComponentsAndTheirDefinitions)
{
    Conceptual model;
    CInformation* address = Information(model, "ADRESSE");
    address->SetLibelle("Adresse postale");
    CInformation* street = Information(model, "RUE", address);
    street->SetLength(40);
    street->SetAnnotation("Numéro compris");
    CInformation* town = Information(model, "VILLE", address);
    town->AddCodedValue(new CValeurCodee("P", "Paris"));
    town->SetStable(TRUE);

    Logical logical;
    EXPECT_EQ(logical.Generate(model), "");
    // The composite comes first, then its parts in component order, each one once.
    EXPECT_EQ(logical.Names(12), (Names{"ADRESSE", "RUE", "VILLE"}));
    CDataItem* composite = Item(logical, 12, "ADRESSE");
    ASSERT_TRUE(composite);
    EXPECT_EQ(composite->GetLibelle(), "Adresse postale");
    // Fatal on purpose, because the lines below index components 0 and 1.
    ASSERT_EQ(composite->GetComponentCount(), 2);
    EXPECT_EQ(composite->GetComponent(0)->GetName(), "RUE");
    EXPECT_EQ(composite->GetComponent(1)->GetName(), "VILLE");
    // The parent must be the logical ADRESSE, not the conceptual one, so the composition is
    // rebuilt inside the logical model. Level 1 means one step below an information that stands
    // alone.
    EXPECT_EQ(composite->GetComponent(1)->GetParent(), composite);
    EXPECT_EQ(composite->GetComponent(1)->GetLevel(), 1);
    EXPECT_EQ(Item(logical, 12, "RUE")->GetLength(), 40);
    EXPECT_EQ(Item(logical, 12, "RUE")->GetAnnotation(), "Numéro compris");
    EXPECT_TRUE(Item(logical, 12, "VILLE")->IsStable());
    EXPECT_EQ(Item(logical, 12, "VILLE")->GetCodedValueList().GetCount(), 1);
    // The logical object carries the code of its conceptual source. A later run can use it to
    // recognise the pair after a rename.
    EXPECT_EQ(Item(logical, 12, "RUE")->GetTransformCode(), street->GetTransformCode());
}

TEST(TransformationInformations, DamagedCompositionsGiveEachInformationOnce)
{
    // An information listed as its own component, and a component whose
    // stored level says it stands on its own.
    Conceptual model;
    // BOUCLE contains itself, so a walk that followed components without noting what it had
    // visited would never end.
    CInformation* loop = Information(model, "BOUCLE");
    loop->InsertComponent(-1, loop);
    CInformation* address = Information(model, "ADRESSE");
    CInformation* street = Information(model, "RUE");
    // Only the component list is filled and SetParent is left out, which makes RUE look
    // independent while ADRESSE lists it. Taking it both as a root and as a component would give
    // it twice.
    address->InsertComponent(-1, street);
    Logical logical;
    EXPECT_EQ(logical.Generate(model), "");
    EXPECT_EQ(logical.Names(12), (Names{"BOUCLE", "ADRESSE", "RUE"}));
    EXPECT_EQ(Item(logical, 12, "ADRESSE")->GetComponentCount(), 1);
}

TEST(TransformationInformations, RegeneratingKeepsWhatTheUserChangedAndOnlyThat)
{
    Conceptual model;
    CInformation* amount = Information(model, "MONTANT");
    amount->SetLength(10);
    Logical logical;
    logical.Generate(model);
    const std::string first = Snapshot(logical);
    // FALSE regenerates over the logical model of the first run. With nothing changed on either
    // side, the snapshot must come out identical.
    EXPECT_EQ(logical.Generate(model, FALSE), "");
    EXPECT_EQ(Snapshot(logical), first);
    EXPECT_EQ(Item(logical, 12, "MONTANT")->GetComponentCount(), 0);

    // The user's length survives a conceptual change; an information new in
    // the conceptual model takes all of its definition.
    Item(logical, 12, "MONTANT")->SetLength(15);
    // Both sides have now moved away from the generated 10: the logical length is 15 and the
    // conceptual one 12. The label changed on the conceptual side only.
    amount->SetLength(12);
    amount->SetLibelle("Montant TTC");
    Information(model, "TAUX")->SetLength(5);
    logical.Generate(model, FALSE);
    // Keeping works field by field, not object by object: the edited length stays at 15 while the
    // untouched label follows the conceptual model.
    EXPECT_EQ(Item(logical, 12, "MONTANT")->GetLength(), 15);
    EXPECT_EQ(Item(logical, 12, "MONTANT")->GetLibelle(), "Montant TTC");
    ASSERT_TRUE(Item(logical, 12, "TAUX"));
    EXPECT_EQ(Item(logical, 12, "TAUX")->GetLength(), 5);

    // Without keeping changes the conceptual length comes back.
    model.doc.GetTransformation()->keepChanges = 0;
    // The same run with keepChanges at 0 lets the conceptual 12 replace the user's 15.
    logical.Generate(model, FALSE);
    EXPECT_EQ(Item(logical, 12, "MONTANT")->GetLength(), 12);
}

TEST(TransformationRules, RulesAndTheirLinksReachWhatTheEarlierStepsMade)
{
    Conceptual model;
    CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    CEntite* order = model.Entity("COMMANDE", {"NUM_COMMANDE"});
    CRelation* pass = model.Relation("PASSER");
    // The "one, one" leg puts the foreign key on COMMANDE, which is why the rule's link to PASSER
    // is later expected on a column of COMMANDE.
    model.Leg(pass, order, CPatte::kOneOne);
    model.Leg(pass, client, CPatte::kZeroMany);
    CInformation* rate = Information(model, "TAUX");
    CRegleGestion* rule = Rule(model, "R_REMISE");
    rule->SetFamily("Ventes");
    rule->SetRuleType(3);
    rule->SetConceptualText("Remise selon le client", FALSE, nullptr, FALSE);
    // Properties are found under type code 4 by their qualified name. The returned leg is kept so
    // that its name and code can be compared with the logical link.
    CPatteRegle* toName = RuleLink(rule, DYNAMIC_DOWNCAST(CMethodObject, model.doc.FindObject(4, "CLIENT.NOM")));
    CPatteRegle* toRate = RuleLink(rule, rate);
    toRate->SetUpdated(TRUE);
    RuleLink(rule, pass);
    RuleLink(client, rule, TRUE);

    Logical logical;
    EXPECT_EQ(logical.Generate(model), "");
    auto* logicalRule = DYNAMIC_DOWNCAST(CRegleGestion, logical.doc.FindObject(20, "R_REMISE"));
    ASSERT_TRUE(logicalRule);
    EXPECT_EQ(logicalRule->GetFamily(), "Ventes");
    EXPECT_EQ(logicalRule->GetRuleType(), 3);
    EXPECT_EQ(logicalRule->GetAlias(), "R_REMISE");
    CString text;
    logicalRule->GetConceptualText(text, FALSE, nullptr);
    EXPECT_EQ(text, "Remise selon le client");
    EXPECT_EQ(logicalRule->GetConceptualValidity(), 0);
    // The relation became a foreign key: its first column stands for it.
    EXPECT_EQ(RuleLinkEnds(logical), (Names{"R_REMISE->CLIENT.NOM", "R_REMISE->TAUX",
                                            "R_REMISE->COMMANDE.NUM_CLIENT_CLIENT", "CLIENT->R_REMISE"}));
    // The four links split by direction: three start at the rule and count as composition, the one
    // that starts at CLIENT counts as attachment.
    EXPECT_EQ(logicalRule->GetCompositionLegs().GetCount(), 3);
    EXPECT_EQ(logicalRule->GetAttachmentLegs().GetCount(), 1);
    // The logical link is found under the name of the conceptual one, so the update mark can be
    // checked on exactly this link.
    auto* written = DYNAMIC_DOWNCAST(CPatteRegle, logical.doc.FindObject(21, toRate->GetName()));
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->IsUpdated());
    EXPECT_EQ(written->GetSecondFlag(), 1);
    EXPECT_EQ(written->GetFirstFlag(), 1);
    ASSERT_TRUE(logical.doc.FindObject(21, toName->GetName()));
    EXPECT_EQ(logical.doc.FindObject(21, toName->GetName())->GetTransformCode(), toName->GetTransformCode());

    const std::string first = Snapshot(logical);
    EXPECT_EQ(logical.Generate(model, FALSE), "");
    EXPECT_EQ(Snapshot(logical), first);

    // Switched off, the rules and their links of the earlier run go.
    model.doc.GetTransformation()->transformRules = 0;
    // Rules and links must go together, since a link left behind would refer to a rule that is no
    // longer there.
    logical.Generate(model, FALSE);
    EXPECT_TRUE(logical.Names(20).empty());
    EXPECT_TRUE(logical.Names(21).empty());
}

TEST(TransformationRules, ALinkWhoseEndsChangedIsReplacedByCodesAndKeptBesideByName)
{
    for (int byName : {0, 1}) {
        SCOPED_TRACE(byName);
        Conceptual model;
        model.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
        Information(model, "TAUX");
        CRegleGestion* rule = Rule(model, "R1");
        CPatteRegle* link = RuleLink(rule, DYNAMIC_DOWNCAST(CMethodObject, model.doc.FindObject(12, "TAUX")));
        Logical logical;
        logical.Generate(model);
        ASSERT_EQ(RuleLinkEnds(logical), (Names{"R1->TAUX"}));

        // The same conceptual link now reaches the property.
        CMessageObject* name = model.doc.FindObject(4, "CLIENT.NOM");
        // Re-aims the link by hand in both directions: the link gets its new end, and the property
        // records the link among its references.
        link->SetSecondEnd(name);
        name->InsertReference(-1, link, 2);
        model.doc.GetTransformation()->searchByName = byName;
        logical.Generate(model, FALSE);
        // Matched by codes, the old logical link is known as this link's counterpart and gives
        // way, leaving one. Matched by name, the old one stays and the new one follows it, giving
        // two.
        EXPECT_EQ(RuleLinkEnds(logical), byName ? (Names{"R1->TAUX", "R1->CLIENT.NOM"}) : (Names{"R1->CLIENT.NOM"}));
    }
}

TEST(TransformationViews, AViewListsTheLogicalCounterpartsOfItsEntriesInOrder)
{
    Conceptual model;
    CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    CPropriete* address = model.Property(client, "ADRESSE");
    CPropriete* street = model.Property(client, "RUE");
    address->InsertComponent(-1, street);
    street->SetParent(address, TRUE);
    CInformation* rate = Information(model, "TAUX");
    auto property = [&](const char* name) { return DYNAMIC_DOWNCAST(CDataItem, model.doc.FindObject(4, name)); };
    // Built from the inside out: CONTACT must exist before FICHE can hold it, and both before the
    // views that list them.
    CGroupe* contact = Group(model, "CONTACT", {{property("CLIENT.NOM"), "1,1"}, {rate, "0,1"}});
    CGroupe* card = Group(model, "FICHE", {{contact, "1,1"}});
    View(model, "V_CLIENT",
         {{property("CLIENT.NUM_CLIENT"), "1,1"}, {address, "0,1"}, {card, "0,n"}, {property("CLIENT.NOM"), "1,1"}});
    View(model, "V_CONTACT", {{contact, "1,n"}});

    Logical logical;
    EXPECT_EQ(logical.Generate(model), "");
    // Each entry is translated to its counterpart: properties to columns, groups to logical
    // groups, with repeats and positions unchanged.
    EXPECT_EQ(Entries(logical, 34, "V_CLIENT"),
              "V_CLIENT(CLIENT.NUM_CLIENT 1,1, CLIENT.ADRESSE 0,1, FICHE 0,n, CLIENT.NOM 1,1)");
    EXPECT_EQ(Entries(logical, 34, "V_CONTACT"), "V_CONTACT(CONTACT 1,n)");
    EXPECT_EQ(Entries(logical, 35, "FICHE"), "FICHE(CONTACT 1,1)");
    EXPECT_EQ(Entries(logical, 35, "CONTACT"), "CONTACT(CLIENT.NOM 1,1, TAUX 0,1)");
    // FICHE is expected before CONTACT although CONTACT was created first, so this check pins the
    // order of the groups as well as their names.
    EXPECT_EQ(logical.Names(35), (Names{"FICHE", "CONTACT"}));
    EXPECT_EQ(Item(logical, 35, "CONTACT")->GetAlias(), "CONTACT");
    // Index 0 shows that the logical column holds the back references to its group and view, not
    // just the lists pointing to it.
    EXPECT_EQ(Item(logical, 6, "CLIENT.NOM")->FindGroup(logical.doc.FindObject(35, "CONTACT")), 0);
    EXPECT_EQ(Item(logical, 6, "CLIENT.NOM")->FindExternalView(logical.doc.FindObject(34, "V_CLIENT")), 0);

    // The entry texts are joined to the snapshot so that the comparison surely covers the order
    // and repeats of the lists.
    const std::string first = Snapshot(logical) + Entries(logical, 34, "V_CLIENT") + Entries(logical, 35, "CONTACT");
    EXPECT_EQ(logical.Generate(model, FALSE), "");
    EXPECT_EQ(Snapshot(logical) + Entries(logical, 34, "V_CLIENT") + Entries(logical, 35, "CONTACT"), first);

    // A composed property left without attribute drops out silently; so do
    // informations when they are not transformed.
    CTransformationMCDMLD* run = model.doc.GetTransformation();
    run->generateComposedProperties = 0;
    run->transformInformations = 0;
    run->keepChanges = 0;
    logical.Generate(model, FALSE);
    // Of the four entries only "CLIENT.ADRESSE 0,1" disappears, and the other three keep their
    // order. CONTACT likewise loses TAUX alone.
    EXPECT_EQ(Entries(logical, 34, "V_CLIENT"), "V_CLIENT(CLIENT.NUM_CLIENT 1,1, FICHE 0,n, CLIENT.NOM 1,1)");
    EXPECT_EQ(Entries(logical, 35, "CONTACT"), "CONTACT(CLIENT.NOM 1,1)");
    EXPECT_TRUE(logical.boxes.empty());

    // Switched off, the views and groups of the earlier run go.
    run->keepChanges = 1;
    // This one switch governs the groups as well as the views, and keepChanges being on again does
    // not save either.
    run->transformExternalViews = 0;
    logical.Generate(model, FALSE);
    EXPECT_TRUE(logical.Names(34).empty());
    EXPECT_TRUE(logical.Names(35).empty());
}

TEST(TransformationViews, AGroupRenamedInTheLogicalModelIsFoundAgainByItsCodes)
{
    Conceptual model;
    model.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    CGroupe* contact =
        Group(model, "CONTACT", {{DYNAMIC_DOWNCAST(CDataItem, model.doc.FindObject(4, "CLIENT.NOM")), "1,1"}});
    View(model, "V_CLIENT", {{contact, "1,1"}});
    Logical logical;
    logical.Generate(model);
    CMessageObject* group = logical.doc.FindObject(35, "CONTACT");
    ASSERT_TRUE(group);
    // SetName changes only the object itself; RenameObject is then given the old name so that the
    // document can file the object under the new one.
    group->SetName("COORDONNEES");
    logical.doc.RenameObject(group, "CONTACT");
    logical.Generate(model, FALSE);
    // No logical group is called CONTACT any more, so a search by name would have made a second
    // group. The codes find the renamed one, and the view's entry shows its new name.
    EXPECT_EQ(logical.Names(35), (Names{"COORDONNEES"}));
    EXPECT_EQ(Entries(logical, 34, "V_CLIENT"), "V_CLIENT(COORDONNEES 1,1)");
}
