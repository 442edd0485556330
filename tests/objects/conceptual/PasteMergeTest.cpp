// Pasting objects that carry items: the properties of entities and
// relationships, the components of composite informations; and the search
// for a property or attribute of the same name.

#include "records/OptionsGenerales.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "support/model/ConceptualDialogDouble.h"
#include "support/model/ModelFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The information joins the model first and is then tied to its composite from both sides, the
// component list and the parent pointer; Tree shows a component with only the first as "?".
// Position -1 appends, so RUE added before VILLE comes out as "ADRESSE(RUE, VILLE)".
CInformation* AddInformation(CMessageDoc& doc, const char* name, CInformation* composite = nullptr)
{
    auto* information = new CInformation;
    information->SetName(name);
    doc.AddObject(information);
    if (composite) {
        composite->InsertComponent(-1, information);
        information->SetParent(composite, TRUE);
    }
    return information;
}

// "NAME(child, child(grandchild))" of an information's composition.
std::string Tree(const CDataItem* item)
{
    std::string text = static_cast<const char*>(item->GetName());
    if (item->GetComponentCount() == 0)
        return text;
    text += "(";
    for (int i = 0; i < item->GetComponentCount(); ++i) {
        const CDataItem* component = item->GetComponent(i);
        if (i > 0)
            text += ", ";
        // A component is followed only when its parent pointer leads back here. A one-sided tie
        // prints "?" and is not descended into, so "ADRESSE(?, VILLE)" fails the comparison
        // instead of passing unnoticed.
        text += component->GetParent() == item ? Tree(component) : "?";
    }
    return text + ")";
}

// Counts by type code over the whole model, at whatever depth of composition, so copies that were
// registered but never placed under a composite show up here although Tree cannot see them.
int CountInformations(const CMessageDoc& doc)
{
    CObList list;
    doc.CollectObjectsOfType(CInformation::kTypeCode, &list);
    return list.GetCount();
}

// The source holds ADRESSE(RUE(NUMERO, VOIE), VILLE), the target is empty, and both are set not to
// be interactive, so questions go to the recorders. Members are destroyed in reverse order: the
// two models go before the dialogs, the message box recorder and the settings they may use.
class PasteMerge : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetOptionsGenerales()->SetProposeSubscription(FALSE);
        for (CMessageDoc* doc : {&source, &target}) {
            doc->SetModelKind(4);
            doc->SetInteractive(FALSE);
        }
        // The two models carry different keys. Tests that build a further model give it another
        // key again (0x3333, 0x4444 and so on), so that it does not share the source's.
        source.SetModelKey(0x1111);
        target.SetModelKey(0x2222);
        adresse = AddInformation(source, "ADRESSE");
        // Built from the top down, since a composite has to exist before a component can be hung
        // under it.
        CInformation* rue = AddInformation(source, "RUE", adresse);
        AddInformation(source, "NUMERO", rue);
        AddInformation(source, "VOIE", rue);
        AddInformation(source, "VILLE", adresse);
    }
    vtest::IsolatedSettings settings;
    CMessageBoxRecorder driver;
    vtest::ConceptualDialogDouble dialogs;
    CMessageDoc source;
    CMessageDoc target;
    CInformation* adresse = nullptr;
};

} // namespace

TEST_F(PasteMerge, IntoTheSameModelAsksNothingAndAddsNothing)
{
    // Counted before the paste: duplicates left outside the composition would not change the tree
    // compared below, only this number.
    const int before = CountInformations(source);
    ASSERT_TRUE(vtest::ClipboardPaste(source, vtest::ClipboardCopy(source, adresse)));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(CountInformations(source), before);
    EXPECT_EQ(Tree(adresse), "ADRESSE(RUE(NUMERO, VOIE), VILLE)");
}

TEST_F(PasteMerge, FromAnotherModelWithoutNamesakesAddsTheWholeComposition)
{
    ASSERT_TRUE(vtest::ClipboardPaste(target, vtest::ClipboardCopy(source, adresse)));
    EXPECT_TRUE(dialogs.asked.empty());
    auto* pasted = DYNAMIC_DOWNCAST(CInformation, target.FindObject(CInformation::kTypeCode, "ADRESSE"));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(Tree(pasted), "ADRESSE(RUE(NUMERO, VOIE), VILLE)");
    // Five is the whole composition: ADRESSE, RUE, NUMERO, VOIE and VILLE, each registered once.
    EXPECT_EQ(CountInformations(target), 5);
    const auto* numero = DYNAMIC_DOWNCAST(CDataItem, target.FindObject(CInformation::kTypeCode, "NUMERO"));
    ASSERT_NE(numero, nullptr);
    // NUMERO lies two steps below ADRESSE, by way of RUE. The level shows that the nesting was
    // rebuilt and not flattened.
    EXPECT_EQ(numero->GetLevel(), 2);
}

TEST_F(PasteMerge, ReplacingAsksAndAppliesTheChoices)
{
    // The first two fields are the answers given to the dialog. For the former components 2
    // removes them, while 1 and 0 keep them, 1 also taking over the pasted description; for the
    // pasted ones 1 adds and 0 ignores. The tree is what must stand under the existing ADRESSE
    // afterwards.
    struct Case {
        int existing, added;
        const char* tree;
        bool codeKept; // whether the former component CODE still exists
    };
    const Case cases[] = {
        {2, 1, "ADRESSE(RUE(NUMERO, VOIE), VILLE)", false}, // "Supprimer", "Ajouter"
        {2, 0, "ADRESSE", false},                            // "Supprimer", "Ignorer"
        {1, 1, "ADRESSE(CODE, RUE(NUMERO, VOIE), VILLE)", true},
        {0, 0, "ADRESSE(CODE)", true}, // VILLE exists: kept as it is, not placed
    };
    for (const Case& c : cases) {
        // Each case needs a model of its own, because the paste changes the one it is given.
        CMessageDoc model;
        model.SetModelKind(4);
        model.SetInteractive(FALSE);
        model.SetModelKey(0x3333);
        CInformation* existing = AddInformation(model, "ADRESSE");
        AddInformation(model, "CODE", existing);
        // VILLE stands in the model outside ADRESSE, as a namesake of a pasted component. Its note
        // is the probe: the source's VILLE has none, so an empty note afterwards means the pasted
        // description was taken, and "ancienne" means it was left alone.
        CInformation* ville = AddInformation(model, "VILLE");
        ville->SetAnnotation("ancienne");
        dialogs.asked.clear();
        dialogs.texts.clear();
        // The double hands over both answers by reference. The lambda refers to the current case
        // and is replaced at each turn of the loop, so it must not be called once the loop is
        // over.
        dialogs.componentsPaste = [&](int& existingChoice, int& added) {
            existingChoice = c.existing;
            added = c.added;
        };
        ASSERT_TRUE(vtest::ClipboardPaste(model, vtest::ClipboardCopy(source, adresse)));
        // An assertion and not an expectation: the next check reads the first text, which exists
        // only if a question was asked.
        ASSERT_EQ(dialogs.asked, std::vector<std::string>{"AskComponentsPaste"});
        EXPECT_EQ(dialogs.texts[0], CString("L'information ADRESSE va être remplacée. Quelles actions voulez-vous effectuer "
                                    "sur ses composants ?"));
        // Read through the pointer taken before the paste. The replacement therefore has to happen
        // inside the existing object; swapping in a new one would leave this pointer behind.
        EXPECT_EQ(Tree(existing), c.tree) << c.existing << c.added;
        EXPECT_EQ(model.FindObject(CInformation::kTypeCode, "CODE") != nullptr, c.codeKept) << c.existing;
        if (c.existing == 1) {
            EXPECT_TRUE(ville->GetAnnotation().IsEmpty()) << "took the pasted description";
        }
        if (c.existing == 0) {
            EXPECT_EQ(ville->GetAnnotation(), CString("ancienne"));
        }
    }
}

// Pasted onto a namesake of another class, which cannot take them, the
// components an information carries go with the copy (the leak checker
// watches) and none joins the model.
TEST_F(PasteMerge, ComponentsANamesakeOfAnotherClassCannotTakeGoWithTheCopy)
{
    // A bare object under the information type code: the search by type code and name finds it as
    // a namesake, yet it is no CInformation and has no component list to receive RUE and VILLE.
    auto* plain = new CMessageObject;
    plain->SetTypeCode(CInformation::kTypeCode);
    plain->SetName("ADRESSE");
    ASSERT_TRUE(target.AddObject(plain));
    ASSERT_TRUE(vtest::ClipboardPaste(target, vtest::ClipboardCopy(source, adresse)));
    EXPECT_EQ(target.GetObjectCount(), 1);
    EXPECT_EQ(target.FindObject(CInformation::kTypeCode, "ADRESSE"), plain);
}

TEST(SameNamedItem, AsksThenTakesTheOnlyOwnersItemOrTheChosenOne)
{
    vtest::IsolatedSettings settings;
    CMessageBoxRecorder driver;
    vtest::ConceptualDialogDouble dialogs;
    CMessageDoc model;
    model.SetModelKind(1);
    model.SetInteractive(FALSE);
    // Adds an entity with one property and returns the property. The property is named after its
    // entity, as in "CLIENT.NOM", and tied from both sides: the entity lists it and it knows its
    // owner.
    const auto addEntity = [&](const char* name) {
        auto* entity = new CConceptualData;
        entity->SetTypeCode(1);
        entity->SetName(name);
        model.AddObject(entity);
        auto* property = new CPropriete;
        property->SetName(CString(name) + ".NOM");
        model.AddObject(property);
        entity->InsertProperty(-1, property);
        property->SetOwnerCode(entity);
        return property;
    };
    // Lives on the stack and is never added to the model, so the search can only come up with the
    // entities' properties.
    CInformation nom;
    nom.SetName("NOM");
    EXPECT_EQ(nom.FindSameNamedItem(&model), nullptr) << "no candidate, no question";
    EXPECT_TRUE(driver.MessageBoxes().empty());

    CPropriete* client = addEntity("CLIENT");
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    EXPECT_EQ(nom.FindSameNamedItem(&model), nullptr);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    EXPECT_EQ(client->GetName(), CString("CLIENT.NOM"));
    EXPECT_EQ(nom.FindSameNamedItem(&model), client);
    // The recorder keeps adding up: one box for the refusal above, one for this acceptance.
    EXPECT_EQ(driver.MessageBoxes().size(), 2u);

    CPropriete* fournisseur = addEntity("FOURNISSEUR");
    std::vector<std::string> offered;
    // With two candidates the list offers the owning entities, not the properties. The handler
    // picks an entity, and the search has to turn it back into that entity's NOM.
    dialogs.chooseObject = [&](CObList& candidates) -> CMessageObject* {
        CMessageObject* chosen = nullptr;
        for (POSITION pos = candidates.GetHeadPosition(); pos;) {
            auto* owner = static_cast<CMessageObject*>(candidates.GetNext(pos));
            offered.push_back(static_cast<const char*>(owner->GetName()));
            if (owner->GetName() == "FOURNISSEUR")
                chosen = owner;
        }
        return chosen;
    };
    EXPECT_EQ(nom.FindSameNamedItem(&model), fournisseur);
    EXPECT_EQ(offered, (std::vector<std::string>{"CLIENT", "FOURNISSEUR"}));
    ASSERT_EQ(dialogs.asked, std::vector<std::string>{"ChooseObject"});
    EXPECT_EQ(dialogs.texts[0], CString("Entité contenant l'élément"));
    dialogs.chooseObject = nullptr; // cancelled
    EXPECT_EQ(nom.FindSameNamedItem(&model), nullptr);
    // A dialog without a handler still counts as asked, so the cancelled choice raises the total
    // from one to two.
    EXPECT_EQ(dialogs.asked.size(), 2u);
}

namespace {

// The owner must have its name already, since the property's full name is put together from it:
// "CLIENT" and "NOM" give "CLIENT.NOM". Insertion at -1 keeps the order of the calls, which the
// property lists compared below rely on.
CPropriete* AddProperty(CMessageDoc& doc, CConceptualData* owner, const char* shortName, const char* note = "")
{
    auto* property = new CPropriete;
    property->SetName(owner->GetName() + "." + shortName);
    property->SetAnnotation(note);
    doc.AddObject(property);
    owner->InsertProperty(-1, property);
    property->SetOwnerCode(owner);
    return property;
}

CConceptualData* AddEntity(CMessageDoc& doc, const char* name)
{
    auto* entity = new CConceptualData;
    entity->SetTypeCode(1);
    entity->SetName(name);
    doc.AddObject(entity);
    return entity;
}

// An object of the conceptual model under the id it is given.
template <class T>
T* AddWithId(CMessageDoc& doc, const char* name, LONG id)
{
    auto* object = new T;
    object->SetName(name);
    // Given before the object joins the model, so that it is registered under this id.
    object->SetId(id);
    EXPECT_TRUE(doc.AddObject(object));
    return object;
}

CMessageObject* Connect(CMessageObject* link, CMethodObject* first, CMethodObject* second)
{
    BOOL reuse = FALSE;
    ConnectLink(link, first, second, reuse);
    return link;
}

// Puts several objects on the clipboard at once and returns the bytes, which the paste helper
// accepts like those of a single copy.
std::vector<BYTE> CopyList(CMessageDoc& source, std::initializer_list<CMessageObject*> objects)
{
    CObList list;
    for (CMessageObject* object : objects)
        list.AddTail(object);
    CMemFile file;
    {
        // The inner scope closes and destroys the archive before the file gives up its buffer. An
        // archive writes through a buffer of its own, so detaching earlier could lose the end of
        // the data.
        CArchive ar(&file, CArchive::store);
        source.AttachArchive(ar);
        source.WriteClipboardData(ar, nullptr, &list, 3);
        ar.Close();
    }
    return file.Detach();
}

// Lists the short names in the entity's own order, each followed by "=" and its note if it has
// one, as in "NOM=nouveau TEL". The position is moved on by the call that reads it and turns
// negative at the end; an entity without properties gives an empty text.
std::string PropertyList(const CConceptualData& owner)
{
    std::string text;
    for (int position = owner.GetFirstPropertyPos(); position >= 0;) {
        const CMessageObject* property = owner.GetNextProperty(position);
        text += (text.empty() ? "" : " ") + std::string(static_cast<const char*>(property->GetShortName()));
        if (!property->GetAnnotation().IsEmpty())
            text += "=" + std::string(static_cast<const char*>(property->GetAnnotation()));
    }
    return text;
}

} // namespace

TEST_F(PasteMerge, EntityPropertiesFollowTheChoicesOfTheReplacedObject)
{
    source.SetModelKind(1);
    CConceptualData* client = AddEntity(source, "CLIENT");
    AddProperty(source, client, "NOM", "nouveau");
    AddProperty(source, client, "ADRESSE", "nouvelle");
    struct Case {
        int existing, added, deleteMissing;
        const char* properties;
    };
    // The model starts with NOM=ancien and TEL=ancien, the copy brings NOM=nouveau and
    // ADRESSE=nouvelle. With 1/1/0 NOM takes the new note, ADRESSE goes in before TEL, and TEL
    // stays. With 2/1/0 TEL goes too. With 0/0/1 ADRESSE is ignored and TEL is deleted because the
    // copy lacks it. With 0/1/0 only ADRESSE is new.
    const Case cases[] = {
        {1, 1, 0, "NOM=nouveau ADRESSE=nouvelle TEL=ancien"},
        {2, 1, 0, "NOM=nouveau ADRESSE=nouvelle"},
        {0, 0, 1, "NOM=ancien"},
        {0, 1, 0, "NOM=ancien ADRESSE=nouvelle TEL=ancien"},
    };
    for (const Case& c : cases) {
        CMessageDoc model;
        model.SetModelKind(1);
        model.SetInteractive(FALSE);
        model.SetModelKey(0x4444);
        CConceptualData* existing = AddEntity(model, "CLIENT");
        AddProperty(model, existing, "NOM", "ancien");
        AddProperty(model, existing, "TEL", "ancien");
        dialogs.asked.clear();
        dialogs.texts.clear();
        dialogs.propertiesPaste = [&](int& existingChoice, int& added, BOOL& deleteMissing) {
            // Checks the value the question starts with before the case overwrites it: deletion
            // must be chosen, not preset.
            EXPECT_FALSE(deleteMissing);
            existingChoice = c.existing;
            added = c.added;
            deleteMissing = c.deleteMissing;
        };
        ASSERT_TRUE(vtest::ClipboardPaste(model, vtest::ClipboardCopy(source, client)));
        ASSERT_EQ(dialogs.asked, std::vector<std::string>{"AskPropertiesPaste"});
        EXPECT_EQ(dialogs.texts[0], CString("L'entité CLIENT va être remplacée. Quelles actions voulez-vous effectuer sur "
                                    "ses propriétés ?"));
        EXPECT_EQ(PropertyList(*existing), c.properties) << c.existing << c.added << c.deleteMissing;
        CObList properties;
        model.CollectObjectsOfType(4, &properties);
        // Compares the properties registered in the model with those the entity lists. A pasted or
        // removed property still registered without a place in CLIENT would make the first number
        // larger.
        EXPECT_EQ(properties.GetCount(), existing->GetPropertyCount()) << "nothing left over";
    }
}

TEST_F(PasteMerge, EntityPastedIntoItsOwnModelKeepsItsProperties)
{
    source.SetModelKind(1);
    CConceptualData* client = AddEntity(source, "CLIENT");
    AddProperty(source, client, "NOM", "garde");
    ASSERT_TRUE(vtest::ClipboardPaste(source, vtest::ClipboardCopy(source, client)));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(PropertyList(*client), "NOM=garde");
    CObList properties;
    source.CollectObjectsOfType(4, &properties);
    EXPECT_EQ(properties.GetCount(), 1);
}

// A relationship copied without its entities brings them into a model that
// lacks them, each with the properties it carries, the one a rule's leg
// brings along as well, whichever of the two the paste meets first. The
// leak checker tells whether every property read found its owner.
TEST_F(PasteMerge, EntitiesARelationshipBringsComeWithTheirProperties)
{
    struct Case {
        LONG client, nom; // old ids: they set the order in which the paste meets them
    };
    const Case cases[] = {{40, 3}, {3, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        CMessageDoc from;
        CMessageDoc into;
        for (CMessageDoc* doc : {&from, &into}) {
            doc->SetModelKind(CMessageDoc::kConceptual);
            doc->SetInteractive(FALSE);
        }
        from.SetModelKey(0x5555);
        into.SetModelKey(0x6666);
        auto* client = AddWithId<CEntite>(from, "CLIENT", c.client);
        auto* nom = AddWithId<CPropriete>(from, "CLIENT.NOM", c.nom);
        nom->SetOwnerCode(client);
        client->InsertProperty(-1, nom);
        // With id 60 it comes after both the entity and NOM in either case, and no rule leads to
        // it: it can only arrive as a property of CLIENT.
        auto* numero = AddWithId<CPropriete>(from, "CLIENT.NUMERO", 60);
        numero->SetOwnerCode(client);
        client->InsertProperty(-1, numero);
        auto* commande = AddWithId<CEntite>(from, "COMMANDE", 70);
        auto* passer = AddWithId<CRelation>(from, "PASSER", 80);
        for (CEntite* end : {client, commande})
            Connect(new CPatte, passer, end);
        auto* rule = AddWithId<CRegleGestion>(from, "RG", 90);
        // The leg ends on the property itself, so NOM reaches the clipboard by two ways, through
        // the rule and through its entity.
        Connect(new CPatteRegle, rule, nom);

        // Only the relationship and the rule are listed; CLIENT, COMMANDE and the properties have
        // to come along through the legs.
        ASSERT_TRUE(vtest::ClipboardPaste(into, CopyList(from, {passer, rule})));
        auto* pasted = DYNAMIC_DOWNCAST(CConceptualData, into.FindObject(CEntite::kTypeCode, "CLIENT"));
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(PropertyList(*pasted), "NOM NUMERO");
        CObList properties;
        into.CollectObjectsOfType(CPropriete::kTypeCode, &properties);
        // NOM and NUMERO once each. A second NOM, one for the rule and one for the entity, would
        // make three.
        EXPECT_EQ(properties.GetCount(), 2);
        auto* pastedRule = DYNAMIC_DOWNCAST(CRegleGestion, into.FindObject(CRegleGestion::kTypeCode, "RG"));
        ASSERT_NE(pastedRule, nullptr);
        int position = pastedRule->GetFirstCompositionPosition();
        // A negative position means the rule came without legs. The pointer then stays null and
        // the assertion stops the test before the leg is read.
        CMessageLink* leg = position >= 0 ? pastedRule->GetNextRuleLink(position) : nullptr;
        ASSERT_NE(leg, nullptr);
        // The leg has to end on the very property the pasted entity lists, not on another copy of
        // the same name.
        EXPECT_EQ(leg->GetSecondEnd(), pasted->FindPropertyByName("CLIENT.NOM"));
    }
}

// A paste that breaks off (a question that fails) keeps what the model took
// in before, whole; the copies it still held and the properties it had set
// aside go, once.
TEST_F(PasteMerge, APasteThatBreaksOffKeepsWhatTheModelTookIn)
{
    source.SetModelKind(1);
    target.SetModelKind(1);
    // Old ids in this order: the new entity first, then the two namesakes.
    auto* produit = AddWithId<CEntite>(source, "PRODUIT", 16);
    AddProperty(source, produit, "REF");
    auto* client = AddWithId<CEntite>(source, "CLIENT", 32);
    auto* fournisseur = AddWithId<CEntite>(source, "FOURNISSEUR", 48);
    for (CEntite* namesake : {client, fournisseur}) {
        AddProperty(source, namesake, "NOM");
        // The target gets an entity of the same name with its own NOM, so that pasting each of the
        // two raises a question; PRODUIT has no namesake and raises none.
        AddProperty(target, AddEntity(target, namesake->GetName()), "NOM", "ancien");
    }
    int asked = 0;
    dialogs.propertiesPaste = [&](int& existing, int& added, BOOL&) {
        // The first question, for CLIENT, is answered; the second, for FOURNISSEUR, throws. At
        // that point PRODUIT is in the model, CLIENT is merged and FOURNISSEUR is still pending.
        if (++asked == 2)
            AfxThrowUserException();
        existing = 1; // "Modifier la description": the pasted property is set aside
        added = 1;
    };
    // The exception must not get out of the paste: it comes back as a plain failure.
    EXPECT_FALSE(vtest::ClipboardPaste(target, CopyList(source, {produit, client, fournisseur})));
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u) << "the failure is told";
    auto* pasted = DYNAMIC_DOWNCAST(CConceptualData, target.FindObject(CEntite::kTypeCode, "PRODUIT"));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(PropertyList(*pasted), "REF");
    // The paste's working set must be released on the failing path as well.
    EXPECT_EQ(target.GetClipboardWorkingSet(), nullptr);
}
